// Qor2dSectionDisplayTest.cpp - 2d sections in a loaded library: the
// component each segment value draws with, custom components by exact name,
// keeping and hiding regions, single-marker streams, grips, and display
// properties of older files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorCoreModuleTest.h"
#include "QorDb2dSection.h"
#include "QorDb2dSectionHatchRegionProfEditor.h"
#include "QorDb2dSectionStyle.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRep2dSection.h"
#include "QorDbMaskBlockRef.h"
#include "QorDbMassElem.h"
#include "QorDict.h"
#include "QorEditInPlaceProfile.h"
#include "QorFilingConvention.h"
#include "QorGeRing.h"
#include "QorInplaceEditCommands.h"
#include "QorStreamIntersect.h"
#include "QorStreamKymo.h"

namespace {

using List = QorSectionList;

/// One drawn line in x-y, rounded, with the marker it was drawn under.
struct Drawn {
  double x1, y1, x2, y2;
  // The first segment of a section is expected under marker 2, and the count goes on from there
  // even past segments that are not drawn. An expected marker therefore also tells which segment a
  // line came from.
  std::intptr_t marker;
  bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
  return out << "(" << d.x1 << "," << d.y1 << ")-(" << d.x2 << "," << d.y2 << ")#" << d.marker;
}

Drawn drawn(const KyGePoint3d& from, const KyGePoint3d& to, std::intptr_t marker)
{
  // Rounds to three decimals so that cut points compare with ==. Adding 0.0 turns a negative zero
  // into a plain one: -0.0002 rounds to -0.0, which would otherwise print as "-0" in a failure
  // message.
  auto r = [](double v) { return std::round(v * 1000) / 1000 + 0.0; };
  return {r(from.x), r(from.y), r(to.x), r(to.y), marker};
}

/// Keeps the lines and counts the hatches that reach it.
template <class Base> class Recorder : public Base {
public:
  using Base::Base;
  // Nothing is passed on to the base stream. The marker has to be read here, while the line is
  // being drawn, because the stream holds just the current one.
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    lines.push_back(drawn(from, to, this->currentSelectionMarker()));
  }
  // Adds up the area of the profile that arrives, which is what remains after the display code has
  // applied the regions. Tests can so check the clipping without looking at the shape itself.
  void hatchProfileInEcs(const KyDbEntity&, const QorDispCompHatch*,
                         const QorGeProfile& profile) override
  {
    hatchedArea += profile.area();
    ++hatches;
  }
  std::vector<Drawn> lines;
  int hatches = 0;
  double hatchedArea = 0;
};
using LineRecorder = Recorder<QorStreamKymo>;

// One ring through the four corners, starting at (x1, y1). With x1 < x2 and y1 < y2 it runs
// counterclockwise, and its area is the plain product of the sides, the number the area checks
// rely on.
std::unique_ptr<QorGeProfile> rectangle(double x1, double y1, double x2, double y2)
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}));
  return profile;
}

// Each test gets its own database with a display representation, the display properties that
// belong to it and the default section style. Tests add sections with addSection, adjust the
// shared properties or style, and draw through the representation into a recording stream.
class Qor2dSectionDisplayTest : public QorCoreModuleTest {
public:
  void SetUp() override
  {
    QorCoreModuleTest::SetUp();
    // An ASSERT in SetUp skips the test body when it fails, so no test runs without the module or
    // the representation registered below.
    ASSERT_TRUE(loadCore());
    hostApplicationServices()->setWorkingDatabase(&db);
    QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &db);
    ASSERT_TRUE(reps.isValid());
    ASSERT_EQ(
        reps.setAt("QorDbDispRep2dSectionTest", std::make_unique<QorDbDispRep2dSection>(), &repId),
        Kymo::eOk);
    { // the first close gives it its default properties
      KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForWrite);
      propsId = rep->dispPropsId();
    }
    styleId = defaultSectionStyleId(&db);
  }
  void TearDown() override
  {
    // The database is a member of the fixture and is destroyed after TearDown, so the host's
    // pointer to it is cleared first.
    hostApplicationServices()->setWorkingDatabase(nullptr);
    QorCoreModuleTest::TearDown();
  }
  /// A section in model space, filled by `fill`.
  template <class Fill> KyDbObjectId addSection(Fill fill)
  {
    auto section = std::make_unique<QorDb2dSection>();
    section->setDatabaseDefaults(&db);
    // The section is filled before it is appended to model space, so `fill` works on an object
    // that is not in the database yet. Changes that need an id, such as erasing, are made
    // afterwards through the returned id.
    fill(*section);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(space->appendKyDbEntity(id, std::move(section)), Kymo::eOk);
    return id;
  }
  // The section is pushed for the duration of the draw and popped right after, so the stream knows
  // which object it is drawing. The representation's result is returned; the tests expect 1 from a
  // normal draw.
  template <class Stream> int draw(KyDbObjectId id, Stream& stream)
  {
    KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    stream.pushObject(section.get());
    const int result = rep->draw(&stream);
    stream.popObject();
    return result;
  }
  // Starts with a fresh stream on each call, so lines from an earlier draw of the same section
  // never mix in.
  std::vector<Drawn> linesOf(KyDbObjectId id)
  {
    LineRecorder stream(&db);
    EXPECT_EQ(draw(id, stream), 1);
    return stream.lines;
  }
  // The properties are closed when the helper returns, so a draw that follows can open them. A
  // failed ASSERT leaves just this helper; the calling test runs on.
  template <class Change> void changeProps(Change change)
  {
    KyDbOpenGuard<QorDbDispProps2dSection> props(propsId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    change(*props);
  }
  template <class Change> void changeStyle(Change change)
  {
    KyDbOpenGuard<QorDb2dSectionStyle> style(styleId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    change(*style);
  }

  KyDbDatabase db{true};
  // Besides being the style of the sections, styleId serves several region tests as the id of some
  // object that is not the source of any segment.
  KyDbObjectId repId, propsId, styleId;
};

// The fixed components are numbered 0 to 17; 18 gives null. The list from getDispComponents has
// its own order: component 1 comes first, the hatch is at place 3 and the first subdivision
// component at place 9. Eighteen fixed components and the hatch make the minimum of 19.
TEST_F(Qor2dSectionDisplayTest, NewPropertiesHaveTheBuiltInDefaults)
{
  KyDbOpenGuard<QorDbDispProps2dSection> props(propsId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(props);
  EXPECT_FALSE(props->component(2)->isVisible());
  EXPECT_EQ(props->component(14)->colorIndex(), 1);
  EXPECT_EQ(props->component(15)->colorIndex(), 1);
  // These components take their properties from the material of a segment's source by default.
  // Tests that need the section's own colours have to switch that off first.
  for (int index : {1, 3, 4, 13, 16, 17}) {
    SCOPED_TRACE(index);
    EXPECT_TRUE(props->component(index)->useMaterial());
    EXPECT_TRUE(props->component(index)->useMaterialComponent());
  }
  EXPECT_FALSE(props->component(0)->useMaterial());
  EXPECT_EQ(props->hatchComponent()->patternType(), QorDispCompHatch::kSolidFill);
  EXPECT_EQ(props->hatchComponent()->colorIndex(), 9);
  EXPECT_EQ(props->component(18), nullptr);
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props->getDispComponents(names, components);
  ASSERT_GE(components.size(), 19u);
  EXPECT_EQ(components[0], props->component(1));
  EXPECT_EQ(components[3], props->hatchComponent());
  EXPECT_EQ(components[9], props->subdivisionComponent(0));
}

// Erased lines (value 3) are hidden but still take their marker.
TEST_F(Qor2dSectionDisplayTest, ErasedLinesAreHiddenButCounted)
{
  const KyDbObjectId id = addSection([](QorDb2dSection& s) {
    s.addSegment({0, 0}, {1, 0}, {}, 0, 0, List::eLinework, false, false);
    // The fourth argument is one less than the value the segment ends up with, so 2 here means
    // value 3. The same shift holds wherever these tests add segments.
    s.addSegment({0, 1}, {1, 1}, {}, 2, 0, List::eLinework, false, true);
    s.addSegment({0, 2}, {1, 2}, {}, 0, 0, List::eLinework, false, false);
  });
  // Markers 2 and 4 are expected. Had the hidden line not been counted, the last one would arrive
  // under marker 3 and a pick would lead to the wrong segment.
  EXPECT_EQ(linesOf(id), (std::vector<Drawn>{{0, 0, 1, 0, 2}, {0, 2, 1, 2, 4}}));
}

// One pairing of names: the style gives component number 25 a name, and the display properties
// hold a custom component under a name of their own.
struct CustomCase {
  const char* name;
  const char* styleComponent; // null: the style has no component 25
  const char* displayComponent;
  bool drawn;
};

class Qor2dSectionCustomTest : public Qor2dSectionDisplayTest,
                               public ::testing::WithParamInterface<CustomCase> {};

// Component 3 (unmatched line work) is hidden here, so a line shows only
// when it finds its custom component.
TEST_P(Qor2dSectionCustomTest, CustomValuesFindTheirComponentByExactName)
{
  const CustomCase& c = GetParam();
  changeProps([&](QorDbDispProps2dSection& props) {
    props.component(3)->setVisible(false);
    auto custom = std::make_unique<QorDispComp2dSection>();
    custom->setName(c.displayComponent);
    props.addCustomComponent(std::move(custom));
  });
  if (c.styleComponent)
    changeStyle([&](QorDb2dSectionStyle& style) {
      auto component = std::make_unique<QorLineWorkComponent>();
      // This number has to equal the fifth argument of addSegment below. The lookup goes from the
      // 25 on the segment to the style component with that number, and from its name to the custom
      // display component.
      component->setNumber(25);
      component->setName(c.styleComponent);
      style.addComponent(std::move(component));
    });
  const KyDbObjectId id = addSection([](QorDb2dSection& s) {
    // Value 16 (15 plus one) with number 25 makes this a custom segment. If either step of the
    // lookup fails, it falls back to component 3, which is hidden here, so a miss shows as no
    // line.
    s.addSegment({0, 0}, {1, 0}, {}, 15, 25, List::eLinework, false, false);
  });
  EXPECT_EQ(linesOf(id).size(), c.drawn ? 1u : 0u);
}

// The second case differs from the first by one letter's case and must miss, so the comparison of
// names is case-sensitive. In the last case the display component exists, but the style has no
// number 25 to lead to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Qor2dSectionCustomTest,
    ::testing::Values(CustomCase{"SameName", "Beyond", "Beyond", true},
                      CustomCase{"NameDiffersInCase", "Beyond", "beyond", false},
                      CustomCase{"OtherName", "Beyond", "Cut", false},
                      CustomCase{"NoStyleComponent", nullptr, "Beyond", false}),
    [](const ::testing::TestParamInfo<CustomCase>& info) { return info.param.name; });

// The counterpart to the hidden fallback above: neither the style nor the properties know number
// 25, component 3 keeps its default visibility, and the line still shows.
TEST_F(Qor2dSectionDisplayTest, UnmatchedCustomValuesDrawWithComponentThree)
{
  const KyDbObjectId id = addSection([](QorDb2dSection& s) {
    s.addSegment({0, 0}, {1, 0}, {}, 15, 25, List::eLinework, false, false);
  });
  EXPECT_EQ(linesOf(id).size(), 1u);
}

struct RegionCase {
  const char* name;
  // A combination of region flags. The test sets or clears each of three flags from it, so the
  // outcome does not depend on the flags a new region starts with.
  std::uint16_t flags;
  // The pieces expected from the one segment. More than one piece may carry the same marker.
  std::vector<Drawn> lines;
};

class Qor2dSectionRegionTest : public Qor2dSectionDisplayTest,
                               public ::testing::WithParamInterface<RegionCase> {};

// Shorter names for the two flags, typed like RegionCase::flags so that they can be combined in
// the table below.
constexpr std::uint16_t kLinework = Qor2dSectionHatchRegion::kAppliesToLinework;
constexpr std::uint16_t kSubtractive = Qor2dSectionHatchRegion::kIsSubtractive;

// A line from (-5,0) to (15,0) under a region over (0,-1)-(10,1).
TEST_P(Qor2dSectionRegionTest, RegionsKeepOrHideTheLineWork)
{
  const RegionCase& c = GetParam();
  const KyDbObjectId id = addSection([&](QorDb2dSection& s) {
    s.addSegment({-5, 0}, {15, 0}, {}, 0, 0, List::eLinework, false, false);
    auto region = std::make_unique<Qor2dSectionHatchRegion>();
    region->setProfile(rectangle(0, -1, 10, 1));
    // A region without the subtractive flag keeps what lies inside it, one with the flag removes
    // that part. The line work flag decides whether the region touches this segment at all.
    for (auto flag :
         {Qor2dSectionHatchRegion::kAppliesToLinework, Qor2dSectionHatchRegion::kAppliesToSurface,
          Qor2dSectionHatchRegion::kIsSubtractive})
      region->setFlag(flag, (c.flags & flag) != 0);
    s.addHatchRegion(std::move(region));
  });
  EXPECT_EQ(linesOf(id), c.lines);
}

// The line runs from -5 to 15 and the region covers 0 to 10. Keeping leaves 0 to 10; hiding leaves
// -5 to 0 and 10 to 15, both under marker 2, since they are still one segment. A region for
// surfaces leaves the line whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, Qor2dSectionRegionTest,
    ::testing::Values(
        RegionCase{"KeepingRegionHidesWhatLiesOutside", kLinework, {{0, 0, 10, 0, 2}}},
        RegionCase{"HidingRegionCutsTwoPiecesUnderOneMarker",
                   kLinework | kSubtractive,
                   {{-5, 0, 0, 0, 2}, {10, 0, 15, 0, 2}}},
        RegionCase{"RegionForOtherListsLeavesLineWork",
                   Qor2dSectionHatchRegion::kAppliesToSurface | kSubtractive,
                   {{-5, 0, 15, 0, 2}}}),
    [](const ::testing::TestParamInfo<RegionCase>& info) { return info.param.name; });

// A region limited to another source object leaves this group's line work.
TEST_F(Qor2dSectionDisplayTest, RegionsOfOtherSourcesLeaveTheGroupAlone)
{
  const KyDbObjectId id = addSection([&](QorDb2dSection& s) {
    s.addSegment({-5, 0}, {15, 0}, {}, 0, 0, List::eLinework, false, false);
    auto region = std::make_unique<Qor2dSectionHatchRegion>();
    region->setProfile(rectangle(0, -1, 10, 1));
    region->setFlag(Qor2dSectionHatchRegion::kAppliesToLinework, true);
    region->setFlag(Qor2dSectionHatchRegion::kIsSubtractive, true);
    // The segment was added without a source, so it does not belong to the object named here.
    // Without this line the region would cut the segment as in the hiding case above.
    region->setObjectIds({styleId});
    s.addHatchRegion(std::move(region));
  });
  EXPECT_EQ(linesOf(id), (std::vector<Drawn>{{-5, 0, 15, 0, 2}}));
}

// A narrow hiding strip thousands of units tall still hides its piece of a
// line far from the strip's corners.
TEST_F(Qor2dSectionDisplayTest, TallHidingStripsHideTheirPieceFarFromTheirCorners)
{
  const KyDbObjectId id = addSection([&](QorDb2dSection& s) {
    s.addSegment({0, 8253}, {10, 8253}, {}, 0, 0, List::eLinework, false, false);
    auto region = std::make_unique<Qor2dSectionHatchRegion>();
    // The line at height 8253 is 1748 units below the top corners and 8254 above the bottom ones,
    // while the strip is half a unit wide. The cuts must still fall at 0.3 and 0.8, to the three
    // decimals that the recorder keeps.
    region->setProfile(rectangle(0.3, -1, 0.8, 10001));
    region->setFlag(Qor2dSectionHatchRegion::kAppliesToLinework, true);
    region->setFlag(Qor2dSectionHatchRegion::kIsSubtractive, true);
    s.addHatchRegion(std::move(region));
  });
  EXPECT_EQ(linesOf(id), (std::vector<Drawn>{{0, 8253, 0.3, 8253, 2}, {0.8, 8253, 10, 8253, 2}}));
}

// The profile has an area of 100 and the region takes the left half, so one hatch of 50 must
// arrive. The region cuts the hatch; it does not produce a second one.
TEST_F(Qor2dSectionDisplayTest, TheHatchCoversTheProfileLessHidingRegions)
{
  const KyDbObjectId id = addSection([&](QorDb2dSection& s) {
    s.setProfile(rectangle(0, 0, 10, 10));
    auto region = std::make_unique<Qor2dSectionHatchRegion>();
    region->setProfile(rectangle(0, 0, 5, 10));
    region->setFlag(Qor2dSectionHatchRegion::kAppliesToHatch, true);
    region->setFlag(Qor2dSectionHatchRegion::kIsSubtractive, true);
    s.addHatchRegion(std::move(region));
  });
  LineRecorder stream(&db);
  draw(id, stream);
  EXPECT_EQ(stream.hatches, 1);
  EXPECT_NEAR(stream.hatchedArea, 50, 1e-6);
}

// A keeping region limits the hatch to itself; a hiding one then takes its
// part away; a region for other lists leaves the hatch whole.
TEST_F(Qor2dSectionDisplayTest, KeepingRegionsLimitTheHatchToThemselves)
{
  // Draws a new section for each call and returns its hatched area. A pair gives the flags and the
  // top of a region from (0,0) to (5, top) on a profile of 10 by 10.
  const auto hatchedWith = [&](std::vector<std::pair<std::uint16_t, double>> regions) {
    const KyDbObjectId id = addSection([&](QorDb2dSection& s) {
      s.setProfile(rectangle(0, 0, 10, 10));
      for (const auto& [flags, top] : regions) {
        auto region = std::make_unique<Qor2dSectionHatchRegion>();
        region->setProfile(rectangle(0, 0, 5, top));
        // Flags are set or cleared one by one, so a region meant for line work cannot also reach
        // the hatch through a flag it had from the start.
        for (auto flag :
             {Qor2dSectionHatchRegion::kAppliesToHatch, Qor2dSectionHatchRegion::kAppliesToLinework,
              Qor2dSectionHatchRegion::kIsSubtractive})
          region->setFlag(flag, (flags & flag) != 0);
        s.addHatchRegion(std::move(region));
      }
    });
    LineRecorder stream(&db);
    draw(id, stream);
    EXPECT_EQ(stream.hatches, 1);
    return stream.hatchedArea;
  };
  // The three results follow from the rectangles: keeping 5 by 10 gives 50, hiding 5 by 5 of that
  // leaves 25, and a region for line work leaves the full 100. The second case has both kinds, so
  // it also shows that they combine.
  constexpr std::uint16_t kHatch = Qor2dSectionHatchRegion::kAppliesToHatch;
  EXPECT_NEAR(hatchedWith({{kHatch, 10}}), 50, 1e-6) << "kept to the region";
  EXPECT_NEAR(hatchedWith({{kHatch, 10}, {kHatch | kSubtractive, 5}}), 25, 1e-6)
      << "kept, less the hiding region";
  EXPECT_NEAR(hatchedWith({{kLinework, 10}}), 100, 1e-6) << "a region of the line work only";
}

// Without display properties (its own and the default ones gone) a section
// still shows its line work, erased lines too, in its own properties; its
// hatch and its surface and section lines are not drawn, yet they keep their
// markers.
TEST_F(Qor2dSectionDisplayTest, ADrawWithoutPropertiesShowsOnlyTheLineWorkAsItIs)
{
  const KyDbObjectId id = addSection([&](QorDb2dSection& s) {
    s.setProfile(rectangle(0, 0, 10, 10));
    // Surface, section and line work segments take markers in this order: 2, 3, then 4 and 5.
    s.addSegment({0, 1}, {1, 1}, {}, 0, 0, List::eSurface, false, false);
    s.addSegment({0, 2}, {1, 2}, {}, 0, 0, List::eSection, false, false);
    s.addSegment({0, 3}, {1, 3}, {}, 0, 0, List::eLinework, false, false);
    s.addSegment({0, 4}, {1, 4}, {}, 2, 0, List::eLinework, false, true); // erased
  });
  // The same section drawn with its properties serves as the reference: the hatch and the first
  // three lines show, and the erased line does not.
  LineRecorder with(&db);
  draw(id, with);
  EXPECT_EQ(with.hatches, 1);
  EXPECT_EQ(with.lines, (std::vector<Drawn>{{0, 1, 1, 1, 2}, {0, 2, 1, 2, 3}, {0, 3, 1, 3, 4}}));
  {
    // The block closes the erased properties before the next draw. From then on propsId leads to
    // an erased object, so changeProps would fail in the rest of this test.
    KyDbOpenGuard<QorDbDispProps2dSection> props(propsId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    ASSERT_EQ(props->erase(), Kymo::eOk);
  }
  LineRecorder without(&db);
  EXPECT_EQ(draw(id, without), 1);
  EXPECT_EQ(without.hatches, 0);
  // Markers 4 and 5 must not move up to 2 and 3 although the segments before them are no longer
  // drawn. The erased line appears because there is no hidden component left to hold it back.
  EXPECT_EQ(without.lines, (std::vector<Drawn>{{0, 3, 1, 3, 4}, {0, 4, 1, 4, 5}}));
}

/// A line recorder on which components of one colour fail to begin; it
/// counts how often they are tried.
class RefusingRecorder : public LineRecorder {
public:
  using LineRecorder::LineRecorder;
  // The test gives this colour to component 1. Another component with the same colour would be
  // refused and counted too.
  static constexpr std::uint16_t kRefusedColor = 201;
  // Refuses and counts one colour and leaves the other decisions, null included, to the base
  // stream. The override is const, which is why the counter is mutable.
  bool isComponentDrawable(const QorDispCompEnt* component) const override
  {
    if (component && component->colorIndex() == kRefusedColor) {
      ++refusals;
      return false;
    }
    return LineRecorder::isComponentDrawable(component);
  }
  mutable int refusals = 0;
};

// A component that fails to begin leaves its lines undrawn. One of the
// section's own is not tried again in that list; one that takes its
// properties from a material's component is tried each time its value comes
// back, as the material decides whether it draws.
TEST_F(Qor2dSectionDisplayTest, AComponentThatFailsToBeginIsTriedAgainOnlyForAMaterial)
{
  // The values alternate 1, 5, 1, 5 at heights 0 to 3 under markers 2 to 5. Value 1 thus comes
  // back after another component was in use, which is the moment when a second try could happen.
  const KyDbObjectId id = addSection([&](QorDb2dSection& s) {
    for (int i = 0; i < 2; ++i) {
      s.addSegment({0, 2.0 * i}, {1, 2.0 * i}, {}, 0, 0, List::eLinework, false, false);
      s.addSegment({0, 2.0 * i + 1}, {1, 2.0 * i + 1}, {}, 4, 0, List::eLinework, false, false);
    }
  });
  // Both passes draw the same section and set both properties, so the second does not depend on
  // what the first left behind.
  for (bool materialComponent : {false, true}) {
    SCOPED_TRACE(materialComponent ? "material's component" : "own component");
    changeProps([&](QorDbDispProps2dSection& props) {
      props.component(1)->setColorIndex(RefusingRecorder::kRefusedColor);
      props.component(1)->setUseMaterialComponent(materialComponent);
    });
    RefusingRecorder stream(&db);
    EXPECT_EQ(draw(id, stream), 1);
    // The lines at heights 0 and 2 are missing, and the others keep markers 3 and 5. The second
    // pass gives the same picture; just the number of tries differs, 1 against 2.
    EXPECT_EQ(stream.lines, (std::vector<Drawn>{{0, 1, 1, 1, 3}, {0, 3, 1, 3, 5}}));
    EXPECT_EQ(stream.refusals, materialComponent ? 2 : 1);
  }
}

/// A line recorder in the middle of a drag.
class DraggingRecorder : public LineRecorder {
public:
  using LineRecorder::LineRecorder;
  // This answer is the only difference from the plain recorder, so what is missing from its output
  // is left out because of the drag.
  bool isDragging() const override { return true; }
};

// While dragging only the groups' line work and the outline follow the
// cursor: no hatch, no surface or section lines.
TEST_F(Qor2dSectionDisplayTest, ADraggedSectionDrawsOnlyItsLineWorkAndOutline)
{
  const KyDbObjectId id = addSection([&](QorDb2dSection& s) {
    s.setProfile(rectangle(0, 0, 10, 10));
    s.addSegment({0, 0}, {1, 0}, {}, 0, 0, List::eLinework, false, false);
    s.addSegment({0, 1}, {1, 1}, {}, 0, 0, List::eSurface, false, false);
    s.addSegment({0, 2}, {1, 2}, {}, 0, 0, List::eSection, false, false);
    s.addSegment({0, 3}, {1, 3}, {}, 13, 0, List::eLinework, false, false);
  });
  // The draw without a drag comes first and shows that the hatch and the four segments are
  // visible, so their absence afterwards is due to the drag.
  LineRecorder still(&db);
  draw(id, still);
  EXPECT_EQ(still.hatches, 1);
  EXPECT_EQ(still.lines.size(), 4u);
  DraggingRecorder dragged(&db);
  draw(id, dragged);
  EXPECT_EQ(dragged.hatches, 0);
  // Each segment lies at its own height, so the heights alone identify them: 0 and 3 are in the
  // line work list, 1 is a surface line and 2 a section line.
  std::vector<double> heights;
  for (const Drawn& line : dragged.lines)
    heights.push_back(line.y1);
  EXPECT_EQ(heights, (std::vector<double>{0, 3}));
}

// A stream that asks for one marker gets that segment alone and no hatch.
TEST_F(Qor2dSectionDisplayTest, SingleMarkerStreamsGetOneSegment)
{
  const KyDbObjectId id = addSection([&](QorDb2dSection& s) {
    s.setProfile(rectangle(0, 0, 10, 10));
    s.addSegment({0, 0}, {1, 0}, {}, 0, 0, List::eLinework, false, false);
    s.addSegment({0, 0}, {2, 0}, {}, 0, 0, List::eLinework, false, false);
    s.addSegment({0, 0}, {3, 0}, {}, 13, 0, List::eLinework, false, false);
  });
  // The markers are 2, 3 and 4, so asking for 3 must give the second segment, the one that ends at
  // x = 2. The different lengths make a wrong choice visible.
  Recorder<QorStreamIntersect> single(&db, 3);
  draw(id, single);
  // The segment is reported under its own marker, 3, just as in a full draw.
  EXPECT_EQ(single.lines, (std::vector<Drawn>{{0, 0, 2, 0, 3}}));
  EXPECT_EQ(single.hatches, 0);
  LineRecorder all(&db);
  draw(id, all);
  EXPECT_EQ(all.lines.size(), 3u);
  EXPECT_EQ(all.hatches, 1);
}

/// Keeps the colour each line is drawn in.
class ColorRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Ignores the geometry. The colour has to be read during the call, as it belongs to the
  // component in use at that moment.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override
  {
    colors.push_back(currentColorIndex());
  }
  std::vector<int> colors;
};

// Line work of a source that has a material draws, in a view that shows
// materials, with the material's component its list selects; a source
// without material, and a component that doesn't use it, keep the
// section's own component.
TEST_F(Qor2dSectionDisplayTest, LineWorkOfASourceWithAMaterialTakesTheMaterialsComponent)
{
  // The mass element is the source with a material and the plain line the one without. Both have
  // to be in the database before the section is built, because segments refer to their source by
  // id.
  std::unique_ptr<QorDbMassElem> box = QorDbMassElem::create(kQorMassElemBox);
  box->setDatabaseDefaults(&db);
  box->setWidth(1);
  box->setDepth(1);
  box->setHeight(1);
  KyDbObjectId withMaterial, without;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(withMaterial, std::move(box)), Kymo::eOk);
    auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
    line->setDatabaseDefaults(&db);
    ASSERT_EQ(space->appendKyDbEntity(without, std::move(line)), Kymo::eOk);
  }
  const KyDbObjectId id = addSection([&](QorDb2dSection& s) {
    s.addSegment({0, 0}, {1, 0}, withMaterial, 0, 0, List::eLinework, false, false);
    s.addSegment({0, 1}, {1, 1}, without, 0, 0, List::eLinework, false, false);
    s.addSegment({0, 2}, {1, 2}, withMaterial, 0, 0, List::eSection, false, false);
  });
  // Four different colours tell four sources of properties apart: 3 and 4 for the section's own
  // line work and section lines, 5 and 6 for the material's line work and cut lines.
  changeProps([](QorDbDispProps2dSection& props) {
    props.component(1)->setColorIndex(3);  // default line work
    props.component(17)->setColorIndex(4); // section lines
  });
  auto materialProps = std::make_unique<QorDbDispPropsMaterial>();
  materialProps->setObjectDefaults(&db);
  materialProps->entityComponent(1)->setColorIndex(5); // line work
  materialProps->hatchComponent(0)->setColorIndex(6);  // cut lines
  KyDbObjectId materialPropsId;
  ASSERT_EQ(db.addObject(std::move(materialProps), materialPropsId), Kymo::eOk);
  // A local representation that leads to the material properties above. The stream gets its
  // address, so it has to live as long as the streams made in the lambda below.
  QorDbDispRepMaterial materialView;
  materialView.setDispPropsId(materialPropsId);
  const auto colors = [&](KyDbObjectId drawn) {
    ColorRecorder stream(&db);
    // Puts the stream in a view that shows materials. The section's representation is still the
    // one that draws.
    stream.pushMaterialDisplayRep(&materialView);
    EXPECT_EQ(draw(drawn, stream), 1);
    return stream.colors;
  };
  // Section lines are drawn first and take 6 from the material's hatch component 0. The line work
  // of the box follows with 5, and that of the plain line falls back to the section's 3.
  EXPECT_EQ(colors(id), (std::vector<int>{6, 5, 3}))
      << "the section segment first, then the line work by group";
  // Edit objects draw just their first segment, so one colour is expected although two segments
  // are added.
  const KyDbObjectId edit = addSection([&](QorDb2dSection& s) {
    s.setLineworkEdit(true, 2);
    s.addSegment({0, 0}, {4, 0}, withMaterial, 0, 0, List::eLinework, false, false);
    s.addSegment({0, 1}, {4, 1}, withMaterial, 0, 0, List::eLinework, false, false);
  });
  EXPECT_EQ(colors(edit), (std::vector<int>{5})) << "an edited line as its source's line work";
  // With the material switched off on components 1 and 17, the same sections must return to their
  // own colours: 4 for the section line and 3 for line work, edit object included.
  changeProps([](QorDbDispProps2dSection& props) {
    props.component(1)->setUseMaterial(false);
    props.component(17)->setUseMaterial(false);
  });
  EXPECT_EQ(colors(id), (std::vector<int>{4, 3, 3}));
  EXPECT_EQ(colors(edit), (std::vector<int>{3}));
}

// By default component 16 draws surface lines whatever their value, so this one shows although its
// value means erased. With the setting on, the value selects the component, and the one for erased
// lines is hidden.
TEST_F(Qor2dSectionDisplayTest, SurfaceLinesDrawWithTheirOwnComponentsOnlyWhenAsked)
{
  const KyDbObjectId id = addSection([&](QorDb2dSection& s) {
    s.addSegment({0, 0}, {1, 0}, {}, 2, 0, List::eSurface, false, false); // value 3: erased
  });
  EXPECT_EQ(linesOf(id).size(), 1u); // all with component 16
  changeProps([](QorDbDispProps2dSection& props) { props.setSurfaceLineworkByComponent(true); });
  EXPECT_EQ(linesOf(id).size(), 0u);
}

TEST_F(Qor2dSectionDisplayTest, SectionsMoveByTheirGripEditObjectsDoNot)
{
  KyDbOpenGuard<QorDbDispRep2dSection> rep(repId, KyDbOpenMode::eForRead);
  const KyDbObjectId id = addSection([](QorDb2dSection& s) { s.setLocation({1, 2, 0}); });
  const KyDbObjectId edit = addSection([](QorDb2dSection& s) { s.setLineworkEdit(true, 2); });
  KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForWrite);
  KyDbOpenGuard<QorDb2dSection> editObject(edit, KyDbOpenMode::eForWrite);
  // The same vectors go into three getGripPoints calls, which add to them. The count of 1 after
  // each check means that the edit object and the mask block reference added nothing.
  std::vector<KyGePoint3d> points;
  std::vector<int> modes, ids;
  rep->getGripPoints(section.get(), points, modes, ids);
  rep->getGripPoints(editObject.get(), points, modes, ids);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(points[0].isEqualTo(KyGePoint3d(1, 2, 0)));
  // A zero move of a section is refused with eZeroLength and not accepted as a move that changes
  // nothing. The next call, by one unit in x, takes the location from (1, 2, 0) to (2, 2, 0).
  EXPECT_EQ(rep->moveGripPointsAt(section.get(), {0}, KyGeVector3d(0, 0, 0)), Kymo::eZeroLength);
  EXPECT_EQ(rep->moveGripPointsAt(section.get(), {0}, KyGeVector3d(1, 0, 0)), Kymo::eOk);
  EXPECT_TRUE(section->location().isEqualTo(KyGePoint3d(2, 2, 0)));
  // Other objects are left alone.
  QorDbMaskBlockRef other;
  rep->getGripPoints(&other, points, modes, ids);
  EXPECT_EQ(points.size(), 1u);
  // Another kind of object answers eOk even though it is not moved, so a caller cannot take the
  // result as proof of a change.
  EXPECT_EQ(rep->moveGripPointsAt(&other, {0}, KyGeVector3d(1, 0, 0)), Kymo::eOk);
  EXPECT_TRUE(other.location().isEqualTo(KyGePoint3d::kOrigin));
}

// Every way of placing a section moves one of the drawing; an edit object,
// open for write beside it, stays where it was and still answers success.
TEST_F(Qor2dSectionDisplayTest, EditObjectsStayPutWhicheverWayTheyAreMoved)
{
  using Move = std::function<Kymo::ErrorStatus(QorDb2dSection&)>;
  // One way of placing a section and the location, x direction and normal it must have afterwards.
  // Cases start at (1, 2, 0) with the default directions.
  const struct {
    const char* name;
    Move move;
    KyGePoint3d location;
    KyGeVector3d xDirection, normal;
  } cases[] = {
      {"turned a quarter about the origin",
       [](QorDb2dSection& s) {
         // A quarter turn about the origin maps (x, y) to (-y, x): the location (1, 2) becomes
         // (-2, 1), and the x direction turns to the y axis. The normal is the axis of the turn
         // and stays.
         return s.transformBy(KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis));
       },
       {-2, 1, 0},
       {0, 1, 0},
       {0, 0, 1}},
      {"placed elsewhere",
       [](QorDb2dSection& s) {
         return s.setLocation({4, 5, 6});
       },
       {4, 5, 6},
       {1, 0, 0},
       {0, 0, 1}},
      {"stood up",
       [](QorDb2dSection& s) {
         // The vector given has length 2, but the stored normal is expected at unit length. The x
         // direction is already perpendicular to the new normal and is kept.
         return s.setNormal({0, -2, 0});
       },
       {1, 2, 0},
       {1, 0, 0},
       {0, -1, 0}},
      {"rotated in its plane",
       [](QorDb2dSection& s) { return s.setRotation(std::numbers::pi); },
       {1, 2, 0},
       {-1, 0, 0},
       {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addSection([](QorDb2dSection& s) { s.setLocation({1, 2, 0}); });
    const KyDbObjectId edit = addSection([](QorDb2dSection& s) {
      // The location is set before the object becomes an edit object, because afterwards
      // setLocation would leave it where it is.
      s.setLocation({1, 2, 0});
      s.setLineworkEdit(true, 2);
    });
    // Both objects are open for write together and get the same call. A change that reached the
    // edit object by way of the section would show in the checks below.
    KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForWrite);
    KyDbOpenGuard<QorDb2dSection> editObject(edit, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(section && editObject);
    EXPECT_EQ(c.move(*section), Kymo::eOk);
    EXPECT_TRUE(section->location().isEqualTo(c.location));
    EXPECT_TRUE(section->xDirection().isEqualTo(c.xDirection));
    EXPECT_TRUE(section->normal().isEqualTo(c.normal));
    // The same success as for the section, but the location and the directions keep their starting
    // values.
    EXPECT_EQ(c.move(*editObject), Kymo::eOk);
    EXPECT_TRUE(editObject->location().isEqualTo(KyGePoint3d(1, 2, 0)));
    EXPECT_TRUE(editObject->xDirection().isEqualTo(KyGeVector3d::kXAxis));
    EXPECT_TRUE(editObject->normal().isEqualTo(KyGeVector3d::kZAxis));
  }
}

TEST_F(Qor2dSectionDisplayTest, EditObjectsDrawTheirOneSegment)
{
  const KyDbObjectId edit = addSection([](QorDb2dSection& s) {
    s.setLineworkEdit(true, 2);
    s.addSegment({0, 0}, {4, 0}, {}, 4, 0, List::eLinework, false, false);
    s.addSegment({0, 1}, {4, 1}, {}, 4, 0, List::eLinework, false, false);
  });
  // One line arrives, the first segment, and under marker 0 instead of the 2 at which a section
  // starts counting.
  EXPECT_EQ(linesOf(edit), (std::vector<Drawn>{{0, 0, 4, 0, 0}}));
}

/// An edit object on the section changing the segment of the marker to the component.
KyDbObjectId addEdit(Qor2dSectionDisplayTest& test, KyDbObjectId section, std::uint32_t marker,
                     std::uint16_t component, bool added, bool erased);

// The section's segments lie at heights 0 to 3 and have markers 2 to 5, so the height tells
// afterwards which ones are left. Three edits name an existing segment, one a marker that does not
// exist, and one holds no segment.
TEST_F(Qor2dSectionDisplayTest, EditObjectsAreMergedIntoTheirSection)
{
  const KyDbObjectId id = addSection([](QorDb2dSection& s) {
    for (double y : {0, 1, 2, 3})
      s.addSegment({0, y}, {4, y}, {}, 0, 0, List::eLinework, false, false);
  });
  // Three kinds of change: giving a segment value 7, erasing a segment that belongs to the
  // section, and erasing one that was marked as added. The last two must end differently.
  const KyDbObjectId recolour = addEdit(*this, id, 2, 7, false, false);
  const KyDbObjectId erase = addEdit(*this, id, 3, 5, false, true);
  const KyDbObjectId unadd = addEdit(*this, id, 4, 5, true, true);
  const KyDbObjectId stray = addEdit(*this, id, 99, 5, false, false);
  const KyDbObjectId empty = addSection([&](QorDb2dSection& s) {
    s.setLineworkEdit(true, 2);
    s.setParentSectionId(id);
  });
  {
    // The block closes the section before the edit objects are opened to see what became of them.
    KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(section->applyEditObjects(), Kymo::eOk);
    std::vector<std::pair<double, int>> left;
    section->imp2d()->forEachSegmentInMarkerOrder([&](QorSectionSegment& s, std::int64_t) {
      // Packs value and modified mark into one number: 107 is value 7 and modified, 1 is value 1
      // and untouched.
      left.emplace_back(s.startPoint().y, s.component() + 100 * s.isModified());
    });
    // Height 0 was given value 7. Height 1 was erased and stays with value 3, the one for erased
    // lines. Height 2 was an added line and is gone altogether. Height 3 had no edit.
    EXPECT_EQ(left, (std::vector<std::pair<double, int>>{{0, 107}, {1, 103}, {3, 1}}));
  }
  for (KyDbObjectId merged : {recolour, erase, unadd}) {
    // Merging erases the edit objects, so the guard needs its third argument to open them. They
    // also lose their link to the section, which keeps them from being applied twice.
    KyDbOpenGuard<QorDb2dSection> edit(merged, KyDbOpenMode::eForRead, true);
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->isErased());
    EXPECT_TRUE(edit->parentSectionId().isNull());
  }
  // An edit whose marker names no segment, or that holds no segment, stays.
  for (KyDbObjectId kept : {stray, empty}) {
    KyDbOpenGuard<QorDb2dSection> left(kept, KyDbOpenMode::eForRead);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->parentSectionId(), id);
  }
}

KyDbObjectId addEdit(Qor2dSectionDisplayTest& test, KyDbObjectId section, std::uint32_t marker,
                     std::uint16_t component, bool added, bool erased)
{
  const KyDbObjectId id = test.addSection([&](QorDb2dSection& s) {
    s.setLineworkEdit(true, marker);
    s.setParentSectionId(section);
    // The caller names the value the segment should get, and addSegment takes one less, hence the
    // subtraction. The coordinates do not matter: the section finds its segment by marker and
    // keeps its own points.
    s.addSegment({0, 0}, {1, 0}, {}, component - 1, 0, List::eLinework, added, false);
  });
  // Erasing is done through the id once the object is in the database. An erased edit object still
  // counts for its section: it says that the segment is to be erased.
  if (erased) {
    KyDbOpenGuard<QorDb2dSection> edit(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(edit->erase(), Kymo::eOk);
  }
  return id;
}

/// A section with regions numbered 1, 2 and 5 over (0,0)-(1,1), (2,0)-(3,1)
/// and (4,0)-(5,1), the first keeping line work of one object only.
KyDbObjectId sectionWithRegions(Qor2dSectionDisplayTest& test, KyDbObjectId object)
{
  // The section lies at (10, 0, 0), so a test can tell coordinates within the section from those
  // in the drawing. The regions are unit squares with gaps between them.
  return test.addSection([&](QorDb2dSection& s) {
    s.setLocation({10, 0, 0});
    for (int i = 0; i < 3; ++i) {
      auto region = std::make_unique<Qor2dSectionHatchRegion>();
      region->setProfile(rectangle(2 * i, 0, 2 * i + 1, 1));
      region->setFlag(Qor2dSectionHatchRegion::kAppliesToLinework, true);
      if (i == 0)
        region->setObjectIds({object});
      s.addHatchRegion(std::move(region));
    }
    // The third region is renumbered once they are all in, which leaves a gap after 2. A mix-up of
    // a region's number with its place in the list then fails, and the next free number is 6.
    s.hatchRegionAt(2)->setNumber(5);
  });
}

std::vector<int> regionNumbers(KyDbObjectId id)
{
  // The numbers come in list order, not sorted, so a region that was removed and added again
  // appears at the end.
  KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForRead);
  std::vector<int> numbers;
  for (int i = 0; i < section->hatchRegionCount(); ++i)
    numbers.push_back(section->hatchRegionAt(i)->number());
  return numbers;
}

/// The region editor's record on the section; null when the edit didn't begin.
KyDbObjectId beginRegionEdit(KyDbObjectId section)
{
  // The edited section has to be set on the record before the edit begins, since the components
  // are made from its regions. The record then belongs to the edit and is found again by the
  // returned id.
  auto record = std::make_unique<QorDb2dSectionHatchRegionProfEditor>();
  record->editor()->setEditedObjectId(section);
  return qorBeginInplaceEdit(section, std::move(record));
}

/// The edit profiles of the editor's components by region number.
std::map<int, KyDbObjectId> editProfiles(KyDbObjectId editorId)
{
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
  std::map<int, KyDbObjectId> profiles;
  // An editor that cannot be opened gives an empty map. Indexing the map with a missing number
  // gives a null id, and the guard made from it fails the check that follows.
  for (int i = 0; editor && i < editor->editor()->componentCount(); ++i) {
    const auto* component =
        QorHatchRegionProfileEditorComponent::cast(editor->editor()->componentAt(i));
    profiles[component->regionNumber()] = component->objectId();
  }
  return profiles;
}

// After a reshape from 1 by 1 to 3 by 3 and a kept edit, region 1 has area 9 but the same flag and
// source ids, so just the outline is written back. Region 2 was not touched and keeps its area of
// 1.
TEST_F(Qor2dSectionDisplayTest, RegionEditsReshapeRegionsAndKeepTheirSettings)
{
  const KyDbObjectId id = sectionWithRegions(*this, styleId);
  const KyDbObjectId editorId = beginRegionEdit(id);
  ASSERT_FALSE(editorId.isNull()) << mOutput.take();
  std::map<int, KyDbObjectId> profiles = editProfiles(editorId);
  ASSERT_EQ(profiles.size(), 3u);
  ASSERT_TRUE(profiles.count(5));
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(profiles[1], KyDbOpenMode::eForWrite);
    ASSERT_TRUE(profile);
    // The edit profile lies at the section's location and its outline stays in the section's
    // coordinates. That is why the new outline below starts at (0, 0) and not at (10, 0).
    EXPECT_TRUE(profile->location().isEqualTo(KyGePoint3d(10, 0, 0)));
    EXPECT_FALSE(profile->data()->showInsertionPoint());
    EXPECT_TRUE(profile->data()->option(QorImpEditInPlaceProfile::kOptionBit3));
    ASSERT_EQ(profile->setProfile(rectangle(0, 0, 3, 3).get()), Kymo::eOk);
  }
  // The second argument keeps the changes when true and cancels the edit when false. The profile's
  // guard is closed by now, so its new outline has reached the section.
  EXPECT_EQ(qorEndInplaceEdits(&db, true), Kymo::eOk);
  KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForRead);
  const Qor2dSectionHatchRegion* first = section->hatchRegionByNumber(1);
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->profile()->area(), 9, 1e-9);
  EXPECT_TRUE(first->hasFlag(Qor2dSectionHatchRegion::kAppliesToLinework));
  EXPECT_EQ(first->objectIds(), KyDbObjectIdArray{styleId});
  EXPECT_NEAR(section->hatchRegionByNumber(2)->profile()->area(), 1, 1e-9);
}

// Erasing a region's edit profile takes the region away; a cancel adds the
// saved region again under the next number.
TEST_F(Qor2dSectionDisplayTest, ErasedRegionsComeBackOnCancelWithTheNextNumber)
{
  const KyDbObjectId id = sectionWithRegions(*this, styleId);
  const KyDbObjectId editorId = beginRegionEdit(id);
  ASSERT_FALSE(editorId.isNull()) << mOutput.take();
  {
    KyDbOpenGuard<KyDbEntity> profile(editProfiles(editorId)[2], KyDbOpenMode::eForWrite);
    ASSERT_TRUE(profile);
    ASSERT_EQ(profile->erase(), Kymo::eOk);
  }
  // Region 2 is gone as soon as the erased profile is closed, before the edit ends.
  EXPECT_EQ(regionNumbers(id), (std::vector<int>{1, 5}));
  {
    // Region 1 is reshaped as well, so one cancel has to cover both kinds of change: an outline to
    // put back and a whole region to add again.
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(editProfiles(editorId)[1],
                                                   KyDbOpenMode::eForWrite);
    ASSERT_EQ(profile->setProfile(rectangle(0, 0, 3, 3).get()), Kymo::eOk);
  }
  EXPECT_EQ(qorEndInplaceEdits(&db, false), Kymo::eOk);
  // Region 1 kept its number because it was never removed. The former region 2 comes back at the
  // end of the list as 6, one above the highest number in use, so an id by number does not survive
  // this path.
  EXPECT_EQ(regionNumbers(id), (std::vector<int>{1, 5, 6}));
  KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForRead);
  EXPECT_NEAR(section->hatchRegionByNumber(1)->profile()->area(), 1, 1e-9);
  EXPECT_NEAR(section->hatchRegionByNumber(6)->profile()->area(), 1, 1e-9);
}

// The edit profiles follow the section while it changes; a region taken
// away meanwhile leaves its edit profile as it was.
TEST_F(Qor2dSectionDisplayTest, EditProfilesFollowTheSection)
{
  const KyDbObjectId id = sectionWithRegions(*this, styleId);
  const KyDbObjectId editorId = beginRegionEdit(id);
  ASSERT_FALSE(editorId.isNull()) << mOutput.take();
  std::map<int, KyDbObjectId> profiles = editProfiles(editorId);
  {
    KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(section->removeHatchRegion(2), Kymo::eOk);
    section->hatchRegionByNumber(5)->setProfile(rectangle(4, 0, 6, 2));
    ASSERT_EQ(section->setLocation({20, 0, 0}), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbEditInPlaceProfile> followed(profiles[5], KyDbOpenMode::eForRead);
  ASSERT_TRUE(followed);
  EXPECT_TRUE(followed->location().isEqualTo(KyGePoint3d(20, 0, 0)));
  // The area of 4 is the new outline set on the section: changes run from the section to its
  // profile as well as the other way.
  EXPECT_NEAR(followed->profile()->area(), 4, 1e-9);
  // This profile's region is gone, so it no longer has anything to follow and keeps the old
  // location (10, 0, 0). It is not erased.
  KyDbOpenGuard<QorDbEditInPlaceProfile> orphan(profiles[2], KyDbOpenMode::eForRead);
  ASSERT_TRUE(orphan);
  EXPECT_TRUE(orphan->location().isEqualTo(KyGePoint3d(10, 0, 0)));
  EXPECT_EQ(qorEndInplaceEdits(&db, true), Kymo::eOk);
}

// No edited object was set on this editor, so there is no section to take regions from, and the
// call answers with an error instead of an empty list of components.
TEST_F(Qor2dSectionDisplayTest, OnlyASectionGetsRegionComponents)
{
  QorImp2dSectionHatchRegionProfEditor editor;
  EXPECT_EQ(editor.createComponents(), Kymo::eInvalidInput);
}

// A cancel puts back every setting of a reshaped region, not only its outline.
TEST_F(Qor2dSectionDisplayTest, ACancelledRegionEditBringsBackTheWholeRegion)
{
  const KyDbObjectId id = sectionWithRegions(*this, styleId);
  const KyDbObjectId editorId = beginRegionEdit(id);
  ASSERT_FALSE(editorId.isNull()) << mOutput.take();
  {
    // Changes settings of region 1 on the section itself, past its edit profile. The cancel
    // therefore has to take them from the saved region; the profile knows just the outline.
    KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForWrite);
    Qor2dSectionHatchRegion* first = section->hatchRegionByNumber(1);
    first->setFlag(Qor2dSectionHatchRegion::kAppliesToLinework, false);
    first->setObjectIds({});
  }
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(editProfiles(editorId)[1],
                                                   KyDbOpenMode::eForWrite);
    ASSERT_EQ(profile->setProfile(rectangle(0, 0, 3, 3).get()), Kymo::eOk);
  }
  EXPECT_EQ(qorEndInplaceEdits(&db, false), Kymo::eOk);
  // The numbers are unchanged, in contrast to the cancel after an erase: the region still exists
  // and is restored in place, so it needs no new number.
  EXPECT_EQ(regionNumbers(id), (std::vector<int>{1, 2, 5}));
  KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForRead);
  const Qor2dSectionHatchRegion* first = section->hatchRegionByNumber(1);
  EXPECT_NEAR(first->profile()->area(), 1, 1e-9);
  EXPECT_TRUE(first->hasFlag(Qor2dSectionHatchRegion::kAppliesToLinework));
  EXPECT_EQ(first->objectIds(), KyDbObjectIdArray{styleId});
}

// Copies between classes that are close but not the same are refused, and a refused copy leaves
// the target as it was: the component still has number 4. A source without values does overwrite:
// it clears the saved region and sets the number to 0.
TEST_F(Qor2dSectionDisplayTest, TheRegionEditorEditsProfilesAndCopiesOnlyItsOwnKind)
{
  const QorDb2dSectionHatchRegionProfEditor record;
  EXPECT_EQ(record.editStateClass(), QorEditStateInPlaceEditProfile::desc());
  EXPECT_NE(QorImp2dSectionHatchRegionProfEditor::cast(record.editor()), nullptr);
  QorImp2dSectionHatchRegionProfEditor editor;
  const QorImpInplaceEditor other;
  EXPECT_EQ(editor.copyFrom(&other), Kymo::eInvalidInput);
  EXPECT_EQ(editor.copyFrom(record.editor()), Kymo::eOk);
  QorHatchRegionProfileEditorComponent component;
  component.setRegionNumber(4);
  const QorInplaceEditorComponent plain;
  EXPECT_EQ(component.copyFrom(&plain), Kymo::eInvalidInput);
  EXPECT_EQ(component.regionNumber(), 4);
  // A source without a saved region leaves the copy without one.
  QorHatchRegionProfileEditorComponent empty;
  component.setSavedRegion(std::make_unique<Qor2dSectionHatchRegion>());
  ASSERT_EQ(component.copyFrom(&empty), Kymo::eOk);
  EXPECT_EQ(component.savedRegion(), nullptr);
  EXPECT_EQ(component.regionNumber(), 0);
}

// The saved region and number survive a native round trip, not DXF.
TEST_F(Qor2dSectionDisplayTest, RegionComponentsFileTheirSavedRegionNatively)
{
  QorHatchRegionProfileEditorComponent source;
  auto saved = std::make_unique<Qor2dSectionHatchRegion>();
  saved->setProfile(rectangle(0, 0, 2, 2));
  saved->setFlag(Qor2dSectionHatchRegion::kIsSubtractive, true);
  source.setSavedRegion(std::move(saved));
  source.setRegionNumber(5);
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
  ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
  // The same filer is read from its start. Nothing left over at the end shows that the saved
  // region and the number were read exactly as written.
  filer.rewind();
  QorHatchRegionProfileEditorComponent read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_EQ(filer.bytesRemaining(), 0u);
  EXPECT_EQ(read.regionNumber(), 5);
  ASSERT_NE(read.savedRegion(), nullptr);
  EXPECT_TRUE(read.savedRegion()->hasFlag(Qor2dSectionHatchRegion::kIsSubtractive));
  EXPECT_NEAR(read.savedRegion()->profile()->area(), 4, 1e-9);

  // The DXF reading succeeds and uses up the record, yet the component has its starting values: no
  // region and number 0. A region edit can therefore not be carried over through DXF.
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &db);
  ASSERT_EQ(source.dxfOutFields(&dxf), Kymo::eOk);
  dxf.rewind();
  QorHatchRegionProfileEditorComponent fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Kymo::eOk);
  EXPECT_TRUE(dxf.atEOF());
  EXPECT_EQ(fromDxf.savedRegion(), nullptr);
  EXPECT_EQ(fromDxf.regionNumber(), 0);

  // The copy must hold a region of its own. If both components pointed to one region, a change or
  // release through one would reach the other.
  QorHatchRegionProfileEditorComponent copy;
  ASSERT_EQ(copy.copyFrom(&read), Kymo::eOk);
  EXPECT_EQ(copy.regionNumber(), 5);
  ASSERT_NE(copy.savedRegion(), nullptr);
  EXPECT_NE(copy.savedRegion(), read.savedRegion());
}

// Older properties held 14 fixed components and no hatch settings.
TEST_F(Qor2dSectionDisplayTest, OlderPropertiesGainTheMissingComponents)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
  QorDbDispProps2dSection plain;
  // The qualified call writes the base class part alone. The rest of the record is then written by
  // hand in the older layout: the version and two arrays, with nothing after them.
  plain.QorDbDispProps::qdfOutFields(&filer);
  filer.writeInt16(30);
  QorImpArray fixed, custom;
  fixed.setName("QOR_DISPLAY_COMPONENTS");
  // The record fills places 0 to 13; places 14 to 17 have to come from the reader with the
  // built-in defaults, as does the hatch, solid in colour 9.
  for (int i = 0; i < 14; ++i)
    fixed.append(std::make_unique<QorDispCompEnt>());
  custom.setName("QOR_CUSTOM_DISPLAY_COMPONENTS");
  auto named = std::make_unique<QorDispComp2dSection>();
  named->setName("Cut");
  custom.append(std::move(named));
  fixed.qdfOutFields(&filer);
  custom.qdfOutFields(&filer);
  filer.rewind();
  QorDbDispProps2dSection read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  // No bytes may remain, so at version 30 the reader must stop after the custom components and not
  // look for a hatch array.
  EXPECT_EQ(filer.bytesRemaining(), 0u);
  ASSERT_NE(read.component(17), nullptr);
  EXPECT_TRUE(read.component(16)->useMaterial());
  EXPECT_TRUE(read.component(17)->useMaterial());
  EXPECT_EQ(read.component(14)->colorIndex(), 1);
  EXPECT_EQ(read.hatchComponent()->patternType(), QorDispCompHatch::kSolidFill);
  EXPECT_EQ(read.hatchComponent()->colorIndex(), 9);
  ASSERT_EQ(read.customComponentCount(), 1);
  EXPECT_EQ(read.customComponentAt(0)->name(), "Cut");
}

// An older DXF record holds 16 fixed components: the two it lacks are added
// with their defaults; the sixteen it holds keep what they were given.
TEST_F(Qor2dSectionDisplayTest, OlderDxfPropertiesGainTheTwoMissingComponents)
{
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &db);
  QorDbDispProps2dSection plain;
  ASSERT_EQ(plain.QorDbDispProps::dxfOutFields(&dxf), Kymo::eOk);
  ASSERT_EQ(qorDxfOutVersion(&dxf, "QorDbDispProps2dSection", 30), Kymo::eOk);
  QorImpArray fixed, custom;
  fixed.setName("QOR_DISPLAY_COMPONENTS");
  for (int i = 0; i < 16; ++i) {
    auto component = std::make_unique<QorDispCompEnt>();
    // A colour per place makes a component recognisable after reading: place 13 must have 33 and
    // place 15 must have 35. The built-in colour of places 14 and 15 is 1, so it would show at
    // once if defaults replaced what was read.
    component->setColorIndex(std::uint16_t(20 + i));
    fixed.append(std::move(component));
  }
  custom.setName("QOR_CUSTOM_DISPLAY_COMPONENTS");
  auto named = std::make_unique<QorDispComp2dSection>();
  named->setName("Cut");
  custom.append(std::move(named));
  ASSERT_EQ(fixed.dxfOutSubObjects(&dxf), Kymo::eOk);
  ASSERT_EQ(custom.dxfOutSubObjects(&dxf), Kymo::eOk);
  dxf.rewind();
  QorDbDispProps2dSection read;
  ASSERT_EQ(read.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  ASSERT_NE(read.component(17), nullptr);
  for (int index : {0, 1, 13, 14, 15})
    EXPECT_EQ(read.component(index)->colorIndex(), 20 + index) << index;
  // The two added components are compared with a newly made one that has the same defaults
  // applied, not with fixed numbers, so the test follows the defaults of the database.
  QorDispCompEnt fresh;
  fresh.applyObjectDefaults(&db);
  fresh.setDatabaseDefaults(&db);
  for (int index : {16, 17}) {
    EXPECT_EQ(read.component(index)->colorIndex(), fresh.colorIndex()) << index;
    EXPECT_EQ(read.component(index)->useMaterial(), fresh.useMaterial()) << index;
  }
  ASSERT_EQ(read.customComponentCount(), 1);
  EXPECT_EQ(read.customComponentAt(0)->name(), "Cut");
}

TEST_F(Qor2dSectionDisplayTest, PropertiesKeepCustomComponentsAndFlagsThroughFiling)
{
  QorDbDispProps2dSection source;
  auto named = std::make_unique<QorDispComp2dSection>();
  named->setName("Cut");
  source.addCustomComponent(std::move(named));
  // Just one of the two settings is switched on, so a reader that mixed them up would fail on the
  // other, which must stay off.
  source.setAlternateMaterialLinework(true);
  source.hatchComponent()->setColorIndex(4);
  KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, &db);
  ASSERT_EQ(source.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorDbDispProps2dSection read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_TRUE(read.alternateMaterialLinework());
  EXPECT_FALSE(read.surfaceLineworkByComponent());
  // Finding the component by name must lead to the same object as its place, not to a copy.
  EXPECT_EQ(read.customComponentNamed("Cut"), read.customComponentAt(0));
  EXPECT_EQ(read.hatchComponent()->colorIndex(), 4);

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &db);
  ASSERT_EQ(source.dxfOutFields(&dxf), Kymo::eOk);
  dxf.rewind();
  QorDbDispProps2dSection fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_EQ(fromDxf.customComponentCount(), 1);
  EXPECT_EQ(fromDxf.hatchComponent()->colorIndex(), 4);
}

// A custom component removed by place leaves the others in their order; a
// place outside the list changes nothing.
TEST_F(Qor2dSectionDisplayTest, ACustomComponentRemovedByPlaceLeavesTheOthers)
{
  QorDbDispProps2dSection props;
  for (const char* name : {"Cut", "Beyond", "Hidden"}) {
    auto custom = std::make_unique<QorDispComp2dSection>();
    custom->setName(name);
    props.addCustomComponent(std::move(custom));
  }
  // With three components the places are 0 to 2, so -1 and 3 are the nearest ones outside. The
  // list is still complete when the removal below is made.
  for (int outside : {-1, 3})
    EXPECT_EQ(props.removeCustomComponentAt(outside), Kymo::eInvalidInput) << outside;
  // Removes the middle one, so a neighbour on either side has to stay in order: place 1 now holds
  // the component that was at 2.
  ASSERT_EQ(props.removeCustomComponentAt(1), Kymo::eOk);
  ASSERT_EQ(props.customComponentCount(), 2);
  EXPECT_EQ(props.customComponentAt(0)->name(), "Cut");
  EXPECT_EQ(props.customComponentAt(1)->name(), "Hidden");
  EXPECT_EQ(props.customComponentNamed("Beyond"), nullptr);
}

// Damaged records with the wrong number of fixed components are refused.
TEST_F(Qor2dSectionDisplayTest, PropertiesWithTooFewComponentsAreRefused)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
  QorDbDispProps2dSection plain;
  plain.QorDbDispProps::qdfOutFields(&filer);
  // At version 40 the record goes on after the two arrays with a hatch array and a 16-bit value.
  // They are written here too, which leaves the number of fixed components, 1, as what the reader
  // has to refuse.
  filer.writeInt16(40);
  QorImpArray fixed, empty, hatch;
  fixed.append(std::make_unique<QorDispCompEnt>());
  hatch.append(std::make_unique<QorDispCompHatch>());
  // The order is that of the record: fixed, custom, hatch. The custom array may be empty.
  for (const QorImpArray* array : {&fixed, &empty, &hatch})
    array->qdfOutFields(&filer);
  filer.writeUInt16(0);
  filer.rewind();
  QorDbDispProps2dSection read;
  EXPECT_NE(read.qdfInFields(&filer), Kymo::eOk);
  // A refused record must not leave a short list behind: code that asks for a component by number
  // still gets one at the last place, 17.
  EXPECT_NE(read.component(17), nullptr);
}

} // namespace
