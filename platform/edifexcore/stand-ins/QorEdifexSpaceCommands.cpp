// QorEdifexSpaceCommands.cpp - spaces from picked points or a closed
// polyline.
#include "QorEdifexSpaceCommands.h"
#include "QorEdifexPrompts.h"

#include <string>
#include <vector>

#include "KyDbPolyline.h"
#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyResBuf.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbSpace.h"
#include "QorDbSpaceStyle.h"
#include "QorEdifexStyles.h"
#include "QorGeShapeBuilders.h"
#include "QorSpaces.h"

namespace {

// Makes a space from an outline, a height and a style and appends it to the current space.
// addSpace owns the new object until the last answer is in, so a cancel at any prompt drops it
// before it joins the drawing. The outline comes from askSpaceOutline, which hands over to
// pickSpaceOutline at the keyword. Height and style are tried on the space itself while they are
// asked, so it is the object that decides what is valid.
constexpr const char* kSpaceCommandGroup = "QOR_EDIFEX_SPACES";

std::string spaceLengthText(double value)
{
  std::string shown;
  kydbRToS(value, -1, -1, shown);
  return shown;
}

/// Asks for a length until the setter takes it (Enter keeps the default);
/// false when cancelled.
template <class Set> bool askSpaceLength(const char* name, double value, int bits, Set set)
{
  for (;;) {
    const std::string prompt = "\n" + std::string(name) + " <" + spaceLengthText(value) + ">: ";
    kyedInitGet(bits, nullptr);
    double answer = value;
    const int result = kyedGetDist(nullptr, prompt.c_str(), answer);
    // Enter sends the default through the setter too, so a default the object refuses is asked
    // again like a typed value.
    if (result == kKyEdNone)
      answer = value;
    else if (result != kKyEdNormal)
      return false;
    const Kymo::ErrorStatus es = set(answer);
    if (es == Kymo::eOk)
      return true;
    kyutPrintf("\n%s refused: %s.", name, kymoErrorStatusWords(es));
  }
}

/// Asks for a space style by name, "Standard" for Enter; false when cancelled.
bool askSpaceStyle(QorDbSpace& space)
{
  QorDictSpaceStyle styles(qorWorkingDatabase());
  return qorAskEdifexStyle(styles, "space", [&](KyDbObjectId id) { return space.setStyleId(id); });
}

/// The outline of a picked closed polyline, arcs kept; null when cancelled
/// or when what was picked is none.
std::unique_ptr<QorGeProfile> pickSpaceOutline()
{
  ads_name picked{};
  double at[3] = {};
  KyDbObjectId id;
  if (kyedEntSel("\nSelect a closed polyline: ", picked, at) != kKyEdNormal ||
      kydbGetObjectId(id, picked) != Kymo::eOk)
    return nullptr;
  KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForRead);
  // The guard is false when the entity could not be opened as a polyline, so a wrong kind of
  // object and an open polyline get the same answer. The pick is not repeated: null ends the
  // command.
  if (!polyline || !polyline->isClosed()) {
    kyutPrintf("\nThat is no closed polyline.");
    return nullptr;
  }
  auto profile = std::make_unique<QorGeProfile>();
  if (qorSetProfileFromPolyline(*profile, *polyline) != Kymo::eOk)
    return nullptr;
  return profile;
}

/// The outline through picked points, closed at Enter; `Object` picks a
/// polyline instead. Null when cancelled.
std::unique_ptr<QorGeProfile> askSpaceOutline()
{
  kyedInitGet(0, "Object");
  KyGePoint3d first;
  const int answer = kyedGetPoint(nullptr, "\nFirst point or [Object]: ", first);
  if (answer == kKyEdKeyword)
    return pickSpaceOutline();
  if (answer != kKyEdNormal)
    return nullptr;
  // The outline is kept in plan: x and y are taken and the z of the points is dropped.
  std::vector<KyGePoint2d> points{{first.x, first.y}};
  for (KyGePoint3d last = first;;) {
    KyGePoint3d next;
    const int result = kyedGetPoint(&last, "\nNext point <close>: ", next);
    // Enter closes the outline from the third point on. The first point is not added again: three
    // picks and Enter give a ring of three points.
    if (result == kKyEdNone && points.size() >= 3)
      break;
    // Enter gets here with one or two points. The list and `last` stay as they are, so the user
    // goes on from the same point.
    if (result == kKyEdNone) {
      kyutPrintf("\nAn outline needs three points.");
      continue;
    }
    if (result != kKyEdNormal)
      return nullptr;
    points.emplace_back(next.x, next.y);
    last = next;
  }
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(points));
  return profile;
}

void addSpace()
{
  KyDbDatabase* db = qorWorkingDatabase();
  auto space = std::make_unique<QorDbSpace>();
  space->setDatabaseDefaults(db);
  std::unique_ptr<QorGeProfile> outline = askSpaceOutline();
  if (!outline)
    return;
  if (space->setProfile(*outline) != Kymo::eOk) {
    kyutPrintf("\nThe outline crosses itself or encloses nothing; no space was added.");
    return;
  }
  // The setters below work through this reference while `space` still owns the object; it must not
  // be used once `space` is moved into the append call.
  QorDbSpace& made = *space;
  if (!askSpaceLength("Height", made.height(), kKyEdNoZero | kKyEdNoNegative,
                      [&](double h) { return made.setHeight(h); }) ||
      !askSpaceStyle(made))
    return;
  // Read now because the append call takes the space away; the message at the end needs the area.
  const double area = made.area();
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(space), id); es != Kymo::eOk) {
    kyutPrintf("\nThe space could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\nSpace %s added, area %s.", id.handle().text().c_str(),
             QorDbSpaceStyle::areaText(area, db).c_str());
}

} // namespace

void qorAddEdifexSpaceCommands()
{
  KyEdCommandStack* stack = kyedRegCmds();
  stack->addCommand(kSpaceCommandGroup, "QorEdifexSpaceAdd", "QorEdifexSpaceAdd", 0, addSpace);
  kyedSetCommandHelp("QorEdifexSpaceAdd",
                     "Places a space on an outline of picked points or a closed polyline; LIST "
                     "shows its area in the drawing's area units.",
                     "First point or [Object]:\nNext point <close>:\nHeight <default>:\nStyle "
                     "<Standard>:");
}

void qorRemoveEdifexSpaceCommands()
{
  // Removal goes by group, so a further command added under the same group name needs no line
  // here.
  kyedRegCmds()->removeGroup(kSpaceCommandGroup);
}
