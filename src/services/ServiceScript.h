#pragma once

class Services;
class ScriptCommands;
class StateFields;

// The headless driver's view of the services: the command "ad complete" / "ad close" (ends the
// showing video watched to the end / closed; an error when no video shows), and the state fields
// "ads" (each request since the last state: kind, placement, label) and "analytics" (the event names
// sent since the last state).
void registerServiceScriptCommands(Services& services, ScriptCommands& commands, StateFields& fields);
