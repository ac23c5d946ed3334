// QorUiCmdRailingDefaultsAuditTest.cpp - the railing create command's
// last-used values as later commands find them, and railings on stairs:
// the side a flight pick gives the rails, the corner posts of each attach
// mode, and the shortest railing between two points.
#include <deque>
#include <string>

#include "KyEdTestInput.h"
#include "QorDbRailing.h"
#include "QorDbStair.h"
#include "QorEdifexModuleTest.h"
#include "QorRailingAnchors.h"
#include "QorRegDefs.h"
#include "QorUiPromptRailingCreateEx.h"

namespace {

class QorRailingDefaultsAuditTest : public QorEdifexDocumentTest {
protected:
  /// The railings of the current space, in drawing order.
  KyDbObjectIdArray railings() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbRailing> railing(it.objectId(), KyDbOpenMode::eForRead); railing)
        found.push_back(it.objectId());
    return found;
  }
  /// A U stair: flights 1000 wide from (11000, 3000) north and back down at x 12200.
  void addUStair()
  {
    runCommand("-QorStairAdd", {"SHape", "U-shaped", "Height", "3000", "Width", "1000", "Justify",
                                "Center", "Next", "HLanding", "11000,3000", "12200,3000", ""});
  }
  QorRegDefsUi registry() const { return QorRegDefsUi(drawing(), qorEdifexApp(), "RailingAdd"); }
  /// What the registry of the add commands holds under `name`; -1 for none.
  int storedInt(const char* name) const
  {
    const QorRegDefsUi defs = registry();
    return defs.registryInfo()->getDword(defs.key(), name, -1, false);
  }
};

TEST_F(QorRailingDefaultsAuditTest, TheLastHandrailPlacementIsTakenOnlyWhenItIsOneOfTheFour)
{
  // An ignored value leaves the placement a new railing has of itself.
  QorDbRailing fresh;
  fresh.setObjectDefaults(drawing());
  const int untouched = fresh.handrailPlacement();
  struct Case {
    const char* name;
    int stored, expected;
  };
  const Case cases[] = {
      {"on the left", QorRailingData::kLeftSide, QorRailingData::kLeftSide},
      {"on the right", QorRailingData::kRightSide, QorRailingData::kRightSide},
      {"centred, the last of the four", 3, 3},
      {"the centred handrail is not remembered", QorRailingData::kCentredHandrail, untouched},
      {"a negative value", -1, untouched},
  };
  double y = 0.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry().setInt("HandrailPlacement", c.stored);
    const std::string at = std::to_string(y += 500.0);
    const std::string said =
        runCommand("-QorRailingAdd", {"Attach", "None", "0," + at, "900," + at, "", ""});
    KyDbOpenGuard<QorDbRailing> made(railings().back(), KyDbOpenMode::eForRead);
    EXPECT_EQ(made->handrailPlacement(), c.expected) << said;
  }
}

// Each railing of one command is written against the values the command
// started with: a value switched on and back off again stays on in the
// registry, the next command starts as the first railing was drawn.
TEST_F(QorRailingDefaultsAuditTest, ASwitchTakenBackWithinOneCommandKeepsTheFirstRailingsValue)
{
  const std::string said =
      runCommand("-QorRailingAdd", {"Attach", "None", "Guardrail", "Yes", "0,0", "900,0", "",
                                    "Guardrail", "No", "0,500", "900,500", "", ""});
  ASSERT_EQ(railings().size(), 2u) << said;
  {
    KyDbOpenGuard<QorDbRailing> second(railings()[1], KyDbOpenMode::eForRead);
    ASSERT_FALSE(second->hasComponent(QorDbRailing::kGuardrailBit)) << said;
  }
  EXPECT_EQ(storedInt("Guardrail"), QorDbRailing::kGuardrailBit);
  runCommand("-QorRailingAdd", {"Attach", "None", "0,1000", "900,1000", "", ""});
  KyDbOpenGuard<QorDbRailing> next(railings().back(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(next->hasComponent(QorDbRailing::kGuardrailBit));
}

// With automatic placement the rails of a flight railing go to the side of
// the stair picked: the handrail on the left or right of the path.
TEST_F(QorRailingDefaultsAuditTest, AFlightRailingsHandrailGoesToTheSideOfTheStairPicked)
{
  addUStair();
  struct Case {
    const char* name;
    const char* pick;
    bool guardrail;
    int handrail;
  };
  // Flight 1 spans x 10500 to 11500 going north.
  const Case cases[] = {
      {"west edge", "10500,4000", false, QorRailingData::kLeftSide},
      {"east edge", "11500,4000", false, QorRailingData::kRightSide},
      {"west edge with a guardrail", "10500,4000", true, QorRailingData::kLeftSide},
      {"east edge with a guardrail", "11500,4000", true, QorRailingData::kRightSide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry().setInt("HandrailPlacement", QorRailingData::kLeftSide);
    const std::size_t before = railings().size();
    const std::string said = runCommand("-QorRailingAdd", {"Attach", "Flight", "Guardrail",
                                                           c.guardrail ? "Yes" : "No", c.pick, ""});
    ASSERT_EQ(railings().size(), before + 1) << said;
    KyDbOpenGuard<QorDbRailing> made(railings().back(), KyDbOpenMode::eForRead);
    EXPECT_EQ(made->hasComponent(QorDbRailing::kGuardrailBit), c.guardrail);
    EXPECT_EQ(made->handrailPlacement(), c.handrail) << said;
  }
}

// The corner posts follow the attach mode, whatever the registry holds.
TEST_F(QorRailingDefaultsAuditTest, AFreeRailingHasCornerPostsAndAStairRailingNone)
{
  addUStair();
  struct Case {
    const char* name;
    int storedCornerPosts;
    std::deque<std::string> answers;
    bool cornerPosts;
  };
  const Case cases[] = {
      {"free, corner posts stored off", 0, {"Attach", "None", "0,0", "900,0", "", ""}, true},
      {"free after a flight",
       0,
       {"Attach", "Flight", "Attach", "None", "0,500", "900,500", "", ""},
       true},
      {"on a flight, corner posts stored on",
       QorDbRailing::kCornerPostBit,
       {"Attach", "Flight", "10500,4000", ""},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry().setInt("CornerPosts", c.storedCornerPosts);
    registry().setInt("AttachedTo", kQorRailingFree);
    const std::size_t before = railings().size();
    const std::string said = runCommand("-QorRailingAdd", c.answers);
    ASSERT_EQ(railings().size(), before + 1) << said;
    KyDbOpenGuard<QorDbRailing> made(railings().back(), KyDbOpenMode::eForRead);
    EXPECT_EQ(made->hasComponent(QorDbRailing::kCornerPostBit), c.cornerPosts) << said;
  }
}

// Two points on a stair closer together than a post is wide still give a
// railing of one post's width, starting at the first point.
TEST_F(QorRailingDefaultsAuditTest, TwoPointsCloserThanAPostOnAStairKeepAPostWidth)
{
  addUStair();
  registry().setInt("AttachedTo", kQorRailingOnStair);
  registry().setInt("Automatic", 0);
  const std::string said =
      runCommand("-QorRailingAdd", {"10500,4000", "10500,3500", "10500,3505", ""});
  ASSERT_EQ(railings().size(), 1u) << said;
  KyDbOpenGuard<QorDbRailing> railing(railings()[0], KyDbOpenMode::eForRead);
  const double width = qorRailingMainPostWidth(*railing.get());
  ASSERT_GT(width, 5.0);
  EXPECT_NEAR(railing->pathLength(), width, 1e-6) << said;
  QorDbAnchorRailingToStair* anchor = nullptr;
  ASSERT_EQ(qorOpenAnchorRailingToStair(anchor, railing->anchorId(), KyDbOpenMode::eForRead),
            Kymo::eOk);
  EXPECT_NEAR(anchor->startOffset(), 500.0, 1e-6);
  anchor->close();
}

} // namespace
