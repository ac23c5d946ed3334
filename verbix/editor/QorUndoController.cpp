// QorUndoController.cpp - nested undo groups over the host's undo marks.
#include "QorUndoController.h"

#include <map>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"

namespace {

// Open controllers per database; an entry lives exactly while the host's
// mark of that database is open through this class.
std::map<const KyDbDatabase*, unsigned>& undoGroupDepths()
{
  static std::map<const KyDbDatabase*, unsigned> depths;
  return depths;
}

KyApDocument* documentOf(const KyDbDatabase* database)
{
  return kyDocManagerPtr()->document(database);
}

} // namespace

QorUndoController::QorUndoController(KyDbDatabase* database) : mDatabase(database)
{
  mOpened = begin();
}

QorUndoController::QorUndoController(KyDbObjectId id) : QorUndoController(id.database()) {}

QorUndoController::~QorUndoController()
{
  end();
}

void QorUndoController::detach()
{
  mDatabase = nullptr;
  mOpened = false;
}

bool QorUndoController::begin()
{
  if (!mDatabase)
    return false;
  auto& depths = undoGroupDepths();
  // An entry at 0 is a mark whose end failed: it is still open in the host.
  // One whose drawing holds no open mark was left by a drawing closed under
  // a detached controller, at an address this drawing now has.
  if (auto it = depths.find(mDatabase); it != depths.end()) {
    if (mDatabase->undoController()->isGroupOpen()) {
      ++it->second;
      return true;
    }
    depths.erase(it);
  }
  KyApDocument* document = documentOf(mDatabase);
  if (!document || document->startUndoMark() != Kymo::eOk)
    return false;
  depths[mDatabase] = 1;
  return true;
}

bool QorUndoController::end()
{
  if (!mOpened || !mDatabase)
    return false;
  auto& depths = undoGroupDepths();
  const auto it = depths.find(mDatabase);
  if (it == depths.end())
    return false;
  if (it->second > 0)
    --it->second;
  if (it->second > 0) {
    mDatabase = nullptr;
    return true;
  }
  KyApDocument* document = documentOf(mDatabase);
  // A document closed meanwhile took its mark along: the entry must not
  // outlive its database, whose address a new drawing may get.
  if (!document) {
    depths.erase(it);
    mDatabase = nullptr;
    return false;
  }
  if (document->endUndoMark() != Kymo::eOk)
    return false;
  depths.erase(it);
  mDatabase = nullptr;
  return true;
}

unsigned QorUndoController::depth(const KyDbDatabase* database)
{
  const auto& depths = undoGroupDepths();
  const auto it = depths.find(database);
  return it == depths.end() ? 0 : it->second;
}
