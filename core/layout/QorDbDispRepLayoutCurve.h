// QorDbDispRepLayoutCurve.h - how layout curves show: a circle around each
// node under one display component, the nodes as snap points, and in manual
// layouts as grips that drag a node along its curve.
#pragma once
#include <memory>

#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispRepTData.h"
#include "QorImpArray.h"
#include "QorNodeRadius.h"

class QorDbLayoutCurve;

/// The node component and the radius of the node circles.
class QorDbDispPropsLayoutCurve : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsLayoutCurve)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbDispPropsLayoutCurve();
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  /// The component's defaults, then the radius from the "LayoutCurveDispProps" defaults.
  void setObjectDefaults(KyDbDatabase* database) override;
  /// The radius follows the scale's X factor (its size, a mirror too).
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;

  QorDispCompEnt* nodeComponent() const;
  double nodeRadius() const { return mNodeRadius.value(); }
  /// eInvalidInput, nothing changed, for a radius not above 0 or within the
  /// equal-point tolerance of the current one.
  Kymo::ErrorStatus setNodeRadius(double radius);

private:
  std::unique_ptr<QorImpArray> mComponents;
  QorNodeRadius mNodeRadius;
};

/// What one draw of a layout curve gathers.
class QorDispRepTDataLayoutCurve : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataLayoutCurve)
  const QorDbLayoutCurve* layoutCurve = nullptr;
  QorDbDispProps* props = nullptr;
  QorDispCompEnt* nodeComponent = nullptr;
  double nodeRadius = 0.0;
};

class QorDbDispRepLayoutCurve : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepLayoutCurve)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataLayoutCurve::desc(); }

  /// One grip per node of a manual layout, none otherwise.
  Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                  std::vector<int>& snapModes,
                                  std::vector<int>& geometryIds) override;
  /// Each node moves to the curve point nearest to where its grip went;
  /// eZeroLength for no move; indices outside the nodes are ignored.
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                     const KyGeVector3d& offset) override;
  /// Every node in any mode and for any snap mode.
  Kymo::ErrorStatus getOsnapPoints(QorDbEntity* entity, int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points,
                                   std::vector<int>& geometryIds) override;
  /// eInvalidInput (nothing drawn) for a layout curve whose curve doesn't open.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// The node circles: 1 when drawn.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
};
