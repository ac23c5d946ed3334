// KyDbSaveVersion.h - saving a drawing for an older drawing version, in which
// objects may give an older form of themselves (`KyDbObject::decomposeForSave`).
#pragma once
#include <string>

#include "KyErrorStatus.h"

class KyDbDatabase;

/// The oldest drawing version a native file can be saved for.
constexpr int kydbOldestDrawingVersion = 20;

/// `KyDbDatabase::saveAs` for a drawing version from `kydbOldestDrawingVersion`
/// up to the current one (`kydbDrawingVersion`). Only native files take an
/// older version; another version, or DXF with an older one, is refused with
/// eNotApplicable and a message, and nothing is written.
Kymo::ErrorStatus kydbSaveAs(KyDbDatabase& db, const std::string& fileName, bool overwriteChanged,
                             int drawingVersion);

/// The drawing version of the file the drawing was read from (a native
/// file's own; the current one for DXF files and new drawings).
int kydbReadDrawingVersion(const KyDbDatabase& db);
/// How often the drawing was saved since it was read or made.
int kydbSaveCount(const KyDbDatabase& db);
