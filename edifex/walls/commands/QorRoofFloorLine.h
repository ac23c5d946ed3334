// QorRoofFloorLine.h - "QorRoofLine" and "QorFloorLine": raise or lower the
// roof or floor line of walls and curtain walls, copy a polyline drawn in
// elevation onto it, draw it out, fit it to the section of other objects, or
// go back to the default line; and the projection steps the in-place
// cut-line commands share.
#pragma once
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"

class KyDbCurve;
class KyDbEntity;
class KyDbObject;
class KyDbPolyline;
class QorGeRing;
class QorWallCutLine;

void qorRoofLineCommand();
void qorFloorLineCommand();

// The five options; each asks for its walls itself.
void qorRoofFloorLineOffset(bool roof);
void qorRoofFloorLineProject(bool roof);
void qorRoofFloorLineGenerate(bool roof);
void qorRoofFloorLineAuto(bool roof);
void qorRoofFloorLineReset(bool roof);

/// Projects the polyline onto the line of each element and prints how many
/// changed: true when every one did (false, silently, when the polyline
/// can't be opened).
bool qorProjectCutLinesOnPolyline(const KyDbObjectIdArray& ids, KyDbObjectId polylineId, bool roof);
/// The element (open for write) takes the line of the polyline's shape:
/// 0 changed, 3 not a wall or curtain wall or no usable chain.
int qorProjectCutLineOnPolyline(KyDbObject* element, const KyDbPolyline& polyline, bool roof);
/// Asks for the objects to fit to and fits the line of each element to
/// their section, printing what it found.
void qorAutoProjectCutLines(const KyDbObjectIdArray& ids, bool roof);

/// A polyline's points in world coordinates, arcs divided by the facet
/// settings (without their end points), repeated points dropped.
struct QorCutLinePolyline {
  std::vector<KyGePoint3d> points;
  bool closed = false;
};
QorCutLinePolyline qorCutLinePolylinePoints(const KyDbPolyline& polyline, double deviation,
                                            int maxFacets);

/// A polyline sampled once and projected onto many elements: over elements
/// of one direction an open polyline that runs one way along it is sorted
/// once, and each element takes only the points over its own extent.
class QorCutLineProjector {
public:
  QorCutLineProjector(const KyDbPolyline& polyline, double deviation, int maxFacets);
  /// As qorProjectCutLineOnPolyline: 0 changed, 3 not changed.
  int project(KyDbObject* element, bool roof);

private:
  /// The points that can reach the element's extent along `direction`
  /// starting at `start` (where its x is 0), for a length `length`.
  std::vector<KyGePoint3d> pointsOver(const KyGeVector3d& direction, double start, double length);

  QorCutLinePolyline mPolyline;
  KyGeVector3d mDirection;
  std::vector<double> mKeys;
  /// 1 rising, -1 falling along the direction, 0 neither (all points taken).
  int mOrder = 0;
  bool mHasKeys = false;
};

/// The chain of (along, height) a line is made of: the points carried by the
/// matrix and taken as (x, z); an open chain runs left to right, a closed one
/// gives its lower side to a roof line and its upper side to a floor line;
/// trimmed and cut to 0 and the length. False when no usable chain remains.
bool qorCutLineChain(const std::vector<KyGePoint3d>& points, bool closed,
                     const KyGeMatrix3d& toElement, double length, bool roof,
                     std::vector<KyGePoint2d>& chain);
/// The line of the chain on an element of the base height and length: the
/// default line with the chain's points put in, stepping from the default
/// level where the chain starts or ends inside the element.
std::unique_ptr<QorWallCutLine> qorCutLineFromChain(const std::vector<KyGePoint2d>& chain,
                                                    bool roof, double baseHeight, double length);

/// How a baseline is sampled: straight, a circular arc (radius and sweep),
/// or anything else (by length).
struct QorBaselineShape {
  enum Kind { kStraight, kArc, kOther } kind = kStraight;
  double radius = 0.0;
  double sweep = 0.0;
};
/// Points along the baseline curve from its start to its end: one step for a
/// straight baseline, the facets of an arc, steps by length otherwise; a
/// deviation of 0 takes the working drawing's. False (no points) for a
/// length or deviation that is not finite.
bool qorSampleWallBaseline(const KyDbCurve& curve, const QorBaselineShape& shape, double length,
                           double deviation, std::vector<KyGePoint3d>& points);
/// A section polyline's chain over one baseline segment, given back as world
/// points: 0, or 3 for fewer than two points or no extent.
int qorSectionChain(const KyDbPolyline& section, const KyGeMatrix3d& toSegment,
                    double segmentLength, std::vector<KyGePoint3d>& points, bool roof);
/// The element takes the line through the world points, placed by their
/// nearest points on the baseline: 0, or 3 (the old line kept, 4272 printed)
/// when the outline would not be valid.
int qorCutLineFromPoints(const KyDbCurve& baseline, const std::vector<KyGePoint3d>& points,
                         KyDbObject* element, bool roof);
/// A new ring of the element's elevation outline (floor line, then roof
/// line); null for another class or an outline that is not valid.
std::unique_ptr<QorGeRing> qorWallOutlineRing(const KyDbObject* element);
