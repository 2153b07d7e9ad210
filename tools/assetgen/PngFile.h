#pragma once

// Writing the generated pictures as PNG files.

#include <cairo.h>

#include <string>

namespace assetgen {

// Writes an ARGB32 image surface as an 8-bit RGBA PNG (colours unpremultiplied, as Cairo writes them),
// at a light compression that keeps the files small and the build quick; the same surface always
// gives the same bytes. False when the surface is not ARGB32 or the file cannot be written.
bool writePng(cairo_surface_t* surface, const std::string& file);

}  // namespace assetgen
