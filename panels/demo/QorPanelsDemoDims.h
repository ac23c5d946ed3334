// QorPanelsDemoDims.h - the grip-dimension demonstration object: eleven grips,
// each showing one kind of live dimension set while hovered and dragged.
#pragma once
#include <array>

#include "KyGePoint3d.h"
#include "QorDbGeo.h"

/// The sets in grip order; the grip of a set has its index.
enum class QorDemoDimsKind : int {
  kLength,
  kLengthDelta,
  kChangeOfLength,
  kAngle,
  kTurn,
  kLengthWidth,
  kLengthWidthHeight,
  kPosition,
  kPosition3d,
  kVertex,
  kScaledLength,
};
inline constexpr int kQorDemoDimsCount = 11;

/// Where its grips stand, in the drawing; each set measures from fixed
/// points laid out about the location.
class QorDbDemoDims : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDbDemoDims)
  /// Version 1 kept the first ten grips only.
  static constexpr std::int16_t kVersion = 2;
  using Points = std::array<KyGePoint3d, kQorDemoDimsCount>;

  QorDbDemoDims();
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kVersion; }

  Kymo::ErrorStatus placeAt(const KyGePoint3d& location);
  const Points& gripPoints() const { return mGrips; }
  /// eInvalidIndex outside the grips.
  Kymo::ErrorStatus moveGrip(int index, const KyGeVector3d& offset);
  /// A point given from the location along its axes, in the drawing.
  KyGePoint3d fromRows(double x, double y, double z = 0) const;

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

void qorDemoRegisterDims();
void qorDemoUnregisterDims();
/// PANELDEMO Dims: asks for the location and places the object.
void qorDemoPlaceDims();
