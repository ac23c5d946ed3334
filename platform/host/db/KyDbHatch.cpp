// KyDbHatch.cpp - hatch pattern settings, boundary loops and filing.
#include "KyDbHatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbDxfGroups.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGeCircArc3d.h"
#include "KyGeLineSeg3d.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

KYRX_DEFINE_MEMBERS_DXF(KyDbHatch, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbHatch), "HATCH", nullptr)

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDegree = std::numbers::pi / 180.0;

bool isFinite(const KyGePoint2d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y);
}

bool isValidEdge(const KyDbHatch::Edge& e)
{
  if (e.kind == KyDbHatch::Edge::kLine)
    return isFinite(e.start) && isFinite(e.end);
  return e.kind == KyDbHatch::Edge::kCirArc && isFinite(e.center) && std::isfinite(e.radius) &&
         e.radius > 0 && std::isfinite(e.startAngle) && std::isfinite(e.endAngle);
}

bool isValidLoop(const KyDbHatch::Loop& loop)
{
  if (loop.type & KyDbHatch::kPolyline)
    return loop.vertices.size() >= 2 && loop.edges.empty() &&
           loop.bulges.size() == loop.vertices.size() &&
           std::all_of(loop.vertices.begin(), loop.vertices.end(), isFinite) &&
           std::all_of(loop.bulges.begin(), loop.bulges.end(),
                       [](double b) { return std::isfinite(b); });
  return !loop.edges.empty() && loop.vertices.empty() && loop.bulges.empty() &&
         std::all_of(loop.edges.begin(), loop.edges.end(), isValidEdge);
}

KyGePoint2d pointAt(const KyGePoint2d& center, double radius, double angle)
{
  return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

double angleOf(const KyGePoint2d& center, const KyGePoint2d& point)
{
  return std::atan2(point.y - center.y, point.x - center.x);
}

/// The edge as a world curve.
std::unique_ptr<KyGeCurve3d> edgeCurve(const KyDbOcs& ocs, const KyDbHatch::Edge& e)
{
  if (e.kind == KyDbHatch::Edge::kLine)
    return std::make_unique<KyGeLineSeg3d>(ocs.toWorld(e.start), ocs.toWorld(e.end));
  double sweep = std::fmod(e.ccw ? e.endAngle - e.startAngle : e.startAngle - e.endAngle, kTwoPi);
  sweep = sweep <= 0 ? sweep + kTwoPi : sweep;
  KyGeVector3d reference(std::cos(e.startAngle), std::sin(e.startAngle), 0.0);
  reference.transformBy(ocs.toWorld());
  return std::make_unique<KyGeCircArc3d>(ocs.toWorld(e.center), e.ccw ? ocs.normal : -ocs.normal,
                                         reference, e.radius, 0.0, sweep);
}

KyDbHatch::Edge movedEdge(const KyDbOcsTransform& move, KyDbHatch::Edge e)
{
  if (e.kind == KyDbHatch::Edge::kLine) {
    e.start = move.apply(e.start);
    e.end = move.apply(e.end);
    return e;
  }
  const KyGePoint2d start = move.apply(pointAt(e.center, e.radius, e.startAngle));
  const KyGePoint2d end = move.apply(pointAt(e.center, e.radius, e.endAngle));
  e.center = move.apply(e.center);
  e.radius *= move.scale();
  e.startAngle = angleOf(e.center, start);
  e.endAngle = angleOf(e.center, end);
  e.ccw = e.ccw != move.mirrored();
  return e;
}
} // namespace

Kymo::ErrorStatus KyDbHatch::setPattern(HatchPatternType type, const std::string& name)
{
  if (type > kCustomDefined || name.empty())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPatternType = type;
  mPatternName = name;
  return Kymo::eOk;
}

bool KyDbHatch::isSolidFill() const
{
  return mPatternType == kPreDefined && kydbSymbolNamesEqual(mPatternName, "SOLID");
}

Kymo::ErrorStatus KyDbHatch::setPatternAngle(double angle)
{
  if (!std::isfinite(angle))
    return Kymo::eInvalidInput;
  return setField(mAngle, angle);
}

Kymo::ErrorStatus KyDbHatch::setPatternScale(double scale)
{
  if (!std::isfinite(scale) || scale <= 0)
    return Kymo::eInvalidInput;
  return setField(mScale, scale);
}

Kymo::ErrorStatus KyDbHatch::setPatternSpace(double space)
{
  if (!std::isfinite(space) || space <= 0)
    return Kymo::eInvalidInput;
  return setField(mSpace, space);
}

Kymo::ErrorStatus KyDbHatch::setHatchStyle(HatchStyle style)
{
  if (style > kIgnore)
    return Kymo::eInvalidInput;
  return setField(mStyle, style);
}

Kymo::ErrorStatus KyDbHatch::setNormal(const KyGeVector3d& normal)
{
  if (!kydbIsFinite(normal) || normal.isZeroLength())
    return Kymo::eInvalidInput;
  return setField(mOcs.normal, normal.normal());
}

Kymo::ErrorStatus KyDbHatch::setElevation(double elevation)
{
  if (!std::isfinite(elevation))
    return Kymo::eInvalidInput;
  return setField(mOcs.elevation, elevation);
}

Kymo::ErrorStatus KyDbHatch::appendChecked(Loop loop)
{
  if (!isValidLoop(loop))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mLoops.push_back(std::move(loop));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbHatch::appendLoop(std::int32_t type, const std::vector<KyGePoint2d>& vertices,
                                        const std::vector<double>& bulges)
{
  Loop loop{type | kPolyline, vertices, bulges, {}};
  if (bulges.empty())
    loop.bulges.assign(vertices.size(), 0.0);
  return appendChecked(std::move(loop));
}

Kymo::ErrorStatus KyDbHatch::appendLoop(std::int32_t type, const std::vector<Edge>& edges)
{
  return appendChecked({type & ~kPolyline, {}, {}, edges});
}

Kymo::ErrorStatus KyDbHatch::getLoopAt(int index, Loop& loop) const
{
  if (index < 0 || index >= numLoops())
    return Kymo::eInvalidIndex;
  loop = mLoops[index];
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbHatch::removeLoopAt(int index)
{
  if (index < 0 || index >= numLoops())
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mLoops.erase(mLoops.begin() + index);
  return Kymo::eOk;
}

void KyDbHatch::getEcs(KyGeMatrix3d& ecs) const
{
  ecs.setToPlaneToWorld(mOcs.normal);
}

Kymo::ErrorStatus KyDbHatch::getPlane(KyGePlane& plane) const
{
  plane = KyGePlane(mOcs.toWorld(KyGePoint2d(0, 0)), mOcs.normal);
  return Kymo::eOk;
}

bool KyDbHatch::hasArcs() const
{
  return std::any_of(mLoops.begin(), mLoops.end(), [](const Loop& loop) {
    return std::any_of(loop.bulges.begin(), loop.bulges.end(), [](double b) { return b != 0; }) ||
           std::any_of(loop.edges.begin(), loop.edges.end(),
                       [](const Edge& e) { return e.kind == Edge::kCirArc; });
  });
}

Kymo::ErrorStatus KyDbHatch::transformBy(const KyGeMatrix3d& xform)
{
  KyDbOcsTransform move;
  if (auto es = move.set(mOcs, xform, hasArcs()); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (Loop& loop : mLoops) {
    for (KyGePoint2d& vertex : loop.vertices)
      vertex = move.apply(vertex);
    for (double& bulge : loop.bulges)
      bulge = move.mirrored() ? -bulge : bulge;
    for (Edge& edge : loop.edges)
      edge = movedEdge(move, edge);
  }
  // The pattern turns and scales with the hatch.
  const KyGePoint2d origin = move.apply({0, 0});
  const KyGePoint2d along = move.apply({std::cos(mAngle), std::sin(mAngle)});
  mAngle = std::atan2(along.y - origin.y, along.x - origin.x);
  mScale *= move.scale();
  mSpace *= move.scale();
  mOcs = move.to();
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbHatch::getGeomExtents(KyDbExtents& extents) const
{
  extents = KyDbExtents();
  auto add = [&extents](const KyGeCurve3d& curve) {
    KyGePoint3d low, high;
    curve.orthoBoundBlock().getMinMaxPoints(low, high);
    extents.addExt(KyDbExtents(low, high));
  };
  for (const Loop& loop : mLoops) {
    const std::size_t n = loop.vertices.size();
    for (std::size_t i = 0; i < n; ++i)
      add(*kydbBulgeSegment(mOcs, loop.vertices[i], loop.vertices[(i + 1) % n], loop.bulges[i]));
    for (const Edge& edge : loop.edges)
      add(*edgeCurve(mOcs, edge));
  }
  return extents.isEmpty() ? Kymo::eNotApplicable : Kymo::eOk;
}

void KyDbHatch::listData() const
{
  kyutPrintf("  Pattern: \"%s\"  %d loops%s\n", mPatternName.c_str(), numLoops(),
             mAssociative ? "  associative" : "");
}

Kymo::ErrorStatus KyDbHatch::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeUInt8(mPatternType);
  filer->writeString(mPatternName);
  for (double value : {mAngle, mScale, mSpace, mOcs.elevation})
    filer->writeDouble(value);
  filer->writeBool(mDouble);
  filer->writeBool(mAssociative);
  filer->writeUInt8(mStyle);
  filer->writeVector3d(mOcs.normal);
  filer->writeUInt32(static_cast<std::uint32_t>(mLoops.size()));
  for (const Loop& loop : mLoops) {
    filer->writeInt32(loop.type);
    filer->writeUInt32(static_cast<std::uint32_t>(loop.vertices.size()));
    for (std::size_t i = 0; i < loop.vertices.size(); ++i) {
      filer->writePoint2d(loop.vertices[i]);
      filer->writeDouble(loop.bulges[i]);
    }
    filer->writeUInt32(static_cast<std::uint32_t>(loop.edges.size()));
    for (const Edge& e : loop.edges) {
      filer->writeUInt8(e.kind);
      for (const KyGePoint2d& p : {e.start, e.end, e.center})
        filer->writePoint2d(p);
      for (double value : {e.radius, e.startAngle, e.endAngle})
        filer->writeDouble(value);
      filer->writeBool(e.ccw);
    }
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbHatch::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::uint8_t type = 0, style = 0;
  filer->readUInt8(&type);
  filer->readString(&mPatternName);
  for (double* value : {&mAngle, &mScale, &mSpace, &mOcs.elevation})
    filer->readDouble(value);
  filer->readBool(&mDouble);
  filer->readBool(&mAssociative);
  filer->readUInt8(&style);
  filer->readVector3d(&mOcs.normal);
  std::uint32_t count = 0;
  filer->readCount(&count, 12);
  std::vector<Loop> loops(filer->filerStatus() == Kymo::eOk ? count : 0);
  for (Loop& loop : loops) {
    std::uint32_t vertices = 0, edges = 0;
    filer->readInt32(&loop.type);
    if (filer->readCount(&vertices, 24) != Kymo::eOk)
      break;
    loop.vertices.resize(vertices);
    loop.bulges.resize(vertices);
    for (std::uint32_t i = 0; i < vertices; ++i) {
      filer->readPoint2d(&loop.vertices[i]);
      filer->readDouble(&loop.bulges[i]);
    }
    if (filer->readCount(&edges, 74) != Kymo::eOk)
      break;
    loop.edges.resize(edges);
    for (Edge& e : loop.edges) {
      std::uint8_t kind = 0;
      filer->readUInt8(&kind);
      e.kind = Edge::Kind(kind);
      for (KyGePoint2d* p : {&e.start, &e.end, &e.center})
        filer->readPoint2d(p);
      for (double* value : {&e.radius, &e.startAngle, &e.endAngle})
        filer->readDouble(value);
      filer->readBool(&e.ccw);
    }
  }
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mPatternType = HatchPatternType(std::min<std::uint8_t>(type, kCustomDefined));
  mStyle = HatchStyle(std::min<std::uint8_t>(style, kIgnore));
  if (type > kCustomDefined || style > kIgnore || mPatternName.empty() || !(mScale > 0) ||
      !(mSpace > 0) || !kydbIsFinite(mOcs.normal) || mOcs.normal.isZeroLength() ||
      !std::all_of(loops.begin(), loops.end(), isValidLoop))
    filer->setError(Kymo::eInvalidInput, "hatch pattern or loops are invalid");
  mLoops = std::move(loops);
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbHatch::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeSubclassMarker("KyDbHatch");
  filer->writePoint3d(10, KyGePoint3d(0, 0, mOcs.elevation));
  filer->writeVector3d(210, mOcs.normal);
  filer->writeString(2, mPatternName);
  filer->writeInt16(70, isSolidFill() ? 1 : 0);
  filer->writeInt16(71, mAssociative ? 1 : 0);
  filer->writeInt32(91, static_cast<std::int32_t>(mLoops.size()));
  for (const Loop& loop : mLoops) {
    filer->writeInt32(92, loop.type);
    if (loop.type & kPolyline) {
      filer->writeInt16(72, 1);
      filer->writeInt16(73, 1);
      filer->writeInt32(93, static_cast<std::int32_t>(loop.vertices.size()));
      for (std::size_t i = 0; i < loop.vertices.size(); ++i) {
        filer->writePoint2d(10, loop.vertices[i]);
        filer->writeDouble(42, loop.bulges[i]);
      }
    } else {
      filer->writeInt32(93, static_cast<std::int32_t>(loop.edges.size()));
      for (const Edge& e : loop.edges) {
        filer->writeInt16(72, e.kind);
        if (e.kind == Edge::kLine) {
          filer->writePoint2d(10, e.start);
          filer->writePoint2d(11, e.end);
          continue;
        }
        filer->writePoint2d(10, e.center);
        filer->writeDouble(40, e.radius);
        filer->writeDouble(50, e.startAngle / kDegree);
        filer->writeDouble(51, e.endAngle / kDegree);
        filer->writeInt16(73, e.ccw ? 1 : 0);
      }
    }
    filer->writeInt32(97, 0);
  }
  filer->writeInt16(75, mStyle);
  filer->writeInt16(76, mPatternType);
  filer->writeDouble(52, mAngle / kDegree);
  filer->writeDouble(41, mScale);
  filer->writeDouble(49, mSpace);
  filer->writeInt16(77, mDouble ? 1 : 0);
  filer->writeInt16(78, 0);
  return filer->writeInt32(98, 0);
}

Kymo::ErrorStatus KyDbHatch::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::vector<Loop> loops;
  std::int64_t declared = 0;
  auto misplaced = [filer](int code) {
    filer->setError(Kymo::eInvalidDxfCode,
                    "hatch group " + std::to_string(code) + " outside a loop or edge");
  };
  kydbReadDxfGroups(filer, "KyDbHatch", [&](const KyDbDxfItem& item) {
    Loop* loop = loops.empty() ? nullptr : &loops.back();
    const bool polyline = loop && (loop->type & kPolyline);
    Edge* edge = loop && !loop->edges.empty() ? &loop->edges.back() : nullptr;
    const KyGePoint2d point(item.asPoint().x, item.asPoint().y);
    switch (item.code) {
    case 2:
      mPatternName = item.asString();
      return true;
    case 91:
      declared = item.asInt();
      return true;
    case 92:
      loops.push_back({static_cast<std::int32_t>(item.asInt()), {}, {}, {}});
      return true;
    case 72:
      if (loop && !polyline) {
        loop->edges.emplace_back();
        loop->edges.back().kind = Edge::Kind(item.asInt());
      } else if (!loop)
        misplaced(item.code);
      return true;
    case 10:
      if (!loop) {
        mOcs.elevation = item.asPoint().z;
      } else if (polyline) {
        loop->vertices.push_back(point);
        loop->bulges.push_back(0.0);
      } else if (edge) {
        (edge->kind == Edge::kLine ? edge->start : edge->center) = point;
      } else {
        misplaced(item.code);
      }
      return true;
    case 42:
      if (polyline && !loop->bulges.empty())
        loop->bulges.back() = item.asDouble();
      else
        misplaced(item.code);
      return true;
    case 11:
    case 40:
    case 50:
    case 51:
      if (!edge || polyline)
        misplaced(item.code);
      else if (item.code == 11)
        edge->end = point;
      else if (item.code == 40)
        edge->radius = item.asDouble();
      else
        (item.code == 50 ? edge->startAngle : edge->endAngle) = item.asDouble() * kDegree;
      return true;
    case 73:
      if (edge && !polyline)
        edge->ccw = item.asInt() != 0;
      return true;
    case 70:
    case 93:
    case 97:
    case 78:
    case 98:
      return true; // counts and flags that follow from the data
    case 71:
      mAssociative = item.asInt() != 0;
      return true;
    case 75:
      mStyle = HatchStyle(std::clamp<std::int64_t>(item.asInt(), 0, kIgnore));
      return true;
    case 76:
      mPatternType = HatchPatternType(std::clamp<std::int64_t>(item.asInt(), 0, kCustomDefined));
      return true;
    case 52:
      mAngle = item.asDouble() * kDegree;
      return true;
    case 41:
      mScale = item.asDouble();
      return true;
    case 49:
      mSpace = item.asDouble();
      return true;
    case 77:
      mDouble = item.asInt() != 0;
      return true;
    case 210:
      mOcs.normal = item.asPoint().asVector();
      return true;
    }
    return false;
  });
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (declared != static_cast<std::int64_t>(loops.size()) || mPatternName.empty() ||
      !(mScale > 0) || !(mSpace > 0) || !kydbIsFinite(mOcs.normal) || mOcs.normal.isZeroLength() ||
      !std::all_of(loops.begin(), loops.end(), isValidLoop))
    filer->setError(Kymo::eInvalidDxfCode, "hatch pattern or loops are invalid");
  mLoops = std::move(loops);
  return filer->filerStatus();
}
