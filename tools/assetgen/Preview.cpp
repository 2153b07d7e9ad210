/*
 * Rebuilds the board screens from picture files under a root folder and saves one PNG per board. A
 * Composer holds the canvas and a cache of loaded pictures; preview paints on it from back to
 * front, so the order of its calls decides what covers what. Positions are design units with the
 * origin at the centre of the screen. A picture that cannot be loaded is left out and does not
 * count as a failure; the result reports only whether the mock-ups were written.
 */
#include "Preview.h"

#include <cairo.h>

#include <map>
#include <string>

#include "Draw.h"
#include "Manifest.h"
#include "core/Random.h"

namespace assetgen {

namespace {

// Design units to preview pixels: the 640 x 360 frame shown at 1280 x 720.
constexpr double kZoom = 2;

class Composer {
  public:
    Composer(std::string root) : root_(std::move(root)) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 720);
        cr_ = cairo_create(surface_);
        // Scaling before translating keeps the shift in design units: (-320, -180) lands on pixel
        // (0, 0) and (0, 0) on pixel (640, 360).
        cairo_scale(cr_, kZoom, kZoom);
        cairo_translate(cr_, 320, 180);
    }
    ~Composer() {
        // The cache owns the surfaces that load hands out, so callers must not destroy them.
        for (auto& [name, s] : cache_)
            cairo_surface_destroy(s);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    // Reads a picture on first use and returns the cached surface afterwards. Cairo reports a
    // failed read through the surface's status, not a null pointer; that surface is cached as
    // well, so the file is not tried again, and image checks the status.
    cairo_surface_t* load(const std::string& path) {
        auto it = cache_.find(path);
        if (it != cache_.end())
            return it->second;
        cairo_surface_t* s = cairo_image_surface_create_from_png((root_ + "/" + path).c_str());
        cache_[path] = s;
        return s;
    }

    // Draws a picture (or one frame of a sheet of frameW x frameH) scaled by (sx, sy), its anchor
    // (ax, ay in 0..1 of its size) at design position (x, y).
    void image(const std::string& path, double x, double y, double sx, double sy, double ax = 0.5,
               double ay = 0.5, int frame = 0, double frameW = 0, double frameH = 0) {
        cairo_surface_t* s = load(path);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
            return;
        double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        double fx = 0, fy = 0;
        // Frames count from 1, row by row; 0 takes the whole picture. In a sheet 850 wide with
        // frames of 170 x 144 there are 5 columns, so frame 7 starts at (170, 144). The sheet must
        // be at least frameW wide, since cols is a divisor.
        if (frame > 0) {
            const int cols = static_cast<int>(w / frameW);
            fx = ((frame - 1) % cols) * frameW;
            fy = ((frame - 1) / cols) * frameH;
            w = frameW;
            h = frameH;
        }
        cairo_save(cr_);
        // The anchor offset uses the scaled size because the translation happens before the
        // scaling.
        cairo_translate(cr_, x - ax * w * sx, y - ay * h * sy);
        cairo_scale(cr_, sx, sy);
        cairo_rectangle(cr_, 0, 0, w, h);
        // The clip keeps neighbouring frames of the sheet out; the restore below lifts it again.
        cairo_clip(cr_);
        cairo_set_source_surface(cr_, s, -fx, -fy);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

    // Draws flat text: equal top and bottom colours cancel the gradient, and outline and shadow
    // are set to zero.
    void label(const std::string& text, double x, double y, double size, Rgba colour, bool left = false) {
        TextStyle s;
        s.size = size;
        s.top = colour;
        s.bottom = colour;
        s.outlineWidth = 0;
        s.shadowAlpha = 0;
        if (left) {
            textLeft(cr_, text, x, y, s);
        } else {
            // The parameter `text` hides the function of that name, hence the qualified call.
            assetgen::text(cr_, text, x, y, s);
        }
    }

    // Uses Cairo's own PNG writer; the canvas is RGB24, which writePng turns down.
    bool write(const std::string& file) {
        return cairo_surface_write_to_png(surface_, file.c_str()) == CAIRO_STATUS_SUCCESS;
    }

  private:
    std::string root_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::map<std::string, cairo_surface_t*> cache_;
};

// The name serves both as the folder under assets and in the output file's name. Cells and gaps
// are in design units, frameW and frameH in pixels of the symbol sheet, and symbols is the upper
// bound for the random frame.
struct Board {
    std::string name;
    int rows;
    double cellW, cellH, gapX, gapY;
    double frameW, frameH;
    int symbols;
};

bool preview(const std::string& root, const Board& b, const std::string& file) {
    Composer c(root);
    const std::string world = "assets/" + b.name + "/";
    c.image(world + "background.png", -kBoardBackgroundWidth / 2.0, -kBoardBackgroundHeight / 2.0, 1, 1, 0,
            0);
    // The constant seed starts each board from the same generator state, so reruns can be
    // compared.
    Random rnd(3);
    for (int r = 0; r < 5; ++r) {
        for (int row = 0; row < b.rows; ++row) {
            // Columns step by cell plus gap: for canyon 84 + 7.5 = 91.5, which puts the fifth at
            // -224.8 + 366 = 141.2.
            const double x = -224.8 + r * (b.cellW + b.gapX), y = -153 + row * (b.cellH + b.gapY);
            c.image(world + "slotGraphics.png", x, y, b.cellW / b.frameW, b.cellH / b.frameH, 0, 0,
                    rnd.uniform(1, b.symbols), b.frameW, b.frameH);
            // One sample win border, in the second column and second row, painted straight after
            // its symbol so that it lies on top.
            if (r == 1 && row == 1) {
                c.image("assets/graphics/border.png", x, y, b.cellW / 96, b.cellH / 96, 0, 0, 10, 96, 96);
            }
        }
    }
    c.image("assets/graphics/backgroundFrame.png", -320, -180, 1, 1, 0, 0);
    const double top = -167.85;
    c.image("assets/graphics/coinsBorder.png", -272, top, 1, 1, 0, 0.5);
    c.image("assets/graphics/coin.png", -253.6, top, 0.5, 0.5);
    c.label("1,234,567", -240, top, 14, {0.855, 0.65, 0, 1}, true);
    c.image("assets/graphics/gemsBorder.png", -44, top, 1, 1, 0, 0.5);
    c.image("assets/graphics/gem.png", -20, top, 0.5, 0.5);
    c.label("25", -4, top, 14, {0.855, 0.65, 0, 1}, true);
    c.image("assets/graphics/levelBarBackground.png", 136, top, 136.0 / 110, 1, 0, 0.5);
    // The fill has the same left anchor as its background and 0.6 of its horizontal scale, so it
    // shows a bar 60% full; the frame then covers its edges.
    c.image("assets/graphics/levelBar.png", 136, top, 136.0 / 110 * 0.6, 1, 0, 0.5);
    c.image("assets/graphics/levelBarFrame.png", 136, top, 136.0 / 110, 1, 0, 0.5);
    c.image("assets/graphics/star.png", 136, top, 0.5, 0.5);
    c.label("12", 208, top, 12, {1, 1, 1, 1});
    c.label("5,000", -48, 168.75, 14, {1, 1, 1, 1});
    c.image("assets/graphics/totalBet.png", -48, 150.75, 0.5, 0.5);
    c.label("12,500", 136, 168.75, 14, {0.855, 0.65, 0, 1});
    c.image("assets/graphics/lastWin.png", 136, 150.75, 0.5, 0.5);
    // The keys are file names without the extension.
    const std::map<std::string, std::pair<double, double>> buttons = {
        {"boost", {-264, 126}},       {"spin", {264, 126}},         {"buy", {-88, top}},
        {"option", {296, top}},       {"freeCoins", {276, -85.5}},  {"betPlus", {20, 159.75}},
        {"betMinus", {-120, 159.75}}, {"payTable", {-172, 159.75}}, {"menu", {-296, top}},
        {"vungle", {276, 22.5}}};
    for (const auto& [name, pos] : buttons)
        c.image("assets/graphics/" + name + ".png", pos.first, pos.second, 0.5, 0.5);
    // Drawn apart from the table, where the key "buy" is already taken by the other position.
    c.image("assets/graphics/buy.png", 84, top, 0.5, 0.5);
    c.image("assets/graphics/boostCircle3.png", 296, 67.5, 0.5, 0.5);
    c.label("00:12:34", 276, -67.5, 12, {80 / 255.0, 0, 80 / 255.0, 1});
    return c.write(file);
}

}  // namespace

bool writePreviews(const std::string& root, const std::string& folder) {
    const Board boards[] = {{"canyon", 4, 84, 69.75, 7.5, 2.5, 170, 144, 13},
                            {"deer", 3, 88, 92.25, 2.8, 4.5, 171, 171, 10},
                            {"jungle", 3, 88, 92.25, 2.8, 4.5, 170, 144, 12}};
    bool ok = true;
    // preview stands before && so that one board's failure does not keep the rest from being
    // written.
    for (const Board& b : boards)
        ok = preview(root, b, folder + "/board-" + b.name + ".png") && ok;
    return ok;
}

}  // namespace assetgen
