// QorImpDictRecord.h - the implementation half of named records kept in the
// family's dictionaries (styles, definitions, display records): the record's
// own name and its classifications.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "QorImpObj.h"

class QorImpDictRecord : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorImpDictRecord)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 41;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The classifications, as location references.
  void getReferences(QorObjReferenceMap& map) const override;

  /// The key under which the owner dictionary holds the owning object:
  /// eNoOwner without owning object, else the open or lookup status.
  virtual Kymo::ErrorStatus getEntryName(std::string& name) const;
  /// Asked when a record of the same name exists in a clone's destination;
  /// 2 makes the clone go under a new name. `context` is the clone's kind.
  virtual int queryStatus(int context, KyDbObjectId other) const;
  /// Swaps a classification that was replaced (clone, merge) for its successor.
  virtual Kymo::ErrorStatus replaceReference(KyDbObjectId oldId, KyDbObjectId newId);
  virtual bool recordQuery() const { return false; }

  const std::string& recordName() const { return mRecordName; }
  /// As descriptions: null clears, more than 255 characters eStringTooLong.
  Kymo::ErrorStatus setRecordName(const char* name) { return setLimitedText(mRecordName, name); }

  int classificationCount() const { return static_cast<int>(mClassificationIds.size()); }
  KyDbObjectId classificationIdAt(int index) const { return mClassificationIds.at(index); }
  /// Replaces a classification of the same classification system; eInvalidInput
  /// for a null id or one that doesn't lead to a system.
  Kymo::ErrorStatus addClassificationId(KyDbObjectId id);
  /// For a classification of another drawing: one of the same system and name.
  bool hasClassificationId(KyDbObjectId id) const;
  /// eInvalidInput when the id isn't held.
  Kymo::ErrorStatus removeClassificationId(KyDbObjectId id);
  Kymo::ErrorStatus removeClassificationIdAt(int index);

private:
  std::string mRecordName;
  KyDbObjectIdArray mClassificationIds;
};

/// The system of a classification: the owner of the owner of its owner
/// (system, its dictionary, the classification's dictionary); null on failure.
KyDbObjectId qorClassificationSystemId(KyDbObjectId classification);
