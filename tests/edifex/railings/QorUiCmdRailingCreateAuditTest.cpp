// QorUiCmdRailingCreateAuditTest.cpp - free railings drawn by
// "-QorRailingAdd" as a user answers it: the rail switches, Match and
// repeated picks.
#include <cmath>
#include <memory>
#include <vector>

#include "QorDbRailing.h"
#include "QorEdifexModuleTest.h"

namespace {

class QorRailingCreateTest : public QorEdifexDocumentTest {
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
  /// "-QorRailingAdd" free, the answers before a railing from (0, 0) to
  /// (900, 0); the component bits (without corner posts) of the railing made.
  int addedBits(const std::deque<std::string>& answers)
  {
    std::deque<std::string> all = {"Attach", "None"};
    all.insert(all.end(), answers.begin(), answers.end());
    all.insert(all.end(), {"0,0", "900,0", "", ""});
    const std::size_t before = railings().size();
    const std::string said = runCommand("-QorRailingAdd", all);
    EXPECT_EQ(railings().size(), before + 1) << said;
    if (railings().size() != before + 1)
      return -1;
    KyDbOpenGuard<QorDbRailing> made(railings().back(), KyDbOpenMode::eForRead);
    return made->componentFlags() & 63;
  }
};

constexpr int kHandrail = QorDbRailing::kHandrailBit, kGuardrail = QorDbRailing::kGuardrailBit;

// A railing never loses both its guardrail and its handrail.
TEST_F(QorRailingCreateTest, TheRailSwitchesKeepAGuardrailOrAHandrail)
{
  struct Case {
    const char* name;
    std::deque<std::string> answers;
    int rails;
  };
  const Case cases[] = {
      {"handrail off while the guardrail is off",
       {"Handrail", "Yes", "Guardrail", "No", "Handrail", "No"},
       kGuardrail},
      {"guardrail off while the handrail is on",
       {"Handrail", "Yes", "Guardrail", "Yes", "Guardrail", "No"},
       kHandrail},
      {"handrail off while the guardrail is on",
       {"Guardrail", "Yes", "Handrail", "Yes", "Handrail", "No"},
       kGuardrail},
      {"both on", {"Guardrail", "Yes", "Handrail", "Yes"}, kHandrail | kGuardrail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(addedBits(c.answers) & (kHandrail | kGuardrail), c.rails);
  }
}

// The picked railing has a guardrail and main posts only; the preview a
// handrail, bottom rail, balusters and sub posts, its main posts switched off.
TEST_F(QorRailingCreateTest, MatchCopiesOnlyTheBitsTheAnswerNames)
{
  constexpr int kBottomRail = QorDbRailing::kBottomRailBit, kMainPosts = QorDbRailing::kMainPostBit,
                kSubPosts = QorDbRailing::kSubPostBit, kBalusters = QorDbRailing::kBalusterBit;
  constexpr int kPreview = kHandrail | kBottomRail | kSubPosts | kBalusters;
  struct Case {
    const char* answer;
    int bits;
  };
  const Case cases[] = {
      {"Guardrail", kPreview | kGuardrail},
      {"Lower", kPreview & ~kBottomRail},
      {"Posts", kPreview | kMainPosts},
      {"All", kGuardrail | kMainPosts | kSubPosts},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    auto source = std::make_unique<QorDbRailing>();
    source->setDatabaseDefaults(drawing());
    ASSERT_EQ(source->setPathPoints({{0, -5000}, {3000, -5000}}), Kymo::eOk);
    ASSERT_EQ(source->setComponentFlags(kGuardrail | kMainPosts), Kymo::eOk);
    const KyDbObjectId sourceId = add(std::move(source));
    EXPECT_EQ(addedBits({"Handrail", "Yes", "Guardrail", "No", "BOttomrail", "Yes", "BAlusters",
                         "Yes", "Posts", "No", "Match", "1200,-4975", c.answer}),
              c.bits);
    KyDbOpenGuard<QorDbRailing>(sourceId, KyDbOpenMode::eForWrite)->erase();
  }
}

// A point picked again, or above the one before, is one vertex of the path;
// a path may come back to where it started.
TEST_F(QorRailingCreateTest, APointPickedTwiceIsOneVertex)
{
  struct Case {
    const char* name;
    std::deque<std::string> picks;
    std::size_t vertices;
    double length;
  };
  const Case cases[] = {
      {"picked again", {"0,0", "900,0", "900,0", "900,500"}, 3, 1400.0},
      {"picked above", {"0,0", "900,0", "900,0,300", "900,500"}, 3, 1400.0},
      {"back to the start", {"0,0", "900,0", "900,500", "0,0"}, 4, 1400.0 + std::hypot(900, 500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<std::string> answers = {"Attach", "None"};
    answers.insert(answers.end(), c.picks.begin(), c.picks.end());
    answers.insert(answers.end(), {"", ""});
    const std::size_t before = railings().size();
    const std::string said = runCommand("-QorRailingAdd", answers);
    ASSERT_EQ(railings().size(), before + 1) << said;
    KyDbOpenGuard<QorDbRailing> railing(railings().back(), KyDbOpenMode::eForWrite);
    std::vector<KyGePoint3d> points;
    ASSERT_EQ(railing->getPathPoints(points), Kymo::eOk);
    EXPECT_EQ(points.size(), c.vertices) << said;
    EXPECT_NEAR(railing->pathLength(), c.length, 1e-9);
    railing->erase();
  }
}

} // namespace
