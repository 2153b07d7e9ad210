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
}  // namespace SaveNotices
