// QorUiPsMaterialDef.h - material definitions edited: the dictionary editor
// of the drawing's materials and the style sheet of one material, whose
// viewer shows a sample box made of it.
#pragma once
#include <memory>
#include <string>

#include "QorUiDlgDictEditor.h"
#include "QorUiPsFloatingViewerBased.h"

class QorUiDlgMaterialDefDict : public QorUiDlgDictEditor {
public:
  /// The accessor stays the caller's and must have answered `isValid`.
  QorUiDlgMaterialDefDict(CWnd* parent, QorDict* dictionary);

  void defaultSectionName(std::string& out) const override { out = "MaterialDefDictEditor"; }
  /// The material's sheet, run modally; the record's id when it ends with OK.
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override;
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override;
};

class QorUiPsMaterialDef : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsMaterialDef)
public:
  static constexpr int kCaption = 23700;

  /// With its General page and the pages the plug-ins add under "MATERIAL_DEF".
  QorUiPsMaterialDef(CWnd* parent, const KyDbObjectIdArray& ids, int styleFlag);
  ~QorUiPsMaterialDef() override;

  /// A sample box of the material; null when the material can't be opened.
  KyDbEntity* createPreviewObject() override;
};
