#pragma once

#include <span>

#include "app/SceneEntry.h"

struct GameContext;
class SceneManager;
class ScriptCommands;

// Every scene of the design's scene graph: the lobby's, the boards', the overlays' and the shops'.
std::span<const SceneEntry> sceneCatalogue();

// The scenes of the comfort choices beyond the design (the spin history), kept apart so that the
// design's graph stays whole as it is: each is opened by name from a board or the options side.
std::span<const SceneEntry> comfortScenes();

// Defines every scene of the catalogue and of the comfort choices in the scene manager, each built
// with ctx, and adds the script commands that open them directly.
void defineScenes(SceneManager& scenes, GameContext& ctx);

// The headless script's shortcuts past the lobby: "scene NAME" goes to a scene at once,
// "overlay NAME [PARAMS]" shows one as the modal overlay (PARAMS: one JSON object without spaces).
// An undefined name is a script error.
void addSceneScriptCommands(SceneManager& scenes, ScriptCommands& commands);
