// QorDbGeo.cpp - the geo entity: placement requests, the anchor's closing
// step and the owner's changes.
#include "QorDbGeo.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDbAnchorToRef.h"
#include "QorFilingConvention.h"
#include "QorObjRelGraph.h"
#include "QorScaleInfo.h"
#include "QorStreamOSnap.h"
#include "QorSubObjectFiling.h"
#include "QorTextUtils.h"

namespace {
constexpr unsigned kClassIdText = 13288;

KyRxObject* createGeo()
{
  return new QorDbGeo;
}

// Null when the core services do not exist yet or have no data for the object's drawing. Callers
// read null as "no deep clone active and no updates held". A non-null packet also proves that
// `existingInstance()` is non-null, which `subClose()` relies on.
QorDatabaseDataQorCore* packetOf(const KyDbObject* object)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  return services ? services->databaseData(object->database()) : nullptr;
}

/// Whether the editor undoes in the sender's drawing (the entity's own for no sender).
bool undoingIn(const KyDbObject* sender, const KyDbObject& self)
{
  // A sender outside any drawing counts like no sender: the entity's own drawing is asked instead.
  // With no editor services the answer is false, so owner changes are then processed normally.
  QorAppEditorServices* services = QorCoreServices::editorServices();
  KyDbDatabase* drawing = sender && sender->database() ? sender->database() : self.database();
  return services && services->documentStateD(drawing);
}

void traceIgnoredOwner(const KyDbObject& self, const KyDbObject* sender)
{
  // Checked first, so the labels are built only when diagnostics are on.
  if (!QorObjRelGraph::diagnostics())
    return;
  std::string entity, owner;
  qorFormatObjectLabel(&self, entity);
  qorFormatObjectLabel(sender, owner);
  kyutPrintf("\nQorDbGeo::ownerModified() THIS: %s OWNER: %s, ignoring message because undoing.",
             entity.c_str(), owner.c_str());
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(QorDbGeo, QorDbEntity, 21, 0, 893, createGeo, "QOR_GEO",
                        kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbGeo, QorDbEntity, gQorCoreModule, 13681, -1);

// Passing true keeps the base from supplying an implementation object; the one for this level is
// set in the body.
QorDbGeo::QorDbGeo() : QorDbEntity(true)
{
  setImp(std::make_unique<QorImpGeo>());
}

// The forwarding methods use `impGeo()` unchecked, so a derived constructor must call `setImp`
// before any of them runs.
QorDbGeo::QorDbGeo(bool noImp) : QorDbEntity(noImp) {}

// `impGeo()` is a plain static cast, so the object held must be a QorImpGeo or derived from it.
const KyRxClass* QorDbGeo::impBaseClass() const
{
  return QorImpGeo::desc();
}

Kymo::ErrorStatus QorDbGeo::setLocation(const KyGePoint3d& point)
{
  return impGeo()->setLocation(point);
}

Kymo::ErrorStatus QorDbGeo::setXDirection(const KyGeVector3d& x)
{
  return impGeo()->setXDirection(x);
}

Kymo::ErrorStatus QorDbGeo::setRotation(double angle)
{
  return impGeo()->setRotation(angle);
}

Kymo::ErrorStatus QorDbGeo::setNormal(const KyGeVector3d& normal)
{
  return impGeo()->setNormal(normal);
}

Kymo::ErrorStatus QorDbGeo::setEcs(const KyGeMatrix3d& matrix)
{
  return impGeo()->setEcs(matrix);
}

Kymo::ErrorStatus QorDbGeo::updateEcs(bool force)
{
  return impGeo()->updateEcs(force);
}

Kymo::ErrorStatus QorDbGeo::setUpdateNeeded(bool needed)
{
  return impGeo()->setUpdateNeeded(needed);
}

void QorDbGeo::ecsChanged(const KyGeMatrix3d& previous)
{
  impGeo()->ecsChanged(previous);
}

// The anchor is taken by value: whatever status comes back, the caller no longer owns it.
Kymo::ErrorStatus QorDbGeo::setAnchor(std::unique_ptr<QorDbAnchor> anchor)
{
  if (!anchor)
    return Kymo::eNullPtr;
  if (anchor->database())
    return Kymo::eInvalidInput;
  return impGeo()->setAnchorObject(std::move(anchor));
}

Kymo::ErrorStatus QorDbGeo::releaseAnchor()
{
  return impGeo()->releaseAnchor();
}

Kymo::ErrorStatus
QorDbGeo::getOsnapPoints(int snapMode, std::intptr_t selectionMarker, const KyGePoint3d& pickPoint,
                         const KyGePoint3d& lastPoint, const KyGeMatrix3d& viewTransform,
                         std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds,
                         const KyGeMatrix3d& insertion) const
{
  if (snapMode != kQorOsnapInsertion)
    return QorDbEntity::getOsnapPoints(snapMode, selectionMarker, pickPoint, lastPoint,
                                       viewTransform, points, geometryIds, insertion);
  // Appended to what the caller already has in `points`, which is not cleared.
  points.push_back(location());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbGeo::transformBy(const KyGeMatrix3d& matrix)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const Kymo::ErrorStatus es = impGeo()->transformBy(matrix);
  // Done whatever the status, so that a transform that stopped partway leaves no old extents
  // behind.
  setExtentsStale();
  return es;
}

Kymo::ErrorStatus QorDbGeo::getTransformedCopy(const KyGeMatrix3d& matrix, KyDbEntity*& copy) const
{
  // Stays null on every error return; until the end the copy belongs to `made`, which deletes it
  // on an early exit.
  copy = nullptr;
  std::unique_ptr<QorDbGeo> made(QorDbGeo::cast(clone()));
  if (!made)
    return Kymo::eCopyFailed;
  // An exploded copy keeps a copy of an anchor to references, held back
  // until the explode points it at the copies of the targets.
  std::unique_ptr<QorDbAnchor> held;
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  if (impGeo()->anchorKind() != QorAnchorKind::eDefault && editor &&
      editor->isCurrentCommand("EXPLODE")) {
    // Opening and closing the anchor are non-const calls, though the source entity itself is only
    // read. Every open here is paired with the `closeAnchor()` below, whether or not the cast
    // succeeds.
    auto* self = const_cast<QorImpGeo*>(impGeo());
    if (const auto* toRef = QorDbAnchorToRef::cast(self->openAnchor()))
      held = qorCopyOfAnchor(*toRef);
    self->closeAnchor();
  }
  // The cloned anchor goes before the transform, so the copy moves by the matrix alone.
  made->releaseAnchor();
  if (auto es = made->transformBy(matrix); es != Kymo::eOk)
    return es;
  if (auto* toRef = QorDbAnchorToRef::cast(held.get())) {
    if (qorIsRescaling(matrix))
      toRef->scaleBy(QorScaleInfo(matrix));
    // A negative determinant means the matrix flips handedness. Mirroring across the YZ plane,
    // diag(-1, 1, 1), gives -1 and mirrors the anchor; a half turn about Z, diag(-1, -1, 1), gives
    // 1 and does not.
    if (matrix.det() < 0)
      toRef->mirror(toRef->refImp()->targetTakesPart(), made.get(), matrix);
    made->impGeo()->holdAnchor(std::move(held));
  }
  copy = made.release();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbGeo::ownerModified(const KyDbObject* sender)
{
  const QorDatabaseDataQorCore* packet = packetOf(this);
  if (isErased() || (packet && packet->m_deepCloneActive))
    return Kymo::eOk;
  // The undo restores this entity's placement along with its owner's: placed
  // again from an owner that is only partly undone, it would land out of place.
  if (undoingIn(sender, *this)) {
    traceIgnoredOwner(*this, sender);
    return Kymo::eOk;
  }
  QorCoreServices* services = QorCoreServices::existingInstance();
  // eOk means this call raised the open mode and must lower it again; eWasOpenForWrite means
  // another holder has it open for write, and it stays so. Any other status leaves the placement
  // as it is and still reports eOk to the owner.
  const Kymo::ErrorStatus upgraded = upgradeOpen();
  if (upgraded != Kymo::eOk && upgraded != Kymo::eWasOpenForWrite)
    return Kymo::eOk;
  const Kymo::ErrorStatus es = updateEcs(true);
  if (upgraded == Kymo::eOk) {
    // The close the downgrade makes must not force a second update.
    const bool was = services && services->ownerUpdateInProgress();
    if (services)
      services->setOwnerUpdateInProgress(true);
    downgradeOpen();
    // Restores the earlier value instead of false, so an update running inside another one does
    // not end the outer one's mark.
    if (services)
      services->setOwnerUpdateInProgress(was);
  }
  return es;
}

Kymo::ErrorStatus QorDbGeo::swapReferences(const KyDbIdMapping& mapping)
{
  if (auto es = QorDbEntity::swapReferences(mapping); es != Kymo::eOk)
    return es;
  // Read after the base class has swapped its references, so this is the anchor the entity now
  // has.
  if (anchorId().isNull())
    return Kymo::eOk;
  KyDbOpenGuard<KyDbObject> anchor(anchorId(), KyDbOpenMode::eForWrite);
  // Ownership is written only when it differs, for example when a cloned anchor still names the
  // source entity as its owner.
  if (anchor && anchor->ownerId() != objectId())
    anchor->setOwnerId(objectId());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbGeo::subClose()
{
  // Comes first because the anchor id and kind read below must be those left by this step.
  impGeo()->closeAnchorStep(this);
  QorDatabaseDataQorCore* packet = packetOf(this);
  const bool held = packet && packet->m_relationUpdatesHeld;
  if (!held && isWriteEnabled() && isModified() && !isErased() && !graphicsOnlyModified()) {
    const QorCoreServices* services = QorCoreServices::existingInstance();
    // An entity with an anchor, edited directly, gets a forced update. When the close comes from
    // the downgrade in `ownerModified()`, the mark is set and force is false, as the forced update
    // has just been made there.
    const bool force = !anchorId().isNull() && !(services && services->ownerUpdateInProgress());
    const QorAnchorKind kind = impGeo()->anchorKind();
    const bool cloning = packet && packet->m_deepCloneActive;
    const bool updates =
        !cloning && kind != QorAnchorKind::eNone && kind != QorAnchorKind::eTranslated;
    // A reference edit moves objects between spaces and back: the anchor
    // places the entity once the edit command is over, not halfway.
    if (updates && packet && services->updatesHeld())
      packet->holdGeoUpdate(objectId());
    else if (updates)
      updateEcs(force);
    setExtentsStale();
  }
  return QorDbEntity::subClose();
}

Kymo::ErrorStatus QorDbGeo::getClassID(GUID& classId) const
{
  // One cache shared by all objects of the class, kept between calls.
  static GUID cached{};
  return qorCachedClassId(cached, kClassIdText, true, classId);
}

// The level files nothing but its version, which the parts' version stands
// for from their head version on.
Kymo::ErrorStatus QorDbGeo::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qdfOutGeo(filer, kQorSubObjectHeadVersion);
}

Kymo::ErrorStatus QorDbGeo::qdfOutGeo(KyDbQdfFiler* filer, std::int16_t head) const
{
  return qdfOutEntity(filer, head);
}

Kymo::ErrorStatus QorDbGeo::qdfInFields(KyDbQdfFiler* filer)
{
  // The guard sits here and not in `qdfInGeo()`, which derived levels call as one part of their
  // own read.
  QorQdfInFieldsGuard guard(filer, this, QorDbGeo::desc());
  return qdfInGeo(filer);
}

// The entity level's guard would never fire: the object is at least a geo entity.
Kymo::ErrorStatus QorDbGeo::qdfInGeo(KyDbQdfFiler* filer)
{
  if (auto es = qdfInEntity(filer, nullptr); es != Kymo::eOk)
    return es;
  // One head stands for this level's version too.
  if (this->version() >= kQorOneHeadVersion)
    return filer->filerStatus();
  std::int16_t version = kCurrentVersion;
  // Only versions below kQorSubObjectHeadVersion have a number of this level's own in the stream.
  // From there up to kQorOneHeadVersion nothing is read and kCurrentVersion is taken; reading
  // anyway would shift every later field.
  if (this->version() < kQorSubObjectHeadVersion) {
    if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
      return es;
  }
  setVersion(version);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbGeo::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbGeo", kCurrentVersion,
                               [&] { return QorDbEntity::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbGeo::dxfInFields(KyDbDxfFiler* filer)
{
  // The base fields are read through the first callback, and the second stores the version the
  // helper hands over.
  return qorDxfInVersionLevel(
      filer, "QorDbGeo", kCurrentVersion, [&] { return QorDbEntity::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}
