// QorGripCallbacks.cpp - the host records of grips and the callbacks through
// which the host reaches the grip each record carries.
#include <memory>

#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "KyGiDrawable.h"
#include "QorCoreServices.h"
#include "QorGrip.h"
#include "QorGripConstraint.h"
#include "QorGripEditMode.h"
#include "QorGripManager.h"

namespace {

// Gets back the grip that `makeHostGripData` passed as `this` when it built the record. The cast
// is unchecked, so it holds only for records whose application data is a `QorGrip`; a null record
// gives null.
QorGrip* gripOf(KyDbGripData* record)
{
  return record ? static_cast<QorGrip*>(record->appData()) : nullptr;
}

// A grip hidden in the current viewport refuses the click with an error, whereas `onHover` answers
// `eOk` for one.
Kymo::ErrorStatus onHotGrip(KyDbGripData* record, const KyDbObjectId& entityId, int flags)
{
  QorGrip* grip = gripOf(record);
  if (!grip->isShownInCurrentViewport())
    return Kymo::eInvalidInput;
  if (!grip->gripData()->flag(QorGripData::kActionGrip))
    return grip->hotGrip(flags);
  // The undo group belongs to the entity's own drawing. With no database or no undo controller,
  // `hotGrip` is not run and the click is reported as handled.
  KyDbDatabase* database = entityId.database();
  KyDbUndoController* undo = database ? database->undoController() : nullptr;
  if (!undo)
    return Kymo::eHandledGripClick;
  // An action grip's click is one undo step.
  undo->beginGroup();
  // The status is held back so that the group is closed before returning, even when `hotGrip`
  // reports a failure.
  const Kymo::ErrorStatus es = grip->hotGrip(flags);
  undo->endGroup();
  return es;
}

Kymo::ErrorStatus onHover(KyDbGripData* record, const KyDbObjectId&, int flags)
{
  QorGrip* grip = gripOf(record);
  return grip->isShownInCurrentViewport() ? grip->hover(flags) : Kymo::eOk;
}

// Works on the selection, not on one grip: the records are ignored and the grip manager decides.
// An empty selection or no manager counts as success.
Kymo::ErrorStatus onRightClick(std::vector<KyDbGripData*>&, const KyDbObjectIdArray& entities,
                               std::string&)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  if (entities.empty() || !services || !services->gripManager())
    return Kymo::eOk;
  return services->gripManager()->onRightClick();
}

bool onWorldDraw(KyDbGripData* record, KyGiWorldDraw* draw, const KyDbObjectId&,
                 KyDbGrip::DrawType type, KyGePoint3d* imagePoint, double size)
{
  return gripOf(record)->worldDraw(draw, type, imagePoint, size);
}

void onViewportDraw(KyDbGripData* record, KyGiViewportDraw* draw, const KyDbObjectId&,
                    KyDbGrip::DrawType type, KyGePoint3d* imagePoint, int size)
{
  QorGrip* grip = gripOf(record);
  // Visibility is tested against the viewport being drawn, which need not be the current one that
  // the click and hover callbacks test.
  if (draw && grip->isShownIn(draw->viewport().windowId(), qorViewDirectionOf(draw->viewport())))
    grip->viewportDraw(draw, type, imagePoint, double(size));
}

void onOpStatus(KyDbGripData* record, const KyDbObjectId&, KyDbGrip::OpStatus status)
{
  gripOf(record)->gripOpStatus(status);
}

const char* onToolTip(KyDbGripData* record)
{
  QorGrip* grip = gripOf(record);
  if (!grip->isShownInCurrentViewport())
    return nullptr;
  // Reading the edit modes makes a grip's deferred parts, so the visibility test comes first and
  // hidden grips skip that cost. When there are edit modes, their tip replaces the grip's own.
  QorGripEditModeSwitchBase* modes = grip->editModeSwitch();
  return modes ? modes->toolTip(record) : grip->toolTip(record);
}

/// Off while the grip settings switch dynamic dimensions off.
bool dimensionsWanted(QorGrip& grip)
{
  return qorDynamicDimensionsWanted() && grip.isShownInCurrentViewport();
}

void onHoverDimension(KyDbGripData* record, const KyDbObjectId& entityId, double dimScale,
                      KyDbDimDataPtrArray& dimensions)
{
  QorGrip* grip = gripOf(record);
  if (dimensionsWanted(*grip))
    grip->hoverDimension(entityId, dimScale, dimensions);
}

void onHotGripDimension(KyDbGripData* record, const KyDbObjectId& entityId, double dimScale,
                        KyDbDimDataPtrArray& dimensions)
{
  QorGrip* grip = gripOf(record);
  if (dimensionsWanted(*grip))
    grip->hotGripDimension(entityId, dimScale, dimensions);
}

Kymo::ErrorStatus onInputPoint(KyDbGripData* record, const KyDbObjectId&, bool& changed,
                               KyGePoint3d& newPoint, bool pointComputed, int history,
                               const KyGePoint3d& lastPoint, const KyGePoint3d& computedPoint)
{
  QorGrip* grip = gripOf(record);
  // On this early return `changed` and `newPoint` stay as the host passed them. `constraint()` can
  // also trigger `makeParts`, hence its place after the visibility test.
  if (!grip->isShownInCurrentViewport() || !grip->constraint())
    return Kymo::eOk;
  return grip->constraint()->inputPoint(changed, newPoint, pointComputed, history, lastPoint,
                                        computedPoint);
}

} // namespace

std::unique_ptr<KyDbGripData> QorGrip::makeHostGripData()
{
  if (!hasGripPoint())
    return nullptr;
  const QorGripData* data = gripData();
  unsigned flags = KyDbGrip::kDrawAtDragImageGripPoint;
  if (data->flag(QorGripData::kDisableModeKeywords))
    flags |= KyDbGrip::kDisableModeKeywords;
  if (data->flag(QorGripData::kActionGrip))
    flags |= KyDbGrip::kTriggerGrip | KyDbGrip::kSkipWhenMultipleGripsHot;
  // The alternate point is given only when a start point was set apart from the base. With base
  // (0,0,0) and start (3,0,0), the record sits at (3,0,0) with (0,0,0) as alternate; without a
  // start point it sits at the base and the alternate is null.
  const KyGePoint3d* alternate = mStartPoint ? &mBasePoint : nullptr;
  auto record = std::make_unique<KyDbGripData>(
      startPoint(), this, onHotGrip, onHover, onRightClick, onWorldDraw, onViewportDraw, onOpStatus,
      onToolTip, onHoverDimension, onHotGripDimension, flags, alternate, onInputPoint);
  // The host owns the record; the grip only remembers which it was.
  mHostGripData = record.get();
  return record;
}
