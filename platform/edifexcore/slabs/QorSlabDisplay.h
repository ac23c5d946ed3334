// QorSlabDisplay.h - how slabs and roof slabs draw: in plan their outline
// and a hatch of it, each under a display component of the plan
// properties; in the model their solid.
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

class QorDbSlabBase;

/// The plan's two components, in their filed order, and the height the
/// plan cuts at where it doesn't take the display configuration's.
class QOR_EDIFEX_API QorDbDispPropsSlabPlan : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsSlabPlan)
  /// 42: the cut plane.
  static constexpr std::int16_t kCurrentVersion = 42;
  static constexpr double kDefaultCutPlaneHeight = 1500.0;
  enum Index : int { kOutline, kHatch, kCount };

  QorDbDispPropsSlabPlan();
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void setObjectDefaults(KyDbDatabase* database) override;
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;
  QorDispCompEnt* outlineComponent() const;
  QorDispCompHatch* hatchComponent() const;
  double cutPlaneHeight() const { return mCutPlaneHeight; }
  /// Refuses a height that is not finite.
  Kymo::ErrorStatus setCutPlaneHeight(double height);
  /// True (the default): the display configuration's cut plane, not the own height.
  bool usesConfigurationCutPlane() const { return mUsesConfigurationCutPlane; }
  Kymo::ErrorStatus setUsesConfigurationCutPlane(bool on);

private:
  std::unique_ptr<QorImpArray> mComponents;
  double mCutPlaneHeight = kDefaultCutPlaneHeight;
  bool mUsesConfigurationCutPlane = true;
};

/// The same components for roof slabs, under a class of their own.
class QOR_EDIFEX_API QorDbDispPropsRoofSlabPlan : public QorDbDispPropsSlabPlan {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsRoofSlabPlan)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
};

/// What one draw of a slab gathers; the properties are open for read from
/// `beginDraw` to `endDraw`.
class QOR_EDIFEX_API QorDispRepTDataSlab : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataSlab)
  const QorDbSlabBase* slab = nullptr;
  QorDbDispProps* props = nullptr;
};

/// The outline and its hatch, at the height of the slab's top at the pivot.
class QOR_EDIFEX_API QorDbDispRepSlabPlan : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepSlabPlan)
  static constexpr std::int16_t kCurrentVersion = 41;
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// Status 3 (the placeholder) for no slab.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataSlab::desc(); }
};

class QOR_EDIFEX_API QorDbDispRepRoofSlabPlan : public QorDbDispRepSlabPlan {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepRoofSlabPlan)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
};

/// The slab's solid.
class QOR_EDIFEX_API QorDbDispRepSlabModel : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepSlabModel)
  static constexpr std::int16_t kCurrentVersion = 41;
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

class QOR_EDIFEX_API QorDbDispRepRoofSlabModel : public QorDbDispRepSlabModel {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepRoofSlabModel)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
};

/// Registers the four representations with the sets that show them.
void qorRegisterSlabDispReps();
void qorUnregisterSlabDispReps();
