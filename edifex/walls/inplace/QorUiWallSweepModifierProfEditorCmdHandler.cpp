// QorUiWallSweepModifierProfEditorCmdHandler.cpp - the wall sweep's hooks on
// the in-place edit steps of its profile.
#include "QorUiWallSweepModifierProfEditorCmdHandler.h"

#include <cmath>
#include <utility>

#include "QorDbProfileDefEditor.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorProfileCopyOnSave.h"
#include "QorUiWallModifierEditorCmdHandler.h"
#include "QorWallBody.h"
#include "QorWallPlan.h"

namespace {

/// The band of the sweep's component; none when the style lacks it.
std::optional<QorWallBand> sweepBand(const QorDbWall& wall, const QorDbWallStyle* style,
                                     int componentId)
{
  // A null style is handed on to qorWallBands as it is. Where several bands carry the same id, the
  // first one in its order is taken.
  for (const QorWallBand& band : qorWallBands(wall, style))
    if (band.id == componentId)
      return band;
  return std::nullopt;
}

/// Where the sweep's profile stands at the point: across the wall at the
/// baseline point nearest to it, x from the component's right face to its
/// left, y up, z along the wall; its origin at the component's top, moved
/// by the sweep's offsets.
std::optional<KyGeMatrix3d> sweepProfilePlacement(const QorDbWall& wall, const QorWallSweep& sweep,
                                                  const KyGePoint3d& point)
{
  KyDbOpenGuard<QorDbWallStyle> style(wall.styleId(), KyDbOpenMode::eForRead);
  // The lookup runs with a null style too when the wall's style did not open. The test below then
  // gives no placement, because the top elevation is read from the style's component.
  const std::optional<QorWallBand> band =
      sweepBand(wall, style ? style.get() : nullptr, sweep.componentId);
  int index = -1;
  if (!band || !style ||
      style->findComponentById(std::uint16_t(sweep.componentId), index) != Kymo::eOk)
    return std::nullopt;
  // The style is open for read, so std::as_const makes the call go through the const style.
  const QorWallStyleComp& component = *std::as_const(*style).componentAt(index);
  const double top = QorWallLevels::of(wall).at(component.topElevation());
  const QorWallBaseline base = wall.baselineGeometry();
  const double along = base.distanceAlong(point);
  const KyGeVector3d across = base.leftAt(along), up = base.normal();
  // The x offset counts from the band's right face and the y offset from the component's top. With
  // the right face at 4, xOffset 1, top 100 and yOffset -10, the origin lies at offset 5 and at
  // height 90 along the normal.
  const KyGePoint3d origin =
      base.offsetPoint(along, band->right + sweep.xOffset) + up * (top + sweep.yOffset);
  return KyGeMatrix3d().setCoordSystem(origin, across, up, base.tangentAt(along));
}

} // namespace

// Drops the point onto the baseline and compares its signed distance to the left with the band of
// each sweep's component. Where bands overlap, the sweep with the lower index is returned.
int qorWallSweepAt(KyDbObjectId wallId, const KyGePoint3d& point)
{
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
  if (!wall || wall->sweeps().count() == 0)
    return -1;
  KyDbOpenGuard<QorDbWallStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
  const QorWallBaseline base = wall->baselineGeometry();
  const double along = base.distanceAlong(point);
  const double offset = (point - base.pointAt(along)).dotProduct(base.leftAt(along));
  for (int i = 0; i < wall->sweeps().count(); ++i) {
    const std::optional<QorWallBand> band =
        sweepBand(*wall, style ? style.get() : nullptr, wall->sweeps().at(i)->componentId);
    // The two faces may come in either order, so both ends are sorted first: right 6 and left 2
    // take an offset of 4, since 2 <= 4 <= 6. Both faces belong to the band.
    if (band && offset >= std::min(band->right, band->left) &&
        offset <= std::max(band->right, band->left))
      return i;
  }
  // A point beside all bands still names a sweep, so canCreateEditor gets -1 just for a wall that
  // did not open or has no sweeps.
  return 0;
}

bool QorUiWallSweepModifierProfEditorCmdHandler::canCreateEditor()
{
  auto* editor = QorDbProfileDefEditor::cast(newEditor.get());
  if (!editor || editor->setEditPoint(editPoint) != Kymo::eOk)
    return false;
  const int index = qorWallSweepAt(editedObject, editPoint);
  KyDbOpenGuard<QorDbWall> wall(editedObject, KyDbOpenMode::eForRead);
  if (!wall || index < 0)
    return false;
  const QorWallSweep& sweep = *wall->sweeps().at(index);
  const std::optional<KyGeMatrix3d> placement = sweepProfilePlacement(*wall, sweep, editPoint);
  // Without a placement the component stays null, and the return below turns that into a refusal.
  std::unique_ptr<QorProfileDefEditorComponent> component =
      placement ? qorNewProfileEditComponent(sweep.profileId, *placement) : nullptr;
  editor->editor()->setEditedObjectId(editedObject);
  return component && editor->editor()->addComponent(std::move(component)) == Kymo::eOk;
}

bool QorUiWallSweepModifierProfEditorCmdHandler::canSave()
{
  // Other modes need no name and no copy here.
  if (mode != kSaveAsNew)
    return true;
  int first = -1;
  {
    // The braces close the editor before qorPrepareProfileCopy runs, so this guard does not hold
    // it open meanwhile.
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
    if (!editor)
      return false;
    // The null target asks for the first component that shows an edit entity.
    first = qorMeantEditComponent(*editor->editor(), KyDbObjectId());
  }
  if (first < 0 || !qorPrepareProfileCopy(*this, first))
    return false;
  // The parameters are looked at after the copy was prepared. Without a pair of old and new
  // profile, finishSave would have nothing to put into the sweeps, so the save is refused.
  const auto* params = dynamic_cast<const QorProfileDefEditorParams*>(editParams.get());
  return params && params->pairCount() > 0;
}

bool QorUiWallSweepModifierProfEditorCmdHandler::finishSave()
{
  const auto* params = dynamic_cast<const QorProfileDefEditorParams*>(editParams.get());
  if (mode != kSaveAsNew || !params)
    return true;
  KyDbOpenGuard<QorDbWall> wall(editedObject, KyDbOpenMode::eForWrite);
  if (!wall)
    return false;
  // Each sweep is changed as a copy and written back through setSweep. With the pair A to C,
  // sweeps of the profiles A, B, A end as C, B, C. A failed write stops the loop with the earlier
  // sweeps already changed.
  for (int i = 0; i < wall->sweeps().count(); ++i) {
    QorWallSweep sweep = *wall->sweeps().at(i);
    KyDbObjectId copy;
    if (params->findTo(sweep.profileId, copy) && !copy.isNull()) {
      sweep.profileId = copy;
      if (wall->setSweep(i, sweep) != Kymo::eOk)
        return false;
    }
  }
  return true;
}
