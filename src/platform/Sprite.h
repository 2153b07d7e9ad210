#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/PictureCaption.h"
#include "platform/Renderer.h"

// The largest side of a texture many phones take: a sheet larger than this is shipped in parts.
inline constexpr int kMaxSheetSide = 2048;

// A sprite sheet cut into numFrames equal frames of frameWidth x frameHeight pixels, laid out left
// to right and top to bottom, numbered from 1. Shared by every sprite cut from it. A sheet too large
// for one texture comes in parts ("name.png", "name-2.png", ...), each holding the next frames in the
// same layout; the frames are numbered across them.
struct SpriteSheet {
    std::string file;  // the first part's file
    std::vector<TextureInfo> parts;
    int frameWidth = 0;
    int frameHeight = 0;
    int numFrames = 0;

    // The texture that holds frame n (1-based); the last part's for frames beyond the sheet.
    TextureId texture(int n) const;
    // The source rectangle of frame n (1-based) in its texture; frames beyond the picture give an
    // empty rectangle.
    SourceRect frame(int n) const;
    // The frames part holds: as many as its picture has room for (a stand-in holds them all).
    int framesIn(const TextureInfo& part) const;
};

// The file of part k (from 2) of the sheet file: "a/name.png" -> "a/name-2.png".
std::string sheetPartFile(const std::string& file, int k);

// A named run of frames: first frame and count, or an explicit list of frames. One pass lasts
// time ms (0: one frame per 1/30 s); loopCount passes are played (0: for ever).
struct SpriteSequence {
    std::string name;
    int start = 1;
    int count = 1;
    std::vector<int> frames;  // when not empty, replaces start and count
    double time = 0;
    int loopCount = 0;

    int length() const { return frames.empty() ? count : static_cast<int>(frames.size()); }
    // The sheet frame shown at position i (0-based) of the sequence.
    int sheetFrame(int i) const { return frames.empty() ? start + i : frames[static_cast<std::size_t>(i)]; }
};

// An animated picture. A new sprite shows the first frame of its first sequence and is not playing.
// Timing runs on the runtime's clock, so a sprite plays the same on the virtual clock.
class Sprite : public DisplayObject {
  public:
    Sprite(Stage& stage, std::shared_ptr<const SpriteSheet> sheet, std::vector<SpriteSequence> sequences);
    ~Sprite() override;

    double width() const override { return sheet_->frameWidth; }
    double height() const override { return sheet_->frameHeight; }

    // Plays from the current frame; a sequence that has finished its loops starts again.
    void play();
    // Stops on the current frame.
    void pause();
    // Selects a sequence by name, showing its first frame, not playing. Unknown names are ignored.
    void setSequence(const std::string& name);
    // Shows frame n (1-based within the sequence, clamped); a playing sprite goes on from there.
    void setFrame(int n);

    bool isPlaying() const { return playing_; }
    // The frame shown, 1-based within the current sequence.
    int frame() const { return frameIndex_ + 1; }
    // The frame of the sheet shown.
    int sheetFrame() const { return sequence().sheetFrame(frameIndex_); }
    const std::string& sequenceName() const { return sequence().name; }
    const SpriteSheet& sheet() const { return *sheet_; }

    // Moves the animation to the clock's now (the stage calls it every frame while playing).
    void animate(double now) override;

    // Draws caption over the frames it lists (every frame when none) from now on, over any added
    // before (frame pixels).
    void addCaption(const PictureCaption& caption) { captions_.add(stage(), caption); }
    // The live words over the frames.
    const PictureCaptions& captions() const { return captions_; }

    void draw(DrawPass& pass, const Affine& toPixels, double alpha) const override;

  private:
    const SpriteSequence& sequence() const { return sequences_[current_]; }
    double frameMs() const;

    std::shared_ptr<const SpriteSheet> sheet_;
    std::vector<SpriteSequence> sequences_;
    PictureCaptions captions_;
    std::size_t current_ = 0;
    int frameIndex_ = 0;
    bool playing_ = false;
    bool finished_ = false;
    double startedAt_ = 0;  // clock time when play began
    double offsetMs_ = 0;   // time into the sequence at startedAt_
};
