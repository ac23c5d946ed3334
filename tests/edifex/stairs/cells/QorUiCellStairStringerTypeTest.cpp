// QorUiCellStairStringerTypeTest.cpp - the stringer type and anchor cells
// show each code's text and picture, are chosen in their pickers as a user
// clicks them, and copy only from their own kind.
#include "QorUiCellStairStringerType.h"
#include "../../../panels/cells/QorCellTestCanvas.h"
#include "EdifexApp.h"
#include "KyWinDriver.h"
#include "QorEdifexDialogTest.h"
#include "QorUiDlgStairStringerType.h"

namespace {

using Type = QorUiCellStairStringerType;
using Anchor = QorUiCellStairStringerAnchorType;
using TypePicker = QorUiDlgStairStringerType;
using AnchorPicker = QorUiDlgStairStringerAnchorType;

using QorUiCellStairCodeTest = QorEdifexDialogTest;

// Two kinds of cell hold a small integer code, and these tests follow that code through its text,
// its picture, its picker and its copies. The helper here builds a cell of either kind around a
// code and returns it through their common base, so one table can mix both kinds. Drawing is
// checked by comparing pixels with the strip drawn directly, and editing by queueing the clicks
// before the picker opens. The last tests look at the pickers alone and at copying between the
// kinds.
template <class Cell> std::unique_ptr<QorUiCellStairCode> holding(int value)
{
  auto cell = std::make_unique<Cell>();
  cell->setValue(value);
  return cell;
}

struct LookCase {
  const char* name;
  // A factory rather than a cell: the table is built when the program starts, while the cell is
  // made inside the test, after the fixture's setup.
  std::function<std::unique_ptr<QorUiCellStairCode>()> make;
  const char* text;
  int frame;
};

// For the anchor the frame is the code less one, so 4 gives frame 3. The type has only two frames
// in use: 1 and 3 share frame 1, 2 and 4 share frame 0. An unknown code falls back to frame 0 with
// an empty text, so code 0 must not become frame -1.
const LookCase kLookCases[] = {
    {"typeSaddled", [] { return holding<Type>(1); }, "Saddled", 1},
    {"typeHoused", [] { return holding<Type>(2); }, "Housed", 0},
    {"typeSlab", [] { return holding<Type>(3); }, "Slab", 1},
    {"typeRamp", [] { return holding<Type>(4); }, "Ramp", 0},
    {"typeUnknownShowsNothing", [] { return holding<Type>(5); }, "", 0},
    {"anchorLeft", [] { return holding<Anchor>(1); }, "Left", 0},
    {"anchorRight", [] { return holding<Anchor>(2); }, "Right", 1},
    {"anchorCentre", [] { return holding<Anchor>(3); }, "Center", 2},
    {"anchorFullWidth", [] { return holding<Anchor>(4); }, "Full width", 3},
    {"anchorUnknownShowsNothing", [] { return holding<Anchor>(0); }, "", 0},
};

class QorUiCellStairCodeLooks : public QorUiCellStairCodeTest,
                                public ::testing::WithParamInterface<LookCase> {};

TEST_P(QorUiCellStairCodeLooks, EachCodeHasItsTextAndFrame)
{
  const auto cell = GetParam().make();
  EXPECT_EQ(cell->valueText(), GetParam().text);
  EXPECT_EQ(cell->frame(), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Codes, QorUiCellStairCodeLooks, ::testing::ValuesIn(kLookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCellStairCodeTest, ANewCellHoldsOneAndIsCaptionedByItsKind)
{
  Type type;
  Anchor anchor;
  EXPECT_EQ(type.value(), 1);
  EXPECT_EQ(anchor.value(), 1);
  // No title has been set here, so these captions are the fallback; a title set later takes their
  // place.
  EXPECT_EQ(type.title(), "Stringer type");
  EXPECT_EQ(anchor.title(), "Stringer anchor");
  anchor.setTitle("Anchor of stringer 2");
  EXPECT_EQ(anchor.title(), "Anchor of stringer 2");
}

// The picture drawn is the code's frame of the strip, whatever the flags say.
struct DrawCase {
  const char* name;
  std::function<std::unique_ptr<QorUiCellStairCode>()> make;
  UINT strip;
  // The offset of the frame in the strip, which is the frame number times the frame height: 16 for
  // the type and 15 for the anchor, so anchor code 4 starts at 3 x 15 = 45.
  int width, top;
};

const DrawCase kDrawCases[] = {
    {"typeSaddledSecondFrame", [] { return holding<Type>(1); }, Type::kStrip, 24, 16},
    {"typeUnknownFirstFrame", [] { return holding<Type>(5); }, Type::kStrip, 24, 0},
    {"anchorRightSecondFrame", [] { return holding<Anchor>(2); }, Anchor::kStrip, 31, 15},
    {"anchorFullWidthLastFrame", [] { return holding<Anchor>(4); }, Anchor::kStrip, 31, 45},
    {"anchorVariesStillDrawn",
     [] {
       // Code 3 is frame 2, hence 2 x 15 = 30. The varies flag must change neither the picture nor
       // the text that follows it.
       auto cell = holding<Anchor>(3);
       cell->setAllowsVaries(true);
       cell->setVaries(true);
       return cell;
     },
     Anchor::kStrip, 31, 30},
};

class QorUiCellStairCodeDrawing : public QorUiCellStairCodeTest,
                                  public ::testing::WithParamInterface<DrawCase> {};

TEST_P(QorUiCellStairCodeDrawing, DrawsTheFrameOfItsCode)
{
  const DrawCase& c = GetParam();
  const auto cell = c.make();
  CellCanvas drawn(120, 14);
  cell->draw(drawn.dc, {0, 0, 120, 14});
  CellCanvas expected(120, 14);
  {
    // The reference picture is drawn straight from the strip, without the cell, and the inner
    // block ends the wrapper's life before any pixel is read.
    QorDCBase<CDC> dc(expected.dc);
    RECT r = {0, 0, 120, 14};
    QorUiCellBase::drawBitmap(dc, r, qorEdifexAppName().c_str(), c.strip, 0, c.top, c.width);
  }
  // Two blank canvases would match as well, so at least one black pixel is required to show that a
  // picture was really drawn.
  bool anyDark = false;
  for (int x = 0; x < c.width; ++x)
    for (int y = 0; y < 14; ++y) {
      // Only the picture's columns are compared, because the reference canvas has no text to its
      // right.
      ASSERT_EQ(GetPixel(drawn.dc, x, y), GetPixel(expected.dc, x, y)) << x << "," << y;
      anyDark = anyDark || GetPixel(drawn.dc, x, y) == RGB(0, 0, 0);
    }
  EXPECT_TRUE(anyDark) << "the strip did not load";
  // The text follows the picture, where the cell has one.
  bool textDrawn = false;
  // Beyond the picture the canvas is white unless text was drawn. The unknown type code has an
  // empty text, so there this area must stay blank.
  for (int x = c.width; x < 120; ++x)
    for (int y = 0; y < 14; ++y)
      textDrawn = textDrawn || GetPixel(drawn.dc, x, y) != RGB(255, 255, 255);
  EXPECT_EQ(textDrawn, !cell->valueText().empty());
}

INSTANTIATE_TEST_SUITE_P(Frames, QorUiCellStairCodeDrawing, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCellStairCodeTest, ACellNarrowerThanItsPictureLeavesNoRoomForText)
{
  Anchor cell; // "Left"
  CellCanvas canvas(60, 14);
  // The cell is 20 wide and the anchor picture 31. The whole canvas of 60 is then searched, so
  // neither a clipped picture nor text spilling past the cell's right edge would pass.
  cell.draw(canvas.dc, {0, 0, 20, 14});
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 14; ++y)
      ASSERT_EQ(GetPixel(canvas.dc, x, y), RGB(255, 255, 255)) << x << "," << y;
}

// Editing opens the kind's picker preset with the code; OK takes the code
// the clicks chose, Cancel keeps the cell's.
struct PickCase {
  const char* name;
  std::function<std::unique_ptr<QorUiCellStairCode>()> make;
  // Queues the user's clicks; it opens nothing itself.
  std::function<void()> script;
  int result;
  int value;
};

// The rows starting from anchor 4 or type 3 or 4 have no button for their code. OK without a click
// must then return the code unchanged, while a click replaces it: type 4 becomes 2 through the
// housed button.
const PickCase kPickCases[] = {
    {"anchorFullWidthKeptByOkWithoutAClick", [] { return holding<Anchor>(4); },
     [] { KyWinScript().dialog(AnchorPicker::kTemplate).click(IDOK); }, IDOK, 4},
    {"anchorCentreClicked", [] { return holding<Anchor>(1); },
     [] { KyWinScript().dialog(AnchorPicker::kTemplate).click(AnchorPicker::kCentre).click(IDOK); },
     IDOK, 3},
    {"anchorRightClicked", [] { return holding<Anchor>(4); },
     [] { KyWinScript().dialog(AnchorPicker::kTemplate).click(AnchorPicker::kRight).click(IDOK); },
     IDOK, 2},
    {"anchorClickCancelled", [] { return holding<Anchor>(2); },
     [] {
       KyWinScript().dialog(AnchorPicker::kTemplate).click(AnchorPicker::kLeft).click(IDCANCEL);
     },
     IDCANCEL, 2},
    {"typeSlabBecomesSaddled", [] { return holding<Type>(3); },
     [] { KyWinScript().dialog(TypePicker::kTemplate).click(TypePicker::kSaddled).click(IDOK); },
     IDOK, 1},
    {"typeRampBecomesHoused", [] { return holding<Type>(4); },
     [] { KyWinScript().dialog(TypePicker::kTemplate).click(TypePicker::kHoused).click(IDOK); },
     IDOK, 2},
    {"typeRampKeptByOkWithoutAClick", [] { return holding<Type>(4); },
     [] { KyWinScript().dialog(TypePicker::kTemplate).click(IDOK); }, IDOK, 4},
    {"typeClickCancelled", [] { return holding<Type>(1); },
     [] { KyWinScript().dialog(TypePicker::kTemplate).click(TypePicker::kHoused).click(IDCANCEL); },
     IDCANCEL, 1},
};

class QorUiCellStairCodePicks : public QorUiCellStairCodeTest,
                                public ::testing::WithParamInterface<PickCase> {};

TEST_P(QorUiCellStairCodePicks, TakeWhatThePickerGivesOnOk)
{
  const PickCase& c = GetParam();
  const auto cell = c.make();
  // The script has to be queued first, since edit opens the picker and returns only with its
  // result.
  c.script();
  EXPECT_EQ(cell->edit(nullptr, {}), c.result);
  EXPECT_EQ(cell->value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Pickers, QorUiCellStairCodePicks, ::testing::ValuesIn(kPickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A code without a button selects none, and leaves a selection as it was.
TEST_F(QorUiCellStairCodeTest, APickerSelectsTheButtonOfItsCodeOnly)
{
  TypePicker type;
  EXPECT_EQ(type.value(), 1);
  // A new picker already reports code 1, yet no button is selected until setValue is called.
  EXPECT_EQ(type.radioIndex(), -1);
  type.setValue(3);
  EXPECT_EQ(type.radioIndex(), -1);
  type.setValue(2);
  EXPECT_EQ(type.radioIndex(), 1);
  type.setValue(4);
  // The button of code 2 stays selected although the code is now 4. Value and button can therefore
  // disagree, and the value is the one to read.
  EXPECT_EQ(type.radioIndex(), 1);
  EXPECT_EQ(type.value(), 4);

  AnchorPicker anchor;
  anchor.setValue(4);
  EXPECT_EQ(anchor.radioIndex(), -1);
  anchor.setValue(3);
  // Where a button exists its index is the code less one: 3 selects index 2 and 1 selects index 0.
  EXPECT_EQ(anchor.radioIndex(), 2);
  anchor.setValue(1);
  EXPECT_EQ(anchor.radioIndex(), 0);
}

TEST_F(QorUiCellStairCodeTest, ACopyKeepsTheCodeAndTakesOnlyItsOwnKind)
{
  Anchor anchor;
  anchor.setValue(3);
  anchor.setTitle("Anchor");
  const std::unique_ptr<QorUiCellBase> copy = anchor.clone();
  // Stops the test here if the kind is wrong, because the static_cast below relies on it.
  ASSERT_NE(dynamic_cast<Anchor*>(copy.get()), nullptr);
  EXPECT_EQ(static_cast<Anchor&>(*copy).value(), 3);
  EXPECT_EQ(copy->title(), "Anchor");

  Type type;
  type.setValue(4);
  Anchor other;
  // Code 4 is valid for an anchor too, so a copy that ignored the kind would show up as 4 instead
  // of the initial 1. The reverse copy below would likewise turn the type's 4 into 3.
  other.copyFrom(&type, true);
  EXPECT_EQ(other.value(), 1);
  type.copyFrom(&anchor, true);
  EXPECT_EQ(type.value(), 4);
}

} // namespace
