// QorGripFactorySlabBasePick.h - the grips of a picked slab or roof slab:
// vertices, edge overhangs, pivot point, slope, offsets, thickness and
// edges, in that order, each placed, constrained and given its dimensions.
#pragma once
#include <vector>

#include "QorGripFactory.h"
#include "QorSlabGripFrames.h"

class QorDbSlabBase;

/// Where the grips of one slab stand, made for one request.
struct QorGripFactorySlabBasePickTData {
  virtual ~QorGripFactorySlabBasePickTData() = default;
  /// 34 for an entity that is no slab.
  virtual Kymo::ErrorStatus compute(const KyDbEntity* entity);

  KyGeVector3d normal = KyGeVector3d::kZAxis;
  KyGeVector3d xAxis = KyGeVector3d::kXAxis;
  KyGeVector3d yAxis = KyGeVector3d::kYAxis;
  /// Every ring's vertices, rings in order, on the top face.
  std::vector<KyGePoint3d> vertices;
  KyGePoint3d pivotPoint;
  KyGePoint3d angleGripPoint;
  KyGePoint3d thicknessGripPoint;
  /// The middle of the first edge, where the offset grips stand.
  KyGePoint3d pivotEdgePoint;
  /// The middle of every edge and its outward level normal, in the vertices' order.
  std::vector<KyGePoint3d> edgePoints;
  std::vector<KyGeVector3d> edgeNormals;
  std::vector<double> edgeOverhangs;
  KyGeVector3d upDirection = KyGeVector3d::kZAxis;
  KyGeVector3d downslopeDirection;
  QorSlabFrame pivotFrame;
  QorSlabFrame slopeBaseFrame;
  QorSlabFrame slopeFrame;
  QorSlabFrame edgeSlopeFrame;
  /// Twice the view unit size.
  double gripUnit = 0.0;
};

/// Serves both kinds of slab: both are slab bases.
class QorGripFactorySlabBasePick : public QorGripFactory {
public:
  QorGripFactorySlabBasePick(const std::string& name, const KyRxClass* entityClass);
  /// 34, no grip, for an entity that is no slab.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;

private:
  using TData = QorGripFactorySlabBasePickTData;
  Kymo::ErrorStatus addVertexGrips(KyDbEntity* entity, const KyGeVector3d& view,
                                   QorGripPointArray2& grips, const TData& at);
  Kymo::ErrorStatus addEdgeOverhangGrips(KyDbEntity* entity, const KyGeVector3d& view,
                                         QorGripPointArray2& grips, const TData& at);
  Kymo::ErrorStatus addPivotPointGrip(KyDbEntity* entity, const KyGeVector3d& view,
                                      QorGripPointArray2& grips, const TData& at);
  Kymo::ErrorStatus addAngleGrip(KyDbEntity* entity, const KyGeVector3d& view,
                                 QorGripPointArray2& grips, const TData& at);
  Kymo::ErrorStatus addHorizontalOffsetGrip(KyDbEntity* entity, const KyGeVector3d& view,
                                            QorGripPointArray2& grips, const TData& at);
  Kymo::ErrorStatus addVerticalOffsetGrip(KyDbEntity* entity, const KyGeVector3d& view,
                                          QorGripPointArray2& grips, const TData& at);
  Kymo::ErrorStatus addThicknessGrip(KyDbEntity* entity, const KyGeVector3d& view,
                                     QorGripPointArray2& grips, const TData& at);
  Kymo::ErrorStatus addEdgeGrips(KyDbEntity* entity, const KyGeVector3d& view,
                                 QorGripPointArray2& grips, const TData& at);
};

class QorGripFactorySlabBasePickRoofSlab : public QorGripFactorySlabBasePick {
public:
  QorGripFactorySlabBasePickRoofSlab();
};

class QorGripFactorySlabBasePickSlab : public QorGripFactorySlabBasePick {
public:
  QorGripFactorySlabBasePickSlab();
};
