// KyAfxGdi.h - the class library's drawing helpers beside the device
// context: a palette object that deletes its palette, and a memory device
// context that collects drawing off screen and copies it to its target at once.
#pragma once
#include "KyAfxFrame.h"
#include "KyWinGdi.h"

/// A logical palette, deleted with its object.
class CPalette {
public:
  CPalette() = default;
  ~CPalette() { DeleteObject(); }
  CPalette(const CPalette&) = delete;
  CPalette& operator=(const CPalette&) = delete;

  HPALETTE m_hObject = nullptr;
  operator HPALETTE() const { return m_hObject; }
  HPALETTE GetSafeHandle() const { return m_hObject; }
  /// False when the object holds a palette already or the palette can't be made.
  BOOL CreatePalette(const LOGPALETTE* palette);
  BOOL DeleteObject();
  UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
  {
    return ::GetPaletteEntries(m_hObject, start, count, entries);
  }
  UINT GetEntryCount() const { return ::GetPaletteEntries(m_hObject, 0, 0, nullptr); }
};

/// Drawing over the target's clip box (or the given area) goes into a bitmap
/// of the area's size, in the target's coordinates; the destructor copies it
/// to the same place of the target. Over a printing target, or when no bitmap
/// can be had, drawing goes straight to the target through its handles.
class CMemDC : public CDC {
public:
  explicit CMemDC(CDC* target, const RECT* area = nullptr);
  ~CMemDC();
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;

  /// Whether drawing goes off screen.
  bool isOffScreen() const { return mOffScreen; }
  const RECT& area() const { return mArea; }

private:
  CDC* mTarget;
  HBITMAP mBitmap = nullptr;
  HGDIOBJ mOldBitmap = nullptr;
  RECT mArea = {0, 0, 0, 0};
  bool mOffScreen = false;
};
