// QorGeGridUV.cpp - the UV and UVW grid geometry: lines from node values,
// their layout, the rebuild of cells and volumes keeping ids, the node, cell
// and volume geometry of the rectangular and radial shapes, and filing.
#include "QorGeGridUV.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbObject.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorImpGeo.h"
#include "QorLayoutPlaces.h"
#include "QorScaleInfo.h"

namespace {
constexpr const char* kGridUVNodesName = "{QOR_LAYOUT_GRID2D_NODES";
constexpr const char* kCellsName = "{QOR_LAYOUT_GRID2D_CELLS";
constexpr const char* kVolumesName = "{QOR_LAYOUT_GRID3D_CELLS";
// One number serves all the class levels filed here, and each level writes its own copy of it.
constexpr std::int16_t kGridUVVersion = 40;

// Texts of the description: layout type names, then per axis the labels of
// length, type, start offset, end offset and bay size.
constexpr unsigned kTypeTexts[] = {14220, 14221, 14222};
struct AxisLabels {
  unsigned length, type, start, end, bay;
};
// The ids in a row do not ascend because they follow the members of AxisLabels: for U the type
// label is 14225, the start label 14227 and the end label 14224.
constexpr AxisLabels kLabels[] = {{14223, 14225, 14227, 14224, 14226},
                                  {14228, 14230, 14232, 14229, 14231},
                                  {14233, 14235, 14237, 14234, 14236}};
constexpr const char* kAxisNames[] = {"U", "V", "W"};

// Read from the global at each call, so a change of gTol takes effect at once. Lines that are
// already cached keep the grouping made with the earlier value.
double tolerance()
{
  return KyGeContext::gTol.equalPoint();
}

/// Index of the first value equal to `value` within the tolerance in an
/// ascending list; -1 when none.
int findValue(const std::vector<double>& values, double value)
{
  const double tol = tolerance();
  // Starting the search at the lower edge of the tolerance band finds a line that lies slightly
  // below the value. In {0, 4, 10} with a tolerance of 0.01, the value 4.005 searches from 3.995,
  // stops at 4 and passes the test 4 <= 4.015, giving index 1.
  const auto it = std::lower_bound(values.begin(), values.end(), value - tol);
  return it != values.end() && *it <= value + tol ? static_cast<int>(it - values.begin()) : -1;
}

// Compares without tolerance, unlike findValue, and needs an ascending list as well.
bool hasExactly(const std::vector<double>& values, double value)
{
  return std::binary_search(values.begin(), values.end(), value);
}

// The writing counterpart of QorGeGridUV::valueOf: U is the node's distance, V its v and W its w.
// The casts for U and V are unchecked and rely on the array holding grid nodes; W is checked,
// since the nodes of a two-axis grid have none, and is then refused.
Kymo::ErrorStatus setValueOf(QorImpObj& node, int axis, double value)
{
  switch (axis) {
  case QorGeGridUV::kU:
    return static_cast<QorLayoutCurveNode&>(node).setDistance(value);
  case QorGeGridUV::kV:
    return static_cast<QorLayoutGrid2dNode&>(node).setV(value);
  default:
    if (auto* node3d = QorLayoutGrid3dNode::cast(&node))
      return node3d->setW(value);
    return Kymo::eInvalidInput;
  }
}

/// The place a cell or volume stands for: three indices and an orientation.
using PlaceKey = std::array<std::int32_t, 4>;
struct PlaceKeyHash {
  std::size_t operator()(const PlaceKey& key) const
  {
    std::size_t hash = 0;
    // Multiplying before each part is mixed in makes the position count, so {1, 0, 0, 0} and {0,
    // 1, 0, 0} hash differently. Equal hashes of different keys do no harm, as the map still
    // compares the keys themselves.
    for (const std::int32_t part : key)
      hash = hash * 1'000'003u ^ static_cast<std::uint32_t>(part);
    return hash;
  }
};

/// Keeps the members whose key is wanted (in their order, with their ids),
/// appends a new member for every other wanted key, and deletes the rest.
template <class KeyOf, class Make>
Kymo::ErrorStatus rebuild(QorImpArray& array, const std::vector<PlaceKey>& wanted, KeyOf keyOf,
                          Make make)
{
  // All members are taken out of the array first. From here on they belong to this vector, and
  // whatever is not appended again is destroyed with it.
  std::vector<std::unique_ptr<QorImpObj>> present;
  if (auto es = array.detachAll(present); es != Kymo::eOk)
    return es;
  std::unordered_map<PlaceKey, std::size_t, PlaceKeyHash> byKey;
  byKey.reserve(present.size());
  // emplace keeps the first entry for a key, so of two members at the same place the earlier one
  // survives and the later one is dropped.
  for (std::size_t i = 0; i < present.size(); ++i)
    if (present[i])
      byKey.emplace(keyOf(*present[i]), i);
  std::vector<bool> kept(present.size(), false);
  std::vector<std::unique_ptr<QorImpObj>> added;
  for (const PlaceKey& key : wanted) {
    const auto found = byKey.find(key);
    if (found == byKey.end()) {
      added.push_back(make(key));
      continue;
    }
    kept[found->second] = true;
    // A member can answer for one wanted place only; with its key erased it cannot be matched a
    // second time.
    byKey.erase(found);
  }
  // The survivors go back first and the new members follow, so the array stays in ascending id
  // order when new ids are larger. If a 1 by 2 grid of cells with ids 5 and 6 gains a U line, the
  // array holds 5, 6 and then the two new cells.
  for (std::size_t i = 0; i < present.size(); ++i)
    if (kept[i])
      if (auto es = array.append(std::move(present[i])); es != Kymo::eOk)
        return es;
  for (auto& member : added)
    if (auto es = array.append(std::move(member)); es != Kymo::eOk)
      return es;
  return Kymo::eOk;
}

/// Members are appended with growing ids, so arrays are sorted by id unless
/// a file says otherwise: search, and scan only when that fails.
template <class T> const T* findSortedById(const QorImpArray& array, std::uint32_t id)
{
  // A lower-bound search: it ends on the first member whose id is not below the one wanted, or on
  // the count if there is none. The casts are unchecked, so the array may hold only members of
  // class T.
  int low = 0, high = array.count();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (static_cast<const T*>(array.at(middle))->id() < id)
      low = middle + 1;
    else
      high = middle;
  }
  if (low < array.count() && static_cast<const T*>(array.at(low))->id() == id)
    return static_cast<const T*>(array.at(low));
  // Reached for an id that does not exist as well as for an unsorted array, so a miss costs a pass
  // over the whole array.
  for (int i = 0; i < array.count(); ++i)
    if (static_cast<const T*>(array.at(i))->id() == id)
      return static_cast<const T*>(array.at(i));
  return nullptr;
}

// Adds the ids behind those already in the vector and does not clear it, in array order. The
// answer is eOk for an empty array too.
template <class T>
Kymo::ErrorStatus appendIds(const QorImpArray& array, std::vector<std::uint32_t>& ids)
{
  ids.reserve(ids.size() + array.count());
  for (int i = 0; i < array.count(); ++i)
    ids.push_back(static_cast<const T*>(array.at(i))->id());
  return Kymo::eOk;
}

// The common setup of the node, cell and volume arrays. The parent may be null, which readArray
// uses for an array that does not belong to a grid yet.
std::unique_ptr<QorImpArray> newArray(const char* name, QorImpObj* parent)
{
  auto array = std::make_unique<QorImpArray>();
  array->setName(name);
  array->setTracksMemberReferences(false);
  array->setParentImp(parent);
  return array;
}

/// Reads an array aside; members of another class refuse the record.
Kymo::ErrorStatus readArray(KyDbQdfFiler* filer, const char* name, const KyRxClass* memberClass,
                            std::unique_ptr<QorImpArray>& array)
{
  // The array has no parent while it is being read; the caller sets one after accepting it. If the
  // read is refused, the caller's local pointer simply destroys it.
  array = newArray(name, nullptr);
  if (auto es = array->qdfInFields(filer); es != Kymo::eOk)
    return es;
  // The getters cast members without checking, so the class of each one has to be proved here
  // before the array can replace the one in use.
  for (int i = 0; i < array->count(); ++i)
    if (!array->at(i) || !array->at(i)->isKindOf(memberClass))
      return qorQdfFail(filer, Kymo::eInvalidInput,
                        std::string("a grid record holds another kind of member in ") + name);
  return Kymo::eOk;
}

/// The four corners of a w by h rectangle about the origin as a ring.
std::unique_ptr<QorGeRing> rectangleRing(double w, double h)
{
  // The corners run counter-clockwise from the lower left: 4 by 2 gives (-2, -1), (2, -1), (2, 1),
  // (-2, 1). Centring on the origin lets the caller place the ring with a matrix whose origin is
  // the middle of the cell.
  return std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}});
}

// A coordinate system taken apart, so that a result can reuse the owner's axes with an origin of
// its own.
struct Frame {
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
};

Frame frameOf(const KyGeMatrix3d& matrix)
{
  Frame frame;
  matrix.getCoordSystem(frame.origin, frame.x, frame.y, frame.z);
  return frame;
}
} // namespace

// QorGeGridUV and QorGeGridUVW can be created by themselves too. They keep nodes, lines and cells
// but have no shape, so their geometry getters are only the fallbacks defined further down.
KYRX_DEFINE_MEMBERS(QorGeGridUV, QorImpObj, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorGeGridUV; })
KYRX_DEFINE_MEMBERS(QorGeGridUVRect, QorGeGridUV, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorGeGridUVRect; })
KYRX_DEFINE_MEMBERS(QorGeGridUVRadial, QorGeGridUV, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorGeGridUVRadial; })
KYRX_DEFINE_MEMBERS(QorGeGridUVW, QorGeGridUV, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorGeGridUVW; })
KYRX_DEFINE_MEMBERS(QorGeGridUVWRect, QorGeGridUVW, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorGeGridUVWRect; })
QOR_CLASS_INFO(QorGeGridUV, QorImpObj, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorGeGridUVRect, QorGeGridUV, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorGeGridUVRadial, QorGeGridUV, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorGeGridUVW, QorGeGridUV, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorGeGridUVWRect, QorGeGridUVW, gQorCoreModule, -1, -1);

// ---- nodes, cells and lines ----

QorGeGridUV::QorGeGridUV()
    : mNodes(newArray(kGridUVNodesName, this)), mCells(newArray(kCellsName, this))
{
}

QorGeGridUV::~QorGeGridUV() = default;

// Reads a node's coordinate on one axis. A node without a third coordinate answers W with the
// placeholder, so callers can treat all axes alike.
double QorGeGridUV::valueOf(const QorImpObj& node, int axis)
{
  switch (axis) {
  case kU:
    return static_cast<const QorLayoutCurveNode&>(node).distance();
  case kV:
    return static_cast<const QorLayoutGrid2dNode&>(node).v();
  default: {
    const auto* node3d = QorLayoutGrid3dNode::cast(&node);
    return node3d ? node3d->w() : kPlaceholder;
  }
  }
}

// Subclasses override this together with nodeClass(): the class made here has to be the one that
// reading accepts and the typed getters cast to.
std::unique_ptr<QorImpObj> QorGeGridUV::newNode() const
{
  return std::make_unique<QorLayoutGrid2dNode>();
}

const KyRxClass* QorGeGridUV::nodeClass() const
{
  return QorLayoutGrid2dNode::desc();
}

const KyRxClass* QorGeGridUV::cellClass() const
{
  return QorLayoutGrid2dCell::desc();
}

// Drops the cached lines of all axes. It has to follow each direct change to the nodes, or lines()
// goes on returning the old positions; appendNode is the exception, as it updates the cache
// itself.
void QorGeGridUV::linesChanged() const
{
  for (auto& lines : mLines)
    lines.reset();
}

// The lines of an axis are not stored but derived from the node values: collected, sorted,
// stripped of duplicates and cached until linesChanged(). The reference points into the cache, so
// a caller that changes nodes while using it has to take a copy.
const std::vector<double>& QorGeGridUV::lines(int axis) const
{
  auto& cached = mLines[axis];
  if (cached)
    return *cached;
  std::vector<double> values;
  values.reserve(nodeCount());
  for (int i = 0; i < nodeCount(); ++i)
    values.push_back(valueOf(*mNodes->at(i), axis));
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  // Values within the tolerance of the line before them are that line.
  std::vector<double> lines;
  for (const double value : values)
    if (lines.empty() || value - lines.back() > tolerance())
      lines.push_back(value);
  cached = std::move(lines);
  return *cached;
}

void QorGeGridUV::appendLines(int axis, std::vector<double>& out) const
{
  const std::vector<double>& found = lines(axis);
  out.insert(out.end(), found.begin(), found.end());
}

Kymo::ErrorStatus QorGeGridUV::appendNode(const std::array<double, 3>& values)
{
  // newNode() is virtual, so a three-axis grid gets nodes that can hold W, and the same code fills
  // as many values as the grid has axes.
  std::unique_ptr<QorImpObj> node = newNode();
  static_cast<QorLayoutNode&>(*node).setId(mNextId);
  for (int axis = 0; axis < axisCount(); ++axis)
    setValueOf(*node, axis, values[axis]);
  if (auto es = mNodes->append(std::move(node)); es != Kymo::eOk)
    return es;
  // The counter moves on only after the append has succeeded, so a refused node does not use up an
  // id.
  ++mNextId;
  // Adjusting the cached lines here spares a full re-sort for each node, which matters when
  // addLine appends a whole row of them.
  for (int axis = 0; axis < axisCount(); ++axis)
    noteLine(axis, values[axis]);
  return Kymo::eOk;
}

void QorGeGridUV::noteLine(int axis, double value) const
{
  // Lines known so far take the new node's value by binary insertion.
  auto& cached = mLines[axis];
  // Without a cache there is nothing to adjust, as lines() will collect the value later. A value
  // on a known line adds no line either.
  if (!cached || findValue(*cached, value) >= 0)
    return;
  cached->insert(std::lower_bound(cached->begin(), cached->end(), value), value);
}

Kymo::ErrorStatus QorGeGridUV::addNode(double u, double v)
{
  // The third value is not used by a two-axis grid. In a three-axis grid it leaves the node's W at
  // the placeholder until a W line is added.
  return appendNode({u, v, kPlaceholder});
}

const QorLayoutGrid2dNode* QorGeGridUV::nodeAt(int index) const
{
  return static_cast<const QorLayoutGrid2dNode*>(mNodes->at(index));
}

const QorLayoutGrid2dCell* QorGeGridUV::cellAt(int index) const
{
  return static_cast<const QorLayoutGrid2dCell*>(mCells->at(index));
}

const QorLayoutGrid2dNode* QorGeGridUV::findNode(std::uint32_t id) const
{
  return findSortedById<QorLayoutGrid2dNode>(*mNodes, id);
}

const QorLayoutGrid2dCell* QorGeGridUV::findCell(std::uint32_t id) const
{
  return findSortedById<QorLayoutGrid2dCell>(*mCells, id);
}

Kymo::ErrorStatus QorGeGridUV::getNodeIds(std::vector<std::uint32_t>& ids) const
{
  return appendIds<QorLayoutNode>(*mNodes, ids);
}

Kymo::ErrorStatus QorGeGridUV::getCellIds(std::vector<std::uint32_t>& ids) const
{
  return appendIds<QorLayoutCell>(*mCells, ids);
}

Kymo::ErrorStatus QorGeGridUV::addLine(int axis, double value)
{
  // Only an exact repeat of a line is refused here, as the test does not use the tolerance.
  const std::vector<double>& present = lines(axis);
  if (hasExactly(present, value))
    return Kymo::eInvalidInput;
  // An axis whose first line is the placeholder has no real line yet. The nodes waiting there are
  // moved to the new value, so the first line adds no nodes.
  if (!present.empty() && present.front() == kPlaceholder)
    return moveLine(axis, kPlaceholder, value);
  // One node for every crossing of the other axes' lines (the placeholder
  // standing in for an axis without any), the lower axes outermost.
  std::array<std::vector<double>, 3> others;
  for (int other = 0; other < 3; ++other) {
    // These are copies, because appendNode works on the cached lines while the loops below run.
    others[other] = other < axisCount() && other != axis ? lines(other) : std::vector<double>{};
    if (others[other].empty())
      others[other].push_back(kPlaceholder);
  }
  others[axis] = {value};
  // In a two-axis grid W holds just the placeholder, so the inner loop runs once. A new U line in
  // a grid with three V lines appends three nodes; in a three-axis grid with two W lines as well
  // it appends six.
  for (const double u : others[kU])
    for (const double v : others[kV])
      for (const double w : others[kW])
        if (auto es = appendNode({u, v, w}); es != Kymo::eOk)
          return es;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUV::moveLine(int axis, double from, double to)
{
  bool moved = false;
  for (int i = 0; i < nodeCount(); ++i) {
    // All nodes within the tolerance of `from` belong to the line and move together; they end on
    // exactly the same value.
    if (std::abs(valueOf(*mNodes->at(i), axis) - from) > tolerance())
      continue;
    if (auto es = setValueOf(*mNodes->at(i), axis, to); es != Kymo::eOk)
      return es;
    moved = true;
  }
  linesChanged();
  // A move that met no node is an error, so a caller learns that there was no line at `from`.
  return moved ? Kymo::eOk : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorGeGridUV::moveLines(int axis, const std::vector<double>& from,
                                         const std::vector<double>& to)
{
  // Each node is looked up once by its value before the move, so the moves do not chain: with {0,
  // 5} going to {5, 9}, a node at 0 ends at 5 and is not carried on to 9. `from` has to be
  // ascending for the search, and `to` needs an entry for each one in `from`.
  for (int i = 0; i < nodeCount(); ++i) {
    const double value = valueOf(*mNodes->at(i), axis);
    const auto at = std::lower_bound(from.begin(), from.end(), value - tolerance());
    if (at == from.end() || std::abs(*at - value) > tolerance())
      continue;
    if (auto es = setValueOf(*mNodes->at(i), axis, to[at - from.begin()]); es != Kymo::eOk)
      return es;
  }
  linesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUV::removeLine(int axis, double value)
{
  // Two lines are the least that enclose a cell, so an axis with two or fewer gives none up.
  if (lines(axis).size() <= 2)
    return Kymo::eInvalidInput;
  std::vector<std::unique_ptr<QorImpObj>> present;
  if (auto es = mNodes->detachAll(present); es != Kymo::eOk)
    return es;
  linesChanged();
  // The nodes are put back in their old order, which keeps them sorted by id; those on the removed
  // line are destroyed with `present`. The cells are left alone here and are matched to the
  // remaining lines by the next rebuildPlaces().
  for (auto& node : present)
    if (std::abs(valueOf(*node, axis) - value) > tolerance())
      if (auto es = mNodes->append(std::move(node)); es != Kymo::eOk)
        return es;
  return Kymo::eOk;
}

// ---- settings ----

Kymo::ErrorStatus QorGeGridUV::setLength(int axis, double value)
{
  // Like the other setters in this section, it only records the setting. No node moves until
  // update() lays the axis out.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mAxes[axis].length = value;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUV::setBaySize(int axis, double value)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mAxes[axis].baySize = value;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUV::setStartOffset(int axis, double value)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mAxes[axis].startOffset = value;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUV::setEndOffset(int axis, double value)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mAxes[axis].endOffset = value;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUV::setLayoutType(int axis, std::int32_t type)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mAxes[axis].layoutType = type;
  return Kymo::eOk;
}

// ---- layout ----

Kymo::ErrorStatus QorGeGridUV::update()
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus result = Kymo::eOk;
  // One axis that cannot be laid out does not hold up the others. The first error is kept for the
  // result, and the cells are still rebuilt, since the other axes may have changed their lines.
  for (int axis = 0; axis < axisCount(); ++axis)
    if (auto es = layOutAxis(axis); es != Kymo::eOk && result == Kymo::eOk)
      result = es;
  // This has to come after all axes are laid out, because cells are numbered by line index. An
  // error from here takes precedence over one from an axis.
  if (auto es = rebuildPlaces(); es != Kymo::eOk)
    return es;
  return result;
}

Kymo::ErrorStatus QorGeGridUV::placeLines(int axis, const std::vector<double>& from,
                                          const std::vector<double>& to)
{
  // Each node moves once, by the line it stood on before the move.
  for (int i = 0; i < nodeCount(); ++i) {
    // The index of the line in `from` is the index of its target in `to`. Nodes on no listed line,
    // or on one without a target, stay where they are.
    const int line = findValue(from, valueOf(*mNodes->at(i), axis));
    if (line >= 0 && line < static_cast<int>(to.size()))
      if (auto es = setValueOf(*mNodes->at(i), axis, to[line]); es != Kymo::eOk)
        return es;
  }
  linesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUV::layOutAxis(int axis)
{
  QorGeGridAxis& settings = mAxes[axis];
  // A copy, since adding, removing and placing lines all change or drop the cache this comes from.
  std::vector<double> collected = lines(axis);
  const auto n = static_cast<std::int64_t>(collected.size());
  const double length = settings.length, start = settings.startOffset, end = settings.endOffset;
  switch (settings.layoutType) {
  // Type 0 leaves the lines where they are and only lets the length grow to reach the last one.
  // With lines at 0, 4 and 12 and a length of 10, the length becomes 12; it is not reduced when
  // the lines end earlier.
  case 0:
    if (n > 0 && collected.back() > length)
      settings.length = collected.back();
    return Kymo::eOk;
  // Type 2 keeps the number of lines and spreads them evenly between the offsets. Length 10 with
  // offsets 1 and 1 and five lines gives a step of 2 and the targets 1, 3, 5, 7, 9.
  case 2: {
    // With a single line the step would divide by zero.
    if (n < 2)
      return Kymo::eOk;
    const double step = (length - start - end) / static_cast<double>(n - 1);
    std::vector<double> targets;
    double at = start;
    for (std::int64_t k = 0; k < n; ++k) {
      targets.push_back(at);
      // The last target is set directly to length - end instead of by one more addition, so
      // rounding gathered over many steps cannot shift the end line.
      at = k == n - 2 ? length - end : at + step;
    }
    return placeLines(axis, collected, targets);
  }
  // Type 1 keeps the bay size and changes the number of lines to fit. Length 10, offsets 1 and 1
  // and a bay of 3 give trunc(8 / 3) + 1 = 3 lines, at 1, 4 and 7; what is left over stays at the
  // end.
  case 1: {
    const double bay = settings.baySize;
    // Written as a negation so that a NaN bay is turned away along with zero and negative ones;
    // the division below needs a positive size.
    if (!(bay > 0.0))
      return Kymo::eOk;
    // Offsets beyond the length still keep the first line; no layout may
    // ask for more nodes than the grid can hold.
    const double wanted = std::max(1.0, std::trunc((length - start - end) / bay) + 1.0);
    // Each line on this axis carries one node for each crossing of the other axes' lines, so the
    // product estimates the nodes the layout needs. An axis without lines counts as one.
    double crossings = 1.0;
    for (int other = 0; other < axisCount(); ++other)
      if (other != axis)
        crossings *= std::max<std::size_t>(1, lines(other).size());
    // The test is made in floating point before the cast, as a tiny bay can give a count too large
    // for an integer. Nothing has been added or removed at this point.
    if (!(wanted * crossings <= static_cast<double>(kMaxNodes)))
      return Kymo::eInvalidInput;
    const auto m = static_cast<std::int64_t>(wanted);
    for (std::int64_t k = n; k < m; ++k) {
      // A provisional place one unit past the last line, which keeps the new line apart from the
      // others until placeLines moves it to its target.
      const double value = collected.empty() ? 0.0 : collected.back() + 1.0;
      if (auto es = addLine(axis, value); es != Kymo::eOk)
        return es;
      collected.push_back(value);
    }
    // Surplus lines go from the far end. With five lines and three wanted, indices 4 and 3 are
    // removed and the first three are then placed, so their nodes keep their ids.
    for (std::int64_t k = n - 1; k >= m; --k) {
      removeLine(axis, collected[k]); // refused with two lines left: that line stays put
      collected.pop_back();
    }
    // `collected` and the targets both have m entries by now, which lets placeLines pair them by
    // index.
    std::vector<double> targets;
    for (std::int64_t k = 0; k < m; ++k)
      targets.push_back(start + static_cast<double>(k) * bay);
    return placeLines(axis, collected, targets);
  }
  // Any other type leaves both the lines and the length untouched.
  default:
    return Kymo::eOk;
  }
}

Kymo::ErrorStatus QorGeGridUV::rebuildPlaces()
{
  const auto nu = static_cast<std::int32_t>(lines(kU).size());
  const auto nv = static_cast<std::int32_t>(lines(kV).size());
  std::vector<PlaceKey> wanted;
  // A cell lies between a line and the next, so the last line of each axis starts none: 4 U lines
  // and 3 V lines give 3 * 2 = 6 cells, and an axis with fewer than two lines gives none.
  for (std::int32_t i = 0; i + 1 < nu; ++i)
    for (std::int32_t j = 0; j + 1 < nv; ++j)
      wanted.push_back({i, j, 0, 0});
  return rebuild(
      *mCells, wanted,
      [](const QorImpObj& member) {
        const auto& cell = static_cast<const QorLayoutGrid2dCell&>(member);
        // A cell is recognised by its indices, not by its position, so it keeps its id when its
        // lines move. When a line is removed, the ids stay with the index places and the cells of
        // the highest index go.
        return PlaceKey{cell.uIndex(), cell.vIndex(), 0, 0};
      },
      [this](const PlaceKey& key) {
        auto cell = std::make_unique<QorLayoutGrid2dCell>();
        cell->setId(takeId());
        cell->setUIndex(key[0]);
        cell->setVIndex(key[1]);
        return cell;
      });
}

// ---- geometry ----

bool QorGeGridUV::hasOwnerEcs() const
{
  // Distinguishes an owner that has a coordinate system from none at all, which ownerEcs() hides
  // by returning a default matrix.
  return QorImpGeo::cast(parentImp()) != nullptr;
}

KyGeMatrix3d QorGeGridUV::ownerEcs() const
{
  const auto* owner = QorImpGeo::cast(parentImp());
  return owner ? owner->ecs() : KyGeMatrix3d();
}

Kymo::ErrorStatus QorGeGridUV::getNodePosition(std::uint32_t, KyGePoint3d&) const
{
  // Without a shape there is no geometry to give: this getter and the two after it report success
  // and leave their output arguments as they were. The rectangular and radial classes override
  // them.
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUV::getNodeEcs(std::uint32_t, KyGeMatrix3d&) const
{
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUV::getCellProfile(std::uint32_t, QorGeProfile&, KyGeMatrix3d&) const
{
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUV::cellSpan(std::uint32_t id, double& ua, double& ub, double& va,
                                        double& vb) const
{
  // Turns a cell's indices into the values of the lines on its four sides. With U lines {0, 4,
  // 10}, a cell of U index 1 spans 4 to 10.
  const QorLayoutGrid2dCell* cell = findCell(id);
  if (!cell)
    return Kymo::eKeyNotFound;
  const std::vector<double>& us = lines(kU);
  const std::vector<double>& vs = lines(kV);
  const std::int32_t i = cell->uIndex(), j = cell->vIndex();
  // The lines can change without a rebuild of the cells, and a filed cell can hold any index, so
  // both ends of each span are checked before they are read.
  if (i < 0 || j < 0 || i + 1 >= static_cast<std::int32_t>(us.size()) ||
      j + 1 >= static_cast<std::int32_t>(vs.size()))
    return Kymo::eInvalidInput;
  ua = us[i];
  ub = us[i + 1];
  va = vs[j];
  vb = vs[j + 1];
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUVRect::getNodePosition(std::uint32_t id, KyGePoint3d& point) const
{
  const QorLayoutGrid2dNode* node = findNode(id);
  if (!node)
    return Kymo::eKeyNotFound;
  // In this shape the U and V values are plain x and y in the owner's plane.
  point = KyGePoint3d(node->distance(), node->v(), 0.0).transformBy(ownerEcs());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUVRect::getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const
{
  KyGePoint3d origin;
  if (auto es = getNodePosition(id, origin); es != Kymo::eOk)
    return es;
  // Nodes take over the owner's axes unchanged; only the origin differs from node to node.
  const Frame owner = frameOf(ownerEcs());
  ecs.setCoordSystem(origin, owner.x, owner.y, owner.z);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUVRect::getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                                  KyGeMatrix3d& ecs) const
{
  double ua = 0, ub = 0, va = 0, vb = 0;
  if (auto es = cellSpan(id, ua, ub, va, vb); es != Kymo::eOk)
    return es;
  // The ring is added to whatever the profile already holds. It is centred on the origin, and the
  // matrix set below moves it to the middle of the cell.
  profile.addRing(rectangleRing(ub - ua, vb - va));
  const Frame owner = frameOf(ownerEcs());
  const KyGePoint3d centre((ua + ub) / 2, (va + vb) / 2, 0.0);
  ecs.setCoordSystem(KyGePoint3d(centre).transformBy(ownerEcs()), owner.x, owner.y, owner.z);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUVRadial::getNodePosition(std::uint32_t id, KyGePoint3d& point) const
{
  const QorLayoutGrid2dNode* node = findNode(id);
  if (!node)
    return Kymo::eKeyNotFound;
  // Here U is the radius and V the angle in radians, and only the conversion to x and y differs
  // from the rectangular shape.
  const double r = node->distance(), a = node->v();
  point = KyGePoint3d(r * std::cos(a), r * std::sin(a), 0.0).transformBy(ownerEcs());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUVRadial::getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const
{
  KyGePoint3d origin;
  if (auto es = getNodePosition(id, origin); es != Kymo::eOk)
    return es;
  // This cannot be null, because getNodePosition has just found the same id.
  const QorLayoutGrid2dNode* node = findNode(id);
  const KyGeMatrix3d owner = ownerEcs();
  // At the centre the node has no direction of its own, so it takes the owner's coordinate system.
  // Without an owner the matrix is left as the caller passed it.
  if (std::abs(node->distance()) <= tolerance()) {
    if (hasOwnerEcs())
      ecs = owner;
    return Kymo::eOk;
  }
  const double a = node->v();
  // x points outwards from the centre and y along the growing angle. At an angle of a quarter
  // turn, x is (0, 1, 0) and y is (-1, 0, 0) before the owner's matrix is applied. The axes are
  // normalised because that matrix may scale.
  KyGeVector3d x = KyGeVector3d(std::cos(a), std::sin(a), 0.0).transformBy(owner);
  KyGeVector3d y = KyGeVector3d(-std::sin(a), std::cos(a), 0.0).transformBy(owner);
  KyGeVector3d z = frameOf(owner).z;
  ecs.setCoordSystem(origin, x.normalize(), y.normalize(), z.normalize());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUVRadial::getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                                    KyGeMatrix3d& ecs) const
{
  double r0 = 0, r1 = 0, a0 = 0, a1 = 0;
  if (auto es = cellSpan(id, r0, r1, a0, a1); es != Kymo::eOk)
    return es;
  // The middle angle supplies the third point for each arc and the direction of the profile's x
  // axis.
  const double am = (a0 + a1) / 2;
  const bool atCentre = std::abs(r0) <= tolerance();
  const auto on = [](double r, double a) { return KyGePoint2d(r * std::cos(a), r * std::sin(a)); };
  // With an inner radius of about zero, the three inner points fall together in the centre, and
  // the cell becomes a sector bounded by two lines and one arc.
  const KyGePoint2d p0 = atCentre ? KyGePoint2d() : on(r0, a0);
  const KyGePoint2d p1 = atCentre ? KyGePoint2d() : on(r0, a1);
  const KyGePoint2d pm = atCentre ? KyGePoint2d() : on(r0, am);
  const KyGePoint2d q0 = on(r1, a0), q1 = on(r1, a1), qm = on(r1, am);
  // The profile's origin lies halfway between the middles of the inner and outer arcs. Radii 2 and
  // 4 put it at radius 3 on the middle angle, so in local coordinates the inner arc passes through
  // (-1, 0) and the outer one through (1, 0).
  const KyGePoint2d centre((pm.x + qm.x) / 2, (pm.y + qm.y) / 2);
  const KyGeVector2d x = (qm - pm).normal();
  // x turned a quarter turn counter-clockwise, so local coordinates keep the orientation of the
  // plane.
  const KyGeVector2d y(-x.y, x.x);
  // Expresses a point of the grid's plane in the profile's own axes by projecting its offset from
  // `centre` on each. The matrix at the end undoes this, so both have to use the same centre and
  // axes.
  const auto local = [&](const KyGePoint2d& p) {
    const KyGeVector2d d = p - centre;
    return KyGePoint2d(d.dotProduct(x), d.dotProduct(y));
  };
  auto ring = std::make_unique<QorGeRing>();
  const auto line = [&](const KyGePoint2d& s, const KyGePoint2d& e) {
    ring->addSegment(
        std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(local(s), local(e))));
  };
  const auto arc = [&](const KyGePoint2d& s, const KyGePoint2d& m, const KyGePoint2d& e) {
    ring->addSegment(std::make_unique<QorGeSegment2d>(
        std::make_unique<KyGeCircArc2d>(local(s), local(m), local(e))));
  };
  // The segments join end to start: out along the first angle, round the outer arc, back along the
  // second angle, and the inner arc in reverse. The inner arc is left out at the centre, where its
  // three points coincide and define no circle.
  line(p0, q0);
  arc(q0, qm, q1);
  line(q1, p1);
  if (!atCentre)
    arc(p1, pm, p0);
  profile.addRing(std::move(ring));
  const KyGeMatrix3d owner = ownerEcs();
  KyGeVector3d wx = KyGeVector3d(x.x, x.y, 0.0).transformBy(owner);
  KyGeVector3d wy = KyGeVector3d(y.x, y.y, 0.0).transformBy(owner);
  KyGeVector3d wz = frameOf(owner).z;
  ecs.setCoordSystem(KyGePoint3d(centre.x, centre.y, 0.0).transformBy(owner), wx.normalize(),
                     wy.normalize(), wz.normalize());
  return Kymo::eOk;
}

// ---- scaling and copying ----

Kymo::ErrorStatus QorGeGridUV::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  // The absolute values keep a mirroring scale from turning lengths negative or reversing the
  // order of the lines.
  const double factors[3] = {std::abs(scale.scale.sx), std::abs(scale.scale.sy),
                             std::abs(scale.scale.sz)};
  for (int axis = 0; axis < axisCount(); ++axis) {
    // The V values of a radial grid are angles, which a change of size does not affect; its radii
    // take the x factor.
    if (axis == kV && gridType() == 1)
      continue; // angles
    QorGeGridAxis& settings = mAxes[axis];
    settings.length *= factors[axis];
    settings.baySize *= factors[axis];
    settings.startOffset *= factors[axis];
    settings.endOffset *= factors[axis];
    for (int i = 0; i < nodeCount(); ++i)
      setValueOf(*mNodes->at(i), axis, valueOf(*mNodes->at(i), axis) * factors[axis]);
  }
  // The nodes were changed directly, so the cached lines still hold the unscaled values.
  linesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUV::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeGridUV::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // Only U and V are copied at this level; QorGeGridUVW adds the W settings and the volumes.
  for (int axis = 0; axis < 2; ++axis)
    mAxes[axis] = source->mAxes[axis];
  // The counter goes over with the arrays, so that later nodes do not take ids the copied members
  // already use.
  mNextId = source->mNextId;
  linesChanged();
  if (auto es = mNodes->copyFrom(source->mNodes.get()); es != Kymo::eOk)
    return es;
  return mCells->copyFrom(source->mCells.get());
}

// ---- description ----

void QorGeGridUV::describeAxes(QorDesc& list, bool vAngles) const
{
  for (int axis = 0; axis < axisCount(); ++axis) {
    const QorGeGridAxis& settings = mAxes[axis];
    const AxisLabels& label = kLabels[axis];
    const std::string name = kAxisNames[axis];
    // Picks the angle or the length format for each value, so that V in a radial grid is listed as
    // an angle. The fallback text goes to the label lookup along with the id.
    const auto add = [&](unsigned id, const std::string& fallback, double value) {
      if (axis == kV && vAngles)
        list.addAngle(qorCoreLabel(id, fallback.c_str()), value);
      else
        list.addLength(qorCoreLabel(id, fallback.c_str()), value);
    };
    add(label.length, name + " length", settings.length);
    // Any type other than 1 or 2 is listed as type 0, which also keeps the index into kTypeTexts
    // within its three entries.
    const std::int32_t type =
        settings.layoutType == 1 || settings.layoutType == 2 ? settings.layoutType : 0;
    list.addText(qorCoreLabel(label.type, (name + " layout").c_str()),
                 qorCoreMessage(kTypeTexts[type]));
    // Offsets play no part in type 0, and the bay size counts only for type 1, so the list shows
    // just the settings the layout uses.
    if (type == 0)
      continue;
    add(label.start, name + " start offset", settings.startOffset);
    add(label.end, name + " end offset", settings.endOffset);
    if (type == 1)
      add(label.bay, name + " bay size", settings.baySize);
  }
}

void QorGeGridUVRect::describe(QorDesc& list) const
{
  QorImpObj::describe(list);
  describeAxes(list, false);
}

void QorGeGridUVRadial::describe(QorDesc& list) const
{
  QorImpObj::describe(list);
  describeAxes(list, true);
}

void QorGeGridUVWRect::describe(QorDesc& list) const
{
  QorImpObj::describe(list);
  describeAxes(list, false);
}

// ---- filing ----

Kymo::ErrorStatus QorGeGridUV::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kGridUVVersion);
  const QorGeGridAxis &u = mAxes[kU], &v = mAxes[kV];
  // The doubles carry no tags, so qdfInFields has to read them in the same order: lengths and bay
  // sizes as U, V pairs, but the offsets grouped by axis, both of U before both of V.
  for (const double value : {u.length, v.length, u.baySize, v.baySize, u.startOffset, u.endOffset,
                             v.startOffset, v.endOffset})
    filer->writeDouble(value);
  filer->writeUInt16(static_cast<std::uint16_t>(u.layoutType));
  filer->writeUInt16(static_cast<std::uint16_t>(v.layoutType));
  filer->writeUInt32(mNextId);
  mNodes->qdfOutFields(filer);
  mCells->qdfOutFields(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeGridUV::readArrays(KyDbQdfFiler* filer)
{
  // Both arrays are read and checked before either replaces the one in use, so a damaged cell
  // array cannot leave new nodes beside old cells. nodeClass() and cellClass() are virtual, which
  // makes a three-axis grid insist on three-axis members.
  std::unique_ptr<QorImpArray> nodes, cells;
  if (auto es = readArray(filer, kGridUVNodesName, nodeClass(), nodes); es != Kymo::eOk)
    return es;
  if (auto es = readArray(filer, kCellsName, cellClass(), cells); es != Kymo::eOk)
    return es;
  nodes->setParentImp(this);
  cells->setParentImp(this);
  mNodes = std::move(nodes);
  mCells = std::move(cells);
  // The old cache describes nodes that have just been destroyed.
  linesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUV::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kGridUVVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The settings are read into locals and stored only after the arrays have been accepted, so a
  // failed read does not mix new settings with old nodes.
  QorGeGridAxis u, v;
  for (double* value : {&u.length, &v.length, &u.baySize, &v.baySize, &u.startOffset, &u.endOffset,
                        &v.startOffset, &v.endOffset})
    filer->readDouble(value);
  std::uint16_t uType = 0, vType = 0;
  std::uint32_t nextId = 1;
  filer->readUInt16(&uType);
  filer->readUInt16(&vType);
  filer->readUInt32(&nextId);
  // One status check covers all the reads above it, before any of their values is used.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Damaged arrays leave the grid as it was.
  if (auto es = readArrays(filer); es != Kymo::eOk)
    return es;
  u.layoutType = uType;
  v.layoutType = vType;
  mAxes[kU] = u;
  mAxes[kV] = v;
  mNextId = nextId;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeGridUV::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Filers that write DXF files are turned away, and dxfInFields refuses the reading kind; the
  // fields go only through other filers with the DXF interface.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorGeGridUV", kGridUVVersion);
  const QorGeGridAxis &u = mAxes[kU], &v = mAxes[kV];
  // The codes follow a pattern of even for U and odd for V: 46 and 47 lengths, 44 and 45 bay
  // sizes, 40 and 41 start offsets, 42 and 43 end offsets.
  filer->writeDouble(46, u.length);
  filer->writeDouble(47, v.length);
  filer->writeDouble(44, u.baySize);
  filer->writeDouble(45, v.baySize);
  filer->writeDouble(40, u.startOffset);
  filer->writeDouble(41, v.startOffset);
  filer->writeDouble(42, u.endOffset);
  filer->writeDouble(43, v.endOffset);
  filer->writeInt16(70, static_cast<std::int16_t>(u.layoutType));
  filer->writeInt16(71, static_cast<std::int16_t>(v.layoutType));
  filer->writeInt32(90, static_cast<std::int32_t>(mNextId));
  if (auto es = mNodes->dxfOutSubObjects(filer); es != Kymo::eOk)
    return es;
  return mCells->dxfOutSubObjects(filer);
}

namespace {
/// Reads one array's bracket into the array when the item opens it.
bool readDxfArray(KyDbDxfFiler* filer, const KyDbDxfItem& item, QorImpArray& array,
                  Kymo::ErrorStatus& status)
{
  // False can mean that the item opens another array or that reading failed, so the caller has to
  // look at `status` to tell the two apart.
  if (!array.isDxfBracketStart(item))
    return false;
  // The array is emptied first, so the members read replace those held and do not pile up behind
  // them.
  array.removeAll();
  status = array.dxfInSubObjects(filer);
  return status == Kymo::eOk;
}
} // namespace

Kymo::ErrorStatus QorGeGridUV::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kGridUVVersion;
  if (auto es = qorDxfInVersion(filer, "QorGeGridUV", kGridUVVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  // The groups are taken by code, in whatever order they come. The comma expressions store the
  // value and then answer true for an item that was used.
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 46:
      return setULength(item.asDouble()), true;
    case 47:
      return setVLength(item.asDouble()), true;
    case 44:
      return setUBaySize(item.asDouble()), true;
    case 45:
      return setVBaySize(item.asDouble()), true;
    case 40:
      return setUStartOffset(item.asDouble()), true;
    case 41:
      return setVStartOffset(item.asDouble()), true;
    case 42:
      return setUEndOffset(item.asDouble()), true;
    case 43:
      return setVEndOffset(item.asDouble()), true;
    case 70:
      return setULayoutType(static_cast<std::int16_t>(item.asInt())), true;
    case 71:
      return setVLayoutType(static_cast<std::int16_t>(item.asInt())), true;
    case 90:
      return mNextId = static_cast<std::uint32_t>(item.asInt()), true;
    default:
      // The cell array is tried only if the node array did not fail, since an item that opened the
      // nodes cannot open the cells as well.
      return readDxfArray(filer, item, *mNodes, arrayStatus) ||
             (arrayStatus == Kymo::eOk && readDxfArray(filer, item, *mCells, arrayStatus));
    }
  });
  // The nodes were filled behind the cache's back, so the lines have to be collected anew. This
  // happens before the error check, because a failed read may have changed them too.
  linesChanged();
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, Kymo::eInvalidDxfCode);
  return es;
}

// Defines the four filing methods for a shape class that has no fields of its own. Each level
// files just a version around its base's data, and #CLASS supplies the class name for the DXF
// side.
#define QOR_GRID_SHAPE_FILING(CLASS, BASE)                                                         \
  Kymo::ErrorStatus CLASS::qdfOutFields(KyDbQdfFiler* filer) const                                 \
  {                                                                                                \
    return qorQdfOutVersionLevel(filer, kGridUVVersion,                                            \
                                 [&] { return BASE::qdfOutFields(filer); });                       \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::qdfInFields(KyDbQdfFiler* filer)                                        \
  {                                                                                                \
    return qorQdfInVersionLevel(                                                                   \
        filer, kGridUVVersion, [&] { return BASE::qdfInFields(filer); },                           \
        [this](std::int16_t version) { setVersion(version); });                                    \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfOutFields(KyDbDxfFiler* filer) const                                 \
  {                                                                                                \
    return qorDxfOutVersionLevel(filer, #CLASS, kGridUVVersion,                                    \
                                 [&] { return BASE::dxfOutFields(filer); });                       \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfInFields(KyDbDxfFiler* filer)                                        \
  {                                                                                                \
    return qorDxfInVersionLevel(                                                                   \
        filer, #CLASS, kGridUVVersion, [&] { return BASE::dxfInFields(filer); },                   \
        [this](std::int16_t version) { setVersion(version); });                                    \
  }

// QorGeGridUVW is not among these, because it has W settings and volumes to file and writes its
// methods out.
QOR_GRID_SHAPE_FILING(QorGeGridUVRect, QorGeGridUV)
QOR_GRID_SHAPE_FILING(QorGeGridUVRadial, QorGeGridUV)
QOR_GRID_SHAPE_FILING(QorGeGridUVWRect, QorGeGridUVW)

// ---- the third axis ----

QorGeGridUVW::QorGeGridUVW() : mVolumes(newArray(kVolumesName, this)) {}

QorGeGridUVW::~QorGeGridUVW() = default;

std::unique_ptr<QorImpObj> QorGeGridUVW::newNode() const
{
  return std::make_unique<QorLayoutGrid3dNode>();
}

const KyRxClass* QorGeGridUVW::nodeClass() const
{
  // Matches newNode() above. readArrays uses it, so a record whose nodes lack a W value is refused
  // for this class.
  return QorLayoutGrid3dNode::desc();
}

const KyRxClass* QorGeGridUVW::cellClass() const
{
  return QorLayoutGrid3dCell::desc();
}

Kymo::ErrorStatus QorGeGridUVW::addNode(double u, double v, double w)
{
  return appendNode({u, v, w});
}

const QorLayoutGrid3dNode* QorGeGridUVW::node3dAt(int index) const
{
  // The unchecked downcast relies on the array holding three-axis nodes only, which is why
  // newNode() and nodeClass() are overridden as a pair; the cells below depend on cellClass() in
  // the same way.
  return static_cast<const QorLayoutGrid3dNode*>(nodeAt(index));
}

const QorLayoutGrid3dCell* QorGeGridUVW::cell3dAt(int index) const
{
  return static_cast<const QorLayoutGrid3dCell*>(cellAt(index));
}

const QorLayoutGrid3dVolume* QorGeGridUVW::volumeAt(int index) const
{
  return static_cast<const QorLayoutGrid3dVolume*>(mVolumes->at(index));
}

const QorLayoutGrid3dVolume* QorGeGridUVW::findVolume(std::uint32_t id) const
{
  return findSortedById<QorLayoutGrid3dVolume>(*mVolumes, id);
}

Kymo::ErrorStatus QorGeGridUVW::getVolumeIds(std::vector<std::uint32_t>& ids) const
{
  return appendIds<QorLayoutVolume>(*mVolumes, ids);
}

Kymo::ErrorStatus QorGeGridUVW::rebuildPlaces()
{
  const auto nu = static_cast<std::int32_t>(lines(kU).size());
  const auto nv = static_cast<std::int32_t>(lines(kV).size());
  const auto nw = static_cast<std::int32_t>(lines(kW).size());
  std::vector<PlaceKey> wanted;
  // Orientation 0 spans U and V and lies on a W line, so k runs over all the lines while i and j
  // run over intervals. With 3 U, 2 V and 2 W lines this gives 2 * 1 * 2 = 4 cells.
  for (std::int32_t k = 0; k < nw; ++k)
    for (std::int32_t i = 0; i + 1 < nu; ++i)
      for (std::int32_t j = 0; j + 1 < nv; ++j)
        wanted.push_back({i, j, k, 0});
  // Orientation 1 spans U and W and lies on a V line: 2 * 2 * 1 = 4 more cells in the same
  // example.
  for (std::int32_t j = 0; j < nv; ++j)
    for (std::int32_t i = 0; i + 1 < nu; ++i)
      for (std::int32_t k = 0; k + 1 < nw; ++k)
        wanted.push_back({i, j, k, 1});
  // Orientation 2 spans V and W and lies on a U line, adding 3 * 1 * 1 = 3 for a total of 11. With
  // a single W line only orientation 0 yields any cells.
  for (std::int32_t i = 0; i < nu; ++i)
    for (std::int32_t j = 0; j + 1 < nv; ++j)
      for (std::int32_t k = 0; k + 1 < nw; ++k)
        wanted.push_back({i, j, k, 2});
  const Kymo::ErrorStatus es = rebuild(
      cells(), wanted,
      [](const QorImpObj& member) {
        const auto& cell = static_cast<const QorLayoutGrid3dCell&>(member);
        // The orientation has to be part of the key, as up to three cells share the same three
        // indices.
        return PlaceKey{cell.uIndex(), cell.vIndex(), cell.wIndex(), cell.orientation()};
      },
      [this](const PlaceKey& key) {
        auto cell = std::make_unique<QorLayoutGrid3dCell>();
        cell->setId(takeId());
        cell->setOrientation(key[3]);
        cell->setUIndex(key[0]);
        cell->setVIndex(key[1]);
        cell->setWIndex(key[2]);
        return cell;
      });
  if (es != Kymo::eOk)
    return es;
  wanted.clear();
  // A volume fills an interval on all three axes, so 3, 2 and 2 lines give 2 * 1 * 1 = 2 volumes.
  // Its key leaves the fourth part at 0.
  for (std::int32_t i = 0; i + 1 < nu; ++i)
    for (std::int32_t j = 0; j + 1 < nv; ++j)
      for (std::int32_t k = 0; k + 1 < nw; ++k)
        wanted.push_back({i, j, k, 0});
  return rebuild(
      *mVolumes, wanted,
      [](const QorImpObj& member) {
        const auto& volume = static_cast<const QorLayoutGrid3dVolume&>(member);
        return PlaceKey{volume.uIndex(), volume.vIndex(), volume.wIndex(), 0};
      },
      [this](const PlaceKey& key) {
        auto volume = std::make_unique<QorLayoutGrid3dVolume>();
        volume->setId(takeId());
        volume->setUIndex(key[0]);
        volume->setVIndex(key[1]);
        volume->setWIndex(key[2]);
        return volume;
      });
}

Kymo::ErrorStatus QorGeGridUVW::getVolumeEcs(std::uint32_t, KyGeMatrix3d&) const
{
  // A three-axis grid without a shape refuses to give volume geometry, here and in the two methods
  // below, whereas the node and cell fallbacks of the base report success.
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorGeGridUVW::getVolumeBody(std::uint32_t, Formix::Body&, KyGeMatrix3d&) const
{
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorGeGridUVW::getVolumeBox(std::uint32_t, double&, double&, double&,
                                             KyGeMatrix3d&) const
{
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorGeGridUVW::volumeSpan(std::uint32_t id, std::array<double, 3>& low,
                                           std::array<double, 3>& high) const
{
  const QorLayoutGrid3dVolume* volume = findVolume(id);
  if (!volume)
    return Kymo::eKeyNotFound;
  // Put in axis order so that one loop can serve all three axes.
  const std::int32_t indices[3] = {volume->uIndex(), volume->vIndex(), volume->wIndex()};
  for (int axis = 0; axis < 3; ++axis) {
    const std::vector<double>& found = lines(axis);
    // The line after the index is needed too, so a volume that points at the last line, or beyond
    // lines that have since been removed, is refused.
    if (indices[axis] < 0 || indices[axis] + 1 >= static_cast<std::int32_t>(found.size()))
      return Kymo::eInvalidInput;
    low[axis] = found[indices[axis]];
    high[axis] = found[indices[axis] + 1];
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUVW::copyFrom(const KyRxObject* other)
{
  QorGeGridUV::copyFrom(other);
  const auto* source = QorGeGridUVW::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The one axis the base copy leaves out.
  mAxes[kW] = source->mAxes[kW];
  return mVolumes->copyFrom(source->mVolumes.get());
}

Kymo::ErrorStatus QorGeGridUVW::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorGeGridUV::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // A second version opens this level's data, after everything the base has written. The reader
  // follows the same order: base, version, four doubles, type, volumes.
  filer->writeInt16(kGridUVVersion);
  const QorGeGridAxis& w = mAxes[kW];
  for (const double value : {w.length, w.baySize, w.startOffset, w.endOffset})
    filer->writeDouble(value);
  filer->writeUInt16(static_cast<std::uint16_t>(w.layoutType));
  mVolumes->qdfOutFields(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeGridUVW::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorGeGridUV::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kGridUVVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  QorGeGridAxis w;
  for (double* value : {&w.length, &w.baySize, &w.startOffset, &w.endOffset})
    filer->readDouble(value);
  std::uint16_t type = 0;
  filer->readUInt16(&type);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Read aside like the base's arrays, so a refused volume array leaves the W settings and volumes
  // in use. The base level has already been replaced by then.
  std::unique_ptr<QorImpArray> volumes;
  if (auto es = readArray(filer, kVolumesName, QorLayoutGrid3dVolume::desc(), volumes);
      es != Kymo::eOk)
    return es;
  volumes->setParentImp(this);
  mVolumes = std::move(volumes);
  w.layoutType = type;
  mAxes[kW] = w;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeGridUVW::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorGeGridUV::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorGeGridUVW", kGridUVVersion);
  const QorGeGridAxis& w = mAxes[kW];
  // The codes are used again with other meanings than at the base level: 43 is the W length here
  // but the V end offset there. The version written under the class name above separates the two
  // levels.
  filer->writeDouble(43, w.length);
  filer->writeDouble(42, w.baySize);
  filer->writeDouble(40, w.startOffset);
  filer->writeDouble(41, w.endOffset);
  filer->writeInt16(70, static_cast<std::int16_t>(w.layoutType));
  return mVolumes->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorGeGridUVW::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorGeGridUV::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kGridUVVersion;
  if (auto es = qorDxfInVersion(filer, "QorGeGridUVW", kGridUVVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 43:
      return setWLength(item.asDouble()), true;
    case 42:
      return setWBaySize(item.asDouble()), true;
    case 40:
      return setWStartOffset(item.asDouble()), true;
    case 41:
      return setWEndOffset(item.asDouble()), true;
    case 70:
      return setWLayoutType(static_cast<std::int16_t>(item.asInt())), true;
    default:
      // Volumes do not enter into the lines, so the cache needs no reset here; the nodes, with
      // their W values, were read by the base.
      return readDxfArray(filer, item, *mVolumes, arrayStatus);
    }
  });
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, Kymo::eInvalidDxfCode);
  return es;
}

// ---- rectangular geometry in three axes ----

Kymo::ErrorStatus QorGeGridUVWRect::getNodePosition(std::uint32_t id, KyGePoint3d& point) const
{
  // The checked cast covers both an unknown id and a node without a W value.
  const auto* node = QorLayoutGrid3dNode::cast(findNode(id));
  if (!node)
    return Kymo::eKeyNotFound;
  point = KyGePoint3d(node->distance(), node->v(), node->w()).transformBy(ownerEcs());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUVWRect::getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const
{
  KyGePoint3d origin;
  if (auto es = getNodePosition(id, origin); es != Kymo::eOk)
    return es;
  const Frame owner = frameOf(ownerEcs());
  ecs.setCoordSystem(origin, owner.x, owner.y, owner.z);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUVWRect::getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                                   KyGeMatrix3d& ecs) const
{
  const auto* cell = QorLayoutGrid3dCell::cast(findCell(id));
  if (!cell)
    return Kymo::eKeyNotFound;
  const int orientation = cell->orientation();
  if (orientation < 0 || orientation > 2)
    return Kymo::eInvalidInput;
  // The axis normal to the cell's plane sits on a line; the other two span intervals.
  const int normalAxis = 2 - orientation;
  const std::int32_t indices[3] = {cell->uIndex(), cell->vIndex(), cell->wIndex()};
  double centre[3] = {}, sides[3] = {};
  for (int axis = 0; axis < 3; ++axis) {
    const std::vector<double>& found = lines(axis);
    const std::int32_t index = indices[axis];
    // On the normal axis one line is enough, so the last index is allowed there; on the other two
    // the following line has to exist as well. The conditional expressions below keep found[index
    // + 1] from being read on the normal axis.
    const std::int32_t needed = axis == normalAxis ? 1 : 2;
    if (index < 0 || index + needed > static_cast<std::int32_t>(found.size()))
      return Kymo::eInvalidInput;
    // With U lines {0, 4}, V lines {0, 3, 6} and W lines {0, 2}, the cell {0, 1, 0} of orientation
    // 1 gets the centre (2, 3, 1) and the sides 4, 0 and 2, so its ring is 4 by 2.
    centre[axis] = axis == normalAxis ? found[index] : (found[index] + found[index + 1]) / 2;
    sides[axis] = axis == normalAxis ? 0.0 : found[index + 1] - found[index];
  }
  const Frame owner = frameOf(ownerEcs());
  const KyGePoint3d origin = KyGePoint3d(centre[0], centre[1], centre[2]).transformBy(ownerEcs());
  switch (orientation) {
  case 0:
    profile.addRing(rectangleRing(sides[kU], sides[kV]));
    ecs.setCoordSystem(origin, owner.x, owner.y, owner.z);
    break;
  case 1: // z along Y, not its negation: the frame is left-handed
    profile.addRing(rectangleRing(sides[kU], sides[kW]));
    ecs.setCoordSystem(origin, owner.x, owner.z, owner.y);
    break;
  default: // x along the negated Y, z along X: left-handed too
    profile.addRing(rectangleRing(sides[kV], sides[kW]));
    ecs.setCoordSystem(origin, -owner.y, owner.z, owner.x);
    break;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUVWRect::getVolumeBox(std::uint32_t id, double& du, double& dv,
                                                 double& dw, KyGeMatrix3d& ecs) const
{
  std::array<double, 3> low{}, high{};
  if (auto es = volumeSpan(id, low, high); es != Kymo::eOk)
    return es;
  // The sizes are differences of line values, taken before the owner's matrix is applied.
  du = high[kU] - low[kU];
  dv = high[kV] - low[kV];
  dw = high[kW] - low[kW];
  const Frame owner = frameOf(ownerEcs());
  const KyGePoint3d centre((low[kU] + high[kU]) / 2, (low[kV] + high[kV]) / 2,
                           (low[kW] + high[kW]) / 2);
  // The origin is the middle of the volume, not a corner, and getVolumeBody relies on that when it
  // builds its box.
  ecs.setCoordSystem(KyGePoint3d(centre).transformBy(ownerEcs()), owner.x, owner.y, owner.z);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeGridUVWRect::getVolumeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const
{
  // The sizes are worked out and dropped, so that the matrix is the same one that goes with the
  // box and the body.
  double du = 0, dv = 0, dw = 0;
  return getVolumeBox(id, du, dv, dw, ecs);
}

Kymo::ErrorStatus QorGeGridUVWRect::getVolumeBody(std::uint32_t id, Formix::Body& body,
                                                  KyGeMatrix3d& ecs) const
{
  double du = 0, dv = 0, dw = 0;
  if (auto es = getVolumeBox(id, du, dv, dw, ecs); es != Kymo::eOk)
    return es;
  // A cell flat in one direction makes no box: the modeller refuses it.
  const Formix::ErrorCode code = Formix::attempt([&] {
    // The box is built about the origin to match the matrix: sizes 4, 2 and 6 start at (-2, -1,
    // -3). By this time `ecs` has been set, even if the body is then refused.
    body =
        Formix::Body::box(Formix::Point3d(-du / 2, -dv / 2, -dw / 2), Formix::Vector3d(du, dv, dw));
  });
  return code == Formix::eOk ? Kymo::eOk : Kymo::eInvalidInput;
}

#undef QOR_GRID_SHAPE_FILING
