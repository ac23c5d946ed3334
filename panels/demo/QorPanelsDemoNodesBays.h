// QorPanelsDemoNodesBays.h - PANELDEMO NodesBays: the nodes of a picked
// layout curve, or the lines of one direction of a picked layout grid, in
// the nodes-and-bays worksheet.
#pragma once

/// Asks for the layout and, for a grid, the direction; says how many
/// positions the layout took.
void qorDemoEditNodesBays();
