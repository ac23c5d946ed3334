// QorBodyAnalyzer.cpp - the classification of bodies into mass-element
// shapes, the shape tests and the placement of each shape.
#include "QorBodyAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "FormixErrors.h"
#include "FormixSettings.h"
#include "KyGeContext.h"
#include "QorBodyUtils.h"
#include "QorExtrusionAnalyzer.h"
#include "QorGeTolerance.h"
#include "QorImpMassElem.h"
#include "QorModelerDiagnostics.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kAngleTolerance = 1e-8;
const Formix::Vector3d kWorldX(1, 0, 0), kWorldY(0, 1, 0), kWorldZ(0, 0, 1);

bool nearlyEqual(double a, double b)
{
  return std::fabs(a - b) <= qorEqualPoint();
}

/// Within the angle tolerance of no turn (0 or a full turn).
bool noTurn(double angle)
{
  return std::fabs(angle) <= kAngleTolerance || std::fabs(angle - 2 * kPi) <= kAngleTolerance;
}

KyGeVector3d host(const Formix::Vector3d& v)
{
  return {v.x, v.y, v.z};
}

KyGePoint3d host(const Formix::Point3d& p)
{
  return {p.x, p.y, p.z};
}

/// The angle of v projected on the plane without `drop`'s axis to `to`.
double projectedAngle(Formix::Vector3d v, int drop, const Formix::Vector3d& to)
{
  (drop == 0 ? v.x : drop == 1 ? v.y : v.z) = 0.0;
  return v.lengthSqrd() <= Formix::gEpsNorSqrd ? kHalfPi : v.angle(to);
}

Formix::Point3d loopPoint(const Formix::Face& face, int index)
{
  const Formix::Edge* e = face.edgeLoop();
  for (int i = 0; i < index; ++i)
    e = e->next();
  return e->point();
}

Formix::Point3d midpoint(const Formix::Point3d& a, const Formix::Point3d& b)
{
  return a + (b - a) * 0.5;
}

/// The centre of a rectangular face: between its first and third vertex.
Formix::Point3d faceCentre(const Formix::Face& face)
{
  return midpoint(loopPoint(face, 0), loopPoint(face, 2));
}

Formix::Point3d faceCentroid(const Formix::Body& body, const Formix::Face& face)
{
  Formix::Point3d centroid;
  qorFaceMassPoint(body, &face, centroid);
  return centroid;
}

/// The face across the edge.
Formix::Face& across(const Formix::Edge& edge)
{
  if (!edge.partner())
    throw kQorUnclassifiable;
  return *edge.partner()->face();
}

/// Where a rectangular side face starting on the edge reaches the far side:
/// the start of the second edge after the edge's partner.
Formix::Point3d farCorner(const Formix::Edge& edge)
{
  if (!edge.partner())
    throw kQorUnclassifiable;
  return edge.partner()->next()->next()->point();
}

const Formix::Surface* surfaceOf(const Formix::Face& face)
{
  return face.surface();
}

/// The faces without a surface of the kind, in list order.
std::vector<Formix::Face*> facesOff(const Formix::Body& body, int kind)
{
  std::vector<Formix::Face*> off;
  for (Formix::Face* face : qorFaceVector(body))
    if (!face->surface() || face->surface()->type() != kind)
      off.push_back(face);
  return off;
}

/// The distinct curved surfaces the faces lie on, in order of first use.
std::vector<const Formix::Surface*> curvedSurfaces(const Formix::Body& body)
{
  std::vector<const Formix::Surface*> surfaces;
  std::set<const Formix::Surface*> seen;
  for (const Formix::Face* face : qorFaceVector(body))
    if (const Formix::Surface* s = surfaceOf(*face); s && seen.insert(s).second)
      surfaces.push_back(s);
  return surfaces;
}

/// The one curved surface of the kind, or null.
template <class S> const S* onlySurface(const Formix::Body& body, int kind)
{
  const std::vector<const Formix::Surface*> surfaces = curvedSurfaces(body);
  return surfaces.size() == 1 && surfaces[0]->type() == kind ? static_cast<const S*>(surfaces[0])
                                                             : nullptr;
}

/// Recognition tags left from an earlier analysis of the body's faces would
/// be taken for this one's.
void clearPickTags(const Formix::Body& body)
{
  for (Formix::Face* face : qorFaceVector(body))
    if (face->tag() >= kQorFirstPickedFace && face->tag() <= kQorTriangleFace)
      face->setTag(0);
}

void tagFirstTwo(const QorExtrusionCandidates& candidates)
{
  candidates[0].face->setTag(kQorFirstPickedFace);
  candidates[1].face->setTag(kQorSecondPickedFace);
}

bool anyAlongZ(const QorExtrusionCandidates& candidates)
{
  return std::any_of(candidates.begin(), candidates.end(), [](const QorExtrusionCandidate& c) {
    return c.face->plane().normal.isParallel(kWorldZ);
  });
}

/// Distance from the point to the line through a and b.
double distanceToLine(const Formix::Point3d& p, const Formix::Point3d& a, const Formix::Point3d& b)
{
  return p.dist(Formix::Line3d(a, b).project(p));
}

/// Where the line meets the plane (the line's point for a line along it).
Formix::Point3d meet(const Formix::Line3d& line, const Formix::Plane& plane)
{
  const double along = plane.normal % line.vector;
  if (std::fabs(along) <= 1e-300)
    return line.point;
  return line.point - line.vector * (plane.dist(line.point) / along);
}

int classifyPolyhedron(const Formix::Body& body, QorShapeDimensions& dimensions,
                       bool recogniseProfiles)
{
  QorExtrusionCandidates candidates;
  if (!qorFindExtrusionFaces(body, candidates))
    return qorIsPyramid(body, dimensions) ? kQorMassElemPyramid : kQorMassElemFreeForm;
  Formix::Face *base = nullptr, *top = nullptr;
  dimensions[2] = qorPickExtrusionBase(candidates, kWorldZ, base, top);
  if (candidates.size() == 6)
    return kQorMassElemBox;
  if (recogniseProfiles && !anyAlongZ(candidates) && candidates.size() == 2) {
    if (qorIsGable(body, candidates, dimensions))
      return kQorMassElemGable;
    // A right isosceles profile is a right triangle: that test comes first.
    if (qorIsRightTriangle(body, candidates, dimensions))
      return kQorMassElemRightTriangle;
    if (qorIsIsoscelesTriangle(body, candidates, dimensions))
      return kQorMassElemIsoc;
  }
  base->setTag(kQorFirstPickedFace);
  top->setTag(kQorSecondPickedFace);
  return kQorMassElemExtrusion;
}

/// Extruded along its first candidate, tagged on the first two.
int taggedExtrusion(const QorExtrusionCandidates& candidates, QorShapeDimensions& dimensions)
{
  dimensions[2] = candidates[0].depth;
  tagFirstTwo(candidates);
  return kQorMassElemExtrusion;
}

int classifyCylindrical(const Formix::Body& body, QorShapeDimensions& dimensions)
{
  if (qorIsCylinder(body, dimensions))
    return kQorMassElemCylinder;
  QorExtrusionCandidates candidates;
  if (!qorFindExtrusionFaces(body, candidates))
    return kQorMassElemFreeForm;
  if (!candidates[0].face->plane().normal.isParallel(kWorldZ)) {
    if (qorIsBarrelVault(body, dimensions))
      return kQorMassElemBarrelVault;
    if (qorIsArch(body, candidates, dimensions))
      return kQorMassElemArch;
  }
  return taggedExtrusion(candidates, dimensions);
}

int classifyRound(const Formix::Body& body, int kind, QorShapeDimensions& dimensions)
{
  switch (kind) {
  case Formix::Surface::kSphere:
    if (qorIsSphere(body, dimensions))
      return kQorMassElemSphere;
    return dimensions[1] == 1 && qorIsDome(body, dimensions) ? kQorMassElemDome
                                                             : kQorMassElemFreeForm;
  case Formix::Surface::kCone:
    return qorIsCone(body, dimensions) ? kQorMassElemCone : kQorMassElemFreeForm;
  case Formix::Surface::kCylinder:
    return classifyCylindrical(body, dimensions);
  default:
    return kQorMassElemFreeForm;
  }
}
} // namespace

double qorLeanFromUp(const Formix::Vector3d& v)
{
  return projectedAngle(v, 1, kWorldZ);
}

Formix::Face* qorFindTaggedFace(const Formix::Body& body, int tag)
{
  for (Formix::Face* face : qorFaceVector(body))
    if (face->tag() == tag)
      return face;
  return nullptr;
}

int qorClassifyBody(const Formix::Body& body, QorShapeDimensions& dimensions,
                    bool recogniseProfiles)
{
  clearPickTags(body);
  const std::vector<const Formix::Surface*> surfaces = curvedSurfaces(body);
  if (surfaces.empty())
    return classifyPolyhedron(body, dimensions, recogniseProfiles);
  if (surfaces.size() == 1)
    return classifyRound(body, surfaces[0]->type(), dimensions);
  QorExtrusionCandidates candidates;
  return qorFindExtrusionFaces(body, candidates) ? taggedExtrusion(candidates, dimensions)
                                                 : kQorMassElemFreeForm;
}

bool qorIsSphere(const Formix::Body& body, QorShapeDimensions& dimensions)
{
  const auto* sphere = onlySurface<Formix::SphereSurface>(body, Formix::Surface::kSphere);
  if (!sphere)
    return false;
  dimensions[3] = sphere->radius();
  const std::size_t off = facesOff(body, Formix::Surface::kSphere).size();
  if (off == 0)
    return true;
  dimensions[1] = double(off);
  return false;
}

bool qorIsDome(const Formix::Body& body, QorShapeDimensions&)
{
  const auto* sphere = onlySurface<Formix::SphereSurface>(body, Formix::Surface::kSphere);
  const std::vector<Formix::Face*> off = facesOff(body, Formix::Surface::kSphere);
  if (!sphere || off.empty())
    return false;
  off[0]->setTag(kQorFirstPickedFace);
  return faceCentroid(body, *off[0]).distSqrd(sphere->centre()) <= Formix::gEpsAbsSqrd;
}

bool qorIsCone(const Formix::Body& body, QorShapeDimensions& dimensions)
{
  const auto* cone = onlySurface<Formix::ConeSurface>(body, Formix::Surface::kCone);
  const std::vector<Formix::Face*> off = facesOff(body, Formix::Surface::kCone);
  if (!cone || off.size() != 1 || cone->tanAngle() == 0.0)
    return false;
  Formix::Face& base = *off[0];
  base.setTag(kQorFirstPickedFace);
  const Formix::Line3d& axis = cone->axis();
  if (!axis.vector.isParallel(base.plane().normal))
    return false;
  const Formix::Point3d apex =
      axis.point + axis.vector.unit() * (-cone->radius() / cone->tanAngle());
  dimensions[2] = std::fabs(base.plane().dist(apex));
  dimensions[3] = std::fabs(cone->tanAngle() * dimensions[2]);
  return true;
}

bool qorIsCylinder(const Formix::Body& body, QorShapeDimensions& dimensions)
{
  const auto* cylinder = onlySurface<Formix::CylinderSurface>(body, Formix::Surface::kCylinder);
  const std::vector<Formix::Face*> off = facesOff(body, Formix::Surface::kCylinder);
  if (!cylinder)
    return false;
  if (off.size() != 2) {
    dimensions[2] = double(off.size());
    return false;
  }
  const Formix::Line3d& axis = cylinder->axis();
  if (!axis.vector.isParallel(off[0]->plane().normal) ||
      !axis.vector.isParallel(off[1]->plane().normal))
    return false;
  const bool firstIsBase =
      qorLeanFromUp(-off[0]->plane().normal) < qorLeanFromUp(-off[1]->plane().normal);
  (firstIsBase ? off[0] : off[1])->setTag(kQorFirstPickedFace);
  dimensions[3] = cylinder->radius();
  dimensions[2] = meet(axis, off[0]->plane()).dist(meet(axis, off[1]->plane()));
  return true;
}

bool qorFindVaultFaces(const Formix::Body& body, Formix::Face*& end1, Formix::Face*& end2,
                       Formix::Face*& flat)
{
  const auto* cylinder = onlySurface<Formix::CylinderSurface>(body, Formix::Surface::kCylinder);
  const std::vector<Formix::Face*> off = facesOff(body, Formix::Surface::kCylinder);
  if (!cylinder || off.size() < 3)
    return false;
  const Formix::Vector3d& axis = cylinder->axis().vector;
  for (const auto& [f, a, b] : {std::array{2, 0, 1}, std::array{0, 1, 2}, std::array{1, 0, 2}})
    if (off[std::size_t(f)]->plane().normal.isPerpend(axis)) {
      flat = off[std::size_t(f)];
      end1 = off[std::size_t(a)];
      end2 = off[std::size_t(b)];
      flat->setTag(kQorFirstPickedFace);
      return true;
    }
  return false;
}

namespace {
/// The first edge of the flat face square to the axis, when its length is
/// the diameter: the flat face of a half cylinder.
const Formix::Edge* diameterEdge(const Formix::Face& flat, const Formix::CylinderSurface& cylinder)
{
  const Formix::Vector3d& axis = cylinder.axis().vector;
  for (const Formix::Edge* e : qorLoopEdges(flat))
    if (e->vector().isPerpend(axis))
      return nearlyEqual(e->vector().length(), 2 * cylinder.radius()) ? e : nullptr;
  return nullptr;
}

/// The half-cylinder faces and the edge across the flat face.
const Formix::Edge* halfCylinder(const Formix::Body& body, Formix::Face*& flat)
{
  Formix::Face *end1 = nullptr, *end2 = nullptr;
  if (!qorFindVaultFaces(body, end1, end2, flat))
    return nullptr;
  const auto* cylinder = onlySurface<Formix::CylinderSurface>(body, Formix::Surface::kCylinder);
  const Formix::Vector3d& axis = cylinder->axis().vector;
  if (!end1->plane().normal.isParallel(axis) || !end2->plane().normal.isParallel(axis))
    return nullptr;
  return diameterEdge(*flat, *cylinder);
}

const Formix::CylinderSurface& cylinderOf(const Formix::Body& body)
{
  const auto* c = onlySurface<Formix::CylinderSurface>(body, Formix::Surface::kCylinder);
  if (!c)
    throw kQorUnclassifiable;
  return *c;
}

/// The arch's measures and tag, from its half-cylinder opening.
bool measureArch(const Formix::Body& body, const Formix::Body& opening,
                 const QorExtrusionCandidates& candidates, QorShapeDimensions& dimensions)
{
  Formix::Face* flat = nullptr;
  const Formix::Edge* across = halfCylinder(opening, flat);
  if (!across)
    return false;
  const Formix::Point3d p1 = across->point(), p2 = across->next()->point();
  const Formix::Face& profileFace = *candidates[0].face;
  const Formix::Point3d c = faceCentroid(body, profileFace);
  const Formix::Point3d m = profileFace.plane().project(midpoint(p1, p2));
  if (!(c - m).isParallel(flat->plane().normal))
    return false;
  const Formix::CylinderSurface& cylinder = cylinderOf(opening);
  dimensions[3] = cylinder.radius();
  dimensions[1] = std::fabs(candidates[0].depth);
  const std::vector<Formix::Edge*> edges = qorLoopEdges(profileFace);
  const auto side = std::find_if(edges.begin(), edges.end(), [&](const Formix::Edge* e) {
    return e->vector().isPerpend(p2 - p1);
  });
  if (side == edges.end())
    return false;
  const Formix::Edge& h = **side;
  dimensions[2] = h.vector().length();
  dimensions[0] = h.prev()->vector().isPerpend(h.prev()->prev()->vector())
                      ? h.prev()->vector().length()
                      : h.next()->vector().length();
  const Formix::Line3d axis = cylinder.axis();
  for (Formix::Face* face : qorFaceVector(body))
    if (face->plane().normal.isParallel(flat->plane().normal) &&
        nearlyEqual(distanceToLine(faceCentroid(body, *face), axis.point, axis.point + axis.vector),
                    dimensions[2])) {
      face->setTag(kQorFirstPickedFace);
      return true;
    }
  return false;
}
} // namespace

bool qorIsBarrelVault(const Formix::Body& body, QorShapeDimensions& dimensions)
{
  Formix::Face* flat = nullptr;
  if (dimensions[2] != 3)
    return false;
  const Formix::Edge* across = halfCylinder(body, flat);
  if (!across)
    return false;
  dimensions[3] = cylinderOf(body).radius();
  dimensions[0] = across->prev()->vector().length();
  return true;
}

bool qorIsArch(const Formix::Body& body, const QorExtrusionCandidates& candidates,
               QorShapeDimensions& dimensions)
{
  try {
    const Formix::Body hull = body.convexHull();
    QorExtrusionCandidates block;
    if (!qorFindExtrusionFaces(hull, block) || block.size() != 6)
      return false;
    std::vector<std::unique_ptr<Formix::Body>> pieces;
    qorSplitBodyIntoPieces(hull - body, pieces);
    return pieces.size() == 1 && measureArch(body, *pieces[0], candidates, dimensions);
  } catch (Formix::ErrorCode code) {
    qorReportModelerErrorIn(code, kQorModelerContextRecognition);
    return false;
  }
}

bool qorIsGable(const Formix::Body&, const QorExtrusionCandidates& candidates,
                QorShapeDimensions& dimensions)
{
  Formix::Face& end = *candidates[0].face;
  const std::vector<Formix::Edge*> edges = qorLoopEdges(end);
  if (edges.size() != 5)
    return false;
  const Formix::Edge* e0 = nullptr;
  for (const Formix::Edge* e : edges)
    if (e->vector().isPerpend(e->prev()->vector()) && e->vector().isPerpend(e->next()->vector())) {
      if (e0)
        return false;
      e0 = e;
    }
  if (!e0)
    return false;
  const Formix::Edge *e2 = e0->next()->next(), *e3 = e2->next(), *e4 = e3->next();
  if (!nearlyEqual(e2->vector().length(), e3->vector().length()))
    return false;
  across(*e0).setTag(kQorFirstPickedFace);
  end.setTag(kQorSecondPickedFace);
  dimensions[0] = e0->vector().length();
  dimensions[1] = e0->partner()->next()->vector().length();
  dimensions[2] = midpoint(e0->point(), e0->next()->point()).dist(e3->point());
  dimensions[3] = dimensions[2] - e4->vector().length();
  return true;
}

bool qorIsRightTriangle(const Formix::Body&, const QorExtrusionCandidates& candidates,
                        QorShapeDimensions& dimensions)
{
  Formix::Face& triangle = *candidates[0].face;
  const std::vector<Formix::Edge*> e = qorLoopEdges(triangle);
  if (e.size() != 3)
    return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!e[i]->vector().isPerpend(e[(i + 1) % 3]->vector()))
      continue;
    const Formix::Edge* a = e[(i + 2) % 3]->next();
    const Formix::Edge* b = a->next();
    across(*a).setTag(kQorFirstPickedFace);
    across(*b).setTag(kQorSecondPickedFace);
    triangle.setTag(kQorTriangleFace);
    dimensions[0] = a->vector().length();
    dimensions[1] = candidates[0].depth;
    dimensions[2] = b->vector().length();
    return true;
  }
  return false;
}

bool qorIsIsoscelesTriangle(const Formix::Body&, const QorExtrusionCandidates& candidates,
                            QorShapeDimensions& dimensions)
{
  Formix::Face& triangle = *candidates[0].face;
  const std::vector<Formix::Edge*> e = qorLoopEdges(triangle);
  if (e.size() != 3)
    return false;
  const double l0 = e[0]->vector().length(), l1 = e[1]->vector().length(),
               l2 = e[2]->vector().length();
  const Formix::Edge* base = nearlyEqual(l0, l1)   ? e[2]
                             : nearlyEqual(l0, l2) ? e[1]
                             : nearlyEqual(l1, l2) ? e[0]
                                                   : nullptr;
  if (!base)
    return false;
  across(*base).setTag(kQorFirstPickedFace);
  triangle.setTag(kQorSecondPickedFace);
  dimensions[0] = base->vector().length();
  dimensions[1] = base->point().dist(farCorner(*base));
  dimensions[2] = distanceToLine(base->prev()->point(), base->point(), base->next()->point());
  return true;
}

bool qorIsPyramid(const Formix::Body& body, QorShapeDimensions& dimensions)
{
  if (body.faceCount() != 5 || body.vertexCount() != 5)
    return false;
  const std::vector<Formix::Face*> faces = qorFaceVector(body);
  const auto sided = [&faces](int n) {
    return std::find_if(faces.begin(), faces.end(),
                        [n](const Formix::Face* f) { return f->edgeCount() == n; });
  };
  const auto base = sided(4);
  if (sided(3) == faces.end() || base == faces.end())
    return false;
  const Formix::Face& b = **base;
  const Formix::Point3d apex = farCorner(*b.edgeLoop());
  const Formix::Point3d centroid = faceCentroid(body, b);
  if (!(apex - centroid).isParallel(b.plane().normal))
    return false;
  dimensions[0] = loopPoint(b, 0).dist(loopPoint(b, 1));
  dimensions[1] = loopPoint(b, 1).dist(loopPoint(b, 2));
  dimensions[2] = apex.dist(centroid);
  (*base)->setTag(kQorFirstPickedFace);
  return true;
}

QorBodyAnalyzer::QorBodyAnalyzer(const Formix::Body& body, int shapeType)
    : mBody(&body), mShapeType(shapeType)
{
}

const KyGeMatrix3d& QorBodyAnalyzer::transform()
{
  if (!mTransform) {
    computePlacement();
    mTransform = std::make_unique<KyGeMatrix3d>();
    mTransform->setCoordSystem(mOrigin, mX, mY, mZ);
  }
  return *mTransform;
}

const QorShapeDimensions& QorBodyAnalyzer::dimensions()
{
  transform();
  return mDimensions;
}

Formix::Face* QorBodyAnalyzer::taggedFace(int tag) const
{
  return qorFindTaggedFace(*mBody, tag);
}

Formix::Face& QorBodyAnalyzer::requireTagged(int tag) const
{
  Formix::Face* face = taggedFace(tag);
  if (!face)
    throw kQorUnclassifiable;
  return *face;
}

void QorBodyAnalyzer::setAxes(const KyGeVector3d& x, const KyGeVector3d& y, const KyGeVector3d& z)
{
  mX = x.normal();
  mY = y.normal();
  mZ = z.normal();
}

void QorBodyAnalyzer::placeOnFace(int tag)
{
  const Formix::Vector3d z = (-requireTagged(tag).plane().normal).unit();
  KyGeMatrix3d m = KyGeMatrix3d::translation(mOrigin.asVector());
  const double a = kWorldZ.angle(z);
  if (!noTurn(a)) {
    // Turned right over, Z x z has no length: any horizontal axis will do.
    const Formix::Vector3d about =
        std::fabs(a - kPi) <= kAngleTolerance ? kWorldX : kWorldZ.cross(z);
    m = KyGeMatrix3d::rotation(a, host(about), mOrigin) * m;
  }
  KyGePoint3d p;
  KyGeVector3d x, y, turned;
  m.getCoordSystem(p, x, y, turned);
  const double e = projectedAngle({x.x, x.y, x.z}, 2, kWorldX);
  if (!noTurn(e)) {
    m = KyGeMatrix3d::rotation(-e, turned, p) * m;
    m.getCoordSystem(p, x, y, turned);
  }
  setAxes(x, y, host(z));
}

void QorBodyAnalyzer::placeOnRectangle(const Formix::Face& face)
{
  const Formix::Vector3d z = (-face.plane().normal).unit();
  const Formix::Point3d centre = faceCentre(face);
  const Formix::Vector3d toFirst = midpoint(loopPoint(face, 0), loopPoint(face, 1)) - centre;
  const Formix::Vector3d toSecond = midpoint(loopPoint(face, 1), loopPoint(face, 2)) - centre;
  Formix::Vector3d x = toFirst;
  double least = 2 * kPi;
  for (const Formix::Vector3d& d : {toFirst, toSecond, -toFirst, -toSecond})
    if (const double angle = projectedAngle(d, 1, kWorldX); angle < least) {
      least = angle;
      x = d;
    }
  mOrigin = host(centre);
  setAxes(host(x), host(z.cross(x.unit())), host(z));
}

QorBodyAnalyzerPtr qorCreateBodyAnalyzer(const Formix::Body& body, bool recogniseProfiles)
{
  QorShapeDimensions dimensions{};
  QorBodyAnalyzerPtr analyzer;
  switch (qorClassifyBody(body, dimensions, recogniseProfiles)) {
  case kQorMassElemBox:
    analyzer = std::make_shared<QorBoxAnalyzer>(body);
    break;
  case kQorMassElemArch:
    analyzer = std::make_shared<QorArchAnalyzer>(body);
    break;
  case kQorMassElemBarrelVault:
    analyzer = std::make_shared<QorBarrelVaultAnalyzer>(body);
    break;
  case kQorMassElemCone:
    analyzer = std::make_shared<QorConeAnalyzer>(body);
    break;
  case kQorMassElemCylinder:
    analyzer = std::make_shared<QorCylinderAnalyzer>(body);
    break;
  case kQorMassElemDome:
    analyzer = std::make_shared<QorDomeAnalyzer>(body);
    break;
  case kQorMassElemGable:
    analyzer = std::make_shared<QorGableAnalyzer>(body);
    break;
  case kQorMassElemIsoc:
    analyzer = std::make_shared<QorIsoTriAnalyzer>(body);
    break;
  case kQorMassElemRightTriangle:
    analyzer = std::make_shared<QorRightTriAnalyzer>(body);
    break;
  case kQorMassElemPyramid:
    analyzer = std::make_shared<QorPyramidAnalyzer>(body);
    break;
  case kQorMassElemSphere:
    analyzer = std::make_shared<QorSphereAnalyzer>(body);
    break;
  case kQorMassElemExtrusion:
    analyzer = std::make_shared<QorExtrusionAnalyzer>(body);
    break;
  default:
    analyzer = std::make_shared<QorFreeFormAnalyzer>(body);
  }
  analyzer->setDimensions(dimensions);
  return analyzer;
}

QorBoxAnalyzer::QorBoxAnalyzer(const Formix::Body& body) : QorBodyAnalyzer(body, 0) {}

void QorBoxAnalyzer::computePlacement()
{
  const Formix::Face* base = nullptr;
  double least = 2 * kPi;
  for (const Formix::Face* face : qorFaceVector(body()))
    if (const double lean = qorLeanFromUp(-face->plane().normal); lean < least) {
      least = lean;
      base = face;
    }
  if (!base)
    throw kQorUnclassifiable;
  placeOnRectangle(*base);
  const Formix::Point3d p0 = loopPoint(*base, 0), p1 = loopPoint(*base, 1),
                        p2 = loopPoint(*base, 2);
  mDimensions[2] = p0.dist(farCorner(*base->edgeLoop()));
  mDimensions[0] = p0.dist(p1);
  mDimensions[1] = p1.dist(p2);
  if ((p1 - p0).isParallel({mY.x, mY.y, mY.z}))
    std::swap(mDimensions[0], mDimensions[1]);
}

QorArchAnalyzer::QorArchAnalyzer(const Formix::Body& body) : QorBodyAnalyzer(body, 1) {}

void QorArchAnalyzer::computePlacement()
{
  const Formix::Face& top = requireTagged(kQorFirstPickedFace);
  const Formix::Vector3d y = cylinderOf(body()).axis().vector.unit();
  const Formix::Vector3d z = top.plane().normal.unit();
  mOrigin = host(faceCentre(top) - z * mDimensions[2]);
  setAxes(host(y.cross(z)), host(y), host(z));
}

QorBarrelVaultAnalyzer::QorBarrelVaultAnalyzer(const Formix::Body& body) : QorBodyAnalyzer(body, 2)
{
}

void QorBarrelVaultAnalyzer::computePlacement()
{
  const Formix::Face& flat = requireTagged(kQorFirstPickedFace);
  const Formix::Vector3d x = cylinderOf(body()).axis().vector.unit();
  const Formix::Vector3d z = (-flat.plane().normal).unit();
  mOrigin = host(faceCentre(flat));
  setAxes(host(x), host(z.cross(x)), host(z));
}

QorConeAnalyzer::QorConeAnalyzer(const Formix::Body& body) : QorBodyAnalyzer(body, 4) {}

void QorConeAnalyzer::computePlacement()
{
  mOrigin = host(faceCentroid(body(), requireTagged(kQorFirstPickedFace)));
  placeOnFace(kQorFirstPickedFace);
}

QorCylinderAnalyzer::QorCylinderAnalyzer(const Formix::Body& body) : QorBodyAnalyzer(body, 5) {}

void QorCylinderAnalyzer::computePlacement()
{
  mOrigin = host(meet(cylinderOf(body()).axis(), requireTagged(kQorFirstPickedFace).plane()));
  placeOnFace(kQorFirstPickedFace);
}

QorDomeAnalyzer::QorDomeAnalyzer(const Formix::Body& body) : QorBodyAnalyzer(body, 6) {}

void QorDomeAnalyzer::computePlacement()
{
  const auto* sphere = onlySurface<Formix::SphereSurface>(body(), Formix::Surface::kSphere);
  if (!sphere)
    throw kQorUnclassifiable;
  mOrigin = host(sphere->centre());
  placeOnFace(kQorFirstPickedFace);
}

QorGableAnalyzer::QorGableAnalyzer(const Formix::Body& body) : QorBodyAnalyzer(body, 7) {}

void QorGableAnalyzer::computePlacement()
{
  const Formix::Face& bottom = requireTagged(kQorFirstPickedFace);
  const Formix::Vector3d y = requireTagged(kQorSecondPickedFace).plane().normal.unit();
  const Formix::Vector3d z = (-bottom.plane().normal).unit();
  mOrigin = host(faceCentre(bottom));
  setAxes(host(y.cross(z)), host(y), host(z));
}

QorIsoTriAnalyzer::QorIsoTriAnalyzer(const Formix::Body& body) : QorBodyAnalyzer(body, 8) {}

void QorIsoTriAnalyzer::computePlacement()
{
  const Formix::Face& bottom = requireTagged(kQorFirstPickedFace);
  const Formix::Vector3d n = requireTagged(kQorSecondPickedFace).plane().normal.unit();
  const Formix::Vector3d z = (-bottom.plane().normal).unit();
  const Formix::Vector3d y =
      projectedAngle(n, 0, kWorldY) < projectedAngle(-n, 0, kWorldY) ? n : -n;
  mOrigin = host(faceCentre(bottom));
  setAxes(host(y.cross(z)), host(y), host(z));
}

QorRightTriAnalyzer::QorRightTriAnalyzer(const Formix::Body& body) : QorBodyAnalyzer(body, 9) {}

void QorRightTriAnalyzer::computePlacement()
{
  const Formix::Face* base = &requireTagged(kQorFirstPickedFace);
  const Formix::Face* other = &requireTagged(kQorSecondPickedFace);
  if (qorLeanFromUp(-other->plane().normal) < qorLeanFromUp(-base->plane().normal)) {
    std::swap(base, other);
    std::swap(mDimensions[0], mDimensions[2]);
  }
  const Formix::Vector3d z = (-base->plane().normal).unit();
  const Formix::Vector3d x = (-other->plane().normal).unit();
  mOrigin = host(faceCentre(*base));
  setAxes(host(x), host(z.cross(x)), host(z));
}

QorPyramidAnalyzer::QorPyramidAnalyzer(const Formix::Body& body) : QorBodyAnalyzer(body, 10) {}

void QorPyramidAnalyzer::computePlacement()
{
  const Formix::Face& base = requireTagged(kQorFirstPickedFace);
  placeOnRectangle(base);
  if (base.edgeLoop()->vector().isParallel({mY.x, mY.y, mY.z}))
    std::swap(mDimensions[0], mDimensions[1]);
}

QorSphereAnalyzer::QorSphereAnalyzer(const Formix::Body& body) : QorBodyAnalyzer(body, 11) {}

void QorSphereAnalyzer::computePlacement()
{
  const auto* sphere = onlySurface<Formix::SphereSurface>(body(), Formix::Surface::kSphere);
  if (!sphere)
    throw kQorUnclassifiable;
  mOrigin = host(sphere->centre() - kWorldZ * sphere->radius());
  setAxes(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
}

QorFreeFormAnalyzer::QorFreeFormAnalyzer(const Formix::Body& body) : QorBodyAnalyzer(body, 14) {}

void QorFreeFormAnalyzer::computePlacement()
{
  setAxes(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
  if (body().isNull()) {
    mOrigin = KyGePoint3d::kOrigin;
    mDimensions = {};
    return;
  }
  const Formix::Interval3d box = qorBodyInterval(body());
  mOrigin = host(Formix::Point3d((box.lower.x + box.upper.x) / 2, (box.lower.y + box.upper.y) / 2,
                                 box.lower.z));
  mDimensions[0] = box.upper.x - box.lower.x;
  mDimensions[1] = box.upper.y - box.lower.y;
  mDimensions[2] = box.upper.z - box.lower.z;
}
