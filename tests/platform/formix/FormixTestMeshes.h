// FormixTestMeshes.h - triangle meshes that the tests and the benchmarks both
// build bodies from.
#pragma once
#include "FormixValues.h"

#include <array>
#include <vector>

namespace FormixTestMeshes {

using Triangle = std::array<Formix::Point3d, 3>;

/// A closed UV sphere of radius 1 about the origin, outward, column by column
/// round the z axis: 2 * segments * (bands - 1) triangles, a fan of
/// `segments` round each pole.
std::vector<Triangle> uvSphere(int segments, int bands);

} // namespace FormixTestMeshes
