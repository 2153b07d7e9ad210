#include "platform/headless/HeadlessDriver.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/AlertDialog.h"
#include "platform/DesktopDevice.h"
#include "platform/Group.h"
#include "platform/LoggedAudio.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SceneNavigator.h"
#include "platform/ScreenBounds.h"
#include "platform/ScriptRegistry.h"
#include "platform/ShownScale.h"
#include "platform/Stage.h"
#include "portable/FloatChars.h"

namespace {

// Bounds of the commands' numbers: past them a script is surely wrong, and an unbounded wait never ends.
constexpr double kMaxWaitMs = 24.0 * 3600 * 1000;                   // one day of virtual time
// The product is 3,162,240,000, more than 32 bits hold signed, hence the LL on the first factor.
constexpr std::int64_t kMaxClockStepSeconds = 100LL * 366 * 86400;  // a century
constexpr double kMaxMove = 100000;                                 // content units
constexpr int kMaxAnswer = 1000;
// A script line longer than this is not a command; reading stops there rather than fill memory.
constexpr std::size_t kMaxLineBytes = 64 * 1024;
// Error messages quote at most this much of the script.
constexpr std::size_t kMaxQuotedBytes = 200;

// Set by SIGTERM or SIGINT: the script stops after the frame under way, as the window's loop does.
volatile std::sig_atomic_t stopRequested = 0;

// Does nothing but set a sig_atomic_t flag, since little else is allowed inside a signal handler;
// the loops notice it later.
extern "C" void requestStop(int) {
    stopRequested = 1;
}

// The stop handlers for the life of a run, the previous ones back after it. Installed without
// SA_RESTART, so a read of the script from a terminal or a pipe returns at the signal.
class StopSignals {
  public:
    StopSignals() {
        // Cleared before the handlers go in, so a stop left from an earlier run does not end this
        // one and a signal arriving just after is not lost.
        stopRequested = 0;
        struct sigaction action {};
        action.sa_handler = requestStop;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGTERM, &action, &oldTerm_);
        ::sigaction(SIGINT, &action, &oldInt_);
    }
    ~StopSignals() {
        ::sigaction(SIGTERM, &oldTerm_, nullptr);
        ::sigaction(SIGINT, &oldInt_, nullptr);
    }
    // A copy would put the old handlers back a second time, perhaps while another run is under
    // way.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    struct sigaction oldTerm_ {};
    struct sigaction oldInt_ {};
};

// Writes a screenshot to path through a temporary file beside it, renamed over path once complete
// and on disk. Refuses anything but a regular file or a new name (a FIFO would block, a device
// would swallow the picture). An error text, or "" on success.
std::string writeShot(Renderer& renderer, const std::string& path) {
    namespace fs = std::filesystem;
    // The error_code overloads are used throughout, so a file system failure becomes an error text
    // rather than an exception.
    std::error_code ec;
    const fs::path target(path);
    const fs::file_status status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return "shot: '" + path + "' is not a regular file";
    // A bare file name has an empty parent path, which is_directory would reject; "." stands for
    // the current folder.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        return "shot: cannot write '" + path + "' (no such folder)";
    // Beside the target, so the rename stays on one file system and replaces the old picture in
    // one step. The process id keeps two runs writing the same shot from sharing a temporary file.
    fs::path temporary = target;
    temporary += ".tmp." + std::to_string(::getpid());
    fs::remove(temporary, ec);
    // Removing the temporary file overwrites ec, so a caller that wants ec.message() in the text
    // must build it in the argument, before the call, as the rename below does.
    auto fail = [&](const std::string& why) {
        fs::remove(temporary, ec);
        return "shot: cannot write '" + path + "'" + why;
    };
    if (!renderer.saveScreenshot(temporary.string()))
        return fail("");
    // A full disk may show only when the data is forced out.
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    // ec is tested last because file_size sets it: on failure the size returned is the largest
    // value, not 0, so the first comparison alone would miss it.
    if (!synced || fs::file_size(temporary, ec) == 0 || ec)
        return fail(" (the file could not be completed)");
    fs::rename(temporary, target, ec);
    if (ec)
        return fail(" (" + ec.message() + ")");
    return "";
}

// Accepts text only if all of it is one finite number: "12" passes, "12x" stops short of the end
// and fails. On failure out may already have been written, so callers must not use it.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty())
        return false;
    const auto [end, error] = portable::fromChars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

// from_chars takes a leading '-' but no '+' and no spaces, and reports a value beyond 64 bits as
// an error instead of wrapping.
bool parseWhole(std::string_view text, std::int64_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// The text as it may go to a terminal: printable ASCII as it is, every other byte as \xNN, so that a
// script of raw bytes cannot send control sequences; cut after kMaxQuotedBytes.
std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text.substr(0, kMaxQuotedBytes)) {
        // Through unsigned char, since a plain char may be negative and would then index kHex out
        // of bounds. An escape byte, 0x1b, comes out as the four characters \x1b.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            shown.push_back(c);
        } else {
            shown += "\\x";
            shown.push_back(kHex[byte >> 4]);
            shown.push_back(kHex[byte & 0xf]);
        }
    }
    if (text.size() > kMaxQuotedBytes)
        shown += "...";
    return shown;
}

// One line of script into line, without its end of line. False at the end of the script; sets tooLong
// (and stops) when the line runs past kMaxLineBytes.
bool readLine(std::istream& script, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Reads the buffer directly, byte by byte, so the length limit applies while a line is still
    // coming in. The stream's own eof and fail flags are not updated this way.
    std::streambuf* in = script.rdbuf();
    for (;;) {
        const int c = in->sbumpc();
        // A last line without a newline still counts as a line; a blank line returns true at its
        // '\n' below, so it is not taken for the end.
        if (c == std::char_traits<char>::eof())
            return !line.empty();
        if (c == '\n')
            return true;
        // Tested before the byte is added: a line of exactly 65536 bytes passes, and the next byte
        // that is not a newline trips it. That byte is consumed and the rest stays unread.
        if (line.size() == kMaxLineBytes) {
            tooLong = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
}

// Splits on any whitespace, which also drops the '\r' of a CRLF script. There is no quoting, so an
// id or file name cannot contain a space.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;)
        w.push_back(word);
    return w;
}

// Content units to the screen's pixels.
Affine toScreenPixels(const Stage& stage) {
    const ViewableContent& v = stage.view();
    const double s = v.pixelsPerUnit;
    return {s, 0, 0, s, -v.originX * s, -v.originY * s};
}

// Each box as {picture, box}, {text, box} or {kind, box}: box is [left, top, right, bottom] in pixels.
nlohmann::json boxList(const std::vector<ShownBox>& boxes) {
    nlohmann::json list = nlohmann::json::array();
    for (const ShownBox& b : boxes) {
        nlohmann::json item;
        if (!b.picture.empty())
            item["picture"] = b.picture;
        else if (!b.text.empty())
            item["text"] = b.text;
        else
            item["kind"] = b.kind;
        const auto pixel = [](double p) { return std::round(p * 10) / 10; };
        item["box"] = {pixel(b.left), pixel(b.top), pixel(b.right), pixel(b.bottom)};
        list.push_back(item);
    }
    return list;
}

}  // namespace

// The registered closures hold this, so the driver must stay at its address and outlive every use
// of the registries' commands and fields.
HeadlessDriver::HeadlessDriver(const Services& services) : s_(services) {
    addBuiltins();
}

bool HeadlessDriver::centreOf(const std::string& id, Point& centre, std::string& error) const {
    const DisplayObject* o = s_.stage.findTouchable(id);
    if (o == nullptr) {
        error = "no touchable object '" + id + "' on screen";
        return false;
    }
    // Corners 0 and 2 are opposite, so their midpoint is the centre: (0,0) and (100,40) give
    // (50,20). It is taken in the object's own coordinates and then transformed into content
    // units.
    const Quad q = o->localQuad(false);
    centre = o->contentTransform().apply({(q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2});
    const ViewableContent& v = s_.stage.view();
    // The view's edges count as on screen.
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
        if (a.size() != 1 || !parseNumber(a[0], ms) || ms < 0 || ms > kMaxWaitMs)
            return "wait takes a time in ms from 0 to 86400000, e.g. wait 3000";
        // Frame by frame, so that a stop signal ends the wait after the frame under way.
        const double end = s_.runtime.msSinceStart() + ms;
        while (!stopRequested && s_.runtime.msSinceStart() < end - 1e-9) {
            const double now = s_.runtime.msSinceStart();
            s_.runtime.advance(std::min(Runtime::nextFrameBoundary(now), end) - now);
        }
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
        if (a.size() != 3 || !parseNumber(a[1], dx) || !parseNumber(a[2], dy) || std::abs(dx) > kMaxMove ||
            std::abs(dy) > kMaxMove)
            return "move takes an id, DX and DY (at most 100000 each way)";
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
        if (a.size() != 1 || !parseNumber(a[0], n) || n != std::floor(n) || n < 1 || n > kMaxAnswer)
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
        std::int64_t seconds = 0;
        if (a.size() != 1 || a[0].size() < 2 || a[0][0] != '+' || a[0][1] == '-' ||
            !parseWhole(std::string_view(a[0]).substr(1), seconds) || seconds > kMaxClockStepSeconds) {
            return "clock takes +SECONDS, a whole number up to a century, e.g. clock +3600";
        }
        s_.runtime.shiftWallClock(seconds);
        return "";
    });
    c.add("shot", [this](const Args& a) -> std::string {
        if (a.size() != 1)
            return "shot takes one file name";
        s_.stage.render();
        return writeShot(s_.stage.renderer(), a[0]);
    });
    c.add("device", [this](const Args& a) -> std::string {
        if (a.size() != 2 || a[0] != "reducedmotion" || (a[1] != "on" && a[1] != "off"))
            return "device takes reducedmotion on or off, e.g. device reducedmotion on";
        s_.device.pretendReducedMotion(a[1] == "on");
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
    // What the screen on top (the overlay, else the scene) shows and how much each part is enlarged.
    f.add("shownScales", [this] {
        nlohmann::json list = nlohmann::json::array();
        const std::string overlay = s_.scenes.overlayName();
        const Group* view = s_.scenes.viewOf(overlay.empty() ? s_.scenes.currentSceneName() : overlay);
        if (view == nullptr)
            return list;
        for (const ShownScale& shown : shownScales(*view, s_.stage.view().pixelsPerUnit)) {
            nlohmann::json item = {{"scale", shown.scale}};
            if (!shown.picture.empty())
                item["picture"] = shown.picture;
            else
                item["text"] = shown.text;
            list.push_back(item);
        }
        return list;
    });
    // What is drawn partly past the screen's edges, from every layer (a scene shows under its overlay).
    f.add("outsideScreen", [this] {
        const double w = s_.stage.pixelWidth(), h = s_.stage.pixelHeight();
        return boxList(outsideScreen(shownBoxes(s_.stage.root(), toScreenPixels(s_.stage), w, h), w, h));
    });
    // What of the scene the overlay's pictures (its panels) cover in part.
    f.add("underOverlay", [this] {
        const double w = s_.stage.pixelWidth(), h = s_.stage.pixelHeight();
        const Affine toPixels = toScreenPixels(s_.stage);
        return boxList(coveredBy(shownBoxes(s_.stage.sceneLayer(), toPixels, w, h),
                                 shownBoxes(s_.stage.overlayLayer(), toPixels, w, h), w, h));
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
    f.add("audio", [this] {
        nlohmann::json channels = nlohmann::json::array();
        for (const ChannelVolume& c : s_.audio.playingVolumes())
            channels.push_back({{"channel", c.channel}, {"file", c.file}, {"volume", c.volume}});
        return nlohmann::json{{"musicVolume", s_.audio.musicVolume()},
                              {"effectsVolume", s_.audio.effectsVolume()},
                              {"channels", channels}};
    });
}

int HeadlessDriver::run(std::istream& script, std::ostream& out, std::ostream& err) {
    out_ = &out;
    const StopSignals stopSignals;
    std::string line;
    bool tooLong = false;
    // Blank and comment lines are counted too, so the number matches the script as an editor shows
    // it. The flag is tested before the read, which may block.
    for (int number = 1; !stopRequested && readLine(script, line, tooLong); ++number) {
        if (tooLong) {
            // Flushed first, so the state lines come before the error when both streams go to one
            // place.
            out.flush();
            err << "slots: script line " << number << ": longer than " << kMaxLineBytes << " bytes\n";
            return 2;
        }
        // Cuts at the first '#' even inside a word, so no id or file name can contain one.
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
        // Tested before the error: a run being stopped ends with 0 and does not report what the
        // last command returned.
        if (stopRequested)
            break;
        if (!error.empty()) {
            out.flush();
            err << "slots: script line " << number << ": " << printable(error) << "\n";
            return 2;
        }
    }
    out.flush();
    return 0;
}
