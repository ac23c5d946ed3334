// QorPanelsDemoFloating.cpp - PANELDEMO Viewer Floating: a test dialog whose
// viewer toggle opens the floating viewer of the picked objects.
#include "QorPanelsDemoFloating.h"

#include "KyDbDatabase.h"
#include "KyGeVector3d.h"
#include "QorPanelsDemoStream.h"
#include "QorStreamKymo.h"
#include "QorUiDlgFloatingViewerBased.h"

namespace {

constexpr UINT kFloatingTemplate = 500;
constexpr int kViewerToggle = 501;
constexpr int kSouthWest = 9;

class QorDemoFloatingDialog : public QorUiDlgFloatingViewerBased {
public:
  QorDemoFloatingDialog(QorAppKpx* application, const KyDbObjectIdArray& ids)
      : QorUiDlgFloatingViewerBased(application, kFloatingTemplate), mIds(ids)
  {
    setViewDirection(kSouthWest);
  }
  void defaultSectionName(std::string& out) const override { out = "DemoFloatingViewer"; }
  BOOL OnInitDialog() override
  {
    QorUiDlgFloatingViewerBased::OnInitDialog();
    setViewerShownAndCheck(true);
    return TRUE;
  }
  void setViewerCheck(bool on) override
  {
    CheckDlgButton(kViewerToggle, on ? BST_CHECKED : BST_UNCHECKED);
  }
  void drawInViewer(QorStreamKymo* stream) override
  {
    if (stream)
      qorDemoDrawObjects(*stream, mIds, stream->database(), {0, 0, 1});
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == WM_COMMAND && LOWORD(wParam) == kViewerToggle &&
        HIWORD(wParam) == BN_CLICKED) {
      showViewer(IsDlgButtonChecked(kViewerToggle) == BST_CHECKED);
      return 0;
    }
    return QorUiDlgFloatingViewerBased::WindowProc(message, wParam, lParam);
  }

private:
  KyDbObjectIdArray mIds;
};

} // namespace

void qorDemoShowFloatingViewer(QorAppKpx* application, const KyDbObjectIdArray& ids)
{
  QorDemoFloatingDialog dialog(application, ids);
  dialog.DoModal();
}
