// QorPanelsDemoConstrained.h - the constrained-grip demonstration object:
// eleven grips, each held by one kind of grip constraint while it is dragged
// (plane, line, ray, segment, circle, path, allowed distances, polar, a plane
// turned about a pivot, a three-point arc, a radial ray).
#pragma once
#include <array>

#include "KyGePoint3d.h"
#include "KyRxHost.h"
#include "QorDbGeo.h"

class QorAppKpx;

/// The demonstration module's handle, for the records of its classes.
extern KyModuleHandle gQorPanelsDemoModule;

/// The kinds in grip order; the grip of a kind has its index.
enum class QorDemoGripKind : int {
  kPlane,
  kLine,
  kRay,
  kSegment,
  kCircle,
  kPath,
  kByValues,
  kPolar,
  kPivot,
  kArc,
  kRadial,
};
inline constexpr int kQorDemoGripCount = 11;

/// Where its grips stand, in the drawing; the guides each constraint keeps
/// to are laid out from its location and axes, one row a kind.
class QorDbDemoConstrained : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDbDemoConstrained)
  /// Version 1 kept the first eight grips only.
  static constexpr std::int16_t kVersion = 2;
  using Points = std::array<KyGePoint3d, kQorDemoGripCount>;

  QorDbDemoConstrained();
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kVersion; }

  /// Each grip at its starting place on its guide, about the location.
  Kymo::ErrorStatus placeAt(const KyGePoint3d& location);
  const Points& gripPoints() const { return mGrips; }
  /// eInvalidIndex outside the grips.
  Kymo::ErrorStatus moveGrip(int index, const KyGeVector3d& offset);
  /// A point given in the rows' own coordinates (from the location, along
  /// its axes), in the drawing.
  KyGePoint3d fromRows(double x, double y) const;
  KyGeVector3d fromRows(const KyGeVector3d& direction) const;

  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix) override;
  void listData() const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  /// Each grip's starting place about the location.
  Points startPoints() const;
  Points mGrips{};
};

/// Registers the grip factory and the drawing of the object (the factory
/// leaves with the module's unload).
void qorDemoRegisterConstrained();
void qorDemoUnregisterConstrained();
/// PANELDEMO Constrained: asks for the location and places the object.
void qorDemoPlaceConstrained();
