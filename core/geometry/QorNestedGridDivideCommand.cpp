// QorNestedGridDivideCommand.cpp - asks for a length, a division kind with
// its values and an arc radius, and prints the edge positions the division
// gives over [0, length].
#include "QorNestedGridDivideCommand.h"

#include <memory>
#include <string>
#include <vector>

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyRxHost.h"
#include "QorGeNestedGridDivision.h"

namespace {

// Runs a command that prompts for a range length, a kind of division with its values and an arc
// radius, then prints the computed edge positions. Each ask function turns its prompts into a
// division object, or returns null when the user cancels or a value is refused, which ends the
// command without output. The division does the computing; the code here validates input and
// prints. The two functions at the end register and remove the command by its group.
constexpr const char* kGroup = "QOR_NESTED_GRIDS";

std::unique_ptr<QorGeNestedGridDivision> askDivideBy()
{
  // The default behind Enter: kKyEdNone is accepted below and count is used as it stands, so this
  // value and the <2> in the prompt must agree.
  int count = 2;
  kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
  const int result = kyedGetInt("\nNumber of cells <2>: ", count);
  if (result != kKyEdNormal && result != kKyEdNone)
    return nullptr;
  auto division = std::make_unique<QorGeNestedGridDivisionDivideBy>();
  division->setCellCount(static_cast<std::uint16_t>(count));
  return division;
}

std::unique_ptr<QorGeNestedGridDivision> askManual()
{
  auto division = std::make_unique<QorGeNestedGridDivisionManual>();
  // Collects one edge per turn until Enter at the keyword prompt, which may come at once and then
  // gives a division without edges. Any other abnormal answer drops the edges gathered so far.
  for (;;) {
    kyedInitGet(0, "Start Middle End");
    std::string reference;
    const int result = kyedGetKword("\nEdge from [Start/Middle/End] <done>: ", reference);
    if (result == kKyEdNone)
      return division;
    if (result != kKyEdNormal)
      return nullptr;
    double offset = 0;
    // No input limits are set for this prompt, so negative offsets can be entered. Enter is no
    // default here: it cancels the whole division.
    if (kyedGetReal("\nOffset: ", offset) != kKyEdNormal)
      return nullptr;
    auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
    // Start, Middle and End are filed as 0, 1 and 2. The keyword list above admits just these
    // three, so the last branch stands for End.
    edge->setReference(reference == "Start" ? 0 : reference == "Middle" ? 1 : 2);
    edge->setOffset(offset);
    division->addEdgeDef(std::move(edge));
  }
}

std::unique_ptr<QorGeNestedGridDivision> askRepeat()
{
  auto division = std::make_unique<QorGeNestedGridDivisionRepeat>();
  double size = 0;
  kyedInitGet(kKyEdNoNull | kKyEdNoZero | kKyEdNoNegative, nullptr);
  if (kyedGetReal("\nFixed cell size: ", size) != kKyEdNormal)
    return nullptr;
  // The prompt already rules out zero and negative sizes, but the division may still refuse a
  // small positive one.
  if (division->setFixedCellSize(size) != Kymo::eOk) {
    kyutPrintf("\nThe cell size is too small.");
    return nullptr;
  }
  int rule = 0;
  kyedInitGet(kKyEdNoNegative, nullptr);
  const int result = kyedGetInt("\nRemainder rule 0-255 <no adjustment>: ", rule);
  if (result == kKyEdNormal) {
    // The input limits exclude negatives only, so the upper end is checked here; without it 256
    // would become 0 in the 8-bit cast below.
    if (rule > 255) {
      kyutPrintf("\nThe remainder rule lies from 0 to 255.");
      return nullptr;
    }
    // Typing 0 is not the same as Enter: 0 switches the adjustment on with no flags set, while
    // Enter leaves the division's own defaults.
    division->setAdjustsRemainder(true);
    division->setRemainderFlags(static_cast<std::uint8_t>(rule));
  } else if (result != kKyEdNone) {
    return nullptr;
  }
  return division;
}

void divide()
{
  double length = 0;
  kyedInitGet(kKyEdNoNull | kKyEdNoZero | kKyEdNoNegative, nullptr);
  if (kyedGetReal("\nLength of the range: ", length) != kKyEdNormal)
    return;
  kyedInitGet(0, "DivideBy Manual Repeat");
  std::string kind;
  const int result = kyedGetKword("\nDivision [DivideBy/Manual/Repeat] <DivideBy>: ", kind);
  if (result != kKyEdNormal && result != kKyEdNone)
    return;
  // Enter leaves kind empty, which falls through to askDivideBy, the default named in the prompt.
  std::unique_ptr<QorGeNestedGridDivision> division = kind == "Manual"   ? askManual()
                                                      : kind == "Repeat" ? askRepeat()
                                                                         : askDivideBy();
  if (!division)
    return;
  double radius = 0;
  kyedInitGet(kKyEdNoNegative, nullptr);
  const int answered = kyedGetReal("\nArc radius <0, along the curve>: ", radius);
  if (answered != kKyEdNormal && answered != kKyEdNone)
    return;
  std::vector<double> positions;
  // Positions are asked for over [0, length]. Enter at the radius prompt counts as 0, the same as
  // typing 0, which the input limits allow.
  division->computeEdgePositions(0, length, positions, answered == kKyEdNormal ? radius : 0,
                                 nullptr);
  if (positions.empty()) {
    kyutPrintf("\nNo edges.\n");
    return;
  }
  kyutPrintf("\nEdges at:");
  for (const double position : positions)
    kyutPrintf(" %.10g", position);
  kyutPrintf("\n");
}

} // namespace

void qorAddNestedGridCommands()
{
  // The command stack keeps the address of divide, so the group must be removed before this code
  // is unloaded.
  kyedRegCmds()->addCommand(kGroup, "QorNestedGridDivide", "QorNestedGridDivide", 0, divide);
  // The last text repeats the prompts of all branches; a prompt changed above has to be changed
  // here too.
  kyedSetCommandHelp("QorNestedGridDivide",
                     "Prints the edge positions a nested grid division gives over a length.",
                     "Length of the range:\nDivision [DivideBy/Manual/Repeat] <DivideBy>:\n"
                     "Number of cells <2>:\nEdge from [Start/Middle/End] <done>:\nOffset:\n"
                     "Fixed cell size:\nRemainder rule 0-255 <no adjustment>:\n"
                     "Arc radius <0, along the curve>:");
}

void qorRemoveNestedGridCommands()
{
  kyedRegCmds()->removeGroup(kGroup);
}
