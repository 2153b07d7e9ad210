#pragma once

#include <cstdint>
#include <functional>

class HeadlessDriver;
class Stage;

// The browser build's ties to its page (web/index.html); only built for the browser.
namespace web {

// Lets the page run script commands on the running game through Module.slotsScript(text), which
// returns {code, out, err} as the headless driver would give them. The driver must live as long as
// the page.
void exposeDriver(HeadlessDriver& driver);

// Lets the page's tests see the areas the last frame drew and draw the picture shown again whole
// (slots_drawn_areas, slots_draw_whole). The stage must live as long as the page.
void exposeStage(Stage& stage);

// Starts copying the documents folder to the browser's lasting storage; the page runs one copy at a
// time and one more after it when saves came in meanwhile, so the last save always lands.
void persistDocuments();

// Lets the page hand the game over to another tab (web/one-tab.js): save runs (the record as it
// stands), then the frame loop stops for good.
void onHandOver(std::function<void()> save);

// What the page's lasting storage says of the write-backs (see web/persist.js).
struct StorageState {
    bool kept = true;             // false: the page writes nothing back (no storage, or its read failed)
    bool failing = false;         // write-backs keep failing; the page retries them
    std::uint64_t requested = 0;  // write-backs asked for so far
    std::uint64_t stored = 0;     // the latest of them that reached the storage whole
};
// The page's storage as it stands now.
StorageState storageState();

// Whether the browser asks for less motion now (prefers-reduced-motion: reduce); false where the
// browser cannot say.
bool prefersReducedMotion();

}  // namespace web
