// QorWallStyleEditingTest.cpp - editing wall styles as a user meets it: the
// sample walls in the editor's viewer, another module's page
// among the sheet's tabs, the editor's own registry section, an edit kept by
// OK and dropped by Cancel whichever way the sheet was reached, the drawing's
// window brought forward by the menu items, the wall menu's sections, a pick
// that takes walls only, a group that takes the dictionary, and the refusal
// in a drawing of a newer release.
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbLine.h"
#include "QorAppKpx.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorStreamKymo.h"
#include "QorStyleSheetsTest.h"
#include "QorUiCmdWall.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiMenu.h"
#include "QorUiPpGeneral.h"
#include "QorUiPsWallStyle.h"
#include "QorVerbixServices.h"

namespace {

/// What a viewer was handed: each entity's wall style (null for another
/// entity) and the wall's length.
class WallViewer : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Entities that are not walls are recorded too, with a null style and length 0. A stray entity
  // in the viewer therefore breaks the exact lists that the tests compare.
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    const auto* wall = QorDbWall::cast(entity);
    drawn.push_back({wall ? wall->styleId() : KyDbObjectId(), wall ? wall->length() : 0.0});
  }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  struct Drawn {
    KyDbObjectId style;
    double length;
    bool operator==(const Drawn&) const = default;
  };
  std::vector<Drawn> drawn;
};

/// The editor, its viewer drawn as it opens with each row selected in turn,
/// then once more with the editor read-only.
class WatchedWallStyleDict : public QorUiDlgWallStyleDict {
public:
  using QorUiDlgWallStyleDict::QorUiDlgWallStyleDict;
  // The base class runs first, because the rows walked here exist only after it has filled the
  // list. All drawing is done before the driver answers the dialog, so the script needs no more
  // than a Cancel.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiDlgWallStyleDict::OnInitDialog();
    // One row per record and the empty row last.
    for (int row = 0; row <= records().count(); ++row) {
      // The loop's bound includes the count itself: three records give rows 0 to 3, thus four
      // drawings, the last of them of the empty row.
      selectRow(row);
      rows.push_back(draw());
    }
    // Back to a row that does draw a wall. Left on the empty row, the viewer would be empty anyway
    // and the read-only check would prove nothing.
    selectRow(0);
    setReadOnly(true);
    readOnly = draw();
    return result;
  }
  std::vector<WallViewer::Drawn> draw()
  {
    WallViewer viewer(dictionary()->database());
    drawInViewer(&viewer);
    return viewer.drawn;
  }
  // Indexed by row, so entry 0 is what the viewer showed with the first record selected.
  std::vector<std::vector<WallViewer::Drawn>> rows;
  std::vector<WallViewer::Drawn> readOnly;
};

/// Another module's group that adds a General page of entities to sheets
/// named "WALLSTYLE", and only to them.
class WallStylePageProvider : public QorUiCmd {
public:
  void addPropertyPages(void* sheetExtension) override
  {
    // The pointer comes in untyped and the cast is unchecked, so the caller must really pass a
    // QorUiPsObject.
    auto* sheet = static_cast<QorUiPsObject*>(sheetExtension);
    // The filter by name keeps the page out of the object property sheet and other sheets that the
    // group is offered while it is registered.
    if (sheet && sheet->sheetName() == "WALLSTYLE")
      sheet->addObjectPage(new QorUiPpGeneralEnt);
  }
};

/// Whether the menu or one of its submenus holds the item; its data then.
const QorUiMenuItem* findItem(const QorUiMenu& menu, unsigned id)
{
  // The search goes depth first: an item's own id is compared before its submenu is entered. The
  // pointer returned points into the menu, so it is good only as long as the menu lives, and it is
  // null when no level holds the id.
  for (const QorUiMenuItem& item : menu.items()) {
    if (item.id == id)
      return &item;
    if (const QorUiMenuItem* inner = item.popup ? findItem(*item.popup, id) : nullptr)
      return inner;
  }
  return nullptr;
}

constexpr const char* kDescription = "Outer leaf of brick";

class QorWallStyleEditingTest : public QorStyleSheetsTest {
protected:
  std::string descriptionOf(const char* style) const
  {
    KyDbOpenGuard<QorDbWallStyle> open(wallStyle(style), KyDbOpenMode::eForRead);
    // A style that cannot be opened gives "(gone)", which keeps a lost style apart from one whose
    // description is merely empty.
    return open ? open->description() : "(gone)";
  }
  double defaultBaseHeight() const
  {
    QorDbWall defaults;
    defaults.setObjectDefaults(drawing());
    return defaults.baseHeight();
  }
};

TEST_F(QorWallStyleEditingTest, AnotherModulesPageComesBetweenTheClassificationsAndTheOverrides)
{
  // The provider is a local registered by address, so it has to be removed again before the test
  // ends. The check on the pages comes after the removal, and so cannot skip it.
  QorAppKpx provider("QorWallStylePageProvider", nullptr, nullptr, nullptr);
  provider.addCommandGroup(std::make_unique<WallStylePageProvider>());
  qorAddApp(&provider);
  std::vector<std::string> pages;
  {
    // The sheet lives in its own block so that the provider's page is destroyed before the
    // provider is removed. The class names are copied into strings for use after that.
    QorUiPsWallStyle cavity(nullptr, {wallStyle("Cavity")});
    for (const auto& page : cavity.pages())
      pages.emplace_back(page->GetRuntimeClass()->m_lpszClassName);
  }
  qorRemoveApp(&provider);
  EXPECT_EQ(pages, (std::vector<std::string>{
                       "QorUiPpGeneralDictRec", "QorUiPpWallStyleOpeningEndcapStyles",
                       "QorUiPpWallStyleComponentsEx", "QorUiPpMaterialAssignment",
                       "QorUiPpClassificationAssignment", "QorUiPpGeneralEnt",
                       "QorUiPpDisplayPropsOverride"}));
}

TEST_F(QorWallStyleEditingTest, TheEditorsViewerShowsEachStylesSampleWallButNothingWhenReadOnly)
{
  QorDictWallStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
  WatchedWallStyleDict editor(nullptr, &styles);
  editor.DoModal();
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  // Worked out from the defaults of this drawing, so the test holds whatever base height the
  // drawing starts with.
  const double length = 3.0 * defaultBaseHeight();
  const int records = editor.records().count();
  ASSERT_EQ(editor.rows.size(), static_cast<std::size_t>(records) + 1);
  // With a single record the rows could not show that the viewer follows the selection.
  ASSERT_GT(records, 1);
  for (int row = 0; row < records; ++row) {
    SCOPED_TRACE(row);
    QorRmCString name;
    KyDbObjectId id;
    // The id comes from the editor's own list at the same row, so the comparison does not depend
    // on how the styles are sorted.
    ASSERT_TRUE(editor.records().getAt(row, name, id));
    // Exactly one entity is expected per row: the sample wall of that row's style, at the sample's
    // length.
    EXPECT_EQ(editor.rows[row], (std::vector<WallViewer::Drawn>{{id, length}}));
  }
  EXPECT_TRUE(editor.rows.back().empty()) << "the empty row";
  EXPECT_TRUE(editor.readOnly.empty()) << "read-only";
}

TEST_F(QorWallStyleEditingTest, TheEditorKeepsItsSettingsApartFromOtherDictionaryEditors)
{
  QorDictWallStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  // The viewer is opened by its button and closed through its system menu. The script then has to
  // name the dialog again before Cancel, since the viewer was the last window addressed.
  KyWinScript()
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(QorUiDlgDictEditor::kViewerButton)
      .window("Viewer")
      .menu(std::to_string(SC_CLOSE))
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDCANCEL);
  QorUiDlgWallStyleDict(nullptr, &styles).DoModal();
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  const auto shown = [&](const char* section) {
    // The fallback of 9 marks a value that was never written. The editor's settings are looked up
    // under the panels application, not under the one that owns the wall styles.
    return QorRegDefsUi(drawing(), qorPanelsApp(), section).getUInt("ViewerShow", 9);
  };
  // Reading 0 and not 9 shows that closing the viewer was recorded in this section.
  EXPECT_EQ(shown("WallStyleDictEditor"), 0u) << "the wall style editor's own";
  EXPECT_EQ(shown("DictEditor"), 9u) << "no other editor's";
}

struct EditCase {
  const char* name;
  bool throughEditor; // else "QorWallStyleEdit" on a Cavity wall
  int button;
  // Whether the description typed must still be there at the end; it follows the sheet's button,
  // not the way the sheet was reached.
  bool kept;
};

class EditedDescription : public QorWallStyleEditingTest,
                          public testing::WithParamInterface<EditCase> {};

TEST_P(EditedDescription, OkOnTheSheetKeepsItAndCancelLeavesTheStyleAsItWas)
{
  const EditCase& c = GetParam();
  const std::string before = descriptionOf("Cavity");
  // If the sample already had this text, keeping and dropping the edit would look the same.
  ASSERT_NE(before, kDescription);
  KyWinScript script;
  // Only the editor route needs this lead-in, which selects the style and presses Edit. The steps
  // on the sheet itself are shared by both routes.
  if (c.throughEditor)
    script.dialog(QorUiDlgDictEditor::kTemplate)
        .select(QorUiDlgDictEditor::kList, "Cavity")
        .click(QorUiDlgDictEditor::kEdit);
  script.window("Wall Style Properties - Cavity")
      .set(QorUiPpGeneralDictRec::kDescription, kDescription)
      .click(c.button);
  if (c.throughEditor) {
    // The editor is closed with OK in both of its cases. In "EditorCancel" the sheet's Cancel
    // alone must therefore drop the edit, and the editor's OK must not bring it back.
    script.dialog(QorUiDlgDictEditor::kTemplate).click(IDOK);
    runCommand("QorWallStyle", {});
  } else {
    // The pick needs a wall to hit: this one runs along y 0, and the point 5000,0 lies on it.
    addWall(wallStyle("Cavity"));
    runCommand("QorWallStyleEdit", {"5000,0"});
  }
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  EXPECT_FALSE(KyWinDriver::instance().next().has_value()) << "a window never opened";
  EXPECT_EQ(descriptionOf("Cavity"), c.kept ? kDescription : before);
}

INSTANTIATE_TEST_SUITE_P(Ways, EditedDescription,
                         testing::Values(EditCase{"EditorOk", true, IDOK, true},
                                         EditCase{"EditorCancel", true, IDCANCEL, false},
                                         EditCase{"PickedWallOk", false, IDOK, true},
                                         EditCase{"PickedWallCancel", false, IDCANCEL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Import and export go through the other drawing's own wall styles.
TEST_F(QorWallStyleEditingTest, ImportAndExportReachTheOtherDrawingsWallStyles)
{
  KyDbDatabase* other = kyDocManagerPtr()->newDocument("other.qdf")->database();
  QorDictWallStyle otherStyles(other);
  ASSERT_TRUE(otherStyles.isValid(false));
  KyDbObjectId far;
  // The id is handed back by setAt and kept, to be compared with what the editor's accessor finds
  // under the same name.
  ASSERT_EQ(otherStyles.setAt("Far", otherStyles.createRecord(), &far), Kymo::eOk);
  // A style that exists only in the test's own drawing: an accessor that opened the wrong database
  // would find it.
  record<QorDictWallStyle>("Near");
  QorDictWallStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  QorUiDlgWallStyleDict editor(nullptr, &styles);
  // The accessor is asked for directly, without showing the editor, so no driver script is needed.
  const std::unique_ptr<QorDict> reached = editor.createDictionaryAccessor(other);
  ASSERT_NE(reached, nullptr);
  ASSERT_TRUE(reached->isValid(false));
  EXPECT_EQ(reached->isA(), QorDictWallStyle::desc());
  EXPECT_EQ(reached->database(), other);
  KyDbObjectId found;
  EXPECT_EQ(reached->getAt("Far", found), Kymo::eOk);
  EXPECT_EQ(found, far);
  EXPECT_NE(reached->getAt("Near", found), Kymo::eOk) << "only the other drawing's styles";
}

TEST_F(QorWallStyleEditingTest, TheMenuItemsBringTheDrawingsWindowToTheFront)
{
  KyApDocManager& documents = *kyDocManagerPtr();
  KyApDocument* other = documents.newDocument("other.qdf");
  const struct {
    const char* name;
    QorUiCmd* group;
    unsigned item;
    const char* command;
  } cases[] = {
      {"the wall style item", group<QorUiCmdWallStyle>(), 1063, "QorWallStyle"},
      {"the wall menu's style edit", group<QorUiCmdWall>(), 2649, "QorWallStyleEdit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.group, nullptr);
    // The next three lines set current and active apart: the other drawing's window is in front
    // while the test's drawing is the current one. Activating comes first, and the check on the
    // active document confirms that setting the current one did not move the windows.
    ASSERT_EQ(documents.activateDocument(other), Kymo::eOk);
    ASSERT_EQ(documents.setCurDocument(mDocument), Kymo::eOk);
    ASSERT_EQ(documents.mdiActiveDocument(), other);
    ASSERT_TRUE(c.group->onContextMenuCommand(c.item));
    // This means something only because the other drawing was in front just before; the item must
    // bring its own drawing forward as well as queue the command.
    EXPECT_EQ(documents.mdiActiveDocument(), mDocument);
    EXPECT_EQ(mDocument->takeQueuedText(), std::string(c.command) + "\n");
  }
  documents.closeDocument(other);
}

TEST_F(QorWallStyleEditingTest, TheWallMenuPutsAddSelectedAndStyleEditInTheirSections)
{
  auto* walls = group<QorUiCmdWall>();
  ASSERT_NE(walls, nullptr);
  const KyDbObjectId wall = addWall(wallStyle("Cavity"));
  // The menu is built for the class and the ids of the selection, so a real wall is needed even
  // though nothing is edited.
  const std::unique_ptr<QorUiMenu> menu = walls->getContextMenu(QorDbWall::desc(), {wall});
  ASSERT_NE(menu, nullptr);
  const struct {
    const char* name;
    unsigned item;
    std::uint32_t data;
  } cases[] = {{"add selected", 2650, 12}, {"wall style edit", 2649, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QorUiMenuItem* item = findItem(*menu, c.item);
    ASSERT_NE(item, nullptr);
    // The item's data is compared, not its place in the menu, so moving an item within the menu
    // does not fail the test while a changed section does.
    EXPECT_EQ(item->data, c.data);
  }
}

TEST_F(QorWallStyleEditingTest, EditTakesOnlyAWallAndAsksAgainAfterAnotherObject)
{
  addWall(wallStyle("Mason"));
  // The line lies at y 20000, far from the wall at y 0, so each pick point can hit only one of the
  // two objects.
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 20000, 0), KyGePoint3d(10000, 20000, 0)));
  KyWinScript().window("Wall Style Properties - Mason").click(IDCANCEL);
  // The first point picks the line and must be turned down; the second, given to the same run of
  // the command, picks the wall. Had the command ended at the line, the scripted sheet would
  // remain unanswered.
  const std::string said = runCommand("QorWallStyleEdit", {"5000,20000", "5000,0"});
  EXPECT_EQ(KyWinDriver::instance().failures(), 0) << said;
  EXPECT_FALSE(KyWinDriver::instance().next().has_value()) << "the sheet opened: " << said;
}

TEST_F(QorWallStyleEditingTest, AGroupTakingTheDictionaryLeavesNoEditorOfOurOwn)
{
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  ASSERT_NE(manager, nullptr);
  // The group is a local that the manager holds by address, so it must be taken out again before
  // the test returns. The check on what it was offered waits until after that.
  QorDictTakingGroup taking(QorDictWallStyle::desc());
  manager->addGroup(&taking);
  // Strict driving: an editor opening now would fail the test unanswered.
  const std::string said = runCommand("QorWallStyle", {});
  manager->removeGroup(&taking);
  // Compared as a whole list: the dictionary must be offered exactly once and be that of the wall
  // styles.
  EXPECT_EQ(taking.offered, std::vector<const KyRxClass*>{QorDictWallStyle::desc()}) << said;
}

TEST_F(QorWallStyleEditingTest, ADrawingOfANewerReleaseIsRefusedByEveryWallStyleCommand)
{
  addWall(wallStyle("Mason"));
  // The drawing is marked only after the wall is in it, so a command that picks an object would
  // have something to hit.
  markNewer();
  // The loop runs over the group's own table, so a command added there is covered without a change
  // here.
  for (const QorOpeningCommandRow& row : QorUiCmdWallStyle::commands()) {
    SCOPED_TRACE(row.globalName);
    // No window shows: the driver has nothing scripted.
    const std::string said = runCommand(row.globalName, {"5000,0", "New", "Fresh", "", ""});
    // The message is looked for without its first character, anywhere in what the command said.
    EXPECT_NE(said.find(qorEdifexText(3739).substr(1)), std::string::npos) << said;
    // A refusal has to come before the first prompt; a command that asked for something and
    // refused afterwards fails here.
    EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
  }
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
}

} // namespace
