// QorEditState.h - how an object is being edited right now: its edit state
// (at most one per object), kept by the process-wide edit-state manager.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyRxObject.h"

class KyDbDatabase;
class KyDbEntity;

/// The class of the state is its whole information.
class QorEditState : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorEditState)
  /// Whether a factory under this state shows its grips while `other` (may be null) is active.
  virtual bool isSameState(const QorEditState* other) const = 0;
  /// True: the state ends when the host reports the object's grips done.
  virtual bool isPlainGripMode(KyDbObjectId, int) const { return true; }
  /// Called just before the manager deletes the state.
  virtual void onDetach(KyDbObjectId) {}

  Kymo::ErrorStatus attachToObject(KyDbObjectId id);
  Kymo::ErrorStatus detachFromObject(KyDbObjectId id);
};

/// A state of grip editing: matches states of exactly its own class.
class QorEditStateGrip : public QorEditState {
public:
  KYRX_DECLARE_MEMBERS(QorEditStateGrip)
  bool isSameState(const QorEditState* other) const override;
  /// False makes the grip manager remove the state when it collects grips.
  virtual bool isValidFor(const KyDbEntity*) const { return true; }
};

/// Matches no state and every grip state.
class QorEditStateGripAll : public QorEditStateGrip {
public:
  KYRX_DECLARE_MEMBERS(QorEditStateGripAll)
  bool isSameState(const QorEditState* other) const override;
};

/// The default state of every grip factory: matches no state and itself.
class QorEditStateGripPick : public QorEditStateGrip {
public:
  KYRX_DECLARE_MEMBERS(QorEditStateGripPick)
  bool isSameState(const QorEditState* other) const override;
};

#define QOR_DECLARE_GRIP_EDIT_STATE(NAME)                                                          \
  class NAME : public QorEditStateGrip {                                                           \
  public:                                                                                          \
    KYRX_DECLARE_MEMBERS(NAME)                                                                     \
  };
QOR_DECLARE_GRIP_EDIT_STATE(QorEditStateGripAnchor)
QOR_DECLARE_GRIP_EDIT_STATE(QorEditStateGripColumnWidth)
QOR_DECLARE_GRIP_EDIT_STATE(QorEditStateGripEdge)
QOR_DECLARE_GRIP_EDIT_STATE(QorEditStateGripEditGrid)
QOR_DECLARE_GRIP_EDIT_STATE(QorEditStateGripFreeForm)
QOR_DECLARE_GRIP_EDIT_STATE(QorEditStateGripHeaderOrientation)
QOR_DECLARE_GRIP_EDIT_STATE(QorEditStateGripOverrides)
QOR_DECLARE_GRIP_EDIT_STATE(QorEditStateGripMemberShape)
QOR_DECLARE_GRIP_EDIT_STATE(QorEditStateGripStairTurn)
QOR_DECLARE_GRIP_EDIT_STATE(QorEditStateGripTrimPlane)
#undef QOR_DECLARE_GRIP_EDIT_STATE

/// A mode the user picks a value in: it lasts while the object's grips come
/// and go, until one of its grips or a command ends it.
#define QOR_DECLARE_GRIP_CHOICE_STATE(NAME)                                                        \
  class NAME : public QorEditStateGrip {                                                           \
  public:                                                                                          \
    KYRX_DECLARE_MEMBERS(NAME)                                                                     \
    bool isPlainGripMode(KyDbObjectId, int) const override { return false; }                       \
  };
QOR_DECLARE_GRIP_CHOICE_STATE(QorEditStateGripGraphLinePosition)
QOR_DECLARE_GRIP_CHOICE_STATE(QorEditStateGripJustification)
#undef QOR_DECLARE_GRIP_CHOICE_STATE

/// The active state of each object; owns them. One per process.
class QorEditStateManager : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorEditStateManager)
  static QorEditStateManager& instance();

  QorEditState* stateFor(KyDbObjectId id) const;
  /// Takes the state: 20051 (left with the caller) when one of its class
  /// is active; a state of another class is told, deleted and replaced.
  Kymo::ErrorStatus attach(KyDbObjectId id, std::unique_ptr<QorEditState>&& state);
  /// Hands the active state back to the caller, untold: 20052 without one,
  /// 3 for another state.
  Kymo::ErrorStatus detach(KyDbObjectId id, const QorEditState* state);
  /// Tells and deletes the object's state: 20052 without one.
  Kymo::ErrorStatus removeState(KyDbObjectId id);
  /// Grip status 0 (done) ends a plain grip state.
  void gripStatus(const KyDbEntity* entity, int status);
  /// Ends the states of the drawing's objects.
  Kymo::ErrorStatus databaseToBeDestroyed(const KyDbDatabase* database);
  /// Ends the states whose classes the module of the name brought, before its code goes.
  void forgetApplication(const std::string& appName);
  int count() const { return int(mStates.size()); }

private:
  template <class Test> void removeIf(Test test);
  std::map<KyDbObjectId, std::unique_ptr<QorEditState>> mStates;
};
