// QorDbHatchOverrideEditor.cpp - the hatch-alignment editor, its components
// and the outline they show.
#include "QorDbHatchOverrideEditor.h"

#include <cmath>

#include "FormixTopology.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeLineSeg2d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRepSet.h"
#include "QorDbEntity.h"
#include "QorDispRepDicts.h"
#include "QorEditInPlaceProfile.h"
#include "QorFilingConvention.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorStreamCollectMaterials.h"
#include "QorSubObjectFiling.h"
#include "QorVersionLevelFiling.h"

// Turns an entity's hatch-alignment overrides into editable outlines and carries the result back
// to the entity. The editor clones matching alignments into components, so that work on a
// component leaves the entity alone until its edit is applied. A component draws the entity
// through a collecting stream with a pick point, takes the face found there and makes an edit
// profile from its outline. Applying and discarding both find the entity's override again by
// alignment index, not by a stored position. Binary filing goes base class first, then version,
// then own data, and reading must keep that order.
KYRX_DEFINE_MEMBERS(QorHatchOverrideEditorComponent, QorInplaceEditorComponent,
                    QorHatchOverrideEditorComponent::kVersion,
                    []() -> KyRxObject* { return new QorHatchOverrideEditorComponent; })
QOR_CLASS_INFO(QorHatchOverrideEditorComponent, QorInplaceEditorComponent, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorImpHatchOverrideEditor, QorImpInplaceEditor,
                    QorImpHatchOverrideEditor::kVersion,
                    []() -> KyRxObject* { return new QorImpHatchOverrideEditor; })
QOR_CLASS_INFO(QorImpHatchOverrideEditor, QorImpInplaceEditor, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbHatchOverrideEditor, QorDbInplaceEditor, 25, 0, 129,
    []() -> KyRxObject* { return new QorDbHatchOverrideEditor; }, "QOR_HATCH_OVERRIDE_EDITOR",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbHatchOverrideEditor, QorDbInplaceEditor, gQorCoreModule, -1, -1);

namespace {

KyGePoint3d toGe(const Formix::Point3d& p)
{
  return {p.x, p.y, p.z};
}

/// The index of the entity's first hatch alignment of that alignment index; -1 for none.
int firstAlignmentOf(const QorDbEntity& entity, std::uint16_t index)
{
  // Overrides of other kinds fail the cast and are passed over, but the result still counts them.
  // With a material override at 0 and alignments of index 2 at 1 and 2, a search for 2 gives 1.
  for (int i = 0; i < entity.overrideCount(); ++i)
    if (const auto* alignment = QorOverrideHatchAlignment::cast(entity.getOverride(i));
        alignment && alignment->alignmentIndex() == index)
      return i;
  return -1;
}

/// The face's outline in its own plane; bridge edges stay in the ring, invisible.
std::unique_ptr<QorGeRing> outlineOf(const Formix::Face& face, const KyGeMatrix3d& toFace)
{
  auto ring = std::make_unique<QorGeRing>();
  // The face must have an edge loop, as the first edge is used before the loop condition is
  // tested.
  const Formix::Edge* first = face.edgeLoop();
  const Formix::Edge* edge = first;
  do {
    // The matrix must be the inverse of the face's frame. Points of the face then land in the
    // frame's XY plane, and dropping z below loses nothing.
    const KyGePoint3d from = toGe(edge->point()).transformBy(toFace);
    const KyGePoint3d to = toGe(edge->next()->point()).transformBy(toFace);
    const KyGePoint2d start(from.x, from.y), end(to.x, to.y);
    // An edge whose ends coincide would give a segment without a direction, which the corner test
    // in qorHatchEditLines needs. Leaving it out keeps the ring joined.
    if (!start.isEqualTo(end)) {
      auto segment = std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(start, end));
      segment->setVisible(!edge->isBridge());
      ring->addSegment(std::move(segment));
    }
    edge = edge->next();
  } while (edge && edge != first);
  return ring;
}

/// The absolute angle between two vectors; 0 when either has no length.
double angleBetween(const KyGeVector2d& a, const KyGeVector2d& b)
{
  if (a.length() == 0.0 || b.length() == 0.0)
    return 0.0;
  // The cross product over the dot product gives a signed angle, and fabs brings it into 0 to pi.
  // The lengths cancel out, so neither vector has to be normalized: (2,0) and (0,3) give atan2(6,
  // 0), a right angle.
  return std::fabs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
}

} // namespace

// ---------------------------------------------------------- component

Kymo::ErrorStatus
QorHatchOverrideEditorComponent::setAlignment(std::unique_ptr<QorOverrideHatchAlignment> alignment)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // A null alignment is accepted and leaves the component without a working copy. createEditEntity
  // then makes nothing, applyEdit returns eInvalidInput and discardResult deletes no override.
  mAlignment = std::move(alignment);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorHatchOverrideEditorComponent::copyFrom(const KyRxObject* other)
{
  const auto* source = QorHatchOverrideEditorComponent::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorInplaceEditorComponent::copyFrom(other); es != Kymo::eOk)
    return es;
  // The copy gets its own clone, so the two components never share an alignment. A source without
  // one clears this component's too.
  mAlignment.reset(source->mAlignment
                       ? static_cast<QorOverrideHatchAlignment*>(source->mAlignment->clone())
                       : nullptr);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorHatchOverrideEditorComponent::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorInplaceEditorComponent::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kVersion);
  return qorQdfOutSubObject(filer, mAlignment.get(), kVersion);
}

Kymo::ErrorStatus QorHatchOverrideEditorComponent::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorHatchOverrideEditorComponent::desc());
  if (auto es = QorInplaceEditorComponent::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The previous working copy is dropped before the read, so a failed read does not bring it back.
  mAlignment = std::make_unique<QorOverrideHatchAlignment>();
  return qorQdfInSubObject(filer, this, mAlignment, version);
}

Kymo::ErrorStatus QorHatchOverrideEditorComponent::dxfOutFields(KyDbDxfFiler* filer) const
{
  // The working copy is not handed to the DXF filing; unlike the binary form, this level writes no
  // alignment.
  return qorDxfOutVersionLevel(filer, "QorHatchOverrideEditorComponent", kVersion,
                               [&] { return QorInplaceEditorComponent::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorHatchOverrideEditorComponent::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorHatchOverrideEditorComponent", kVersion,
      [&] { return QorInplaceEditorComponent::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorHatchOverrideEditorComponent::createEditEntity()
{
  // Nothing to show is not an error. From here to the end, eOk can also mean that no edit profile
  // was made, so a caller can't tell from the status alone.
  const auto* entity = KyDbEntity::cast(editedObject());
  if (!entity || !mAlignment)
    return Kymo::eOk;
  KyDbDatabase* database = entity->database();
  QorStreamCollectMaterials stream(database);
  const KyDbObjectId setId =
      qorGetOrCreateDispRepSet(qorStandardDispRepSetName("Model", database).c_str(), database);
  {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    if (!set)
      return Kymo::eOk;
    stream.pushDisplayRepSet(set.get());
    KyGePoint3d origin;
    mAlignment->getFaceKind(origin);
    KyGeMatrix3d ecs;
    entity->getEcs(ecs);
    // The alignment's origin is in the entity's coordinates and has to go through its ECS before
    // it can serve as pick point. The point is set before the entity is drawn, and the picked face
    // is asked for afterwards.
    stream.setPickPoint(origin.transformBy(ecs));
    stream.drawEntity(entity, true);
    stream.popDisplayRepSet();
  }
  KyDbObjectId materialId;
  const Formix::Face* face = nullptr;
  KyGeMatrix3d frame;
  if (stream.getPickedFace(materialId, face, frame) != Kymo::eOk || materialId.isNull() || !face)
    return Kymo::eOk;
  QorGeProfile outline;
  // The outline is flattened with the inverse of the same frame that is passed to the new profile
  // below. The two must stay paired, or the profile would not lie on the face.
  outline.addRing(outlineOf(*face, frame.inverse()));
  KyDbObjectId id;
  if (qorCreateEditInPlaceProfile(&outline, database, frame, id) != Kymo::eOk)
    return Kymo::eOk;
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(id, KyDbOpenMode::eForWrite);
  if (!profile || profile->assertWriteEnabled() != Kymo::eOk)
    return Kymo::eOk;
  QorImpEditInPlaceProfile* data = profile->data();
  // The profile serves as an outline only: its own drawing and its grips are switched off, and
  // draw() supplies the lines.
  data->setShowInsertionPoint(false);
  data->setOption(QorImpEditInPlaceProfile::kProfileDrawn, false);
  data->setOption(QorImpEditInPlaceProfile::kGripEditable, false);
  return setObjectId(id);
}

Kymo::ErrorStatus QorHatchOverrideEditorComponent::applyEdit()
{
  auto* entity = QorDbEntity::cast(editedObject());
  if (!entity || !mAlignment)
    return Kymo::eInvalidInput;
  if (auto es = entity->assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // An unlinked component has no override in the entity yet, so a clone is added. The entity takes
  // the clone, and the component keeps its working copy for further edits.
  if (!isLinked())
    return entity->addOverride(
        std::unique_ptr<QorImpObj>(static_cast<QorImpObj*>(mAlignment->clone())));
  // The search uses the working copy's present index. If that was changed to one the entity lacks,
  // the result is eInvalidInput and no override is touched.
  const int at = firstAlignmentOf(*entity, mAlignment->alignmentIndex());
  if (at < 0)
    return Kymo::eInvalidInput;
  // Copying into the existing override keeps its place in the entity's list.
  return entity->getOverride(at)->copyFrom(mAlignment.get());
}

Kymo::ErrorStatus QorHatchOverrideEditorComponent::discardResult()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  auto* entity = QorDbEntity::cast(editedObject());
  if (entity && mAlignment)
    if (const int at = firstAlignmentOf(*entity, mAlignment->alignmentIndex()); at >= 0)
      entity->deleteOverride(at);
  // The flags are cleared even when no override was found to delete. With the link gone, a later
  // applyEdit adds the alignment anew instead of looking for it.
  setHasEditEntity(false);
  return setIsLinked(false);
}

bool QorHatchOverrideEditorComponent::draw(QorStreamKymo& stream, void* drawData) const
{
  // The cast is unchecked, so the caller must pass a QorDbEditInPlaceProfile or null.
  const auto* profile = static_cast<const QorDbEditInPlaceProfile*>(drawData);
  if (!profile || !profile->profile())
    return false;
  KyGeMatrix3d ecs;
  profile->getEcs(ecs);
  for (const QorHatchEditLine& line : qorHatchEditLines(*profile->profile()))
    stream.line3d(KyGePoint3d(line.from.x, line.from.y, 0).transformBy(ecs),
                  KyGePoint3d(line.to.x, line.to.y, 0).transformBy(ecs));
  return true;
}

std::vector<QorHatchEditLine> qorHatchEditLines(const QorGeProfile& profile)
{
  std::vector<QorHatchEditLine> lines;
  KyGePoint2d upperLeft, lowerRight;
  profile.getExtents(upperLeft, lowerRight);
  // One inset serves all rings: extents of 30 by 40 have a diagonal of 50 and give 2.5.
  const double inset = 0.05 * upperLeft.distanceTo(lowerRight);
  constexpr double threshold = QorHatchOverrideEditorComponent::kCornerAngle;
  for (int r = 0; r < profile.numRings(); ++r) {
    const QorGeRing& ring = *profile.ringAt(r);
    const int count = ring.numSegments();
    for (int i = 0; i < count; ++i) {
      const QorGeSegment2d& segment = *ring.segmentAt(i);
      // Hidden segments are not drawn but still count as neighbours, so a visible segment next to
      // a bridge is not run on at that end.
      if (!segment.isVisible())
        continue;
      // Neighbours wrap round the ring. With 4 segments, the one after 3 is 0, and the one before
      // 0 is (0 + 4 - 1) % 4 = 3; adding count keeps the index from going negative.
      const QorGeSegment2d& next = *ring.segmentAt((i + 1) % count);
      const QorGeSegment2d& previous = *ring.segmentAt((i + count - 1) % count);
      KyGePoint2d start = segment.startPoint(), end = segment.endPoint();
      const KyGeVector2d d = (end - start).normal();
      // Each test uses its end before that end is moved. In a 10 by 10 square the inset is about
      // 0.707 and each corner turns by 90 degrees, so the side from (0,0) to (10,0) becomes
      // (-0.707,0) to (10.707,0). Segments in line with each other turn by 0 and stay as they are.
      if (next.isVisible() && angleBetween(d, next.endPoint() - end) > threshold)
        end += d * inset;
      if (previous.isVisible() && angleBetween(start - previous.startPoint(), d) > threshold)
        start -= d * inset;
      lines.push_back({start, end});
    }
  }
  return lines;
}

// ------------------------------------------------------------- editor

Kymo::ErrorStatus QorImpHatchOverrideEditor::copyFrom(const KyRxObject* other)
{
  // The kind is checked before the base class copies, so an object of another kind changes nothing
  // here.
  const auto* source = QorImpHatchOverrideEditor::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpInplaceEditor::copyFrom(other); es != Kymo::eOk)
    return es;
  mAlignmentIndex = source->mAlignmentIndex;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpHatchOverrideEditor::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpInplaceEditor::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kVersion);
  filer->writeUInt16(mAlignmentIndex);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpHatchOverrideEditor::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpInplaceEditor::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The index follows the version, as in qdfOutFields. A failed read shows up in the filer status
  // returned below.
  filer->readUInt16(&mAlignmentIndex);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpHatchOverrideEditor::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorImpHatchOverrideEditor", kVersion,
                               [&] { return QorImpInplaceEditor::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorImpHatchOverrideEditor::dxfInFields(KyDbDxfFiler* filer)
{
  // The alignment index is not read from DXF. A new editor therefore keeps 0, which selects every
  // alignment.
  return qorDxfInVersionLevel(
      filer, "QorImpHatchOverrideEditor", kVersion,
      [&] { return QorImpInplaceEditor::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorImpHatchOverrideEditor::createComponents()
{
  const auto* entity = QorDbEntity::cast(openedEditedObject());
  if (!entity)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (int i = 0; i < entity->overrideCount(); ++i) {
    const auto* alignment = QorOverrideHatchAlignment::cast(entity->getOverride(i));
    // For alignments of index 1, 2 and 2, an editor index of 2 makes two components and 0 makes
    // three.
    if (!alignment || (mAlignmentIndex != 0 && alignment->alignmentIndex() != mAlignmentIndex))
      continue;
    auto component = std::make_unique<QorHatchOverrideEditorComponent>();
    component->setAlignment(std::unique_ptr<QorOverrideHatchAlignment>(
        static_cast<QorOverrideHatchAlignment*>(alignment->clone())));
    addComponent(std::move(component));
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpHatchOverrideEditor::setAlignmentIndex(std::uint16_t index)
{
  // An unchanged index succeeds before the write check, so it needs no write access.
  if (index == mAlignmentIndex)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mAlignmentIndex = index;
  return Kymo::eOk;
}

// ------------------------------------------------------------- record

QorDbHatchOverrideEditor::QorDbHatchOverrideEditor()
{
  // data() casts the implementation object without a check, so it must be a
  // QorImpHatchOverrideEditor.
  setImp(std::make_unique<QorImpHatchOverrideEditor>());
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbHatchOverrideEditor, QorDbInplaceEditor)

Kymo::ErrorStatus QorDbHatchOverrideEditor::open(QorDbHatchOverrideEditor*& editor, KyDbObjectId id,
                                                 KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(editor, id, mode, openErased);
}
