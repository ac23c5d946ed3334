// QorStreamZFilter.cpp - overlapping lines in plan, lowest kept.
#include "QorStreamZFilter.h"

#include <algorithm>
#include <cmath>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

KYRX_DEFINE_MEMBERS(QorStreamZFilter, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamZFilter; })
QOR_CLASS_INFO(QorStreamZFilter, QorStreamKymo, gQorCoreModule, -1, -1);

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using PlanPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using PlanBox = bg::model::box<PlanPoint>;

/// The library's shared small length: how much longer in x than in y a
/// line must be to count as running along x.
constexpr double kSmallLength = 0.0001;
/// Parameters closer than this make no visible piece between them.
constexpr double kParamGap = 1e-8;
/// Slack of the sorted insertion of a cut.
constexpr double kCutSlack = 1e-7;

enum Side : int { kHideAfter = 0, kHideBefore = 1 };

KyGePoint2d plan(const KyGePoint3d& p)
{
  return KyGePoint2d(p.x, p.y);
}

} // namespace

struct QorStreamZFilter::Item {
  KyGeLineSeg3d line;
  std::vector<double> cuts;
  std::vector<int> sides;
  std::size_t slot = 0;
  PlanBox box;

  KyGePoint3d start() const { return line.startPoint(); }
  KyGePoint3d end() const { return line.endPoint(); }
  /// Whether the plan point lies on the line in plan, and where.
  bool holds(const KyGePoint3d& point, double& param) const
  {
    return KyGeLineSeg2d(plan(start()), plan(end())).isOn(plan(point), param);
  }
  double heightAt(double param) const { return line.evalPoint(param).z; }
  void addCut(double param, int side)
  {
    cuts.push_back(param);
    sides.push_back(side);
  }
  /// Before the first cut that lies clearly after it; a cut hiding what lies
  /// before goes ahead of equal ones.
  void insertCut(double param, int side)
  {
    std::size_t k = 0;
    while (k < cuts.size() && !(cuts[k] - kCutSlack > param) &&
           !(side == kHideBefore && cuts[k] + kCutSlack >= param))
      ++k;
    cuts.insert(cuts.begin() + std::ptrdiff_t(k), param);
    sides.insert(sides.begin() + std::ptrdiff_t(k), side);
  }
  void clearCuts()
  {
    cuts.clear();
    sides.clear();
  }
};

/// A group's items in drawing order, with an index of their plan boxes so a
/// new line meets only the lines it can overlap.
class QorStreamZFilter::Group {
public:
  using Entry = std::pair<PlanBox, Item*>;

  std::size_t size() const { return mLive; }
  const Item* at(std::size_t index) const
  {
    compact();
    return index < mItems.size() ? mItems[index].get() : nullptr;
  }
  void append(std::unique_ptr<Item> item)
  {
    item->box = boxOf(*item);
    item->slot = mItems.size();
    mTree.insert({item->box, item.get()});
    mItems.push_back(std::move(item));
    ++mLive;
  }
  void append(const KyGePoint3d& from, const KyGePoint3d& to)
  {
    auto item = std::make_unique<Item>();
    item->line.set(from, to);
    append(std::move(item));
  }
  void remove(Item* item)
  {
    mTree.remove(Entry{item->box, item});
    mItems[item->slot].reset();
    --mLive;
    if (mItems.size() > 2 * mLive + 16)
      compact();
  }
  /// Moves an item that now runs between other ends.
  void reset(Item& item, const KyGePoint3d& from, const KyGePoint3d& to)
  {
    mTree.remove(Entry{item.box, &item});
    item.line.set(from, to);
    item.box = boxOf(item);
    mTree.insert({item.box, &item});
  }
  /// The items whose plan box meets the line's, the last drawn first.
  std::vector<Item*> near(const Item& line) const
  {
    std::vector<Entry> hits;
    mTree.query(bgi::intersects(boxOf(line)), std::back_inserter(hits));
    std::vector<Item*> items;
    items.reserve(hits.size());
    for (const Entry& hit : hits)
      items.push_back(hit.second);
    std::sort(items.begin(), items.end(),
              [](const Item* a, const Item* b) { return a->slot > b->slot; });
    return items;
  }

private:
  static PlanBox boxOf(const Item& item)
  {
    const double pad = KyGeContext::gTol.equalPoint();
    const KyGePoint3d a = item.start(), b = item.end();
    return PlanBox(PlanPoint(std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad),
                   PlanPoint(std::max(a.x, b.x) + pad, std::max(a.y, b.y) + pad));
  }
  /// Drops the places of removed items, keeping the drawing order.
  void compact() const
  {
    if (mItems.size() == mLive)
      return;
    std::erase(mItems, nullptr);
    for (std::size_t i = 0; i < mItems.size(); ++i)
      mItems[i]->slot = i;
  }

  mutable std::vector<std::unique_ptr<Item>> mItems;
  std::size_t mLive = 0;
  bgi::rtree<Entry, bgi::rstar<16>> mTree;
};

QorStreamZFilter::QorStreamZFilter(KyDbDatabase* database) : QorStreamKymo(database)
{
  for (auto& group : mGroups)
    group = std::make_unique<Group>();
}

QorStreamZFilter::~QorStreamZFilter() = default;

std::size_t QorStreamZFilter::lineCount() const
{
  std::size_t count = 0;
  for (const auto& group : mGroups)
    count += group->size();
  return count;
}

const KyGeLineSeg3d* QorStreamZFilter::lineAt(std::size_t index) const
{
  for (const auto& group : mGroups) {
    if (index < group->size())
      return &group->at(index)->line;
    index -= group->size();
  }
  return nullptr;
}

int QorStreamZFilter::groupOf(const KyGePoint3d& start, const KyGePoint3d& end)
{
  const double tol = KyGeContext::gTol.equalPoint();
  const double dx = std::abs(end.x - start.x), dy = std::abs(end.y - start.y);
  if (dx <= tol)
    return 0;
  if (dy <= tol)
    return 1;
  return dx > dy + kSmallLength ? 2 : 3;
}

void QorStreamZFilter::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  const double tol = KyGeContext::gTol.equalPoint();
  // A line standing straight up covers nothing in plan.
  if (std::abs(from.x - to.x) <= tol && std::abs(from.y - to.y) <= tol)
    return;
  const int g = groupOf(from, to);
  Group& group = *mGroups[g];
  const bool alongX = g == 1 || g == 2;
  const bool swap = alongX ? from.x > to.x : from.y > to.y;
  auto added = std::make_unique<Item>();
  Item& n = *added;
  n.line.set(swap ? to : from, swap ? from : to);
  const KyGePoint3d e = n.start(), f = n.end();

  std::vector<Item*> recut;
  for (Item* item : group.near(n)) {
    const KyGePoint3d s = item->start(), t = item->end();
    int i = 0, j = 0;
    const bool hadCuts = !item->cuts.empty();
    double u = 0;
    if (item->holds(e, u) && plan(e) != plan(t)) {
      if (item->heightAt(u) > e.z)
        item->addCut(u, kHideAfter);
      else
        i = 1;
    }
    if (item->holds(f, u) && plan(f) != plan(s)) {
      if (item->heightAt(u) > f.z)
        item->addCut(u, kHideBefore);
      else
        ++i;
    }
    if (i == 2) {
      // The new line lies over this one in plan and nowhere below it.
      for (Item* cut : recut)
        cut->clearCuts();
      item->clearCuts();
      return;
    }
    if (n.holds(s, u) && plan(s) != plan(f)) {
      if (n.heightAt(u) > s.z)
        n.insertCut(u, kHideAfter);
      else
        j = 1;
    }
    if (n.holds(t, u) && plan(t) != plan(e)) {
      if (n.heightAt(u) > t.z)
        n.insertCut(u, kHideBefore);
      else
        ++j;
    }
    if (j == 2) {
      std::erase(recut, item);
      group.remove(item);
    } else if (!hadCuts && !item->cuts.empty()) {
      recut.push_back(item);
    }
  }

  for (Item* item : recut) {
    const KyGePoint3d s = item->start(), t = item->end();
    if (item->cuts.size() == 1) {
      const KyGePoint3d p = item->line.evalPoint(item->cuts[0]);
      if (item->sides[0] == kHideBefore && !p.isEqualTo(t))
        group.reset(*item, p, t);
      else if (item->sides[0] == kHideAfter && !p.isEqualTo(s))
        group.reset(*item, s, p);
    } else {
      const KyGePoint3d p0 = item->line.evalPoint(item->cuts[0]);
      const KyGePoint3d p1 = item->line.evalPoint(item->cuts[1]);
      if (!p0.isEqualTo(s))
        group.append(s, p0);
      if (!p1.isEqualTo(t))
        group.reset(*item, p1, t);
    }
    item->clearCuts();
  }

  if (n.cuts.empty()) {
    group.append(std::move(added));
    return;
  }
  std::size_t k = 0;
  if (n.sides[0] == kHideAfter) {
    const KyGePoint3d p = n.line.evalPoint(n.cuts[0]);
    if (!p.isEqualTo(e)) {
      if (n.cuts.size() == 1) {
        n.line.set(e, p);
        n.clearCuts();
        group.append(std::move(added));
        return;
      }
      group.append(e, p);
    }
    k = 1;
  }
  for (; k < n.cuts.size(); ++k) {
    if (n.sides[k] == kHideAfter)
      continue;
    const KyGePoint3d p = n.line.evalPoint(n.cuts[k]);
    if (k + 1 == n.cuts.size()) {
      if (!p.isEqualTo(f)) {
        n.line.set(p, f);
        n.clearCuts();
        group.append(std::move(added));
        return;
      }
      break;
    }
    // The next cut ends the piece that shows.
    const double next = n.cuts[++k];
    if (std::abs(n.cuts[k - 1] - next) > kParamGap)
      group.append(p, n.line.evalPoint(next));
  }
}
