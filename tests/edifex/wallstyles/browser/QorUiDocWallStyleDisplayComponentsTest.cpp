// QorUiDocWallStyleDisplayComponentsTest.cpp - the display components that a
// wall style's own plan and model display properties keep per component
// follow the components as they are added, inserted, removed and moved;
// the representations' defaults, shared by every style, stay as they were.
#include <ostream>
#include <string>

#include "QorSampleStyleOverrides.h"
#include "QorUiCmdWallStyle.h"
#include "QorUiDocWallStyleCompFixture.h"

namespace {

class QorUiDocWallStyleDisplayComponentsTest : public QorUiDocWallStyleCompFixture {
protected:
  /// The document over a sample style ("Mason": mainwall in colour 223 with
  /// "AR-CONC", someline in 183 with "HONEY"), current `current`.
  void startSample(const char* name, int current)
  {
    // The samples must exist before the lookup by name. The document is then initialised directly
    // on the style found, without start(), so the recorder is not cleared here.
    qorHardwireSampleWallStyles();
    style = doc.findStyleByName(name, drawing());
    ASSERT_FALSE(style.isNull());
    ASSERT_TRUE(doc.init(&owner, style, drawing()));
    doc.setCurrentComponent(nullptr, current, false);
  }
  std::string planColours() const { return qorTestPlanColours(style); }
  std::string planHatches() const { return qorTestPlanHatches(style); }
  std::string modelColours() const { return qorTestModelColours(style); }
};

// The three display strings hold one entry per component, separated by spaces in component order.
// They line up with the names entry by entry.
struct DisplayCase {
  const char* name;
  int current;
  void (*edit)(QorUiDocWallStyleCompBase&);
  const char* names;
  const char* planColours;
  const char* planHatches;
  const char* modelColours;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DisplayCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DisplayCase& c, std::ostream* out)
{
  *out << c.name;
}

// The parameter is added in a class of its own, which leaves the base fixture usable by the plain
// TEST_F cases below.
class DisplayEdit : public QorUiDocWallStyleDisplayComponentsTest,
                    public testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayEdit, DisplayComponentsFollowTheirComponents)
{
  // Names, plan and model are compared after one edit, so a display that stays behind shows up as
  // a mismatch. Adding with mainwall current must turn "223 183" into "223 223 183" in both plan
  // and model, with the hatch repeated likewise.
  const DisplayCase& c = GetParam();
  startSample("Mason", c.current);
  c.edit(doc);
  std::string names;
  for (int i = 0; i < doc.componentCount(); ++i)
    names += (i ? " " : "") + at(i).name();
  EXPECT_EQ(names, c.names);
  EXPECT_EQ(planColours(), c.planColours);
  EXPECT_EQ(planHatches(), c.planHatches);
  EXPECT_EQ(modelColours(), c.modelColours);
}

// The edits are lambdas without captures, since the field is a plain function pointer. Case names
// become part of the test names, so they must be unique and contain no spaces. With two
// components, index 2 is the first one outside the list, and moving up from 0 has nowhere to go;
// both must leave names and displays as they were.
INSTANTIATE_TEST_SUITE_P(
    MasonStyle, DisplayEdit,
    testing::Values(DisplayCase{"AddCopiesTheCurrentDisplayAfterIt", 0,
                                [](QorUiDocWallStyleCompBase& d) { d.addComponent(true); },
                                "mainwall mainwall someline", "223 223 183",
                                "AR-CONC AR-CONC HONEY", "223 223 183"},
                    DisplayCase{"AddCopiesTheLastDisplayAtTheEnd", 1,
                                [](QorUiDocWallStyleCompBase& d) { d.addComponent(true); },
                                "mainwall someline someline", "223 183 183", "AR-CONC HONEY HONEY",
                                "223 183 183"},
                    DisplayCase{"RemoveTakesTheDisplayAlong", 0,
                                [](QorUiDocWallStyleCompBase& d) { d.removeComponent(0, true); },
                                "someline", "183", "HONEY", "183"},
                    DisplayCase{"RemovingOutsideTheListKeepsEveryDisplay", 0,
                                [](QorUiDocWallStyleCompBase& d) { d.removeComponent(2, true); },
                                "mainwall someline", "223 183", "AR-CONC HONEY", "223 183"},
                    DisplayCase{"MovingDownTradesTheDisplays", 0,
                                [](QorUiDocWallStyleCompBase& d) { d.moveComponentDown(true); },
                                "someline mainwall", "183 223", "HONEY AR-CONC", "183 223"},
                    DisplayCase{"MovingUpTradesTheDisplays", 1,
                                [](QorUiDocWallStyleCompBase& d) { d.moveComponentUp(true); },
                                "someline mainwall", "183 223", "HONEY AR-CONC", "183 223"},
                    DisplayCase{"MovingUpAtTheStartChangesNothing", 0,
                                [](QorUiDocWallStyleCompBase& d) { d.moveComponentUp(true); },
                                "mainwall someline", "223 183", "AR-CONC HONEY", "223 183"}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

TEST_F(QorUiDocWallStyleDisplayComponentsTest,
       AnInsertedComponentGetsResetDisplayDrawnByItsMaterial)
{
  // The place given to the insertion is the component it follows: 0 puts N at index 1, between
  // mainwall and someline. That is why the new display is read at index 1 below and its neighbour
  // at 0.
  startSample("Mason", 0);
  ASSERT_TRUE(doc.insertComponent(qorTestComponent("N", 1.0, 2.0, 9), 0, true));
  // The drawing's default colour: by block (0).
  EXPECT_EQ(planColours(), "223 0 183");
  EXPECT_EQ(modelColours(), "223 0 183");
  KyDbOpenGuard<QorDbDispPropsWallPlan> plan(qorTestOwnProps<QorDbDispPropsWallPlan>(style),
                                             KyDbOpenMode::eForRead);
  ASSERT_TRUE(plan);
  // The hatch is cast to the base type because a braced list in a range-based for needs one common
  // element type.
  for (const QorDispCompEnt* made :
       {plan->entityAt(1), static_cast<QorDispCompEnt*>(plan->hatchAt(1))}) {
    EXPECT_TRUE(made->useMaterial());
    EXPECT_TRUE(made->useMaterialComponent());
  }
  // The neighbour keeps its own setting, so the material flags above belong to the insertion and
  // are not spread over the whole style.
  EXPECT_FALSE(plan->entityAt(0)->useMaterial());
  // Comparing with a freshly built hatch keeps the check independent of what the default pattern
  // is called.
  EXPECT_EQ(plan->hatchAt(1)->patternName(), QorDispCompHatch().patternName());
}

TEST_F(QorUiDocWallStyleDisplayComponentsTest, MovingInAStyleOfNoDisplayOfItsOwnLeavesTheDefaults)
{
  // The plan representation's own properties serve every style without any.
  startSample("ExtMason", 0);
  // Kept outside the blocks because the same properties are opened again after the move. Each
  // block ends its guard first, so nothing here still holds them open while the document edits.
  KyDbObjectId defaults;
  {
    KyDbOpenGuard<QorDbDispRep> rep(qorWorkingDispRepId(QorDbDispRepWallPlan::desc()),
                                    KyDbOpenMode::eForRead);
    ASSERT_TRUE(rep);
    defaults = rep->dispPropsId();
  }
  {
    KyDbOpenGuard<QorDbDispPropsWallPlan> plan(defaults, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(plan);
    // Two entries match the two component places the move trades. Colours 1 and 2 make a wrong
    // exchange visible, as it would read back 2 and 1.
    plan->setComponentCount(2);
    plan->entityAt(0)->setColorIndex(1);
    plan->entityAt(1)->setColorIndex(2);
  }
  doc.moveComponentDown(true);
  // Shows that the move really took place. If it had done nothing, the unchanged defaults below
  // would prove nothing.
  EXPECT_EQ(doc.currentComponent(), 1);
  KyDbOpenGuard<QorDbDispPropsWallPlan> plan(defaults, KyDbOpenMode::eForRead);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->entityAt(0)->colorIndex(), 1);
  EXPECT_EQ(plan->entityAt(1)->colorIndex(), 2);
}

TEST_F(QorUiDocWallStyleDisplayComponentsTest, TheDisplayOfACopyReopensFromQdfAndDxf)
{
  // With someline current at index 1, adding copies it to the end, so the drawing written out
  // holds colours 223, 183 and 183.
  startSample("Mason", 1);
  doc.addComponent(true);
  for (const char* extension : {".qdf", ".dxf"}) {
    SCOPED_TRACE(extension);
    // Each format is read into a fresh database, so the second pass cannot find the style left by
    // the first.
    KyDbDatabase reread(false);
    ASSERT_EQ(qorTestRoundTrip(*drawing(), std::string("display") + extension, reread), Kymo::eOk);
    // The lookup goes to the reread database, not to the document, which stays on the drawing that
    // was written. The style's id differs there, so it has to be found by name.
    const KyDbObjectId read = QorUiDocWallStyleCompBase::findStyleByName("Mason", &reread);
    EXPECT_EQ(qorTestPlanColours(read), "223 183 183");
    EXPECT_EQ(qorTestPlanHatches(read), "AR-CONC HONEY HONEY");
    EXPECT_EQ(qorTestModelColours(read), "223 183 183");
  }
}

} // namespace
