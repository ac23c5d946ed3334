// QorGridAssemblyDisplay.h - how curtain walls, curtain-wall units and
// window assemblies draw from their last layout: in the model each member
// as its section swept along its line and each panel as its cell extruded
// by its thickness; in plan what of both the cut height cuts.
#pragma once
#include <vector>

#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "QorDbDispRep.h"
#include "QorEdifexCore.h"

class QorDbGridAssembly;

/// A solid of the drawing: a four-sided piece of the grid plane (along the
/// baseline, up) with its depth across the plane, from back to front.
struct QOR_EDIFEX_API QorGridAssemblyPiece {
  enum Kind { kMember, kPanel };
  Kind kind = kMember;
  /// Corners in order round the piece; corners 0 to 1 and 3 to 2 run along it.
  KyGePoint2d corners[4];
  double back = 0.0;
  double front = 0.0;
};

/// Places points of the grid plane in the assembly's own frame: along a
/// straight baseline, or along an arc of the signed radius (above 0 it
/// turns left), the depth along the baseline's left normal.
class QOR_EDIFEX_API QorGridAssemblyPlacement {
public:
  explicit QorGridAssemblyPlacement(double signedRadius = 0.0) : mRadius(signedRadius) {}
  KyGePoint3d at(double along, double up, double depth) const;
  /// How many pieces a run of that length along the baseline needs for
  /// its chords to stay within the drawing tolerance of the arc; 1 when straight.
  int divisions(double along) const;

private:
  double mRadius;
};

/// The members (sections as the edges' components give them) and the
/// panels of an assembly's last layout; styled infills draw as their own
/// elements and are left out.
QOR_EDIFEX_API std::vector<QorGridAssemblyPiece>
qorGridAssemblyPieces(const QorDbGridAssembly& assembly);
/// The placement of the assembly's grid plane: its arc for an arc curtain wall.
QOR_EDIFEX_API QorGridAssemblyPlacement qorGridAssemblyPlacement(const QorDbGridAssembly& assembly);

/// Each piece as a closed solid in the assembly's frame.
class QOR_EDIFEX_API QorDbDispRepCurtainWallModel : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepCurtainWallModel)
  static constexpr std::int16_t kCurrentVersion = 40;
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

/// The outline of each piece's section at the plan cut height.
class QOR_EDIFEX_API QorDbDispRepCurtainWallPlan : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepCurtainWallPlan)
  static constexpr std::int16_t kCurrentVersion = 40;
  /// Above the bottom of the assembly, as plans of walls cut them.
  static constexpr double kCutHeight = 1000.0;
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

/// The same drawing for the curtain-wall unit and the window assembly, each
/// under a class of its own since the display manager keys by exact class.
#define QOR_GRID_ELEMENT_DISP_REP(CLASS, BASE)                                                     \
  class QOR_EDIFEX_API CLASS : public BASE {                                                       \
  public:                                                                                          \
    KYRX_DECLARE_MEMBERS(CLASS)                                                                    \
    Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;                                   \
    Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;                            \
    Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;                                   \
    Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;                            \
    const KyRxClass* objectClass() const override;                                                 \
  };
QOR_GRID_ELEMENT_DISP_REP(QorDbDispRepCurtainWallUnitModel, QorDbDispRepCurtainWallModel)
QOR_GRID_ELEMENT_DISP_REP(QorDbDispRepCurtainWallUnitPlan, QorDbDispRepCurtainWallPlan)
QOR_GRID_ELEMENT_DISP_REP(QorDbDispRepWindowAssemblyModel, QorDbDispRepCurtainWallModel)
QOR_GRID_ELEMENT_DISP_REP(QorDbDispRepWindowAssemblyPlan, QorDbDispRepCurtainWallPlan)
#undef QOR_GRID_ELEMENT_DISP_REP

/// Registers the representations of the three grid elements with the sets that show them.
void qorRegisterGridAssemblyDispReps();
void qorUnregisterGridAssemblyDispReps();
