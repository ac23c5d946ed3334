// QorUiDlgSlabModify.cpp - the slab modify dialog.
#include "QorUiDlgSlabModify.h"

#include <cmath>

#include "EdifexApp.h"
#include "KyDbAccess.h"
#include "KyGeContext.h"
#include "KyWinPaint.h"
#include "QorDbAccessUtils.h"
#include "QorDbSlabBase.h"
#include "QorEdUtils.h"
#include "QorSlabHelpers.h"
#include "QorSlabStyles.h"
#include "QorStreamKymo.h"
#include "QorUiCmd.h"
#include "QorUiMarkers.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiTextColors.h"

namespace {

// Edits the style, thickness, slope and pivot of one or more slabs through a single set of values.
// loadFromObject takes the first slab as the baseline and flags what differs in the later ones;
// applyToObject writes the values back slab by slab. Typed values arrive in WindowProc as the
// boxes' own messages and a style choice arrives in OnCommand; their handlers update the members
// and finish with changed(), which refreshes the controls and the viewer. The slope is held as an
// angle in mSlope, with rise and run as another way to show and enter it.
enum SlabModifyText : unsigned {
  kSlabModifyThicknessLabel = 4045,
  kSlabModifyRiseLabel = 4028,
  kSlabModifyRunLabel = 4036,
  kSlabModifySlopeLabel = 4038,
  kSlabModifyStyleName = 4915,
  kSlabModifyRefused = 6431,
  kSlabModifyCaption = 6856,
  kRoofSlabModifyCaption = 6853,
  kSlabModifyPivotText = 6644,
  kRoofSlabModifyPivotText = 6643,
};
// These labels are coloured together by how the slope compares with the style's default.
// enableControls repeats the same ids to repaint them, so a change here has to be made there too.
constexpr int kSlabModifySlopeLabels[] = {3427, 3432, 3433};
/// Half the sample slab's width.
constexpr double kSlabModifySampleHalf = 30.0;

bool slabModifyIsSlopeLabel(int id)
{
  return std::find(std::begin(kSlabModifySlopeLabels), std::end(kSlabModifySlopeLabels), id) !=
         std::end(kSlabModifySlopeLabels);
}

} // namespace

QorUiDlgSlabModify::QorUiDlgSlabModify(bool roofSlabs, const KyDbObjectIdArray& ids)
    : QorUiDlgElementModify(qorEdifexApp(), kTemplate, ids), mRoof(roofSlabs),
      mStyleCombo(roofSlabs ? QorDbRoofSlabStyle::desc() : QorDbSlabStyle::desc()),
      mThickness(qorEdifexText(kSlabModifyThicknessLabel).c_str(), QorEditBoxDist::kPositive),
      mSlope(qorEdifexText(kSlabModifySlopeLabel).c_str(), QorEditBoxAngle::kAngleInRange),
      mRise(qorEdifexText(kSlabModifyRiseLabel).c_str(), QorEditBoxDist::kAny),
      mRun(qorEdifexText(kSlabModifyRunLabel).c_str(), QorEditBoxDist::kAny), mStyleList(false)
{
  // A slab's slope lies strictly between minus and plus a right angle.
  const double steepest = std::numbers::pi / 2.0 - 1e-6;
  // The limit stays 1e-6 short of the right angle, at about 1.570795, because the rise over a
  // given run has no finite value at the right angle itself.
  mSlope.setRange(-steepest, steepest);
  const std::pair<QorEditBoxDist*, UINT> boxes[] = {{&mThickness, kThicknessCommitted},
                                                    {&mSlope, kSlopeCommitted},
                                                    {&mRise, kRiseCommitted},
                                                    {&mRun, kRunCommitted}};
  // Each box gets its own message number, which is how WindowProc tells which value was committed.
  for (const auto& [box, message] : boxes) {
    box->allowVaries = true;
    box->notifyMessage = message;
  }
  watchTyping(kThicknessBox, mThickness);
  watchTyping(kSlopeBox, mSlope);
  watchTyping(kRiseBox, mRise);
  watchTyping(kRunBox, mRun);
  qorListSlabStylesOfKind(roofSlabs ? 1 : 0, mStyleList);
}

void QorUiDlgSlabModify::loadFromObject(KyDbObject* object)
{
  const QorDbSlabBase* slab = object ? QorDbSlabBase::cast(object) : nullptr;
  if (!slab)
    return;
  if (getLoadCount() == 0)
    mLoaded = 0;
  // mLoaded counts slabs only, so an object of another kind in the selection never becomes the
  // baseline the others are compared with.
  const bool first = mLoaded++ == 0;
  if (first) {
    mReferenceRun = qorSlabReferenceRun(slab->database());
    mStyleId = slab->styleId();
    mStylesVary = mThicknessVaries = mSlopeVaries = mPivotVaries = false;
    mPivot = slab->pivot();
    mFirstThickness = slab->thickness();
    mSingle = true;
    for (QorEditBoxDist* box :
         {&mThickness, static_cast<QorEditBoxDist*>(&mSlope), &mRise, &mRun}) {
      box->varies = false;
      box->valueChanged = false;
    }
    // A slab supplies only an angle here, so the run starts at the reference run and the rise is
    // worked out over it.
    mRun.setValue(mReferenceRun, false);
    mRise.setValue(qorSlabRiseFromSlope(slab->slope(), mReferenceRun), false);
    updateStyleThickness(mStyleId, false);
  } else {
    mSingle = false;
    // Once a loaded style fixes the thickness, the later styles are not looked up: the box then
    // stays closed for the whole selection.
    if (slab->styleId() != mStyleId) {
      mStylesVary = true;
      if (!mStyleFixesThickness)
        updateStyleThickness(slab->styleId(), false);
    }
    // The flag is sticky and compares with the first slab: for pivots at heights 0, 10 and 0 it
    // turns true at the second slab and stays true at the third.
    mPivotVaries = mPivotVaries || !slab->pivot().isEqualTo(mPivot);
  }
  // Has to come after updateStyleThickness, which decides the flag; otherwise the slab's own
  // thickness would replace the fixed one shown in the box.
  if (!mStyleFixesThickness) {
    loadValue(mThickness, slab->thickness(), first);
    mThicknessVaries = mThickness.varies;
  }
  loadValue(mSlope, slab->slope(), first);
  // Taken once, at the first slab whose slope differs. No single rise fits the selection any more,
  // while the run goes back to the reference run so that a slope entered later has a length to be
  // measured over.
  if (mSlope.varies && !mSlopeVaries) {
    mSlopeVaries = true;
    mRise.varies = true;
    mRun.setValue(mReferenceRun, false);
  }
}

// Caches what the style says about thickness and slope. A null id or a style that can't be opened
// clears only mStyleKnown and leaves the earlier defaults and mStyleFixesThickness in place, so a
// caller that needs a fresh flag resets it first, as chooseStyle does. Pass chosen as true only
// for a style picked in the dialog, since it marks the fixed thickness as a changed value.
void QorUiDlgSlabModify::updateStyleThickness(KyDbObjectId id, bool chosen)
{
  QorSlabStyleBase* style = nullptr;
  if (id.isNull() || QorSlabStyleBase::openStyle(style, id, KyDbOpenMode::eForRead) != Kymo::eOk) {
    mStyleKnown = false;
    return;
  }
  mStyleKnown = true;
  mStyleDefaultThickness = style->defaultThickness();
  mStyleDefaultSlope = style->defaultSlope();
  mStyleFixesThickness = style->fixesThickness();
  // Shown as the style fixes it; written only for a style chosen here, so
  // that slabs of other styles keep their own.
  if (mStyleFixesThickness) {
    mThickness.varies = false;
    mThickness.setValue(style->fixedThickness(), chosen);
  }
  style->close();
}

// Collects the changes as named steps, so that the names of those a slab refuses can be printed
// with its handle. Rise and run add no step of their own: they have already been turned into the
// slope angle.
void QorUiDlgSlabModify::applyToObject(KyDbObject* object)
{
  QorDbSlabBase* slab = object ? QorDbSlabBase::cast(object) : nullptr;
  if (!slab)
    return;
  std::vector<QorElementChange<QorDbSlabBase>> changes;
  // "*VARIES*" leaves each slab its own style.
  if (!mStylesVary && !mStyleId.isNull())
    changes.push_back({qorEdifexText(kSlabModifyStyleName), [id = mStyleId](QorDbSlabBase& to) {
                         return to.styleId() == id ? Kymo::eOk : to.setStyleId(id);
                       }});
  qorAddBoxChange(changes, mThickness,
                  [](QorDbSlabBase& to, double value) { return to.setThickness(value); });
  qorAddBoxChange(changes, mSlope,
                  [](QorDbSlabBase& to, double value) { return to.setSlope(value); });
  // One pivot point written to several slabs would give them all the same one, so it is offered
  // for a single slab only.
  if (mSingle)
    changes.push_back({qorEdifexText(kSlabModifyPivotText), [pivot = mPivot](QorDbSlabBase& to) {
                         return to.pivot().isEqualTo(pivot) ? Kymo::eOk : to.setPivot(pivot);
                       }});
  const std::vector<std::string> refused = qorApplyElementChanges(*slab, std::move(changes));
  slab->update();
  if (!refused.empty())
    kyutPrintf("%s", qorElementModifyText(kSlabModifyRefused,
                                          {slab->handle().text(), qorJoinNames(refused)})
                         .c_str());
}

// Rise and run are not asked, because they follow the slope.
bool QorUiDlgSlabModify::hasVaryingValues() const
{
  return mStylesVary || mThickness.varies || mSlope.varies || mPivotVaries;
}

void QorUiDlgSlabModify::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgElementModify::DoDataExchange(dx);
  qorDdxComboExObject(dx, kStyleCombo, mStyleCombo);
  qorDdxEditBox(dx, kThicknessBox, mThickness);
  qorDdxEditBox(dx, kSlopeBox, mSlope);
  qorDdxEditBox(dx, kRiseBox, mRise);
  qorDdxEditBox(dx, kRunBox, mRun);
}

BOOL QorUiDlgSlabModify::OnInitDialog()
{
  const BOOL result = QorUiDlgElementModify::OnInitDialog();
  SetWindowText(qorEdifexText(mRoof ? kRoofSlabModifyCaption : kSlabModifyCaption).c_str());
  if (CWnd* pivot = GetDlgItem(kPivotButton))
    pivot->SetWindowText(
        qorEdifexText(mRoof ? kRoofSlabModifyPivotText : kSlabModifyPivotText).c_str());
  return result;
}

int QorUiDlgSlabModify::editInPropertyPalette()
{
  qorShowPropertyPalette();
  return qorEditInPropertyPalette(getIds());
}

void QorUiDlgSlabModify::initControls()
{
  QorUiDlgElementModify::initControls();
  // The list has to be complete before the combo is filled from it. The selection is made later,
  // in enableControls.
  qorShowVariesEntry(mStyleList, mStylesVary);
  // Slabs of no style listed show "*NONE*", so that the combo holds a choice
  // and keeps them as they are.
  int at = -1;
  if (!mStylesVary && !mStyleList.findId(mStyleId, at))
    mStyleList.append(QorRmCString(qorUiNoneText()), KyDbObjectId());
  if (GetSafeHwnd())
    mStyleCombo.fillFromList(mStyleList, -1);
}

// Settles mStyleId and mStyleIndex before it touches a control, so both are also right when there
// is no window. While the styles vary, mStyleId is null and the index is that of the "*VARIES*"
// entry; a style not in the list gives -1.
void QorUiDlgSlabModify::enableControls()
{
  QorUiDlgElementModify::enableControls();
  if (mStylesVary)
    mStyleId = KyDbObjectId();
  const bool listed = mStylesVary ? mStyleList.findName(QorRmCString(qorVariesText), mStyleIndex)
                      : mStyleId.isNull()
                          ? mStyleList.findName(QorRmCString(qorUiNoneText()), mStyleIndex)
                          : mStyleList.findId(mStyleId, mStyleIndex);
  if (!listed)
    mStyleIndex = -1;
  if (!GetSafeHwnd())
    return;
  mStyleCombo.SetCurSel(mStyleIndex);
  UpdateData(FALSE);
  enableItem(kThicknessBox, !mStyleFixesThickness);
  enableItem(kPivotButton, mSingle);
  // Repainting makes Windows send WM_CTLCOLORSTATIC again, which is where WindowProc picks the
  // label colours.
  for (int id : {static_cast<int>(kThicknessLabel), 3427, 3432, 3433})
    if (CWnd* label = GetDlgItem(id))
      ::InvalidateRect(label->m_hWnd, nullptr, TRUE);
}

// A null id means "*VARIES*" if the list has that entry and no style otherwise; in both cases the
// thickness state stays as it was. This sets state only, so the caller follows it with changed().
void QorUiDlgSlabModify::chooseStyle(KyDbObjectId id)
{
  const bool fixedBefore = mStyleFixesThickness;
  int varies = -1;
  mStylesVary = id.isNull() && mStyleList.findName(QorRmCString(qorVariesText), varies);
  mStyleId = id;
  if (id.isNull())
    return;
  // Cleared first because updateStyleThickness leaves the flag alone when the style can't be
  // opened, and the old style's lock would then remain.
  mStyleFixesThickness = false;
  updateStyleThickness(id, true);
  // A style that fixed the thickness is gone: the first slab's own comes back.
  if (fixedBefore && !mStyleFixesThickness)
    mThickness.setValue(mFirstThickness, true);
}

void QorUiDlgSlabModify::onStyleSelected()
{
  // OnCommand comes here for both CBN_SELCHANGE and CBN_SELENDOK. The first one updates
  // mStyleIndex through changed(), so the second finds the same index and does nothing.
  const int at = mStyleCombo.GetCurSel();
  if (at < 0 || at == mStyleIndex)
    return;
  chooseStyle(mStyleCombo.objectIdAt(at));
  changed();
}

void QorUiDlgSlabModify::setSlope(double angle)
{
  // Read before the flags below are cleared, since they decide whether the run shown counts or the
  // reference run replaces it.
  const double run = mSlopeVaries || mRun.varies ? mReferenceRun : mRun.value();
  mSlope.varies = false;
  mSlope.setValue(angle, true);
  mRun.varies = mRise.varies = false;
  mRun.setValue(run, true);
  mRise.setValue(qorSlabRiseFromSlope(angle, run), true);
  mSlopeVaries = false;
}

// Sets the point without refreshing anything; the caller runs changed() afterwards.
void QorUiDlgSlabModify::setPivotPoint(const KyGePoint3d& point)
{
  mPivot = point;
  mPivotVaries = false;
}

void QorUiDlgSlabModify::onSlopeEntered()
{
  if (!mSlope.isValueChanged())
    return;
  setSlope(mSlope.value());
  changed();
}

void QorUiDlgSlabModify::onRiseOrRunEntered(bool run)
{
  // A new run is ignored while the rises vary, as there is no single rise to divide by it. A new
  // rise is always usable, because a varying run is replaced by the reference run.
  if (run ? (mRise.varies || !mRun.isValueChanged()) : !mRise.isValueChanged())
    return;
  const double over = mRun.varies ? mReferenceRun : mRun.value();
  // A run of 0 gives no slope.
  const double angle =
      std::abs(over) < KyGeContext::gTol.equalPoint() ? 0.0 : std::atan(mRise.value() / over);
  // Only the angle is rewritten, and rise and run stay as typed. A rise of 50 over a run of 100
  // gives atan(0.5), about 0.464 radians or 26.6 degrees.
  mSlope.varies = false;
  mSlope.setValue(angle, true);
  mSlopeVaries = false;
  changed();
}

void QorUiDlgSlabModify::onThicknessEntered()
{
  if (!mThickness.isValueChanged())
    return;
  mThicknessVaries = false;
  changed();
}

void QorUiDlgSlabModify::matchFrom(const QorDbSlabBase& slab, bool style, bool thickness,
                                   bool slope)
{
  // The style goes first because it decides whether the thickness is fixed, which the thickness
  // step below checks. When the picked slab has the style already held, only the varying flag
  // needs clearing.
  if (style && slab.styleId() != mStyleId)
    chooseStyle(slab.styleId());
  else if (style)
    mStylesVary = false;
  if (slope)
    setSlope(slab.slope());
  if (thickness && !mStyleFixesThickness) {
    mThickness.varies = false;
    mThickness.setValue(slab.thickness(), true);
    mThicknessVaries = false;
  }
  changed();
}

void QorUiDlgSlabModify::changed()
{
  // Runs first, as it brings mStyleId and the list index in line with mStylesVary.
  enableControls();
  setModified(true);
  updateViewer(true);
}

LRESULT QorUiDlgSlabModify::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case kThicknessCommitted:
    onThicknessEntered();
    return 1;
  case kSlopeCommitted:
    onSlopeEntered();
    return 1;
  case kRiseCommitted:
    onRiseOrRunEntered(false);
    return 1;
  case kRunCommitted:
    onRiseOrRunEntered(true);
    return 1;
  default:
    break;
  }
  // The base class supplies the background brush, which is returned in every case below; only the
  // text colour in the device context is altered. With an unknown style or varying styles there is
  // no default to compare with.
  const LRESULT brush = QorUiDlgElementModify::WindowProc(message, wParam, lParam);
  if (message != WM_CTLCOLORSTATIC || !wParam || !lParam || !mStyleKnown || mStylesVary)
    return brush;
  QorUiTextColors* colors = getTextColors();
  const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
  if (!colors)
    return brush;
  if (id == kThicknessLabel && !mStyleFixesThickness && !mThickness.varies)
    colors->applyTextColor(
        reinterpret_cast<HDC>(wParam),
        QorUiTextColors::comparedKind(mThickness.value(), mStyleDefaultThickness, true));
  else if (slabModifyIsSlopeLabel(id) && !mSlope.varies)
    colors->applyTextColor(reinterpret_cast<HDC>(wParam),
                           QorUiTextColors::comparedKind(mSlope.value(), mStyleDefaultSlope, true));
  return brush;
}

BOOL QorUiDlgSlabModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (LOWORD(wParam) == kStyleCombo &&
      (HIWORD(wParam) == CBN_SELCHANGE || HIWORD(wParam) == CBN_SELENDOK)) {
    onStyleSelected();
    return TRUE;
  }
  if (LOWORD(wParam) == kPivotButton && HIWORD(wParam) == BN_CLICKED) {
    // Only the mode is set here; the point itself comes in later through setPivotPoint.
    setApplyMode(kPickPivot);
    return TRUE;
  }
  return QorUiDlgElementModify::OnCommand(wParam, lParam);
}

void QorUiDlgSlabModify::drawInViewer(QorStreamKymo* stream)
{
  if (!stream)
    return;
  if (hasVaryingValues()) {
    stream->textWithHeight(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 1,
                           0, qorVariesText);
    return;
  }
  std::unique_ptr<QorDbSlabBase> sample;
  if (qorCreateSlabObject(mRoof ? 1 : 0, sample) != Kymo::eOk || !sample)
    return;
  if (!mStyleId.isNull())
    sample->setStyleId(mStyleId);
  sample->setThickness(mThickness.value());
  sample->setSlope(mSlope.value());
  // With h at 30 the sample is a square of 60 by 60 around the origin. Its pivot is the corner
  // (30, 30), and only the height is taken from mPivot, whose x and y belong to the real slab's
  // place in the drawing.
  constexpr double h = kSlabModifySampleHalf;
  QorSlabOutline outline;
  if (outline.addRing(QorSlabOutline::ringOf({{h, h}, {-h, h}, {-h, -h}, {h, -h}})) != Kymo::eOk ||
      sample->setOutline(outline) != Kymo::eOk)
    return;
  sample->setPivot(KyGePoint3d(h, h, mPivot.z));
  sample->update();
  stream->drawEntity(sample.get(), true);
}
