// QorUiFvEdgeShownValuesTest.cpp - what the edge pane shows of the edge the
// user picks: each value in its own box, each sizing and mirror flag in its
// own check, the edge's own profile in the combo, and the profile the user
// chose in the combo taken again when the profile is switched back on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "QorEditBoxValues.h"
#include "QorUiFvEdgePaneFixture.h"

namespace {

class QorUiFvEdgeShownTest : public QorUiFvEdgeEditorTest {
protected:
  /// A new boundary edge with the profile (null: none).
  Edge* edgeWith(KyDbObjectId profile)
  {
    Edge* edge = plainEdge();
    // A null edge is handed back as it is, because ASSERT cannot stand in a function that returns
    // a value; each test that calls this asserts on the pointer before using it.
    if (edge) {
      EXPECT_EQ(edge->setProfileDefId(profile), Kymo::eOk);
    }
    return edge;
  }
  std::string comboText() const
  {
    const int at = comboSelection();
    // A negative index means that no profile is selected, and an empty string then stands for it.
    // CB_GETLBTEXT takes no buffer size, so the item's text has to fit in the 256 bytes with its
    // terminator.
    if (at < 0)
      return {};
    char buffer[256] = {};
    ::SendMessage(item(EdgeEditor::kProfileCombo), CB_GETLBTEXT, WPARAM(at), LPARAM(buffer));
    return buffer;
  }
};

/// A field of the edge and the box that shows it.
struct EdgeShownCase {
  const char* name;
  int box;
  // Holds a pointer to a member setter such as &Edge::setDepth; std::function passes the edge as
  // the object to call it on and the double as its argument.
  std::function<Kymo::ErrorStatus(Edge&, double)> set;
  double value;
  // Chooses the kind of edit box that formats the expected text. Only the Rotation case sets it;
  // the others are distances.
  bool angle = false;
};

class QorUiFvEdgeShownValueTest : public QorUiFvEdgeShownTest,
                                  public ::testing::WithParamInterface<EdgeShownCase> {};

TEST_P(QorUiFvEdgeShownValueTest, EachBoxShowsItsOwnFieldOfTheEdge)
{
  const EdgeShownCase& c = GetParam();
  Edge* edge = edgeWith(QorDictProfileDef::standardProfileDefId(doc.database()));
  ASSERT_NE(edge, nullptr);
  // Every field apart, so that a box showing another field shows.
  const std::pair<Kymo::ErrorStatus (Edge::*)(double), double> distinct[] = {
      {&Edge::setDepth, 101},     {&Edge::setWidth, 102},          {&Edge::setOffsetX, 103},
      {&Edge::setOffsetY, 104},   {&Edge::setStartExtension, 105}, {&Edge::setEndExtension, 106},
      {&Edge::setRotation, 0.107}};
  // The case's own value then replaces one of these. In the Depth case the edge ends with depth
  // 240 beside width 102 and offsets 103 and 104, so a depth box that read the width would show
  // 102 and fail.
  for (const auto& [set, value] : distinct)
    ASSERT_EQ((edge->*set)(value), Kymo::eOk);
  ASSERT_EQ(c.set(*edge, c.value), Kymo::eOk);
  ASSERT_NE(show(edge), nullptr);
  QorEditBoxAngle angleBox("", QorEditBoxAngle::kAnyAngle);
  QorEditBoxDist distanceBox("", QorEditBoxDist::kAny);
  // The expected text comes from an edit box of the matching kind, so the test does not spell out
  // a number format. Both boxes live to the end of the test, and the conditional yields a
  // reference to one of them, not a copy cut down to the base class.
  QorEditBoxDist& expected = c.angle ? angleBox : distanceBox;
  expected.setValue(c.value, false);
  EXPECT_EQ(text(c.box), expected.valueText());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, QorUiFvEdgeShownValueTest,
    ::testing::Values(
        EdgeShownCase{"Depth", EdgeEditor::kDepthBox, &Edge::setDepth, 240},
        EdgeShownCase{"Width", EdgeEditor::kWidthBox, &Edge::setWidth, 65},
        EdgeShownCase{"XOffset", EdgeEditor::kOffsetXBox, &Edge::setOffsetX, -35},
        EdgeShownCase{"YOffset", EdgeEditor::kOffsetYBox, &Edge::setOffsetY, 17.5},
        EdgeShownCase{"StartOffset", EdgeEditor::kStartBox, &Edge::setStartExtension, -80},
        EdgeShownCase{"EndOffset", EdgeEditor::kEndBox, &Edge::setEndExtension, 45},
        EdgeShownCase{"Rotation", EdgeEditor::kRotationBox, &Edge::setRotation, M_PI / 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

/// A flag bit of the edge and the check that shows it.
struct EdgeFlagShownCase {
  const char* name;
  int check;
  std::function<Kymo::ErrorStatus(Edge&, bool)> set;
};

class QorUiFvEdgeFlagShownTest : public QorUiFvEdgeShownTest,
                                 public ::testing::WithParamInterface<EdgeFlagShownCase> {};

TEST_P(QorUiFvEdgeFlagShownTest, OnlyTheCheckOfTheSetBitIsOn)
{
  const EdgeFlagShownCase& c = GetParam();
  Edge* edge = edgeWith(QorDictProfileDef::standardProfileDefId(doc.database()));
  ASSERT_NE(edge, nullptr);
  // All four flags are cleared first, so the result does not depend on how a new edge starts out.
  // After the case's setter exactly one is on.
  for (auto clear : {&Edge::setFitsProfileToDepth, &Edge::setFitsProfileToWidth,
                     &Edge::setMirrorsProfileX, &Edge::setMirrorsProfileY})
    ASSERT_EQ((edge->*clear)(false), Kymo::eOk);
  ASSERT_EQ(c.set(*edge, true), Kymo::eOk);
  ASSERT_NE(show(edge), nullptr);
  // Each check is compared with whether it is the case's own. For MirrorInX the mirror X check has
  // to be on and the other three off, so two flags shown in each other's checks fail.
  for (const int check : {EdgeEditor::kFitDepthCheck, EdgeEditor::kFitWidthCheck,
                          EdgeEditor::kMirrorXCheck, EdgeEditor::kMirrorYCheck})
    EXPECT_EQ(checked(check), check == c.check) << check;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, QorUiFvEdgeFlagShownTest,
    ::testing::Values(
        EdgeFlagShownCase{"ProfileXToTheDepth", EdgeEditor::kFitDepthCheck,
                          &Edge::setFitsProfileToDepth},
        EdgeFlagShownCase{"ProfileYToTheWidth", EdgeEditor::kFitWidthCheck,
                          &Edge::setFitsProfileToWidth},
        EdgeFlagShownCase{"MirrorInX", EdgeEditor::kMirrorXCheck, &Edge::setMirrorsProfileX},
        EdgeFlagShownCase{"MirrorInY", EdgeEditor::kMirrorYCheck, &Edge::setMirrorsProfileY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvEdgeShownTest, TheComboShowsTheProfileOfEachEdgePicked)
{
  const KyDbObjectId standard = QorDictProfileDef::standardProfileDefId(doc.database());
  const KyDbObjectId square = addProfile("Square Tube");
  Edge* tube = edgeWith(square);
  Edge* plain = edgeWith(standard);
  ASSERT_TRUE(tube && plain);
  // The first edge is shown again after the second, so a combo filled only once, or one that keeps
  // the selection of the edge before, fails at one of the three steps.
  ASSERT_NE(show(tube), nullptr);
  EXPECT_TRUE(checked(EdgeEditor::kUseProfileCheck));
  EXPECT_EQ(comboText(), "Square Tube");
  ASSERT_NE(show(plain), nullptr);
  EXPECT_NE(comboText(), "Square Tube") << "the second edge's own profile";
  ASSERT_NE(show(tube), nullptr);
  EXPECT_EQ(comboText(), "Square Tube");
}

TEST_F(QorUiFvEdgeShownTest, SwitchedBackOnTheProfileIsTheOneChosenInTheCombo)
{
  QorDictProfileDef::standardProfileDefId(doc.database());
  // With this one the combo has a second profile to choose, which the "#1" pick below relies on.
  addProfile("Square Tube");
  Edge* edge = edgeWith(KyDbObjectId());
  ASSERT_NE(edge, nullptr);
  ASSERT_NE(show(edge), nullptr);
  // The edge starts without a profile, so this click switches the profile on, and the id read next
  // is the one the pane gives by itself.
  click(EdgeEditor::kUseProfileCheck);
  const KyDbObjectId first = edge->profileDefId();
  // The profile after the combo's first one.
  act({"select", std::to_string(EdgeEditor::kProfileCombo), "#1"});
  const KyDbObjectId chosen = edge->profileDefId();
  ASSERT_FALSE(chosen.isNull());
  // The choice has to differ from the profile given at first; otherwise the last check would also
  // pass for a pane that falls back to that one each time.
  ASSERT_NE(chosen, first);
  click(EdgeEditor::kUseProfileCheck);
  // Switching off clears the id on the edge itself, so the profile that returns with the next
  // click cannot have been read back from the edge.
  ASSERT_TRUE(edge->profileDefId().isNull());
  click(EdgeEditor::kUseProfileCheck);
  EXPECT_EQ(edge->profileDefId(), chosen) << "the combo kept its selection";
}

} // namespace
