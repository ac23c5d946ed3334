// QorWallGripGeometry.h - where a wall's grips stand: the points, directions
// and face offsets of one wall, read for one grip request, and the small
// helpers every wall grip shares.
#pragma once
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbEntity;
class QorDbWall;
class QorGrip;
class QorGripData;

/// One wall's grip geometry. Tangents run along the wall from start to end;
/// normals point to its left (Z × tangent), the side on which the wall
/// library measures face offsets, so a face lies at point + normal × offset
/// on straight and arc walls alike.
struct QorWallGripGeometry {
  int segmentKind = 0; ///< 1 straight, 2 arc
  int justification = 0;
  /// Arc walls turning clockwise about Z: the arc runs the other way round.
  int locationAtEnd = 0;
  int graphLinePosition = 0;
  KyGeVector3d xAxis, yAxis, zAxis;
  KyGeVector3d startNormal, endNormal, midNormal;
  KyGeVector3d startTangent, endTangent, midTangent;
  /// The middle of a straight wall, the centre of an arc wall.
  KyGePoint3d locationPoint;
  KyGePoint3d centre;
  KyGePoint3d startPoint, endPoint, midPoint;
  double face1Offset = 0.0; ///< the left face
  double face2Offset = 0.0; ///< the right face
  /// The edges from the baseline of the one style component whose width
  /// is the wall's; 0 without exactly one such component.
  double componentEdgeA = 0.0, componentEdgeB = 0.0;
  bool singleWidthComponent = false;
  double sweepAngle = 0.0; ///< an arc's included angle, positive
  double radius = 0.0;
  /// Twice the size of one grip in drawing units.
  double gripSpacing = 0.0;

  /// 34 for an entity that is no wall.
  Kymo::ErrorStatus setUp(const KyDbEntity* entity);
  /// The points of both faces across the wall at the fraction (0 start, 1 end).
  void facePointsAt(double t, KyGePoint3d& face1, KyGePoint3d& face2) const;
};

/// What the pick-mode grips add to the geometry.
struct QorWallPickGripGeometry : QorWallGripGeometry {
  KyGePoint3d baseHeightPoint;
  /// Where the two faces cross the middle of the wall.
  KyGePoint3d widthPoint1, widthPoint2;
  KyGePoint3d lengthenStart, lengthenEnd;
  KyGePoint3d curveRadiusPoint;
  KyGePoint3d curveAngleStart, curveAngleEnd;
  /// Where the floor line meets the wall's ends (the ends themselves
  /// without a floor line).
  KyGePoint3d floorStart, floorEnd;
  /// Where the roof line meets the wall's ends (the top without one).
  KyGePoint3d roofStart, roofEnd;
  /// The points the line grips' heights are measured from: the wall's ends,
  /// raised by the base height for a vertex measured from the wall's top.
  KyGePoint3d roofStartReference, roofEndReference;
  KyGePoint3d floorStartReference, floorEndReference;
  /// The floor line's end heights (0 without a floor line).
  double floorStartHeight = 0.0, floorEndHeight = 0.0;
  /// A line of more than two vertices has a shape its end grips can't keep.
  bool showRoofLineGrips = false, showFloorLineGrips = false;
  /// The point beyond face 1 across the middle of the wall.
  KyGePoint3d reversePoint;
  /// Each end's cleanup circle: centre, grip point on it, the unit
  /// direction between them, radius and state (0 radius 0, 1 from the
  /// style, 2 an override).
  KyGePoint3d cleanupOrigin[2], cleanupPoint[2];
  KyGeVector3d cleanupDirection[2];
  double cleanupRadius[2] = {0.0, 0.0};
  int cleanupState[2] = {0, 0};

  Kymo::ErrorStatus setUp(const KyDbEntity* entity);

private:
  void setUpCleanupRadius(const QorDbWall& wall);
};

/// The justification mode: where each justification would put the baseline
/// across the middle of the wall, spread apart where they meet.
struct QorWallJustificationGripGeometry : QorWallGripGeometry {
  KyGePoint3d currentPoint;
  /// By justification: 0 face 1, 1 the middle, 2 face 2, 3 the style's zero line.
  KyGePoint3d positionPoint[4];

  /// 34 for no wall, 3 for a justification outside 0 to 3.
  Kymo::ErrorStatus setUp(const KyDbEntity* entity);
  Kymo::ErrorStatus spreadGrips();
};

/// The graph-line mode: the graph line on the baseline and in the middle.
struct QorWallGraphLineGripGeometry : QorWallGripGeometry {
  KyGePoint3d currentPoint, otherPoint;

  Kymo::ErrorStatus setUp(const KyDbEntity* entity);
  /// A baseline in the middle puts both on one point: the other steps aside.
  Kymo::ErrorStatus spreadGrips();
};

/// The wall's baseline midpoint: 0.
Kymo::ErrorStatus qorWallBaselineMidpoint(const QorDbWall& wall, KyGePoint3d& point);
/// How far across from the baseline the justification k would put it (0
/// for the wall's own and for one outside 0 to 3).
double qorWallJustificationTargetOffset(const QorDbWall& wall, int k);
/// The faces from the current baseline were justification k the wall's and
/// the baseline stayed; the one apart from that baseline first, both 0 for
/// the wall's own justification.
void qorWallJustificationTargetWidths(const QorDbWall& wall, int k, double& width1, double& width2);

/// A wall's baseline as a grip found it when it was made. Every move of
/// the grip starts from it, so that a move the host repeats, or one that
/// follows a typed value already written, leaves the wall the same.
struct QorWallGripBase {
  int kind = 0; ///< 0 for an entity that is no wall
  KyGePoint3d start, mid, end;
  /// An arc's centre; a straight wall's middle.
  KyGePoint3d centre;
  KyGeVector3d xAxis; ///< along the wall at its start
  KyGeVector3d zAxis;
  double length = 0.0;
  /// An arc turning clockwise about Z from start to end.
  bool clockwise = false;

  explicit QorWallGripBase(const KyDbEntity* entity);
};

/// The wall's faces and its style's edges, from the wall library's table.
void qorWallFaceAndEdgeValues(const QorDbWall& wall, double& face1, double& face2, double& edge1,
                              double& edge2);
/// The offsets from the baseline of the left face, the right face, the
/// middle between them and the style's zero line, in that order.
void qorWallJustificationOffsets(const QorDbWall& wall, double offsets[4]);

/// Along the wall at its start: a straight wall of no length takes its own X axis.
KyGeVector3d qorWallDirection(const QorDbWall& wall);
/// Three points that make an arc: the ends apart, the middle on neither end
/// and off the line through them.
bool qorWallArcPointsValid(const KyGePoint3d& start, const KyGePoint3d& mid,
                           const KyGePoint3d& end);
/// The wall's straight or arc geometry through the points, on its own
/// normal: the library's status (3 for points it refuses).
Kymo::ErrorStatus qorSetWallLine(QorDbWall& wall, const KyGePoint3d& start, const KyGePoint3d& end);
Kymo::ErrorStatus qorSetWallArc(QorDbWall& wall, const KyGePoint3d& start, const KyGePoint3d& mid,
                                const KyGePoint3d& end);

/// The grip data of a wall grip class, offered where the wall's plan or
/// model representation draws it.
QorGripData qorWallGripData(int reorientKind, int hideKind, int rank, unsigned flags);
/// A glyph of the predefined shape in the object colour.
void qorGiveWallGripGlyph(QorGrip& grip, int shape);
