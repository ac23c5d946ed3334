// KyWinCommonDialogs.cpp - message boxes and file dialogs answered by the
// scripted user.
#include "KyWinCommonDialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "KyWinDriver.h"

namespace {

// Answers message boxes and the file, folder and colour dialogs from a script, so none of them
// waits for input. Each takes the next action of its kind ("answer", "file", "folder" or "color")
// from the one KyWinDriver and turns the action's second word into the Win32 result. Without an
// action it tells the driver so and ends as Escape would; an answer it can't use goes to the
// driver's fail. Two function-local statics keep state between steps: the last file dialog's error
// code and the folder selected in the browser.
DWORD& extendedError()
{
  static DWORD error = 0;
  return error;
}

// Pairs the word a script uses for a button with the id MessageBox returns; the words are compared
// exactly, so "Yes" doesn't match "yes".
struct Button {
  const char* word;
  int id;
};

/// The buttons of a box type; the first answers Escape when the box has no Cancel.
std::vector<Button> buttonsOf(UINT type)
{
  // The mask drops the icon, default-button and modality bits: MB_YESNO | MB_ICONQUESTION |
  // MB_DEFBUTTON2 is 0x124, and 0x124 & 0xF leaves 4, MB_YESNO.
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

// Used when a box has no usable answer. Cancel wins if the box has it; otherwise Yes/No gives
// IDNO, Abort/Retry/Ignore gives IDABORT and a plain OK box gives IDOK.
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
  // Reset first, so a cancelled dialog reads as 0 even when the one before it left
  // FNERR_BUFFERTOOSMALL.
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
  // Word 0 is the action's kind and word 1 its path, so a bare "file" counts as a cancel.
  if (answer->size() < 2 || (*answer)[1] == "cancel")
    return FALSE;
  std::string path = (*answer)[1];
  // With lpstrDefExt "txt", "notes" becomes "notes.txt" while "notes.old" stays. This comes before
  // the checks below, so they judge the path that is handed back.
  if (dialog->lpstrDefExt && *dialog->lpstrDefExt &&
      std::filesystem::path(path).extension().empty())
    path += std::string(".") + dialog->lpstrDefExt;
  std::error_code ec;
  // The overload with ec yields false on a file system error instead of throwing through the
  // dialog call.
  if ((dialog->Flags & OFN_FILEMUSTEXIST) && !std::filesystem::is_regular_file(path, ec)) {
    driver.fail("file dialog \"" + title + "\": " + path + " does not exist");
    return FALSE;
  }
  // The terminator needs a place too: with nMaxFile 260, a path of 259 chars fits and one of 260
  // doesn't. On failure the caller's buffer keeps its old text.
  if (path.size() + 1 > dialog->nMaxFile) {
    extendedError() = FNERR_BUFFERTOOSMALL;
    driver.fail("file dialog \"" + title + "\": the path does not fit its buffer");
    return FALSE;
  }
  std::memcpy(dialog->lpstrFile, path.c_str(), path.size() + 1);
  return TRUE;
}

/// The folder the browser's callback selected, while a browser is open.
std::string& browserSelection()
{
  static std::string selection;
  return selection;
}

LRESULT CALLBACK browserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Only a path can be selected here: there are no item lists to select by.
  if (message == BFFM_SETSELECTION && wParam && lParam) {
    // The assignment copies the text, so the callback's buffer need not outlive the SendMessage.
    browserSelection() = reinterpret_cast<const char*>(lParam);
    return TRUE;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

HWND createBrowser(const BROWSEINFO& info, const std::string& title)
{
  constexpr const char* kClass = "KyWinFolderBrowser";
  WNDCLASSEX wc;
  // The class is registered by the first browser only; later ones find it and skip this.
  if (!GetClassInfoEx(nullptr, kClass, &wc)) {
    wc.lpfnWndProc = browserProc;
    wc.lpszClassName = kClass;
    RegisterClassEx(&wc);
  }
  return CreateWindowEx(0, kClass, title.c_str(), WS_POPUP | WS_CAPTION, 0, 0, 300, 400,
                        IsWindow(info.hwndOwner) ? info.hwndOwner : nullptr, nullptr, nullptr,
                        nullptr);
}

/// The scripted user's folder; empty when there is none to give.
std::string chooseFolder(const BROWSEINFO& info, const std::string& title)
{
  KyWinDriver& driver = KyWinDriver::instance();
  std::optional<KyWinAction> answer = driver.next("folder");
  if (!answer) {
    driver.unanswered("folder browser \"" + title + "\"");
    return {};
  }
  const std::string word = answer->size() > 1 ? (*answer)[1] : std::string("cancel");
  if (word == "cancel")
    return {};
  // "ok" and "cancel" are taken as words, so a folder with such a name has to be written as
  // "./ok". If the callback selected nothing, "ok" gives an empty path and fails below.
  const std::string path = word == "ok" ? browserSelection() : word;
  std::error_code ec;
  if (path.empty() ||
      ((info.ulFlags & BIF_RETURNONLYFSDIRS) && !std::filesystem::is_directory(path, ec))) {
    driver.fail("folder browser \"" + title +
                "\": " + (path.empty() ? "nothing is selected" : path + " is no folder"));
    return {};
  }
  return path;
}

} // namespace

LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* info)
{
  if (!info)
    return nullptr;
  const std::string title = info->lpszTitle ? info->lpszTitle : "Browse For Folder";
  HWND browser = createBrowser(*info, title);
  // Must come before BFFM_INITIALIZED, during which the callback may send BFFM_SETSELECTION.
  // Otherwise "folder ok" could return the folder of an earlier browse.
  browserSelection().clear();
  if (info->lpfn && browser)
    info->lpfn(browser, BFFM_INITIALIZED, 0, info->lParam);
  const std::string path = chooseFolder(*info, title);
  DestroyWindow(browser);
  if (path.empty())
    return nullptr;
  if (info->pszDisplayName) {
    const std::string name = std::filesystem::path(path).filename().string();
    std::snprintf(info->pszDisplayName, MAX_PATH, "%s", name.c_str());
  }
  // The item list is just the path's text in a malloc block behind an opaque pointer.
  // SHGetPathFromIDList reads it as a string and ILFree releases it with free, so the three have
  // to change together.
  auto* list = static_cast<char*>(std::malloc(path.size() + 1));
  if (!list)
    return nullptr;
  std::memcpy(list, path.c_str(), path.size() + 1);
  return reinterpret_cast<LPITEMIDLIST>(list);
}

BOOL SHGetPathFromIDList(LPITEMIDLIST list, char* path)
{
  const char* chosen = reinterpret_cast<const char*>(list);
  // A null list, as a cancelled browse returns, gives FALSE. The longest path that fits is 259
  // chars plus its terminator.
  if (!chosen || !path || std::strlen(chosen) >= static_cast<std::size_t>(MAX_PATH))
    return FALSE;
  std::strcpy(path, chosen);
  return TRUE;
}

void ILFree(LPITEMIDLIST list)
{
  std::free(list);
}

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
  // A bare "answer" becomes an empty word, which matches no button and so ends in fail and the
  // Escape answer.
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

namespace {

/// "R,G,B" with each part 0 to 255, as a colour value.
std::optional<COLORREF> colourOfAnswer(const std::string& text)
{
  int parts[3] = {-1, -1, -1};
  char rest = 0;
  // The trailing %c catches leftovers: "255,128,0" converts three values, "255,128,0x" four and
  // "255,128" two, and only three is accepted.
  if (std::sscanf(text.c_str(), "%d,%d,%d%c", &parts[0], &parts[1], &parts[2], &rest) != 3)
    return std::nullopt;
  for (const int part : parts)
    if (part < 0 || part > 255)
      return std::nullopt;
  return RGB(parts[0], parts[1], parts[2]);
}

} // namespace

BOOL ChooseColor(CHOOSECOLOR* dialog)
{
  if (!dialog)
    return FALSE;
  KyWinDriver& driver = KyWinDriver::instance();
  std::optional<KyWinAction> answer = driver.next("color");
  if (!answer) {
    driver.unanswered("colour dialog");
    return FALSE;
  }
  const std::string word = answer->size() > 1 ? (*answer)[1] : std::string("cancel");
  if (word == "cancel")
    return FALSE;
  if (word == "ok") {
    // With CC_RGBINIT, "ok" leaves the caller's start colour in rgbResult; without it the result
    // is black.
    if (!(dialog->Flags & CC_RGBINIT))
      dialog->rgbResult = 0;
    return TRUE;
  }
  const std::optional<COLORREF> colour = colourOfAnswer(word);
  if (!colour) {
    driver.fail("colour dialog: " + word + " is no colour (R,G,B from 0 to 255)");
    return FALSE;
  }
  dialog->rgbResult = *colour;
  return TRUE;
}
