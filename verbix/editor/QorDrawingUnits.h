// QorDrawingUnits.h - a whole drawing rescaled to a new linear unit, objects
// and dictionary records written from one drawing into another, and two
// small id helpers.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class KyRxClass;
class QorDict;

/// Rescales the drawing's content from `oldUnit` to `newUnit` (set-up unit
/// codes): family objects, model space, blocks, references with attributes,
/// render materials and, with `includeLayouts`, paper space by the inch to
/// millimetre factor. Annotation scales of -1 leave the drawing's scale
/// alone. 3 without a drawing or its relation graph; 0 for equal units.
Kymo::ErrorStatus qorConvertDrawingUnits(int oldUnit, int newUnit, double scaleA, double scaleB,
                                         double oldAnnotationScale, double newAnnotationScale,
                                         bool includeLayouts, KyDbDatabase* db);
/// The content follows a change of unit; the annotation scale stays.
Kymo::ErrorStatus qorRescaleDrawingUnits(int oldUnit, int newUnit, bool includeLayouts,
                                         KyDbDatabase* db);

/// Writes the objects of `source` into `target` through a temporary
/// drawing; 320 when `source` can't be locked, else 0 (failures shown).
Kymo::ErrorStatus qorCopyObjectsToDrawing(KyDbDatabase* source, const KyDbObjectIdArray& ids,
                                          KyDbDatabase* target);

/// What a record copy does with a record whose name the target holds already.
enum QorDuplicateRecords {
  kQorLeaveDuplicatesOut = 0,
  kQorReplaceDuplicates = 1,
  kQorRenameDuplicates = 2
};

/// Copies the records `ids` of `source` into `target`'s dictionary of
/// `recordClass`, with what they refer to; a name the target holds is left
/// out, replaced or given to the copy in a new form by `duplicates`. A
/// replaced record keeps its id, so what refers to it in the target shows the
/// copy. eInvalidInput for a class no dictionary keeps or an unknown mode.
Kymo::ErrorStatus qorCopyDictRecords(KyDbDatabase* source, const KyDbObjectIdArray& ids,
                                     const KyRxClass* recordClass, int duplicates,
                                     KyDbDatabase* target);

/// The records of the dictionary whose display name (else record name) is
/// `name` in any case; 3 for an empty name or when none is found.
Kymo::ErrorStatus qorFindRecordsByName(QorDict& dictionary, const std::string& name,
                                       KyDbObjectIdArray& result);
/// Entities apart from other objects; ids that don't open are dropped.
void qorSplitEntityIds(const KyDbObjectIdArray& ids, KyDbObjectIdArray& entities,
                       KyDbObjectIdArray& others);
