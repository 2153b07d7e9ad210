/*
 * Decides how each Canyon symbol animates and builds the sprite sequences that a reel cell
 * carries. One table maps a symbol to its kind of animation, and symbolSequences consults it to
 * add a named sequence for each symbol that plays a frame list. Flip and dim symbols get no
 * sequence of their own. The table and the frame lists must agree: a symbol marked FrameList
 * without a list would get an empty sequence.
 */
#include "board/SymbolAnimations.h"

#include <array>

namespace {

// Frames from first to last, appended times times.
void append(std::vector<int>& list, int first, int last, int times = 1) {
    for (int t = 0; t < times; ++t) {
        for (int f = first; f <= last; ++f)
            list.push_back(f);
    }
}

void repeat(std::vector<int>& list, int frame, int times) {
    list.insert(list.end(), static_cast<std::size_t>(times), frame);
}

// Super (1): the runner's burst and back, 50 frames.
std::vector<int> superList() {
    // The counts add up as 3 + 18 + 10 + 6 + 4 + 9 = 50, so at 3000 ms a cycle each frame shows
    // for 60 ms.
    std::vector<int> list = {1, 25, 26};
    append(list, 27, 32, 3);
    append(list, 33, 42);
    append(list, 37, 42);
    list.insert(list.end(), {36, 34, 33, 26});
    repeat(list, 1, 9);
    return list;
}

// Wild (13): twice a rise to the full glow, held, and back down, 76 frames.
std::vector<int> wildList() {
    std::vector<int> list;
    repeat(list, 13, 2);
    for (int pass = 0; pass < 2; ++pass) {
        append(list, 14, 23);
        repeat(list, 24, 20);
        list.insert(list.end(), {22, 20, 18, 16});
        // The last pass rests for only 2 frames because the next cycle opens with 2 more, so the
        // rest is 4 frames long at the loop as well.
        repeat(list, 13, pass == 0 ? 4 : 2);
    }
    return list;
}

// The per-symbol table, symbol number = entry + 1.
constexpr std::array<SymbolAnimation, 13> kCanyon = {
    SymbolAnimation::FrameList, SymbolAnimation::Flip, SymbolAnimation::Flip, SymbolAnimation::Flip,
    SymbolAnimation::Flip,      SymbolAnimation::Dim,  SymbolAnimation::Dim,  SymbolAnimation::Dim,
    SymbolAnimation::Dim,       SymbolAnimation::Dim,  SymbolAnimation::Dim,  SymbolAnimation::FrameList,
    SymbolAnimation::FrameList,
};

}  // namespace

SymbolAnimation canyonAnimation(int symbol) {
    // Numbers outside the table fall back to Dim, which also keeps symbolSequences from asking for
    // a list they don't have.
    if (symbol < 1 || symbol > static_cast<int>(kCanyon.size()))
        return SymbolAnimation::Dim;
    return kCanyon[static_cast<std::size_t>(symbol - 1)];
}

std::string sequenceName(int symbol) {
    return kStillSequence + std::to_string(symbol);
}

// The lists are built on the first call and live until the program ends, so the returned reference
// stays valid.
const std::vector<int>& canyonFrameList(int symbol) {
    static const std::vector<int> super = superList();
    static const std::vector<int> scatter = {12, 12};
    static const std::vector<int> wild = wildList();
    static const std::vector<int> none;
    switch (symbol) {
        case 1:
            return super;
        case 12:
            return scatter;
        case 13:
            return wild;
        default:
            return none;
    }
}

std::vector<SpriteSequence> symbolSequences(const BoardLayout& layout) {
    SpriteSequence still;
    still.name = kStillSequence;
    still.start = 1;
    still.count = layout.sheetFrames;
    std::vector<SpriteSequence> all = {still};
    // Boards that don't animate their winners need just the still sequence.
    if (!layout.animatesWinningSymbols)
        return all;
    for (int symbol = 1; symbol <= layout.symbolCount; ++symbol) {
        if (canyonAnimation(symbol) != SymbolAnimation::FrameList)
            continue;
        SpriteSequence animation;
        animation.name = sequenceName(symbol);
        animation.frames = canyonFrameList(symbol);
        animation.time = kAnimationCycleMs;
        animation.loopCount = kAnimationCycles;
        all.push_back(animation);
    }
    return all;
}
