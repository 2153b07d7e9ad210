/*
 * Checks one JSON object of a board file, turning the first broken rule into a thrown
 * BoardRefused. The typed readers fetch their field through value, which refuses a missing one,
 * then test type and range before converting. Nested objects are read through child readers that
 * carry the path along, so a refusal deep inside still names the full path.
 */
#include "slots/BoardFields.h"

#include <algorithm>

#include "core/BoardFiles.h"

// Only a reference to value is kept, so the parsed document must outlive this reader and its
// children.
BoardFields::BoardFields(std::string_view file, const nlohmann::json& value, std::string path)
    : file_(file), value_(value), path_(std::move(path)) {
    if (!value_.is_object())
        throw BoardRefused{boardRefusal(file_, path_.empty() ? "(file)" : path_, "an object")};
}

void BoardFields::refuse(std::string_view field, std::string_view rule) const {
    const std::string path = field.empty() ? path_ : pathOf(field);
    throw BoardRefused{boardRefusal(file_, path.empty() ? "(file)" : path, rule)};
}

// A field holding null counts as present.
bool BoardFields::has(std::string_view name) const {
    return value_.contains(std::string(name));
}

const nlohmann::json& BoardFields::value(std::string_view name) const {
    const auto found = value_.find(std::string(name));
    if (found == value_.end())
        refuse(name, "missing");
    return *found;
}

// 3.0 is refused, since JSON stores it as a float. The final cast to int loses nothing because low
// and high are ints.
int BoardFields::wholeNumber(std::string_view name, int low, int high) const {
    const nlohmann::json& number = value(name);
    if (!number.is_number_integer())
        refuse(name, "a whole number");
    // A number past the signed range reads as unsigned: above every range here.
    const bool tooLarge = number.is_number_unsigned() &&
                          number.get<unsigned long long>() > static_cast<unsigned long long>(high);
    // Without tooLarge, 18446744073709551615 would read here as -1 and pass a range that includes
    // -1.
    const auto read = number.get<long long>();
    if (tooLarge || read < low || read > high)
        refuse(name, "from " + std::to_string(low) + " to " + std::to_string(high) + ", not " +
                         std::to_string(read));
    return static_cast<int>(read);
}

// The fallback covers absence only: a present field that is null or out of range is still refused.
int BoardFields::wholeNumberOr(std::string_view name, int low, int high, int fallback) const {
    return has(name) ? wholeNumber(name, low, high) : fallback;
}

std::vector<int> BoardFields::reelList(std::string_view name, int reels) const {
    const nlohmann::json& list = value(name);
    if (!list.is_array() || list.empty())
        refuse(name, "a list of reels");
    std::vector<int> read;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::string path = indexed(pathOf(name), k);
        if (!list[k].is_number_integer() || list[k].get<long long>() < 1 || list[k].get<long long>() > reels)
            throw BoardRefused{boardRefusal(file_, path, "a reel from 1 to " + std::to_string(reels))};
        const int reel = list[k].get<int>();
        // Comparing with the last reel alone catches both repeats and disorder, as the list so far
        // is ascending. [1, 3, 3] is refused at index 2, and the message names that entry.
        if (!read.empty() && reel <= read.back())
            throw BoardRefused{boardRefusal(file_, path, "reels listed once each, in order")};
        read.push_back(reel);
    }
    return read;
}

std::string BoardFields::oneOf(std::string_view name, std::initializer_list<std::string_view> names) const {
    const nlohmann::json& text = value(name);
    if (text.is_string() && std::find(names.begin(), names.end(), text.get<std::string>()) != names.end())
        return text.get<std::string>();
    std::string known;
    for (std::string_view each : names)
        known += (known.empty() ? "" : ", ") + std::string(each);
    // refuse never returns, so no return is needed after it.
    refuse(name, "one of " + known);
}

BoardFields BoardFields::object(std::string_view name) const {
    const nlohmann::json& child = value(name);
    if (!child.is_object())
        refuse(name, "an object");
    // The child's path extends this one: "fireColumn" read from "features" gives
    // "features.fireColumn".
    return BoardFields(file_, child, pathOf(name));
}

void BoardFields::onlyFields(std::initializer_list<std::string_view> names) const {
    // nlohmann::json keeps keys sorted, so the first stranger by name is reported, not the first
    // in the file.
    for (const auto& [name, entry] : value_.items()) {
        if (std::find(names.begin(), names.end(), name) == names.end())
            refuse(name, "not a field here");
    }
}

std::string BoardFields::pathOf(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

std::string BoardFields::indexed(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}
