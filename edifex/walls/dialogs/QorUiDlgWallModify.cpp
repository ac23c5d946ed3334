// QorUiDlgWallModify.cpp - the wall modify dialog and the keyword prompt
// beside it.
#include "QorUiDlgWallModify.h"

#include "EdifexApp.h"
#include "KyRxHost.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorLayers.h"
#include "QorOpeningCommands.h"
#include "QorStreamKymo.h"
#include "QorUiCmd.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallPartStyles.h"

namespace {

// Text ids. Texts with values to fill in go through qorElementModifyText, the plain ones through
// qorEdifexText. The style, group and justification names (4950, 4946, 4948) are also passed to
// the prompt's keywords, so a refused change is named like the keyword that sets it.
enum WallModifyText : unsigned {
  kWallModifyWidthLabel = 4126,
  kWallModifyHeightLabel = 4122,
  kWallModifyBaselineText = 5173,
  kWallModifyRefused = 3709,
  kWallModifyStyleName = 4950,
  kWallModifyGroupName = 4946,
  kWallModifyJustifyName = 4948,
  kWallModifyPrompt = 6194,
  kWallModifyGroupLabel = 3847,
  kWallModifyWidthFixed = 3903,
  kWallModifyWidthMixed = 3904,
  kWallModifyMatchPick = 3875,
  kWallModifyMatchFixed = 3876,
  kWallModifyMatchMixed = 3877,
  kWallModifyMatchWhat = 6189,
  kWallModifyJustifyPrompt = 6176,
  kWallModifyJustifyMixed = 6195,
  kWallModifySelect = 6196,
};

/// Adds or removes the "*VARIES*" entry of a name list by whether it is needed.
void wallModifyShowVaries(QorStrObjIdList& list, bool mixed)
{
  // The entry is added once however often this runs, and it carries the null id, which the dialog
  // reads as "each wall keeps its own". findName leaves the entry's position in `at` for the
  // removal.
  int at = -1;
  const bool listed = list.findName(QorRmCString(qorVariesText), at);
  if (mixed && !listed)
    list.append(QorRmCString(qorVariesText), KyDbObjectId());
  else if (!mixed && listed)
    list.removeAt(at);
}

} // namespace

int qorWallJustifyToIndex(int justification)
{
  // 0, 2 and 3 are their own positions and everything else falls to 1, so an unexpected 4 is shown
  // like 1.
  return justification == 0 || justification == 2 || justification == 3 ? justification : 1;
}

int qorWallJustifyFromIndex(int index)
{
  // 4 stands for "no justification": callers compare with 3 before they store the result, so -1 or
  // 7 never reaches a wall.
  return index >= 0 && index <= 3 ? index : 4;
}

int qorAnchorJustifyToIndex(int justification)
{
  // Justifications 0, 1 and 2 sit at positions 1, 0 and 2; other values share position 1 with 0.
  // qorAnchorJustifyFromIndex turns the three positions back and answers 3 for an index outside
  // them.
  return justification == 1 ? 0 : justification == 2 ? 2 : 1;
}

int qorAnchorJustifyFromIndex(int index)
{
  return index == 0 ? 1 : index == 1 ? 0 : index == 2 ? 2 : 3;
}

QorUiDlgWallModify::QorUiDlgWallModify(const KyDbObjectIdArray& ids)
    : QorUiDlgElementModify(qorEdifexApp(), kTemplate, ids), mStyleCombo(QorDbWallStyle::desc()),
      mCleanupCombo(QorDbCleanupGroupDef::desc()), mJustifyCombo(0, true),
      mWidth(qorEdifexText(kWallModifyWidthLabel).c_str(), QorEditBoxDist::kNotNegative),
      mBaseHeight(qorEdifexText(kWallModifyHeightLabel).c_str(), QorEditBoxDist::kPositive)
{
  // The words of the command line's justification keywords.
  const unsigned words[] = {5175, 5174, 5176};
  for (int position = 0; position < 3; ++position)
    mJustifyCombo.setJustifyText(position, qorEdifexText(words[position]).c_str());
  mJustifyCombo.setCaption(qorEdifexText(kWallModifyBaselineText));
  // Both boxes report an edit with kBoxChanged, which WindowProc hands to onBoxChanged, and both
  // may show "varies" when the walls disagree.
  for (auto [id, box] :
       {std::pair<int, QorEditBoxDist*>{kWidthBox, &mWidth}, {kBaseHeightBox, &mBaseHeight}}) {
    box->allowVaries = true;
    box->notifyMessage = kBoxChanged;
    watchTyping(id, *box);
  }
  // The lists are read once here and then serve the combos as well as the command line prompts;
  // without a drawing they stay empty.
  if (KyDbDatabase* drawing = getDatabase()) {
    QorDictWallStyle styles(drawing);
    // Looked up only: listing makes nothing in the drawing.
    if (styles.exists() && styles.isValid(true))
      styles.getNameIdList(mStyleList);
    QorDictCleanupGroupDef groups(drawing);
    if (groups.exists() && groups.isValid(true))
      groups.getNameIdList(mCleanupList);
  }
}

void QorUiDlgWallModify::loadFromObject(KyDbObject* object)
{
  const QorDbWall* wall = object ? QorDbWall::cast(object) : nullptr;
  if (!wall)
    return;
  // A new round of loading starts the count again, so the next wall becomes the one the others are
  // compared with.
  if (getLoadCount() == 0)
    mLoaded = 0;
  const bool first = mLoaded++ == 0;
  if (first) {
    for (QorEditBoxDist* box : {&mWidth, &mBaseHeight}) {
      box->varies = false;
      box->valueChanged = false;
    }
    // The first wall supplies the values and the later ones can just turn a mixed flag on.
    // Justifications 0, 0 and 2 leave mJustification at 0 and set the flag at the third wall.
    mJustification = wall->justification();
    mStyleId = wall->styleId();
    mCleanupId = wall->cleanupGroupDefId();
    mJustificationMixed = mStyleMixed = mCleanupMixed = false;
    mLastWidth = wall->width();
    mLastBaseHeight = wall->baseHeight();
  } else {
    // Each flag is or-ed with its old value: once mixed, a later wall that agrees with the first
    // must not clear it.
    mJustificationMixed = mJustificationMixed || wall->justification() != mJustification;
    mStyleMixed = mStyleMixed || wall->styleId() != mStyleId;
    mCleanupMixed = mCleanupMixed || wall->cleanupGroupDefId() != mCleanupId;
  }
  loadValue(mWidth, wall->width(), first);
  loadValue(mBaseHeight, wall->baseHeight(), first);
}

void QorUiDlgWallModify::applyToObject(KyDbObject* object)
{
  QorDbWall* wall = object ? QorDbWall::cast(object) : nullptr;
  if (!wall)
    return;
  using Change = QorElementChange<QorDbWall>;
  // Changes are collected with the label the user knows them by, so that those a wall refuses can
  // be reported by name below.
  std::vector<Change> changes;
  const auto setWidth = [](QorDbWall& to, double value) { return to.setWidth(value); };
  // The width box speaks for the user just while the walls may set their own width. When a style
  // holds it, the width put aside by updateWidthControl is used instead, and then only if it was
  // changed and is one value for the whole selection.
  if (!widthTakenOver())
    qorAddBoxChange(changes, mWidth, setWidth);
  else if (mSavedWidthChanged && !mSavedWidthMixed)
    // The box shows the style's width; the walls keep the one the user gave.
    changes.push_back({mWidth.label, [setWidth, value = mSavedWidth](QorDbWall& to) {
                         return setWidth(to, value);
                       }});
  qorAddBoxChange(changes, mBaseHeight,
                  [](QorDbWall& to, double value) { return to.setBaseHeight(value); });
  // What is not mixed is written to every wall, changed or not.
  if (!mJustificationMixed)
    changes.push_back({qorEdifexText(kWallModifyJustifyName),
                       [j = mJustification](QorDbWall& to) { return to.setJustification(j); }});
  // A null style is never written, so walls without one are left as they are.
  if (!mStyleMixed && !mStyleId.isNull())
    changes.push_back({qorEdifexText(kWallModifyStyleName),
                       [id = mStyleId](QorDbWall& to) { return to.setStyleId(id); }});
  // Unlike the style, a null group is written too: it is the "None" choice and takes the wall out
  // of its group.
  if (!mCleanupMixed)
    changes.push_back({qorEdifexText(kWallModifyGroupName),
                       [id = mCleanupId](QorDbWall& to) { return to.setCleanupGroupDefId(id); }});
  const std::vector<std::string> refused = qorApplyElementChanges(*wall, std::move(changes));
  if (!refused.empty())
    kyutPrintf("%s", qorElementModifyText(kWallModifyRefused,
                                          {wall->handle().text(), qorJoinNames(refused)})
                         .c_str());
}

bool QorUiDlgWallModify::hasMixedValues() const
{
  // A mixed width permission counts as well, even where the width box itself shows a single value,
  // because the selection then has no single style to draw.
  return mStyleMixed || mCleanupMixed || mJustificationMixed || mWidth.varies ||
         mBaseHeight.varies || mWidthPermissionMixed;
}

void QorUiDlgWallModify::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgElementModify::DoDataExchange(dx);
  qorDdxComboExObject(dx, kStyleCombo, mStyleCombo);
  qorDdxComboExObject(dx, kCleanupCombo, mCleanupCombo);
  qorDdxComboExJustify(dx, kJustifyCombo, mJustifyCombo);
  qorDdxEditBox(dx, kBaseHeightBox, mBaseHeight);
  qorDdxEditBox(dx, kWidthBox, mWidth);
}

int QorUiDlgWallModify::editInPropertyPalette()
{
  qorShowPropertyPalette();
  // The ids of the selection go along, so the palette works on the same walls as the dialog.
  return qorEditInPropertyPalette(getIds());
}

void QorUiDlgWallModify::initControls()
{
  QorUiDlgElementModify::initControls();
  // This has to come before fillStyleCombo, which shows the list as it finds it.
  wallModifyShowVaries(mStyleList, mStyleMixed);
  // The walls' own width is put aside before a style's width can replace it in the box;
  // updateWidthControl gives it back when a style lets the walls decide.
  mSavedWidth = mWidth.value();
  mSavedWidthMixed = mWidth.varies;
  // Without a window the prompt still works on the lists and the saved width, so just the combos
  // are skipped.
  if (!GetSafeHwnd())
    return;
  fillStyleCombo();
  // Walls without a cleanup group show "None", so that OK finds a choice.
  mCleanupCombo.showNoneItem(true);
  mCleanupCombo.showVariesItem(mCleanupMixed);
  mCleanupCombo.fillFromList(mCleanupList, -1);
  mCleanupCombo.addNoneItem(false);
  if (mCleanupMixed)
    mCleanupCombo.addVariesItem(false);
  mJustifyCombo.showVariesItem(mJustificationMixed);
  if (mJustificationMixed)
    mJustifyCombo.addVariesItem(false);
}

void QorUiDlgWallModify::fillStyleCombo()
{
  // A wall without a style shows "None" until a style is chosen.
  const bool none = !mStyleMixed && mStyleId.isNull();
  mStyleCombo.showNoneItem(none);
  // While the styles are mixed, the list already holds "*VARIES*" from wallModifyShowVaries. That
  // is why no varies item is added here, as is done for the cleanup and justification combos.
  mStyleCombo.fillFromList(mStyleList, -1);
  if (none)
    mStyleCombo.addNoneItem(false);
}

void QorUiDlgWallModify::selectInCombo(QorUiComboExObject& combo, KyDbObjectId id, bool mixed)
{
  // Mixed is tested first: enableControls clears the id of a mixed value, and a null id alone
  // would select "None".
  if (mixed)
    combo.selectVariesItem();
  else if (id.isNull())
    combo.selectNoneItem();
  else
    combo.selectObjectId(id);
}

void QorUiDlgWallModify::enableControls()
{
  QorUiDlgElementModify::enableControls();
  // A mixed value has no single id. Clearing the first wall's id keeps it from being found in the
  // list and shown as if the whole selection had it.
  if (mStyleMixed)
    mStyleId = KyDbObjectId();
  if (mCleanupMixed)
    mCleanupId = KyDbObjectId();
  mJustifyIndex = mJustificationMixed ? kVariesJustify : qorWallJustifyToIndex(mJustification);
  // The index is the style's place in the list, or that of "*VARIES*" while the styles are mixed,
  // or -1 for neither. onStyleChosen compares a new choice with it and the Style keyword offers it
  // as the current one.
  if (!mStyleList.findId(mStyleId, mStyleIndex) &&
      !mStyleList.findName(QorRmCString(qorVariesText), mStyleIndex))
    mStyleIndex = -1;
  if (!mCleanupList.findId(mCleanupId, mCleanupIndex))
    mCleanupIndex = -1;
  if (GetSafeHwnd()) {
    // The "*VARIES*" entry of the style list was appended with the null id, so it is selected by
    // that id.
    if (mStyleMixed)
      mStyleCombo.selectObjectId(KyDbObjectId());
    else
      selectInCombo(mStyleCombo, mStyleId, false);
    selectInCombo(mCleanupCombo, mCleanupId, mCleanupMixed);
    if (mJustificationMixed) {
      mJustifyCombo.showVariesItem(true);
      mJustifyCombo.addVariesItem(false);
      mJustifyCombo.selectVariesItem();
    } else {
      mJustifyCombo.selectJustifyIndex(mJustifyIndex);
    }
  }
  // Last, because it depends on the style id and mixed flag settled above, and its UpdateData
  // writes the boxes to the window.
  updateWidthControl();
}

void QorUiDlgWallModify::readSelectedStyles(double& styleWidth, bool& widthsDiffer)
{
  // The first style that opens sets the permission and the width; the others are compared with it.
  // Styles that allow, allow and forbid a wall width leave mWidthAllowed true and set
  // mWidthPermissionMixed. Walls or styles that don't open are passed over, and if none opens the
  // caller's false and 0.0 stand.
  bool first = true;
  for (const KyDbObjectId& id : getIds()) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    if (!wall)
      continue;
    KyDbOpenGuard<QorDbWallStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
    if (!style)
      continue;
    const bool allows = style->allowsWallWidth();
    const double width = style->widthFor(0.0);
    if (first) {
      mWidthAllowed = allows;
      styleWidth = width;
    } else {
      mWidthPermissionMixed = mWidthPermissionMixed || allows != mWidthAllowed;
      widthsDiffer = widthsDiffer || differs(width, styleWidth);
    }
    first = false;
  }
}

void QorUiDlgWallModify::updateWidthControl()
{
  // Taken before the flags are reset: the steps below depend on whether the permission has just
  // changed hands.
  const bool wasAllowed = mWidthAllowed;
  mWidthAllowed = false;
  mWidthPermissionMixed = false;
  bool widthsDiffer = false;
  double styleWidth = 0.0;
  // A single style answers for the whole selection; with mixed styles each wall's own style has to
  // be asked.
  if (!mStyleMixed) {
    KyDbOpenGuard<QorDbWallStyle> style(mStyleId, KyDbOpenMode::eForRead);
    // A style that can't be read leaves the width to the walls.
    mWidthAllowed = !style || style->allowsWallWidth();
    styleWidth = style ? style->widthFor(0.0) : 0.0;
  } else {
    readSelectedStyles(styleWidth, widthsDiffer);
  }
  if (!mWidthPermissionMixed && mWidthAllowed) {
    enableItem(kWidthBox, true);
    // The saved width returns only when the box passes from the style back to the walls. On a
    // later refresh it would overwrite what the user has typed since.
    if (!wasAllowed) {
      mWidth.setValue(mSavedWidth, false);
      mWidth.varies = mSavedWidthMixed;
      mWidth.valueChanged = mSavedWidthChanged;
    }
  } else {
    enableItem(kWidthBox, false);
    // A width typed while the style held the box is kept for the walls as well.
    if (wasAllowed || mWidth.valueChanged) {
      // Say the user typed 6 and then picks a style fixed at 8: 6 is saved as changed and the box
      // shows 8. Back on a free style, the box shows 6 again, still marked as changed. With
      // neither condition met the box holds a style's width, which must not replace the saved one.
      mSavedWidth = mWidth.value();
      mSavedWidthMixed = mWidth.varies;
      mSavedWidthChanged = mWidth.valueChanged;
    }
    mWidth.setValue(styleWidth, false);
    mWidth.varies = widthsDiffer;
    // The box shows the style's width, which is nobody's change.
    mWidth.valueChanged = false;
  }
  // Moves the comparison value along, so that onBoxChanged doesn't take the width written here for
  // an edit.
  mLastWidth = mWidth.value();
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

bool QorUiDlgWallModify::widthTakenOver() const
{
  // Mixed permission has to be tested too, since mWidthAllowed then tells just about the first
  // style read.
  return mWidthPermissionMixed || !mWidthAllowed;
}

void QorUiDlgWallModify::keepWidthForLater()
{
  // Refreshing the width control keeps the typed width and shows the style's again.
  if (mWidth.pickInDrawing() == kQorPromptValue)
    updateWidthControl();
}

void QorUiDlgWallModify::changed()
{
  // The setters below merely store values. Whoever calls them finishes with this, which brings the
  // controls into line, marks the dialog as modified and redraws the preview, once for several
  // settings.
  enableControls();
  setModified(true);
  updateViewer(true);
}

void QorUiDlgWallModify::setStyle(KyDbObjectId id)
{
  mStyleId = id;
  // A null id means "leave each wall its style", never "no style". Matching a wall without a style
  // therefore gives the mixed state, and applyToObject writes no style.
  mStyleMixed = id.isNull();
  wallModifyShowVaries(mStyleList, mStyleMixed);
  // The list may just have gained or lost "*VARIES*", and "None" may no longer apply, so the combo
  // is filled anew.
  if (GetSafeHwnd())
    fillStyleCombo();
}

void QorUiDlgWallModify::setCleanup(KyDbObjectId id)
{
  // Here null is a real choice, "None", so the value counts as settled and is written to the
  // walls.
  mCleanupId = id;
  mCleanupMixed = false;
}

void QorUiDlgWallModify::setJustification(int justification)
{
  mJustification = justification;
  mJustificationMixed = false;
}

void QorUiDlgWallModify::onStyleChosen()
{
  const int at = mStyleCombo.GetCurSel();
  if (at < 0)
    return;
  const KyDbObjectId id = mStyleCombo.objectIdAt(at);
  const bool varies = at == mStyleCombo.findVariesItem();
  int index = -1;
  // A style of the list, or "*VARIES*" again for each wall to keep its own;
  // "None" leaves the walls their own styles.
  const bool listed = varies ? mStyleList.findName(QorRmCString(qorVariesText), index)
                             : !id.isNull() && mStyleList.findId(id, index);
  // Picking the current entry again changes nothing. The check also absorbs the second
  // notification of one pick, as OnCommand calls this for both CBN_SELCHANGE and CBN_SELENDOK.
  if (!listed || index == mStyleIndex)
    return;
  mStyleIndex = index;
  mStyleId = varies ? KyDbObjectId() : id;
  mStyleMixed = varies;
  setModified(true);
  // The width comes before the preview, which draws the sample wall with what the width box holds.
  updateWidthControl();
  updateViewer(false);
}

void QorUiDlgWallModify::onCleanupChosen()
{
  if (!mCleanupCombo.validateSelection())
    return;
  const int at = mCleanupCombo.GetCurSel();
  mCleanupId = mCleanupCombo.objectIdAt(at);
  // "None" and "*VARIES*" can both give a null id, so the position in the combo decides which was
  // meant: "None" clears the group of the walls, "*VARIES*" leaves them alone.
  mCleanupMixed = mCleanupId.isNull() && at == mCleanupCombo.findVariesItem();
  if (!mCleanupList.findId(mCleanupId, mCleanupIndex))
    mCleanupIndex = -1;
  setModified(true);
}

void QorUiDlgWallModify::onJustifyChosen()
{
  const int at = mJustifyCombo.GetCurSel();
  if (at < 0)
    return;
  const bool varies = at == mJustifyCombo.findVariesItem();
  const int index = varies ? kVariesJustify : mJustifyCombo.justifyIndexAt(at);
  // kVariesJustify passes through this check as well, so it must not be negative or the "*VARIES*"
  // choice would be dropped here.
  if (index < 0)
    return;
  if (index == kVariesJustify) {
    mJustificationMixed = true;
  } else if (const int value = qorWallJustifyFromIndex(index); value <= 3) {
    // An index beyond 0 to 3 comes back from qorWallJustifyFromIndex as 4 and doesn't get here, so
    // the stored justification stays valid.
    mJustificationMixed = false;
    mJustification = value;
  }
  mJustifyIndex = index;
  setModified(true);
  updateViewer(true);
}

void QorUiDlgWallModify::onBoxChanged()
{
  // The boxes are compared with the values last taken over, not with those first loaded;
  // committedChange decides whether the edit counts yet.
  if (!committedChange(differs(mWidth.value(), mLastWidth) ||
                       differs(mBaseHeight.value(), mLastBaseHeight)))
    return;
  // From now on these are the values to compare with, so the same numbers reported again are no
  // difference.
  mLastWidth = mWidth.value();
  mLastBaseHeight = mBaseHeight.value();
  setModified(true);
  updateViewer(true);
}

LRESULT QorUiDlgWallModify::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message != kBoxChanged)
    return QorUiDlgElementModify::WindowProc(message, wParam, lParam);
  // Sent by the width and base height boxes, which got this message in the constructor.
  onBoxChanged();
  return 1;
}

BOOL QorUiDlgWallModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  // One pick from the list can send both codes, so the handlers have to bear running twice for the
  // same choice.
  if (HIWORD(wParam) == CBN_SELCHANGE || HIWORD(wParam) == CBN_SELENDOK) {
    switch (LOWORD(wParam)) {
    case kStyleCombo:
      onStyleChosen();
      return TRUE;
    case kCleanupCombo:
      onCleanupChosen();
      return TRUE;
    case kJustifyCombo:
      onJustifyChosen();
      return TRUE;
    default:
      break;
    }
  }
  return QorUiDlgElementModify::OnCommand(wParam, lParam);
}

void QorUiDlgWallModify::drawInViewer(QorStreamKymo* stream)
{
  if (!stream)
    return;
  // No one wall can stand for a mixed selection, so the preview shows the "varies" text instead.
  if (hasMixedValues()) {
    stream->textWithHeight(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 1,
                           0, qorVariesText);
    return;
  }
  // The sample exists for this drawing call alone and is deleted on return; it takes the defaults
  // of the dialog's drawing without being added to it here.
  auto sample = std::make_unique<QorDbWall>();
  sample->setDatabaseDefaults(getDatabase());
  // A base height of zero or less can't be drawn, so the default wall's height steps in. The
  // length follows from it: a height of 3000 gives a wall 9000 long.
  const double height = mBaseHeight.value() > 0.0 ? mBaseHeight.value() : sample->baseHeight();
  sample->setLine(KyGePoint3d::kOrigin, {3.0 * height, 0.0, 0.0}, KyGeVector3d::kZAxis);
  qorApplyDefaultLayerKey(sample.get());
  if (!mStyleId.isNull())
    sample->setStyleId(mStyleId);
  // A width of 0 in the box leaves the sample the width it already has.
  if (mWidth.value() > 0.0)
    sample->setWidth(mWidth.value());
  sample->setBaseHeight(height);
  sample->setJustification(mJustification);
  stream->drawEntity(sample.get(), true);
}

void QorUiDlgWallModify::matchFrom(const QorDbWall& wall, const MatchParts& parts)
{
  if (parts.style) {
    // The style goes first and the width control is refreshed at once, so that the permission
    // flags tested for the width are those of the new style.
    setStyle(wall.styleId());
    updateWidthControl();
  }
  if (parts.group)
    setCleanup(wall.cleanupGroupDefId());
  // The messages inform and don't stop the match: the picked wall's width goes into the box in
  // each case.
  if (parts.width) {
    // Said after the style is taken: it is that style that may fix the width.
    if (mWidthPermissionMixed)
      kyutPrintf("%s", qorEdifexText(kWallModifyMatchMixed).c_str());
    else if (!mWidthAllowed)
      kyutPrintf("%s", qorEdifexText(kWallModifyMatchFixed).c_str());
    mWidth.setValue(wall.width(), true);
  }
  if (parts.height)
    mBaseHeight.setValue(wall.baseHeight(), true);
  if (parts.justify)
    setJustification(wall.justification());
  // One refresh after the last part, rather than one for each.
  changed();
}

// The prompt ---------------------------------------------------------------

namespace {

// The values count from 1 in the order the constructor adds the keywords, and runKeyword relies on
// it: a keyword put in between has to be added in both places. The keyword lists of onJustify and
// onMatch count from 0 instead.
enum WallModifyKeyword : int {
  kWallModifyStyleKey = 1,
  kWallModifyGroupKey,
  kWallModifyWidthKey,
  kWallModifyHeightKey,
  kWallModifyJustifyKey,
  kWallModifyMatchKey,
};

} // namespace

QorUiPromptWallModify::QorUiPromptWallModify(const KyDbObjectIdArray& ids, bool showDialog)
    : QorUiPromptElementModify(new QorUiDlgWallModify(ids), showDialog)
{
  mKeywords.add(5541, "Style", 4950, 1, 1);
  mKeywords.add(5537, "Group", 4946, 1, 1);
  mKeywords.add(5542, "Width", 4951, 1, 1);
  mKeywords.add(5538, "Height", 4947, 1, 1);
  mKeywords.add(5539, "Justify", 4948, 1, 1);
  mKeywords.add(5540, "Match", 4949, 1, 1);
}

std::string QorUiPromptWallModify::promptText(const std::string& choices) const
{
  return qorElementModifyText(kWallModifyPrompt, {choices});
}

void QorUiPromptWallModify::runKeyword(int index)
{
  switch (index) {
  // An index without a case here changes nothing in the dialog.
  case kWallModifyStyleKey:
    return onStyle();
  case kWallModifyGroupKey:
    return onGroup();
  case kWallModifyWidthKey:
    return onWidth();
  case kWallModifyHeightKey:
    return onHeight();
  case kWallModifyJustifyKey:
    return onJustify();
  case kWallModifyMatchKey:
    return onMatch();
  default:
    return;
  }
}

void QorUiPromptWallModify::onStyle()
{
  // The dialog object exists even when no window is shown. It holds the values that the keywords
  // read and change.
  QorUiDlgWallModify* shown = wallDialog();
  KyDbObjectId chosen;
  int keepGoing = 1;
  if (!promptStyleName(shown->styleList(), shown->styleIndex(), &chosen, &keepGoing))
    return;
  // The "*VARIES*" entry of the list has the null id, which setStyle takes as "each wall keeps its
  // own style".
  shown->setStyle(chosen);
  shown->changed();
}

void QorUiPromptWallModify::onGroup()
{
  QorUiDlgWallModify* shown = wallDialog();
  KyDbObjectId chosen;
  int keepGoing = 1;
  // The cleanup list has no "*VARIES*" entry, and the label makes the shared style name prompt ask
  // for a group.
  if (!promptStyleName(shown->cleanupList(), shown->cleanupIndex(), &chosen, &keepGoing,
                       qorEdifexText(kWallModifyGroupLabel).c_str()))
    return;
  shown->setCleanup(chosen);
  shown->changed();
}

void QorUiPromptWallModify::onWidth()
{
  QorUiDlgWallModify* shown = wallDialog();
  if (shown->widthPermissionMixed()) {
    // With mixed permission this is a notice and the width is still asked for below, as some of
    // the styles accept one. A style that fixes the width ends the keyword instead.
    kyutPrintf("%s", qorEdifexText(kWallModifyWidthMixed).c_str());
  } else if (!shown->widthAllowed()) {
    kyutPrintf("%s", qorEdifexText(kWallModifyWidthFixed).c_str());
    // Given, the width waits for a style that takes it.
    if (!showsDialog())
      shown->keepWidthForLater();
    return;
  }
  shown->promptBox(shown->widthBox(), true);
}

void QorUiPromptWallModify::onHeight()
{
  QorUiDlgWallModify* shown = wallDialog();
  shown->promptBox(shown->baseHeightBox(), true);
}

void QorUiPromptWallModify::onJustify()
{
  QorUiDlgWallModify* shown = wallDialog();
  QorKeywordArray choices(qorEdifexAppName().c_str());
  // Added in the order of the justification values 0 to 3, so the index chosen is stored as it is,
  // without conversion.
  choices.add(5780, "Left", 5175, 1, 1);
  choices.add(5779, "Center", 5174, 1, 1);
  choices.add(5781, "Right", 5176, 1, 1);
  choices.add(5778, "Baseline", 5173, 1, 1);
  const bool mixed = shown->justificationMixed();
  // Mixed walls have no current justification to offer, so no default is set and the prompt text
  // says "varies" instead.
  if (!mixed)
    choices.setDefault(qorWallJustifyFromIndex(shown->justifyIndex()));
  const int chosen = qorAskKeywordIndex(choices, [mixed](const std::string& list) {
    return mixed ? qorElementModifyText(kWallModifyJustifyMixed, {list, qorVariesText})
                 : qorElementModifyText(kWallModifyJustifyPrompt, {list});
  });
  // The dialog is asked for again because it may have gone while the command line was waiting.
  if (chosen < 0 || !wallDialog())
    return;
  if (chosen <= 3)
    shown->setJustification(chosen);
  shown->changed();
}

void QorUiPromptWallModify::onMatch()
{
  QorUiPrEntity pick(qorEdifexText(kWallModifyMatchPick).c_str(), nullptr);
  pick.addClass(QorDbWall::desc(), 0);
  if (pick.acquire() != kQorPromptValue || !wallDialog())
    return;
  QorKeywordArray parts(qorEdifexAppName().c_str());
  // The order matches the members of MatchParts, with "All" behind them at 5, which is also the
  // default.
  parts.add(5786, "Style", 5181, 1, 1);
  parts.add(5783, "Group", 5178, 1, 1);
  parts.add(5787, "Width", 5182, 1, 1);
  parts.add(5784, "Height", 5179, 1, 1);
  parts.add(5785, "Justify", 5180, 1, 1);
  parts.add(5782, "All", 5177, 1, 1);
  parts.setDefault(5);
  const int part = qorAskKeywordIndex(parts, [](const std::string& choices) {
    return qorElementModifyText(kWallModifyMatchWhat, {choices});
  });
  // Fetched after the second question and not before, since the dialog can go away during either
  // prompt.
  QorUiDlgWallModify* shown = wallDialog();
  if (!shown)
    return;
  KyDbOpenGuard<QorDbWall> picked(pick.objectId(), KyDbOpenMode::eForRead);
  if (!picked)
    return;
  const bool all = part == 5;
  // A part of 2 sets the width flag alone, while 5 sets all five flags through `all`.
  const QorUiDlgWallModify::MatchParts chosen{all || part == 0, all || part == 1, all || part == 2,
                                              all || part == 3, all || part == 4};
  shown->matchFrom(*picked.get(), chosen);
}

void qorWallModifyCommand()
{
  // The command itself holds no logic: the shared runner gets the wall class, the selection text
  // and the prompt class that does the work.
  qorRunOpeningModify<QorUiPromptWallModify>(QorDbWall::desc(), kWallModifySelect, true);
}
