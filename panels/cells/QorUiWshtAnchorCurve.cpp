// QorUiWshtAnchorCurve.cpp - the curve and grid-assembly anchor worksheets.
#include "QorUiWshtAnchorCurve.h"

#include "QorDbAnchorEntToCurve.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbGeo.h"
#include "QorDlgItems.h"
#include "QorPanelsApp.h"
#include "QorUiWshtAnchorValues.h"

namespace {

enum CurveAnchorText : unsigned {
  kXOffsetLabel = 23428,
  kYOffsetLabel = 23429,
  kZOffsetLabel = 23430,
  kRotationAboutXLabel = 23470,
  kRotationAboutZLabel = 23471,
  kMixedClassesCaption = 23476,
  kOneClassCaption = 23468,
};

/// Per combo: its item set, and the value of items 0, 1 and 2. The axis
/// parts' modes do not run in the order the items show them.
struct ComboItems {
  int itemSet;
  int values[3];
};
constexpr ComboItems kItems[QorUiWshtCurveAnchor::kComboCount] = {
    {0, {0, 2, 1}}, {0, {1, 0, 2}}, {1, {1, 0, 2}}, {1, {1, 0, 2}}, {2, {0, 2, 1}}, {2, {2, 1, 0}},
};
constexpr int kVariesPosition = 3;

/// Selects the position of the box's own set.
void selectPosition(QorUiComboExJustify& box, int position)
{
  box.selectItemData(static_cast<DWORD_PTR>(QorUiComboExJustify::codeIn(box.itemSet(), position)));
}

} // namespace

QorUiWshtCurveAnchor::QorUiWshtCurveAnchor(CWnd* parent, KyDbObjectId object)
    : QorUiWshtCurveAnchor(parent, std::vector<KyDbObjectId>{object})
{
}

const QorCurveAnchorLayout kPanelsCurveAnchorLayout = {
    QorUiWshtCurveAnchor::kTemplate,
    {QorUiWshtCurveAnchor::kFlip[0], QorUiWshtCurveAnchor::kFlip[1],
     QorUiWshtCurveAnchor::kFlip[2]},
    {QorUiWshtCurveAnchor::kOffset[0], QorUiWshtCurveAnchor::kOffset[1],
     QorUiWshtCurveAnchor::kOffset[2]},
    QorUiWshtCurveAnchor::kRotationAboutX,
    QorUiWshtCurveAnchor::kRotationAboutZ,
    QorUiWshtCurveAnchor::kCaption,
    {QorUiWshtCurveAnchor::kComboIds[0], QorUiWshtCurveAnchor::kComboIds[1],
     QorUiWshtCurveAnchor::kComboIds[2], QorUiWshtCurveAnchor::kComboIds[3],
     QorUiWshtCurveAnchor::kComboIds[4], QorUiWshtCurveAnchor::kComboIds[5]},
    {{23472, 23467, 23463},
     {23473, 23461, 23464},
     {23466, 23462, 23469},
     {23465, 23461, 23457},
     {23458, 23460, 23474},
     {23459, 23461, 23475}},
    {kXOffsetLabel, kYOffsetLabel, kZOffsetLabel},
    kRotationAboutXLabel,
    kRotationAboutZLabel,
    &qorPanelsText,
};

QorUiWshtCurveAnchor::QorUiWshtCurveAnchor(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiWshtCurveAnchor(qorPanelsApp(), kPanelsCurveAnchorLayout, parent, ids)
{
}

QorUiWshtCurveAnchor::QorUiWshtCurveAnchor(QorAppKpx* application,
                                           const QorCurveAnchorLayout& layout, CWnd* parent,
                                           const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(application, layout.templateId, parent, ids),
      mLayout(layout), mOffset{qorAnchorDistanceBox(0), qorAnchorDistanceBox(0),
                               qorAnchorDistanceBox(0)},
      mRotationAboutX(qorAnchorAngleBox(0)),
      mRotationAboutZ(qorAnchorAngleBox(0)), mCombo{{0, false}, {0, false}, {1, false},
                                                    {1, false}, {2, false}, {2, false}}
{
  for (int axis = 0; axis < 3; ++axis)
    mOffset[axis].label = layout.text(layout.offsetLabels[axis]);
  mRotationAboutX.label = layout.text(layout.rotationAboutXLabel);
  mRotationAboutZ.label = layout.text(layout.rotationAboutZLabel);
}

int QorUiWshtCurveAnchor::valueOfItem(int combo, int item)
{
  if (combo < 0 || combo >= kComboCount || item < 0 || item > 2)
    return -1;
  return kItems[combo].values[item];
}

int QorUiWshtCurveAnchor::itemOfValue(int combo, int value)
{
  for (int item = 0; item < 3; ++item)
    if (kItems[combo].values[item] == value)
      return item;
  return 0;
}

void QorUiWshtCurveAnchor::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  for (int axis = 0; axis < 3; ++axis)
    DDX_Check(dx, mLayout.flips[axis], mFlip[axis]);
  for (int axis = 0; axis < 3; ++axis)
    qorDdxEditBox(dx, mLayout.offsets[axis], mOffset[axis]);
  qorDdxEditBox(dx, mLayout.rotationAboutX, mRotationAboutX);
  qorDdxEditBox(dx, mLayout.rotationAboutZ, mRotationAboutZ);
  for (int combo = 0; combo < kComboCount; ++combo)
    qorDdxComboExJustify(dx, mLayout.combos[combo], mCombo[combo]);
}

BOOL QorUiWshtCurveAnchor::OnInitDialog()
{
  using Relabel = bool (QorUiComboExJustify::*)(int, const char*);
  constexpr Relabel kRelabel[3] = {&QorUiComboExJustify::setJustifyText,
                                   &QorUiComboExJustify::setAlternateJustifyText,
                                   &QorUiComboExJustify::setThirdJustifyText};
  for (int combo = 0; combo < kComboCount; ++combo)
    for (int item = 0; item < 3; ++item)
      (mCombo[combo].*kRelabel[kItems[combo].itemSet])(
          item, mLayout.text(mLayout.comboLabels[combo][item]).c_str());
  QorUiDlgWorksheetObject::OnInitDialog();
  for (int combo = 0; combo < kComboCount; ++combo)
    showCombo(combo);
  SetDlgItemText(mLayout.caption, captionText().c_str());
  UpdateData(FALSE);
  return TRUE;
}

void QorUiWshtCurveAnchor::showCombo(int combo)
{
  QorUiComboExJustify& box = mCombo[combo];
  box.showVariesItem(mVaries[combo]);
  if (mVaries[combo])
    box.selectVariesItem();
  else
    selectPosition(box, itemOfValue(combo, mValue[combo]));
}

BOOL QorUiWshtCurveAnchor::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // The choice is read again as the selection changes: a box may end the
  // selection before it moves to the chosen item.
  if (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == CBN_SELCHANGE)
    for (int combo = 0; combo < kComboCount; ++combo)
      if (LOWORD(wParam) == mLayout.combos[combo]) {
        onComboSelected(combo);
        return TRUE;
      }
  return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
}

void QorUiWshtCurveAnchor::onComboSelected(int combo)
{
  const int position = mCombo[combo].GetCurSel();
  if (position == kVariesPosition) {
    mVaries[combo] = true;
    return;
  }
  if (const int value = valueOfItem(combo, position); value >= 0) {
    mValue[combo] = value;
    mVaries[combo] = false;
  }
}

template <class Part> void QorUiWshtCurveAnchor::loadAxis(const Part& part, int axis, bool first)
{
  const int reference = kXReference + 2 * axis;
  const int justification = reference + 1;
  if (first) {
    mValue[reference] = part.baseReference();
    mValue[justification] = part.objectJustification();
  } else {
    mVaries[reference] = mVaries[reference] || mValue[reference] != part.baseReference();
    mVaries[justification] =
        mVaries[justification] || mValue[justification] != part.objectJustification();
  }
  qorLoadBoxValue(mOffset[axis], first, part.offset(), qorAnchorLengthTolerance());
}

template <class Part> void QorUiWshtCurveAnchor::applyAxis(Part& part, int axis) const
{
  const int reference = kXReference + 2 * axis;
  const int justification = reference + 1;
  if (mOffset[axis].isValueChanged())
    part.setOffset(mOffset[axis].value());
  // A value that does not vary goes to every entity, touched or not.
  if (!mVaries[reference])
    part.setBaseReference(mValue[reference]);
  if (!mVaries[justification])
    part.setObjectJustification(mValue[justification]);
}

void QorUiWshtCurveAnchor::loadFromObject(KyDbObject* object)
{
  const QorDbGeo* entity = QorDbGeo::cast(object);
  QorDbAnchorEntToCurve* anchor =
      entity ? qorOpenEntityAnchor<QorDbAnchorEntToCurve>(*entity, KyDbOpenMode::eForRead, true)
             : nullptr;
  if (!anchor)
    return;
  // Counted here, not by the base: a skipped first entity must not make the
  // next one a later one.
  const bool first = !mLoaded;
  mLoaded = true;
  onEntityLoaded(*entity, *anchor, first);
  for (int axis = 0; axis < 3; ++axis)
    qorLoadCheckState(this, mLayout.flips[axis], first,
                      axis == 0   ? anchor->flipX()
                      : axis == 1 ? anchor->flipY()
                                  : anchor->flipZ(),
                      mFlip[axis]);
  qorLoadBoxValue(mRotationAboutZ, first, anchor->rotationAngle(), kQorAnchorAngleTolerance);
  qorLoadBoxValue(mRotationAboutX, first, anchor->tiltAngle(), kQorAnchorAngleTolerance);
  loadAxis(anchor->xAnchor(), 0, first);
  loadAxis(anchor->yAnchor(), 1, first);
  loadAxis(anchor->zAnchor(), 2, first);
}

void QorUiWshtCurveAnchor::onEntityLoaded(const KyDbObject&, const QorDbAnchorEntToCurve& anchor,
                                          bool first)
{
  if (first)
    mAnchorClass = anchor.isA();
  else if (anchor.isA() != mAnchorClass)
    mMixedClasses = true;
}

std::string QorUiWshtCurveAnchor::captionText() const
{
  return qorPanelsText(mMixedClasses ? kMixedClassesCaption : kOneClassCaption);
}

void QorUiWshtCurveAnchor::applyToObject(KyDbObject* object)
{
  QorDbGeo* entity = QorDbGeo::cast(object);
  QorDbAnchorEntToCurve* anchor =
      entity ? qorOpenEntityAnchor<QorDbAnchorEntToCurve>(*entity, KyDbOpenMode::eForWrite, true)
             : nullptr;
  if (!anchor)
    return;
  applyAxis(anchor->xAnchor(), 0);
  applyAxis(anchor->yAnchor(), 1);
  applyAxis(anchor->zAnchor(), 2);
  qorApplyCheckState(mFlip[0], *anchor, &QorDbAnchorEntToCurve::setFlipX);
  qorApplyCheckState(mFlip[1], *anchor, &QorDbAnchorEntToCurve::setFlipY);
  qorApplyCheckState(mFlip[2], *anchor, &QorDbAnchorEntToCurve::setFlipZ);
  qorApplyBoxValue(mRotationAboutZ, *anchor, &QorDbAnchorEntToCurve::setRotationAngle);
  qorApplyBoxValue(mRotationAboutX, *anchor, &QorDbAnchorEntToCurve::setTiltAngle);
  entity->updateEcs(true);
}

// The grid-assembly worksheet.

namespace {

enum GridAnchorText : unsigned {
  kAlignmentOffsetLabel = 23408,
  kOffset42Label = 23409,
  kOffset40Label = 23410,
  kOffset41Label = 23411,
  kOffset43Label = 23412,
  kOneCaption = 23875,
  kSeveralCaption = 23876,
  kOneCaptionHidden = 23877,
  kSeveralCaptionHidden = 23878,
};
/// The offsets' labels and the group frame, hidden with the offsets.
constexpr int kOffsetsGroup[] = {
    23782, 22881, 23802, 22882, 23811,
    22883, 23753, 22880, 22793, QorUiWshtAnchorEntToGridAssembly::kOffsetsFrame};
constexpr int kOffsetControls[] = {23782, 22881, 23802, 22882, 23811, 22883, 23753, 22880};
constexpr int kAlignmentControls[] = {23748, 22814, 23790, 22928};
constexpr int kMovedButtons[] = {IDOK, IDCANCEL, 57670};
constexpr int kVariesIndex = 4;

/// The combo's position of an alignment, and back; -1 for none.
int alignmentToJustifyIndex(int alignment)
{
  return alignment == 1 ? 0 : alignment == 2 ? 2 : 1;
}

int justifyIndexToAlignment(int index)
{
  return index == 0 ? 1 : index == 1 ? 0 : index == 2 ? 2 : -1;
}

QorDbAnchorEntToGridAssembly::Distance distanceOfGroup(int group)
{
  return static_cast<QorDbAnchorEntToGridAssembly::Distance>(QorImpAnchorEntToGridAssembly::kX1 +
                                                             group - 40);
}

} // namespace

QorUiWshtAnchorEntToGridAssembly::QorUiWshtAnchorEntToGridAssembly(CWnd* parent,
                                                                   KyDbObjectId object,
                                                                   bool showOffsets)
    : QorUiWshtAnchorEntToGridAssembly(parent, std::vector<KyDbObjectId>{object}, showOffsets)
{
}

QorUiWshtAnchorEntToGridAssembly::QorUiWshtAnchorEntToGridAssembly(
    CWnd* parent, const std::vector<KyDbObjectId>& ids, bool showOffsets)
    : QorUiDlgWorksheetObject(qorPanelsApp(), kTemplate, parent, ids),
      mOffset{qorAnchorDistanceBox(kOffset40Label), qorAnchorDistanceBox(kOffset41Label),
              qorAnchorDistanceBox(kOffset42Label), qorAnchorDistanceBox(kOffset43Label)},
      mAlignmentOffset(qorAnchorDistanceBox(kAlignmentOffsetLabel)), mAlignmentBox(1, false),
      mHideOffsets(!showOffsets)
{
  const bool several = ids.size() > 1;
  mCaptionText = qorPanelsText(mHideOffsets ? (several ? kSeveralCaptionHidden : kOneCaptionHidden)
                                            : (several ? kSeveralCaption : kOneCaption));
}

void QorUiWshtAnchorEntToGridAssembly::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  for (int group : {43, 41, 40, 42})
    qorDdxEditBox(dx, kOffset[group - 40], offsetBox(group));
  qorDdxEditBox(dx, kAlignmentOffset, mAlignmentOffset);
  qorDdxComboExJustify(dx, kAlignment, mAlignmentBox);
  for (int axis = 0; axis < 3; ++axis)
    DDX_Check(dx, kFlip[axis], mFlip[axis]);
  DDX_Check(dx, kUseOffsets, mUseOffsets);
  DDX_Check(dx, kUseAlignment, mUseAlignment);
  DDX_Control(dx, kCaption, mCaption);
}

BOOL QorUiWshtAnchorEntToGridAssembly::OnInitDialog()
{
  QorUiDlgWorksheetObject::OnInitDialog();
  mAlignmentBox.showVariesItem(mAlignmentVaries);
  if (mAlignmentVaries)
    mAlignmentBox.selectVariesItem();
  else
    mAlignmentBox.selectAlternateJustifyIndex(alignmentToJustifyIndex(mAlignment));
  updateControlStates();
  if (mHideOffsets)
    hideOffsets();
  SetDlgItemText(kCaption, mCaptionText.c_str());
  return TRUE;
}

void QorUiWshtAnchorEntToGridAssembly::hideOffsets()
{
  RECT frame;
  CWnd* group = GetDlgItem(kOffsetsFrame);
  if (!group)
    return;
  group->GetWindowRect(&frame);
  const int height = frame.bottom - frame.top;
  for (int id : kOffsetsGroup)
    qorHideDlgItem(this, id, true);
  for (int id : kMovedButtons) {
    CWnd* button = GetDlgItem(id);
    if (!button)
      continue;
    RECT at;
    button->GetWindowRect(&at);
    ScreenToClient(&at);
    button->MoveWindow(at.left, at.top - height, at.right - at.left, at.bottom - at.top, TRUE);
  }
  RECT window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.right - window.left, window.bottom - window.top - height,
               SWP_NOMOVE | SWP_NOZORDER);
}

BOOL QorUiWshtAnchorEntToGridAssembly::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == kUseOffsets || id == kUseAlignment)) {
    updateControlStates();
    return TRUE;
  }
  if (HIWORD(wParam) == CBN_SELCHANGE && id == kAlignment) {
    onAlignmentSelected();
    return TRUE;
  }
  return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
}

void QorUiWshtAnchorEntToGridAssembly::updateControlStates()
{
  UpdateData(TRUE);
  // A mixed state keeps the controls open: the user may still set values.
  for (int id : kAlignmentControls)
    qorEnableDlgItem(this, id, mUseAlignment != kCheckClear);
  for (int id : kOffsetControls)
    qorEnableDlgItem(this, id, mUseOffsets != kCheckClear);
}

void QorUiWshtAnchorEntToGridAssembly::onAlignmentSelected()
{
  const int selected = mAlignmentBox.GetCurSel();
  if (selected < 0)
    return;
  // The "*VARIES*" item carries no code of its own: it is found by its text.
  if (selected == mAlignmentBox.findVariesItem() ||
      mAlignmentBox.alternateJustifyIndexAt(selected) == kVariesIndex) {
    mAlignmentVaries = true;
    return;
  }
  const int alignment = justifyIndexToAlignment(mAlignmentBox.alternateJustifyIndexAt(selected));
  if (alignment < 0 || alignment > 2)
    return;
  mAlignment = alignment;
  mAlignmentVaries = false;
}

void QorUiWshtAnchorEntToGridAssembly::loadFromObject(KyDbObject* object)
{
  const QorDbGeo* entity = QorDbGeo::cast(object);
  const QorDbAnchorEntToGridAssembly* anchor =
      entity ? qorOpenEntityAnchor<QorDbAnchorEntToGridAssembly>(*entity, KyDbOpenMode::eForRead,
                                                                 false)
             : nullptr;
  if (!anchor)
    return;
  const bool first = !mLoaded;
  mLoaded = true;
  for (int group = 40; group <= 43; ++group)
    qorLoadBoxValue(offsetBox(group), first, anchor->distance(distanceOfGroup(group)),
                    qorAnchorLengthTolerance());
  qorLoadBoxValue(mAlignmentOffset, first, anchor->distance(QorImpAnchorEntToGridAssembly::kExtra),
                  qorAnchorLengthTolerance());
  if (first)
    mAlignment = anchor->placementMode();
  else if (anchor->placementMode() != mAlignment)
    mAlignmentVaries = true;
  bool flips[3] = {};
  anchor->getAxisFlags(flips[0], flips[1], flips[2]);
  for (int axis = 0; axis < 3; ++axis)
    qorLoadCheckState(this, kFlip[axis], first, flips[axis], mFlip[axis]);
  qorLoadCheckState(this, kUseAlignment, first, anchor->usesExtraDistance(), mUseAlignment);
  qorLoadCheckState(this, kUseOffsets, first, anchor->usesDistances(), mUseOffsets);
}

void QorUiWshtAnchorEntToGridAssembly::applyToObject(KyDbObject* object)
{
  QorDbGeo* entity = QorDbGeo::cast(object);
  QorDbAnchorEntToGridAssembly* anchor = entity ? qorOpenEntityAnchor<QorDbAnchorEntToGridAssembly>(
                                                      *entity, KyDbOpenMode::eForWrite, true)
                                                : nullptr;
  if (!anchor)
    return;
  for (int group : {43, 40, 41, 42})
    if (offsetBox(group).isValueChanged())
      anchor->setDistance(distanceOfGroup(group), offsetBox(group).value());
  if (mAlignmentOffset.isValueChanged())
    anchor->setDistance(QorImpAnchorEntToGridAssembly::kExtra, mAlignmentOffset.value());
  bool flips[3] = {};
  anchor->getAxisFlags(flips[0], flips[1], flips[2]);
  for (int axis = 0; axis < 3; ++axis)
    if (mFlip[axis] != kCheckMixed)
      flips[axis] = mFlip[axis] == kCheckTicked;
  anchor->setAxisFlags(flips[0], flips[1], flips[2]);
  qorApplyCheckState(mUseAlignment, *anchor, &QorDbAnchorEntToGridAssembly::setUsesExtraDistance);
  qorApplyCheckState(mUseOffsets, *anchor, &QorDbAnchorEntToGridAssembly::setUsesDistances);
  if (!mAlignmentVaries)
    anchor->setPlacementMode(mAlignment);
  entity->updateEcs(true);
}
