// QorUiPpDispPropsZelmFrames.cpp - the door frame and threshold symbol pages.
#include "QorUiPpDispPropsZelmFrames.h"

#include <algorithm>
#include <array>
#include <vector>

#include "QorDbOpenings.h"
#include "QorOpeningStyles.h"
#include "QorTazmirApp.h"
#include "QorUiControlHelpers.h"
#include "QorUiPs.h"
#include "QorZelmDispProps.h"

// Edits plan display properties through option buttons, a picture of the chosen mode and, on two
// pages, distance boxes. Each page hands the shared base a table of buttons and a list of bitmaps;
// the base turns a click into mMode, redraws, and then calls modeChanged. The first object loaded
// sets the values, and applying writes the mode to each matching object but a distance only after
// it was edited. The window page also looks up the style behind the sheet that opened this one, to
// decide whether its mode may be chosen at all.
IMPLEMENT_DYNCREATE(QorUiPpDispPropsDoorPlanFrame, QorUiPpObject)
IMPLEMENT_DYNCREATE(QorUiPpDispPropsWindowPlanFrame, QorUiPpObject)
IMPLEMENT_DYNCREATE(QorUiPpDispPropsThresholdSymbolOther, QorUiPpObject)

namespace {

using Door = QorUiPpDispPropsDoorPlanFrame;
using Threshold = QorUiPpDispPropsThresholdSymbolOther;

// Modes must run from 0 without gaps: showMode checks the mode against the number of buttons and
// then uses it as the bitmap index.
constexpr std::array<QorZelmModeButton, 3> kDoorFrameButtons = {
    {{Door::kMode0, 0}, {Door::kMode1, 1}, {Door::kMode2, 2}}};
// Ordered by mode, not by id: mode 0 shows 28827 and mode 1 shows 28826.
constexpr std::array<UINT, 3> kDoorFrameBitmaps = {28827, 28826, 28828};
using Window = QorUiPpDispPropsWindowPlanFrame;
constexpr std::array<QorZelmModeButton, 2> kWindowFrameButtons = {
    {{Window::kMode0, 0}, {Window::kMode1, 1}}};
// One more bitmap than there are modes. The last, at kNotOfferedBitmap, is out of showMode's
// reach, since two buttons limit it to indexes 0 and 1.
constexpr std::array<UINT, 3> kWindowFrameBitmaps = {28837, 28836, 28835};
constexpr std::array<int, 5> kWindowFrameShapes = {1, 4, 5, 7, 9};
constexpr unsigned kWindowFrameLabel = 30952;
constexpr std::array<QorZelmModeButton, 4> kThresholdButtons = {{{Threshold::kType0, 0},
                                                                 {Threshold::kType1, 1},
                                                                 {Threshold::kType2, 2},
                                                                 {Threshold::kType3, 3}}};
constexpr std::array<UINT, 4> kThresholdBitmaps = {28829, 28832, 28831, 28830};
// In the order first, second, third box.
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

/// The object property sheet a sheet was opened from: its parent window, or
/// the top-level window that holds it, as the window system makes a dialog's
/// owner of the window it is given.
const QorUiPsObject* openingSheetOf(const QorUiPsObject& sheet)
{
  CWnd* parent = sheet.parentWindow();
  if (const auto* opener = dynamic_cast<const QorUiPsObject*>(parent))
    return opener;
  // GA_ROOT climbs the chain of parents to the top-level window. The handle is tested first
  // because a parent object may have no window yet.
  const HWND top =
      parent && parent->GetSafeHwnd() ? GetAncestor(parent->GetSafeHwnd(), GA_ROOT) : nullptr;
  // Only the permanent map can return the sheet's own C++ object; FromHandle could make a
  // temporary plain CWnd, on which the cast would fail.
  return top ? dynamic_cast<const QorUiPsObject*>(CWnd::FromHandlePermanent(top)) : nullptr;
}

} // namespace

QorUiPpZelmModePage::QorUiPpZelmModePage(UINT templateId,
                                         std::span<const QorZelmModeButton> buttons,
                                         std::span<const UINT> bitmaps, int mode)
    : QorUiPpObject(zelmPageApp(), templateId, 0), mMode(mode), mButtons(buttons)
{
  // The bitmap ids are copied, but mButtons only refers to the caller's table, which must outlive
  // the page. The constant tables above do.
  mPicture.setBitmaps(qorTazmirAppName(), std::vector<UINT>(bitmaps.begin(), bitmaps.end()));
}

void QorUiPpZelmModePage::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  // Pages with distance boxes override this, call QorUiPpObject's exchange and attach the picture
  // themselves. The threshold page relies on this version.
  exchangePicture(dx);
}

BOOL QorUiPpZelmModePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // The notification code is 0 for a click, as it also is for a menu command, so the control id
  // decides. Clicks on other controls go on to the base class.
  if (HIWORD(wParam) == BN_CLICKED)
    for (const QorZelmModeButton& button : mButtons)
      if (button.control == LOWORD(wParam)) {
        // A box refusing its text does not keep the mode from changing.
        UpdateData(TRUE);
        // Set before the two calls below, which read it. On the door page a click on kMode2 stores
        // 2, shows bitmap 28828, and then showBoxes swaps the third box for the pair.
        mMode = button.mode;
        showMode();
        modeChanged();
        return TRUE;
      }
  return QorUiPpObject::OnCommand(wParam, lParam);
}

void QorUiPpZelmModePage::showPicture(std::size_t n)
{
  // mShown moves only when the picture did, so after a failure shownBitmap() still names the
  // earlier one.
  if (mPicture.showBitmap(n))
    mShown = n;
}

void QorUiPpZelmModePage::showMode()
{
  // With three buttons, 0 to 2 pass while -1 or 3 returns here. mMode itself is not corrected, so
  // an unknown loaded mode is written back as it was unless a button is clicked.
  if (mMode < 0 || std::size_t(mMode) >= mButtons.size())
    return;
  showPicture(std::size_t(mMode));
  // The picture can be chosen before the window exists, the buttons cannot. CheckDlgButton does
  // not clear the others in a group, so each button is set or cleared in turn.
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
  // Later objects change nothing on the page, so differences among them are not shown.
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
  // Written without a test for change, so all door plans applied end up with the page's mode,
  // while unedited distances stay as each object has them.
  props->setFrameMode(mMode);
  // The pair is stored by one call, so editing either box writes both. If the first object held 50
  // and 20 and the user types 60 in the first box, each object gets 60 and 20, whatever its second
  // value was.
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
  // The test is against 0 alone, so any other mode, even one without a button, uses the pair.
  qorUiEnableControl(this, kThirdBox, !pair);
  showControl(*this, kThirdBox, !pair);
  qorUiEnableControl(this, kFirstBox, pair);
  showControl(*this, kFirstBox, pair);
  qorUiEnableControl(this, kSecondBox, pair);
}

// ------------------------------------------------------------ window frame

bool qorWindowFrameModeOffered(int shapeCode, double frameWidth)
{
  // Code 5 with width 0 is offered; code 2 is refused at any width, and code 4 is refused at width
  // -1.
  return std::ranges::find(kWindowFrameShapes, shapeCode) != kWindowFrameShapes.end() &&
         !(frameWidth < 0.0);
}

QorUiPpDispPropsWindowPlanFrame::QorUiPpDispPropsWindowPlanFrame()
    : QorUiPpZelmModePage(kTemplate, kWindowFrameButtons, kWindowFrameBitmaps, 0),
      mFrame(qorTazmirLoadString(kWindowFrameLabel).c_str(), QorEditBoxDist::kNotNegative)
{
}

void QorUiPpDispPropsWindowPlanFrame::loadFromObject(KyDbObject* object)
{
  const auto* props = QorDbDispPropsZelmWindowPlan::cast(object);
  if (!props || !isFirstObjectLoad())
    return;
  mMode = props->frameMode();
  mFrame.setValue(props->frameValue(), false);
}

void QorUiPpDispPropsWindowPlanFrame::applyToObject(KyDbObject* object)
{
  auto* props = QorDbDispPropsZelmWindowPlan::cast(object);
  if (!props)
    return;
  // Also when the mode was not offered: the loaded one goes back.
  props->setFrameMode(mMode);
  if (mFrame.isValueChanged())
    props->setFrameValue(mFrame.value());
}

void QorUiPpDispPropsWindowPlanFrame::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  exchangePicture(dx);
  qorDdxEditBox(dx, kFrameBox, mFrame);
}

std::optional<bool> QorUiPpDispPropsWindowPlanFrame::styleOffersMode() const
{
  // The window (or style) is the first object of the sheet that opened this
  // display-properties sheet: the records of this one never say which it is.
  const QorUiPsObject* sheet = getOwnerSheet();
  const QorUiPsObject* opener = sheet ? openingSheetOf(*sheet) : nullptr;
  // An empty answer means the style could not be found, which OnInitDialog treats differently from
  // a style that refuses the mode.
  if (!opener || opener->objectIds().empty())
    return std::nullopt;
  KyDbOpenGuard<KyDbObject> first(opener->objectIds().front(), KyDbOpenMode::eForRead);
  if (!first)
    return std::nullopt;
  // The object is first taken to be the style itself; a window replaces the id with that of its
  // style. An object of another kind is left for the open below to turn down.
  KyDbObjectId styleId = first->objectId();
  if (const auto* window = QorDbWindow::cast(first.get()))
    styleId = window->styleId();
  KyDbOpenGuard<QorDbWindowStyle> style(styleId, KyDbOpenMode::eForRead);
  if (!style)
    return std::nullopt;
  return qorWindowFrameModeOffered(style->shapeCode(), style->frameWidth());
}

BOOL QorUiPpDispPropsWindowPlanFrame::OnInitDialog()
{
  QorUiPpObject::OnInitDialog();
  // Without a window to ask, the buttons stay as the template has them.
  const std::optional<bool> offered = styleOffersMode();
  if (!offered)
    return TRUE;
  if (*offered) {
    showMode();
    return TRUE;
  }
  // Only the buttons are disabled: mMode keeps the loaded value and the distance box stays usable.
  for (int control : {kMode0, kMode1})
    qorUiEnableControl(this, control, false);
  // Index 2 selects bitmap 28835 directly, without going through showMode.
  showPicture(kNotOfferedBitmap);
  return TRUE;
}

// ------------------------------------------------------------ threshold symbol

QorUiPpDispPropsThresholdSymbolOther::QorUiPpDispPropsThresholdSymbolOther()
    : QorUiPpZelmModePage(kTemplate, kThresholdButtons, kThresholdBitmaps, 3)
{
}

void QorUiPpDispPropsThresholdSymbolOther::loadFromObject(KyDbObject* object)
{
  // Until a threshold symbol is loaded, the constructor's type 3 stands.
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
