// QorDbObject.h - the persistent root of the family's non-graphical objects:
// a host database object that owns its implementation object and an
// optional array of per-object overrides, and files both as sub-objects.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObject.h"
#include "QorFamilyObject.h"

class KyDbIdMapping;
class KyDbTransactionManager;
class QorDbEntity;

/// The automation class ids of family objects and entities without one of
/// their own, and the automation interfaces their classes must offer.
extern const GUID kQorDefaultObjectClassId;
extern const GUID kQorDefaultEntityClassId;
extern const GUID kQorObjectAutomationIid;
extern const GUID kQorEntityAutomationIid;

/// Owned by its drawing. Nearly everything forwards to `imp()`.
class QorDbObject : public QorFamilyObject<KyDbObject> {
public:
  KYRX_DECLARE_MEMBERS(QorDbObject)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  /// Holds a plain QorImpObj.
  QorDbObject();
  /// For derived classes, which then `setImp` their own implementation object.
  explicit QorDbObject(bool noImp);
  ~QorDbObject() override;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// Lets the implementation object take defaults of the database (write-open only).
  virtual void setDatabaseDefaults(KyDbDatabase* database);
  /// The base marks itself modified when a material it shows changed.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;
  /// Copies another family object's implementation object into this one's.
  virtual Kymo::ErrorStatus copyImpFrom(const QorDbObject* other);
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
  /// Within a drawing: targets the object keeps (deep-clone mode 2) stay
  /// shared with the copy instead of being copied along.
  Kymo::ErrorStatus deepClone(KyDbObject* owner, KyDbObject*& clone, KyDbIdMapping& idMap,
                              bool isPrimary = true) const override;
  /// Binding references and writing objects out: a dictionary entry lands in
  /// the destination's dictionary of the same name, under a name chosen by
  /// the mapping's duplicate-record policy, or maps onto the record there.
  Kymo::ErrorStatus wblockClone(KyRxObject* owner, KyDbObject*& clone, KyDbIdMapping& idMap,
                                bool isPrimary = true) const override;
};

extern template class QorFamilyObject<KyDbObject>;

/// Opened by every class level's native read; when the most-derived level
/// finishes without error, the object's references are re-registered once.
class QorQdfInFieldsGuard {
public:
  QorQdfInFieldsGuard(KyDbQdfFiler* filer, KyRxObject* object, const KyRxClass* cls)
      : mFiler(filer), mObject(object), mClass(cls)
  {
  }
  /// A drawing object's level: the object is known to be one at the end.
  QorQdfInFieldsGuard(KyDbQdfFiler* filer, KyDbObject* object, const KyRxClass* cls)
      : mFiler(filer), mObject(object), mDbObject(object), mClass(cls)
  {
  }
  /// A family entity's level: its references are registered with no look at its kind.
  QorQdfInFieldsGuard(KyDbQdfFiler* filer, QorDbEntity* entity, const KyRxClass* cls);
  ~QorQdfInFieldsGuard();
  QorQdfInFieldsGuard(const QorQdfInFieldsGuard&) = delete;
  QorQdfInFieldsGuard& operator=(const QorQdfInFieldsGuard&) = delete;

private:
  KyDbQdfFiler* mFiler;
  KyRxObject* mObject;
  KyDbObject* mDbObject = nullptr;
  QorDbEntity* mEntity = nullptr;
  const KyRxClass* mClass;
};

/// The class that a class-id text or ProgID names, when an object of it can
/// be made with the object automation interface; else the default id. Always 0.
Kymo::ErrorStatus qorGetObjectClassId(const std::string& text, GUID& classId);
/// The entity counterpart: a text that names no class gives the zero id and
/// true; otherwise the named class replaces the default when an object of it
/// can be made with the entity automation interface, and the answer is false.
bool qorGetEntityClassId(const std::string& text, GUID& classId);
/// `getClassID` of a family class: the id named by the library's string
/// `textId`, resolved into `cache` while that is all zero.
Kymo::ErrorStatus qorCachedClassId(GUID& cache, unsigned textId, bool entity, GUID& classId);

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
