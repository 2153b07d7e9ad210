#include "board/BoardFeature.h"

#include <vector>

#include "board/SpinTiming.h"

namespace {

// The default settlement time: the last reel has landed, plus a little.
double plainSettlement(const FeatureHost& board) {
    return 1.05 * board.state().totalSpinTime;
}

// A wait of the design after the reels have landed, at the pace of the spin under way.
double paced(const FeatureHost& board, double designMs) {
    return designMs * board.state().waitShare;
}

// A board without a grid feature: the spin settles once the reels have landed.
class PlainFeature final : public BoardFeature {
  public:
    void clearDisplay(FeatureHost&) override {}
    void scheduleSettlement(FeatureHost& board, const StopPlan&) override {
        board.timers().after(plainSettlement(board), [&board] { board.settleSpin(); });
    }
};

// Canyon: super symbols on reel 1 bring the super image when the reels land, the sweep 800 ms later
// and the settlement once the runners are through.
class CanyonSweep final : public BoardFeature {
  public:
    explicit CanyonSweep(SweepView& view) : view_(view) {}

    static constexpr double kSuperImageMs = 800;
    static constexpr double kSweepMs = 1.1 * 1200;  // the runner sprite's pass, with a margin

    void clearDisplay(FeatureHost&) override {}

    void scheduleSettlement(FeatureHost& board, const StopPlan& plan) override {
        const double landed = board.state().totalSpinTime;
        TimerGroup& timers = board.timers();
        SweepView& view = view_;
        if (plan.feature != StopFeature::sweep) {
            timers.after(plainSettlement(board), [&board] { board.settleSpin(); });
            return;
        }
        const double superImage = paced(board, kSuperImageMs);
        timers.after(landed, [&view] { view.showSuperImage(); });
        timers.after(landed + superImage, [&board, &view] {
            board.applyTransform();
            const SpinResult& result = board.result();
            view.runSweep(result.sweepRows, result.changedCells);
        });
        timers.after(landed + superImage + paced(board, kSweepMs), [&board] { board.settleSpin(); });
    }

    // One sound by the size of the win, in place of the others' line sound.
    void soundWin(FeatureHost& board, const Settlement& settlement) override {
        if (settlement.soundsWinSize)
            board.playWinSound(winSizeSound(board.result().canyonWinSound));
    }

  private:
    static std::string_view winSizeSound(CanyonWinSound size) {
        switch (size) {
            case CanyonWinSound::none:
                return {};
            case CanyonWinSound::small:
                return BoardSound::open;
            case CanyonWinSound::big:
                return BoardSound::winBig;
            case CanyonWinSound::huge:
                return BoardSound::winHuge;
        }
        return {};
    }

    SweepView& view_;
};

// Deer: a fire column turns the spin into a super spin of held re-spins; only the last grid pays.
class DeerSuperSpin final : public BoardFeature {
  public:
    explicit DeerSuperSpin(SuperSpinView& view) : view_(view) {}

    static constexpr double kRespinDelayMs = 1200;

    void clearDisplay(FeatureHost&) override { view_.hideFireStack(); }

    void scheduleSettlement(FeatureHost& board, const StopPlan& plan) override {
        board.timers().after(plainSettlement(board), [&board] { board.settleSpin(); });
        if (plan.startsSuperSpin) {
            board.timers().after(board.state().firstLineSpinTime, [this, &board] {
                if (!board.startSuperSpin())
                    return;
                view_.setTintVisible(true);
                view_.playSuperSpinEffect();
            });
        }
    }

    void beginSettlement(FeatureHost& board, const Settlement& settlement) override {
        SuperSpinView& presentation = view_;
        if (settlement.superSpinEnded) {
            // The last re-spin has landed: the tint and covers go before this grid is evaluated.
            presentation.setTintVisible(false);
            presentation.hideCovers(covers_);
            covers_.clear();
        }
        if (settlement.next != NextSpin::respin)
            return;
        covers_.clear();
        superSpinTimerId_ =
            board.timers().after(paced(board, kRespinDelayMs), [&board] { board.startSpin(); });
        coverHeldCells(board);
        presentation.showCovers(covers_);
        presentation.playSuperSpinEffect();
    }

    TimerId superSpinTimerId() const override { return superSpinTimerId_; }

  private:
    // Every cell holding the fire symbol or the wild, the hidden cell included, gets its cover.
    void coverHeldCells(FeatureHost& board) {
        const BoardModel& model = board.model();
        const SpinResult& result = board.result();
        for (int reel = 1; reel <= model.reels; ++reel) {
            for (int cell = 1; cell <= model.cellsPerReel(); ++cell) {
                const int symbol = result.symbolAt(reel, cell);
                const CellRef ref{static_cast<std::uint8_t>(reel), static_cast<std::uint8_t>(cell)};
                if (symbol == model.fireIndex)
                    covers_.push_back({ref, CoverKind::Fire});
                if (symbol == model.wildIndex)
                    covers_.push_back({ref, CoverKind::Wild});
            }
        }
    }

    SuperSpinView& view_;
    std::vector<Cover> covers_;
    TimerId superSpinTimerId_ = 0;
};

// Jungle: a wild on reel 3 expands when the reels land; the settlement waits for the whole show.
class JungleExpandingWild final : public BoardFeature {
  public:
    explicit JungleExpandingWild(ExpandingWildView& view) : view_(view) {}

    static constexpr double kWildShowMs = 4000;  // delayTime of the wild cell sprites
    static constexpr double kHideWithoutWinMs = 1000;

    void clearDisplay(FeatureHost&) override { view_.hideWildEffect(); }

    void scheduleSettlement(FeatureHost& board, const StopPlan& plan) override {
        const double landed = board.state().totalSpinTime;
        if (plan.feature != StopFeature::expandingWild) {
            board.timers().after(plainSettlement(board), [&board] { board.settleSpin(); });
            return;
        }
        board.timers().after(landed, [this, &board] {
            board.applyTransform();
            view_.showExpandingWild(board.result().changedCells);
        });
        board.timers().after(1.05 * (paced(board, kWildShowMs) + landed), [&board] { board.settleSpin(); });
    }

    void endSettlement(FeatureHost& board) override {
        const SpinResult& result = board.result();
        if (result.wildOnReelThree && result.winningLineIndex.empty()) {
            board.timers().after(paced(board, kHideWithoutWinMs), [this] { view_.hideWildEffect(); });
        }
    }

  private:
    ExpandingWildView& view_;
};

}  // namespace

namespace {

// The feature's own view interface of view, or one that shows nothing.
template <class View>
View& viewAs(FeatureView& view) {
    static View unseen;
    auto* own = dynamic_cast<View*>(&view);
    return own != nullptr ? *own : unseen;
}

}  // namespace

std::unique_ptr<BoardFeature> makeSweepFeature(FeatureView& view) {
    return std::make_unique<CanyonSweep>(viewAs<SweepView>(view));
}

std::unique_ptr<BoardFeature> makeFireColumnFeature(FeatureView& view) {
    return std::make_unique<DeerSuperSpin>(viewAs<SuperSpinView>(view));
}

std::unique_ptr<BoardFeature> makeExpandingWildFeature(FeatureView& view) {
    return std::make_unique<JungleExpandingWild>(viewAs<ExpandingWildView>(view));
}

std::unique_ptr<BoardFeature> makePlainFeature(FeatureView& /*view*/) {
    return std::make_unique<PlainFeature>();
}
