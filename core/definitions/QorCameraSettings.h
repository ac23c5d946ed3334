// QorCameraSettings.h - free-form settings of the camera module, kept as
// extended records in the working drawing under "KyQor" / a category
// dictionary ("KyQorCamera" for cameras), the module's bit helpers and its
// layer, viewport and camera-refresh functions.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDictionary.h"
#include "KyDbObjectId.h"
#include "KyResBuf.h"

/// The category dictionary of the working drawing, made (with "KyQor")
/// when missing; null when it can't be had. The caller closes it.
KyDbDictionary* qorOpenCategoryDictionary(const std::string& category, KyDbOpenMode mode);
/// Replaces the key's entry by an extended record of the chain.
void qorWriteCategoryXrecord(const std::string& category, const std::string& key,
                             KyResBufPtr chain);
/// The chain of the key's extended record; null when there is none.
KyResBufPtr qorReadCategoryXrecord(const std::string& category, const std::string& key);
/// In the key's dictionary (made when missing) the named record is replaced
/// by one of the chain, or only removed for a null chain.
void qorWriteCategorySubXrecord(const std::string& category, const std::string& key,
                                const std::string& name, KyResBufPtr chain);
KyResBufPtr qorReadCategorySubXrecord(const std::string& category, const std::string& key,
                                      const std::string& name);
/// Appends the names in the key's dictionary; false when the key has none.
bool qorListCategorySubEntries(const std::string& category, const std::string& key,
                               std::vector<std::string>& names);
void qorRemoveCategoryEntry(const std::string& category, const std::string& key);

/// A walk over the names of a category dictionary, as they stood when it began.
struct QorCategoryIteration {
  std::vector<std::string> names;
  std::size_t next = 0;
};
/// Starts a walk over the category dictionary (made when missing); the
/// holder stays empty when the dictionary can't be had.
void qorBeginCategoryIteration(std::unique_ptr<QorCategoryIteration>& holder,
                               const std::string& category);
/// The current entry's name, moving on; null at the end, where the walk is
/// dropped.
const char* qorNextCategoryEntry(std::unique_ptr<QorCategoryIteration>& holder);
/// Drops a walk that is still going.
void qorEndCategoryIteration(std::unique_ptr<QorCategoryIteration>& holder);

/// True when the working drawing has a layer of the name and it is locked.
bool qorIsLayerLocked(const std::string& name);
/// True when the object opens and is a viewport.
bool qorIsViewport(KyDbObjectId id);
/// The viewport's number; -1 for anything else or an object that doesn't open.
int qorViewportNumber(KyDbObjectId id);
/// Every camera of the working drawing redraws (their glyphs can follow the
/// view size); cameras that can't be opened for write are skipped.
void qorRegenViewSizeDependents();

/// One settings key of the camera category.
class QorCameraSettingsDictionaryInterface {
public:
  static constexpr const char* kCategory = "KyQorCamera";

  QorCameraSettingsDictionaryInterface(std::string text, std::string key, void* context)
      : mText(std::move(text)), mKey(std::move(key)), mContext(context)
  {
  }
  virtual ~QorCameraSettingsDictionaryInterface() = default;

  virtual void setFlag(int flag) { mFlag = flag; }
  virtual int flag() const { return mFlag; }
  virtual KyResBufPtr readSettings() const;
  virtual bool writeSettings(KyResBufPtr chain);
  virtual bool writeSetting(const std::string& name, KyResBufPtr chain);
  virtual bool settingNames(std::vector<std::string>& names) const;
  virtual KyResBufPtr readSetting(const std::string& name) const;

private:
  int mFlag = 0;
  std::string mText;
  std::string mKey;
  void* mContext;
};

inline std::uint16_t qorSetBits(std::uint16_t word, std::uint16_t bits)
{
  return static_cast<std::uint16_t>(word | bits);
}
/// Bit 15 goes with the bits cleared.
inline std::uint16_t qorClearBits(std::uint16_t word, std::uint16_t bits)
{
  return static_cast<std::uint16_t>(word & (0x7FFF - bits));
}

/// Records of a key, an object id and an integer cell, one of them current.
class QorCameraKeyList {
public:
  struct Record {
    int key = 0;
    KyDbObjectId id;
    int cell = 0;
  };

  /// Makes the key's record current, adding one (null id, the key in its
  /// cell) when there is none, and returns it.
  Record& select(int key);
  /// The current record's cell; null before anything was selected.
  int* currentCell() const { return mCurrent ? &mCurrent->cell : nullptr; }

private:
  std::map<int, Record> mRecords;
  Record* mCurrent = nullptr;
};
