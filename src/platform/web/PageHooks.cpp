#include "platform/web/PageHooks.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/Stage.h"
#include "platform/headless/HeadlessDriver.h"

namespace {
HeadlessDriver* pageDriver = nullptr;
Stage* pageStage = nullptr;
std::string lastAnswer;
std::function<void()> saveForHandOver;
}  // namespace

// Called by the page when another tab takes the game over (see web/one-tab.js).
extern "C" EMSCRIPTEN_KEEPALIVE void slots_hand_over() {
    if (saveForHandOver)
        saveForHandOver();
    emscripten_pause_main_loop();
}

// Called by the page (see web/page.js); the answer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* slots_script(const char* text) {
    if (pageDriver == nullptr)
        return "{\"code\":2,\"out\":\"\",\"err\":\"the game has not started\"}";
    std::istringstream script(text == nullptr ? "" : text);
    std::ostringstream out, err;
    const int code = pageDriver->run(script, out, err);
    lastAnswer = nlohmann::json{{"code", code}, {"out", out.str()}, {"err", err.str()}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    return lastAnswer.c_str();
}

// Called by the page's tests: the areas the last drawn frame drew, as JSON [[x, y, w, h], ...] in
// canvas pixels; the answer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* slots_drawn_areas() {
    nlohmann::json areas = nlohmann::json::array();
    if (pageStage != nullptr) {
        for (const PixelRect& r : pageStage->lastDrawnAreas())
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    lastAnswer = areas.dump();
    return lastAnswer.c_str();
}

// Called by the page's tests: how the last drawn frame used the still layer, as JSON {"calls": the
// calls it copied from the layer instead of drawing them, "drawn": the layers drawn since the start};
// the answer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* slots_still_layer() {
    nlohmann::json still{{"calls", 0}, {"drawn", 0}};
    if (pageStage != nullptr)
        still = {{"calls", pageStage->lastStillCalls()}, {"drawn", pageStage->stillLayersDrawn()}};
    lastAnswer = still.dump();
    return lastAnswer.c_str();
}

// Called by the page's tests: draws the picture shown again, whole, with no time passing, so that
// what the frames drawn by parts left on the canvas can be held against it.
extern "C" EMSCRIPTEN_KEEPALIVE void slots_draw_whole() {
    if (pageStage == nullptr)
        return;
    pageStage->invalidate();
    pageStage->render();
}

// Read at each question, so a change of the system's setting counts from the next effect on. The
// body is JavaScript: loose comparisons only, as a strict one does not survive C++ tokens.
// clang-format off
EM_JS(int, slots_prefers_reduced_motion, (), {
    if (typeof window == 'undefined' || typeof window.matchMedia != 'function')
        return 0;
    return window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});
EM_JS(int, slots_storage_flags, (), {
    var s = Module.slotsStorage;
    if (!s)
        return 1;
    return (s.kept ? 1 : 0) + (s.failing ? 2 : 0);
});
EM_JS(double, slots_storage_requested, (), { return Module.slotsStorage ? Module.slotsStorage.requested : 0; });
EM_JS(double, slots_storage_stored, (), { return Module.slotsStorage ? Module.slotsStorage.stored : 0; });
// clang-format on

namespace web {

StorageState storageState() {
    const int flags = slots_storage_flags();
    StorageState state;
    state.kept = (flags & 1) != 0;
    state.failing = (flags & 2) != 0;
    state.requested = static_cast<std::uint64_t>(slots_storage_requested());
    state.stored = static_cast<std::uint64_t>(slots_storage_stored());
    return state;
}

bool prefersReducedMotion() {
    return slots_prefers_reduced_motion() != 0;
}

void onHandOver(std::function<void()> save) {
    saveForHandOver = std::move(save);
}

void exposeDriver(HeadlessDriver& driver) {
    pageDriver = &driver;
}

void exposeStage(Stage& stage) {
    pageStage = &stage;
}

void persistDocuments() {
    EM_ASM({
        if (Module.slotsPersist)
            Module.slotsPersist();
    });
}

}  // namespace web
