#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/GlobalVariable.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/Sprite.h"

struct GameContext;
class DisplayObject;
class Group;
class Image;
class Rect;
class Text;
class Line;

// Builds the display objects of every scene from property records, placed on the board frame: a
// location (x, y) is in design units of the 640 x 360 frame centred on the screen, x to the right
// and y downward, shown at (xCenter + x * xScale, yCenter + y * yScale). Builders keep no state and
// no reference to the record; every object goes on top of what the parent group already holds.
namespace UtilityImage {

// One point, a list of points, or a list of columns of points.
using Location = std::variant<Point, std::vector<Point>, std::vector<std::vector<Point>>>;
// One file, a list of files, or (buttons) a list of (normal, pressed) pairs.
using FileField =
    std::variant<std::string, std::vector<std::string>, std::vector<std::array<std::string, 2>>>;
// What a text shows: a string, or a number written in plain decimal form.
using TextValue = std::variant<std::string, std::int64_t, double>;

// The property record: each builder reads only the fields it lists and ignores the others.
struct Property {
    FileField file;
    Point scale{1, 1};  // factors on the natural size
    Location location = Point{0, 0};
    bool useRelativeLocation = false;  // relative to the parent group's origin instead of the screen centre
    bool pinToEdges = false;      // a bar's or an edge button's place: moves out with the frame's margins
    std::string align;            // an alignment name; empty or unknown: the centre
    std::optional<double> angle;  // degrees, clockwise
    bool isVisible = true;
    double alpha = 1;
    std::vector<std::string> name;
    std::string id = " ";
    double width = 0;  // rectangle size before scaling; sprite frame size in pixels; line stroke width
    double height = 0;
    Colour color{1, 1, 1, 1};
    TextValue string = std::string();
    std::string font;
    double fontSize = 12;  // content units, the same on every screen
    int numFrames = 1;
    std::optional<double> time;  // one pass of the default sequence, ms
    int loop = 0;                // passes of the default sequence; 0 for ever
    int initialFrame = 1;
    std::vector<SpriteSequence> sequence;  // replaces the default sequence (createSpriteMatrix)
    std::vector<ButtonHandler> event;      // the handler of button k is entry k
};

// The anchor of an alignment name (exact, lower case); any other name, or none, is the centre.
Point anchorFor(std::string_view alignName);
// Sets the anchor point of an object from an alignment name.
void alignObject(DisplayObject& object, std::string_view alignName);
// The content-area position of a design-unit location (relative: from the parent's origin).
Point screenPosition(const GameContext& ctx, Point location, bool relative = false);
// The content-area position of a design-unit location that belongs to the screen's edges: moved
// out by GlobalVariable::edgeShift.
Point pinnedPosition(const GameContext& ctx, Point location);
// The text a TextValue shows ("12", "0.5", "text").
std::string textOf(const TextValue& value);

Image* createImage(GameContext& ctx, Group& parent, const Property& record);
// One image of file per point of the location list; image k (1-based) gets id "k".
std::vector<Image*> createImageArray(GameContext& ctx, Group& parent, const Property& record);
// One image per file of the list, all at the one location (stacked pages).
std::vector<Image*> createImageMulti(GameContext& ctx, Group& parent, const Property& record);
// The image of file[k] under name[k], all at the one location.
std::map<std::string, Image*> createImageMultiByName(GameContext& ctx, Group& parent, const Property& record);
// The image of file[k] at location[k].
std::vector<Image*> createImageRoll(GameContext& ctx, Group& parent, const Property& record);
// One image of file per point, shaped [column][entry] like the location's columns.
std::vector<std::vector<Image*>> createImageMatrix(GameContext& ctx, Group& parent, const Property& record);
// A filled rectangle of width x height before scaling, with the record's id (" " by default).
Rect* createRect(GameContext& ctx, Group& parent, const Property& record);
// A single-line text of fontSize content units (not scaled with the screen).
Text* createText(GameContext& ctx, Group& parent, const Property& record);
std::vector<Text*> createTextArray(GameContext& ctx, Group& parent, const Property& record);
// Replaces content, font, size, colour, anchor and position of text; a present angle turns it by
// that much more. Returns the same text.
Text* updateText(GameContext& ctx, Text& text, const Property& record);
// Two-state buttons, one per point: file[k] (normal, pressed), id name[k], handler event[k]. Always
// anchored at their centre, whatever align says.
std::map<std::string, Button*> newGeneralButtonArray(GameContext& ctx, Group& parent, const Property& record);
// A sprite cut from a sheet of numFrames frames of width x height pixels, with the default sequence
// "seq" (frames 1 to numFrames over time ms, loop passes), not playing, on initialFrame.
Sprite* createSprite(GameContext& ctx, Group& parent, const Property& record);
// One sprite per point, all sharing one cut of the sheet.
std::vector<Sprite*> createSpriteArray(GameContext& ctx, Group& parent, const Property& record);
// One sprite per point of the columns, sharing one cut; the record's sequence list, when given,
// replaces the default sequence.
std::vector<std::vector<Sprite*>> createSpriteMatrix(GameContext& ctx, Group& parent, const Property& record);
// A polyline through the points of the location list in order (at least two).
Line* createLine(GameContext& ctx, Group& parent, const Property& record);

}  // namespace UtilityImage
