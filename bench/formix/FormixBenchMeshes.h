// FormixBenchMeshes.h - what the boolean benchmarks share: the two triangle
// soups (a UV sphere and a tilted cylinder crossing it, as a mesh file gives
// them) and the peak memory of one operation.
#pragma once
#include "FormixTestMeshes.h"

#include <cstddef>
#include <vector>

namespace FormixBench {

using FormixTestMeshes::Triangle;
using Soup = std::vector<Triangle>;

/// A UV sphere of radius 1 about the origin with about n triangles, outward.
Soup sphereSoup(int n);
/// A cylinder of radius 0.45 and half-height 1.4 about the z axis, tilted 17
/// degrees about x and moved by (0.31, 0.17, 0.05), with about n triangles:
/// rings of about square facets along the side and a fan on each cap.
Soup cylinderSoup(int n);

/// Resident memory at its highest since it was last reset, less what was
/// resident at the reset: what the work in between took at its peak, whoever
/// allocated it.
class PeakMemory {
public:
  void reset();
  std::size_t bytes() const;

private:
  std::size_t mBase = 0;
};

} // namespace FormixBench
