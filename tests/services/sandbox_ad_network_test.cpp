/*
 * Follows sandbox ad videos from request to end without a stage: a recording presenter takes the
 * place of the screen, and a listener collects the network's events. A shown video counts down on
 * the virtual clock and ends by running out, by the presenter's close callback or by finish. Each
 * way must give an ended event, with completed telling whether it was watched. The tests also
 * check that a finished video leaves no timer or live callback behind.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "services/SandboxAdNetwork.h"

namespace {

class RecordingPresenter : public AdVideoPresenter {
  public:
    void show(AdPlacement placement, int seconds, std::function<void()> onClose) override {
        calls.push_back(std::string("show ") + std::string(placementName(placement)) + " " +
                        std::to_string(seconds));
        // Kept so that a test can press close when it likes, even after the video is over. The
        // next show replaces it.
        close = std::move(onClose);
    }
    void updateCountdown(int secondsLeft) override {
        calls.push_back("countdown " + std::to_string(secondsLeft));
    }
    void hide() override { calls.push_back("hide"); }

    std::vector<std::string> calls;
    std::function<void()> close;
};

struct Sandbox : ::testing::Test {
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    SandboxAdNetwork network{runtime};
    RecordingPresenter presenter;
    std::vector<AdEvent> events;

    void SetUp() override {
        network.setPresenter(&presenter);
        network.init("vungle", "0123456789abcdef00000000,INTERST-0000001,REWARDED-0000002",
                     [this](const AdEvent& e) { events.push_back(e); });
    }
    // Needs at least one event; the init in SetUp provides the first.
    const AdEvent& last() const { return events.back(); }
};

}  // namespace

TEST_F(Sandbox, AVideoLeftToRunIsWatchedToTheEnd) {
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(last().type, AdEventType::initialised);

    network.show("REWARDED-0000002");
    EXPECT_EQ(last().type, AdEventType::started);
    EXPECT_EQ(network.showing(), AdPlacement::rewarded);
    EXPECT_EQ(network.secondsLeft(), SandboxAdNetwork::kVideoSeconds);

    runtime.advance(SandboxAdNetwork::kVideoSeconds * 1000 - 1);
    EXPECT_EQ(last().type, AdEventType::started) << "not over a millisecond early";
    runtime.advance(1);
    EXPECT_EQ(last().type, AdEventType::ended);
    EXPECT_EQ(last().placementId, "REWARDED-0000002");
    EXPECT_TRUE(last().completed);
    EXPECT_FALSE(network.showing());
    // Showing starts at 5 and each second reports what is left. There is no "countdown 0": at the
    // fifth second the view is hidden instead.
    EXPECT_EQ(presenter.calls, (std::vector<std::string>{"show rewarded 5", "countdown 4", "countdown 3",
                                                         "countdown 2", "countdown 1", "hide"}));
    EXPECT_EQ(runtime.pendingTimerCount(), 0u);
}

TEST_F(Sandbox, TheCloseButtonEndsItUnwatched) {
    network.show("INTERST-0000001");
    runtime.advance(2000);
    presenter.close();
    EXPECT_EQ(last().type, AdEventType::ended);
    EXPECT_EQ(last().placementId, "INTERST-0000001");
    EXPECT_FALSE(last().completed);
    EXPECT_EQ(runtime.pendingTimerCount(), 0u) << "the countdown stops";
    EXPECT_EQ(presenter.calls.back(), "hide");

    const std::size_t before = events.size();
    // The stored callback still exists after its video has ended, so the network must tell that it
    // is out of date. The long advance would also bring out a countdown left running.
    presenter.close();  // a second release, or one of an old video, changes nothing
    runtime.advance(10'000);
    EXPECT_EQ(events.size(), before);
}

TEST_F(Sandbox, FinishEndsTheShowingVideoEitherWay) {
    EXPECT_FALSE(network.finish(true)) << "nothing shows";
    for (bool completed : {true, false}) {
        network.show("REWARDED-0000002");
        runtime.advance(100);
        EXPECT_TRUE(network.finish(completed));
        EXPECT_EQ(last().type, AdEventType::ended);
        EXPECT_EQ(last().completed, completed);
        // The first call has already ended the video, so there is nothing to finish and no second
        // event is due.
        EXPECT_FALSE(network.finish(completed));
    }
}

TEST_F(Sandbox, AStaleCloseButtonDoesNotEndTheNextVideo) {
    network.show("REWARDED-0000002");
    // A copy, because the second show overwrites presenter.close. Called later, it belongs to the
    // first video and must leave the second one running.
    auto oldClose = presenter.close;
    network.finish(false);
    network.show("REWARDED-0000002");
    oldClose();
    EXPECT_EQ(network.showing(), AdPlacement::rewarded);
}

TEST_F(Sandbox, RequestsItCannotServeFail) {
    network.load("REWARDED-0000002");
    EXPECT_EQ(last().type, AdEventType::loaded);
    network.load("UNKNOWN-0000000");
    EXPECT_EQ(last().type, AdEventType::failed);
    network.show("UNKNOWN-0000000");
    EXPECT_EQ(last().type, AdEventType::failed);
    EXPECT_FALSE(network.showing());

    network.show("INTERST-0000001");
    // Refused while the first video is up: the failure is reported, and the interstitial goes on
    // undisturbed.
    network.show("REWARDED-0000002");
    EXPECT_EQ(last().type, AdEventType::failed) << "one video at a time";
    EXPECT_EQ(network.showing(), AdPlacement::interstitial);

    // This network has had neither init nor a presenter, so show must cope with both missing and
    // start nothing.
    SandboxAdNetwork uninitialised(runtime);
    uninitialised.show("INTERST-0000001");
    EXPECT_FALSE(uninitialised.showing());
}

TEST_F(Sandbox, TheListenerMayAskForTheNextVideoAsItEnds) {
    // A second init puts this listener in place of the one from SetUp.
    network.init("vungle", "0123456789abcdef00000000,INTERST-0000001,REWARDED-0000002",
                 [this](const AdEvent& e) {
                     events.push_back(e);
                     if (e.type == AdEventType::ended) {
                         // Runs while the network is still reporting the end, so it must have
                         // cleared the old video before it calls the listener; otherwise this show
                         // would be refused as a second one.
                         network.show(e.placementId);
                     }
                 });
    network.show("REWARDED-0000002");
    runtime.advance(5000);
    EXPECT_EQ(network.showing(), AdPlacement::rewarded);
    // 5000 ms is exactly one video's length, so the new video has just begun and has its full time
    // left, with nothing carried over from the first.
    EXPECT_EQ(network.secondsLeft(), SandboxAdNetwork::kVideoSeconds);
}
