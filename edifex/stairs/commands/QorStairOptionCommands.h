// QorStairOptionCommands.h - the stair commands that work without the create
// prompt: polylines into stairs, the fit option, the calculator's limits and
// an object anchored to a landing.
#pragma once

/// Turns the selected polylines into stairs; the new stairs go on the
/// palette when `showOnPalette`.
void qorConvertPolylinesToStairs(bool showOnPalette);
void qorStairConvertCommand();
void qorStairConvertCommandLine();
void qorStairFitCommand();
void qorStairCalculatorLimitsCommand();
void qorAnchorToStairLandingCommand();
