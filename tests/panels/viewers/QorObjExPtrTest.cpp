// QorObjExPtrTest.cpp - the object behind an automation object for a scope:
// borrowed from the wrapper's memory, or opened by id and closed at the end.
#include <gtest/gtest.h>

#include <vector>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "QorObjExPtr.h"

namespace {

/// A wrapper that may hold an object in memory and stands for an id.
class Wrapper : public IKyaDbObject, public IKyaDbObjectHolder {
public:
  using Interfaces = KyInterfaces<IKyaDbObject, IKyaDbObjectHolder>;
  HRESULT get_ObjectID(KyDbObjectId* out) override
  {
    *out = id;
    return S_OK;
  }
  HRESULT heldObject(KyDbObject** object) override
  {
    *object = held;
    return S_OK;
  }
  HRESULT objectReturned(KyDbObject* object) override
  {
    returned.push_back(object);
    return S_OK;
  }
  KyDbObjectId id;
  KyDbObject* held = nullptr;
  std::vector<KyDbObject*> returned;
};

class QorObjExPtrTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_EQ(db.addObject(std::make_unique<KyDbLine>(), lineId), Kymo::eOk);
    ASSERT_EQ(db.addObject(std::make_unique<KyDbCircle>(), circleId), Kymo::eOk);
  }
  /// Whether nothing has the object open any more.
  static bool closed(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbObject> probe(id, KyDbOpenMode::eForWrite);
    return probe.status() == Kymo::eOk;
  }
  KyDbDatabase db;
  KyDbObjectId lineId, circleId;
  CComPtr<CComObject<Wrapper>> wrapper = CComObject<Wrapper>::create();
};

TEST_F(QorObjExPtrTest, ANullInterfaceGivesNothing)
{
  QorObjExPtr<KyDbLine> none(static_cast<IUnknown*>(nullptr), KyDbOpenMode::eForRead);
  EXPECT_FALSE(none);
  EXPECT_EQ(none.database(), nullptr);
}

TEST_F(QorObjExPtrTest, AnObjectOpenedByIdIsClosedAtTheEndOfTheScope)
{
  wrapper->id = lineId;
  {
    QorObjExPtr<KyDbLine> line(wrapper->GetUnknown(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line.openedHere());
    EXPECT_EQ(line->objectId(), lineId);
    EXPECT_EQ(line.database(), &db);
    EXPECT_FALSE(closed(lineId)) << "open for write while the pointer lives";
  }
  EXPECT_TRUE(closed(lineId));
}

TEST_F(QorObjExPtrTest, AnObjectOfAnotherClassIsClosedAtOnce)
{
  wrapper->id = circleId;
  QorObjExPtr<KyDbLine> line(wrapper->GetUnknown(), KyDbOpenMode::eForWrite);
  EXPECT_FALSE(line);
  EXPECT_TRUE(closed(circleId));
}

TEST_F(QorObjExPtrTest, AnObjectInMemoryIsBorrowedAndHandedBackAtOnce)
{
  KyDbLine inMemory;
  wrapper->held = &inMemory;
  wrapper->id = lineId; // never opened: the held object wins
  {
    QorObjExPtr<KyDbLine> line(wrapper->GetUnknown(), KyDbOpenMode::eForWrite);
    EXPECT_EQ(line.get(), &inMemory);
    EXPECT_FALSE(line.openedHere());
    EXPECT_TRUE(closed(lineId));
  }
  EXPECT_EQ(wrapper->returned, std::vector<KyDbObject*>{&inMemory});
}

TEST_F(QorObjExPtrTest, TheHolderInterfaceHandsBackOnlyAnObjectItGave)
{
  // Given the held-object interface itself, nothing held is nothing handed back.
  wrapper->id = lineId;
  {
    QorObjExPtr<KyDbLine> line(static_cast<IKyaDbObjectHolder*>(wrapper.p), KyDbOpenMode::eForRead);
    EXPECT_TRUE(line.openedHere());
  }
  EXPECT_TRUE(wrapper->returned.empty());
  // Any other interface hands back what it got, null too.
  QorObjExPtr<KyDbLine> line(wrapper->GetUnknown(), KyDbOpenMode::eForRead);
  EXPECT_EQ(wrapper->returned, std::vector<KyDbObject*>{nullptr});
}

TEST_F(QorObjExPtrTest, AnObjectInMemoryNamesTheDrawingOfItsOwner)
{
  KyDbLine inMemory;
  wrapper->held = &inMemory;
  {
    QorObjExPtr<KyDbLine> line(wrapper->GetUnknown(), KyDbOpenMode::eForRead);
    EXPECT_EQ(line.database(), nullptr) << "neither id nor owner";
  }
  ASSERT_EQ(inMemory.setOwnerId(db.modelSpaceId()), Kymo::eOk);
  QorObjExPtr<KyDbLine> line(wrapper->GetUnknown(), KyDbOpenMode::eForRead);
  EXPECT_EQ(line.database(), &db);
}

TEST_F(QorObjExPtrTest, AHeldObjectOfAnotherClassGivesNothing)
{
  KyDbCircle inMemory;
  wrapper->held = &inMemory;
  QorObjExPtr<KyDbLine> line(wrapper->GetUnknown(), KyDbOpenMode::eForRead);
  EXPECT_FALSE(line);
  EXPECT_EQ(line.database(), nullptr);
}

} // namespace
