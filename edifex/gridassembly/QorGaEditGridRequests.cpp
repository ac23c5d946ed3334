// QorGaEditGridRequests.cpp - the per-drawing edit-grid requests.
#include "QorGaEditGridRequests.h"

#include <algorithm>
#include <map>

#include "KyApDocManager.h"
#include "KyApLongTransaction.h"
#include "KyDbEntity.h"
#include "QorCurtainWallPlaceGrips.h"
#include "QorInplaceEditor.h"
#include "QorToolCommands.h"

namespace {

/// Everything runs on the user-interface thread: a plain map, no lock.
std::map<const KyDbDatabase*, KyDbObjectId>& editGridRequests()
{
  // Built on first call and shared by the functions below. The key is the drawing's address, so
  // each drawing holds at most one request.
  static std::map<const KyDbDatabase*, KyDbObjectId> requests;
  return requests;
}

/// Whether a reference edit (a long transaction) runs in the drawing's document.
bool editGridReferenceEditRuns(KyDbDatabase* database)
{
  KyApDocManager* documents = kyDocManagerPtr();
  KyApLongTransactionManager* transactions = kyapLongTransactionManagerPtr();
  KyApDocument* document = documents && database ? documents->document(database) : nullptr;
  return document && transactions && !transactions->currentLongTransactionFor(document).isNull();
}

enum EditGridRequestText : unsigned {
  kEditGridCommandName = 1605,
  kExitEditGridCommandName = 1606
};

class EditGridRequestMode : public QorCurtainWallEditGridMode {
public:
  bool canEditInPlace(const KyDbEntity* entity) const override
  {
    return qorIsEditGridGripAllowed(entity);
  }
  Kymo::ErrorStatus enter(KyDbObjectId entity) override
  {
    // The request is stored before the command is sent, so it is already there when the command
    // runs. If the drawing has one pending, this returns early and sends nothing.
    if (auto es = qorSetEditGridRequest(entity); es != Kymo::eOk)
      return es;
    return qorSendEdifexCommand(kEditGridCommandName, nullptr) ? Kymo::eOk : Kymo::eInvalidInput;
  }
  Kymo::ErrorStatus leave(KyDbDatabase* drawing) override
  {
    // The result is ignored on purpose of flow: the exit command goes out even when no request was
    // stored.
    qorClearEditGridRequest(drawing);
    return qorSendEdifexCommand(kExitEditGridCommandName, nullptr) ? Kymo::eOk
                                                                   : Kymo::eInvalidInput;
  }
};

} // namespace

QorCurtainWallEditGridMode& qorGaCurtainWallEditGridMode()
{
  static EditGridRequestMode mode;
  return mode;
}

Kymo::ErrorStatus qorSetEditGridRequest(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  // try_emplace never overwrites: with A pending, setting B in the same drawing, or A again, gives
  // eInvalidInput and A stays until cleared.
  return editGridRequests().try_emplace(id.database(), id).second ? Kymo::eOk : Kymo::eInvalidInput;
}

KyDbObjectId qorGetEditGridRequest(const KyDbDatabase* database)
{
  // Looked up with find, since operator[] would insert a null id and make a later set fail.
  const auto found = editGridRequests().find(database);
  return found == editGridRequests().end() ? KyDbObjectId() : found->second;
}

Kymo::ErrorStatus qorClearEditGridRequest(const KyDbDatabase* database)
{
  return editGridRequests().erase(database) != 0 ? Kymo::eOk : Kymo::eNothingToClear;
}

void qorClearEditGridRequests()
{
  editGridRequests().clear();
}

bool qorIsEditGridGripAllowed(const KyDbEntity* entity)
{
  if (!entity || editGridReferenceEditRuns(entity->database()))
    return false;
  // With in-place edits under way, only an entity that has an in-place editor passes; the editor's
  // id itself is not used.
  if (!qorHasInplaceEdits(entity->database()))
    return true;
  KyDbObjectId editorId;
  return qorGetInplaceEditorForObject(entity->objectId(), editorId);
}

// Matches exactly, without tolerance, and leaves index untouched on failure. For {0, 5, 5} and
// value 5, start 2 gives index 2, start -3 counts as 0 and gives 1, and start 3 gives false.
bool qorFindDoubleIndex(const std::vector<double>& values, double value, int& index, int start)
{
  for (int i = std::max(start, 0); i < static_cast<int>(values.size()); ++i)
    if (values[i] == value) {
      index = i;
      return true;
    }
  return false;
}
