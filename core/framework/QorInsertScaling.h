// QorInsertScaling.h - objects inserted from a drawing of other units,
// drawing scale or annotation text height are rescaled to the receiving
// drawing: annotation blocks take its annotation height, everything else
// is scaled by the unit factor.
#pragma once
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbBlockTableRecord;
class KyDbDatabase;
class KyDbMaterial;
class QorScaleInfo;

/// What the two drawings say about their units and annotation sizes.
struct QorInsertScales {
  int sourceUnit = 0;
  int destinationUnit = 0;
  double sourceScale = 1.0;
  double destinationScale = 1.0;
  double sourceTextHeight = 0.0;
  double destinationTextHeight = 0.0;
};

/// Same units: only annotation blocks change. 3 (nothing changed) without
/// either drawing or the receiving drawing's relation graph. Both drawings
/// keep their insertion base points.
Kymo::ErrorStatus qorRescaleInsertedObjects(const QorInsertScales& scales, KyDbDatabase* source,
                                            KyDbDatabase* destination,
                                            const KyDbObjectIdArray& clonedIds);
/// Different units: the objects that are no annotation blocks are scaled by
/// the unit factor about the origin too; nothing for equal units.
Kymo::ErrorStatus qorRescaleInsertedObjectsToUnits(const QorInsertScales& scales,
                                                   KyDbDatabase* source, KyDbDatabase* destination,
                                                   const KyDbObjectIdArray& clonedIds);
/// Block references of `database` get the scale `toHeight` in every
/// direction (their attributes that text height). With `applyUnitFactor`
/// they are first scaled about the origin by the unit factor; without it
/// nothing happens when the heights agree within 1e-8.
void qorRescaleAnnotationBlocks(double unitFactor, double fromHeight, double toHeight,
                                const KyDbObjectIdArray& ids, KyDbDatabase* database,
                                bool throughTransaction, bool applyUnitFactor);
/// Each object of `database` scales itself; failures are reported and skipped.
void qorScaleObjectsToUnits(const KyDbObjectIdArray& ids, const QorScaleInfo& scale,
                            KyDbDatabase* database, bool throughTransaction);
/// A map placed without automatic fitting shrinks its transform by the factor.
Kymo::ErrorStatus qorRescaleMaterialMapping(KyDbMaterial* material, double unitFactor);
