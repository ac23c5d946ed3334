// QorDbClassificationSystemDef.h - classification systems: records of the
// drawing's "QOR_CLASSIFICATION_SYSTEM_DEFS" dictionary that name the classes
// they apply to and own their classifications.
#pragma once
#include <string>
#include <vector>

#include "QorBitFlag.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorImpDictRecord.h"

class QorImpClassificationSystemDef : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpClassificationSystemDef)
  static constexpr std::int16_t kCurrentVersion = 40;
  enum Flag : std::uint8_t { kAppliesToAllClasses = 2, kUserOption = 4, kIsManaged = 16 };

  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// The description, the classifications, class names and flags; not the
  /// record part. eInvalidInput for another kind of object.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// One group 1 per class name and 70 the flags; the classifications stay out.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;
  void describe(QorDesc& list) const override;
  /// A system met again in a clone's destination goes in under a new name,
  /// to be merged afterwards.
  int queryStatus(int context, KyDbObjectId other) const override;
  /// A managed system's name is fixed.
  bool recordQuery() const override { return hasFlag(kIsManaged); }

  KyDbObjectIdArray& classificationIds() { return mClassificationIds; }
  const KyDbObjectIdArray& classificationIds() const { return mClassificationIds; }
  std::vector<std::string>& appliesToClassNames() { return mClassNames; }
  const std::vector<std::string>& appliesToClassNames() const { return mClassNames; }
  bool hasFlag(Flag flag) const { return (mFlags.value & flag) != 0; }
  void setFlag(Flag flag, bool on);

private:
  KyDbObjectIdArray mClassificationIds;
  std::vector<std::string> mClassNames;
  QorBitFlag mFlags;
};

class QorDbClassificationSystemDef : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbClassificationSystemDef)
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr const char* kClassificationsName = "QOR_CLASSIFICATIONS";

  QorDbClassificationSystemDef();
  /// Without implementation object, for readers that bring their own.
  explicit QorDbClassificationSystemDef(bool noImp);
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpClassificationSystemDef::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  int classificationCount() const;
  KyDbObjectId classificationIdAt(int index) const;
  /// A new classification under the name: the dictionary's status (a taken
  /// name: eDuplicateKey) with a null id; 3 without owner or classification dictionary.
  Kymo::ErrorStatus addClassification(const char* name, KyDbObjectId& id);
  /// Erases the classification and drops its entry: 3 when it isn't this system's.
  Kymo::ErrorStatus removeClassification(KyDbObjectId id);
  Kymo::ErrorStatus removeClassificationAt(int index);
  /// 3 when the classification isn't this system's or the name is taken.
  Kymo::ErrorStatus renameClassification(KyDbObjectId id, const char* newName);
  /// The first classification whose name matches ignoring case; 22 when none.
  Kymo::ErrorStatus findClassification(const char* name, KyDbObjectId& id) const;

  void appliesToClassNames(std::vector<std::string>& names) const;
  void setAppliesToClassNames(const std::vector<std::string>& names);
  /// Class names are compared ignoring case, as run-time class names never
  /// differ by case alone.
  bool appliesToClass(const std::string& className) const;
  /// Every name of the list; an empty list only with `requireNames` and the all-classes flag.
  bool appliesToAll(const std::vector<std::string>& classNames, bool requireNames) const;
  bool appliesToAllClasses() const;
  Kymo::ErrorStatus setAppliesToAllClasses(bool on);
  bool userOption() const;
  Kymo::ErrorStatus setUserOption(bool on);
  bool isManaged() const;
  Kymo::ErrorStatus setManaged(bool on);

  QorImpClassificationSystemDef* imp()
  {
    return static_cast<QorImpClassificationSystemDef*>(QorDbObject::imp());
  }
  const QorImpClassificationSystemDef* imp() const
  {
    return static_cast<const QorImpClassificationSystemDef*>(QorDbObject::imp());
  }

  /// The "QOR_CLASSIFICATIONS" dictionary under the extension dictionary;
  /// opened for write it is made when missing (the system open for write).
  KyDbOpenGuard<KyDbDictionary> openClassifications(KyDbOpenMode mode);

private:
  /// The id's position in the list; -1 when it isn't there.
  int indexOf(KyDbObjectId id) const;
};

/// The drawing's dictionary "QOR_CLASSIFICATION_SYSTEM_DEFS": no standard record.
class QorDictClassificationSystemDef : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictClassificationSystemDef)
  static constexpr const char* kName = "QOR_CLASSIFICATION_SYSTEM_DEFS";
  /// The working drawing's without one.
  explicit QorDictClassificationSystemDef(KyDbDatabase* database = nullptr);
};

/// 16 for a null id, 46 (closed again) for another class.
Kymo::ErrorStatus openClassificationSystemDef(QorDbClassificationSystemDef*& system,
                                              KyDbObjectId id, KyDbOpenMode mode,
                                              bool openErased = false);
/// Through the top transaction: 3 without transaction manager.
Kymo::ErrorStatus openClassificationSystemDefInTransaction(QorDbClassificationSystemDef*& system,
                                                           KyDbObjectId id, KyDbOpenMode mode,
                                                           bool openErased = false);
/// Looks the name up in the system's classification dictionary as the
/// dictionary compares keys; never creates it.
bool findClassificationByName(const QorDbClassificationSystemDef& system, const char* name,
                              KyDbObjectId& id);
