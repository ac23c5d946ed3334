// QorGripFactoryGridAssemblyEditGrid.h - the grips of a curtain wall in
// edit-grid mode: the division its grid editor works on, read once per grip
// request into plain geometry, and the grips placed on it, with the grip
// that leaves the mode.
#pragma once
#include <cstdint>
#include <vector>

#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorGripFactory.h"

class QorDbGridAssembly;

/// One gridline or end of the edited range.
struct QorEditGridLineRecord {
  KyGePoint3d point;
  /// -2 the range start, -1 a boundary gridline or the range end; an inner
  /// gridline's index among the positions, or its manual edge's index.
  int gridline = -1;
  KyGePoint3d basePoint;
  KyGeVector3d firstDirection, secondDirection;
  int recordIndex = 0;
  /// A manual gridline's offset base (0 start, 1 middle, 2 end) and offset.
  int reference = 0;
  double value = 0.0;
};

/// One bay of a manual division, at its middle.
struct QorEditGridBayRecord {
  KyGePoint3d point;
  KyGeVector3d firstDirection, secondDirection;
  /// The middle's position past the start offset.
  double value = 0.0;
};

/// The edited division as geometry, for one grip request.
class QorGripFactoryGridAssemblyEditGridTData {
public:
  enum Kind : int { kRepeat = 0, kDivideBy = 1, kManual = 2 };
  virtual ~QorGripFactoryGridAssemblyEditGridTData() = default;
  /// 0 when complete; 3 without grid editor, own grid, division, range or
  /// consistent records; a failed curve query's status.
  virtual Kymo::ErrorStatus build(const KyDbEntity* entity);

  bool isArc = false;
  bool clockwise = false;
  KyGePoint3d location, midPoint;
  KyGeVector3d xAxis, yAxis, normal = KyGeVector3d::kZAxis;
  KyGeVector3d gripXAxis, gripYAxis;
  KyGePoint3d editGridGripPoint;
  KyGeVector3d divisionDirection, normalDirection;
  bool hasShapeProfile = false;
  double gripOffset = 0.0;
  double arcRadius = 0.0, arcSweep = 0.0;
  KyGePoint3d rangeStart, rangeEnd, rangeMiddle;
  KyGePoint3d startGridline, endGridline;
  KyGePoint3d repeatBayEnd, repeatBayOuter;
  KyGeVector3d slackXAxis, slackYAxis;
  KyGePoint3d addBayPoint, removeBayPoint;
  std::vector<QorEditGridLineRecord> gridlines;
  std::vector<QorEditGridBayRecord> bays;
  int divisionKind = kRepeat;
  int acrossBaseline = 0;
  int rangeStartIndex = 0, startGridlineIndex = 1, rangeEndIndex = 3, endGridlineIndex = 2;
  std::uint8_t editorFlag = 0;
  bool hasInnerGridlines = true;
  bool kindGripsAllowed = true;
  /// The grips get live dimensions: not along an arc.
  bool wantDimensions = false;
  std::vector<double> positions;
  /// Where the boundary gridlines stand, as the positions are measured.
  double startPosition = 0.0, endPosition = 0.0;

  /// The points of every gridline and range end, range start to range end;
  /// none before a complete analysis.
  void gridPoints(std::vector<KyGePoint3d>& points) const;

private:
  /// The baseline point at distance `u`, raised by `v`.
  Kymo::ErrorStatus curvePoint(const KyDbCurve& curve, double u, double v,
                               KyGePoint3d& point) const;
  /// Turned about the normal for a distance along an arc; unchanged when straight.
  KyGeVector3d turned(const KyGeVector3d& vector, double distance) const;
  Kymo::ErrorStatus addInnerGridlines(const QorDbGridAssembly& assembly, const KyDbCurve& curve,
                                      const class QorGeNestedGridDivision& division, double minV,
                                      double s, double e);
};

/// What the edit-grid factories of the three grid-assembly objects share.
class QorGripFactoryGridAssemblyEditGrid : public QorGripFactory {
public:
  explicit QorGripFactoryGridAssemblyEditGrid(const KyRxClass* entityClass);
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
  /// 34 for an entity that is no grid assembly; else the grips of the record's division.
  Kymo::ErrorStatus placeGrips(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                               QorGripPointArray2& grips,
                               const QorGripFactoryGridAssemblyEditGridTData& at);

protected:
  /// The grip that leaves the mode, at the record's place, unless its class is off.
  template <class LeaveGrip>
  void addEditGridGrip(KyDbEntity* entity, const QorGripFactoryGridAssemblyEditGridTData& at,
                       const KyGeVector3d& xAxis, QorGripPointArray2& grips);

private:
  void addStartAndEndOffsetGrips(KyDbEntity* entity,
                                 const QorGripFactoryGridAssemblyEditGridTData& at,
                                 const KyGeVector3d& viewDirection, QorGripPointArray2& grips);
  void addBaySpacingGrip(KyDbEntity* entity, const QorGripFactoryGridAssemblyEditGridTData& at,
                         const KyGeVector3d& viewDirection, QorGripPointArray2& grips);
  void addSlackDistributionGrip(KyDbEntity* entity,
                                const QorGripFactoryGridAssemblyEditGridTData& at,
                                QorGripPointArray2& grips);
  void addAddRemoveBayGrips(KyDbEntity* entity, const QorGripFactoryGridAssemblyEditGridTData& at,
                            QorGripPointArray2& grips);
  void addGridlineDistanceGrips(KyDbEntity* entity,
                                const QorGripFactoryGridAssemblyEditGridTData& at,
                                const KyGeVector3d& viewDirection, QorGripPointArray2& grips);
  void addAddGridlineGrips(KyDbEntity* entity, const QorGripFactoryGridAssemblyEditGridTData& at,
                           QorGripPointArray2& grips);
  void addRemoveGridlineGrips(KyDbEntity* entity, const QorGripFactoryGridAssemblyEditGridTData& at,
                              QorGripPointArray2& grips);
};

/// A curtain wall in edit-grid mode: the division's grips and, unless the
/// wall has a shape, the grip that leaves the mode.
class QorGripFactoryGridAssemblyEditGridCurtainWallLayout
    : public QorGripFactoryGridAssemblyEditGrid {
public:
  QorGripFactoryGridAssemblyEditGridCurtainWallLayout();
  /// 34 for no curtain wall; 0 and no grips for a wall along a referenced curve.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The wall's own part of the record: its frame, middle and leave-grip place.
  static Kymo::ErrorStatus fillObjectData(const KyDbEntity* entity, double gripSize,
                                          QorGripFactoryGridAssemblyEditGridTData& at);
};

/// A curtain-wall unit or a window assembly in edit-grid mode: the
/// division's grips and, unless it has a shape or sits in a cell of another
/// grid assembly, the grip of `LeaveGrip` that leaves the mode.
template <class Object, class LeaveGrip>
class QorGripFactoryGridAssemblyEditGridSized : public QorGripFactoryGridAssemblyEditGrid {
public:
  QorGripFactoryGridAssemblyEditGridSized();
  /// 34 for another object; 3 for one without anchor.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The object's own part of the record: its frame and middle; 3 without
  /// anchor. `inCell` says whether it is anchored in a grid assembly's cell.
  static Kymo::ErrorStatus fillObjectData(const KyDbEntity* entity,
                                          QorGripFactoryGridAssemblyEditGridTData& at,
                                          bool& inCell);
};

class QorDbCurtainWallUnit;
class QorDbWindowAssembly;
class QorGripCurtainWallUnitEditGrid;
class QorGripWindowAssemblyEditGrid;

class QorGripFactoryGridAssemblyEditGridCurtainWallUnit
    : public QorGripFactoryGridAssemblyEditGridSized<QorDbCurtainWallUnit,
                                                     QorGripCurtainWallUnitEditGrid> {};

class QorGripFactoryGridAssemblyEditGridWindowAssembly
    : public QorGripFactoryGridAssemblyEditGridSized<QorDbWindowAssembly,
                                                     QorGripWindowAssemblyEditGrid> {};
