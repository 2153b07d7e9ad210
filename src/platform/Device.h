#pragma once

#include <string>
#include <string_view>

// What the game asks of the device besides time (which the Runtime owns).
class Device {
  public:
    virtual ~Device() = default;
    // "android", "ios", "macos", "win32", "linux", ...
    virtual std::string platformName() const = 0;
    // True in the development simulator (--simulator): ads do nothing, rewards are paid at once.
    virtual bool isSimulator() const = 0;
    virtual void hideStatusBar() = 0;
    // Opens a store page or mail link outside the game.
    virtual void openURL(std::string_view url) = 0;
    // True when the device asks for less motion (a browser's prefers-reduced-motion): calm mode
    // follows it until the player chooses.
    virtual bool prefersReducedMotion() const { return false; }
};
