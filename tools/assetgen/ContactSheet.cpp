/*
 * Gathers the pictures into one sheet of labelled thumbnails in three passes: load and scale each
 * matching file, place the thumbnails in rows, then draw them. Placing must be finished before
 * drawing starts, because the sheet's height has to be known when its surface is created. The
 * lists of thumbnails and places run in step, one index serving both. A picture that cannot be
 * read keeps its cell, marked in red, and does not make the result false.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "Draw.h"
#include "Manifest.h"

namespace assetgen {

namespace {

constexpr double kSheetWidth = 2400;
constexpr double kMaxThumb = 360;  // longest side of a thumbnail
constexpr double kGap = 16;
// Height kept under each row for the two caption lines, drawn 10 and 24 below the thumbnail.
constexpr double kLabel = 30;

void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Squares are drawn whole, so the last ones can overrun the area: a width of 20 takes three of
    // 8. The clip trims them.
    cairo_clip(cr);
    const double s = 8;
    for (double yy = y; yy < y + h; yy += s) {
        for (double xx = x; xx < x + w; xx += s) {
            const bool dark = (static_cast<int>((xx - x) / s) + static_cast<int>((yy - y) / s)) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.36 : 0.44, dark ? 0.36 : 0.44, dark ? 0.4 : 0.48);
            cairo_rectangle(cr, xx, yy, s, s);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// The entry points into the caller's list. The image is owned here, null if its file could not be
// read, and released at the end of the drawing loop.
struct Thumb {
    const PictureEntry* entry;
    cairo_surface_t* image;
    double w, h;  // thumbnail size
};

}  // namespace

bool writeContactSheet(const std::vector<PictureEntry>& pictures, const std::string& root,
                       const std::string& file, const std::string& only) {
    std::vector<Thumb> thumbs;
    for (const PictureEntry& entry : pictures) {
        // A case-sensitive match anywhere in the path: "spin" also picks spinAuto and spinFree.
        if (!only.empty() && entry.path.find(only) == std::string_view::npos)
            continue;
        const std::string path = root + "/" + std::string(entry.path);
        cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(image);
            image = nullptr;
        }
        // Sizes come from the entry, not the loaded image, so a missing file still gets a cell of
        // the right size.
        const double iw = entry.width(), ih = entry.height();
        // Small pictures are shown larger so that buttons and icons can be judged.
        double scale = std::min(kMaxThumb / iw, kMaxThumb / ih);
        // A 60 x 40 picture could grow 6 times but stops at 3, giving 180 x 120; a 640 x 360 one
        // is shrunk by 0.5625 to 360 x 202.5.
        scale = std::min(scale, std::max(iw, ih) < 80 ? 3.0 : 1.5);
        thumbs.push_back({&entry, image, iw * scale, ih * scale});
    }
    // Shelf layout: thumbnails left to right, a new row when the width runs out.
    struct Placed {
        double x, y;
    };
    std::vector<Placed> places;
    double x = kGap, y = kGap, rowHeight = 0;
    for (const Thumb& t : thumbs) {
        // Narrow thumbnails still take 200 across, to leave room for their captions.
        const double cellW = std::max(t.w, 200.0);
        if (x + cellW > kSheetWidth - kGap) {
            x = kGap;
            y += rowHeight + kLabel + kGap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += cellW + kGap;
        rowHeight = std::max(rowHeight, t.h);
    }
    // The loop adds a row's height only on wrapping, so the last row is added here. With no
    // thumbnails the sheet is 62 high.
    const double height = y + rowHeight + kLabel + kGap;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kSheetWidth),
                                                        static_cast<int>(height));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.13, 0.12, 0.16);
    cairo_paint(cr);
    for (size_t i = 0; i < thumbs.size(); ++i) {
        const Thumb& t = thumbs[i];
        const Placed& p = places[i];
        checker(cr, p.x, p.y, t.w, t.h);
        if (t.image != nullptr) {
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            cairo_scale(cr, t.w / t.entry->width(), t.h / t.entry->height());
            cairo_set_source_surface(cr, t.image, 0, 0);
            // The filter belongs to the source pattern, so it must be set after the source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            // Frame grid of sheets.
            if (t.entry->frames > 1) {
                cairo_save(cr);
                cairo_set_source_rgba(cr, 0, 1, 1, 0.35);
                cairo_set_line_width(cr, 1);
                // Only inner divisions are drawn, and after the restore, so the lines stay one
                // sheet pixel wide whatever the picture's scale.
                const double fw = t.w / t.entry->columns, fh = t.h / t.entry->rows();
                for (int c = 1; c < t.entry->columns; ++c) {
                    cairo_move_to(cr, p.x + c * fw, p.y);
                    cairo_line_to(cr, p.x + c * fw, p.y + t.h);
                }
                for (int r = 1; r < t.entry->rows(); ++r) {
                    cairo_move_to(cr, p.x, p.y + r * fh);
                    cairo_line_to(cr, p.x + t.w, p.y + r * fh);
                }
                cairo_stroke(cr);
                cairo_restore(cr);
            }
        } else {
            plainText(cr, "MISSING", p.x + t.w / 2, p.y + t.h / 2, Face::Sans, 18, {1, 0.2, 0.2, 1});
        }
        std::string name(t.entry->path);
        // True only when the path starts with the prefix, since the search may match only at
        // position 0.
        if (name.rfind("assets/", 0) == 0)
            name = name.substr(7);
        std::string size = std::to_string(t.entry->width()) + "x" + std::to_string(t.entry->height());
        if (t.entry->frames > 1) {
            size = std::to_string(t.entry->frames) + " of " + std::to_string(t.entry->frameWidth) + "x" +
                   std::to_string(t.entry->frameHeight);
        }
        // The captions are centred on the cell, with the same minimum of 200 as in the layout,
        // while the thumbnail stays at its left edge.
        const double cx = p.x + std::max(t.w, 200.0) / 2;
        plainText(cr, name, cx, p.y + t.h + 10, Face::Sans, 12, {0.95, 0.92, 0.8, 1});
        plainText(cr, size, cx, p.y + t.h + 24, Face::Sans, 10, {0.6, 0.8, 0.9, 1}, false);
        if (t.image != nullptr)
            cairo_surface_destroy(t.image);
    }
    cairo_destroy(cr);
    // If the sheet could not be created, Cairo's error surface makes this write fail as well, so
    // false covers both cases.
    const bool ok = cairo_surface_write_to_png(sheet, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace assetgen
