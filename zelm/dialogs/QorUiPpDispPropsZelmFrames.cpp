// QorUiPpDispPropsZelmFrames.cpp - the door frame and threshold symbol pages.
#include "QorUiPpDispPropsZelmFrames.h"

#include <array>
#include <vector>

#include "QorTazmirApp.h"
#include "QorUiControlHelpers.h"
#include "QorZelmDispProps.h"

IMPLEMENT_DYNCREATE(QorUiPpDispPropsDoorPlanFrame, QorUiPpObject)
IMPLEMENT_DYNCREATE(QorUiPpDispPropsThresholdSymbolOther, QorUiPpObject)

namespace {

using Door = QorUiPpDispPropsDoorPlanFrame;
using Threshold = QorUiPpDispPropsThresholdSymbolOther;

constexpr std::array<QorZelmModeButton, 3> kDoorFrameButtons = {
    {{Door::kMode0, 0}, {Door::kMode1, 1}, {Door::kMode2, 2}}};
constexpr std::array<UINT, 3> kDoorFrameBitmaps = {28827, 28826, 28828};
constexpr std::array<QorZelmModeButton, 4> kThresholdButtons = {{{Threshold::kType0, 0},
                                                                 {Threshold::kType1, 1},
                                                                 {Threshold::kType2, 2},
                                                                 {Threshold::kType3, 3}}};
constexpr std::array<UINT, 4> kThresholdBitmaps = {28829, 28832, 28831, 28830};
constexpr unsigned kDoorFrameLabels[] = {30953, 30954, 30952};

QorAppKpx* zelmPageApp()
{
  return qorTazmirApp();
}

void showControl(CWnd& page, int id, bool show)
{
  if (CWnd* control = page.GetDlgItem(id))
    control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

} // namespace

QorUiPpZelmModePage::QorUiPpZelmModePage(UINT templateId,
                                         std::span<const QorZelmModeButton> buttons,
                                         std::span<const UINT> bitmaps, int mode)
    : QorUiPpObject(zelmPageApp(), templateId, 0), mMode(mode), mButtons(buttons)
{
  mPicture.setBitmaps(qorTazmirAppName(), std::vector<UINT>(bitmaps.begin(), bitmaps.end()));
}

void QorUiPpZelmModePage::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  exchangePicture(dx);
}

BOOL QorUiPpZelmModePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (HIWORD(wParam) == BN_CLICKED)
    for (const QorZelmModeButton& button : mButtons)
      if (button.control == LOWORD(wParam)) {
        // A box refusing its text does not keep the mode from changing.
        UpdateData(TRUE);
        mMode = button.mode;
        showMode();
        modeChanged();
        return TRUE;
      }
  return QorUiPpObject::OnCommand(wParam, lParam);
}

void QorUiPpZelmModePage::showMode()
{
  if (mMode < 0 || std::size_t(mMode) >= mButtons.size())
    return;
  if (mPicture.showBitmap(std::size_t(mMode)))
    mShown = std::size_t(mMode);
  if (GetSafeHwnd())
    for (const QorZelmModeButton& button : mButtons)
      CheckDlgButton(button.control, button.mode == mMode ? 1 : 0);
}

// ------------------------------------------------------------ door frame

QorUiPpDispPropsDoorPlanFrame::QorUiPpDispPropsDoorPlanFrame()
    : QorUiPpZelmModePage(kTemplate, kDoorFrameButtons, kDoorFrameBitmaps, 0),
      mFirst(qorTazmirLoadString(kDoorFrameLabels[0]).c_str(), QorEditBoxDist::kNotNegative),
      mSecond(qorTazmirLoadString(kDoorFrameLabels[1]).c_str(), QorEditBoxDist::kNotNegative),
      mThird(qorTazmirLoadString(kDoorFrameLabels[2]).c_str(), QorEditBoxDist::kNotNegative)
{
}

void QorUiPpDispPropsDoorPlanFrame::loadFromObject(KyDbObject* object)
{
  const auto* props = QorDbDispPropsZelmDoorPlan::cast(object);
  if (!props || !isFirstObjectLoad())
    return;
  mMode = props->frameMode();
  mFirst.setValue(props->framePair()[0], false);
  mSecond.setValue(props->framePair()[1], false);
  mThird.setValue(props->thirdFrameValue(), false);
}

void QorUiPpDispPropsDoorPlanFrame::applyToObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsZelmDoorPlan::cast(object);
  if (!props)
    return;
  props->setFrameMode(mMode);
  if (mFirst.isValueChanged() || mSecond.isValueChanged())
    props->setFramePair(mFirst.value(), mSecond.value());
  if (mThird.isValueChanged())
    props->setThirdFrameValue(mThird.value());
}

void QorUiPpDispPropsDoorPlanFrame::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  qorDdxEditBox(dx, kFirstBox, mFirst);
  qorDdxEditBox(dx, kSecondBox, mSecond);
  qorDdxEditBox(dx, kThirdBox, mThird);
  exchangePicture(dx);
}

BOOL QorUiPpDispPropsDoorPlanFrame::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  showMode();
  showBoxes();
  return TRUE;
}

void QorUiPpDispPropsDoorPlanFrame::showBoxes()
{
  // A disabled box is not checked when the page saves: the unused distances
  // of the mode never hold the sheet open.
  const bool pair = mMode != 0;
  qorUiEnableControl(this, kThirdBox, !pair);
  showControl(*this, kThirdBox, !pair);
  qorUiEnableControl(this, kFirstBox, pair);
  showControl(*this, kFirstBox, pair);
  qorUiEnableControl(this, kSecondBox, pair);
}

// ------------------------------------------------------------ threshold symbol

QorUiPpDispPropsThresholdSymbolOther::QorUiPpDispPropsThresholdSymbolOther()
    : QorUiPpZelmModePage(kTemplate, kThresholdButtons, kThresholdBitmaps, 3)
{
}

void QorUiPpDispPropsThresholdSymbolOther::loadFromObject(KyDbObject* object)
{
  if (const auto* props = QorDbDispPropsZelmThresholdSymbol::cast(object);
      props && isFirstObjectLoad())
    mMode = props->symbolType();
}

void QorUiPpDispPropsThresholdSymbolOther::applyToObject(KyDbObject* object)
{
  if (auto* props = QorDbDispPropsZelmThresholdSymbol::cast(object))
    props->setSymbolType(mMode);
}

BOOL QorUiPpDispPropsThresholdSymbolOther::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  showMode();
  return TRUE;
}
