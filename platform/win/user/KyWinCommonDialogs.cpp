// KyWinCommonDialogs.cpp - message boxes and file dialogs answered by the
// scripted user.
#include "KyWinCommonDialogs.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "KyWinDriver.h"

namespace {

DWORD& extendedError()
{
  static DWORD error = 0;
  return error;
}

struct Button {
  const char* word;
  int id;
};

/// The buttons of a box type; the first answers Escape when the box has no Cancel.
std::vector<Button> buttonsOf(UINT type)
{
  switch (type & MB_TYPEMASK) {
  case MB_OKCANCEL:
    return {{"ok", IDOK}, {"cancel", IDCANCEL}};
  case MB_ABORTRETRYIGNORE:
    return {{"abort", IDABORT}, {"retry", IDRETRY}, {"ignore", IDIGNORE}};
  case MB_YESNOCANCEL:
    return {{"yes", IDYES}, {"no", IDNO}, {"cancel", IDCANCEL}};
  case MB_YESNO:
    return {{"yes", IDYES}, {"no", IDNO}};
  case MB_RETRYCANCEL:
    return {{"retry", IDRETRY}, {"cancel", IDCANCEL}};
  default:
    return {{"ok", IDOK}};
  }
}

int escapeAnswer(UINT type)
{
  for (const Button& b : buttonsOf(type))
    if (b.id == IDCANCEL)
      return IDCANCEL;
  const UINT kind = type & MB_TYPEMASK;
  return kind == MB_YESNO ? IDNO : kind == MB_ABORTRETRYIGNORE ? IDABORT : IDOK;
}

BOOL fileDialog(OPENFILENAME* dialog, bool save)
{
  extendedError() = 0;
  if (!dialog || !dialog->lpstrFile || dialog->nMaxFile == 0)
    return FALSE;
  const std::string title = dialog->lpstrTitle ? dialog->lpstrTitle : save ? "Save As" : "Open";
  KyWinDriver& driver = KyWinDriver::instance();
  std::optional<KyWinAction> answer = driver.next("file");
  if (!answer) {
    driver.unanswered("file dialog \"" + title + "\"");
    return FALSE;
  }
  if (answer->size() < 2 || (*answer)[1] == "cancel")
    return FALSE;
  std::string path = (*answer)[1];
  if (dialog->lpstrDefExt && *dialog->lpstrDefExt &&
      std::filesystem::path(path).extension().empty())
    path += std::string(".") + dialog->lpstrDefExt;
  std::error_code ec;
  if ((dialog->Flags & OFN_FILEMUSTEXIST) && !std::filesystem::is_regular_file(path, ec)) {
    driver.fail("file dialog \"" + title + "\": " + path + " does not exist");
    return FALSE;
  }
  if (path.size() + 1 > dialog->nMaxFile) {
    extendedError() = FNERR_BUFFERTOOSMALL;
    driver.fail("file dialog \"" + title + "\": the path does not fit its buffer");
    return FALSE;
  }
  std::memcpy(dialog->lpstrFile, path.c_str(), path.size() + 1);
  return TRUE;
}

} // namespace

int MessageBox(HWND, const char* text, const char* caption, UINT type)
{
  const std::string title = caption ? caption : "Error";
  std::printf("ui: message box \"%s\": %s\n", title.c_str(), text ? text : "");
  KyWinDriver& driver = KyWinDriver::instance();
  std::optional<KyWinAction> answer = driver.next("answer");
  if (!answer) {
    driver.unanswered("message box \"" + title + "\"");
    return escapeAnswer(type);
  }
  const std::string word = answer->size() > 1 ? (*answer)[1] : std::string();
  for (const Button& b : buttonsOf(type))
    if (word == b.word)
      return b.id;
  driver.fail("message box \"" + title + "\" has no button " + word);
  return escapeAnswer(type);
}

BOOL GetOpenFileName(OPENFILENAME* dialog)
{
  return fileDialog(dialog, false);
}
BOOL GetSaveFileName(OPENFILENAME* dialog)
{
  return fileDialog(dialog, true);
}
DWORD CommDlgExtendedError()
{
  return extendedError();
}
