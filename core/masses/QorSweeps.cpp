// QorSweeps.cpp - rings turned into faces and swept along paths.
#include "QorSweeps.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "FormixErrors.h"
#include "KyGeContext.h"
#include "KyRxHost.h"
#include "QorBodyConversions.h"
#include "QorBodyUtils.h"
#include "QorCoreTexts.h"
#include "QorFaceKinds.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorImpBody.h"
#include "QorModelerDiagnostics.h"

namespace {
// Rotations up to this size are not applied. morphingMap also uses it as the bound below which one
// ring's vertex count is negligible beside the other's.
constexpr double kNoTurn = 1e-8;
/// The sampling's code of a point on an arc.
constexpr int kArcPoint = 10;

// The sign of the area tells the ring's sense of turning, so a ring's direction decides whether it
// adds or removes material.
bool isHole(const QorGeRing& ring)
{
  return ring.area() < 0.0;
}

// Takes the inverse rather than the frame, so that a caller with many points inverts once.
KyGePoint3d localTo(const KyGeMatrix3d& inverse, const Formix::Point3d& p)
{
  KyGePoint3d q(p.x, p.y, p.z);
  q.transformBy(inverse);
  return q;
}

/// The face's loop points.
std::vector<Formix::Point3d> loopPoints(const Formix::Face& face)
{
  // The points keep the order of the loop's edges, so a position in this vector is the vertex
  // number used for matching and in the morphing map.
  std::vector<Formix::Point3d> points;
  for (const Formix::Edge* e : qorLoopEdges(face))
    points.push_back(e->point());
  return points;
}

/// Whether the recorded changes of the matches run round a's loop in order.
bool matchesInOrder(const std::vector<int>& indices, int countA)
{
  // Each match may repeat the one before, go on to the next vertex or go to 0, and vertices 0 and
  // countA - 1 must both turn up. With countA = 4, {2,3,0,1} passes, while {0,2,3} fails at 2
  // because 1 was passed over. The list must not be empty, as its front is read at once.
  std::vector<bool> recorded(std::size_t(countA), false);
  bool first = false, last = false;
  int previous = indices.front();
  first = previous == 0;
  last = previous == countA - 1;
  for (std::size_t j = 1; j < indices.size(); ++j) {
    const int k = indices[j];
    if (k == previous)
      continue;
    // The starting vertex is not recorded when the run begins, so the run may come back to it
    // once: {2,3,0,1,2} passes for four vertices.
    if (recorded[std::size_t(k)] || (k != previous + 1 && k != 0))
      return false;
    recorded[std::size_t(k)] = true;
    first = first || k == 0;
    last = last || k == countA - 1;
    previous = k;
  }
  return first && last;
}

/// The pairs of start and end vertices for rings of different counts.
Kymo::ErrorStatus morphingMap(const Formix::Body& start, const KyGeMatrix3d& startFrame,
                              const Formix::Body& end, const KyGeMatrix3d& endFrame,
                              Formix::MorphingMap& map)
{
  const int nStart = start.faceList()->edgeCount(), nEnd = end.faceList()->edgeCount();
  // The ring with more vertices is matched against the one with fewer, so that each of its
  // vertices gets a partner and vertices of the smaller ring may serve several.
  const bool startFewer = nStart < nEnd;
  std::vector<int> matched;
  const Kymo::ErrorStatus es =
      startFewer ? qorMatchProfileVertices(start, startFrame, end, endFrame, matched)
                 : qorMatchProfileVertices(end, endFrame, start, startFrame, matched);
  if (es == Kymo::eOk) {
    // matched[j] is a vertex of the smaller ring and j one of the larger. The map takes the start
    // vertex first, so the two change places with whichever ring is smaller.
    for (std::size_t j = 0; j < matched.size(); ++j)
      startFewer ? map.add(matched[j], int(j), 0) : map.add(int(j), matched[j], 0);
    return Kymo::eOk;
  }
  // Without a usable match by position, the vertices are paired evenly by number. For 4 start and
  // 6 end vertices the start side runs 0,0,1,2,2,3 against 0 to 5, the integer division doing the
  // rounding down.
  const int n = std::max(nStart, nEnd);
  if (double(nStart) / n <= kNoTurn || double(nEnd) / n <= kNoTurn)
    return Kymo::eInvalidInput;
  for (int i = 0; i < n; ++i)
    map.add(i * nStart / n, i * nEnd / n, 0);
  return Kymo::eOk;
}

// Run before the marking, so that afterwards the profile flag stands only on edges that
// qorMarkProfileEdges reached. The partner is the same edge seen from the neighbouring face and
// carries a flag of its own.
void clearProfileMarks(Formix::Body& body)
{
  qorForEachInList(body.faceList(), [](const Formix::Face& face) {
    qorForEachInList(face.edgeLoop(), [](Formix::Edge& e) {
      e.setFlagOff(kQorSweptProfileEdge);
      if (e.partner())
        e.partner()->setFlagOff(kQorSweptProfileEdge);
    });
  });
}

/// The first edge starting at the three points in a row, or null.
Formix::Edge* edgeStartingAt(const Formix::Body& body, const std::vector<KyGePoint3d>& points)
{
  // One corner belongs to several faces, and a side face can share two neighbouring corners with
  // the end face; three in a row, in loop order, single out the end face and its direction.
  const double tol = KyGeContext::gTol.equalPoint();
  const auto at = [&](const Formix::Edge* e, std::size_t i) {
    Formix::Point3d p;
    qorCopyPoint(points[i], p);
    return e->point().dist(p) <= tol;
  };
  for (Formix::Face* face : qorFaceVector(body))
    for (Formix::Edge* e : qorLoopEdges(*face))
      if (at(e, 0) && at(e->next(), 1) && at(e->next()->next(), 2))
        return e;
  return nullptr;
}
} // namespace

Kymo::ErrorStatus qorRingFaceBody(Formix::Body& body, const KyGeMatrix3d& frame,
                                  const QorGeRing* ring, double rotation,
                                  std::vector<KyGePoint3d>* points, std::vector<int>* codes,
                                  double deviation, int maximumFacets)
{
  // The outputs are emptied before the ring is tested, so a null ring leaves no old points or
  // codes behind.
  if (points)
    points->clear();
  if (codes)
    codes->clear();
  if (!ring)
    return Kymo::eInvalidInput;
  body.init(true);
  std::vector<int> kinds, starts;
  QorGeSampleRequest request;
  request.deviation = deviation;
  request.maximumFacets = maximumFacets;
  request.kinds = &kinds;
  request.segmentStarts = &starts;
  ring->getSamplePoints(request);
  std::vector<KyGePoint2d>& sampled = request.points;
  // A closed sampling ends where it began: the face takes that point once.
  if (sampled.size() > 1 && sampled.front().isEqualTo(sampled.back())) {
    sampled.pop_back();
    kinds.resize(sampled.size());
    starts.resize(sampled.size());
  }
  // The sampling's two lists are brought to the length of the points, with 0 for missing values,
  // so that one index serves all three from here on.
  kinds.resize(sampled.size(), 0);
  starts.resize(sampled.size(), 0);
  // Outer rings are reversed and holes are not, so all faces are built turning the same way, with
  // negative area. Kinds and starts are reversed along with the points, or they would describe
  // other corners.
  if (!isHole(*ring)) {
    std::reverse(sampled.begin(), sampled.end());
    std::reverse(kinds.begin(), kinds.end());
    std::reverse(starts.begin(), starts.end());
  }
  std::vector<Formix::Point3d> corners;
  for (const KyGePoint2d& p : sampled)
    corners.emplace_back(p.x, p.y, 0.0);
  std::vector<std::unique_ptr<Formix::PolygonVertexData>> records;
  // These are bare pointers into records, which must therefore outlive the building of the face.
  // They stay null throughout when the caller asks for no points.
  std::vector<const Formix::PolygonVertexData*> data(corners.size(), nullptr);
  if (points) {
    const bool circle = ring->isCircle();
    for (std::size_t i = 0; i < corners.size(); ++i) {
      // A flagged corner opens a new curve record, and those after it share it until the next
      // flag; corners before the first flag get none. Starts of 0,1,0,0,1 give none, A, A, A, B. A
      // circle keeps its first record all the way round.
      if (starts[i] == 1 && (!circle || records.empty()))
        records.push_back(
            std::make_unique<Formix::PolygonVertexData>(Formix::PolygonVertexData::kCurvePoint));
      data[i] = records.empty() ? nullptr : records.back().get();
      points->emplace_back(corners[i].x, corners[i].y, 0.0);
    }
    if (codes)
      *codes = kinds;
  }
  try {
    new Formix::Face(&body, corners.data(), data.data(), int(corners.size()),
                     Formix::Vector3d(0, 0, 1), 0, false);
    body.mergeCoplanarEntities();
    KyGeMatrix3d place = frame;
    // The rotation stands on the right of the product, so it acts first, about the ring's own
    // origin, and the frame then places the turned ring.
    if (std::fabs(rotation) > kNoTurn)
      place = frame * KyGeMatrix3d::rotation(rotation, KyGeVector3d::kZAxis);
    body.transform(qorToTransf3d(place));
    // The corners handed back follow the face, since qorSweepRing later looks for them by position
    // on the swept body.
    if (points)
      for (KyGePoint3d& p : *points)
        p.transformBy(place);
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    // A failure may leave the body half built, so it is emptied before the refusal is answered.
    body.init(true);
    return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus qorMatchProfileVertices(const Formix::Body& a, const KyGeMatrix3d& frameA,
                                          const Formix::Body& b, const KyGeMatrix3d& frameB,
                                          std::vector<int>& indices)
{
  indices.clear();
  if (a.faceCount() != 1 || b.faceCount() != 1)
    return Kymo::eInvalidInput;
  // Each loop is taken back to its own frame, which removes the distance and turn between the
  // path's ends; only the shapes of the profiles are compared.
  const KyGeMatrix3d toA = frameA.inverse(), toB = frameB.inverse();
  std::vector<KyGePoint3d> pointsA;
  for (const Formix::Point3d& p : loopPoints(*a.faceList()))
    pointsA.push_back(localTo(toA, p));
  for (const Formix::Point3d& p : loopPoints(*b.faceList())) {
    const KyGePoint3d q = localTo(toB, p);
    int nearest = 0;
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < pointsA.size(); ++k)
      if (const double d = (pointsA[k] - q).lengthSqrd(); d < least) {
        least = d;
        nearest = int(k);
      }
    indices.push_back(nearest);
  }
  // The empty test must come first, because matchesInOrder reads the front element. Refused
  // matches are cleared so that a caller can't use them.
  if (indices.empty() || !matchesInOrder(indices, int(pointsA.size()))) {
    indices.clear();
    return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

void qorMarkProfileEdges(Formix::Body& swept, const std::vector<KyGePoint3d>& facePoints,
                         const std::vector<int>& codes, bool hole)
{
  // edgeStartingAt reads three points, so shorter lists have to be turned away here.
  if (facePoints.size() < 3)
    return;
  Formix::Edge* first = edgeStartingAt(swept, facePoints);
  if (!first)
    return;
  // The edges of a hole carry both flags, 0xC0000 together; those of an outer ring carry 0x40000
  // alone.
  const std::uint32_t mark = kQorSweptProfileEdge | (hole ? kQorSweptHoleEdge : 0);
  // Starting one edge back makes e the edge that ends at point i, so the code of a point decides
  // about the edge leading to it. The partner of e lies on the side face, and that face's whole
  // loop is marked.
  Formix::Edge* e = first->prev();
  for (std::size_t i = 0; i < facePoints.size() && i < codes.size(); ++i, e = e->next())
    if (codes[i] == kArcPoint && e->partner())
      qorForEachInList(e->partner()->face()->edgeLoop(),
                       [mark](Formix::Edge& side) { side.setFlag(mark); });
}

Kymo::ErrorStatus qorSweepRing(Formix::Body& result, const QorSweepPath& path,
                               const KyGeMatrix3d& startFrame, const KyGeMatrix3d& endFrame,
                               const KyGeMatrix3d& placement, const QorGeRing* startRing,
                               double startRotation, const QorGeRing* endRing, double endRotation,
                               double deviation, int maximumFacets, int mode)
{
  // The modeller gets points and vertex data as two arrays with a single count, so they must be
  // equally long.
  if (path.points.empty() || path.data.size() != path.points.size() || !startRing)
    return Kymo::eInvalidInput;
  std::vector<Formix::Point3d> points = qorToFormixPoints(path.points);
  Formix::Body start, end;
  std::vector<KyGePoint3d> startPoints, endPoints;
  std::vector<int> startCodes, endCodes;
  if (const Kymo::ErrorStatus es =
          qorRingFaceBody(start, startFrame, startRing, startRotation, &startPoints, &startCodes,
                          deviation, maximumFacets);
      es != Kymo::eOk)
    return es;
  if (const Kymo::ErrorStatus es =
          qorRingFaceBody(end, endFrame, endRing ? endRing : startRing, endRotation, &endPoints,
                          &endCodes, deviation, maximumFacets);
      es != Kymo::eOk)
    return es;
  try {
    Formix::Body swept;
    // With equal counts the vertices pair off by number and no map is needed. Otherwise the map
    // says which start vertex runs to which end vertex.
    if (start.faceList()->edgeCount() == end.faceList()->edgeCount()) {
      swept = Formix::Body::extrusionAlongPath(
          start, end, points.data(), path.data.data(), int(points.size()), false, true,
          Formix::Point3d::kNull, 1, 0, Formix::MorphingMap::kNull);
    } else {
      Formix::MorphingMap map;
      if (const Kymo::ErrorStatus es = morphingMap(start, startFrame, end, endFrame, map);
          es != Kymo::eOk)
        return es;
      swept = Formix::Body::extrusionAlongPath(start, end, points.data(), path.data.data(),
                                               int(points.size()), false, true, points.front(), 1,
                                               0, map);
    }
    swept.transform(qorToTransf3d(placement));
    // The two end faces are moved with the swept body, so that all three are in the same place
    // when the faces are tagged by their ends.
    start.transform(qorToTransf3d(placement));
    end.transform(qorToTransf3d(placement));
    qorTagFacesBetween(mode, *start.faceList(), *end.faceList(), swept);
    clearProfileMarks(swept);
    // The start ring alone decides between adding and subtracting; the direction of the end ring
    // is not looked at.
    const bool hole = isHole(*startRing);
    for (std::vector<KyGePoint3d>* facePoints : {&startPoints, &endPoints})
      for (KyGePoint3d& p : *facePoints)
        p.transformBy(placement);
    // The marks are set while the swept body stands alone. Once it is combined with the result,
    // its end loops may be cut or merged and the corner points no longer found.
    qorMarkProfileEdges(swept, startPoints, startCodes, hole);
    qorMarkProfileEdges(swept, endPoints, endCodes, hole);
    // The result is touched only here, so a refusal further up leaves it as it came. The first
    // outer ring is moved in, as there is nothing yet to unite it with.
    if (hole)
      result -= swept;
    else if (result.isNull())
      result = std::move(swept);
    else
      result += swept;
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus qorSweepProfileRings(Formix::Body& body, const QorSweepPath& path,
                                       const KyGeMatrix3d& startFrame, const KyGeMatrix3d& endFrame,
                                       const KyGeMatrix3d& transform,
                                       const QorGeProfile& startProfile, double startRotation,
                                       const QorGeProfile* endProfile, double endRotation,
                                       double deviation, int maximumFacets, int mode)
{
  // The rings go in the profile's order, which matters: a hole only removes material that is
  // already in the body, so its outer ring has to come earlier. The body is not emptied first, so
  // the rings join whatever it holds.
  for (int i = 0; i < startProfile.numRings(); ++i) {
    const QorGeRing* endRing =
        endProfile && i < endProfile->numRings() ? endProfile->ringAt(i) : nullptr;
    if (const Kymo::ErrorStatus es =
            qorSweepRing(body, path, startFrame, endFrame, transform, startProfile.ringAt(i),
                         startRotation, endRing, endRotation, deviation, maximumFacets, mode);
        es != Kymo::eOk) {
      // A ring that fails leaves nothing half swept, and says so.
      body.init(true);
      return es;
    }
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus qorSweepProfileAlongPolyline(
    Formix::Body& body, const QorSweepPath& path, const KyGeMatrix3d& startFrame,
    const KyGeMatrix3d& endFrame, const KyGeMatrix3d& transform, const QorGeProfile* startProfile,
    double startRotation, const QorGeProfile* endProfile, double endRotation, int mode)
{
  // With equal ring counts enforced, each start ring has an end ring of the same number. A missing
  // profile is refused with the same message.
  if (!startProfile || !endProfile || startProfile->numRings() != endProfile->numRings()) {
    kyutPrintf("%s", qorCoreMessage(14004).c_str());
    return Kymo::eInvalidInput;
  }
  return qorSweepProfileRings(body, path, startFrame, endFrame, transform, *startProfile,
                              startRotation, endProfile, endRotation, 0.0, 128, mode);
}
