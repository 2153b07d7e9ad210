/*
 * Runs a press from finger down to release or cancel, and picks the picture and touch area that go
 * with it. touch keeps two states: holding_ lasts for the whole touch, while pressed_ follows
 * whether the finger is over the button and decides what draw shows. Events leave through report,
 * after the state has been updated.
 */
#include "platform/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/Image.h"
#include "platform/Stage.h"

Button::Button(Stage& stage, const std::string& normalFile, const std::string& pressedFile,
               std::string buttonId)
    : DisplayObject(stage),
      normalFile_(normalFile),
      normal_(stage.renderer().loadImage(normalFile)),
      pressedTexture_(stage.renderer().loadImage(pressedFile)) {
    id = std::move(buttonId);
}

Button::~Button() = default;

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
    // The phase reported can differ from the one received: a release off the button goes out as
    // Cancel, so the copied touch has to agree.
    e.touch.phase = phase;
    e.touch.target = this;
    handler(e);
}

bool Button::touch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Press:
            // False lets the touch pass on; later phases return true even when nothing is
            // reported.
            if (!enabled_)
                return false;
            holding_ = true;
            pressed_ = true;
            report(TouchPhase::Press, event);
            return true;
        case TouchPhase::Move:
            if (!holding_ || !enabled_)
                return true;
            // Sliding off shows the normal picture, and sliding back the pressed one, without
            // ending the hold.
            pressed_ = touchAreaContains(event.position);
            report(TouchPhase::Move, event);
            return true;
        case TouchPhase::Release: {
            if (!holding_)
                return true;
            // Cleared before reporting, as the handler may remove the button, and before the
            // enabled check, so a button disabled while held doesn't stay held.
            holding_ = false;
            pressed_ = false;
            if (!enabled_)
                return true;
            const bool over = touchAreaContains(event.position);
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

bool Button::touchAreaContains(Point p) const {
    const Affine toContent = contentTransform();
    const Point local = toContent.inverse().apply(p);
    // Content units per own unit along each axis.
    const double unitsAcross = std::hypot(toContent.a, toContent.b);
    const double unitsDown = std::hypot(toContent.c, toContent.d);
    const double least = stage().minimumTouchSize();
    const double w = width(), h = height();
    // Reach is half a side in the button's own units. With a minimum of 40, a button 20 wide drawn
    // at half scale reaches 40 / 0.5 / 2 = 40 own units, which is 20 on screen either way. A zero
    // scale skips the division.
    const double reachX = std::max(w / 2, unitsAcross > 0 ? least / unitsAcross / 2 : 0);
    const double reachY = std::max(h / 2, unitsDown > 0 ? least / unitsDown / 2 : 0);
    // Own coordinates start at the anchor: at anchorX 0 the centre lies w / 2 to the right, at 0.5
    // it is 0.
    const double centreX = (0.5 - anchorX) * w, centreY = (0.5 - anchorY) * h;
    return std::abs(local.x - centreX) <= reachX && std::abs(local.y - centreY) <= reachY;
}

void Button::draw(DrawPass& pass, const Affine& toPixels, double alpha) const {
    const TextureInfo& t = pressed_ ? pressedTexture_ : normal_;
    // The pressed picture is drawn over the normal one's area, whatever its own size.
    pass.renderer.drawTexture(t.id, {0, 0, t.width, t.height}, mapQuad(toPixels, localQuad()),
                              {1, 1, 1, alpha});
    captions_.draw(pass, toPixels, alpha, {-anchorX * width(), -anchorY * height()});
}
