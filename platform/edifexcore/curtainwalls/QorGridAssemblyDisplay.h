// QorGridAssemblyDisplay.h - how curtain walls, curtain-wall units and
// window assemblies draw from their last layout: in the model each member
// as its section swept along its line and each panel as its cell extruded
// by its thickness; in plan what of both the cut height cuts.
#pragma once
#include <vector>

#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector2d.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispRepTData.h"
#include "QorEdifexCore.h"

class QorDbGridAssembly;
class QorGridAssemblyCell;
class QorDbWindowAssembly;
struct QorWindowSillData;

/// One ring of a profiled member's section where the member starts and, in
/// the same order, where it ends: points of the grid plane (x along the
/// baseline, y up) at their depth (z).
struct QorGridSweptRing {
  std::vector<KyGePoint3d> start, end;
  /// A hole in the solid ring before it.
  bool hole = false;
};

/// A solid of the drawing: a piece of the grid plane (along the baseline,
/// up) with its depth across the plane, from back to front.
struct QOR_EDIFEX_API QorGridAssemblyPiece {
  enum Kind { kMember, kPanel };
  Kind kind = kMember;
  /// Corners counter-clockwise round the piece, the first not repeated. A
  /// member's run along its right face from its start (corners 0 and 1),
  /// over its end and back along its left face, then over its start.
  std::vector<KyGePoint2d> corners;
  double back = 0.0;
  double front = 0.0;
  /// A profiled member's section, each solid ring before its holes;
  /// empty for a member or panel drawn as its corners from back to front,
  /// which for a profiled member span its profile's extents.
  std::vector<QorGridSweptRing> profile;
  /// Where the display properties keep the piece's outline and hatch
  /// (`qorGaDispComponentIndex`); -1 for none.
  int component = -1;
  /// The graphics marker it is drawn under: 1000 plus its cell's index for
  /// a panel, 16000 plus its edge's index for a member; 0 for none.
  int marker = 0;
};

/// Places points of the grid plane in the assembly's own frame: along a
/// straight baseline, along an arc of the signed radius (above 0 it turns
/// left), or along a path of points of the frame's plane (a curve of the
/// drawing); the depth along the baseline's left normal.
class QOR_EDIFEX_API QorGridAssemblyPlacement {
public:
  explicit QorGridAssemblyPlacement(double signedRadius = 0.0) : mRadius(signedRadius) {}
  /// Along the points, in order, their distances along the path given by
  /// their spacing, stretched to `length` when given; fewer than two points
  /// make a straight baseline.
  QorGridAssemblyPlacement(std::vector<KyGePoint2d> path, double length);
  KyGePoint3d at(double along, double up, double depth) const;
  /// The distance along the baseline (x) and the depth (y) of a point of
  /// the assembly's frame: what `at` placed there, whatever its height.
  KyGePoint2d alongAndDepth(const KyGePoint3d& point) const;
  bool isStraight() const { return mRadius == 0.0 && mPath.empty(); }
  /// Where a run along the baseline from `from` to `to` is cut into pieces
  /// flat enough for the drawing: both ends, and between them the arc's
  /// even steps or the path's bends; ascending.
  std::vector<double> stops(double from, double to) const;

private:
  /// A point of the path: its distance along, where it lies, and the
  /// vector that a depth of 1 moves it by (the mitre of its bend).
  struct Station {
    double along;
    KyGePoint2d point;
    KyGeVector2d depth;
  };
  /// The index of the station that starts the part of the path holding `along`.
  std::size_t partAt(double along) const;

  double mRadius;
  std::vector<Station> mPath;
};

/// The members (sections as the edges' components give them) and the
/// panels of an assembly's last layout; styled infills draw as their own
/// elements and are left out.
QOR_EDIFEX_API std::vector<QorGridAssemblyPiece>
qorGridAssemblyPieces(const QorDbGridAssembly& assembly);
/// The outlines a panel over the cell is drawn in, counter-clockwise: the
/// cell's outline; round holes, strips of it between its corners'
/// distances along the baseline that cover it outside the holes. None for
/// a cell without an outline.
QOR_EDIFEX_API std::vector<std::vector<KyGePoint2d>>
qorGridPanelOutlines(const QorGridAssemblyCell& cell);
/// The placement of the assembly's grid plane: its arc for an arc curtain wall.
QOR_EDIFEX_API QorGridAssemblyPlacement qorGridAssemblyPlacement(const QorDbGridAssembly& assembly);

/// A window assembly's sill in plan, in its own frame (X along its width,
/// Y across, the way its grid's depth points): from the first value before
/// its start to the second past its end, from the third out beyond the face
/// of its wall on its front (high Y) side to the fourth back under it, or
/// beyond its own front outside a wall; corners counter-clockwise. Empty
/// while switched off, or when values pull it back past itself.
QOR_EDIFEX_API std::vector<KyGePoint2d> qorWindowAssemblySill(const QorDbWindowAssembly& assembly,
                                                              const QorWindowSillData& sill);

/// What one draw of a grid element gathers: the element and its display
/// properties, open for read from `beginDraw` to `endDraw`.
class QOR_EDIFEX_API QorDispRepTDataGridAssembly : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataGridAssembly)
  const QorDbGridAssembly* assembly = nullptr;
  QorDbDispProps* props = nullptr;
};

/// What the model and plan representations share: the element and its
/// properties (an override of the element's, else its style's, else the
/// defaults) opened for one draw.
class QOR_EDIFEX_API QorDbDispRepGridAssembly : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepGridAssembly)
  static constexpr std::int16_t kCurrentVersion = 40;
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  /// eInvalidInput (the placeholder) for an object that is no grid element.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataGridAssembly::desc(); }
};

/// Each piece as a closed solid in the assembly's frame.
class QOR_EDIFEX_API QorDbDispRepCurtainWallModel : public QorDbDispRepGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepCurtainWallModel)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

/// The outline of each piece's section at the plan cut height, under its
/// component's outline and hatch.
class QOR_EDIFEX_API QorDbDispRepCurtainWallPlan : public QorDbDispRepGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepCurtainWallPlan)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* dispPropsClass() const override;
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

/// The sill under a window assembly, drawn in plan beside its sections.
class QOR_EDIFEX_API QorDbDispRepWindowAssemblySillPlan : public QorDbDispRepGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepWindowAssemblySillPlan)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  /// 0 (nothing drawn) while the sill is switched off.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};

/// Registers the representations of the three grid elements with the sets that show them,
/// and where a pick finds a curtain wall.
void qorRegisterGridAssemblyDispReps();
void qorUnregisterGridAssemblyDispReps();
