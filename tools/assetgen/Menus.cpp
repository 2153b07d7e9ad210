// The options screen and the small buttons of the overlays: close, page arrows, sound switch, rate
// and mail. Close and the arrows are shown at mScale (one pixel per design unit); the options
// buttons are drawn at twice their size for half scale.

#include <string>

#include "Picture.h"
#include "Widgets.h"

namespace assetgen {

namespace {

using namespace palette;

// The options panel; the game labels its rows at design y -60, -15, 30, 75 from the panel's centre and
// their buttons belong at design x +70.
void optionsBackground(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    panel(cr, 4, 4, w - 8, h - 10, 18, hex("#4a1a6e"), hex("#1a0630"), 3);
    // The title and the rows' labels are written live by the game (lobby/PanelWords.h).
    for (int i = 0; i < 4; ++i) {
        const double y = h / 2 - 60 + i * 45;
        roundedRect(cr, 18, y - 17, w - 36, 34, 12);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
    }
}

// The centre and radius come from the width alone and serve for both axes, so the picture has to
// be square for the button to sit in its middle.
void closeButton(Picture& p, bool pressed) {
    cairo_t* cr = p.cr();
    const double c = p.width() / 2;
    // The press transform stays on the context until the restore, so the body and the cross move
    // together and nothing drawn later is affected.
    cairo_save(cr);
    pressTransform(cr, p.width(), p.height(), pressed);
    roundBody(cr, c, c, c - 2, kRed, pressed);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Half the cross's extent: a picture 40 wide has c = 20 and d = 7.2, so the strokes run from
    // 12.8 to 27.2, plus 1.6 for the round caps.
    const double d = c * 0.36;
    cairo_move_to(cr, c - d, c - d);
    cairo_line_to(cr, c + d, c + d);
    cairo_move_to(cr, c + d, c - d);
    cairo_line_to(cr, c - d, c + d);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void arrowButton(Picture& p, bool right, bool pressed) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    cairo_save(cr);
    pressTransform(cr, w, h, pressed);
    // The outline is built on the context passed in, because the shadow hands its callback one to
    // draw on. The left arrow mirrors the right one, each x becoming w - x, with a notch 6 deep in
    // the back edge.
    auto arrow = [&](cairo_t* c) {
        if (right) {
            polygon(c, {{5, 4}, {w - 3, h / 2}, {5, h - 4}, {11, h / 2}});
        } else {
            polygon(c, {{w - 5, 4}, {3, h / 2}, {w - 5, h - 4}, {w - 11, h / 2}});
        }
    };
    if (!pressed) {
        shadow(cr, 0, 2, 2, 0.6, [&](cairo_t* c) {
            arrow(c);
            cairo_fill(c);
        });
    }
    arrow(cr);
    setSource(cr, goldGradient(4, h - 4));
    // Keeps the path so that the stroke below can outline the same shape.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.35, 0.18, 0, 1);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (pressed) {
        // The stroke has used up the path, so it is built again for the dark veil that marks the
        // pressed state.
        arrow(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A sound switch: a pill with a knob at the lit or the dark end.
void soundSwitch(Picture& p, bool on) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    buttonBody(cr, 4, 4, w - 8, h - 10, (h - 10) / 2, on ? kGreen : hex("#5a5060"), false);
    // The word (ON, OFF) is the game's live caption (ui/ButtonCaptions.h).
    const double kx = on ? w - h / 2 - 4 : h / 2 + 2;
    roundBody(cr, kx, h / 2 - 2, h / 2 - 9, hex("#f0f0f0"), false);
}

}  // namespace

void addMenus(Registry& r) {
    r.add("assets/graphics/optionsBackground.png", optionsBackground);
    r.add("assets/graphics/on.png", [](Picture& p) { soundSwitch(p, true); });
    r.add("assets/graphics/off.png", [](Picture& p) { soundSwitch(p, false); });
    for (bool pressed : {false, true}) {
        const std::string click = pressed ? "Click" : "";
        r.add("assets/graphics/close" + click + ".png", [pressed](Picture& p) { closeButton(p, pressed); });
        r.add("assets/graphics/next" + click + ".png",
              [pressed](Picture& p) { arrowButton(p, true, pressed); });
        r.add("assets/graphics/back" + click + ".png",
              [pressed](Picture& p) { arrowButton(p, false, pressed); });
        r.add("assets/graphics/rate" + click + ".png", [pressed](Picture& p) {
            labelButton(p.cr(), p.width(), p.height(), kOrange, pressed, "", 26,
                        [](cairo_t* cr, double x, double y, double, double h) {
                            starIcon(cr, x + 20, y + h / 2, 12);
                        });
        });
        r.add("assets/graphics/mail" + click + ".png", [pressed](Picture& p) {
            labelButton(p.cr(), p.width(), p.height(), kBlue, pressed, "", 26,
                        [](cairo_t* cr, double x, double y, double, double h) {
                            const double ex = x + 8, ey = y + h / 2 - 8;
                            cairo_rectangle(cr, ex, ey, 22, 16);
                            setColour(cr, hex("#ffffff"));
                            cairo_fill(cr);
                            cairo_move_to(cr, ex, ey);
                            cairo_line_to(cr, ex + 11, ey + 9);
                            cairo_line_to(cr, ex + 22, ey);
                            cairo_set_source_rgba(cr, 0.1, 0.2, 0.5, 1);
                            cairo_set_line_width(cr, 1.5);
                            cairo_stroke(cr);
                        });
        });
    }
}

}  // namespace assetgen
