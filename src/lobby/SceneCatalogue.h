#pragma once

#include <span>

#include "app/SceneEntry.h"

struct GameContext;
class SceneManager;
class ScriptCommands;

// Every scene of the game: the lobby's, the boards', the overlays' and the shops'.
std::span<const SceneEntry> sceneCatalogue();

// Defines every scene of the catalogue in the scene manager, each built with ctx, and adds the
// script commands that open them directly.
void defineScenes(SceneManager& scenes, GameContext& ctx);

// The headless script's shortcuts past the lobby: "scene NAME" goes to a scene at once,
// "overlay NAME [PARAMS]" shows one as the modal overlay (PARAMS: one JSON object without spaces).
// An undefined name is a script error.
void addSceneScriptCommands(SceneManager& scenes, ScriptCommands& commands);
