// QorWallEndcapEditor.cpp - the endcap editor: a working copy of the edited
// endcap style takes every change of the outlines shown in place at the
// wall's end; a save hands the copy's outlines to the edited style or to a
// new one.
#include <algorithm>
#include <cmath>

#include "KyDbObject.h"
#include "KyGeLineSeg2d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexStyles.h"
#include "QorGePolyline2d.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorWallEditors.h"
#include "QorWallEndcaps.h"
#include "QorWallPlan.h"

KYRX_DEFINE_MEMBERS(QorEditStateInPlaceEditWallEndcap, QorEditStateInPlaceEdit, 0,
                    []() -> KyRxObject* { return new QorEditStateInPlaceEditWallEndcap; })
QOR_CLASS_INFO(QorEditStateInPlaceEditWallEndcap, QorEditStateInPlaceEdit, gQorEdifexCoreModule, -1,
               -1);
KYRX_DEFINE_MEMBERS(QorWallEndcapEditorComponent, QorInplaceEditorComponent,
                    QorWallEndcapEditorComponent::kCurrentVersion,
                    []() -> KyRxObject* { return new QorWallEndcapEditorComponent; })
QOR_CLASS_INFO(QorWallEndcapEditorComponent, QorInplaceEditorComponent, gQorEdifexCoreModule, -1,
               -1);
KYRX_DEFINE_MEMBERS(QorImpWallEndcapEditor, QorImpInplaceEditor, 0,
                    []() -> KyRxObject* { return new QorImpWallEndcapEditor; })
QOR_CLASS_INFO(QorImpWallEndcapEditor, QorImpInplaceEditor, gQorEdifexCoreModule, -1, -1);

namespace {

/// How far behind the cap's line the closing segments run, beside what the
/// outline itself reaches back: a share of the outline's chord.
constexpr double kClosingDepthShare = 0.25;

std::unique_ptr<QorGeCompSegment> markedSegment(std::unique_ptr<KyGeCurve2d> curve, int marker,
                                                bool visible)
{
  auto segment = std::make_unique<QorGeCompSegment>(std::move(curve));
  segment->setMarker(marker);
  segment->setVisible(visible);
  return segment;
}

QorDbWallEndcapEditor* endcapRecordOf(const QorImpInplaceEditor* editor)
{
  return editor ? QorDbWallEndcapEditor::cast(editor->ownerObject()) : nullptr;
}

/// The frame of the capped wall component's outline at the wall's end (side 0 or 1).
bool endcapComponentFrame(const QorDbWall& wall, const QorDbEndcapStyle& style, int side,
                          int componentIndex, KyGeMatrix3d& frame)
{
  KyDbOpenGuard<QorDbWallStyle> wallStyle(wall.styleId(), KyDbOpenMode::eForRead);
  const std::vector<QorWallBand> bands = qorWallBands(wall, wallStyle ? wallStyle.get() : nullptr);
  const auto band = std::ranges::find_if(bands, [&](const QorWallBand& b) {
    return b.component == componentIndex || (b.component < 0 && componentIndex == 0);
  });
  if (band == bands.end())
    return false;
  frame = qorWallEndcapFrame(wall.baselineGeometry(), *band, side,
                             qorEndcapStyleReach(style) + style.offset());
  return true;
}

/// Runs the change on the editor's working style, open for write.
template <class Change>
Kymo::ErrorStatus changeWorkingStyle(const QorDbWallEndcapEditor& record, Change change)
{
  KyDbOpenGuard<QorDbEndcapStyle> working(record.workingEndcapStyleId(), KyDbOpenMode::eForWrite);
  return working ? change(*working) : working.status();
}

/// The target style's outlines and offset become those of the working style.
Kymo::ErrorStatus takeWorkingOutlines(KyDbObjectId workingId, KyDbObjectId targetId)
{
  if (workingId == targetId)
    return Kymo::eOk;
  KyDbOpenGuard<QorDbEndcapStyle> working(workingId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbEndcapStyle> target(targetId, KyDbOpenMode::eForWrite);
  if (!working || !target)
    return working ? target.status() : working.status();
  while (target->componentCount() > 0)
    if (auto es = target->removeComponent(target->componentCount() - 1); es != Kymo::eOk)
      return es;
  for (int j = 0; j < working->componentCount(); ++j) {
    std::unique_ptr<KyRxObject> copy(working->componentAt(j)->clone());
    std::unique_ptr<QorGePolyline2d> outline(QorGePolyline2d::cast(copy.get()));
    if (outline)
      copy.release();
    if (auto es = target->addComponent(std::move(outline), working->componentIndexAt(j));
        es != Kymo::eOk)
      return es;
  }
  return target->setOffset(working->offset());
}

/// The wall's end takes the style as an override, in place of one it has.
Kymo::ErrorStatus nameStyleAtWallEnd(QorDbWall& wall, int side, KyDbObjectId styleId)
{
  for (int i = 0; i < wall.overrides().count(); ++i) {
    QorWallComponentOverride held = *wall.overrides().at(i);
    if (held.kind == QorWallComponentOverride::kEndcap && held.end == side) {
      held.endcapStyleId = styleId;
      return wall.setOverride(i, held);
    }
  }
  QorWallComponentOverride added;
  added.kind = QorWallComponentOverride::kEndcap;
  added.end = side;
  added.endcapStyleId = styleId;
  return wall.addOverride(added);
}

} // namespace

std::unique_ptr<QorGeProfile> qorEndcapEditProfile(const QorGePolyline2d& outline)
{
  if (outline.numSegments() == 0)
    return nullptr;
  auto ring = std::make_unique<QorGeRing>();
  for (int s = 0; s < outline.numSegments(); ++s) {
    const QorGeSegment2d* segment = outline.segmentAt(s);
    ring->addSegment(markedSegment(
        segment->copyCurve(), QorWallEndcapEditorComponent::kOutlineMarker, segment->isVisible()));
  }
  KyGePoint2d upperLeft, lowerRight;
  outline.getExtents(upperLeft, lowerRight);
  const KyGePoint2d start = outline.startPoint(), end = outline.endPoint();
  const double back =
      std::min(0.0, upperLeft.x) - kClosingDepthShare * std::max(start.distanceTo(end), 1.0);
  const KyGePoint2d corners[] = {end, {back, end.y}, {back, start.y}, start};
  for (int i = 0; i + 1 < 4; ++i)
    ring->addSegment(
        markedSegment(std::make_unique<KyGeLineSeg2d>(corners[i], corners[i + 1]), 0, true));
  auto profile = std::make_unique<QorGeProfile>();
  if (profile->addRing(std::move(ring)) != Kymo::eOk)
    return nullptr;
  return profile;
}

std::unique_ptr<QorGePolyline2d> qorEndcapOutlineOfProfile(const QorGeProfile& profile)
{
  const QorGeRing* ring = profile.ringAt(0);
  return ring ? qorMarkedOutlineOfRing(*ring) : nullptr;
}

std::unique_ptr<QorGePolyline2d> qorMarkedOutlineOfRing(const QorGeRing& held)
{
  const QorGeRing* ring = &held;
  const int count = ring->numSegments();
  const auto markerAt = [&](int i) {
    const auto* segment = QorGeCompSegment::cast(ring->segmentAt((i % count + count) % count));
    return segment ? segment->marker() : 0;
  };
  int first = -1;
  for (int i = 0; i < count && first < 0; ++i)
    if (markerAt(i) != 0 && markerAt(i - 1) == 0)
      first = i;
  if (first < 0)
    return nullptr;
  auto outline = std::make_unique<QorGePolyline2d>();
  for (int i = first; i < first + count && markerAt(i) != 0; ++i) {
    const QorGeSegment2d* segment = ring->segmentAt(i % count);
    auto copy = std::make_unique<QorGeSegment2d>(segment->copyCurve());
    copy->setVisible(segment->isVisible());
    outline->addSegment(std::move(copy));
  }
  return outline;
}

// ---------------------------------------------------------- component

Kymo::ErrorStatus QorWallEndcapEditorComponent::createEditEntity()
{
  const auto* wall = QorDbWall::cast(editedObject());
  const QorDbWallEndcapEditor* record = endcapRecordOf(editor());
  if (!wall || !record)
    return Kymo::eInvalidInput;
  KyDbOpenGuard<QorDbEndcapStyle> working(record->workingEndcapStyleId(), KyDbOpenMode::eForRead);
  const int position = working ? working->findComponent(wallComponentIndex()) : -1;
  KyGeMatrix3d frame;
  if (position < 0 ||
      !endcapComponentFrame(*wall, *working, record->side(), wallComponentIndex(), frame))
    return Kymo::eInvalidInput;
  std::unique_ptr<QorGeProfile> shown = qorEndcapEditProfile(*working->componentAt(position));
  if (!shown)
    return Kymo::eInvalidInput;
  KyDbObjectId id;
  if (auto es = qorCreateEditInPlaceProfile(shown.get(), wall->database(), frame, id);
      es != Kymo::eOk)
    return es;
  if (KyDbOpenGuard<QorDbEditInPlaceProfile> profile(id, KyDbOpenMode::eForWrite); profile)
    profile->data()->setShowInsertionPoint(false);
  return setObjectId(id);
}

Kymo::ErrorStatus QorWallEndcapEditorComponent::onEditEntityModified()
{
  const QorDbWallEndcapEditor* record = endcapRecordOf(editor());
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(objectId(), KyDbOpenMode::eForRead);
  if (!record || !profile || !profile->profile())
    return Kymo::eInvalidInput;
  std::unique_ptr<QorGePolyline2d> outline = qorEndcapOutlineOfProfile(*profile->profile());
  if (!outline)
    return Kymo::eInvalidInput;
  return changeWorkingStyle(*record, [&](QorDbEndcapStyle& working) {
    const int position = working.findComponent(wallComponentIndex());
    return position < 0 ? Kymo::eInvalidIndex
                        : working.setComponentAt(position, std::move(outline));
  });
}

// ------------------------------------------------------------- editor

Kymo::ErrorStatus QorImpWallEndcapEditor::copyFrom(const KyRxObject* other)
{
  if (!QorImpWallEndcapEditor::cast(other))
    return Kymo::eInvalidInput;
  return QorImpInplaceEditor::copyFrom(other);
}

Kymo::ErrorStatus QorImpWallEndcapEditor::createComponents()
{
  QorDbWallEndcapEditor* record = endcapRecordOf(this);
  if (!record || record->side() > kQorWallEnd || !QorDbWall::cast(openedEditedObject()))
    return Kymo::eInvalidInput;
  QorDictEndcapStyle styles(record->endcapStyleId().database());
  KyDbObjectId workingId;
  if (!styles.isValid(false) || record->endcapStyleId().isNull())
    return Kymo::eInvalidInput;
  if (auto es = qorCopyRecordAsCopy(record->endcapStyleId(), styles, workingId); es != Kymo::eOk)
    return es;
  if (auto es = record->setWorkingEndcapStyleId(workingId); es != Kymo::eOk)
    return es;
  KyDbOpenGuard<QorDbEndcapStyle> working(workingId, KyDbOpenMode::eForRead);
  if (!working || working->componentCount() == 0)
    return Kymo::eInvalidInput;
  for (int j = 0; j < working->componentCount(); ++j) {
    auto component = std::make_unique<QorWallEndcapEditorComponent>();
    component->setWallComponentIndex(working->componentIndexAt(j));
    if (auto es = addComponent(std::move(component)); es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpWallEndcapEditor::onSave()
{
  const QorDbWallEndcapEditor* record = endcapRecordOf(this);
  return record ? takeWorkingOutlines(record->workingEndcapStyleId(), record->endcapStyleId())
                : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorImpWallEndcapEditor::onSavedAs(const QorInplaceEditingParams* params)
{
  const auto* asNew = dynamic_cast<const QorWallEndcapEditorParams*>(params);
  const QorDbWallEndcapEditor* record = endcapRecordOf(this);
  auto* wall = QorDbWall::cast(openedEditedObject());
  if (!asNew || !record || !wall || asNew->newEndcapStyleId.isNull())
    return Kymo::eInvalidInput;
  if (auto es = takeWorkingOutlines(record->workingEndcapStyleId(), asNew->newEndcapStyleId);
      es != Kymo::eOk)
    return es;
  if (asNew->targetFlag != 0)
    return nameStyleAtWallEnd(*wall, record->side(), asNew->newEndcapStyleId);
  KyDbOpenGuard<QorDbWallStyle> style(wall->styleId(), KyDbOpenMode::eForWrite);
  return style ? style->setEndcapStyleId(asNew->newEndcapStyleId) : style.status();
}

// ------------------------------------------------------------- record

QorDbWallEndcapEditor::QorDbWallEndcapEditor()
{
  setImp(std::make_unique<QorImpWallEndcapEditor>());
}

QorWallEndcapEditorComponent* QorDbWallEndcapEditor::endcapComponentAt(int index) const
{
  return QorWallEndcapEditorComponent::cast(editor()->componentAt(index));
}

Kymo::ErrorStatus QorDbWallEndcapEditor::removeEndcapComponent(int index)
{
  QorWallEndcapEditorComponent* component = endcapComponentAt(index);
  if (!component)
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const int wallComponent = component->wallComponentIndex();
  if (auto es =
          changeWorkingStyle(*this,
                             [&](QorDbEndcapStyle& working) {
                               return working.removeComponent(working.findComponent(wallComponent));
                             });
      es != Kymo::eOk)
    return es;
  component->eraseEditEntity();
  return editor()->removeComponentAt(index);
}

Kymo::ErrorStatus
QorDbWallEndcapEditor::replaceEndcapComponent(int index, std::unique_ptr<QorGePolyline2d> outline)
{
  QorWallEndcapEditorComponent* component = endcapComponentAt(index);
  if (!component)
    return Kymo::eInvalidIndex;
  std::unique_ptr<QorGeProfile> shown = outline ? qorEndcapEditProfile(*outline) : nullptr;
  if (!shown)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const int wallComponent = component->wallComponentIndex();
  if (auto es = changeWorkingStyle(*this,
                                   [&](QorDbEndcapStyle& working) {
                                     return working.setComponentAt(
                                         working.findComponent(wallComponent), std::move(outline));
                                   });
      es != Kymo::eOk)
    return es;
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(component->objectId(), KyDbOpenMode::eForWrite);
  return profile ? profile->setProfile(shown.get()) : profile.status();
}
