/*
 * Sound and shake helpers for a board's feature layers: both channel calls do nothing while sound
 * is off.
 */
#include "board/BoardFeatureView.h"

#include "app/GameContext.h"
#include "platform/Audio.h"
#include "ui/UtilityEffects.h"

void ScreenParts::playStopFirst(std::string_view file, int channel) const {
    if (!context.gameSettings.soundOn)
        return;
    Audio& audio = *context.audio;
    if (audio.isChannelPlaying(channel))
        audio.stopChannel(channel);
    audio.playSound(file, channel);
}

// A sound still playing when the setting goes off is not stopped here.
void ScreenParts::stopChannel(int channel) const {
    if (context.gameSettings.soundOn && context.audio->isChannelPlaying(channel))
        context.audio->stopChannel(channel);
}

void ScreenParts::shakeBackground(double ms) {
    // Before the background is set, or when shakeObject returns false, the count stays unchanged.
    if (background != nullptr && UtilitySpecialEffect::shakeObject(context, *background, ms))
        ++shakes;
}
