#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/Scene.h"

struct GameContext;

// One scene of the game: its name, as every request uses it, and how to build it. Each folder that
// has scenes lists its own; the lobby's catalogue joins the lists.
struct SceneEntry {
    std::string_view name;  // outlives the entry (a literal or a registry row's name)
    std::function<std::unique_ptr<Scene>(GameContext& ctx)> make;
};

// A SceneEntry maker for a scene type built from the context.
template <class T>
std::unique_ptr<Scene> makeScene(GameContext& ctx) {
    return std::make_unique<T>(ctx);
}
