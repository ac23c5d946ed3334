// QorSlabBooleanSummaryTest.cpp - what the Boolean commands say after a
// run: the count attached always, the counts attached already and failed
// only when there are any, and nothing after a detach.
#include "QorSlabReshapeTestDrawing.h"

namespace {

struct BooleanSummaryCase {
  const char* name;
  const char* command;
  bool attachFirst;  // the first box attached before the run
  bool selectItself; // the slab selected after the boxes
  const char* attached;
  const char* already; // null: not said
  const char* failed;  // null: not said
};

class QorSlabBooleanSummaries : public QorSlabReshapeTest,
                                public ::testing::WithParamInterface<BooleanSummaryCase> {};

TEST_P(QorSlabBooleanSummaries, SayOnlyTheCountsThatHappened)
{
  const BooleanSummaryCase& c = GetParam();
  const KyDbObjectId slab = addFloor();
  const KyDbObjectId a = addBox({0, 0, -500}, 100, 100, 1000),
                     b = addBox({500, 0, -500}, 100, 100, 1000);
  if (c.attachFirst)
    runCommand("QorSlabBooleanAdd", {handle(slab), handle(a), ""});
  std::deque<std::string> answers{handle(slab), handle(a), handle(b)};
  if (c.selectItself)
    answers.push_back(handle(slab));
  answers.push_back("");
  const std::string said = runCommand(c.command, answers);
  const struct {
    unsigned message;
    const char* count;
  } lines[] = {{6381, c.attached}, {6383, c.already}, {6382, c.failed}};
  for (const auto& line : lines) {
    if (line.count) {
      EXPECT_TRUE(says(said, line.message, line.count)) << line.message << ": " << said;
    } else {
      EXPECT_FALSE(mentions(said, line.message)) << line.message << ": " << said;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, QorSlabBooleanSummaries,
    ::testing::Values(
        BooleanSummaryCase{"AllNew", "QorSlabBooleanAdd", false, false, "2", nullptr, nullptr},
        BooleanSummaryCase{"OneAlready", "QorSlabBooleanSubtract", true, false, "1", "1", nullptr},
        BooleanSummaryCase{"TheSlabItself", "QorSlabBooleanAdd", false, true, "2", nullptr, "1"},
        BooleanSummaryCase{"Detach", "QorSlabBooleanDetach", true, false, nullptr, nullptr,
                           nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
