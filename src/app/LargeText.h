#pragma once

struct GameContext;
class AlertDialog;

// Large Text for the platform's dialogs: while the record's largeText holds as a dialog opens, its
// texts are written at largeTextScale. Also adds the script command "largetext on|off", which saves
// the choice through the record's owner, as the More page does. context must outlive alerts' use of it.
void followLargeText(GameContext& context, AlertDialog& alerts);
