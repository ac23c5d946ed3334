// QorImpObj.h - the implementation half of every persistent family class:
// holds the data of a database object (or of an enclosing implementation
// object) and files it under the family's versioning convention.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "KyDbAlloc.h"
#include "KyDbObjectId.h"
#include "KyRxObject.h"
#include "QorSparseText.h"

class KyDbAuditInfo;
class KyDbDatabase;
class KyDbDxfFiler;
class KyDbObject;
class KyDbQdfFiler;
class QorDbRefAuditContext;
class QorDbEntity;
class QorDbObject;
class QorDesc;
class QorObjReferenceMap;
class QorScaleInfo;

/// The first two values of an implementation object's native record, which
/// its owner may file within one value of its own.
struct QorImpLead {
  std::int16_t version = 0; ///< never 0 in a lead
  std::uint16_t head = 0;
};

/// Owned by one database object (`ownerObject`) or one enclosing
/// implementation object (`parentImp`), never both; may also stand alone.
class QorImpObj : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorImpObj)

  static constexpr std::int16_t kFirstVersion = 20;
  static constexpr std::int16_t kCurrentVersion = 40;
  /// Descriptions and record names are limited to this many characters.
  static constexpr std::size_t kMaxNameLength = 255;

  QorImpObj() = default;
  QorImpObj(const QorImpObj&) = delete;
  QorImpObj& operator=(const QorImpObj&) = delete;

  /// Implementation objects live in the host database's heap, or inside
  /// the object that holds them (`makeInPlace`).
  static void* operator new(std::size_t size) { return kydbAlloc(size); }
  /// Frees the block of a constructor that threw.
  static void operator delete(void* memory) noexcept { kydbFree(memory); }
  /// Destroys the object, and frees its block unless it was made in place.
  static void operator delete(QorImpObj* object, std::destroying_delete_t) noexcept;

  /// A T made in `storage` (of T's size and alignment, outliving the T):
  /// deleting it, as its holder does with any other, only destroys it.
  template <class T> static std::unique_ptr<T> makeInPlace(void* storage)
  {
    std::unique_ptr<T> made(::new (storage) T);
    static_cast<QorImpObj*>(made.get())->mInPlace = true;
    return made;
  }

  /// A new object of this class (through its run-time class) holding a copy
  /// of this one; null when the class can't create or copy.
  KyRxObject* clone() const override;
  /// eInvalidInput unless `other` is a QorImpObj; copies the description.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;

  virtual std::int16_t firstVersion() const { return kFirstVersion; }
  virtual std::int16_t currentVersion() const { return kCurrentVersion; }
  virtual Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer);
  virtual Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const;
  /// The version and head its record starts with, for its owner to file in
  /// one value with its own; false (the whole record follows) in the base.
  virtual bool qdfLead(const KyDbQdfFiler* filer, QorImpLead& lead) const;
  /// The rest of the record after the lead `qdfLead` gave.
  virtual Kymo::ErrorStatus qdfOutLed(KyDbQdfFiler* filer, const QorImpLead& lead) const;
  /// Reads the rest of a record whose lead its owner read; eInvalidInput in
  /// the base, which files no lead.
  virtual Kymo::ErrorStatus qdfInLed(KyDbQdfFiler* filer, const QorImpLead& lead);
  virtual Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer);
  virtual Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const;
  virtual Kymo::ErrorStatus audit(KyDbAuditInfo* info);
  virtual void setParentImp(QorImpObj* parent);
  virtual void setOwnerObject(KyDbObject* owner);
  /// The same for an owner of the family: its flags are then reached without
  /// a walk up its classes.
  void setFamilyOwner(QorDbObject* owner);
  void setFamilyOwner(QorDbEntity* owner);
  /// Whether `owner` holds this object directly.
  bool isHeldBy(const KyDbObject* owner) const
  {
    return mHolderKind != HolderKind::eImp && mHolder == owner;
  }
  virtual void getReferences(QorObjReferenceMap& map) const;
  /// An event of a block reference that a path reference of this object runs through.
  virtual void enhancedReferenceMessage(KyDbObjectId blockReference, int event);
  /// 0 fine, 1 fixed or ignorable, 2 the object is invalid.
  virtual int auditReferences(QorDbRefAuditContext* context);
  /// Drops references to erased objects; non-zero asks the holder to remove this object.
  virtual int purgeReferences(int& count, void* arg);
  virtual void describe(QorDesc& list) const;
  virtual void setDatabaseDefaults(KyDbDatabase* database);
  virtual void applyObjectDefaults(KyDbDatabase* database);
  virtual Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale);
  /// The database of the owning database object, or null.
  virtual KyDbDatabase* database() const;
  /// Appends the components that refer to other objects (a material per
  /// component and the like): their numbers, names and the ids they hold.
  /// The base has none.
  virtual Kymo::ErrorStatus getComponentIds(std::vector<int>& indices,
                                            std::vector<std::string>& names,
                                            KyDbObjectIdArray& ids) const;
  /// Lets the numbered components hold the ids (parallel lists); unknown numbers are skipped.
  virtual Kymo::ErrorStatus setComponentIds(const std::vector<int>& indices,
                                            const KyDbObjectIdArray& ids);

  /// The database object at the top of the chain of enclosing objects, or null.
  KyDbObject* ownerObject() const;
  QorImpObj* parentImp() const
  {
    return mHolderKind == HolderKind::eImp ? static_cast<QorImpObj*>(mHolder) : nullptr;
  }
  /// Asserts write access on `ownerObject`; eOk when there is none. Every
  /// setter calls it before it changes data.
  Kymo::ErrorStatus assertWriteEnabled(bool autoUndo = true, bool recordModified = true) const;
  /// Flags the owning database object's references for the relation graph.
  void setOwnerReferencesChanged() const;

  /// The version of the most-derived level that stored one on reading; 0 in memory.
  std::int16_t version() const { return mVersion; }
  const std::string& description() const { return mDescription.str(); }
  /// Null clears; eStringTooLong for more than 255 characters (no change then).
  Kymo::ErrorStatus setDescription(const char* text);

protected:
  void setVersion(std::int16_t version) { mVersion = version; }
  /// The object level after its version: the description (none unless
  /// `described`) and the Boolean of versions 20 to 29.
  Kymo::ErrorStatus qdfInObjectLevel(KyDbQdfFiler* filer, std::int16_t version,
                                     bool described = true);
  /// The shared rule of descriptions and record names.
  Kymo::ErrorStatus setLimitedText(std::string& field, const char* text);

private:
  // What `mHolder` points at: a drawing object of a class not yet looked at,
  // one of either family base, or the enclosing implementation object.
  enum class HolderKind : std::uint8_t { eObject, eFamilyObject, eFamilyEntity, eImp };

  QorSparseText mDescription;
  // The owning database object (as a KyDbObject*), or the enclosing
  // implementation object: never both, so one pointer serves.
  void* mHolder = nullptr;
  // Last, so that derived classes' small members fill the tail.
  std::int16_t mVersion = 0;
  HolderKind mHolderKind = HolderKind::eObject;
  bool mInPlace = false;
};

/// Base of the library's light run-time objects that are neither filed nor owned by a drawing.
class QorRxObject : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorRxObject)
  static void* operator new(std::size_t size) { return kydbAlloc(size); }
  static void operator delete(void* memory) noexcept { kydbFree(memory); }
};
