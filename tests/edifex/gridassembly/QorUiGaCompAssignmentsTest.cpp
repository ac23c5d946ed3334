// QorUiGaCompAssignmentsTest.cpp - the rows of the grid-definition editor:
// typed index texts read back into specifiers (or refused whole), the texts
// a row shows, its choices, the captions of its categories, default names
// of unnamed assignments, and renames from the row labels.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorGeIndexSpecifier.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiGaCompAssignments.h"
#include "QorUiGaCompServices.h"

namespace {

using Rows = QorUiGaCompAssignments;

// Fixture for the grid editor's rows, built over a live document and its selected grid. Tests find
// a row by its model object, not by its position. Those that add cells and then look for their
// rows call setGrid again first, because SetUp built the rows before the cells existed; the
// caption test does without, as categoryCaption is handed the grid itself. Typed text takes two
// steps: it is put into the row, then a commit or rename call carries it to the model.
class QorUiGaCompAssignmentsTest : public QorUiDocGaCompBaseTest {
protected:
  void SetUp() override
  {
    QorUiDocGaCompBaseTest::SetUp();
    doc.selectGrid(&sender, &grid());
    // Its texts come from the module, loaded by now.
    rows = std::make_unique<Rows>();
    ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  }
  // Goes from object to index to row. The tests take the reference after their last setGrid, since
  // that call may rebuild the rows.
  CCatDisplayItem& rowOf(const QorImpObj* object)
  {
    CCatDisplayItem* row = rows->getItemPtr(rows->rowOf(object));
    EXPECT_NE(row, nullptr);
    return *row;
  }
  // Reads the text afresh from the row, so after a commit it shows what the row was given back.
  std::string cellText(const QorImpObj* object, int cell)
  {
    return rowOf(object).getSubItem(cell).getText();
  }
  /// The place words of a measuring choice: start, middle, end.
  std::vector<std::string> places(int measuring)
  {
    // The measuring choice decides which three word numbers come back. The result is ordered like
    // PlaceCase::words: 0 start, 1 middle, 2 end.
    int start = 0, middle = 0, end = 0;
    QorUiGaCompServices::placeWordIndices(measuring, start, middle, end);
    return {doc.services().placeWord(start), doc.services().placeWord(middle),
            doc.services().placeWord(end)};
  }
  /// A cell assignment of the grid holding the first infill, under `name`,
  /// for the first and the last cell.
  QorGeNgCellAssignment* addCell(const char* name)
  {
    auto cell = infillCell(set().infillAt(0)->id());
    cell->setName(name);
    // A place specifier, so text committed to this cell is read as place words. Tests that need an
    // index list replace it first.
    auto place = std::make_unique<QorIndexSpecifierLocation>();
    place->setSelectsFirst(true);
    place->setSelectsLast(true);
    cell->setIndexSpecifier(std::move(place));
    // Taken before the move; the grid owns the cell from the next line on.
    QorGeNgCellAssignment* made = cell.get();
    EXPECT_EQ(grid().addCellAssignment(std::move(cell)), Kymo::eOk);
    return made;
  }
  std::unique_ptr<Rows> rows;
};

// --- typed index text ---------------------------------------------------------

struct ExplicitCase {
  const char* name;
  const char* typed;
  int status;
  // Zero-based, one less than the typed numbers. For a refused text it is {6, 7}, the content the
  // list had before.
  std::vector<std::int32_t> stored;
};

class QorUiGaCompExplicitTextTest : public QorUiGaCompAssignmentsTest,
                                    public ::testing::WithParamInterface<ExplicitCase> {};

// The list starts as {6, 7}, which none of the accepted texts produce, so an untouched list can be
// told from a rewritten one. For "1, 0" the 1 is good and the 0 is not, yet {6, 7} must remain:
// nothing may be stored before the whole text has been read.
TEST_P(QorUiGaCompExplicitTextTest, AnIndexListIsReadOrLeftWhole)
{
  const ExplicitCase& c = GetParam();
  QorIndexSpecifierExplicit list;
  list.indices() = {6, 7};
  EXPECT_EQ(rows->parseSpecifierText(&list, 0, c.typed), c.status);
  EXPECT_EQ(list.indices(), c.stored);
}

// "3,1;3|2" splits at comma, semicolon and bar into 3, 1, 3, 2; the second 3 is dropped and the
// rest are stored less one as {2, 0, 1}, with the status that reports repeats. In " 4 ,, \t5 " the
// empty token between the commas counts for nothing and {3, 4} is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompExplicitTextTest,
    ::testing::Values(
        ExplicitCase{
            "RepeatsAreDroppedInTheOrderGiven", "3,1;3|2", Rows::kParsedRepeats, {2, 0, 1}},
        ExplicitCase{"SpacesTabsAndEmptyTokensSeparate", " 4 ,, \t5 ", Rows::kParsed, {3, 4}},
        ExplicitCase{"ANumberFollowedByLettersIsTheNumber", "2abc", Rows::kParsed, {1}},
        ExplicitCase{"EmptyTextEmptiesTheList", "", Rows::kParsed, {}},
        ExplicitCase{"ZeroIsRefused", "1, 0", Rows::kBadNumber, {6, 7}},
        ExplicitCase{"ANegativeNumberIsRefused", "-2", Rows::kBadNumber, {6, 7}},
        ExplicitCase{"ALetterFirstIsRefused", "a5", Rows::kBadNumber, {6, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes there and back: {2, 0, 1} in the list is shown as "3, 1, 2", with one separator whatever
// was typed. An emptied list shows a grayed marker, which a later commit must not take for typed
// text.
TEST_F(QorUiGaCompAssignmentsTest, AnIndexListIsShownOneBasedJoinedByCommas)
{
  QorIndexSpecifierExplicit list;
  ASSERT_EQ(rows->parseSpecifierText(&list, 0, "3,1;3|2"), Rows::kParsedRepeats);
  std::uint32_t style = 0;
  EXPECT_EQ(rows->specifierText(&list, Rows::kCellRow, 0, style), "3, 1, 2");
  EXPECT_EQ(style, 0u) << "typed in an edit box";
  list.indices().clear();
  EXPECT_EQ(rows->specifierText(&list, Rows::kCellRow, 0, style), "*NONE*");
  EXPECT_EQ(style, std::uint32_t(CATF_GRAYED));
}

// One typed place text and the flags expected afterwards. The test presets the middle flag alone,
// so false, true, false is also what a refused text leaves behind.
struct PlaceCase {
  const char* name;
  int measuring;
  /// Words by index into the measuring choice's set (start, middle, end),
  /// -1 a word of the other set.
  std::vector<int> words;
  bool upperCase;
  int status;
  bool first, middle, last;
};

class QorUiGaCompPlaceTextTest : public QorUiGaCompAssignmentsTest,
                                 public ::testing::WithParamInterface<PlaceCase> {};

// With the middle preset, an accepted text has to clear it unless it names the middle, and a
// refused text has to leave it. Both faults would show in the same three flags.
TEST_P(QorUiGaCompPlaceTextTest, PlacesAreWholeWordsOfTheGridsMeasuringSet)
{
  const PlaceCase& c = GetParam();
  const std::vector<std::string> own = places(c.measuring);
  const std::vector<std::string> other = places(c.measuring == 0 ? 1 : 0);
  std::string text;
  for (const int word : c.words) {
    // For -1 the end word of the other measuring set is taken. The refusal case therefore depends
    // on that word being absent from the grid's own set.
    std::string w = word < 0 ? other[2] : own[std::size_t(word)];
    // The cast matters for letters outside ASCII: std::toupper is undefined for a negative char.
    if (c.upperCase)
      for (char& ch : w)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    text += (text.empty() ? "" : ", ") + w;
  }
  QorIndexSpecifierLocation place;
  place.setSelectsMiddle(true);
  EXPECT_EQ(rows->parseSpecifierText(&place, c.measuring, text), c.status) << text;
  EXPECT_EQ(place.selectsFirst(), c.first);
  EXPECT_EQ(place.selectsMiddle(), c.middle);
  EXPECT_EQ(place.selectsLast(), c.last);
}

// {0, -1} begins with a good start word, yet the expected flags are still the preset ones: the
// start flag must not be set before the second word is known to be good. {2, 2} sets the end flag
// once and reports the repeat.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompPlaceTextTest,
    ::testing::Values(
        PlaceCase{"StartAndEndAlongTheCurve", 0, {0, 2}, false, Rows::kParsed, true, false, true},
        PlaceCase{"StartAndEndOfChords", 1, {0, 2}, false, Rows::kParsed, true, false, true},
        PlaceCase{"CaseIsIgnored", 1, {1}, true, Rows::kParsed, false, true, false},
        PlaceCase{
            "ARepeatedWordCountsOnce", 0, {2, 2}, false, Rows::kParsedRepeats, false, false, true},
        PlaceCase{
            "AWordOfTheOtherSetIsRefused", 1, {0, -1}, false, Rows::kBadPlace, false, true, false},
        PlaceCase{"NothingTypedClearsAll", 0, {}, false, Rows::kParsed, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One letter too few and one too many are both refused, so a place word is compared as a whole
// token. Numbers are read more loosely: "2abc" is taken as 2.
TEST_F(QorUiGaCompAssignmentsTest, PartOfAPlaceWordIsNoWord)
{
  QorIndexSpecifierLocation place;
  const std::string start = places(1)[0];
  EXPECT_EQ(rows->parseSpecifierText(&place, 1, start.substr(0, start.size() - 1)),
            Rows::kBadPlace);
  EXPECT_EQ(rows->parseSpecifierText(&place, 1, start + "x"), Rows::kBadPlace);
}

struct SideCase {
  const char* name;
  const char* typed;
  int status;
  // Bit mask after parsing: top 1, start 2, bottom 4, end 8. A refused text leaves the 0xF that
  // the test sets beforehand.
  std::uint16_t sides;
};

class QorUiGaCompSideTextTest : public QorUiGaCompAssignmentsTest,
                                public ::testing::WithParamInterface<SideCase> {};

// Starting from all four bits shows that a single word replaces the old set and is not added to
// it: "Top" must give 1, not 0xF.
TEST_P(QorUiGaCompSideTextTest, EachOfTheFourSideWordsSetsItsBit)
{
  const SideCase& c = GetParam();
  QorIndexSpecifierBoundaryEdge sides;
  sides.setSides(0xF);
  EXPECT_EQ(rows->parseSpecifierText(&sides, 0, c.typed), c.status);
  EXPECT_EQ(sides.sides(), c.sides);
}

// "Start, Left" would give 2 if words were stored as they are read; 0xF shows that the second
// word's refusal undoes nothing because nothing was stored yet. "Top|Bottom;End Start" adds up to
// 1 + 4 + 8 + 2 = 0xF, with a space separating words as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompSideTextTest,
    ::testing::Values(SideCase{"StartIsBitOne", "start", Rows::kParsed, 2},
                      SideCase{"EndIsBitThree", "END", Rows::kParsed, 8},
                      SideCase{"TopIsBitZero", "Top", Rows::kParsed, 1},
                      SideCase{"BottomIsBitTwo", "Bottom", Rows::kParsed, 4},
                      SideCase{"AllFourInAnyOrder", "Top|Bottom;End Start", Rows::kParsed, 0xF},
                      SideCase{"ARepeatCountsOnce", "Top, top", Rows::kParsedRepeats, 1},
                      SideCase{"AnotherWordIsRefused", "Start, Left", Rows::kBadSide, 0xF}),
    [](const auto& info) { return std::string(info.param.name); });

// The display order is its own and not that of the bits, which run top, start, bottom, end.
TEST_F(QorUiGaCompAssignmentsTest, TheSidesAreShownStartEndTopBottom)
{
  QorIndexSpecifierBoundaryEdge sides;
  sides.setSides(0xF);
  std::uint32_t style = 0;
  const std::string shown = rows->specifierText(&sides, Rows::kBoundaryRow, 0, style);
  EXPECT_EQ(shown, qorEdifexText(3645) + ", " + qorEdifexText(3646) + ", " + qorEdifexText(3647) +
                       ", " + qorEdifexText(3644));
  EXPECT_EQ(style, std::uint32_t(CATF_BUTTON)) << "edited in the check list";
}

// A missing specifier has its own status, so a caller can tell it from text that was refused.
TEST_F(QorUiGaCompAssignmentsTest, WithoutASpecifierNothingIsParsed)
{
  EXPECT_EQ(rows->parseSpecifierText(nullptr, 0, "1"), Rows::kNoSpecifier);
}

// --- committing the index cell ---------------------------------------------------

TEST_F(QorUiGaCompAssignmentsTest, ABadNumberIsSaidAndTheCellShowsTheOldListAgain)
{
  // The stored list {1, 4} is shown as "2, 5". Three commits follow on the same row: a bad number,
  // the empty-list marker and a good list, of which the last alone may change the model.
  QorGeNgCellAssignment* cell = addCell("Corner");
  auto list = std::make_unique<QorIndexSpecifierExplicit>();
  list->indices() = {1, 4};
  ASSERT_EQ(cell->setIndexSpecifier(std::move(list)), Kymo::eOk);
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  CCatDisplayItem& row = rowOf(cell);
  EXPECT_EQ(cellText(cell, Rows::kIndexCell), "2, 5");
  // This changes the row's text and not yet the model; commitSpecifierText reads it from there.
  row.getSubItem(Rows::kIndexCell).setValue(qorCatTextValue("3, 0"));
  // Compared with a later reading, so failures counted before this point do not matter.
  const int failed = KyWinDriver::instance().failures();
  // Queued before the commit, because the message box opens inside that call and has to find its
  // answer waiting.
  KyWinScript().answer("ok");
  EXPECT_FALSE(rows->commitSpecifierText(&grid(), row));
  EXPECT_EQ(KyWinDriver::instance().failures(), failed) << "the warning was shown";
  EXPECT_EQ(cellText(cell, Rows::kIndexCell), "2, 5");
  // Points at the cell's own specifier and is read again after both later commits, so the test
  // relies on a commit changing the indices in place and not putting a new specifier into the
  // cell.
  const auto* kept = dynamic_cast<const QorIndexSpecifierExplicit*>(cell->indexSpecifier());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->indices(), (std::vector<std::int32_t>{1, 4}));

  row.getSubItem(Rows::kIndexCell).setValue(qorCatTextValue("*NONE*"));
  EXPECT_FALSE(rows->commitSpecifierText(&grid(), row)) << "the marker changes nothing";
  EXPECT_EQ(kept->indices(), (std::vector<std::int32_t>{1, 4}));

  row.getSubItem(Rows::kIndexCell).setValue(qorCatTextValue("4;1"));
  EXPECT_TRUE(rows->commitSpecifierText(&grid(), row));
  // "4;1" less one, in the order typed and not sorted. The row then shows the same list with its
  // usual separator.
  EXPECT_EQ(kept->indices(), (std::vector<std::int32_t>{3, 0}));
  EXPECT_EQ(cellText(cell, Rows::kIndexCell), "4, 1");
}

TEST_F(QorUiGaCompAssignmentsTest, AWrongPlaceIsRefusedWithoutAMessage)
{
  // The cell has a place specifier, so "Sideways" is checked as a place word. As with a bad number
  // the old text returns, but here no answer is queued because no message box is expected.
  QorGeNgCellAssignment* cell = addCell("Corner");
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  CCatDisplayItem& row = rowOf(cell);
  const std::string before = cellText(cell, Rows::kIndexCell);
  row.getSubItem(Rows::kIndexCell).setValue(qorCatTextValue("Sideways"));
  const int failed = KyWinDriver::instance().failures();
  EXPECT_FALSE(rows->commitSpecifierText(&grid(), row));
  EXPECT_EQ(KyWinDriver::instance().failures(), failed) << "no message box was asked for";
  EXPECT_EQ(cellText(cell, Rows::kIndexCell), before);
}

// --- the rows ------------------------------------------------------------------

TEST_F(QorUiGaCompAssignmentsTest, TheGridRowComesFirstThenTheDefaultsUnderTheirFixedNames)
{
  // The grid and its default cell, boundary edge and internal edge account for four rows; the
  // grid's must be at index 0.
  ASSERT_GE(rows->getItemCount(), 4);
  const CCatDisplayItem& gridRow = *rows->getItemPtr(0);
  EXPECT_EQ(Rows::rowObject(gridRow), &grid());
  EXPECT_EQ(gridRow.getCategory(), rows->gridCategory());
  EXPECT_EQ(gridRow.getLabel(), doc.displayName(&grid()));
  EXPECT_EQ(cellText(&grid(), Rows::kTypeCell), qorEdifexText(4372));
  EXPECT_EQ(cellText(&grid(), Rows::kIndexCell), qorEdifexText(4373));
  EXPECT_EQ(gridRow.itemFlags, Rows::kRenamable);
  // Defaults are looked up by object, as the test fixes no position for them. Their labels come
  // from the module's texts and not from a name in the model.
  const CCatDisplayItem& boundary = rowOf(grid().defaultBoundaryEdgeAssignment());
  EXPECT_EQ(boundary.getLabel(), qorEdifexText(3627));
  EXPECT_EQ(boundary.getCategory(), rows->boundaryEdgeCategory());
  EXPECT_EQ(boundary.itemFlags, Rows::kFixedName) << "a default keeps its name";
  EXPECT_EQ(boundary.image, Rows::kBoundaryRow);
  const CCatDisplayItem& internal = rowOf(grid().defaultInternalEdgeAssignment());
  EXPECT_EQ(internal.getLabel(), qorEdifexText(3631));
  EXPECT_EQ(internal.image, Rows::kInternalRow);
}

TEST_F(QorUiGaCompAssignmentsTest, ACellHoldingANestedGridShowsTheGridsNameAndMayBeRenamed)
{
  QorGeNestedGridDef* nested = defaultCell().nestedGrid();
  ASSERT_NE(nested, nullptr) << "the standard style's default cell holds a grid";
  CCatDisplayItem& row = rowOf(&defaultCell());
  EXPECT_EQ(row.getLabel(), doc.displayName(nested));
  EXPECT_EQ(row.getValueText(), rows->nestedGridText());
  EXPECT_EQ(row.itemFlags, Rows::kRenamable) << "its label is the grid's name";
  // Emptied so that the last hint heard below can only come from the rename.
  view.heard_.clear();
  // The label alone changes nothing in the model; renameFromLabel passes it to the nested grid,
  // since the cell's row borrows the grid's name. That is why a grid hint is expected here.
  row.setLabel("Mullion Bays");
  EXPECT_EQ(rows->renameFromLabel(&sender, row), Kymo::eOk);
  EXPECT_EQ(nested->name(), "Mullion Bays");
  ASSERT_FALSE(view.heard_.empty());
  EXPECT_EQ(view.heard_.back().hint, QorUiDocGaCompBase::kHintGridRenamed);
  EXPECT_TRUE(doc.isGridNameUsed("Mullion Bays"));
}

TEST_F(QorUiGaCompAssignmentsTest, ALabelThatIsTakenIsRefusedAndTheNameKept)
{
  QorGeNgCellAssignment* corner = addCell("Corner");
  QorGeNgCellAssignment* edge = addCell("Edge");
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  CCatDisplayItem& row = rowOf(edge);
  // Differs from the other cell's "Corner" in case alone, so names are compared without regard to
  // case.
  row.setLabel("corner");
  KyWinScript().answer("ok");
  EXPECT_EQ(rows->renameFromLabel(&sender, row), Kymo::eInvalidInput);
  EXPECT_EQ(edge->name(), "Edge");
  // The blanks around the name are trimmed before it is stored, and the row's label is rewritten
  // to match.
  row.setLabel("  Sill  ");
  EXPECT_EQ(rows->renameFromLabel(&sender, row), Kymo::eOk);
  EXPECT_EQ(edge->name(), "Sill");
  EXPECT_EQ(row.getLabel(), "Sill") << "the row shows the name as taken";
  EXPECT_EQ(corner->name(), "Corner");
  EXPECT_FALSE(doc.isAssignmentNameUsed("Edge")) << "the old name is free again";
}

TEST_F(QorUiGaCompAssignmentsTest, UnnamedAssignmentsShowNumberedNamesThatMoveOnOnlyWhenUsed)
{
  addCell("");
  addCell("Named");
  addCell("");
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  const std::string base = qorEdifexText(3788);
  // Index 0 is the first cell added, so the grid's default cell is not counted by
  // cellAssignmentAt.
  EXPECT_EQ(rowOf(grid().cellAssignmentAt(0)).getLabel(), base);
  EXPECT_EQ(rowOf(grid().cellAssignmentAt(1)).getLabel(), "Named");
  // The named cell between the two uses up no number, so the second unnamed one gets 2 and not 3.
  EXPECT_EQ(rowOf(grid().cellAssignmentAt(2)).getLabel(), base + " 2");
  // A name that is merely shown counts as used in the document.
  EXPECT_TRUE(doc.isAssignmentNameUsed(base + " 2"));
}

TEST_F(QorUiGaCompAssignmentsTest, RowsKeepTheModelsOrderUnderTheirCategories)
{
  // Neither in alphabetical order nor its reverse, so any sorting of the rows would show. The
  // default cell's row comes before the added ones.
  for (const char* name : {"Zeta", "Alpha", "Mid"})
    addCell(name);
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  std::vector<std::string> labels;
  for (int i = 0; i < rows->getItemCount(); ++i)
    if (rows->getItemPtr(i)->getCategory() == rows->cellCategory())
      labels.push_back(rows->getItemPtr(i)->getLabel());
  EXPECT_EQ(labels, (std::vector<std::string>{doc.displayName(defaultCell().nestedGrid()), "Zeta",
                                              "Alpha", "Mid"}));
}

struct CaptionCase {
  const char* name;
  int category; // 0 grid, 1 cells, 2 boundary edges, 3 internal edges, 4 another key
  int added;
  // Number of the expected text, or 0 for a key that has no caption.
  unsigned text;
  // Returned count, which includes the category's default: two added cells give 3.
  int count;
};

class QorUiGaCompCaptionTest : public QorUiGaCompAssignmentsTest,
                               public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(QorUiGaCompCaptionTest, ACategorysCaptionCountsItsDefaultToo)
{
  const CaptionCase& c = GetParam();
  for (int i = 0; i < c.added; ++i)
    addCell(("Cell " + std::to_string(i)).c_str());
  const std::string keys[] = {rows->gridCategory(), rows->cellCategory(),
                              rows->boundaryEdgeCategory(), rows->internalEdgeCategory(), "Other"};
  // Filled beforehand to show that an unknown key empties the caption: the expected string stays
  // empty there, so leaving this text in place would fail.
  std::string caption = "(unchanged)";
  EXPECT_EQ(rows->categoryCaption(keys[c.category], &grid(), caption), c.count);
  // The grid's caption names its division. Otherwise a count above 1 goes into the text as an
  // argument, while a count of 1 uses a text that takes none: 3622 with "3" against 3623 alone.
  std::string expected;
  if (c.category == 0)
    expected = qorEdifexText(3633, doc.displayName(set().divisionAt(0)));
  else if (c.text)
    expected = c.count > 1 ? qorEdifexText(c.text, std::to_string(c.count)) : qorEdifexText(c.text);
  EXPECT_EQ(caption, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiGaCompCaptionTest,
                         ::testing::Values(CaptionCase{"TheGridNamesItsDivision", 0, 0, 3633, 1},
                                           CaptionCase{"OnlyTheDefaultCell", 1, 0, 3623, 1},
                                           CaptionCase{"TwoCellsAndTheDefault", 1, 2, 3622, 3},
                                           CaptionCase{"OnlyTheDefaultBoundaryEdge", 2, 0, 3619, 1},
                                           CaptionCase{"OnlyTheDefaultInternalEdge", 3, 0, 3639, 1},
                                           CaptionCase{"AnotherKeyHasNone", 4, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- choices ---------------------------------------------------------------------

TEST_F(QorUiGaCompAssignmentsTest, TypeChoicesFollowTheRowsKind)
{
  QorGeNgCellAssignment* cell = addCell("Corner");
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  std::vector<std::string> choices;
  CCatDisplayItem& cellRow = rowOf(cell);
  // The returned 1 is the position of the cell's current type in the list, where 3650 stands
  // second.
  EXPECT_EQ(rows->typeChoices(cellRow, cellRow.getSubItem(Rows::kTypeCell), choices), 1)
      << "a new cell chooses places";
  EXPECT_EQ(choices, (std::vector<std::string>{qorEdifexText(3649), qorEdifexText(3650)}));
  CCatDisplayItem& boundary = rowOf(grid().defaultBoundaryEdgeAssignment());
  choices.clear();
  rows->typeChoices(boundary, boundary.getSubItem(Rows::kTypeCell), choices);
  // A boundary edge is offered one type where a cell is offered two; the list was cleared in
  // between so that the first answer cannot mix in.
  EXPECT_EQ(choices, (std::vector<std::string>{qorEdifexText(3650)}));
}

TEST_F(QorUiGaCompAssignmentsTest, ACellChoosesInfillsByNameThenTheNestedGridThenNoneAndNew)
{
  QorGeNgCellAssignment* cell = addCell("Corner");
  ASSERT_TRUE(rows->setGrid(&doc, &grid()));
  std::vector<Rows::Pair> choices;
  EXPECT_EQ(rows->elementChoices(&grid(), rowOf(cell), choices), set().infillAt(0));
  // Three entries follow the infills: the nested grid, the marker for none and the entry for a new
  // infill.
  ASSERT_EQ(int(choices.size()), set().infillCount() + 3);
  // Compares neighbours among the infills alone and stops before the last three entries. Adding 3
  // to i, where one might subtract it from size(), keeps the unsigned arithmetic from wrapping on
  // a short list.
  for (std::size_t i = 1; i + 3 < choices.size(); ++i)
    EXPECT_LE(CString(choices[i - 1].name.c_str()).CompareNoCase(choices[i].name.c_str()), 0);
  EXPECT_EQ(choices[choices.size() - 2].name, "*NONE*");
  EXPECT_EQ(choices.back().name, doc.services().infillExtraChoice);
  // The entry for a new infill has no object yet, so it is known by its null pointer and its name.
  EXPECT_EQ(choices.back().object, nullptr);
}

TEST_F(QorUiGaCompAssignmentsTest, TheTopGridChoosesDivisionsOrToBeDrawnFreely)
{
  std::vector<Rows::Pair> choices;
  // The return value is the element in use now, here the grid's division, while the list is filled
  // through the last argument.
  QorImpObj* current = rows->elementChoices(&grid(), rowOf(&grid()), choices);
  EXPECT_EQ(current, set().divisionAt(0));
  // Searched by object, since the test fixes neither the place nor the name of this choice.
  EXPECT_TRUE(std::any_of(choices.begin(), choices.end(), [&](const Rows::Pair& p) {
    return p.object == doc.customGrid();
  })) << "the top grid may become freely drawn";
  EXPECT_EQ(choices.back().name, doc.services().gridExtraChoice);
}

} // namespace
