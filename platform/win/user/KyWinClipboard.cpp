// KyWinClipboard.cpp - global memory behind generation-checked handles and
// one clipboard for the process.
#include "KyWinClipboard.h"

#include <cstring>
#include <map>

#include "KyWinUserInternal.h"

namespace {

struct Block {
  std::vector<std::uint8_t> bytes;
  int locks = 0;
};

KyWinHandleTable<Block>& blocks()
{
  static KyWinHandleTable<Block> table;
  return table;
}

Block* blockOf(HGLOBAL handle)
{
  return blocks().get(reinterpret_cast<std::uintptr_t>(handle));
}

struct Clipboard {
  bool open = false;
  HWND owner = nullptr;
  std::map<UINT, HGLOBAL> formats; // in the order formats are enumerated
};

Clipboard& clipboard()
{
  static Clipboard c;
  return c;
}

} // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t bytes)
{
  // Requests above 1 GiB are refused; smaller blocks come zero-filled whatever flags were passed,
  // as those are ignored.
  if (bytes > (std::size_t(1) << 30))
    return nullptr;
  auto block = std::make_unique<Block>();
  block->bytes.assign(bytes, 0);
  return reinterpret_cast<HGLOBAL>(blocks().add(std::move(block)));
}

void* GlobalLock(HGLOBAL handle)
{
  Block* b = blockOf(handle);
  if (!b)
    return nullptr;
  ++b->locks;
  // A zero-sized block still has an address.
  return b->bytes.empty() ? static_cast<void*>(b) : b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle)
{
  Block* b = blockOf(handle);
  if (!b || b->locks == 0)
    return FALSE;
  // True means the block is still locked: after two locks the first unlock gives TRUE and the
  // second FALSE.
  return --b->locks > 0;
}

std::size_t GlobalSize(HGLOBAL handle)
{
  Block* b = blockOf(handle);
  return b ? b->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
  if (!handle)
    return nullptr;
  // Null means success and the handle itself failure. Outstanding locks do not stop the release,
  // so pointers from GlobalLock end with it.
  return blocks().remove(reinterpret_cast<std::uintptr_t>(handle)) ? nullptr : handle;
}

UINT RegisterClipboardFormat(const char* name)
{
  // Clipboard formats and window messages share one table of names.
  return RegisterWindowMessage(name);
}

int GetClipboardFormatName(UINT format, char* name, int size)
{
  if (!name || size <= 0)
    return 0;
  for (const auto& [key, number] : kyWinUser().registeredMessages)
    if (number == format) {
      // One byte is kept for the terminator: with size 5 a nine-letter name is cut to 4 characters
      // and 4 is returned.
      const int n = std::min<int>(static_cast<int>(key.size()), size - 1);
      std::memcpy(name, key.data(), n);
      name[n] = 0;
      return n;
    }
  return 0;
}

BOOL OpenClipboard(HWND owner)
{
  Clipboard& c = clipboard();
  // A second open fails until CloseClipboard, even for the same owner; a null owner is accepted.
  if (c.open || (owner && !IsWindow(owner)))
    return FALSE;
  c.open = true;
  c.owner = owner;
  return TRUE;
}

BOOL CloseClipboard()
{
  Clipboard& c = clipboard();
  if (!c.open)
    return FALSE;
  c.open = false;
  return TRUE;
}

BOOL EmptyClipboard()
{
  Clipboard& c = clipboard();
  if (!c.open)
    return FALSE;
  for (auto& [format, block] : c.formats)
    GlobalFree(block);
  c.formats.clear();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
  Clipboard& c = clipboard();
  HGLOBAL block = static_cast<HGLOBAL>(data);
  if (!c.open || format == 0 || !blockOf(block))
    return nullptr;
  // The clipboard takes over the block, so the caller must not free it. Setting the same block
  // again must not free it either, or the format would keep a dead handle.
  if (auto it = c.formats.find(format); it != c.formats.end() && it->second != block)
    GlobalFree(it->second);
  c.formats[format] = block;
  return data;
}

HANDLE GetClipboardData(UINT format)
{
  Clipboard& c = clipboard();
  if (!c.open)
    return nullptr;
  const auto it = c.formats.find(format);
  // The handle still belongs to the clipboard and dies when the format is replaced or the
  // clipboard emptied.
  return it == c.formats.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
  return clipboard().formats.count(format) ? TRUE : FALSE;
}

int CountClipboardFormats()
{
  return static_cast<int>(clipboard().formats.size());
}

UINT EnumClipboardFormats(UINT format)
{
  const auto& formats = clipboard().formats;
  // Finds the next higher number, so with formats 1 and 13 the calls go 0, 1, 13 and back to 0.
  // Zero can mark both ends because SetClipboardData refuses it as a format.
  const auto it = formats.upper_bound(format);
  return it == formats.end() ? 0 : it->first;
}
