// QorDbClassificationDef.h - a classification: a named record in the
// "QOR_CLASSIFICATIONS" dictionary of its classification system.
#pragma once
#include <string>

#include "QorDbDictRecord.h"
#include "QorImpDictRecord.h"

class KyDbTransactionManager;

/// No data of its own: the entry name and the description are the classification.
class QorImpClassificationDef : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpClassificationDef)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// The description only; eInvalidInput for another kind of object.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Reading takes every further group of the object and ignores it.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
};

class QorDbClassificationDef : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbClassificationDef)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbClassificationDef();
  /// Without implementation object, for readers that bring their own.
  explicit QorDbClassificationDef(bool noImp);
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpClassificationDef::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// The system: the owner of the owner of the classification's owner; null
  /// when one of them doesn't open.
  KyDbObjectId systemDefId() const;
  /// The entry name and the system's entry name; the first failure is passed on.
  Kymo::ErrorStatus getNames(std::string& name, std::string& systemName) const;
  /// "name (description)", or the name alone without description.
  Kymo::ErrorStatus displayName(std::string& text) const;
  QorImpClassificationDef* imp()
  {
    return static_cast<QorImpClassificationDef*>(QorDbObject::imp());
  }
  const QorImpClassificationDef* imp() const
  {
    return static_cast<const QorImpClassificationDef*>(QorDbObject::imp());
  }
};

/// 16 for a null id, 46 (closed again) for another class.
Kymo::ErrorStatus openClassificationDef(QorDbClassificationDef*& definition, KyDbObjectId id,
                                        KyDbOpenMode mode, bool openErased = false);
/// Through the top transaction: 3 without transaction manager.
Kymo::ErrorStatus openClassificationDefInTransaction(QorDbClassificationDef*& definition,
                                                     KyDbObjectId id, KyDbOpenMode mode,
                                                     bool openErased = false);
