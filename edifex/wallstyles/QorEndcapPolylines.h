// QorEndcapPolylines.h - endcap components drawn as open polylines and
// back: one polyline becomes the outline of one wall component's end, in the
// endcap's own frame (from (0, 0) up the Y axis, bulging towards +X); a
// segment drawn with width marks a hidden edge.
#pragma once
#include <functional>
#include <memory>
#include <vector>

class KyDbPolyline;
class KyGeMatrix3d;
class KyGePoint3d;
class QorGeCompCurve2d;
class QorDbEndcapStyle;
class QorGePolyline2d;

/// The polyline's outline in the endcap frame, owned by the caller: origin
/// at its first vertex, Y along the chord to its last, X on the side of its
/// middle. Segments of a closed polyline's closing edge are left out;
/// segments drawn with a width are invisible.
std::unique_ptr<QorGePolyline2d> qorEndcapComponentFromPolyline(const KyDbPolyline& polyline);

/// The polyline's segments (in its own plane) taken into a frame by the
/// matrix, those drawn with a width invisible; what both conversions share.
std::unique_ptr<QorGePolyline2d> qorEndcapOutlineInFrame(const KyDbPolyline& polyline,
                                                         const KyGeMatrix3d& toFrame);

/// The outline as a polyline of the working drawing at the point typed in
/// the user's coordinates, its hidden edges drawn with width; true when it
/// was added.
bool qorAppendOutlinePolyline(const QorGeCompCurve2d& outline, const KyGePoint3d& atInUcs);

/// Asks for the style's components from polylines, one by one, then its
/// offset; the style's old components go first. The count the style ends
/// with, 0 when the user cancelled a polyline or index prompt.
int qorDefineEndcapComponents(QorDbEndcapStyle& style);

/// Draws a chosen endcap style of the working drawing as polylines at a
/// point, one a component, invisible edges with width 1.
void qorConvertEndcapStyleToPolylines();

/// Where each outline of the style is drawn: the shift down that hangs it
/// right below the one before, the first with its top at y = 0. The shifts
/// add up, as a stream's pushed transforms compose.
std::vector<double> qorEndcapPreviewShifts(const QorDbEndcapStyle& style);

/// Each component's outline, copied and moved so that the first one's top
/// lies on the X axis and each next one's top where the one before ends
/// below: how the conversion lays them out and the previews show them.
void qorForEachStackedEndcapOutline(const QorDbEndcapStyle& style,
                                    const std::function<void(const QorGePolyline2d&)>& use);

/// Width given to the segment of a hidden endcap edge.
inline constexpr double kQorEndcapHiddenWidth = 1.0;
