#pragma once

struct GameContext;
struct BoardLayout;
class Button;
class Group;
class Rect;
class SpinDriver;

// Where a tap lands turning reels at once (SpinDriver::slamStop): an area over the reel window
// (touch id "Reels") and one under the Spin button, which is disabled while the reels turn and so
// lets the tap through. Both are invisible and take a finger only while the reels turn with quick
// spin on; at any other time a touch goes on to what lies beneath, and being built under the HUD
// they never take a touch from a button or a marker. A finger held past the auto-spin time is no tap.
struct SlamTargets {
    Rect* reels = nullptr;
    Rect* underSpin = nullptr;

    // Builds both in view, over everything built so far; underSpin is sized by fitUnder once the
    // buttons stand. driver must outlive the screen.
    static SlamTargets build(GameContext& context, Group& view, const BoardLayout& layout,
                             SpinDriver& driver);
    // Gives underSpin the place and size of spin.
    void fitUnder(const Button& spin);
};
