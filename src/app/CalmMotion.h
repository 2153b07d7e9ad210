#pragma once

struct GameContext;
class SceneManager;
class AlertDialog;

// Calm mode for the platform's own motion: while calmModeOn(context) holds as a transition starts,
// scene changes and overlays that would zoom fade instead (same times), and a dialog's card fades in
// without its zoom. Also adds the script command "calm on|off", which saves the player's choice
// through the record's owner. context must outlive scenes and alerts' use of it.
void followCalmMode(GameContext& context, SceneManager& scenes, AlertDialog& alerts);
