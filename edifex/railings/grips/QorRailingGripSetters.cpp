// QorRailingGripSetters.cpp - typed values applied to a railing: a fixed
// post's place in its segment, a rail extension, an end segment rebuilt.
#include "QorRailingGripSetters.h"

#include <algorithm>
#include <memory>

#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "KyGeLineSeg2d.h"
#include "QorDbRailing.h"
#include "QorGripDimensionsRailingPost.h"
#include "QorGripFactoryRailing.h"

namespace {

// Applies a typed number to a railing and leaves it untouched when the grip, the entity or the
// data needed is missing. The two fixed-post setters share one helper that turns a length from
// either segment end into a distance along the path. The two extension setters share another that
// keeps the rail's extension and the fixed posts in step. An end segment is rebuilt on a copy of
// the path, which goes to the railing only once it is complete, together with vertex heights that
// match it.
Kymo::ErrorStatus railingSetterPlacePost(const QorGripRailingFixedPostPosition* grip,
                                         KyDbEntity* entity, double value, bool fromSegmentStart)
{
  auto* railing = QorDbRailing::cast(entity);
  if (!grip || !railing)
    return Kymo::eInvalidInput;
  // Without the segment the post stands on, nothing says where the length runs.
  double start = 0.0, end = 0.0;
  const auto* set = QorGripDimensionsRailingPost::cast(grip->firstDimensions());
  if (!set || set->getSegmentRange(railing, start, end) != Kymo::eOk)
    return Kymo::eInvalidInput;
  // On a segment running from 2000 to 5000, a typed 1200 gives 3200 from the start or 3800 from
  // the end; a typed 4000 stops at 5000 or at 2000.
  const double distance =
      fromSegmentStart ? std::min(start + value, end) : std::max(end - value, start);
  qorRailingSetPostPosition(*railing, grip->postIndex(), distance);
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus railingSetterExtension(const QorGripRailingExtension* grip, KyDbEntity* entity,
                                         double value, bool isChange)
{
  auto* railing = QorDbRailing::cast(entity);
  if (!grip || !railing)
    return Kymo::eInvalidInput;
  // Read before setExtension overwrites it, since both the new length and the posts' shift derive
  // from it.
  const double old = railing->extension(grip->position(), grip->rail());
  const double length = std::max(isChange ? old + value : value, 0.0);
  // With an old extension of 300, a typed length of 450 moves the posts by 150, and a typed -20 is
  // held at 0 and moves them by -300. A typed change goes to the posts as it stands.
  const double change = isChange ? value : length - old;
  railing->setExtension(grip->position(), grip->rail(), length);
  grip->shiftFixedPosts(*railing, change);
  railing->update();
  return Kymo::eInvalidInput;
}

} // namespace

Kymo::ErrorStatus QorGripDimSetValueRailingFixedPostPreviousLengthNew::setValue(KyDbEntity* entity,
                                                                                double value)
{
  return railingSetterPlacePost(ownGrip(), entity, value, true);
}

Kymo::ErrorStatus QorGripDimSetValueRailingFixedPostNextLengthNew::setValue(KyDbEntity* entity,
                                                                            double value)
{
  return railingSetterPlacePost(ownGrip(), entity, value, false);
}

Kymo::ErrorStatus QorGripDimSetValueRailingExtensionNew::setValue(KyDbEntity* entity, double value)
{
  return railingSetterExtension(ownGrip(), entity, value, false);
}

Kymo::ErrorStatus QorGripDimSetValueRailingExtensionDelta::setValue(KyDbEntity* entity,
                                                                    double value)
{
  return railingSetterExtension(ownGrip(), entity, value, true);
}

Kymo::ErrorStatus qorRailingRebuildEndSegment(KyDbEntity* entity, bool atStart,
                                              QorRailingEndSegmentChange change, double value)
{
  auto* railing = QorDbRailing::cast(entity);
  if (!railing || !railing->path() || railing->path()->numSegments() == 0)
    return Kymo::eInvalidInput;
  auto copy = std::make_unique<QorGePolyline2d>();
  copy->addCurve(*railing->path());
  // The same index serves to remove the old segment and to insert the new one; at the path's end
  // that insertion appends.
  const int s = atStart ? 0 : copy->numSegments() - 1;
  const KyGeCurve2d* curve = copy->segmentAt(s)->curve();
  if (!curve)
    return Kymo::eInvalidInput;
  KyGeInterval range(1e-12);
  curve->getInterval(range);
  std::vector<KyGeVector2d> derivatives;
  // The fixed end is where the end segment joins the rest of the path: the upper parameter of the
  // first segment, the lower one of the last.
  const double at = atStart ? range.upperBound() : range.lowerBound();
  const KyGePoint2d fixed = curve->evalPoint(at, 1, derivatives);
  if (derivatives.empty() || derivatives[0].isZeroLength())
    return Kymo::eInvalidInput;
  // u points from the fixed end towards the moving one. At the start the curve runs into the fixed
  // end, so its tangent is turned round. An arc is thus replaced by a line along its tangent
  // there.
  const KyGeVector2d u = (atStart ? -derivatives[0] : derivatives[0]).normal();
  // Measured along the curve, so an arc's replacement starts from the arc length and not from its
  // chord.
  const double length = curve->length(range.lowerBound(), range.upperBound());
  KyGePoint2d moving;
  switch (change) {
  case QorRailingEndSegmentChange::kLength:
    moving = fixed + u * value;
    break;
  case QorRailingEndSegmentChange::kLengthChange:
    // A change of -1200 on a segment of 1000 gives 0, which puts the moving end on the fixed one
    // and drops the segment below.
    moving = fixed + u * std::max(length + value, 0.0);
    break;
  case QorRailingEndSegmentChange::kTurn:
    moving = fixed + KyGeVector2d(u).rotateBy(value) * length;
    break;
  }
  // The curve belongs to this segment, so all that is needed from it has been read before this
  // line.
  copy->removeSegment(s);
  // The vertices keep their heights; a segment typed away takes its end's along.
  std::vector<double> heights = railing->vertexElevations();
  if (!moving.isEqualTo(fixed)) {
    // The line keeps the path's direction: at the start it runs into the fixed end, at the end out
    // of it.
    auto line = atStart ? std::make_unique<KyGeLineSeg2d>(moving, fixed)
                        : std::make_unique<KyGeLineSeg2d>(fixed, moving);
    copy->insertSegment(s, std::make_unique<QorGeSegment2d>(std::move(line)));
  } else if (!heights.empty()) {
    // One segment less means one vertex less, so the height of the vertex that went must go too,
    // or the rest would shift by one.
    heights.erase(atStart ? heights.begin() : heights.end() - 1);
  }
  const Kymo::ErrorStatus es = heights.empty()
                                   ? railing->setPath(std::move(copy))
                                   : railing->setPathAndElevations(std::move(copy), heights);
  return es == Kymo::eOk ? Kymo::eOk : Kymo::eInvalidInput;
}
