// QorEditState.cpp - edit states and the edit-state manager.
#include "QorEditState.h"

#include "KyDbEntity.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

namespace {
// Keeps at most one edit state per object id in the manager's map and tells by class which states
// match. A state comes in through attach, which takes ownership only when it succeeds. It leaves
// in one of two ways: detach hands it back without a call to onDetach, while a replacement,
// removeState and removeIf call onDetach first and then delete it.
KyRxObject* noInstance()
{
  return nullptr;
}
} // namespace

KYRX_DEFINE_MEMBERS(QorEditState, KyRxObject, 0, nullptr)
QOR_CLASS_INFO(QorEditState, KyRxObject, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorEditStateGrip, QorEditState, 0, nullptr)
QOR_CLASS_INFO(QorEditStateGrip, QorEditState, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorEditStateManager, KyRxObject, 0, noInstance)
QOR_CLASS_INFO(QorEditStateManager, KyRxObject, gQorCoreModule, -1, -1);

// Every grip state can be made from its class, as in-place editors do.
#define QOR_DEFINE_GRIP_EDIT_STATE(NAME)                                                           \
  KYRX_DEFINE_MEMBERS(NAME, QorEditStateGrip, 40, []() -> KyRxObject* { return new NAME; })        \
  QOR_CLASS_INFO(NAME, QorEditStateGrip, gQorCoreModule, -1, -1);
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripAll)
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripPick)
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripAnchor)
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripColumnWidth)
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripEdge)
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripEditGrid)
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripFreeForm)
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripGraphLinePosition)
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripHeaderOrientation)
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripJustification)
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripOverrides)
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripMemberShape)
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripStairTurn)
QOR_DEFINE_GRIP_EDIT_STATE(QorEditStateGripTrimPlane)
#undef QOR_DEFINE_GRIP_EDIT_STATE

Kymo::ErrorStatus QorEditState::attachToObject(KyDbObjectId id)
{
  // attach wants a unique_ptr by rvalue reference, so this object is wrapped for the call. On
  // success the pointer has moved into the map and the release below finds null; from then on the
  // map deletes the state, so it must have come from new.
  std::unique_ptr<QorEditState> offered(this);
  const Kymo::ErrorStatus es = QorEditStateManager::instance().attach(id, std::move(offered));
  (void)offered.release(); // refused: this state is still its owner's
  return es;
}

Kymo::ErrorStatus QorEditState::detachFromObject(KyDbObjectId id)
{
  return QorEditStateManager::instance().detach(id, this);
}

bool QorEditStateGrip::isSameState(const QorEditState* other) const
{
  // Classes are compared exactly, so a derived state doesn't match its base:
  // QorEditStateInPlaceEditProfile and QorEditStateInPlaceEdit are different states here.
  return other && other->isA() == isA();
}

bool QorEditStateGripAll::isSameState(const QorEditState* other) const
{
  // The cast accepts derived classes too, so only a state outside the QorEditStateGrip family is
  // refused.
  return !other || QorEditStateGrip::cast(other);
}

bool QorEditStateGripPick::isSameState(const QorEditState* other) const
{
  return !other || other->isA() == isA();
}

QorEditStateManager& QorEditStateManager::instance()
{
  static QorEditStateManager manager;
  return manager;
}

QorEditState* QorEditStateManager::stateFor(KyDbObjectId id) const
{
  const auto it = mStates.find(id);
  return it == mStates.end() ? nullptr : it->second.get();
}

Kymo::ErrorStatus QorEditStateManager::attach(KyDbObjectId id,
                                              std::unique_ptr<QorEditState>&& state)
{
  if (!state)
    return Kymo::eInvalidInput;
  if (const auto it = mStates.find(id); it != mStates.end()) {
    if (it->second->isA() == state->isA())
      return Kymo::eEditStateActive; // the caller keeps the state it offered
    // During this call stateFor(id) still finds the leaving state. The iterator is used again
    // right after, so onDetach must leave this id's entry alone.
    it->second->onDetach(id);
    mStates.erase(it);
  }
  mStates.emplace(id, std::move(state));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorEditStateManager::detach(KyDbObjectId id, const QorEditState* state)
{
  const auto it = mStates.find(id);
  if (it == mStates.end())
    return Kymo::eNoEditState;
  // The object itself is compared, not its class, so another state of the same class can't pull
  // out the active one.
  if (it->second.get() != state)
    return Kymo::eInvalidInput;
  // The caller holds the state again.
  (void)it->second.release();
  // The pointer was released just before, so erasing the entry deletes nothing.
  mStates.erase(it);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorEditStateManager::removeState(KyDbObjectId id)
{
  const auto it = mStates.find(id);
  if (it == mStates.end())
    return Kymo::eNoEditState;
  it->second->onDetach(id);
  mStates.erase(it);
  return Kymo::eOk;
}

void QorEditStateManager::gripStatus(const KyDbEntity* entity, int status)
{
  if (status != 0 || !entity)
    return;
  const KyDbObjectId id = entity->objectId();
  // A state that answers false to isPlainGripMode, such as QorEditStateGripJustification, stays
  // attached when the grips are done.
  if (const QorEditState* state = stateFor(id); state && state->isPlainGripMode(id, 0))
    removeState(id);
}

template <class Test> void QorEditStateManager::removeIf(Test test)
{
  for (auto it = mStates.begin(); it != mStates.end();) {
    if (test(it->first, *it->second)) {
      it->second->onDetach(it->first);
      // erase answers the next entry, so the loop steps forward by itself only when it kept one.
      it = mStates.erase(it);
    } else {
      ++it;
    }
  }
}

Kymo::ErrorStatus QorEditStateManager::databaseToBeDestroyed(const KyDbDatabase* database)
{
  removeIf([database](KyDbObjectId id, const QorEditState&) { return id.database() == database; });
  return Kymo::eOk;
}

void QorEditStateManager::forgetApplication(const std::string& appName)
{
  removeIf([&appName](KyDbObjectId, const QorEditState& state) {
    // The lookup goes by the state's actual class; a state whose class has no info record is kept.
    const QorClassInfoRecord* info = findClassInfo(state.isA());
    return info && info->appName() == appName;
  });
}
