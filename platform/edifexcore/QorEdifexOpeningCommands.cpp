// QorEdifexDoorAdd, QorEdifexWindowAdd and QorEdifexOpeningAdd: a wall, the
// distance from its start, the width, height and sill height, then the
// style of a door or window, or the shape of a plain opening.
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
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorEdifexPrompts.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"

namespace {

constexpr const char* kOpeningGroup = "QOR_EDIFEX_OPENINGS";

std::string openingLengthText(double value)
{
  std::string shown;
  kydbRToS(value, -1, -1, shown);
  return shown;
}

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
    const std::string prompt = "\n" + std::string(name) + " <" + openingLengthText(value) + ">: ";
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
  bool flipX = false;
  bool flipY = false;
};

/// The wall, the distance along it, the width, the height and the sill
/// height, each set on the element as it is given.
bool askOpeningPlace(QorDbOpeningBase& element, OpeningPlace& place)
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

/// A shape code 0 to 13 until the opening takes it; false when cancelled.
bool askOpeningShape(QorDbOpening& opening)
{
  for (;;) {
    int code = opening.shapeCode();
    const std::string prompt = "\nShape (0 to 12) <" + std::to_string(code) + ">: ";
    kyedInitGet(kKyEdNoNegative, nullptr);
    const int result = kyedGetInt(prompt.c_str(), code);
    if (result == kKyEdNone)
      return true;
    if (result != kKyEdNormal)
      return false;
    const Kymo::ErrorStatus es = opening.setShapeCode(code);
    if (es == Kymo::eOk)
      return true;
    kyutPrintf("\nShape %d refused: %s.", code, kymoErrorStatusWords(es));
  }
}

/// How far a door or window stands open, asked until it takes the
/// percentage; false when cancelled.
bool askOpenPercent(QorDbOpenFiller& filler)
{
  for (;;) {
    int percent = int(filler.openPercent());
    const std::string prompt = "\nOpen percentage (0 to 100) <" + std::to_string(percent) + ">: ";
    kyedInitGet(0, nullptr);
    const int result = kyedGetInt(prompt.c_str(), percent);
    if (result == kKyEdNone)
      return true;
    if (result != kKyEdNormal)
      return false;
    const Kymo::ErrorStatus es = filler.setOpenPercent(percent);
    if (es == Kymo::eOk)
      return true;
    kyutPrintf("\nOpen percentage %d refused: %s.", percent, kymoErrorStatusWords(es));
  }
}

/// Which way the element is mirrored in its wall: an X flip takes the hinge
/// to the other jamb, a Y flip the swing to the other face.
bool askOpeningFlips(OpeningPlace& place)
{
  kyedInitGet(0, "None X Y Both");
  std::string word;
  const int result = kyedGetKword("\nFlip [None/X/Y/Both] <None>: ", word);
  if (result == kKyEdNone)
    return true;
  if (result != kKyEdNormal)
    return false;
  place.flipX = word == "X" || word == "Both";
  place.flipY = word == "Y" || word == "Both";
  return true;
}

/// Appends the element and anchors it in its wall; says what was added.
void placeOpening(std::unique_ptr<QorDbOpeningBase> element, const OpeningPlace& place,
                  const char* kind)
{
  const std::string size =
      openingLengthText(element->width()) + " x " + openingLengthText(element->height());
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(element), id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe %s could not be added: %s.", kind, kymoErrorStatusWords(es));
    return;
  }
  auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
  anchor->setCurve(place.wallId);
  anchor->xAnchor().setOffset(place.along);
  anchor->zAnchor().setOffset(place.sill);
  anchor->setFlipX(place.flipX);
  anchor->setFlipY(place.flipY);
  KyDbOpenGuard<QorDbOpeningBase> opened(id, KyDbOpenMode::eForWrite);
  const Kymo::ErrorStatus es = opened ? opened->setAnchor(std::move(anchor)) : opened.status();
  if (es != Kymo::eOk) {
    kyutPrintf("\nThe %s could not be anchored: %s.", kind, kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\n%c%s %s added: %s in wall %s at %s.", std::toupper(kind[0]), kind + 1,
             id.handle().text().c_str(), size.c_str(), place.wallId.handle().text().c_str(),
             openingLengthText(place.along).c_str());
}

/// A door or a window of a style of `styles`, framed as its style is.
template <class Element, class Dictionary> void addOpenFiller(const char* kind, double sill)
{
  auto element = std::make_unique<Element>();
  element->setDatabaseDefaults(qorWorkingDatabase());
  element->setFrameWidth(QorDbOpenFiller::kFrameOfStyle);
  OpeningPlace place;
  place.sill = sill;
  if (!askOpeningPlace(*element, place))
    return;
  Dictionary styles(qorWorkingDatabase());
  if (!qorAskEdifexStyle(styles, kind, [&](KyDbObjectId id) { return element->setStyleId(id); }) ||
      !askOpenPercent(*element) || !askOpeningFlips(place))
    return;
  placeOpening(std::move(element), place, kind);
}

void addDoor()
{
  addOpenFiller<QorDbDoor, QorDictDoorStyle>("door", 0.0);
}

void addWindow()
{
  addOpenFiller<QorDbWindow, QorDictWindowStyle>("window", 900.0);
}

void addPlainOpening()
{
  auto opening = std::make_unique<QorDbOpening>();
  opening->setDatabaseDefaults(qorWorkingDatabase());
  OpeningPlace place;
  if (!askOpeningPlace(*opening, place) || !askOpeningShape(*opening))
    return;
  placeOpening(std::move(opening), place, "opening");
}

constexpr const char* kOpenFillerPrompts =
    "Select a wall:\nDistance from the wall's start <0>:\nWidth <default>:\nHeight "
    "<default>:\nSill height <default>:\nStyle <Standard>:\nOpen percentage (0 to 100) "
    "<0>:\nFlip [None/X/Y/Both] <None>:";
constexpr const char* kOpeningPrompts =
    "Select a wall:\nDistance from the wall's start <0>:\nWidth <default>:\nHeight "
    "<default>:\nSill height <default>:\nShape (0 to 12) <0>:";

} // namespace

void qorAddEdifexOpeningCommands()
{
  kyedRegCmds()->addCommand(kOpeningGroup, "QorEdifexDoorAdd", "QorEdifexDoorAdd", 0, addDoor);
  kyedSetCommandHelp("QorEdifexDoorAdd",
                     "Puts a door in a wall, its start side at a distance from the wall's start, "
                     "framed inside its width as its style is; it cuts its gap in the wall and "
                     "stays in place as the wall changes. LIST shows its sizes and where it "
                     "stands.",
                     kOpenFillerPrompts);
  kyedRegCmds()->addCommand(kOpeningGroup, "QorEdifexWindowAdd", "QorEdifexWindowAdd", 0,
                            addWindow);
  kyedSetCommandHelp("QorEdifexWindowAdd",
                     "Puts a window in a wall at a distance from the wall's start and a sill "
                     "height, framed inside its width as its style is; it cuts its gap where the "
                     "plan's cut passes through it.",
                     kOpenFillerPrompts);
  kyedRegCmds()->addCommand(kOpeningGroup, "QorEdifexOpeningAdd", "QorEdifexOpeningAdd", 0,
                            addPlainOpening);
  kyedSetCommandHelp("QorEdifexOpeningAdd",
                     "Cuts a plain opening of a shape (0 rectangle to 12 trapezoid) in a wall.",
                     kOpeningPrompts);
}

void qorRemoveEdifexOpeningCommands()
{
  kyedRegCmds()->removeGroup(kOpeningGroup);
}
