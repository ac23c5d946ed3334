// QorLibraryClassChecks.h - what every run-time class of a library of the
// family answers, found through its class records: records filed in both
// formats read back the same, implementation objects copy, scale there and
// back and describe alike, casts answer only for their own kind and typed
// open helpers refuse an object of another kind.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorClassInfoRecord.h"
#include "QorDesc.h"
#include "QorImpObj.h"
#include "QorScaleInfo.h"

/// The module's creatable classes derived from `base`, by name.
inline std::vector<const KyRxClass*> qorLibraryClasses(KyModuleHandle module, const KyRxClass* base)
{
  std::vector<const KyRxClass*> found;
  for (const auto& [name, entry] : kyrxClassDictionary()->entries()) {
    const auto* cls = KyRxClass::cast(entry);
    const QorClassInfoRecord* record = cls ? findClassInfo(cls) : nullptr;
    if (record && record->moduleHandle() == module && cls->hasCreate() && cls->isDerivedFrom(base))
      found.push_back(cls);
  }
  return found;
}

template <class T> std::unique_ptr<T> qorMakeOfClass(const KyRxClass* cls)
{
  return std::unique_ptr<T>(T::cast(cls->create()));
}

/// A new object of the class, held here or, for an entity, in the drawing's
/// model space (where its layer and linetype have names); open for write.
class QorHeldObject {
public:
  QorHeldObject(const KyRxClass* cls, KyDbDatabase& db) : mOwned(qorMakeOfClass<KyDbObject>(cls))
  {
    auto* entity = KyDbEntity::cast(mOwned.get());
    if (!entity)
      return;
    entity->setDatabaseDefaults(&db);
    std::unique_ptr<KyDbEntity> appended(static_cast<KyDbEntity*>(mOwned.release()));
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
      EXPECT_EQ(space->appendKyDbEntity(id, std::move(appended)), Kymo::eOk);
    }
    mOpened.emplace(id, KyDbOpenMode::eForWrite);
  }
  KyDbObject* get() { return mOpened ? mOpened->get() : mOwned.get(); }
  KyDbObject& operator*() { return *get(); }
  KyDbObject* operator->() { return get(); }

private:
  std::unique_ptr<KyDbObject> mOwned;
  std::optional<KyDbOpenGuard<KyDbObject>> mOpened;
};

/// The record in a copy filer (of a database object or an implementation
/// object), one "code value" line a group, so a difference reads as text.
template <class T> std::string qorCopyDxfOf(const T& object, KyDbDatabase* db = nullptr)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, db);
  EXPECT_EQ(object.dxfOutFields(&filer), Kymo::eOk);
  std::ostringstream text;
  bool afterRings = false;
  for (const KyDbDxfItem& item : filer.items()) {
    // A profile's group 70 after its rings tells whether its extents are
    // still to be worked out: the state of a cache, not of the record.
    const bool cacheState = afterRings && item.code == 70;
    afterRings = item.code == 102 && item.asString() == "QORGERINGS}";
    if (cacheState)
      continue;
    text << item.code << ' ';
    std::visit(
        [&](const auto& value) {
          using V = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<V, double> || std::is_same_v<V, std::int64_t> ||
                        std::is_same_v<V, std::string>)
            text << value;
          else if constexpr (std::is_same_v<V, KyGePoint3d>)
            text << value.x << ',' << value.y << ',' << value.z;
          else if constexpr (std::is_same_v<V, KyDbObjectId>)
            text << '#' << value.handle().value();
          else if constexpr (std::is_same_v<V, KyDbHandle>)
            text << '#' << value.value();
          else if constexpr (std::is_same_v<V, std::vector<std::uint8_t>>)
            text << value.size() << " bytes";
        },
        item.value);
    text << '\n';
  }
  return text.str();
}

template <class T>
std::vector<KyDbDxfItem> qorCopyDxfItemsOf(const T& object, KyDbDatabase* db = nullptr)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, db);
  EXPECT_EQ(object.dxfOutFields(&filer), Kymo::eOk);
  return filer.takeItems();
}

template <class T>
std::vector<std::uint8_t> qorCopyQdfOf(const T& object, KyDbDatabase* db = nullptr)
{
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, db);
  EXPECT_EQ(object.qdfOutFields(&filer), Kymo::eOk);
  return filer.takeBuffer();
}

/// A new object of the class reads both records of another whole, and files them alike.
inline void qorExpectFilingRoundTrips(const KyRxClass* cls, KyDbDatabase& db)
{
  SCOPED_TRACE(cls->name());
  QorHeldObject source(cls, db);
  ASSERT_NE(source.get(), nullptr);
  const std::string dxf = qorCopyDxfOf(*source, &db);
  KyDbDxfMemoryFiler dxfIn(KyDb::kCopyFiler, &db, qorCopyDxfItemsOf(*source, &db));
  QorHeldObject fromDxf(cls, db);
  ASSERT_EQ(fromDxf->dxfInFields(&dxfIn), Kymo::eOk) << dxfIn.errorMessage();
  EXPECT_TRUE(dxfIn.atEOF());
  EXPECT_EQ(qorCopyDxfOf(*fromDxf, &db), dxf);

  const auto qdf = qorCopyQdfOf(*source, &db);
  KyDbQdfMemoryFiler qdfIn(KyDb::kCopyFiler, &db, qdf);
  QorHeldObject fromQdf(cls, db);
  ASSERT_EQ(fromQdf->qdfInFields(&qdfIn), Kymo::eOk) << qdfIn.errorMessage();
  EXPECT_EQ(qdfIn.bytesRemaining(), 0u);
  // Compared through DXF: a native record also carries the state of caches
  // (a profile's extents) and, for an entity, its own handle.
  EXPECT_EQ(qorCopyDxfOf(*fromQdf, &db), dxf);
}

/// The class names a class id, and a new object passes an audit that repairs
/// unchanged, or finds the errors a new object of its class has (a reference
/// without its definition). It is audited in the drawing: an object of no
/// drawing has nothing to audit.
inline void qorExpectClassIdAndAudit(const KyRxClass* cls, KyDbDatabase& db, int expectedErrors = 0)
{
  SCOPED_TRACE(cls->name());
  auto object = qorMakeOfClass<KyDbObject>(cls);
  ASSERT_NE(object, nullptr);
  GUID id{};
  id.Data1 = 7;
  EXPECT_EQ(object->getClassID(id), Kymo::eOk);
  EXPECT_NE(id.Data1, 7u);
  KyDbObjectId added;
  if (auto* entity = KyDbEntity::cast(object.get())) {
    entity->setDatabaseDefaults(&db);
    std::unique_ptr<KyDbEntity> appended(static_cast<KyDbEntity*>(object.release()));
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(added, std::move(appended)), Kymo::eOk);
  } else {
    ASSERT_EQ(db.addObject(std::move(object), added), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbObject> resident(added, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(resident);
  const std::string before = qorCopyDxfOf(*resident, &db);
  KyDbAuditInfo info(true);
  EXPECT_EQ(resident->audit(&info), Kymo::eOk);
  EXPECT_EQ(info.numErrors(), expectedErrors);
  EXPECT_FALSE(resident->isErased());
  if (expectedErrors == 0) {
    EXPECT_EQ(qorCopyDxfOf(*resident, &db), before);
  }
}

inline std::string qorDescriptionOf(const QorImpObj& imp)
{
  QorDescInfo list;
  imp.describe(list);
  return list.toText();
}

/// A clone keeps the class, the description and every filed field; scaling
/// by 2 and back by 0.5 leaves it as it was.
inline void qorExpectImpCopiesAndScalesBack(const KyRxClass* cls)
{
  SCOPED_TRACE(cls->name());
  const auto source = qorMakeOfClass<QorImpObj>(cls);
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(source->setDescription("kept by copies"), Kymo::eOk);
  const std::unique_ptr<QorImpObj> copy(QorImpObj::cast(source->clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->isA(), cls);
  EXPECT_EQ(copy->description(), "kept by copies");
  EXPECT_EQ(qorCopyDxfOf(*copy), qorCopyDxfOf(*source));
  EXPECT_EQ(qorDescriptionOf(*copy), qorDescriptionOf(*source));
  // A new object of some classes has sizes of 0 that no scaling makes valid.
  if (copy->scaleBy(QorScaleInfo(2.0)) != Kymo::eOk)
    return;
  ASSERT_EQ(copy->scaleBy(QorScaleInfo(0.5)), Kymo::eOk);
  EXPECT_EQ(qorCopyDxfOf(*copy), qorCopyDxfOf(*source));
}

/// A new implementation object of the class passes an audit that repairs,
/// unchanged unless it found something (a style it names that no drawing
/// holds), reads both records of another whole, and files them alike.
inline void qorExpectImpFilingRoundTrips(const KyRxClass* cls, KyDbDatabase& db)
{
  SCOPED_TRACE(cls->name());
  const auto source = qorMakeOfClass<QorImpObj>(cls);
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(source->setDescription("filed"), Kymo::eOk);
  const std::string dxf = qorCopyDxfOf(*source, &db);
  KyDbAuditInfo audit(true);
  EXPECT_EQ(source->audit(&audit), Kymo::eOk);
  if (audit.numErrors() == 0) {
    EXPECT_EQ(qorCopyDxfOf(*source, &db), dxf);
  }
  KyDbDxfMemoryFiler dxfIn(KyDb::kCopyFiler, &db, qorCopyDxfItemsOf(*source, &db));
  const auto fromDxf = qorMakeOfClass<QorImpObj>(cls);
  ASSERT_EQ(fromDxf->dxfInFields(&dxfIn), Kymo::eOk) << dxfIn.errorMessage();
  EXPECT_TRUE(dxfIn.atEOF());
  EXPECT_EQ(qorCopyDxfOf(*fromDxf, &db), dxf);
  const auto qdf = qorCopyQdfOf(*source, &db);
  KyDbQdfMemoryFiler qdfIn(KyDb::kCopyFiler, &db, qdf);
  const auto fromQdf = qorMakeOfClass<QorImpObj>(cls);
  ASSERT_EQ(fromQdf->qdfInFields(&qdfIn), Kymo::eOk) << qdfIn.errorMessage();
  EXPECT_EQ(qdfIn.bytesRemaining(), 0u);
  EXPECT_EQ(qorCopyDxfOf(*fromQdf, &db), dxf);
}

/// An object that claims a class; only ever cast to classes it is not.
class QorAnyKind : public KyRxObject {
public:
  explicit QorAnyKind(KyRxClass* cls) : mClass(cls) {}
  KyRxClass* isA() const override { return mClass; }

private:
  KyRxClass* mClass;
};

/// The first registered class that makes objects and derives from `base`
/// other than itself, or null.
inline KyRxClass* qorSomeMadeChildOf(const KyRxClass* base)
{
  for (const auto& [name, entry] : kyrxClassDictionary()->entries()) {
    auto* cls = KyRxClass::cast(entry);
    if (cls && cls != base && cls->isDerivedFrom(base))
      if (const std::unique_ptr<KyRxObject> probe(cls->create()); probe)
        return cls;
  }
  return nullptr;
}

/// T's cast answers for T and its descendants, not for null, its parent or
/// another class. Objects of T's kind are real ones made by their classes:
/// a stand-in claiming the class would be cast to what it isn't.
template <class T> void qorExpectCast()
{
  SCOPED_TRACE(T::desc()->name());
  EXPECT_EQ(T::cast(static_cast<const KyRxObject*>(nullptr)), nullptr);
  if (std::unique_ptr<KyRxObject> own(T::desc()->create()); own) {
    EXPECT_EQ(T::cast(own.get()), own.get());
  }
  if (KyRxClass* child = qorSomeMadeChildOf(T::desc())) {
    std::unique_ptr<KyRxObject> derived(child->create());
    EXPECT_EQ(T::cast(derived.get()), derived.get());
  }
  QorAnyKind parent(T::desc()->myParent());
  EXPECT_EQ(T::cast(&parent), nullptr);
  QorAnyKind other(KyRxDictionary::desc());
  EXPECT_EQ(T::cast(&other), nullptr);
}

template <class... T> void qorExpectCasts()
{
  (qorExpectCast<T>(), ...);
}

/// T's open helpers given the id of an object of another kind: refused,
/// nothing handed out, and the object closed again.
template <class T> void qorExpectOpenRefuses(KyDbDatabase& db, KyDbObjectId other)
{
  SCOPED_TRACE(T::desc()->name());
  T* object = nullptr;
  EXPECT_EQ(T::open(object, other, KyDbOpenMode::eForWrite, false), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(object, nullptr);
  KyDbObject* reopened = nullptr;
  ASSERT_EQ(kyDbOpenObject(reopened, other, KyDbOpenMode::eForWrite, false), Kymo::eOk);
  reopened->close();
  if constexpr (requires { T::openInTransaction(object, other, KyDbOpenMode::eForRead, false); }) {
    db.transactionManager()->startTransaction();
    EXPECT_EQ(T::openInTransaction(object, other, KyDbOpenMode::eForRead, false),
              Kymo::eNotThatKindOfClass);
    EXPECT_EQ(object, nullptr);
    db.transactionManager()->endTransaction();
  }
}

template <class... T> void qorExpectOpensRefuse(KyDbDatabase& db, KyDbObjectId other)
{
  (qorExpectOpenRefuses<T>(db, other), ...);
}
