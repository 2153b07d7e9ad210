// Preloaded into the game by window-frames.sh: counts the frames the game presents (whole, or in
// parts of the window) and the time they take, in a small file the script reads while the game
// runs (no system call per frame).
// The file given by SLOTS_PRESENT_COUNTER holds two 64-bit numbers: presents, nanoseconds spent
// presenting.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

static volatile uint64_t* counters;

static void openCounters(void) {
    const char* path = getenv("SLOTS_PRESENT_COUNTER");
    if (path == NULL)
        return;
    const int fd = open(path, O_RDWR | O_CREAT, 0644);
    if (fd < 0 || ftruncate(fd, 16) != 0)
        return;
    void* map = mmap(NULL, 16, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (map != MAP_FAILED)
        counters = (volatile uint64_t*)map;
}

static uint64_t nowNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (real == NULL) {
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
        if (counters == NULL)
            openCounters();
    }
    const uint64_t start = nowNs();
    real(renderer);
    if (counters != NULL) {
        counters[1] += nowNs() - start;
        counters[0] += 1;
    }
}

// A frame drawn only in parts is shown by updating those parts of the window's surface.
int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    static int (*real)(void*, const void*, int);
    if (real == NULL) {
        real = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
        if (counters == NULL)
            openCounters();
    }
    const uint64_t start = nowNs();
    const int result = real(window, rects, count);
    if (counters != NULL) {
        counters[1] += nowNs() - start;
        counters[0] += 1;
    }
    return result;
}
