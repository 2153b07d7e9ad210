// The headless driver on any script, over a scene with buttons to tap, press, move and release and an
// alert to answer. Checks that a run ends with 0 or 2, that a failure says so in one printable line,
// and that neither clock ever runs backwards.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "platform/AlertDialog.h"
#include "platform/Button.h"
#include "platform/DesktopDevice.h"
#include "platform/NullRenderer.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/ScriptRegistry.h"
#include "platform/Stage.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

class ButtonsScene : public Scene {
  public:
    ButtonsScene(AlertDialog& alerts, Audio& audio) : alerts_(alerts), audio_(audio) {}
    void create(const SceneEvent& e) override {
        add(e.view, "Spin", 100, 100, [this](const ButtonEvent& b) {
            if (b.phase != TouchPhase::Release)
                return;
            audio_.playSound("assets/sound/openSound.wav", 2);
            alerts_.showAlert("Title", "Message", {"One", "Two", "Three"}, [](int) {});
        });
        add(e.view, "Hold", 300, 100, [](const ButtonEvent&) {});
    }

  private:
    void add(Group& view, const std::string& id, double x, double y, ButtonHandler handler) {
        Button* button = view.newButton(id + ".png", id + ".png", id);
        button->x = x;
        button->y = y;
        button->setHandler(std::move(handler));
    }
    AlertDialog& alerts_;
    Audio& audio_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    NullRenderer renderer;
    Stage stage{runtime, renderer, 960, 640};
    AlertDialog alerts{stage};
    HeadlessAudio audio{runtime, [](const std::string&) { return 500.0; }};
    DesktopDevice device{false, nullptr};
    SceneManager scenes{stage, runtime};
    ScriptCommands commands;
    StateFields fields;
    HeadlessDriver driver{{runtime, stage, scenes, alerts, audio, device, commands, fields}};
    // A day of virtual time is a second of frames; the fuzzer learns more from commands than from
    // frames, so a wait the driver would run is cut to ten seconds. Out-of-bounds ones go through as
    // they are, so the driver's own checks are still what is fuzzed.
    const ScriptCommands::Handler wait = *commands.find("wait");
    commands.add("wait", [wait](const std::vector<std::string>& args) {
        double ms = 0;
        if (args.size() == 1) {
            const auto [end, error] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), ms);
            if (error == std::errc{} && end == args[0].data() + args[0].size() && ms > 10000 &&
                ms <= 86400000)
                return wait({"10000"});
        }
        return wait(args);
    });
    scenes.define("SceneButtons", [&] { return std::make_unique<ButtonsScene>(alerts, audio); });
    scenes.gotoScene("SceneButtons", SceneEffect::None, 0);
    scenes.applyRequests();

    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    const std::int64_t wallBefore = runtime.wallSeconds();
    const int code = driver.run(script, out, err);
    require(code == 0 || code == 2, "a run ends with 0 or 2");
    const std::string said = err.str();
    if (code == 2) {
        require(!said.empty() && said.back() == '\n' && said.find('\n') == said.size() - 1,
                "a failure is one line");
        for (const char c : said.substr(0, said.size() - 1))
            require(c >= 0x20 && c < 0x7f, "a failure line is printable");
    }
    require(runtime.msSinceStart() >= 0, "the clock never runs backwards");
    require(runtime.wallSeconds() >= wallBefore, "the wall clock never runs backwards");
    return 0;
}
