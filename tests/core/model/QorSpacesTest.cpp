// QorSpacesTest.cpp - appending entities to spaces and blocks; layer keys.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "QorSpaces.h"

namespace {

// Appends a fresh line to model space, paper space, the current space or an open block and checks
// the returned status and the owner the line ends up with; a second group looks up layer keys by
// code. Each append takes over the entity it is given, so every call makes a new line.
std::unique_ptr<KyDbEntity> line()
{
  return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
}

// Gives a null id when the entity can't be opened, so a failed append shows up as a wrong owner.
// The guard closes the entity on return.
KyDbObjectId ownerOf(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  return entity ? entity->ownerId() : KyDbObjectId();
}

TEST(QorSpacesTest, AppendsToTheNamedSpace)
{
  KyDbDatabase db;
  KyDbObjectId inModel, inPaper, inCurrent;
  ASSERT_EQ(qorAppendToModelSpace(line(), inModel, &db), Kymo::eOk);
  ASSERT_EQ(qorAppendToPaperSpace(line(), inPaper, &db), Kymo::eOk);
  ASSERT_EQ(qorAppendToCurrentSpaceOf(line(), inCurrent, &db), Kymo::eOk);
  EXPECT_EQ(ownerOf(inModel), db.modelSpaceId());
  EXPECT_EQ(ownerOf(inPaper), db.paperSpaceId());
  EXPECT_EQ(ownerOf(inCurrent), db.currentSpaceId());
}

TEST(QorSpacesTest, WorkingDatabaseWhenNoneIsGiven)
{
  KyDbDatabase db;
  // The working database belongs to the whole process. It is put back before db goes out of scope,
  // or later tests would be left with a dangling pointer.
  KyDbDatabase* saved = hostApplicationServices()->workingDatabase();
  hostApplicationServices()->setWorkingDatabase(&db);
  KyDbObjectId model, current;
  EXPECT_EQ(qorAppendToModelSpace(line(), model), Kymo::eOk);
  EXPECT_EQ(qorAppendToCurrentSpace(line(), current), Kymo::eOk);
  hostApplicationServices()->setWorkingDatabase(saved);
  EXPECT_EQ(ownerOf(model), db.modelSpaceId());
  EXPECT_EQ(ownerOf(current), db.currentSpaceId());
}

TEST(QorSpacesTest, SpaceThatCannotBeOpenedIsInvalidInput)
{
  // Made with false, the database has no model space that can be opened.
  KyDbDatabase empty(false);
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(line(), id, &empty), Kymo::eInvalidInput);
  EXPECT_EQ(qorAppendToCurrentSpaceOf(line(), id, nullptr), Kymo::eInvalidInput);
  EXPECT_EQ(qorAppendToBlock(line(), id, nullptr), Kymo::eInvalidInput);
  // None of the three refusals may leave an id behind.
  EXPECT_TRUE(id.isNull());
}

TEST(QorSpacesTest, BlockOpenForReadRefusesTheEntity)
{
  KyDbDatabase db;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(space);
  KyDbObjectId id;
  EXPECT_NE(qorAppendToBlock(line(), id, space.get()), Kymo::eOk);
  EXPECT_EQ(space->numEntities(), 0u);
}

// Two codes may share a description, as 49 and 50 do; 86 and -1 lie just outside the table and
// give an empty name and 0.
TEST(QorLayerKeysTest, KeysAreFoundByCode)
{
  struct Case {
    std::int32_t code;
    const char* name;
    std::uint32_t description;
  } cases[] = {{0, "ANNDTOBJ", 13883},
               {30, "ELEVAT", 13914},
               {31, "ELEVHIDE", 13915},
               {49, "PLANTS", 13934},
               {50, "PLANTSI", 13934},
               {51, "POLYGON", 13882},
               {85, "WINDNO", 13966},
               {86, "", 0},
               {-1, "", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(qorLayerKeyName(c.code), c.name) << c.code;
    EXPECT_EQ(qorLayerKeyDescriptionId(c.code), c.description) << c.code;
  }
  // Every code 0-85 has one entry.
  std::size_t count = 0;
  // The walk relies on a closing entry with code -1, which is not counted: codes 0 to 85 make 86.
  for (const QorLayerKeyEntry* e = qorLayerKeyTable; e->code != -1; ++e, ++count)
    EXPECT_FALSE(qorLayerKeyName(e->code).empty());
  EXPECT_EQ(count, 86u);
}

} // namespace
