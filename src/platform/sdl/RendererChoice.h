#pragma once

#include <string>
#include <string_view>

namespace sdl {

// What draws the game's window, decided once the accelerated renderer SDL picked is known.
struct RendererChoice {
    bool software = false;  // recreate the renderer as SDL's software renderer
    std::string line;       // the one stderr line saying which renderer draws and why
};

// True when a GL_RENDERER string names a rasteriser that runs on the CPU (Mesa's llvmpipe,
// softpipe and swrast, SwiftShader, Windows' GDI Generic), case ignored.
bool isSoftwareRasteriser(std::string_view glRenderer);

// The choice for a window whose first renderer is driverName ("opengl", "opengles2", "software",
// ...) drawing on glRenderer (empty when it is not GL or GL did not say). renderDriverEnv is
// SDL_RENDER_DRIVER as the environment holds it (nullptr or empty when unset): a driver asked for by
// name is always kept. Otherwise a GL on a software rasteriser gives way to the software renderer,
// which draws the same pictures for a fraction of the CPU.
RendererChoice chooseWindowRenderer(std::string_view driverName, std::string_view glRenderer,
                                    const char* renderDriverEnv);

}  // namespace sdl
