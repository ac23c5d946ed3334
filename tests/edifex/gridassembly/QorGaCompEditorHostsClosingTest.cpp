// QorGaCompEditorHostsClosingTest.cpp - what the component editor's hosts
// do as their dialog closes: the page's Enter or Escape that only ends a
// tree label's edit keeps the sheet open, the form panes keep their settings
// whichever pane holds them, and the stored minimum pane sizes come back
// unchanged.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "QorChildFrame.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorRegDefs.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiFvMessage.h"
#include "QorUiPpGaCompTestPage.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorUiTreeGridAssemblyComponents.h"
#include "QorUiWshtGaCompBase.h"

namespace {

/// A form pane that counts the times it was asked to keep its settings.
class SettingsCountingPane : public QorUiFvMessage {
  // Lets `RUNTIME_CLASS` name the pane, so that `showViewInPane` is given a class and not an
  // object.
  DECLARE_DYNCREATE(SettingsCountingPane)
public:
  void saveSettings() override { ++saved; }
  // Static because the tests never hold a pointer to the pane; they can read the count even after
  // the pane's window is gone.
  static inline int saved = 0;
};
IMPLEMENT_DYNCREATE(SettingsCountingPane, QorUiFvMessage)

class ClosingTestWorksheet : public QorUiWshtGaCompBase {
public:
  // A minimal worksheet host for the component editor. It remembers the object it is loaded with
  // and connects its own document to it, while `applyToObject` writes nothing back.
  explicit ClosingTestWorksheet(const std::vector<KyDbObjectId>& ids)
      : QorUiWshtGaCompBase(nullptr, ids)
  {
  }
  // Must come before the two document methods below, since both use `mEdited`, which is null until
  // then.
  void loadFromObject(KyDbObject* object) override { mEdited = object; }
  void applyToObject(KyDbObject*) override {}
  void createDocument() override
  {
    createComponentImages(*mEdited);
    setDocument(&doc);
  }
  // Runs once the window exists, as `m_hWnd` is handed to the document. The object has to be a
  // grid assembly: the cast gives null for another kind, and its result is dereferenced.
  void attachDocument() override
  {
    ASSERT_TRUE(doc.attach(*dynamic_cast<QorDbGridAssembly*>(mEdited), m_hWnd));
  }
  // Public so that a test's steps can change the panes of this document, which is separate from
  // the fixture's `doc`.
  QorUiDocGaComponents doc;

private:
  KyDbObject* mEdited = nullptr;
};

class QorGaCompEditorHostsClosingTest : public QorUiDocGaCompBaseTest {
protected:
  void SetUp() override
  {
    QorUiDocGaCompBaseTest::SetUp();
    // The counter is static and would otherwise carry the saves of an earlier test into the next
    // one.
    SettingsCountingPane::saved = 0;
  }
  QorRegDefsUi registry() const
  {
    // Built anew for each call, so a read after closing does not go through the object that wrote
    // the value.
    return QorRegDefsUi(drawing(), qorEdifexApp(), "GridAssemblyComponentProps");
  }
  /// The style's sheet with the editor's page, the steps answering its loop.
  INT_PTR runPage(DriverSteps& steps, QorUiPpGaCompTestPage*& page)
  {
    QorUiPsStyleBased sheet(qorEdifexApp(), 6849, nullptr, "CURTAINWALLSTYLE", {styleId}, 0, 3);
    // `page` is a reference to the caller's pointer and is set before the loop starts. Steps that
    // captured that pointer, still null when they were written, therefore find the page when they
    // run. The sheet is local and ends with this method.
    page = new QorUiPpGaCompTestPage(doc);
    sheet.addObjectPage(page);
    sheet.setCustomPagesAdded();
    return runWithDriverSteps(steps, [&] { return sheet.DoModal(); });
  }
};

// --- Enter and Escape during a tree label's edit ----------------------------

struct LabelEditKeyCase {
  const char* name;
  // Serves both as the command posted to the sheet and as the answer expected from `DoModal` after
  // the second press.
  int command;
  bool committed;
};

class QorGaCompPageLabelEditTest : public QorGaCompEditorHostsClosingTest,
                                   public ::testing::WithParamInterface<LabelEditKeyCase> {};

TEST_P(QorGaCompPageLabelEditTest, TheFirstPressEndsTheEditAndTheSecondActsOnTheSheet)
{
  const LabelEditKeyCase& c = GetParam();
  // Taken before the sheet opens; Escape must leave exactly this name.
  const std::string before = grid().name();
  QorUiPpGaCompTestPage* page = nullptr;
  HWND sheetWindow = nullptr;
  bool openAfterFirst = false;
  std::string labelAfterFirst;
  // Two steps run inside the modal loop. The first starts a label edit and posts the command; the
  // second notes what that press did and posts the same command again. Results go into the locals
  // above, because the windows are gone when `runPage` returns.
  DriverSteps steps{[&] {
                      auto* tree = dynamic_cast<QorUiTreeGridAssemblyComponents*>(
                          page->editor().frame()->splitter().getPaneView(0));
                      EXPECT_NE(tree, nullptr);
                      // The page is a child of the sheet, and the sheet's window is the one that
                      // receives the commands.
                      sheetWindow = ::GetParent(page->m_hWnd);
                      HTREEITEM root = tree->rootItem();
                      tree->GetTreeCtrl().SelectItem(root);
                      // `TVM_EDITLABEL` answers with the handle of the edit control it opens, or
                      // null if no edit started. The text is then put straight into that control.
                      const auto edit = reinterpret_cast<HWND>(::SendMessage(
                          tree->m_hWnd, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(root)));
                      EXPECT_NE(edit, nullptr);
                      ::SetWindowText(edit, "Outer grid");
                      ::SetFocus(edit);
                      // Enter or Escape as the sheet's dialog manager turns
                      // it into its command, the keyboard staying in the edit.
                      ::PostMessage(sheetWindow, WM_COMMAND, WPARAM(c.command), 0);
                      // The command has only been posted at this point, so it is handled by the
                      // message loop after the step returns, and the next step sees its effect.
                      return KyWinAction{"wait", "0"};
                    },
                    [&] {
                      // `IsWindow` is asked first because the handle may already be dead if the
                      // first press wrongly closed the sheet.
                      openAfterFirst = ::IsWindow(sheetWindow) && ::IsWindowVisible(sheetWindow);
                      labelAfterFirst = grid().name();
                      ::PostMessage(sheetWindow, WM_COMMAND, WPARAM(c.command), 0);
                      return KyWinAction{"wait", "0"};
                    }};
  const INT_PTR answer = runPage(steps, page);
  EXPECT_TRUE(openAfterFirst) << "the press that ended the edit leaves the sheet open";
  // Enter must have stored "Outer grid" by the end of the first press, and Escape must have
  // dropped it; the name is the one read between the two presses.
  EXPECT_EQ(labelAfterFirst, c.committed ? "Outer grid" : before);
  EXPECT_EQ(answer, c.command) << "the second press closes the sheet";
  // No edit may be left marked as running in the document, which outlives the sheet.
  EXPECT_FALSE(doc.labelEditing());
}

// Enter arrives as `IDOK` and Escape as `IDCANCEL`, the commands a Windows dialog manager makes of
// the two keys.
INSTANTIATE_TEST_SUITE_P(Cases, QorGaCompPageLabelEditTest,
                         ::testing::Values(LabelEditKeyCase{"EnterCommits", IDOK, true},
                                           LabelEditKeyCase{"EscapeDrops", IDCANCEL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the panes' settings and the minimum sizes ------------------------------

struct ClosingButtonCase {
  const char* name;
  // The button's name as the driver's "click" action takes it, not the numeric id. Cancel is tried
  // as well as OK because settings and sizes must be kept either way.
  const char* button;
};

class QorGaCompHostsPaneSettingsTest : public QorGaCompEditorHostsClosingTest,
                                       public ::testing::WithParamInterface<ClosingButtonCase> {};

TEST_P(QorGaCompHostsPaneSettingsTest, APageKeepsTheFormPanesSettingsAndTheMinimums)
{
  // The two sizes differ from each other and from the fallback -7 used below, so a swapped, lost
  // or rewritten value shows.
  registry().setInt("PaneWidthMin", 30);
  registry().setInt("PaneHeightMin", 40);
  QorUiPpGaCompTestPage* page = nullptr;
  // The counting pane replaces the view in pane 2 once the page is up, and the action returned
  // then closes the sheet, so the save happens with that pane in place.
  DriverSteps steps{[&] {
    EXPECT_TRUE(doc.showViewInPane(2, RUNTIME_CLASS(SettingsCountingPane)));
    return KyWinAction{"click", GetParam().button};
  }};
  runPage(steps, page);
  // At least one save is asked for, not exactly one; closing may ask a pane more than once.
  EXPECT_GE(SettingsCountingPane::saved, 1) << "the lower pane's settings are kept";
  // -7 would come back if the entry had been removed.
  EXPECT_EQ(registry().getInt("PaneWidthMin", -7), 30);
  EXPECT_EQ(registry().getInt("PaneHeightMin", -7), 40);
}

TEST_P(QorGaCompHostsPaneSettingsTest, AWorksheetKeepsTheFormPanesSettingsAndTheMinimums)
{
  registry().setInt("PaneWidthMin", 30);
  registry().setInt("PaneHeightMin", 40);
  ClosingTestWorksheet sheet({wallId});
  DriverSteps steps{[&] {
    // The worksheet's own document is used here, not the fixture's, because that is the one
    // attached to its window.
    EXPECT_TRUE(sheet.doc.showViewInPane(2, RUNTIME_CLASS(SettingsCountingPane)));
    return KyWinAction{"click", GetParam().button};
  }};
  // The worksheet is run directly and not through `runPage`, which builds a style sheet around a
  // page.
  runWithDriverSteps(steps, [&] { return sheet.DoModal(); });
  EXPECT_GE(SettingsCountingPane::saved, 1) << "the lower pane's settings are kept";
  EXPECT_EQ(registry().getInt("PaneWidthMin", -7), 30);
  EXPECT_EQ(registry().getInt("PaneHeightMin", -7), 40);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorGaCompHostsPaneSettingsTest,
                         ::testing::Values(ClosingButtonCase{"Ok", "IDOK"},
                                           ClosingButtonCase{"Cancel", "IDCANCEL"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
