// QorOpeningDisplayPages.h - the pages the door, window and opening command
// groups add to the display-properties sheet.
#pragma once
#include "QorOpeningDisplay.h"

class QorUiPsObject;

/// Adds the group's pages when the sheet edits display properties that the
/// group's representations draw with: the opening page to each, the
/// threshold page to a door's plan, the sill page to a window's plan, the
/// muntins page to a door's and a window's model, the hatch type page to a
/// plain opening's.
void qorAddOpeningDisplayPages(void* sheetExtension, QorOpeningDrawKind group);
