// QorGeCustomGrid.cpp - the custom grid's records, ids, queries and filing.
// Loop counts are checked wherever they are walked and on reading, and a
// record the native format cannot hold is refused instead of truncated.
#include "QorGeCustomGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeMatrix3d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorImpGeo.h"

// Stores a layout grid drawn from free curve segments, answers geometric queries about it and
// files it in the QDF and DXF formats. A grid keeps three arrays, of segments, nodes and cells,
// whose members refer to each other by id: a cell lists node ids in its loops, a node names the
// segments it lies on, and a segment holds the curve. Queries follow that chain from cell to node
// to segment to curve, then place the result with the matrix of the entity holding the grid.
// Adding or removing a segment marks the grid for a rebuild. In each filing pair the reader takes
// the fields in the order the writer puts them, so both sides must change together. The assembly
// definition at the end owns one such grid and passes copying, scaling, references and filing on
// to it.
KYRX_DEFINE_MEMBERS(QorGeCustomGridSegment, QorGeSegment2d, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeCustomGridSegment; })
QOR_CLASS_INFO(QorGeCustomGridSegment, QorGeSegment2d, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorCustomGridNode, QorLayoutNode, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorCustomGridNode; })
QOR_CLASS_INFO(QorCustomGridNode, QorLayoutNode, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorCustomGridCell, QorLayoutCell, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorCustomGridCell; })
QOR_CLASS_INFO(QorCustomGridCell, QorLayoutCell, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeCustomGrid, QorGeGridAssemblyDef, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeCustomGrid; })
QOR_CLASS_INFO(QorGeCustomGrid, QorGeGridAssemblyDef, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeCustomAssemblyDef, QorGeGridAssemblyDef, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeCustomAssemblyDef; })
QOR_CLASS_INFO(QorGeCustomAssemblyDef, QorGeGridAssemblyDef, gQorCoreModule, -1, -1);

namespace {

// The order is that of mLists: the constructor pairs name i with list i, so a name moved here
// would label another array.
constexpr const char* kCustomGridArrayNames[] = {"QOR_CUSTOM_GRID_SEGMENTS",
                                                 "QOR_CUSTOM_GRID_NODES", "QOR_CUSTOM_GRID_CELLS"};

// Linear search that skips empty slots and returns the first match, or null when no member has the
// id. The array keeps ownership of the result. An index and an id are different things: after a
// removal the member at index 2 may well carry id 5.
template <class T> T* findById(const QorImpArray& array, std::uint32_t id)
{
  for (int i = 0; i < array.count(); ++i)
    if (T* member = qorGridArrayAt<T>(array, i); member && member->id() == id)
      return member;
  return nullptr;
}

/// The entity holding the grid, whose local-to-world matrix places its points.
const QorImpGeo* holdingEntity(const QorImpObj& grid)
{
  return QorImpGeo::cast(grid.parentImp());
}

} // namespace

// Pieces --------------------------------------------------------------------------

std::unique_ptr<KyGeCurve2d> QorCustomGridPiece::curve() const
{
  // Works on a copy, so trimming the piece leaves the segment's own curve at full length.
  auto result = segment->copyCurve();
  // A lone piece may still be short of its segment: a repeated stretch was dropped.
  double lower = 0.0, upper = 0.0;
  // The interval is set only when the piece differs from the segment's full range. With a range of
  // 0 to 10, a piece of 0 to 10 returns the plain copy, while one of 2 to 7 has its copy cut to
  // that stretch. A null copy is passed on as null.
  segment->getParamRange(lower, upper);
  if (result && (params[0] != lower || params[1] != upper))
    result->setInterval(KyGeInterval(params[0], params[1], 1e-12));
  return result;
}

// Segments ------------------------------------------------------------------------

QorGeCustomGridSegment::QorGeCustomGridSegment(std::unique_ptr<KyGeCurve2d> curve)
    : QorGeSegment2d(std::move(curve))
{
}

QorGeCustomGridSegment::~QorGeCustomGridSegment() = default;

Kymo::ErrorStatus QorGeCustomGridSegment::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGeSegment2d::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeCustomGridSegment::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The id is copied as well, because the nodes of a copied grid still find their segments by it.
  mId = source->mId;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCustomGridSegment::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorGeSegment2d::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return filer->writeUInt32(mId);
}

Kymo::ErrorStatus QorGeCustomGridSegment::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeCustomGridSegment::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorGeSegment2d::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readUInt32(&mId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeCustomGridSegment::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGeCustomGridSegment",
                                   [&] { return QorGeSegment2d::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // DXF has no unsigned group here, so the id travels as a signed number with the same bits:
  // 4294967295 is written as -1, and the cast in dxfInFields turns it back.
  return filer->writeInt32(90, static_cast<std::int32_t>(mId));
}

Kymo::ErrorStatus QorGeCustomGridSegment::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGeCustomGridSegment", [&] { return QorGeSegment2d::dxfInFields(filer); },
          version);
      es != Kymo::eOk)
    return es;
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    // Group 90 is the one group this level knows; false tells the group reader that the item was
    // not taken.
    if (item.code != 90)
      return false;
    mId = static_cast<std::uint32_t>(item.asInt());
    return true;
  });
}

// Nodes ---------------------------------------------------------------------------

Kymo::ErrorStatus QorCustomGridNode::setKind(int kind)
{
  // Kinds 1 and 2 are stored as they are and every other number becomes 0, so an out-of-range kind
  // such as 7 or -1 never reaches mFlags. The whole flag word is replaced, not just some of its
  // bits.
  const std::uint16_t flags = (kind == 1 || kind == 2) ? static_cast<std::uint16_t>(kind) : 0;
  return qorSetGridValue(*this, mFlags, flags);
}

Kymo::ErrorStatus QorCustomGridNode::setSegmentId(std::uint32_t id)
{
  // An unchanged id returns before the write check, so setting the same value again succeeds even
  // on an object that is not open for writing.
  if (!mSegmentIds.empty() && mSegmentIds.front() == id)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Just the first id is replaced; further ids of a node on several segments stay, and so do its
  // parameters. Use setSegments to change the whole set.
  if (mSegmentIds.empty())
    mSegmentIds.push_back(id);
  else
    mSegmentIds.front() = id;
  return Kymo::eOk;
}

void QorCustomGridNode::getSegments(std::vector<std::uint32_t>& ids,
                                    std::vector<double>& params) const
{
  ids = mSegmentIds;
  params = mParams;
}

Kymo::ErrorStatus QorCustomGridNode::setSegments(const std::vector<std::uint32_t>& ids,
                                                 const std::vector<double>& params)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Both lists are stored as given, without comparing their lengths. The first parameter matters
  // most: nodePoint and nodeCoordSystem evaluate the curve there when the node is neither a start
  // nor an end.
  mSegmentIds = ids;
  mParams = params;
  return Kymo::eOk;
}

void QorCustomGridNode::insertEnd(QorCustomGridPieceEnd* end)
{
  // Keeps mEnds sorted by rising angle, which neighbour relies on. An equal angle goes behind
  // those already there: adding 0.5 to 0.5 and 1.5 puts the new end at index 1. The angle of an
  // end must not change while it is in the list, or the binary search no longer holds.
  const auto at = std::upper_bound(
      mEnds.begin(), mEnds.end(), end->angle,
      [](double angle, const QorCustomGridPieceEnd* other) { return angle < other->angle; });
  mEnds.insert(at, end);
}

void QorCustomGridNode::removeEnd(const QorCustomGridPieceEnd* end)
{
  // Matches by pointer, not by angle, so another end with the same angle stays. An end that is not
  // in the list changes nothing, and the end itself is not deleted.
  mEnds.erase(std::remove(mEnds.begin(), mEnds.end(), end), mEnds.end());
}

// Steps around the node through the ends in angle order, wrapping from last to first: a turn of 1
// goes to the next larger angle and -1 to the next smaller. Returns null for an end not registered
// here, and the end itself when it is the only one.
QorCustomGridPieceEnd* QorCustomGridNode::neighbour(const QorCustomGridPieceEnd* end,
                                                    int turn) const
{
  const auto it = std::find(mEnds.begin(), mEnds.end(), end);
  if (it == mEnds.end())
    return nullptr;
  // The count is signed so that a negative turn stays negative until n is added. With three ends,
  // index 0 and turn -1 give (0 - 1 + 3) % 3 = 2. As n is added once, turn must not be below -n.
  const auto n = static_cast<std::ptrdiff_t>(mEnds.size());
  return mEnds[((it - mEnds.begin()) + turn + n) % n];
}

Kymo::ErrorStatus QorCustomGridNode::copyFrom(const KyRxObject* other)
{
  if (auto es = QorLayoutNode::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorCustomGridNode::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // mEnds is not copied: its pointers belong to the source node's pieces, not to this node.
  mSegmentIds = source->mSegmentIds;
  mParams = source->mParams;
  mFlags = source->mFlags;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorCustomGridNode::qdfOutFields(KyDbQdfFiler* filer) const
{
  // The id count is written in 16 bits, so 65536 ids would read back as 0. The test comes before
  // the base class writes, so a refused node does not leave half a record behind. Other kinds file
  // a single id and need no limit.
  if (kind() == kOnSegments && mSegmentIds.size() > 0xFFFF)
    return qorQdfFail(filer, Kymo::eOutOfRange);
  if (auto es = QorLayoutNode::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The node's own version follows the base fields, where qdfInFields looks for it.
  filer->writeInt16(kCurrentVersion);
  filer->writeUInt16(mFlags);
  // The kind decides the layout: a node that is not on segments is filed with one bare id, without
  // counts or parameters. The reader makes the same choice from the flags, so these must be
  // written first.
  if (kind() != kOnSegments) {
    filer->writeUInt32(segmentId());
    return filer->filerStatus();
  }
  filer->writeUInt16(static_cast<std::uint16_t>(mSegmentIds.size()));
  for (const std::uint32_t id : mSegmentIds)
    filer->writeUInt32(id);
  // The parameter count takes 32 bits, unlike the 16 of the id count, and the reader depends on
  // both widths.
  filer->writeUInt32(static_cast<std::uint32_t>(mParams.size()));
  for (const double param : mParams)
    filer->writeDouble(param);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorCustomGridNode::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorCustomGridNode::desc());
  if (auto es = QorLayoutNode::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Cleared before reading because the loops below append; an object read into twice would
  // otherwise keep its old ids and parameters.
  mSegmentIds.clear();
  mParams.clear();
  filer->readUInt16(&mFlags);
  std::uint32_t value = 0;
  if (kind() != kOnSegments) {
    filer->readUInt32(&value);
    mSegmentIds.push_back(value);
    return filer->filerStatus();
  }
  std::uint16_t idCount = 0;
  filer->readUInt16(&idCount);
  // The status is tested on each round, so a count larger than the data stops at the first failed
  // read.
  for (int i = 0; i < idCount && filer->filerStatus() == Kymo::eOk; ++i) {
    filer->readUInt32(&value);
    mSegmentIds.push_back(value);
  }
  std::uint32_t paramCount = 0;
  filer->readUInt32(&paramCount);
  // A damaged count ends at the end of the data, never in a huge allocation.
  for (std::uint32_t i = 0; i < paramCount && filer->filerStatus() == Kymo::eOk; ++i) {
    double param = 0.0;
    filer->readDouble(&param);
    mParams.push_back(param);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorCustomGridNode::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorCustomGridNode",
                                   [&] { return QorLayoutNode::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeInt16(70, static_cast<std::int16_t>(mFlags));
  if (kind() != kOnSegments)
    return filer->writeInt32(91, static_cast<std::int32_t>(segmentId()));
  // Both counts are written ahead of their values, since dxfInFields reads strictly in this order
  // and uses them to know how many groups to expect.
  filer->writeInt32(90, static_cast<std::int32_t>(mSegmentIds.size()));
  for (const std::uint32_t id : mSegmentIds)
    filer->writeInt32(91, static_cast<std::int32_t>(id));
  filer->writeInt32(92, static_cast<std::int32_t>(mParams.size()));
  for (const double param : mParams)
    filer->writeDouble(40, param);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorCustomGridNode::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorCustomGridNode", [&] { return QorLayoutNode::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  KyDbDxfItem item;
  // Reads one group and demands the given code; anything else fails the filer. Nodes are read in
  // fixed order because group 91 stands alone for one kind and repeats after a count for the
  // other. Each call overwrites item.
  const auto next = [&](int code) {
    if (filer->readItem(&item) == Kymo::eOk && item.code == code)
      return true;
    qorDxfFail(filer, Kymo::eInvalidDxfCode);
    return false;
  };
  mSegmentIds.clear();
  mParams.clear();
  if (!next(70))
    return filer->filerStatus();
  // The flags must be set before kind() is asked, as the rest of the record depends on it.
  mFlags = static_cast<std::uint16_t>(item.asInt());
  if (kind() != kOnSegments) {
    if (next(91))
      mSegmentIds.push_back(static_cast<std::uint32_t>(item.asInt()));
    return filer->filerStatus();
  }
  if (!next(90))
    return filer->filerStatus();
  // The count is copied to n before the loop, because next replaces item with each id it reads. A
  // zero or negative count reads no ids.
  for (std::int64_t i = 0, n = item.asInt(); i < n; ++i) {
    if (!next(91))
      return filer->filerStatus();
    mSegmentIds.push_back(static_cast<std::uint32_t>(item.asInt()));
  }
  if (!next(92))
    return filer->filerStatus();
  for (std::int64_t i = 0, n = item.asInt(); i < n; ++i) {
    if (!next(40))
      return filer->filerStatus();
    mParams.push_back(item.asDouble());
  }
  return filer->filerStatus();
}

// Cells ---------------------------------------------------------------------------

int QorCustomGridCell::loopVertexCount() const
{
  int sum = 0;
  for (size_t i = 0; i < mLoops.size(); i += std::abs(mLoops[i]) + 1)
    sum += std::abs(mLoops[i]);
  return sum;
}

// Tells whether each loop's count is followed by that many entries, which a walk over the loops
// needs to stay inside the list. The entries 3, 7, 8 fail: the count asks for 3 and only 3 - 0 - 1
// = 2 follow. An empty list passes, and so does a count of 0, which takes up just its own entry.
bool QorCustomGridCell::loopsAreWhole(const std::vector<std::int32_t>& loops)
{
  size_t i = 0;
  while (i < loops.size()) {
    // Widened to 64 bits before taking the magnitude, because the smallest 32-bit number has no
    // positive counterpart in 32 bits.
    const std::int64_t count = std::abs(static_cast<std::int64_t>(loops[i]));
    if (count > static_cast<std::int64_t>(loops.size() - i - 1))
      return false;
    // The step is at least 1 even for a count of 0, so the walk always ends.
    i += static_cast<size_t>(count) + 1;
  }
  return true;
}

Kymo::ErrorStatus QorCustomGridCell::copyFrom(const KyRxObject* other)
{
  if (auto es = QorLayoutCell::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorCustomGridCell::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  mFlags = source->mFlags;
  mLoops = source->mLoops;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorCustomGridCell::qdfOutFields(KyDbQdfFiler* filer) const
{
  // Tested before the base class writes, because the number of entries is filed in 16 bits.
  if (mLoops.size() > kMaxLoopEntries)
    return qorQdfFail(filer, Kymo::eOutOfRange);
  if (auto es = QorLayoutCell::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeUInt16(mFlags);
  filer->writeUInt16(static_cast<std::uint16_t>(mLoops.size()));
  // Entries are signed, as a loop count may be negative. The cast keeps the bits: -3 is written as
  // 4294967293 and becomes -3 again in qdfInFields.
  for (const std::int32_t entry : mLoops)
    filer->writeUInt32(static_cast<std::uint32_t>(entry));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorCustomGridCell::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorCustomGridCell::desc());
  if (auto es = QorLayoutCell::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  mLoops.clear();
  filer->readUInt16(&mFlags);
  std::uint16_t count = 0;
  filer->readUInt16(&count);
  for (int i = 0; i < count && filer->filerStatus() == Kymo::eOk; ++i) {
    std::uint32_t entry = 0;
    filer->readUInt32(&entry);
    mLoops.push_back(static_cast<std::int32_t>(entry));
  }
  // The loops are checked once all entries are in, since a count can only be judged against what
  // follows it. A read that already failed keeps its own error. Broken loops are dropped, so the
  // cell does not keep a list that cannot be walked.
  if (filer->filerStatus() == Kymo::eOk && !loopsAreWhole(mLoops)) {
    mLoops.clear();
    return qorQdfFail(filer, Kymo::eInvalidInput);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorCustomGridCell::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorCustomGridCell",
                                   [&] { return QorLayoutCell::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeInt16(70, static_cast<std::int16_t>(mFlags));
  // No total is written: each entry is a group 90 of its own, and the reader collects them until
  // the groups end. Their order carries the meaning, as counts and node ids share the same code.
  for (const std::int32_t entry : mLoops)
    filer->writeInt32(90, entry);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorCustomGridCell::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorCustomGridCell", [&] { return QorLayoutCell::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  // Cleared first because each group 90 is appended to the list.
  mLoops.clear();
  const auto es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == 70)
      mFlags = static_cast<std::uint16_t>(item.asInt());
    else if (item.code == 90)
      mLoops.push_back(static_cast<std::int32_t>(item.asInt()));
    else
      return false;
    return true;
  });
  if (es == Kymo::eOk && !loopsAreWhole(mLoops)) {
    mLoops.clear();
    return qorDxfFail(filer, Kymo::eInvalidDxfCode);
  }
  return es;
}

// The grid ------------------------------------------------------------------------

QorGeCustomGrid::QorGeCustomGrid()
{
  for (int i = 0; i < 3; ++i) {
    // Each list is made with this grid as its owner object, and the three exist from construction
    // on, so the other methods use mLists without testing for null.
    mLists[i] = qorMakeGridArray(this, kCustomGridArrayNames[i]);
    mLists[i]->setTracksMemberReferences(false);
  }
}

QorGeCustomGrid::~QorGeCustomGrid()
{
  // Runs in the destructor's body, while the three lists are still alive; the members are
  // destroyed only after it.
  releaseDerivedData();
}

Kymo::ErrorStatus QorGeCustomGrid::addSegment(std::unique_ptr<QorGeCustomGridSegment> segment)
{
  // The current count is the index just past the last segment, so this appends.
  return insertSegmentAt(segmentCount(), std::move(segment));
}

Kymo::ErrorStatus QorGeCustomGrid::insertSegmentAt(int index,
                                                   std::unique_ptr<QorGeCustomGridSegment> segment)
{
  if (!segment)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The segment gets a fresh id whatever it carried before, so read its id after the call, not
  // before. The counter only moves forward here: removing a segment does not free its id, and a
  // node still naming it cannot end up on a later segment.
  segment->setId(mNextIds[kSegments]++);
  // Nodes and cells are derived from the segments, so they are out of date from here on.
  setNeedsRebuild(true);
  return list(kSegments).insertAt(index, std::move(segment));
}

Kymo::ErrorStatus QorGeCustomGrid::removeSegmentAt(int index)
{
  // The index is tested first so that a bad one does not mark the grid for a rebuild.
  if (index < 0 || index >= segmentCount())
    return Kymo::eInvalidIndex;
  setNeedsRebuild(true);
  return list(kSegments).removeAt(index);
}

int QorGeCustomGrid::segmentCount() const
{
  return list(kSegments).count();
}

QorGeCustomGridSegment* QorGeCustomGrid::segmentAt(int index) const
{
  return qorGridArrayAt<QorGeCustomGridSegment>(list(kSegments), index);
}

QorGeCustomGridSegment* QorGeCustomGrid::segmentById(std::uint32_t id) const
{
  return findById<QorGeCustomGridSegment>(list(kSegments), id);
}

int QorGeCustomGrid::nodeCount() const
{
  return list(kNodes).count();
}

QorCustomGridNode* QorGeCustomGrid::nodeAt(int index) const
{
  return qorGridArrayAt<QorCustomGridNode>(list(kNodes), index);
}

QorCustomGridNode* QorGeCustomGrid::nodeById(std::uint32_t id) const
{
  return findById<QorCustomGridNode>(list(kNodes), id);
}

int QorGeCustomGrid::cellCount() const
{
  return list(kCells).count();
}

QorCustomGridCell* QorGeCustomGrid::cellAt(int index) const
{
  return qorGridArrayAt<QorCustomGridCell>(list(kCells), index);
}

QorCustomGridCell* QorGeCustomGrid::cellById(std::uint32_t id) const
{
  return findById<QorCustomGridCell>(list(kCells), id);
}

QorCustomGridNode* QorGeCustomGrid::nodeAtLocation(const KyGePoint2d& point) const
{
  // Skips empty slots and nodes that have no location yet, and returns the first match. Equality
  // is that of the point type.
  for (int i = 0; i < nodeCount(); ++i)
    if (QorCustomGridNode* node = nodeAt(i); node && node->location() && *node->location() == point)
      return node;
  return nullptr;
}

// Appends to ids without clearing it, so a caller wanting just this grid's nodes passes an empty
// vector. Empty slots add nothing, and the result may be shorter than nodeCount.
void QorGeCustomGrid::getNodeIds(std::vector<std::uint32_t>& ids) const
{
  for (int i = 0; i < nodeCount(); ++i)
    if (const QorCustomGridNode* node = nodeAt(i))
      ids.push_back(node->id());
}

void QorGeCustomGrid::getCellIds(std::vector<std::uint32_t>& ids) const
{
  for (int i = 0; i < cellCount(); ++i)
    if (const QorCustomGridCell* cell = cellAt(i))
      ids.push_back(cell->id());
}

// Finds the node's segment and takes its start, its end or the point at the node's first
// parameter, then moves it to world coordinates. An unknown node id gives eKeyNotFound; a node
// whose segment or curve is gone gives eInvalidInput, and point is then left as it was.
Kymo::ErrorStatus QorGeCustomGrid::nodePoint(std::uint32_t id, KyGePoint3d& point) const
{
  const QorCustomGridNode* node = nodeById(id);
  if (!node)
    return Kymo::eKeyNotFound;
  const QorGeCustomGridSegment* segment = segmentById(node->segmentId());
  if (!segment || !segment->curve())
    return Kymo::eInvalidInput;
  std::vector<std::uint32_t> ids;
  std::vector<double> params;
  node->getSegments(ids, params);
  // A node on segments without parameters is evaluated at 0.0.
  KyGePoint2d at = node->kind() == QorCustomGridNode::kStart ? segment->startPoint()
                   : node->kind() == QorCustomGridNode::kEnd
                       ? segment->endPoint()
                       : segment->curve()->evalPoint(params.empty() ? 0.0 : params.front());
  point = KyGePoint3d(at.x, at.y, 0.0);
  // A grid without a holding entity answers in its own plane coordinates, with z at 0.
  if (const QorImpGeo* entity = holdingEntity(*this))
    point.transformBy(entity->ecs());
  return Kymo::eOk;
}

// Builds axes at the node with x along the curve. It resolves node and segment as nodePoint does,
// but turns start and end into parameters, because the tangent needs the curve evaluated there.
Kymo::ErrorStatus QorGeCustomGrid::nodeCoordSystem(std::uint32_t id, KyGeMatrix3d& matrix) const
{
  const QorCustomGridNode* node = nodeById(id);
  if (!node)
    return Kymo::eKeyNotFound;
  const QorGeCustomGridSegment* segment = segmentById(node->segmentId());
  if (!segment || !segment->curve())
    return Kymo::eInvalidInput;
  double lower = 0.0, upper = 0.0;
  segment->getParamRange(lower, upper);
  std::vector<std::uint32_t> ids;
  std::vector<double> params;
  node->getSegments(ids, params);
  const double at = node->kind() == QorCustomGridNode::kStart ? lower
                    : node->kind() == QorCustomGridNode::kEnd
                        ? upper
                        : (params.empty() ? 0.0 : params.front());
  std::vector<KyGeVector2d> derivs;
  const KyGePoint2d p = segment->curve()->evalPoint(at, 1, derivs);
  // Falls back to the plain x direction when the curve yields no derivative, so there is still a
  // tangent to build the other axes from.
  const KyGeVector2d t = derivs.empty() ? KyGeVector2d(1.0, 0.0) : derivs.front();
  // The two minus signs belong together: turning y over reverses the cross product, and the second
  // minus reverses it back, so z keeps the direction of the tangent crossed with its perpVector.
  // Changing one alone flips z.
  const KyGeVector2d y = -t.perpVector();
  KyGeVector3d xAxis(t.x, t.y, 0.0), yAxis(y.x, y.y, 0.0);
  KyGeVector3d zAxis = -xAxis.crossProduct(yAxis);
  KyGePoint3d origin(p.x, p.y, 0.0);
  if (const QorImpGeo* entity = holdingEntity(*this)) {
    const KyGeMatrix3d ecs = entity->ecs();
    origin.transformBy(ecs);
    xAxis.transformBy(ecs);
    yAxis.transformBy(ecs);
    zAxis.transformBy(ecs);
  }
  // The axes are brought to unit length last, because a derivative is as long as the curve is fast
  // at that parameter and the entity matrix may scale as well.
  matrix.setCoordSystem(origin, xAxis.normal(), yAxis.normal(), zAxis.normal());
  return Kymo::eOk;
}

// Turns each loop of node ids into a ring, shifts the profile so its average ring centroid lies at
// the origin, and returns in matrix the place it was shifted from. Rings are added to what profile
// already holds and the shift covers those too, so pass an empty one. On an error part way, the
// rings made so far stay in it.
Kymo::ErrorStatus QorGeCustomGrid::cellProfile(std::uint32_t id, QorGeProfile& profile,
                                               KyGeMatrix3d& matrix) const
{
  const QorCustomGridCell* cell = cellById(id);
  if (!cell)
    return Kymo::eKeyNotFound;
  const auto& loops = cell->loops();
  // The check comes before the walk, which then reads loops[i + k] without a bounds test of its
  // own.
  if (loops.empty() || !QorCustomGridCell::loopsAreWhole(loops))
    return Kymo::eInvalidInput;
  KyGeMatrix3d toWorld, toLocal;
  const QorImpGeo* entity = holdingEntity(*this);
  if (entity) {
    toWorld = entity->ecs();
    toLocal = toWorld.inverse();
  }
  for (size_t i = 0; i < loops.size(); i += std::abs(loops[i]) + 1) {
    // A count of 0 has no vertices and makes no ring.
    if (loops[i] == 0)
      continue;
    std::vector<KyGePoint2d> points;
    for (int k = 1; k <= std::abs(loops[i]); ++k) {
      KyGePoint3d point;
      if (auto es = nodePoint(static_cast<std::uint32_t>(loops[i + k]), point); es != Kymo::eOk)
        return es;
      // nodePoint answers in world coordinates, while the profile is flat in the entity's own
      // plane, so each point is taken back before its z is dropped.
      point.transformBy(toLocal);
      points.emplace_back(point.x, point.y);
    }
    auto ring = std::make_unique<QorGeRing>(points);
    // The sign of the count marks the loop whose ring gets orientation 1; the magnitude is still
    // the number of ids, so -3 reads three nodes.
    if (loops[i] < 0)
      ring->setOrientation(1);
    profile.addRing(std::move(ring));
  }
  const KyGePoint2d c = profile.averageRingCentroid();
  // The profile moves by -c and the matrix origin is set at c, so applying the matrix puts it back
  // in place. A centroid of (5, 2) shifts a corner at (6, 2) to (1, 0). Changing one side alone
  // would misplace the cell.
  profile.translateBy(KyGeVector2d(-c.x, -c.y));
  KyGePoint3d origin(c.x, c.y, 0.0);
  origin.transformBy(toWorld);
  KyGeVector3d xAxis = KyGeVector3d::kXAxis, yAxis = KyGeVector3d::kYAxis,
               zAxis = KyGeVector3d::kZAxis;
  if (entity) {
    xAxis.transformBy(toWorld);
    yAxis.transformBy(toWorld);
    zAxis.transformBy(toWorld);
  }
  matrix.setCoordSystem(origin, xAxis, yAxis, zAxis);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCustomGrid::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGeGridAssemblyDef::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeCustomGrid::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The id counters go with the lists: a copy starting from other counters could give a new
  // segment an id that a copied one already has.
  std::copy(std::begin(source->mNextIds), std::end(source->mNextIds), std::begin(mNextIds));
  mFlags = source->mFlags;
  for (int i = 0; i < 3; ++i)
    mLists[i]->copyFrom(source->mLists[i].get());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCustomGrid::audit(KyDbAuditInfo* info)
{
  const auto es = QorGeGridAssemblyDef::audit(info);
  for (auto& array : mLists)
    array->audit(info);
  return es;
}

void QorGeCustomGrid::getReferences(QorObjReferenceMap& map) const
{
  QorGeGridAssemblyDef::getReferences(map);
  // Of the three lists, only the cells are asked for references.
  list(kCells).getReferences(map);
}

Kymo::ErrorStatus QorGeCustomGrid::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorGeGridAssemblyDef::scaleBy(scale); es != Kymo::eOk)
    return es;
  list(kSegments).scaleBy(scale);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCustomGrid::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es =
          qorGridQdfOutLevel(filer, [&] { return QorGeGridAssemblyDef::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // The counters are filed so that ids handed out after reading do not repeat those of the stored
  // segments.
  for (const std::uint32_t id : mNextIds)
    filer->writeUInt32(id);
  filer->writeUInt32(mFlags);
  for (const auto& array : mLists)
    if (auto es = array->qdfOutFields(filer); es != Kymo::eOk)
      return es;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeCustomGrid::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeCustomGrid::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorGeGridAssemblyDef::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  for (std::uint32_t& id : mNextIds)
    filer->readUInt32(&id);
  filer->readUInt32(&mFlags);
  // All three lists are read, even the cells emptied below, because their data sits in the stream
  // and whatever follows must start at the right place.
  for (auto& array : mLists)
    if (auto es = array->qdfInFields(filer); es != Kymo::eOk)
      return es;
  // Cells are scratch data of one layout: they come back with the next rebuild.
  list(kCells).removeAll();
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeCustomGrid::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGeCustomGrid",
                                   [&] { return QorGeGridAssemblyDef::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // Groups 90, 91 and 92 are the counters in list order and 93 the flags; dxfInFields finds the
  // counter again as code minus 90.
  for (int i = 0; i < 3; ++i)
    filer->writeInt32(90 + i, static_cast<std::int32_t>(mNextIds[i]));
  filer->writeInt32(93, static_cast<std::int32_t>(mFlags));
  for (const auto& array : mLists)
    if (auto es = array->dxfOutSubObjects(filer); es != Kymo::eOk)
      return es;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeCustomGrid::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGeCustomGrid", [&] { return QorGeGridAssemblyDef::dxfInFields(filer); },
          version);
      es != Kymo::eOk)
    return es;
  // The group callback can only answer true or false, so a failed array leaves its status here,
  // and it takes precedence over the general result at the end.
  Kymo::ErrorStatus arrays = Kymo::eOk;
  const auto es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code >= 90 && item.code <= 92)
      mNextIds[item.code - 90] = static_cast<std::uint32_t>(item.asInt());
    else if (item.code == 93)
      mFlags = static_cast<std::uint32_t>(item.asInt());
    else if (const auto it =
                 std::find_if(std::begin(mLists), std::end(mLists),
                              [&](const auto& array) { return array->isDxfBracketStart(item); });
             it != std::end(mLists))
      arrays = (*it)->dxfInSubObjects(filer);
    else
      return false;
    return arrays == Kymo::eOk;
  });
  return arrays != Kymo::eOk ? arrays : es;
}

// The custom assembly definition --------------------------------------------------

QorGeCustomAssemblyDef::QorGeCustomAssemblyDef() = default;
QorGeCustomAssemblyDef::~QorGeCustomAssemblyDef() = default;

Kymo::ErrorStatus QorGeCustomAssemblyDef::setCustomGrid(std::unique_ptr<QorGeCustomGrid> grid)
{
  // Compares pointers. If the caller wraps the grid already held here, two unique_ptrs own it, and
  // letting the argument go keeps it from being deleted on return. Setting null where there is
  // none also ends here.
  if (grid == mGrid) {
    grid.release(); // already held: one owner
    return Kymo::eOk;
  }
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The grid's link to its parent is set on taking ownership; holdingEntity starts from that link,
  // so it decides how node points are placed. Null is allowed and removes the current grid.
  if (grid)
    grid->setParentImp(this);
  mGrid = std::move(grid);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeCustomAssemblyDef::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGeGridAssemblyDef::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeCustomAssemblyDef::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The definition gets a clone of its own instead of sharing the source's grid, since each mGrid
  // has a single owner.
  mGrid = qorGridCloneFor(*this, source->mGrid.get());
  return Kymo::eOk;
}

void QorGeCustomAssemblyDef::getReferences(QorObjReferenceMap& map) const
{
  QorGeGridAssemblyDef::getReferences(map);
  if (mGrid)
    mGrid->getReferences(map);
}

Kymo::ErrorStatus QorGeCustomAssemblyDef::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorGeGridAssemblyDef::scaleBy(scale); es != Kymo::eOk)
    return es;
  // A definition without a grid has nothing more to scale, and that counts as success.
  return mGrid ? mGrid->scaleBy(scale) : Kymo::eOk;
}

Kymo::ErrorStatus QorGeCustomAssemblyDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es =
          qorGridQdfOutLevel(filer, [&] { return QorGeGridAssemblyDef::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return qorQdfOutSubObject(filer, mGrid.get(), kQorGridVersion);
}

Kymo::ErrorStatus QorGeCustomAssemblyDef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeCustomAssemblyDef::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorGeGridAssemblyDef::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // The grid is read under the version just taken from the stream, which may differ from the
  // kQorGridVersion used for writing.
  return qorQdfInSubObject(filer, this, mGrid, version);
}

Kymo::ErrorStatus QorGeCustomAssemblyDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGeCustomAssemblyDef",
                                   [&] { return QorGeGridAssemblyDef::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return qorDxfOutSubObject(filer, mGrid.get());
}

Kymo::ErrorStatus QorGeCustomAssemblyDef::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGeCustomAssemblyDef", [&] { return QorGeGridAssemblyDef::dxfInFields(filer); },
          version);
      es != Kymo::eOk)
    return es;
  return qorGridDxfInRequiredSubObject(filer, *this, mGrid);
}
