// QorUiFvDivisionEditorFixture.h - the division pane in a live component
// editor, driven as the user drives it: shown for a division, typed into
// and clicked.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "QorGeNestedGridDivision.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiFvDivisionParameterEditor.h"

namespace {

using DivisionEditor = QorUiFvDivisionParameterEditor;

class QorUiFvDivisionEditorTest : public QorUiDocGaPanesTest {
protected:
  void SetUp() override
  {
    QorUiDocGaPanesTest::SetUp();
    host.ShowWindow(SW_SHOW);
    roomForTheLowerPane();
    failedBefore = KyWinDriver::instance().failures();
  }
  void TearDown() override
  {
    EXPECT_EQ(KyWinDriver::instance().failures(), failedBefore);
    QorUiDocGaPanesTest::TearDown();
  }
  /// The pane of the division, as a selection in the editor shows it.
  DivisionEditor* show(QorGeNestedGridDivision* division)
  {
    EXPECT_EQ(doc.showComponent(&sender, QorUiDocGaCompBase::kViewDivision, division), 0);
    return dynamic_cast<DivisionEditor*>(pane(2));
  }
  /// A new division of the kind (1 divide-by, 2 repeat, 3 manual).
  QorGeNestedGridDivision* division(int kind)
  {
    QorGeNestedGridDivision* made = doc.newDivision(nullptr);
    return made ? doc.changeDivisionKind(made, kind) : nullptr;
  }
  bool act(const KyWinAction& action)
  {
    std::string output;
    const bool done = KyWinDriver::instance().perform(action, output, last);
    EXPECT_TRUE(done) << last;
    return done;
  }
  /// Typed into the box and committed with Enter.
  void type(int box, const std::string& text)
  {
    act({"set", std::to_string(box), text});
    act({"key", "Enter"});
  }
  std::string text(int id) const { return pane(2)->GetDlgItemText(id); }
  /// The tip the pane gives for a remainder place, as its tool tip asks.
  std::string placeTip(int id) const
  {
    NMTTDISPINFOA request;
    request.hdr.code = TTN_NEEDTEXT;
    request.hdr.idFrom = reinterpret_cast<UINT_PTR>(::GetDlgItem(pane(2)->m_hWnd, id));
    request.uFlags = TTF_IDISHWND;
    pane(2)->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    return request.lpszText ? request.lpszText : "(none)";
  }
  HICON placeIcon(int id) const
  {
    return reinterpret_cast<HICON>(
        ::SendMessage(::GetDlgItem(pane(2)->m_hWnd, id), BM_GETIMAGE, IMAGE_ICON, 0));
  }
  bool enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(pane(2)->m_hWnd, id)); }
  bool visible(int id) const { return ::IsWindowVisible(::GetDlgItem(pane(2)->m_hWnd, id)); }
  int failedBefore = 0;
  std::string last;
};

} // namespace
