#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The folder that holds "assets/...", "Default@2x.png" and "Caribbean.ttf": the one given with
// --assets, else the parent of the executable's folder when it has an "assets" folder, else the
// current folder.
std::filesystem::path findAssetRoot(const std::optional<std::string>& assetsDir);

// The game font: "Caribbean.ttf" in the asset root, else a DejaVu font of the system (with one line
// on stderr), else nothing (texts are then not drawn).
std::filesystem::path findFontFile(const std::filesystem::path& assetRoot);
