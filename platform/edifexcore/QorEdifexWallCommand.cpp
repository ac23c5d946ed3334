// QorEdifexWallCommand.cpp - QorEdifexWallAdd: start, end (or a point on
// an arc and its end), width, height and style of a wall.
#include "QorEdifexWallCommand.h"
#include "QorEdifexPrompts.h"

#include <string>

#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"

namespace {

constexpr const char* kGroup = "QOR_EDIFEX_WALLS";

/// Asks for a length above 0 until the wall takes it; false when cancelled.
bool askLength(QorDbWall& wall, const char* name, double (QorDbWall::*get)() const,
               Kymo::ErrorStatus (QorDbWall::*set)(double))
{
  for (;;) {
    double value = (wall.*get)();
    std::string shown;
    kydbRToS(value, -1, -1, shown);
    const std::string prompt = "\n" + std::string(name) + " <" + shown + ">: ";
    kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
    const int result = kyedGetDist(nullptr, prompt.c_str(), value);
    if (result == kKyEdNone)
      return true;
    if (result != kKyEdNormal)
      return false;
    const Kymo::ErrorStatus es = (wall.*set)(value);
    if (es == Kymo::eOk)
      return true;
    kyutPrintf("\n%s refused: %s.", name, kymoErrorStatusWords(es));
  }
}

/// Asks for a wall style by name, "Standard" for Enter; false when cancelled.
bool askStyle(QorDbWall& wall)
{
  QorDictWallStyle styles(qorWorkingDatabase());
  return qorAskEdifexStyle(styles, "wall", [&](KyDbObjectId id) { return wall.setStyleId(id); });
}

/// An arc from the start through a point to its end; false when cancelled.
bool askArc(QorDbWall& wall, const KyGePoint3d& start)
{
  for (;;) {
    KyGePoint3d through, end;
    if (kyedGetPoint(&start, "\nPoint on arc: ", through) != kKyEdNormal ||
        kyedGetPoint(&through, "\nEnd point: ", end) != kKyEdNormal)
      return false;
    if (wall.setArc(start, through, end, KyGeVector3d::kZAxis) == Kymo::eOk)
      return true;
    kyutPrintf("\nThe three points of an arc must differ and not lie on one line.");
  }
}

/// The start and end of the baseline, or an arc; false when cancelled.
bool askBaseline(QorDbWall& wall)
{
  KyGePoint3d start;
  if (kyedGetPoint(nullptr, "\nStart point: ", start) != kKyEdNormal)
    return false;
  for (;;) {
    KyGePoint3d end;
    kyedInitGet(0, "Arc");
    const int result = kyedGetPoint(&start, "\nEnd point or [Arc]: ", end);
    if (result == kKyEdKeyword)
      return askArc(wall, start);
    if (result != kKyEdNormal)
      return false;
    if (wall.setLine(start, end, KyGeVector3d::kZAxis) == Kymo::eOk)
      return true;
    kyutPrintf("\nThe end point must differ from the start.");
  }
}

void addWall()
{
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(qorWorkingDatabase());
  if (!askBaseline(*wall) || !askLength(*wall, "Width", &QorDbWall::width, &QorDbWall::setWidth) ||
      !askLength(*wall, "Height", &QorDbWall::baseHeight, &QorDbWall::setBaseHeight) ||
      !askStyle(*wall))
    return;
  const double length = wall->length();
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(wall), id); es != Kymo::eOk) {
    kyutPrintf("\nThe wall could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  std::string shown;
  kydbRToS(length, -1, -1, shown);
  kyutPrintf("\nWall %s added, length %s.", id.handle().text().c_str(), shown.c_str());
}

} // namespace

void qorAddEdifexWallCommand()
{
  kyedRegCmds()->addCommand(kGroup, "QorEdifexWallAdd", "QorEdifexWallAdd", 0, addWall);
  kyedSetCommandHelp("QorEdifexWallAdd",
                     "Places a straight or arc wall; LIST shows its values, records and roof "
                     "and floor lines.",
                     "Start point:\nEnd point or [Arc]:\n  Arc: Point on arc:, End point:\n"
                     "Width <default>:\nHeight <default>:\nStyle <Standard>:");
  qorAddEdifexWallStyleCommand();
  qorAddEdifexWallBodyCommands();
}

void qorRemoveEdifexWallCommand()
{
  kyedRegCmds()->removeGroup(kGroup);
}
