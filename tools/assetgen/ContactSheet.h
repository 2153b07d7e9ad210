#pragma once

#include <string>
#include <vector>

#include "Manifest.h"

namespace assetgen {

// Writes one PNG showing every picture of pictures, read back from `root`, each on a checker
// backdrop (so transparency shows) with its path and size; only paths containing `only` when it is
// not empty. Returns false if it cannot be written.
bool writeContactSheet(const std::vector<PictureEntry>& pictures, const std::string& root,
                       const std::string& file, const std::string& only = {});

}  // namespace assetgen
