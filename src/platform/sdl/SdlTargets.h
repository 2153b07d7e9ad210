#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;
class Runtime;
class Stage;
class SdlRenderer;

namespace sdl {

// Headless drawing: SDL's software renderer on an off-screen surface of width x height pixels.
class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height, const std::filesystem::path& assetRoot,
                    const std::filesystem::path& fontFile);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    Renderer& renderer();

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

// The game's window: resizable, width x height pixels at first, drawn by the hardware renderer with
// vsync where there is one (the software renderer otherwise).
class Window {
  public:
    Window(const std::string& title, int width, int height, const std::filesystem::path& assetRoot,
           const std::filesystem::path& fontFile);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    Renderer& renderer();
    // The drawable size in pixels (larger than the window's size on high-density screens).
    void pixelSize(int& width, int& height) const;

    // Runs the game until the window is closed: frames at 30 fps on real time, each one taking the
    // events (the mouse as one finger, touch screens with several), running the runtime's frame and
    // drawing the stage. In a browser it hands the frames to the page's animation loop and returns
    // only to the page (never to the caller), leaving the caller's objects alive.
    void run(Runtime& runtime, Stage& stage);

    // One pass of the loop: takes the waiting events, then runs the runtime's frame and draws the
    // stage when one is due (everyPass: on every pass, for the real time elapsed since the last).
    // Returns false once the window has been closed. waitMs gets the time until the next frame is due
    // (0 when one has just run).
    bool step(Runtime& runtime, Stage& stage, bool everyPass, double& waitMs);
    // Whether the last pass drew a picture (an unchanged screen is left as it is).
    bool drewLastStep() const { return drew_; }

  private:
    void takeEvent(const SDL_Event& e, Stage& stage);

    SDL_Window* window_ = nullptr;
    std::uint64_t lastFrame_ = 0;
    std::uint64_t nextFrame_ = 0;  // when the next frame is due, in performance-counter ticks
    bool started_ = false;
    bool open_ = true;
    bool mouseDown_ = false;
    bool drew_ = false;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace sdl
