#include "board/BoardData.h"

#include <array>
#include <map>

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

// The shipped rows and those of added boards, by board number; entries never move.
std::map<int, BoardData>& table() {
    static std::map<int, BoardData> boards = [] {
        // Canyon, Deer and Jungle side by side.
        const BoardData kShipped[] = {
            {0, BoardFeatureKind::Sweep, timingWith(10), spinBackground, BoardSound::open, true, true,
             "SceneCanyonVideo", "SceneCanyonFreeCoins", kCanyonSounds},
            {1, BoardFeatureKind::SuperSpin, timingWith(10), spinBackground, BoardSound::open, false, false,
             "SceneDeerVideo", "SceneDeerFreeCoins", kDeerSounds},
            {2, BoardFeatureKind::ExpandingWild, timingWith(12), spinBackgroundJungle, openJungle, false,
             false, "SceneJungleVideo", "SceneJungleFreeCoins", kJungleSounds},
        };
        std::map<int, BoardData> shipped;
        for (const BoardData& row : kShipped)
            shipped.emplace(row.number, row);
        return shipped;
    }();
    return boards;
}

}  // namespace

const BoardData& boardData(const BoardModel& board) {
    return table().at(board.number);
}

const BoardData& boardData(BoardId id) {
    return boardData(boardModel(id));
}

bool hasBoardData(const BoardModel& board) {
    return table().contains(board.number);
}

const BoardData& addBoardData(const BoardModel& board, BoardData data) {
    data.number = board.number;
    return table().try_emplace(board.number, data).first->second;
}

OverlayOptions initialOverlayOptions(const BoardModel& board) {
    OverlayOptions options;
    options.effect = SceneEffect::ZoomOutIn;
    options.time = 150;
    options.isModal = true;
    // Only a board with a bonus symbol has the mini game, and carries its parameters.
    options.params = OverlayParams{}.toJson(board.bonusIndex != 0);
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
