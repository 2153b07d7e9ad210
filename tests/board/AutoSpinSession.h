#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/GameContext.h"
#include "board/Board.h"
#include "board/BoardFakes.h"
#include "platform/Runtime.h"
#include "slots/MiniGame.h"
#include "ui/UtilitySpin.h"

// Plays paidSpins paid spins on board (built, not yet shown) as auto spin, frame by frame on the
// context's runtime: Spin held, auto spin stopped during the last paid spin, every overlay closed as
// soon as it shows and the mini game's picks drawn and paid as a player makes them, until the last
// count-up has ended. eachFrame, when given, runs after every frame (a test slams the reels there).
inline void playAutoSpinSession(GameContext& context, Board& board, FakeScenes& scenes,
                                std::int64_t paidSpins, const std::function<void()>& eachFrame = {}) {
    Runtime& runtime = context.runtime;
    std::int64_t paid = 0;
    board.driver().setGridHook([&](SpinKind kind, SpinResult&) {
        if (kind == SpinKind::Paid && ++paid == paidSpins)
            board.driver().onAutoSpinMarker();
    });
    board.onCreate();
    board.onShow();
    board.driver().SpinEvent(TouchPhase::Press);  // held: auto spin
    while (paid < paidSpins || !board.controls().responds(BoardButton::Spin) ||
           runtime.pendingTimerCount() != 0) {
        runtime.runFrame(Runtime::kFrameMs);
        if (eachFrame)
            eachFrame();
        if (scenes.shown == "SceneMiniJungle") {
            const std::int64_t minBonus = scenes.overlays.back().options.params["miniGameMinBonus"];
            for (int pick = 0; pick < kMiniGameClick; ++pick)
                UtilitySpin::payWon(context, miniGamePrize(context.random, kMiniGameMaxMultiplier, minBonus));
            runtime.advance(500);  // the picks' count-ups
        }
        if (!scenes.shown.empty()) {
            scenes.shown.clear();
            board.onUncovered();
        }
    }
    board.driver().setGridHook({});
}
