// QorDbDispRepAnchor.h - what anchors add to the drawing of their entities:
// the entity's coordinate symbol, and for leader anchors the leader from the
// node to the entity with grips on its bends.
#pragma once
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "QorDbDispRep.h"
#include "QorDispRepTData.h"

class QorDbAnchorLeadEntToNode;
class QorDbDispProps;
class QorDispCompEnt;

/// The path up to the first of the points on it, walking from its start:
/// the whole path when none lies on it.
std::vector<KyGePoint3d> qorCutPathAtFirstHit(const std::vector<KyGePoint3d>& path,
                                              const std::vector<KyGePoint3d>& hits);

/// The entity's axes, ten drawing units long, in wireframe views.
class QorDbDispRepAnchor : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepAnchor)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// Nothing into extents, shaded or auxiliary-free streams: 0 then, else 1.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

/// What one draw of a leader keeps.
class QorDispRepTDataAnchorEntToNode : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataAnchorEntToNode)
  QorDbDispProps* props = nullptr;
  QorDispCompEnt* component = nullptr;
  /// 1 while this representation draws the object, so it doesn't again.
  int drawing = 0;
};

/// The leader of a leader anchor: its path from the node, cut where it first
/// meets the entity; grips on its bends edit the first extension and steps.
class QorDbDispRepAnchorEntToNode : public QorDbDispRepAnchor {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepAnchorEntToNode)

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  void collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                     std::vector<std::string>& names) const override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataAnchorEntToNode::desc(); }

  /// The first extension's end and each step's end; eInvalidInput without a
  /// leader anchor or its layout tool.
  Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                  std::vector<int>& snapModes,
                                  std::vector<int>& geometryIds) override;
  /// Only the first index counts; one outside the grips changes nothing.
  /// The first extension's grip lengthens or shortens it along the leader
  /// and bends it with a new first step otherwise; a step's grip moves that
  /// step's end, and a step that then goes nowhere is removed. eInvalidInput
  /// for no index; nothing changes while the layout tool moves too.
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                     const KyGeVector3d& offset) override;
  Kymo::ErrorStatus moveStretchPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                        const KyGeVector3d& offset) override
  {
    return moveGripPointsAt(entity, indices, offset);
  }
  /// eNotApplicable while drawn already; eInvalidInput for no building object.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// The leader under the component: 1 when it could be drawn.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;

private:
  /// The leader's points in world coordinates, cut where it meets the entity.
  std::vector<KyGePoint3d> cutAtEntity(QorStreamKymo& stream, const QorDbEntity& entity,
                                       const std::vector<KyGePoint3d>& path) const;
};
