// QorWallErasedEditCases.h - the wall group's operations on a running
// in-place edit when an edit entity (code 4) or the wall itself (code 5)
// was erased: the erase as the case makes it, the group asked, and what the
// drawing keeps.
#pragma once
#include <cstdint>

#include "KyEdSelection.h"
#include "QorDbWall.h"
#include "QorInplaceEditor.h"
#include "QorUiCmdWall.h"
#include "gtest/gtest.h"

struct QorWallErasedEditCase {
  const char* name;
  int code;
  bool entityErased, wallErased;
  /// What the group answers, and whether the edit runs afterwards.
  bool answered, running;
};

/// Code 4 with the edit's one entity erased and standing, then code 5: each
/// case may follow the one before once the edit ended, the wall erased last.
inline constexpr QorWallErasedEditCase kQorWallErasedEditCases[] = {
    {"code 4, its one entity erased (none stands): ended", 4, true, false, true, false},
    {"code 4, its entity standing: the edit goes on", 4, false, false, false, true},
    {"code 5, the wall erased, its entity standing: ended", 5, false, true, true, false},
    {"code 5, the wall and the entity erased: ended", 5, true, true, true, false},
};

inline void qorEraseForTest(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(object);
  ASSERT_EQ(object->erase(true), Kymo::eOk);
}

/// Erases as the case says, asks the group and checks the outcome.
inline void qorCheckWallErasedEditCase(const QorWallErasedEditCase& c, const KyRxClass* editorClass,
                                       KyDbObjectId wall, KyDbObjectId editorId,
                                       KyDbObjectId entity)
{
  if (c.entityErased)
    qorEraseForTest(entity);
  if (c.wallErased) {
    // Only the wall picked: an edit entity still selected goes with the command's erase.
    kyedSSSetFirst(nullptr, nullptr);
    qorEraseForTest(wall);
  }
  QorUiCmdWall group;
  EXPECT_EQ(group.handleClassAction(
                editorClass, QorDbWall::desc(), c.code, reinterpret_cast<std::intptr_t>(&entity),
                reinterpret_cast<std::intptr_t>(&editorId), reinterpret_cast<std::intptr_t>(&wall)),
            c.answered);
  KyDbObjectId running;
  EXPECT_EQ(qorGetInplaceEditorForObject(wall, running), c.running);
  if (c.wallErased) {
    EXPECT_TRUE(entity.isErased()) << "no edit entity outlives its wall";
  }
  if (c.running) {
    EXPECT_FALSE(entity.isErased()) << "the edit keeps its entity";
  }
}
