#pragma once

#include <nlohmann/json.hpp>

#include "core/GlobalVariable.h"

struct GameContext;
class DisplayObject;

// The screen fit as the player chose it ("stretchScreen" in the record; shapes are kept until then).
ScreenFit chosenScreenFit(const GameContext& context);
// Measures the board frame from the stage's viewable content and the chosen fit; no stage, no change.
void measureScreen(GameContext& context);
// Measures the frame again whenever the stage's size changes (a browser's canvas takes the page's
// size after start-up; a window resized; a phone turned): every screen built from then on follows.
void followScreenSize(GameContext& context);
// Saves the fit chosen and measures the frame again: every screen built from now on follows it.
void chooseScreenFit(GameContext& context, ScreenFit fit);
// The headless state's "screen": {width, height} in pixels, the frame's xScale and yScale, and
// fit ("keepShapes" or "stretch").
nlohmann::json screenState(const GameContext& context);
// The headless state's "overflowingTexts": each shown text wider than its box, as {text, width,
// room} in content units; empty when every one fits.
nlohmann::json overflowState(const GameContext& context);
// An unrotated object's rectangle as the headless state gives it: {left, top, right, bottom} in
// content units.
nlohmann::json contentBox(const DisplayObject& object);
// Adds the state fields "screen" and "overflowingTexts" and the script command "fit keep|stretch", which
// chooses as the More page does.
void addScreenFitScript(GameContext& context);
