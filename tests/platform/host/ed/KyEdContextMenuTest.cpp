// KyEdContextMenuTest.cpp - the right-click menu merged from the modules'
// context menus, and a choice sent back to the menu that offered it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyEdContextMenu.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyRxClass.h"

namespace {

/// A menu of one item (id 7) and a greyed one (id 8); remembers what it was asked and told.
class TestMenu : public KyEdUIContext {
public:
  // With offers false the menu still records each question but returns null, which lets a test
  // tell "not asked" from "asked and declined".
  explicit TestMenu(std::string item, bool offers = true) : mItem(std::move(item)), mOffers(offers)
  {
  }
  ~TestMenu() override { DestroyMenu(mMenu); }
  // Builds a new popup for each question and destroys the previous one, so the object owns at most
  // one handle. The returned pointer refers to the member itself and stays valid only while this
  // object lives.
  HMENU* getMenuContext(const KyRxClass* cls, const std::vector<KyDbObjectId>& ids) override
  {
    asked.push_back(cls);
    selected = ids.size();
    if (!mOffers)
      return nullptr;
    DestroyMenu(mMenu);
    mMenu = CreatePopupMenu();
    // Every TestMenu uses the same id, so a choice can reach the right object only if the merged
    // menu keeps track of which menu each item came from.
    AppendMenu(mMenu, MF_STRING, 7, mItem.c_str());
    AppendMenu(mMenu, MF_STRING | MF_GRAYED, 8, "Never");
    return &mMenu;
  }
  void onCommand(std::uint32_t id) override { chosen.push_back(id); }

  std::vector<const KyRxClass*> asked;
  std::vector<std::uint32_t> chosen;
  std::size_t selected = 0;

private:
  std::string mItem;
  bool mOffers;
  HMENU mMenu = nullptr;
};

class KyEdContextMenuTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    hostApplicationServices()->setWorkingDatabase(&mDb);
    mLine = add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
    mCircle = add(std::make_unique<KyDbCircle>(KyGePoint3d(5, 0, 0), KyGeVector3d::kZAxis, 1.0));
  }
  // The selection holds ids of mDb, so it is cleared while the drawing still exists, and the
  // working database is reset before the member is destroyed.
  void TearDown() override
  {
    kyedSSSetFirst(nullptr, nullptr);
    hostApplicationServices()->setWorkingDatabase(nullptr);
  }
  // The guard keeps model space open for writing until the function returns, so each call finds it
  // free to open again.
  KyDbObjectId add(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(entity));
    return id;
  }
  // Makes these entities the current selection. The first call with two nulls creates an empty
  // set; each later one adds an entity to that same set. The set is freed right after it is handed
  // over, so the tests rely on the selection outliving the caller's handle.
  void pickFirst(const std::vector<KyDbObjectId>& ids)
  {
    ads_name set, entity;
    kyedSSAdd(nullptr, nullptr, set);
    for (KyDbObjectId id : ids) {
      kydbGetAdsName(entity, id);
      kyedSSAdd(entity, set, set);
    }
    kyedSSSetFirst(set, set);
    kyedSSFree(set);
  }

  KyDbDatabase mDb;
  KyDbObjectId mLine, mCircle;
};

TEST_F(KyEdContextMenuTest, RegistrationRefusesWhatItCantKeep)
{
  TestMenu menu("Hello");
  EXPECT_EQ(kyedAddDefaultContextMenu(nullptr, nullptr, "App"), 0);
  EXPECT_EQ(kyedAddDefaultContextMenu(&menu, nullptr, ""), 0);
  EXPECT_EQ(kyedAddDefaultContextMenu(&menu, nullptr, "App"), 1);
  // The menu object is the key, not the application name: a second name for the same object is
  // refused.
  EXPECT_EQ(kyedAddDefaultContextMenu(&menu, nullptr, "Again"), 0);
  EXPECT_EQ(kyedAddObjectContextMenu(nullptr, &menu, nullptr), 0);
  // The same object may be a default menu and an object menu at once; only a repeat for the same
  // class is refused.
  EXPECT_EQ(kyedAddObjectContextMenu(KyDbEntity::desc(), &menu, nullptr), 1);
  EXPECT_EQ(kyedAddObjectContextMenu(KyDbEntity::desc(), &menu, nullptr), 0);
  // Removal takes the exact class of the registration. KyDbCircle derives from KyDbEntity, but
  // that does not match.
  EXPECT_EQ(kyedRemoveObjectContextMenu(KyDbCircle::desc(), &menu), 0);
  EXPECT_EQ(kyedRemoveObjectContextMenu(KyDbEntity::desc(), &menu), 1);
  EXPECT_EQ(kyedRemoveDefaultContextMenu(&menu), 1);
  EXPECT_EQ(kyedRemoveDefaultContextMenu(&menu), 0);
  EXPECT_EQ(kyedRightClick(""), kKyEdError) << "no menu at all";
}

TEST_F(KyEdContextMenuTest, NothingSelectedShowsEachModulesDefaultMenu)
{
  // Two menus share both the item text and the id, so only the application name before ">" tells
  // them apart.
  TestMenu first("Hello"), silent("Quiet", false), second("Hello");
  kyedAddDefaultContextMenu(&first, nullptr, "First");
  kyedAddDefaultContextMenu(&silent, nullptr, "Silent");
  kyedAddDefaultContextMenu(&second, nullptr, "Second");
  kyedAddObjectContextMenu(KyDbEntity::desc(), &silent, nullptr);
  EXPECT_EQ(kyedRightClick("Second>Hello"), kKyEdNormal);
  EXPECT_EQ(kyedRightClick("First>Hello"), kKyEdNormal);
  EXPECT_EQ(second.chosen, std::vector<std::uint32_t>{7});
  EXPECT_EQ(first.chosen, std::vector<std::uint32_t>{7});
  // One question for each of the two right clicks. Had the entity registration counted without a
  // selection, there would be more.
  EXPECT_EQ(silent.asked.size(), 2u) << "asked as a default menu only";
  EXPECT_EQ(silent.asked[0], nullptr);
  // In turn: a greyed item, the title of a submenu, a menu that offered nothing, and an item that
  // does not exist. None of them may reach onCommand.
  for (const char* refused : {"First>Never", "First", "Silent>Quiet", "First>Nope"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(kyedRightClick(refused), kKyEdError);
  }
  EXPECT_EQ(first.chosen.size(), 1u);
  // The menus are locals registered by pointer, so they must be unregistered before the test
  // returns.
  kyedRemoveDefaultContextMenu(&first);
  kyedRemoveDefaultContextMenu(&silent);
  kyedRemoveDefaultContextMenu(&second);
  kyedRemoveObjectContextMenu(KyDbEntity::desc(), &silent);
}

TEST_F(KyEdContextMenuTest, ObjectMenusAnswerForTheClassTheSelectionShares)
{
  TestMenu entities("Inspect"), circles("Radius");
  kyedAddObjectContextMenu(KyDbEntity::desc(), &entities, nullptr);
  kyedAddObjectContextMenu(KyDbCircle::desc(), &circles, nullptr);
  pickFirst({mCircle});
  // Object menu items stand at the top level and are chosen without an application name in front.
  EXPECT_EQ(kyedRightClick("Radius"), kKyEdNormal);
  EXPECT_EQ(circles.chosen, std::vector<std::uint32_t>{7});
  // The menu is told the class of the selection, not the class it was registered for, which was
  // KyDbEntity.
  EXPECT_EQ(entities.asked.back(), KyDbCircle::desc());
  // A line and a circle share no circle: only the entities' menu answers.
  pickFirst({mLine, mCircle});
  // Forgets the questions of the first selection, so that the check below sees only the mixed one.
  circles.asked.clear();
  EXPECT_EQ(kyedRightClick("Radius"), kKyEdError);
  EXPECT_TRUE(circles.asked.empty());
  EXPECT_EQ(kyedRightClick("Inspect"), kKyEdNormal);
  EXPECT_EQ(entities.chosen, std::vector<std::uint32_t>{7});
  EXPECT_EQ(entities.selected, 2u);
  EXPECT_TRUE(entities.asked.back()->isDerivedFrom(KyDbEntity::desc()));
  kyedRemoveObjectContextMenu(KyDbEntity::desc(), &entities);
  kyedRemoveObjectContextMenu(KyDbCircle::desc(), &circles);
}

} // namespace
