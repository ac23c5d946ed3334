// QorUiPromptMenu.cpp - prompt keywords as menu items.
#include "QorUiPromptMenu.h"

#include <utility>

#include "KyEdInput.h"
#include "KyEdPromptMenu.h"
#include "KyRxHost.h"
#include "QorCommandSending.h"
#include "QorUiMenu.h"

namespace {

// Keeps a prompt's keywords as menu items and derives from them the keyword string, the bracket
// list and a popup menu. An item is one index into three parallel lists of text, command and
// flags, its text having the form "keyword|menu|prompt". `buildMenu` turns indexes into command
// ids, and `onCommand` turns an id back and sends the item's command as input. One current menu is
// shared by the free functions at the end; `QorPromptMenuScope` installs it together with the
// right-click handler and restores the previous pair.
constexpr int kNotSelectable = QorUiPromptMenu::kDisabled | QorUiPromptMenu::kSubmenu |
                               QorUiPromptMenu::kEndSubmenu | QorUiPromptMenu::kSeparator |
                               QorUiPromptMenu::kCancel;

// Returns a reference to the one shared pointer so that callers can assign through it. The menu is
// not owned and must outlive its time as the current one.
QorUiPromptMenu*& current()
{
  static QorUiPromptMenu* menu = nullptr;
  return menu;
}

/// The parts of "keyword|menu|prompt" between bars.
std::vector<std::string> parts(const std::string& text)
{
  // Starts with one empty part, so a text without bars gives one part and "A||B" gives "A", "" and
  // "B".
  std::vector<std::string> out(1);
  for (const char c : text)
    if (c == '|')
      out.emplace_back();
    else
      out.back() += c;
  return out;
}

} // namespace

std::string qorCanonicalKeyword(const std::string& text)
{
  // For "Line,L|Draw a line" this gives "Line", without the alias; a text with none of these
  // characters comes back whole.
  return text.substr(0, text.find_first_of(" ,|"));
}

std::string QorUiPromptMenu::keywordWord(const std::string& text)
{
  // A comma does not end the word, so the alias stays: "Line,L|Draw a line" gives "Line,L".
  return text.substr(0, text.find_first_of(" |"));
}

std::string QorUiPromptMenu::menuText(const std::string& text)
{
  const auto p = parts(text);
  // A second part counts even when it is empty; the keyword stands in just when there is no bar.
  return p.size() > 1 ? p[1] : qorCanonicalKeyword(keywordWord(text));
}

std::string QorUiPromptMenu::promptText(const std::string& text)
{
  // The prompt part runs from the second bar to the end. "A|Add item|Add" gives "Add", while
  // "A|Add item" has no second bar and gives "A".
  const std::size_t second = text.find('|', text.find('|') + 1);
  return text.find('|') != std::string::npos && second != std::string::npos
             ? text.substr(second + 1)
             : qorCanonicalKeyword(keywordWord(text));
}

bool QorUiPromptMenu::selectable(int flags)
{
  // `kHidden` and `kNotListed` are not in the mask: a hidden item is left out of the popup but can
  // still be entered as a keyword.
  return !(flags & kNotSelectable);
}

void QorUiPromptMenu::addItem(const char* text, const char* command, int flags)
{
  // The three lists must grow together, since an index is checked once and then used in whichever
  // list is needed. A null text or command is stored as empty.
  mTexts.emplace_back(text ? text : "");
  mCommands.emplace_back(command ? command : "");
  mFlags.push_back(flags);
}

void QorUiPromptMenu::addItem(const std::string& text, int flags)
{
  addItem(text.c_str(), keywordWord(text).c_str(), flags);
}

void QorUiPromptMenu::addSeparator()
{
  addItem("", "", kSeparator);
}

void QorUiPromptMenu::addCancelItem(const std::string& text)
{
  addItem(text.c_str(), "", kCancel);
}

void QorUiPromptMenu::beginSubmenu(const std::string& text)
{
  addItem(text.c_str(), "", kSubmenu);
}

void QorUiPromptMenu::endSubmenu()
{
  addItem("", "", kEndSubmenu);
}

void QorUiPromptMenu::append(const QorUiPromptMenu* other)
{
  if (!other)
    return;
  // Copies first: appending a menu to itself doubles it.
  const QorUiPromptMenu copy = *other;
  for (int i = 0; i < copy.count(); ++i)
    addItem(copy.mTexts[i].c_str(), copy.mCommands[i].c_str(), copy.mFlags[i]);
}

void QorUiPromptMenu::removeAll()
{
  mTexts.clear();
  mCommands.clear();
  mFlags.clear();
}

bool QorUiPromptMenu::hasNothingToShow() const
{
  // Follows what `buildMenu` would append: separators and submenus count even when hidden, an end
  // marker does not, and other items count unless hidden.
  for (const int f : mFlags)
    if ((f & (kSeparator | kSubmenu)) || !(f & (kHidden | kEndSubmenu)))
      return false;
  return true;
}

int QorUiPromptMenu::flags(int index) const
{
  return valid(index) ? mFlags[index] : 0;
}

void QorUiPromptMenu::setFlags(int index, int bits)
{
  if (valid(index))
    mFlags[index] |= bits;
}

void QorUiPromptMenu::clearFlags(int index, int bits)
{
  if (valid(index))
    mFlags[index] &= ~bits;
}

std::string QorUiPromptMenu::text(int index) const
{
  return valid(index) ? mTexts[index] : std::string();
}

std::string QorUiPromptMenu::command(int index) const
{
  return valid(index) ? mCommands[index] : std::string();
}

int QorUiPromptMenu::find(const std::string& name) const
{
  // Commands are searched through the whole list before texts, so a global keyword wins over an
  // equal local word on an earlier item. The comparison is case-sensitive and ignores aliases.
  const std::string wanted = qorCanonicalKeyword(name);
  for (int i = 0; i < count(); ++i)
    if (qorCanonicalKeyword(mCommands[i]) == wanted)
      return i;
  for (int i = 0; i < count(); ++i)
    if (qorCanonicalKeyword(keywordWord(mTexts[i])) == wanted)
      return i;
  return -1;
}

void QorUiPromptMenu::enableItem(const std::string& name)
{
  // For an unknown name `find` returns -1, which `clearFlags` leaves to its `valid` check to
  // refuse.
  clearFlags(find(name), kDisabled);
}

void QorUiPromptMenu::disableItem(const std::string& name)
{
  setFlags(find(name), kDisabled);
}

void QorUiPromptMenu::checkItem(const std::string& name)
{
  setFlags(find(name), kChecked);
}

void QorUiPromptMenu::uncheckItem(const std::string& name)
{
  clearFlags(find(name), kChecked);
}

std::string QorUiPromptMenu::keywordString() const
{
  if (isEmpty())
    return {};
  std::string locals, globals;
  // Items ("Ja", "Yes") and ("Nein", "No") give "Ja Nein _ Yes No". Unselectable items are skipped
  // in both halves, so a keyword's position counts the selectable ones, not the menu index.
  for (int i = 0; i < count(); ++i) {
    if (!selectable(mFlags[i]))
      continue;
    const std::string word = keywordWord(mTexts[i]);
    if (!word.empty())
      locals += (locals.empty() ? "" : " ") + word;
    if (!mCommands[i].empty())
      globals += " " + mCommands[i];
  }
  return locals + " _" + globals;
}

std::string QorUiPromptMenu::bracketList() const
{
  std::string list;
  for (int i = 0; i < count(); ++i) {
    // Items made by `QorUiPromptImp::setKeywords` carry `kNotListed`, so they are accepted but do
    // not appear between the slashes.
    if (!selectable(mFlags[i]) || (mFlags[i] & kNotListed))
      continue;
    const std::string shown = promptText(mTexts[i]);
    if (!shown.empty())
      list += (list.empty() ? "" : "/") + shown;
  }
  return list;
}

std::unique_ptr<QorUiMenu> QorUiPromptMenu::buildMenu(int baseId)
{
  auto top = std::make_unique<QorUiMenu>();
  // The open levels, outermost first, with the titles they get when closed.
  std::vector<std::pair<std::unique_ptr<QorUiMenu>, std::string>> levels;
  levels.emplace_back(std::move(top), std::string());
  // Takes the innermost level off the stack before appending it, so that `back()` is then its
  // parent. Needs at least two open levels.
  const auto close = [&levels] {
    auto [popup, title] = std::move(levels.back());
    levels.pop_back();
    QorUiMenuItem item;
    item.text = title;
    item.state = MF_POPUP;
    item.popup = std::move(popup);
    levels.back().first->append(std::move(item));
  };
  for (int i = 0; i < count(); ++i) {
    const int f = mFlags[i];
    if (f & kSeparator) {
      levels.back().first->appendSeparator();
    } else if (f & kSubmenu) {
      levels.emplace_back(std::make_unique<QorUiMenu>(), menuText(mTexts[i]));
    } else if (f & kEndSubmenu) {
      // An end marker without an open submenu is ignored, as the top level must stay on the stack.
      if (levels.size() > 1)
        close();
    } else if (!(f & kHidden)) {
      QorUiMenuItem item;
      item.text = menuText(mTexts[i]);
      // The index counts separators and submenu markers too, so `onCommand` can undo it by
      // subtraction: with base 100, index 2 gets id 103, and 103 - 100 - 1 is 2.
      item.id = unsigned(baseId + i + 1);
      item.state =
          MF_STRING | ((f & kDisabled) ? MF_GRAYED : 0u) | ((f & kChecked) ? MF_CHECKED : 0u);
      levels.back().first->append(std::move(item));
    }
  }
  // Submenus left open by the items are closed here, so their contents still reach the top menu.
  while (levels.size() > 1)
    close();
  // `onCommand` decodes ids with this base, so it has to match the menu built last.
  mBaseId = baseId;
  return std::move(levels.front().first);
}

bool QorUiPromptMenu::onCommand(int id)
{
  const int index = id - mBaseId - 1;
  if (mBaseId <= 0 || !valid(index))
    return false;
  // Has to come before the selectable test, because `kCancel` is part of that mask and the item
  // would be refused there.
  if (mFlags[index] & kCancel) {
    kyedPressEscape(false);
    return true;
  }
  if (!selectable(mFlags[index]) || mCommands[index].empty())
    return false;
  qorSendStringToExecute(mCommands[index], true);
  return true;
}

QorUiPromptMenu* qorSetCurrentPromptMenu(QorUiPromptMenu* menu)
{
  // Hands back the previous menu, which lets a scope restore it.
  return std::exchange(current(), menu);
}

QorUiPromptMenu* qorCurrentPromptMenu()
{
  return current();
}

bool qorCurrentPromptMenuHasItems()
{
  return current() && !current()->hasNothingToShow();
}

bool qorCurrentPromptMenuCommand(int id)
{
  return current() && current()->onCommand(id);
}

std::unique_ptr<QorUiMenu> qorBuildCurrentPromptMenu()
{
  return qorCurrentPromptMenuHasItems() ? current()->buildMenu(kQorPromptMenuBaseId) : nullptr;
}

namespace {

void listItems(const QorUiMenu& menu, const std::string& indent)
{
  for (const QorUiMenuItem& item : menu.items()) {
    if (item.isSeparator())
      kyutPrintf("\n%s-", indent.c_str());
    else
      kyutPrintf("\n%s%s%s", indent.c_str(), item.text.c_str(),
                 (item.state & MF_GRAYED) ? " (greyed)" : "");
    if (item.popup)
      listItems(*item.popup, indent + "  ");
  }
}

/// The id of the item of that text (or id) at any depth; 0 when none.
unsigned findItem(const QorUiMenu& menu, const std::string& choice)
{
  for (const QorUiMenuItem& item : menu.items()) {
    // Submenu titles can't be chosen, though their items are searched. The first match in menu
    // order wins if two items share a text.
    if (!item.popup && !item.isSeparator() &&
        (item.text == choice || std::to_string(item.id) == choice))
      return item.id;
    if (const unsigned inner = item.popup ? findItem(*item.popup, choice) : 0)
      return inner;
  }
  return 0;
}

} // namespace

bool qorPromptMenuRightClick(const std::string& choice)
{
  // Building the menu also sets the base id, so the id found below is decoded with the same base.
  // An empty choice prints the list instead of choosing.
  const std::unique_ptr<QorUiMenu> menu = qorBuildCurrentPromptMenu();
  if (!menu)
    return false;
  if (choice.empty()) {
    listItems(*menu, "  ");
    return true;
  }
  const unsigned id = findItem(*menu, choice);
  return id && qorCurrentPromptMenuCommand(int(id));
}

// Remembers the outer menu and handler, so prompts can nest; inner scopes must end before outer
// ones for the right pair to come back.
QorPromptMenuScope::QorPromptMenuScope(QorUiPromptMenu* menu)
    : mOuter(qorSetCurrentPromptMenu(menu)),
      mOuterHandler(kyedSetPromptMenuHandler(qorPromptMenuRightClick))
{
}

QorPromptMenuScope::~QorPromptMenuScope()
{
  // Undone in the reverse order of construction.
  kyedSetPromptMenuHandler(mOuterHandler);
  qorSetCurrentPromptMenu(mOuter);
}
