// QorStyleRegister.cpp - registrations of style dictionaries and marked styles.
#include "QorStyleRegister.h"

#include <algorithm>
#include <strings.h>

#include "KyDbObject.h"
#include "KyRxClass.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"

namespace {

bool equalsNoCase(const std::string& a, const std::string& b)
{
  // Comparing the sizes first rules out prefix matches: "Text" and "TextStyle" differ.
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

bool derivesFrom(const KyRxClass* cls, const KyRxClass* base)
{
  // A null on either side fails, so an absent class never passes the checks in the constructor
  // below.
  return cls && base && (cls == base || cls->isDerivedFrom(base));
}

} // namespace

QorStyleRegisterData::QorStyleRegisterData(const std::string& category,
                                           const std::string& dictionaryName,
                                           const KyRxClass* referenceClass,
                                           const KyRxClass* recordClass,
                                           const KyRxClass* dictionaryClass, std::int32_t value)
{
  // A failed check returns before anything is stored and leaves the object not valid. The
  // reference class isn't checked, so null or an unrelated class is accepted there.
  if (category.empty() || dictionaryName.empty() ||
      !derivesFrom(recordClass, QorDbDictRecord::desc()) ||
      !derivesFrom(dictionaryClass, QorDict::desc()))
    return;
  mCategory = category;
  mDictionaryName = dictionaryName;
  mReferenceClass = referenceClass;
  mRecordClass = recordClass;
  mDictionaryClass = dictionaryClass;
  mValue = value;
  mValid = true;
}

bool QorStyleRegister::registerStyleDictionary(const std::string& category,
                                               const std::string& dictionaryName,
                                               const KyRxClass* referenceClass,
                                               const KyRxClass* recordClass,
                                               const KyRxClass* dictionaryClass, std::int32_t value)
{
  // Built first because its constructor does the checking; the outcome is read only after the old
  // registration has gone.
  auto registration = std::make_unique<QorStyleRegisterData>(
      category, dictionaryName, referenceClass, recordClass, dictionaryClass, value);
  // Runs whatever the outcome, so a refused registration still takes away the earlier one of that
  // name. On success the new one goes to the end, which shifts the indexes of those behind the old
  // one.
  unregisterStyleDictionary(dictionaryName);
  if (!registration->isValid())
    return false;
  // The first spelling of a category stays: after "Walls", registering "WALLS" adds nothing.
  // Unregistering leaves the category in the list.
  if (!hasCategory(category))
    mCategories.push_back(category);
  mRegistrations.push_back(std::move(registration));
  return true;
}

void QorStyleRegister::unregisterStyleDictionary(const std::string& dictionaryName)
{
  const auto last = std::find_if(
      mRegistrations.rbegin(), mRegistrations.rend(), [&dictionaryName](const auto& registration) {
        return equalsNoCase(registration->dictionaryName(), dictionaryName);
      });
  // A reverse iterator's base lies one element further on, hence the next. With three entries and
  // a match at index 1, last.base() is index 2 and next(last).base() is index 1, the one to erase.
  if (last != mRegistrations.rend())
    mRegistrations.erase(std::next(last).base());
}

bool QorStyleRegister::getRegistration(std::size_t index,
                                       const QorStyleRegisterData*& registration) const
{
  // The register keeps ownership. The pointer survives later additions, as the entries are held by
  // pointer, but not the unregistering of its dictionary.
  registration = index < mRegistrations.size() ? mRegistrations[index].get() : nullptr;
  return registration != nullptr;
}

bool QorStyleRegister::getRegistrationInfo(std::size_t index, std::string& dictionaryName,
                                           const KyRxClass*& referenceClass,
                                           const KyRxClass*& recordClass,
                                           const KyRxClass*& dictionaryClass,
                                           std::int32_t& value) const
{
  const QorStyleRegisterData* registration = nullptr;
  // On failure the caller's variables keep their old values.
  if (!getRegistration(index, registration))
    return false;
  dictionaryName = registration->dictionaryName();
  referenceClass = registration->referenceClass();
  recordClass = registration->recordClass();
  dictionaryClass = registration->dictionaryClass();
  value = registration->value();
  return true;
}

std::string QorStyleRegister::getCategory(std::size_t index) const
{
  // Registered categories are never empty, so an empty result means the index is past the end, and
  // a caller can count up until it gets one.
  return index < mCategories.size() ? mCategories[index] : std::string();
}

bool QorStyleRegister::hasCategory(const std::string& category) const
{
  return std::ranges::any_of(
      mCategories, [&category](const auto& known) { return equalsNoCase(known, category); });
}

// Returns whether the list changed: marking a new style or unmarking a marked one gives true,
// marking twice or unmarking an unmarked one gives false.
bool QorStyleRegister::markStyle(KyDbObjectId id, bool unmark)
{
  const auto marked = std::ranges::find(mMarkedIds, id);
  if (marked != mMarkedIds.end()) {
    if (unmark)
      mMarkedIds.erase(marked);
    // The id was found, so unmarking has just removed it, while marking had nothing to do.
    return unmark;
  }
  if (unmark)
    return false;
  // Only a new mark needs the object to open as a dictionary record. Unmarking has returned before
  // this, so it also works for an id that no longer opens.
  KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
  if (!record)
    return false;
  mMarkedIds.push_back(id);
  return true;
}

bool QorStyleRegister::isStyleUnmarked(KyDbObjectId id) const
{
  // Looks at the list alone, so an id that is no style at all counts as unmarked too.
  return std::ranges::find(mMarkedIds, id) == mMarkedIds.end();
}

QorStyleRegister& qorStyleRegister()
{
  static QorStyleRegister styleRegister;
  return styleRegister;
}
