// QorStreamCollectMaterials.cpp - collecting bodies by material, and the
// face pick through box trees of the bodies and of their faces' centres.
#include "QorStreamCollectMaterials.h"

#include <algorithm>
#include <cmath>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "FormixSettings.h"
#include "FormixSurface.h"
#include "FormixTopology.h"
#include "KyGePlane.h"
#include "KyGeVector3d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbMaterialDef.h"
#include "QorDispComp.h"
#include "QorFaceKinds.h"
#include "QorStreamFormixPoint.h"

KYRX_DEFINE_MEMBERS(QorStreamCollectMaterials, QorStreamKymo, 0, nullptr)
QOR_CLASS_INFO(QorStreamCollectMaterials, QorStreamKymo, gQorCoreModule, -1, -1);

namespace {

KyGeVector3d carried(KyGeVector3d vector, const KyGeMatrix3d& matrix)
{
  return vector.transformBy(matrix);
}

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using Point3 = bg::model::point<double, 3, bg::cs::cartesian>;
using Box3 = bg::model::box<Point3>;
using PlanPoint = bg::model::point<double, 2, bg::cs::cartesian>;

/// A face counts as towards the viewer from this dot product of its normal and the view on.
constexpr double kFacingViewer = 0.0001;

KyGeVector3d toGe(const Formix::Vector3d& v)
{
  return {v.x, v.y, v.z};
}

/// The face the point lies on (an edge gives its face); null for none.
const Formix::Face* faceAt(const Formix::Body& body, const KyGePoint3d& point)
{
  Formix::Entity* entity = nullptr;
  const auto where = body.contains(qorToFormix(point), entity);
  if (where == Formix::Body::kOnFace)
    return static_cast<const Formix::Face*>(entity);
  if (where == Formix::Body::kOnEdge)
    return static_cast<const Formix::Edge*>(entity)->face();
  return nullptr;
}

/// The mean of the x and y of the face's loop vertices, in plan.
PlanPoint planCentre(const Formix::Face& face)
{
  double x = 0.0, y = 0.0;
  int count = 0;
  const Formix::Edge* first = face.edgeLoop();
  for (const Formix::Edge* edge = first; edge;) {
    x += edge->point().x;
    y += edge->point().y;
    ++count;
    edge = edge->next();
    if (edge == first)
      break;
  }
  return count ? PlanPoint(x / count, y / count) : PlanPoint(0.0, 0.0);
}

int kindOf(const Formix::Face& face)
{
  return static_cast<int>(face.attrib());
}

} // namespace

/// The bodies of one material. Bodies to unite wait until the chain is
/// asked for its bodies, then go into one union of them all; where the
/// modeller refuses it, they are united two at a time in pairs of equal
/// weight (a binary counter), and a union refused there keeps the body as a
/// body of its own.
struct QorStreamCollectMaterials::Chain {
  mutable std::vector<std::unique_ptr<Formix::Body>> bodies;
  mutable std::vector<std::unique_ptr<Formix::Body>> waiting;

  void append(std::unique_ptr<Formix::Body> body) const
  {
    settle();
    link(std::move(body));
  }
  void unite(std::unique_ptr<Formix::Body> body)
  {
    if (waiting.empty() && !bodies.empty()) {
      // The chain's last body is where the union goes.
      waiting.push_back(std::move(bodies.back()));
      bodies.pop_back();
      if (!bodies.empty())
        bodies.back()->setNext(nullptr);
    }
    waiting.push_back(std::move(body));
  }
  /// Unites what waits into one body at the end of the chain.
  void settle() const
  {
    if (waiting.empty())
      return;
    std::vector<const Formix::Body*> operands;
    for (const auto& body : waiting)
      operands.push_back(body.get());
    try {
      link(std::make_unique<Formix::Body>(Formix::Body::unionOf(operands)));
    } catch (int) {
      uniteInPairs();
    }
    waiting.clear();
  }

private:
  struct Pending {
    std::unique_ptr<Formix::Body> body;
    std::size_t weight;
  };

  void link(std::unique_ptr<Formix::Body> body) const
  {
    if (!bodies.empty())
      bodies.back()->setNext(body.get());
    bodies.push_back(std::move(body));
  }
  void uniteInPairs() const
  {
    std::vector<Pending> pending;
    for (auto& body : waiting) {
      pending.push_back({std::move(body), 1});
      while (pending.size() > 1 && pending.back().weight >= pending[pending.size() - 2].weight)
        mergeTop(pending);
    }
    while (pending.size() > 1)
      mergeTop(pending);
    link(std::move(pending.back().body));
  }
  /// A union the modeller refuses keeps the body as a body of its own.
  void mergeTop(std::vector<Pending>& pending) const
  {
    Pending top = std::move(pending.back());
    pending.pop_back();
    Pending& into = pending.back();
    try {
      *into.body += *top.body;
      into.weight += top.weight;
    } catch (int) {
      link(std::move(top.body));
    }
  }
};

struct QorStreamCollectMaterials::Index {
  /// A body's place in the collection: material, then chain position.
  struct BodyPlace {
    std::size_t material;
    std::size_t position;
    auto operator<=>(const BodyPlace&) const = default;
  };
  using BodyEntry = std::pair<Box3, BodyPlace>;

  /// A face's plan centre and its order among all faces.
  struct FacePlace {
    const Formix::Face* face;
    std::size_t material;
    std::size_t order;
  };
  using FaceEntry = std::pair<PlanPoint, FacePlace>;

  bgi::rtree<BodyEntry, bgi::rstar<16>> bodies;
  bgi::rtree<FaceEntry, bgi::rstar<16>> faces;
};

QorStreamCollectMaterials::QorStreamCollectMaterials()
{
  pushShadeMode(kQorDrawShaded);
  setSkipFrozenLayers(false);
  setSkipOffLayers(false);
}

QorStreamCollectMaterials::QorStreamCollectMaterials(KyDbDatabase* database)
    : QorStreamNoText(database)
{
  pushShadeMode(kQorDrawShaded);
  setSkipFrozenLayers(false);
  setSkipOffLayers(false);
}

QorStreamCollectMaterials::~QorStreamCollectMaterials()
{
  clear();
}

KyDbObjectId QorStreamCollectMaterials::materialIdAt(int n) const
{
  return n >= 0 && n < materialCount() ? mMaterials[std::size_t(n)] : KyDbObjectId();
}

const QorStreamCollectMaterials::Chain*
QorStreamCollectMaterials::chainOf(KyDbObjectId materialId) const
{
  const auto found = std::ranges::find(mMaterials, materialId);
  if (found == mMaterials.end())
    return nullptr;
  const Chain& chain = mChains[std::size_t(found - mMaterials.begin())];
  chain.settle();
  return &chain;
}

Kymo::ErrorStatus QorStreamCollectMaterials::getBodies(KyDbObjectId materialId,
                                                       const Formix::Body*& first) const
{
  const Chain* chain = chainOf(materialId);
  if (!chain)
    return Kymo::eInvalidInput;
  first = chain->bodies.front().get();
  return Kymo::eOk;
}

double QorStreamCollectMaterials::volumeOf(KyDbObjectId materialId) const
{
  const Chain* chain = chainOf(materialId);
  double volume = 0.0;
  if (chain)
    for (const auto& body : chain->bodies)
      volume += body->volume();
  return volume;
}

void QorStreamCollectMaterials::setPickPoint(const KyGePoint3d& point)
{
  mPickPoint = point;
  mPickPending = true;
}

Kymo::ErrorStatus QorStreamCollectMaterials::getPickedFace(KyDbObjectId& materialId,
                                                           const Formix::Face*& face,
                                                           KyGeMatrix3d& frame) const
{
  if (!mPickedFace)
    return Kymo::eInvalidInput;
  materialId = mPickedMaterialId;
  face = mPickedFace;
  frame = mPickedFrame;
  return Kymo::eOk;
}

void QorStreamCollectMaterials::clear()
{
  mChains.clear();
  mMaterials.clear();
  mIndex.reset();
}

void QorStreamCollectMaterials::drawBody(const Formix::Body& body, const QorStreamColorToPropsMap*)
{
  const QorDbMaterialDef* material = currentMaterial();
  if (!material)
    return;
  const KyDbObjectId materialId = material->objectId();
  if (!mFilterIds.empty() && std::ranges::find(mFilterIds, materialId) == mFilterIds.end())
    return;
  auto copy = std::make_unique<Formix::Body>(body.copy());
  if (mPickPending)
    pick(*copy, materialId);
  mIndex.reset();
  const auto found = std::ranges::find(mMaterials, materialId);
  if (found == mMaterials.end()) {
    mMaterials.push_back(materialId);
    mChains.emplace_back().append(std::move(copy));
    return;
  }
  Chain& chain = mChains[std::size_t(found - mMaterials.begin())];
  if (mUniteBodies)
    chain.unite(std::move(copy));
  else
    chain.append(std::move(copy));
}

bool QorStreamCollectMaterials::pick(const Formix::Body& body, KyDbObjectId materialId)
{
  // The picked face lives in a copy of its own: a copy united into a
  // chain is gone after the union.
  auto picked = std::make_unique<Formix::Body>(body.copy());
  const Formix::Face* face = faceAt(*picked, mPickPoint);
  if (!face)
    return false;
  mPickPending = false;
  mPickedFace = face;
  mPickedMaterialId = materialId;
  mPickedFrame = frameOf(*face);
  mPickedBody = std::move(picked);
  return true;
}

bool QorStreamCollectMaterials::mapsAligned(const Formix::Face& face) const
{
  QorDbDispProps* props = materialDisplayProps();
  const auto* material = QorDbDispPropsMaterial::cast(props);
  bool aligned = true;
  if (material) {
    // Faces of cutting bodies carry the undirected mark beside their kind.
    const QorDispCompHatch* hatch =
        material->hatchComponent((kindOf(face) & kQorFaceKindUndirected) != 0 ? 0 : 1);
    aligned = hatch && hatch->orientation() == 1;
  }
  if (props)
    props->close();
  return aligned;
}

KyGeMatrix3d QorStreamCollectMaterials::frameOf(const Formix::Face& face) const
{
  const Formix::Point3d& first = face.edgeLoop()->point();
  const KyGePoint3d origin(first.x, first.y, first.z);
  const KyGeVector3d normal = toGe(face.plane().normal);
  KyGeVector3d xAxis, yAxis;
  if (const auto* revolution = dynamic_cast<const Formix::RevolutionSurface*>(face.surface())) {
    yAxis = toGe(revolution->axis().vector).normal();
    xAxis = yAxis.crossProduct(normal);
  } else if (mapsAligned(face)) {
    // The plane's axes as the mapping sees them, carried back to the face.
    const KyGeVector3d mapped = carried(normal, inverseModelTransform()).normal();
    KyGePoint3d planeOrigin;
    KyGePlane(KyGePoint3d::kOrigin, mapped).getCoordSystem(planeOrigin, xAxis, yAxis);
    xAxis = carried(xAxis, modelTransform()).normal();
    yAxis = carried(yAxis, modelTransform()).normal();
  } else {
    KyGePoint3d planeOrigin;
    KyGePlane(KyGePoint3d::kOrigin, normal).getCoordSystem(planeOrigin, xAxis, yAxis);
  }
  KyGeMatrix3d frame;
  frame.setCoordSystem(origin, xAxis, yAxis, normal);
  return frame;
}

const QorStreamCollectMaterials::Index& QorStreamCollectMaterials::index() const
{
  if (mIndex)
    return *mIndex;
  std::vector<Index::BodyEntry> bodies;
  std::vector<Index::FaceEntry> faces;
  for (std::size_t m = 0; m < mChains.size(); ++m) {
    mChains[m].settle();
    for (std::size_t b = 0; b < mChains[m].bodies.size(); ++b) {
      const Formix::Body& body = *mChains[m].bodies[b];
      Formix::Interval3d box = body.interval();
      box.enlarge(Formix::gEpsAbs);
      if (!box.isNull())
        bodies.emplace_back(Box3(Point3(box.lower.x, box.lower.y, box.lower.z),
                                 Point3(box.upper.x, box.upper.y, box.upper.z)),
                            Index::BodyPlace{m, b});
      Formix::Face* firstFace = body.faceList();
      for (Formix::Face* face = firstFace; face;) {
        faces.emplace_back(planCentre(*face), Index::FacePlace{face, m, faces.size()});
        face = face->next();
        if (face == firstFace)
          break;
      }
    }
  }
  mIndex =
      std::make_unique<Index>(Index{{bodies.begin(), bodies.end()}, {faces.begin(), faces.end()}});
  return *mIndex;
}

Kymo::ErrorStatus QorStreamCollectMaterials::findMaterialAt(const KyGePoint3d& point,
                                                            KyDbObjectId& materialId,
                                                            const Formix::Face*& face) const
{
  KyGeVector3d view;
  viewDirection(view);
  std::vector<Index::BodyEntry> candidates;
  index().bodies.query(bgi::intersects(Point3(point.x, point.y, point.z)),
                       std::back_inserter(candidates));
  std::ranges::sort(candidates, {}, &Index::BodyEntry::second);
  for (const auto& [box, place] : candidates) {
    const Formix::Body& body = *mChains[place.material].bodies[place.position];
    Formix::Entity* entity = nullptr;
    const auto where = body.contains(qorToFormix(point), entity);
    const Formix::Face* hit = nullptr;
    if (where == Formix::Body::kOnEdge)
      hit = static_cast<const Formix::Edge*>(entity)->face();
    else if (where == Formix::Body::kOnFace &&
             toGe(static_cast<const Formix::Face*>(entity)->plane().normal).dotProduct(view) >=
                 kFacingViewer)
      hit = static_cast<const Formix::Face*>(entity);
    if (hit) {
      materialId = mMaterials[place.material];
      face = hit;
      return Kymo::eOk;
    }
  }
  return Kymo::eInvalidInput;
}

bool QorStreamCollectMaterials::findFaceAt(const Formix::Face*& face, KyDbObjectId& materialId,
                                           const KyGePoint3d& point, KyDbObjectId preferredId,
                                           int kindMask, bool& found) const
{
  const Index& tree = index();
  std::vector<Index::BodyEntry> candidates;
  tree.bodies.query(bgi::intersects(Point3(point.x, point.y, point.z)),
                    std::back_inserter(candidates));
  std::ranges::sort(candidates, {}, &Index::BodyEntry::second);
  bool hitAny = false;
  for (const auto& [box, place] : candidates) {
    const Formix::Face* hit = faceAt(*mChains[place.material].bodies[place.position], point);
    if (!hit)
      continue;
    hitAny = true;
    face = hit;
    if (!(kindOf(*hit) & kindMask))
      continue;
    found = true;
    materialId = mMaterials[place.material];
    if (materialId == preferredId)
      return true;
  }
  if (hitAny)
    return true;
  // Off every body: the nearest face of a kind in the mask, measured in plan.
  const PlanPoint plan(point.x, point.y);
  const auto inMask = [kindMask](const Index::FaceEntry& entry) {
    return (kindOf(*entry.second.face) & kindMask) != 0;
  };
  // The k nearest, k doubling until the best face of the mask is nearer
  // than the farthest of them: every face as near is then among them, and
  // of equal distances the first face in collection order wins.
  const Index::FaceEntry* best = nullptr;
  std::vector<Index::FaceEntry> near;
  for (std::size_t k = 8;; k *= 2) {
    near.clear();
    tree.faces.query(bgi::nearest(plan, unsigned(k)), std::back_inserter(near));
    best = nullptr;
    double bestDistance = 0.0, farthest = 0.0;
    for (const Index::FaceEntry& entry : near) {
      const double distance = bg::distance(plan, entry.first);
      farthest = std::max(farthest, distance);
      if (!inMask(entry))
        continue;
      if (!best || distance < bestDistance ||
          (distance == bestDistance && entry.second.order < best->second.order)) {
        best = &entry;
        bestDistance = distance;
      }
    }
    if (near.size() < k || (best && bestDistance < farthest))
      break;
  }
  if (!best)
    return false;
  face = best->second.face;
  materialId = mMaterials[best->second.material];
  return true;
}
