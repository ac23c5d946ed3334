// QorRoofSlabCommandRegistrationTest.cpp - what the roof-slab group tells
// the host of each command (its flags, its local name), the classes it
// answers for, and add-selected drawing roof slabs like the one picked.
#include <algorithm>

#include "KyEdCommandStack.h"
#include "KyRxClass.h"
#include "QorDbSlabBase.h"
#include "QorEdifexModuleTest.h"
#include "QorRoofSlabTestDrawing.h"
#include "QorUiCmdRoofSlab.h"

namespace {

// Gives each test a drawing and a roof slab group of its own. The commands are looked up in the
// host's command stack, while the group supplies the local names and answers the class and
// selection requests.
class QorRoofSlabCommandRegistrationTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    // The base fixture is set up first, and the group then gets its application before any test
    // loads a string through it.
    QorEdifexDocumentTest::SetUp();
    mGroup.setApplication(qorEdifexApp());
  }
  // Adds a 100 by 100 roof slab of the given thickness, with four edges, to the drawing and
  // returns its id. The drawing takes over the element, so all settings are made before the move.
  // Failures are reported with EXPECT, because gtest's ASSERT macros can't be used in a function
  // that returns a value.
  KyDbObjectId addSquareRoofSlab(double thickness)
  {
    auto element = std::make_unique<QorDbRoofSlab>();
    element->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}})),
              Kymo::eOk);
    EXPECT_EQ(element->setOutline(outline), Kymo::eOk);
    EXPECT_EQ(element->setThickness(thickness), Kymo::eOk);
    return add(std::move(element));
  }
  QorUiCmdRoofSlab mGroup;
};

// One command as the host should know it: its global name, the string id of its local name and its
// complete flags.
struct RoofSlabRegistration {
  const char* name;
  unsigned localNameId;
  int flags;
};

// The flags decide whether a command takes the pick-first set, keeps it
// and its grips, or lets the palette interrupt its prompts.
constexpr RoofSlabRegistration kRoofSlabRegistrations[] = {
    {"QorRoofSlab", 1682, KyEd::kInterruptible | KyEd::kRedraw},
    {"QorRoofSlabAdd", 1683, KyEd::kInterruptible},
    {"QorRoofSlabConvert", 1684, KyEd::kUsePickSet | KyEd::kRedraw},
    {"-QorRoofSlabModify", 1691, KyEd::kUsePickSet},
    {"QorRoofSlabProps", 1692, KyEd::kUsePickSet | KyEd::kRedraw},
    {"QorRoofSlabAddVertex", 1689, KyEd::kUsePickSet},
    {"QorRoofSlabRemoveVertex", 1685, KyEd::kUsePickSet},
    {"QorRoofSlabEdgeEdit", 1700, KyEd::kModal},
    {"QorRoofSlabAddHole", 1695, KyEd::kUsePickSet},
    {"QorRoofSlabRemoveHole", 1707, KyEd::kUsePickSet},
    {"QorRoofSlabEdit", 1702, KyEd::kUsePickSet},
    {"QorRoofSlabHole", 1704, KyEd::kUsePickSet},
    {"QorRoofSlabMiter", 1705, KyEd::kModal},
    {"QorRoofSlabDormer", 1699, KyEd::kUsePickSet},
    {"QorRoofSlabTrim", 1710, KyEd::kUsePickSet},
    {"QorRoofSlabExtend", 1703, KyEd::kUsePickSet},
    {"QorRoofSlabCut", 1698, KyEd::kUsePickSet},
    {"QorRoofSlabXCut", 1711, KyEd::kModal},
    {"QorRoofSlabBoolean", 1697, KyEd::kUsePickSet},
    {"QorRoofSlabBooleanAdd", 1851, KyEd::kUsePickSet},
    {"QorRoofSlabBooleanSubtract", 1850, KyEd::kUsePickSet},
    {"QorRoofSlabBooleanDetach", 1849, KyEd::kUsePickSet},
    {"QorRoofSlabModifyEdges", 1706, KyEd::kUsePickSet},
    {"QorRoofSlabEdgeProfileEdit", 1701, KyEd::kUsePickSet | KyEd::kRedraw},
    {"QorRoofSlabToolToLinework", 1524, KyEd::kUsePickSet | KyEd::kRedraw},
    {"QorRoofSlabAddEdgeProfiles", 1696, KyEd::kUsePickSet | KyEd::kRedraw},
    {"QorRoofSlabAddSelected", 1848, KyEd::kInterruptible | KyEd::kUsePickSet},
};

TEST_F(QorRoofSlabCommandRegistrationTest, EachCommandReachesTheHostWithItsFlagsAndLocalName)
{
  for (const RoofSlabRegistration& row : kRoofSlabRegistrations) {
    SCOPED_TRACE(row.name);
    // Looked up by global name. A missing command ends the test here, so the rows after it are not
    // checked in that run.
    const KyEdCommand* command = kyedRegCmds()->lookupGlobalCmd(row.name);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->flags, row.flags);
    std::string localName;
    mGroup.loadString(localName, row.localNameId);
    // The local name is compared with the group's own string without regard to case.
    EXPECT_STRCASEEQ(command->localName.c_str(), localName.c_str());
  }
}

// The group answers for roof slabs themselves: a slab, or the family's
// base class, is left to the slab group.
TEST_F(QorRoofSlabCommandRegistrationTest, ThePaletteRequestAndTheClassesAreForRoofSlabsAlone)
{
  std::vector<const KyRxClass*> classes;
  mGroup.getApplicableClasses(classes);
  EXPECT_EQ(classes, std::vector<const KyRxClass*>{QorDbRoofSlab::desc()});
  // The ids name a real roof slab even when another class is asked about, so a refusal below can
  // only rest on the class.
  const KyDbObjectIdArray ids = {addSquareRoofSlab(250.0)};
  for (const KyRxClass* other : {QorDbSlab::desc(), QorDbSlabBase::desc()}) {
    bool result = true;
    EXPECT_FALSE(mGroup.handleSelectionRequest(other, ids, 0, &result)) << other->name();
    EXPECT_TRUE(result) << "an answer not ours leaves the flag alone";
  }
  // Starts as false here, the reverse of the loop above, so that only a group which sets the flag
  // itself passes.
  bool result = false;
  EXPECT_TRUE(mGroup.handleSelectionRequest(QorDbRoofSlab::desc(), ids, 0, &result));
  EXPECT_TRUE(result);
}

// The new element is a roof slab that takes the picked one's thickness.
TEST_F(QorRoofSlabCommandRegistrationTest, AddSelectedDrawsARoofSlabLikeThePickedOne)
{
  const KyDbObjectId picked = addSquareRoofSlab(321.0);
  // The handle's text picks the slab, three points follow and "Close" joins the last to the first,
  // giving a triangle. The empty answer ends the command.
  const std::string said = runCommand(
      "QorRoofSlabAddSelected", {picked.handle().text(), "200,0", "300,0", "300,100", "Close", ""});
  const std::vector<KyDbObjectId> made = qorTestRoofSlabsIn(drawing());
  ASSERT_EQ(made.size(), 2u) << said;
  // The new slab is expected last in the list. Both slabs should be 321 thick, so the thickness
  // alone would not tell them apart; the edge count does, with 3 for the triangle against 4 for
  // the picked square.
  KyDbOpenGuard<QorDbRoofSlab> drawn(made.back(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(drawn);
  EXPECT_DOUBLE_EQ(drawn->thickness(), 321.0);
  EXPECT_EQ(drawn->outline().edgeCount(), 3);
}

} // namespace
