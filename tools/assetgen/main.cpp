// assetgen: draws every picture and synthesises every sound the game loads, into an asset root.
//
//   assetgen --out DIR --font FILE [--contact-sheet FILE] [--preview DIR] [--only TEXT]
//
// --font names the display font installed as "Caribbean.ttf"; --only draws just the files whose
// path contains TEXT (for working on the art); --contact-sheet writes an overview of all pictures;
// --preview writes mock-ups of the board screens built from the pictures at their layout places.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "ContactSheet.h"
#include "Draw.h"
#include "Manifest.h"
#include "Picture.h"
#include "Preview.h"
#include "SheetParts.h"
#include "Sounds.h"
#include "core/BoardFiles.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

struct Options {
    std::string out;
    std::string font;
    std::string contactSheet;
    std::string only;
    std::string preview;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (i + 1 >= argc)
            return false;
        if (a == "--out") {
            o.out = argv[++i];
        } else if (a == "--font") {
            o.font = argv[++i];
        } else if (a == "--contact-sheet") {
            o.contactSheet = argv[++i];
        } else if (a == "--preview") {
            o.preview = argv[++i];
        } else if (a == "--only") {
            o.only = argv[++i];
        } else {
            return false;
        }
    }
    return !o.out.empty() && !o.font.empty();
}

// Makes the display font known to Pango through fontconfig and returns its family name.
std::string loadDisplayFont(const std::string& file) {
    if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(file.c_str())))
        return {};
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
    if (pattern == nullptr)
        return {};
    FcChar8* family = nullptr;
    std::string name;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch)
        name = reinterpret_cast<char*>(family);
    FcPatternDestroy(pattern);
    return name;
}

Registry buildRegistry() {
    Registry r;
    addBoardFrame(r);
    addHud(r);
    addButtons(r);
    addBoostPanel(r);
    addSheets(r);
    addOverlays(r);
    addMenus(r);
    addMorePage(r);
    addHistory(r);
    addShop(r);
    addLobby(r);
    addCanyonSymbols(r);
    addDeerSymbols(r);
    addJungleSymbols(r);
    addCanyonFeatures(r);
    addDeerFeatures(r);
    addJungleFeatures(r);
    addBackgrounds(r);
    addPaytables(r);
    return r;
}

// The pictures drawn in this run that bear words, by path.
struct WordPictures {
    std::mutex lock;
    std::set<std::string, std::less<>> paths;
    std::set<std::string, std::less<>> drawn;
};

bool writeManifestJson(const fs::path& file, const std::vector<PictureEntry>& pictures,
                       const WordPictures& words) {
    std::ofstream out(file);
    out << "{\n  \"sheetLayout\": \"frames left to right, then top to bottom, columns per row\",\n";
    out << "  \"pictures\": [\n";
    for (size_t i = 0; i < pictures.size(); ++i) {
        const PictureEntry& p = pictures[i];
        out << "    {\"file\": \"" << p.path << "\", \"frameWidth\": " << p.frameWidth
            << ", \"frameHeight\": " << p.frameHeight << ", \"frames\": " << p.frames
            << ", \"columns\": " << p.columns << ", \"width\": " << p.width()
            << ", \"height\": " << p.height();
        // Whether it bears words, known for the pictures drawn in this run.
        if (words.drawn.count(p.path) > 0)
            out << ", \"words\": " << (words.paths.count(p.path) > 0 ? "true" : "false");
        out << "}" << (i + 1 < pictures.size() ? ",\n" : "\n");
    }
    out << "  ],\n  \"sounds\": [\n";
    for (size_t i = 0; i < kSounds.size(); ++i) {
        const SoundEntry& s = kSounds[i];
        out << "    {\"file\": \"" << s.path << "\", \"milliseconds\": " << s.milliseconds
            << ", \"samples\": " << s.samples() << ", \"sampleRate\": " << kSampleRate
            << ", \"loop\": " << (s.loop ? "true" : "false") << "}"
            << (i + 1 < kSounds.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
    return static_cast<bool>(out);
}

// One file to make, with a rough cost so that the longest start first and no thread is left with a
// big sheet at the end.
struct Job {
    double cost;
    std::function<bool()> run;
};

// Runs the jobs on every core, dearest first; returns how many failed. Each job writes its own file,
// so the order changes nothing in the output.
int runJobs(std::vector<Job> jobs) {
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            if (!jobs[i].run())
                ++failed;
        }
    };
    const size_t count =
        std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::max<size_t>(1, jobs.size()));
    std::vector<std::thread> threads;
    for (size_t t = 1; t < count; ++t)
        threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads)
        t.join();
    return failed;
}

bool selected(const Options& o, std::string_view path) {
    return o.only.empty() || path.find(o.only) != std::string_view::npos;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Every drawing thread allocates and frees big picture buffers; letting each heap grow in large
    // steps and keep its memory saves the page-table changes that otherwise stall all the threads.
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: assetgen --out DIR --font FILE [--contact-sheet FILE] [--preview DIR] [--only TEXT]\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const fs::path root(o.out);
    std::error_code ec;

    const std::string family = loadDisplayFont(o.font);
    if (family.empty()) {
        std::fprintf(stderr, "assetgen: cannot load the display font %s\n", o.font.c_str());
        return 1;
    }
    setDisplayFamily(family);
    fs::create_directories(root, ec);
    fs::copy_file(o.font, root / kFontFile, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot copy the font: %s\n", ec.message().c_str());
        return 1;
    }

    // The boards' pictures follow from the board files, read as the game reads them.
    const std::string boardsRefused = loadShippedBoardFiles();
    if (!boardsRefused.empty()) {
        std::fprintf(stderr, "assetgen: %s\n", boardsRefused.c_str());
        return 1;
    }
    const PictureList list = shippedPictures();
    if (!list.refusal.empty()) {
        std::fprintf(stderr, "assetgen: %s\n", list.refusal.c_str());
        return 1;
    }
    const std::vector<PictureEntry>& pictureList = list.pictures;
    const Registry registry = buildRegistry();
    int failures = registry.duplicates();
    for (const auto& [path, draw] : registry.all()) {
        bool known = false;
        for (const PictureEntry& entry : pictureList)
            known = known || entry.path == path;
        if (!known) {
            std::fprintf(stderr, "assetgen: a drawer for %s, which the manifest does not list\n",
                         path.c_str());
            ++failures;
        }
    }
    // Every file is drawn or composed on its own, so the files are shared out over the cores.
    std::vector<Job> jobs;
    WordPictures words;
    for (const PictureEntry& entry : pictureList) {
        if (!selected(o, entry.path))
            continue;
        const Drawer* draw = registry.find(entry.path);
        if (draw == nullptr) {
            std::fprintf(stderr, "assetgen: nothing draws %.*s\n", static_cast<int>(entry.path.size()),
                         entry.path.data());
            ++failures;
            continue;
        }
        // Drawing time grows with the pixels drawn, frame by frame.
        const double cost = static_cast<double>(entry.width()) * entry.height() * (1 + 0.05 * entry.frames);
        jobs.push_back({cost, [&entry, draw, &root, &words] {
                            Picture picture(entry);
                            (*draw)(picture);
                            const auto& problems = picture.layoutProblems();
                            {
                                std::lock_guard<std::mutex> held(words.lock);
                                words.drawn.emplace(entry.path);
                                if (picture.hasWords())
                                    words.paths.emplace(entry.path);
                            }
                            for (const std::string& problem : problems)
                                std::fprintf(stderr, "assetgen: %.*s: %s\n",
                                             static_cast<int>(entry.path.size()), entry.path.data(),
                                             problem.c_str());
                            const fs::path file = root / entry.path;
                            std::error_code dirError;
                            fs::create_directories(file.parent_path(), dirError);
                            if (!writeSheet(picture.surface(), entry, root)) {
                                std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
                                return false;
                            }
                            return problems.empty();
                        }});
    }
    const int pictures = static_cast<int>(jobs.size());
    const auto composers = soundComposers();
    for (const SoundEntry& entry : kSounds) {
        if (!selected(o, entry.path))
            continue;
        auto it = composers.find(entry.path);
        if (it == composers.end()) {
            std::fprintf(stderr, "assetgen: nothing composes %.*s\n", static_cast<int>(entry.path.size()),
                         entry.path.data());
            ++failures;
            continue;
        }
        const Composer* compose = &it->second;
        // Synthesis time grows with the samples; a second of sound costs about as much as a
        // 300 x 300 picture.
        const double cost = static_cast<double>(entry.samples()) * 2;
        jobs.push_back({cost, [&entry, compose, &root] {
                            Track track(entry.samples(), kSampleRate, entry.loop);
                            (*compose)(track);
                            const fs::path file = root / entry.path;
                            std::error_code dirError;
                            fs::create_directories(file.parent_path(), dirError);
                            if (!writeWav(file.string(), track.pcm(), kSampleRate)) {
                                std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
                                return false;
                            }
                            return true;
                        }});
    }
    const int sounds = static_cast<int>(jobs.size()) - pictures;
    failures += runJobs(std::move(jobs));

    fs::create_directories((root / kManifestFile).parent_path(), ec);
    if (!writeManifestJson(root / kManifestFile, pictureList, words))
        ++failures;
    if (!o.contactSheet.empty() && !writeContactSheet(pictureList, root.string(), o.contactSheet, o.only)) {
        std::fprintf(stderr, "assetgen: cannot write the contact sheet %s\n", o.contactSheet.c_str());
        ++failures;
    }
    if (!o.preview.empty() && !writePreviews(root.string(), o.preview)) {
        std::fprintf(stderr, "assetgen: cannot write the previews into %s\n", o.preview.c_str());
        ++failures;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: %d pictures, %d sounds in %.1f s%s\n", pictures, sounds, seconds,
                failures > 0 ? " (with errors)" : "");
    return failures > 0 ? 1 : 0;
}
