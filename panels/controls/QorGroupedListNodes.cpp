// QorGroupedListNodes.cpp - rows, cells, header nodes and their level rules.
#include "QorGroupedListNodes.h"

#include <algorithm>
#include <utility>

CLgcData CListGroupData::getCell(int index) const
{
  if (index < 0 || index >= getCount())
    return CLgcData();
  return mCells[static_cast<size_t>(index)];
}

bool CListGroupData::setCell(int index, const CLgcData& cell)
{
  if (index < 0 || index >= getCount())
    return false;
  mCells[static_cast<size_t>(index)] = cell;
  return true;
}

void CListGroupData::insertCell(int index, const CLgcData& cell)
{
  // An index of -1 inserts at the front, and one past the count appends, so this call cannot fail
  // as setCell can.
  const int at = std::clamp(index, 0, getCount());
  mCells.insert(mCells.begin() + at, cell);
}

bool CListGroupData::removeCell(int index)
{
  if (index < 0 || index >= getCount())
    return false;
  mCells.erase(mCells.begin() + index);
  return true;
}

void CListGroupData::swapCells(int a, int b)
{
  if (a < 0 || b < 0 || a >= getCount() || b >= getCount())
    return;
  std::swap(mCells[static_cast<size_t>(a)], mCells[static_cast<size_t>(b)]);
}

void CListGroupData::resize(int count)
{
  // Clearing first makes every record a default one; resizing alone would keep the old cells. A
  // negative count gives an empty store.
  mCells.clear();
  mCells.resize(static_cast<size_t>(std::max(count, 0)));
}

CListGroup::CListGroup(std::string text, int level, VARTYPE type)
    : title(std::move(text)), valueType(type), mBaseLevel(level), mLevel(level)
{
  // The back pointer stays valid because a node can be neither copied nor assigned.
  data.setOwner(this);
}

CListGroup::~CListGroup()
{
  // Both directions are unhooked, so neither the parent's list nor a child's mParent is left
  // pointing at a dead node. The children themselves are not deleted.
  setParent(nullptr);
  for (CListGroup* child : mChildren)
    child->mParent = nullptr;
}

bool CListGroup::addChild(CListGroup* child)
{
  // The comparison is on base levels and is strict: a parent of base level 2 takes a child of 1 or
  // 0 but not another 2.
  if (!child || child == this || child->mBaseLevel >= mBaseLevel || child->mParent == this)
    return false;
  // The child leaves its old parent before it is listed here, so it never stands in two child
  // lists.
  child->setParent(nullptr);
  child->mParent = this;
  mChildren.push_back(child);
  return true;
}

void CListGroup::setParent(CListGroup* parent)
{
  // The old link is cut before the new parent is asked. If addChild refuses, the node ends up
  // parent-less; naming the present parent again moves it to the end of the list.
  if (mParent)
    mParent->removeChild(this);
  if (parent)
    parent->addChild(this);
}

bool CListGroup::removeChild(CListGroup* child)
{
  const auto it = std::find(mChildren.begin(), mChildren.end(), child);
  if (it == mChildren.end())
    return false;
  mChildren.erase(it);
  child->mParent = nullptr;
  return true;
}

int CListGroup::getVisibleChildCount() const
{
  return static_cast<int>(
      std::count_if(mChildren.begin(), mChildren.end(), [](auto* c) { return !c->isHidden(); }));
}

CListGroup* CListGroup::getVisibleChild(int n) const
{
  for (CListGroup* child : mChildren)
    if (!child->isHidden() && n-- == 0)
      return child;
  return nullptr;
}

CListGroupSet::~CListGroupSet()
{
  removeAll();
}

bool CListGroupSet::beginUpdate()
{
  // Brackets do not nest. Only the caller that got true should call endUpdate, or it closes
  // someone else's bracket.
  if (mUpdating)
    return false;
  mUpdating = true;
  return true;
}

void CListGroupSet::endUpdate()
{
  mUpdating = false;
  normaliseLevels();
}

void CListGroupSet::normaliseLevels()
{
  // Effective levels are rebuilt from base levels on each run. Take top nodes A (base 2) and C
  // (base 0), with B (base 0) under A: A and C get 2, B gets 1, and B and C span down.
  int highest = 0;
  for (auto& node : mNodes) {
    node->mLevel = node->mBaseLevel;
    node->mSpansDown = false;
    highest = std::max(highest, node->mBaseLevel);
  }
  for (auto& node : mNodes)
    if (!node->mParent)
      node->mLevel = highest;
  // One pass in set order: parents are created before their children, so a
  // parent's level is final when its children come.
  for (auto& node : mNodes)
    if (node->mParent && node->mLevel != node->mParent->mLevel - 1)
      node->mLevel = node->mParent->mLevel - 1;
  for (auto& node : mNodes)
    node->mSpansDown = node->mLevel > 0 && !node->hasVisibleChildren();
}

CListGroup* CListGroupSet::addGroup(const std::string& title, int level, VARTYPE valueType)
{
  if (!mUpdating)
    return nullptr;
  auto node = std::make_unique<CListGroup>(title, std::max(level, 0), valueType);
  node->ownerSet = this;
  size_t at = mNodes.size();
  // A new node of the top level goes ahead of lower nodes, which keeps parents before children.
  // With A (1) and its child a (0), a new level-1 node lands between them; with a further top node
  // B after a, it lands after B.
  if (!mNodes.empty() && level == getMaxLevel()) {
    size_t i = 0;
    while (i < mNodes.size() && mNodes[i]->mLevel >= level)
      ++i;
    at = i;
    // Later top nodes of the scan stay before the new one: creation order.
    for (; i < mNodes.size(); ++i)
      if (!mNodes[i]->mParent && mNodes[i]->mLevel <= level)
        at = i + 1;
  }
  CListGroup* made = node.get();
  mNodes.insert(mNodes.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
  return made;
}

bool CListGroupSet::removeGroup(int index, bool keepChildren)
{
  if (!mUpdating || index < 0 || index >= getCount())
    return false;
  // The node is taken out of the set first, because the recursive calls below shift the indices.
  // It is deleted on return, when its destructor unhooks it from its parent and from any children
  // kept.
  std::unique_ptr<CListGroup> node = std::move(mNodes[static_cast<size_t>(index)]);
  mNodes.erase(mNodes.begin() + index);
  if (!keepChildren)
    while (!node->mChildren.empty()) {
      CListGroup* child = node->mChildren.back();
      // Unhooking before the recursive call guarantees that the loop ends, whatever that call
      // returns.
      node->removeChild(child);
      removeGroup(indexOf(child), false);
    }
  return true;
}

void CListGroupSet::removeAll()
{
  // Children first would be needless: a node's end only unhooks pointers.
  for (auto& node : mNodes) {
    // With the links cut first, each destructor finds no other node to reach into, whatever the
    // order of deletion.
    node->mChildren.clear();
    node->mParent = nullptr;
  }
  mNodes.clear();
}

std::unique_ptr<CListGroup> CListGroupSet::detachGroup(CListGroup* node)
{
  const int index = indexOf(node);
  if (index < 0)
    return nullptr;
  std::unique_ptr<CListGroup> out = std::move(mNodes[static_cast<size_t>(index)]);
  mNodes.erase(mNodes.begin() + index);
  // Only ownership changes: links to parent and children stay, and no update bracket is needed.
  out->ownerSet = nullptr;
  return out;
}

int CListGroupSet::indexOf(const CListGroup* node) const
{
  for (size_t i = 0; i < mNodes.size(); ++i)
    if (mNodes[i].get() == node)
      return static_cast<int>(i);
  return -1;
}

CListGroup* CListGroupSet::getAt(int index) const
{
  return index >= 0 && index < getCount() ? mNodes[static_cast<size_t>(index)].get() : nullptr;
}

int CListGroupSet::getMaxLevel() const
{
  int highest = 0;
  for (const auto& node : mNodes)
    highest = std::max(highest, node->mLevel);
  return highest;
}

bool CListGroupSet::setGroupFlags(CListGroup* node, DWORD clear, DWORD set)
{
  if (indexOf(node) < 0)
    return false;
  // Clearing comes before setting, so a bit in both masks ends up set. A change of kHidden reaches
  // mSpansDown only at the next normaliseLevels.
  node->flags = (node->flags & ~clear) | set;
  return true;
}
