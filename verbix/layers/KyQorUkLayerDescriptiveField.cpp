// KyQorUkLayerDescriptiveField.cpp - descriptive fields, their description
// trees and the description order.
#include "KyQorUkLayerDescriptiveField.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>

#include "QorLayerTexts.h"

// Turns the codes cut from a layer name into a description. A descriptive field lists component
// indices and owns a tree of LayerFieldDescription nodes whose levels follow that list, so
// descriptionOf() walks one level per value. Inserting or removing a component has to reshape the
// tree and the list together, while componentInserted() and componentRemoved() keep the indices
// right when the standard's components shift. DescriptionSpecification holds an ordered list of
// descriptive field indices with a text for each, and is renumbered in the same way.
IMPLEMENT_SERIAL(LayerFieldDescription, CObject,
                 VERSIONABLE_SCHEMA | LayerFieldDescription::kSchema)
IMPLEMENT_SERIAL(KyQorUkLayerDescriptiveField, CObject,
                 VERSIONABLE_SCHEMA | KyQorUkLayerDescriptiveField::kSchema)
IMPLEMENT_SERIAL(DescriptionSpecification, CObject,
                 VERSIONABLE_SCHEMA | DescriptionSpecification::kSchema)

namespace {
// Written before each child and read back as that child's version: above 0 a node follows, and
// from 2 on the node ends with its flag.
constexpr LONG kPresentChild = 2;

/// Calls `visit` on every node `depth` levels below `node`.
void forEachAtDepth(LayerFieldDescription& node, int depth,
                    const std::function<void(LayerFieldDescription&)>& visit)
{
  // The visitor may replace the children of the node it gets, because no loop is running over them
  // at this point; it must leave the nodes above alone. Branches that end before the depth are
  // passed over.
  if (depth == 0) {
    visit(node);
    return;
  }
  for (const auto& [code, child] : node.children())
    forEachAtDepth(*child, depth - 1, visit);
}
} // namespace

// ---- LayerFieldDescription ----

LayerFieldDescription* LayerFieldDescription::child(const std::string& code) const
{
  // Lookup takes two steps: the upper-case code leads to the spelling last stored, and that
  // spelling to the node. Both maps must change together, or a child is no longer found.
  const auto stored = mIndex.find(qorLayerUpper(code));
  if (stored == mIndex.end())
    return nullptr;
  const auto found = mChildren.find(stored->second);
  return found == mChildren.end() ? nullptr : found->second.get();
}

LayerFieldDescription* LayerFieldDescription::addChild(const std::string& code,
                                                       const std::string& description)
{
  return setChild(code, std::make_unique<LayerFieldDescription>(description));
}

LayerFieldDescription* LayerFieldDescription::setChild(const std::string& code,
                                                       std::unique_ptr<LayerFieldDescription> node)
{
  // Only the entry of this very code is replaced: one differing in case stays,
  // with its subtree, though lookups now find this one.
  LayerFieldDescription* stored = node.get();
  mChildren[code] = std::move(node);
  mIndex[qorLayerUpper(code)] = code;
  return stored;
}

void LayerFieldDescription::removeChild(const std::string& code)
{
  const auto stored = mIndex.find(qorLayerUpper(code));
  if (stored == mIndex.end())
    return;
  mChildren.erase(stored->second);
  mIndex.erase(stored);
}

void LayerFieldDescription::removeAll()
{
  mChildren.clear();
  mIndex.clear();
}

LayerFieldDescription::Children LayerFieldDescription::takeChildren()
{
  // The index goes too, since its spellings would point to nodes that now belong to the caller.
  mIndex.clear();
  return std::exchange(mChildren, {});
}

// Copies the whole subtree by storing it to memory and loading it again, so a new member is
// carried over only once serializeFields() handles it.
std::unique_ptr<LayerFieldDescription> LayerFieldDescription::clone() const
{
  CMemFile file;
  {
    // The inner scope ends the storing archive, which flushes its buffer into the file before the
    // rewind and the load.
    CArchive out(&file, CArchive::store);
    // The cast is needed because serializeFields() also loads; when storing it leaves the node
    // unchanged.
    const_cast<LayerFieldDescription*>(this)->serializeFields(out, kSchema);
  }
  file.SeekToBegin();
  auto copy = std::make_unique<LayerFieldDescription>();
  CArchive in(&file, CArchive::load);
  copy->serializeFields(in, kSchema);
  return copy;
}

void LayerFieldDescription::Serialize(CArchive& ar)
{
  serializeFields(ar, ar.IsStoring() ? kSchema : ar.GetObjectSchema());
}

void LayerFieldDescription::serializeFields(CArchive& ar, UINT version)
{
  if (ar.IsStoring()) {
    ar << mDescription;
    ar.WriteCount(mChildren.size());
    for (const auto& [code, node] : mChildren) {
      ar << code << kPresentChild;
      node->serializeFields(ar, kSchema);
    }
    if (version >= 2)
      ar << static_cast<LONG>(mFlag);
    return;
  }
  removeAll();
  ar >> mDescription;
  const std::uint64_t count = ar.ReadCount(5);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string code;
    LONG childVersion = 0;
    ar >> code >> childVersion;
    // Such an entry has no node data behind it, so reading goes on with the next code and no child
    // is made.
    if (childVersion <= 0)
      continue;
    auto node = std::make_unique<LayerFieldDescription>();
    node->serializeFields(ar, static_cast<UINT>(childVersion));
    setChild(code, std::move(node));
  }
  // The -1 version is ruled out by itself because, unsigned, it would count as 2 or more and a
  // flag would be read.
  if (version >= 2 && version != static_cast<UINT>(-1)) {
    LONG flag = 0;
    ar >> flag;
    mFlag = flag ? 1 : 0;
  }
}

// ---- KyQorUkLayerDescriptiveField ----

KyQorUkLayerDescriptiveField::KyQorUkLayerDescriptiveField()
    : mName(qorLayerText(kQorDefaultLayerFieldName))
{
}

void KyQorUkLayerDescriptiveField::setName(const char* text)
{
  if (text)
    mName = text;
}

int KyQorUkLayerDescriptiveField::componentCount() const
{
  // Entries are component index + 1 and 0 ends the list, so the used entries must stay together at
  // the front: 3, 5, 0 means components 2 and 4.
  const auto end = std::find(mComponents.begin(), mComponents.end(), 0);
  return static_cast<int>(end - mComponents.begin());
}

int KyQorUkLayerDescriptiveField::componentAt(int position) const
{
  // 0 is also a valid component index, so callers have to compare the position with
  // componentCount() to tell the two apart.
  if (position < 0 || position >= componentCount())
    return 0;
  return mComponents[static_cast<std::size_t>(position)] - 1;
}

// With a code, every node at the new level is put under that code, so existing descriptions stay
// reachable through it; a null code leaves the tree as it is. Position componentCount() appends.
bool KyQorUkLayerDescriptiveField::insertComponent(int position, int componentIndex,
                                                   const char* code)
{
  // The limit 254 comes from storing index + 1 in a byte, and a full list is refused because the
  // shift below needs one free entry.
  const int count = componentCount();
  if (position < 0 || position > count || count >= kMaxComponents || componentIndex < 0 ||
      componentIndex > 254)
    return false;
  const auto at = mComponents.begin() + position;
  std::copy_backward(at, mComponents.begin() + count, mComponents.begin() + count + 1);
  *at = static_cast<std::uint8_t>(componentIndex + 1);
  if (code)
    forEachAtDepth(mRoot, position, [code](LayerFieldDescription& node) {
      // The node stays in its parent and gets a copy of itself as only child. Inserting at 1 with
      // code "X" turns "A" (Walls) into "A" (Walls) over "X" (Walls), and the old children of "A"
      // now hang under "X".
      auto copy = node.clone();
      node.removeAll();
      node.setChild(code, std::move(copy));
    });
  return true;
}

// Takes one level out of the tree. Under each node there, only one child's subtree survives and
// moves up: that of the given code, or the first child's when the code is null or unknown. The
// other siblings and the kept child's own description are lost.
bool KyQorUkLayerDescriptiveField::removeComponentAt(int position, const char* code)
{
  const int count = componentCount();
  if (position < 0 || position >= count)
    return false;
  forEachAtDepth(mRoot, position, [code](LayerFieldDescription& node) {
    if (node.children().empty())
      return;
    LayerFieldDescription* kept = code ? node.child(code) : nullptr;
    if (!kept)
      kept = node.children().begin()->second.get();
    // The grandchildren must be taken out before removeAll(), which destroys the kept child.
    auto grandChildren = kept->takeChildren();
    node.removeAll();
    for (auto& [childCode, child] : grandChildren)
      node.setChild(childCode, std::move(child));
  });
  std::copy(mComponents.begin() + position + 1, mComponents.begin() + count,
            mComponents.begin() + position);
  mComponents[static_cast<std::size_t>(count - 1)] = 0;
  return true;
}

// Only renumbers, without adding the new component to this field: components 0, 2, 3 become 0, 3,
// 4 when one is inserted at 2.
void KyQorUkLayerDescriptiveField::componentInserted(int componentIndex)
{
  for (int i = 0; i < componentCount(); ++i)
    if (componentAt(i) >= componentIndex)
      ++mComponents[static_cast<std::size_t>(i)];
}

void KyQorUkLayerDescriptiveField::componentRemoved(int componentIndex, const char* code)
{
  for (int i = 0; i < componentCount();) {
    if (componentAt(i) == componentIndex) {
      // The next entry has moved to position i, so i is not advanced; a component listed twice is
      // removed both times.
      removeComponentAt(i, code);
      continue;
    }
    // Removing component 2 from 1, 2, 4 leaves 1, 3.
    if (componentAt(i) > componentIndex)
      --mComponents[static_cast<std::size_t>(i)];
    ++i;
  }
}

std::string
KyQorUkLayerDescriptiveField::descriptionOf(const std::vector<std::string>& values) const
{
  const LayerFieldDescription* node = &mRoot;
  // Stops at the first value without a node and keeps the deepest one reached: for "A", "WALL"
  // with only "A" known, the description of "A" is returned.
  for (const std::string& value : values) {
    const LayerFieldDescription* next = node->child(value);
    if (!next)
      break;
    node = next;
  }
  if (!node->description().empty())
    return node->description();
  // Only the reached node's description counts, not its parents'. If it is empty, a field named
  // "Major" with values "A" and "WALL" gives "Major AWALL".
  std::string joined;
  for (const std::string& value : values)
    joined += value;
  return joined.empty() ? std::string() : mName + " " + joined;
}

void KyQorUkLayerDescriptiveField::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << mName;
    // The whole array is written, unused zeros included, so its size is part of the file layout.
    ar.Write(mComponents.data(), static_cast<UINT>(mComponents.size()));
  } else {
    ar.GetObjectSchema();
    ar >> mName;
    ar.ReadExact(mComponents.data(), static_cast<UINT>(mComponents.size()));
  }
  // Version 1 leaves out the root's own flag in both directions; the nodes below carry their own
  // versions.
  mRoot.serializeFields(ar, 1);
}

// ---- DescriptionSpecification ----

bool DescriptionSpecification::append(int fieldIndex, const std::string& text)
{
  return insertAt(count(), fieldIndex, text);
}

bool DescriptionSpecification::insertAt(int position, int fieldIndex, const std::string& text)
{
  // An entry needs an owner. Index and text go in at the same position, as the two lists are
  // paired by position alone.
  if (!mOwner || position < 0 || position > count())
    return false;
  mFieldIndices.insert(mFieldIndices.begin() + position, static_cast<std::int8_t>(fieldIndex));
  mTexts.insert(mTexts.begin() + position, text);
  return true;
}

bool DescriptionSpecification::setAt(int position, int fieldIndex, const std::string& text)
{
  // The position just past the end appends, so a list can be filled in order with setAt() alone.
  if (position == count())
    return append(fieldIndex, text);
  if (!mOwner || position < 0 || position > count())
    return false;
  mFieldIndices[static_cast<std::size_t>(position)] = static_cast<std::int8_t>(fieldIndex);
  mTexts[static_cast<std::size_t>(position)] = text;
  return true;
}

void DescriptionSpecification::descriptiveFieldInserted(int fieldIndex)
{
  for (std::int8_t& index : mFieldIndices)
    if (index >= fieldIndex)
      ++index;
}

void DescriptionSpecification::descriptiveFieldRemoved(int fieldIndex)
{
  // An entry of the removed field goes together with its text, and higher indices drop by one: 0,
  // 2, 3 without field 2 becomes 0, 2.
  for (std::size_t i = 0; i < mFieldIndices.size();) {
    if (mFieldIndices[i] == fieldIndex) {
      mFieldIndices.erase(mFieldIndices.begin() + static_cast<std::ptrdiff_t>(i));
      mTexts.erase(mTexts.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (mFieldIndices[i] > fieldIndex)
      --mFieldIndices[i];
    ++i;
  }
}

void DescriptionSpecification::clear()
{
  mFieldIndices.clear();
  mTexts.clear();
}

void DescriptionSpecification::Serialize(CArchive& ar)
{
  // Without an owner nothing is written or read, so it must be set before loading what was stored
  // with one, or the archive gets out of step.
  if (!mOwner)
    return;
  if (ar.IsStoring()) {
    ar.WriteCount(mFieldIndices.size());
    // A negative index survives the trip through a byte: -1 is written as 255 and read back as -1.
    for (std::int8_t index : mFieldIndices)
      ar << static_cast<BYTE>(index);
    ar.WriteCount(mTexts.size());
    for (const std::string& text : mTexts)
      ar << text;
    return;
  }
  clear();
  const std::uint64_t indices = ar.ReadCount(1);
  for (std::uint64_t i = 0; i < indices; ++i) {
    BYTE index = 0;
    ar >> index;
    mFieldIndices.push_back(static_cast<std::int8_t>(index));
  }
  const std::uint64_t texts = ar.ReadCount(1);
  for (std::uint64_t i = 0; i < texts; ++i) {
    std::string text;
    ar >> text;
    mTexts.push_back(std::move(text));
  }
  // The lists are stored with separate counts, and unequal ones would leave an index without its
  // text or a text without its index.
  if (mTexts.size() != mFieldIndices.size())
    throw CArchiveException(CArchiveException::genericException,
                            "description entries and texts differ in number");
}
