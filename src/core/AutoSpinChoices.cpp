/*
 * Reads, changes, steps through and saves the auto-spin limits by way of one table,
 * kAutoSpinSettings, whose member pointers lead to the field of each setting. Switches travel as 0
 * or 1, so the same functions serve them and the numbers. Saved values are restored through
 * setAutoSpinValue, which admits only listed choices. Saving and loading pair the table with
 * kMembers by index.
 */
#include "core/AutoSpinChoices.h"

#include <algorithm>

namespace {

constexpr std::string_view kKey = "autoSpinLimits";

// The saved member names, one for each setting of kAutoSpinSettings, in its order.
constexpr std::string_view kMembers[] = {"spins", "lossPercent", "winTimes", "stopOnFeature", "askFirst"};
// This compares only the counts. Two names in the wrong order would still compile and save each
// value under the other's name.
static_assert(std::size(kMembers) == std::size(kAutoSpinSettings));

// The array has room for five options but a setting may use fewer, so the search ends at
// optionCount and skips the zero-filled rest.
bool isChoice(const AutoSpinSetting& setting, std::int64_t value) {
    const auto end = setting.options.begin() + static_cast<std::ptrdiff_t>(setting.optionCount);
    return std::any_of(setting.options.begin(), end,
                       [value](const AutoSpinOption& o) { return o.value == value; });
}

}  // namespace

std::int64_t autoSpinValue(const AutoSpinChoices& choices, const AutoSpinSetting& setting) {
    return setting.number != nullptr ? choices.*setting.number : (choices.*setting.flag ? 1 : 0);
}

bool setAutoSpinValue(AutoSpinChoices& choices, const AutoSpinSetting& setting, std::int64_t value) {
    if (!isChoice(setting, value))
        return false;
    if (setting.number != nullptr)
        choices.*setting.number = value;
    else
        choices.*setting.flag = value != 0;
    return true;
}

std::string_view autoSpinText(const AutoSpinChoices& choices, const AutoSpinSetting& setting) {
    const std::int64_t value = autoSpinValue(choices, setting);
    for (std::size_t k = 0; k < setting.optionCount; ++k) {
        if (setting.options[k].value == value)
            return setting.options[k].text;
    }
    return setting.options[0].text;
}

// The step wraps round: for spins at 100, k is 4 and (4 + 1) % 5 is 0, which gives 0 again. A held
// value that is not among the choices also leads to the first.
std::int64_t nextAutoSpinValue(const AutoSpinChoices& choices, const AutoSpinSetting& setting) {
    const std::int64_t value = autoSpinValue(choices, setting);
    for (std::size_t k = 0; k < setting.optionCount; ++k) {
        if (setting.options[k].value == value)
            return setting.options[(k + 1) % setting.optionCount].value;
    }
    return setting.options[0].value;
}

const AutoSpinSetting* findAutoSpinSetting(std::string_view id) {
    for (const AutoSpinSetting& setting : kAutoSpinSettings) {
        if (setting.id == id)
            return &setting;
    }
    return nullptr;
}

nlohmann::json AutoSpinChoices::toJson() const {
    nlohmann::json object = nlohmann::json::object();
    const AutoSpinChoices defaults;
    for (std::size_t k = 0; k < std::size(kAutoSpinSettings); ++k) {
        const AutoSpinSetting& setting = kAutoSpinSettings[k];
        const std::int64_t value = autoSpinValue(*this, setting);
        if (value == autoSpinValue(defaults, setting))
            continue;
        if (setting.flag != nullptr)
            object[std::string(kMembers[k])] = value != 0;
        else
            object[std::string(kMembers[k])] = value;
    }
    return object;
}

AutoSpinChoices AutoSpinChoices::fromJson(const nlohmann::json& value,
                                          std::vector<std::string>* repairedKeys) {
    AutoSpinChoices choices;
    if (!value.is_object()) {
        if (repairedKeys != nullptr)
            repairedKeys->push_back(std::string(kKey));
        return choices;
    }
    for (std::size_t k = 0; k < std::size(kAutoSpinSettings); ++k) {
        const AutoSpinSetting& setting = kAutoSpinSettings[k];
        const auto member = value.find(std::string(kMembers[k]));
        if (member == value.end())
            continue;
        // The JSON type must suit the setting, so 1 is refused for a switch and 25.0 for a number.
        // A refused value leaves the default in place: a lossPercent of 30 is not a choice, so it
        // stays 0 and is reported.
        bool fits = false;
        if (setting.flag != nullptr && member->is_boolean())
            fits = setAutoSpinValue(choices, setting, member->get<bool>() ? 1 : 0);
        else if (setting.number != nullptr && member->is_number_integer())
            fits = setAutoSpinValue(choices, setting, member->get<std::int64_t>());
        if (!fits && repairedKeys != nullptr)
            repairedKeys->push_back(std::string(kKey) + "." + std::string(kMembers[k]));
    }
    return choices;
}
