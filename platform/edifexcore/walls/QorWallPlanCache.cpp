// QorWallPlanCache.cpp - per-drawing cleanups and the reactors that keep them.
#include "QorWallPlanCache.h"

#include <map>
#include <set>

#include "KyDbDatabase.h"
#include "KyDbIdMapping.h"
#include "KyDbSymbolTable.h"
#include "KyGeContext.h"
#include "KyRxEvent.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorGeProfile.h"
#include "QorWallBody.h"
#include "QorWallOpenings.h"

namespace {

/// One drawing's cleanups, told of its walls' changes.
class QorWallPlanDrawing : public KyDbDatabaseReactor {
public:
  explicit QorWallPlanDrawing(KyDbDatabase* database) : mDatabase(database)
  {
    fill();
    database->addReactor(this);
  }
  ~QorWallPlanDrawing() override { mDatabase->removeReactor(this); }
  QorWallPlanDrawing(const QorWallPlanDrawing&) = delete;
  QorWallPlanDrawing& operator=(const QorWallPlanDrawing&) = delete;

  QorWallCleanup& cleanup() { return mCleanup; }
  std::vector<KyDbObjectId> openingsOf(KyDbObjectId wall) const
  {
    const auto found = mOpenings.find(wall);
    return found == mOpenings.end()
               ? std::vector<KyDbObjectId>{}
               : std::vector<KyDbObjectId>(found->second.begin(), found->second.end());
  }
  std::shared_ptr<const QorWallBodies> bodies(const QorDbWall& wall);
  /// Files the copies again once their ids are translated: until then a
  /// copied opening's anchor still names the source's wall.
  void keepCopies(const KyDbIdMapping& map)
  {
    for (const KyDbIdPair& pair : map.pairs())
      if (pair.isCloned())
        if (KyDbOpenGuard<KyDbObject> copy(pair.value(), KyDbOpenMode::eForRead); copy)
          keep(copy.get());
  }

  void objectAppended(const KyDbDatabase*, const KyDbObject* object) override { keep(object); }
  void objectReAppended(const KyDbDatabase*, const KyDbObject* object) override { keep(object); }
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override { keep(object); }
  void objectUnAppended(const KyDbDatabase*, const KyDbObject* object) override { drop(object); }
  void objectErased(const KyDbDatabase*, const KyDbObject* object, bool erasing) override
  {
    if (erasing)
      drop(object);
    else
      keep(object);
  }

private:
  /// A wall's solids and the cleaned regions they were made from: the
  /// regions are held, so an unchanged cleanup shows as the same regions.
  struct Bodies {
    std::vector<std::shared_ptr<const QorGeProfile>> regions;
    std::shared_ptr<const QorWallBodies> made;
  };

  void keep(const KyDbObject* object)
  {
    forgetBodiesOf(object);
    if (const auto* style = QorDbWallStyle::cast(object))
      restyle(*style);
    if (const auto* wall = QorDbWall::cast(object); wall && !wall->isErased()) {
      mCleanup.setWall(QorWallPlanWall::of(*wall));
      redrawNeighbours(object->objectId());
    }
    if (const auto* anchor = QorDbAnchorOpeningBaseToWall::cast(object);
        anchor && anchor->isErased())
      unhost(anchor->ownerId(), anchor->objectId());
    else if (anchor)
      host(anchor->ownerId(), anchor->objectId(), anchor->curveId());
    else if (qorIsWallInsert(object))
      rehost(*QorDbGeo::cast(object));
  }
  void drop(const KyDbObject* object)
  {
    forgetBodiesOf(object);
    if (QorDbWall::cast(object)) {
      mCleanup.removeWall(object->objectId());
      redrawNeighbours(object->objectId());
    }
    if (QorDbAnchorOpeningBaseToWall::cast(object))
      unhost(object->ownerId(), object->objectId());
    else if (qorIsWallInsert(object))
      unhost(object->objectId(), KyDbObjectId());
  }
  /// The walls whose shown bands the change of `changed` dropped are drawn
  /// again: their joins with it moved. The changed wall draws itself.
  void redrawNeighbours(KyDbObjectId changed)
  {
    for (KyDbObjectId id : mCleanup.takeStaleWalls())
      if (id != changed)
        kydbQueueForRegen({id});
  }
  /// Files the opening under the wall its anchor `anchor` follows (null:
  /// none); the solids of the wall it left and of the one it joined are
  /// made again.
  void host(KyDbObjectId opening, KyDbObjectId anchor, KyDbObjectId wall)
  {
    unhost(opening, KyDbObjectId());
    if (wall.isNull())
      return;
    mHosts[opening] = {anchor, wall};
    mOpenings[wall].insert(opening);
    mBodies.erase(wall);
  }
  /// Takes the opening from its wall if it is there by `anchor` (null: by
  /// any). An anchor replaced may be erased after its successor was filed,
  /// and must not take the opening from the successor's wall.
  void unhost(KyDbObjectId opening, KyDbObjectId anchor)
  {
    const auto held = mHosts.find(opening);
    if (held == mHosts.end() || (!anchor.isNull() && held->second.anchor != anchor))
      return;
    mBodies.erase(held->second.wall);
    mOpenings[held->second.wall].erase(opening);
    mHosts.erase(held);
  }
  /// Files a changed opening under the wall its own anchor follows, or
  /// under none for an anchor that follows no wall. An undone replacement
  /// gives it back an anchor that itself did not change, and of which the
  /// drawing hears nothing else. An anchor that can't be opened now tells
  /// its own change when it closes.
  void rehost(const QorDbGeo& opening)
  {
    forgetHostOf(opening.objectId());
    const KyDbObjectId anchorId = opening.anchorId();
    const auto held = mHosts.find(opening.objectId());
    if (held != mHosts.end() && !anchorId.isNull() && held->second.anchor == anchorId)
      return;
    KyDbOpenGuard<KyDbObject> anchor(anchorId, KyDbOpenMode::eForRead);
    if (const auto* toWall = QorDbAnchorOpeningBaseToWall::cast(anchor.get()))
      host(opening.objectId(), anchorId, toWall->curveId());
    else if (anchorId.isNull() || anchor)
      unhost(opening.objectId(), KyDbObjectId());
  }
  void forgetHostOf(KyDbObjectId opening)
  {
    if (const auto held = mHosts.find(opening); held != mHosts.end())
      mBodies.erase(held->second.wall);
  }
  /// The wall the opening's anchor follows, for an opening read with the drawing.
  void hostRead(KyDbObjectId entity)
  {
    KyDbObjectId anchorId;
    if (KyDbOpenGuard<QorDbGeo> insert(entity, KyDbOpenMode::eForRead);
        insert && qorIsWallInsert(insert.get()))
      anchorId = insert->anchorId();
    if (anchorId.isNull())
      return;
    if (KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(anchorId, KyDbOpenMode::eForRead);
        anchor)
      host(entity, anchorId, anchor->curveId());
  }
  /// The solids the object's change makes stale: its own, those of the walls
  /// it adds to or cuts, and with a wall style every wall's.
  void forgetBodiesOf(const KyDbObject* object)
  {
    if (QorDbWallStyle::cast(object)) {
      mBodies.clear();
      return;
    }
    mBodies.erase(object->objectId());
    const auto watching = mWatchers.find(object->objectId());
    if (watching == mWatchers.end())
      return;
    for (const KyDbObjectId& wall : watching->second)
      mBodies.erase(wall);
    mWatchers.erase(watching);
  }
  /// Runs `visit` on every entity of every block of the drawing.
  template <class Visit> void forEachEntity(Visit visit)
  {
    KyDbOpenGuard<KyDbSymbolTable> blocks(mDatabase->blockTableId(), KyDbOpenMode::eForRead);
    if (!blocks)
      return;
    for (KyDbIdIterator block = blocks->newIterator(); !block.done(); block.step()) {
      KyDbOpenGuard<KyDbBlockTableRecord> record(block.objectId(), KyDbOpenMode::eForRead);
      if (!record)
        continue;
      for (KyDbIdIterator entity = record->newIterator(); !entity.done(); entity.step())
        visit(entity.objectId());
    }
  }
  /// Every wall of the drawing, and the walls its openings stand in.
  void fill()
  {
    forEachEntity([this](KyDbObjectId id) {
      hostRead(id);
      QorDbWall* wall = nullptr;
      if (QorDbWall::open(wall, id, KyDbOpenMode::eForRead) != Kymo::eOk)
        return;
      mCleanup.setWall(QorWallPlanWall::of(*wall));
      wall->close();
    });
  }
  /// The walls of a changed style take its bands and are drawn again, as
  /// are the neighbours whose joins with them moved. The style is still open
  /// for its change: its walls read it as it is handed here.
  void restyle(const QorDbWallStyle& style)
  {
    forEachEntity([&](KyDbObjectId id) {
      QorDbWall* wall = nullptr;
      if (QorDbWall::open(wall, id, KyDbOpenMode::eForRead) != Kymo::eOk)
        return;
      if (wall->styleId() == style.objectId()) {
        mCleanup.setWall(QorWallPlanWall::of(*wall, &style));
        kydbQueueForRegen({id});
      }
      wall->close();
    });
    redrawNeighbours(KyDbObjectId());
  }

  KyDbDatabase* mDatabase;
  QorWallCleanup mCleanup;
  std::map<KyDbObjectId, Bodies> mBodies;
  /// The openings anchored to each wall, and the wall of each opening with
  /// the anchor that put it there.
  struct Host {
    KyDbObjectId anchor;
    KyDbObjectId wall;
  };
  std::map<KyDbObjectId, std::set<KyDbObjectId>> mOpenings;
  std::map<KyDbObjectId, Host> mHosts;
  /// The walls whose solids each interfering object shapes.
  std::map<KyDbObjectId, std::set<KyDbObjectId>> mWatchers;
};

bool sameRegions(const std::vector<std::shared_ptr<const QorGeProfile>>& held,
                 const std::vector<QorWallPlanCell>& cells)
{
  return held.size() == cells.size() &&
         std::equal(
             held.begin(), held.end(), cells.begin(),
             [](const auto& region, const QorWallPlanCell& cell) { return region == cell.region; });
}

std::shared_ptr<const QorWallBodies> QorWallPlanDrawing::bodies(const QorDbWall& wall)
{
  const std::vector<QorWallPlanCell>& cells = mCleanup.cells(wall.objectId());
  Bodies& entry = mBodies[wall.objectId()];
  if (entry.made && sameRegions(entry.regions, cells))
    return entry.made;
  QorDbWallStyle* style = wall.openStyle();
  entry.made = qorMakeWallBodies(wall, style, cells);
  wall.closeStyle(style);
  entry.regions.clear();
  for (const QorWallPlanCell& cell : cells)
    entry.regions.push_back(cell.region);
  const auto& records = wall.interferences();
  for (int i = 0; i < records.count(); ++i)
    mWatchers[records.at(i)->objectId].insert(wall.objectId());
  return entry.made;
}

/// Drops a drawing's cleanups as the drawing goes.
class QorWallPlanEvents : public KyRxEventReactor {
public:
  void databaseToBeDestroyed(KyDbDatabase* database) override;
  void endDeepClone(KyDbIdMapping& map) override;
};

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
  drawings().erase(database);
  if (drawings().empty())
    kyrxEvent()->removeReactor(&events());
}

void QorWallPlanEvents::endDeepClone(KyDbIdMapping& map)
{
  if (const auto found = drawings().find(map.destDb()); found != drawings().end())
    found->second->keepCopies(map);
}

} // namespace

QorWallCleanup* qorWallCleanupOf(KyDbDatabase* database)
{
  if (!database)
    return nullptr;
  auto& held = drawings();
  auto found = held.find(database);
  if (found == held.end()) {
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
  plan.id = KyDbObjectId();
  alone.setWall(plan);
  return alone.cells(plan.id);
}

std::shared_ptr<const QorWallBodies> qorWallBodies(const QorDbWall& wall)
{
  if (const QorWallCleanup* cleanup = qorWallCleanupOf(wall.database());
      cleanup && cleanup->contains(wall.objectId()))
    return drawings().at(wall.database())->bodies(wall);
  // Outside a drawing, or dragged: made for this once.
  QorDbWallStyle* style = wall.openStyle();
  auto made = qorMakeWallBodies(wall, style, qorWallPlanCells(wall));
  wall.closeStyle(style);
  return made;
}

std::unique_ptr<QorGeProfile> qorWallPlanProfile(const QorDbWall& wall)
{
  std::unique_ptr<QorGeProfile> outline;
  for (const QorWallPlanCell& cell : qorWallPlanCells(wall)) {
    if (!cell.region)
      continue;
    if (!outline) {
      outline = std::make_unique<QorGeProfile>();
      outline->appendRingCopies(*cell.region);
      continue;
    }
    outline = outline->unionWith(*cell.region, KyGeContext::gTol);
  }
  return outline;
}

std::vector<KyDbObjectId> qorWallOpeningIds(const QorDbWall& wall)
{
  if (!qorWallCleanupOf(wall.database()))
    return {};
  return drawings().at(wall.database())->openingsOf(wall.objectId());
}

void qorReleaseWallCleanups()
{
  if (!drawings().empty())
    kyrxEvent()->removeReactor(&events());
  drawings().clear();
}
