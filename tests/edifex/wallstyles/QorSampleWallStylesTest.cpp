// QorSampleWallStylesTest.cpp - "QorWall Hardwire": the nine sample wall
// styles added once, a name there already kept, components and plan and
// model display as the samples give them.
#include "QorUiCmdWallStyle.h"

#include "QorDbDispRepWallModel.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbWallStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorImpArray.h"
#include "QorOverride.h"

namespace {

// Runs the QorWall command with its Hardwire option on a test drawing and reads back the wall
// styles it leaves there. Styles are looked up by name in the drawing's dictionary and opened for
// reading; their display settings are reached through the style's overrides, each pairing a
// representation with a properties object. The names here drive the check of the command's
// messages, so they must be spelled as the command prints them. One test calls the function behind
// the command directly and expects a refusal.
constexpr const char* kSampleNames[] = {"Cavity",   "Mason",          "ExtMason",
                                        "Ombrel",   "CementBottom",   "Test",
                                        "Interior", "SimpleVariable", "ComplexVariable"};

class QorSampleWallStylesTest : public QorEdifexDocumentTest {
protected:
  // Gives a null id both when the dictionary isn't there and when the name isn't in it, so a
  // caller can test for a missing style with isNull.
  KyDbObjectId styleId(const char* name) const
  {
    QorDictWallStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(false))
      styles.getAt(name, id);
    return id;
  }
  /// The display properties of the style's override of that class; null without.
  template <class Props> KyDbObjectId overrideProps(const QorDbWallStyle& style) const
  {
    // A style may have no overrides array at all, which the loop condition allows for.
    const QorImpArray* overrides = style.overrides();
    // Entries of other override kinds are passed over by the cast. The class is then settled by
    // opening the properties object as Props: the guard stays empty for an object of another
    // class, and the search goes on.
    for (int i = 0; overrides && i < overrides->count(); ++i)
      if (const auto* props = QorOverrideDispProps::cast(overrides->at(i)))
        if (KyDbOpenGuard<Props> found(props->dispPropsId(), KyDbOpenMode::eForRead); found)
          return props->dispPropsId();
    return {};
  }
};

TEST_F(QorSampleWallStylesTest, TwiceAddsTheNineOnceAndKeepsAMasonThereBefore)
{
  {
    // The style is put there in capitals and without components. Finding it as "Mason" below shows
    // that names match in any letters, and its emptiness makes an overwrite visible.
    QorDictWallStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    ASSERT_EQ(styles.setAt("MASON", styles.createRecord()), Kymo::eOk);
  }
  const KyDbObjectId before = styleId("Mason");
  // The two outputs are kept apart because the messages differ: the first run adds eight styles
  // and finds Mason, the second finds all nine.
  const std::string first = runCommand("QorWall", {"Hardwire", ""});
  const std::string second = runCommand("QorWall", {"Hardwire", ""});
  for (const char* name : kSampleNames) {
    SCOPED_TRACE(name);
    const std::string added = "Hardwired wallstyle \"" + std::string(name) + "\".";
    const std::string there = "Wallstyle \"" + std::string(name) + "\" already there.";
    const bool mason = std::string(name) == "Mason";
    // Both messages are checked for each name, present or absent, so a style reported as added and
    // as already there would fail.
    EXPECT_EQ(first.find(added) != std::string::npos, !mason) << first;
    EXPECT_EQ(first.find(there) != std::string::npos, mason) << first;
    EXPECT_NE(second.find(there), std::string::npos) << second;
    EXPECT_EQ(second.find(added), std::string::npos) << second;
  }
  // The same id shows that the record wasn't replaced; the component count of 0 below shows that
  // it wasn't filled in either.
  EXPECT_EQ(styleId("Mason"), before);
  KyDbOpenGuard<QorDbWallStyle> mason(before, KyDbOpenMode::eForRead);
  ASSERT_TRUE(mason);
  EXPECT_EQ(mason->componentCount(), 0);
  std::vector<std::string> names;
  QorDictWallStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  styles.getNames(names);
  // The style made above as "MASON" counts as one of the nine, so 9 + 1 = 10. A second entry under
  // "Mason" would make 11.
  EXPECT_EQ(names.size(), 10u) << "the nine and Standard";
}

TEST_F(QorSampleWallStylesTest, ComponentsHaveTheSamplesValues)
{
  runCommand("QorWall", {"Hardwire", ""});
  KyDbOpenGuard<QorDbWallStyle> ombrelGuard(styleId("Ombrel"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(ombrelGuard);
  const QorDbWallStyle* ombrel = ombrelGuard.get();
  EXPECT_EQ(ombrel->description(), "This is the Ombrel WallStyle.");
  ASSERT_EQ(ombrel->componentCount(), 2);
  const QorWallStyleComp& comp2 = *ombrel->componentAt(0);
  EXPECT_EQ(comp2.name(), "comp2");
  // The offset is half the width with its sign turned: -3.5 against 7.0.
  EXPECT_EQ(comp2.edgeOffset().baseValue(), -3.5);
  EXPECT_EQ(comp2.width().baseValue(), 7.0);
  EXPECT_EQ(comp2.width().usesBaseWidth(), 0);
  EXPECT_EQ(comp2.priority(), 3);
  // Bottom and top are measured from different references. The bottom follows the wall's own
  // bottom, while the top stands 36 from the baseline.
  EXPECT_EQ(comp2.bottomElevation().reference(), QorWallModifierElevation::kWallBottom);
  EXPECT_EQ(comp2.topElevation().reference(), QorWallModifierElevation::kBaseline);
  EXPECT_EQ(comp2.topElevation().offset(), 36.0);
  // Sweeps and body modifiers name a component by its id, so two components of one style must not
  // share one.
  EXPECT_NE(ombrel->componentAt(0)->id(), ombrel->componentAt(1)->id());

  KyDbOpenGuard<QorDbWallStyle> extMasonGuard(styleId("ExtMason"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(extMasonGuard);
  const QorDbWallStyle* extMason = extMasonGuard.get();
  // Compared with a newly made component and not with a number, so the check holds if the default
  // priority changes: this sample leaves it alone.
  EXPECT_EQ(extMason->componentAt(0)->priority(), QorWallStyleComp().priority());

  KyDbOpenGuard<QorDbWallStyle> complexGuard(styleId("ComplexVariable"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(complexGuard);
  const QorDbWallStyle* complex = complexGuard.get();
  // Component 1 takes its width from the wall, with a base of 0. Component 2 has a fixed width,
  // but its edge offset moves with the wall: with a term of plus 0, a wall 12 wide puts it at -2 +
  // 12 = 10.
  EXPECT_EQ(complex->componentAt(1)->width().usesBaseWidth(), 1);
  EXPECT_EQ(complex->componentAt(1)->width().baseValue(), 0.0);
  EXPECT_EQ(complex->componentAt(2)->width().usesBaseWidth(), 0);
  EXPECT_EQ(complex->componentAt(2)->edgeOffset().usesBaseWidth(), 1);
  EXPECT_EQ(complex->componentAt(2)->edgeOffset().baseValue(), -2.0);
}

TEST_F(QorSampleWallStylesTest, PlanAndModelDisplayComeWithTheStylesThatHaveThem)
{
  runCommand("QorWall", {"Hardwire", ""});
  KyDbOpenGuard<QorDbWallStyle> mason(styleId("Mason"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(mason);
  ASSERT_NE(mason->overrides(), nullptr);
  // One override for plan and one for model; the two lookups below find one each by the class of
  // its properties.
  EXPECT_EQ(mason->overrides()->count(), 2);
  // A style without such an override yields a null id, and the assertion after the opening stops
  // the test before the pointer is used.
  KyDbOpenGuard<QorDbDispPropsWallPlan> plan(overrideProps<QorDbDispPropsWallPlan>(*mason),
                                             KyDbOpenMode::eForRead);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->entityAt(0)->colorIndex(), 223);
  EXPECT_EQ(plan->hatchAt(1)->patternName(), "HONEY");
  EXPECT_EQ(plan->hatchAt(1)->patternType(), QorDispCompHatch::kPredefined);
  EXPECT_EQ(plan->hatchAt(1)->scale(), 10.0);
  EXPECT_EQ(plan->hatchAt(1)->colorIndex(), 183);
  KyDbOpenGuard<QorDbDispPropsWallModel> model(overrideProps<QorDbDispPropsWallModel>(*mason),
                                               KyDbOpenMode::eForRead);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->entityAt(1)->colorIndex(), 183);

  KyDbOpenGuard<QorDbWallStyle> test(styleId("Test"), KyDbOpenMode::eForRead);
  ASSERT_TRUE(test);
  // A style without display settings may have no array or an empty one; both count as none.
  EXPECT_TRUE(!test->overrides() || test->overrides()->count() == 0);
}

TEST_F(QorSampleWallStylesTest, ADrawingOfANewerReleaseGetsNone)
{
  // The drawing has to be marked before the call, since the refusal depends on the state found at
  // that moment.
  markNewer();
  qorHardwireSampleWallStyles();
  EXPECT_NE(mOutput.take().find("saved by a newer release"), std::string::npos);
  // The message alone wouldn't show that the function stopped before adding; the missing style
  // does.
  EXPECT_TRUE(styleId("Cavity").isNull());
}

// Says which kinds of override a sample must have. False is checked as strictly as true, so an
// extra override fails too.
struct SampleDisplayCase {
  const char* style;
  bool plan, model;
};

TEST_F(QorSampleWallStylesTest, EachOverridePairsARepresentationWithPropertiesOfItsKind)
{
  runCommand("QorWall", {"Hardwire", ""});
  const SampleDisplayCase cases[] = {
      {"Cavity", true, false},          {"Mason", true, true},
      {"ExtMason", false, false},       {"Ombrel", true, true},
      {"CementBottom", true, true},     {"Test", false, false},
      {"Interior", false, false},       {"SimpleVariable", false, false},
      {"ComplexVariable", false, false}};
  for (const SampleDisplayCase& c : cases) {
    SCOPED_TRACE(c.style);
    KyDbOpenGuard<QorDbWallStyle> style(styleId(c.style), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    // Gathered over all entries of the style, then compared once after the loop, so the order of
    // the overrides doesn't matter.
    bool plan = false, model = false;
    const QorImpArray* overrides = style->overrides();
    for (int i = 0; overrides && i < overrides->count(); ++i) {
      const auto* entry = QorOverrideDispProps::cast(overrides->at(i));
      ASSERT_NE(entry, nullptr);
      // The model representation is a kind of plan representation.
      const bool modelRep =
          bool(KyDbOpenGuard<QorDbDispRepWallModel>(entry->dispRepId(), KyDbOpenMode::eForRead));
      // The model has to be ruled out first, because a model representation also opens as a plan
      // one. Otherwise Mason's model entry would count as plan and be expected to hold plan
      // properties.
      const bool planRep = !modelRep && KyDbOpenGuard<QorDbDispRepWallPlan>(entry->dispRepId(),
                                                                            KyDbOpenMode::eForRead);
      // An equality and not an implication: plan properties under another representation fail just
      // as a plan representation without them does.
      EXPECT_EQ(planRep, bool(KyDbOpenGuard<QorDbDispPropsWallPlan>(entry->dispPropsId(),
                                                                    KyDbOpenMode::eForRead)));
      EXPECT_EQ(modelRep, bool(KyDbOpenGuard<QorDbDispPropsWallModel>(entry->dispPropsId(),
                                                                      KyDbOpenMode::eForRead)));
      plan = plan || planRep;
      model = model || modelRep;
    }
    EXPECT_EQ(plan, c.plan);
    EXPECT_EQ(model, c.model);
  }
}

} // namespace
