// QorPanelsDemoStyles.h - PANELDEMO Styles and Names: the dictionary editor
// over the drawing's mass-element styles, and the check list over their names.
#pragma once

/// Opens the editor; OK keeps what was done in it, Cancel takes it all back.
void qorDemoEditStyles();
/// Asks which style names to mark, all marked at first, and says the marked ones.
void qorDemoMarkStyleNames();
