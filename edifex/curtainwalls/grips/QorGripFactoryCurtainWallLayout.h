// QorGripFactoryCurtainWallLayout.h - the grip factory of a picked curtain
// wall and what it works out of the wall before it builds the grips.
#pragma once
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorGripFactory.h"

class QorDbCurtainWallLayout;
class QorDbGridAssembly;
class QorGripCurtainWallLayoutStartAndEnd;

/// The width of the first boundary edge of the assembly's style, when the
/// style has one: what the grips' dimensions stand clear of.
bool qorGridAssemblyFrameWidth(const QorDbGridAssembly& assembly, double& width);

/// What the factory reads of a curtain wall.
struct QorGripFactoryCurtainWallLayoutTData {
  virtual ~QorGripFactoryCurtainWallLayoutTData() = default;
  /// 3 for an entity that is no curtain wall.
  virtual Kymo::ErrorStatus init(const KyDbEntity* entity);

  KyGePoint3d location;
  KyGeVector3d xAxis, yAxis, zAxis;
  bool hasProfile = false;
  /// 0 straight, 1 arc, 2 a referenced curve.
  int baselineKind = 0;
  /// The arc runs from its end back to the wall's location.
  bool isReversed = false;
  /// The width of the style's first boundary edge, else the default.
  double frameWidth = 0.0;
  /// Twice the grip size, set before `init`.
  double defaultFrameWidth = 0.0;
};

/// The places and directions of the grips on the baseline.
struct QorGripFactoryCurtainWallLayoutPickTData : QorGripFactoryCurtainWallLayoutTData {
  Kymo::ErrorStatus init(const KyDbEntity* entity) override;
  /// Of the baseline, then of the roof and floor lines' ends.
  virtual Kymo::ErrorStatus computeGripGeometry(const KyDbEntity* entity);

  KyGeVector3d startTangent, midTangent, endTangent;
  KyGeVector3d startNormal, midNormal, endNormal;
  KyGePoint3d startPoint, baseMidPoint, endPoint;
  /// The middle raised to the base height.
  KyGePoint3d topMidPoint;
  /// A straight wall's middle, an arc's centre.
  KyGePoint3d centerPoint;
  /// Beside the middle, clear of the frame.
  KyGePoint3d reversePoint;
  KyGePoint3d editGridPoint;
  /// Where the line ends' grips stand, and what their dimensions measure
  /// from: the baseline, or the top for an end measured from there.
  KyGePoint3d roofStartPoint, roofEndPoint, roofStartBase, roofEndBase;
  KyGePoint3d floorStartPoint, floorEndPoint, floorStartBase, floorEndBase;
  /// The end vertices' own heights.
  double roofStartOffset = 0.0, roofEndOffset = 0.0;
  double floorStartOffset = 0.0, floorEndOffset = 0.0;
  /// How far a floor grip of a referenced curve's wall was lowered off the baseline.
  double floorStartShift = 0.0, floorEndShift = 0.0;
  /// An arc's included angle, 0 for a straight wall.
  double arcAngle = 0.0;

private:
  void computeLineEnds(const QorDbCurtainWallLayout& wall, bool roof);
};

/// Registered for curtain walls alone, serving walls in no edit state or a
/// pick state; builds no grip itself.
class QorGripFactoryCurtainWallLayout : public QorGripFactory {
public:
  QorGripFactoryCurtainWallLayout();
  /// 34 for an entity that is no curtain wall.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
};

/// The grips of a picked curtain wall: where it stands, its ends, its
/// arc, its heights and the start of its grid editing.
class QorGripFactoryCurtainWallLayoutPick : public QorGripFactoryCurtainWallLayout {
public:
  QorGripFactoryCurtainWallLayoutPick();
  /// 34 for an entity that is no curtain wall.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;

private:
  /// The start grip, then the end grip, unless their class is switched off.
  void addStartAndEndGrips(KyDbEntity* entity, const QorGripFactoryCurtainWallLayoutPickTData& at,
                           const KyGeVector3d& viewDirection, QorGripPointArray2& grips);
};
