// QorUiPpDispPropsKymo.h - the host-properties page: layer, colour, linetype,
// linetype scale, lineweight and plot style of one entity or many, each picked
// with the host's or the family's dialog; what differs shows "*VARIES*" and is
// written back only when the user chose it.
#pragma once
#include <string>

#include "KyCmColor.h"
#include "KyDbObjectId.h"
#include "QorEditBoxDist.h"
#include "QorUiPp.h"

class QorUiPpDispPropsKymo : public QorUiPpObject {
  DECLARE_DYNAMIC(QorUiPpDispPropsKymo)
public:
  static constexpr UINT kTemplate = 23041;
  static constexpr int kColorButton = 22728;
  static constexpr int kLayerButton = 22739;
  static constexpr int kLinetypeButton = 22740;
  static constexpr int kLineweightButton = 22741;
  static constexpr int kPlotStyleButton = 22749;
  static constexpr int kLinetypeScaleBox = 22922;
  static constexpr int kSwatch = 22959;
  static constexpr int kColorText = 23765;
  static constexpr int kLayerText = 23777;
  static constexpr int kLinetypeText = 23783;
  static constexpr int kLineweightText = 23784;
  static constexpr int kPlotStyleText = 23798;

  QorUiPpDispPropsKymo();

  bool layerVaries() const { return mLayerVaries != 0; }
  bool colorVaries() const { return mColorVaries != 0; }
  bool linetypeVaries() const { return mLinetypeVaries != 0; }
  bool lineweightVaries() const { return mLineweightVaries != 0; }
  bool plotStyleVaries() const { return mPlotStyleVaries != 0; }
  bool linetypeScaleVaries() const { return mLinetypeScaleBox.varies; }
  KyDbObjectId layerId() const { return mLayerId; }
  KyDbObjectId linetypeId() const { return mLinetypeId; }
  int lineweight() const { return mLineweight; }
  const std::string& plotStyleName() const { return mPlotStyleName; }
  const KyCmColor& color() const { return mColor; }
  /// The swatch in page coordinates; empty before the page opens.
  RECT swatchRect() const { return mSwatchRect; }
  /// What the swatch shows, as the palette colour or RGB it is filled with.
  COLORREF swatchColor() const;

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void updateTexts();
  /// Painted at once on a device context of the page.
  void paintSwatch() const;
  void chooseColor();
  void chooseLayer();
  void chooseLinetype();
  void chooseLineweight();
  void choosePlotStyle();
  /// The texts and the swatch after a value was chosen.
  void showChosen(bool repaint);

  QorEditBoxDist mLinetypeScaleBox;
  int mLayerVaries = 0;
  int mColorVaries = 0;
  int mLinetypeVaries = 0;
  int mLineweightVaries = 0;
  int mPlotStyleVaries = 0;
  KyDbObjectId mLayerId;
  KyDbObjectId mLinetypeId;
  int mLineweight = -1;
  std::string mPlotStyleName;
  KyCmColor mColor;
  RECT mSwatchRect{};
};
