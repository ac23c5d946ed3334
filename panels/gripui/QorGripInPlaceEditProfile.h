// QorGripInPlaceEditProfile.h - the grips of the temporary edit profile
// while a shape is edited in place: its vertex and edge grips, and the grip
// at the profile's insertion point that moves the whole shape.
#pragma once
#include <memory>

#include "KyGeMatrix3d.h"
#include "QorGripProfile.h"

class QorDbEditInPlaceProfile;

/// What one grip creation reads of the edit profile.
class QorGripFactoryInPlaceEditProfileTData {
public:
  virtual ~QorGripFactoryInPlaceEditProfileTData() = default;
  /// eInvalidInput for another class or, with grips offered, no profile.
  virtual Kymo::ErrorStatus load(const KyDbEntity* entity);

  KyGePoint3d origin;
  KyGeVector3d xAxis;
  KyGeVector3d yAxis;
  KyGeVector3d zAxis;
  KyGeMatrix3d ecs;
  KyGeMatrix3d inverseEcs;
  /// The mean of the rings' centroids, in the drawing.
  KyGePoint3d insertionPoint;
  bool insertionKind0Wanted = false;
  bool insertionKind1Wanted = false;
  bool inDefinitionEditor = false;
  bool gripsOffered = true;
};

/// Whether a profile-definition edit has the edit profile among its components.
bool qorIsInProfileDefinitionEdit(const KyDbEntity* entity);

class QorGripInPlaceEditProfileVertex : public QorGripProfileVertex {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditProfileVertex)
  QorGripInPlaceEditProfileVertex(QorGripFactoryProfile* factory = nullptr,
                                  const KyDbEntity* entity = nullptr, int index = 0);
  const QorGripData* gripData() const override;
};

class QorGripInPlaceEditProfileEdge : public QorGripProfileEdge {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditProfileEdge)
  QorGripInPlaceEditProfileEdge(QorGripFactoryProfile* factory = nullptr,
                                const KyDbEntity* entity = nullptr, int index = 0);
  const QorGripData* gripData() const override;
};

/// Moves the whole edit profile in its plane.
class QorGripInPlaceEditProfileInsertionPoint : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditProfileInsertionPoint)
  QorGripInPlaceEditProfileInsertionPoint(QorGripFactory* factory = nullptr,
                                          const KyDbEntity* entity = nullptr, int kind = 0);
  int kind() const { return mKind; }
  /// eWrongObjectType without an edit profile, eInvalidInput without a shape.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const char* toolTip(KyDbGripData* record) override;
  const QorGripData* gripData() const override;

private:
  int mKind;
};

/// The panel module's grips of edit profiles under the in-place profile edit state.
class QorGripFactoryInPlaceEditProfile : public QorGripFactoryProfile {
public:
  /// Under the panel module's name, so its unload drops it.
  QorGripFactoryInPlaceEditProfile();
  /// Nothing while grip editing is off, not even the insertion point.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
  /// A copy the factory keeps until the next call.
  const QorGeProfile* profile(KyDbEntity* entity) override;
  /// A profile with an open ring is kept as the rejected shape, the real one
  /// unchanged; a good one replaces it and clears the rejected one. Both eOk
  /// (unless the edit profile can't be written); eWrongObjectType for another
  /// class, eInvalidInput without a profile.
  Kymo::ErrorStatus setProfile(KyDbEntity* entity, std::unique_ptr<QorGeProfile> profile) override;
  QorRefPtr<QorGrip> createVertexGrip(QorGripFactoryProfile* owner, KyDbEntity* entity,
                                      int index) override;
  QorRefPtr<QorGrip> createEdgeGrip(QorGripFactoryProfile* owner, KyDbEntity* entity,
                                    int index) override;

private:
  void appendInsertionGrip(KyDbEntity* entity, const QorGripFactoryInPlaceEditProfileTData& data,
                           QorGripPointArray2& grips);
  std::unique_ptr<QorGeProfile> mProfileCache;
};
