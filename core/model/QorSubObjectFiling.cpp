// QorSubObjectFiling.cpp - owned implementation objects inside their owner's record.
#include "QorSubObjectFiling.h"

#include "KyDbDxfFiler.h"
#include "KyDbObject.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorClassNumbers.h"
#include "QorCoreTexts.h"
#include "QorFilingConvention.h"

namespace {

constexpr std::int16_t kFirstVersionWithNumbers = 30;
// From kQorSubObjectHeadVersion one head value says whether and how the class
// is named, and carries a flag of the owner's beside it.
enum ClassForm : std::uint8_t { kNoObject = 0, kByNumber = 1, kByName = 2, kFormBits = 3 };
constexpr unsigned kOwnerFlagShift = 2;
// Where a led record's one value holds the class number and the lead; the
// version, a small number, is highest, so that the value packs short.
constexpr unsigned kNumberShift = 8, kLeadHeadShift = 24, kLeadVersionShift = 40, kLedBits = 56;
constexpr int kClassNameGroup = 300;
const char* const kSubObjectStart = "{QOR_SUBOBJECT";
const char* const kSubObjectEnd = "QOR_SUBOBJECT}";
const char* const kNullObject = "{QOR_NULLOBJECT}";

// Sub-objects nest (arrays of objects holding arrays ...); damaged data must
// not be able to nest them deeper than the stack allows.
constexpr int kMaxNesting = 64;
thread_local int gNesting = 0;

// The thread's counter is looked up once a guard.
class NestingGuard {
public:
  NestingGuard() : mDepth(gNesting) { ++mDepth; }
  ~NestingGuard() { --mDepth; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  bool tooDeep() const { return mDepth > kMaxNesting; }

private:
  int& mDepth;
};

void attachToOwner(QorImpObj& subObject, KyDbObject* owner)
{
  // Read again into the object it already holds, it keeps what its owner told it of itself.
  if (!subObject.isHeldBy(owner))
    subObject.setOwnerObject(owner);
}

void attachToOwner(QorImpObj& subObject, KyRxObject* owner)
{
  // Most belong to a drawing object, found in one walk up its classes.
  if (auto* object = KyDbObject::cast(owner))
    subObject.setOwnerObject(object);
  else if (auto* parent = QorImpObj::cast(owner))
    subObject.setParentImp(parent);
}

bool isItem(const KyDbDxfItem& item, const char* text)
{
  return item.code == KyDbDxfCode::kControlString && item.asString() == text;
}

// Reads the fields between the opening marker (already read) and the closing one.
Kymo::ErrorStatus readBracketedSubObject(KyDbDxfFiler* filer, KyRxObject* owner,
                                         std::unique_ptr<QorImpObj>& holder, const KyRxClass* base)
{
  KyDbDxfItem item;
  const Kymo::ErrorStatus read = filer->readItem(&item);
  if (read != Kymo::eOk || item.code != kClassNameGroup) {
    if (read == Kymo::eOk)
      filer->pushBackItem();
    return qorDxfFail(filer, Kymo::eDxfNotSupported, qorCoreMessage(13741, kClassNameGroup));
  }
  if (auto es = qorCreateImpObjectByClassName(item.asString().c_str(), holder, base);
      es != Kymo::eOk)
    return qorDxfFail(filer, es);
  attachToOwner(*holder, owner);
  if (auto es = holder->dxfInFields(filer); es != Kymo::eOk)
    return es;
  if (auto es = filer->readItem(&item); es != Kymo::eOk) {
    kyutPrintf("%s", qorCoreMessage(14044).c_str());
    return qorDxfFail(filer, es);
  }
  if (isItem(item, kSubObjectEnd))
    return filer->filerStatus();
  filer->pushBackItem();
  return qorDxfFail(filer, Kymo::eDxfNotSupported, qorCoreMessage(14045));
}

// A holder of the named class already (an object read again) needs no search by name.
const KyRxClass* classNamed(const std::string& name, const QorImpObj* held)
{
  if (held && held->isA()->name() == name)
    return held->isA();
  return kyrxFindClass(name);
}

// The class a native record names by name (classes without a number are few); null for none.
[[gnu::cold]] const KyRxClass* readClassName(KyDbQdfFiler* filer, const QorImpObj* held)
{
  std::string name;
  filer->readString(&name);
  return classNamed(name, held);
}

// A new object of `cls` in `holder`; most reads keep the one held, so this is out of their way.
// A class that can't be made leaves the holder as it was: its owner keeps an object.
[[gnu::cold]] Kymo::ErrorStatus
makeImpObject(const KyRxClass* cls, std::unique_ptr<QorImpObj>& holder, const QorImpObjMaker* maker)
{
  if (maker && (*maker)(cls, holder))
    return Kymo::eOk;
  std::unique_ptr<KyRxObject> made(cls->create());
  if (!QorImpObj::cast(made.get()))
    return Kymo::eMakeMeProxy;
  holder.reset(static_cast<QorImpObj*>(made.release()));
  return Kymo::eOk;
}

// Makes `holder` hold an object of `cls`, kept when it is one already.
Kymo::ErrorStatus holdImpObjectOf(const KyRxClass* cls, std::unique_ptr<QorImpObj>& holder,
                                  const KyRxClass* base, const QorImpObjMaker* maker = nullptr)
{
  // Checked before anything is created: data must not pick an arbitrary class.
  // Most name the very class expected, which needs no walk up the classes.
  if (!cls || !base || (cls != base && !cls->isDerivedFrom(base)))
    return Kymo::eMakeMeProxy;
  if (holder && holder->isA() == cls) [[likely]]
    return Kymo::eOk;
  return makeImpObject(cls, holder, maker);
}

// The head of a sub-object's record: whether and how its class is named, and the owner's flag.
std::uint8_t headOf(const KyRxClass* cls, bool byNumber, bool ownerFlag)
{
  const std::uint8_t form = !cls ? kNoObject : byNumber ? kByNumber : kByName;
  return std::uint8_t(form | unsigned(ownerFlag) << kOwnerFlagShift);
}

} // namespace

Kymo::ErrorStatus qorQdfOutSubObject(KyDbQdfFiler* filer, const QorImpObj* subObject,
                                     std::int16_t version, bool ownerFlag)
{
  const KyRxClass* cls = subObject ? subObject->isA() : nullptr;
  std::uint16_t number = 0;
  const bool byNumber = cls && qorClassNumber(cls, number) == Kymo::eOk;
  if (version >= kQorSubObjectHeadVersion) {
    filer->writeUInt8(headOf(cls, byNumber, ownerFlag));
  } else {
    filer->writeBool(cls != nullptr);
    if (cls && version >= kFirstVersionWithNumbers)
      filer->writeBool(byNumber);
  }
  if (!cls)
    return filer->filerStatus();
  if (byNumber && version >= kFirstVersionWithNumbers)
    filer->writeUInt16(number);
  else
    filer->writeString(cls->name());
  return subObject->qdfOutFields(filer);
}

Kymo::ErrorStatus qorQdfOutLedSubObject(KyDbQdfFiler* filer, const QorImpObj* subObject,
                                        bool ownerFlag)
{
  const KyRxClass* cls = subObject ? subObject->isA() : nullptr;
  std::uint16_t number = 0;
  const bool byNumber = cls && qorClassNumber(cls, number) == Kymo::eOk;
  QorImpLead lead;
  const bool led = cls && subObject->qdfLead(filer, lead);
  std::uint64_t value = headOf(cls, byNumber, ownerFlag) | std::uint64_t(number) << kNumberShift;
  if (led)
    value |= std::uint64_t(std::uint16_t(lead.version)) << kLeadVersionShift |
             std::uint64_t(lead.head) << kLeadHeadShift;
  filer->writeUInt64(value);
  if (!cls)
    return filer->filerStatus();
  if (!byNumber)
    filer->writeString(cls->name());
  return led ? subObject->qdfOutLed(filer, lead) : subObject->qdfOutFields(filer);
}

namespace {

// Before the head: the presence and, from the numbers on, the choice of a number as Booleans.
[[gnu::cold]] Kymo::ErrorStatus readHeadApart(KyDbQdfFiler* filer, std::int16_t version,
                                              std::uint8_t& form)
{
  bool present = false;
  if (filer->readBool(&present) != Kymo::eOk || !present)
    return filer->filerStatus();
  bool byNumber = false;
  if (version >= kFirstVersionWithNumbers)
    filer->readBool(&byNumber);
  form = byNumber ? kByNumber : kByName;
  return filer->filerStatus();
}

// Whether and how the class is named. A head with a flag the caller does not take is refused.
Kymo::ErrorStatus readHead(KyDbQdfFiler* filer, std::int16_t version, std::uint8_t& form,
                           bool* ownerFlag)
{
  if (version < kQorSubObjectHeadVersion) [[unlikely]]
    return readHeadApart(filer, version, form);
  std::uint8_t head = 0;
  if (filer->readUInt8(&head) != Kymo::eOk)
    return filer->filerStatus();
  form = head & kFormBits;
  const unsigned flag = unsigned(head) >> kOwnerFlagShift;
  if (form == kFormBits || flag > (ownerFlag ? 1u : 0u))
    return qorQdfFail(filer, Kymo::eInvalidInput);
  if (ownerFlag)
    *ownerFlag = flag != 0;
  return Kymo::eOk;
}

// Makes `holder` hold an object of the class a record names by `number` or,
// after it, by name. A number without a class names none; a name without one
// is of a module not loaded.
Kymo::ErrorStatus holdNamedClass(KyDbQdfFiler* filer, std::uint8_t form, std::uint16_t number,
                                 std::unique_ptr<QorImpObj>& holder, const KyRxClass* base,
                                 const QorImpObjMaker* maker = nullptr)
{
  const bool byNumber = form == kByNumber;
  const KyRxClass* cls = nullptr;
  if (byNumber)
    qorClassForNumber(number, cls);
  else
    cls = readClassName(filer, holder.get());
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (!cls && byNumber)
    return qorQdfFail(filer, Kymo::eNoClassName);
  if (auto es = holdImpObjectOf(cls, holder, base, maker); es != Kymo::eOk)
    return qorQdfFail(filer, es);
  return Kymo::eOk;
}

// `Owner` is a drawing object or any object that may hold sub-objects.
template <class Owner>
Kymo::ErrorStatus readSubObject(KyDbQdfFiler* filer, Owner* owner,
                                std::unique_ptr<QorImpObj>& holder, std::int16_t version,
                                const KyRxClass* base, bool* ownerFlag,
                                const QorImpObjMaker* maker = nullptr)
{
  NestingGuard nesting;
  if (nesting.tooDeep())
    return qorQdfFail(filer, Kymo::eInvalidInput);
  std::uint8_t form = kNoObject;
  if (readHead(filer, version, form, ownerFlag) != Kymo::eOk)
    return filer->filerStatus();
  if (form == kNoObject) {
    holder.reset();
    return Kymo::eOk;
  }
  std::uint16_t number = 0;
  if (form == kByNumber)
    filer->readUInt16(&number);
  if (auto es = holdNamedClass(filer, form, number, holder, base, maker); es != Kymo::eOk)
    return es;
  attachToOwner(*holder, owner);
  return holder->qdfInFields(filer);
}

} // namespace

Kymo::ErrorStatus qorQdfInSubObjectOf(KyDbQdfFiler* filer, KyRxObject* owner,
                                      std::unique_ptr<QorImpObj>& holder, std::int16_t version,
                                      const KyRxClass* base, const QorImpObjMaker* maker)
{
  return readSubObject(filer, owner, holder, version, base, nullptr, maker);
}

Kymo::ErrorStatus qorQdfInSubObjectOf(KyDbQdfFiler* filer, KyDbObject* owner,
                                      std::unique_ptr<QorImpObj>& holder, std::int16_t version,
                                      const KyRxClass* base, bool* ownerFlag)
{
  return readSubObject(filer, owner, holder, version, base, ownerFlag);
}

Kymo::ErrorStatus qorQdfInLedSubObject(KyDbQdfFiler* filer, KyDbObject* owner,
                                       std::unique_ptr<QorImpObj>& holder, const KyRxClass* base,
                                       bool& ownerFlag)
{
  NestingGuard nesting;
  if (nesting.tooDeep())
    return qorQdfFail(filer, Kymo::eInvalidInput);
  std::uint64_t value = 0;
  if (filer->readUInt64(&value) != Kymo::eOk)
    return filer->filerStatus();
  const std::uint8_t form = value & kFormBits;
  const auto number = std::uint16_t(value >> kNumberShift);
  const QorImpLead lead{std::int16_t(std::uint16_t(value >> kLeadVersionShift)),
                        std::uint16_t(value >> kLeadHeadShift)};
  // A value that names nothing carries nothing else; a name takes no number,
  // and a head without its lead's version is none.
  const bool sound = form != kFormBits && (value & 0xFF) >> kOwnerFlagShift <= 1 &&
                     value >> kLedBits == 0 && (form != kNoObject || value >> kNumberShift == 0) &&
                     (form != kByName || number == 0) && (lead.version != 0 || lead.head == 0);
  if (!sound)
    return qorQdfFail(filer, Kymo::eInvalidInput,
                      "the head of an implementation object is damaged");
  ownerFlag = (value >> kOwnerFlagShift & 1) != 0;
  if (form == kNoObject) {
    holder.reset();
    return Kymo::eOk;
  }
  if (auto es = holdNamedClass(filer, form, number, holder, base); es != Kymo::eOk)
    return es;
  attachToOwner(*holder, owner);
  return lead.version != 0 ? holder->qdfInLed(filer, lead) : holder->qdfInFields(filer);
}

Kymo::ErrorStatus qorDxfOutSubObject(KyDbDxfFiler* filer, const QorImpObj* subObject)
{
  if (!subObject) {
    filer->writeString(KyDbDxfCode::kControlString, kNullObject);
    return Kymo::eOk;
  }
  filer->writeString(KyDbDxfCode::kControlString, kSubObjectStart);
  filer->writeString(kClassNameGroup, subObject->isA()->name());
  const Kymo::ErrorStatus es = subObject->dxfOutFields(filer);
  filer->writeString(KyDbDxfCode::kControlString, kSubObjectEnd);
  return es;
}

Kymo::ErrorStatus qorDxfInSubObjectOf(KyDbDxfFiler* filer, KyRxObject* owner,
                                      std::unique_ptr<QorImpObj>& holder, const KyRxClass* base,
                                      QorDxfSubObjectFound* found)
{
  NestingGuard nesting;
  if (found)
    *found = QorDxfSubObjectFound::eOther;
  if (nesting.tooDeep())
    return qorDxfFail(filer, Kymo::eInvalidInput);
  KyDbDxfItem item;
  if (auto es = filer->readItem(&item); es != Kymo::eOk)
    return es;
  if (isItem(item, kSubObjectStart)) {
    if (found)
      *found = QorDxfSubObjectFound::eSubObject;
    return readBracketedSubObject(filer, owner, holder, base);
  }
  if (isItem(item, kNullObject)) {
    if (found)
      *found = QorDxfSubObjectFound::eNullObject;
    holder.reset();
    return filer->filerStatus();
  }
  filer->pushBackItem();
  return filer->filerStatus();
}

Kymo::ErrorStatus qorCreateImpObjectByClassName(const char* className,
                                                std::unique_ptr<QorImpObj>& holder,
                                                const KyRxClass* base)
{
  if (!className)
    return Kymo::eNoClassName;
  return holdImpObjectOf(classNamed(className, holder.get()), holder, base);
}
