// QorGeBoxes.h - the boxes that the geometry's R-trees hold: extents widened
// by the equal-point value, so that boxes that merely touch meet as the
// extents' own overlap test has them meet.
#pragma once
#include <boost/geometry.hpp>

#include "KyGeContext.h"
#include "QorGeExtents.h"

namespace QorGeBoxes {

using Point = boost::geometry::model::point<double, 2, boost::geometry::cs::cartesian>;
using Box = boost::geometry::model::box<Point>;

inline Box boxOf(const QorGeExtents2d& extents)
{
  const double e = KyGeContext::gTol.equalPoint();
  return Box(Point(extents.minPoint().x - e, extents.minPoint().y - e),
             Point(extents.maxPoint().x + e, extents.maxPoint().y + e));
}

} // namespace QorGeBoxes
