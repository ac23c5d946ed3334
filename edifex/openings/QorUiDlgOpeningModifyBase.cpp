// QorUiDlgOpeningModifyBase.cpp - the part of the opening modify dialogs
// that doors, windows and plain openings share, and the keyword loop of
// their prompts.
#include "QorUiDlgOpeningModifyBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "KyRxHost.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbGeo.h"
#include "QorDbOpenings.h"
#include "QorLayers.h"
#include "QorStreamKymo.h"
#include "QorTextUtils.h"

namespace {

// Text for the changes an opening did not accept; it takes the opening's handle and the joined
// names of the refused values.
constexpr unsigned kOpeningRefusedText = 3706;

} // namespace

QorOpeningElevation qorOpeningElevation(QorDbOpeningBase& opening)
{
  return qorElevationOf(opening, opening.height());
}

// Finds the height of the bottom edge. On a curve it is computed from the anchor's vertical rule
// and the given height; with another anchor it is the z of the location. Without an anchor the
// default result comes back. The anchor opened here is closed again before returning.
QorOpeningElevation qorElevationOf(QorDbGeo& element, double height)
{
  QorOpeningElevation at;
  QorDbAnchor* anchor = element.openAnchor();
  if (!anchor)
    return at;
  if (const auto* curve = QorDbAnchorEntToCurve::cast(anchor)) {
    at.sill = curve->curveImp()->zAnchor().position(curve->anchoredCurveThickness(), height, 0.0);
    at.justification = curve->curveImp()->zAnchor().objectJustification();
  } else {
    at.sill = element.location().z;
  }
  element.closeAnchor();
  return at;
}

// The counterpart of qorElevationOf: `value` is the bottom when `sill` is true and otherwise the
// top. An element without an anchor is left unchanged.
void qorSetElevation(QorDbGeo& element, double value, bool sill, double height)
{
  QorDbAnchor* anchor = element.openAnchor();
  if (!anchor)
    return;
  auto* curve = QorDbAnchorEntToCurve::cast(anchor);
  if (!curve) {
    // The place is the element's own: its anchor, perhaps one of no
    // drawing that can't be written, keeps nothing of it.
    KyGePoint3d at = element.location();
    // The location is the bottom edge, so a head has the height taken off: head 10 with height 7
    // gives z 3.
    at.z = sill ? value : value - height;
    // The anchor is closed before the element itself is changed.
    element.closeAnchor();
    element.setLocation(at);
    return;
  }
  // An anchor already open for writing is as good as one upgraded now, so both results go on.
  if (const Kymo::ErrorStatus up = anchor->upgradeOpen();
      up == Kymo::eOk || up == Kymo::eWasOpenForWrite) {
    QorAnchorToCurveZ& z = curve->zAnchor();
    // The value is stored as given, with no height taken off, because the justification tells
    // which edge it measures: 2 for the bottom, 0 for the top. loadFromObject reads the same
    // numbers back.
    z.setOffset(value);
    z.setObjectJustification(sill ? 2 : 0);
    z.setBaseReference(0);
  }
  element.closeAnchor();
}

QorUiDlgOpeningModifyBase::QorUiDlgOpeningModifyBase(QorAppKpx* application, UINT templateId,
                                                     const KyDbObjectIdArray& ids,
                                                     const Labels& labels, UINT verticalMessage)
    : QorUiDlgElementModify(application, templateId, ids),
      mWidth(qorEdifexText(labels.width).c_str(), QorEditBoxDist::kPositive),
      mHeight(qorEdifexText(labels.height).c_str(), QorEditBoxDist::kPositive),
      mRise(qorEdifexText(labels.rise).c_str(), QorEditBoxDist::kPositive),
      mVertical(qorEdifexText(labels.vertical).c_str(), QorEditBoxDist::kAny),
      mVerticalMessage(verticalMessage)
{
  for (QorEditBoxDist* each : {&mWidth, &mHeight, &mRise, &mVertical}) {
    // The selected openings may differ, so the four boxes have to be able to show "varies" in
    // place of a number.
    each->allowVaries = true;
    each->notifyMessage = kSizeChanged;
  }
  // The rise box is blanked by enableSizeBox for shapes without a rise, so empty must be
  // acceptable there.
  mRise.allowEmpty = true;
  // Replaces the message set in the loop. It is passed in because the dialogs number theirs
  // differently: 3025 is the vertical message of the plain openings but the open percentage of
  // doors and windows.
  mVertical.notifyMessage = verticalMessage;
  for (auto [id, box] : {std::pair<int, QorEditBoxDist*>{kWidthBox, &mWidth},
                         {kHeightBox, &mHeight},
                         {kRiseBox, &mRise},
                         {kVerticalBox, &mVertical}})
    watchTyping(id, *box);
}

// Called after an object has proved to be an opening, so objects of other kinds are not counted. A
// load count of 0 starts a new pass; three openings then give true, false, false.
bool QorUiDlgOpeningModifyBase::firstLoaded()
{
  if (getLoadCount() == 0)
    mLoaded = 0;
  return mLoaded++ == 0;
}

// Runs once per selected object. The first opening resets the flags and sets the values shown, the
// later ones are compared with it, and loadOwn does the same for what the derived dialog adds.
void QorUiDlgOpeningModifyBase::loadFromObject(KyDbObject* object)
{
  QorDbOpeningBase* opening = editedOpening(object);
  if (!opening)
    return;
  const bool first = firstLoaded();
  const QorOpeningElevation at = qorOpeningElevation(*opening);
  // A top anchored at the offset shows the head, a bottom the sill.
  const double vertical = at.justification == 2 ? at.sill : at.sill + opening->height();
  if (first) {
    for (QorEditBoxDist* each : {&mWidth, &mHeight, &mRise, &mVertical}) {
      each->varies = false;
      each->valueChanged = false;
    }
    mJustificationVaries = false;
    mJustification = at.justification;
    mMeasureSill = at.justification == 2;
    mLastVertical = vertical;
  } else if (at.justification != mJustification) {
    // Only the flag changes: the measure of the first opening is kept, while the buttons and the
    // vertical box show that there is no common one.
    mJustificationVaries = true;
  }
  loadValue(mWidth, opening->width(), first);
  loadValue(mHeight, opening->height(), first);
  loadValue(mRise, opening->rise(), first);
  loadValue(mVertical, vertical, first);
  if (first) {
    // The starting values are remembered so that onSizeChanged can tell a real edit from a box
    // that was left as it was.
    mLastWidth = opening->width();
    mLastHeight = opening->height();
    mLastRise = opening->rise();
  }
  loadOwn(*opening, first);
}

// Collects the box changes and those of the derived dialog in one list, applies them together and
// reports the refused ones by name. The vertical position comes after the sizes, and the update
// calls come last, when the opening has its new values.
void QorUiDlgOpeningModifyBase::applyToObject(KyDbObject* object)
{
  QorDbOpeningBase* opening = editedOpening(object);
  if (!opening)
    return;
  std::vector<QorOpeningChange> changes;
  addBoxChange(changes, mWidth,
               [](QorDbOpeningBase& to, double value) { return to.setWidth(value); });
  addBoxChange(changes, mHeight,
               [](QorDbOpeningBase& to, double value) { return to.setHeight(value); });
  // The rise goes to the openings whose shape has one.
  addBoxChange(changes, mRise, [](QorDbOpeningBase& to, double value) {
    return to.shape().hasRise() ? to.setRise(value) : Kymo::eNotApplicable;
  });
  changesOwn(changes);
  const std::vector<std::string> refused = qorApplyOpeningChanges(*opening, std::move(changes));
  if (!refused.empty()) {
    kyutPrintf("%s", qorOpeningModifyText(kOpeningRefusedText,
                                          {opening->handle().text(), qorJoinNames(refused)})
                         .c_str());
  }
  // Openings at different heights stay where they are unless a height was entered.
  if (mVertical.isValueChanged())
    applyVertical(*opening);
  opening->setUpdateNeeded(true);
  opening->updateEcs(false);
}

void QorUiDlgOpeningModifyBase::applyVertical(QorDbOpeningBase& opening) const
{
  qorSetElevation(opening, mVertical.value(), mMeasureSill, mHeight.value());
}

void QorUiDlgOpeningModifyBase::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgObjModify::DoDataExchange(dx);
  for (auto [id, box] : {std::pair<int, QorEditBoxDist*>{kWidthBox, &mWidth},
                         {kHeightBox, &mHeight},
                         {kRiseBox, &mRise},
                         {kVerticalBox, &mVertical}})
    qorDdxEditBox(dx, id, *box);
}

void QorUiDlgOpeningModifyBase::enableSizeBox(QorEditBoxDist& box, int id, int labelId, bool on)
{
  enableItem(id, on);
  enableItem(labelId, on);
  // A switched-off box accepts zero as well, so its leftover value can't fail the check for a
  // positive number.
  box.checkKind = on ? QorEditBoxDist::kPositive : QorEditBoxDist::kNotNegative;
  // drawInViewer reads this flag to leave the rise out of the preview.
  box.empty = !on;
  if (GetSafeHwnd()) {
    // Switching off clears the text in the window and not the number in the box, so switching on
    // again can show the former value.
    if (on)
      box.showValue(GetDlgItem(id));
    else
      SetDlgItemText(id, "");
  }
}

void QorUiDlgOpeningModifyBase::initControls()
{
  QorUiDlgObjModify::initControls();
  if (!GetSafeHwnd())
    return;
  // With openings measured both ways neither button is checked; otherwise exactly one is.
  CheckDlgButton(kHeadButton, !mJustificationVaries && !mMeasureSill ? BST_CHECKED : 0);
  CheckDlgButton(kSillButton, !mJustificationVaries && mMeasureSill ? BST_CHECKED : 0);
}

void QorUiDlgOpeningModifyBase::enableControls()
{
  QorUiDlgObjModify::enableControls();
  if (!GetSafeHwnd())
    return;
  // A height means nothing until it is known whether it is a sill or a head, so the box waits
  // until one of the two buttons is clicked.
  enableItem(kVerticalBox, !mJustificationVaries);
  mInitialised = true;
}

void QorUiDlgOpeningModifyBase::onSizeChanged()
{
  if (!committedChange(differs(mWidth.value(), mLastWidth) ||
                       differs(mHeight.value(), mLastHeight) || differs(mRise.value(), mLastRise)))
    return;
  // Recorded before onSizesChanged is called, so a repeated message with the same sizes finds no
  // difference.
  mLastWidth = mWidth.value();
  mLastHeight = mHeight.value();
  mLastRise = mRise.value();
  setModified(true);
  onSizesChanged();
  updateViewer(true);
}

// Unlike a size change this leaves the viewer alone: the preview is drawn from shape and sizes and
// does not show the elevation.
void QorUiDlgOpeningModifyBase::onVerticalChanged()
{
  if (!committedChange(differs(mVertical.value(), mLastVertical)))
    return;
  mLastVertical = mVertical.value();
  setModified(true);
}

// The size and vertical messages are tested first, so a derived dialog's own messages need other
// numbers to reach onOwnMessage. A handled message returns 1; the rest go on to the parent class.
LRESULT QorUiDlgOpeningModifyBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kSizeChanged)
    onSizeChanged();
  else if (message == mVerticalMessage)
    onVerticalChanged();
  else if (!onOwnMessage(message))
    return QorUiDlgObjModify::WindowProc(message, wParam, lParam);
  return 1;
}

BOOL QorUiDlgOpeningModifyBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == kHeadButton || id == kSillButton)) {
    onMeasureClicked(id == kSillButton);
    return TRUE;
  }
  return QorUiDlgElementModify::OnCommand(wParam, lParam);
}

void QorUiDlgOpeningModifyBase::setMeasureSill(bool sill)
{
  if (GetSafeHwnd()) {
    CheckDlgButton(kSillButton, sill ? BST_CHECKED : 0);
    CheckDlgButton(kHeadButton, sill ? 0 : BST_CHECKED);
  }
  onMeasureClicked(sill);
}

// Looks for one sill, or one head, shared by the openings in the drawing. Sills of 0 and 0 with
// heights 7 and 8 share the sill but not the head. Openings that can't be opened are skipped;
// false means that they differ or that none could be read, and `value` is then not to be used.
bool QorUiDlgOpeningModifyBase::commonVertical(bool sill, double& value)
{
  bool first = true;
  for (const KyDbObjectId& id : getIds()) {
    QorDbOpeningBase* opening = nullptr;
    if (qorOpenOpeningBase(opening, id, KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    const double at = qorOpeningElevation(*opening).sill + (sill ? 0.0 : opening->height());
    // Closed before the comparison, so the early return leaves no opening open.
    opening->close();
    if (!first && differs(at, value))
      return false;
    value = at;
    first = false;
  }
  return !first;
}

void QorUiDlgOpeningModifyBase::onMeasureClicked(bool sill)
{
  if (GetSafeHwnd()) {
    CheckDlgButton(kSillButton, sill ? BST_CHECKED : 0);
    CheckDlgButton(kHeadButton, sill ? 0 : BST_CHECKED);
  }
  // Clicking the measure already in force must stop here, or the height below would be added or
  // subtracted a second time.
  if (!mJustificationVaries && mMeasureSill == sill)
    return;
  mMeasureSill = sill;
  mJustificationVaries = false;
  if (GetSafeHwnd())
    UpdateData(TRUE);
  double common = 0.0;
  if (mVertical.varies) {
    // Different sills may still have a common head, and the reverse, so the openings are asked
    // again. If there is none, the box goes on showing "varies".
    if (commonVertical(sill, common))
      mVertical.setValue(common, false);
  } else if (mHeight.varies) {
    // One sill with several heights gives several heads, so no single number can be shown.
    mVertical.varies = true;
  } else {
    // The same place given from the other end of the opening.
    mVertical.setValue(mVertical.value() + (sill ? -mHeight.value() : mHeight.value()), true);
  }
  // The converted number is recorded as the last one, so onVerticalChanged doesn't take it for an
  // entry by the user.
  mLastVertical = mVertical.value();
  if (GetSafeHwnd())
    UpdateData(FALSE);
  enableControls();
}

// The measure is set first, because switching it converts the old value in the box; the matched
// height then replaces that result. In the other order the new height would be shifted by the
// opening's height.
void QorUiDlgOpeningModifyBase::matchVertical(QorDbOpeningBase& opening, bool sill)
{
  const double at = qorOpeningElevation(opening).sill;
  setMeasureSill(sill);
  mVertical.setValue(sill ? at : at + opening.height(), true);
  mLastVertical = mVertical.value();
}

void QorUiDlgOpeningModifyBase::drawInViewer(QorStreamKymo* stream)
{
  if (!stream)
    return;
  // Differing values have no single picture, so the word for "varies" is drawn instead and no
  // preview is made.
  if (hasVaryingValues(true)) {
    stream->textWithHeight(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 1,
                           0, qorVariesText);
    return;
  }
  // The preview belongs to this call alone and is freed when it returns, so nothing is added to
  // the drawing. The sizes come from the boxes, which lets it show values not yet applied.
  std::unique_ptr<QorDbOpeningBase> preview = makePreview();
  preview->setDatabaseDefaults(getDatabase());
  qorApplyDefaultLayerKey(preview.get());
  preview->setWidth(mWidth.value());
  preview->setHeight(mHeight.value());
  if (!mRise.empty)
    preview->setRise(mRise.value());
  stream->drawEntity(preview.get(), true);
}
