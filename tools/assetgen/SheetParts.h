#pragma once

// Sheets too large for one texture on a phone are written as several pictures, "name.png" then
// "name-2.png", "name-3.png", ...: each holds the next frames in the manifest's frame order, as many
// columns as fit (at most the sheet's own) and as many rows as fit, the last part only the rows it
// needs. The game joins them back into one sheet when it finds the first part full to the limit.

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Manifest.h"

namespace assetgen {

// The largest side of a picture the game ships: many phones take no larger texture.
inline constexpr int kMaxTextureSide = 2048;

// One written picture of a sheet: its path below the asset root, its frames (firstFrame counted
// from 1) and their columns.
struct SheetPart {
    std::string path;
    int firstFrame;
    int frames;
    int columns;

    int rows() const { return (frames + columns - 1) / columns; }
};

// The pictures entry is written as: itself alone when it fits in kMaxTextureSide, else its parts.
std::vector<SheetPart> sheetParts(const PictureEntry& entry);

// Writes sheet (the whole of entry, laid out as the manifest says) below root as sheetParts gives;
// false when a file cannot be written.
bool writeSheet(cairo_surface_t* sheet, const PictureEntry& entry, const std::filesystem::path& root);

}  // namespace assetgen
