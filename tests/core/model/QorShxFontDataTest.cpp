// QorShxFontDataTest.cpp - shape fonts: finding and reading them, refusing
// damaged ones, and the curves their shapes draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

#include <unistd.h>

#include "KyGeCircArc3d.h"
#include "KyGeLineSeg3d.h"
#include "QorShxFontData.h"
#include "KyGiTestShapeFont.h"

namespace {

using Curves = std::vector<std::unique_ptr<KyGeCurve3d>>;

// Builds small shape fonts in memory, reads them with QorShxFontData and checks the curves that
// their text draws. Most tests go through two helpers: fontOf turns a list of shapes into a font
// and expects the read to succeed, and draw returns the curves of a text as a list that owns them.
// Damaged fonts go to read directly, as a refusal is wanted there. The last tests write font files
// to a folder of their own and find them by name through QOR_SUPPORT_PATH.
QorShxFontData fontOf(const std::vector<KyGiTestShape>& shapes)
{
  QorShxFontData font;
  EXPECT_TRUE(font.read(kygiTestShapeFont(shapes)));
  return font;
}

Curves draw(const QorShxFontData& font, std::string_view text, double scale = 1,
            bool vertical = false)
{
  Curves curves;
  font.drawText(text, curves, vertical, scale);
  return curves;
}

// The cast is unchecked, so the caller must know from the shape's bytes that curve i is a line and
// not an arc. An index past the end throws from at() and fails the test.
KyGeLineSeg3d& segment(const Curves& curves, std::size_t i)
{
  return static_cast<KyGeLineSeg3d&>(*curves.at(i));
}

// x and y get a tolerance because arcs and scales round; z is compared exactly because text is
// drawn flat in the plane z = 0.
void expectPoint(const KyGePoint3d& p, double x, double y)
{
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_EQ(p.z, 0);
}

// "I": pen down, up one unit, pen up, right one unit.
const KyGiTestShape kLetterI{'I', "I", {0x01, 0x14, 0x02, 0x10, 0x00}};

TEST(QorShxFontDataTest, LetterIIsOneSegmentAtTheScale)
{
  const QorShxFontData font = fontOf({kLetterI});
  EXPECT_EQ(font.fontName(), "test font");
  const Curves curves = draw(font, "I", 2.5);
  ASSERT_EQ(curves.size(), 1u);
  expectPoint(segment(curves, 0).startPoint(), 0, 0);
  expectPoint(segment(curves, 0).endPoint(), 0, 2.5);
  // The pen carries over: the second "I" starts where the first left off.
  const Curves two = draw(font, "II?");
  // Two curves from three characters: the font has no shape for "?", which adds nothing. The first
  // "I" goes up one and then right one with the pen up, so the second starts at (1, 1).
  ASSERT_EQ(two.size(), 2u);
  expectPoint(segment(two, 1).startPoint(), 1, 1);
}

// Takes the bytes by value, so the caller's good font stays whole for the next case and calls can
// be nested to change two bytes.
std::vector<std::uint8_t> withByte(std::vector<std::uint8_t> bytes, std::size_t at,
                                   std::uint8_t value)
{
  bytes.at(at) = value;
  return bytes;
}

TEST(QorShxFontDataTest, DamagedFontsAreRefusedWhole)
{
  const std::vector<std::uint8_t> good = kygiTestShapeFont({kLetterI});
  // Header: 25 signature, 4 entries, 2 header length, 10 name, 6 info; then the shape.
  const std::size_t shape = 25 + 4 + 2 + 10 + 6;
  // The header length sits at bytes 29 and 30: 5 is less than the 6 info bytes, and 0xFF in both
  // gives 65535, far past the end. The shape starts at 25 + 4 + 2 + 10 + 6 = 47, so its cases
  // change byte 49.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"SignatureByte", withByte(good, 5, 'X')},
      {"SignatureEnd", withByte(good, 24, 0)},
      {"ShorterThanFirstRead", {good.begin(), good.begin() + 39}},
      {"NoEntries", withByte(good, 25, 0)},
      {"HeaderBelowInfo", withByte(good, 29, 5)},
      {"HeaderPastEnd", withByte(withByte(good, 29, 0xFF), 30, 0xFF)},
      {"DefinitionShorterThanName", withByte(good, shape + 2, 1)},
      {"DefinitionPastEnd", withByte(good, shape + 2, 200)},
      {"MoreEntriesThanRecords", withByte(good, 25, 3)},
      {"Empty", {}},
  };
  for (const Case& c : cases) {
    QorShxFontData font;
    EXPECT_FALSE(font.read(c.bytes)) << c.name;
    EXPECT_FALSE(font.isValid()) << c.name;
    EXPECT_TRUE(font.characters().empty()) << c.name;
    // Drawing with a refused font must do nothing, so callers need not test isValid first.
    EXPECT_TRUE(draw(font, "I").empty()) << c.name;
  }
}

struct ShapeCase {
  const char* name;
  std::vector<std::uint8_t> definition;
  // Counts the curves of this definition alone; the probe segment that follows comes on top.
  std::size_t curves;
  double penX, penY; // where a final pen-down unit step up starts
};

// Each definition is followed by "pen down, up one": the last segment shows the pen.
const ShapeCase kShapes[] = {
    {"VectorUpDrawsOne", {0x14}, 1, 0, 1},
    {"PenUpMovesOnly", {0x02, 0x10}, 0, 1, 0},
    {"OctantFullCircleKeepsPen", {0x0A, 1, 0x00}, 1, 0, 0},
    {"OctantQuarterArc", {0x0A, 1, 0x02}, 1, -1, 1},
    {"DisplacementWithPenUp", {0x02, 0x08, 3, 0xFE}, 0, 3, -2},
    {"DisplacementPairsEndAtZero", {0x09, 1, 0, 0, 1, 0, 0, 0x02, 0x10}, 2, 2, 1},
    {"SkipInHorizontalSkipsCommandAndBytes", {0x0E, 0x08, 5, 5}, 0, 0, 0},
    {"FifthPushIgnored", {0x02, 5, 5, 5, 5, 0x10, 5, 0x10, 6}, 0, 0, 0},
    {"PopOfEmptyStackIgnored", {0x02, 0x10, 6}, 0, 1, 0},
    {"PushPopReturns", {0x02, 5, 0x30, 6, 0x04}, 0, 0, 0},
    {"DivideByZeroKeepsScale", {0x02, 0x03, 0, 0x10}, 0, 1, 0},
    {"MultiplyThenDivide", {0x02, 0x04, 4, 0x03, 2, 0x10}, 0, 2, 0},
    {"BulgeZeroIsSegment", {0x0C, 2, 0, 0}, 1, 2, 0},
    {"BulgeHalfCircle", {0x0C, 2, 0, 127}, 1, 2, 0},
    {"BulgeArcsThenPenUp", {0x0D, 2, 0, 127, 2, 0, 0, 0, 0, 0, 0x10}, 2, 5, 0},
    {"FractionalArc", {0x0B, 0, 0, 0, 1, 0x02}, 1, -1, 1},
    // Damage: parameters that run past the definition end it.
    {"DisplacementCutShort", {0x02, 0x08, 3}, 0, 0, 0},
    {"PairsWithoutEnd", {0x02, 0x09, 1, 0, 1, 0}, 0, 2, 0},
    {"TriplesWithoutEnd", {0x0D, 2, 0, 0, 2}, 1, 2, 0},
};

// The definition under test becomes "A", and "B" draws one segment from wherever "A" left the pen.
// In FifthPushIgnored four pushes save (0, 0) and the fifth, at (1, 0), is dropped, so the pop
// goes back to (0, 0). In DisplacementWithPenUp the byte 0xFE counts as -2, which puts the pen at
// (3, -2).
TEST(QorShxFontDataTest, CommandsMoveAndDrawAsTheirBytesSay)
{
  for (const ShapeCase& c : kShapes) {
    std::vector<std::uint8_t> definition = c.definition;
    const QorShxFontData font =
        fontOf({{'A', "A", definition}, {'B', "B", {0x01, 0x14}}, kLetterI});
    const Curves curves = draw(font, "AB");
    ASSERT_EQ(curves.size(), c.curves + 1) << c.name;
    // "B" opens with its own pen-down, so it draws even after a definition that lifted the pen.
    // Its segment follows the c.curves curves of "A", hence this index.
    const auto& probe = segment(curves, c.curves);
    expectPoint(probe.startPoint(), c.penX, c.penY);
  }
}

// An arc that starts at octant 0 has the pen at its rightmost point, so the centre lies one radius
// to the left. Radius 1 at scale 3 gives the centre (-3, 0); radius 2 over four octants of 45
// degrees ends at (-4, 0).
TEST(QorShxFontDataTest, ArcsHaveTheirRadiusAndPen)
{
  const QorShxFontData font = fontOf({{'O', "O", {0x0A, 1, 0x00}}, {'Q', "Q", {0x0A, 2, 0x04}}});
  const Curves circle = draw(font, "O", 3);
  ASSERT_EQ(circle.size(), 1u);
  const auto& c = static_cast<KyGeCircArc3d&>(*circle[0]);
  EXPECT_NEAR(c.radius(), 3, 1e-9);
  expectPoint(c.center(), -3, 0);
  // A half circle counter-clockwise from octant 0 ends opposite the start.
  const Curves half = draw(font, "Q");
  const auto& h = static_cast<KyGeCircArc3d&>(*half.at(0));
  EXPECT_NEAR(h.radius(), 2, 1e-9);
  expectPoint(h.center(), -2, 0);
  expectPoint(h.endPoint(), -4, 0);
}

// 0x0E drops the command after it in horizontal text, here 0x14, and leaves the step right: one
// curve. Vertical text runs both steps.
TEST(QorShxFontDataTest, SkipOnlyInHorizontalText)
{
  const QorShxFontData font = fontOf({{'S', "S", {0x0E, 0x14, 0x10}}});
  EXPECT_EQ(draw(font, "S", 1, false).size(), 1u);
  EXPECT_EQ(draw(font, "S", 1, true).size(), 2u);
}

TEST(QorShxFontDataTest, SelfCallingShapesEnd)
{
  // Calls itself and twice its neighbour: both depth and total work are bounded.
  const QorShxFontData font = fontOf({{'R', "R", {0x14, 0x07, 'R', 0x07, 'T', 0x07, 'T'}},
                                      {'T', "T", {0x07, 'R', 0x07, 'R', 0x10}}});
  const Curves curves = draw(font, "RRRR");
  EXPECT_FALSE(curves.empty());
  // The cap, 262144 curves, holds for the whole text, so four characters must not get four times
  // as much. What was drawn before the limit is kept.
  EXPECT_LE(curves.size(), std::size_t(1) << 18);
}

class QorShxFontFileTest : public testing::Test {
protected:
  void SetUp() override
  {
    // The process id and the test's name make the folder unique, so tests running at the same time
    // don't remove each other's files.
    mFolder = std::filesystem::temp_directory_path() /
              ("qor-shx-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(mFolder);
    // The first folder doesn't exist, so each lookup also shows that the search goes on past it.
    // The variable must be set before a font is made by name.
    setenv("QOR_SUPPORT_PATH", ("/nonexistent:" + mFolder.string()).c_str(), 1);
  }
  void TearDown() override
  {
    unsetenv("QOR_SUPPORT_PATH");
    std::filesystem::remove_all(mFolder);
  }
  void write(const std::string& file, const std::vector<std::uint8_t>& bytes)
  {
    std::ofstream out(mFolder / file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::filesystem::path mFolder;
};

// The font's inner name, "roman", differs from its file's, "romanx", which shows that fontName
// comes from the file's content and not from the name asked for.
TEST_F(QorShxFontFileTest, FindsByNameWithOrWithoutExtension)
{
  write("romanx.shx", kygiTestShapeFont({kLetterI}, "roman"));
  for (const char* name : {"romanx.shx", "romanx"}) {
    const QorShxFontData font(name);
    EXPECT_TRUE(font.isValid()) << name;
    EXPECT_FALSE(font.usedFallback()) << name;
    EXPECT_EQ(font.fontName(), "roman") << name;
  }
}

TEST_F(QorShxFontFileTest, MissingDamagedOrPathNamesFallBackToTxt)
{
  write("broken.shx", withByte(kygiTestShapeFont({kLetterI}), 0, 'X'));
  write("txt.shx", kygiTestShapeFont({kLetterI}, "txt"));
  // The folder has to exist before write is called, as an ofstream doesn't create one. The file in
  // it is a good font, so the path names below fall back because of their form and not because
  // nothing is there.
  std::filesystem::create_directories(mFolder / "sub");
  write("sub/outside.shx", kygiTestShapeFont({kLetterI}, "outside"));
  // Names from drawings never reach files outside the search path's folders.
  const std::string absolute = (mFolder / "sub" / "outside").string();
  for (const std::string& name :
       {std::string("missing"), std::string("broken.shx"), std::string("sub/outside"),
        std::string("../sub/outside"), absolute, std::string()}) {
    const QorShxFontData font(name);
    EXPECT_TRUE(font.isValid()) << name;
    EXPECT_TRUE(font.usedFallback()) << name;
    EXPECT_EQ(font.fontName(), "txt") << name;
  }
  // With txt.shx gone too, the font is invalid but still reports that it tried the fallback.
  std::filesystem::remove(mFolder / "txt.shx");
  const QorShxFontData none("missing");
  EXPECT_FALSE(none.isValid());
  EXPECT_TRUE(none.usedFallback());
}

} // namespace
