// QorWallAutoEndCapTest.cpp - "QorWallAutoEndCap": polylines at a wall's end
// become its endcap in a new or the existing style, on the wall's style or
// as an override of that end; the wall then ends where the outlines reach.
#include "QorWallAutoEndCap.h"

#include <utility>

#include "KyDbPolyline.h"
#include "KyWinDriver.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorGePolyline2d.h"
#include "QorGeSegment2d.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiWshtOpeningAutoEndcapNewEndcapStyle.h"
#include "QorWallEndcaps.h"
#include "QorWallOpenings.h"
#include "QorWallPartStyles.h"
#include "QorWallTest.h"

namespace {

class QorWallAutoEndCapTest : public QorWallTest {
protected:
  void SetUp() override
  {
    QorWallTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    mWall = addWall({0, 0, 0}, {3000, 0, 0});
    // As a wall drawn by a user: of the drawing's Standard style.
    QorDictWallStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    ASSERT_EQ(styles.getAt("Standard", mWallStyle), Kymo::eOk);
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setStyleId(mWallStyle), Kymo::eOk);
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorWallTest::TearDown();
  }
  /// An open (or closed) polyline through the points.
  KyDbObjectId addPolyline(const std::vector<KyGePoint2d>& points, bool closed = false)
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    for (unsigned i = 0; i < points.size(); ++i)
      polyline->addVertexAt(i, points[i]);
    polyline->setClosed(closed);
    return add(std::move(polyline));
  }
  /// The pointed cap at the wall's end: out 150 beyond it, across its 200.
  void addEndPolyline() { addPolyline({{3000, -100}, {3150, 0}, {3000, 100}}); }
  KyDbObjectId endcapStyle(const char* name) const
  {
    QorDictEndcapStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(false))
      styles.getAt(name, id);
    return id;
  }
  KyDbObjectId wallStyleEndcap() const
  {
    KyDbOpenGuard<QorDbWallStyle> style(mWallStyle, KyDbOpenMode::eForRead);
    return style ? style->endcapStyleId() : KyDbObjectId();
  }
  void setWallStyleEndcap(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbWallStyle> style(mWallStyle, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->setEndcapStyleId(id), Kymo::eOk);
  }
  /// The answers up to the choice, the new style's name dialog accepted.
  std::string runAutoEndCap(const std::string& choice, bool newStyle = true,
                            std::deque<std::string> before = {})
  {
    if (newStyle)
      KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDOK);
    std::deque<std::string> answers = {at(1500, 0), at(3075, -50), "", "No"};
    answers.insert(answers.end(), before.begin(), before.end());
    answers.push_back(choice);
    return runCommand("QorWallAutoEndCap", answers);
  }
  KyDbObjectId mWall, mWallStyle;
};

TEST_F(QorWallAutoEndCapTest, APointChoosesTheNearerEndAndHalfwayTheEndPoint)
{
  const struct {
    const char* name;
    KyGePoint3d point;
    int side;
  } cases[] = {
      {"halfway", {1500, 40, 0}, kQorWallEnd},
      {"near the start", {1499, 0, 0}, kQorWallStart},
      {"past the end", {3200, -80, 0}, kQorWallEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallEndcapTarget target;
    ASSERT_EQ(qorFindNearestWallEndOrOpening(mWall, c.point, target), Kymo::eOk);
    EXPECT_TRUE(target.isWallEnd());
    EXPECT_EQ(target.side, c.side);
  }
}

TEST_F(QorWallAutoEndCapTest, AnOpeningsJambIsChosenOnlyWhenStrictlyNearerThanTheEnds)
{
  const KyDbObjectId opening = addOpening(mWall, 1000);
  KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
  const std::vector<QorWallOpeningSpan> spans = qorWallOpeningSpans(*wall);
  ASSERT_EQ(spans.size(), 1u);
  const double first = spans[0].start, second = spans[0].end;
  const struct {
    const char* name;
    KyGePoint3d point;
    bool jamb;
    int side;
  } cases[] = {
      {"at the first jamb", {first + 10, 0, 0}, true, 2},
      {"at the second jamb", {second - 10, 50, 0}, true, 3},
      {"near the start", {100, 0, 0}, false, kQorWallStart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallEndcapTarget target;
    ASSERT_EQ(qorFindNearestWallEndOrOpening(mWall, c.point, target), Kymo::eOk);
    EXPECT_EQ(target.openingId, c.jamb ? opening : KyDbObjectId());
    EXPECT_EQ(target.side, c.side);
  }
}

TEST_F(QorWallAutoEndCapTest, AJambGetsNewStylesFromItsWorksheetAndTheWallKeepsItsLength)
{
  addOpening(mWall, 1000);
  double jamb = 0.0;
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    jamb = qorWallOpeningSpans(*wall).front().start;
  }
  // A nib 50 into the opening across the wall's 200.
  addPolyline({{jamb, -100}, {jamb + 50, 0}, {jamb, 100}});
  KyWinScript().dialog(QorUiWshtOpeningAutoEndcapNewEndcapStyle::kTemplate).click(IDOK);
  const std::string said =
      runCommand("QorWallAutoEndCap", {at(500, 0), at(jamb + 25, -50), "", "No", "Wall"});
  EXPECT_NE(said.find("Apply the opening endcap to [Wall/Override]"), std::string::npos) << said;
  EXPECT_TRUE(ends(mWall).second.isEqualTo({3000, 0, 0})) << "an opening leaves the wall";
  const KyDbObjectId endcap = endcapStyle("Endcap Style 1");
  {
    KyDbOpenGuard<QorDbEndcapStyle> style(endcap, KyDbOpenMode::eForRead);
    ASSERT_TRUE(style) << said;
    ASSERT_EQ(style->componentCount(), 1);
    EXPECT_EQ(style->offset(), -50.0);
  }
  QorDictOpeningEndcapStyle openingEndcaps(drawing());
  ASSERT_TRUE(openingEndcaps.isValid(false));
  KyDbObjectId oesId;
  ASSERT_EQ(openingEndcaps.getAt("Opening Endcap Style 1", oesId), Kymo::eOk);
  KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(oesId, KyDbOpenMode::eForRead);
  // An opening's endcap serves positions 1, 2 and 4.
  EXPECT_EQ(oes->endcapStyleId1(), endcap);
  EXPECT_EQ(oes->endcapStyleId2(), endcap);
  EXPECT_TRUE(oes->endcapStyleId3().isNull());
  EXPECT_EQ(oes->endcapStyleId4(), endcap);
  KyDbOpenGuard<QorDbWallStyle> style(mWallStyle, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->defaultOpeningOes(), oesId);
}

TEST_F(QorWallAutoEndCapTest, AStraightWallEndsWhereTheNewStyleReachesAndTheStyleTakesIt)
{
  addEndPolyline();
  const std::string said = runAutoEndCap("Wall");
  EXPECT_EQ(said.find("Change the endcap style"), std::string::npos) << said;
  EXPECT_TRUE(ends(mWall).second.isEqualTo({3150, 0, 0})) << said;
  const KyDbObjectId made = endcapStyle("Endcap Style 1");
  EXPECT_EQ(wallStyleEndcap(), made);
  KyDbOpenGuard<QorDbEndcapStyle> style(made, KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  ASSERT_EQ(style->componentCount(), 1);
  EXPECT_EQ(style->offset(), 0.0);
  const QorGePolyline2d* outline = style->componentAt(0);
  ASSERT_EQ(outline->numSegments(), 2);
  EXPECT_TRUE(outline->startPoint().isEqualTo({0, 0}));
  EXPECT_TRUE(outline->segmentAt(1)->startPoint().isEqualTo({150, 100}));
  EXPECT_TRUE(outline->endPoint().isEqualTo({0, 200}));
}

// A wall of two components: each polyline becomes the outline of the
// component whose end it spans, though both touch the face the components
// share, and the wall ends where the farthest outline reaches.
TEST_F(QorWallAutoEndCapTest, EachPolylineCapsTheComponentItSpansAndTheFarthestEndsTheWall)
{
  QorDictWallStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  auto* twoBands = QorDbWallStyle::cast(record.get());
  for (std::uint16_t id : {1, 2}) {
    auto band = std::make_unique<QorWallStyleComp>();
    band->setId(id);
    ASSERT_EQ(band->setEdgeOffset(QorInstanceBasedValue::fixed(100.0 * id - 200.0)), Kymo::eOk);
    ASSERT_EQ(band->setWidth(QorInstanceBasedValue::fixed(100.0)), Kymo::eOk);
    ASSERT_EQ(twoBands->addComponent(std::move(band)), Kymo::eOk);
  }
  ASSERT_EQ(styles.setAt("Two", std::move(record), &mWallStyle), Kymo::eOk);
  std::vector<QorWallBand> bands;
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setStyleId(mWallStyle), Kymo::eOk);
    KyDbOpenGuard<QorDbWallStyle> style(mWallStyle, KyDbOpenMode::eForRead);
    bands = qorWallBands(*wall, style.get());
  }
  ASSERT_EQ(bands.size(), 2u);
  const QorWallBand& first = bands[0];
  const QorWallBand& second = bands[1];
  // The first pointed 150 out of the end, the second 50, drawn back across.
  const double firstMiddle = (first.right + first.left) / 2;
  const double secondMiddle = (second.right + second.left) / 2;
  addPolyline({{3000, first.right}, {3150, firstMiddle}, {3000, first.left}});
  addPolyline({{3000, second.left}, {3050, secondMiddle}, {3000, second.right}});
  KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDOK);
  const std::string said = runCommand(
      "QorWallAutoEndCap", {at(1500, firstMiddle), at(3075, (first.right + firstMiddle) / 2),
                            at(3025, (second.left + secondMiddle) / 2), "", "No", "Wall"});
  EXPECT_TRUE(ends(mWall).second.isEqualTo({3150, 0, 0})) << said;
  KyDbOpenGuard<QorDbEndcapStyle> style(endcapStyle("Endcap Style 1"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style) << said;
  ASSERT_EQ(style->componentCount(), 2) << said;
  for (const auto& [band, reach] : {std::pair{&first, 150.0}, std::pair{&second, 50.0}}) {
    SCOPED_TRACE(band->component);
    const QorGePolyline2d* outline = nullptr;
    for (int j = 0; j < style->componentCount(); ++j)
      if (style->componentIndexAt(j) == band->component)
        outline = style->componentAt(j);
    ASSERT_NE(outline, nullptr);
    ASSERT_EQ(outline->numSegments(), 2);
    EXPECT_TRUE(outline->startPoint().isEqualTo({0, 0}));
    EXPECT_TRUE(outline->segmentAt(1)->startPoint().isEqualTo({reach, 50}));
    EXPECT_TRUE(outline->endPoint().isEqualTo({0, 100}));
  }
}

TEST_F(QorWallAutoEndCapTest, OverrideCapsOnlyThatEndOfThisWall)
{
  addEndPolyline();
  const std::string said = runAutoEndCap("Override");
  const KyDbObjectId made = endcapStyle("Endcap Style 1");
  ASSERT_FALSE(made.isNull()) << said;
  EXPECT_TRUE(wallStyleEndcap().isNull()) << "the style stays as it was";
  KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
  ASSERT_EQ(wall->overrides().count(), 1);
  EXPECT_EQ(wall->overrides().at(0)->end, kQorWallEnd);
  EXPECT_EQ(qorWallEndcapStyleAt(*wall, nullptr, kQorWallEnd), made);
  EXPECT_TRUE(qorWallEndcapStyleAt(*wall, nullptr, kQorWallStart).isNull());
}

TEST_F(QorWallAutoEndCapTest, AStandardStyleIsNeverChangedButAnotherIsWhenTheUserSaysSo)
{
  QorDictEndcapStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  setWallStyleEndcap(endcapStyle("Standard"));
  addEndPolyline();
  std::string said = runAutoEndCap("Wall");
  EXPECT_EQ(said.find("Change the endcap style"), std::string::npos) << said;
  {
    KyDbOpenGuard<QorDbEndcapStyle> standard(endcapStyle("Standard"), KyDbOpenMode::eForRead);
    EXPECT_EQ(standard->componentCount(), 0);
  }
  const KyDbObjectId made = endcapStyle("Endcap Style 1");
  EXPECT_EQ(wallStyleEndcap(), made);
  // That style now is the end's: changed in place when the user says yes.
  addPolyline({{3150, -100}, {3200, 0}, {3150, 100}});
  said = runCommand("QorWallAutoEndCap", {at(1500, 0), at(3175, -50), "", "No", "Yes", "Wall"});
  EXPECT_NE(said.find("Change the endcap style \"Endcap Style 1\"?"), std::string::npos) << said;
  EXPECT_EQ(wallStyleEndcap(), made);
  EXPECT_TRUE(endcapStyle("Endcap Style 2").isNull());
  KyDbOpenGuard<QorDbEndcapStyle> style(made, KyDbOpenMode::eForRead);
  ASSERT_EQ(style->componentCount(), 1);
  EXPECT_TRUE(style->componentAt(0)->segmentAt(1)->startPoint().isEqualTo({50, 100}));
}

TEST_F(QorWallAutoEndCapTest, OnlyTheOpenPolylinesAreErased)
{
  addEndPolyline();
  const KyDbObjectId closed = addPolyline({{3000, 300}, {3100, 300}, {3100, 400}}, true);
  KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDOK);
  const std::string said = runCommand(
      "QorWallAutoEndCap", {at(1500, 0), at(3075, -50), at(3050, 300), "", "Yes", "Wall"});
  EXPECT_NE(said.find("A closed polyline can't be an endcap"), std::string::npos) << said;
  EXPECT_EQ(lineworkCount(), 1u) << said;
  KyDbOpenGuard<KyDbPolyline> kept(closed, KyDbOpenMode::eForRead);
  EXPECT_TRUE(kept);
}

} // namespace
