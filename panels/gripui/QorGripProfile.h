// QorGripProfile.h - grips that reshape an object whose shape is a profile
// in its own plane: one on every vertex and one in the middle of every
// segment. Moves work on a copy of the profile that the object takes back
// whole, never on the object's profile itself.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "QorGeProfile.h" // handed over by value: needs the full type
#include "QorGripFactory.h"

class QorGripFactoryProfile;

/// A grip on one grip point of the profile, numbered as the profile numbers
/// them: 2k is vertex k, 2k + 1 the middle of segment k, over all rings.
class QorGripProfile : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripProfile)
  QorGripProfile(QorGripFactoryProfile* factory, const KyDbEntity* entity, int index);
  int gripIndex() const { return mIndex; }
  /// Moves this grip point of a copy of the profile and hands the copy to
  /// the object; a zero offset changes nothing.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  /// From the drawing into the profile's plane, as the factory's last grips saw it.
  virtual Kymo::ErrorStatus profileInverseEcs(KyDbEntity* entity, KyGeMatrix3d& inverse) const;

private:
  QorGripFactoryProfile* profileFactory() const;
  int mIndex;
};

class QorGripProfileVertex : public QorGripProfile {
public:
  KYRX_DECLARE_MEMBERS(QorGripProfileVertex)
  QorGripProfileVertex(QorGripFactoryProfile* factory, const KyDbEntity* entity, int index);
};

class QorGripProfileEdge : public QorGripProfile {
public:
  KYRX_DECLARE_MEMBERS(QorGripProfileEdge)
  QorGripProfileEdge(QorGripFactoryProfile* factory, const KyDbEntity* entity, int index);
};

/// Makes the vertex and edge grips of any entity class that hands out its
/// profile and takes a changed one back.
class QorGripFactoryProfile : public QorGripFactory {
public:
  QorGripFactoryProfile(std::string name, const KyRxClass* entityClass,
                        bool appliesToDerivedClasses);

  /// eWrongObjectType for another class; none for a refused entity, a
  /// profile seen edge-on or no profile; eInvalidInput without grip classes.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  /// Several grips move together in one change of the profile.
  Kymo::ErrorStatus moveGripPointsAt(KyDbEntity* entity, const std::vector<void*>& appData,
                                     const KyGeVector3d& offset) override;
  /// Every vertex and edge grip, whatever the grip settings say.
  Kymo::ErrorStatus getGripPoints(KyDbEntity* entity, double gripSize,
                                  const KyGeVector3d& viewDirection,
                                  QorGripPointArray2& grips) override;
  /// The grips at the positions move together; the middle of a line keeps it.
  Kymo::ErrorStatus moveGripPointsAtIndices(KyDbEntity* entity,
                                            const QorGripPointArray2& storedGrips,
                                            const std::vector<int>& indices,
                                            const KyGeVector3d& offset) override;

  /// The entity's profile, kept by the factory or the entity; null for none.
  virtual const QorGeProfile* profile(KyDbEntity* entity) = 0;
  /// The entity takes the changed profile or refuses it (non-zero); a refused one is dropped.
  virtual Kymo::ErrorStatus setProfile(KyDbEntity* entity,
                                       std::unique_ptr<QorGeProfile> profile) = 0;
  /// The profile's plane: the entity's own coordinate system by default.
  virtual Kymo::ErrorStatus profileEcs(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                       KyGeMatrix3d& ecs);
  virtual Kymo::ErrorStatus profileInverseEcs(KyDbEntity* entity, const KyGeVector3d& viewDirection,
                                              KyGeMatrix3d& inverse);
  virtual QorRefPtr<QorGrip> createVertexGrip(QorGripFactoryProfile* owner, KyDbEntity* entity,
                                              int index) = 0;
  virtual QorRefPtr<QorGrip> createEdgeGrip(QorGripFactoryProfile* owner, KyDbEntity* entity,
                                            int index) = 0;
  virtual bool acceptsEntity(KyDbEntity*) { return true; }

  const std::vector<KyGePoint2d>& gripPoints() const { return mPoints; }
  const KyGeVector3d& viewDirection() const { return mViewDirection; }
  /// The offset carried into the profile's plane; the inverse's status.
  Kymo::ErrorStatus offsetInProfile(KyDbEntity* entity, const KyGeVector3d& offset,
                                    KyGeVector2d& local);

private:
  /// Steps shared by both ways of making grips: the class and entity tests,
  /// the plane and the grip points. eOk with `ready` false when none are due.
  Kymo::ErrorStatus prepare(KyDbEntity* entity, const KyGeVector3d& viewDirection, bool& ready);
  void appendGrips(KyDbEntity* entity, bool vertices, QorGripPointArray2& grips);
  /// Moves the grips of the indices on a copy the entity then takes.
  Kymo::ErrorStatus moveOnCopy(KyDbEntity* entity, const std::vector<int>& indices,
                               const KyGeVector3d& offset, bool keepLines);

  std::vector<KyGePoint2d> mPoints;
  KyGeMatrix3d mEcs;
  KyGePoint3d mOrigin;
  KyGeVector3d mXAxis;
  KyGeVector3d mYAxis;
  KyGeVector3d mZAxis;
  KyGeVector3d mViewDirection;
};
