#pragma once

#include <optional>
#include <string>
#include <vector>

struct GameContext;
class DisplayObject;
class Group;
class Image;

// The game's special-effects module, `UtilitySpecialEffect`: effects that a scene starts with one call and
// leaves running. All of them move objects with linear tweens and timers only; none has a frame callback of
// its own.
namespace UtilitySpecialEffect {

// A point of a path, in content-area units (an offset from the start when the path is relative).
struct PathPoint {
    double x = 0;
    double y = 0;
    std::optional<double> segmentTime;  // ms of the move that ends here; computed when absent
    std::optional<double> alpha;
    std::optional<double> xScale;
    std::optional<double> yScale;
};

// useDelta: the points are offsets from where the object is at the call. constantTime: ms of the
// first move, the later moves keeping its speed (500 ms each without it). delay: ms before the
// first move. tag: given to every tween of the path.
struct PathOptions {
    bool useDelta = false;
    std::optional<double> constantTime;
    double delay = 0;
    std::string tag;
};

// Moves object through the points as chained tweens, all started at once with growing delays.
void setPath(GameContext& ctx, DisplayObject& object, const std::vector<PathPoint>& path,
             const PathOptions& options);

// The eight points of the flying-star path from start to target (offsets from the start).
std::vector<PathPoint> flightPath(GameContext& ctx, const DisplayObject& start, const DisplayObject& target,
                                  double flightTime);

// Flies every object from start to target along path, filling an empty path with flightPath (and
// leaving it there for the next call). Object i (1-based) is moved to start, given a size factor
// of 0.6 to 0.9 and set off 20 * i^1.5 ms after the call.
void createFlyingObjects(GameContext& ctx, const std::vector<DisplayObject*>& objects,
                         const DisplayObject& start, const DisplayObject& target, double flightTime,
                         std::vector<PathPoint>& path, const std::string& tag);

// Jitters object about its position in 50 ms moves of 1 to 5 units across and 1 to 3 down, then
// puts it back exactly where it was once durationMs has passed. In calm mode (as it stands at the
// call) nothing moves. Returns whether the shake started.
bool shakeObject(GameContext& ctx, DisplayObject& object, double durationMs);

// Builds count copies of file in group that drift for ever from the top edge of the board frame to
// its bottom edge, each drift taking shortestMs to longestMs with a fresh size (0.8 to 2.0), opacity
// (0.3 to 0.8) and column. The copies live as long as the group. A picture drawn finer than one pixel
// per content unit gives its pixelsPerUnit, so that the sizes stay in content units. Calm mode is
// asked as each drift starts: while it holds, the copy drifts hidden. Returns the copies.
std::vector<Image*> createRisingObject(GameContext& ctx, Group& group, const std::string& file, int count,
                                       int shortestMs, int longestMs, double pixelsPerUnit = 1);

}  // namespace UtilitySpecialEffect
