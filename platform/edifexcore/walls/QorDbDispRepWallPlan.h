// QorDbDispRepWallPlan.h - how walls show in plan: each style component's
// cleaned band with the outline and hatch of its own display components,
// under the selection marker 1000 x (component + 1); and the wall graph,
// the baselines with a mark on every end that joins.
#pragma once
#include <cstdint>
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
/// cut-plane height and the two switches a plan profile reads; the options
/// of the wall pages of the display-properties sheet (three cut-plane
/// options, nine plan options, twenty numbered options) and the list of
/// further cut-plane heights, all off and empty by default.
class QOR_EDIFEX_API QorDbDispPropsWallPlan : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsWallPlan)
  static constexpr std::int16_t kFirstVersion = 40;
  /// 41 adds the options and the heights, filed after the components.
  static constexpr std::int16_t kCurrentVersion = 41;
  static constexpr int kPlanFlagCount = 9;
  static constexpr int kNumberedFlagCount = 20;

  QorDbDispPropsWallPlan();
  std::int16_t firstVersion() const override { return kFirstVersion; }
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
  /// Display components for a new style component at `component` (at most
  /// the count kept), those after it moving up; the style's order followed
  /// when components go or trade places.
  Kymo::ErrorStatus insertComponentAt(int component);
  Kymo::ErrorStatus removeComponentAt(int component);
  Kymo::ErrorStatus swapComponents(int first, int second);

  static constexpr double kDefaultCutPlaneHeight = 1000.0;
  double cutPlaneHeight() const { return mCutPlaneHeight; }
  /// Refuses a height that is not finite.
  Kymo::ErrorStatus setCutPlaneHeight(double height);
  /// The two switches of the plan profile at the cut plane (0 or 1).
  bool planSwitch(int index) const { return mSwitches[index == 1 ? 1 : 0] != 0; }
  Kymo::ErrorStatus setPlanSwitch(int index, bool on);

  // The cut-plane options A to C (bits 0 to 2 of one word).
  bool cutPlaneFlagA() const { return bit(mCutPlaneFlags, 0); }
  bool cutPlaneFlagB() const { return bit(mCutPlaneFlags, 1); }
  bool cutPlaneFlagC() const { return bit(mCutPlaneFlags, 2); }
  Kymo::ErrorStatus setCutPlaneFlagA(bool on) { return setBit(mCutPlaneFlags, 0, on); }
  Kymo::ErrorStatus setCutPlaneFlagB(bool on) { return setBit(mCutPlaneFlags, 1, on); }
  Kymo::ErrorStatus setCutPlaneFlagC(bool on) { return setBit(mCutPlaneFlags, 2, on); }
  /// Plan option 1 to 9; false for another number, which is refused.
  bool planFlag(int number) const;
  Kymo::ErrorStatus setPlanFlag(int number, bool on);
  /// Numbered option 0 to 19; false for another index, which is refused.
  bool numberedFlag(int index) const;
  Kymo::ErrorStatus setNumberedFlag(int index, bool on);
  /// The further cut-plane heights, edited in place by whoever holds the
  /// properties open for write.
  std::vector<double>& cutPlaneHeights() { return mCutPlaneHeights; }
  const std::vector<double>& cutPlaneHeights() const { return mCutPlaneHeights; }

private:
  static bool bit(std::uint32_t word, int index) { return (word >> index & 1u) != 0; }
  Kymo::ErrorStatus setBit(std::uint32_t& word, int index, bool on);

  std::unique_ptr<QorImpArray> mComponents;
  double mCutPlaneHeight = kDefaultCutPlaneHeight;
  int mSwitches[2] = {1, 1};
  std::uint32_t mCutPlaneFlags = 0;
  std::uint32_t mPlanFlags = 0;     // option n in bit n - 1
  std::uint32_t mNumberedFlags = 0; // option i in bit i
  std::vector<double> mCutPlaneHeights;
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
