#pragma once

#include <iosfwd>
#include <map>
#include <string>

#include "platform/Geometry.h"

class Runtime;
class Stage;
class SceneNavigator;
class AlertDialog;
class LoggedAudio;
class DesktopDevice;
class ScriptCommands;
class StateFields;

// The headless driver: runs a script of commands, one a line ("#" starts a comment), on the
// virtual clock. Built-in commands:
//   wait MS             advance the clock MS ms, frame by frame at 30 fps
//   tap ID              press and release at the centre of the touchable object ID
//   press ID / release ID / cancel ID / move ID DX DY
//                       one phase at a time; move goes DX, DY content units from where ID went down
//   answer N            press button N (1-based) of the open alert
//   clock +S            move the wall clock S seconds forward
//   shot FILE.png       write the current frame as a PNG
//   state               print one line of JSON with every state field
// Ids are looked up in the topmost layer that takes touches (the alert, else the overlay, else the
// scene) among shown objects whose centre lies on screen. Built-in state fields: now, scene,
// overlay, alert, sounds (started since the last state), links (opened since the last state),
// shownScales, audio, outsideScreen (what is drawn cut by the screen's edges) and underOverlay (what
// of the scene the overlay's pictures cover).
// Other modules add commands and fields through ScriptCommands and StateFields.
class HeadlessDriver {
  public:
    struct Services {
        Runtime& runtime;
        Stage& stage;
        SceneNavigator& scenes;
        AlertDialog& alerts;
        LoggedAudio& audio;
        DesktopDevice& device;
        ScriptCommands& commands;
        StateFields& fields;
    };

    // Adds the built-in commands and state fields to the registries.
    explicit HeadlessDriver(const Services& services);

    // Runs every line of script, printing state lines on out. Returns 0 after the last line, or 2
    // after printing "slots: script line N: ..." on err at the first line that fails.
    int run(std::istream& script, std::ostream& out, std::ostream& err);

  private:
    struct Finger {
        int id;
        Point down;
        Point now;
    };
    void addBuiltins();
    // The centre of the shown touchable object id, or an error text.
    bool centreOf(const std::string& id, Point& centre, std::string& error) const;

    Services s_;
    std::ostream* out_ = nullptr;
    std::map<std::string, Finger> fingers_;
    int nextFinger_ = 100;
};
