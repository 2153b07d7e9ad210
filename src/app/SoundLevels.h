#pragma once

#include "platform/Runtime.h"

struct GameContext;

// The record's music and effects levels ("musicVolume", "effectsVolume", percent) kept on the audio:
// applied at once, then again within a frame of every change of the record (a frame callback
// compares them with the levels last applied), so whoever changes the record needs to call nothing.
// The sound switch ("soundOn") is not a level: with it off nothing plays, whatever the levels.
// Also adds the script command "volume music|effects N" (N a whole percent, 0 to 100), which saves
// the level through the record's owner. context must outlive the returned callback (removing it
// with Runtime::removeFrameCallback stops the following).
FrameCallbackId followSoundLevels(GameContext& context);
