// QorAnchoredObjectMenusTest.cpp - what a right-click on anchored objects
// offers, which command each offered item starts, and which anchor page the
// object property sheet shows, for every kind of anchor the group knows.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "../railings/QorRailingDialogsTest.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbMassElem.h"
#include "QorDbOpenings.h"
#include "QorDbRailing.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbStair.h"
#include "QorEdifexAnchors.h"
#include "QorEdifexModuleTest.h"
#include "QorRailingAnchors.h"
#include "QorStairLandingAnchor.h"
#include "QorUiCmdAnchorEdifex.h"
#include "QorUiPpAnchorEntToGridAssembly.h"
#include "QorUiPpAnchorEntToStairLanding.h"
#include "QorUiPpAnchorToCurve.h"
#include "QorUiPpAnchorToNode.h"
#include "QorUiPpFrameDefSelect.h"
#include "QorUiPs.h"
#include "QorUiWshtAnchorFree.h"

namespace {

using Items = std::vector<unsigned>;
using MakeObject = std::function<std::unique_ptr<QorDbGeo>()>;
using MakeAnchor = std::function<std::unique_ptr<QorDbAnchor>()>;

// Returns a factory rather than an object, so a table of cases can be built first and each row
// makes its own fresh object only when anchored() runs it. The returned pointer to T converts to
// the base pointer that MakeObject promises.
template <class T> MakeObject object()
{
  return [] { return std::make_unique<T>(); };
}
// Works as object() does, for anchors. The anchor is default-built, with no wall, boundary, node
// or cell set on it, so what the menus and pages show for it can only follow from the classes of
// object and anchor.
template <class T> MakeAnchor anchor()
{
  return [] { return std::make_unique<T>(); };
}
/// An object that keeps the default anchor.
const MakeAnchor kFree;

// Each test turns pairs of factories into drawing objects through anchored() and then asks one
// command group, mGroup, about their ids: menuOf() for the menu, pagesOf() for the sheet. Both
// give back plain lists, which are compared in order as well as in content.
class QorAnchoredObjectMenusTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    mGroup.setApplication(qorEdifexApp());
  }
  /// An object of the kind in the drawing, held by a new anchor of the kind.
  KyDbObjectId anchored(const MakeObject& makeObject, const MakeAnchor& makeAnchor)
  {
    std::unique_ptr<QorDbGeo> geo = makeObject();
    geo->setDatabaseDefaults(drawing());
    // kFree is an empty std::function, which tests false here. Calling it would throw, so the
    // check has to come before makeAnchor() is used.
    if (makeAnchor)
      EXPECT_EQ(geo->setAnchor(makeAnchor()), Kymo::eOk);
    return add(std::move(geo));
  }
  Items menuOf(const KyDbObjectIdArray& ids)
  {
    Items items;
    // The group may give no menu at all. That case yields the same empty list as a menu without
    // items, so an expected {} accepts either.
    if (const std::unique_ptr<QorUiMenu> menu = mGroup.getContextMenu(QorDbGeo::desc(), ids))
      for (const QorUiMenuItem& item : menu->items())
        items.push_back(item.id);
    return items;
  }
  /// The pages that the group adds to the sheet over the objects.
  std::vector<std::string> pagesOf(const KyDbObjectIdArray& ids)
  {
    QorUiPsObject sheet(qorEdifexApp(), 0, nullptr, "OBJPROPS", ids, 0);
    mGroup.addPropertyPages(&sheet);
    std::vector<std::string> pages;
    // typeid on the dereferenced page gives its run-time class, so a page derived from the
    // expected one would not match. page() builds the expected names in the same way.
    for (const auto& page : sheet.pages())
      pages.push_back(typeid(*page).name());
    return pages;
  }

  QorUiCmdAnchorEdifex mGroup;
};

// One object of a kind held by an anchor of a kind: the menu it gets.
TEST_F(QorAnchoredObjectMenusTest, EachAnchorOffersItsOwnCommands)
{
  // The items are the command ids in the order in which the menu must list them; the same ids in
  // another order fail the comparison.
  struct Case {
    const char* name;
    MakeObject object;
    MakeAnchor anchor;
    Items items;
  };
  // The table in EveryMenuItemStartsItsCommand tells what the ids start. A door on a boundary gets
  // 2596 (along) and 2597 (within), an opening there only 2596, and a column neither, though all
  // three keep 1046 and 2624 for the anchor itself.
  const Case cases[] = {
      {"a door on a space boundary moves along and within it",
       object<QorDbDoor>(),
       anchor<QorDbAnchorEntToSpaceBoundary>(),
       {1046, 2624, 2596, 2597}},
      {"an opening on a space boundary has no frame to move within",
       object<QorDbOpening>(),
       anchor<QorDbAnchorEntToSpaceBoundary>(),
       {1046, 2624, 2596}},
      {"a column on a space boundary is only re-anchored",
       object<QorDbMassElem>(),
       anchor<QorDbAnchorEntToSpaceBoundary>(),
       {1046, 2624}},
      {"a window assembly in its wall moves along and within it",
       object<QorDbWindowAssembly>(),
       anchor<QorDbAnchorWindowAssemblyToWall>(),
       {1058, 2653, 2651, 2652}},
      {"an opening in its wall has no frame to move within",
       object<QorDbOpening>(),
       anchor<QorDbAnchorOpeningBaseToWall>(),
       {1058, 2653, 2651}},
      {"a column on a layout node can be released",
       object<QorDbMassElem>(),
       anchor<QorDbAnchorElemToNode>(),
       {2468}},
      {"a door in a grid-assembly cell can be swapped",
       object<QorDbDoor>(),
       anchor<QorDbAnchorEntToGridAssembly>(),
       {2511}},
      {"a column on a stair landing",
       object<QorDbMassElem>(),
       anchor<QorDbAnchorEntToStairLanding>(),
       {7201, 2468}},
      {"a railing on a stair can be released, not anchored again",
       object<QorDbRailing>(),
       anchor<QorDbAnchorRailingToStair>(),
       {2468}},
      {"a railing on objects likewise",
       object<QorDbRailing>(),
       anchor<QorDbAnchorRailingToObjects>(),
       {2468}},
      {"a free railing can be anchored to a stair or objects",
       object<QorDbRailing>(),
       kFree,
       {7346, 2564}},
      {"a free stair can be put on a landing", object<QorDbStair>(), kFree, {7201}},
      {"a free column gets no menu", object<QorDbMassElem>(), kFree, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Objects of earlier rows stay in the drawing, but the menu is asked for the new id alone, so
    // they have no influence on the row.
    EXPECT_EQ(menuOf({anchored(c.object, c.anchor)}), c.items);
  }
}

// Several objects get the menu of the anchor class they share, and the
// placing items only when all of them suit it.
TEST_F(QorAnchoredObjectMenusTest, ObjectsSelectedTogetherShareTheMenuOfTheirCommonAnchor)
{
  // The factory is shared, not the anchor: anchored() calls it once for each object, so each one
  // gets an anchor of its own.
  const auto boundaryAnchor = anchor<QorDbAnchorEntToSpaceBoundary>();
  const KyDbObjectId door = anchored(object<QorDbDoor>(), boundaryAnchor);
  const KyDbObjectId otherDoor = anchored(object<QorDbDoor>(), boundaryAnchor);
  const KyDbObjectId column = anchored(object<QorDbMassElem>(), boundaryAnchor);
  const KyDbObjectId wallDoor =
      anchored(object<QorDbDoor>(), anchor<QorDbAnchorOpeningBaseToWall>());
  const KyDbObjectId railing =
      anchored(object<QorDbRailing>(), anchor<QorDbAnchorRailingToStair>());
  const KyDbObjectId freeRailing = anchored(object<QorDbRailing>(), kFree);
  struct Case {
    const char* name;
    KyDbObjectIdArray ids;
    Items items;
  };
  // An anchored railing alone would offer 2468. Together with a free one it gets the free
  // railing's items, 7346 and 2564. A default-constructed id beside the door leaves the door's
  // full menu as it is.
  const Case cases[] = {
      {"two doors on boundaries", {door, otherDoor}, {1046, 2624, 2596, 2597}},
      {"a door and a column on boundaries", {door, column}, {1046, 2624}},
      {"a door on a boundary and one in a wall", {door, wallDoor}, {}},
      {"a railing on a stair and a free one", {railing, freeRailing}, {7346, 2564}},
      {"an erased id among them is passed over", {door, KyDbObjectId()}, {1046, 2624, 2596, 2597}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(menuOf(c.ids), c.items);
  }
}

// Each item of the anchor menus starts the command it names.
TEST_F(QorAnchoredObjectMenusTest, EveryMenuItemStartsItsCommand)
{
  struct Case {
    unsigned item;
    const char* command;
  };
  // Two ids may start one command: 2651 from the wall menu and 2596 from the boundary menu both
  // send QorRepositionAlong, just as 2652 and 2597 both send QorRepositionWithin.
  const Case cases[] = {
      {1058, "QorWallAnchor"},
      {2653, "QorWallAnchorSetWall"},
      {1046, "QorSpaceBoundaryAnchor"},
      {2624, "QorSpaceBoundaryAnchorSetBnd"},
      {2511, "QorGridAssemblyAnchorSwap"},
      {2651, "QorRepositionAlong"},
      {2596, "QorRepositionAlong"},
      {2652, "QorRepositionWithin"},
      {2597, "QorRepositionWithin"},
      {2564, "QorRailingAnchorToObjects"},
      {7346, "QorRailingAnchorToStair"},
      {7201, "QorAnchorToStairLanding"},
      {2468, "QorAnchorRelease"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The queued text is taken after each item, so the next one starts from an empty queue. The
    // line break belongs to the text that must be sent.
    ASSERT_TRUE(mGroup.onContextMenuCommand(c.item));
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(c.command) + "\n");
  }
}

// The expected counterpart of the names that pagesOf() collects, taken from the class itself
// without making a page.
template <class Page> std::string page()
{
  return typeid(Page).name();
}

// The sheet over anchored objects shows the page of their shared anchor.
TEST_F(QorAnchoredObjectMenusTest, TheSheetShowsThePageOfEachAnchorKind)
{
  using Pages = std::vector<std::string>;
  struct Case {
    const char* name;
    MakeObject object;
    MakeAnchor anchor;
    Pages pages;
  };
  // Doors and window assemblies in a wall get two pages, the curve page first. A column with
  // QorDbAnchorElemFree gets a page while one with the default anchor gets none: standing free by
  // an anchor of its own is not the same as having no special anchor.
  const Case cases[] = {
      {"a column on a space boundary",
       object<QorDbMassElem>(),
       anchor<QorDbAnchorEntToSpaceBoundary>(),
       {page<QorUiPpAnchorToCurve>()}},
      {"a door in its wall",
       object<QorDbDoor>(),
       anchor<QorDbAnchorOpeningBaseToWall>(),
       {page<QorUiPpAnchorToCurve>(), page<QorUiPpFrameDefSelect>()}},
      {"a window assembly in its wall",
       object<QorDbWindowAssembly>(),
       anchor<QorDbAnchorWindowAssemblyToWall>(),
       {page<QorUiPpAnchorToCurve>(), page<QorUiPpFrameDefSelect>()}},
      {"a column along a curve",
       object<QorDbMassElem>(),
       anchor<QorDbAnchorElemToCurve>(),
       {page<QorUiPpAnchorToCurve>()}},
      {"a column on a layout node",
       object<QorDbMassElem>(),
       anchor<QorDbAnchorElemToNode>(),
       {page<QorUiPpAnchorToNode>()}},
      {"a column standing free by its own anchor",
       object<QorDbMassElem>(),
       anchor<QorDbAnchorElemFree>(),
       {page<QorUiPpAnchorFree>()}},
      {"a door in a grid-assembly cell",
       object<QorDbDoor>(),
       anchor<QorDbAnchorEntToGridAssembly>(),
       {page<QorUiPpAnchorEntToGridAssembly>()}},
      {"a column on a stair landing",
       object<QorDbMassElem>(),
       anchor<QorDbAnchorEntToStairLanding>(),
       {page<QorUiPpAnchorEntToStairLanding>()}},
      {"a column with the default anchor", object<QorDbMassElem>(), kFree, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pagesOf({anchored(c.object, c.anchor)}), c.pages);
  }
}

// A column placed by its own free anchor: the sheet shows where it stands,
// and a location typed there moves it.
TEST_F(QorAnchoredObjectMenusTest, AFreeAnchorsPageMovesTheObjectToTheTypedLocation)
{
  using Page = QorUiAnchorFreeEditor;
  const KyDbObjectId column = anchored(object<QorDbMassElem>(), anchor<QorDbAnchorElemFree>());
  // The guard is a temporary that ends with this statement, so the column is closed again before
  // the sheet has to open it.
  ASSERT_EQ(KyDbOpenGuard<QorDbGeo>(column, KyDbOpenMode::eForWrite)->setLocation({1500, 2500, 0}),
            Kymo::eOk);
  // The driver is one shared instance, so it is reset before and after the sheet is driven. The
  // handler, set after the first reset, turns whatever the driver reports into a failure of this
  // test.
  KyWinDriver::instance().reset();
  KyWinDriver::instance().setFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  const std::string shown =
      qorDriveObjectSheet({column}, [](KyWinScript& s) { s.set(Page::kLocation[0], "2000"); });
  KyWinDriver::instance().reset();
  EXPECT_NE(qorDumpLineOf(shown, Page::kLocation[1]).find("2500"), std::string::npos) << shown;
  const KyGePoint3d at = KyDbOpenGuard<QorDbGeo>(column, KyDbOpenMode::eForRead)->location();
  EXPECT_NEAR(at.x, 2000.0, 1e-6);
  EXPECT_NEAR(at.y, 2500.0, 1e-6);
}

} // namespace
