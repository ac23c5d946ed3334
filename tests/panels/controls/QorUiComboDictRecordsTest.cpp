// QorUiComboDictRecordsTest.cpp - the dictionary-record box driven as the
// user drives it: the records sorted after the first item, the ids they
// carry, a wildcard set through the context menu and the wildcard dialog or
// cleared by showing all, kept in the registry per kind of record, and the
// tip that says which.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorDbDictRecord.h"
#include "QorPanelsApp.h"
#include "QorUiControlsTestDialog.h"
#include "QorUiDlgWildcard.h"

namespace {

class QorUiComboDictRecordsTest : public QorUiControlsTest {
protected:
  QorUiRecordingRecords& records() const { return dialog->records; }
  std::vector<std::string> items() const
  {
    std::vector<std::string> out;
    for (int i = 0; i < records().GetCount(); ++i) {
      CString text;
      records().GetLBText(i, text);
      out.push_back(static_cast<const char*>(text));
    }
    return out;
  }
  bool openMenu()
  {
    return act({"mouse", std::to_string(QorUiControlsTestDialog::kRecords), "10,5", "right"});
  }
  KyDbObjectId idOf(const char* name) const
  {
    KyDbObjectId id;
    styles->getAt(name, id);
    return id;
  }
};

TEST_F(QorUiComboDictRecordsTest, TheRecordsFollowTheFirstItemSortedWithTheirIds)
{
  EXPECT_EQ(items(), (std::vector<std::string>{" ", "Brick", "Glass", "Standard", "Timber"}));
  EXPECT_EQ(records().GetCurSel(), 0);
  KyDbObjectId id(1, KyDbHandle(5));
  EXPECT_EQ(records().selectedObjectId(id), Kymo::eOk);
  EXPECT_TRUE(id.isNull()) << "the first item stands for no record";
  records().SetCurSel(2);
  EXPECT_EQ(records().selectedObjectId(id), Kymo::eOk);
  EXPECT_EQ(id, idOf("Glass"));
  records().SetCurSel(-1);
  EXPECT_EQ(records().selectedObjectId(id), Kymo::eInvalidIndex);
  EXPECT_FALSE(records().recordKindName().empty());
}

TEST_F(QorUiComboDictRecordsTest, AFirstItemDescriptionFollowsAStar)
{
  records().setFirstItemText("By style");
  ASSERT_TRUE(records().fill());
  EXPECT_EQ(items().front(), "* By style");
}

TEST_F(QorUiComboDictRecordsTest, AWildcardNarrowsTheListAndKeepsAChoiceStillListed)
{
  records().SetCurSel(4); // Timber
  records().setWildcard("t*");
  ASSERT_TRUE(records().fill());
  EXPECT_EQ(items(), (std::vector<std::string>{" ", "Timber"}));
  EXPECT_EQ(records().GetCurSel(), 1);
  // A choice the new wildcard leaves out gives way to the first item.
  records().setWildcard("G*");
  ASSERT_TRUE(records().fill());
  EXPECT_EQ(items(), (std::vector<std::string>{" ", "Glass"}));
  EXPECT_EQ(records().GetCurSel(), 0);
}

TEST_F(QorUiComboDictRecordsTest, TheMenuSetsAWildcardThroughTheWildcardDialog)
{
  KyWinScript()
      .menu(std::to_string(QorUiComboDictRecords::kWildcardCommand))
      .dialog(QorUiDlgWildcard::kTemplate)
      .set(QorUiDlgWildcard::kCombo, "B*")
      .click(IDOK);
  ASSERT_TRUE(openMenu()) << last;
  EXPECT_EQ(records().checked, std::vector<UINT>{QorUiComboDictRecords::kShowAllCommand});
  EXPECT_EQ(records().wildcard(), "B*");
  EXPECT_EQ(items(), (std::vector<std::string>{" ", "Brick"}));
  // Now the wildcard command is the checked one, and showing all clears it.
  KyWinScript().menu(std::to_string(QorUiComboDictRecords::kShowAllCommand));
  ASSERT_TRUE(openMenu()) << last;
  EXPECT_EQ(records().checked, std::vector<UINT>{QorUiComboDictRecords::kWildcardCommand});
  EXPECT_EQ(records().wildcard(), "");
  EXPECT_EQ(items().size(), 5u);
}

TEST_F(QorUiComboDictRecordsTest, TheSingleAsteriskChecksShowAllAndTipsTheUnfilteredText)
{
  records().setWildcard("*");
  KyWinScript().menu(std::to_string(QorUiComboDictRecords::kShowAllCommand));
  ASSERT_TRUE(openMenu()) << last;
  EXPECT_EQ(records().checked, std::vector<UINT>{QorUiComboDictRecords::kShowAllCommand});
  EXPECT_EQ(records().tipText(), qorPanelsText(QorUiComboDictRecords::kTipAll));
  ASSERT_NE(records().toolTip(), nullptr);
  EXPECT_EQ(tipOf(records(), *records().toolTip(), 1),
            qorPanelsText(QorUiComboDictRecords::kTipAll));
  records().setWildcard("B*");
  EXPECT_NE(records().tipText().find("\"B*\""), std::string::npos);
}

TEST_F(QorUiComboDictRecordsTest, TheWildcardIsKeptForTheNextBoxOfTheKind)
{
  records().setWildcard("G*");
  dialog->DestroyWindow();
  dialog = std::make_unique<QorUiControlsTestDialog>(styles.get());
  ASSERT_TRUE(dialog->Create(QorUiControlsTestDialog::kTemplate, nullptr));
  EXPECT_EQ(records().wildcard(), "G*");
  EXPECT_EQ(items(), (std::vector<std::string>{" ", "Glass"}));
}

TEST_F(QorUiComboDictRecordsTest, TheTipGoesUnlessItIsToStay)
{
  const std::string box = std::to_string(QorUiControlsTestDialog::kRecords);
  ASSERT_TRUE(act({"hover", box, "10,5"})) << last;
  ASSERT_TRUE(act({"wait", "600"})) << last;
  ASSERT_NE(records().toolTip(), nullptr);
  const HWND tip = records().toolTip()->m_hWnd;
  ASSERT_TRUE(IsWindowVisible(tip));
  records().popTipUnless(true);
  EXPECT_TRUE(IsWindowVisible(tip));
  records().popTipUnless(false);
  EXPECT_FALSE(IsWindowVisible(tip));
}

// The records are read when a box is made; re-reading names, a box shows what
// each record calls itself now and leaves out a record gone since.
TEST_F(QorUiComboDictRecordsTest, ReReadNamesComeFromTheRecordsThemselves)
{
  QorUiComboDictRecords reread(styles.get(), false, false, true);
  QorUiComboDictRecords plain(styles.get(), false);
  {
    KyDbOpenGuard<QorDbDictRecord> brick(idOf("Brick"), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(brick);
    ASSERT_EQ(brick->setRecordName("Clay brick"), Kymo::eOk);
    KyDbOpenGuard<KyDbObject> glass(idOf("Glass"), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(glass);
    ASSERT_EQ(glass->erase(), Kymo::eOk);
  }
  const RECT place = {0, 0, 120, 100};
  const DWORD style = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST;
  ASSERT_TRUE(reread.CreateEx(0, "COMBOBOX", "", style, place, dialog.get(), 4390));
  ASSERT_TRUE(plain.CreateEx(0, "COMBOBOX", "", style, place, dialog.get(), 4391));
  auto itemsOf = [](const CComboBox& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.GetCount(); ++i) {
      CString text;
      box.GetLBText(i, text);
      out.push_back(static_cast<const char*>(text));
    }
    return out;
  };
  // Records without a name of their own keep the dictionary's.
  EXPECT_EQ(itemsOf(reread), (std::vector<std::string>{"Clay brick", "Standard", "Timber"}));
  EXPECT_EQ(itemsOf(plain), (std::vector<std::string>{"Brick", "Glass", "Standard", "Timber"}));
  reread.SetCurSel(0);
  KyDbObjectId id;
  EXPECT_EQ(reread.selectedObjectId(id), Kymo::eOk);
  EXPECT_EQ(id, idOf("Brick"));
  // The wildcard applies to the name shown.
  reread.setWildcard("C*");
  ASSERT_TRUE(reread.fill());
  EXPECT_EQ(itemsOf(reread), (std::vector<std::string>{"Clay brick"}));
  reread.DestroyWindow();
  plain.DestroyWindow();
}

class QorUiComboDlgDropdownTest : public QorUiControlsTest {
protected:
  QorUiComboDlgDropdown& combo() const { return dialog->dropdownCombo; }
  bool shown() const { return dialog->popup.IsWindowVisible() != FALSE; }
  bool click()
  {
    return act({"mouse", std::to_string(QorUiControlsTestDialog::kDropdownCombo), "10,5"});
  }
};

TEST_F(QorUiComboDlgDropdownTest, TwoClicksShowAndHideTheDialogAndTheFocusComesBack)
{
  ASSERT_TRUE(click()) << last;
  ASSERT_TRUE(shown());
  RECT box, popup;
  combo().GetWindowRect(&box);
  dialog->popup.GetWindowRect(&popup);
  EXPECT_EQ(popup.left, box.left);
  EXPECT_EQ(popup.top, box.bottom) << "under the box";
  EXPECT_NE(GetFocus(), combo().m_hWnd) << "the dialog takes the keyboard";
  EXPECT_TRUE(IsWindow(combo().m_hWnd)) << "focus inside the dialog keeps the box";
  // The second click activates the dialog and reaches the box in one go,
  // before the pop-up hears that it lost the activation.
  SetActiveWindow(dialog->m_hWnd);
  SendMessage(combo().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
  ASSERT_TRUE(act({"wait", "0"})) << last;
  EXPECT_FALSE(shown());
  EXPECT_EQ(GetFocus(), combo().m_hWnd);
}

TEST_F(QorUiComboDlgDropdownTest, AltDownAndF4ToggleTheDialogFromTheBox)
{
  for (const char* key : {"Alt+Down", "F4"}) {
    SCOPED_TRACE(key);
    combo().SetFocus();
    ASSERT_TRUE(act({"key", key})) << last;
    EXPECT_TRUE(shown());
    combo().toggleDropdown();
    EXPECT_FALSE(shown());
  }
}

TEST_F(QorUiComboDlgDropdownTest, TheFocusLeavingForAnotherControlClosesTheBox)
{
  combo().SetFocus();
  dialog->objects.SetFocus();
  ASSERT_TRUE(act({"wait", "0"})) << last;
  EXPECT_FALSE(IsWindow(combo().m_hWnd));
  EXPECT_FALSE(IsWindow(dialog->popup.m_hWnd)) << "its dialog goes with it";
}

TEST_F(QorUiComboDlgDropdownTest, EscapeReachingTheBoxClosesIt)
{
  // In a dialog the dialog takes Escape; an in-place box of a list gets it.
  SendMessage(combo().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(act({"wait", "0"})) << last;
  EXPECT_FALSE(IsWindow(combo().m_hWnd));
}

/// A drop-down dialog made by its class, counting the ones alive.
class MadeDropdown : public QorUiDlgDropdown {
  DECLARE_DYNCREATE(MadeDropdown)
public:
  MadeDropdown() : QorUiDlgDropdown(nullptr, 402) { ++alive; }
  ~MadeDropdown() override { --alive; }
  static inline int alive = 0;
};
// The drop-down base names no class of its own: the dialog stands in.
IMPLEMENT_DYNCREATE(MadeDropdown, CDialog)

/// A window made by its class that is no drop-down dialog.
class NotADropdown : public CWnd {
  DECLARE_DYNCREATE(NotADropdown)
public:
  NotADropdown() { ++alive; }
  ~NotADropdown() override { --alive; }
  static inline int alive = 0;
};
IMPLEMENT_DYNCREATE(NotADropdown, CWnd)

TEST(QorUiComboDlgDropdownMade, OnlyADropdownClassGivesTheBoxADialogOfItsOwn)
{
  {
    QorUiComboDlgDropdown box(RUNTIME_CLASS(MadeDropdown));
    EXPECT_NE(dynamic_cast<MadeDropdown*>(box.dropdown()), nullptr);
    EXPECT_EQ(MadeDropdown::alive, 1);
  }
  EXPECT_EQ(MadeDropdown::alive, 0) << "the box deletes the dialog it made";
  {
    QorUiComboDlgDropdown box(RUNTIME_CLASS(NotADropdown));
    EXPECT_EQ(box.dropdown(), nullptr);
    EXPECT_EQ(NotADropdown::alive, 0) << "what is made and no drop-down dialog is not kept";
  }
  QorUiComboDlgDropdown none(nullptr);
  EXPECT_EQ(none.dropdown(), nullptr);
  MadeDropdown callers;
  {
    QorUiComboDlgDropdown box(RUNTIME_CLASS(MadeDropdown));
    EXPECT_EQ(box.setDropdown(&callers), &callers);
    EXPECT_EQ(box.dropdown(), &callers);
  }
  EXPECT_EQ(MadeDropdown::alive, 1) << "the caller's dialog outlives the box, its own does not";
}

TEST(QorUiComboDictRecordsAlone, WithoutADictionaryTheBoxStaysEmpty)
{
  QorUiComboDictRecords box(nullptr, true);
  EXPECT_FALSE(box.fill());
  KyDbObjectId id;
  EXPECT_EQ(box.selectedObjectId(id), Kymo::eInvalidIndex);
}

} // namespace
