// QorSlabBody.cpp - a slab's solid: the plan outline with its overhangs,
// extruded, then sheared onto the slope so each plumb line keeps its length.
#include "QorSlabBody.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "FormixBody.h"
#include "FormixValues.h"
#include "KyGePlane.h"
#include "QorGeProfile.h"
#include "QorGeSegment2d.h"
#include "QorSlabOutline.h"

namespace {

/// The rings with every edge moved out by its overhang; a ring whose offset
/// fails stays as it is rather than losing the slab.
std::unique_ptr<QorGeProfile> slabGrownProfile(const QorSlabOutline& outline)
{
  std::unique_ptr<QorGeProfile> plain = outline.profile();
  auto grown = std::make_unique<QorGeProfile>();
  for (int r = 0; r < outline.ringCount(); ++r) {
    const QorSlabRing& ring = *outline.ringAt(r);
    std::vector<double> distances;
    for (const QorSlabEdge& edge : ring.edges)
      distances.push_back(edge.overhang);
    std::vector<std::unique_ptr<QorGeRing>> rings;
    // The solid lies left of every ring, so right of an edge is outward.
    if (std::any_of(distances.begin(), distances.end(), [](double d) { return d > 0.0; }))
      plain->ringAt(r)->offsetSegments(distances, rings);
    if (rings.empty()) {
      auto kept = std::make_unique<QorGeRing>();
      kept->copyFrom(plain->ringAt(r));
      rings.push_back(std::move(kept));
    }
    for (auto& made : rings)
      grown->addRing(std::move(made));
  }
  return grown;
}

} // namespace

Kymo::ErrorStatus qorMakeSlabBody(const QorSlabOutline& outline, const KyGePlane& top,
                                  double plumbThickness, Formix::Body& body)
{
  const std::unique_ptr<QorGeProfile> profile = slabGrownProfile(outline);
  const KyGeVector3d n = top.normal();
  const KyGePoint3d origin = top.pointOnPlane();
  // The top face over (x, y) lies at z0 + a x + b y.
  const double a = -n.x / n.z, b = -n.y / n.z;
  const double z0 = origin.z - a * origin.x - b * origin.y;
  const Formix::Transf3d onSlope(Formix::Transf3d::Matrix{
      {{1, 0, 0, 0}, {0, 1, 0, 0}, {a, b, 1, z0 - plumbThickness}, {0, 0, 0, 1}}});
  try {
    if (profile->extrude(body, KyGeVector3d(0, 0, plumbThickness), -1.0, 0) != Kymo::eOk) {
      body.init(true);
      return Kymo::eInvalidInput;
    }
    body.transform(onSlope);
  } catch (...) {
    // The modeller reports refused geometry by throwing: no body then.
    body.init(true);
    return Kymo::eInvalidInput;
  }
  return Kymo::eOk;
}
