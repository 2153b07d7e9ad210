#include "platform/headless/HeadlessDriver.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/AlertDialog.h"
#include "platform/DesktopDevice.h"
#include "platform/LoggedAudio.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "platform/SceneNavigator.h"
#include "platform/ScriptRegistry.h"
#include "platform/Stage.h"

namespace {

bool parseNumber(const std::string& text, double& out) {
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;)
        w.push_back(word);
    return w;
}

}  // namespace

HeadlessDriver::HeadlessDriver(const Services& services) : s_(services) {
    addBuiltins();
}

bool HeadlessDriver::centreOf(const std::string& id, Point& centre, std::string& error) const {
    const DisplayObject* o = s_.stage.findTouchable(id);
    if (o == nullptr) {
        error = "no touchable object '" + id + "' on screen";
        return false;
    }
    const Quad q = o->localQuad(false);
    centre = o->contentTransform().apply({(q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2});
    const ViewableContent& v = s_.stage.view();
    if (centre.x < v.originX || centre.x > v.originX + v.width || centre.y < v.originY ||
        centre.y > v.originY + v.height) {
        error = "'" + id + "' is off screen";
        return false;
    }
    return true;
}

void HeadlessDriver::addBuiltins() {
    ScriptCommands& c = s_.commands;
    using Args = std::vector<std::string>;

    c.add("wait", [this](const Args& a) -> std::string {
        double ms = 0;
        if (a.size() != 1 || !parseNumber(a[0], ms) || ms < 0)
            return "wait takes a time in ms, e.g. wait 3000";
        s_.runtime.advance(ms);
        return "";
    });
    c.add("tap", [this](const Args& a) -> std::string {
        if (a.size() != 1)
            return "tap takes one id";
        Point p;
        std::string error;
        if (!centreOf(a[0], p, error))
            return error;
        const int finger = nextFinger_++;
        s_.stage.input().press(finger, p);
        s_.stage.input().release(finger, p);
        return "";
    });
    c.add("press", [this](const Args& a) -> std::string {
        if (a.size() != 1)
            return "press takes one id";
        if (fingers_.count(a[0]))
            return "'" + a[0] + "' is already pressed";
        Point p;
        std::string error;
        if (!centreOf(a[0], p, error))
            return error;
        const int finger = nextFinger_++;
        fingers_[a[0]] = {finger, p, p};
        s_.stage.input().press(finger, p);
        return "";
    });
    c.add("move", [this](const Args& a) -> std::string {
        double dx = 0, dy = 0;
        if (a.size() != 3 || !parseNumber(a[1], dx) || !parseNumber(a[2], dy))
            return "move takes an id, DX and DY";
        const auto it = fingers_.find(a[0]);
        if (it == fingers_.end())
            return "'" + a[0] + "' is not pressed";
        it->second.now = {it->second.down.x + dx, it->second.down.y + dy};
        s_.stage.input().move(it->second.id, it->second.now);
        return "";
    });
    c.add("release", [this](const Args& a) -> std::string {
        if (a.size() != 1)
            return "release takes one id";
        const auto it = fingers_.find(a[0]);
        if (it == fingers_.end())
            return "'" + a[0] + "' is not pressed";
        const Finger f = it->second;
        fingers_.erase(it);
        s_.stage.input().release(f.id, f.now);
        return "";
    });
    c.add("cancel", [this](const Args& a) -> std::string {
        if (a.size() != 1)
            return "cancel takes one id";
        const auto it = fingers_.find(a[0]);
        if (it == fingers_.end())
            return "'" + a[0] + "' is not pressed";
        const int id = it->second.id;
        fingers_.erase(it);
        s_.stage.input().cancel(id);
        return "";
    });
    c.add("answer", [this](const Args& a) -> std::string {
        double n = 0;
        if (a.size() != 1 || !parseNumber(a[0], n) || n != std::floor(n))
            return "answer takes a button number";
        const AlertDialog::Open* open = s_.alerts.current();
        if (open == nullptr)
            return "answer: no alert is open";
        if (!s_.alerts.answer(static_cast<int>(n))) {
            return "answer: the alert has buttons 1 to " + std::to_string(open->buttons.size());
        }
        return "";
    });
    c.add("clock", [this](const Args& a) -> std::string {
        double seconds = 0;
        if (a.size() != 1 || a[0].empty() || a[0][0] != '+' || !parseNumber(a[0].substr(1), seconds) ||
            seconds < 0 || seconds != std::floor(seconds)) {
            return "clock takes +SECONDS, e.g. clock +3600";
        }
        s_.runtime.shiftWallClock(static_cast<std::int64_t>(seconds));
        return "";
    });
    c.add("shot", [this](const Args& a) -> std::string {
        if (a.size() != 1)
            return "shot takes one file name";
        s_.stage.render();
        if (!s_.stage.renderer().saveScreenshot(a[0]))
            return "shot: cannot write '" + a[0] + "'";
        return "";
    });
    c.add("state", [this](const Args& a) -> std::string {
        if (!a.empty())
            return "state takes nothing";
        if (out_ != nullptr)
            *out_ << s_.fields.line() << std::endl;
        return "";
    });

    StateFields& f = s_.fields;
    f.add("now", [this] {
        const double now = s_.runtime.msSinceStart();
        const double whole = std::round(now);
        if (std::abs(now - whole) < 1e-6)
            return nlohmann::json(static_cast<std::int64_t>(whole));
        return nlohmann::json(std::round(now * 1000) / 1000);
    });
    f.add("scene", [this] { return nlohmann::json(s_.scenes.currentSceneName()); });
    f.add("overlay", [this] {
        const std::string name = s_.scenes.overlayName();
        return name.empty() ? nlohmann::json(nullptr) : nlohmann::json(name);
    });
    f.add("alert", [this] {
        const AlertDialog::Open* open = s_.alerts.current();
        if (open == nullptr)
            return nlohmann::json(nullptr);
        return nlohmann::json{{"title", open->title}, {"message", open->message}, {"buttons", open->buttons}};
    });
    f.add("sounds", [this] {
        nlohmann::json list = nlohmann::json::array();
        for (const SoundPlay& p : s_.audio.takePlays()) {
            list.push_back({{"channel", p.channel}, {"file", p.file}, {"loops", p.loops}});
        }
        return list;
    });
    f.add("links", [this] { return nlohmann::json(s_.device.takeLinks()); });
}

int HeadlessDriver::run(std::istream& script, std::ostream& out, std::ostream& err) {
    out_ = &out;
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        const auto hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        const auto w = words(line);
        if (w.empty())
            continue;
        const ScriptCommands::Handler* handler = s_.commands.find(w[0]);
        std::string error;
        if (handler == nullptr) {
            error = "unknown command '" + w[0] + "'";
        } else {
            error = (*handler)(std::vector<std::string>(w.begin() + 1, w.end()));
        }
        if (!error.empty()) {
            out.flush();
            err << "slots: script line " << number << ": " << error << "\n";
            return 2;
        }
    }
    return 0;
}
