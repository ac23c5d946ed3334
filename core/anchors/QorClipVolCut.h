// QorClipVolCut.h - the pieces of a clip volume's cut: its zones (the plan
// region split at the subdivision distances), each zone's outline curves and
// body, and the markers that tell a zone's records and faces apart.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "KyGeLineSeg2d.h"
#include "KyGePoint2d.h"

namespace Formix {
class Body;
}
class KyGeMatrix3d;
class QorGraphicsStorage;
class QorImpClipVol;

/// True when the midpoint of every edge of the closed polygon through the
/// points lies on the curve (0.01 apart at most); two points make one edge;
/// no points: true.
bool qorPolygonOnCurve(std::span<const KyGeLineSeg2d> curve, std::span<const KyGePoint2d> points);
/// True when every value equals `value` within the equal-point tolerance; empty: true.
bool qorAllValuesEqual(double value, std::span<const double> values);
void qorMidPoint2dInto(const KyGePoint2d& a, const KyGePoint2d& b, KyGePoint2d& midPoint);
KyGePoint2d qorMidPoint2d(const KyGePoint2d& a, const KyGePoint2d& b);

/// The outline of one zone in the volume's coordinates: the front (the
/// vertex line for the first zone), the back (none when its ends meet) and
/// the two side pieces.
struct QorClipVolZone {
  KyGePoint2d near1, near2, far1, far2;
  std::vector<KyGeLineSeg2d> front;
  std::vector<KyGeLineSeg2d> back;
  std::vector<KyGeLineSeg2d> side1;
  std::vector<KyGeLineSeg2d> side2;
};

/// The markers of zone w: the zone's own and those of its six faces.
struct QorClipVolMarkers {
  std::int32_t zone = 0;
  std::int32_t front = 0, back = 0, side1 = 0, side2 = 0, bottom = 0, top = 0;
  /// The last zone's back carries 1999 whatever its number.
  static QorClipVolMarkers ofZone(std::int32_t w, bool lastZone);
};

/// Zone i of k + 1 (k the subdivision count).
QorClipVolZone qorClipVolZone(const QorImpClipVol& clipVol, int index);
/// The zone's body in world coordinates, the faces of the first zone marked
/// with attribute 64; null when the zone's ring crosses itself (reported) or
/// the modeller fails. `verticalSize`, when set, replaces both height and
/// lower extension.
std::unique_ptr<Formix::Body> qorClipVolZoneBody(const QorImpClipVol& clipVol,
                                                 const QorClipVolZone& zone, bool firstZone,
                                                 std::optional<double> verticalSize);
/// Gives a record of the zone the marker of the zone face it lies on.
void qorAssignZoneMarkers(QorGraphicsStorage& record, const QorImpClipVol& clipVol,
                          const QorClipVolZone& zone, const QorClipVolMarkers& markers);
