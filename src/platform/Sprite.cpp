/*
 * Cuts numbered frames out of a sheet that may span several textures, and plays named runs of them
 * by the runtime's clock. Starting to play or choosing a frame during play stores a clock time and
 * an offset into the sequence; each animation step derives the frame position from that pair, and
 * drawing turns the position into a texture and a source rectangle. The stage keeps a plain
 * pointer to a playing sprite, so the sprite withdraws it when play ends and on destruction.
 */
#include "platform/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/Image.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

namespace {

// The part that holds frame n and n's place (0-based) in it; the last part for frames beyond them.
std::pair<const TextureInfo*, int> locate(const SpriteSheet& sheet, int n) {
    // With two parts of 8 frames each, frame 10 starts at place 9, passes the first part and ends
    // at place 1 of the second.
    int i = n - 1;
    for (std::size_t k = 0; k + 1 < sheet.parts.size(); ++k) {
        const int held = sheet.framesIn(sheet.parts[k]);
        if (i < held)
            return {&sheet.parts[k], i};
        i -= held;
    }
    return {sheet.parts.empty() ? nullptr : &sheet.parts.back(), i};
}

}  // namespace

int SpriteSheet::framesIn(const TextureInfo& part) const {
    if (part.placeholder)
        return numFrames;
    if (frameWidth <= 0 || frameHeight <= 0)
        return 0;
    return (part.width / frameWidth) * (part.height / frameHeight);
}

TextureId SpriteSheet::texture(int n) const {
    const TextureInfo* part = locate(*this, n).first;
    return part == nullptr ? 0 : part->id;
}

SourceRect SpriteSheet::frame(int n) const {
    if (frameWidth <= 0 || frameHeight <= 0 || n < 1)
        return {};
    const auto [part, i] = locate(*this, n);
    if (part == nullptr)
        return {};
    const TextureInfo& texture = *part;
    // With 100 x 100 frames in a texture 1024 wide there are 10 columns, so place 23 lies at x
    // 300, y 200. The minimum of 1 avoids dividing by zero when the texture is narrower than a
    // frame.
    const int columns = std::max(1, texture.width / frameWidth);
    const SourceRect r{(i % columns) * frameWidth, (i / columns) * frameHeight, frameWidth, frameHeight};
    if (texture.placeholder)
        return {0, 0, texture.width, texture.height};
    if (r.y + r.h > texture.height)
        return {};
    return r;
}

std::string sheetPartFile(const std::string& file, int k) {
    const std::size_t dot = file.rfind('.');
    const std::size_t slash = file.rfind('/');
    // A dot before the last slash belongs to a folder: "a.b/name" becomes "a.b/name-2".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? file.substr(0, dot) : file;
    return stem + "-" + std::to_string(k) + (hasExtension ? file.substr(dot) : std::string());
}

Sprite::Sprite(Stage& stage, std::shared_ptr<const SpriteSheet> sheet, std::vector<SpriteSequence> sequences)
    : DisplayObject(stage), sheet_(std::move(sheet)), sequences_(std::move(sequences)) {
    // sequence() indexes the list unchecked, so it must hold at least one entry.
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
    // Position 3 at 100 ms a frame gives an offset of 300 ms. Passes already played are not in it,
    // so calling this during play counts the loops afresh.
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
    // Catches up to the present first, so the sprite rests on the frame due now; this may itself
    // finish the sequence.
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
    // The small term keeps a quotient rounded just below a whole number from showing the previous
    // frame. Counting from the anchor makes late calls skip frames instead of slowing play: with 4
    // frames, step 6 shows position 2.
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
    const int n = sheetFrame();
    pass.renderer.drawTexture(sheet_->texture(n), sheet_->frame(n), mapQuad(toPixels, localQuad()),
                              {1, 1, 1, alpha});
    captions_.draw(pass, toPixels, alpha, {-anchorX * width(), -anchorY * height()}, n);
}
