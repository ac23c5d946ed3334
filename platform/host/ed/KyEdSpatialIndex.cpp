// KyEdSpatialIndex.cpp - the R-tree and how it keeps up with the drawing.
#include "KyEdSpatialIndex.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include <boost/container/small_vector.hpp>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbPlanBox.h"
#include "KyDbSymbolTable.h"
#include "KyRxEvent.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

/// An entity of the tree: its handle and, for a segment running from one corner of its box to
/// the opposite one, which corner it starts at, so that a crossing tells from the tree alone
/// whether it meets a box. Outside the anonymous namespace: the index's state holds it, and
/// the helpers below make it.
struct KyEdIndexValue {
  std::uint64_t handle = 0;
  bool segment = false;
  bool startsRight = false, startsHigh = false;
  bool operator==(const KyEdIndexValue&) const = default;
};

namespace {

using IndexPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using IndexBox = bg::model::box<IndexPoint>;
using Entry = std::pair<IndexBox, KyEdIndexValue>;
using Tree = bgi::rtree<Entry, bgi::rstar<16>>;
using Handles = boost::container::small_vector<std::uint64_t, 64>;

IndexBox toBox(const KyEdBox& box)
{
  return IndexBox(IndexPoint(box.min.x, box.min.y), IndexPoint(box.max.x, box.max.y));
}

/// The entity's value in the tree. A segment whose ends are not its box's corners (a line with
/// a sideways thickness) is left to a closer look.
KyEdIndexValue valueOf(std::uint64_t handle, const KyDbEntity& entity, const IndexBox& box)
{
  const auto segment = kydbPlanSegment(entity);
  if (!segment)
    return {handle};
  const auto [left, right] = std::minmax(segment->start.x, segment->end.x);
  const auto [low, high] = std::minmax(segment->start.y, segment->end.y);
  const IndexPoint& min = box.min_corner();
  const IndexPoint& max = box.max_corner();
  if (left != min.get<0>() || right != max.get<0>() || low != min.get<1>() || high != max.get<1>())
    return {handle};
  return {handle, true, segment->start.x == right, segment->start.y == high};
}

/// The segment of a value that is one, as its entity gives it.
KyDbPlanSegment segmentOf(const Entry& entry)
{
  const IndexPoint& min = entry.first.min_corner();
  const IndexPoint& max = entry.first.max_corner();
  const KyEdIndexValue& value = entry.second;
  const KyGePoint2d start(value.startsRight ? max.get<0>() : min.get<0>(),
                          value.startsHigh ? max.get<1>() : min.get<1>());
  const KyGePoint2d end(value.startsRight ? min.get<0>() : max.get<0>(),
                        value.startsHigh ? min.get<1>() : max.get<1>());
  return {start, end};
}

/// Is the object an entity of a layout (model or paper space)? Its entry and its layout then.
std::optional<std::pair<Entry, std::uint64_t>> placed(KyDbObject& object, std::uint64_t handle)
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
  const IndexBox box(IndexPoint(a.x, a.y), IndexPoint(b.x, b.y));
  return std::pair(Entry(box, valueOf(handle, *entity, box)), entity->ownerId().handle().value());
}

} // namespace

/// A tree per layout (model space, paper space), so a query never meets
/// another layout's entities; where each entity is (box and tree) to take it
/// out again, and the entities changed since the last query.
struct KyEdSpatialIndex::Impl : KyDbDatabaseReactor {
  KyDbDatabase& database;
  std::uint32_t serial = 0;
  bool built = false;
  std::array<Tree, 2> trees;
  std::unordered_map<std::uint64_t, std::pair<Entry, Tree*>> where;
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
    const auto entry = placed(object, handle);
    if (Tree* tree = entry ? treeOf(entry->second) : nullptr) {
      tree->insert(entry->first);
      where.emplace(handle, std::pair(entry->first, tree));
    }
  }

  /// Every entity of every layout, read once; again after a file replaced the
  /// contents. A layout open for write can't be read: the index is built
  /// again at the next question, so what it holds is then taken in.
  void build()
  {
    where.clear();
    changed.clear();
    serial = database.serial();
    built = true;
    for (KyDbObjectId layout : {database.modelSpaceId(), database.paperSpaceId()}) {
      KyDbOpenGuard<KyDbBlockTableRecord> space(layout, KyDbOpenMode::eForRead);
      built = built && (space || layout.isNull());
      Tree* tree = treeOf(layout.handle().value());
      std::vector<Entry> entries;
      for (KyDbIdIterator it = space ? space->newIterator() : KyDbIdIterator({}); !it.done();
           it.step()) {
        KyDbOpenGuard<KyDbObject> object(it.objectId(), KyDbOpenMode::eForRead);
        const std::uint64_t handle = it.objectId().handle().value();
        if (const auto entry = object ? placed(*object.get(), handle) : std::nullopt) {
          entries.push_back(entry->first);
          where.emplace(handle, std::pair(entry->first, tree));
        }
      }
      // Packed at once: a bulk-loaded tree answers faster than one grown entry by entry.
      *tree = Tree(entries.begin(), entries.end());
    }
  }

  void refresh()
  {
    if (!built || serial != database.serial()) {
      build();
      return;
    }
    for (std::uint64_t handle : changed) {
      if (const auto old = where.find(handle); old != where.end()) {
        old->second.second->remove(old->second.first);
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

  /// The tree of the layout's entities; null for a block that is no layout.
  Tree* treeOf(std::uint64_t layout)
  {
    if (layout == database.modelSpaceId().handle().value())
      return &trees[0];
    if (layout == database.paperSpaceId().handle().value())
      return &trees[1];
    return nullptr;
  }

  /// Hands each entry of the block that meets the predicate to `take`.
  template <class Predicate, class Take>
  void visit(KyDbObjectId block, Predicate predicate, Take take)
  {
    refresh();
    if (Tree* tree = treeOf(block.handle().value()))
      tree->query(predicate, boost::make_function_output_iterator(take));
  }

  /// The ids of the handles, in handle order.
  template <class Handles> std::vector<KyDbObjectId> idsOf(Handles& handles) const
  {
    std::ranges::sort(handles);
    const std::uint32_t serial = database.serial();
    std::vector<KyDbObjectId> ids;
    ids.reserve(handles.size());
    for (std::uint64_t handle : handles)
      ids.emplace_back(serial, KyDbHandle(handle));
    return ids;
  }

  template <class Predicate>
  std::vector<KyDbObjectId> query(KyDbObjectId block, Predicate predicate)
  {
    // Gathered on the stack: a selection finds a few entities, and one list
    // of the right size is then all the query allocates.
    Handles handles;
    visit(block, predicate, [&](const Entry& entry) { handles.push_back(entry.second.handle); });
    return idsOf(handles);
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

std::vector<KyDbObjectId> KyEdSpatialIndex::crossing(KyDbObjectId block, const KyEdBox& box,
                                                     const std::function<bool(KyDbObjectId)>& meets)
{
  const IndexBox query = toBox(box);
  const KyDbPlanBox plan{box.min, box.max};
  // Taken as the tree is walked: what the box holds whole and the segments that meet it; only
  // the rest of what its edges cut is handed on, once the walk is over.
  Handles taken, cut;
  mImpl->visit(block, bgi::intersects(query), [&](const Entry& entry) {
    if (bg::covered_by(entry.first, query)) {
      taken.push_back(entry.second.handle);
    } else if (entry.second.segment) {
      const KyDbPlanSegment segment = segmentOf(entry);
      if (plan.meetsSegment(segment.start, segment.end))
        taken.push_back(entry.second.handle);
    } else {
      cut.push_back(entry.second.handle);
    }
  });
  const std::uint32_t serial = mImpl->database.serial();
  for (std::uint64_t handle : cut)
    if (meets(KyDbObjectId(serial, KyDbHandle(handle))))
      taken.push_back(handle);
  return mImpl->idsOf(taken);
}

std::optional<KyEdBox> KyEdSpatialIndex::bounds()
{
  mImpl->refresh();
  std::optional<IndexBox> box;
  for (const Tree& tree : mImpl->trees) {
    if (tree.empty())
      continue;
    if (!box)
      box = tree.bounds();
    bg::expand(*box, tree.bounds());
  }
  if (!box)
    return std::nullopt;
  return KyEdBox{{box->min_corner().get<0>(), box->min_corner().get<1>()},
                 {box->max_corner().get<0>(), box->max_corner().get<1>()}};
}

std::size_t KyEdSpatialIndex::size()
{
  mImpl->refresh();
  return mImpl->trees[0].size() + mImpl->trees[1].size();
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
