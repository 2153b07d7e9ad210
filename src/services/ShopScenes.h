#pragma once

#include <span>

#include "app/SceneEntry.h"

// The scenes of this folder: the coin and gem shops.
std::span<const SceneEntry> shopScenes();
