// QorDimChainsTest.cpp - dimension groups measuring walls and their openings:
// chain values from the contents keys, following a lengthened wall, the
// statuses of attaching and detaching, moved texts and text overrides
// through both file formats, and the chain helpers.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorDimChains.h"
#include "QorEdifexTestDrawing.h"
#include "QorSpaces.h"
#include "QorStreamKymo.h"
#include "QorZelmTestDrawing.h"

namespace {

// The outline gives points on both faces of the wall, y = -100 and y = 100, while the wall's ends
// and the opening edges lie on the baseline. Which of them a chain uses therefore decides where
// its extension lines start.
constexpr const char* kWallOutline = "QOR_WALL_OUTER_BOUNDARIES_COMPLETE";
constexpr const char* kWallEnds = "QOR_WALL_LENGTH_BOUNDARIES";
constexpr const char* kOpeningEdges = "QOR_STANDALONEOPENINGBASE_EDGES";

// A value is the distance between two neighbouring points of the chain, so a chain of six points
// returns five values, in chain order.
std::vector<double> valuesOf(const QorDimChainInfo& info, int chain)
{
  std::vector<double> values;
  for (const QorDimTextInfo& dim : info.dimensions(chain))
    values.push_back(dim.value);
  return values;
}

// Values are compared by position and not sorted first, because the order along the chain is part
// of what is tested. Differing sizes fail before an index could run past the shorter list.
MATCHER_P(ValuesNear, expected, "")
{
  if (arg.size() != expected.size())
    return false;
  for (std::size_t i = 0; i < arg.size(); ++i)
    if (std::abs(arg[i] - expected[i]) > 1e-6)
      return false;
  return true;
}

/// A 6000 wall along X, 200 wide about its baseline, with two openings of 900 without frame at
/// 1000 and 3500, and a group below it: chain 1 on the wall's outer
/// boundaries, chain 2 on the wall's ends and the openings' edges.
class QorDimChainsTest : public QorZelmTestDrawing {
protected:
  // The order matters: the base class prepares the drawing, the openings anchor themselves to
  // mWall, and the group attaches both mWall and mOpenings. Chains are counted from 1 in the
  // descriptions but from 0 in the calls, so chain 2 is index 1.
  void SetUp() override
  {
    QorZelmTestDrawing::SetUp();
    auto wall = std::make_unique<QorDbWall>();
    ASSERT_EQ(wall->setLine({0, 0, 0}, {6000, 0, 0}, {0, 0, 1}), Kymo::eOk);
    ASSERT_EQ(wall->setWidth(200), Kymo::eOk);
    ASSERT_EQ(wall->setJustification(QorDbWall::kCentre), Kymo::eOk);
    ASSERT_EQ(qorAppendToModelSpace(std::move(wall), mWall, &mDb), Kymo::eOk);
    mOpenings = {addOpening(1000), addOpening(3500)};
    mGroup = addGroup({{kWallOutline}, {kWallEnds, kOpeningEdges}});
  }

  KyDbObjectId addOpening(double along)
  {
    auto opening = std::make_unique<QorDbOpening>();
    EXPECT_EQ(opening->setWidth(900), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(opening), id, &mDb), Kymo::eOk);
    // The anchor needs the wall's id, so mWall must be set before an opening is added. The offset
    // is where the opening starts along the wall; at 1000 and 900 wide it ends at 1900.
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    EXPECT_EQ(anchor->setCurve(mWall), Kymo::eOk);
    anchor->xAnchor().setOffset(along);
    KyDbOpenGuard<QorDbGeo>(id, KyDbOpenMode::eForWrite)->setAnchor(std::move(anchor));
    return id;
  }

  /// A group of a style of its own whose chains measure by `keys`, 1000
  /// below the wall, with the wall and its openings attached.
  KyDbObjectId addGroup(const std::vector<std::vector<std::string>>& keys)
  {
    // Each inner list of keys becomes one chain, in the order given. The properties are filled
    // completely before the dictionary takes them over, as the pointer is moved away there.
    auto props = std::make_unique<QorDbDispPropsDimGroup>();
    EXPECT_EQ(props->setChainCount(int(keys.size())), Kymo::eOk);
    for (std::size_t chain = 0; chain < keys.size(); ++chain)
      for (const std::string& key : keys[chain])
        EXPECT_EQ(props->addContentsKey(int(chain), key), Kymo::eOk);
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    KyDbObjectId propsId;
    // Counting up gives the properties of each further group an entry of their own, so a test can
    // call this again after SetUp without meeting the first name.
    EXPECT_EQ(
        named->setAt("QOR_TEST_CHAIN_PROPS" + std::to_string(++mGroups), std::move(props), propsId),
        Kymo::eOk);
    named.close();
    const KyDbObjectId styleId = qorDefaultDimensionStyle(&mDb);
    {
      KyDbOpenGuard<QorDbDimensionStyle> style(styleId, KyDbOpenMode::eForWrite);
      // The style and its properties get the same number of chains, taken from the size of `keys`.
      EXPECT_EQ(style->setChainCount(int(keys.size())), Kymo::eOk);
      EXPECT_EQ(style->setDispPropsId(propsId), Kymo::eOk);
    }
    auto group = std::make_unique<QorDbDimensionGroup>();
    EXPECT_EQ(group->setStyle(styleId), Kymo::eOk);
    EXPECT_EQ(group->setLocation({0, -1000, 0}), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(group), id, &mDb), Kymo::eOk);
    KyDbOpenGuard<QorDbDimensionGroup> placed(id, KyDbOpenMode::eForWrite);
    // The group is completed and given its objects only after it is in the drawing, through a new
    // guard on its id.
    EXPECT_EQ(placed->complete(), Kymo::eOk);
    EXPECT_EQ(placed->attach(mWall), Kymo::eOk);
    // Groups added by a test get the fixture's openings as well; a test that wants other objects
    // has to detach these first.
    for (KyDbObjectId opening : mOpenings)
      EXPECT_EQ(placed->attach(opening), Kymo::eOk);
    return id;
  }

  std::vector<double> chainValues(int chain, KyDbObjectId group = {})
  {
    // A null id stands for the fixture's own group. The updater is built anew on each call, so the
    // values follow the state of the drawing at that moment, including a wall changed just before.
    KyDbOpenGuard<QorDbDimensionGroup> opened(group.isNull() ? mGroup : group,
                                              KyDbOpenMode::eForRead);
    return valuesOf(QorDimGroupUpdater(*opened).info(), chain);
  }

  KyDbObjectId mWall;
  std::vector<KyDbObjectId> mOpenings;
  KyDbObjectId mGroup;
  // Number of groups made so far; it is raised before use, so the entry made in SetUp ends in 1.
  int mGroups = 0;
};

TEST_F(QorDimChainsTest, ChainsMeasureTheWallAndTheEdgesOfItsOpenings)
{
  // The outline has two points at each end of the wall, one on each face. They share a parameter
  // along the chain and count as one, which leaves the single value 6000.
  EXPECT_THAT(chainValues(0), ValuesNear(std::vector<double>{6000}));
  // The points are 0, 1000, 1900, 3500, 4400 and 6000, and their differences are the five values.
  EXPECT_THAT(chainValues(1), ValuesNear(std::vector<double>{1000, 900, 1600, 900, 1600}));
}

TEST_F(QorDimChainsTest, ALengthenedWallIsMeasuredAnewAndItsOpeningsKeepTheirPoints)
{
  // With false the far end of the wall moves and the start stays. The guard ends with the
  // statement, so the wall is released before chainValues reads it.
  ASSERT_EQ(KyDbOpenGuard<QorDbWall>(mWall, KyDbOpenMode::eForWrite)->extend(false, {7000, 0, 0}),
            Kymo::eOk);
  EXPECT_THAT(chainValues(0), ValuesNear(std::vector<double>{7000}));
  // Only the last stretch grows, from 4400 to the new end at 7000, which is 2600. The openings
  // keep their distance from the wall's start.
  EXPECT_THAT(chainValues(1), ValuesNear(std::vector<double>{1000, 900, 1600, 900, 2600}));
}

TEST_F(QorDimChainsTest, PointsLieOnEachChainsLineWithExtensionLinesFromTheObjects)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
  const QorDimGroupUpdater updater(*group);
  const QorDimChainInfo& info = updater.info();
  ASSERT_EQ(info.chainCount(), 2);
  // Chains stand below a group along +X, each its offset (500) further off.
  EXPECT_NEAR(info.points(0)[0].dimensionPoint.y, -1500, 1e-9);
  // The second chain lies two offsets below the group's location: -1000 - 2 * 500 = -2000.
  EXPECT_NEAR(info.points(1)[0].dimensionPoint.y, -2000, 1e-9);
  // Of the wall's two faces at one end the nearer one starts the extension line.
  EXPECT_NEAR(info.points(0)[0].extensionStart.y, -100, 1e-9);
  EXPECT_NEAR(info.points(1)[1].extensionStart.y, 0, 1e-9) << "an opening's edge on the baseline";
  // Points 1 and 2 of this chain, at 1000 and 1900, are the two edges of the first opening; point
  // 0 is the wall's start.
  EXPECT_EQ(info.source(1, 1), mOpenings[0]);
  EXPECT_EQ(info.source(1, 2), mOpenings[0]);
}

TEST_F(QorDimChainsTest, FixedLengthExtensionLinesEndAtTheDimensionLine)
{
  QorDimGroupDispData props;
  props.chains.resize(2);
  props.chains[0].keys = {kWallOutline};
  // Mode 1 gives the extension line a length of its own instead of starting it at the object.
  // Measured back from the dimension line at -1500, 300 puts its start at -1200, well away from
  // the wall's face at -100.
  props.extensionLineMode = 1;
  props.extensionLength = 300;
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
  const QorDimGroupUpdater updater(*group, props);
  const QorDimChainPoint& first = updater.info().points(0)[0];
  EXPECT_NEAR(first.extensionStart.y, -1200, 1e-9);
  EXPECT_NEAR(first.extensionEnd.y, -1500, 1e-9);
}

TEST_F(QorDimChainsTest, AKeyTheObjectDoesNotHaveGivesNothing)
{
  // A key that does not fit the object, or that is not known at all, yields an empty list and no
  // failure, so a chain can hold keys for several kinds of object at once.
  EXPECT_TRUE(qorDimPointsOfObject(mWall, kOpeningEdges).empty());
  EXPECT_TRUE(qorDimPointsOfObject(mOpenings[0], kWallOutline).empty());
  EXPECT_TRUE(qorDimPointsOfObject(mWall, "QOR_NO_SUCH_KEY").empty());
  EXPECT_EQ(qorDimPointsOfObject(mWall, "QOR_WALL_WIDTH").size(), 2u);
}

TEST_F(QorDimChainsTest, AChainAcrossTheWallMeasuresItsWidthAndItsComponents)
{
  // A group along -Y to the wall's east: its chains run across the wall.
  for (const char* key : {"QOR_WALL_WIDTH", "QOR_WALL_COMPONENTS"}) {
    // The trace names the key in a failure message, as both passes run through the same checks.
    SCOPED_TRACE(key);
    const KyDbObjectId across = addGroup({{key}});
    {
      KyDbOpenGuard<QorDbDimensionGroup> group(across, KyDbOpenMode::eForWrite);
      // Turning the group to run along -Y makes it measure from face to face: the faces at y = 100
      // and y = -100 are 200 apart. The attached openings add nothing, since they do not have
      // these keys.
      ASSERT_EQ(group->setLocation({7000, 0, 0}), Kymo::eOk);
      ASSERT_EQ(group->setXDirection({0, -1, 0}), Kymo::eOk);
    }
    EXPECT_THAT(chainValues(0, across), ValuesNear(std::vector<double>{200}));
  }
}

TEST_F(QorDimChainsTest, OpeningHeightsShowUnderTheWidthsTheyGoWith)
{
  QorDimGroupDispData props;
  // The first chain stays without keys; it is there so that the second can be reached at index 1.
  props.chains.resize(2);
  props.chains[1].keys = {kWallEnds, kOpeningEdges};
  props.openingHeight = 1;
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
  const QorDimTextRecords texts = QorDimGroupUpdater(*group, props).textRecords(1, 0);
  // The texts read 1000, 900, 1600, 900 and 1600. Those at index 1 and 3 belong to openings and
  // are the ones to carry a height.
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0].secondLine, "") << "between the wall's start and an opening";
  EXPECT_EQ(texts[1].text, "900");
  // The fixture sets no height for its openings, so the test asks for some text and names no
  // number.
  EXPECT_FALSE(texts[1].secondLine.empty());
}

/// The objects a change of another reached.
class QorDimChainsModified : public KyDbDatabaseReactor {
public:
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    // Repeated notices are kept, so the tests can count how often an object was reported.
    ids.push_back(object->objectId());
  }
  std::vector<KyDbObjectId> ids;
};

TEST_F(QorDimChainsTest, AChangedWallReachesOnlyTheGroupsAttachedToIt)
{
  auto second = std::make_unique<QorDbWall>();
  ASSERT_EQ(second->setLine({0, 5000, 0}, {4000, 5000, 0}, {0, 0, 1}), Kymo::eOk);
  KyDbObjectId secondWall;
  ASSERT_EQ(qorAppendToModelSpace(std::move(second), secondWall, &mDb), Kymo::eOk);
  // A group on the second wall alone.
  const KyDbObjectId other = addGroup({{kWallOutline}});
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(other, KyDbOpenMode::eForWrite);
    // addGroup attached the fixture's wall and openings, and a group still holding them would
    // rightly be reached by the change below.
    for (KyDbObjectId object : {mWall, mOpenings[0], mOpenings[1]})
      ASSERT_EQ(group->detach(object), Kymo::eOk);
    ASSERT_EQ(group->attach(secondWall), Kymo::eOk);
  }
  QorDimChainsModified modified;
  // The recorder is added after the groups are set up, so it sees only the wall being extended. It
  // is a local object and must be removed from the drawing, which outlives it, before the test
  // ends.
  mDb.addReactor(&modified);
  ASSERT_EQ(KyDbOpenGuard<QorDbWall>(mWall, KyDbOpenMode::eForWrite)->extend(false, {6500, 0, 0}),
            Kymo::eOk);
  mDb.removeReactor(&modified);
  // The group may be reported more than once for one change, so at least one notice is asked for.
  // For the group on the other wall the count must be exactly 0.
  EXPECT_GE(std::ranges::count(modified.ids, mGroup), 1);
  EXPECT_EQ(std::ranges::count(modified.ids, other), 0);
}

/// The lines (with their markers) and texts a group draws.
class QorDimDrawRecorder : public QorStreamKymo {
public:
  // Lines arriving by this call are dropped: they carry no marker by which linesOf could tell
  // their part.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d*,
                std::intptr_t marker) override
  {
    // The points are copied into a vector of the record's own, so it does not depend on the
    // caller's array once the call is over.
    lines.push_back({std::vector<KyGePoint3d>(points, points + count), marker});
  }
  void textWithHeight(const KyGePoint3d& position, const KyGeVector3d&, const KyGeVector3d&, double,
                      double, double, const char* message) override
  {
    texts.emplace_back(message, position);
  }
  struct Line {
    std::vector<KyGePoint3d> points;
    std::intptr_t marker;
  };
  std::vector<Line> lines;
  std::vector<std::pair<std::string, KyGePoint3d>> texts;

  // The texts are listed in the order they were drawn, and their positions are left out.
  std::vector<std::string> textsShown() const
  {
    std::vector<std::string> shown;
    for (const auto& [text, at] : texts)
      shown.push_back(text);
    return shown;
  }
  int linesOf(QorDimPart part) const
  {
    int count = 0;
    for (const Line& line : lines) {
      int chain = 0, point = 0;
      QorDimPart named{};
      // A line counts if its marker can be taken apart and names the wanted part. Markers that no
      // group draws count for nothing, so other lines do not disturb the numbers.
      count += qorDimMarkerParts(line.marker, chain, point, named) && named == part ? 1 : 0;
    }
    return count;
  }
};

TEST_F(QorDimChainsTest, AGroupDrawsExtensionLinesTicksAndTextsButNoHiddenText)
{
  QorDimensionTextOverride hidden;
  // Setting visible to 0 hides the text at chain index 1, point 2, the 1600 between the two
  // openings. That is why one 1600 is missing from the texts expected below.
  hidden.visible = 0;
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    ASSERT_EQ(group->setTextOverride(1, 2, hidden), Kymo::eOk);
  }
  {
    // A tick size above zero has the ends drawn as ticks. These arrive as lines with the dimension
    // line's marker, and the count of 8 + 2 relies on them.
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(mDb.dimstyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setDimtsz(2.5), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
  QorDimDrawRecorder stream;
  QorDbDispRepDimGroupPlan rep;
  // The group reaches drawGeometry through the stream and not as an argument, so it has to be
  // pushed before the call and popped after it.
  stream.pushObject(group.get());
  EXPECT_EQ(rep.drawGeometry(&stream, nullptr), 1);
  stream.popObject();
  EXPECT_EQ(stream.textsShown(),
            (std::vector<std::string>{"6000.00", "1000.00", "900.00", "900.00", "1600.00"}));
  // Two points on chain 1, six on chain 2: an extension line and a tick each,
  // and one dimension line a chain.
  EXPECT_EQ(stream.linesOf(QorDimPart::kExtensionLine), 8);
  // Ticks and dimension lines share one part: 2 + 6 ticks at the points and one line for each of
  // the two chains.
  EXPECT_EQ(stream.linesOf(QorDimPart::kDimensionLine), 8 + 2);
  EXPECT_EQ(stream.linesOf(QorDimPart::kText), 0) << "no underline asked for";
}

// The object to attach is made while the test runs. The function gets all that a case may need,
// the group and wall included, and a case leaves unnamed what it does not use.
struct AttachCase {
  const char* name;
  Kymo::ErrorStatus expected;
  KyDbObjectId (*object)(QorDimChainsTest& test, KyDbDatabase& db, KyDbObjectId group,
                         KyDbObjectId wall);
};

KyDbObjectId chainsTestLine(KyDbDatabase& db)
{
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 9000, 0), KyGePoint3d(100, 9000, 0));
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(line), id, &db), Kymo::eOk);
  return id;
}

/// A wall on the layer "LOCKED", locked after the wall went onto it.
KyDbObjectId chainsTestLockedWall(KyDbDatabase& db)
{
  KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
  auto layer = std::make_unique<KyDbLayerTableRecord>();
  EXPECT_EQ(layer->setName("LOCKED"), Kymo::eOk);
  KyDbObjectId layerId;
  EXPECT_EQ(layers->add(std::move(layer), layerId), Kymo::eOk);
  // The layer table is closed once the layer is in it; from here on the layer is reached through
  // its id.
  layers.close();
  auto wall = std::make_unique<QorDbWall>();
  EXPECT_EQ(wall->setLine({0, 3000, 0}, {2000, 3000, 0}, {0, 0, 1}), Kymo::eOk);
  EXPECT_EQ(wall->setLayer(layerId), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(wall), id, &db), Kymo::eOk);
  // Locking comes last, so that putting the wall on the layer is not itself affected by the lock.
  KyDbOpenGuard<KyDbLayerTableRecord>(layerId, KyDbOpenMode::eForWrite)->setIsLocked(true);
  return id;
}

// Each case expects a status of its own, so a caller can tell why an object was not taken. A
// change that folds two of these reasons into one status breaks a case here.
const AttachCase kAttachCases[] = {
    {"TheWallAgainIsThereAlready", Kymo::eDuplicateKey,
     [](QorDimChainsTest&, KyDbDatabase&, KyDbObjectId, KyDbObjectId wall) { return wall; }},
    {"AWallOnALockedLayerIsPassedOver", Kymo::eCoincidentPoints,
     [](QorDimChainsTest&, KyDbDatabase& db, KyDbObjectId, KyDbObjectId) {
       return chainsTestLockedWall(db);
     }},
    {"TheGroupItselfIsPassedOver", Kymo::eNullObjectId,
     [](QorDimChainsTest&, KyDbDatabase&, KyDbObjectId group, KyDbObjectId) { return group; }},
    {"AnErasedLineIsPassedOver", Kymo::eWasErased,
     [](QorDimChainsTest&, KyDbDatabase& db, KyDbObjectId, KyDbObjectId) {
       const KyDbObjectId line = chainsTestLine(db);
       KyDbOpenGuard<KyDbLine>(line, KyDbOpenMode::eForWrite)->erase();
       return line;
     }},
    {"ATextIsNotAttachable", Kymo::eHostCallFailed,
     [](QorDimChainsTest&, KyDbDatabase& db, KyDbObjectId, KyDbObjectId) {
       KyDbObjectId id;
       EXPECT_EQ(qorAppendToModelSpace(std::make_unique<KyDbText>(), id, &db), Kymo::eOk);
       return id;
     }},
};

class QorDimAttachTest : public QorDimChainsTest,
                         public ::testing::WithParamInterface<AttachCase> {};

TEST_P(QorDimAttachTest, AnswersItsStatusAndLeavesTheGroupAsItWas)
{
  // The object is made before the group is opened for write, because the functions append to and
  // open objects in the same drawing.
  const KyDbObjectId object = GetParam().object(*this, mDb, mGroup, mWall);
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
  // This is a copy taken before the call. Comparing the whole data afterwards shows that a refused
  // attach left no trace, not merely that the list of objects kept its size.
  const QorDimGroupData before = group->data();
  EXPECT_EQ(group->attach(object), GetParam().expected);
  EXPECT_EQ(group->data(), before);
}

INSTANTIATE_TEST_SUITE_P(Statuses, QorDimAttachTest, ::testing::ValuesIn(kAttachCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDimChainsTest, DetachingTwiceAnswersNotAttachedAndAPointTwiceIsThere)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
  EXPECT_EQ(group->detach(mWall), Kymo::eOk);
  EXPECT_EQ(group->detach(mWall), Kymo::eKeyNotFound);
  // The point starts on the wall's baseline at 500 and lies on the first chain's line at y =
  // -1500. Adding an identical point again is answered as a duplicate.
  const QorDimChainPoint point{{500, 0, 0}, {500, -1500, 0}, {500, -1500, 0}};
  EXPECT_EQ(group->addPoint(0, point), Kymo::eOk);
  EXPECT_EQ(group->addPoint(0, point), Kymo::eDuplicateKey);
}

// A window and a pick over the same front name the wall and a door twice:
// each is attached once, the second naming answered as already there.
TEST_F(QorDimChainsTest, ASelectionNamingAnObjectTwiceAttachesItOnce)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
  // SetUp already attached these three; left in place, they would make even the first naming a
  // duplicate.
  for (KyDbObjectId object : {mWall, mOpenings[0], mOpenings[1]})
    ASSERT_EQ(group->detach(object), Kymo::eOk);
  std::vector<Kymo::ErrorStatus> statuses;
  // The call as a whole succeeds although two entries are duplicates. What became of a single
  // entry is told by `statuses`, which has one answer per entry in the order given.
  ASSERT_EQ(
      group->attachAll(
          {{mWall, {}}, {mOpenings[0], {}}, {mWall, {}}, {mOpenings[1], {}}, {mOpenings[0], {}}},
          statuses),
      Kymo::eOk);
  EXPECT_EQ(statuses, (std::vector<Kymo::ErrorStatus>{Kymo::eOk, Kymo::eOk, Kymo::eDuplicateKey,
                                                      Kymo::eOk, Kymo::eDuplicateKey}));
  std::vector<KyDbObjectId> attached;
  for (const QorDimAttachedObject& at : group->attachedObjects())
    attached.push_back(at.object);
  // The objects stand in the order of their first naming, and the repeated ones do not move.
  EXPECT_EQ(attached, (std::vector<KyDbObjectId>{mWall, mOpenings[0], mOpenings[1]}));
  EXPECT_EQ(group->detach(mWall), Kymo::eOk);
  EXPECT_EQ(group->detach(mWall), Kymo::eKeyNotFound) << "no second copy left behind";
}

TEST_F(QorDimChainsTest, AnOwnPointJoinsTheChainAndARemovedOneLeavesIt)
{
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    ASSERT_EQ(group->addPoint(0, {{2500, 0, 0}, {2500, -1500, 0}, {2500, -1500, 0}}), Kymo::eOk);
  }
  // The added point splits the wall's 6000 at 2500 into 2500 and 3500.
  EXPECT_THAT(chainValues(0), ValuesNear(std::vector<double>{2500, 3500}));
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    // The record names the first opening's near edge. Without the point at 1000 the chain runs
    // from 0 straight to 1900, which joins 1000 and 900 into one value.
    ASSERT_EQ(group->addPointRecord({{1000, 0, 0}, QorDimPointRecord::kRemoved}), Kymo::eOk);
  }
  EXPECT_THAT(chainValues(1), ValuesNear(std::vector<double>{1900, 1600, 900, 1600}));
}

// The wall's two faces at its start lie at one parameter: taking out the
// nearer leaves the farther to measure from, and a record beside the wall
// takes out nothing.
TEST_F(QorDimChainsTest, ARemovedPointTakesOutThatPointAlone)
{
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    // A record takes out a point by its place, not by its parameter. (0, -100) is a corner of the
    // wall, while (6000, -90) lies 10 beside one and so matches nothing.
    ASSERT_EQ(group->addPointRecord({{0, -100, 0}, QorDimPointRecord::kRemoved}), Kymo::eOk);
    ASSERT_EQ(group->addPointRecord({{6000, -90, 0}, QorDimPointRecord::kRemoved}), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
  const QorDimGroupUpdater updater(*group);
  // The length is unchanged, since the other face still supplies a point at the start; only the
  // origin of the extension line moves to y = 100.
  EXPECT_THAT(valuesOf(updater.info(), 0), ValuesNear(std::vector<double>{6000}));
  const std::vector<QorDimChainPoint>& points = updater.info().points(0);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[0].extensionStart.y, 100, 1e-9) << "the farther face at the start";
  EXPECT_NEAR(points[1].extensionStart.y, -100, 1e-9) << "the nearer face at the end";
}

TEST_F(QorDimChainsTest, AMovedTextAndATextOverrideSurviveBothFormats)
{
  QorDimensionTextOverride text;
  // With kText the given text replaces the measured number, and prefix and suffix are put around
  // it, which gives "(door)".
  text.kind = QorDimensionTextOverride::kText;
  text.text = "door";
  text.prefix = "(";
  text.suffix = ")";
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    // Index 4 is past the group's own points, but one its objects give.
    ASSERT_EQ(group->setTextOverride(1, 4, text), Kymo::eOk);
    // Text 1 gets an offset and point 2 an extension length, so the checks after reading can show
    // that neither spreads to the other: text 2 must not count as moved.
    ASSERT_EQ(group->setTextOffset(1, 1, {0, -250, 0}), Kymo::eOk);
    ASSERT_EQ(group->setExtensionLineLength(1, 2, 400), Kymo::eOk);
  }
  for (const char* name : {"QorDimChains.qdf", "QorDimChains.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    // The file's ending chooses both the writer and the reader, so a file is read by the format it
    // was written in.
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readGroup;
    // mGroup is an id of the first drawing and means nothing in the one just read. The handle is
    // stored in the file and finds the same group again.
    ASSERT_EQ(read.getKyDbObjectId(readGroup, mGroup.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbDimensionGroup> group(readGroup, KyDbOpenMode::eForRead);
    const QorDimGroupUpdater updater(*group);
    const QorDimTextRecords texts = updater.textRecords(1, 0);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[4].text, "(door)");
    EXPECT_TRUE(texts[1].moved);
    // The difference from the measured position is compared, so the check does not depend on where
    // the text stands by default.
    EXPECT_NEAR(texts[1].position.y - texts[1].measuredPosition.y, -250, 1e-9);
    EXPECT_FALSE(texts[2].moved);
    // The chain's line is at y = -2000, and an extension line of 400 starts that far towards the
    // wall, at -1600.
    EXPECT_NEAR(updater.extensionLines(1).starts[2].y, -2000 + 400, 1e-9);
  }
}

TEST_F(QorDimChainsTest, RemovingTheOverrideRestoresTheMeasuredText)
{
  QorDimensionTextOverride text;
  text.kind = QorDimensionTextOverride::kNumber;
  text.number = 123;
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
  ASSERT_EQ(group->setTextOverride(0, 0, text), Kymo::eOk);
  EXPECT_EQ(QorDimGroupUpdater(*group).textRecords(0, 0)[0].text, "123");
  // An override with nothing but default values removes the one that was there, after which the
  // measured text shows again.
  ASSERT_EQ(group->setTextOverride(0, 0, {}), Kymo::eOk);
  // An offset is set just to be removed again; removeTextOffsets must clear it for the text to
  // count as not moved.
  ASSERT_EQ(group->setTextOffset(0, 0, {0, 50, 0}), Kymo::eOk);
  ASSERT_EQ(group->removeTextOffsets(), Kymo::eOk);
  const QorDimTextRecord record = QorDimGroupUpdater(*group).textRecords(0, 0)[0];
  EXPECT_EQ(record.text, "6000");
  EXPECT_FALSE(record.moved);
  // Overrides are addressed by point, and two points give the indices 0 and 1, so 2 is the first
  // to be refused.
  EXPECT_EQ(group->setTextOverride(0, 2, text), Kymo::eInvalidIndex) << "chain 1 has two points";
}

TEST_F(QorDimChainsTest, TheOverrideEditorMovesTextsOnAndPutsThemBack)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
  QorDimOverrideEditor editor(*group);
  // Chain index 1, point 1 is the text over the first opening, which reads 900.
  const QorDimTextKey door{1, 1};
  ASSERT_EQ(editor.moveText(door, {0, -100, 0}), Kymo::eOk);
  // The second move is added to the first and does not replace it: (0, -100) and (50, 0) make (50,
  // -100).
  ASSERT_EQ(editor.moveText(door, {50, 0, 0}), Kymo::eOk);
  EXPECT_EQ(editor.textOffset(door), KyGeVector3d(50, -100, 0)) << "moved on from where it stood";
  ASSERT_EQ(editor.setTextShown(door, false), Kymo::eOk);
  QorDimensionTextOverride text;
  ASSERT_TRUE(editor.textOverride(door, text));
  EXPECT_EQ(text.visible, 0);
  // Showing the text again clears the flag, and as nothing else was overridden the whole override
  // goes with it.
  ASSERT_EQ(editor.setTextShown(door, true), Kymo::eOk);
  EXPECT_FALSE(editor.textOverride(door, text)) << "shown again it has no override left";
  EXPECT_EQ(editor.moveExtensionLine({1, 2}, -5), Kymo::eInvalidInput);
  ASSERT_EQ(editor.moveExtensionLine({1, 2}, 250), Kymo::eOk);
  // Taking back the moves of a chain clears its text offsets and its extension line lengths
  // together, which the two checks below confirm.
  ASSERT_EQ(editor.removeMoved(1), Kymo::eOk);
  double length = 0;
  EXPECT_EQ(editor.textOffset(door), KyGeVector3d());
  EXPECT_FALSE(group->extensionLineLength(1, 2, length));
}

TEST_F(QorDimChainsTest, TheElementAdapterReadsAWallsEndsAndFrame)
{
  QorDimElementAdapter adapter;
  EXPECT_EQ(adapter.open({}), Kymo::eNullObjectId);
  ASSERT_EQ(adapter.open(mWall), Kymo::eOk);
  EXPECT_EQ(adapter.elementClass(), QorDbWall::desc());
  EXPECT_EQ(adapter.start(), KyGePoint3d(0, 0, 0));
  EXPECT_EQ(adapter.end(), KyGePoint3d(6000, 0, 0));
  KyGePoint3d along(1, 2, 0);
  // The wall starts at the origin and runs along X, so its frame matches the drawing's and a point
  // passes through unchanged.
  EXPECT_EQ(along.transformBy(adapter.coordinateSystem()), KyGePoint3d(1, 2, 0));
  // The same adapter can be opened again without a step in between; its class then answers for the
  // new object and no longer for the wall.
  ASSERT_EQ(adapter.open(mOpenings[0]), Kymo::eOk) << "an opening by its extents";
  EXPECT_EQ(adapter.elementClass(), QorDbOpening::desc());
}

TEST_F(QorDimChainsTest, ThePickNearestAChainsLineNamesIt)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
  const QorDimGroupUpdater updater(*group);
  // The chains lie at y = -1500 and y = -2000. A pick at -1800 is 300 from the first and 200 from
  // the second, so it names the second.
  EXPECT_EQ(qorDimNearestChain(updater.info(), {3000, -1400, 0}), 0);
  EXPECT_EQ(qorDimNearestChain(updater.info(), {3000, -1800, 0}), 1);
  // There is no limit to the distance: a pick 7000 away still names the nearest chain.
  EXPECT_EQ(qorDimNearestChain(updater.info(), {3000, -9000, 0}), 1);
}

struct MarkerCase {
  const char* name;
  int chain;
  int point;
  QorDimPart part;
};
// The cases sit at the edges of the range. Chain 9 is the last that can be named, as 10 is refused
// further down, and kMaxPoints is tested as the point number itself.
const MarkerCase kMarkerCases[] = {
    {"TheFirstDimensionLine", 0, 0, QorDimPart::kDimensionLine},
    {"ATextOfTheLastChain", 9, 12, QorDimPart::kText},
    {"TheLastPointsMarker", 9, QorDimChain::kMaxPoints, QorDimPart::kMarker},
};
class QorDimMarkerTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(QorDimMarkerTest, AMarkerNamesItsChainPointAndPartBack)
{
  const MarkerCase& c = GetParam();
  // Chain and point start at -1, which no case expects, so a value left unwritten is noticed even
  // where 0 is the answer.
  int chain = -1, point = -1;
  QorDimPart part = QorDimPart::kDimensionLine;
  ASSERT_TRUE(qorDimMarkerParts(qorDimMarker(c.chain, c.point, c.part), chain, point, part));
  EXPECT_EQ(chain, c.chain);
  EXPECT_EQ(point, c.point);
  EXPECT_EQ(part, c.part);
}

INSTANTIATE_TEST_SUITE_P(Parts, QorDimMarkerTest, ::testing::ValuesIn(kMarkerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorDimChainHelpersTest, MarkersNoGroupDrawsNameNothing)
{
  int chain = 0, point = 0;
  QorDimPart part{};
  // A marker of 0 names nothing. The marker for chain 0, point 0 and the first part must therefore
  // not come out as 0, or that dimension line could not be picked.
  EXPECT_FALSE(qorDimMarkerParts(0, chain, point, part));
  EXPECT_FALSE(qorDimMarkerParts(-5, chain, point, part));
  EXPECT_FALSE(qorDimMarkerParts(qorDimMarker(10, 0, QorDimPart::kText), chain, point, part));
}

TEST(QorDimChainHelpersTest, EqualParametersKeepTheirOrder)
{
  // Two points share the parameter 3 along X and differ only in Y. They enter as Y 1 and then Y 2
  // and must leave in that order, which calls for a stable sort.
  std::vector<QorDimChainPoint> points = {{{3, 1, 0}, {}, {3, 1, 0}},
                                          {{1, 5, 0}, {}, {1, 5, 0}},
                                          {{3, 2, 0}, {}, {3, 2, 0}},
                                          {{2, 0, 0}, {}, {2, 0, 0}}};
  qorDimSortPoints(points, {0, 0, 0}, {1, 0, 0});
  std::vector<KyGePoint3d> order;
  for (const QorDimChainPoint& p : points)
    order.push_back(p.dimensionPoint);
  EXPECT_EQ(order, (std::vector<KyGePoint3d>{{1, 5, 0}, {2, 0, 0}, {3, 1, 0}, {3, 2, 0}}));
}

TEST(QorDimChainHelpersTest, QuadrantsAndExtentsFollowTheDirection)
{
  const KyGePoint3d origin(10, 10, 0);
  // The quadrants count counter-clockwise from 0, which lies ahead along the direction and to its
  // left, with the normal pointing at the viewer.
  EXPECT_EQ(qorDimQuadrant({11, 11, 0}, origin, {1, 0, 0}, {0, 0, 1}), 0);
  EXPECT_EQ(qorDimQuadrant({9, 11, 0}, origin, {1, 0, 0}, {0, 0, 1}), 1);
  EXPECT_EQ(qorDimQuadrant({9, 9, 0}, origin, {1, 0, 0}, {0, 0, 1}), 2);
  EXPECT_EQ(qorDimQuadrant({11, 9, 0}, origin, {1, 0, 0}, {0, 0, 1}), 3);
  // Along +Y the left side is -X. The point (11, 11) is ahead of the origin but to its right,
  // which is quadrant 3.
  EXPECT_EQ(qorDimQuadrant({11, 11, 0}, origin, {0, 1, 0}, {0, 0, 1}), 3) << "turned a quarter";
  double low = 0, high = 0;
  // Without points there is no extent, and the call says so by returning false.
  EXPECT_FALSE(qorDimExtents({}, origin, {1, 0, 0}, low, high));
  // The direction is twice a unit long but must not stretch the result: from the origin at X 10
  // the points at 4 and 30 give -6 and 20, not -12 and 40. The Y of 99 plays no part.
  ASSERT_TRUE(qorDimExtents({{15, 0, 0}, {4, 99, 0}, {30, 0, 0}}, origin, {2, 0, 0}, low, high));
  EXPECT_DOUBLE_EQ(low, -6);
  EXPECT_DOUBLE_EQ(high, 20);
}

} // namespace
