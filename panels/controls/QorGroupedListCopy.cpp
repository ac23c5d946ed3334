// QorGroupedListCopy.cpp - the grouped list's rows on the clipboard as
// tab-separated text, from its context menu.
#include <cstdio>
#include <cstring>
#include <string>

#include "KyAfxMenu.h"
#include "KyWinClipboard.h"
#include "KyWinMenu.h"
#include "QorGroupedListCtrl.h"
#include "QorPanelsApp.h"
#include "QorRmWindows.h"

namespace {
// Puts rows on the clipboard as plain text, one line per row with tabs between the fields. The
// popup menu's answer decides between all rows and the selected ones. Every line is built before
// the clipboard is opened, so one block of known size can take them all.
constexpr UINT kCopyMenu = 23011;
constexpr UINT kCopyAllCommand = 23564;
constexpr UINT kCopySelectedCommand = 23565;

/// Two fields joined by a tab.
std::string joined(const std::string& first, const std::string& second)
{
  // The second extra byte is room for the terminator snprintf writes, cut off again below: "a" and
  // "bc" need a buffer of 5 and leave 4 characters.
  std::string out(first.size() + second.size() + 2, '\0');
  std::snprintf(out.data(), out.size(), "%s\t%s", first.c_str(), second.c_str());
  out.resize(first.size() + second.size() + 1);
  return out;
}
} // namespace

std::string CGroupedListCtrl::rowLine(int row) const
{
  std::string line = getRowText(row);
  for (int n = 0; n < getValueColumnCount(); ++n) {
    std::string text;
    // A cell that gives no text still gets its tab, which keeps the later columns aligned.
    if (!getItemText(getItem(n), row, text))
      text.clear();
    line = joined(line, text);
  }
  return line + "\r\n";
}

bool CGroupedListCtrl::copyRowsToClipboard(bool selectedOnly)
{
  std::vector<std::string> lines;
  std::size_t size = 64;
  for (int row = 0; row < getRowCount(); ++row) {
    if (selectedOnly && !isRowSelected(row))
      continue;
    lines.push_back(rowLine(row));
    size += lines.back().size() + 3;
  }
  if (!::OpenClipboard(m_hWnd))
    return false;
  ::EmptyClipboard();
  // GHND zeroes the block, so the bytes after the last copied line end the text; the lines are
  // copied without terminators.
  HGLOBAL block = ::GlobalAlloc(GHND, size + 1);
  if (auto* text = static_cast<char*>(block ? ::GlobalLock(block) : nullptr)) {
    for (const std::string& line : lines) {
      std::memcpy(text, line.data(), line.size());
      text += line.size();
    }
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
  }
  ::CloseClipboard();
  return true;
}

void CGroupedListCtrl::runCopyMenu()
{
  CMenu menu;
  {
    QorRmResourceSwitch resources(qorPanelsAppName());
    if (!menu.LoadMenu(kCopyMenu))
      return;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup)
    return;
  POINT at;
  ::GetCursorPos(&at);
  // TPM_RETURNCMD makes the call answer the chosen id itself; a dismissed menu answers 0, which
  // matches neither command.
  const int chosen =
      popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, this);
  if (chosen == static_cast<int>(kCopyAllCommand))
    copyRowsToClipboard(false);
  else if (chosen == static_cast<int>(kCopySelectedCommand))
    copyRowsToClipboard(true);
}
