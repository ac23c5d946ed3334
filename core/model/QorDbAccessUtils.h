// QorDbAccessUtils.h - opening objects, checking references before they are
// stored, finding classes, and the drawing-level questions many commands ask
// (newer release, metric, faceting), in the family's conventions: a host
// status as result, or null with the status passed to the error trace hook.
#pragma once
#include <string>
#include <vector>

#include "KyDbObject.h"
#include "KyDbObjectId.h"
#include "KyResBuf.h"

class KyDbCurve;
class KyDbDatabase;
class KyDbEntity;
class KyRxClass;
class QorDbPathRefId;

/// Stores the value when it differs, asserting the object's write access first,
/// so an unchanged value never needs (or marks) an open for write.
template <class Object, class T>
Kymo::ErrorStatus qorStoreIfChanged(Object& object, T& field, const T& value)
{
  if (field == value)
    return Kymo::eOk;
  if (auto es = object.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = value;
  return Kymo::eOk;
}

/// Null on failure (erased objects are not opened); the status goes to the trace hook.
KyDbObject* qorOpenObject(KyDbObjectId id, KyDbOpenMode mode);
KyDbEntity* qorOpenEntityInMode(KyDbObjectId id, KyDbOpenMode mode);
/// The entity of a host entity name, as `qorOpenEntityInMode`.
KyDbEntity* qorOpenEntityByAdsName(const ads_name entityName, KyDbOpenMode mode);
/// The host's conversions between ids and entity names.
Kymo::ErrorStatus qorGetAdsName(KyDbObjectId id, ads_name& entityName);
Kymo::ErrorStatus qorGetObjectIdFromAdsName(const ads_name entityName, KyDbObjectId& id);
/// Through the top transaction of the id's drawing: eNullObjectId, eNoDatabase,
/// eInvalidInput without a transaction manager, else the manager's status.
Kymo::ErrorStatus qorOpenObjectInTransaction(KyDbObject*& object, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);
/// A hexadecimal handle's id; eInvalidInput (and a message with `report`) on failure.
Kymo::ErrorStatus qorGetObjectIdFromHandleText(KyDbDatabase* database,
                                               const std::string& handleText, KyDbObjectId& id,
                                               bool report);
/// Null when the object can't be opened.
const KyRxClass* qorGetObjectClass(KyDbObjectId id);
/// The drawing of every id; null for none or for ids of different drawings.
KyDbDatabase* qorGetCommonDatabase(const KyDbObjectIdArray& ids);

bool qorIsObjectOfClass(KyDbObjectId id, const KyRxClass* cls);
bool qorIsObjectOfAnyClass(KyDbObjectId id, const std::vector<const KyRxClass*>& classes);
/// eOk for a proxy or an object of the class; eWrongObjectType otherwise.
Kymo::ErrorStatus qorCheckObjectClass(const KyDbObject* object, const KyRxClass* cls);
const KyRxClass* qorFindClass(const std::string& name);
/// The nearest class every one derives from; the root object class when only
/// that is shared; null for none.
const KyRxClass* qorFindCommonBaseClass(const std::vector<const KyRxClass*>& classes);
const KyRxClass* qorFindCommonBaseClassOfIds(const KyDbObjectIdArray& ids);

/// Whether `object` may store a reference to `id`: eNullObjectId for a null
/// id unless allowed, eWasErased unless erased targets are allowed,
/// eWrongDatabase for another drawing, then the class check.
Kymo::ErrorStatus qorValidateObjectReference(const KyDbObject* object, KyDbObjectId id,
                                             const KyRxClass* cls, bool allowNull,
                                             bool allowErased);
/// As above for entities; an entity in another block gives eNotInBlock.
Kymo::ErrorStatus qorValidateEntityReference(const KyDbEntity* entity, KyDbObjectId id,
                                             const KyRxClass* cls, bool allowNull,
                                             bool allowErased);
bool qorIsReferenceUsable(const KyDbEntity* entity, KyDbObjectId id, bool allowErased);
/// As `qorValidateEntityReference` for a reference that may wait for its
/// external drawing (stored as it stands) or be seen through block
/// references (then its outermost one must lie in the object's block).
/// `reason` 2 for an unusable target, 3 for one of the wrong class.
Kymo::ErrorStatus qorValidateRefIdReference(const KyDbObject* object,
                                            const QorDbPathRefId& reference, const KyRxClass* cls,
                                            bool allowNull, bool allowErased, int& reason);

/// Whether the drawing's set-up was written by a newer release (nothing is made).
bool qorIsDrawingFromNewerVersion(KyDbDatabase* database);
/// Whether "QOR_VARS" holds a set-up record (or a proxy of one).
bool qorDrawingHasSetupObject(KyDbDatabase* database);
bool qorIsMetricDrawing(KyDbDatabase* database);
/// 0.5 when the set-up can't be read or a DXF read of the drawing runs.
double qorGetFacetDeviation(KyDbDatabase* database);
/// Defaults 0.5 and 128; eInvalidInput (with them) when the set-up can't be opened.
Kymo::ErrorStatus qorGetFacetSettings(KyDbDatabase* database, double& deviation, int& maxFacets);
/// The drawing the host works in, or null.
KyDbDatabase* qorWorkingDatabase();
/// `database`, or the working drawing when it is null.
KyDbDatabase* qorDatabaseOrWorking(KyDbDatabase* database);
/// The working drawing's facet settings; the defaults without one.
void qorGetWorkingFacetSettings(double& deviation, int& maxFacets);
/// Facets of an arc of radius r and the sweep for the deviation d: 8 at
/// least, a multiple of 4, at most maxFacets.
int qorCountArcFacets(double deviation, double radius, double sweep, int maxFacets);
int qorCountCircleFacets(double deviation, double radius, int maxFacets);
/// Arcs and circles by their facets, 3d polylines by their points, others 2.
int qorCountCurveSamples(const KyDbCurve* curve, double deviation, int maxFacets);
int qorCountCurveSamplesInDrawing(const KyDbCurve* curve, KyDbDatabase* database);
/// The smallest step the drawing's LUNITS and LUPREC show.
double qorGetLinearResolution(KyDbDatabase* database);
/// Reads a drawing file into the database; once read, every module of the
/// family sets its objects up. The host's status (eNullPtr for no database).
Kymo::ErrorStatus qorReadDrawingFile(KyDbDatabase* database, const std::string& fileName);
