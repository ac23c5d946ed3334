// QorWallSweepEndcapCommandRowsTest.cpp - what the wall group tells the host
// of its sweep and endcap commands (flags, local names), and the walls menu
// items that run them.
#include <algorithm>
#include <string>

#include "KyEdCommandStack.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorUiCmdWall.h"

namespace {

// Compares one table of commands with two places: the command stack, for flags and local names,
// and the wall group's menu handler, for the text each item queues. The last test asks the group
// for its context menu and searches it, submenus included, for the sweep item. The fixture's own
// group needs its application set before it is used, which SetUp does after the base has set up
// the document.
class QorWallSweepEndcapCommandRowsTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    mGroup.setApplication(qorEdifexApp());
  }
  QorUiCmdWall mGroup;
};

bool menuHolds(const QorUiMenu& menu, unsigned id)
{
  return std::ranges::any_of(menu.items(), [id](const QorUiMenuItem& item) {
    // An item with a popup counts if the id is anywhere beneath it, to any depth; an empty menu
    // gives false.
    return item.id == id || (item.popup && menuHolds(*item.popup, id));
  });
}

struct SweepEndcapRow {
  const char* name;
  unsigned localNameId;
  int flags;
  /// The walls menu item that runs it.
  unsigned menuItem;
};

// The sweep keeps the pick-first set and its grips; the others only take it.
constexpr SweepEndcapRow kSweepEndcapRows[] = {
    {"QorWallSweep", 1924, KyEd::kUsePickSet | KyEd::kRedraw, 2679},
    {"QorWallSweepMiterAngles", 1884, KyEd::kUsePickSet, 2645},
    {"QorWallApplyEndcap", 1545, KyEd::kUsePickSet, 2659},
};

TEST_F(QorWallSweepEndcapCommandRowsTest, EachReachesTheHostWithItsFlagsAndLocalName)
{
  for (const SweepEndcapRow& row : kSweepEndcapRows) {
    SCOPED_TRACE(row.name);
    const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd(row.name);
    ASSERT_NE(command, nullptr);
    // Compared as a whole, so an extra flag fails the row just as a missing one does.
    EXPECT_EQ(command->flags, row.flags);
    std::string localName;
    mGroup.loadString(localName, row.localNameId);
    // Two empty names would compare equal below, so a string that did not load has to fail here.
    EXPECT_FALSE(localName.empty());
    EXPECT_STRCASEEQ(command->localName.c_str(), localName.c_str());
  }
}

TEST_F(QorWallSweepEndcapCommandRowsTest, TheWallsMenuItemsRunTheirCommands)
{
  for (const SweepEndcapRow& row : kSweepEndcapRows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(mGroup.onContextMenuCommand(row.menuItem));
    // Choosing the item queues the command's name as if typed, with the newline to enter it. Each
    // row must find its own text only, with nothing left from the row before.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(row.name) + "\n");
  }
}

TEST_F(QorWallSweepEndcapCommandRowsTest, TheSweepItemIsOfferedForAnySelection)
{
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(drawing());
  ASSERT_EQ(wall->setLine({0, 0, 0}, {3000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  const KyDbObjectId plain = add(std::move(wall));
  const struct {
    const char* name;
    KyDbObjectIdArray selected;
  } cases[] = {{"nothing selected", {}}, {"one plain wall", {plain}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QorUiMenu> menu = mGroup.getContextMenu(QorDbWall::desc(), c.selected);
    ASSERT_NE(menu, nullptr);
    // The same id as the sweep's row in the table above. It must be there with nothing selected
    // and for a wall that was given no style, openings or sweep.
    EXPECT_TRUE(menuHolds(*menu, 2679));
  }
}

} // namespace
