#include "board/BoardTimers.h"

#include <algorithm>

TimerId BoardTimers::after(double ms, std::function<void()> fn) {
    // Forget the ones that have fired, so the list stays as short as what is pending.
    std::erase_if(ids_, [this](TimerId id) { return !runtime_.isPending(id); });
    const TimerId id = runtime_.performWithDelay(ms, std::move(fn));
    ids_.push_back(id);
    return id;
}

void BoardTimers::cancelAll() {
    for (const TimerId id : ids_)
        runtime_.cancel(id);
    ids_.clear();
}

int BoardTimers::pendingCount() const {
    return static_cast<int>(
        std::count_if(ids_.begin(), ids_.end(), [this](TimerId id) { return runtime_.isPending(id); }));
}
