// QorWindowAssemblyAddTest.cpp - window assemblies placed with their create
// prompt as a user answers it (by the thirds of the free span, between the
// wall's openings, free with a rotation, Undo), and plain openings turned
// into window assemblies.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyEdSelection.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorDbOpeningShapeProfileEditor.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDbWall.h"
#include "QorEdUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorTestDxf.h"
#include "QorUiCmdWindowAssembly.h"
#include "QorUnitType.h"
#include "QorWallOpenings.h"

namespace {

/// Where a window assembly stands in its wall.
struct AssemblyPlace {
  double along = 0.0; // its start side from the wall's start
  // Height of its bottom edge, taken from the computed span and not from the raw anchor offset.
  double sill = 0.0;
  bool flipX = false;
  // Stays -1 when no wall anchor could be opened. The tests expect 0, 1 or 2, so an unanchored
  // assembly can't pass for a placed one.
  int justification = -1;
};

/// What a wall anchor holds of an element's place.
struct AnchorHeld {
  KyDbObjectId wall;
  double along = 0.0, up = 0.0;
  int alongJustification = 0, upJustification = 0;
  bool flipX = false, flipY = false;
  // The offsets compare exactly, with no tolerance: an anchor whose offset was worked out again
  // and came back a rounding error away counts as a different place.
  bool operator==(const AnchorHeld&) const = default;
};

// Takes the anchor non-const, so both callers open it for write although nothing is changed here.
AnchorHeld heldBy(QorDbAnchorEntToCurve& anchor)
{
  // The braces fill AnchorHeld in the order its fields are declared. Both offsets come before both
  // justifications, and swapping two of the same type would still compile.
  return {anchor.curveId(),
          anchor.xAnchor().offset(),
          anchor.zAnchor().offset(),
          anchor.xAnchor().objectJustification(),
          anchor.zAnchor().objectJustification(),
          anchor.flipX(),
          anchor.flipY()};
}

// Shared ground for the tests: helpers that put walls and openings into the drawing, collect what
// a command made, and read back where it stands. Each test then plays a list of answers to a
// command and compares the drawing.
class QorWindowAssemblyAddTest : public QorEdifexDocumentTest {
protected:
  // The base set-up runs first because clearing the saved values needs the drawing and the
  // application it is asked for.
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    forgetLastUsedValues();
  }
  /// The suite shares one registry: each test starts with no last-used values.
  void forgetLastUsedValues()
  {
    // Both keys are cleared for every name, so nobody has to know which value is kept per unit
    // system and which is not. Only the unit key in force for the drawing is reached: a test that
    // changes the units has to clear the other one itself.
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), "WinAssemblyAdd");
    for (const std::string& key : {registry.unitKey(), registry.key()})
      for (const char* name : kSavedNames)
        registry.registryInfo()->setString(key, name, nullptr);
  }
  // One list serves both clearing and comparing. A value the add command saves under a name not
  // listed here would leak from one test into the next, and savedValues() would not notice it
  // changing.
  static constexpr const char* kSavedNames[] = {"Length",   "Height",    "InsertHt",   "Offset",
                                                "isSillHt", "StyleName", "InsertMode", "measureTo"};
  /// The last-used values the registry holds, by key and name.
  std::map<std::string, std::vector<BYTE>> savedValues() const
  {
    // Values are read as raw bytes, so numbers, flags and texts compare alike. A name that isn't
    // there is left out of the map, which keeps "never saved" apart from "saved empty", and the
    // key in front keeps equal names under the two keys apart.
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), "WinAssemblyAdd");
    std::map<std::string, std::vector<BYTE>> saved;
    for (const std::string& key : {registry.unitKey(), registry.key()})
      for (const char* name : kSavedNames)
        if (std::vector<BYTE> value; registry.registryInfo()->getBinary(key, name, value))
          saved[key + "/" + name] = value;
    return saved;
  }
  // The wall runs straight from start to end with its height along Z. Failures use EXPECT because
  // ASSERT can't return from a function that has a result.
  KyDbObjectId addWall(const KyGePoint3d& start, const KyGePoint3d& end)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine(start, end, KyGeVector3d::kZAxis), Kymo::eOk);
    return add(std::move(wall));
  }
  /// A plain opening in the wall, its start side `along` from the wall's start.
  KyDbObjectId addOpening(KyDbObjectId wall, double along, double width, double height, double sill)
  {
    // The opening goes into the drawing first and gets its anchor afterwards, when it is opened
    // again by its id. Only offsets are set; the justifications and flips keep the anchor's
    // defaults.
    auto opening = std::make_unique<QorDbOpening>();
    EXPECT_EQ(opening->setWidth(width), Kymo::eOk);
    EXPECT_EQ(opening->setHeight(height), Kymo::eOk);
    const KyDbObjectId id = add(std::move(opening));
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    anchor->xAnchor().setOffset(along);
    anchor->zAnchor().setOffset(sill);
    // The guard closes the opening on return, so the caller can open it or run a command on it at
    // once. The anchor's ownership moves into the opening.
    KyDbOpenGuard<QorDbOpening> opened(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
    return id;
  }
  // Tries to open every object of the current space as Element and keeps those for which that
  // works. The ids come in the order of the space, which the tests rely on when they take back()
  // as the newest. Earlier elements are included, so a loop over several walls sees a growing
  // list.
  template <class Element> KyDbObjectIdArray elements() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<Element> element(it.objectId(), KyDbOpenMode::eForRead); element)
        found.push_back(it.objectId());
    return found;
  }
  // The id must be that of a window assembly, as the first guard is used without a check. An
  // assembly without a wall anchor gives the default place and no failure, leaving it to the
  // caller's comparison to fail.
  AssemblyPlace placed(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbWindowAssembly> assembly(id, KyDbOpenMode::eForRead);
    AssemblyPlace got;
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(assembly->anchorId(),
                                                       KyDbOpenMode::eForRead);
    if (!anchor)
      return got;
    KyDbOpenGuard<QorDbWall> wall(anchor->curveId(), KyDbOpenMode::eForRead);
    // Unlike a missing anchor, an anchor on something other than a wall is reported here, but not
    // fatally: the caller goes on with the default place.
    if (!wall) {
      ADD_FAILURE() << "the anchor follows no wall";
      return got;
    }
    // The anchor's offset alone doesn't say where the start side is, since it may be measured to
    // the start, the centre or the end according to the justification. The span works it out from
    // the wall's length and the assembly's size.
    const QorWallOpeningSpan span =
        qorOpeningSpan(*anchor.get(), wall->length(), assembly->width(), assembly->height());
    got.along = span.start;
    got.sill = span.bottom;
    got.flipX = anchor->flipX();
    got.justification = anchor->xAnchor().objectJustification();
    return got;
  }
  /// The drawing as DXF text less the handle seed, which an UNDO leaves
  /// where it was.
  std::string dxfOfObjects() const { return qorDxfWithoutHandleSeed(dxf()); }
};

/// A cursor along a free span 300 long and where the thirds put an
/// assembly 90 wide at offset 6.
struct ThirdsCase {
  const char* name;
  // Distance from the wall's start; the cursor itself stands 50 off the wall's line.
  double cursor;
  double start;
  // Expected flipX: whether the cursor lies at or beyond the centre of the placed assembly.
  bool pastCentre;
  int justification; // the end its anchor keeps its distance to
};

TEST_F(QorWindowAssemblyAddTest, AnAssemblyGoesByTheThirdsOfItsFreeSpan)
{
  // The thirds of 300 part at 100 and 200. At offset 6 the assembly covers 6 .. 96 with its centre
  // at 51, so cursor 50 is before it and 60 past it. In the last third it starts at 204 with its
  // centre at 249, just short of 250. In the middle it starts at (300 - 90) / 2 = 105, and the
  // cursor exactly on its centre, 150, counts as past.
  const ThirdsCase cases[] = {
      {"first third, before its centre", 50, 6, false, 1},
      {"first third, past its centre", 60, 6, true, 1},
      {"last third", 250, 300 - 6 - 90, true, 2},
      {"middle third", 150, 105, true, 0},
  };
  double y = 0.0;
  for (const ThirdsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // On a shared wall the assembly of the case before would cut the free span and move the
    // thirds.
    y += 5000.0; // a wall of its own for each
    addWall({0, y, 0}, {300, y, 0});
    const std::string at = std::to_string(c.cursor) + "," + std::to_string(y + 50);
    // The answers are the wall pick, three keywords each with its value, the insertion point, and
    // an empty one that ends the command. The values are given in every pass, so none depends on
    // what the pass before saved.
    const std::string said =
        runCommand("QorDoorWinAssemblyAdd", {"150," + std::to_string(y), "LEngth", "90", "SIll",
                                             "0", "OFfset", "6", at, ""});
    const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
    ASSERT_FALSE(made.empty()) << said;
    // The newest is the last one, because those of the earlier passes are still in the drawing.
    const AssemblyPlace place = placed(made.back());
    EXPECT_NEAR(place.along, c.start, 1e-9) << said;
    EXPECT_EQ(place.flipX, c.pastCentre);
    EXPECT_EQ(place.justification, c.justification);
  }
}

TEST_F(QorWindowAssemblyAddTest, OpeningsBesideItLimitItsSpanAndOneAboveItsHeadDoesNot)
{
  // The two openings leave 90 .. 210 free, with thirds parting at 130 and 170. The cursor at 100
  // therefore puts the assembly 6 from the first opening's end, at 96. Both reach from 0 to 1000
  // and so stand beside an assembly 900 high.
  const KyDbObjectId wall = addWall({0, 0, 0}, {300, 0, 0});
  addOpening(wall, 0, 90, 1000, 0);
  addOpening(wall, 210, 90, 1000, 0);
  // 100 is in the first third of 90 .. 210.
  std::string said =
      runCommand("QorDoorWinAssemblyAdd", {"150,0", "LEngth", "20", "SIll", "0", "HEight", "900",
                                           "OFfset", "6", "100,50", ""});
  KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 1u) << said;
  EXPECT_NEAR(placed(made[0]).along, 96, 1e-9) << said;

  // The opening covers the same 0 .. 90 of the wall but starts at 2000, well over the assembly's
  // head at 900. The whole 300 stay free and the cursor at 10 gives a start of 6; had the opening
  // counted, the start would be 96.
  const KyDbObjectId high = addWall({0, 5000, 0}, {300, 5000, 0});
  addOpening(high, 0, 90, 300, 2000);
  said = runCommand("QorDoorWinAssemblyAdd", {"150,5000", "LEngth", "20", "SIll", "0", "HEight",
                                              "900", "OFfset", "6", "10,5050", ""});
  made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 2u) << said;
  EXPECT_NEAR(placed(made[1]).along, 6, 1e-9) << "the opening above its head: " << said;
}

TEST_F(QorWindowAssemblyAddTest, EnterAtTheWallPromptPlacesFreeAssembliesWithTheirRotations)
{
  // The first empty answer declines a wall. Then come a point with its rotation in degrees, a
  // second point whose rotation is answered by Enter, and an empty answer that ends the run.
  const std::string said =
      runCommand("QorDoorWinAssemblyAdd", {"", "1000,1000", "90", "3000,1000", "", ""});
  const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 2u) << said;
  for (KyDbObjectId id : made) {
    KyDbOpenGuard<QorDbWindowAssembly> assembly(id, KyDbOpenMode::eForRead);
    // Free means either no anchor at all or one that isn't a wall anchor; both are accepted.
    EXPECT_TRUE(assembly->anchorId().isNull() || !KyDbOpenGuard<QorDbAnchorOpeningBaseToWall>(
                                                     assembly->anchorId(), KyDbOpenMode::eForRead));
    EXPECT_NEAR(assembly->rotation(), M_PI / 2, 1e-9) << "Enter takes the last rotation";
  }
  KyDbOpenGuard<QorDbWindowAssembly> first(made[0], KyDbOpenMode::eForRead);
  EXPECT_NEAR(first->location().x, 1000, 1e-9);
  EXPECT_NEAR(first->location().y, 1000, 1e-9);
}

TEST_F(QorWindowAssemblyAddTest, APreselectedWallSkipsTheWallPrompt)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {3000, 0, 0});
  // The wall is selected before the command starts, so the first answer is already the insertion
  // point. Were the wall still asked for, that point would be used up as the pick and the prompt
  // would show in the output.
  ASSERT_TRUE(qorSetPickfirst(wall));
  const std::string said = runCommand("QorDoorWinAssemblyAdd", {"1500,50", ""});
  EXPECT_EQ(said.find("Select a wall"), std::string::npos) << said;
  const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbWindowAssembly> assembly(made[0], KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(assembly->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor);
  EXPECT_EQ(anchor->curveId(), wall);
}

TEST_F(QorWindowAssemblyAddTest, CancelOrTheKeywordAtTheWallPromptAddsNothing)
{
  addWall({0, 0, 0}, {3000, 0, 0});
  for (const char* answer : {"^C", "DBOX"}) {
    // The answers after the first would place an assembly if the command went on, so a command
    // that wrongly continued would be caught both by its prompt and by what it leaves in the
    // drawing.
    const std::string said = runCommand("QorDoorWinAssemblyAdd", {answer, "1500,50", ""});
    EXPECT_EQ(said.find("Insertion point"), std::string::npos) << said;
  }
  EXPECT_TRUE(elements<QorDbWindowAssembly>().empty());
}

TEST_F(QorWindowAssemblyAddTest, UndoTakesBackTheNewest)
{
  // Three are placed and the second is taken back: 800 wide at 500, 700 wide at 2000 (undone),
  // then one at 3000. Since no length is given after Undo, the last one shows which width is in
  // force. Auto places at the cursor, so its start is exactly 3000 and not moved by the thirds.
  addWall({0, 0, 0}, {6000, 0, 0});
  const std::string said =
      runCommand("QorDoorWinAssemblyAdd", {"3000,0", "Auto", "LEngth", "800", "500,50", "LEngth",
                                           "700", "2000,50", "Undo", "3000,50", ""});
  const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 2u) << said;
  KyDbOpenGuard<QorDbWindowAssembly> second(made[1], KyDbOpenMode::eForRead);
  EXPECT_EQ(second->width(), 700.0) << "the undone one's values come back";
  EXPECT_NEAR(placed(made[1]).along, 3000, 1e-9) << said;
}

TEST_F(QorWindowAssemblyAddTest, OneUndoAfterTheCommandRestoresTheDrawing)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  // Text of the whole drawing, so a leftover anchor, style or dictionary entry would show as well
  // as a leftover assembly.
  const std::string before = dxfOfObjects();
  KyDbUndoController& undo = *drawing()->undoController();
  // The group gathers all the command changes into one step, so the single undo() below has to
  // take back both assemblies and whatever was made along with them.
  undo.beginGroup(); // as the command runs
  const std::string said =
      runCommand("QorDoorWinAssemblyAdd", {"3000,0", "1000,50", "5000,50", ""});
  undo.endGroup();
  // Checked before undoing: had the command added nothing, the comparison below would hold without
  // proving anything.
  ASSERT_EQ(elements<QorDbWindowAssembly>().size(), 2u) << said;
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(dxfOfObjects(), before);
}

TEST_F(QorWindowAssemblyAddTest, WithNoSavedValuesAMetricAssemblyIsHeldByItsHead)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  const std::string said = runCommand("QorDoorWinAssemblyAdd", {"3000,0", "3000,50", ""});
  const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbWindowAssembly> assembly(made[0], KyDbOpenMode::eForRead);
  // The default height of 1500 hangs from the default head at 2000, which leaves the bottom at
  // 500.
  EXPECT_EQ(assembly->height(), 1500.0);
  EXPECT_NEAR(placed(made[0]).sill, 2000 - 1500, 1e-9) << "its head at 2000";
}

// The point accepted is the one the wall was picked at: no sample moves the
// preview, which still takes the sill given meanwhile.
TEST_F(QorWindowAssemblyAddTest, ASillGivenBeforeThePickedPointHoldsTheAssemblyThere)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  // The insertion point repeats the wall pick. The sill of 600 differs from the 500 that the
  // defaults give, so the result can't come from a value that was never applied.
  const std::string said =
      runCommand("QorDoorWinAssemblyAdd", {"3000,0", "SIll", "600", "3000,0", ""});
  const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 1u) << said;
  EXPECT_NEAR(placed(made[0]).sill, 600, 1e-9) << said;
}

TEST_F(QorWindowAssemblyAddTest, RiseOfAStyleWithoutOneSaysSoAndAsksNothing)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  // The cancel follows the keyword directly, with no value between them, as a style without a rise
  // has none to ask for.
  const std::string said = runCommand("QorDoorWinAssemblyAdd", {"3000,0", "Rise", "^C"});
  EXPECT_NE(said.find("has no shape with a rise"), std::string::npos) << said;
}

TEST_F(QorWindowAssemblyAddTest, AnOpeningInAWallBecomesAnAssemblyWithItsAnchorAndSize)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  const KyDbObjectId opening = addOpening(wall, 1200, 1000, 1400, 800);
  // Copied out as plain values, because the opening is gone after the conversion. The block also
  // closes the opening and its anchor before the command has to open them.
  AnchorHeld before;
  {
    KyDbOpenGuard<QorDbOpening> opened(opening, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(opened->anchorId(), KyDbOpenMode::eForWrite);
    before = heldBy(*anchor.get());
  }
  // An answer of "#" and a handle picks that object; the empty answer after it ends the selection.
  const std::string said =
      runCommand("QorDoorWinAssemblyConvertOpenings", {"#" + opening.handle().text(), ""});
  // The opening is replaced and not kept beside its assembly.
  EXPECT_TRUE(elements<QorDbOpening>().empty()) << said;
  const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbWindowAssembly> assembly(made[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(assembly->width(), 1000.0);
  EXPECT_EQ(assembly->height(), 1400.0);
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(assembly->anchorId(), KyDbOpenMode::eForWrite);
  ASSERT_TRUE(anchor);
  // Everything the anchor holds must match: the wall, both offsets, both justifications and both
  // flips. A conversion that kept the position but measured it from the other end would fail.
  EXPECT_EQ(heldBy(*anchor.get()), before);
}

TEST_F(QorWindowAssemblyAddTest, AnOpeningStandingAloneGivesItsPlaceToTheAssembly)
{
  // No anchor is set here, so the opening's own location and rotation are all that tells where it
  // stands, and the assembly has to take them over directly.
  auto opening = std::make_unique<QorDbOpening>();
  ASSERT_EQ(opening->setWidth(900), Kymo::eOk);
  opening->setLocation({500, 700, 0});
  opening->setRotation(M_PI / 4);
  const KyDbObjectId id = add(std::move(opening));
  const std::string said =
      runCommand("QorDoorWinAssemblyConvertOpenings", {"#" + id.handle().text(), ""});
  const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 1u) << said;
  KyDbOpenGuard<QorDbWindowAssembly> assembly(made[0], KyDbOpenMode::eForRead);
  EXPECT_TRUE(assembly->location().isEqualTo({500, 700, 0}));
  EXPECT_NEAR(assembly->rotation(), M_PI / 4, 1e-9);
  EXPECT_EQ(assembly->width(), 900.0);
}

TEST_F(QorWindowAssemblyAddTest, ALockedOpeningIsLeftAndTheOthersAreSelected)
{
  addLockedLayer();
  const KyDbObjectId wall = addWall({0, 0, 0}, {9000, 0, 0});
  // All three are made alike and far enough apart not to touch; only the middle one is then
  // locked, so order and position can't explain why it is left.
  const KyDbObjectId ids[] = {addOpening(wall, 500, 900, 1200, 900),
                              addOpening(wall, 3000, 900, 1200, 900),
                              addOpening(wall, 6000, 900, 1200, 900)};
  {
    // The opening is moved to the locked layer last and closed at the end of the block, so the
    // command finds it closed and stopped only by its layer.
    KyDbOpenGuard<QorDbOpening> locked(ids[1], KyDbOpenMode::eForWrite);
    ASSERT_EQ(locked->setLayer("Locked"), Kymo::eOk);
  }
  std::deque<std::string> answers;
  for (KyDbObjectId id : ids)
    answers.push_back("#" + id.handle().text());
  answers.push_back("");
  const std::string said = runCommand("QorDoorWinAssemblyConvertOpenings", answers);
  const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 2u) << said;
  // The locked opening must be the only one left, and the same object as before, not one made
  // anew.
  EXPECT_EQ(elements<QorDbOpening>(), KyDbObjectIdArray{ids[1]});
  std::vector<KyDbObjectId> selected;
  kyedGetCurrentSelectionSet(selected);
  // The new assemblies end up selected, in the order they stand in the space. The comparison is by
  // order as well as by content.
  EXPECT_EQ(selected, std::vector<KyDbObjectId>(made.begin(), made.end()));
  EXPECT_NE(said.find("2 openings turned"), std::string::npos) << said;
}

TEST_F(QorWindowAssemblyAddTest, AnOpeningWhoseAssemblyCantBeAddedStaysAndIsCounted)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  const KyDbObjectId opening = addOpening(wall, 1200, 1000, 1400, 800);
  // Declared outside the block so that the space is closed again before elements() opens it to
  // read what is left.
  QorOpeningsConverted done;
  {
    // The space held open for write takes no new entity.
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForWrite);
    done = qorConvertOpeningsToWindowAssemblies({opening});
  }
  EXPECT_TRUE(done.made.empty());
  EXPECT_EQ(done.failed, 1);
  // A failed conversion must leave the opening as it was: it may be erased only once its assembly
  // is in the drawing.
  EXPECT_EQ(elements<QorDbOpening>(), KyDbObjectIdArray{opening});
  EXPECT_TRUE(elements<QorDbWindowAssembly>().empty());
}

// Selected window assemblies offer adding one like them and the grid-assembly
// commands on them; another class gets no window-assembly menu and items of
// commands not there send nothing.
TEST_F(QorWindowAssemblyAddTest, AWindowAssemblysMenuSendsAddSelected)
{
  QorUiCmdWindowAssembly group;
  group.setApplication(qorEdifexApp());
  // An opening is another class, so the group offers no menu for it, not an empty one.
  EXPECT_EQ(group.getContextMenu(QorDbOpening::desc(), {}), nullptr);
  const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(QorDbWindowAssembly::desc(), {});
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->items().empty());
  EXPECT_EQ(menu->items()[0].id, 2682u);
  EXPECT_EQ(menu->items()[0].data, 12u) << "add selected goes with the commands that copy";
  // Each row pairs a menu item with the command it sends. The loop checks both that the item is on
  // the menu and that choosing it queues exactly this command, so the two can't drift apart.
  const struct {
    unsigned item;
    const char* sent;
  } cases[] = {
      {2682, "QorDoorWinAssemblyAddSelected"},  {2681, "QorDoorWinAssemblyStyleEdit"},
      {2686, "QorGridAssemblySetMiterAngles"},  {2685, "QorGridAssemblyInterference"},
      {2494, "QorGridAssemblyInterferenceAdd"}, {2495, "QorGridAssemblyInterferenceRemove"},
      {2509, "QorOpeningEndcapStyleEdit"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    EXPECT_TRUE(std::ranges::any_of(menu->items(), [&](const QorUiMenuItem& item) {
      return item.id == c.item;
    })) << "on the menu";
    ASSERT_TRUE(group.onContextMenuCommand(c.item));
    // The newline is part of the text, since it is what makes the command line run the command.
    // The whole text is compared, so nothing else may be queued with it.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(c.sent) + "\n");
  }
  // The profile rows stay only for a selection they fit (the profile tests show which).
  for (const auto& c :
       {std::pair{2558u, "QorOpeningProfileEdit\n"}, std::pair{2556u, "QorOpeningAddProfile\n"}}) {
    ASSERT_TRUE(group.onContextMenuCommand(c.first)) << c.first;
    EXPECT_EQ(mDocument->takeQueuedText(), c.second);
  }
  // An item the group doesn't know returns false, so that it isn't taken as handled.
  EXPECT_FALSE(group.onContextMenuCommand(0u));
}

TEST_F(QorWindowAssemblyAddTest, TheMenuRunsItsCommandsUntilEnterAndAddSelectedKeepsTheWall)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  // The first empty answer ends the adding and returns to the menu's prompt; the second one leaves
  // the menu.
  std::string said = runCommand("QorDoorWinAssembly",
                                {"Add", "3000,0", "Auto", "LEngth", "800", "1000,50", "", ""});
  KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 1u) << said;
  constexpr const char* kAsked = "Window assembly command [Add/Styles/Properties/Interference]";
  // The first and the last place of the prompt differ only if it was printed at least twice. A
  // prompt never printed gives npos both times and fails as well.
  EXPECT_NE(said.find(kAsked), said.rfind(kAsked)) << "asked again: " << said;
  // The picked assembly supplies the wall and the width, so the next answer is already the
  // insertion point. Placing at the cursor carries over too, which gives a start of exactly 4000.
  said =
      runCommand("QorDoorWinAssemblyAddSelected", {"#" + made[0].handle().text(), "4000,50", ""});
  EXPECT_EQ(said.find("Select a wall"), std::string::npos) << said;
  made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 2u) << said;
  KyDbOpenGuard<QorDbWindowAssembly> copy(made[1], KyDbOpenMode::eForRead);
  EXPECT_EQ(copy->width(), 800.0);
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(copy->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor) << said;
  EXPECT_EQ(anchor->curveId(), wall);
  EXPECT_NEAR(placed(made[1]).along, 4000, 1e-9) << "placed at the cursor, as the picked one";
}

TEST_F(QorWindowAssemblyAddTest, AValueTypedIntoTheFirstDimensionPutsItsStartThere)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  // The opening takes 0 .. 900 of the wall. With a sill of 0 the assembly stands beside it, so the
  // opening does limit the free span in the second pass.
  addOpening(elements<QorDbWall>().front(), 0, 900, 1000, 0);
  // At the cursor (Auto) the dimension runs from the wall's start, by the
  // free span (Auto again: the mode is kept from the run before) from the
  // opening's end.
  for (const auto& [keywords, expected] : {std::pair{std::deque<std::string>{"Auto"}, 1500.0},
                                           {std::deque<std::string>{"Auto"}, 900.0 + 1500.0}}) {
    std::deque<std::string> answers = {"3000,0", "SIll", "0"};
    answers.insert(answers.end(), keywords.begin(), keywords.end());
    // "dim" with 1 and 1500 types 1500 into the first dimension, in place of an insertion point.
    for (const char* more : {"dim", "1", "1500", ""})
      answers.push_back(more);
    const std::string said = runCommand("QorDoorWinAssemblyAdd", answers);
    const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
    ASSERT_FALSE(made.empty()) << said;
    EXPECT_NEAR(placed(made.back()).along, expected, 1e-9) << said;
    // Erased because the first assembly, starting at 1500, would otherwise limit the free span of
    // the second pass. The guard closes it at the end of the pass.
    KyDbOpenGuard<QorDbWindowAssembly> undone(made.back(), KyDbOpenMode::eForWrite);
    undone->erase();
  }
}

TEST_F(QorWindowAssemblyAddTest, TheMenusInterferenceAsksWhatToDoWithTheInterferences)
{
  // The two empty answers leave the interference question and then the menu, so the test looks
  // only at what was asked.
  const std::string said = runCommand("QorDoorWinAssembly", {"Interference", "", ""});
  EXPECT_NE(said.find("Interference [Add/Remove]"), std::string::npos) << said;
}

TEST_F(QorWindowAssemblyAddTest, ATypedValueKeepsTheAssemblyAtTheHeightAskedFor)
{
  struct HeightCase {
    const char* name;
    const char* keyword; // what the height holds
    const char* height;
    double sill; // where its bottom goes, 1000 high
  };
  // Both are 1000 high. Held by its sill, the bottom is the value given, 900; held by its head at
  // 2100, the bottom is 2100 - 1000 = 1100. Placing by a typed dimension sets the position along
  // the wall and must leave this height alone.
  const HeightCase cases[] = {
      {"held by its sill", "SIll", "900", 900},
      {"held by its head", "HEAd", "2100", 2100 - 1000},
  };
  double y = 0.0;
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(c.name);
    y += 5000.0;
    addWall({0, y, 0}, {6000, y, 0});
    const std::string at = "3000," + std::to_string(y);
    const std::string said =
        runCommand("QorDoorWinAssemblyAdd",
                   {at, "HEight", "1000", c.keyword, c.height, "dim", "1", "1500", ""});
    const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
    ASSERT_FALSE(made.empty()) << said;
    const AssemblyPlace place = placed(made.back());
    EXPECT_NEAR(place.along, 1500, 1e-9) << said;
    EXPECT_NEAR(place.sill, c.sill, 1e-9) << said;
  }
}

TEST_F(QorWindowAssemblyAddTest, CyclingWhatTheDimensionsMeasureToGoesRoundNearCentreFarEdge)
{
  struct CycleCase {
    const char* name;
    int cycles;
    double start; // of an assembly 800 wide, 1500 typed from the wall's start
  };
  // The 1500 typed runs from the wall's start to the edge measured to, and the start follows from
  // that: 1500 itself for the near edge, 1500 - 400 = 1100 for the centre, 1500 - 800 = 700 for
  // the far edge. A third step comes back to the first.
  const CycleCase cases[] = {
      {"its near edge", 0, 1500},
      {"once: its centre", 1, 1500 - 400},
      {"twice: its far edge", 2, 1500 - 800},
      {"three times: its near edge again", 3, 1500},
  };
  double y = 0.0;
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the mode and what is measured to are saved by a run. Without clearing them, "Auto"
    // would switch back to the free span and the cycles would count on from where the last case
    // ended.
    forgetLastUsedValues();
    y += 5000.0;
    addWall({0, y, 0}, {6000, y, 0});
    // Placed at the cursor, not by the free span: the far edge counts.
    std::deque<std::string> answers = {"3000," + std::to_string(y), "LEngth", "800", "Auto"};
    for (int i = 0; i < c.cycles; ++i)
      answers.push_back("Cyclemeasureto");
    for (const char* more : {"dim", "1", "1500", ""})
      answers.push_back(more);
    const std::string said = runCommand("QorDoorWinAssemblyAdd", answers);
    const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
    ASSERT_FALSE(made.empty()) << said;
    EXPECT_NEAR(placed(made.back()).along, c.start, 1e-9) << said;
  }
}

TEST_F(QorWindowAssemblyAddTest, OnADrawingOfANewerReleaseOnlyTheConversionRuns)
{
  markNewer();
  // Goes through the group's own table, so a command added there is tested without a change here.
  // Empty answers let a command that does run come to its end without doing anything.
  for (const QorOpeningCommandRow& row : QorUiCmdWindowAssembly::commands()) {
    SCOPED_TRACE(row.globalName);
    const std::string said = runCommand(row.globalName, {"", "", ""});
    const bool converts = std::string(row.globalName).ends_with("ConvertOpenings");
    EXPECT_EQ(row.refusesNewerDrawing, !converts);
    // The refusal text is looked for without its first character. The equality works both ways:
    // the conversion must not print it and every other command must.
    EXPECT_EQ(said.find(qorEdifexText(3739).substr(1)) == std::string::npos, converts) << said;
  }
}

TEST_F(QorWindowAssemblyAddTest, AnArchedOpeningGivesItsRise)
{
  auto opening = std::make_unique<QorDbOpening>();
  // The rise has to reach the assembly through the conversion as a value of its own; it doesn't
  // follow from the width and height.
  ASSERT_EQ(opening->setShapeCode(6), Kymo::eOk);
  ASSERT_EQ(opening->setRise(300), Kymo::eOk);
  const KyDbObjectId id = add(std::move(opening));
  const QorOpeningsConverted done = qorConvertOpeningsToWindowAssemblies({id});
  ASSERT_EQ(done.made.size(), 1u);
  KyDbOpenGuard<QorDbWindowAssembly> assembly(done.made[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(assembly->rise(), 300.0);
  // The caller names no style, and the plain opening has none to hand on, yet the assembly must
  // have one.
  EXPECT_FALSE(assembly->styleId().isNull()) << "the standard style, to lay it out by";
}

TEST_F(QorWindowAssemblyAddTest, ANewAssemblyTakesTheDrawingsDefaultsAnotherObjectIsRefused)
{
  QorUiCmdWindowAssembly group;
  QorDbWindowAssembly assembly;
  QorDbOpening opening;
  // 0 accepts an object and 3 refuses it. Null is refused like an object of another class, so the
  // caller needs no check of its own.
  EXPECT_EQ(group.approveObject(&assembly), 0);
  EXPECT_EQ(group.approveObject(&opening), 3);
  EXPECT_EQ(group.approveObject(nullptr), 3);
  std::vector<const KyRxClass*> classes;
  group.getApplicableClasses(classes);
  // Compared as a list, so the order counts and a class served in addition fails the test too.
  const std::vector<const KyRxClass*> served = {
      QorDbWindowAssembly::desc(), QorDbWindowAssemblyStyle::desc(),
      QorDictWindowAssemblyStyle::desc(), QorDbGridAssemblyGridEditor::desc(),
      QorDbOpeningShapeProfileEditor::desc()};
  EXPECT_EQ(classes, served);
}

TEST_F(QorWindowAssemblyAddTest, AnAssemblyBesideItLimitsItsSpanAndItFacesTheCursorsSide)
{
  addWall({0, 0, 0}, {3000, 0, 0});
  // The first ends at 1006; 1100 lies in the first third of 1006 .. 3000.
  const std::string said =
      runCommand("QorDoorWinAssemblyAdd", {"1500,0", "LEngth", "1000", "SIll", "0", "OFfset", "6",
                                           "100,50", "1100,-50", ""});
  const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 2u) << said;
  EXPECT_NEAR(placed(made[1]).along, 1012, 1e-9) << said;
  KyDbOpenGuard<QorDbWindowAssembly> first(made[0], KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbWindowAssembly> second(made[1], KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> firstAnchor(first->anchorId(),
                                                          KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> secondAnchor(second->anchorId(),
                                                           KyDbOpenMode::eForRead);
  // Only the difference is tested, not which side is the flipped one.
  EXPECT_NE(firstAnchor->flipY(), secondAnchor->flipY()) << "the cursor on either side";
}

TEST_F(QorWindowAssemblyAddTest, MatchAllTakesAPickedAssemblysSizesAndSill)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  std::string said = runCommand("QorDoorWinAssemblyAdd", {"3000,0", "LEngth", "700", "HEight",
                                                          "1100", "SIll", "450", "500,50", ""});
  const KyDbObjectId source = elements<QorDbWindowAssembly>().front();
  // The length and the head are changed before Match, so the width of 700 and the sill of 450
  // can't just be what the first run saved. Were the assembly still held by its head at 2500, its
  // bottom would be at 2500 - 1100 = 1400. The empty answer after the pick takes the default of
  // what to match.
  said = runCommand("QorDoorWinAssemblyAdd", {"3000,0", "LEngth", "1200", "HEAd", "2500", "Match",
                                              "#" + source.handle().text(), "", "5000,50", ""});
  const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 2u) << said;
  KyDbOpenGuard<QorDbWindowAssembly> matched(made[1], KyDbOpenMode::eForRead);
  EXPECT_EQ(matched->width(), 700.0) << said;
  EXPECT_EQ(matched->height(), 1100.0);
  EXPECT_NEAR(placed(made[1]).sill, 450, 1e-9) << "held by its sill again";
}

TEST_F(QorWindowAssemblyAddTest, TheCommandSaysHowManyOpeningsItCouldNotTurn)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  const KyDbObjectId opening = addOpening(wall, 1200, 1000, 1400, 800);
  // Outside the block so that it outlives the guard: the space must be closed before elements()
  // reads it below.
  std::string said;
  {
    // The space held open for write takes no new entity.
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForWrite);
    said = runCommand("QorDoorWinAssemblyConvertOpenings", {"#" + opening.handle().text(), ""});
  }
  EXPECT_NE(said.find("1 openings could not be turned"), std::string::npos) << said;
  // The message alone isn't enough; the opening has to be still there and be the same object.
  EXPECT_EQ(elements<QorDbOpening>(), KyDbObjectIdArray{opening});
}

TEST_F(QorWindowAssemblyAddTest, ATurnedOpeningsAssemblyStandsOnTheCurrentLayer)
{
  KyDbObjectId glass;
  {
    // The guard closes the layer table at the end of the block, before the wall and the opening
    // are added.
    KyDbOpenGuard<KyDbSymbolTable> layers(drawing()->layerTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName("Glass");
    ASSERT_EQ(layers->add(std::move(record), glass), Kymo::eOk);
  }
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  const KyDbObjectId opening = addOpening(wall, 1200, 1000, 1400, 800);
  // The current layer changes only after the opening was made, so the opening lies on another one.
  // The assembly must therefore take the current layer and not that of the opening it replaces.
  ASSERT_EQ(drawing()->setClayer(glass), Kymo::eOk);
  const QorOpeningsConverted done = qorConvertOpeningsToWindowAssemblies({opening});
  ASSERT_EQ(done.made.size(), 1u);
  KyDbOpenGuard<QorDbWindowAssembly> assembly(done.made[0], KyDbOpenMode::eForRead);
  EXPECT_EQ(assembly->layerId(), glass);
}

TEST_F(QorWindowAssemblyAddTest, OnALockedCurrentLayerAnOpeningStillBecomesAnAssemblyInItsWall)
{
  addLockedLayer();
  // The wall and the opening are made before the locked layer becomes current, so only the new
  // assembly goes onto it.
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  const KyDbObjectId opening = addOpening(wall, 1200, 1000, 1400, 800);
  KyDbObjectId locked;
  {
    KyDbOpenGuard<KyDbLayerTable> layers(drawing()->layerTableId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(layers->getAt("Locked", locked), Kymo::eOk);
  }
  ASSERT_EQ(drawing()->setClayer(locked), Kymo::eOk);
  const QorOpeningsConverted done = qorConvertOpeningsToWindowAssemblies({opening});
  EXPECT_EQ(done.failed, 0);
  // The drawing must hold exactly the assemblies reported as made. One that was added but couldn't
  // be finished would show here as an extra.
  ASSERT_EQ(elements<QorDbWindowAssembly>(), done.made) << "none left beside its opening";
  EXPECT_TRUE(elements<QorDbOpening>().empty());
  KyDbOpenGuard<QorDbWindowAssembly> assembly(done.made[0], KyDbOpenMode::eForRead);
  // Cells exist only once the assembly was laid out, which has to happen although its layer is
  // locked.
  EXPECT_GT(assembly->assemblyImp()->cellCount(), 0) << "laid out";
  KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(assembly->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(anchor);
  EXPECT_EQ(anchor->curveId(), wall);
}

/// A first assembly in a drawing without saved values: where the free span's
/// first third and its defaults put it.
struct FirstAssemblyCase {
  const char* name;
  bool imperial;
  // Both cursors lie in the first third of their wall: 500 is below 2000, and 200 is below 1000.
  // The start is then just the default offset.
  double wallLength, cursor;
  double start, height, sill;
};

TEST_F(QorWindowAssemblyAddTest, WithNoSavedValuesTheFirstAssemblyTakesTheDefaultsOfItsUnits)
{
  // The imperial case has to come last, as it switches the units of the one drawing both share and
  // nothing switches them back.
  const FirstAssemblyCase cases[] = {
      // Held by its head at 2000, 150 from the span's end.
      {"metric", false, 6000, 500, 150, 1500, 2000 - 1500},
      // Held by its head at 80, 6 from the span's end (as wide as a new one).
      {"imperial", true, 3000, 200, 6, 72, 80 - 72},
  };
  double y = 0.0;
  for (const FirstAssemblyCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.imperial) {
      QorDbVarsQdfSetup* setUp =
          QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
      ASSERT_NE(setUp, nullptr);
      EXPECT_EQ(setUp->setLinearUnit(QorUnitCode::kInch), Kymo::eOk);
      // Closed before the registry object is made, since that one reads the drawing's units to
      // choose its key.
      setUp->close();
      // The imperial values have a key of their own.
      const QorRegDefsUi registry(drawing(), qorEdifexApp(), "WinAssemblyAdd");
      // Makes sure the switch took effect; otherwise the metric key would be cleared and the case
      // would run on metric defaults.
      ASSERT_TRUE(registry.isImperial());
      for (const char* name : {"Length", "Height", "InsertHt", "Offset", "isSillHt"})
        registry.registryInfo()->setString(registry.unitKey(), name, nullptr);
    }
    y += 10000.0;
    addWall({0, y, 0}, {c.wallLength, y, 0});
    // Only the wall and the point are answered, so every size and height in the result comes from
    // the defaults.
    const std::string said = runCommand(
        "QorDoorWinAssemblyAdd", {std::to_string(c.wallLength / 2) + "," + std::to_string(y),
                                  std::to_string(c.cursor) + "," + std::to_string(y + 5), ""});
    const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
    ASSERT_FALSE(made.empty()) << said;
    KyDbOpenGuard<QorDbWindowAssembly> assembly(made.back(), KyDbOpenMode::eForRead);
    EXPECT_EQ(assembly->height(), c.height);
    const AssemblyPlace place = placed(made.back());
    EXPECT_NEAR(place.along, c.start, 1e-9) << said;
    EXPECT_NEAR(place.sill, c.sill, 1e-9) << said;
  }
}

TEST_F(QorWindowAssemblyAddTest, TheNextRunOffersTheSizesAndSillGivenLast)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  std::string said =
      runCommand("QorDoorWinAssemblyAdd", {"3000,0", "Auto", "LEngth", "700", "HEight", "1100",
                                           "SIll", "450", "1000,50", ""});
  // This run answers just the wall and the point. Width, height, sill and placing at the cursor
  // must all come from what the first run saved; the defaults would give another sill and a start
  // moved by the thirds.
  said += runCommand("QorDoorWinAssemblyAdd", {"3000,0", "4000,50", ""});
  const KyDbObjectIdArray made = elements<QorDbWindowAssembly>();
  ASSERT_EQ(made.size(), 2u) << said;
  KyDbOpenGuard<QorDbWindowAssembly> next(made[1], KyDbOpenMode::eForRead);
  EXPECT_EQ(next->width(), 700.0) << said;
  EXPECT_EQ(next->height(), 1100.0);
  const AssemblyPlace place = placed(made[1]);
  EXPECT_NEAR(place.along, 4000, 1e-9) << "at the cursor again";
  EXPECT_NEAR(place.sill, 450, 1e-9);
}

/// An assembly held by its sill or by its head, and one added like it.
struct LikePickedCase {
  const char* name;
  const char* keyword; // "SIll" or "HEAd"
  const char* value;
  // The copy must stand as high as its source, whichever edge the source is held by.
  double sill; // of both
};

TEST_F(QorWindowAssemblyAddTest, OneAddedLikeAPickedAssemblyStandsAtItsHeight)
{
  // Held by its head at 2500 and 1100 high, the bottom is at 1400. A copy that took over the
  // number but not the edge it belongs to would stand at 2500 or somewhere else.
  const LikePickedCase cases[] = {
      {"held by its sill", "SIll", "450", 450},
      {"held by its head", "HEAd", "2500", 2500 - 1100},
  };
  double y = 0.0;
  for (const LikePickedCase& c : cases) {
    SCOPED_TRACE(c.name);
    y += 5000.0;
    addWall({0, y, 0}, {6000, y, 0});
    const std::string wallAt = "3000," + std::to_string(y);
    std::string said =
        runCommand("QorDoorWinAssemblyAdd", {wallAt, "HEight", "1100", c.keyword, c.value,
                                             "1000," + std::to_string(y + 50), ""});
    const KyDbObjectId source = elements<QorDbWindowAssembly>().back();
    // The source's own height is checked first, so a failure further down is clearly the copy's.
    ASSERT_NEAR(placed(source).sill, c.sill, 1e-9) << said;
    said = runCommand("QorDoorWinAssemblyAddSelected",
                      {"#" + source.handle().text(), "4000," + std::to_string(y + 50), ""});
    const KyDbObjectId copy = elements<QorDbWindowAssembly>().back();
    // Had nothing been added, the last one would still be the source and the comparison of heights
    // would pass.
    ASSERT_NE(copy, source) << said;
    EXPECT_NEAR(placed(copy).sill, c.sill, 1e-9) << said;
  }
}

TEST_F(QorWindowAssemblyAddTest, OneAddedLikeAPickedAssemblyKeepsNoValuesForTheNextRun)
{
  addWall({0, 0, 0}, {6000, 0, 0});
  std::string said = runCommand("QorDoorWinAssemblyAdd",
                                {"3000,0", "LEngth", "700", "SIll", "450", "1000,50", ""});
  const KyDbObjectId source = elements<QorDbWindowAssembly>().front();
  // Taken after the first run, so there are saved values that could be overwritten.
  const auto before = savedValues();
  // Changes the mode, offset, height, length and sill, each to something other than before, so
  // saving even one of them would alter the map.
  said = runCommand("QorDoorWinAssemblyAddSelected",
                    {"#" + source.handle().text(), "Auto", "OFfset", "40", "HEight", "900",
                     "LEngth", "800", "SIll", "300", "4000,50", ""});
  // An assembly must really have been added, as a cancelled run would keep the saved values as
  // well.
  ASSERT_EQ(elements<QorDbWindowAssembly>().size(), 2u) << said;
  EXPECT_EQ(savedValues(), before) << said;
}

// The host lets new objects go onto a locked current layer, where they can't
// be opened for write again: each must be in its wall already.
TEST_F(QorWindowAssemblyAddTest, OnALockedCurrentLayerEachOneAddedStandsInItsWall)
{
  const struct {
    const char* name;
    const char* command;
  } cases[] = {{"window assembly", "QorDoorWinAssemblyAdd"},
               {"door", "-QorDoorAdd"},
               {"window", "-QorWindowAdd"}};
  addLockedLayer();
  double y = 0.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    y += 5000.0;
    const KyDbObjectId wall = addWall({0, y, 0}, {6000, y, 0});
    KyDbObjectId locked;
    {
      KyDbOpenGuard<KyDbLayerTable> layers(drawing()->layerTableId(), KyDbOpenMode::eForRead);
      ASSERT_EQ(layers->getAt("Locked", locked), Kymo::eOk);
    }
    // The layer is remembered and put back right after the command. Otherwise the wall of the next
    // case would go onto the locked layer too.
    const KyDbObjectId current = drawing()->clayer();
    ASSERT_EQ(drawing()->setClayer(locked), Kymo::eOk);
    const std::string said =
        runCommand(c.command, {"3000," + std::to_string(y), "1000," + std::to_string(y + 50), ""});
    ASSERT_EQ(drawing()->setClayer(current), Kymo::eOk);
    KyDbObjectId newest;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(),
                                                KyDbOpenMode::eForRead);
      // The last object of the space is the newest. The class differs from case to case, so it is
      // found by its position and not by elements().
      for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
        newest = it.objectId();
    }
    // If the command added nothing, the last object is the wall itself.
    ASSERT_NE(newest, wall) << said;
    // Opened by the class the three have in common, which is enough for the layer and the anchor.
    KyDbOpenGuard<QorDbGeo> added(newest, KyDbOpenMode::eForRead);
    ASSERT_TRUE(added) << said;
    EXPECT_EQ(added->layerId(), locked);
    // The cast gives null for a door or a window; only a window assembly has cells to lay out.
    if (const auto* assembly = QorDbWindowAssembly::cast(added.get()))
      EXPECT_GT(assembly->assemblyImp()->cellCount(), 0) << "laid out";
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(added->anchorId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(anchor) << said;
    EXPECT_EQ(anchor->curveId(), wall);
  }
}

} // namespace
