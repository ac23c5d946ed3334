// KyDbObject.h - the root of every object a drawing holds: identity, owner,
// open modes, erase, xdata, extension dictionary, reactors and filing hooks.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGuid.h"
#include "KyResBuf.h"
#include "KyRxObject.h"

/// The automation class id the host gives objects whose class names none.
inline constexpr GUID kKyDbObjectClassId = {
    0x6C1D5E2B, 0x0F43, 0x4A8E, {0x9B, 0x27, 0x51, 0xC8, 0x3E, 0x6A, 0xD0, 0x14}};

class KyDbObject;
class KyDbIdMapping;
class KyDbQdfFiler;
class KyRxClass;
struct KyDbAccess;

/// Transient watcher of one object. The default of every notification is to do nothing.
class KyDbObjectReactor : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbObjectReactor)
  virtual void cancelled(const KyDbObject*) {}
  virtual void copied(const KyDbObject*, const KyDbObject*) {}
  virtual void erased(const KyDbObject*, bool) {}
  virtual void goodbye(const KyDbObject*) {}
  virtual void openedForModify(const KyDbObject*) {}
  virtual void modified(const KyDbObject*) {}
  virtual void subObjModified(const KyDbObject*, const KyDbObject*) {}
  virtual void modifyUndone(const KyDbObject*) {}
  virtual void modifiedXData(const KyDbObject*) {}
  virtual void unappended(const KyDbObject*) {}
  virtual void reappended(const KyDbObject*) {}
  virtual void objectClosed(KyDbObjectId) {}
};

/// What an audit found and fixed; `fixErrors` asks objects to repair.
class KyDbAuditInfo {
public:
  explicit KyDbAuditInfo(bool fixErrors = false) : mFixErrors(fixErrors) {}
  bool fixErrors() const { return mFixErrors; }
  /// The audit pass running (1 or 2).
  int pass() const { return mPass; }
  void setPass(int pass) { mPass = pass; }
  /// Objects audited so far.
  int numEntities() const { return mEntities; }
  void incNumEntities() { ++mEntities; }
  int numErrors() const { return mErrors; }
  int numFixes() const { return mFixes; }
  void errorsFound(int count) { mErrors += count; }
  void errorsFixed(int count) { mFixes += count; }
  /// Prints one audit line on the command line (empty texts left out).
  void printError(const std::string& name, const std::string& value, const std::string& validation,
                  const std::string& defaultValue) const;

private:
  bool mFixErrors;
  int mPass = 1;
  int mEntities = 0;
  int mErrors = 0;
  int mFixes = 0;
};

/// A database object. Created by callers, then owned by its database
/// (`KyDbDatabase::addObject`); reached by id and opened briefly.
class KyDbObject : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbObject)

  KyDbObject();
  ~KyDbObject() override;
  KyDbObject(const KyDbObject&) = delete;
  KyDbObject& operator=(const KyDbObject&) = delete;

  /// A non-resident copy made through the copy filer (caller owns); null on failure.
  KyRxObject* clone() const override;

  KyDbObjectId objectId() const;
  KyDbHandle handle() const { return KyDbHandle(mHandle); }
  KyDbDatabase* database() const { return mDatabase; }
  /// Of an object in no drawing: the owner it was given, with its drawing (null when none).
  KyDbObjectId ownerId() const;
  Kymo::ErrorStatus setOwnerId(KyDbObjectId owner);

  bool isErased() const { return mFlags & kErased; }
  bool isReadEnabled() const;
  bool isWriteEnabled() const { return !mDatabase || (mFlags & kWriter); }
  bool isNotifyEnabled() const { return mNotifiers > 0; }
  bool isNotifying() const { return mFlags & kNotifying; }
  /// True once a write-open object has been changed.
  bool isModified() const { return mFlags & kModified; }

  /// Closes the object in the mode it was opened; a write close sends "modified".
  Kymo::ErrorStatus close();
  /// Read to write: 83 when already write-open, 84 when others read it, 87 while notifying.
  Kymo::ErrorStatus upgradeOpen();
  /// Write to read, sending the notifications of a write close.
  Kymo::ErrorStatus downgradeOpen();
  /// eOk when the object may be read (open in any mode, or not in a database).
  Kymo::ErrorStatus assertReadEnabled() const;
  /// eOk when the object may be changed; records its state for undo and marks it
  /// modified the first time. eWasOpenForRead when it isn't write-open.
  Kymo::ErrorStatus assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  /// Changes of this object are not recorded for undo while disabled.
  void disableUndoRecording(bool disable);

  /// Erases (or with false unerases) the object; the object must be write-open
  /// (an erased one opened with the open-erased flag).
  Kymo::ErrorStatus erase(bool erasing = true);

  KyDbObjectId extensionDictionary() const;
  /// Creates the extension dictionary (eAlreadyPresent when it has one).
  Kymo::ErrorStatus createExtensionDictionary();

  /// The xdata of one application (with its 1001 item), or of all when `app` is empty.
  KyResBufPtr xData(const std::string& app = {}) const;
  /// Replaces the xdata of each 1001 application in the chain (an application
  /// without items loses its xdata). Applications must be registered (else
  /// eKeyNotFound); codes outside 1000..1071 and unbalanced 1002 braces give eInvalidInput.
  Kymo::ErrorStatus setXData(const resbuf* chain);
  /// Every xdata item, as filed.
  const std::vector<KyDbDxfItem>& xDataItems() const;

  void addReactor(KyDbObjectReactor* reactor);
  void removeReactor(KyDbObjectReactor* reactor);

  /// Attaches an object of the same drawing as a persistent reactor, filed with
  /// this one (once however often it is attached). eNullObjectId, eWrongDatabase.
  Kymo::ErrorStatus addPersistentReactor(KyDbObjectId reactor);
  /// Detaches a persistent reactor; eKeyNotFound when it isn't attached.
  Kymo::ErrorStatus removePersistentReactor(KyDbObjectId reactor);
  /// The persistent reactors, in the order they were attached.
  KyDbObjectIdArray getPersistentReactors() const;

  // The protocol derived classes override, in the host's slot order.
  virtual Kymo::ErrorStatus subOpen(KyDbOpenMode mode);
  virtual Kymo::ErrorStatus subClose();
  virtual Kymo::ErrorStatus subErase(bool erasing);
  /// After ids were traded (`swapIdWith`): the ids the object files that the
  /// mapping has a pair for become the pair's value. The object must be write-open.
  virtual Kymo::ErrorStatus swapReferences(const KyDbIdMapping& idMap);
  /// In pass 1, an object whose owner is gone is an error; fixing erases it.
  virtual Kymo::ErrorStatus audit(KyDbAuditInfo* info);
  virtual Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer);
  virtual Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const;
  virtual Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer);
  virtual Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const;
  /// Copies the object, open for read, into the drawing of `owner` (open for
  /// write), with the objects it owns; references are translated after every
  /// object is copied. `clone` comes back open for write (the caller closes it),
  /// or null when the mapping already holds a copy.
  virtual Kymo::ErrorStatus deepClone(KyDbObject* owner, KyDbObject*& clone, KyDbIdMapping& idMap,
                                      bool isPrimary = true) const;
  /// As `deepClone`, across drawings: hard pointers are followed too. `owner`
  /// is an object of the destination or, for an object that finds its own place
  /// (records, dictionary entries), the destination database.
  virtual Kymo::ErrorStatus wblockClone(KyRxObject* owner, KyDbObject*& clone, KyDbIdMapping& idMap,
                                        bool isPrimary = true) const;
  /// Undoes a partial change that a class level of this object recorded through
  /// the undo filer. The host's levels record none: eOk for a class the object
  /// is of, eWrongObjectType for another, eNullPtr without filer or class.
  virtual Kymo::ErrorStatus applyPartialUndo(KyDbQdfFiler* undoFiler, const KyRxClass* cls);
  /// Before a save in an older format version: an object that format can't hold
  /// names a replacement (`replaceObject`, non-resident, handed to the host; or
  /// `replaceId`, an object of the drawing) and whether xdata goes with it. The
  /// host's default replaces nothing.
  virtual Kymo::ErrorStatus decomposeForSave(int version, KyDbObject*& replaceObject,
                                             KyDbObjectId& replaceId, bool& exchangeXData);
  /// The automation class id of the object's class; the host's generic one
  /// (`kKyDbObjectClassId`) unless a class names its own.
  virtual Kymo::ErrorStatus getClassID(GUID& classId) const;

  /// Trades ids with another object of the drawing (this one write-open):
  /// references to either id reach the other object afterwards, and the
  /// persistent reactors stay with the ids they were attached to. eWrongDatabase
  /// across drawings, eWasOpenForWrite when the other is write-open elsewhere.
  Kymo::ErrorStatus swapIdWith(KyDbObjectId otherId);

protected:
  /// The common setter: asserts write access, then assigns.
  template <class T> Kymo::ErrorStatus setField(T& field, const T& value)
  {
    if (auto es = assertWriteEnabled(); es != Kymo::eOk)
      return es;
    field = value;
    return Kymo::eOk;
  }
  /// Sends "modified" of a sub-object to this object's reactors (owners call it).
  void notifySubObjModified(const KyDbObject* subObject) const;

private:
  friend struct KyDbAccess;
  struct Extras;
  /// The extras, or in their place the one transient reactor of an object that
  /// has nothing else: a drawing's family objects each carry their relation
  /// graph alone, which so costs them no allocation.
  class ExtrasSlot {
  public:
    ExtrasSlot() = default;
    ~ExtrasSlot();
    ExtrasSlot(const ExtrasSlot&) = delete;
    ExtrasSlot& operator=(const ExtrasSlot&) = delete;
    /// Null while the object has none (a lone reactor is none).
    Extras* get() const;
    /// The extras, made on first use; a lone reactor moves into them.
    Extras& make();
    KyDbObjectReactor* loneReactor() const;
    /// True (and kept) when the slot was empty.
    bool keepLoneReactor(KyDbObjectReactor* reactor);
    void dropLoneReactor() { mBits = 0; }

  private:
    static constexpr std::uintptr_t kReactorBit = 1;
    std::uintptr_t mBits = 0; // an owned Extras, or a reactor marked by the low bit
  };
  enum Flag : std::uint8_t {
    kWriter = 1,
    kNotifying = 2,
    kErased = 4,
    kModified = 8,
    kUndoOff = 16,
  };
  Extras& extras();
  void sendCloseNotifications();
  /// Drops the order of opens once only one kind of them is left.
  void forgetOpenOrderOfOneKind();

  // Widest first, so the small members leave tail room for derived classes.
  KyDbDatabase* mDatabase = nullptr;
  std::uint64_t mOwner = 0;
  ExtrasSlot mExtras;
  std::uint32_t mHandle = 0; // below the object table's handle limit
  std::uint8_t mReaders = 0;
  std::uint8_t mNotifiers = 0;
  std::uint8_t mFlags = 0;
};

/// Opens an object. Statuses: 16 null id, 124 database gone, 13 no such handle,
/// 80 erased (unless `openErased`), 83 already write-open, 84 write while read-open,
/// 87 write while it notifies or of an entity on a locked layer.
Kymo::ErrorStatus kyDbOpenObject(KyDbObject*& object, KyDbObjectId id, KyDbOpenMode mode,
                                 bool openErased = false);

/// Typed open: 34 (closed again) when the object is of another class.
template <class T>
Kymo::ErrorStatus kyDbOpenObject(T*& object, KyDbObjectId id, KyDbOpenMode mode,
                                 bool openErased = false)
{
  object = nullptr;
  KyDbObject* opened = nullptr;
  if (auto es = kyDbOpenObject(opened, id, mode, openErased); es != Kymo::eOk)
    return es;
  object = T::cast(opened);
  if (object)
    return Kymo::eOk;
  opened->close();
  return Kymo::eWrongObjectType;
}

/// Opens on construction, closes at the end of the scope; keeps the open status.
template <class T> class KyDbOpenGuard {
public:
  KyDbOpenGuard(KyDbObjectId id, KyDbOpenMode mode, bool openErased = false)
      : mStatus(kyDbOpenObject(mObject, id, mode, openErased))
  {
  }
  ~KyDbOpenGuard() { close(); }
  KyDbOpenGuard(const KyDbOpenGuard&) = delete;
  KyDbOpenGuard& operator=(const KyDbOpenGuard&) = delete;
  KyDbOpenGuard(KyDbOpenGuard&& other) noexcept
      : mObject(std::exchange(other.mObject, nullptr)), mStatus(other.mStatus)
  {
  }
  /// Closes what this guard holds, then takes the other's object and status.
  KyDbOpenGuard& operator=(KyDbOpenGuard&& other) noexcept
  {
    if (this != &other) {
      close();
      mObject = std::exchange(other.mObject, nullptr);
      mStatus = other.mStatus;
    }
    return *this;
  }

  Kymo::ErrorStatus status() const { return mStatus; }
  Kymo::ErrorStatus openStatus() const { return mStatus; }
  T* get() const { return mObject; }
  T* operator->() const { return mObject; }
  T& operator*() const { return *mObject; }
  explicit operator bool() const { return mObject != nullptr; }
  /// Closes early; the guard then holds nothing.
  Kymo::ErrorStatus close()
  {
    T* object = mObject;
    mObject = nullptr;
    return object ? object->close() : Kymo::eOk;
  }

private:
  T* mObject = nullptr;
  Kymo::ErrorStatus mStatus;
};

/// Walks a list of ids taken when it was made, skipping erased objects unless asked.
class KyDbIdIterator {
public:
  KyDbIdIterator(std::vector<KyDbObjectId> ids, bool skipErased = true);
  void start();
  bool done() const { return mNext >= mIds.size(); }
  void step();
  /// Moves past the last id, as an iterator made not at the start is; `start` goes back.
  void toEnd() { mNext = mIds.size(); }
  KyDbObjectId objectId() const { return done() ? KyDbObjectId() : mIds[mNext]; }

private:
  void skip();
  std::vector<KyDbObjectId> mIds;
  std::size_t mNext = 0;
  bool mSkipErased;
};

template <class T> using KyDbObjectPointer = KyDbOpenGuard<T>;
/// The guard for symbol-table records (block records and the like), opened by id.
template <class T> using KyDbSymbolTableRecordPointer = KyDbOpenGuard<T>;

/// The open function under the name the host's callers know.
inline Kymo::ErrorStatus kydbOpenKyDbObject(KyDbObject*& object, KyDbObjectId id, KyDbOpenMode mode,
                                            bool openErased = false)
{
  return kyDbOpenObject(object, id, mode, openErased);
}

/// The pseudo-constructor of a class, for KYRX_DEFINE_MEMBERS.
#define KYDB_CREATOR(CLASS) []() -> KyRxObject* { return new CLASS; }

/// Items filed natively: Int16 code, then the value in the code's kind.
Kymo::ErrorStatus kydbQdfOutItems(KyDbQdfFiler* filer, const std::vector<KyDbDxfItem>& items);
Kymo::ErrorStatus kydbQdfInItems(KyDbQdfFiler* filer, std::vector<KyDbDxfItem>& items);
