// QorWallStyleMenus.cpp - building and asking the wall style editor's menus.
#include "QorWallStyleMenus.h"

#include "QorUiPrBase.h"

// Builds keyword menus from rows of text ids and asks them at the command line, giving back a row
// number. The menu keeps the order of the rows, so that number can index the caller's table. Both
// forms of qorAskWallStyleMenu format the bracket list into the message, prompt, and look the
// answer up by its global word; they differ in what Enter does.
QorKeywordArray qorWallStyleMenu(std::span<const QorWallStyleMenuRow> rows)
{
  QorKeywordArray menu(qorEdifexAppName().c_str());
  for (const QorWallStyleMenuRow& row : rows)
    menu.add(row.localId, row.global, row.displayId, 1, 1);
  return menu;
}

namespace {

std::optional<int> wallStyleMenuIndex(const QorKeywordArray& menu, const char* keyword)
{
  int index = -1;
  // The search is by global word, so the row does not depend on the local or display words: Remove
  // in the component menu gives 1.
  if (!keyword || !menu.findGlobal(keyword, index))
    return std::nullopt;
  return index;
}

} // namespace

std::optional<int> qorAskWallStyleMenu(unsigned messageId, const QorKeywordArray& menu)
{
  std::string list, keywords;
  menu.bracketList(list);
  menu.keywordString(keywords);
  QorUiPrKeyWord prompt(qorWallStyleText(messageId, list).c_str(), keywords.c_str());
  // Enter leaves the menu as a cancel does: a script goes back up without cancelling.
  prompt.setAllowNone(1);
  if (prompt.acquire() != kQorPromptValue)
    return std::nullopt;
  return wallStyleMenuIndex(menu, prompt.keyword());
}

std::optional<int> qorAskWallStyleMenu(unsigned messageId, QorKeywordArray& menu, int defaultRow)
{
  // Set before the list is made, as bracketList also hands back the default's global and display
  // words for the prompt.
  menu.setDefault(defaultRow);
  std::string list, keywords, defaultGlobal, defaultDisplay;
  menu.bracketList(list, defaultGlobal, defaultDisplay, true);
  menu.keywordString(keywords);
  QorUiPrKeyWordDef prompt(qorWallStyleText(messageId, list).c_str(), keywords.c_str(),
                           defaultGlobal.c_str(), defaultDisplay.c_str());
  prompt.setAllowNone(1);
  if (prompt.acquire() != kQorPromptValue)
    return std::nullopt;
  return wallStyleMenuIndex(menu, prompt.keyword());
}
