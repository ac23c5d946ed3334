// QorGripFactoryRailing.h - the grip factory of a selected railing and what
// it reads of the railing once before it lays the grips out.
#pragma once
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorGripFactory.h"

class QorDbRailing;
class QorGeCompCurve2d;

/// The point of the segment's curve at the parameter; the origin for a
/// segment without a curve or an index off the path.
KyGePoint2d qorCompCurvePointAt(const QorGeCompCurve2d& path, int segment, double parameter);

/// The railing's coordinate system.
KyGeMatrix3d qorRailingEcs(const QorDbRailing& railing);

/// Puts a fixed post at a distance from the path's start, whichever end
/// the post counts from.
Kymo::ErrorStatus qorRailingSetPostPosition(QorDbRailing& railing, int post, double fromStart);

/// What every grip of one railing is laid out from, in world coordinates.
struct QorGripFactoryRailingTData {
  virtual ~QorGripFactoryRailingTData() = default;
  /// 3 for an entity that is no railing.
  virtual Kymo::ErrorStatus init(const KyDbEntity* entity);

  KyGePoint3d origin;
  KyGeVector3d xAxis, yAxis, normal;
  /// Twice the view's unit size, set before `init`.
  double gripOffset = 0.0;
  KyGePoint3d reversePoint;
  KyGeVector3d reverseDirection, reverseSide;
  /// One entry a fixed post on the path, by post number: its top, the path's
  /// direction there and its number.
  std::vector<KyGePoint3d> postPoints;
  std::vector<KyGeVector3d> postTangents;
  std::vector<int> postNumbers;
  /// The entry of the post furthest along the path (the first of equals); -1 for none.
  int lastPost = -1;
  /// The path's vertices, segments without length left out, and its direction at each.
  std::vector<KyGePoint3d> vertexPoints;
  std::vector<KyGeVector3d> vertexTangents;
  /// The middle of each segment with length, and the direction there.
  std::vector<KyGePoint3d> midPoints;
  std::vector<KyGeVector3d> midTangents;
  bool isFree = true;
  bool extensionsLocked = false;
  bool isAutomatic = false;
  bool startCurved = false, endCurved = false;
  /// The extension positions of the runs' ends (QorRailingData's numbering).
  int startPosition = 1, endPosition = 0;
  /// The switch that leaves that end's extensions alone.
  bool startSwitch = false, endSwitch = false;
  int flightIndex = 0;
  int segmentCount = 0;
};

/// The grips of a selected railing: its fixed posts; on a free railing its
/// path's ends, edges and vertices and the reverse grip; on a stair its
/// rails' extensions, or its start and end along the stair.
class QorGripFactoryRailing : public QorGripFactory {
public:
  QorGripFactoryRailing();
  /// 34 for an entity that is no railing.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;

  // The builders, in the order `createGrips` runs them; 2 for a path of
  // fewer than two vertices where a builder needs two.
  Kymo::ErrorStatus createLastFixedPostGrip(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                            QorGripPointArray2& grips,
                                            const QorGripFactoryRailingTData& data);
  Kymo::ErrorStatus createFixedPostGrips(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                         QorGripPointArray2& grips,
                                         const QorGripFactoryRailingTData& data);
  Kymo::ErrorStatus createLengthenGrips(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                        QorGripPointArray2& grips,
                                        const QorGripFactoryRailingTData& data);
  Kymo::ErrorStatus createEdgeGrips(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                    QorGripPointArray2& grips,
                                    const QorGripFactoryRailingTData& data);
  Kymo::ErrorStatus createReverseGrip(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                      QorGripPointArray2& grips,
                                      const QorGripFactoryRailingTData& data);
  Kymo::ErrorStatus createVertexGrips(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                      QorGripPointArray2& grips,
                                      const QorGripFactoryRailingTData& data);
  /// Guardrail runs, then handrail runs.
  Kymo::ErrorStatus createExtensionGrips(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                         QorGripPointArray2& grips,
                                         const QorGripFactoryRailingTData& data);
  /// 15 for a run the railing has not, 2 for a run of fewer than two points.
  Kymo::ErrorStatus createRunExtensionGrips(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                            QorGripPointArray2& grips,
                                            const QorGripFactoryRailingTData& data, int run,
                                            int rail);
  Kymo::ErrorStatus createOffsetGrips(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                      QorGripPointArray2& grips,
                                      const QorGripFactoryRailingTData& data);

private:
  Kymo::ErrorStatus addFixedPostGrip(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                     QorGripPointArray2& grips,
                                     const QorGripFactoryRailingTData& data, int entry,
                                     bool furthest);
};
