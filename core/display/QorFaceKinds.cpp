// QorFaceKinds.cpp - tagging the faces of modeller bodies with face kinds.
#include "QorFaceKinds.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "FormixBody.h"
#include "FormixSettings.h"
#include "FormixTopology.h"
#include "KyGeContext.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorGeCompCurve2d.h"
#include "QorGeProfile.h"
#include "QorGeSegment2d.h"

namespace {

// Gives the faces of a body a face kind, stored as the face's attribute, so later tagging
// overwrites earlier tagging. One group of functions compares a face's normal with an ordered list
// of directions and uses a fallback when none matches. The other, for bodies made from an outline,
// recognises the two end faces by normal and gives a side face the position code of the nearest
// outline segment. Both walk the body with `forEachFace` and write through `setKind`. Outlines
// without position codes go back to the first way.
KyGeVector3d carried(KyGeVector3d vector, const KyGeMatrix3d& matrix)
{
  return vector.transformBy(matrix);
}

/// Kept as it is: the fallback of members that leave unmatched faces alone.
constexpr int kKeep = -1;
/// A component this small counts as none in the isosceles rule.
constexpr double kNoComponent = 1e-8;

struct Rule {
  KyGeVector3d direction;
  int kind;
};

KyGeVector3d normalOf(const Formix::Face& face)
{
  const Formix::Vector3d& n = face.plane().normal;
  return {n.x, n.y, n.z};
}

KyGePoint3d pointOf(const Formix::Point3d& p)
{
  return {p.x, p.y, p.z};
}

/// Calls `visit` with each face, from the first until the list ends or comes round.
template <class Visit> void forEachFace(Formix::Body& body, Visit visit)
{
  // An empty body gives a null first face and no visit. The wrap test comes after the step to the
  // next face, so a ring with a single face is still visited once.
  Formix::Face* first = body.faceList();
  for (Formix::Face* face = first; face;) {
    visit(*face);
    face = face->next();
    if (face == first)
      break;
  }
}

/// Calls `visit` with each edge of the face's loop until it comes round; `visit`
/// answers false to stop.
template <class Visit> void forEachEdge(const Formix::Face& face, Visit visit)
{
  // A face without edges gives no visit, which leaves `Nearest::found` false in `tagEndsAndSides`.
  const Formix::Edge* first = face.edgeLoop();
  for (const Formix::Edge* edge = first; edge;) {
    if (!visit(*edge))
      return;
    edge = edge->next();
    if (edge == first)
      return;
  }
}

/// The kind of the first rule whose direction the face's normal equals, else the fallback.
int kindByRules(const Formix::Face& face, std::initializer_list<Rule> rules, int fallback)
{
  // Rules are tried in the order written, so when two directions coincide the earlier one decides.
  const KyGeVector3d normal = normalOf(face);
  for (const Rule& rule : rules)
    if (normal.isEqualTo(rule.direction))
      return rule.kind;
  return fallback;
}

// `kKeep` is filtered out here and must never reach the attribute, where the cast would turn -1
// into a huge unsigned value. A kind of 0 is written like any other.
void setKind(Formix::Face& face, int kind)
{
  if (kind != kKeep)
    face.setAttrib(static_cast<std::uintptr_t>(kind));
}

void tagByRules(Formix::Body& body, std::initializer_list<Rule> rules, int fallback)
{
  forEachFace(body, [&](Formix::Face& face) { setKind(face, kindByRules(face, rules, fallback)); });
}

/// Equal by the modeller's unit-vector tolerance.
bool sameByModeller(const KyGeVector3d& a, const KyGeVector3d& b)
{
  // Both sides are squared, which saves a square root.
  return (a - b).lengthSqrd() <= Formix::gEpsNorSqrd;
}

/// The end-face kinds of the segment-driven members: the face along the axis
/// and the one against it.
struct EndKinds {
  int along, against;
};

// Variant 2 selects the Z kinds and 0 the X kinds; any other value, not just 1, selects the Y
// kinds.
EndKinds endKindsOf(int variant)
{
  if (variant == 2)
    return {kQorFaceKindPlusZ, kQorFaceKindMinusZ};
  if (variant == 0)
    return {kQorFaceKindPlusX, kQorFaceKindMinusX};
  return {kQorFaceKindPlusY, kQorFaceKindMinusY};
}

/// The end-face kinds of the members that compare with two given faces.
EndKinds betweenKindsOf(int variant)
{
  // Here `along` is given to the face pointing opposite to face B and `against` to the one
  // pointing like face A. The X pair is ordered differently from `endKindsOf`, so the two
  // functions aren't interchangeable.
  if (variant == 2)
    return {kQorFaceKindPlusZ, kQorFaceKindMinusZ};
  if (variant == 0)
    return {kQorFaceKindMinusX, kQorFaceKindPlusX};
  return {kQorFaceKindPlusY, kQorFaceKindMinusY};
}

/// What a side face's nearest segment is measured by: the distance from a
/// point to a segment, and that segment's position code.
struct Nearest {
  // Starting at the largest double lets the first measured segment win whatever its distance.
  double distance = std::numeric_limits<double>::max();
  int position = 0;
  bool found = false;
};

/// Gives each face its end kind (`endKind` answers 0 for a side face), each
/// side face the kind of the segment nearest to the midpoints of its edges
/// across the axis; `measure` takes a midpoint and updates the nearest segment.
template <class EndKind, class Measure>
void tagEndsAndSides(Formix::Body& body, const KyGeVector3d& axis, EndKind endKind, Measure measure)
{
  const double pointTolerance = KyGeContext::gTol.equalPoint();
  forEachFace(body, [&](Formix::Face& face) {
    // Zero is the answer for a side face, so an end kind must not be 0 itself.
    if (const int end = endKind(normalOf(face))) {
      setKind(face, end);
      return;
    }
    // One record serves all edges of the face, so the result is the closest segment over all
    // midpoints, not that of the last edge.
    Nearest nearest;
    forEachEdge(face, [&](const Formix::Edge& edge) {
      const KyGePoint3d from = pointOf(edge.point());
      const KyGePoint3d to = pointOf(edge.next()->point());
      // Edges running along the axis join the two ends and say nothing about which outline segment
      // made the face. Returning true moves on to the next edge.
      if ((to - from).isParallelTo(axis))
        return true;
      // An edge from (0,0,0) to (4,0,0) is measured at (2,0,0). Midpoints are used because a
      // corner touches two neighbouring segments and would not tell them apart.
      measure(from + (to - from) / 2.0, nearest);
      // A midpoint within point tolerance of a segment is taken as lying on it, so the remaining
      // edges aren't measured.
      return nearest.distance > pointTolerance;
    });
    // A face with no edge across the axis keeps its kind.
    if (nearest.found)
      setKind(face, qorFaceKindOfPosition(nearest.position));
  });
}

/// The end kind of a face compared with the two given faces; 0 for neither.
int endKindBetween(const KyGeVector3d& normal, const EndKinds& ends, const KyGeVector3d& normalA,
                   const KyGeVector3d& awayFromB)
{
  // The test against face B comes first, so `along` wins when a normal matches both.
  return sameByModeller(normal, awayFromB) ? ends.along
         : sameByModeller(normal, normalA) ? ends.against
                                           : 0;
}

/// The nearest segment of a profile or curve, measured in x and y.
template <class Curve>
void measureIn2d(const Curve& curve, const KyGePoint3d& midpoint, Nearest& nearest);

template <>
void measureIn2d(const QorGeProfile& profile, const KyGePoint3d& midpoint, Nearest& nearest)
{
  // Dropping z makes the edges at both ends of a body extruded along z measure alike. The outline
  // must therefore share the x and y coordinates of the body.
  const KyGePoint2d point(midpoint.x, midpoint.y);
  int ring = -1, segment = -1;
  double param = 0.0;
  profile.getClosestSegment(point, ring, segment, param);
  const QorGeRing* closest = ring >= 0 ? profile.ringAt(ring) : nullptr;
  const QorGeSegment2d* found = closest ? closest->segmentAt(segment) : nullptr;
  if (!found)
    return;
  // The strict comparison keeps the earlier segment on a tie, here and in the curve version.
  if (const double distance = found->distanceTo(point); distance < nearest.distance)
    nearest = {distance, found->position(), true};
}

template <>
void measureIn2d(const QorGeCompCurve2d& curve, const KyGePoint3d& midpoint, Nearest& nearest)
{
  const KyGePoint2d point(midpoint.x, midpoint.y);
  int segment = -1;
  double param = 0.0;
  curve.getClosestSegment(point, segment, param);
  const QorGeSegment2d* found = segment >= 0 ? curve.segmentAt(segment) : nullptr;
  if (!found)
    return;
  if (const double distance = found->distanceTo(point); distance < nearest.distance)
    nearest = {distance, found->position(), true};
}

// Position 0 means no code, so a single nonzero position is enough for the outline to drive the
// tagging.
bool hasPositions(const QorGeCompCurve2d& curve)
{
  for (int i = 0; i < curve.numSegments(); ++i)
    if (curve.segmentAt(i)->position() != 0)
      return true;
  return false;
}

bool hasPositions(const QorGeProfile& profile)
{
  for (int i = 0; i < profile.numRings(); ++i)
    if (hasPositions(*profile.ringAt(i)))
      return true;
  return false;
}

template <class Curve>
void tagFromOutline(const Curve& outline, const KyGeVector3d& axis, int variant, Formix::Body& body)
{
  // Without any code each side face would end up as `kQorFaceKindNone`, so the faces are tagged by
  // normal alone.
  if (!hasPositions(outline)) {
    qorTagFacesByAxisVariant(axis.normal(), variant, body);
    return;
  }
  // Face normals are compared for equality, length included, so the axis is brought to unit length
  // first.
  const KyGeVector3d unitAxis = axis.normal();
  const EndKinds ends = endKindsOf(variant);
  tagEndsAndSides(
      body, unitAxis,
      [&](const KyGeVector3d& normal) {
        return normal.isEqualTo(unitAxis)    ? ends.along
               : normal.isEqualTo(-unitAxis) ? ends.against
                                             : 0;
      },
      [&](const KyGePoint3d& midpoint, Nearest& nearest) {
        measureIn2d(outline, midpoint, nearest);
      });
}

} // namespace

// The position is an index into the table: 1 gives the profile kind, 4 gives plus X. Values
// outside 0 to 7, such as -1 or 8, give `kQorFaceKindNone` instead of reading past the table.
int qorFaceKindOfPosition(int position)
{
  static constexpr int kKinds[] = {kQorFaceKindNone,  kQorFaceKindProfile, kQorFaceKindMinusY,
                                   kQorFaceKindPlusY, kQorFaceKindPlusX,   kQorFaceKindMinusX,
                                   kQorFaceKindPlusZ, kQorFaceKindMinusZ};
  return position >= 0 && position < 8 ? kKinds[position] : kQorFaceKindNone;
}

// Only the two end faces change; side faces keep what they had. The axis is compared as given, so
// it must be of unit length like the normals.
void qorTagFacesByAxis(Formix::Body& body, const KyGeVector3d& axis)
{
  tagByRules(body, {{axis, kQorFaceKindPlusZ}, {-axis, kQorFaceKindMinusZ}}, kKeep);
}

// Every face gets a kind, since each variant has a fallback. With variant 1, a face along the axis
// gets plus Y, one against it minus Y and all others plus Z.
void qorTagFacesByAxisVariant(const KyGeVector3d& axis, int variant, Formix::Body& body)
{
  if (variant == 2)
    tagByRules(body, {{axis, kQorFaceKindPlusZ}, {-axis, kQorFaceKindMinusZ}}, kQorFaceKindMinusY);
  else if (variant == 0)
    tagByRules(body, {{axis, kQorFaceKindMinusX}, {-axis, kQorFaceKindPlusX}}, kQorFaceKindMinusY);
  else
    tagByRules(body, {{axis, kQorFaceKindPlusY}, {-axis, kQorFaceKindMinusY}}, kQorFaceKindPlusZ);
}

// A face that is oblique to all three directions keeps its kind, unlike in the shape-specific
// functions below.
void qorTagFacesByFrame(const KyGeVector3d& x, const KyGeVector3d& y, const KyGeVector3d& z,
                        Formix::Body& body)
{
  tagByRules(body,
             {{z, kQorFaceKindPlusZ},
              {-z, kQorFaceKindMinusZ},
              {y, kQorFaceKindPlusY},
              {-y, kQorFaceKindMinusY},
              {x, kQorFaceKindPlusX},
              {-x, kQorFaceKindMinusX}},
             kKeep);
}

// Faces that match no direction, such as curved or slanted ones, become minus Z, replacing any
// kind they had.
void qorTagFacesArch(const KyGeVector3d& x, const KyGeVector3d& y, const KyGeVector3d& z,
                     Formix::Body& body)
{
  tagByRules(body,
             {{z, kQorFaceKindPlusZ},
              {-z, kQorFaceKindMinusZ},
              {y, kQorFaceKindPlusY},
              {-y, kQorFaceKindMinusY},
              {x, kQorFaceKindPlusX},
              {-x, kQorFaceKindMinusX}},
             kQorFaceKindMinusZ);
}

// The X kinds are assigned the other way round from the arch, and unmatched faces become minus Y.
void qorTagFacesDoric(const KyGeVector3d& x, const KyGeVector3d& y, const KyGeVector3d& z,
                      Formix::Body& body)
{
  tagByRules(body,
             {{z, kQorFaceKindPlusZ},
              {-z, kQorFaceKindMinusZ},
              {y, kQorFaceKindPlusY},
              {-y, kQorFaceKindMinusY},
              {-x, kQorFaceKindPlusX},
              {x, kQorFaceKindMinusX}},
             kQorFaceKindMinusY);
}

// There is no rule for z itself: a face pointing along it takes the fallback, as the sloping faces
// do.
void qorTagFacesGable(const KyGeVector3d& x, const KyGeVector3d& y, const KyGeVector3d& z,
                      Formix::Body& body)
{
  tagByRules(body,
             {{-z, kQorFaceKindMinusZ},
              {y, kQorFaceKindPlusY},
              {-y, kQorFaceKindMinusY},
              {x, kQorFaceKindPlusX},
              {-x, kQorFaceKindMinusX}},
             kQorFaceKindPlusZ);
}

// Only three directions are tested, so a face along y or -y gets plus Z together with the curved
// surface.
void qorTagFacesBarrelVault(const KyGeVector3d& x, const KyGeVector3d& z, Formix::Body& body)
{
  tagByRules(body, {{-z, kQorFaceKindMinusZ}, {x, kQorFaceKindPlusX}, {-x, kQorFaceKindMinusX}},
             kQorFaceKindPlusZ);
}

void qorTagFacesCylinder(const KyGeVector3d& axis, Formix::Body& body)
{
  tagByRules(body, {{axis, kQorFaceKindPlusZ}, {-axis, kQorFaceKindMinusZ}}, kQorFaceKindMinusY);
}

// Only the base has a rule; a flat face pointing along the axis would be tagged minus Y like the
// slanted surface.
void qorTagFacesCone(const KyGeVector3d& axis, Formix::Body& body)
{
  tagByRules(body, {{-axis, kQorFaceKindMinusZ}}, kQorFaceKindMinusY);
}

void qorTagFacesDome(const KyGeVector3d& axis, Formix::Body& body)
{
  tagByRules(body, {{-axis, kQorFaceKindMinusZ}}, kQorFaceKindPlusZ);
}

void qorTagFacesIsoc(const KyGeVector3d& u, const KyGeVector3d& v, const KyGeVector3d& w,
                     Formix::Body& body)
{
  forEachFace(body, [&](Formix::Face& face) {
    const KyGeVector3d normal = normalOf(face);
    // The base is settled first, because its normal has no component along u or v and would
    // otherwise fall into the Y branch.
    if (normal.isEqualTo(-w)) {
      setKind(face, kQorFaceKindMinusZ);
      return;
    }
    const double a = normal.dotProduct(u);
    const double b = normal.dotProduct(v);
    // A normal with no u component is sorted by the sign of v, and the reverse. For components 0,
    // -0.6 and 0.8 along u, v and w, a is 0 and b is -0.6, giving minus Y. A face with both
    // components keeps its kind.
    if (std::fabs(a) <= kNoComponent)
      setKind(face, b > 0 ? kQorFaceKindPlusY : kQorFaceKindMinusY);
    else if (std::fabs(b) <= kNoComponent)
      setKind(face, a > 0 ? kQorFaceKindPlusX : kQorFaceKindMinusX);
  });
}

void qorTagFacesByMatrix(Formix::Body& body, const KyGeMatrix3d& matrix, bool onlyUntagged)
{
  // The carried axis isn't brought back to unit length, so a matrix that scales would leave it
  // equal to no unit normal, and every face would take the fallback.
  const KyGeVector3d axis = carried(KyGeVector3d::kZAxis, matrix);
  forEachFace(body, [&](Formix::Face& face) {
    // An attribute of 0 counts as untagged, so a face explicitly given kind 0 is tagged again.
    if (onlyUntagged && face.attrib() != 0)
      return;
    setKind(face, kindByRules(face, {{axis, kQorFaceKindPlusZ}, {-axis, kQorFaceKindMinusZ}},
                              kQorFaceKindMinusY));
  });
}

void qorTagFacesBetween(int variant, const Formix::Face& faceA, const Formix::Face& faceB,
                        Formix::Body& body)
{
  const EndKinds ends = betweenKindsOf(variant);
  const KyGeVector3d normalA = normalOf(faceA);
  const KyGeVector3d awayFromB = -normalOf(faceB);
  forEachFace(body, [&](Formix::Face& face) {
    // Zero means the face matches neither given face, so it is treated as a side and gets minus Y.
    const int end = endKindBetween(normalOf(face), ends, normalA, awayFromB);
    setKind(face, end ? end : kQorFaceKindMinusY);
  });
}

void qorTagAllFaces(int kind, Formix::Body& body)
{
  // Passing -1 changes nothing, because `setKind` reads it as `kKeep`.
  forEachFace(body, [kind](Formix::Face& face) { setKind(face, kind); });
}

void qorTagFacesFromProfile(const QorGeProfile& profile, const KyGeVector3d& axis, int variant,
                            Formix::Body& body)
{
  tagFromOutline(profile, axis, variant, body);
}

void qorTagFacesFromCurve(const QorGeCompCurve2d& curve, const KyGeVector3d& axis, int variant,
                          Formix::Body& body)
{
  tagFromOutline(curve, axis, variant, body);
}

void qorTagFacesFromPolyline(int variant, const Formix::Face& faceA, const Formix::Face& faceB,
                             const KyGeVector3d& axis, const std::vector<KyGePoint3d>& points,
                             const std::vector<int>& positions, Formix::Body& body)
{
  std::vector<KyGeLineSeg3d> segments;
  // The modulo closes the polyline: four points give segments 0-1, 1-2, 2-3 and 3-0. Segment i
  // goes with `positions[i]`, so the closing segment needs a position too.
  for (std::size_t i = 0; i < points.size(); ++i)
    segments.emplace_back(points[i], points[(i + 1) % points.size()]);
  const EndKinds ends = betweenKindsOf(variant);
  const KyGeVector3d normalA = normalOf(faceA);
  const KyGeVector3d awayFromB = -normalOf(faceB);
  tagEndsAndSides(
      body, axis,
      [&](const KyGeVector3d& normal) { return endKindBetween(normal, ends, normalA, awayFromB); },
      [&](const KyGePoint3d& midpoint, Nearest& nearest) {
        // Segments without a matching position are ignored. Distances are taken in space, unlike
        // for profiles and curves, so the points must lie where the body's edges are.
        for (std::size_t i = 0; i < segments.size() && i < positions.size(); ++i)
          if (const double distance = segments[i].distanceTo(midpoint); distance < nearest.distance)
            nearest = {distance, positions[i], true};
      });
}

// Picks the direction that most directly opposes the face normal. With the identity matrix and
// normal (0, 0.6, 0.8), -Y gives -0.6 and sets plus Y, then -Z gives -0.8 and replaces it with
// plus Z.
void qorTagFacesBoxProjection(Formix::Body& body, const KyGeMatrix3d& matrix)
{
  const Rule directions[] = {
      {KyGeVector3d::kXAxis, kQorFaceKindPlusX},  {-KyGeVector3d::kXAxis, kQorFaceKindMinusX},
      {KyGeVector3d::kYAxis, kQorFaceKindMinusY}, {-KyGeVector3d::kYAxis, kQorFaceKindPlusY},
      {KyGeVector3d::kZAxis, kQorFaceKindMinusZ}, {-KyGeVector3d::kZAxis, kQorFaceKindPlusZ}};
  const bool identity = matrix.isEqualTo(KyGeMatrix3d::kIdentity);
  const double tolerance = KyGeContext::gTol.equalPoint();
  forEachFace(body, [&](Formix::Face& face) {
    const KyGeVector3d normal = normalOf(face);
    // The product must fall below this value to count, so a face that no direction opposes keeps
    // its kind.
    double most = 0.0;
    for (const Rule& rule : directions) {
      const KyGeVector3d direction = identity ? rule.direction : carried(rule.direction, matrix);
      // Only a direction facing the face by more than the tolerance counts;
      // a tie keeps the earlier direction.
      if (const double d = direction.dotProduct(normal); d < -tolerance && d < most) {
        most = d;
        setKind(face, rule.kind);
      }
    }
  });
}

void qorFaceCentroid(const Formix::Face& face, const Formix::Body&, KyGePoint3d& centroid)
{
  // `massProperties` hands back the area along with the centroid; only the point is passed on.
  double area = 0.0;
  Formix::Point3d point;
  face.massProperties(area, point, false, true);
  centroid = pointOf(point);
}
