// QorRailingDisplay.cpp - railing sections, the model and plan a railing
// draws, the railing display properties and the two representations.
#include "QorRailingDisplay.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTopology.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorClassInfoRecord.h"
#include "QorDbProfileDef.h"
#include "QorDbRailing.h"
#include "QorDispRepMgr.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexDispData.h"
#include "QorEdifexFields.h"
#include "QorGeRing.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"

// Turns a railing and its style into drawable geometry for a plan and a model view. Drawing goes
// through three steps: beginDraw opens the style and display properties, drawGeometry builds a
// look (a section, angle, extensions and block per part) and passes it to qorRailingPlan or
// qorRailingModel, and endDraw closes what was opened. Custom profiles or blocks from the display
// properties replace parts of the look before the geometry is built, so they have to be applied
// first. Parts are plain indexes shared by the look, the pieces, the custom records and the
// selection markers, rails first and posts after. Geometry is built in the railing's own
// coordinates, and the railing's matrix is pushed on the stream only for the drawing.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDispPropsRailingModel, QorDbDispProps, 129,
                                   "QOR_DISP_PROPS_RAILING_MODEL")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDispPropsRailingModel, QorDbDispProps)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDispPropsRailingPlan, QorDbDispProps, 129,
                                   "QOR_DISP_PROPS_RAILING_PLAN")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDispPropsRailingPlan, QorDbDispProps)

#define QOR_RAILING_DEFINE_DISP_REP(CLASS, BASE, DXFNAME)                                          \
  KYRX_DEFINE_MEMBERS_DXF(                                                                         \
      CLASS, BASE, 23, 3, 129, []() -> KyRxObject* { return new CLASS; }, DXFNAME,                 \
      kQorEdifexCoreAppDescription)                                                                \
  QOR_CLASS_INFO(CLASS, BASE, gQorEdifexCoreModule, -1, -1);                                       \
  QOR_DEFINE_VERSION_LEVEL_FILING(CLASS, BASE)
QOR_RAILING_DEFINE_DISP_REP(QorDbDispRepRailing, QorDbDispRep, "QOR_DISP_REP_RAILING")
QOR_RAILING_DEFINE_DISP_REP(QorDbDispRepRailingPlan, QorDbDispRepRailing,
                            "QOR_DISP_REP_RAILING_PLAN")
QOR_RAILING_DEFINE_DISP_REP(QorDbDispRepRailingModel, QorDbDispRepRailing,
                            "QOR_DISP_REP_RAILING_MODEL")
#undef QOR_RAILING_DEFINE_DISP_REP
KYRX_DEFINE_MEMBERS(QorDispRepTDataRailing, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataRailing; })
QOR_CLASS_INFO(QorDispRepTDataRailing, QorDispRepTData, gQorEdifexCoreModule, -1, -1);

namespace {

/// The category codes of the display system's names.
constexpr int kRailingPlanCategory = 1;
constexpr int kRailingModelCategory = 2;
/// Facets round a round section: smooth enough at a railing's scale.
constexpr int kRailingRoundFacets = 16;
/// Lengths key the shared solids on this grid, so lengths alike within it
/// share one solid and the keys order strictly.
constexpr double kRailingLengthGrid = 1e-6;
/// Directions closer than this (as 1 - cosine) make one straight stretch.
constexpr double kRailingStraight = 1e-9;

using QorRailingOutline = std::vector<KyGePoint2d>;

// Corners run counter-clockwise from the lower left. A rail hangs from its run, so 40 by 60 gives
// y from -60 to 0; an upright is centred on its foot, so the same size gives y from -30 to 30. In
// both, x runs from -20 to 20.
QorRailingOutline railingRectangle(double width, double depth, bool rail)
{
  const double w = width / 2;
  const double top = rail ? 0.0 : depth / 2;
  return {{-w, top - depth}, {w, top - depth}, {w, top}, {-w, top}};
}

// The points lie on the ellipse at steps of 22.5 degrees, counter-clockwise from +x. As the facet
// count divides by four, points fall on both axes and the outline reaches the full width and
// depth. A rail's centre is lowered by half the depth to bring its top to 0.
QorRailingOutline railingEllipse(double width, double depth, bool rail)
{
  QorRailingOutline points;
  const double centre = rail ? -depth / 2 : 0.0;
  for (int i = 0; i < kRailingRoundFacets; ++i) {
    const double a = 2 * std::numbers::pi * i / kRailingRoundFacets;
    points.emplace_back(width / 2 * std::cos(a), centre + depth / 2 * std::sin(a));
  }
  return points;
}

/// Twice the signed area: positive for a counter-clockwise outline.
double railingTwiceArea(const QorRailingOutline& points)
{
  // The modulo joins the last point to the first, so outlines are passed without a repeated
  // closing point. A unit square listed counter-clockwise gives 2, listed clockwise -2.
  double sum = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const KyGePoint2d& a = points[i];
    const KyGePoint2d& b = points[(i + 1) % points.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

/// Moved so its box is centred across and, for a rail, its top at 0 (else
/// centred), scaled to the size when one is given; counter-clockwise.
void placeRailingOutline(QorRailingOutline& points, bool rail, double width, double depth)
{
  // Reads the first point unchecked, so the outline must not be empty; both callers make sure of
  // that.
  double minX = points.front().x, maxX = minX, minY = points.front().y, maxY = minY;
  for (const KyGePoint2d& p : points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // A size of 0 means the outline's own size is kept, and a box with no extent in a direction is
  // left unscaled there instead of dividing by zero.
  const double sx = width > 0 && maxX > minX ? width / (maxX - minX) : 1.0;
  const double sy = depth > 0 && maxY > minY ? depth / (maxY - minY) : 1.0;
  // Scaling is done about the anchor point, so the anchor stays at 0 whatever the size. A rail
  // outline with x 10 to 30 and y 0 to 50, given width 40 and depth 0, has sx 2, sy 1, cx 20 and
  // cy 50, and its corner (10, 0) lands on (-20, -50).
  const double cx = (minX + maxX) / 2;
  const double cy = rail ? maxY : (minY + maxY) / 2;
  for (KyGePoint2d& p : points)
    p = {(p.x - cx) * sx, (p.y - cy) * sy};
  // The solids are built with a fixed face normal, which has to agree with the order of the
  // corners, so a clockwise ring is turned round here.
  if (railingTwiceArea(points) < 0)
    std::reverse(points.begin(), points.end());
}

/// The outer ring of the definition, sampled, its closing point dropped.
QorRailingOutline railingRingPoints(KyDbObjectId id)
{
  // Answers an empty outline for a null id, a definition that won't open, one without rings and a
  // ring of fewer than three points. Callers take empty as "no profile" and keep or choose another
  // section.
  QorDbProfileDef* definition = nullptr;
  if (id.isNull() || QorDbProfileDef::open(definition, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return {};
  QorGeSampleRequest request;
  request.maximumFacets = 32;
  // The profile is reached through the open definition, so it is sampled before the close; the
  // points themselves live in the request and outlast it.
  const QorGeProfile* profile = definition->profile();
  if (profile && profile->numRings() > 0)
    profile->ringAt(0)->getSamplePoints(request);
  definition->close();
  QorRailingOutline& points = request.points;
  // Sampling may end on its starting point. The outlines here close implicitly, and a doubled
  // corner would add an edge of zero length.
  if (points.size() > 1 && points.front().isEqualTo(points.back()))
    points.pop_back();
  return points.size() >= 3 ? points : QorRailingOutline{};
}

} // namespace

double QorRailingSection::area() const
{
  // The absolute value makes the result independent of the outline's direction.
  return std::fabs(railingTwiceArea(outline)) / 2;
}

// On false the section is left exactly as it was. The plan drawing relies on this: it calls for
// each part, and a part without a usable custom profile keeps the section its style gave it.
bool qorRailingProfileSection(KyDbObjectId profileDef, bool rail, QorRailingSection& section)
{
  QorRailingOutline points = railingRingPoints(profileDef);
  if (points.empty())
    return false;
  // The two zeros keep the profile at the size it was drawn; only its position and direction are
  // changed.
  placeRailingOutline(points, rail, 0.0, 0.0);
  section.outline = std::move(points);
  return true;
}

// A round component is an ellipse even if it also names a profile. Otherwise the profile is tried,
// and one that yields no outline falls through to the rectangle, so a missing definition still
// draws something of the component's size.
QorRailingSection qorRailingSection(const QorRailingPath& component, bool rail)
{
  const double w = component.width(), d = component.depth();
  QorRailingSection section;
  if (component.isRound()) {
    section.outline = railingEllipse(w, d, rail);
  } else if (component.hasProfileDefinition() &&
             !(section.outline = railingRingPoints(component.profileId())).empty()) {
    // Width and depth are imposed independently: a direction whose sizing bit is off passes 0 and
    // keeps the profile's own measure.
    const int sizing = component.sizingMode();
    placeRailingOutline(section.outline, rail, (sizing & QorRailingPath::kSizedWidth) ? w : 0.0,
                        (sizing & QorRailingPath::kSizedDepth) ? d : 0.0);
  } else {
    section.outline = railingRectangle(w, d, rail);
  }
  return section;
}

namespace {

/// The look of the style's rails, the defaults for no style; posts taken
/// from `postOf` (a description's index to the post component it draws).
template <class PostOf> QorRailingLook railingLookOf(const QorDbRailingStyle* style, PostOf postOf)
{
  // Each pass fills two slots, rail i and the post part at kQorRailingMainPost + i. The flag
  // differs because rails hang from their run by the top while posts are centred on their foot.
  // Blocks aren't set here; the model drawing fills them from its display properties.
  QorRailingLook look;
  const QorRailingPath defaultRail;
  for (int i = 0; i < QorRailingStyleData::kComponents; ++i) {
    const QorRailingPath* rail = style ? style->railComponent(i) : nullptr;
    look.sections[std::size_t(i)] = qorRailingSection(rail ? *rail : defaultRail, true);
    const QorRailingPost used = postOf(i);
    const std::size_t at = std::size_t(kQorRailingMainPost + i);
    look.sections[at] = qorRailingSection(used, false);
    look.topExtensions[at] = used.topExtension();
    look.bottomExtensions[at] = used.bottomExtension();
    look.angles[at] = used.angle();
  }
  return look;
}

} // namespace

QorRailingLook QorRailingLook::of(const QorDbRailingStyle* style)
{
  // Uses the style's own post components. A missing style or component gives a default post, so
  // the look is complete either way.
  return railingLookOf(style, [style](int i) {
    const QorRailingPost* post = style ? style->postComponent(i) : nullptr;
    return post ? *post : QorRailingPost();
  });
}

QorRailingLook QorRailingLook::of(const QorDbRailing& railing, const QorDbRailingStyle* style)
{
  // Here the railing itself says which post description is used for each index, given the style,
  // where the overload above reads the style alone. Both representations draw through this one.
  return railingLookOf(style, [&](int i) { return railing.placedDescription(i, style); });
}

namespace {

const QorRailingLayout& railingLaidOut(const QorDbRailing& railing)
{
  // Asking for the posts lays the railing out when it isn't yet.
  railing.postCount();
  // The reference leads into the railing's own data, so it is for use while the railing stays
  // unchanged, as during one drawing.
  return *railing.data().layout;
}

/// The solids of one drawing, made once for their component and length.
class QorRailingSolids {
public:
  // Keeps a reference to the look, which must outlive this object. Rails and uprights share one
  // map; their part numbers differ, so equal lengths don't mix them up.
  explicit QorRailingSolids(const QorRailingLook& look) : mLook(look) {}

  std::shared_ptr<const Formix::Body> rail(int part, double length)
  {
    return made(part, length, [&] { return sweep(mLook.sections[std::size_t(part)], length); });
  }
  std::shared_ptr<const Formix::Body> post(int part, double height)
  {
    return made(part, height, [&] { return upright(mLook.sections[std::size_t(part)], height); });
  }
  std::size_t count() const { return mMade.size(); }

private:
  template <class Make> std::shared_ptr<const Formix::Body> made(int part, double length, Make make)
  {
    // The length is rounded to a whole number of grid steps: 1000 and 1000.0000004 both become
    // 1000000000 and share the solid made first. Comparing raw doubles would make nearly equal
    // stretches build separate solids.
    const std::pair<int, long long> key(part, std::llround(length / kRailingLengthGrid));
    auto found = mMade.find(key);
    // A null result is stored as well, so a shape that can't be built is tried once per part and
    // length, not again for every piece.
    if (found == mMade.end())
      found = mMade.emplace(key, make()).first;
    return found->second;
  }
  /// The section across +X swept from the origin along X.
  static std::shared_ptr<const Formix::Body> sweep(const QorRailingSection& section, double length)
  {
    // Written as a negated comparison so that a NaN length is refused along with zero and negative
    // ones.
    if (section.outline.size() < 3 || !(length > 0))
      return nullptr;
    std::vector<Formix::Point3d> corners;
    // The section's x becomes the model's y and its y becomes z. A counter-clockwise outline
    // therefore faces +X, matching the normal given to the face and the direction of the path.
    for (const KyGePoint2d& p : section.outline)
      corners.emplace_back(0.0, p.x, p.y);
    const std::vector<const Formix::PolygonVertexData*> data(corners.size(), nullptr);
    const Formix::Point3d path[] = {{0, 0, 0}, {length, 0, 0}};
    try {
      // The face is built into the body named as its first argument, so its pointer isn't kept
      // here.
      Formix::Body profile;
      new Formix::Face(&profile, corners.data(), data.data(), int(corners.size()),
                       Formix::Vector3d(1, 0, 0), 0, false);
      return std::make_shared<const Formix::Body>(Formix::Body::extrusionAlongPath(
          profile, Formix::Body(), path, nullptr, 2, false, false, Formix::Point3d::kNull, 1, 0,
          Formix::MorphingMap::kNull));
    } catch (Formix::ErrorCode) {
      // A modelling failure becomes a null body. The rail code then skips that stretch and the
      // upright code that part, and the rest of the railing still draws.
      return nullptr;
    }
  }
  /// The plan section lifted from 0 to the height.
  static std::shared_ptr<const Formix::Body> upright(const QorRailingSection& section,
                                                     double height)
  {
    // Same refusals as for the sweep: too few corners, or a height that is zero, negative or NaN.
    if (section.outline.size() < 3 || !(height > 0))
      return nullptr;
    std::vector<Formix::Point3d> corners;
    // The outline stays in the horizontal plane here, so counter-clockwise means facing +Z, the
    // direction of the extrusion.
    for (const KyGePoint2d& p : section.outline)
      corners.emplace_back(p.x, p.y, 0.0);
    try {
      return std::make_shared<const Formix::Body>(
          Formix::Body::extrusion(corners.data(), nullptr, int(corners.size()),
                                  Formix::Vector3d(0, 0, 1), Formix::Vector3d(0, 0, height)));
    } catch (Formix::ErrorCode) {
      return nullptr;
    }
  }

  const QorRailingLook& mLook;
  std::map<std::pair<int, long long>, std::shared_ptr<const Formix::Body>> mMade;
};

/// The run with the vertices dropped where it goes straight on.
std::vector<KyGePoint3d> railingStretches(const std::vector<KyGePoint3d>& run)
{
  std::vector<KyGePoint3d> kept;
  for (const KyGePoint3d& p : run) {
    // Repeated points go first, because the direction between two equal points below would be
    // undefined.
    if (!kept.empty() && p.isEqualTo(kept.back()))
      continue;
    if (kept.size() >= 2) {
      // The middle point is dropped when the direction up to it and the one leaving it agree,
      // which keeps a straight run in one solid without needless laps. A run that doubles back has
      // a cosine of -1, a difference of 2, and keeps its vertex.
      const KyGeVector3d before = (kept.back() - kept[kept.size() - 2]).normal();
      if (1.0 - before.dotProduct((p - kept.back()).normal()) < kRailingStraight)
        kept.pop_back();
    }
    kept.push_back(p);
  }
  return kept;
}

/// Along the stretch, the section's x to the left and y up across it.
KyGeMatrix3d railingStretchFrame(const KyGePoint3d& from, const KyGeVector3d& along)
{
  // `along` must be a unit vector, as the axes are used as they come. Climbing along (0.8, 0,
  // 0.6), left is (0, 1, 0) and the section's y points to (-0.6, 0, 0.8): the section leans with
  // the slope but doesn't roll sideways.
  KyGeVector3d left = KyGeVector3d::kZAxis.crossProduct(along);
  // On a vertical stretch the cross product vanishes and gives no left, so the Y axis stands in
  // for it.
  left = left.length() > 1e-12 ? left.normal() : KyGeVector3d::kYAxis;
  KyGeMatrix3d frame;
  frame.setCoordSystem(from, along, left, along.crossProduct(left));
  return frame;
}

/// Half the section's widest reach: how far stretches lap at a bend so the
/// outside corner is closed.
double railingLap(const QorRailingSection& section)
{
  double reach = 0.0;
  for (const KyGePoint2d& p : section.outline)
    reach = std::max(reach, std::fabs(p.x));
  return reach;
}

void addRailPieces(QorRailingModel& model, QorRailingSolids& solids, const QorRailingLook& look,
                   int part, const std::vector<KyGePoint3d>& run)
{
  // Straight vertices are removed before the laps are worked out, so that laps occur at real bends
  // only.
  const std::vector<KyGePoint3d> points = railingStretches(run);
  const double lap = railingLap(look.sections[std::size_t(part)]);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const KyGeVector3d along = (points[i + 1] - points[i]).normal();
    // Stretches are lengthened at inner bends, not at the run's two ends. With a rail 40 wide the
    // lap is 20, so legs of 1000 and 500 become pieces of 1020 and 520, the second starting 20
    // before the corner.
    const double before = i > 0 ? lap : 0.0;
    const double after = i + 2 < points.size() ? lap : 0.0;
    const double length = points[i].distanceTo(points[i + 1]) + before + after;
    QorRailingModelPiece piece;
    piece.part = part;
    // The start is moved back by the lap because the solid begins at the frame's origin and grows
    // along its X.
    piece.placement = railingStretchFrame(points[i] - along * before, along);
    piece.block = look.blocks[std::size_t(part)];
    // A solid is made only if no block replaces the part. The test also assigns the body, so every
    // piece kept has either a block or a body, which the drawing code relies on.
    if (piece.block.isNull() && !(piece.body = solids.rail(part, length)))
      continue;
    model.pieces.push_back(std::move(piece));
  }
}

void addRails(QorRailingModel& model, QorRailingSolids& solids, const QorDbRailing& railing,
              const QorRailingLook& look)
{
  for (int rail = 0; rail < QorRailingData::kRailCount; ++rail) {
    // A copy of the run, since it is raised in place below. The rail's index also serves as its
    // part number.
    std::vector<KyGePoint3d> run = railing.railRun(rail);
    if (run.size() < 2)
      continue;
    // Only the bottom rail is repeated. Three of them at a spacing of 100 lie at 0, 100 and 200
    // above the run, and a count of 0 draws none.
    const int runs = rail == QorRailingData::kBottomRail ? railing.bottomRailCount() : 1;
    for (int k = 0; k < runs; ++k) {
      addRailPieces(model, solids, look, rail, run);
      // Raising the whole run by the same height changes no lengths, so the repeated rails reuse
      // the solids of the first.
      for (KyGePoint3d& p : run)
        p.z += railing.bottomRailSpacing();
    }
  }
}

/// Walks the path once in step with posts given in path order.
class QorRailingPathWalker {
public:
  explicit QorRailingPathWalker(const QorRailingLayout& laid) : mLaid(laid) {}
  /// The foot at the distance and the path's heading there (along an arc,
  /// its tangent).
  void at(double distance, KyGePoint3d& foot, double& heading)
  {
    const auto& d = mLaid.distances;
    // The segment only moves forward, so distances must not decrease between calls. With vertices
    // at 0, 1000 and 1500, a distance of 1000 stays on the first segment and takes its heading,
    // 1200 moves to the second, and 1600 stays there because the last segment is not left.
    while (mSegment + 2 < d.size() && d[mSegment + 1] < distance)
      ++mSegment;
    KyGeVector2d along;
    foot = mLaid.pointOn(mSegment, distance, &along);
    heading = std::atan2(along.y, along.x);
  }

private:
  const QorRailingLayout& mLaid;
  std::size_t mSegment = 0;
};

// Calls `each` with the foot and heading of every distance in `at`, which must be in path order.
// Each call starts a walker of its own, so posts and balusters are both walked from the path's
// beginning.
template <class Each>
void forEachRailingUpright(const QorRailingLayout& laid, const std::vector<double>& at, Each each)
{
  // A path without a segment, or one whose elevations don't match its vertices, places nothing.
  if (laid.distances.size() < 2 || laid.elevations.size() != laid.vertices.size())
    return;
  QorRailingPathWalker walker(laid);
  KyGePoint3d foot;
  double heading = 0.0;
  for (double distance : at) {
    walker.at(distance, foot, heading);
    each(foot, heading);
  }
}

void addUprights(QorRailingModel& model, QorRailingSolids& solids, const QorRailingLook& look,
                 const QorRailingLayout& laid, int part, double height)
{
  const std::size_t p = std::size_t(part);
  // The solid covers both extensions and starts below the foot. A height of 900 with 50 on top and
  // 100 at the bottom makes a solid of 1050, running from 100 below the foot to 950 above it.
  const double bottom = look.bottomExtensions[p];
  const double tall = height + look.topExtensions[p] + bottom;
  const KyDbObjectId block = look.blocks[p];
  // One solid serves every upright of the part, because they share a height; the pieces hold it
  // jointly and differ in placement only. With a block no solid is made.
  const std::shared_ptr<const Formix::Body> body =
      block.isNull() ? solids.post(part, tall) : nullptr;
  if (block.isNull() && !body)
    return;
  // Balusters have their own distances; any other part passed here stands at the posts' distances.
  const std::vector<double>& at = part == kQorRailingBaluster ? laid.balusters : laid.posts;
  model.pieces.reserve(model.pieces.size() + at.size());
  forEachRailingUpright(laid, at, [&](const KyGePoint3d& foot, double heading) {
    // The translation comes first in the product, so the upright turns about its own axis and is
    // then moved to its foot. A block isn't lowered, as the extensions belong to the solid.
    KyGeMatrix3d placement = KyGeMatrix3d::translation(
        KyGeVector3d(foot.x, foot.y, foot.z - (block.isNull() ? bottom : 0.0)));
    placement *= KyGeMatrix3d::rotation(heading + look.angles[p], KyGeVector3d::kZAxis);
    model.pieces.push_back({part, placement, body, block});
  });
}

} // namespace

QorRailingModel qorRailingModel(const QorDbRailing& railing, const QorRailingLook& look)
{
  QorRailingModel model;
  QorRailingSolids solids(look);
  addRails(model, solids, railing, look);
  // The layout is fetched once and used for both kinds of upright, which keeps their feet on the
  // same path.
  const QorRailingLayout& laid = railingLaidOut(railing);
  if (railing.hasComponent(QorDbRailing::kMainPostBit))
    addUprights(model, solids, look, laid, kQorRailingMainPost, railing.postHeight());
  if (railing.hasComponent(QorDbRailing::kBalusterBit))
    addUprights(model, solids, look, laid, kQorRailingBaluster, railing.balusterHeight());
  model.solidCount = solids.count();
  return model;
}

namespace {

/// The point moved `offset` to the left of the polyline at vertex i, mitred.
KyGePoint2d railingBandVertex(const std::vector<KyGePoint2d>& v, std::size_t i, double offset)
{
  // The left normal of a leg in plan. The two points must differ, which railingBand ensures by
  // dropping repeated ones.
  const auto leftOf = [](const KyGePoint2d& a, const KyGePoint2d& b) {
    const KyGeVector2d along = (b - a).normal();
    return KyGeVector2d(-along.y, along.x);
  };
  // The first vertex borrows the first leg's normal and the last vertex the last leg's, so the
  // band ends square to the path. At least two vertices are needed.
  const KyGeVector2d before = leftOf(v[i == 0 ? 0 : i - 1], v[i == 0 ? 1 : i]);
  const KyGeVector2d after = i + 1 < v.size() ? leftOf(v[i], v[i + 1]) : before;
  const double cosine = before.dotProduct(after);
  // Dividing by 1 + cosine keeps both legs at their full offset. Going east and then north, the
  // normals are (0, 1) and (-1, 0), the mitre is (-1, 1), and an offset of 20 moves the corner to
  // (-20, 20) from the vertex. Near a full reversal the divisor approaches zero and the corner
  // would shoot far out, so the first leg's normal is used alone.
  const KyGeVector2d mitre = cosine > -0.99 ? (before + after) / (1.0 + cosine) : before;
  return v[i] + mitre * offset;
}

/// The run's plan with its width about it: the left side forward, the right
/// side back.
std::vector<KyGePoint2d> railingBand(const std::vector<KyGePoint3d>& run, double width)
{
  // Points that differ in height alone fall together in plan and are merged: (0,0,0), (0,0,900),
  // (500,0,900) leaves two points. A run that is vertical throughout leaves one and gives no band.
  std::vector<KyGePoint2d> flat;
  for (const KyGePoint3d& p : run)
    if (flat.empty() || !KyGePoint2d(p.x, p.y).isEqualTo(flat.back()))
      flat.emplace_back(p.x, p.y);
  if (flat.size() < 2)
    return {};
  std::vector<KyGePoint2d> band;
  // Each plan point gives one vertex on either side. A run from 0 to 1000 along X with width 40
  // becomes (0, 20), (1000, 20), (1000, -20), (0, -20), left open; the drawing closes it.
  band.reserve(2 * flat.size());
  for (std::size_t i = 0; i < flat.size(); ++i)
    band.push_back(railingBandVertex(flat, i, width / 2));
  for (std::size_t i = flat.size(); i-- > 0;)
    band.push_back(railingBandVertex(flat, i, -width / 2));
  return band;
}

double railingSectionWidth(const QorRailingSection& section)
{
  // Section outlines are centred across, so twice the widest reach is the full width.
  return 2 * railingLap(section);
}

void addPlanUprights(std::vector<std::vector<KyGePoint2d>>& outlines, const QorRailingLayout& laid,
                     const std::vector<double>& at, const QorRailingSection& section, double angle)
{
  outlines.reserve(outlines.size() + at.size());
  forEachRailingUpright(laid, at, [&](const KyGePoint3d& foot, double heading) {
    // The same turn as in the model, heading plus the part's own angle, so posts stand alike in
    // both views. Each section point is turned about the foot and then moved to it.
    const double c = std::cos(heading + angle), s = std::sin(heading + angle);
    std::vector<KyGePoint2d> placed;
    placed.reserve(section.outline.size());
    for (const KyGePoint2d& p : section.outline)
      placed.emplace_back(foot.x + p.x * c - p.y * s, foot.y + p.x * s + p.y * c);
    outlines.push_back(std::move(placed));
  });
}

} // namespace

QorRailingPlan qorRailingPlan(const QorDbRailing& railing, const QorRailingLook& look)
{
  QorRailingPlan plan;
  // Bottom rails stacked above one another coincide in plan, so a single band stands for them.
  // Rails without a band are skipped, which is why railParts is filled in step with rails:
  // position i in the one is not the part number, but looks it up in the other.
  for (int rail = 0; rail < QorRailingData::kRailCount; ++rail) {
    std::vector<KyGePoint2d> band =
        railingBand(railing.railRun(rail), railingSectionWidth(look.sections[std::size_t(rail)]));
    if (!band.empty()) {
      plan.rails.push_back(std::move(band));
      plan.railParts.push_back(rail);
    }
  }
  const QorRailingLayout& laid = railingLaidOut(railing);
  if (railing.hasComponent(QorDbRailing::kMainPostBit))
    addPlanUprights(plan.posts, laid, laid.posts, look.sections[kQorRailingMainPost],
                    look.angles[kQorRailingMainPost]);
  if (railing.hasComponent(QorDbRailing::kBalusterBit))
    addPlanUprights(plan.balusters, laid, laid.balusters, look.sections[kQorRailingBaluster],
                    look.angles[kQorRailingBaluster]);
  return plan;
}

// The display properties' custom records.

int qorRailingPartBit(int part)
{
  // The table follows the order of the part indexes and has to change with them. An index outside
  // it answers 0, which is no component's bit.
  constexpr int bits[kQorRailingPartCount] = {
      QorDbRailing::kGuardrailBit, QorDbRailing::kHandrailBit, QorDbRailing::kBottomRailBit,
      QorDbRailing::kMainPostBit,  QorDbRailing::kSubPostBit,  QorDbRailing::kBalusterBit};
  return part >= 0 && part < kQorRailingPartCount ? bits[part] : 0;
}

bool QorRailingCustomRecord::hasValidPlacement() const
{
  const auto oneOf = [](int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  };
  // The index range is inclusive and may hold a single item, so firstIndex equal to lastIndex is
  // accepted. The angle and offsets must be finite because a NaN or an infinity would spoil any
  // placement worked out from them.
  return switchBits >= 0 && switchBits < (1 << kSwitches) && componentSet >= 0 &&
         componentSet < 64 && oneOf(xCode, {0, 1, 2}) && oneOf(yCode, {2, 3, 4}) &&
         oneOf(zCode, {5, 6, 7}) && occurrence >= 0 && occurrence < kOccurrenceModes &&
         firstIndex >= 0 && lastIndex >= firstIndex && std::isfinite(angle) &&
         std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z);
}

bool QorRailingCustomData::isValid() const
{
  // Allows at most one record per component. The component's range is tested first in the
  // condition below, so that `seen` is not indexed outside its bounds.
  std::array<bool, kQorRailingPartCount> seen{};
  for (const QorRailingCustomRecord& record : records) {
    if (record.component < 0 || record.component >= kQorRailingPartCount || record.id.isNull() ||
        !record.hasValidPlacement() || seen[std::size_t(record.component)])
      return false;
    seen[std::size_t(record.component)] = true;
  }
  const auto isSwitch = [](int value) { return value == 0 || value == 1; };
  // The switches are stored as integers, and anything but 0 and 1 is refused.
  return isSwitch(disabled) && isSwitch(secondOption) && isSwitch(thirdOption) &&
         records.size() <= std::size_t(QorRailingStyleData::kMaximumCustom);
}

namespace {

QorRailingCustomRecord railingCustomAt(const QorRailingCustomData& data, int index)
{
  // An index out of range answers a default record, not an error; callers who must tell the two
  // apart check the index themselves.
  return index >= 0 && index < int(data.records.size()) ? data.records[std::size_t(index)]
                                                        : QorRailingCustomRecord{};
}

KyDbObjectId railingCustomFor(const QorRailingCustomData& data, int component)
{
  // Switching off hides the records without removing them, so they take effect again once switched
  // on. Null is also the answer for a component without a record.
  if (data.disabled)
    return {};
  for (const QorRailingCustomRecord& record : data.records)
    if (record.component == component)
      return record.id;
  return {};
}

/// The records with the component's replaced or added.
QorRailingCustomData railingCustomWith(const QorRailingCustomData& data, int component,
                                       KyDbObjectId id)
{
  // Works on a copy, so the stored data stays as it is until the change is handed over. A record
  // already there keeps its placement and changes its id alone; a new one starts with default
  // placement.
  QorRailingCustomData changed = data;
  auto found = std::find_if(changed.records.begin(), changed.records.end(),
                            [component](const auto& r) { return r.component == component; });
  if (found != changed.records.end())
    found->id = id;
  else {
    QorRailingCustomRecord& added = changed.records.emplace_back();
    added.component = component;
    added.id = id;
  }
  return changed;
}

/// The records with the whole record in place of its component's.
QorRailingCustomData railingCustomWithRecord(const QorRailingCustomData& data,
                                             const QorRailingCustomRecord& record)
{
  // The first step makes sure a record for the component exists, the second overwrites it whole,
  // placement included.
  QorRailingCustomData changed = railingCustomWith(data, record.component, record.id);
  for (QorRailingCustomRecord& kept : changed.records)
    if (kept.component == record.component)
      kept = record;
  return changed;
}

/// The records with the one at the index replaced.
QorRailingCustomData railingCustomAtReplaced(const QorRailingCustomData& data, int index,
                                             const QorRailingCustomRecord& record)
{
  QorRailingCustomData changed = data;
  // Expects an index already checked by the caller.
  changed.records[std::size_t(index)] = record;
  return changed;
}

/// A whole record into the data, its graphics checked by `opens`.
template <class Object, class Props>
Kymo::ErrorStatus railingCustomAdd(Props& props, QorRailingCustomData& data,
                                   const QorRailingCustomRecord& record)
{
  if (!qorDispDataOpensAs<Object>(record.id))
    return Kymo::eInvalidInput;
  // The changed copy is validated as a whole, so both a bad placement and one record too many are
  // refused before the stored data is touched. Adding for a component that has a record replaces
  // it and doesn't raise the count.
  QorRailingCustomData changed = railingCustomWithRecord(data, record);
  if (!changed.isValid())
    return Kymo::eInvalidInput;
  return qorChangeDispData(props, data, std::move(changed));
}

template <class Object, class Props>
Kymo::ErrorStatus railingCustomReplace(Props& props, QorRailingCustomData& data, int index,
                                       const QorRailingCustomRecord& record)
{
  if (index < 0 || index >= int(data.records.size()))
    return Kymo::eInvalidIndex;
  if (!qorDispDataOpensAs<Object>(record.id))
    return Kymo::eInvalidInput;
  // The new record may name another component than the one it replaces. If a different record
  // already has that component, the validation finds the duplicate and refuses the change.
  QorRailingCustomData changed = railingCustomAtReplaced(data, index, record);
  if (!changed.isValid())
    return Kymo::eInvalidInput;
  return qorChangeDispData(props, data, std::move(changed));
}

QorRailingCustomData railingCustomWithout(const QorRailingCustomData& data, int index)
{
  QorRailingCustomData changed = data;
  // Erasing needs an index within the records; the callers test it with isRailingCustomIndex
  // first.
  changed.records.erase(changed.records.begin() + index);
  return changed;
}

QorRailingCustomData railingCustomSwitched(const QorRailingCustomData& data, bool disabled)
{
  QorRailingCustomData changed = data;
  changed.disabled = disabled ? 1 : 0;
  return changed;
}

bool isRailingCustomIndex(const QorRailingCustomData& data, int index)
{
  return index >= 0 && index < int(data.records.size());
}

} // namespace

QorRailingCustomBlock QorDbDispPropsRailingModel::customBlockAt(int index) const
{
  return railingCustomAt(mData, index);
}

Kymo::ErrorStatus QorDbDispPropsRailingModel::addCustomBlock(int component, KyDbObjectId block)
{
  // The id has to open as a block definition before it is stored; the plan's counterpart asks the
  // same of a profile definition.
  if (!qorDispDataOpensAs<KyDbBlockTableRecord>(block))
    return Kymo::eInvalidInput;
  return qorChangeDispData(*this, mData, railingCustomWith(mData, component, block));
}

Kymo::ErrorStatus QorDbDispPropsRailingModel::addCustomBlock(const QorRailingCustomBlock& record)
{
  return railingCustomAdd<KyDbBlockTableRecord>(*this, mData, record);
}

Kymo::ErrorStatus QorDbDispPropsRailingModel::setCustomBlockAt(int index,
                                                               const QorRailingCustomBlock& record)
{
  return railingCustomReplace<KyDbBlockTableRecord>(*this, mData, index, record);
}

Kymo::ErrorStatus QorDbDispPropsRailingModel::removeCustomBlock(int index)
{
  if (!isRailingCustomIndex(mData, index))
    return Kymo::eInvalidIndex;
  return qorChangeDispData(*this, mData, railingCustomWithout(mData, index));
}

Kymo::ErrorStatus QorDbDispPropsRailingModel::setCustomBlocksDisabled(bool disabled)
{
  return qorChangeDispData(*this, mData, railingCustomSwitched(mData, disabled));
}

Kymo::ErrorStatus QorDbDispPropsRailingModel::setSecondOption(bool on)
{
  QorRailingCustomData changed = mData;
  changed.secondOption = on ? 1 : 0;
  return qorChangeDispData(*this, mData, std::move(changed));
}

Kymo::ErrorStatus QorDbDispPropsRailingModel::setThirdOption(bool on)
{
  QorRailingCustomData changed = mData;
  changed.thirdOption = on ? 1 : 0;
  return qorChangeDispData(*this, mData, std::move(changed));
}

KyDbObjectId QorDbDispPropsRailingModel::blockFor(int component) const
{
  // A null answer leaves the part to its solid in drawGeometry.
  return railingCustomFor(mData, component);
}

QorRailingCustomProfile QorDbDispPropsRailingPlan::customProfileAt(int index) const
{
  return railingCustomAt(mData, index);
}

Kymo::ErrorStatus QorDbDispPropsRailingPlan::addCustomProfile(int component,
                                                              KyDbObjectId profileDef)
{
  if (!qorDispDataOpensAs<QorDbProfileDef>(profileDef))
    return Kymo::eInvalidInput;
  return qorChangeDispData(*this, mData, railingCustomWith(mData, component, profileDef));
}

Kymo::ErrorStatus QorDbDispPropsRailingPlan::addCustomProfile(const QorRailingCustomProfile& record)
{
  return railingCustomAdd<QorDbProfileDef>(*this, mData, record);
}

Kymo::ErrorStatus
QorDbDispPropsRailingPlan::setCustomProfileAt(int index, const QorRailingCustomProfile& record)
{
  return railingCustomReplace<QorDbProfileDef>(*this, mData, index, record);
}

Kymo::ErrorStatus QorDbDispPropsRailingPlan::removeCustomProfile(int index)
{
  if (!isRailingCustomIndex(mData, index))
    return Kymo::eInvalidIndex;
  return qorChangeDispData(*this, mData, railingCustomWithout(mData, index));
}

Kymo::ErrorStatus QorDbDispPropsRailingPlan::setCustomProfilesDisabled(bool disabled)
{
  return qorChangeDispData(*this, mData, railingCustomSwitched(mData, disabled));
}

KyDbObjectId QorDbDispPropsRailingPlan::profileFor(int component) const
{
  // A null answer leaves the part with the section from its style, since qorRailingProfileSection
  // then changes nothing.
  return railingCustomFor(mData, component);
}

// The representations.

const KyRxClass* QorDbDispRepRailing::objectClass() const
{
  return QorDbRailing::desc();
}

Kymo::ErrorStatus QorDbDispRepRailing::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  // The base class starts first, and its failure ends the drawing before anything is opened here.
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  auto& data = static_cast<QorDispRepTDataRailing&>(*base);
  data.railing = QorDbRailing::cast(stream->currentObject());
  if (!data.railing)
    return Kymo::eInvalidInput;
  const KyDbObjectId styleId = data.railing->styleId();
  // A style that is missing or won't open doesn't stop the drawing: with a null style the look
  // falls back to default components.
  if (styleId.isNull() ||
      QorDbRailingStyle::open(data.style, styleId, KyDbOpenMode::eForRead) != Kymo::eOk)
    data.style = nullptr;
  // The properties are likewise optional. Without them the custom profiles or blocks are not
  // applied.
  if (openDispPropsForPath({data.railing, data.style}, data.props) != Kymo::eOk)
    data.props = nullptr;
  return Kymo::eOk;
}

void QorDbDispRepRailing::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataRailing&>(*base);
  // Closes just what beginDraw opened. The railing came from the stream, so its pointer is cleared
  // but not closed. Clearing all three keeps a later call from closing an object twice, and the
  // base class ends last, mirroring the start.
  if (data.props)
    data.props->close();
  if (data.style)
    data.style->close();
  data.props = nullptr;
  data.style = nullptr;
  data.railing = nullptr;
  QorDbDispRep::endDraw(stream, base);
}

const KyRxClass* QorDbDispRepRailingPlan::dispPropsClass() const
{
  // drawGeometry casts the opened properties to this same class, so the two must change together.
  return QorDbDispPropsRailingPlan::desc();
}

Kymo::ErrorStatus QorDbDispRepRailingPlan::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kRailingPlanCategory, name);
}

namespace {

/// The railing's own coordinates pushed on the stream while it lives: a
/// moved railing draws where it was moved to.
class QorRailingPlaced {
public:
  QorRailingPlaced(QorStreamKymo& stream, const QorDbRailing& railing) : mStream(stream)
  {
    const KyGeMatrix3d* ecs = railing.ecsMatrix();
    // Remembers whether the push succeeded, so that the destructor pops exactly what was pushed. A
    // railing without a matrix pushes nothing.
    mPushed = ecs && stream.pushModelTransform(*ecs) == Kymo::eOk;
  }
  ~QorRailingPlaced()
  {
    if (mPushed)
      mStream.popModelTransform();
  }
  // A copy would pop the same transform a second time.
  QorRailingPlaced(const QorRailingPlaced&) = delete;
  QorRailingPlaced& operator=(const QorRailingPlaced&) = delete;

private:
  QorStreamKymo& mStream;
  bool mPushed = false;
};

/// The selection marker a pick of the part reports (QorRailingMarker).
std::intptr_t railingPartMarker(int part)
{
  constexpr std::intptr_t markers[kQorRailingPartCount] = {
      kQorRailingGuardrailMarker, kQorRailingHandrailMarker, kQorRailingBottomRailMarker,
      kQorRailingPostMarker,      kQorRailingSubPostMarker,  kQorRailingBalusterMarker};
  return part >= 0 && part < kQorRailingPartCount ? markers[std::size_t(part)] : 0;
}

/// Each outline closed, under the marker of its part (`partOf` the part of
/// an outline's index).
template <class PartOf>
void drawRailingOutlines(QorStreamKymo& stream,
                         const std::vector<std::vector<KyGePoint2d>>& outlines, PartOf&& partOf)
{
  std::vector<KyGePoint3d> placed;
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    const std::vector<KyGePoint2d>& outline = outlines[i];
    // A marker is popped only if its push succeeded, which keeps the stream's markers balanced.
    const bool marked = stream.pushSelectionMarker(railingPartMarker(partOf(i)));
    placed.clear();
    for (const KyGePoint2d& p : outline)
      placed.emplace_back(p.x, p.y, 0.0);
    // The first point is repeated to close the figure: a rectangle is sent as five points. All lie
    // at z 0, as the plan is flat.
    if (!placed.empty())
      placed.push_back(placed.front());
    stream.polyline(std::uint32_t(placed.size()), placed.data());
    if (marked)
      stream.popSelectionMarker();
  }
}

} // namespace

int QorDbDispRepRailingPlan::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataRailing&>(*base);
  if (!data.railing)
    return 0;
  // The look must be finished before the plan is made, as the outlines are built from its
  // sections.
  QorRailingLook look = QorRailingLook::of(*data.railing, data.style);
  if (const auto* props = QorDbDispPropsRailingPlan::cast(data.props)) {
    // Parts below kQorRailingMainPost are rails and have their profile's top at 0; the others are
    // centred on their foot.
    for (int part = 0; part < kQorRailingPartCount; ++part)
      qorRailingProfileSection(props->profileFor(part), part < kQorRailingMainPost,
                               look.sections[std::size_t(part)]);
  }
  const QorRailingPlan plan = qorRailingPlan(*data.railing, look);
  // A named object on purpose: its transform has to last through the three calls below and is
  // popped at the end of the function.
  const QorRailingPlaced placed(*stream, *data.railing);
  drawRailingOutlines(*stream, plan.rails, [&](std::size_t i) { return plan.railParts[i]; });
  drawRailingOutlines(*stream, plan.posts, [](std::size_t) { return kQorRailingMainPost; });
  drawRailingOutlines(*stream, plan.balusters, [](std::size_t) { return kQorRailingBaluster; });
  return 1;
}

const KyRxClass* QorDbDispRepRailingModel::dispPropsClass() const
{
  return QorDbDispPropsRailingModel::desc();
}

Kymo::ErrorStatus QorDbDispRepRailingModel::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(kRailingModelCategory, name);
}

int QorDbDispRepRailingModel::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataRailing&>(*base);
  if (!data.railing)
    return 0;
  QorRailingLook look = QorRailingLook::of(*data.railing, data.style);
  if (const auto* props = QorDbDispPropsRailingModel::cast(data.props)) {
    // Set for every part before the model is built, because a block there decides that no solid is
    // made for the part.
    for (int part = 0; part < kQorRailingPartCount; ++part)
      look.blocks[std::size_t(part)] = props->blockFor(part);
  }
  const QorRailingModel model = qorRailingModel(*data.railing, look);
  const QorRailingPlaced placed(*stream, *data.railing);
  for (const QorRailingModelPiece& piece : model.pieces) {
    // The piece's placement is nested within the railing's. If it can't be pushed the piece is
    // skipped, since it would otherwise appear at the wrong place and the pop below would take off
    // the railing's transform.
    if (stream->pushModelTransform(piece.placement) != Kymo::eOk)
      continue;
    const bool marked = stream->pushSelectionMarker(railingPartMarker(piece.part));
    if (piece.body) {
      stream->body(*piece.body, nullptr);
    } else {
      KyDbBlockTableRecord* block = nullptr;
      // A piece without a body has a block. One that won't open draws nothing, yet the marker and
      // the transform are still popped below, in the reverse of the order they were pushed.
      if (kyDbOpenObject(block, piece.block, KyDbOpenMode::eForRead) == Kymo::eOk) {
        stream->drawBlock(block, {});
        block->close();
      }
    }
    if (marked)
      stream->popSelectionMarker();
    stream->popModelTransform();
  }
  return 1;
}

namespace {

// Holds the function that answers the class, not the class pointer, so the class is asked for at
// registration and not while static data is being set up.
struct QorRailingDispRepRow {
  KyRxClass* (*cls)();
  const char* set;
};
const QorRailingDispRepRow kRailingDispReps[] = {
    {&QorDbDispRepRailingPlan::desc, "Plan"},
    {&QorDbDispRepRailingModel::desc, "Model"},
};

} // namespace

void qorRegisterRailingDisplay()
{
  // Registering and unregistering walk the same table, so a representation added there is covered
  // by both.
  for (const QorRailingDispRepRow& row : kRailingDispReps)
    QorDispRepMgr::registerDispRep(row.cls(), row.set);
}

void qorUnregisterRailingDisplay()
{
  for (const QorRailingDispRepRow& row : kRailingDispReps)
    QorDispRepMgr::unregisterDispRep(row.cls());
}
