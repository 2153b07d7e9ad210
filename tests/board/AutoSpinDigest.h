#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "SpinDigest.h"
#include "app/GameContext.h"
#include "board/Board.h"
#include "board/BoardFakes.h"
#include "platform/Runtime.h"
#include "slots/MiniGame.h"
#include "ui/UtilitySpin.h"

// The board on the virtual clock (from wall-clock second wall) plays paidSpins paid spins from record
// as auto spin, with boost set
// through the panel first (1: none), auto spin stopped during the last one, every overlay closed as
// soon as it shows, the mini game's picks drawn and paid as it closes; the digest of every grid, win,
// balance and counter, to hold against the simulator's player mode with the same seed. The record is
// not written (its folder cannot be made, so every save fails at once): thousands of saved files
// would only cost time here.
//
// With slamEverySpin, the reels of every spin still turning at the end of a frame are slammed
// (the record's quick spin must be on for that to land them); slams then counts them.
struct AutoSpinSlams {
    bool slamEverySpin = false;
    std::int64_t slams = 0;
};
inline std::uint64_t autoSpinDigest(const BoardModel& model, const GameSettings& record, std::int64_t wall,
                                    std::uint64_t seed, std::int64_t paidSpins, int boost,
                                    AutoSpinSlams* slams = nullptr) {
    Runtime runtime{Runtime::Options::virtualClock(wall)};
    GameContext context{runtime, UtilityLoadsave("/dev/null/digest"), seed};
    context.player.reset(record);
    FakeScenes scenes;
    context.scenes = &scenes;
    RecordingPresentation screen{runtime};
    auto board = std::make_unique<Board>(context, model, screen);

    SpinDigest digest;
    std::int64_t paid = 0;
    board->driver().setGridHook([&](SpinKind kind, SpinResult&) {
        digest.spinGenerated(board->driver().cycle(), kind, context.gameSettings);
        if (kind == SpinKind::Paid && ++paid == paidSpins)
            board->driver().onAutoSpinMarker();
    });
    board->driver().setSettlementHook([&](const Settlement& settlement) {
        digest.spinSettled(board->driver().cycle(), settlement, context.gameSettings);
    });
    board->onCreate();
    board->onShow();
    if (boost != 1) {
        board->actions().onBoost();
        board->actions().onBoostSwitch(boost);
        board->actions().onBoost();
    }

    board->driver().SpinEvent(TouchPhase::Press);  // held: auto spin
    for (int frame = 0; frame < 10'000'000; ++frame) {
        runtime.runFrame(1000);
        if (slams != nullptr && slams->slamEverySpin && board->driver().pace().turning()) {
            board->driver().slamStop();
            slams->slams += board->driver().pace().slammed() ? 1 : 0;
        }
        if (!scenes.shown.empty()) {
            if (scenes.shown == "SceneMiniJungle") {
                const std::int64_t minBonus = scenes.overlays.back().options.params["miniGameMinBonus"];
                // Paid as the mini game pays them: off what the record owes for the chain.
                for (int pick = 0; pick < model.miniGameClick; ++pick)
                    UtilitySpin::payWon(context,
                                        miniGamePrize(context.random, model.miniGameMaxMultiplier, minBonus));
            }
            scenes.shown.clear();
            board->onUncovered();
        }
        if (paid == paidSpins && board->controls().responds(BoardButton::Spin) &&
            runtime.pendingTimerCount() == 0)
            break;
    }
    EXPECT_EQ(context.gameSettings.totalSpinTimes.countOf(model.sceneName), paidSpins);
    EXPECT_EQ(context.gameSettings.totalSpinTimes.Total, paidSpins);
    return digest.value();
}
