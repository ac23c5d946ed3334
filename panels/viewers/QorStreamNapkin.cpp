// QorStreamNapkin.cpp - the stroke generator of the sketch stream.
#include "QorStreamNapkin.h"

#include <cstdlib>
#include <numbers>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbPolyline.h"
#include "KyGeCircArc3d.h"
#include "KyGeLineSeg3d.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorGeCurveSampling.h"
#include "QorLayers.h"
#include "QorPanelsApp.h"

// Turns the lines and arcs drawn into the stream into wobbling polylines, as if sketched by hand.
// The primitives end in `stroke`, which settles step and amplitude by the curve's length; for each
// pass `strokePoints` then scatters points along the curve and `strokeEntity` makes a polyline of
// them. The results take the stream's current properties and join the output list given at
// construction. Step, amplitude, passes and style are read at each stroke, so a change affects
// later primitives only.
KYRX_DEFINE_MEMBERS(QorStreamNapkin, QorStreamKymo, kQorRxProxyFlags, nullptr)
QOR_CLASS_INFO(QorStreamNapkin, QorStreamKymo, gQorPanelsModule, -1, -1);

namespace {

// The kind has to match the curve's real class: for `kStrokeArc` the stroke methods cast the curve
// to `KyGeCircArc3d` without a check.
constexpr int kStrokeLine = 1;
constexpr int kStrokeArc = 2;

/// A uniform number from 0 to 1 made of 0 .. 32767, however large the
/// generator's range; any sequence serves, so the stream leaves the seed alone.
double randomUnit()
{
  return (std::rand() % 32768) / 32767.0;
}

/// The curve's point at a parameter from its start.
KyGePoint3d pointAt(const KyGeCurve3d& curve, double parameter)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  return curve.evalPoint(interval.lowerBound() + parameter);
}

/// The direction a stroke runs at the parameter, with a side vector across
/// it; both unit length. An arc's tangent is taken reversed.
void strokeFrame(const KyGeCurve3d& curve, double parameter, int kind, const KyGePoint3d& start,
                 const KyGePoint3d& end, KyGeVector3d& tangent, KyGeVector3d& side)
{
  // A line's direction comes from its end points alone, so the parameter is ignored and one frame
  // serves the whole line.
  if (kind == kStrokeLine) {
    tangent = end - start;
  } else {
    KyGeInterval interval;
    curve.getInterval(interval);
    tangent = -curve.derivAt(interval.lowerBound() + parameter, 1);
  }
  tangent.normalize();
  side = tangent.perpVector().normal();
}

} // namespace

QorStreamNapkin::QorStreamNapkin(KyDbDatabase* database, Entities* output)
    : QorStreamKymo(database), mOutput(output)
{
}

int QorStreamNapkin::setParameters(double step, double amplitude, double thirdLength, int passes,
                                   bool overshoot)
{
  mStep = step;
  mAmplitude = amplitude;
  mThirdLength = thirdLength;
  mPasses = passes;
  mOvershoot = overshoot;
  return 0;
}

int QorStreamNapkin::setStyle(int style)
{
  mStyle = style;
  return 0;
}

// The pointers are borrowed: the output list keeps ownership, and they hold only as long as it
// keeps the entities. Without a list the result is empty.
std::vector<KyDbEntity*> QorStreamNapkin::entities() const
{
  std::vector<KyDbEntity*> out;
  if (mOutput)
    for (const auto& entity : *mOutput)
      out.push_back(entity.get());
  return out;
}

KyDbDatabase* QorStreamNapkin::targetDatabase() const
{
  return database() ? database() : hostApplicationServices()->workingDatabase();
}

void QorStreamNapkin::applyProperties(KyDbEntity& entity) const
{
  KyDbDatabase* db = targetDatabase();
  if (!db)
    return;
  // Both ids start null, so a failed binding and one that yields no id end alike in the fallback,
  // layer zero or the continuous linetype.
  KyDbObjectId layer, linetype;
  if (qorBindXrefLayer(currentLayer(), *db, layer) != Kymo::eOk || layer.isNull())
    layer = db->layerZero();
  if (currentLinetype().isNull() ||
      qorBindXrefLinetype(currentLinetype(), *db, linetype) != Kymo::eOk || linetype.isNull())
    linetype = db->continuousLinetype();
  entity.setLayer(layer);
  entity.setLinetype(linetype);
  entity.setLineWeight(currentLineWeight());
  entity.setLinetypeScale(currentLinetypeScale());
  entity.setColor(currentColor());
  KyDbObjectId plotStyle;
  // The call fills `plotStyle` as well as returning the type, so it stands before
  // `setPlotStyleName` instead of among its arguments, whose evaluation order is not fixed.
  const int type = currentPlotStyle(plotStyle);
  entity.setPlotStyleName(static_cast<KyDb::PlotStyleNameType>(type), plotStyle);
}

void QorStreamNapkin::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  stroke(KyGeLineSeg3d(from, to), 1.0, kStrokeLine);
}

void QorStreamNapkin::polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed,
                                        int, const KyGeVector3d*)
{
  // Each segment is stroked by itself, with its own length test and its own wobble, and meets its
  // neighbour at the shared vertex. Fewer than two points draw nothing.
  for (std::uint32_t i = 1; i < count; ++i)
    linePrimitive(points[i - 1], points[i]);
  // With two points the closing segment would only retrace the first one.
  if (closed && count > 2)
    linePrimitive(points[count - 1], points[0]);
}

void QorStreamNapkin::circArcPrimitive(const KyGeCircArc3d& arc)
{
  // A full circle spans 2 pi from its start back to it.
  stroke(arc, arc.endAng() - arc.startAng(), kStrokeArc);
}

void QorStreamNapkin::stroke(const KyGeCurve3d& curve, double parameterLength, int kind)
{
  if (!mOutput)
    return;
  KyGeInterval interval;
  curve.getInterval(interval);
  const double length =
      curve.length(interval.lowerBound(), interval.lowerBound() + parameterLength);
  // A curve shorter than one step is kept as a single clean entity, whatever the number of passes.
  if (length < mStep) {
    if (std::unique_ptr<KyDbEntity> plain = qorCreateEntityFromCurve3d(curve)) {
      applyProperties(*plain);
      mOutput->push_back(std::move(plain));
    }
    return;
  }
  double step = mStep, amplitude = mAmplitude;
  // Short curves get finer strokes, or their wobble would swamp them.
  if (mStyle == 0 && length < 10 * mStep) {
    step = 0.1 * length;
    amplitude = 0.005 * length;
  } else if (mStyle == 1 && length < 15 * mStep) {
    step = 0.075 * length;
    amplitude = 0.01 * length;
  } else if (mStyle == 2 && length < 20 * mStep) {
    step = 0.05 * length;
    amplitude = 0.015 * length;
  }
  // Every pass draws new random numbers, so the passes give different polylines over the same
  // curve.
  for (int pass = 0; pass < mPasses; ++pass) {
    const std::vector<KyGePoint3d> points =
        strokePoints(curve, parameterLength, kind, length, step, amplitude);
    if (std::unique_ptr<KyDbEntity> polyline =
            strokeEntity(points, curve, parameterLength, kind, amplitude)) {
      applyProperties(*polyline);
      mOutput->push_back(std::move(polyline));
    }
  }
}

std::vector<KyGePoint3d> QorStreamNapkin::strokePoints(const KyGeCurve3d& curve,
                                                       double parameterLength, int kind,
                                                       double length, double step,
                                                       double amplitude) const
{
  const KyGePoint3d start = pointAt(curve, 0.0), end = pointAt(curve, parameterLength);
  // Maps 0 .. 1 onto -amplitude .. +amplitude, so a point may fall on either side of the curve.
  const auto offset = [amplitude] { return (2 * randomUnit() - 1) * amplitude; };
  KyGeVector3d t, n;
  strokeFrame(curve, 0.0, kind, start, end, t, n);
  std::vector<KyGePoint3d> points;
  if (mOvershoot)
    points.push_back(start - t * (randomUnit() * step) + n * offset());
  // The true start and end go in without an offset, so strokes that share a corner still meet
  // there. They also guarantee at least two points.
  points.push_back(start);
  double walked = 0.0, last = 0.0;
  while (true) {
    walked += randomUnit() * step;
    if (walked > length)
      break;
    // Converts distance walked into a parameter, which is proportional on lines and circular arcs.
    // On a half circle of radius 10, about 31.4 long, 15.7 walked gives pi / 2.
    last = walked / length * parameterLength;
    if (kind == kStrokeArc)
      strokeFrame(curve, last, kind, start, end, t, n);
    points.push_back(pointAt(curve, last) + n * offset());
  }
  points.push_back(end);
  if (mOvershoot) {
    if (kind == kStrokeArc) {
      strokeFrame(curve, last, kind, start, end, t, n);
      n = -n;
    }
    points.push_back(end + t * (randomUnit() * step) + n * offset());
  }
  // The side vector need not lie in the arc's plane, so the points are brought back into it;
  // `strokeEntity` keeps only two coordinates and would lose any height.
  if (kind == kStrokeArc) {
    const auto& arc = static_cast<const KyGeCircArc3d&>(curve);
    const KyGePlane plane(arc.center(), arc.normal());
    for (KyGePoint3d& p : points)
      p = p.orthoProject(plane);
  }
  return points;
}

std::unique_ptr<KyDbEntity> QorStreamNapkin::strokeEntity(const std::vector<KyGePoint3d>& points,
                                                          const KyGeCurve3d& curve,
                                                          double parameterLength, int kind,
                                                          double amplitude) const
{
  const KyGePoint3d start = pointAt(curve, 0.0), end = pointAt(curve, parameterLength);
  KyGePoint3d origin = start;
  KyGeVector3d x, y;
  if (kind == kStrokeArc) {
    const KyGeVector3d normal = static_cast<const KyGeCircArc3d&>(curve).normal().normal();
    // The x axis runs from the start to the arc's middle, not to its end, because on a full circle
    // start and end coincide. With y as normal cross x, the third axis comes out as the arc's
    // normal.
    origin = pointAt(curve, parameterLength / 2);
    x = (origin - start).normal();
    y = -x.crossProduct(normal);
  } else {
    // The same arguments as in `strokePoints` give the same side vector, so the offsets lie in
    // this plane. A point 3 along and 0.1 aside becomes (3, 0.1).
    strokeFrame(curve, 0.0, kind, start, end, x, y);
  }
  // The frame's third axis is x cross y, so that the points keep their place.
  const KyGeVector3d z = x.crossProduct(y).normal();
  auto polyline = std::make_unique<KyDbPolyline>();
  for (const KyGePoint3d& p : points)
    polyline->addVertexAt(polyline->numVerts(),
                          KyGePoint2d((p - origin).dotProduct(x), (p - origin).dotProduct(y)));
  polyline->transformBy(KyGeMatrix3d::alignCoordSys(KyGePoint3d(), KyGeVector3d::kXAxis,
                                                    KyGeVector3d::kYAxis, KyGeVector3d::kZAxis,
                                                    origin, x, y, z));
  const int vertices = static_cast<int>(polyline->numVerts());
  // The stroke swells from nothing to a random width and back over its first two segments, and
  // again over its last two. In short polylines these overlap and the later calls win: with four
  // vertices, segment 1 ends up running from 0 to `w2`.
  const double w1 = randomUnit() * amplitude;
  polyline->setWidthsAt(0, 0.0, w1);
  polyline->setWidthsAt(1, w1, 0.0);
  const double w2 = randomUnit() * amplitude;
  if (vertices >= 3)
    polyline->setWidthsAt(vertices - 3, 0.0, w2);
  if (vertices >= 2)
    polyline->setWidthsAt(vertices - 2, w2, 0.0);
  return polyline;
}
