// QorUiDlgOpenFillerModify.cpp - the door and window modify dialog: the
// style and its standard sizes, leaf and open percentage over the shared
// sizes and vertical position, and the keyword prompt beside it.
#include "QorUiDlgOpenFillerModify.h"

#include <cmath>

#include "EdifexApp.h"
#include "KyRxHost.h"
#include "QorDbOpenings.h"
#include "QorEdUtils.h"
#include "QorOpeningStyles.h"
#include "QorStdSizes.h"
#include "QorTextUtils.h"
#include "QorUiCmdOpenFiller.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

// Edits several doors or windows at once through a dialog and a keyword prompt that share one
// state. Loading takes the first opening as reference and marks what differs in later ones as
// varying; edits update the boxes, the list of standard sizes and the preview; a list of labelled
// changes then carries the values to the openings. The style decides whether rise and leaf apply,
// so a new style refreshes the controls and the prompt's keywords. The prompt acts through the
// dialog's own setters and boxes, and much of the state logic also runs before a window exists.
enum FillerModifyText : unsigned {
  kFillerNotStandardText = 3704,
  kFillerDoorCaption = 6860,
  kFillerWindowCaption = 6889,
  kFillerSizeFormat = 6167,
  kFillerRiseFormat = 6168,
  kFillerLeafFormat = 6169,
  kFillerMeasureVaries = 6376,
  kFillerMeasureInside = 6377,
  kFillerMeasureOutside = 6378,
  kFillerDoorPrompt = 6043,
  kFillerWindowPrompt = 6202,
  kFillerMatchWhat = 6059,
  kFillerStyleName = 4814,
};

/// The whole-number part an open percentage is stored as.
int fillerPercent(double value)
{
  // Truncation goes toward zero and does not round, so 99.9 becomes 99 and not 100.
  return static_cast<int>(std::trunc(value));
}

// A null style, or one that cannot be opened, counts as having no leaf.
bool fillerStyleHasLeaf(KyDbObjectId style)
{
  KyDbOpenGuard<QorDbOpenFillerStyle> opened(style, KyDbOpenMode::eForRead);
  return opened && opened->hasLeaf();
}

std::string fillerLength(double value)
{
  std::string text;
  return qorFormatLength(value, text);
}

} // namespace

// Configures the two own boxes and the shared rise box before any value is loaded. Each
// notifyMessage set here comes back through onOwnMessage, so a new box needs both a message and a
// case there.
QorUiDlgOpenFillerModify::QorUiDlgOpenFillerModify(const KyDbObjectIdArray& ids, bool isDoor)
    : QorUiDlgOpeningModifyBase(qorEdifexApp(), kTemplate, ids, {3979, 3973, 3978, 3972},
                                kVerticalChanged),
      mLeaf(qorEdifexText(3974).c_str(), QorEditBoxDist::kNotNegative),
      mOpenPercent(qorEdifexText(3977).c_str(), QorEditBoxDist::kInRange), mIsDoor(isDoor)
{
  riseBox().checkKind = QorEditBoxDist::kNotNegative;
  riseBox().notifyMessage = kRiseChanged;
  mLeaf.allowVaries = mOpenPercent.allowVaries = true;
  // An empty leaf box means that the leaf is not to be changed; changesOwn and makePreview both
  // test for it.
  mLeaf.allowEmpty = true;
  mLeaf.notifyMessage = kLeafChanged;
  mOpenPercent.notifyMessage = kOpenPercentChanged;
  mOpenPercent.setRange(0.0, 100.0);
  mOpenPercent.units = 2;
  mOpenPercent.precision = 0;
  watchTyping(kLeafBox, mLeaf);
  watchTyping(kOpenPercentBox, mOpenPercent);
  QorUiCmdOpenFiller::getStyleNames(isDoor ? QorDbDoor::desc() : QorDbWindow::desc(), mStyleNames);
}

// Returns null for an object of the other kind. The casts to QorDbOpenFiller further down are
// unchecked and rely on openings having passed through here. The two branches are cast to the
// common base because door and window pointers have no common type for the conditional.
QorDbOpeningBase* QorUiDlgOpenFillerModify::editedOpening(KyDbObject* object) const
{
  if (!object)
    return nullptr;
  return mIsDoor ? static_cast<QorDbOpeningBase*>(QorDbDoor::cast(object))
                 : static_cast<QorDbOpeningBase*>(QorDbWindow::cast(object));
}

// The call with first set stores the reference values and clears the varying marks; later calls
// compare with that reference and never replace it. It must therefore come before the others.
void QorUiDlgOpenFillerModify::loadOwn(QorDbOpeningBase& opening, bool first)
{
  const auto& filler = static_cast<const QorDbOpenFiller&>(opening);
  const int measure = filler.measureToOutside() ? 1 : 0;
  // A negative frame width is a state of its own and gives 0; zero or more gives 1.
  const int frame = filler.frameWidth() >= 0.0 ? 1 : 0;
  loadValue(mLeaf, filler.leaf(), first);
  if (first) {
    mLeaf.valueChanged = mOpenPercent.valueChanged = false;
    mLeaf.varies = mOpenPercent.varies = false;
    mOpenPercent.setValue(filler.openPercent(), false);
    mStyleId = filler.styleId();
    mStyleVaries = false;
    mMeasureFlag = measure;
    mFrameFlag = frame;
    mLastLeaf = filler.leaf();
    mLastOpenPercent = fillerPercent(filler.openPercent());
    return;
  }
  if (std::fabs(mOpenPercent.value() - filler.openPercent()) > 1e-8)
    mOpenPercent.varies = true;
  if (filler.styleId() != mStyleId)
    mStyleVaries = true;
  // The value 2 stands for a mixture and lasts, since a later 0 or 1 differs from it as well.
  // Openings with 1, 0, 1 give 1, then 2, then 2.
  if (measure != mMeasureFlag)
    mMeasureFlag = 2;
  if (frame != mFrameFlag)
    mFrameFlag = 2;
}

// Nothing is written here: the method collects functions that are later applied to each opening,
// and the label tells the user which value one concerns.
void QorUiDlgOpenFillerModify::changesOwn(std::vector<QorOpeningChange>& changes) const
{
  // The leaf goes to the doors whose style has one.
  if (!mLeaf.empty)
    addBoxChange(changes, mLeaf, [](QorDbOpeningBase& to, double value) {
      // The style is looked up per opening when the change is applied, so in a mixed selection an
      // opening without a leaf answers eNotApplicable and the others still take the value.
      auto& filler = static_cast<QorDbOpenFiller&>(to);
      return fillerStyleHasLeaf(filler.styleId()) ? filler.setLeaf(value) : Kymo::eNotApplicable;
    });
  // The library keeps whole percentages: 55.7 stands open 55.
  addBoxChange(changes, mOpenPercent, [](QorDbOpeningBase& to, double value) {
    return static_cast<QorDbOpenFiller&>(to).setOpenPercent(fillerPercent(value));
  });
  // With several styles selected and none chosen there is no style to assign, so each opening
  // keeps its own.
  if (mStyleVaries)
    return;
  // The id is copied into the function, so a later choice in the dialog does not alter a change
  // already collected.
  changes.push_back({qorEdifexText(kFillerStyleName),
                     [style = mStyleId](QorDbOpeningBase& to) { return to.setStyleId(style); }});
  // A style without a leaf takes the old one away: hidden, it would still
  // keep the width from going below it.
  if (!mStyleId.isNull() && !fillerStyleHasLeaf(mStyleId))
    changes.push_back({mLeaf.label, [](QorDbOpeningBase& to) {
                         return static_cast<QorDbOpenFiller&>(to).setLeaf(0.0);
                       }});
}

// Builds a separate object from the values in the boxes, so the preview does not touch the
// selected openings.
std::unique_ptr<QorDbOpeningBase> QorUiDlgOpenFillerModify::makePreview() const
{
  std::unique_ptr<QorDbOpenFiller> preview;
  if (mIsDoor)
    preview = std::make_unique<QorDbDoor>();
  else
    preview = std::make_unique<QorDbWindow>();
  preview->setStyleId(mStyleId);
  preview->setOpenPercent(fillerPercent(mOpenPercent.value()));
  // The leaf is held to the width: with width 36 and leaf 40 the preview gets 36.
  if (!mLeaf.empty)
    preview->setLeaf(std::min(mLeaf.value(), widthBox().value()));
  return preview;
}

void QorUiDlgOpenFillerModify::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgOpeningModifyBase::DoDataExchange(dx);
  qorDdxEditBox(dx, kLeafBox, mLeaf);
  qorDdxEditBox(dx, kOpenPercentBox, mOpenPercent);
}

BOOL QorUiDlgOpenFillerModify::OnInitDialog()
{
  QorUiDlgOpeningModifyBase::OnInitDialog();
  SetWindowText(qorEdifexText(mIsDoor ? kFillerDoorCaption : kFillerWindowCaption).c_str());
  return TRUE;
}

// Varying styles give true for both, because some of the openings may have a rise or a leaf.
// Otherwise the one style decides.
void QorUiDlgOpenFillerModify::shapeFlags(bool& rise, bool& leaf) const
{
  rise = leaf = true;
  if (!mStyleVaries)
    QorUiCmdOpenFiller::getStyleShapeFlags(mStyleId, rise, leaf);
}

// Rise and leaf count as varying just when the style uses them: rises of 6 and 8 under a style
// without a rise do not matter. The open percentage is optional because a standard size does not
// contain one.
int QorUiDlgOpenFillerModify::hasVaryingValues(bool includeOpenPercent) const
{
  if (mStyleVaries || widthBox().varies || heightBox().varies ||
      (includeOpenPercent && mOpenPercent.varies))
    return 1;
  bool rise = false, leaf = false;
  shapeFlags(rise, leaf);
  return (riseBox().varies && rise) || (mLeaf.varies && leaf) ? 1 : 0;
}

void QorUiDlgOpenFillerModify::showMeasureText()
{
  int frame = mFrameFlag;
  // With a single style the frame state is read from the style and not from the loaded openings,
  // since the user may have chosen another style after loading. A style that does not open counts
  // as 0.0 and so as a frame.
  if (!mStyleVaries) {
    KyDbOpenGuard<QorDbOpenFillerStyle> style(mStyleId, KyDbOpenMode::eForRead);
    frame = (style ? style->frameWidth() : 0.0) >= 0.0 ? 1 : 0;
  }
  unsigned text = kFillerMeasureInside;
  // A frame state of 2 varies whatever the measure is. A frame state of 0 falls through to the
  // inside text even when the measure is mixed, because the measure has no bearing there. Measure
  // 1 with frame 1 gives the outside text.
  if ((mMeasureFlag == 2 && frame != 0) || frame == 2)
    text = kFillerMeasureVaries;
  else if (mMeasureFlag == 1 && frame == 1)
    text = kFillerMeasureOutside;
  SetDlgItemText(kMeasureText, qorEdifexText(text).c_str());
}

// Does nothing before the window is created, so the prompt can call it at any time. Doors show the
// leaf box and have it enabled by the style; windows hide it.
void QorUiDlgOpenFillerModify::updateShapeControls()
{
  if (!GetSafeHwnd())
    return;
  for (int id : {int(kLeafBox), int(kLeafLabel)})
    if (CWnd* item = GetDlgItem(id))
      item->ShowWindow(mIsDoor ? SW_SHOW : SW_HIDE);
  bool rise = false, leaf = false;
  shapeFlags(rise, leaf);
  if (mIsDoor)
    enableSizeBox(mLeaf, kLeafBox, kLeafLabel, leaf);
  enableSizeBox(riseBox(), kRiseBox, kRiseLabel, rise);
  showMeasureText();
}

// Keeps the "varies" entry in the style names exactly while the styles vary. It carries a null id,
// by which enableControls later finds it.
void QorUiDlgOpenFillerModify::initControls()
{
  QorUiDlgOpeningModifyBase::initControls();
  int at = -1;
  const bool listed = mStyleNames.findName(QorRmCString(qorVariesText), at);
  if (mStyleVaries && !listed)
    mStyleNames.append(QorRmCString(qorVariesText), KyDbObjectId());
  else if (!mStyleVaries && listed)
    mStyleNames.removeAt(at);
  if (!GetSafeHwnd())
    return;
  itemMessage(kStyleCombo, CB_RESETCONTENT, 0, 0);
  QorRmCString name;
  KyDbObjectId id;
  // getAt returns false past the last entry, which ends the loop. The combo has to keep the order
  // of mStyleNames, because onStyleChosen uses its selection as an index into that list.
  for (int i = 0; mStyleNames.getAt(i, name, id); ++i)
    addComboText(kStyleCombo, name.str());
  updateShapeControls();
}

void QorUiDlgOpenFillerModify::enableControls()
{
  QorUiDlgOpeningModifyBase::enableControls();
  // The null id makes the search below land on the "varies" entry. The index is worked out before
  // the window check because the prompt reads it even without a window.
  if (mStyleVaries)
    mStyleId = KyDbObjectId();
  if (!mStyleNames.findId(mStyleId, mStyleIndex))
    mStyleIndex = -1;
  if (!GetSafeHwnd())
    return;
  itemMessage(kStyleCombo, CB_SETCURSEL, static_cast<WPARAM>(mStyleIndex), 0);
  // The size list compares against the values in the boxes, and UpdateData(FALSE) then copies
  // those values to the controls.
  fillStandardSizes();
  UpdateData(FALSE);
  updateShapeControls();
}

std::string QorUiDlgOpenFillerModify::sizeText(const Size& size, bool rise, bool leaf) const
{
  std::string text = qorOpeningModifyText(kFillerSizeFormat,
                                          {fillerLength(size.width), fillerLength(size.height)});
  if (rise)
    text += qorOpeningModifyText(kFillerRiseFormat, fillerLength(size.rise));
  if (leaf)
    text += qorOpeningModifyText(kFillerLeafFormat, fillerLength(size.leaf));
  return text;
}

// Rebuilds the size combo and mStandardSizes side by side: an entry's position in one is its index
// in the other, and onSizeChosen depends on that.
void QorUiDlgOpenFillerModify::fillStandardSizes()
{
  itemMessage(kSizeCombo, CB_RESETCONTENT, 0, 0);
  // The list is emptied before the early return, so the lone "varies" entry has no size behind it
  // and choosing it changes nothing.
  mStandardSizes.clear();
  if (hasVaryingValues(false)) {
    addComboText(kSizeCombo, qorVariesText);
    itemMessage(kSizeCombo, CB_SETCURSEL, 0, 0);
    enableItem(kSizeCombo, false);
    return;
  }
  enableItem(kSizeCombo, true);
  bool rise = false, leaf = false;
  QorUiCmdOpenFiller::getStyleShapeFlags(mStyleId, rise, leaf);
  QorStdSizeCollection sizes;
  QorUiCmdOpenFiller::getStandardSizes(mStyleId, sizes);
  for (int i = 0; i < sizes.count(); ++i) {
    const QorStdSizeRecord* size = sizes.at(i);
    mStandardSizes.push_back({size->width(), size->height(), size->rise(), size->leaf()});
  }
  // Parts that the style does not use are set to zero, so a leftover rise or leaf in a box does
  // not get into an own size.
  const Size shown{widthBox().value(), heightBox().value(), rise ? riseBox().value() : 0.0,
                   leaf ? mLeaf.value() : 0.0};
  int found = -1;
  for (int i = 0; i < int(mStandardSizes.size()) && found < 0; ++i) {
    const Size& size = mStandardSizes[std::size_t(i)];
    // Unused parts are skipped in the comparison too, and the loop stops at the first match. A
    // listed 24 by 36 with some rise still matches 24 by 36 under a style without one.
    if (!differs(size.width, shown.width) && !differs(size.height, shown.height) &&
        (!rise || !differs(size.rise, shown.rise)) && (!leaf || !differs(size.leaf, shown.leaf)))
      found = i;
  }
  // A size the style does not list leads the list, marked as its own.
  const bool ownSize = found < 0;
  // Inserting at the front shifts the listed sizes by one. With 24 by 24 and 28 by 30 listed and
  // 26 by 26 shown, the list becomes 26 by 26, 24 by 24, 28 by 30, with index 0 selected.
  if (ownSize) {
    mStandardSizes.insert(mStandardSizes.begin(), shown);
    found = 0;
  }
  for (std::size_t i = 0; i < mStandardSizes.size(); ++i) {
    std::string text = sizeText(mStandardSizes[i], rise, leaf);
    if (i == 0 && ownSize)
      text += qorEdifexText(kFillerNotStandardText);
    addComboText(kSizeCombo, text);
  }
  itemMessage(kSizeCombo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void QorUiDlgOpenFillerModify::onSizeChosen()
{
  const auto at = static_cast<int>(itemMessage(kSizeCombo, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL gives -1 when nothing is selected, and the upper bound covers the "varies" entry.
  if (at < 0 || at >= int(mStandardSizes.size()))
    return;
  const Size& size = mStandardSizes[std::size_t(at)];
  widthBox().setValue(size.width, true);
  heightBox().setValue(size.height, true);
  riseBox().setValue(size.rise, true);
  mLeaf.setValue(size.leaf, true);
  UpdateData(FALSE);
  updateShapeControls();
  setModified(true);
  updateViewer(true);
}

// Serves the combo and the Style keyword alike. A null id means that the styles vary again, so
// choosing the "varies" entry gives up an earlier choice of style.
void QorUiDlgOpenFillerModify::setStyle(KyDbObjectId id)
{
  mStyleId = id;
  mStyleVaries = id.isNull();
  if (!mStyleNames.findId(id, mStyleIndex))
    mStyleIndex = -1;
  enableControls();
}

void QorUiDlgOpenFillerModify::onStyleChosen()
{
  // The old index is kept because the next steps overwrite mStyleIndex; choosing the same entry
  // again then leaves the dialog unmodified.
  const int before = mStyleIndex;
  const auto at = static_cast<int>(itemMessage(kStyleCombo, CB_GETCURSEL, 0, 0));
  QorRmCString name;
  KyDbObjectId id;
  if (at < 0 || !mStyleNames.getAt(at, name, id))
    return;
  mStyleIndex = at;
  if (at == before)
    return;
  setStyle(id);
  setModified(true);
  updateViewer(true);
  // The prompt hears of the new style: its keywords follow what the style has.
  setApplyMode(4);
}

void QorUiDlgOpenFillerModify::onOneSizeChanged(QorEditBoxDist& box, double& last)
{
  if (!committedChange(differs(box.value(), last)))
    return;
  // The caller's stored value is updated through the reference, so the same number committed again
  // is no change.
  last = box.value();
  setModified(true);
  // The list is rebuilt because the new value may now match another standard size, or none.
  fillStandardSizes();
  updateViewer(true);
}

void QorUiDlgOpenFillerModify::onOpenPercentChanged()
{
  // Whole percentages are compared, so going from 55 to 55.7 is no change. The size list is not
  // refilled, as sizes carry no percentage.
  const int percent = fillerPercent(mOpenPercent.value());
  if (!committedChange(percent != mLastOpenPercent))
    return;
  mLastOpenPercent = percent;
  setModified(true);
  updateViewer(true);
}

// The result tells the caller whether the message belonged to one of these boxes. The rise goes to
// the handler for the shared sizes, while the leaf has its own remembered value.
bool QorUiDlgOpenFillerModify::onOwnMessage(UINT message)
{
  switch (message) {
  case kRiseChanged:
    onSizeChanged();
    return true;
  case kLeafChanged:
    onOneSizeChanged(mLeaf, mLastLeaf);
    return true;
  case kOpenPercentChanged:
    onOpenPercentChanged();
    return true;
  default:
    return false;
  }
}

BOOL QorUiDlgOpenFillerModify::OnCommand(WPARAM wParam, LPARAM lParam)
{
  if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == kSizeCombo) {
    onSizeChosen();
    return TRUE;
  }
  if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == kStyleCombo) {
    onStyleChosen();
    return TRUE;
  }
  return QorUiDlgOpeningModifyBase::OnCommand(wParam, lParam);
}

// Copies the wanted parts of a picked opening into the dialog; the selected openings themselves
// are not written here.
void QorUiDlgOpenFillerModify::matchFrom(QorDbOpenFiller& filler, const MatchParts& parts)
{
  if (parts.style) {
    mStyleId = filler.styleId();
    mStyleVaries = false;
  }
  const std::pair<bool, std::pair<QorEditBoxDist*, double>> values[] = {
      {parts.width, {&widthBox(), filler.width()}},
      {parts.height, {&heightBox(), filler.height()}},
      {parts.rise, {&riseBox(), filler.rise()}},
      {parts.leaf, {&mLeaf, filler.leaf()}},
      {parts.openPercent, {&mOpenPercent, filler.openPercent()}}};
  for (const auto& [wanted, value] : values)
    if (wanted)
      value.first->setValue(value.second, true);
  // One vertical position is enough, and the second argument says whether it is the sill. With
  // both parts wanted, the sill is taken.
  if (parts.sill || parts.head)
    matchVertical(filler, parts.sill);
  // Runs after the values are in place, because it selects the style and searches the standard
  // sizes by what the boxes now hold.
  enableControls();
  setModified(true);
  updateViewer(true);
}

// The prompt ---------------------------------------------------------------

namespace {

// The values are the positions, counted from 1, at which the constructor below adds its keywords.
// Inserting or moving a keyword there means changing this list as well. A door's THreshold takes
// the same place as a window's SIll, so kFillerSill serves both.
enum FillerKeyword : int {
  kFillerStyle = 1,
  kFillerWidth,
  kFillerHeight,
  kFillerRise,
  kFillerLeaf,
  kFillerOpening,
  kFillerHead,
  kFillerSill,
  kFillerMatch,
};

} // namespace

QorUiPromptOpenFillerModify::QorUiPromptOpenFillerModify(const KyDbObjectIdArray& ids, bool isDoor,
                                                         bool owningCommand)
    : QorUiPromptOpeningModifyBase(new QorUiDlgOpenFillerModify(ids, isDoor), owningCommand),
      mIsDoor(isDoor)
{
  mKeywords.add(5403, "Style", 4814, 1, 1);
  mKeywords.add(5405, "Width", 4816, 1, 1);
  mKeywords.add(5397, "HEight", 4808, 1, 1);
  mKeywords.add(5401, "Rise", 4812, 1, 1);
  mKeywords.add(5398, "Leaf", 4809, 1, 1);
  mKeywords.add(5400, "Opening", 4811, 1, 1);
  mKeywords.add(5396, "HEAd", 4807, 1, 1);
  if (isDoor)
    mKeywords.add(5404, "THreshold", 4815, 1, 1);
  else
    mKeywords.add(5402, "SIll", 4813, 1, 1);
  mKeywords.add(5399, "Match", 4810, 1, 1);
}

// The cast holds because the constructor creates this very dialog type. The result may be null,
// which updateKeywords and match allow for.
QorUiDlgOpenFillerModify* QorUiPromptOpenFillerModify::fillerDialog() const
{
  return static_cast<QorUiDlgOpenFillerModify*>(openingDialog());
}

// Without a dialog both flags stay true, so Rise and Leaf are listed.
void QorUiPromptOpenFillerModify::updateKeywords()
{
  bool rise = true, leaf = true;
  if (QorUiDlgOpenFillerModify* shown = fillerDialog()) {
    shown->shapeFlags(rise, leaf);
    shown->updateShapeControls();
  }
  mKeywords.setEnabled(1, kFillerHead, kFillerSill);
  // Typed, the percentage is taken; listed, it would crowd the line.
  mKeywords.setShown(0, kFillerOpening, kFillerOpening);
  mKeywords.setShown(rise ? 1 : 0, kFillerRise, kFillerRise);
  mKeywords.setShown(leaf ? 1 : 0, kFillerLeaf, kFillerLeaf);
}

std::string QorUiPromptOpenFillerModify::promptText(const std::string& choices) const
{
  return qorOpeningModifyText(mIsDoor ? kFillerDoorPrompt : kFillerWindowPrompt, choices);
}

// Says whether a rise or leaf may be asked for, and prints a message when the answer is no or the
// styles vary. Varying styles are let through, since some of the openings may take the value.
bool QorUiPromptOpenFillerModify::styleAllows(bool rise) const
{
  QorUiDlgOpenFillerModify* shown = fillerDialog();
  // The window's text directly follows the door's: a varying rise uses 3889 for doors and 3890 for
  // windows.
  const int offset = mIsDoor ? 0 : 1;
  if (shown->styleVaries()) {
    kyutPrintf("%s", qorEdifexText((rise ? 3889u : 3857u) + offset).c_str());
    return true;
  }
  bool hasRise = false, hasLeaf = false;
  QorUiCmdOpenFiller::getStyleShapeFlags(shown->styleId(), hasRise, hasLeaf);
  if (rise ? hasRise : hasLeaf)
    return true;
  kyutPrintf("%s", qorEdifexText((rise ? 3887u : 3855u) + offset).c_str());
  return false;
}

void QorUiPromptOpenFillerModify::runKeyword(int index)
{
  QorUiDlgOpenFillerModify* shown = fillerDialog();
  switch (index) {
  case kFillerStyle: {
    KyDbObjectId chosen;
    int keepGoing = 1;
    // The style is set just when the prompt reports a choice; a cancelled prompt leaves the dialog
    // as it was.
    if (promptStyleName(shown->styleNames(), shown->styleIndex(), &chosen, &keepGoing))
      shown->setStyle(chosen);
    return;
  }
  case kFillerWidth:
    return shown->promptBox(shown->widthBox(), true);
  case kFillerHeight:
    return shown->promptBox(shown->heightBox(), true);
  case kFillerRise:
    if (styleAllows(true))
      shown->promptBox(shown->riseBox(), true);
    return;
  case kFillerLeaf:
    if (styleAllows(false))
      shown->promptBox(shown->leafBox(), true);
    return;
  case kFillerOpening:
    return shown->promptBox(shown->openPercentBox(), true, true);
  case kFillerHead:
  case kFillerSill:
    // Head and sill share one box, so the measure is switched before the value is asked for. A
    // number typed first would be taken for the other measure.
    shown->setMeasureSill(index == kFillerSill);
    return shown->promptBox(shown->verticalBox(), false);
  case kFillerMatch:
    return match();
  default:
    return;
  }
}

// Picks an opening, asks which part to copy and passes it to matchFrom. The picked object is open
// twice for a short time and not while the keyword prompt waits for the user.
void QorUiPromptOpenFillerModify::match()
{
  QorUiPrEntity pick(qorEdifexText(mIsDoor ? 3865 : 3866).c_str(), nullptr);
  pick.addClass(mIsDoor ? QorDbDoor::desc() : QorDbWindow::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  QorUiDlgOpenFillerModify* shown = fillerDialog();
  if (!shown)
    return;
  bool rise = true, leaf = true;
  shown->shapeFlags(rise, leaf);
  if (KyDbOpenGuard<QorDbOpenFiller> picked(pick.objectId(), KyDbOpenMode::eForRead); picked) {
    bool ownRise = false, ownLeaf = false;
    QorUiCmdOpenFiller::getStyleShapeFlags(picked->styleId(), ownRise, ownLeaf);
    // Rise and Leaf are offered when both sides use them. If the edited styles vary, their flags
    // are true and the picked opening's style decides.
    rise = rise && ownRise;
    leaf = leaf && ownLeaf;
  }
  QorKeywordArray parts(qorEdifexAppName().c_str());
  parts.add(5661, "Style", 5061, 1, 1);
  parts.add(5662, "Width", 5062, 1, 1);
  parts.add(5656, "HEight", 5056, 1, 1);
  parts.add(5660, "Rise", 5060, rise ? 1 : 0, 1);
  parts.add(5657, "Leaf", 5057, leaf ? 1 : 0, 1);
  parts.add(5659, "Opening", 5059, mIsDoor ? 1 : 0, mIsDoor ? 1 : 0);
  if (mIsDoor)
    parts.add(5404, "THreshold", 4815, 1, 1);
  else
    parts.add(5402, "SIll", 4813, 1, 1);
  parts.add(5396, "HEAd", 4807, 1, 1);
  parts.add(5654, "All", 5054, 1, 1);
  // Positions in this list count from 0, unlike FillerKeyword: Style is 0, the sill or threshold
  // 6, HEAd 7 and All 8. The tests on part below use the same numbers, so an added keyword shifts
  // them.
  parts.setDefault(8);
  const int part = qorAskKeywordIndex(parts, [](const std::string& choices) {
    return qorOpeningModifyText(kFillerMatchWhat, choices);
  });
  if (part < 0)
    return;
  KyDbOpenGuard<QorDbOpenFiller> picked(pick.objectId(), KyDbOpenMode::eForRead);
  // Both are checked again because the object or the dialog may have gone while the user was
  // answering.
  if (!picked || !fillerDialog())
    return;
  const bool all = part == 8;
  // "All" takes the sill, never the head: one of them is all a place needs.
  const QorUiDlgOpenFillerModify::MatchParts chosen{
      all || part == 0, all || part == 1, all || part == 2, all || part == 3,
      all || part == 4, all || part == 5, all || part == 6, part == 7};
  shown->matchFrom(*picked.get(), chosen);
}
