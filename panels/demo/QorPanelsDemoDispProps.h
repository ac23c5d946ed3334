// QorPanelsDemoDispProps.h - PANELDEMO DispProps: the display-properties
// sheet of a display representation, named after picking an object it draws.
#pragma once

/// Picks an object, asks which of its class's representations, and opens
/// the sheet on that representation's own display properties.
void qorDemoShowDispProps();
