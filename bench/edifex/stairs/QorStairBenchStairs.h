// QorStairBenchStairs.h - the stairs the stair benchmarks lay out and draw:
// the library's classes as a host that loaded it has them, and one
// multi-landing stair of 100 vertices with a given number of risers.
#pragma once

#include <memory>
#include <vector>

#include "QorDbStair.h"
#include "../QorEdifexBenchLibrary.h"

inline void setUpStairLibrary()
{
  qorSetUpEdifexBenchLibrary("QorStairBench");
}

/// A zigzag of 100 vertices with a half landing between every two flights.
inline std::unique_ptr<QorStairShapeMultiLanding> zigzagPath()
{
  std::vector<QorStairShapeMultiLanding::Vertex> vertices;
  const int count = QorStairShapeMultiLanding::kMaximumVertices;
  for (int i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    // Vertices 1, 2 | 4, 5 | ...: a landing from each vertex 3k + 1 to the next.
    const int phase = i % 3;
    const std::int32_t code = i == 0 || last || phase == 0 ? kQorStairPlain
                              : phase == 1                 ? kQorStairLandingStart
                                                           : kQorStairLandingEnd;
    vertices.push_back({{i * 2000.0, (i / 3 % 2) * 5000.0 + (phase == 2 ? 10.0 : 0.0)}, code});
  }
  // A path may not end on a landing: the last vertex closes whatever is open.
  if (vertices[std::size_t(count - 2)].turnCode == kQorStairLandingStart)
    vertices[std::size_t(count - 2)].turnCode = kQorStairPlain;
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  if (path->setPath(vertices) != Kymo::eOk)
    return nullptr;
  return path;
}

inline std::unique_ptr<QorDbStair> stairWithRisers(int risers)
{
  auto stair = std::make_unique<QorDbStair>();
  QorStairCalculationRules rules;
  if (stair->setShape(zigzagPath()) != Kymo::eOk || rules.setHeight(risers * 175.0) != Kymo::eOk ||
      rules.setRiserCount(risers) != Kymo::eOk ||
      rules.recalculate(QorStairLimits(), QorStairCalculationRules::kRiserCountInput) !=
          Kymo::eOk ||
      stair->setCalculationRules(rules) != Kymo::eOk)
    return nullptr;
  return stair;
}
