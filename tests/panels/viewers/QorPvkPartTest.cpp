// QorPvkPartTest.cpp - what a part keeps of its geometry and transient
// geometry, who gives each up when, and what its stream is told.
#include "QorPvkPart.h"
#include "QorStreamPVK.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QorPvkToolkit.h"
#include "QorStreamKymo.h"

namespace {

/// Data drawing a red line across the picture's top, counting how often it
/// was given up.
class PvkPartLineData : public PVK_Data {
public:
  // Keeps a reference to the caller's counter, so the counter has to outlive the data.
  explicit PvkPartLineData(int& disposed) : mDisposed(disposed) {}
  int render(PVK_Renderer& renderer) const override
  {
    // On the 64 pixel picture with a field of 8, a unit is 8 pixels: y 3.5625 lies 28.5 pixels
    // above the middle, at 32 - 28.5 = 3.5, half way across row 3.
    const PVK_Point points[] = {{-3, 3.5625, 0}, {3, 3.5625, 0}};
    renderer.color({0xFF, 0, 0});
    return renderer.polyline(points, 2, false);
  }
  void dispose() override { ++mDisposed; }

private:
  int& mDisposed;
};

/// A transient marker: a green line across the picture's bottom.
class PvkPartMarker : public QorPvkTransientGeometry {
public:
  // Without a log the marker just draws; with one, its updates are recorded in call order.
  explicit PvkPartMarker(std::vector<std::string>* log = nullptr) : mLog(log) {}
  int render(PVK_Renderer& renderer) override
  {
    // The mirror image of the data's line: 32 + 28.5 = 60.5, half way across row 60, so the two
    // lines can be told apart by row as well as by colour.
    const PVK_Point points[] = {{-3, -3.5625, 0}, {3, -3.5625, 0}};
    renderer.color({0, 0xC0, 0});
    return renderer.polyline(points, 2, false);
  }
  void update() override
  {
    // The base's update runs first, so the log entry is added to the normal behaviour instead of
    // replacing it.
    QorPvkTransientGeometry::update();
    if (mLog)
      mLog->push_back("transient");
  }

private:
  std::vector<std::string>* mLog;
};

/// Geometry whose updates go into a log.
class PvkPartLoggedGeometry : public QorPvkGeometry {
public:
  // Made without data, since the tests using it look at updates and flags, not at a picture.
  explicit PvkPartLoggedGeometry(std::vector<std::string>& log) : QorPvkGeometry(nullptr), mLog(log)
  {
  }
  void update() override
  {
    QorPvkGeometry::update();
    mLog.push_back("geometry");
  }

private:
  std::vector<std::string>& mLog;
};

/// A stream that draws nowhere and answers the direction last pushed.
class PvkPartStream : public QorStreamKymo {
public:
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  using QorStreamKymo::pushedViewDirection;
};

// Holds one reference to a part without a stream, made before the test body runs.
class QorPvkPartTest : public ::testing::Test {
protected:
  void TearDown() override
  {
    // A test that releases the part itself must set the pointer to null, or the part would be
    // released a second time here.
    if (part)
      part->release();
  }
  /// Geometry of line data, handed over to the part.
  QorPvkGeometry* addLine()
  {
    // Adding hands over the reference from new, so the caller doesn't release the geometry. The
    // pointer returned is borrowed and good until the part gives the geometry up.
    auto* geometry = new QorPvkGeometry(new PvkPartLineData(disposed));
    EXPECT_EQ(part->addGeometry(geometry), 1);
    return geometry;
  }

  // Counts across all data made by addLine. TearDown releases the part while this member still
  // exists, so a late dispose has somewhere to count.
  int disposed = 0;
  QorPvkPart* part = new QorPvkPart;
};

// The cleared flag: set when made and by clearing, gone with any addition;
// taking geometry out adds nothing and clears nothing.
enum class PvkPartStep { kAddGeometry, kAddTransient, kClear, kRemoveGeometry };
struct PvkClearedCase {
  const char* name;
  std::vector<PvkPartStep> steps;
  bool cleared;
};
// The flag is not the same as having no children: it is true with a transient left after clearing,
// and false once the single geometry has been taken out.
const PvkClearedCase kPvkClearedCases[] = {
    {"made", {}, true},
    {"withGeometry", {PvkPartStep::kAddGeometry}, false},
    {"withATransient", {PvkPartStep::kAddTransient}, false},
    {"clearedOfGeometry", {PvkPartStep::kAddGeometry, PvkPartStep::kClear}, true},
    {"clearedWithATransientLeft", {PvkPartStep::kAddTransient, PvkPartStep::kClear}, true},
    {"aTransientAfterClearing", {PvkPartStep::kClear, PvkPartStep::kAddTransient}, false},
    {"theOnlyGeometryTakenOut", {PvkPartStep::kAddGeometry, PvkPartStep::kRemoveGeometry}, false},
};
class QorPvkPartCleared : public QorPvkPartTest,
                          public ::testing::WithParamInterface<PvkClearedCase> {};

TEST_P(QorPvkPartCleared, FollowsAdditionsAndClearing)
{
  PvkPartMarker* marker = new PvkPartMarker;
  // The geometry added last. A remove step needs an add step before it with no clearing in
  // between, as it uses this pointer without a check.
  QorPvkGeometry* taken = nullptr;
  for (const PvkPartStep step : GetParam().steps) {
    switch (step) {
    case PvkPartStep::kAddGeometry:
      taken = addLine();
      break;
    case PvkPartStep::kAddTransient:
      part->addTransientGeometry(marker);
      break;
    case PvkPartStep::kClear:
      part->clearGeometries();
      break;
    case PvkPartStep::kRemoveGeometry:
      part->removeGeometry(taken);
      // Removal passes the part's reference back, so it has to be dropped here.
      taken->release();
      break;
    }
  }
  EXPECT_EQ(part->isCleared(), GetParam().cleared);
  // Drops the reference from new. If a step added the marker, the part holds its own until
  // TearDown.
  marker->release();
}
// The case names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QorPvkPartCleared, ::testing::ValuesIn(kPvkClearedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorPvkPartTest, ClearingGivesUpTheGeometryAndKeepsTheTransients)
{
  addLine();
  addLine();
  auto* marker = new PvkPartMarker;
  ASSERT_EQ(part->addTransientGeometry(marker), 1);
  EXPECT_EQ(part->children().size(), 3u);
  part->clearGeometries();
  EXPECT_EQ(disposed, 2); // each geometry went, and gave up its data
  EXPECT_EQ(part->geometryCount(), 0u);
  EXPECT_EQ(part->transientCount(), 1u);
  ASSERT_EQ(part->children().size(), 1u);
  EXPECT_EQ(part->children().front(), marker);
  EXPECT_EQ(marker->references(), 2); // ours and the part's
  part->release();
  part = nullptr;
  EXPECT_EQ(marker->references(), 1); // the part let go; the marker is still ours
  marker->release();
}

TEST_F(QorPvkPartTest, GeometryHeldTwiceIsRefusedAndGivenUpOnce)
{
  EXPECT_EQ(part->addGeometry(nullptr), 0);
  EXPECT_EQ(part->addTransientGeometry(nullptr), 0);
  QorPvkGeometry* line = addLine();
  line->reference(); // ours, to watch it
  // A refused addition leaves the reference count alone: it stays at 2, the part's and ours, and
  // clearing brings it to 1.
  EXPECT_EQ(part->addGeometry(line), 0);
  EXPECT_EQ(part->geometryCount(), 1u);
  part->clearGeometries();
  EXPECT_EQ(line->references(), 1);
  EXPECT_EQ(disposed, 0);
  line->release();
  EXPECT_EQ(disposed, 1);

  auto* marker = new PvkPartMarker;
  EXPECT_EQ(part->addTransientGeometry(marker), 1);
  // Had the refusal taken another reference, the count below would be 2 after the one removal that
  // finds the marker.
  EXPECT_EQ(part->addTransientGeometry(marker), 0);
  part->removeTransientGeometry(marker);
  part->removeTransientGeometry(marker); // not there: nothing
  EXPECT_EQ(part->transientCount(), 0u);
  EXPECT_TRUE(part->children().empty());
  EXPECT_EQ(marker->references(), 1);
  marker->release();
}

TEST_F(QorPvkPartTest, GeometryTakenOutIsTheCallersAgain)
{
  QorPvkGeometry* line = addLine();
  part->removeGeometry(nullptr);
  part->removeGeometry(line);
  EXPECT_TRUE(part->children().empty());
  // The count is unchanged by the removal; the reference the part held now belongs to the caller.
  EXPECT_EQ(line->references(), 1);
  part->clearGeometries(); // no longer the part's to give up
  EXPECT_EQ(disposed, 0);
  line->release();
  EXPECT_EQ(disposed, 1);
}

TEST_F(QorPvkPartTest, AGonePartGivesUpItsGeometry)
{
  addLine();
  part->release();
  part = nullptr;
  EXPECT_EQ(disposed, 1);
}

TEST_F(QorPvkPartTest, UpdatesTransientsFirstAndFlagsOnlyTheGeometry)
{
  std::vector<std::string> log;
  auto* logged = new PvkPartLoggedGeometry(log);
  ASSERT_EQ(part->addGeometry(logged), 1);
  auto* marker = new PvkPartMarker(&log);
  ASSERT_EQ(part->addTransientGeometry(marker), 1);
  part->updateGeometries();
  // The geometry was added first, so this order comes from the kind of child and not from the
  // order of adding.
  EXPECT_EQ(log, (std::vector<std::string>{"transient", "geometry"}));
  // Set beforehand so that the false below shows the flag being reset, not merely left alone.
  marker->setFlag(true);
  part->flagGeometries();
  EXPECT_TRUE(logged->flag());
  EXPECT_FALSE(marker->flag());
  marker->release();
}

TEST_F(QorPvkPartTest, ShowsItsGeometryAndTransientsInAView)
{
  PVK_Device device(64, 64);
  device.setBackground({0x10, 0x20, 0x30});
  PVK_View* view = PVK_View::create(&device);
  view->camera()->fieldWidth = view->camera()->fieldHeight = 8;
  ASSERT_EQ(view->attach(part), 1);
  addLine();
  // A child with nothing to draw must not keep the others from showing.
  auto* empty = new QorPvkGeometry(nullptr);
  ASSERT_EQ(part->addGeometry(empty), 1);
  auto* marker = new PvkPartMarker;
  part->addTransientGeometry(marker);
  device.update();
  EXPECT_EQ(device.at(32, 3), 0xFF0000u);
  EXPECT_EQ(device.at(32, 60), 0x00C000u);
  part->clearGeometries();
  // The picture changes at an update, so clearing alone would leave the red line in the device's
  // pixels.
  device.update();
  EXPECT_EQ(device.at(32, 3), 0x102030u);
  EXPECT_EQ(device.at(32, 60), 0x00C000u);
  marker->release();
  view->release();
}

/// Counts what a renderer is asked to draw.
class PvkPartCountingRenderer : public PVK_Renderer {
public:
  int color(const PVK_Color&) override { return 1; }
  // Answers the running count, so the first line drawn gives 1, the value the test expects back
  // from render.
  int polyline(const PVK_Point*, std::size_t, bool) override { return ++lines; }
  int shell(const PVK_Point*, std::size_t, const std::int32_t*, std::size_t,
            const std::uint8_t*) override
  {
    return 1;
  }
  int lines = 0;
};

TEST_F(QorPvkPartTest, GeometryDrawsItsDataOrNothing)
{
  int gone = 0;
  auto* withoutData = new QorPvkGeometry(nullptr);
  PvkPartCountingRenderer renderer;
  EXPECT_EQ(withoutData->render(renderer), 0);
  withoutData->release();
  auto* line = new QorPvkGeometry(new PvkPartLineData(gone));
  EXPECT_EQ(line->render(renderer), 1);
  EXPECT_EQ(renderer.lines, 1);
  line->release();
  EXPECT_EQ(gone, 1);
}

TEST_F(QorPvkPartTest, RegistersWithTheToolkitWhileItIsThere)
{
  auto* toolkit = new QorPvkToolkit;
  auto* registered = new QorPvkPart;
  // The fixture's part was made before the toolkit, so it isn't in the list.
  ASSERT_EQ(toolkit->parts().size(), 1u);
  EXPECT_EQ(toolkit->parts().front(), registered);
  registered->release();
  EXPECT_TRUE(toolkit->parts().empty());
  toolkit->release();
  // Without a toolkit object a part is made and goes all the same.
  (new QorPvkPart)->release();
}

TEST_F(QorPvkPartTest, TellsItsStreamTheShadeModeAndOneViewDirection)
{
  EXPECT_EQ(part->outputStream(), nullptr);
  part->setViewDirection(KyGeVector3d(1, 0, 0)); // no stream: nothing
  auto* streamed = new QorPvkPart(std::make_unique<PvkPartStream>(), 1);
  // The part owns the stream; this pointer is borrowed and must not be used after the part's
  // release.
  auto* stream = static_cast<PvkPartStream*>(streamed->outputStream());
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->shadeMode(), 1);
  streamed->setViewDirection(KyGeVector3d(1, 0, 0));
  streamed->setViewDirection(KyGeVector3d(0, 0, 1));
  KyGeVector3d direction;
  ASSERT_TRUE(stream->pushedViewDirection(direction));
  EXPECT_EQ(direction, KyGeVector3d(0, 0, 1));
  // The first direction went when the second came: one pop leaves none.
  stream->popViewDirection();
  EXPECT_FALSE(stream->pushedViewDirection(direction));
  streamed->release();
}

TEST_F(QorPvkPartTest, AShadeModeAloneGivesItAToolkitStreamThatFillsIt)
{
  auto* shaded = new QorPvkPart(1);
  auto* stream = dynamic_cast<QorStreamPVK*>(shaded->outputStream());
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->ownerPart(), shaded);
  EXPECT_EQ(stream->shadeMode(), 1);
  // A line sent to the stream ends up as one geometry in the owning part, which also takes away
  // its cleared flag.
  stream->linePrimitive({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(shaded->geometryCount(), 1u);
  EXPECT_FALSE(shaded->isCleared());
  shaded->release();
}

} // namespace
