// QorUiPsWallStyleTest.cpp - the wall style sheet and its editor as a user
// drives them: the tabs in order, the rectangle kept without a maximised
// state, the group's edit request for one style only, a component's width
// changed on the Components tab reaching every wall of the style (Cancel
// keeping the drawing as it was), the editor opened by "QorWallStyle",
// "QorWall Styles", a picked wall, the wall menu and the context item; the
// sheet's viewer drawing the sample wall with the bands the sheet gives it.
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "QorChildFrame.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorStreamKymo.h"
#include "QorStyleDictionaryCommands.h"
#include "QorStyleSheetsTest.h"
#include "QorUiCmdWall.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiGroupedListCtrl.h"
#include "QorUiPpWallStyleComponentsEx.h"
#include "QorUiPsWallStyle.h"
#include "QorUiWallStyleCompGridView.h"

namespace {

using Grid = QorUiWallStyleCompGridView;
constexpr const char* kCavitySheet = "Wall Style Properties - Cavity";
// Driver actions carry control ids as text, so the tab control's id is turned into a string once
// here.
const std::string kTabs = std::to_string(AFX_IDC_TAB_CONTROL);

/// What a viewer was handed: the style of each wall, and how far across its
/// baseline the wall reaches (its lowest and highest y), which its style's
/// components decide.
class BandRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Anything that is not a wall, and a wall whose extents cannot be worked out, leaves no entry.
  // An empty `seen` therefore means that no measurable wall was drawn, not that nothing was drawn.
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    const auto* wall = QorDbWall::cast(entity);
    KyDbExtents extents;
    if (!wall || wall->getGeomExtents(extents) != Kymo::eOk)
      return;
    seen.push_back({wall->styleId(), {extents.minPoint().y, extents.maxPoint().y}});
  }
  // Loose lines are swallowed, because only entities handed over whole say which style was drawn.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  struct Wall {
    KyDbObjectId style;
    std::pair<double, double> across;
    // The default comparison is exact on the two doubles as well. A wall measured in the drawing
    // can equal the viewer's sample only if both lie on the same baseline, which is why the viewer
    // test adds its wall at y 0.
    bool operator==(const Wall&) const = default;
  };
  std::vector<Wall> seen;
};

class QorUiPsWallStyleTest : public QorStyleSheetsTest {
protected:
  // This name hides the base fixture's `group` template, so a test of this fixture that needs
  // another command group has to walk the groups itself.
  QorUiCmd* group() const
  {
    for (const auto& each : qorEdifexApp()->commandGroups())
      if (auto* found = dynamic_cast<QorUiCmdWallStyle*>(each.get()))
        return found;
    return nullptr;
  }
  /// The sheet over Cavity through the steps; its result.
  INT_PTR runCavitySheet(std::deque<Step> steps)
  {
    // Each run replaces the previous sheet with a new one. It is kept in a member rather than a
    // local so that steps taken while DoModal is still running can reach the open window and its
    // pages.
    sheet = std::make_unique<QorUiPsWallStyle>(nullptr, KyDbObjectIdArray{wallStyle("Cavity")});
    // The step that waits for the sheet's window goes in front, so callers list only what happens
    // once the sheet is open.
    steps.push_front(act({"window", kCavitySheet}));
    const INT_PTR result = drive(std::move(steps), [&] { return sheet->DoModal(); });
    return result;
  }
  /// A click at the cell of the open sheet's component grid.
  Step clickCell(int column, int row)
  {
    // The cell is looked up when the step is taken, not when it is built. Callers build their
    // steps before runCavitySheet has made the sheet, so at that point `sheet` may still be null
    // and no grid exists.
    return later([this, column, row]() -> KyWinAction {
      // Index 2 is the Components page, the third in the order that the tab test below pins down.
      // A page inserted before it makes the cast give null, and the click then turns into a plain
      // wait.
      auto* page = dynamic_cast<QorUiPpWallStyleComponentsEx*>(sheet->pages()[2].get());
      auto* grid = page && page->frame()
                       ? dynamic_cast<Grid*>(page->frame()->splitter().getPaneView(1))
                       : nullptr;
      // Without a grid the step is still used up. The failure then shows later, when the width
      // typed has changed no wall.
      if (!grid)
        return {"wait", "0"};
      RECT cell{};
      grid->grid().getCellRect(grid->column(column), row, cell);
      // The click lands a little inside the cell, clear of its top left corner: a cell at left 40,
      // top 20 is clicked at "43,22".
      return {"mouse", std::to_string(Grid::kGridId),
              std::to_string(cell.left + 3) + "," + std::to_string(cell.top + 2)};
    });
  }
  /// The width of Cavity's second component typed on its Components tab.
  std::deque<Step> widenCavitysSecondComponent(const char* width)
  {
    // Rows count from 0, so row 1 is the second component. The cell is clicked twice before the
    // text goes into the list's edit control, and Enter ends the entry. The sheet is still open
    // afterwards, so the caller must add the click on OK or Cancel that closes it.
    return {act({"select", kTabs, "Components"}), clickCell(Grid::kWidth, 1),
            clickCell(Grid::kWidth, 1),
            act({"set", std::to_string(QorUiGroupedListCtrl::kDropDownBoxId), width}),
            act({"key", "Enter"})};
  }

  // Null until the first runCavitySheet, and from then on the sheet of the latest run, even after
  // its window has closed.
  std::unique_ptr<QorUiPsWallStyle> sheet;
};

TEST_F(QorUiPsWallStyleTest, TheTabsRunFromGeneralThroughTheEndcapsToTheDisplayOverrides)
{
  // The sheet is never shown: its pages already exist once it is constructed, so no driver steps
  // are needed to read their order.
  QorUiPsWallStyle cavity(nullptr, {wallStyle("Cavity")});
  std::vector<std::string> pages;
  for (const auto& page : cavity.pages())
    pages.emplace_back(page->GetRuntimeClass()->m_lpszClassName);
  EXPECT_EQ(pages, (std::vector<std::string>{
                       "QorUiPpGeneralDictRec", "QorUiPpWallStyleOpeningEndcapStyles",
                       "QorUiPpWallStyleComponentsEx", "QorUiPpMaterialAssignment",
                       "QorUiPpClassificationAssignment", "QorUiPpDisplayPropsOverride"}));
  // Groups of other modules recognise this sheet by its name when they offer pages, so changing
  // the name would silently drop their tabs.
  EXPECT_EQ(cavity.sheetName(), "WALLSTYLE");
}

TEST_F(QorUiPsWallStyleTest, TheRectangleComesBackAndAMaximisedStateDoesNot)
{
  // The first run moves the sheet and cancels it, so the position has to be stored even when the
  // edit is dropped.
  ASSERT_EQ(runCavitySheet({act({"move", "60,70"}), act({"click", std::to_string(IDCANCEL)})}),
            IDCANCEL);
  // As a sheet closed maximised leaves it.
  const QorRegDefsUi settings(nullptr, qorEdifexApp(), "WallStylePropSheet");
  ASSERT_NE(settings.registryInfo(), nullptr);
  // The fallback of -7 differs from the expected 60, so a value that was never written cannot pass
  // for a stored one.
  ASSERT_EQ(settings.registryInfo()->getDword(settings.key(), "Left", -7, false), 60);
  ASSERT_TRUE(settings.registryInfo()->setDword(settings.key(), "State", 1));
  RECT shown{};
  // Starts as true so that the final check also fails if the look below never ran.
  bool zoomed = true;
  // The rectangle and the zoomed state are read from inside a step, because the window is gone
  // once the modal run returns.
  ASSERT_EQ(runCavitySheet({look([&] {
                              sheet->GetWindowRect(&shown);
                              zoomed = ::IsZoomed(sheet->m_hWnd);
                            }),
                            act({"click", std::to_string(IDCANCEL)})}),
            IDCANCEL);
  EXPECT_EQ(shown.left, 60);
  EXPECT_EQ(shown.top, 70);
  EXPECT_FALSE(zoomed);
}

TEST_F(QorUiPsWallStyleTest, TheGroupEditsOneWallStyleOnly)
{
  QorUiCmd* styles = group();
  ASSERT_NE(styles, nullptr);
  std::vector<const KyRxClass*> classes;
  styles->getApplicableClasses(classes);
  EXPECT_EQ(classes, std::vector<const KyRxClass*>{QorDictWallStyle::desc()});
  const KyDbObjectId cavity = wallStyle("Cavity"), mason = wallStyle("Mason");
  const struct {
    const char* name;
    const KyRxClass* cls;
    KyDbObjectIdArray ids;
  } refused[] = {
      {"two style ids", QorDictWallStyle::desc(), {cavity, mason}},
      {"no id", QorDictWallStyle::desc(), {}},
      {"another dictionary's class", QorDictEndcapStyle::desc(), {cavity}},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    // Preset to true because a refusal has to leave the flag untouched; a group that cleared it
    // while refusing would be caught here.
    bool handled = true;
    EXPECT_FALSE(styles->editObjects(c.cls, c.ids, nullptr, &handled));
    EXPECT_TRUE(handled) << "left alone";
    EXPECT_FALSE(KyWinDriver::instance().next().has_value());
  }
  // The sheet runs inside editObjects, so its answers have to be queued before the call.
  KyWinScript().window(kCavitySheet).click(IDCANCEL);
  // Preset to the opposite of what is expected, so the group itself must write false. The return
  // value and the flag say different things: true means the request was taken, and false in the
  // flag means the user changed nothing.
  bool modified = true;
  EXPECT_TRUE(styles->editObjects(QorDictWallStyle::desc(), {cavity}, nullptr, &modified));
  EXPECT_FALSE(modified) << "cancelled";
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
}

struct WidthCase {
  const char* name;
  int button;
  // Measured against the wall's own reach before the edit, so the cases do not depend on how wide
  // the sample style happens to be.
  double widening; // of every Cavity wall
};

class WidenCavity : public QorUiPsWallStyleTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(WidenCavity, TheSecondComponentsWidthReachesEveryCavityWallOnOkOnly)
{
  const WidthCase& c = GetParam();
  // Two walls of the edited style show that the change reaches more than one of them, and the
  // Mason wall shows that it stops at the style. They lie 3000 apart in y.
  const KyDbObjectIdArray cavityWalls = {addWall(wallStyle("Cavity")),
                                         addWall(wallStyle("Cavity"), 3000)};
  const KyDbObjectId masonWall = addWall(wallStyle("Mason"), 6000);
  std::vector<double> widths;
  for (KyDbObjectId wall : cavityWalls)
    widths.push_back(across(wall).second - across(wall).first);
  const auto mason = across(masonWall);
  // The text of the drawing is compared without its handle seed, so a cancelled edit that used up
  // handles still counts as leaving the drawing unchanged.
  const std::string before = withoutHandleSeed(dxf());
  std::deque<Step> steps = widenCavitysSecondComponent("150");
  steps.push_back(act({"click", std::to_string(c.button)}));
  // DoModal returns the id of the button that closed the sheet; any other result means the steps
  // did not run as planned, and the widths would prove nothing.
  ASSERT_EQ(runCavitySheet(std::move(steps)), c.button);
  for (std::size_t i = 0; i < cavityWalls.size(); ++i)
    EXPECT_NEAR(across(cavityWalls[i]).second - across(cavityWalls[i]).first,
                widths[i] + c.widening, 1e-9);
  EXPECT_EQ(across(masonWall), mason);
  if (c.button == IDCANCEL) {
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole drawings, as EXPECT_EQ
    // would.
    EXPECT_TRUE(withoutHandleSeed(dxf()) == before) << "the drawing changed";
  }
}

// The width typed replaces the old one, so the wall grows by less than the 150 entered: 146 is 150
// less the 4 that the old width gave to the wall's reach. Cancel has to leave the reach as it was,
// hence 0.
INSTANTIATE_TEST_SUITE_P(Buttons, WidenCavity,
                         testing::Values(WidthCase{"Ok", IDOK, 146.0},
                                         WidthCase{"Cancel", IDCANCEL, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPsWallStyleTest, TheViewerDrawsTheSampleWallWithTheBandsTheSheetGivesIt)
{
  const KyDbObjectId wall = addWall(wallStyle("Cavity"));
  // The expected sample is measured on a real wall of the style before the sheet opens, so no band
  // widths are written into the test.
  const BandRecorder::Wall before{wallStyle("Cavity"), across(wall)};
  // The viewer drawn as the sheet shows it, before and after the width typed.
  std::vector<std::vector<BandRecorder::Wall>> viewed;
  const auto view = [&] {
    return look([&] {
      // A new recorder for each look keeps the two snapshots apart.
      BandRecorder recorder(drawing());
      sheet->drawInViewer(&recorder);
      viewed.push_back(recorder.seen);
    });
  };
  // The order matters: the first look comes before the Components tab is touched, the second after
  // Enter has ended the entry but before OK. The second snapshot therefore shows an edit that the
  // sheet holds and has not yet confirmed.
  std::deque<Step> steps = widenCavitysSecondComponent("150");
  steps.push_front(view());
  steps.push_back(view());
  steps.push_back(act({"click", std::to_string(IDOK)}));
  ASSERT_EQ(runCavitySheet(std::move(steps)), IDOK);
  ASSERT_EQ(viewed.size(), 2u);
  EXPECT_EQ(viewed[0], std::vector<BandRecorder::Wall>{before})
      << "no sample wall as the style's walls show it";
  // Measured again on the same wall after OK, so it carries the width as the drawing now has it.
  const BandRecorder::Wall after{wallStyle("Cavity"), across(wall)};
  // Without this guard an edit that changed nothing would let the last comparison pass, as both
  // looks would show the same wall.
  ASSERT_NE(after, before) << "the width typed changed no wall";
  EXPECT_EQ(viewed[1], std::vector<BandRecorder::Wall>{after})
      << "the sample is not as OK leaves the style's walls";
}

TEST_F(QorUiPsWallStyleTest, TheSampleWallIsThreeDefaultBaseHeightsLongWhateverTheStyle)
{
  // This wall never enters the drawing; it only supplies the default base height. If that were
  // 3000, each sample below would have to be 9000 long.
  QorDbWall defaults;
  defaults.setObjectDefaults(drawing());
  for (const char* name : {"Cavity", "Test", "ComplexVariable"}) {
    SCOPED_TRACE(name);
    const std::unique_ptr<KyDbEntity> sample = qorWallStyleSample(wallStyle(name), drawing());
    const auto* wall = QorDbWall::cast(sample.get());
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->styleId(), wallStyle(name));
    EXPECT_DOUBLE_EQ(wall->length(), 3.0 * defaults.baseHeight());
  }
  // An id that exists but names a record of another dictionary must give no sample, rather than a
  // wall with a wrong style.
  EXPECT_EQ(qorWallStyleSample(styleId<QorDictEndcapStyle>("Standard"), drawing()), nullptr)
      << "not a wall style";
}

TEST_F(QorUiPsWallStyleTest, TheEditorOpensFromItsCommandTheWallKeywordAndTheContextItem)
{
  // The first command opens the editor without any prompt. The second gets there through its
  // Styles keyword, and the empty answer after it is for the prompt that follows.
  for (const auto& [command, answers] :
       std::vector<std::pair<const char*, std::deque<std::string>>>{{"QorWallStyle", {}},
                                                                    {"QorWall", {"Styles", ""}}}) {
    SCOPED_TRACE(command);
    KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDCANCEL);
    runCommand(command, answers);
    EXPECT_EQ(KyWinDriver::instance().failures(), 0);
    EXPECT_FALSE(KyWinDriver::instance().next().has_value()) << "the editor opened";
  }
  KyApDocument* doc = kyDocManagerPtr()->curDocument();
  // Text left over from earlier commands is drained first, so that what is read below can only
  // come from the menu items.
  while (doc->hasQueuedText())
    doc->takeQueuedText();
  QorUiCmd* styles = group();
  ASSERT_NE(styles, nullptr);
  // An item that is not the group's own must be declined and must queue nothing, which is checked
  // before the item that is accepted.
  EXPECT_FALSE(styles->onContextMenuCommand(1016));
  EXPECT_FALSE(doc->hasQueuedText());
  ASSERT_TRUE(styles->onContextMenuCommand(1063));
  // The menu item does not open the editor itself: it queues the command's name with a line end,
  // as if the user had typed it.
  EXPECT_EQ(doc->takeQueuedText(), "QorWallStyle\n");
  QorUiCmd* walls = nullptr;
  // There is no break, so the last group of this class would win if there were several.
  for (const auto& each : qorEdifexApp()->commandGroups())
    if (auto* found = dynamic_cast<QorUiCmdWall*>(each.get()))
      walls = found;
  ASSERT_NE(walls, nullptr);
  ASSERT_TRUE(walls->onContextMenuCommand(2649));
  EXPECT_EQ(doc->takeQueuedText(), "QorWallStyleEdit\n");
}

TEST_F(QorUiPsWallStyleTest, EditOnAPickedWallOpensItsStyleAndAStyleGoneIsReported)
{
  const KyDbObjectId wall = addWall(wallStyle("Mason"));
  // The editor opens on Mason selected and edits it at once.
  KyWinScript().window("Wall Style Properties - Mason").click(IDCANCEL);
  // The wall runs from x 0 to 10000 along y 0, so this pick hits its middle.
  runCommand("QorWallStyleEdit", {"5000,0"});
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  EXPECT_FALSE(KyWinDriver::instance().next().has_value()) << "the sheet opened";
  {
    // The inner block closes the style before the command runs again. The wall itself stays and
    // goes on naming the erased style, which is the state under test.
    KyDbOpenGuard<QorDbWallStyle> mason(wallStyle("Mason"), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(mason);
    ASSERT_EQ(mason->erase(), Kymo::eOk);
  }
  // The report is answered; no editor opens after it.
  KyWinDriver::instance().queue({"answer", "ok"});
  runCommand("QorWallStyleEdit", {"5000,0"});
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  EXPECT_FALSE(KyWinDriver::instance().next().has_value()) << "the report was shown";
  (void)wall;
}

TEST_F(QorUiPsWallStyleTest, AWallOfAnotherDrawingOpensThatDrawingsDictionary)
{
  // "Outer" is created only in this second drawing, so finding it in an editor shows whose
  // dictionary was opened.
  KyApDocument* other = kyDocManagerPtr()->newDocument("neighbour.qdf");
  QorDictWallStyle theirs(other->database());
  ASSERT_TRUE(theirs.isValid(false));
  std::unique_ptr<KyDbObject> record = theirs.createRecord();
  ASSERT_EQ(QorDbDictRecord::cast(record.get())->setRecordName("Outer"), Kymo::eOk);
  ASSERT_EQ(theirs.setAt("Outer", std::move(record), nullptr), Kymo::eOk);
  KyDbObjectId outer;
  ASSERT_EQ(theirs.getAt("Outer", outer), Kymo::eOk);
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(other->database());
  ASSERT_EQ(wall->setLine({0, 0, 0}, {4000, 0, 0}, {0, 0, 1}), Kymo::eOk);
  ASSERT_EQ(wall->setStyleId(outer), Kymo::eOk);
  KyDbObjectId theirWall;
  ASSERT_EQ(qorAppendToCurrentSpaceOf(std::move(wall), theirWall, other->database()), Kymo::eOk);
  // The test's own drawing is made active again, so an editor that followed the active drawing
  // instead of the wall's database would list the wrong styles.
  kyDocManagerPtr()->activateDocument(mDocument);
  // Their editor, Outer selected, edits it at once; the sheet's window tree
  // shows the editor behind it.
  KyWinScript().window("Wall Style Properties");
  // The dump has to stand between the window and the click, while both the sheet and the editor
  // behind it are open. It is written to standard output, which is why the call below is captured.
  KyWinDriver::instance().queue({"dump"});
  KyWinDriver::instance().queue({"click", std::to_string(IDCANCEL)});
  testing::internal::CaptureStdout();
  qorEditStyleOfElement<QorDbWall, QorDbWallStyle, QorDictWallStyle, QorUiDlgWallStyleDict>(
      theirWall);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("item 0 \"Outer\" \"\" selected"), std::string::npos) << shown;
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  EXPECT_FALSE(KyWinDriver::instance().next().has_value());
  kyDocManagerPtr()->closeDocument(other);
}

} // namespace
