// QorOpeningStyles.cpp - door and window styles, their filing and the one
// table of type rules.
#include "QorOpeningStyles.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "KyDbDatabase.h"
#include "KyRxEvent.h"
#include "QorDbProfileDef.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorObjReferenceMap.h"
#include "QorObjRelGraph.h"
#include "QorRelatedChange.h"
#include "QorOpeningShape.h"

// Door and window styles share one values record, and each of the two classes files it at its own
// level through the macro below. Two tables, indexed by type code, decide which types exist, which
// have a leaf and which shapes they take. A change of type, shape or profile, like a record read
// from a filer, is checked whole against those rules before it replaces the stored one. Records
// below level 42 carry their standard sizes inline; these become a collection owned by the style,
// either at once or, during a file read, when the reactor here hears that the read has ended.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbOpenFillerStyle, QorDbDictRecord, 129,
                                   "QOR_OPEN_FILLER_STYLE")
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbDoorStyle, QorDbOpenFillerStyle, 129, "QOR_DOOR_STYLE")
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbWindowStyle, QorDbOpenFillerStyle, 129, "QOR_WINDOW_STYLE")

#define QOR_OPEN_FILLER_STYLE_FILING(CLASS)                                                        \
  Kymo::ErrorStatus CLASS::qdfOutFields(KyDbQdfFiler* filer) const                                 \
  {                                                                                                \
    return qdfOutStyleLevel(filer, kCurrentVersion);                                               \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::qdfInFields(KyDbQdfFiler* filer)                                        \
  {                                                                                                \
    return qdfInStyleLevel(filer, kCurrentVersion, CLASS::desc());                                 \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfOutFields(KyDbDxfFiler* filer) const                                 \
  {                                                                                                \
    return dxfOutStyleLevel(filer, #CLASS, kCurrentVersion);                                       \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfInFields(KyDbDxfFiler* filer)                                        \
  {                                                                                                \
    return dxfInStyleLevel(filer, #CLASS, kCurrentVersion);                                        \
  }
QOR_OPEN_FILLER_STYLE_FILING(QorDbDoorStyle)
QOR_OPEN_FILLER_STYLE_FILING(QorDbWindowStyle)
#undef QOR_OPEN_FILLER_STYLE_FILING

namespace {

// The code must lie in 0 to 31, or the shift is undefined, so callers with a code from outside
// test it first. Code 3 gives 8.
constexpr std::uint32_t shapeBit(int code)
{
  return std::uint32_t(1) << code;
}

// The shapes a door is made in, and the ones that need a plain frame: a
// sliding, folding or rolling door runs in a straight head.
constexpr std::uint32_t kDoorShapes = shapeBit(0) | shapeBit(2) | shapeBit(3) | shapeBit(5) |
                                      shapeBit(6) | shapeBit(7) | shapeBit(10) | shapeBit(13);
// Code 13 is the custom shape, so a type limited to this mask can still take a profile of its own,
// besides shape 0.
constexpr std::uint32_t kPlainShapes = shapeBit(0) | shapeBit(13);
// Fourteen low bits, 16383, for codes 0 to 13. The 14 has to grow with the range of shape codes.
constexpr std::uint32_t kEveryShape = (std::uint32_t(1) << 14) - 1;

/// One type of a family: what it is called, whether it has a leaf size and
/// the shapes it may be made in.
struct QorOpenFillerTypeRule {
  const char* name;
  bool leaf;
  std::uint32_t shapes;
};

// A type's code is its place here plus one: "Uneven" at index 14 is type 15. Styles file that
// code, so entries must not be reordered or removed, and a new type goes at the end with the array
// size raised.
constexpr std::array<QorOpenFillerTypeRule, 20> kDoorTypeRules = {{
    {"Single", false, kDoorShapes},          {"Double", false, kDoorShapes},
    {"Bifold", false, kPlainShapes},         {"Bifold Double", false, kPlainShapes},
    {"Sliding Single", false, kPlainShapes}, {"Sliding Double", false, kPlainShapes},
    {"Pocket", false, kPlainShapes},         {"Dutch Hinged", false, kDoorShapes},
    {"Double Opposing", false, kDoorShapes}, {"Double Dutch", false, kDoorShapes},
    {"Overhead", false, kPlainShapes},       {"Revolving", false, kPlainShapes},
    {"Pivot", false, kDoorShapes},           {"Accordion", false, kPlainShapes},
    {"Uneven", true, kDoorShapes},           {"Uneven Opposing", true, kDoorShapes},
    {"Panel", false, kDoorShapes},           {"Gate", false, kPlainShapes},
    {"Saloon", false, kPlainShapes},         {"Passage", false, kDoorShapes},
}};

// Filed codes depend on the order here too. The two leaf types differ in shapes: "Casement" (2)
// takes every shape, "Double Casement" (8) just codes 0 and 13.
constexpr std::array<QorOpenFillerTypeRule, 15> kWindowTypeRules = {{
    {"Picture", false, kEveryShape},
    {"Casement", true, kEveryShape},
    {"Double Hung", false, kEveryShape},
    {"Awning", false, kEveryShape},
    {"Hopper", false, kEveryShape},
    {"Glider", false, kPlainShapes},
    {"Single Hung", false, kEveryShape},
    {"Double Casement", true, kPlainShapes},
    {"Pivot Horizontal", false, kPlainShapes},
    {"Pivot Vertical", false, kPlainShapes},
    {"Bay", false, kPlainShapes},
    {"Bow", false, kPlainShapes},
    {"Louvered", false, kPlainShapes},
    {"Fixed", false, kEveryShape},
    {"Transom", false, kEveryShape},
}};

// Gives null for a code outside the table, such as 0 or door type 21, so callers test the pointer
// before they use it. Any kind other than kDoor reads the window table.
const QorOpenFillerTypeRule* typeRule(QorOpenFillerKind kind, int type)
{
  if (kind == QorOpenFillerKind::kDoor)
    return type >= 1 && type <= int(kDoorTypeRules.size()) ? &kDoorTypeRules[std::size_t(type - 1)]
                                                           : nullptr;
  return type >= 1 && type <= int(kWindowTypeRules.size())
             ? &kWindowTypeRules[std::size_t(type - 1)]
             : nullptr;
}

/// Why a style's record read was not kept.
const char* keptReadFault(Kymo::ErrorStatus es)
{
  return es == Kymo::eNoDatabase ? "the sizes of an older door or window style need its drawing"
                                 : "a door or window style breaks its type rules";
}

bool isStyleLength(double value)
{
  // Zero passes, as a style may have no stop or sash. The finite test is needed beside the
  // comparison because positive infinity is also >= 0.
  return std::isfinite(value) && value >= 0.0;
}

} // namespace

/// The door and window styles of older drawings being read whose sizes wait
/// for the end of the read to become collections of their own.
class QorFiledSizeMoves : public KyRxEventReactor {
public:
  static QorFiledSizeMoves& instance()
  {
    static QorFiledSizeMoves moves;
    return moves;
  }
  void wait(const QorDbOpenFillerStyle& style)
  {
    // The reactor is registered exactly while the map holds something: here as the first style
    // arrives, and taken off again in take() as the last drawing leaves. Testing before the push
    // keeps it from being registered twice.
    if (mWaiting.empty())
      kyrxEvent()->addReactor(this);
    // Ids are kept, not pointers, since the style is opened afresh for write once the read is
    // over. A style listed twice does no harm: its second adoptFiledSizes() finds nothing waiting
    // and returns eOk.
    mWaiting[style.database()].push_back(style.objectId());
  }
  void fileReadComplete(KyDbDatabase* database) override
  {
    // take() removes the drawing's entry before the first style is opened, so the loop runs over a
    // list of its own and not over the map.
    for (KyDbObjectId id : take(database))
      if (KyDbOpenGuard<QorDbOpenFillerStyle> style(id, KyDbOpenMode::eForWrite); style)
        style->adoptFiledSizes();
  }
  // Nothing is adopted from a read that was given up; the ids are dropped so that the map keeps no
  // key for that drawing.
  void abortFileRead(KyDbDatabase* database) override { take(database); }

private:
  std::vector<KyDbObjectId> take(KyDbDatabase* database)
  {
    const auto found = mWaiting.find(database);
    // A drawing with no waiting styles is normal here, because the events also come for other
    // drawings read in the meantime.
    if (found == mWaiting.end())
      return {};
    std::vector<KyDbObjectId> ids = std::move(found->second);
    mWaiting.erase(found);
    if (mWaiting.empty())
      kyrxEvent()->removeReactor(this);
    return ids;
  }

  // Keyed by drawing, so that the end of one read leaves the styles of another still waiting.
  std::map<const KyDbDatabase*, std::vector<KyDbObjectId>> mWaiting;
};

bool qorIsTypeValidForShape(QorOpenFillerKind kind, int type, int shapeCode)
{
  const QorOpenFillerTypeRule* rule = typeRule(kind, type);
  // The order matters: isValidCode() must pass before shapeBit() shifts by the code. Door type 3
  // in shape 2 tests bit 4 against the plain mask 8193 and fails; door type 1 tests it against
  // 9453, which holds that bit, and passes.
  return rule && QorOpeningShape::isValidCode(shapeCode) && (rule->shapes & shapeBit(shapeCode));
}

bool qorTypeHasLeaf(QorOpenFillerKind kind, int type)
{
  const QorOpenFillerTypeRule* rule = typeRule(kind, type);
  return rule && rule->leaf;
}

const char* qorTypeName(QorOpenFillerKind kind, int type)
{
  const QorOpenFillerTypeRule* rule = typeRule(kind, type);
  // The result is a string literal in either case, never null and not to be freed.
  return rule ? rule->name : "";
}

int qorLastType(QorOpenFillerKind kind)
{
  // Taken from the table sizes, so it follows when a type is added. Codes run from 1 to this
  // number without gaps.
  return kind == QorOpenFillerKind::kDoor ? int(kDoorTypeRules.size())
                                          : int(kWindowTypeRules.size());
}

// Checks what can be judged without knowing the family; whether the type exists and suits the
// shape is left to keepsRules().
bool QorOpenFillerStyleData::isValid() const
{
  for (double length : {frameWidth, frameDepth, stopWidth, stopDepth, doorThickness, sashWidth,
                        sashDepth, glassThickness})
    if (!isStyleLength(length))
      return false;
  // Only a null profile is caught here. That the id names a profile definition is checked in
  // setProfileId().
  const bool customHasProfile = shapeCode != QorOpeningShape::kCustom || !profileId.isNull();
  // The flag is filed as an integer, so a record read may hold something other than 0 or 1 and is
  // then refused.
  return QorOpeningShape::isValidCode(shapeCode) && customHasProfile &&
         (autoFrameDepth == 0 || autoFrameDepth == 1);
}

bool QorDbOpenFillerStyle::keepsRules(const QorOpenFillerStyleData& data) const
{
  // kind() is virtual, so the same record can pass for a door style and fail for a window style:
  // type 20 exists only for doors.
  return data.isValid() && qorIsTypeValidForShape(kind(), data.type, data.shapeCode);
}

// The one way in for changes that touch type, shape or profile. The whole record is judged before
// the style is made writable, so a refused change leaves the style as it was.
Kymo::ErrorStatus QorDbOpenFillerStyle::replace(const QorOpenFillerStyleData& next)
{
  if (!keepsRules(next))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Compared before mData is overwritten, while the old id is still there. getReferences() reports
  // the profile, so a new one must be announced; other changes leave the references alone.
  if (next.profileId != mData.profileId)
    setReferencesChanged();
  mData = next;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbOpenFillerStyle::setType(int type)
{
  return setTypeAndShape(type, mData.shapeCode);
}

Kymo::ErrorStatus QorDbOpenFillerStyle::setShapeCode(int code)
{
  return setTypeAndShape(mData.type, code);
}

Kymo::ErrorStatus QorDbOpenFillerStyle::setTypeAndShape(int type, int code)
{
  // Works on a copy, so both values are judged together. With door type 1 in shape 2, setType(3)
  // is refused because type 3 takes only shapes 0 and 13, while setTypeAndShape(3, 0) passes in
  // one step.
  QorOpenFillerStyleData next = mData;
  next.type = type;
  next.shapeCode = code;
  return replace(next);
}

// The field must be one of the lengths in mData. No rule ties a length to the type, shape or
// another length, so its own range is enough and replace() is not needed.
Kymo::ErrorStatus QorDbOpenFillerStyle::setLength(double& field, double value)
{
  if (!isStyleLength(value))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = value;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbOpenFillerStyle::setAutoFrameDepth(bool on)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Stored as exactly 1 or 0, the two values isValid() accepts.
  mData.autoFrameDepth = on ? 1 : 0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbOpenFillerStyle::setProfileId(KyDbObjectId id)
{
  // Null passes this check and is judged by replace(), which refuses it while the shape is 13. So
  // a style becomes custom by setting the profile first and the shape second, and leaves it in the
  // opposite order.
  if (auto es = qorCheckNullOr<QorDbProfileDef>(id); es != Kymo::eOk)
    return es;
  QorOpenFillerStyleData next = mData;
  next.profileId = id;
  return replace(next);
}

Kymo::ErrorStatus QorDbOpenFillerStyle::standardSizesId(KyDbObjectId& id) const
{
  // Set before the status is chosen, so on eNullObjectId the caller's id is null and not left
  // over.
  id = mData.sizesId;
  return id.isNull() ? Kymo::eNullObjectId : Kymo::eOk;
}

Kymo::ErrorStatus QorDbOpenFillerStyle::attachNewStandardSizes(KyDbObjectId& id)
{
  id = mData.sizesId;
  if (!id.isNull())
    return Kymo::eAlreadyPresent;
  if (!database())
    return Kymo::eNoDatabase;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The style's own id goes along as the owner. sizesId is set only after the add succeeds, so a
  // failure leaves the style with no collection, ready for another attempt.
  if (auto es = database()->addObject(std::make_unique<QorStdSizeCollection>(), id, objectId());
      es != Kymo::eOk)
    return es;
  mData.sizesId = id;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbOpenFillerStyle::subErase(bool erasing)
{
  // The base goes first: if it refuses, the collection has not been touched and still matches the
  // style.
  if (auto es = QorDbDictRecord::subErase(erasing); es != Kymo::eOk)
    return es;
  if (mData.sizesId.isNull())
    return Kymo::eOk;
  // The open below must reach erased objects too, because bringing a style back means un-erasing
  // its collection.
  KyDbObject* sizes = nullptr;
  // A collection already gone (or already as the style goes) asks nothing more.
  if (kyDbOpenObject(sizes, mData.sizesId, KyDbOpenMode::eForWrite, true) != Kymo::eOk)
    return Kymo::eOk;
  // With erasing false and the collection erased, the two differ and erase(false) restores it.
  // When they already agree, nothing is done.
  if (sizes->isErased() != erasing)
    sizes->erase(erasing);
  // This pointer is held without a guard, so it has to be closed by hand.
  return sizes->close();
}

KyRxObject* QorDbOpenFillerStyle::clone() const
{
  // Held in a unique_ptr so that the early returns below free the half-made copy.
  std::unique_ptr<QorDbOpenFillerStyle> copy(QorDbOpenFillerStyle::cast(QorDbDictRecord::clone()));
  if (!copy)
    return nullptr;
  // Cleared so that the copy never names the original's collection; otherwise two styles would own
  // one object, and erasing either would take it from both.
  copy->mData.sizesId = {};
  if (KyDbOpenGuard<QorStdSizeCollection> sizes(mData.sizesId, KyDbOpenMode::eForRead); sizes) {
    copy->mClonedSizes.reset(QorStdSizeCollection::cast(sizes->clone()));
    if (!copy->mClonedSizes)
      return nullptr;
  } else if (mClonedSizes) {
    // Reached when the style has no collection that opens, as with a clone that has not joined a
    // drawing: a clone of a clone takes its sizes from here.
    copy->mClonedSizes.reset(QorStdSizeCollection::cast(mClonedSizes->clone()));
  }
  return copy.release();
}

Kymo::ErrorStatus QorDbOpenFillerStyle::subClose()
{
  // Waits until the clone is in a drawing and open for write, as adoptFiledSizes() needs both.
  // Until then the sizes stay in mClonedSizes.
  if (mClonedSizes && database() && isWriteEnabled()) {
    // Moved to the member that adoptFiledSizes() reads, which also empties mClonedSizes, so a
    // later close does not adopt them again. This has to come before the base closes the style,
    // while sizesId can still be written.
    mFiledSizes = std::move(mClonedSizes);
    if (auto es = adoptFiledSizes(); es != Kymo::eOk)
      return es;
  }
  return QorDbDictRecord::subClose();
}

void QorDbOpenFillerStyle::getReferences(QorObjReferenceMap& map) const
{
  QorDbDictRecord::getReferences(map);
  map.addDisplayReference(mData.profileId);
}

Kymo::ErrorStatus QorDbOpenFillerStyle::message(const KyDbObject* sender, int messageKind,
                                               int relationKind)
{
  // The null test on the profile keeps a sender that has a null id from matching a style without a
  // profile. Whatever is not a change of this profile goes on to the base.
  if (messageKind == QorObjRelGraph::kModified && sender && !mData.profileId.isNull() &&
      sender->objectId() == mData.profileId && !isErased())
    return qorRecordRelatedChange(*this);
  return QorDbDictRecord::message(sender, messageKind, relationKind);
}

Kymo::ErrorStatus QorDbOpenFillerStyle::adoptFiledSizes()
{
  if (!mFiledSizes)
    return Kymo::eOk;
  // Taken out of the member before any check, so the adoption is tried once: a later call finds
  // nothing and returns eOk.
  std::unique_ptr<QorStdSizeCollection> filed = std::move(mFiledSizes);
  if (!database())
    return Kymo::eNoDatabase;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // A style that owns a collection already keeps it, with the sizes read.
  if (KyDbOpenGuard<QorStdSizeCollection> owned(mData.sizesId, KyDbOpenMode::eForWrite); owned)
    return owned->copyFrom(filed.get());
  KyDbObjectId id;
  if (auto es = database()->addObject(std::move(filed), id, objectId()); es != Kymo::eOk)
    return es;
  mData.sizesId = id;
  return Kymo::eOk;
}

bool QorDbOpenFillerStyle::hasRise() const
{
  // The style holds no opening size, so fixed numbers fill the other arguments and only the shape
  // code comes from the style.
  return QorOpeningShape(mData.shapeCode, 1.0, 1.0, 0.0, 0.0, 0.0, 1).hasRise();
}

Kymo::ErrorStatus QorDbOpenFillerStyle::qdfOutFields(KyDbQdfFiler* filer) const
{
  // Adds nothing at this level. Door and window styles call QorDbDictRecord directly from their
  // style-level methods and pass this one by, so a value filed here would not reach their records.
  return QorDbDictRecord::qdfOutFields(filer);
}

Kymo::ErrorStatus QorDbOpenFillerStyle::qdfInFields(KyDbQdfFiler* filer)
{
  return QorDbDictRecord::qdfInFields(filer);
}

Kymo::ErrorStatus QorDbOpenFillerStyle::dxfOutFields(KyDbDxfFiler* filer) const
{
  return QorDbDictRecord::dxfOutFields(filer);
}

Kymo::ErrorStatus QorDbOpenFillerStyle::dxfInFields(KyDbDxfFiler* filer)
{
  return QorDbDictRecord::dxfInFields(filer);
}

Kymo::ErrorStatus QorDbOpenFillerStyle::qdfOutStyleLevel(KyDbQdfFiler* filer,
                                                         std::int16_t version) const
{
  return qorQdfOutLevel(
      filer, version, [&] { return QorDbDictRecord::qdfOutFields(filer); }, mData);
}

Kymo::ErrorStatus QorDbOpenFillerStyle::qdfInStyleLevel(KyDbQdfFiler* filer, std::int16_t version,
                                                        const KyRxClass* level)
{
  QorQdfInFieldsGuard guard(filer, this, level);
  // Starts as the current version and is replaced by the level found in the record, which then
  // decides the layout to read.
  std::int16_t filed = version;
  if (auto es = qorQdfInVersionLevel(
          filer, version, [&] { return QorDbDictRecord::qdfInFields(filer); },
          [&](std::int16_t read) {
            filed = read;
            setVersion(read);
          });
      es != Kymo::eOk)
    return es;
  // Read into a local, so a record that fails part way or breaks the rules leaves mData unchanged.
  QorOpenFillerStyleRecordWithSizes read;
  // A record of level 41 has the values followed by the sizes themselves; one of level 42 has the
  // values followed by the id of the owned collection. Reading with the wrong layout would
  // misplace all that follows the profile id.
  const bool older = filed < kQorOwnedSizesVersion;
  if (auto es = older ? qorQdfInData(filer, filed, read) : qorQdfInData(filer, filed, read.data);
      es != Kymo::eOk)
    return es;
  // Only a file filer puts the adoption off; with any other filer type the sizes are adopted
  // within this call.
  if (auto es = keepRead(std::move(read.data), std::move(read.sizes), older,
                         filer->filerType() == KyDb::kFileFiler);
      es != Kymo::eOk)
    return qorQdfFail(filer, es, keptReadFault(es));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbOpenFillerStyle::dxfOutStyleLevel(KyDbDxfFiler* filer, const char* className,
                                                         std::int16_t version) const
{
  return qorDxfOutLevel(
      filer, className, version, [&] { return QorDbDictRecord::dxfOutFields(filer); }, mData);
}

Kymo::ErrorStatus QorDbOpenFillerStyle::dxfInStyleLevel(KyDbDxfFiler* filer, const char* className,
                                                        std::int16_t version)
{
  std::int16_t filed = version;
  if (auto es = qorDxfInVersionLevel(
          filer, className, version, [&] { return QorDbDictRecord::dxfInFields(filer); },
          [&](std::int16_t read) {
            filed = read;
            setVersion(read);
          });
      es != Kymo::eOk)
    return es;
  // Same steps and the same level test as qdfInStyleLevel(), so a change to the layout choice
  // belongs in both.
  QorOpenFillerStyleRecordWithSizes read;
  const bool older = filed < kQorOwnedSizesVersion;
  if (auto es = older ? qorDxfInData(filer, filed, read) : qorDxfInData(filer, filed, read.data);
      es != Kymo::eOk)
    return es;
  if (auto es = keepRead(std::move(read.data), std::move(read.sizes), older,
                         filer->filerType() == KyDb::kFileFiler);
      es != Kymo::eOk)
    return qorDxfFail(filer, es, keptReadFault(es));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbOpenFillerStyle::keepRead(QorOpenFillerStyleData read, QorStdSizeList sizes,
                                                 bool older, bool fileRead)
{
  // Comes before any member is touched, so a refused record leaves the style's values, references
  // and waiting sizes alone.
  if (!keepsRules(read))
    return Kymo::eInvalidInput;
  // An older record names no collection: one the style owns stays its own.
  if (older)
    read.sizesId = mData.sizesId;
  std::unique_ptr<QorStdSizeCollection> filed;
  // Only a record with inline sizes needs a drawing, since a collection can be owned only there.
  // Without sizes, a style outside a drawing reads normally.
  if (!sizes.sizes.empty()) {
    if (!database())
      return Kymo::eNoDatabase;
    filed = std::make_unique<QorStdSizeCollection>(std::move(sizes));
  }
  if (read.profileId != mData.profileId)
    setReferencesChanged();
  mData = std::move(read);
  // Assigned even when null, so sizes still waiting from an earlier read do not outlive the record
  // they came with.
  mFiledSizes = std::move(filed);
  if (!mFiledSizes)
    return Kymo::eOk;
  // A collection added while a file is read could take a handle that the
  // file gives to one of its own objects later.
  if (!fileRead)
    return adoptFiledSizes();
  // The sizes stay in mFiledSizes, and sizesId keeps its present value, until fileReadComplete()
  // opens the style again.
  QorFiledSizeMoves::instance().wait(*this);
  return Kymo::eOk;
}
