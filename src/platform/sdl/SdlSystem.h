#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdl {

// SDL, SDL_image and SDL_ttf for one run, quit on destruction. Headless sets the dummy video and
// audio drivers before SDL starts, so a run needs no display and no sound card.
class System {
  public:
    explicit System(bool headless);
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    // False (after a stderr line) when SDL could not start.
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

// The length of a WAV file in ms, or -1 (after one stderr line) when it is missing or undecodable.
double soundLengthMs(const std::filesystem::path& file);

// Opens a link with the system's handler.
void openURL(const std::string& url);

// An RGBA picture in memory: pixels row by row, 4 bytes each (red, green, blue, alpha).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};
// Reads a picture file (PNG and the other SDL_image formats); nothing when it cannot.
std::optional<RgbaImage> readImage(const std::filesystem::path& file);
// Writes a PNG file; false when it cannot.
bool writePng(const std::filesystem::path& file, const RgbaImage& image);

}  // namespace sdl
