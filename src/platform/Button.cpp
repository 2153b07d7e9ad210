/*
 * Turns touches into button events and draws one of two pictures. holding_ lasts from an accepted
 * press to its release or cancel, while pressed_ follows whether the finger is over the button and
 * selects the picture. Both flags are brought up to date before report() runs the handler, and no
 * member is used after it, because the handler may remove the button.
 */
#include "platform/Button.h"

#include "platform/Image.h"
#include "platform/Stage.h"

Button::Button(Stage& stage, const std::string& normalFile, const std::string& pressedFile,
               std::string buttonId)
    : DisplayObject(stage),
      normal_(stage.renderer().loadImage(normalFile)),
      pressedTexture_(stage.renderer().loadImage(pressedFile)) {
    id = std::move(buttonId);
}

// holding_ is left alone, so the rest of a held touch is still consumed, but silently.
void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled)
        pressed_ = false;
}

void Button::report(TouchPhase phase, const TouchEvent& event) {
    if (!handler_)
        return;
    auto handler = handler_;  // the handler may remove the button
    ButtonEvent e{phase, *this, event};
    // A release off the button is reported as Cancel, so the copied touch must carry the reported
    // phase and not its own.
    e.touch.phase = phase;
    e.touch.target = this;
    handler(e);
}

bool Button::touch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Press:
            if (!enabled_)
                return false;
            holding_ = true;
            pressed_ = true;
            report(TouchPhase::Press, event);
            return true;
        case TouchPhase::Move:
            if (!holding_ || !enabled_)
                return true;
            pressed_ = containsContentPoint(event.position);
            report(TouchPhase::Move, event);
            return true;
        case TouchPhase::Release: {
            // Without an accepted press there is nothing to end, and the handler hears nothing.
            if (!holding_)
                return true;
            holding_ = false;
            pressed_ = false;
            if (!enabled_)
                return true;
            const bool over = containsContentPoint(event.position);
            report(over ? TouchPhase::Release : TouchPhase::Cancel, event);
            return true;
        }
        case TouchPhase::Cancel:
            if (!holding_)
                return true;
            holding_ = false;
            pressed_ = false;
            if (enabled_)
                report(TouchPhase::Cancel, event);
            return true;
    }
    return true;
}

void Button::draw(DrawPass& pass, const Affine& toPixels, double alpha) const {
    const TextureInfo& t = pressed_ ? pressedTexture_ : normal_;
    // The pressed picture is drawn over the normal one's area, whatever its own size.
    pass.renderer.drawTexture(t.id, {0, 0, t.width, t.height}, mapQuad(toPixels, localQuad()),
                              {1, 1, 1, alpha});
}
