// KymoCurveEditCommands.cpp - BREAK, TRIM and EXTEND.
#include "KymoCurveEditCommands.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbObject.h"
#include "KyDbPolyline.h"
#include "KyEdSelection.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

/// The curve picked and where on it.
struct PickedCurve {
  KyDbObjectId id;
  // Need not lie exactly on the curve; paramNear moves it there.
  KyGePoint3d at;
};

std::optional<PickedCurve> pickCurve(const char* prompt)
{
  ads_name name{};
  double at[3] = {};
  // Enter without a pick counts as no pick too, and the command ends.
  if (kyedEntSel(prompt, name, at) != kKyEdNormal)
    return std::nullopt;
  PickedCurve picked{{}, KyGePoint3d(at[0], at[1], at[2])};
  kydbGetObjectId(picked.id, name);
  return picked;
}

/// The parameter of the curve's point nearest to the point.
Kymo::ErrorStatus paramNear(const KyDbCurve& curve, const KyGePoint3d& point, double& param)
{
  // Goes by way of the nearest point because a picked or typed point is seldom exactly on the
  // curve, and the parameter is asked for a point that is.
  KyGePoint3d on;
  if (auto es = curve.getClosestPointTo(point, on, false); es != Kymo::eOk)
    return es;
  return curve.getParamAtPoint(on, param);
}

/// Gives the curve the shape of a piece cut from it: lines, arcs and lightweight polylines.
Kymo::ErrorStatus takeShape(KyDbCurve& curve, const KyDbCurve& piece)
{
  // Only geometry is copied into the existing object, so it keeps its id and whatever is not set
  // here.
  if (auto* line = KyDbLine::cast(&curve)) {
    const auto* from = KyDbLine::cast(&piece);
    if (!from)
      return Kymo::eWrongObjectType;
    line->setStartPoint(from->startPoint());
    return line->setEndPoint(from->endPoint());
  }
  // A piece of an arc lies on the same circle, so the two angles are enough.
  if (auto* arc = KyDbArc::cast(&curve)) {
    const auto* from = KyDbArc::cast(&piece);
    if (!from)
      return Kymo::eWrongObjectType;
    arc->setStartAngle(from->startAngle());
    return arc->setEndAngle(from->endAngle());
  }
  auto* polyline = KyDbPolyline::cast(&curve);
  const auto* from = KyDbPolyline::cast(&piece);
  if (!polyline || !from)
    return Kymo::eNotApplicable;
  // Vertices go from the last to the first, then the piece's are appended in order, each with its
  // own bulge and widths.
  while (polyline->numVerts() > 0)
    polyline->removeVertexAt(polyline->numVerts() - 1);
  for (const KyDbPolyline::Vertex& vertex : from->vertices())
    polyline->addVertexAt(polyline->numVerts(), vertex.point, vertex.bulge, vertex.startWidth,
                          vertex.endWidth);
  return Kymo::eOk;
}

/// Cuts the part between the parameters out of the open curve: the curve
/// keeps what lies before it, a new curve takes what lies after it. The new
/// piece joins the drawing while the curve is open for write, so that what
/// watches the curve sees both pieces when it hears of the change.
bool cutOut(KyDbObjectId id, double from, double to)
{
  KyDbOpenGuard<KyDbCurve> curve(id, KyDbOpenMode::eForWrite);
  if (!curve)
    return kymoFailed("change", "that object", curve.status());
  double start = 0.0, end = 0.0;
  curve->getStartParam(start);
  curve->getEndParam(end);
  if (curve->isClosed())
    return kymoFailed("cut", "a closed curve", Kymo::eNotApplicable);
  // Scales with the parameter range but never drops below 1e-9: a range of 5 gives 5e-9, a range
  // of 0.5 gives 1e-9. A cut this close to an end counts as reaching it, so no sliver is kept
  // there.
  const double tolerance = 1e-9 * std::max(1.0, end - start);
  const bool keepsHead = from > start + tolerance;
  const bool keepsTail = to < end - tolerance;
  if (!keepsHead && !keepsTail)
    return kymoFailed("cut", "the whole curve", Kymo::eInvalidInput);
  // The parameters must ascend, so callers pass from no greater than to. On a curve running from 0
  // to 10, cutting 4 to 7 splits it into 0-4, 4-7 and 7-10; the first and last are used and the
  // middle one is dropped with the list.
  std::vector<double> params;
  if (keepsHead)
    params.push_back(from);
  if (keepsTail)
    params.push_back(to);
  KyDbCurves pieces;
  if (auto es = curve->getSplitCurves(params, pieces); es != Kymo::eOk)
    return kymoFailed("cut", "that curve", es);
  std::unique_ptr<KyDbEntity> tail = keepsTail ? std::move(pieces.back()) : nullptr;
  // Points at the piece the existing curve will take: the first one, or the tail when the cut
  // reaches the start. It owns nothing; pieces or tail keeps the object alive until the shape is
  // copied.
  const KyDbEntity* head = keepsHead ? pieces.front().get() : tail.get();
  // Only a cut inside the curve adds an object. One that reaches an end just shortens the curve.
  if (keepsHead && keepsTail) {
    KyDbObjectId added;
    if (auto es = kymoAppend(std::move(tail), added); es != Kymo::eOk)
      return kymoFailed("add", "the piece", es);
  }
  // Failing here after the tail was added leaves no stray piece, because the false result aborts
  // the caller's transaction.
  if (auto es = takeShape(*curve, *KyDbCurve::cast(head)); es != Kymo::eOk)
    return kymoFailed("cut", "that curve", es);
  return true;
}

bool breakCurve()
{
  const auto picked = pickCurve("\nSelect the curve at the first break point: ");
  if (!picked)
    return false;
  // An empty answer is replaced by the picked point below, which makes both parameters equal.
  const auto second = kymoAskPoint("second break point <the same>", 0);
  KyDbOpenGuard<KyDbCurve> curve(picked->id, KyDbOpenMode::eForRead);
  if (!curve) {
    return kymoFailed("break", "that object", curve.status());
  }
  double first = 0.0, other = 0.0;
  if (paramNear(*curve, picked->at, first) != Kymo::eOk ||
      paramNear(*curve, second.value_or(picked->at), other) != Kymo::eOk) {
    return kymoFailed("break", "that object", Kymo::eNotApplicable);
  }
  // Closed before cutOut, which opens the same object for write.
  curve.close();
  // The points may be given in either order: 7 then 4 still cuts from 4 to 7.
  if (!cutOut(picked->id, std::min(first, other), std::max(first, other)))
    return false;
  kyutPrintf("\nCurve broken.");
  return true;
}

bool trimCurve()
{
  const auto picked = pickCurve("\nSelect the curve on the part to cut away: ");
  if (!picked)
    return false;
  const auto cut = kymoAskPoint("cutting point");
  if (!cut)
    return false;
  KyDbOpenGuard<KyDbCurve> curve(picked->id, KyDbOpenMode::eForRead);
  double away = 0.0, at = 0.0, start = 0.0, end = 0.0;
  // The open test comes first so that a failed open never reaches paramNear; the message then
  // carries the open status instead of eNotApplicable.
  if (!curve || paramNear(*curve, picked->at, away) != Kymo::eOk ||
      paramNear(*curve, *cut, at) != Kymo::eOk) {
    return kymoFailed("trim", "that object", curve ? Kymo::eNotApplicable : curve.status());
  }
  curve->getStartParam(start);
  curve->getEndParam(end);
  curve.close();
  // The picked side goes. On 0 to 10 with the cutting point at 6, a pick at 8 removes 6 to 10 and
  // a pick at 2 removes 0 to 6. Equal parameters count as the start side.
  const bool tailGoes = away > at;
  if (!cutOut(picked->id, tailGoes ? at : start, tailGoes ? end : at))
    return false;
  kyutPrintf("\nCurve trimmed.");
  return true;
}

bool extendCurve()
{
  const auto picked = pickCurve("\nSelect the curve near the end to extend: ");
  if (!picked)
    return false;
  const auto to = kymoAskPoint("point to extend to");
  if (!to)
    return false;
  // Opened for write at once, since the curve is changed here directly and not through cutOut.
  KyDbOpenGuard<KyDbCurve> curve(picked->id, KyDbOpenMode::eForWrite);
  if (!curve) {
    return kymoFailed("extend", "that object", curve.status());
  }
  KyGePoint3d start, end;
  curve->getStartPoint(start);
  curve->getEndPoint(end);
  // Compares straight distances from the pick, not lengths along the curve; a tie extends the end.
  const bool atStart = picked->at.distanceTo(start) < picked->at.distanceTo(end);
  if (auto es = curve->extend(atStart, *to); es != Kymo::eOk) {
    return kymoFailed("extend", "that curve", es, "the point isn't on its continuation");
  }
  kyutPrintf("\nCurve extended.");
  return true;
}

} // namespace

void addCurveEditCommands(KymoShell& shell)
{
  // Each command runs as one undo group and one transaction, so a false return at any step takes
  // back what was already changed.
  shell.addCommand("BREAK", [] { return kymoChangeDrawing(breakCurve); });
  shell.addCommand("TRIM", [] { return kymoChangeDrawing(trimCurve); });
  shell.addCommand("EXTEND", [] { return kymoChangeDrawing(extendCurve); });
}
