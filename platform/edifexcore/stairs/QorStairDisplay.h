// QorStairDisplay.h - how stairs draw: in plan the outline of each flight
// and landing, a line at each tread's nosing and the walking line with its
// arrow up the stair, broken at the cut height and the risers numbered as
// the display properties say; in the model each flight as steps (sectors
// on a spiral) with its stringers and each landing as a plate at the height
// it is reached, made once per change and kept with the stair.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "KyGePoint2d.h"
#include "QorDbDispRep.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorEdifexCore.h"
#include "QorStairComponents.h"
#include "QorStairDispProps.h"

class KyDbDatabase;
namespace Formix {
class Body;
}

/// How one drawing of a stair's plan breaks it and numbers its risers, as
/// its display properties say; the default breaks nothing and numbers
/// nothing.
struct QOR_EDIFEX_API QorStairPlanLook {
  /// The height above the stair's base the plan cuts it at; the break lies
  /// on the first riser whose foot is above it.
  double cutHeight = std::numeric_limits<double>::infinity();
  int aboveCut = kQorStairAboveInFull;
  bool walkingLineAbove = true;
  bool numbersAbove = true;
  int markShape = kQorStairMarkNone;
  double markSize = 0.0;
  double breakAngle = 0.0;
  KyDbObjectId markBlock;
  bool numbersShown = false;
  int firstNumber = 1;
  KyGeVector2d numberOffset{0.0, 0.0};
  double numberSize = 100.0;
  /// The numbers' text style; null: the drawing's "Standard".
  KyDbObjectId numberTextStyle;
  /// The properties' values, their cut height as given.
  static QorStairPlanLook of(const QorStairPlanDispData& data, double cutHeight);
};

/// A riser's number: the text, where it starts and the way it reads.
struct QOR_EDIFEX_API QorStairRiserNumber {
  KyGePoint2d at;
  KyGeVector2d direction;
  std::string text;
};

/// What the plan of a stair is made of, in the stair's plane.
struct QOR_EDIFEX_API QorStairPlanLines {
  /// One closed outline per flight, landing and turn, in climbing order; the
  /// flight the break crosses as its part below and its part above. Those
  /// above the cut only when they draw.
  std::vector<std::vector<KyGePoint2d>> outlines;
  /// The nosing of every tread drawn, flight by flight from the foot.
  std::vector<QorStairLine> treads;
  /// From the first riser through the flights and the landings' turn points
  /// to the top riser, or to the break.
  std::vector<KyGePoint2d> walkingLine;
  /// The arrowhead at the end of the walking line, closed; empty without one.
  std::vector<KyGePoint2d> arrow;
  /// Across the stair at the cut, with its mark in the middle; empty for a
  /// plan that doesn't break the stair.
  std::vector<KyGePoint2d> breakLine;
  /// The middle of the break line and the way it runs, where a block mark
  /// is placed.
  KyGePoint2d breakMiddle{0.0, 0.0};
  KyGeVector2d breakDirection{1.0, 0.0};
  std::vector<QorStairRiserNumber> numbers;
};

/// The plan of a laid-out stair; empty for one without components.
QOR_EDIFEX_API QorStairPlanLines qorStairPlanLines(const QorDbStair& stair,
                                                   const QorStairPlanLook& look = {});

/// What a stair's model takes from its style and drawing: the stringers
/// and the facet settings spiral treads are faceted by.
struct QOR_EDIFEX_API QorStairModelLook {
  std::vector<QorStairStringer> stringers;
  double facetDeviation = 0.5;
  int maxFacets = 128;
  bool operator==(const QorStairModelLook&) const = default;
  /// The style's stringers (none without a style) and the drawing's facet
  /// settings (the defaults without a drawing).
  static QorStairModelLook of(const QorDbStairStyle* style, KyDbDatabase* database);
};

/// The model of a laid-out stair: a block under each tread (a sector on a
/// spiral), from its top down to the waist below the foot of its riser (not
/// below the stair's base); a plate as deep as the waist for each landing
/// and turn at the height the flight before it reaches; and a band along
/// each flight per stringer beside the treads (on a spiral in one piece
/// per chord of its arc). The waist is the
/// deepest of the stringers anchored below, or 200 without one. Empty for a
/// stair without components.
QOR_EDIFEX_API std::vector<Formix::Body> qorStairModelBodies(const QorDbStair& stair,
                                                             const QorStairModelLook& look = {});

/// The bodies of a stair's model and what they were made from.
struct QOR_EDIFEX_API QorStairModelCache {
  QorStairData made;
  QorStairModelLook look;
  std::vector<Formix::Body> bodies;
};

/// The model the stair keeps when it was made from the stair as it is and
/// the same look; else made now and kept with the stair. Shared read-only.
QOR_EDIFEX_API std::shared_ptr<const QorStairModelCache>
qorStairModelFor(const QorDbStair& stair, const QorStairModelLook& look);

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
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// Outlines, treads, walking line, arrow, the break and the riser numbers
  /// as the stair's display properties say: 1 when drawn, 0 for a stair not
  /// laid out.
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
