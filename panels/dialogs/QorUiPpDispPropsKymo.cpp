// QorUiPpDispPropsKymo.cpp - the host-properties page.
#include "QorUiPpDispPropsKymo.h"

#include <strings.h>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyResBuf.h"
#include "KyUiPickDialogs.h"
#include "KyWinGdi.h"
#include "KyWinPaint.h"
#include "QorEdUtils.h"
#include "QorPanelsApp.h"
#include "QorSymbolTables.h"
#include "QorTextUtils.h"
#include "QorUiDlgLayer.h"
#include "QorUiDlgLtype.h"
#include "QorUiWindowGuards.h"

IMPLEMENT_DYNAMIC(QorUiPpDispPropsKymo, QorUiPpObject)

namespace {

constexpr unsigned kLinetypeScaleLabel = 23455;
constexpr std::uint16_t kForegroundIndex = 7;

KyDbDatabase* drawing()
{
  return hostApplicationServices()->workingDatabase();
}

KyCmColor layerColor(const KyDbObjectId& layerId)
{
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForRead);
  if (layer)
    return layer->color();
  KyCmColor foreground;
  foreground.setColorIndex(kForegroundIndex);
  return foreground;
}

std::string colorName(const KyCmColor& color)
{
  if (color.isByColor())
    return std::to_string(color.red()) + "," + std::to_string(color.green()) + "," +
           std::to_string(color.blue());
  std::string text;
  return qorGetColorName(color.colorIndex(), text, true);
}

std::string recordName(const KyDbObjectId& id)
{
  std::string name;
  qorGetSymbolRecordName(id, name);
  return name;
}

} // namespace

QorUiPpDispPropsKymo::QorUiPpDispPropsKymo()
    : QorUiPpObject(qorPanelsApp(), kTemplate, 0),
      mLinetypeScaleBox(qorPanelsText(kLinetypeScaleLabel).c_str(), QorEditBoxDist::kPositive)
{
  // A scale is a plain number, not a length in the drawing's units.
  mLinetypeScaleBox.units = 2;
  mLinetypeScaleBox.precision = 4;
  mColor.setColorMethod(KyCm::kForeground);
}

void QorUiPpDispPropsKymo::onAddedToSheet()
{
  if (isMultipleObjectEdit())
    mLinetypeScaleBox.allowVaries = true;
}

void QorUiPpDispPropsKymo::loadFromObject(KyDbObject* object)
{
  auto* entity = KyDbEntity::cast(object);
  if (!entity)
    return;
  if (isFirstObjectLoad()) {
    mLayerId = entity->layerId();
    mLinetypeId = entity->linetypeId();
    mColor = entity->color();
    mLinetypeScaleBox.setValue(entity->linetypeScale(), false);
    mLineweight = entity->lineWeight();
    mPlotStyleName = entity->plotStyleName();
    return;
  }
  mLayerVaries |= entity->layerId() != mLayerId;
  mLinetypeVaries |= entity->linetypeId() != mLinetypeId;
  mLineweightVaries |= entity->lineWeight() != mLineweight;
  mColorVaries |= !(entity->color() == mColor);
  mPlotStyleVaries |= ::strcasecmp(entity->plotStyleName().c_str(), mPlotStyleName.c_str()) != 0;
  // Exactly: scales that merely look alike in four places still differ.
  if (entity->linetypeScale() != mLinetypeScaleBox.value())
    mLinetypeScaleBox.varies = true;
}

void QorUiPpDispPropsKymo::applyToObject(KyDbObject* object)
{
  auto* entity = KyDbEntity::cast(object);
  if (!entity)
    return;
  if (!mLayerVaries && !mLayerId.isNull())
    entity->setLayer(mLayerId, true);
  if (!mLinetypeVaries && !mLinetypeId.isNull())
    entity->setLinetype(mLinetypeId, true);
  if (!mColorVaries)
    entity->setColor(mColor, true);
  if (mLinetypeScaleBox.isValueChanged())
    entity->setLinetypeScale(mLinetypeScaleBox.value(), true);
  if (!mLineweightVaries)
    entity->setLineWeight(mLineweight, true);
  // An entity whose plot style has gone keeps what it has.
  if (!mPlotStyleVaries && !mPlotStyleName.empty())
    entity->setPlotStyleName(mPlotStyleName, true);
}

void QorUiPpDispPropsKymo::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  qorDdxEditBox(dx, kLinetypeScaleBox, mLinetypeScaleBox);
}

BOOL QorUiPpDispPropsKymo::OnInitDialog()
{
  const BOOL result = QorUiPpObject::OnInitDialog();
  if (CWnd* swatch = GetDlgItem(kSwatch)) {
    swatch->GetClientRect(&mSwatchRect);
    ::MapWindowPoints(swatch->m_hWnd, m_hWnd, reinterpret_cast<POINT*>(&mSwatchRect), 2);
    ::InflateRect(&mSwatchRect, -1, -1);
  }
  updateTexts();
  // Colour-dependent plot styles follow the colour; there is nothing to pick.
  if (KyDbDatabase* database = drawing(); database && database->plotStyleMode())
    for (int id : {kPlotStyleButton, kPlotStyleText})
      if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(FALSE);
  return result;
}

void QorUiPpDispPropsKymo::updateTexts()
{
  // What is unset shows the drawing's current value; only the texts take it,
  // so OK without a choice writes back what the entities had.
  KyDbDatabase* database = drawing();
  const KyCmColor color = mColor.isNone() && database ? database->cecolor() : mColor;
  const KyDbObjectId layer = mLayerId.isNull() && database ? database->clayer() : mLayerId;
  const KyDbObjectId linetype =
      mLinetypeId.isNull() && database ? database->celtype() : mLinetypeId;
  std::string lineweight;
  qorLineweightText(mLineweight, lineweight);
  const std::pair<int, std::string> texts[] = {
      {kColorText, mColorVaries ? qorVariesText : colorName(color)},
      {kLayerText, mLayerVaries ? qorVariesText : recordName(layer)},
      {kLinetypeText, mLinetypeVaries ? qorVariesText : recordName(linetype)},
      {kLineweightText, mLineweightVaries ? qorVariesText : lineweight},
      {kPlotStyleText, mPlotStyleVaries ? qorVariesText : mPlotStyleName}};
  for (const auto& [id, text] : texts)
    SetDlgItemText(id, text.c_str());
  paintSwatch();
}

COLORREF QorUiPpDispPropsKymo::swatchColor() const
{
  KyCmColor shown = mColor;
  if (mColorVaries)
    shown.setColorMethod(KyCm::kByBlock);
  else if (mColor.isByLayer() && !mLayerVaries)
    shown = layerColor(mLayerId.isNull() && drawing() ? drawing()->clayer() : mLayerId);
  else if (mColor.isNone() && drawing())
    shown = drawing()->cecolor();
  if (shown.isByColor())
    return RGB(shown.red(), shown.green(), shown.blue());
  const std::uint32_t rgb = KyCmEntityColor::lookUpRGB(shown.colorIndex());
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void QorUiPpDispPropsKymo::paintSwatch() const
{
  HDC dc = ::IsRectEmpty(&mSwatchRect) ? nullptr : ::GetDC(m_hWnd);
  if (!dc)
    return;
  RECT r = mSwatchRect;
  HBRUSH brush = CreateSolidBrush(swatchColor());
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
  ::ReleaseDC(m_hWnd, dc);
}

void QorUiPpDispPropsKymo::showChosen(bool repaint)
{
  updateTexts();
  if (repaint)
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void QorUiPpDispPropsKymo::chooseColor()
{
  KyCmColor chosen = mColor;
  if (mColorVaries)
    chosen.setColorMethod(KyCm::kByLayer);
  const KyCmColor current = layerColor(drawing() ? drawing()->clayer() : KyDbObjectId());
  QorKymoModalSafety safety;
  if (!kyedSetColorDialogTrueColor(chosen, true, current, 7))
    return;
  mColor = chosen;
  mColorVaries = 0;
  showChosen(true);
}

void QorUiPpDispPropsKymo::chooseLayer()
{
  QorUiDlgLayer dialog(this, mLayerVaries != 0);
  dialog.selectById(mLayerVaries ? KyDbObjectId() : mLayerId);
  if (dialog.DoModal() != IDOK || dialog.getSelectedId().isNull())
    return;
  mLayerId = dialog.getSelectedId();
  mLayerVaries = 0;
  showChosen(true);
}

void QorUiPpDispPropsKymo::chooseLinetype()
{
  QorUiDlgLtype dialog(this, mLinetypeVaries, nullptr);
  dialog.selectById(mLinetypeVaries ? KyDbObjectId() : mLinetypeId);
  if (dialog.DoModal() != IDOK || dialog.getSelectedId().isNull())
    return;
  mLinetypeId = dialog.getSelectedId();
  mLinetypeVaries = 0;
  showChosen(false);
}

void QorUiPpDispPropsKymo::chooseLineweight()
{
  KyDb::LineWeight chosen = KyDb::kLnWtByLayer;
  QorKymoModalSafety safety;
  if (!kyedLineWeightDialog(KyDb::LineWeight(mLineweight), true, chosen))
    return;
  mLineweight = chosen;
  mLineweightVaries = 0;
  showChosen(true);
}

void QorUiPpDispPropsKymo::choosePlotStyle()
{
  char* chosen = nullptr;
  QorKymoModalSafety safety;
  const bool taken =
      kyedPlotstyleDialog(mPlotStyleVaries ? "" : mPlotStyleName.c_str(), true, chosen);
  const std::string name = chosen ? chosen : "";
  kyutDelString(chosen);
  if (!taken || name.empty())
    return;
  mPlotStyleName = name;
  mPlotStyleVaries = 0;
  showChosen(true);
}

LRESULT QorUiPpDispPropsKymo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_PAINT) {
    const LRESULT result = QorUiPpObject::WindowProc(message, wParam, lParam);
    paintSwatch();
    return result;
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
    return QorUiPpObject::WindowProc(message, wParam, lParam);
  switch (LOWORD(wParam)) {
  case kColorButton:
    chooseColor();
    return 0;
  case kLayerButton:
    chooseLayer();
    return 0;
  case kLinetypeButton:
    chooseLinetype();
    return 0;
  case kLineweightButton:
    chooseLineweight();
    return 0;
  case kPlotStyleButton:
    choosePlotStyle();
    return 0;
  default:
    return QorUiPpObject::WindowProc(message, wParam, lParam);
  }
}
