// QorUniqueNameValidator.cpp - names in use kept in their order with an
// index folded to lower case.
#include "QorUniqueNameValidator.h"

#include <algorithm>
#include <cctype>

#include "EdifexApp.h"

namespace {

constexpr unsigned kValidatorLabelText = 3958;

} // namespace

QorUniqueNameValidator::QorUniqueNameValidator()
    : mNameEdit(qorEdifexText(kValidatorLabelText).c_str())
{
  mNameEdit.setTakenNames(&mKeptNames);
  mNameEdit.setOtherTakenNames(&mUsedNames);
  mNameEdit.allowEmpty = false;
}

std::string QorUniqueNameValidator::folded(const std::string& name)
{
  std::string out = name;
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool QorUniqueNameValidator::isValid(std::string& name, bool showMessages)
{
  // An empty remembered name: a name that is empty once trimmed passes.
  mNameEdit.setName(std::string(), false);
  return mNameEdit.parseName(name, showMessages);
}

bool QorUniqueNameValidator::add(const std::string& name)
{
  if (name.empty())
    return false;
  std::string key = folded(name);
  if (!mUsedIndex.contains(key)) {
    mUsedNames.addTail(name.c_str());
    mUsedIndex.insert(std::move(key));
  }
  return true;
}

bool QorUniqueNameValidator::contains(const std::string& name) const
{
  const std::string key = folded(name);
  if (!mCurrentName.empty() && folded(mCurrentName) == key)
    return true;
  return mUsedIndex.contains(key);
}

bool QorUniqueNameValidator::removeUsed(const std::string& name)
{
  const std::string key = folded(name);
  const auto indexed = mUsedIndex.find(key);
  if (indexed == mUsedIndex.end())
    return false;
  mUsedIndex.erase(indexed);
  if (const auto at = mUsedNames.findPosition(name.c_str()))
    mUsedNames.removeAt(*at);
  return true;
}

bool QorUniqueNameValidator::isKept(const std::string& name)
{
  return mKeptNames.findPosition(name.c_str()).has_value();
}

void QorUniqueNameValidator::setCurrentName(const std::string& name)
{
  if (name == mCurrentName)
    return;
  if (!mCurrentName.empty() && !isKept(mCurrentName)) {
    mUsedNames.addTail(mCurrentName.c_str());
    mUsedIndex.insert(folded(mCurrentName));
  }
  removeUsed(name);
  mCurrentName = name;
}

void QorUniqueNameValidator::remove(const std::string& name)
{
  if (name.empty())
    return;
  if (!removeUsed(name) && folded(mCurrentName) == folded(name))
    mCurrentName.clear();
}

void QorUniqueNameValidator::replace(const std::string& from, const std::string& to)
{
  if (from == mCurrentName) {
    mCurrentName = to;
    return;
  }
  remove(from);
  add(to);
}
