// QorUiDlgStairModify.cpp - the stair modify dialog.
#include "QorUiDlgStairModify.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyGeContext.h"
#include "QorCommonImages.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDbAccessUtils.h"
#include "QorDbStair.h"
#include "QorEdifexStyles.h"
#include "QorLayers.h"
#include "QorStairShape.h"
#include "QorStreamKymo.h"
#include "QorUiCmd.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiWshtStairCalculationRules.h"
#include "QorUiWshtStairOwnSettings.h"

namespace {

enum StairModifyText : unsigned {
  kAngleLabel = 3914,
  kHeightLabel = 4088,
  kRadiusLabel = 4089,
  kTreadLabel = 4096,
  kWidthLabel = 4098,
  kCaption = 6875,
};
/// The arc constraints' texts in combo order.
constexpr unsigned kArcConstraintTexts[] = {5735, 5737, 5736};
/// The controls shown only while every stair is spiral, the radius's label last.
constexpr int kSpiralControls[] = {7024, 2187, 6941, 1445, 6940, 2028, 2981, 6942};
/// The controls shown only while every stair is U-shaped or spiral.
constexpr int kOrientationControls[] = {7001, 1447, 1446};
/// The shared icons of the orientation buttons.
constexpr std::pair<int, int> kOrientationIcons[] = {
    {1447, 27}, {1446, 28}, {1461, 76}, {1449, 77}};
/// Spiral angles that differ by no more than this are the same.
constexpr double kAngleTolerance = 1e-8;
/// The stair flag of a flight drawn top to bottom.
constexpr std::int32_t kTopToBottom = 4;

// The angle box works in degrees while the spiral shape keeps radians. Angles are converted here
// on the way to the box and by radians() on the way back; 1.5708 becomes about 90.
double degrees(double radians)
{
  return radians * 180.0 / std::numbers::pi;
}

double radians(double degrees)
{
  return degrees * std::numbers::pi / 180.0;
}

const QorStairShapeSpiral* spiralOf(const QorDbStair& stair)
{
  return QorStairShapeSpiral::cast(stair.shape());
}

// A stair without a shape gets -1, so shapeType() is not called on a null pointer.
int shapeKind(const QorDbStair& stair)
{
  return stair.shape() ? stair.shape()->shapeType() : -1;
}

// Only these two shapes can be flipped by the orientation buttons. setShapeFlipped relies on this
// test before it copies the shape.
bool isOrientable(const QorDbStair& stair)
{
  const int kind = shapeKind(stair);
  return kind == static_cast<int>(QorStairShapeKind::kU) ||
         kind == static_cast<int>(QorStairShapeKind::kSpiral);
}

/// Half the width towards the justified side, as the spiral turns.
double spiralOffset(const QorDbStair& stair, const QorStairShapeSpiral& spiral)
{
  double width = 0.0;
  // A stair may have no single width; the spiral's own width is used then.
  if (stair.getWidth(width) != Kymo::eOk)
    width = spiral.width();
  // With a width of 4, left justification gives -2, right gives 2 and anything else 0.
  double offset = stair.justification() == QorDbStair::kLeft    ? -width / 2.0
                  : stair.justification() == QorDbStair::kRight ? width / 2.0
                                                                : 0.0;
  // The sign follows the turning direction. The left justified stair of width 4 ends up with +2
  // when unflipped and -2 when flipped. Added to the radius of the path, this gives the radius
  // shown.
  return spiral.isFlipped() ? offset : -offset;
}

bool differsFrom(double a, double b)
{
  return QorUiDlgElementModify::differs(a, b);
}

} // namespace

QorUiDlgStairModify::QorUiDlgStairModify(const KyDbObjectIdArray& ids)
    : QorUiDlgElementModify(qorEdifexApp(), kTemplate, ids), mStyleCombo(QorDbStairStyle::desc()),
      mJustifyCombo(0, false),
      mHeight(qorEdifexText(kHeightLabel).c_str(), QorEditBoxDist::kPositive),
      mTread(qorEdifexText(kTreadLabel).c_str(), QorEditBoxDist::kPositive),
      mWidth(qorEdifexText(kWidthLabel).c_str(), QorEditBoxDist::kPositive),
      mAngle(qorEdifexText(kAngleLabel).c_str(), QorEditBoxDist::kNotNegative),
      mRadius(qorEdifexText(kRadiusLabel).c_str(), QorEditBoxDist::kPositive), mStyleList(false)
{
  // The message decides which handler WindowProc calls when a box is committed. Height, tread and
  // angle share one, width and radius have their own.
  const std::pair<QorEditBoxDist*, UINT> boxes[] = {{&mHeight, kHeightTreadOrAngleCommitted},
                                                    {&mTread, kHeightTreadOrAngleCommitted},
                                                    {&mWidth, kWidthCommitted},
                                                    {&mAngle, kHeightTreadOrAngleCommitted},
                                                    {&mRadius, kRadiusCommitted}};
  for (const auto& [box, message] : boxes) {
    box->allowVaries = true;
    box->notifyMessage = message;
  }
  // The angle is in degrees, as precise as the drawing shows angles.
  mAngle.units = 2;
  if (KyDbDatabase* db = qorWorkingDatabase())
    mAngle.precision = db->auprec();
  mAngle.setValue(25.0, false);
  watchTyping(kHeightBox, mHeight);
  watchTyping(kTreadBox, mTread);
  watchTyping(kWidthBox, mWidth);
  // The names are read once, when the dialog is built. For a drawing from a newer release, or
  // without a valid dictionary, no styles are listed and enableControls falls back to index -1.
  if (KyDbDatabase* db = qorWorkingDatabase(); db && !qorWorkingDbIsFromNewerRelease())
    if (QorDictStairStyle styles(db); styles.isValid(false))
      styles.getNameIdList(mStyleList);
}

// Heights and radii -------------------------------------------------------

void QorUiDlgStairModify::setShownHeight(const QorDbStair* stair, double height)
{
  // The box shows the rules' height with offset B added and offset A taken off. For a height of
  // 120 with A = 1 and B = 3 it shows 122. Without a stair the height is shown as given.
  if (stair) {
    const QorStairCalculationRules& rules = stair->calculationRules();
    height += rules.heightOffsetB() - rules.heightOffsetA();
  }
  mHeight.setValue(height, true);
}

// Reverses setShownHeight: 122 shown, with A = 1 and B = 3, gives back 120. The offsets come from
// the stair passed in, so one shown height can mean different stored heights on different stairs.
double QorUiDlgStairModify::storedHeight(const QorDbStair* stair) const
{
  if (!stair)
    return mHeight.value();
  const QorStairCalculationRules& rules = stair->calculationRules();
  return mHeight.value() + rules.heightOffsetA() - rules.heightOffsetB();
}

double QorUiDlgStairModify::spiralRadiusShown(const QorDbStair& stair)
{
  const QorStairShapeSpiral* spiral = spiralOf(stair);
  // No real radius is negative, so loadFirst can tell this answer by testing for a value above
  // zero.
  if (!spiral)
    return -1.0;
  // The distance from centre to start point is the radius of the path, and the offset moves it to
  // the justified side. A path radius of 50 with an offset of 2 is shown as 52.
  return (spiral->startPoint() - spiral->center()).length() + spiralOffset(stair, *spiral);
}

// Counterpart of spiralRadiusShown. It works on a copy of the shape, so a refused start point
// leaves the stair as it was. A stair that is not a spiral is left alone and answers eOk.
Kymo::ErrorStatus QorUiDlgStairModify::applySpiralRadius(QorDbStair& stair, double radius)
{
  const QorStairShapeSpiral* spiral = spiralOf(stair);
  if (!spiral)
    return Kymo::eOk;
  const KyGeVector2d out = spiral->startPoint() - spiral->center();
  // The start point is moved along its direction from the centre. When the two points coincide
  // there is no direction to follow.
  if (out.length() <= KyGeContext::gTol.equalPoint())
    return Kymo::eInvalidInput;
  auto moved = std::make_unique<QorStairShapeSpiral>(*spiral);
  // Undoes the offset: 52 typed with an offset of 2 gives a path radius of 50. The offset depends
  // on the stair's justification and width, so callers write those two first.
  const double path = radius - spiralOffset(stair, *spiral);
  if (auto es = moved->setStartPoint(spiral->center() + out.normal() * path); es != Kymo::eOk)
    return es;
  return stair.setShape(std::move(moved));
}

bool QorUiDlgStairModify::shapeFlipped(const QorDbStair& stair)
{
  if (const QorStairShapeSpiral* spiral = spiralOf(stair))
    return spiral->isFlipped();
  const QorStairShapeU* u = QorStairShapeU::cast(stair.shape());
  return u && u->isFlipped();
}

void QorUiDlgStairModify::setShapeFlipped(QorDbStair& stair, bool flipped)
{
  // Leaves early when nothing would change, so the stair is not given an identical shape.
  if (!isOrientable(stair) || shapeFlipped(stair) == flipped)
    return;
  // The change is made on a copy, which setShape then takes over.
  std::unique_ptr<QorStairShape> shape = stair.shape()->copy();
  if (auto* spiral = QorStairShapeSpiral::cast(shape.get()))
    spiral->setFlipped(flipped);
  else if (auto* u = QorStairShapeU::cast(shape.get()))
    u->setFlipped(flipped);
  stair.setShape(std::move(shape));
}

// The angle that belongs to a constraint, in radians: the tread angle for a fixed tread angle, the
// arc angle for any other constraint, a free arc included. A stair that is not a spiral gives 0.
double QorUiDlgStairModify::constraintAngle(const QorDbStair& stair, int constraint)
{
  const QorStairShapeSpiral* spiral = spiralOf(stair);
  if (!spiral)
    return 0.0;
  return constraint == QorStairShapeSpiral::kFixedTreadAngle ? spiral->treadAngle()
                                                             : spiral->arcAngle();
}

// Loading -----------------------------------------------------------------

void QorUiDlgStairModify::loadFromObject(KyDbObject* object)
{
  const QorDbStair* stair = object ? QorDbStair::cast(object) : nullptr;
  if (!stair)
    return;
  // The count starts again with a new load. The first stair then supplies the values shown, and
  // each later one is only compared with them.
  if (getLoadCount() == 0)
    mLoaded = 0;
  if (mLoaded++ == 0)
    loadFirst(*stair);
  else
    loadFurther(*stair);
}

void QorUiDlgStairModify::loadFirst(const QorDbStair& stair)
{
  // A reload goes through the same boxes, so marks left from the stairs' earlier values have to be
  // cleared before new ones are set.
  for (QorEditBoxDist* box : {&mHeight, &mTread, &mWidth, &mAngle, &mRadius}) {
    box->varies = false;
    box->valueChanged = false;
  }
  mStyleVaries = mJustificationVaries = mTerminateWithVaries = mArcConstraintVaries = false;
  const double radius = spiralRadiusShown(stair);
  double width = 0.0;
  if (stair.getWidth(width) == Kymo::eOk)
    mWidth.setValue(width, false);
  else
    mWidth.varies = true;
  const QorStairCalculationRules& rules = stair.calculationRules();
  setShownHeight(&stair, rules.height());
  mTread.setValue(rules.tread(), false);
  mStyleId = stair.styleId();
  // The remembered values are taken from the boxes, not from the stair, because the commit
  // handlers compare box with box. For the height this matters, as the box includes the offsets.
  mRememberedWidth = mWidth.value();
  mRememberedHeight = mHeight.value();
  mRememberedTread = mTread.value();
  mJustification = stair.justification();
  mTerminateWith = stair.terminateWith();
  // 1 stands for top to bottom and 0 for bottom to top; horizontally, 1 is unflipped and 0
  // flipped. showOrientations and takeOrientations use the same numbers.
  mVerticalOrientation = (stair.flags() & kTopToBottom) != 0 ? 1 : 0;
  mOrientable = isOrientable(stair);
  mAllSpiral = spiralOf(stair) != nullptr;
  if (const QorStairShapeSpiral* spiral = spiralOf(stair)) {
    mArcConstraint = spiral->arcConstraint();
    mAngle.setValue(degrees(constraintAngle(stair, mArcConstraint)), false);
  }
  if (mOrientable)
    mHorizontalOrientation = shapeFlipped(stair) ? 0 : 1;
  if (radius > 0.0) {
    mRadius.setValue(radius, false);
  } else {
    // A stair without a usable radius still gets a positive number, which is the kind of value
    // this box is set up for, and the varies mark tells that it is not a real one.
    mRadius.setValue(1.0, false);
    mRadius.varies = true;
  }
}

// Compares one more stair with the values of the first. The varies marks are only ever set here
// and not cleared, so the order of the further stairs makes no difference to them.
void QorUiDlgStairModify::loadFurther(const QorDbStair& stair)
{
  double width = 0.0;
  // A stair without a single width counts as different, even when the first stair had none either.
  if (stair.getWidth(width) != Kymo::eOk || differsFrom(width, mWidth.value()))
    mWidth.varies = true;
  const QorStairCalculationRules& rules = stair.calculationRules();
  // The shown height is converted with this stair's own offsets, so what is compared is what the
  // box would show. If 120 is shown and this stair has A = 0 and B = 2, a stored height of 118
  // counts as equal.
  if (differsFrom(rules.height(), storedHeight(&stair)))
    mHeight.varies = true;
  if (differsFrom(rules.tread(), mTread.value()))
    mTread.varies = true;
  mStyleVaries = mStyleVaries || stair.styleId() != mStyleId;
  mJustificationVaries = mJustificationVaries || stair.justification() != mJustification;
  mTerminateWithVaries = mTerminateWithVaries || stair.terminateWith() != mTerminateWith;
  const double radius = spiralRadiusShown(stair);
  if (differsFrom(radius, mRadius.value()))
    mRadius.varies = true;
  // Once the state is kOrientationVaries it stays so: a bottom to top stair leaves it alone and a
  // top to bottom one sets it again.
  if ((mVerticalOrientation == 1) != ((stair.flags() & kTopToBottom) != 0))
    mVerticalOrientation = kOrientationVaries;
  mOrientable = mOrientable && isOrientable(stair);
  const QorStairShapeSpiral* spiral = spiralOf(stair);
  // The first stair that is not a spiral ends the all-spiral state, and updateControlStates then
  // hides the spiral controls.
  if (mAllSpiral && !spiral) {
    mRadius.setValue(1.0, false);
    mRadius.varies = true;
    mAllSpiral = false;
  }
  if (spiral) {
    // Under different constraints the box would hold different kinds of angle, so the values are
    // not compared at all. With the same constraint they are compared in radians.
    if (spiral->arcConstraint() != mArcConstraint) {
      mArcConstraintVaries = true;
      mAngle.varies = true;
    } else if (std::fabs(constraintAngle(stair, mArcConstraint) - radians(mAngle.value())) >
               kAngleTolerance) {
      mAngle.varies = true;
    }
  }
  if (isOrientable(stair) && (mHorizontalOrientation == 0) != shapeFlipped(stair))
    mHorizontalOrientation = kOrientationVaries;
}

// Controls ----------------------------------------------------------------

BOOL QorUiDlgStairModify::OnInitDialog()
{
  const BOOL result = QorUiDlgElementModify::OnInitDialog();
  SetWindowText(qorEdifexText(kCaption).c_str());
  const QorCommonImages images;
  for (const auto& [id, icon] : kOrientationIcons)
    if (CWnd* button = GetDlgItem(id))
      images.setButtonIcon(icon, button->GetSafeHwnd(), true);
  updateControlStates();
  return result;
}

void QorUiDlgStairModify::initControls()
{
  QorUiDlgElementModify::initControls();
  // The varies entry goes into the list before the test for a window, because enableControls looks
  // it up by name even when there is none.
  qorShowVariesEntry(mStyleList, mStyleVaries);
  if (!GetSafeHwnd())
    return;
  mStyleCombo.fillFromList(mStyleList, -1);
  updateControlStates();
  mJustifyCombo.showVariesItem(mJustificationVaries);
  mTermWithCombo.showVariesItem(mTerminateWithVaries);
  // This runs again after a reload, so the old entries have to go first. The list index serves as
  // the constraint's code, which ties the order of the texts to the codes; the varies entry comes
  // last, at index 3.
  mArcConstraintCombo.ResetContent();
  for (unsigned text : kArcConstraintTexts)
    mArcConstraintCombo.AddString(qorEdifexText(text).c_str());
  if (mArcConstraintVaries)
    mArcConstraintCombo.AddString(qorVariesText);
}

void QorUiDlgStairModify::enableControls()
{
  QorUiDlgElementModify::enableControls();
  // No single style belongs to the stairs now. The null id keeps applyToObject and drawInViewer
  // from setting one.
  if (mStyleVaries)
    mStyleId = KyDbObjectId();
  if (!(mStyleVaries ? mStyleList.findName(QorRmCString(qorVariesText), mStyleIndex)
                     : mStyleList.findId(mStyleId, mStyleIndex)))
    mStyleIndex = -1;
  mJustificationShown = mJustification;
  mArcConstraintShown = mArcConstraintVaries ? kArcConstraintVaries : mArcConstraint;
  // The limits come first because they set mSpinStep, which the position is divided by. An angle
  // of 27 with a step of 5 gives position 5, the step just below it; stepAngle builds on that
  // rounding.
  if (mArcConstraint != QorStairShapeSpiral::kFreeArc) {
    setConstraintLimits(mArcConstraint);
    setSpinPosition(static_cast<int>(std::floor(mAngle.value() / mSpinStep)));
  }
  if (!GetSafeHwnd())
    return;
  mStyleCombo.SetCurSel(mStyleIndex);
  if (mJustificationVaries)
    mJustificationShown = mJustifyCombo.selectVariesItem();
  else
    mJustifyCombo.selectJustifyIndex(mJustification);
  mArcConstraintCombo.SetCurSel(mArcConstraintShown);
  if (mTerminateWithVaries)
    mTermWithCombo.selectVariesItem();
  else
    mTermWithCombo.selectValue(mTerminateWith);
  // Pushes the box values and the orientation states to the window once all selections are made.
  UpdateData(FALSE);
  updateControlStates();
}

void QorUiDlgStairModify::showItem(int id, bool shown)
{
  if (CWnd* item = GetSafeHwnd() ? GetDlgItem(id) : nullptr)
    item->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

// Also false while the dialog has no window.
bool QorUiDlgStairModify::treadBoxEnabled() const
{
  CWnd* box = GetSafeHwnd() ? GetDlgItem(kTreadBox) : nullptr;
  return box && box->IsWindowEnabled();
}

// Reads every stair again to settle two things: whether the tread may be typed, and which radius
// follows from the angle in the box. It then shows, hides and enables the controls to match.
// Stairs that cannot be opened are passed over.
void QorUiDlgStairModify::updateControlStates()
{
  bool allTreadInput = true;
  bool radiiDiffer = false, radiusKnown = false;
  double radius = 0.0;
  for (const KyDbObjectId& id : getIds()) {
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    if (!stair)
      continue;
    const QorStairCalculationRules& rules = stair->calculationRules();
    // A single stair whose rules do not take the tread as input is enough to disable the box for
    // all of them.
    allTreadInput =
        allTreadInput && (rules.calculationFlags() & QorStairCalculationRules::kTreadInput) != 0;
    if (!spiralOf(*stair) || radiiDiffer)
      continue;
    const double angle = radians(mAngle.value());
    // A free arc has no angle to derive a radius from, and an angle of zero would be a division by
    // zero. Either way no common radius is shown.
    if (mArcConstraint == QorStairShapeSpiral::kFreeArc || angle <= 0.0) {
      radiiDiffer = true;
      continue;
    }
    // Radius is arc length divided by angle in radians. A run length of 157.08 over a fixed arc of
    // 90 degrees gives 100; a tread of 10 at a fixed tread angle of 5 degrees gives about 114.6.
    const double derived =
        (mArcConstraint == QorStairShapeSpiral::kFixedArcAngle ? rules.runLength()
                                                               : rules.tread()) /
        angle;
    if (radiusKnown && differsFrom(derived, radius))
      radiiDiffer = true;
    radius = derived;
    radiusKnown = true;
  }
  // With a fixed angle the radius is a result, so the derived one replaces whatever the box held.
  // With a free arc the box is left to the user.
  if (mAllSpiral && mArcConstraint != QorStairShapeSpiral::kFreeArc) {
    if (radiiDiffer || !radiusKnown) {
      mRadius.varies = true;
    } else {
      mRadius.varies = false;
      mRadius.setValue(radius, true);
    }
  }
  if (!GetSafeHwnd())
    return;
  enableItem(kTreadBox, allTreadInput);
  for (int id : kSpiralControls)
    showItem(id, mAllSpiral);
  for (int id : kOrientationControls)
    showItem(id, mOrientable);
  // Ending with a landing length (code 2) and running top to bottom exclude each other. The
  // buttons are blocked here; onTermWithSelected refuses the same pair from the other side.
  const bool endsOnLanding = mTerminateWith == 2 && !mTerminateWithVaries;
  enableItem(kTopToBottomButton, !endsOnLanding);
  enableItem(kBottomToTopButton, !endsOnLanding);
  if (mAllSpiral) {
    // Either the radius or the angle can be typed, not both: a free arc opens the radius box, a
    // fixed one the angle box and its spin buttons.
    const bool free = mArcConstraint == QorStairShapeSpiral::kFreeArc;
    enableItem(kAngleBox, !free);
    enableItem(kAngleSpin, !free);
    enableItem(kRadiusBox, free);
  }
  UpdateData(FALSE);
}

// Orientation and spiral values count only while their controls apply, so a leftover mark from a
// mixed selection does not matter. drawInViewer asks this before it draws one stair on behalf of
// several.
bool QorUiDlgStairModify::anyValueVaries() const
{
  return mStyleVaries || mJustificationVaries || mTerminateWithVaries || mWidth.varies ||
         mHeight.varies || mTread.varies || mVerticalOrientation == kOrientationVaries ||
         (mOrientable && mHorizontalOrientation == kOrientationVaries) ||
         (mAllSpiral && (mArcConstraintVaries || mRadius.varies || mAngle.varies));
}

void QorUiDlgStairModify::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgElementModify::DoDataExchange(dx);
  qorDdxComboExJustify(dx, kJustifyCombo, mJustifyCombo);
  DDX_Control(dx, kArcConstraintCombo, mArcConstraintCombo);
  qorDdxComboExObject(dx, kStyleCombo, mStyleCombo);
  for (const auto& [id, box] : {std::pair<int, QorEditBoxDist*>{kHeightBox, &mHeight},
                                {kWidthBox, &mWidth},
                                {kTreadBox, &mTread},
                                {kRadiusBox, &mRadius},
                                {kAngleBox, &mAngle}})
    qorDdxEditBox(dx, id, *box);
  qorDdxComboExBase(dx, kTermWithCombo, mTermWithCombo);
  // Runs after the other controls are exchanged. UpdateData(TRUE) reads the four buttons into the
  // two states, UpdateData(FALSE) presses them to match.
  if (dx->m_bSaveAndValidate)
    takeOrientations();
  else
    showOrientations();
}

void QorUiDlgStairModify::showOrientations()
{
  // kOrientationVaries is neither 0 nor 1, so both buttons of a pair are pressed for it.
  const std::pair<int, bool> pressed[] = {{kUnflippedButton, mHorizontalOrientation != 0},
                                          {kFlippedButton, mHorizontalOrientation != 1},
                                          {kTopToBottomButton, mVerticalOrientation != 0},
                                          {kBottomToTopButton, mVerticalOrientation != 1}};
  for (const auto& [id, on] : pressed)
    CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
}

void QorUiDlgStairModify::takeOrientations()
{
  // Reads a pair back: only the first pressed is 1, only the second is 0. Both pressed means
  // varies, as showOrientations draws it, and so does neither.
  const auto state = [this](int first, int second) {
    const bool a = IsDlgButtonChecked(first) == BST_CHECKED;
    const bool b = IsDlgButtonChecked(second) == BST_CHECKED;
    return a && !b ? 1 : b && !a ? 0 : kOrientationVaries;
  };
  mHorizontalOrientation = state(kUnflippedButton, kFlippedButton);
  mVerticalOrientation = state(kTopToBottomButton, kBottomToTopButton);
}

void QorUiDlgStairModify::setConstraintLimits(int constraint)
{
  // A free arc matches neither case and leaves the former limits and step in place.
  if (constraint == QorStairShapeSpiral::kFixedArcAngle) {
    mAngle.checkKind = QorEditBoxDist::kNotNegative;
    mSpinStep = 5.0;
    // The range counts steps, not degrees. At 5 degrees a step, 2 to 14400 covers 10 to 72000
    // degrees.
    setSpinRange(2, 14400);
  } else if (constraint == QorStairShapeSpiral::kFixedTreadAngle) {
    mAngle.checkKind = QorEditBoxDist::kInRange;
    // Box and spin agree here: with a step of 1 the positions 1 to 30 are the degrees themselves.
    mAngle.setRange(1.0, 30.0);
    mSpinStep = 1.0;
    setSpinRange(1, 30);
  }
}

void QorUiDlgStairModify::setSpinRange(int low, int high)
{
  // The range is kept here as well as in the control, because stepAngle clamps against these
  // members and works without a window.
  mSpinLow = low;
  mSpinHigh = high;
  if (GetSafeHwnd())
    itemMessage(kAngleSpin, UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
}

void QorUiDlgStairModify::setSpinPosition(int position)
{
  mSpinPosition = position;
  if (GetSafeHwnd())
    itemMessage(kAngleSpin, UDM_SETPOS32, 0, static_cast<LPARAM>(position));
}

// Handlers ----------------------------------------------------------------

void QorUiDlgStairModify::changed()
{
  setModified(true);
  updateViewer(true);
}

void QorUiDlgStairModify::onHeightTreadOrAngle()
{
  const bool differs = differsFrom(mHeight.value(), mRememberedHeight) ||
                       differsFrom(mTread.value(), mRememberedTread);
  if (!committedChange(differs))
    return;
  mRememberedHeight = mHeight.value();
  mRememberedTread = mTread.value();
  changed();
}

void QorUiDlgStairModify::onWidth()
{
  // The width last accepted is remembered, so committing the same number again is no difference.
  if (!committedChange(differsFrom(mWidth.value(), mRememberedWidth)))
    return;
  mRememberedWidth = mWidth.value();
  changed();
}

void QorUiDlgStairModify::setJustification(int code)
{
  mJustification = code;
  mJustificationVaries = false;
  mJustificationShown = code;
}

void QorUiDlgStairModify::onJustifySelected()
{
  const int at = mJustifyCombo.GetCurSel();
  if (at < 0)
    return;
  // The entry for differing values is a valid choice: it sets the mark, and applyToObject then
  // leaves each stair's justification alone.
  if (at == mJustifyCombo.findVariesItem()) {
    mJustificationVaries = true;
  } else {
    const int position = mJustifyCombo.justifyIndexAt(at);
    // An entry that stands for no justification changes nothing.
    if (position < 0)
      return;
    mJustificationVaries = false;
    mJustification = position;
  }
  mJustificationShown = at;
  changed();
}

// A null id means that the styles vary. An id missing from the list still becomes the chosen
// style, but with index -1 nothing is selected in the combo.
void QorUiDlgStairModify::chooseStyle(KyDbObjectId id)
{
  mStyleId = id;
  mStyleVaries = id.isNull();
  if (!mStyleList.findId(id, mStyleIndex))
    mStyleIndex = -1;
}

void QorUiDlgStairModify::onStyleSelected()
{
  const int at = mStyleCombo.GetCurSel();
  if (at < 0)
    return;
  QorRmCString name;
  KyDbObjectId id;
  const int before = mStyleIndex;
  mStyleIndex = at;
  // The list gives the varies entry a null id, which sets the mark; a real style clears it.
  if (mStyleList.getAt(at, name, id)) {
    mStyleId = id;
    mStyleVaries = id.isNull();
  }
  // Choosing the entry that was already selected neither marks the dialog as modified nor redraws
  // the preview.
  if (at == before)
    return;
  updateControlStates();
  changed();
  mStyleCombo.SetFocus();
}

void QorUiDlgStairModify::onTermWithSelected()
{
  // The varies item has to be recognised by its item data, since currentValue() would report it as
  // 0.
  mTerminateWithVaries = mTermWithCombo.itemDataAt(mTermWithCombo.GetCurSel()) ==
                         QorUiComboExStairTermWith::kVariesCode;
  if (!mTerminateWithVaries) {
    const int code = mTermWithCombo.currentValue();
    // A flight drawn top to bottom can't end on a landing.
    if (code == 2 && mVerticalOrientation == 1) {
      // Puts the former choice back, and the dialog is not marked as modified.
      mTermWithCombo.selectValue(mTerminateWith);
    } else {
      mTerminateWith = code;
      setModified(true);
    }
  }
  updateControlStates();
  updateViewer(true);
}

void QorUiDlgStairModify::onArcConstraintSelected()
{
  const int at = mArcConstraintCombo.GetCurSel();
  // Picking the same entry again must not reload the angle from the stairs, as that would
  // overwrite one already typed.
  if (at < 0 || at == mArcConstraintShown)
    return;
  if (at == kArcConstraintVaries) {
    mArcConstraintVaries = true;
  } else {
    mArcConstraintVaries = false;
    mArcConstraint = at;
    setConstraintLimits(at);
    // Looks for one angle shared by all spirals under the new constraint. The first spiral sets
    // it, and the first one to differ by more than the tolerance ends the search.
    bool first = true, agree = true;
    double angle = 0.0;
    for (const KyDbObjectId& id : getIds()) {
      KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
      if (!stair || !spiralOf(*stair))
        continue;
      const double own = constraintAngle(*stair, at);
      if (!first && std::fabs(own - angle) > kAngleTolerance) {
        agree = false;
        break;
      }
      angle = first ? own : angle;
      first = false;
    }
    // When no spiral was found, `first` is still true and `agree` too, so neither branch runs and
    // the box keeps its value.
    if (agree && !first) {
      mAngle.varies = false;
      mAngle.setValue(degrees(angle), true);
    } else if (!agree) {
      mAngle.varies = true;
    }
  }
  mArcConstraintShown = at;
  updateControlStates();
  changed();
}

void QorUiDlgStairModify::onOrientationButton(int id)
{
  // Either button of a pair flips the whole pair: at state 1, pressing the flipped button gives 0,
  // and so does pressing the unflipped one again. From the varies state the pressed button wins.
  const auto toggle = [](int& state, int fromVaries) {
    state = state == kOrientationVaries ? fromVaries : 1 - state;
  };
  if (id == kUnflippedButton)
    toggle(mHorizontalOrientation, 1);
  else if (id == kFlippedButton)
    toggle(mHorizontalOrientation, 0);
  else if (id == kTopToBottomButton)
    toggle(mVerticalOrientation, 1);
  else
    toggle(mVerticalOrientation, 0);
  // Redraws both buttons of the pair from the new state, in place of whatever the click itself did
  // to the one pressed.
  UpdateData(FALSE);
  changed();
}

// With 27 degrees typed, a step of 5 and position 5, stepping up goes to position 6 and 30
// degrees. Stepping down finds 25 already below 27, so the position stays and the angle becomes
// 25.
void QorUiDlgStairModify::stepAngle(int delta)
{
  const double angle = mAngle.value();
  const double current = mSpinPosition * mSpinStep;
  int position = mSpinPosition;
  double stepped = current;
  // A typed angle between two steps goes first to the step beyond it.
  if (!((delta > 0 && current > angle) || (delta < 0 && current < angle))) {
    // At the end of the range the position stays where it is, however large the delta.
    position = std::clamp(mSpinPosition + delta, mSpinLow, mSpinHigh);
    stepped = position * mSpinStep;
  }
  setSpinPosition(position);
  mAngle.varies = false;
  mAngle.setValue(stepped, true);
  if (GetSafeHwnd())
    UpdateData(FALSE);
  changed();
}

BOOL QorUiDlgStairModify::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->idFrom != static_cast<UINT_PTR>(kAngleSpin) ||
      header->code != UDN_DELTAPOS)
    return QorUiDlgElementModify::OnNotify(wParam, lParam, result);
  // Only the delta is taken from the notification. The angle follows from mSpinPosition, not from
  // the position the control holds.
  stepAngle(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
  if (result)
    *result = 0;
  return TRUE;
}

LRESULT QorUiDlgStairModify::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case kHeightTreadOrAngleCommitted:
    // The commit messages of the boxes set up in the constructor arrive here; 1 answers that the
    // message was dealt with.
    onHeightTreadOrAngle();
    return 1;
  case kWidthCommitted:
    onWidth();
    return 1;
  case kRadiusCommitted:
    // There is no remembered radius to compare with, so every commit of this box marks the dialog
    // as modified and redraws.
    changed();
    return 1;
  default:
    return QorUiDlgElementModify::WindowProc(message, wParam, lParam);
  }
}

BOOL QorUiDlgStairModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // A choice made by the keyboard or the mouse alike.
  if (code == CBN_SELENDOK || code == CBN_SELCHANGE) {
    // One choice can send both codes, so a handler may run twice. onStyleSelected and
    // onArcConstraintSelected return early the second time, because the index is then unchanged.
    switch (id) {
    case kJustifyCombo:
      onJustifySelected();
      return TRUE;
    case kArcConstraintCombo:
      onArcConstraintSelected();
      return TRUE;
    case kStyleCombo:
      onStyleSelected();
      return TRUE;
    case kTermWithCombo:
      onTermWithSelected();
      return TRUE;
    default:
      break;
    }
  }
  if (code == BN_CLICKED && id == kRulesButton) {
    editCalculationRules();
    return TRUE;
  }
  if (code == BN_CLICKED && (id == kComponentsButton || id == kLandingsButton)) {
    editOwnSettings(id);
    return TRUE;
  }
  if (code == BN_CLICKED && (id == kUnflippedButton || id == kFlippedButton ||
                             id == kTopToBottomButton || id == kBottomToTopButton)) {
    onOrientationButton(id);
    return TRUE;
  }
  return QorUiDlgElementModify::OnCommand(wParam, lParam);
}

void QorUiDlgStairModify::editCalculationRules()
{
  QorUiWshtStairCalculationRules rules(this, getIds());
  // An OK means that the stairs themselves may have changed, so the values shown are read from
  // them again.
  if (rules.DoModal() == IDOK)
    reloadWrittenStairs();
}

void QorUiDlgStairModify::editOwnSettings(int button)
{
  // The two sheets share a base class, so showing the sheet and reloading afterwards is the same
  // for both buttons.
  std::unique_ptr<QorUiWshtStairOwnSettings> sheet;
  if (button == kComponentsButton)
    sheet = std::make_unique<QorUiWshtStairComponents>(this, getIds());
  else
    sheet = std::make_unique<QorUiWshtStairLandingExtensions>(this, getIds());
  if (sheet->DoModal() == IDOK)
    reloadWrittenStairs();
}

void QorUiDlgStairModify::reloadWrittenStairs()
{
  // The reload is not an edit by the user, so the modified state from before is put back after it.
  // Loading has to come before the two control steps, which show what was loaded.
  const bool modified = isModified();
  loadFromObjects();
  initControls();
  enableControls();
  setModified(modified);
  updateViewer(true);
}

// Applying ----------------------------------------------------------------

void QorUiDlgStairModify::applyToObject(KyDbObject* object)
{
  // Writes the dialog's values to one stair in a fixed order: justification and width, rules,
  // radius and direction, then a recalculation, and after it style, termination, spiral angle and
  // flip. Values that vary or were not changed are left to the stair.
  QorDbStair* stair = object ? QorDbStair::cast(object) : nullptr;
  if (!stair)
    return;
  bool touched = false;
  // The setter runs before this is called, as its argument. `touched` only records whether any of
  // the writes succeeded.
  const auto write = [&touched](Kymo::ErrorStatus es) { touched = touched || es == Kymo::eOk; };
  if (!mJustificationVaries)
    write(stair->setJustification(mJustification));
  if (mWidth.isValueChanged())
    write(stair->setWidthChecked(mWidth.value()));
  QorStairCalculationRules rules = stair->calculationRules();
  bool rulesChanged = false;
  // The height goes back through this stair's own offsets. The setter stands left of the ||, so it
  // is called whatever rulesChanged already holds.
  if (mHeight.isValueChanged())
    rulesChanged = rules.setHeight(storedHeight(stair)) == Kymo::eOk || rulesChanged;
  if (mTread.isValueChanged())
    rulesChanged = rules.setTread(mTread.value()) == Kymo::eOk || rulesChanged;
  if (rulesChanged)
    write(stair->setCalculationRules(rules));
  // Comes after justification and width, because the offset between shown radius and path is
  // worked out from the stair as it now stands.
  if (mRadius.isValueChanged())
    write(applySpiralRadius(*stair, mRadius.value()));
  if (mVerticalOrientation != kOrientationVaries) {
    // Only the direction bit is changed: flags 5 become 1 for bottom to top, and 1 becomes 5 for
    // top to bottom.
    const std::int32_t flags =
        mVerticalOrientation == 1 ? stair->flags() | kTopToBottom : stair->flags() & ~kTopToBottom;
    if (flags != stair->flags())
      stair->setFlags(flags);
  }
  // The stair's own inputs: a tread or height written here stays as given.
  if (touched)
    stair->recalculate(stair->calculationRules().calculationFlags());
  // The style is set only when it differs from the stair's present one, so an unchanged style does
  // not count as a write.
  if (!mStyleVaries && !mStyleId.isNull() && mStyleId != stair->styleId())
    write(stair->setStyleId(mStyleId));
  if (!mTerminateWithVaries)
    write(stair->setTerminateWith(mTerminateWith));
  if (mAllSpiral && !mArcConstraintVaries)
    if (const QorStairShapeSpiral* spiral = spiralOf(*stair)) {
      // Constraint and angle are set on a copy, and the stair gets it only if it differs from the
      // present shape. The angle is written only when the box was changed, so each stair otherwise
      // keeps its own.
      auto shape = std::make_unique<QorStairShapeSpiral>(*spiral);
      shape->setArcConstraint(mArcConstraint);
      if (mAngle.isValueChanged() && mArcConstraint == QorStairShapeSpiral::kFixedArcAngle)
        shape->setArcAngle(radians(mAngle.value()));
      else if (mAngle.isValueChanged() && mArcConstraint == QorStairShapeSpiral::kFixedTreadAngle)
        shape->setTreadAngle(radians(mAngle.value()));
      if (!shape->isEqualTo(*spiral))
        stair->setShape(std::move(shape));
    }
  // Applies to U-shaped and spiral stairs alike, and only while all the stairs are of these kinds.
  // State 0 means flipped.
  if (mOrientable && mHorizontalOrientation != kOrientationVaries)
    setShapeFlipped(*stair, mHorizontalOrientation == 0);
  if (touched)
    stair->update();
}

void QorUiDlgStairModify::matchFrom(const QorDbStair& stair, bool style, bool width, bool height,
                                    bool tread)
{
  if (style)
    chooseStyle(stair.styleId());
  double w = 0.0;
  // A stair without a single width has nothing to match, so the box keeps its value.
  if (width && stair.getWidth(w) == Kymo::eOk) {
    mWidth.varies = false;
    mWidth.setValue(w, true);
  }
  if (height) {
    mHeight.varies = false;
    mHeight.setValue(stair.calculationRules().height(), true);
  }
  if (tread) {
    mTread.varies = false;
    mTread.setValue(stair.calculationRules().tread(), true);
  }
  // Selects the matched style in the combo and pushes the boxes to the window before the preview
  // is drawn.
  enableControls();
  changed();
}

int QorUiDlgStairModify::editInPropertyPalette()
{
  qorShowPropertyPalette();
  return qorEditInPropertyPalette(getIds());
}

// Preview -----------------------------------------------------------------

void QorUiDlgStairModify::drawInViewer(QorStreamKymo* stream)
{
  if (!stream || getIds().empty())
    return;
  // One picture cannot stand for stairs that differ, so the varies text is drawn instead. A single
  // stair is drawn even when one of its values is marked as varying.
  if (getIds().size() > 1 && anyValueVaries()) {
    stream->textWithHeight(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 100, 1,
                           0, qorVariesText);
    return;
  }
  std::unique_ptr<QorDbStair> sample;
  {
    // The first stair is open only inside this block. Everything below works on its clone, so the
    // preview does not write to the drawing.
    KyDbOpenGuard<QorDbStair> first(getIds().front(), KyDbOpenMode::eForRead);
    if (!first)
      return;
    sample.reset(QorDbStair::cast(first->clone()));
  }
  if (!sample)
    return;
  qorApplyDefaultLayerKey(sample.get());
  if (!mStyleId.isNull())
    sample->setStyleId(mStyleId);
  if (!mJustificationVaries)
    sample->setJustification(mJustification);
  sample->setWidthChecked(mWidth.value());
  QorStairCalculationRules rules = sample->calculationRules();
  // The shown height is converted with the clone's own offsets, as applyToObject does for the real
  // stair.
  rules.setHeight(storedHeight(sample.get()));
  rules.setTread(mTread.value());
  sample->setCalculationRules(rules);
  sample->setFlags(mVerticalOrientation == 1 ? sample->flags() | kTopToBottom
                                             : sample->flags() & ~kTopToBottom);
  if (const QorStairShapeSpiral* spiral = mAllSpiral ? spiralOf(*sample) : nullptr) {
    // Either the radius or the angle shapes the spiral. A free arc, or constraints that differ,
    // uses the radius from the box; a fixed angle leaves the radius to the recalculation below.
    if (mArcConstraintVaries || mArcConstraint == QorStairShapeSpiral::kFreeArc) {
      applySpiralRadius(*sample, mRadius.value());
    } else {
      auto shape = std::make_unique<QorStairShapeSpiral>(*spiral);
      shape->setArcConstraint(mArcConstraint);
      if (mArcConstraint == QorStairShapeSpiral::kFixedArcAngle)
        shape->setArcAngle(radians(mAngle.value()));
      else
        shape->setTreadAngle(radians(mAngle.value()));
      sample->setShape(std::move(shape));
    }
  }
  if (mOrientable)
    setShapeFlipped(*sample, mHorizontalOrientation == 0);
  // Runs with the clone's own calculation flags, after rules and shape are set, so the picture
  // follows from all of them.
  sample->recalculate(sample->calculationRules().calculationFlags());
  if (!mTerminateWithVaries)
    sample->setTerminateWith(mTerminateWith);
  sample->update();
  stream->drawEntity(sample.get(), true);
}
