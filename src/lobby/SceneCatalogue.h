#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/Scene.h"

struct GameContext;
class SceneManager;

// One scene of the game: its name, as every request uses it, and how to build it.
struct SceneEntry {
    std::string_view name;
    std::unique_ptr<Scene> (*make)(GameContext& ctx);
};

// Every scene of the game.
std::span<const SceneEntry> sceneCatalogue();

// Defines every scene of the catalogue in the scene manager, each built with ctx.
void defineScenes(SceneManager& scenes, GameContext& ctx);
