// QorStyleDropCursorCycler.cpp - the style drop's cursors and their key.
#include "QorStyleDropCursorCycler.h"

#include "KyEdUi.h"
#include "KyWinResources.h"

HCURSOR QorStyleDropCursorCycler::next()
{
  if (mCursors.empty())
    return nullptr;
  // The index starts at 0, so the first call shows the second cursor. With three cursors it runs
  // 1, 2, 0; the empty case must return earlier because the remainder would divide by zero.
  mAt = (mAt + 1) % mCursors.size();
  SetCursor(mCursors[mAt]);
  return mCursors[mAt];
}

void qorStyleDropKeyUp(const QorStyleDropKeyWatcher& watcher, const MSG& message)
{
  if (message.message != WM_KEYUP || message.wParam != watcher.key || !watcher.cycler)
    return;
  watcher.cycler->next();
  HWND view = kyedGetDrawingView();
  POINT at;
  if (!view || !GetCursorPos(&at))
    return;
  // WM_MOUSEMOVE carries client coordinates. The second message restores the true position.
  ScreenToClient(view, &at);
  PostMessage(view, WM_MOUSEMOVE, 0, MAKELPARAM(at.x + 1, at.y));
  PostMessage(view, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
}
