// QorClipBlocks.cpp - data of the editors in global memory blocks.
#include "QorClipBlocks.h"

#include <cstring>

#include "KyAfxOleDragDrop.h"
#include "KyWinClipboard.h"

namespace {

// Carries bytes between vectors and global memory blocks, for drags and for the clipboard. Both
// readers copy through blockBytes and differ in who owns the block afterwards. The copy's length
// is GlobalSize, which may exceed the size asked for at allocation, so a reader can get more bytes
// than were offered.
std::optional<std::vector<BYTE>> blockBytes(HGLOBAL block)
{
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (!bytes)
    return std::nullopt;
  std::vector<BYTE> copy(bytes, bytes + GlobalSize(block));
  GlobalUnlock(block);
  return copy;
}

} // namespace

bool qorOfferClipBlock(unsigned format, const std::vector<BYTE>& bytes, int mode)
{
  if (mode != 0 && mode != 1)
    return true;
  HGLOBAL block = GlobalAlloc(GHND, bytes.size());
  if (!block)
    return false;
  // A movable block of size 0 has no memory to lock, so empty data skip the copy.
  if (!bytes.empty())
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  COleDataSource source;
  // The data source owns the block from here on, so it isn't freed in this function.
  source.CacheGlobalData(CLIPFORMAT(format), block);
  if (mode == 1)
    return source.SetClipboard();
  // The drag runs its loop here; whatever the drop made of it, it was started.
  source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
  return true;
}

std::optional<std::vector<BYTE>> qorTakeClipBlock(const COleDataObject& data, unsigned format)
{
  HGLOBAL block = data.GetGlobalData(CLIPFORMAT(format));
  if (!block)
    return std::nullopt;
  std::optional<std::vector<BYTE>> bytes = blockBytes(block);
  GlobalFree(block);
  return bytes;
}

std::optional<std::vector<BYTE>> qorClipboardBlock(unsigned format)
{
  if (!format || !OpenClipboard(nullptr))
    return std::nullopt;
  HANDLE block = GetClipboardData(format);
  std::optional<std::vector<BYTE>> bytes =
      block ? blockBytes(static_cast<HGLOBAL>(block)) : std::nullopt;
  // The copy is finished before closing because the clipboard's handle may not be used afterwards.
  CloseClipboard();
  return bytes;
}
