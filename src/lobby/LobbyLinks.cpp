/*
 * Builds mail links and decides which links are handed to the device. openLink asks isOpenable,
 * which takes whatever isOpenableLink or isMailLink accepts, and only then calls the device.
 * Nothing is kept between calls, so after a refusal the caller has just the false result to act
 * on.
 */
#include "lobby/LobbyLinks.h"

#include <algorithm>
#include <iostream>

#include "app/AppSettings.h"
#include "app/GameContext.h"
#include "platform/Device.h"

namespace LobbyLinks {

namespace {

constexpr std::string_view kMailScheme = "mailto:";

bool keptAsIs(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("-._~!$'()*,;:@/").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isMailLink(std::string_view url) {
    if (!url.starts_with(kMailScheme) || url.size() == kMailScheme.size())
        return false;
    // Bytes above 0x7F fail whether char is signed or not, so non-ASCII text has to be encoded
    // first.
    return std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // A signed char could be negative and index outside kHex; as unsigned, 0xE9 splits into 14
        // and 9 and gives %E9.
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string mailLink(std::string_view address, std::string_view subject, std::string_view body) {
    return std::string(kMailScheme) + percentEncode(address) + "?subject=" + percentEncode(subject) +
           "&body=" + percentEncode(body);
}

bool isOpenable(std::string_view url) {
    if (isOpenableLink(url) || isMailLink(url))
        return true;
    // Encoded so that a line break inside a refused link cannot split the message.
    std::cerr << "slots: cannot open the link \"" << percentEncode(url)
              << "\": not a web, store or mail link\n";
    return false;
}

bool openLink(GameContext& ctx, std::string_view url) {
    if (!isOpenable(url))
        return false;
    ctx.device->openURL(url);
    return true;
}

}  // namespace LobbyLinks
