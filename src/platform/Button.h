#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/DisplayObject.h"
#include "platform/PictureCaption.h"
#include "platform/Renderer.h"

class Button;
class Text;

// A word drawn live over a button's picture (the pressed picture takes the normal one's).
using ButtonCaption = PictureCaption;

// A touch phase as a button reports it, with the button as target.
struct ButtonEvent {
    TouchPhase phase;
    Button& target;
    TouchEvent touch;
};
using ButtonHandler = std::function<void(const ButtonEvent&)>;

// A two-state image button: the normal picture, and the pressed one while a finger holds it. A press
// takes the finger until release or cancel. The handler hears every phase; a finger lifted off the
// button arrives as Cancel, so acting on Release acts only on a release over the button. A disabled
// button keeps its look and lets touches pass to what lies beneath.
class Button : public DisplayObject {
  public:
    Button(Stage& stage, const std::string& normalFile, const std::string& pressedFile, std::string id);
    ~Button() override;

    // The normal picture's file.
    const std::string& file() const { return normalFile_; }
    // Draws caption over both pictures from now on, over any added before.
    void addCaption(const ButtonCaption& caption) { captions_.add(stage(), caption); }
    // The same as addCaption.
    void setCaption(const ButtonCaption& caption) { addCaption(caption); }
    // The live words over the pictures.
    const PictureCaptions& captions() const { return captions_; }
    // The first caption's live text, or nullptr when the button has none.
    const Text* caption() const { return captions_.empty() ? nullptr : &captions_.text(0); }
    // Maps the first caption's own units to target pixels, given the button's own toPixels; also sizes
    // it for that scale (pixelsPerUnit: target pixels per content unit). The button must have one.
    Affine captionTransform(const Affine& toPixels, double pixelsPerUnit) const {
        return captions_.transform(0, toPixels, pixelsPerUnit, {-anchorX * width(), -anchorY * height()});
    }

    void setHandler(ButtonHandler handler) { handler_ = std::move(handler); }
    // Enables or disables the button; disabling one held down ends its touch without an event.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isPressed() const { return pressed_; }
    // A finger that pressed it is still down (disabled meanwhile or not).
    bool isHeld() const { return holding_; }

    double width() const override { return normal_.width; }
    double height() const override { return normal_.height; }
    bool touch(const TouchEvent& event) override;
    bool takesTouches() const override { return true; }
    // The picture's rectangle, grown about its centre to at least Stage::minimumTouchSize a side.
    bool touchAreaContains(Point p) const override;
    void draw(DrawPass& pass, const Affine& toPixels, double alpha) const override;

  private:
    void report(TouchPhase phase, const TouchEvent& event);

    std::string normalFile_;
    PictureCaptions captions_;
    TextureInfo normal_;
    TextureInfo pressedTexture_;
    ButtonHandler handler_;
    bool enabled_ = true;
    bool pressed_ = false;  // drawn pressed now
    bool holding_ = false;  // a finger that pressed it is still down
};
