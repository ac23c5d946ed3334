// KyWinClipboard.h - global memory blocks and the clipboard with its
// registered formats ("Marvolen_Qor_Ui_Cell", "QorClipStyleData", ...).
#pragma once
#include "KyWinUser.h"

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
/// A device-independent bitmap: its info header, colours, then the rows.
inline constexpr UINT CF_DIB = 8;
inline constexpr UINT CF_UNICODETEXT = 13;

/// A block of `bytes` bytes (zeroed always); null for sizes beyond 1 GiB.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
/// Null for a stale handle, as for a freed block.
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
/// Null when freed; the handle when it was not a live block.
HGLOBAL GlobalFree(HGLOBAL block);

/// The same number for the same name (case-insensitive), from 0xC000 up.
UINT RegisterClipboardFormat(const char* name);
int GetClipboardFormatName(UINT format, char* name, int size);
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
/// The clipboard owns the block from here on; only while the clipboard is open.
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
UINT EnumClipboardFormats(UINT format);
