// QorDbEntityCurve.cpp - the host's curve queries and edits of family
// entities, answered by the temporary curve of the implementation object.
#include <initializer_list>
#include <utility>

#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbSpline.h"
#include "KyGeContext.h"
#include "KyRxHost.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbEntity.h"
#include "QorGeCurveSampling.h"

namespace {
// Text numbers that announce hands to qorCoreMessage. Each is paired with a command name where an
// edit calls announce, so a new notice needs both a number here and a pair there.
constexpr unsigned kOffsetNotice = 13811;
constexpr unsigned kBreakNotice = 13813;
constexpr unsigned kTrimNotice = 13814;
constexpr unsigned kExtendNotice = 13767;

/// Tells the user, before an edit of the entity's curve, what the running command does to it.
void announce(std::initializer_list<std::pair<const char*, unsigned>> notices)
{
  // Without editor services there is no running command to ask about, so the edit goes on without
  // a notice.
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  if (!editor)
    return;
  // The loop doesn't stop at a match: every listed command that is current prints its text. The
  // text goes through "%s", so a percent sign in a message is printed and not read as a format.
  for (const auto& [command, text] : notices)
    if (editor->isCurrentCommand(command))
      kyutPrintf("%s", qorCoreMessage(text).c_str());
}

/// A polyline's derivative with any rise out of its plane taken off.
Kymo::ErrorStatus derivativeInPlane(const KyDbPolyline& polyline, double param, KyGeVector3d& deriv)
{
  KyGeVector3d along;
  // On failure the polyline's status is passed on and deriv keeps what the caller had in it.
  if (auto es = polyline.getFirstDeriv(param, along); es != Kymo::eOk)
    return es;
  // In plane coordinates the normal is the z axis, so clearing z removes just the part along the
  // normal. With normal (0, 0, 1), a derivative of (3, 4, 5) becomes (3, 4, 0). The length of the
  // in-plane part is kept; nothing is normalized.
  KyGeMatrix3d toPlane;
  toPlane.setToWorldToPlane(polyline.normal());
  along.transformBy(toPlane);
  along.z = 0.0;
  KyGeMatrix3d toWorld;
  toWorld.setToPlaneToWorld(polyline.normal());
  deriv = along.transformBy(toWorld);
  return Kymo::eOk;
}

/// The edit of the entity's temporary curve, whose results take the
/// entity's properties; `plain` answers without a curve.
template <class Edit, class Plain>
Kymo::ErrorStatus editCurve(const QorDbEntity& entity, KyDbCurves& curves, Edit edit, Plain plain)
{
  // Owned here and destroyed on return, so whatever the edit puts into curves must not depend on
  // this object staying alive.
  const std::unique_ptr<KyDbCurve> curve = entity.createCurve();
  // What plain() adds is returned as it is; the property loop below is not run for it.
  if (!curve)
    return plain();
  // Marks where the new results begin, since the caller may pass a list that already holds curves.
  // With 2 curves on entry and 3 added, only indices 2 to 4 take the entity's properties. This
  // relies on the edit appending and leaving earlier entries in place.
  const std::size_t from = curves.size();
  const Kymo::ErrorStatus es = edit(*curve);
  // Runs whatever the status is, so curves added before an edit reported failure also carry the
  // properties.
  for (std::size_t i = from; i < curves.size(); ++i)
    curves[i]->setPropertiesFrom(entity, true);
  return es;
}

} // namespace

// ---- the curve queries ----

template <class Query, class Fallback>
auto QorDbEntity::askCurve(Query query, Fallback fallback) const
{
  // A new curve is made for each call and dies when the call returns. A query must therefore give
  // back a value or fill the caller's variables, never a pointer or reference into the curve.
  const std::unique_ptr<KyDbCurve> curve = createCurve();
  // Just one of the two callables runs. Both must return compatible types, because the conditional
  // expression fixes the deduced return type.
  return curve ? query(*curve) : fallback();
}

bool QorDbEntity::isClosed() const
{
  // The fallback names KyDbCurve:: explicitly, which calls the base version directly. An
  // unqualified isClosed() would come back to this override and recurse without end. The other
  // fallbacks to the host are qualified for the same reason.
  return askCurve([](const KyDbCurve& c) { return c.isClosed(); },
                  [this] { return KyDbCurve::isClosed(); });
}

bool QorDbEntity::isPeriodic() const
{
  return askCurve([](const KyDbCurve& c) { return c.isPeriodic(); },
                  [this] { return KyDbCurve::isPeriodic(); });
}

bool QorDbEntity::isPlanar() const
{
  // Unlike the two queries above, this doesn't ask the host without a curve: the answer is simply
  // false.
  return askCurve([](const KyDbCurve& c) { return c.isPlanar(); }, [] { return false; });
}

Kymo::ErrorStatus QorDbEntity::getPlane(KyGePlane& plane) const
{
  // Matches isPlanar: without a curve there is no plane to give, and plane is left untouched.
  return askCurve([&](const KyDbCurve& c) { return c.getPlane(plane); },
                  [] { return Kymo::eNotApplicable; });
}

// The plain queries: the curve's answer, or the host's own without a curve.
#define QOR_ASK_CURVE(CALL)                                                                        \
  return askCurve([&](const KyDbCurve& c) { return c.CALL; }, [&] { return KyDbCurve::CALL; })

Kymo::ErrorStatus QorDbEntity::getStartParam(double& param) const
{
  // The macro supplies the whole return statement and pastes the call into both lambdas. They
  // capture by reference, which holds because askCurve runs one of them before this method
  // returns.
  QOR_ASK_CURVE(getStartParam(param));
}

Kymo::ErrorStatus QorDbEntity::getEndParam(double& param) const
{
  QOR_ASK_CURVE(getEndParam(param));
}

Kymo::ErrorStatus QorDbEntity::getStartPoint(KyGePoint3d& point) const
{
  QOR_ASK_CURVE(getStartPoint(point));
}

Kymo::ErrorStatus QorDbEntity::getEndPoint(KyGePoint3d& point) const
{
  QOR_ASK_CURVE(getEndPoint(point));
}

Kymo::ErrorStatus QorDbEntity::getPointAtParam(double param, KyGePoint3d& point) const
{
  QOR_ASK_CURVE(getPointAtParam(param, point));
}

Kymo::ErrorStatus QorDbEntity::getDistAtParam(double param, double& dist) const
{
  QOR_ASK_CURVE(getDistAtParam(param, dist));
}

Kymo::ErrorStatus QorDbEntity::getParamAtDist(double dist, double& param) const
{
  // Written out because the two sides differ: the temporary curve is measured by
  // qorGetParamAtDistance, while only the fallback uses the host's getParamAtDist.
  return askCurve([&](const KyDbCurve& c) { return qorGetParamAtDistance(c, dist, param); },
                  [&] { return KyDbCurve::getParamAtDist(dist, param); });
}

Kymo::ErrorStatus QorDbEntity::getDistAtPoint(const KyGePoint3d& point, double& dist) const
{
  QOR_ASK_CURVE(getDistAtPoint(point, dist));
}

Kymo::ErrorStatus QorDbEntity::getPointAtDist(double dist, KyGePoint3d& point) const
{
  QOR_ASK_CURVE(getPointAtDist(dist, point));
}

Kymo::ErrorStatus QorDbEntity::getSecondDeriv(double param, KyGeVector3d& deriv) const
{
  QOR_ASK_CURVE(getSecondDeriv(param, deriv));
}

Kymo::ErrorStatus QorDbEntity::getClosestPointTo(const KyGePoint3d& given, KyGePoint3d& closest,
                                                 bool extend) const
{
  QOR_ASK_CURVE(getClosestPointTo(given, closest, extend));
}

Kymo::ErrorStatus QorDbEntity::getClosestPointTo(const KyGePoint3d& given,
                                                 const KyGeVector3d& direction,
                                                 KyGePoint3d& closest, bool extend) const
{
  QOR_ASK_CURVE(getClosestPointTo(given, direction, closest, extend));
}

Kymo::ErrorStatus QorDbEntity::getArea(double& area) const
{
  QOR_ASK_CURVE(getArea(area));
}

#undef QOR_ASK_CURVE

Kymo::ErrorStatus QorDbEntity::getParamAtPoint(const KyGePoint3d& point, double& param) const
{
  // Kept in a local instead of going through askCurve, as the end tests below put further
  // questions to the same curve.
  const std::unique_ptr<KyDbCurve> curve = createCurve();
  if (!curve)
    return KyDbCurve::getParamAtPoint(point, param);
  const Kymo::ErrorStatus es = curve->getParamAtPoint(point, param);
  // Only eInvalidInput leads to the end tests. Success and every other error go back unchanged.
  if (es != Kymo::eInvalidInput)
    return es;
  // The ends count as on the curve even where the curve's own test disagrees.
  KyGePoint3d end;
  // The start is tested first, so on a curve whose ends coincide the shared point gives the start
  // parameter.
  if (curve->getStartPoint(end) == Kymo::eOk && end.isEqualTo(point))
    return curve->getStartParam(param);
  if (curve->getEndPoint(end) == Kymo::eOk && end.isEqualTo(point))
    return curve->getEndParam(param);
  // The point is neither end, so the curve's first answer, eInvalidInput, stands.
  return es;
}

Kymo::ErrorStatus QorDbEntity::getFirstDeriv(double param, KyGeVector3d& deriv) const
{
  const std::unique_ptr<KyDbCurve> curve = createCurve();
  if (!curve)
    return KyDbCurve::getFirstDeriv(param, deriv);
  // Polylines and lines get their own treatment; any other curve answers for itself.
  if (const auto* polyline = KyDbPolyline::cast(curve.get()))
    return derivativeInPlane(*polyline, param, deriv);
  const auto* line = KyDbLine::cast(curve.get());
  if (!line)
    return curve->getFirstDeriv(param, deriv);
  double start = 0, end = 0;
  line->getStartParam(start);
  line->getEndParam(end);
  // Widens the range at both ends, so a parameter that misses an end by rounding still counts as
  // on the line.
  const double tolerance = KyGeContext::gTol.equalPoint();
  // The direction is the same all along a line, so param only decides the range. The result has
  // unit length: from (0, 0, 0) to (3, 4, 0) it is (0.6, 0.8, 0).
  if (param >= start - tolerance && param <= end + tolerance)
    deriv = (line->endPoint() - line->startPoint()).normal();
  return Kymo::eOk;
}

// ---- the curve edits: what they make carries this entity's properties ----

Kymo::ErrorStatus QorDbEntity::getOrthoProjectedCurve(const KyGePlane& plane,
                                                      std::unique_ptr<KyDbCurve>& projected) const
{
  return askCurve(
      [&](const KyDbCurve& c) {
        const Kymo::ErrorStatus es = c.getOrthoProjectedCurve(plane, projected);
        // Tests the pointer and not the status, since the call may leave no curve to set
        // properties on.
        if (projected)
          projected->setPropertiesFrom(*this, true);
        return es;
      },
      [&] { return KyDbCurve::getOrthoProjectedCurve(plane, projected); });
}

Kymo::ErrorStatus QorDbEntity::getProjectedCurve(const KyGePlane& plane,
                                                 const KyGeVector3d& direction,
                                                 std::unique_ptr<KyDbCurve>& projected) const
{
  return askCurve(
      [&](const KyDbCurve& c) {
        const Kymo::ErrorStatus es = c.getProjectedCurve(plane, direction, projected);
        if (projected)
          projected->setPropertiesFrom(*this, true);
        return es;
      },
      [&] { return KyDbCurve::getProjectedCurve(plane, direction, projected); });
}

Kymo::ErrorStatus QorDbEntity::getSpline(std::unique_ptr<KyDbSpline>& spline) const
{
  return askCurve(
      [&](const KyDbCurve& c) {
        const Kymo::ErrorStatus es = c.getSpline(spline);
        if (spline)
          spline->setPropertiesFrom(*this, true);
        return es;
      },
      [&] { return KyDbCurve::getSpline(spline); });
}

Kymo::ErrorStatus QorDbEntity::getOffsetCurves(double distance, KyDbCurves& curves) const
{
  // Printed before the curve is created, so the user sees the notice even if the offset then fails
  // or falls back to the host.
  announce({{"OFFSET", kOffsetNotice}});
  // The list is passed twice on purpose: the lambda appends to it, and editCurve compares its size
  // before and after to find the new curves.
  return editCurve(
      *this, curves, [&](const KyDbCurve& c) { return c.getOffsetCurves(distance, curves); },
      [&] { return KyDbCurve::getOffsetCurves(distance, curves); });
}

Kymo::ErrorStatus QorDbEntity::getOffsetCurvesGivenPlaneNormal(const KyGeVector3d& normal,
                                                               double distance,
                                                               KyDbCurves& curves) const
{
  announce({{"OFFSET", kOffsetNotice}});
  // Without a curve the plain offset answers, whatever the normal.
  return editCurve(
      *this, curves,
      [&](const KyDbCurve& c) {
        return c.getOffsetCurvesGivenPlaneNormal(normal, distance, curves);
      },
      [&] { return KyDbCurve::getOffsetCurves(distance, curves); });
}

Kymo::ErrorStatus QorDbEntity::getSplitCurves(const std::vector<double>& params,
                                              KyDbCurves& curves) const
{
  // Both commands split curves through this call, so both are listed and the one that is running
  // picks the text.
  announce({{"BREAK", kBreakNotice}, {"TRIM", kTrimNotice}});
  return editCurve(
      *this, curves, [&](const KyDbCurve& c) { return c.getSplitCurves(params, curves); },
      [&] { return KyDbCurve::getSplitCurves(params, curves); });
}

Kymo::ErrorStatus QorDbEntity::getSplitCurves(const std::vector<KyGePoint3d>& points,
                                              KyDbCurves& curves) const
{
  announce({{"BREAK", kBreakNotice}, {"TRIM", kTrimNotice}});
  // Same path as the split by parameters; the points go to the curve as given, without being
  // turned into parameters here.
  return editCurve(
      *this, curves, [&](const KyDbCurve& c) { return c.getSplitCurves(points, curves); },
      [&] { return KyDbCurve::getSplitCurves(points, curves); });
}

// The temporary curve is extended and let go: the answer says whether the
// entity's axis could run on that far.
Kymo::ErrorStatus QorDbEntity::extend(double newParam)
{
  announce({{"EXTEND", kExtendNotice}});
  // Doesn't use editCurve: an extension yields only a status, with no new curves to take
  // properties.
  const std::unique_ptr<KyDbCurve> curve = createCurve();
  return curve ? curve->extend(newParam) : KyDbCurve::extend(newParam);
}

Kymo::ErrorStatus QorDbEntity::extend(bool extendStart, const KyGePoint3d& toPoint)
{
  announce({{"EXTEND", kExtendNotice}});
  const std::unique_ptr<KyDbCurve> curve = createCurve();
  // With a curve, its status is the whole result and this entity's own data is not changed.
  // Without one, the host's extend acts on the entity itself.
  return curve ? curve->extend(extendStart, toPoint) : KyDbCurve::extend(extendStart, toPoint);
}
