/*
 * Builds the services of one run in dependency order, hands them out by reference, and takes them
 * down so that scenes go while what they use still stands. The creation step starts SDL, then
 * picks either an off-screen target with silent audio or a window with real sound, and builds the
 * stage, alerts and scenes on top. A script driver is added last, for headless and browser runs.
 * Either run method first applies waiting scene requests, then passes control to the window's loop
 * or to the driver.
 */
#include "platform/Platform.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/AlertDialog.h"
#include "platform/AssetRoot.h"
#include "platform/DesktopDevice.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/ScriptRegistry.h"
#include "platform/Stage.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlTargets.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/PageHooks.h"
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif

// Declared in the order of building; torn down in reverse.
struct Platform::Parts {
    Runtime& runtime;
    PlatformOptions options;
    // Declared ahead of both targets and the audio, so it is destroyed after them.
    std::unique_ptr<sdl::System> system;
    std::unique_ptr<sdl::OffscreenTarget> offscreen;
    std::unique_ptr<sdl::Window> window;
    std::unique_ptr<LoggedAudio> audio;
    std::unique_ptr<DesktopDevice> device;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<AlertDialog> alerts;
    std::unique_ptr<SceneManager> scenes;
    ScriptCommands commands;
    StateFields fields;
    std::unique_ptr<HeadlessDriver> driver;

    // Valid only once create has made a target: it sets exactly one of window and offscreen, and
    // with neither this would dereference null.
    Renderer& renderer() { return window ? window->renderer() : offscreen->renderer(); }
};

std::unique_ptr<Platform> Platform::create(Runtime& runtime, const PlatformOptions& options) {
    // The initialisers are positional, so a new member of Parts needs its place kept here. The
    // options are copied, and options() returns that copy.
    auto p = std::unique_ptr<Parts>(new Parts{runtime, options, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
    p->system = std::make_unique<sdl::System>(options.headless);
    // On this and the later early returns, p destroys whatever was already built, in reverse order
    // of declaration.
    if (!p->system->ok())
        return nullptr;
    const auto font = findFontFile(options.assetRoot);
    // Local copies, because the window branch passes them to pixelSize before the stage is built
    // from them.
    int width = options.width, height = options.height;
    if (options.headless) {
        p->offscreen = std::make_unique<sdl::OffscreenTarget>(width, height, options.assetRoot, font);
        if (!p->offscreen->ok())
            return nullptr;
        // Captured by value: the audio keeps the function beyond this call, when the caller's
        // options may be gone.
        const auto root = options.assetRoot;
        p->audio = std::make_unique<HeadlessAudio>(
            runtime, [root](const std::string& file) { return sdl::soundLengthMs(root / file); });
        p->device = std::make_unique<DesktopDevice>(options.simulator, nullptr);
    } else {
        p->window =
            std::make_unique<sdl::Window>("Slots Canyon Casino", width, height, options.assetRoot, font);
        if (!p->window->ok())
            return nullptr;
        p->window->pixelSize(width, height);
        // Unlike a window that fails to open, missing sound does not fail create, so audio() has
        // an object to return either way.
        p->audio = sdl::SdlAudio::open(options.assetRoot.string());
        if (!p->audio) {
            // No sound card: channels still play for their sounds' lengths, silently.
            const auto root = options.assetRoot;
            p->audio = std::make_unique<HeadlessAudio>(
                runtime, [root](const std::string& file) { return sdl::soundLengthMs(root / file); });
        }
        p->device = std::make_unique<DesktopDevice>(options.simulator,
                                                    [](const std::string& url) { sdl::openURL(url); });
#ifdef __EMSCRIPTEN__
        p->device->setReducedMotionQuery(&web::prefersReducedMotion);
#endif
    }
    p->stage = std::make_unique<Stage>(runtime, p->renderer(), width, height);
    // Every frame drawn whole, as a reference for the pictures of frames drawn only when they change.
    if (const char* full = std::getenv("SLOTS_FULL_FRAMES"); full != nullptr && std::string(full) == "1")
        p->stage->setChangeTracking(false);
    // Alerts and scenes are both built on the stage, so it has to exist by now.
    p->alerts = std::make_unique<AlertDialog>(*p->stage);
    p->scenes = std::make_unique<SceneManager>(*p->stage, runtime);
    // In a browser the page's tests drive the window's game with the same commands.
    if (options.headless || kBrowser) {
        // Built after everything else because each service pointer is dereferenced here.
        p->driver = std::make_unique<HeadlessDriver>(HeadlessDriver::Services{
            runtime, *p->stage, *p->scenes, *p->alerts, *p->audio, *p->device, p->commands, p->fields});
    }
#ifdef __EMSCRIPTEN__
    if (!options.headless) {
        // The driver is not null here: kBrowser is true in this build, so the branch above has
        // made it.
        web::exposeDriver(*p->driver);
        web::exposeStage(*p->stage);
    }
#endif
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<Platform>(new Platform(std::move(p)));
}

Platform::Platform(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

Platform::~Platform() {
    // Scenes first: their destroy events may still use the stage, alerts and audio.
    parts_->driver.reset();
    // Member order alone would destroy commands and fields before the scenes; resetting by hand
    // keeps both alive while scenes go. Audio, device and the drawing target follow later, when
    // Parts itself is destroyed.
    parts_->scenes.reset();
    parts_->alerts.reset();
    parts_->stage.reset();
}

const PlatformOptions& Platform::options() const {
    return parts_->options;
}
Stage& Platform::stage() {
    return *parts_->stage;
}
SceneManager& Platform::scenes() {
    return *parts_->scenes;
}
LoggedAudio& Platform::audio() {
    return *parts_->audio;
}
AlertDialog& Platform::alerts() {
    return *parts_->alerts;
}
DesktopDevice& Platform::device() {
    return *parts_->device;
}
ScriptCommands& Platform::commands() {
    return parts_->commands;
}
StateFields& Platform::stateFields() {
    return parts_->fields;
}
Renderer& Platform::renderer() {
    return parts_->renderer();
}

int Platform::runWindow() {
    // A headless run has no window, so it gets 2 without a frame being run.
    if (!parts_->window)
        return 2;
    // Comes before the loop so that a scene requested during setup is handled before the first
    // frame.
    parts_->scenes->applyRequests();
    parts_->window->run(parts_->runtime, *parts_->stage);
    return 0;
}

int Platform::runScript(std::istream& script, std::ostream& out, std::ostream& err) {
    // Null in a desktop window run, which returns 2 and writes nothing to out or err; a browser
    // run has a driver as well as a window.
    if (!parts_->driver)
        return 2;
    parts_->scenes->applyRequests();
    return parts_->driver->run(script, out, err);
}
