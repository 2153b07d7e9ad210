// The More page of the options screen and its buttons: the panel with its row labels, the "MORE"
// button the options screen opens it with, the history button and the reminder's four choices, each
// dark and lit. Buttons are drawn at twice their size for half scale; the panel at one pixel per
// design unit, like the options panel.

#include <string>

#include "Layout.h"
#include "Picture.h"
#include "Widgets.h"
#include "core/PlayReminder.h"

namespace assetgen {

namespace {

using namespace palette;

// A row of the panel: its label, the design y of its centre from the panel's centre, and the design x
// where the game's controls on it begin (the label must end before them).
struct MoreRow {
    const char* label;
    double y;
    double controlsFromX;
};
// The game places its controls at these heights and from these x (lobby/MoreLayout.h).
constexpr MoreRow kRows[] = {
    {"Quick Spin", -86, 88},    {"Calm Mode", -52, 88},  {"Music", -18, 47},        {"Effects", 16, 47},
    {"Play Reminder", 50, -10}, {"Screen Fit", 84, -10}, {"Spin History", 118, 88},
};
constexpr double kRowHalfHeight = 16;
constexpr double kRowInset = 18;

void moreBackground(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    panel(cr, 4, 4, w - 8, h - 10, 18, hex("#4a1a6e"), hex("#1a0630"), 3);
    // The title and the rows' labels are written live by the game (lobby/PanelWords.h), in the rooms
    // kept for them here.
    for (const MoreRow& row : kRows) {
        const double y = h / 2 + row.y;
        const double controls = w / 2 + row.controlsFromX;
        LayoutBox bar(cr, std::string(row.label) + " row", kRowInset, y - kRowHalfHeight, w - 2 * kRowInset,
                      2 * kRowHalfHeight);
        roundedRect(cr, kRowInset, y - kRowHalfHeight, w - 2 * kRowInset, 2 * kRowHalfHeight, 12);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        // The label's room ends short of the controls the game draws over the row.
        LayoutBox room(cr, std::string(row.label) + " label", kRowInset + 4, y - kRowHalfHeight,
                       controls - 6 - (kRowInset + 4), 2 * kRowHalfHeight);
    }
}

// One of the reminder's choices: a small plate (its word written by the game), lit green when it is the one
// chosen.
void reminderPlate(Picture& p, bool lit) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    const Rgba base = lit ? kGreen : hex("#5a5060");
    buttonBody(cr, 3, 3, w - 6, h - 8, (h - 8) * 0.4, base, false);
    // The label is the game's live caption (ui/ButtonCaptions.h).
}

// The file of a reminder choice: "assets/graphics/reminder" + Off, 30, 60 or 120, then "Lit" when lit.
std::string reminderFile(std::string_view id, bool lit) {
    std::string name(id);
    if (name == "off")
        name = "Off";
    return "assets/graphics/reminder" + name + (lit ? "Lit" : "") + ".png";
}

}  // namespace

void addMorePage(Registry& r) {
    r.add("assets/graphics/moreBackground.png", moreBackground);
    for (bool pressed : {false, true}) {
        const std::string click = pressed ? "Click" : "";
        r.add("assets/graphics/more" + click + ".png", [pressed](Picture& p) {
            labelButton(p.cr(), p.width(), p.height(), kPurple, pressed, "", 24);
        });
        r.add("assets/graphics/moreHistory" + click + ".png",
              [pressed](Picture& p) { labelButton(p.cr(), p.width(), p.height(), kTeal, pressed, "", 24); });
    }
    for (bool lit : {false, true}) {
        const std::string suffix = lit ? "Lit.png" : ".png";
        // The screen fit's two choices: wider plates of the reminder's kind.
        r.add("assets/graphics/fitKeep" + suffix, [lit](Picture& p) { reminderPlate(p, lit); });
        r.add("assets/graphics/fitStretch" + suffix, [lit](Picture& p) { reminderPlate(p, lit); });
    }
    for (const PlayReminderTexts::Choice& choice : PlayReminderTexts::kChoices) {
        for (bool lit : {false, true}) {
            r.add(reminderFile(choice.id, lit), [lit](Picture& p) { reminderPlate(p, lit); });
        }
    }
}

}  // namespace assetgen
