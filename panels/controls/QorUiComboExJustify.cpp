// QorUiComboExJustify.cpp - the justification boxes.
#include "QorUiComboExJustify.h"

#include <algorithm>

#include "QorJustifyImages.h"
#include "QorPanelsApp.h"
#include "QorUiMeasureDc.h"

namespace {

/// The codes of each set, first, middle and last; its additional code and
/// mixed-value image.
struct JustifySet {
  int codes[3];
  int additional;
  int varies;
};
// Each set is five consecutive codes: three choices, then the additional code, then the
// mixed-value image. codeIn() counts on this when it adds a position to the first code, so a set
// can't have gaps or another order.
constexpr JustifySet kSets[3] = {{{0, 1, 2}, 3, 4}, {{10, 11, 12}, 13, 14}, {{5, 6, 7}, 8, 9}};
// Repeats codes[0] of each row of kSets and must change with it. The sets don't ascend: set 1
// starts at 10, set 2 at 5.
constexpr int kFirstCodeOfSet[3] = {0, 10, 5};

/// The rows of the label table: the codes each labels and its shared text.
struct LabelRow {
  int codes[3];
  unsigned textId;
};
// Codes in one row share one text and one own label. The middle codes 1, 6 and 11 all sit in row
// 1, so a label given for 6 also shows for 1 and 11. Rows with fewer codes are padded with -1. The
// row order is also the index into mOwn.
constexpr LabelRow kLabels[7] = {
    {{0, -1, -1}, 23546}, {{1, 6, 11}, 23544},   {{2, -1, -1}, 23550},  {{5, -1, -1}, 23551},
    {{7, -1, -1}, 23540}, {{10, -1, -1}, 23545}, {{12, -1, -1}, 23538},
};
constexpr unsigned kGridLabels[9] = {23553, 23552, 23554, 23548, 23547, 23549, 23542, 23541, 23543};

int labelRowOf(int code)
{
  for (int row = 0; row < 7; ++row)
    if (std::find(std::begin(kLabels[row].codes), std::end(kLabels[row].codes), code) !=
        std::end(kLabels[row].codes))
      return row;
  return -1;
}

} // namespace

QorUiComboExJustify::QorUiComboExJustify() : QorUiComboExJustify(0, false) {}

// An item set out of range is clamped here, 7 becoming 2, whereas setItemSet() ignores it. The
// member can therefore index kSets unchecked.
QorUiComboExJustify::QorUiComboExJustify(int itemSet, bool showAdditional)
    : QorUiComboExBase(showAdditional), mItemSet(std::clamp(itemSet, 0, 2))
{
}

int QorUiComboExJustify::additionalItemImage() const
{
  return kSets[mItemSet].additional;
}

int QorUiComboExJustify::variesItemImage() const
{
  return kSets[mItemSet].varies;
}

// Positions 0 to 2 are the choices, 3 the additional code, 4 the mixed-value code and 5 the none
// code, which is 15 in each set. Set 1 at position 4 gives 10 + 4 = 14.
int QorUiComboExJustify::codeIn(int set, int position)
{
  if (set < 0 || set > 2 || position < 0 || position > 5)
    return -1;
  return position == 5 ? kNoneCode : kFirstCodeOfSet[set] + position;
}

// Inverse of codeIn(), found by trying the six positions: code 9 in set 2 gives 4, while code 9 in
// set 1 gives -1.
int QorUiComboExJustify::positionIn(int set, int code)
{
  for (int position = 0; position <= 5; ++position)
    if (codeIn(set, position) == code)
      return position;
  return -1;
}

std::string QorUiComboExJustify::labelOf(int code) const
{
  const int row = labelRowOf(code);
  if (row < 0)
    return {};
  return mOwn[row].empty() ? qorPanelsText(kLabels[row].textId) : mOwn[row];
}

void QorUiComboExJustify::fill()
{
  QorUiMeasureDc measure(m_hWnd);
  if (!m_hWnd || !measure.dc())
    return;
  // Read before the refill so that the list never gets narrower: 120 before and a widest item of
  // 90 leave 120.
  const int before = GetDroppedWidth();
  ResetContent(); // the markers go too; the owner adds them again
  int widest = 0;
  for (int code : kSets[mItemSet].codes)
    widest = std::max(widest, insertMeasuredItem(measure.dc(), labelOf(code), code,
                                                 static_cast<DWORD_PTR>(code), false));
  widest = std::max(widest, addAdditionalItem(measure.dc(), kSets[mItemSet].additional));
  SetDroppedWidth(static_cast<UINT>(std::max(before, widest)));
}

// May be called repeatedly: the base class prepares each time, but the image list and the first
// fill are done once, and not before there is a window.
void QorUiComboExJustify::prepareControl()
{
  QorUiComboExBase::prepareControl();
  if (mPrepared || !m_hWnd)
    return;
  SendMessage(CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(qorJustifyImageList()));
  fill();
  mPrepared = true;
}

void QorUiComboExJustify::setItemSet(int set)
{
  if (set < 0 || set > 2 || (set == mItemSet && mPrepared))
    return;
  // Without a window fill() does nothing, so the set is only stored and prepareControl() fills
  // from it later.
  mItemSet = set;
  fill();
}

// Only stores the label; items already in the list keep their text until the next fill.
void QorUiComboExJustify::setItemText(int code, const char* text)
{
  if (!text)
    return;
  // The additional codes of all three sets, whichever is current. They have no row in the label
  // table, so their text goes to the base class's caption.
  if (code == 3 || code == 13 || code == 8) {
    setCaption(text);
    return;
  }
  if (const int row = labelRowOf(code); row >= 0)
    mOwn[row] = text;
}

namespace {

// Shared by the three set-specific setters; `current` tells whether the setter's set is the one in
// use. Position 3 reaches the caption, since it yields an additional code.
bool setTextOf(QorUiComboExJustify& box, bool current, int set, int position, const char* text)
{
  const int code = QorUiComboExJustify::codeIn(set, position);
  if (!current || !text || code < 0)
    return false;
  box.setItemText(code, text);
  return true;
}

} // namespace

bool QorUiComboExJustify::setJustifyText(int position, const char* text)
{
  return setTextOf(*this, isItemSet0(), 0, position, text);
}

bool QorUiComboExJustify::setAlternateJustifyText(int position, const char* text)
{
  return setTextOf(*this, isItemSet1(), 1, position, text);
}

bool QorUiComboExJustify::setThirdJustifyText(int position, const char* text)
{
  return setTextOf(*this, isItemSet2(), 2, position, text);
}

bool QorUiComboExJustify::answersFor(int set) const
{
  // Set 0 answers for itself alone; sets 1 and 2 answer while either is current.
  return set == 0 ? isItemSet0() : !isItemSet0();
}

int QorUiComboExJustify::justifyCode(int position) const
{
  return answersFor(0) ? codeIn(0, position) : -1;
}

int QorUiComboExJustify::alternateJustifyCode(int position) const
{
  return answersFor(1) ? codeIn(1, position) : -1;
}

int QorUiComboExJustify::thirdJustifyCode(int position) const
{
  return answersFor(2) ? codeIn(2, position) : -1;
}

int QorUiComboExJustify::codeAt(int index) const
{
  if (!m_hWnd || index < 0 || index >= GetCount())
    return -1;
  return static_cast<int>(GetItemData(index));
}

int QorUiComboExJustify::justifyIndexAt(int index) const
{
  // A bad index makes codeAt() return -1, which no position of the set matches, so the answer is
  // -1 as well.
  return answersFor(0) ? positionIn(0, codeAt(index)) : -1;
}

int QorUiComboExJustify::alternateJustifyIndexAt(int index) const
{
  return answersFor(1) ? positionIn(1, codeAt(index)) : -1;
}

int QorUiComboExJustify::thirdJustifyIndexAt(int index) const
{
  return answersFor(2) ? positionIn(2, codeAt(index)) : -1;
}

// The grid.

QorUiComboExJustifyGrid::QorUiComboExJustifyGrid() : QorUiComboExJustifyGrid(false) {}

QorUiComboExJustifyGrid::QorUiComboExJustifyGrid(bool showAdditional)
    : QorUiComboExBase(showAdditional)
{
}

std::string QorUiComboExJustifyGrid::labelOf(int code) const
{
  if (code < 0 || code > 8)
    return {};
  return mOwn[code].empty() ? qorPanelsText(kGridLabels[code]) : mOwn[code];
}

void QorUiComboExJustifyGrid::setItemText(int code, const char* text)
{
  if (!text)
    return;
  if (code == kAdditionalCode)
    setCaption(text);
  else if (code >= 0 && code < 9)
    mOwn[code] = text;
}

void QorUiComboExJustifyGrid::prepareControl()
{
  QorUiComboExBase::prepareControl();
  QorUiMeasureDc measure(m_hWnd);
  // Without a window or a measuring context nothing is marked as prepared, so a later call tries
  // again.
  if (mPrepared || !m_hWnd || !measure.dc())
    return;
  SendMessage(CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(qorGridJustifyImageList()));
  const int before = GetDroppedWidth();
  ResetContent();
  // Here the additional item goes in before the nine points; the box of three codes adds it after
  // its choices.
  int widest = addAdditionalItem(measure.dc(), kAdditionalCode);
  for (int code = 0; code < 9; ++code)
    widest = std::max(widest, insertMeasuredItem(measure.dc(), labelOf(code), code,
                                                 static_cast<DWORD_PTR>(code), false));
  SetDroppedWidth(static_cast<UINT>(std::max(before, widest)));
  mPrepared = true;
}

int QorUiComboExJustifyGrid::codeAt(int index) const
{
  if (!m_hWnd || index < 0 || index >= GetCount())
    return -1;
  return static_cast<int>(GetItemData(index));
}

void qorDdxComboExJustify(CDataExchange* dx, int id, QorUiComboExJustify& box)
{
  qorDdxComboBoxEx(dx, id, box);
}

void qorDdxComboExJustifyGrid(CDataExchange* dx, int id, QorUiComboExJustifyGrid& box)
{
  qorDdxComboBoxEx(dx, id, box);
}
