// KyDbObject.cpp - object identity, open modes, erase, xdata and base filing.
#include "KyDbObject.h"

#include <algorithm>
#include <array>
#include <span>

#include "KyDbAccess.h"
#include "KyDbDictionary.h"
#include "KyDbEntity.h"
#include "KyDbIdMapping.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyRxHost.h"

// Gives every database object its identity, its open and close rules, notifications, xdata and the
// base part of its filing. A change passes through assertWriteEnabled(), which records undo and
// announces the first modification; close() later sends the closing notices. Rarely needed data
// sits in an Extras block made on demand, and a single transient reactor is kept in the slot
// without one. Copying and id translation both work by filing an object to memory and reading it
// back, so they depend on qdfOutFields and qdfInFields agreeing. The rest opens objects by id,
// files xdata items and steps through id lists.
KYRX_DEFINE_MEMBERS(KyDbObjectReactor, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyDbObject, KyRxObject, 0, nullptr)

struct KyDbObject::Extras {
  /// An object's transient reactors in the order added. Nearly every watched
  /// object has one or two: those stay in place, without an allocation of their own.
  class ReactorList {
  public:
    // The span points into the array or the vector, so adding or removing a reactor can leave it
    // dangling. One of the two stores is in use at a time.
    std::span<KyDbObjectReactor* const> items() const
    {
      if (mMore.empty())
        return {mFew.data(), mFewCount};
      return mMore;
    }
    bool contains(const KyDbObjectReactor* reactor) const
    {
      return std::ranges::find(items(), reactor) != items().end();
    }
    void add(KyDbObjectReactor* reactor)
    {
      if (mMore.empty() && mFewCount < mFew.size()) {
        mFew[mFewCount++] = reactor;
        return;
      }
      // The third reactor moves the list to the vector: with A and B in place, adding C gives
      // mMore = {A, B, C} and mFewCount = 0. The list stays there until the vector is empty again.
      if (mMore.empty()) {
        mMore.assign(mFew.begin(), mFew.begin() + mFewCount);
        mFewCount = 0;
      }
      mMore.push_back(reactor);
    }
    // Both stores are searched; the one not in use is empty, so nothing happens there. Order is
    // kept among those that remain.
    void remove(const KyDbObjectReactor* reactor)
    {
      std::erase(mMore, reactor);
      const auto kept = std::remove(mFew.begin(), mFew.begin() + mFewCount, reactor);
      mFewCount = static_cast<std::uint8_t>(kept - mFew.begin());
    }

  private:
    // Only the first mFewCount entries count; those after them may be left over from removed
    // reactors.
    std::array<KyDbObjectReactor*, 2> mFew{};
    std::uint8_t mFewCount = 0;
    std::vector<KyDbObjectReactor*> mMore; // all of them, once a third was added
  };

  // One flat list: each application's name item, followed by that application's items.
  std::vector<KyDbDxfItem> xdata;
  // A handle in the object's own drawing; 0 means there is none.
  std::uint64_t extensionDictionary = 0;
  ReactorList reactors;
  /// Handles of the persistent reactors, in the order attached.
  std::vector<std::uint64_t> persistentReactors;
  /// The drawing of the owner given to an object in no drawing yet.
  std::uint32_t ownerDatabase = 0;
  /// Notify-opens made while the object was open for write and not closed yet.
  std::uint8_t notifiersDuringWrite = 0;
  /// The read- and notify-opens not closed yet, in the order made (true for a
  /// notify), kept only while both kinds are open: a close ends the latest.
  std::vector<bool> opensInOrder;
};

// Leaves mNotifiers alone. close() takes one off both counts, so the two have to be raised
// together.
void KyDbAccess::openedForNotifyDuringWrite(KyDbObject& object)
{
  ++object.extras().notifiersDuringWrite;
}

// While the opens are all of one kind the counts are enough, and no Extras block is made. The
// order list begins with the first open of the other kind: two reads and then a notify give
// {false, false, true}, and the next close ends the notify.
void KyDbAccess::openedForReadOrNotify(KyDbObject& object, bool notify)
{
  const std::uint8_t others = notify ? object.mReaders : object.mNotifiers;
  if (KyDbObject::Extras* extras = object.mExtras.get(); extras && !extras->opensInOrder.empty()) {
    extras->opensInOrder.push_back(notify);
  } else if (others > 0) {
    // The first open of the other kind: all before it were of one kind.
    std::vector<bool>& order = object.extras().opensInOrder;
    order.assign(others, !notify);
    order.push_back(notify);
  }
  // Raised last, because the count of the other kind is read above as it stood before this open.
  ++(notify ? object.mNotifiers : object.mReaders);
}

// Empty parts leave no double space: "A", "", "C" and "" print as "A C". The text goes through
// "%s", so a percent sign in a name isn't taken as a format.
void KyDbAuditInfo::printError(const std::string& name, const std::string& value,
                               const std::string& validation, const std::string& defaultValue) const
{
  std::string line;
  for (const std::string* part : {&name, &value, &validation, &defaultValue})
    if (!part->empty())
      line += (line.empty() ? "" : " ") + *part;
  kyutPrintf("%s\n", line.c_str());
}

// Only for an object that has its Extras block. A lone reactor lives in the slot itself, where
// get() gives null.
std::span<KyDbObjectReactor* const> KyDbAccess::reactors(const KyDbObject& object)
{
  return object.mExtras.get()->reactors.items();
}

// Stores the list without checks, undo or notices. Empty xdata for an object without Extras makes
// no block just to hold nothing.
void KyDbAccess::setXData(KyDbObject& object, std::vector<KyDbDxfItem> xdata)
{
  if (!xdata.empty() || object.mExtras.get())
    object.extras().xdata = std::move(xdata);
}

// If either object has an Extras block, both get one, since the swap needs a list on each side.
void KyDbAccess::tradePersistentReactors(KyDbObject& a, KyDbObject& b)
{
  if (a.mExtras.get() || b.mExtras.get())
    std::swap(a.extras().persistentReactors, b.extras().persistentReactors);
}

// The replacement takes over the original's drawing, handle and owner, so ids that led to the
// original fit it too. Transient reactors are not carried over, and xdata only on request.
void KyDbAccess::standIn(KyDbObject& replacement, const KyDbObject& original, bool withXData)
{
  attach(replacement, original.mDatabase, original.mHandle);
  replacement.mOwner = original.mOwner;
  const KyDbObject::Extras* extras = original.mExtras.get();
  if (!extras)
    return;
  replacement.extras().extensionDictionary = extras->extensionDictionary;
  replacement.extras().persistentReactors = extras->persistentReactors;
  if (withXData)
    replacement.extras().xdata = extras->xdata;
}

KyDbObject::KyDbObject() = default;
KyDbObject::~KyDbObject() = default;

// A lone reactor isn't owned: get() gives null for it, and deleting null does nothing.
KyDbObject::ExtrasSlot::~ExtrasSlot()
{
  delete get();
}

// The slot holds one of three things: 0 for nothing, the address of an Extras block, or a
// reactor's address with kReactorBit set.
KyDbObject::Extras* KyDbObject::ExtrasSlot::get() const
{
  return mBits & kReactorBit ? nullptr : reinterpret_cast<Extras*>(mBits);
}

KyDbObject::Extras& KyDbObject::ExtrasSlot::make()
{
  if (Extras* extras = get())
    return *extras;
  // The lone reactor is moved into the new list before mBits is overwritten, as the slot holds the
  // only record of it. Until release() the block is owned here, so an exception can't leak it.
  auto extras = std::make_unique<Extras>();
  if (KyDbObjectReactor* lone = loneReactor())
    extras->reactors.add(lone);
  mBits = reinterpret_cast<std::uintptr_t>(extras.release());
  return *get();
}

KyDbObjectReactor* KyDbObject::ExtrasSlot::loneReactor() const
{
  return mBits & kReactorBit ? reinterpret_cast<KyDbObjectReactor*>(mBits & ~kReactorBit) : nullptr;
}

bool KyDbObject::ExtrasSlot::keepLoneReactor(KyDbObjectReactor* reactor)
{
  // The alignment keeps the low bit of a reactor's address at 0, which leaves it free to serve as
  // the mark.
  static_assert(alignof(KyDbObjectReactor) > kReactorBit);
  // Refuses whenever the slot is taken, whether by another reactor or by an Extras block.
  if (mBits)
    return false;
  mBits = reinterpret_cast<std::uintptr_t>(reactor) | kReactorBit;
  return true;
}

KyDbObject::Extras& KyDbObject::extras()
{
  return mExtras.make();
}

// Copies by filing: the object is written to memory and a new object of the same class reads it.
// The result is null if the class can't create one or if either step fails. A field that a class
// doesn't file is therefore not copied.
KyRxObject* KyDbObject::clone() const
{
  std::unique_ptr<KyRxObject> made(isA() ? isA()->create() : nullptr);
  auto* copy = KyDbObject::cast(made.get());
  if (!copy)
    return nullptr;
  // The ids an object in memory holds are of the drawing its owner is in.
  KyDbDatabase* ids = mDatabase ? mDatabase : ownerId().isNull() ? nullptr : ownerId().database();
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, ids);
  if (qdfOutFields(&filer) != Kymo::eOk)
    return nullptr;
  filer.rewind();
  if (copy->qdfInFields(&filer) != Kymo::eOk)
    return nullptr;
  // The copy belongs nowhere yet and shares no extension dictionary.
  copy->mOwner = 0;
  // Xdata and persistent reactor handles stay with the copy.
  if (Extras* extras = copy->mExtras.get())
    extras->extensionDictionary = extras->ownerDatabase = 0;
  return made.release();
}

KyDbObjectId KyDbObject::objectId() const
{
  // Asked several times over by each change: the drawing's serial is read in place.
  return mDatabase ? KyDbObjectId(KyDbAccess::contents(*mDatabase).serial, KyDbHandle(mHandle))
                   : KyDbObjectId();
}

// Only a handle is stored, so the drawing must come from elsewhere: the object's own drawing, or
// the one remembered in Extras for an object still in memory. With neither, the id is null.
KyDbObjectId KyDbObject::ownerId() const
{
  if (mDatabase)
    return KyDbObjectId(mDatabase->serial(), KyDbHandle(mOwner));
  const Extras* extras = mExtras.get();
  return extras && extras->ownerDatabase ? KyDbObjectId(extras->ownerDatabase, KyDbHandle(mOwner))
                                         : KyDbObjectId();
}

Kymo::ErrorStatus KyDbObject::setOwnerId(KyDbObjectId owner)
{
  // An object in a drawing can't be owned from another one. A null owner is let through.
  if (mDatabase && !owner.isNull() && owner.database() != mDatabase)
    return Kymo::eWrongDatabase;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mOwner = owner.handle().value();
  // An object in memory keeps the owner's drawing too: the drawing it is meant for.
  if (!mDatabase && (!owner.isNull() || mExtras.get()))
    extras().ownerDatabase = owner.databaseSerial();
  return Kymo::eOk;
}

// An object in no drawing has no open state and can always be read; any kind of open is enough for
// one that is in a drawing.
bool KyDbObject::isReadEnabled() const
{
  return !mDatabase || mReaders > 0 || mNotifiers > 0 || (mFlags & kWriter);
}

Kymo::ErrorStatus KyDbObject::assertReadEnabled() const
{
  return isReadEnabled() ? Kymo::eOk : Kymo::eNotApplicable;
}

// Call this before changing a field, because the undo record has to be made from the old state.
// For an object in memory it does nothing and succeeds.
Kymo::ErrorStatus KyDbObject::assertWriteEnabled(bool autoUndo, bool recordModified)
{
  if (!mDatabase)
    return Kymo::eOk;
  if (!(mFlags & kWriter))
    return Kymo::eWasOpenForRead;
  if (autoUndo && !(mFlags & kUndoOff))
    kydbRecordChange(*mDatabase, *this);
  if (recordModified && !(mFlags & kModified)) {
    // Set before the notices go out, so a reactor that comes back here doesn't set them off again.
    // The flag lasts until the write closes, which gives one round of notices for each write
    // however many fields change.
    mFlags |= kModified;
    // Suppressing undo silences these opening notices only; kModified is still set, so modified()
    // is sent on closing.
    if (!KyDbAccess::contents(*mDatabase).suppressUndo) {
      KyDbAccess::notifyObject(*this, [this](KyDbObjectReactor& r) { r.openedForModify(this); });
      KyDbAccess::notifyDatabase(
          *this, [this](KyDbDatabaseReactor& r) { r.objectOpenedForModify(mDatabase, this); });
    }
  }
  return Kymo::eOk;
}

// Stops only the undo record. Changes are still marked as modified and announced.
void KyDbObject::disableUndoRecording(bool disable)
{
  mFlags = disable ? (mFlags | kUndoOff) : (mFlags & ~kUndoOff);
}

void KyDbObject::sendCloseNotifications()
{
  const bool modified = mFlags & kModified;
  // The writer ends before the reactors are told; what they need to know was saved in `modified`
  // just above.
  mFlags &= ~(kWriter | kModified);
  if (Extras* extras = mExtras.get())
    extras->notifiersDuringWrite = 0;
  // While this is set, upgradeOpen() refuses, so a reactor can't turn its look at the object into
  // a write.
  mFlags |= kNotifying;
  if (modified) {
    KyDbAccess::notifyObject(*this, [this](KyDbObjectReactor& r) { r.modified(this); });
    KyDbAccess::notifyDatabase(
        *this, [this](KyDbDatabaseReactor& r) { r.objectModified(mDatabase, this); });
  }
  // objectClosed gets the id rather than the object, and comes after the modified notices.
  const KyDbObjectId id = objectId();
  KyDbAccess::notifyObject(*this, [id](KyDbObjectReactor& r) { r.objectClosed(id); });
  mFlags &= ~kNotifying;
}

// Ends one open, the latest one. A write runs subClose() and the notices, a read runs subClose()
// alone, and a notify-open runs neither. An object in no drawing, or not open at all, gives
// eNotApplicable.
Kymo::ErrorStatus KyDbObject::close()
{
  if (!mDatabase)
    return Kymo::eNotApplicable;
  if (mFlags & kWriter) {
    // Opens close in the reverse order: a notify-open made during the write
    // closes first (a reactor looking at the object while its writer works).
    if (Extras* extras = mExtras.get(); extras && extras->notifiersDuringWrite > 0) {
      --extras->notifiersDuringWrite;
      --mNotifiers;
      return Kymo::eOk;
    }
    // subClose() runs while the object still counts as open for write. Its status is returned, but
    // the write ends even if it reports a failure.
    const Kymo::ErrorStatus es = subClose();
    sendCloseNotifications();
    return es;
  }
  // Without an order list, all opens are of one kind, so the counts alone tell which to end.
  bool notify = mReaders == 0;
  if (Extras* extras = mExtras.get(); extras && !extras->opensInOrder.empty()) {
    // A caller's read survives a reactor's notify-open and close on top of it.
    notify = extras->opensInOrder.back();
    extras->opensInOrder.pop_back();
  }
  if (!notify && mReaders > 0) {
    --mReaders;
    forgetOpenOrderOfOneKind();
    return subClose();
  }
  if (mNotifiers > 0) {
    --mNotifiers;
    forgetOpenOrderOfOneKind();
    return Kymo::eOk;
  }
  return Kymo::eNotApplicable;
}

// Once one kind is down to zero the order no longer matters. The list must then be emptied, or the
// next open would add to an outdated one.
void KyDbObject::forgetOpenOrderOfOneKind()
{
  if (Extras* extras = mExtras.get(); extras && (mReaders == 0 || mNotifiers == 0))
    extras->opensInOrder.clear();
}

// Turns the caller's own open into the write, so it is taken off its count and a single close()
// ends it. A second reader blocks the upgrade, since it would see the object change under it.
Kymo::ErrorStatus KyDbObject::upgradeOpen()
{
  if (mFlags & kWriter)
    return Kymo::eWasOpenForWrite;
  if (mFlags & kNotifying)
    return Kymo::eWasOpenForNotify;
  if (mReaders > 1)
    return Kymo::eWasOpenForRead;
  if (mReaders == 1)
    --mReaders;
  else if (mNotifiers > 0)
    --mNotifiers;
  else
    return Kymo::eNotApplicable;
  forgetOpenOrderOfOneKind();
  mFlags |= kWriter;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbObject::downgradeOpen()
{
  if (!(mFlags & kWriter))
    return Kymo::eNotApplicable;
  // The write ends with its full set of notices, just as on close(), and the caller then holds one
  // read. subClose() is not called.
  sendCloseNotifications();
  ++mReaders;
  return Kymo::eOk;
}

// Also brings an erased object back when `erasing` is false. Asking for the state it is already in
// is an error, not a silent success.
Kymo::ErrorStatus KyDbObject::erase(bool erasing)
{
  if (isErased() == erasing)
    return erasing ? Kymo::eWasErased : Kymo::eNotApplicable;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Runs before the erased mark is set, so a class that overrides subErase() can refuse and leave
  // this object's state as it was.
  if (auto es = subErase(erasing); es != Kymo::eOk)
    return es;
  KyDbAccess::setErased(*this, erasing);
  KyDbAccess::notifyObject(*this,
                           [this, erasing](KyDbObjectReactor& r) { r.erased(this, erasing); });
  KyDbAccess::notifyDatabase(
      *this, [this, erasing](KyDbDatabaseReactor& r) { r.objectErased(mDatabase, this, erasing); });
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbObject::subOpen(KyDbOpenMode)
{
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbObject::subClose()
{
  return Kymo::eOk;
}

// An owned extension dictionary shares the fate of its owner.
Kymo::ErrorStatus KyDbObject::subErase(bool erasing)
{
  const KyDbObjectId dictionary = extensionDictionary();
  if (dictionary.isNull())
    return Kymo::eOk;
  // Opened with erased objects allowed, as otherwise bringing the owner back could not reach its
  // erased dictionary. A dictionary that can't be opened, or is already in the wanted state,
  // doesn't hold up the owner.
  KyDbOpenGuard<KyDbObject> owned(dictionary, KyDbOpenMode::eForWrite, true);
  if (owned.status() != Kymo::eOk || owned->isErased() == erasing)
    return Kymo::eOk;
  return owned->erase(erasing);
}

Kymo::ErrorStatus KyDbObject::audit(KyDbAuditInfo* info)
{
  // Works in the first pass only. An owner handle of 0 means no owner was given, which isn't
  // counted as an error.
  if (!info || info->pass() != 1 || !mDatabase || mOwner == 0 ||
      KyDbAccess::object(*mDatabase, mOwner))
    return Kymo::eOk;
  // Nothing reaches an object whose owner is gone: a fix erases it.
  info->errorsFound(1);
  // erase() needs the object open for write. If it fails, the error is counted as found but not as
  // fixed.
  const bool fix = info->fixErrors() && erase() == Kymo::eOk;
  info->printError(isA()->name() + " " + handle().text(), "owner " + ownerId().text(), "missing",
                   fix ? "Erased" : "");
  if (fix)
    info->errorsFixed(1);
  return Kymo::eOk;
}

// Null for an object in no drawing, even if a handle is stored, because the handle means nothing
// without one.
KyDbObjectId KyDbObject::extensionDictionary() const
{
  const Extras* extras = mExtras.get();
  if (!extras || !extras->extensionDictionary || !mDatabase)
    return {};
  return KyDbObjectId(mDatabase->serial(), KyDbHandle(extras->extensionDictionary));
}

Kymo::ErrorStatus KyDbObject::createExtensionDictionary()
{
  if (!mDatabase)
    return Kymo::eNoDatabase;
  if (!extensionDictionary().isNull())
    return Kymo::eAlreadyPresent;
  // Asked before the dictionary is added, so an object not open for write leaves no stray
  // dictionary in the drawing.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  KyDbObjectId id;
  if (auto es = mDatabase->addObject(std::make_unique<KyDbDictionary>(), id, objectId());
      es != Kymo::eOk)
    return es;
  extras().extensionDictionary = id.handle().value();
  return Kymo::eOk;
}

// Gives a reference, not a copy; the shared empty list lets callers go through an object without
// Extras in the same way.
const std::vector<KyDbDxfItem>& KyDbObject::xDataItems() const
{
  static const std::vector<KyDbDxfItem> kNone;
  const Extras* extras = mExtras.get();
  return extras ? extras->xdata : kNone;
}

KyResBufPtr KyDbObject::xData(const std::string& app) const
{
  const std::vector<KyDbDxfItem>& all = xDataItems();
  if (app.empty())
    return kyutItemsToRb(all);
  std::vector<KyDbDxfItem> picked;
  bool inApp = false;
  for (const KyDbDxfItem& item : all) {
    // Each application name switches picking on or off until the next one, and the matching name
    // item is itself picked. An empty `app` takes everything instead.
    if (item.code == KyDbDxfCode::kXdataAppName)
      inApp = kydbSymbolNamesEqual(item.asString(), app);
    if (inApp)
      picked.push_back(item);
  }
  return kyutItemsToRb(picked);
}

namespace {
using Groups = std::vector<std::vector<KyDbDxfItem>>;

// Splits xdata into one group per application; eInvalidInput for a chain that
// doesn't start with an application name or carries a non-xdata code.
Kymo::ErrorStatus splitByApp(const std::vector<KyDbDxfItem>& items, Groups& groups)
{
  for (const KyDbDxfItem& item : items) {
    if (item.code == KyDbDxfCode::kXdataAppName) {
      groups.push_back({item});
      continue;
    }
    if (groups.empty() || item.code < KyDbDxfCode::kXdataString ||
        item.code > KyDbDxfCode::kXdataLast)
      return Kymo::eInvalidInput;
    groups.back().push_back(item);
  }
  return Kymo::eOk;
}

bool bracesBalance(const std::vector<KyDbDxfItem>& group)
{
  int depth = 0;
  for (const KyDbDxfItem& item : group) {
    if (item.code != KyDbDxfCode::kXdataControl)
      continue;
    // A control string that is neither brace adds 100000, which puts the depth over the limit and
    // fails the group. "{", "}" goes 1, 0 and passes; a leading "}" goes to -1 and fails.
    depth += item.asString() == "{" ? 1 : item.asString() == "}" ? -1 : 100000;
    if (depth < 0 || depth > 1000)
      return false;
  }
  return depth == 0;
}
} // namespace

// Replaces xdata application by application: the applications named in the chain get new items and
// the others keep theirs. All checks come before the write, so a chain that is refused changes
// nothing.
Kymo::ErrorStatus KyDbObject::setXData(const resbuf* chain)
{
  std::vector<KyDbDxfItem> items;
  if (auto es = kyutRbToItems(chain, items); es != Kymo::eOk)
    return es;
  Groups incoming, present;
  if (splitByApp(items, incoming) != Kymo::eOk)
    return Kymo::eInvalidInput;
  for (const auto& group : incoming) {
    if (!bracesBalance(group))
      return Kymo::eInvalidInput;
    // An object in no drawing has no table of registered applications to check against, so any
    // name passes.
    if (mDatabase && !kydbIsRegAppRegistered(*mDatabase, group.front().asString()))
      return Kymo::eKeyNotFound;
  }
  // An empty chain is no change: it neither needs an open for write nor marks the object as
  // modified.
  if (incoming.empty())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  splitByApp(xDataItems(), present);
  // If the chain names an application twice, the later group wins, because the first is already in
  // `present` when the second is looked up.
  for (auto& group : incoming) {
    auto same = std::find_if(present.begin(), present.end(), [&](const auto& p) {
      return kydbSymbolNamesEqual(p.front().asString(), group.front().asString());
    });
    if (same != present.end())
      *same = std::move(group);
    else
      present.push_back(std::move(group));
  }
  std::vector<KyDbDxfItem>& stored = extras().xdata;
  stored.clear();
  // A group with nothing but its name is dropped, which is how a caller removes an application's
  // xdata. `present` holds copies, so clearing `stored` first loses nothing.
  for (const auto& group : present)
    if (group.size() > 1)
      stored.insert(stored.end(), group.begin(), group.end());
  KyDbAccess::notifyObject(*this, [this](KyDbObjectReactor& r) { r.modifiedXData(this); });
  return Kymo::eOk;
}

// The first reactor goes into the slot, and a second, different one moves both into an Extras
// list. Null and repeated reactors are ignored.
void KyDbObject::addReactor(KyDbObjectReactor* reactor)
{
  if (!reactor || mExtras.loneReactor() == reactor || mExtras.keepLoneReactor(reactor))
    return;
  Extras::ReactorList& reactors = extras().reactors;
  if (!reactors.contains(reactor))
    reactors.add(reactor);
}

void KyDbObject::removeReactor(KyDbObjectReactor* reactor)
{
  // The null test matters: loneReactor() is null when there is no lone reactor, so a null argument
  // would match it.
  if (reactor && mExtras.loneReactor() == reactor)
    mExtras.dropLoneReactor();
  else if (Extras* extras = mExtras.get())
    extras->reactors.remove(reactor);
}

Kymo::ErrorStatus KyDbObject::addPersistentReactor(KyDbObjectId reactor)
{
  if (reactor.isNull())
    return Kymo::eNullObjectId;
  // Only the handle is kept, and it is later read as one of this object's drawing; an id from
  // elsewhere would come to mean a different object.
  if (reactor.database() != mDatabase)
    return Kymo::eWrongDatabase;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  auto& attached = extras().persistentReactors;
  // Attaching a reactor twice succeeds but keeps a single entry.
  if (std::find(attached.begin(), attached.end(), reactor.handle().value()) == attached.end())
    attached.push_back(reactor.handle().value());
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbObject::removePersistentReactor(KyDbObjectId reactor)
{
  const KyDbObjectIdArray attached = getPersistentReactors();
  // Looked up before asking for write, so an unknown reactor doesn't mark the object as modified.
  // An object in no drawing lists none and ends here as well.
  if (std::find(attached.begin(), attached.end(), reactor) == attached.end())
    return Kymo::eKeyNotFound;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  std::erase(extras().persistentReactors, reactor.handle().value());
  return Kymo::eOk;
}

KyDbObjectIdArray KyDbObject::getPersistentReactors() const
{
  KyDbObjectIdArray ids;
  const Extras* extras = mExtras.get();
  if (!extras || !mDatabase)
    return ids;
  ids.reserve(extras->persistentReactors.size());
  for (std::uint64_t handle : extras->persistentReactors)
    ids.emplace_back(mDatabase->serial(), KyDbHandle(handle));
  return ids;
}

void KyDbObject::notifySubObjModified(const KyDbObject* subObject) const
{
  KyDbAccess::notifyObject(
      *this, [this, subObject](KyDbObjectReactor& r) { r.subObjModified(this, subObject); });
}

// Files the owner, the extension dictionary, the xdata and the persistent reactors, in the order
// qdfInFields reads them. An object in no drawing files a reactor count of 0.
Kymo::ErrorStatus KyDbObject::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  filer->writeSoftOwnershipId(ownerId());
  filer->writeHardOwnershipId(extensionDictionary());
  kydbQdfOutItems(filer, xDataItems());
  // Filed from the kept handles: a list of ids an object would cost every save.
  const Extras* extras = mDatabase ? mExtras.get() : nullptr;
  if (!extras)
    return filer->writeUInt32(0);
  filer->writeUInt32(static_cast<std::uint32_t>(extras->persistentReactors.size()));
  for (std::uint64_t reactor : extras->persistentReactors)
    filer->writeSoftPointerId(KyDbObjectId(mDatabase->serial(), KyDbHandle(reactor)));
  return filer->filerStatus();
}

namespace {
/// The native format version from which objects file their persistent reactors.
constexpr int kPersistentReactorsVersion = 10;

/// The handles of the persistent reactors filed; null ones (left behind by a
/// copy into another drawing) are dropped.
Kymo::ErrorStatus readPersistentReactors(KyDbQdfFiler* filer, std::vector<std::uint64_t>& handles)
{
  std::uint32_t count = 0;
  // Older formats have no reactor count at this point, so nothing may be read for them; the list
  // just stays empty.
  if (filer->formatVersion() < kPersistentReactorsVersion ||
      filer->readCount(&count, sizeof(std::uint64_t)) != Kymo::eOk)
    return filer->filerStatus();
  for (std::uint32_t i = 0; i < count; ++i) {
    KyDbObjectId reactor;
    if (filer->readSoftPointerId(&reactor) == Kymo::eOk && !reactor.isNull())
      handles.push_back(reactor.handle().value());
  }
  return filer->filerStatus();
}
} // namespace

Kymo::ErrorStatus KyDbObject::qdfInFields(KyDbQdfFiler* filer)
{
  // Filling an object from a filer is not an edit: no undo record is made and no modification is
  // announced.
  if (auto es = assertWriteEnabled(false, false); es != Kymo::eOk)
    return es;
  // Everything is read into locals first, so a failed read leaves this base part of the object as
  // it was.
  KyDbObjectId owner, dictionary;
  std::vector<KyDbDxfItem> xdata;
  std::vector<std::uint64_t> reactors;
  filer->readSoftOwnershipId(&owner);
  filer->readHardOwnershipId(&dictionary);
  if (kydbQdfInItems(filer, xdata) != Kymo::eOk ||
      readPersistentReactors(filer, reactors) != Kymo::eOk)
    return filer->filerStatus();
  mOwner = owner.handle().value();
  // An existing Extras block is overwritten even when all that was read is empty; otherwise old
  // xdata or reactors would outlast the read.
  if (!dictionary.isNull() || !xdata.empty() || !reactors.empty() || mExtras.get()) {
    extras().extensionDictionary = dictionary.handle().value();
    extras().xdata = std::move(xdata);
    extras().persistentReactors = std::move(reactors);
  }
  return filer->filerStatus();
}

namespace {
constexpr const char* kReactorsStart = "{KYMO_REACTORS";
constexpr const char* kXdictionaryStart = "{KYMO_XDICTIONARY";
// Other programs and earlier files of the host put another prefix before them.
constexpr std::string_view kReactorsTail = "_REACTORS";
constexpr std::string_view kXdictionaryTail = "_XDICTIONARY";
constexpr const char* kBracketEnd = "}";
constexpr int kReactorCode = 330;
constexpr int kXdictionaryCode = 360;

/// The bracketed groups an object keeps; those of other programs are skipped.
enum class Bracketed { kOther, kReactors, kXdictionary };

// Only the tail is compared, so "{KYMO_REACTORS" counts as reactors by its "_REACTORS", whatever
// stands before it.
Bracketed bracketedKind(std::string_view start)
{
  if (start.ends_with(kReactorsTail))
    return Bracketed::kReactors;
  return start.ends_with(kXdictionaryTail) ? Bracketed::kXdictionary : Bracketed::kOther;
}

/// Reads a bracketed group up to its closing bracket, gathering the handles of
/// the ids it keeps: the reactors' or the extension dictionary's. A reactor
/// group holds nothing but reactors.
Kymo::ErrorStatus readBracketed(KyDbDxfFiler* filer, Bracketed kind,
                                std::vector<std::uint64_t>& handles)
{
  // For a group of another program this code has no effect, as the loop keeps nothing for that
  // kind.
  const int kept = kind == Bracketed::kReactors ? kReactorCode : kXdictionaryCode;
  KyDbDxfItem item;
  while (filer->readItem(&item) == Kymo::eOk && item.code != KyDbDxfCode::kControlString) {
    if (item.code != kept && kind == Bracketed::kReactors) {
      filer->setError(Kymo::eInvalidDxfCode,
                      "group " + std::to_string(item.code) + " is among the persistent reactors");
      return filer->filerStatus();
    }
    if (kind != Bracketed::kOther && item.code == kept && !item.asObjectId().isNull())
      handles.push_back(item.asObjectId().handle().value());
  }
  // The loop also ends when reading fails or when another bracket opens inside the group. Neither
  // is the closing bracket, so groups can't be nested.
  if (item.code != KyDbDxfCode::kControlString || item.asString() != kBracketEnd)
    filer->setError(Kymo::eInvalidDxfCode, "group 102 bracket is not closed");
  return filer->filerStatus();
}
} // namespace

// Writes the bracketed groups ahead of the owner, as dxfInFields expects them. Empty groups are
// left out altogether, and xdata is not written here.
Kymo::ErrorStatus KyDbObject::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  if (const KyDbObjectIdArray reactors = getPersistentReactors(); !reactors.empty()) {
    filer->writeString(KyDbDxfCode::kControlString, kReactorsStart);
    for (KyDbObjectId reactor : reactors)
      filer->writeObjectId(kReactorCode, reactor);
    filer->writeString(KyDbDxfCode::kControlString, kBracketEnd);
  }
  if (const KyDbObjectId dictionary = extensionDictionary(); !dictionary.isNull()) {
    filer->writeString(KyDbDxfCode::kControlString, kXdictionaryStart);
    filer->writeObjectId(kXdictionaryCode, dictionary);
    filer->writeString(KyDbDxfCode::kControlString, kBracketEnd);
  }
  return filer->writeObjectId(330, ownerId());
}

Kymo::ErrorStatus KyDbObject::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = assertWriteEnabled(false, false); es != Kymo::eOk)
    return es;
  // Bracketed groups come before the owner: the persistent reactors and the
  // extension dictionary are taken, the groups of other programs skipped. The
  // groups are lent, not copied, as every object of a file passes here.
  KyDbDxfItem room;
  const KyDbDxfItem* next = filer->lendInSubclass(room);
  for (; next && next->code == KyDbDxfCode::kControlString; next = filer->lendInSubclass(room)) {
    // A control string here has to open a group; a stray "}" ends up in this error.
    if (next->asString().empty() || next->asString().front() != '{') {
      filer->setError(Kymo::eInvalidDxfCode,
                      "group 102 \"" + next->asString() + "\" is unbalanced");
      return filer->filerStatus();
    }
    // Worked out before readBracketed() moves the filer on, so the lent item isn't needed after
    // that.
    const Bracketed kind = bracketedKind(next->asString());
    std::vector<std::uint64_t> handles;
    if (readBracketed(filer, kind, handles) != Kymo::eOk)
      return filer->filerStatus();
    // A reactor group replaces the list, even with an empty one. For the extension dictionary the
    // last handle counts, and a group without one changes nothing.
    if (kind == Bracketed::kReactors)
      extras().persistentReactors = std::move(handles);
    else if (!handles.empty())
      extras().extensionDictionary = handles.back();
  }
  // The owner may be missing. Any other item belongs to the derived class and is put back for it
  // to read.
  if (next && next->code == 330)
    mOwner = next->asObjectId().handle().value();
  else if (next)
    filer->pushBackItem();
  return filer->filerStatus();
}

// The group code decides how a value is filed, not the type the item happens to hold. Only the
// code is written beside the value, so kydbQdfInItems must reach the same kind from it.
Kymo::ErrorStatus kydbQdfOutItems(KyDbQdfFiler* filer, const std::vector<KyDbDxfItem>& items)
{
  filer->writeUInt32(static_cast<std::uint32_t>(items.size()));
  for (const KyDbDxfItem& item : items) {
    filer->writeInt16(static_cast<std::int16_t>(item.code));
    switch (kydbDxfKindOf(item.code)) {
    case KyDbDxfKind::eString:
      filer->writeString(item.asString());
      break;
    case KyDbDxfKind::eDouble:
      filer->writeDouble(item.asDouble());
      break;
    case KyDbDxfKind::ePoint:
      filer->writePoint3d(item.asPoint());
      break;
    case KyDbDxfKind::eInt8:
    case KyDbDxfKind::eInt16:
    case KyDbDxfKind::eInt32:
    case KyDbDxfKind::eInt64:
    case KyDbDxfKind::eBool:
      // Integers of every width, and booleans, are filed as 64 bits, so one branch can read them
      // all.
      filer->writeInt64(item.asInt());
      break;
    case KyDbDxfKind::eHandle: {
      const auto* handle = std::get_if<KyDbHandle>(&item.value);
      // An item that holds no handle under a handle code still files an empty one, which keeps the
      // reader in step.
      filer->writeKyDbHandle(handle ? *handle : KyDbHandle());
      break;
    }
    case KyDbDxfKind::eObjectId:
      filer->writeSoftPointerId(item.asObjectId());
      break;
    case KyDbDxfKind::eBinary: {
      const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&item.value);
      filer->writeBytes(bytes ? bytes->data() : nullptr, bytes ? bytes->size() : 0);
      break;
    }
    case KyDbDxfKind::eNone:
      break;
    }
  }
  return filer->filerStatus();
}

// Replaces whatever `items` held. On failure the list comes back empty, never half filled.
Kymo::ErrorStatus kydbQdfInItems(KyDbQdfFiler* filer, std::vector<KyDbDxfItem>& items)
{
  std::uint32_t count = 0;
  items.clear();
  if (filer->readCount(&count, 2) != Kymo::eOk)
    return filer->filerStatus();
  items.reserve(count);
  for (std::uint32_t i = 0; i < count && filer->filerStatus() == Kymo::eOk; ++i) {
    std::int16_t code = 0;
    filer->readInt16(&code);
    KyDbDxfItem item{code, {}};
    switch (kydbDxfKindOf(code)) {
    case KyDbDxfKind::eString: {
      std::string text;
      filer->readString(&text);
      item.value = std::move(text);
      break;
    }
    case KyDbDxfKind::eDouble: {
      double value = 0;
      filer->readDouble(&value);
      item.value = value;
      break;
    }
    case KyDbDxfKind::ePoint: {
      KyGePoint3d point;
      filer->readPoint3d(&point);
      item.value = point;
      break;
    }
    case KyDbDxfKind::eInt8:
    case KyDbDxfKind::eInt16:
    case KyDbDxfKind::eInt32:
    case KyDbDxfKind::eInt64:
    case KyDbDxfKind::eBool: {
      std::int64_t value = 0;
      filer->readInt64(&value);
      item.value = value;
      break;
    }
    case KyDbDxfKind::eHandle: {
      KyDbHandle handle;
      filer->readKyDbHandle(&handle);
      item.value = handle;
      break;
    }
    case KyDbDxfKind::eObjectId: {
      KyDbObjectId id;
      filer->readSoftPointerId(&id);
      item.value = id;
      break;
    }
    case KyDbDxfKind::eBinary: {
      std::vector<std::uint8_t> bytes;
      filer->readBytes(&bytes);
      item.value = std::move(bytes);
      break;
    }
    case KyDbDxfKind::eNone:
      // An unknown code doesn't tell what value follows it, so the reader can't find the next item
      // and has to stop.
      filer->setError(Kymo::eInvalidDxfCode, "group " + std::to_string(code) + " is unknown");
      break;
    }
    items.push_back(std::move(item));
  }
  if (filer->filerStatus() != Kymo::eOk)
    items.clear();
  return filer->filerStatus();
}

namespace {
// Objects that aren't entities have no layer and never count as locked, and neither does an entity
// whose layer can't be found.
bool isOnLockedLayer(const KyDbObject& object)
{
  const KyDbEntity* entity = KyDbEntity::cast(&object);
  if (!entity)
    return false;
  const auto* layer = KyDbLayerTableRecord::cast(KyDbAccess::object(entity->layerId()));
  return layer && layer->isLocked();
}
} // namespace

// `object` is null unless the result is eOk. The caller then holds an open that it has to close.
Kymo::ErrorStatus kyDbOpenObject(KyDbObject*& object, KyDbObjectId id, KyDbOpenMode mode,
                                 bool openErased)
{
  object = nullptr;
  if (id.isNull())
    return Kymo::eNullObjectId;
  KyDbDatabase* db = id.database();
  if (!db)
    return Kymo::eNoDatabase;
  KyDbObject* found = KyDbAccess::resident(*db, id.handle().value());
  if (!found)
    return Kymo::eHandleLookupFailed;
  // An entity on a locked layer is not to be changed: callers unlock the layer first.
  if (mode == KyDbOpenMode::eForWrite && isOnLockedLayer(*found))
    return Kymo::eWasOpenForNotify;
  if (auto es = KyDbAccess::open(*found, mode, openErased); es != Kymo::eOk)
    return es;
  object = found;
  return Kymo::eOk;
}

KyDbIdIterator::KyDbIdIterator(std::vector<KyDbObjectId> ids, bool skipErased)
    : mIds(std::move(ids)), mSkipErased(skipErased)
{
  // Moves to the first id worth giving, so a list of erased objects is done from the start.
  skip();
}

void KyDbIdIterator::start()
{
  mNext = 0;
  skip();
}

void KyDbIdIterator::step()
{
  // Stepping past the end is harmless: the position stays where it is.
  if (!done())
    ++mNext;
  skip();
}

void KyDbIdIterator::skip()
{
  // One look-up an id: drawing steps through every entity of a block this way.
  auto gone = [](KyDbObjectId id) {
    const KyDbObject* object = KyDbAccess::object(id);
    return !object || object->isErased();
  };
  // done() is tested before mIds is indexed, which keeps the look-up inside the list. Without
  // mSkipErased nothing is passed over, not even ids that lead to no object.
  while (mSkipErased && !done() && gone(mIds[mNext]))
    ++mNext;
}

namespace {
/// Files ids as the mapping turns them; ids it has no pair for stay as they are.
class KyDbIdSwapFiler : public KyDbQdfMemoryFiler {
public:
  KyDbIdSwapFiler(const KyDbIdMapping& idMap, KyDbDatabase* db)
      : KyDbQdfMemoryFiler(KyDb::kIdXlateFiler, db), mMap(idMap)
  {
  }
  // The four kinds of id are translated as they are written. A plain handle in xdata is filed
  // through writeKyDbHandle, which isn't overridden here, so it keeps its value.
  Kymo::ErrorStatus writeHardOwnershipId(KyDbObjectId value) override
  {
    return KyDbQdfMemoryFiler::writeHardOwnershipId(swapped(value));
  }
  Kymo::ErrorStatus writeSoftOwnershipId(KyDbObjectId value) override
  {
    return KyDbQdfMemoryFiler::writeSoftOwnershipId(swapped(value));
  }
  Kymo::ErrorStatus writeHardPointerId(KyDbObjectId value) override
  {
    return KyDbQdfMemoryFiler::writeHardPointerId(swapped(value));
  }
  Kymo::ErrorStatus writeSoftPointerId(KyDbObjectId value) override
  {
    return KyDbQdfMemoryFiler::writeSoftPointerId(swapped(value));
  }

private:
  KyDbObjectId swapped(KyDbObjectId id) const
  {
    // A null id is not looked up, and a null answer from the mapping means that the original id
    // stays.
    const KyDbObjectId value = id.isNull() ? id : mMap.translated(id);
    return value.isNull() ? id : value;
  }
  const KyDbIdMapping& mMap;
};
} // namespace

// The object is filed through the translating filer and reads itself back, so ids that derived
// classes file are turned too, without code of their own. Write access is asked for first, which
// also records undo before anything changes.
Kymo::ErrorStatus KyDbObject::swapReferences(const KyDbIdMapping& idMap)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  KyDbIdSwapFiler filer(idMap, mDatabase);
  if (auto es = qdfOutFields(&filer); es != Kymo::eOk)
    return es;
  filer.rewind();
  return qdfInFields(&filer);
}

// The base class reads nothing from the filer; it only checks the arguments and that the object is
// of the given class.
Kymo::ErrorStatus KyDbObject::applyPartialUndo(KyDbQdfFiler* undoFiler, const KyRxClass* cls)
{
  if (!undoFiler || !cls)
    return Kymo::eNullPtr;
  return isKindOf(cls) ? Kymo::eOk : Kymo::eWrongObjectType;
}

// The base answer is that the object is saved as itself. The outputs are reset, so a caller never
// sees values left from an earlier call.
Kymo::ErrorStatus KyDbObject::decomposeForSave(int, KyDbObject*& replaceObject,
                                               KyDbObjectId& replaceId, bool& exchangeXData)
{
  replaceObject = nullptr;
  replaceId = KyDbObjectId();
  exchangeXData = false;
  return Kymo::eOk;
}

// Classes that don't override this all share the one id.
Kymo::ErrorStatus KyDbObject::getClassID(GUID& classId) const
{
  classId = kKyDbObjectClassId;
  return Kymo::eOk;
}
