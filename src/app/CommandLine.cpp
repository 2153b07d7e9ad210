#include "app/CommandLine.h"

#include <charconv>

namespace {

bool parseUnsigned(const std::string& text, std::uint64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    std::uint64_t w = 0, h = 0;
    if (!parseUnsigned(text.substr(0, x), w) || !parseUnsigned(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--simulator") {
            line.simulator = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--data-dir") {
            if (!value(text)) return std::nullopt;
            line.dataDir = text;
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            std::uint64_t seed = 0;
            if (!parseUnsigned(text, seed)) {
                error = "option --seed takes a whole number, not '" + text + "'";
                return std::nullopt;
            }
            line.seed = seed;
        } else if (arg == "--size") {
            if (!value(text)) return std::nullopt;
            if (!parseSize(text, line.width, line.height)) {
                error = "option --size takes WIDTHxHEIGHT in pixels (64 to 16384), not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--script") {
            if (!value(text)) return std::nullopt;
            line.script = text;
        } else if (arg == "--settings") {
            if (!value(text)) return std::nullopt;
            line.settingsFile = text;
        } else if (arg == "--assets") {
            if (!value(text)) return std::nullopt;
            line.assetsDir = text;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    return line;
}

std::string CommandLine::usage() {
    return "usage: slots [--headless] [--data-dir DIR] [--seed N] [--size WxH] [--simulator]\n"
           "             [--script FILE|-] [--settings FILE] [--assets DIR]\n";
}
