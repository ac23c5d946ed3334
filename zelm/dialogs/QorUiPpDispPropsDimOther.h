// QorUiPpDispPropsDimOther.h - the other page of the display properties of
// dimension groups: the host dimension style they draw with (and the host's
// own style command, after which the styles are listed again), their layer,
// the distance of the first chain from the objects (varying until typed),
// fixed-length extension lines and their length, and the opening height.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorEditBoxDist.h"
#include "QorUiPp.h"

class QorUiPpDispPropsDimOther : public QorUiPpFloatingViewerBased {
  DECLARE_DYNCREATE(QorUiPpDispPropsDimOther)
public:
  static constexpr UINT kTemplate = 28743;
  static constexpr int kStyleList = 28768;
  static constexpr int kExtensionLength = 28680;
  static constexpr int kDistance = 28679;
  static constexpr int kLayerName = 28684;
  static constexpr int kUseFixedLength = 28597;
  static constexpr int kOpeningHeight = 28598;
  static constexpr int kStyleCommand = 28577;
  static constexpr int kSelectLayer = 28578;

  QorUiPpDispPropsDimOther();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  /// The first display properties loaded are shown (a first dimension group
  /// turns both switches on).
  void loadFromObject(KyDbObject* object) override;
  /// Every display properties applied take the page's values; a distance
  /// still varying is left as each has it.
  void applyToObject(KyDbObject* object) override;

  KyDbObjectId dimensionStyle() const { return mDimStyle; }
  const std::string& layerName() const { return mLayerName; }

protected:
  void onDimStyleCommand();
  void onSelectLayer();
  void onDimStyleSelChange();
  void onUseFixedLength();
  DECLARE_MESSAGE_MAP()

private:
  void fillStyleList();
  void selectCurrentStyle();
  /// The host dimension style a row stands for; null for none.
  KyDbObjectId styleOfRow(int row) const;

  CComboBox mStyleList;
  /// The rows' styles: a row's data is its place here.
  std::vector<KyDbObjectId> mStyleIds;
  QorEditBoxDist mExtensionLength;
  QorEditBoxDist mDistance;
  CEdit mLayerNameBox;
  int mOpeningHeight = 0;
  int mUseFixedLength = 1;
  CButton mStyleCommand;
  KyDbObjectId mDimStyle;
  std::string mLayerName;
  bool mLoaded = false;
};
