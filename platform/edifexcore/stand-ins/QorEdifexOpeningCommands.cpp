// QorEdifexWindowAssemblyAdd: a wall, the distance from its start, the
// width, height and sill height, then the window assembly's style.
#include "QorEdifexOpeningCommands.h"

#include <cctype>
#include <functional>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyGeContext.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbWall.h"
#include "QorEdifexPrompts.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"

namespace {

constexpr const char* kOpeningGroup = "QOR_EDIFEX_OPENINGS";

/// The wall of the current space whose faces hold the point, the nearest
/// baseline first: a slab or a space drawn over the wall is picked through.
KyDbObjectId wallAt(const KyGePoint3d& point)
{
  KyDbDatabase* database = qorWorkingDatabase();
  KyDbOpenGuard<KyDbBlockTableRecord> space(database->currentSpaceId(), KyDbOpenMode::eForRead);
  if (!space)
    return {};
  KyDbObjectId nearest;
  double best = 0.0;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<QorDbWall> wall(it.objectId(), KyDbOpenMode::eForRead);
    if (!wall)
      continue;
    KyGePoint3d closest;
    if (wall->getClosestPointTo(point, closest, false) != Kymo::eOk)
      continue;
    const double distance = closest.distanceTo(point);
    if (distance <= wall->width() && (nearest.isNull() || distance < best)) {
      nearest = it.objectId();
      best = distance;
    }
  }
  return nearest;
}

/// A wall picked at the prompt; null when cancelled.
KyDbObjectId askOpeningWall()
{
  for (;;) {
    ads_name picked;
    double at[3];
    KyDbObjectId id;
    if (kyedEntSel("\nSelect a wall: ", picked, at) != kKyEdNormal ||
        kydbGetObjectId(id, picked) != Kymo::eOk)
      return {};
    if (KyDbOpenGuard<QorDbWall>(id, KyDbOpenMode::eForRead))
      return id;
    if (const KyDbObjectId under = wallAt(KyGePoint3d(at[0], at[1], at[2])); !under.isNull())
      return under;
    kyutPrintf("\nThat is no wall.");
  }
}

/// Asks a length until `take` accepts it; Enter takes `value` as it is.
/// False when cancelled.
bool askOpeningLength(const char* name, double& value, int flags,
                      const std::function<Kymo::ErrorStatus(double)>& take)
{
  for (;;) {
    const std::string prompt = "\n" + std::string(name) + " <" + kydbLengthText(value) + ">: ";
    double given = value;
    kyedInitGet(flags, nullptr);
    const int result = kyedGetDist(nullptr, prompt.c_str(), given);
    if (result != kKyEdNone && result != kKyEdNormal)
      return false;
    const Kymo::ErrorStatus es = take(given);
    if (es == Kymo::eOk) {
      value = given;
      return true;
    }
    kyutPrintf("\n%s refused: %s.", name, kymoErrorStatusWords(es));
  }
}

/// Where the element goes: its wall, its start side along it, its sill.
struct OpeningPlace {
  KyDbObjectId wallId;
  double along = 0.0;
  double sill = 0.0;
};

/// The wall, the distance along it, the width, the height and the sill
/// height, each set on the element (an opening or a window assembly) as it
/// is given.
template <class Element> bool askOpeningPlace(Element& element, OpeningPlace& place)
{
  place.wallId = askOpeningWall();
  if (place.wallId.isNull())
    return false;
  const auto accept = [](double) { return Kymo::eOk; };
  double width = element.width(), height = element.height();
  return askOpeningLength("Distance from the wall's start", place.along, kKyEdNoNegative, accept) &&
         askOpeningLength("Width", width, kKyEdNoZero | kKyEdNoNegative,
                          [&](double value) { return element.setWidth(value); }) &&
         askOpeningLength("Height", height, kKyEdNoZero | kKyEdNoNegative,
                          [&](double value) { return element.setHeight(value); }) &&
         askOpeningLength("Sill height", place.sill, 0, accept);
}

/// One warning line when an element `width` wide at the place runs past its
/// wall's end: it stays where it was typed.
void warnWhenPastTheWallsEnd(const OpeningPlace& place, double width, const char* kind)
{
  const KyDbOpenGuard<QorDbWall> wall(place.wallId, KyDbOpenMode::eForRead);
  if (!wall)
    return;
  const double past = place.along + width - wall->length();
  if (past > KyGeContext::gTol.equalPoint())
    kyutPrintf("\nWarning: the %s ends %s past the end of its wall.", kind,
               kydbLengthText(past).c_str());
}

/// Appends the element and anchors it in its wall, `appended` run between;
/// says what was added.
template <class Element>
void placeOpening(std::unique_ptr<Element> element, const OpeningPlace& place, const char* kind,
                  const std::function<void(KyDbObjectId)>& appended = {})
{
  const double width = element->width();
  const std::string size = kydbLengthText(width) + " x " + kydbLengthText(element->height());
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(element), id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe %s could not be added: %s.", kind, kymoErrorStatusWords(es));
    return;
  }
  if (appended)
    appended(id);
  auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
  anchor->setCurve(place.wallId);
  anchor->xAnchor().setOffset(place.along);
  anchor->zAnchor().setOffset(place.sill);
  KyDbOpenGuard<QorDbGeo> opened(id, KyDbOpenMode::eForWrite);
  const Kymo::ErrorStatus es = opened ? opened->setAnchor(std::move(anchor)) : opened.status();
  if (es != Kymo::eOk) {
    kyutPrintf("\nThe %s could not be anchored: %s.", kind, kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\n%c%s %s added: %s in wall %s at %s.", std::toupper(kind[0]), kind + 1,
             id.handle().text().c_str(), size.c_str(), place.wallId.handle().text().c_str(),
             kydbLengthText(place.along).c_str());
  warnWhenPastTheWallsEnd(place, width, kind);
}

/// A window assembly laid out by its style: a wall takes it in as an opening
/// of its width and height.
void addWindowAssembly()
{
  auto assembly = std::make_unique<QorDbWindowAssembly>();
  assembly->setDatabaseDefaults(qorWorkingDatabase());
  OpeningPlace place;
  if (!askOpeningPlace(*assembly, place))
    return;
  QorDictWindowAssemblyStyle styles(qorWorkingDatabase());
  if (!qorAskEdifexStyle(styles, "window-assembly",
                         [&](KyDbObjectId id) { return assembly->setStyleId(id); }))
    return;
  // Laid out before it is anchored: the anchor places it by its extents.
  placeOpening(std::move(assembly), place, "window assembly", [](KyDbObjectId id) {
    if (KyDbOpenGuard<QorDbWindowAssembly> laid(id, KyDbOpenMode::eForWrite);
        !laid || laid->updateLayout() != Kymo::eOk)
      kyutPrintf("\nWindow assembly %s could not be laid out.", id.handle().text().c_str());
  });
}

constexpr const char* kWindowAssemblyPrompts =
    "Select a wall:\nDistance from the wall's start <0>:\nWidth <default>:\nHeight "
    "<default>:\nSill height <default>:\nStyle <Standard>:";

} // namespace

void qorAddEdifexOpeningCommands()
{
  kyedRegCmds()->addCommand(kOpeningGroup, "QorEdifexWindowAssemblyAdd",
                            "QorEdifexWindowAssemblyAdd", 0, addWindowAssembly);
  kyedSetCommandHelp("QorEdifexWindowAssemblyAdd",
                     "Sets a window assembly of a style's grid in a wall, which leaves its gap.",
                     kWindowAssemblyPrompts);
}

void qorRemoveEdifexOpeningCommands()
{
  kyedRegCmds()->removeGroup(kOpeningGroup);
}
