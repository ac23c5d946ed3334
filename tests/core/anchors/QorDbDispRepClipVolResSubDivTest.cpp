// QorDbDispRepClipVolResSubDivTest.cpp - clip volume results on recording
// streams: coloured zone by zone with the outer boundary apart, shell faces
// and edges hidden by their markers, object snaps and quick snap passes, and
// the display properties that carry the zones' components.
#include <gtest/gtest.h>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc3d.h"
#include "KyGiData.h"
#include "KyRxClass.h"
#include "QorDbClipVol.h"
#include "QorDbClipVolRes.h"
#include "QorDbDispRepClipVolResSubDiv.h"
#include "QorDispComp.h"
#include "QorDispCompArray.h"
#include "QorDispRepMgr.h"
#include "QorFilingConvention.h"
#include "QorLayers.h"
#include "QorModelTestClasses.h"
#include "QorStorageCurves.h"
#include "QorStorageShell.h"
#include "QorStreamIntersect.h"
#include "QorStreamOSnap.h"
#include "QorStreamTestDrawing.h"

namespace {

// Registered while the program's statics are built, before any test runs. googletest takes
// ownership of the environment; the pointer exists to give the call a place at namespace scope.
const auto* const gResSubDivEnvironment = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorDispRepClipVolResSubDivTest", QOR_CORE_TEXTS));

using P = KyGePoint3d;
// The colours in these tests differ from one another: 3 for the stream, 5 or 6 for a record, 11 to
// 20 for the zones and 200 for the boundary. A recorded colour therefore tells which rule chose
// it.
constexpr std::uint16_t kStreamColor = 3;
constexpr std::uint16_t kBoundaryColor = 200;
/// Zone w's component has colour 10 + w.
constexpr std::uint16_t zoneColor(int zone)
{
  return static_cast<std::uint16_t>(10 + zone);
}

/// Also keeps the colour each polyline and shell was drawn with and what a
/// shell's edge and face data said.
class QorZoneRecordingStream : public QorRecordingStream {
public:
  using QorRecordingStream::QorRecordingStream;
  // One entry for each shell that reaches the stream. A list stays empty when the shell came
  // without that kind of data, which differs from a list of zeros.
  struct Shell {
    std::uint16_t color;
    std::vector<std::uint8_t> edgesShown;
    std::vector<std::int16_t> edgeColors;
    std::vector<std::uint8_t> facesShown;
  };
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override
  {
    // The colour is read during the call, since the representation may set another one for the
    // next record.
    polylineColors.push_back(currentColorIndex());
    QorRecordingStream::polylinePrimitive(points, count, closed, kind, normal);
  }
  void shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                      std::uint32_t faceListSize, const std::int32_t* faceList,
                      const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                      const KyGiVertexData* vertexData) override
  {
    // The base goes first because shellEdges is its record of this shell's edges. Copied before
    // the call, it would still describe the shell drawn before.
    QorRecordingStream::shellPrimitive(vertexCount, points, faceListSize, faceList, edgeData,
                                       faceData, vertexData);
    Shell shell{currentColorIndex(), shellEdges, {}, {}};
    // Edge colours come as a bare array without a length; it has one entry per edge, so the number
    // of recorded edges gives its size.
    if (edgeData && edgeData->colors())
      shell.edgeColors.assign(edgeData->colors(), edgeData->colors() + shellEdges.size());
    std::size_t faces = 0;
    // Each face in the list is a count followed by that many vertex numbers. In {3, 0, 1, 2, 3, 0,
    // 1, 3} the index goes from 0 to 4 to 8, which makes two faces. The absolute value keeps a
    // negative count from sending the index backwards.
    for (std::uint32_t i = 0; i < faceListSize; i += std::uint32_t(std::abs(faceList[i])) + 1)
      ++faces;
    if (faceData && faceData->visibility())
      shell.facesShown.assign(faceData->visibility(), faceData->visibility() + faces);
    shells.push_back(shell);
  }

  // Both lists grow in drawing order over the whole test; drawing again adds to them unless the
  // test clears them.
  std::vector<std::uint16_t> polylineColors;
  std::vector<Shell> shells;
};

// The marker decides how the subdivision view treats the line. Colour 5 is the record's own, which
// the plain result view shows and the subdivision view does not, with or without properties.
std::unique_ptr<QorGraphicsStorage> lineRecord(std::int32_t marker)
{
  auto pline = std::make_unique<QorStoragePline>();
  pline->setPoints({{0, 0, 0}, {1, 0, 0}});
  pline->setSelectionMarker(marker);
  pline->setColorIndex(5);
  return pline;
}

/// Two triangles: face 0 over vertices 0, 1, 2 and face 1 over 0, 1, 3.
std::unique_ptr<QorStorageShell> twoFaces(std::vector<std::intptr_t> faceMarkers,
                                          std::vector<std::intptr_t> edgeMarkers,
                                          std::int32_t marker = 1)
{
  auto shell = std::make_unique<QorStorageShell>();
  QorShellFaceData faces;
  faces.markers = std::move(faceMarkers);
  QorShellEdgeData edges;
  // Six markers, three per face in the order of the face list. The edge between vertices 0 and 1
  // belongs to both faces and so appears twice, at positions 0 and 3, and may carry a different
  // marker in each.
  edges.markers = std::move(edgeMarkers);
  EXPECT_EQ(shell->setShell({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {3, 0, 1, 2, 3, 0, 1, 3},
                            faces, edges),
            Kymo::eOk);
  // The record's own marker is separate from those of its faces and edges. It picks the zone when
  // the shell has no face data.
  shell->setSelectionMarker(marker);
  return shell;
}

// The result takes the records over. A test that wants to look at one afterwards has to ask for it
// through getStoredGraphics.
std::unique_ptr<QorDbClipVolRes> resultOf(std::vector<std::unique_ptr<QorGraphicsStorage>> records)
{
  auto result = std::make_unique<QorDbClipVolRes>();
  result->setStoredGraphics(std::move(records));
  return result;
}

// Saves the tests with a single record from building a vector, which cannot be made from an
// initializer list because its unique pointers cannot be copied.
std::unique_ptr<QorDbClipVolRes> resultOf(std::unique_ptr<QorGraphicsStorage> record)
{
  std::vector<std::unique_ptr<QorGraphicsStorage>> records;
  records.push_back(std::move(record));
  return resultOf(std::move(records));
}

// Holds both representations, the properties and a recording stream. drawZones goes through the
// subdivision view and drawPlain through the result view, so one result can be compared in the
// two. Properties have to be changed before the draw call that should see them.
class QorResSubDivTest : public QorWorkingDrawingTest {
protected:
  QorResSubDivTest()
  {
    // Components count from 0 and zones from 1: component 0 gets zone 1's colour 11, component 9
    // gets zone 10's colour 20.
    for (int i = 0; i < QorDbDispPropsClipVolResSubDiv::kZoneCount; ++i)
      mProps.subdivisionComponent(i)->setColorIndex(zoneColor(i + 1));
    mProps.boundaryComponent()->setColorIndex(kBoundaryColor);
  }

  /// Draws the result by the subdivision representation with the fixture's
  /// properties (or none) over the stream's colour 3.
  void drawZones(const QorDbClipVolRes& result, bool withProps = true)
  {
    QorDispRepTDataClipVolResSubDiv data;
    // Points at the fixture's own properties, so a component switched off in a test takes effect
    // at the next draw.
    data.props = withProps ? &mProps : nullptr;
    mStream.pushColorIndex(kStreamColor);
    mStream.pushObject(&result);
    // The result must be 1 for any clip volume result, even when all of its records are left out.
    EXPECT_EQ(mSubDiv.drawGeometry(&mStream, &data), 1);
    mStream.popObject();
    mStream.popColor();
  }

  void drawPlain(const QorDbClipVolRes& result)
  {
    // The general data type without zone properties is enough here, because this view does not
    // colour by zone.
    QorDispRepTData data;
    mStream.pushObject(&result);
    EXPECT_EQ(mResult.drawGeometry(&mStream, &data), 1);
    mStream.popObject();
  }

  QorDbDispPropsClipVolResSubDiv mProps;
  QorDbDispRepClipVolResSubDiv mSubDiv;
  QorDbDispRepClipVolResult mResult;
  // One stream for the whole test, so a second draw adds to what the first recorded.
  QorZoneRecordingStream mStream{&mDb};
};

struct ZoneCase {
  const char* name;
  std::int32_t marker;
  bool withProps;
  // An empty list means that the record must not be drawn at all.
  std::vector<std::uint16_t> colors; // one per polyline drawn
};

// Markers 1 to 10 pick their own component, and a higher zone such as 12 shares the tenth, so it
// gets colour 20 and not 22. The markers 1000, 1999 and 5001 take the boundary's component, while
// 1001, 1500 and 1998 are left out. Marker 0 falls back to the stream's colour, as do zone and
// boundary markers when there are no properties.
const ZoneCase kZoneCases[] = {
    {"zone_1_takes_the_first_component", 1, true, {zoneColor(1)}},
    {"zone_10_takes_the_tenth", 10, true, {zoneColor(10)}},
    {"zone_12_takes_the_tenth_too", 12, true, {zoneColor(10)}},
    {"no_zone_draws_with_the_stream", 0, true, {kStreamColor}},
    {"the_cut_face_takes_the_boundary", 1000, true, {kBoundaryColor}},
    {"the_far_end_takes_the_boundary", 1999, true, {kBoundaryColor}},
    {"the_top_takes_the_boundary", 5001, true, {kBoundaryColor}},
    {"between_two_zones_is_left_out", 1500, true, {}},
    {"the_first_band_is_left_out", 1001, true, {}},
    {"the_last_band_is_left_out", 1998, true, {}},
    {"without_properties_the_stream_draws", 1, false, {kStreamColor}},
    {"without_properties_the_boundary_draws_with_the_stream", 1000, false, {kStreamColor}},
};

class QorResSubDivZoneTest : public QorResSubDivTest,
                             public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(QorResSubDivZoneTest, DrawsARecordUnderItsZonesComponent)
{
  const ZoneCase& c = GetParam();
  const auto result = resultOf(lineRecord(c.marker));
  drawZones(*result, c.withProps);
  // Comparing the whole list checks the number of polylines along with their colours, so a record
  // drawn twice fails as well.
  EXPECT_EQ(mStream.polylineColors, c.colors);
}

INSTANTIATE_TEST_SUITE_P(Markers, QorResSubDivZoneTest, ::testing::ValuesIn(kZoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Index 1 is zone 2. Its record disappears while those before and after it keep their colours 11
// and 13, so a hidden zone neither ends the drawing nor shifts the others.
TEST_F(QorResSubDivTest, AZoneWhoseComponentIsOffIsNotDrawn)
{
  mProps.subdivisionComponent(1)->setVisible(false);
  std::vector<std::unique_ptr<QorGraphicsStorage>> records;
  records.push_back(lineRecord(1));
  records.push_back(lineRecord(2));
  records.push_back(lineRecord(3));
  drawZones(*resultOf(std::move(records)));
  EXPECT_EQ(mStream.polylineColors, (std::vector<std::uint16_t>{zoneColor(1), zoneColor(3)}));
}

// Marker 12 would give colour 20 in the subdivision view; here the record's own 5 must come
// through.
TEST_F(QorResSubDivTest, TheResultRepresentationDrawsEachRecordInItsOwnColour)
{
  drawPlain(*resultOf(lineRecord(12)));
  EXPECT_EQ(mStream.polylineColors, (std::vector<std::uint16_t>{5}));
}

TEST_F(QorResSubDivTest, AZoneEdgeOnAPlainFaceIsHiddenAndOnABoundaryFaceTakesTheBoundary)
{
  // Face 0 lies on the cut face, face 1 inside zone 1; the first edge of
  // each carries the cut face's marker.
  const auto result = resultOf(twoFaces({1000, 1}, {1000, 1000, 1000, 1000, 1, 1}));
  // The one stored shell comes out in two parts because its faces belong to different components,
  // the boundary and zone 1.
  drawZones(*result);
  ASSERT_EQ(mStream.shells.size(), 2u); // one face group each
  const QorZoneRecordingStream::Shell& cut = mStream.shells[0];
  EXPECT_EQ(cut.color, kBoundaryColor);
  EXPECT_EQ(cut.edgesShown, (std::vector<std::uint8_t>{1, 1, 1}));
  EXPECT_EQ(cut.edgeColors, (std::vector<std::int16_t>{200, 200, 200}));
  const QorZoneRecordingStream::Shell& inside = mStream.shells[1];
  EXPECT_EQ(inside.color, zoneColor(1));
  // The edge between vertices 0 and 1 carries 1000 in both faces. The cut face shows it in the
  // boundary's colour, and the face inside zone 1 hides its own copy.
  EXPECT_EQ(inside.edgesShown, (std::vector<std::uint8_t>{0, 1, 1}));
}

// Face 0 carries 1200, which lies between zones, so its part does not reach the stream. Face 1
// carries 12 and is drawn with the tenth component. Three entries in edgesShown mean that the part
// brings its own edges and none of the face left out.
TEST_F(QorResSubDivTest, AFaceBetweenZonesIsLeftOutOfTheSubdivisionView)
{
  drawZones(*resultOf(twoFaces({1200, 12}, {1200, 1200, 1200, 3, 3, 3}, 12)));
  ASSERT_EQ(mStream.shells.size(), 1u);
  EXPECT_EQ(mStream.shells[0].color, zoneColor(10));
  EXPECT_EQ(mStream.shells[0].edgesShown, (std::vector<std::uint8_t>{1, 1, 1}));
}

// A shell that carries no face data is drawn whole, once, under its
// record's zone; nothing of it when that zone's component is off.
TEST_F(QorResSubDivTest, AShellWithoutFaceDataIsDrawnWholeUnderItsZone)
{
  const auto result = [] {
    auto shell = twoFaces({1, 1}, {2, 2, 2, 2, 2, 2}, 2);
    // Takes the face data away altogether, which is not the same as face data with empty markers.
    // With no face to go by, the record's marker 2 picks the zone, hence colour 12.
    EXPECT_EQ(shell->setFaceData(std::nullopt), Kymo::eOk);
    return resultOf(std::move(shell));
  }();
  drawZones(*result);
  ASSERT_EQ(mStream.shells.size(), 1u);
  EXPECT_EQ(mStream.shells[0].color, zoneColor(2));
  EXPECT_TRUE(mStream.shells[0].facesShown.empty());
  mProps.subdivisionComponent(1)->setVisible(false);
  drawZones(*result);
  // The count is still the one from the first draw, since the stream keeps its shells; a second
  // shell would mean that the switched-off zone was drawn.
  EXPECT_EQ(mStream.shells.size(), 1u) << "the zone's component is off";
}

// Without properties a shell still comes out face by face, but in its record's colour 6 and not in
// the stream's 3. Lines differ here: without properties they are drawn in the stream's colour.
TEST_F(QorResSubDivTest, AShellWithoutPropertiesTakesItsRecordsColour)
{
  auto shell = twoFaces({1, 1}, {1, 1, 1, 1, 1, 1});
  shell->setColorIndex(6);
  drawZones(*resultOf(std::move(shell)), false);
  ASSERT_EQ(mStream.shells.size(), 2u);
  EXPECT_EQ(mStream.shells[0].color, 6);
  EXPECT_EQ(mStream.shells[1].color, 6);
}

// Holds the markers that go into twoFaces and the visibility expected for them: two entries for
// the faces and six for the edges.
struct ResultShellCase {
  const char* name;
  std::vector<std::intptr_t> faceMarkers, edgeMarkers;
  std::vector<std::uint8_t> facesShown, edgesShown;
};

// In the first row the face marked 1200 is hidden together with its edges marked 1200, but its
// edge marked 3 stays. A boundary face marked 1000 keeps its edges when all three carry high
// markers, as with 1000, 1000 and 2001; a face between zones hides them even then. On a plain face
// an edge marked 1001 is hidden by itself.
const ResultShellCase kResultShellCases[] = {
    {"a_face_between_zones_hides_with_its_marked_edges",
     {1200, 1},
     {1200, 1200, 3, 3, 3, 3},
     {0, 1},
     {0, 0, 1, 1, 1, 1}},
    {"a_boundary_face_keeps_edges_that_all_carry_markers",
     {1000, 1},
     {1000, 1000, 2001, 3, 3, 3},
     {1, 1},
     {1, 1, 1, 1, 1, 1}},
    {"a_face_between_zones_hides_even_edges_that_all_carry_markers",
     {1200, 1},
     {1200, 1200, 1200, 3, 3, 3},
     {0, 1},
     {0, 0, 0, 1, 1, 1}},
    {"a_plain_face_hides_an_edge_between_zones",
     {1, 1},
     {1001, 3, 3, 3, 3, 3},
     {1, 1},
     {0, 1, 1, 1, 1, 1}},
};

class QorResultShellTest : public QorResSubDivTest,
                           public ::testing::WithParamInterface<ResultShellCase> {};

TEST_P(QorResultShellTest, HidesFacesAndEdgesByMarker)
{
  const ResultShellCase& c = GetParam();
  const auto result = resultOf(twoFaces(c.faceMarkers, c.edgeMarkers));
  drawPlain(*result);
  // The result view sends the shell once and whole and hides parts of it by visibility flags,
  // where the subdivision view sends one shell for each group of faces.
  ASSERT_EQ(mStream.shells.size(), 1u);
  EXPECT_EQ(mStream.shells[0].facesShown, c.facesShown);
  EXPECT_EQ(mStream.shells[0].edgesShown, c.edgesShown);
}

INSTANTIATE_TEST_SUITE_P(Markers, QorResultShellTest, ::testing::ValuesIn(kResultShellCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorResSubDivTest, DrawingByZoneKeepsTheStoredShell)
{
  auto shell = twoFaces({1000, 1}, {1000, 1000, 1000, 1000, 1, 1});
  // Copies taken before the shell is moved into the result, when the local pointer becomes empty.
  const QorShellFaceData keptFaces = *shell->faceData();
  const QorShellEdgeData keptEdges = *shell->edgeData();
  const auto result = resultOf(std::move(shell));
  drawZones(*result);
  // These pointers still belong to the result, which has to outlive them.
  std::vector<const QorGraphicsStorage*> stored;
  result->getStoredGraphics(stored);
  const auto* kept = QorStorageShell::cast(stored.front());
  // Hiding and colouring are for the drawing alone. If they were written into the stored shell,
  // the next draw or save would start from altered markers or flags.
  EXPECT_EQ(*kept->faceData(), keptFaces);
  EXPECT_EQ(*kept->edgeData(), keptEdges);
}

/// A layer of the drawing that is off or frozen.
KyDbObjectId hiddenLayer(KyDbDatabase& db, const char* name, bool off, bool frozen)
{
  // The layer has to exist before its id can be fetched and the record opened for writing. The
  // guard closes the record on return, so the id can be used at once.
  EXPECT_EQ(qorEnsureLayer(name, &db), Kymo::eOk);
  const KyDbObjectId id = qorGetLayerId(name, &db);
  KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForWrite);
  layer->setIsOff(off);
  EXPECT_EQ(layer->setIsFrozen(frozen), Kymo::eOk);
  return id;
}

TEST_F(QorResSubDivTest, TheResultRepresentationLeavesOutRecordsOnHiddenLayers)
{
  const KyDbObjectId frozen = hiddenLayer(mDb, "FROZEN", false, true);
  const KyDbObjectId off = hiddenLayer(mDb, "OFF", true, false);
  std::vector<std::unique_ptr<QorGraphicsStorage>> records;
  // The third id is null, so that record names no hidden layer and is the one expected to be
  // drawn.
  for (KyDbObjectId layer : {frozen, off, KyDbObjectId()}) {
    records.push_back(lineRecord(1));
    records.back()->setLayerId(layer);
  }
  // Even a stream that would draw hidden layers gets only the visible record.
  mStream.setSkipFrozenLayers(false);
  mStream.setSkipOffLayers(false);
  // Of three records a single colour 5 is expected, although the stream was told to skip neither
  // kind of layer: here the representation itself leaves the hidden layers out.
  drawPlain(*resultOf(std::move(records)));
  EXPECT_EQ(mStream.polylineColors, (std::vector<std::uint16_t>{5}));
}

// In the subdivision view the stream's switches decide. A shell on a layer that is off disappears
// when the stream skips such layers, and comes through when it skips none.
TEST_F(QorResSubDivTest, ShellFacesOnALayerTheStreamSkipsAreLeftOut)
{
  const KyDbObjectId off = hiddenLayer(mDb, "OFF", true, false);
  const KyDbObjectId frozen = hiddenLayer(mDb, "FROZEN", false, true);
  struct Case {
    const char* name;
    KyDbObjectId layer;
    bool skipFrozen, skipOff;
    // Either 0 or 2, because a shell drawn without properties arrives as one shell per face.
    std::size_t shells;
  };
  const Case cases[] = {
      {"off, skipping off layers", off, false, true, 0},
      {"frozen, skipping frozen layers", frozen, true, false, 0},
      {"off, skipping none", off, false, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, since the result takes the shell over and is gone after the draw.
    auto shell = twoFaces({1, 1}, {1, 1, 1, 1, 1, 1});
    shell->setLayerId(c.layer);
    // The stream is shared by all cases, so without this the counts would add up.
    mStream.shells.clear();
    mStream.setSkipFrozenLayers(c.skipFrozen);
    mStream.setSkipOffLayers(c.skipOff);
    drawZones(*resultOf(std::move(shell)), false);
    EXPECT_EQ(mStream.shells.size(), c.shells);
  }
}

// ---- snaps, intersections and the draw protocol ----

std::unique_ptr<QorDbClipVolRes> snapResult()
{
  std::vector<std::unique_ptr<QorGraphicsStorage>> records;
  records.push_back(lineRecord(1));
  auto arc = std::make_unique<QorStorageArc>();
  // A half circle about the origin with its ends at (2,0,0) and (-2,0,0). It has a middle and a
  // centre as well, which the tests for those modes must not get.
  arc->setArc(KyGeCircArc3d(P(2, 0, 0), P(0, 2, 0), P(-2, 0, 0)));
  records.push_back(std::move(arc));
  records.push_back(twoFaces({1, 1}, {1, 1, 1, 1, 1, 1}));
  auto face = std::make_unique<QorStorageFace>();
  face->setPoints({P(0, 0, 2), P(1, 0, 2), P(0, 1, 2)});
  records.push_back(std::move(face));
  auto result = resultOf(std::move(records));
  // The records keep their own coordinates, and the location adds 10 along X. The arc's ends
  // therefore snap at (12,0,0) and (8,0,0).
  result->setLocation(P(10, 0, 0));
  return result;
}

struct SnapCase {
  const char* name;
  int mode;
  std::vector<P> points;
};

// Two points come from the line, two from the arc, two from the shell and three from the face,
// nine in all. The shell has four vertices, but two of them coincide with the line's ends and are
// not listed again.
const SnapCase kSnapCases[] = {
    {"end_points_of_lines_arcs_shells_and_faces_in_the_results_place",
     kQorOsnapEnd,
     {P(10, 0, 0), P(11, 0, 0), P(12, 0, 0), P(8, 0, 0), P(10, 1, 0), P(10, 0, 1), P(10, 0, 2),
      P(11, 0, 2), P(10, 1, 2)}},
    {"no_mid_points", kQorOsnapMid, {}},
    {"no_centres", kQorOsnapCenter, {}},
};

class QorResultSnapTest : public QorResSubDivTest,
                          public ::testing::WithParamInterface<SnapCase> {};

TEST_P(QorResultSnapTest, CollectsOnlyEndPoints)
{
  const auto result = snapResult();
  // Both views must snap alike. The cast is needed because the two pointers in the list must have
  // one type.
  for (QorDbDispRepClipVolResult* rep :
       {&mResult, static_cast<QorDbDispRepClipVolResult*>(&mSubDiv)}) {
    SCOPED_TRACE(rep->isA()->name());
    std::vector<P> points;
    std::vector<int> ids;
    // A new snap stream for each view, so the points of the first cannot pass for those of the
    // second.
    QorStreamOSnap snaps(&mDb, GetParam().mode, 0, P(), P(), KyGeMatrix3d(), &points, &ids);
    QorDispRepTDataClipVolResSubDiv data;
    snaps.pushObject(result.get());
    // Returns 1 even in the modes that yield no point: the result counts as handled and the caller
    // does not treat it as a foreign object.
    EXPECT_EQ(rep->drawGeometry(&snaps, &data), 1);
    snaps.popObject();
    ASSERT_EQ(points.size(), GetParam().points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
      EXPECT_TRUE(points[i].isEqualTo(GetParam().points[i]))
          << i << ": " << points[i].x << ", " << points[i].y << ", " << points[i].z;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, QorResultSnapTest, ::testing::ValuesIn(kSnapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The result holds a line and an arc that could be crossed, yet the stream must end up with no
// curves, while drawGeometry still returns 1.
TEST_F(QorResSubDivTest, AnIntersectionPassGetsNothingFromAResult)
{
  const auto result = snapResult();
  for (QorDbDispRepClipVolResult* rep :
       {&mResult, static_cast<QorDbDispRepClipVolResult*>(&mSubDiv)}) {
    SCOPED_TRACE(rep->isA()->name());
    QorStreamIntersect crossing(&mDb, 0);
    QorDispRepTDataClipVolResSubDiv data;
    crossing.pushObject(result.get());
    EXPECT_EQ(rep->drawGeometry(&crossing, &data), 1);
    crossing.popObject();
    EXPECT_TRUE(crossing.curves().empty());
  }
}

TEST_F(QorResSubDivTest, QuickSnapsLeaveResultsOutOfSnapAndIntersectionPasses)
{
  const auto result = snapResult();
  std::vector<P> points;
  std::vector<int> ids;
  QorStreamOSnap snaps(&mDb, kQorOsnapEnd, 0, P(), P(), KyGeMatrix3d(), &points, &ids);
  QorStreamIntersect crossing(&mDb, 0);
  struct Case {
    const char* name;
    QorStreamKymo* stream;
    int quick;
    Kymo::ErrorStatus status;
  };
  // Quick snapping turns a result away in beginDraw for the snap and the intersection streams. An
  // ordinary drawing stream is let through under the same setting, and a snap stream is let
  // through when the setting is off.
  const Case cases[] = {
      {"snaps, quick", &snaps, 1, static_cast<Kymo::ErrorStatus>(151)},
      {"intersections, quick", &crossing, 1, static_cast<Kymo::ErrorStatus>(151)},
      {"snaps, thorough", &snaps, 0, Kymo::eOk},
      {"drawing, quick", &mStream, 1, Kymo::eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setQuickOsnapsSwitch(c.quick);
    for (QorDbDispRepClipVolResult* rep :
         {&mResult, static_cast<QorDbDispRepClipVolResult*>(&mSubDiv)}) {
      QorDispRepTDataClipVolResSubDiv data;
      c.stream->pushObject(result.get());
      EXPECT_EQ(rep->beginDraw(c.stream, &data), c.status) << rep->isA()->name();
      // Called even after beginDraw has turned the object away, so the pair stays balanced before
      // the object is popped.
      rep->endDraw(c.stream, &data);
      c.stream->popObject();
    }
  }
  // Puts the switch back for whatever runs next. The checks in the loop are EXPECTs, which do not
  // return, so this line is reached even after a failure.
  setQuickOsnapsSwitch(0);
}

// The volume is not a result of clipping. beginDraw must refuse it without filling in properties,
// and both views must return 0 from drawGeometry, where a result gives 1.
TEST_F(QorResSubDivTest, AnotherObjectGetsThePlaceholderAndNoGeometry)
{
  QorDbClipVol volume;
  QorDispRepTDataClipVolResSubDiv data;
  mStream.pushObject(&volume);
  EXPECT_EQ(mSubDiv.beginDraw(&mStream, &data), Kymo::eInvalidInput);
  EXPECT_EQ(data.props, nullptr);
  mSubDiv.endDraw(&mStream, &data);
  EXPECT_EQ(mSubDiv.drawGeometry(&mStream, &data), 0);
  EXPECT_EQ(mResult.drawGeometry(&mStream, &data), 0);
  mStream.popObject();
}

// ---- the display properties ----

TEST(QorDispPropsClipVolResSubDiv, ListsTheBoundaryThenTenZones)
{
  QorDbDispPropsClipVolResSubDiv props;
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props.getDispComponents(names, components);
  // Has to stop the test on failure, since the lines below index up to 10.
  ASSERT_EQ(components.size(), 11u);
  EXPECT_EQ(components[0], props.boundaryComponent());
  EXPECT_EQ(names[1], "Subdivision 1");
  EXPECT_EQ(names[10], "Subdivision 10");
  // The boundary takes the first place in the list, so zone component i is found at i + 1.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(components[std::size_t(i) + 1], props.subdivisionComponent(i)) << i;
  // The boundary's name is not fixed here; it just must not be the same as that of a zone.
  EXPECT_NE(names[0], names[1]);
}

// Valid indices run from 0 to 9. Outside that range the answer is null and not the nearest
// component, so a caller has to limit a zone such as 12 itself before asking.
TEST(QorDispPropsClipVolResSubDiv, HasNoComponentOutsideTheTenZones)
{
  QorDbDispPropsClipVolResSubDiv props;
  for (int index : {-1, 10, 11})
    EXPECT_EQ(props.subdivisionComponent(index), nullptr) << index;
  EXPECT_NE(props.subdivisionComponent(9), nullptr);
  EXPECT_NE(props.subdivisionComponent(9), props.subdivisionComponent(8));
}

// Each test files the properties and reads them into a second object. colour and expectColoured
// must stay in step, as they name the same two components and values.
class QorResSubDivFilingTest : public QorWorkingDrawingTest {
protected:
  static void colour(QorDbDispPropsClipVolResSubDiv& props)
  {
    // The last zone is the one to mark: it is read back correctly only if the whole array of ten
    // arrives in order. The boundary, kept in its own array, is checked beside it.
    props.subdivisionComponent(9)->setColorIndex(19);
    props.boundaryComponent()->setColorIndex(200);
  }
  static void expectColoured(const QorDbDispPropsClipVolResSubDiv& props)
  {
    EXPECT_EQ(props.subdivisionComponent(9)->colorIndex(), 19);
    EXPECT_EQ(props.boundaryComponent()->colorIndex(), 200);
  }
};

TEST_F(QorResSubDivFilingTest, KeepsEveryComponentNatively)
{
  QorDbDispPropsClipVolResSubDiv written;
  colour(written);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(written.qdfOutFields(&out), Kymo::eOk);
  // A second filer over the bytes of the first, so reading begins at the start of what was
  // written.
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
  QorDbDispPropsClipVolResSubDiv read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  expectColoured(read);
}

TEST_F(QorResSubDivFilingTest, RefusesANewerVersion)
{
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  // Writes just the base class's part. The version number of the derived class is then written by
  // hand as 41, one more than the 40 used in the DXF tests, and reading has to stop with
  // eMakeMeProxy.
  QorDbDispProps().qdfOutFields(&out);
  out.writeInt16(41);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
  QorDbDispPropsClipVolResSubDiv read;
  EXPECT_EQ(read.qdfInFields(&in), Kymo::eMakeMeProxy);
}

TEST_F(QorResSubDivFilingTest, ReadsEitherArrayFirstFromDxf)
{
  QorDbDispPropsClipVolResSubDiv written;
  colour(written);
  // The boundary's array ahead of the zones'.
  auto zones = qorMakeDispCompArray(nullptr, 10);
  // The name marks this array as the one for the zones, so that reading need not rely on which
  // array comes first.
  zones->setName("QOR_DISPLAY_COMPONENTS_SUBDIVISIONS");
  QorDispCompEnt::cast(zones->at(9))->setColorIndex(19);
  auto boundary = qorMakeDispCompArray(nullptr, 1);
  QorDispCompEnt::cast(boundary->at(0))->setColorIndex(200);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  // The qualified call writes the base part alone. The version and the two arrays follow by hand,
  // because the class's own dxfOutFields would choose their order itself.
  written.QorDbDispProps::dxfOutFields(&filer);
  qorDxfOutVersion(&filer, "QorDbDispPropsClipVolResSubDiv", 40);
  boundary->dxfOutSubObjects(&filer);
  zones->dxfOutSubObjects(&filer);
  // One more group after the record, so that reading meets foreign data at its end and not the end
  // of the file.
  filer.writeInt16(999, 0);
  filer.rewind();
  QorDbDispPropsClipVolResSubDiv read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  expectColoured(read);
}

TEST_F(QorResSubDivFilingTest, KeepsItsComponentsWithoutArraysInDxf)
{
  QorDbDispPropsClipVolResSubDiv written;
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  written.QorDbDispProps::dxfOutFields(&filer);
  qorDxfOutVersion(&filer, "QorDbDispPropsClipVolResSubDiv", 40);
  filer.writeInt16(999, 0);
  filer.rewind();
  QorDbDispPropsClipVolResSubDiv read;
  // Coloured before reading and not in the written object: the data holds no arrays, so these
  // colours survive only if reading leaves the present components alone.
  colour(read);
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  expectColoured(read);
}

TEST_F(QorResSubDivFilingTest, RoundTripsThroughDxf)
{
  QorDbDispPropsClipVolResSubDiv written;
  colour(written);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  // Here the class writes its whole record itself, so this checks that its own order and names are
  // ones it can read back.
  ASSERT_EQ(written.dxfOutFields(&filer), Kymo::eOk);
  filer.writeInt16(999, 0);
  filer.rewind();
  QorDbDispPropsClipVolResSubDiv read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  expectColoured(read);
}

} // namespace
