// QorEdifexCurtainWallCommand.cpp - QorEdifexCurtainWallAdd: start, end or
// an arc through a point, height and style of a curtain wall, laid out as it
// is placed.
#include "QorEdifexCurtainWallCommand.h"
#include "QorEdifexPrompts.h"

#include <string>

#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyGeCircArc3d.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"

namespace {

// Registration and removal share this name, so removing the group takes out the command added
// under it.
constexpr const char* kCurtainWallGroup = "QOR_EDIFEX_CURTAIN_WALLS";

/// The end, or with "Arc" a point on the arc and then its end; false when cancelled.
bool askCurtainWallBaseline(QorDbCurtainWallLayout& wall)
{
  KyGePoint3d start;
  if (kyedGetPoint(nullptr, "\nStart point: ", start) != kKyEdNormal)
    return false;
  // A refused end or arc asks for the end again with the start kept; only an accepted baseline or
  // a cancelled prompt leaves the loop.
  for (;;) {
    // Keywords last for one prompt, so "Arc" has to be offered again on each pass.
    kyedInitGet(0, "Arc");
    KyGePoint3d end;
    const int answer = kyedGetPoint(&start, "\nEnd point or [Arc]: ", end);
    if (answer == kKyEdNormal) {
      if (wall.setBaseline(start, end) == Kymo::eOk)
        return true;
      kyutPrintf("\nThe end point must differ from the start.");
      continue;
    }
    // Enter without a point lands here too and ends the command.
    if (answer != kKyEdKeyword)
      return false;
    KyGePoint3d through;
    if (kyedGetPoint(&start, "\nPoint on arc: ", through) != kKyEdNormal ||
        kyedGetPoint(&through, "\nEnd point: ", end) != kKyEdNormal)
      return false;
    KyGeCircArc3d arc;
    // The arc is built first, so points that define none never reach the wall; the wall may still
    // refuse an arc that was built.
    if (arc.set(start, through, end) == Kymo::eOk &&
        wall.setArcBaseline(arc, KyGeVector3d::kZAxis) == Kymo::eOk)
      return true;
    kyutPrintf("\nThe three points of an arc must differ and not lie on one line.");
  }
}

/// A height above 0 until the wall takes it; false when cancelled.
bool askCurtainWallHeight(QorDbCurtainWallLayout& wall)
{
  for (;;) {
    // Read from the wall on each pass, so a refused height is never offered as the default.
    double value = wall.baseHeight();
    std::string shown;
    kydbRToS(value, -1, -1, shown);
    const std::string prompt = "\nHeight <" + shown + ">: ";
    kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
    const int result = kyedGetDist(nullptr, prompt.c_str(), value);
    // Enter needs no call to setBaseHeight, because the value shown is the one the wall already
    // has.
    if (result == kKyEdNone)
      return true;
    if (result != kKyEdNormal)
      return false;
    const Kymo::ErrorStatus es = wall.setBaseHeight(value);
    if (es == Kymo::eOk)
      return true;
    kyutPrintf("\nHeight refused: %s.", kymoErrorStatusWords(es));
  }
}

/// A curtain-wall style by name, "Standard" for Enter; false when cancelled.
bool askCurtainWallStyle(QorDbCurtainWallLayout& wall)
{
  QorDictCurtainWallLayoutStyle styles(qorWorkingDatabase());
  // The callback hands the wall's own status back to the shared prompt.
  return qorAskEdifexStyle(styles, "curtain-wall",
                           [&](KyDbObjectId id) { return wall.setStyleId(id); });
}

void addCurtainWall()
{
  auto wall = std::make_unique<QorDbCurtainWallLayout>();
  wall->setDatabaseDefaults(qorWorkingDatabase());
  // The questions run in this order and stop at the first one cancelled; the wall is still owned
  // here, so it is freed and the drawing gains nothing.
  if (!askCurtainWallBaseline(*wall) || !askCurtainWallHeight(*wall) || !askCurtainWallStyle(*wall))
    return;
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(wall), id); es != Kymo::eOk) {
    kyutPrintf("\nThe curtain wall could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  // The pointer was given away on appending, so the wall is reached again through its id, and for
  // writing because update lays it out.
  KyDbOpenGuard<QorDbCurtainWallLayout> placed(id, KyDbOpenMode::eForWrite);
  // A failure here does not take the wall back out: it stays in the drawing, and the message gives
  // its handle.
  if (!placed || placed->update() != Kymo::eOk) {
    kyutPrintf("\nCurtain wall %s added; it could not be laid out.", id.handle().text().c_str());
    return;
  }
  std::string shown;
  // Length and cell count are read only after update has succeeded, so they describe the finished
  // layout.
  kydbRToS(placed->length(), -1, -1, shown);
  kyutPrintf("\nCurtain wall %s added, length %s, %d cells.", id.handle().text().c_str(),
             shown.c_str(), placed->assemblyImp()->cellCount());
}

} // namespace

void qorAddEdifexCurtainWallCommand()
{
  kyedRegCmds()->addCommand(kCurtainWallGroup, "QorEdifexCurtainWallAdd", "QorEdifexCurtainWallAdd",
                            0, addCurtainWall);
  kyedSetCommandHelp("QorEdifexCurtainWallAdd",
                     "Places a straight or arc curtain wall laid out by its style's grid; LIST "
                     "shows its baseline, roof and floor lines, cells and edges.",
                     "Start point:\nEnd point or [Arc]:\nPoint on arc:\nEnd point:\nHeight "
                     "<default>:\nStyle <Standard>:");
}

void qorRemoveEdifexCurtainWallCommand()
{
  kyedRegCmds()->removeGroup(kCurtainWallGroup);
}
