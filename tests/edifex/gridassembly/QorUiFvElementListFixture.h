// QorUiFvElementListFixture.h - the element list shown in the component
// editor's upper pane, its items read as the user sees them and picked as
// the user picks them.
#pragma once
#include <string>

#include "QorUiFvElementList.h"
#include "QorUiFvPaneFixture.h"

namespace {

class QorUiFvElementListPaneTest : public QorUiFvPaneTest {
protected:
  using List = QorUiFvElementList;
  List* showKind(int kind)
  {
    EXPECT_EQ(doc.selectListKind(&sender, kind), 0);
    return dynamic_cast<List*>(pane(1));
  }
  HWND listWindow() const { return ::GetDlgItem(pane(1)->m_hWnd, List::kList); }
  int image(int index) const
  {
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    ::SendMessage(listWindow(), LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    return item.iImage;
  }
  std::string label(int index) const
  {
    char text[256] = {};
    LVITEM item{};
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessage(listWindow(), LVM_GETITEMTEXT, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    return text;
  }
  /// The item is clicked as the user picks it; its parameters show below.
  void pick(int index)
  {
    act({"select", std::to_string(List::kList), "#" + std::to_string(index)});
  }
};

} // namespace
