// QorDict.h - the accessor of one of the family's record dictionaries in a
// drawing's named-objects dictionary ("QOR_WALL_STYLES" ...): find or create
// the dictionary, look records up by key or by their own name, add, rename
// and clone records, and keep a "Standard" record in it.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "KyDbDictionary.h"
#include "KyDbObjectId.h"
#include "KyRxObject.h"

class KyDbDatabase;
class KyDbTransactionManager;
class KyRxClass;
class QorStrObjIdList;

/// Short-lived: made for one operation. Every operation that opens the
/// dictionary needs a successful `isValid` first (a programming error otherwise).
class QorDict : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorDict)

  /// Looks nothing up. `recordClass` derives from QorDbDictRecord; a null
  /// database stands for the working database at construction.
  QorDict(const char* name, const KyRxClass* recordClass, const KyRxClass* secondClass,
          bool ensureStandard, KyDbDatabase* database);

  /// The name of the record every style dictionary keeps: the host's
  /// localised reserved "Standard", read once.
  static const char* standardName();
  /// Whether a typed name is that record's, whatever the case of its letters:
  /// prompts offering it as their default take it as they take Enter.
  static bool isStandardName(std::string_view name);

  /// Answers 3 when the dictionary doesn't open, else the host lookup's status.
  virtual Kymo::ErrorStatus getAt(const char* name, KyDbObjectId& id) const;
  virtual Kymo::ErrorStatus nameAt(KyDbObjectId id, std::string& name) const;
  /// The entries of `recordClass` (or derived), sorted by name.
  virtual Kymo::ErrorStatus getNameIdList(QorStrObjIdList& list) const;
  virtual Kymo::ErrorStatus getRecordIds(KyDbObjectIdArray& ids) const;
  /// Every key, whatever its class.
  virtual Kymo::ErrorStatus getNames(std::vector<std::string>& names) const;
  /// eDuplicateKey for a taken name; a name beginning with "*" gets an
  /// anonymous key. The dictionary takes the object.
  virtual Kymo::ErrorStatus setAt(const char* name, std::unique_ptr<KyDbObject> object,
                                  KyDbObjectId* id = nullptr);
  /// As `setAt`, opening through the top transaction, which also keeps the new object.
  virtual Kymo::ErrorStatus setAtInTransaction(const char* name, std::unique_ptr<KyDbObject> object,
                                               KyDbTransactionManager* transactions,
                                               KyDbObjectId* id = nullptr);
  virtual bool has(const char* name) const;
  virtual bool hasInTransaction(const char* name, KyDbTransactionManager* transactions) const;
  /// Renames the entry and keeps the record's own name equal to the key.
  virtual bool renameRecord(const char* oldName, const char* newName);
  virtual bool renameRecordInTransaction(const char* oldName, const char* newName,
                                         KyDbTransactionManager* transactions);
  /// A new record of `recordClass` with its defaults, in no dictionary; null when it can't be made.
  virtual std::unique_ptr<KyDbObject> createRecord() const;
  /// Deep-clones the record (with what it owns) into this dictionary under the
  /// new name: eDuplicateKey when taken, eNoDatabase for a record in no drawing.
  virtual Kymo::ErrorStatus cloneRecord(const KyDbObject* record, const char* newName,
                                        KyDbObjectId& id);
  virtual Kymo::ErrorStatus getDisplayName(std::string& name) const;
  /// Lets a kind of dictionary keep records out of a purge.
  virtual void filterPurgeIds(KyDbObjectIdArray& ids) const;
  /// Adds the standard record when missing: the dictionary must be open.
  virtual Kymo::ErrorStatus ensureStandardRecord(KyDbDictionary* dictionary);
  virtual KyDbObjectId getStandardRecordId() const;
  /// Kept for later kinds of dictionary; nothing in the base.
  virtual void spareHook2(void*, void*, void*) {}
  virtual void spareHook3(void*, void*, void*) {}

  /// Decided by the first call: with `lookupOnly` whether the dictionary is
  /// there, else found or created (with its standard record when asked).
  bool isValid(bool lookupOnly = false);
  KyDbObjectId getId() const;
  /// Null when it doesn't open.
  KyDbOpenGuard<KyDbDictionary> openDictionary(KyDbOpenMode mode) const;
  /// Held by the top transaction until it ends; null when it doesn't open.
  KyDbDictionary* openDictionaryInTransaction(KyDbOpenMode mode,
                                              KyDbTransactionManager* transactions) const;
  /// Whether the dictionary is present; never creates it.
  bool exists() const;

  const std::string& name() const { return mName; }
  KyDbDatabase* database() const { return mDatabase; }
  const KyRxClass* recordClass() const { return mRecordClass; }
  const KyRxClass* secondClass() const { return mSecondClass; }
  bool standardRecordFlag() const { return mEnsureStandard; }

  // Lookups by the records' own names (without regard to case).
  bool hasRecordName(const char* text) const;
  void getRecordNames(std::vector<std::string>& names) const;
  bool setRecordNameOf(const char* text, const char* newText);
  /// eInvalidInput when none; the last match wins.
  Kymo::ErrorStatus getIdByRecordName(const char* text, KyDbObjectId& id) const;
  Kymo::ErrorStatus getRecordNameOf(KyDbObjectId id, std::string& name) const;

  /// The first registered accessor class whose records are of `recordClass`; caller owns it.
  static std::unique_ptr<QorDict> qorFindDictForRecordClass(const KyRxClass* recordClass);

private:
  void checkUsable() const;
  static Kymo::ErrorStatus addEntry(KyDbDictionary& dictionary, const char* name,
                                    std::unique_ptr<KyDbObject> object, KyDbObjectId& id);
  /// The entry's id under its new key; null when the rename fails.
  static KyDbObjectId renameEntry(KyDbDictionary* dictionary, const char* oldName,
                                  const char* newName);
  /// Calls `visit` with each record's id and own name.
  template <class Visit> void forEachRecordName(Visit visit) const;

  KyDbDatabase* mDatabase;
  KyDbObjectId mDictionaryId;
  std::string mName;
  const KyRxClass* mRecordClass;
  const KyRxClass* mSecondClass;
  bool mValid = false;
  bool mDecided = false;
  bool mEnsureStandard;
};
