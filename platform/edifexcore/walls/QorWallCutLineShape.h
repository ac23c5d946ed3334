// QorWallCutLineShape.h - what a wall and a curtain wall share of their roof
// and floor lines: the element's size, its two lines, the default lines, the
// points a line places, and the elevation outline the two lines bound, with
// each segment marked by the line it belongs to.
#pragma once
#include <memory>
#include <vector>

#include "KyDbObject.h"
#include "KyGePoint2d.h"
#include "QorEdifexCore.h"
#include "QorGeRing.h"
#include "QorWallRecords.h"

/// Markers of the outline's segments: the roof line, the floor line, the ends.
inline constexpr int kQorCutLineRoofMarker = 100;
inline constexpr int kQorCutLineFloorMarker = 200;
inline constexpr int kQorCutLineEndMarker = 0;

/// Whether the object is a wall or a curtain wall.
QOR_EDIFEX_API bool qorHasCutLines(const KyDbObject* object);
/// The element's base height and length; false for another class.
QOR_EDIFEX_API bool qorCutLineElementSize(const KyDbObject* object, double& baseHeight,
                                          double& length);
/// The element's line of the kind; null for the default line or another class.
QOR_EDIFEX_API const QorWallCutLine* qorElementCutLine(const KyDbObject* object, bool roof);
/// The element takes the line (null: the default line); a curtain wall is laid
/// out again. eNotThatKindOfClass for another class.
QOR_EDIFEX_API Kymo::ErrorStatus qorSetElementCutLine(KyDbObject* object, bool roof,
                                                      std::unique_ptr<QorWallCutLine> line);
/// The default line of the kind as vertices: from the start to the end, at
/// the top (roof) or the bottom (floor).
QOR_EDIFEX_API std::unique_ptr<QorWallCutLine> qorDefaultCutLine(bool roof);
/// Whether the line (null: none) runs straight along the top or the bottom.
QOR_EDIFEX_API bool qorIsDefaultCutLine(const QorWallCutLine* line, bool roof, double baseHeight,
                                        double length);
/// The points the element's line places along it, heights from its bottom; the
/// default line's for none or an empty line.
QOR_EDIFEX_API std::vector<QorWallCutLine::Point> qorElementLinePoints(const KyDbObject* object,
                                                                       bool roof);
/// A line through the points (along from the start, height from the bottom):
/// a roof line keeps its heights from the top, a floor line from the bottom.
QOR_EDIFEX_API std::unique_ptr<QorWallCutLine>
qorCutLineThroughPoints(const std::vector<QorWallCutLine::Point>& points, bool roof,
                        double baseHeight);
/// The elevation outline: the floor line from first to last, up the end, the
/// roof line from last to first, down the start; segments marked by line.
/// Null for another class or when the points make no ring.
QOR_EDIFEX_API std::unique_ptr<QorGeRing> qorCutLineOutlineRing(const KyDbObject* object);
/// The points of ring 0's segments of the marker, in line order (first to
/// last along the wall); empty when no segment carries it.
QOR_EDIFEX_API std::vector<QorWallCutLine::Point> qorOutlineLinePoints(const QorGeRing& ring,
                                                                       bool roof);
