// QorDbMassElemStyle.h - mass-element styles: named records of the drawing's
// "QOR_MASS_ELEM_STYLES" dictionary that give the elements of the style
// their material, and the dictionary's accessor with its standard style,
// which carries the drawing's standard material.
#pragma once
#include <memory>

#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorImpDictRecord.h"

class QorDbMassElem;

class QorImpMassElemStyle : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpMassElemStyle)
  static constexpr std::int16_t kCurrentVersion = 40;
  /// The number under which the material is listed among the components.
  static constexpr int kMaterialComponent = 1;

  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is a mass-element style.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  void getReferences(QorObjReferenceMap& map) const override;
  void describe(QorDesc& list) const override;
  /// A style without material takes the drawing's standard one.
  void setDatabaseDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus getComponentIds(std::vector<int>& indices, std::vector<std::string>& names,
                                    KyDbObjectIdArray& ids) const override;
  /// The first id becomes the material.
  Kymo::ErrorStatus setComponentIds(const std::vector<int>& indices,
                                    const KyDbObjectIdArray& ids) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  KyDbObjectId materialId() const { return mMaterialId; }
  /// eInvalidInput for a null id; an equal id changes nothing.
  Kymo::ErrorStatus setMaterialId(KyDbObjectId id);

private:
  KyDbObjectId mMaterialId;
};

class QorDbMassElemStyle : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbMassElemStyle)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbMassElemStyle();
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpMassElemStyle::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

  KyDbObjectId materialId() const { return styleImp()->materialId(); }
  Kymo::ErrorStatus setMaterialId(KyDbObjectId id) { return styleImp()->setMaterialId(id); }
  /// A box with the registry's creation defaults and this style, in no drawing.
  std::unique_ptr<QorDbMassElem> createSampleEntity() const;

  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDbMassElemStyle*& style, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

private:
  QorImpMassElemStyle* styleImp() { return static_cast<QorImpMassElemStyle*>(imp()); }
  const QorImpMassElemStyle* styleImp() const
  {
    return static_cast<const QorImpMassElemStyle*>(imp());
  }
};

/// The drawing's dictionary "QOR_MASS_ELEM_STYLES", kept with its standard style.
class QorDictMassElemStyle : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictMassElemStyle)
  static constexpr const char* kName = "QOR_MASS_ELEM_STYLES";
  /// The working drawing's without one.
  explicit QorDictMassElemStyle(KyDbDatabase* database = nullptr);
};

/// The drawing's standard mass-element style, made when missing; null when
/// it can be neither found nor made.
KyDbObjectId qorStandardMassElemStyleId(KyDbDatabase* database);
