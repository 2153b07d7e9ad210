/*
 * Decides whether a window's renderer should be recreated as SDL's software one, and words the
 * stderr line that says why. The GL string is lowered and searched for known CPU rasterisers, then
 * the first case that applies wins: a driver set in the environment, a CPU rasteriser, another GL,
 * the software driver, anything else. Nothing here calls SDL or keeps state, so acting on the
 * result is left to the caller.
 */
#include "platform/sdl/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace sdl {

namespace {

// Rasterisers that run on the CPU: what their GL_RENDERER string holds (lower case) and their name.
struct KnownRasteriser {
    std::string_view needle;
    std::string_view name;
};
constexpr std::array<KnownRasteriser, 5> kSoftwareRasterisers = {
    {{"llvmpipe", "llvmpipe"},
     {"softpipe", "softpipe"},
     {"swiftshader", "SwiftShader"},
     {"software rasterizer", "Software Rasterizer"},
     {"gdi generic", "GDI Generic"}}};

std::string lowered(std::string_view s) {
    std::string out(s);
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The software rasteriser a GL_RENDERER string names, or nullptr.
const KnownRasteriser* softwareRasteriser(std::string_view glRenderer) {
    const std::string name = lowered(glRenderer);
    for (const KnownRasteriser& known : kSoftwareRasterisers) {
        // Found anywhere in the string, so "Mesa LLVMpipe (256 bits)" still matches "llvmpipe".
        if (name.find(known.needle) != std::string::npos)
            return &known;
    }
    return nullptr;
}

}  // namespace

bool isSoftwareRasteriser(std::string_view glRenderer) {
    return softwareRasteriser(glRenderer) != nullptr;
}

RendererChoice chooseWindowRenderer(std::string_view driverName, std::string_view glRenderer,
                                    const char* renderDriverEnv) {
    const std::string driver(driverName);
    if (renderDriverEnv != nullptr && *renderDriverEnv != '\0') {
        return {false, "slots: drawing with SDL's " + driver +
                           " renderer (SDL_RENDER_DRIVER=" + std::string(renderDriverEnv) + ")"};
    }
    if (const KnownRasteriser* known = softwareRasteriser(glRenderer)) {
        return {true, "slots: drawing with SDL's software renderer (GL is " + std::string(known->name) +
                          ", a software rasteriser)"};
    }
    if (!glRenderer.empty())
        return {false,
                "slots: drawing with SDL's " + driver + " renderer (GL is " + std::string(glRenderer) + ")"};
    // The flag stays false here: the renderer is already SDL's software one, so there is nothing
    // to recreate.
    if (driver == "software")
        return {false, "slots: drawing with SDL's software renderer (no accelerated renderer)"};
    return {false, "slots: drawing with SDL's " + driver + " renderer"};
}

}  // namespace sdl
