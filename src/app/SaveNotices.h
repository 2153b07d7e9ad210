#pragma once

#include <string_view>

// The player's words for what became of the saved progress: each is shown once, in the game's alert.
namespace SaveNotices {
inline constexpr std::string_view title = "Notice";
inline constexpr std::string_view ok = "OK";
// The record was damaged and the copy kept before its last save was loaded in its place.
inline constexpr std::string_view restored =
    "Your saved progress was damaged, so it was restored from the copy kept before your last save.";
// The record was damaged and there was no good copy to restore.
inline constexpr std::string_view startedAfresh =
    "Your saved progress was damaged and could not be restored, so a new game has started.";
// Saves reach the device's storage no more (its write-backs keep failing); purchases wait meanwhile.
inline constexpr std::string_view cannotSave = "Your progress can't be saved on this device right now";
// The device has no storage for the game (blocked, or a private window): nothing is kept.
inline constexpr std::string_view neverKept =
    "This device can't keep your progress, so it will be lost when the game is closed.";
}  // namespace SaveNotices
