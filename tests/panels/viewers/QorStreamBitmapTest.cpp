// QorStreamBitmapTest.cpp - the picture streams: lines projected, clipped
// and rasterised with rows from the top, the camera fitted to extents; the
// toolkit stream's one geometry per object; the filled picture.
#include "QorStreamBitmap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbFace.h"
#include "KyDbHatch.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyGiRecorder.h"
#include "KyWinDriver.h"
#include "KyWinImageFile.h"
#include "QorDispComp.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorPvkPart.h"
#include "QorTestFile.h"

namespace {

/// A stream whose camera looks down -z at the origin, 20 by 20 units on a
/// 20 by 20 picture: a unit is a pixel, x = 0 at column 10, y = 0 at row 9.
class PictureStream : public ::testing::Test {
protected:
  // A field of 20 units on a viewport of 20 pixels gives the scale of one pixel to a unit on which
  // all pixel counts below rest.
  void SetUp() override
  {
    QorGsCamera& camera = *mStream.camera();
    camera.setTarget(KyGePoint3d(0, 0, 0));
    camera.setCenter(KyGePoint3d(0, 0, 0));
    camera.setDirection(KyGeVector3d(0, 0, 10));
    camera.setFieldWidth(20);
    camera.setFieldHeight(20);
    camera.storeViewport(0, 0, 20, 20);
    // Runs once all values are in place; a test that changes the clipping planes later has to call
    // it again.
    camera.update();
  }
  // Collects the pixels that differ from a default colour, so a line drawn in that very colour
  // would go unseen. The set is ordered by column and then by row: begin() is the leftmost pixel
  // and rbegin() the rightmost.
  std::set<std::pair<int, int>> drawn()
  {
    std::set<std::pair<int, int>> set;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (mStream.device()->pixel(x, y) != QorColor())
          set.insert({x, y});
    return set;
  }
  QorStreamBitmap mStream{nullptr, 20, 20};
};

TEST_F(PictureStream, ALineInTheViewIsDrawnInTheCurrentColour)
{
  mStream.pushColorIndex(1);
  mStream.linePrimitive({-5, 0, 0}, {5, 0, 0});
  const auto pixels = drawn();
  // Both ends are drawn, so x from -5 to 5 covers columns 5 to 15, which is 11 pixels.
  EXPECT_EQ(pixels.size(), 11u);
  EXPECT_TRUE(pixels.count({5, 9}));
  EXPECT_TRUE(pixels.count({15, 9}));
  EXPECT_EQ(mStream.device()->pixel(10, 9), QorColor(255, 0, 0));
}

TEST_F(PictureStream, RowsCountFromTheTop)
{
  mStream.linePrimitive({0, 5, 0}, {2, 5, 0});
  const auto pixels = drawn();
  ASSERT_FALSE(pixels.empty());
  // Row 9 holds y = 0 and rows count downwards, so y = 5 lies at row 9 - 5 = 4.
  EXPECT_EQ(pixels.begin()->second, 4) << "up in the drawing is a row near the top";
}

TEST_F(PictureStream, ALineOutsideDrawsNothingAndOneAcrossTheEdgeIsClipped)
{
  mStream.linePrimitive({30, 30, 0}, {40, 30, 0});
  // This line spans the whole width of the view but runs above it, so a test of x alone would let
  // it through.
  mStream.linePrimitive({-50, 50, 0}, {50, 50, 0});
  EXPECT_TRUE(drawn().empty());
  mStream.linePrimitive({0, 0, 0}, {100, 0, 0});
  const auto pixels = drawn();
  EXPECT_EQ(pixels.size(), 10u) << "columns 10 to 19: the view's edge maps to column 20";
  for (auto [x, y] : pixels)
    EXPECT_EQ(y, 9);
}

TEST_F(PictureStream, EverythingReachesItAsLines)
{
  const KyGePoint3d square[4] = {{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}};
  mStream.polyline3d(square, 4, true, kQorPointsPlain, nullptr);
  // The sides are 6 units long and share their corner pixels: 4 times 6 gives 24, with no corner
  // counted twice.
  EXPECT_EQ(drawn().size(), 24u);
}

struct DepthCase {
  const char* name;
  bool frontClipping, backClipping;
  double z;
  bool drawn;
};

// The camera's front plane is 2 units before the target, its back plane 2
// behind it; in a parallel view they cut only when clipping asks for them.
const DepthCase kDepthCases[] = {
    {"farBehindWithoutClipping", false, false, -50, true},
    {"farBeforeWithoutClipping", false, false, 8, true},
    {"behindTheBackPlane", false, true, -5, false},
    {"beforeTheBackPlane", false, true, -1, true},
    {"beforeTheFrontPlane", true, false, 5, false},
    {"behindTheFrontPlane", true, false, 1, true},
    {"backClippingLeavesTheFront", false, true, 5, true},
    {"frontClippingLeavesTheBack", true, false, -5, true},
};

class PictureDepth : public PictureStream, public ::testing::WithParamInterface<DepthCase> {};

// Each row draws the same line at another depth. It shows all of its 11 pixels or none, as it runs
// parallel to the planes and cannot be cut partway.
TEST_P(PictureDepth, LinesOutsideTheClippedDepthAreLeftOut)
{
  const DepthCase& c = GetParam();
  QorGsCamera& camera = *mStream.camera();
  camera.setFrontZ(2);
  camera.setBackZ(-2);
  camera.setFrontClip(c.frontClipping);
  camera.setBackClip(c.backClipping);
  // The planes and clipping flags were changed after the fixture's own update, so the camera is
  // updated again before drawing.
  camera.update();
  mStream.linePrimitive({-5, 0, c.z}, {5, 0, c.z});
  EXPECT_EQ(drawn().size(), c.drawn ? 11u : 0u);
}
INSTANTIATE_TEST_SUITE_P(Cases, PictureDepth, ::testing::ValuesIn(kDepthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureStream, FittingShowsTheBoxWithItsMargin)
{
  QorGeExtents3d box(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 5, 2));
  // The box only becomes the stream's extents here; zoomExtents then fits whatever extents were
  // gathered.
  mStream.addExtents(box);
  ASSERT_EQ(mStream.zoomExtents(), Kymo::eOk);
  const QorGsCamera& camera = *mStream.camera();
  // The margin of 3 leaves 17 of the 20 pixels. The width allows 17 / 10 = 1.7 pixels a unit and
  // the height 17 / 5 = 3.4, so the smaller one is taken to show the whole box.
  EXPECT_DOUBLE_EQ(camera.pixelsPerUnitX(), 17.0 / 10.0);
  EXPECT_DOUBLE_EQ(camera.fieldWidth(), 20 / 1.7);
  EXPECT_EQ(camera.center(), KyGePoint3d(5, 2.5, 1));
  mStream.linePrimitive({0, 2.5, 0}, {10, 2.5, 0});
  const auto pixels = drawn();
  ASSERT_FALSE(pixels.empty());
  // The line is 17 pixels long about the middle of the picture, from 1.5 to 18.5, which falls in
  // columns 1 to 18.
  EXPECT_EQ(pixels.begin()->first, 1);
  EXPECT_EQ(pixels.rbegin()->first, 18);
}

TEST_F(PictureStream, ABoxTallerThanThePictureIsFittedByItsHeight)
{
  // The width alone would allow 17 / 2 = 8.5 pixels a unit, at which a height of 10 units would
  // not fit.
  ASSERT_EQ(mStream.fit(KyGePoint3d(0, 0, 0), 2, 10, 0, 3), Kymo::eOk);
  EXPECT_DOUBLE_EQ(mStream.camera()->pixelsPerUnitY(), 1.7) << "(20 - 3) / 10";
  EXPECT_DOUBLE_EQ(mStream.camera()->fieldHeight(), 20 / 1.7);
}

TEST_F(PictureStream, AMarginThatLeavesNoRoomIsRefusedWithAMessage)
{
  const double before = mStream.camera()->fieldWidth();
  // The answer is queued before the call, since the refusal puts up a message that has to be
  // answered while fit is still running.
  KyWinScript().answer("ok");
  // A margin of 25 on a picture of 20 pixels would leave -5 pixels for the box.
  EXPECT_EQ(mStream.fit(KyGePoint3d(), 10, 10, 0, 25), Kymo::eInvalidInput);
  EXPECT_EQ(mStream.camera()->fieldWidth(), before);
  // A box of no width would mean a division by zero. It counts as success, and no answer is queued
  // for it because no message is expected.
  EXPECT_EQ(mStream.fit(KyGePoint3d(), 0, 10, 0, 3), Kymo::eOk) << "nothing to fit";
}

TEST_F(PictureStream, InPerspectiveFittingMovesTheEyeBackToTakeTheBoxIn)
{
  QorGsCamera& camera = *mStream.camera();
  camera.setPerspective(true);
  camera.setLensLength(1);
  camera.setFieldWidth(2);
  camera.setFieldHeight(2);
  // One pixel to a unit turns the margin of 3 pixels into 3 units, the 3 in the sums below.
  camera.setPixelsPerUnit(1, 1);
  // The box is 4 wide, 2 high and 6 deep. With a field of 2 at a lens length of 1, half the
  // visible width equals the distance, so 4 + 3 units need 3.5, measured from the front of the
  // box.
  ASSERT_EQ(mStream.fit(KyGePoint3d(1, 2, 3), 4, 2, 6, 3), Kymo::eOk);
  EXPECT_EQ(camera.target(), KyGePoint3d(1, 2, 3));
  EXPECT_EQ(camera.center(), KyGePoint3d(1, 2, 3));
  // Half the depth, then the wider of (4 + 3) / 2 and (2 + 3) / 2 lens lengths.
  EXPECT_DOUBLE_EQ(camera.direction().length(), 3 + 3.5);
  EXPECT_TRUE(camera.direction().normal().isEqualTo(KyGeVector3d(0, 0, 1)));
}

TEST_F(PictureStream, ADeviceCanBeTakenBack)
{
  auto other = std::make_unique<QorBitmapDevice>(5, 5);
  // The stream takes over ownership with the move, so a plain pointer is kept to recognise the
  // device afterwards.
  QorBitmapDevice* kept = other.get();
  // The replaced device passes to the caller and is not destroyed by the stream, so its size can
  // still be read.
  std::unique_ptr<QorBitmapDevice> old = mStream.setDevice(std::move(other));
  EXPECT_EQ(mStream.device(), kept);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->width(), 20);
  EXPECT_EQ(mStream.bitmapHandle(), nullptr);
}

/// A device that counts how often it is flushed.
struct CountedDevice : QorBitmapDevice {
  using QorBitmapDevice::QorBitmapDevice;
  // Counts in place of the base class's flushing.
  void flush() override { ++flushes; }
  int flushes = 0;
};

TEST_F(PictureStream, FlushingFlushesTheDevice)
{
  auto device = std::make_unique<CountedDevice>(20, 20);
  // Keeps the derived type, because the stream hands its device back only as the base class and
  // that has no counter.
  CountedDevice* counted = device.get();
  const std::unique_ptr<QorBitmapDevice> old = mStream.setDevice(std::move(device));
  mStream.flush();
  EXPECT_EQ(counted->flushes, 1);
}

// Without a device, drawing and begin have to pass without effect; the test succeeds by getting
// through both calls.
TEST(QorStreamBitmapDefault, HasNoDeviceAndDrawsNothing)
{
  QorStreamBitmap stream;
  EXPECT_EQ(stream.device(), nullptr);
  EXPECT_EQ(stream.bitmapHandle(), nullptr);
  stream.linePrimitive({0, 0, 0}, {1, 1, 0});
  stream.begin();
}

/// A working drawing looking along x at a height of 20 units on the host's
/// screen of 800 by 600 pixels, pictured 80 by 60 pixels.
class PictureOfTheHostView : public ::testing::Test {
protected:
  // Makes the drawing the host's working one and turns its active view to the side. The view
  // record is reached by looking up the name *Active in the viewport table and opening the id
  // found there.
  void SetUp() override
  {
    hostApplicationServices()->setWorkingDatabase(&mDb);
    KyDbObjectId active;
    {
      KyDbOpenGuard<KyDbViewportTable> viewports(mDb.viewportTableId(), KyDbOpenMode::eForRead);
      ASSERT_EQ(viewports->getAt("*Active", active), Kymo::eOk);
    }
    KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
    ASSERT_EQ(view->setHeight(20), Kymo::eOk);
    ASSERT_EQ(view->setViewDirection(KyGeVector3d(1, 0, 0)), Kymo::eOk);
  }
  // Runs before the fixture's members are destroyed, so the host is not left pointing at a
  // database that is gone.
  void TearDown() override { hostApplicationServices()->setWorkingDatabase(nullptr); }
  // Comes before the stream, which is built from its address and therefore has to be destroyed
  // first.
  KyDbDatabase mDb;
  QorStreamBitmap mStream{&mDb, 80, 60};
};

TEST_F(PictureOfTheHostView, BeginClearsThePictureAndFitsTheHostsView)
{
  // A marked pixel that has to be gone after begin, which shows that the picture is cleared and
  // not just drawn over.
  mStream.device()->setPixel(QorColor(1, 2, 3), 5, 5);
  mStream.begin();
  EXPECT_EQ(mStream.device()->pixel(5, 5), QorColor(255, 255, 255));
  const QorGsCamera& camera = *mStream.camera();
  EXPECT_EQ(camera.viewport(), QorRectangle(0, 0, 80, 60));
  EXPECT_TRUE(camera.direction().normal().isEqualTo(KyGeVector3d(1, 0, 0)));
  // The host's 26.7 by 20 units fitted into 80 by 60 pixels: 3 a unit.
  EXPECT_DOUBLE_EQ(camera.pixelsPerUnitX(), 3.0);
  EXPECT_DOUBLE_EQ(camera.fieldHeight(), 20.0);
  EXPECT_NEAR(camera.upVector().normal().z, 1.0, 1e-12) << "a side view stands upright";
}

TEST_F(PictureOfTheHostView, AtTheScreensScaleAUnitShowsAsOnTheHostsScreen)
{
  // Set by hand because setCameraFromView is called directly here; in the test above begin set the
  // viewport to the whole picture.
  mStream.camera()->storeViewport(0, 0, 80, 60);
  ASSERT_EQ(mStream.setCameraFromView(&mDb, true), Kymo::eOk);
  EXPECT_DOUBLE_EQ(mStream.camera()->pixelsPerUnitX(), 30.0) << "600 pixels over 20 units";
  // The picture keeps the screen's scale and shows less: 80 pixels at 30 a unit are 2.67 units,
  // against the host's 26.7.
  EXPECT_DOUBLE_EQ(mStream.camera()->fieldWidth(), 80.0 / 30.0);
}

// The host's 50 mm lens on a 42 mm frame diagonal: the lens length is the
// field's diagonal (the host view's, at the screen's scale) times 50 / 42.
TEST_F(PictureOfTheHostView, TheLensLengthFollowsTheFieldItShows)
{
  // Flatter than the host's 4 to 3 view, so that width and height ask for different scales: 80 /
  // 26.7 = 3 and 40 / 20 = 2. The smaller one shows the whole view.
  mStream.camera()->storeViewport(0, 0, 80, 40);
  ASSERT_EQ(mStream.setCameraFromView(&mDb, false), Kymo::eOk);
  const QorGsCamera& camera = *mStream.camera();
  EXPECT_DOUBLE_EQ(camera.pixelsPerUnitX(), 2.0) << "the height limits: 40 pixels for 20 units";
  EXPECT_DOUBLE_EQ(camera.fieldWidth(), 40.0);
  EXPECT_NEAR(camera.lensLength(), std::hypot(40.0, 20.0) * 50 / 42, 1e-9);
  ASSERT_EQ(mStream.setCameraFromView(&mDb, true), Kymo::eOk);
  EXPECT_DOUBLE_EQ(camera.fieldHeight(), 40.0 / 30.0);
  // The lens length follows the host's 80 / 3 by 20 units, not the 2.67 by 1.33 units that the
  // picture shows at this scale.
  EXPECT_NEAR(camera.lensLength(), std::hypot(80.0 / 3, 20.0) * 50 / 42, 1e-9);
}

TEST_F(PictureOfTheHostView, InPerspectiveTheCameraLooksAtTheTarget)
{
  {
    KyDbObjectId active;
    KyDbOpenGuard<KyDbViewportTable> viewports(mDb.viewportTableId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(viewports->getAt("*Active", active), Kymo::eOk);
    KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
    ASSERT_EQ(view->setTarget(KyGePoint3d(0, 1, 2)), Kymo::eOk);
    // A centre away from the target tells the two apart: the parallel camera takes this centre,
    // the perspective one ignores it.
    ASSERT_EQ(view->setCenterPoint(KyGePoint2d(4, 3)), Kymo::eOk);
  }
  mStream.camera()->storeViewport(0, 0, 80, 60);
  ASSERT_EQ(mStream.setCameraFromView(&mDb, false), Kymo::eOk);
  EXPECT_NE(mStream.camera()->center(), KyGePoint3d(0, 1, 2)) << "parallel: the view's centre";
  {
    KyDbObjectId active;
    KyDbOpenGuard<KyDbViewportTable> viewports(mDb.viewportTableId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(viewports->getAt("*Active", active), Kymo::eOk);
    KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
    // Only the mode changes between the two calls, so the move of the camera's centre to the
    // target comes from perspective alone.
    ASSERT_EQ(view->setViewMode(KyDbAbstractViewTableRecord::kPerspective), Kymo::eOk);
  }
  ASSERT_EQ(mStream.setCameraFromView(&mDb, false), Kymo::eOk);
  EXPECT_TRUE(mStream.camera()->isPerspective());
  EXPECT_EQ(mStream.camera()->center(), KyGePoint3d(0, 1, 2));
}

TEST_F(PictureOfTheHostView, TheFilledPictureLooksLikeTheHostsViewAndEmptiesItsPart)
{
  QorStreamBitmapFilled filled(&mDb, 80, 60);
  // One line is drawn before the first preparation and one between the two, so a preparation that
  // failed to empty the part would leave geometry to be counted.
  filled.linePrimitive({0, 0, 0}, {1, 0, 0});
  filled.prepareView();
  filled.linePrimitive({0, 0, 0}, {1, 0, 0});
  filled.prepareView();
  EXPECT_NE(filled.view(), nullptr);
  EXPECT_EQ(filled.part()->geometryCount(), 0u) << "each preparation starts empty";
  const PVK_Camera* camera = filled.view()->camera();
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(camera->direction.x, 1.0, 1e-12);
  EXPECT_NEAR(camera->fieldHeight, 20.0, 1e-9);
}

TEST_F(PictureOfTheHostView, AnotherDrawingsViewComesFromItsActiveRecord)
{
  // This is not the working drawing, so its values must come from its own active record; the
  // fixture's view looks along x and would give another direction.
  KyDbDatabase other;
  KyDbObjectId active;
  {
    KyDbOpenGuard<KyDbViewportTable> viewports(other.viewportTableId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(viewports->getAt("*Active", active), Kymo::eOk);
  }
  {
    KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
    // The bit for front clipping itself is left out, while the one that frees the front plane from
    // the eye is set, so the two settings are seen to be read separately.
    ASSERT_EQ(view->setViewMode(KyDbAbstractViewTableRecord::kBackClip |
                                KyDbAbstractViewTableRecord::kFrontClipNotAtEye),
              Kymo::eOk);
    ASSERT_EQ(view->setViewDirection(KyGeVector3d(0, -1, 0)), Kymo::eOk);
    ASSERT_EQ(view->setFrontClipDistance(4), Kymo::eOk);
    ASSERT_EQ(view->setBackClipDistance(-6), Kymo::eOk);
  }
  mStream.camera()->storeViewport(0, 0, 80, 60);
  ASSERT_EQ(mStream.setCameraFromView(&other, false), Kymo::eOk);
  const QorGsCamera& camera = *mStream.camera();
  EXPECT_FALSE(camera.frontClipAtEye());
  EXPECT_TRUE(camera.isBackClipping());
  EXPECT_FALSE(camera.isFrontClipping());
  EXPECT_FALSE(camera.isPerspective());
  EXPECT_TRUE(camera.direction().normal().isEqualTo(KyGeVector3d(0, -1, 0)));
  // The front distance is taken over although front clipping is off.
  EXPECT_EQ(camera.frontZ(), 4);
  EXPECT_EQ(camera.backZ(), -6);
}

TEST_F(PictureOfTheHostView, ADrawingWithoutAnActiveViewLeavesTheCamera)
{
  // Built with false, the database has no active view record to find, which gives another error
  // than having no database.
  KyDbDatabase bare(false);
  const KyGeVector3d before = mStream.camera()->direction();
  EXPECT_EQ(mStream.setCameraFromView(&bare, false), Kymo::eNullObjectId);
  EXPECT_EQ(mStream.setCameraFromView(nullptr, false), Kymo::eInvalidInput);
  EXPECT_EQ(mStream.camera()->direction(), before);
}

/// A stand-in object to push: the stream only keeps its address.
const KyDbObject* objectAt(std::uintptr_t n)
{
  // Any number but zero gives an address that is not null, and that is enough for the stream to
  // start grouping; a null object starts no group.
  return reinterpret_cast<const KyDbObject*>(n);
}

class ToolkitStream : public ::testing::Test {
protected:
  // Directs the stream's finished geometry into the test's own part, where the tests can count and
  // inspect it.
  void SetUp() override { mStream.setOwnerPart(mPart); }
  void TearDown() override { mPart->release(); }
  /// The entity a geometry of the part draws with its data.
  PVK_Geometry_Entity* entityOf(std::size_t child) const
  {
    // Either cast gives null when the type does not fit, so a test sees a missing entity instead
    // of reading a wrong one.
    auto* geometry = dynamic_cast<QorPvkGeometry*>(mPart->children().at(child));
    auto* data = geometry ? dynamic_cast<QorPvkGeometryData*>(geometry->data()) : nullptr;
    return data ? data->entity() : nullptr;
  }
  QorPvkPart* mPart = new QorPvkPart;
  QorStreamPVK mStream;
};

TEST_F(ToolkitStream, AnObjectDrawingNothingAddsNoGeometry)
{
  // The object is pushed and popped with nothing drawn in between, so there is no primitive to
  // wrap and no empty group may appear.
  mStream.pushObject(objectAt(16));
  mStream.popObject();
  EXPECT_EQ(mPart->geometryCount(), 0u);
}

TEST_F(ToolkitStream, AnObjectOfOnePrimitiveAddsThatPrimitiveItself)
{
  mStream.pushColorIndex(3);
  mStream.pushObject(objectAt(16));
  mStream.linePrimitive({0, 0, 0}, {1, 0, 0});
  mStream.popObject();
  // A single primitive is not wrapped in a group, so the entity found below is the line itself.
  ASSERT_EQ(mPart->geometryCount(), 1u);
  auto* line = dynamic_cast<PVK_Line*>(entityOf(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->color().green, 255);
  auto* data =
      dynamic_cast<QorPvkGeometryData*>(static_cast<QorPvkGeometry*>(mPart->children()[0])->data());
  // The geometry's data keeps the colour index beside the resolved colour, which is why 3 can be
  // read back as well as green.
  EXPECT_EQ(data->colorIndex, 3);
}

TEST_F(ToolkitStream, AnObjectOfSeveralPrimitivesAddsOneGroup)
{
  mStream.pushObject(objectAt(16));
  mStream.linePrimitive({0, 0, 0}, {1, 0, 0});
  // Changes the colour inside the object, so the two members differ and the group cannot carry one
  // colour for both.
  mStream.pushColorIndex(1);
  const KyGePoint3d area[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mStream.polylinePrimitive(area, 3, true, kQorPointsArea, nullptr);
  mStream.popColor();
  mStream.popObject();
  ASSERT_EQ(mPart->geometryCount(), 1u);
  auto* group = dynamic_cast<PVK_Group*>(entityOf(0));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->size(), 2u);
  // Each member keeps the properties it was drawn with.
  auto* second = static_cast<QorPvkGeometry*>(group->at(1));
  auto* data = dynamic_cast<QorPvkGeometryData*>(second->data());
  EXPECT_EQ(data->colorIndex, 1);
  EXPECT_NE(dynamic_cast<PVK_Shell*>(data->entity()), nullptr) << "a filled area is a shell";
}

TEST_F(ToolkitStream, PrimitivesOutsideObjectsGoStraightToThePart)
{
  mStream.linePrimitive({0, 0, 0}, {1, 0, 0});
  const KyGePoint3d open[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mStream.polylinePrimitive(open, 3, false, kQorPointsPlain, nullptr);
  const KyGePoint3d grid[6] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
  // Two rows of three points, which use all six points of the grid.
  mStream.meshPrimitive(2, 3, grid, nullptr, nullptr, nullptr);
  EXPECT_EQ(mPart->geometryCount(), 3u);
  EXPECT_NE(dynamic_cast<PVK_Polyline*>(entityOf(1)), nullptr);
  EXPECT_NE(dynamic_cast<PVK_Shell*>(entityOf(2)), nullptr);
}

TEST_F(ToolkitStream, APolygonIsAShellAndANoneObjectGroupsNothing)
{
  const KyGePoint3d points[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // A null object still has to be popped, but it opens no group: both primitives are in the part
  // before popObject runs.
  mStream.pushObject(nullptr);
  mStream.polygonPrimitive(points, nullptr, 4);
  mStream.linePrimitive({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(mPart->geometryCount(), 2u) << "no group stands for no object";
  mStream.popObject();
  EXPECT_NE(dynamic_cast<PVK_Shell*>(entityOf(0)), nullptr);
}

TEST_F(ToolkitStream, ObjectsLeftOpenAreGivenUpWithTheStream)
{
  {
    // An own stream in an inner scope, so that it is destroyed with its object still pushed while
    // the part lives on to be checked.
    QorStreamPVK stream;
    stream.setOwnerPart(mPart);
    stream.pushObject(objectAt(16));
    stream.linePrimitive({0, 0, 0}, {1, 0, 0});
  }
  EXPECT_EQ(mPart->geometryCount(), 0u) << "an object not finished adds nothing";
}

TEST_F(ToolkitStream, ADamagedShellMakesNothing)
{
  const KyGePoint3d points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The count promises five corners, but only three entries follow in the list of four.
  const std::int32_t pastTheEnd[] = {5, 0, 1, 2};
  // The length is right here, but corner 7 is not among the three points.
  const std::int32_t noSuchVertex[] = {3, 0, 1, 7};
  mStream.shellPrimitive(3, points, 4, pastTheEnd, nullptr, nullptr, nullptr);
  mStream.shellPrimitive(3, points, 4, noSuchVertex, nullptr, nullptr, nullptr);
  EXPECT_EQ(mPart->geometryCount(), 0u);
}

TEST_F(ToolkitStream, AFaceWhoseLastCornersCoincideIsATriangle)
{
  // The third and fourth corners are equal, which is how a face gives a triangle.
  KyDbFace triangle(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0), KyGePoint3d(0, 4, 0),
                    KyGePoint3d(0, 4, 0));
  mStream.drawFace(triangle);
  KyDbFace quad(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0), KyGePoint3d(4, 4, 0),
                KyGePoint3d(0, 4, 0));
  mStream.drawFace(quad);
  ASSERT_EQ(mPart->geometryCount(), 2u);
  /// The face lists the shells hand the renderer.
  struct Corners : PVK_Renderer {
    int color(const PVK_Color&) override { return 1; }
    int polyline(const PVK_Point*, std::size_t, bool) override { return 1; }
    int shell(const PVK_Point*, std::size_t, const std::int32_t* faces, std::size_t size,
              const std::uint8_t*) override
    {
      lists.emplace_back(faces, faces + size);
      return 1;
    }
    std::vector<std::vector<std::int32_t>> lists;
  } corners;
  // Rendering into the recorder is how the test gets at the face lists. Each list is a corner
  // count followed by that many point indices, so {3, 0, 1, 2} is a triangle.
  mPart->render(corners);
  EXPECT_EQ(corners.lists, (std::vector<std::vector<std::int32_t>>{{3, 0, 1, 2}, {4, 0, 1, 2, 3}}));
}

/// The hidden-edge bytes of the shell each geometry of the part holds.
std::vector<std::vector<std::uint8_t>> hiddenOfShells(const QorPvkPart& part)
{
  std::vector<std::vector<std::uint8_t>> all;
  for (PVK_Entity* child : part.children()) {
    auto* geometry = dynamic_cast<QorPvkGeometry*>(child);
    auto* data = geometry ? dynamic_cast<QorPvkGeometryData*>(geometry->data()) : nullptr;
    // Geometry that is not a shell is left out altogether, while a shell that hides nothing adds
    // an empty list.
    if (auto* shell = data ? dynamic_cast<PVK_Shell*>(data->entity()) : nullptr)
      all.push_back(shell->hiddenEdges());
  }
  return all;
}

// Edges marked invisible stay hidden in the toolkit's shells: a byte per
// edge of each face, none for holes, whose edges the host lists all the same.
TEST_F(ToolkitStream, InvisibleEdgesAreKeptPerFaceEdge)
{
  using Bytes = std::vector<std::vector<std::uint8_t>>;
  const KyGePoint3d square[8] = {{0, 0, 0}, {9, 0, 0}, {9, 9, 0}, {0, 9, 0},
                                 {3, 3, 0}, {3, 6, 0}, {6, 6, 0}, {6, 3, 0}};
  // A negative count marks a hole: the outer square has corners 0 to 3 and the hole corners 4 to
  // 7.
  const std::int32_t faces[] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
  // The hole's entries say invisible: they must not shift the next face's.
  const std::uint8_t visibility[] = {1, 0, 1, 1, 0, 0, 0, 0};
  KyGiEdgeData edges;
  edges.setVisibility(visibility);
  mStream.shellPrimitive(8, square, 10, faces, &edges, nullptr, nullptr);
  mStream.shellPrimitive(8, square, 10, faces, nullptr, nullptr, nullptr);
  // The flags are turned round, from visible to hidden: 1, 0, 1, 1 becomes 0, 1, 0, 0. Without
  // edge data the shell keeps no bytes at all.
  EXPECT_EQ(hiddenOfShells(*mPart), (Bytes{{0, 1, 0, 0}, {}}));
  // Empties the part so that the second comparison sees only the three shells made after it.
  mPart->clearGeometries();

  const std::uint8_t flags[] = {0, 1, 1};
  mStream.polygonPrimitive(square, flags, 3);
  // A 3 by 2 mesh: row edges (0-1, 1-2, 3-4, 4-5), then columns (0-3, 1-4, 2-5).
  const std::uint8_t meshEdges[] = {1, 1, 1, 1, 1, 0, 1};
  KyGiEdgeData mesh;
  mesh.setVisibility(meshEdges);
  mStream.meshPrimitive(2, 3, square, &mesh, nullptr, nullptr);
  KyDbFace face(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0), KyGePoint3d(4, 4, 0),
                KyGePoint3d(0, 4, 0));
  face.makeEdgeInvisibleAt(2);
  mStream.drawFace(face);
  // The mesh's middle column edge is the second cell's last and the first's second.
  EXPECT_EQ(hiddenOfShells(*mPart), (Bytes{{1, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 1}, {0, 0, 1, 0}}));
}

// Drawn through the host, a shell hides the same edges: the host's
// visibility has an entry for every edge, holes drawn.
TEST(QorPvkShell, TheHostDrawsTheEdgesTheShellDoesNotHide)
{
  const PVK_Point square[8] = {{0, 0, 0}, {9, 0, 0}, {9, 9, 0}, {0, 9, 0},
                               {3, 3, 0}, {3, 6, 0}, {6, 6, 0}, {6, 3, 0}};
  const std::int32_t faces[] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
  // Four bytes for the outer square's edges and none for the hole, although the face list names
  // eight edges.
  const std::uint8_t hidden[] = {0, 1, 0, 1};
  auto* part = new PVK_Part;
  auto* shell = new PVK_Shell(square, 8, faces, 10, hidden);
  part->addChild(shell);
  // The part keeps its child after addChild, so the test can let go of its own reference here.
  shell->release();
  KyGiRecorder recorder;
  const KyGiDisplayList list = recorder.record(part->drawable());
  part->release();
  ASSERT_EQ(list.primitives.size(), 1u);
  // The first four are the hidden bytes turned round; the hole's four edges have no bytes and
  // count as visible.
  EXPECT_EQ(list.primitives[0].edgeVisibility, (std::vector<std::uint8_t>{1, 0, 1, 0, 1, 1, 1, 1}));
  // The count says four corners but only three follow.
  const std::int32_t runsPast[] = {4, 0, 1, 2};
  PVK_Shell damaged(square, 8, runsPast, 4, hidden);
  EXPECT_TRUE(damaged.hiddenEdges().empty()) << "a face list past its end keeps no bytes";
}

// One outline and whether it should come out as a single face or as separate lines.
struct OutlineCase {
  const char* name;
  bool closed;
  int kind;
  bool face;
};

// With fill type 1 only closed arcs, ellipses and areas are faces.
const OutlineCase kOutlineCases[] = {
    {"closedArc", true, kQorPointsCircArc, true}, {"closedEllipse", true, kQorPointsEllipArc, true},
    {"closedArea", true, kQorPointsArea, true},   {"closedPlain", true, kQorPointsPlain, false},
    {"openArea", false, kQorPointsArea, false},
};

class FilledOutlines : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(FilledOutlines, AreFacesOnlyWhenClosedAroundAnArea)
{
  const OutlineCase& c = GetParam();
  QorStreamBitmapFilled stream(nullptr, 10, 10);
  // Filling is asked for in every case, so an outline that stays lines does so because of its kind
  // or because it is open.
  stream.pushFillType(kKyGiFillAlways);
  const KyGePoint3d square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  stream.polylinePrimitive(square, 4, c.closed, c.kind, nullptr);
  std::vector<bool> shells;
  for (PVK_Entity* child : stream.part()->children()) {
    auto* data = dynamic_cast<QorPvkGeometryData*>(static_cast<QorPvkGeometry*>(child)->data());
    // Notes for each geometry whether it is a shell, so one comparison checks the number of
    // geometries as well as their type.
    shells.push_back(dynamic_cast<PVK_Shell*>(data->entity()) != nullptr);
  }
  // Four points make four segments when closed and three when open.
  if (c.face)
    EXPECT_EQ(shells, std::vector<bool>{true});
  else
    EXPECT_EQ(shells, std::vector<bool>(c.closed ? 4 : 3, false)) << "its segments as lines";
}
INSTANTIATE_TEST_SUITE_P(Cases, FilledOutlines, ::testing::ValuesIn(kOutlineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorStreamBitmapFilled, PaintsClosedAreasFilledOnlyWhenTheFillTypeAsks)
{
  for (int fill : {kKyGiFillAlways, kKyGiFillNever}) {
    SCOPED_TRACE(fill);
    QorStreamBitmapFilled stream(nullptr, 40, 40);
    // Comes before the camera is touched, because the camera belongs to the view that is made
    // here, and before drawing, because each preparation empties the part.
    stream.prepareView();
    PVK_Camera* camera = stream.view()->camera();
    ASSERT_NE(camera, nullptr);
    // As many units as the picture has pixels, so the square covers the middle 20 by 20 pixels and
    // pixel (20, 20) lies well inside it.
    camera->fieldWidth = camera->fieldHeight = 40;
    stream.pushFillType(fill);
    stream.pushColorIndex(5);
    const KyGePoint3d square[4] = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}};
    stream.polylinePrimitive(square, 4, true, kQorPointsArea, nullptr);
    stream.render();
    const std::uint32_t middle = stream.device()->at(20, 20);
    if (fill == kKyGiFillAlways)
      EXPECT_EQ(middle, 0x0000FFu) << "the inside in the area's blue";
    else
      EXPECT_EQ(middle, 0xFFFFFFu) << "outlines only: the inside shows the background";
  }
}

TEST(QorStreamBitmapFilled, APlateWithAHoleShowsTheBackgroundThroughTheHole)
{
  QorStreamBitmapFilled stream(nullptr, 60, 40);
  stream.prepareView();
  PVK_Camera* camera = stream.view()->camera();
  camera->fieldWidth = 60;
  camera->fieldHeight = 40;
  stream.pushFillType(kKyGiFillAlways);
  stream.pushColorIndex(1);
  // The outer ring runs counter-clockwise and the hole clockwise.
  const KyGePoint3d points[8] = {{-25, -15, 0}, {25, -15, 0}, {25, 15, 0}, {-25, 15, 0},
                                 {-5, -5, 0},   {-5, 5, 0},   {5, 5, 0},   {5, -5, 0}};
  const std::int32_t faces[] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
  stream.shell3d(8, points, 10, faces, nullptr, nullptr, nullptr);
  stream.render();
  // At a pixel to a unit with the origin at (30, 20), this is the centre of the hole. Pixel (10,
  // 20) is x = -20, on the plate but clear of the hole, and (2, 2) lies beyond the plate's left
  // and upper edges.
  EXPECT_EQ(stream.device()->at(30, 20), 0xFFFFFFu) << "the hole";
  EXPECT_EQ(stream.device()->at(10, 20), 0xFF0000u) << "the plate";
  EXPECT_EQ(stream.device()->at(2, 2), 0xFFFFFFu) << "around the plate";
  KyPicturePixels pixels;
  ASSERT_TRUE(pixels.resize(60, 40));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const std::uint32_t rgb = stream.device()->at(x, y);
      std::uint8_t* p = pixels.at(x, y);
      // The device gives colours as 0xRRGGBB while the picture stores blue first, so the low byte
      // goes into p[0]. The fourth byte is set to full opacity.
      p[0] = std::uint8_t(rgb);
      p[1] = std::uint8_t(rgb >> 8);
      p[2] = std::uint8_t(rgb >> 16);
      p[3] = 255;
    }
  // Kept beside the test's other files, for a person to look at.
  EXPECT_EQ(kyPictureWriteFile(qorTestFilePath("plate.png"), pixels, KyPictureFormat::Png, 3),
            KyPictureError::None);
}

TEST(QorStreamBitmapFilled, WithoutFillShellsAndMeshesComeAsLines)
{
  QorStreamBitmapFilled stream(nullptr, 10, 10);
  const KyGePoint3d grid[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  const std::int32_t face[] = {3, 0, 1, 2};
  stream.pushFillType(kKyGiFillNever);
  stream.shellPrimitive(4, grid, 4, face, nullptr, nullptr, nullptr);
  stream.meshPrimitive(2, 2, grid, nullptr, nullptr, nullptr);
  stream.polygonPrimitive(grid, nullptr, 3);
  // Three edges of the shell's triangle, four around the mesh's one cell and three of the polygon.
  // They are counted singly because no object is pushed to group them.
  EXPECT_EQ(stream.part()->geometryCount(), 3u + 4u + 3u);
  for (PVK_Entity* child : stream.part()->children()) {
    auto* data = dynamic_cast<QorPvkGeometryData*>(static_cast<QorPvkGeometry*>(child)->data());
    EXPECT_NE(dynamic_cast<PVK_Line*>(data->entity()), nullptr);
  }
  // Takes the old fill type off before the new one is pushed, so the stack does not grow.
  stream.popFillType();
  stream.pushFillType(kKyGiFillAlways);
  stream.meshPrimitive(2, 2, grid, nullptr, nullptr, nullptr);
  EXPECT_EQ(stream.part()->geometryCount(), 11u) << "filled: one shell";
}

TEST(QorStreamBitmapFilled, AFaceDrawnAsOutlinesLeavesItsInvisibleEdgesOut)
{
  QorStreamBitmapFilled stream(nullptr, 10, 10);
  KyDbFace face(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0), KyGePoint3d(4, 4, 0),
                KyGePoint3d(0, 4, 0));
  // Hides the second of the four edges, which leaves three lines for the group.
  ASSERT_EQ(face.makeEdgeInvisibleAt(1), Kymo::eOk);
  stream.pushFillType(kKyGiFillNever);
  stream.drawFace(face);
  ASSERT_EQ(stream.part()->geometryCount(), 1u) << "the face's lines as one group";
  auto* geometry = static_cast<QorPvkGeometry*>(stream.part()->children()[0]);
  auto* group =
      dynamic_cast<PVK_Group*>(dynamic_cast<QorPvkGeometryData*>(geometry->data())->entity());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->size(), 3u);
}

TEST(QorStreamBitmapFilled, ThePictureShowsTheBackgroundColourItWasGiven)
{
  QorStreamBitmapFilled stream(nullptr, 10, 10);
  // Set before the view is prepared. The parts 0, 128 and 64 are 00, 80 and 40 in hexadecimal, the
  // colour expected below.
  stream.setBackgroundColor(0, 128, 64);
  stream.prepareView();
  stream.render();
  EXPECT_EQ(stream.device()->at(5, 5), 0x008040u);
}

TEST(QorStreamBitmapFilled, WithoutAPartItPreparesNothing)
{
  QorStreamBitmapFilled stream;
  // With no size and no database there is no part to fill. Both calls have to return without
  // making a view.
  stream.prepareView();
  stream.render();
  EXPECT_EQ(stream.view(), nullptr);
}

/// A filled stream that keeps the hatches drawn into it, with the
/// transform they were drawn under, instead of drawing them.
class HatchKeeper : public QorStreamBitmapFilled {
public:
  using QorStreamBitmapFilled::QorStreamBitmapFilled;
  // One hatch as it reached the stream: its loops in the hatch's own coordinates and the transform
  // that places them.
  struct Kept {
    std::vector<KyDbHatch::Loop> loops;
    KyGeMatrix3d placement;
  };
  void drawEntity(const KyDbEntity* entity, bool pushProperties) override
  {
    const auto* hatch = KyDbHatch::cast(entity);
    if (!hatch) {
      // Anything but a hatch takes the usual way, so only hatches are held back from the picture.
      QorStreamBitmapFilled::drawEntity(entity, pushProperties);
      return;
    }
    // The transform is copied at this moment because the caller pops it once the hatch is drawn.
    Kept kept{{}, modelTransform()};
    for (int i = 0; i < hatch->numLoops(); ++i) {
      // An empty loop is added first so that getLoopAt can fill it in place.
      kept.loops.emplace_back();
      hatch->getLoopAt(i, kept.loops.back());
    }
    hatches.push_back(kept);
  }
  std::vector<Kept> hatches;
};

/// A square ring with its lower left corner at the point, counter-clockwise
/// (an outer ring) or clockwise (a hole).
std::unique_ptr<QorGeRing> square(double x, double y, double side, bool hole)
{
  std::vector<KyGePoint2d> points{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
  // The corners are listed counter-clockwise; reversed, they run clockwise, and that direction is
  // what makes the ring a hole.
  if (hole)
    std::reverse(points.begin(), points.end());
  return std::make_unique<QorGeRing>(points);
}

class FilledHatches : public ::testing::Test {
protected:
  void SetUp() override
  {
    component.setPatternType(QorDispCompHatch::kUserDefined);
    component.setSpacing(1.0);
    // Laid along the drawing's axes: the hatch stays in the profile's coordinates.
    component.setOrientation(1);
  }
  /// The number of loops of each hatch drawn for the rings.
  std::vector<std::size_t> loopsPerHatch(std::vector<std::unique_ptr<QorGeRing>> rings)
  {
    // The profile takes over the rings, so the vector is passed by value and each ring is moved
    // out of it.
    QorGeProfile profile;
    for (auto& ring : rings)
      profile.addRing(std::move(ring));
    HatchKeeper stream(nullptr, 10, 10);
    stream.hatchProfileInEcs(host, &component, profile);
    std::vector<std::size_t> loops;
    // A hatch has one loop for its outer ring and one for each hole it took, so {2, 1} means one
    // hatch with a hole and one without.
    for (const HatchKeeper::Kept& kept : stream.hatches)
      loops.push_back(kept.loops.size());
    return loops;
  }
  QorDispCompHatch component;
  KyDbLine host;
};

TEST_F(FilledHatches, AHoleInsideTwoOuterRingsIsUsedByTheFirstOnly)
{
  std::vector<std::unique_ptr<QorGeRing>> rings;
  rings.push_back(square(0, 0, 10, false));
  rings.push_back(square(2, 2, 6, false));
  // This hole spans 4 to 6 both ways and so lies inside the square from 0 to 10 as well as the one
  // from 2 to 8.
  rings.push_back(square(4, 4, 2, true));
  EXPECT_EQ(loopsPerHatch(std::move(rings)), (std::vector<std::size_t>{2, 1}));
  // The vector was moved from and its contents are unspecified, so it is cleared before it is
  // filled again.
  rings.clear();
  rings.push_back(square(2, 2, 6, false));
  rings.push_back(square(0, 0, 10, false));
  rings.push_back(square(4, 4, 2, true));
  EXPECT_EQ(loopsPerHatch(std::move(rings)), (std::vector<std::size_t>{2, 1}))
      << "the first outer ring, whichever it is";
}

TEST_F(FilledHatches, EachOuterRingTakesTheHolesDirectlyInsideIt)
{
  std::vector<std::unique_ptr<QorGeRing>> rings;
  rings.push_back(square(0, 0, 10, false));
  rings.push_back(square(1, 1, 8, true));
  rings.push_back(square(3, 3, 2, true)); // within the first hole
  rings.push_back(square(20, 0, 4, false));
  rings.push_back(square(21, 1, 1, true));
  // The first hatch has the outer ring and the hole from 1 to 9. The small ring within that hole
  // is not taken, or the count would be 3.
  EXPECT_EQ(loopsPerHatch(std::move(rings)), (std::vector<std::size_t>{2, 2}));
  // A profile without rings draws no hatch, not an empty one.
  EXPECT_TRUE(loopsPerHatch({}).empty());
  // A solid fill needs no pattern lines but still comes as one hatch with its loop.
  component.setPatternType(QorDispCompHatch::kSolidFill);
  rings.clear();
  rings.push_back(square(0, 0, 10, false));
  EXPECT_EQ(loopsPerHatch(std::move(rings)), (std::vector<std::size_t>{1}));
}

// A pattern in the object's own coordinates starts from the point of its
// plane nearest (50000, -50000, 150), and the hatch is drawn back in place.
TEST_F(FilledHatches, APatternOfTheObjectStartsAtAFixedPointOfItsPlane)
{
  component.setOrientation(0);
  QorGeProfile profile;
  profile.addRing(square(0, 0, 4, false));
  HatchKeeper stream(nullptr, 10, 10);
  stream.hatchProfileInEcs(host, &component, profile);
  ASSERT_EQ(stream.hatches.size(), 1u);
  const HatchKeeper::Kept& kept = stream.hatches[0];
  // The nearest point to the fixed one on the plane z = 0 is (50000, -50000, 0). Counted from
  // there, the corner at (0, 0) becomes (-50000, 50000).
  EXPECT_TRUE(kept.loops[0].vertices[0].isEqualTo({-50000, 50000}));
  const KyGePoint2d p = kept.loops[0].vertices[0];
  // The transform kept with the hatch has to undo that shift, so the corner lands back where the
  // profile had it.
  EXPECT_TRUE(KyGePoint3d(p.x, p.y, 0).transformBy(kept.placement).isEqualTo({0, 0, 0}));
  EXPECT_FALSE(stream.isTransformActive()) << "the placement is popped";
  stream.hatchProfileInEcs(host, nullptr, profile);
  // The count stays at the one hatch from the call before.
  EXPECT_EQ(stream.hatches.size(), 1u) << "no component, no hatch";
}

} // namespace
