#include "Picture.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace assetgen {

Picture::Picture(const PictureEntry& entry)
    : entry_(entry),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width(), entry.height())),
      cr_(cairo_create(surface_)) {
    layout_.begin("", entry.width(), entry.height());
    layout_.attach(surface_);
}

Picture::~Picture() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Picture::frames(const std::function<void(cairo_t*, int, double, double)>& draw, double displayAspect) {
    const int fw = entry_.frameWidth;
    const int fh = entry_.frameHeight;
    const double vh = fh;
    const double vw = displayAspect > 0 ? fh * displayAspect : fw;
    // Every frame is drawn into a cell of its own, with a layout check of its own, so the frames of a
    // long sheet are shared out over the cores; the cells are then put into the sheet in order, so
    // the picture is the same however many threads drew it.
    const auto frames = static_cast<size_t>(entry_.frames);
    std::vector<cairo_surface_t*> cells(frames, nullptr);
    std::vector<LayoutCheck> checks(frames);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < frames; i = next++) {
            cells[i] = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fw, fh);
            checks[i].begin("frame " + std::to_string(i + 1), fw, fh);
            checks[i].attach(cells[i]);
            cairo_t* cc = cairo_create(cells[i]);
            cairo_scale(cc, fw / vw, fh / vh);
            draw(cc, static_cast<int>(i) + 1, vw, vh);
            cairo_destroy(cc);
            checks[i].finish();
        }
    };
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, frames);
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back(worker);
    worker();
    for (std::thread& t : helpers)
        t.join();
    for (size_t i = 0; i < frames; ++i) {
        const int col = static_cast<int>(i) % entry_.columns;
        const int row = static_cast<int>(i) / entry_.columns;
        cairo_save(cr_);
        cairo_set_source_surface(cr_, cells[i], col * fw, row * fh);
        cairo_rectangle(cr_, col * fw, row * fh, fw, fh);
        cairo_fill(cr_);
        cairo_restore(cr_);
        cairo_surface_destroy(cells[i]);
        layout_.take(checks[i]);
    }
}

void Picture::whole(const std::function<void(cairo_t*, double, double)>& draw, double displayAspect) {
    const double vh = height();
    const double vw = vh * displayAspect;
    cairo_save(cr_);
    cairo_scale(cr_, width() / vw, 1);
    draw(cr_, vw, vh);
    cairo_restore(cr_);
}

const std::vector<std::string>& Picture::layoutProblems() {
    layout_.finish();
    return layout_.problems();
}

void Registry::add(std::string_view path, Drawer draw) {
    auto [it, inserted] = drawers_.emplace(std::string(path), std::move(draw));
    if (!inserted)
        ++duplicates_;
}

const Drawer* Registry::find(std::string_view path) const {
    auto it = drawers_.find(path);
    return it == drawers_.end() ? nullptr : &it->second;
}

}  // namespace assetgen
