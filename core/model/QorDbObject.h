// QorDbObject.h - the persistent root of the family's non-graphical objects:
// a host database object that owns its implementation object and an
// optional array of per-object overrides, and files both as sub-objects.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObject.h"
#include "QorImpArray.h"
#include "QorImpObj.h"

class KyDbIdMapping;
class KyDbTransactionManager;

/// The automation class id of family objects without one of their own.
extern const GUID kQorDefaultObjectClassId;

/// Owned by its drawing. Nearly everything forwards to `imp()`.
class QorDbObject : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(QorDbObject)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;
  /// The name the overrides array bears.
  static constexpr const char* kOverridesName = "{QOR_OVERRIDES";

  /// Holds a plain QorImpObj.
  QorDbObject();
  /// For derived classes, which then `setImp` their own implementation object.
  explicit QorDbObject(bool noImp);
  ~QorDbObject() override;

  virtual std::int16_t firstVersion() const { return kFirstVersion; }
  virtual std::int16_t currentVersion() const { return kCurrentVersion; }
  /// The user name of the object's class from its class-registration record.
  virtual Kymo::ErrorStatus getClassDisplayName(std::string& name) const;
  /// The implementation object's components that hold ids (materials and the like).
  virtual Kymo::ErrorStatus getComponentIds(std::vector<int>& indices,
                                            std::vector<std::string>& names,
                                            KyDbObjectIdArray& ids) const;
  virtual Kymo::ErrorStatus setComponentIds(const std::vector<int>& indices,
                                            const KyDbObjectIdArray& ids);
  /// Lets the implementation object take defaults of the database (write-open only).
  virtual void setDatabaseDefaults(KyDbDatabase* database);
  virtual void setObjectDefaults(KyDbDatabase* database);
  /// A change of a related object, relayed by the relation graph (message
  /// kinds 1 modified, 2 erased, 3 unerased; `relationKind` as seen from the
  /// sender). The base marks itself modified when a material it shows changed.
  virtual Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind);
  /// To the implementation object, then to the overrides.
  virtual void enhancedReferenceMessage(KyDbObjectId blockReference, int event);
  virtual void getReferences(QorObjReferenceMap& map) const;
  virtual void setReferencesChanged();
  /// Hands a fresh reference map to the drawing's relation graph (when it
  /// has one); the references count as registered afterwards in any case.
  virtual void updateRelationGraph();
  /// 0 fine, 1 fixed or ignorable, 2 the object is invalid.
  virtual int auditReferences(QorDbRefAuditContext* context);
  virtual int purgeReferences(int& count, void* arg);
  virtual Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale);
  /// Copies another family object's implementation object into this one's.
  virtual Kymo::ErrorStatus copyImpFrom(const QorDbObject* other);
  virtual void describe(QorDesc& list) const;
  /// The class the implementation object read from data must derive from.
  virtual const KyRxClass* impBaseClass() const;
  /// The host's swap, with `isSwappingReferences` true meanwhile.
  Kymo::ErrorStatus swapReferences(const KyDbIdMapping& mapping) override;
  /// The automation class id, resolved once from the library's resources.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

  Kymo::ErrorStatus subClose() override;
  /// Also audits the references: an object that answers 2 is erased when
  /// the audit fixes errors.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// The DXF file filer is refused: eDxfNotSupported with the shared text.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  /// The DXF file filer answers eNotImplemented: family objects are not written to DXF files.
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  QorImpObj* imp() { return mImp.get(); }
  const QorImpObj* imp() const { return mImp.get(); }
  /// Replaces (and deletes) the implementation object and becomes its owner.
  Kymo::ErrorStatus setImp(std::unique_ptr<QorImpObj> imp);
  const std::string& description() const { return mImp->description(); }
  Kymo::ErrorStatus setDescription(const char* text) { return mImp->setDescription(text); }

  /// Appends an override, creating the array on first use.
  Kymo::ErrorStatus addOverride(std::unique_ptr<QorImpObj> override);
  /// Null without overrides or for an index out of range.
  QorImpObj* getOverride(int index) const;
  int overrideCount() const;
  /// Takes the override out without deleting it; the array goes when it empties.
  std::unique_ptr<QorImpObj> detachOverride(int index);
  Kymo::ErrorStatus deleteOverride(int index);
  const QorImpArray* overrides() const { return mOverrides.get(); }

  /// The class version last read from a file (0 for an object made in memory).
  std::int16_t version() const { return mVersion; }
  bool referencesChanged() const { return mReferencesChanged; }
  bool isSwappingReferences() const { return mSwappingReferences; }
  void setSwappingReferences(bool swapping) { mSwappingReferences = swapping; }

protected:
  void setVersion(std::int16_t version) { mVersion = version; }
  /// Drops overrides that point at erased objects; deletes an emptied array.
  void purgeOverrides();

private:
  void dropEmptyOverrides();
  void nameNewOverrides(bool hadArray);

  std::int16_t mVersion = 0;
  std::unique_ptr<QorImpObj> mImp;
  std::unique_ptr<QorImpArray> mOverrides;
  bool mSwappingReferences = false;
  bool mReferencesChanged = false;
  bool mIsNew = true;
};

/// Opened by every class level's native read; when the most-derived level
/// finishes without error, the object's references are re-registered once.
class QorQdfInFieldsGuard {
public:
  QorQdfInFieldsGuard(KyDbQdfFiler* filer, KyRxObject* object, const KyRxClass* cls)
      : mFiler(filer), mObject(object), mClass(cls)
  {
  }
  ~QorQdfInFieldsGuard();
  QorQdfInFieldsGuard(const QorQdfInFieldsGuard&) = delete;
  QorQdfInFieldsGuard& operator=(const QorQdfInFieldsGuard&) = delete;

private:
  KyDbQdfFiler* mFiler;
  KyRxObject* mObject;
  const KyRxClass* mClass;
};

/// The automation class id that a class-id text names, or the default id.
/// This host has no automation class store, so no text names a class that
/// can be created and the default id is always the answer.
Kymo::ErrorStatus qorGetObjectClassId(const std::string& text, GUID& classId);

/// Opens an object and keeps it only when it is a QorDbObject: 46 (closed again) otherwise.
Kymo::ErrorStatus qorOpenDbObject(QorDbObject*& object, KyDbObjectId id, KyDbOpenMode mode,
                                  bool openErased = false);
/// Through the top transaction: 16 null id, 3 without transaction manager, 46 another class.
Kymo::ErrorStatus qorOpenDbObjectInTransaction(QorDbObject*& object, KyDbObjectId id,
                                               KyDbOpenMode mode, bool openErased = false);

/// The shared form of the open helpers of the family's base classes.
template <class T>
Kymo::ErrorStatus qorOpenFamilyObject(T*& object, KyDbObjectId id, KyDbOpenMode mode,
                                      bool openErased)
{
  object = nullptr;
  KyDbObject* opened = nullptr;
  if (auto es = kyDbOpenObject(opened, id, mode, openErased); es != Kymo::eOk)
    return es;
  object = T::cast(opened);
  if (object)
    return Kymo::eOk;
  opened->close();
  return Kymo::eNotThatKindOfClass;
}

/// The transaction form: the object stays with the transaction.
Kymo::ErrorStatus qorOpenInTransaction(KyDbObject*& object, KyDbObjectId id, KyDbOpenMode mode,
                                       bool openErased);
template <class T>
Kymo::ErrorStatus qorOpenFamilyObjectInTransaction(T*& object, KyDbObjectId id, KyDbOpenMode mode,
                                                   bool openErased)
{
  object = nullptr;
  KyDbObject* opened = nullptr;
  if (auto es = qorOpenInTransaction(opened, id, mode, openErased); es != Kymo::eOk)
    return es;
  object = T::cast(opened);
  return object ? Kymo::eOk : Kymo::eNotThatKindOfClass;
}
