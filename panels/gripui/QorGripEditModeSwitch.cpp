// QorGripEditModeSwitch.cpp - the Ctrl-driven edit-mode switch of a dragged
// grip, its key handler and its prompt monitor.
#include "QorGripEditModeSwitch.h"

#include "KyAfxModule.h"
#include "KyApDocManager.h"
#include "KyDbHostApplicationServices.h"
#include "KyRxHost.h"
#include "KyUiHostWindows.h"
#include "KyWinGdi.h"
#include "KyWinResources.h"
#include "KyWinUser.h"
#include "QorClassInfoRecord.h"
#include "QorCursorBadge.h"
#include "QorGripConstraint.h"
#include "QorGripDimensions.h"
#include "QorGripManager.h"
#include "QorPanelsApp.h"
#include "QorWorkingPlane.h"

// Steps a dragged grip through its edit modes. prepare decides whether the switch is active, and
// an inactive one ignores the start of a drag. onDragStart registers the key handler, selects the
// initial mode and attaches the prompt monitor; from then on a key release runs nextMode, and
// enterMode puts the constraint, working plane, badge and prompt of the current mode in place.
// onDragEnd takes the watcher, badge and monitor away again, while modes and bitmaps stay for the
// next drag.
KYRX_DEFINE_MEMBERS(QorGripEditModePointMonitor, KyEdInputPointMonitor, 0, nullptr)
QOR_CLASS_INFO(QorGripEditModePointMonitor, KyEdInputPointMonitor, gQorPanelsModule, -1, -1);

namespace {

// Registering and unregistering both build their record here, from the working database at that
// moment and the handler. Without host services the database part is null.
QorWindowWatcher watcherOf(QorGripEditModeMessageHandler* handler)
{
  KyDbHostApplicationServices* host = hostApplicationServices();
  return {host ? host->workingDatabase() : nullptr, handler};
}

KyEdInputPointManager* currentInputPoints()
{
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  return document ? document->inputPointManager() : nullptr;
}

} // namespace

// ---- the key handler ----

QorGripEditModeSwitch* QorGripEditModeMessageHandler::setSwitch(QorGripEditModeSwitch* sw)
{
  mSwitch = sw;
  return mSwitch;
}

void QorGripEditModeMessageHandler::handleMessage(const MSG& message)
{
  // Reacting to the release and not the press makes one step per keystroke: a held key repeats
  // WM_KEYDOWN but sends a single WM_KEYUP.
  if (!mSwitch || message.message != WM_KEYUP || message.wParam != mKey)
    return;
  mSwitch->nextMode();
  postMouseMoves();
}

void QorGripEditModeMessageHandler::postMouseMoves()
{
  HWND view = kyedGetKymoQdfView();
  POINT cursor;
  if (!view || !GetCursorPos(&cursor))
    return;
  // WM_MOUSEMOVE carries client coordinates, while GetCursorPos answers in screen coordinates. The
  // WORD casts below keep the low 16 bits, so a cursor left of the view at x = -5 travels as
  // 0xFFFB and reads as -5 again when taken as a signed short.
  ScreenToClient(view, &cursor);
  // Off by a pixel first: a move to where the cursor already is may be
  // dropped as no move at all.
  PostMessage(view, WM_MOUSEMOVE, 0,
              MAKELPARAM(static_cast<WORD>(cursor.x + 1), static_cast<WORD>(cursor.y + 1)));
  PostMessage(view, WM_MOUSEMOVE, 0,
              MAKELPARAM(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y)));
}

// ---- the prompt beside the cursor ----

QorGripEditModePointMonitor::~QorGripEditModePointMonitor()
{
  // The manager keeps a plain pointer: it must not outlive the monitor.
  detach();
}

Kymo::ErrorStatus QorGripEditModePointMonitor::attach()
{
  if (mAdded)
    return Kymo::eOk;
  // mAdded follows the manager's answer, so after a refusal or without a document a later attach
  // tries again.
  if (KyEdInputPointManager* manager = currentInputPoints())
    mAdded = manager->addPointMonitor(this) == Kymo::eOk;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripEditModePointMonitor::detach()
{
  if (!mAdded)
    return Kymo::eOk;
  // The flag is cleared only when the manager confirms the removal; otherwise the monitor still
  // counts as added and the next detach asks again.
  if (KyEdInputPointManager* manager = currentInputPoints())
    mAdded = manager->removePointMonitor(this) != Kymo::eOk;
  return Kymo::eOk;
}

int QorGripEditModePointMonitor::monitorInputPoint(bool& appendToTooltip,
                                                   std::string& additionalTooltip,
                                                   const KyEdInputPoint& input)
{
  if (mPrompt.empty())
    return 0;
  // With the prompt "Stretch", an empty host tooltip gives "Stretch" and one with text gives
  // "\nStretch", which puts the prompt on its own line below.
  mTooltip = input.tooltip.empty() ? mPrompt : "\n" + mPrompt;
  appendToTooltip = true;
  additionalTooltip = mTooltip;
  return 0;
}

// ---- the switch ----

QorGripEditModeSwitch::QorGripEditModeSwitch(QorGrip* grip)
    : QorGripEditModeSwitch(grip, std::make_unique<QorGripEditModeMessageHandler>())
{
}

QorGripEditModeSwitch::QorGripEditModeSwitch(
    QorGrip* grip, std::unique_ptr<QorGripEditModeMessageHandler> handler)
    : QorGripEditModeSwitchBase(grip), mHandler(std::move(handler)),
      mMonitor(std::make_unique<QorGripEditModePointMonitor>())
{
  if (mHandler)
    mHandler->setSwitch(this);
}

QorGripEditModeSwitch::~QorGripEditModeSwitch()
{
  // Ending the drag first unregisters the handler before it is destroyed, and drops the badge
  // before the bitmap it was made with is deleted.
  if (mDragging)
    onDragEnd();
  for (HBITMAP bitmap : mBitmaps)
    if (bitmap)
      DeleteObject(bitmap);
}

Kymo::ErrorStatus QorGripEditModeSwitch::addMode(std::unique_ptr<QorGripEditModeData> mode)
{
  // The count is the next free id as long as ids run from 0 without gaps: with modes 0 and 1
  // present, the new one becomes 2.
  return addModeAt(int(modes().size()), std::move(mode));
}

HBITMAP QorGripEditModeSwitch::loadModeBitmap(const QorGripEditModeData& mode)
{
  // Must come before AfxGetResourceHandle, which answers for the current module state. The macro
  // restores the previous state when the function returns.
  AFX_MANAGE_STATE(kyAfxModuleState(mode.cursorBitmapModule()));
  return LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(mode.cursorBitmapId()));
}

Kymo::ErrorStatus QorGripEditModeSwitch::addModeAt(int id,
                                                   std::unique_ptr<QorGripEditModeData> mode)
{
  if (!mode)
    return Kymo::eInvalidInput;
  if (modes().contains(id)) {
    // The refused record goes, and with it the sets no grip took.
    for (int i = 0; i < mode->dimensionSetCount(); ++i)
      delete mode->dimensionSetAt(i);
    return Kymo::eInvalidInput;
  }
  // The map owns the record through a unique_ptr, so this reference stays good when more modes are
  // added.
  QorGripEditModeData& added = *modes().emplace(id, std::move(mode)).first->second;
  // The grip becomes the owner of the sets; the mode still hands out plain pointers to them, which
  // updateDimensionVisibility uses.
  for (int i = 0; i < added.dimensionSetCount(); ++i)
    if (grip())
      grip()->addDimensions(std::unique_ptr<QorGripDimensions>(added.dimensionSetAt(i)));
  HBITMAP bitmap = nullptr;
  if (added.hasCursorBitmap()) {
    bitmap = loadModeBitmap(added);
    if (!bitmap)
      return Kymo::eInvalidInput; // the mode stays, without a badge entry
  }
  // A null is pushed for a mode without a bitmap to keep the positions in step with the ids. If
  // modes 0, 1 and 2 are added in turn and 1 has no bitmap, the list is {b0, null, b2} and
  // showBadge finds b2 for id 2.
  mBitmaps.push_back(bitmap);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripEditModeSwitch::prepare()
{
  setActive(!mBitmaps.empty());
  if (!isActive())
    return Kymo::eInvalidInput;
  return QorGripEditModeSwitchBase::prepare();
}

void QorGripEditModeSwitch::onDragStart()
{
  if (!isActive())
    return;
  if (!mHandler) {
    setActive(false);
    return;
  }
  const QorGripManager* grips = qorGripManager();
  // Settled before setMode, because enterMode reads the flag to decide whether to show a badge.
  mBadgesOn = grips && grips->useCursorBitmaps();
  qorRegisterWindowWatcher(watcherOf(mHandler.get()));
  setMode(initialMode());
  mMonitor->attach();
  mDragging = true;
}

void QorGripEditModeSwitch::onDragEnd()
{
  // Also for an end without a start: the watch lets a removal it never saw pass.
  if (isActive())
    qorUnregisterWindowWatcher(watcherOf(mHandler.get()));
  // The badge goes and the host shows what it showed before the drag; the
  // bitmaps stay with the switch.
  mBadge.reset();
  mBadgesOn = false;
  if (mMonitor->isAdded())
    mMonitor->detach();
  mDragging = false;
}

int QorGripEditModeSwitch::gripOpStatus(int status)
{
  // The base dispatches first and its answer is returned unchanged. A status 3 after onDragStart
  // has attached the monitor does nothing more, since attach returns early once added.
  const int answer = QorGripEditModeSwitchBase::gripOpStatus(status);
  if (status == 3)
    mMonitor->attach();
  else if (status >= 4 && status <= 7)
    mMonitor->detach();
  return answer;
}

bool QorGripEditModeSwitch::showBadge()
{
  const int id = currentMode();
  if (id < 0 || id >= int(mBitmaps.size())) {
    kyutPrintf("%s", qorPanelsText(kNoBadgeText).c_str());
    return false;
  }
  // Replaced, never stacked: the old badge first puts back what was shown before it.
  mBadge.reset();
  // The separate reset matters: a plain assignment would build the new badge while the old one
  // still exists, and the old one would then restore the earlier display over it.
  mBadge = std::make_unique<QorCursorBadgeScope>(mBitmaps[std::size_t(id)]);
  return true;
}

Kymo::ErrorStatus QorGripEditModeSwitch::enterMode()
{
  const auto found = modes().find(currentMode());
  if (found != modes().end()) {
    const QorGripEditModeData& mode = *found->second;
    // The outgoing constraint closes its drag even when the new mode uses the same one.
    if (mSavedConstraint)
      mSavedConstraint->onEndDrag();
    if (mBadgesOn && !showBadge())
      return Kymo::eInvalidInput;
    if (mode.constraint() != mSavedConstraint) {
      mSavedConstraint = mode.constraint();
      if (grip())
        grip()->setConstraint(mSavedConstraint);
    }
    // The old plane is restored before the new one is activated. A mode without a plane only
    // restores the old one, and a plane that is already active is remembered but neither set on
    // the grip nor activated again.
    if (mode.workingPlane() != mSavedWorkingPlane) {
      if (mSavedWorkingPlane && mSavedWorkingPlane->isActive())
        mSavedWorkingPlane->restore();
      mSavedWorkingPlane = mode.workingPlane();
      if (mSavedWorkingPlane && !mSavedWorkingPlane->isActive()) {
        if (grip())
          grip()->setWorkingPlane(mSavedWorkingPlane);
        mSavedWorkingPlane->activate();
      }
    }
    mMonitor->setPrompt(mode.promptText());
  }
  updateDimensionVisibility();
  return Kymo::eOk;
}

void QorGripEditModeSwitch::updateDimensionVisibility()
{
  // With modes 0, 1 and 2 and current mode 1, the sets of 0 and 2 are switched off and those of 1
  // switched on.
  for (const auto& [id, mode] : modes())
    for (int i = 0; i < mode->dimensionSetCount(); ++i)
      mode->dimensionSetAt(i)->setSwitchedOff(id != currentMode());
}
