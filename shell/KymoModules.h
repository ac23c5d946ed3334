// KymoModules.h - what the host knows of the modules it ships with before
// they are loaded: which commands each adds, and what a drawing read before
// its modules holds of them.
#pragma once
#include <string>

class KyDbDatabase;

/// The shipped module that adds the command (by its global name, any case),
/// which `appload` loads; null for a command no shipped module adds.
const char* kymoModuleOfCommand(const std::string& name);

/// Names the modules whose objects the drawing keeps as proxies, for the user to load.
void kymoTellMissingModules(const KyDbDatabase& db);
/// Turns the proxies of every open drawing whose classes are loaded now back
/// into live objects (after an `appload`), saying how many stay proxies and, for a drawing that
/// took over some, which modules the rest still need.
void kymoReviveDrawings();
