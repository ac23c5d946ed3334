// QorZelmNewDrawing.h - what a new metric drawing gets from the regional
// edition: limits, precisions and scales of a 1:100 building drawing, and
// three dimension styles sharing one text style.
#pragma once
#include "KyErrorStatus.h"

class KyDbDatabase;
class KyDbDimStyleTable;
class KyDbDimStyleTableRecord;

/// The working drawing's limits, facet resolution, DIMDEC, LTSCALE, LUPREC
/// and AUPREC; nothing for a drawing read from a file or an imperial one.
void qorInitNewDrawing();
/// The three regional dimension styles (texts 30155, 30157, 30154 of the
/// regional library), the last made current; a style whose name the
/// drawing has already stays as it is. Same drawings as `qorInitNewDrawing`.
void qorCreateDefaultDimStyles();

using QorDimStyleSetup = void (*)(KyDbDimStyleTableRecord& style, double scale);
/// Adds the style named by the regional library's text `nameId`, set up by
/// `setup` for `scale` (metres to drawing units); false when the name is
/// taken or the style can't be added.
bool qorAddDimStyle(KyDbDimStyleTable* table, unsigned nameId, QorDimStyleSetup setup, double scale,
                    bool makeCurrent);
void qorSetupDimStyleDefault(KyDbDimStyleTableRecord& style, double scale);
void qorSetupDimStyleHalfSize(KyDbDimStyleTableRecord& style, double scale);
void qorSetupDimStyleOrigin(KyDbDimStyleTableRecord& style, double scale);
/// Gives the style the text style of that name, made with the font when the
/// drawing lacks it; false when the text style can't be had.
bool qorSetTextStyleOfDimStyle(KyDbDimStyleTableRecord& style, const char* name,
                               const char* fontFile);
/// The factor from metres to the working drawing's linear unit, when the
/// drawing is new (not read from a file) and metric; 0 otherwise.
double qorNewMetricDrawingScale();
