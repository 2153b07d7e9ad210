#pragma once

// A picture being generated: one Cairo surface shaped by its manifest entry, drawn whole or frame
// by frame, and the table that maps every manifest path to the function that draws it.

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Layout.h"
#include "Manifest.h"

namespace assetgen {

class Picture {
  public:
    explicit Picture(const PictureEntry& entry);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    const PictureEntry& entry() const { return entry_; }
    double width() const { return entry_.width(); }
    double height() const { return entry_.height(); }

    // A context over the whole picture in pixels (for single pictures).
    cairo_t* cr() { return cr_; }

    // Draws each frame with `draw(cr, frame, w, h)`, frame counted from 1, into its own cell of the
    // sheet. The drawing space is w x h: the frame's pixels, or, when displayAspect is given (the
    // width / height the game shows the frame at), a space of that shape squeezed into the frame so
    // that the game's stretch brings circles back to circles.
    void frames(const std::function<void(cairo_t*, int, double, double)>& draw, double displayAspect = 0);

    // Single pictures shown stretched to a different shape: a context whose user space has the
    // shown aspect, as for frames.
    void whole(const std::function<void(cairo_t*, double, double)>& draw, double displayAspect);

    cairo_surface_t* surface() { return surface_; }

    // Ends the layout check of the drawing and returns what is wrong with it (a text out of its box,
    // two boxes or texts on top of each other); empty when the layout is sound. Call once drawn.
    const std::vector<std::string>& layoutProblems();
    // Whether the drawing wrote any text (words that grow soft when the picture is enlarged).
    bool hasWords() const { return layout_.hasTexts(); }

  private:
    PictureEntry entry_;
    LayoutCheck layout_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

using Drawer = std::function<void(Picture&)>;

// Every drawing function by manifest path.
class Registry {
  public:
    // Registers the drawer of one path; a second drawer for the same path is a programming error
    // reported by `duplicates`.
    void add(std::string_view path, Drawer draw);
    const Drawer* find(std::string_view path) const;
    const std::map<std::string, Drawer, std::less<>>& all() const { return drawers_; }
    int duplicates() const { return duplicates_; }

  private:
    std::map<std::string, Drawer, std::less<>> drawers_;
    int duplicates_ = 0;
};

// The drawers of each subject; each file registers its own.
void addBoardFrame(Registry& r);
void addHud(Registry& r);
void addButtons(Registry& r);
void addBoostPanel(Registry& r);
void addSheets(Registry& r);
void addOverlays(Registry& r);
void addMenus(Registry& r);
void addMorePage(Registry& r);
void addHistory(Registry& r);
void addShop(Registry& r);
void addLobby(Registry& r);
void addCanyonSymbols(Registry& r);
void addDeerSymbols(Registry& r);
void addJungleSymbols(Registry& r);
void addCanyonFeatures(Registry& r);
void addDeerFeatures(Registry& r);
void addJungleFeatures(Registry& r);
void addBackgrounds(Registry& r);
void addPaytables(Registry& r);

}  // namespace assetgen
