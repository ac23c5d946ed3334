// KyEdSpatialIndex.cpp - the R-tree and how it keeps up with the drawing.
#include "KyEdSpatialIndex.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbSymbolTable.h"
#include "KyRxEvent.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, std::uint64_t>;
using Tree = bgi::rtree<Entry, bgi::rstar<16>>;

Box toBox(const KyEdBox& box)
{
  return Box(Point(box.min.x, box.min.y), Point(box.max.x, box.max.y));
}

/// Is the object an entity of a layout (model or paper space)? Its plan box then.
std::optional<std::pair<Box, std::uint64_t>> placed(KyDbObject& object)
{
  const auto* entity = KyDbEntity::cast(&object);
  if (!entity || entity->isErased())
    return std::nullopt;
  KyDbExtents extents;
  if (entity->getGeomExtents(extents) != Kymo::eOk || extents.isEmpty())
    return std::nullopt;
  const KyGePoint3d& a = extents.minPoint();
  const KyGePoint3d& b = extents.maxPoint();
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
    return std::nullopt;
  return std::pair(Box(Point(a.x, a.y), Point(b.x, b.y)), entity->ownerId().handle().value());
}

} // namespace

/// The tree, where each entity is (box and layout) to take it out again, and
/// the entities changed since the last query.
struct KyEdSpatialIndex::Impl : KyDbDatabaseReactor {
  KyDbDatabase& database;
  std::uint32_t serial = 0;
  bool built = false;
  Tree tree;
  std::unordered_map<std::uint64_t, std::pair<Box, std::uint64_t>> where;
  std::unordered_set<std::uint64_t> changed;

  explicit Impl(KyDbDatabase& db) : database(db) { database.addReactor(this); }
  ~Impl() override { database.removeReactor(this); }

  void note(const KyDbObject* object)
  {
    if (built && KyDbEntity::cast(object))
      changed.insert(object->objectId().handle().value());
  }
  void objectAppended(const KyDbDatabase*, const KyDbObject* o) override { note(o); }
  void objectUnAppended(const KyDbDatabase*, const KyDbObject* o) override { note(o); }
  void objectReAppended(const KyDbDatabase*, const KyDbObject* o) override { note(o); }
  void objectModified(const KyDbDatabase*, const KyDbObject* o) override { note(o); }
  void objectErased(const KyDbDatabase*, const KyDbObject* o, bool) override { note(o); }

  void insert(std::uint64_t handle, KyDbObject& object)
  {
    const auto box = placed(object);
    if (box && (box->second == database.modelSpaceId().handle().value() ||
                box->second == database.paperSpaceId().handle().value())) {
      tree.insert({box->first, handle});
      where.emplace(handle, *box);
    }
  }

  /// Every entity of every layout, read once; again after a file replaced the contents.
  void build()
  {
    tree.clear();
    where.clear();
    changed.clear();
    serial = database.serial();
    built = true;
    KyDbOpenGuard<KyDbBlockTable> blocks(database.blockTableId(), KyDbOpenMode::eForRead);
    if (!blocks)
      return;
    std::vector<Entry> entries;
    for (KyDbObjectId layout : {database.modelSpaceId(), database.paperSpaceId()}) {
      KyDbOpenGuard<KyDbBlockTableRecord> space(layout, KyDbOpenMode::eForRead);
      if (!space)
        continue;
      for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
        KyDbOpenGuard<KyDbObject> object(it.objectId(), KyDbOpenMode::eForRead);
        if (const auto box = object ? placed(*object.get()) : std::nullopt) {
          const std::uint64_t handle = it.objectId().handle().value();
          entries.push_back({box->first, handle});
          where.emplace(handle, *box);
        }
      }
    }
    // Packed at once: a bulk-loaded tree answers faster than one grown entry by entry.
    tree = Tree(entries.begin(), entries.end());
  }

  void refresh()
  {
    if (!built || serial != database.serial()) {
      build();
      return;
    }
    for (std::uint64_t handle : changed) {
      if (const auto old = where.find(handle); old != where.end()) {
        tree.remove(Entry{old->second.first, handle});
        where.erase(old);
      }
      KyDbObjectId id;
      if (database.getKyDbObjectId(id, KyDbHandle(handle)) != Kymo::eOk)
        continue;
      KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
      if (object)
        insert(handle, *object.get());
    }
    changed.clear();
  }

  template <class Predicate>
  std::vector<KyDbObjectId> query(KyDbObjectId block, Predicate predicate)
  {
    refresh();
    std::vector<std::uint64_t> handles;
    const std::uint64_t layout = block.handle().value();
    for (auto it = tree.qbegin(predicate); it != tree.qend(); ++it)
      if (where.at(it->second).second == layout)
        handles.push_back(it->second);
    std::ranges::sort(handles);
    std::vector<KyDbObjectId> ids;
    ids.reserve(handles.size());
    for (std::uint64_t handle : handles)
      ids.emplace_back(database.serial(), KyDbHandle(handle));
    return ids;
  }
};

KyEdSpatialIndex::KyEdSpatialIndex(KyDbDatabase& database) : mImpl(std::make_unique<Impl>(database))
{
}

KyEdSpatialIndex::~KyEdSpatialIndex() = default;

std::vector<KyDbObjectId> KyEdSpatialIndex::intersecting(KyDbObjectId block, const KyEdBox& box)
{
  return mImpl->query(block, bgi::intersects(toBox(box)));
}

std::vector<KyDbObjectId> KyEdSpatialIndex::within(KyDbObjectId block, const KyEdBox& box)
{
  return mImpl->query(block, bgi::covered_by(toBox(box)));
}

std::optional<KyEdBox> KyEdSpatialIndex::bounds()
{
  mImpl->refresh();
  if (mImpl->tree.empty())
    return std::nullopt;
  const Box box = mImpl->tree.bounds();
  return KyEdBox{{box.min_corner().get<0>(), box.min_corner().get<1>()},
                 {box.max_corner().get<0>(), box.max_corner().get<1>()}};
}

std::size_t KyEdSpatialIndex::size()
{
  mImpl->refresh();
  return mImpl->tree.size();
}

namespace {

/// The indexes of the live drawings; one goes with its drawing.
struct Indexes : KyRxEventReactor {
  std::map<const KyDbDatabase*, std::unique_ptr<KyEdSpatialIndex>> byDatabase;
  Indexes() { kyrxEvent()->addReactor(this); }
  void databaseToBeDestroyed(KyDbDatabase* database) override { byDatabase.erase(database); }
};

} // namespace

KyEdSpatialIndex& kyedSpatialIndex(KyDbDatabase& database)
{
  // Never destroyed: drawings may outlive the editor's statics at exit.
  static Indexes* indexes = new Indexes;
  auto& index = indexes->byDatabase[&database];
  if (!index)
    index = std::make_unique<KyEdSpatialIndex>(database);
  return *index;
}
