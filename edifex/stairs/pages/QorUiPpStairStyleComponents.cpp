// QorUiPpStairStyleComponents.cpp - the stringers page of a stair style.
#include "QorUiPpStairStyleComponents.h"

#include <strings.h>

#include <array>

#include "EdifexApp.h"
#include "KyAfxCollections.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbUnits.h"
#include "QorDbAccessUtils.h"
#include "QorDbStairStyle.h"
#include "QorEditBoxDist.h"
#include "QorRegDefs.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorUiControlHelpers.h"

// Edits a stair style's stringers in a grid with one row each, working directly on the style's own
// stringer objects instead of on copies. Each row carries its stringer's index, through which
// stringerOfRow finds the object, so rows are rebuilt by fillList after each stringer added or
// removed. Cell edits arrive in the list's check methods, which set the stringer and then call
// changed() to mark the page modified and refresh the viewer. persistSettings keeps starting
// values for the first stringer of an empty style. A negative offset is accepted only with a
// centred anchor, and OnKillActive enforces that when the page is left.
IMPLEMENT_DYNAMIC(QorUiPpStairStyleComponents, QorUiPpFloatingViewerBased)

namespace {

constexpr unsigned kStringerTitleHeading = 5791;
// Type and anchor values count from 1, so value v shows the word at v - 1; setChoice adds the 1
// back. The order here has to follow the stringer's values.
constexpr std::array<unsigned, 4> kStringerTypeWords = {6549, 6511, 6563, 6545};
constexpr std::array<unsigned, 4> kStringerAnchorWords = {6474, 6475, 6495, 6505};
constexpr std::array<unsigned, 2> kStringerOptionWords = {6590, 6574}; // yes, no
constexpr const char* kStringerListLayout = "Dialogs\\QorsUiPpStairStyleComponents_List";
constexpr const char* kStringerNotApplicable = "-";

/// A cell's text, greyed and not editable when `applies` is false.
CLgcData stringerCell(QorUiGroupedListCtrl& list, const std::string& text, bool applies)
{
  CLgcData cell;
  // The dash is only displayed; the stringer keeps its own value, which shows again once the
  // setting applies.
  list.setValueText(nullptr, &cell, applies ? text : kStringerNotApplicable);
  if (!applies)
    cell.flags |= CLgcData::kReadOnly | CLgcData::kGrayText;
  return cell;
}

std::string stringerLength(double value)
{
  std::string text;
  return qorFormatLength(value, text);
}

// Shared by showRow, which greys the anchor of these types, and setChoice, which forces it, so the
// two can't disagree.
bool stringerWithoutAnchor(const QorStairStringer& s)
{
  return s.type() == QorStairStringer::kSlab || s.type() == QorStairStringer::kRamp;
}

} // namespace

// The list gets the page so that its check methods can reach the page's stringers and changed().
QorUiPpStairStyleComponents::QorUiPpStairStyleComponents()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0), mList(*this)
{
}

// Settings.

void QorUiPpStairStyleComponents::persistSettings(bool load, int reason)
{
  QorUiPpFloatingViewerBased::persistSettings(load, reason);
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  // Without a database there is nowhere to read or write settings. A save for reason 2 stores
  // neither the layout nor the defaults.
  if (!database || (!load && reason == 2))
    return;
  // The layout can be saved only when the list window was made; the defaults below are stored even
  // if the page was never shown.
  if (!load && mList.GetSafeHwnd())
    mList.saveLayout(kStringerListLayout, false);
  const QorRegDefsUi settings(database, qorEdifexApp(), defaultSectionName());
  if (load) {
    const bool imperial = settings.isImperial();
    mDefaultAnchor = settings.getInt("StringerAnchor", QorStairStringer::kAnchorLeft);
    mDefaultType = settings.getInt("StringerType", QorStairStringer::kSaddled);
    mDefaultOffset = settings.getUnitDouble("StringerOffset", 0.0);
    // The fallbacks are in the drawing's own units, hence a separate number for imperial drawings:
    // a first stringer is 4 wide there and 100 wide otherwise, until a setting is stored.
    mDefaultWidth = settings.getUnitDouble("StringerWidth", imperial ? 4.0 : 100.0);
    mDefaultTotal = settings.getUnitDouble("StringerTotalThickness", imperial ? 18.0 : 300.0);
    mDefaultWaist = settings.getUnitDouble("StringerSlabThickness", imperial ? 10.0 : 200.0);
    return;
  }
  // The style's first stringer becomes the pattern for the next empty style. With no stringers,
  // the loaded defaults are written back unchanged.
  if (mStyle && mStyle->stringerCount() > 0) {
    // std::as_const picks the const accessor, since the stringer is only read.
    const QorStairStringer& first = *std::as_const(*mStyle).stringer(0);
    mDefaultAnchor = first.anchorType();
    mDefaultOffset = first.offset();
    mDefaultWidth = first.width();
    mDefaultType = first.type();
    // Only side A is remembered; onAdd gives the same thickness to both sides.
    mDefaultTotal = first.totalThicknessA();
    mDefaultWaist = first.waistThicknessA();
  }
  settings.setInt("StringerAnchor", mDefaultAnchor);
  settings.setInt("StringerType", mDefaultType);
  settings.setUnitDouble("StringerOffset", mDefaultOffset);
  settings.setUnitDouble("StringerWidth", mDefaultWidth);
  settings.setUnitDouble("StringerTotalThickness", mDefaultTotal);
  // The waist thickness is stored under this key, and the load above reads the same one. Renaming
  // it in one place would lose the stored value.
  settings.setUnitDouble("StringerSlabThickness", mDefaultWaist);
}

// The list.

BOOL QorUiPpStairStyleComponents::OnInitDialog()
{
  QorUiPpFloatingViewerBased::OnInitDialog();
  // The list comes before the buttons, because Add is enabled only when the list window exists.
  setupList();
  updateButtons();
  return TRUE;
}

void QorUiPpStairStyleComponents::setupList()
{
  // If the list can't be made, the page stays without one; the methods that may run then test its
  // window handle first.
  if (!mList.createOverControl(WS_VISIBLE | WS_TABSTOP | GLS_CELLSELECT | GLS_NOCOLUMNHILITE |
                                   GLS_NOCOLUMNMOVE | GLS_CLICKEDIT | GLS_EDITROWTITLES |
                                   GLS_GRIDLINES,
                               this, kList))
    return;
  // Drawing is held back while columns are added, and turned on again before the rows go in.
  mList.SendMessage(WM_SETREDRAW, FALSE, 0);
  RECT client;
  mList.GetClientRect(&client);
  const int width = client.right - client.left;
  // Multiplied before dividing, as 12 / 100 alone is 0 in integers. A client width of 800 gives 96
  // and 80. These are starting widths, replaced by a stored layout or by the fitting at the end.
  const int wide = width * 12 / 100, narrow = width * 10 / 100;
  mList.setName(qorEdifexText(kStringerTitleHeading).c_str());
  mList.setTitleWidth(wide);
  const auto text = [](unsigned id) { return qorEdifexText(id); };
  // Each column has a key, and the rest of the page finds columns by key instead of by position.
  mList.addChoiceColumn(text(2398), wide, kType, nullptr);
  mList.addChoiceColumn(text(2389), wide, kAnchor, nullptr);
  mList.addDistanceColumn(text(2399), wide, kWidth, QorEditBoxDist::kPositive, text(4094), nullptr);
  mList.addDistanceColumn(text(2397), wide, kOffset, QorEditBoxDist::kAny, text(4093), nullptr);
  // The two columns added with this group hold the side A thicknesses; the `end` group holds those
  // of side B.
  CListGroup* start = mList.addHeaderGroup(text(2391), 1, nullptr, VT_BSTR);
  mList.addDistanceColumn(text(2393), narrow, kWaistA, QorEditBoxDist::kPositive, text(6587),
                          start);
  mList.addDistanceColumn(text(2392), narrow, kTotalA, QorEditBoxDist::kPositive, text(6589),
                          start);
  CListGroup* end = mList.addHeaderGroup(text(2394), 1, nullptr, VT_BSTR);
  mList.addDistanceColumn(text(2396), narrow, kWaistB, QorEditBoxDist::kPositive, text(6587), end);
  mList.addDistanceColumn(text(2395), narrow, kTotalB, QorEditBoxDist::kPositive, text(6589), end);
  mList.addChoiceColumn(text(2390), wide, kOption, nullptr);
  mList.SendMessage(WM_SETREDRAW, TRUE, 0);
  mList.redraw();
  // The rows need the columns to be there, since showRow looks each one up by its key. If no style
  // is loaded yet, this does nothing and loadFromObject fills the list later.
  fillList();
  // Fitted after filling, so that the stringers' texts count as well as the headings.
  if (!mList.loadLayout(kStringerListLayout, false))
    mList.autoSizeColumns();
}

void QorUiPpStairStyleComponents::fillList()
{
  // Called both on loading and on creating the list, in either order; whichever comes second does
  // the filling.
  if (!mStyle || !mList.GetSafeHwnd())
    return;
  mList.SendMessage(WM_SETREDRAW, FALSE, 0);
  mList.deleteAllRows();
  for (int i = 0; i < mStyle->stringerCount(); ++i) {
    // The stringer's index goes in as the row's item as well as its place, and stringerOfRow reads
    // that item.
    const int row = mList.insertRow(std::as_const(*mStyle).stringer(i)->name(), i, i);
    if (row >= 0)
      showRow(row);
  }
  mList.SendMessage(WM_SETREDRAW, TRUE, 0);
  mList.redraw();
}

// Gives null for a missing style or a row out of range, so callers can pass the list's current row
// unchecked. The pointer is to the style's own stringer: setting it changes the style at once.
QorStairStringer* QorUiPpStairStyleComponents::stringerOfRow(int row) const
{
  if (!mStyle || row < 0 || row >= mList.getRowCount())
    return nullptr;
  return mStyle->stringer(static_cast<int>(mList.getRowItem(row)));
}

void QorUiPpStairStyleComponents::showRow(int row)
{
  const QorStairStringer* s = stringerOfRow(row);
  if (!s)
    return;
  const int type = s->type();
  const bool noAnchor = stringerWithoutAnchor(*s);
  // Width applies only to a stringer with an anchor other than below, and offset, further down,
  // only if it is saddled too. A ramp therefore shows dashes for anchor, width and offset but has
  // editable totals, while a saddled left stringer has width and offset but dashes for both
  // totals.
  const bool anchored = !noAnchor && s->anchorType() != QorStairStringer::kAnchorBelow;
  const bool total = type == QorStairStringer::kHoused || type == QorStairStringer::kRamp;
  const auto word = [](const auto& words, int value) {
    // Value 2 takes the second word; a value outside the list, such as 0, falls back to the last
    // word and never indexes past the array.
    return value >= 1 && value <= int(words.size()) ? qorEdifexText(words[std::size_t(value - 1)])
                                                    : qorEdifexText(words.back());
  };
  const auto set = [&](int key, const CLgcData& cell) {
    mList.setItemValue(mList.columnOfKey(key), row, cell);
  };
  set(kType, stringerCell(mList, word(kStringerTypeWords, type), true));
  set(kAnchor, stringerCell(mList,
                            noAnchor ? qorEdifexText(kStringerAnchorWords.back())
                                     : word(kStringerAnchorWords, s->anchorType()),
                            !noAnchor));
  set(kWidth, stringerCell(mList, stringerLength(s->width()), anchored));
  set(kOffset, stringerCell(mList, stringerLength(s->offset()),
                            anchored && type == QorStairStringer::kSaddled));
  set(kWaistA, stringerCell(mList, stringerLength(s->waistThicknessA()), true));
  set(kTotalA, stringerCell(mList, stringerLength(s->totalThicknessA()), total));
  set(kWaistB, stringerCell(mList, stringerLength(s->waistThicknessB()), true));
  set(kTotalB, stringerCell(mList, stringerLength(s->totalThicknessB()), total));
  set(kOption,
      stringerCell(mList, qorEdifexText(kStringerOptionWords[s->optionFlag() ? 0 : 1]), true));
}

void QorUiPpStairStyleComponents::updateButtons()
{
  if (!GetSafeHwnd())
    return;
  const int row = mList.getCurSel();
  // The upper bound matters too: the row has to be one the list really holds.
  const bool onRow = row >= 0 && row < mList.getRowCount();
  qorUiEnableControl(this, kAdd, mList.GetSafeHwnd() != nullptr);
  qorUiEnableControl(this, kRemove, onRow);
  qorUiEnableControl(this, kCopy, onRow);
}

// Both the drop-down and setChoice take their words from here, so a word's position means the same
// in each. A column without choices gives an empty list.
std::vector<unsigned> QorUiPpStairStyleComponents::choiceWords(int key)
{
  if (key == kType)
    return {kStringerTypeWords.begin(), kStringerTypeWords.end()};
  if (key == kAnchor)
    return {kStringerAnchorWords.begin(), kStringerAnchorWords.end()};
  if (key == kOption)
    return {kStringerOptionWords.begin(), kStringerOptionWords.end()};
  return {};
}

void QorUiPpStairStyleComponents::onGetChoices(const GLNMHDR& record, LRESULT* result)
{
  // For this notification `extra` points to the control's string array, which is filled in place.
  auto* entries = reinterpret_cast<CStringArray*>(record.extra);
  std::string current;
  mList.getItemText(record.column, record.row, current);
  *result = -1;
  for (unsigned id : choiceWords(mList.keyOfColumn(record.column))) {
    const std::string word = qorEdifexText(id);
    // The test comes before the word is added, so the array's size is the index the word is about
    // to get. A text that matches no word, such as the dash, leaves the result at -1.
    if (word == current)
      *result = entries->GetSize();
    entries->Add(word);
  }
}

bool QorUiPpStairStyleComponents::setChoice(int key, int row, const std::string& text)
{
  QorStairStringer* s = stringerOfRow(row);
  const std::vector<unsigned> words = choiceWords(key);
  // Stays -1 when no word matches. The comparison ignores case, and the first match ends the loop.
  int chosen = -1;
  for (std::size_t i = 0; i < words.size() && chosen < 0; ++i)
    if (strcasecmp(qorEdifexText(words[i]).c_str(), text.c_str()) == 0)
      chosen = int(i);
  if (!s || chosen < 0)
    return false;
  if (key == kType) {
    s->setType(chosen + 1);
    // Tested after setType, as it has to see the new type: changing to a slab or ramp moves the
    // anchor to below.
    if (stringerWithoutAnchor(*s))
      s->setAnchorType(QorStairStringer::kAnchorBelow);
  } else if (key == kAnchor) {
    s->setAnchorType(chosen + 1);
    // Only a warning here, with the new anchor kept; the user can still correct the offset before
    // leaving the page.
    if (s->offset() < 0.0 && s->anchorType() != QorStairStringer::kAnchorCenter)
      qorShowWarning(qorEdifexText(kNegativeOffsetText).c_str());
  } else {
    // Only the option column gets this far, because other keys have no words and were turned away
    // above. Word 0 is yes.
    s->setOptionFlag(chosen == 0);
  }
  return true;
}

int QorUiPpStairStyleComponents::StringerList::checkChoiceValue(CListGroup* column, int row,
                                                                CLgcData* value,
                                                                const ColumnRecord& record)
{
  std::string text;
  if (!textFromValue(value, text))
    return 1;
  if (mPage.setChoice(record.key, row, text)) {
    // The whole row is shown again, since a new type or anchor changes which of the other cells
    // apply.
    mPage.showRow(row);
    mPage.changed();
  }
  return QorUiGroupedListCtrl::checkChoiceValue(column, row, value, record);
}

int QorUiPpStairStyleComponents::StringerList::checkDistanceValue(CListGroup* column, int row,
                                                                  CLgcData* value,
                                                                  const ColumnRecord& record)
{
  QorStairStringer* s = mPage.stringerOfRow(row);
  int status = 0;
  const double length = distanceFromValue(value, status);
  // No stringer in the row, or a text that isn't a distance, changes nothing.
  if (!s || status != kKyDbRtNorm)
    return 1;
  // Only a centred stringer sits off its anchor to the other side.
  if (record.key == kOffset && length < 0.0 && s->anchorType() != QorStairStringer::kAnchorCenter) {
    qorShowWarning(qorEdifexText(kNegativeOffsetText).c_str());
    return 1;
  }
  // Indexed by column key: 2 is the width, 3 the offset, 5 and 6 the waist and total of side A, 8
  // and 9 those of side B. The null entries are keys without a distance. A changed column key
  // needs the same change here.
  Kymo::ErrorStatus (QorStairStringer::*const setters[])(double) = {
      nullptr,
      nullptr,
      &QorStairStringer::setWidth,
      &QorStairStringer::setOffset,
      nullptr,
      &QorStairStringer::setWaistThicknessA,
      &QorStairStringer::setTotalThicknessA,
      nullptr,
      &QorStairStringer::setWaistThicknessB,
      &QorStairStringer::setTotalThicknessB};
  // The order of the tests matters: the bounds come before the lookup and the null check before
  // the call. A setter that doesn't return eOk ends the edit with nothing reported as changed.
  if (record.key < 0 || record.key >= int(std::size(setters)) || !setters[record.key] ||
      (s->*setters[record.key])(length) != Kymo::eOk)
    return 1;
  const int accepted = QorUiGroupedListCtrl::checkDistanceValue(column, row, value, record);
  mPage.changed();
  return accepted;
}

void QorUiPpStairStyleComponents::onNameChanged(const GLNMHDR& record)
{
  std::string name;
  QorStairStringer* s = stringerOfRow(record.row);
  // Here `extra` holds a cell's data, not the string array it is for GLN_GETCHOICES.
  if (s &&
      QorUiGroupedListCtrl::textFromValue(reinterpret_cast<const CLgcData*>(record.extra), name)) {
    s->setName(name);
    changed();
  }
}

void QorUiPpStairStyleComponents::changed()
{
  updateButtons();
  // SetModified turns on the sheet's Apply button.
  SetModified(TRUE);
  refreshViewer(true);
}

// Buttons.

void QorUiPpStairStyleComponents::onAdd()
{
  if (!mStyle)
    return;
  auto stringer = std::make_unique<QorStairStringer>();
  // Only the first stringer comes from the remembered defaults; later ones start as a copy of the
  // last.
  if (mStyle->stringerCount() == 0) {
    stringer->setType(mDefaultType);
    stringer->setAnchorType(mDefaultAnchor);
    stringer->setWidth(mDefaultWidth);
    stringer->setOffset(mDefaultOffset);
    // Pointers to the setters give both sides one value, so a new stringer is equally thick at
    // each end.
    for (auto set : {&QorStairStringer::setTotalThicknessA, &QorStairStringer::setTotalThicknessB})
      (stringer.get()->*set)(mDefaultTotal);
    for (auto set : {&QorStairStringer::setWaistThicknessA, &QorStairStringer::setWaistThicknessB})
      (stringer.get()->*set)(mDefaultWaist);
  } else {
    // The reference is used only before appendStringer below, which may move the style's
    // stringers.
    const QorStairStringer& last = *std::as_const(*mStyle).stringer(mStyle->stringerCount() - 1);
    *stringer = last;
    // The new stringer faces the last one: a left one gets a right one.
    stringer->setAnchorType(last.anchorType() == QorStairStringer::kAnchorLeft
                                ? QorStairStringer::kAnchorRight
                                : QorStairStringer::kAnchorLeft);
  }
  mStyle->appendStringer(std::move(stringer));
  // The rows are rebuilt before changed(), because updateButtons compares the current row with the
  // new row count.
  fillList();
  changed();
}

void QorUiPpStairStyleComponents::onCopy()
{
  const QorStairStringer* s = stringerOfRow(mList.getCurSel());
  if (!s)
    return;
  // A non-null stringer implies a style, so mStyle needs no test of its own. Unlike onAdd, the
  // copy's anchor isn't switched.
  mStyle->appendStringer(s->clone());
  fillList();
  // The copy was appended, so it is the last row. It is selected before changed() so that Copy and
  // Remove are enabled for it.
  mList.setCurSel(mList.getRowCount() - 1);
  changed();
}

void QorUiPpStairStyleComponents::onRemove()
{
  const int row = mList.getCurSel();
  // Also proves that the row exists and a style is loaded, which the next call relies on.
  if (!stringerOfRow(row))
    return;
  mStyle->removeStringer(static_cast<int>(mList.getRowItem(row)));
  // Stringers after the removed one move down by one, so the indexes in the rows are out of date
  // until this refill: with three stringers, removing index 1 turns the old 2 into 1.
  fillList();
  changed();
}

BOOL QorUiPpStairStyleComponents::OnKillActive()
{
  // Catches what setChoice only warned about, for instance a centred stringer with offset -5 whose
  // anchor was then changed to left. Without a style the loop doesn't run.
  for (int i = 0; mStyle && i < mStyle->stringerCount(); ++i) {
    const QorStairStringer& s = *std::as_const(*mStyle).stringer(i);
    if (s.offset() < 0.0 && s.anchorType() != QorStairStringer::kAnchorCenter) {
      qorShowWarning(qorEdifexText(kNegativeOffsetText).c_str());
      mList.setCurCell(mList.columnOfKey(kOffset), i);
      // FALSE keeps the page active, with the cursor on the first offending offset.
      return FALSE;
    }
  }
  return QorUiPpFloatingViewerBased::OnKillActive();
}

LRESULT QorUiPpStairStyleComponents::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
    case kAdd:
      onAdd();
      // The buttons are finished here; the base class doesn't see their clicks.
      return 0;
    case kCopy:
      onCopy();
      return 0;
    case kRemove:
      onRemove();
      return 0;
    default:
      break;
    }
  }
  if (message == WM_NOTIFY) {
    const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
    if (record && record->hdr.idFrom == UINT_PTR(kList)) {
      if (record->hdr.code == GLN_GETCHOICES) {
        LRESULT result = -1;
        onGetChoices(*record, &result);
        // The index of the current word goes back as the message's result, so the base class must
        // not handle this notification as well.
        return result;
      }
      // Key -1 stands for the title column, where the stringer's name is edited. The other columns
      // are handled by the list's check methods.
      if (record->hdr.code == GLN_VALUECHANGED && mList.keyOfColumn(record->column) == -1)
        onNameChanged(*record);
      if (record->hdr.code == GLN_CURCELL || record->hdr.code == GLN_CURROW)
        updateButtons();
    }
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

void QorUiPpStairStyleComponents::loadFromObject(KyDbObject* object)
{
  if (auto* style = QorDbStairStyle::cast(object)) {
    // The pointer is kept beyond this call and edited through, so the style has to outlive the
    // page's use of it. Of several loaded styles the last is edited.
    mStyle = style;
    fillList();
    updateButtons();
  }
}

// Writes nothing to the object, only makes it the style that later edits go to. An object of
// another class leaves the page's style as it was.
void QorUiPpStairStyleComponents::applyToObject(KyDbObject* object)
{
  // The stringers carry every change already.
  if (auto* style = QorDbStairStyle::cast(object))
    mStyle = style;
}
