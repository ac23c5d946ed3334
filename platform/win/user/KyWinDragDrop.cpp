// KyWinDragDrop.cpp - drop targets registered per window and the modal
// loop that carries a data object from one to another under the mouse.
#include <map>

#include "KyComObject.h"
#include "KyWinDataObject.h"
#include "KyWinDialog.h"
#include "KyWinUser.h"

namespace {

/// The windows that take drops; an entry whose window is gone is never
/// reached and is let go at the next registration.
std::map<HWND, CComPtr<IDropTarget>>& dropTargets()
{
  static std::map<HWND, CComPtr<IDropTarget>> targets;
  return targets;
}

void forgetClosedWindows()
{
  std::erase_if(dropTargets(), [](const auto& entry) { return !IsWindow(entry.first); });
}

/// The registered window at the screen point, or its nearest registered parent.
HWND dropWindowAt(POINT screen)
{
  for (HWND window = WindowFromPoint(screen); window; window = GetParent(window))
    if (dropTargets().contains(window))
      return window;
  return nullptr;
}

/// One drag: where it is, whom it is over and what that target answered.
class DragLoop {
public:
  DragLoop(IDataObject* data, DROPEFFECT allowed) : mData(data), mAllowed(allowed) {}

  void moveTo(POINT screen, DWORD keys)
  {
    mAt = screen;
    const HWND window = dropWindowAt(screen);
    const POINTL at{screen.x, screen.y};
    if (window != mWindow) {
      leave();
      mWindow = window;
      if (!window)
        return;
      mTarget = dropTargets().at(window);
      mEffect = mAllowed;
      mTarget->DragEnter(mData, keys, at, &mEffect);
    } else if (mTarget) {
      mEffect = mAllowed;
      mTarget->DragOver(keys, at, &mEffect);
    }
    mEffect &= mAllowed;
  }

  void release(POINT screen)
  {
    // The button goes up where the last move left the cursor, unless it moved since.
    if (screen.x != mAt.x || screen.y != mAt.y)
      moveTo(screen, MK_LBUTTON);
    if (!mTarget || mEffect == DROPEFFECT_NONE)
      return cancel();
    const CComPtr<IDropTarget> target = mTarget;
    mTarget.Release();
    mWindow = nullptr;
    target->Drop(mData, 0, POINTL{screen.x, screen.y}, &mEffect);
    mEffect &= mAllowed;
    finish(mEffect == DROPEFFECT_NONE ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP);
  }

  void cancel()
  {
    leave();
    mEffect = DROPEFFECT_NONE;
    finish(DRAGDROP_S_CANCEL);
  }

  bool running() const { return !mEnded; }
  HRESULT result() const { return mResult; }
  DROPEFFECT effect() const { return mEffect; }

private:
  void leave()
  {
    if (const CComPtr<IDropTarget> target = mTarget) {
      mTarget.Release();
      target->DragLeave();
    }
    mWindow = nullptr;
  }
  void finish(HRESULT result)
  {
    mResult = result;
    mEnded = true;
  }

  IDataObject* mData;
  DROPEFFECT mAllowed;
  HWND mWindow = nullptr;
  POINT mAt{};
  CComPtr<IDropTarget> mTarget;
  DROPEFFECT mEffect = DROPEFFECT_NONE;
  HRESULT mResult = DRAGDROP_S_CANCEL;
  bool mEnded = false;
};

POINT cursor()
{
  POINT at{};
  GetCursorPos(&at);
  return at;
}

} // namespace

HRESULT RegisterDragDrop(HWND window, IDropTarget* target)
{
  if (!IsWindow(window) || !target)
    return E_INVALIDARG;
  forgetClosedWindows();
  return dropTargets().try_emplace(window, target).second ? S_OK : DRAGDROP_E_ALREADYREGISTERED;
}

HRESULT RevokeDragDrop(HWND window)
{
  forgetClosedWindows();
  return dropTargets().erase(window) ? S_OK : DRAGDROP_E_NOTREGISTERED;
}

HRESULT DoDragDrop(IDataObject* data, DROPEFFECT allowed, DROPEFFECT* effect)
{
  if (!data || !effect)
    return E_INVALIDARG;
  const CComPtr<IDataObject> held = data;
  DragLoop drag(data, allowed);
  // The mouse is held by the drag: what it does anywhere moves the data.
  KyWinModalPump pump;
  pump.what = "drag";
  pump.running = [&drag] { return drag.running(); };
  pump.cancel = [&drag] { drag.cancel(); };
  pump.filter = [&drag](MSG& msg) {
    if (msg.message == WM_MOUSEMOVE)
      drag.moveTo(cursor(), DWORD(msg.wParam));
    else if (msg.message == WM_LBUTTONUP)
      drag.release(cursor());
    else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
      drag.cancel();
    else
      return msg.message == WM_LBUTTONDOWN || msg.message == WM_KEYUP;
    return true;
  };
  // The loop runs over a hidden window of its own, as the system's does.
  const HWND loop =
      CreateWindowEx(0, WC_STATIC, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  drag.moveTo(cursor(), MK_LBUTTON);
  kyWinPumpModal(loop, pump);
  DestroyWindow(loop);
  *effect = drag.effect();
  return drag.result();
}
