// QorGripFactorySpace.h - grips on the vertices and edges of a free space's
// outline; a space whose boundary gives it its room has none, the boundary
// shapes it.
#pragma once
#include <memory>

#include "QorGripProfile.h"

class QorGripProfileSpaceVertex : public QorGripProfileVertex {
public:
  KYRX_DECLARE_MEMBERS(QorGripProfileSpaceVertex)
  QorGripProfileSpaceVertex(QorGripFactoryProfile* factory = nullptr,
                            const KyDbEntity* entity = nullptr, int index = 0);
  const QorGripData* gripData() const override;
};

class QorGripProfileSpaceEdge : public QorGripProfileEdge {
public:
  KYRX_DECLARE_MEMBERS(QorGripProfileSpaceEdge)
  QorGripProfileSpaceEdge(QorGripFactoryProfile* factory = nullptr,
                          const KyDbEntity* entity = nullptr, int index = 0);
  const QorGripData* gripData() const override;
};

class QorGripFactorySpace : public QorGripFactoryProfile {
public:
  QorGripFactorySpace();
  /// None, and eOk, for a space in a boundary.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
  /// A copy the factory keeps until the next call.
  const QorGeProfile* profile(KyDbEntity* entity) override;
  /// eInvalidInput, the space unchanged, for an outline with an open or
  /// crossing ring or rings that cross.
  Kymo::ErrorStatus setProfile(KyDbEntity* entity, std::unique_ptr<QorGeProfile> profile) override;
  QorRefPtr<QorGrip> createVertexGrip(QorGripFactoryProfile* owner, KyDbEntity* entity,
                                      int index) override;
  QorRefPtr<QorGrip> createEdgeGrip(QorGripFactoryProfile* owner, KyDbEntity* entity,
                                    int index) override;

private:
  std::unique_ptr<QorGeProfile> mProfileCopy;
};
