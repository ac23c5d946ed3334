// QorCursor.cpp - the command cursor, its message filter and its scope.
#include "QorCursor.h"

#include "KyAfxModule.h"
#include "KyEdWinMsg.h"
#include "KyUiHostWindows.h"
#include "KyWinResources.h"
#include "KyWinUser.h"
#include "QorAnythingDataManager.h"
#include "QorClassInfoRecord.h"
#include "QorRmWindows.h"
#include "QorTazmirApp.h"
#include "QorTazmirServices.h"

// Keeps a command's cursor on screen although the host keeps setting its own. QorMatchCursor
// activates the current view's QorCursor record, which sets the cursor, registers the filter and
// posts mouse moves. On later mouse messages the filter looks that record up again through the
// current view and sets the cursor once more. When the scope ends, the filter is removed, the
// replaced cursor is set and the record is deleted.
KYRX_DEFINE_MEMBERS(QorCursor, KyRxObject, 40, []() -> KyRxObject* { return new QorCursor; })

namespace {
KyModuleHandle gQorCursorModule = kyModuleHandleOf(&gQorCursorModule);

/// The current drawing view's cursor record, made empty when it has none.
QorCursor* cursorOfCurrentView()
{
  QorTazmirServices* services = qorTazmirServices();
  QorAnythingDataManager<CView*>* manager = services ? services->viewDataManager() : nullptr;
  QorCursor* cursor = nullptr;
  if (manager)
    manager->getData(kyedGetKymoDwgView(), cursor);
  return cursor;
}
} // namespace

QOR_CLASS_INFO(QorCursor, KyRxObject, gQorCursorModule, -1, -1);

HWND QorCursor::viewWindow() const
{
  // The permanent handle map is searched by window handle and only pointers are compared, so a
  // view already destroyed is never dereferenced.
  return mView && CWnd::FromHandlePermanent(mViewWindow) == mView ? mViewWindow : nullptr;
}

void QorCursor::postMouseMove(LPARAM position) const
{
  // Twice: the host takes the first to redraw its own cursor.
  for (int i = 0; i < 2; ++i)
    ::PostMessage(viewWindow(), WM_MOUSEMOVE, 0, position);
}

void QorCursor::activate(std::uint16_t id)
{
  {
    const QorRmResourceSwitch resources(qorTazmirAppName());
    mCommand = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
  }
  mReplaced = ::SetCursor(mCommand);
  mActive = true;
  kyedRegisterFilterWinMsg(&qorCursorMessageFilter);
  mView = kyedGetKymoDwgView();
  mViewWindow = mView ? mView->m_hWnd : nullptr;
  if (viewWindow())
    postMouseMove(0);
}

void QorCursor::deactivate()
{
  mActive = false;
  // The filter has to go before the moves are posted, or it could put the command cursor back.
  kyedRemoveFilterWinMsg(&qorCursorMessageFilter);
  ::SetCursor(mReplaced);
  if (HWND window = viewWindow()) {
    POINT mouse{};
    ::GetCursorPos(&mouse);
    ::ScreenToClient(window, &mouse);
    // The WORD casts keep the low 16 bits, so negative coordinates, left of or above the window,
    // survive the packing.
    postMouseMove(MAKELPARAM(WORD(mouse.x), WORD(mouse.y)));
  }
}

bool qorCursorMessageFilter(MSG* message)
{
  if (!message || (message->message != WM_LBUTTONUP && message->message != WM_MOUSEMOVE))
    return false;
  HCURSOR shown = ::GetCursor();
  const QorCursor* cursor = cursorOfCurrentView();
  if (!cursor)
    return false;
  if (message->message == WM_LBUTTONUP) {
    ::SetCursor(message->hwnd == cursor->viewWindow() ? cursor->commandCursor() : shown);
    return false;
  }
  // The moves the cursor posts itself only wake the host.
  if (message->lParam == 0)
    return true;
  const CView* current = kyedGetKymoDwgView();
  const bool overView = cursor->viewWindow() && message->hwnd == cursor->viewWindow() &&
                        message->hwnd == (current ? current->m_hWnd : nullptr);
  ::SetCursor(overView ? cursor->commandCursor() : shown);
  return false;
}

QorMatchCursor::QorMatchCursor()
{
  QorTazmirServices* services = qorTazmirServices();
  mManager = services ? services->viewDataManager() : nullptr;
  if (!mManager || !mManager->getData(kyedGetKymoDwgView(), mCursor) || !mCursor)
    return;
  // An inner scope drops its pointer here, so its destructor neither deactivates nor deletes the
  // outer scope's record.
  if (mCursor->isActive())
    mCursor = nullptr;
  else
    mCursor->activate(kCursorId);
}

QorMatchCursor::~QorMatchCursor()
{
  if (!mCursor)
    return;
  // Deactivation comes first because removeData destroys the records of the current view.
  mCursor->deactivate();
  mManager->removeData(kyedGetKymoDwgView());
}
