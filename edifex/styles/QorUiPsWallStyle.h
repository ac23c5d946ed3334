// QorUiPsWallStyle.h - the property sheet of one wall style (general,
// opening endcap styles, components, materials, classifications, other
// modules' pages, display overrides) with a sample wall of the style, and
// the wall style dictionary editor that opens it.
#pragma once
#include <memory>
#include <string>

#include "QorUiDlgDictEditor.h"
#include "QorUiPsPlacedStyle.h"

class KyDbDatabase;

class QorUiPsWallStyle : public QorUiPsPlacedStyle {
  DECLARE_DYNAMIC(QorUiPsWallStyle)
public:
  static constexpr int kCaption = 6884;
  /// How other modules' page providers know the sheet.
  static constexpr const char* kSheetName = "WALLSTYLE";

  /// The ids hold the one wall style to edit; the General page checks a new name.
  QorUiPsWallStyle(CWnd* parent, const KyDbObjectIdArray& ids);

  std::string defaultSectionName() const override { return "WallStylePropSheet"; }
  /// A wall of the style as the pages have it; null for another record.
  KyDbEntity* createPreviewObject() override;
};

/// A wall of the style three times its drawing's default base height long,
/// on the drawing's default layer, in no drawing; null when the style
/// can't be given to it.
std::unique_ptr<KyDbEntity> qorWallStyleSample(KyDbObjectId styleId, KyDbDatabase* database);

class QorUiDlgWallStyleDict : public QorUiDlgDictEditor {
public:
  /// The accessor stays the caller's and must have answered `isValid`.
  QorUiDlgWallStyleDict(CWnd* parent, QorDict* styles);

  void defaultSectionName(std::string& out) const override { out = "WallStyleDictEditor"; }
  /// The wall style sheet over the record; its id when the user pressed OK.
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override;
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override;
  /// The selected style's sample wall, but not while the editor skips one refresh.
  void drawInViewer(QorStreamKymo* stream) override;
};
