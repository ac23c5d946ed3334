// KyEdSysVarTest.cpp - system variables through result buffers, their events,
// and points between world and user coordinates.
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdEditor.h"
#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "KyResBuf.h"

namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with a fresh drawing in
// mDb. Values kept outside the drawing would outlive it, which is why the tests that set PICKBOX
// and the grip colours put them back.
class KyEdSysVarTest : public ::testing::Test {
protected:
  void SetUp() override { hostApplicationServices()->setWorkingDatabase(&mDb); }
  // Runs before mDb is destroyed, so the host services are not left holding a pointer to a dead
  // database.
  void TearDown() override { hostApplicationServices()->setWorkingDatabase(nullptr); }
  KyDbDatabase mDb;
};

// The value is narrowed to short, so only numbers within the range of a short arrive unchanged.
resbuf shortValue(int value)
{
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = short(value);
  return rb;
}

// The third coordinate stays 0 from the braces; both limits are compared with points whose z is 0.
resbuf pointValue(double x, double y)
{
  resbuf rb{};
  rb.restype = RTPOINT;
  rb.resval.rpoint[0] = x;
  rb.resval.rpoint[1] = y;
  return rb;
}

// The buffer only borrows the text: the cast is there because rstring is not const, and such a
// buffer must not be handed to kyutDelString, unlike a string that kyedGetVar returns.
resbuf textValue(const char* text)
{
  resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<char*>(text);
  return rb;
}

// The cases run in order against one drawing. For DIMDEC, FACETRES, DIMSTYLE and DIMTMOVE a
// refused value comes before an accepted one, and the checks after the loop read what was left:
// DIMDEC refuses 9, takes 4, and dimdec() is 4.
TEST_F(KyEdSysVarTest, TheDrawingsLimitsDecimalsFacetsAndDimensionStyleAreVariables)
{
  KyDbObjectId named;
  {
    // The guard has its own block so that the table is closed again before DIMSTYLE has to find
    // the new style by name.
    KyDbOpenGuard<KyDbDimStyleTable> table(mDb.dimStyleTableId(), KyDbOpenMode::eForWrite);
    // The table takes ownership of the record through the move; afterwards the style is reached
    // only through the id put in named.
    auto style = std::make_unique<KyDbDimStyleTableRecord>();
    style->setName("Plans");
    ASSERT_EQ(table->add(std::move(style), named), Kymo::eOk);
  }
  // Read before the loop, because setting DIMSTYLE replaces the drawing's current style and the
  // old id is needed for the last comparisons.
  const KyDbObjectId standard = mDb.dimstyle();
  resbuf facets{};
  facets.restype = RTREAL;
  facets.resval.rreal = 10;
  // 10 and 11 sit on either side of the upper limit: FACETRES takes 10 and refuses 11.
  resbuf tooFine = facets;
  tooFine.resval.rreal = 11;
  const struct {
    const char* name;
    resbuf value;
    int result;
  } cases[] = {
      {"LIMMAX", pointValue(42000, 29700), kKyEdNormal},
      {"limmin", pointValue(-1, -2), kKyEdNormal},
      {"DIMDEC", shortValue(9), kKyEdRejected},
      {"DIMDEC", shortValue(4), kKyEdNormal},
      {"FACETRES", tooFine, kKyEdRejected},
      {"FACETRES", facets, kKyEdNormal},
      {"DIMSTYLE", textValue("NoSuchStyle"), kKyEdRejected},
      {"DIMSTYLE", textValue("plans"), kKyEdNormal},
      {"DIMTMOVE", shortValue(3), kKyEdRejected},
      {"DIMTMOVE", shortValue(2), kKyEdNormal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kyedSetVar(c.name, &c.value), c.result);
  }
  EXPECT_EQ(mDb.limmax(), KyGePoint3d(42000, 29700, 0));
  EXPECT_EQ(mDb.limmin(), KyGePoint3d(-1, -2, 0));
  EXPECT_EQ(mDb.dimdec(), 4);
  EXPECT_DOUBLE_EQ(mDb.facetres(), 10);
  // The variable was set to "plans" and the style is named "Plans", so names match without regard
  // to case. Reading it back below gives the style's own spelling, not the one that was typed.
  EXPECT_EQ(mDb.dimstyle(), named);
  EXPECT_NE(standard, named);
  // The text movement is the current style's own: set after DIMSTYLE, only "Plans" takes it.
  EXPECT_EQ(KyDbOpenGuard<KyDbDimStyleTableRecord>(named, KyDbOpenMode::eForRead)->dimtmove(), 2);
  EXPECT_EQ(KyDbOpenGuard<KyDbDimStyleTableRecord>(standard, KyDbOpenMode::eForRead)->dimtmove(),
            0);
  resbuf value{};
  ASSERT_EQ(kyedGetVar("DIMSTYLE", &value), kKyEdNormal);
  ASSERT_EQ(value.restype, RTSTR);
  EXPECT_STREQ(value.resval.rstring, "Plans");
  // A string answered by kyedGetVar belongs to the caller, who must release it.
  kyutDelString(value.resval.rstring);
}

// The two failures differ. kKyEdRejected means that the variable exists but does not take this
// value, as with 9 for LUNITS; kKyEdError means that the variable can't be set at all, because it
// is read-only like CMDNAMES or unknown like NOSUCHVAR.
TEST_F(KyEdSysVarTest, SetValuesReachTheDrawingOrAreRefused)
{
  const struct {
    const char* name;
    resbuf value;
    int result;
  } cases[] = {
      {"lunits", shortValue(4), kKyEdNormal},    {"LUNITS", shortValue(9), kKyEdRejected},
      {"LUPREC", shortValue(-1), kKyEdRejected}, {"PICKBOX", shortValue(51), kKyEdRejected},
      {"PICKBOX", shortValue(7), kKyEdNormal},   {"CMDNAMES", shortValue(1), kKyEdError},
      {"NOSUCHVAR", shortValue(1), kKyEdError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kyedSetVar(c.name, &c.value), c.result);
  }
  // Still 4 from the first case, so the refused 9 that followed changed nothing.
  EXPECT_EQ(mDb.lunits(), 4);
  resbuf value{};
  ASSERT_EQ(kyedGetVar("PICKBOX", &value), kKyEdNormal);
  EXPECT_EQ(value.restype, RTSHORT);
  EXPECT_EQ(value.resval.rint, 7);
  // PICKBOX goes back to 3 so that the 7 can't reach a test that runs later.
  const resbuf back = shortValue(3);
  kyedSetVar("PICKBOX", &back);
  // A real variable takes a whole number; a text one no number.
  resbuf whole = shortValue(2);
  EXPECT_EQ(kyedSetVar("LTSCALE", &whole), kKyEdNormal);
  EXPECT_EQ(mDb.ltscale(), 2.0);
  // A long travels in rlong, not rint, so the setter has to pick the union member by restype. 5
  // differs from the 2 set just before, which shows that this call had its own effect.
  resbuf wholeLong{};
  wholeLong.restype = RTLONG;
  wholeLong.resval.rlong = 5;
  EXPECT_EQ(kyedSetVar("LTSCALE", &wholeLong), kKyEdNormal);
  EXPECT_EQ(mDb.ltscale(), 5.0);
  resbuf text{};
  text.restype = RTSTR;
  // The text would read as a number, yet it is refused: the buffer's type decides, and no text is
  // parsed.
  text.resval.rstring = const_cast<char*>("3");
  EXPECT_EQ(kyedSetVar("LTSCALE", &text), kKyEdRejected);
  EXPECT_EQ(mDb.ltscale(), 5.0);
  resbuf nan{};
  nan.restype = RTREAL;
  // A NaN is of the right type but fails every ordered comparison, so a plain "is it too small"
  // test would let it through.
  nan.resval.rreal = std::nan("");
  EXPECT_EQ(kyedSetVar("LTSCALE", &nan), kKyEdRejected);
  EXPECT_EQ(kyedSetVar("CLAYER", &whole), kKyEdRejected);
}

// The grip colours start as the host's own and take colour indices only.
TEST_F(KyEdSysVarTest, GripColoursStartAtTheirDefaultsAndTakeColourIndicesOnly)
{
  for (const auto& [name, initial] : {std::pair{"GRIPHOVER", 3}, std::pair{"GRIPHOT", 1}}) {
    SCOPED_TRACE(name);
    resbuf value{};
    ASSERT_EQ(kyedGetVar(name, &value), kKyEdNormal);
    EXPECT_EQ(value.restype, RTSHORT);
    EXPECT_EQ(value.resval.rint, initial);
    // 0 and 256 lie just outside the range 1 to 255, and 5 is a value inside it that is neither
    // variable's default.
    const resbuf none = shortValue(0), beyond = shortValue(256), chosen = shortValue(5);
    EXPECT_EQ(kyedSetVar(name, &none), kKyEdRejected);
    EXPECT_EQ(kyedSetVar(name, &beyond), kKyEdRejected);
    ASSERT_EQ(kyedSetVar(name, &chosen), kKyEdNormal);
    ASSERT_EQ(kyedGetVar(name, &value), kKyEdNormal);
    EXPECT_EQ(value.resval.rint, 5);
    // Without this, the check of the initial value would fail if the test were run again in the
    // same process.
    const resbuf back = shortValue(initial);
    kyedSetVar(name, &back);
  }
}

TEST_F(KyEdSysVarTest, TextsAndPointsRoundTrip)
{
  resbuf layer{};
  layer.restype = RTSTR;
  layer.resval.rstring = const_cast<char*>("nothing");
  // CLAYER takes only the name of a layer the drawing has. The refusal leaves layer "0" current,
  // as the next read shows.
  EXPECT_EQ(kyedSetVar("CLAYER", &layer), kKyEdRejected);
  resbuf value{};
  ASSERT_EQ(kyedGetVar("CLAYER", &value), kKyEdNormal);
  EXPECT_STREQ(value.resval.rstring, "0");
  kyutDelString(value.resval.rstring);
  resbuf point{};
  point.restype = RTPOINT;
  point.resval.rpoint[0] = 4;
  point.resval.rpoint[1] = 5;
  point.resval.rpoint[2] = 99;
  ASSERT_EQ(kyedSetVar("LASTPOINT", &point), kKyEdNormal);
  EXPECT_TRUE(kyedLastPoint().isEqualTo({4, 5, 0})) << "a 2d point has no z";
}

// Writes both notices into one list, so that their order can be checked as well as their number.
struct ChangeLog : KyEditorReactor {
  std::vector<std::string> log;
  void sysVarWillChange(const char* name) override { log.push_back(std::string("will ") + name); }
  void sysVarChanged(const char* name, bool ok) override
  {
    log.push_back(std::string(ok ? "changed " : "refused ") + name);
  }
};

// An accepted set and a refused one both give a pair of notices, and only the second notice tells
// them apart. The name is reported as "AUNITS" even when set as "aunits". CMDNAMES can't be set,
// so it fails before any notice and leaves no entry.
TEST_F(KyEdSysVarTest, ReactorsHearEverySetWithItsOutcome)
{
  ChangeLog log;
  kyedEditor()->addReactor(&log);
  const resbuf good = shortValue(2), bad = shortValue(99);
  kyedSetVar("aunits", &good);
  kyedSetVar("AUNITS", &bad);
  kyedSetVar("CMDNAMES", &good);
  // The log is a local object, so it must be taken off the editor before it goes out of scope.
  kyedEditor()->removeReactor(&log);
  EXPECT_EQ(log.log, (std::vector<std::string>{"will AUNITS", "changed AUNITS", "will AUNITS",
                                               "refused AUNITS"}));
}

TEST_F(KyEdSysVarTest, UserCoordinatesConvertBothWays)
{
  KyGeMatrix3d ucs;
  // The user x axis is world +y and the user y axis is world -x, with the origin at (10, 0, 0).
  // User (1, 0, 0) is therefore one step along world y from the origin: (10, 1, 0).
  ucs.setCoordSystem({10, 0, 0}, KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis, KyGeVector3d::kZAxis);
  ASSERT_EQ(kyedSetCurrentUCS(ucs), kKyEdNormal);
  // The codes travel as short buffers: 0 is the world, 1 the current user system, and 7 names no
  // system, so it gives an error.
  resbuf world = shortValue(0), user = shortValue(1), bad = shortValue(7);
  const double p[3] = {1, 0, 0};
  double out[3];
  ASSERT_EQ(kyedTrans(p, &user, &world, 0, out), kKyEdNormal);
  EXPECT_NEAR(out[0], 10, 1e-12);
  EXPECT_NEAR(out[1], 1, 1e-12);
  // Input and output are the same array here, so kyedTrans must not overwrite a coordinate it
  // still has to read.
  ASSERT_EQ(kyedTrans(out, &world, &user, 0, out), kKyEdNormal);
  EXPECT_NEAR(out[0], 1, 1e-12);
  EXPECT_NEAR(out[1], 0, 1e-12);
  // A displacement turns but does not move.
  ASSERT_EQ(kyedTrans(p, &user, &world, 1, out), kKyEdNormal);
  EXPECT_NEAR(out[0], 0, 1e-12);
  EXPECT_NEAR(out[1], 1, 1e-12);
  EXPECT_EQ(kyedTrans(p, &bad, &world, 0, out), kKyEdError);
  resbuf flag{};
  ASSERT_EQ(kyedGetVar("WORLDUCS", &flag), kKyEdNormal);
  EXPECT_EQ(flag.resval.rint, 0);
  KyGeMatrix3d skewed;
  // The x axis (1, 1, 0) is neither of unit length nor square to the y axis, so this is no valid
  // coordinate system.
  skewed.setCoordSystem({0, 0, 0}, {1, 1, 0}, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
  EXPECT_EQ(kyedSetCurrentUCS(skewed), kKyEdRejected);
}

// Uses EXPECT and not ASSERT because a fatal assertion returns without a value, which a function
// with a result can't do. The same holds for realVar and pointVar.
KyGePoint3d ucsOrigin()
{
  KyGeMatrix3d ucs;
  EXPECT_EQ(kyedGetCurrentUCS(ucs), kKyEdNormal);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ucs.getCoordSystem(origin, x, y, z);
  return origin;
}

// Viewport 2 is moved to x = 5 and 3 inherits that. Resetting 3 to the world must leave 2 at 5,
// and going back to 3 must find the world origin again.
TEST_F(KyEdSysVarTest, EachViewportKeepsItsOwnUcs)
{
  EXPECT_EQ(kyedGetCurrentViewportNumber(), 2);
  KyGeMatrix3d moved;
  moved.setToTranslation({5, 0, 0});
  ASSERT_EQ(kyedSetCurrentUCS(moved), kKyEdNormal);
  // A viewport entered the first time starts with the UCS current now.
  ASSERT_EQ(kyedSetCurrentViewportNumber(3), kKyEdNormal);
  EXPECT_EQ(ucsOrigin(), KyGePoint3d(5, 0, 0));
  ASSERT_EQ(kyedSetCurrentUCS(KyGeMatrix3d()), kKyEdNormal);
  ASSERT_EQ(kyedSetCurrentViewportNumber(2), kKyEdNormal);
  EXPECT_EQ(ucsOrigin(), KyGePoint3d(5, 0, 0));
  ASSERT_EQ(kyedSetCurrentViewportNumber(3), kKyEdNormal);
  EXPECT_EQ(ucsOrigin(), KyGePoint3d::kOrigin);
  // A refused number leaves the current viewport as it was, so 3 is still the answer.
  EXPECT_EQ(kyedSetCurrentViewportNumber(0), kKyEdError);
  EXPECT_EQ(kyedGetCurrentViewportNumber(), 3);
  hostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(kyedSetCurrentViewportNumber(2), kKyEdError);
  // 0 is the answer when there is no working drawing, so it is not a viewport that can be entered.
  EXPECT_EQ(kyedGetCurrentViewportNumber(), 0);
}

/// A host view as its description list gives it.
struct HostViewGiven {
  // A sum of bits: the cases below use 1, 2, 4 and 16, and a description with bit 8 is refused.
  int mode;
  double front, back;
  KyGePoint3d target;
  KyGeVector3d direction;
  double twist;
  KyGePoint2d centre;
  double height, width, lens;
};

// The arguments are pairs of group code and value, closed by a single 0. They pass through a
// variable argument list, where nothing is converted: a real group needs a double and a point
// group an array of three, hence the 0.0 added to the 2d centre.
KyResBufPtr viewDescription(const HostViewGiven& v)
{
  const double target[3] = {v.target.x, v.target.y, v.target.z};
  const double direction[3] = {v.direction.x, v.direction.y, v.direction.z};
  const double centre[3] = {v.centre.x, v.centre.y, 0.0};
  return KyResBufPtr(kyutBuildList(RTDXF0, "VIEW", 71, v.mode, 43, v.front, 44, v.back, 12, target,
                                   11, direction, 50, v.twist, 10, centre, 40, v.height, 41,
                                   v.width, 42, v.lens, 0));
}

double realVar(const char* name)
{
  resbuf value{};
  EXPECT_EQ(kyedGetVar(name, &value), kKyEdNormal) << name;
  EXPECT_EQ(value.restype, RTREAL) << name;
  return value.resval.rreal;
}

KyGePoint3d pointVar(const char* name)
{
  resbuf value{};
  EXPECT_EQ(kyedGetVar(name, &value), kKyEdNormal) << name;
  return {value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]};
}

struct SetViewCase {
  const char* name;
  HostViewGiven view;
  KyGePoint3d centreInWorld; // what VIEWCTR answers (the UCS is the world's)
  double width;              // the record's width
};

class KyEdSetCurrentView : public KyEdSysVarTest,
                           public ::testing::WithParamInterface<SetViewCase> {};

// A view description becomes the current view, and the view variables answer it.
TEST_P(KyEdSetCurrentView, BecomesTheCurrentViewTheVariablesAnswer)
{
  const SetViewCase& c = GetParam();
  const KyResBufPtr list = viewDescription(c.view);
  ASSERT_EQ(kyedSetCurrentView(list.get()), kKyEdNormal);
  resbuf mode{};
  ASSERT_EQ(kyedGetVar("VIEWMODE", &mode), kKyEdNormal);
  EXPECT_EQ(mode.restype, RTSHORT);
  EXPECT_EQ(mode.resval.rint, c.view.mode);
  EXPECT_EQ(realVar("FRONTZ"), c.view.front);
  EXPECT_EQ(realVar("BACKZ"), c.view.back);
  EXPECT_EQ(realVar("VIEWTWIST"), c.view.twist);
  EXPECT_EQ(realVar("LENSLENGTH"), c.view.lens);
  EXPECT_EQ(realVar("VIEWSIZE"), c.view.height);
  EXPECT_EQ(pointVar("TARGET"), c.view.target);
  // VIEWDIR is answered in a point buffer, so the expected vector is added to the origin to give a
  // point to compare.
  EXPECT_TRUE(pointVar("VIEWDIR").isEqualTo(KyGePoint3d::kOrigin + c.view.direction));
  EXPECT_TRUE(pointVar("VIEWCTR").isEqualTo(c.centreInWorld))
      << pointVar("VIEWCTR").x << "," << pointVar("VIEWCTR").y << "," << pointVar("VIEWCTR").z;
  // The width is read from the record of the active viewport itself, since no variable read here
  // answers it.
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbViewportTable> viewports(mDb.viewportTableId(), KyDbOpenMode::eForRead);
    viewports->getAt("*Active", id);
  }
  KyDbOpenGuard<KyDbViewportTableRecord> active(id, KyDbOpenMode::eForRead);
  EXPECT_DOUBLE_EQ(active->width(), c.width);
}

// In the first case a height of 9 gives a width of 9 * 800 / 600 = 12, and the centre (3, 4) is
// measured from the target (1, 2), giving (4, 6, 0). The second keeps its own width of 30. In the
// third, 3 along the screen's x becomes z = -3 and 4 up becomes y = 4. The names become part of
// the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Views, KyEdSetCurrentView,
    ::testing::Values(
        // A width of 0 takes the shape of the 800 by 600 screen.
        SetViewCase{"PlanShapedLikeTheScreen",
                    {0, 0, 0, {1, 2, 0}, {0, 0, 1}, 0, {3, 4}, 9, 0, 50},
                    {4, 6, 0},
                    12},
        SetViewCase{"PerspectiveClipped",
                    {1 | 2 | 4 | 16, 5, -5, {0, 0, 0}, {-1, -1, 1}, 0, {0, 0}, 20, 30, 35},
                    {0, 0, 0},
                    30},
        // From the side (+x) turned a quarter: up is +y, the screen's x is -z.
        SetViewCase{"TwistedFromTheSide",
                    {0, 0, 0, {0, 0, 0}, {1, 0, 0}, std::numbers::pi / 2, {3, 4}, 10, 10, 50},
                    {0, 4, -3},
                    10}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedViewCase {
  const char* name;
  HostViewGiven view;
};

class KyEdSetCurrentViewRefused : public KyEdSysVarTest,
                                  public ::testing::WithParamInterface<RefusedViewCase> {};

// A value the view can't take refuses the whole description: the view stays as it was.
TEST_P(KyEdSetCurrentViewRefused, LeavesTheViewAsItWas)
{
  // Height 7 and lens 60 differ from the values in the refused descriptions, so a description
  // applied in part before its bad value was found would show up in the checks.
  const HostViewGiven before{2, 1, 0, {1, 1, 1}, {0, 0, 1}, 0, {0, 0}, 7, 7, 60};
  ASSERT_EQ(kyedSetCurrentView(viewDescription(before).get()), kKyEdNormal);
  EXPECT_EQ(kyedSetCurrentView(viewDescription(GetParam().view).get()), kKyEdRejected);
  EXPECT_EQ(realVar("VIEWSIZE"), 7);
  EXPECT_EQ(realVar("LENSLENGTH"), 60);
  EXPECT_EQ(realVar("FRONTZ"), 1);
  EXPECT_EQ(pointVar("TARGET"), KyGePoint3d(1, 1, 1));
  resbuf mode{};
  ASSERT_EQ(kyedGetVar("VIEWMODE", &mode), kKyEdNormal);
  EXPECT_EQ(mode.resval.rint, 2);
}

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// Each description has one bad value and is otherwise acceptable, so the refusal can only come
// from that value. A height of 0 is refused although a width of 0 is allowed and means the
// screen's shape.
INSTANTIATE_TEST_SUITE_P(
    Values, KyEdSetCurrentViewRefused,
    ::testing::Values(
        RefusedViewCase{"LensZero", {0, 0, 0, {}, {0, 0, 1}, 0, {}, 5, 5, 0}},
        RefusedViewCase{"LensTooLong", {0, 0, 0, {}, {0, 0, 1}, 0, {}, 5, 5, 1e9}},
        RefusedViewCase{"HeightZero", {0, 0, 0, {}, {0, 0, 1}, 0, {}, 0, 5, 50}},
        RefusedViewCase{"WidthNegative", {0, 0, 0, {}, {0, 0, 1}, 0, {}, 5, -5, 50}},
        RefusedViewCase{"ZeroDirection", {0, 0, 0, {}, {0, 0, 0}, 0, {}, 5, 5, 50}},
        RefusedViewCase{"UnknownModeBit", {8, 0, 0, {}, {0, 0, 1}, 0, {}, 5, 5, 50}},
        RefusedViewCase{"FrontNotFinite", {2, kNoNumber, 0, {}, {0, 0, 1}, 0, {}, 5, 5, 50}},
        RefusedViewCase{"TwistNotFinite", {0, 0, 0, {}, {0, 0, 1}, kNoNumber, {}, 5, 5, 50}},
        RefusedViewCase{"TargetNotFinite",
                        {0, 0, 0, {kNoNumber, 0, 0}, {0, 0, 1}, 0, {}, 5, 5, 50}},
        RefusedViewCase{"CentreNotFinite", {0, 0, 0, {}, {0, 0, 1}, 0, {0, kNoNumber}, 5, 5, 50}},
        RefusedViewCase{"DirectionNotFinite", {0, 0, 0, {}, {0, kNoNumber, 1}, 0, {}, 5, 5, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyEdSysVarTest, ADescriptionOfNoViewIsAnError)
{
  const double centre[3] = {0, 0, 0};
  // The list is well formed but describes a line, so it is an error and not a refused value; a
  // null list is treated the same way.
  const KyResBufPtr line(kyutBuildList(RTDXF0, "LINE", 10, centre, 0));
  EXPECT_EQ(kyedSetCurrentView(line.get()), kKyEdError);
  EXPECT_EQ(kyedSetCurrentView(nullptr), kKyEdError);
  // A group no view has is a value the view can't take.
  const KyResBufPtr coloured(kyutBuildList(RTDXF0, "VIEW", 62, 1, 0));
  EXPECT_EQ(kyedSetCurrentView(coloured.get()), kKyEdRejected);
  // Groups left out keep their values.
  const double size = realVar("VIEWSIZE");
  // Written 24.0 because an int passed through the variable arguments would be misread as a
  // double.
  const KyResBufPtr lensOnly(kyutBuildList(RTDXF0, "VIEW", 42, 24.0, 0));
  ASSERT_EQ(kyedSetCurrentView(lensOnly.get()), kKyEdNormal);
  EXPECT_EQ(realVar("LENSLENGTH"), 24.0);
  EXPECT_EQ(realVar("VIEWSIZE"), size);
  hostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(kyedSetCurrentView(lensOnly.get()), kKyEdError);
}

// The host's view is changed through a view description only.
TEST_F(KyEdSysVarTest, TheViewVariablesAreReadOnly)
{
  // A short would be the wrong type for TARGET, yet the answer is kKyEdError and not
  // kKyEdRejected: being read-only counts before the value is looked at.
  const resbuf one = shortValue(1);
  for (const char* name : {"VIEWMODE", "FRONTZ", "BACKZ", "TARGET", "VIEWTWIST", "LENSLENGTH"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(kyedSetVar(name, &one), kKyEdError);
  }
  // A new drawing's view has the standard lens.
  EXPECT_EQ(realVar("LENSLENGTH"), 50.0);
}

} // namespace
