// KyGiBenchEntities.h - the plain entities the drawing benchmarks fill
// their drawings with.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbText.h"

/// The plain entity of a kind (0 to 4: line, circle, arc, lightweight
/// polyline with a bulge, text numbered i) at a cell.
inline std::unique_ptr<KyDbEntity> kygiBenchEntity(int kind, double x, double y, std::int64_t i)
{
  switch (kind) {
  case 0:
    return std::make_unique<KyDbLine>(KyGePoint3d(x, y, 0), KyGePoint3d(x + 1.5, y + 2.25, 0));
  case 1:
    return std::make_unique<KyDbCircle>(KyGePoint3d(x + 1, y + 1, 0), KyGeVector3d(0, 0, 1), 0.75);
  case 2:
    return std::make_unique<KyDbArc>(KyGePoint3d(x + 1, y + 1, 0), KyGeVector3d(0, 0, 1), 1, 0.25,
                                     2.75);
  case 3: {
    auto polyline = std::make_unique<KyDbPolyline>();
    for (unsigned k = 0; k < 4; ++k)
      polyline->addVertexAt(k, KyGePoint2d(x + k * 0.6, y + (k % 2) * 0.5), k == 1 ? 0.5 : 0.0);
    return polyline;
  }
  default: {
    auto text = std::make_unique<KyDbText>();
    text->setPosition(KyGePoint3d(x, y, 0));
    text->setHeight(0.4);
    text->setTextString("Room " + std::to_string(i));
    return text;
  }
  }
}
