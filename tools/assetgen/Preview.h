#pragma once

#include <string>

namespace assetgen {

// Writes mock-ups of the three board screens, composed from the generated pictures at the board
// layout's positions and scales, as `folder`/board-canyon.png etc. (1280 x 720, the default window),
// so that sizes can be judged where the game shows them. Returns false if one cannot be written.
bool writePreviews(const std::string& root, const std::string& folder);

}  // namespace assetgen
