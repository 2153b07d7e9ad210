#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

// A texture held by a renderer; 0 is none.
using TextureId = std::uint32_t;

// What a renderer knows about a loaded texture. Sizes are in pixels of the source.
struct TextureInfo {
    TextureId id = 0;
    int width = 0;
    int height = 0;
    bool placeholder = false;  // the file was missing or undecodable: a visible stand-in is drawn
};

// A part of a texture, in source pixels.
struct SourceRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A clip rectangle in target pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The drawing backend behind the display tree. The display tree computes every corner in target
// pixels; a backend only loads, draws and saves. Implementations: SDL (window and off-screen
// surface) and a null renderer for tests that need no pixels.
//
// A texture id is never used twice and a texture's pixels never change, so two frames that make the
// same calls draw the same picture: the stage relies on it to skip frames that change nothing.
class Renderer {
  public:
    virtual ~Renderer() = default;

    // The texture of an image file (a path as the game names it, resolved under the asset root).
    // Each file is decoded once and the texture shared; a missing or undecodable file is reported
    // once on stderr and gives a placeholder texture, never an error.
    virtual TextureInfo loadImage(const std::string& file) = 0;
    // A new texture of one line of text in the font file at pixelSize and in colour (its alpha is
    // ignored). The caller owns it and gives it back with release.
    virtual TextureInfo renderText(const std::string& text, int pixelSize, const Rgba& colour) = 0;
    // Width and height in pixels that renderText would give, without making a texture.
    virtual TextureInfo measureText(const std::string& text, int pixelSize) = 0;
    // Frees a texture made by renderText; unknown ids are ignored.
    virtual void release(TextureId id) = 0;

    // Starts a frame of width x height target pixels cleared to black.
    virtual void beginFrame(int width, int height) = 0;
    // Starts a frame whose calls paint every target pixel opaque: what it held may stay uncleared.
    virtual void beginCoveredFrame(int width, int height) { beginFrame(width, height); }
    // True when the target keeps the frame last drawn until the next one, so that a frame may draw
    // only the parts that changed (beginPartialFrame). Drawing under a clip must then give, inside the
    // clip, exactly the pixels drawing without it gives.
    virtual bool keepsFrame() const { return false; }
    // Starts a frame of width x height pixels that draws only inside areas (disjoint, inside the
    // target) over the frame last drawn, each cleared to black first unless covered says the frame's
    // calls paint it all opaque (one flag per area); endFrame shows only them where the target can.
    // False, starting nothing, when the target holds no last frame of that size: the caller then
    // draws a whole frame.
    virtual bool beginPartialFrame(int, int, const std::vector<PixelRect>&, const std::vector<char>&) {
        return false;
    }
    // The still layer: a picture of the target's size, held beside the frame, into which a frame's
    // first calls are drawn once; later partial frames copy its pixels into their areas instead of
    // drawing those calls again. Drawing a call into it paints what drawing it into the frame would.
    // True when the target has one (it keeps frames too).
    virtual bool keepsStillLayer() const { return false; }
    // Sends the drawing calls that follow to the still layer, made at width x height pixels when it
    // is not of that size, until endStillLayer; fresh clears it to black first, else they draw over
    // what it holds. Call between frames. False, starting nothing, when the layer cannot be made. A
    // target that draws the layer over its frame (the browser's canvas) refuses the next partial
    // frame, so that frame is drawn whole.
    virtual bool beginStillLayer(int, int, bool) { return false; }
    // Ends drawing into the still layer.
    virtual void endStillLayer() {}
    // In a partial frame: sets the pixels of area (inside the target) to the still layer's, as they are.
    virtual void drawStillLayer(const PixelRect&) {}
    // Draws part of a texture onto the quad (corners in target pixels, drawing order of Quad),
    // tinted by colour (alpha included).
    virtual void drawTexture(TextureId id, const SourceRect& source, const Quad& quad,
                             const Rgba& colour) = 0;
    // Fills the quad with colour.
    virtual void fillQuad(const Quad& quad, const Rgba& colour) = 0;
    // Limits later drawing to clip; nothing limits it again.
    virtual void setClip(std::optional<PixelRect> clip) = 0;
    // Ends the frame (shows it in a window).
    virtual void endFrame() = 0;
    // Writes the last drawn frame as a PNG file; false (with a stderr line) when it cannot.
    virtual bool saveScreenshot(const std::string& path) = 0;

    // The target pixels that drawTexture (or fillQuad) with these arguments would surely paint
    // opaque, whatever lay beneath: none unless the backend knows. May be smaller than the truth,
    // never larger.
    virtual std::optional<PixelRect> opaqueTextureArea(TextureId, const SourceRect&, const Quad&,
                                                       const Rgba&) const {
        return std::nullopt;
    }
    virtual std::optional<PixelRect> opaqueFillArea(const Quad&, const Rgba&) const { return std::nullopt; }
    // True when the frame just drawn would come out differently if drawn again unchanged (a cache
    // that fills in on the next frame): the stage then draws the next frame even if nothing moved.
    virtual bool wantsRedraw() const { return false; }
};
