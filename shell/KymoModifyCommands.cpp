// KymoModifyCommands.cpp - MOVE, ROTATE, MIRROR, SCALE, OFFSET and STRETCH.
#include "KymoModifyCommands.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KyDbEntity.h"
#include "KyDbObject.h"
#include "KyDbUnits.h"
#include "KyDbValidity.h"
#include "KyEdCommandStack.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "KyRxHost.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

/// The selected objects an edit may change: those on a locked layer stay out.
std::optional<std::vector<KyDbObjectId>> askEditable()
{
  auto objects = kymoAskObjects();
  if (!objects)
    return std::nullopt;
  if (const std::size_t locked = kymoDropLocked(*objects); locked > 0)
    kyutPrintf("\n%zu on a locked layer.", locked);
  if (objects->empty()) {
    kymoRefused("Nothing selected.");
    return std::nullopt;
  }
  return objects;
}

/// A point answered in the user coordinate system, as a world vector from its origin.
KyGeVector3d asDisplacement(const KyGePoint3d& world)
{
  return world - kyedUcsToWorld(KyGePoint3d::kOrigin);
}

/// "Specify base point or [Displacement]", then the second point; Enter at
/// the second point takes the base point as the displacement.
std::optional<KyGeVector3d> askDisplacement()
{
  const KymoPointOrWord base =
      kymoAskPointOrWord("Specify base point or [Displacement] <Displacement>: ", "Displacement");
  if (base.result == kKyEdCancel)
    return std::nullopt;
  if (base.result != kKyEdNormal) {
    const KymoPointOrWord typed = kymoAskPointOrWord("Specify displacement <0,0,0>: ", nullptr);
    if (typed.result == kKyEdNone)
      return KyGeVector3d::kIdentity;
    return typed.result == kKyEdNormal ? std::optional(asDisplacement(typed.point)) : std::nullopt;
  }
  const KymoPointOrWord second = kymoAskPointOrWord(
      "Specify second point or <use first point as displacement>: ", nullptr, &base.point);
  if (second.result == kKyEdNone)
    return asDisplacement(base.point);
  return second.result == kKyEdNormal ? std::optional(second.point - base.point) : std::nullopt;
}

/// Changes each object by `change`, which clears `changed` for an object it
/// leaves as it was. One that refuses is named with its reason; the command
/// then fails and the drawing stays as it was, since a half-done edit is
/// harder to put right than none.
bool changeEach(const std::vector<KyDbObjectId>& ids, const char* verb, const char* done,
                const std::function<Kymo::ErrorStatus(KyDbEntity&, bool& changed)>& change)
{
  std::size_t refused = 0, changedCount = 0;
  // What is anchored to an object that changes too leaves its place to the anchor.
  const KyEdWorkingSelection selection(ids);
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    bool changed = true;
    Kymo::ErrorStatus es = entity ? change(*entity, changed) : entity.status();
    // Whatever the class's own edit did, nothing leaves the coordinate range.
    if (es == Kymo::eOk && changed)
      es = kydbCheckWithinBound(*entity);
    if (es == Kymo::eOutOfRange) {
      kymoOutsideRange(id.handle().text());
      ++refused;
    } else if (es != Kymo::eOk) {
      kymoFailed(verb, id.handle().text(), es);
      ++refused;
    } else if (changed) {
      ++changedCount;
    }
  }
  if (refused > 0) {
    kyutPrintf("\nNothing changed.");
    return false;
  }
  kyutPrintf("\n%zu %s.", changedCount, done);
  return true;
}

/// Names a new object by its handle, as every command that adds one does.
void sayCopyAdded(KyDbObjectId id)
{
  kyutPrintf("\nCopy %s added.", id.handle().text().c_str());
}

/// Each object takes the matrix through its own transformBy.
bool transformAll(const std::vector<KyDbObjectId>& ids, const KyGeMatrix3d& matrix,
                  const char* verb, const char* done)
{
  return changeEach(ids, verb, done,
                    [&](KyDbEntity& entity, bool&) { return entity.transformBy(matrix); });
}

bool move()
{
  return kymoChangeDrawing([] {
    const auto objects = askEditable();
    const auto offset = objects ? askDisplacement() : std::nullopt;
    return offset && transformAll(*objects, KyGeMatrix3d::translation(*offset), "move", "moved");
  });
}

/// Asks the prompt through `get`, Enter taking `fallback`; the keyword
/// Reference answers what `askReference` makes of a reference and a new value.
template <typename Get, typename AskReference>
std::optional<double> askOrReference(const std::string& prompt, double fallback, int bits, Get get,
                                     AskReference askReference)
{
  double value = fallback;
  kyedInitGet(bits, "Reference");
  const int result = get(("\n" + prompt).c_str(), value);
  if (result == kKyEdNone)
    return fallback;
  if (result == kKyEdNormal)
    return value;
  return result == kKyEdKeyword ? askReference() : std::nullopt;
}

/// The rotation in radians: typed, shown by a point, or the new angle less a reference angle.
std::optional<double> askRotation(const KyGePoint3d& base)
{
  const KyGePoint3d from = kyedWorldToUcs(base);
  return askOrReference(
      "Specify rotation angle or [Reference] <0>: ", 0.0, 0,
      [&](const char* prompt, double& value) { return kyedGetAngle(&from, prompt, value); },
      []() -> std::optional<double> {
        const auto reference = kymoAskAngleOr("the reference angle", 0.0);
        const auto target = reference ? kymoAskAngle("the new angle") : std::nullopt;
        return target ? std::optional(*target - *reference) : std::nullopt;
      });
}

bool rotate()
{
  return kymoChangeDrawing([] {
    const auto objects = askEditable();
    const auto base = objects ? kymoAskPoint("base point") : std::nullopt;
    const auto angle = base ? askRotation(*base) : std::nullopt;
    if (!angle)
      return false;
    // The turn is about the user coordinate system's z axis, the plan the user sees.
    const KyGeVector3d axis = asDisplacement(kyedUcsToWorld({0, 0, 1}));
    return transformAll(*objects, KyGeMatrix3d::rotation(*angle, axis, *base), "rotate", "rotated");
  });
}

/// The factor: typed, shown by a point, or a new length over a reference length.
std::optional<double> askFactor(const KyGePoint3d& base)
{
  constexpr int kPositive = kKyEdNoZero | kKyEdNoNegative;
  const KyGePoint3d from = kyedWorldToUcs(base);
  return askOrReference(
      "Specify scale factor or [Reference] <1>: ", 1.0, kPositive,
      [&](const char* prompt, double& value) { return kyedGetScaleFactor(&from, prompt, value); },
      [&]() -> std::optional<double> {
        const auto reference = kymoAskDistanceOr(nullptr, "reference length", 1.0, kPositive);
        const auto target = reference
                                ? kymoAskDistance(&base, "new length", kKyEdNoNull | kPositive)
                                : std::nullopt;
        return target ? std::optional(*target / *reference) : std::nullopt;
      });
}

bool scale()
{
  return kymoChangeDrawing([] {
    const auto objects = askEditable();
    const auto base = objects ? kymoAskPoint("base point") : std::nullopt;
    const auto factor = base ? askFactor(*base) : std::nullopt;
    return factor &&
           transformAll(*objects, KyGeMatrix3d::scaling(*factor, *base), "scale", "scaled");
  });
}

/// The reflection in the vertical plane through the line the two points give.
std::optional<KyGeMatrix3d> askMirrorLine()
{
  const auto first = kymoAskPoint("first point of mirror line");
  if (!first)
    return std::nullopt;
  const KymoPointOrWord second =
      kymoAskPointOrWord("Specify second point of mirror line: ", nullptr, &*first, kKyEdNoNull);
  if (second.result != kKyEdNormal)
    return std::nullopt;
  const KyGeVector3d up = asDisplacement(kyedUcsToWorld({0, 0, 1}));
  const KyGeVector3d across = (second.point - *first).crossProduct(up);
  if (across.isZeroLength()) {
    kymoRefused("The mirror line needs two different points.");
    return std::nullopt;
  }
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGePlane(*first, across.normal()));
  return mirror;
}

/// "Erase source objects? [Yes/No] <N>:": true for Yes.
std::optional<bool> askEraseSource()
{
  std::string answer;
  kyedInitGet(0, "Yes No");
  const int result = kyedGetKword("\nErase source objects? [Yes/No] <N>: ", answer);
  if (result == kKyEdNone)
    return false;
  return result == kKyEdNormal ? std::optional(answer == "Yes") : std::nullopt;
}

bool mirror()
{
  return kymoChangeDrawing([] {
    const auto objects = askEditable();
    const auto matrix = objects ? askMirrorLine() : std::nullopt;
    const auto erase = matrix ? askEraseSource() : std::nullopt;
    if (!erase)
      return false;
    // Kept sources stay where they are: their copies take the mirror.
    const auto mirrored = *erase ? objects : kymoCopyObjects(*objects);
    if (!mirrored || !transformAll(*mirrored, *matrix, "mirror", "mirrored"))
      return false;
    if (!*erase)
      std::ranges::for_each(*mirrored, sayCopyAdded);
    return true;
  });
}

/// The offset distance OFFSET offers next; nothing stands for Through.
std::optional<double> gOffsetDistance;

/// "Specify offset distance or [Through] <last>": the outer nothing when
/// cancelled, the inner nothing for Through.
std::optional<std::optional<double>> askOffsetDistance()
{
  std::string shown = "Through";
  if (gOffsetDistance)
    kydbRToS(*gOffsetDistance, -1, -1, shown);
  double distance = 0.0;
  kyedInitGet(kKyEdNoZero | kKyEdNoNegative, "Through");
  const int result = kyedGetDist(
      nullptr, ("\nSpecify offset distance or [Through] <" + shown + ">: ").c_str(), distance);
  if (result == kKyEdKeyword)
    gOffsetDistance.reset();
  else if (result == kKyEdNormal)
    gOffsetDistance = distance;
  else if (result != kKyEdNone)
    return std::nullopt;
  return std::optional(gOffsetDistance);
}

/// The signed distance getOffsetCurvesGivenPlaneNormal takes to reach the
/// side of `side` (to `side` itself for Through); nothing for a point on the curve.
std::optional<double> signedOffset(const KyDbCurve& curve, const KyGePoint3d& side,
                                   const std::optional<double>& distance, const KyGeVector3d& up)
{
  KyGePoint3d on;
  double param = 0.0;
  KyGeVector3d along;
  if (curve.getClosestPointTo(side, on) != Kymo::eOk ||
      curve.getParamAtPoint(on, param) != Kymo::eOk ||
      curve.getFirstDeriv(param, along) != Kymo::eOk)
    return std::nullopt;
  KyGeVector3d away = side - on;
  away -= up * away.dotProduct(up);
  // Positive distances go to the right of the way the curve runs, seen from above.
  const double right = away.dotProduct(along.crossProduct(up));
  if (away.length() <= 1e-9 || std::abs(right) <= 1e-12)
    return std::nullopt;
  return std::copysign(distance.value_or(away.length()), right);
}

/// Offsets the picked curve to the side of the point; the new curves take
/// the source's layer, colour and linetype.
bool offsetOne(KyDbObjectId id, const KyGePoint3d& side, const std::optional<double>& distance)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  const KyDbCurve* curve = entity ? KyDbCurve::cast(entity.get()) : nullptr;
  const std::string name = id.handle().text();
  if (!curve)
    return kymoFailed("offset", name, entity ? Kymo::eNotApplicable : entity.status(),
                      "it isn't a curve");
  const KyGeVector3d up = asDisplacement(kyedUcsToWorld({0, 0, 1}));
  const auto by = signedOffset(*curve, side, distance, up);
  if (!by)
    return kymoFailed("offset", name, Kymo::eInvalidInput, "the point is on the curve");
  KyDbCurves made;
  if (auto es = curve->getOffsetCurvesGivenPlaneNormal(up, *by, made); es != Kymo::eOk)
    return kymoFailed("offset", name, es);
  for (const std::unique_ptr<KyDbEntity>& piece : made)
    if (kydbCheckWithinBound(*piece) != Kymo::eOk)
      return kymoOutsideRange(name);
  for (std::unique_ptr<KyDbEntity>& piece : made) {
    KyDbObjectId added;
    if (auto es = kymoAppend(std::move(piece), added); es != Kymo::eOk)
      return kymoFailed("offset", name, es);
    if (KyDbOpenGuard<KyDbEntity> copy(added, KyDbOpenMode::eForWrite); copy)
      copy->setPropertiesFrom(*curve);
    sayCopyAdded(added);
  }
  return true;
}

bool offset()
{
  return kymoChangeDrawing([] {
    const auto distance = askOffsetDistance();
    if (!distance)
      return false;
    const char* sidePrompt = *distance ? "point on side to offset" : "through point";
    std::size_t made = 0;
    while (true) {
      ads_name name{};
      double at[3] = {};
      const int picked = kyedEntSel("\nSelect object to offset or <exit>: ", name, at);
      // Enter ends the command with what it made.
      if (picked == kKyEdError)
        break;
      if (picked != kKyEdNormal)
        return false;
      KyDbObjectId id;
      kydbGetObjectId(id, name);
      const auto side = kymoAskPoint(sidePrompt);
      if (!side)
        return false;
      // A curve that can't be offset there is named; the next one may be.
      made += offsetOne(id, *side, *distance) ? 1 : 0;
    }
    kyutPrintf("\n%zu offset.", made);
    return true;
  });
}

/// True when the outline of a crossing selection, two corners of a window
/// or the points of a polygon, holds the point in plan.
bool outlineHolds(const std::vector<KyGePoint3d>& outline, const KyGePoint3d& p)
{
  if (outline.size() == 2)
    return p.x >= std::min(outline[0].x, outline[1].x) &&
           p.x <= std::max(outline[0].x, outline[1].x) &&
           p.y >= std::min(outline[0].y, outline[1].y) &&
           p.y <= std::max(outline[0].y, outline[1].y);
  // Even crossings of a ray to the east: outside.
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const KyGePoint3d &a = outline[i], &b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
      inside = !inside;
  }
  return inside;
}

/// The crossing windows and polygons of a selection, in the plan of the user
/// coordinate system they were drawn in: a window of a turned system is a
/// turned square in the world.
struct Crossings {
  std::vector<std::vector<KyGePoint3d>> outlines;

  /// True when one of the outlines holds the world point.
  bool holds(const KyGePoint3d& world) const
  {
    const KyGePoint3d p = kyedWorldToUcs(world);
    return std::ranges::any_of(outlines, [&](const auto& o) { return outlineHolds(o, p); });
  }

  /// True when one of the outlines holds every corner of the entity's extents.
  bool holds(const KyDbEntity& entity) const
  {
    KyDbExtents extents;
    if (entity.getGeomExtents(extents) != Kymo::eOk)
      return false;
    const KyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    std::vector<KyGePoint3d> corners;
    for (int i = 0; i < 8; ++i)
      corners.push_back(kyedWorldToUcs(
          KyGePoint3d(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z)));
    return std::ranges::any_of(outlines, [&](const auto& o) {
      return std::ranges::all_of(corners, [&](const KyGePoint3d& c) { return outlineHolds(o, c); });
    });
  }
};

/// What STRETCH selected: every member, and every crossing outline drawn.
struct StretchSelection {
  std::vector<KyDbObjectId> ids;
  Crossings crossings;
};

std::optional<StretchSelection> askStretchSelection()
{
  kyutPrintf("\nSelect objects to stretch by crossing-window or crossing-polygon...");
  ads_name set;
  const int result = kyedSSGet(nullptr, nullptr, nullptr, nullptr, set);
  if (result == kKyEdCancel)
    return std::nullopt;
  StretchSelection selection;
  std::int32_t length = 0;
  if (result == kKyEdNormal && kyedSSLength(set, &length) == kKyEdNormal)
    for (std::int32_t i = 0; i < length; ++i) {
      ads_name entity;
      KyDbObjectId id;
      if (kyedSSName(set, i, entity) != kKyEdNormal || kydbGetObjectId(id, entity) != Kymo::eOk)
        continue;
      selection.ids.push_back(id);
    }
  if (result == kKyEdNormal) {
    selection.crossings.outlines = kyedSSCrossings(set);
    kyedSSFree(set);
  }
  if (const std::size_t locked = kymoDropLocked(selection.ids); locked > 0)
    kyutPrintf("\n%zu on a locked layer.", locked);
  if (selection.crossings.outlines.empty()) {
    kymoRefused("Select by a crossing window or polygon (C or CP) to stretch.");
    return std::nullopt;
  }
  return selection;
}

/// Moves the stretch points of the entity inside the outlines; all of them
/// inside moves the whole entity through its transform, as does an outline
/// around an entity that has no stretch points. `changed` is cleared when
/// nothing of the entity lies inside.
Kymo::ErrorStatus stretchOne(KyDbEntity& entity, const Crossings& crossings,
                             const KyGeVector3d& offset, bool& changed)
{
  std::vector<KyGePoint3d> points;
  if (entity.getStretchPoints(points) != Kymo::eOk || points.empty()) {
    changed = crossings.holds(entity);
    return changed ? entity.transformBy(KyGeMatrix3d::translation(offset)) : Kymo::eOk;
  }
  std::vector<int> inside;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (crossings.holds(points[i]))
      inside.push_back(int(i));
  changed = !inside.empty();
  if (!changed)
    return Kymo::eOk;
  if (inside.size() == points.size())
    return entity.transformBy(KyGeMatrix3d::translation(offset));
  return entity.moveStretchPointsAt(inside, offset);
}

bool stretch()
{
  return kymoChangeDrawing([] {
    const auto selection = askStretchSelection();
    const auto offset = selection ? askDisplacement() : std::nullopt;
    if (!offset)
      return false;
    return changeEach(selection->ids, "stretch", "stretched",
                      [&](KyDbEntity& entity, bool& changed) {
                        return stretchOne(entity, selection->crossings, *offset, changed);
                      });
  });
}

} // namespace

void addModifyCommands(KymoShell& shell)
{
  shell.addCommand("MOVE", move, KyEd::kUsePickSet);
  shell.addCommand("ROTATE", rotate, KyEd::kUsePickSet);
  shell.addCommand("MIRROR", mirror, KyEd::kUsePickSet);
  shell.addCommand("SCALE", scale, KyEd::kUsePickSet);
  shell.addCommand("OFFSET", offset);
  shell.addCommand("STRETCH", stretch);
}
