// KyAfxGdi.cpp - palettes and off-screen drawing.
#include "KyAfxGdi.h"

BOOL CPalette::CreatePalette(const LOGPALETTE* palette)
{
  if (m_hObject || !palette)
    return FALSE;
  m_hObject = ::CreatePalette(palette);
  return m_hObject != nullptr;
}

BOOL CPalette::DeleteObject()
{
  if (!m_hObject)
    return FALSE;
  const BOOL done = ::DeleteObject(m_hObject);
  m_hObject = nullptr;
  return done;
}

CMemDC::CMemDC(CDC* target, const RECT* area)
    : CDC(target ? target->m_hDC : nullptr), mTarget(target)
{
  if (!target || !target->m_hDC)
    return;
  m_bPrinting = target->m_bPrinting;
  if (m_bPrinting)
    return; // a page has no screen to flicker: drawn directly
  if (area)
    mArea = *area;
  else
    GetClipBox(target->m_hDC, &mArea);
  const int width = mArea.right - mArea.left, height = mArea.bottom - mArea.top;
  HDC memory = width > 0 && height > 0 ? CreateCompatibleDC(target->m_hDC) : nullptr;
  if (!memory)
    return; // borrowed: drawing goes to the target itself
  mBitmap = CreateCompatibleBitmap(target->m_hDC, width, height);
  if (!mBitmap) {
    DeleteDC(memory);
    return;
  }
  m_hDC = memory;
  mOldBitmap = SelectObject(m_hDC, mBitmap);
  // Drawing in the target's coordinates lands at the bitmap's origin.
  SetViewportOrgEx(m_hDC, -mArea.left, -mArea.top, nullptr);
  mOffScreen = true;
}

CMemDC::~CMemDC()
{
  if (!mOffScreen) {
    m_hDC = nullptr; // the target's, not ours
    return;
  }
  BitBlt(mTarget->m_hDC, mArea.left, mArea.top, mArea.right - mArea.left, mArea.bottom - mArea.top,
         m_hDC, mArea.left, mArea.top, SRCCOPY);
  SelectObject(m_hDC, mOldBitmap);
  DeleteDC(m_hDC);
  ::DeleteObject(mBitmap);
  m_hDC = nullptr;
}
