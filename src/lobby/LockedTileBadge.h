#pragma once

#include "core/GlobalVariable.h"

class DisplayObject;
class Group;

// What a locked world's lobby tile shows over its picture: the picture shaded, its PLAY button
// covered by a padlock and "LOCKED", and what opens it ("LEVEL 15 OR 20 GEMS"). Drawn with shapes
// and text, taking no touches, so a tap still reaches the tile and offers the unlock.
namespace LockedTileBadge {

// Builds the badge, hidden, in parent (the tile's own group) over tile, a picture anchored at its
// top centre; the badge's origin is that anchor, so moving the badge's x with the tile keeps it on.
Group* build(Group& parent, const DisplayObject& tile, const GlobalVariable::WorldUnlock& world);

}  // namespace LockedTileBadge
