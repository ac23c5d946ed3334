// QorUniqueNameValidator.h - the names in use among one kind of grid
// component and the one being edited: a new name must be a valid symbol
// name that none of them holds, compared without regard to case.
#pragma once
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "QorEditBoxNames.h"
#include "QorStrList.h"

class QorUniqueNameValidator {
public:
  QorUniqueNameValidator();
  virtual ~QorUniqueNameValidator() = default;
  QorUniqueNameValidator(const QorUniqueNameValidator&) = delete;
  QorUniqueNameValidator& operator=(const QorUniqueNameValidator&) = delete;

  /// The symbol-name check (trimming the name in place; upper case when the
  /// drawing keeps short names): an empty name passes silently, a name in
  /// the kept or the used names is refused, with its message when asked.
  bool isValid(std::string& name, bool showMessages);
  /// False for an empty name; otherwise true, the name added unless held.
  bool add(const std::string& name);
  /// Room for that many used names, for a validator filled from a long list.
  void reserve(std::size_t count) { mUsedIndex.reserve(count); }
  /// Whether the name is the current one or a used one, ignoring case.
  bool contains(const std::string& name) const;
  /// The name now edited no longer counts as taken; the one edited before
  /// counts again (unless it is a kept one).
  void setCurrentName(const std::string& name);
  void clearCurrent() { replace(mCurrentName, std::string()); }
  /// The first used name equal to it goes; else the current name when equal.
  void remove(const std::string& name);
  /// The current name when `from` is it exactly; otherwise `from` removed
  /// and `to` added.
  void replace(const std::string& from, const std::string& to);
  /// The used names, in no particular order.
  std::vector<std::string> usedNames() const { return {mUsedIndex.begin(), mUsedIndex.end()}; }
  /// No used, kept or current name is left.
  void clear();
  /// Names the check reports as reserved; never put back among the used.
  QorStrListUnsorted& keptNames() { return mKeptNames; }
  /// The used names as a list for a name box, made afresh from the index.
  QorStrListUnsorted& usedNameList();
  const std::string& currentName() const { return mCurrentName; }

private:
  /// Hash and equality of names without regard to case.
  struct NameHash {
    std::size_t operator()(const std::string& name) const noexcept;
  };
  struct NameEqual {
    bool operator()(const std::string& a, const std::string& b) const noexcept;
  };
  /// Removes the first used name equal to it; false when none is.
  bool removeUsed(const std::string& name);
  bool isKept(const std::string& name);

  /// The used names as the symbol-name check asks them: looked up in the
  /// hashed index, so a check costs O(1) however many names are used.
  class HashedNames : public QorStrListUnsorted {
  public:
    explicit HashedNames(const QorUniqueNameValidator& owner) : mOwner(owner) {}
    std::optional<Position> findPosition(const QorRmCString& text,
                                         std::optional<Position> start = std::nullopt) override;

  private:
    const QorUniqueNameValidator& mOwner;
  };

  QorEditBoxSymbolName mNameEdit;
  HashedNames mHashedNames{*this};
  /// The used names listed for a name box, made by `usedNameList`.
  QorStrListUnsorted mUsedNames;
  QorStrListUnsorted mKeptNames;
  /// The used names hashed without regard to case: a lookup or an add costs
  /// O(1), so filling a validator from a list of n names is O(n).
  std::unordered_multiset<std::string, NameHash, NameEqual> mUsedIndex;
  std::string mCurrentName;
};
