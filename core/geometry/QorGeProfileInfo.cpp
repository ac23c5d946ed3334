// QorGeProfileInfo.cpp - the containment tree, built with an R-tree of ring
// boxes so that only rings whose boxes meet are tested against each other.
#include "QorGeProfileInfo.h"

#include <algorithm>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "KyRxHost.h"
#include "QorGeBoxes.h"
#include "QorGeExtents.h"
#include "QorGeProfile.h"

namespace bgi = boost::geometry::index;

namespace {

using Box = QorGeBoxes::Box;
using BoxEntry = std::pair<Box, int>;

// Works out which rings of a profile lie inside which and stores the result as a tree whose nodes
// carry the ring indices. `setProfile` collects all containers of each ring, then links the ring
// to the innermost one. On that tree, groups of rings can be computed and iterated, and a visitor
// can walk it from the roots down. The profile is held by pointer and read again by `dump` and the
// visitor, so it must outlive the tree with its rings unchanged.
Box boxOf(const QorGeRing& ring)
{
  return QorGeBoxes::boxOf(ring.extents());
}

// Binary search, so the list has to be sorted beforehand.
bool holds(const std::vector<int>& sorted, int value)
{
  return std::binary_search(sorted.begin(), sorted.end(), value);
}

} // namespace

QorGeProfileInfo::QorGeProfileInfo(const QorGeProfile* profile)
{
  if (profile)
    setProfile(profile);
}

Kymo::ErrorStatus QorGeProfileInfo::setProfile(const QorGeProfile* profile)
{
  // Old results go first, so a null profile leaves an empty tree rather than a stale one.
  mProfile = profile;
  mRoots.clear();
  mNodes.clear();
  mDepth = 0;
  mSolidGroups.clear();
  mVoidGroups.clear();
  if (!profile)
    return Kymo::eInvalidInput;
  const int n = profile->numRings();
  std::vector<BoxEntry> entries;
  for (int i = 0; i < n; ++i)
    entries.emplace_back(boxOf(*profile->ringAt(i)), i);
  const bgi::rtree<BoxEntry, bgi::rstar<16>> tree(entries.begin(), entries.end());

  // containers[j]: every ring that encloses ring j, sorted.
  std::vector<std::vector<int>> containers(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    const QorGeRing& ring = *profile->ringAt(j);
    // A ring inside another has a box that meets the other's box, so this query misses no
    // container.
    for (auto it = tree.qbegin(bgi::intersects(entries[j].first)); it != tree.qend(); ++it) {
      const int i = it->second;
      if (i >= j)
        continue; // each pair once, from its higher index
      const QorGeRing& other = *profile->ringAt(i);
      const bool jInI = ring.isInsideRing(other), iInJ = other.isInsideRing(ring);
      if (jInI) // also for identical rings: the lower index contains the higher
        containers[j].push_back(i);
      else if (iInJ)
        containers[i].push_back(j);
    }
  }
  // The R-tree returns hits in no index order, and `holds` needs sorted lists.
  for (auto& c : containers)
    std::sort(c.begin(), c.end());

  mNodes.resize(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    const auto& mine = containers[j];
    mNodes[j].ring = j;
    mNodes[j].nonVoid = !profile->ringAt(j)->isClockwise();
    // Depth is the largest number of containers around one ring: 0 for rings side by side, 2 for
    // an island in a hole in a solid.
    mDepth = std::max(mDepth, static_cast<int>(mine.size()));
    // The direct container is the one no other container of j lies inside.
    int direct = -1;
    // Example: ring 2 has containers 0 and 1, and ring 1 has container 0. Ring 0 drops out because
    // 1 lies inside it, so 1 becomes the parent.
    for (int c : mine)
      if (std::none_of(mine.begin(), mine.end(),
                       [&](int k) { return k != c && holds(containers[k], c); }))
        direct = c;
    if (direct < 0)
      mRoots.push_back(j);
    else
      mNodes[direct].children.push_back(j);
  }
  return Kymo::eOk;
}

// A group is a ring of the wanted kind followed by its direct children of the other kind; inner
// groups are stored before outer ones. For solid 0, hole 1 in it and solid 2 in the hole, solid
// groups are {2} and {0, 1}, and the only void group is {1, 2}.
void QorGeProfileInfo::collect(int node, bool wanted, Groups& groups) const
{
  const Node& n = mNodes[node];
  std::vector<int> group;
  if (n.nonVoid == wanted)
    group.push_back(n.ring);
  for (int child : n.children) {
    collect(child, wanted, groups);
    if (mNodes[child].nonVoid != wanted && mNodes[child].nonVoid != n.nonVoid)
      group.push_back(child);
  }
  if (!group.empty())
    groups.push_back(std::move(group));
}

void QorGeProfileInfo::computeSolidGroups()
{
  mSolidGroups.clear();
  for (int root : mRoots)
    collect(root, true, mSolidGroups);
}

void QorGeProfileInfo::computeVoidGroups()
{
  mVoidGroups.clear();
  for (int root : mRoots)
    collect(root, false, mVoidGroups);
}

const std::vector<int>& QorGeProfileInfo::GroupIterator::current() const
{
  // Static, so the returned reference stays valid when there is no current group.
  static const std::vector<int> kNone;
  return isDone() ? kNone : (*mGroups)[mPosition];
}

// Without `computeSolidGroups` since the last `setProfile`, the list is empty and no group comes
// out.
std::unique_ptr<QorGeProfileInfo::GroupIterator> QorGeProfileInfo::newSolidGroupIterator() const
{
  return std::make_unique<GroupIterator>(mSolidGroups);
}

std::unique_ptr<QorGeProfileInfo::GroupIterator> QorGeProfileInfo::newVoidGroupIterator() const
{
  return std::make_unique<GroupIterator>(mVoidGroups);
}

void QorGeProfileInfo::dump() const
{
  kyutPrintf("\nProfile has %d rings %d roots", static_cast<int>(mNodes.size()),
             static_cast<int>(mRoots.size()));
  for (const Node& node : mNodes) {
    kyutPrintf("\n    Node %d%svoid", node.ring, node.nonVoid ? " non-" : " ");
    kyutPrintf(" ring area %f", mProfile->ringAt(node.ring)->area());
    if (node.children.empty())
      continue;
    kyutPrintf("\n    Childs:");
    for (int child : node.children)
      kyutPrintf(" %d", child);
  }
}

bool QorGeProfileInfoVisitor::operator()(int node)
{
  // The first failure sticks: later nodes and roots return here unvisited. The return value is
  // true either way, so the outcome has to be read from `walk`.
  if (mResult != Kymo::eOk)
    return true;
  const auto& n = mTree->nodes()[static_cast<std::size_t>(node)];
  // A ring is visited before its children, which the extrusion needs to cut holes and then refill
  // islands.
  mResult = visitRing(*mTree->profile()->ringAt(n.ring));
  if (mResult != Kymo::eOk)
    return true;
  for (int child : n.children)
    (*this)(child);
  return true;
}

Kymo::ErrorStatus QorGeProfileInfoVisitor::walk()
{
  for (int root : mTree->roots())
    (*this)(root);
  return mResult;
}
