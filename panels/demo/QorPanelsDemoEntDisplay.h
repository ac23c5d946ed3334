// QorPanelsDemoEntDisplay.h - PANELDEMO EntDisplay: the entity-display sheet
// of a picked mass element.
#pragma once

/// The pick-first mass element, else one picked, in the entity-display
/// sheet; after OK says how many representations the element and its style
/// override.
void qorDemoShowEntDisplay();
