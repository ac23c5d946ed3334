// KymoDimsGripScriptTest.cpp - PANELDEMO Dims in the host program: each
// grip lists the dimensions it shows hovered and hot, a value typed into a
// length, a change of length or an angle moves its grip in a millimetre and
// an inch drawing, a limit refuses a value, and a picture shows the grip of
// the last listing hot, with its hot dimensions.
#include "KyGiTestPicture.h"
#include "KymoScriptFixture.h"

namespace {

class KymoDimsGripScriptTest : public KymoScriptFixture {
protected:
  /// A drawing in the unit code (25 mm, 31 in) with the object at 0,0.
  KymoRun runScript(const std::string& script, int unitCode = 25)
  {
    const std::string place = "appload QorCore40\nQorQdfUnitsSetup\nLinearUnit\n" +
                              std::to_string(unitCode) +
                              "\n\nappload QorPanelsDemo\nPANELDEMO\nDims\n0,0\n";
    return run(place + script + "quit\nNo\n",
               "new '" + path("plan.qdf") + "' -s '" + path("test.scr") + "'");
  }
  /// The handle PANELDEMO Dims printed.
  static std::string placedHandle(const KymoRun& r)
  {
    const std::string mark = "Dimensioned grips placed as ";
    const auto at = r.output.find(mark);
    if (at == std::string::npos)
      return {};
    const auto from = at + mark.size();
    return r.output.substr(from, r.output.find(':', from) - from);
  }
  std::string handle()
  {
    if (mHandle.empty())
      mHandle = placedHandle(runScript(""));
    return mHandle;
  }
  static bool has(const KymoRun& r, const std::string& text)
  {
    return r.output.find(text) != std::string::npos;
  }

private:
  std::string mHandle;
};

struct DimsListing {
  const char* name;
  int grip;
  std::vector<std::string> lines;
};

// The object at 0,0: lengths of 100 from (0, 0), (0, 20) and (0, 40); an
// angle of 60° at (150, 0) and a turn of 45° at (150, 70), both of radius 50.
const DimsListing kListings[] = {
    {"length", 0, {"1 dimension hovered, 1 dimension hot.", "hover length 100", "hot length 100"}},
    {"lengthAndChange",
     1,
     {"1 dimension hovered, 3 dimensions hot.", "hot length 100", ", hidden", "hot length 100",
      "editable, focal", "hot length 0", "editable"}},
    {"angle", 3, {"1 dimension hovered, 1 dimension hot.", "hover angle 60", "hot angle 60"}},
    {"turn", 4, {"3 dimensions hot.", "hot angle 45", "hidden", "hot angle 45", "editable, focal"}},
    {"vertexShowsNone", 9, {"0 dimensions hovered, 0 dimensions hot."}},
};

class KymoDimsGripListing : public KymoDimsGripScriptTest,
                            public ::testing::WithParamInterface<DimsListing> {};

TEST_P(KymoDimsGripListing, ListsWhatTheGripShows)
{
  const DimsListing& c = GetParam();
  const std::string id = handle();
  ASSERT_FALSE(id.empty());
  const KymoRun r = runScript("grip " + id + " " + std::to_string(c.grip) + " Dims\n");
  expectInOrder(r, c.lines);
  EXPECT_FALSE(has(r, "moved.")) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Sets, KymoDimsGripListing, ::testing::ValuesIn(kListings),
                         [](const auto& info) { return std::string(info.param.name); });

struct TypedValue {
  const char* name;
  int unitCode;
  int grip;
  const char* value;
  const char* landed; ///< the grip's line in LIST
};

const TypedValue kTypedValues[] = {
    {"lengthInMillimetres", 25, 0, "130", "Grip 0 (length) at X=130 Y=0 Z=0"},
    {"newLengthInMillimetres", 25, 1, "150", "Grip 1 (length and change) at X=150 Y=20 Z=0"},
    {"changeInMillimetres", 25, 2, "700", "Grip 2 (change of length) at X=800 Y=40 Z=0"},
    {"newLengthInInches", 31, 1, "150", "Grip 1 (length and change) at X=150 Y=20 Z=0"},
    {"changeInInches", 31, 2, "30", "Grip 2 (change of length) at X=130 Y=40 Z=0"},
    {"angleAQuarterTurn", 25, 3, "1.5707963267949", "Grip 3 (angle) at X=150 Y=50 Z=0"},
    {"turnTotalAQuarter", 31, 4, "1.5707963267949", "Grip 4 (turn) at X=150 Y=120 Z=0"},
};

class KymoDimsGripTyped : public KymoDimsGripScriptTest,
                          public ::testing::WithParamInterface<TypedValue> {};

TEST_P(KymoDimsGripTyped, TheGripMovesByTheOffsetOfTheTypedValue)
{
  const TypedValue& c = GetParam();
  const KymoRun placed = runScript("", c.unitCode);
  const std::string id = placedHandle(placed);
  ASSERT_FALSE(id.empty()) << placed.output;
  const KymoRun r = runScript("grip " + id + " " + std::to_string(c.grip) + " Value\n" + c.value +
                                  "\nlist " + id + "\n\n",
                              c.unitCode);
  expectInOrder(r, {"Grip " + std::to_string(c.grip) + " of " + id + " moved.", c.landed});
}

INSTANTIATE_TEST_SUITE_P(Values, KymoDimsGripTyped, ::testing::ValuesIn(kTypedValues),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedValue {
  const char* name;
  int unitCode;
  int grip;
  const char* value;
  const char* why;
  const char* stays;
};

// A change of length keeps between 2 feet and 120 inches, a new length below 240 inches.
const RefusedValue kRefusedValues[] = {
    {"changeBelowTwoFeet", 25, 2, "100", "below its minimum",
     "Grip 2 (change of length) at X=100 Y=40 Z=0"},
    {"changeAboveTenFeet", 31, 2, "121", "above its maximum",
     "Grip 2 (change of length) at X=100 Y=40 Z=0"},
    {"newLengthAboveTwentyFeet", 31, 1, "250", "above its maximum",
     "Grip 1 (length and change) at X=100 Y=20 Z=0"},
};

class KymoDimsGripRefused : public KymoDimsGripScriptTest,
                            public ::testing::WithParamInterface<RefusedValue> {};

TEST_P(KymoDimsGripRefused, ALimitRefusesTheValueWithItsStatus)
{
  const RefusedValue& c = GetParam();
  const KymoRun placed = runScript("", c.unitCode);
  const std::string id = placedHandle(placed);
  ASSERT_FALSE(id.empty()) << placed.output;
  const KymoRun r = runScript("grip " + id + " " + std::to_string(c.grip) + " Value\n" + c.value +
                                  "\nlist " + id + "\n\n",
                              c.unitCode);
  expectInOrder(r, {std::string("is refused (status 3): ") + c.why,
                    "Grip " + std::to_string(c.grip) + " of " + id + " not moved", c.stays});
}

INSTANTIATE_TEST_SUITE_P(Limits, KymoDimsGripRefused, ::testing::ValuesIn(kRefusedValues),
                         [](const auto& info) { return std::string(info.param.name); });

/// Pixels that differ between two pictures of one size.
int changedPixels(const Picture& a, const Picture& b)
{
  int count = 0;
  for (int y = 0; y < a.height() && y < b.height(); ++y)
    for (int x = 0; x < a.width() && x < b.width(); ++x)
      count += a.at(x, y) == b.at(x, y) ? 0 : 1;
  return count;
}

// The picture with --grips draws the listed grip's hot dimensions over the
// drawing: a length and then an angle, each changing the picture.
TEST_F(KymoDimsGripScriptTest, PictureShowsTheHotDimensionsOfTheLastListing)
{
  const std::string id = handle();
  ASSERT_FALSE(id.empty());
  const KymoRun r = runScript("render " + path("grips.png") + " --grips top\ngrip " + id +
                              " 1 Dims\nrender " + path("length.png") + " --grips top\ngrip " + id +
                              " 4 Dims\nrender " + path("angle.png") + " --grips top\n");
  ASSERT_TRUE(has(r, "Picture written to " + path("angle.png"))) << r.output;
  const Picture grips(path("grips.png")), length(path("length.png")), angle(path("angle.png"));
  ASSERT_TRUE(grips.ok() && length.ok() && angle.ok());
  EXPECT_GT(changedPixels(grips, length), 50);
  EXPECT_GT(changedPixels(length, angle), 50);
}

/// Pixels of exactly the colour.
int pixelsOf(const Picture& picture, std::uint32_t rgb)
{
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      count += picture.at(x, y) == rgb ? 1 : 0;
  return count;
}

// The grip the last listing showed is drawn hot, in the colour GRIPHOT names
// (5, blue); before any listing no grip is hot.
TEST_F(KymoDimsGripScriptTest, PictureDrawsTheListedGripHotInTheHostsHotColour)
{
  const std::string id = handle();
  ASSERT_FALSE(id.empty());
  const KymoRun r =
      runScript("setvar GRIPHOT 5\nrender " + path("plain.png") + " --grips top\ngrip " + id +
                " 0 Dims\nrender " + path("hot.png") + " --grips top\n");
  ASSERT_TRUE(has(r, "Picture written to " + path("hot.png"))) << r.output;
  const Picture plain(path("plain.png")), hot(path("hot.png"));
  ASSERT_TRUE(plain.ok() && hot.ok());
  constexpr std::uint32_t kBlue = 0x0000FF;
  EXPECT_EQ(pixelsOf(plain, kBlue), 0);
  EXPECT_GT(pixelsOf(hot, kBlue), 20);
}

// The scaled length on grip 10 shows its 100 millimetres as metres after its
// label, and takes a typed value as a plain length.
TEST_F(KymoDimsGripScriptTest, TheScaledLengthShowsItsLabelAndTakesAPlainLength)
{
  const std::string id = handle();
  ASSERT_FALSE(id.empty());
  const KymoRun r =
      runScript("grip " + id + " 10 Dims\ngrip " + id + " 10 Value\n130\nlist " + id + "\n\n");
  expectInOrder(r, {"1 dimension hovered, 1 dimension hot.", "hover length \"Scaled 0.1",
                    "hot length \"Scaled 0.1", "editable, focal", "Grip 10 of " + id + " moved.",
                    "Grip 10 (scaled length) at X=130 Y=340 Z=0"});
}

} // namespace
