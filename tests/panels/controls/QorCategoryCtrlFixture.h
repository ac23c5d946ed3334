// QorCategoryCtrlFixture.h - a category control on a dialog that records
// what it is told, driven as a user drives it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinDriver.h"
#include "QorCategoryCtrl.h"
#include "QorCategoryTestSupport.h"
#include "QorPanelsModuleTest.h"
#include "QorUiCtrlListCat.h"
#include "QorUiTreeCtrlCat.h"

namespace {

constexpr int kCategoryCtrlId = 130;

// Each test gets a new dialog with a live control on it. The helpers send input through
// KyWinDriver and read back the rows of the two views.
class CategoryCtrl : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    WNDCLASSEX wc;
    // A window class stays registered for the whole process while SetUp runs for each test, so it
    // is registered only when the lookup fails.
    if (!GetClassInfoEx(nullptr, "QorCategoryCtrlTestDialog", &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorCategoryCtrlTestDialog";
      RegisterClassEx(&wc);
    }
    ASSERT_TRUE(dialog.CreateEx(0, "QorCategoryCtrlTestDialog", "Category test",
                                WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 420, 320}, nullptr, 0));
    makeControl(0);
  }
  // A test may call this again for another style; the old window goes first, and items must then
  // be added anew.
  void makeControl(DWORD style)
  {
    if (control.GetSafeHwnd())
      control.DestroyWindow();
    ASSERT_TRUE(control.create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, RECT{10, 10, 400, 300},
                               &dialog, kCategoryCtrlId));
  }
  void TearDown() override
  {
    // The child goes before its parent, since destroying the dialog would take the control's
    // window with it.
    control.DestroyWindow();
    dialog.DestroyWindow();
    QorPanelsDocumentTest::TearDown();
  }
  QorUiTreeCtrlCat& tree() const { return *control.controller().treeView(); }
  QorUiCtrlListCat& list() const { return *control.controller().listView(); }
  static std::vector<std::string> texts(const CListCtrl& view)
  {
    std::vector<std::string> out;
    for (int row = 0; row < view.GetItemCount(); ++row)
      out.push_back(view.GetItemText(row, 0).GetString());
    return out;
  }
  void add(const char* category, const char* label, int value = 0)
  {
    ASSERT_TRUE(control.addItem(CCategoryData(category, label, CComVariant(value))));
  }
  /// A point in a row's cell in a view, in the view's client space: on the
  /// name past the row's picture, at the start of the other cells.
  static std::string cellPoint(const CListCtrl& view, int row, int column)
  {
    RECT r;
    view.GetItemRect(row, &r, LVIR_BOUNDS);
    int left = 0;
    for (int c = 0; c < column; ++c)
      left += view.GetColumnWidth(c);
    // With a first column 100 wide and a row from 20 to 36, column 1 gives "108,28".
    return std::to_string(left + (column == 0 ? 26 : 8)) + "," +
           std::to_string((r.top + r.bottom) / 2);
  }
  bool clickCell(const CListCtrl& view, int row, int column)
  {
    return act({"mouse", std::to_string(view.GetDlgCtrlID()), cellPoint(view, row, column)});
  }
  // Clears last first, so the text a failed ASSERT prints belongs to this action alone.
  bool act(const KyWinAction& action)
  {
    std::string output;
    last.clear();
    return KyWinDriver::instance().perform(action, output, last);
  }

  // Declared before the control, so it is destroyed after it.
  RecordingDialog dialog;
  CCategoryCtrl control;
  std::string last;
};

using Rows = std::vector<std::string>;

} // namespace
