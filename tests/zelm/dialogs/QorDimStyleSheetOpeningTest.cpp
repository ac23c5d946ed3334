// QorDimStyleSheetOpeningTest.cpp - how the dimension style editor and sheet
// are reached and what they bring along: an edit request cancelled is not
// handled, a newer drawing opens nothing, the commands' local names, other
// modules' pages between General and Chains, the override page's
// representations, the editor's own settings, a style edited from the
// editor kept on OK, a picked group's editor not offered to other groups,
// and import and export reaching the other drawing.
#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyWinDriver.h"
#include "QorDbDimensionStyle.h"
#include "QorDimStyleDialogTest.h"
#include "QorTazmirApp.h"
#include "QorUiCmdDimensionStyle.h"
#include "QorUiDlgDimStyleDict.h"
#include "QorUiPpNotes.h"
#include "QorUiPsDimStyle.h"
#include "QorVerbixServices.h"

namespace {

/// Another module's group that adds its Notes page to dimension style sheets only.
class NotesForDimStyles : public QorUiCmd {
public:
  void addPropertyPages(void* sheetExtension) override
  {
    // A cast from void* checks nothing at run time, so the caller must pass exactly a
    // QorUiPsObject pointer; the null test and the sheet name then decide whether the page is
    // added.
    auto* sheet = static_cast<QorUiPsObject*>(sheetExtension);
    if (sheet && sheet->sheetName() == "QORDIMSTYLE")
      sheet->addObjectPage(new QorUiPpNotesText);
  }
};

class QorDimStyleSheetOpeningTest : public QorDimStyleDialogTest {
protected:
  // Reads the captions in page order from a sheet that need not be running. The caller only
  // constructs it, so the pages must already be there without DoModal.
  static std::vector<std::string> tabsOf(QorUiPsDimStyle& sheet)
  {
    std::vector<std::string> tabs;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
      tabs.push_back(sheet.GetPage(i)->GetCaption());
    return tabs;
  }
};

TEST_F(QorDimStyleSheetOpeningTest, AnEditRequestIsHandledOnlyWhenTheSheetEndsWithOk)
{
  auto* group = dynamic_cast<QorUiCmdDimensionStyle*>(
      qorTazmirFindCommandGroup(typeid(QorUiCmdDimensionStyle)));
  ASSERT_NE(group, nullptr);
  const struct {
    const char* name;
    int button;
    bool handled;
  } cases[] = {{"OK", IDOK, true}, {"Cancel", IDCANCEL, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag starts as the opposite of what the case expects, so a call that leaves it untouched
    // fails: for OK it starts false and must become true.
    bool handled = !c.handled;
    // The actions are queued before the call because the sheet is modal and editObjects returns
    // only once it has been answered.
    KyWinScript().window(sheetTitle("Standard")).click(c.button);
    // The return value is true for both buttons; only the flag tells OK from Cancel.
    EXPECT_TRUE(group->editObjects(QorDictDimensionStyle::desc(), {mStandard}, nullptr, &handled));
    EXPECT_EQ(handled, c.handled);
    EXPECT_EQ(KyWinDriver::instance().failures(), 0);
    EXPECT_TRUE(scriptUsedUp());
  }
}

TEST_F(QorDimStyleSheetOpeningTest, ANewerDrawingIsRefusedByEveryStyleCommand)
{
  markNewer();
  // Strict driving: any editor or prompt opening fails the case.
  for (const char* name : {"QorDimStyle", "QorDimStyleEdit", "-QorDimStyle"}) {
    SCOPED_TRACE(name);
    const std::string said = run(name, {});
    EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
    // The message part runs only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(mAsked.empty()) << mAsked.front();
    EXPECT_EQ(KyWinDriver::instance().failures(), 0) << said;
  }
}

TEST_F(QorDimStyleSheetOpeningTest, EditCancelledAtThePickOpensNoEditor)
{
  // No answer left: the pick ends as Cancel.
  const std::string said = run("QorDimStyleEdit", {});
  // Exactly one prompt: a cancelled pick must end the command and not ask again.
  EXPECT_EQ(askedContaining("dimension group"), 1u) << said;
  EXPECT_EQ(KyWinDriver::instance().failures(), 0) << said;
}

TEST_F(QorDimStyleSheetOpeningTest, OtherModulesPagesComeAfterGeneralAndBeforeChains)
{
  // The group has to be registered before the sheet is built, since the captions are read straight
  // after construction. The application takes ownership here, unlike the command manager in the
  // last test, which gets a bare pointer.
  qorTazmirApp()->addCommandGroup(std::make_unique<NotesForDimStyles>());
  QorUiPsDimStyle sheet(nullptr, {mStandard});
  const std::vector<std::string> expected = {"General", "Notes", "Chains", "Classifications",
                                             "Display Properties"};
  EXPECT_EQ(tabsOf(sheet), expected);
}

TEST_F(QorDimStyleSheetOpeningTest, TheEditorKeepsItsSettingsApartFromOtherDictionaryEditors)
{
  QorDictDimensionStyle styles(mDrawing);
  ASSERT_TRUE(styles.isValid(false));
  std::string section;
  // The dialog is a temporary that is never shown; the call only fills in the section name.
  QorUiDlgDimStyleDict(nullptr, &styles).defaultSectionName(section);
  EXPECT_EQ(section, "DimStyleDictEditor");
}

TEST_F(QorDimStyleSheetOpeningTest, ImportAndExportReachTheOtherDrawingsDimensionStyles)
{
  KyDbDatabase* other = kyDocManagerPtr()->newDocument("other.qdf")->database();
  // Each style exists in one drawing only, so finding "Far" and missing "Near" proves which
  // drawing the accessor reads.
  const KyDbObjectId far = addStyle("Far", 1, other);
  addStyle("Near", 1);
  QorDictDimensionStyle styles(mDrawing);
  ASSERT_TRUE(styles.isValid(false));
  QorUiDlgDimStyleDict editor(nullptr, &styles);
  // The accessor is handed over to the caller, and the unique_ptr frees it at the end of the test.
  const std::unique_ptr<QorDict> reached = editor.createDictionaryAccessor(other);
  ASSERT_NE(reached, nullptr);
  ASSERT_TRUE(reached->isValid(false));
  EXPECT_EQ(reached->isA(), QorDictDimensionStyle::desc());
  EXPECT_EQ(reached->database(), other);
  KyDbObjectId found;
  EXPECT_EQ(reached->getAt("Far", found), Kymo::eOk);
  EXPECT_EQ(found, far);
  EXPECT_NE(reached->getAt("Near", found), Kymo::eOk) << "only the other drawing's styles";
}

TEST_F(QorDimStyleSheetOpeningTest, TheCommandsCarryTheModulesLocalNames)
{
  const struct {
    const char* global;
    unsigned text;
  } cases[] = {{"QorDimStyle", 30330}, {"QorDimStyleEdit", 30331}, {"-QorDimStyle", 30333}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.global);
    const KyEdCommand* found = command(c.global);
    // A fatal check inside the loop ends the whole test, so the names after a missing command are
    // not looked at.
    ASSERT_NE(found, nullptr);
    // The host keeps names in upper case.
    std::string local = qorTazmirLoadString(c.text);
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 can become.
    std::ranges::transform(local, local.begin(), [](unsigned char ch) { return std::toupper(ch); });
    EXPECT_EQ(found->localName, local);
  }
}

TEST_F(QorDimStyleSheetOpeningTest, AStyleEditedFromTheEditorKeepsItsNewNameAndCountOnOk)
{
  constexpr int kNameBox = 22923;
  // The style starts with one chain, so the 6 read back at the end can only come from the sheet.
  const KyDbObjectId tall = addStyle("Tall", 1);
  // The script follows the nesting of the modal windows: the editor opens the sheet, and after the
  // sheet's OK the editor is active again and needs an OK of its own. Selecting a caption in
  // control 0x3020 changes the page, so the name is set before leaving General and the count only
  // after Chains is selected.
  KyWinScript()
      .dialog(QorUiDlgDictEditor::kTemplate)
      .select(QorUiDlgDictEditor::kList, "Tall")
      .click(QorUiDlgDictEditor::kEdit)
      .window(sheetTitle("Tall"))
      .set(kNameBox, "Taller")
      .select(0x3020, "Chains")
      .set(QorUiPpDimStyleChains::kChainBox, "6")
      .select(0x3020, "General")
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  const std::string said = run("QorDimStyle", {});
  EXPECT_EQ(KyWinDriver::instance().failures(), 0) << said;
  EXPECT_TRUE(scriptUsedUp()) << said;
  QorDictDimensionStyle styles(mDrawing);
  ASSERT_TRUE(styles.isValid(false));
  KyDbObjectId renamed;
  EXPECT_EQ(styles.getAt("Taller", renamed), Kymo::eOk);
  // The same id under the new name shows that the style was renamed in place and not replaced by a
  // copy.
  EXPECT_EQ(renamed, tall);
  KyDbOpenGuard<QorDbDimensionStyle> style(tall, KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->chainCount(), 6);
}

TEST_F(QorDimStyleSheetOpeningTest, TheOverridePageOffersTheRepresentationsOfDimensionGroups)
{
  // Strict driving: a page without representations to offer says so in a
  // message box that nobody answers.
  KyWinScript()
      .window(sheetTitle("Standard"))
      .select(0x3020, "Display Properties")
      .select(0x3020, "General")
      .click(IDOK);
  // The sheet is run directly, without a command around it. Visiting the override page and
  // returning to General is enough to bring up the message box if there were nothing to offer.
  QorUiPsDimStyle sheet(nullptr, {mStandard});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  EXPECT_TRUE(scriptUsedUp());
}

TEST_F(QorDimStyleSheetOpeningTest, EditOnAPickedGroupOpensItsOwnEditorEvenWhenAGroupTakesStyles)
{
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  ASSERT_NE(manager, nullptr);
  const KyDbObjectId tall = addStyle("Tall", 4);
  addGroup(tall);
  OfferedGroup taker(true);
  // The manager gets a pointer to a local object, so the group must be removed again before the
  // test returns; that is done right after the command, ahead of the checks.
  manager->addGroup(&taker);
  KyWinScript().window(sheetTitle("Tall")).click(IDCANCEL);
  // The pick lies on the group's dimension line: addGroup puts it at y -800 with points at x 0,
  // 3000 and 6000, so 3000,-800 is its middle point.
  const std::string said = run("QorDimStyleEdit", {"3000,-800"});
  manager->removeGroup(&taker);
  EXPECT_TRUE(taker.offered.empty()) << said;
  EXPECT_EQ(KyWinDriver::instance().failures(), 0) << said;
  EXPECT_TRUE(scriptUsedUp()) << said;
}

} // namespace
