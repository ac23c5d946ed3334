// QorCoreClassProtocolTest.cpp - every creatable class the object library
// registers, found through its class records: filed in both formats and read
// back the same, copied, scaled there and back, described and audited.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDesc.h"
#include "QorFamilyObject.h"
#include "QorImpObj.h"
#include "QorModelTestClasses.h"
#include "QorScaleInfo.h"

namespace {

/// The library's creatable classes derived from `base`, by name.
std::vector<const KyRxClass*> libraryClasses(const KyRxClass* base)
{
  std::vector<const KyRxClass*> found;
  for (const auto& [name, entry] : kyrxClassDictionary()->entries()) {
    const auto* cls = KyRxClass::cast(entry);
    const QorClassInfoRecord* record = cls ? findClassInfo(cls) : nullptr;
    if (record && record->moduleHandle() == gQorCoreModule && cls->hasCreate() &&
        cls->isDerivedFrom(base))
      found.push_back(cls);
  }
  return found;
}

template <class T> std::unique_ptr<T> make(const KyRxClass* cls)
{
  return std::unique_ptr<T>(T::cast(cls->create()));
}

std::vector<KyDbDxfItem> dxfOf(const KyDbObject& object)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  EXPECT_EQ(object.dxfOutFields(&filer), Kymo::eOk);
  return filer.takeItems();
}

std::vector<KyDbDxfItem> dxfOf(const QorImpObj& imp)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  EXPECT_EQ(imp.dxfOutFields(&filer), Kymo::eOk);
  return filer.takeItems();
}

std::vector<std::uint8_t> qdfOf(const KyDbObject& object)
{
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  EXPECT_EQ(object.qdfOutFields(&filer), Kymo::eOk);
  return filer.takeBuffer();
}

std::string descriptionOf(const QorImpObj& imp)
{
  QorDescInfo list;
  imp.describe(list);
  return list.toText();
}

TEST(QorCoreClassProtocolTest, EveryObjectClassReadsBackWhatItFiledInBothFormats)
{
  const auto classes = libraryClasses(KyDbObject::desc());
  ASSERT_GT(classes.size(), 100u);
  for (const KyRxClass* cls : classes) {
    SCOPED_TRACE(cls->name());
    const auto source = make<KyDbObject>(cls);
    ASSERT_NE(source, nullptr);
    const auto dxf = dxfOf(*source);
    KyDbDxfMemoryFiler dxfIn(KyDb::kCopyFiler, nullptr, dxf);
    const auto fromDxf = make<KyDbObject>(cls);
    ASSERT_EQ(fromDxf->dxfInFields(&dxfIn), Kymo::eOk) << dxfIn.errorMessage();
    EXPECT_TRUE(dxfIn.atEOF());
    EXPECT_EQ(dxfOf(*fromDxf), dxf);

    const auto qdf = qdfOf(*source);
    KyDbQdfMemoryFiler qdfIn(KyDb::kCopyFiler, nullptr, qdf);
    const auto fromQdf = make<KyDbObject>(cls);
    ASSERT_EQ(fromQdf->qdfInFields(&qdfIn), Kymo::eOk) << qdfIn.errorMessage();
    EXPECT_EQ(qdfIn.bytesRemaining(), 0u);
    EXPECT_EQ(qdfOf(*fromQdf), qdf);
  }
}

TEST(QorCoreClassProtocolTest, EveryObjectClassNamesAClassIdAndPassesAnAudit)
{
  for (const KyRxClass* cls : libraryClasses(KyDbObject::desc())) {
    SCOPED_TRACE(cls->name());
    const auto object = make<KyDbObject>(cls);
    GUID id{};
    id.Data1 = 7;
    EXPECT_EQ(object->getClassID(id), Kymo::eOk);
    EXPECT_NE(id.Data1, 7u);
    KyDbAuditInfo info(true);
    EXPECT_EQ(object->audit(&info), Kymo::eOk);
    EXPECT_EQ(dxfOf(*object), dxfOf(*make<KyDbObject>(cls))); // a sound record stays as it was
  }
}

TEST(QorCoreClassProtocolTest, EveryImplementationClonesScalesBackAndDescribesAlike)
{
  const auto classes = libraryClasses(QorImpObj::desc());
  ASSERT_GT(classes.size(), 50u);
  for (const KyRxClass* cls : classes) {
    SCOPED_TRACE(cls->name());
    const auto source = make<QorImpObj>(cls);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->setDescription("kept by copies"), Kymo::eOk);
    const std::unique_ptr<QorImpObj> copy(QorImpObj::cast(source->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->isA(), cls);
    EXPECT_EQ(copy->description(), "kept by copies");
    EXPECT_EQ(dxfOf(*copy), dxfOf(*source));
    EXPECT_EQ(descriptionOf(*copy), descriptionOf(*source));

    ASSERT_EQ(copy->scaleBy(QorScaleInfo(2.0)), Kymo::eOk);
    ASSERT_EQ(copy->scaleBy(QorScaleInfo(0.5)), Kymo::eOk);
    EXPECT_EQ(dxfOf(*copy), dxfOf(*source));
  }
}

} // namespace
