// QorStairTestLines.h - the ends of the riser and tread lines a stair hands
// out as curves, for tests that compare where the lines lie.
#pragma once
#include <memory>

#include "QorGePolyline2d.h"
#include "QorStairComponents.h"

/// False for no curve or one without segments.
inline bool qorStairLineEnds(const std::unique_ptr<QorGePolyline2d>& curve, QorStairLine& line)
{
  if (!curve || curve->numSegments() == 0)
    return false;
  line = {curve->startPoint(), curve->endPoint()};
  return true;
}
