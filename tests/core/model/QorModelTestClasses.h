// QorModelTestClasses.h - a small family class pair for the model tests, and
// the set-up that registers the library's classes as its start-up would.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyGePoint3d.h"
#include "KyRxHost.h"
#include "QorDbObject.h"
#include "QorImpObj.h"

/// Implementation object with one integer, filed under the family's convention.
class QorTestImpThing : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorTestImpThing)
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  int auditReferences(QorDbRefAuditContext*) override { return auditAnswer; }
  std::int32_t value = 0;
  int auditAnswer = 0;
};

/// The database side; `gWrittenVersion` lets a test write a newer record.
class QorTestDbThing : public QorDbObject {
public:
  KYRX_DECLARE_MEMBERS(QorTestDbThing)
  QorTestDbThing();
  QorTestImpThing* thing() { return static_cast<QorTestImpThing*>(imp()); }
  const KyRxClass* impBaseClass() const override { return QorTestImpThing::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  static std::int16_t gWrittenVersion;
};

/// An override that asks to be purged when `stale` is set, and answers an audit
/// as told, counting the audits where it is told to (it may go in one).
class QorTestOverride : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorTestOverride)
  int purgeReferences(int&, void*) override { return stale ? 1 : 0; }
  int auditReferences(QorDbRefAuditContext*) override
  {
    if (audits)
      ++*audits;
    return auditAnswer;
  }
  bool stale = false;
  int auditAnswer = 0;
  int* audits = nullptr;
};

/// What the command line showed while it lived.
class QorPrintedText {
public:
  QorPrintedText();
  ~QorPrintedText();
  const std::string& text() const { return mText; }

private:
  std::string mText;
  KyutSink mPrevious;
};

/// The library's services for a test program, under the program's application name.
class QorServicesEnvironment : public ::testing::Environment {
public:
  QorServicesEnvironment(const char* appName, const char* texts);
  ~QorServicesEnvironment() override;
  void SetUp() override;
  void TearDown() override;

private:
  std::unique_ptr<class QorAppOvx> mApp;
};

/// A drawing of its own as the working drawing while a test runs.
class QorWorkingDrawingTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// Adds the entity to the block (model space by default).
  KyDbObjectId append(std::unique_ptr<KyDbEntity> entity, KyDbObjectId block = {});
  /// A path under the test's temporary folder.
  std::string path(const std::string& name) const;

  KyDbDatabase mDb;

private:
  KyDbDatabase* mSavedWorking = nullptr;
};

/// Registers the library's classes, class numbers and texts once per process.
void qorModelTestSetUp();

/// A DXF filer for drawings of version 21, which file some groups the old way.
class QorOldDrawingFiler : public KyDbDxfMemoryFiler {
public:
  using KyDbDxfMemoryFiler::KyDbDxfMemoryFiler;
  int drawingVersion() const override { return 21; }
};

inline void qorExpectPoint(const KyGePoint3d& got, const KyGePoint3d& want)
{
  EXPECT_TRUE(got.isEqualTo(want)) << got.x << ", " << got.y << ", " << got.z;
}
