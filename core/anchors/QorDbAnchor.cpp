// QorDbAnchor.cpp - the coordinate-system record and the free anchor.
#include "QorDbAnchor.h"

#include <bit>
#include <optional>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorFilingConvention.h"
#include "QorScaleInfo.h"

namespace {
// Keeps a coordinate system as the fields of a QorEcsData record, with a matrix beside them when
// the fields can't reproduce it, and changes it through anchors. QorDbAnchor is the database
// object and passes the geometric calls to its QorImpAnchor, which works on the record the caller
// hands in. Changing single fields marks the record dirty, and updateEcs later drops the stored
// matrix so that the fields count again; setEcs and setCoordSystem write both at once. Filing runs
// the base class first, then a version number, and reads in the same order.
constexpr unsigned kClassIdText = 13271;

KyRxObject* createAnchor()
{
  return new QorDbAnchor;
}

// Carries the record's frame onto another frame at the same location.
void carryFrame(QorEcsData& ecs, const KyGeVector3d& fromX, const KyGeVector3d& fromY,
                const KyGeVector3d& fromZ, const KyGeVector3d& toX, const KyGeVector3d& toY,
                const KyGeVector3d& toZ)
{
  KyGeMatrix3d carry;
  // Both frames share the location as origin, so the location stays put while the axes go over to
  // the new frame.
  if (carry.setToAlignCoordSys(ecs.location, fromX, fromY, fromZ, ecs.location, toX, toY, toZ) !=
      Kymo::eOk)
    return;
  ecs.location.transformBy(carry);
  ecs.xAxis.transformBy(carry);
  ecs.yAxis.transformBy(carry);
  ecs.normal.transformBy(carry);
}

// Any change of the record's fields leaves its matrix to the next update.
Kymo::ErrorStatus changing(QorEcsData& ecs)
{
  // Runs before a field is written, so a refused change leaves the whole record as it was, its
  // dirty flag included.
  if (auto es = ecs.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  ecs.dirty = 1;
  return Kymo::eOk;
}
} // namespace

KYRX_DEFINE_MEMBERS(QorImpAnchor, QorImpObj, QorImpAnchor::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpAnchor; })
KYRX_DEFINE_MEMBERS_DXF(QorDbAnchor, QorDbObject, 21, 0, 129, createAnchor, "QOR_ANCHOR",
                        kQorCoreAppDescription)
QOR_CLASS_INFO(QorImpAnchor, QorImpObj, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbAnchor, QorDbObject, gQorCoreModule, 13625, 13341);

// ---- the record ----

struct QorEcsData::Extra {
  // A record with neither a differing matrix nor a computed inverse has no Extra at all.
  std::optional<KyGeMatrix3d> matrix;   // a matrix other than the frame of the fields
  std::optional<KyGeMatrix3d> inverted; // the matrix `inverse` belongs to
  KyGeMatrix3d inverse;
};

namespace {
// Bit for bit: a stored matrix must come back exactly, the sign of a zero too.
bool sameBits(const KyGeMatrix3d& a, const KyGeMatrix3d& b)
{
  // Comparing with == would take 0.0 and -0.0 for the same value and a NaN for different from
  // itself.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (std::bit_cast<std::uint64_t>(a(row, column)) !=
          std::bit_cast<std::uint64_t>(b(row, column)))
        return false;
  return true;
}
} // namespace

QorEcsData::QorEcsData(const QorEcsData& other)
    : location(other.location), xAxis(other.xAxis), yAxis(other.yAxis), normal(other.normal),
      dirty(other.dirty)
{
  // Only the matrix is copied; the copy works out its inverse when asked. The owner isn't taken
  // over either, so the copy doesn't answer to the source's object.
  if (other.mExtra && other.mExtra->matrix)
    mExtra = std::make_unique<Extra>(Extra{other.mExtra->matrix, {}, {}});
}

QorEcsData& QorEcsData::operator=(const QorEcsData& other)
{
  if (this == &other)
    return *this;
  location = other.location;
  xAxis = other.xAxis;
  yAxis = other.yAxis;
  normal = other.normal;
  dirty = other.dirty;
  // The old matrix and inverse belong to the old fields. mOwner isn't assigned, so the target
  // keeps its own for write checks, though none is made here.
  mExtra.reset();
  if (other.mExtra && other.mExtra->matrix)
    mExtra = std::make_unique<Extra>(Extra{other.mExtra->matrix, {}, {}});
  return *this;
}

QorEcsData::QorEcsData() = default;
// Defined after Extra because destroying the pointer to it needs the complete type.
QorEcsData::~QorEcsData() = default;

Kymo::ErrorStatus QorEcsData::assertWriteEnabled() const
{
  // A record without an owner may be changed at any time.
  return mOwner ? mOwner->assertWriteEnabled() : Kymo::eOk;
}

KyGeMatrix3d QorEcsData::frameMatrix() const
{
  KyGeMatrix3d frame;
  frame.setCoordSystem(location, xAxis, yAxis, normal);
  return frame;
}

KyGeMatrix3d QorEcsData::matrix() const
{
  // The stored matrix wins even while the record is dirty: after setLocation, say, a record with
  // one still returns it until updateEcs drops it.
  return mExtra && mExtra->matrix ? *mExtra->matrix : frameMatrix();
}

const KyGeMatrix3d& QorEcsData::inverse() const
{
  const KyGeMatrix3d current = matrix();
  if (!mExtra)
    mExtra = std::make_unique<Extra>();
  // The setters needn't invalidate anything, as the inverse is reused only while the matrix it was
  // made from is still the current one. The returned reference shows a new value once a later call
  // recomputes it, and ends when the record is assigned or destroyed.
  if (!mExtra->inverted || !sameBits(*mExtra->inverted, current)) {
    mExtra->inverse = current.inverse();
    mExtra->inverted = current;
  }
  return mExtra->inverse;
}

void QorEcsData::setMatrix(const KyGeMatrix3d& matrix)
{
  // A matrix the fields already give isn't stored. One they can't give, such as one with a bottom
  // row other than 0 0 0 1, is kept whole.
  if (sameBits(matrix, frameMatrix())) {
    rebuildMatrix();
    return;
  }
  dirty = 0;
  if (!mExtra)
    mExtra = std::make_unique<Extra>();
  mExtra->matrix = matrix;
}

// Touches the matrix only, not the fields, so QorImpAnchor::setCoordSystem writes those itself
// beforehand.
void QorEcsData::setCoordSystem(const KyGePoint3d& origin, const KyGeVector3d& x,
                                const KyGeVector3d& y, const KyGeVector3d& z)
{
  KyGeMatrix3d frame;
  setMatrix(frame.setCoordSystem(origin, x, y, z));
}

// Computes nothing: once the stored matrix is gone, matrix() builds the frame from the fields.
void QorEcsData::rebuildMatrix()
{
  dirty = 0;
  if (!mExtra)
    return;
  mExtra->matrix.reset();
  // An inverse may outlive the matrix, since inverse() checks it against the current one before
  // using it.
  if (!mExtra->inverted)
    mExtra.reset();
}

// ---- the free anchor ----

Kymo::ErrorStatus QorImpAnchor::setLocation(const KyGePoint3d& point, QorEcsData& ecs)
{
  // An unchanged point returns before the write check, so it succeeds on a record closed for
  // writing and doesn't make it dirty.
  if (point == ecs.location)
    return Kymo::eOk;
  if (auto es = changing(ecs); es != Kymo::eOk)
    return es;
  ecs.location = point;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchor::setXDirection(const KyGeVector3d& x, QorEcsData& ecs)
{
  if (x.isZeroLength())
    return Kymo::eInvalidInput;
  if (x == ecs.xAxis)
    return Kymo::eOk;
  if (auto es = changing(ecs); es != Kymo::eOk)
    return es;
  // Only X is given: perpVector picks one of the many directions square to it and the cross
  // product completes the frame, so the old Y has no say in the new one.
  const KyGeVector3d y = x.perpVector();
  carryFrame(ecs, ecs.xAxis, ecs.yAxis, ecs.normal, x, y, x.crossProduct(y));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchor::setRotation(double angle, QorEcsData& ecs)
{
  if (auto es = changing(ecs); es != Kymo::eOk)
    return es;
  // Read before the axes change, so that a mirrored record gets its Y on the mirrored side again.
  const bool leftHanded = ecs.xAxis.crossProduct(ecs.yAxis).dotProduct(ecs.normal) < 0;
  // The angle counts from the normal's default X axis, not from the current X, so setting it twice
  // doesn't add up. With normal (0, 0, 1) and default X (1, 0, 0), pi/2 gives X (0, 1, 0) and Y
  // (-1, 0, 0), or Y (1, 0, 0) if left-handed.
  ecs.xAxis = qorGetXAxisForNormal(ecs.normal).rotateBy(angle, ecs.normal).normal();
  ecs.yAxis = (leftHanded ? ecs.xAxis.crossProduct(ecs.normal) : ecs.normal.crossProduct(ecs.xAxis))
                  .normal();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchor::setNormal(const KyGeVector3d& normal, QorEcsData& ecs)
{
  if (normal.isZeroLength())
    return Kymo::eInvalidInput;
  if (normal == ecs.normal)
    return Kymo::eOk;
  if (auto es = changing(ecs); es != Kymo::eOk)
    return es;
  // Carrying between the default frames of the two normals keeps the rotation as setRotation
  // measures it: 30 degrees from the old default X become 30 degrees from the new one.
  const KyGeVector3d x0 = qorGetXAxisForNormal(ecs.normal);
  const KyGeVector3d x1 = qorGetXAxisForNormal(normal);
  carryFrame(ecs, x0, ecs.normal.crossProduct(x0).normal(), ecs.normal, x1,
             normal.crossProduct(x1).normal(), normal);
  return Kymo::eOk;
}

void QorImpAnchor::enhancedReferenceMessage(int, int, KyDbObject*) {}

int QorImpAnchor::auditReferences(KyDbAuditInfo*, KyDbObject*)
{
  return 0;
}

Kymo::ErrorStatus QorImpAnchor::setEcs(const KyGeMatrix3d& matrix, QorEcsData& ecs)
{
  if (auto es = ecs.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The fields come first because setMatrix compares the matrix with their frame to decide whether
  // it must be stored.
  matrix.getCoordSystem(ecs.location, ecs.xAxis, ecs.yAxis, ecs.normal);
  ecs.setMatrix(matrix);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchor::setCoordSystem(const KyGePoint3d& origin, const KyGeVector3d& x,
                                               const KyGeVector3d& y, const KyGeVector3d& z,
                                               QorEcsData& ecs)
{
  if (auto es = ecs.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The axes are taken as given, neither normalised nor checked for being perpendicular.
  ecs.location = origin;
  ecs.xAxis = x;
  ecs.yAxis = y;
  ecs.normal = z;
  ecs.setCoordSystem(origin, x, y, z);
  return Kymo::eOk;
}

void QorImpAnchor::updateEcs(QorEcsData& ecs)
{
  // A record that can't be written stays dirty and keeps its matrix, to be updated by a later
  // call; the caller isn't told.
  if (ecs.dirty && ecs.assertWriteEnabled() == Kymo::eOk)
    ecs.rebuildMatrix();
}

Kymo::ErrorStatus QorImpAnchor::moveBy(const KyGeVector3d& offset, QorEcsData& ecs)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  if (auto es = changing(ecs); es != Kymo::eOk)
    return es;
  ecs.location += offset;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchor::transformBy(const KyGeMatrix3d& matrix, QorEcsData& ecs)
{
  if (auto es = changing(ecs); es != Kymo::eOk)
    return es;
  // The axes take on the scale of the matrix, so one that doubles sizes leaves them twice as long;
  // scaleEcsBy brings them back to unit length instead.
  ecs.location.transformBy(matrix);
  ecs.xAxis.transformBy(matrix);
  ecs.yAxis.transformBy(matrix);
  ecs.normal.transformBy(matrix);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpAnchor::moveInPlane(const KyGeVector3d& offset, QorEcsData& ecs)
{
  // A zero offset is an error here but not in moveBy. An offset of (0, 0, 5) passes this test,
  // loses its z and returns eOk without moving anything.
  if (offset.isZeroLength())
    return Kymo::eInvalidInput;
  return moveBy(KyGeVector3d(offset.x, offset.y, 0), ecs);
}

Kymo::ErrorStatus QorImpAnchor::moveAlongNormal(double distance, QorEcsData& ecs)
{
  // The distance counts in lengths of the normal: 3 along (0, 0, 2) moves by 6, so a true distance
  // needs a unit normal.
  return moveBy(ecs.normal * distance, ecs);
}

bool QorImpAnchor::isFree() const
{
  // Tells QorDbAnchor::scaleEcsBy to carry the frame with the scale's matrix.
  return true;
}

Kymo::ErrorStatus QorImpAnchor::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeInt16(kCurrentVersion);
}

Kymo::ErrorStatus QorImpAnchor::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  const Kymo::ErrorStatus es = qorQdfInClassVersion(filer, kCurrentVersion, version);
  // Recorded before the status is returned, so an error status doesn't keep the version from being
  // set.
  setVersion(version);
  return es;
}

Kymo::ErrorStatus QorImpAnchor::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Refused before the base class writes, so that no part of the object reaches a DXF file.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, "QorImpAnchor", kCurrentVersion);
}

Kymo::ErrorStatus QorImpAnchor::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpAnchor", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  return filer->filerStatus();
}

// ---- the database anchor ----

QorDbAnchor::QorDbAnchor() : QorDbObject(true)
{
  // The forwarding methods use the implementation without a test for null, so it must be there
  // from construction on.
  setImp(std::make_unique<QorImpAnchor>());
}

Kymo::ErrorStatus QorDbAnchor::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kClassIdText, false, classId);
}

Kymo::ErrorStatus QorDbAnchor::setLocation(const KyGePoint3d& point, QorEcsData& ecs)
{
  return anchorImp()->setLocation(point, ecs);
}

Kymo::ErrorStatus QorDbAnchor::setXDirection(const KyGeVector3d& x, QorEcsData& ecs)
{
  return anchorImp()->setXDirection(x, ecs);
}

Kymo::ErrorStatus QorDbAnchor::setRotation(double angle, QorEcsData& ecs)
{
  return anchorImp()->setRotation(angle, ecs);
}

Kymo::ErrorStatus QorDbAnchor::setNormal(const KyGeVector3d& normal, QorEcsData& ecs)
{
  return anchorImp()->setNormal(normal, ecs);
}

Kymo::ErrorStatus QorDbAnchor::setEcs(const KyGeMatrix3d& matrix, QorEcsData& ecs)
{
  return anchorImp()->setEcs(matrix, ecs);
}

Kymo::ErrorStatus QorDbAnchor::setCoordSystem(const KyGePoint3d& origin, const KyGeVector3d& x,
                                              const KyGeVector3d& y, const KyGeVector3d& z,
                                              QorEcsData& ecs)
{
  return anchorImp()->setCoordSystem(origin, x, y, z, ecs);
}

void QorDbAnchor::updateEcs(QorEcsData& ecs)
{
  anchorImp()->updateEcs(ecs);
}

Kymo::ErrorStatus QorDbAnchor::moveBy(const KyGeVector3d& offset, QorEcsData& ecs)
{
  return anchorImp()->moveBy(offset, ecs);
}

Kymo::ErrorStatus QorDbAnchor::moveInPlane(const KyGeVector3d& offset, QorEcsData& ecs)
{
  return anchorImp()->moveInPlane(offset, ecs);
}

Kymo::ErrorStatus QorDbAnchor::moveAlongNormal(double distance, QorEcsData& ecs)
{
  return anchorImp()->moveAlongNormal(distance, ecs);
}

Kymo::ErrorStatus QorDbAnchor::open(QorDbAnchor*& anchor, KyDbObjectId id, KyDbOpenMode mode,
                                    bool openErased)
{
  return qorOpenFamilyObject(anchor, id, mode, openErased);
}

Kymo::ErrorStatus QorDbAnchor::openInTransaction(QorDbAnchor*& anchor, KyDbObjectId id,
                                                 KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObjectInTransaction(anchor, id, mode, openErased);
}

Kymo::ErrorStatus QorDbAnchor::transformBy(const KyGeMatrix3d& matrix, QorEcsData& ecs)
{
  return anchorImp()->transformBy(matrix, ecs);
}

bool QorDbAnchor::isFree() const
{
  return anchorImp()->isFree();
}

namespace {
/// The frame moved and turned by the matrix; its axes keep unit length, as
/// sizes scale through the objects' own `scaleBy`.
void carryFrame(const KyGeMatrix3d& matrix, QorEcsData& ecs)
{
  // With a matrix that scales by 1000, location (2, 0, 0) becomes (2000, 0, 0), while X (1, 0, 0)
  // becomes (1000, 0, 0) and is cut back to (1, 0, 0).
  ecs.location.transformBy(matrix);
  ecs.xAxis = ecs.xAxis.transformBy(matrix).normal();
  ecs.yAxis = ecs.yAxis.transformBy(matrix).normal();
  ecs.normal = ecs.normal.transformBy(matrix).normal();
}
} // namespace

Kymo::ErrorStatus QorDbAnchor::scaleEcsBy(const QorScaleInfo& scale, QorEcsData& ecs)
{
  // A change of units carries the frame whether or not the anchor is free, leaves out scaleBy and
  // drops the stored matrix at once, so no update is needed.
  if (scale.unitChange) {
    if (auto es = ecs.assertWriteEnabled(); es != Kymo::eOk)
      return es;
    carryFrame(scale.matrix, ecs);
    ecs.rebuildMatrix();
    return Kymo::eOk;
  }
  // An anchor in a drawing must be open for writing before scaleBy changes it; eWasOpenForWrite
  // means that it already is.
  if (database())
    if (auto es = upgradeOpen(); es != Kymo::eOk && es != Kymo::eWasOpenForWrite)
      return es;
  // Comes before the record is touched, so a failed scaling leaves the frame alone.
  if (auto es = scaleBy(scale); es != Kymo::eOk)
    return es;
  if (auto es = ecs.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (isFree())
    carryFrame(scale.matrix, ecs);
  // Set for an anchor that isn't free too: its fields weren't carried here, and a stored matrix
  // stays in force until updateEcs.
  ecs.dirty = 1;
  return Kymo::eOk;
}

void QorDbAnchor::enhancedReferenceMessage(int message, int type, KyDbObject* owner)
{
  anchorImp()->enhancedReferenceMessage(message, type, owner);
}

int QorDbAnchor::auditReferences(KyDbAuditInfo* info, KyDbObject* owner)
{
  return anchorImp()->auditReferences(info, owner);
}

Kymo::ErrorStatus QorDbAnchor::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeInt16(kCurrentVersion);
}

Kymo::ErrorStatus QorDbAnchor::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbAnchor::desc());
  if (auto es = QorDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  const Kymo::ErrorStatus es = qorQdfInClassVersion(filer, kCurrentVersion, version);
  setVersion(version);
  return es;
}

Kymo::ErrorStatus QorDbAnchor::dxfOutFields(KyDbDxfFiler* filer) const
{
  // There is no test for a DXF file filer, unlike in QorImpAnchor, so this class's version goes to
  // either kind.
  if (auto es = QorDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, "QorDbAnchor", kCurrentVersion);
}

Kymo::ErrorStatus QorDbAnchor::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  // A failed read returns before setVersion, so the old version stays, unlike in qdfInFields.
  if (auto es = qorDxfInVersion(filer, "QorDbAnchor", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  return filer->filerStatus();
}

std::unique_ptr<QorDbAnchor> qorCopyOfAnchor(const QorDbAnchor& anchor)
{
  // The whole anchor: a class of anchor may keep data of its own beside its
  // implementation object's (a space boundary's edge and offsets), which the
  // copy filer carries. The implementation object is copied in memory: the
  // targets it names may be of a drawing the anchor is not in yet.
  std::unique_ptr<KyRxObject> made(anchor.clone());
  auto* copy = QorDbAnchor::cast(made.get());
  // The clone still belongs to `made` here, so a wrong class, a missing implementation object or a
  // failed copy frees it on return.
  if (!copy || !copy->imp() || copy->imp()->copyFrom(anchor.imp()) != Kymo::eOk)
    return nullptr;
  // Released only after the last check; the same object then goes straight to the returned
  // pointer, so it never has two owners.
  made.release();
  return std::unique_ptr<QorDbAnchor>(copy);
}
