/*
 * Exercises the alert dialogs and two ways of playing sound, one simulated on the virtual clock
 * and one through SDL's mixer. The dialog tests share a stage, a dialog queue and a list of
 * answers, and they move the clock by hand to look at the middle and the end of each zoom or fade.
 * The simulated audio gets its sound lengths from a function, so it reads no sound files. The SDL
 * tests choose the dummy driver before opening the mixer and skip themselves when it cannot open.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/AlertDialog.h"
#include "platform/RoundedRect.h"
#include "platform/Shapes.h"
#include "platform/StageFixture.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/SdlAudio.h"

namespace {

// The stage belongs to the base class, so it is built before the dialogs that refer to it and
// destroyed after them.
struct AlertTest : StageFixture {
    AlertDialog alerts{stage};
    std::vector<int> answers;
    // The callback adds the button's number to answers, which so keeps both what was answered and
    // in which order. It points into the fixture and must not outlive it.
    auto record() {
        return [this](int n) { answers.push_back(n); };
    }
};

}  // namespace

TEST_F(AlertTest, DialogsWaitTheirTurnAndAnswerWithTheButtonNumber) {
    alerts.showAlert("Unlock New World", "Unlock at Level 15  OR  Access now for 20 gems!",
                     {"UNLOCK NOW", "UNLOCK LATER"}, record());
    alerts.showAlert("Insufficient Gems", "Get more?", {"Get More Now", "Cancel"}, record());
    ASSERT_NE(alerts.current(), nullptr);
    EXPECT_EQ(alerts.current()->title, "Unlock New World");
    // The dialog has two buttons, so 3 is refused: it stays open, and its callback is not called.
    EXPECT_FALSE(alerts.answer(3));
    // The answer closes the first dialog and makes the waiting one current within the same call,
    // with no time passing.
    EXPECT_TRUE(alerts.answer(2));
    EXPECT_EQ(alerts.current()->title, "Insufficient Gems");
    EXPECT_TRUE(alerts.answer(1));
    EXPECT_EQ(alerts.current(), nullptr);
    EXPECT_FALSE(alerts.answer(1));
    // Only the accepted answers are here, in the order given; the refused 3 and the answer with
    // nothing open left no trace.
    EXPECT_EQ(answers, (std::vector<int>{2, 1}));
}

TEST_F(AlertTest, AnOpenDialogTakesEveryTouchAndItsButtonsAnswerIt) {
    // Fills the whole 480 x 320 content area, so a touch at (5, 5) would reach it if the dialog
    // let it through.
    Rect* below = scene.newRect(480, 320);
    below->x = 240;
    below->y = 160;
    int touches = 0;
    below->setTouchHandler([&](const TouchEvent&) {
        ++touches;
        return true;
    });
    alerts.showAlert("Rate", "Enjoying the game?", {"Rate", "No, Thanks"}, record());
    stage.input().press(1, {5, 5});
    stage.input().release(1, {5, 5});
    EXPECT_EQ(touches, 0);
    DisplayObject* second = stage.findTouchable("alert.2");
    ASSERT_NE(second, nullptr);
    // Half the size is the button's middle in its own coordinates; the transform carries it to
    // content coordinates, including the zoom that has just begun.
    const Point p = second->contentTransform().apply({second->width() / 2, second->height() / 2});
    stage.input().press(2, p);
    stage.input().release(2, p);
    EXPECT_EQ(answers, (std::vector<int>{2}));
    // No time has passed since the answer, so the dialog stops taking touches at once and not when
    // its picture has faded.
    stage.input().press(3, {5, 5});
    EXPECT_EQ(touches, 1);
}

// The dialog zooms and fades in over 150 ms on the runtime's clock, yet its buttons answer from the
// first frame; a button sinks while the finger is on it and lets go without answering off it.
TEST_F(AlertTest, TheDialogZoomsInAndItsButtonsShowTheirPress) {
    alerts.showAlert("Notice", "Purchase failed.", {"OK", "Retry"}, record());
    // Relies on the order of the children: the dialog's group holds the dimming first and the card
    // second.
    Group& view = *dynamic_cast<Group*>(stage.alertLayer().childAt(0));
    DisplayObject& dim = *view.childAt(0);
    DisplayObject& card = *view.childAt(1);
    EXPECT_EQ(dim.alpha, 0);
    EXPECT_GT(card.xScale, 1);
    auto* ok = dynamic_cast<Rect*>(stage.findTouchable("alert.1"));
    ASSERT_NE(ok, nullptr) << "touchable while it opens";
    // Half of the 150 ms, so the dimming must be partly in; the wide bounds leave the curve free.
    // The next 100 ms make 175, past the end, where the values must be exact.
    runtime.advance(75);
    EXPECT_GT(dim.alpha, 0.2);
    EXPECT_LT(dim.alpha, 0.8);
    runtime.advance(100);
    EXPECT_EQ(dim.alpha, 1);
    EXPECT_EQ(card.xScale, 1);
    EXPECT_EQ(card.alpha, 1);

    const Rgba normal = ok->fill;
    const double restY = ok->y;
    // Taken after the zoom has ended, as the card's scale would shift the button's place before
    // that.
    const Point centre = ok->contentPosition();
    stage.input().press(1, centre);
    EXPECT_NE(ok->fill.g, normal.g) << "pressed: darker";
    EXPECT_GT(ok->y, restY) << "pressed: sunk";
    // 100 units lower is off the button, so it looks normal again with the finger still down, and
    // the release there gives no answer.
    stage.input().move(1, {centre.x, centre.y + 100});
    EXPECT_EQ(ok->fill.g, normal.g) << "the finger left it";
    stage.input().release(1, {centre.x, centre.y + 100});
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(ok->y, restY);
    stage.input().press(1, centre);
    stage.input().release(1, centre);
    EXPECT_EQ(answers, (std::vector<int>{1}));
    EXPECT_EQ(stage.alertLayer().numChildren(), 0u) << "no longer an alert: the screen takes touches";
    EXPECT_EQ(stage.findTouchable("alert.1"), nullptr);
    ASSERT_EQ(stage.closingAlertLayer().numChildren(), 1u) << "it fades out";
    // Read only until the fade ends: at 60 ms it is partly faded, and by 160 ms the layer has
    // dropped it.
    const DisplayObject& closing = *stage.closingAlertLayer().childAt(0);
    runtime.advance(60);
    EXPECT_GT(closing.alpha, 0.2);
    EXPECT_LT(closing.alpha, 0.8);
    runtime.advance(100);
    EXPECT_EQ(stage.closingAlertLayer().numChildren(), 0u) << "and is gone";
}

TEST_F(AlertTest, WhileMotionIsGentleTheCardFadesInAtItsOwnSize) {
    bool gentle = true;
    alerts.setGentleMotion([&] { return gentle; });
    alerts.showAlert("Notice", "Purchase failed.", {"OK"}, record());
    const DisplayObject& card = *dynamic_cast<Group*>(stage.alertLayer().childAt(0))->childAt(1);
    // The function is asked when a dialog is shown, so turning it off now does not make the open
    // card zoom; only the next dialog sees the change.
    gentle = false;  // asked as it opens
    EXPECT_EQ(card.xScale, 1);
    EXPECT_LT(card.alpha, 1);
    runtime.advance(75);
    EXPECT_EQ(card.xScale, 1);
    EXPECT_GT(card.alpha, 0.4);
    EXPECT_LT(card.alpha, 0.9);
    runtime.advance(100);
    EXPECT_EQ(card.alpha, 1);
    ASSERT_TRUE(alerts.answer(1));
    // The answered card has already moved to the closing layer, so child 0 of the alert layer is
    // the new dialog.
    alerts.showAlert("Notice", "Again.", {"OK"}, record());
    EXPECT_GT(dynamic_cast<Group*>(stage.alertLayer().childAt(0))->childAt(1)->xScale, 1)
        << "the next one zooms again";
}

TEST_F(AlertTest, ADialogQueuedBehindAnAnsweredOneOpensAboveItsFadingPicture) {
    alerts.showAlert("First", "One.", {"OK"}, record());
    alerts.showAlert("Second", "Two.", {"Yes", "No"}, record());
    runtime.advance(200);
    ASSERT_TRUE(alerts.answer(1));
    EXPECT_EQ(stage.closingAlertLayer().numChildren(), 1u);
    ASSERT_NE(alerts.current(), nullptr);
    EXPECT_EQ(alerts.current()->title, "Second");
    // The first dialog has a single button, so a second one can only belong to the dialog that was
    // waiting.
    EXPECT_NE(stage.findTouchable("alert.2"), nullptr) << "the next dialog takes touches at once";
    runtime.advance(200);
    EXPECT_EQ(stage.closingAlertLayer().numChildren(), 0u);
    EXPECT_EQ(stage.alertLayer().numChildren(), 1u);
}

TEST(HeadlessAudio, AChannelPlaysForItsSoundsLengthOnTheVirtualClock) {
    Runtime runtime{Runtime::Options::virtualClock(0)};
    // Every sound lasts 1000 ms except missing.wav, whose negative length stands for a file that
    // is not there.
    HeadlessAudio audio(runtime,
                        [](const std::string& file) { return file == "missing.wav" ? -1.0 : 1000.0; });
    // One play keeps channel 2 busy for 1000 ms: still playing at 999, free at exactly 1000.
    audio.playSound("assets/sound/openSound.wav", 2);
    // The last argument counts the repeats after the first play, so 1 makes two plays and 2000 ms.
    audio.playSound("assets/sound/winLineSound.wav", 3, 1);  // two plays
    audio.playSound("assets/sound/menubackground.wav", 1, Audio::kLoopForever);
    audio.playSound("missing.wav", 4);
    EXPECT_FALSE(audio.isChannelPlaying(4));
    runtime.advance(999);
    EXPECT_TRUE(audio.isChannelPlaying(2));
    runtime.advance(1);
    EXPECT_FALSE(audio.isChannelPlaying(2));
    EXPECT_TRUE(audio.isChannelPlaying(3));
    runtime.advance(1000);
    EXPECT_FALSE(audio.isChannelPlaying(3));
    runtime.advance(60000);
    EXPECT_TRUE(audio.isChannelPlaying(1));
    audio.stopChannel(1);
    EXPECT_FALSE(audio.isChannelPlaying(1));
    EXPECT_FALSE(audio.loadSound("missing.wav"));

    // The missing sound is among the four, as each request is logged in call order even when
    // nothing can play; the looping one is therefore at index 2.
    const auto plays = audio.takePlays();
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[2].file, "assets/sound/menubackground.wav");
    EXPECT_EQ(plays[2].loops, Audio::kLoopForever);
    EXPECT_TRUE(audio.takePlays().empty()) << "each play is reported once";
}

TEST(HeadlessAudio, MusicPlaysAtTheMusicLevelAndEffectsAtTheEffectsLevel) {
    Runtime runtime{Runtime::Options::virtualClock(0)};
    HeadlessAudio audio(runtime, [](const std::string&) { return 1000.0; });
    auto volumes = [&] {
        std::vector<std::pair<int, int>> v;
        // Gives only the channels that are busy, in channel order, so a finished sound drops out
        // of the comparison.
        for (const ChannelVolume& c : audio.playingVolumes())
            v.emplace_back(c.channel, c.volume);
        return v;
    };
    using Volumes = std::vector<std::pair<int, int>>;
    // Whether a sound counts as music depends on looping forever, not on its file or channel.
    audio.playSound("assets/sound/menubackground.wav", 1, Audio::kLoopForever);
    audio.playSound("assets/sound/openSound.wav", 2);
    EXPECT_EQ(volumes(), (Volumes{{1, 100}, {2, 100}})) << "full until set";

    audio.setVolumes(40, 0);
    EXPECT_EQ(volumes(), (Volumes{{1, 40}, {2, 0}})) << "what plays takes the new levels at once";
    EXPECT_TRUE(audio.isChannelPlaying(2)) << "silent, yet busy for its length";
    // Two repeats make three plays, 3000 ms in all, so this channel ends exactly with the advance
    // of 3000 below.
    audio.playSound("assets/sound/winLineSound.wav", 3, 2);  // a repeated effect is still an effect
    audio.playSound("assets/sound/freespinSound.wav", 2, Audio::kLoopForever);  // the channel turns music
    EXPECT_EQ(volumes(), (Volumes{{1, 40}, {2, 40}, {3, 0}}));

    // Levels are held within 0 to 100, so 150 becomes 100 and -5 becomes 0.
    audio.setVolumes(150, -5);
    EXPECT_EQ(audio.musicVolume(), 100);
    EXPECT_EQ(audio.effectsVolume(), 0);
    runtime.advance(3000);
    EXPECT_EQ(volumes(), (Volumes{{1, 100}, {2, 100}})) << "only channels that play";
}

// The real mixer, on SDL's sound device that plays to nowhere: each channel's mixer volume is the
// level of the kind of sound it plays.
TEST(SdlAudio, EachChannelsMixerVolumeIsTheLevelOfWhatItPlays) {
    // Must come before open, because SDL picks its driver when the audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* built = std::getenv("SLOTS_BINARY_DIR");
    auto audio = sdl::SdlAudio::open(built != nullptr ? built : ".");
    if (!audio)
        GTEST_SKIP() << "no mixer on this machine";
    const int full = sdl::SdlAudio::mixerLevel(100);
    EXPECT_EQ(sdl::SdlAudio::mixerLevel(0), 0);
    // Half is rounded up in whole numbers: a full level of 128 gives 129 / 2 = 64, and 127 would
    // give 64 as well.
    EXPECT_EQ(sdl::SdlAudio::mixerLevel(50), (full + 1) / 2);
    audio->setVolumes(40, 0);
    audio->playSound("assets/sound/menubackground.wav", 1, Audio::kLoopForever);
    audio->playSound("assets/sound/winLineSound.wav", 2, Audio::kLoopForever);
    // The same channel now plays once instead of looping, so it changes from the music level of 40
    // to the effects level of 0.
    audio->playSound("assets/sound/openSound.wav", 2);
    EXPECT_EQ(audio->mixerVolume(1), sdl::SdlAudio::mixerLevel(40));
    EXPECT_EQ(audio->mixerVolume(2), 0) << "the channel turned to an effect";
    EXPECT_TRUE(audio->isChannelPlaying(1));
    audio->setVolumes(75, 20);
    EXPECT_EQ(audio->mixerVolume(1), sdl::SdlAudio::mixerLevel(75)) << "what plays follows at once";
    EXPECT_EQ(audio->mixerVolume(2), sdl::SdlAudio::mixerLevel(20));
}

// A sound whose file comes later (the browser's lobby music, in a package fetched once the lobby
// shows) plays once it is there, not silent for the rest of the session.
TEST(SdlAudio, ASoundMissingAtFirstPlaysOnceItsFileArrives) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* built = std::getenv("SLOTS_BINARY_DIR");
    const std::filesystem::path source =
        std::filesystem::path(built != nullptr ? built : ".") / "assets/sound/menubackground.wav";
    // The process id keeps two runs at the same time out of each other's directory; anything left
    // there by an earlier run is removed first.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("slots-late-sound-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // The sound directory exists but is empty, so the mixer opens normally and only the file is
    // missing.
    std::filesystem::create_directories(root / "assets/sound");
    auto audio = sdl::SdlAudio::open(root.string());
    if (!audio || !std::filesystem::exists(source))
        GTEST_SKIP() << "no mixer or no sounds on this machine";
    audio->playSound("assets/sound/menubackground.wav", 1, Audio::kLoopForever);
    EXPECT_FALSE(audio->isChannelPlaying(1)) << "nothing to play yet";
    EXPECT_FALSE(audio->loadSound("assets/sound/menubackground.wav"));
    std::filesystem::copy_file(source, root / "assets/sound/menubackground.wav");
    // The sound is asked for again, since the first request does not start by itself. It also
    // shows that the earlier failure was not remembered.
    audio->playSound("assets/sound/menubackground.wav", 1, Audio::kLoopForever);
    EXPECT_TRUE(audio->isChannelPlaying(1)) << "the file came in: it plays";
    audio->stopAll();
    // The mixer is closed before its directory is deleted, so no sound is still in use then.
    audio.reset();
    std::filesystem::remove_all(root);
}

// The offer's answer is the lit one wherever it stands; a dialog with no offer lights its first.
TEST_F(AlertTest, TheOffersAnswerIsLitGreenWhereverItStands) {
    struct Case {
        std::vector<std::string> buttons;
        int lit;  // 1-based
    };
    const Case cases[] = {
        {{"Next Time", "Get More Now"}, 2},
        {{"Next Time", "Use Gems"}, 2},
        {{"Get Gems", "Next Time"}, 1},
        {{"Keep Playing", "Back to Lobby"}, 1},
        {{"OK"}, 1},
    };
    for (const Case& c : cases) {
        alerts.showAlert("Title", "Message", c.buttons, record());
        // Updates the stage at the present time without moving the clock, so the colours are read
        // while the dialog is just opening.
        stage.update(runtime.msSinceStart());
        std::vector<double> green;
        for (std::size_t k = 1; k <= c.buttons.size(); ++k) {
            const auto* face =
                dynamic_cast<const RoundedRect*>(stage.findTouchable("alert." + std::to_string(k)));
            ASSERT_NE(face, nullptr) << c.buttons[k - 1];
            // Green less red measures how green a face is, whatever its brightness: a grey face
            // gives 0, one with green 0.7 and red 0.2 gives 0.5.
            green.push_back(face->fill.g - face->fill.r);
        }
        // The distance counts from 0 and the buttons from 1, hence the added 1: the greenest face
        // at index 1 is button 2.
        const auto lit = std::max_element(green.begin(), green.end()) - green.begin() + 1;
        EXPECT_EQ(lit, c.lit) << c.buttons.front();
        // Closes this dialog before the next row; otherwise the next one would wait in the queue
        // and the ids would still find these buttons.
        EXPECT_TRUE(alerts.answer(1));
    }
}
