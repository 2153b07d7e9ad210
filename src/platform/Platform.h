#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>

class Runtime;
class Stage;
class SceneManager;
class LoggedAudio;
class AlertDialog;
class DesktopDevice;
class ScriptCommands;
class StateFields;
class Renderer;

// How the platform runs: in a window, or headless on the virtual clock.
struct PlatformOptions {
    bool headless = false;
    int width = 1280;  // window (or off-screen frame) size in pixels
    int height = 720;
    bool simulator = false;
    std::filesystem::path assetRoot;
};

// Every platform service of one run, built and torn down in the right order: SDL, the drawing
// target (window or off-screen surface), audio, device, the stage, alerts, the scene manager and
// the driver's registries. The runtime is the caller's and must outlive the platform.
class Platform {
  public:
    // The platform, or nullptr after a line on stderr when SDL or the drawing target cannot start.
    static std::unique_ptr<Platform> create(Runtime& runtime, const PlatformOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    const PlatformOptions& options() const;
    Stage& stage();
    SceneManager& scenes();
    LoggedAudio& audio();
    AlertDialog& alerts();
    DesktopDevice& device();
    ScriptCommands& commands();
    StateFields& stateFields();
    Renderer& renderer();

    // Window: runs frames at 30 fps on real time until the window is closed. Returns the exit code.
    int runWindow();
    // Headless: runs the script's commands (state lines to out, errors to err). Returns 0 after the
    // last line, 2 at the first line that fails.
    int runScript(std::istream& script, std::ostream& out, std::ostream& err);

  private:
    struct Parts;
    explicit Platform(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};
