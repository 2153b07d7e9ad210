#pragma once

#include <string>
#include <string_view>

struct GameContext;

// The links the lobby and the options screen open: store pages, cross-promotion pages and mail links.
// Everything goes through openLink, which hands the device only links it can open; anything else is
// named once on stderr and nothing is opened, so the caller can leave the record as it was.
namespace LobbyLinks {

// text with every byte that could end or change a mail-link field written as %XX (upper-case hex):
// letters, digits and - . _ ~ ! $ ' ( ) * , ; : @ / stay, a blank becomes %20, & # % + = ? become
// %26 %23 %25 %2B %3D %3F, and so does every other byte (non-ASCII text byte by byte).
std::string percentEncode(std::string_view text);

// The mail link "mailto:" + address + "?subject=" + subject + "&body=" + body, each part encoded.
std::string mailLink(std::string_view address, std::string_view subject, std::string_view body);

// True for what the device may be handed: a web or store link of the settings' form, or a mail link
// of printable characters without blanks. For anything else, one line on stderr names it; false.
bool isOpenable(std::string_view url);

// Opens url through the device when isOpenable, and returns whether it did.
bool openLink(GameContext& ctx, std::string_view url);

}  // namespace LobbyLinks
