#include "board/BoardData.h"

#include <array>

namespace {

using namespace BoardSound;

// BoardSound::open spelled out: the C library's open() is in scope too where <fcntl.h> comes along.
constexpr std::array<std::string_view, 8> kCanyonSounds = {
    spinBackground, freespin, winLine, megaWin, BoardSound::open, winBig, winHuge, superSpinBackCanyon};
constexpr std::array<std::string_view, 5> kDeerSounds = {spinBackground, freespin, winLine, megaWin,
                                                         BoardSound::open};
constexpr std::array<std::string_view, 7> kJungleSounds = {
    spinBackgroundJungle, freespin, winLine, megaWin, openJungle, wildJungle, superSpinJungle};

SpinTiming timingWith(int oneCircleTravelFrame) {
    SpinTiming timing;
    timing.oneCircleTravelFrame = oneCircleTravelFrame;
    return timing;
}

// Canyon, Deer and Jungle side by side.
const std::array<BoardData, 3>& table() {
    static const std::array<BoardData, 3> boards = {{
        {BoardId::Canyon, "SceneBoardCanyon", BoardFeatureKind::Sweep, timingWith(10), spinBackground,
         BoardSound::open, true, true, "SceneCanyonVideo", "SceneCanyonFreeCoins", "SceneInfoCanyon",
         kCanyonSounds},
        {BoardId::Deer, "SceneBoardDeer", BoardFeatureKind::SuperSpin, timingWith(10), spinBackground,
         BoardSound::open, false, false, "SceneDeerVideo", "SceneDeerFreeCoins", "SceneInfoDeer",
         kDeerSounds},
        {BoardId::Jungle, "SceneBoardJungle", BoardFeatureKind::ExpandingWild, timingWith(12),
         spinBackgroundJungle, openJungle, false, false, "SceneJungleVideo", "SceneJungleFreeCoins",
         "SceneInfoJungle", kJungleSounds},
    }};
    return boards;
}

}  // namespace

const BoardData& boardData(BoardId id) {
    return table()[static_cast<std::size_t>(id)];
}

OverlayOptions initialOverlayOptions(BoardId id) {
    OverlayOptions options;
    options.effect = SceneEffect::ZoomOutIn;
    options.time = 150;
    options.isModal = true;
    // Jungle alone carries the mini game's parameters.
    options.params = OverlayParams{}.toJson(id == BoardId::Jungle);
    return options;
}

OverlayOptions paytableOverlayOptions() {
    OverlayOptions options;
    options.effect = SceneEffect::ZoomOutIn;
    options.time = 50;
    options.isModal = true;
    options.params = nlohmann::json::object();
    return options;
}
