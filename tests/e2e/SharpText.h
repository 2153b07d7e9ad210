#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "SlotsRun.h"

// What the sharpness tests share: how far a word may be enlarged, the sizes they look at, and which
// pictures bear words.
namespace SharpText {

// Enlarged by more than this, a word looks soft.
inline constexpr double kSharpScale = 1.25;

// A 16:9 window, and a phone of three pixels a point (844 x 390 CSS pixels).
inline constexpr const char* kSharpSizes[] = {"1280x720", "2532x1170"};

// The pictures the generator wrote words into, from the manifest it writes beside them.
inline std::set<std::string> wordPictures() {
    std::ifstream in(SlotsRun::binary().parent_path().parent_path() / "assets" / "manifest.json");
    std::set<std::string> files;
    if (!in)
        return files;
    const nlohmann::json manifest = nlohmann::json::parse(in);
    for (const nlohmann::json& p : manifest["pictures"]) {
        if (p.value("words", false))
            files.insert(p["file"].get<std::string>());
    }
    return files;
}

// Every live text of a state line shown at most kSharpScale, every picture with words too, no live
// text out of its box and nothing shown cut by the screen's edges.
inline void expectSharp(const nlohmann::json& state, const std::set<std::string>& words) {
    for (const nlohmann::json& shown : state["shownScales"]) {
        const double scale = shown["scale"].get<double>();
        if (shown.contains("text")) {
            EXPECT_LE(scale, kSharpScale) << shown["text"];
        } else {
            const std::string picture = shown["picture"].get<std::string>();
            EXPECT_FALSE(words.count(picture) > 0 && scale > kSharpScale)
                << picture << " bears words, shown at " << scale;
        }
    }
    EXPECT_EQ(state["overflowingTexts"], nlohmann::json::array());
    EXPECT_EQ(state["outsideScreen"], nlohmann::json::array());
}

}  // namespace SharpText
