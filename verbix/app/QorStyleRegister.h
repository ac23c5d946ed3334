// QorStyleRegister.h - the process-wide list of the style and definition
// dictionaries that the family's modules offer to the user, by category.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"

class KyRxClass;

/// One dictionary offered by a module. Valid only when both texts are given,
/// the record class derives from `QorDbDictRecord` and the dictionary class
/// from `QorDict`; otherwise every member stays empty.
class QorStyleRegisterData {
public:
  QorStyleRegisterData(const std::string& category, const std::string& dictionaryName,
                       const KyRxClass* referenceClass, const KyRxClass* recordClass,
                       const KyRxClass* dictionaryClass, std::int32_t value);
  virtual ~QorStyleRegisterData() = default;

  const std::string& category() const { return mCategory; }
  const std::string& dictionaryName() const { return mDictionaryName; }
  const KyRxClass* referenceClass() const { return mReferenceClass; }
  const KyRxClass* recordClass() const { return mRecordClass; }
  const KyRxClass* dictionaryClass() const { return mDictionaryClass; }
  std::int32_t value() const { return mValue; }
  bool isValid() const { return mValid; }

private:
  std::string mCategory;
  std::string mDictionaryName;
  const KyRxClass* mReferenceClass = nullptr;
  const KyRxClass* mRecordClass = nullptr;
  const KyRxClass* mDictionaryClass = nullptr;
  std::int32_t mValue = 0;
  bool mValid = false;
};

class QorStyleRegister {
public:
  /// Replaces a registration of the same name (any letter case); false, with
  /// nothing added, for an invalid registration.
  bool registerStyleDictionary(const std::string& category, const std::string& dictionaryName,
                               const KyRxClass* referenceClass, const KyRxClass* recordClass,
                               const KyRxClass* dictionaryClass, std::int32_t value);
  /// Removes the last registration of the name (any letter case), if any.
  void unregisterStyleDictionary(const std::string& dictionaryName);
  std::size_t registrationCount() const { return mRegistrations.size(); }
  /// False, with null, for an index out of range.
  bool getRegistration(std::size_t index, const QorStyleRegisterData*& registration) const;
  /// False (outputs untouched) for an index out of range.
  bool getRegistrationInfo(std::size_t index, std::string& dictionaryName,
                           const KyRxClass*& referenceClass, const KyRxClass*& recordClass,
                           const KyRxClass*& dictionaryClass, std::int32_t& value) const;

  /// Distinct categories (case ignored) in the order of first registration.
  std::size_t categoryCount() const { return mCategories.size(); }
  /// Empty for an index out of range.
  std::string getCategory(std::size_t index) const;
  bool hasCategory(const std::string& category) const;

  /// Marking an unmarked id takes only a dictionary record; marking a marked
  /// one is refused; unmarking takes a marked id out. True when it changed.
  bool markStyle(KyDbObjectId id, bool unmark);
  bool isStyleUnmarked(KyDbObjectId id) const;

private:
  std::vector<std::unique_ptr<QorStyleRegisterData>> mRegistrations;
  KyDbObjectIdArray mMarkedIds;
  std::vector<std::string> mCategories;
};

/// The library's one register.
QorStyleRegister& qorStyleRegister();
