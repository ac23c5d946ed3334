// QorPanelsDemoModes.h - the edit-mode demonstration object: one grip with
// three edit modes (along the object's X axis, along its Y axis, round the
// circle about its location), stepped with Ctrl while the grip is dragged.
#pragma once
#include <array>

#include "KyGePoint3d.h"
#include "QorDbGeo.h"

/// The modes in the order Ctrl steps through them.
enum class QorDemoMode : int { kAlongX, kAlongY, kRound };
inline constexpr int kQorDemoModeCount = 3;

/// Where its grip stands, in the drawing; the guides of the three modes are
/// drawn from its location.
class QorDbDemoModes : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDbDemoModes)
  static constexpr std::int16_t kVersion = 1;
  using Points = std::array<KyGePoint3d, 1>;

  QorDbDemoModes();
  std::int16_t firstVersion() const override { return kVersion; }
  std::int16_t currentVersion() const override { return kVersion; }

  Kymo::ErrorStatus placeAt(const KyGePoint3d& location);
  const Points& gripPoints() const { return mGrip; }
  /// eInvalidIndex for any grip but 0.
  Kymo::ErrorStatus moveGrip(int index, const KyGeVector3d& offset);
  /// A point given from the location along its axes, in the drawing.
  KyGePoint3d fromRows(double x, double y) const;

  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix) override;
  void listData() const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  Points mGrip{};
};

void qorDemoRegisterModes();
void qorDemoUnregisterModes();
/// PANELDEMO Modes: asks for the location and places the object.
void qorDemoPlaceModes();
