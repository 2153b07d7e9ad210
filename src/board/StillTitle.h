#pragma once

#include <string_view>

class DisplayObject;
class Group;
struct ScreenParts;

// A feature's title for calm mode: the live words a picture carries (its captions), written at the
// places and sizes they have over the picture but without the picture, so that a burst's title can
// be read while the burst itself stays off. Shown still: faded in, held, faded out.
class StillTitle {
  public:
    // Writes the captions of file as they lie over picture (unrotated, in group's units) into a new
    // group of group, transparent. Nothing is written for a file without captions.
    void build(Group& group, std::string_view file, const DisplayObject& picture);
    // Fades the words in over fadeMs, holds them and fades them out so that they are gone at
    // shownMs (both already paced); the screen's timers carry the fade out, so a paused screen holds it.
    void show(ScreenParts& parts, double shownMs, double fadeMs);
    // Transparent at once, any fade stopped.
    void hide(ScreenParts& parts);
    // Whether any of the words can be seen now.
    bool isShown() const;

  private:
    Group* words_ = nullptr;
};
