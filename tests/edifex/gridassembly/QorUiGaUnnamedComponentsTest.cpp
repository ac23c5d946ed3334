// QorUiGaUnnamedComponentsTest.cpp - the names the component editor shows
// for grids, components and assignments that have none of their own.
#include "QorUiGaUnnamedComponents.h"
#include "EdifexApp.h"
#include "QorGeCustomGrid.h"
#include "QorUiDocGaCompFixture.h"

namespace {

// Checks how QorUiGaUnnamedComponents gives default names to objects whose own name is empty, and
// how the document uses them. Names are stored per object, not per text: a build call walks a
// style or a grid, and lookups must then pass the very objects that were walked. Most tests
// therefore empty some names, build, and compare the result with the module's text plus a number.
// The fixture owns the name table and makes a new one for each test.
class QorUiGaUnnamedComponentsTest : public QorUiDocGaCompBaseTest {
protected:
  /// Made once the module's texts are loaded.
  void SetUp() override
  {
    QorUiDocGaCompBaseTest::SetUp();
    names = std::make_unique<QorUiGaUnnamedComponents>();
  }
  // Starts from an empty string because componentName leaves a name that is already filled
  // untouched. An empty result therefore means that no default name is stored for the object.
  std::string nameOf(const QorImpObj* object) const
  {
    std::string name;
    names->componentName(name, object);
    return name;
  }
  std::unique_ptr<QorUiGaUnnamedComponents> names;
};

TEST_F(QorUiGaUnnamedComponentsTest, UnnamedComponentsAreNumberedInListOrder)
{
  QorGaComponentSet components;
  for (const char* name : {"", "Named", ""}) {
    auto division = std::make_unique<QorGeNestedGridDivisionRepeat>();
    ASSERT_EQ(division->setName(name), Kymo::eOk);
    components.addDivision(std::move(division));
  }
  auto infill = std::make_unique<QorGeNestedGridInfillDef>();
  infill->setName("");
  components.addInfill(std::move(infill));
  QorGeNestedGridDef top;
  top.setName("");
  QorDbGridAssemblyStyle style;
  // The style takes ownership of clones, so the local set and grid are not the objects that get
  // names. The lookups below go through style.componentSet() and style.gridDefinition() for that
  // reason.
  style.setComponentSet(
      std::unique_ptr<QorGaComponentSet>(static_cast<QorGaComponentSet*>(components.clone())));
  style.setGridDefinition(
      std::unique_ptr<QorGeGridAssemblyDef>(static_cast<QorGeGridAssemblyDef*>(top.clone())));
  names->buildFromStyle(style);
  const QorGaComponentSet& set = *style.componentSet();
  const std::string base = qorEdifexText(3764);
  // The first unnamed item gets the bare text and the next one " 2". Division 1 has a name and
  // uses up no number, so division 2 gets " 2" and not " 3".
  EXPECT_EQ(nameOf(set.divisionAt(0)), base);
  EXPECT_EQ(nameOf(set.divisionAt(1)), "") << "a named division keeps its own name";
  EXPECT_EQ(nameOf(set.divisionAt(2)), base + " 2") << "numbers go by unnamed ones only";
  EXPECT_EQ(nameOf(set.infillAt(0)), qorEdifexText(3769)) << "each list numbers afresh";
  EXPECT_EQ(nameOf(style.gridDefinition()), qorEdifexText(3784));
  std::string own = "Own";
  EXPECT_TRUE(names->componentName(own, set.divisionAt(0))) << "a name given is left alone";
  EXPECT_EQ(own, "Own");
}

TEST_F(QorUiGaUnnamedComponentsTest, GridsBelowTheTopAreNumberedAcrossLevels)
{
  // The standard style: the root's default cell holds the row grid.
  QorGeNestedGridDef* rowGrid = defaultCell().nestedGrid();
  ASSERT_EQ(rowGrid->setName(""), Kymo::eOk);
  // Builds two branches: one grid inside the row grid, one in a new cell of the root. Walking
  // depth first numbers them row grid, deeper, sibling; going level by level would give the
  // sibling " 2" instead.
  auto deeper = std::make_unique<QorGeNestedGridDef>();
  deeper->setName("");
  auto cell = std::make_unique<QorGeNgCellAssignment>();
  cell->setNestedGrid(std::move(deeper));
  ASSERT_EQ(rowGrid->addCellAssignment(std::move(cell)), Kymo::eOk);
  auto sibling = std::make_unique<QorGeNgCellAssignment>();
  auto siblingGrid = std::make_unique<QorGeNestedGridDef>();
  siblingGrid->setName("");
  sibling->setNestedGrid(std::move(siblingGrid));
  ASSERT_EQ(grid().addCellAssignment(std::move(sibling)), Kymo::eOk);
  QorDbGridAssemblyStyle style;
  style.setComponentSet(
      std::unique_ptr<QorGaComponentSet>(static_cast<QorGaComponentSet*>(set().clone())));
  style.setGridDefinition(
      std::unique_ptr<QorGeGridAssemblyDef>(static_cast<QorGeGridAssemblyDef*>(grid().clone())));
  names->buildFromStyle(style);
  const QorGeGridAssemblyDef& copy = *style.gridDefinition();
  const QorGeNestedGridDef* rows = copy.defaultCellAssignment()->nestedGrid();
  const std::string base = qorEdifexText(3774);
  EXPECT_EQ(nameOf(rows), base);
  EXPECT_EQ(nameOf(rows->cellAssignmentAt(0)->nestedGrid()), base + " 2") << "depth first";
  // The new cell was added last, so it is found from the end of the list whatever cells the
  // standard style already has.
  EXPECT_EQ(nameOf(copy.cellAssignmentAt(copy.cellAssignmentCount() - 1)->nestedGrid()),
            base + " 3");
}

// The same string is reused throughout, so each call must overwrite it: the custom text wins over
// "Drawn", a nested grid's own name wins over the default text, and a null grid empties the string
// that still held "Main".
TEST_F(QorUiGaUnnamedComponentsTest, ACustomGridAlwaysShowsTheCustomText)
{
  QorGeCustomAssemblyDef custom;
  custom.setName("Drawn");
  std::string name;
  names->defaultGridName(&custom, name);
  EXPECT_EQ(name, qorEdifexText(3758));
  QorGeNestedGridDef nested;
  nested.setName("");
  names->defaultGridName(&nested, name);
  EXPECT_EQ(name, qorEdifexText(3784));
  nested.setName("Main");
  names->defaultGridName(&nested, name);
  EXPECT_EQ(name, "Main");
  names->defaultGridName(nullptr, name);
  EXPECT_EQ(name, "");
}

TEST_F(QorUiGaUnnamedComponentsTest, AnErasingLookupTakesTheNameAway)
{
  QorGeNestedGridInfillDef infill;
  names->setComponentName(&infill, "Shown");
  // A null object is ignored, so callers need not check before storing a name.
  names->setComponentName(nullptr, "Ignored");
  std::string name;
  // The result is false although the name was filled in; true was seen above where the caller's
  // string already held a name. The third argument decides whether the stored name is removed once
  // it has been handed out.
  EXPECT_FALSE(names->componentName(name, &infill, false));
  EXPECT_EQ(name, "Shown");
  // Without clearing, the lookup would leave "Shown" in place and the next check would pass
  // without reading the table.
  name.clear();
  EXPECT_FALSE(names->componentName(name, &infill, true));
  EXPECT_EQ(name, "Shown");
  EXPECT_EQ(nameOf(&infill), "") << "erased";
}

TEST_F(QorUiGaUnnamedComponentsTest, AssignmentsAreNumberedPerList)
{
  for (int i = 0; i < 2; ++i) {
    auto cell = std::make_unique<QorGeNgCellAssignment>();
    cell->setName("");
    ASSERT_EQ(grid().addCellAssignment(std::move(cell)), Kymo::eOk);
  }
  auto edge = std::make_unique<QorGeNgEdgeAssignment>();
  edge->setName("");
  ASSERT_EQ(grid().addInternalEdgeAssignment(std::move(edge)), Kymo::eOk);
  // Runs after the assignments are added, since names go to the objects found in the lists at that
  // moment. The cell at index 1 gets " 2", while the edge starts its own count with its own text.
  names->buildAssignmentNames(&grid());
  std::string name;
  names->assignmentName(name, grid().cellAssignmentAt(1));
  EXPECT_EQ(name, qorEdifexText(3788) + " 2");
  name.clear();
  names->assignmentName(name, grid().internalEdgeAssignmentAt(0));
  EXPECT_EQ(name, qorEdifexText(3789));
}

TEST_F(QorUiGaUnnamedComponentsTest, TheDocumentShowsAndMovesDefaultNames)
{
  QorGeNestedGridDivision* columns = set().divisionAt(0);
  ASSERT_EQ(columns->setName(""), Kymo::eOk);
  // The document gets a plain pointer; the fixture stays the owner of the table.
  doc.setUnnamedComponents(names.get());
  names->setComponentName(columns, "Shown Columns");
  EXPECT_EQ(doc.displayName(columns), "Shown Columns");
  // The search goes by the shown name, so an object whose own name is empty can still be found.
  EXPECT_EQ(doc.componentIdByName(kQorGaCompDivision, "Shown Columns"), columns->id());
  // Changing the kind replaces the object, so a name stored for the old one must be moved to the
  // new one. From here on the old pointer is only compared, not read through.
  QorGeNestedGridDivision* changed = doc.changeDivisionKind(columns, 3);
  ASSERT_NE(changed, columns);
  EXPECT_EQ(doc.displayName(changed), "Shown Columns") << "the new object takes the old name";
}

} // namespace
