// QorDbDispRepMaskBlockRef.cpp - the display of mask block references: their
// properties with two components, outline and block drawn at scale, the
// location grip and the placeholder.
#include "QorDbDispRepMaskBlockRef.h"

#include <array>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGeBoundBlock3d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbMaskBlockDef.h"
#include "QorDbMaskBlockRef.h"
#include "QorDispComp.h"
#include "QorDispCompArray.h"
#include "QorFilingConvention.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

namespace {
// Draws a mask block reference as its definition's outline plus an optional block, both at the
// reference's scale, and supplies its display properties, its single grip and its placeholder.
// beginDraw opens the definition and the display properties and leaves them open in the shared
// draw data; drawGeometry uses them, and endDraw closes both. The properties hold two components,
// the outline at index 0 and the block at index 1, and are filed with a version ahead of the
// components. The scaling and placeholder helpers at the end accept any block reference, not just
// mask blocks.
constexpr unsigned kBoundaryName = 13794;
constexpr unsigned kBlockName = 13793;

// Pushes to both lists together so that an id and its name keep the same position. The name comes
// from the class passed in, not from the object's own class, so an object of a derived class is
// listed under the base name.
void appendWithName(const KyDbObject& object, const KyRxClass* cls, KyDbObjectIdArray& ids,
                    std::vector<std::string>& names)
{
  std::string name;
  qorClassDisplayName(cls, name);
  ids.push_back(object.objectId());
  names.push_back(name);
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsMaskBlock, QorDbDispProps, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsMaskBlock; }, "QOR_DISP_PROPS_MASKBLOCK",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepMaskBlockRef, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepMaskBlockRef; }, "QOR_DISP_REP_MASKBLOCK_REF",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS(QorDispRepTDataMaskBlock, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataMaskBlock; })
QOR_CLASS_INFO(QorDbDispPropsMaskBlock, QorDbDispProps, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispRepMaskBlockRef, QorDbDispRep, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDispRepTDataMaskBlock, QorDispRepTData, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepMaskBlockRef, QorDbDispRep)

// ---- the display properties ----

QorDbDispPropsMaskBlock::QorDbDispPropsMaskBlock() : mComponents(qorMakeDispCompArray(this, 2)) {}

// Slot 0 is the outline and slot 1 the block. The array is filed in this order, so swapping the
// slots would exchange the two settings in data already stored.
QorDispCompEnt* QorDbDispPropsMaskBlock::boundaryComponent() const
{
  return QorDispCompEnt::cast(mComponents->at(0));
}

QorDispCompEnt* QorDbDispPropsMaskBlock::blockComponent() const
{
  return QorDispCompEnt::cast(mComponents->at(1));
}

// Both the base and the components are audited, but only the base status is returned.
Kymo::ErrorStatus QorDbDispPropsMaskBlock::audit(KyDbAuditInfo* info)
{
  const Kymo::ErrorStatus es = QorDbDispProps::audit(info);
  mComponents->audit(info);
  return es;
}

// Does nothing on an object that is not open for write; the base class and the components are left
// alone together.
void QorDbDispPropsMaskBlock::setDatabaseDefaults(KyDbDatabase* database)
{
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  mComponents->setDatabaseDefaults(database);
}

void QorDbDispPropsMaskBlock::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  mComponents->applyObjectDefaults(database);
}

// Names and components are appended in matching order, and the components remain owned by these
// properties.
void QorDbDispPropsMaskBlock::getDispComponents(std::vector<std::string>& names,
                                                std::vector<QorDispComp*>& components) const
{
  names.push_back(qorCoreLabel(kBoundaryName, "Mask Boundary"));
  components.push_back(boundaryComponent());
  names.push_back(qorCoreLabel(kBlockName, "Block"));
  components.push_back(blockComponent());
}

// The base fields come first, then the version, then the components; qdfInFields depends on
// exactly this sequence.
Kymo::ErrorStatus QorDbDispPropsMaskBlock::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  return mComponents->qdfOutFields(filer);
}

Kymo::ErrorStatus QorDbDispPropsMaskBlock::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  // The components are read into a separate array and handed over only after the read succeeded,
  // so damaged input does not disturb the current ones.
  std::unique_ptr<QorImpArray> read;
  if (auto es = qorQdfInDispCompArray(filer, 2, "mask block display components are damaged", read);
      es != Kymo::eOk)
    return es;
  return qorTakeDispComps(read, 2, mComponents, this);
}

// A filer that writes a DXF file is turned away before anything is written; dxfInFields refuses
// the same kind.
Kymo::ErrorStatus QorDbDispPropsMaskBlock::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsMaskBlock", kCurrentVersion);
  return mComponents->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsMaskBlock::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsMaskBlock", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  // Carries a component failure out of the callback, whose own result only tells whether the item
  // was consumed. It is checked first, so it takes precedence over the general status.
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    return qorDxfInDispCompArray(filer, item, 2, mComponents, this, arrayStatus);
  });
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  return es;
}

// ---- the representation ----

const KyRxClass* QorDbDispRepMaskBlockRef::objectClass() const
{
  return QorDbMaskBlockRef::desc();
}

const KyRxClass* QorDbDispRepMaskBlockRef::dispPropsClass() const
{
  return QorDbDispPropsMaskBlock::desc();
}

Kymo::ErrorStatus QorDbDispRepMaskBlockRef::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

// A definition lists only itself. A reference lists itself and then its definition, and an object
// of neither class adds nothing.
void QorDbDispRepMaskBlockRef::collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                                             std::vector<std::string>& names) const
{
  if (const auto* definition = QorDbMaskBlockDef::cast(object)) {
    appendWithName(*definition, QorDbMaskBlockDef::desc(), ids, names);
    return;
  }
  const auto* reference = QorDbMaskBlockRef::cast(object);
  if (!reference)
    return;
  appendWithName(*reference, QorDbMaskBlockRef::desc(), ids, names);
  KyDbObjectId definitionId;
  reference->definitionId(definitionId);
  // A definition that cannot be opened is simply left out; the reference has already been added
  // and stays listed.
  if (KyDbOpenGuard<QorDbMaskBlockDef> definition(definitionId, KyDbOpenMode::eForRead); definition)
    appendWithName(*definition, QorDbMaskBlockDef::desc(), ids, names);
}

Kymo::ErrorStatus QorDbDispRepMaskBlockRef::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataMaskBlock&>(*base);
  // Clearing comes before the first possible return, so pointers from an earlier draw cannot
  // survive a failure and be closed again by endDraw.
  data.clear();
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  const Formix::Body* body = nullptr;
  bool intersect = false;
  // The body and the flag are required by the call but not used afterwards; only the decision to
  // skip this pass matters here.
  if (qorSkipsQuickOsnapPass(stream, body, intersect))
    return kSkipQuickOsnap;
  data.reference = QorDbMaskBlockRef::cast(stream->currentObject());
  if (!data.reference)
    return Kymo::eInvalidInput;
  KyDbObjectId definitionId;
  data.reference->definitionId(definitionId);
  // The definition stays open for read through the whole draw, since drawGeometry takes the
  // outline and the block id from it. On failure both pointers are reset, which makes drawGeometry
  // return 0.
  if (QorDbMaskBlockDef::open(data.definition, definitionId, KyDbOpenMode::eForRead) != Kymo::eOk) {
    data.definition = nullptr;
    data.reference = nullptr;
    return Kymo::eInvalidInput;
  }
  data.stream = stream;
  // Both the reference and its definition are passed for the lookup. Finding no properties is not
  // an error: the draw goes on without component pointers.
  if (openDispPropsForPath({data.reference, data.definition}, data.props) != Kymo::eOk) {
    data.props = nullptr;
    return Kymo::eOk;
  }
  // Properties of another class leave the component pointers unset but remain in the data, so
  // endDraw still closes them.
  if (const auto* props = QorDbDispPropsMaskBlock::cast(data.props)) {
    data.boundaryComponent = props->boundaryComponent();
    data.blockComponent = props->blockComponent();
  }
  return Kymo::eOk;
}

// Returns 0 when there is no reference or definition or the transform is refused, and 1 otherwise,
// even if neither part was drawn. Nothing returns between the push and the pop, which keeps the
// transform stack balanced.
int QorDbDispRepMaskBlockRef::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataMaskBlock&>(*base);
  if (!data.reference || !data.definition)
    return 0;
  // The outline is drawn unscaled under the scaled transform: it shows at the reference's scale.
  if (stream->pushModelTransform(qorScaledBlockRefEcs(*data.reference)) != Kymo::eOk)
    return 0;
  // The profile is tested first, so a definition without an outline never starts the component.
  if (data.definition->profile() && beginDispComp(stream, data.boundaryComponent)) {
    data.definition->profile()->draw(*stream);
    endDispComp(stream, data.boundaryComponent);
  }
  if (const KyDbObjectId blockId = data.definition->blockId();
      !blockId.isNull() && beginDispComp(stream, data.blockComponent)) {
    // If the block cannot be opened nothing is drawn for it, yet endDispComp still runs, because
    // beginDispComp has already succeeded and the two must pair up.
    if (KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead); block)
      stream->drawBlockForReference(block.get(), nullptr);
    endDispComp(stream, data.blockComponent);
  }
  stream->popModelTransform();
  return 1;
}

// Closes what beginDraw opened and only then clears the pointers; the other way round both objects
// would stay open. The null tests cover a draw that stopped early.
void QorDbDispRepMaskBlockRef::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataMaskBlock&>(*base);
  if (data.definition)
    data.definition->close();
  if (data.props)
    data.props->close();
  data.clear();
  QorDbDispRep::endDraw(stream, base);
}

void QorDbDispRepMaskBlockRef::drawPlaceholder(QorStreamKymo* stream)
{
  qorDrawBlockRefPlaceholder(stream);
}

// The location is the only grip, so index 0 is the only one moveGripPointsAt acts on. Other
// entities add no point and still give eOk.
Kymo::ErrorStatus QorDbDispRepMaskBlockRef::getGripPoints(QorDbEntity* entity,
                                                          std::vector<KyGePoint3d>& points,
                                                          std::vector<int>&, std::vector<int>&)
{
  if (const auto* reference = QorDbMaskBlockRef::cast(entity))
    points.push_back(reference->location());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepMaskBlockRef::moveGripPointsAt(QorDbEntity* entity,
                                                             const std::vector<int>& indices,
                                                             const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  auto* reference = QorDbMaskBlockRef::cast(entity);
  // Moves only when the list is exactly one index, 0. Any other list, even 0 given twice, leaves
  // the reference where it is and reports eOk.
  if (!reference || indices.size() != 1 || indices.front() != 0)
    return Kymo::eOk;
  return reference->setLocation(reference->location() + offset);
}

// Writes just the diagonal and relies on a newly constructed matrix being the identity for the
// remaining entries.
KyGeMatrix3d qorBlockRefScaling(const QorDbBlockRef& reference)
{
  KyGeScale3d factors;
  reference.scale(factors);
  KyGeMatrix3d scaling;
  scaling(0, 0) = factors.sx;
  scaling(1, 1) = factors.sy;
  scaling(2, 2) = factors.sz;
  return scaling;
}

// The order of the product matters: a point is scaled first and then placed. With factor 2 in X
// and an unrotated reference at (10, 0, 0), the point (1, 0, 0) becomes (2, 0, 0) and then (12, 0,
// 0). The reverse order would scale the position too and give (22, 0, 0).
KyGeMatrix3d qorScaledBlockRefEcs(const QorDbBlockRef& reference)
{
  KyGeMatrix3d ecs;
  reference.getEcs(ecs);
  return ecs * qorBlockRefScaling(reference);
}

// Draws the reference's extents when it has some, and then the general placeholder in every case,
// also when the current object is no block reference.
void qorDrawBlockRefPlaceholder(QorStreamKymo* stream)
{
  const auto* reference = QorDbBlockRef::cast(stream->currentObject());
  KyGeBoundBlock3d extents;
  if (reference && reference->getLocalExtents(extents) == Kymo::eOk) {
    KyGeMatrix3d ecs;
    reference->getEcs(ecs);
    KyGePoint3d low, high;
    extents.getMinMaxPoints(low, high);
    // The bottom face of the extents, at the lowest Z. The fifth point repeats the first to close
    // the rectangle.
    const std::array<KyGePoint3d, 5> corners = {
        KyGePoint3d(low.x, low.y, low.z), KyGePoint3d(high.x, low.y, low.z),
        KyGePoint3d(high.x, high.y, low.z), KyGePoint3d(low.x, high.y, low.z),
        KyGePoint3d(low.x, low.y, low.z)};
    // The extents are local, so they are drawn under the reference's coordinate system, here
    // without the scaling matrix. If the push fails the rectangle is skipped and there is nothing
    // to pop.
    if (stream->pushModelTransform(ecs) == Kymo::eOk) {
      stream->polyline(std::uint32_t(corners.size()), corners.data());
      stream->popModelTransform();
    }
  }
  qorDrawPlaceholderForObject(stream);
}
