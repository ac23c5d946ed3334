// QorSpaceBoundaryBands.cpp - an edge's band from its width and
// justification, its foot and head from its height and rules, and regions
// taken clear of bands.
#include "QorSpaceBoundaryBands.h"

#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "QorDbSpaceBoundary.h"
#include "QorGeProfile.h"
#include "QorGeSegment2d.h"

namespace {

/// A face of the band: the edge's curve moved `offset` to its left, as its
/// three points; false for an arc whose face would pass its centre.
bool bandFace(const QorBoundaryEdge& edge, double offset, KyGePoint2d (&points)[3])
{
  const KyGePoint2d curve[3] = {edge.startPoint(), edge.throughPoint(), edge.endPoint()};
  if (!edge.isArc()) {
    const KyGeVector2d left = (curve[2] - curve[0]).normal().perpVector() * offset;
    for (int i = 0; i < 3; ++i)
      points[i] = curve[i] + left;
    return true;
  }
  const KyGeCircArc2d arc(curve[0], curve[1], curve[2]);
  const KyGePoint2d centre = arc.center();
  // Left of the way round is towards the centre on an anticlockwise arc.
  const double radius = arc.radius() + (arc.isClockWise() ? offset : -offset);
  if (radius <= KyGeContext::gTol.equalPoint())
    return false;
  for (int i = 0; i < 3; ++i)
    points[i] = centre + (curve[i] - centre).normal() * radius;
  return true;
}

std::unique_ptr<QorGeSegment2d> faceSegment(bool arc, const KyGePoint2d& from,
                                            const KyGePoint2d& through, const KyGePoint2d& to)
{
  if (arc)
    return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(from, through, to));
  return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(from, to));
}

std::unique_ptr<QorGeSegment2d> capSegment(const KyGePoint2d& from, const KyGePoint2d& to)
{
  return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(from, to));
}

bool extentsOverlap(const QorGeProfile& a, const QorGeProfile& b)
{
  KyGePoint2d aUpperLeft, aLowerRight, bUpperLeft, bLowerRight;
  a.getExtents(aUpperLeft, aLowerRight);
  b.getExtents(bUpperLeft, bLowerRight);
  return aUpperLeft.x <= bLowerRight.x && bUpperLeft.x <= aLowerRight.x &&
         aLowerRight.y <= bUpperLeft.y && bLowerRight.y <= aUpperLeft.y;
}

} // namespace

std::unique_ptr<QorGeProfile> QorBoundaryEdge::band() const
{
  if (!(mWidth > KyGeContext::gTol.equalPoint()))
    return nullptr;
  KyGePoint2d left[3], right[3];
  if (!bandFace(*this, leftFaceOffset(), left) || !bandFace(*this, rightFaceOffset(), right))
    return nullptr;
  const bool arc = isArc();
  auto ring = std::make_unique<QorGeRing>();
  // Along the right face, across the end, back along the left face.
  if (ring->addSegment(faceSegment(arc, right[0], right[1], right[2])) != Kymo::eOk ||
      ring->addSegment(capSegment(right[2], left[2])) != Kymo::eOk ||
      ring->addSegment(faceSegment(arc, left[2], left[1], left[0])) != Kymo::eOk ||
      ring->addSegment(capSegment(left[0], right[0])) != Kymo::eOk)
    return nullptr;
  ring->setOrientation(0);
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  return profile;
}

void QorBoundaryEdge::getVerticalExtents(double& bottom, double& top) const
{
  bottom = secondRuleExtends() ? -mRuleDistances[1] : 0.0;
  top = mHeight + (firstRuleExtends() ? mRuleDistances[0] : 0.0);
}

std::unique_ptr<QorGeProfile>
qorRegionClearOfBands(const QorGeProfile& region,
                      const std::vector<std::unique_ptr<QorGeProfile>>& bands, double distance)
{
  auto clear = std::make_unique<QorGeProfile>();
  clear->appendRingCopies(region);
  for (const std::unique_ptr<QorGeProfile>& band : bands) {
    if (!band || !extentsOverlap(*clear, *band))
      continue;
    std::unique_ptr<QorGeProfile> rest = clear->subtract(*band, KyGeContext::gTol);
    if (!rest)
      return std::make_unique<QorGeProfile>();
    clear = std::move(rest);
  }
  if (!(distance > 0.0))
    return clear;
  std::unique_ptr<QorGeProfile> kept = clear->offset(-distance);
  return kept ? std::move(kept) : std::make_unique<QorGeProfile>();
}
