// QorWallStyleMenus.h - the keyword menus of the command-line wall style
// editor: rows of local, global and display words by text id, asked until
// the user gives one of them.
#pragma once
#include <optional>
#include <span>
#include <string>

#include "EdifexApp.h"
#include "QorKeywordArray.h"
#include "QorResourceManager.h"

/// One keyword of a menu.
struct QorWallStyleMenuRow {
  unsigned localId;
  const char* global;
  unsigned displayId;
};

/// The menu's keywords under the module's name, in row order.
QorKeywordArray qorWallStyleMenu(std::span<const QorWallStyleMenuRow> rows);
/// Asks message `messageId` (its "%s" the bracket list); the row of the
/// keyword given, none for Enter, a cancel or a word the menu does not hold.
std::optional<int> qorAskWallStyleMenu(unsigned messageId, const QorKeywordArray& menu);
/// The same with row `defaultRow` as the default Enter takes, shown in the list.
std::optional<int> qorAskWallStyleMenu(unsigned messageId, QorKeywordArray& menu, int defaultRow);
/// Text `id` of the module formatted with the arguments.
template <class... Args> std::string qorWallStyleText(unsigned id, const Args&... args)
{
  std::string text;
  QorResourceManager::formatString(text, qorEdifexAppName(), id, args...);
  return text;
}
