/*
 * Keeps words that are drawn live over a picture and fits them again whenever the scale it is
 * shown at changes. Adding a caption builds its text, plus a shadow text when the shadow colour
 * has any alpha. Drawing looks up how each caption stands on the sheet frame, then computes a
 * matrix that undoes the picture's scale, setting the font size on the way. That sizing happens in
 * a const method yet changes the stored text, so a caption's size is the one its latest transform
 * call left.
 */
#include "platform/PictureCaption.h"

#include <cmath>

#include "platform/DisplayObject.h"
#include "platform/Stage.h"
#include "platform/Text.h"

struct PictureCaptions::Entry {
    PictureCaption look;
    std::unique_ptr<Text> text;
    std::unique_ptr<Text> shadow;  // null when the look has none
    // The size last asked for, its room and scale (the word then set to fit that room): it is
    // measured again only when they change, not on every frame it is drawn.
    mutable double askedSize = -1, askedRoom = -1, askedPixelsPerUnit = -1;
};

namespace {

std::unique_ptr<Text> captionText(Stage& stage, const PictureCaption& caption, Rgba colour) {
    auto text = std::make_unique<Text>(stage, caption.text, std::string(), caption.fontSize);
    text->colour = colour;
    text->anchorX = caption.anchorX;
    text->anchorY = 0.5;
    return text;
}

}  // namespace

// Defaulted here, where Entry is complete: destroying a vector of unique_ptr<Entry> does not
// compile where Entry is only declared.
PictureCaptions::PictureCaptions() = default;
PictureCaptions::~PictureCaptions() = default;
PictureCaptions::PictureCaptions(PictureCaptions&&) noexcept = default;
PictureCaptions& PictureCaptions::operator=(PictureCaptions&&) noexcept = default;

void PictureCaptions::add(Stage& stage, const PictureCaption& caption) {
    auto entry = std::make_unique<Entry>();
    entry->look = caption;
    entry->text = captionText(stage, caption, caption.colour);
    if (caption.shadow.a > 0)
        entry->shadow = captionText(stage, caption, caption.shadow);
    entries_.push_back(std::move(entry));
}

const Text& PictureCaptions::text(std::size_t i) const {
    return *entries_.at(i)->text;
}

CaptionFrame PictureCaptions::look(std::size_t i, int frame) const {
    const std::vector<CaptionFrame>& frames = entries_.at(i)->look.frames;
    if (frame <= 0 || frames.empty())
        return {frame, 1, 1};
    // The first match wins when a frame is listed twice; an unlisted frame ends at alpha 0, which
    // makes draw skip the caption.
    for (const CaptionFrame& f : frames) {
        if (f.frame == frame)
            return f;
    }
    return {frame, 1, 0};
}

Affine PictureCaptions::transform(std::size_t i, const Affine& toPixels, double pixelsPerUnit, Point topLeft,
                                  int frame) const {
    const Entry& e = *entries_.at(i);
    // Content units per picture pixel: the caption is made in content units, at the size it is shown.
    const double across = std::hypot(toPixels.a, toPixels.b) / pixelsPerUnit;
    const double down = std::hypot(toPixels.c, toPixels.d) / pixelsPerUnit;
    // A picture squashed to nothing gives 0 across; 1 stands in so that 1 / kx below stays finite.
    const double kx = across > 0 ? across : 1;
    const double ky = e.look.upright && down > 0 ? down : kx;
    // On a frame that shows it larger the art around it is larger too, its room included.
    const double frameScale = look(i, frame).scale;
    // Enlarged 3 times at 2 pixels per unit, kx and ky are 1.5: font size 20 is asked for as 30,
    // and a room of 100 becomes 150.
    const double asked = e.look.fontSize * frameScale * ky;
    const double room = e.look.room * frameScale * kx;
    // Compares what was asked, not the size arrived at: a word shrunk to its room would otherwise
    // look changed on every frame.
    if (asked != e.askedSize || room != e.askedRoom || pixelsPerUnit != e.askedPixelsPerUnit) {
        double size = asked;
        // The asked size must be set before width() is read, or the ratio below would rest on an
        // older size. A width of 200 in a room of 150 turns 30 into 22.5.
        e.text->setFont(e.text->font(), size);
        if (room > 0 && e.text->width() > room) {
            size *= room / e.text->width();
            e.text->setFont(e.text->font(), size);
        }
        if (e.shadow)
            e.shadow->setFont(e.shadow->font(), size);
        e.askedSize = asked;
        e.askedRoom = room;
        e.askedPixelsPerUnit = pixelsPerUnit;
    }
    // Scaling by 1 / 1.5 cancels the enlargement in the example above, leaving 2 target pixels per
    // unit, which is pixelsPerUnit again.
    return toPixels * Affine::place(topLeft.x + e.look.centre.x, topLeft.y + e.look.centre.y, 0, 1 / kx,
                                    e.look.upright ? 1 / ky : 1 / kx);
}

Affine PictureCaptions::shadowTransform(std::size_t i, const Affine& toPixels, double pixelsPerUnit,
                                        Point topLeft, int frame) const {
    // Added before toPixels is applied, so the offset grows with the picture.
    const double d = entries_.at(i)->look.shadowOffset;
    return transform(i, toPixels, pixelsPerUnit, {topLeft.x + d, topLeft.y + d}, frame);
}

void PictureCaptions::draw(DrawPass& pass, const Affine& toPixels, double alpha, Point topLeft,
                           int frame) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = *entries_[i];
        const double shown = alpha * look(i, frame).alpha;
        if (shown <= 0)
            continue;
        if (e.shadow)
            e.shadow->draw(pass, shadowTransform(i, toPixels, pass.pixelsPerUnit, topLeft, frame), shown);
        e.text->draw(pass, transform(i, toPixels, pass.pixelsPerUnit, topLeft, frame), shown);
    }
}
