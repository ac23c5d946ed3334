// QorRoofDisplay.h - how roofs draw: in plan the eave outline and the
// ridges, hips, valleys and breaks between the faces, with the plate line
// of each highlighted edge; in the model each face as a plate of the roof's
// thickness.
#pragma once
#include <cstdint>
#include <vector>

#include "KyGePoint3d.h"
#include "QorDbDispRep.h"
#include "QorEdifexCore.h"

class QorDbRoof;
namespace Formix {
class Body;
}

/// The polylines of a roof's plan: the eaves closed, then one per line
/// between faces.
QOR_EDIFEX_API std::vector<std::vector<KyGePoint3d>> qorRoofPlanLines(const QorDbRoof& roof);
/// The plate line of each highlighted edge, drawn in the plan in
/// kQorRoofHighlightColour.
QOR_EDIFEX_API std::vector<std::vector<KyGePoint3d>> qorRoofHighlightLines(const QorDbRoof& roof);
/// The colour index of highlighted edges: red against the roof's own lines.
constexpr std::uint16_t kQorRoofHighlightColour = 1;

/// One plate per face: its underside the face, plumb sides, the roof's
/// thickness square to the face; a square edge cut adds the wedge out to
/// the square eave.
QOR_EDIFEX_API std::vector<Formix::Body> qorRoofModelBodies(const QorDbRoof& roof);

class QOR_EDIFEX_API QorDbDispRepRoofPlan : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepRoofPlan)
  static constexpr std::int16_t kCurrentVersion = 41;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  /// One entity component: the lines between faces that stand above the
  /// cut plane draw in it, the eaves and the rest in the roof's own.
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// 1 when drawn, 0 for a roof without faces.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

class QOR_EDIFEX_API QorDbDispRepRoofModel : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepRoofModel)
  static constexpr std::int16_t kCurrentVersion = 41;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// 1 when drawn, 0 for a roof without faces.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

/// The representations join the standard display sets while the library is loaded.
void qorRegisterRoofDisplay();
void qorUnregisterRoofDisplay();
