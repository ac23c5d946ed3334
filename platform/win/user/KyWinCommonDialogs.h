// KyWinCommonDialogs.h - message boxes and the file dialogs. Nobody sits at
// this screen: the scripted user answers them ("answer yes", "file PATH");
// without an answer they end as Escape would end them, and say so.
#pragma once
#include "KyWinUser.h"

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
/// The same icon under its other name.
inline constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_APPLMODAL = 0x0;
inline constexpr UINT MB_TASKMODAL = 0x2000;

int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  const char* lpstrFilter = nullptr; // pairs of zero-terminated texts, ended by an empty one
  DWORD nFilterIndex = 0;
  char* lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;
  DWORD Flags = 0;
  const char* lpstrDefExt = nullptr;
};

/// True with the chosen path in lpstrFile; false when cancelled or refused
/// (CommDlgExtendedError tells which: 0 for cancelled).
BOOL GetOpenFileName(OPENFILENAME* dialog);
BOOL GetSaveFileName(OPENFILENAME* dialog);
DWORD CommDlgExtendedError();

inline constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
inline constexpr UINT BIF_RETURNFSANCESTORS = 0x0008;
inline constexpr UINT BFFM_INITIALIZED = 1;
inline constexpr UINT BFFM_SELCHANGED = 2;
inline constexpr UINT BFFM_SETSELECTION = WM_USER + 102;
inline constexpr int MAX_PATH = 260;

/// A folder chosen in the browser: its path, in a block the caller frees with ILFree.
using LPITEMIDLIST = struct KyWinItemIdList*;
using BFFCALLBACK = int (*)(HWND browser, UINT message, LPARAM param, LPARAM data);

struct BROWSEINFO {
  HWND hwndOwner = nullptr;
  LPITEMIDLIST pidlRoot = nullptr;
  char* pszDisplayName = nullptr; // MAX_PATH characters: the chosen folder's name
  const char* lpszTitle = nullptr;
  UINT ulFlags = 0;
  BFFCALLBACK lpfn = nullptr;
  LPARAM lParam = 0;
  int iImage = 0;
};

/// The folder browser, answered by the scripted user ("folder PATH", "folder
/// ok" for the folder the callback selected, "folder cancel"); null when
/// cancelled or, with BIF_RETURNONLYFSDIRS, when the answer is no folder.
LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* info);
/// The path of a chosen folder into MAX_PATH characters; false when it does not fit.
BOOL SHGetPathFromIDList(LPITEMIDLIST list, char* path);
void ILFree(LPITEMIDLIST list);

inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;

struct CHOOSECOLOR {
  DWORD lStructSize = sizeof(CHOOSECOLOR);
  HWND hwndOwner = nullptr;
  COLORREF rgbResult = 0;           // the start colour with CC_RGBINIT; the chosen one on OK
  COLORREF* lpCustColors = nullptr; // 16 custom colours, kept as they are
  DWORD Flags = 0;
};

/// The system colour dialog, answered by the scripted user ("color R,G,B",
/// "color ok" for the start colour, "color cancel"); false when cancelled
/// or unanswered.
BOOL ChooseColor(CHOOSECOLOR* dialog);
