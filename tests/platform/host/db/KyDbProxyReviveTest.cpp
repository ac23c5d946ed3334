// KyDbProxyReviveTest.cpp - a drawing read before a class was loaded takes
// its proxies back as objects of the class once it is.
#include <gtest/gtest.h>

#include "KyDbAccess.h"
#include "KyDbDictionary.h"
#include "KyDbProxy.h"
#include "KyDbQdfFiler.h"
#include "KyDbTestUtil.h"
#include "KyRxClass.h"

namespace {

/// A class of a module loaded after the drawing: a version field, then a value.
class KyDbTestLateObject : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbTestLateObject)
  static constexpr std::int16_t kVersion = 3;
  std::int16_t version = kVersion;
  double value = 0;
  /// Bytes the class doesn't know after its fields: a damaged record.
  bool trailing = false;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    KyDbObject::qdfOutFields(filer);
    filer->writeInt16(version);
    filer->writeDouble(value);
    return trailing ? filer->writeInt16(7) : filer->filerStatus();
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    KyDbObject::qdfInFields(filer);
    filer->readInt16(&version);
    if (version > kVersion)
      return Kymo::eMakeMeProxy;
    return filer->readDouble(&value);
  }
};
KYRX_DEFINE_MEMBERS_DXF(KyDbTestLateObject, KyDbObject, 25, 0, 1, KYDB_CREATOR(KyDbTestLateObject),
                        "TEST_LATE", "KyDbTestLateApp")

struct ReviveCase {
  const char* name;
  std::int16_t version;
  bool trailing;
  bool erased;
  bool heldOpen;
  bool classLoaded;
  std::size_t revived, kept;
};

// Each case names what a wrong line of the revival would break.
const ReviveCase kReviveCases[] = {
    {"loadedClassTakesItsObjectBack", 3, false, false, false, true, 1, 0},
    {"erasedObjectComesBackErased", 3, false, true, false, true, 1, 0},
    {"newerVersionStaysAProxy", 4, false, false, false, true, 0, 1},
    {"damagedDataStaysAProxy", 3, true, false, false, true, 0, 1},
    {"openProxyIsLeftInItsHoldersHands", 3, false, false, true, true, 0, 1},
    {"classStillMissingIsNoConcern", 3, false, false, false, false, 0, 0},
};

class KyDbProxyRevive : public ::testing::TestWithParam<ReviveCase> {
protected:
  KyDbTempFile mTemp{"revive-" + std::string(GetParam().name)};
};

TEST_P(KyDbProxyRevive, ProxiesOfLoadedClassesBecomeObjectsInPlace)
{
  const ReviveCase& c = GetParam();
  KyDbTestLateObject::rxInit();
  kyrxBuildClassHierarchy();
  KyDbObjectId saved;
  {
    KyDbDatabase db;
    auto late = std::make_unique<KyDbTestLateObject>();
    late->version = c.version;
    late->value = 12.5;
    late->trailing = c.trailing;
    KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(named->setAt("LATE", std::move(late), saved), Kymo::eOk);
    named.close();
    ASSERT_EQ(db.saveAs(mTemp.path()), Kymo::eOk) << db.lastFileMessage();
  }
  deleteKyRxClass(KyDbTestLateObject::desc());
  KyDbDatabase db(false);
  ASSERT_EQ(db.readQdfFile(mTemp.path()), Kymo::eOk) << db.lastFileMessage();
  KyDbObjectId id;
  ASSERT_EQ(db.getKyDbObjectId(id, saved.handle()), Kymo::eOk);
  KyDbObject* const proxy = KyDbAccess::object(db, id.handle().value());
  ASSERT_TRUE(KyDbProxyObject::cast(proxy));
  if (c.erased) { // erased while the class was missing: undo may bring it back
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(object->erase(), Kymo::eOk);
  }
  const std::uint64_t owner = proxy->ownerId().handle().value();
  if (c.classLoaded) {
    KyDbTestLateObject::rxInit();
    kyrxBuildClassHierarchy();
  }
  KyDbRevival revival;
  {
    KyDbOpenGuard<KyDbObject> holder(c.heldOpen ? id : KyDbObjectId(), KyDbOpenMode::eForRead);
    revival = kydbReviveProxies(db);
  }
  EXPECT_EQ(revival.revived, c.revived);
  EXPECT_EQ(revival.kept, c.kept);
  KyDbObject* const now = KyDbAccess::object(db, id.handle().value());
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->ownerId().handle().value(), owner);
  EXPECT_EQ(now->isErased(), c.erased);
  if (c.revived == 0) {
    // Nothing is lost: the proxy is the very object it was.
    EXPECT_EQ(now, proxy);
    return;
  }
  const auto* late = KyDbTestLateObject::cast(now);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->value, 12.5);
  // A second pass finds nothing left to take back.
  EXPECT_EQ(kydbReviveProxies(db).revived, 0u);
  // Saved again, it reads as the object it is (a file leaves erased ones out).
  if (c.erased)
    return;
  ASSERT_EQ(db.saveAs(mTemp.path("again.qdf")), Kymo::eOk) << db.lastFileMessage();
  KyDbDatabase again(false);
  ASSERT_EQ(again.readQdfFile(mTemp.path("again.qdf")), Kymo::eOk) << again.lastFileMessage();
  EXPECT_TRUE(KyDbTestLateObject::cast(KyDbAccess::object(again, id.handle().value())));
}

INSTANTIATE_TEST_SUITE_P(Cases, KyDbProxyRevive, ::testing::ValuesIn(kReviveCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
