// QorWallAutoEndCapTest.cpp - "QorWallAutoEndCap": polylines at a wall's end
// become its endcap in a new or the existing style, on the wall's style or
// as an override of that end; the wall then ends where the outlines reach.
#include "QorWallAutoEndCap.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyGeLineSeg2d.h"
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

/// Holds the first endcap style filed open for read once its dictionary
/// has taken it, so that nothing can write it, and lets it go as soon as
/// the dictionary is changed again (as taking the style out does).
class HoldNewEndcapStyle : public KyDbDatabaseReactor {
public:
  // The dictionary is known by id, so the callbacks can tell its own changes from those of other
  // objects in the database. Nothing is opened here; the hold begins with the notifications.
  explicit HoldNewEndcapStyle(KyDbObjectId dictionaryId) : mDictionaryId(dictionaryId) {}
  void objectAppended(const KyDbDatabase*, const KyDbObject* object) override
  {
    // Two steps are needed because a style is appended to the database before its dictionary has
    // finished taking it. Here just the id is noted, and once it is set, endcap styles appended
    // later are passed over.
    if (heldId.isNull() && QorDbEndcapStyle::cast(object))
      heldId = object->objectId();
  }
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    // The dictionary's first change after the style was appended is taken as the sign that the
    // style is filed. A reader now blocks a write open of it. Without the mLetGo check, taking the
    // style out, itself a change of the dictionary, would start a second hold and could keep the
    // style from being erased.
    if (!heldId.isNull() && !mHeld && !mLetGo && object->objectId() == mDictionaryId)
      mHeld.emplace(heldId, KyDbOpenMode::eForRead);
  }
  void objectOpenedForModify(const KyDbDatabase*, const KyDbObject* object) override
  {
    // This notice comes before the dictionary changes, so the reader is gone by the time the style
    // has to be opened for erasing.
    if (mHeld && object->objectId() == mDictionaryId) {
      mHeld.reset();
      mLetGo = true;
    }
  }
  // Public so that the test can ask afterwards whether a style was made at all and what became of
  // it. Null as long as no endcap style has been appended.
  KyDbObjectId heldId;

private:
  KyDbObjectId mDictionaryId;
  // Empty outside the hold. Resetting it destroys the guard, and that closes the style.
  std::optional<KyDbOpenGuard<KyDbObject>> mHeld;
  // Set once and not cleared, so one instance holds a style a single time.
  bool mLetGo = false;
};

// Gives the tests one straight wall 3000 long from the origin along X, its faces at y -100 and
// 100. World x is therefore the distance along the wall and world y the distance across it, and
// the coordinates in the tests rely on that. The helpers draw linework, set views, anchors and
// styles, and run the command with scripted answers; mWall and mWallStyle are the state they
// share.
class QorWallAutoEndCapTest : public QorWallTest {
protected:
  void SetUp() override
  {
    QorWallTest::SetUp();
    // The driver is a single instance shared by all tests, so it is emptied before and after each
    // one. Otherwise a dialog scripted but not shown in one test would answer for the next.
    KyWinDriver::instance().reset();
    // Turns whatever the dialog driver reports into a failure of the running test. It is set after
    // the reset and before any test scripts a dialog.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    mWall = addWall({0, 0, 0}, {3000, 0, 0});
    // As a wall drawn by a user: of the drawing's Standard style.
    QorDictWallStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    ASSERT_EQ(styles.getAt("Standard", mWallStyle), Kymo::eOk);
    // Open for write just to the end of SetUp. The commands run by the tests have to open the wall
    // themselves.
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
    // The number of points is not checked: a single one gives a polyline without segments, which
    // one of the tests needs. Tests that run the command pick the polyline by a point on it, those
    // that call the builder directly pass the id returned here.
    auto polyline = std::make_unique<KyDbPolyline>();
    for (unsigned i = 0; i < points.size(); ++i)
      polyline->addVertexAt(i, points[i]);
    polyline->setClosed(closed);
    return add(std::move(polyline));
  }
  /// A polyline standing in the plane across the wall `along` it, through
  /// points given as (across the wall, up).
  KyDbObjectId addCrossPolyline(double along, const std::vector<KyGePoint2d>& points)
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    // In the plane of normal X its own X runs along the world's Y, its Y up.
    EXPECT_EQ(polyline->setNormal(KyGeVector3d::kXAxis), Kymo::eOk);
    // With the normal along world X the elevation is simply world x. Along 1400, the point (-100,
    // 2100) stands at world (1400, -100, 2100). This fits walls that run along world X.
    EXPECT_EQ(polyline->setElevation(along), Kymo::eOk);
    for (unsigned i = 0; i < points.size(); ++i)
      polyline->addVertexAt(i, points[i]);
    return add(std::move(polyline));
  }
  /// The current view seen along the direction.
  void viewAlong(const KyGeVector3d& direction)
  {
    // The view stays as set until the next call, so a test that goes through several views sets
    // one in each case. A failing ASSERT leaves this helper, not the test that called it.
    KyDbOpenGuard<KyDbViewportTable> viewports(drawing()->viewportTableId(),
                                               KyDbOpenMode::eForRead);
    ASSERT_TRUE(viewports);
    KyDbObjectId active;
    ASSERT_EQ(viewports->getAt("*Active", active), Kymo::eOk);
    KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->setViewDirection(direction), Kymo::eOk);
  }
  /// Changes the anchor of the opening to its wall.
  void editAnchor(KyDbObjectId opening,
                  const std::function<void(QorDbAnchorOpeningBaseToWall&)>& edit)
  {
    // The opening and its anchor are opened separately: write access to the opening need not mean
    // write access to the anchor, hence the upgrade below. The edit runs only on an anchor that is
    // open for write.
    KyDbOpenGuard<QorDbGeo> geo(opening, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(geo);
    auto* anchor = QorDbAnchorOpeningBaseToWall::cast(geo->openAnchor());
    if (anchor && (anchor->isWriteEnabled() || anchor->upgradeOpen() == Kymo::eOk))
      edit(*anchor);
    else
      ADD_FAILURE() << "the opening's anchor does not open for write";
    // Reached on both branches, so a failed upgrade does not leave the anchor open for the rest of
    // the test.
    geo->closeAnchor();
  }
  /// The wall takes a style of two components 100 wide, of ids 1 and 2
  /// from its right face; their bands.
  std::vector<QorWallBand> useTwoComponentStyle(KyDbObjectId wallId)
  {
    // EXPECT is used instead of ASSERT because a GoogleTest ASSERT returns without a value and
    // can't stand in a method that returns one.
    QorDictWallStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    // Made once per drawing and found again afterwards, so tests may call this for several walls;
    // filing a second "Two" is avoided.
    if (!styles.has("Two")) {
      std::unique_ptr<KyDbObject> record = styles.createRecord();
      auto* twoBands = QorDbWallStyle::cast(record.get());
      for (std::uint16_t id : {1, 2}) {
        auto band = std::make_unique<QorWallStyleComp>();
        band->setId(id);
        // Id 1 gives offset -100 and id 2 gives 0. With a width of 100 they cover -100 to 0 and 0
        // to 100: together the wall's 200, meeting in one shared face at 0.
        EXPECT_EQ(band->setEdgeOffset(QorInstanceBasedValue::fixed(100.0 * id - 200.0)), Kymo::eOk);
        EXPECT_EQ(band->setWidth(QorInstanceBasedValue::fixed(100.0)), Kymo::eOk);
        EXPECT_EQ(twoBands->addComponent(std::move(band)), Kymo::eOk);
      }
      EXPECT_EQ(styles.setAt("Two", std::move(record), &mWallStyle), Kymo::eOk);
    }
    // From here on mWallStyle is "Two" and no longer "Standard", so wallStyleEndcap and
    // setWallStyleEndcap look at the new style as well.
    EXPECT_EQ(styles.getAt("Two", mWallStyle), Kymo::eOk);
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
    EXPECT_EQ(wall->setStyleId(mWallStyle), Kymo::eOk);
    KyDbOpenGuard<QorDbWallStyle> style(mWallStyle, KyDbOpenMode::eForRead);
    // The bands are worked out while both guards are open and returned by value; on return the
    // wall and the style are closed again for the command to use.
    return qorWallBands(*wall, style.get());
  }
  /// The pointed cap at the wall's end: out 150 beyond it, across its 200.
  void addEndPolyline() { addPolyline({{3000, -100}, {3150, 0}, {3000, 100}}); }
  // Gives a null id when the dictionary is missing or has no style of that name. The tests use
  // this both to find a style and to show that none was made.
  KyDbObjectId endcapStyle(const char* name) const
  {
    QorDictEndcapStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(false))
      styles.getAt(name, id);
    return id;
  }
  // Null when the style has no endcap, and also when it can't be opened. Read afresh at each call,
  // so it shows what the last command left behind.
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
    // Queued before the command starts, because the command runs through to its end within
    // runCommand and the dialog has to find its answer waiting. The dialog belongs to new styles
    // at wall ends; openings have a worksheet of their own.
    if (newStyle)
      KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDOK);
    // In order: a point on the wall, a point on the polyline, an empty answer to end the picking,
    // and whether to erase the polylines. (3075, -50) is the middle of the segment from (3000,
    // -100) to (3150, 0) that addEndPolyline draws.
    std::deque<std::string> answers = {at(1500, 0), at(3075, -50), "", "No"};
    // Answers to questions about changing an existing style belong here, after the erase question
    // and before the choice of "Wall" or "Override".
    answers.insert(answers.end(), before.begin(), before.end());
    answers.push_back(choice);
    return runCommand("QorWallAutoEndCap", answers);
  }
  // mWallStyle is the style last given to a wall by SetUp or useTwoComponentStyle, not necessarily
  // the one mWall has at the moment.
  KyDbObjectId mWall, mWallStyle;
};

TEST_F(QorWallAutoEndCapTest, APointChoosesTheNearerEndAndHalfwayTheEndPoint)
{
  // The wall is 3000 long, so x 1499 is 1499 from the start and 1501 from the end and takes the
  // start. At 1500 both are equally far and the end wins. Points off the axis or beyond the wall
  // still find an end.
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
    // A fresh target for each case, so a side left over from the case before can't make the check
    // pass.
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
  // Spans are measured along the wall from its start. As mWall starts at the origin and runs along
  // X, they can be used as world x below.
  const double first = spans[0].start, second = spans[0].end;
  const struct {
    const char* name;
    KyGePoint3d point;
    bool jamb;
    // The numbers 2 and 3 stand for the first and the far jamb. The sill and the head follow as 4
    // and 5 in the model view tests.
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
    // A wall end is told from an opening by the null opening id, so both the id and the side are
    // compared.
    EXPECT_EQ(target.openingId, c.jamb ? opening : KyDbObjectId());
    EXPECT_EQ(target.side, c.side);
  }
}

TEST_F(QorWallAutoEndCapTest, AJambGetsNewStylesFromItsWorksheetAndTheWallKeepsItsLength)
{
  addOpening(mWall, 1000);
  double jamb = 0.0;
  {
    // Scoped so that the wall is closed before the command runs, as it may need to open it for
    // write.
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    jamb = qorWallOpeningSpans(*wall).front().start;
  }
  // A nib 50 into the opening across the wall's 200.
  addPolyline({{jamb, -100}, {jamb + 50, 0}, {jamb, 100}});
  KyWinScript().dialog(QorUiWshtOpeningAutoEndcapNewEndcapStyle::kTemplate).click(IDOK);
  // The point (jamb + 25, -50) is the middle of the nib's first segment, from (jamb, -100) to
  // (jamb + 50, 0). Selecting at a segment's middle keeps clear of vertices and of the other
  // linework.
  const std::string said =
      runCommand("QorWallAutoEndCap", {at(500, 0), at(jamb + 25, -50), "", "No", "Wall"});
  EXPECT_NE(said.find("Apply the opening endcap to [Wall/Override]"), std::string::npos) << said;
  EXPECT_TRUE(ends(mWall).second.isEqualTo({3000, 0, 0})) << "an opening leaves the wall";
  const KyDbObjectId endcap = endcapStyle("Endcap Style 1");
  {
    KyDbOpenGuard<QorDbEndcapStyle> style(endcap, KyDbOpenMode::eForRead);
    ASSERT_TRUE(style) << said;
    ASSERT_EQ(style->componentCount(), 1);
    // The offset is the negative of how far the outline reaches beyond the edge it caps. The nib
    // reaches 50 into the opening and the jamb can't move, so the style is set back by 50. At the
    // end of a straight wall it is the wall that moves and the offset stays 0.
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
  // Position 3 is the sill's. It stays empty for a plain opening, while a window gets it filled.
  EXPECT_TRUE(oes->endcapStyleId3().isNull());
  EXPECT_EQ(oes->endcapStyleId4(), endcap);
  KyDbOpenGuard<QorDbWallStyle> style(mWallStyle, KyDbOpenMode::eForRead);
  // "Wall" files the new opening endcap style as the wall style's default for plain openings.
  // Windows and doors have defaults of their own.
  EXPECT_EQ(style->defaultOpeningOes(), oesId);
}

TEST_F(QorWallAutoEndCapTest, AStraightWallEndsWhereTheNewStyleReachesAndTheStyleTakesIt)
{
  addEndPolyline();
  const std::string said = runAutoEndCap("Wall");
  // The wall's style has no endcap yet, so there is nothing to change and the question must not
  // come up.
  EXPECT_EQ(said.find("Change the endcap style"), std::string::npos) << said;
  // The outline reaches 150 beyond the old end at 3000, so the wall now ends at 3150.
  EXPECT_TRUE(ends(mWall).second.isEqualTo({3150, 0, 0})) << said;
  const KyDbObjectId made = endcapStyle("Endcap Style 1");
  EXPECT_EQ(wallStyleEndcap(), made);
  KyDbOpenGuard<QorDbEndcapStyle> style(made, KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  ASSERT_EQ(style->componentCount(), 1);
  EXPECT_EQ(style->offset(), 0.0);
  // Outlines are stored with x going out of the end and y counted from the right face. So (3000,
  // -100) becomes (0, 0), the tip (3150, 0) becomes (150, 100) and (3000, 100) becomes (0, 200).
  // The tip is where the second of the two segments starts. The pointer belongs to the style,
  // which has to stay open while it is used.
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
  const std::vector<QorWallBand> bands = useTwoComponentStyle(mWall);
  ASSERT_EQ(bands.size(), 2u);
  const QorWallBand& first = bands[0];
  const QorWallBand& second = bands[1];
  // The first pointed 150 out of the end, the second 50, drawn back across.
  const double firstMiddle = (first.right + first.left) / 2;
  const double secondMiddle = (second.right + second.left) / 2;
  addPolyline({{3000, first.right}, {3150, firstMiddle}, {3000, first.left}});
  // Drawn from the left face to the right, against the direction of the first. The outline is
  // still expected to begin at the component's right face, so the drawing direction must not
  // matter.
  addPolyline({{3000, second.left}, {3050, secondMiddle}, {3000, second.right}});
  KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDOK);
  // Both polylines are selected in one run, each by the middle of its first segment: x 3075 for
  // the one that reaches 3150, x 3025 for the one that reaches 3050.
  const std::string said = runCommand(
      "QorWallAutoEndCap", {at(1500, firstMiddle), at(3075, (first.right + firstMiddle) / 2),
                            at(3025, (second.left + secondMiddle) / 2), "", "No", "Wall"});
  // One wall end serves both components, so the larger reach, 150, decides. The shorter outline
  // keeps its tip at 50, as both are measured from the same old end at 3000.
  EXPECT_TRUE(ends(mWall).second.isEqualTo({3150, 0, 0})) << said;
  KyDbOpenGuard<QorDbEndcapStyle> style(endcapStyle("Endcap Style 1"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style) << said;
  ASSERT_EQ(style->componentCount(), 2) << said;
  for (const auto& [band, reach] : {std::pair{&first, 150.0}, std::pair{&second, 50.0}}) {
    SCOPED_TRACE(band->component);
    const QorGePolyline2d* outline = nullptr;
    // Looked up by component index, so nothing is assumed about the order in which the style
    // stores its outlines.
    for (int j = 0; j < style->componentCount(); ++j)
      if (style->componentIndexAt(j) == band->component)
        outline = style->componentAt(j);
    ASSERT_NE(outline, nullptr);
    ASSERT_EQ(outline->numSegments(), 2);
    EXPECT_TRUE(outline->startPoint().isEqualTo({0, 0}));
    // Across the wall, an outline is counted from the right face of its own component and not from
    // the wall's: the tip in the middle of a component 100 wide is at 50 for both.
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
  // Exactly one override, for the picked end. The start has none and stays uncapped, as the last
  // check shows.
  ASSERT_EQ(wall->overrides().count(), 1);
  EXPECT_EQ(wall->overrides().at(0)->end, kQorWallEnd);
  EXPECT_EQ(qorWallEndcapStyleAt(*wall, nullptr, kQorWallEnd), made);
  EXPECT_TRUE(qorWallEndcapStyleAt(*wall, nullptr, kQorWallStart).isNull());
}

TEST_F(QorWallAutoEndCapTest, AStandardStyleIsNeverChangedButAnotherIsWhenTheUserSaysSo)
{
  QorDictEndcapStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  // The end now has an endcap style, but "Standard" is one the command must leave alone: it
  // neither asks to change it nor adds an outline to it, and puts a new style in its place on the
  // wall's style.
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
  // The first run moved the wall's end to 3150, so the second cap is drawn from there. The
  // additional "Yes" answers the question about changing the style. No name dialog is scripted,
  // since a change in place makes no new style.
  said = runCommand("QorWallAutoEndCap", {at(1500, 0), at(3175, -50), "", "No", "Yes", "Wall"});
  EXPECT_NE(said.find("Change the endcap style \"Endcap Style 1\"?"), std::string::npos) << said;
  EXPECT_EQ(wallStyleEndcap(), made);
  EXPECT_TRUE(endcapStyle("Endcap Style 2").isNull());
  KyDbOpenGuard<QorDbEndcapStyle> style(made, KyDbOpenMode::eForRead);
  ASSERT_EQ(style->componentCount(), 1);
  // The tip is 50 beyond the end at 3150. With a component count of one, this shows that the first
  // outline, with its tip at 150, was replaced and not added to.
  EXPECT_TRUE(style->componentAt(0)->segmentAt(1)->startPoint().isEqualTo({50, 100}));
}

TEST_F(QorWallAutoEndCapTest, ReplacingWithPolylinesThatMakeNoOutlineKeepsTheStyleAndTheWall)
{
  // Built by hand and kept outside the drawing: one flat outline from face to face, filed for
  // component 0. It is the content that must survive the failed build.
  auto style = std::make_unique<QorDbEndcapStyle>();
  auto outline = std::make_unique<QorGePolyline2d>();
  outline->addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(0, 200))));
  ASSERT_EQ(style->addComponent(std::move(outline), 0), Kymo::eOk);
  // A polyline of one vertex has no segment to make an outline of.
  const KyDbObjectId lone = addPolyline({{3050, 0}});
  KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  // A build that yields no outline has to report false before it clears the old ones or moves the
  // wall's end.
  EXPECT_FALSE(qorBuildEndcapFromPolylines(*wall, *style, {}, true, {lone}));
  EXPECT_EQ(style->componentCount(), 1) << "the style keeps its outline";
  EXPECT_TRUE(wall->endPoint().isEqualTo({3000, 0, 0}));
}

TEST_F(QorWallAutoEndCapTest, AWallThatCantBeShortenedThatFarKeepsItsLengthAndTheCapIsSetBack)
{
  QorDbEndcapStyle style;
  // Drawn 3100 back from the end, past the start of the 3000 wall.
  const KyDbObjectId inside = addPolyline({{-100, -100}, {-150, 0}, {-100, 100}});
  KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  // The empty target means the wall's end, and the offset of 3100 below is counted from there.
  ASSERT_TRUE(qorBuildEndcapFromPolylines(*wall, style, {}, true, {inside}));
  EXPECT_TRUE(wall->endPoint().isEqualTo({3000, 0, 0}));
  // The outline's farthest points toward the end lie at x -100, which is 3100 short of 3000.
  // Ending the wall there would take it past its own start, so the wall stays and the style
  // carries the distance. It is positive because the outline lies inside the end; an outline
  // reaching beyond the edge gives a negative offset.
  EXPECT_DOUBLE_EQ(style.offset(), 3100.0);
}

TEST_F(QorWallAutoEndCapTest, OnlyTheOpenPolylinesAreErased)
{
  addEndPolyline();
  const KyDbObjectId closed = addPolyline({{3000, 300}, {3100, 300}, {3100, 400}}, true);
  KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDOK);
  // The closed polyline is selected too, by a point on its edge at y 300. It is refused with a
  // message, and the command goes on with the open one.
  const std::string said = runCommand(
      "QorWallAutoEndCap", {at(1500, 0), at(3075, -50), at(3050, 300), "", "Yes", "Wall"});
  EXPECT_NE(said.find("A closed polyline can't be an endcap"), std::string::npos) << said;
  // Of the two polylines the open one was used and then erased on "Yes". Opening the closed one by
  // its id proves that it is the one left.
  EXPECT_EQ(lineworkCount(), 1u) << said;
  KyDbOpenGuard<KyDbPolyline> kept(closed, KyDbOpenMode::eForRead);
  EXPECT_TRUE(kept);
}

// Replaced by a body or swept along a profile, a component has no end of
// its own; an additive body leaves it capped.
TEST_F(QorWallAutoEndCapTest, OnlyAComponentNeitherReplacedNorSweptLeavesSomethingToCap)
{
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> bodies; // component id, operation
    std::vector<int> sweeps;
    bool cappable;
  } cases[] = {
      {"nothing on the wall", {}, {}, true},
      {"one of the two replaced", {{1, QorWallBodyModifier::kReplace}}, {}, true},
      {"one replaced, the other added to",
       {{1, QorWallBodyModifier::kReplace}, {2, QorWallBodyModifier::kAdditive}},
       {},
       true},
      {"the same one replaced and swept", {{1, QorWallBodyModifier::kReplace}}, {1}, true},
      {"one cut, the other swept", {{1, QorWallBodyModifier::kSubtractive}}, {2}, true},
      {"one replaced, the other swept", {{1, QorWallBodyModifier::kReplace}}, {2}, false},
      {"both swept", {}, {1, 2}, false},
      {"both replaced",
       {{2, QorWallBodyModifier::kReplace}, {1, QorWallBodyModifier::kReplace}},
       {},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new wall for each case, so modifiers and sweeps don't add up from one case to the next.
    // The style "Two" is shared between them.
    const KyDbObjectId wallId = addWall({0, 1000, 0}, {3000, 1000, 0});
    useTwoComponentStyle(wallId);
    {
      KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
      for (const auto& [component, operation] : c.bodies) {
        QorWallBodyModifier body;
        body.componentId = component;
        body.operation = operation;
        ASSERT_EQ(wall->addBodyModifier(body), Kymo::eOk);
      }
      for (const int component : c.sweeps) {
        QorWallSweep sweep;
        sweep.componentId = component;
        ASSERT_EQ(wall->addSweep(sweep), Kymo::eOk);
      }
    }
    // One component neither replaced nor swept is enough. Replacing and sweeping component 1 still
    // leaves component 2, so the answer is true; replacing 1 and sweeping 2 leaves none. Additive
    // and subtractive bodies don't count against a component.
    EXPECT_EQ(qorWallHasCappableComponents(wallId), c.cappable);
  }
}

TEST_F(QorWallAutoEndCapTest, AWallWithNothingLeftToCapSaysSoBeforeAnyStyleIsMade)
{
  useTwoComponentStyle(mWall);
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    for (const int component : {1, 2}) {
      QorWallSweep sweep;
      sweep.componentId = component;
      ASSERT_EQ(wall->addSweep(sweep), Kymo::eOk);
    }
  }
  addEndPolyline();
  // No name dialog is scripted: the command must end before it.
  const std::string said = runCommand("QorWallAutoEndCap", {at(1500, 0), at(3075, -50), "", "No"});
  EXPECT_NE(said.find("The wall has no component left that an endcap can cap."), std::string::npos)
      << said;
  EXPECT_TRUE(endcapStyle("Endcap Style 1").isNull()) << said;
  EXPECT_TRUE(wallStyleEndcap().isNull());
  EXPECT_TRUE(ends(mWall).second.isEqualTo({3000, 0, 0}));
}

// In plan only the jambs show; a model view sees the sill and the head as
// well, the sill of an opening turned upside down at its top.
TEST_F(QorWallAutoEndCapTest, OffPlanAPointByAnOpeningsSillOrHeadTakesThatEdge)
{
  const KyDbObjectId opening = addOpening(mWall, 1000);
  QorWallOpeningSpan span;
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    span = qorWallOpeningSpans(*wall).front();
  }
  // Makes the expected edges clear. A point at middle height is then more than 50 from the sill
  // and the head but 10 from the jamb, and a point 10 below the top is nearer to the head than to
  // the jamb 100 away.
  ASSERT_GT(span.top - span.bottom, 100.0);
  const double middle = (span.bottom + span.top) / 2;
  // The same point under the head gives side 2 in plan, where height plays no part and the first
  // jamb is the nearest edge, and side 5 in the model view, where the head is 10 away.
  const KyGeVector3d plan = KyGeVector3d::kZAxis, model(-1, -1, 1);
  const struct {
    const char* name;
    KyGeVector3d view;
    bool upsideDown;
    KyGePoint3d point;
    int side;
  } cases[] = {
      {"in plan under the head", plan, false, {span.start + 100, 0, span.top - 10}, 2},
      {"in a model view under the head", model, false, {span.start + 100, 0, span.top - 10}, 5},
      {"in a model view over the sill", model, false, {span.end - 100, 0, span.bottom + 10}, 4},
      {"in a model view by the far jamb", model, false, {span.end - 10, 0, middle}, 3},
      {"upside down under the top", model, true, {span.start + 100, 0, span.top - 10}, 4},
      {"upside down over the bottom", model, true, {span.start + 100, 0, span.bottom + 10}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    viewAlong(c.view);
    // Set in each case, also to false, so a flip made for one case doesn't carry over to the next.
    editAnchor(opening, [&](QorDbAnchorOpeningBaseToWall& anchor) {
      EXPECT_EQ(anchor.setFlipZ(c.upsideDown), Kymo::eOk);
    });
    QorWallEndcapTarget target;
    ASSERT_EQ(qorFindNearestWallEndOrOpening(mWall, c.point, target), Kymo::eOk);
    EXPECT_EQ(target.openingId, opening);
    EXPECT_EQ(target.side, c.side);
  }
}

// Drawn across the wall at the head in a model view, the cap is the
// head's, set back into the wall by its reach, which stays as long as it was;
// the new opening endcap style holds it at the head's position too. The
// anchor's own endcap style of a jamb is not the head's.
TEST_F(QorWallAutoEndCapTest, AHeadDrawnAcrossTheWallInAModelViewCapsTheHead)
{
  const KyDbObjectId opening = addOpening(mWall, 1000);
  QorDictEndcapStyle endcaps(drawing());
  ASSERT_TRUE(endcaps.isValid(false));
  KyDbObjectId jambStyle;
  ASSERT_EQ(endcaps.setAt("Jamb", endcaps.createRecord(), &jambStyle), Kymo::eOk);
  // Gives a jamb an endcap style of its own. If the command took the head for that jamb, it would
  // ask whether to change "Jamb"; the check on the answers below watches for that name.
  editAnchor(opening, [&](QorDbAnchorOpeningBaseToWall& anchor) {
    EXPECT_EQ(anchor.setEndcapStyleId2(jambStyle), Kymo::eOk);
  });
  QorWallOpeningSpan span;
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    span = qorWallOpeningSpans(*wall).front();
  }
  viewAlong({-1, -1, 1});
  const double middle = (span.start + span.end) / 2;
  // A nib 50 down into the opening across the wall's 200.
  addCrossPolyline(middle, {{-100, span.top}, {0, span.top - 50}, {100, span.top}});
  KyWinScript().dialog(QorUiWshtOpeningAutoEndcapNewEndcapStyle::kTemplate).click(IDOK);
  const std::string said =
      runCommand("QorWallAutoEndCap", {at(500, 0), at(middle, -50), "", "No", "Wall"});
  EXPECT_EQ(said.find("Jamb"), std::string::npos) << said;
  EXPECT_TRUE(ends(mWall).second.isEqualTo({3000, 0, 0})) << said;
  const KyDbObjectId endcap = endcapStyle("Endcap Style 1");
  {
    KyDbOpenGuard<QorDbEndcapStyle> style(endcap, KyDbOpenMode::eForRead);
    ASSERT_TRUE(style) << said;
    ASSERT_EQ(style->componentCount(), 1);
    EXPECT_EQ(style->offset(), -50.0);
    const QorGePolyline2d* outline = style->componentAt(0);
    ASSERT_EQ(outline->numSegments(), 2);
    EXPECT_TRUE(outline->startPoint().isEqualTo({0, 0}));
    EXPECT_TRUE(outline->segmentAt(1)->startPoint().isEqualTo({50, 100}));
    EXPECT_TRUE(outline->endPoint().isEqualTo({0, 200}));
  }
  QorDictOpeningEndcapStyle openingEndcaps(drawing());
  ASSERT_TRUE(openingEndcaps.isValid(false));
  KyDbObjectId oesId;
  ASSERT_EQ(openingEndcaps.getAt("Opening Endcap Style 1", oesId), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(oesId, KyDbOpenMode::eForRead);
    // Position 4 is the head's, so the cap just made is found where the opening will look for it.
    EXPECT_EQ(oes->endcapStyleId4(), endcap);
  }
  KyDbOpenGuard<QorDbWallStyle> style(mWallStyle, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->defaultOpeningOes(), oesId);
}

TEST_F(QorWallAutoEndCapTest, ANewStyleThatCantBeOpenedIsTakenOutAgainAndNothingChanges)
{
  QorDictEndcapStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  // The holder makes the command fail at a chosen moment: the new style is filed, but can't be
  // opened for write to receive its outline. The command then has to undo the filing.
  HoldNewEndcapStyle holder(styles.getId());
  drawing()->addReactor(&holder);
  addEndPolyline();
  const std::string said = runAutoEndCap("Wall");
  // Removed before the first ASSERT, which could leave the test early: the holder is a local
  // object and must not stay registered after it is gone.
  drawing()->removeReactor(&holder);
  // Proves that the failure really came about. Without it the checks below would also pass if the
  // command had stopped before making a style.
  ASSERT_FALSE(holder.heldId.isNull()) << "a new style was made: " << said;
  EXPECT_TRUE(endcapStyle("Endcap Style 1").isNull()) << said;
  KyDbOpenGuard<KyDbObject> made(holder.heldId, KyDbOpenMode::eForRead);
  EXPECT_FALSE(made) << "the style made is erased";
  EXPECT_TRUE(wallStyleEndcap().isNull());
  EXPECT_TRUE(ends(mWall).second.isEqualTo({3000, 0, 0}));
}

// A sill or head cap stands across the wall at that edge, pointing into
// the opening; an opening turned upside down has its sill at the top.
TEST_F(QorWallAutoEndCapTest, ASillOrHeadCapIsMadeAtThatEdgeAsTheOpeningStands)
{
  const KyDbObjectId opening = addOpening(mWall, 1000);
  QorWallOpeningSpan span;
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    span = qorWallOpeningSpans(*wall).front();
  }
  const double middle = (span.start + span.end) / 2;
  const struct {
    const char* name;
    bool upsideDown;
    int side;
    bool atTop;
  } cases[] = {
      {"the head of one upright", false, 5, true},
      {"the sill of one upright", false, 4, false},
      {"the sill of one upside down", true, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    editAnchor(opening, [&](QorDbAnchorOpeningBaseToWall& anchor) {
      EXPECT_EQ(anchor.setFlipZ(c.upsideDown), Kymo::eOk);
    });
    // A nib 50 into the opening across the wall's 200.
    const double edge = c.atTop ? span.top : span.bottom, into = c.atTop ? -50 : 50;
    const KyDbObjectId nib =
        addCrossPolyline(middle, {{-100, edge}, {0, edge + into}, {100, edge}});
    QorDbEndcapStyle style;
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    // The target and the polyline are given directly, so neither the view nor the nibs left by
    // earlier cases have a say in the result.
    ASSERT_TRUE(qorBuildEndcapFromPolylines(*wall, style, {opening, c.side}, true, {nib}));
    // The same -50 and the same outline in all three cases: reach is counted from the edge into
    // the opening, whichever way that runs in the world.
    EXPECT_EQ(style.offset(), -50.0);
    ASSERT_EQ(style.componentCount(), 1);
    const QorGePolyline2d* outline = style.componentAt(0);
    ASSERT_EQ(outline->numSegments(), 2);
    EXPECT_TRUE(outline->startPoint().isEqualTo({0, 0}));
    EXPECT_TRUE(outline->segmentAt(1)->startPoint().isEqualTo({50, 100}));
    EXPECT_TRUE(outline->endPoint().isEqualTo({0, 200}));
  }
}

} // namespace

// Sweeps and bodies take away a wall's ends, not the jambs of its openings.
TEST_F(QorWallAutoEndCapTest, AJambOfAWallWithNothingLeftToCapAtItsEndsIsStillCapped)
{
  useTwoComponentStyle(mWall);
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    for (const int component : {1, 2}) {
      QorWallSweep sweep;
      sweep.componentId = component;
      ASSERT_EQ(wall->addSweep(sweep), Kymo::eOk);
    }
  }
  // Confirms the starting point: both components are swept, so at a wall end the command would
  // stop here. The jamb below must be capped all the same.
  ASSERT_FALSE(qorWallHasCappableComponents(mWall));
  addOpening(mWall, 1000);
  double jamb = 0.0;
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    jamb = qorWallOpeningSpans(*wall).front().start;
  }
  addPolyline({{jamb, -100}, {jamb + 50, 0}, {jamb, 100}});
  KyWinScript().dialog(QorUiWshtOpeningAutoEndcapNewEndcapStyle::kTemplate).click(IDOK);
  const std::string said =
      runCommand("QorWallAutoEndCap", {at(500, 0), at(jamb + 25, -50), "", "No", "Wall"});
  EXPECT_EQ(said.find("The wall has no component left that an endcap can cap."), std::string::npos)
      << said;
  KyDbOpenGuard<QorDbEndcapStyle> style(endcapStyle("Endcap Style 1"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style) << said;
  EXPECT_EQ(style->componentCount(), 1);
  EXPECT_EQ(style->offset(), -50.0);
}

// A wall standing on an upper floor: its openings' sills and heads are as
// high above its own base as on the ground floor.
TEST_F(QorWallAutoEndCapTest, OffPlanTheEdgesOfAnOpeningInARaisedWallAreFoundAboveItsBase)
{
  // The heights in a span are counted from the wall's base, so the points add the floor to them.
  // Were they compared with world z directly, the point 10 above the sill would seem to be some
  // 3000 higher and the head would look nearer.
  constexpr double floor = 3000.0;
  const KyDbObjectId raised = addWall({0, 2000, floor}, {3000, 2000, floor});
  const KyDbObjectId opening = addOpening(raised, 1000);
  QorWallOpeningSpan span;
  {
    KyDbOpenGuard<QorDbWall> wall(raised, KyDbOpenMode::eForRead);
    span = qorWallOpeningSpans(*wall).front();
  }
  ASSERT_GT(span.top - span.bottom, 100.0);
  const double middle = (span.bottom + span.top) / 2;
  viewAlong({-1, -1, 1});
  const struct {
    const char* name;
    KyGePoint3d point;
    int side;
  } cases[] = {
      {"over the sill", {span.end - 100, 2000, floor + span.bottom + 10}, 4},
      {"under the head", {span.start + 100, 2000, floor + span.top - 10}, 5},
      {"by the first jamb", {span.start + 10, 2000, floor + middle}, 2},
      {"by the far jamb", {span.end - 10, 2000, floor + middle}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallEndcapTarget target;
    ASSERT_EQ(qorFindNearestWallEndOrOpening(raised, c.point, target), Kymo::eOk);
    EXPECT_EQ(target.openingId, opening);
    EXPECT_EQ(target.side, c.side);
  }
}

// A point as far from a jamb as from a wall end caps the wall end.
TEST_F(QorWallAutoEndCapTest, APointAsFarFromAJambAsFromAWallEndTakesTheWallEnd)
{
  addOpening(mWall, 1000);
  QorWallOpeningSpan span;
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    span = qorWallOpeningSpans(*wall).front();
  }
  const struct {
    const char* name;
    KyGePoint3d point;
    int side;
  } cases[] = {
      {"between the start and the first jamb", {span.start / 2, 50, 0}, kQorWallStart},
      {"between the far jamb and the end", {(span.end + 3000) / 2, -50, 0}, kQorWallEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallEndcapTarget target;
    ASSERT_EQ(qorFindNearestWallEndOrOpening(mWall, c.point, target), Kymo::eOk);
    EXPECT_TRUE(target.isWallEnd());
    EXPECT_EQ(target.side, c.side);
  }
}

// Changing the existing style redraws the endcap whole: a component not
// drawn again loses its old outline.
TEST_F(QorWallAutoEndCapTest, ChangingTheExistingStyleKeepsOnlyTheOutlinesDrawnNow)
{
  const std::vector<QorWallBand> bands = useTwoComponentStyle(mWall);
  ASSERT_EQ(bands.size(), 2u);
  const QorWallBand& first = bands[0];
  const QorWallBand& second = bands[1];
  const double firstMiddle = (first.right + first.left) / 2;
  const double secondMiddle = (second.right + second.left) / 2;
  addPolyline({{3000, first.right}, {3100, firstMiddle}, {3000, first.left}});
  addPolyline({{3000, second.right}, {3100, secondMiddle}, {3000, second.left}});
  KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDOK);
  // "Yes" erases both polylines, so the second run works with the one drawn after it. Both reach
  // 100, which puts the wall's end at 3100.
  std::string said = runCommand("QorWallAutoEndCap",
                                {at(1500, firstMiddle), at(3050, (first.right + firstMiddle) / 2),
                                 at(3050, (second.right + secondMiddle) / 2), "", "Yes", "Wall"});
  const KyDbObjectId made = endcapStyle("Endcap Style 1");
  {
    KyDbOpenGuard<QorDbEndcapStyle> style(made, KyDbOpenMode::eForRead);
    ASSERT_TRUE(style) << said;
    ASSERT_EQ(style->componentCount(), 2) << said;
  }
  ASSERT_TRUE(ends(mWall).second.isEqualTo({3100, 0, 0})) << said;
  // Only the first component drawn again, 50 out of the end.
  addPolyline({{3100, first.right}, {3150, firstMiddle}, {3100, first.left}});
  said = runCommand(
      "QorWallAutoEndCap",
      {at(1500, firstMiddle), at(3125, (first.right + firstMiddle) / 2), "", "No", "Yes", "Wall"});
  EXPECT_NE(said.find("Change the endcap style \"Endcap Style 1\"?"), std::string::npos) << said;
  KyDbOpenGuard<QorDbEndcapStyle> style(made, KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  ASSERT_EQ(style->componentCount(), 1) << said;
  EXPECT_EQ(style->componentIndexAt(0), first.component);
  // The new tip at 3150 is 50 beyond the end at 3100 and in the middle of a component 100 wide,
  // hence (50, 50). The second component's outline is gone, although its part of the end was not
  // touched.
  EXPECT_TRUE(style->componentAt(0)->segmentAt(1)->startPoint().isEqualTo({50, 50}));
}

// An end that an override caps keeps taking its endcap from an override,
// whatever the user chose: on the wall's style it would stay hidden. An
// override of the other end is left as it was.
TEST_F(QorWallAutoEndCapTest, AnEndOverriddenAlreadyHasItsOverrideChangedAndTheOtherEndsKept)
{
  QorDictEndcapStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  KyDbObjectId mine;
  ASSERT_EQ(styles.setAt("Mine", styles.createRecord(), &mine), Kymo::eOk);
  const struct {
    const char* name;
    int overriddenEnd;
    // At the end already overridden, the command first asks about changing "Mine", and "No" asks
    // for a new style. In the other case the picked end has no endcap style, so the choice follows
    // at once.
    std::deque<std::string> answers; // after the erase question
  } cases[] = {
      {"this end's, Wall chosen", kQorWallEnd, {"No", "Wall"}},
      {"the other end's, Override chosen", kQorWallStart, {"Override"}},
  };
  // The walls lie at y 2000 and 3000, well away from mWall and from each other, so the picks reach
  // just the wall and the polyline of their own case.
  double y = 1000;
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    y += 1000;
    const KyDbObjectId wallId = addWall({0, y, 0}, {3000, y, 0});
    {
      KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
      ASSERT_EQ(wall->setStyleId(mWallStyle), Kymo::eOk);
      QorWallComponentOverride held;
      held.kind = QorWallComponentOverride::kEndcap;
      held.end = c.overriddenEnd;
      held.endcapStyleId = mine;
      ASSERT_EQ(wall->addOverride(held), Kymo::eOk);
    }
    addPolyline({{3000, y - 100}, {3150, y}, {3000, y + 100}});
    KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDOK);
    std::deque<std::string> answers = {at(1500, y), at(3075, y - 50), "", "No"};
    answers.insert(answers.end(), c.answers.begin(), c.answers.end());
    const std::string said = runCommand("QorWallAutoEndCap", answers);
    // Each case names a new style of its own.
    const std::string name = "Endcap Style " + std::to_string(++made);
    const KyDbObjectId style = endcapStyle(name.c_str());
    ASSERT_FALSE(style.isNull()) << said;
    // Holds in both cases: even with "Wall" chosen, the new style replaces the override and leaves
    // the wall's style without an endcap.
    EXPECT_TRUE(wallStyleEndcap().isNull()) << said;
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    EXPECT_EQ(qorWallEndcapStyleAt(*wall, nullptr, kQorWallEnd), style) << said;
    if (c.overriddenEnd == kQorWallStart)
      EXPECT_EQ(qorWallEndcapStyleAt(*wall, nullptr, kQorWallStart), mine);
  }
}

// Capped at its start, the wall grows backward there; its end and its
// openings stay where they stand.
TEST_F(QorWallAutoEndCapTest, AStartCapMovesTheStartAndLeavesTheOpeningsWhereTheyStand)
{
  addOpening(mWall, 1000);
  double jambBefore = 0.0;
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    jambBefore = qorWallOpeningSpans(*wall).front().start;
  }
  addPolyline({{0, 100}, {-150, 0}, {0, -100}});
  KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDOK);
  // The wall is picked at its halfway point, which by itself would mean the end. That the start is
  // capped shows that the place of the polyline decides.
  const std::string said =
      runCommand("QorWallAutoEndCap", {at(1500, 0), at(-75, 50), "", "No", "Wall"});
  const auto [start, end] = ends(mWall);
  EXPECT_TRUE(start.isEqualTo({-150, 0, 0})) << said;
  EXPECT_TRUE(end.isEqualTo({3000, 0, 0})) << said;
  KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
  const std::vector<QorWallOpeningSpan> spans = qorWallOpeningSpans(*wall);
  ASSERT_EQ(spans.size(), 1u);
  // The start moved from 0 to -150, so the same place in the world is now 150 farther along the
  // wall. An unchanged distance would mean that the opening had moved with the start.
  EXPECT_DOUBLE_EQ(spans.front().start, jambBefore + 150) << "measured from the new start";
  KyDbOpenGuard<QorDbEndcapStyle> style(endcapStyle("Endcap Style 1"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style) << said;
  EXPECT_EQ(style->offset(), 0.0);
}

// A curved wall can't be lengthened along a line: it keeps its arc and
// the cap is set back by its reach instead.
TEST_F(QorWallAutoEndCapTest, ACurvedWallKeepsItsArcAndTheCapIsSetBack)
{
  auto made = std::make_unique<QorDbWall>();
  made->setDatabaseDefaults(drawing());
  // A half circle of radius 2000 about (2000, 5000). At its end (4000, 5000) the wall runs toward
  // -Y with its faces at x 3900 and 4100, so the cap's tip at y 4850 is 150 beyond the end.
  ASSERT_EQ(made->setArc({0, 5000, 0}, {2000, 7000, 0}, {4000, 5000, 0}, KyGeVector3d::kZAxis),
            Kymo::eOk);
  ASSERT_EQ(made->setWidth(200.0), Kymo::eOk);
  made->setJustification(QorDbWall::kCentre);
  const KyDbObjectId curved = add(std::move(made));
  // Out 150 beyond the end, where the arc runs down the page.
  const KyDbObjectId cap = addPolyline({{3900, 5000}, {4000, 4850}, {4100, 5000}});
  QorDbEndcapStyle style;
  KyDbOpenGuard<QorDbWall> wall(curved, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  ASSERT_TRUE(
      qorBuildEndcapFromPolylines(*wall, style, {KyDbObjectId(), kQorWallEnd}, true, {cap}));
  EXPECT_NE(wall->curveType(), QorDbWall::kStraight);
  EXPECT_TRUE(wall->startPoint().isEqualTo({0, 5000, 0}));
  EXPECT_TRUE(wall->endPoint().isEqualTo({4000, 5000, 0}));
  // The negative of the reach, as at a jamb. Compared with a tolerance because directions on an
  // arc come from rounded arithmetic.
  EXPECT_NEAR(style.offset(), -150.0, 1e-6);
}

// A window's endcap serves its sill as well; a door has none. The new
// opening endcap style becomes the wall style's one for that kind.
TEST_F(QorWallAutoEndCapTest, AWindowsNewStylesServeAllFourPositionsADoorsThree)
{
  const auto insert = [this](std::unique_ptr<QorDbOpeningBase> made) {
    EXPECT_EQ(made->setWidth(800.0), Kymo::eOk);
    const KyDbObjectId id = add(std::move(made));
    // The anchor ties the opening to mWall, 1000 along it. It is handed over to the opening, and
    // the opening's own coordinate system is updated after that.
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    EXPECT_EQ(anchor->setCurve(mWall), Kymo::eOk);
    anchor->xAnchor().setOffset(1000);
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    geo->updateEcs(true);
    return id;
  };
  const struct {
    const char* name;
    std::function<std::unique_ptr<QorDbOpeningBase>()> make;
    bool sill;
    // Points to the getter of the wall style's default for this kind of opening, so one loop can
    // check windows and doors alike.
    KyDbObjectId (QorDbWallStyle::*kindsStyle)() const;
  } cases[] = {
      {"a window", [] { return std::make_unique<QorDbWindow>(); }, true,
       &QorDbWallStyle::defaultWindowOes},
      {"a door", [] { return std::make_unique<QorDbDoor>(); }, false,
       &QorDbWallStyle::defaultDoorOes},
  };
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId opening = insert(c.make());
    double jamb = 0.0;
    {
      KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
      // Searched by the opening's id instead of taking the first span, so the jamb is the right
      // one whatever else stands in the wall.
      for (const QorWallOpeningSpan& span : qorWallOpeningSpans(*wall))
        if (span.openingId == opening)
          jamb = span.start;
    }
    addPolyline({{jamb, -100}, {jamb + 50, 0}, {jamb, 100}});
    KyWinScript().dialog(QorUiWshtOpeningAutoEndcapNewEndcapStyle::kTemplate).click(IDOK);
    // Erased afterwards, so that the next case picks its own polyline only.
    const std::string said =
        runCommand("QorWallAutoEndCap", {at(500, 0), at(jamb + 25, -50), "", "Yes", "Wall"});
    ++made;
    // The command numbers its names on from those present, and the styles of the first case stay
    // in the drawing, so the second case finds its own under 2.
    const KyDbObjectId endcap = endcapStyle(("Endcap Style " + std::to_string(made)).c_str());
    ASSERT_FALSE(endcap.isNull()) << said;
    QorDictOpeningEndcapStyle openingEndcaps(drawing());
    ASSERT_TRUE(openingEndcaps.isValid(false));
    KyDbObjectId oesId;
    ASSERT_EQ(openingEndcaps.getAt(("Opening Endcap Style " + std::to_string(made)).c_str(), oesId),
              Kymo::eOk)
        << said;
    {
      KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(oesId, KyDbOpenMode::eForRead);
      ASSERT_TRUE(oes);
      EXPECT_EQ(oes->endcapStyleId1(), endcap);
      EXPECT_EQ(oes->endcapStyleId2(), endcap);
      EXPECT_EQ(oes->endcapStyleId3(), c.sill ? endcap : KyDbObjectId());
      EXPECT_EQ(oes->endcapStyleId4(), endcap);
    }
    KyDbOpenGuard<QorDbWallStyle> style(mWallStyle, KyDbOpenMode::eForRead);
    EXPECT_EQ(((*style).*c.kindsStyle)(), oesId);
    // The default for plain openings must stay empty: a window's or a door's style goes into its
    // own slot.
    EXPECT_TRUE(style->defaultOpeningOes().isNull());
    // The next case's opening alone in the wall.
    style.close();
    // Both openings are placed 1000 along the wall and would overlap if the first were not erased.
    KyDbOpenGuard<KyDbEntity> gone(opening, KyDbOpenMode::eForWrite);
    ASSERT_EQ(gone->erase(), Kymo::eOk);
  }
}

// "Override" at a jamb gives this opening its own opening endcap style;
// the wall's style keeps what it had.
TEST_F(QorWallAutoEndCapTest, OverrideAtAJambGivesThisOpeningItsOwnStyles)
{
  const KyDbObjectId opening = addOpening(mWall, 1000);
  double jamb = 0.0;
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    jamb = qorWallOpeningSpans(*wall).front().start;
  }
  addPolyline({{jamb, -100}, {jamb + 50, 0}, {jamb, 100}});
  KyWinScript().dialog(QorUiWshtOpeningAutoEndcapNewEndcapStyle::kTemplate).click(IDOK);
  // The same picks and the same worksheet as for "Wall"; the last answer alone decides where the
  // new opening endcap style is filed.
  const std::string said =
      runCommand("QorWallAutoEndCap", {at(500, 0), at(jamb + 25, -50), "", "No", "Override"});
  QorDictOpeningEndcapStyle openingEndcaps(drawing());
  ASSERT_TRUE(openingEndcaps.isValid(false));
  KyDbObjectId oesId;
  ASSERT_EQ(openingEndcaps.getAt("Opening Endcap Style 1", oesId), Kymo::eOk) << said;
  {
    KyDbOpenGuard<QorDbWallStyle> style(mWallStyle, KyDbOpenMode::eForRead);
    EXPECT_TRUE(style->defaultOpeningOes().isNull()) << said;
  }
  KyDbOpenGuard<QorDbGeo> geo(opening, KyDbOpenMode::eForRead);
  ASSERT_TRUE(geo);
  const auto* anchor = QorDbAnchorOpeningBaseToWall::cast(geo->openAnchor());
  ASSERT_NE(anchor, nullptr);
  // The new style hangs on this opening's own anchor, so other openings in walls of the same style
  // are unaffected.
  EXPECT_EQ(anchor->openingEndcapStyleId(), oesId) << said;
  geo->closeAnchor();
}

// Asked of both the jamb's endcap style and its opening endcap style: a new
// endcap style goes into the opening endcap style the user chose to change.
TEST_F(QorWallAutoEndCapTest, ANewEndcapStyleGoesIntoTheOpeningEndcapStyleTheUserKeeps)
{
  QorDictEndcapStyle endcaps(drawing());
  QorDictOpeningEndcapStyle openingEndcaps(drawing());
  ASSERT_TRUE(endcaps.isValid(false));
  ASSERT_TRUE(openingEndcaps.isValid(false));
  KyDbObjectId shopCap, shop;
  ASSERT_EQ(endcaps.setAt("Shop cap", endcaps.createRecord(), &shopCap), Kymo::eOk);
  ASSERT_EQ(openingEndcaps.setAt("Shop", openingEndcaps.createRecord(), &shop), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(shop, KyDbOpenMode::eForWrite);
    // Position 1 serves the first jamb, so the command finds "Shop cap" as the style that jamb has
    // now and asks about it.
    ASSERT_EQ(oes->setEndcapStyleId1(shopCap), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbWallStyle> style(mWallStyle, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setDefaultOpeningOes(shop), Kymo::eOk);
  }
  addOpening(mWall, 1000);
  double jamb = 0.0;
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    jamb = qorWallOpeningSpans(*wall).front().start;
  }
  addPolyline({{jamb, -100}, {jamb + 50, 0}, {jamb, 100}});
  KyWinScript().dialog(QorUiWshtOpeningAutoEndcapNewEndcapStyle::kTemplate).click(IDOK);
  // After the erase question, "No" keeps "Shop cap" and calls for a new endcap style, "Yes" lets
  // "Shop" be changed, and "Wall" keeps it as the wall style's default.
  const std::string said = runCommand(
      "QorWallAutoEndCap", {at(500, 0), at(jamb + 25, -50), "", "No", "No", "Yes", "Wall"});
  EXPECT_NE(said.find("Change the endcap style \"Shop cap\"?"), std::string::npos) << said;
  EXPECT_NE(said.find("Change the opening endcap style \"Shop\"?"), std::string::npos) << said;
  const KyDbObjectId made = endcapStyle("Endcap Style 1");
  ASSERT_FALSE(made.isNull()) << said;
  EXPECT_FALSE(openingEndcaps.has("Opening Endcap Style 1")) << said;
  KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(shop, KyDbOpenMode::eForRead);
  // The new style replaces "Shop cap" at position 1 and fills 2 and 4 as well, as in a newly made
  // opening endcap style.
  EXPECT_EQ(oes->endcapStyleId1(), made);
  EXPECT_EQ(oes->endcapStyleId2(), made);
  EXPECT_EQ(oes->endcapStyleId4(), made);
  KyDbOpenGuard<QorDbWallStyle> style(mWallStyle, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->defaultOpeningOes(), shop);
}

// The far jamb's cap points back into the opening, as the first jamb's
// points forward into it.
TEST_F(QorWallAutoEndCapTest, TheFarJambsCapPointsBackIntoTheOpening)
{
  const KyDbObjectId opening = addOpening(mWall, 1000);
  QorWallOpeningSpan span;
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    span = qorWallOpeningSpans(*wall).front();
  }
  const KyDbObjectId nib = addPolyline({{span.end, -100}, {span.end - 50, 0}, {span.end, 100}});
  QorDbEndcapStyle style;
  KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
  // Side 3 turns the direction round: out of the jamb is now toward the wall's start. The tip at
  // span.end - 50 therefore still has a positive x of 50, and the style is set back by the same 50
  // as at the first jamb.
  ASSERT_TRUE(qorBuildEndcapFromPolylines(*wall, style, {opening, 3}, true, {nib}));
  EXPECT_EQ(style.offset(), -50.0);
  ASSERT_EQ(style.componentCount(), 1);
  const QorGePolyline2d* outline = style.componentAt(0);
  ASSERT_EQ(outline->numSegments(), 2);
  EXPECT_TRUE(outline->startPoint().isEqualTo({0, 0}));
  EXPECT_TRUE(outline->segmentAt(1)->startPoint().isEqualTo({50, 100}));
  EXPECT_TRUE(outline->endPoint().isEqualTo({0, 200}));
  EXPECT_TRUE(wall->endPoint().isEqualTo({3000, 0, 0}));
}

TEST_F(QorWallAutoEndCapTest, CancellingTheNewStylesNameLeavesEverythingAsItWas)
{
  addEndPolyline();
  KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDCANCEL);
  // "Yes" to erasing is given before the name is asked for, so the erasing has to wait until a
  // style has really been made.
  const std::string said =
      runCommand("QorWallAutoEndCap", {at(1500, 0), at(3075, -50), "", "Yes", "Wall"});
  QorDictEndcapStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  std::vector<std::string> names;
  styles.getNames(names);
  // Comparing the whole list also catches a style left behind under some other name.
  EXPECT_EQ(names, std::vector<std::string>{"Standard"}) << said;
  EXPECT_TRUE(wallStyleEndcap().isNull());
  EXPECT_TRUE(ends(mWall).second.isEqualTo({3000, 0, 0}));
  EXPECT_EQ(lineworkCount(), 1u) << "the polyline is kept when nothing was made";
}
