// QorPanelsDemoGridStrings.h - PANELDEMO GridStrings: while a grid
// assembly's grid is edited in place, each of its grips shows the grid
// length string of the edited division.
#pragma once

/// Gives the grips of every grid edit from now on their strings.
void qorDemoShowGridStrings();
/// The module's unload takes them off again.
void qorDemoUnregisterGridStrings();
