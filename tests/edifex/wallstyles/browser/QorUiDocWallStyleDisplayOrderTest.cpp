// QorUiDocWallStyleDisplayOrderTest.cpp - a style's own plan and model display
// components stay with their wall components whichever component is removed
// (not only the current one) and when two components far apart trade places;
// an inserted component's display lies on the drawing's layer 0, by block.
#include <ostream>
#include <string>

#include "QorUiCmdWallStyle.h"
#include "QorUiDocWallStyleCompFixture.h"

namespace {

/// The "Mason" sample style grown to three components, their own plan and
/// model outlines coloured 1, 2 and 3 so that each can be told apart.
class DisplayOrderTest : public QorUiDocWallStyleCompFixture {
protected:
  // Adding with mainwall current gives mainwall, mainwall and someline, where the first two share
  // both name and display colours. Recolouring and renaming them makes each one distinct;
  // otherwise a mix-up of the first two would go unnoticed.
  void SetUp() override
  {
    QorUiDocWallStyleCompFixture::SetUp();
    qorHardwireSampleWallStyles();
    style = doc.findStyleByName("Mason", drawing());
    ASSERT_FALSE(style.isNull());
    ASSERT_TRUE(doc.init(&owner, style, drawing()));
    doc.setCurrentComponent(nullptr, 0, false);
    doc.addComponent(false);
    ASSERT_EQ(doc.componentCount(), 3);
    colour<QorDbDispPropsWallPlan>();
    colour<QorDbDispPropsWallModel>();
    doc.setComponentName(0, "one", false);
    doc.setComponentName(1, "two", false);
    doc.setComponentName(2, "three", false);
    // Checks the starting point, so that a failure in a later comparison can be put down to the
    // edit alone.
    ASSERT_EQ(shown(), "one two three / 1 2 3 / 1 2 3");
  }
  // Serves plan and model alike, as both offer componentCount() and entityAt(). The properties are
  // opened for write and released when the guard leaves scope, before shown() reads them.
  template <class Props> void colour()
  {
    KyDbOpenGuard<Props> props(qorTestOwnProps<Props>(style), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    // The display must already have grown along with the added component, because the loop below
    // writes to indexes 0 to 2.
    ASSERT_EQ(props->componentCount(), 3);
    for (int i = 0; i < 3; ++i)
      props->entityAt(i)->setColorIndex(std::uint16_t(i + 1));
  }
  /// The names, then the plan colours, then the model colours.
  std::string shown() const
  {
    std::string names;
    // The count comes from the document and the names from the style itself, so the string also
    // depends on the two agreeing.
    for (int i = 0; i < doc.componentCount(); ++i)
      names += (i ? " " : "") + at(i).name();
    return names + " / " + qorTestPlanColours(style) + " / " + qorTestModelColours(style);
  }
};

// The expected string has the layout of shown(): "two three / 2 3 / 2 3" means that both names
// kept their plan and model colours.
struct OrderCase {
  const char* name;
  int current;
  void (*edit)(QorUiDocWallStyleCompBase&);
  const char* shown;
};

// Makes GoogleTest print a failing case by its name. It must share a namespace with OrderCase to
// be found.
void PrintTo(const OrderCase& c, std::ostream* out)
{
  *out << c.name;
}

class DisplayOrder : public DisplayOrderTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(DisplayOrder, TheDisplayStaysWithItsComponent)
{
  const OrderCase& c = GetParam();
  // Replaces the current index 0 left by SetUp(). Several cases edit a component other than this
  // one, which tells the index passed in from the current index.
  doc.setCurrentComponent(nullptr, c.current, false);
  c.edit(doc);
  EXPECT_EQ(shown(), c.shown);
}

// Removing index 0 while 2 is current must leave colours "2 3"; dropping the current component's
// display instead would leave "1 2". The index -1 removes the current one. The swap of the two
// ends is tried with its arguments both ways round, and index 3 is just past the end.
INSTANTIATE_TEST_SUITE_P(
    ThreeComponents, DisplayOrder,
    testing::Values(
        OrderCase{"RemovingTheFirstWhileTheLastIsCurrent", 2,
                  [](QorUiDocWallStyleCompBase& d) { d.removeComponent(0, true); },
                  "two three / 2 3 / 2 3"},
        OrderCase{"RemovingTheLastWhileTheFirstIsCurrent", 0,
                  [](QorUiDocWallStyleCompBase& d) { d.removeComponent(2, true); },
                  "one two / 1 2 / 1 2"},
        OrderCase{"RemovingTheCurrentMiddleOne", 1,
                  [](QorUiDocWallStyleCompBase& d) { d.removeComponent(-1, true); },
                  "one three / 1 3 / 1 3"},
        OrderCase{"SwappingTheFirstAndTheLast", 1,
                  [](QorUiDocWallStyleCompBase& d) { EXPECT_TRUE(d.swapComponents(0, 2)); },
                  "three two one / 3 2 1 / 3 2 1"},
        OrderCase{"SwappingTheLastAndTheFirst", 1,
                  [](QorUiDocWallStyleCompBase& d) { EXPECT_TRUE(d.swapComponents(2, 0)); },
                  "three two one / 3 2 1 / 3 2 1"},
        OrderCase{"SwappingPastTheEndChangesNothing", 1,
                  [](QorUiDocWallStyleCompBase& d) { EXPECT_TRUE(d.swapComponents(0, 3)); },
                  "one two three / 1 2 3 / 1 2 3"}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(DisplayOrderTest, AnInsertedComponentsDisplayTakesTheDrawingsLayerZeroByBlock)
{
  // Place 0 means after the first component, so the new display is at index 1 in plan and model.
  ASSERT_TRUE(doc.insertComponent(qorTestComponent("new", 1.0, 2.0, 9), 0, false));
  KyDbOpenGuard<QorDbDispPropsWallPlan> plan(qorTestOwnProps<QorDbDispPropsWallPlan>(style),
                                             KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbDispPropsWallModel> model(qorTestOwnProps<QorDbDispPropsWallModel>(style),
                                               KyDbOpenMode::eForRead);
  // Both guards have to be open before the list below is built, and to stay open through the loop,
  // since its pointers lead into the opened properties.
  ASSERT_TRUE(plan && model);
  // Pairs each component with a label, so a failure in the shared loop names the outline or hatch
  // concerned.
  struct Made {
    const char* what;
    const QorDispCompEnt* component;
  };
  for (const Made& made :
       {Made{"plan outline", plan->entityAt(1)}, Made{"plan hatch", plan->hatchAt(1)},
        Made{"model outline", model->entityAt(1)}}) {
    SCOPED_TRACE(made.what);
    ASSERT_NE(made.component, nullptr);
    EXPECT_EQ(made.component->layerId(), drawing()->layerZero());
    EXPECT_EQ(made.component->linetypeId(), drawing()->byBlockLinetype());
  }
}

} // namespace
