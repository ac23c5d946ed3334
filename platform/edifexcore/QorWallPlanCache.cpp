// QorWallPlanCache.cpp - per-drawing cleanups and the reactors that keep them.
#include "QorWallPlanCache.h"

#include <map>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyGeContext.h"
#include "KyRxEvent.h"
#include "QorDbWall.h"
#include "QorGeProfile.h"

namespace {

/// One drawing's cleanups, told of its walls' changes.
class QorWallPlanDrawing : public KyDbDatabaseReactor {
public:
  // The walls already in the drawing are read first; from then on the reactor calls keep the
  // cleanup up to date.
  explicit QorWallPlanDrawing(KyDbDatabase* database) : mDatabase(database)
  {
    fill();
    database->addReactor(this);
  }
  // Uses the drawing, so this object has to go before the drawing does; databaseToBeDestroyed sees
  // to that.
  ~QorWallPlanDrawing() override { mDatabase->removeReactor(this); }
  // The drawing is told this object's address, and a copy would have one that was never
  // registered.
  QorWallPlanDrawing(const QorWallPlanDrawing&) = delete;
  QorWallPlanDrawing& operator=(const QorWallPlanDrawing&) = delete;

  QorWallCleanup& cleanup() { return mCleanup; }

  void objectAppended(const KyDbDatabase*, const KyDbObject* object) override { keep(object); }
  void objectReAppended(const KyDbDatabase*, const KyDbObject* object) override { keep(object); }
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override { keep(object); }
  void objectUnAppended(const KyDbDatabase*, const KyDbObject* object) override { drop(object); }
  void objectErased(const KyDbDatabase*, const KyDbObject* object, bool erasing) override
  {
    // The same call reports an erase being undone, and the wall then comes back into the cleanup.
    if (erasing)
      drop(object);
    else
      keep(object);
  }

private:
  void keep(const KyDbObject* object)
  {
    // Objects that aren't walls give a null cast and are ignored, as are erased walls that still
    // report a change.
    if (const auto* wall = QorDbWall::cast(object); wall && !wall->isErased())
      mCleanup.setWall(QorWallPlanWall::of(*wall));
  }
  void drop(const KyDbObject* object)
  {
    if (QorDbWall::cast(object))
      mCleanup.removeWall(object->objectId());
  }
  /// Every wall of every block of the drawing.
  void fill()
  {
    KyDbOpenGuard<KyDbSymbolTable> blocks(mDatabase->blockTableId(), KyDbOpenMode::eForRead);
    if (!blocks)
      return;
    for (KyDbIdIterator block = blocks->newIterator(); !block.done(); block.step()) {
      KyDbOpenGuard<KyDbBlockTableRecord> record(block.objectId(), KyDbOpenMode::eForRead);
      if (!record)
        continue;
      for (KyDbIdIterator entity = record->newIterator(); !entity.done(); entity.step()) {
        QorDbWall* wall = nullptr;
        // Opening as a wall fails for other kinds of entity, which is how they are passed over.
        if (QorDbWall::open(wall, entity.objectId(), KyDbOpenMode::eForRead) != Kymo::eOk)
          continue;
        mCleanup.setWall(QorWallPlanWall::of(*wall));
        // No guard holds the wall, so each successful open needs this close.
        wall->close();
      }
    }
  }

  KyDbDatabase* mDatabase;
  QorWallCleanup mCleanup;
};

/// Drops a drawing's cleanups as the drawing goes.
class QorWallPlanEvents : public KyRxEventReactor {
public:
  void databaseToBeDestroyed(KyDbDatabase* database) override;
};

// Keyed by address, so an entry must not outlive its drawing: a new drawing at the same address
// would be given the old one's walls.
std::map<const KyDbDatabase*, std::unique_ptr<QorWallPlanDrawing>>& drawings()
{
  static std::map<const KyDbDatabase*, std::unique_ptr<QorWallPlanDrawing>> held;
  return held;
}

QorWallPlanEvents& events()
{
  static QorWallPlanEvents reactor;
  return reactor;
}

void QorWallPlanEvents::databaseToBeDestroyed(KyDbDatabase* database)
{
  // Destroying the entry unregisters its reactor, which needs the drawing to be still there. The
  // event reactor stays registered only while the map holds a drawing.
  drawings().erase(database);
  if (drawings().empty())
    kyrxEvent()->removeReactor(&events());
}

} // namespace

// The first call for a drawing reads all its blocks; later ones are a lookup. The pointer is good
// until the drawing goes or qorReleaseWallCleanups runs.
QorWallCleanup* qorWallCleanupOf(KyDbDatabase* database)
{
  if (!database)
    return nullptr;
  auto& held = drawings();
  auto found = held.find(database);
  if (found == held.end()) {
    // Tested before the new entry goes in, so the event reactor is added only for the first
    // drawing held.
    if (held.empty())
      kyrxEvent()->addReactor(&events());
    found = held.emplace(database, std::make_unique<QorWallPlanDrawing>(database)).first;
  }
  return &found->second->cleanup();
}

std::vector<QorWallPlanCell> qorWallPlanCells(const QorDbWall& wall)
{
  QorWallCleanup* cleanup = qorWallCleanupOf(wall.database());
  if (cleanup && cleanup->contains(wall.objectId()))
    return cleanup->cells(wall.objectId());
  // Outside a drawing, or dragged: the wall as it is now, alone.
  QorWallCleanup alone;
  QorWallPlanWall plan = QorWallPlanWall::of(wall);
  // The null id serves as the key for both setWall and cells; with a single wall here it can't
  // clash.
  plan.id = KyDbObjectId();
  alone.setWall(plan);
  return alone.cells(plan.id);
}

std::unique_ptr<QorGeProfile> qorWallPlanProfile(const QorDbWall& wall)
{
  std::unique_ptr<QorGeProfile> outline;
  for (const QorWallPlanCell& cell : qorWallPlanCells(wall)) {
    if (!cell.region)
      continue;
    if (!outline) {
      // The outline starts as a copy, because the cell's region isn't the outline's to change.
      // With no region in any cell the result is null.
      outline = std::make_unique<QorGeProfile>();
      outline->appendRingCopies(*cell.region);
      continue;
    }
    outline = outline->unionWith(*cell.region, KyGeContext::gTol);
  }
  return outline;
}

void qorReleaseWallCleanups()
{
  // Has to come before the clear, as an empty map means that the event reactor isn't registered.
  if (!drawings().empty())
    kyrxEvent()->removeReactor(&events());
  drawings().clear();
}
