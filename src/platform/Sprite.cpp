/*
 * Plays runs of frames cut from a shared sheet. The position is worked out from the time since
 * play began plus an offset, not counted up call by call, so a slow frame skips pictures instead
 * of delaying the run. Whatever moves a playing sprite must therefore reset offsetMs_ and
 * startedAt_ together.
 */
#include "platform/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/Image.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

SourceRect SpriteSheet::frame(int n) const {
    if (frameWidth <= 0 || frameHeight <= 0 || n < 1)
        return {};
    // In a texture 256 wide with 64 x 64 frames there are 4 columns, so frame 6 has i = 5 and
    // starts at (64, 64).
    const int columns = std::max(1, texture.width / frameWidth);
    const int i = n - 1;
    const SourceRect r{(i % columns) * frameWidth, (i / columns) * frameHeight, frameWidth, frameHeight};
    if (texture.placeholder)
        return {0, 0, texture.width, texture.height};
    if (r.y + r.h > texture.height)
        return {};
    return r;
}

Sprite::Sprite(Stage& stage, std::shared_ptr<const SpriteSheet> sheet, std::vector<SpriteSequence> sequences)
    : DisplayObject(stage), sheet_(std::move(sheet)), sequences_(std::move(sequences)) {
    if (sequences_.empty()) {
        SpriteSequence all;
        all.name = "seq";
        all.count = std::max(1, sheet_->numFrames);
        sequences_.push_back(all);
    }
}

Sprite::~Sprite() {
    stage().stopAnimating(this);
}

double Sprite::frameMs() const {
    const SpriteSequence& seq = sequence();
    const int n = std::max(1, seq.length());
    return seq.time > 0 ? seq.time / n : Runtime::kFrameMs;
}

void Sprite::play() {
    const double now = stage().runtime().msSinceStart();
    if (finished_) {
        frameIndex_ = 0;
        finished_ = false;
    }
    // Puts the clock at the beginning of the current frame, so play() on a playing sprite shows
    // that frame for its full time again.
    offsetMs_ = frameIndex_ * frameMs();
    startedAt_ = now;
    if (!playing_) {
        playing_ = true;
        stage().startAnimating(this);
    }
}

void Sprite::pause() {
    if (!playing_)
        return;
    // Catches up with the clock first, so the sprite rests on the frame due now. This may finish
    // the last pass, in which case the next play() starts over.
    animate(stage().runtime().msSinceStart());
    playing_ = false;
    stage().stopAnimating(this);
}

void Sprite::setSequence(const std::string& name) {
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].name == name) {
            if (playing_) {
                playing_ = false;
                stage().stopAnimating(this);
            }
            current_ = i;
            frameIndex_ = 0;
            finished_ = false;
            return;
        }
    }
}

void Sprite::setFrame(int n) {
    // The inner max keeps the range valid for a sequence of length 0.
    frameIndex_ = std::clamp(n - 1, 0, std::max(0, sequence().length() - 1));
    finished_ = false;
    if (playing_) {
        offsetMs_ = frameIndex_ * frameMs();
        startedAt_ = stage().runtime().msSinceStart();
    }
}

void Sprite::animate(double now) {
    if (!playing_)
        return;
    const SpriteSequence& seq = sequence();
    const int n = std::max(1, seq.length());
    const double step = frameMs();
    const double elapsed = offsetMs_ + (now - startedAt_);
    // The small addition lets a quotient rounded to just under a whole number, such as
    // 2.9999999999, count as 3. With 4 frames, 6 steps show index 2, and a loopCount of 2 ends at
    // step 8.
    const auto steps = static_cast<long long>(std::floor(elapsed / step + 1e-9));
    if (seq.loopCount > 0 && steps >= static_cast<long long>(seq.loopCount) * n) {
        // Every pass played: rest on the last frame.
        frameIndex_ = n - 1;
        finished_ = true;
        playing_ = false;
        stage().stopAnimating(this);
        return;
    }
    frameIndex_ = static_cast<int>(steps % n);
}

void Sprite::draw(DrawPass& pass, const Affine& toPixels, double alpha) const {
    pass.renderer.drawTexture(sheet_->texture.id, sheet_->frame(sheetFrame()), mapQuad(toPixels, localQuad()),
                              {1, 1, 1, alpha});
}
