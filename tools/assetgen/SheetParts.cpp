/*
 * Splits a frame sheet that is too large for one texture into several smaller PNG files.
 * sheetParts plans the split from the entry's sizes alone, and writeSheet follows that plan,
 * copying frames out of the drawn sheet. Frames keep their reading order across the parts, though
 * each part may wrap them into fewer columns.
 */
#include "SheetParts.h"

#include <algorithm>

#include "PngFile.h"

namespace assetgen {

std::vector<SheetPart> sheetParts(const PictureEntry& entry) {
    const std::string path(entry.path);
    if (entry.width() <= kMaxTextureSide && entry.height() <= kMaxTextureSide)
        return {{path, 1, entry.frames, entry.columns}};
    const int columns = std::max(1, std::min(entry.columns, kMaxTextureSide / entry.frameWidth));
    // Both inner maxima keep this at 1 or more, even for a frame larger than the limit, so the
    // loop below always advances.
    const int perPart = columns * std::max(1, kMaxTextureSide / entry.frameHeight);
    const std::string stem = path.substr(0, path.size() - std::string_view(".png").size());
    std::vector<SheetPart> parts;
    for (int first = 1; first <= entry.frames; first += perPart) {
        const int k = static_cast<int>(parts.size()) + 1;
        // The first part keeps the entry's own path; later ones add "-2", "-3". With 20 frames and
        // 8 per part, parts start at 1, 9 and 17, and the last holds 4.
        parts.push_back({k == 1 ? path : stem + "-" + std::to_string(k) + ".png", first,
                         std::min(perPart, entry.frames - first + 1), columns});
    }
    return parts;
}

bool writeSheet(cairo_surface_t* sheet, const PictureEntry& entry, const std::filesystem::path& root) {
    const std::vector<SheetPart> parts = sheetParts(entry);
    if (parts.size() == 1)
        return writePng(sheet, (root / entry.path).string());
    const int fw = entry.frameWidth, fh = entry.frameHeight;
    for (const SheetPart& part : parts) {
        cairo_surface_t* out =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fw * part.columns, fh * part.rows());
        cairo_t* cr = cairo_create(out);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        for (int i = 0; i < part.frames; ++i) {
            // Plan frames count from 1, grid positions from 0.
            const int frame = part.firstFrame - 1 + i;
            const int fromX = (frame % entry.columns) * fw, fromY = (frame / entry.columns) * fh;
            const int toX = (i % part.columns) * fw, toY = (i / part.columns) * fh;
            // Shifts the whole sheet so that this frame lands on its new cell: from x 300 to x 0
            // is an offset of -300. The rectangle keeps its neighbours out.
            cairo_set_source_surface(cr, sheet, toX - fromX, toY - fromY);
            cairo_rectangle(cr, toX, toY, fw, fh);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        // The result is held so that the surface is freed before a failure returns; parts already
        // written stay on disk.
        const bool ok = writePng(out, (root / part.path).string());
        cairo_surface_destroy(out);
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace assetgen
