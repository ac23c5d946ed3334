// QorUniqueNameValidator.cpp - names in use hashed without regard to case;
// the symbol-name check looks a name up there, and name boxes get them listed.
#include "QorUniqueNameValidator.h"

#include <algorithm>

#include "EdifexApp.h"

namespace {

// Keeps the used names in one hashed index that ignores case, and lets the symbol-name check of
// mNameEdit reach it through the list-like mHashedNames; kept names go to the same check as a list
// of their own. The name being edited is held apart in mCurrentName, outside the index, so that it
// does not clash with itself. setCurrentName and replace move names between the two places.
constexpr unsigned kValidatorLabelText = 3958;

} // namespace

QorUniqueNameValidator::QorUniqueNameValidator()
    : mNameEdit(qorEdifexText(kValidatorLabelText).c_str())
{
  mNameEdit.setTakenNames(&mKeptNames);
  mNameEdit.setOtherTakenNames(&mHashedNames);
  mNameEdit.allowEmpty = false;
}

namespace {

// Folds ASCII A to Z alone; bytes above 127, as in accented letters, are compared as they stand.
unsigned char validatorLower(char c)
{
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

} // namespace

// Folds each byte just as NameEqual does: names that compare equal must hash alike, or the index
// would miss "DOOR" when it holds "Door".
std::size_t QorUniqueNameValidator::NameHash::operator()(const std::string& name) const noexcept
{
  std::size_t hash = 1469598103934665603ull;
  for (const char c : name)
    hash = (hash ^ validatorLower(c)) * 1099511628211ull;
  return hash;
}

bool QorUniqueNameValidator::NameEqual::operator()(const std::string& a,
                                                   const std::string& b) const noexcept
{
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return validatorLower(x) == validatorLower(y);
         });
}

bool QorUniqueNameValidator::isValid(std::string& name, bool showMessages)
{
  // An empty remembered name: a name that is empty once trimmed passes.
  mNameEdit.setName(std::string(), false);
  return mNameEdit.parseName(name, showMessages);
}

std::optional<QorStrList::Position>
QorUniqueNameValidator::HashedNames::findPosition(const QorRmCString& text, std::optional<Position>)
{
  if (!mOwner.mUsedIndex.contains(text.str()))
    return std::nullopt;
  // The position only says that the name is held; it does not lead to the name, which lives in the
  // owner's index.
  return end();
}

QorStrListUnsorted& QorUniqueNameValidator::usedNameList()
{
  mUsedNames.removeAll();
  for (const std::string& used : mUsedIndex)
    mUsedNames.addTail(used.c_str());
  return mUsedNames;
}

bool QorUniqueNameValidator::add(const std::string& name)
{
  if (name.empty())
    return false;
  // The index is a multiset, so this test is what keeps add from storing a second copy.
  if (!mUsedIndex.contains(name))
    mUsedIndex.insert(name);
  return true;
}

bool QorUniqueNameValidator::contains(const std::string& name) const
{
  if (!mCurrentName.empty() && NameEqual()(mCurrentName, name))
    return true;
  return mUsedIndex.contains(name);
}

bool QorUniqueNameValidator::removeUsed(const std::string& name)
{
  const auto indexed = mUsedIndex.find(name);
  if (indexed == mUsedIndex.end())
    return false;
  mUsedIndex.erase(indexed);
  return true;
}

bool QorUniqueNameValidator::isKept(const std::string& name)
{
  return mKeptNames.findPosition(name.c_str()).has_value();
}

void QorUniqueNameValidator::setCurrentName(const std::string& name)
{
  // The comparison is exact, so a change of case goes on: from "Wall" to "WALL", "Wall" is put
  // back and then taken out again as equal to "WALL".
  if (name == mCurrentName)
    return;
  if (!mCurrentName.empty() && !isKept(mCurrentName))
    mUsedIndex.insert(mCurrentName);
  removeUsed(name);
  mCurrentName = name;
}

void QorUniqueNameValidator::remove(const std::string& name)
{
  if (name.empty())
    return;
  // One call takes one copy, and the current name is cleared only when no used name matched.
  if (!removeUsed(name) && NameEqual()(mCurrentName, name))
    mCurrentName.clear();
}

void QorUniqueNameValidator::replace(const std::string& from, const std::string& to)
{
  if (from == mCurrentName) {
    // Unlike setCurrentName, this does not put the old name back among the used ones.
    mCurrentName = to;
    return;
  }
  remove(from);
  add(to);
}

void QorUniqueNameValidator::clear()
{
  mUsedIndex.clear();
  mUsedNames.removeAll();
  mKeptNames.removeAll();
  mCurrentName.clear();
}
