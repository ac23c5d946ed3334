// QorKeywordArray.h - a command's options as keywords with local, global and
// display words, turned into the host's keyword string and the bracket list.
#pragma once
#include <memory>
#include <string>
#include <vector>

/// One keyword: the word typed, the word command code compares, the word shown.
class QorKeywordInfo {
public:
  QorKeywordInfo(std::string localName, std::string globalName, std::string displayText);
  virtual ~QorKeywordInfo() = default;

  const std::string& localName() const { return mLocal; }
  const std::string& globalName() const { return mGlobal; }
  const std::string& displayText() const { return mDisplay; }
  void setLocalName(std::string name) { mLocal = std::move(name); }
  void setGlobalName(std::string name) { mGlobal = std::move(name); }
  void setDisplayText(std::string text) { mDisplay = std::move(text); }

  int isShown() const { return mShown; }
  void setShown(int shown) { mShown = shown; }
  int isEnabled() const { return mEnabled; }
  void setEnabled(int enabled) { mEnabled = enabled; }
  int isDefault() const { return mDefault; }
  void setDefault(int isDefault) { mDefault = isDefault; }

private:
  std::string mLocal, mGlobal, mDisplay;
  int mShown = 1;
  int mEnabled = 1; // in the keyword string, so accepted
  int mDefault = 0;
};

/// The keywords of one prompt, in the order added; texts given by id come
/// from the resource library named at construction.
class QorKeywordArray {
public:
  explicit QorKeywordArray(const char* resourceLibraryName);
  virtual ~QorKeywordArray() = default;
  QorKeywordArray(QorKeywordArray&&) = default;
  QorKeywordArray& operator=(QorKeywordArray&&) = default;

  void add(const char* local, const char* global, int shown, int enabled);
  void add(unsigned localId, const char* global, int shown, int enabled);
  void add(const char* local, const char* global, const char* display, int shown, int enabled);
  void add(unsigned localId, const char* global, unsigned displayId, int shown, int enabled);

  int count() const { return int(mItems.size()); }
  QorKeywordInfo* at(int index) const { return mItems[std::size_t(index)].get(); }

  /// Sets enabled and shown from first to last inclusive (-1: the list's ends).
  void setEnabled(int value, int first, int last);
  /// Sets shown only, over the same range.
  void setShown(int value, int first, int last);
  /// Marks the keyword at index the only default.
  void setDefault(int index);

  /// The first keyword of exactly this global name.
  bool findGlobal(const char* name, int& index) const;
  /// The n-th enabled keyword, counted from 1.
  bool findEnabled(int n, int& index) const;

  /// "LOCAL ... _ GLOBAL ..." of the enabled keywords.
  void keywordString(std::string& out) const;
  /// "[A/B]" of the enabled, shown keywords but the default; empty when none.
  void bracketList(std::string& out) const;
  /// The same, handing out the default's global and display words; with
  /// `includeDefault` the default is listed in its place.
  void bracketList(std::string& out, std::string& defaultGlobal, std::string& defaultDisplay,
                   bool includeDefault) const;

  void removeAll() { mItems.clear(); }

private:
  std::string text(unsigned id) const;
  /// The range as given, or nothing when it is not valid.
  bool normalise(int& first, int& last) const;

  std::string mLibrary;
  std::vector<std::unique_ptr<QorKeywordInfo>> mItems;
};
