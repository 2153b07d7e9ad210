#pragma once

#include <span>

#include "app/SceneEntry.h"

// The scenes of this folder: the three board screens.
std::span<const SceneEntry> boardScenes();
