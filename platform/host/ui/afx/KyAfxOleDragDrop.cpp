// KyAfxOleDragDrop.cpp - data sources, data objects and drop targets over
// the window system's drag loop and clipboard.
#include "KyAfxOleDragDrop.h"

#include <cstring>
#include <vector>

#include "KyWinClipboard.h"

// Carries data between global memory blocks and the window system's drag loop and clipboard. A
// source owns one block per format and either copies them into a data object for a drag or gives
// them away to the clipboard. On the receiving side, a registered target is reached through a
// separate reference-counted site, which wraps the incoming data, converts screen points to client
// points and calls the target's handlers. Revoking cuts the site off from its target, so the site
// may outlive it.
BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format) const
{
  FORMATETC wanted;
  wanted.cfFormat = format;
  return mData && mData->QueryGetData(&wanted) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) const
{
  FORMATETC wanted;
  wanted.cfFormat = format;
  STGMEDIUM medium;
  if (!mData || mData->GetData(&wanted, &medium) != S_OK)
    return nullptr;
  return medium.hGlobal;
}

COleDataSource::~COleDataSource()
{
  for (const auto& [format, block] : mBlocks)
    GlobalFree(block);
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block)
{
  // Looking up a new format inserts a null entry, which is not freed. Caching the same handle
  // again must not free it either, as it stays in use.
  if (HGLOBAL old = mBlocks[format]; old && old != block)
    GlobalFree(old);
  mBlocks[format] = block;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD effects)
{
  CComPtr<CComObject<KyWinDataObject>> data = CComObject<KyWinDataObject>::create();
  for (const auto& [format, block] : mBlocks) {
    // The drag gets copies, so the blocks stay with the source and can be dragged again or put on
    // the clipboard later.
    std::vector<BYTE> bytes(GlobalSize(block));
    if (const void* at = GlobalLock(block); at && !bytes.empty())
      std::memcpy(bytes.data(), at, bytes.size());
    GlobalUnlock(block);
    data->set(format, std::move(bytes));
  }
  DROPEFFECT effect = DROPEFFECT_NONE;
  return ::DoDragDrop(data, effects, &effect) == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

BOOL COleDataSource::SetClipboard()
{
  if (!OpenClipboard(nullptr))
    return FALSE;
  EmptyClipboard();
  bool placedAll = true;
  // After a successful call the system owns the block; a refused one is freed here. Either way the
  // map must forget it, or the destructor would free it a second time.
  for (const auto& [format, block] : mBlocks)
    if (!SetClipboardData(format, block)) {
      GlobalFree(block);
      placedAll = false;
    }
  mBlocks.clear();
  CloseClipboard();
  return placedAll;
}

/// What the window system calls: forwards to the target while it is
/// registered, with the data of the drag under way.
class COleDropTarget::Site : public IDropTarget {
public:
  using Interfaces = KyInterfaces<IDropTarget>;
  // The handle is kept apart from the window object so that Revoke names the same window that was
  // registered.
  Site(COleDropTarget* owner, CWnd* window)
      : mOwner(owner), mWindow(window), mHandle(window->m_hWnd)
  {
  }
  void detach() { mOwner = nullptr; }
  HWND window() const { return mHandle; }

  HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL at, DROPEFFECT* effect) override
  {
    // DragOver is not handed the data, so it is held from here until the drag leaves or drops.
    mData.Attach(data);
    *effect = mOwner ? mOwner->OnDragEnter(mWindow, &mData, keys, client(at)) : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT DragOver(DWORD keys, POINTL at, DROPEFFECT* effect) override
  {
    *effect = mOwner ? mOwner->OnDragOver(mWindow, &mData, keys, client(at)) : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT DragLeave() override
  {
    if (mOwner)
      mOwner->OnDragLeave(mWindow);
    mData.Release();
    return S_OK;
  }
  HRESULT Drop(IDataObject* data, DWORD, POINTL at, DROPEFFECT* effect) override
  {
    mData.Attach(data);
    const bool taken = mOwner && mOwner->OnDrop(mWindow, &mData, *effect, client(at));
    if (!taken)
      *effect = DROPEFFECT_NONE;
    mData.Release();
    return S_OK;
  }

private:
  POINT client(POINTL at) const
  {
    POINT point{at.x, at.y};
    ::ScreenToClient(window(), &point);
    return point;
  }
  COleDropTarget* mOwner;
  CWnd* mWindow;
  HWND mHandle;
  COleDataObject mData;
};

COleDropTarget::~COleDropTarget()
{
  Revoke();
}

BOOL COleDropTarget::Register(CWnd* window)
{
  if (mSite || !window || !IsWindow(window->m_hWnd))
    return FALSE;
  // The members are set only after registration succeeds; on failure the target stays unregistered
  // and Register may be tried again.
  CComPtr<CComObject<Site>> site = CComObject<Site>::create(this, window);
  if (RegisterDragDrop(window->m_hWnd, site) != S_OK)
    return FALSE;
  mSite = site.p;
  mSiteImpl = site.p;
  return TRUE;
}

// Does nothing when not registered, so the destructor can call it after an explicit Revoke. The
// raw pointer is used and cleared before the last step, since releasing the reference may destroy
// the site.
void COleDropTarget::Revoke()
{
  if (!mSite)
    return;
  RevokeDragDrop(mSiteImpl->window());
  // A drag under way may still hold the site: it reaches this target no more.
  mSiteImpl->detach();
  mSiteImpl = nullptr;
  mSite.Release();
}

// Enter and over each report their own effect, so a derived target that accepts data has to
// override both.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, POINT)
{
  return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, POINT)
{
  return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, POINT)
{
  return FALSE;
}

void COleDropTarget::OnDragLeave(CWnd*) {}
