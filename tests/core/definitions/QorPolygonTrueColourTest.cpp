// QorPolygonTrueColourTest.cpp - the true-colour representation of polygons:
// what it fills and outlines in which colour under the drawing's FILLMODE,
// the filing of its properties, and the stretch points both representations
// share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGiRecorder.h"
#include "QorClassificationTestEnv.h"
#include "QorDbDispRepPolygon.h"
#include "QorDbPolygon.h"
#include "QorDict.h"
#include "QorGeRing.h"
#include "QorStreamKyGi.h"
#include "QorStreamKymo.h"

namespace {

/// Outline pieces and filled shells per colour index.
struct ColourDrawn {
  // Counts primitive calls, not points or vertices. The comparison lets whole maps of counts be
  // checked at once, and the stream operator makes a failed check print the two numbers instead of
  // raw bytes.
  int outlines = 0;
  int fills = 0;
  bool operator==(const ColourDrawn&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const ColourDrawn& d)
  {
    return out << "{" << d.outlines << ", " << d.fills << "}";
  }
};

// Stands in for a drawing target and tallies what a representation sends it. Each primitive is
// booked under the colour index current at the moment of the call, so a colour set too late or
// left over from an earlier region shows up under the wrong key.
class QorTrueColourRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override
  {
    byColour[currentColorIndex()].outlines++;
  }
  // A polyline counts as one piece however many points it has, so the four outlines expected of a
  // square mean four separate calls.
  void polylinePrimitive(const KyGePoint3d*, std::uint32_t, bool, int, const KyGeVector3d*) override
  {
    byColour[currentColorIndex()].outlines++;
  }
  void shellPrimitive(std::uint32_t, const KyGePoint3d*, std::uint32_t size,
                      const std::int32_t* faces, const KyGiEdgeData*, const KyGiFaceData*,
                      const KyGiVertexData*) override
  {
    // Checked for each shell: a filled region has to ask for filling explicitly, whatever colour
    // it has.
    EXPECT_EQ(currentFillType(), kKyGiFillAlways);
    byColour[currentColorIndex()].fills++;
    // The face list holds a count followed by that many vertex indices, loop after loop, and a
    // hole's count is negative. Stepping by one plus the absolute count therefore lands on the
    // next count: for {4, four indices, -4, four indices} i goes 0, 5, 10 and loops becomes {4,
    // -4}.
    for (std::uint32_t i = 0; i < size; i += 1 + std::uint32_t(std::abs(faces[i])))
      loops.push_back(faces[i]);
  }
  // An entry comes into being only when something is drawn in that colour, so comparing the whole
  // map also catches a colour that should not appear at all.
  std::map<int, ColourDrawn> byColour;
  /// Each filled loop's vertex count, negative for a hole.
  std::vector<int> loops;
};

/// What one draw left.
struct Recorded {
  std::map<int, ColourDrawn> byColour;
  std::vector<int> loops;
};

// Pure red is colour 1, pure blue 5, white 7.
constexpr int kRed = 1, kBlue = 5, kWhite = 7;

KyCmColor rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
  KyCmColor color;
  color.setRGB(r, g, b);
  return color;
}

// One row of the tables below. For both modes 1 asks for a fill and 2 for an outline, but a
// fillmode of 0 turns either into outlines. The drawn map is the exact result, so a colour that
// must not be drawn is simply left out of it.
struct ColourCase {
  const char* name;
  int fillmode;
  double width;
  int justification;
  int edgeMode, areaMode;
  std::map<int, ColourDrawn> drawn;
  // Makes the test framework show the case by name in its messages rather than as a dump of the
  // struct.
  friend void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }
};

class QorPolygonTrueColourDraw : public QorClassificationTest,
                                 public ::testing::WithParamInterface<ColourCase> {
protected:
  /// The 10 by 10 square (with a hole in its middle when asked), red edge
  /// and blue area, drawn once.
  Recorded draw(bool withProps = true, bool withHole = false)
  {
    const ColourCase& c = GetParam();
    // This helper returns a value, so it can use only the EXPECT checks; the ASSERT ones return
    // without a value and would not compile here.
    EXPECT_EQ(mDb.setFillmode(c.fillmode), Kymo::eOk);
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &mDb);
    EXPECT_TRUE(reps.isValid());
    KyDbObjectId repId;
    EXPECT_EQ(reps.setAt("QorDbDispRepPolygonTrueColourTest",
                         std::make_unique<QorDbDispRepPolygonTrueColour>(), &repId),
              Kymo::eOk);
    // Skipping this block leaves the representation as it was when stored, which is what the plain
    // suite draws; the row's two modes then have no effect.
    if (withProps) {
      KyDbObjectId propsId;
      {
        // The inner scope closes the representation again once the id of its properties is known,
        // before the properties are opened for writing.
        KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
        propsId = rep->dispPropsId();
      }
      KyDbOpenGuard<QorDbDispPropsPolygonTrueColour> props(propsId, KyDbOpenMode::eForWrite);
      EXPECT_TRUE(props);
      props->setEdgeColor(rgb(255, 0, 0));
      props->setAreaColor(rgb(0, 0, 255));
      props->setEdgeFillMode(c.edgeMode);
      props->setAreaFillMode(c.areaMode);
    }
    QorDictPolygonStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbPolygonStyle>();
    // The band's width and placement come from the style, not from the properties. The style has
    // to be in its dictionary first, as the polygon refers to it by id.
    style->setEdgeWidth(c.width);
    style->setEdgeWidthJustification(c.justification);
    KyDbObjectId styleId;
    EXPECT_EQ(styles.setAt("Coloured", std::move(style), &styleId), Kymo::eOk);
    auto polygon = std::make_unique<QorDbPolygon>();
    polygon->setStyleId(styleId);
    polygon->setVertices({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    // The existing outer ring is copied into a new profile and the hole added after it. The hole's
    // points run clockwise, against the counter-clockwise outer square.
    if (withHole) {
      auto profile = std::make_unique<QorGeProfile>();
      profile->appendRingCopies(*polygon->profile());
      profile->addRing(std::make_unique<QorGeRing>(
          std::vector<KyGePoint2d>{{4, 4}, {4, 6}, {6, 6}, {6, 4}, {4, 4}}));
      EXPECT_EQ(polygon->setProfile(profile), Kymo::eOk);
    }
    const KyDbObjectId id = append(std::move(polygon));
    KyDbOpenGuard<QorDbPolygon> opened(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    QorTrueColourRecorder stream(&mDb);
    // The polygon is pushed around the draw and popped afterwards, so that the stream knows which
    // object it is drawing; the calls must stay paired.
    stream.pushObject(opened.get());
    EXPECT_EQ(rep->draw(&stream), 1);
    stream.popObject();
    return {stream.byColour, stream.loops};
  }
};

// The area's own outline is drawn only where no filled band already marks it: with a band of 2,
// both modes at 2 give four red and four blue lines, while a filled edge with an outlined area
// gives one red shell and no blue. Without a width there is no band, so the edge is four red lines
// even when its mode asks for a fill.
TEST_P(QorPolygonTrueColourDraw, FillsAndOutlinesAsTheModesAndFillmodeSay)
{
  EXPECT_EQ(draw().byColour, GetParam().drawn);
}

// A square's outline is four lines; a centred band of 2 has two outlines
// and one band piece.
INSTANTIATE_TEST_SUITE_P(
    Modes, QorPolygonTrueColourDraw,
    ::testing::Values(
        ColourCase{"OffNoWidth", 0, 0, 1, 1, 1, {{kRed, {4, 0}}}},
        ColourCase{"OffBand", 0, 2, 1, 1, 1, {{kRed, {4, 0}}, {kBlue, {4, 0}}}},
        ColourCase{"OnNoWidthAreaFilled", 1, 0, 1, 2, 1, {{kRed, {4, 0}}, {kBlue, {0, 1}}}},
        ColourCase{"OnNoWidthAreaOutlined", 1, 0, 1, 1, 2, {{kRed, {4, 0}}}},
        ColourCase{"OnBothFilled", 1, 2, 1, 1, 1, {{kRed, {0, 1}}, {kBlue, {0, 1}}}},
        ColourCase{"OnEdgeFilled", 1, 2, 1, 1, 2, {{kRed, {0, 1}}}},
        ColourCase{"OnAreaFilled", 1, 2, 1, 2, 1, {{kRed, {4, 0}}, {kBlue, {0, 1}}}},
        ColourCase{"OnNeitherFilled", 1, 2, 1, 2, 2, {{kRed, {4, 0}}, {kBlue, {4, 0}}}},
        // A band as wide as the square leaves no inner outline: the outer one fills.
        ColourCase{"OnInnerVanishes", 1, 12, 0, 1, 1, {{kRed, {0, 1}}}},
        ColourCase{"OffInnerVanishes", 0, 12, 0, 1, 1, {{kRed, {4, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A fixture of its own, since the rows of a parameterised suite run against every test of that
// fixture; sharing the base would run these rows through the wrong test.
class QorPolygonTrueColourPlain : public QorPolygonTrueColourDraw {};

// Without properties both colours are white and nothing fills.
TEST_P(QorPolygonTrueColourPlain, WithoutPropertiesDrawsWhiteOutlines)
{
  EXPECT_EQ(draw(false).byColour, GetParam().drawn);
}

class QorPolygonTrueColourHole : public QorPolygonTrueColourDraw {};

// The hole stays a hole of the filled area, which fills as one shell.
TEST_P(QorPolygonTrueColourHole, TheAreaKeepsItsHole)
{
  // The second argument asks for the hole, so the loops must be the outer square with 4 vertices
  // and then the hole with -4.
  const Recorded drawn = draw(true, true);
  EXPECT_EQ(drawn.byColour, GetParam().drawn);
  EXPECT_EQ(drawn.loops, (std::vector<int>{4, -4}));
}
// With no band both rings are outlined in the edge colour: four lines for the square and four for
// the hole make the eight red ones, beside the single blue shell.
INSTANTIATE_TEST_SUITE_P(Hole, QorPolygonTrueColourHole,
                         ::testing::Values(ColourCase{
                             "NoWidth", 1, 0, 1, 2, 1, {{kRed, {8, 0}}, {kBlue, {0, 1}}}}),
                         [](const auto& info) { return std::string(info.param.name); });
// FILLMODE is on and the row asks for fills, yet the result is eight lines: four for the band's
// outer outline and four for the inner one. Both regions are white, so they are counted under one
// key.
INSTANTIATE_TEST_SUITE_P(Plain, QorPolygonTrueColourPlain,
                         ::testing::Values(ColourCase{"Band", 1, 2, 1, 1, 1, {{kWhite, {8, 0}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Through a host viewport draw the colours reach the host as true colours.
class QorPolygonTrueColourHost : public QorClassificationTest {
protected:
  /// The 10 by 10 square with a centred band of 2, placed 5 up, both
  /// regions in colours no palette entry has.
  KyDbObjectId square(KyDbObjectId& repId)
  {
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &mDb);
    EXPECT_TRUE(reps.isValid());
    EXPECT_EQ(reps.setAt("QorDbDispRepPolygonTrueColourHost",
                         std::make_unique<QorDbDispRepPolygonTrueColour>(), &repId),
              Kymo::eOk);
    KyDbObjectId propsId;
    {
      KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
      propsId = rep->dispPropsId();
    }
    {
      KyDbOpenGuard<QorDbDispPropsPolygonTrueColour> props(propsId, KyDbOpenMode::eForWrite);
      props->setEdgeColor(kEdge);
      props->setAreaColor(kArea);
      props->setEdgeFillMode(1);
      props->setAreaFillMode(1);
    }
    QorDictPolygonStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbPolygonStyle>();
    style->setEdgeWidth(2);
    style->setEdgeWidthJustification(1);
    KyDbObjectId styleId;
    EXPECT_EQ(styles.setAt("Host", std::move(style), &styleId), Kymo::eOk);
    auto polygon = std::make_unique<QorDbPolygon>();
    polygon->setStyleId(styleId);
    // The vertices are given in world coordinates and lie in this plane. The height of 5 makes the
    // polygon's coordinate system differ from the world's, so a lost or doubled transform can be
    // seen.
    const KyGePlane plane(KyGePoint3d(0, 0, 5), KyGeVector3d::kZAxis);
    EXPECT_EQ(polygon->setVerticesOnPlane(
                  {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}, {0, 0, 5}}, plane),
              Kymo::eOk);
    return append(std::move(polygon));
  }
  /// What the host received for one draw, then a line the stream draws after it.
  std::vector<KyGiPrimitive> drawn(KyDbObjectId repId, KyDbObjectId id)
  {
    KyGiRecorder recorder(&mDb);
    recorder.begin(id);
    {
      // This scope ends before the recording is closed, so the stream and both opened objects are
      // gone by the time the primitives are collected.
      KyDbOpenGuard<QorDbPolygon> polygon(id, KyDbOpenMode::eForRead);
      KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
      QorStreamKyGi stream(&mDb, &recorder.viewportDraw());
      // Gives the stream a known colour before the polygon is drawn, so that the line drawn
      // afterwards can show whether that colour came back.
      stream.pushColorIndex(3);
      stream.pushObject(polygon.get());
      EXPECT_EQ(rep->draw(&stream), 1);
      stream.popObject();
      const KyGePoint3d after[] = {{0, 0, 0}, {1, 0, 0}};
      stream.polyline(2, after);
    }
    return recorder.end().primitives;
  }
  // The host's traits hold entity colours, so the expected colours are converted before they are
  // compared.
  static KyCmEntityColor entity(const KyCmColor& color) { return color.entityColor(); }
  const KyCmColor kEdge = rgb(201, 17, 33), kArea = rgb(23, 41, 219);
};

TEST_F(QorPolygonTrueColourHost, FillsGoToTheHostAsTrueColouredShellsAndTheTraitsComeBack)
{
  KyDbObjectId repId;
  const KyDbObjectId id = square(repId);
  const std::vector<KyGiPrimitive> primitives = drawn(repId, id);
  // Fatal, because the three references below index into the list. The order matters too: band,
  // area, then the line drawn afterwards.
  ASSERT_EQ(primitives.size(), 3u);
  const KyGiPrimitive &band = primitives[0], &area = primitives[1], &after = primitives[2];
  EXPECT_EQ(band.kind, KyGiPrimitiveKind::kShell);
  EXPECT_EQ(band.traits.color, entity(kEdge));
  EXPECT_EQ(band.traits.fill, kKyGiFillAlways);
  EXPECT_EQ(band.faceList.front(), 4);
  // Vertex indices are never negative, so each negative number in the list marks one hole loop.
  EXPECT_EQ(std::count_if(band.faceList.begin(), band.faceList.end(), [](int n) { return n < 0; }),
            1)
      << "the area is the band's hole";
  EXPECT_EQ(area.kind, KyGiPrimitiveKind::kShell);
  EXPECT_EQ(area.traits.color, entity(kArea));
  // One count and four indices, so the area is a single loop of four vertices without a hole.
  EXPECT_EQ(area.faceList.size(), 5u);
  // ColourDrawn in the polygon's plane: its coordinate system went onto the host's geometry.
  for (const KyGiPrimitive* shell : {&band, &area})
    EXPECT_TRUE(
        KyGePoint3d(KyGePoint3d::kOrigin).transformBy(shell->transform).isEqualTo({0, 0, 5}));
  // What the stream draws next has its own colour and fill again.
  KyCmColor green;
  green.setColorIndex(3);
  EXPECT_EQ(after.traits.color, green.entityColor());
  EXPECT_EQ(after.traits.fill, kKyGiFillNever);
  EXPECT_TRUE(after.transform.isEqualTo(KyGeMatrix3d::kIdentity));
}

TEST_F(QorPolygonTrueColourHost, WithFillmodeOffEachOutlineIsOneClosedPolyline)
{
  KyDbObjectId repId;
  const KyDbObjectId id = square(repId);
  // Switched off after the polygon and its properties exist, so both fill modes are still 1 and
  // the outlines come from FILLMODE alone.
  ASSERT_EQ(mDb.setFillmode(0), Kymo::eOk);
  const std::vector<KyGiPrimitive> primitives = drawn(repId, id);
  ASSERT_EQ(primitives.size(), 3u);
  // The centred band of 2 reaches 1 to either side of the square: 10 + 2 = 12 across for the outer
  // outline and 10 - 2 = 8 for the inner one, which bounds the area.
  const std::pair<double, KyCmColor> expected[] = {{12, kEdge}, {8, kArea}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const KyGiPrimitive& outline = primitives[std::size_t(i)];
    EXPECT_EQ(outline.kind, KyGiPrimitiveKind::kPolyline);
    EXPECT_EQ(outline.traits.color, entity(expected[i].second));
    EXPECT_EQ(outline.traits.fill, kKyGiFillNever);
    ASSERT_EQ(outline.points.size(), 5u) << "four corners and the first again";
    EXPECT_TRUE(outline.points.front().isEqualTo(outline.points.back()));
    double low = 1e9, high = -1e9;
    for (const KyGePoint3d& p : outline.points) {
      low = std::min(low, p.x);
      high = std::max(high, p.x);
      // The height of 5 must not be in the points themselves, or a host that also applies the
      // transform would raise the outline twice.
      EXPECT_EQ(p.z, 0.0) << "in the polygon's plane";
    }
    EXPECT_NEAR(high - low, expected[i].first, 1e-9);
  }
}

using QorPolygonTrueColourProps = QorClassificationTest;

TEST_F(QorPolygonTrueColourProps, NewPropertiesAreWhiteOutlinesAndFileTheirValues)
{
  // Used without being added to the database; the defaults are set explicitly and take the
  // database as an argument.
  QorDbDispPropsPolygonTrueColour written;
  written.setObjectDefaults(&mDb);
  EXPECT_EQ(written.edgeColor(), rgb(255, 255, 255));
  EXPECT_EQ(written.areaColor(), rgb(255, 255, 255));
  EXPECT_EQ(written.edgeFillMode(), 2);
  EXPECT_EQ(written.areaFillMode(), 2);
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  written.getDispComponents(names, components);
  // The colours and modes are held outside the usual display components, so the list stays empty.
  EXPECT_TRUE(components.empty());
  std::string category;
  QorDbDispRepPolygonTrueColour().getCategoryName(category);
  EXPECT_EQ(category, "True Colour");

  written.setEdgeColor(rgb(10, 20, 30));
  written.setAreaColor(rgb(40, 50, 60));
  written.setEdgeFillMode(1);
  // Neither 1 nor 2, chosen to show that filing carries the number through unchanged instead of
  // forcing it into the known modes.
  written.setAreaFillMode(7);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(written.qdfOutFields(&out), Kymo::eOk);
  // Reads back the very bytes written above, so the check covers the order of the fields on both
  // sides as well as their values.
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
  QorDbDispPropsPolygonTrueColour read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.edgeColor(), rgb(10, 20, 30));
  EXPECT_EQ(read.areaColor(), rgb(40, 50, 60));
  EXPECT_EQ(read.edgeFillMode(), 1);
  EXPECT_EQ(read.areaFillMode(), 7);

  // Without its blue group the edge colour's blue reads as 0.
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(written.dxfOutFields(&dxf), Kymo::eOk);
  std::vector<KyDbDxfItem> items = dxf.items();
  // Only this one group is dropped. Reading must still succeed, and every later value must still
  // land in its own field, which is why the area colour and both modes are checked again.
  items.erase(std::remove_if(items.begin(), items.end(),
                             [](const KyDbDxfItem& item) { return item.code == 283; }),
              items.end());
  KyDbDxfMemoryFiler lacking(KyDb::kCopyFiler, &mDb, items);
  QorDbDispPropsPolygonTrueColour fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&lacking), Kymo::eOk) << lacking.errorMessage();
  EXPECT_EQ(fromDxf.edgeColor(), rgb(10, 20, 0));
  EXPECT_EQ(fromDxf.areaColor(), rgb(40, 50, 60));
  EXPECT_EQ(fromDxf.edgeFillMode(), 1);
  EXPECT_EQ(fromDxf.areaFillMode(), 7);
  // The same properties that were just written to a copy filer are refused by a file filer.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(written.dxfOutFields(&file), Kymo::eNotImplemented);

  // Nothing to draw without a polygon.
  QorTrueColourRecorder stream(&mDb);
  // Holds no polygon, so the draw has to return 0 rather than reach for one.
  QorDispRepTDataPolygon none;
  EXPECT_EQ(QorDbDispRepPolygonTrueColour().drawGeometry(&stream, &none), 0);
}

// Keeps one polygon open for writing throughout a test and reads or moves its stretch points
// through a single representation object, so that successive moves can be compared.
class QorPolygonStretch : public QorClassificationTest {
protected:
  /// The 10 by 10 square placed 5 up.
  QorDbPolygon& square()
  {
    auto polygon = std::make_unique<QorDbPolygon>();
    polygon->setStyleId(qorGetStandardPolygonStyleId(&mDb));
    const KyGePlane plane(KyGePoint3d(0, 0, 5), KyGeVector3d::kZAxis);
    EXPECT_EQ(polygon->setVerticesOnPlane(
                  {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}, {0, 0, 5}}, plane),
              Kymo::eOk);
    // The database takes over the polygon here, so it is reached again through its id. The
    // returned reference is good only as long as the guard in mOpened lives.
    mId = append(std::move(polygon));
    mOpened.emplace(mId, KyDbOpenMode::eForWrite);
    return *mOpened->get();
  }
  std::vector<KyGePoint3d> points(QorDbPolygon& polygon)
  {
    std::vector<KyGePoint3d> found;
    EXPECT_EQ(mRep.getStretchPoints(&polygon, found), Kymo::eOk);
    return found;
  }
  /// The move's printed text.
  std::string move(QorDbPolygon& polygon, int index, const KyGeVector3d& offset)
  {
    testing::internal::CaptureStdout();
    EXPECT_EQ(mRep.moveStretchPointsAt(&polygon, {index}, offset), Kymo::eOk);
    return testing::internal::GetCapturedStdout();
  }

  QorDbDispRepPolygonModel mRep;
  KyDbObjectId mId;
  // Optional because the guard can be made only once the polygon has an id. As a member of this
  // class it is destroyed before the members of the base fixture.
  std::optional<KyDbOpenGuard<QorDbPolygon>> mOpened;
};

TEST_F(QorPolygonStretch, EachSegmentGivesItsStartAndMiddleInTheWorld)
{
  QorDbPolygon& polygon = square();
  const std::vector<KyGePoint3d> expected = {{0, 0, 5},   {5, 0, 5},  {10, 0, 5}, {10, 5, 5},
                                             {10, 10, 5}, {5, 10, 5}, {0, 10, 5}, {0, 5, 5}};
  EXPECT_EQ(points(polygon), expected);
  // A zero offset is turned down with its own status, so it is called directly here; the move
  // helper expects eOk.
  EXPECT_EQ(mRep.moveStretchPointsAt(&polygon, {2}, KyGeVector3d(0, 0, 0)), Kymo::eZeroLength);
  // Point 2 is the start of the second segment, the corner at (10, 0, 5), which goes to (12, 0,
  // 5).
  move(polygon, 2, {2, 0, 0});
  EXPECT_EQ(points(polygon)[2], KyGePoint3d(12, 0, 5));
  // A middle of a line stays where the line puts it.
  move(polygon, 1, {0, -3, 0});
  // The first segment now runs from x = 0 to x = 12, so its middle is at 6. The attempted shift of
  // -3 in y leaves no trace.
  EXPECT_EQ(points(polygon)[1], KyGePoint3d(6, 0, 5));
}

TEST_F(QorPolygonStretch, ACrossingStretchIsUndoneAndReportedOnceUntilAValidOne)
{
  QorDbPolygon& polygon = square();
  const std::vector<KyGePoint3d> before = points(polygon);
  // Takes the corner (10, 0) to (-5, 5). The segment from there to (10, 10) then crosses the left
  // side x = 0 at about y = 6.67, so the outline would intersect itself.
  const KyGeVector3d across(-15, 5, 0);
  EXPECT_NE(move(polygon, 2, across), "");
  EXPECT_EQ(points(polygon), before);
  EXPECT_EQ(move(polygon, 2, across), "") << "reported once";
  EXPECT_EQ(points(polygon), before);
  // This one succeeds and prints nothing, leaving the corner at (11, 0). The same offset then
  // takes it to (-4, 5), which still crosses the left side, so the last move is refused again and
  // must print once more.
  EXPECT_EQ(move(polygon, 2, {1, 0, 0}), "");
  EXPECT_NE(move(polygon, 2, across), "") << "reported again after a valid stretch";
}

} // namespace
