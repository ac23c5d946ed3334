// QorPanelsDemoTooltip.cpp - PANELDEMO Tooltip: a list of door types too
// narrow for their names, each item's tip its full name, and a button whose
// tip is the second line of its resource text.
#include "QorPanelsDemoTooltip.h"

#include <string>

#include "KyAfxControls.h"
#include "QorPanelsDemoText.h"
#include "QorUiCtrlToolTip.h"
#include "QorUiDlgBase.h"

namespace {

enum DemoTooltipText : unsigned {
  kDoorColumn = 580,
  kStylesTip = 581,
  kFirstDoor = 582,
  kDoorCount = 4,
};

constexpr UINT kTooltipTemplate = 580;
constexpr int kDoorList = 5801;
constexpr int kStylesButton = 5802;
// Wider than the list: every name is cut off at the list's edge.
constexpr int kDoorColumnWidth = 400;

class QorDemoTooltipDialog : public QorUiDlgBase {
public:
  explicit QorDemoTooltipDialog(QorAppKpx* application)
      : QorUiDlgBase(application, kTooltipTemplate)
  {
  }
  void defaultSectionName(std::string& out) const override { out = "TooltipDialog"; }
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kDoorList, mDoors); }
  BOOL OnInitDialog() override
  {
    QorUiDlgBase::OnInitDialog();
    mDoors.InsertColumn(0, qorDemoText(kDoorColumn).c_str(), LVCFMT_LEFT, kDoorColumnWidth);
    for (unsigned i = 0; i < kDoorCount; ++i)
      mDoors.InsertItem(static_cast<int>(i), qorDemoText(kFirstDoor + i).c_str());
    for (const int id : {kDoorList, kStylesButton})
      getToolTip()->addDlgItemTool(this, id, LPSTR_TEXTCALLBACK);
    return TRUE;
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    QorUiCtrlToolTip* tips = getToolTip();
    if (header->hwndFrom != tips->GetSafeHwnd() ||
        (header->code != TTN_NEEDTEXTA && header->code != TTN_NEEDTEXTW))
      return QorUiDlgBase::OnNotify(wParam, lParam, result);
    if (reinterpret_cast<HWND>(header->idFrom) == mDoors.GetSafeHwnd()) {
      tips->needListItemText(header, &mDoors, &mDoors, 0);
      return TRUE;
    }
    std::string tip = qorDemoText(kStylesTip);
    QorUiCtrlToolTip::stripToTip(tip);
    tips->answerNeedText(tip, header);
    return TRUE;
  }

private:
  CListCtrl mDoors;
};

} // namespace

void qorDemoShowTooltips(QorAppKpx* application)
{
  QorDemoTooltipDialog dialog(application);
  dialog.DoModal();
}
