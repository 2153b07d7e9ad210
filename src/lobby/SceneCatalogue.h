#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/Scene.h"

struct GameContext;
class SceneManager;
class ScriptCommands;

// One scene of the game: its name, as every request uses it, and how to build it.
struct SceneEntry {
    std::string_view name;
    std::unique_ptr<Scene> (*make)(GameContext& ctx);
};

// Every scene of the game.
std::span<const SceneEntry> sceneCatalogue();

// Defines every scene of the catalogue in the scene manager, each built with ctx, and adds the
// script commands that open them directly.
void defineScenes(SceneManager& scenes, GameContext& ctx);

// The headless script's shortcuts past the lobby: "scene NAME" goes to a scene at once,
// "overlay NAME [PARAMS]" shows one as the modal overlay (PARAMS: one JSON object without spaces).
// An undefined name is a script error.
void addSceneScriptCommands(SceneManager& scenes, ScriptCommands& commands);
