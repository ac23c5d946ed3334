// QorUiWallStyleCompTransferTest.cpp - wall style components carried by the
// transfer block: its bytes (a long name behind 0xFF and 16 bits), blocks
// cut short or written by another process refused with nothing changed,
// moves within the current style, copies from another drawing with their
// display components, and a clipboard round trip through the grid.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "KyAfxArchive.h"
#include "KyDbHostApplicationServices.h"
#include "KyWinClipboard.h"
#include "QorDbDispRepWallPlan.h"
#include "QorUiCmdWallStyle.h"
#include "QorUiDocWallStyleCompFixture.h"
#include "QorUiWallStyleCompDropData.h"
#include "QorUiWallStyleCompGridView.h"

namespace {

using Data = QorUiWallStyleCompDropData;
using Array = QorUiWallStyleCompDropDataArray;

// Fills in by hand the two fields the constructor does not take. Drop targets in these tests, such
// as Data({0}, Data::kComponents), are built without this helper, since a target gives only a row
// and a kind.
Data record(KyDbDatabase* drawing, const std::string& name, std::vector<int> positions)
{
  Data made(std::move(positions), Data::kComponents);
  made.drawing = drawing;
  made.styleName = name;
  return made;
}

// Reads four bytes, lowest first: 2C 01 00 00 gives 300. Each byte is widened to 32 unsigned bits
// before its shift, so a top byte of 0x80 or more does not reach a sign bit. The caller sees to it
// that at + 3 lies inside the block.
std::uint32_t word(const std::vector<BYTE>& bytes, std::size_t at)
{
  return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
         std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

class QorUiWallStyleCompTransferTest : public QorUiDocWallStyleCompFixture {
protected:
  void SetUp() override
  {
    // The clipboard outlives a single test, so it is emptied before and after each one. The menu
    // case that expects Paste to be greyed for want of data depends on this.
    QorUiDocWallStyleCompFixture::SetUp();
    emptyClipboard();
  }
  void TearDown() override
  {
    emptyClipboard();
    QorUiDocWallStyleCompFixture::TearDown();
  }
  KyDbObjectIdArray styleIds() const
  {
    // The dictionary is read anew on each call, so a count taken before a drop can be compared
    // with one taken after it. A drawing without a valid style dictionary gives an empty array.
    QorDictWallStyle styles(drawing());
    KyDbObjectIdArray ids;
    if (styles.isValid(false))
      styles.getRecordIds(ids);
    return ids;
  }
  /// The block of one record of the current style, its positions given.
  std::vector<BYTE> block(std::vector<int> positions, const char* name = "Layers")
  {
    Array data;
    data.add(record(drawing(), name, std::move(positions)));
    return data.bytes();
  }
};

TEST_F(QorUiWallStyleCompTransferTest, TheBlockLaysOutWindowCountAndRecords)
{
  start("ABC");
  Array empty;
  // With no records only the header is left: four bytes for the window and four for the record
  // count.
  EXPECT_EQ(empty.bytes().size(), 8u);
  const std::vector<BYTE> bytes = block({1}, "Abc");
  // 8 bytes of header, two words of 4, the name as 1 length byte and 3 characters, then 4 for the
  // position count and 4 for the single position: 8 + 8 + 4 + 4 + 4 = 28.
  ASSERT_EQ(bytes.size(), 28u);
  EXPECT_EQ(word(bytes, 4), 1u);
  EXPECT_EQ(word(bytes, 8), 2u);
  // This word stands for the drawing and differs from run to run, so the test can only ask that it
  // is not zero.
  EXPECT_NE(word(bytes, 12), 0u);
  EXPECT_EQ(bytes[16], 3);
  EXPECT_EQ(std::string(bytes.begin() + 17, bytes.begin() + 20), "Abc");
  // The name is not padded, so the position count follows its last character directly. Its offset
  // moves with the name's length: 20 for "Abc", 23 for "Layers".
  EXPECT_EQ(word(bytes, 20), 1u);
  EXPECT_EQ(word(bytes, 24), 1u);
}

TEST_F(QorUiWallStyleCompTransferTest, ALongNameGoesBehind0xFFAnd16BitsAndReadsBack)
{
  start("ABC");
  const std::string name(300, 'n');
  std::vector<BYTE> bytes = block({0, 2}, name.c_str());
  EXPECT_EQ(bytes[16], 0xFF);
  // 300 is 0x012C, stored as 2C 01 after the marker, so the characters of a long name start at 19
  // instead of 17.
  EXPECT_EQ(bytes[17] | bytes[18] << 8, 300);
  // A reader takes what the counts say and leaves the rest.
  bytes.resize(bytes.size() + 4096, 0xEE);
  Array read;
  ASSERT_TRUE(read.read(bytes.data(), bytes.size()));
  ASSERT_EQ(read.count(), 1);
  EXPECT_EQ(read.at(0).styleName, name);
  // The word in the block has to lead back to the very drawing that is open here, not to a copy of
  // it.
  EXPECT_EQ(read.at(0).drawing, drawing());
  EXPECT_EQ(read.at(0).positions, (std::vector<int>{0, 2}));
}

/// A change to a good block of one record ("Layers", positions 0 and 1).
struct BadBlock {
  // This also becomes the end of the test's name, so it must be unique in its list and hold only
  // characters GoogleTest accepts there.
  const char* name;
  void (*spoil)(std::vector<BYTE>&);
};

// GoogleTest finds this through the parameter's namespace, so it has to stay beside the type.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const BadBlock& c, std::ostream* out)
{
  *out << c.name;
}

// The counterpart of word(): 1000000 is 0x000F4240 and is written as 40 42 0F 00. It overwrites
// bytes that are already there and does not lengthen the block.
void putWord(std::vector<BYTE>& bytes, std::size_t at, std::uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    bytes[at + std::size_t(i)] = BYTE(value >> (8 * i));
}

class RefusedBlock : public QorUiWallStyleCompTransferTest,
                     public testing::WithParamInterface<BadBlock> {};

TEST_P(RefusedBlock, IsReadAsNothingAndLeavesTheDataAsItWas)
{
  start("ABC");
  std::vector<BYTE> bytes = block({0, 1});
  GetParam().spoil(bytes);
  Array data;
  // The array already holds a record before the read, so a reader that cleared or extended it
  // before checking the whole block would be caught.
  data.add(record(drawing(), "Kept", {2}));
  EXPECT_FALSE(data.read(bytes.data(), bytes.size()));
  ASSERT_EQ(data.count(), 1);
  EXPECT_EQ(data.at(0).styleName, "Kept");
}

// The good block is 35 bytes long: name length at 16, "Layers" from 17 to 22, position count at
// 23, positions at 27 and 31. A cut to 19 leaves two of the six letters, and a cut by 2 leaves
// half of the last position. The count 0xFFFFFFFF is -1 when read as a signed number, and
// 0x40000000 positions of 4 bytes make 2^32, which wraps to 0 in 32 bits, so a size check must
// survive both.
INSTANTIATE_TEST_SUITE_P(
    ShortOrForeign, RefusedBlock,
    testing::Values(
        BadBlock{"CutInTheHeader", [](std::vector<BYTE>& b) { b.resize(6); }},
        BadBlock{"CutInTheName", [](std::vector<BYTE>& b) { b.resize(19); }},
        BadBlock{"CutInThePositions", [](std::vector<BYTE>& b) { b.resize(b.size() - 2); }},
        BadBlock{"MoreRecordsThanBytes", [](std::vector<BYTE>& b) { putWord(b, 4, 1000000); }},
        BadBlock{"NegativeRecordCount", [](std::vector<BYTE>& b) { putWord(b, 4, 0xFFFFFFFF); }},
        BadBlock{"MorePositionsThanBytes",
                 [](std::vector<BYTE>& b) { putWord(b, 23, 0x40000000); }},
        BadBlock{"ANameLongerThanTheBlock",
                 [](std::vector<BYTE>& b) {
                   // The marker makes the reader take the next two bytes as the length. 00 F0 is
                   // 0xF000, or 61440 characters, in a block that is now 37 bytes long.
                   b[16] = 0xFF;
                   b.insert(b.begin() + 17, {0x00, 0xF0});
                 }},
        BadBlock{"ADrawingOfAnotherProcess",
                 [](std::vector<BYTE>& b) { putWord(b, 12, 0x7FFFFFF0); }}),
    [](const auto& info) { return std::string(info.param.name); });

/// A move of components of "ABCD" after a row.
struct MoveCase {
  const char* name;
  std::vector<int> positions;
  // Counted in the order before anything is taken out. For {0} after 2 the row is C, so A lands
  // behind C and gives "BCAD", although C itself has moved up to index 1 by then.
  int after;
  const char* names;
};

void PrintTo(const MoveCase& c, std::ostream* out)
{
  *out << c.name;
}

class Move : public QorUiWallStyleCompTransferTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(Move, PutsTheComponentAfterTheRowAndTakesItFromItsPlace)
{
  const MoveCase& c = GetParam();
  start("ABCD");
  // Taken after start(), so that only styles added by the drop itself can change the number.
  const std::size_t styleCount = styleIds().size();
  Array data;
  data.add(record(drawing(), "Layers", c.positions));
  EXPECT_TRUE(doc.dropComponentsMove(nullptr, data, Data({c.after}, Data::kComponents), c.after));
  EXPECT_EQ(names(), c.names);
  // The copy of the style that the drop made is gone again.
  EXPECT_EQ(styleIds().size(), styleCount);
}

INSTANTIATE_TEST_SUITE_P(
    FourComponents, Move,
    testing::Values(MoveCase{"OntoItsOwnPositionLeavesTheStyle", {1}, 1, "ABCD"},
                    MoveCase{"TheFirstAfterTwoBecomesThird", {0}, 2, "BCAD"},
                    MoveCase{"TheLastAfterTheFirstBecomesSecond", {3}, 0, "ADBC"},
                    MoveCase{"TheFirstTwoAfterTheLastGoToTheEnd", {0, 1}, 3, "CDAB"},
                    MoveCase{"TwoFromEitherSideOfTheRowFollowIt", {0, 3}, 1, "BADC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiWallStyleCompTransferTest, ADropOfAnotherKindOrAnUnknownStyleChangesNothing)
{
  start("ABC");
  Array data;
  data.add(record(drawing(), "Nowhere", {0}));
  EXPECT_FALSE(doc.dropComponentsCopy(nullptr, data, Data({0}, Data::kComponents), 0));
  // This record names a style that exists, so the refusal below can come only from the target's
  // kind.
  Array right;
  right.add(record(drawing(), "Layers", {0}));
  EXPECT_FALSE(doc.dropComponentsCopy(nullptr, right, Data({0}, Data::kRefused), 0));
  EXPECT_EQ(names(), "ABC");
}

TEST_F(QorUiWallStyleCompTransferTest, ACopyFromAnotherDrawingBringsItsDisplayComponents)
{
  qorHardwireSampleWallStyles();
  style = doc.findStyleByName("Mason", drawing());
  ASSERT_TRUE(doc.init(&owner, style, drawing()));
  // The other drawing's Mason draws its main wall in colour 5.
  KyDbDatabase other;
  // qorHardwireSampleWallStyles() takes no drawing and fills the working database, so that is
  // switched to the other drawing for the call. It is put back at once, or later work would go on
  // in the wrong drawing.
  KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  hostApplicationServices()->setWorkingDatabase(&other);
  qorHardwireSampleWallStyles();
  hostApplicationServices()->setWorkingDatabase(working);
  const KyDbObjectId otherMason = doc.findStyleByName("Mason", &other);
  {
    // The braces end the write access before saveAs() runs, so the colour change is complete when
    // the drawing is written.
    KyDbOpenGuard<QorDbDispPropsWallPlan> plan(qorTestOwnProps<QorDbDispPropsWallPlan>(otherMason),
                                               KyDbOpenMode::eForWrite);
    ASSERT_TRUE(plan);
    plan->entityAt(0)->setColorIndex(5);
  }
  // The drawing goes through a file because the document takes it in by path; it then becomes
  // database 1, next to the fixture's own at 0. A file left by an earlier run is removed first.
  const std::string path = (std::filesystem::path(testing::TempDir()) / "mason5.qdf").string();
  std::filesystem::remove(path);
  ASSERT_EQ(other.saveAs(path), Kymo::eOk);
  doc.openDrawing(path, false);
  ASSERT_EQ(doc.databaseCount(), 2);
  // Opening the drawing may have notified the views too. Clearing them here leaves only what the
  // drop sends for the checks on hints and indexes.
  views.clear();

  Array data;
  data.add(record(doc.databaseAt(1), "Mason", {0}));
  EXPECT_TRUE(doc.dropComponentsCopy(nullptr, data, Data({0}, Data::kComponents), 0));
  EXPECT_EQ(qorTestComponentAt(style, 1).name(), "mainwall");
  // The 5 set in the other drawing stands second, just where the component was inserted after row
  // 0. A copy without its display component would not bring that colour along.
  EXPECT_EQ(qorTestPlanColours(style), "223 5 183");
  EXPECT_EQ(views.hints, (std::vector<int>{QorUiDocWallStyleCompBase::kHintComponentsInserted}));
  EXPECT_EQ(views.indexes, (std::vector<int>{1}));
}

class CopiedStyleReopens : public QorUiWallStyleCompTransferTest,
                           public testing::WithParamInterface<const char*> {};

// Position 1 of "XY" is Y, and after row 0 of "ABC" it gives "AYBC". The order is checked before
// saving as well, so a failure after the round trip points to the file and not to the drop.
TEST_P(CopiedStyleReopens, WithTheComponentFromTheOtherDrawing)
{
  start("ABC");
  doc.openDrawing(drawingFile("other-xy.qdf", "Other", "XY"), false);
  Array data;
  data.add(record(doc.databaseAt(1), "Other", {1}));
  ASSERT_TRUE(doc.dropComponentsCopy(nullptr, data, Data({0}, Data::kComponents), 0));
  ASSERT_EQ(names(), "AYBC");
  KyDbDatabase reread(false);
  ASSERT_EQ(qorTestRoundTrip(*drawing(), GetParam(), reread), Kymo::eOk);
  EXPECT_EQ(qorTestComponentNames(doc.findStyleByName("Layers", &reread)), "AYBC");
  // The copy the drop made of the other drawing's style did not come along.
  EXPECT_TRUE(doc.findStyleByName("Other", &reread).isNull());
}

INSTANTIATE_TEST_SUITE_P(Files, CopiedStyleReopens, testing::Values("copied.qdf", "copied.dxf"),
                         [](const auto& info) {
                           // Skips the seven characters of "copied.", so a new file name in the
                           // list needs a prefix of the same length.
                           return std::string(info.param).substr(7) == "qdf" ? std::string("Qdf")
                                                                             : std::string("Dxf");
                         });

class QorUiWallStyleCompClipboardTest : public QorUiWallStyleCompTransferTest {
protected:
  void SetUp() override
  {
    QorUiWallStyleCompTransferTest::SetUp();
    // 300 characters force the long form of the name, so the clipboard tests also cover the marker
    // and the 16-bit length.
    name = std::string(300, 'L');
    start("ABC", 1, name.c_str());
    grid = qorTestCreateView<QorUiWallStyleCompGridView>(owner, doc, RECT{0, 0, 400, 300});
    ASSERT_NE(grid, nullptr);
    // Comes last because the grid must exist before the document can show the style in it.
    doc.showCurrentStyle();
  }
  /// A paste at the top left corner of the grid, in screen coordinates.
  bool pasteOnGrid()
  {
    POINT at{1, 1};
    ::ClientToScreen(grid->GetSafeHwnd(), &at);
    return doc.paste(grid, at);
  }
  void putOnClipboard(const std::vector<BYTE>& bytes)
  {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard takes movable global memory. Once SetClipboardData() has accepted the block it
    // belongs to the system, which is why it is not freed here.
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    SetClipboardData(qorWallStyleCompClipFormat(), block);
    CloseClipboard();
  }
  // Gives an empty vector when the clipboard cannot be opened or does not hold this format.
  // Callers that index into the result check its size first.
  std::vector<BYTE> clipboardBytes()
  {
    std::vector<BYTE> bytes;
    if (!OpenClipboard(nullptr))
      return bytes;
    if (HANDLE block = GetClipboardData(qorWallStyleCompClipFormat())) {
      const auto* at = static_cast<const BYTE*>(GlobalLock(static_cast<HGLOBAL>(block)));
      // The handle stays the clipboard's own, so the bytes are copied out before it is closed.
      // GlobalSize() may report more than was asked for, which is why a reader must put up with
      // bytes after the last record.
      bytes.assign(at, at + GlobalSize(static_cast<HGLOBAL>(block)));
      GlobalUnlock(static_cast<HGLOBAL>(block));
    }
    CloseClipboard();
    return bytes;
  }

  std::string name;
  QorUiWallStyleCompGridView* grid = nullptr;
};

TEST_F(QorUiWallStyleCompClipboardTest, ACopiedComponentPastesAfterTheSelectedRow)
{
  ASSERT_TRUE(doc.copyComponents(grid, 1, -1));
  const std::vector<BYTE> bytes = clipboardBytes();
  ASSERT_GT(bytes.size(), 19u);
  EXPECT_EQ(bytes[16], 0xFF);
  EXPECT_EQ(bytes[17] | bytes[18] << 8, 300);
  EXPECT_TRUE(doc.canPaste());
  // The paste point is at the top left corner, yet B lands at the end: the selected row decides
  // the place, not the point.
  grid->selectRow(2);
  EXPECT_TRUE(pasteOnGrid());
  EXPECT_EQ(names(), "ABCB");
}

struct BadClipboard {
  const char* name;
  void (*spoil)(std::vector<BYTE>&);
};

void PrintTo(const BadClipboard& c, std::ostream* out)
{
  *out << c.name;
}

class RefusedPaste : public QorUiWallStyleCompClipboardTest,
                     public testing::WithParamInterface<BadClipboard> {};

TEST_P(RefusedPaste, KeepsTheStyle)
{
  ASSERT_TRUE(doc.copyComponents(grid, 1, 0));
  std::vector<BYTE> bytes = clipboardBytes();
  GetParam().spoil(bytes);
  putOnClipboard(bytes);
  EXPECT_FALSE(pasteOnGrid());
  EXPECT_EQ(names(), "ABC");
}

// With its 300-character name the block of one position is 327 bytes long. A cut to 200 ends
// inside the name, 181 characters after its start at 19. The drawing's word stands before the
// name, so it is at 12 here too.
INSTANTIATE_TEST_SUITE_P(
    TruncatedOrForeign, RefusedPaste,
    testing::Values(BadClipboard{"Truncated", [](std::vector<BYTE>& b) { b.resize(200); }},
                    BadClipboard{"Foreign",
                                 [](std::vector<BYTE>& b) { putWord(b, 12, 0x7FFFFFF0); }}),
    [](const auto& info) { return std::string(info.param.name); });

/// The grid's context menu: a choice, as the user makes it.
struct MenuCase {
  const char* name;
  bool readOnly;
  bool copied; // the grid's current component (B) on the clipboard first
  const char* choice;
  const char* names;
  bool refused; // the choice is greyed
};

void PrintTo(const MenuCase& c, std::ostream* out)
{
  *out << c.name;
}

class GridMenu : public QorUiWallStyleCompClipboardTest,
                 public testing::WithParamInterface<MenuCase> {};

TEST_P(GridMenu, RunsTheChoiceOrGreysIt)
{
  const MenuCase& c = GetParam();
  // Copied before the grid becomes read-only, so in the read-only Paste case the clipboard does
  // hold a component and only the grid's state can grey the choice.
  if (c.copied)
    ASSERT_TRUE(doc.copyComponents(grid, 1, -1));
  grid->setReadOnly(c.readOnly);
  grid->selectRow(2);
  std::vector<std::string> refusals;
  KyWinDriver::instance().setFailureHandler(
      [&](const std::string& what) { refusals.push_back(what); });
  // Queued before the menu opens, so that the choice is waiting when showContextMenu() runs. A
  // greyed choice reaches the failure handler as one message.
  KyWinDriver::instance().queue({"menu", c.choice});
  POINT at{1, 1};
  ::ClientToScreen(grid->GetSafeHwnd(), &at);
  doc.showContextMenu(grid, at);
  EXPECT_EQ(names(), c.names);
  EXPECT_EQ(refusals.size(), c.refused ? 1u : 0u);
}

// Row 2 is selected in every case. Paste follows that row and gives "ABCB", while Add copies the
// current component B behind itself and gives "ABBC".
INSTANTIATE_TEST_SUITE_P(
    Choices, GridMenu,
    testing::Values(MenuCase{"PasteCopiesTheClipboardsComponent", false, true, "Paste", "ABCB",
                             false},
                    MenuCase{"AnEmptyClipboardGreysPaste", false, false, "Paste", "ABC", true},
                    MenuCase{"AReadOnlyGridGreysPaste", true, true, "Paste", "ABC", true},
                    MenuCase{"AReadOnlyGridGreysAdd", true, false, "Add", "ABC", true},
                    MenuCase{"AddCopiesTheCurrentComponent", false, false, "Add", "ABBC", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiWallStyleCompClipboardTest, ClosingTheDrawingACopyNamesEmptiesTheClipboard)
{
  doc.openDrawing(drawingFile("closing.qdf", "Other", "XY"), false);
  KyDbDatabase* opened = doc.databaseAt(1);
  Array data;
  data.add(record(opened, "Other", {0}));
  const std::vector<BYTE> bytes = data.bytes();
  putOnClipboard(bytes);
  // Shows that the block is accepted while its drawing is open, so the later refusal is down to
  // closing it. The fixture's own drawing stays open, but the block does not name that one.
  ASSERT_TRUE(doc.canPaste());
  doc.closeDrawing(opened, false);
  EXPECT_FALSE(doc.canPaste());
}

} // namespace
