// QorEditInPlaceProfileGrips.h - the grips of edit profiles while an in-place
// profile edit runs: one on every vertex and one in the middle of every
// segment, each moving that point of the profile.
#pragma once
#include "QorGripFactory.h"

/// One grip of the edit profile, numbered as the profile numbers its grips.
class QorGripInPlaceEditProfilePoint : public QorGrip {
public:
  QorGripInPlaceEditProfilePoint(QorGripFactory* factory, const KyDbEntity* entity, int number,
                                 const KyGePoint3d& at);
  const QorGripData* gripData() const override;
  /// Moves the profile's grip by the offset carried into the profile's plane.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;

private:
  int mNumber;
};

/// Serves edit profiles in the in-place profile edit state, unless their
/// grip editing is switched off.
class QorGripFactoryInPlaceEditProfile : public QorGripFactory {
public:
  /// Registered under the module's name, so its unload drops it.
  explicit QorGripFactoryInPlaceEditProfile(std::string moduleName);
  /// eNotThatKindOfClass for another entity.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
};
