// QorDbDispRepWallPlan.h - how walls show in plan: each style component's
// cleaned band with the outline and hatch of its own display components,
// under the selection marker 1000 x (component + 1); and the wall graph,
// the baselines with a mark on every end that joins.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispComp.h"
#include "QorDispRepTData.h"
#include "QorEdifexCore.h"
#include "QorImpArray.h"

class QorDbWall;

/// Per style component (by index) an outline and a hatch component; the
/// cut-plane height and the two switches a plan profile reads.
class QOR_EDIFEX_API QorDbDispPropsWallPlan : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsWallPlan)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbDispPropsWallPlan();
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;

  /// How many components have display components of their own.
  int componentCount() const { return mComponents->count() / 2; }
  /// Grows the list to `count` components, new ones visible and unhatched.
  Kymo::ErrorStatus setComponentCount(int count);
  /// Null for a component without display components of its own.
  QorDispCompEnt* entityAt(int component) const;
  QorDispCompHatch* hatchAt(int component) const;

  static constexpr double kDefaultCutPlaneHeight = 1000.0;
  double cutPlaneHeight() const { return mCutPlaneHeight; }
  /// Refuses a height that is not finite.
  Kymo::ErrorStatus setCutPlaneHeight(double height);
  /// The two switches of the plan profile at the cut plane (0 or 1).
  bool planSwitch(int index) const { return mSwitches[index == 1 ? 1 : 0] != 0; }
  Kymo::ErrorStatus setPlanSwitch(int index, bool on);

private:
  std::unique_ptr<QorImpArray> mComponents;
  double mCutPlaneHeight = kDefaultCutPlaneHeight;
  int mSwitches[2] = {1, 1};
};

/// What one draw of a wall gathers.
class QOR_EDIFEX_API QorDispRepTDataWallPlan : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataWallPlan)
  const QorDbWall* wall = nullptr;
  QorDbDispProps* props = nullptr;
};

class QOR_EDIFEX_API QorDbDispRepWallPlan : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepWallPlan)
  static constexpr std::int16_t kCurrentVersion = 40;
  /// The selection marker of a component's band: 1000 x (index + 1).
  static constexpr int kMarkerStep = 1000;

  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataWallPlan::desc(); }
  /// A wall brings its style along: the style's own properties beat the defaults.
  void collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                     std::vector<std::string>& names) const override;
  /// eInvalidInput (the placeholder) for an object that is no wall.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// The bands and their shown edges; 1 when a wall was drawn.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

/// The wall graph: the baseline, and a circle on each end that meets
/// another wall, of the end's cleanup radius (a tenth of the width when
/// smaller). In no standard set: a display set takes it to show how walls join.
class QOR_EDIFEX_API QorDbDispRepWallGraph : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepWallGraph)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// 1 when a wall was drawn.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

/// Whether the world point lies, seen from above, in one of the wall's
/// bands as the plan shows them at the standard cut height (not in a gap).
QOR_EDIFEX_API bool qorWallPlanHolds(const QorDbWall& wall, const KyGePoint3d& point);
/// A pick inside a wall's band finds the wall, not only one on its faces.
QOR_EDIFEX_API void qorRegisterWallPickArea();
QOR_EDIFEX_API void qorUnregisterWallPickArea();
