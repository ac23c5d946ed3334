// QorUiPsStairStyle.h - the property sheets of a stair style (general,
// design rules, components, dimensions, landing extensions, materials,
// classifications, other modules' pages and display overrides, with a
// preview stair) and of a winder style (general, winder style, other
// modules' pages).
#pragma once
#include "QorUiPsFloatingViewerBased.h"

class QorUiPsStairStyle : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsStairStyle)
public:
  static constexpr int kCaption = 6880;

  QorUiPsStairStyle(CWnd* parent, const KyDbObjectIdArray& ids);
  ~QorUiPsStairStyle() override;

  /// The sheet and its viewer keep their place under a section of their own.
  std::string defaultSectionName() const override { return "StairStylePropSheet"; }
  /// A straight stair of the style as the pages have it; null unless the
  /// sheet edits exactly one stair style.
  KyDbEntity* createPreviewObject() override;
};

class QorUiPsStairWinderStyle : public QorUiPsStyleBased {
  DECLARE_DYNAMIC(QorUiPsStairWinderStyle)
public:
  static constexpr int kCaption = 6881;

  QorUiPsStairWinderStyle(CWnd* parent, const KyDbObjectIdArray& ids);
  ~QorUiPsStairWinderStyle() override;
};
