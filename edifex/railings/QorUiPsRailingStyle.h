// QorUiPsRailingStyle.h - the property sheet of a railing style: general,
// rail locations, post locations, components, extensions, materials,
// classifications, other modules' pages and display overrides, with a
// sample railing of the style as the pages have it.
#pragma once
#include "QorUiPsFloatingViewerBased.h"

class QorUiPsRailingStyle : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsRailingStyle)
public:
  static constexpr int kCaption = 6866;
  /// The text by which other modules' pages know the sheet.
  static constexpr unsigned kSheetName = 6260;

  QorUiPsRailingStyle(CWnd* parent, const KyDbObjectIdArray& ids);
  ~QorUiPsRailingStyle() override;

  std::string defaultSectionName() const override { return "RailingStylePropSheet"; }
  /// A sample railing of the style as the pages have it; null unless the
  /// sheet edits exactly one railing style.
  KyDbEntity* createPreviewObject() override;
};
