// FormixTopology.cpp - queries on vertices, half-edges and faces.
#include "FormixTopology.h"

#include "FormixErrors.h"
#include "FormixSurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Formix {

void Edge::setPartner(Edge* e)
{
  if (mPartner && mPartner->mPartner == this)
    mPartner->mPartner = nullptr;
  mPartner = e;
  if (e)
    e->mPartner = this;
}

const Point3d& Edge::point() const
{
  return mVertex->point();
}

Vector3d Edge::vector() const
{
  return mNext->point() - point();
}

const Plane& Edge::plane() const
{
  return mFace->plane();
}

bool Edge::circle(Circle3d& circle) const
{
  if (!mCurve || mCurve->type() != Curve::kCircle)
    return false;
  circle = mCurve->circle();
  return true;
}

bool Edge::isApprox() const
{
  if (!mPartner || isBridge())
    return false;
  const Surface* s = mFace->surface();
  return s && s == mPartner->mFace->surface() && !mFace->plane().isEqual(mPartner->mFace->plane());
}

void Edge::orderPartnerEdgesAroundEulerEdge()
{
  const Vertex* a = mVertex;
  const Vertex* b = mNext->mVertex;
  // Every edge at a reachable through partners and the loops' neighbours.
  std::vector<Edge*> atA{this}, onSegment;
  for (std::size_t i = 0; i < atA.size(); ++i) {
    Edge* e = atA[i];
    const bool leaves = e->mVertex == a;
    if (e->mVertex == (leaves ? a : b) && e->mNext->mVertex == (leaves ? b : a))
      onSegment.push_back(e);
    for (Edge* n : {e->mPartner, leaves ? e->mPrev : e->mNext})
      if (n && std::find(atA.begin(), atA.end(), n) == atA.end())
        atA.push_back(n);
  }
  if (onSegment.size() < 2)
    return;
  // Each face leaves the segment towards the inside of its loop; sort them
  // by that direction's angle about the segment.
  const Vector3d axis = (b->point() - a->point()).unit();
  const Vector3d x = axis.perpend(), y = axis.cross(x);
  struct Round {
    Edge* edge;
    double angle;
    bool ahead; // its material lies on the side of growing angle
  };
  std::vector<Round> round;
  for (Edge* e : onSegment) {
    const Vector3d& n = e->mFace->plane().normal;
    const Vector3d inward = n.cross(e->vector());
    // Turning from the face towards its material, away from its normal.
    round.push_back({e, std::atan2(inward % y, inward % x), axis.cross(inward) % n < 0.0});
  }
  std::sort(round.begin(), round.end(),
            [](const Round& l, const Round& r) { return l.angle < r.angle; });
  const std::size_t k = round.size();
  for (std::size_t i = 0; i < k; ++i) {
    const Round& r = round[i];
    const Round& o = round[(r.ahead ? i + 1 : i + k - 1) % k];
    // The neighbour on the material's side must face it, running the other way.
    if (o.ahead == r.ahead || o.edge->mVertex == r.edge->mVertex)
      throwError(eBadBodyGeometry);
  }
  for (const Round& r : round)
    r.edge->mPartner = nullptr;
  for (std::size_t i = 0; i < k; ++i)
    if (round[i].ahead)
      round[i].edge->setPartner(round[(i + 1) % k].edge);
}

int Face::edgeCount() const
{
  int n = 0;
  const Edge* e = mLoop;
  if (!e)
    return 0;
  do {
    ++n;
    e = e->next();
  } while (e && e != mLoop);
  return n;
}

bool Face::isPlanar(double eps) const
{
  const Edge* e = mLoop;
  do {
    if (std::fabs(mPlane.dist(e->point())) > eps)
      return false;
    e = e->next();
  } while (e && e != mLoop);
  return true;
}

void Face::massProperties(double& area, Point3d& centroid, bool withArea, bool withCentroid) const
{
  // Fan triangles from the loop's first point; bridge edges cancel in pairs.
  double total = 0.0;
  Vector3d moment;
  const Edge* e = mLoop;
  const Point3d a = e ? e->point() : Point3d::kNull;
  do {
    if (!e)
      break;
    const Point3d& b = e->point();
    const Point3d& c = e->next()->point();
    const double part = mPlane.normal % (b - a).cross(c - a) / 2.0;
    total += part;
    moment += ((a - Point3d::kNull) + (b - Point3d::kNull) + (c - Point3d::kNull)) * (part / 3.0);
    e = e->next();
  } while (e != mLoop);
  if (withArea)
    area = total;
  if (withCentroid)
    centroid = total == 0.0 ? a : Point3d::kNull + moment / total;
}

} // namespace Formix
