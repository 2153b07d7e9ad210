/*
 * Carries the record's two volume percentages to the audio by comparing them once a frame, and
 * lets a script change them. The command writes only to the record; the frame callback then
 * notices the difference and passes both levels on.
 */
#include "app/SoundLevels.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "platform/Audio.h"
#include "platform/ScriptRegistry.h"

namespace {

struct Levels {
    int music = -1;  // -1: never applied
    int effects = -1;
    friend bool operator==(const Levels&, const Levels&) = default;
};

// Clamps before narrowing, so a stored 250 becomes 100 and -5 becomes 0. No result is -1, so a
// fresh Levels differs from it and the first comparison applies the volumes.
Levels recordedLevels(const GameSettings& record) {
    auto percent = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, 100)); };
    return {percent(record.musicVolume), percent(record.effectsVolume)};
}

// A whole percent from 0 to 100, or nothing.
std::optional<int> parsePercent(const std::string& text) {
    int value = -1;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first unusable character: "40x" yields 40 but leaves next short of end,
    // so it is refused.
    if (error != std::errc() || next != end || value < 0 || value > 100)
        return std::nullopt;
    return value;
}

void addVolumeCommand(GameContext& context) {
    GameContext* c = &context;
    context.scriptCommands->add("volume", [c](const std::vector<std::string>& args) -> std::string {
        const std::optional<int> level = args.size() == 2 ? parsePercent(args[1]) : std::nullopt;
        // An empty level covers a wrong argument count, so args[0] is read only when it exists.
        if (!level || (args[0] != "music" && args[0] != "effects"))
            return "volume takes music or effects and a percent from 0 to 100, e.g. volume music 40";
        const bool music = args[0] == "music";
        c->player.update([&](GameSettings& s) { (music ? s.musicVolume : s.effectsVolume) = *level; });
        return "";
    });
}

}  // namespace

FrameCallbackId followSoundLevels(GameContext& context) {
    // Shared so that the registered copy of follow remembers what the immediate call applied.
    auto applied = std::make_shared<Levels>();
    GameContext* c = &context;
    auto follow = [c, applied](double) {
        const Levels wanted = recordedLevels(c->gameSettings);
        if (wanted == *applied)
            return;
        c->audio->setVolumes(wanted.music, wanted.effects);
        *applied = wanted;
    };
    follow(0);
    addVolumeCommand(context);
    return context.runtime.addFrameCallback(follow);
}
