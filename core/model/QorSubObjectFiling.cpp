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

// The class a native record names by number or by name; null for none.
const KyRxClass* readClass(KyDbQdfFiler* filer, bool byNumber, const QorImpObj* held)
{
  if (!byNumber) {
    std::string name;
    filer->readString(&name);
    return classNamed(name, held);
  }
  std::uint16_t number = 0;
  filer->readUInt16(&number);
  const KyRxClass* cls = nullptr;
  return qorClassForNumber(number, cls) == Kymo::eOk ? cls : nullptr;
}

// Makes `holder` hold an object of `cls`, kept when it is one already.
Kymo::ErrorStatus holdImpObjectOf(const KyRxClass* cls, std::unique_ptr<QorImpObj>& holder,
                                  const KyRxClass* base)
{
  // Checked before anything is created: data must not pick an arbitrary class.
  if (!cls || !base || !cls->isDerivedFrom(base))
    return Kymo::eMakeMeProxy;
  if (holder && holder->isA() == cls)
    return Kymo::eOk;
  holder.reset();
  std::unique_ptr<KyRxObject> made(cls->create());
  if (!QorImpObj::cast(made.get()))
    return Kymo::eMakeMeProxy;
  holder.reset(static_cast<QorImpObj*>(made.release()));
  return Kymo::eOk;
}

} // namespace

Kymo::ErrorStatus qorQdfOutSubObject(KyDbQdfFiler* filer, const QorImpObj* subObject,
                                     std::int16_t version)
{
  if (!subObject)
    return filer->writeBool(false);
  filer->writeBool(true);
  const KyRxClass* cls = subObject->isA();
  std::uint16_t number = 0;
  if (version < kFirstVersionWithNumbers) {
    filer->writeString(cls->name());
  } else if (qorClassNumber(cls, number) == Kymo::eOk) {
    filer->writeBool(true);
    filer->writeUInt16(number);
  } else {
    filer->writeBool(false);
    filer->writeString(cls->name());
  }
  return subObject->qdfOutFields(filer);
}

namespace {

// `Owner` is a drawing object or any object that may hold sub-objects.
template <class Owner>
Kymo::ErrorStatus readSubObject(KyDbQdfFiler* filer, Owner* owner,
                                std::unique_ptr<QorImpObj>& holder, std::int16_t version,
                                const KyRxClass* base)
{
  NestingGuard nesting;
  if (nesting.tooDeep())
    return qorQdfFail(filer, Kymo::eInvalidInput);
  bool present = false;
  if (filer->readBool(&present) != Kymo::eOk)
    return filer->filerStatus();
  if (!present) {
    holder.reset();
    return Kymo::eOk;
  }
  bool byNumber = false;
  if (version >= kFirstVersionWithNumbers)
    filer->readBool(&byNumber);
  const KyRxClass* cls = readClass(filer, byNumber, holder.get());
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // A number without a class names none; a name without one is of a module not loaded.
  if (!cls && byNumber)
    return qorQdfFail(filer, Kymo::eNoClassName);
  if (auto es = holdImpObjectOf(cls, holder, base); es != Kymo::eOk)
    return qorQdfFail(filer, es);
  attachToOwner(*holder, owner);
  return holder->qdfInFields(filer);
}

} // namespace

Kymo::ErrorStatus qorQdfInSubObjectOf(KyDbQdfFiler* filer, KyRxObject* owner,
                                      std::unique_ptr<QorImpObj>& holder, std::int16_t version,
                                      const KyRxClass* base)
{
  return readSubObject(filer, owner, holder, version, base);
}

Kymo::ErrorStatus qorQdfInSubObjectOf(KyDbQdfFiler* filer, KyDbObject* owner,
                                      std::unique_ptr<QorImpObj>& holder, std::int16_t version,
                                      const KyRxClass* base)
{
  return readSubObject(filer, owner, holder, version, base);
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
