// QorLibraryClassChecks.h - what every run-time class of a library of the
// family answers, found through its class records: records filed in both
// formats read back the same, implementation objects copy, scale there and
// back and describe alike, casts answer only for their own kind and typed
// open helpers refuse an object of another kind.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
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

/// The record in a copy filer (of a database object or an implementation object).
template <class T> std::vector<KyDbDxfItem> qorCopyDxfOf(const T& object)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  EXPECT_EQ(object.dxfOutFields(&filer), Kymo::eOk);
  return filer.takeItems();
}

inline std::vector<std::uint8_t> qorCopyQdfOf(const KyDbObject& object)
{
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  EXPECT_EQ(object.qdfOutFields(&filer), Kymo::eOk);
  return filer.takeBuffer();
}

/// A new object of the class reads both records of another whole, and files them alike.
inline void qorExpectFilingRoundTrips(const KyRxClass* cls)
{
  SCOPED_TRACE(cls->name());
  const auto source = qorMakeOfClass<KyDbObject>(cls);
  ASSERT_NE(source, nullptr);
  const auto dxf = qorCopyDxfOf(*source);
  KyDbDxfMemoryFiler dxfIn(KyDb::kCopyFiler, nullptr, dxf);
  const auto fromDxf = qorMakeOfClass<KyDbObject>(cls);
  ASSERT_EQ(fromDxf->dxfInFields(&dxfIn), Kymo::eOk) << dxfIn.errorMessage();
  EXPECT_TRUE(dxfIn.atEOF());
  EXPECT_EQ(qorCopyDxfOf(*fromDxf), dxf);

  const auto qdf = qorCopyQdfOf(*source);
  KyDbQdfMemoryFiler qdfIn(KyDb::kCopyFiler, nullptr, qdf);
  const auto fromQdf = qorMakeOfClass<KyDbObject>(cls);
  ASSERT_EQ(fromQdf->qdfInFields(&qdfIn), Kymo::eOk) << qdfIn.errorMessage();
  EXPECT_EQ(qdfIn.bytesRemaining(), 0u);
  EXPECT_EQ(qorCopyQdfOf(*fromQdf), qdf);
}

/// The class names a class id, and a sound new object passes an audit unchanged.
inline void qorExpectClassIdAndAudit(const KyRxClass* cls)
{
  SCOPED_TRACE(cls->name());
  const auto object = qorMakeOfClass<KyDbObject>(cls);
  ASSERT_NE(object, nullptr);
  GUID id{};
  id.Data1 = 7;
  EXPECT_EQ(object->getClassID(id), Kymo::eOk);
  EXPECT_NE(id.Data1, 7u);
  KyDbAuditInfo info(true);
  EXPECT_EQ(object->audit(&info), Kymo::eOk);
  EXPECT_EQ(qorCopyDxfOf(*object), qorCopyDxfOf(*qorMakeOfClass<KyDbObject>(cls)));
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
  ASSERT_EQ(copy->scaleBy(QorScaleInfo(2.0)), Kymo::eOk);
  ASSERT_EQ(copy->scaleBy(QorScaleInfo(0.5)), Kymo::eOk);
  EXPECT_EQ(qorCopyDxfOf(*copy), qorCopyDxfOf(*source));
}

/// An object that claims any class: casts look at nothing else.
class QorAnyKind : public KyRxObject {
public:
  explicit QorAnyKind(KyRxClass* cls) : mClass(cls) {}
  KyRxClass* isA() const override { return mClass; }

private:
  KyRxClass* mClass;
};

/// The first registered class derived from `base` other than itself, or null.
inline KyRxClass* qorSomeChildOf(const KyRxClass* base)
{
  for (const auto& [name, entry] : kyrxClassDictionary()->entries()) {
    auto* cls = KyRxClass::cast(entry);
    if (cls && cls != base && cls->isDerivedFrom(base))
      return cls;
  }
  return nullptr;
}

/// T's cast answers for T and its descendants, not for null, its parent or another class.
template <class T> void qorExpectCast()
{
  SCOPED_TRACE(T::desc()->name());
  EXPECT_EQ(T::cast(nullptr), nullptr);
  QorAnyKind own(T::desc());
  EXPECT_NE(T::cast(&own), nullptr);
  if (KyRxClass* child = qorSomeChildOf(T::desc())) {
    QorAnyKind derived(child);
    EXPECT_NE(T::cast(&derived), nullptr);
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
