#include "platform/sdl/SdlTargets.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlRenderer.h"

namespace sdl {

OffscreenTarget::OffscreenTarget(int width, int height, const std::filesystem::path& assetRoot,
                                 const std::filesystem::path& fontFile) {
    // The software renderer's own format, so blits and blends take its fast paths.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ != nullptr)
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (sdlRenderer_ == nullptr) {
        std::cerr << "slots: cannot make the off-screen renderer (" << SDL_GetError() << ")\n";
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, assetRoot, fontFile, false, true);
}

OffscreenTarget::~OffscreenTarget() {
    renderer_.reset();
    if (sdlRenderer_ != nullptr)
        SDL_DestroyRenderer(sdlRenderer_);
    if (surface_ != nullptr)
        SDL_FreeSurface(surface_);
}

Renderer& OffscreenTarget::renderer() {
    return *renderer_;
}

Window::Window(const std::string& title, int width, int height, const std::filesystem::path& assetRoot,
               const std::filesystem::path& fontFile) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        std::cerr << "slots: cannot open a window (" << SDL_GetError() << ")\n";
        return;
    }
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdlRenderer_ == nullptr)
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (sdlRenderer_ == nullptr) {
        std::cerr << "slots: cannot make a renderer for the window (" << SDL_GetError() << ")\n";
        return;
    }
    // Without a GPU, large pictures are drawn from copies scaled once, as headless.
    SDL_RendererInfo info;
    const bool software =
        SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, assetRoot, fontFile, true, software);
}

Window::~Window() {
    renderer_.reset();
    if (sdlRenderer_ != nullptr)
        SDL_DestroyRenderer(sdlRenderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
}

Renderer& Window::renderer() {
    return *renderer_;
}

void Window::pixelSize(int& width, int& height) const {
    SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
}

namespace {
constexpr int kMouseFinger = 0;

// Window coordinates of the mouse to content units (the drawable may have more pixels).
Point mouseToContent(SDL_Window* window, const Stage& stage, int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const double sx = static_cast<double>(stage.pixelWidth()) / std::max(1, ww);
    const double sy = static_cast<double>(stage.pixelHeight()) / std::max(1, wh);
    return stage.pixelToContent(x * sx, y * sy);
}

int fingerId(SDL_FingerID id) {
    return 1 + static_cast<int>(id & 0x3fffffff);
}
}  // namespace

void Window::run(Runtime& runtime, Stage& stage) {
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    bool mouseDown = false;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            TouchInput& input = stage.input();
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        int w = 0, h = 0;
                        pixelSize(w, h);
                        stage.resize(w, h);
                    } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        stage.invalidate();  // the window system may have lost what was shown
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        input.cancelAll();
                        mouseDown = false;
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                        break;
                    mouseDown = true;
                    input.press(kMouseFinger, mouseToContent(window_, stage, e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown)
                        break;
                    input.move(kMouseFinger, mouseToContent(window_, stage, e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                        !mouseDown)
                        break;
                    mouseDown = false;
                    input.release(kMouseFinger, mouseToContent(window_, stage, e.button.x, e.button.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const Point p = stage.pixelToContent(e.tfinger.x * stage.pixelWidth(),
                                                         e.tfinger.y * stage.pixelHeight());
                    const int finger = fingerId(e.tfinger.fingerId);
                    if (e.type == SDL_FINGERDOWN)
                        input.press(finger, p);
                    if (e.type == SDL_FINGERMOTION)
                        input.move(finger, p);
                    if (e.type == SDL_FINGERUP)
                        input.release(finger, p);
                    break;
                }
                default:
                    break;
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / ticksPerMs;
        if (elapsed + 0.5 < Runtime::kFrameMs) {
            SDL_Delay(static_cast<Uint32>(std::max(1.0, Runtime::kFrameMs - elapsed - 1)));
            continue;
        }
        last = now;
        // A long stall (the window dragged, the machine asleep) moves the clock by at most 1 s.
        runtime.runFrame(std::min(elapsed, 1000.0));
        stage.render();  // draws and presents only a picture that changed
    }
}

}  // namespace sdl
