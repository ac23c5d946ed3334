// FormixTopology.cpp - queries on vertices, half-edges and faces.
#include "FormixTopology.h"

#include "FormixSurface.h"

#include <cmath>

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

} // namespace Formix
