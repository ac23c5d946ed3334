// QorGripFactory.h - the makers of grips for one entity class under one edit
// state, keeping the grips they made per entity; the display-representation
// factory and its grips.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGeVector3d.h"
#include "QorGrip.h"

class KyDbDatabase;
class KyDbEntity;
class KyRxClass;
class QorEditState;
class QorEditStateGrip;

/// Grips in the order the host sees them.
using QorGripPointArray2 = std::vector<QorRefPtr<QorGrip>>;

class QorGripFactory {
public:
  /// Under the pick state; the class may be null.
  QorGripFactory(std::string name, const KyRxClass* entityClass, bool appliesToDerivedClasses);
  virtual ~QorGripFactory();
  QorGripFactory(const QorGripFactory&) = delete;
  QorGripFactory& operator=(const QorGripFactory&) = delete;

  /// The cached grips of the entity hear the host's drag status.
  virtual void notifyGrips(const KyDbEntity* entity, int status);
  /// The cached grips hear the grip status; 1 then forgets them.
  virtual void gripStatus(const KyDbEntity* entity, int status);
  virtual Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                        const KyGeVector3d& viewDirection,
                                        QorGripPointArray2& grips) = 0;
  /// Each dragged grip moves; the last status, 3 without grips.
  virtual Kymo::ErrorStatus moveGripPointsAt(KyDbEntity* entity, const std::vector<void*>& appData,
                                             const KyGeVector3d& offset);
  /// The stretch grips among what `createGrips` makes.
  virtual Kymo::ErrorStatus getGripPoints(KyDbEntity* entity, double gripSize,
                                          const KyGeVector3d& viewDirection,
                                          QorGripPointArray2& grips);
  /// Moves this factory's stored grips at the indices; the first failure
  /// stops; 3 for an index past the stored grips.
  virtual Kymo::ErrorStatus moveGripPointsAtIndices(KyDbEntity* entity,
                                                    const QorGripPointArray2& storedGrips,
                                                    const std::vector<int>& indices,
                                                    const KyGeVector3d& offset);
  virtual void getGripClasses(std::vector<const KyRxClass*>&) const {}

  const std::string& name() const { return mName; }
  const KyRxClass* entityClass() const { return mEntityClass; }
  Kymo::ErrorStatus setEntityClass(const KyRxClass* cls);
  bool appliesToDerivedClasses() const { return mDerived; }
  /// Takes the state (may be null); the old one is deleted.
  QorEditStateGrip* setEditState(std::unique_ptr<QorEditStateGrip> state);
  QorEditStateGrip* editState() const { return mEditState.get(); }
  bool isEditStateActive(const KyDbEntity* entity) const;
  bool isGripEnabled(const KyRxClass* gripClass) const;
  /// For editing: the grips when the edit state is active; else the stretch grips.
  Kymo::ErrorStatus appendGrips(KyDbEntity* entity, QorGripPointArray2& grips, double gripSize,
                                const KyGeVector3d& viewDirection, bool forEditing);
  void cacheGrip(const QorRefPtr<QorGrip>& grip);
  void forgetGrips(KyDbObjectId entityId);
  void forgetDatabase(const KyDbDatabase* database);
  void forgetAllGrips() { mGrips.clear(); }
  Kymo::ErrorStatus getDraggedGrips(KyDbObjectId entityId, QorGripPointArray2& grips) const;
  /// Grips cached for the entity (0 when none).
  int cachedCount(KyDbObjectId entityId) const;

private:
  std::string mName;
  std::map<KyDbObjectId, QorGripPointArray2> mGrips;
  std::unique_ptr<QorEditStateGrip> mEditState;
  const KyRxClass* mEntityClass;
  bool mDerived;
};

/// One grip point of one display representation.
class QorGripDispRep : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripDispRep)
  QorGripDispRep() = default;
  QorGripDispRep(QorGripFactory* factory, const KyDbEntity* entity, const KyGePoint3d& point,
                 KyDbObjectId dispRepId, int index);
  KyDbObjectId dispRepId() const { return mDispRepId; }
  Kymo::ErrorStatus setDispRepId(KyDbObjectId id);
  int gripIndex() const { return mIndex; }
  Kymo::ErrorStatus setGripIndex(int index);
  /// Through the representation: 1 when it doesn't open.
  Kymo::ErrorStatus moveGripPoint(KyDbEntity* entity, const KyGeVector3d& offset) override;
  Kymo::ErrorStatus moveGripPointConstrained(KyDbEntity* entity,
                                             const KyGeVector3d& offset) override;
  void collectClasses(std::vector<const KyRxClass*>& classes) const override;
  /// Whether the representation draws the entity's class in the current view.
  virtual bool isDispRepActive() const;

private:
  KyDbObjectId mDispRepId;
  int mIndex = 0;
};

/// Grips of the representations that draw an entity in the current view.
class QorGripFactoryDisplayRep : public QorGripFactory {
public:
  QorGripFactoryDisplayRep();
  /// 16 for an entity without id, 124 without drawing, 3 without display manager.
  Kymo::ErrorStatus collectDispReps(const KyDbEntity* entity, KyDbObjectIdArray& ids) const;
  /// One grip per distinct point, owned by the first representation reporting it.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  Kymo::ErrorStatus moveGripPointsAt(KyDbEntity* entity, const std::vector<void*>& appData,
                                     const KyGeVector3d& offset) override;
  /// One grip per stretch point of each representation, repeats kept.
  Kymo::ErrorStatus getGripPoints(KyDbEntity* entity, double gripSize,
                                  const KyGeVector3d& viewDirection,
                                  QorGripPointArray2& grips) override;
  Kymo::ErrorStatus moveGripPointsAtIndices(KyDbEntity* entity,
                                            const QorGripPointArray2& storedGrips,
                                            const std::vector<int>& indices,
                                            const KyGeVector3d& offset) override;
};
