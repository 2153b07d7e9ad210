/*
 * Runs a table of renderer choices through one function and checks both halves of its answer:
 * whether to switch to SDL's software renderer, and the line that explains the choice. Each row
 * pairs a driver name, a GL renderer name and an environment value with the expected result. The
 * rows share no state, so a new case needs only a new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/RendererChoice.h"

namespace {

struct Case {
    const char* driver;
    // Matched on the rasteriser's name, not on the letters LLVM: the Radeon row mentions LLVM
    // 15.0.6 and still keeps its opengl renderer.
    const char* glRenderer;
    const char* env;  // SDL_RENDER_DRIVER, nullptr when unset
    // True only when the choice replaces the driver. The row that names software in the
    // environment expects false, although its line also speaks of the software renderer.
    bool software;
    // Compared in full, so any change of wording fails here. A rasteriser appears under a fixed
    // spelling: LLVMPIPE is reported as llvmpipe, and Google SwiftShader as SwiftShader.
    const char* line;
};

// GL on a rasteriser that runs on the CPU gives way to SDL's software renderer, unless a driver
// was asked for by name; every choice says itself in one line.
const Case kCases[] = {
    {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, true,
     "slots: drawing with SDL's software renderer (GL is llvmpipe, a software rasteriser)"},
    {"opengles2", "Google SwiftShader", nullptr, true,
     "slots: drawing with SDL's software renderer (GL is SwiftShader, a software rasteriser)"},
    {"opengl", "softpipe", "", true,
     "slots: drawing with SDL's software renderer (GL is softpipe, a software rasteriser)"},
    {"opengl", "Software Rasterizer", nullptr, true,
     "slots: drawing with SDL's software renderer (GL is Software Rasterizer, a software rasteriser)"},
    {"opengl", "LLVMPIPE", nullptr, true,
     "slots: drawing with SDL's software renderer (GL is llvmpipe, a software rasteriser)"},
    {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", "opengl", false,
     "slots: drawing with SDL's opengl renderer (SDL_RENDER_DRIVER=opengl)"},
    {"software", "", "software", false,
     "slots: drawing with SDL's software renderer (SDL_RENDER_DRIVER=software)"},
    {"opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", nullptr, false,
     "slots: drawing with SDL's opengl renderer (GL is AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, "
     "DRM "
     "3.49))"},
    {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", nullptr, false,
     "slots: drawing with SDL's opengl renderer (GL is Mesa Intel(R) UHD Graphics 620 (KBL GT2))"},
    {"software", "", nullptr, false, "slots: drawing with SDL's software renderer (no accelerated renderer)"},
    {"direct3d11", "", nullptr, false, "slots: drawing with SDL's direct3d11 renderer"},
};

}  // namespace

TEST(RendererChoice, ASoftwareGlGivesWayToTheSoftwareRendererUnlessADriverWasNamed) {
    for (const Case& c : kCases) {
        const auto choice = sdl::chooseWindowRenderer(c.driver, c.glRenderer, c.env);
        EXPECT_EQ(choice.software, c.software) << c.driver << " on " << c.glRenderer;
        EXPECT_EQ(choice.line, c.line);
    }
}
