// QorGaLayoutGridConversionTest.cpp - layout grids made into grid
// assemblies: the divisions of the new style, where the object stands, and
// the questions as a user answers them.
#include <memory>

#include "KyDbSymbolTable.h"
#include "KyWinDriver.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbLayoutGrid.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGaComponentSet.h"
#include "QorGaLayoutGridConversion.h"
#include "QorGeGridUV.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorUiDlgSymbolName.h"
#include "curtainwalls/styles/QorCwStyleTestWalls.h"

namespace {

/// One axis of a test grid: its layout, bay size and lines.
struct GaAxis {
  // Selects the kind of division the axis becomes. In these tests 0 gives a manual division from
  // free line positions, 1 a repeat of the bay size, and 2 a division into a fixed number of
  // cells.
  std::int32_t layout;
  // Carries a value for layout 1, such as 1.5. The rows with layouts 0 and 2 pass 0, as their
  // divisions come from the lines.
  double baySize;
  // Ascending positions that start at 0 in every test here. The list must not be empty, because
  // gridOf takes the last entry as the length of the axis.
  std::vector<double> lines;
};

// Fixture for two kinds of test. Some build a bare UV grid with gridOf and fill a style through
// convert, then look at the style's nested grids. Others put a layout grid entity in the drawing
// and run the whole command with scripted prompts and dialogs, then search the current space and
// the style dictionaries for what it left.
class QorGaLayoutGridConversionTest : public QorEdifexDocumentTest {
protected:
  // The driver is one shared instance whose failure count carries over from earlier tests, so the
  // count is compared with the one taken at construction and not with zero. This catches a dialog
  // script that went wrong even when the test body passed.
  void TearDown() override
  {
    EXPECT_EQ(KyWinDriver::instance().failures(), mFailuresBefore);
    QorEdifexDocumentTest::TearDown();
  }
  static std::unique_ptr<QorGeGridUVRect> gridOf(const GaAxis& u, const GaAxis& v)
  {
    // Axis 0 is U and axis 1 is V throughout. Lines, length, bay size and layout are all set
    // before the single update, whose result is expected to be eOk.
    auto grid = std::make_unique<QorGeGridUVRect>();
    for (int axis : {0, 1}) {
      const GaAxis& a = axis == 0 ? u : v;
      for (double line : a.lines)
        grid->addLine(axis, line);
      grid->setLength(axis, a.lines.back());
      grid->setBaySize(axis, a.baySize);
      grid->setLayoutType(axis, a.layout);
    }
    EXPECT_EQ(grid->update(), Kymo::eOk);
    return grid;
  }
  /// A new curtain-wall style of the drawing, filled from the grid.
  KyDbObjectId convert(const QorGeGridUV& grid, bool vertical, const char* name = "Converted")
  {
    // The style is opened for write only within this helper, and the guard closes it on return, so
    // the caller can open the same id for read. A test that converts more than once in a drawing
    // passes its own name for each style.
    const KyDbObjectId id = qorAddCurtainWallStyle(drawing(), name);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(qorGaStyleFromLayoutGrid(grid, vertical, *style), Kymo::eOk);
    return id;
  }
  /// The division the grid uses, from the style's set.
  static const QorGeNestedGridDivision* divisionOf(const QorDbGridAssemblyStyle& style,
                                                   const QorGeNestedGridDef& grid)
  {
    // A grid definition holds only the id of its division; the division itself is looked up in the
    // component set. The pointer is used while the caller still has the style open.
    return style.componentSet()->divisionById(grid.divisionId());
  }
  /// A layout grid at `at`, 3000 by 2000 in bays of 1000 and 500; its id.
  KyDbObjectId addLayoutGrid(const KyGePoint3d& at = KyGePoint3d::kOrigin)
  {
    const KyDbObjectId id = add(std::make_unique<QorDbLayoutGrid2d>());
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(grid->setLocation(at), Kymo::eOk);
    for (int axis : {0, 1}) {
      // Axis 0 gets length 3000 and bays of 1000, which makes 3 bays; axis 1 gets 3000 - 1000 =
      // 2000 and 1000 - 500 = 500, which makes 4.
      grid->gridUV()->setLength(axis, 3000.0 - 1000.0 * axis);
      grid->gridUV()->setBaySize(axis, 1000.0 - 500.0 * axis);
      grid->gridUV()->setLayoutType(axis, 1);
    }
    EXPECT_EQ(grid->gridUV()->update(), Kymo::eOk);
    return id;
  }
  /// The entries of the class's style dictionary.
  static std::vector<std::string> styleNames(QorDict& styles)
  {
    // The names stay in the order the dictionary gives them, so comparing two such lists compares
    // order as well as content.
    std::vector<std::string> names;
    EXPECT_TRUE(styles.isValid());
    styles.getNames(names);
    return names;
  }
  /// The object of the current space whose style is `styleId`; null when none.
  KyDbObjectId objectOfStyle(KyDbObjectId styleId)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Each entity is opened as a grid assembly. One of another class, such as the source layout
    // grid, leaves the guard empty and is passed over. The first match ends the search, so callers
    // use a style that only one object should have.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbGridAssembly> object(it.objectId(), KyDbOpenMode::eForRead);
          object && object->styleId() == styleId)
        return it.objectId();
    return {};
  }
  /// The entities of the current space, erased ones left out.
  int entityCount()
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    int count = 0;
    // An entity counts as 1 when it opens for read; an erased one does not open and adds 0.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      count += KyDbOpenGuard<KyDbEntity>(it.objectId(), KyDbOpenMode::eForRead) ? 1 : 0;
    return count;
  }
  // Initialised when the fixture is constructed, before the test body runs, so that TearDown sees
  // only this test's failures.
  int mFailuresBefore = KyWinDriver::instance().failures();
};

TEST_F(QorGaLayoutGridConversionTest, TheKeywordChoosesTheOuterDivisionAndNamesStayWithTheAxes)
{
  // U repeats a bay of 1.5 over a length of 6, while V has five lines and so four cells. The two
  // axes give different division classes, which shows at once if they are swapped.
  const auto grid = gridOf({1, 1.5, {0, 6}}, {2, 0, {0, 1, 2, 3, 4}});
  const struct {
    const char* name;
    bool vertical;
    // Tells which nested grid should hold the U division: the outer one for Vertical, the inner
    // one for Horizontal.
    bool outerIsU;
  } cases[] = {{"Horizontal", false, false}, {"Vertical", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = convert(*grid, c.vertical, c.name);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(id, KyDbOpenMode::eForRead);
    const auto* outer = QorGeNestedGridDef::cast(style->gridDefinition());
    ASSERT_NE(outer, nullptr);
    // The inner grid hangs on the outer grid's default cell assignment, so each outer cell without
    // an assignment of its own is divided by it.
    const QorGeNestedGridDef* inner = outer->defaultCellAssignment()->nestedGrid();
    ASSERT_NE(inner, nullptr);
    // The grids are named by their place in the nesting, the same for both keywords. The division
    // names checked further down follow the axis instead.
    EXPECT_EQ(outer->name(), qorEdifexText(3784));
    EXPECT_EQ(inner->name(), qorEdifexText(3533));
    // The innermost cells end the nesting with an infill rather than another grid.
    EXPECT_NE(inner->defaultCellAssignment()->infillId(), 0);
    // Picks each division by axis, not by depth, so that the expectations below hold unchanged for
    // both keywords.
    const QorGeNestedGridDivision* u = divisionOf(*style, c.outerIsU ? *outer : *inner);
    const QorGeNestedGridDivision* v = divisionOf(*style, c.outerIsU ? *inner : *outer);
    const auto* repeat = QorGeNestedGridDivisionRepeat::cast(u);
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->fixedCellSize(), 1.5);
    EXPECT_FALSE(repeat->adjustsRemainder());
    EXPECT_EQ(u->name(), qorEdifexText(3534));
    EXPECT_FALSE(u->measuresAlongCurve());
    const auto* divide = QorGeNestedGridDivisionDivideBy::cast(v);
    ASSERT_NE(divide, nullptr);
    // Five lines at 0 to 4 bound four cells.
    EXPECT_EQ(divide->cellCount(), 4);
    EXPECT_EQ(v->name(), qorEdifexText(3523));
    EXPECT_TRUE(v->measuresAlongCurve());
  }
}

TEST_F(QorGaLayoutGridConversionTest, FreePositionsGiveManualEdgesInsideTheEndsOnly)
{
  // U has lines at 0, 1.2, 3.0 and 5.0. The first and last are the ends of the grid, so only 1.2
  // and 3.0 should become edges.
  const auto grid = gridOf({0, 0, {0, 1.2, 3.0, 5.0}}, {0, 0, {0, 3}});
  const KyDbObjectId id = convert(*grid, true);
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(id, KyDbOpenMode::eForRead);
  const auto* outer = QorGeNestedGridDef::cast(style->gridDefinition());
  const auto* manual = QorGeNestedGridDivisionManual::cast(divisionOf(*style, *outer));
  ASSERT_NE(manual, nullptr);
  // Must stop the test on a mismatch, since the loop below indexes both edges.
  ASSERT_EQ(manual->edgeDefCount(), 2);
  const double expected[] = {1.2, 3.0};
  for (int i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(manual->edgeDefAt(i)->offset(), expected[i]);
    // Offsets count from the start of the grid, which is why they equal the line positions
    // unchanged.
    EXPECT_EQ(manual->edgeDefAt(i)->reference(), QorGeNestedGridDivisionManualEdgeDef::kStart);
  }
  const auto* inner = QorGeNestedGridDivisionManual::cast(
      divisionOf(*style, *outer->defaultCellAssignment()->nestedGrid()));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->edgeDefCount(), 0) << "two lines have no edge between them";
}

TEST_F(QorGaLayoutGridConversionTest, TheObjectStandsUpAlongTheGridsX)
{
  const struct {
    const char* name;
    KyGeVector3d x, y, z;
    KyGeVector3d objectY, objectZ;
  } cases[] = {
      {"lying flat", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, 1}},
      {"standing up", {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {0, 0, 1}},
      {"flat and turned", {0, 2, 0}, {-3, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}},
  };
  // The third row passes axes of length 2 and 3, so it also shows that the result is normalised: X
  // (0, 2, 0) must come back as (0, 1, 0). The object's Z is world Z in all three rows, whether
  // the grid lies or stands.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyGeMatrix3d placement = qorGaLayoutGridPlacement(KyGePoint3d(5, 6, 7), c.x, c.y, c.z);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    placement.getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(origin.isEqualTo(KyGePoint3d(5, 6, 7)));
    EXPECT_TRUE(x.isEqualTo(c.x.normal()));
    EXPECT_TRUE(y.isEqualTo(c.objectY));
    EXPECT_TRUE(z.isEqualTo(c.objectZ));
  }
}

TEST_F(QorGaLayoutGridConversionTest, AUserConvertsALayoutGridIntoAUnitOfANewStyle)
{
  const struct {
    const char* name;
    const char* erase;
    bool erased;
  } cases[] = {{"kept", "No", false}, {"erased", "Yes", true}};
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId gridId = add(std::make_unique<QorDbLayoutGrid2d>());
    double lengths[2] = {};
    {
      // This scope closes the grid before the command runs, because the command has to open the
      // same object itself and, in the second case, erase it.
      KyDbOpenGuard<QorDbLayoutGrid2d> grid(gridId, KyDbOpenMode::eForWrite);
      // 3000 by 2000 in bays of 1000 and 500.
      for (int axis : {0, 1}) {
        grid->gridUV()->setLength(axis, 3000.0 - 1000.0 * axis);
        grid->gridUV()->setBaySize(axis, 1000.0 - 500.0 * axis);
        grid->gridUV()->setLayoutType(axis, 1);
      }
      ASSERT_EQ(grid->gridUV()->update(), Kymo::eOk);
      for (int axis : {0, 1}) {
        const std::vector<double>& lines = grid->gridUV()->lines(axis);
        // The extent is taken from the lines that update produced, not from the length that was
        // set, so the unit is later compared with the grid as really laid out.
        lengths[axis] = lines.back() - lines.front();
      }
    }
    ASSERT_EQ(lengths[0], 3000.0);
    ASSERT_EQ(lengths[1], 2000.0);
    // Both cases run in one drawing, so each round needs a style name of its own, "Converted 1"
    // and then "Converted 2".
    const std::string name = "Converted " + std::to_string(++round);
    // The dialog's answers are queued first, since the name is asked for while
    // qorGaConvertLayoutGrid is running.
    KyWinScript()
        .dialog(QorUiDlgSymbolName::kTemplate)
        .set(QorUiDlgSymbolName::kNameBox, name)
        .click(IDOK);
    {
      // The answers are given in the order of the prompts: the grid by its handle, whether to
      // erase it, then the keyword for the outer division.
      QorPromptTestInput input({"#" + gridId.handle().text(), c.erase, "Vertical"});
      qorGaConvertLayoutGrid(QorDbCurtainWallUnit::desc());
    }
    mOutput.take();
    // An empty guard means that the grid no longer opens, which is taken as erased.
    EXPECT_EQ(!KyDbOpenGuard<KyDbEntity>(gridId, KyDbOpenMode::eForRead), c.erased);
    QorDictCurtainWallUnitStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    ASSERT_TRUE(styles.has(name.c_str()));
    KyDbObjectId styleId;
    KyDbObjectId unitId;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(),
                                                KyDbOpenMode::eForRead);
      // The unit is found through its style's name, so the unit left by the earlier round is not
      // mistaken for this one.
      for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
        if (KyDbOpenGuard<QorDbCurtainWallUnit> unit(it.objectId(), KyDbOpenMode::eForRead);
            unit && unit->styleId() != KyDbObjectId()) {
          std::string unitStyle;
          styles.nameAt(unit->styleId(), unitStyle);
          if (unitStyle == name)
            unitId = it.objectId();
        }
    }
    ASSERT_FALSE(unitId.isNull());
    KyDbOpenGuard<QorDbCurtainWallUnit> unit(unitId, KyDbOpenMode::eForRead);
    EXPECT_DOUBLE_EQ(unit->width(), lengths[0]);
    EXPECT_DOUBLE_EQ(unit->height(), lengths[1]);
    // Bays of 1000 along U (the outer division), four up V.
    EXPECT_EQ(unit->assemblyImp()->cellCount(), 3 + 3 * 4);
  }
}

TEST_F(QorGaLayoutGridConversionTest, TheOuterGridFramesAllFourSidesAndItsCellsGridNone)
{
  const auto grid = gridOf({1, 1.5, {0, 6}}, {2, 0, {0, 1, 2, 3, 4}});
  const KyDbObjectId id = convert(*grid, false);
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(id, KyDbOpenMode::eForRead);
  const QorGaComponentSet& set = *style->componentSet();
  const auto* outer = QorGeNestedGridDef::cast(style->gridDefinition());
  ASSERT_NE(outer, nullptr);
  const QorGeNestedGridDef* inner = outer->defaultCellAssignment()->nestedGrid();
  ASSERT_NE(inner, nullptr);
  // The default cell refers to the first infill of the style's own component set.
  EXPECT_EQ(inner->defaultCellAssignment()->infillId(), set.infillAt(0)->id());
  const struct {
    const char* name;
    const QorGeNestedGridDef* grid;
    // A mask with one bit for each side: 15 has all four bits set, 0 has none. The rims of the
    // inner grids lie on edges the outer grid already covers, so only the outer grid frames its
    // boundary.
    std::uint16_t sides;
  } cases[] = {{"outer", outer, 15}, {"inner", inner, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QorGeNgEdgeAssignment* boundary = c.grid->defaultBoundaryEdgeAssignment();
    ASSERT_NE(boundary, nullptr);
    const auto* sides = QorIndexSpecifierBoundaryEdge::cast(boundary->indexSpecifier());
    ASSERT_NE(sides, nullptr);
    EXPECT_EQ(sides->sides(), c.sides);
    // Both grids share one boundary edge definition; what differs is the sides their assignments
    // name.
    EXPECT_EQ(boundary->edgeDefId(), set.boundaryEdgeAt(0)->id());
    const QorGeNgEdgeAssignment* internal = c.grid->defaultInternalEdgeAssignment();
    ASSERT_NE(internal, nullptr);
    // The default internal assignment carries no index specifier, so it is not limited to
    // particular edges.
    EXPECT_EQ(internal->indexSpecifier(), nullptr);
    EXPECT_EQ(internal->edgeDefId(), set.internalEdgeAt(0)->id());
  }
  EXPECT_NE(outer->defaultBoundaryEdgeAssignment()->id(),
            inner->defaultBoundaryEdgeAssignment()->id())
      << "each assignment takes an id of its own";
}

TEST_F(QorGaLayoutGridConversionTest, EachKindGetsAStyleOfItsOwnAndStandsWhereTheGridLies)
{
  const KyGePoint3d at(100, 200, 0);
  const struct {
    const char* name;
    const KyRxClass* cls;
    // Each kind has a dictionary class of its own, so a row supplies a function that makes the
    // right one. The lambdas capture nothing and spell out the base return type, which lets them
    // convert to this pointer.
    std::unique_ptr<QorDict> (*styles)(KyDbDatabase*);
  } cases[] = {
      {"curtain wall", QorDbCurtainWallLayout::desc(),
       [](KyDbDatabase* db) -> std::unique_ptr<QorDict> {
         return std::make_unique<QorDictCurtainWallLayoutStyle>(db);
       }},
      {"curtain-wall unit", QorDbCurtainWallUnit::desc(),
       [](KyDbDatabase* db) -> std::unique_ptr<QorDict> {
         return std::make_unique<QorDictCurtainWallUnitStyle>(db);
       }},
      {"window assembly", QorDbWindowAssembly::desc(),
       [](KyDbDatabase* db) -> std::unique_ptr<QorDict> {
         return std::make_unique<QorDictWindowAssemblyStyle>(db);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId gridId = addLayoutGrid(at);
    const std::string name = std::string("From grid ") + c.name;
    KyWinScript()
        .dialog(QorUiDlgSymbolName::kTemplate)
        .set(QorUiDlgSymbolName::kNameBox, name)
        .click(IDOK);
    {
      // The grid is kept, so grids from earlier rows remain in the space while later rows search
      // it.
      QorPromptTestInput input({"#" + gridId.handle().text(), "No", "Horizontal"});
      qorGaConvertLayoutGrid(c.cls);
    }
    mOutput.take();
    std::unique_ptr<QorDict> styles = c.styles(drawing());
    ASSERT_TRUE(styles->isValid());
    KyDbObjectId styleId;
    // The lookup goes through the dictionary of this kind alone, so a style filed under another
    // kind would not be found.
    ASSERT_EQ(styles->getAt(name.c_str(), styleId), Kymo::eOk) << "in its kind's dictionary";
    const KyDbObjectId id = objectOfStyle(styleId);
    ASSERT_FALSE(id.isNull());
    KyDbOpenGuard<QorDbGridAssembly> object(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(object->isA(), c.cls);
    // A wall is checked by its base line and height: it runs from (100, 200, 0) to (3100, 200, 0)
    // and is 2000 high. The remaining checks are for kinds sized by U and V lengths, hence the
    // continue.
    if (const auto* wall = QorDbCurtainWallLayout::cast(object.get())) {
      EXPECT_TRUE(wall->startPoint().isEqualTo(at));
      EXPECT_TRUE(wall->endPoint().isEqualTo(at + KyGeVector3d(3000, 0, 0)));
      EXPECT_DOUBLE_EQ(wall->baseHeight(), 2000.0);
      continue;
    }
    const auto* sized = dynamic_cast<const QorDbSizedGridAssembly*>(object.get());
    ASSERT_NE(sized, nullptr);
    EXPECT_DOUBLE_EQ(sized->uLength(), 3000.0);
    EXPECT_DOUBLE_EQ(sized->vLength(), 2000.0);
    // A sized object has its position read from its coordinate system: the origin must be the
    // grid's location and Z must point up.
    KyGeMatrix3d ecs;
    object->getEcs(ecs);
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    ecs.getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(origin.isEqualTo(at));
    EXPECT_TRUE(z.isEqualTo(KyGeVector3d::kZAxis)) << "standing upright";
  }
}

TEST_F(QorGaLayoutGridConversionTest, NothingIsMadeFromARadialGridForAnotherClassOrWithoutAName)
{
  const struct {
    const char* name;
    bool radial;
    bool namePrompted; // the style name is asked, and cancelled
    const KyRxClass* cls;
    unsigned message; // 0: none
  } cases[] = {
      {"radial grid", true, false, QorDbCurtainWallUnit::desc(), 7358},
      {"name cancelled", false, true, QorDbCurtainWallUnit::desc(), 0},
      {"not a grid-assembly class", false, false, QorDbLayoutGrid2d::desc(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId gridId = addLayoutGrid();
    // The shape is changed after addLayoutGrid has closed the grid, and the guard closes it again
    // before the command asks for it.
    if (c.radial) {
      KyDbOpenGuard<QorDbLayoutGrid2d> grid(gridId, KyDbOpenMode::eForWrite);
      ASSERT_EQ(grid->setShapeType(QorImpLayoutGrid2d::kRadial), Kymo::eOk);
    }
    // Only this row scripts a dialog. In the other two the command is expected to give up before
    // it asks for a name.
    if (c.namePrompted)
      KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDCANCEL);
    QorDictCurtainWallUnitStyle styles(drawing());
    const std::vector<std::string> before = styleNames(styles);
    // Counted after the source grid was added, so the grid is part of both totals and erasing it
    // would change the second one.
    const int entities = entityCount();
    {
      // The erase question is answered Yes on purpose: the grid must survive because nothing was
      // made, not because the user chose to keep it.
      QorPromptTestInput input({"#" + gridId.handle().text(), "Yes", "Vertical"});
      qorGaConvertLayoutGrid(c.cls);
    }
    const std::string said = mOutput.take();
    // The text is searched for within the whole output, as prompts may be printed around it.
    if (c.message != 0)
      EXPECT_NE(said.find(qorEdifexText(c.message)), std::string::npos) << said;
    EXPECT_EQ(styleNames(styles), before);
    EXPECT_EQ(entityCount(), entities) << "no object is added";
    EXPECT_TRUE(KyDbOpenGuard<KyDbEntity>(gridId, KyDbOpenMode::eForRead))
        << "the grid is kept when nothing is made";
  }
}

} // namespace
