#pragma once

class Services;
class ScriptCommands;
class StateFields;

// The headless driver's view of the services: the commands "ad complete" / "ad close" (ends the
// showing video watched to the end / closed; an error when no video shows) and "store purchased" /
// "store cancelled" / "store failed [TYPE [TEXT]]" (answers the purchase waiting in the sandbox store;
// an error when none waits) and "store replay" (the last purchase is reported once more), and the
// state fields "ads" (each request since the last state: kind, placement, label), "analytics" (the
// event names sent since the last state) and "store" (SandboxStore::takeState).
void registerServiceScriptCommands(Services& services, ScriptCommands& commands, StateFields& fields);
