// QorUiWshtCurtainWallComponentsTest.cpp - the component worksheet of one
// grid element as a user drives it: the tree lists the element's own
// components, the document is the one of its kind, a bay typed on the
// division pane becomes the element's own grid with OK (its style and the
// other elements of the style unchanged) as one UNDO step that gives the
// drawing back exactly, Cancel writes nothing, and an element not yet in a
// drawing is laid out on OK where one in a drawing is marked for its close.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "KyDbTransactionManager.h"
#include "QorCwStyleTestWalls.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorRegDefs.h"
#include "QorUiWshtCurtainWallComponents.h"
#include "gridassembly/QorUiDocGaCompFixture.h"

namespace {

constexpr int kCellSize = 2102; // the repeat division's cell size on the division pane

class QorUiWshtCurtainWallComponentsTest : public QorUiDocGaCompBaseTest {
protected:
  /// A second curtain wall of the style, laid out.
  KyDbObjectId addCurtainWall(double y) const
  {
    return qorAddLaidOutCurtainWall(drawing(), styleId, y);
  }
  static int cells(KyDbObjectId id) { return qorGridAssemblyCells(id); }
  static bool followsStyle(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    return wall && wall->usesStyleDefinition();
  }
  std::string contents() { return withoutHandleSeed(dxf()); }

  /// The worksheet over the wall, `during` run while it is open (its
  /// window's dump at hand), the cell size typed when given, then `button`.
  INT_PTR runSheet(QorUiWshtCurtainWallComponents& sheet, const char* button,
                   const char* cellSize = nullptr,
                   const std::function<void(const std::string&)>& during = {})
  {
    DriverSteps steps;
    if (during)
      steps.push_back([&] {
        during(KyWinDriver::instance().dump(sheet.m_hWnd));
        return KyWinAction{"wait", "0"};
      });
    if (cellSize) {
      steps.push_back([cellSize] {
        return KyWinAction{"set", std::to_string(kCellSize), cellSize};
      });
      steps.push_back([] { return KyWinAction{"key", "Tab"}; });
    }
    steps.push_back([button] { return KyWinAction{"click", button}; });
    return runWithDriverSteps(steps, [&] { return sheet.DoModal(); });
  }
};

TEST_F(QorUiWshtCurtainWallComponentsTest, TheTreeListsTheWallsComponentsUnderItsOwnSection)
{
  QorUiWshtCurtainWallComponents sheet(nullptr, {wallId});
  std::string shown;
  std::string treeKey;
  bool ownDefinition = true;
  DriverSteps steps{[] {
                      return KyWinAction{"select", "Component Tree", "Boundary Edges"};
                    },
                    [&] {
                      shown = KyWinDriver::instance().dump(sheet.m_hWnd);
                      ownDefinition = sheet.hasObjectDefinition();
                      treeKey = sheet.getDocument()->settingsKey();
                      return KyWinAction{"click", "IDCANCEL"};
                    }};
  EXPECT_EQ(runWithDriverSteps(steps, [&] { return sheet.DoModal(); }), IDCANCEL);
  // The style's boundary edge, which the wall uses while it follows the style.
  EXPECT_NE(shown.find("\"Frame\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("\"Infills\""), std::string::npos) << shown;
  EXPECT_FALSE(ownDefinition) << "the wall follows its style";
  std::string section;
  sheet.defaultSectionName(section);
  EXPECT_EQ(section, "CurtainWallComponentProps");
  EXPECT_NE(QorRegDefsUi(drawing(), qorEdifexApp(), section).getInt("PaneWidth", -7), -7)
      << "the pane sizes are kept under the worksheet's section";
  // The tree's column widths and folded groups too, not under another editor's.
  EXPECT_EQ(treeKey, "CurtainWallComponentProps\\GridAssemblyComponentEditor");
}

struct CloseCase {
  const char* name;
  const char* button;
  bool written;
};

class QorUiWshtCurtainWallComponentsCloseTest : public QorUiWshtCurtainWallComponentsTest,
                                                public ::testing::WithParamInterface<CloseCase> {};

TEST_P(QorUiWshtCurtainWallComponentsCloseTest, ATypedBayBecomesTheWallsOwnGridOnlyWithOk)
{
  const CloseCase& c = GetParam();
  const KyDbObjectId other = addCurtainWall(5000);
  const int before = cells(wallId), otherBefore = cells(other);
  const std::string drawn = contents();
  ASSERT_GT(before, 0);
  QorUiWshtCurtainWallComponents sheet(nullptr, {wallId});
  KyDbUndoController& undo = *drawing()->undoController();
  undo.beginGroup(); // as the command runs
  const INT_PTR answer = runSheet(sheet, c.button, "1200");
  undo.endGroup();
  EXPECT_EQ(answer, c.written ? IDOK : IDCANCEL);
  EXPECT_EQ(followsStyle(wallId), !c.written);
  // Five bays of 1200 where four of 1500 were, each with its panels.
  EXPECT_EQ(cells(wallId) > before, c.written);
  EXPECT_EQ(cells(other), otherBefore) << "the style and its other wall stay";
  if (!c.written) {
    EXPECT_TRUE(contents() == drawn) << "Cancel changed the drawing";
    return;
  }
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(cells(wallId), before);
  EXPECT_TRUE(followsStyle(wallId));
  EXPECT_TRUE(contents() == drawn) << "one UNDO leaves the drawing otherwise";
}

INSTANTIATE_TEST_SUITE_P(Buttons, QorUiWshtCurtainWallComponentsCloseTest,
                         ::testing::Values(CloseCase{"Ok", "IDOK", true},
                                           CloseCase{"Cancel", "IDCANCEL", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiWshtCurtainWallComponentsTest, AWallOfItsOwnGridStartsFromItAndSaysSo)
{
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(wallId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(wall);
    ASSERT_EQ(wall->setUsesStyleDefinition(false), Kymo::eOk);
  }
  QorUiWshtCurtainWallComponents sheet(nullptr, {wallId});
  bool ownDefinition = false;
  runSheet(sheet, "IDCANCEL", nullptr,
           [&](const std::string&) { ownDefinition = sheet.hasObjectDefinition(); });
  EXPECT_TRUE(ownDefinition);
}

TEST_F(QorUiWshtCurtainWallComponentsTest, AWallNotYetInADrawingIsLaidOutOnOk)
{
  QorDbCurtainWallLayout wall;
  wall.setDatabaseDefaults(drawing());
  wall.setStyleId(styleId);
  wall.setBaseline(KyGePoint3d(0, 0, 0), KyGePoint3d(6000, 0, 0), KyGeVector3d::kZAxis);
  wall.setBaseHeight(3000.0);
  ASSERT_EQ(wall.assemblyImp()->cellCount(), 0);
  QorUiWshtCurtainWallComponents sheet(nullptr, &wall);
  EXPECT_EQ(runSheet(sheet, "IDOK", "1200"), IDOK);
  EXPECT_FALSE(wall.usesStyleDefinition()) << "the edit is the wall's own";
  EXPECT_FALSE(wall.assemblyImp()->needsUpdate());
  // Five bays of 1200 along its 6000.
  EXPECT_GT(wall.assemblyImp()->cellCount(), 0);
}

TEST_F(QorUiWshtCurtainWallComponentsTest, AWallInADrawingIsMarkedToBeLaidOutAsItCloses)
{
  QorUiWshtCurtainWallComponents sheet(nullptr, {wallId});
  KyDbOpenGuard<QorDbGridAssembly> wall(wallId, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(wall);
  ASSERT_FALSE(wall->assemblyImp()->needsUpdate());
  sheet.applyToObject(wall.get());
  EXPECT_TRUE(wall->assemblyImp()->needsUpdate());
}

struct DocumentCase {
  const char* name;
  std::function<std::unique_ptr<QorDbGridAssembly>()> make;
  /// Null: no document for the kind.
  const CRuntimeClass* document;
};

template <class T> std::function<std::unique_ptr<QorDbGridAssembly>()> made()
{
  return [] { return std::make_unique<T>(); };
}

class QorUiWshtCurtainWallComponentsDocumentTest
    : public QorEdifexDocumentTest,
      public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(QorUiWshtCurtainWallComponentsDocumentTest, TheObjectsKindChoosesTheDocument)
{
  const DocumentCase& c = GetParam();
  const std::unique_ptr<QorDbGridAssembly> object = c.make();
  QorUiWshtCurtainWallComponents sheet(nullptr, std::vector<KyDbObjectId>{});
  sheet.loadFromObject(object.get());
  sheet.createDocument();
  const QorUiDocGaCompBase* doc = sheet.getDocument();
  if (!c.document) {
    EXPECT_EQ(doc, nullptr);
    return;
  }
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetRuntimeClass(), c.document);
  EXPECT_NE(sheet.componentImages(), nullptr) << "the pictures of the kind come with it";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QorUiWshtCurtainWallComponentsDocumentTest,
    ::testing::Values(DocumentCase{"CurtainWall", made<QorDbCurtainWallLayout>(),
                                   RUNTIME_CLASS(QorUiDocGaComponents)},
                      DocumentCase{"WindowAssembly", made<QorDbWindowAssembly>(),
                                   RUNTIME_CLASS(QorUiDocGaComponents)},
                      DocumentCase{"UnitOffersNoStyleInfills", made<QorDbCurtainWallUnit>(),
                                   RUNTIME_CLASS(QorUiDocCwUnitComponents)},
                      DocumentCase{"AnotherGridAssemblyGetsNone", made<QorDbGridAssembly>(),
                                   nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
