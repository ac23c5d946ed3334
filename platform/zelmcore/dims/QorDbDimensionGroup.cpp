// QorDbDimensionGroup.cpp - dimension groups: chains, attached objects,
// point records, text overrides, their checks, filing and listing.
#include "QorDbDimensionGroup.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbSymbolTable.h"
#include "KyDbUnits.h"
#include "QorDbDimensionStyle.h"
#include "QorDesc.h"
#include "QorDimChains.h"
#include "QorEdifexFields.h"
#include "QorObjReferenceMap.h"
#include "QorZelmClass.h"
#include "QorZelmServices.h"

// Keeps a dimension group's state in `mData`: chains of points, attached objects, point records
// and adjustments keyed by chain and index. Edits go through `qorZelmChange`, and
// `QorDimGroupData::isValid` states the rules the data as a whole must meet. Points come either
// from `addPoint` or from attached objects, whose share `measuredPointCount` learns from
// `QorDimGroupUpdater`. Attaching and detaching also signal changed references, because
// `getReferences` reports the attached objects. `complete` takes the chain count from the style,
// so a style has to be set before it.
QOR_ZELM_DEFINE_CLASS(QorDbDimensionGroup, QorDbGeo, 893, "QOR_DIMENSION_GROUP")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbDimensionGroup, QorDbGeo)

Kymo::ErrorStatus qorOpenDimensionGroup(QorDbDimensionGroup*& group, KyDbObjectId id,
                                        KyDbOpenMode mode, bool openErased)
{
  return QorDbDimensionGroup::open(group, id, mode, openErased);
}

namespace {

bool dimGroupFinite(const KyGePoint3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Empty means equal to a default-constructed override, so one differing field is enough for
// `setTextOverride` to store it.
bool dimGroupOverrideIsEmpty(const QorDimensionTextOverride& text)
{
  return text == QorDimensionTextOverride();
}

bool dimGroupFiniteVector(const KyGeVector3d& v)
{
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Whether the entity lies on a layer that is locked.
bool dimGroupOnLockedLayer(const KyDbObject* object)
{
  // An object that is no entity has no layer, and a layer that does not open cannot be asked; both
  // count as not locked.
  const auto* entity = KyDbEntity::cast(object);
  if (!entity)
    return false;
  KyDbLayerTableRecord* layer = nullptr;
  if (kyDbOpenObject(layer, entity->layerId(), KyDbOpenMode::eForRead) != Kymo::eOk || !layer)
    return false;
  const bool locked = layer->isLocked();
  layer->close();
  return locked;
}

/// Drops the records of `chain` (every chain for -1) from the list.
template <class Record> void dimGroupEraseChain(std::vector<Record>& records, int chain)
{
  std::erase_if(records, [chain](const Record& at) { return chain < 0 || at.chain == chain; });
}

template <class Record>
auto dimGroupFindRecord(const std::vector<Record>& records, int chain, int index)
{
  // Gives the list's end when no record has the pair, which callers must test before reading. The
  // setters erase a pair's old record before adding the new one, so they leave no second match
  // behind.
  return std::ranges::find_if(
      records, [&](const Record& at) { return at.chain == chain && at.index == index; });
}

} // namespace

bool QorDimChainPoint::isValid() const
{
  return dimGroupFinite(extensionStart) && dimGroupFinite(extensionEnd) &&
         dimGroupFinite(dimensionPoint);
}

bool QorDimPointRecord::isValid() const
{
  return dimGroupFinite(point) && (kind == kAdded || kind == kRemoved);
}

bool QorDimensionTextOverride::isValid() const
{
  // The switches are filed as plain integers, so a value such as 2 is possible and has to be
  // refused here.
  const auto isSwitch = [](int value) { return value == 0 || value == 1; };
  return isSwitch(visible) && isSwitch(underline) && kind >= kNone && kind <= kText &&
         std::isfinite(number) && text.size() <= kMaxText && prefix.size() <= kMaxText &&
         suffix.size() <= kMaxText;
}

bool QorDimGroupData::isValid() const
{
  const auto chainValid = [](const QorDimChain& chain) {
    return std::ranges::all_of(chain.points, &QorDimChainPoint::isValid);
  };
  const auto overrideValid = [this](const QorDimTextOverrideRecord& record) {
    // Only the chain has an upper bound. The index has none here, because dimensions can also
    // stand between points of attached objects, which `chains` does not hold.
    return record.chain >= 0 && record.chain < int(chains.size()) && record.index >= 0 &&
           record.text.isValid();
  };
  const auto keyValid = [this](const auto& record) {
    return record.chain >= 0 && record.chain < int(chains.size()) && record.index >= 0;
  };
  const auto movedValid = [&](const QorDimMovedText& moved) {
    return keyValid(moved) && dimGroupFiniteVector(moved.offset);
  };
  const auto lengthValid = [&](const QorDimMovedExtensionLine& moved) {
    // A negative length is no valid record: `setExtensionLineLength` reads it as a request to drop
    // the record instead.
    return keyValid(moved) && std::isfinite(moved.length) && moved.length >= 0.0;
  };
  return !damaged && chains.size() <= std::size_t(kMaxChains) &&
         std::ranges::all_of(chains, chainValid) &&
         std::ranges::all_of(pointRecords, &QorDimPointRecord::isValid) &&
         std::ranges::all_of(overrides, overrideValid) &&
         std::ranges::all_of(movedTexts, movedValid) &&
         std::ranges::all_of(movedExtensionLines, lengthValid) && markerColour >= 0 &&
         markerColour <= 256 && (complete == 0 || complete == 1);
}

QorDbDimensionGroup::QorDbDimensionGroup()
{
  // A new group starts with one empty chain, so chain 0 can take points before a style is chosen
  // or `complete` has run.
  mData.chains.resize(1);
}

Kymo::ErrorStatus QorDbDimensionGroup::setStyle(KyDbObjectId style)
{
  // The check lets a null id through, so null is refused separately; both cases give the same
  // status.
  if (auto es = qorCheckNullOr<QorDbDimensionStyle>(style); es != Kymo::eOk || style.isNull())
    return Kymo::eNotThatKindOfClass;
  // A group that is not yet in a database takes a style from whichever one; the comparison applies
  // only once it has its own.
  if (database() && style.database() != database())
    return Kymo::eWrongDatabase;
  return qorZelmChange(*this, mData, [&](QorDimGroupData& d) { d.style = style; });
}

Kymo::ErrorStatus QorDbDimensionGroup::setChainCount(int count)
{
  if (count < 1 || count > QorDimGroupData::kMaxChains)
    return Kymo::eInvalidInput;
  return qorZelmChange(*this, mData, [&](QorDimGroupData& d) {
    d.chains.resize(std::size_t(count));
    // Records of dropped chains have to go in the same change, since `isValid` refuses a record
    // whose chain does not exist. Going from 3 chains to 2 drops the points of chain 2 and its
    // overrides, moved texts and extension line lengths; records of chains 0 and 1 stay.
    const auto beyond = [count](const auto& record) { return record.chain >= count; };
    std::erase_if(d.overrides, beyond);
    std::erase_if(d.movedTexts, beyond);
    std::erase_if(d.movedExtensionLines, beyond);
  });
}

std::vector<QorDimChainPoint> QorDbDimensionGroup::chainPoints(int chain) const
{
  if (chain < 0 || chain >= chainCount())
    return {};
  return mData.chains[std::size_t(chain)].points;
}

Kymo::ErrorStatus QorDbDimensionGroup::addPoint(int chain, const QorDimChainPoint& point)
{
  if (chain < 0 || chain >= chainCount())
    return Kymo::eInvalidIndex;
  if (!point.isValid())
    return Kymo::eInvalidInput;
  const auto& points = mData.chains[std::size_t(chain)].points;
  // Only the dimension points are compared: a point with other extension line ends is still a
  // duplicate when it falls on an existing dimension point, as the dimension between the two would
  // measure nothing.
  if (std::ranges::any_of(points, [&](const QorDimChainPoint& at) {
        return at.dimensionPoint.isEqualTo(point.dimensionPoint);
      }))
    return Kymo::eDuplicateKey;
  return qorZelmChange(*this, mData, [&](QorDimGroupData& d) {
    d.chains[std::size_t(chain)].points.push_back(point);
  });
}

Kymo::ErrorStatus QorDbDimensionGroup::removePointNear(int chain, const KyGePoint3d& position,
                                                       double tol)
{
  if (chain < 0 || chain >= chainCount())
    return Kymo::eInvalidIndex;
  const auto& points = mData.chains[std::size_t(chain)].points;
  // The search compares distances from the dimension points, not from the extension line ends.
  // Among equally near points the first in the chain wins.
  const auto nearest = std::ranges::min_element(points, {}, [&](const QorDimChainPoint& at) {
    return at.dimensionPoint.distanceTo(position);
  });
  // An empty chain gives the end iterator, which must be tested before it is read. The negated
  // comparison also refuses a tolerance or distance that is not a number. With `tol` 0.5, a point
  // 0.5 away is removed and one 0.6 away is not.
  if (nearest == points.end() || !(nearest->dimensionPoint.distanceTo(position) <= tol))
    return Kymo::eKeyNotFound;
  // Carried over as an index, because the iterator belongs to `mData` while the change edits the
  // list it is handed.
  const auto index = nearest - points.begin();
  return qorZelmChange(*this, mData, [&](QorDimGroupData& d) {
    auto& kept = d.chains[std::size_t(chain)].points;
    kept.erase(kept.begin() + index);
  });
}

Kymo::ErrorStatus QorDbDimensionGroup::attachable(KyDbObjectId object) const
{
  if (database() && object.database() != database())
    return Kymo::eHostCallFailed;
  KyDbObject* opened = nullptr;
  if (kyDbOpenObject(opened, object, KyDbOpenMode::eForRead) != Kymo::eOk)
    return Kymo::eHostCallFailed;
  // Class and lock state are read while the object is open, so that it can be closed before the
  // refusals below. The class descriptor does not belong to the object and stays usable after the
  // close.
  const KyRxClass* cls = opened->isA();
  const bool locked = dimGroupOnLockedLayer(opened);
  opened->close();
  // Tested before the class, so a locked object reports the lock even if its class could not be
  // attached anyway.
  if (locked)
    return Kymo::eCoincidentPoints;
  // Which classes can be dimensioned is decided by the services; without them nothing can be
  // attached.
  const QorZelmServices* services = qorZelmServices();
  if (!services || !services->isAttachable(cls))
    return Kymo::eHostCallFailed;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDimensionGroup::attach(KyDbObjectId object, KyDbObjectId path)
{
  std::vector<Kymo::ErrorStatus> statuses;
  // `attachAll` returns eOk even when it passes the object over, so the object's own status has to
  // be looked up. One object gives exactly one status, which makes `front` valid whenever the call
  // itself succeeded.
  const Kymo::ErrorStatus es = attachAll({{object, path}}, statuses);
  return es == Kymo::eOk ? statuses.front() : es;
}

Kymo::ErrorStatus QorDbDimensionGroup::attachAll(const std::vector<QorDimAttachedObject>& objects,
                                                 std::vector<Kymo::ErrorStatus>& statuses)
{
  // Holds what is attached already and grows with each accepted object, so repeats within one call
  // are caught as well. Passing A, A and a null id to an empty group, with A attachable, gives
  // eOk, eDuplicateKey and eNullObjectId, and A is attached once.
  std::set<KyDbObjectId> present;
  for (const QorDimAttachedObject& at : mData.attached)
    present.insert(at.object);
  std::vector<QorDimAttachedObject> added;
  statuses.clear();
  for (const QorDimAttachedObject& at : objects) {
    // What a selection holds besides dimensionable objects is passed over
    // with a status of its own: the group itself, erased objects, locked ones.
    Kymo::ErrorStatus es = at.object.isNull() || at.object == objectId() ? Kymo::eNullObjectId
                           : at.object.isErased()                        ? Kymo::eWasErased
                           : present.contains(at.object)                 ? Kymo::eDuplicateKey
                                                                         : attachable(at.object);
    if (es == Kymo::eOk) {
      present.insert(at.object);
      added.push_back(at);
    }
    // One status is added for each object, accepted or not, so `statuses` runs parallel to
    // `objects`. An eOk here means accepted for the change below; the return value tells whether
    // that change went through.
    statuses.push_back(es);
  }
  // Without this, a call that accepts nothing would still run a change and signal new references.
  if (added.empty())
    return Kymo::eOk;
  // One change for them all: each would copy the whole list again.
  const Kymo::ErrorStatus es = qorZelmChange(*this, mData, [&](QorDimGroupData& d) {
    d.attached.insert(d.attached.end(), added.begin(), added.end());
  });
  // Signalled only after a successful change, when `getReferences` has something different to
  // report.
  if (es == Kymo::eOk)
    setReferencesChanged();
  return es;
}

Kymo::ErrorStatus QorDbDimensionGroup::detach(KyDbObjectId object)
{
  // Looked up first, so that an unknown object is reported and neither changes the group nor
  // signals its references.
  if (std::ranges::none_of(mData.attached,
                           [&](const QorDimAttachedObject& at) { return at.object == object; }))
    return Kymo::eKeyNotFound;
  const Kymo::ErrorStatus es = qorZelmChange(*this, mData, [&](QorDimGroupData& d) {
    std::erase_if(d.attached, [&](const QorDimAttachedObject& at) { return at.object == object; });
  });
  if (es == Kymo::eOk)
    setReferencesChanged();
  return es;
}

void QorDbDimensionGroup::getReferences(QorObjReferenceMap& map) const
{
  QorDbGeo::getReferences(map);
  // Attached objects are added on top of the base class's references; `path` is not reported.
  for (const QorDimAttachedObject& at : mData.attached)
    map.addDisplayReference(at.object);
}

Kymo::ErrorStatus QorDbDimensionGroup::addPointRecord(const QorDimPointRecord& record)
{
  // Nothing is checked here: the rules for a record, finite coordinates and one of the two kinds,
  // stand in `QorDimPointRecord::isValid`.
  return qorZelmChange(*this, mData, [&](QorDimGroupData& d) { d.pointRecords.push_back(record); });
}

Kymo::ErrorStatus QorDbDimensionGroup::clearPointRecords()
{
  return qorZelmChange(*this, mData, [](QorDimGroupData& d) { d.pointRecords.clear(); });
}

Kymo::ErrorStatus QorDbDimensionGroup::setMarkerColour(int colour)
{
  // The permitted range, 0 to 256 with both ends included, stands in `QorDimGroupData::isValid`
  // and not here.
  return qorZelmChange(*this, mData, [&](QorDimGroupData& d) { d.markerColour = colour; });
}

bool QorDbDimensionGroup::textOverride(int chain, int index, QorDimensionTextOverride& text) const
{
  // Without a record the result is false and `text` keeps what the caller had in it.
  const auto it = dimGroupFindRecord(mData.overrides, chain, index);
  if (it == mData.overrides.end())
    return false;
  text = it->text;
  return true;
}

// A chain of 4 measured points has 3 dimensions, so indexes 0 to 2 pass and 3 is refused, as 3 + 1
// reaches the count. A chain with fewer than two points takes no override. The chain is tested
// first because `measuredPointCount` uses it as an index unchecked.
Kymo::ErrorStatus QorDbDimensionGroup::setTextOverride(int chain, int index,
                                                       const QorDimensionTextOverride& text)
{
  // Dimension `index` stands between points `index` and `index + 1`.
  if (chain < 0 || chain >= chainCount() || index < 0 ||
      std::size_t(index) + 1 >= measuredPointCount(chain))
    return Kymo::eInvalidIndex;
  if (!text.isValid())
    return Kymo::eInvalidInput;
  return qorZelmChange(*this, mData, [&](QorDimGroupData& d) {
    // The old record goes first, so a pair keeps at most one. An empty override is then not added,
    // which makes setting one the way to remove an override.
    std::erase_if(d.overrides, [&](const QorDimTextOverrideRecord& at) {
      return at.chain == chain && at.index == index;
    });
    if (!dimGroupOverrideIsEmpty(text))
      d.overrides.push_back({chain, index, text});
  });
}

// Expects a chain that exists; the caller has to check it.
std::size_t QorDbDimensionGroup::measuredPointCount(int chain) const
{
  const std::size_t own = mData.chains[std::size_t(chain)].points.size();
  // Without attached objects the stored points are all there is, which spares building an updater.
  if (mData.attached.empty())
    return own;
  const QorDimGroupUpdater updater(*this);
  // The larger count wins, so that neither stored points nor those the updater finds are cut off:
  // 2 stored and 5 found give 5.
  return std::max(own, updater.info().points(chain).size());
}

bool QorDbDimensionGroup::textOffset(int chain, int index, KyGeVector3d& offset) const
{
  const auto it = dimGroupFindRecord(mData.movedTexts, chain, index);
  if (it == mData.movedTexts.end())
    return false;
  offset = it->offset;
  return true;
}

Kymo::ErrorStatus QorDbDimensionGroup::setTextOffset(int chain, int index,
                                                     const KyGeVector3d& offset)
{
  // The index is only kept from being negative; unlike `setTextOverride`, this does not compare it
  // with the number of points.
  if (chain < 0 || chain >= chainCount() || index < 0)
    return Kymo::eInvalidIndex;
  if (!dimGroupFiniteVector(offset))
    return Kymo::eInvalidInput;
  return qorZelmChange(*this, mData, [&](QorDimGroupData& d) {
    std::erase_if(d.movedTexts, [&](const QorDimMovedText& at) {
      return at.chain == chain && at.index == index;
    });
    // A zero offset means the text is back in its own place, so the old record is erased and none
    // takes its place; `textOffset` then returns false.
    if (!offset.isZeroLength())
      d.movedTexts.push_back({chain, index, offset});
  });
}

bool QorDbDimensionGroup::extensionLineLength(int chain, int index, double& length) const
{
  const auto it = dimGroupFindRecord(mData.movedExtensionLines, chain, index);
  if (it == mData.movedExtensionLines.end())
    return false;
  length = it->length;
  return true;
}

Kymo::ErrorStatus QorDbDimensionGroup::setExtensionLineLength(int chain, int index, double length)
{
  if (chain < 0 || chain >= chainCount() || index < 0)
    return Kymo::eInvalidIndex;
  // Infinite values and NaN are refused before the sign is looked at, so minus infinity does not
  // count as a removal.
  if (!std::isfinite(length))
    return Kymo::eInvalidInput;
  return qorZelmChange(*this, mData, [&](QorDimGroupData& d) {
    std::erase_if(d.movedExtensionLines, [&](const QorDimMovedExtensionLine& at) {
      return at.chain == chain && at.index == index;
    });
    // Zero is a length of its own and is kept; a negative one only erases. After setting 0
    // `extensionLineLength` returns true with 0, after setting -1 it returns false.
    if (length >= 0.0)
      d.movedExtensionLines.push_back({chain, index, length});
  });
}

// A negative `chain` clears every chain. There is no range check, as a chain that does not exist
// simply matches no record.
Kymo::ErrorStatus QorDbDimensionGroup::removeTextOffsets(int chain)
{
  return qorZelmChange(*this, mData,
                       [&](QorDimGroupData& d) { dimGroupEraseChain(d.movedTexts, chain); });
}

Kymo::ErrorStatus QorDbDimensionGroup::removeExtensionLineLengths(int chain)
{
  return qorZelmChange(
      *this, mData, [&](QorDimGroupData& d) { dimGroupEraseChain(d.movedExtensionLines, chain); });
}

Kymo::ErrorStatus QorDbDimensionGroup::complete()
{
  QorDbDimensionStyle* style = nullptr;
  if (mData.style.isNull() ||
      QorDbDimensionStyle::open(style, mData.style, KyDbOpenMode::eForRead) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  // Only the count is needed, so the style is closed again before the group starts to change.
  const int count = style->chainCount();
  style->close();
  // A count outside 1 to `kMaxChains` stops here, and the group is not marked complete. A style
  // with fewer chains than the group cuts the surplus ones off together with their points.
  if (auto es = setChainCount(count); es != Kymo::eOk)
    return es;
  return qorZelmChange(*this, mData, [](QorDimGroupData& d) { d.complete = 1; });
}

void QorDbDimensionGroup::describe(QorDesc& list) const
{
  QorDbGeo::describe(list);
  list.addDictRecord("Style", mData.style, true);
  list.addInteger("Chains", chainCount());
  for (int chain = 0; chain < chainCount(); ++chain) {
    std::string points;
    // Points are listed as x and y only, separated by blanks, in the order the chain stores them.
    // Those that come from attached objects are not among them.
    for (const QorDimChainPoint& point : mData.chains[std::size_t(chain)].points)
      points += (points.empty() ? "(" : " (") + kydbLengthText(point.dimensionPoint.x) + "," +
                kydbLengthText(point.dimensionPoint.y) + ")";
    // Chains are numbered from 1 in the listing but from 0 in the methods: "Chain 1" is chain 0.
    list.addText("Chain " + std::to_string(chain + 1), points.empty() ? "no points" : points);
  }
  list.addInteger("Attached objects", int(mData.attached.size()));
  list.addInteger("Text overrides", int(mData.overrides.size()));
  list.addInteger("Marker colour", mData.markerColour);
}
