// Lumo8PipelineTest.cpp - the driver modules as a hidden-line stream drives
// them: loaded by name, stacked hidden-line renderer on capture renderer on
// null device, fed world primitives through a rendition, read back from the
// capture renderer's arrays.
#include "Lumo8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// One load request and whether it must succeed. name becomes the test's suffix through the name
// generator, and googletest accepts only letters, digits and underscores there, so the file names
// stay in module.
struct LoadCase {
  const char* name;
  const char* module;
  const char* routine;
  bool loads;
};

// The first three rows are the pairs the pipeline uses. Each failing row spoils one thing: a
// module nobody provides, a routine name that exists but in another module, or the letter case,
// since module names match exactly.
const LoadCase kLoadCases[] = {
    {"hiddenLineRenderer", "hlr8.zjv", "LD_Renderer", true},
    {"captureRenderer", "CaptureLines.zjv", "LD_Renderer", true},
    {"nullDevice", "null8.zjv", "LD_Device", true},
    {"unknownModule", "shade8.zjv", "LD_Renderer", false},
    {"unknownRoutine", "null8.zjv", "LD_Renderer", false},
    {"routineOfAnotherModule", "hlr8.zjv", "LD_Device", false},
    {"nameInAnotherCase", "HLR8.zjv", "LD_Renderer", false},
};

class Lumo8Loading : public ::testing::TestWithParam<LoadCase> {};

// A failed load still hands back a routine that can be called; it returns null instead of an
// object. Callers can therefore load several modules in a row and look at the shared status once,
// as the pipeline fixture does.
TEST_P(Lumo8Loading, AFailedLoadCountsInTheStatusAndBuildsNothing)
{
  const LoadCase& c = GetParam();
  LD_Load_Status status;
  status.failures = 2; // shared with earlier loads: a good one adds nothing
  const LD_Routine routine = LD_Load_Dynamic_Routine(c.module, c.routine, nullptr, &status);
  ASSERT_NE(routine, nullptr);
  // Failures are added to the count and never reset it: starting from 2, a good load leaves 2 and
  // a failed one makes it 3.
  EXPECT_EQ(status.failures, c.loads ? 2 : 3);
  if (!c.loads) {
    EXPECT_NE(status.message.find(c.module), std::string::npos);
    // A real device is built so the failed routine is offered a live stage as well as null. Its
    // refusal then cannot be put down to having nothing below it.
    LD_Routine device = LD_Load_Dynamic_Routine("null8.zjv", "LD_Device", nullptr, &status);
    std::unique_ptr<LM_Object> next = device(nullptr);
    EXPECT_EQ(routine(nullptr), nullptr);
    EXPECT_EQ(routine(next.get()), nullptr);
    LD_Unload_Dynamic_Module("null8.zjv");
    return;
  }
  EXPECT_TRUE(LD_Unload_Dynamic_Module(c.module));
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8Loading, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both calls use the returned routine at once, so a refused name must also yield something
// callable. The two refusals are counted separately in the one status.
TEST(Lumo8Loading, AMissingNameIsRefused)
{
  LD_Load_Status status;
  EXPECT_EQ(LD_Load_Dynamic_Routine(nullptr, "LD_Device", nullptr, &status)(nullptr), nullptr);
  EXPECT_EQ(LD_Load_Dynamic_Routine("null8.zjv", nullptr, nullptr, &status)(nullptr), nullptr);
  EXPECT_EQ(status.failures, 2);
}

// The first two names are a pair that loads elsewhere in these tests, so the extra name alone
// turns this load into a failure.
TEST(Lumo8Loading, AThirdNameIsRefused)
{
  LD_Load_Status status;
  const LD_Routine routine = LD_Load_Dynamic_Routine("null8.zjv", "LD_Device", "extra", &status);
  EXPECT_EQ(status.failures, 1);
  EXPECT_EQ(routine(nullptr), nullptr);
}

// A routine outlives its module as a callable value but loses its effect. The object from the
// first call is a temporary, gone before the unload. The second unload returns false because
// nothing is loaded under that name any more, just as for a name that was never loaded.
TEST(Lumo8Loading, ARoutineKeptPastTheUnloadBuildsNothing)
{
  LD_Load_Status status;
  const LD_Routine device = LD_Load_Dynamic_Routine("null8.zjv", "LD_Device", nullptr, &status);
  EXPECT_NE(device(nullptr), nullptr);
  EXPECT_TRUE(LD_Unload_Dynamic_Module("null8.zjv"));
  EXPECT_EQ(device(nullptr), nullptr);
  EXPECT_FALSE(LD_Unload_Dynamic_Module("null8.zjv"));
  EXPECT_FALSE(LD_Unload_Dynamic_Module("shade8.zjv"));
}

TEST(Lumo8Loading, TheHiddenLineRendererWantsACaptureRendererBelow)
{
  LD_Load_Status status;
  const LD_Routine hlr = LD_Load_Dynamic_Routine("hlr8.zjv", "LD_Renderer", nullptr, &status);
  const LD_Routine device = LD_Load_Dynamic_Routine("null8.zjv", "LD_Device", nullptr, &status);
  const std::unique_ptr<LM_Object> null = device(nullptr);
  // A stage of the wrong kind is refused like no stage at all: the null device cannot stand
  // directly below the hidden-line renderer.
  EXPECT_EQ(hlr(null.get()), nullptr);
  EXPECT_EQ(hlr(nullptr), nullptr);
  LD_Unload_Dynamic_Module("hlr8.zjv");
  LD_Unload_Dynamic_Module("null8.zjv");
}

/// The device's window as the pipeline sets it.
struct LumoWindowSetup {
  // With the default field of 10 by 10, these defaults give 10 pixels per world unit at the target
  // and put the world origin at pixel (50, 50). Most expected lengths in the tests rest on this.
  LM_Int_Pair size{100, 100}, origin{0, 0};
};

/// The three stages as the hidden-line stream builds them, set up and ready
/// for primitives; unloads its modules when it goes.
class Lumo8Pipeline {
public:
  // Builds from the bottom up, because each routine takes the stage below as its argument, and the
  // lower two are established before the next is built on them. The renderer is left unestablished
  // until begin(), so a test can still change its options or try calls that come too early.
  // projection is 1 for parallel and 0 for perspective. Failures use EXPECT because ASSERT cannot
  // return from a constructor.
  explicit Lumo8Pipeline(bool displayHidden, bool intersections = false, int projection = 1,
                         LumoWindowSetup window = {})
  {
    const LD_Routine hlr = LD_Load_Dynamic_Routine("hlr8.zjv", "LD_Renderer", nullptr, &status);
    const LD_Routine capture =
        LD_Load_Dynamic_Routine("CaptureLines.zjv", "LD_Renderer", nullptr, &status);
    const LD_Routine device = LD_Load_Dynamic_Routine("null8.zjv", "LD_Device", nullptr, &status);
    mDevice = device(nullptr);
    EXPECT_EQ(mDevice->options().set("Window Size", window.size), LM_OK);
    EXPECT_EQ(mDevice->options().set("Window Origin", window.origin), LM_OK);
    EXPECT_EQ(mDevice->options().set("Color System", 1), LM_OK);
    EXPECT_EQ(mDevice->establish(), LM_OK);
    mCapture = capture(mDevice.get());
    EXPECT_EQ(mCapture->establish(), LM_OK);
    mHlr = hlr(mCapture.get());
    LM_Option_Table& o = mHlr->options();
    EXPECT_EQ(o.set("Display Hidden Lines", displayHidden), LM_OK);
    // Retaining the colour makes a hidden piece carry the index of its own line, which lets
    // lumoCapturedLengths book seen and hidden length under one index. Without hidden lines these
    // two options keep their defaults.
    if (displayHidden) {
      EXPECT_EQ(o.set("Retain Hidden Line Color", true), LM_OK);
      EXPECT_EQ(o.set("Hidden Line Pattern", 1), LM_OK);
    }
    EXPECT_EQ(o.set("Display Intersections", intersections), LM_OK);
    mProjection = projection;
  }

  /// Establishes the renderer and opens its view: options set after this
  /// still reach the update.
  void begin(float fieldWidth = 10.0f, float fieldHeight = 10.0f)
  {
    // The three calls must come in this order: beginView before beginPicture gets LM_OUT_OF_ORDER.
    // The rendition is made anew here, so tests must call begin() before they use it.
    EXPECT_EQ(mHlr->establish(), LM_OK);
    EXPECT_EQ(mHlr->beginPicture(), LM_OK);
    EXPECT_EQ(mHlr->beginView(0), LM_OK);
    rendition = std::make_unique<LM_Rendition>(mHlr.get());
    rendition->setHandedness(1);
    rendition->setCullBackFaces(false);
    rendition->setDrawPolygonEdges(false);
    // Looking down -z at the origin: window x = 50 + 10 x, y = 50 + 10 y.
    LM_Camera camera;
    // With the eye at z 10 the depth of a point is 10 - z. In perspective the field is measured at
    // depth 10, so the scale is 100 / depth pixels per unit: 10 at z 0, but 20 at z 5 and 5 at z
    // -10.
    camera.setPosition({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
    camera.setProjection(mProjection);
    camera.setField(fieldWidth, fieldHeight);
    EXPECT_EQ(rendition->setCamera(camera), LM_OK);
  }

  // The stages are released here by hand, the rendition and the top stage first, because members
  // are destroyed only after this body: without the resets the modules would be unloaded while
  // their objects still lived. A stage already dropped by a test is simply null. Each module is
  // unloaded once, matching the one load in the constructor.
  ~Lumo8Pipeline()
  {
    rendition.reset();
    mHlr.reset();
    mCapture.reset();
    mDevice.reset();
    for (const char* m : {"hlr8.zjv", "CaptureLines.zjv", "null8.zjv"})
      LD_Unload_Dynamic_Module(m);
  }

  // Sets the rendition's colour and leaves it set, so a primitive sent afterwards without its own
  // colour takes this index.
  void line(LM_Point3f a, LM_Point3f b, std::uint32_t index)
  {
    rendition->setColor(LM_Color_Of_Index(index));
    const LM_Point3f points[2] = {a, b};
    EXPECT_EQ(rendition->polyline(LM_Point_Set(2, points)), LM_OK);
  }

  // A square facing the window at depth 10 - z, its corners counter-clockwise as the eye sees
  // them, so it also survives back-face culling. In parallel, half 2 covers pixels 30 to 70 both
  // ways. It hides what is behind it but leaves no lines of its own while polygon edges are off.
  void square(float half, float z, std::uint32_t index)
  {
    rendition->setColor(LM_Color_Of_Index(index));
    const LM_Point3f points[4] = {
        {-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}};
    EXPECT_EQ(rendition->polygon(LM_Polygon(4, points)), LM_OK);
  }

  /// A polyline of world points, in the given index.
  LM_Status polyline(const std::vector<LM_Point3f>& points, std::uint32_t index)
  {
    rendition->setColor(LM_Color_Of_Index(index));
    return rendition->polyline(LM_Point_Set(static_cast<int>(points.size()), points.data()));
  }

  // Returns the status instead of checking it, unlike square(), so a test can also send polygons
  // that must be refused.
  LM_Status polygon(const std::vector<LM_Point3f>& points, std::uint32_t index)
  {
    rendition->setColor(LM_Color_Of_Index(index));
    return rendition->polygon(LM_Polygon(static_cast<int>(points.size()), points.data()));
  }

  /// Updates and finishes the three stages from the top down.
  void finish()
  {
    // All updates come before the finishes, and both passes run from the renderer down to the
    // device; a lower stage that goes before the one above it gets LM_OUT_OF_ORDER. All three
    // stages must exist, so tests that drop one do not call this.
    for (LM_Object* o : {mHlr.get(), mCapture.get(), mDevice.get()})
      EXPECT_EQ(o->update(), LM_OK);
    for (LM_Object* o : {mHlr.get(), mCapture.get(), mDevice.get()})
      EXPECT_EQ(o->finish(), LM_OK);
  }

  // Captured line i runs from point 2i to point 2i + 1 and has index i and, when hidden lines are
  // kept, flag i. The pointers are null while the capture renderer has no such option: before its
  // update, and for the flags also when hidden lines are dropped.
  const LM_Point_Array* points() const { return array<LM_Point_Array>("PointArray"); }
  const LM_Int_Array* indices() const { return array<LM_Int_Array>("IndexArray"); }
  const LM_Int_Array* hiddenFlags() const { return array<LM_Int_Array>("HiddenFlagsArray"); }

  // These dereference the stage, so they must not be called for one that dropCapture() or
  // dropDevice() has removed.
  LM_Object& hlr() { return *mHlr; }
  LM_Object& capture() { return *mCapture; }
  LM_Object& device() { return *mDevice; }
  // Destroys a stage while those above it live on, to check that they notice the gap instead of
  // using the old pointer.
  void dropCapture() { mCapture.reset(); }
  void dropDevice() { mDevice.reset(); }

  LD_Load_Status status;
  std::unique_ptr<LM_Rendition> rendition;

private:
  // The option value has a separate reader for each array type. The choice has to be made with if
  // constexpr, since the branch not taken returns a pointer of the wrong type and would not
  // compile. Any type other than LM_Point_Array is read as an integer array.
  template <class Array> const Array* array(const char* name) const
  {
    const LM_Option* o = mCapture->options().find(name);
    if (!o)
      return nullptr;
    if constexpr (std::is_same_v<Array, LM_Point_Array>)
      return o->value().asPointArray();
    else
      return o->value().asIntArray();
  }

  std::unique_ptr<LM_Object> mDevice, mCapture, mHlr;
  int mProjection;
};

// Sums the seen lines, or the hidden ones when hidden is true, in window pixels and without depth.
// Without a flags array each captured line counts, whatever hidden says. Points and indices must
// exist, so this is for use after finish(). A line seen from 10 to 30 and from 70 to 90 gives 40.
double visibleLength(const Lumo8Pipeline& p, bool hidden)
{
  double sum = 0.0;
  const LM_Point_Array& pts = *p.points();
  for (std::size_t i = 0; i < p.indices()->size(); ++i)
    if (!p.hiddenFlags() || ((*p.hiddenFlags())[i] != 0) == hidden)
      sum += std::hypot(pts[2 * i + 1].x - pts[2 * i].x, pts[2 * i + 1].y - pts[2 * i].y);
  return sum;
}

TEST(Lumo8Pipeline, AllThreeLoadsShareOneStatus)
{
  Lumo8Pipeline p(false);
  EXPECT_TRUE(p.status.ok());
}

TEST(Lumo8Pipeline, CapturedArraysHoldTwoPointsAndOneIndexPerLine)
{
  Lumo8Pipeline p(true);
  p.begin();
  // A square 4 wide at depth 7 (z 3) and a line behind it running out on
  // both sides: seen, hidden, seen.
  p.square(2.0f, 3.0f, 1);
  p.line({-4, 0, 0}, {4, 0, 0}, 2);
  // The capture renderer gets its arrays with the update, so before finish() the option is not
  // there at all, rather than there and empty.
  EXPECT_EQ(p.capture().options().find("PointArray"), nullptr);
  p.finish();
  ASSERT_NE(p.points(), nullptr);
  ASSERT_NE(p.indices(), nullptr);
  ASSERT_NE(p.hiddenFlags(), nullptr);
  // Three lines and not seven: the square's four sides are not captured, because the fixture turns
  // polygon edges off.
  ASSERT_EQ(p.indices()->size(), 3u);
  EXPECT_EQ(p.points()->size(), 2 * p.indices()->size());
  EXPECT_EQ(p.hiddenFlags()->size(), p.indices()->size());
  // The pieces come in order along the line. The hidden one keeps index 2 because the fixture
  // retains hidden colours.
  EXPECT_EQ(*p.hiddenFlags(), (LM_Int_Array{0, 1, 0}));
  EXPECT_EQ(*p.indices(), (LM_Int_Array{2, 2, 2}));
  // In window pixels: x from 10 to 90 at y 50, cut at 30 and 70; depth 10.
  EXPECT_NEAR((*p.points())[0].x, 10.0, 1e-3);
  EXPECT_NEAR((*p.points())[1].x, 30.0, 1e-3);
  EXPECT_NEAR((*p.points())[2].x, 30.0, 1e-3);
  EXPECT_NEAR((*p.points())[3].x, 70.0, 1e-3);
  EXPECT_NEAR((*p.points())[0].y, 50.0, 1e-3);
  EXPECT_NEAR((*p.points())[0].z, 10.0, 1e-3);
}

// The hidden middle from 30 to 70 is dropped, not just left unflagged: two pieces of 20 pixels
// remain, 40 in all.
TEST(Lumo8Pipeline, WithoutHiddenLinesThereIsNoHiddenFlagsArray)
{
  Lumo8Pipeline p(false);
  p.begin();
  p.square(2.0f, 3.0f, 1);
  p.line({-4, 0, 0}, {4, 0, 0}, 2);
  p.finish();
  EXPECT_EQ(p.hiddenFlags(), nullptr);
  ASSERT_NE(p.indices(), nullptr);
  EXPECT_EQ(p.indices()->size(), 2u);
  EXPECT_NEAR(visibleLength(p, false), 40.0, 1e-3);
}

TEST(Lumo8Pipeline, PerspectiveHidesWhatParallelShows)
{
  // The eye is 10 from the origin and sees a field 10 wide on 100 pixels. A
  // square 4 wide 5 nearer and a line 6 wide 10 farther: in parallel the line
  // runs 10 pixels out past the square on each side; in perspective the
  // square doubles and the line halves, and it hides whole.
  struct Want {
    int projection;
    double visible, hidden;
  };
  // Parallel: the line covers 20 to 80 and the square 30 to 70, so 20 pixels are seen and 40
  // hidden. Perspective: at depth 5 the square covers 10 to 90, and at depth 20 the line is 30
  // pixels long, all of them behind it.
  for (const Want& w : {Want{1, 20.0, 40.0}, Want{0, 0.0, 30.0}}) {
    SCOPED_TRACE(w.projection == 0 ? "perspective" : "parallel");
    Lumo8Pipeline p(true, false, w.projection);
    p.begin();
    p.square(2.0f, 5.0f, 1);
    p.line({-3, 0, -10}, {3, 0, -10}, 2);
    p.finish();
    ASSERT_NE(p.hiddenFlags(), nullptr);
    EXPECT_NEAR(visibleLength(p, false), w.visible, 1e-3);
    EXPECT_NEAR(visibleLength(p, true), w.hidden, 1e-3);
  }
}

TEST(Lumo8Pipeline, PerspectiveSplitsWhereTheSquareOutlineFalls)
{
  // The square (2 wide, 5 from the eye) covers window x 30 to 70; the line
  // (16 wide, 20 from the eye) runs from 10 to 90.
  Lumo8Pipeline p(true, false, 0);
  p.begin();
  p.square(1.0f, 5.0f, 1);
  p.line({-8, 0, -10}, {8, 0, -10}, 2);
  p.finish();
  // The line is cut at 30 and 70, which leaves 20 pixels seen on either side and 40 hidden between
  // them.
  EXPECT_NEAR(visibleLength(p, false), 40.0, 1e-3);
  EXPECT_NEAR(visibleLength(p, true), 40.0, 1e-3);
}

TEST(Lumo8Pipeline, IntersectionsComeOnlyWithTheirOption)
{
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    Lumo8Pipeline p(false, on);
    p.begin();
    p.square(2.0f, 0.0f, 1);
    p.rendition->setColor(LM_Color_Of_Index(2));
    // This polygon lies in the plane z = x and so cuts the square at z 0 along x = 0.
    const LM_Point3f slanted[4] = {{-1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, -1}};
    EXPECT_EQ(p.rendition->polygon(LM_Polygon(4, slanted)), LM_OK);
    p.finish();
    ASSERT_NE(p.indices(), nullptr);
    // With edges off and no polylines, the intersection is the only thing that could be captured.
    // The array must exist even when it is empty. Intersection lines carry 0xffffff, not the index
    // of either polygon.
    EXPECT_EQ(p.indices()->empty(), !on);
    for (const std::int32_t i : *p.indices())
      EXPECT_EQ(i, 0xffffff);
  }
}

class Lumo8IndexRoundTrip : public ::testing::TestWithParam<std::uint32_t> {};

// An index is spread over the colour's channels with its low byte first, and the capture renderer
// must put it together again unchanged. For 65535 the channels are 255, 255 and 0; for 65536 they
// are 0, 0 and 1.
TEST_P(Lumo8IndexRoundTrip, TheCapturedIndexIsTheColoursIndex)
{
  const std::uint32_t index = GetParam();
  const LM_Color c = LM_Color_Of_Index(index);
  EXPECT_EQ(c.channel[0], index % 256);
  EXPECT_EQ(c.channel[1], index % 65536 / 256);
  EXPECT_EQ(c.channel[2], index / 65536 % 256);
  Lumo8Pipeline p(false);
  p.begin();
  p.line({-1, 0, 0}, {1, 0, 0}, index);
  p.finish();
  ASSERT_NE(p.indices(), nullptr);
  EXPECT_EQ(*p.indices(), (LM_Int_Array{static_cast<std::int32_t>(index)}));
}

// The values sit on both sides of each byte border, where a wrong shift or byte order would show.
// The last is one below 0xffffff, the index that intersections and hidden pieces without their
// colour carry.
INSTANTIATE_TEST_SUITE_P(Cases, Lumo8IndexRoundTrip,
                         ::testing::Values(0u, 255u, 256u, 65535u, 65536u, 0xfffffeu),
                         [](const auto& info) { return std::to_string(info.param); });

// One value to offer to a stage's option table and the status it must get. onDevice picks the
// device's table, otherwise the renderer's.
struct LumoOptionCase {
  const char* name;
  const char* option;
  bool onDevice;
  LM_Option_Value value;
  LM_Status want;
};

// A value of another type gets LM_WRONG_TYPE even where C++ would convert it, such as 1 for a bool
// or true for an integer. LM_BAD_VALUE is for the right type with a value out of range. Each stage
// has its own table, so a renderer option is unknown on the device.
const LumoOptionCase kLumoOptionCases[] = {
    {"windowSizeAsInteger", "Window Size", true, LM_Option_Value(5), LM_WRONG_TYPE},
    {"windowSizeOfZero", "Window Size", true, LM_Option_Value(LM_Int_Pair{0, 100}), LM_BAD_VALUE},
    {"windowOriginAsBool", "Window Origin", true, LM_Option_Value(true), LM_WRONG_TYPE},
    {"colorSystemUnknown", "Color System", true, LM_Option_Value(3), LM_BAD_VALUE},
    {"hiddenLinesAsInteger", "Display Hidden Lines", false, LM_Option_Value(1), LM_WRONG_TYPE},
    {"patternAsBool", "Hidden Line Pattern", false, LM_Option_Value(true), LM_WRONG_TYPE},
    {"negativePattern", "Hidden Line Pattern", false, LM_Option_Value(-1), LM_BAD_VALUE},
    {"intersectionsAsPair", "Display Intersections", false, LM_Option_Value(LM_Int_Pair{1, 1}),
     LM_WRONG_TYPE},
    {"unknownOnRenderer", "Display Silhouettes", false, LM_Option_Value(true), LM_UNKNOWN_OPTION},
    {"rendererOptionOnDevice", "Display Hidden Lines", true, LM_Option_Value(true),
     LM_UNKNOWN_OPTION},
};

class Lumo8Options : public ::testing::TestWithParam<LumoOptionCase> {};

TEST_P(Lumo8Options, ARefusedValueChangesNothingAndThePipelineStillWorks)
{
  const LumoOptionCase& c = GetParam();
  Lumo8Pipeline p(false);
  LM_Object& target = c.onDevice ? p.device() : p.hlr();
  // Copied out as a plain int before the set, so the later comparison is with the old value and
  // not with the option itself.
  const int pattern = *p.hlr().options().find("Hidden Line Pattern")->value().asInt();
  EXPECT_EQ(target.options().set(c.option, c.value), c.want);
  // A refused value leaves every option as it was: the size stays 100 x 100
  // (the lengths below are in its pixels) and the renderer's stay false and 0.
  EXPECT_EQ(*p.hlr().options().find("Hidden Line Pattern")->value().asInt(), pattern);
  EXPECT_FALSE(*p.hlr().options().find("Display Hidden Lines")->value().asBool());
  p.begin();
  p.square(2.0f, 3.0f, 1);
  p.line({-4, 0, 0}, {4, 0, 0}, 2);
  p.finish();
  ASSERT_NE(p.indices(), nullptr);
  EXPECT_EQ(p.indices()->size(), 2u);
  EXPECT_NEAR(visibleLength(p, false), 40.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8Options, ::testing::ValuesIn(kLumoOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The array offered is empty, so had the set gone through, the size below would be 0 and not 1.
TEST(Lumo8Options, CapturedArraysCannotBeSet)
{
  Lumo8Pipeline p(false);
  p.begin();
  p.line({-1, 0, 0}, {1, 0, 0}, 3);
  p.finish();
  const LM_Int_Array other;
  EXPECT_EQ(p.capture().options().set("IndexArray", &other), LM_READ_ONLY);
  EXPECT_EQ(p.indices()->size(), 1u);
}

// A refused call does no harm: the same call succeeds once its turn has come. The update of a
// stage waits for the stage above, the renderer's finish waits for its own update, and the
// capture's finish waits for the renderer's even when all three are updated.
TEST(Lumo8Pipeline, UpdatesAndFinishesGoFromTheTopStageDown)
{
  Lumo8Pipeline p(false);
  p.begin();
  p.line({-1, 0, 0}, {1, 0, 0}, 3);
  EXPECT_EQ(p.capture().update(), LM_OUT_OF_ORDER);
  EXPECT_EQ(p.hlr().finish(), LM_OUT_OF_ORDER);
  EXPECT_EQ(p.hlr().update(), LM_OK);
  EXPECT_EQ(p.device().update(), LM_OUT_OF_ORDER);
  EXPECT_EQ(p.capture().update(), LM_OK);
  EXPECT_EQ(p.device().update(), LM_OK);
  EXPECT_EQ(p.capture().finish(), LM_OUT_OF_ORDER);
  for (LM_Object* o : {&p.hlr(), &p.capture(), &p.device()})
    EXPECT_EQ(o->finish(), LM_OK);
  EXPECT_EQ(p.indices()->size(), 1u);
}

// Destroying the capture renderer clears the renderer's link to it, so next() gives null and the
// update reports LM_NO_OBJECT rather than reaching for a dead object.
TEST(Lumo8Pipeline, ARendererWhoseNextStageIsGoneRefusesItsUpdate)
{
  Lumo8Pipeline p(false);
  p.begin();
  p.line({-1, 0, 0}, {1, 0, 0}, 3);
  p.dropCapture();
  EXPECT_EQ(p.hlr().next(), nullptr);
  EXPECT_EQ(p.hlr().update(), LM_NO_OBJECT);
}

TEST(Lumo8Pipeline, PrimitivesOutsideTheOpenViewAreRefused)
{
  Lumo8Pipeline p(false);
  const LM_Point3f two[2] = {{-1, 0, 0}, {1, 0, 0}};
  // The fixture has no rendition before begin(), so this test brings its own to send a primitive
  // too early.
  LM_Rendition early(&p.hlr());
  EXPECT_EQ(early.polyline(LM_Point_Set(2, two)), LM_OUT_OF_ORDER);
  EXPECT_EQ(p.hlr().beginView(0), LM_OUT_OF_ORDER); // before the picture
  p.begin();
  EXPECT_EQ(p.hlr().establish(), LM_OUT_OF_ORDER);
  EXPECT_EQ(p.capture().beginPicture(), LM_NO_OBJECT);
  EXPECT_EQ(p.rendition->polyline(LM_Point_Set(1, two)), LM_BAD_VALUE);
  EXPECT_EQ(p.rendition->polygon(LM_Polygon(2, two)), LM_BAD_VALUE);
  const LM_Polygon_Entry entry = p.hlr().polygonEntry();
  const LM_Point3f tri[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The points are fit for a triangle; it is the last argument that is refused. The other calls of
  // this entry that succeed pass null there.
  EXPECT_EQ(entry.routine(entry.self, p.rendition.get(), 3, tri, tri), LM_BAD_VALUE);
  const LM_Point3f nan[2] = {{NAN, 0, 0}, {1, 0, 0}};
  EXPECT_EQ(p.rendition->polyline(LM_Point_Set(2, nan)), LM_BAD_VALUE);
  p.finish();
  EXPECT_EQ(p.rendition->polyline(LM_Point_Set(2, two)), LM_OUT_OF_ORDER);
  // Neither the refused primitives nor the one sent after the finish left a line behind.
  EXPECT_TRUE(p.indices()->empty());
  // Only the hidden-line renderer takes primitives.
  LM_Rendition onCapture(&p.capture());
  EXPECT_EQ(onCapture.polyline(LM_Point_Set(2, two)), LM_NO_OBJECT);
  EXPECT_EQ(onCapture.polygon(LM_Polygon(3, tri)), LM_NO_OBJECT);
  LM_Rendition onNothing(nullptr);
  EXPECT_EQ(onNothing.polyline(LM_Point_Set(2, two)), LM_NO_OBJECT);
}

// The entries skip camera and projection: x and y are already pixels and z is the depth, smaller
// being nearer. The square at depth 1 hides the line from 20 to 80, so 10 pixels stay seen at
// either end and 60 are hidden. The line's depth of 5 comes back as it was sent.
TEST(Lumo8Pipeline, WindowEntriesTakeWindowPointsAsTheyAre)
{
  Lumo8Pipeline p(true);
  p.begin();
  p.rendition->setColor(LM_Color_Of_Index(9));
  const LM_Point3f square[4] = {{20, 20, 1}, {80, 20, 1}, {80, 80, 1}, {20, 80, 1}};
  const LM_Polygon_Entry polygon = p.hlr().polygonEntry();
  EXPECT_EQ(polygon.routine(polygon.self, p.rendition.get(), 4, square, nullptr), LM_OK);
  const LM_Point3f line[2] = {{10, 50, 5}, {90, 50, 5}};
  const LM_Polyline_Entry polyline = p.hlr().polylineEntry();
  EXPECT_EQ(polyline.routine(polyline.self, p.rendition.get(), 2, line), LM_OK);
  p.finish();
  EXPECT_NEAR(visibleLength(p, false), 20.0, 1e-3);
  EXPECT_NEAR(visibleLength(p, true), 60.0, 1e-3);
  EXPECT_NEAR((*p.points())[0].z, 5.0, 1e-6);
}

struct CameraCase {
  const char* name;
  KyGePoint3d eye, target;
  KyGeVector3d up;
  int projection;
  float width;
};

// The first three rows give no usable set of axes: no viewing direction, or an up vector that is
// zero or parallel to that direction. The others have a projection that is neither 0 nor 1, and a
// field of no width.
const CameraCase kCameraCases[] = {
    {"eyeOnTarget", {1, 1, 1}, {1, 1, 1}, {0, 1, 0}, 1, 10.0f},
    {"upAlongTheView", {0, 0, 10}, {0, 0, 0}, {0, 0, 1}, 1, 10.0f},
    {"zeroUp", {0, 0, 10}, {0, 0, 0}, {0, 0, 0}, 1, 10.0f},
    {"unknownProjection", {0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 2, 10.0f},
    {"emptyField", {0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 0, 0.0f},
};

class Lumo8Cameras : public ::testing::TestWithParam<CameraCase> {};

TEST_P(Lumo8Cameras, ACameraThatCannotSeeIsRefusedAndTheOldOneStays)
{
  const CameraCase& c = GetParam();
  Lumo8Pipeline p(false);
  p.begin();
  LM_Camera bad;
  bad.setPosition(c.eye, c.target, c.up);
  bad.setProjection(c.projection);
  bad.setField(c.width, 10.0f);
  EXPECT_EQ(p.rendition->setCamera(bad), LM_BAD_VALUE);
  // The refused camera must leave the old one whole. The eye is checked here; the line's 20 pixels
  // below show that the old field and projection are still in use too.
  EXPECT_EQ(p.rendition->camera().eye(), KyGePoint3d(0, 0, 10));
  p.line({-1, 0, 0}, {1, 0, 0}, 4);
  p.finish();
  EXPECT_NEAR(visibleLength(p, false), 20.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8Cameras, ::testing::ValuesIn(kCameraCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lumo8Pipeline, APointAtTheEyeInPerspectiveHasNoWindowPoint)
{
  Lumo8Pipeline p(false, false, 0);
  p.begin();
  LM_Point3f window{};
  // These points lie at depth 0, -1 and 1. Only the last is in front of the eye, so dividing by
  // its depth gives a window point.
  EXPECT_FALSE(p.rendition->project({0, 0, 10}, window));
  EXPECT_FALSE(p.rendition->project({0, 0, 11}, window));
  EXPECT_TRUE(p.rendition->project({0, 0, 9}, window));
  // A line from the eye is seen end on: what of it lies in front is taken.
  const LM_Point3f fromEye[2] = {{0, 0, 10}, {1, 0, 0}};
  EXPECT_EQ(p.rendition->polyline(LM_Point_Set(2, fromEye)), LM_OK);
}

TEST(Lumo8Pipeline, RenditionFlagsCullAndOutline)
{
  Lumo8Pipeline p(false);
  p.begin();
  // The flags act on primitives sent after they are set, so the two polygons are treated
  // differently. Had the first not been culled, it would cover pixels 30 to 70 at depth 7 and hide
  // the whole line, which runs from 40 to 60 at depth 10.
  p.rendition->setCullBackFaces(true);
  p.rendition->setColor(LM_Color_Of_Index(5));
  // Clockwise as seen: turned away, so it hides nothing.
  const LM_Point3f away[4] = {{-2, -2, 3}, {-2, 2, 3}, {2, 2, 3}, {2, -2, 3}};
  EXPECT_EQ(p.rendition->polygon(LM_Polygon(4, away)), LM_OK);
  p.rendition->setCullBackFaces(false);
  p.rendition->setDrawPolygonEdges(true);
  const LM_Point3f small[4] = {{3, 3, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}};
  EXPECT_EQ(p.rendition->polygon(LM_Polygon(4, small)), LM_OK);
  p.line({-1, 0, 0}, {1, 0, 0}, 6);
  p.finish();
  // The line in full, and the small square's four sides of 10 pixels.
  EXPECT_NEAR(visibleLength(p, false), 60.0, 1e-3);
}

TEST(Lumo8Pipeline, LeftHandednessMirrorsTheWindow)
{
  Lumo8Pipeline p(false);
  p.begin();
  p.rendition->setHandedness(0);
  p.line({1, 0, 0}, {2, 0, 0}, 4);
  p.finish();
  // Right-handed, x 1 lands on pixel 60; handedness 0 mirrors it about the middle at 50, giving
  // 40.
  EXPECT_NEAR((*p.points())[0].x, 40.0, 1e-3);
}

/// How a primitive reaches the hidden-line renderer.
using LumoSend = LM_Status (*)(Lumo8Pipeline&);

LM_Status lumoSendWorldLine(Lumo8Pipeline& p)
{
  return p.polyline({{-1, 0, 0}, {1, 0, 0}}, 3);
}

LM_Status lumoSendWorldSquare(Lumo8Pipeline& p)
{
  return p.polygon({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, 3);
}

// Goes through the renderer's own entry with points already in window pixels, while the world
// senders go through the rendition and its camera. Both ways must notice a missing stage.
LM_Status lumoSendWindowLine(Lumo8Pipeline& p)
{
  const LM_Point3f line[2] = {{10, 50, 5}, {90, 50, 5}};
  const LM_Polyline_Entry entry = p.hlr().polylineEntry();
  return entry.routine(entry.self, p.rendition.get(), 2, line);
}

LM_Status lumoSendWindowSquare(Lumo8Pipeline& p)
{
  const LM_Point3f square[4] = {{20, 20, 1}, {80, 20, 1}, {80, 80, 1}, {20, 80, 1}};
  const LM_Polygon_Entry entry = p.hlr().polygonEntry();
  return entry.routine(entry.self, p.rendition.get(), 4, square, nullptr);
}

// Pairs the stage to remove with one way of sending a primitive.
struct GoneStageCase {
  const char* name;
  bool captureGone; // else the device
  LumoSend send;
};

const GoneStageCase kGoneStageCases[] = {
    {"worldLineWithoutCapture", true, lumoSendWorldLine},
    {"worldPolygonWithoutCapture", true, lumoSendWorldSquare},
    {"windowLineWithoutCapture", true, lumoSendWindowLine},
    {"windowPolygonWithoutCapture", true, lumoSendWindowSquare},
    {"worldLineWithoutDevice", false, lumoSendWorldLine},
    {"worldPolygonWithoutDevice", false, lumoSendWorldSquare},
};

class Lumo8GoneStages : public ::testing::TestWithParam<GoneStageCase> {};

// The view is opened and the camera set while all stages are present, so the refusal has to come
// from the sending itself. project() depends on the lower stages too: with either gone it returns
// false even for the origin, which is in plain sight in both projections.
TEST_P(Lumo8GoneStages, APrimitiveIsRefusedOnceAStageBelowIsGone)
{
  const GoneStageCase& c = GetParam();
  for (const int projection : {0, 1}) {
    SCOPED_TRACE(projection == 0 ? "perspective" : "parallel");
    Lumo8Pipeline p(true, false, projection);
    p.begin();
    if (c.captureGone)
      p.dropCapture();
    else
      p.dropDevice();
    EXPECT_EQ(c.send(p), LM_NO_OBJECT);
    LM_Point3f window{};
    EXPECT_FALSE(p.rendition->project({0, 0, 0}, window));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8GoneStages, ::testing::ValuesIn(kGoneStageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The near plane of the fixture's perspective camera: the eye at z 10 looks
// down -z, so the depth of a point is 10 - z, and the plane lies at depth 0.1.
constexpr double kLumoEyeZ = 10.0;
// The reference cuts segments and ignores hits at this depth, so it has to equal the rendition's
// near plane. It also sets the far-off pixels expected below: x = -1 on the plane lands on 50 -
// 100 / 0.1 = -950.
constexpr double kLumoNearDepth = 0.1;

// Widening float to double is exact, so the reference starts from the very points the renderer was
// given.
KyGePoint3d lumoWorld(const LM_Point3f& p)
{
  return {p.x, p.y, p.z};
}

/// Window x and y of a point in front of the fixture's perspective camera:
/// a field 10 wide seen at depth 10 on 100 pixels.
KyGePoint3d lumoFixtureWindow(const KyGePoint3d& p)
{
  // The depth must be above zero; lumoReferenceLengths cuts its segments at the near plane before
  // calling this. For (-1, 1, -5) the depth is 15 and the result is about (43.3, 56.7).
  const double depth = kLumoEyeZ - p.z;
  return {50.0 + 100.0 * p.x / depth, 50.0 + 100.0 * p.y / depth, 0.0};
}

/// Whether the plane polygon lies on the ray from the eye to p, nearer than p
/// and beyond the near plane.
bool lumoRayHits(const std::vector<LM_Point3f>& polygon, const KyGePoint3d& p)
{
  const KyGePoint3d eye(0, 0, kLumoEyeZ);
  KyGeVector3d n(0, 0, 0); // Newell's normal: right for any plane polygon
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const LM_Point3f& a = polygon[i];
    const LM_Point3f& b = polygon[(i + 1) % polygon.size()];
    // Summing over the edges gives a normal whose length is twice the polygon's area. It is left
    // unscaled, since below it is used only in ratios, and its sign does not matter either, so the
    // corners may run either way round.
    n += KyGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                      (a.x - b.x) * (a.y + b.y));
  }
  const KyGeVector3d ray = p - eye;
  const double along = ray.dotProduct(n);
  // The ray runs along the polygon's plane, which is then seen edge on and hides nothing. The
  // limit is scaled by both lengths, so it works as an angle, and it also catches a polygon
  // without area.
  if (std::fabs(along) <= 1e-12 * ray.length() * n.length())
    return false;
  // s is where the ray meets the plane, as a fraction of the way from the eye to p. A line at y -2
  // below the floor at y -1 is met at s = 0.5; with p at depth 15 the hit is at depth 7.5.
  const double s = (lumoWorld(polygon[0]) - eye).dotProduct(n) / along;
  // Dropped are hits behind the eye, at p or beyond it, and in front of the near plane. The small
  // margin below 1 keeps a polygon from hiding a point that lies on it.
  if (s <= 0.0 || s >= 1.0 - 1e-7 || s * (kLumoEyeZ - p.z) <= kLumoNearDepth)
    return false;
  const KyGePoint3d hit = eye + ray * s;
  // Inside, by crossings in the plane of the two axes the normal leans least on.
  const int drop = std::fabs(n.z) >= std::fabs(n.x) && std::fabs(n.z) >= std::fabs(n.y) ? 2
                   : std::fabs(n.y) >= std::fabs(n.x)                                   ? 1
                                                                                        : 0;
  // Leaves out the axis where the normal is largest, so the polygon never collapses to a line in
  // the two coordinates that are kept. They are taken in cyclic order: dropping y gives (z, x).
  auto uv = [&](const KyGePoint3d& q) {
    const double c[3] = {q.x, q.y, q.z};
    return std::make_pair(c[(drop + 1) % 3], c[(drop + 2) % 3]);
  };
  const auto [hu, hv] = uv(hit);
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const auto [pu, pv] = uv(lumoWorld(polygon[i]));
    const auto [qu, qv] = uv(lumoWorld(polygon[j]));
    // Counts the edges crossed on one side of the hit; an odd number means inside. Comparing with
    // > at both ends counts a corner shared by two edges once, and skips edges of constant v, so
    // the division never has a zero below it.
    if ((pv > hv) != (qv > hv) && hu < (qu - pu) * (hv - pv) / (qv - pv) + pu)
      inside = !inside;
  }
  return inside;
}

struct LumoLengths {
  double visible = 0.0, hidden = 0.0;
};

/// Seen and hidden window length of a world segment in the fixture's
/// perspective: the part beyond the near plane, sampled evenly in the
/// window, each sample judged by casting a ray from the eye through the
/// world polygons.
LumoLengths lumoReferenceLengths(const LM_Point3f& from, const LM_Point3f& to,
                                 const std::vector<std::vector<LM_Point3f>>& polygons)
{
  const KyGePoint3d a = lumoWorld(from), b = lumoWorld(to);
  const double da = kLumoEyeZ - a.z, db = kLumoEyeZ - b.z;
  double s0 = 0.0, s1 = 1.0; // the part beyond the near plane
  if (da <= kLumoNearDepth && db <= kLumoNearDepth)
    return {};
  // Depth changes linearly along the segment, so the cut is a plain ratio. From depth 15 to -5, s1
  // = (0.1 - 15) / (-5 - 15) = 0.745. Since one end is on or before the plane and the other beyond
  // it, db - da cannot be zero here.
  if (da <= kLumoNearDepth)
    s0 = (kLumoNearDepth - da) / (db - da);
  if (db <= kLumoNearDepth)
    s1 = (kLumoNearDepth - da) / (db - da);
  const KyGePoint3d p = a + (b - a) * s0, q = a + (b - a) * s1;
  const double dp = kLumoEyeZ - p.z, dq = kLumoEyeZ - q.z;
  const double length = lumoFixtureWindow(p).distanceTo(lumoFixtureWindow(q));
  constexpr int kSamples = 4000;
  LumoLengths out;
  for (int i = 0; i < kSamples; ++i) {
    // Evenly in the window is unevenly along the world segment.
    const double u = (i + 0.5) / kSamples;
    // Turns a fraction u of the window length into one along the world segment, weighting it by
    // the depths of the ends. With dp 15, dq 5 and u 0.5 it gives 7.5 / (2.5 + 7.5) = 0.75: the
    // middle in the window is three quarters of the way to the nearer end.
    const KyGePoint3d at = p + (q - p) * (u * dp / ((1.0 - u) * dq + u * dp));
    const bool hidden = std::any_of(polygons.begin(), polygons.end(),
                                    [&](const auto& polygon) { return lumoRayHits(polygon, at); });
    (hidden ? out.hidden : out.visible) += length / kSamples;
  }
  return out;
}

/// Seen and hidden window length of what was captured, by index.
std::map<std::int32_t, LumoLengths> lumoCapturedLengths(const Lumo8Pipeline& p)
{
  // Needs the flags array, so the fixture must have been made with hidden lines displayed. The
  // pieces of one line add up under its index, and a line that left no piece has no entry, which
  // callers must read as zero lengths.
  std::map<std::int32_t, LumoLengths> out;
  const LM_Point_Array& pts = *p.points();
  for (std::size_t i = 0; i < p.indices()->size(); ++i) {
    LumoLengths& l = out[(*p.indices())[i]];
    const double length =
        std::hypot(pts[2 * i + 1].x - pts[2 * i].x, pts[2 * i + 1].y - pts[2 * i].y);
    ((*p.hiddenFlags())[i] != 0 ? l.hidden : l.visible) += length;
  }
  return out;
}

/// World polygons (indices from 100) and polylines (indices from 0) through
/// the fixture's perspective, each polyline's lengths against the reference.
std::map<std::int32_t, LumoLengths>
lumoRenderAgainstReference(const std::vector<std::vector<LM_Point3f>>& polygons,
                           const std::vector<std::vector<LM_Point3f>>& polylines)
{
  // Runs in perspective with hidden lines kept and their colours retained, as both lengths are
  // needed per line. Polygon and polyline indices stay apart as long as there are at most 100
  // polylines.
  Lumo8Pipeline p(true, false, 0);
  p.begin();
  for (std::size_t k = 0; k < polygons.size(); ++k)
    EXPECT_EQ(p.polygon(polygons[k], static_cast<std::uint32_t>(100 + k)), LM_OK);
  for (std::size_t k = 0; k < polylines.size(); ++k)
    EXPECT_EQ(p.polyline(polylines[k], static_cast<std::uint32_t>(k)), LM_OK);
  p.finish();
  const std::map<std::int32_t, LumoLengths> got = lumoCapturedLengths(p);
  for (std::size_t k = 0; k < polylines.size(); ++k) {
    SCOPED_TRACE("polyline " + std::to_string(k));
    LumoLengths want;
    // All segments of a polyline share one index in the capture, so the reference is summed over
    // them too.
    for (std::size_t i = 0; i + 1 < polylines[k].size(); ++i) {
      const LumoLengths l = lumoReferenceLengths(polylines[k][i], polylines[k][i + 1], polygons);
      want.visible += l.visible;
      want.hidden += l.hidden;
    }
    const auto it = got.find(static_cast<std::int32_t>(k));
    const LumoLengths have = it == got.end() ? LumoLengths{} : it->second;
    // A cut between seen and hidden can shift the sampled length by about half a sample. Three
    // rectangles can make six cuts, so three samples, while a thousandth of a segment's length is
    // four of the 4000. The fixed part covers rounding and lines with no length at all.
    const double tol = 1e-3 * (want.visible + want.hidden) + 1e-3;
    EXPECT_NEAR(have.visible, want.visible, tol);
    EXPECT_NEAR(have.hidden, want.hidden, tol);
  }
  // Polygons hide but must not show up as lines themselves, since their edges are off.
  for (std::size_t k = 0; k < polygons.size(); ++k)
    EXPECT_EQ(got.count(static_cast<std::int32_t>(100 + k)), 0u);
  return got;
}

/// A floor at y -1 from 20 behind the eye to 30 in front of it.
const std::vector<LM_Point3f> kLumoFloor = {
    {-20, -1, -20}, {20, -1, -20}, {20, -1, 20}, {-20, -1, 20}};

// The lengths are worked out by hand, as a check that does not depend on the sampled reference.
struct NearPlaneCase {
  const char* name;
  std::vector<std::vector<LM_Point3f>> polygons;
  std::vector<LM_Point3f> polyline;
  double visible, hidden;
};

// For the two runs the depth goes from 10 to -10, so the near plane is met at (0.1 - 10) / -20 =
// 0.495 of the way, at x = -0.505, which is pixel 50 - 505 = -455. Each run is then the root of
// 495 squared plus 990 squared, about 1106.85 pixels.
const NearPlaneCase kNearPlaneCases[] = {
    // At depth 15, 2 wide: 200 / 15 pixels.
    {"floorPastTheEyeHidesTheLineUnderIt",
     {kLumoFloor},
     {{-1, -2, -5}, {1, -2, -5}},
     0,
     200.0 / 15},
    {"floorPastTheEyeLeavesTheLineOverIt", {kLumoFloor}, {{-1, -0.5f, 0}, {1, -0.5f, 0}}, 20, 0},
    {"squareBehindTheEyeHidesNothing",
     {{{-5, -5, 12}, {5, -5, 12}, {5, 5, 12}, {-5, 5, 12}}},
     {{-1, 0, 0}, {1, 0, 0}},
     20,
     0},
    // From (43.3, 56.7) at depth 15 to (-950, 1050) on the near plane.
    {"lineToBehindTheEyeIsKeptToTheNearPlane",
     {},
     {{-1, 1, -5}, {-1, 1, 15}},
     993.3333333 * std::sqrt(2.0),
     0},
    // Two runs, each from (40, 60) at depth 10 to (-455, 1050) and (555,
    // 1050) on the near plane.
    {"polylineBehindTheEyeAndBackGivesTwoRuns",
     {},
     {{-1, 1, 0}, {0, 1, 20}, {1, 1, 0}},
     2213.7072977,
     0},
    {"lineWhollyBehindTheEyeGivesNothing", {}, {{-1, 0, 11}, {1, 0, 12}}, 0, 0},
};

class Lumo8NearPlane : public ::testing::TestWithParam<NearPlaneCase> {};

TEST_P(Lumo8NearPlane, WhatLiesInFrontOfTheNearPlaneIsDrawn)
{
  const NearPlaneCase& c = GetParam();
  // Compares with the sampled reference on the way; the checks after it hold the result to the
  // exact lengths with a tolerance ten times tighter in its relative part.
  const auto got = lumoRenderAgainstReference(c.polygons, {c.polyline});
  const LumoLengths have = got.count(0) ? got.at(0) : LumoLengths{};
  EXPECT_NEAR(have.visible, c.visible, 1e-4 * (c.visible + c.hidden) + 1e-3);
  EXPECT_NEAR(have.hidden, c.hidden, 1e-4 * (c.visible + c.hidden) + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8NearPlane, ::testing::ValuesIn(kNearPlaneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lumo8NearPlane, ALineCutAtTheNearPlaneEndsThere)
{
  Lumo8Pipeline p(false, false, 0);
  p.begin();
  EXPECT_EQ(p.polyline({{-1, 1, -5}, {-1, 1, 15}}, 1), LM_OK);
  p.finish();
  ASSERT_EQ(p.indices()->size(), 1u);
  const LM_Point_Array& pts = *p.points();
  EXPECT_NEAR(pts[0].x, 50.0 - 100.0 / 15, 1e-3);
  EXPECT_NEAR(pts[0].y, 50.0 + 100.0 / 15, 1e-3);
  // On the near plane one world unit spans 1000 pixels, so rounding grows with it and the
  // tolerance is wider than at the far end.
  EXPECT_NEAR(pts[1].x, -950.0, 1e-2);
  EXPECT_NEAR(pts[1].y, 1050.0, 1e-2);
  // The cut end is the nearer one, and depth in the capture grows away from the eye.
  EXPECT_LT(pts[1].z, pts[0].z);
}

/// A plane rectangle about a random centre, turned at random.
std::vector<LM_Point3f> lumoRandomRectangle(std::mt19937& rng)
{
  // Centres reach from depth 20 to 4 behind the eye, with half sides of up to 4, so many
  // rectangles can cross the near plane or stand wholly behind the eye.
  std::uniform_real_distribution<double> xy(-4, 4), z(-10, 14), half(1, 4), unit(-1, 1);
  const KyGePoint3d centre(xy(rng), xy(rng), z(rng));
  KyGeVector3d normal(unit(rng), unit(rng), unit(rng));
  // A normal this short has no dependable direction, so one facing the eye is used instead.
  if (normal.length() < 1e-3)
    normal = {0, 0, 1};
  // Two unit vectors at right angles within the plane. Going round their four sign pairs in order
  // gives a convex rectangle, plane up to the rounding of its corners to float.
  const KyGeVector3d u = normal.perpVector().normal();
  const KyGeVector3d v = normal.crossProduct(u).normal();
  const double w = half(rng), h = half(rng);
  const int corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::vector<LM_Point3f> out;
  for (const auto& c : corners) {
    const KyGePoint3d q = centre + u * (c[0] * w) + v * (c[1] * h);
    out.push_back({static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z)});
  }
  return out;
}

TEST(Lumo8NearPlane, RandomScenesAroundTheEyeAgreeWithTheReference)
{
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The generator's numbers are the same everywhere, but the standard leaves the distributions
    // to the library, so a seed stands for the same scene only with the same toolchain.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> xy(-4, 4), z(-10, 14);
    std::vector<std::vector<LM_Point3f>> polygons, polylines;
    for (int k = 0; k < 3; ++k)
      polygons.push_back(lumoRandomRectangle(rng));
    for (int k = 0; k < 6; ++k)
      polylines.push_back({{xy(rng), xy(rng), z(rng)}, {xy(rng), xy(rng), z(rng)}});
    lumoRenderAgainstReference(polygons, polylines);
  }
}

// Whether hidden pieces are shown and keep their colour, and what the capture must hold then.
// hiddenIndex is not read in rows where flagsCome is false.
struct HiddenOptionCase {
  const char* name;
  bool show, retain;
  bool flagsCome;
  std::int32_t hiddenIndex; // of the hidden piece, when there is one
};

// A shown piece that does not keep its colour carries 0xffffff instead. Retaining the colour has
// no effect while hidden lines are not shown.
const HiddenOptionCase kHiddenOptionCases[] = {
    {"shownAndRetained", true, true, true, 2},
    {"shownNotRetained", true, false, true, 0xffffff},
    {"notShown", false, false, false, 0},
    {"notShownButRetained", false, true, false, 0},
};

class Lumo8HiddenOptions : public ::testing::TestWithParam<HiddenOptionCase> {};

TEST_P(Lumo8HiddenOptions, TheOptionTableDecidesWhatHiddenPiecesCarry)
{
  const HiddenOptionCase& c = GetParam();
  Lumo8Pipeline p(false);
  // Replaces what the fixture set, before begin() establishes the renderer. The fixture itself
  // ties the two options together and so cannot give all four combinations.
  EXPECT_EQ(p.hlr().options().set("Display Hidden Lines", c.show), LM_OK);
  EXPECT_EQ(p.hlr().options().set("Retain Hidden Line Color", c.retain), LM_OK);
  p.begin();
  p.square(2.0f, 3.0f, 1);
  p.line({-4, 0, 0}, {4, 0, 0}, 2); // seen, hidden, seen
  p.finish();
  ASSERT_NE(p.indices(), nullptr);
  ASSERT_EQ(p.hiddenFlags() != nullptr, c.flagsCome);
  if (!c.flagsCome) {
    EXPECT_EQ(*p.indices(), (LM_Int_Array{2, 2}));
    return;
  }
  EXPECT_EQ(*p.hiddenFlags(), (LM_Int_Array{0, 1, 0}));
  EXPECT_EQ(*p.indices(), (LM_Int_Array{2, c.hiddenIndex, 2}));
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8HiddenOptions, ::testing::ValuesIn(kHiddenOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WindowCase {
  const char* name;
  LumoWindowSetup window;
  float fieldWidth, fieldHeight;
  double ax, ay, bx, by; // window ends of the line (1, 1, 0) - (2, 3, 0)
};

// Each axis is scaled by window size over field size about the window's middle, and the origin is
// then added. In the last row x has 200 / 10 = 20 pixels per unit, so x 1 gives 100 + 20 - 50 =
// 70, and y 1 gives 50 + 10 + 10 = 70. In tallField y has 5 pixels per unit, so y 3 gives 65.
const WindowCase kWindowCases[] = {
    {"square", {}, 10, 10, 60, 60, 70, 80},
    {"originMoved", {{100, 100}, {30, -20}}, 10, 10, 90, 40, 100, 60},
    {"wideWindowWideField", {{200, 100}, {0, 0}}, 20, 10, 110, 60, 120, 80},
    {"wideWindowSquareField", {{200, 100}, {0, 0}}, 10, 10, 120, 60, 140, 80},
    {"tallField", {}, 10, 20, 60, 55, 70, 65},
    {"wideMovedWindow", {{200, 100}, {-50, 10}}, 10, 10, 70, 70, 90, 90},
};

class Lumo8Windows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(Lumo8Windows, TheWindowPlacesAndScalesTheCapturedLine)
{
  const WindowCase& c = GetParam();
  Lumo8Pipeline p(false, false, 1, c.window);
  p.begin(c.fieldWidth, c.fieldHeight);
  p.line({1, 1, 0}, {2, 3, 0}, 1);
  p.finish();
  ASSERT_EQ(p.points()->size(), 2u);
  const LM_Point_Array& pts = *p.points();
  EXPECT_NEAR(pts[0].x, c.ax, 1e-3);
  EXPECT_NEAR(pts[0].y, c.ay, 1e-3);
  EXPECT_NEAR(pts[1].x, c.bx, 1e-3);
  EXPECT_NEAR(pts[1].y, c.by, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8Windows, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Lumo8Views : public ::testing::TestWithParam<int> {};

// A refused view opens nothing, so a primitive is still out of order, but the picture stays begun:
// view 0 can then be opened without another beginPicture.
TEST_P(Lumo8Views, OnlyViewZeroOpens)
{
  Lumo8Pipeline p(false);
  EXPECT_EQ(p.hlr().establish(), LM_OK);
  EXPECT_EQ(p.hlr().beginPicture(), LM_OK);
  EXPECT_EQ(p.hlr().beginView(GetParam()), LM_BAD_VALUE);
  LM_Rendition rendition(&p.hlr());
  const LM_Point3f two[2] = {{-1, 0, 0}, {1, 0, 0}};
  EXPECT_EQ(rendition.polyline(LM_Point_Set(2, two)), LM_OUT_OF_ORDER);
  EXPECT_EQ(p.hlr().beginView(0), LM_OK);
  EXPECT_EQ(rendition.polyline(LM_Point_Set(2, two)), LM_OK);
}

// Test names may not contain a minus sign, so -1 is written as minus1.
INSTANTIATE_TEST_SUITE_P(Cases, Lumo8Views, ::testing::Values(1, -1, 2), [](const auto& info) {
  return info.param < 0 ? "minus" + std::to_string(-info.param)
                        : "view" + std::to_string(info.param);
});

// The values serve as positions in the next array of the test below, so the order here and there
// must stay the same.
enum class LumoNext { eNone, eDevice, eCapture };

struct RoutineNextCase {
  const char* name;
  const char* module;
  const char* routine;
  LumoNext next;
  bool builds;
};

// The device belongs at the very bottom and refuses anything below it, while the capture renderer
// needs a device. The hidden-line renderer's refusals are checked in
// TheHiddenLineRendererWantsACaptureRendererBelow.
const RoutineNextCase kRoutineNextCases[] = {
    {"captureOnNothing", "CaptureLines.zjv", "LD_Renderer", LumoNext::eNone, false},
    {"captureOnDevice", "CaptureLines.zjv", "LD_Renderer", LumoNext::eDevice, true},
    {"deviceOnNothing", "null8.zjv", "LD_Device", LumoNext::eNone, true},
    {"deviceOnDevice", "null8.zjv", "LD_Device", LumoNext::eDevice, false},
    {"deviceOnCapture", "null8.zjv", "LD_Device", LumoNext::eCapture, false},
    {"hiddenLineRendererOnCapture", "hlr8.zjv", "LD_Renderer", LumoNext::eCapture, true},
};

class Lumo8RoutineNext : public ::testing::TestWithParam<RoutineNextCase> {};

TEST_P(Lumo8RoutineNext, ARoutineBuildsOnlyOnTheStageItFits)
{
  const RoutineNextCase& c = GetParam();
  LD_Load_Status status;
  const LD_Routine device = LD_Load_Dynamic_Routine("null8.zjv", "LD_Device", nullptr, &status);
  const LD_Routine capture =
      LD_Load_Dynamic_Routine("CaptureLines.zjv", "LD_Renderer", nullptr, &status);
  const LD_Routine routine = LD_Load_Dynamic_Routine(c.module, c.routine, nullptr, &status);
  ASSERT_TRUE(status.ok());
  {
    // The inner block ends the life of the built objects, the topmost first, before the modules
    // are unloaded below.
    const std::unique_ptr<LM_Object> below = device(nullptr);
    const std::unique_ptr<LM_Object> onBelow = capture(below.get());
    LM_Object* const next[] = {nullptr, below.get(), onBelow.get()};
    const std::unique_ptr<LM_Object> made = routine(next[static_cast<int>(c.next)]);
    EXPECT_EQ(made != nullptr, c.builds);
    if (made) {
      EXPECT_EQ(made->next(), next[static_cast<int>(c.next)]);
    }
  }
  // One unload for each of the three loads above; c.module may be the same as one of the other two
  // and is then named twice, just as it was loaded twice.
  for (const char* m : {"null8.zjv", "CaptureLines.zjv", c.module})
    LD_Unload_Dynamic_Module(m);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8RoutineNext, ::testing::ValuesIn(kRoutineNextCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CullCase {
  const char* name;
  int handedness;
  bool facingTheEye; // counter-clockwise as the eye sees it
  double visible;    // of the line behind, in pixels
};

// A square facing the eye hides 40 of the line's 80 pixels; one turned away is culled and leaves
// all 80. Mirroring reverses the winding in the window but not the results, so facing has to be
// judged as the eye sees the polygon.
const CullCase kCullCases[] = {
    {"rightHandedFacing", 1, true, 40},
    {"rightHandedTurnedAway", 1, false, 80},
    {"mirroredFacing", 0, true, 40},
    {"mirroredTurnedAway", 0, false, 80},
};

class Lumo8Culling : public ::testing::TestWithParam<CullCase> {};

TEST_P(Lumo8Culling, OnlyPolygonsTurnedAwayFromTheEyeAreCulled)
{
  const CullCase& c = GetParam();
  for (const int projection : {0, 1}) {
    SCOPED_TRACE(projection == 0 ? "perspective" : "parallel");
    Lumo8Pipeline p(false, false, projection);
    p.begin();
    p.rendition->setHandedness(c.handedness);
    p.rendition->setCullBackFaces(true);
    // A square 4 wide at z 0 over a line at z -10 that it covers half of:
    // in perspective the line is seen at half the scale, so it is twice as long.
    std::vector<LM_Point3f> square = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
    // Reversing the corners turns the square away without moving it.
    if (!c.facingTheEye)
      std::reverse(square.begin(), square.end());
    EXPECT_EQ(p.polygon(square, 5), LM_OK);
    // Both give 80 pixels: 8 units at 10 pixels each in parallel, or 16 units at 5 pixels each at
    // depth 20 in perspective. The square at depth 10 is 40 pixels wide either way.
    const float half = projection == 1 ? 4.0f : 8.0f;
    p.line({-half, 0, -10}, {half, 0, -10}, 6);
    p.finish();
    EXPECT_NEAR(visibleLength(p, false), c.visible, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8Culling, ::testing::ValuesIn(kCullCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The check for the test's own option, which accepts every value.
bool lumoAnyNote(const LM_Option_Value&)
{
  return true;
}

// The capture update adds its arrays to the table that already holds the caller's option. A
// pointer from find() must survive that, so the table may not move its entries as it grows. Both
// settings are run because hidden lines bring one more array.
TEST(Lumo8Options, AnOptionFoundBeforeTheCaptureUpdateStaysValid)
{
  for (const bool displayHidden : {false, true}) {
    SCOPED_TRACE(displayHidden ? "hidden lines kept" : "hidden lines dropped");
    Lumo8Pipeline p(displayHidden);
    p.capture().options().add({"Caller Note", 7, lumoAnyNote, false});
    const LM_Option* note = p.capture().options().find("Caller Note");
    const LM_Option* size = p.device().options().find("Window Size");
    p.begin();
    p.square(2.0f, 3.0f, 1);
    p.line({-4, 0, 0}, {4, 0, 0}, 2);
    p.finish();
    EXPECT_EQ(p.capture().options().find("Caller Note"), note);
    EXPECT_EQ(*note->value().asInt(), 7);
    EXPECT_EQ(p.device().options().find("Window Size"), size);
    const LM_Option* indices = p.capture().options().find("IndexArray");
    ASSERT_NE(indices, nullptr);
    // The option hands out the same array on each reading, not a fresh copy.
    EXPECT_EQ(indices->value().asIntArray(), p.indices());
  }
}

enum class LumoStage { eRenderer, eCapture, eDevice };

// A call of a window entry with one thing wrong. finite, noPoints and noRendition choose how the
// arguments are spoiled, and stage chooses whose entry is called.
struct WindowEntryCase {
  const char* name;
  LumoStage stage;
  bool polygon;
  int count;
  bool finite, noPoints, noRendition;
  LM_Status want;
};

const WindowEntryCase kWindowEntryCases[] = {
    {"lineOnTheCapture", LumoStage::eCapture, false, 2, true, false, false, LM_NO_OBJECT},
    {"polygonOnTheCapture", LumoStage::eCapture, true, 3, true, false, false, LM_NO_OBJECT},
    {"lineOnTheDevice", LumoStage::eDevice, false, 2, true, false, false, LM_NO_OBJECT},
    {"polygonOnTheDevice", LumoStage::eDevice, true, 3, true, false, false, LM_NO_OBJECT},
    {"lineWithoutRendition", LumoStage::eRenderer, false, 2, true, false, true, LM_NO_OBJECT},
    {"lineOfOnePoint", LumoStage::eRenderer, false, 1, true, false, false, LM_BAD_VALUE},
    {"polygonOfTwoPoints", LumoStage::eRenderer, true, 2, true, false, false, LM_BAD_VALUE},
    {"lineWithoutPoints", LumoStage::eRenderer, false, 2, true, true, false, LM_BAD_VALUE},
    {"polygonWithoutPoints", LumoStage::eRenderer, true, 3, true, true, false, LM_BAD_VALUE},
    {"lineNotFinite", LumoStage::eRenderer, false, 2, false, false, false, LM_BAD_VALUE},
    {"polygonNotFinite", LumoStage::eRenderer, true, 3, false, false, false, LM_BAD_VALUE},
};

class Lumo8WindowEntries : public ::testing::TestWithParam<WindowEntryCase> {};

TEST_P(Lumo8WindowEntries, ARefusedWindowPrimitiveLeavesNothingBehind)
{
  const WindowEntryCase& c = GetParam();
  Lumo8Pipeline p(true);
  p.begin();
  LM_Object& stage = c.stage == LumoStage::eRenderer  ? p.hlr()
                     : c.stage == LumoStage::eCapture ? p.capture()
                                                      : p.device();
  // The infinite value sits in the second point, so it is among the points sent for a line of two
  // as well as for a polygon of three.
  const LM_Point3f points[3] = {{20, 20, 1}, {80, 20, c.finite ? 1.0f : INFINITY}, {80, 80, 1}};
  const LM_Point3f* sent = c.noPoints ? nullptr : points;
  LM_Rendition* rendition = c.noRendition ? nullptr : p.rendition.get();
  if (c.polygon) {
    // Every stage hands out an entry that can be called; those of the capture renderer and the
    // device just answer LM_NO_OBJECT. The entry's own self must be passed back as its first
    // argument.
    const LM_Polygon_Entry entry = stage.polygonEntry();
    EXPECT_EQ(entry.routine(entry.self, rendition, c.count, sent, nullptr), c.want);
  } else {
    const LM_Polyline_Entry entry = stage.polylineEntry();
    EXPECT_EQ(entry.routine(entry.self, rendition, c.count, sent), c.want);
  }
  // A good line shows whether anything was left over. A refused line would appear as an extra
  // index, and the finite triangle at depth 1 would hide this line from pixel 50 to 60, leaving 10
  // seen pixels instead of 20.
  p.line({-1, 0, 0}, {1, 0, 0}, 4);
  p.finish();
  EXPECT_EQ(*p.indices(), (LM_Int_Array{4}));
  EXPECT_NEAR(visibleLength(p, false), 20.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8WindowEntries, ::testing::ValuesIn(kWindowEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
