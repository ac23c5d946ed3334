// QorDbMaterialDef.h - material definitions: named records of the drawing's
// "QOR_MATERIAL_DEFS" dictionary that styles, components and overrides name
// by id for what an object is made of, and the drawing's "Standard" material.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorImpDictRecord.h"

class QorDbMassElem;

class QorImpMaterialDef : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpMaterialDef)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is a material definition.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// The word is not carried in DXF: marker and version only.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// Filed and copied; nothing reads it.
  std::uint32_t reservedWord() const { return mReservedWord; }

private:
  std::uint32_t mReservedWord = 0;
};

class QorDbMaterialDef : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbMaterialDef)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbMaterialDef();
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpMaterialDef::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDbMaterialDef*& material, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  /// The transaction form: eNullObjectId, eInvalidInput without transactions, eNotThatKindOfClass.
  static Kymo::ErrorStatus openInTransaction(QorDbMaterialDef*& material, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);
  /// A box mass element with the drawing's defaults whose one override
  /// assigns this material to its component 1 of kind 1; the caller's.
  std::unique_ptr<QorDbMassElem> createSampleEntity() const;
};

/// The drawing's dictionary "QOR_MATERIAL_DEFS", kept with its "Standard" material.
class QorDictMaterialDef : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictMaterialDef)
  static constexpr const char* kName = "QOR_MATERIAL_DEFS";
  /// The working drawing's without one.
  explicit QorDictMaterialDef(KyDbDatabase* database = nullptr);
};

/// The drawing's "Standard" material, made with its dictionary when missing;
/// null when the dictionary can't be had or the record can't be stored.
KyDbObjectId qorStandardMaterialDefId(KyDbDatabase* database);
/// The same as a status: eInvalidInput (and a null id) when there is none.
Kymo::ErrorStatus qorGetStandardMaterialDef(KyDbObjectId& id, KyDbDatabase* database);
/// A new material under the name; false (nothing added) when the dictionary
/// can't be had or the name can't be used, a taken one included.
bool qorCreateMaterialDef(KyDbDatabase* database, const char* name, KyDbObjectId& id);
/// A name no material of the drawing has yet; false when the dictionary
/// can't be had or the numbered names run out.
bool qorUniqueMaterialDefName(KyDbDatabase* database, std::string& name);
