// KyDbDxfFiler.cpp - group-code kinds, typed DXF writes and the memory filer.
#include "KyDbDxfFiler.h"

#include <algorithm>
#include <array>
#include <memory>

#include "KyDbDatabase.h"
#include "KyRxClass.h"

// Sorts DXF group codes into the kinds of value they may hold, and moves typed groups in and out
// of filers under that rule. A typed write is checked against its code's kind and then reaches
// `writeItem` as an item that owns its value. Reads go forward one group at a time, and
// `pushBackItem` undoes a read, which is how the readers look ahead without losing a group. The
// memory filer keeps its groups in one vector, where writes append and reads move a separate
// cursor. Reads and writes share one status: the first error stays and stops both until
// `resetFilerStatus`.
KYRX_DEFINE_MEMBERS(KyDbDxfFiler, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyDbDxfMemoryFiler, KyDbDxfFiler, 0, nullptr)

namespace {
// Both ends are inclusive, so a single code such as 105 is written as first and last alike.
struct CodeRange {
  int first;
  int last;
  KyDbDxfKind kind;
};
// The group-code ranges of the DXF format.
constexpr CodeRange kCodeRanges[] = {
    {-5, -1, KyDbDxfKind::eObjectId},   {0, 9, KyDbDxfKind::eString},
    {10, 19, KyDbDxfKind::ePoint},      {20, 59, KyDbDxfKind::eDouble},
    {60, 79, KyDbDxfKind::eInt16},      {90, 99, KyDbDxfKind::eInt32},
    {100, 102, KyDbDxfKind::eString},   {105, 105, KyDbDxfKind::eHandle},
    {110, 112, KyDbDxfKind::ePoint},    {113, 149, KyDbDxfKind::eDouble},
    {160, 169, KyDbDxfKind::eInt64},    {170, 179, KyDbDxfKind::eInt16},
    {210, 219, KyDbDxfKind::ePoint},    {220, 239, KyDbDxfKind::eDouble},
    {270, 289, KyDbDxfKind::eInt16},    {290, 299, KyDbDxfKind::eBool},
    {300, 309, KyDbDxfKind::eString},   {310, 319, KyDbDxfKind::eBinary},
    {320, 329, KyDbDxfKind::eHandle},   {330, 369, KyDbDxfKind::eObjectId},
    {370, 389, KyDbDxfKind::eInt16},    {390, 399, KyDbDxfKind::eObjectId},
    {400, 409, KyDbDxfKind::eInt16},    {410, 419, KyDbDxfKind::eString},
    {420, 429, KyDbDxfKind::eInt32},    {430, 439, KyDbDxfKind::eString},
    {440, 459, KyDbDxfKind::eInt32},    {460, 469, KyDbDxfKind::eDouble},
    {470, 479, KyDbDxfKind::eString},   {480, 481, KyDbDxfKind::eObjectId},
    {999, 1003, KyDbDxfKind::eString},  {1004, 1004, KyDbDxfKind::eBinary},
    {1005, 1005, KyDbDxfKind::eHandle}, {1006, 1009, KyDbDxfKind::eString},
    {1010, 1019, KyDbDxfKind::ePoint},  {1020, 1059, KyDbDxfKind::eDouble},
    {1060, 1070, KyDbDxfKind::eInt16},  {1071, 1071, KyDbDxfKind::eInt32},
};

bool isIntegerKind(KyDbDxfKind kind)
{
  return kind == KyDbDxfKind::eInt8 || kind == KyDbDxfKind::eInt16 || kind == KyDbDxfKind::eInt32 ||
         kind == KyDbDxfKind::eInt64 || kind == KyDbDxfKind::eBool;
}

// The integer kinds and bool share one 64-bit alternative, so this tells a number from text or a
// point but doesn't compare widths: 70000 under group 70 still counts as holding its kind.
bool holdsKind(const KyDbDxfItem::Value& value, KyDbDxfKind kind)
{
  if (isIntegerKind(kind))
    return std::holds_alternative<std::int64_t>(value);
  switch (kind) {
  case KyDbDxfKind::eString:
    return std::holds_alternative<std::string>(value);
  case KyDbDxfKind::eDouble:
    return std::holds_alternative<double>(value);
  case KyDbDxfKind::ePoint:
    return std::holds_alternative<KyGePoint3d>(value);
  case KyDbDxfKind::eHandle:
    return std::holds_alternative<KyDbHandle>(value);
  case KyDbDxfKind::eObjectId:
    return std::holds_alternative<KyDbObjectId>(value);
  case KyDbDxfKind::eBinary:
    return std::holds_alternative<std::vector<std::uint8_t>>(value);
  // A code without a kind lands here, so no value is well formed under it.
  default:
    break;
  }
  return false;
}

template <class T> T valueOr(const KyDbDxfItem::Value& value, T fallback)
{
  const T* held = std::get_if<T>(&value);
  return held ? *held : fallback;
}
} // namespace

namespace {
// Codes in the gaps between ranges get `eNone`: 85 lies after 60 to 79 and before 90 to 99, so no
// range takes it. It's constexpr because the table below is filled from it at compile time.
constexpr KyDbDxfKind searchKind(int code)
{
  for (const CodeRange& range : kCodeRanges)
    if (code >= range.first && code <= range.last)
      return range.kind;
  return KyDbDxfKind::eNone;
}

static_assert(kydbDxfTabledCodes == KyDbDxfCode::kXdataLast + 1);
} // namespace

// Every group goes through `kydbDxfKindOf`, reading and writing: a table made
// at compile time, not a search nor a guarded static.
constinit const std::array<KyDbDxfKind, kydbDxfTabledCodes> kydbDxfKinds = [] {
  // The index is the code itself, so the table starts at 0 and negative codes can't be looked up
  // in it.
  std::array<KyDbDxfKind, kydbDxfTabledCodes> table{};
  for (int c = 0; c < kydbDxfTabledCodes; ++c)
    table[std::size_t(c)] = searchKind(c);
  return table;
}();

// Searches the ranges directly, so it also answers for codes the table has no slot for: -1 gives
// `eObjectId`, and anything above 1071 gives `eNone`.
KyDbDxfKind kydbDxfKindBeyond(int code)
{
  return searchKind(code);
}

// An integer is widened, so 3 reads as 3.0. Text, points and the other alternatives give 0.0,
// which can't be told from a stored zero.
double KyDbDxfItem::asDouble() const
{
  if (const auto* i = std::get_if<std::int64_t>(&value))
    return static_cast<double>(*i);
  return valueOr(value, 0.0);
}
// Unlike `asDouble` this doesn't convert: an item holding the double 2.0 gives 0.
std::int64_t KyDbDxfItem::asInt() const
{
  return valueOr<std::int64_t>(value, 0);
}
KyGePoint3d KyDbDxfItem::asPoint() const
{
  return valueOr(value, KyGePoint3d());
}
KyDbObjectId KyDbDxfItem::asObjectId() const
{
  return valueOr(value, KyDbObjectId());
}
bool KyDbDxfItem::isWellFormed() const
{
  return holdsKind(value, kydbDxfKindOf(code));
}
// Narrower than "not well formed": it picks out text where a number belongs, and text or a lone
// double where a point belongs. A double under group 70 is neither well formed nor a misfit.
bool KyDbDxfItem::isMisfit() const
{
  const KyDbDxfKind kind = kydbDxfKindOf(code);
  if (kind == KyDbDxfKind::ePoint)
    return std::holds_alternative<std::string>(value) || std::holds_alternative<double>(value);
  return std::holds_alternative<std::string>(value) &&
         (kind == KyDbDxfKind::eDouble || isIntegerKind(kind));
}
// The alternatives must match as well as the values, so integer 1 and double 1.0 under the same
// code differ. That test also makes the `std::get` calls below valid. Coordinates are compared
// exactly, without a tolerance.
bool KyDbDxfItem::operator==(const KyDbDxfItem& other) const
{
  if (code != other.code || value.index() != other.value.index())
    return false;
  if (const auto* p = std::get_if<KyGePoint3d>(&value))
    return p->x == std::get<KyGePoint3d>(other.value).x &&
           p->y == std::get<KyGePoint3d>(other.value).y &&
           p->z == std::get<KyGePoint3d>(other.value).z;
  return value == other.value;
}

int KyDbDxfFiler::drawingVersion() const
{
  return kydbDrawingVersion;
}

void KyDbDxfFiler::setError(Kymo::ErrorStatus status, const std::string& message)
{
  // The first error wins; later ones, often only its consequences, don't replace its status or
  // message.
  if (mStatus != Kymo::eOk)
    return;
  mStatus = status;
  mMessage = message;
}

void KyDbDxfFiler::resetFilerStatus()
{
  mStatus = Kymo::eOk;
  mMessage.clear();
}

// Most groups asked for aren't there (an owner's reactors, say): the group is
// looked at where it stands and copied only when it is the one.
bool KyDbDxfFiler::atCode(int code, KyDbDxfItem* item)
{
  // `item` serves as the room to read into, so the returned pointer is either `item` itself or a
  // group in the filer's own storage. With the default `lendItem`, `item` is overwritten even when
  // the code doesn't match.
  const KyDbDxfItem* lent = lendItem(*item);
  if (!lent)
    return false;
  if (lent->code != code) {
    pushBackItem();
    return false;
  }
  if (lent != item)
    *item = *lent;
  return true;
}

// Reads on to the next subclass marker, and the groups passed on the way aren't given back. A
// marker with another name is pushed back, so the reader of that class can still find it.
bool KyDbDxfFiler::atSubclassData(std::string_view className)
{
  KyDbDxfItem item;
  while (readItem(&item) == Kymo::eOk && item.code != KyDbDxfCode::kSubclass) {
  }
  // The loop also ends when a read fails, so the code and status are tested before the name is
  // trusted.
  if (item.code != KyDbDxfCode::kSubclass || filerStatus() != Kymo::eOk)
    return false;
  if (item.asString() == className)
    return true;
  pushBackItem();
  return false;
}

// The default reads into the caller's room, so the pointer lasts only as long as that room does.
const KyDbDxfItem* KyDbDxfFiler::lendItem(KyDbDxfItem& room)
{
  return readItem(&room) == Kymo::eOk ? &room : nullptr;
}

// Null means the subclass has no more groups, whether through the end, an error or the next
// marker. The marker is pushed back because the next `atSubclassData` has to see it.
const KyDbDxfItem* KyDbDxfFiler::lendInSubclass(KyDbDxfItem& room)
{
  const KyDbDxfItem* item = lendItem(room);
  if (!item || item->code != KyDbDxfCode::kSubclass)
    return item;
  pushBackItem();
  return nullptr;
}

bool KyDbDxfFiler::nextInSubclass(KyDbDxfItem* item)
{
  const KyDbDxfItem* lent = lendInSubclass(*item);
  // Copies only when the filer lent its own storage; otherwise the group is already in `item`.
  if (lent && lent != item)
    *item = *lent;
  return lent != nullptr;
}

namespace {
/// Whether a typed value fits the code's kind, as `KyDbDxfItem::isWellFormed` judges items.
template <class ValueRef> bool fitsKind(const ValueRef& value, KyDbDxfKind kind)
{
  // The case numbers follow the order of the alternatives in `ValueRef`, so a change to that order
  // must be made here too. The default takes points as well, since a 2D point is stored as a 3D
  // one.
  switch (value.index()) {
  case 0:
    return kind == KyDbDxfKind::eString;
  case 1:
    return kind == KyDbDxfKind::eDouble;
  case 2:
    return isIntegerKind(kind);
  case 3:
    return kind == KyDbDxfKind::ePoint;
  case 4:
    return kind == KyDbDxfKind::eObjectId;
  case 5:
    return kind == KyDbDxfKind::eHandle;
  default:
    return kind == KyDbDxfKind::ePoint;
  }
}

// Apart from the check, so that every typed write doesn't pay for the message's strings.
[[gnu::noinline, gnu::cold]] Kymo::ErrorStatus refuseValue(KyDbDxfFiler& filer, int code)
{
  filer.setError(Kymo::eInvalidDxfCode, "group " + std::to_string(code) + " can't hold that value");
  return filer.filerStatus();
}
} // namespace

Kymo::ErrorStatus KyDbDxfFiler::writeValue(int code, const ValueRef& value)
{
  KyDbDxfItem item{code, {}};
  std::visit(
      [&item](const auto& held) {
        using Held = std::decay_t<decltype(held)>;
        // An item owns its text, so the borrowed view is copied. A 2D point (3, 4) becomes (3, 4,
        // 0), and the other alternatives are stored as they are.
        if constexpr (std::is_same_v<Held, std::string_view>)
          item.value = std::string(held);
        else if constexpr (std::is_same_v<Held, KyGePoint2d>)
          item.value = KyGePoint3d(held.x, held.y, 0.0);
        else
          item.value = held;
      },
      value);
  return writeItem(item);
}

// After an error nothing more is written, and a value that doesn't fit sets the error before
// `writeItem` is reached.
Kymo::ErrorStatus KyDbDxfFiler::writeChecked(int code, const ValueRef& value)
{
  if (mStatus != Kymo::eOk)
    return mStatus;
  if (!fitsKind(value, kydbDxfKindOf(code)))
    return refuseValue(*this, code);
  return writeValue(code, value);
}

Kymo::ErrorStatus KyDbDxfFiler::writeSubclassMarker(std::string_view className)
{
  return writeString(KyDbDxfCode::kSubclass, className);
}
Kymo::ErrorStatus KyDbDxfFiler::writeString(int code, std::string_view value)
{
  return writeChecked(code, value);
}
Kymo::ErrorStatus KyDbDxfFiler::writeBool(int code, bool value)
{
  // Stored as integer 1 or 0, so it fits integer codes such as 70 as well as the bool codes 290 to
  // 299.
  return writeChecked(code, std::int64_t(value ? 1 : 0));
}
Kymo::ErrorStatus KyDbDxfFiler::writeInt8(int code, std::int8_t value)
{
  return writeChecked(code, std::int64_t(value));
}
Kymo::ErrorStatus KyDbDxfFiler::writeUInt8(int code, std::uint8_t value)
{
  return writeChecked(code, std::int64_t(value));
}
Kymo::ErrorStatus KyDbDxfFiler::writeInt16(int code, std::int16_t value)
{
  return writeChecked(code, std::int64_t(value));
}
Kymo::ErrorStatus KyDbDxfFiler::writeInt32(int code, std::int32_t value)
{
  return writeChecked(code, std::int64_t(value));
}
Kymo::ErrorStatus KyDbDxfFiler::writeInt64(int code, std::int64_t value)
{
  return writeChecked(code, value);
}
// The last argument isn't used here or in the point writers below; coordinates and doubles are
// passed on unrounded.
Kymo::ErrorStatus KyDbDxfFiler::writeDouble(int code, double value, int)
{
  return writeChecked(code, value);
}
Kymo::ErrorStatus KyDbDxfFiler::writePoint2d(int code, const KyGePoint2d& value, int)
{
  return writeChecked(code, value);
}
Kymo::ErrorStatus KyDbDxfFiler::writePoint3d(int code, const KyGePoint3d& value, int)
{
  return writeChecked(code, value);
}
Kymo::ErrorStatus KyDbDxfFiler::writeVector3d(int code, const KyGeVector3d& value, int)
{
  return writeChecked(code, KyGePoint3d(value.x, value.y, value.z));
}
Kymo::ErrorStatus KyDbDxfFiler::writeScale3d(int code, const KyGeScale3d& value, int)
{
  return writeChecked(code, KyGePoint3d(value.sx, value.sy, value.sz));
}
Kymo::ErrorStatus KyDbDxfFiler::writeObjectId(int code, KyDbObjectId value)
{
  return writeChecked(code, value);
}
Kymo::ErrorStatus KyDbDxfFiler::writeHandle(int code, KyDbHandle value)
{
  return writeChecked(code, value);
}
// Doesn't go through `writeChecked`: the item is built first and judged by `isWellFormed`, with
// the same order of status, kind, write.
Kymo::ErrorStatus KyDbDxfFiler::writeBytes(int code, const std::vector<std::uint8_t>& value)
{
  if (mStatus != Kymo::eOk)
    return mStatus;
  KyDbDxfItem item{code, value};
  if (!item.isWellFormed()) {
    setError(Kymo::eInvalidDxfCode, "group " + std::to_string(code) + " can't hold that value");
    return mStatus;
  }
  return writeItem(item);
}

// Zero stands for "not kept", whether the table or only the name is unknown.
std::uint64_t KyDbDxfFiler::keptRecord(std::uint64_t table, const std::string& name) const
{
  for (const auto& [kept, names] : mRecordNames)
    if (kept == table) {
      auto found = names.find(name);
      return found == names.end() ? 0 : found->second;
    }
  return 0;
}

void KyDbDxfFiler::keepRecord(std::uint64_t table, const std::string& name, std::uint64_t record)
{
  if (!mKeepRecordNames)
    return;
  auto kept = std::find_if(mRecordNames.begin(), mRecordNames.end(),
                           [&](const auto& names) { return names.first == table; });
  // `insert` returns the position of the new entry, which is needed because the end iterator
  // refers to none.
  if (kept == mRecordNames.end())
    kept = mRecordNames.insert(kept, {table, {}});
  // `emplace` leaves an existing name alone, so for a duplicate name the first record stays.
  kept->second.emplace(name, record);
}

KyDbDxfMemoryFiler::KyDbDxfMemoryFiler(KyDb::FilerType type, KyDbDatabase* database,
                                       std::vector<KyDbDxfItem> items)
    : mType(type), mDatabase(database), mItems(std::move(items))
{
}

Kymo::ErrorStatus KyDbDxfMemoryFiler::readItem(KyDbDxfItem* item)
{
  if (filerStatus() != Kymo::eOk)
    return filerStatus();
  // The end is only returned, not set as the filer's status, so `pushBackItem` followed by another
  // read still works.
  if (atEOF())
    return Kymo::eEndOfFile;
  *item = mItems[mNext++];
  return Kymo::eOk;
}

// Every group an object reads passes here: the end is looked at directly, not
// through the virtual `atEOF`, and as an address (a count would divide by the item's size).
const KyDbDxfItem* KyDbDxfMemoryFiler::lendItem(KyDbDxfItem&)
{
  // The room goes unused: the pointer leads into `mItems` and holds only until the vector changes,
  // for example through `writeItem` or `reset`.
  const KyDbDxfItem* next = mItems.data() + mNext;
  if (filerStatus() != Kymo::eOk || next >= std::to_address(mItems.cend()))
    return nullptr;
  ++mNext;
  return next;
}

Kymo::ErrorStatus KyDbDxfMemoryFiler::writeItem(const KyDbDxfItem& item)
{
  if (filerStatus() != Kymo::eOk)
    return filerStatus();
  mItems.push_back(item);
  return Kymo::eOk;
}

// Only moves the cursor, so it can be repeated back to the first group. At the start it returns an
// error without setting the filer's status.
Kymo::ErrorStatus KyDbDxfMemoryFiler::pushBackItem()
{
  if (mNext == 0)
    return Kymo::eInvalidInput;
  --mNext;
  return Kymo::eOk;
}

// Tries the next marker first, then any unused marker of that name in the whole list, so
// subclasses may be stored in another order than they are read. On success the cursor stands on
// the first group to read.
bool KyDbDxfMemoryFiler::atSubclassData(std::string_view className)
{
  if (filerStatus() != Kymo::eOk)
    return false;
  // A marker entered once doesn't count again, so when a name occurs twice, the second request
  // gets the second section.
  auto isMarker = [this](std::size_t at) {
    return mItems[at].code == KyDbDxfCode::kSubclass &&
           std::ranges::find(mConsumed, at) == mConsumed.end();
  };
  auto enter = [this](std::size_t at) {
    mConsumed.push_back(at);
    mNext = at + 1;
    return true;
  };
  std::size_t next = mNext;
  while (next < mItems.size() && mItems[next].code != KyDbDxfCode::kSubclass)
    ++next;
  if (next < mItems.size() && isMarker(next) && mItems[next].asString() == className)
    return enter(next);
  // `marked` records whether there is any marker at all. `present` also counts used markers, so a
  // class whose section was already read doesn't fall through to the derived-class case below.
  bool marked = false, present = false;
  for (std::size_t at = 0; at < mItems.size(); ++at) {
    if (mItems[at].code != KyDbDxfCode::kSubclass)
      continue;
    marked = true;
    present = present || mItems[at].asString() == className;
    if (isMarker(at) && mItems[at].asString() == className)
      return enter(at);
  }
  // A file filer without any markers is treated as one section, read from the first group.
  if (!marked && mType == KyDb::kFileFiler) {
    mNext = 0;
    return true;
  }
  // A base class without its own marker may read from the section of a class derived from it. Take
  // markers D and E, with D derived from B: asking for B puts the cursor after D but doesn't mark
  // D as used, so asking for D later finds it in the scan from the start.
  if (!present && next < mItems.size()) {
    const KyRxClass* base = kyrxFindClass(std::string(className));
    const KyRxClass* derived = kyrxFindClass(mItems[next].asString());
    if (base && derived && derived != base && derived->isDerivedFrom(base)) {
      mNext = next + 1; // the derived class's reader finds its marker again
      return true;
    }
  }
  // On failure the cursor rests on the next marker, or at the end if there is none; the groups
  // before it are skipped.
  mNext = next;
  return false;
}

// The cursor and the used markers are positions in the list being given away, so they're cleared
// with it. The filer's status isn't touched.
std::vector<KyDbDxfItem> KyDbDxfMemoryFiler::takeItems()
{
  mNext = 0;
  mConsumed.clear();
  return std::move(mItems);
}

void KyDbDxfMemoryFiler::reset(std::vector<KyDbDxfItem> items)
{
  mItems = std::move(items);
  rewind();
}

// The used markers must be forgotten along with the cursor, or a second pass wouldn't find its
// subclasses. Clearing the status lets reading start again after an error.
void KyDbDxfMemoryFiler::rewind()
{
  mNext = 0;
  mConsumed.clear();
  resetFilerStatus();
}
