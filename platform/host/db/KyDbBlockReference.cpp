// KyDbBlockReference.cpp - block references, their attributes and filing.
#include "KyDbBlockReference.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "KyDbAccess.h"
#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyDbUnits.h"
#include "KyDbValidity.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Places a block in a drawing by keeping the block's handle with a position, a unit normal, scale
// factors and a rotation in radians, and files these along with the handles of the attributes the
// reference owns. The blockTransform method composes those parts into one matrix, and decompose
// takes a matrix apart into them again, so both setBlockTransform and transformBy go through
// decompose and refuse what it can't express. Extents and audit follow the references inside the
// block, each with its own guard against blocks that contain themselves. The multiple insert adds
// a grid of rows and columns, and hooks into the base class's DXF output to write it. Both classes
// register under the DXF name INSERT.
KYRX_DEFINE_MEMBERS_DXF(KyDbBlockReference, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbBlockReference),
                        "INSERT", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbMInsertBlock, KyDbBlockReference, 0, 0, 0,
                        KYDB_CREATOR(KyDbMInsertBlock), "INSERT", nullptr)

namespace {
// The tolerance grows with the lengths, so the test judges the angle and not the size: vectors of
// length 1000 and 1 may have a dot product of up to 1e-6. A zero vector passes against everything,
// so a caller must rule out collapsed axes first, as decompose does with isSingular.
bool arePerpendicular(const KyGeVector3d& a, const KyGeVector3d& b)
{
  return std::fabs(a.dotProduct(b)) <= 1e-9 * a.length() * b.length();
}
// Handles are resolved against the database the object itself is in. A handle of 0, or an object
// not yet in a database, gives a null id.
KyDbObjectId idIn(const KyDbObject& object, std::uint64_t handle)
{
  return handle && object.database() ? KyDbObjectId(object.database()->serial(), KyDbHandle(handle))
                                     : KyDbObjectId();
}
} // namespace

// What decompose finds, kept apart from the reference's own fields so that a matrix can be tried,
// and refused, without touching them.
struct KyDbBlockReference::Placement {
  KyGePoint3d position;
  KyGeVector3d normal;
  KyGeScale3d scale;
  double rotation = 0.0;
};

// Only the handle of the block is kept, not its database, so blockTableRecord gives a null id
// until the reference is itself in a database.
KyDbBlockReference::KyDbBlockReference(const KyGePoint3d& position, KyDbObjectId block)
    : mBlock(block.handle().value()), mPosition(position)
{
}

KyDbObjectId KyDbBlockReference::blockTableRecord() const
{
  return idIn(*this, mBlock);
}

Kymo::ErrorStatus KyDbBlockReference::setBlockTableRecord(KyDbObjectId block)
{
  const KyDbObject* record = KyDbAccess::object(block);
  if (!record)
    return block.isNull() ? Kymo::eNullObjectId : Kymo::eHandleLookupFailed;
  if (!record->isKindOf(KyDbBlockTableRecord::desc()))
    return Kymo::eWrongObjectType;
  // The databases are compared only when the reference is already in one; before that there is
  // nothing to compare with.
  if (database() && block.database() != database())
    return Kymo::eWrongDatabase;
  return setField(mBlock, block.handle().value());
}

Kymo::ErrorStatus KyDbBlockReference::setPosition(const KyGePoint3d& position)
{
  if (!kydbIsFinite(position))
    return Kymo::eInvalidInput;
  return setField(mPosition, position);
}

Kymo::ErrorStatus KyDbBlockReference::setRotation(double angle)
{
  if (!std::isfinite(angle))
    return Kymo::eInvalidInput;
  return setField(mRotation, angle);
}

Kymo::ErrorStatus KyDbBlockReference::setScaleFactors(const KyGeScale3d& scale)
{
  if (!kydbIsValidScale(scale))
    return Kymo::eInvalidInput;
  return setField(mScale, scale);
}

Kymo::ErrorStatus KyDbBlockReference::setNormal(const KyGeVector3d& normal)
{
  if (!kydbIsFinite(normal) || normal.isZeroLength())
    return Kymo::eInvalidInput;
  // Stored at unit length, so the length given doesn't matter: (0, 0, 5) is kept as (0, 0, 1). A
  // zero vector was refused above because it has no direction.
  return setField(mNormal, normal.normal());
}

KyGePoint3d KyDbBlockReference::blockOrigin() const
{
  const auto* block = KyDbBlockTableRecord::cast(KyDbAccess::object(blockTableRecord()));
  return block ? block->origin() : KyGePoint3d();
}

// Read the product from right to left: the block's origin goes to zero, then come scale, rotation
// about Z, the turn into the plane of the normal, and last the move to the position, which is
// therefore in world coordinates. With origin (1, 0, 0), scale 2, a quarter turn, normal Z and
// position (10, 0, 0), the block's point (3, 0, 0) goes through (2, 0, 0), (4, 0, 0) and (0, 4, 0)
// to (10, 4, 0).
KyGeMatrix3d KyDbBlockReference::blockTransform() const
{
  KyGeMatrix3d plane, scale;
  plane.setToPlaneToWorld(mNormal);
  scale(0, 0) = mScale.sx;
  scale(1, 1) = mScale.sy;
  scale(2, 2) = mScale.sz;
  return KyGeMatrix3d::translation(mPosition.asVector()) * plane *
         KyGeMatrix3d::rotation(mRotation, KyGeVector3d(0, 0, 1)) * scale *
         KyGeMatrix3d::translation(-blockOrigin().asVector());
}

// The reverse of blockTransform. It fails for a matrix that no position, normal, rotation and
// scale can express, such as a stretch across a turned block: at 45 degrees, doubling world X
// takes the axes to (2, 1) and (-2, 1) over the root of 2, whose dot product is -1.5.
Kymo::ErrorStatus KyDbBlockReference::decompose(const KyGeMatrix3d& xform,
                                                Placement& placement) const
{
  if (xform.isSingular())
    return Kymo::eInvalidInput;
  // The block's axes as the transform places them must stay perpendicular.
  KyGeVector3d x, y, z;
  // Multiplying by the block's origin cancels the last factor of blockTransform, so the point
  // found is where that origin lands, which is the position itself.
  KyGePoint3d at;
  (xform * KyGeMatrix3d::translation(blockOrigin().asVector())).getCoordSystem(at, x, y, z);
  if (!arePerpendicular(x, y) || !arePerpendicular(x, z) || !arePerpendicular(y, z))
    return Kymo::eInvalidInput;
  // The normal is the plane's normal as a transform carries it: x cross y, turned
  // back for a mirror, whose reversal goes into the x scale.
  KyGeVector3d normal = x.crossProduct(y).normal();
  const double handed = x.crossProduct(y).dotProduct(z);
  if (handed < 0)
    normal = -normal;
  KyGeVector3d direction = x.normal();
  double sx = x.length();
  // In a right-handed plane the second axis is normal cross direction. If y runs against it, the x
  // axis is reversed and its scale made negative. A mirror in X has x = (-1, 0, 0) and y = (0, 1,
  // 0): the normal comes back to Z, direction becomes (1, 0, 0), and the result is scale (-1, 1,
  // 1) with rotation 0.
  if (y.dotProduct(normal.crossProduct(direction)) < 0) {
    direction = -direction;
    sx = -sx;
  }
  placement.position = at;
  placement.normal = normal;
  // Y and Z scales come out positive, since a reversal is carried by X alone. A reference with
  // scale (1, -1, 1) and no rotation thus comes back as (-1, 1, 1) turned by 180 degrees, which is
  // the same matrix in other numbers.
  placement.scale = KyGeScale3d(sx, y.length(), z.dotProduct(normal));
  const KyGePoint2d inPlane = KyDbOcs{normal, 0.0}.toPlane(KyGePoint3d::kOrigin + direction);
  // The rotation is measured from the plane's own x axis, which follows from the normal, and not
  // from world X. It lies between -pi and pi.
  placement.rotation = std::atan2(inPlane.y, inPlane.x);
  return kydbIsValidScale(placement.scale) ? Kymo::eOk : Kymo::eInvalidInput;
}

// The fields are assigned only after the matrix has been accepted and the reference found open for
// write, so a refusal leaves the old placement whole.
Kymo::ErrorStatus KyDbBlockReference::setBlockTransform(const KyGeMatrix3d& xform)
{
  Placement placement;
  if (auto es = decompose(xform, placement); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPosition = placement.position;
  mNormal = placement.normal;
  mScale = placement.scale;
  mRotation = placement.rotation;
  return Kymo::eOk;
}

// The reference must be in a database already, because the attribute is added to that same one
// with this reference as its owner. The handle is listed only once the add has succeeded, and the
// id is cleared at the start, so it is null on the early returns.
Kymo::ErrorStatus KyDbBlockReference::appendAttribute(KyDbObjectId& id,
                                                      std::unique_ptr<KyDbAttribute> attribute)
{
  id = {};
  if (!attribute)
    return Kymo::eNullPtr;
  if (!database())
    return Kymo::eNoDatabase;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = database()->addObject(std::move(attribute), id, objectId()); es != Kymo::eOk)
    return es;
  mAttributes.push_back(id.handle().value());
  return Kymo::eOk;
}

// The ids are copied into a list of the iterator's own, in the order the attributes were appended.
KyDbIdIterator KyDbBlockReference::attributeIterator(bool skipErased) const
{
  std::vector<KyDbObjectId> ids;
  ids.reserve(mAttributes.size());
  for (std::uint64_t handle : mAttributes)
    ids.push_back(idIn(*this, handle));
  return KyDbIdIterator(std::move(ids), skipErased);
}

// The attributes share the fate of their reference.
Kymo::ErrorStatus KyDbBlockReference::subErase(bool erasing)
{
  if (auto es = KyDbEntity::subErase(erasing); es != Kymo::eOk)
    return es;
  // Erased attributes are asked for as well: when an erase is undone, they are the ones to bring
  // back. Those already in the wanted state are left alone.
  for (KyDbIdIterator it = attributeIterator(false); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbObject> attribute(it.objectId(), KyDbOpenMode::eForWrite, true);
    if (attribute && attribute->isErased() != erasing)
      attribute->erase(erasing);
  }
  return Kymo::eOk;
}

void KyDbBlockReference::getEcs(KyGeMatrix3d& ecs) const
{
  ecs.setToPlaneToWorld(mNormal);
}

Kymo::ErrorStatus KyDbBlockReference::getPlane(KyGePlane& plane) const
{
  plane = KyGePlane(mPosition, mNormal);
  return Kymo::eOk;
}

// Everything that may refuse comes before the first change: the combined matrix is tried on a
// spare placement, then each attribute is opened for write. One attribute that can't be opened
// thus stops the call with the reference and its other attributes unmoved.
Kymo::ErrorStatus KyDbBlockReference::transformBy(const KyGeMatrix3d& xform)
{
  Placement placement;
  if (auto es = decompose(xform * blockTransform(), placement); es != Kymo::eOk)
    return es;
  std::vector<std::unique_ptr<KyDbOpenGuard<KyDbText>>> attributes;
  for (KyDbIdIterator it = attributeIterator(); !it.done(); it.step()) {
    attributes.push_back(
        std::make_unique<KyDbOpenGuard<KyDbText>>(it.objectId(), KyDbOpenMode::eForWrite));
    if (attributes.back()->status() != Kymo::eOk)
      return attributes.back()->status();
  }
  // The new transform stands on the left, so it acts on the reference as already placed in the
  // world.
  if (auto es = setBlockTransform(xform * blockTransform()); es != Kymo::eOk)
    return es;
  // Attributes lie in world coordinates and not in the block's, so they take the bare transform,
  // without the block's own.
  for (const auto& attribute : attributes)
    (*attribute)->transformBy(xform);
  return Kymo::eOk;
}

namespace {
// The blocks being measured, outermost first: a block that holds itself is
// measured once; nesting deeper than the cap is no real drawing.
thread_local std::vector<const KyDbBlockTableRecord*> gMeasuring;
constexpr std::size_t kMaxNesting = 64;

/// True when the block, or a block it references at any depth, references the target.
bool reaches(const KyDbBlockTableRecord& block, KyDbObjectId target,
             std::vector<const KyDbBlockTableRecord*>& seen)
{
  // Besides ending loops, this keeps the search short: a block inserted a hundred times is walked
  // once, since a second walk could find nothing new.
  if (std::ranges::find(seen, &block) != seen.end())
    return false;
  seen.push_back(&block);
  for (KyDbIdIterator it = block.newIterator(); !it.done(); it.step()) {
    const auto* reference = KyDbBlockReference::cast(KyDbAccess::object(it.objectId()));
    if (!reference)
      continue;
    if (reference->blockTableRecord() == target)
      return true;
    const auto* inner =
        KyDbBlockTableRecord::cast(KyDbAccess::object(reference->blockTableRecord()));
    if (inner && reaches(*inner, target, seen))
      return true;
  }
  return false;
}
} // namespace

// Reports a reference that closes a loop, in the first pass only. If A holds a reference to B and
// B one to A, the reference in A is reported because B reaches its owner, A. A reference to A from
// a block C outside the loop is not, since nothing in A leads back to C.
Kymo::ErrorStatus KyDbBlockReference::audit(KyDbAuditInfo* info)
{
  if (auto es = KyDbEntity::audit(info); es != Kymo::eOk || !info || info->pass() != 1)
    return es;
  const auto* block = KyDbBlockTableRecord::cast(KyDbAccess::object(blockTableRecord()));
  std::vector<const KyDbBlockTableRecord*> seen;
  if (!block || (blockTableRecord() != ownerId() && !reaches(*block, ownerId(), seen)))
    return Kymo::eOk;
  // Drawing shows the defect sign here; a fix takes the reference that closes the loop out.
  info->errorsFound(1);
  const bool fixed = info->fixErrors() && erase() == Kymo::eOk;
  info->printError(isA()->name() + " " + handle().text(), "block \"" + block->getName() + "\"",
                   "Contains itself", fixed ? "Erased" : "");
  if (fixed)
    info->errorsFixed(1);
  return Kymo::eOk;
}

// Joins the boxes of the block's entities, carried into the world, with those of the visible
// attributes. A nested reference comes back into this method through its own getGeomExtents, and
// gMeasuring tells it which blocks are already under way on this thread. The result is
// eNotApplicable when there is no block, when the block is being measured already or lies too
// deep, and when nothing had a box.
Kymo::ErrorStatus KyDbBlockReference::getGeomExtents(KyDbExtents& extents) const
{
  const auto* block = KyDbBlockTableRecord::cast(KyDbAccess::object(blockTableRecord()));
  if (!block || gMeasuring.size() >= kMaxNesting ||
      std::ranges::find(gMeasuring, block) != gMeasuring.end())
    return Kymo::eNotApplicable;
  // Has to be matched by the pop after the loop. A block left on the list would count as being
  // measured, and later calls on this thread would refuse it.
  gMeasuring.push_back(block);
  extents = KyDbExtents();
  const KyGeMatrix3d toWorld = blockTransform();
  for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step()) {
    const auto* entity = KyDbEntity::cast(KyDbAccess::object(it.objectId()));
    KyDbExtents part;
    // Attribute definitions don't count towards the box; the reference's own attributes are added
    // further down instead.
    if (!entity || entity->isKindOf(KyDbAttributeDefinition::desc()) ||
        entity->getGeomExtents(part) != Kymo::eOk)
      continue;
    // The corners of the entity's box, where the reference puts them.
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of the corner number choose maximum or minimum for x, y and z: corner 5,
      // binary 101, takes the largest x, the smallest y and the largest z. Turning a box can make
      // the result larger than the entity: a circle of radius 1 turned by 45 degrees counts as
      // reaching 1.414.
      KyGePoint3d p((corner & 1 ? part.maxPoint() : part.minPoint()).x,
                    (corner & 2 ? part.maxPoint() : part.minPoint()).y,
                    (corner & 4 ? part.maxPoint() : part.minPoint()).z);
      extents.addPoint(p.transformBy(toWorld));
    }
  }
  gMeasuring.pop_back();
  // These boxes are in world coordinates already, so they are joined without the block's
  // transform.
  for (KyDbIdIterator it = attributeIterator(); !it.done(); it.step()) {
    const auto* attribute = KyDbAttribute::cast(KyDbAccess::object(it.objectId()));
    KyDbExtents part;
    if (attribute && !attribute->isInvisible() && attribute->getGeomExtents(part) == Kymo::eOk)
      extents.addExt(part);
  }
  return extents.isEmpty() ? Kymo::eNotApplicable : Kymo::eOk;
}

void KyDbBlockReference::listData() const
{
  const auto* block = KyDbBlockTableRecord::cast(KyDbAccess::object(blockTableRecord()));
  kyutPrintf("  Block Name: \"%s\"\n  at point, %s\n  X scale factor: %g\n"
             "  Y scale factor: %g\n  rotation angle: %g degrees\n  Z scale factor: %g\n",
             block ? block->getName().c_str() : "", kydbPointText(mPosition).c_str(), mScale.sx,
             mScale.sy, mRotation * 180.0 / std::numbers::pi, mScale.sz);
}

// The order here is the format: qdfInFields must read the same values in the same order, and a
// multiple insert appends its own after the attribute list.
Kymo::ErrorStatus KyDbBlockReference::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeHardPointerId(blockTableRecord());
  filer->writePoint3d(mPosition);
  filer->writeVector3d(mNormal);
  filer->writeScale3d(mScale);
  filer->writeDouble(mRotation);
  kydbWriteOwned(filer, *this, mAttributes);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbBlockReference::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  KyDbObjectId block;
  filer->readHardPointerId(&block);
  filer->readPoint3d(&mPosition);
  filer->readVector3d(&mNormal);
  filer->readScale3d(&mScale);
  filer->readDouble(&mRotation);
  if (kydbReadOwned(filer, mAttributes) != Kymo::eOk)
    return filer->filerStatus();
  // The block is read as an id, but only its handle is kept, to be resolved later against the
  // reference's own database.
  mBlock = block.handle().value();
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbBlockReference::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  const auto* block = KyDbBlockTableRecord::cast(KyDbAccess::object(blockTableRecord()));
  // A multiple insert files under its own marker alone, its array before the normal.
  filer->writeSubclassMarker(isA()->name());
  // Group 66 tells a reader that attribute entities follow the insert, so it is left out when
  // there are none.
  if (!mAttributes.empty())
    filer->writeInt16(66, 1);
  filer->writeString(2, block ? block->getName() : std::string());
  filer->writePoint3d(10, mPosition);
  filer->writeDouble(41, mScale.sx);
  filer->writeDouble(42, mScale.sy);
  filer->writeDouble(43, mScale.sz);
  // DXF holds the angle in degrees and the field holds radians, so a stored pi / 2 is written as
  // 90; dxfInFields turns it back.
  filer->writeDouble(50, mRotation * 180.0 / std::numbers::pi);
  dxfOutArray(filer);
  return filer->writeVector3d(210, mNormal);
}

Kymo::ErrorStatus KyDbBlockReference::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // The function returns true for a group it has taken and false for one it doesn't know.
  kydbReadDxfGroups(filer, "KyDbBlockReference", [this, filer](const KyDbDxfItem& item) {
    switch (item.code) {
    case 66:
      return true; // the attributes follow as entities of their own
    case 2: {
      std::uint64_t block = 0;
      // DXF names the block where the other filer stores an id, so the name is looked up among the
      // block table's records. A failed lookup is recorded on the filer and comes back through the
      // final status.
      if (kydbDxfRecordNamed(*filer, *this, &KyDbDatabase::blockTableId,
                             KyDbBlockTableRecord::desc(), item.asString(), block) != Kymo::eOk)
        filer->setError(Kymo::eInvalidDxfCode, "no block \"" + item.asString() + "\"");
      mBlock = block;
      return true;
    }
    case 10:
      mPosition = item.asPoint();
      return true;
    case 41:
      mScale.sx = item.asDouble();
      return true;
    case 42:
      mScale.sy = item.asDouble();
      return true;
    case 43:
      mScale.sz = item.asDouble();
      return true;
    case 50:
      mRotation = item.asDouble() * std::numbers::pi / 180.0;
      return true;
    case 210:
      mNormal = item.asPoint().asVector();
      return true;
    }
    return false;
  });
  // Writers of flat drawings leave the Z scale zero: it scales nothing there.
  if (mScale.sz == 0.0)
    mScale.sz = 1.0;
  return filer->filerStatus();
}

// ---- multiple insert ----

Kymo::ErrorStatus KyDbMInsertBlock::setColumns(int columns)
{
  // Tested as an int, before the cast: 32768 would turn into -32768 in the 16-bit field.
  if (columns < 1 || columns > 32767)
    return Kymo::eInvalidInput;
  return setField(mColumns, static_cast<std::int16_t>(columns));
}

Kymo::ErrorStatus KyDbMInsertBlock::setRows(int rows)
{
  if (rows < 1 || rows > 32767)
    return Kymo::eInvalidInput;
  return setField(mRows, static_cast<std::int16_t>(rows));
}

Kymo::ErrorStatus KyDbMInsertBlock::setColumnSpacing(double spacing)
{
  // Zero and negative spacings are accepted; only infinities and NaN are refused.
  if (!std::isfinite(spacing))
    return Kymo::eInvalidInput;
  return setField(mColumnSpacing, spacing);
}

Kymo::ErrorStatus KyDbMInsertBlock::setRowSpacing(double spacing)
{
  if (!std::isfinite(spacing))
    return Kymo::eInvalidInput;
  return setField(mRowSpacing, spacing);
}

Kymo::ErrorStatus KyDbMInsertBlock::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbBlockReference::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(mColumns);
  filer->writeInt16(mRows);
  filer->writeDouble(mColumnSpacing);
  return filer->writeDouble(mRowSpacing);
}

Kymo::ErrorStatus KyDbMInsertBlock::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbBlockReference::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readInt16(&mColumns);
  filer->readInt16(&mRows);
  filer->readDouble(&mColumnSpacing);
  filer->readDouble(&mRowSpacing);
  // The counts are checked only if the reading went well, so that an earlier error isn't replaced
  // by this one. The lower limit of 1 is the one the setters keep.
  if (filer->filerStatus() == Kymo::eOk && (mColumns < 1 || mRows < 1))
    filer->setError(Kymo::eInvalidInput, "multiple insert has no rows or columns");
  return filer->filerStatus();
}

// Called from the base class's dxfOutFields between the rotation and the normal, which puts the
// array groups inside the insert's single subclass section.
void KyDbMInsertBlock::dxfOutArray(KyDbDxfFiler* filer) const
{
  filer->writeInt16(70, mColumns);
  filer->writeInt16(71, mRows);
  filer->writeDouble(44, mColumnSpacing);
  filer->writeDouble(45, mRowSpacing);
}

Kymo::ErrorStatus KyDbMInsertBlock::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbBlockReference::dxfInFields(filer); es != Kymo::eOk)
    return es;
  kydbReadDxfGroups(filer, "KyDbMInsertBlock", [this](const KyDbDxfItem& item) {
    switch (item.code) {
    case 70:
      mColumns = static_cast<std::int16_t>(item.asInt());
      return true;
    case 71:
      mRows = static_cast<std::int16_t>(item.asInt());
      return true;
    case 44:
      mColumnSpacing = item.asDouble();
      return true;
    case 45:
      mRowSpacing = item.asDouble();
      return true;
    }
    return false;
  });
  // Groups may come in either order or be absent, so the counts are judged once all have been
  // read. An absent group leaves its field as it was.
  if (filer->filerStatus() == Kymo::eOk && (mColumns < 1 || mRows < 1))
    filer->setError(Kymo::eInvalidDxfCode, "multiple insert has no rows or columns");
  return filer->filerStatus();
}
