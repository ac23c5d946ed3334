// QorUiPromptMenu.h - the keywords of a prompt as menu items: they give the
// host's keyword string, the bracket list the prompt shows, and the menu a
// right click at the prompt offers, whose choice answers the prompt.
#pragma once
#include <memory>
#include <string>
#include <vector>

class QorUiMenu;

/// The leading part of a text, up to the first blank, comma or bar.
std::string qorCanonicalKeyword(const std::string& text);

class QorUiPromptMenu {
public:
  /// Bits of an item's flag word.
  enum Flags : int {
    kHidden = 1,    // not in the built menu; still accepted and listed
    kNotListed = 2, // accepted, left out of the bracket list
    kDisabled = 4,  // greyed; neither accepted nor listed
    kChecked = 8,   // ticked in the menu
    kSubmenu = 64,  // starts a submenu titled with the item's menu text
    kEndSubmenu = 128,
    kSeparator = 256,
    kCancel = 512, // choosing it cancels the running prompt
  };

  virtual ~QorUiPromptMenu() = default;

  /// `text` is "keyword|menu text|prompt text"; missing parts take the keyword.
  void addItem(const char* text, const char* command, int flags);
  /// An item whose command is its text's keyword.
  void addItem(const std::string& text, int flags);
  void addSeparator();
  void addCancelItem(const std::string& text);
  void beginSubmenu(const std::string& text);
  void endSubmenu();
  void append(const QorUiPromptMenu* other);
  void removeAll();

  int count() const { return int(mTexts.size()); }
  bool isEmpty() const { return mTexts.empty(); }
  /// Every item hidden or a submenu's end, and no separator or submenu start.
  bool hasNothingToShow() const;
  int flags(int index) const;
  void setFlags(int index, int bits);
  void clearFlags(int index, int bits);
  std::string text(int index) const;
  std::string command(int index) const;
  /// The item whose command's leading word is the name's; failing that, whose keyword's is; -1.
  int find(const std::string& name) const;
  void enableItem(const std::string& name);
  void disableItem(const std::string& name);
  void checkItem(const std::string& name);
  void uncheckItem(const std::string& name);

  /// "LOCAL ... _ GLOBAL ..." of the selectable items; empty without items.
  std::string keywordString() const;
  /// The prompt texts of the listed items joined by slashes.
  std::string bracketList() const;
  /// The popup menu of the items; item i has the id baseId + i + 1.
  std::unique_ptr<QorUiMenu> buildMenu(int baseId);
  /// Carries out the item of the menu id: a cancel item presses Escape on the
  /// command line, a selectable item sends its command; false for anything else.
  bool onCommand(int id);

  static std::string keywordWord(const std::string& text);
  static std::string menuText(const std::string& text);
  static std::string promptText(const std::string& text);

private:
  bool valid(int index) const { return index >= 0 && index < count(); }
  static bool selectable(int flags);

  std::vector<std::string> mTexts;
  std::vector<std::string> mCommands;
  std::vector<int> mFlags;
  int mBaseId = 0;
};

/// Makes the menu the current prompt menu; answers the previous one.
QorUiPromptMenu* qorSetCurrentPromptMenu(QorUiPromptMenu* menu);
QorUiPromptMenu* qorCurrentPromptMenu();
bool qorCurrentPromptMenuHasItems();
bool qorCurrentPromptMenuCommand(int id);
/// The base id of the menus built for a right click.
constexpr int kQorPromptMenuBaseId = 10000;
/// Builds the current menu for a right click (null without one or with nothing to show).
std::unique_ptr<QorUiMenu> qorBuildCurrentPromptMenu();

/// A right click at the prompt: lists the current menu (empty `choice`) or
/// carries out the item of that text or id; false when there is none.
bool qorPromptMenuRightClick(const std::string& choice);

/// Makes a menu current for a scope, offered on a right click; the outer one restored after.
class QorPromptMenuScope {
public:
  explicit QorPromptMenuScope(QorUiPromptMenu* menu);
  ~QorPromptMenuScope();
  QorPromptMenuScope(const QorPromptMenuScope&) = delete;
  QorPromptMenuScope& operator=(const QorPromptMenuScope&) = delete;

private:
  QorUiPromptMenu* mOuter;
  bool (*mOuterHandler)(const std::string&);
};
