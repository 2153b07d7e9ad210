/*
 * Converts a Cairo surface to a PNG through libpng, one row at a time. writePng reads the
 * surface's own memory, and the helper rewrites a row as straight RGBA into one reused buffer,
 * which libpng then compresses into the file. libpng reports an error by jumping back to the
 * setjmp point, so set-up, writing and clean-up are arranged around that landing place.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace assetgen {

namespace {

// zlib's level 6 (libpng's default) spent most of the generator's time for files a few per cent
// smaller; 3 keeps them within about a tenth of that at a fraction of the time.
constexpr int kCompressionLevel = 3;

// One row of premultiplied native-endian ARGB as straight RGBA bytes.
void unpremultiply(const unsigned char* in, int width, unsigned char* out) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, in + x * 4, 4);
        const unsigned a = pixel >> 24;
        unsigned char* o = out + x * 4;
        // Zero alpha is handled apart because the division below would be by zero.
        if (a == 0) {
            o[0] = o[1] = o[2] = o[3] = 0;
            continue;
        }
        const unsigned c[3] = {(pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff};
        // Adding a / 2 rounds to nearest: a = 128 and c = 64 give (16320 + 64) / 128 = 128. A
        // premultiplied channel never exceeds a, so the result fits a byte.
        for (int k = 0; k < 3; ++k)
            o[k] = static_cast<unsigned char>((c[k] * 255 + a / 2) / a);
        o[3] = static_cast<unsigned char>(a);
    }
}

}  // namespace

bool writePng(cairo_surface_t* surface, const std::string& file) {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return false;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr;
    std::vector<unsigned char> row(static_cast<size_t>(width) * 4);
    // A libpng error in the block below returns here with a non-zero value, skips the writing and
    // falls through to the clean-up.
    if (ok && setjmp(png_jmpbuf(png)) != 0)
        ok = false;
    if (ok) {
        png_init_io(png, out);
        png_set_compression_level(png, kCompressionLevel);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            unpremultiply(data + static_cast<size_t>(y) * stride, width, row.data());
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    // fclose comes first so that the file is closed even when ok is false, and a failure to flush
    // the last bytes counts too.
    return std::fclose(out) == 0 && ok;
}

}  // namespace assetgen
