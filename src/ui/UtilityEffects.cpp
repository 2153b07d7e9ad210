/*
 * Animates display objects by chaining tweens on the stage's Transitions. setPath schedules a
 * whole path up front, each move delayed by the sum of the times before it; createFlyingObjects
 * uses it to send objects along a path that flightPath can build. shakeObject and
 * createRisingObject instead go step by step: each tween's end callback starts the next, and a
 * life token taken from the object stops the chain once the object is gone.
 */
#include "ui/UtilityEffects.h"

#include <cmath>
#include <memory>

#include "app/GameContext.h"
#include "core/UtilityBasic.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "ui/UtilityImage.h"

namespace UtilitySpecialEffect {

namespace {
constexpr double kDefaultMoveMs = 500;
constexpr double kShakeStepMs = 50;

Transitions& tweens(GameContext& ctx) {
    return ctx.stage->transitions();
}
}  // namespace

void setPath(GameContext& ctx, DisplayObject& object, const std::vector<PathPoint>& path,
             const PathOptions& options) {
    if (path.empty())
        return;
    // Read once before the tweens are made, so with useDelta every point is an offset from the
    // starting position, not from the point before.
    const double ox = options.useDelta ? object.x : 0;
    const double oy = options.useDelta ? object.y : 0;
    // Time per unit of distance, from the first move.
    std::optional<double> perUnit;
    if (options.constantTime) {
        // constantTime is the length of the first move and sets the speed of the rest: 50 units in
        // 100 ms make 2 ms per unit, so a later move of 30 units takes 60 ms. A first move of no
        // distance gives 0, and later moves without a segmentTime then take 0 ms.
        const double first = UtilityBasic::distBetween(object.x, object.y, ox + path[0].x, oy + path[0].y);
        perUnit = first > 0 ? *options.constantTime / first : 0.0;
    }
    double delay = options.delay;
    double fromX = object.x, fromY = object.y;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const PathPoint& p = path[i];
        const double toX = ox + p.x, toY = oy + p.y;
        double time = kDefaultMoveMs;
        if (perUnit)
            time =
                i == 0 ? *options.constantTime : UtilityBasic::distBetween(fromX, fromY, toX, toY) * *perUnit;
        if (p.segmentTime)
            time = *p.segmentTime;
        TweenTo to;
        to.x = toX;
        to.y = toY;
        to.alpha = p.alpha;
        to.xScale = p.xScale;
        to.yScale = p.yScale;
        tweens(ctx).to(object, to, {time, delay, options.tag, nullptr});
        delay += time;
        fromX = toX;
        fromY = toY;
    }
}

std::vector<PathPoint> flightPath(GameContext& ctx, const DisplayObject& start, const DisplayObject& target,
                                  double flightTime) {
    const Point s = start.contentPosition(), t = target.contentPosition();
    const double dx = t.x - s.x, dy = t.y - s.y;
    const double sx = UtilityBasic::getSign(dx), sy = UtilityBasic::getSign(dy);
    const GlobalVariable& g = ctx.globals;
    const auto none = std::optional<double>();
    auto point = [none](double x, double y, std::optional<double> time) {
        return PathPoint{x, y, time, none, none, none};
    };
    // These are offsets from the start, so setPath must get them with useDelta. With dx 100, dy
    // -200, sx 1 and sy -1 the path overshoots to (110, -195), returns over (105, -195) to (100,
    // -200) and ends at (100, -400).
    std::vector<PathPoint> path = {
        point(0.1 * dx, 0.43 * dy, none),
        point(0.3 * dx, 0.76 * dy, none),
        point(0.6 * dx, 0.98 * dy, none),
        point(dx, 1.02 * dy, none),
        point(dx + 10 * sx, dy - 5 * sy, 0.2 * flightTime),
        point(dx + 5 * sx, dy - 5 * sy, 0.2 * flightTime),
        point(dx, dy, 0.3 * flightTime),
        point(dx, 2 * dy, 100.0),
    };
    path[0].alpha = 1.0;  // the stars become visible over the first move
    path[3].xScale = g.xScale;
    path[3].yScale = g.yScale;
    return path;
}

void createFlyingObjects(GameContext& ctx, const std::vector<DisplayObject*>& objects,
                         const DisplayObject& start, const DisplayObject& target, double flightTime,
                         std::vector<PathPoint>& path, const std::string& tag) {
    // A path passed in is used as it is and target is then ignored; an empty one is filled, so the
    // caller can reuse it.
    if (path.empty())
        path = flightPath(ctx, start, target, flightTime);
    const GlobalVariable& g = ctx.globals;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        DisplayObject& o = *objects[k];
        const double f = ctx.effectsRandom.uniform(6, 9) / 10.0;
        // The start object's position in the flying object's parent.
        const Point s = start.contentPosition();
        const Point local = o.parent() ? o.parent()->contentTransform().inverse().apply(s) : s;
        // The position must be set before setPath, which takes it as the origin of the offsets.
        o.x = local.x;
        o.y = local.y;
        o.xScale = f * g.xScale;
        o.yScale = f * g.yScale;
        const double i = static_cast<double>(k + 1);
        setPath(ctx, o, path, {true, flightTime / 3, 20 * std::pow(i, 1.5), tag});
    }
}

bool shakeObject(GameContext& ctx, DisplayObject& object, double durationMs) {
    if (calmModeOn(ctx))
        return false;
    struct Shake {
        DisplayObject* object;
        std::weak_ptr<void> life;
        double x0, y0;
        TweenId tween = 0;
        bool done = false;
    };
    auto shake = std::make_shared<Shake>(Shake{&object, object.lifeToken(), object.x, object.y});
    GameContext* c = &ctx;
    // Each move draws fresh offsets and starts the next one when it ends.
    auto step = std::make_shared<std::function<void(int)>>();
    *step = [c, shake, weakStep = std::weak_ptr<std::function<void(int)>>(step)](int sign) {
        if (shake->done || shake->life.expired())
            return;
        const int a = c->effectsRandom.uniform(1, 5), b = c->effectsRandom.uniform(1, 3);
        TweenTo to;
        // Offsets are taken from x0 and y0 and flip sign each time, so the object swings about its
        // resting place without wandering off.
        to.x = shake->x0 + sign * a;
        to.y = shake->y0 + sign * b;
        // The running callback, or the local step during the first call, keeps the function alive
        // here, so lock succeeds; a strong capture in the function itself would make it own itself
        // and never be freed.
        shake->tween = tweens(*c).to(
            *shake->object, to, {kShakeStepMs, 0, "", [self = weakStep.lock(), sign] { (*self)(-sign); }});
    };
    (*step)(-1);
    c->runtime.performWithDelay(durationMs, [c, shake] {
        // done comes first so that a step called from now on ends the chain. The cancelled tween
        // may leave the object mid-swing, hence the reset to x0 and y0.
        shake->done = true;
        if (shake->life.expired())
            return;
        tweens(*c).cancel(shake->tween);
        shake->object->x = shake->x0;
        shake->object->y = shake->y0;
    });
    return true;
}

std::vector<Image*> createRisingObject(GameContext& ctx, Group& group, const std::string& file, int count,
                                       int shortestMs, int longestMs, double pixelsPerUnit) {
    const GlobalVariable& g = ctx.globals;
    UtilityImage::Property record;
    record.file = file;
    const double unit = 1 / std::max(1.0, pixelsPerUnit);
    record.scale = {g.xScale * unit, g.yScale * unit};
    record.location = std::vector<Point>(static_cast<std::size_t>(std::max(0, count)), Point{0, -180});
    const auto copies = UtilityImage::createImageArray(ctx, group, record);
    const double top = g.yCenter - 180 * g.yScale, bottom = g.yCenter + 180 * g.yScale;
    GameContext* c = &ctx;
    for (Image* copy : copies) {
        // Each drift's tween holds the drift function and starts the next drift when it ends; when
        // the copy goes with its scene, its tween is dropped and the function with it.
        auto drift = std::make_shared<std::function<void()>>();
        *drift = [c, copy, life = copy->lifeToken(), top, bottom, shortestMs, longestMs, unit,
                  weak = std::weak_ptr<std::function<void()>>(drift)] {
            if (life.expired())
                return;
            const GlobalVariable& gv = c->globals;
            const double size = c->effectsRandom.uniform(8, 20) / 10.0;
            copy->alpha = c->effectsRandom.uniform(3, 8) / 10.0;
            // Checked anew on each drift, so a change of calm mode shows at the next one; hidden
            // copies keep drifting.
            copy->isVisible = !calmModeOn(*c);
            copy->x = gv.xCenter + c->effectsRandom.uniform(-320, 320) * gv.xScale;
            copy->y = top;
            copy->xScale = size * unit * gv.xScale;
            copy->yScale = size * unit * gv.yScale;
            // The max keeps the range valid: with shortestMs above longestMs the time is simply
            // shortestMs.
            const double time = c->effectsRandom.uniform(shortestMs, std::max(shortestMs, longestMs));
            TweenTo to;
            to.y = bottom;
            tweens(*c).to(*copy, to, {time, 0, "", [self = weak.lock()] { (*self)(); }});
        };
        (*drift)();
    }
    return copies;
}

}  // namespace UtilitySpecialEffect
