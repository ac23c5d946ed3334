// QorOpeningDisplay.cpp - the plan and model of doors, windows and plain
// openings, the store of their shared solids, and their representations.
#include "QorOpeningDisplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <map>
#include <mutex>
#include <numbers>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "KyDbSymbolTable.h"
#include "QorClassInfoRecord.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorDispComp.h"
#include "QorDispRepMgr.h"
#include "QorEdifexCoreApp.h"
#include "QorGeRing.h"
#include "QorOpeningShape.h"
#include "QorOpeningStyles.h"
#include "QorOverrideMaterial.h"
#include "QorReadGuard.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"
#include "QorWallGeometry.h"
#include "QorWallOpenings.h"

#define QOR_OPENING_DEFINE_DISP_REP(CLASS, BASE, DXFNAME)                                          \
  KYRX_DEFINE_MEMBERS_DXF(                                                                         \
      CLASS, BASE, 23, 3, 129, []() -> KyRxObject* { return new CLASS; }, DXFNAME,                 \
      kQorEdifexCoreAppDescription)                                                                \
  QOR_CLASS_INFO(CLASS, BASE, gQorEdifexCoreModule, -1, -1);                                       \
  QOR_DEFINE_VERSION_LEVEL_FILING(CLASS, BASE)
QOR_OPENING_DEFINE_DISP_REP(QorDbDispRepOpeningBase, QorDbDispRep, "QOR_DISP_REP_OPENING_BASE")
QOR_OPENING_DEFINE_DISP_REP(QorDbDispRepDoorPlan, QorDbDispRepOpeningBase, "QOR_DISP_REP_DOOR_PLAN")
QOR_OPENING_DEFINE_DISP_REP(QorDbDispRepWindowPlan, QorDbDispRepOpeningBase,
                            "QOR_DISP_REP_WINDOW_PLAN")
QOR_OPENING_DEFINE_DISP_REP(QorDbDispRepOpeningPlan, QorDbDispRepOpeningBase,
                            "QOR_DISP_REP_OPENING_PLAN")
QOR_OPENING_DEFINE_DISP_REP(QorDbDispRepDoorModel, QorDbDispRepOpeningBase,
                            "QOR_DISP_REP_DOOR_MODEL")
QOR_OPENING_DEFINE_DISP_REP(QorDbDispRepWindowModel, QorDbDispRepOpeningBase,
                            "QOR_DISP_REP_WINDOW_MODEL")
QOR_OPENING_DEFINE_DISP_REP(QorDbDispRepOpeningModel, QorDbDispRepOpeningBase,
                            "QOR_DISP_REP_OPENING_MODEL")
#undef QOR_OPENING_DEFINE_DISP_REP
KYRX_DEFINE_MEMBERS(QorDispRepTDataOpening, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataOpening; })
QOR_CLASS_INFO(QorDispRepTDataOpening, QorDispRepTData, gQorEdifexCoreModule, -1, -1);

namespace {

using OpeningPoints = QorOpeningPlan::Points;

/// The category codes of the display system's names.
constexpr int kOpeningPlanCategory = 1;
constexpr int kOpeningModelCategory = 2;
/// A swing's arc in chords of at most this angle, as the shapes' curved tops.
constexpr double kOpeningSwingChord = std::numbers::pi / 18.0;
/// Outside a wall an opening takes this depth about its Y axis.
constexpr double kOpeningFreeDepth = 200.0;
/// The kind of material assignment elements give their components, and the
/// kind of the material's component a model part draws by.
constexpr std::uint32_t kOpeningMaterialKind = 1;
constexpr int kOpeningMaterialModelKind = 3;
/// Sizes key the shared solids on this grid: sizes alike within it share one
/// solid, and the keys order strictly.
constexpr double kOpeningSizeGrid = 1e-6;
/// How far a cutter reaches past the faces it cuts through, so that no face
/// of the cut lies in a face of the solid cut.
constexpr double kOpeningCutReach = 1.0;

OpeningPoints openingBox(double x0, double y0, double x1, double y1)
{
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

/// The point turned by the angle about the centre (counter-clockwise).
KyGePoint2d openingTurned(const KyGePoint2d& p, const KyGePoint2d& centre, double angle)
{
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

/// Mirrored across the opening's middle: a leaf hinged at the end jamb.
void mirrorOpeningAlong(OpeningPoints& points, double width)
{
  for (KyGePoint2d& p : points)
    p.x = width - p.x;
}

/// A leaf of `length` hinged at the start side's `hinge`, `thickness` deep
/// below it while shut, turned towards +Y by the angle; added with its swing.
struct OpeningLeafPlan {
  OpeningPoints leaf;
  OpeningPoints swing;
};
OpeningLeafPlan openingLeafPlan(const KyGePoint2d& hinge, double length, double thickness,
                                double angle)
{
  OpeningLeafPlan plan;
  plan.leaf = openingBox(hinge.x, hinge.y - thickness, hinge.x + length, hinge.y);
  for (KyGePoint2d& p : plan.leaf)
    p = openingTurned(p, hinge, angle);
  if (angle <= 0.0)
    return plan;
  const int steps = std::max(1, int(std::ceil(angle / kOpeningSwingChord)));
  for (int i = 0; i <= steps; ++i)
    plan.swing.push_back(
        openingTurned({hinge.x + length, hinge.y}, hinge, angle * double(i) / steps));
  return plan;
}

/// The lengths of the leaves from the start jamb and from the end jamb.
std::pair<double, double> openingLeaves(const QorOpeningLook& look, double inside)
{
  if (look.leaf > 0.0 && look.leaf < inside)
    return {look.leaf, inside - look.leaf};
  return {inside, 0.0};
}

void addOpeningLeaves(QorOpeningPlan& plan, const QorOpeningLook& look, double hingeY,
                      double thickness)
{
  const double fw = look.frameWidth;
  const std::pair<double, double> leaves = openingLeaves(look, look.width - 2.0 * fw);
  const double first = leaves.first, second = leaves.second;
  const double angle = look.openAngle();
  OpeningLeafPlan start = openingLeafPlan({fw, hingeY}, first, thickness, angle);
  plan.leaves.push_back(std::move(start.leaf));
  if (!start.swing.empty())
    plan.swings.push_back(std::move(start.swing));
  if (second <= 0.0)
    return;
  OpeningLeafPlan end = openingLeafPlan({fw, hingeY}, second, thickness, angle);
  mirrorOpeningAlong(end.leaf, look.width);
  plan.leaves.push_back(std::move(end.leaf));
  if (!end.swing.empty()) {
    mirrorOpeningAlong(end.swing, look.width);
    plan.swings.push_back(std::move(end.swing));
  }
}

void addOpeningJambs(QorOpeningPlan& plan, const QorOpeningLook& look)
{
  const double fw = look.frameWidth;
  if (!(fw > 0.0))
    return;
  plan.frames.push_back(openingBox(0.0, look.frameLow(), fw, look.frameHigh()));
  plan.frames.push_back(openingBox(look.width - fw, look.frameLow(), look.width, look.frameHigh()));
}

/// A threshold line `reach` out from the face at `face` (outwards along
/// `out`, +1 or -1) across the inside of the frame.
OpeningPoints openingThreshold(const QorOpeningLook& look, double face, double out, double reach)
{
  const double x0 = look.frameWidth - look.thresholdPastStart;
  const double x1 = look.width - look.frameWidth + look.thresholdPastEnd;
  if (!(reach > 0.0))
    return {{x0, face}, {x1, face}};
  const double y = face + out * reach;
  return {{x0, face}, {x0, y}, {x1, y}, {x1, face}};
}

void addOpeningDoorPlan(QorOpeningPlan& plan, const QorOpeningLook& look)
{
  addOpeningJambs(plan, look);
  const double fw = look.frameWidth;
  const double middle = (look.frameLow() + look.frameHigh()) / 2.0;
  const double stopLow = middle - look.stopDepth / 2.0, stopHigh = middle + look.stopDepth / 2.0;
  if (look.stopWidth > 0.0 && look.stopDepth > 0.0) {
    plan.stops.push_back(openingBox(fw, stopLow, fw + look.stopWidth, stopHigh));
    plan.stops.push_back(
        openingBox(look.width - fw - look.stopWidth, stopLow, look.width - fw, stopHigh));
  }
  // The leaf shuts against the stop from the side it swings to, hinged at
  // its face on that side.
  addOpeningLeaves(plan, look, stopHigh + look.leafThickness, look.leafThickness);
  // Thresholds pulled back past each other along the wall draw none.
  const double along =
      look.width - 2.0 * look.frameWidth + look.thresholdPastStart + look.thresholdPastEnd;
  if (!look.thresholds || !(along > 0.0))
    return;
  plan.thresholds.push_back(openingThreshold(look, look.faceHigh, 1.0, look.thresholdSwingSide));
  plan.thresholds.push_back(openingThreshold(look, look.faceLow, -1.0, look.thresholdOtherSide));
}

void addOpeningWindowPlan(QorOpeningPlan& plan, const QorOpeningLook& look)
{
  addOpeningJambs(plan, look);
  const double middle = (look.frameLow() + look.frameHigh()) / 2.0;
  const double half = look.sashDepth / 2.0;
  const std::size_t first = plan.leaves.size();
  addOpeningLeaves(plan, look, middle + half, look.sashDepth);
  // The glass turns with its sash, along the sash's middle.
  for (std::size_t i = first; i < plan.leaves.size(); ++i) {
    const OpeningPoints& sash = plan.leaves[i];
    plan.glass.push_back(
        {KyGePoint2d((sash[0].x + sash[3].x) / 2.0, (sash[0].y + sash[3].y) / 2.0),
         KyGePoint2d((sash[1].x + sash[2].x) / 2.0, (sash[1].y + sash[2].y) / 2.0)});
  }
  const double x0 = -look.sillStart, x1 = look.width + look.sillEnd;
  const double y0 = look.faceLow - look.sillOut, y1 = look.faceLow + look.sillBack;
  if (look.sill && x1 > x0 && y1 > y0)
    plan.sills.push_back(openingBox(x0, y0, x1, y1));
}

void addOpeningHatch(QorOpeningPlan& plan, const QorOpeningLook& look)
{
  const double w = look.width, low = look.faceLow, high = look.faceHigh;
  const OpeningPoints rising{{0.0, low}, {w, high}};
  switch (look.hatchType) {
  case kQorOpeningHatchDiagonal:
    plan.hatches.push_back(rising);
    break;
  case kQorOpeningHatchCross:
    plan.hatches.push_back(rising);
    plan.hatches.push_back({{0.0, high}, {w, low}});
    break;
  case kQorOpeningHatchAlong:
    for (int i = 1; i < 4; ++i) {
      const double y = low + (high - low) * i / 4.0;
      plan.hatches.push_back({{0.0, y}, {w, y}});
    }
    break;
  case kQorOpeningHatchAcross:
    for (int i = 1; i < 4; ++i) {
      const double x = w * i / 4.0;
      plan.hatches.push_back({{x, low}, {x, high}});
    }
    break;
  default:
    break;
  }
}

/// A length on the key grid.
long long openingKeyed(double length)
{
  return std::llround(length / kOpeningSizeGrid);
}

} // namespace

double QorOpeningLook::frameLow() const
{
  if (!(frameDepth > 0.0))
    return faceLow;
  return (faceLow + faceHigh - frameDepth) / 2.0;
}

double QorOpeningLook::frameHigh() const
{
  if (!(frameDepth > 0.0))
    return faceHigh;
  return (faceLow + faceHigh + frameDepth) / 2.0;
}

double QorOpeningLook::openAngle() const
{
  return std::clamp(openPercent, 0.0, 100.0) / 100.0 * (std::numbers::pi / 2.0);
}

QorOpeningPlan qorOpeningPlan(const QorOpeningLook& look)
{
  QorOpeningPlan plan;
  if (!(look.width > 0.0))
    return plan;
  switch (look.kind) {
  case QorOpeningDrawKind::kDoor:
    addOpeningDoorPlan(plan, look);
    break;
  case QorOpeningDrawKind::kWindow:
    addOpeningWindowPlan(plan, look);
    break;
  case QorOpeningDrawKind::kOpening:
    plan.outlines.push_back(openingBox(0.0, look.faceLow, look.width, look.faceHigh));
    addOpeningHatch(plan, look);
    break;
  }
  return plan;
}

// The model.

namespace {

/// The ring cut to the strip from x0 to x1 (one half-plane after the other).
QorOpeningShape::Ring openingRingClipped(const QorOpeningShape::Ring& ring, double x0, double x1)
{
  const auto clip = [](const QorOpeningShape::Ring& in, double x, double side) {
    QorOpeningShape::Ring out;
    for (std::size_t i = 0; i < in.size(); ++i) {
      const KyGePoint2d& a = in[i];
      const KyGePoint2d& b = in[(i + 1) % in.size()];
      const bool aIn = side * (a.x - x) >= 0.0, bIn = side * (b.x - x) >= 0.0;
      if (aIn)
        out.push_back(a);
      if (aIn != bIn) {
        const double t = (x - a.x) / (b.x - a.x);
        out.emplace_back(x, a.y + (b.y - a.y) * t);
      }
    }
    return out;
  };
  return clip(clip(ring, x0, 1.0), x1, -1.0);
}

} // namespace

QorOpeningShape::Ring qorOpeningFittedProfile(const std::vector<KyGePoint2d>& profile, double w,
                                              double h)
{
  if (profile.size() < 3 || !(w > 0.0) || !(h > 0.0))
    return {};
  KyGePoint2d low = profile.front(), high = low;
  for (const KyGePoint2d& p : profile) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  if (!(high.x > low.x) || !(high.y > low.y))
    return {};
  QorOpeningShape::Ring ring;
  ring.reserve(profile.size());
  for (const KyGePoint2d& p : profile)
    ring.emplace_back((p.x - low.x) / (high.x - low.x) * w, (p.y - low.y) / (high.y - low.y) * h);
  return ring;
}

namespace {

/// The ring of the look's shape inset by `inset` at the jambs and the head
/// (and at the sill when `sill`), moved to stand where the inset puts it,
/// its curves cut as the facets say.
QorOpeningShape::Ring openingInsetRing(const QorOpeningLook& look, double inset, bool sill,
                                       const QorOpeningShape::Facets& facets)
{
  const double w = look.width - 2.0 * inset;
  const double h = look.height - (sill ? 2.0 : 1.0) * inset;
  const double rise = std::max(0.0, look.rise - inset);
  QorOpeningShape::Ring ring;
  if (look.shapeCode == QorOpeningShape::kCustom) {
    ring = qorOpeningFittedProfile(look.profile, w, h);
  } else {
    std::vector<QorOpeningShape::Ring> rings =
        QorOpeningShape(look.shapeCode, w, h, rise, 0.0, 0.0, 0).rings(facets);
    if (!rings.empty())
      ring = std::move(rings.front());
  }
  if (ring.size() < 3)
    return {};
  for (KyGePoint2d& p : ring)
    p = {p.x + inset, p.y + (sill ? inset : 0.0)};
  return ring;
}

/// A solid's ring, its curves cut by the look's facet settings.
QorOpeningShape::Ring openingSolidRing(const QorOpeningLook& look, double inset, bool sill)
{
  return openingInsetRing(look, inset, sill, {look.facetDeviation, look.maxFacets});
}

/// The ring (x along, y up) swept across Y from y0 to y1.
Formix::Body openingPrism(const QorOpeningShape::Ring& ring, double y0, double y1)
{
  if (ring.size() < 3 || !(y1 > y0))
    return {};
  std::vector<Formix::Point3d> points;
  points.reserve(ring.size());
  for (const KyGePoint2d& p : ring)
    points.emplace_back(p.x, y0, p.y);
  return Formix::Body::extrusion(points.data(), nullptr, int(points.size()),
                                 Formix::Vector3d(0, 1, 0), Formix::Vector3d(0, y1 - y0, 0));
}

/// The outer ring's prism with the inner's cut out (the inner reaching past
/// both faces and below the sill when it stands on it).
Formix::Body openingBand(const QorOpeningShape::Ring& outer, QorOpeningShape::Ring inner, double y0,
                         double y1)
{
  Formix::Body band = openingPrism(outer, y0, y1);
  if (band.isNull() || inner.size() < 3)
    return band;
  for (KyGePoint2d& p : inner)
    if (p.y <= 0.0)
      p.y = -kOpeningCutReach;
  band -= openingPrism(inner, y0 - kOpeningCutReach, y1 + kOpeningCutReach);
  return band;
}

/// What a solid is made for: its part, the look's kind and shape, every
/// size it is made of on the key grid (a custom profile's points among them),
/// which leaf it is and the facet settings its curves are cut by.
using OpeningSolidKey = std::vector<long long>;

/// The solids drawn most recently, up to the store's capacity: a drawing of
/// ever new sizes keeps no more than that, while the sizes drawn over and
/// over stay made.
class QorOpeningSolidStore {
public:
  using Solid = std::shared_ptr<const Formix::Body>;
  static QorOpeningSolidStore& instance()
  {
    static QorOpeningSolidStore store;
    return store;
  }
  template <class Make> Solid made(const OpeningSolidKey& key, Make make)
  {
    const std::lock_guard<std::mutex> lock(mMutex);
    if (const auto found = mIndex.find(key); found != mIndex.end()) {
      mRecent.splice(mRecent.begin(), mRecent, found->second);
      return found->second->second;
    }
    mRecent.emplace_front(key, make());
    ++mMadeCount;
    mIndex.emplace(key, mRecent.begin());
    if (mRecent.size() > kQorOpeningSolidStoreCapacity) {
      mIndex.erase(mRecent.back().first);
      mRecent.pop_back();
    }
    return mRecent.front().second;
  }
  std::size_t count()
  {
    const std::lock_guard<std::mutex> lock(mMutex);
    return mRecent.size();
  }
  std::size_t madeCount()
  {
    const std::lock_guard<std::mutex> lock(mMutex);
    return mMadeCount;
  }
  void clear()
  {
    const std::lock_guard<std::mutex> lock(mMutex);
    mIndex.clear();
    mRecent.clear();
  }

private:
  using Recent = std::list<std::pair<OpeningSolidKey, Solid>>;
  std::mutex mMutex;
  /// The most recently drawn first.
  Recent mRecent;
  std::map<OpeningSolidKey, Recent::iterator> mIndex;
  std::size_t mMadeCount = 0;
};

/// A window's sash, and a door's leaf where muntins put glass in it, holds
/// its glass inside a border of the sash width.
bool openingGlazed(const QorOpeningLook& look)
{
  return look.kind == QorOpeningDrawKind::kWindow ||
         (look.kind == QorOpeningDrawKind::kDoor && !look.muntins.empty());
}

OpeningSolidKey openingSolidKey(int part, const QorOpeningLook& look, double low, double high)
{
  const bool glazed = openingGlazed(look);
  OpeningSolidKey key{part,
                      int(look.kind),
                      glazed ? 1 : 0,
                      look.shapeCode,
                      openingKeyed(look.width),
                      openingKeyed(look.height),
                      openingKeyed(look.rise),
                      openingKeyed(look.frameWidth),
                      openingKeyed(glazed ? look.sashWidth : 0.0),
                      openingKeyed(low),
                      openingKeyed(high),
                      openingKeyed(look.leaf),
                      openingKeyed(look.facetDeviation),
                      look.maxFacets};
  for (const KyGePoint2d& p : look.profile)
    key.insert(key.end(), {openingKeyed(p.x), openingKeyed(p.y)});
  return key;
}

/// The solid made once for its key; null when the modeller can't make it.
template <class Make>
std::shared_ptr<const Formix::Body> openingSolid(const OpeningSolidKey& key, Make make)
{
  return QorOpeningSolidStore::instance().made(key, [&]() -> std::shared_ptr<const Formix::Body> {
    try {
      Formix::Body body = make();
      return body.isNull() ? nullptr : std::make_shared<const Formix::Body>(std::move(body));
    } catch (Formix::ErrorCode) {
      return nullptr;
    }
  });
}

void addOpeningPiece(std::vector<QorOpeningModelPiece>& pieces, int part,
                     const KyGeMatrix3d& placement, std::shared_ptr<const Formix::Body> body)
{
  if (body)
    pieces.push_back({part, placement, std::move(body)});
}

/// Turned by the open angle about the upright through the hinge; the end
/// jamb's leaf turns the other way round.
KyGeMatrix3d openingLeafTurn(const QorOpeningLook& look, double hingeX, double hingeY, bool atEnd)
{
  const double angle = atEnd ? -look.openAngle() : look.openAngle();
  return KyGeMatrix3d::rotation(angle, KyGeVector3d::kZAxis, KyGePoint3d(hingeX, hingeY, 0.0));
}

/// The leaves (or sashes) of the inset ring: one from the start jamb, and
/// the second of an uneven pair from the end jamb.
template <class Make>
void addOpeningTurnedPieces(std::vector<QorOpeningModelPiece>& pieces, const QorOpeningLook& look,
                            int part, double hingeY, double low, double high, Make make)
{
  const double fw = look.frameWidth;
  const std::pair<double, double> leaves = openingLeaves(look, look.width - 2.0 * fw);
  const double first = leaves.first, second = leaves.second;
  OpeningSolidKey key = openingSolidKey(part, look, low, high);
  addOpeningPiece(pieces, part, openingLeafTurn(look, fw, hingeY, false),
                  openingSolid(key, [&] { return make(fw, fw + first); }));
  if (second <= 0.0)
    return;
  key.push_back(1);
  addOpeningPiece(pieces, part, openingLeafTurn(look, look.width - fw, hingeY, true),
                  openingSolid(key, [&] { return make(fw + first, look.width - fw); }));
}

/// A muntin bar: a box from the origin, its key its sizes.
std::shared_ptr<const Formix::Body> muntinBar(double x, double y, double z)
{
  const OpeningSolidKey key{QorOpeningModelPiece::kMuntins, openingKeyed(x), openingKeyed(y),
                            openingKeyed(z)};
  return openingSolid(
      key, [&] { return Formix::Body::box(Formix::Point3d(0, 0, 0), Formix::Vector3d(x, y, z)); });
}

/// The block's bars across the box of the glass from x0 to x1 and z0 to z1,
/// evenly spaced, centred on the glass's plane at y; turned with the sash.
void addOpeningMuntins(std::vector<QorOpeningModelPiece>& pieces, const QorOpeningLook& look,
                       int index, const KyGeMatrix3d& turn, double x0, double x1, double z0,
                       double z1, double y)
{
  const std::size_t first = pieces.size();
  const QorMuntinsBlock& block = look.muntins[std::size_t(index)];
  const double w = block.distance1, d = block.distance2;
  if (!(x1 - x0 > w) || !(z1 - z0 > w))
    return;
  const std::shared_ptr<const Formix::Body> upright = muntinBar(w, d, z1 - z0);
  for (int i = 1; i <= block.count1; ++i) {
    const double x = x0 + (x1 - x0) * i / (block.count1 + 1) - w / 2.0;
    addOpeningPiece(pieces, QorOpeningModelPiece::kMuntins,
                    turn * KyGeMatrix3d::translation({x, y - d / 2.0, z0}), upright);
  }
  const std::shared_ptr<const Formix::Body> level = muntinBar(x1 - x0, d, w);
  for (int i = 1; i <= block.count2; ++i) {
    const double z = z0 + (z1 - z0) * i / (block.count2 + 1) - w / 2.0;
    addOpeningPiece(pieces, QorOpeningModelPiece::kMuntins,
                    turn * KyGeMatrix3d::translation({x0, y - d / 2.0, z}), level);
  }
  for (std::size_t i = first; i < pieces.size(); ++i)
    pieces[i].muntinsBlock = index;
}

/// Each block's bars on the glass of each leaf or sash, within the glass's box.
void addOpeningGlassMuntins(std::vector<QorOpeningModelPiece>& pieces, const QorOpeningLook& look,
                            const QorOpeningShape::Ring& glass, double hingeY, double middle)
{
  if (look.muntins.empty() || glass.empty())
    return;
  const double fw = look.frameWidth, sw = look.sashWidth;
  const std::pair<double, double> leaves = openingLeaves(look, look.width - 2.0 * fw);
  const double split = fw + leaves.first;
  double z0 = glass.front().y, z1 = z0;
  for (const KyGePoint2d& p : glass)
    z0 = std::min(z0, p.y), z1 = std::max(z1, p.y);
  const auto inGlass = [&](double from, double to, std::pair<double, double>& x) {
    const QorOpeningShape::Ring part = openingRingClipped(glass, from, to);
    if (part.empty())
      return false;
    x = {part.front().x, part.front().x};
    for (const KyGePoint2d& p : part)
      x = {std::min(x.first, p.x), std::max(x.second, p.x)};
    return true;
  };
  std::pair<double, double> x;
  for (int block = 0; block < int(look.muntins.size()); ++block) {
    if (inGlass(fw + sw, split - sw, x))
      addOpeningMuntins(pieces, look, block, openingLeafTurn(look, fw, hingeY, false), x.first,
                        x.second, z0, z1, middle);
    if (leaves.second > 0.0 && inGlass(split + sw, look.width - fw - sw, x))
      addOpeningMuntins(pieces, look, block, openingLeafTurn(look, look.width - fw, hingeY, true),
                        x.first, x.second, z0, z1, middle);
  }
}

/// The frame: the outline less the inside, across the frame's depth (the
/// inside reaching down through the sill where a door has none).
void addOpeningFrame(std::vector<QorOpeningModelPiece>& pieces, const QorOpeningLook& look,
                     const QorOpeningShape::Ring& inner, bool sill)
{
  if (!(look.frameWidth > 0.0))
    return;
  const QorOpeningShape::Ring outer = openingSolidRing(look, 0.0, sill);
  addOpeningPiece(
      pieces, QorOpeningModelPiece::kFrame, KyGeMatrix3d::kIdentity,
      openingSolid(
          openingSolidKey(QorOpeningModelPiece::kFrame, look, look.frameLow(), look.frameHigh()),
          [&] { return openingBand(outer, inner, look.frameLow(), look.frameHigh()); }));
}

/// Leaves or sashes of the inside from `low` to `high` across, hinged on
/// their `high` face, each round glass in its middle plane inside a border
/// of the sash width, with the muntins on the glass.
void addOpeningGlazedLeaves(std::vector<QorOpeningModelPiece>& pieces, const QorOpeningLook& look,
                            int part, const QorOpeningShape::Ring& inner, double low, double high)
{
  const double fw = look.frameWidth, sw = look.sashWidth;
  const double middle = (low + high) / 2.0;
  const QorOpeningShape::Ring glass = openingSolidRing(look, fw + sw, true);
  addOpeningTurnedPieces(pieces, look, part, high, low, high, [&](double x0, double x1) {
    return openingBand(openingRingClipped(inner, x0, x1),
                       openingRingClipped(glass, x0 + sw, x1 - sw), low, high);
  });
  const double g = look.glassThickness / 2.0;
  addOpeningTurnedPieces(pieces, look, QorOpeningModelPiece::kGlass, high, middle - g, middle + g,
                         [&](double x0, double x1) {
                           return openingPrism(openingRingClipped(glass, x0 + sw, x1 - sw),
                                               middle - g, middle + g);
                         });
  addOpeningGlassMuntins(pieces, look, glass, high, middle);
}

void addOpeningWindowModel(std::vector<QorOpeningModelPiece>& pieces, const QorOpeningLook& look)
{
  const double middle = (look.frameLow() + look.frameHigh()) / 2.0;
  const QorOpeningShape::Ring inner = openingSolidRing(look, look.frameWidth, true);
  addOpeningFrame(pieces, look, inner, true);
  addOpeningGlazedLeaves(pieces, look, QorOpeningModelPiece::kSash, inner,
                         middle - look.sashDepth / 2.0, middle + look.sashDepth / 2.0);
}

/// A door's leaf shuts against the stop; muntins put glass in it.
void addOpeningDoorModel(std::vector<QorOpeningModelPiece>& pieces, const QorOpeningLook& look)
{
  const double fw = look.frameWidth;
  const double middle = (look.frameLow() + look.frameHigh()) / 2.0;
  const double low = middle + look.stopDepth / 2.0, high = low + look.leafThickness;
  const QorOpeningShape::Ring inner = openingSolidRing(look, fw, false);
  addOpeningFrame(pieces, look, inner, false);
  if (openingGlazed(look)) {
    addOpeningGlazedLeaves(pieces, look, QorOpeningModelPiece::kLeaf, inner, low, high);
    return;
  }
  addOpeningTurnedPieces(pieces, look, QorOpeningModelPiece::kLeaf, high, low, high,
                         [&](double x0, double x1) {
                           return openingPrism(openingRingClipped(inner, x0, x1), low, high);
                         });
}

} // namespace

int qorOpeningModelComponent(int part)
{
  switch (part) {
  case QorOpeningModelPiece::kFrame:
    return kQorOpeningPartFrame;
  case QorOpeningModelPiece::kGlass:
  case QorOpeningModelPiece::kMuntins:
    return kQorOpeningPartGlass;
  default:
    return kQorOpeningPartLeaf;
  }
}

std::vector<QorOpeningModelPiece> qorOpeningModel(const QorOpeningLook& look)
{
  std::vector<QorOpeningModelPiece> pieces;
  if (look.kind == QorOpeningDrawKind::kDoor)
    addOpeningDoorModel(pieces, look);
  else if (look.kind == QorOpeningDrawKind::kWindow)
    addOpeningWindowModel(pieces, look);
  return pieces;
}

std::vector<std::vector<KyGePoint3d>> qorOpeningModelOutlines(const QorOpeningLook& look)
{
  std::vector<std::vector<KyGePoint3d>> outlines;
  // Lines, not a solid of the store: the curves keep the shape's own chords.
  const QorOpeningShape::Ring ring = openingInsetRing(look, 0.0, true, {});
  if (ring.empty())
    return outlines;
  for (double y : {look.faceLow, look.faceHigh}) {
    std::vector<KyGePoint3d>& outline = outlines.emplace_back();
    for (const KyGePoint2d& p : ring)
      outline.emplace_back(p.x, y, p.y);
    outline.push_back(outline.front());
  }
  return outlines;
}

std::size_t qorOpeningSolidCount()
{
  return QorOpeningSolidStore::instance().count();
}

std::size_t qorOpeningSolidsMade()
{
  return QorOpeningSolidStore::instance().madeCount();
}

// What an opening draws from.

namespace {

/// The outer ring of the profile definition, sampled by the look's facet
/// settings, its closing point dropped.
std::vector<KyGePoint2d> openingProfileRing(KyDbObjectId id, const QorOpeningLook& look)
{
  KyDbOpenGuard<QorDbProfileDef> definition(id, KyDbOpenMode::eForRead);
  if (!definition)
    return {};
  QorGeSampleRequest request;
  request.deviation = look.facetDeviation;
  request.maximumFacets = look.maxFacets;
  const QorGeProfile* profile = definition->profile();
  if (profile && profile->numRings() > 0)
    profile->ringAt(0)->getSamplePoints(request);
  std::vector<KyGePoint2d>& points = request.points;
  if (points.size() > 1 && points.front().isEqualTo(points.back()))
    points.pop_back();
  return points.size() >= 3 ? points : std::vector<KyGePoint2d>{};
}

/// An opening's own frame width, 0 among them, is the one its overall size
/// counts: only one that stands for its style's (below 0) takes the style's,
/// inside the opening's sizes.
void takeOpeningStyle(QorOpeningLook& look, const QorDbOpenFillerStyle& style)
{
  if (look.frameWidth < 0.0)
    look.frameWidth = style.frameWidth();
  if (!(look.frameDepth > 0.0) && !style.autoFrameDepth())
    look.frameDepth = style.frameDepth();
  look.stopWidth = style.stopWidth();
  look.stopDepth = style.stopDepth();
  look.leafThickness = style.doorThickness();
  look.sashWidth = style.sashWidth();
  look.sashDepth = style.sashDepth();
  look.glassThickness = style.glassThickness();
  if (look.shapeCode == QorOpeningShape::kCustom)
    look.profile = openingProfileRing(style.profileId(), look);
}

/// A frame measured inside stands outside the nominal width; one that would
/// leave no inside is dropped, as is the style's frame of an opening whose
/// style is gone.
void keepOpeningFrameInside(QorOpeningLook& look)
{
  if (look.frameWidth < 0.0 || look.width - 2.0 * look.frameWidth <= 0.0)
    look.frameWidth = 0.0;
}

} // namespace

QorOpeningLook QorOpeningLook::of(const QorDbOpeningBase& opening)
{
  QorOpeningLook look;
  qorGetFacetSettings(opening.database(), look.facetDeviation, look.maxFacets);
  look.kind = QorDbDoor::cast(&opening)     ? QorOpeningDrawKind::kDoor
              : QorDbWindow::cast(&opening) ? QorOpeningDrawKind::kWindow
                                            : QorOpeningDrawKind::kOpening;
  look.width = opening.overallWidth();
  look.height = opening.overallHeight();
  look.shapeCode = opening.shapeCode();
  look.rise = opening.rise();
  qorGetComponentMaterial(&opening, kOpeningMaterialKind, kQorOpeningMuntinsMaterialIndex,
                          look.muntinsMaterial);
  if (const QorDbOpenFiller* filler = QorDbOpenFiller::cast(&opening)) {
    look.frameWidth = filler->frameWidth();
    look.frameDepth = filler->frameDepth();
    look.leaf = filler->leaf();
    look.openPercent = filler->openPercent();
    const QorReadGuard<QorDbOpenFillerStyle> style(opening.styleId());
    if (style)
      takeOpeningStyle(look, *style);
  }
  if (const QorDbOpening* plain = QorDbOpening::cast(&opening);
      plain && look.shapeCode == QorOpeningShape::kCustom)
    look.profile = openingProfileRing(plain->profileId(), look);
  keepOpeningFrameInside(look);
  if (!qorWallInsertFaces(opening, look.faceLow, look.faceHigh)) {
    look.faceLow = -kOpeningFreeDepth / 2.0;
    look.faceHigh = kOpeningFreeDepth / 2.0;
  }
  return look;
}

void QorOpeningLook::take(const QorDbDispProps& props)
{
  const auto* opening = QorDbDispPropsOpening::cast(&props);
  if (!opening)
    return;
  if (opening->overridesOpenPercent())
    openPercent = opening->openPercent();
  thresholds = opening->thresholdSwitch();
  thresholdSwingSide = opening->thresholdSwingSide();
  thresholdOtherSide = opening->thresholdOtherSide();
  thresholdPastStart = opening->thresholdPastStart();
  thresholdPastEnd = opening->thresholdPastEnd();
  hatchType = opening->hatchType();
  for (int component = 0; component < kQorOpeningPartCount; ++component)
    blocks[std::size_t(component)] = opening->blocksFor(component);
  if (const auto* sillProps = QorDbDispPropsWindowSillPlan::cast(&props)) {
    sill = sillProps->sillSwitch();
    sillStart = sillProps->sillValue1();
    sillEnd = sillProps->sillValue2();
    sillOut = sillProps->sillValue3();
    sillBack = sillProps->sillValue4();
  }
  if (const auto* model = QorDbDispPropsDoorModel::cast(&props); model && model->muntinsSwitch())
    muntins = model->modelData().muntins;
}

// The representations.

Kymo::ErrorStatus QorDbDispRepOpeningBase::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  auto& data = static_cast<QorDispRepTDataOpening&>(*base);
  const auto* opening = QorDbOpeningBase::cast(stream->currentObject());
  if (!opening)
    return Kymo::eInvalidInput;
  const QorReadGuard<KyDbObject> style(opening->styleId());
  if (openDispPropsForPath({opening, style.get()}, data.props) != Kymo::eOk)
    data.props = nullptr;
  return Kymo::eOk;
}

void QorDbDispRepOpeningBase::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataOpening&>(*base);
  if (data.props)
    data.props->close();
  data.props = nullptr;
  QorDbDispRep::endDraw(stream, base);
}

namespace {

const QorDbOpeningBase* openingDrawn(QorStreamKymo* stream, const KyRxClass* cls)
{
  const KyDbObject* object = stream ? stream->currentObject() : nullptr;
  return object && object->isKindOf(cls) ? QorDbOpeningBase::cast(object) : nullptr;
}

/// The opening as this draw sees it: its own values, then its display
/// properties'.
QorOpeningLook openingLookFor(const QorDbOpeningBase& opening, QorDispRepTData* base)
{
  QorOpeningLook look = QorOpeningLook::of(opening);
  if (const auto* data = QorDispRepTDataOpening::cast(base); data && data->props)
    look.take(*data->props);
  return look;
}

/// The opening's own coordinates pushed on the stream while it lives.
class QorOpeningPlaced {
public:
  QorOpeningPlaced(QorStreamKymo& stream, const QorDbOpeningBase& opening) : mStream(stream)
  {
    const KyGeMatrix3d* ecs = opening.ecsMatrix();
    mPushed = ecs && stream.pushModelTransform(*ecs) == Kymo::eOk;
  }
  ~QorOpeningPlaced()
  {
    if (mPushed)
      mStream.popModelTransform();
  }
  QorOpeningPlaced(const QorOpeningPlaced&) = delete;
  QorOpeningPlaced& operator=(const QorOpeningPlaced&) = delete;

private:
  QorStreamKymo& mStream;
  bool mPushed = false;
};

/// A component's selection marker (its code + 1) on the stream while it lives,
/// so that a pick names what it hit.
class QorOpeningMarked {
public:
  QorOpeningMarked(QorStreamKymo& stream, int component)
      : mStream(stream), mPushed(stream.pushSelectionMarker(component + 1))
  {
  }
  ~QorOpeningMarked()
  {
    if (mPushed)
      mStream.popSelectionMarker();
  }
  QorOpeningMarked(const QorOpeningMarked&) = delete;
  QorOpeningMarked& operator=(const QorOpeningMarked&) = delete;

private:
  QorStreamKymo& mStream;
  bool mPushed;
};

/// The blocks drawn in the opening's coordinates; false for none.
bool drawOpeningBlocks(QorStreamKymo& stream, const std::vector<KyDbObjectId>& ids)
{
  for (KyDbObjectId id : ids) {
    KyDbBlockTableRecord* block = nullptr;
    if (kyDbOpenObject(block, id, KyDbOpenMode::eForRead) == Kymo::eOk) {
      stream.drawBlock(block, {});
      block->close();
    }
  }
  return !ids.empty();
}

void drawOpeningLines(QorStreamKymo& stream, const std::vector<OpeningPoints>& lines, bool closed)
{
  std::vector<KyGePoint3d> placed;
  for (const OpeningPoints& line : lines) {
    placed.clear();
    for (const KyGePoint2d& p : line)
      placed.emplace_back(p.x, p.y, 0.0);
    if (closed && !placed.empty())
      placed.push_back(placed.front());
    if (placed.size() >= 2)
      stream.polyline(std::uint32_t(placed.size()), placed.data());
  }
}

struct QorOpeningPlanPart {
  int component;
  std::vector<OpeningPoints> QorOpeningPlan::*lines;
  bool closed;
};
const QorOpeningPlanPart kOpeningPlanParts[] = {
    {kQorOpeningPartFrame, &QorOpeningPlan::frames, true},
    {kQorOpeningPartStop, &QorOpeningPlan::stops, true},
    {kQorOpeningPartLeaf, &QorOpeningPlan::leaves, true},
    {kQorOpeningPartSwing, &QorOpeningPlan::swings, false},
    {kQorOpeningPartGlass, &QorOpeningPlan::glass, false},
    {kQorOpeningPartThreshold, &QorOpeningPlan::thresholds, false},
    {kQorOpeningPartSill, &QorOpeningPlan::sills, true},
    {kQorOpeningPartOutline, &QorOpeningPlan::outlines, true},
    {kQorOpeningPartOutline, &QorOpeningPlan::hatches, false},
};

int drawOpeningPlan(const QorDbDispRep&, QorStreamKymo* stream, QorDispRepTData* data,
                    const KyRxClass* cls)
{
  const QorDbOpeningBase* opening = openingDrawn(stream, cls);
  if (!opening)
    return 0;
  const QorOpeningLook look = openingLookFor(*opening, data);
  const QorOpeningPlan plan = qorOpeningPlan(look);
  const QorOpeningPlaced placed(*stream, *opening);
  std::array<bool, kQorOpeningPartCount> blockDrawn{};
  for (const QorOpeningPlanPart& part : kOpeningPlanParts) {
    const std::vector<OpeningPoints>& lines = plan.*part.lines;
    if (lines.empty())
      continue;
    // A component's block stands for all of it, drawn once.
    bool& drawn = blockDrawn[std::size_t(part.component)];
    if (drawn || (drawn = drawOpeningBlocks(*stream, look.blocks[std::size_t(part.component)])))
      continue;
    const QorOpeningMarked marked(*stream, part.component);
    drawOpeningLines(*stream, lines, part.closed);
  }
  return 1;
}

/// A muntins bar, by its block's material switches: a block that uses
/// material draws its bars with the opening's muntins material pushed, and
/// one that also takes the material's component draws them by the
/// material's model component instead (none where the material has no
/// display properties). Without a material they draw as they are.
void drawOpeningMuntinsBar(const QorDbDispRep& rep, QorStreamKymo& stream,
                           const QorOpeningLook& look, const QorOpeningModelPiece& piece)
{
  const QorMuntinsBlock& block = look.muntins[std::size_t(piece.muntinsBlock)];
  if (!block.useMaterial || look.muntinsMaterial.isNull()) {
    stream.body(*piece.body, nullptr);
    return;
  }
  if (!block.useMaterialComponent) {
    // Pushed as none when it doesn't open, so the pop stays paired.
    stream.pushMaterialId(look.muntinsMaterial);
    stream.body(*piece.body, nullptr);
    stream.popMaterial(true);
    return;
  }
  QorDispCompEnt bars;
  bars.setUseMaterial(true);
  bars.setUseMaterialComponent(true);
  if (!rep.beginDispComp(&stream, &bars, look.muntinsMaterial, kOpeningMaterialModelKind))
    return;
  stream.body(*piece.body, nullptr);
  rep.endDispComp(&stream, &bars, look.muntinsMaterial);
}

int drawOpeningModel(const QorDbDispRep& rep, QorStreamKymo* stream, QorDispRepTData* data,
                     const KyRxClass* cls)
{
  const QorDbOpeningBase* opening = openingDrawn(stream, cls);
  if (!opening)
    return 0;
  const QorOpeningLook look = openingLookFor(*opening, data);
  const QorOpeningPlaced placed(*stream, *opening);
  std::array<bool, kQorOpeningPartCount> blockDrawn{};
  for (const QorOpeningModelPiece& piece : qorOpeningModel(look)) {
    const std::size_t component = std::size_t(qorOpeningModelComponent(piece.part));
    if (!look.blocks[component].empty()) {
      if (!blockDrawn[component])
        blockDrawn[component] = drawOpeningBlocks(*stream, look.blocks[component]);
      continue;
    }
    if (stream->pushModelTransform(piece.placement) != Kymo::eOk)
      continue;
    const QorOpeningMarked marked(*stream, int(component));
    if (piece.muntinsBlock >= 0)
      drawOpeningMuntinsBar(rep, *stream, look, piece);
    else
      stream->body(*piece.body, nullptr);
    stream->popModelTransform();
  }
  if (look.kind != QorOpeningDrawKind::kOpening ||
      drawOpeningBlocks(*stream, look.blocks[kQorOpeningPartOutline]))
    return 1;
  const QorOpeningMarked marked(*stream, kQorOpeningPartOutline);
  for (const std::vector<KyGePoint3d>& outline : qorOpeningModelOutlines(look))
    stream->polyline(std::uint32_t(outline.size()), outline.data());
  return 1;
}

} // namespace

#define QOR_OPENING_REP_MEMBERS(CLASS, OBJECT, PROPS, CATEGORY, DRAW)                              \
  const KyRxClass* CLASS::objectClass() const                                                      \
  {                                                                                                \
    return OBJECT::desc();                                                                         \
  }                                                                                                \
  const KyRxClass* CLASS::dispPropsClass() const                                                   \
  {                                                                                                \
    return PROPS::desc();                                                                          \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::getCategoryName(std::string& name) const                                \
  {                                                                                                \
    return qorDispRepCategoryName(CATEGORY, name);                                                 \
  }                                                                                                \
  int CLASS::drawGeometry(QorStreamKymo* stream, QorDispRepTData* data)                            \
  {                                                                                                \
    return DRAW(*this, stream, data, OBJECT::desc());                                              \
  }
QOR_OPENING_REP_MEMBERS(QorDbDispRepDoorPlan, QorDbDoor, QorDbDispPropsOpening,
                        kOpeningPlanCategory, drawOpeningPlan)
QOR_OPENING_REP_MEMBERS(QorDbDispRepWindowPlan, QorDbWindow, QorDbDispPropsWindowSillPlan,
                        kOpeningPlanCategory, drawOpeningPlan)
QOR_OPENING_REP_MEMBERS(QorDbDispRepOpeningPlan, QorDbOpening, QorDbDispPropsOpening,
                        kOpeningPlanCategory, drawOpeningPlan)
QOR_OPENING_REP_MEMBERS(QorDbDispRepDoorModel, QorDbDoor, QorDbDispPropsDoorModel,
                        kOpeningModelCategory, drawOpeningModel)
QOR_OPENING_REP_MEMBERS(QorDbDispRepWindowModel, QorDbWindow, QorDbDispPropsWindowModel,
                        kOpeningModelCategory, drawOpeningModel)
QOR_OPENING_REP_MEMBERS(QorDbDispRepOpeningModel, QorDbOpening, QorDbDispPropsOpening,
                        kOpeningModelCategory, drawOpeningModel)
#undef QOR_OPENING_REP_MEMBERS

namespace {

struct QorOpeningDispRepRow {
  KyRxClass* (*cls)();
  const char* set;
};
const QorOpeningDispRepRow kOpeningDispReps[] = {
    {&QorDbDispRepDoorPlan::desc, "Plan"},     {&QorDbDispRepWindowPlan::desc, "Plan"},
    {&QorDbDispRepOpeningPlan::desc, "Plan"},  {&QorDbDispRepDoorModel::desc, "Model"},
    {&QorDbDispRepWindowModel::desc, "Model"}, {&QorDbDispRepOpeningModel::desc, "Model"},
};

} // namespace

void qorRegisterOpeningDisplay()
{
  for (const QorOpeningDispRepRow& row : kOpeningDispReps)
    QorDispRepMgr::registerDispRep(row.cls(), row.set);
}

void qorUnregisterOpeningDisplay()
{
  for (const QorOpeningDispRepRow& row : kOpeningDispReps)
    QorDispRepMgr::unregisterDispRep(row.cls());
  QorOpeningSolidStore::instance().clear();
}
