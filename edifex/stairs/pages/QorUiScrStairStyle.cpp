// QorUiScrStairStyle.cpp - the keyword menus of one stair style and of its
// stringers.
#include "QorUiScrStairStyle.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "EdifexApp.h"
#include "KyEdUi.h"
#include "QorDbStairStyle.h"
#include "QorEdifexStyles.h"
#include "QorResourceManager.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrompt.h"
#include "QorWallStyleMenus.h"

namespace {

// Runs nested keyword menus that edit one stair style at the command line. editStyle opens the
// style for write, holds it in mStyle while the menus run, and closes it after the top menu ends.
// scrStairMenuLoop drives the style, components, stringers and single stringer menus, and the row
// it hands over selects the next editor. editStringer holds the chosen stringer in mStringer, so
// the stringer editors need it set first. Answers go straight into the open style, so leaving a
// menu keeps what was already set.
enum ScrStairText : unsigned {
  kScrStairStyleMenu = 6091,
  kScrStairComponentsMenu = 6090,
  kScrStairStringersMenu = 6585,
  kScrStairStringerMenu = 6092,
  kScrStairNosing = 6527,
  kScrStairRemoveHeading = 6498,
  kScrStairEditHeading = 6499,
  kScrStairListRow = 6578,
  kScrStairRemovePrompt = 6560,
  kScrStairEditPrompt = 6559,
  kScrStairName = 6579,
  kScrStairAnchorMenu = 6520,
  kScrStairOffset = 6581,
  kScrStairWidth = 6593,
  kScrStairTypeMenu = 6093,
  kScrStairWaist = 6575,
  kScrStairTotal = 6588,
};

// The values are positions in kScrStairStyleRows, so the enum and the table must keep the same
// order. The other row enums below pair with their tables in the same way.
enum ScrStairStyleRow : int {
  kScrStairStyleNameRow,
  kScrStairStyleDescriptionRow,
  kScrStairStyleEditRow
};
constexpr QorWallStyleMenuRow kScrStairStyleRows[] = {
    {6601, "Name", 4594}, {6599, "Description", 4592}, {6600, "Edit", 4593}};

enum ScrStairComponentRow : int { kScrStairNosingRow, kScrStairStringersRow };
constexpr QorWallStyleMenuRow kScrStairComponentRows[] = {{6526, "Nosing", 4579},
                                                          {6571, "Stringers", 4583}};

enum ScrStairStringersRow : int { kScrStairAdd, kScrStairRemove, kScrStairEditOne };
constexpr QorWallStyleMenuRow kScrStairStringersRows[] = {
    {6602, "Add", 4595}, {6604, "Remove", 4597}, {6603, "Edit", 4596}};

enum ScrStairStringerRow : int {
  kScrStairNameRow,
  kScrStairOffsetRow,
  kScrStairWidthRow,
  kScrStairTypeRow,
  kScrStairDepthRow
};
constexpr QorWallStyleMenuRow kScrStairStringerRows[] = {{6580, "Name", 4587},
                                                         {6583, "Offset", 4588},
                                                         {6595, "Width", 4591},
                                                         {6592, "Type", 4590},
                                                         {6576, "Depth", 4585}};

/// The anchor keywords in menu order with the anchor type each sets.
constexpr QorWallStyleMenuRow kScrStairAnchorRows[] = {
    {6577, "Left", 4586}, {6573, "Center", 4584}, {6586, "Right", 4589}};
// Runs parallel to kScrStairAnchorRows. editStringerOffset searches it to turn an anchor type into
// a default row, and indexes it to turn the chosen row back into a type.
constexpr int kScrStairAnchorTypes[] = {
    QorStairStringer::kAnchorLeft, QorStairStringer::kAnchorCenter, QorStairStringer::kAnchorRight};

/// The type keywords in menu order: types 1 to 4.
constexpr QorWallStyleMenuRow kScrStairTypeRows[] = {
    {6550, "SAddled", 4581}, {6512, "Housed", 4578}, {5184, "SLab", 4582}, {5183, "Ramp", 4580}};

/// Runs the menu until Enter, a cancel or a word it does not hold; `prepare`
/// adjusts the keywords before each prompt, `act` runs the chosen row.
template <class Prepare, class Act>
void scrStairMenuLoop(unsigned message, std::span<const QorWallStyleMenuRow> rows, Prepare prepare,
                      Act act)
{
  for (;;) {
    // The keywords are built anew on each pass, so what `prepare` disables lasts for one prompt.
    // Once a first stringer is added, Remove and Edit are offered again.
    QorKeywordArray menu = qorWallStyleMenu(rows);
    prepare(menu);
    const std::optional<int> row = qorAskWallStyleMenu(message, menu);
    if (!row)
      return;
    act(*row);
  }
}

/// A distance asked with its default; the value, or none when cancelled.
std::optional<double> scrStairAskDistance(unsigned message, int kind, double current)
{
  QorUiPromptDistDef ask(qorEdifexText(message).c_str(), nullptr, kind, current);
  if (ask.acquire() != kQorPromptValue)
    return std::nullopt;
  return ask.value();
}

} // namespace

QorUiScrStairStyle::QorUiScrStairStyle() : QorUiScrStyle(new QorDictStairStyle(), false, nullptr) {}

std::unique_ptr<QorDict> QorUiScrStairStyle::createDictionary(KyDbDatabase* database)
{
  return std::make_unique<QorDictStairStyle>(database);
}

void QorUiScrStairStyle::editStyle(KyDbObjectId* id)
{
  QorDbStairStyle* style = nullptr;
  if (!id)
    return;
  // Success with a null pointer is treated like a failed open. Nothing has been stored in mStyle
  // yet, so there is nothing to undo on this path.
  if (const Kymo::ErrorStatus es = qorOpenStairStyle(style, *id, KyDbOpenMode::eForWrite);
      es != Kymo::eOk || !style) {
    qorTraceErrorStatus(es);
    return;
  }
  // The editors reached from the menus use mStyle without testing it, so it must be set before the
  // loop starts.
  mStyle = style;
  scrStairMenuLoop(
      kScrStairStyleMenu, kScrStairStyleRows, [](QorKeywordArray&) {},
      [this](int row) {
        if (row == kScrStairStyleNameRow)
          renameStyle(mStyle);
        else if (row == kScrStairStyleDescriptionRow)
          editDescription(mStyle);
        else if (row == kScrStairStyleEditRow)
          editComponents();
      });
  // Both members are cleared before the close, so neither is left pointing into a style that is no
  // longer open.
  mStringer = nullptr;
  mStyle = nullptr;
  style->close();
}

int QorUiScrStairStyle::editComponents()
{
  scrStairMenuLoop(
      kScrStairComponentsMenu, kScrStairComponentRows, [](QorKeywordArray&) {},
      [this](int row) {
        if (row == kScrStairNosingRow)
          editNosing();
        else if (row == kScrStairStringersRow)
          editStringers();
      });
  return 0;
}

// The current length is the default. A cancelled prompt and a value the style refuses both answer
// 3, and the style is not written on a cancel.
int QorUiScrStairStyle::editNosing()
{
  const std::optional<double> length =
      scrStairAskDistance(kScrStairNosing, kQorNotNegative, mStyle->nosingLength());
  if (!length)
    return 3;
  return mStyle->setNosingLength(*length) == Kymo::eOk ? 0 : 3;
}

int QorUiScrStairStyle::editStringers()
{
  scrStairMenuLoop(
      kScrStairStringersMenu, kScrStairStringersRows,
      [this](QorKeywordArray& menu) {
        // Without stringers there is nothing to remove or edit.
        if (mStyle->stringerCount() == 0)
          menu.setEnabled(0, kScrStairRemove, kScrStairEditOne);
      },
      [this](int row) {
        if (row == kScrStairAdd)
          addStringer();
        else if (row == kScrStairRemove)
          removeStringer();
        else if (row == kScrStairEditOne)
          editStringer();
      });
  return 0;
}

// Appends a default-constructed stringer without asking anything; its name, offset, width, type
// and depth are then set through Edit.
int QorUiScrStairStyle::addStringer()
{
  return mStyle->appendStringer(std::make_unique<QorStairStringer>()) == Kymo::eOk ? 0 : 3;
}

int QorUiScrStairStyle::chooseStringer(unsigned heading, unsigned prompt)
{
  const int count = mStyle->stringerCount();
  // Tested before the heading is printed, because an empty style would otherwise ask for a number
  // in the range 1 to 0.
  if (count == 0)
    return -1;
  qorPrintMessage(qorEdifexAppName(), heading);
  for (int i = 0; i < count; ++i)
    qorPrintMessage(qorEdifexAppName(), kScrStairListRow, i + 1, mStyle->stringer(i)->name());
  QorUiPrInt ask(qorEdifexText(prompt).c_str(), nullptr, kQorInRange);
  ask.setRange(1, count);
  if (ask.acquire() != kQorPromptValue)
    return -1;
  // The list is numbered from 1 and the style's stringers from 0: with three stringers, the answer
  // 3 returns index 2.
  return ask.value() - 1;
}

int QorUiScrStairStyle::removeStringer()
{
  const int index = chooseStringer(kScrStairRemoveHeading, kScrStairRemovePrompt);
  if (index < 0)
    return 3;
  // The comparison must come before the removal, while the index still names the stringer about to
  // go. It keeps mStringer from pointing to a stringer the style no longer has.
  if (mStringer == mStyle->stringer(index))
    mStringer = nullptr;
  return mStyle->removeStringer(index) == Kymo::eOk ? 0 : 3;
}

int QorUiScrStairStyle::editStringer()
{
  const int index = chooseStringer(kScrStairEditHeading, kScrStairEditPrompt);
  if (index < 0)
    return 3;
  // Borrowed from the style for as long as the menu below runs; the five editors it calls work on
  // this pointer.
  mStringer = mStyle->stringer(index);
  scrStairMenuLoop(
      kScrStairStringerMenu, kScrStairStringerRows, [](QorKeywordArray&) {},
      [this](int row) {
        switch (row) {
        case kScrStairNameRow:
          editStringerName();
          break;
        case kScrStairOffsetRow:
          editStringerOffset();
          break;
        case kScrStairWidthRow:
          editStringerWidth();
          break;
        case kScrStairTypeRow:
          editStringerType();
          break;
        case kScrStairDepthRow:
          editStringerDepth();
          break;
        default:
          break;
        }
      });
  mStringer = nullptr;
  return 0;
}

int QorUiScrStairStyle::editStringerName()
{
  QorUiPromptStringDef ask(qorEdifexText(kScrStairName).c_str(), mStringer->name().c_str(), 1);
  if (ask.acquire() != kQorPromptValue)
    return 3;
  mStringer->setName(ask.value());
  return 0;
}

int QorUiScrStairStyle::editStringerOffset()
{
  QorKeywordArray menu = qorWallStyleMenu(kScrStairAnchorRows);
  // Stays -1 when the stringer's anchor type is not in the table, and the menu is then asked
  // without a default.
  int current = -1;
  for (int i = 0; i < 3; ++i)
    if (kScrStairAnchorTypes[i] == mStringer->anchorType())
      current = i;
  const std::optional<int> row = current >= 0
                                     ? qorAskWallStyleMenu(kScrStairAnchorMenu, menu, current)
                                     : qorAskWallStyleMenu(kScrStairAnchorMenu, menu);
  // The row indexes a table of three, so anything outside 0 to 2 is turned away before the lookup.
  if (!row || *row < 0 || *row > 2)
    return 3;
  const int anchor = kScrStairAnchorTypes[*row];
  // The anchor is written before the offset is asked, because it decides which offsets are
  // accepted below.
  mStringer->setAnchorType(anchor);
  // Only a centred stringer sits off its anchor to the other side.
  const bool centred = anchor == QorStairStringer::kAnchorCenter;
  // A side anchor can't be offered a negative default. With a stored offset of -2, Left and Right
  // offer 0 while Center offers -2; a stored 3 is offered unchanged for all three.
  const double offset = centred ? mStringer->offset() : std::max(0.0, mStringer->offset());
  const std::optional<double> value =
      scrStairAskDistance(kScrStairOffset, centred ? 0 : kQorNotNegative, offset);
  if (!value)
    return 3;
  return mStringer->setOffset(*value) == Kymo::eOk ? 0 : 3;
}

int QorUiScrStairStyle::editStringerWidth()
{
  const std::optional<double> value =
      scrStairAskDistance(kScrStairWidth, kQorPositive, mStringer->width());
  if (!value)
    return 3;
  return mStringer->setWidth(*value) == Kymo::eOk ? 0 : 3;
}

int QorUiScrStairStyle::editStringerType()
{
  QorKeywordArray menu = qorWallStyleMenu(kScrStairTypeRows);
  const int type = mStringer->type();
  // Types count from 1 and menu rows from 0, so type 2 (Housed) makes row 1 the default. A type
  // outside the table's range falls back to the last row, Ramp.
  const int current = type >= QorStairStringer::kSaddled && type <= QorStairStringer::kSlab
                          ? type - 1
                          : QorStairStringer::kRamp - 1;
  const std::optional<int> row = qorAskWallStyleMenu(kScrStairTypeMenu, menu, current);
  if (!row || *row < 0 || *row > 3)
    return 3;
  // The inverse of the step above: choosing row 2 (SLab) stores type 3.
  return mStringer->setType(*row + 1) == Kymo::eOk ? 0 : 3;
}

int QorUiScrStairStyle::editStringerDepth()
{
  const std::optional<double> waist =
      scrStairAskDistance(kScrStairWaist, kQorPositive, mStringer->waistThicknessA());
  if (!waist)
    return 3;
  // One answer sets both thicknesses. The default comes from A, so accepting it also makes a
  // differing B equal to A.
  mStringer->setWaistThicknessA(*waist);
  mStringer->setWaistThicknessB(*waist);
  // The total thickness is asked for housed stringers alone; for other types the stored totals
  // stay as they are.
  if (mStringer->type() != QorStairStringer::kHoused)
    return 0;
  const std::optional<double> total =
      scrStairAskDistance(kScrStairTotal, kQorPositive, mStringer->totalThicknessA());
  // Cancelling here leaves the totals alone, but the waist is already written, so the method still
  // answers 0.
  if (total) {
    mStringer->setTotalThicknessA(*total);
    mStringer->setTotalThicknessB(*total);
  }
  return 0;
}
