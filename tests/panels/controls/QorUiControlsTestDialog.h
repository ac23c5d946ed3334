// QorUiControlsTestDialog.h - a modeless dialog of the tests' own with one
// control of each kind of combo box and list, bound by their data-exchange
// functions; it records the notifications its controls send, and a fixture
// that opens it over a drawing with the panel module loaded.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyDbSymbolTable.h"
#include "KyWinDriver.h"
#include "KyWinGdi.h"
#include "QorCommonImages.h"
#include "QorDbMassElemStyle.h"
#include "QorJustifyImages.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRmWindows.h"
#include "QorSymbolTables.h"
#include "QorUiBitmaps.h"
#include "QorUiButtons.h"
#include "QorUiComboBoxEx.h"
#include "QorUiComboDictRecords.h"
#include "QorUiComboDlgDropdown.h"
#include "QorUiComboExJustify.h"
#include "QorUiComboLtype.h"
#include "QorUiCtrlCheckList.h"
#include "QorUiCtrlListObject.h"
#include "QorUiDlgSmall.h"
#include "QorUiListCtrl.h"

/// The themed list, telling what it answered to each custom-draw stage and
/// which items its menu hook was asked for.
class QorUiRecordingList : public QorUiListCtrl {
public:
  struct Stage {
    DWORD stage;
    LRESULT answer;
    bool operator==(const Stage&) const = default;
  };
  void onFirstDraw() override { ++firstDraws; }
  bool onItemMenu(int item, POINT screen) override
  {
    menus.push_back(item);
    menuPoint = screen;
    return takesMenu;
  }
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    const BOOL taken = QorUiListCtrl::OnChildNotify(message, wParam, lParam, result);
    const auto* header = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
    if (header && header->code == NM_CUSTOMDRAW && result)
      stages.push_back({reinterpret_cast<const NMCUSTOMDRAW*>(lParam)->dwDrawStage, *result});
    return taken;
  }
  int firstDraws = 0;
  std::vector<Stage> stages;
  std::vector<int> menus;
  POINT menuPoint = {0, 0};
  bool takesMenu = true;
};

inline std::ostream& operator<<(std::ostream& out, const QorUiRecordingList::Stage& s)
{
  return out << "{0x" << std::hex << s.stage << ", 0x" << s.answer << std::dec << "}";
}

/// The dictionary-record box, telling which of its menu's commands was checked.
class QorUiRecordingRecords : public QorUiComboDictRecords {
public:
  using QorUiComboDictRecords::QorUiComboDictRecords;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == WM_INITMENUPOPUP) {
      HMENU menu = reinterpret_cast<HMENU>(wParam);
      checked.clear();
      for (UINT id : {kWildcardCommand, kShowAllCommand})
        if (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED)
          checked.push_back(id);
    }
    return QorUiComboDictRecords::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> checked;
};

/// A drop-down dialog of the tests' own template: a name and a kind.
class QorUiTestDropdown : public QorUiDlgDropdown {
public:
  QorUiTestDropdown() : QorUiDlgDropdown(nullptr, 402) {}
  BOOL Create(UINT templateId, CWnd* parent) override
  {
    QorRmResourceSwitch resources("QorPanelsTest");
    return CDialog::Create(templateId, parent);
  }
};

class QorUiControlsTestDialog : public CDialog {
public:
  static constexpr UINT kTemplate = 430;
  static constexpr int kObjects = 4301;
  static constexpr int kLtype = 4302;
  static constexpr int kClasses = 4303;
  static constexpr int kColor = 4304;
  static constexpr int kList = 4305;
  static constexpr int kRecords = 4306;
  static constexpr int kJustify = 4307;
  static constexpr int kCheckList = 4308;
  static constexpr int kCheckButton = 4309;
  static constexpr int kObjectList = 4310;
  static constexpr int kObjectTree = 4311;
  static constexpr int kIconButton = 4312;
  static constexpr int kTrackButton = 4313;
  static constexpr int kStaticIcon = 4314;
  static constexpr int kGrid = 4315;
  static constexpr int kColorButton = 4316;
  static constexpr int kBitmap = 4317;
  static constexpr int kDropdownCombo = 4318;

  struct Step {
    int id;
    UINT code;
    bool operator==(const Step&) const = default;
  };

  explicit QorUiControlsTestDialog(const QorDict* styles)
      : CDialog(kTemplate), records(styles, true)
  {
    dropdownCombo.setDropdown(&popup);
  }
  BOOL Create(UINT templateId, CWnd* parent) override
  {
    QorRmResourceSwitch resources("QorPanelsTest");
    return CDialog::Create(templateId, parent);
  }
  void DoDataExchange(CDataExchange* dx) override
  {
    qorDdxComboExObject(dx, kObjects, objects);
    qorDdxComboExClass(dx, kClasses, classes);
    qorDdxComboExJustify(dx, kJustify, justify);
    qorDdxComboExJustifyGrid(dx, kGrid, grid);
    DDX_Control(dx, kRecords, records);
    DDX_Control(dx, kList, list);
    qorDdxCheckList(dx, kCheckList, checks);
    DDX_Control(dx, kCheckButton, checkButton);
    qorDdxListObject(dx, kObjectList, objectList);
    qorDdxTreeCtrlObject(dx, kObjectTree, objectTree);
    DDX_Control(dx, kIconButton, iconButton);
    DDX_Control(dx, kTrackButton, trackButton);
    qorDdxStaticIcon(dx, kStaticIcon, staticIcon);
    DDX_Control(dx, kColorButton, colorButton);
    DDX_Control(dx, kBitmap, bitmap);
    DDX_Control(dx, kDropdownCombo, dropdownCombo);
  }
  BOOL OnInitDialog() override
  {
    CDialog::OnInitDialog();
    color.createFromControl(WS_VISIBLE | WS_TABSTOP, kColor, this);
    ltype.initialize(this, kLtype);
    return TRUE;
  }
  void OnOK() override
  {
    if (UpdateData(TRUE))
      result = IDOK;
  }
  void OnCancel() override { result = IDCANCEL; }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    const BOOL taken = CDialog::OnNotify(wParam, lParam, result);
    if (reinterpret_cast<const NMHDR*>(lParam)->code == NM_RCLICK && !taken)
      ++rightClicksHeard;
    return taken;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    const int id = LOWORD(wParam);
    // Focus comes and goes with the driver's and the modal dialogs' windows.
    const UINT code = HIWORD(wParam);
    if (id > 4300 && id < 4400 && code != CBN_SETFOCUS && code != CBN_KILLFOCUS)
      steps.push_back({id, code});
    return CDialog::OnCommand(wParam, lParam);
  }

  QorUiComboExObject objects;
  QorUiComboLtype ltype;
  QorUiComboExClass classes;
  QorComboColor color;
  QorUiRecordingRecords records;
  QorUiComboExJustify justify{1, true};
  QorUiComboExJustifyGrid grid{true};
  QorUiRecordingList list;
  QorUiCtrlCheckList checks;
  QorUiCtrlCheckButton checkButton{true, true};
  QorUiCtrlListObject objectList;
  QorUiTreeCtrlObject objectTree;
  QorUiButtonIcon iconButton;
  QorUiTrackButton trackButton;
  QorUiStaticIcon staticIcon;
  QorUiButtonTrueColor colorButton;
  QorUiCtrlMultiBitmap bitmap;
  QorUiTestDropdown popup;
  QorUiComboDlgDropdown dropdownCombo;
  int rightClicksHeard = 0;
  std::vector<Step> steps;
  int result = -1;
};

inline std::ostream& operator<<(std::ostream& out, const QorUiControlsTestDialog::Step& step)
{
  return out << "{" << step.id << ", " << step.code << "}";
}

/// The dialog open, shown and filled, over a drawing with three mass-element
/// styles; afterwards the drawing objects live before it are all that live.
class QorUiControlsTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // The shared pictures live for the process: made before counting.
    QorCommonImages::loadAll();
    QorUiCtrlBitmapOverlay::registerClass(); // its arrow cursor too
    qorJustifyImageList();
    qorGridJustifyImageList();
    mLiveBefore = kyGdiLiveObjectCount();
    styles = std::make_unique<QorDictMassElemStyle>(mDocument->database());
    ASSERT_TRUE(styles->isValid());
    for (const char* name : {"Timber", "Brick", "Glass"})
      ASSERT_EQ(styles->setAt(name, styles->createRecord()), Kymo::eOk);
    // A linetype of an external reference among the drawing's own.
    for (const char* name : {"DASHED", "PLAN|HIDDEN"})
      addLinetype(name);
    dialog = std::make_unique<QorUiControlsTestDialog>(styles.get());
    ASSERT_TRUE(dialog->Create(QorUiControlsTestDialog::kTemplate, nullptr));
    dialog->ShowWindow(SW_SHOW);
    SetActiveWindow(dialog->m_hWnd); // the user's window, not the hidden drop-down
    // The lists that the dialog's save looks at hold a choice.
    dialog->objectList.insertObject("Standard", KyDbObjectId(), true);
    dialog->objectTree.SelectItem(dialog->objectTree.addClassNode(QorDbMassElemStyle::desc(), ""));
    dialog->classes.fill({QorDbMassElemStyle::desc()}, 0);
    dialog->justify.SetCurSel(0);
    dialog->grid.SetCurSel(0);
    dialog->steps.clear();
  }
  void TearDown() override
  {
    if (dialog)
      dialog->DestroyWindow();
    dialog.reset();
    styles.reset();
    EXPECT_EQ(liveSinceSetUp(), 0) << "drawing objects left alive";
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  bool act(const KyWinAction& action)
  {
    std::string output;
    last.clear();
    return KyWinDriver::instance().perform(action, output, last);
  }
  void addLinetype(const char* name) const
  {
    KyDbOpenGuard<KyDbSymbolTable> table = qorOpenSymbolTable(
        KyDbLinetypeTableRecord::desc(), KyDbOpenMode::eForWrite, mDocument->database());
    auto record = std::make_unique<KyDbLinetypeTableRecord>();
    record->setName(name);
    KyDbObjectId id;
    ASSERT_EQ(table->add(std::move(record), id), Kymo::eOk) << name;
  }
  /// The text a tooltip gets when it asks the window of its tool.
  static std::string tipOf(CWnd& window, CToolTipCtrl& tip, UINT_PTR id = 0)
  {
    NMTTDISPINFOA info;
    info.hdr.hwndFrom = tip.m_hWnd;
    info.hdr.idFrom = id;
    info.hdr.code = TTN_GETDISPINFOA;
    SendMessage(window.m_hWnd, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
    return info.lpszText ? info.lpszText : info.szText;
  }
  /// Drawing objects made since the set-up and still alive.
  long liveSinceSetUp() const
  {
    return static_cast<long>(kyGdiLiveObjectCount()) - static_cast<long>(mLiveBefore);
  }

  QorPanelsResourceDir mResources;
  std::unique_ptr<QorDictMassElemStyle> styles;
  std::unique_ptr<QorUiControlsTestDialog> dialog;
  std::string last;
  DWORD mLiveBefore = 0;
};
