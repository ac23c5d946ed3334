// QorUiMeasureDc.h - a device context of a control's window with the font of
// its parent selected, for measuring item texts; private to the controls.
#pragma once
#include <string>

#include "KyAfxFrame.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"

class QorUiMeasureDc {
public:
  explicit QorUiMeasureDc(HWND window) : mWindow(window), mDc(window ? GetDC(window) : nullptr)
  {
    HWND parent = window ? ::GetParent(window) : nullptr;
    HFONT font = parent ? reinterpret_cast<HFONT>(SendMessage(parent, WM_GETFONT, 0, 0)) : nullptr;
    if (mDc.m_hDC && font)
      mOldFont = SelectObject(mDc.m_hDC, font);
  }
  ~QorUiMeasureDc()
  {
    if (!mDc.m_hDC)
      return;
    if (mOldFont)
      SelectObject(mDc.m_hDC, mOldFont);
    ReleaseDC(mWindow, mDc.m_hDC);
  }
  QorUiMeasureDc(const QorUiMeasureDc&) = delete;
  QorUiMeasureDc& operator=(const QorUiMeasureDc&) = delete;

  /// Null when no context could be had.
  CDC* dc() { return mDc.m_hDC ? &mDc : nullptr; }
  int width(const std::string& text) const
  {
    SIZE size = {0, 0};
    if (mDc.m_hDC)
      GetTextExtentPoint32(mDc.m_hDC, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  }

private:
  HWND mWindow;
  CDC mDc;
  HGDIOBJ mOldFont = nullptr;
};
