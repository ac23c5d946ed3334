// QorGenerateSectionTest.cpp - sections and elevations from a section line:
// the classification of result lines by a style's components, the 2d
// section of two overlapping boxes with and without hidden lines, the 3d
// result made and updated, and what a cancel or a line without direction
// leaves behind.
#include "QorGenerateSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "KyDb3dSolid.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyWinDriver.h"
#include "QorCoordinateRounder.h"
#include "QorDb2dSection.h"
#include "QorDb2dSectionStyle.h"
#include "QorDbClipVol.h"
#include "QorDbClipVolRes.h"
#include "QorDbLayerKeyStyle.h"
#include "QorDbMaterialDef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepDicts.h"
#include "QorGeProfile.h"
#include "QorPanelsModuleTest.h"
#include "QorSpaces.h"
#include "QorStorageCurves.h"
#include "QorStream2dSection.h"
#include "QorStreamLumoHlr.h"
#include "QorUiDlgGenerateSection.h"
#include "QorUiDlgSmall.h"

namespace {

// ---- classification ----

KyCmColor indexColor(int index)
{
  // The setter takes a 16-bit index, so the int from the tables is narrowed here; the callers pass
  // small positive numbers only.
  KyCmColor color;
  color.setColorIndex(std::uint16_t(index));
  return color;
}

/// A style of rules: (component, class bits, colour index).
std::unique_ptr<QorDb2dSectionStyle> styleOf(std::initializer_list<std::array<int, 3>> rules)
{
  // Rules are added in the order of the list, and that order matters: the classification gives a
  // line to the first component that matches. Each rule is built on its own and then moved into
  // the style, which owns it from there on.
  auto style = std::make_unique<QorDb2dSectionStyle>();
  for (const auto& [component, bits, color] : rules) {
    auto rule = std::make_unique<QorLineWorkRule>();
    rule->setComponent(std::uint16_t(component));
    rule->setAppliesTo(std::uint32_t(bits));
    rule->setColor(indexColor(color));
    style->addRule(std::move(rule));
  }
  return style;
}

/// A stored piece of the kind, its class as its marker, in colour 1.
template <class T> std::unique_ptr<T> pieceOf(int lineClass)
{
  auto piece = std::make_unique<T>();
  // The marker carries the class through the whole pipeline: the stream hands it back as the
  // selectionMarker of each result line, and the classification reads the class from it.
  piece->setSelectionMarker(lineClass);
  piece->setColorIndex(1);
  return piece;
}

// One row of the classification table. The first three values after the name go in, the rest is
// what must come out. When taken is false the last three are not looked at.
struct ClassifyCase {
  const char* name;
  int marker;
  int color;
  bool hidden;
  bool taken;
  // Zero-based: a rule for component 5 comes out as 4. The exception is a component above 19,
  // which comes out as 15 with its own number in extended.
  int component;
  // 0 for line-work, 1 for a surface hatch line, 2 for a section hatch line. A hatch line that a
  // rule takes goes back to 0, while one that falls to the default of its class keeps its kind.
  int kind;
  // The rule's full component number when it is above 19, otherwise 0. The marker 2 in colour 4
  // matches the rule for 22, so the row expects component 15 and extended 22.
  int extended;
};

// The style: component 5 takes hidden lines of colour 3; component 22
// takes class 2 of colour 4; component 7 takes cut lines (class 1000) of colour 6.
const ClassifyCase kClassifyCases[] = {
    {"hiddenOfAHiddenLineColour", 1, 3, true, true, 4, 0, 0},
    {"hiddenOfAnotherColourIsDropped", 1, 4, true, false, 0, 0, 0},
    {"visibleOfTheHiddenColourTakesItsDefault", 1, 3, false, true, 3, 0, 0},
    {"aComponentAbove19GoesTo15WithItsNumber", 2, 4, false, true, 15, 0, 22},
    {"theRuleSharesNoBitWithAnotherClass", 3, 4, false, true, 5, 0, 0},
    {"cutLinesOfTheRuleColour", 1000, 6, false, true, 6, 0, 0},
    {"cutLinesOfAnotherColourGoToComponent0", 1000, 1, false, true, 0, 0, 0},
    {"class7WithoutARuleGoesTo9", 7, 1, false, true, 9, 0, 0},
    {"class10", 10, 1, false, true, 12, 0, 0},
    {"class0", 0, 1, false, true, 2, 0, 0},
    {"theOuterRing", 1001, 1, false, true, 13, 0, 0},
    {"theInnerRing", 1002, 1, false, true, 14, 0, 0},
    {"aClassAbove10HasNoDefault", 11, 1, false, false, 0, 0, 0},
    {"aNegativeClassHasNoDefault", -3, 1, false, false, 0, 0, 0},
    {"hatchKindOneIsASurfaceLine", 50000 + 7, 1, false, true, 9, 1, 0},
    {"otherHatchesAreSectionLines", 100000 + 7, 1, false, true, 9, 2, 0},
    {"aHatchOfClass0", 50000, 1, false, true, 2, 1, 0},
    {"aRuleTakingAHatchLineMakesItLineWork", 50000 + 2, 4, false, true, 15, 0, 22},
};

/// The style's records need the panel module's classes: loaded once for
/// the whole table.
class QorClassifySectionLine : public QorPanelsModuleTest {
protected:
  void SetUp() override
  {
    QorPanelsModuleTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to build
    // styles without the module's classes. The message is what the load printed.
    ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
  }
};

TEST_F(QorClassifySectionLine, TheFirstMatchingComponentOrTheDefaultTakesTheLine)
{
  // The second number of each rule is a mask of class bits: 2 stands for hidden lines, 8 for class
  // 2 and 1 for cut lines. A line must match both a bit and the colour. Marker 3 in colour 4 has
  // bit 16, misses the rule for component 22 in spite of its colour, and so falls to the default
  // of class 3, which is 5.
  const auto style = styleOf({{5, 2, 3}, {22, 8, 4}, {7, 1, 6}});
  for (const ClassifyCase& c : kClassifyCases) {
    SCOPED_TRACE(c.name);
    QorHlrPrimitiveProperties properties;
    properties.selectionMarker = c.marker;
    properties.color = indexColor(c.color);
    // Declared inside the loop so that no case can pass on values left by the one before it.
    QorSectionLineClassification out;
    ASSERT_EQ(qorClassifySectionLine(*style, properties, c.hidden, out), c.taken);
    if (!c.taken)
      continue;
    EXPECT_EQ(out.componentIndex, c.component);
    EXPECT_EQ(out.lineKind, c.kind);
    EXPECT_EQ(out.extendedIndex, c.extended);
  }
}

TEST_F(QorClassifySectionLine, OnlyComponentsTakingHiddenLinesGiveTheirColours)
{
  // Component 6 has only the bit of class 1, so its colour 4 must be missing from the result.
  // Component 7 has the hidden bit beside that of class 1, which is enough for its colour 6 to
  // count. The colours come back in the order of the rules.
  const auto style = styleOf({{5, 2, 3}, {6, 4, 4}, {7, 2 | 4, 6}});
  const std::vector<KyCmColor> colors = qorSectionHiddenLineColors(*style);
  EXPECT_EQ(colors, (std::vector<KyCmColor>{indexColor(3), indexColor(6)}));
}

TEST(QorSectionClassBits, CutLinesHaveBit1ClassesOneToTenTheirOwnAndOthersNone)
{
  // A class n from 1 to 10 has the bit 1 << (n + 1): class 1 gives 4 and class 10 gives 2048. Cut
  // lines have bit 1. No class yields 2, since that bit speaks of hidden lines and not of a class.
  // The rows for 0, 11, 1001, 1999 and -1 pin down the edges of the range, where a rule can match
  // nothing.
  const std::map<int, std::uint32_t> expected = {
      {1000, 1}, {1, 4},    {2, 8},     {3, 16}, {4, 32}, {5, 64},   {6, 128},  {7, 256},
      {8, 512},  {9, 1024}, {10, 2048}, {0, 0},  {11, 0}, {1001, 0}, {1999, 0}, {-1, 0}};
  for (const auto& [lineClass, bits] : expected)
    EXPECT_EQ(qorSectionClassBits(lineClass), bits) << lineClass;
}

// ---- rounding ----

struct RoundCase {
  const char* name;
  // The bound with the larger magnitude decides the digits, whatever its sign: -10 to 1000 and
  // -1000 to 10 both round to hundredths, while a bound of 3e7 rounds to hundreds, 12345678.9
  // becoming 12345700. With bounds of practically zero the value comes back as it was.
  double low, high, value, rounded;
};
const RoundCase kRoundCases[] = {
    {"hundredthsBelowAThousand", -10, 1000, 12.3456, 12.35},
    {"theSignIsKept", -1000, 10, -12.3456, -12.35},
    {"halfwayGoesAwayFromZero", 0, 1000, -0.125, -0.13},
    {"tensOfMillionsRoundToHundreds", 0, 3e7, 12345678.9, 12345700},
    {"nothingToRoundAtTheOrigin", 0, 1e-11, 0.123456789, 0.123456789},
};
class QorCoordinateRounderCase : public ::testing::TestWithParam<RoundCase> {};
TEST_P(QorCoordinateRounderCase, RoundsToTheDigitsOverTheLargestCoordinate)
{
  const RoundCase& c = GetParam();
  // The tolerance only absorbs the inexact decimal fractions of a double; it is far smaller than
  // one step of the rounding, so a value rounded to the wrong digit still fails.
  EXPECT_NEAR(QorCoordinateRounder(5.5, c.low, c.high).round(c.value), c.rounded, 1e-9);
}
// The case names become part of the test names, and GoogleTest accepts only letters, digits and
// underscores there, each name once. A new row with a blank or a repeated name would break the
// whole suite.
INSTANTIATE_TEST_SUITE_P(Cases, QorCoordinateRounderCase, ::testing::ValuesIn(kRoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a drawing with a section line ----

using Dlg = QorUiDlgGenerateSection;
// The boxes are drawn in this colour and the hidden line rule asks for the same one. If the two
// differed, the hidden edges would be dropped, because a hidden line matches by colour too.
constexpr int kBoxColor = 5;
// Segments report their component counted from 1, one more than the zero-based index of the
// classification. The hidden lines are therefore found under 5 here, and visible class 1, whose
// default index is 3, under 4.
constexpr int kHiddenComponent = 5;

class QorGenerateSectionTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // The driver is one object shared by the whole test program, so it is reset both before and
    // after each test; a script step or handler must not reach the next one.
    KyWinDriver::instance().reset();
    // Turns a complaint of the driver about a scripted dialog into a failure of the running test,
    // which would otherwise show up only indirectly, as a missing section.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    db = mDocument->database();
    // Section lines take the id of the model display set from this drawing, so the default sets
    // have to exist before addSectionLine is called.
    ASSERT_TRUE(qorEnsureDefaultDispRepSets(db));
    style = defaultSectionStyleId(db);
    ASSERT_FALSE(style.isNull());
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }

  KyDbObjectId addSolid(const KyGePoint3d& low, const KyGePoint3d& high)
  {
    auto solid = std::make_unique<KyDb3dSolid>();
    solid->setDatabaseDefaults(db);
    solid->setColorIndex(kBoxColor);
    // The checks in this helper are EXPECT and not ASSERT, because a GoogleTest ASSERT returns
    // without a value and cannot be used in a function that returns one. The same holds for the
    // other helpers that give something back.
    EXPECT_EQ(solid->setBody({1, 2, 3}, KyDbExtents(low, high)), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(solid), id), Kymo::eOk);
    return id;
  }
  /// Two boxes that run into each other, the taller one partly behind the other.
  void addOverlappingBoxes()
  {
    // Seen from the line, the first box covers x 1 to 5 and height 0 to 2 with its face at y 1.
    // The second has its face at y 2, from x 3 to 8 and up to height 3, so its edges between x 3
    // and 5 below height 2 are hidden. The first id is the front box and the second the taller
    // one; several tests rely on that order.
    boxes = {addSolid({1, 1, 0}, {5, 4, 2}), addSolid({3, 2, 0}, {8, 6, 3})};
  }
  /// A line along x from the origin, looking at +y: 10 deep, 5 high, 1 below.
  KyDbObjectId addSectionLine(std::vector<KyGePoint2d> vertices = {{0, 0}, {10, 0}})
  {
    auto line = std::make_unique<QorDbClipVol>();
    line->setVertices(vertices);
    line->setLength1(10);
    line->setLength2(10);
    line->setHeight(5);
    line->setLowerExtension(1);
    line->setDispRepSetId(qorModelDispRepSetId(db));
    // The line lists whatever boxes holds at this moment. A test that wants a line with no objects
    // calls this before adding any, and one that wants a shorter list changes the field first.
    line->setObjectIds(boxes);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(line), id), Kymo::eOk);
    return id;
  }
  void addHiddenLineRule()
  {
    // The guard closes the style when the helper returns, so the write is over before a section is
    // generated with it. An ASSERT in here leaves only this helper and not the test that called
    // it.
    KyDbOpenGuard<QorDb2dSectionStyle> opened(style, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(opened);
    auto rule = std::make_unique<QorLineWorkRule>();
    rule->setComponent(kHiddenComponent);
    // The bit for hidden lines alone. With the bit of a visible class added, the rule would draw
    // visible edges away from their default component, and the comparison of visible line-work
    // would no longer hold.
    rule->setAppliesTo(2);
    rule->setColor(indexColor(kBoxColor));
    ASSERT_EQ(opened->addRule(std::move(rule)), Kymo::eOk);
  }
  /// The worksheet answered: a 2d section (or a 3d result) in the Standard style.
  static void answerWorksheet(bool twoD)
  {
    // The answers are set down before the worksheet opens, so this has to be called ahead of
    // generate, once for each worksheet that will be shown.
    KyWinScript script;
    script.dialog(Dlg::kTemplate).click(twoD ? Dlg::kTwoD : Dlg::kThreeD);
    if (twoD)
      script.select(Dlg::kStyle, "Standard");
    script.click(IDOK);
  }
  void generate(KyDbObjectId line, KyDbObjectId existing = {}, bool show = true,
                const char* layerKey = nullptr)
  {
    // The id is passed by address, and a null one means a new result. With show false there is no
    // worksheet, so no script is needed: the run works from the line, and from the existing result
    // if there is one.
    qorGenerateSection(line, &existing, QorDbClipVolRes::desc(), layerKey, layerKey, show, nullptr);
  }

  std::vector<KyDbObjectId> modelSpace() const
  {
    // The ids come in the order of the space. The tests lean on this: an older section is expected
    // at index 0, and a result just made at the end.
    std::vector<KyDbObjectId> ids;
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      ids.push_back(it.objectId());
    return ids;
  }
  template <class T> std::vector<KyDbObjectId> objectsOf() const
  {
    std::vector<KyDbObjectId> found;
    // Opening as T fails for an object of another class, and that is the filter. The guard lives
    // for one turn of the loop, so each object is closed again before the caller opens it, perhaps
    // for write.
    for (KyDbObjectId id : modelSpace())
      if (KyDbOpenGuard<T> opened(id, KyDbOpenMode::eForRead); opened)
        found.push_back(id);
    return found;
  }
  void eraseSections()
  {
    // The list of ids is complete before the first erase, so the space is not being walked while
    // its objects go.
    for (KyDbObjectId id : objectsOf<QorDb2dSection>()) {
      KyDbOpenGuard<KyDbEntity> erased(id, KyDbOpenMode::eForWrite);
      erased->erase();
    }
  }
  std::string savedBytes(const char* name)
  {
    const std::string path = ::testing::TempDir() + "QorGenerateSection-" + name;
    // The whole drawing is written and read back as bytes, which makes the comparison cover
    // everything that is stored and not just the objects a test thinks of. The same name
    // overwrites the file of an earlier call.
    EXPECT_EQ(db->saveAs(path), Kymo::eOk);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  /// Segments of the one 2d section, by component: (x0, y0, x1, y1) each.
  std::map<int, std::vector<std::array<double, 4>>> sectionSegments()
  {
    std::map<int, std::vector<std::array<double, 4>>> byComponent;
    const auto sections = objectsOf<QorDb2dSection>();
    // More than one section would make the result ambiguous, so a test that generates twice has to
    // call eraseSections in between. Without a section the map comes back empty, for the caller to
    // check.
    EXPECT_EQ(sections.size(), 1u);
    if (sections.empty())
      return byComponent;
    KyDbOpenGuard<QorDb2dSection> section(sections[0], KyDbOpenMode::eForRead);
    section->imp2d()->forEachSegmentInMarkerOrder([&](QorSectionSegment& s, std::int64_t) {
      byComponent[s.component()].push_back(
          {s.startPoint().x, s.startPoint().y, s.endPoint().x, s.endPoint().y});
    });
    return byComponent;
  }

  // Belongs to the document of the base fixture, and is valid only from SetUp to TearDown.
  KyDbDatabase* db = nullptr;
  KyDbObjectId style;
  // The objects that the next call of addSectionLine puts on its line; lines already made keep
  // their own list.
  KyDbObjectIdArray boxes;
};

/// Whether the segment runs inside the front box's face seen from the line
/// (x 1..5, height 0..2), away from its edges: an edge the box hides.
bool behindTheFrontBox(const std::array<double, 4>& s)
{
  // The midpoint stands for the whole segment. The margin of 0.01 keeps out edges that run along
  // the outline of the face, which are visible. The taller box's left edge below height 2 has its
  // midpoint at (3, 1) and counts as hidden; the part from height 2 to 3 has it at (3, 2.5) and
  // does not.
  const double x = (s[0] + s[2]) / 2, y = (s[1] + s[3]) / 2;
  return x > 1.01 && x < 4.99 && y > 0.01 && y < 1.99;
}

TEST_F(QorGenerateSectionTest, HiddenEdgesOfOverlappingBoxesGoOnlyToTheComponentTakingThem)
{
  addOverlappingBoxes();
  const KyDbObjectId line = addSectionLine();
  answerWorksheet(true);
  generate(line);
  const auto visibleOnly = sectionSegments();
  ASSERT_FALSE(visibleOnly.empty());
  EXPECT_FALSE(visibleOnly.contains(kHiddenComponent));
  for (const auto& [component, segments] : visibleOnly)
    for (const auto& s : segments)
      EXPECT_FALSE(behindTheFrontBox(s))
          << component << ": " << s[0] << "," << s[1] << " " << s[2] << "," << s[3];
  // The boxes lie behind the line: every visible edge is of class 1 (component 4).
  EXPECT_EQ(visibleOnly.begin()->first, 4);
  // Together with the check of the first key, a size of 1 proves that component 4 is the only one
  // present.
  EXPECT_EQ(visibleOnly.size(), 1u);

  // Again with a component for the boxes' hidden lines.
  eraseSections();
  addHiddenLineRule();
  answerWorksheet(true);
  generate(line);
  auto withHidden = sectionSegments();
  ASSERT_TRUE(withHidden.contains(kHiddenComponent));
  bool anyBehind = false;
  for (const auto& s : withHidden[kHiddenComponent])
    anyBehind = anyBehind || behindTheFrontBox(s);
  EXPECT_TRUE(anyBehind) << "the taller box's edges behind the front one";
  // Only the hidden lines are taken out, so what is left must equal the first run exactly, in
  // coordinates as well as in order.
  withHidden.erase(kHiddenComponent);
  EXPECT_EQ(withHidden, visibleOnly) << "the visible line-work stays as it was";
}

TEST_F(QorGenerateSectionTest, ANewSectionStandsAtTheInsertionPointWithTheLineAndStyle)
{
  addOverlappingBoxes();
  const KyDbObjectId line = addSectionLine();
  // The insertion point is typed as text for x and y only; the height of the section's location is
  // expected to be 0.
  KyWinScript()
      .dialog(Dlg::kTemplate)
      .click(Dlg::kTwoD)
      .select(Dlg::kStyle, "Standard")
      .set(Dlg::kInsertX, "20")
      .set(Dlg::kInsertY, "30")
      .click(IDOK);
  generate(line);
  const auto sections = objectsOf<QorDb2dSection>();
  ASSERT_EQ(sections.size(), 1u);
  KyDbOpenGuard<QorDb2dSection> section(sections[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(section->location().isEqualTo(KyGePoint3d(20, 30, 0)));
  EXPECT_EQ(section->styleId(), style);
  EXPECT_EQ(section->sourceId(), line);
  EXPECT_GT(section->segmentCount(), 0);
  EXPECT_EQ(section->profile(), nullptr) << "a line that cuts nothing gives no outline";
}

TEST_F(QorGenerateSectionTest, TheLineKeepsTheObjectsOfTheSectionMadeAndAResultGoneTakesThePieces)
{
  addOverlappingBoxes();
  const KyDbObjectId line = addSectionLine();
  Dlg sheet;
  qorInitGenerateSectionDialog(sheet, line, nullptr);
  // The sheet is filled in as plain data and never shown. It names one box where the line lists
  // two, so the list found on the line afterwards tells which of the two was kept.
  sheet.objects = {boxes[0]};
  sheet.styleId = style;
  qorGenerateSectionFromSheet(sheet, line, QorDbClipVolRes::desc(), nullptr, nullptr, nullptr);
  ASSERT_EQ(objectsOf<QorDb2dSection>().size(), 1u);
  KyDbOpenGuard<QorDbClipVol> opened(line, KyDbOpenMode::eForRead);
  KyDbObjectIdArray kept;
  opened->getObjectIds(kept);
  EXPECT_EQ(kept, (KyDbObjectIdArray{boxes[0]}));
  // The line must not stay open for read here, since the calls below work with it again.
  opened.close();

  QorSectionPieces pieces;
  pieces.push_back(pieceOf<QorStoragePline>(1));
  // The null id stands for a result that no longer exists. The pieces are emptied all the same, so
  // the caller has nothing left to delete.
  qorUpdateSectionResult(pieces, line, KyDbObjectId());
  EXPECT_TRUE(pieces.empty());

  // A new result chosen after a result was picked leaves the picked one alone.
  const KyDbObjectId first = objectsOf<QorDb2dSection>().at(0);
  sheet.existingId = first;
  // 0 asks for a new result and 1 for replacing the existing one. The id of the picked section
  // stays filled in, to show that the mode decides and not the id.
  sheet.replaceMode = 0;
  qorGenerateSectionFromSheet(sheet, line, QorDbClipVolRes::desc(), nullptr, nullptr, nullptr);
  const auto sections = objectsOf<QorDb2dSection>();
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0], first);
}

TEST_F(QorGenerateSectionTest, A3dResultMadeAndThenUpdatedKeepsItsIdAndLayer)
{
  addOverlappingBoxes();
  const KyDbObjectId line = addSectionLine();
  answerWorksheet(false);
  generate(line);
  const auto results = objectsOf<QorDbClipVolRes>();
  ASSERT_EQ(results.size(), 1u);
  const KyDbObjectId result = results[0];
  KyDbObjectId layer;
  {
    // The inner block matters: the result is open for write here and has to be closed before
    // generate can update it.
    KyDbOpenGuard<QorDbClipVolRes> made(result, KyDbOpenMode::eForWrite);
    EXPECT_EQ(made->clipVolumeId(), line);
    std::vector<const QorGraphicsStorage*> pieces;
    made->getStoredGraphics(pieces);
    EXPECT_FALSE(pieces.empty());
    // A result the user moved to a layer of its own: the update keeps it there.
    {
      // The layer table is closed again before the result is put on the new layer.
      KyDbOpenGuard<KyDbLayerTable> table(db->layerTableId(), KyDbOpenMode::eForWrite);
      auto record = std::make_unique<KyDbLayerTableRecord>();
      record->setName("Results");
      ASSERT_EQ(table->add(std::move(record), layer), Kymo::eOk);
    }
    ASSERT_EQ(made->setLayer(layer), Kymo::eOk);
    // The stored pieces are thrown away, so that the pieces found after the update can only come
    // from the update itself.
    ASSERT_EQ(made->setStoredGraphics({}), Kymo::eOk);
  }
  generate(line, result, false);
  EXPECT_EQ(objectsOf<QorDbClipVolRes>(), (std::vector<KyDbObjectId>{result}));
  KyDbOpenGuard<QorDbClipVolRes> updated(result, KyDbOpenMode::eForRead);
  EXPECT_EQ(updated->layerId(), layer);
  std::vector<const QorGraphicsStorage*> pieces;
  updated->getStoredGraphics(pieces);
  EXPECT_FALSE(pieces.empty());
}

TEST_F(QorGenerateSectionTest, ANewResultStandsAtTheInsertionPointAsFarFromTheOriginAsItWasFromTheLine)
{
  const struct {
    const char* what;
    // The expected place is the insertion point less the place of the line: (10, 4, 1) less (2, 0,
    // 1) gives (8, 4, 0), and inserting where the line stands gives the origin.
    KyGePoint3d lineAt, insertAt, resultAt;
  } cases[] = {
      {"a line at the origin", {0, 0, 0}, {20, 30, 0}, {20, 30, 0}},
      {"inserted where the line stands", {5, 5, 0}, {5, 5, 0}, {0, 0, 0}},
      {"a line away from the origin", {2, 0, 1}, {10, 4, 1}, {8, 4, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const KyDbObjectId line = addSectionLine();
    {
      KyDbOpenGuard<QorDbClipVol> opened(line, KyDbOpenMode::eForWrite);
      ASSERT_EQ(opened->setLocation(c.lineAt), Kymo::eOk);
    }
    // The results of earlier cases stay in the drawing, so each case counts from what is there and
    // looks at the last one.
    const auto before = objectsOf<QorDbClipVolRes>();
    QorSectionPieces pieces;
    pieces.push_back(pieceOf<QorStoragePline>(1));
    qorCreateSectionResult(pieces, line, QorDbClipVolRes::desc(), nullptr, c.insertAt);
    EXPECT_TRUE(pieces.empty());
    const auto after = objectsOf<QorDbClipVolRes>();
    ASSERT_EQ(after.size(), before.size() + 1);
    KyDbOpenGuard<QorDbClipVolRes> result(after.back(), KyDbOpenMode::eForRead);
    EXPECT_TRUE(result->location().isEqualTo(c.resultAt))
        << result->location().x << "," << result->location().y << "," << result->location().z;
  }
}

TEST_F(QorGenerateSectionTest, ANewResultGoesOnTheLayerOfItsKey)
{
  // A layer key style of one key, named by the drawing's set-up.
  QorDictLayerKeyStyle styles(db);
  ASSERT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  QorImpLayerKeyStyle* keys = QorDbLayerKeyStyle::cast(record.get())->styleImp();
  // The record comes with definitions of its own. Removing them leaves SECT as the one key, so the
  // layer found below cannot come from another definition.
  while (keys->numDefinitions() > 0)
    keys->removeDefinitionAt(0);
  auto definition = std::make_unique<QorLayerKeyDefinition>();
  definition->setKey("SECT");
  definition->setLayerName("A-Sect");
  ASSERT_EQ(keys->addDefinition(std::move(definition)), Kymo::eOk);
  ASSERT_EQ(styles.setAt("Office", std::move(record)), Kymo::eOk);
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, db);
  ASSERT_NE(setUp, nullptr);
  setUp->setLayerStandard("Office");
  // This object is opened by a plain pointer and not by a guard, so it has to be closed by hand
  // before the generation reads the layer standard from the drawing.
  setUp->close();
  addOverlappingBoxes();
  const KyDbObjectId line = addSectionLine();
  // The two results do not get in each other's way: one is a 2d section, the other a 3d result, so
  // there is still just one section for sectionSegments.
  for (const bool twoD : {true, false}) {
    SCOPED_TRACE(twoD ? "2d" : "3d");
    answerWorksheet(twoD);
    generate(line, {}, true, "SECT");
  }
  std::vector<KyDbObjectId> made = objectsOf<QorDbClipVolRes>();
  const auto sections = objectsOf<QorDb2dSection>();
  made.insert(made.end(), sections.begin(), sections.end());
  ASSERT_EQ(made.size(), 2u);
  for (KyDbObjectId id : made) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<KyDbLayerTableRecord> layer(entity->layerId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getName(), "A-Sect");
  }
  // A drawing with a layer key style works to a coarser point tolerance: the
  // lines still come back in drawing units.
  const auto bySegments = sectionSegments();
  ASSERT_TRUE(bySegments.contains(4));
  // The bottom edge of the front box, compared exactly and without a tolerance. The search accepts
  // it only in the direction from x 1 to x 5.
  EXPECT_NE(std::find(bySegments.at(4).begin(), bySegments.at(4).end(),
                      std::array<double, 4>{1, 0, 5, 0}),
            bySegments.at(4).end());
}

TEST_F(QorGenerateSectionTest, CancellingTheWorksheetOrTheProgressLeavesTheDrawingAsItWas)
{
  addOverlappingBoxes();
  const KyDbObjectId line = addSectionLine();
  // A drawing once shown has the display system's dictionaries, which the
  // first drawing of its objects makes.
  answerWorksheet(true);
  // This run is made only for its side effects, and its section is erased again. Without it the
  // dictionaries would first appear after the bytes were taken, and the files would differ for a
  // reason that has nothing to do with cancelling.
  generate(line);
  eraseSections();
  const std::string before = savedBytes("before.qdf");
  KyWinScript().dialog(Dlg::kTemplate).click(IDCANCEL);
  generate(line);
  // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both files.
  EXPECT_TRUE(savedBytes("worksheet.qdf") == before) << "cancelling the worksheet";
  // Fewer objects than the line lists: the line's list is put back.
  for (const bool twoD : {true, false}) {
    SCOPED_TRACE(twoD ? "2d" : "3d");
    Dlg sheet;
    qorInitGenerateSectionDialog(sheet, line, nullptr);
    sheet.objects = {boxes[0]};
    // 1 is the 2d section and 0 the 3d result.
    sheet.resultKind = twoD ? 1 : 0;
    sheet.styleId = style;
    QorUiDlgProgressCancel progress;
    // Cancelled before the work starts, so that the run stops at its first look at the progress
    // and not at a moment that depends on timing.
    progress.OnCancel();
    qorGenerateSectionFromSheet(sheet, line, QorDbClipVolRes::desc(), nullptr, nullptr, &progress);
    EXPECT_TRUE(savedBytes("progress.qdf") == before) << "cancelling the cut";
  }
}

TEST_F(QorGenerateSectionTest, CancellingWhileDrawingDeletesEveryPieceAndGivesNoLinework)
{
  addOverlappingBoxes();
  const KyDbObjectId line = addSectionLine();
  Dlg sheet;
  qorInitGenerateSectionDialog(sheet, line, nullptr);
  // Starts with the opposite of the expected answer, as subdivisions does with -1, so the checks
  // below fail if the call leaves either untouched.
  bool twoD = false;
  QorSectionPieces pieces;
  int subdivisions = -1;
  KyGeMatrix3d matrix;
  QorGeProfile outline;
  ASSERT_TRUE(
      qorCollectSectionPieces(sheet, line, twoD, pieces, subdivisions, nullptr, &outline, matrix));
  EXPECT_TRUE(twoD);
  EXPECT_EQ(subdivisions, 0);
  ASSERT_FALSE(pieces.empty());
  KyGeVector3d offset;
  auto stream = qorCreateSectionStream(line, offset, pieces, {});
  ASSERT_NE(stream, nullptr);
  // The length of this vector is the line's height of 5 plus its lower extension of 1.
  EXPECT_TRUE(offset.isEqualTo(KyGeVector3d(0, 0, 6))) << "the line's height and lower extension";
  QorUiDlgProgressCancel progress;
  // The progress is made after the pieces are collected, so here it is the drawing that is
  // cancelled and not the cut.
  progress.OnCancel();
  EXPECT_FALSE(qorDrawSectionPieces(*stream, pieces, line, &progress, &outline, matrix));
  EXPECT_TRUE(pieces.empty());
  EXPECT_EQ(stream->resultCount(), 0);
  // The caller ends the rendering of a stream it was given, after a cancel just as after a
  // finished drawing.
  stream->releaseRendering();
}

TEST_F(QorGenerateSectionTest, ALineWithoutTwoDistinctFirstVerticesMakesNoStream)
{
  addOverlappingBoxes();
  // The direction comes from the first two vertices. They coincide here, and the distinct third
  // one does not help.
  const KyDbObjectId line = addSectionLine({{0, 0}, {0, 0}, {10, 0}});
  answerWorksheet(true);
  generate(line);
  EXPECT_TRUE(objectsOf<QorDb2dSection>().empty());

  QorSectionPieces pieces;
  auto piece = std::make_unique<QorStoragePline>();
  piece->setPoints({{1, 1, 0}, {2, 2, 1}});
  pieces.push_back(std::move(piece));
  KyGeVector3d offset;
  EXPECT_EQ(qorCreateSectionStream(line, offset, pieces, {}), nullptr);
  EXPECT_EQ(pieces.size(), 1u) << "the caller's pieces stay the caller's";
}

// The view's depth of a point: where the stream made from the line looks.
double depthSeenFrom(KyDbObjectId line, const KyGePoint3d& point)
{
  QorSectionPieces pieces;
  auto piece = std::make_unique<QorStoragePline>();
  // The piece reaches from y -6 to y 6, so it lies on both sides of the line and includes the
  // points asked about. It is the same for every call, which makes depths from different lines
  // comparable.
  piece->setPoints({{1, -6, 0}, {8, 6, 3}});
  pieces.push_back(std::move(piece));
  KyGeVector3d offset;
  std::unique_ptr<QorStream2dSection> stream = qorCreateSectionStream(line, offset, pieces, {});
  EXPECT_NE(stream, nullptr);
  if (!stream)
    return 0;
  // transformBy changes the point it is called on, hence the copy. After the alignment the view
  // looks along z, so z is the depth.
  const double depth = KyGePoint3d(point).transformBy(stream->viewAlign()).z;
  stream->releaseRendering();
  return depth;
}

TEST_F(QorGenerateSectionTest, AMirroredLineLooksToTheOtherSide)
{
  const KyDbObjectId plain = addSectionLine();
  const KyDbObjectId mirrored = addSectionLine();
  {
    KyDbOpenGuard<QorDbClipVol> line(mirrored, KyDbOpenMode::eForWrite);
    KyGeMatrix3d ecs;
    line->getEcs(ecs);
    // Column 1 holds the y axis. Turning only this one round makes the system a mirrored one,
    // where a rotation would have turned two axes.
    for (int row = 0; row < 3; ++row)
      ecs(row, 1) = -ecs(row, 1);
    ASSERT_EQ(line->setEcs(ecs), Kymo::eOk);
  }
  // Both points are 5 away from the line, one on each side, so under the mirrored line they must
  // exchange their depths.
  const KyGePoint3d before(5, 5, 1), behind(5, -5, 1);
  EXPECT_NEAR(depthSeenFrom(mirrored, behind), depthSeenFrom(plain, before), 1e-9);
  EXPECT_NEAR(depthSeenFrom(mirrored, before), depthSeenFrom(plain, behind), 1e-9);
  // Without this the two checks above could pass for nothing, if the depth did not depend on the
  // side at all.
  EXPECT_GT(std::abs(depthSeenFrom(plain, before) - depthSeenFrom(plain, behind)), 1);
}

// Replacing a result, the worksheet takes the objects and display set of
// the line the result was cut with, not of the line given.
TEST_F(QorGenerateSectionTest, AResultReplacedFillsTheWorksheetFromItsOwnLine)
{
  addOverlappingBoxes();
  const KyDbObjectIdArray both = boxes;
  const KyDbObjectId cutWith = addSectionLine();
  // From here on the lists differ: cutWith has both boxes and given just the taller one, so the
  // objects in the sheet show which line filled it.
  boxes = {both[1]};
  const KyDbObjectId given = addSectionLine();
  answerWorksheet(false);
  generate(cutWith);
  answerWorksheet(true);
  generate(cutWith);
  const KyDbObjectId result = objectsOf<QorDbClipVolRes>().at(0);
  const KyDbObjectId section = objectsOf<QorDb2dSection>().at(0);
  {
    KyDbOpenGuard<QorDb2dSection> moved(section, KyDbOpenMode::eForWrite);
    // Moved away from the place where it was made, so that the insertion point read back below can
    // only come from the section itself.
    moved->setLocation({7, 8, 0});
  }
  struct Case {
    const char* name;
    KyDbObjectId existing;
    int kind;
  };
  for (const Case& c : {Case{"3d result", result, 0}, Case{"2d section", section, 1}}) {
    SCOPED_TRACE(c.name);
    Dlg sheet;
    // Set to the wrong kind on purpose: the initialisation has to replace it with that of the
    // existing result.
    sheet.resultKind = 1 - c.kind;
    qorInitGenerateSectionDialog(sheet, given, &c.existing);
    EXPECT_EQ(sheet.replaceMode, 1);
    EXPECT_EQ(sheet.existingId, c.existing);
    EXPECT_EQ(sheet.resultKind, c.kind);
    EXPECT_EQ(sheet.objects, (std::vector<KyDbObjectId>(both.begin(), both.end())));
    EXPECT_EQ(sheet.excluded.at(0), cutWith);
    EXPECT_NE(std::find(sheet.excluded.begin(), sheet.excluded.end(), section),
              sheet.excluded.end())
        << "the section the line made is related to it: never cut";
  }
  Dlg sheet;
  qorInitGenerateSectionDialog(sheet, given, &section);
  EXPECT_TRUE(sheet.insertPoint.isEqualTo({7, 8, 0}));
  EXPECT_EQ(sheet.styleId, style);
  EXPECT_FALSE(sheet.existingHasEdits);

  // A line gone since: the line given fills it.
  {
    KyDbOpenGuard<KyDbEntity> line(cutWith, KyDbOpenMode::eForWrite);
    line->erase();
  }
  // The sheet still holds what the section filled in before, so the objects and the excluded line
  // must be written anew and not added to.
  qorInitGenerateSectionDialog(sheet, given, &result);
  EXPECT_EQ(sheet.objects, (std::vector<KyDbObjectId>{both[1]}));
  EXPECT_EQ(sheet.excluded.at(0), given);
}

TEST_F(QorGenerateSectionTest, AnEmptyCutSaysSoAndMakesNothing)
{
  const KyDbObjectId line = addSectionLine();
  // Drops what was printed so far, so that the message found below belongs to this run.
  mOutput.take();
  generate(line, {}, false);
  EXPECT_NE(mOutput.take().find("The section line cuts nothing"), std::string::npos);
  EXPECT_TRUE(objectsOf<QorDbClipVolRes>().empty());
}

TEST_F(QorGenerateSectionTest, EachKindOfPieceDrawsWithItsClassAndTheLineworkTakesItsComponent)
{
  const KyDbObjectId line = addSectionLine();
  QorSectionPieces pieces;
  // A face square to the view, hatch lines across it, a line in front of it.
  auto face = pieceOf<QorStorageFace>(3);
  // The four edges of this rectangle give the four segments expected in component 6.
  face->setPoints({{1, 5, 0}, {4, 5, 0}, {4, 5, 2}, {1, 5, 2}});
  pieces.push_back(std::move(face));
  auto hatch = pieceOf<QorStorageHatch>(2);
  // Comes out of the stream as 50002: the class 2 of the piece plus the 50000 that marks a surface
  // hatch line.
  hatch->addSegment({6, 4, 0}, {8, 4, 2});
  pieces.push_back(std::move(hatch));
  auto next = pieceOf<QorStoragePline>(kQorSectionNextFreeClass);
  next->setPoints({{6, 3, 3}, {9, 3, 3}});
  pieces.push_back(std::move(next));
  // The cut's own classes, from the outline's first ring on: never drawn.
  for (const int skippedClass : {int(kQorSectionOuterRing), 1500}) {
    auto skipped = pieceOf<QorStoragePline>(skippedClass);
    skipped->setPoints({{2, 3, 3}, {3, 3, 4}});
    pieces.push_back(std::move(skipped));
  }
  KyGeVector3d offset;
  auto stream = qorCreateSectionStream(line, offset, pieces, {});
  ASSERT_NE(stream, nullptr);
  // Takes over the pieces and leaves the list empty, whether they were drawn or skipped for their
  // class.
  ASSERT_TRUE(qorDrawSectionPieces(*stream, pieces, line, nullptr, nullptr, {}));
  EXPECT_TRUE(pieces.empty());
  std::set<int> markers;
  for (int i = 0; i < stream->resultCount(); ++i) {
    QorHlrPrimitiveProperties properties;
    // Result lines whose properties cannot be read are passed over; the set compares the markers
    // that occur, not how often.
    if (stream->primitiveProperties(stream->resultLine(i)->propertyIndex, properties) == Kymo::eOk)
      markers.insert(properties.selectionMarker);
  }
  EXPECT_EQ(markers, (std::set<int>{3, 50000 + 2, kQorSectionNextFreeClass}));

  Dlg sheet;
  qorInitGenerateSectionDialog(sheet, line, nullptr);
  sheet.styleId = style;
  // Reads the result lines of the stream, so the rendering is released only afterwards. The length
  // is that of the offset, 6 for this line, and the 0 is the number of subdivisions.
  qorWriteSectionLinework(*stream, sheet, line, nullptr, offset.length(), nullptr, 0, {});
  stream->releaseRendering();
  std::map<int, int> byComponent;
  std::map<QorSectionList, int> byList;
  KyDbOpenGuard<QorDb2dSection> section(objectsOf<QorDb2dSection>().at(0), KyDbOpenMode::eForRead);
  section->imp2d()->forEachSegmentInMarkerOrder([&](QorSectionSegment& s, std::int64_t) {
    ++byComponent[s.component()];
    ++byList[s.segmentKind()];
  });
  // Class 3 to component 6, the hatch's class 2 to 5 as a surface line, the
  // next free class as class 1 (no subdivisions) to 4.
  EXPECT_EQ(byComponent, (std::map<int, int>{{4, 1}, {5, 1}, {6, 4}}));
  EXPECT_EQ(byList[QorSectionList::eSurface], 1);
}

TEST_F(QorGenerateSectionTest, A3dResultLeavesOutWhatLiesOnDefpoints)
{
  addOverlappingBoxes();
  KyDbObjectId defpoints;
  {
    KyDbOpenGuard<KyDbLayerTable> table(db->layerTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName("Defpoints");
    ASSERT_EQ(table->add(std::move(record), defpoints), Kymo::eOk);
  }
  {
    KyDbOpenGuard<KyDbEntity> second(boxes[1], KyDbOpenMode::eForWrite);
    // The second box stays on the list of the line and inside its reach; only its layer keeps it
    // out of the result.
    ASSERT_EQ(second->setLayer(defpoints), Kymo::eOk);
  }
  const KyDbObjectId line = addSectionLine();
  answerWorksheet(false);
  generate(line);
  const auto results = objectsOf<QorDbClipVolRes>();
  ASSERT_EQ(results.size(), 1u);
  KyDbOpenGuard<QorDbClipVolRes> result(results[0], KyDbOpenMode::eForRead);
  std::vector<const QorGraphicsStorage*> pieces;
  result->getStoredGraphics(pieces);
  // Guards the loop below, which would pass without checking anything if the result were empty.
  ASSERT_FALSE(pieces.empty());
  for (const QorGraphicsStorage* piece : pieces)
    EXPECT_NE(piece->layerId(), defpoints);
}

TEST_F(QorGenerateSectionTest, AMaterialOfAnotherDrawingIsCopiedOnceByItsName)
{
  KyDbDatabase other;
  KyDbObjectId brick;
  ASSERT_TRUE(qorCreateMaterialDef(&other, "Brick", brick));
  KyDbObjectId copied, again;
  ASSERT_TRUE(qorCopyMaterialToDrawing(db, brick, copied));
  // The id must belong to the target drawing. An id that still pointed into the other one would
  // fail here.
  EXPECT_EQ(copied.database(), db);
  std::string name;
  QorDictMaterialDef materials(db);
  ASSERT_TRUE(materials.isValid(true));
  ASSERT_EQ(materials.nameAt(copied, name), Kymo::eOk);
  EXPECT_EQ(name, "Brick");
  ASSERT_TRUE(qorCopyMaterialToDrawing(db, brick, again));
  EXPECT_EQ(again, copied) << "found by its name the second time";
  // A null material has nothing to copy, and the answer is false.
  EXPECT_FALSE(qorCopyMaterialToDrawing(db, KyDbObjectId(), again));
}

/// A 2d section made, then one of its lines edited by the user.
class QorGenerateSectionReplaceTest : public QorGenerateSectionTest {
protected:
  KyDbObjectId sectionWithAnEdit(const KyGePoint2d& from, const KyGePoint2d& to)
  {
    addOverlappingBoxes();
    line = addSectionLine();
    answerWorksheet(true);
    generate(line);
    const auto sections = objectsOf<QorDb2dSection>();
    EXPECT_EQ(sections.size(), 1u);
    KyDbOpenGuard<QorDb2dSection> section(sections.at(0), KyDbOpenMode::eForWrite);
    // Points into the section's own segments, so it is used only while the section is open in this
    // function and is not handed out.
    QorSectionSegment* edited = nullptr;
    section->imp2d()->forEachSegmentInMarkerOrder([&](QorSectionSegment& s, std::int64_t) {
      // Finds the front box's bottom edge from x 1 to x 5. Only the first match is taken, so
      // exactly one segment is edited.
      if (!edited && s.startPoint().isEqualTo({1, 0}) && s.endPoint().isEqualTo({5, 0}))
        edited = &s;
    });
    EXPECT_NE(edited, nullptr) << "the front box's bottom edge";
    if (edited) {
      edited->setStartPoint(from);
      edited->setEndPoint(to);
      // The flag is what makes a segment an edit. A test may pass the old end points again and get
      // an edited line that still fits its place.
      edited->setModified(true);
    }
    return sections.at(0);
  }
  // Set by sectionWithAnEdit; a test calls that first and then generates again with the same line.
  KyDbObjectId line;
};

TEST_F(QorGenerateSectionReplaceTest, AnEditThatStillFitsIsMergedIntoTheNewLinework)
{
  const KyDbObjectId section = sectionWithAnEdit({1, 0}, {5, 0});
  mOutput.take();
  generate(line, section, false);
  EXPECT_EQ(objectsOf<QorDb2dSection>(), (std::vector<KyDbObjectId>{section}));
  KyDbOpenGuard<QorDb2dSection> replaced(section, KyDbOpenMode::eForRead);
  EXPECT_TRUE(replaced->hasEditedSegments());
  // Four edges of the front box's face, and four of the taller box where it shows: its top, its
  // right side, the bottom from x 5 to 8 and the left side from height 2 to 3. The merged edit is
  // one of the eight and not a ninth.
  EXPECT_EQ(replaced->segmentCount(), 8);
  EXPECT_EQ(mOutput.take().find("could not be merged"), std::string::npos);
}

// The user's edits are kept whatever the section's own flag says: only a
// copy of old edits carries that flag.
TEST_F(QorGenerateSectionReplaceTest, ASectionWithEditsTellsTheWorksheetSo)
{
  const KyDbObjectId section = sectionWithAnEdit({1, 0}, {5, 0});
  Dlg sheet;
  qorInitGenerateSectionDialog(sheet, line, &section);
  EXPECT_TRUE(sheet.existingHasEdits);
  KyDbOpenGuard<QorDb2dSection> opened(section, KyDbOpenMode::eForRead);
  EXPECT_FALSE(opened->carriesEdits());
}

TEST_F(QorGenerateSectionReplaceTest, AnEditThatFitsNoLineIsKeptAsAnObjectOfItsOwn)
{
  // Far outside the line-work, which spans x 1 to 8 and height 0 to 3, so no new line can take the
  // edit.
  const KyDbObjectId section = sectionWithAnEdit({20, 20}, {30, 20});
  mOutput.take();
  generate(line, section, false);
  EXPECT_NE(mOutput.take().find("could not be merged"), std::string::npos);
  const auto sections = objectsOf<QorDb2dSection>();
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0], section);
  KyDbOpenGuard<QorDb2dSection> kept(sections[1], KyDbOpenMode::eForRead);
  EXPECT_TRUE(kept->carriesEdits());
  EXPECT_TRUE(kept->sourceId().isNull());
  // Only the edited segment moves to the new object; the lines the user left alone are not copied.
  EXPECT_EQ(kept->segmentCount(), 1);
  EXPECT_EQ(kept->styleId(), style) << "no second style chosen: the old one";
  KyDbOpenGuard<QorDb2dSection> replaced(section, KyDbOpenMode::eForRead);
  EXPECT_FALSE(replaced->hasEditedSegments());
  EXPECT_EQ(replaced->segmentCount(), 8) << "the line-work cut again";
}

TEST_F(QorGenerateSectionReplaceTest, OldEditsKeptApartTakeTheSecondStyle)
{
  const KyDbObjectId section = sectionWithAnEdit({20, 20}, {30, 20});
  QorDict styles(QorDict2dSectionStyle::kName, QorDb2dSectionStyle::desc(), QorDb2dSection::desc(),
                 true, db);
  ASSERT_TRUE(styles.isValid(false));
  KyDbObjectId second;
  // The style is empty: only its id matters here, to tell it from the Standard style of the
  // section.
  ASSERT_EQ(styles.setAt("Edits", std::make_unique<QorDb2dSectionStyle>(), &second), Kymo::eOk);
  Dlg sheet;
  qorInitGenerateSectionDialog(sheet, line, &section);
  // The initialisation has already chosen to replace the section; this adds a style for the edits
  // that cannot be merged, while the replaced section keeps its own.
  sheet.copyStyleId = second;
  qorGenerateSectionFromSheet(sheet, line, QorDbClipVolRes::desc(), nullptr, nullptr, nullptr);
  const auto sections = objectsOf<QorDb2dSection>();
  ASSERT_EQ(sections.size(), 2u);
  KyDbOpenGuard<QorDb2dSection> kept(sections[1], KyDbOpenMode::eForRead);
  EXPECT_EQ(kept->styleId(), second);
  KyDbOpenGuard<QorDb2dSection> replaced(section, KyDbOpenMode::eForRead);
  EXPECT_EQ(replaced->styleId(), style);
}

} // namespace
