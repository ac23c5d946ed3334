// KymoDrawingCommands.cpp - the current drawing and the drawing commands.
#include "KymoDrawingCommands.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyErrorStatus.h"
#include "KyRxEvent.h"
#include "KyRxHost.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

/// The current drawing and the file SAVE writes when the drawing has none yet.
/// Made on first use, so it goes before the database library's own statics.
struct Drawing {
  std::unique_ptr<KyDbDatabase> database = std::make_unique<KyDbDatabase>();
  std::string saveName;
  Drawing() { hostApplicationServices()->setWorkingDatabase(database.get()); }
  ~Drawing() { hostApplicationServices()->setWorkingDatabase(nullptr); }
};

Drawing& drawing()
{
  static Drawing current;
  return current;
}

bool fileFailed(const char* what, const std::string& fileName, Kymo::ErrorStatus es)
{
  const std::string& why = kymoCurrentDatabase()->lastFileMessage();
  kyutPrintf("\nCan't %s \"%s\": %s.", what, fileName.c_str(),
             why.empty() ? kymoErrorStatusText(es) : why.c_str());
  return false;
}

bool newDrawing()
{
  kymoNewDrawing();
  return true;
}

bool openDrawing()
{
  const auto name = kymoAskFileName();
  return name && kymoOpenDrawing(*name);
}

bool saveDrawingAs(const std::string& fileName)
{
  if (auto es = kymoCurrentDatabase()->saveAs(fileName); es != Kymo::eOk)
    return fileFailed("save", fileName, es);
  drawing().saveName.clear();
  kyutPrintf("\nSaved \"%s\".", fileName.c_str());
  return true;
}

bool save()
{
  std::string fileName;
  if (kymoCurrentDatabase()->getFilename(fileName) != Kymo::eOk)
    fileName = drawing().saveName;
  if (fileName.empty()) {
    kyutPrintf("\nThe drawing has no file name yet: use SAVEAS.");
    return false;
  }
  return saveDrawingAs(fileName);
}

bool saveAs()
{
  const auto name = kymoAskFileName();
  return name && saveDrawingAs(*name);
}

bool line()
{
  return kymoChangeDrawing([] {
    KyGePoint3d from;
    kyedInitGet(0, nullptr);
    const int first = kyedGetPoint(nullptr, "\nSpecify first point: ", from);
    if (first != kKyEdNormal)
      return first == kKyEdNone;
    // The points given so far, and the lines between them, so that Undo can step back.
    std::vector<KyGePoint3d> points{from};
    std::vector<KyDbObjectId> lines;
    while (true) {
      const KymoPointOrWord next =
          kymoAskPointOrWord("Specify next point or [Undo]: ", "Undo", &points.back());
      if (next.result == kKyEdNone)
        return true;
      if (next.result == kKyEdCancel)
        return false;
      if (next.result == kKyEdKeyword) {
        if (lines.empty()) {
          kyutPrintf("\nAll segments already undone.");
          continue;
        }
        KyDbOpenGuard<KyDbLine> last(lines.back(), KyDbOpenMode::eForWrite);
        if (last)
          last->erase();
        lines.pop_back();
        points.pop_back();
        kyedSetLastPoint(points.back());
        continue;
      }
      KyDbObjectId id;
      if (!kymoAdded("line", std::make_unique<KyDbLine>(points.back(), next.point), id))
        return false;
      lines.push_back(id);
      points.push_back(next.point);
    }
  });
}

bool circle()
{
  return kymoChangeDrawing([] {
    const auto center = kymoAskPoint("center point");
    const auto radius =
        center ? kymoAskDistance(&*center, "radius", kKyEdNoNull | kKyEdNoZero | kKyEdNoNegative)
               : std::nullopt;
    KyDbObjectId id;
    return radius &&
           kymoAdded("circle", std::make_unique<KyDbCircle>(*center, KyGeVector3d::kZAxis, *radius),
                     id);
  });
}

bool erase()
{
  return kymoChangeDrawing([] {
    const auto ids = kymoAskObjects();
    if (!ids)
      return false;
    for (KyDbObjectId id : *ids) {
      KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
      if (!entity) {
        kyutPrintf("\nCan't erase %s: %s.", id.handle().text().c_str(),
                   kymoErrorStatusText(entity.status()));
        return false;
      }
      entity->erase();
    }
    kyutPrintf("\n%zu erased.", ids->size());
    return true;
  });
}

bool list()
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(kymoCurrentDatabase()->modelSpaceId(),
                                            KyDbOpenMode::eForRead);
  if (!space)
    return false;
  int count = 0;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
    if (!entity)
      continue;
    kyutPrintf("\n");
    entity->list();
    ++count;
  }
  kyutPrintf("\n%d objects in model space.", count);
  return true;
}

bool undoOrRedo(bool undo)
{
  KyDbUndoController* controller = kymoCurrentDatabase()->undoController();
  if ((undo ? controller->undo() : controller->redo()) != Kymo::eOk) {
    kyutPrintf(undo ? "\nNothing to undo." : "\nNothing to redo.");
    return false;
  }
  kyutPrintf(undo ? "\nUndone." : "\nRedone.");
  return true;
}

/// Sets how many steps undo keeps, for this drawing and those opened or made later.
bool undoLimit()
{
  const std::size_t current = kymoCurrentDatabase()->undoController()->historyLimit();
  kyutPrintf("\nUndo keeps %zu steps.", current);
  const auto steps = kymoAskNumber("number of steps to keep");
  if (!steps)
    return false;
  if (*steps < 1 || *steps > 1e6 || *steps != std::floor(*steps)) {
    kyutPrintf("\nGive a whole number of steps from 1 to 1000000.");
    return false;
  }
  const auto limit = static_cast<std::size_t>(*steps);
  KyDbUndoController::setDefaultHistoryLimit(limit);
  kymoCurrentDatabase()->undoController()->setHistoryLimit(limit);
  return true;
}

} // namespace

KyDbDatabase* kymoCurrentDatabase()
{
  return drawing().database.get();
}

void kymoNewDrawing(const std::string& fileName)
{
  Drawing& current = drawing();
  auto fresh = std::make_unique<KyDbDatabase>();
  hostApplicationServices()->setWorkingDatabase(fresh.get());
  current.database = std::move(fresh);
  current.saveName = fileName;
}

bool kymoOpenDrawing(const std::string& fileName)
{
  KyDbDatabase* db = kymoCurrentDatabase();
  if (auto es = db->readDrawingFile(fileName); es != Kymo::eOk)
    return fileFailed("open", fileName, es);
  drawing().saveName.clear();
  kyrxEvent()->fireEvent([db](KyRxEventReactor& r) { r.initialDwgOpenComplete(db); });
  kyutPrintf("\nOpened \"%s\".", fileName.c_str());
  return true;
}

bool kymoChangeDrawing(const std::function<bool()>& change)
{
  KyDbDatabase* db = kymoCurrentDatabase();
  KyDbUndoController& undo = *db->undoController();
  KyDbTransactionManager& transactions = *db->transactionManager();
  undo.beginGroup();
  transactions.startTransaction();
  const bool ok = change();
  if (ok)
    transactions.endTransaction();
  else
    transactions.abortTransaction();
  undo.endGroup();
  return ok;
}

void addDrawingCommands(KymoShell& shell)
{
  drawing();
  shell.addCommand("NEW", newDrawing);
  shell.addCommand("OPEN", openDrawing);
  shell.addCommand("SAVE", save);
  shell.addCommand("SAVEAS", saveAs);
  shell.addCommand("LINE", line);
  shell.addCommand("CIRCLE", circle);
  shell.addCommand("ERASE", erase);
  shell.addCommand("LIST", list);
  shell.addCommand("UNDO", [] { return undoOrRedo(true); });
  shell.addCommand("REDO", [] { return undoOrRedo(false); });
  shell.addCommand("UNDOLIMIT", undoLimit);
}
