// QorUiControlsTestDialog.h - a modeless dialog of the tests' own with one
// control of each kind of combo box and list, bound by their data-exchange
// functions; it records the notifications its controls send, and a fixture
// that opens it over a drawing with the panel module loaded.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyWinDriver.h"
#include "KyWinGdi.h"
#include "QorCommonImages.h"
#include "QorDbMassElemStyle.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRmWindows.h"
#include "QorUiComboBoxEx.h"
#include "QorUiComboDictRecords.h"
#include "QorUiComboLtype.h"
#include "QorUiListCtrl.h"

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

  struct Step {
    int id;
    UINT code;
    bool operator==(const Step&) const = default;
  };

  explicit QorUiControlsTestDialog(const QorDict* styles)
      : CDialog(kTemplate), records(styles, true)
  {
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
    qorDdxComboExBase(dx, kJustify, justify);
    DDX_Control(dx, kRecords, records);
    DDX_Control(dx, kList, list);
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
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    const int id = LOWORD(wParam);
    if (id > 4300 && id < 4400)
      steps.push_back({id, HIWORD(wParam)});
    return CDialog::OnCommand(wParam, lParam);
  }

  QorUiComboExObject objects;
  QorUiComboLtype ltype;
  QorUiComboExClass classes;
  QorComboColor color;
  QorUiComboDictRecords records;
  QorUiComboExBase justify{true};
  QorUiListCtrl list;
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
    // The shared class images live for the process: made before counting.
    QorImageListObject::instance().imageList();
    mLiveBefore = kyGdiLiveObjectCount();
    styles = std::make_unique<QorDictMassElemStyle>(mDocument->database());
    ASSERT_TRUE(styles->isValid());
    for (const char* name : {"Timber", "Brick", "Glass"})
      ASSERT_EQ(styles->setAt(name, styles->createRecord()), Kymo::eOk);
    dialog = std::make_unique<QorUiControlsTestDialog>(styles.get());
    ASSERT_TRUE(dialog->Create(QorUiControlsTestDialog::kTemplate, nullptr));
    dialog->ShowWindow(SW_SHOW);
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
