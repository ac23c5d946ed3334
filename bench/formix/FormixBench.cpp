// FormixBench.cpp - booleans of a faceted sphere and cylinder through our
// bodies (conversions included) against the same meshes in plain CGAL.
#include "FormixBody.h"
#include "FormixCallbacks.h"
#include "FormixErrors.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Surface_mesh.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <unordered_map>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

enum Operation { kUnion, kDifference, kIntersection };

/// A sphere and a cylinder crossing it, each of about facets triangles.
struct Operands {
  Formix::Body sphere, cylinder;
  explicit Operands(int facets)
  {
    const int sphereApprox = static_cast<int>(std::sqrt(static_cast<double>(facets)));
    sphere = Formix::Body::sphere({0.0, 0.0, 0.0}, 1.0, sphereApprox);
    cylinder = Formix::Body::cylinder(
        Formix::Line3d({-2.0, 0.1, 0.05}, Formix::Vector3d(4.0, 0.3, 0.2)), 0.5, facets / 4);
  }
};

/// Collects a body's triangles into a CGAL mesh over its vertices.
class MeshCollector : public Formix::OutputTriangleCallback {
public:
  explicit MeshCollector(const Formix::Body& body)
  {
    const Formix::Vertex* v = body.vertexList();
    for (int i = 0; i < body.vertexCount(); ++i, v = v->next())
      mIndex[v] = mMesh.add_vertex(Kernel::Point_3(v->point().x, v->point().y, v->point().z));
    body.triangulate(*this, 0);
  }
  void outputTriangle(Formix::Edge* const* edges, int) override
  {
    mMesh.add_face(mIndex.at(edges[0]->vertex()), mIndex.at(edges[1]->vertex()),
                   mIndex.at(edges[2]->vertex()));
  }
  void outputTriStrip(Formix::Edge* const*, int) override {}
  const Mesh& mesh() const { return mMesh; }

private:
  Mesh mMesh;
  std::unordered_map<const Formix::Vertex*, Mesh::Vertex_index> mIndex;
};

void formixBoolean(benchmark::State& state, Operation op)
{
  const Operands in(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    try {
      Formix::Body result = op == kUnion        ? in.sphere + in.cylinder
                            : op == kDifference ? in.sphere - in.cylinder
                                                : in.sphere * in.cylinder;
      benchmark::DoNotOptimize(result.faceCount());
    } catch (Formix::ErrorCode code) {
      state.SkipWithError(("modeller error " + std::to_string(code)).c_str());
      break;
    }
  }
}

void cgalBoolean(benchmark::State& state, Operation op)
{
  const Operands in(static_cast<int>(state.range(0)));
  const MeshCollector sphere(in.sphere), cylinder(in.cylinder);
  for (auto _ : state) {
    // Corefinement changes its inputs: fresh copies, not timed.
    state.PauseTiming();
    Mesh a = sphere.mesh(), b = cylinder.mesh(), out;
    state.ResumeTiming();
    const bool ok = op == kUnion        ? PMP::corefine_and_compute_union(a, b, out)
                    : op == kDifference ? PMP::corefine_and_compute_difference(a, b, out)
                                        : PMP::corefine_and_compute_intersection(a, b, out);
    benchmark::DoNotOptimize(ok);
  }
}

void FormixUnion(benchmark::State& s)
{
  formixBoolean(s, kUnion);
}
void FormixDifference(benchmark::State& s)
{
  formixBoolean(s, kDifference);
}
void FormixIntersection(benchmark::State& s)
{
  formixBoolean(s, kIntersection);
}
void CgalUnion(benchmark::State& s)
{
  cgalBoolean(s, kUnion);
}
void CgalDifference(benchmark::State& s)
{
  cgalBoolean(s, kDifference);
}
void CgalIntersection(benchmark::State& s)
{
  cgalBoolean(s, kIntersection);
}

} // namespace

BENCHMARK(FormixUnion)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CgalUnion)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(FormixDifference)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CgalDifference)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(FormixIntersection)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CgalIntersection)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
