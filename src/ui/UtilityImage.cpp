/*
 * Turns Property records into images, texts, buttons, sprites, rectangles and lines inside a
 * parent group. The record's variant fields are first flattened into plain lists of points and
 * files, then each creator makes its objects through the parent and positions them. Most go
 * through place, which sets scale, anchor, position and rotation; buttons and lines compute their
 * positions themselves. Record locations are design offsets from the screen centre, scaled to the
 * screen by screenPosition and optionally shifted towards the edges by pinnedPosition. Pictures,
 * sprites and buttons also get the live captions registered for their file name.
 */
#include "ui/UtilityImage.h"

#include <charconv>
#include <cmath>

#include "app/GameContext.h"
#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Shapes.h"
#include "platform/Stage.h"
#include "platform/Text.h"
#include "portable/FloatChars.h"
#include "ui/ButtonCaptions.h"

namespace UtilityImage {

namespace {

// One alignment name and the anchor it stands for, as fractions of the object's size: x runs from
// 0 at the left to 1 at the right, y from 0 at the top to 1 at the bottom.
struct Align {
    std::string_view name;
    Point anchor;
};
// Names are matched exactly; there is no name for the top-right, bottom-left or bottom-right corner.
constexpr std::array<Align, 13> kAlignments = {{
    {"left", {0, 0.5}},
    {"right", {1, 0.5}},
    {"topleft", {0, 0}},
    {"lefttop", {0, 0}},
    {"centerleft", {0, 0.5}},
    {"leftcenter", {0, 0.5}},
    {"centertop", {0.5, 0}},
    {"topcenter", {0.5, 0}},
    {"centerright", {1, 0.5}},
    {"rightcenter", {1, 0.5}},
    {"bottomcenter", {0.5, 1}},
    {"centerbottom", {0.5, 1}},
    {"center", {0.5, 0.5}},
}};

// Flattens any form of location into one list. Columns are joined one after another, so columns of
// 3 and 2 points give 5 points with the second column starting at index 3.
std::vector<Point> pointsOf(const Location& location) {
    if (const auto* p = std::get_if<Point>(&location))
        return {*p};
    if (const auto* list = std::get_if<std::vector<Point>>(&location))
        return *list;
    std::vector<Point> all;
    for (const auto& column : std::get<std::vector<std::vector<Point>>>(location)) {
        all.insert(all.end(), column.begin(), column.end());
    }
    return all;
}

// The first point of any form of location; an empty list gives a default Point rather than reading
// past the end.
Point pointOf(const Location& location) {
    const auto all = pointsOf(location);
    return all.empty() ? Point{} : all.front();
}

// Keeps nested columns as they are and wraps a single point or a flat list as one column, so the
// matrix creators accept every form of location.
std::vector<std::vector<Point>> columnsOf(const Location& location) {
    if (const auto* columns = std::get_if<std::vector<std::vector<Point>>>(&location))
        return *columns;
    return {pointsOf(location)};
}

// Lists the file names of any form of the field. Of a pair only the first name is kept;
// newGeneralButtonArray reads the pairs directly because it needs both.
std::vector<std::string> filesOf(const FileField& file) {
    if (const auto* one = std::get_if<std::string>(&file))
        return {*one};
    if (const auto* list = std::get_if<std::vector<std::string>>(&file))
        return *list;
    std::vector<std::string> normal;
    for (const auto& pair : std::get<std::vector<std::array<std::string, 2>>>(file))
        normal.push_back(pair[0]);
    return normal;
}

// The first file name, or an empty string when the field holds an empty list.
std::string fileOf(const FileField& file) {
    const auto all = filesOf(file);
    return all.empty() ? std::string() : all.front();
}

Rgba rgba(const Colour& c) {
    return {c.r, c.g, c.b, c.a};
}

// Scale, anchor, position and rotation; the order does not change the result, as all act about
// the anchor point.
void place(GameContext& ctx, DisplayObject& o, const Property& record, Point location, bool scaled,
           bool relative) {
    // Texts pass false here, so a record's scale has no effect on them and they keep the scale
    // they were created with.
    if (scaled) {
        o.xScale = record.scale.x;
        o.yScale = record.scale.y;
    }
    alignObject(o, record.align);
    // A relative location is an offset without the screen centre, so pinning to the edges is
    // skipped for it even when the record asks for it.
    const Point p = record.pinToEdges && !relative ? pinnedPosition(ctx, location)
                                                   : screenPosition(ctx, location, relative);
    o.x = p.x;
    o.y = p.y;
    if (record.angle)
        o.rotation = *record.angle;
}

// The live words written over file, as the captions table gives them.
template <typename Picture>
void addCaptions(Picture& picture, std::string_view file) {
    for (const ButtonCaptions::Entry& words : ButtonCaptions::kEntries) {
        // The scan goes on after a match, since one file may have several entries and each becomes
        // its own caption.
        if (words.file != file)
            continue;
        PictureCaption caption;
        caption.text = std::string(words.text);
        caption.fontSize = words.fontSize;
        caption.centre = {words.x, words.y};
        caption.room = words.room;
        caption.colour = words.colour;
        caption.shadow = words.shadow;
        caption.shadowOffset = words.shadowOffset;
        caption.anchorX = words.anchorX;
        caption.upright = words.upright;
        caption.frames.assign(words.frames.begin(), words.frames.end());
        picture.addCaption(caption);
    }
}

// The shared core of the image creators: makes, captions and places one image. Opacity and
// visibility are left to the caller, as the creators differ in which of them they take from the
// record.
Image* oneImage(GameContext& ctx, Group& parent, const Property& record, const std::string& file,
                Point location, bool relative) {
    Image* image = parent.newImage(file);
    addCaptions(*image, file);
    place(ctx, *image, record, location, true, relative);
    return image;
}

// Cuts the record's first file into frames of width by height. Both are truncated to whole pixels,
// so 64.9 becomes 64.
std::shared_ptr<const SpriteSheet> sheetOf(Group& parent, const Property& record) {
    return parent.stage().spriteSheet(fileOf(record.file), static_cast<int>(record.width),
                                      static_cast<int>(record.height), record.numFrames);
}

// A single sequence running from frame 1 through the record's frame count. The count is at least
// 1, so a record with no frame count still yields a sequence with one frame; a missing time
// becomes 0.
std::vector<SpriteSequence> defaultSequence(const Property& record) {
    SpriteSequence seq;
    seq.name = "seq";
    seq.start = 1;
    seq.count = std::max(1, record.numFrames);
    seq.time = record.time.value_or(0);
    seq.loopCount = record.loop;
    return {seq};
}

// The shared core of the sprite creators. The sheet pointer is taken by value and moved on, so
// callers looping over many points keep their own reference and every sprite shares one sheet.
// Visibility is not set here; createSprite applies it afterwards.
Sprite* oneSprite(GameContext& ctx, Group& parent, const Property& record,
                  std::shared_ptr<const SpriteSheet> sheet, const std::vector<SpriteSequence>& sequences,
                  Point location) {
    Sprite* sprite = parent.newSprite(std::move(sheet), sequences);
    addCaptions(*sprite, fileOf(record.file));
    place(ctx, *sprite, record, location, true, record.useRelativeLocation);
    sprite->alpha = record.alpha;
    sprite->setFrame(record.initialFrame);
    return sprite;
}

}  // namespace

// Looks the name up in the table; a name not listed there, such as "topright", falls back to the
// centre.
Point anchorFor(std::string_view alignName) {
    for (const Align& a : kAlignments) {
        if (a.name == alignName)
            return a.anchor;
    }
    return {0.5, 0.5};
}

void alignObject(DisplayObject& object, std::string_view alignName) {
    const Point anchor = anchorFor(alignName);
    object.anchorX = anchor.x;
    object.anchorY = anchor.y;
}

// Maps a design offset to the screen. With xCenter 320 and xScale 1.5, an x of 100 becomes 470;
// when relative the centre is left out and it becomes 150, for a parent that has its own position.
Point screenPosition(const GameContext& ctx, Point location, bool relative) {
    const GlobalVariable& g = ctx.globals;
    if (relative)
        return {location.x * g.xScale, location.y * g.yScale};
    return {g.xCenter + location.x * g.xScale, g.yCenter + location.y * g.yScale};
}

// The edge shift is chosen from the unscaled design location but added after scaling, so it must
// already be in screen units.
Point pinnedPosition(const GameContext& ctx, Point location) {
    const Point p = screenPosition(ctx, location);
    const AxisPair shift = ctx.globals.edgeShift(location.x, location.y);
    return {p.x + shift.x, p.y + shift.y};
}

// Strings pass through and integers are written in full. A double is written in fixed notation,
// with infinity and NaN shown as "0".
std::string textOf(const TextValue& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return std::to_string(*i);
    const double d = std::get<double>(value);
    if (!std::isfinite(d))
        return "0";
    char buffer[64];
    const auto [end, ec] = portable::toCharsFixed(buffer, buffer + sizeof buffer, d);
    // The buffer holds 64 characters; a value needing more, such as 1e100 with its 101 digits,
    // falls back to std::to_string, which allocates its own space.
    return ec == std::errc{} ? std::string(buffer, end) : std::to_string(d);
}

Image* createImage(GameContext& ctx, Group& parent, const Property& record) {
    Image* image = oneImage(ctx, parent, record, fileOf(record.file), pointOf(record.location),
                            record.useRelativeLocation);
    image->isVisible = record.isVisible;
    image->alpha = record.alpha;
    return image;
}

// Puts the same picture at every point. The ids count from "1" in the flattened order of the
// points, one more than the index in the returned vector.
std::vector<Image*> createImageArray(GameContext& ctx, Group& parent, const Property& record) {
    std::vector<Image*> images;
    const std::string file = fileOf(record.file);
    int k = 0;
    for (const Point& p : pointsOf(record.location)) {
        Image* image = oneImage(ctx, parent, record, file, p, false);
        image->id = std::to_string(++k);
        image->alpha = record.alpha;
        image->isVisible = record.isVisible;
        images.push_back(image);
    }
    return images;
}

// Stacks one image per file at the same point, so a caller can switch between them by visibility.
std::vector<Image*> createImageMulti(GameContext& ctx, Group& parent, const Property& record) {
    std::vector<Image*> images;
    const Point p = pointOf(record.location);
    for (const std::string& file : filesOf(record.file)) {
        Image* image = oneImage(ctx, parent, record, file, p, false);
        image->isVisible = record.isVisible;
        images.push_back(image);
    }
    return images;
}

// As createImageMulti, but keyed by name: the k-th name goes with the k-th file, and surplus names
// or files are ignored. A repeated name still creates its image, but the map keeps only the last
// one.
std::map<std::string, Image*> createImageMultiByName(GameContext& ctx, Group& parent,
                                                     const Property& record) {
    std::map<std::string, Image*> images;
    const auto files = filesOf(record.file);
    const Point p = pointOf(record.location);
    for (std::size_t k = 0; k < record.name.size() && k < files.size(); ++k) {
        Image* image = oneImage(ctx, parent, record, files[k], p, false);
        image->isVisible = record.isVisible;
        images[record.name[k]] = image;
    }
    return images;
}

// Pairs the k-th file with the k-th point and stops at the shorter list: 5 files and 3 points give
// 3 images.
std::vector<Image*> createImageRoll(GameContext& ctx, Group& parent, const Property& record) {
    std::vector<Image*> images;
    const auto files = filesOf(record.file);
    const auto points = pointsOf(record.location);
    for (std::size_t k = 0; k < files.size() && k < points.size(); ++k) {
        Image* image = oneImage(ctx, parent, record, files[k], points[k], false);
        image->isVisible = record.isVisible;
        images.push_back(image);
    }
    return images;
}

// The result mirrors the location, indexed first by column and then by place within the column. An
// empty column still adds an empty vector, so the column indices stay aligned with the record.
std::vector<std::vector<Image*>> createImageMatrix(GameContext& ctx, Group& parent, const Property& record) {
    std::vector<std::vector<Image*>> matrix;
    const std::string file = fileOf(record.file);
    for (const auto& column : columnsOf(record.location)) {
        auto& out = matrix.emplace_back();
        for (const Point& p : column) {
            Image* image = oneImage(ctx, parent, record, file, p, record.useRelativeLocation);
            image->isVisible = record.isVisible;
            image->alpha = record.alpha;
            out.push_back(image);
        }
    }
    return matrix;
}

Rect* createRect(GameContext& ctx, Group& parent, const Property& record) {
    Rect* rect = parent.newRect(record.width, record.height);
    rect->fill = rgba(record.color);
    rect->id = record.id;
    place(ctx, *rect, record, pointOf(record.location), true, false);
    return rect;
}

// Placed unscaled and never as a relative location; the size comes from the record's fontSize
// alone.
Text* createText(GameContext& ctx, Group& parent, const Property& record) {
    Text* text = parent.newText(textOf(record.string), record.font, record.fontSize);
    text->colour = rgba(record.color);
    place(ctx, *text, record, pointOf(record.location), false, false);
    text->isVisible = record.isVisible;
    return text;
}

std::vector<Text*> createTextArray(GameContext& ctx, Group& parent, const Property& record) {
    std::vector<Text*> texts;
    const std::string content = textOf(record.string);
    for (const Point& p : pointsOf(record.location)) {
        Text* text = parent.newText(content, record.font, record.fontSize);
        text->colour = rgba(record.color);
        place(ctx, *text, record, p, false, false);
        text->isVisible = record.isVisible;
        texts.push_back(text);
    }
    return texts;
}

// Rewrites an existing text from a record, following the same position rules as createText but
// leaving visibility and scale as they are.
Text* updateText(GameContext& ctx, Text& text, const Property& record) {
    text.setText(textOf(record.string));
    text.setFont(record.font, record.fontSize);
    text.colour = rgba(record.color);
    alignObject(text, record.align);
    const Point at = pointOf(record.location);
    const Point p = record.pinToEdges ? pinnedPosition(ctx, at) : screenPosition(ctx, at);
    text.x = p.x;
    text.y = p.y;
    // The angle is added to the present rotation, whereas place sets it: two updates with an angle
    // of 10 turn the text by 20.
    if (record.angle)
        text.rotation += *record.angle;
    return &text;
}

// Makes one button per point that also has a name, and returns them by name; for a repeated name
// the map holds the last button.
std::map<std::string, Button*> newGeneralButtonArray(GameContext& ctx, Group& parent,
                                                     const Property& record) {
    std::map<std::string, Button*> buttons;
    const auto* pairs = std::get_if<std::vector<std::array<std::string, 2>>>(&record.file);
    const auto points = pointsOf(record.location);
    for (std::size_t k = 0; k < points.size() && k < record.name.size(); ++k) {
        std::array<std::string, 2> files{};
        // A pair supplies the button's two pictures. Without pairs, or past the end of their list,
        // the record's first file serves for both.
        if (pairs != nullptr && k < pairs->size()) {
            files = (*pairs)[k];
        } else {
            files[0] = files[1] = fileOf(record.file);
        }
        Button* button = parent.newButton(files[0], files[1], record.name[k]);
        // Captions are looked up by the first picture's name only.
        addCaptions(*button, files[0]);
        // The event list may be shorter than the names; buttons past its end get no handler here.
        if (k < record.event.size())
            button->setHandler(record.event[k]);
        button->xScale = record.scale.x;
        button->yScale = record.scale.y;
        // Always centred: the record's align is not consulted.
        const Point p = record.pinToEdges ? pinnedPosition(ctx, points[k]) : screenPosition(ctx, points[k]);
        button->x = p.x;
        button->y = p.y;
        button->isVisible = record.isVisible;
        buttons[record.name[k]] = button;
    }
    return buttons;
}

Sprite* createSprite(GameContext& ctx, Group& parent, const Property& record) {
    Sprite* sprite = oneSprite(ctx, parent, record, sheetOf(parent, record), defaultSequence(record),
                               pointOf(record.location));
    sprite->isVisible = record.isVisible;
    return sprite;
}

std::vector<Sprite*> createSpriteArray(GameContext& ctx, Group& parent, const Property& record) {
    std::vector<Sprite*> sprites;
    // Taking the sheet before the loop means it is requested even when there are no points.
    const auto sheet = sheetOf(parent, record);  // cut once, shared by every sprite of the call
    const auto sequences = defaultSequence(record);
    for (const Point& p : pointsOf(record.location)) {
        sprites.push_back(oneSprite(ctx, parent, record, sheet, sequences, p));
    }
    return sprites;
}

// The sprite counterpart of createImageMatrix, with one sheet and one set of sequences for the
// whole grid. The record's own sequences, when given, replace the default one.
std::vector<std::vector<Sprite*>> createSpriteMatrix(GameContext& ctx, Group& parent,
                                                     const Property& record) {
    std::vector<std::vector<Sprite*>> matrix;
    const auto sheet = sheetOf(parent, record);
    const auto sequences = record.sequence.empty() ? defaultSequence(record) : record.sequence;
    for (const auto& column : columnsOf(record.location)) {
        auto& out = matrix.emplace_back();
        for (const Point& p : column)
            out.push_back(oneSprite(ctx, parent, record, sheet, sequences, p));
    }
    return matrix;
}

// Draws a polyline through the points in order. The record's width is used as the stroke width
// without screen scaling, and pinToEdges is not consulted.
Line* createLine(GameContext& ctx, Group& parent, const Property& record) {
    auto points = pointsOf(record.location);
    // newLine needs two points, so a short list is padded by repeating its last point, or with
    // default points when empty. A single point thus gives a line of zero length.
    while (points.size() < 2)
        points.push_back(points.empty() ? Point{} : points.back());
    std::vector<Point> screen;
    for (const Point& p : points)
        screen.push_back(screenPosition(ctx, p, record.useRelativeLocation));
    Line* line = parent.newLine(screen[0], screen[1]);
    // The first two points made the line; the third and later ones extend it.
    for (std::size_t i = 2; i < screen.size(); ++i)
        line->append(screen[i]);
    line->stroke = rgba(record.color);
    line->strokeWidth = record.width;
    line->isVisible = record.isVisible;
    line->alpha = record.alpha;
    return line;
}

}  // namespace UtilityImage
