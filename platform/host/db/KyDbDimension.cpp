// KyDbDimension.cpp - dimension points, measurements and filing.
#include "KyDbDimension.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "KyDbDxfGroups.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyDbUnits.h"
#include "KyResBuf.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Holds a dimension as defining points, a plane (unit normal and elevation), a style and a block
// with its drawn graphics, the last two as handles. A kind supplies the group codes of its points,
// its measurement and its extra fields; the base class does the filing with them. A change drops
// the block, `subClose` has the installed filler draw a new one, and the old block is erased at
// the end of the undo group if nothing refers to it. Per-dimension style overrides live in the
// extended data, not in members.
KYRX_DEFINE_MEMBERS(KyDbDimension, KyDbEntity, 0, nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbAlignedDimension, KyDbDimension, 0, 0, 0,
                        KYDB_CREATOR(KyDbAlignedDimension), "DIMENSION", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbRotatedDimension, KyDbAlignedDimension, 0, 0, 0,
                        KYDB_CREATOR(KyDbRotatedDimension), "DIMENSION", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDb3PointAngularDimension, KyDbDimension, 0, 0, 0,
                        KYDB_CREATOR(KyDb3PointAngularDimension), "DIMENSION", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDb2LineAngularDimension, KyDbDimension, 0, 0, 0,
                        KYDB_CREATOR(KyDb2LineAngularDimension), "DIMENSION", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbDiametricDimension, KyDbDimension, 0, 0, 0,
                        KYDB_CREATOR(KyDbDiametricDimension), "DIMENSION", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbOrdinateDimension, KyDbDimension, 0, 0, 0,
                        KYDB_CREATOR(KyDbOrdinateDimension), "DIMENSION", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbRadialDimension, KyDbDimension, 0, 0, 0,
                        KYDB_CREATOR(KyDbRadialDimension), "DIMENSION", nullptr)

namespace {

/// The kinds by the types DXF files give them; type 7 is none, read as ordinate.
constexpr std::string_view kKindsByType[] = {
    "KyDbRotatedDimension",   "KyDbAlignedDimension", "KyDb2LineAngularDimension",
    "KyDbDiametricDimension", "KyDbRadialDimension",  "KyDb3PointAngularDimension",
    "KyDbOrdinateDimension",  "KyDbOrdinateDimension"};

// Shared by all drawings of the process. While it is null `needsBlock` is false and dimensions
// stay without a new block.
KyDbDimension::BlockFiller gBlockFiller = nullptr;

/// The direction at `angle` from the x axis of the plane of `normal`.
KyGeVector3d directionInPlane(const KyGeVector3d& normal, double angle)
{
  // The angle counts in the plane's own axes, so the unit vector is built flat and then carried to
  // world coordinates.
  KyGeMatrix3d ecs;
  ecs.setToPlaneToWorld(normal);
  KyGeVector3d direction(std::cos(angle), std::sin(angle), 0.0);
  direction.transformBy(ecs);
  return direction.normal();
}
} // namespace

// The low three bits are the kind and the rest are flags: 36 is 32 + 4, and 36 & 7 = 4 gives
// "KyDbRadialDimension". The mask also keeps the index inside the eight entries. `data()` ends in
// a zero because the views cover whole literals.
const char* kydbDxfDimensionKind(std::int64_t type)
{
  return kKindsByType[type & 7].data();
}

// An unknown kind gives 0, the same as a rotated dimension. The search takes the first match, so
// an ordinate dimension gives 6 and not 7.
int kydbDxfDimensionType(std::string_view kind)
{
  const auto* found = std::find(std::begin(kKindsByType), std::end(kKindsByType), kind);
  return found == std::end(kKindsByType) ? 0 : int(found - std::begin(kKindsByType));
}

// Stored at unit length, because the elevation is a distance along it and `getPlane` multiplies
// the two.
Kymo::ErrorStatus KyDbDimension::setNormal(const KyGeVector3d& normal)
{
  if (!kydbIsDirection(normal))
    return Kymo::eInvalidInput;
  return setDrawnField(mNormal, normal.normal());
}

// An infinite or NaN elevation would be written without complaint but refused by `qdfInFields`, so
// it is kept out here.
Kymo::ErrorStatus KyDbDimension::setElevation(double elevation)
{
  if (!std::isfinite(elevation))
    return Kymo::eInvalidInput;
  return setDrawnField(mElevation, elevation);
}

// The index must be that of a point the kind has; its order is that of `dxfPointCodes`.
Kymo::ErrorStatus KyDbDimension::setPoint(std::size_t index, const KyGePoint3d& point)
{
  if (!kydbIsFinite(point))
    return Kymo::eInvalidInput;
  return setDrawnField(mPoints[index], point);
}

void KyDbDimension::dropBlock()
{
  // A kind filed before it had points has nothing else to draw from.
  if (!mPointsKnown)
    return;
  // Several changes may come before one close. The first notes the block, say 5A, and sets
  // `mBlock` to 0; the second must not lose 5A by noting that 0.
  if (mReplacedBlock == 0)
    mReplacedBlock = mBlock;
  mBlock = 0;
}

KyDbObjectId KyDbDimension::dimBlockId() const
{
  return mBlock && database() ? KyDbObjectId(database()->serial(), KyDbHandle(mBlock))
                              : KyDbObjectId();
}

// Null is accepted and clears the block, which makes the next close of a changed dimension draw a
// new one. A block given here after a change keeps `subClose` from making one, as `needsBlock`
// wants `mBlock` to be 0.
Kymo::ErrorStatus KyDbDimension::setDimBlockId(KyDbObjectId block)
{
  if (block.isNull())
    return setField(mBlock, std::uint64_t(0));
  const KyDbObject* record = KyDbAccess::object(block);
  if (!record || !record->isKindOf(KyDbBlockTableRecord::desc()))
    return Kymo::eWrongObjectType;
  if (database() && block.database() != database())
    return Kymo::eWrongDatabase;
  return setField(mBlock, block.handle().value());
}

// Returns the filler that was installed, so a caller can put it back.
KyDbDimension::BlockFiller KyDbDimension::setBlockFiller(BlockFiller filler)
{
  return std::exchange(gBlockFiller, filler);
}

Kymo::ErrorStatus KyDbDimension::subClose()
{
  // Reading a file or taking back a change puts fields back without a close,
  // so only a dimension changed by hand comes here without its block.
  const std::uint64_t replaced = std::exchange(mReplacedBlock, 0);
  if (needsBlock())
    makeBlock();
  // The old block goes only when another has taken its place. If making one failed, `mBlock` is 0
  // and the old block is left in the drawing; if the same block was set again by hand, it is in
  // use.
  if (replaced && mBlock && replaced != mBlock)
    eraseReplacedBlock(replaced);
  return KyDbEntity::subClose();
}

bool KyDbDimension::needsBlock() const
{
  // Points that aren't known can't be drawn from, and a dimension that already has a block keeps
  // it. The write test leaves out closes after mere reading, and nothing is made while the
  // drawing's `suppressUndo` is set.
  return gBlockFiller && mPointsKnown && mBlock == 0 && isWriteEnabled() && database() &&
         !isErased() && !KyDbAccess::contents(*database()).suppressUndo;
}

// A block that can't be made or filled leaves the dimension drawing from its
// points, as before its change.
void KyDbDimension::makeBlock()
{
  KyDbOpenGuard<KyDbBlockTable> table(database()->blockTableId(), KyDbOpenMode::eForWrite);
  auto record = std::make_unique<KyDbBlockTableRecord>();
  KyDbObjectId block;
  // `add` takes the record over, so from here on it is reached through the id in `block`.
  if (!table || record->setName("*D") != Kymo::eOk ||
      table->add(std::move(record), block) != Kymo::eOk)
    return;
  // Closed before the filler runs, which leaves the block table free to be opened there.
  table.close();
  if (gBlockFiller(*this, block) == Kymo::eOk) {
    // The handle is stored after the filling has succeeded, so the dimension doesn't come to refer
    // to a half-drawn block.
    setField(mBlock, block.handle().value());
    return;
  }
  // Takes back the record added above, which nothing would refer to.
  if (KyDbOpenGuard<KyDbObject> made(block, KyDbOpenMode::eForWrite); made)
    made->erase();
}

namespace {

using BlockHandles = std::vector<std::uint64_t>;

/// The blocks changes replaced, by drawing, waiting for the end of the undo
/// group that replaced them: one look for references serves them all.
std::unordered_map<const KyDbDatabase*, std::weak_ptr<BlockHandles>>& replacedBlocks()
{
  // The pointers are weak because the callback at the group's end owns the list. If that callback
  // is discarded without running, the list dies with it and the next replacement starts afresh.
  static std::unordered_map<const KyDbDatabase*, std::weak_ptr<BlockHandles>> waiting;
  return waiting;
}

// A block that a copy, an insert or the header still refers to stays.
void eraseUnusedBlocks(KyDbDatabase& db, const BlockHandles& handles)
{
  // Blocks already erased, for instance by an undone step, are left out before the check for
  // references.
  KyDbObjectIdArray unused;
  for (const std::uint64_t handle : handles)
    if (const KyDbObjectId id(db.serial(), KyDbHandle(handle)); !id.isErased())
      unused.push_back(id);
  // `purge` cuts the array down to the blocks nothing refers to; if it fails, nothing is erased.
  if (db.purge(unused) != Kymo::eOk)
    return;
  for (const KyDbObjectId id : unused)
    if (KyDbOpenGuard<KyDbBlockTableRecord> record(id, KyDbOpenMode::eForWrite);
        record && record->isAnonymous())
      record->erase();
}

} // namespace

// The first replacement in an undo group registers the callback, later ones just add their handle.
// Moving 50 dimensions in one group thus leads to one list of 50 handles and a single `purge`.
void KyDbDimension::eraseReplacedBlock(std::uint64_t handle) const
{
  KyDbDatabase* db = database();
  std::weak_ptr<BlockHandles>& slot = replacedBlocks()[db];
  if (const std::shared_ptr<BlockHandles> waiting = slot.lock()) {
    waiting->push_back(handle);
    return;
  }
  auto waiting = std::make_shared<BlockHandles>(BlockHandles{handle});
  slot = waiting;
  // The captured shared pointer keeps the list alive until the callback has run.
  db->undoController()->callAtGroupEnd([db, waiting] {
    // The slot goes first, so a block replaced from now on opens a new list instead of joining one
    // already being worked off.
    replacedBlocks().erase(db);
    eraseUnusedBlocks(*db, *waiting);
  });
}

KyDbObjectId KyDbDimension::dimensionStyle() const
{
  return mStyle && database() ? KyDbObjectId(database()->serial(), KyDbHandle(mStyle))
                              : KyDbObjectId();
}

// A null id finds no object and is told apart from an object of the wrong type by the error
// returned.
Kymo::ErrorStatus KyDbDimension::setDimensionStyle(KyDbObjectId style)
{
  const KyDbObject* record = KyDbAccess::object(style);
  if (!record || !record->isKindOf(KyDbDimStyleTableRecord::desc()))
    return style.isNull() ? Kymo::eNullObjectId : Kymo::eWrongObjectType;
  if (database() && style.database() != database())
    return Kymo::eWrongDatabase;
  const Kymo::ErrorStatus es = setDrawnField(mStyle, style.handle().value());
  // A dimension in no drawing (a preview) sizes itself by the style given.
  if (es == Kymo::eOk)
    mStyleSerial = style.database()->serial();
  return es;
}

void KyDbDimension::subSetDatabaseDefaults(KyDbDatabase* db)
{
  mStyle = db->dimstyle().handle().value();
  mStyleSerial = db->serial();
}

// In a drawing the style is looked up there. Outside one, `mStyleSerial` says which drawing the
// handle belongs to, since a handle alone doesn't.
KyDbObjectId KyDbDimension::styleForSizes() const
{
  if (database())
    return dimensionStyle();
  return KyDbObjectId(mStyleSerial, KyDbHandle(mStyle));
}

namespace {

constexpr const char* kOverrideApp = "KYMO";
// The overrides are a braced list after this name: "KYMO", "DSTYLE", "{", then pairs of a
// variable's group code (1070) and its value, then "}". A text height of 2.5 is the pair 1070 140,
// 1040 2.5.
constexpr const char* kOverrideName = "DSTYLE";
constexpr int kXdataReal = 1040;
constexpr int kXdataInteger16 = 1070;

/// The dimension's "KYMO" items and, where they hold the overrides, the
/// indices of the braces of their list; both 0 when there is no list.
struct OverrideItems {
  std::vector<KyDbDxfItem> items;
  // 0 can stand for "no list" because the application name comes first in the items, so no brace
  // has that index.
  std::size_t open = 0;
  std::size_t close = 0;
};

bool isBrace(const KyDbDxfItem& item, const char* brace)
{
  return item.code == KyDbDxfCode::kXdataControl && item.asString() == brace;
}

OverrideItems overrideItems(const KyDbObject& object)
{
  OverrideItems found;
  if (KyResBufPtr chain = object.xData(kOverrideApp))
    kyutRbToItems(chain.get(), found.items);
  const std::vector<KyDbDxfItem>& items = found.items;
  // The bound leaves room for the brace looked at in `items[i + 1]`, and keeps the start of the
  // search below from passing the end.
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    if (items[i].code != KyDbDxfCode::kXdataString || items[i].asString() != kOverrideName ||
        !isBrace(items[i + 1], "{"))
      continue;
    const auto close = std::find_if(items.begin() + i + 2, items.end(),
                                    [](const KyDbDxfItem& item) { return isBrace(item, "}"); });
    // A list without its closing brace leaves both indices at 0, as if there were none.
    if (close != items.end()) {
      found.open = i + 1;
      found.close = static_cast<std::size_t>(close - items.begin());
    }
    break;
  }
  return found;
}

/// The index of the variable's code in the list; the closing brace when absent.
std::size_t overrideIndex(const OverrideItems& found, int code)
{
  // Steps by two to compare codes with codes: in the pair 1070 271, 1070 3 a search for 3 must not
  // stop at the value. With no list `open` and `close` are 0, the loop doesn't run and 0 comes
  // back, which callers see as `close`.
  for (std::size_t i = found.open + 1; i + 1 < found.close; i += 2)
    if (found.items[i].code == kXdataInteger16 && found.items[i].asInt() == code)
      return i;
  return found.close;
}

} // namespace

// Reading `index + 1` stays inside the braces, since `overrideIndex` returns a pair only when its
// value also lies before the closing one.
std::optional<KyDbDxfItem> KyDbDimension::variableOverride(int code) const
{
  const OverrideItems found = overrideItems(*this);
  const std::size_t index = overrideIndex(found, code);
  if (index == found.close)
    return std::nullopt;
  return found.items[index + 1];
}

// Edits a copy of the items and puts the whole set back, so other data under the same application
// name is kept.
Kymo::ErrorStatus KyDbDimension::setVariableOverride(int code, KyDbDxfItem value)
{
  OverrideItems found = overrideItems(*this);
  std::vector<KyDbDxfItem>& items = found.items;
  if (items.empty())
    items.push_back({KyDbDxfCode::kXdataAppName, std::string(kOverrideApp)});
  if (found.close == 0) {
    items.push_back({KyDbDxfCode::kXdataString, std::string(kOverrideName)});
    items.push_back({KyDbDxfCode::kXdataControl, std::string("{")});
    items.push_back({KyDbDxfCode::kXdataControl, std::string("}")});
    // With no data before, the items are name, "DSTYLE", "{", "}" at 0 to 3, so `open` is 2 and
    // `close` 3. A new pair is then inserted at 3 and the closing brace moves to 5.
    found.open = items.size() - 2;
    found.close = items.size() - 1;
  }
  const std::size_t index = overrideIndex(found, code);
  // An absent variable gives the closing brace's index, so the pair goes in just before it. A
  // present one has its value item replaced, type included.
  if (index == found.close)
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index),
                 {{kXdataInteger16, std::int64_t(code)}, std::move(value)});
  else
    items[index + 1] = std::move(value);
  return setXData(kyutItemsToRb(items).get());
}

std::optional<double> KyDbDimension::dimscaleOverride() const
{
  const auto item = variableOverride(40);
  return item ? std::optional<double>(item->asDouble()) : std::nullopt;
}

// Zero is accepted, negative and non-finite scales are not.
Kymo::ErrorStatus KyDbDimension::setDimscale(double scale)
{
  if (!std::isfinite(scale) || scale < 0.0)
    return Kymo::eInvalidInput;
  return setVariableOverride(40, {kXdataReal, scale});
}

namespace {
/// What a dimension without a style of its own draws with.
const KyDbDimStyleTableRecord& newStyle()
{
  static const KyDbDimStyleTableRecord style;
  return style;
}
} // namespace

// The dimension's own override comes first, then the style, then the values of a freshly built
// style record. The size is returned without the overall scale applied.
double KyDbDimension::dimasz() const
{
  if (const auto item = variableOverride(41))
    return item->asDouble();
  KyDbOpenGuard<KyDbDimStyleTableRecord> style(styleForSizes(), KyDbOpenMode::eForRead);
  return style ? style->dimasz() : newStyle().dimasz();
}

double KyDbDimension::dimtxt() const
{
  if (const auto item = variableOverride(140))
    return item->asDouble();
  KyDbOpenGuard<KyDbDimStyleTableRecord> style(styleForSizes(), KyDbOpenMode::eForRead);
  return style ? style->dimtxt() : newStyle().dimtxt();
}

std::optional<double> KyDbDimension::dimlfacOverride() const
{
  const auto item = variableOverride(144);
  return item ? std::optional<double>(item->asDouble()) : std::nullopt;
}

// A factor of 0 is refused; negative ones are accepted.
Kymo::ErrorStatus KyDbDimension::setDimlfac(double factor)
{
  if (!std::isfinite(factor) || factor == 0.0)
    return Kymo::eInvalidInput;
  const Kymo::ErrorStatus es = setVariableOverride(144, {kXdataReal, factor});
  // The text changes with the factor, so the kept graphics no longer hold.
  if (es == Kymo::eOk)
    dropBlock();
  return es;
}

Kymo::ErrorStatus KyDbDimension::setDimdec(int places)
{
  const Kymo::ErrorStatus es = setIntegerOverride(271, places, 0, 8);
  if (es == Kymo::eOk)
    dropBlock();
  return es;
}

std::optional<int> KyDbDimension::integerOverride(int code) const
{
  const auto item = variableOverride(code);
  return item ? std::optional<int>(int(item->asInt())) : std::nullopt;
}

// Both limits are included: `setDimdec` passes 0 and 8, so 8 is taken and 9 refused.
Kymo::ErrorStatus KyDbDimension::setIntegerOverride(int code, int value, int low, int high)
{
  if (value < low || value > high)
    return Kymo::eInvalidInput;
  return setVariableOverride(code, {kXdataInteger16, std::int64_t(value)});
}

// The answer for a kind that has no measurement of its own; the value stays untouched, and
// `listData` then prints no measurement.
Kymo::ErrorStatus KyDbDimension::measurement(double&) const
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbDimension::getPlane(KyGePlane& plane) const
{
  // With normal (0,0,1) and elevation 5 the plane passes through (0,0,5).
  plane = KyGePlane(KyGePoint3d::kOrigin + mNormal * mElevation, mNormal);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbDimension::transformBy(const KyGeMatrix3d& xform)
{
  KyDbOcsTransform move;
  // The transform and the write access are both checked before the first point moves, so a refusal
  // leaves the dimension whole.
  if (auto es = move.set({mNormal, mElevation}, xform, false); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  for (KyGePoint3d& point : mPoints)
    point.transformBy(xform);
  // This point of the old plane must be worked out before `mNormal` changes. Its moved position,
  // measured along the new normal, is the new elevation: at elevation 5, a move up by 2 takes
  // (0,0,5) to (0,0,7) and gives 7.
  KyGePoint3d onPlane = KyGePoint3d::kOrigin + mNormal * mElevation;
  onPlane.transformBy(xform);
  mNormal = move.to().normal;
  mElevation = (onPlane - KyGePoint3d::kOrigin).dotProduct(mNormal);
  dropBlock();
  return Kymo::eOk;
}

// Covers the defining points alone; text, arrows and whatever else the block draws may reach
// outside.
Kymo::ErrorStatus KyDbDimension::getGeomExtents(KyDbExtents& extents) const
{
  extents = KyDbExtents();
  for (const KyGePoint3d& point : mPoints)
    extents.addPoint(point);
  return mPoints.empty() ? Kymo::eNotApplicable : Kymo::eOk;
}

void KyDbDimension::listData() const
{
  double value = 0;
  if (measurement(value) == Kymo::eOk) {
    // Angular dimensions measure an angle, the others a length.
    std::string text;
    if (KyDb3PointAngularDimension::cast(this) || KyDb2LineAngularDimension::cast(this))
      kydbAngToS(value, -1, -1, text);
    else
      text = kydbLengthText(value);
    kyutPrintf("  Measurement: %s\n", text.c_str());
  }
  if (!mText.empty())
    kyutPrintf("  Text override: \"%s\"\n", mText.c_str());
}

Kymo::ErrorStatus KyDbDimension::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // A kind read from a file older than its points says so, to keep its block when moved.
  if (mPointsSince > 0)
    filer->writeBool(mPointsKnown);
  // Filed in array order without a count, so the number and order of a kind's points are part of
  // the format.
  for (const KyGePoint3d& point : mPoints)
    filer->writePoint3d(point);
  filer->writeVector3d(mNormal);
  filer->writeDouble(mElevation);
  filer->writeString(mText);
  // The style and the block go out as hard pointers, so a cloning filer notes them as pointed at,
  // not owned.
  filer->writeHardPointerId(dimensionStyle());
  return filer->writeHardPointerId(dimBlockId());
}

Kymo::ErrorStatus KyDbDimension::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  // An older file has no points for this kind. They are then marked unknown, and `dropBlock` keeps
  // the block, the one thing left to draw from.
  const bool filed = filer->formatVersion() >= mPointsSince;
  mPointsKnown = filed;
  if (filed && mPointsSince > 0)
    filer->readBool(&mPointsKnown);
  // Tests the format and not `mPointsKnown`: the writer files the points even when its flag says
  // they are unknown, and they must be read past.
  if (filed)
    for (KyGePoint3d& point : mPoints)
      filer->readPoint3d(&point);
  filer->readVector3d(&mNormal);
  filer->readDouble(&mElevation);
  filer->readString(&mText);
  KyDbObjectId style;
  filer->readHardPointerId(&style);
  mStyle = style.handle().value();
  KyDbObjectId block;
  if (filer->formatVersion() >= 4) // earlier files keep no block
    filer->readHardPointerId(&block);
  mBlock = block.handle().value();
  // The plane is judged after a clean read, so an earlier error isn't covered by this one.
  if (filer->filerStatus() == Kymo::eOk &&
      (!kydbIsDirection(mNormal) || !std::isfinite(mElevation)))
    filer->setError(Kymo::eInvalidInput, "dimension plane is invalid");
  return filer->filerStatus();
}

// In the usual order: the common groups with the point of code 10, then the
// other points by code and the kind's groups under the first kind's marker.
Kymo::ErrorStatus KyDbDimension::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = KyDbEntity::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  auto* style = KyDbSymbolTableRecord::cast(KyDbAccess::object(dimensionStyle()));
  filer->writeSubclassMarker("KyDbDimension");
  // Group 2 is left out when there is no block, while the style's group 3 is written even when
  // empty.
  if (const auto* block = KyDbSymbolTableRecord::cast(KyDbAccess::object(dimBlockId())))
    filer->writeString(2, block->getName());
  if (const auto first = pointOfCode(10))
    filer->writePoint3d(10, mPoints[*first]);
  // `kydbDxfDimensionType` fills the low three bits and the kind's flags are put on top, which
  // `kydbDxfDimensionKind` masks off again.
  filer->writeInt16(
      70, static_cast<std::int16_t>(kydbDxfDimensionType(isA()->name()) | dxfTypeFlags()));
  filer->writeString(1, mText);
  filer->writeString(3, style ? style->getName() : std::string());
  filer->writeVector3d(210, mNormal);
  const std::vector<const KyRxClass*> kinds = kindClasses();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    filer->writeSubclassMarker(kinds[i]->name());
    // A rotated dimension has the aligned kind's marker first and its own after. Points and
    // rotation all go under the first; the second marker stands without groups.
    if (i > 0)
      continue;
    // Goes by ascending code, whatever the order of the points in the array.
    for (int code = 11; code <= 16; ++code)
      if (const auto point = pointOfCode(code))
        filer->writePoint3d(code, mPoints[*point]);
    dxfOutKindFields(filer);
  }
  return filer->filerStatus();
}

// Turns a group code into an index of `mPoints`; both lengths bound the search, so a result can be
// used as it is.
std::optional<std::size_t> KyDbDimension::pointOfCode(int code) const
{
  const std::span<const int> codes = dxfPointCodes();
  for (std::size_t i = 0; i < codes.size() && i < mPoints.size(); ++i)
    if (codes[i] == code)
      return i;
  return std::nullopt;
}

std::vector<const KyRxClass*> KyDbDimension::kindClasses() const
{
  std::vector<const KyRxClass*> kinds;
  // Walks up to, but not including, `KyDbDimension` and inserts at the front, so the base kind
  // comes first, as the markers do in a file.
  for (const KyRxClass* cls = isA(); cls && cls != desc(); cls = cls->myParent())
    kinds.insert(kinds.begin(), cls);
  return kinds;
}

Kymo::ErrorStatus KyDbDimension::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = KyDbEntity::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // Other programs put a kind's own groups under the kind's marker: every
  // segment takes every group the dimension knows.
  bool elevated = false;
  auto take = [this, filer, &elevated](const KyDbDxfItem& item) {
    // Point codes are tried first, as they differ by kind. A block or style name that isn't found
    // falls through the chain and leaves the handle as it was.
    if (const auto index = pointOfCode(item.code))
      mPoints[*index] = item.asPoint();
    else if (item.code == 1)
      mText = item.asString();
    else if (std::uint64_t block = 0;
             item.code == 2 &&
             kydbDxfRecordNamed(*filer, *this, &KyDbDatabase::blockTableId,
                                KyDbBlockTableRecord::desc(), item.asString(), block) == Kymo::eOk)
      mBlock = block;
    else if (item.code == 38) // as earlier files of the host have it
      mElevation = item.asDouble(), elevated = true;
    else if (item.code == 210)
      mNormal = kydbUnitOf(item.asPoint().asVector());
    else if (dxfInKindItem(filer, item))
      return;
    else if (std::uint64_t style = 0;
             item.code == 3 && kydbDxfRecordNamed(*filer, *this, &KyDbDatabase::dimStyleTableId,
                                                  KyDbDimStyleTableRecord::desc(), item.asString(),
                                                  style) == Kymo::eOk)
      mStyle = style;
  };
  if (auto es = kydbDxfInSubclass(filer, "KyDbDimension", take); es != Kymo::eOk)
    return es;
  // A kind's marker may be missing: the record's flags named the kind.
  KyDbDxfItem item;
  // Goes through the markers in the order `dxfOutFields` writes them; one that isn't there is
  // passed over.
  for (const KyRxClass* kind : kindClasses())
    if (filer->atSubclassData(kind->name()))
      while (filer->nextInSubclass(&item))
        take(item);
  // The format keeps no elevation: the plane goes through the line's point.
  if (const auto line = pointOfCode(10); line && !elevated)
    mElevation = (mPoints[*line] - KyGePoint3d::kOrigin).dotProduct(mNormal);
  // Also catches a bad line point, whose NaN comes through the dot product into the elevation.
  if (!kydbIsDirection(mNormal) || !std::isfinite(mElevation))
    filer->setError(Kymo::eInvalidDxfCode, "dimension plane is invalid");
  return filer->filerStatus();
}

// The straight distance between the two points in space, not projected onto the dimension's plane.
Kymo::ErrorStatus KyDbAlignedDimension::measurement(double& value) const
{
  value = xLine1Point().distanceTo(xLine2Point());
  return Kymo::eOk;
}

std::span<const int> KyDbAlignedDimension::dxfPointCodes() const
{
  // Position in this list is position in `mPoints`, here and in the other kinds. A reordering
  // would also change the meaning of points in existing binary files.
  static constexpr int kCodes[] = {13, 14, 10}; // the extension lines' points, the line's
  return kCodes;
}

std::span<const int> KyDb3PointAngularDimension::dxfPointCodes() const
{
  static constexpr int kCodes[] = {15, 13, 14, 10}; // the centre, the legs' points, the arc's
  return kCodes;
}

Kymo::ErrorStatus KyDbRotatedDimension::setRotation(double angle)
{
  if (!std::isfinite(angle))
    return Kymo::eInvalidInput;
  return setDrawnField(mRotation, angle);
}

KyGeVector3d KyDbRotatedDimension::direction() const
{
  return directionInPlane(normal(), mRotation);
}

// The distance as seen along the rotated direction. From (0,0) to (3,4) it is 3 at rotation 0 and
// 4 at a quarter turn, where the aligned kind gives 5. The sign is dropped, so the order of the
// points doesn't matter.
Kymo::ErrorStatus KyDbRotatedDimension::measurement(double& value) const
{
  value = std::abs((xLine2Point() - xLine1Point()).dotProduct(direction()));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbRotatedDimension::transformBy(const KyGeMatrix3d& xform)
{
  // The direction is taken in world terms before the base class changes the normal it depends on.
  KyGeVector3d turned = direction();
  turned.transformBy(xform);
  if (auto es = KyDbAlignedDimension::transformBy(xform); es != Kymo::eOk)
    return es;
  KyGeMatrix3d toPlane;
  toPlane.setToWorldToPlane(normal());
  // Brought into the axes of the new plane, where `atan2` gives an angle from -pi to pi whatever
  // length a scaling left.
  turned.transformBy(toPlane);
  mRotation = std::atan2(turned.y, turned.x);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbRotatedDimension::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbAlignedDimension::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeDouble(mRotation);
}

Kymo::ErrorStatus KyDbRotatedDimension::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbAlignedDimension::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readDouble(&mRotation);
  if (filer->filerStatus() == Kymo::eOk && !std::isfinite(mRotation))
    filer->setError(Kymo::eInvalidInput, "dimension rotation is invalid");
  return filer->filerStatus();
}

Kymo::ErrorStatus KyDbRotatedDimension::dxfOutKindFields(KyDbDxfFiler* filer) const
{
  // Radians in memory, degrees in DXF; `dxfInKindItem` divides by the same factor.
  return filer->writeDouble(50, mRotation * kDxfDegrees);
}

bool KyDbRotatedDimension::dxfInKindItem(KyDbDxfFiler* filer, const KyDbDxfItem& item)
{
  if (item.code != 50)
    return false;
  // A bad angle sets the error and keeps the old rotation. The result is still true, because the
  // group was this kind's to take.
  if (const double angle = item.asDouble() / kDxfDegrees; std::isfinite(angle))
    mRotation = angle;
  else
    filer->setError(Kymo::eInvalidDxfCode, "dimension rotation is invalid");
  return true;
}

Kymo::ErrorStatus KyDb3PointAngularDimension::measurement(double& value) const
{
  const KyGeVector3d leg1 = xLine1Point() - centerPoint(), leg2 = xLine2Point() - centerPoint();
  const KyGeVector3d toArc = arcPoint() - centerPoint();
  if (leg1.isZeroLength() || leg2.isZeroLength())
    return Kymo::eInvalidInput;
  // The sweep runs from the first leg to the second about the normal, and the arc point tells
  // which side is meant. With legs at 0 and 90 degrees, an arc point at 45 gives 90 and one at 200
  // gives 270. An arc point on the centre counts as inside.
  const double sweep = leg1.angleTo(leg2, normal());
  const bool arcInside = toArc.isZeroLength() || leg1.angleTo(toArc, normal()) <= sweep;
  value = arcInside ? sweep : 2 * std::numbers::pi - sweep;
  return Kymo::eOk;
}

namespace {

/// A leader length filed as group 40: finite and not negative.
bool takeLeaderLength(KyDbDxfFiler* filer, const KyDbDxfItem& item, double& length)
{
  if (item.code != 40)
    return false;
  if (const double value = item.asDouble(); std::isfinite(value) && value >= 0.0)
    length = value;
  else
    filer->setError(Kymo::eInvalidDxfCode, "dimension leader length is invalid");
  return true;
}

Kymo::ErrorStatus readLeaderLength(KyDbQdfFiler* filer, double& length)
{
  filer->readDouble(&length);
  // Written as a negated condition so that NaN, which fails every comparison, is refused as well.
  if (filer->filerStatus() == Kymo::eOk && !(std::isfinite(length) && length >= 0.0))
    filer->setError(Kymo::eInvalidInput, "dimension leader length is invalid");
  return filer->filerStatus();
}
} // namespace

std::span<const int> KyDb2LineAngularDimension::dxfPointCodes() const
{
  // The second line's end has code 10, so it is written with the common groups, and a DXF read
  // takes the elevation from it.
  static constexpr int kCodes[] = {13, 14, 15, 10, 16}; // each line's two points, the arc's
  return kCodes;
}

Kymo::ErrorStatus KyDb2LineAngularDimension::getAngle(KyGePoint3d& center, KyGeVector3d& leg1,
                                                      KyGeVector3d& leg2) const
{
  // In the dimension's plane: the crossing, then the arc point as a sum of the directions.
  KyGeMatrix3d toPlane;
  toPlane.setToWorldToPlane(normal());
  auto flat = [&toPlane](KyGePoint3d p) { return p.transformBy(toPlane); };
  const KyGePoint3d a = flat(xLine1Start()), b = flat(xLine2Start());
  const KyGeVector3d d1 = flat(xLine1End()) - a, d2 = flat(xLine2End()) - b;
  const double cross = d1.x * d2.y - d1.y * d2.x;
  // The cross product is the lengths times the sine of the angle, so the limit is relative: lines
  // are parallel when that sine is at most 1e-12, however long they are.
  if (std::abs(cross) <= 1e-12 * d1.length() * d2.length() || d1.isZeroLength() ||
      d2.isZeroLength())
    return Kymo::eInvalidInput;
  const KyGeVector3d ab = b - a;
  // Solves for the crossing in x and y. With a = (0,0), d1 = (2,0), b = (3,-1) and d2 = (0,2),
  // cross is 4, the factor (3*2 - 0) / 4 = 1.5, and the crossing (3,0).
  const KyGePoint3d crossing = a + d1 * ((ab.x * d2.y - ab.y * d2.x) / cross);
  const KyGeVector3d toArc = flat(arcPoint()) - crossing;
  // The signs of these two factors tell in which of the four sectors the arc lies. For an arc
  // point (2,1) in that example they are -0.5 and 0.5, so the first leg is turned round to (-1,0)
  // and the second stays (0,1).
  const double along1 = (toArc.x * d2.y - toArc.y * d2.x) / cross;
  const double along2 = (d1.x * toArc.y - d1.y * toArc.x) / cross;
  KyGeMatrix3d toWorld;
  toWorld.setToPlaneToWorld(normal());
  center = KyGePoint3d(crossing).transformBy(toWorld);
  auto legOf = [&toWorld](KyGeVector3d direction, double along) {
    return (along < 0.0 ? -direction : direction).transformBy(toWorld).normal();
  };
  leg1 = legOf(d1, along1);
  leg2 = legOf(d2, along2);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDb2LineAngularDimension::measurement(double& value) const
{
  KyGePoint3d center;
  KyGeVector3d leg1, leg2;
  if (auto es = getAngle(center, leg1, leg2); es != Kymo::eOk)
    return es;
  // The legs already point into the arc's sector, so the plain angle between them is right: lines
  // crossing at 60 degrees measure 60 or 120, depending on the arc point.
  value = leg1.angleTo(leg2);
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbChordDimension::setLeaderLength(double length)
{
  if (!std::isfinite(length) || length < 0.0)
    return Kymo::eInvalidInput;
  return setDrawnField(mLeaderLength, length);
}

Kymo::ErrorStatus KyDbChordDimension::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbDimension::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeDouble(mLeaderLength);
}

Kymo::ErrorStatus KyDbChordDimension::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbDimension::qdfInFields(filer); es != Kymo::eOk)
    return es;
  // Files before `kPointsVersion` hold no leader length; nothing is read then and the member keeps
  // its value.
  return filer->formatVersion() >= kPointsVersion ? readLeaderLength(filer, mLeaderLength)
                                                  : Kymo::eOk;
}

Kymo::ErrorStatus KyDbChordDimension::dxfOutKindFields(KyDbDxfFiler* filer) const
{
  return filer->writeDouble(40, mLeaderLength);
}

bool KyDbChordDimension::dxfInKindItem(KyDbDxfFiler* filer, const KyDbDxfItem& item)
{
  return takeLeaderLength(filer, item, mLeaderLength);
}

std::span<const int> KyDbDiametricDimension::dxfPointCodes() const
{
  // The chord point is first here but second in the radial kind, and code 10 is the far point here
  // but the centre there.
  static constexpr int kCodes[] = {15, 10}; // the chord point, the far one
  return kCodes;
}

Kymo::ErrorStatus KyDbDiametricDimension::measurement(double& value) const
{
  value = chordPoint().distanceTo(farChordPoint());
  return Kymo::eOk;
}

std::span<const int> KyDbRadialDimension::dxfPointCodes() const
{
  static constexpr int kCodes[] = {10, 15}; // the centre, the chord point
  return kCodes;
}

Kymo::ErrorStatus KyDbRadialDimension::measurement(double& value) const
{
  value = center().distanceTo(chordPoint());
  return Kymo::eOk;
}

std::span<const int> KyDbOrdinateDimension::dxfPointCodes() const
{
  static constexpr int kCodes[] = {10, 13, 14}; // the origin, the defining point, the leader's end
  return kCodes;
}

Kymo::ErrorStatus KyDbOrdinateDimension::measurement(double& value) const
{
  // Measures along the plane's x axis or the one a quarter turn from it. With origin (2,3) and
  // point (7,1) that is 5 with `mUsingXAxis` set and 2 without.
  const KyGeVector3d axis = directionInPlane(normal(), mUsingXAxis ? 0.0 : std::numbers::pi / 2);
  value = std::abs((definingPoint() - origin()).dotProduct(axis));
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbOrdinateDimension::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbDimension::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeBool(mUsingXAxis);
}

Kymo::ErrorStatus KyDbOrdinateDimension::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbDimension::qdfInFields(filer); es != Kymo::eOk)
    return es;
  // As with the leader length, older files lack the flag and the member is left as it stands.
  return filer->formatVersion() >= kPointsVersion ? filer->readBool(&mUsingXAxis) : Kymo::eOk;
}

bool KyDbOrdinateDimension::dxfInKindItem(KyDbDxfFiler*, const KyDbDxfItem& item)
{
  // Group 70 reaches this through the base class's reader, which doesn't handle it itself. Just
  // the axis bit is used; the kind in the low bits is known from the object's class.
  if (item.code != 70)
    return false;
  mUsingXAxis = item.asInt() & kXAxisFlag;
  return true;
}
