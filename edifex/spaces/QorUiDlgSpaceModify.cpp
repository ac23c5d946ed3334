// QorUiDlgSpaceModify.cpp - the space modify dialog: loading from several
// spaces, the coupled area, length and width within the style's limits, the
// values written into each space, and the command-line prompt beside it.
#include "QorUiDlgSpaceModify.h"

#include <cmath>
#include <limits>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorDbAccessUtils.h"
#include "QorDbSpace.h"
#include "QorDbSpaceStyle.h"
#include "QorEdUtils.h"
#include "QorGeRing.h"
#include "QorLayers.h"
#include "QorRegDefs.h"
#include "QorSpaceUiUnits.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"
#include "QorUiCmdSpace.h"
#include "QorUiControlHelpers.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptShared.h"

namespace {

enum SpaceModifyText : unsigned {
  kSpaceAreaLabel = 4062,
  kSpaceLengthLabel = 4074,
  kSpaceWidthLabel = 4075,
  kSpaceHeightLabel = 4073,
  kSpaceModifyPrompt = 6153,
  kSpaceMatchWhat = 6152,
  kSpaceMatchPick = 3872,
};

/// One side of the coupling follows the other no more often than this
/// before the dialog stops: a style whose area range its length and width
/// ranges can't meet would otherwise never settle.
constexpr int kSpaceCouplingDepth = 2;

bool spaceDiffers(double a, double b)
{
  return std::fabs(a - b) > KyGeContext::gTol.equalPoint();
}

bool spaceHasThickness(double thickness)
{
  return spaceDiffers(thickness, 0.0);
}

/// The first space's value as entered; a later space's that differs makes it vary.
void loadSpaceValue(QorEditBoxDist& box, double value, bool first)
{
  if (first)
    box.setValue(value, true);
  else if (box.varies || spaceDiffers(box.value(), value))
    box.varies = true;
}

/// A switch of the first space; a later one that differs makes it mixed.
void spaceLoadSwitch(int& value, bool on, bool first)
{
  if (first)
    value = on ? QorUiDlgSpaceModify::kOn : QorUiDlgSpaceModify::kOff;
  else if (value != (on ? QorUiDlgSpaceModify::kOn : QorUiDlgSpaceModify::kOff))
    value = QorUiDlgSpaceModify::kMixed;
}

/// A box held within [minimum, maximum]; a bound of 0 is none.
void spaceSetLimits(QorEditBoxDist& box, double minimum, double maximum)
{
  if (minimum <= 0.0 && maximum <= 0.0) {
    box.checkKind = QorEditBoxDist::kPositive;
    return;
  }
  box.checkKind = QorEditBoxDist::kInRange;
  box.setRange(minimum, maximum > 0.0 ? maximum : std::numeric_limits<double>::max());
}

/// The bound nearer to the value (the upper on a tie); the value itself
/// inside them. A bound of 0 is none.
double spaceNearerBound(double value, double minimum, double maximum)
{
  const double upper = maximum > 0.0 ? maximum : std::numeric_limits<double>::infinity();
  if (value >= minimum && value <= upper)
    return value;
  return std::fabs(value - upper) <= std::fabs(value - minimum) ? upper : minimum;
}

/// A ceiling or floor switched on or off, its thickness kept when it had one.
double spaceSwitchedThickness(int value, double current, double fresh)
{
  if (value == QorUiDlgSpaceModify::kOff)
    return 0.0;
  return spaceHasThickness(current) ? current : fresh;
}

void spaceRectangle(double length, double width, QorGeProfile& out)
{
  out.addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{0, 0}, {length, 0}, {length, width}, {0, width}}));
}

} // namespace

QorUiDlgSpaceModify::QorUiDlgSpaceModify(QorAppKpx* application, const KyDbObjectIdArray& ids)
    : QorUiDlgObjModify(application, kTemplate, ids), mStyleCombo(QorDbSpaceStyle::desc()),
      mArea(qorEdifexText(kSpaceAreaLabel).c_str(), QorEditBoxDist::kInRange),
      mLength(qorEdifexText(kSpaceLengthLabel).c_str(), QorEditBoxDist::kInRange),
      mWidth(qorEdifexText(kSpaceWidthLabel).c_str(), QorEditBoxDist::kInRange),
      mHeight(qorEdifexText(kSpaceHeightLabel).c_str(), QorEditBoxDist::kNotNegative)
{
  const std::pair<QorEditBoxDist*, UINT> boxes[] = {{&mArea, kAreaCommitted},
                                                    {&mLength, kLengthCommitted},
                                                    {&mWidth, kWidthCommitted},
                                                    {&mHeight, kHeightCommitted}};
  for (const auto& [each, message] : boxes) {
    each->allowVaries = true;
    each->notifyMessage = message;
    // Until a style says otherwise, any size of a room.
    spaceSetLimits(*each, 0.0, 0.0);
  }
  mHeight.checkKind = QorEditBoxDist::kNotNegative;
  const QorSpaceAreaFormat format = qorSpaceAreaFormat(QorSpaceAreaFormat::kFeetFallback);
  mArea.precision = format.precision;
  mArea.setUnitSuffix(" " + format.suffix);
  qorListSpaceStyles(mStyleList);
}

QorUiDlgSpaceModify::~QorUiDlgSpaceModify()
{
  *mAlive = false;
}

QorEditBoxDist& QorUiDlgSpaceModify::box(Control id)
{
  switch (id) {
  case kAreaBox:
    return mArea;
  case kLengthBox:
    return mLength;
  case kWidthBox:
    return mWidth;
  default:
    return mHeight;
  }
}

void QorUiDlgSpaceModify::loadOrSavePosition(bool load, int reason)
{
  QorUiDlgObjModify::loadOrSavePosition(load, reason);
  if (!load || !getDatabase())
    return;
  const QorRegDefsUi registry(getDatabase(), qorEdifexApp(), "SpaceModify");
  const bool imperial = registry.isImperial();
  mCeilingThickness = registry.getUnitDouble("CeilingThickness", imperial ? 2.0 : 50.0);
  mFloorThickness = registry.getUnitDouble("FloorThickness", imperial ? 4.0 : 100.0);
}

void QorUiDlgSpaceModify::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgObjModify::DoDataExchange(dx);
  qorDdxComboExObject(dx, kStyleCombo, mStyleCombo);
  for (Control id : {kAreaBox, kLengthBox, kWidthBox, kHeightBox})
    qorDdxEditBox(dx, id, box(id));
  DDX_Check(dx, kCeilingCheck, mHasCeiling);
  DDX_Check(dx, kFloorCheck, mHasFloor);
}

void QorUiDlgSpaceModify::showNominal(int control, double value, bool area)
{
  if (!GetSafeHwnd())
    return;
  std::string text;
  if (mStyleVaries || value < 0.0)
    text = qorVariesText;
  else if (area)
    text = qorSpaceAreaText(value, qorSpaceAreaFormat(QorSpaceAreaFormat::kFeetFallback), true);
  else
    qorFormatLength(value, text);
  SetDlgItemText(control, text.c_str());
}

void QorUiDlgSpaceModify::updateFromStyle(bool setValues)
{
  KyDbOpenGuard<QorDbSpaceStyle> style(mStyleId, KyDbOpenMode::eForRead);
  if (!style) {
    if (mStyleVaries && mListFilled)
      for (int control : {kNominalArea, kNominalLength, kNominalWidth})
        showNominal(control, -1.0, false);
    return;
  }
  KyDbDatabase* database = style->database();
  mMinArea = QorDbSpaceStyle::areaInDisplayUnits(style->minimumArea(), database);
  mMaxArea = QorDbSpaceStyle::areaInDisplayUnits(style->maximumArea(), database);
  mMinLength = style->minimumLength();
  mMaxLength = style->maximumLength();
  mMinWidth = style->minimumWidth();
  mMaxWidth = style->maximumWidth();
  spaceSetLimits(mArea, mMinArea, mMaxArea);
  spaceSetLimits(mLength, mMinLength, mMaxLength);
  spaceSetLimits(mWidth, mMinWidth, mMaxWidth);
  if (!mListFilled)
    return;
  const double area = QorDbSpaceStyle::areaInDisplayUnits(style->nominalArea(), database);
  showNominal(kNominalArea, area, true);
  showNominal(kNominalLength, style->nominalLength(), false);
  showNominal(kNominalWidth, style->nominalWidth(), false);
  if (!setValues || mStyleVaries)
    return;
  // A style without a nominal size leaves the space's own.
  const std::pair<QorEditBoxDist*, double> nominal[] = {
      {&mArea, area}, {&mLength, style->nominalLength()}, {&mWidth, style->nominalWidth()}};
  for (const auto& [each, value] : nominal)
    if (value > 0.0) {
      each->setValue(value, true);
      if (GetSafeHwnd())
        each->showValue(nullptr);
    }
}

bool QorUiDlgSpaceModify::hasMixedValues() const
{
  for (const QorEditBoxDist* shown :
       {static_cast<const QorEditBoxDist*>(&mArea), &mLength, &mWidth, &mHeight})
    if (shown->varies)
      return true;
  return mStyleVaries || mHasCeiling == kMixed || mHasFloor == kMixed;
}

void QorUiDlgSpaceModify::loadFromObject(KyDbObject* object)
{
  const auto* space = object ? QorDbSpace::cast(object) : nullptr;
  if (!space)
    return;
  const bool first = getLoadCount() == 0;
  const KyDbObjectId remembered = mStyleId;
  mStyleId = space->styleId();
  updateFromStyle(false);
  const double area = QorDbSpaceStyle::areaInDisplayUnits(space->area(), space->database());
  loadSpaceValue(mArea, area, first);
  loadSpaceValue(mLength, space->length(), first);
  loadSpaceValue(mWidth, space->width(), first);
  loadSpaceValue(mHeight, space->height(), first);
  spaceLoadSwitch(mHasCeiling, spaceHasThickness(space->ceilingThickness()), first);
  spaceLoadSwitch(mHasFloor, spaceHasThickness(space->floorThickness()), first);
  if (first) {
    mStyleVaries = false;
    mShapeOwnerId = space->shapeOwnerId();
    return;
  }
  if (space->styleId() != remembered)
    mStyleVaries = true;
  if (mShapeOwnerId.isNull())
    mShapeOwnerId = space->shapeOwnerId();
  // The ranges stay the last space's style's; the style shown is the first's.
  mStyleId = remembered;
}

void QorUiDlgSpaceModify::applyToObject(KyDbObject* object)
{
  auto* space = object ? QorDbSpace::cast(object) : nullptr;
  if (!space)
    return;
  // An outline another object governs keeps its size; without one there is
  // nothing to scale.
  QorGeProfile* outline = space->profile();
  if (space->shapeOwnerId().isNull() && outline &&
      (mLength.isValueChanged() || mWidth.isValueChanged())) {
    const double length = mLength.isValueChanged() ? mLength.value() : space->length();
    const double width = mWidth.isValueChanged() ? mWidth.value() : space->width();
    if (outline->scaleToSize(length, width) == Kymo::eOk)
      space->profileChanged();
  }
  if (mHeight.isValueChanged())
    space->setHeight(mHeight.value());
  if (mHasCeiling != kMixed)
    space->setCeilingThickness(
        spaceSwitchedThickness(mHasCeiling, space->ceilingThickness(), mCeilingThickness));
  if (mHasFloor != kMixed)
    space->setFloorThickness(
        spaceSwitchedThickness(mHasFloor, space->floorThickness(), mFloorThickness));
  if (!mStyleVaries && !mStyleId.isNull())
    space->setStyleId(mStyleId);
}

void QorUiDlgSpaceModify::setCheckStyle(Control check)
{
  if (CWnd* button = GetSafeHwnd() ? GetDlgItem(check) : nullptr) {
    const int value = check == kCeilingCheck ? mHasCeiling : mHasFloor;
    ::SendMessage(button->m_hWnd, BM_SETSTYLE, value == kMixed ? BS_AUTO3STATE : BS_AUTOCHECKBOX,
                  TRUE);
  }
}

void QorUiDlgSpaceModify::initControls()
{
  QorUiDlgObjModify::initControls();
  int varies = -1;
  const bool listed = mStyleList.findName(qorVariesText, varies);
  if (listed && !mStyleVaries)
    mStyleList.removeAt(varies);
  else if (!listed && mStyleVaries)
    mStyleList.append(qorVariesText, KyDbObjectId());
  if (!GetSafeHwnd())
    return;
  mStyleCombo.fillFromList(mStyleList, -1);
  mListFilled = true;
  if (!mStyleId.isNull() || mStyleVaries)
    updateFromStyle(false);
  // The area follows from the length and the width.
  qorUiEnableControl(this, kAreaBox, false);
  const bool governed = !mShapeOwnerId.isNull();
  qorUiEnableControl(this, kLengthBox, !governed);
  qorUiEnableControl(this, kWidthBox, !governed);
  qorUiHideControl(this, kGovernedNote, !governed);
  for (Control check : {kCeilingCheck, kFloorCheck})
    setCheckStyle(check);
  UpdateData(FALSE);
}

void QorUiDlgSpaceModify::enableControls()
{
  QorUiDlgObjModify::enableControls();
  if (mStyleVaries)
    mStyleId = KyDbObjectId();
  if (!GetSafeHwnd())
    return;
  mStyleIndex = mStyleCombo.selectObjectId(mStyleId);
  if (mStyleVaries)
    mStyleIndex = mStyleCombo.selectObjectId(KyDbObjectId());
  if (!mStyleId.isNull())
    updateFromStyle(false);
}

void QorUiDlgSpaceModify::changed()
{
  setModified(true);
  updateViewer(true);
}

void QorUiDlgSpaceModify::sideFromArea(Control side, bool clamp, int depth)
{
  QorEditBoxDist& moved = box(side);
  QorEditBoxDist& other = box(side == kLengthBox ? kWidthBox : kLengthBox);
  const double minimum = side == kLengthBox ? mMinLength : mMinWidth;
  const double maximum = side == kLengthBox ? mMaxLength : mMaxWidth;
  double value =
      QorDbSpaceStyle::areaFromDisplayUnits(mArea.value(), getDatabase()) / other.value();
  bool outOfRange = false;
  if (clamp && std::isfinite(value)) {
    const double held = spaceNearerBound(value, minimum, maximum);
    outOfRange = held != value;
    value = held;
  }
  moved.setValue(value, true);
  bool refused = false;
  if (GetSafeHwnd()) {
    moved.showValue(nullptr);
    refused = !moved.validateText(nullptr, true);
  }
  if (refused) {
    // Nothing of the value can stand: the bound nearer to it, or the least
    // size of a room without bounds.
    const double held = std::isfinite(value) ? spaceNearerBound(value, minimum, maximum) : minimum;
    moved.setValue(held > 0.0 ? held : moved.value(), true);
    moved.showValue(nullptr);
  }
  if ((refused || outOfRange) && depth < kSpaceCouplingDepth)
    areaFromSides(side == kLengthBox ? kWidthBox : kLengthBox, depth + 1);
}

void QorUiDlgSpaceModify::areaFromSides(Control following, int depth)
{
  const double area =
      QorDbSpaceStyle::areaInDisplayUnits(mLength.value() * mWidth.value(), getDatabase());
  mArea.setValue(area, true);
  if (!GetSafeHwnd())
    return;
  mArea.showValue(nullptr);
  if (mArea.validateText(nullptr, true))
    return;
  mArea.setValue(spaceNearerBound(area, mMinArea, mMaxArea), true);
  mArea.showValue(nullptr);
  sideFromArea(following, false, depth);
}

bool QorUiDlgSpaceModify::onCommitted(UINT message)
{
  switch (message) {
  case kHeightCommitted:
    break;
  case kAreaCommitted:
    sideFromArea(kLengthBox, false, 0);
    break;
  case kLengthCommitted:
    areaFromSides(kWidthBox, 0);
    break;
  case kWidthCommitted:
    areaFromSides(kLengthBox, 0);
    break;
  default:
    return false;
  }
  changed();
  return true;
}

LRESULT QorUiDlgSpaceModify::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (onCommitted(message))
    return 1;
  return QorUiDlgObjModify::WindowProc(message, wParam, lParam);
}

void QorUiDlgSpaceModify::onStyleChosen()
{
  const int index = mStyleCombo.GetCurSel();
  if (index == -1)
    return;
  mStyleIndex = index;
  QorRmCString name;
  KyDbObjectId id;
  if (!mStyleList.getAt(index, name, id))
    return;
  mStyleId = id;
  mStyleVaries = id.isNull();
  updateFromStyle(false);
  changed();
}

void QorUiDlgSpaceModify::chooseStyle(KyDbObjectId id)
{
  mStyleId = id;
  mStyleVaries = false;
  enableControls();
  updateFromStyle(false);
  changed();
}

void QorUiDlgSpaceModify::onSwitchClicked(Control check)
{
  int& value = check == kCeilingCheck ? mHasCeiling : mHasFloor;
  value = static_cast<int>(IsDlgButtonChecked(check));
  // Once clicked the spaces get one value: the mixed state is no choice.
  setCheckStyle(check);
  changed();
}

BOOL QorUiDlgSpaceModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  // A selection confirmed, whether by the list or by the keys.
  if (id == kStyleCombo && (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE)) {
    onStyleChosen();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && (id == kCeilingCheck || id == kFloorCheck)) {
    onSwitchClicked(static_cast<Control>(id));
    return TRUE;
  }
  return QorUiDlgObjModify::OnCommand(wParam, lParam);
}

void QorUiDlgSpaceModify::OnOK()
{
  if (!UpdateData(TRUE))
    return;
  setApplyMode(0);
  ShowWindow(SW_HIDE);
}

int QorUiDlgSpaceModify::editInPropertyPalette()
{
  qorShowPropertyPalette();
  return qorHandIdsToPalette(getIds());
}

int QorUiDlgSpaceModify::pickValue(Control id)
{
  QorEditBoxDist& picked = box(id);
  const int status = picked.pickInDrawing();
  // A value picked counts as one typed: the coupled sizes follow it.
  if (status == kQorPromptValue) {
    if (GetSafeHwnd())
      picked.showValue(nullptr);
    onCommitted(picked.notifyMessage);
  }
  return status;
}

void QorUiDlgSpaceModify::matchFrom(const QorDbSpace& space, MatchPart part)
{
  const bool all = part == kMatchAll;
  if (all || part == kMatchStyle) {
    mStyleVaries = false;
    mStyleId = space.styleId();
    updateFromStyle(true);
  }
  const std::pair<QorEditBoxDist*, double> taken[] = {
      {all || part == kMatchLength ? &mLength : nullptr, space.length()},
      {all || part == kMatchWidth ? &mWidth : nullptr, space.width()},
      {all || part == kMatchHeight ? &mHeight : nullptr, space.height()}};
  for (const auto& [each, value] : taken)
    if (each) {
      each->setValue(value, true);
      if (GetSafeHwnd())
        each->showValue(nullptr);
    }
  if (all || part == kMatchLength || part == kMatchWidth)
    areaFromSides(kWidthBox, kSpaceCouplingDepth);
  enableControls();
  changed();
}

void QorUiDlgSpaceModify::drawInViewer(QorStreamKymo* stream)
{
  if (!stream)
    return;
  if (hasMixedValues()) {
    stream->textWithHeight(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 1,
                           0, qorVariesText);
    return;
  }
  QorDbSpace preview;
  preview.setDatabaseDefaults(getDatabase());
  qorApplyDefaultLayerKey(&preview);
  QorGeProfile outline;
  spaceRectangle(mLength.value(), mWidth.value(), outline);
  if (preview.setProfile(outline) != Kymo::eOk)
    return;
  applyToObject(&preview);
  stream->drawEntity(&preview, true);
}

// The prompt ---------------------------------------------------------------

namespace {

constexpr QorModifyKeyword kSpaceModifyKeywords[] = {
    {"Style", 5521, 4931}, {"Area", 5517, 4927},   {"Length", 5519, 4929},
    {"Width", 5522, 4932}, {"Height", 5518, 4928}, {"Match", 5520, 4930},
};
enum SpaceModifyKeywordIndex : int { kSpaceStyleKeyword = 1, kSpaceMatchKeyword = 6 };
constexpr QorUiDlgSpaceModify::Control kPickedSpaceBoxes[] = {
    QorUiDlgSpaceModify::kAreaBox, QorUiDlgSpaceModify::kLengthBox, QorUiDlgSpaceModify::kWidthBox,
    QorUiDlgSpaceModify::kHeightBox};

} // namespace

QorUiPromptSpaceModify::QorUiPromptSpaceModify(const KyDbObjectIdArray& ids, bool showDialog)
    : QorUiPromptSpaceModify(new QorUiDlgSpaceModify(qorEdifexApp(), ids), showDialog)
{
}

QorUiPromptSpaceModify::QorUiPromptSpaceModify(QorUiDlgSpaceModify* dialog, bool showDialog)
    : QorUiPromptDialogModify(dialog, dialog->aliveHandle(), showDialog), mSpace(dialog)
{
  addKeywords(kSpaceModifyKeywords);
}

std::string QorUiPromptSpaceModify::promptText(const std::string& choices) const
{
  return qorEdifexText(kSpaceModifyPrompt, choices);
}

void QorUiPromptSpaceModify::runKeyword(int index)
{
  if (index == kSpaceStyleKeyword)
    chooseStyle();
  else if (index == kSpaceMatchKeyword)
    matchSpace();
  else if (QorUiDlgSpaceModify* shown = spaceDialog())
    shown->pickValue(kPickedSpaceBoxes[index - 2]);
}

void QorUiPromptSpaceModify::chooseStyle()
{
  QorUiDlgSpaceModify* shown = spaceDialog();
  if (!shown)
    return;
  KyDbObjectId chosen;
  int keepGoing = 1;
  const int index = shown->styleIndex();
  if (promptStyleName(shown->styles(), &index, &chosen, &keepGoing))
    shown->chooseStyle(chosen);
}

void QorUiPromptSpaceModify::matchSpace()
{
  QorUiPrEntity pick(qorEdifexText(kSpaceMatchPick).c_str(), nullptr);
  pick.addClass(QorDbSpace::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  QorKeywordArray parts(qorEdifexAppName().c_str());
  parts.add(5714, "Style", 5113, 1, 1);
  parts.add(5713, "Length", 5112, 1, 1);
  parts.add(5715, "Width", 5114, 1, 1);
  parts.add(5712, "Height", 5111, 1, 1);
  parts.add(5711, "All", 5110, 1, 1);
  parts.setDefault(QorUiDlgSpaceModify::kMatchAll);
  const int part = qorAskKeywordIndex(
      parts, [](const std::string& choices) { return qorEdifexText(kSpaceMatchWhat, choices); });
  if (part < 0)
    return;
  KyDbOpenGuard<QorDbSpace> space(pick.objectId(), KyDbOpenMode::eForRead);
  QorUiDlgSpaceModify* shown = spaceDialog();
  if (!shown || !space)
    return;
  const auto matched = static_cast<QorUiDlgSpaceModify::MatchPart>(
      part > QorUiDlgSpaceModify::kMatchAll ? QorUiDlgSpaceModify::kMatchAll : part);
  shown->matchFrom(*space, matched);
}

void qorSpaceModifyCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbObjectIdArray ids;
  if (!qorSelectSpaces(ids) || ids.empty())
    return;
  QorUiPromptSpaceModify prompt(ids, true);
  prompt.run();
}
