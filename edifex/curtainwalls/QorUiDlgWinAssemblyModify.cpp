// QorUiDlgWinAssemblyModify.cpp - the window-assembly modify dialog and the
// keyword prompt beside it.
#include "QorUiDlgWinAssemblyModify.h"

#include <cmath>
#include <utility>

#include "EdifexApp.h"
#include "KyDbAccess.h"
#include "KyWinPaint.h"
#include "QorCommonImages.h"
#include "QorCurtainWallStyleLists.h"
#include "QorCurtainWallStyles.h"
#include "QorDbAccessUtils.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdUtils.h"
#include "QorLayers.h"
#include "QorOpeningCommands.h"
#include "QorStreamKymo.h"
#include "QorUiDlgOpeningModifyBase.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiTextColors.h"

namespace {

// Edits a selection of window assemblies through a dialog and a command-line prompt that work on
// the same fields. Loading merges the assemblies into one style and four boxes, marking a value as
// varying where they differ; applying writes the result back one assembly at a time. Box messages,
// style picks and the head and sill buttons change the fields and then refresh the rule colours,
// the rise controls or the viewer. The prompt reaches those fields through the dialog's accessors
// and ends a style change or a match with changed(), which brings the controls back in line.
constexpr int kWaModifyHeadIcon = 80;
constexpr int kWaModifySillIcon = 81;

enum WaModifyText : unsigned {
  kWaModifyWidthLabel = 3979,
  kWaModifyHeightLabel = 3973,
  kWaModifyRiseLabel = 3978,
  kWaModifyVerticalLabel = 3972,
  kWaModifyStyleName = 4814,
  kWaModifyRefused = 3544,
  kWaModifyPrompt = 6202,
  kWaModifyMatchPick = 3596,
  kWaModifyMatchWhat = 6059,
  kWaModifyNoRise = 4195,
  kWaModifyRiseVaries = 4196,
  kWaModifySelect = 5958,
};

/// The rule bit, box and value of each coloured label.
struct WaModifyRuleLabel {
  int label;
  QorUiDlgWinAssemblyModify::RuleBit rule;
};
// Shared by redrawLabels and WindowProc: a label missing here is neither repainted by the one nor
// coloured by the other.
constexpr WaModifyRuleLabel kWaModifyRuleLabels[] = {
    {QorUiDlgWinAssemblyModify::kHeightLabel, QorUiDlgWinAssemblyModify::kRuleHeight},
    {QorUiDlgWinAssemblyModify::kWidthLabel, QorUiDlgWinAssemblyModify::kRuleWidth},
    {QorUiDlgWinAssemblyModify::kRiseLabel, QorUiDlgWinAssemblyModify::kRuleRise},
};

bool waModifyHasRise(KyDbObjectId style)
{
  // Starts as true and the call's result is not looked at, so a query that leaves hasRise
  // unwritten counts as a style with a rise.
  bool hasRise = true;
  qorWindowAssemblyStyleHasRise(style, hasRise);
  return hasRise;
}

} // namespace

// The check kinds set what may be typed: width and height must be above 0, the rise may also be 0,
// and the vertical may be negative, as for a sill below the level it is measured from.
QorUiDlgWinAssemblyModify::QorUiDlgWinAssemblyModify(const KyDbObjectIdArray& ids)
    : QorUiDlgElementModify(qorEdifexApp(), kTemplate, ids),
      mStyleCombo(QorDbWindowAssemblyStyle::desc()),
      mWidth(qorEdifexText(kWaModifyWidthLabel).c_str(), QorEditBoxDist::kPositive),
      mHeight(qorEdifexText(kWaModifyHeightLabel).c_str(), QorEditBoxDist::kPositive),
      mRise(qorEdifexText(kWaModifyRiseLabel).c_str(), QorEditBoxDist::kNotNegative),
      mVertical(qorEdifexText(kWaModifyVerticalLabel).c_str(), QorEditBoxDist::kAny),
      mStyleList(false)
{
  for (QorEditBoxDist* each : {&mWidth, &mHeight, &mRise, &mVertical})
    each->allowVaries = true;
  // A style without a rise leaves this box blank (see updateRiseControls), and a blank has to pass
  // as input.
  mRise.allowEmpty = true;
  // Width and height send the same message, so onSizeChanged can't tell which of the two moved and
  // compares both with their last values.
  mWidth.notifyMessage = mHeight.notifyMessage = kSizeChanged;
  mRise.notifyMessage = kRiseChanged;
  mVertical.notifyMessage = kVerticalChanged;
  watchTyping(kWidthBox, mWidth);
  watchTyping(kHeightBox, mHeight);
  watchTyping(kRiseBox, mRise);
  watchTyping(kVerticalBox, mVertical);
  qorGetWindowAssemblyStyleList(mStyleList);
}

void QorUiDlgWinAssemblyModify::loadFromObject(KyDbObject* object)
{
  QorDbWindowAssembly* assembly = object ? QorDbWindowAssembly::cast(object) : nullptr;
  if (!assembly)
    return;
  // A load count of 0 starts a new pass over the selection. mLoaded counts just the objects that
  // passed the cast above.
  if (getLoadCount() == 0)
    mLoaded = 0;
  const bool first = mLoaded++ == 0;
  // With a sill at 36 and a height of 48, justification 2 gives a vertical of 36 and any other
  // gives 84.
  const QorOpeningElevation at = qorElevationOf(*assembly, assembly->height());
  // Hung from its bottom it shows the sill, else the head.
  const double vertical = at.justification == 2 ? at.sill : at.sill + assembly->height();
  if (first) {
    // Flags left from an earlier pass would otherwise show fresh values as varying or as typed by
    // the user.
    for (QorEditBoxDist* each : {&mWidth, &mHeight, &mRise, &mVertical}) {
      each->varies = false;
      each->valueChanged = false;
    }
    mStyleId = assembly->styleId();
    mStyleVaries = false;
    mJustificationVaries = false;
    mFirstJustification = at.justification;
    mMeasureSill = at.justification == 2;
    // onSizeChanged and onVerticalChanged compare the boxes with these, so they start at the
    // loaded values; otherwise the first message would pass for an edit.
    mLastWidth = assembly->width();
    mLastHeight = assembly->height();
    mLastRise = assembly->rise();
    mLastVertical = vertical;
  } else {
    // Compared with the first assembly and or-ed, so a later match can't clear the flag: styles A,
    // B, A still end as varying.
    mStyleVaries = mStyleVaries || assembly->styleId() != mStyleId;
    mJustificationVaries = mJustificationVaries || at.justification != mFirstJustification;
  }
  loadValue(mWidth, assembly->width(), first);
  loadValue(mHeight, assembly->height(), first);
  loadValue(mRise, assembly->rise(), first);
  loadValue(mVertical, vertical, first);
}

// Collects the style and size changes in a list, runs the list on this one assembly, and sets the
// elevation last.
void QorUiDlgWinAssemblyModify::applyToObject(KyDbObject* object)
{
  QorDbWindowAssembly* assembly = object ? QorDbWindowAssembly::cast(object) : nullptr;
  if (!assembly)
    return;
  std::vector<QorElementChange<QorDbWindowAssembly>> changes;
  // "*VARIES*" leaves each assembly its own style. The style goes first: the
  // rise follows the style's shape.
  if (!mStyleVaries && !mStyleId.isNull())
    changes.push_back({qorEdifexText(kWaModifyStyleName), [id = mStyleId](auto& to) {
                         // An assembly that already has the style reports success without being
                         // written, so it does not end up among the refused names.
                         return to.styleId() == id ? Kymo::eOk : to.setStyleId(id);
                       }});
  qorAddBoxChange(changes, mWidth,
                  [](QorDbWindowAssembly& to, double value) { return to.setWidth(value); });
  qorAddBoxChange(changes, mHeight,
                  [](QorDbWindowAssembly& to, double value) { return to.setHeight(value); });
  // The rise goes to the assemblies whose style's shape has one.
  if (!mRise.empty)
    qorAddBoxChange(changes, mRise, [](QorDbWindowAssembly& to, double value) {
      // With mixed styles the box is open although some assemblies have no rise, so each is tested
      // here. The test uses the style the assembly has by then, which is the new one if a style
      // change went before.
      return waModifyHasRise(to.styleId()) ? to.setRise(value) : Kymo::eNotApplicable;
    });
  // The height must be final before the elevation is set, because a head height is placed with
  // assembly->height(): a head of 84 with a new height of 60 means a sill of 24, not the 36 that
  // the old height of 48 would give.
  const std::vector<std::string> refused = qorApplyElementChanges(*assembly, std::move(changes));
  if (mVertical.isValueChanged())
    qorSetElevation(*assembly, mVertical.value(), mMeasureSill, assembly->height());
  // Laid out again when it is closed.
  assembly->setNeedsUpdate(true);
  if (!refused.empty())
    kyutPrintf("%s", qorElementModifyText(kWaModifyRefused,
                                          {assembly->handle().text(), qorJoinNames(refused)})
                         .c_str());
}

bool QorUiDlgWinAssemblyModify::risePossible() const
{
  return mStyleVaries || waModifyHasRise(mStyleId);
}

bool QorUiDlgWinAssemblyModify::hasMixedValues() const
{
  // A varying rise does not count when the common style has no rise, since the viewer would not
  // draw it.
  return mStyleVaries || mWidth.varies || mHeight.varies || (mRise.varies && risePossible());
}

int QorUiDlgWinAssemblyModify::ruleState(RuleBit rule) const
{
  const QorEditBoxDist& box = rule == kRuleWidth ? mWidth : rule == kRuleHeight ? mHeight : mRise;
  if (mStyleVaries || box.varies)
    return 0;
  // The prescribed number may be left from an earlier style when its bit is clear, which is why
  // the bit is passed along with it.
  const double prescribed = rule == kRuleWidth    ? mRuleWidth
                            : rule == kRuleHeight ? mRuleHeight
                                                  : mRuleRise;
  return QorUiTextColors::comparedKind(box.value(), prescribed, (mRuleFlags & rule) != 0);
}

void QorUiDlgWinAssemblyModify::DoDataExchange(CDataExchange* dx)
{
  // The two guards below act in the save direction alone; when the controls are being filled, the
  // combo and the rise box are always included.
  QorUiDlgElementModify::DoDataExchange(dx);
  // Assemblies without a style, in a drawing without one to choose, leave
  // the combo without a choice; that is no reason to refuse OK (nothing is
  // read from it: a choice is taken as it is made).
  if (!dx->m_bSaveAndValidate || mStyleIndex >= 0)
    qorDdxComboExObject(dx, kStyleCombo, mStyleCombo);
  qorDdxEditBox(dx, kWidthBox, mWidth);
  qorDdxEditBox(dx, kHeightBox, mHeight);
  // A rise must be above 0 only when one is typed: an arch drawn without one
  // keeps its 0 and takes what else is typed.
  if (!dx->m_bSaveAndValidate || mRise.isValueChanged())
    qorDdxEditBox(dx, kRiseBox, mRise);
  qorDdxEditBox(dx, kVerticalBox, mVertical);
}

BOOL QorUiDlgWinAssemblyModify::OnInitDialog()
{
  QorUiDlgElementModify::OnInitDialog();
  // The buttons show the shared head and sill pictures; their texts stay as tooltips.
  const QorCommonImages images;
  for (const auto [id, icon] : {std::pair{int(kHeadButton), kWaModifyHeadIcon},
                                std::pair{int(kSillButton), kWaModifySillIcon}})
    if (CWnd* button = GetDlgItem(id))
      images.setButtonIcon(icon, button->GetSafeHwnd(), false);
  if (QorUiCtrlToolTip* tips = getToolTip())
    for (int id : {int(kHeadButton), int(kSillButton)}) {
      // GetDlgItemText cuts the text to 63 characters and the closing null, so a longer button
      // text gives a shortened tooltip.
      char text[64] = {};
      ::GetDlgItemText(m_hWnd, id, text, sizeof text);
      tips->addTool(GetDlgItem(id), text);
    }
  return TRUE;
}

int QorUiDlgWinAssemblyModify::editInPropertyPalette()
{
  qorShowPropertyPalette();
  return qorEditInPropertyPalette(getIds());
}

// On return the "*VARIES*" entry is listed just when the styles vary, so repeated calls neither
// double it nor leave it behind. Its null id is how onStyleSelected and the prompt's onStyle
// recognise it. Adding or removing it can shift the other entries, so mStyleIndex has to be looked
// up again afterwards, which enableControls does.
void QorUiDlgWinAssemblyModify::showVariesEntry()
{
  int at = -1;
  const bool listed = mStyleList.findName(QorRmCString(qorVariesText), at);
  if (mStyleVaries && !listed)
    mStyleList.append(QorRmCString(qorVariesText), KyDbObjectId());
  else if (!mStyleVaries && listed)
    mStyleList.removeAt(at);
  if (GetSafeHwnd())
    mStyleCombo.fillFromList(mStyleList, -1);
}

void QorUiDlgWinAssemblyModify::initControls()
{
  QorUiDlgElementModify::initControls();
  showVariesEntry();
  if (!GetSafeHwnd())
    return;
  // Neither button is checked while the justifications differ, since the loaded verticals are then
  // a mix of sills and heads.
  CheckDlgButton(kHeadButton, !mJustificationVaries && !mMeasureSill ? BST_CHECKED : 0);
  CheckDlgButton(kSillButton, !mJustificationVaries && mMeasureSill ? BST_CHECKED : 0);
  updateRiseControls();
}

// Brings the fields in line first and the controls second. The list index and the rules are
// settled before the window test, so the prompt gets correct values from a dialog that has no
// window.
void QorUiDlgWinAssemblyModify::enableControls()
{
  QorUiDlgElementModify::enableControls();
  if (mStyleVaries)
    mStyleId = KyDbObjectId();
  const bool listed = mStyleVaries ? mStyleList.findName(QorRmCString(qorVariesText), mStyleIndex)
                                   : mStyleList.findId(mStyleId, mStyleIndex);
  if (!listed)
    mStyleIndex = -1;
  readRules();
  if (!GetSafeHwnd())
    return;
  mStyleCombo.selectObjectId(mStyleId);
  // One number would mean the sill for some assemblies and the head for others, so the box stays
  // shut until a button or keyword settles which end is measured.
  enableItem(kVerticalBox, !mJustificationVaries);
  // This fills the rise box too, so updateRiseControls has to come later to blank it for a style
  // without a rise.
  UpdateData(FALSE);
  redrawLabels();
  updateRiseControls();
}

void QorUiDlgWinAssemblyModify::updateRiseControls()
{
  const bool on = risePossible();
  mRise.checkKind = on ? QorEditBoxDist::kPositive : QorEditBoxDist::kNotNegative;
  // applyToObject and drawInViewer skip the rise by this flag, so it is set before the window test
  // and holds for a dialog that is not shown as well.
  mRise.empty = !on;
  if (!GetSafeHwnd())
    return;
  enableItem(kRiseBox, on);
  enableItem(kRiseLabel, on);
  if (on)
    mRise.showValue(GetDlgItem(kRiseBox));
  else
    SetDlgItemText(kRiseBox, "");
}

void QorUiDlgWinAssemblyModify::redrawLabels()
{
  if (!GetSafeHwnd())
    return;
  // Repainting a label makes Windows send WM_CTLCOLORSTATIC to the dialog, and WindowProc picks
  // the colour at that moment from the current values.
  for (const WaModifyRuleLabel& each : kWaModifyRuleLabels)
    if (HWND label = ::GetDlgItem(m_hWnd, each.label))
      ::InvalidateRect(label, nullptr, TRUE);
}

void QorUiDlgWinAssemblyModify::readRules()
{
  // A null id also stands for differing styles; without this the bits of the style shown before
  // would go on colouring the labels.
  if (mStyleId.isNull()) {
    mRuleFlags = 0;
    return;
  }
  KyDbOpenGuard<QorDbWindowAssemblyStyle> style(mStyleId, KyDbOpenMode::eForRead);
  if (!style)
    return;
  mRuleFlags = static_cast<std::uint16_t>(style->designRules());
  if (mRuleFlags & kRuleHeight)
    mRuleHeight = style->prescribedHeight();
  if (mRuleFlags & kRuleWidth)
    mRuleWidth = style->prescribedWidth();
  if (mRuleFlags & kRuleRise)
    mRuleRise = style->prescribedRise();
}

// Leaves mStyleIndex and the rules as they were, so the caller has to follow with changed(), as
// the prompt's onStyle and matchFrom do.
void QorUiDlgWinAssemblyModify::setStyle(KyDbObjectId id, bool varies)
{
  mStyleId = varies ? KyDbObjectId() : id;
  mStyleVaries = varies;
  showVariesEntry();
}

void QorUiDlgWinAssemblyModify::onStyleSelected()
{
  const int at = mStyleCombo.GetCurSel();
  if (at < 0)
    return;
  const KyDbObjectId id = mStyleCombo.objectIdAt(at);
  int index = -1;
  const bool listed = id.isNull() ? mStyleList.findName(QorRmCString(qorVariesText), index)
                                  : mStyleList.findId(id, index);
  // CBN_SELCHANGE and CBN_SELENDOK can both arrive for one pick; the second finds its index
  // already stored and stops here.
  if (!listed || index == mStyleIndex)
    return;
  mStyleIndex = index;
  mStyleId = id;
  // The "*VARIES*" entry stays in the list when a real style is picked here, so the user can still
  // go back to it.
  mStyleVaries = id.isNull();
  readRules();
  redrawLabels();
  updateRiseControls();
  setModified(true);
  updateViewer(true);
  // The prompt hears of the new style: its keywords follow what the style has.
  setApplyMode(4);
}

// The last values move on only when committedChange accepts the change, so a repeated message with
// the same numbers finds no difference.
void QorUiDlgWinAssemblyModify::onSizeChanged(bool rise)
{
  const bool differ =
      rise ? differs(mRise.value(), mLastRise)
           : differs(mWidth.value(), mLastWidth) || differs(mHeight.value(), mLastHeight);
  if (!committedChange(differ))
    return;
  if (rise) {
    mLastRise = mRise.value();
  } else {
    mLastWidth = mWidth.value();
    mLastHeight = mHeight.value();
  }
  redrawLabels();
  setModified(true);
  updateViewer(true);
}

// The viewer is left alone, because the sample that drawInViewer builds is given no elevation.
void QorUiDlgWinAssemblyModify::onVerticalChanged()
{
  if (!committedChange(differs(mVertical.value(), mLastVertical)))
    return;
  mLastVertical = mVertical.value();
  setModified(true);
}

LRESULT QorUiDlgWinAssemblyModify::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case kSizeChanged:
  case kRiseChanged:
    onSizeChanged(message == kRiseChanged);
    return 1;
  case kVerticalChanged:
    onVerticalChanged();
    return 1;
  default:
    break;
  }
  // Runs before the rule's colour is set on the device context, so that the rule's colour is the
  // last one applied before the label draws its text.
  const LRESULT brush = QorUiDlgElementModify::WindowProc(message, wParam, lParam);
  if (message == WM_CTLCOLORSTATIC && wParam && lParam) {
    const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    for (const WaModifyRuleLabel& each : kWaModifyRuleLabels)
      if (each.label == id)
        if (QorUiTextColors* colors = getTextColors(); colors && ruleState(each.rule) != 0)
          colors->applyTextColor(reinterpret_cast<HDC>(wParam), ruleState(each.rule));
  }
  return brush;
}

BOOL QorUiDlgWinAssemblyModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if (id == kStyleCombo && (HIWORD(wParam) == CBN_SELCHANGE || HIWORD(wParam) == CBN_SELENDOK)) {
    onStyleSelected();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && (id == kHeadButton || id == kSillButton)) {
    onMeasureClicked(id == kSillButton);
    return TRUE;
  }
  return QorUiDlgElementModify::OnCommand(wParam, lParam);
}

void QorUiDlgWinAssemblyModify::setMeasureSill(bool sill)
{
  onMeasureClicked(sill);
}

// Compares exactly and passes over assemblies that can't be opened; if none opens, the answer is
// false. On false, value may hold the height of just some of them, so use it only on true. Sills
// of 36 and 24 with heights of 48 and 60 differ, yet both heads are at 84.
bool QorUiDlgWinAssemblyModify::commonVertical(bool sill, double& value) const
{
  bool first = true;
  for (const KyDbObjectId& id : getIds()) {
    KyDbOpenGuard<QorDbWindowAssembly> assembly(id, KyDbOpenMode::eForRead);
    if (!assembly)
      continue;
    const double at = qorElevationOf(*assembly.get(), assembly->height()).sill +
                      (sill ? 0.0 : assembly->height());
    if (!first && at != value)
      return false;
    value = at;
    first = false;
  }
  return !first;
}

void QorUiDlgWinAssemblyModify::onMeasureClicked(bool sill)
{
  // Done before the early return, so the two buttons agree with the measure in force even after a
  // click that changes nothing else.
  if (GetSafeHwnd()) {
    CheckDlgButton(kSillButton, sill ? BST_CHECKED : 0);
    CheckDlgButton(kHeadButton, sill ? 0 : BST_CHECKED);
  }
  if (!mJustificationVaries && mMeasureSill == sill)
    return;
  mMeasureSill = sill;
  mJustificationVaries = false;
  // Takes in a height or vertical still being typed, since the conversion below uses both numbers.
  if (GetSafeHwnd())
    UpdateData(TRUE);
  // Values that vary at one end may agree at the other, so the assemblies themselves are asked; if
  // they differ there too, the box goes on varying.
  if (double common = 0.0; mVertical.varies) {
    if (commonVertical(sill, common))
      mVertical.setValue(common, false);
  } else if (mHeight.varies) {
    // A sill shared by assemblies of different heights gives no shared head, and the same holds
    // the other way round.
    mVertical.varies = true;
  } else {
    // The same place given from the other end of the assembly.
    mVertical.setValue(mVertical.value() + (sill ? -mHeight.value() : mHeight.value()), true);
  }
  // The converted number is the new starting point. Otherwise a head of 84 turned into a sill of
  // 36 would look like an edit of 48 at the next kVerticalChanged.
  mLastVertical = mVertical.value();
  enableControls();
}

void QorUiDlgWinAssemblyModify::matchFrom(QorDbWindowAssembly& assembly, const MatchParts& parts)
{
  if (parts.style)
    setStyle(assembly.styleId(), false);
  const std::pair<bool, std::pair<QorEditBoxDist*, double>> values[] = {
      {parts.width, {&mWidth, assembly.width()}},
      {parts.height, {&mHeight, assembly.height()}},
      {parts.rise, {&mRise, assembly.rise()}}};
  for (const auto& [wanted, value] : values)
    if (wanted) {
      value.first->setValue(value.second, true);
      value.first->varies = false;
    }
  if (parts.width || parts.height || parts.rise) {
    mLastWidth = mWidth.value();
    mLastHeight = mHeight.value();
    mLastRise = mRise.value();
  }
  if (parts.sill || parts.head) {
    const double sill = qorElevationOf(assembly, assembly.height()).sill;
    // The measure is switched before the picked value goes in, because switching converts what the
    // box holds: a head of 84 put in first would become 132 with a height of 48.
    setMeasureSill(!parts.head);
    mVertical.setValue(parts.head ? sill + assembly.height() : sill, true);
    mVertical.varies = false;
    mLastVertical = mVertical.value();
  }
  changed();
}

void QorUiDlgWinAssemblyModify::changed()
{
  enableControls();
  setModified(true);
  updateViewer(true);
}

void QorUiDlgWinAssemblyModify::drawInViewer(QorStreamKymo* stream)
{
  if (!stream)
    return;
  if (hasMixedValues()) {
    stream->textWithHeight(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 1,
                           0, qorVariesText);
    return;
  }
  // The sample belongs to this call alone: it takes its defaults from the drawing but is not added
  // to it here, and it is freed on return.
  auto sample = std::make_unique<QorDbWindowAssembly>();
  KyDbDatabase* database = getDatabase();
  sample->setDatabaseDefaults(database);
  sample->setObjectDefaults(database);
  qorApplyDefaultLayerKey(sample.get());
  if (!mStyleId.isNull())
    sample->setStyleId(mStyleId);
  sample->setWidth(mWidth.value());
  sample->setHeight(mHeight.value());
  if (!mRise.empty)
    sample->setRise(mRise.value());
  // Comes after the last value is set, so that the layout drawn is the one for the values in the
  // boxes.
  sample->updateLayout();
  stream->drawEntity(sample.get(), true);
}

// The prompt ---------------------------------------------------------------

namespace {

// The numbers follow the order of kKeywords in the prompt's constructor, counted from 1, and
// runKeyword switches on them; reorder both together.
enum WaModifyKeyword : int {
  kWaModifyStyleKey = 1,
  kWaModifyWidthKey,
  kWaModifyHeightKey,
  kWaModifyRiseKey,
  kWaModifyHeadKey,
  kWaModifySillKey,
  kWaModifyMatchKey,
};

// Counted from 0 in the order of the parts.add calls in onMatch. Sill comes before head here, the
// reverse of WaModifyKeyword.
enum WaMatchKeyword : int {
  kWaMatchStyle,
  kWaMatchWidth,
  kWaMatchHeight,
  kWaMatchRise,
  kWaMatchSill,
  kWaMatchHead,
  kWaMatchAll,
};

} // namespace

// assemblyDialog casts the base's dialog to this type without a check, so the object passed to the
// base has to be a QorUiDlgWinAssemblyModify.
QorUiPromptWinAssemblyModify::QorUiPromptWinAssemblyModify(const KyDbObjectIdArray& ids,
                                                           bool showDialog)
    : QorUiPromptElementModify(new QorUiDlgWinAssemblyModify(ids), showDialog)
{
  static constexpr QorModifyKeyword kKeywords[] = {
      {"Style", 5403, 4814}, {"Width", 5405, 4816}, {"HEight", 5397, 4808}, {"Rise", 5401, 4812},
      {"HEAd", 5396, 4807},  {"SIll", 5402, 4813},  {"Match", 5399, 4810},
  };
  addKeywords(kKeywords);
}

void QorUiPromptWinAssemblyModify::updateKeywords()
{
  // Set as a range from first to last, which works because the head and sill numbers are
  // neighbours.
  mKeywords.setEnabled(1, kWaModifyHeadKey, kWaModifySillKey);
  QorUiDlgWinAssemblyModify* shown = assemblyDialog();
  mKeywords.setShown(!shown || shown->risePossible() ? 1 : 0, kWaModifyRiseKey, kWaModifyRiseKey);
  if (shown)
    shown->updateRiseControls();
}

std::string QorUiPromptWinAssemblyModify::promptText(const std::string& choices) const
{
  return qorElementModifyText(kWaModifyPrompt, {choices});
}

void QorUiPromptWinAssemblyModify::runKeyword(int index)
{
  // Tested here on behalf of onStyle and onRise as well, which use the dialog without a test of
  // their own.
  QorUiDlgWinAssemblyModify* shown = assemblyDialog();
  if (!shown)
    return;
  switch (index) {
  case kWaModifyStyleKey:
    return onStyle();
  case kWaModifyWidthKey:
    return shown->promptBox(shown->widthBox(), true);
  case kWaModifyHeightKey:
    return shown->promptBox(shown->heightBox(), true);
  case kWaModifyRiseKey:
    return onRise();
  case kWaModifyHeadKey:
  case kWaModifySillKey:
    // Switched before asking, so the prompt starts from the value already converted to the chosen
    // end.
    shown->setMeasureSill(index == kWaModifySillKey);
    return shown->promptBox(shown->verticalBox(), false);
  case kWaModifyMatchKey:
    return onMatch();
  default:
    return;
  }
}

void QorUiPromptWinAssemblyModify::onStyle()
{
  QorUiDlgWinAssemblyModify* shown = assemblyDialog();
  KyDbObjectId chosen;
  int keepGoing = 1;
  if (!promptStyleName(shown->styleList(), shown->styleIndex(), &chosen, &keepGoing))
    return;
  // The "*VARIES*" entry, the one without an id, leaves each its own.
  shown->setStyle(chosen, chosen.isNull());
  shown->changed();
}

void QorUiPromptWinAssemblyModify::onRise()
{
  QorUiDlgWinAssemblyModify* shown = assemblyDialog();
  // Differing styles get a message and still go on to the prompt, since some of the assemblies may
  // have a rise; a common style without one stops here.
  if (shown->styleVaries()) {
    kyutPrintf("%s", qorEdifexText(kWaModifyRiseVaries).c_str());
  } else if (!shown->risePossible()) {
    kyutPrintf("%s", qorEdifexText(kWaModifyNoRise).c_str());
    return;
  }
  shown->promptBox(shown->riseBox(), true);
}

// Asks for an assembly and then for the part to take from it. The dialog is fetched again after
// each question instead of being kept in a pointer, as it may be gone by the time the user has
// answered.
void QorUiPromptWinAssemblyModify::onMatch()
{
  QorUiPrEntity pick(qorEdifexText(kWaModifyMatchPick).c_str(), nullptr);
  pick.addClass(QorDbWindowAssembly::desc(), 0);
  if (pick.acquire() != kQorPromptValue || !assemblyDialog())
    return;
  bool rise = assemblyDialog()->risePossible();
  // The guard ends with this statement, so the picked assembly is not held open while the keyword
  // question waits; it is opened again below.
  if (KyDbOpenGuard<QorDbWindowAssembly> picked(pick.objectId(), KyDbOpenMode::eForRead); picked)
    rise = rise && waModifyHasRise(picked->styleId());
  QorKeywordArray parts(qorEdifexAppName().c_str());
  parts.add(5661, "Style", 5061, 1, 1);
  parts.add(5662, "Width", 5062, 1, 1);
  parts.add(5656, "HEight", 5056, 1, 1);
  // Offered only when the dialog's style and the picked assembly's style both allow a rise.
  parts.add(5660, "Rise", 5060, rise ? 1 : 0, 1);
  parts.add(5402, "SIll", 4813, 1, 1);
  parts.add(5396, "HEAd", 4807, 1, 1);
  parts.add(5654, "All", 5054, 1, 1);
  parts.setDefault(kWaMatchAll);
  const int part = qorAskKeywordIndex(parts, [](const std::string& choices) {
    return qorElementModifyText(kWaModifyMatchWhat, {choices});
  });
  QorUiDlgWinAssemblyModify* shown = assemblyDialog();
  if (part < 0 || !shown)
    return;
  KyDbOpenGuard<QorDbWindowAssembly> picked(pick.objectId(), KyDbOpenMode::eForRead);
  if (!picked)
    return;
  // The braces below fill MatchParts by position (style, width, height, rise, sill, head), so a
  // change in the order of its members has to be repeated there.
  const bool all = part == kWaMatchAll;
  // "All" takes the sill, never the head: one of them is all a place needs.
  shown->matchFrom(*picked.get(), {all || part == kWaMatchStyle, all || part == kWaMatchWidth,
                                   all || part == kWaMatchHeight, all || part == kWaMatchRise,
                                   all || part == kWaMatchSill, part == kWaMatchHead});
}

void qorWinAssemblyModifyCommand()
{
  // Shown at once: the dialog is where the values of the selection are seen.
  qorRunOpeningModify<QorUiPromptWinAssemblyModify>(QorDbWindowAssembly::desc(), kWaModifySelect,
                                                    true);
}
