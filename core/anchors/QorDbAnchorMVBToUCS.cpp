// QorDbAnchorMVBToUCS.cpp - the anchor of an elevation label to a UCS.
#include "QorDbAnchorMVBToUCS.h"

#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLeader.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyGeContext.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbEntity.h"
#include "QorDbMvBlockRef.h"
#include "QorDbObject.h"
#include "QorDbVarsQdfSetup.h"
#include "QorFilingConvention.h"
#include "QorObjReferenceMap.h"
#include "QorStrObjIdList.h"
#include "QorSuperScript.h"
#include "QorSymbolTables.h"
#include "QorUnitType.h"
#include "QorVersionLevelFiling.h"

namespace {
// Writes a label's height above a UCS into its elevation attributes. Reference 0 of the anchor is
// the UCS, with the UCS table's id standing for the world, and reference 1 is an optional leader
// whose start point is measured in place of the label's location. A dirty ecs or a direct call
// leads to updateLabels, which maps the point into the UCS, converts units, formats the value and
// sets the texts. Code here reads the references by position, so the UCS must be added first. The
// free functions at the end turn UCS ids into matrices, points and names.
constexpr std::int16_t kMvbToUcsVersion = 40;
// Both targets place the anchor's entity ("LocRefFor" in the relation graph).
constexpr int kRelationType = 3;
constexpr unsigned kWorldUcsName = 14247;
constexpr const char* kPlusMinus = "\u00B1";

// Whether the UCS (record or the world's table) still opens.
bool ucsOpens(KyDbObjectId ucs)
{
  // The world's id names the table itself, not a record in it, so each kind has to be opened as
  // its own class.
  if (qorIsWorldUcsId(ucs))
    return KyDbOpenGuard<KyDbSymbolTable>(ucs, KyDbOpenMode::eForRead).status() == Kymo::eOk;
  return KyDbOpenGuard<KyDbUCSTableRecord>(ucs, KyDbOpenMode::eForRead).status() == Kymo::eOk;
}

// The raised-digit labels read "0.25" where the split gives "25": the
// prefixes put back the whole metres and the sign the split dropped.
void addPrefixes(KyDbDatabase* database, double value, bool superscript, std::string& main)
{
  // A value within point tolerance of zero takes at most the plus-minus sign, with or without
  // raised digits. Returning here keeps it away from the padding below.
  if (std::fabs(value) <= KyGeContext::gTol.equalPoint()) {
    if (qorElevationLabelPlusMinus(database))
      main.insert(0, kPlusMinus);
    return;
  }
  if (!superscript)
    return;
  if (value > 0) {
    // The split drops leading zeros: 0.05 arrives as "5" and needs "0.0", while 0.25 arrives as
    // "25" and needs "0.". From 1 upward nothing is missing.
    if (value < 0.1)
      main.insert(0, "0.0");
    else if (value < 1)
      main.insert(0, "0.");
    // Comes after the padding so that the sign ends up in front: "25" becomes "0.25", then
    // "+0.25".
    if (qorElevationLabelPlus(database))
      main.insert(0, "+");
    return;
  }
  // The first character is taken to be the minus sign and is replaced along with the padding:
  // "-25" for -0.25 becomes "-0.25", and "-5" for -0.05 becomes "-0.05". An empty text stays
  // empty.
  if (value > -0.1 && !main.empty())
    main.replace(0, 1, "-0.0");
  else if (value > -1 && !main.empty())
    main.replace(0, 1, "-0.");
}

// Tags compare exactly: "elevation" is another attribute.
void setElevationTexts(QorDbMvBlockRef& reference, const std::string& main,
                       const std::string& super)
{
  // Every view instance has its own attributes, so all are visited. A null instance ends the inner
  // loop before its count is asked for.
  for (int i = 0; i < reference.viewInstanceCount(); ++i) {
    const QorMvBlockViewInstance* instance = reference.viewInstanceAt(i);
    for (int k = 0; instance && k < instance->attributeCount(); ++k) {
      QorMvBlockAttribute* holder = instance->attributeAt(k);
      if (!holder || !holder->attribute())
        continue;
      // The tag is read through the plain accessor; attributeForWrite() is called only on the two
      // matching attributes.
      const std::string& tag = holder->attribute()->tag();
      if (tag == "ELEVATION")
        holder->attributeForWrite()->setTextString(main);
      else if (tag == "ELEVATION:MM")
        holder->attributeForWrite()->setTextString(super);
    }
  }
}
} // namespace

KYRX_DEFINE_MEMBERS(QorImpAnchorMVBToUCS, QorImpAnchorToRef, kMvbToUcsVersion,
                    []() -> KyRxObject* { return new QorImpAnchorMVBToUCS; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbAnchorMVBToUCS, QorDbAnchorToRef, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbAnchorMVBToUCS; }, "QOR_ANCHOR_MVB_TO_UCS",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpAnchorMVBToUCS, QorImpAnchorToRef, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbAnchorMVBToUCS, QorDbAnchorToRef, gQorCoreModule, 13716, -1);

// ---- implementation object ----

void QorImpAnchorMVBToUCS::getReferences(QorObjReferenceMap& map) const
{
  // Calls QorImpObj directly, not the parent QorImpAnchorToRef, and then enters the two references
  // itself in different roles: the UCS as a display reference, the leader as a clone target.
  QorImpObj::getReferences(map);
  KyDbObjectId target;
  int relationType = 0;
  if (getReference(0, target, relationType) == Kymo::eOk && !target.isNull())
    map.addDisplayReference(target);
  if (getReference(1, target, relationType) == Kymo::eOk && !target.isNull())
    map.addReferenceInfo(std::make_unique<QorObjReferenceInfo>(
        target, kRelationType, QorObjReferenceInfo::kCloneTarget, 1));
}

Kymo::ErrorStatus QorImpAnchorMVBToUCS::transformBy(const KyGeMatrix3d& matrix, QorEcsData& ecs)
{
  return QorImpAnchor::transformBy(matrix, ecs);
}

void QorImpAnchorMVBToUCS::updateEcs(QorEcsData& ecs)
{
  // Texts are redone only for a dirty ecs, before the base update, and only if its owner leads to
  // a QorDbMvBlockRef. The base update runs in every case, and the status of the label update
  // isn't passed on.
  if (ecs.dirty)
    if (auto* data = QorImpMvBlockRef::cast(ecs.owner()))
      if (auto* reference = QorDbMvBlockRef::cast(data->ownerObject()))
        updateLabels(*reference);
  QorImpAnchor::updateEcs(ecs);
}

Kymo::ErrorStatus QorImpAnchorMVBToUCS::updateLabels(QorDbMvBlockRef& reference)
{
  KyDbDatabase* database =
      reference.database() ? reference.database() : hostApplicationServices()->workingDatabase();
  Kymo::ErrorStatus result = Kymo::eOk;
  KyDbObjectId ucs;
  int relationType = 0;
  getReference(0, ucs, relationType);
  // An erased UCS is replaced by the world, both in this calculation and in the anchor's stored
  // reference.
  if (ucs.isErased() && database) {
    ucs = database->UCSTableId();
    if (auto* anchor = QorDbAnchorMVBToUCS::cast(ownerObject())) {
      // Remembers whether the anchor was open for read, so that downgradeOpen() undoes only an
      // upgrade made here and a caller's own write access is kept.
      const bool wasReadOnly = !anchor->isWriteEnabled();
      const Kymo::ErrorStatus es = wasReadOnly ? anchor->upgradeOpen() : Kymo::eOk;
      if (es == Kymo::eOk || es == Kymo::eWasOpenForWrite) {
        anchor->setUcs(database, ucs);
        if (wasReadOnly && es == Kymo::eOk)
          anchor->downgradeOpen();
      }
    } else {
      // With no anchor to repair, the texts are still computed against the world, and this status
      // is returned at the end.
      result = Kymo::eWasErased;
    }
  } else if (!ucsOpens(ucs)) {
    // A UCS that isn't erased but can't be opened leaves the texts as they are and counts as
    // success.
    return Kymo::eOk;
  }

  // The fallback: it stays in use if there is no leader, or if the leader is erased or doesn't
  // open.
  KyGePoint3d point = reference.location();
  KyDbObjectId leader;
  if (referenceCount() > 1 && getReference(1, leader, relationType) == Kymo::eOk &&
      !leader.isErased()) {
    const KyDbOpenGuard<KyDbLeader> open(leader, KyDbOpenMode::eForRead);
    if (open)
      open->getStartPoint(point);
  }
  KyGePoint3d local;
  // The z of the local point is the height above the UCS plane. With world axes and a UCS origin
  // at z 3, a point at z 3.25 gives 0.25.
  qorWorldToUcsRecordPoint(local, ucs, point);

  // Takes drawing units to dimension units: with a factor of 0.001 a height of 250 becomes 0.25.
  const double factor =
      qorGetUnitConversionFactor(qorDrawingLinearUnit(database), qorCurrentDimUnit(database));
  const QorSuperScript superScript(database);
  std::string main, super;
  // The prefixes are chosen by the value that the formatter returns, not by the raw height.
  const double value = superScript.formatValue(local.z * factor, main, super);
  if (database)
    addPrefixes(database, value, superScript.usesSuperscript(), main);
  setElevationTexts(reference, main, super);
  return result;
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorImpAnchorMVBToUCS, QorImpAnchorToRef)

// ---- database object ----

QorDbAnchorMVBToUCS::QorDbAnchorMVBToUCS() : QorDbAnchorToRef(true)
{
  setImp(std::make_unique<QorImpAnchorMVBToUCS>());
}

QorDbAnchorMVBToUCS::QorDbAnchorMVBToUCS(KyDbObjectId ucsId, KyDbObjectId leaderId)
    : QorDbAnchorMVBToUCS()
{
  // The UCS goes in before the leader so that it takes position 0. A null id becomes the world of
  // the working database.
  setUcs(hostApplicationServices()->workingDatabase(), ucsId);
  addLeader(leaderId);
}

KyDbObjectId QorDbAnchorMVBToUCS::ucsId() const
{
  KyDbObjectId id;
  int relationType = 0;
  // An erased UCS id is returned as it is, unlike leaderId(), which gives a null id for an erased
  // leader.
  return getReference(0, id, relationType) == Kymo::eOk ? id : KyDbObjectId();
}

Kymo::ErrorStatus QorDbAnchorMVBToUCS::setUcs(KyDbDatabase* database, KyDbObjectId ucsId)
{
  if (ucsId.isNull() && database)
    ucsId = database->UCSTableId();
  if (referenceCount() == 0) {
    addReference(ucsId, kRelationType);
    return Kymo::eOk;
  }
  if (this->ucsId() == ucsId)
    return Kymo::eOk;
  // Read before the references are removed, since it comes from that same list. The UCS is then
  // added first and the leader after it, which restores positions 0 and 1. An erased leader reads
  // as null and so is dropped.
  const KyDbObjectId leader = leaderId();
  removeAllReferences();
  addReference(ucsId, kRelationType);
  addLeader(leader);
  return Kymo::eOk;
}

KyDbObjectId QorDbAnchorMVBToUCS::leaderId() const
{
  KyDbObjectId id;
  int relationType = 0;
  if (referenceCount() < 2 || getReference(1, id, relationType) != Kymo::eOk || id.isErased())
    return {};
  return id;
}

Kymo::ErrorStatus QorDbAnchorMVBToUCS::addLeader(KyDbObjectId leaderId)
{
  // A null id means no leader and is no error.
  if (!leaderId.isNull())
    addReference(leaderId, kRelationType);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorMVBToUCS::update(KyDbObjectId ownerId)
{
  KyDbOpenGuard<QorDbEntity> owner(ownerId, KyDbOpenMode::eForWrite);
  if (!owner)
    return owner.status();
  if (auto es = owner->assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Only marks the owner's references as changed; no text is computed here.
  owner->setReferencesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbAnchorMVBToUCS::updateLabels()
{
  QorDbMvBlockRef* reference = nullptr;
  // The label comes back as a raw pointer, so each path after a successful open has to reach
  // close() below.
  if (auto es = QorDbMvBlockRef::open(reference, ownerId(), KyDbOpenMode::eForWrite);
      es != Kymo::eOk)
    return es;
  const Kymo::ErrorStatus es =
      static_cast<QorImpAnchorMVBToUCS*>(refImp())->updateLabels(*reference);
  // Any other status, such as eWasErased, skips the mark but still closes the label.
  if (es == Kymo::eOk)
    reference->setReferencesChanged();
  reference->close();
  return es;
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbAnchorMVBToUCS, QorDbAnchorToRef)

Kymo::ErrorStatus QorDbAnchorMVBToUCS::open(QorDbAnchorMVBToUCS*& anchor, KyDbObjectId id,
                                            KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(anchor, id, mode, openErased);
}

// ---- the world and named coordinate systems ----

Kymo::ErrorStatus qorGetUcsTableId(KyDbDatabase* database, KyDbObjectId& id)
{
  // Cleared first, so the caller holds a null id after any failure.
  id = {};
  if (!database)
    return Kymo::eNoDatabase;
  KyDbOpenGuard<KyDbSymbolTable> table(database->UCSTableId(), KyDbOpenMode::eForRead);
  if (!table)
    return table.status();
  id = table->objectId();
  return Kymo::eOk;
}

bool qorIsWorldUcsId(KyDbObjectId id)
{
  // The null test comes first, and the database is tested before it is used.
  return !id.isNull() && id.database() && id == id.database()->UCSTableId();
}

bool qorGetUcsRecordToWorld(KyGeMatrix3d& matrix, KyDbObjectId ucsId)
{
  if (qorIsWorldUcsId(ucsId)) {
    matrix = KyGeMatrix3d::kIdentity;
    return true;
  }
  const KyDbOpenGuard<KyDbUCSTableRecord> ucs(ucsId, KyDbOpenMode::eForRead);
  // On false the matrix is left untouched; callers that need a usable one set the identity
  // themselves.
  if (!ucs)
    return false;
  // The third axis is X cross Y, which makes the system right-handed. The matrix takes UCS
  // coordinates to world ones, so (0,0,0) maps to the UCS origin.
  matrix.setCoordSystem(ucs->origin(), ucs->xAxis(), ucs->yAxis(),
                        ucs->xAxis().crossProduct(ucs->yAxis()));
  return true;
}

bool qorGetWorldToUcsRecord(KyGeMatrix3d& matrix, KyDbObjectId ucsId)
{
  if (!qorGetUcsRecordToWorld(matrix, ucsId)) {
    // A UCS that can't be opened gives the identity, so callers that ignore the result treat world
    // coordinates as local.
    matrix = KyGeMatrix3d::kIdentity;
    return false;
  }
  matrix.invert();
  return true;
}

void qorGetUcsRecordToWorldOrIdentity(KyGeMatrix3d& matrix, KyDbObjectId ucsId)
{
  if (!qorGetUcsRecordToWorld(matrix, ucsId))
    matrix = KyGeMatrix3d::kIdentity;
}

void qorWorldToUcsRecordPoint(KyGePoint3d& out, KyDbObjectId ucsId, const KyGePoint3d& point)
{
  KyGeMatrix3d toUcs;
  qorGetWorldToUcsRecord(toUcs, ucsId);
  // Copied before the transform, so the input stays unchanged unless the caller passes the same
  // object for both.
  out = point;
  out.transformBy(toUcs);
}

void qorUcsRecordToWorldPoint(KyGePoint3d& out, KyDbObjectId ucsId, const KyGePoint3d& point)
{
  KyGeMatrix3d toWorld;
  // The opposite direction: with world axes and a UCS origin at z 3, a local z of 0.25 becomes
  // 3.25.
  qorGetUcsRecordToWorldOrIdentity(toWorld, ucsId);
  out = point;
  out.transformBy(toWorld);
}

void qorWorldUcsName(std::string& name)
{
  name = qorCoreLabel(kWorldUcsName, "*WORLD*");
}

Kymo::ErrorStatus qorGetUcsNames(KyDbDatabase* database, QorStrObjIdList& list)
{
  list.removeAll();
  if (!database)
    database = hostApplicationServices()->workingDatabase();
  KyDbObjectId world;
  // The status is dropped: if the table doesn't open, the world's name is still listed, with a
  // null id. Otherwise it carries the table's id, which qorIsWorldUcsId recognizes.
  qorGetUcsTableId(database, world);
  std::string name;
  qorWorldUcsName(name);
  list.insertSorted(name.c_str(), world);
  return qorGetSymbolTableNames(KyDbUCSTableRecord::desc(), list, false, database);
}
