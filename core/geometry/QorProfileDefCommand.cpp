// QorProfileDefCommand.cpp - QorProfileDefAdd builds a profile definition
// from picked closed polylines, circles, ellipses and splines (united, cut,
// offset); QorProfileDefDraw puts a definition's rings into the drawing as
// polylines; QorProfileDefList describes the drawing's definitions.
#include "QorProfileDefCommand.h"

#include <cmath>
#include <string>

#include "KyDbCircle.h"
#include "KyDbPolyline.h"
#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyGeMatrix3d.h"
#include "KyResBuf.h"
#include "KyRxHost.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorGeRing.h"
#include "QorGeShapeBuilders.h"
#include "QorGeTolerance.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"

namespace {

// Implements the commands that build, draw and list a drawing's profile definitions. Adding picks
// an outline, refines it in a loop of unions, cuts and offsets, and stores the result in the
// definitions dictionary under a new name. Drawing copies the stored rings into polylines and
// appends them to the current space, and listing describes each definition it can open. All of
// them work on the working database, and objects are held open by scope guards, so the inner
// blocks decide when they close.
constexpr const char* kProfileDefCommandGroup = "QOR_PROFILE_DEFS";

// Built afresh for each union or cut, so it follows the working drawing's unit: 1e-6 inch, or
// 2.54e-5 in a millimetre drawing. The host's global tolerance is left alone.
KyGeTol booleanTolerance()
{
  KyGeTol tol;
  qorMakeDatabaseTolerance(tol, qorWorkingDatabase());
  return tol;
}

} // namespace

// Asks for one entity and returns it as a profile with a single ring, or null when the pick fails
// or the entity gives no closed ring. Circles are converted here; other kinds go through
// qorCreateRingFromEntity. The caller owns the result.
std::unique_ptr<QorGeProfile> qorPickProfileOutline(const char* prompt)
{
  ads_name name{};
  double at[3] = {};
  if (kyedEntSel(prompt, name, at) != kKyEdNormal)
    return nullptr;
  KyDbObjectId id;
  if (kydbGetObjectId(id, name) != Kymo::eOk)
    return nullptr;
  auto profile = std::make_unique<QorGeProfile>();
  {
    // The guard tests as false when the entity is not a circle, and control goes on to the general
    // conversion. The inner block ends the guard before the same id is handed to
    // qorCreateRingFromEntity.
    KyDbOpenGuard<KyDbCircle> circle(id, KyDbOpenMode::eForRead);
    if (circle) {
      const KyGePoint3d c = circle->center();
      // Just x and y of the centre are used, so the circle's elevation does not enter the profile.
      qorAddCircleRing(circle->radius(), KyGeVector2d(c.x, c.y), *profile);
      return profile;
    }
  }
  KyGeMatrix3d matrix;
  std::unique_ptr<QorGeRing> ring = qorCreateRingFromEntity(id, false, matrix);
  if (!ring || !ring->isClosed()) {
    kyutPrintf("\nPick a closed polyline, circle, ellipse or spline.");
    return nullptr;
  }
  // Gives the ring orientation 0 whichever way the entity was drawn, before the profile takes it
  // over.
  ring->setOrientation(0);
  profile->addRing(std::move(ring));
  return profile;
}

namespace {

/// Applies Add, Cut and Offset until Enter; false when cancelled.
bool refineShape(std::unique_ptr<QorGeProfile>& shape)
{
  // Each turn builds its result in next and replaces the shape only when there is one, so a failed
  // operation costs nothing. A missed outline pick returns to the keyword prompt, while cancelling
  // the keyword or the distance ends the whole command.
  for (;;) {
    kyedInitGet(0, "Add Cut Offset");
    std::string keyword;
    const int result = kyedGetKword("\n[Add/Cut/Offset] <done>: ", keyword);
    if (result == kKyEdNone)
      return true;
    if (result != kKyEdNormal)
      return false;
    std::unique_ptr<QorGeProfile> next;
    if (keyword == "Offset") {
      double distance = 0.0;
      if (kyedGetDist(nullptr, "\nOffset distance: ", distance) != kKyEdNormal)
        return false;
      next = shape->offset(distance);
    } else if (std::unique_ptr<QorGeProfile> other =
                   qorPickProfileOutline("\nSelect a closed outline: ")) {
      // The keyword is Add or Cut here, as Offset was handled above. The order matters for Cut:
      // the picked outline is taken out of the shape, not the other way round.
      next = keyword == "Add" ? shape->unionWith(*other, booleanTolerance())
                              : shape->subtract(*other, booleanTolerance());
    } else {
      continue;
    }
    if (!next) {
      kyutPrintf("\nNothing would be left of the shape; it stays as it was.");
      continue;
    }
    shape = std::move(next);
  }
}

void describeDefinition(const std::string& name, const QorDbProfileDef& definition)
{
  // The definition must be open and hold a profile, as the pointer is dereferenced unchecked.
  const QorGeProfile& shape = *definition.profile();
  std::string scheme;
  qorGetPositionSchemeName(definition.positionScheme(), scheme);
  const KyGePoint2d insertion = definition.insertionPoint();
  // The c_str pointers come from temporary strings, which live until the end of this statement;
  // splitting the call would need named strings.
  kyutPrintf(
      "\nProfile definition \"%s\": %d ring(s), area %s, scheme %d (axis %s), insertion point "
      "%s,%s.",
      name.c_str(), shape.numRings(),
      qorDrawingAreaText(shape.area(), definition.database()).c_str(), definition.positionScheme(),
      scheme.c_str(), kydbLengthText(insertion.x).c_str(), kydbLengthText(insertion.y).c_str());
}

void addProfileDef()
{
  std::string name;
  if (kyedGetString(0, "\nName of the profile definition: ", name) != kKyEdNormal || name.empty())
    return;
  QorDictProfileDef definitions(qorWorkingDatabase());
  if (!definitions.isValid()) {
    kyutPrintf("\nThe drawing keeps no profile definitions.");
    return;
  }
  // Checked before any picking, so a name already taken is reported before the user has built a
  // shape.
  if (definitions.has(name.c_str())) {
    kyutPrintf("\nA profile definition \"%s\" exists already.", name.c_str());
    return;
  }
  std::unique_ptr<QorGeProfile> shape = qorPickProfileOutline("\nSelect the shape: ");
  if (!shape || !refineShape(shape))
    return;
  KyGePoint2d upperLeft, lowerRight;
  shape->getExtents(upperLeft, lowerRight);
  auto definition = std::make_unique<QorDbProfileDef>();
  definition->setDatabaseDefaults(qorWorkingDatabase());
  // The insertion point is the lower left corner of the extents, made of one coordinate from each
  // corner: upper left (2, 9) and lower right (7, 4) give (2, 4).
  if (auto es = definition->setProfile(*shape, true, KyGePoint2d(upperLeft.x, lowerRight.y));
      es != Kymo::eOk) {
    kyutPrintf("\nThe shape was refused: %s.", qorErrorStatusText(es).c_str());
    return;
  }
  // Runs after setProfile, once the definition has its shape, and keeps the scheme the definition
  // already has.
  definition->assignPositions(definition->positionScheme());
  KyDbObjectId id;
  // Ownership passes to the dictionary with this call, so the local pointer can't be used
  // afterwards. The description below opens the stored object again by the returned id.
  if (auto es = definitions.setAt(name.c_str(), std::move(definition), &id); es != Kymo::eOk) {
    kyutPrintf("\nThe profile definition could not be added: %s.", qorErrorStatusText(es).c_str());
    return;
  }
  KyDbOpenGuard<QorDbProfileDef> open(id, KyDbOpenMode::eForRead);
  if (open)
    describeDefinition(name, *open);
}

/// The ring as a closed polyline with bulges, moved by the offset.
std::unique_ptr<KyDbPolyline> polylineOf(const QorGeRing& ring, const KyGeVector2d& offset)
{
  auto polyline = std::make_unique<KyDbPolyline>();
  // One vertex per segment, at its start and with its bulge: a ring of four segments gives four
  // vertices. Closing the polyline supplies the last segment's end, so each segment must start
  // where the one before it ended. The move is a plain shift, which leaves bulges valid.
  for (int i = 0; i < ring.numSegments(); ++i) {
    const QorGeSegment2d& segment = *ring.segmentAt(i);
    polyline->addVertexAt(static_cast<unsigned>(i), segment.startPoint() + offset, segment.bulge());
  }
  polyline->setClosed(true);
  return polyline;
}

void drawProfileDef()
{
  std::string name;
  if (kyedGetString(0, "\nName of the profile definition: ", name) != kKyEdNormal)
    return;
  QorDictProfileDef definitions(qorWorkingDatabase());
  KyDbObjectId id;
  if (!definitions.isValid(true) || definitions.getAt(name.c_str(), id) != Kymo::eOk) {
    kyedRefuseAnswer("No profile definition \"" + name + "\".");
    return;
  }
  KyGePoint3d point;
  if (kyedGetPoint(nullptr, "\nInsertion point: ", point) != kKyEdNormal)
    return;
  // Polylines are built while the definition is open for reading and appended after the block has
  // closed it, so reading and writing the drawing don't overlap.
  std::vector<std::unique_ptr<KyDbPolyline>> outlines;
  {
    KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
    if (!definition)
      return;
    // Shifts the rings so that the insertion point lands on the pick: picking (10, 5) with
    // insertion point (2, 4) moves them by (8, 1). The pick's z is ignored.
    const KyGeVector2d offset = KyGePoint2d(point.x, point.y) - definition->insertionPoint();
    const QorGeProfile& shape = *definition->profile();
    for (int r = 0; r < shape.numRings(); ++r)
      outlines.push_back(polylineOf(*shape.ringAt(r), offset));
  }
  for (auto& outline : outlines) {
    KyDbObjectId added;
    // A failure ends the command at once; outlines appended in earlier turns stay in the drawing.
    if (auto es = qorAppendToCurrentSpace(std::move(outline), added); es != Kymo::eOk) {
      kyutPrintf("\nThe outline could not be added: %s.", qorErrorStatusText(es).c_str());
      return;
    }
  }
  // The pointers were moved out in the loop, but the vector keeps its length, so the count still
  // holds.
  kyutPrintf("\n%zu outline(s) of \"%s\" drawn.", outlines.size(), name.c_str());
}

void listProfileDefs()
{
  QorDictProfileDef definitions(qorWorkingDatabase());
  std::vector<std::string> names;
  // When the dictionary isn't valid the list stays empty and the command reports 0 definitions.
  if (definitions.isValid(true))
    definitions.getNames(names);
  for (const std::string& name : names) {
    KyDbObjectId id;
    if (definitions.getAt(name.c_str(), id) != Kymo::eOk)
      continue;
    KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
    if (definition)
      describeDefinition(name, *definition);
  }
  // Counts the names in the dictionary, including those passed over above because they could not
  // be opened.
  kyutPrintf("\n%zu profile definition(s).", names.size());
}

} // namespace

void qorAddProfileDefCommands()
{
  KyEdCommandStack* stack = kyedRegCmds();
  stack->addCommand(kProfileDefCommandGroup, "QorProfileDefAdd", "QorProfileDefAdd", 0,
                    addProfileDef);
  stack->addCommand(kProfileDefCommandGroup, "QorProfileDefDraw", "QorProfileDefDraw", 0,
                    drawProfileDef);
  stack->addCommand(kProfileDefCommandGroup, "QorProfileDefList", "QorProfileDefList", 0,
                    listProfileDefs);
  // Receives the same group name, so commands it registers under that name go away with the single
  // removeGroup call below.
  qorAddProfileDefEditCommand(kProfileDefCommandGroup);
  kyedSetCommandHelp(
      "QorProfileDefAdd",
      "Makes a profile definition from closed polylines, circles, ellipses and splines.",
      "Name of the profile definition:\nSelect the shape:\n"
      "[Add/Cut/Offset] <done>:\nSelect a closed outline:\nOffset distance:");
  kyedSetCommandHelp("QorProfileDefDraw", "Draws a profile definition's rings as polylines.",
                     "Name of the profile definition:\nInsertion point:");
  kyedSetCommandHelp("QorProfileDefList",
                     "Lists the drawing's profile definitions with their rings and area.", "");
}

void qorRemoveProfileDefCommands()
{
  kyedRegCmds()->removeGroup(kProfileDefCommandGroup);
}
