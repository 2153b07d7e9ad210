#pragma once

// The game's sounds, synthesised: one function per file of the manifest's sound list.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Manifest.h"
#include "Synth.h"

namespace assetgen {

// Fills a track of the manifest's length (and loop flag) with the sound.
using Composer = std::function<void(Track&)>;

// Every composer by manifest path.
std::map<std::string, Composer, std::less<>> soundComposers();

}  // namespace assetgen
