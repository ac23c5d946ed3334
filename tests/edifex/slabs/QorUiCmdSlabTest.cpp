// QorUiCmdSlabTest.cpp - the slab group's answers for slabs: its context
// menu, the properties of the selected slabs and the in-place edit of a
// slab's edge profiles.
#include "QorUiCmdSlab.h"
#include "KyApDocManager.h"
#include "KyDbLine.h"
#include "KyEdSelection.h"
#include "QorDbProfileDef.h"
#include "QorDbSlabBase.h"
#include "QorDbSlabEdgeProfileEditor.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorInplaceEditor.h"
#include "QorSlabStyles.h"
#include "QorUiSlabEdgeProfilesEditorCmdHandler.h"

namespace {

// Puts the slab group through its answers in the test's own drawing. Menus are built with
// getContextMenu and searched by item id, and onContextMenuCommand is checked by the text it
// leaves queued on the document. Whole commands go through runCommand, whose returned text is
// searched for prompts and messages. Approval of new slabs and the class queries and actions of
// the edge-profile edit are called on the group directly. The parameterised fixtures further down
// derive from this one and share its set-up and its square slab.
class QorUiCmdSlabTest : public QorEdifexDocumentTest {
protected:
  // The base set-up comes first, and only then is the group given the application. The group is a
  // member of the fixture, so each test starts with a fresh one.
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    mGroup.setApplication(qorEdifexApp());
  }
  QorUiCmdSlab mGroup;
  /// The element on a 100 x 100 square at the origin, in the drawing.
  KyDbObjectId addSquare(std::unique_ptr<QorDbSlabBase> element)
  {
    // The element gets its defaults and its outline while it is still outside the drawing; add
    // then takes ownership, and the tests keep only the id.
    element->setDatabaseDefaults(drawing());
    QorSlabOutline outline;
    // EXPECT rather than ASSERT, because googletest's ASSERT macros return without a value and
    // this function has to return an id.
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}})),
              Kymo::eOk);
    EXPECT_EQ(element->setOutline(outline), Kymo::eOk);
    return add(std::move(element));
  }
  template <class Slab> KyDbObjectId addSlabOf() { return addSquare(std::make_unique<Slab>()); }
};

// Of everything selected, the palette gets the slabs alone: roof slabs and
// other objects have their own properties.
TEST_F(QorUiCmdSlabTest, PropertiesHandOnlyTheSelectedSlabsToThePalette)
{
  const KyDbObjectId slab = addSquare(std::make_unique<QorDbSlab>());
  // A roof slab has the same base class as a slab, so a filter on QorDbSlabBase would let this one
  // through; the line below is the object with nothing in common with slabs.
  addSquare(std::make_unique<QorDbRoofSlab>());
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(100, 100, 0)));
  // "all" answers the selection prompt and the empty answer ends the selection.
  const std::string said = runCommand("QorSlabProps", {"all", ""});
  std::vector<KyDbObjectId> onPalette;
  kyedGetCurrentSelectionSet(onPalette);
  // The whole vector is compared, so an extra object on the palette fails the test as surely as a
  // missing slab.
  EXPECT_EQ(onPalette, std::vector<KyDbObjectId>{slab}) << said;
  EXPECT_NE(said.find("Select slabs"), std::string::npos) << said;
}

// Selected slabs offer the commands on them that exist; each item sends
// its command, and another class, a roof slab too, gets no slab menu.
TEST_F(QorUiCmdSlabTest, ASlabsMenuSendsEachItemsCommand)
{
  QorUiCmdSlab& group = mGroup;
  // The match is on the slab's own class: neither the sibling class nor the common base gets a
  // menu.
  EXPECT_EQ(group.getContextMenu(QorDbRoofSlab::desc(), {}), nullptr);
  EXPECT_EQ(group.getContextMenu(QorDbSlabBase::desc(), {}), nullptr);
  const std::unique_ptr<QorUiMenu> menu = group.getContextMenu(QorDbSlab::desc(), {});
  ASSERT_NE(menu, nullptr);
  // Without ids the menu has five items, yet seven ids send a command below, so sending does not
  // depend on the item having been shown. A new item that needs no selection changes this count.
  ASSERT_EQ(menu->items().size(), 5u);
  // The data of an item is its section in the merged menu; only add-selected, 2606, goes into
  // section 12, as the roof slab's add-selected does.
  for (const QorUiMenuItem& item : menu->items())
    EXPECT_EQ(item.data, item.id == 2606u ? 12u : 0u) << item.id;
  // The first element spells out std::pair and so fixes the list's type; the others can then be
  // bare braces.
  for (const auto& [item, sent] : {std::pair{2605u, "QorSlabAddHole"},
                                   {2606u, "QorSlabAddSelected"},
                                   {2618u, "QorSlabRemoveHole"},
                                   {2615u, "QorSlabAddVertex"},
                                   {2617u, "QorSlabRemoveVertex"},
                                   {2604u, "QorSlabAddEdgeProfiles"},
                                   {2613u, "QorSlabStartEdgeProfileEdit"}}) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(group.onContextMenuCommand(item));
    // The entire queued text is compared, so taking it must also empty it: a command left over
    // from the item before would show up here.
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(sent) + "\n");
  }
  // The items of commands not there yet send nothing.
  for (unsigned item : {2619u, 0u})
    EXPECT_FALSE(group.onContextMenuCommand(item)) << item;
}

// Edit edge profile is there for one slab whose edge style uses a profile,
// add edge profiles for one slab; both greyed while an in-place edit runs.
TEST_F(QorUiCmdSlabTest, TheEdgeProfileItemsFollowTheSelection)
{
  const KyDbObjectId plain = addSlabOf<QorDbSlab>();
  const KyDbObjectId profiled = addSlabOf<QorDbSlab>();
  {
    // The inner block ends the write access to the slab before a menu is built from it.
    QorDictSlabEdgeStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    QorSlabEdgeProfile fascia;
    fascia.use = 1;
    fascia.profileId = QorDictProfileDef::standardProfileDefId(drawing());
    ASSERT_EQ(QorDbSlabEdgeStyle::cast(record.get())->setProfile(0, fascia), Kymo::eOk);
    KyDbObjectId style;
    // The record is moved into the dictionary, so the id handed back through the last argument is
    // the only hold the test keeps on the style.
    ASSERT_EQ(styles.setAt("Eave", std::move(record), &style), Kymo::eOk);
    KyDbOpenGuard<QorDbSlabBase> slab(profiled, KyDbOpenMode::eForWrite);
    // Counting from zero, edge 1 of ring 0 is the square's right side, from (100, 0) to (100,
    // 100). The edge is copied, changed and written back whole, and the other three edges stay
    // without the style.
    QorSlabEdge edge = *slab->outline().edgeAt(0, 1);
    edge.edgeStyleId = style;
    ASSERT_EQ(slab->setEdgeRecord(0, 1, edge), Kymo::eOk);
  }
  // The menu is static so that the item returned stays alive after the lambda ends. Each call
  // replaces the menu, which makes the pointer from the call before invalid: use one result before
  // asking for the next.
  const auto shown = [&](const KyDbObjectIdArray& ids, unsigned id) -> const QorUiMenuItem* {
    static std::unique_ptr<QorUiMenu> menu;
    menu = mGroup.getContextMenu(QorDbSlab::desc(), ids);
    const auto found = std::find_if(menu->items().begin(), menu->items().end(),
                                    [id](const QorUiMenuItem& i) { return i.id == id; });
    return found == menu->items().end() ? nullptr : &*found;
  };
  EXPECT_NE(shown({plain}, 2604), nullptr);
  EXPECT_EQ(shown({plain}, 2613), nullptr);
  EXPECT_NE(shown({profiled}, 2613), nullptr);
  // With two slabs selected both items are gone, not greyed, even though one of the two has a
  // profile.
  EXPECT_EQ(shown({plain, profiled}, 2613), nullptr);
  EXPECT_EQ(shown({plain, profiled}, 2604), nullptr);
  // The edit begins on the edge that was given the profile style: (100, 50) is the middle of the
  // right side.
  ASSERT_TRUE(qorSlabRunEdgeProfileHandler(profiled, QorUiInplaceEditorCommandHandler::kBegin, 1,
                                           KyGePoint3d(100, 50, 0)));
  for (unsigned id : {2604u, 2613u}) {
    const QorUiMenuItem* item = shown({profiled}, id);
    ASSERT_NE(item, nullptr) << id;
    // A running edit keeps the items in the menu and only greys them, unlike an unsuitable
    // selection, which removes them.
    EXPECT_NE(item->state & MF_GRAYED, 0u) << id;
  }
  // Discards the edit begun above, so that it does not stay on after the test.
  qorSlabRunEdgeProfileHandler(profiled, QorUiInplaceEditorCommandHandler::kDiscard);
}

// A slab whose rings are all triangles has no vertex to give up.
TEST_F(QorUiCmdSlabTest, TheMenuGreysRemoveVertexForATriangle)
{
  // Built by hand, since the fixture's helper makes squares only.
  auto triangle = std::make_unique<QorDbSlab>();
  triangle->setDatabaseDefaults(drawing());
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {100, 0}, {0, 100}})), Kymo::eOk);
  ASSERT_EQ(triangle->setOutline(outline), Kymo::eOk);
  const KyDbObjectId three = add(std::move(triangle));
  const KyDbObjectId four = addSlabOf<QorDbSlab>();
  // Taking a vertex from the triangle would leave two points, which is no ring; the square can go
  // from four to three, so its item stays enabled.
  for (const auto& [id, greyed] : {std::pair{three, true}, std::pair{four, false}}) {
    const std::unique_ptr<QorUiMenu> menu = mGroup.getContextMenu(QorDbSlab::desc(), {id});
    ASSERT_NE(menu, nullptr);
    const auto item = std::find_if(menu->items().begin(), menu->items().end(),
                                   [](const QorUiMenuItem& i) { return i.id == 2617; });
    ASSERT_NE(item, menu->items().end());
    EXPECT_EQ((item->state & MF_GRAYED) != 0, greyed);
  }
}

// The commands on the selection bring the drawing's window to the front;
// adding one like the selection leaves the focus where it is.
TEST_F(QorUiCmdSlabTest, MenuItemsBringTheDrawingForwardButAddSelected)
{
  KyApDocManager* documents = kyDocManagerPtr();
  KyApDocument* other = documents->newDocument();
  for (const auto& [item, comesForward] : {std::pair{2605u, true}, {2606u, false}, {2618u, true}}) {
    SCOPED_TRACE(item);
    // The drawing that takes the command and the one in front are set apart: the other is
    // activated, then the test's document is made current. This is repeated for each item, because
    // 2605 leaves the test's document in front and 2606 would then fail its check for the other
    // one.
    ASSERT_EQ(documents->activateDocument(other), Kymo::eOk);
    ASSERT_EQ(documents->setCurDocument(mDocument), Kymo::eOk);
    ASSERT_TRUE(mGroup.onContextMenuCommand(item));
    EXPECT_TRUE(mDocument->takeQueuedText().starts_with("QorSlab"));
    EXPECT_EQ(documents->mdiActiveDocument(), comesForward ? mDocument : other);
  }
  // The test's document is put in front again before the other is closed, whatever the last item
  // left active.
  ASSERT_EQ(documents->activateDocument(mDocument), Kymo::eOk);
  EXPECT_EQ(documents->closeDocument(other), Kymo::eOk);
}

// The properties command selects slabs only: a roof slab picked is not found.
TEST_F(QorUiCmdSlabTest, PropertiesSelectSlabsOnly)
{
  const KyDbObjectId slab = addSlabOf<QorDbSlab>();
  const KyDbObjectId roof = addSlabOf<QorDbRoofSlab>();
  for (const auto& [picked, found] : {std::pair{roof, "0 found"}, {slab, "1 found"}}) {
    // The handle's text picks exactly one object, so the count reported tells whether the filter
    // let it in.
    const std::string said = runCommand("QorSlabProps", {picked.handle().text(), ""});
    EXPECT_NE(said.find(found), std::string::npos) << said;
  }
}

// A new slab takes its style's thickness and slope, a fixed thickness before
// the default one; objects of other classes are not for this group.
TEST_F(QorUiCmdSlabTest, ANewSlabTakesItsStylesThicknessAndSlope)
{
  QorDictSlabStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  KyDbObjectId sloped, fixed;
  auto slopedStyle = std::make_unique<QorDbSlabStyle>();
  ASSERT_EQ(slopedStyle->setDefaultThickness(250.0), Kymo::eOk);
  ASSERT_EQ(slopedStyle->setDefaultSlope(0.25), Kymo::eOk);
  ASSERT_EQ(styles.setAt("Sloped", std::move(slopedStyle), &sloped), Kymo::eOk);
  auto fixedStyle = std::make_unique<QorDbSlabStyle>();
  ASSERT_EQ(fixedStyle->setDefaultThickness(250.0), Kymo::eOk);
  ASSERT_EQ(fixedStyle->setFixedThickness(true, 320.0), Kymo::eOk);
  ASSERT_EQ(styles.setAt("Fixed", std::move(fixedStyle), &fixed), Kymo::eOk);
  struct Case {
    KyDbObjectId style;
    double thickness, slope;
  };
  // The sloped style has no fixed thickness, so its default 250 and its slope 0.25 apply. The
  // fixed style has both 250 and 320, and 320 wins; no slope was set on it, so 0.0 is expected.
  for (const Case& c : {Case{sloped, 250.0, 0.25}, Case{fixed, 320.0, 0.0}}) {
    QorDbSlab slab;
    slab.setDatabaseDefaults(drawing());
    ASSERT_EQ(slab.setStyleId(c.style), Kymo::eOk);
    // A slope of 0.5 matches neither style, so both expected slopes show that approval overwrites
    // the slab's own value, even with zero.
    ASSERT_EQ(slab.setSlope(0.5), Kymo::eOk);
    // Approval works on a slab that has not been added to the drawing. It answers 0 for a slab it
    // accepts and 3 for an object that is not its own.
    EXPECT_EQ(mGroup.approveObject(&slab), 0);
    EXPECT_DOUBLE_EQ(slab.thickness(), c.thickness);
    EXPECT_DOUBLE_EQ(slab.slope(), c.slope);
  }
  KyDbLine line(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  EXPECT_EQ(mGroup.approveObject(&line), 3);
  // Null gets the same answer as an object of another class.
  EXPECT_EQ(mGroup.approveObject(nullptr), 3);
}

// A new slab without a style is approved with the drawing's standard style
// and that style's thickness.
TEST_F(QorUiCmdSlabTest, ANewSlabWithoutAStyleTakesTheStandardOne)
{
  QorDictSlabStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  const KyDbObjectId standard = styles.getStandardRecordId();
  KyDbOpenGuard<QorDbDictRecord> record(standard, KyDbOpenMode::eForRead);
  const auto* style = dynamic_cast<const QorSlabStyleBase*>(record.get());
  ASSERT_NE(style, nullptr);
  // The expected thickness is asked of the style instead of written as a number, so the test
  // follows the standard style if its values change. It has to be read before the record is
  // closed, as the style pointer belongs to the open record.
  const double thickness = style->thicknessFor(style->defaultThickness());
  record.close();
  QorDbSlab slab;
  // Starts 77 away from the expected thickness; with an equal start the last check would pass even
  // if approval changed nothing.
  ASSERT_EQ(slab.setThickness(thickness + 77.0), Kymo::eOk);
  EXPECT_EQ(mGroup.approveObject(&slab), 0);
  EXPECT_EQ(slab.styleId(), standard);
  EXPECT_DOUBLE_EQ(slab.thickness(), thickness);
}

// One row of the prompt table: the answers given to a command in order, and one prompt that must
// be among those asked. The answers have to lead the command as far as that prompt.
struct SlabPromptTextCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters and digits.
  const char* name;
  const char* command;
  std::deque<std::string> answers; // "square": the handle of the square slab
  const char* shown;               // as the user reads it; a selection starts after an empty line
};

class QorSlabPromptTextCases : public QorUiCmdSlabTest,
                               public ::testing::WithParamInterface<SlabPromptTextCase> {};

// Each prompt reads its keywords and its default once, the default after
// the list of every keyword.
TEST_P(QorSlabPromptTextCases, ReadOnce)
{
  // The handle is known only once the slab is in the drawing, so the table says "square" and the
  // real text is put in here.
  const std::string square = addSlabOf<QorDbSlab>().handle().text();
  std::deque<std::string> answers;
  for (const std::string& answer : GetParam().answers)
    answers.push_back(answer == "square" ? square : answer);
  const std::string said = runCommand(GetParam().command, answers);
  // The prompts asked follow what was printed, each after "\nasked: ".
  const std::string marker = "\nasked: ", shown = std::string("\n") + GetParam().shown;
  bool found = false;
  // Each round takes the text between one marker and the next and compares it whole, so a prompt
  // that repeats its keywords or its default does not match. After the last marker next is npos;
  // the length is then far too large and substr stops at the end of the text. A row that itself
  // starts with a newline needs two in the text, which is the empty line before a selection.
  for (std::size_t at = said.find(marker); at != std::string::npos && !found;) {
    const std::size_t next = said.find(marker, at + marker.size());
    found = said.substr(at + marker.size(), next - at - marker.size()) == shown;
    at = next;
  }
  EXPECT_TRUE(found) << said;
}

// Further answers go one prompt deeper: "SLope" alone brings up the Direction/Angle choice checked
// by the Slope row, and "Direction" after it brings up the Left/Right prompt of SlopeDirection.
// The empty answers at the end take defaults and leave the command.
INSTANTIATE_TEST_SUITE_P(
    Prompts, QorSlabPromptTextCases,
    ::testing::Values(
        SlabPromptTextCase{"Style", "QorSlabAdd", {"STyle", "", ""}, "Slab style <Standard>: "},
        SlabPromptTextCase{
            "Mode", "QorSlabAdd", {"MOde", "", ""}, "Mode [Direct/Projected] <Direct>: "},
        SlabPromptTextCase{"Height", "QorSlabAdd", {"Height", "", ""}, "Base height <0.0000>: "},
        SlabPromptTextCase{
            "Thickness", "QorSlabAdd", {"Thickness", "", ""}, "Thickness <200.0000>: "},
        SlabPromptTextCase{
            "Slope", "QorSlabAdd", {"SLope", "Direction", ""}, "Slope [Direction/Angle] <Angle>: "},
        SlabPromptTextCase{"SlopeDirection",
                           "QorSlabAdd",
                           {"SLope", "Direction", "", ""},
                           "Slope direction [Left/Right] <Left>: "},
        SlabPromptTextCase{
            "SlopeAngle", "QorSlabAdd", {"SLope", "Angle", "", ""}, "Slope angle <0>: "},
        SlabPromptTextCase{"Overhang", "QorSlabAdd", {"OVerhang", "", ""}, "Overhang <0.0000>: "},
        SlabPromptTextCase{"Justify",
                           "QorSlabAdd",
                           {"Justify", "", ""},
                           "Justification [Top/Center/Bottom/Slopeline] <Slopeline>: "},
        SlabPromptTextCase{
            "MatchPick", "QorSlabAdd", {"MAtch", "", ""}, "Select a slab to match: "},
        SlabPromptTextCase{"MatchWhat",
                           "QorSlabAdd",
                           {"MAtch", "square", "", ""},
                           "Match [STyle/Thickness/SLope/Overhang/All] <All>: "},
        SlabPromptTextCase{"SlabCommand",
                           "QorSlab",
                           {""},
                           "Slab command [Add/Convert/Modify/Properties/Edit/edGes/Hole]: "},
        SlabPromptTextCase{"SlabEdit",
                           "QorSlabEdit",
                           {""},
                           "Slab edit [AVertex/RVertex/Miter/Trim/Extend/Cut/Xcut/Boolean]: "},
        SlabPromptTextCase{"Hole", "QorSlabHole", {""}, "Hole [Add/Remove] <Add>: "},
        SlabPromptTextCase{"AddHolePick", "QorSlabAddHole", {""}, "\nSelect a slab: "},
        SlabPromptTextCase{"AddHolePolyline",
                           "QorSlabAddHole",
                           {"square", ""},
                           "\nSelect a closed polyline for the hole: "},
        SlabPromptTextCase{
            "RemoveHolePick", "QorSlabRemoveHole", {""}, "Select a slab at its hole: "},
        SlabPromptTextCase{"PropertiesPick", "QorSlabProps", {""}, "\nSelect slabs: "},
        SlabPromptTextCase{"AddSelectedPick", "QorSlabAddSelected", {""}, "\nSelect a slab: "}),
    [](const auto& info) { return std::string(info.param.name); });

// Vectors compare in order, so the slab's class must come before the editor's. Roof slabs are not
// listed, though the group does answer queries about editing their edge profiles.
TEST_F(QorUiCmdSlabTest, ServesSlabsAndTheEditOfTheirEdgeProfiles)
{
  std::vector<const KyRxClass*> classes;
  mGroup.getApplicableClasses(classes);
  EXPECT_EQ(classes,
            (std::vector<const KyRxClass*>{QorDbSlab::desc(), QorDbSlabEdgeProfileEditor::desc()}));
}

// One query to the group. The two classes are given as functions, so desc() is called when the
// case runs and not when the table is built.
struct SlabEditQueryCase {
  const char* name;
  const KyRxClass* (*state)();
  const KyRxClass* (*object)();
  int mode;
  // Whether the group takes the query at all, apart from what it writes to the flag: mode 5 is
  // answered with true while the flag is left alone.
  bool answers;
  int flag; // -1: left as it was
};

const KyRxClass* slabEditorClass()
{
  return QorDbSlabEdgeProfileEditor::desc();
}
const KyRxClass* slabClass()
{
  return QorDbSlab::desc();
}
const KyRxClass* roofSlabClass()
{
  return QorDbRoofSlab::desc();
}
// Serves as a foreign editor in one case and as an object that is no slab in another.
const KyRxClass* otherEditorClass()
{
  return QorDbInplaceEditor::desc();
}

class QorSlabEditQueryCases : public QorUiCmdSlabTest,
                              public ::testing::WithParamInterface<SlabEditQueryCase> {};

TEST_P(QorSlabEditQueryCases, AnswerForTheEdgeProfileEditOnly)
{
  const SlabEditQueryCase& c = GetParam();
  // Each case runs with the flag preset both ways. With a preset of false alone, a group that
  // wrongly wrote false could not be told from one that left the flag untouched.
  for (const bool preset : {false, true}) {
    SCOPED_TRACE(preset);
    bool allowed = preset;
    EXPECT_EQ(mGroup.queryClassAction(c.state(), c.object(), c.mode, &allowed), c.answers);
    EXPECT_EQ(allowed, c.flag < 0 ? preset : c.flag == 1);
  }
}

// For the edge-profile editor on either kind of slab, mode 1 is allowed and modes 6, 7 and 8 are
// refused. If either class is a different one, the query is not answered and the flag keeps its
// value.
INSTANTIATE_TEST_SUITE_P(
    Modes, QorSlabEditQueryCases,
    ::testing::Values(
        SlabEditQueryCase{"StartOnASlab", slabEditorClass, slabClass, 1, true, 1},
        SlabEditQueryCase{"StartOnARoofSlab", slabEditorClass, roofSlabClass, 1, true, 1},
        SlabEditQueryCase{"SixRefused", slabEditorClass, slabClass, 6, true, 0},
        SlabEditQueryCase{"SevenRefused", slabEditorClass, roofSlabClass, 7, true, 0},
        SlabEditQueryCase{"EightRefused", slabEditorClass, slabClass, 8, true, 0},
        SlabEditQueryCase{"FiveLeftAlone", slabEditorClass, slabClass, 5, true, -1},
        SlabEditQueryCase{"AnotherEditor", otherEditorClass, slabClass, 1, false, -1},
        SlabEditQueryCase{"AnotherObject", slabEditorClass, otherEditorClass, 1, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Erasing the slab whose edge profiles are edited in place ends the edit.
TEST_F(QorUiCmdSlabTest, TheEditEndsWithTheErasedSlab)
{
  auto made = std::make_unique<QorDbSlab>();
  made->setDatabaseDefaults(drawing());
  QorSlabOutline outline;
  ASSERT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}})),
            Kymo::eOk);
  ASSERT_EQ(made->setOutline(outline), Kymo::eOk);
  KyDbObjectId slab = add(std::move(made));
  KyDbObjectId editor;
  {
    KyDbOpenGuard<QorDbSlab> edited(slab, KyDbOpenMode::eForWrite);
    auto profiles = std::make_unique<QorDbSlabEdgeProfileEditor>();
    // The editor is told which slab it edits before its record is added; the call below then fills
    // in the editor's id.
    profiles->editor()->setEditedObjectId(slab);
    ASSERT_EQ(qorAddInplaceEditorRecord(edited.get(), std::move(profiles), editor), Kymo::eOk);
  }
  // Registers the edit under the slab. The lookup that follows must succeed first, or the final
  // check that nothing is found would prove nothing.
  qorSetInplaceEditorEntry(slab, editor, true);
  KyDbObjectId found;
  ASSERT_TRUE(qorGetInplaceEditorForObject(slab, found));
  // Another action, or another editor's class, leaves the edit on.
  EXPECT_FALSE(mGroup.handleClassAction(slabEditorClass(), slabClass(), 6, 0,
                                        reinterpret_cast<std::intptr_t>(&editor),
                                        reinterpret_cast<std::intptr_t>(&slab)));
  EXPECT_FALSE(mGroup.handleClassAction(otherEditorClass(), slabClass(), 5, 0,
                                        reinterpret_cast<std::intptr_t>(&editor),
                                        reinterpret_cast<std::intptr_t>(&slab)));
  EXPECT_TRUE(qorGetInplaceEditorForObject(slab, found));
  // Only action 5 with the edge-profile editor's class ends the edit. The slab itself is not
  // erased here; the test makes the group's call by hand and then checks that the slab has no
  // editor any more.
  EXPECT_TRUE(mGroup.handleClassAction(slabEditorClass(), slabClass(), 5, 0,
                                       reinterpret_cast<std::intptr_t>(&editor),
                                       reinterpret_cast<std::intptr_t>(&slab)));
  EXPECT_FALSE(qorGetInplaceEditorForObject(slab, found));
}

} // namespace
