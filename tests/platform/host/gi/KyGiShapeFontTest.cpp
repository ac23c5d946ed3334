// KyGiShapeFontTest.cpp - shape files found by name, kept while unchanged, and
// shapes of a drawing drawn from the shape file its text styles load.
#include "KyGiShapeFont.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>

#include "KyDbShape.h"
#include "KyGeLineSeg3d.h"
#include "KyGiRecorder.h"
#include "KyGiTestShapeFont.h"
#include "KyGiTestUtil.h"

namespace {

// "BOX": pen down, 8 right, 8 up (the font's "above" is 8, so one shape high).
const KyGiTestShape kBox{0x81, "BOX", {0x01, 0x80, 0x84, 0x00}};
// "TICK": a unit step right, then a pen-up step back and a unit step up.
const KyGiTestShape kTick{0x82, "tick", {0x01, 0x10, 0x02, 0x18, 0x01, 0x14, 0x00}};
// The text font's "tick" is one long stroke.
const KyGiTestShape kOtherTick{0x82, "tick", {0x01, 0x40, 0x00}};

// Binary mode keeps the signature's "\r\n" as it stands, and truncation drops what an earlier,
// longer file held. The stream closes on return, so a caller can read the file back at once.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

/// Shape files in a folder of their own, found through the support path.
class KyGiShapeFileTest : public ::testing::Test {
protected:
  // The variable belongs to the whole process, so TearDown must take it out again or later tests
  // would search a folder that is gone.
  void SetUp() override { setenv("QOR_SUPPORT_PATH", folder.path("").c_str(), 1); }
  void TearDown() override { unsetenv("QOR_SUPPORT_PATH"); }

  // Built before SetUp runs, which needs its path. The running test's name is part of the folder's
  // name, so tests of this fixture don't share files.
  KyGiTempFolder folder{std::string("shapes-") +
                        testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(KyGiShapeFileTest, ShapesKeepTheirNamesAndAreFoundWithoutCase)
{
  KyGiShapeFont font;
  ASSERT_EQ(font.read(kygiTestShapeFont({kBox, kTick})), KyGiShapeFont::ReadStatus::eOk);
  // The 8 is the first of the six information bytes kygiTestShapeFont writes after the font's
  // name.
  EXPECT_EQ(font.above(), 8);
  for (const char* name : {"BOX", "box", "Box"}) {
    const KyGiShape* shape = font.shapeNamed(name);
    ASSERT_NE(shape, nullptr) << name;
    EXPECT_EQ(shape->code, 0x81) << name;
  }
  ASSERT_NE(font.shapeNamed("TICK"), nullptr);
  // Only the lookup ignores case; the shape keeps the spelling of the file.
  EXPECT_EQ(font.shapeNamed("TICK")->name, "tick");
  // A name must match in full: one that is longer, a mere beginning or empty finds nothing.
  EXPECT_EQ(font.shapeNamed("BOXES"), nullptr);
  EXPECT_EQ(font.shapeNamed("BO"), nullptr);
  EXPECT_EQ(font.shapeNamed(""), nullptr);

  std::vector<std::uint8_t> notAFont = kygiTestShapeFont({kBox});
  // Byte 3 is the "o" of the signature, so the file is refused for its kind although the rest is
  // intact.
  notAFont[3] = 'x';
  EXPECT_EQ(font.read(notAFont), KyGiShapeFont::ReadStatus::eNotAShapeFile);
  // A failed read also empties the font: the BOX of the earlier good read must not linger.
  EXPECT_FALSE(font.isValid());
  EXPECT_EQ(font.shapeNamed("BOX"), nullptr);
  EXPECT_EQ(font.above(), 0);
}

TEST_F(KyGiShapeFileTest, DrawingReportsPushesAndPopsOfDamagedShapes)
{
  // A 6 pops the position and a 5 pushes it. The first pop finds nothing, four pushes fill the
  // stack, the fifth is one too many, and the last pop succeeds: two problems from seven bytes.
  const KyGiTestShape damaged{1, "D", {6, 5, 5, 5, 5, 5, 6}};
  KyGiShapeFont font;
  ASSERT_EQ(font.read(kygiTestShapeFont({damaged})), KyGiShapeFont::ReadStatus::eOk);
  std::vector<std::pair<KyGiShapeFont::DrawProblem, std::uint16_t>> heard;
  KyGiShapeFont::Curves curves;
  const std::uint16_t code = 1;
  font.drawShapes(std::span(&code, 1), curves, false, 1.0,
                  [&](KyGiShapeFont::DrawProblem problem, std::uint16_t shape) {
                    heard.emplace_back(problem, shape);
                  });
  using P = KyGiShapeFont::DrawProblem;
  // The vectors compare in order, so the problems must be heard as the definition runs, each with
  // the code of its shape.
  EXPECT_EQ(heard, (std::vector<std::pair<P, std::uint16_t>>{{P::ePopOfEmptyStack, 1},
                                                             {P::ePushOnFullStack, 1}}));
}

TEST_F(KyGiShapeFileTest, FilesAreReadAgainOnlyWhenTheyChange)
{
  const std::string path = folder.path("lib.shx");
  writeFile(path, kygiTestShapeFont({kBox}));
  EXPECT_EQ(KyGiShapeFont::findFile("lib"), path);
  EXPECT_EQ(KyGiShapeFont::findFile("lib.shx"), path);
  // The file exists, yet a name with a folder in it, even its full path, finds nothing; nor does
  // an empty one.
  for (const std::string& name :
       {std::string("../lib"), folder.path("lib.shx"), std::string("sub/lib"), std::string()})
    EXPECT_EQ(KyGiShapeFont::findFile(name), "") << name;
  const auto first = kygiShapeFileAt(path);
  ASSERT_TRUE(first);
  // Compared by identity: an unchanged file gives the very same font object, not an equal one.
  EXPECT_EQ(kygiShapeFileAt(path), first);
  // The new font is 75 bytes against 59, so the files differ in size and not only in their time of
  // writing.
  writeFile(path, kygiTestShapeFont({kBox, kTick}));
  const auto second = kygiShapeFileAt(path);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_NE(second->shapeNamed("tick"), nullptr);
  // A file that turns bad gives null; the font read from it before is not handed out in its place.
  writeFile(path, {1, 2, 3});
  EXPECT_EQ(kygiShapeFileAt(path), nullptr);
  EXPECT_EQ(kygiShapeFileAt(folder.path("missing.shx")), nullptr);
}

// A file that can't be read, or is too large to be a font, is damage, not a
// file of another kind: it is never read into memory.
TEST_F(KyGiShapeFileTest, MissingAndOversizedFilesAreDamaged)
{
  KyGiShapeFont font;
  EXPECT_EQ(font.readFile(folder.path("missing.shx")), KyGiShapeFont::ReadStatus::eDamaged);
  const std::string huge = folder.path("huge.shx");
  writeFile(huge, kygiTestShapeFont({kBox}));
  // One byte over 64 MiB. Growing the file keeps the valid font at its start, so only the size can
  // be the reason for refusal.
  std::filesystem::resize_file(huge, (64u << 20) + 1);
  EXPECT_EQ(font.readFile(huge), KyGiShapeFont::ReadStatus::eDamaged);
  EXPECT_FALSE(font.isValid());
}

/// A drawing whose text styles load a text font and the shape file "lib".
class KyGiShapeDrawTest : public KyGiShapeFileTest {
protected:
  // The base must come first, as it sets the support path by which the styles' bare file names are
  // found.
  void SetUp() override
  {
    KyGiShapeFileTest::SetUp();
    writeFile(folder.path("lib.shx"), kygiTestShapeFont({kBox, kTick}));
    writeFile(folder.path("other.shx"), kygiTestShapeFont({kOtherTick}));
    KyDbOpenGuard<KyDbTextStyleTable> styles(db.textStyleTableId(), KyDbOpenMode::eForWrite);
    for (const auto& [name, file, shapes] :
         {std::tuple{"Notes", "other", false}, std::tuple{"Shapes", "lib", true}}) {
      auto style = std::make_unique<KyDbTextStyleTableRecord>();
      style->setName(name);
      style->setFileName(file);
      style->setIsShapeFile(shapes);
      KyDbObjectId id;
      // A fatal failure in SetUp keeps the test body from running, so no test draws with only some
      // of the styles.
      ASSERT_EQ(styles->add(std::move(style), id), Kymo::eOk);
    }
  }
  // The position is fixed at (10, 5), where the expected points of the drawing tests begin.
  KyDbObjectId addShape(const std::string& name, double size, double rotation, double width)
  {
    auto shape = std::make_unique<KyDbShape>();
    shape->setPosition({10, 5, 0});
    shape->setName(name);
    shape->setSize(size);
    shape->setRotation(rotation);
    shape->setWidthFactor(width);
    return addEntity(db, std::move(shape));
  }
  KyGiDisplayList draw(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    return recorder.record(*entity.get());
  }

  KyDbDatabase db;
  // Takes the address of db and so is declared after it, which also destroys it first. Its
  // notDrawn list gathers over the draws of a test.
  KyGiRecorder recorder{&db};
};

void expectPoints(const KyGiPrimitive& primitive, std::vector<KyGePoint3d> want)
{
  ASSERT_EQ(primitive.kind, KyGiPrimitiveKind::kPolyline);
  // Must stop here on a mismatch, since the loop indexes both lists by the wanted size.
  ASSERT_EQ(primitive.points.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(primitive.points[i].isEqualTo(want[i], KyGeTol(1e-9, 1e-9)))
        << i << ": " << primitive.points[i].x << "," << primitive.points[i].y;
}

TEST_F(KyGiShapeDrawTest, ShapesDrawAtTheirSizeWidthAndTurn)
{
  // Size 2 over the file's 8 units: a unit step is a quarter; wider twice
  // along the shape's x, which the turn points up.
  const KyDbObjectId id = addShape("box", 2.0, std::numbers::pi / 2, 2.0);
  const KyGiDisplayList list = draw(id);
  ASSERT_EQ(list.primitives.size(), 2u);
  // 8 units at a quarter, doubled by the width, make 4, turned to point up: y goes from 5 to 9.
  expectPoints(list.primitives[0], {{10, 5, 0}, {10, 9, 0}});
  // The up stroke is 8 quarters, 2, without the width, and the turn points it left: x goes from 10
  // to 8.
  expectPoints(list.primitives[1], {{10, 9, 0}, {8, 9, 0}});
  EXPECT_EQ(recorder.notDrawn().size(), 0u);
}

TEST_F(KyGiShapeDrawTest, SlantLeansTheUpStrokes)
{
  const KyDbObjectId id = addShape("BOX", 8.0, 0.0, 1.0);
  {
    // The inner block closes the shape before draw opens it again for reading.
    KyDbOpenGuard<KyDbShape> shape(id, KyDbOpenMode::eForWrite);
    shape->setOblique(std::numbers::pi / 4);
  }
  const KyGiDisplayList list = draw(id);
  ASSERT_EQ(list.primitives.size(), 2u);
  expectPoints(list.primitives[0], {{10, 5, 0}, {18, 5, 0}});
  // At size 8 a unit step is 1. Leaning by 45 degrees moves a point right by as much as it rises,
  // so 8 up also goes 8 right, from 18 to 26.
  expectPoints(list.primitives[1], {{18, 5, 0}, {26, 13, 0}});
}

TEST_F(KyGiShapeDrawTest, OnlyShapeFilesLendTheirShapesAndMissingOnesAreNamed)
{
  // "tick" is in both files; only the shape file's style lends it.
  const KyGiDisplayList tick = draw(addShape("TICK", 8.0, 0.0, 1.0));
  // The text font's "tick" would give a single stroke, so two show which file was used.
  ASSERT_EQ(tick.primitives.size(), 2u);
  // The pen-up step draws nothing but takes the pen back to x 10, where the up stroke starts.
  expectPoints(tick.primitives[1], {{10, 5, 0}, {10, 6, 0}});
  EXPECT_TRUE(draw(addShape("NOSUCH", 1.0, 0.0, 1.0)).primitives.empty());
  // One entry, from NOSUCH alone: the tick drawn before it by the same recorder left none.
  ASSERT_EQ(recorder.notDrawn().size(), 1u);
  EXPECT_NE(recorder.notDrawn().begin()->first.find("shape"), std::string::npos);
  {
    KyDbOpenGuard<KyDbTextStyleTable> styles(db.textStyleTableId(), KyDbOpenMode::eForRead);
    KyDbObjectId id;
    ASSERT_EQ(styles->getAt("Shapes", id), Kymo::eOk);
    // The temporary guard ends with the statement, so the style is closed before the next draw.
    KyDbOpenGuard<KyDbTextStyleTableRecord>(id, KyDbOpenMode::eForWrite)->setIsShapeFile(false);
  }
  EXPECT_TRUE(draw(addShape("BOX", 1.0, 0.0, 1.0)).primitives.empty());
}

TEST_F(KyGiShapeDrawTest, BothFileFormatsKeepWhichStylesLoadShapeFiles)
{
  const KyDbObjectId id = addShape("BOX", 8.0, 0.0, 1.0);
  const std::string drawn = kygiDumpDisplayList(draw(id));
  for (const char* file : {"shapes.dxf", "shapes.qdf"}) {
    const std::string path = folder.path(file);
    ASSERT_EQ(std::string(file).ends_with("dxf") ? db.dxfOut(path) : db.saveAs(path), Kymo::eOk);
    // A new database for each format, so what is checked can only have come from the file.
    KyDbDatabase reread;
    ASSERT_EQ(reread.readDrawingFile(path), Kymo::eOk) << reread.lastFileMessage();
    KyGiRecorder again(&reread);
    KyDbOpenGuard<KyDbBlockTableRecord> space(reread.modelSpaceId(), KyDbOpenMode::eForRead);
    std::size_t shapes = 0;
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
      KyDbOpenGuard<KyDbShape> shape(it.objectId(), KyDbOpenMode::eForRead);
      ASSERT_TRUE(shape) << file;
      ++shapes;
      // Both strokes appear only if the name, the style's flag and its file name survived, as the
      // shapes themselves come from lib.shx.
      EXPECT_EQ(again.record(*shape.get()).primitives.size(), 2u) << file;
    }
    // Without this count an empty model space would pass, as the loop would check nothing.
    EXPECT_EQ(shapes, 1u) << file;
    KyDbOpenGuard<KyDbTextStyleTable> styles(reread.textStyleTableId(), KyDbOpenMode::eForRead);
    // Checking both styles catches a format that sets the flag on every style as well as one that
    // drops it.
    for (const auto& [name, shapeFile] : {std::pair{"Notes", false}, std::pair{"Shapes", true}}) {
      KyDbObjectId style;
      ASSERT_EQ(styles->getAt(name, style), Kymo::eOk) << file << " " << name;
      KyDbOpenGuard<KyDbTextStyleTableRecord> record(style, KyDbOpenMode::eForRead);
      EXPECT_EQ(record->isShapeFile(), shapeFile) << file << " " << name;
    }
  }
  EXPECT_FALSE(drawn.empty());
}

} // namespace
