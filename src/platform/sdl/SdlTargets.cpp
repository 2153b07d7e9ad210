#include "platform/sdl/SdlTargets.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/sdl/RendererChoice.h"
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

#ifndef __EMSCRIPTEN__
namespace {
// The GL_RENDERER string of a GL renderer's context; empty for other renderers.
std::string glRendererOf(const SDL_RendererInfo& info) {
    if (std::strncmp(info.name, "opengl", 6) != 0 || SDL_GL_GetCurrentContext() == nullptr)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : std::string();
}

// The renderer that suits the machine: GL on a rasteriser that runs on the CPU costs several
// times what SDL's own software renderer does for the same pictures, so it gives way to it. Says
// which renderer draws in one stderr line. Null (with a line) when no renderer can be made.
SDL_Renderer* suitedRenderer(SDL_Window* window, SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return renderer;
    const RendererChoice choice =
        chooseWindowRenderer(info.name, glRendererOf(info), std::getenv("SDL_RENDER_DRIVER"));
    std::cerr << choice.line << "\n";
    if (!choice.software)
        return renderer;
    SDL_DestroyRenderer(renderer);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr)
        std::cerr << "slots: cannot make SDL's software renderer (" << SDL_GetError() << ")\n";
    return renderer;
}
}  // namespace
#endif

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
#ifndef __EMSCRIPTEN__
    sdlRenderer_ = suitedRenderer(window_, sdlRenderer_);
    if (sdlRenderer_ == nullptr)
        return;
#endif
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

void Window::takeEvent(const SDL_Event& e, Stage& stage) {
    TouchInput& input = stage.input();
    switch (e.type) {
        case SDL_QUIT:
            open_ = false;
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
                mouseDown_ = false;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                break;
            mouseDown_ = true;
            input.press(kMouseFinger, mouseToContent(window_, stage, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_)
                break;
            input.move(kMouseFinger, mouseToContent(window_, stage, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            input.release(kMouseFinger, mouseToContent(window_, stage, e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Point p =
                stage.pixelToContent(e.tfinger.x * stage.pixelWidth(), e.tfinger.y * stage.pixelHeight());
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

bool Window::step(Runtime& runtime, Stage& stage, bool everyPass, double& waitMs) {
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    const auto frameTicks = static_cast<Uint64>(Runtime::kFrameMs * ticksPerMs);
    if (!started_) {
        lastFrame_ = SDL_GetPerformanceCounter();
        nextFrame_ = lastFrame_ + frameTicks;
        started_ = true;
    }
    drew_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        takeEvent(e, stage);
    const Uint64 now = SDL_GetPerformanceCounter();
    waitMs = 0;
    if (!everyPass && now < nextFrame_) {
        waitMs = static_cast<double>(nextFrame_ - now) / ticksPerMs;
        return open_;
    }
    const double elapsed = static_cast<double>(now - lastFrame_) / ticksPerMs;
    lastFrame_ = now;
    // Frames are due on a fixed beat, so a late wake-up shortens the next wait instead of slowing
    // the game below 30 frames a second; a frame more than one beat late starts the beat afresh.
    nextFrame_ += frameTicks;
    if (nextFrame_ <= now)
        nextFrame_ = now + frameTicks;
    // A long stall (the window dragged, the machine asleep) moves the clock by at most 1 s.
    runtime.runFrame(std::min(elapsed, 1000.0));
    drew_ = stage.render();  // draws and presents only a picture that changed
    return open_;
}

#ifdef __EMSCRIPTEN__
namespace {
struct BrowserLoop {
    Window* window;
    Runtime* runtime;
    Stage* stage;
    bool timed = false;
    bool resting = false;
    int unchangedFrames = 0;
};

// A screen that has not changed for a second rests: the loop wakes ten times a second instead of at
// every other display refresh, and the canvas keeps its picture. The first changed picture, or a
// touch, click or key, brings the full rate back at once.
constexpr int kFramesBeforeRest = 30;
constexpr int kRestingWakeMs = 100;

void setPace(BrowserLoop& loop, bool resting) {
    if (loop.resting == resting && loop.timed)
        return;
    loop.resting = resting;
    loop.timed = true;
    if (resting) {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kRestingWakeMs);
    } else {
        // Every second display refresh: the game's 30 frames a second on a 60 Hz screen.
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 2);
    }
}

EM_BOOL wakeOnInput(int, const void*, void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    loop->unchangedFrames = 0;
    setPace(*loop, false);
    return EM_FALSE;  // the game's own handlers still take the event
}

// SDL sets the canvas's size at every resize of the page, even to the size it had, and a browser
// may take that as clearing the canvas's drawing buffer, which frames drawn by parts rely on: the
// frame after a resize is drawn whole.
EM_BOOL redrawAfterResize(int type, const EmscriptenUiEvent* event, void* arg) {
    static_cast<BrowserLoop*>(arg)->stage->invalidate();
    return wakeOnInput(type, event, arg);
}

void browserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (!loop->timed)
        setPace(*loop, false);
    const double start = emscripten_get_now();
    double waitMs = 0;
    if (!loop->window->step(*loop->runtime, *loop->stage, true, waitMs))
        emscripten_cancel_main_loop();
    loop->unchangedFrames = loop->window->drewLastStep() ? 0 : loop->unchangedFrames + 1;
    setPace(*loop, loop->unchangedFrames >= kFramesBeforeRest);
    // Frames, those drawn and the time they took, for the page's benchmark.
    EM_ASM(
        {
            var f = Module.slotsFrames || (Module.slotsFrames = {count : 0, drawn : 0, busyMs : 0});
            f.count++;
            f.drawn += $1;
            f.busyMs += $0;
        },
        emscripten_get_now() - start, loop->window->drewLastStep() ? 1 : 0);
}

// SDL reports a cancelled touch as lifted, which would tap what lies under it; the browser has
// taken the finger away (a system gesture, a scroll), so it is cancelled before SDL's lift arrives.
EM_BOOL touchCancelled(int, const EmscriptenTouchEvent* event, void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    for (int i = 0; i < event->numTouches; ++i) {
        if (event->touches[i].isChanged)
            loop->stage->input().cancel(fingerId(event->touches[i].identifier));
    }
    return EM_TRUE;
}
}  // namespace

void Window::run(Runtime& runtime, Stage& stage) {
    // Lives as long as the page: the loop never returns here.
    static BrowserLoop loop;
    loop = BrowserLoop{this, &runtime, &stage};
    emscripten_set_touchcancel_callback("#canvas", &loop, EM_TRUE, touchCancelled);
    auto wakeTouch = [](int type, const EmscriptenTouchEvent* event, void* arg) {
        return wakeOnInput(type, event, arg);
    };
    auto wakeMouse = [](int type, const EmscriptenMouseEvent* event, void* arg) {
        return wakeOnInput(type, event, arg);
    };
    auto wakeKey = [](int type, const EmscriptenKeyboardEvent* event, void* arg) {
        return wakeOnInput(type, event, arg);
    };
    emscripten_set_touchstart_callback("#canvas", &loop, EM_TRUE, wakeTouch);
    emscripten_set_mousedown_callback("#canvas", &loop, EM_TRUE, wakeMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &loop, EM_TRUE, wakeKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &loop, EM_TRUE, redrawAfterResize);
    emscripten_set_main_loop_arg(browserFrame, &loop, 0, 1);
}
#else
void Window::run(Runtime& runtime, Stage& stage) {
    double waitMs = 0;
    bool open = true;
    while (open) {
        open = step(runtime, stage, false, waitMs);
        if (waitMs > 0)
            SDL_Delay(static_cast<Uint32>(std::max(1.0, waitMs - 1)));
    }
}
#endif

}  // namespace sdl
