// The generated asset root holds every file the game loads, with the geometry the screens cut and
// place them by, and every sound decodes as 16-bit PCM of its intended length.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Manifest.h"
#include "SheetParts.h"

namespace fs = std::filesystem;
using assetgen::kSounds;
using assetgen::PictureEntry;
using assetgen::SoundEntry;

namespace {

// The pictures the generator draws for the shipped boards.
const std::vector<PictureEntry>& manifestPictures() {
    // Built on the first call and kept until the process ends, so the pointers findPicture returns
    // and the string views the tests hold into its paths stay valid.
    static const assetgen::PictureList list = assetgen::shippedPictures();
    return list.pictures;
}

// A path taken from SLOTS_BINARY_DIR lets the tests run from another directory; without it the
// assets must lie under the current one.
fs::path assetRoot() {
    const char* dir = std::getenv("SLOTS_BINARY_DIR");
    return dir != nullptr ? fs::path(dir) : fs::current_path();
}

// A file that cannot be opened comes back as an empty vector rather than an error, so callers must
// check the size before they index into it.
std::vector<unsigned char> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Big-endian, as PNG stores its numbers. The caller must have checked that four bytes exist at
// `at`. The top byte is widened before the shift because 0x80 or more shifted by 24 would not fit
// a signed int.
std::uint32_t be32(const std::vector<unsigned char>& b, size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}
// Little-endian, as RIFF stores its numbers, with the same precondition as be32.
std::uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t le16(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Width and height mean something only when valid is true; the default value doubles as the
// failure result.
struct PngSize {
    bool valid = false;
    std::uint32_t width = 0, height = 0;
};

// The size from a PNG's header chunk; invalid when the signature or IHDR is missing.
PngSize pngSize(const fs::path& path) {
    const std::vector<unsigned char> b = readFile(path);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8-byte signature plus a whole IHDR chunk: 4 for length, 4 for type, 13 of
    // data and 4 of checksum. The size test comes first so that no later read runs past the end.
    if (b.size() < 33 || !std::equal(signature, signature + 8, b.begin()))
        return {};
    // The chunk type follows the 8 signature bytes and the 4 length bytes, hence offset 12; width
    // and height open the data at 16 and 20.
    if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return {};
    return {true, be32(b, 16), be32(b, 20)};
}

// Check valid before anything else: a file that breaks off part-way can leave the format or some
// samples filled in while valid stays false.
struct Wav {
    bool valid = false;
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
};

// Decodes a RIFF/WAVE file: the fmt chunk and the data chunk's 16-bit samples.
Wav readWav(const fs::path& path) {
    const std::vector<unsigned char> b = readFile(path);
    Wav wav;
    // The RIFF size field leaves out its own first 8 bytes: a 244-byte file must say 236. A
    // truncated file or one with extra bytes at its end is therefore rejected here.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE" || le32(b, 4) + 8 != b.size()) {
        return wav;
    }
    bool haveFormat = false, haveData = false;
    // `at` stands on a chunk header, 4 bytes of id and 4 of size, starting after the 12-byte
    // RIFF/WAVE header. Chunks with other ids are stepped over.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = le32(b, at + 4);
        if (at + 8 + size > b.size())
            return wav;
        if (id == "fmt " && size >= 16) {
            wav.format = le16(b, at + 8);
            wav.channels = le16(b, at + 10);
            wav.rate = le32(b, at + 12);
            // The byte rate and block align, at offsets 16 to 21, are skipped.
            wav.bits = le16(b, at + 22);
            haveFormat = true;
        } else if (id == "data") {
            // Writing the bound as i + 1 < size drops an odd last byte and copes with an empty
            // chunk: size 5 gives two samples, size 0 none. Samples are read as 16-bit whatever
            // the fmt chunk says, so the caller has to check bits itself.
            for (size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(le16(b, at + 8 + i)));
            }
            haveData = true;
        }
        // Chunks are padded to an even length, and the pad byte is not counted in size: a 5-byte
        // chunk at 12 puts the next header at 12 + 8 + 5 + 1 = 26.
        at += 8 + size + (size % 2);
    }
    wav.valid = haveFormat && haveData;
    return wav;
}

const PictureEntry* findPicture(std::string_view path) {
    for (const PictureEntry& p : manifestPictures()) {
        if (p.path == path)
            return &p;
    }
    return nullptr;
}

}  // namespace

// The frame sizes and counts the screens rely on, written out from the board, lobby and overlay
// layouts so that a slip in the generator's table is caught.
TEST(AssetManifest, SheetsHaveTheFrameGeometryTheScreensUse) {
    struct Expected {
        const char* path;
        int frameWidth, frameHeight, frames;
    };
    const Expected expected[] = {
        {"assets/canyon/slotGraphics.png", 170, 144, 42},   {"assets/deer/slotGraphics.png", 171, 171, 10},
        {"assets/jungle/slotGraphics.png", 170, 144, 12},   {"assets/graphics/border.png", 96, 96, 30},
        {"assets/graphics/bigWinSprite.png", 192, 192, 20}, {"assets/canyon/superSpinSprite.png", 32, 32, 64},
        {"assets/deer/superSpinSprite.png", 636, 315, 30},  {"assets/deer/fireStackImage.png", 177, 577, 1},
        {"assets/jungle/sprite.png", 80, 160, 25},          {"assets/jungle/wildRotate.png", 215, 267, 14},
        {"assets/jungle/wildSprite.png", 96, 96, 20},       {"assets/jungle/bonusSprite.png", 96, 96, 40},
        {"assets/menupage/newGame.png", 195, 279, 9},       {"Default@2x.png", 640, 960, 1},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.path);
        const PictureEntry* entry = findPicture(e.path);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->frameWidth, e.frameWidth);
        EXPECT_EQ(entry->frameHeight, e.frameHeight);
        EXPECT_EQ(entry->frames, e.frames);
    }
    for (const char* bar : {"assets/graphics/levelBarBackground.png", "assets/graphics/levelBar.png",
                            "assets/graphics/levelBarFrame.png"}) {
        ASSERT_NE(findPicture(bar), nullptr) << bar;
        EXPECT_EQ(findPicture(bar)->width(), 110) << bar;
    }
    ASSERT_NE(findPicture("assets/menupage/background.png"), nullptr);
    EXPECT_EQ(findPicture("assets/menupage/background.png")->width(), 900);
}

TEST(AssetManifest, EveryEntryIsUniqueAndFillsItsLastRow) {
    // One set serves pictures and sounds, so a path used by both is caught too.
    std::set<std::string_view> paths;
    for (const PictureEntry& p : manifestPictures()) {
        EXPECT_TRUE(paths.insert(p.path).second) << "listed twice: " << p.path;
        EXPECT_GT(p.columns, 0) << p.path;
        // 12 frames in 4 columns fill three rows; 14 would leave two cells of a fourth row empty.
        EXPECT_EQ(p.frames % p.columns, 0) << p.path << ": the layout leaves the last row part-empty";
    }
    for (const SoundEntry& s : kSounds) {
        EXPECT_TRUE(paths.insert(s.path).second) << "listed twice: " << s.path;
        // Ten milliseconds is a hundredth of a second: at 44100 Hz, say, that is 441 samples,
        // while 5 ms would be 220.5.
        EXPECT_EQ(s.milliseconds % 10, 0) << s.path << ": the sample count would not be whole";
    }
}

TEST(GeneratedAssets, EveryPictureExistsWithItsSheetSize) {
    const fs::path root = assetRoot();
    for (const PictureEntry& p : manifestPictures()) {
        SCOPED_TRACE(std::string(p.path));
        // Frames left to right, then top to bottom, `columns` per row; a sheet too large for one
        // texture in parts that hold every frame once, in order.
        int next = 1;
        // `next` is the frame the coming part must start with. Parts of 8 and 4 frames must start
        // at 1 and 9 and leave it at 13, one past the 12 frames; a gap, a repeat or a missing last
        // part breaks one of the checks.
        for (const assetgen::SheetPart& part : assetgen::sheetParts(p)) {
            SCOPED_TRACE(part.path);
            const PngSize size = pngSize(root / part.path);
            ASSERT_TRUE(size.valid) << "missing or not a PNG";
            EXPECT_EQ(part.firstFrame, next);
            EXPECT_EQ(size.width, static_cast<std::uint32_t>(p.frameWidth * part.columns));
            EXPECT_EQ(size.height, static_cast<std::uint32_t>(p.frameHeight * part.rows()));
            next += part.frames;
        }
        EXPECT_EQ(next, p.frames + 1);
    }
}

// Many phones take no texture larger than 2048 px on a side: no picture the game ships is.
TEST(GeneratedAssets, NoPictureIsOver2048PxOnASide) {
    const fs::path root = assetRoot();
    // This picture lies outside the assets folder, so the directory walk below would miss it.
    std::vector<fs::path> pictures{root / "Default@2x.png"};
    for (const auto& item : fs::recursive_directory_iterator(root / "assets")) {
        if (item.path().extension() == ".png")
            pictures.push_back(item.path());
    }
    // Keeps the test from passing on a nearly empty folder, where the loop would have little to
    // check.
    ASSERT_GT(pictures.size(), manifestPictures().size() / 2);
    for (const fs::path& picture : pictures) {
        const PngSize size = pngSize(picture);
        ASSERT_TRUE(size.valid) << picture;
        EXPECT_LE(size.width, static_cast<std::uint32_t>(assetgen::kMaxTextureSide)) << picture;
        EXPECT_LE(size.height, static_cast<std::uint32_t>(assetgen::kMaxTextureSide)) << picture;
    }
}

TEST(GeneratedAssets, EverySoundIsMono16BitPcmOfItsLength) {
    const fs::path root = assetRoot();
    for (const SoundEntry& s : kSounds) {
        SCOPED_TRACE(std::string(s.path));
        const Wav wav = readWav(root / s.path);
        ASSERT_TRUE(wav.valid) << "missing or not a RIFF/WAVE file";
        EXPECT_EQ(wav.format, 1);  // PCM
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.rate, static_cast<std::uint32_t>(assetgen::kSampleRate));
        EXPECT_EQ(static_cast<long>(wav.samples.size()), s.samples());
        int peak = 0;
        // Widened to int because the magnitude of -32768 does not fit 16 bits.
        for (std::int16_t v : wav.samples)
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 3000) << "silent";
    }
}

TEST(GeneratedAssets, LoopsRunFromTheirLastSampleIntoTheFirstWithoutAJump) {
    const fs::path root = assetRoot();
    for (const SoundEntry& s : kSounds) {
        if (!s.loop)
            continue;
        SCOPED_TRACE(std::string(s.path));
        const Wav wav = readWav(root / s.path);
        ASSERT_TRUE(wav.valid);
        // With fewer samples there would be no more than one inner step to measure the seam
        // against.
        ASSERT_GT(wav.samples.size(), 2u);
        // The seam is a step no larger than the biggest step inside the music itself.
        int largest = 0;
        for (size_t i = 1; i < wav.samples.size(); ++i) {
            largest = std::max(largest, std::abs(wav.samples[i] - wav.samples[i - 1]));
        }
        // Samples 0, 300, 500, 200 have a largest step of 300 and a seam of 200, which passes; 0,
        // 300, 500, 600 have a seam of 600 and fail.
        EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), largest);
    }
}

TEST(GeneratedAssets, TheCaribbeanFontIsAnOpenTypeFont) {
    const std::vector<unsigned char> font = readFile(assetRoot() / assetgen::kFontFile);
    ASSERT_GE(font.size(), 1024u);
    const std::string tag(font.begin(), font.begin() + 4);
    // Version 1.0 as four bytes, the usual start of a font with TrueType outlines; "OTTO" marks
    // CFF outlines.
    const bool trueType = font[0] == 0 && font[1] == 1 && font[2] == 0 && font[3] == 0;
    EXPECT_TRUE(tag == "OTTO" || tag == "true" || trueType) << "starts with " << tag;
}

TEST(GeneratedAssets, TheManifestFileListsEveryPictureWithItsGeometry) {
    std::ifstream in(assetRoot() / assetgen::kManifestFile);
    ASSERT_TRUE(in.good());
    // The false turns parse exceptions off, so malformed JSON arrives as a discarded value and
    // fails the next assertion.
    const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(manifest.is_discarded());
    // Equal counts are needed before the loop, which indexes both lists by the same i and so also
    // requires the same order.
    ASSERT_EQ(manifest.at("pictures").size(), manifestPictures().size());
    ASSERT_EQ(manifest.at("sounds").size(), kSounds.size());
    for (size_t i = 0; i < manifestPictures().size(); ++i) {
        const nlohmann::json& entry = manifest["pictures"][i];
        EXPECT_EQ(entry.at("file").get<std::string>(), manifestPictures()[i].path);
        EXPECT_EQ(entry.at("frameWidth").get<int>(), manifestPictures()[i].frameWidth);
        EXPECT_EQ(entry.at("frames").get<int>(), manifestPictures()[i].frames);
        EXPECT_EQ(entry.at("columns").get<int>(), manifestPictures()[i].columns);
    }
}
