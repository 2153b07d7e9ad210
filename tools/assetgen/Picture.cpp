#include "Picture.h"

#include <string>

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
    // Each frame is drawn into a cell of its own with a layout check of its own: its texts must stay
    // inside the frame. (Drawing the frames of one sheet on several threads gained nothing once the
    // files themselves are shared out over the cores, and slowed the sanitizer build.)
    for (int frame = 1; frame <= entry_.frames; ++frame) {
        cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fw, fh);
        LayoutCheck check;
        check.begin("frame " + std::to_string(frame), fw, fh);
        check.attach(cell);
        cairo_t* cc = cairo_create(cell);
        cairo_scale(cc, fw / vw, fh / vh);
        draw(cc, frame, vw, vh);
        cairo_destroy(cc);
        check.finish();
        layout_.take(check);
        const int col = (frame - 1) % entry_.columns;
        const int row = (frame - 1) / entry_.columns;
        cairo_save(cr_);
        cairo_set_source_surface(cr_, cell, col * fw, row * fh);
        cairo_rectangle(cr_, col * fw, row * fh, fw, fh);
        cairo_fill(cr_);
        cairo_restore(cr_);
        cairo_surface_destroy(cell);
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
