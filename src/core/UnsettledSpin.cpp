/*
 * Converts the record of what a paid spin still owes to JSON and back. Reading repairs member by
 * member, so one bad value does not cost the player the other amounts, and each repair made
 * through the helper adds the member's name to the caller's list, if there is one.
 */
#include "core/UnsettledSpin.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/BoardRegistry.h"
#include "core/GameSettings.h"
#include "core/WholeNumber.h"

using nlohmann::json;

namespace {

// A registered board's scene name, or "" for a name that was repaired: it must read back without a repair.
bool isBoardName(const std::string& name) {
    return name.empty() || boardIdentityForScene(name) != nullptr;
}

void repaired(std::vector<std::string>* keys, const char* member) {
    if (keys != nullptr)
        keys->push_back(std::string("unsettledSpin.") + member);
}

// An owed amount: a whole number of at least 0 (written with a fraction or not), saturating past the
// 64-bit range.
std::int64_t amount(const json& object, const char* member, std::vector<std::string>* keys) {
    const auto it = object.find(member);
    if (it == object.end()) {
        repaired(keys, member);
        return 0;
    }
    const WholeNumber read = wholeNumber(*it);
    if (read.kind == WholeNumber::value && read.number >= 0)
        return read.number;
    // Reported in both cases: a number above the 64-bit range becomes the largest amount, while a
    // negative one or a text becomes 0.
    repaired(keys, member);
    return read.kind == WholeNumber::above ? std::numeric_limits<std::int64_t>::max() : 0;
}

}  // namespace

json UnsettledSpin::toJson() const {
    json object = {{"board", board}, {"coins", coins}, {"countingUp", countingUp}};
    // Left out when unset, and fromJson accepts its absence without a repair, unlike that of the
    // other members.
    if (totalScore)
        object["totalScore"] = *totalScore;
    return object;
}

std::optional<UnsettledSpin> UnsettledSpin::fromJson(const json& value, std::vector<std::string>* keys) {
    if (!value.is_object()) {
        if (keys != nullptr)
            keys->push_back("unsettledSpin");
        return std::nullopt;
    }
    UnsettledSpin spin;
    const auto board = value.find("board");
    if (board != value.end() && board->is_string() && isBoardName(board->get_ref<const std::string&>())) {
        spin.board = board->get<std::string>();
    } else {
        repaired(keys, "board");
    }
    spin.coins = amount(value, "coins", keys);
    spin.countingUp = amount(value, "countingUp", keys);
    if (const auto score = value.find("totalScore"); score != value.end()) {
        // The type is tested first because get<double>() throws on a value that is not a number. A
        // score refused here leaves totalScore unset.
        if (score->is_number() && std::isfinite(score->get<double>()) && score->get<double>() >= 0) {
            spin.totalScore = std::min(score->get<double>(), kMaxTotalScore);
        } else {
            repaired(keys, "totalScore");
        }
    }
    return spin;
}
