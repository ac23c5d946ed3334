// QorModelTestClasses.cpp - the test class pair and the library set-up.
#include "QorModelTestClasses.h"

#include <gtest/gtest.h>

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorFilingConvention.h"
#include "QorResourceManager.h"
#include "QorTestFile.h"

// Supplies the model tests with a filed object pair, a capture of printed text, fixtures and the
// one-time class registration. QorTestDbThing holds a QorTestImpThing, and both file their base
// part first and then their own version, so reading has to take the same order. The fixtures swap
// process-wide state, such as the working database or the output sink, and put the old value back
// when they end. Registration runs before the tests through a global test environment.
KYRX_DEFINE_MEMBERS(QorTestImpThing, QorImpObj, 40,
                    []() -> KyRxObject* { return new QorTestImpThing; })
KYRX_DEFINE_MEMBERS_DXF(
    QorTestDbThing, QorDbObject, 21, 0, 129, []() -> KyRxObject* { return new QorTestDbThing; },
    "QOR_TEST_THING", kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS(QorTestOverride, QorImpObj, 40,
                    []() -> KyRxObject* { return new QorTestOverride; })

std::int16_t QorTestDbThing::gWrittenVersion = 40;

Kymo::ErrorStatus QorTestImpThing::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  // The cast gives null for an object of another class, and value is then left alone. auditAnswer
  // is not copied, so a copy keeps its own.
  const auto* source = QorTestImpThing::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  value = source->value;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorTestImpThing::qdfOutFields(KyDbQdfFiler* filer) const
{
  QorImpObj::qdfOutFields(filer);
  // The record is the base part, a 16-bit version and the 32-bit value; qdfInFields depends on
  // this order.
  filer->writeInt16(40);
  return filer->writeInt32(value);
}

Kymo::ErrorStatus QorTestImpThing::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, 40, version); es != Kymo::eOk)
    return es;
  // The version is stored after it has been accepted, so a refused record does not change it
  // through this call.
  setVersion(version);
  qorQdfSkipLegacyBoolean(filer, version);
  filer->readInt32(&value);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorTestImpThing::dxfOutFields(KyDbDxfFiler* filer) const
{
  QorImpObj::dxfOutFields(filer);
  qorDxfOutVersion(filer, "QorTestImpThing", 40);
  return filer->writeInt32(90, value);
}

Kymo::ErrorStatus QorTestImpThing::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 40;
  if (auto es = qorDxfInVersion(filer, "QorTestImpThing", 40, version); es != Kymo::eOk)
    return es;
  KyDbDxfItem item;
  // The group is optional: without a 90 at this place, value keeps what it had, which is 0 in a
  // new object.
  if (filer->atCode(90, &item))
    value = static_cast<std::int32_t>(item.asInt());
  return filer->filerStatus();
}

QorTestDbThing::QorTestDbThing() : QorDbObject(true)
{
  // thing() casts imp() without a check, so the constructor has to install this very class.
  setImp(std::make_unique<QorTestImpThing>());
}

Kymo::ErrorStatus QorTestDbThing::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The version is a static shared by all objects of the class; a test that changes it has to set
  // it back to 40 for the tests that follow.
  return filer->writeInt16(gWrittenVersion);
}

Kymo::ErrorStatus QorTestDbThing::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, 40, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The skip is the last step of the record, so its status is the result of the whole read.
  return qorQdfSkipLegacyBoolean(filer, version);
}

Kymo::ErrorStatus QorTestDbThing::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorDbObject::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, "QorTestDbThing", gWrittenVersion);
}

Kymo::ErrorStatus QorTestDbThing::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorDbObject::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 40;
  return qorDxfInVersion(filer, "QorTestDbThing", 40, version);
}

QorPrintedText::QorPrintedText()
{
  // The sink holds this object's address, so the object must stay in place until its destructor
  // has run.
  mPrevious = kyutSetOutputSink([this](std::string_view text) { mText += text; });
}

QorPrintedText::~QorPrintedText()
{
  // Nested captures have to end in reverse order, as local variables do, or an ended capture would
  // become the sink again.
  kyutSetOutputSink(mPrevious);
}

QorServicesEnvironment::QorServicesEnvironment(const char* appName, const char* texts)
    : mApp(std::make_unique<QorAppOvx>(appName, nullptr, nullptr, texts))
{
}

// Defined here because the header just names QorAppOvx, and the unique_ptr needs the full type to
// delete it.
QorServicesEnvironment::~QorServicesEnvironment() = default;

void QorServicesEnvironment::SetUp()
{
  qorModelTestSetUp();
  // Classes and texts are registered before the services are acquired; any answer but 0 fails the
  // set-up.
  ASSERT_EQ(QorCoreServices::acquire(mApp.get()), 0);
}

void QorServicesEnvironment::TearDown()
{
  QorCoreServices::release(mApp.get());
}

void QorWorkingDrawingTest::SetUp()
{
  mSavedWorking = hostApplicationServices()->workingDatabase();
  hostApplicationServices()->setWorkingDatabase(&mDb);
}

void QorWorkingDrawingTest::TearDown()
{
  // Runs before the fixture and its mDb are destroyed, so the host does not keep a pointer to a
  // dead drawing.
  hostApplicationServices()->setWorkingDatabase(mSavedWorking);
}

KyDbObjectId QorWorkingDrawingTest::append(std::unique_ptr<KyDbEntity> entity, KyDbObjectId block)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(block.isNull() ? mDb.modelSpaceId() : block,
                                            KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  // The entity's ownership passes on with the move. A failure marks the test as failed without
  // stopping it, and the block closes on return.
  EXPECT_EQ(space->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
  return id;
}

std::string QorWorkingDrawingTest::path(const std::string& name) const
{
  return qorTestFilePath(name);
}

void qorModelTestSetUp()
{
  // A static initializer runs once per process, so this may be called from several environments.
  static const bool done = [] {
    qorAddClassNumberTableRef();
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    QorTestImpThing::rxInit();
    QorTestDbThing::rxInit();
    QorTestOverride::rxInit();
    // The test classes have to be initialized before this, so that the hierarchy is built with
    // them in it.
    kyrxBuildClassHierarchy();
    qorRegisterCoreClassNumbers();
    QorResourceManager::attach(qorCoreAppName(), "QorCore40enu.txt", "");
    return true;
  }();
  (void)done;
}

namespace {
// Every test program of the folder starts with the library's classes in place.
class QorModelEnvironment : public ::testing::Environment {
public:
  void SetUp() override { qorModelTestSetUp(); }
};
// The initializer registers the environment before main starts, and GoogleTest owns and deletes
// it. SetUp itself runs later, when the tests are started.
const auto* const gModelEnvironment = ::testing::AddGlobalTestEnvironment(new QorModelEnvironment);
} // namespace
