// QorGripFactoryInPlaceEditWallCutLine.h - the grips of the edit profile
// while a wall's roof and floor lines are edited in place.
#pragma once
#include <memory>

#include "QorEditInPlaceProfile.h"
#include "QorGripInPlaceEditProfile.h"

/// Marks an edit profile as a wall's elevation outline under edit.
class QorEditStateInPlaceEditWallCutLine : public QorEditStateInPlaceEdit {
public:
  KYRX_DECLARE_MEMBERS(QorEditStateInPlaceEditWallCutLine)
};

/// The vertex and edge grips of the outline; a shape that is not a valid
/// outline (it crosses itself) is refused and kept as the rejected shape.
class QorGripFactoryInPlaceEditWallCutLine : public QorGripFactoryProfile {
public:
  QorGripFactoryInPlaceEditWallCutLine();
  const QorGeProfile* profile(KyDbEntity* entity) override;
  Kymo::ErrorStatus setProfile(KyDbEntity* entity, std::unique_ptr<QorGeProfile> profile) override;
  QorRefPtr<QorGrip> createVertexGrip(QorGripFactoryProfile* owner, KyDbEntity* entity,
                                      int index) override;
  QorRefPtr<QorGrip> createEdgeGrip(QorGripFactoryProfile* owner, KyDbEntity* entity,
                                    int index) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;

private:
  /// The panel module's edit-profile factory does the profile's own work.
  QorGripFactoryInPlaceEditProfile mProfileWork;
};
