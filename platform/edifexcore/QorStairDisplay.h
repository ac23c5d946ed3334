// QorStairDisplay.h - how stairs draw: in plan the outline of each flight
// and landing, a line at each tread's nosing and the walking line with its
// arrow up the stair; in the model each flight as steps and each landing as
// a plate at the height it is reached.
#pragma once
#include <cstdint>
#include <vector>

#include "KyGePoint2d.h"
#include "QorDbDispRep.h"
#include "QorEdifexCore.h"
#include "QorStairComponents.h"

class QorDbStair;
namespace Formix {
class Body;
}

/// What the plan of a stair is made of, in the stair's plane.
struct QOR_EDIFEX_API QorStairPlanLines {
  /// One closed outline per flight, landing and turn, in climbing order.
  std::vector<std::vector<KyGePoint2d>> outlines;
  /// The nosing of every tread, flight by flight from the foot.
  std::vector<QorStairLine> treads;
  /// From the first riser through the flights and the landings' turn points
  /// to the top riser.
  std::vector<KyGePoint2d> walkingLine;
  /// The arrowhead at the top of the walking line, closed; empty without one.
  std::vector<KyGePoint2d> arrow;
};

/// The plan of a laid-out stair; empty for one without components.
QOR_EDIFEX_API QorStairPlanLines qorStairPlanLines(const QorDbStair& stair);

/// The model of a laid-out stair: a block under each tread, from its top
/// down to 200 below the foot of its riser (not below the stair's base), and
/// a plate 200 deep for each landing and turn at the height the flight
/// before it reaches. Empty for a stair without components.
QOR_EDIFEX_API std::vector<Formix::Body> qorStairModelBodies(const QorDbStair& stair);

class QOR_EDIFEX_API QorDbDispRepStairPlan : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepStairPlan)
  static constexpr std::int16_t kCurrentVersion = 41;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// Outlines, treads, walking line and arrow: 1 when drawn, 0 for a stair
  /// not laid out.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

class QOR_EDIFEX_API QorDbDispRepStairModel : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepStairModel)
  static constexpr std::int16_t kCurrentVersion = 41;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// A block under each tread up to its height and a plate for each
  /// landing: 1 when drawn, 0 for a stair not laid out.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

/// The representations join the standard display sets while the library is loaded.
void qorRegisterStairDisplay();
void qorUnregisterStairDisplay();
