// QorWallModifierShape.cpp - wall modifiers placed on their faces.
#include "QorWallModifierShape.h"

#include <algorithm>
#include <cmath>

#include "FormixValues.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorGeCompCurve2d.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorWallBody.h"
#include "QorWallPartStyles.h"
#include "QorWallPlan.h"

namespace {

// Turns a wall modifier's lengths, offsets and profile into an outline in plan and, with its
// heights, into a solid. placementOn finds the component's band and works out the face, start,
// scale and side; shapeOn then takes the style's profile, or a plain rectangle, through toPlan
// point by point. fromPlan leads back from plan to the profile's frame, as needed after an edit in
// place. Markers pack component, face and modifier into one number, from which a pick finds the
// modifier again.
constexpr int kFirstFaceMarks = 200;
constexpr int kSecondFaceMarks = 300;
// The last two digits of a marker hold the index plus one, so indices 0 to 98 fit.
constexpr int kMostModifiers = 99;
constexpr int kComponentMarks = 1000;

/// The profile in its own frame, (0, 0) to (chord, 0), with each segment's visibility.
struct ModifierProfile {
  // One point more than there are visibilities: flag i belongs to the edge from point i to point i
  // + 1.
  std::vector<KyGePoint2d> points;
  std::vector<bool> visible;
};

/// A plain modifier is a rectangle of its depth.
ModifierProfile plainProfile(double length, double depth)
{
  // Three edges for four points: the side on the face is left open, as in a style's profile.
  return {{{0, 0}, {0, depth}, {length, depth}, {length, 0}}, {true, true, true}};
}

/// The style's profile stretched along to the length; none without one.
std::optional<ModifierProfile> styleProfile(const QorWallModifier& modifier, double length)
{
  KyDbOpenGuard<QorDbWallModStyle> style(modifier.styleId, KyDbOpenMode::eForRead);
  const QorGeCompCurve2d* curve = style ? style->profile() : nullptr;
  if (!curve || curve->numSegments() == 0)
    return std::nullopt;
  const KyGePoint2d first = curve->startPoint();
  const double chord = curve->endPoint().x - first.x;
  // Stretches along the wall only; the depth stays as drawn. A chord of 2000 on a modifier 500
  // long gives 0.25. A profile drawn from right to left has a negative chord, which turns it
  // round: from x = 10 to 0 with length 5, the end lands at (0 - 10) * -0.5 = 5. A chord near 0
  // can't be divided by and leaves the profile unstretched.
  const double stretch = std::abs(chord) > 1e-9 ? length / chord : 1.0;
  ModifierProfile profile;
  for (int i = 0; i < curve->numSegments(); ++i) {
    const QorGeSegment2d* segment = curve->segmentAt(i);
    const KyGePoint2d at = segment->startPoint();
    profile.points.emplace_back((at.x - first.x) * stretch, at.y - first.y);
    profile.visible.push_back(segment->isVisible());
  }
  const KyGePoint2d last = curve->endPoint();
  // The loop above takes start points only, so the end of the last segment is added here.
  profile.points.emplace_back((last.x - first.x) * stretch, last.y - first.y);
  return profile;
}

/// The heights the modifier spans; the component's band where its own
/// elevations span nothing.
std::pair<double, double> modifierHeights(const QorWallModifier& modifier,
                                          const QorDbWallStyle* style, int component,
                                          const QorWallLevels& levels)
{
  const double bottom = levels.at(modifier.bottom);
  const double top = levels.at(modifier.top);
  if (top > bottom)
    return {bottom, top};
  return qorWallBandHeights(style, component, levels);
}

} // namespace

int qorWallModifierMarker(int component, int edge, int modifier)
{
  // Component 0, second face, modifier 4 gives 1000 + 300 + 5 = 1305. Adding one to the component
  // and to the modifier keeps 0 free at both places, so a bare component marker such as 1000 can't
  // be taken for its first modifier.
  return (component + 1) * kComponentMarks + (edge == 0 ? kFirstFaceMarks : kSecondFaceMarks) +
         modifier + 1;
}

std::optional<QorWallModifierPick> qorDecodeWallModifierMarker(int marker)
{
  if (marker <= 0)
    return std::nullopt;
  // Reads 1305 as rest 305, face 3 and n = 5, hence component 0, edge 1, modifier 4. A marker of
  // 1000 has face 0 and names no modifier.
  const int rest = marker % kComponentMarks;
  const int face = rest / 100;
  const int n = rest % 100;
  if ((face != 2 && face != 3) || n == 0)
    return std::nullopt;
  return QorWallModifierPick{marker / kComponentMarks - 1, face == 2 ? 0 : 1, n - 1};
}

std::unique_ptr<QorGeProfile> QorWallModifierShape::region() const
{
  if (outline.size() < 3)
    return nullptr;
  // A clockwise ring would be a hole: the outline runs either way round
  // as the face and its side turn it.
  std::vector<KyGePoint2d> ring = outline;
  double twiceArea = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const KyGePoint2d& a = ring[i];
    const KyGePoint2d& b = ring[(i + 1) % ring.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  // A profile flat on the face, such as a plain modifier of depth 0, encloses nothing and has no
  // region.
  if (std::abs(twiceArea) < 1e-9)
    return nullptr;
  if (twiceArea < 0.0)
    std::reverse(ring.begin(), ring.end());
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(ring));
  return profile;
}

Formix::Body QorWallModifierShape::prism(double baseZ) const
{
  const std::unique_ptr<QorGeProfile> shown = region();
  Formix::Body body;
  // An empty body stands for each failure: no region, no height between bottom and top, or an
  // extrusion that didn't work.
  if (!shown || !(top > bottom) ||
      shown->extrude(body, KyGeVector3d(0, 0, top - bottom), -1.0, 0) != Kymo::eOk)
    return Formix::Body();
  // The extrusion has the right height but starts at 0. With bottom 200, top 1200 and baseZ 3000
  // it is 1000 high and ends up between 3200 and 4200.
  body.translate(Formix::Vector3d(0, 0, baseZ + bottom));
  return body;
}

namespace {

std::optional<QorWallModifierPlacement> placementOn(const QorWallBaseline& base,
                                                    const std::vector<QorWallBand>& bands,
                                                    const QorWallModifier& modifier)
{
  // The first fitting band wins. A band with a negative component stands for no component of the
  // style, and a modifier with componentId 0 belongs to it.
  const auto band = std::ranges::find_if(bands, [&](const QorWallBand& b) {
    return b.id == modifier.componentId || (b.component < 0 && modifier.componentId == 0);
  });
  if (band == bands.end() || modifier.length <= 0.0)
    return std::nullopt;
  QorWallModifierPlacement placement{base};
  placement.component = band->component;
  placement.face = modifier.edge == 0 ? band->left : band->right;
  // Along an arc the face runs longer or shorter than the baseline.
  placement.scale =
      base.isArc() ? (base.radius() - base.turn() * placement.face) / base.radius() : 1.0;
  // With radius 1000 and the face at 100, a left turn gives 900 / 1000 = 0.9 and a right turn 1.1.
  // At 0 or below the face would lie on or past the arc's centre, where it has no length; refusing
  // that here lets toPlan divide by the scale.
  if (placement.scale <= 0.0)
    return std::nullopt;
  // Measured along the face, not the baseline, hence the scaled length.
  const double from =
      qorWallModifierAnchorBase(modifier, base.length() * placement.scale) + modifier.startOffset;
  // A backward modifier ends at the point measured to. On a face 4000 long, from the end with
  // offset -500 and length 300, that point is 3500 and the start 3200.
  placement.start =
      modifier.justification == QorWallModifier::kBackward ? from - modifier.length : from;
  // Set, the profile stands out from the face; clear, it lies into it.
  placement.side = (modifier.edge == 0 ? 1.0 : -1.0) * (modifier.mirrored != 0 ? 1.0 : -1.0);
  return placement;
}

} // namespace

double qorWallModifierAnchorBase(const QorWallModifier& modifier, double faceLength)
{
  // Gives the reference point alone; placementOn adds the start offset. Any other code measures
  // from the start.
  switch (modifier.startReference) {
  case QorWallModifier::kFromEnd:
    return faceLength;
  case QorWallModifier::kFromMiddle:
    return faceLength / 2;
  default:
    return 0.0;
  }
}

KyGePoint2d QorWallModifierPlacement::toPlan(const KyGePoint2d& point) const
{
  // Dividing by the scale turns a distance along the face into one along the baseline: at scale
  // 0.9, 450 on the face is 500 on the baseline.
  const KyGePoint3d at = base.offsetPoint((start + point.x) / scale, face + side * point.y);
  return {at.x, at.y};
}

KyGePoint2d QorWallModifierPlacement::fromPlan(const KyGePoint2d& point) const
{
  // The point is lifted to the baseline's height so that the nearest point and the offset are
  // measured within the plan.
  const KyGePoint3d at(point.x, point.y, base.start().z);
  const double along = base.distanceAlong(at);
  const double offset = (at - base.pointAt(along)).dotProduct(base.leftAt(along));
  // Undoes toPlan's steps in reverse order. The side is 1 or -1, so the division just restores the
  // sign.
  return {along * scale - start, (offset - face) / side};
}

std::optional<QorWallModifierPlacement> qorWallModifierPlacement(const QorDbWall& wall,
                                                                 const QorDbWallStyle* style,
                                                                 const QorWallModifier& modifier)
{
  return placementOn(wall.baselineGeometry(), qorWallBands(wall, style), modifier);
}

namespace {

std::optional<QorWallModifierShape> shapeOn(const QorWallBaseline& base,
                                            const std::vector<QorWallBand>& bands,
                                            const QorWallLevels& levels,
                                            const QorDbWallStyle* style,
                                            const QorWallModifier& modifier, int index)
{
  const std::optional<QorWallModifierPlacement> placement = placementOn(base, bands, modifier);
  if (!placement)
    return std::nullopt;
  std::optional<ModifierProfile> profile;
  if (modifier.usesStyle != 0)
    profile = styleProfile(modifier, modifier.length);
  // Also reached when the modifier asks for its style but the style can't be opened or has no
  // profile, so a placed modifier still gets an outline.
  if (!profile)
    profile = plainProfile(modifier.length, modifier.depth);
  QorWallModifierShape shape;
  shape.modifier = index;
  // A band without a component counts as component 0 in the shape and its marker, while the
  // heights below are looked up with the band's own number.
  shape.component = std::max(placement->component, 0);
  shape.edge = modifier.edge;
  // Past the markers' range a modifier draws as its component.
  shape.marker = index < kMostModifiers
                     ? qorWallModifierMarker(shape.component, modifier.edge, index)
                     : (shape.component + 1) * kComponentMarks;
  for (const KyGePoint2d& p : profile->points)
    shape.outline.push_back(placement->toPlan(p));
  shape.visible = std::move(profile->visible);
  std::tie(shape.bottom, shape.top) =
      modifierHeights(modifier, style, placement->component, levels);
  return shape;
}

} // namespace

std::optional<QorWallModifierShape> qorWallModifierShape(const QorDbWall& wall,
                                                         const QorDbWallStyle* style,
                                                         const QorWallModifier& modifier, int index)
{
  return shapeOn(wall.baselineGeometry(), qorWallBands(wall, style), QorWallLevels::of(wall), style,
                 modifier, index);
}

std::vector<QorWallModifierShape> qorWallModifierShapes(const QorDbWall& wall,
                                                        const QorDbWallStyle* style)
{
  std::vector<QorWallModifierShape> shapes;
  const QorWallRecordList<QorWallModifier>& modifiers = wall.data().records().wallModifiers;
  if (modifiers.count() == 0)
    return shapes;
  // Bands, baseline and levels are the same for every modifier, so they are worked out once here
  // rather than by calling qorWallModifierShape in the loop.
  const std::vector<QorWallBand> bands = qorWallBands(wall, style);
  const QorWallBaseline base = wall.baselineGeometry();
  const QorWallLevels levels = QorWallLevels::of(wall);
  // Modifiers without a placement are left out, so a position in the result isn't a wall index;
  // the shape's modifier field holds that.
  for (int i = 0; i < modifiers.count(); ++i)
    if (std::optional<QorWallModifierShape> shape =
            shapeOn(base, bands, levels, style, *modifiers.at(i), i))
      shapes.push_back(std::move(*shape));
  return shapes;
}
