// KyWinDataObject.h - what drag and drop hands over: data objects with their
// formats in global memory blocks, and the drop targets that take them.
#pragma once
#include <map>
#include <vector>

#include "KyComObject.h"
#include "KyWinClipboard.h"

using CLIPFORMAT = std::uint16_t;
inline constexpr DWORD TYMED_HGLOBAL = 1;
inline constexpr DWORD DVASPECT_CONTENT = 1;
inline constexpr HRESULT DV_E_FORMATETC = kyHresult(0x80040064);

using DROPEFFECT = DWORD;
inline constexpr DROPEFFECT DROPEFFECT_NONE = 0;
inline constexpr DROPEFFECT DROPEFFECT_COPY = 1;
inline constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
inline constexpr DROPEFFECT DROPEFFECT_LINK = 4;
inline constexpr HRESULT DRAGDROP_S_DROP = 0x00040100;
inline constexpr HRESULT DRAGDROP_S_CANCEL = 0x00040101;
inline constexpr HRESULT DRAGDROP_E_NOTREGISTERED = kyHresult(0x80040100);
inline constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = kyHresult(0x80040101);

struct FORMATETC {
  CLIPFORMAT cfFormat = 0;
  void* ptd = nullptr;
  DWORD dwAspect = DVASPECT_CONTENT;
  LONG lindex = -1;
  DWORD tymed = TYMED_HGLOBAL;
};

/// Data handed out; the receiver frees it with `ReleaseStgMedium`.
struct STGMEDIUM {
  DWORD tymed = 0;
  HGLOBAL hGlobal = nullptr;
  IUnknown* pUnkForRelease = nullptr;
};
void ReleaseStgMedium(STGMEDIUM* medium);

struct POINTL {
  LONG x = 0;
  LONG y = 0;
};

struct IDataObject : IUnknown {
  static constexpr IID iid = {
      0x0000010E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  /// A new block with the data of the format; DV_E_FORMATETC when it has none.
  virtual HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) = 0;
  /// S_OK when the format is there, else S_FALSE.
  virtual HRESULT QueryGetData(const FORMATETC* format) = 0;
};

/// An object that shows itself in a window.
struct IOleWindow : IUnknown {
  static constexpr IID iid = {
      0x00000114, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  virtual HRESULT GetWindow(HWND* window) = 0;
  virtual HRESULT ContextSensitiveHelp(BOOL enter) = 0;
};

struct IDropTarget : IUnknown {
  static constexpr IID iid = {
      0x00000122, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  virtual HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL point, DROPEFFECT* effect) = 0;
  virtual HRESULT DragOver(DWORD keys, POINTL point, DROPEFFECT* effect) = 0;
  virtual HRESULT DragLeave() = 0;
  virtual HRESULT Drop(IDataObject* data, DWORD keys, POINTL point, DROPEFFECT* effect) = 0;
};

/// The window takes drops through the target (held until revoked or until
/// the window is gone); DRAGDROP_E_ALREADYREGISTERED when it has one.
HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
HRESULT RevokeDragDrop(HWND window);
/// The drag loop: the data follows the mouse until the left button is
/// released (DRAGDROP_S_DROP when a target under it took the drop with an
/// effect of `allowed`) or Escape is pressed (DRAGDROP_S_CANCEL). The target
/// is the registered window under the cursor or its nearest registered
/// parent; it hears DragEnter where the drag begins and whenever the
/// cursor reaches it, DragOver while it moves over it, and DragLeave when
/// the cursor leaves it, the drag is cancelled or it answered no effect at
/// the release. The button and the Escape key decide, as the system's
/// default drop source does. With nothing left to happen the loop ends
/// cancelled and says so.
HRESULT DoDragDrop(IDataObject* data, DROPEFFECT allowed, DROPEFFECT* effect);

/// A data object over bytes per format, as a drag source fills it.
class KyWinDataObject : public IDataObject {
public:
  using Interfaces = KyInterfaces<IDataObject>;
  void set(CLIPFORMAT format, std::vector<BYTE> bytes) { mData[format] = std::move(bytes); }
  HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT QueryGetData(const FORMATETC* format) override;

private:
  std::map<CLIPFORMAT, std::vector<BYTE>> mData;
};

/// The bytes of one format of a data object; empty when it has none.
std::vector<BYTE> kyWinDataBytes(IDataObject* data, CLIPFORMAT format);
