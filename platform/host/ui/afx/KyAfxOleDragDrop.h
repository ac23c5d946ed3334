// KyAfxOleDragDrop.h - drag and drop for windows of the class library: a
// data source that caches global blocks and offers them to a drag or the
// clipboard, the data a drop target is handed, and the drop target a window
// registers, which hears the drag in the window's client coordinates.
#pragma once
#include <map>

#include "KyAfxWnd.h"
#include "KyComObject.h"
#include "KyWinDataObject.h"

/// The data of a drag or of the clipboard as a drop target reads it.
class COleDataObject {
public:
  /// Holds a reference to the data object until released or attached anew.
  void Attach(IDataObject* data) { mData = data; }
  void Release() { mData.Release(); }
  IDataObject* dataObject() const { return mData; }
  BOOL IsDataAvailable(CLIPFORMAT format) const;
  /// A new block with the data of the format, which the caller frees; null
  /// when the data has none.
  HGLOBAL GetGlobalData(CLIPFORMAT format) const;

private:
  CComPtr<IDataObject> mData;
};

/// Blocks cached per format, offered to a drag or put on the clipboard.
class COleDataSource : public CCmdTarget {
public:
  COleDataSource() = default;
  COleDataSource(const COleDataSource&) = delete;
  COleDataSource& operator=(const COleDataSource&) = delete;
  ~COleDataSource() override;
  /// Takes the block: the source frees it unless the clipboard takes it.
  void CacheGlobalData(CLIPFORMAT format, HGLOBAL block);
  /// The drag loop over the cached data; the effect the drop took,
  /// DROPEFFECT_NONE when it was cancelled or refused.
  DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
  /// Empties the clipboard and hands it the cached blocks; false when the
  /// clipboard could not be opened (the blocks stay with the source) or
  /// refused a block.
  BOOL SetClipboard();

private:
  std::map<CLIPFORMAT, HGLOBAL> mBlocks;
};

/// A window's drop target: the handlers hear the drag in the window's
/// client coordinates. The plain target takes nothing.
class COleDropTarget : public CCmdTarget {
public:
  COleDropTarget() = default;
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;
  ~COleDropTarget() override;
  /// False when the window has a drop target already or is no window.
  BOOL Register(CWnd* window);
  void Revoke();

  virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keys, POINT point);
  virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keys, POINT point);
  /// True when the drop was taken.
  virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, POINT point);
  virtual void OnDragLeave(CWnd* window);

private:
  class Site;
  /// The site the window system holds, and the same object as this target knows it.
  CComPtr<IDropTarget> mSite;
  Site* mSiteImpl = nullptr;
};
