// QorPolygonDrawTest.cpp - what the model representation of polygons draws
// under each component: fills, outlines and the extra outlines of bare fills.
#include <gtest/gtest.h>

#include <map>

#include "KyDbDatabase.h"
#include "QorClassificationTestEnv.h"
#include "QorDbDispRepPolygon.h"
#include "QorDbPolygon.h"
#include "QorDict.h"
#include "QorStreamKymo.h"

namespace {

using Index = QorDbDispPropsPolygonModel::Index;

/// What was drawn under each component, told apart by the colour each one has.
struct Drawn {
  // The counts start at zero and are compared as a pair, so a component that draws a fill in place
  // of lines doesn't match.
  int outlines = 0;
  int fills = 0;
  bool operator==(const Drawn&) const = default;
};

// Stands in for a real output stream: the display code sends it primitives, and it counts them
// under the colour current at that moment. SetUp gives each component a colour of its own, which
// is how a count finds its component.
class QorComponentRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Each line call adds one, so a square ring sent as four segments counts as 4.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override { note().outlines++; }
  void polylinePrimitive(const KyGePoint3d*, std::uint32_t, bool, int, const KyGeVector3d*) override
  {
    // A polyline counts as one, however many points it has.
    note().outlines++;
  }
  void shellPrimitive(std::uint32_t, const KyGePoint3d*, std::uint32_t, const std::int32_t*,
                      const KyGiEdgeData*, const KyGiFaceData*, const KyGiVertexData*) override
  {
    note().fills++;
  }
  /// Segments of one outline count once per ring: the number of line runs.
  std::map<int, Drawn> byComponent;

private:
  // SetUp gives component i the colour i + 1, so taking 1 off leads back to i. The map makes a
  // zeroed entry at the first primitive; a component that draws nothing has no entry at all.
  Drawn& note() { return byComponent[currentColorIndex() - 1]; }
};

// `hidden` and `shown` change the default visibility of the components before drawing. `shown`
// comes last with a default value so that cases without it can leave it out.
struct DrawCase {
  const char* name;
  double width;
  int justification;
  std::vector<int> hidden;
  // The expected counts as {outlines, fills}. With a centred band and both edges hidden, {8, 1}
  // for the edge means one fill and four segments for each of the band's two square rings; the
  // area has one ring and so {4, 1}.
  std::map<int, Drawn> drawn;
  std::vector<int> shown = {};
  // Makes the test framework print the case's name in messages instead of the raw bytes of the
  // structure.
  friend void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }
};

class QorPolygonDrawTest : public QorClassificationTest,
                           public ::testing::WithParamInterface<DrawCase> {
protected:
  // Puts a model representation into the drawing's dictionary, then prepares its properties for
  // the case: first distinct colours, then visibility. draw() depends on the id stored here.
  void SetUp() override
  {
    QorClassificationTest::SetUp();
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &mDb);
    ASSERT_TRUE(reps.isValid());
    ASSERT_EQ(reps.setAt("QorDbDispRepPolygonModelTest",
                         std::make_unique<QorDbDispRepPolygonModel>(), &mRepId),
              Kymo::eOk);
    KyDbObjectId propsId;
    {
      KyDbOpenGuard<QorDbDispRep> rep(mRepId, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(rep);
    }
    {
      // The id is copied out so that the representation is closed before its properties are opened
      // for writing.
      KyDbOpenGuard<QorDbDispRep> rep(mRepId, KyDbOpenMode::eForRead);
      propsId = rep->dispPropsId();
    }
    KyDbOpenGuard<QorDbDispPropsPolygonModel> props(propsId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    // Starting at 1 gives each component a different colour, which the recorder turns back into
    // its place.
    for (int i = 0; i < Index::kCount; ++i)
      props->componentAt(i)->setColorIndex(std::uint16_t(i + 1));
    // Hiding comes before showing, so a component named in both lists would end up visible.
    for (int i : GetParam().hidden)
      props->componentAt(i)->setVisible(false);
    for (int i : GetParam().shown)
      props->componentAt(i)->setVisible(true);
  }

  /// The 10 by 10 square on a style of the case's band, drawn once.
  std::map<int, Drawn> draw()
  {
    // The style has to be in the drawing before the polygon, since the polygon refers to it by id.
    // The representation then finds the band's width and justification through that id.
    QorDictPolygonStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbPolygonStyle>();
    style->setEdgeWidth(GetParam().width);
    style->setEdgeWidthJustification(GetParam().justification);
    KyDbObjectId styleId;
    EXPECT_EQ(styles.setAt("Drawn", std::move(style), &styleId), Kymo::eOk);
    auto polygon = std::make_unique<QorDbPolygon>();
    polygon->setStyleId(styleId);
    polygon->setVertices({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    const KyDbObjectId id = append(std::move(polygon));
    KyDbOpenGuard<QorDbPolygon> opened(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(mRepId, KyDbOpenMode::eForRead);
    QorComponentRecorder stream(&mDb);
    // The polygon is pushed before and popped after drawing, so the two calls have to stay paired
    // around draw().
    stream.pushObject(opened.get());
    EXPECT_EQ(rep->draw(&stream), 1);
    stream.popObject();
    return stream.byComponent;
  }

  // Filled in by SetUp and opened again by draw().
  KyDbObjectId mRepId;
};

TEST_P(QorPolygonDrawTest, EachComponentDrawsItsPartOfTheBandOrArea)
{
  // The whole map is compared, so a component that draws without being expected fails just like a
  // missing one. A band of 12 inside the 10 by 10 square, for example, must leave no entry for the
  // inner edge or the area.
  EXPECT_EQ(draw(), GetParam().drawn);
}

// Four segments make one outline of a square ring.
INSTANTIATE_TEST_SUITE_P(
    Bands, QorPolygonDrawTest,
    ::testing::Values(
        DrawCase{"NoWidth", 0, 1, {}, {{Index::kOuterEdge, {4, 0}}, {Index::kArea, {0, 1}}}},
        DrawCase{"CentredBand",
                 2,
                 1,
                 {},
                 {{Index::kInnerEdge, {4, 0}},
                  {Index::kOuterEdge, {4, 0}},
                  {Index::kArea, {0, 1}},
                  {Index::kEdge, {0, 1}}}},
        DrawCase{"BareFillsAreOutlined",
                 2,
                 1,
                 {Index::kInnerEdge, Index::kOuterEdge},
                 {{Index::kArea, {4, 1}}, {Index::kEdge, {8, 1}}}},
        // A shown hatch of either region leaves the fills without outlines.
        DrawCase{"AnEdgeHatchKeepsTheFillsBare",
                 2,
                 1,
                 {Index::kInnerEdge, Index::kOuterEdge},
                 {{Index::kArea, {0, 1}}, {Index::kEdge, {0, 1}}, {Index::kEdgeHatch, {4, 0}}},
                 {Index::kEdgeHatch}},
        DrawCase{"InnerVanishes", 12, 0, {}, {{Index::kOuterEdge, {4, 0}}, {Index::kEdge, {0, 1}}}},
        DrawCase{"HatchedAreaWithoutWidth",
                 0,
                 1,
                 {Index::kArea, Index::kOuterEdge},
                 {{Index::kAreaHatch, {2, 0}}},
                 {Index::kAreaHatch}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
