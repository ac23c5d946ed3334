// QorUiCellBaseTest.cpp - the cell base and the value cells: flags and
// titles, copies within a kind, pieces drawn into a memory canvas, checked
// and formatted values with their messages, and cells edited in place as the
// user edits them, the message switch set and restored around each check.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyWinDriver.h"
#include "KyWinImage.h"
#include "KyWinShell.h"
#include "KyWinUser.h"
#include "QorCellTestCanvas.h"
#include "QorEditBox.h"
#include "QorEditBoxCell.h"
#include "QorPanelsModuleTest.h"
#include "QorUiArchive.h"
#include "QorUiCellBase.h"
#include "QorUiCellValues.h"

namespace {

/// How a warning shows while a drawing is open: a message box of the host.
const std::string kBox = "ui: message box \"kymo\": ";

/// What DrawText alone makes of a text, for comparison.
std::vector<COLORREF> drawnAlone(const std::string& text, int width = 160)
{
  // Canvas and rectangle take the same width, so a caller that compares against a narrow canvas
  // has to pass its width along; the cut-text tests pass their room for this reason.
  CellCanvas canvas(width);
  RECT r = {0, 0, width, 20};
  DrawText(canvas.dc, text.c_str(), -1, &r, DT_VCENTER);
  return canvas.pixels();
}

// Width in pixels of the text in the font that a fresh canvas has selected. Tests derive their
// rectangles from it, so they hold for whatever font that is, with no pixel counts written into
// them.
int widthOf(const std::string& text)
{
  CellCanvas canvas;
  SIZE size{};
  GetTextExtentPoint32(canvas.dc, text.c_str(), -1, &size);
  return size.cx;
}

// Fixture for cells that talk to the user. The message switch is static and outlives a test, so it
// is turned on after the base is set up and off before the base is torn down, whatever the test
// did with it in between.
class QorUiCellTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    QorUiCellManager::setShowMessages(true);
  }
  void TearDown() override
  {
    // Off is the state that later tests find, also the plain TEST cases in this file, which do not
    // set the switch themselves.
    QorUiCellManager::setShowMessages(false);
    QorPanelsDocumentTest::TearDown();
  }
  /// Runs the call, a message box it shows answered unless the call's own
  /// script answers; what was said. No answer is left queued.
  template <class F> std::string said(F call, bool answer = true)
  {
    // The capture spans the call and the reset after it. gtest allows one stdout capture at a
    // time, so said() must not be called from within a call passed to said().
    testing::internal::CaptureStdout();
    // The answer is queued before the call, since a box is both shown and answered inside it.
    // Calls with a script of their own pass false; an extra "ok" at the front would put their
    // actions out of step.
    if (answer)
      KyWinScript().answer("ok");
    call();
    // A call whose value is accepted shows no box and leaves the "ok" unused; without the reset it
    // would answer a box of some later step.
    KyWinDriver::instance().reset();
    return testing::internal::GetCapturedStdout();
  }
};

// A setter changes its own bit and leaves the others, so the expected words grow by or-ing: 0x07
// with 0x08 for allowsEmpty gives 0x0F. The drawing cases further down use the same bits as raw
// numbers.
TEST(QorUiCellFlags, EachSetterAnswersTheNewFlagWord)
{
  QorUiCellInt cell;
  EXPECT_EQ(cell.flags(), 0);
  EXPECT_EQ(cell.setDisabled(true), 0x01);
  EXPECT_EQ(cell.setLocked(true), 0x03);
  EXPECT_EQ(cell.setPasteProtected(true), 0x07);
  EXPECT_EQ(cell.setAllowsEmpty(true), 0x0F);
  EXPECT_EQ(cell.setEmpty(true), 0x1F);
  EXPECT_EQ(cell.setAllowsVaries(true), 0x3F);
  EXPECT_EQ(cell.setVaries(true), 0x7F);
  // Clearing takes out one bit in the middle of the word: 0x7F less 0x02 is 0x7D, with the bits
  // above and below untouched.
  EXPECT_EQ(cell.setLocked(false), 0x7D);
  EXPECT_TRUE(cell.isDisabled());
  EXPECT_FALSE(cell.isLocked());
  EXPECT_TRUE(cell.isPasteProtected() && cell.allowsEmpty() && cell.isEmpty() &&
              cell.allowsVaries() && cell.isVaries());
}

TEST_F(QorUiCellTest, AnUntitledCellIsTitledByItsKind)
{
  QorUiCellDist cell;
  EXPECT_EQ(cell.title(), "Distance");
  cell.setTitle("Width");
  EXPECT_EQ(cell.title(), "Width");
  // An empty title counts as no title. The kind's name comes back instead of an empty string,
  // which makes this the way to undo setTitle().
  cell.setTitle("");
  EXPECT_EQ(cell.title(), "Distance");
  EXPECT_EQ(QorUiCellInt().title(), "Int");
  // Each value kind names itself, so its messages name it while untitled.
  EXPECT_EQ(QorUiCellDouble().title(), "Number");
  EXPECT_EQ(QorUiCellAngle().title(), "Angle");
  EXPECT_EQ(QorUiCellArea().title(), "Area");
  EXPECT_EQ(QorUiCellText().title(), "Text");
  EXPECT_EQ(QorUiCellSymbolName().title(), "Name");
}

// copyFrom() accepts a pointer to another kind of cell and decides by what the source really is.
// From an unsuited source it takes nothing, neither value nor title, and from a derived kind it
// takes the part that both share.
TEST(QorUiCellCopy, CopiesWithinAKindAndItsDerivedKindsOnly)
{
  QorUiCellDist source;
  source.setTitle("Width");
  source.setCheckKind(kDistPositive);
  source.setDistance(4);
  source.setLocked(true);

  // The 3 differs both from a new cell's 0 and from the source's 4, so a reset would be noticed as
  // well as a wrong copy.
  QorUiCellInt other;
  other.setValue(3);
  other.copyFrom(&source, true);
  EXPECT_EQ(other.value(), 3);
  EXPECT_EQ(other.title(), "Int");

  // A length is a real: the real's part comes over.
  QorUiCellDouble real;
  real.copyFrom(&source, true);
  EXPECT_EQ(real.value(), 4);
  EXPECT_EQ(real.title(), "Width");
  EXPECT_TRUE(real.isLocked());
  // A real is no length.
  QorUiCellDist dist;
  // The 1 differs from the 4 that the real now holds, so a value taken over by mistake would show.
  dist.setDistance(1);
  dist.copyFrom(&real, true);
  EXPECT_EQ(dist.distance(), 1);

  // The copy constructor takes the configuration too.
  QorUiCellDist copy(source);
  EXPECT_EQ(copy.checkKind(), kDistPositive);
  EXPECT_EQ(copy.distance(), 4);
  EXPECT_EQ(copy.title(), "Width");
  auto cloned = source.clone();
  // clone() hands out a pointer to the base; the cast down holds because the clone is of the
  // source's own class.
  EXPECT_EQ(static_cast<QorUiCellDist&>(*cloned).distance(), 4);
}

// With false as second argument the title is a key, not something to copy. The 9 and the lock
// reach the cell titled "Count", while "Floors" keeps its 0, its open state and its title. With
// true, as in the test above, the title comes over with the value.
TEST(QorUiCellCopy, WithoutNamesOnlyAMatchingTitleTakesTheValue)
{
  QorUiCellInt source;
  source.setTitle("Count");
  source.setValue(9);
  source.setLocked(true);
  QorUiCellInt stranger;
  stranger.setTitle("Floors");
  stranger.copyFrom(&source, false);
  EXPECT_EQ(stranger.value(), 0);
  EXPECT_FALSE(stranger.isLocked());
  EXPECT_EQ(stranger.title(), "Floors");
  QorUiCellInt namesake;
  namesake.setTitle("Count");
  namesake.copyFrom(&source, false);
  EXPECT_EQ(namesake.value(), 9);
  EXPECT_TRUE(namesake.isLocked());
}

// The groups open one inside the other, the title in the innermost, and each level closes after
// its own numbers. The whole string is compared, so the order of fields, the line breaks and the
// six decimals are all part of the format: a field added at some level changes this text.
TEST(QorUiCellArchiveGroups, AnAngleNestsThreeGroups)
{
  QorUiCellAngle angle;
  angle.setTitle("Slope");
  std::string out;
  QorUiArchiveCStringWrite text(&out);
  angle.archive(text);
  EXPECT_EQ(out, "\n( \n( \n( [Slope]= \n0 )\n0.000000 )\n-1 -1 0 0.000000 0.000000 )\n");
}

// ---- drawing

struct ShownCase {
  const char* name;
  // Bits of the cell's flag word. The test reads 0x08, 0x10, 0x20 and 0x40 from it; other bits
  // would have no effect here.
  int flags;
  const char* shown;
};
// A state shows only together with the bit that allows it: 0x60 is 0x20 and 0x40, so the mixed
// word is drawn, while 0x40 alone still draws 12. In 0x78 both states are allowed and set, and the
// mixed word wins over the empty one.
const ShownCase kShownCases[] = {
    {"value", 0, "12"},
    {"variesAllowedAndSet", 0x60, "*VARIES*"},
    {"variesAloneShowsTheValue", 0x40, "12"},
    {"emptyAllowedAndSet", 0x18, ""},
    {"emptyAloneShowsTheValue", 0x10, "12"},
    {"variesBeforeEmpty", 0x78, "*VARIES*"},
};

class QorUiCellShown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(QorUiCellShown, DrawsTheTextItsFlagsChoose)
{
  QorUiCellInt cell;
  cell.setValue(12);
  const int f = GetParam().flags;
  // The masked number converts to bool, so a bit such as 0x08 arrives as true and not as 8.
  cell.setAllowsEmpty(f & 0x08);
  cell.setEmpty(f & 0x10);
  cell.setAllowsVaries(f & 0x20);
  cell.setVaries(f & 0x40);
  CellCanvas canvas;
  cell.draw(canvas.dc, {0, 0, 160, 20});
  // For the empty case the comparison draws an empty text, which leaves no ink, so equality there
  // means that the cell drew nothing either.
  EXPECT_EQ(canvas.pixels(), drawnAlone(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Flags, QorUiCellShown, ::testing::ValuesIn(kShownCases),
                         [](const auto& info) { return std::string(info.param.name); });

// drawText() uses up the rectangle as it draws: the left edge moves right by the width drawn, so
// that the next piece can start there. When the text has to be cut, left ends up at right and no
// room remains.
TEST(QorUiCellDrawText, FitsMovesTheEdgeElseCutsWithDots)
{
  const std::string text = "Partition wall";
  CellCanvas canvas;
  {
    // The inner block ends the wrapper's life before the pixels are read, so the handle is back
    // with the canvas by then.
    QorDCBase<CDC> dc(canvas.dc);
    RECT r = {0, 0, 160, 20};
    QorUiCellBase::drawText(dc, r, text);
    EXPECT_EQ(r.left, widthOf(text));
  }
  EXPECT_EQ(canvas.pixels(), drawnAlone(text));

  // Narrower: the longest prefix that fits with "...".
  const int room = widthOf("Parti...");
  // The room is exactly the width of "Parti...", which fixes the longest fitting prefix at five
  // letters; a sixth would need more room than there is.
  CellCanvas narrow(room);
  {
    QorDCBase<CDC> dc(narrow.dc);
    RECT r = {0, 0, room, 20};
    QorUiCellBase::drawText(dc, r, text);
    EXPECT_EQ(r.left, r.right);
  }
  EXPECT_EQ(narrow.pixels(), drawnAlone("Parti...", room));

  // Not even the dots fit: nothing.
  const int tiny = widthOf("...") - 1;
  // One pixel less than the dots need is the widest case in which nothing may be drawn, not even a
  // part of the dots. The rectangle is emptied all the same.
  CellCanvas none(tiny);
  {
    QorDCBase<CDC> dc(none.dc);
    RECT r = {0, 0, tiny, 20};
    QorUiCellBase::drawText(dc, r, text);
    EXPECT_EQ(r.left, r.right);
  }
  EXPECT_TRUE(none.blank());
}

TEST(QorUiCellDrawText, NeverCutsInsideACharacter)
{
  // "é" is two bytes: a cut between them would draw a broken character.
  const std::string text = "Caf\xC3\xA9 terrace";
  // The room is measured with the whole é in it, so the longest fitting prefix ends right behind
  // its second byte. The literal spells out the bytes C3 A9, which keeps the test independent of
  // the encoding of the source file.
  const int room = widthOf("Caf\xC3\xA9...");
  CellCanvas canvas(room);
  QorDCBase<CDC> dc(canvas.dc);
  RECT r = {0, 0, room, 20};
  QorUiCellBase::drawText(dc, r, text);
  EXPECT_EQ(canvas.pixels(), drawnAlone("Caf\xC3\xA9...", room));
}

// One rectangle is passed from piece to piece, so the expected left edges are running sums: 0
// without a bitmap, 0 + 16 for one that does not load, still 16 after a null icon, 16 + 20 = 36
// after the swatch. The final bitmap then uses the remaining 60 - 36 = 24.
TEST(QorUiCellDrawPieces, BitmapIconAndSwatchTakeTheirWidthOrEmptyTheRest)
{
  CellCanvas canvas(60, 20);
  QorDCBase<CDC> dc(canvas.dc);
  RECT r = {0, 0, 60, 20};
  QorUiCellBase::drawBitmap(dc, r, "QorPanels40", 0, 0, 0, 16);
  EXPECT_EQ(r.left, 0); // no bitmap: nothing
  QorUiCellBase::drawBitmap(dc, r, "QorPanels40", 9999, 0, 0, 16);
  EXPECT_EQ(r.left, 16); // did not load: its width all the same
  // No icon takes no room, in contrast to a bitmap id that is given but does not load, which keeps
  // its place.
  QorUiCellBase::drawIcon(dc, r, nullptr, 16, 16);
  EXPECT_EQ(r.left, 16);
  // The swatch starts at x = 16, so its frame stands at 16 + 2 = 18 and column 17 stays white; the
  // point (26, 10) lies well inside the fill.
  QorUiCellBase::drawSwatch(dc, r, RGB(255, 0, 0), 0, 0, 20, 20);
  EXPECT_EQ(r.left, 36);
  // The frame in the text colour two pixels in, the fill three in.
  EXPECT_EQ(GetPixel(canvas.dc, 18, 2), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc, 26, 10), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc, 17, 10), RGB(255, 255, 255));
  // As wide as what is left: the rectangle is emptied.
  QorUiCellBase::drawBitmap(dc, r, "QorPanels40", 9999, 0, 0, 24);
  EXPECT_EQ(r.left, r.right);
  RECT icons = {0, 0, 16, 16};
  ICONINFO info;
  info.hbmColor = CreateBitmap(16, 16, 1, 32, nullptr);
  info.hbmMask = CreateBitmap(16, 16, 1, 1, nullptr);
  // CreateIconIndirect copies both bitmaps, so they remain the test's own and are deleted below
  // along with the icon.
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  QorUiCellBase::drawIcon(dc, icons, icon, 16, 16);
  EXPECT_EQ(icons.left, icons.right);
  // 17 is the smallest width that leaves something over beside a 16 pixel icon: one pixel, from 16
  // to 17.
  RECT wider = {0, 0, 17, 16};
  QorUiCellBase::drawIcon(dc, wider, icon, 16, 16);
  EXPECT_EQ(wider.left, 16);
  DestroyIcon(icon);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  // A swatch of 20 in a rectangle of 10 empties the rectangle; the left edge must not pass the
  // right one, or a following piece would see a negative width.
  RECT narrow = {0, 0, 10, 20};
  QorUiCellBase::drawSwatch(dc, narrow, RGB(0, 0, 255), 0, 0, 20, 20);
  EXPECT_EQ(narrow.left, narrow.right);
}

// The wrapper borrows the handle. It uses it for output and for attributes alike and lets go of it
// at the end of the block without deleting it, since the canvas still needs it.
TEST(QorUiCellDc, AttachesTheHandleAndGivesItBack)
{
  CellCanvas canvas;
  {
    QorDCBase<CDC> dc(canvas.dc);
    EXPECT_EQ(dc.m_hDC, canvas.dc);
    EXPECT_EQ(dc.m_hAttribDC, canvas.dc);
    EXPECT_TRUE(dc.PtVisible(5, 5));
    // x = 500 lies beyond the memory bitmap, so the clipping region excludes it while (5, 5) is
    // inside.
    EXPECT_FALSE(dc.PtVisible(500, 5));
    const SIZE drawn = dc.TabbedTextOut(0, 0, "a\tb", -1, 0, nullptr, 0);
    // The tab moves "b" to the next tab stop, whose place depends on the font; the test therefore
    // asks for wider than "ab" and not for an exact width.
    EXPECT_GT(drawn.cx, widthOf("ab"));
    EXPECT_GT(drawn.cy, 0);
    EXPECT_EQ(dc.Escape(1, 0, nullptr, nullptr), 0);
  }
  // The handle lives on.
  EXPECT_EQ(GetObjectType(canvas.dc), OBJ_MEMDC);
}

// ---- value cells: checks and messages

struct CheckCase {
  const char* name;
  // A factory and not a cell, because the test needs two fresh cells for a case: one checked with
  // messages and one without.
  std::function<std::unique_ptr<QorUiCellDouble>()> make;
  double value;
  const char* message; // empty: taken
};

// Units 3 and precision 4 give bounds such as "3.1416r" for kPi, which the messages in the table
// repeat. The bounds matter for check kind 2; the other cases leave them at 0.
std::unique_ptr<QorUiCellDouble> angle(int check, double lo = 0, double hi = 0)
{
  auto cell = std::make_unique<QorUiCellAngle>();
  cell->setTitle("Angle");
  cell->setCheckKind(check);
  cell->setRange(lo, hi);
  cell->setUnits(3);
  cell->setPrecision(4);
  return cell;
}

// Lengths show with two decimals here, so the bounds 1 and 2 appear in the message as "1.00" and
// "2.00".
std::unique_ptr<QorUiCellDouble> dist(int check, double lo = 0, double hi = 0)
{
  auto cell = std::make_unique<QorUiCellDist>();
  cell->setTitle("Width");
  cell->setCheckKind(check);
  cell->setRange(lo, hi);
  cell->setUnits(2);
  cell->setPrecision(2);
  cell->setValue(5);
  return cell;
}

// Must stay above the table: the table stores kPi itself as a value, and objects of one file are
// initialised in the order of their definition.
const double kPi = std::acos(-1.0);
// The numbers mean different checks for the two kinds. For an angle 1 is not zero and 2 is the
// range; for a length 1 is not negative, 2 not zero, 3 positive and 4 the range. Zero has a
// tolerance: an angle of 1e-9 is still refused and 2e-8 is taken, a length of 1e-12 is refused.
// The bounds of a range belong to it.
const CheckCase kCheckCases[] = {
    {"angleNotZeroRefusesJustOff", [] { return angle(1); }, 1e-9,
     "The value for \"Angle\" cannot be zero."},
    {"angleNotZeroTakesBeyond", [] { return angle(1); }, 2e-8, ""},
    {"angleRangeRefusesBelow", [] { return angle(2, 0, kPi); }, -0.1,
     "The value for \"Angle\" must lie between 0.0000r and 3.1416r."},
    {"angleRangeTakesLower", [] { return angle(2, 0, kPi); }, 0, ""},
    {"angleRangeTakesUpper", [] { return angle(2, 0, kPi); }, kPi, ""},
    {"angleOtherKindsCheckNothing", [] { return angle(4); }, 0, ""},
    {"distPositiveRefusesZero", [] { return dist(3); }, 0,
     "The value for \"Width\" must be greater than zero."},
    {"distPositiveTakesSmall", [] { return dist(3); }, 0.001, ""},
    {"distNotNegativeTakesZero", [] { return dist(1); }, 0, ""},
    {"distNotNegativeRefusesBelow", [] { return dist(1); }, -1,
     "The value for \"Width\" cannot be negative."},
    {"distNotZeroRefusesWithinTolerance", [] { return dist(2); }, 1e-12,
     "The value for \"Width\" cannot be zero."},
    {"distRangeRefusesBeyondWithFormattedBounds", [] { return dist(4, 1, 2); }, 2.5,
     "The value for \"Width\" must lie between 1.00 and 2.00."},
    {"distRangeTakesUpper", [] { return dist(4, 1, 2); }, 2, ""},
};

class QorUiCellChecks : public QorUiCellTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(QorUiCellChecks, RefusesWithOneMessageAndKeepsTheValue)
{
  const CheckCase& c = GetParam();
  auto cell = c.make();
  // Read back and not assumed, since the two makers leave different values: the angle's maker sets
  // none.
  const double before = cell->value();
  bool taken = false;
  // The call goes through the type of the plain real, so the check has to be reached by virtual
  // dispatch to the angle or the length.
  const std::string message = said([&] { taken = cell->setValue(c.value); });
  // The first character decides: an empty message stands for a value that is to be taken.
  if (*c.message) {
    EXPECT_FALSE(taken);
    EXPECT_EQ(message, kBox + c.message + "\n");
    EXPECT_EQ(cell->value(), before);
  } else {
    EXPECT_TRUE(taken);
    EXPECT_EQ(message, "");
    EXPECT_EQ(cell->value(), c.value);
  }
  // With the switch off the same refusal says nothing.
  QorUiCellManager::setShowMessages(false);
  // A fresh cell, because the first one may hold the new value by now; both passes thus start from
  // the same state.
  auto quiet = c.make();
  EXPECT_EQ(said([&] { quiet->setValue(c.value); }), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorUiCellChecks, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TypedCase {
  const char* name;
  const char* typed;
  bool taken;
  // The cell's value after the attempt, which for a refused text is the 1.234567 it held before.
  double stored;
  // Carries its own line break, unlike the message of a CheckCase, where the test appends it.
  const char* message;
};
const TypedCase kTypedLengthCases[] = {
    {"shownTextKeepsThePreciseValue", "1.23", true, 1.234567, ""},
    {"differentTextChanges", "1.5", true, 1.5, ""},
    {"leadingBlanksRead", "  2.25", true, 2.25, ""},
    {"emptyRefused", "", false, 1.234567, "Please enter a value for \"Width\".\n"},
    {"blankRefused", "   ", false, 1.234567, "Please enter a value for \"Width\".\n"},
    {"noNumberRefused", "wide", false, 1.234567,
     "The value for \"Width\" is not a valid distance.\n"},
    {"checkRefused", "-1", false, 1.234567, "The value for \"Width\" must be greater than zero.\n"},
};

class QorUiCellTypedLength : public QorUiCellTest,
                             public ::testing::WithParamInterface<TypedCase> {};

TEST_P(QorUiCellTypedLength, ReadsChecksAndKeepsWhatShowsTheSame)
{
  const TypedCase& c = GetParam();
  QorUiCellDist cell;
  cell.setTitle("Width");
  cell.setCheckKind(kDistPositive);
  cell.setUnits(2);
  cell.setPrecision(2);
  cell.setDistance(1.234567);
  // A typed text is compared with what the cell shows. 1.234567 shows as 1.23, so typing 1.23
  // keeps all the decimals, while 1.5 shows differently and is stored. Without this rule,
  // confirming an unchanged text would round the value.
  EXPECT_EQ(cell.valueText(), "1.23");
  bool taken = false;
  EXPECT_EQ(said([&] { taken = cell.setValueFromText(c.typed); }),
            *c.message ? kBox + c.message : std::string());
  EXPECT_EQ(taken, c.taken);
  EXPECT_EQ(cell.distance(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Texts, QorUiCellTypedLength, ::testing::ValuesIn(kTypedLengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCellTest, AnAngleTypedBackAsShownKeepsItsValue)
{
  QorUiCellAngle cell;
  cell.setTitle("Slope");
  cell.setUnits(0);
  cell.setPrecision(1);
  cell.setAngle(0.5);
  // 0.5 radians show as 28.6 degrees. Read back as a number that would be about 0.49916, so the
  // exact comparison below holds only if the stored value is left alone.
  const std::string shown = cell.valueText();
  EXPECT_TRUE(cell.setValueFromText(shown));
  EXPECT_EQ(cell.angle(), 0.5);
  EXPECT_TRUE(cell.setValueFromText("45"));
  // 45 differs from the shown text, so it is converted from degrees to radians, and the comparison
  // allows for rounding.
  EXPECT_NEAR(cell.angle(), kPi / 4, 1e-12);
  EXPECT_EQ(said([&] { EXPECT_FALSE(cell.setValueFromText("steep")); }),
            kBox + "The value for \"Slope\" is not a valid distance.\n");
  // A typed angle outside the range is refused with the bounds as angles.
  cell.setCheckKind(kAngleInRange);
  // The bounds are in radians while the typed text is in degrees: 100 degrees are about 1.745,
  // above the upper bound of about 1.571, which the message shows as 90.0.
  cell.setRange(0, kPi / 2);
  EXPECT_EQ(said([&] { EXPECT_FALSE(cell.setValueFromText("100")); }),
            kBox + "The value for \"Slope\" must lie between 0.0 and 90.0.\n");
  EXPECT_NEAR(cell.angle(), kPi / 4, 1e-12);
}

// The suffix belongs to both directions: "10 m2" reads as 10, and 10 shows as "10.0 m2" at one
// decimal. A suffix alone holds no number and is refused.
TEST_F(QorUiCellTest, AnAreaReadsAndShowsItsSuffix)
{
  QorUiCellArea cell;
  cell.setTitle("Floor");
  cell.setPrecision(1);
  cell.setUnitSuffix(" m2");
  EXPECT_TRUE(cell.setValueFromText("10 m2"));
  EXPECT_EQ(cell.area(), 10);
  EXPECT_EQ(cell.valueText(), "10.0 m2");
  EXPECT_EQ(said([&] { EXPECT_FALSE(cell.setValueFromText(" m2")); }),
            kBox + "The value for \"Floor\" is not a valid distance.\n");
  // An area takes the check kinds of a length, and setArea() runs them just as typed text does;
  // the refused -3 leaves the 10.
  cell.setCheckKind(kDistPositive);
  EXPECT_EQ(said([&] { EXPECT_FALSE(cell.setArea(-3)); }),
            kBox + "The value for \"Floor\" must be greater than zero.\n");
  EXPECT_EQ(cell.area(), 10);
}

TEST_F(QorUiCellTest, PlainNumbersReadWhatTheyCan)
{
  QorUiCellDouble real;
  EXPECT_TRUE(real.setValueFromText("2.5"));
  EXPECT_EQ(real.value(), 2.5);
  EXPECT_EQ(real.valueText(), "2.500000");
  // True does not mean that the value changed: a text without a number is accepted by a plain
  // real, which keeps its 2.5.
  EXPECT_TRUE(real.setValueFromText("none"));
  EXPECT_EQ(real.value(), 2.5);
  QorUiCellInt number;
  number = 4;
  EXPECT_EQ(static_cast<int>(number), 4);
  // A whole number is read from the front of the text; what follows the digits is ignored.
  EXPECT_TRUE(number.setValueFromText("17 floors"));
  EXPECT_EQ(number.valueText(), "17");
}

// The mixed word is matched without regard to case and sets a flag beside the text, so "Oak"
// survives underneath while "*VARIES*" is shown. The next ordinary text clears the flag and loses
// its leading blanks. Once mixed values are not allowed, the same word is a text like another.
TEST_F(QorUiCellTest, ATextCellTakesTheMixedWordOnlyWhenAllowed)
{
  QorUiCellText cell;
  cell.setText("Oak");
  cell.setAllowsVaries(true);
  EXPECT_TRUE(cell.setValueFromText("*varies*"));
  EXPECT_TRUE(cell.isVaries());
  EXPECT_EQ(cell.text(), "Oak");
  EXPECT_EQ(cell.valueText(), "*VARIES*");
  EXPECT_TRUE(cell.setValueFromText("  Ash"));
  EXPECT_FALSE(cell.isVaries());
  EXPECT_EQ(cell.text(), "Ash");
  cell.setAllowsVaries(false);
  EXPECT_TRUE(cell.setValueFromText("Varies"));
  EXPECT_EQ(cell.text(), "Varies");
  cell.setAllowsEmpty(true);
  EXPECT_TRUE(cell.setValueFromText(""));
  EXPECT_TRUE(cell.isEmpty());
  EXPECT_EQ(cell.valueText(), "");
}

// ---- editing in place

constexpr int kCellGrid = 6101;
// A second control for the user to click on, so that the edit loses the focus to something outside
// the grid. Scripts address a control by its id as text, so the ids have to differ.
constexpr int kCellOther = 6102;

// Sets up what an in-place edit needs: a visible host window, a list box in the part of the grid
// that the edit opens in, and a button elsewhere. The length cell starts at 10 and accepts
// positive values.
class QorUiCellEditTest : public QorUiCellTest {
protected:
  void SetUp() override
  {
    QorUiCellTest::SetUp();
    KyWinDriver::instance().reset();
    // Called for its effect, with the result dropped: beeps from before this test must not enter
    // the count that the test checks.
    kyWinTakeBeeps();
    // A fatal failure in SetUp keeps gtest from running the test body, which could not edit
    // anything without a host.
    ASSERT_TRUE(hostWindow.CreateEx(0, "Static", "Cells", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                    {50, 50, 450, 350}, nullptr, 0));
    // For a child window the menu argument carries the control id; the cast through INT_PTR widens
    // it to the size of a handle first.
    grid =
        CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE, 10, 40, 200, 150, hostWindow.m_hWnd,
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCellGrid)), nullptr, nullptr);
    CreateWindowEx(0, "Button", "Other", WS_CHILD | WS_VISIBLE, 250, 40, 60, 20, hostWindow.m_hWnd,
                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCellOther)), nullptr, nullptr);
    cell.setTitle("Width");
    cell.setCheckKind(kDistPositive);
    cell.setUnits(2);
    cell.setPrecision(2);
    cell.setDistance(10);
  }
  void TearDown() override
  {
    // Destroying the host destroys the list box and the button with it, so neither needs a cleanup
    // of its own.
    hostWindow.DestroyWindow();
    KyWinDriver::instance().reset();
    QorUiCellTest::TearDown();
  }
  // The whole script is queued before edit() is called, since edit() returns only when the user
  // has finished. Its result is 1 when the text was taken and 2 when the edit ended without it.
  int edit(QorUiCellBase& edited, const std::vector<KyWinAction>& actions)
  {
    KyWinScript().window("Cells");
    for (const KyWinAction& action : actions)
      KyWinDriver::instance().queue(action);
    return edited.edit(grid, {0, 0, 100, 20});
  }
  CWnd hostWindow;
  HWND grid = nullptr;
  QorUiCellDist cell;
};

// The in-place box by its control id, as scripts name it. The tables below copy this string while
// they are initialised, so it has to stay above them.
const std::string kCellBox = std::to_string(QorEditBox::kInPlaceId);

// What the user does, what the cell says, and the switch afterwards: a
// check asked with messages (Enter) says why it refuses; one on focus loss
// (a click elsewhere) is quiet and ends the edit with a beep.
struct CellEditCase {
  const char* name;
  // Set against what the commit needs: off before Enter, which checks with messages, and on before
  // a click, which checks without. A switch left unrestored is thus seen in the comparison
  // afterwards.
  bool switchBefore;
  std::vector<KyWinAction> actions;
  int result;
  double value;
  const char* messages;
  int beeps;
};
// The same -4 ends differently by the way it is committed. After Enter and its message the box
// stays open, so one edit goes on to take 30 and gives 1; after a click elsewhere the edit is
// over, gives 2, keeps 10 and beeps once.
const CellEditCase kCellEditCases[] = {
    {"enterTakes", false, {{"set", kCellBox, "25"}, {"key", "Enter"}}, 1, 25, "", 0},
    {"escapeCancels", false, {{"set", kCellBox, "25"}, {"key", "Escape"}}, 2, 10, "", 0},
    {"enterOnARefusalSaysWhyThenTakesTheNext",
     false,
     {{"set", kCellBox, "-4"},
      {"key", "Enter"},
      {"answer", "ok"},
      {"set", kCellBox, "30"},
      {"key", "Enter"}},
     1,
     30,
     "The value for \"Width\" must be greater than zero.\n",
     0},
    {"anEmptyTextIsRefusedByTheBox",
     false,
     {{"set", kCellBox, ""}, {"key", "Enter"}, {"answer", "ok"}, {"key", "Escape"}},
     2,
     10,
     "Please enter a value for \"\".\n",
     0},
    {"aClickElsewhereChecksQuietly",
     true,
     {{"set", kCellBox, "-4"}, {"mouse", std::to_string(kCellOther), "5,5"}},
     2,
     10,
     "",
     1},
    {"aClickInTheGridTakesAValidText",
     true,
     {{"set", kCellBox, "12"}, {"mouse", std::to_string(kCellGrid), "5,5"}},
     1,
     12,
     "",
     0},
};

class QorUiCellEdits : public QorUiCellEditTest,
                       public ::testing::WithParamInterface<CellEditCase> {};

TEST_P(QorUiCellEdits, TheCellTakesWhatTheUserCommits)
{
  const CellEditCase& c = GetParam();
  QorUiCellManager::setShowMessages(c.switchBefore);
  int result = 0;
  EXPECT_EQ(said([&] { result = edit(cell, c.actions); }, false),
            *c.messages ? kBox + c.messages : std::string());
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(cell.distance(), c.value);
  EXPECT_EQ(kyWinTakeBeeps(), c.beeps);
  // Whatever the check did with the switch, it has its earlier setting again.
  EXPECT_EQ(QorUiCellManager::showsMessages(), c.switchBefore);
  std::string output, error;
  KyWinDriver::instance().perform({"wait", "1"}, output, error);
}

INSTANTIATE_TEST_SUITE_P(Edits, QorUiCellEdits, ::testing::ValuesIn(kCellEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the cell hears while the user edits it in place: each text it is
// asked to take, with the show-messages switch as it stood for that check,
// and the warnings shown between. The box checks empty and mixed texts
// itself; a commit by key checks loudly and then once more quietly, a click
// elsewhere checks quietly only.
class QorRecordingCell : public QorUiCellText {
public:
  // Borrowed from the test. It must be set before the first check, which uses it without asking
  // for null, and the list has to outlive the cell's use.
  std::vector<std::string>* heard = nullptr;
  bool setValueFromText(const std::string& text) override
  {
    // Recorded ahead of the decision, so that refused texts are listed too, and with the switch
    // read at this moment, since it is changed around the check.
    heard->push_back(text + (QorUiCellManager::showsMessages() ? " loud" : " quiet"));
    if (text == "bad") {
      // Called on a quiet check as well; the switch decides whether a box appears. That is why
      // "bad" is heard twice on Enter but warned about once.
      reportMessage("refused");
      return false;
    }
    return QorUiCellText::setValueFromText(text);
  }
};

struct CellHearingCase {
  const char* name;
  std::vector<KyWinAction> actions;
  std::vector<std::string> heard;
  std::size_t warnings;
};
// An empty list means that the box settled the text alone. "bad" and then "good", both by Enter,
// give two entries apiece but one warning in all. Enter on the untouched "Oak" skips the loud
// check and leaves the quiet one.
const CellHearingCase kCellHearingCases[] = {
    {"enterChecksLoudlyThenQuietly",
     {{"set", kCellBox, "good"}, {"key", "Enter"}},
     {"good loud", "good quiet"},
     0},
    {"tabChecksLikeEnter",
     {{"set", kCellBox, "good"}, {"key", "Tab"}},
     {"good loud", "good quiet"},
     0},
    {"aRefusalIsSaidOnceAndTheNextTextChecked",
     {{"set", kCellBox, "bad"},
      {"key", "Enter"},
      {"answer", "ok"},
      {"set", kCellBox, "good"},
      {"key", "Enter"}},
     {"bad loud", "bad quiet", "good loud", "good quiet"},
     1},
    {"aClickInTheGridChecksQuietly",
     {{"set", kCellBox, "good"}, {"mouse", std::to_string(kCellGrid), "5,5"}},
     {"good quiet"},
     0},
    {"aClickElsewhereOnARefusalIsQuiet",
     {{"set", kCellBox, "bad"}, {"mouse", std::to_string(kCellOther), "5,5"}},
     {"bad quiet"},
     0},
    {"theMixedWordNeverReachesTheCell", {{"set", kCellBox, "*varies*"}, {"key", "Enter"}}, {}, 0},
    {"anEmptyTextIsTheBoxsToRefuse",
     {{"set", kCellBox, ""}, {"key", "Enter"}, {"answer", "ok"}, {"key", "Escape"}},
     {},
     1},
    {"anUntouchedTextIsCheckedQuietlyOnly", {{"key", "Enter"}}, {"Oak quiet"}, 0},
    {"escapeChecksNothing", {{"set", kCellBox, "good"}, {"key", "Escape"}}, {}, 0},
};

class QorUiCellHearing : public QorUiCellEditTest,
                         public ::testing::WithParamInterface<CellHearingCase> {};

TEST_P(QorUiCellHearing, TheCellHearsEachCheckInTheOrderTheUserCausesIt)
{
  const CellHearingCase& c = GetParam();
  std::vector<std::string> heard;
  QorRecordingCell cell;
  cell.heard = &heard;
  cell.setText("Oak");
  cell.setAllowsVaries(true);
  // Off before the edit, so a "loud" entry can only come from the switch being turned on for that
  // check.
  QorUiCellManager::setShowMessages(false);
  // The local string hides the member function of the same name, also within its own initialiser,
  // hence the this->.
  const std::string said = this->said([&] { edit(cell, c.actions); }, false);
  std::size_t warnings = 0;
  // Boxes are counted by their common prefix; going on from at + 1 keeps a match from being found
  // twice.
  for (std::size_t at = said.find(kBox); at != std::string::npos; at = said.find(kBox, at + 1))
    ++warnings;
  EXPECT_EQ(heard, c.heard);
  EXPECT_EQ(warnings, c.warnings) << said;
  EXPECT_FALSE(QorUiCellManager::showsMessages());
  std::string output, error;
  KyWinDriver::instance().perform({"wait", "1"}, output, error);
}

INSTANTIATE_TEST_SUITE_P(Edits, QorUiCellHearing, ::testing::ValuesIn(kCellHearingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The edits run on one cell in turn, so the text and flags that one leaves are the start of the
// next.
TEST_F(QorUiCellEditTest, TheBoxFollowsTheCellsEmptyAndMixedFlags)
{
  QorUiCellText text;
  text.setText("Oak");
  text.setAllowsVaries(true);
  text.setVaries(true);
  // The box shows the mixed word; typing it in lower case leaves the value.
  EXPECT_EQ(edit(text, {{"key", "Enter"}}), 1);
  EXPECT_TRUE(text.isVaries());
  EXPECT_EQ(text.text(), "Oak");
  // The word counts without its asterisks too, so "varies" does not become the text.
  EXPECT_EQ(edit(text, {{"set", kCellBox, "varies"}, {"key", "Enter"}}), 1);
  EXPECT_EQ(text.text(), "Oak");
  EXPECT_EQ(edit(text, {{"set", kCellBox, "Ash"}, {"key", "Enter"}}), 1);
  EXPECT_FALSE(text.isVaries());
  EXPECT_EQ(text.text(), "Ash");
  // An empty text is taken by a cell that allows empty values, which is marked empty.
  text.setAllowsEmpty(true);
  EXPECT_EQ(edit(text, {{"set", kCellBox, ""}, {"key", "Enter"}}), 1);
  EXPECT_TRUE(text.isEmpty());
}

TEST_F(QorUiCellEditTest, ANameCellTakesAValidNameInUpperCase)
{
  QorUiCellSymbolName name;
  // With long names off, names are held to 31 characters and kept in upper case: "wall-a" becomes
  // "WALL-A", and the 32 letters below are one too many.
  mDocument->database()->setExtnames(false);
  EXPECT_EQ(edit(name, {{"set", kCellBox, "wall-a"}, {"key", "Enter"}}), 1);
  EXPECT_EQ(name.name(), "WALL-A");
  const std::string tooLong(32, 'n');
  std::string message;
  message = said(
      [&] {
        // The refusal leaves the box open, so the script needs the Escape to end the edit, which
        // then gives 2.
        EXPECT_EQ(edit(name, {{"set", kCellBox, tooLong},
                              {"key", "Enter"},
                              {"answer", "ok"},
                              {"key", "Escape"}}),
                  2);
      },
      false);
  EXPECT_NE(message.find("at most 31 characters"), std::string::npos) << message;
  // An empty name is refused by the box even when the cell allows empty values.
  name.setAllowsEmpty(true);
  message = said(
      [&] {
        EXPECT_EQ(
            edit(name,
                 {{"set", kCellBox, ""}, {"key", "Enter"}, {"answer", "ok"}, {"key", "Escape"}}),
            2);
      },
      false);
  EXPECT_NE(message.find("Please enter a value for \"Name\""), std::string::npos) << message;
  // Neither refused edit reached the cell, so the name from the first one is still there.
  EXPECT_EQ(name.name(), "WALL-A");
}

// The name box of a name cell checks the name before the cell hears of it:
// an invalid name is refused with the typed text, and with mixed values
// allowed the mixed word is taken without reaching the cell.
TEST_F(QorUiCellTest, TheNameBoxChecksTheNameBeforeTheCell)
{
  QorUiCellSymbolName cell;
  cell.setValueFromText("OLD");
  // The box is used here without being shown: validateText() reads the text of the window it is
  // given, for which a plain edit control will do.
  QorEditBoxSymbolNameCell box(&cell, "Name");
  CWnd source;
  ASSERT_TRUE(source.CreateEx(0, "Edit", "", WS_POPUP, {0, 0, 100, 20}, nullptr, 0));
  source.SetWindowText("a<b");
  EXPECT_EQ(said([&] { EXPECT_FALSE(box.validateText(&source, true)); }),
            kBox + "\"a<b\" is not a valid name.\n");
  box.allowVaries = true;
  source.SetWindowText("*Varies*");
  EXPECT_TRUE(box.validateText(&source, true));
  EXPECT_TRUE(box.varies);
  source.SetWindowText("Oak");
  // An ordinary name clears the mixed state that the call before had set, and this time the text
  // goes on to the cell.
  EXPECT_TRUE(box.validateText(&source, true));
  EXPECT_FALSE(box.varies);
  EXPECT_EQ(cell.name(), "Oak"); // long names are on: kept as typed
  source.DestroyWindow();
}

// Without a parent window the answer is 2, the same as for a cancelled edit, so a caller needs no
// separate case. A box bound to no cell refuses whatever it is asked to check.
TEST(QorUiCellEditNoWindow, WithoutAParentNothingIsEdited)
{
  QorUiCellInt cell;
  EXPECT_EQ(cell.edit(nullptr, {0, 0, 10, 10}), 2);
  QorEditBoxCell unbound(nullptr, "");
  EXPECT_FALSE(unbound.validateText(nullptr, false));
}

} // namespace
