/*
 * Gives a feature's layers sound and shake helpers that respect the sound setting and a background
 * not yet built, and picks the layers that match a board's feature.
 */
#include "board/BoardFeatureView.h"

#include "app/GameContext.h"
#include "board/CanyonSweepView.h"
#include "board/DeerSuperSpinView.h"
#include "board/JungleWildView.h"
#include "platform/Audio.h"
#include "ui/UtilityEffects.h"

void ScreenParts::playStopFirst(std::string_view file, int channel) const {
    // With sound off nothing is touched, not even a channel that is still playing.
    if (!context.gameSettings.soundOn)
        return;
    Audio& audio = *context.audio;
    if (audio.isChannelPlaying(channel))
        audio.stopChannel(channel);
    audio.playSound(file, channel);
}

void ScreenParts::stopChannel(int channel) const {
    if (context.gameSettings.soundOn && context.audio->isChannelPlaying(channel))
        context.audio->stopChannel(channel);
}

void ScreenParts::shakeBackground(double ms) {
    // The null test comes first, and a shake that was not started leaves the count alone.
    if (background != nullptr && UtilitySpecialEffect::shakeObject(context, *background, ms))
        ++shakes;
}

std::unique_ptr<BoardFeatureView> makeFeatureView(ScreenParts& parts, BoardFeatureKind feature) {
    switch (feature) {
        case BoardFeatureKind::Sweep:
            return std::make_unique<CanyonSweepView>(parts);
        case BoardFeatureKind::SuperSpin:
            return std::make_unique<DeerSuperSpinView>(parts);
        case BoardFeatureKind::ExpandingWild:
            break;
    }
    // Reached by ExpandingWild and by a value outside the enum, so the result is never null.
    return std::make_unique<JungleWildView>(parts);
}
