/*
 * Writes a picture's captions as text in a group of their own and fades that group in and out as
 * one. build() creates the group and must run before show() or hide() has any effect, since both
 * return while there is none. The group's alpha is the whole visible state: the fades move it and
 * isShown() reads it.
 */
#include "board/StillTitle.h"

#include <algorithm>

#include "app/GameContext.h"
#include "board/BoardFeatureView.h"
#include "platform/Group.h"
#include "platform/Stage.h"
#include "platform/Text.h"
#include "platform/Transitions.h"
#include "ui/ButtonCaptions.h"

namespace {

Text* captionWord(Group& group, const ButtonCaptions::Entry& entry, Point centre, double size, Rgba colour) {
    Text* text = group.newText(std::string(entry.text), std::string(), size);
    text->colour = colour;
    text->anchorX = entry.anchorX;
    text->anchorY = 0.5;
    text->x = centre.x;
    text->y = centre.y;
    return text;
}

}  // namespace

void StillTitle::build(Group& group, std::string_view file, const DisplayObject& picture) {
    words_ = group.newGroup();
    words_->alpha = 0;
    // The anchor is taken out to find the corner the caption offsets count from: at x 300, anchor
    // 0.5, width 400 and scale 0.5, the left edge is 200.
    const Point topLeft{picture.x - picture.anchorX * picture.width() * picture.xScale,
                        picture.y - picture.anchorY * picture.height() * picture.yScale};
    // A caption is sized by the picture's scale across, as it is over the picture.
    const double k = picture.xScale;
    for (const ButtonCaptions::Entry& entry : ButtonCaptions::kEntries) {
        if (entry.file != file)
            continue;
        const Point centre{topLeft.x + entry.x * picture.xScale, topLeft.y + entry.y * picture.yScale};
        const Point shadowAt{centre.x + entry.shadowOffset * picture.xScale,
                             centre.y + entry.shadowOffset * picture.yScale};
        // The shadow first, so that it lies beneath the word.
        Text* shadow = entry.shadow.a > 0
                           ? captionWord(*words_, entry, shadowAt, entry.fontSize * k, entry.shadow)
                           : nullptr;
        Text* word = captionWord(*words_, entry, centre, entry.fontSize * k, entry.colour);
        const double room = entry.room * k;
        if (room > 0 && word->width() > room) {
            // A word too wide for its room shrinks in proportion: 240 wide in a room of 200, size
            // 30 becomes 25. Its shadow takes the same size, or it would stick out.
            const double size = word->fontSize() * room / word->width();
            word->setFont(word->font(), size);
            if (shadow != nullptr)
                shadow->setFont(shadow->font(), size);
        }
    }
}

void StillTitle::show(ScreenParts& parts, double shownMs, double fadeMs) {
    if (words_ == nullptr)
        return;
    Transitions& tweens = parts.context.stage->transitions();
    // A fade still running from an earlier show would go on changing alpha against the new one.
    tweens.cancelAll(*words_);
    words_->alpha = 0;
    TweenTo in;
    in.alpha = 1;
    tweens.to(*words_, in, {fadeMs, 0, "", nullptr});
    Group* words = words_;
    Transitions* all = &tweens;
    // The fade out starts early enough to end at shownMs: 2000 shown with a 300 fade starts it at
    // 1700. With shownMs below fadeMs the wait is 0.
    parts.timers.after(std::max(0.0, shownMs - fadeMs), [words, all, fadeMs] {
        all->cancelAll(*words);
        TweenTo out;
        out.alpha = 0;
        all->to(*words, out, {fadeMs, 0, "", nullptr});
    });
}

void StillTitle::hide(ScreenParts& parts) {
    if (words_ == nullptr)
        return;
    parts.context.stage->transitions().cancelAll(*words_);
    words_->alpha = 0;
}

bool StillTitle::isShown() const {
    return words_ != nullptr && words_->alpha > 0;
}
