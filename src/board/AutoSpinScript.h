#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct AutoSpinChoices;
struct GameContext;

// The limits as the driver's state shows them: {spins, lossPercent, winTimes, stopOnFeature, askFirst},
// 0 for a limit that is off (spins: until stopped).
nlohmann::json autoSpinLimitsState(const AutoSpinChoices& choices);

// The script command "autospin SETTING VALUE": sets one limit and saves it through the record, as the
// panel does. SETTING is spins (off, 10, 25, 50, 100), loss (off, 10, 25, 50), win (off, 20, 50,
// 100), feature or ask (on, off). Returns "" or the error to report.
std::string runAutoSpinCommand(GameContext& context, const std::vector<std::string>& args);

// Adds the "autospin" command and the "autoSpinLimits" state field.
void addAutoSpinScript(GameContext& context);
