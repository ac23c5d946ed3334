// QorPanelsDemoFloating.cpp - PANELDEMO Viewer Floating: a test dialog whose
// viewer toggle opens the floating viewer of the picked objects.
#include "QorPanelsDemoFloating.h"

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "QorDispRepDicts.h"
#include "QorGsDrawable.h"
#include "QorGsViewerWindowBased.h"
#include "QorStreamKymo.h"
#include "QorUiDlgFloatingViewerBased.h"

namespace {

constexpr UINT kFloatingTemplate = 500;
constexpr int kViewerToggle = 501;
constexpr int kSouthWest = 9;
constexpr UINT kFrameTemplate = 503;
constexpr int kFrameItem = 504;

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
  /// The viewer has put its configuration on the stream: the objects only.
  void drawInViewer(QorStreamKymo* stream) override
  {
    for (const KyDbObjectId& id : mIds)
      if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead); stream && entity)
        stream->drawEntity(entity.get(), true);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == WM_COMMAND && LOWORD(wParam) == kViewerToggle && HIWORD(wParam) == BN_CLICKED) {
      showViewer(IsDlgButtonChecked(kViewerToggle) == BST_CHECKED);
      return 0;
    }
    return QorUiDlgFloatingViewerBased::WindowProc(message, wParam, lParam);
  }

private:
  KyDbObjectIdArray mIds;
};

/// A window-based viewer of one entity in place of the dialog's frame.
class QorDemoFrameDialog : public QorUiDlgBase {
public:
  QorDemoFrameDialog(QorAppKpx* application, KyDbEntity* entity)
      : QorUiDlgBase(application, kFrameTemplate), mEntity(entity)
  {
  }
  void defaultSectionName(std::string& out) const override { out = "DemoFrameViewer"; }
  BOOL OnInitDialog() override
  {
    QorUiDlgBase::OnInitDialog();
    // The frame deletes itself with its window.
    auto* frame = new QorGsEntityViewerWindow;
    if (!frame->createInPlaceOf(WS_VISIBLE, this, kFrameItem)) {
      delete frame;
      return TRUE;
    }
    frame->setViewDirection(kSouthWest);
    frame->setDrawable(new QorGsViewerWindowBasedDrawable(frame));
    frame->setEntity(mEntity);
    return TRUE;
  }

private:
  KyDbEntity* mEntity;
};

} // namespace

void qorDemoShowFrameViewer(QorAppKpx* application, const KyDbObjectIdArray& ids)
{
  KyDbOpenGuard<KyDbEntity> entity(ids.front(), KyDbOpenMode::eForRead);
  if (!entity)
    return;
  QorDemoFrameDialog dialog(application, entity.get());
  dialog.DoModal();
}

void qorDemoShowFloatingViewer(QorAppKpx* application, const KyDbObjectIdArray& ids)
{
  // The drawing's configurations made first, as the viewer makes them: the
  // dialog then finds the one the viewer shows.
  if (KyDbDatabase* database = hostApplicationServices()->workingDatabase())
    QorDictDispRepConfig(database).isValid(false);
  QorDemoFloatingDialog dialog(application, ids);
  dialog.DoModal();
}
