// QorUiDlgCurtainWallModify.cpp - the curtain-wall modify dialog and the
// keyword prompt beside it.
#include "QorUiDlgCurtainWallModify.h"

#include "EdifexApp.h"
#include "KyDbAccess.h"
#include "QorCurtainWallStyleLists.h"
#include "QorCurtainWallStyles.h"
#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdUtils.h"
#include "QorLayers.h"
#include "QorOpeningCommands.h"
#include "QorStreamKymo.h"
#include "QorUiCmd.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiTextColors.h"

namespace {

// Changes the style and base height of several curtain walls at once, through a dialog and a
// keyword prompt that share one set of pending values. Loading merges the walls into those values
// and marks what differs as varying; the combo box, the height box or the prompt then change them,
// and applying writes them to each wall in turn. The prompt keeps no values of its own but sets
// them in the dialog object. Throughout, a null style id stands for "*VARIES*", where each wall
// keeps its style.
enum CwModifyText : unsigned {
  kCwModifyHeightLabel = 4122,
  kCwModifyStyleName = 4950,
  kCwModifyRefused = 3543,
  kCwModifyPrompt = 6032,
  kCwModifyMatchPick = 5961,
  kCwModifyMatchWhat = 6189,
  kCwModifySelect = 5950,
};

/// Adds or removes the "*VARIES*" entry of the style list by whether it is needed.
void cwModifyShowVaries(QorStrObjIdList& list, bool varies)
{
  int at = -1;
  // Looking first makes repeated calls harmless: the entry is never added twice, nor removed when
  // absent.
  const bool listed = list.findName(QorRmCString(qorVariesText), at);
  if (varies && !listed)
    list.append(QorRmCString(qorVariesText), KyDbObjectId());
  else if (!varies && listed)
    list.removeAt(at);
}

} // namespace

QorUiDlgCurtainWallModify::QorUiDlgCurtainWallModify(const KyDbObjectIdArray& ids)
    : QorUiDlgElementModify(qorEdifexApp(), kTemplate, ids),
      mStyleCombo(QorDbCurtainWallLayoutStyle::desc()),
      mHeight(qorEdifexText(kCwModifyHeightLabel).c_str(), QorEditBoxDist::kPositive),
      mStyleList(false)
{
  mHeight.allowVaries = true;
  // A committed height comes back as this message to WindowProc, which passes it to
  // onHeightChanged.
  mHeight.notifyMessage = kBoxChanged;
  watchTyping(kHeightBox, mHeight);
  // Filled here rather than with the controls, so the prompt can offer the styles even when no
  // window exists.
  qorGetCurtainWallStyleList(mStyleList);
}

// Called once for each object. The first curtain wall sets the values and later ones are only
// compared with it. With styles A, B, A the flag goes false, true, true: once set, it stays set
// for the rest of the pass.
void QorUiDlgCurtainWallModify::loadFromObject(KyDbObject* object)
{
  const QorDbCurtainWallLayout* wall = object ? QorDbCurtainWallLayout::cast(object) : nullptr;
  if (!wall)
    return;
  // A load count of zero starts a new pass, so the next wall replaces the old values instead of
  // being compared with them.
  if (getLoadCount() == 0)
    mLoaded = 0;
  const bool first = mLoaded++ == 0;
  if (first) {
    mHeight.varies = false;
    mHeight.valueChanged = false;
    mStyleId = wall->styleId();
    mStyleVaries = false;
    mLastHeight = wall->baseHeight();
  } else {
    mStyleVaries = mStyleVaries || wall->styleId() != mStyleId;
  }
  loadValue(mHeight, wall->baseHeight(), first);
}

void QorUiDlgCurtainWallModify::applyToObject(KyDbObject* object)
{
  QorDbCurtainWallLayout* wall = object ? QorDbCurtainWallLayout::cast(object) : nullptr;
  if (!wall)
    return;
  // Built anew for each wall, with the height before the style, because the list is moved into the
  // call that applies it.
  std::vector<QorElementChange<QorDbCurtainWallLayout>> changes;
  qorAddBoxChange(changes, mHeight,
                  [](QorDbCurtainWallLayout& to, double value) { return to.setBaseHeight(value); });
  // "*VARIES*" leaves each curtain wall its own style.
  if (!mStyleVaries && !mStyleId.isNull())
    changes.push_back({qorEdifexText(kCwModifyStyleName), [id = mStyleId](auto& to) {
                         // A wall that already has the style reports success without being
                         // written. The id is captured by value, so the change does not depend on
                         // the dialog's member.
                         return to.styleId() == id ? Kymo::eOk : to.setStyleId(id);
                       }});
  // With nothing to write, the wall is not marked for a new layout either.
  if (changes.empty())
    return;
  const std::vector<std::string> refused = qorApplyElementChanges(*wall, std::move(changes));
  // Laid out again when it is closed.
  wall->setNeedsUpdate(true);
  // All refusals of one wall go into a single message with its handle; values that were accepted
  // stay applied.
  if (!refused.empty())
    kyutPrintf(
        "%s", qorElementModifyText(kCwModifyRefused, {wall->handle().text(), qorJoinNames(refused)})
                  .c_str());
}

bool QorUiDlgCurtainWallModify::hasMixedValues() const
{
  return mStyleVaries || mHeight.varies;
}

// The flag has to go along with the height, because clearing the style resets only the flag and
// leaves the old number in mStyleHeight.
int QorUiDlgCurtainWallModify::heightState() const
{
  if (hasMixedValues())
    return 0;
  return QorUiTextColors::comparedKind(mHeight.value(), mStyleHeight,
                                       (mStyleFlags & kStyleHasHeight) != 0);
}

void QorUiDlgCurtainWallModify::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgElementModify::DoDataExchange(dx);
  qorDdxComboExObject(dx, kStyleCombo, mStyleCombo);
  qorDdxEditBox(dx, kHeightBox, mHeight);
}

int QorUiDlgCurtainWallModify::editInPropertyPalette()
{
  qorShowPropertyPalette();
  return qorEditInPropertyPalette(getIds());
}

// The list is brought up to date even without a window, since the prompt reads it; only the combo
// box needs the window.
void QorUiDlgCurtainWallModify::initControls()
{
  QorUiDlgElementModify::initControls();
  cwModifyShowVaries(mStyleList, mStyleVaries);
  if (GetSafeHwnd())
    fillStyleCombo();
}

void QorUiDlgCurtainWallModify::fillStyleCombo()
{
  mStyleCombo.fillFromList(mStyleList, -1);
}

// Derives the list index and the style's height again from the style id and the varies flag, then
// shows them. Clearing the id for varying styles makes the combo box select the "*VARIES*" entry,
// which has a null id. An index of -1 means the style is not in the list.
void QorUiDlgCurtainWallModify::enableControls()
{
  QorUiDlgElementModify::enableControls();
  if (mStyleVaries)
    mStyleId = KyDbObjectId();
  const bool listed = mStyleVaries ? mStyleList.findName(QorRmCString(qorVariesText), mStyleIndex)
                                   : mStyleList.findId(mStyleId, mStyleIndex);
  if (!listed)
    mStyleIndex = -1;
  readStyleHeight();
  if (GetSafeHwnd()) {
    mStyleCombo.selectObjectId(mStyleId);
    UpdateData(FALSE);
  }
}

void QorUiDlgCurtainWallModify::readStyleHeight()
{
  if (mStyleId.isNull()) {
    mStyleFlags = 0;
    return;
  }
  KyDbOpenGuard<QorDbCurtainWallLayoutStyle> style(mStyleId, KyDbOpenMode::eForRead);
  if (!style)
    return;
  // Every curtain-wall style carries the base height of its new curtain walls.
  mStyleFlags = kStyleHasHeight;
  mStyleHeight = style->defaultHeight();
}

// Leaves the style's index and height as they were, so callers must follow with changed(), as
// matchFrom and the prompt do. The combo box is refilled because the "*VARIES*" entry may have
// come or gone.
void QorUiDlgCurtainWallModify::setStyle(KyDbObjectId id, bool varies)
{
  mStyleId = varies ? KyDbObjectId() : id;
  mStyleVaries = varies;
  cwModifyShowVaries(mStyleList, mStyleVaries);
  if (GetSafeHwnd())
    fillStyleCombo();
}

void QorUiDlgCurtainWallModify::onStyleSelected()
{
  const int at = mStyleCombo.GetCurSel();
  if (at < 0)
    return;
  const KyDbObjectId id = mStyleCombo.objectIdAt(at);
  int index = -1;
  // Looks the choice up by id, or by name for "*VARIES*", so the combo box's position need not
  // equal the list's index.
  const bool listed = id.isNull() ? mStyleList.findName(QorRmCString(qorVariesText), index)
                                  : mStyleList.findId(id, index);
  // One choice can send both messages that OnCommand accepts; the second finds the index already
  // stored and stops here.
  if (!listed || index == mStyleIndex)
    return;
  mStyleIndex = index;
  mStyleId = id;
  mStyleVaries = id.isNull();
  readStyleHeight();
  setModified(true);
  updateViewer(false);
}

// mLastHeight holds the height last acted on. It is updated only for a commit that counts, so the
// next one is compared with the right value.
void QorUiDlgCurtainWallModify::onHeightChanged()
{
  if (!committedChange(differs(mHeight.value(), mLastHeight)))
    return;
  mLastHeight = mHeight.value();
  setModified(true);
  updateViewer(true);
}

LRESULT QorUiDlgCurtainWallModify::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kBoxChanged) {
    onHeightChanged();
    return 1;
  }
  // The base class goes first and supplies the brush; the text colour is set on the device context
  // afterwards, so the base can't overwrite it. For this message wParam is the device context and
  // lParam the label's window.
  const LRESULT brush = QorUiDlgElementModify::WindowProc(message, wParam, lParam);
  if (message == WM_CTLCOLORSTATIC && wParam && lParam &&
      ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kHeightLabel)
    if (QorUiTextColors* colors = getTextColors(); colors && !hasMixedValues())
      colors->applyTextColor(reinterpret_cast<HDC>(wParam), heightState());
  return brush;
}

BOOL QorUiDlgCurtainWallModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (LOWORD(wParam) == kStyleCombo &&
      (HIWORD(wParam) == CBN_SELCHANGE || HIWORD(wParam) == CBN_SELENDOK)) {
    onStyleSelected();
    return TRUE;
  }
  return QorUiDlgElementModify::OnCommand(wParam, lParam);
}

void QorUiDlgCurtainWallModify::drawInViewer(QorStreamKymo* stream)
{
  if (!stream)
    return;
  // A single sample can't show differing values, so the text is drawn instead and no curtain wall
  // is built.
  if (hasMixedValues()) {
    stream->textWithHeight(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 1,
                           0, qorVariesText);
    return;
  }
  // A temporary that is never added to the drawing and is destroyed on return.
  auto sample = std::make_unique<QorDbCurtainWallLayout>();
  KyDbDatabase* database = getDatabase();
  sample->setDatabaseDefaults(database);
  sample->setObjectDefaults(database);
  // The length comes from the default height, before the box's height is set: with a default of 10
  // the sample is 30 long, even if the box says 20.
  sample->setBaseline(KyGePoint3d::kOrigin, KyGePoint3d(3.0 * sample->baseHeight(), 0, 0),
                      KyGeVector3d::kZAxis);
  qorApplyDefaultLayerKey(sample.get());
  if (!mStyleId.isNull())
    sample->setStyleId(mStyleId);
  // A height of zero or less is passed over, and the sample keeps the one it has.
  if (mHeight.value() > 0.0)
    sample->setBaseHeight(mHeight.value());
  sample->update();
  stream->drawEntity(sample.get(), true);
}

// Style and height are taken independently, so a part not asked for may go on varying.
void QorUiDlgCurtainWallModify::matchFrom(const QorDbCurtainWallLayout& wall, bool style,
                                          bool height)
{
  if (style)
    setStyle(wall.styleId(), false);
  if (height) {
    mHeight.setValue(wall.baseHeight(), true);
    mHeight.varies = false;
    // Kept in step with the box, so that committing the same number later is compared with the
    // matched height, not the earlier one.
    mLastHeight = wall.baseHeight();
  }
  changed();
}

// The controls come first, because they work out the style's index and height again after
// setStyle.
void QorUiDlgCurtainWallModify::changed()
{
  enableControls();
  setModified(true);
  updateViewer(true);
}

// The prompt ---------------------------------------------------------------

namespace {

// These follow the order in which the constructor below adds the keywords, counted from 1.
// Reordering one without the other would run the wrong handler.
enum CwModifyKeyword : int {
  kCwModifyStyleKey = 1,
  kCwModifyHeightKey,
  kCwModifyMatchKey,
};

} // namespace

QorUiPromptCurtainWallModify::QorUiPromptCurtainWallModify(const KyDbObjectIdArray& ids,
                                                           bool showDialog)
    : QorUiPromptElementModify(new QorUiDlgCurtainWallModify(ids), showDialog)
{
  mKeywords.add(5541, "Style", 4950, 1, 1);
  mKeywords.add(5538, "Height", 4947, 1, 1);
  mKeywords.add(5540, "Match", 4949, 1, 1);
}

std::string QorUiPromptCurtainWallModify::promptText(const std::string& choices) const
{
  return qorElementModifyText(kCwModifyPrompt, {choices});
}

void QorUiPromptCurtainWallModify::runKeyword(int index)
{
  switch (index) {
  case kCwModifyStyleKey:
    return onStyle();
  case kCwModifyHeightKey:
    return onHeight();
  case kCwModifyMatchKey:
    return onMatch();
  default:
    return;
  }
}

void QorUiPromptCurtainWallModify::onStyle()
{
  QorUiDlgCurtainWallModify* shown = curtainWallDialog();
  KyDbObjectId chosen;
  int keepGoing = 1;
  // Without a choice, the dialog's style stays as it was.
  if (!promptStyleName(shown->styleList(), shown->styleIndex(), &chosen, &keepGoing))
    return;
  // The "*VARIES*" entry, the one without an id, leaves each its own.
  shown->setStyle(chosen, chosen.isNull());
  shown->changed();
}

void QorUiPromptCurtainWallModify::onHeight()
{
  QorUiDlgCurtainWallModify* shown = curtainWallDialog();
  shown->promptBox(shown->heightBox(), true);
}

// Serves both the Match keyword and the dialog's own action, which ends here through
// onDialogAction.
void QorUiPromptCurtainWallModify::onMatch()
{
  QorUiPrEntity pick(qorEdifexText(kCwModifyMatchPick).c_str(), nullptr);
  pick.addClass(QorDbCurtainWallLayout::desc(), 0);
  if (pick.acquire() != kQorPromptValue || !curtainWallDialog())
    return;
  QorKeywordArray parts(qorEdifexAppName().c_str());
  parts.add(5786, "Style", 5181, 1, 1);
  parts.add(5784, "Height", 5179, 1, 1);
  parts.add(5782, "All", 5177, 1, 1);
  parts.setDefault(2);
  const int part = qorAskKeywordIndex(parts, [](const std::string& choices) {
    return qorElementModifyText(kCwModifyMatchWhat, {choices});
  });
  // Fetched again after the questions, since the dialog may be gone by the time they are answered.
  QorUiDlgCurtainWallModify* shown = curtainWallDialog();
  if (part < 0 || !shown)
    return;
  // Opened only once the user has answered, so the wall is not held open during the prompt.
  KyDbOpenGuard<QorDbCurtainWallLayout> picked(pick.objectId(), KyDbOpenMode::eForRead);
  if (!picked)
    return;
  // Here the keywords count from 0: Style (0) gives true and false, Height (1) false and true, All
  // (2) true for both.
  shown->matchFrom(*picked.get(), part != 1, part != 0);
}

void qorCurtainWallModifyCommand()
{
  qorRunOpeningModify<QorUiPromptCurtainWallModify>(QorDbCurtainWallLayout::desc(), kCwModifySelect,
                                                    true);
}
