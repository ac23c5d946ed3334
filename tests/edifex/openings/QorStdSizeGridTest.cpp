// QorStdSizeGridTest.cpp - the standard sizes of door and window styles as a
// user edits them: the suggestions offered, the grid page of a style sheet
// driven with the mouse and its menus, the size dialog with its checks, and
// what reaches the style on OK and on Cancel.
#include <array>
#include <map>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinMessageHook.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorOpeningStyles.h"
#include "QorStdSizeData.h"
#include "QorStdSizes.h"
#include "QorTextUtils.h"
#include "QorUiDlgStdSizeModify.h"
#include "QorUiPpStdSizeOpening.h"
#include "QorUiPs.h"

namespace {

using Size = std::array<double, 4>;
using Dialog = QorUiDlgStdSizeModify;
// The same text id titles the sheet in StdSizeSheet and is looked up again by caption(), so the
// script finds the sheet's window under exactly the title it was given.
constexpr int kSheetCaption = 9643;

// ---- suggestions -----------------------------------------------------------

std::unique_ptr<QorStdSizeCollection> collectionOf(const std::vector<Size>& sizes)
{
  auto collection = std::make_unique<QorStdSizeCollection>();
  for (const Size& s : sizes) {
    auto record = std::make_unique<QorStdSizeRecord>(s[0], s[1], s[2], s[3]);
    // The result is checked here, so a case whose sizes the collection turns down fails at once
    // instead of running with fewer records than it lists.
    EXPECT_EQ(collection->append(record), Kymo::eOk);
  }
  return collection;
}

std::vector<double> valuesOf(const QorValueListSorted& list)
{
  // The list is copied into a plain vector so that one comparison covers the values, their order
  // and their number.
  std::vector<double> values;
  for (int i = 0; i < list.count(); ++i)
    values.push_back(list.at(i));
  return values;
}

// One row of the suggestion table. The name becomes part of the test's name, so it must be unique
// and made of letters, digits and underscores. Shape comes before type here, while addDoorStyle
// and addWindowStyle take type before shape.
struct SuggestionCase {
  const char* name;
  bool door;
  int shape, type;
  // Used one-based to index the four add functions and not checked there, so a value outside 1 to
  // 4 would read past that array.
  int kind; // 1 width to 4 leaf
  std::vector<Size> sizes;
  std::vector<double> expected;
};

/// Sizes 1 high of the widths first to last.
std::vector<Size> widthsFrom(int first, int last)
{
  // Both ends are included: widthsFrom(1, 11) gives eleven sizes, one more than the ten
  // suggestions asked for. A last below first gives none.
  std::vector<Size> sizes;
  for (int width = first; width <= last; ++width)
    sizes.push_back({double(width), 1, 0, 0});
  return sizes;
}

/// The same with a repeat of the first width, which the list refuses.
std::vector<Size> withRepeatedWidth(std::vector<Size> sizes)
{
  // The repeat gets height 2 where the first has height 1, so the collection holds it as a size of
  // its own while the list of widths sees 1 twice. For widths 1 to 9 that makes ten records but
  // nine distinct widths, leaving one of the ten places for the default 60. The vector must not be
  // empty, since front() is read.
  sizes.insert(sizes.begin() + 1, {sizes.front()[0], 2, 0, 0});
  return sizes;
}

// clang-format off
const SuggestionCase kSuggestionCases[] = {
    {"doubleDoorWithoutSizes", true, 0, 2, 1, {}, {60, 64, 72}},
    {"customDoubleDoor", true, 13, 2, 1, {}, {60, 64, 72}},
    {"singleDoorWidths", true, 0, 1, 1, {}, {12, 16, 18, 24, 28, 30, 32, 36, 48, 60}},
    {"usedWidthsComeBeforeDefaults", true, 0, 2, 1, {{32, 80, 0, 0}, {34, 80, 0, 0}},
     {32, 34, 60, 64, 72}},
    {"tenUsedWidthsLeaveNoDefault", true, 0, 2, 1, widthsFrom(1, 11),
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"aRefusedRepeatLeavesRoomForADefault", true, 0, 2, 1, withRepeatedWidth(widthsFrom(1, 9)),
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 60}},
    {"usedRisesThenDefaults", true, 0, 1, 3, {{30, 80, 5, 0}, {30, 80, 7, 0}},
     {3, 5, 6, 7, 9, 12, 15, 18}},
    {"unsetDimensionsAreNeverOffered", true, 0, 1, 4, {{30, 80, 0, 0}, {30, 80, 0, -4}},
     {12, 18, 24, 30, 36}},
    {"doorHeights", true, 5, 1, 2, {}, {78, 80, 84, 96}},
    {"halfRoundWindowOfAnotherTypeTakesGeneralHeights", false, 2, 4, 2, {},
     {24, 30, 36, 42, 48, 54, 60, 66, 72}},
    {"halfRoundWindowOfAnotherTypeTakesItsWidths", false, 2, 4, 1, {},
     {25.625, 29.625, 33.625, 37.625, 41.625, 67.3125, 75.3125}},
    {"casementWindowWidths", false, 0, 1, 1, {}, {53.625, 61.625, 69.625}},
    {"glidingWindowOfACustomShape", false, 13, 5, 2, {}, {35.9375, 40.8125, 48, 59.875, 71.875}},
    {"roundWindowOfAnyType", false, 1, 9, 1, {}, {24.125, 28.375, 35.9375}},
    {"quarterRoundWindowOfAnotherType", false, 3, 1, 1, {}, {24, 30, 36, 42, 48, 54, 60, 66, 72}},
    {"archedWindowRises", false, 5, 1, 3, {},
     {3.25, 4.625, 4.8125, 6.4375, 7.0625, 7.875, 9.4375, 12.625}},
    {"otherWindowRises", false, 9, 1, 3, {}, {3, 6, 9, 12, 15, 18}},
    {"windowLeaves", false, 7, 3, 4, {}, {12, 18, 24, 30, 36}},
    {"octagonWindowTakesTheGeneralWidths", false, 10, 1, 1, {},
     {24, 30, 36, 42, 48, 54, 60, 66, 72}},
    {"rectangularWindowOfTypeThreeWidths", false, 0, 3, 1, {},
     {21.625, 25.625, 29.625, 33.625, 37.625, 41.625, 45.625}},
    {"rectangularWindowOfTypeThreeHeights", false, 0, 3, 2, {},
     {37.25, 41.25, 49.25, 53.25, 57.25, 65.25, 69.25, 77.25}},
    {"rectangularWindowOfTypeFourWidths", false, 0, 4, 1, {}, {35.9375, 40.75, 48, 59.875, 71.875}},
    {"rectangularWindowOfTypeSixWidths", false, 0, 6, 1, {}, {36, 48, 60, 72}},
    {"rectangularWindowOfTypeSixHeights", false, 0, 6, 2, {}, {36, 42, 48, 60, 72}},
    {"customWindowOfTypeSevenWidths", false, 13, 7, 1, {},
     {21.625, 25.625, 29.625, 33.625, 37.625, 41.625, 45.625}},
    {"rectangularWindowOfTypeSevenHeights", false, 0, 7, 2, {},
     {21.25, 23.25, 27.25, 29.25, 31.25, 35.25, 41.25}},
    {"rectangularWindowOfTypeZeroTakesTheGeneralWidths", false, 0, 0, 1, {},
     {24, 30, 36, 42, 48, 54, 60, 66, 72}},
    {"rectangularWindowOfTypeEightTakesTheGeneralHeights", false, 0, 8, 2, {},
     {24, 30, 36, 42, 48, 54, 60, 66, 72}},
    {"roundWindowHeights", false, 1, 2, 2, {}, {24.125, 28.375, 35.9375}},
    {"halfRoundWindowOfTypeThreeWidths", false, 2, 3, 1, {}, {29, 33, 39, 41, 50, 58}},
    {"halfRoundWindowOfTypeThreeHeights", false, 2, 3, 2, {}, {53, 61, 65, 69, 77, 81, 89}},
    {"halfRoundWindowOfTypeFiveWidths", false, 2, 5, 1, {}, {25, 29, 42, 50, 58}},
    {"halfRoundWindowOfTypeFiveHeights", false, 2, 5, 2, {}, {48, 54, 60, 66, 72, 78, 86}},
    {"quarterRoundWindowOfTypeFourHeights", false, 3, 4, 2, {}, {24.125, 28.375, 35.9375}},
    {"ovalWindowWidths", false, 4, 1, 1, {}, {19.75, 24, 36}},
    {"ovalWindowHeights", false, 4, 1, 2, {}, {28.375, 35.9375, 56.5}},
    {"archedWindowWidths", false, 5, 1, 1, {},
     {24.125, 28.375, 35.9375, 48, 56.5, 59.25, 71.25, 95.125}},
    {"archedWindowHeights", false, 5, 1, 2, {},
     {51.25, 52.625, 52.8125, 54.4375, 55.0625, 55.875, 57.4375, 60.625}},
    {"customWindowRisesAreTheUsualOnes", false, 13, 1, 3, {}, {3, 6, 9, 12, 15, 18}},
    {"unknownShapeTakesTheGeneralHeights", false, -1, 1, 2, {},
     {24, 30, 36, 42, 48, 54, 60, 66, 72}},
};
// clang-format on

class QorStdSizeSuggestionTest : public testing::TestWithParam<SuggestionCase> {};

// Fills the list through the door or window data object and compares the whole result. Used values
// and defaults end up in one rising sequence: rises 5 and 7 with the single door's defaults give
// 3, 5, 6, 7, 9, 12, 15, 18. No case expects 999, so the fill must also empty the list first.
TEST_P(QorStdSizeSuggestionTest, OffersUsedValuesThenTheDefaultsOfTheTypeAndShape)
{
  const SuggestionCase& c = GetParam();
  const auto sizes = collectionOf(c.sizes);
  QorValueListSorted list(0);
  list.add(999.0); // a list left over from an earlier fill
  std::unique_ptr<QorStdSizeData> data;
  if (c.door)
    data = std::make_unique<QorStdSizeDoorStyleData>(&list, c.shape, c.type);
  else
    data = std::make_unique<QorStdSizeWinStyleData>(&list, c.shape, c.type);
  using Add = int (QorStdSizeData::*)(const QorStdSizeCollection*, int);
  // The order must match SuggestionCase::kind, as kind 1 picks addWidths and kind 4 addLeaves. The
  // 10 passed in the call is the most values wanted: eleven used widths give 1 to 10 and no
  // default.
  const Add adds[] = {&QorStdSizeData::addWidths, &QorStdSizeData::addHeights,
                      &QorStdSizeData::addRises, &QorStdSizeData::addLeaves};
  ((*data).*adds[c.kind - 1])(sizes.get(), 10);
  // Exact comparison of doubles works because the values in the table are whole numbers or
  // multiples of a sixteenth, which binary floating point holds without rounding.
  EXPECT_EQ(valuesOf(list), c.expected);
}

// The name generator makes a failure show the case's own name instead of its index in the table.
INSTANTIATE_TEST_SUITE_P(Styles, QorStdSizeSuggestionTest, testing::ValuesIn(kSuggestionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the page ---------------------------------------------------------------

/// A length as the grid and the boxes show it in the drawing's units.
std::string length(double value)
{
  // Expected texts are built with this function rather than written out, so they follow whatever
  // unit format the drawing uses.
  std::string text;
  return qorFormatLength(value, text);
}

/// A style sheet of the one standard-size page, as the style sheets hold it.
class StdSizeSheet : public QorUiPsObject {
public:
  StdSizeSheet(const KyDbObjectIdArray& ids, bool door)
      : QorUiPsObject(qorEdifexApp(), kSheetCaption, nullptr, "STDSIZES", ids, 0)
  {
    // The page pointer is stored while the page is handed over, because the tests need the
    // concrete page type to reach its grid and working copy.
    addObjectPage(page = new QorUiPpStdSizeOpening(door));
    addCustomPages();
  }
  // A plain pointer that tests also read after DoModal has returned, so the page must live as long
  // as the sheet object.
  QorUiPpStdSizeOpening* page;
};

/// What the size dialog showed when the user pressed one of its buttons.
struct DialogSeen {
  std::string title;
  // Texts and enabled states are keyed by the control id of the box.
  std::map<int, std::string> texts;
  std::map<int, bool> enabled;
};

// Each test first creates styles and queues its user actions, then calls DoModal, during which the
// driver plays the queue against the real windows. The checks afterwards look at the return value,
// at what the message hook noted in seen, and at the sizes stored in the style. The whole script
// must therefore be queued before DoModal, which does not return until the sheet closes.
class QorStdSizeGridTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    // Reset here and again in TearDown, so that actions left over from one test are not played in
    // the next.
    KyWinDriver::instance().reset();
    // Problems the driver meets while playing a script are turned into test failures; without this
    // a step that went wrong could pass unnoticed.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // The dialog as it stands when its OK or Cancel is clicked.
    kyWinSetMessageHook([this](MSG* msg) {
      // The button press is seen before the dialog acts on it, so the boxes still hold what the
      // user typed, even if OK is then refused. Closing by keyboard leaves no entry in seen. Each
      // path returns false, and the click still takes its normal effect.
      if (msg->message != WM_LBUTTONDOWN)
        return false;
      const int id = ::GetDlgCtrlID(msg->hwnd);
      HWND dialog = ::GetParent(msg->hwnd);
      // The sheet has an OK and a Cancel of its own; the description box tells the size dialog
      // apart from it.
      if ((id != IDOK && id != IDCANCEL) || !::GetDlgItem(dialog, Dialog::kDescription))
        return false;
      DialogSeen now;
      char text[300] = {};
      ::GetWindowText(dialog, text, sizeof(text));
      now.title = text;
      for (int box : {Dialog::kWidthBox, Dialog::kHeightBox, Dialog::kRiseBox, Dialog::kLeafBox,
                      Dialog::kDescription}) {
        ::GetDlgItemText(dialog, box, text, sizeof(text));
        now.texts[box] = text;
        now.enabled[box] = ::IsWindowEnabled(::GetDlgItem(dialog, box)) != FALSE;
      }
      // Added for each press, not for each dialog: an OK that is refused and a later Cancel give
      // two entries. Tests rely on this to show that the dialog stayed open.
      seen.push_back(now);
      return false;
    });
  }
  void TearDown() override
  {
    // The hook captures this fixture and must be gone before the fixture is destroyed. The same
    // call removes the hooks that some tests set for themselves.
    kyWinSetMessageHook(nullptr);
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }

  // Creates a door style in the drawing and gives it the sizes in the order listed. The arguments
  // are type, then shape: 2, 0 is the double rectangular door and 1, 5 the arched one.
  KyDbObjectId addDoorStyle(const char* name, int type, int shape, const std::vector<Size>& sizes)
  {
    QorDictDoorStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbDoorStyle>();
    EXPECT_EQ(style->setTypeAndShape(type, shape), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    // Without sizes the style gets no collection at all, rather than an empty one. The test of a
    // style that gets its collection on demand depends on that difference.
    if (sizes.empty())
      return id;
    KyDbObjectId sizesId;
    {
      // The inner block ends the write access to the style as soon as the collection is attached;
      // from there on only the collection is held open, until the function returns.
      KyDbOpenGuard<QorDbDoorStyle> added(id, KyDbOpenMode::eForWrite);
      EXPECT_EQ(added->attachNewStandardSizes(sizesId), Kymo::eOk);
    }
    KyDbOpenGuard<QorStdSizeCollection> held(sizesId, KyDbOpenMode::eForWrite);
    for (const Size& s : sizes) {
      auto record = std::make_unique<QorStdSizeRecord>(s[0], s[1], s[2], s[3]);
      EXPECT_EQ(held->append(record), Kymo::eOk);
    }
    return id;
  }
  // Window styles start without a size collection here, so the tests that need window sizes add
  // them through the dialog.
  KyDbObjectId addWindowStyle(const char* name, int type, int shape)
  {
    QorDictWindowStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbWindowStyle>();
    EXPECT_EQ(style->setTypeAndShape(type, shape), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  /// The style's sizes {width, height, rise, leaf}, in the collection's order.
  static std::vector<Size> sizesOf(KyDbObjectId style)
  {
    // Opened through the class that door and window styles share, so one function serves both. The
    // result is empty when the style cannot be opened or has no collection, as well as when the
    // collection holds nothing.
    KyDbOpenGuard<QorDbOpenFillerStyle> opened(style, KyDbOpenMode::eForRead);
    KyDbObjectId sizesId;
    if (!opened || opened->standardSizesId(sizesId) != Kymo::eOk)
      return {};
    KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForRead);
    std::vector<Size> out;
    // The order is that of the collection, not a sorted one: a style left alone by Cancel returns
    // its sizes as they were appended, while one written by OK returns them by width, then height.
    for (int i = 0; sizes && i < sizes->count(); ++i) {
      const QorStdSizeRecord* s = sizes->at(i);
      out.push_back({s->width(), s->height(), s->rise(), s->leaf()});
    }
    return out;
  }
  static std::string descriptionOf(KyDbObjectId style, int index)
  {
    // Nothing is checked here, so the style must have a collection and the index must lie within
    // it. After OK the index follows the sorted order.
    KyDbOpenGuard<QorDbOpenFillerStyle> opened(style, KyDbOpenMode::eForRead);
    KyDbObjectId sizesId;
    opened->standardSizesId(sizesId);
    KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForRead);
    return sizes->at(index)->description();
  }
  /// The middle of a grid cell, in the grid's client coordinates.
  static std::pair<int, int> cell(int column, int row)
  {
    // Column 0 is the row header and column 1 the description, 15 units wide; the columns from 2
    // on, width, height, rise and leaf, have the default width. These figures must match the
    // page's own layout or the clicks land in other cells.
    const int widths[] = {QorUiSpreadSheet::kHeaderWidth, 15 * QorUiSpreadSheet::kWidthUnit};
    int left = 0;
    for (int c = 0; c < column; ++c)
      left +=
          c < 2 ? widths[c] : QorUiSpreadSheet::kDefaultColumnWidth * QorUiSpreadSheet::kWidthUnit;
    const int width = column < 2
                          ? widths[column]
                          : QorUiSpreadSheet::kDefaultColumnWidth * QorUiSpreadSheet::kWidthUnit;
    // For column 3 the left edge is the header width plus 15 units plus one default column, and
    // half a default column is added to reach the middle. Row 0 is the header row. Scrolling is
    // not allowed for, so the grid must stand at its top left.
    return {left + width / 2,
            row * QorUiSpreadSheet::kRowHeight + QorUiSpreadSheet::kRowHeight / 2};
  }
  static KyWinScript& at(KyWinScript& script, int column, int row, const char* button)
  {
    // Row 0 addresses a column header and column 0 a row header, so the same call serves for
    // cells, whole columns and whole rows.
    const auto [x, y] = cell(column, row);
    return script.mouse(QorUiPpStdSizeOpening::kGrid, x, y, button);
  }
  static KyWinScript& dragCells(KyWinScript& script, int c1, int r1, int c2, int r2,
                                const char* held = nullptr)
  {
    const auto [x1, y1] = cell(c1, r1);
    const auto [x2, y2] = cell(c2, r2);
    // The action is put together by hand: its name, the control id, then start and end as "x,y"
    // texts. A fifth entry names a key held during the drag.
    KyWinAction action = {"drag", std::to_string(QorUiPpStdSizeOpening::kGrid),
                          std::to_string(x1) + "," + std::to_string(y1),
                          std::to_string(x2) + "," + std::to_string(y2)};
    // With "control" the new block joins the selection already there. A drag that starts and ends
    // in one cell is then a control-click on it.
    if (held)
      action.push_back(held);
    // The script's own actions go to the same queue, so the drag keeps its place.
    KyWinDriver::instance().queue(action);
    return script;
  }
  static std::string caption() { return qorEdifexText(kSheetCaption); }
  /// The context menu's item of the k-th suggested value.
  static std::string suggestion(int k)
  {
    // k counts from 0 in the rising list of offered values, so with 78, 80, 84, 88, 96 the item
    // for 96 is suggestion(4). Adding a used value to a test's style can shift every later index.
    return std::to_string(QorStdSizeOpeningSpreadCtrl::kFirstSuggestion + k);
  }

  // Oldest first. Tests check the size before reading an entry, so that a dialog that never came
  // fails the test instead of indexing past the end.
  std::vector<DialogSeen> seen;
};

/// Eleven sizes of a double door, none with a rise or leaf.
const std::vector<Size> kDoubleDoorSizes = {
    {32, 80, 0, 0}, {34, 80, 0, 0}, {36, 80, 0, 0}, {32, 84, 0, 0}, {34, 84, 0, 0}, {36, 84, 0, 0},
    {32, 88, 0, 0}, {34, 88, 0, 0}, {36, 88, 0, 0}, {42, 80, 0, 0}, {50, 88, 0, 0}};

TEST_F(QorStdSizeGridTest, ADoorWithoutRiseOrLeafShowsThoseColumnsEmptyGreyAndWithoutMenu)
{
  const KyDbObjectId style = addDoorStyle("Double", 2, 0, kDoubleDoorSizes);
  StdSizeSheet sheet({style}, true);
  QorUiSpreadSheet& grid = sheet.page->spreadSheet();
  KyWinScript script;
  script.window(caption());
  // No menu comes: an unanswered popup would fail the test.
  at(script, 4, 2, "right");
  at(script, 5, 3, "right");
  script.click(IDCANCEL);
  std::vector<std::string> row1;
  COLORREF cellColor = 0, headerColor = 0;
  std::vector<COLORREF> colours;
  // Takes the place of the fixture's hook, so seen is not used in this test. Texts and colours are
  // collected when Cancel is pressed, while the grid still has its window; after DoModal it would
  // be too late.
  kyWinSetMessageHook([&](MSG* msg) {
    if (msg->message == WM_LBUTTONDOWN && ::GetDlgCtrlID(msg->hwnd) == IDCANCEL &&
        grid.GetSafeHwnd()) {
      for (int column = 1; column <= 5; ++column) {
        row1.push_back(grid.GetText(column, 1));
        colours.push_back(grid.backColorAt(column, 1));
      }
      grid.GetColors(cellColor, headerColor);
    }
    return false;
  });
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(row1, (std::vector<std::string>{"", length(32), length(80), "", ""}));
  // The rise and leaf columns carry the header's colour, which is how the grid shows them as not
  // available.
  EXPECT_EQ(colours,
            (std::vector<COLORREF>{cellColor, cellColor, cellColor, headerColor, headerColor}));
  EXPECT_EQ(sheet.page->grid().contextMenu(), nullptr);
  EXPECT_EQ(sizesOf(style), kDoubleDoorSizes) << "Cancel leaves the style";
}

TEST_F(QorStdSizeGridTest, AHeaderSuggestionWritesEveryRowAndTheGridReloadsInOrder)
{
  const KyDbObjectId style =
      addDoorStyle("Double", 2, 0, {{36, 80, 0, 0}, {32, 84, 0, 0}, {34, 88, 0, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  // The heights offered: 78, 80, 84, 88, 96; the menu's items go by command id.
  at(script, 3, 0, "right").menu(suggestion(4));
  script.click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // All heights became 96 and the rows now stand by width, though they were appended as 36, 32,
  // 34.
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{32, 96, 0, 0}, {34, 96, 0, 0}, {36, 96, 0, 0}}));
}

TEST_F(QorStdSizeGridTest, AColumnBlockIsWrittenFromRowOneToTheLastSize)
{
  const KyDbObjectId style =
      addDoorStyle("Double", 2, 0, {{32, 80, 0, 0}, {34, 80, 0, 0}, {36, 80, 0, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  // From the second size down past the last: the first keeps its width.
  dragCells(script, 2, 2, 2, 9);
  // The widths offered: 32, 34, 36, 60, 64, 72.
  at(script, 2, 3, "right").menu(suggestion(4));
  script.click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The block reaches to row 9 but there are three sizes, so rows 2 and 3 are written and the
  // empty rows below add nothing. The right click falls inside the block, which stays selected for
  // the menu.
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{32, 80, 0, 0}, {64, 80, 0, 0}, {64, 80, 0, 0}}));
}

TEST_F(QorStdSizeGridTest, DoubleClickingAHeightChangesThatHeightAlone)
{
  const KyDbObjectId style = addDoorStyle("Double", 2, 0, kDoubleDoorSizes);
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  // Seen once as it opens, then changed.
  at(script, 3, 3, "double");
  // Text 6166 titles the dialog when sizes are changed and 6165 when one is added, so waiting for
  // the title also checks which of the two opened.
  script.window(qorEdifexText(6166)).click(IDCANCEL);
  // Once the dialog has closed, the script has to name the sheet again before it can act on the
  // grid.
  at(script.window(caption()), 3, 3, "double");
  script.window(qorEdifexText(6166)).set(Dialog::kHeightBox, "90").click(IDOK);
  script.window(caption()).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(seen.size(), 2u);
  // Row 3 in the grid's order: by width, then height.
  std::vector<Size> expected = kDoubleDoorSizes;
  std::ranges::sort(expected);
  // Sorted, the first three rows are 32 by 80, 32 by 84 and 32 by 88, so row 3 is the last of
  // these and not the third size appended, 36 by 80.
  EXPECT_EQ(seen[0].texts[Dialog::kWidthBox], length(32));
  EXPECT_EQ(seen[0].texts[Dialog::kHeightBox], length(88));
  for (const auto& [box, on] : seen[0].enabled)
    EXPECT_EQ(on, box == Dialog::kHeightBox) << box;
  // Index 2 is grid row 3, since row 0 is the header. Sorting again keeps the expectation right
  // wherever the new height places the size.
  expected[2] = {32, 90, 0, 0};
  std::ranges::sort(expected);
  EXPECT_EQ(sizesOf(style), expected);
}

TEST_F(QorStdSizeGridTest, SelectedCellsShowTheirCommonValueAndKeepWhatVaries)
{
  const KyDbObjectId style =
      addDoorStyle("Double", 2, 0, {{32, 80, 0, 0}, {32, 84, 0, 0}, {40, 90, 0, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  // Selects width and height of the first two sizes: the widths agree at 32, the heights 80 and 84
  // do not.
  dragCells(script, 2, 1, 3, 2);
  script.click(QorUiPpStdSizeOpening::kModifyButton);
  script.window(qorEdifexText(6166)).click(IDCANCEL);
  script.window(caption()).click(QorUiPpStdSizeOpening::kModifyButton);
  script.window(qorEdifexText(6166)).set(Dialog::kWidthBox, "30").click(IDOK);
  script.window(caption()).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].texts[Dialog::kWidthBox], length(32));
  EXPECT_EQ(seen[0].texts[Dialog::kHeightBox], "*VARIES*");
  EXPECT_EQ(seen[0].texts[Dialog::kDescription], "*VARIES*") << "no description selected";
  // Both selected widths became 30, while the heights, left at the mixed text, kept 80 and 84. The
  // third size was not selected.
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{30, 80, 0, 0}, {30, 84, 0, 0}, {40, 90, 0, 0}}));
}

TEST_F(QorStdSizeGridTest, TwoBlocksEachTakeOnlyTheirOwnColumn)
{
  const KyDbObjectId style =
      addDoorStyle("Double", 2, 0, {{32, 80, 0, 0}, {34, 80, 0, 0}, {36, 80, 0, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  at(script, 1, 1, "left");
  // Adds the width of row 3 to the description of row 1, so the selection covers two columns but
  // no row in both.
  dragCells(script, 2, 3, 2, 3, "control");
  script.click(QorUiPpStdSizeOpening::kModifyButton);
  script.window(qorEdifexText(6166))
      .set(Dialog::kWidthBox, "38")
      .set(Dialog::kDescription, "Wide")
      .click(IDOK);
  script.window(caption()).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The first size keeps width 32 because just its description was selected; the third takes 38
  // but no description.
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{32, 80, 0, 0}, {34, 80, 0, 0}, {38, 80, 0, 0}}));
  EXPECT_EQ(descriptionOf(style, 0), "Wide");
  EXPECT_EQ(descriptionOf(style, 2), "");
}

TEST_F(QorStdSizeGridTest, WholeRowsLeftAtTheMixedTextChangeNothing)
{
  const std::vector<Size> sizes = {{32, 80, 0, 0}, {34, 84, 0, 0}};
  const KyDbObjectId style = addDoorStyle("Double", 2, 0, sizes);
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  // Dragging over the row headers selects both sizes in full, including the description.
  dragCells(script, 0, 1, 0, 2);
  script.click(QorUiPpStdSizeOpening::kModifyButton);
  script.window(qorEdifexText(6166)).click(IDOK);
  script.window(caption()).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].texts[Dialog::kWidthBox], "*VARIES*");
  EXPECT_FALSE(seen[0].enabled[Dialog::kRiseBox]) << "the style has no rise";
  // Pressing OK on "*VARIES*" must count as no entry; reading it as a number would overwrite both
  // sizes.
  EXPECT_EQ(sizesOf(style), sizes);
}

TEST_F(QorStdSizeGridTest, RemoveTakesAwayTheWholeRowsSelected)
{
  const KyDbObjectId style = addDoorStyle(
      "Double", 2, 0, {{30, 80, 0, 0}, {32, 80, 0, 0}, {34, 80, 0, 0}, {36, 80, 0, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  at(script, 0, 2, "left");
  // Row 3 lies between the two selected rows and has to survive, so the removal must handle
  // separate blocks and not one range from 2 to 4.
  dragCells(script, 0, 4, 0, 4, "control");
  script.click(QorUiPpStdSizeOpening::kRemoveButton).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{30, 80, 0, 0}, {34, 80, 0, 0}}));
}

TEST_F(QorStdSizeGridTest, AnAddedSizeEqualToOneThereKeepsTheDialogOpen)
{
  const KyDbObjectId style = addDoorStyle("Double", 2, 0, {{32, 80, 0, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption()).click(QorUiPpStdSizeOpening::kAddButton);
  script.window(qorEdifexText(6165))
      .set(Dialog::kWidthBox, "32")
      .set(Dialog::kHeightBox, "80")
      .set(Dialog::kDescription, "Another name")
      .click(IDOK)
      .answer("ok")
      .set(Dialog::kHeightBox, "80.00000000001")
      .click(IDOK)
      .answer("ok")
      .set(Dialog::kHeightBox, "96")
      .click(IDOK);
  script.window(caption()).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // Two refused presses and the accepted one. Neither a different description nor a height off by
  // 0.00000000001 makes a size new.
  EXPECT_EQ(seen.size(), 3u) << "open after each equal size";
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{32, 80, 0, 0}, {32, 96, 0, 0}}));
}

TEST_F(QorStdSizeGridTest, AddingPrefillsTheActiveCellsDimensionAlone)
{
  const KyDbObjectId style = addDoorStyle("Double", 2, 0, {{32, 80, 0, 0}, {36, 84, 0, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  at(script, 3, 2, "left");
  script.click(QorUiPpStdSizeOpening::kAddButton);
  script.window(qorEdifexText(6165)).click(IDCANCEL);
  script.window(caption()).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].texts[Dialog::kHeightBox], length(84));
  // The active cell is the height of row 2, so 84 is carried over while the width starts at 0, not
  // at that row's 36.
  EXPECT_EQ(seen[0].texts[Dialog::kWidthBox], length(0));
  EXPECT_FALSE(seen[0].enabled[Dialog::kRiseBox]) << "a rectangle has no rise";
  EXPECT_EQ(sizesOf(style).size(), 2u) << "a cancelled dialog adds nothing";
}

TEST_F(QorStdSizeGridTest, AnArchedSizeWithoutRiseIsRefusedUntilCancelled)
{
  const std::vector<Size> sizes = {{32, 80, 0, 0}};
  // The size already stored has rise 0, which an arched door does not accept. Changing the width
  // alone to 36 leaves that rise in place, so the check fails on a value the user never touched.
  const KyDbObjectId style = addDoorStyle("Arched", 1, 5, sizes);
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  at(script, 2, 1, "double");
  script.window(qorEdifexText(6166))
      .set(Dialog::kWidthBox, "36")
      .click(IDOK)
      .answer("ok")
      .click(IDCANCEL);
  script.window(caption()).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(seen.size(), 2u) << "still open after OK";
  EXPECT_EQ(sizesOf(style), sizes);
}

TEST_F(QorStdSizeGridTest, WithTwoStylesOnlyTheFirstStylesSizesAreShownAndWritten)
{
  const KyDbObjectId first = addDoorStyle("First", 2, 0, {{32, 80, 0, 0}});
  const KyDbObjectId second = addDoorStyle("Second", 2, 0, {{50, 90, 0, 0}, {52, 90, 0, 0}});
  StdSizeSheet sheet({first, second}, true);
  KyWinScript script;
  script.window(caption());
  // The widths offered: 32, then 60, 64, 72.
  at(script, 2, 0, "right").menu(suggestion(1));
  script.click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The working copy holds the single size of the first style, and the widths 50 and 52 of the
  // second are missing from the suggestions too.
  EXPECT_EQ(sheet.page->workingCopy().count(), 1);
  EXPECT_EQ(sizesOf(first), (std::vector<Size>{{60, 80, 0, 0}}));
  EXPECT_EQ(sizesOf(second), (std::vector<Size>{{50, 90, 0, 0}, {52, 90, 0, 0}}));
}

TEST_F(QorStdSizeGridTest, AStyleWithoutSizesGetsACollectionOnlyWhenSizesWereAdded)
{
  const KyDbObjectId kept = addDoorStyle("Kept", 2, 0, {});
  {
    StdSizeSheet sheet({kept}, true);
    // The script may be a temporary, as its actions wait in the driver's queue and do not need the
    // object any longer.
    KyWinScript().window(caption()).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
  }
  KyDbObjectId none;
  {
    KyDbOpenGuard<QorDbDoorStyle> style(kept, KyDbOpenMode::eForRead);
    // Pressing OK with nothing added must leave the style without a collection, not with an empty
    // one.
    EXPECT_EQ(style->standardSizesId(none), Kymo::eNullObjectId);
  }
  StdSizeSheet sheet({kept}, true);
  KyWinScript script;
  script.window(caption()).click(QorUiPpStdSizeOpening::kAddButton);
  script.window(qorEdifexText(6165))
      .set(Dialog::kWidthBox, "30")
      .set(Dialog::kHeightBox, "80")
      .click(IDOK);
  script.window(caption()).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sizesOf(kept), (std::vector<Size>{{30, 80, 0, 0}}));
}

TEST_F(QorStdSizeGridTest, ACasementWindowOffersItsLeafAndAnArchedOneItsRise)
{
  const KyDbObjectId casement = addWindowStyle("Casement", 2, 0);
  const KyDbObjectId arched = addWindowStyle("Arched", 1, 5);
  // Each style gets its own sheet, and seen is cleared at the end of the pass so that the count of
  // one holds for both.
  for (const KyDbObjectId style : {casement, arched}) {
    StdSizeSheet sheet({style}, false);
    KyWinScript script;
    script.window(caption()).click(QorUiPpStdSizeOpening::kAddButton);
    script.window(qorEdifexText(6165)).click(IDCANCEL);
    script.window(caption()).click(IDCANCEL);
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
    const bool isCasement = style == casement;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].enabled[Dialog::kLeafBox], isCasement);
    EXPECT_EQ(seen[0].enabled[Dialog::kRiseBox], !isCasement);
    // The grid's columns must agree with the dialog's boxes: column 5 is the leaf and column 4 the
    // rise.
    EXPECT_EQ(sheet.page->grid().isColumnEnabled(5), isCasement);
    EXPECT_EQ(sheet.page->grid().isColumnEnabled(4), !isCasement);
    seen.clear();
  }
}

TEST_F(QorStdSizeGridTest, AWindowSizeWithALeafIsAddedWithIt)
{
  const KyDbObjectId style = addWindowStyle("Casement", 2, 0);
  StdSizeSheet sheet({style}, false);
  KyWinScript script;
  script.window(caption()).click(QorUiPpStdSizeOpening::kAddButton);
  script.window(qorEdifexText(6165))
      .set(Dialog::kWidthBox, "48")
      .set(Dialog::kHeightBox, "60")
      .set(Dialog::kLeafBox, "20")
      .click(IDOK);
  script.window(caption()).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{48, 60, 0, 20}}));
}

TEST_F(QorStdSizeGridTest, EscapeInTheGridClosesTheWholeSheet)
{
  const KyDbObjectId style = addDoorStyle("Double", 2, 0, {{32, 80, 0, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  at(script, 2, 0, "right").menu(suggestion(1));
  // The suggestion before this has already changed the width to 60 in the grid. Escape returns
  // IDCANCEL, and the style still holding 32 shows that grid changes stay in the working copy
  // until OK.
  at(script, 2, 1, "left").key("Escape");
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{32, 80, 0, 0}})) << "nothing applied";
}

TEST_F(QorStdSizeGridTest, TheFirstRowAloneCanBeRemoved)
{
  const KyDbObjectId style = addDoorStyle("Double", 2, 0, {{30, 80, 0, 0}, {32, 80, 0, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  at(script, 0, 1, "left");
  script.click(QorUiPpStdSizeOpening::kRemoveButton).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{32, 80, 0, 0}}));
}

TEST_F(QorStdSizeGridTest, AnEnabledLeafOfNothingIsRefusedUntilOneIsTyped)
{
  const KyDbObjectId style = addWindowStyle("Casement", 2, 0);
  StdSizeSheet sheet({style}, false);
  KyWinScript script;
  script.window(caption()).click(QorUiPpStdSizeOpening::kAddButton);
  script.window(qorEdifexText(6165))
      .set(Dialog::kWidthBox, "48")
      .set(Dialog::kHeightBox, "60")
      .set(Dialog::kLeafBox, "0")
      .click(IDOK)
      .answer("ok")
      .set(Dialog::kLeafBox, "20")
      .click(IDOK);
  script.window(caption()).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The first OK was refused for the leaf of 0, the second accepted with 20.
  EXPECT_EQ(seen.size(), 2u) << "still open after a leaf of 0";
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{48, 60, 0, 20}}));
}

TEST_F(QorStdSizeGridTest, SizesThatDoNotSuitTheShapeAreWrittenAfterAWarning)
{
  // A rise on a rectangular door does not suit its shape.
  const std::vector<Size> sizes = {{32, 80, 6, 0}};
  const KyDbObjectId style = addDoorStyle("Double", 2, 0, sizes);
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption()).click(QorUiPpStdSizeOpening::kAddButton);
  script.window(qorEdifexText(6165))
      .set(Dialog::kWidthBox, "36")
      .set(Dialog::kHeightBox, "80")
      .click(IDOK);
  // The added size suits the door; the warning comes from the stored one with rise 6. It does not
  // block OK, and both sizes are written.
  script.window(caption()).click(IDOK).answer("ok");
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // An empty queue proves that the warning really appeared, since its answer would otherwise still
  // be waiting.
  EXPECT_FALSE(KyWinDriver::instance().next()) << "the warning was answered";
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{32, 80, 6, 0}, {36, 80, 0, 0}}));
}

TEST_F(QorStdSizeGridTest, TheSizeDialogOpensJustBelowTheGrid)
{
  const KyDbObjectId style = addDoorStyle("Double", 2, 0, {{32, 80, 0, 0}});
  StdSizeSheet sheet({style}, true);
  RECT grid{}, dialog{};
  // Both rectangles are taken at the moment Cancel is pressed in the size dialog, while both
  // windows exist. GetWindowRect gives screen coordinates for each, so they can be compared
  // directly.
  kyWinSetMessageHook([&](MSG* msg) {
    if (msg->message == WM_LBUTTONDOWN && ::GetDlgCtrlID(msg->hwnd) == IDCANCEL &&
        ::GetDlgItem(::GetParent(msg->hwnd), Dialog::kDescription)) {
      ::GetWindowRect(::GetParent(msg->hwnd), &dialog);
      ::GetWindowRect(sheet.page->spreadSheet().GetSafeHwnd(), &grid);
    }
    return false;
  });
  KyWinScript script;
  script.window(caption());
  at(script, 2, 1, "double");
  script.window(qorEdifexText(6166)).click(IDCANCEL);
  script.window(caption()).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.left, grid.left);
  EXPECT_EQ(dialog.top, grid.bottom);
}

TEST_F(QorStdSizeGridTest, WidthsEqualWithinTheDrawingToleranceAreOneCommonWidth)
{
  const KyDbObjectId style =
      addDoorStyle("Double", 2, 0, {{32, 80, 0, 0}, {32.000000000001, 84, 0, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  dragCells(script, 2, 1, 2, 2);
  script.click(QorUiPpStdSizeOpening::kModifyButton);
  script.window(qorEdifexText(6166)).click(IDCANCEL);
  script.window(caption()).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_EQ(seen.size(), 1u);
  // The widths differ by 0.000000000001; compared exactly, they would show the mixed text instead.
  EXPECT_EQ(seen[0].texts[Dialog::kWidthBox], length(32));
}

TEST_F(QorStdSizeGridTest, DoubleClickingADescriptionRenamesThatSizeAlone)
{
  const KyDbObjectId style =
      addDoorStyle("Double", 2, 0, {{32, 80, 0, 0}, {34, 80, 0, 0}, {36, 80, 0, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  at(script, 1, 2, "double");
  script.window(qorEdifexText(6166)).set(Dialog::kDescription, "Wide").click(IDOK);
  script.window(caption()).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(seen.size(), 1u);
  // The cell's column decides which box is open for editing, so here the width and height of the
  // size cannot be changed.
  for (const auto& [box, on] : seen[0].enabled)
    EXPECT_EQ(on, box == Dialog::kDescription) << box;
  EXPECT_EQ(descriptionOf(style, 0), "");
  EXPECT_EQ(descriptionOf(style, 1), "Wide");
  EXPECT_EQ(descriptionOf(style, 2), "");
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{32, 80, 0, 0}, {34, 80, 0, 0}, {36, 80, 0, 0}}));
}

TEST_F(QorStdSizeGridTest, AddingWithSelectedWidthsPrefillsTheFirstSelectedWidth)
{
  const KyDbObjectId style = addDoorStyle("Double", 2, 0, {{32, 80, 0, 0}, {36, 84, 0, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  dragCells(script, 2, 1, 2, 2);
  script.click(QorUiPpStdSizeOpening::kAddButton);
  script.window(qorEdifexText(6165)).click(IDCANCEL);
  script.window(caption()).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_EQ(seen.size(), 1u);
  // Adding takes the first of the selected widths, 32 of 32 and 36, where changing the same
  // selection would show the mixed text.
  EXPECT_EQ(seen[0].texts[Dialog::kWidthBox], length(32));
  EXPECT_EQ(seen[0].texts[Dialog::kHeightBox], length(0));
  EXPECT_EQ(seen[0].texts[Dialog::kDescription], "");
}

TEST_F(QorStdSizeGridTest, TypingInACellOpensTheSizeDialogOnIt)
{
  const KyDbObjectId style = addDoorStyle("Double", 2, 0, {{32, 80, 0, 0}, {36, 84, 0, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  at(script, 3, 2, "left").key("F2");
  script.window(qorEdifexText(6166)).set(Dialog::kHeightBox, "90").click(IDOK);
  script.window(caption()).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(seen.size(), 1u);
  // Compared with the plain text and not with length(90), because the hook reads the box as typed,
  // before the dialog handles OK.
  EXPECT_EQ(seen[0].texts[Dialog::kHeightBox], "90");
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{32, 80, 0, 0}, {36, 90, 0, 0}}));
}

TEST_F(QorStdSizeGridTest, AWindowPageSuggestsTheWindowsOwnDefaults)
{
  const KyDbObjectId style = addWindowStyle("Oval", 1, 4);
  StdSizeSheet sheet({style}, false);
  KyWinScript script;
  script.window(caption()).click(QorUiPpStdSizeOpening::kAddButton);
  script.window(qorEdifexText(6165))
      .set(Dialog::kWidthBox, "20")
      .set(Dialog::kHeightBox, "30")
      .click(IDOK);
  // The heights offered: 28.375, 30, 35.9375, 56.5.
  at(script.window(caption()), 3, 0, "right").menu(suggestion(2));
  script.click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The added height 30 counts as used although OK has not been pressed yet, and so it shifts the
  // defaults: item 2 is 35.9375, not 56.5. The width of 20 is untouched.
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{20, 35.9375, 0, 0}}));
}

TEST_F(QorStdSizeGridTest, AGridChangeToSizesThatDoNotSuitTheShapeWarnsAndStays)
{
  // A rise on a rectangular door does not suit its shape.
  const KyDbObjectId style = addDoorStyle("Double", 2, 0, {{32, 80, 6, 0}});
  StdSizeSheet sheet({style}, true);
  KyWinScript script;
  script.window(caption());
  // The widths offered: 32, 60, 64, 72.
  at(script, 2, 0, "right").menu(suggestion(1)).answer("ok");
  // The first warning came with the change in the grid, and the second comes as the sheet is
  // confirmed; neither undoes the new width.
  script.window(caption()).click(IDOK).answer("ok");
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(KyWinDriver::instance().next()) << "both warnings were answered";
  EXPECT_EQ(sizesOf(style), (std::vector<Size>{{60, 80, 6, 0}}));
}

} // namespace
