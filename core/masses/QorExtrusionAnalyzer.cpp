// QorExtrusionAnalyzer.cpp - right prisms found by pairing parallel faces
// through a direction hash, and their placement and profile.
#include "QorExtrusionAnalyzer.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "FormixErrors.h"
#include "FormixSettings.h"
#include "KyGeContext.h"
#include "KyGePlane.h"
#include "QorBodySlice.h"
#include "QorBodyUtils.h"
#include "QorGeTolerance.h"
#include "QorModelerDiagnostics.h"

namespace {
constexpr double kRightAngle = 1.5707963267948966;
/// How far a side face may lean from square to the profile, in radians.
constexpr double kSquareTolerance = 1e-8;
/// Cell size of the direction hash; parallel unit normals differ far less.
constexpr double kDirectionCell = 1e-6;

const Formix::Point3d& firstPoint(const Formix::Face& face)
{
  return face.edgeLoop()->point();
}

/// Faces by the cell of their unit normal, so that the faces parallel to one
/// are found among a few cells.
class DirectionHash {
public:
  explicit DirectionHash(const std::vector<Formix::Face*>& faces)
  {
    for (std::size_t i = 0; i < faces.size(); ++i)
      mCells[key(cell(faces[i]->plane().normal.unit()))].push_back(i);
  }

  /// Calls f with the index of every face whose normal lies in a cell next to
  /// the direction's or its reverse's, until f answers false.
  template <class F> void forEachNear(const Formix::Vector3d& unit, F&& f) const
  {
    for (const Formix::Vector3d& u : {unit, -unit}) {
      const Cell c = cell(u);
      for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy)
          for (std::int64_t dz = -1; dz <= 1; ++dz) {
            const auto found = mCells.find(key({c.x + dx, c.y + dy, c.z + dz}));
            if (found == mCells.end())
              continue;
            for (std::size_t i : found->second)
              if (!f(i))
                return;
          }
    }
  }

private:
  struct Cell {
    std::int64_t x, y, z;
  };
  static Cell cell(const Formix::Vector3d& u)
  {
    return {std::llround(u.x / kDirectionCell), std::llround(u.y / kDirectionCell),
            std::llround(u.z / kDirectionCell)};
  }
  static std::uint64_t key(const Cell& c)
  {
    const auto part = [](std::int64_t v) { return std::uint64_t(v + (1 << 20)) & 0x1fffff; };
    return part(c.x) << 42 | part(c.y) << 21 | part(c.z);
  }
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> mCells;
};

/// The one face parallel to each face, when it has exactly one and that one
/// does not lie in its plane; -1 for the others.
std::vector<std::ptrdiff_t> parallelPartners(const std::vector<Formix::Face*>& faces)
{
  const DirectionHash hash(faces);
  std::vector<std::ptrdiff_t> partners(faces.size(), -1);
  for (std::size_t a = 0; a < faces.size(); ++a) {
    const Formix::Plane& plane = faces[a]->plane();
    std::ptrdiff_t partner = -1;
    int counted = 0;
    bool coplanar = false;
    hash.forEachNear(plane.normal.unit(), [&](std::size_t b) {
      if (b == a || !faces[b]->plane().normal.isParallel(plane.normal))
        return true;
      if (std::fabs(plane.dist(firstPoint(*faces[b]))) <= qorEqualPoint()) {
        coplanar = true;
        return false;
      }
      partner = std::ptrdiff_t(b);
      return ++counted < 2;
    });
    if (!coplanar && counted == 1)
      partners[a] = partner;
  }
  return partners;
}

bool square(const Formix::Vector3d& normal, const Formix::Face& face)
{
  return std::fabs(face.plane().normal.angle(normal) - kRightAngle) <= kSquareTolerance;
}

/// Whether every face but the pair stands square to the normal. The face
/// that failed last is tried first, so that pairs of side faces fail at once.
bool sideFacesSquare(const std::vector<Formix::Face*>& faces, std::size_t a, std::size_t b,
                     std::size_t& witness)
{
  const Formix::Vector3d& normal = faces[a]->plane().normal;
  if (witness != a && witness != b && !square(normal, *faces[witness]))
    return false;
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (i != a && i != b && !square(normal, *faces[i])) {
      witness = i;
      return false;
    }
  return true;
}

bool faceOnEitherPlane(const Formix::Plane& a, const Formix::Plane& b, const Formix::Face& face)
{
  bool on = true;
  qorForEachInList(face.edgeLoop(), [&](const Formix::Edge& e) {
    on = on && (std::fabs(a.dist(e.point())) <= qorEqualPoint() ||
                std::fabs(b.dist(e.point())) <= qorEqualPoint());
  });
  return on;
}

/// Every other face runs from one plane to the other: its vertices lie on
/// them and its centroid halfway as every other's.
bool sideFacesBetweenPlanes(const Formix::Body& body, const std::vector<Formix::Face*>& faces,
                            std::size_t a, std::size_t b)
{
  const Formix::Plane& pa = faces[a]->plane();
  const Formix::Plane& pb = faces[b]->plane();
  bool first = true;
  double level = 0.0;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    if (i == a || i == b)
      continue;
    if (!faceOnEitherPlane(pa, pb, *faces[i]))
      return false;
    Formix::Point3d centroid;
    qorFaceMassPoint(body, faces[i], centroid);
    const double d = pa.dist(centroid);
    if (first) {
      level = d;
      first = false;
    } else if (std::fabs(d - level) > qorEqualPoint()) {
      return false;
    }
  }
  return true;
}

bool sameCandidate(const QorExtrusionCandidate& a, const QorExtrusionCandidate& b)
{
  return a.face->plane().isEqual(b.face->plane()) &&
         std::fabs(a.depth - b.depth) <= qorEqualPoint();
}

/// Keeps the candidates that the shell has too; false when none is left.
bool keepShared(QorExtrusionCandidates& result, const QorExtrusionCandidates& shell)
{
  std::erase_if(result, [&shell](const QorExtrusionCandidate& c) {
    for (const QorExtrusionCandidate& s : shell)
      if (sameCandidate(c, s))
        return false;
    return true;
  });
  return !result.empty();
}

/// Each shell judged alone; candidates hold the faces of the shells' copies.
bool findInShells(Formix::Body& copy, QorExtrusionCandidates& result,
                  std::vector<Formix::Body>& shells)
{
  bool first = true;
  while (!copy.isNull()) {
    shells.push_back(copy.extractShell());
    const Formix::Body& shell = shells.back();
    if (shell.isNegated())
      continue;
    QorExtrusionCandidates found;
    if (!qorFindShellExtrusionFaces(shell, found))
      return false;
    if (first)
      result = std::move(found);
    else if (!keepShared(result, found))
      return false;
    first = false;
  }
  return !first;
}
} // namespace

bool qorHasNonCylindricalSurface(const Formix::Body& body)
{
  for (const Formix::Face* face : qorFaceVector(body))
    if (const Formix::Surface* s = face->surface();
        s && s->type() != Formix::Surface::kUnspecified && s->type() != Formix::Surface::kCylinder)
      return true;
  return false;
}

bool qorFindShellExtrusionFaces(const Formix::Body& shell, QorExtrusionCandidates& candidates)
{
  candidates.clear();
  const std::vector<Formix::Face*> faces = qorFaceVector(shell);
  const std::vector<std::ptrdiff_t> partners = parallelPartners(faces);
  std::size_t witness = 0;
  for (std::size_t a = 0; a < faces.size(); ++a) {
    if (partners[a] < 0)
      continue;
    const std::size_t b = std::size_t(partners[a]);
    if (sideFacesSquare(faces, a, b, witness) && sideFacesBetweenPlanes(shell, faces, a, b))
      candidates.push_back({faces[a], faces[a]->plane().dist(firstPoint(*faces[b]))});
  }
  return !candidates.empty();
}

bool qorFindExtrusionFaces(const Formix::Body& body, QorExtrusionCandidates& candidates)
{
  candidates.clear();
  if (body.isNull() || qorHasNonCylindricalSurface(body))
    return false;
  try {
    // One outward shell is judged as it is; several are taken apart.
    if (!body.isNegated() &&
        qorConnectedFaceCount(*body.faceList()) == std::size_t(body.faceCount())) {
      qorFindShellExtrusionFaces(body, candidates);
      return !candidates.empty();
    }
    // The copy's faces point at the faces they were copied from, which
    // their shells keep, so the analysed body itself is left untouched.
    Formix::Body copy(body);
    const std::vector<Formix::Face*> originals = qorFaceVector(body);
    const std::vector<Formix::Face*> copies = qorFaceVector(copy);
    for (std::size_t i = 0; i < copies.size(); ++i)
      copies[i]->setAttrib(reinterpret_cast<std::uintptr_t>(originals[i]));
    std::vector<Formix::Body> shells;
    if (!findInShells(copy, candidates, shells)) {
      candidates.clear();
      return false;
    }
    for (QorExtrusionCandidate& c : candidates)
      c.face = reinterpret_cast<Formix::Face*>(c.face->attrib());
  } catch (Formix::ErrorCode code) {
    qorReportModelerErrorIn(code, kQorModelerContextExtrusion);
    candidates.clear();
  }
  return !candidates.empty();
}

double qorPickExtrusionBase(const QorExtrusionCandidates& candidates,
                            const Formix::Vector3d& direction, Formix::Face*& base,
                            Formix::Face*& top)
{
  if (candidates.size() % 2 != 0)
    throw kQorUnclassifiable;
  if (candidates.size() == 2) {
    base = candidates[0].face;
    top = candidates[1].face;
    return candidates[0].depth;
  }
  std::size_t best = 0;
  double smallest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (const double a = candidates[i].face->plane().normal.angle(-direction); a < smallest) {
      smallest = a;
      best = i;
    }
  base = candidates[best].face;
  top = candidates[best % 2 == 0 ? best + 1 : best - 1].face;
  return candidates[best].depth;
}

QorExtrusionAnalyzer::QorExtrusionAnalyzer(const Formix::Body& body) : QorBodyAnalyzer(body, 12) {}

void QorExtrusionAnalyzer::computePlacement()
{
  const Formix::Face& first = requireTagged(kQorFirstPickedFace);
  const Formix::Face& second = requireTagged(kQorSecondPickedFace);
  const bool secondIsBase =
      qorLeanFromUp(-second.plane().normal) < qorLeanFromUp(-first.plane().normal);
  const Formix::Face& base = secondIsBase ? second : first;
  const Formix::Vector3d d = (-base.plane().normal).unit();
  const Formix::Vector3d e = d.perpend();
  const Formix::Vector3d o = d.cross(e);
  const Formix::Point3d start = firstPoint(base);

  // Extents in the frame at the base's first vertex along e, o and d.
  Formix::Interval3d box;
  qorForEachInList(body().vertexList(), [&](const Formix::Vertex& v) {
    const Formix::Vector3d r = v.point() - start;
    box.enlarge(Formix::Point3d(r % e, r % o, r % d));
  });
  mDimensions[0] = box.upper.x - box.lower.x;
  mDimensions[1] = box.upper.y - box.lower.y;
  mDimensions[2] = box.upper.z - box.lower.z;

  const auto host = [](const Formix::Vector3d& u) { return KyGeVector3d(u.x, u.y, u.z); };
  const KyGePoint3d corner(start.x, start.y, start.z);
  KyGeMatrix3d frame;
  frame.setCoordSystem(corner, host(e), host(o), host(d));
  // A right prism's sections are all alike: cut halfway, clear of the caps.
  const KyGePoint3d middle = corner + host(d) * ((box.lower.z + box.upper.z) / 2);
  mProfile = qorSliceBodyToProfile(body(), KyGePlane(middle, host(d)), frame.inverse());
  if (!mProfile)
    throw kQorUnclassifiable;
  KyGePoint2d upperLeft, lowerRight;
  mProfile->getExtents(upperLeft, lowerRight);
  mOrigin = corner + host(e) * ((upperLeft.x + lowerRight.x) / 2) +
            host(o) * ((upperLeft.y + lowerRight.y) / 2) + host(d) * box.lower.z;
  setAxes(host(e), host(o), host(d));
}
