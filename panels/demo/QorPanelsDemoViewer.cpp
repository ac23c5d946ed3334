// QorPanelsDemoViewer.cpp - PANELDEMO Viewer: the embedded viewer in a
// dialog, showing the objects the user picked from the south-west.
#include "QorPanelsDemoViewer.h"

#include "KyDbDatabase.h"
#include "KyRxHost.h"
#include "QorGsDrawable.h"
#include "QorGsViewer.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoFloating.h"
#include "QorPanelsDemoStream.h"
#include "QorPanelsDemoText.h"
#include "QorStreamKymo.h"
#include "QorUiDlgBase.h"
#include "QorUiPrBase.h"

namespace {

// Asks which viewer to use, then which objects to show, and passes the picked ids to one of three
// viewers. In the dialog case the viewer is attached to an item of the template and given a
// drawable, which draws those ids along its current view direction each time its contents are
// asked for. Leaving the first prompt or picking nothing ends the command before a viewer opens.
enum DemoViewerText : unsigned {
  kViewerPickPrompt = 300,
  kViewerNonePicked = 301,
  kViewerClosed = 302,
  kViewerKindPrompt = 502,
};

constexpr UINT kViewerTemplate = 300;
constexpr UINT kViewerItem = 3001;
constexpr int kSouthWest = 9;

/// The picked objects as the drawing's display configuration shows them
/// along the viewer's direction.
class QorDemoViewerDrawable : public QorGsDrawable {
public:
  explicit QorDemoViewerDrawable(KyDbObjectIdArray ids) : mIds(std::move(ids)) {}
  std::uint32_t setAttributes(KyGiDrawableTraits*) override { return kDrawableNone; }
  void drawContents(QorStreamKymo* stream) override
  {
    // Nothing is drawn without a stream or while drawing is being skipped.
    if (stream && !isSkipDrawing())
      qorDemoDrawObjects(*stream, mIds, stream->database(), viewVector());
  }

private:
  KyDbObjectIdArray mIds;
};

class QorDemoViewerDialog : public QorUiDlgBase {
public:
  QorDemoViewerDialog(QorAppKpx* application, KyDbObjectIdArray ids)
      : QorUiDlgBase(application, kViewerTemplate), mIds(std::move(ids)),
        mViewer(this, true, false, false, nullptr)
  {
  }
  void defaultSectionName(std::string& out) const override { out = "ViewerDialog"; }
  BOOL OnInitDialog() override
  {
    QorUiDlgBase::OnInitDialog();
    mViewer.removeOwnerCommandItem();
    // If the viewer can't be attached, the dialog still opens, only without a drawable. TRUE
    // leaves the initial focus to the dialog manager.
    if (!mViewer.attachToDialogItem(kViewerItem, this))
      return TRUE;
    // The drawable takes its own copy of the ids, so mIds stays filled.
    mViewer.setDrawable(new QorDemoViewerDrawable(mIds));
    mViewer.initialize({}, kSouthWest, 1, false, true);
    return TRUE;
  }

private:
  KyDbObjectIdArray mIds;
  QorGsViewer mViewer;
};

/// Which viewer: the dialog (the default), the floating viewer or the frame.
std::string askViewerKind()
{
  QorUiPrKeyWordDef ask(qorDemoText(kViewerKindPrompt).c_str(), "Dialog Floating Frame", "Dialog",
                        "Dialog");
  const int answer = ask.acquire();
  // Any other answer gives an empty string, which the caller takes as a cancelled command.
  if (answer != kQorPromptKeyword && answer != kQorPromptValue)
    return {};
  // An accepted answer without a keyword falls back to the dialog.
  return ask.keyword() ? ask.keyword() : "Dialog";
}

} // namespace

void qorDemoShowViewer(QorAppKpx* application)
{
  const std::string kind = askViewerKind();
  if (kind.empty())
    return;
  const KyDbObjectIdArray picked = qorPickObjects(qorDemoText(kViewerPickPrompt).c_str());
  if (picked.empty()) {
    // The text goes through "%s", so a percent sign in the resource is printed as it stands.
    kyutPrintf("%s", qorDemoText(kViewerNonePicked).c_str());
    return;
  }
  if (kind == "Floating") {
    qorDemoShowFloatingViewer(application, picked);
  } else if (kind == "Frame") {
    qorDemoShowFrameViewer(application, picked);
  } else {
    // Every kind other than the two tested above ends here. DoModal returns only once the dialog
    // is closed, so the closing message follows it.
    QorDemoViewerDialog dialog(application, picked);
    dialog.DoModal();
  }
  kyutPrintf("%s", qorDemoText(kViewerClosed).c_str());
}
