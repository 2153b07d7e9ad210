#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Renderer.h"

// One drawing call of a frame, with the clip in force when it was made.
struct DrawCommand {
    enum class Kind : unsigned char { texture, fill };
    Kind kind = Kind::fill;
    TextureId texture = 0;
    SourceRect source;
    Quad quad{};
    Rgba colour;
    std::optional<PixelRect> clip;

    bool operator==(const DrawCommand& o) const;
};

// What a frame draws, recorded instead of drawn: the stage compares it with the frame shown and
// draws only when they differ. As a Renderer it records drawTexture, fillQuad and setClip and hands
// every other call (loading, text, release) to the real renderer at once.
class DisplayList : public Renderer {
  public:
    explicit DisplayList(Renderer& target) : target_(&target) {}

    // Empties the list for a new frame; no clip is in force.
    void clear();
    const std::vector<DrawCommand>& commands() const { return commands_; }
    // Drops every command that a later one paints over entirely (as target tells: opaqueArea), so
    // that a screen hidden under an opaque one is neither drawn nor able to change the picture.
    void dropCovered(int width, int height);
    // True when dropCovered found one command that paints the whole target opaque.
    bool coversTarget() const { return coversTarget_; }
    // True when dropCovered found one command that paints all of area opaque (one of the large ones
    // it keeps track of).
    bool covers(const PixelRect& area) const;
    // Draws the commands into target, clips included (no clip is in force afterwards).
    void replay(Renderer& target) const { replayRange(target, 0, commands_.size()); }
    // Draws commands [from, to) as replay does.
    void replayRange(Renderer& target, std::size_t from, std::size_t to) const;
    // Draws, area by area, the commands from the first on that may touch it (damageReach on a
    // width x height target), each under its own clip cut to the area; no clip is in force
    // afterwards. A target drawing exactly under a clip, and holding in each area what the commands
    // before first drew there, then holds in each area what replay would have drawn there.
    void replayWithin(Renderer& target, const std::vector<PixelRect>& areas, int width, int height,
                      std::size_t first = 0);
    // True when both lists draw the same calls in the same order.
    bool sameAs(const DisplayList& other) const { return commands_ == other.commands_; }

    TextureInfo loadImage(const std::string& file) override { return target_->loadImage(file); }
    TextureInfo renderText(const std::string& text, int pixelSize, const Rgba& colour) override {
        return target_->renderText(text, pixelSize, colour);
    }
    TextureInfo measureText(const std::string& text, int pixelSize) override {
        return target_->measureText(text, pixelSize);
    }
    void release(TextureId id) override { target_->release(id); }
    void beginFrame(int, int) override {}
    void drawTexture(TextureId id, const SourceRect& source, const Quad& quad, const Rgba& colour) override;
    void fillQuad(const Quad& quad, const Rgba& colour) override;
    void setClip(std::optional<PixelRect> clip) override { clip_ = clip; }
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }

  private:
    Renderer* target_;
    std::vector<DrawCommand> commands_;
    std::optional<PixelRect> clip_;
    bool coversTarget_ = false;
    std::vector<PixelRect> covers_;  // dropCovered's working space, kept to spare allocations
    std::vector<char> keep_;
    std::vector<std::optional<PixelRect>> reaches_;  // replayWithin's working space
};
