// QorGripDimensionsGridLengthStringTest.cpp - the chain of length dimensions
// along a grid line's divisions: which bays it shows hovered and keeps hot,
// which extension lines each leaves to its neighbour, and how it lets go.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDimension.h"
#include "QorGripDimensionSetsTestSupport.h"
#include "QorGripDimensionsGridLengthString.h"
#include "QorResourceManager.h"

namespace {

using Points = std::vector<KyGePoint3d>;

/// Along X; the dimension lines 1 above the line, looking down Z.
std::unique_ptr<QorGripDimensionsGridLengthString>
stringOf(SetTestGrip& g, const Points& points, QorRefPtr<QorGripDimSetValue> setter = {})
{
  return std::make_unique<QorGripDimensionsGridLengthString>(
      &g.grip, std::move(setter), points, QorGripDimensionsGridLengthString::kStartEnd, kSetY,
      kSetZ, kSetZ, 1.0);
}

/// What one shown dimension measures from and to, and the extension lines it suppresses.
struct Shown {
  double from;
  double to;
  bool suppressFirst;
  bool suppressSecond;
};

/// The x of the measured point under an extension line's foot.
Shown shownOf(const KyDbAlignedDimension& dimension)
{
  return {dimension.xLine1Point().x, dimension.xLine2Point().x,
          dimension.dimse1Override().value_or(0) == 1, dimension.dimse2Override().value_or(0) == 1};
}

std::string textOf(const Shown& s)
{
  return std::to_string(s.from) + "->" + std::to_string(s.to) + " (" +
         std::to_string(s.suppressFirst) + ", " + std::to_string(s.suppressSecond) + ")";
}

std::vector<std::string> textsOf(const std::vector<Shown>& shown)
{
  std::vector<std::string> texts;
  for (const Shown& s : shown)
    texts.push_back(textOf(s));
  return texts;
}

Points along(std::initializer_list<double> xs)
{
  Points points;
  for (double x : xs)
    points.emplace_back(x, 0, 0);
  return points;
}

struct ChainCase {
  const char* name;
  Points points;
  std::vector<Shown> hovered; ///< the overall dimension last
  std::vector<Shown> kept;
};

// The last bay is drawn back from the end; a bay of no length draws no
// extension line, and a bay leaves the line at its start to a bay with
// length before it.
const ChainCase kChains[] = {
    {"twoPoints",
     along({0, 10}),
     {{0, 10, true, false}, {10, 0, true, true}, {0, 10, false, false}},
     {{0, 10, false, false}, {10, 0, false, true}}},
    {"fourBays",
     along({0, 3, 7, 9, 10}),
     {{0, 3, true, false},
      {3, 7, true, false},
      {7, 9, true, false},
      {10, 9, true, true},
      {0, 10, false, false}},
     {{0, 3, false, false}, {3, 7, true, false}, {7, 9, true, false}, {10, 9, false, true}}},
    {"zeroFirstBay",
     along({0, 0, 5, 8, 10}),
     {{0, 0, true, true},
      {0, 5, true, false},
      {5, 8, true, false},
      {10, 8, true, true},
      {0, 10, false, false}},
     // The first bay with length after the empty one draws both its lines.
     {{0, 0, true, true}, {0, 5, false, false}, {5, 8, true, false}, {10, 8, false, true}}},
    {"coincidentGridLines",
     along({0, 4, 4, 10}),
     {{0, 4, true, false}, {4, 4, true, true}, {10, 4, true, true}, {0, 10, false, false}},
     {{0, 4, false, false}, {4, 4, true, true}, {10, 4, false, true}}},
    {"zeroLastBay",
     along({0, 5, 10, 10}),
     {{0, 5, true, false}, {5, 10, true, false}, {10, 10, true, true}, {0, 10, false, false}},
     {{0, 5, false, false}, {5, 10, true, false}, {10, 10, true, true}}},
};

class QorGripDimensionsGridLengthStringChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(QorGripDimensionsGridLengthStringChain, HoveredAndKeptBays)
{
  const ChainCase& c = GetParam();
  SetTestGrip g(c.points.front());
  auto string = stringOf(g, c.points);
  SetHostRecords hover;
  string->hoverDimension({}, 4.0, hover.records);
  std::vector<Shown> hovered;
  for (const KyDbDimData* record : hover.records)
    hovered.push_back(shownOf(*KyDbAlignedDimension::cast(record->dimension())));
  EXPECT_EQ(textsOf(hovered), textsOf(c.hovered));

  SetHostRecords hot;
  string->hotGripDimension({}, 4.0, hot.records);
  EXPECT_TRUE(hot.records.empty()); // the variants choose what to show
  ASSERT_EQ(string->keptCount(), int(c.kept.size()));
  EXPECT_EQ(string->firstEnd(), 0);
  EXPECT_EQ(string->lastEnd(), int(c.points.size()) - 2);
  std::vector<Shown> kept;
  for (int i = 0; i < string->keptCount(); ++i) {
    QorEditDimensionLength* dimension = string->keptDimension(i);
    dimension->appendDimData(hot.records);
    kept.push_back(shownOf(alignedOf(*dimension)));
    // Only the two ends are visible; the middle bays wait for the variant.
    const bool end = i == 0 || i + 1 == string->keptCount();
    EXPECT_EQ((dimension->flags() & QorEditDimension::kInvisible) != 0, !end) << i;
  }
  EXPECT_EQ(textsOf(kept), textsOf(c.kept));
  EXPECT_EQ(string->pointMarks(), std::vector<std::uint8_t>(c.points.size(), 0));
}

INSTANTIATE_TEST_SUITE_P(Points, QorGripDimensionsGridLengthStringChain,
                         ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

/// How far a shown dimension's line stands from its measured points.
double lineOffsetOf(const KyDbDimData& record)
{
  const auto* dimension = KyDbAlignedDimension::cast(record.dimension());
  return dimension->dimLinePoint().y - dimension->xLine1Point().y;
}

// The overall dimension stands at twice the size, beyond the chain; with
// no size given it shares the chain's line.
TEST(QorGripDimensionsGridLengthString, TheOverallDimensionStandsBeyondTheChainOnceSized)
{
  SetTestGrip g({0, 0, 0});
  auto unsized = stringOf(g, along({0, 4, 10}));
  SetHostRecords host;
  unsized->hoverDimension({}, 0.0, host.records);
  ASSERT_EQ(host.records.size(), 3u);
  EXPECT_DOUBLE_EQ(lineOffsetOf(*host.records[2]), lineOffsetOf(*host.records[0]));
  auto sized = stringOf(g, along({0, 4, 10}));
  SetHostRecords sizedHost;
  sized->hoverDimension({}, 4.0, sizedHost.records);
  ASSERT_EQ(sizedHost.records.size(), 3u);
  EXPECT_DOUBLE_EQ(lineOffsetOf(*sizedHost.records[0]), 2.0);
  EXPECT_DOUBLE_EQ(lineOffsetOf(*sizedHost.records[2]), 4.0);
}

// The first end and the middle count along the positive direction, the
// last end against it, since it is drawn back from the end.
TEST(QorGripDimensionsGridLengthString, TheLastEndCountsAgainstThePositiveDirection)
{
  SetTestGrip g({0, 0, 0});
  auto string = stringOf(g, along({0, 3, 7, 10}));
  string->setPositiveDirection(KyGeVector3d());
  EXPECT_FALSE(string->hasPositiveDirection());
  string->setPositiveDirection({5, 0, 0});
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(string->keptCount(), 3);
  for (int i = 0; i < 3; ++i) {
    KyGeVector3d direction;
    ASSERT_TRUE(string->keptDimension(i)->positiveDirection(direction)) << i;
    EXPECT_TRUE(direction.isEqualTo(i == 2 ? -kSetX : kSetX)) << i;
  }
}

TEST(QorGripDimensionsGridLengthString, HidingAHotStringHidesEveryKeptDimension)
{
  SetTestGrip g({0, 0, 0});
  auto string = stringOf(g, along({0, 3, 7, 10}));
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  string->setSwitchedOff(true);
  for (int i = 0; i < string->keptCount(); ++i)
    EXPECT_NE(string->keptDimension(i)->flags() & QorEditDimension::kInvisible, 0u) << i;
  // A hidden string builds its chain hidden, and hovers hidden.
  string->hotGripDimension({}, 1.0, host.records);
  EXPECT_NE(string->keptDimension(0)->flags() & QorEditDimension::kInvisible, 0u);
  string->hoverDimension({}, 1.0, host.records);
  ASSERT_FALSE(host.records.empty());
  EXPECT_TRUE(host.records.back()->isInvisible());
}

// Discarding the dimension data lets go of the chain, its start points and
// marks, and of the setter's pointer into it.
TEST(QorGripDimensionsGridLengthString, DiscardingLetsGoOfTheChain)
{
  SetTestGrip g({0, 0, 0});
  auto setter = newSetter(g.grip);
  auto string = stringOf(g, along({0, 3, 10}), setter);
  EXPECT_EQ(string->startPoints().size(), 3u);
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  setter->setEditDimension(string->keptDimension(0));
  string->dimDataDeleted();
  EXPECT_EQ(string->keptCount(), 0);
  EXPECT_TRUE(string->startPoints().empty());
  EXPECT_TRUE(string->pointMarks().empty());
  EXPECT_EQ(setter->editDimension(), nullptr);
}

// Its frame: unit vectors, the normal turned to the reference, the line's
// direction from its first point to its last; a line of fewer than two
// points shows nothing.
TEST(QorGripDimensionsGridLengthString, FrameAndDegenerateLines)
{
  SetTestGrip g({0, 0, 0});
  QorGripDimensionsGridLengthString string(&g.grip, {}, along({2, 5, 12}), 0, {0, 3, 0}, kSetZ,
                                           -kSetZ, 1.0);
  EXPECT_TRUE(string.offsetDirection().isEqualTo(kSetY));
  EXPECT_TRUE(string.normal().isEqualTo(-kSetZ));
  EXPECT_TRUE(string.lineDirection().isEqualTo(kSetX));
  EXPECT_TRUE(sameSetPoint(string.pointAt(1), {5, 0, 0}));
  EXPECT_FALSE(string.followsDrags());
  EXPECT_EQ(string.editableDivision(), -1);
  for (const Points& points : {Points{}, along({4}), along({4, 4})}) {
    auto degenerate = stringOf(g, points);
    SetHostRecords host;
    degenerate->hoverDimension({}, 1.0, host.records);
    degenerate->hotGripDimension({}, 1.0, host.records);
    EXPECT_EQ(host.records.size(), points.size() < 2 ? 0u : 3u);
    EXPECT_TRUE(degenerate->lineDirection().isZeroLength());
  }
}

// ---- equal bays ----

/// Offsets of 1 at each end of a line of 0 to 10, the interior cut at the points between.
std::unique_ptr<QorGripDimensionsGridLengthStringDivideBy>
equalBays(SetTestGrip& g, const Points& points, int editableEnd, bool removeBay = false,
          QorRefPtr<QorGripDimSetValue> setter = {})
{
  return std::make_unique<QorGripDimensionsGridLengthStringDivideBy>(
      &g.grip, std::move(setter), points, editableEnd, kSetY, kSetZ, kSetZ, 1.0, removeBay);
}

struct DivideByCase {
  const char* name;
  Points points;
  int editableEnd;
  int editableDivision;
  bool followsDrags;
  int bayCount;
};

const DivideByCase kDivideBys[] = {
    {"addOrRemoveBayGrip", along({0, 1, 4, 7, 9, 10}), 0, 2, false, 3},
    {"startOffsetGrip", along({0, 1, 4, 7, 9, 10}), 1, 1, true, 3},
    {"endOffsetGrip", along({0, 1, 4, 7, 9, 10}), 2, 4, true, 3},
    {"otherEndEditsNothing", along({0, 1, 4, 7, 9, 10}), 5, -1, false, 3},
    {"threePointsHaveNoBays", along({0, 1, 10}), 1, 1, true, 0},
    {"anInteriorOfNoLengthHasNoBays", along({0, 4, 4, 10}), 1, 1, true, 0},
};

class QorGripDimensionsGridLengthStringDivideByForm
    : public ::testing::TestWithParam<DivideByCase> {};

TEST_P(QorGripDimensionsGridLengthStringDivideByForm, EditableEndChoosesTheDivisionAndTheDrag)
{
  const DivideByCase& c = GetParam();
  SetTestGrip g({1, 0, 0});
  auto string = equalBays(g, c.points, c.editableEnd);
  EXPECT_EQ(string->editableDivision(), c.editableDivision);
  EXPECT_EQ(string->followsDrags(), c.followsDrags);
  EXPECT_EQ(string->bayCount(), c.bayCount);
}

INSTANTIATE_TEST_SUITE_P(Forms, QorGripDimensionsGridLengthStringDivideByForm,
                         ::testing::ValuesIn(kDivideBys),
                         [](const auto& info) { return std::string(info.param.name); });

struct PreviewCase {
  const char* name;
  Points points;
  bool removeBay;
  std::size_t records; ///< start, interior, end, overall (and the preview)
  double overallLine;  ///< the overall dimension's line offset, at size 4
  Shown interior;
};

// The add or remove-bay grip previews its division beside the chain and
// pushes the overall dimension out; n = 4 with remove leaves no bay to show.
const PreviewCase kPreviews[] = {
    {"addABay", along({0, 1, 4, 7, 9, 10}), false, 5, 6.0, {1, 9, false, false}},
    {"removeABay", along({0, 1, 4, 7, 9, 10}), true, 5, 6.0, {1, 9, false, false}},
    // Without a preview the interior draws its line at the end offset.
    {"removeFromOneBay", along({0, 1, 9, 10}), true, 4, 4.0, {1, 9, true, false}},
};

class QorGripDimensionsGridLengthStringDivideByPreview
    : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(QorGripDimensionsGridLengthStringDivideByPreview, HoverShowsTheNewDivision)
{
  const PreviewCase& c = GetParam();
  SetTestGrip g({4, 0, 0});
  auto string = equalBays(g, c.points, 0, c.removeBay);
  SetHostRecords host;
  string->hoverDimension({}, 4.0, host.records);
  ASSERT_EQ(host.records.size(), c.records);
  std::vector<Shown> shown;
  for (const KyDbDimData* record : host.records)
    shown.push_back(shownOf(*KyDbAlignedDimension::cast(record->dimension())));
  const double pe = c.points[c.points.size() - 2].x;
  EXPECT_EQ(textOf(shown[0]), textOf({0, 1, true, false}));
  EXPECT_EQ(textOf(shown[1]), textOf(c.interior));
  EXPECT_EQ(textOf(shown[2]), textOf({10, pe, true, true}));
  EXPECT_EQ(shown[3].from, 0);
  EXPECT_EQ(shown[3].to, 10);
  EXPECT_DOUBLE_EQ(lineOffsetOf(*host.records[3]), c.overallLine);
  if (c.records < 5)
    return;
  // The preview spans the interior, moved out by the gap (half the size).
  const auto* preview = KyDbAlignedDimension::cast(host.records[4]->dimension());
  EXPECT_EQ(preview->xLine1Point().x, 1);
  EXPECT_EQ(preview->xLine2Point().x, pe);
  EXPECT_DOUBLE_EQ(preview->xLine1Point().y, 1.0 + 2.0);
}

INSTANTIATE_TEST_SUITE_P(Previews, QorGripDimensionsGridLengthStringDivideByPreview,
                         ::testing::ValuesIn(kPreviews),
                         [](const auto& info) { return std::string(info.param.name); });

struct OffsetDragCase {
  const char* name;
  int editableEnd;
  double dragX;
  Shown start;
  bool interiorHidden;
  Shown end;
  Shown interior; ///< unless hidden
};

// On a line 0, 1, 4, 7, 9, 10: the start offset is held between the
// line's start and the interior's far end (where the interior hides), the
// end offset between the interior's start and the line's end.
const OffsetDragCase kOffsetDrags[] = {
    {"startWithin", 1, 3, {0, 3, false, false}, false, {10, 9, false, true}, {3, 9, true, false}},
    // With no start offset left, the interior draws its line at the line's start.
    {"startBeforeTheLine",
     1,
     -2,
     {0, 0, true, true},
     false,
     {10, 9, false, true},
     {0, 9, false, false}},
    {"startPastTheEndOffset", 1, 9.5, {0, 9, false, false}, true, {10, 9, false, true}, {}},
    {"endWithin", 2, 6, {0, 1, false, false}, false, {10, 6, false, false}, {1, 6, true, true}},
    {"endPastTheLine",
     2,
     12,
     {0, 1, false, false},
     false,
     {10, 10, true, true},
     {1, 10, true, false}},
    {"endBeforeTheInterior", 2, 0.5, {0, 1, false, false}, true, {10, 1, false, true}, {}},
};

class QorGripDimensionsGridLengthStringDivideByDrag
    : public ::testing::TestWithParam<OffsetDragCase> {};

TEST_P(QorGripDimensionsGridLengthStringDivideByDrag, TheDraggedOffsetIsHeldInItsRange)
{
  const OffsetDragCase& c = GetParam();
  const Points points = along({0, 1, 4, 7, 9, 10});
  SetTestGrip g(points[c.editableEnd == 1 ? 1 : 4]);
  auto string = equalBays(g, points, c.editableEnd);
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(host.records.size(), 3u);
  g.dragTo({c.dragX, 0, 0});
  string->update(nullptr, 0);
  EXPECT_EQ(textOf(shownOf(alignedOf(*string->startDimension()))), textOf(c.start));
  EXPECT_EQ(textOf(shownOf(alignedOf(*string->endDimension()))), textOf(c.end));
  EXPECT_EQ((string->interiorDimension()->flags() & QorEditDimension::kInvisible) != 0,
            c.interiorHidden);
  if (!c.interiorHidden) {
    EXPECT_EQ(textOf(shownOf(alignedOf(*string->interiorDimension()))), textOf(c.interior));
  }
}

INSTANTIATE_TEST_SUITE_P(Drags, QorGripDimensionsGridLengthStringDivideByDrag,
                         ::testing::ValuesIn(kOffsetDrags),
                         [](const auto& info) { return std::string(info.param.name); });

// The offset grip's dimension takes typed values: its setter turns the
// typed offset into the grip's move.
TEST(QorGripDimensionsGridLengthStringDivideBy, ATypedOffsetMovesTheGrip)
{
  const Points points = along({0, 1, 4, 7, 9, 10});
  for (int editableEnd : {1, 2}) {
    SCOPED_TRACE(editableEnd);
    SetTestGrip g(points[editableEnd == 1 ? 1 : 4]);
    auto setter = newSetter(g.grip);
    auto string = equalBays(g, points, editableEnd, false, setter);
    SetHostRecords host;
    string->hotGripDimension({}, 1.0, host.records);
    QorEditDimensionLength* typed =
        editableEnd == 1 ? string->startDimension() : string->endDimension();
    ASSERT_EQ(setter->editDimension(), typed);
    EXPECT_TRUE(host.records[editableEnd == 1 ? 0 : 2]->isEditable());
    EXPECT_TRUE(host.records[editableEnd == 1 ? 0 : 2]->isFocal());
    EXPECT_FALSE(host.records[1]->isEditable());
    // The start offset of 2 from 0, the end offset of 2 from 10.
    const KyGeVector3d moved = setter->offsetForValue(nullptr, 2.0, KyGeVector3d());
    EXPECT_TRUE(moved.isEqualTo(editableEnd == 1 ? kSetX : -kSetX))
        << moved.x << ", " << moved.y << ", " << moved.z;
    string->dimDataDeleted();
    EXPECT_EQ(setter->editDimension(), nullptr);
    EXPECT_EQ(string->startDimension(), nullptr);
  }
}

// A hidden set hides its three once they follow the drag; a set that does
// not follow drags leaves them be.
TEST(QorGripDimensionsGridLengthStringDivideBy, AHiddenSetHidesItsThreeAfterTheFirstUpdate)
{
  const Points points = along({0, 1, 4, 7, 9, 10});
  SetTestGrip g(points[1]);
  auto string = equalBays(g, points, 1);
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  string->setSwitchedOff(true);
  for (QorEditDimensionLength* dimension :
       {string->startDimension(), string->interiorDimension(), string->endDimension()})
    EXPECT_NE(dimension->flags() & QorEditDimension::kInvisible, 0u);
  auto still = equalBays(g, points, 0);
  still->hotGripDimension({}, 1.0, host.records);
  g.dragTo({3, 0, 0});
  still->update(nullptr, 0);
  EXPECT_EQ(alignedOf(*still->startDimension()).xLine2Point().x, 1);
  // Too few points for offsets and an interior: nothing to show.
  auto twoPoints = equalBays(g, along({0, 10}), 1);
  SetHostRecords none;
  twoPoints->hoverDimension({}, 1.0, none.records);
  twoPoints->hotGripDimension({}, 1.0, none.records);
  twoPoints->update(nullptr, 0);
  EXPECT_TRUE(none.records.empty());
}

// An end offset or an interior of no length draws no extension line, hovered or dragged.
TEST(QorGripDimensionsGridLengthStringDivideBy, RangesOfNoLengthDrawNoExtensionLines)
{
  SetTestGrip g({1, 0, 0});
  auto noEndOffset = equalBays(g, along({0, 1, 4, 7, 10, 10}), 0);
  SetHostRecords hover;
  noEndOffset->hoverDimension({}, 1.0, hover.records);
  ASSERT_EQ(hover.records.size(), 5u);
  EXPECT_EQ(textOf(shownOf(*KyDbAlignedDimension::cast(hover.records[1]->dimension()))),
            textOf({1, 10, true, true}));

  auto dragged = equalBays(g, along({0, 1, 4, 7, 10, 10}), 1);
  SetHostRecords hot;
  dragged->hotGripDimension({}, 1.0, hot.records);
  g.dragTo({3, 0, 0});
  dragged->update(nullptr, 0);
  EXPECT_EQ(textOf(shownOf(alignedOf(*dragged->endDimension()))), textOf({10, 10, true, true}));

  SetTestGrip end({4, 0, 0});
  auto held = equalBays(end, along({0, 4, 4, 10}), 2);
  held->hotGripDimension({}, 1.0, hot.records);
  end.dragTo({4, 0, 0});
  held->update(nullptr, 0);
  EXPECT_TRUE(shownOf(alignedOf(*held->interiorDimension())).suppressFirst);
  EXPECT_TRUE(shownOf(alignedOf(*held->interiorDimension())).suppressSecond);
}

// ---- equal bays as a chain ----

/// The x of each point.
std::vector<double> xsOf(const Points& points)
{
  std::vector<double> xs;
  for (const KyGePoint3d& point : points)
    xs.push_back(point.x);
  return xs;
}

struct ChainPreviewCase {
  const char* name;
  Points points;
  int editableEnd;
  bool removeBay;
  std::size_t records;           ///< the hover chain and its overall, then the preview chain
  std::vector<double> previewXs; ///< the ends of the preview's new bays
};

// The add or remove-bay grip previews the new bays as a chain beside the
// hover chain: start bay, m equal bays moved out by the gap, end bay, overall.
const ChainPreviewCase kChainPreviews[] = {
    {"addABay", along({0, 1, 4, 7, 9, 10}), 0, false, 6 + 7, {1, 3, 5, 7, 9}},
    {"removeABay", along({0, 1, 4, 7, 9, 10}), 0, true, 6 + 5, {1, 5, 9}},
    {"removeFromOneBay", along({0, 1, 9, 10}), 0, true, 4, {}},
    {"anOffsetGripPreviewsNothing", along({0, 1, 4, 7, 9, 10}), 1, false, 6, {}},
};

class QorGripDimensionsGridLengthStringDivideByChainPreview
    : public ::testing::TestWithParam<ChainPreviewCase> {};

TEST_P(QorGripDimensionsGridLengthStringDivideByChainPreview, HoverChainsTheNewBays)
{
  const ChainPreviewCase& c = GetParam();
  SetTestGrip g({4, 0, 0});
  auto string = equalBays(g, c.points, c.editableEnd, c.removeBay);
  SetHostRecords host;
  string->chainHover({}, 4.0, host.records);
  ASSERT_EQ(host.records.size(), c.records);
  if (c.previewXs.empty())
    return;
  const std::size_t first = c.points.size(); // past the hover chain and its overall
  const auto* start = KyDbAlignedDimension::cast(host.records[first]->dimension());
  EXPECT_EQ(textOf(shownOf(*start)), textOf({0, 1, true, false}));
  EXPECT_DOUBLE_EQ(lineOffsetOf(*host.records[first]), 4.0);
  for (std::size_t k = 0; k + 1 < c.previewXs.size(); ++k) {
    SCOPED_TRACE(k);
    const auto* bay = KyDbAlignedDimension::cast(host.records[first + 1 + k]->dimension());
    EXPECT_EQ(textOf(shownOf(*bay)), textOf({c.previewXs[k], c.previewXs[k + 1], true, false}));
    // Moved out by the gap, half the size, beyond the offset of 1.
    EXPECT_DOUBLE_EQ(bay->xLine1Point().y, 1.0 + 2.0);
  }
  EXPECT_DOUBLE_EQ(lineOffsetOf(*host.records.back()), 6.0);
}

INSTANTIATE_TEST_SUITE_P(Previews, QorGripDimensionsGridLengthStringDivideByChainPreview,
                         ::testing::ValuesIn(kChainPreviews),
                         [](const auto& info) { return std::string(info.param.name); });

// Hot, the chain shows its ends and the first interior bay, the edited end
// taking typed values; the points three and more from either end are marked.
TEST(QorGripDimensionsGridLengthStringDivideBy, TheHotChainShowsItsEndsAndTheFirstInteriorBay)
{
  const Points points = along({0, 1, 3, 5, 7, 8, 9, 10});
  for (int editableEnd : {1, 2}) {
    SCOPED_TRACE(editableEnd);
    SetTestGrip g(points[editableEnd == 1 ? 1 : 6]);
    auto setter = newSetter(g.grip);
    auto string = equalBays(g, points, editableEnd, false, setter);
    SetHostRecords host;
    string->chainHot({}, 1.0, host.records);
    ASSERT_EQ(host.records.size(), 7u);
    EXPECT_TRUE(string->isHot());
    for (std::size_t i = 0; i < host.records.size(); ++i) {
      SCOPED_TRACE(i);
      const bool shown = i == 0 || i == 1 || i == 6;
      EXPECT_EQ(host.records[i]->isInvisible(), !shown);
      const bool edited = i == (editableEnd == 1 ? 0u : 6u);
      EXPECT_EQ(host.records[i]->isEditable(), edited);
      EXPECT_EQ(host.records[i]->appData() == setter.get(), edited);
    }
    EXPECT_EQ(setter->editDimension(), string->keptDimension(editableEnd == 1 ? 0 : 6));
    EXPECT_EQ(string->pointMarks(), (std::vector<std::uint8_t>{0, 0, 0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(xsOf(string->startPoints()), xsOf(points));
    string->dimDataDeleted();
    EXPECT_FALSE(string->isHot());
    EXPECT_EQ(setter->editDimension(), nullptr);
  }
  // The add or remove-bay grip does not go hot as a chain.
  SetTestGrip g({4, 0, 0});
  auto adder = equalBays(g, points, 0);
  SetHostRecords host;
  adder->chainHot({}, 1.0, host.records);
  EXPECT_TRUE(host.records.empty());
  EXPECT_FALSE(adder->isHot());
}

struct ChainDragCase {
  const char* name;
  int editableEnd;
  double dragX;
  std::vector<double> startXs;
  std::vector<std::uint8_t> marks;
  bool interiorHidden;
  Shown first;
  Shown last;
};

// On a line 0, 1, 4, 7, 9, 10 of three bays: the dragged offset shares the
// interior out again in three equal bays; held at the interior's far end
// there is no interior left.
const ChainDragCase kChainDrags[] = {
    {"startWithin",
     1,
     3,
     {0, 3, 5, 7, 9, 10},
     {0, 0, 0, 1, 0, 0},
     false,
     {0, 3, false, false},
     {10, 9, false, true}},
    {"startBeforeTheLine",
     1,
     -2,
     {0, 0, 3, 6, 9, 10},
     {0, 0, 0, 1, 0, 0},
     false,
     {0, 0, true, true},
     {10, 9, false, true}},
    {"startPastTheEndOffset",
     1,
     9.5,
     {0, 9, 9, 10},
     {0, 0, 0, 0},
     true,
     {0, 9, false, false},
     {10, 9, false, true}},
    {"endWithin",
     2,
     7,
     {0, 1, 3, 5, 7, 10},
     {0, 0, 1, 0, 0, 0},
     false,
     {0, 1, false, false},
     {10, 7, false, false}},
    {"endPastTheLine",
     2,
     12,
     {0, 1, 4, 7, 10, 10},
     {0, 0, 1, 0, 0, 0},
     false,
     {0, 1, false, false},
     {10, 10, true, true}},
    {"endBeforeTheInterior",
     2,
     0.5,
     {0, 1, 1, 10},
     {0, 0, 0, 0},
     true,
     {0, 1, false, false},
     {10, 1, false, true}},
};

class QorGripDimensionsGridLengthStringDivideByChainDrag
    : public ::testing::TestWithParam<ChainDragCase> {};

TEST_P(QorGripDimensionsGridLengthStringDivideByChainDrag, TheInteriorIsSharedOutAgain)
{
  const ChainDragCase& c = GetParam();
  const Points points = along({0, 1, 4, 7, 9, 10});
  SetTestGrip g(points[c.editableEnd == 1 ? 1 : 4]);
  auto string = equalBays(g, points, c.editableEnd);
  SetHostRecords host;
  string->chainHot({}, 1.0, host.records);
  g.dragTo({c.dragX, 0, 0});
  string->chainUpdate();
  EXPECT_EQ(xsOf(string->startPoints()), c.startXs);
  EXPECT_EQ(string->pointMarks(), c.marks);
  QorEditDimensionLength* interior = string->keptDimension(1);
  EXPECT_EQ((interior->flags() & QorEditDimension::kInvisible) != 0, c.interiorHidden);
  if (!c.interiorHidden) {
    // The bay beside the dragged offset.
    const std::size_t beside = c.editableEnd == 1 ? 1 : c.startXs.size() - 3;
    EXPECT_EQ(alignedOf(*interior).xLine1Point().x, c.startXs[beside]);
    EXPECT_EQ(alignedOf(*interior).xLine2Point().x, c.startXs[beside + 1]);
  }
  EXPECT_EQ(textOf(shownOf(alignedOf(*string->keptDimension(0)))), textOf(c.first));
  EXPECT_EQ(textOf(shownOf(alignedOf(*string->keptDimension(string->keptCount() - 1)))),
            textOf(c.last));
}

INSTANTIATE_TEST_SUITE_P(Drags, QorGripDimensionsGridLengthStringDivideByChainDrag,
                         ::testing::ValuesIn(kChainDrags),
                         [](const auto& info) { return std::string(info.param.name); });

// A chain that does not follow drags, or is not hot yet, stays where it is.
// Hot and dragged, the chain keeps for its grips half the arrowhead size
// and half the text height of its first-end dimension at the scale it went hot with.
TEST(QorGripDimensionsGridLengthStringDivideBy, TheChainKeepsTheHostSizesForItsGrips)
{
  using Sizes = std::array<double, 2>;
  SetWorkingDrawing drawing(4.0, 3.0);
  const Points points = along({0, 1, 3, 5, 7, 8, 9, 10});
  SetTestGrip g(points[1]);
  auto string = equalBays(g, points, 1);
  EXPECT_EQ(string->hostSizes(), (Sizes{0.0, 0.0}));
  SetHostRecords host;
  string->hotGripDimension({}, 10.0, host.records);
  EXPECT_EQ(string->hostSizes(), (Sizes{0.0, 0.0})) << "the three-dimension form keeps none";
  string->chainHot({}, 10.0, host.records);
  EXPECT_EQ(string->hostSizes(), (Sizes{20.0, 15.0}));
  drawing.setSizes(2.0, 1.0);
  g.dragTo({2, 0, 0});
  string->chainUpdate();
  EXPECT_EQ(string->hostSizes(), (Sizes{10.0, 5.0}));
}

TEST(QorGripDimensionsGridLengthStringDivideBy, AChainUpdateNeedsAHotOffsetGrip)
{
  const Points points = along({0, 1, 4, 7, 9, 10});
  SetTestGrip g(points[1]);
  auto cold = equalBays(g, points, 1);
  g.dragTo({3, 0, 0});
  cold->chainUpdate();
  EXPECT_EQ(xsOf(cold->startPoints()), xsOf(points));
  auto adder = equalBays(g, points, 0);
  SetHostRecords host;
  adder->hotGripDimension({}, 1.0, host.records);
  adder->chainUpdate();
  EXPECT_EQ(xsOf(adder->startPoints()), xsOf(points));
}

/// What each kept dimension shows once handed to the host.
std::vector<Shown> keptShown(const QorGripDimensionsGridLengthString& string, SetHostRecords& host)
{
  std::vector<Shown> kept;
  for (int i = 0; i < string.keptCount(); ++i) {
    string.keptDimension(i)->appendDimData(host.records);
    kept.push_back(shownOf(alignedOf(*string.keptDimension(i))));
  }
  return kept;
}

// Going hot again, without the host discarding the data first, builds the
// one chain anew rather than a second one beside it.
TEST(QorGripDimensionsGridLengthString, GoingHotAgainKeepsOneChain)
{
  SetTestGrip g({0, 0, 0});
  auto string = stringOf(g, along({0, 3, 7, 10}));
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  string->hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(string->keptCount(), 3);
  const std::vector<Shown> kept = keptShown(*string, host);
  EXPECT_EQ(textsOf(kept),
            textsOf({{0, 3, false, false}, {3, 7, true, false}, {10, 7, false, true}}));
}

// A bay with length after an empty middle bay still leaves the line at its
// start to the bay with length before the empty one.
TEST(QorGripDimensionsGridLengthString, AnEmptyMiddleBayDoesNotBreakTheChainOfSharedLines)
{
  SetTestGrip g({0, 0, 0});
  auto string = stringOf(g, along({0, 3, 3, 7, 10}));
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(string->keptCount(), 4);
  const std::vector<Shown> kept = keptShown(*string, host);
  EXPECT_EQ(
      textsOf(kept),
      textsOf(
          {{0, 3, false, false}, {3, 3, true, true}, {3, 7, true, false}, {10, 7, false, true}}));
}

/// The interior dimension of an equal-bay string after its offset grip moved.
struct InteriorDragCase {
  const char* name;
  int editableEnd;
  double dragX;
  Shown interior;
};

// On a line 0, 1, 4, 7, 9, 10: the interior runs from the dragged start
// offset to the end offset's point, or from the start offset's point to the
// dragged end offset; a line an offset draws is left to it.
const InteriorDragCase kInteriorDrags[] = {
    {"startWithin", 1, 3, {3, 9, true, false}},
    {"startHeldAtTheLinesStart", 1, -2, {0, 9, false, false}},
    {"endWithin", 2, 6, {1, 6, true, true}},
    {"endHeldAtTheLinesEnd", 2, 12, {1, 10, true, false}},
};

class QorGripDimensionsGridLengthStringDivideByInterior
    : public ::testing::TestWithParam<InteriorDragCase> {};

TEST_P(QorGripDimensionsGridLengthStringDivideByInterior, TheInteriorFollowsTheDraggedOffset)
{
  const InteriorDragCase& c = GetParam();
  const Points points = along({0, 1, 4, 7, 9, 10});
  SetTestGrip g(points[c.editableEnd == 1 ? 1 : 4]);
  auto string = equalBays(g, points, c.editableEnd);
  SetHostRecords host;
  string->hotGripDimension({}, 1.0, host.records);
  g.dragTo({c.dragX, 0, 0});
  string->update(nullptr, 0);
  EXPECT_EQ(string->interiorDimension()->flags() & QorEditDimension::kInvisible, 0u);
  EXPECT_EQ(textOf(shownOf(alignedOf(*string->interiorDimension()))), textOf(c.interior));
}

INSTANTIATE_TEST_SUITE_P(Drags, QorGripDimensionsGridLengthStringDivideByInterior,
                         ::testing::ValuesIn(kInteriorDrags),
                         [](const auto& info) { return std::string(info.param.name); });

/// The text the host shows for a record.
std::string shownTextOf(const KyDbDimData& record)
{
  return KyDbAlignedDimension::cast(record.dimension())->dimensionText();
}

/// The panel module's texts, attached as its loading attaches them.
struct PanelTexts {
  PanelTexts() { QorResourceManager::attach("QorPanels40", "QorPanels40enu.txt", ""); }
  ~PanelTexts() { QorResourceManager::release("QorPanels40"); }
  PanelTexts(const PanelTexts&) = delete;
  PanelTexts& operator=(const PanelTexts&) = delete;
};

// Hovered, the interior tells its bay count and bay; the preview the new
// count and the bay the interior would then be cut into. Hot, the interior
// tells the count beside its measured length.
TEST(QorGripDimensionsGridLengthStringDivideBy, TheInteriorAndThePreviewCountTheirBays)
{
  const PanelTexts texts;
  const Points points = along({0, 1, 4, 7, 9, 10});
  SetTestGrip g({4, 0, 0});
  for (bool removeBay : {false, true}) {
    SCOPED_TRACE(removeBay);
    auto string = equalBays(g, points, 0, removeBay);
    SetHostRecords host;
    string->hoverDimension({}, 1.0, host.records);
    ASSERT_EQ(host.records.size(), 5u);
    EXPECT_EQ(shownTextOf(*host.records[1]), "3 bays of 3.00");
    EXPECT_EQ(shownTextOf(*host.records[4]), removeBay ? "2 bays of 4.50" : "4 bays of 2.25");
  }
  auto hot = equalBays(g, points, 1);
  SetHostRecords host;
  hot->hotGripDimension({}, 1.0, host.records);
  ASSERT_EQ(host.records.size(), 3u);
  EXPECT_EQ(shownTextOf(*host.records[1]), "3 bays: <>");
}

struct HotOffsetsCase {
  const char* name;
  Points points;
  std::vector<Shown> shown; ///< start, interior, end
};

// Before any drag the offsets draw the lines at the line's ends and where
// the interior meets them; an offset of no length draws none.
const HotOffsetsCase kHotOffsets[] = {
    {"offsetsWithLength",
     along({0, 1, 4, 7, 9, 10}),
     {{0, 1, false, false}, {1, 9, true, false}, {10, 9, false, true}}},
    {"offsetsOfNoLength",
     along({0, 0, 4, 7, 10, 10}),
     {{0, 0, true, true}, {0, 10, true, false}, {10, 10, true, true}}},
};

class QorGripDimensionsGridLengthStringDivideByHot
    : public ::testing::TestWithParam<HotOffsetsCase> {};

TEST_P(QorGripDimensionsGridLengthStringDivideByHot, GoingHotTheOffsetsDrawTheirOwnLines)
{
  const HotOffsetsCase& c = GetParam();
  for (int editableEnd : {1, 2}) {
    SCOPED_TRACE(editableEnd);
    SetTestGrip g(c.points[editableEnd == 1 ? 1 : 4]);
    auto string = equalBays(g, c.points, editableEnd);
    SetHostRecords host;
    string->hotGripDimension({}, 1.0, host.records);
    ASSERT_EQ(host.records.size(), 3u);
    std::vector<Shown> shown;
    for (const KyDbDimData* record : host.records)
      shown.push_back(shownOf(*KyDbAlignedDimension::cast(record->dimension())));
    EXPECT_EQ(textsOf(shown), textsOf(c.shown));
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, QorGripDimensionsGridLengthStringDivideByHot,
                         ::testing::ValuesIn(kHotOffsets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGripDimensionsEdge, AnswersEveryCallbackAndShowsNothing)
{
  SetTestGrip g({0, 0, 0});
  QorGripDimensionsEdge edge(&g.grip);
  SetHostRecords host;
  edge.hoverDimension({}, 1.0, host.records);
  edge.hotGripDimension({}, 1.0, host.records);
  edge.update(nullptr, 0);
  edge.setSwitchedOff(true);
  EXPECT_TRUE(host.records.empty());
  EXPECT_FALSE(edge.isSwitchedOff());
}

} // namespace
