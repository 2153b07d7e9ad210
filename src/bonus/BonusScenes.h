#pragma once

#include <span>

#include "app/SceneEntry.h"

// The scenes of this folder: the celebration overlays and the Jungle mini game.
std::span<const SceneEntry> bonusScenes();
