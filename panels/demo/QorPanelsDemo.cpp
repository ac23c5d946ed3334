// QorPanelsDemo.cpp - PANELDEMO shows the panel module's windows on the
// command line's request: a picture file in a resizable window that comes
// back where it was left, a modeless dialog with a length that rolls up to
// its caption, the distance dialog, the linetype and hatch-pattern dialogs,
// the create and modify dialogs beside a prompt that waits while the
// user works in them, the picked objects seen from a named view drawn as
// flat hidden-line line-work into the drawing, and a box mass element
// created or mass elements changed through the create and modify prompts;
// while loaded, the shown property palette names the drawing it lists.
#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdUi.h"
#include "KyGiRenderer.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "KyWinDialog.h"
#include "KyWinPaint.h"
#include "QorAppKpx.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRepConfig.h"
#include "QorDbMassElemStyle.h"
#include "QorDispRepMgr.h"
#include "QorEntityCurves.h"
#include "QorGeCustomGrid.h"
#include "QorDbLayoutGrid.h"
#include "QorEdVars.h"
#include "QorPanelsDemoAnchors.h"
#include "QorPanelsDemoCategory.h"
#include "QorPanelsDemoCells.h"
#include "QorPanelsDemoDispProps.h"
#include "QorPanelsDemoReportList.h"
#include "QorPanelsDemoConstrained.h"
#include "QorPanelsDemoControls.h"
#include "QorPanelsDemoDims.h"
#include "QorPanelsDemoDownload.h"
#include "QorPanelsDemoGridStrings.h"
#include "QorPanelsDemoGroupedList.h"
#include "QorPanelsDemoInfo.h"
#include "QorPanelsDemoInplace.h"
#include "QorPanelsDemoMass.h"
#include "QorPanelsDemoModes.h"
#include "QorPanelsDemoObjectList.h"
#include "QorPanelsDemoOptions.h"
#include "QorPanelsDemoPalette.h"
#include "QorPanelsDemoRefDocs.h"
#include "QorPanelsDemoSplit.h"
#include "QorPanelsDemoEntDisplay.h"
#include "QorPanelsDemoSection.h"
#include "QorPanelsDemoSheet.h"
#include "QorPanelsDemoMaterials.h"
#include "QorPanelsDemoObjectPages.h"
#include "QorPanelsDemoStyles.h"
#include "QorPanelsDemoViewer.h"
#include "QorPanelsDemoStream.h"
#include "QorPanelsDemoText.h"
#include "QorPanelsDemoTool.h"
#include "QorPanelsDemoTooltip.h"
#include "QorPanelsDemoWorksheets.h"
#include "QorPanelsDemoNodesBays.h"
#include "QorPanelsDemoLayerOverride.h"
#include "QorPanelsRecordHelpers.h"
#include "QorPanelsServices.h"
#include "QorRegistryInfo.h"
#include "QorResourceManager.h"
#include "QorStrList.h"
#include "QorStreamExplode.h"
#include "QorStreamExtent.h"
#include "QorStreamLumoHlr.h"
#include "QorSymbolTables.h"
#include "QorUiCmd.h"
#include "QorUiDlgBase.h"
#include "QorUiDlgDist.h"
#include "QorUiDlgEasterEgg.h"
#include "QorUiDlgGenericSelect.h"
#include "QorUiDlgHatchPat.h"
#include "QorUiDlgLayer.h"
#include "QorUiDlgLtype.h"
#include "QorUiDlgObjDialogs.h"
#include "QorUiDlgSmall.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiDlgWildcard.h"
#include "QorUiDynamicControlsManager.h"
#include "QorUiPicture.h"
#include "QorUiPrBase.h"
#include "QorUiPrompt.h"
#include "QorVerbixServices.h"

// Null until the constructor of gDemoLifetime fills it in. QorPanelsDemoApp passes the handle to
// its base while it is constructed, so it has to be set before the application object is made.
KyModuleHandle gQorPanelsDemoModule = nullptr;

namespace {

constexpr const char* kDemoName = "QorPanelsDemo";
constexpr int kPictureTemplate = 100;
constexpr int kPictureFrame = 1001;
// The picture window's placement is written under this key in OnCancel and read under it in
// open(); both must use the same key, or the window forgets where it was left.
constexpr const char* kPlacementKey = "Dialogs\\QorPanelsDemo-Picture";

// Ids of the strings qorDemoText loads. Some are reached by arithmetic rather than by name:
// kModeEnd plus a mode from 0 to 3 gives 18 to 21, and countedWord adds one to get a plural. Those
// runs have to stay consecutive when ids are added or moved.
enum DemoText : unsigned {
  kCommandName = 1,
  kShowPrompt = 2,
  kFilePrompt = 3,
  kUnreadable = 4,
  kShown = 5,
  kWallLength = 6,
  kWallLengthIs = 7,
  kDistanceIs = 8,
  kFolderTitle = 9,
  kFolderIs = 10,
  kNoFolder = 11,
  kProgressText = 12,
  kProgressDone = 13,
  kProgressCancelled = 14,
  kDialogPrompt = 15,
  kDialogAsks = 16,
  kDialogClosed = 17,
  kModeEnd = 18,
  // 19 to 21: the other modes' words, after kModeEnd.
  kLinetypeIs = 22,
  kNoLinetype = 23,
  kHatchIs = 24,
  kViewPrompt = 25,
  kUnknownView = 26,
  kHiddenColorPrompt = 27,
  kSelectPrompt = 28,
  kLineWorkDrawn = 29,
  kLineWorkNothing = 30,
  kLineWorkFailed = 31,
  kLineWord = 32, // 33: its plural, 34 and 35: object and objects
  kLineWorkCancelled = 36,
  kLayerIs = 80,
  kNoLayer = 81,
  kBlockIs = 82,
  kNoBlock = 83,
  kNameIs = 84,
  kNoName = 85,
  kWildcardIs = 86,
  kNoWildcard = 87,
  kCopyTitle = 88,
  kCopyIs = 89,
  kNoCopy = 90,
  kGridAdded = 125,
  kNoGrid = 126,
};
constexpr int kPanelTemplate = 110;
constexpr int kWallLengthBox = 1101;

QorRegistryInfo* demoSettings();

/// The picture in a window that keeps its frame filling it as it is resized.
class QorDemoPictureWindow : public CDialog, public QorUiDynamicControlsManager {
public:
  // Makes the C++ object alone; the window itself is created by open() at the first show().
  QorDemoPictureWindow() : CDialog(kPictureTemplate) {}
  ~QorDemoPictureWindow() override
  {
    // Done here rather than left to the base destructors: while this body runs the object is still
    // a QorDemoPictureWindow with mPicture alive, so messages sent during DestroyWindow still find
    // their handlers and the picture.
    destroyDynamicControls();
    if (GetSafeHwnd())
      DestroyWindow();
  }
  /// Opens the window the first time; shows the picture, which the holder
  /// gives up.
  bool show(std::unique_ptr<QorUiPicture> picture, const std::string& caption)
  {
    // The window is created once. OnCancel merely hides it, so a later picture takes over the same
    // window at the same place. When creation fails, the picture passed in is freed with the
    // parameter and mPicture stays as it was.
    if (!GetSafeHwnd() && !open())
      return false;
    // The assignment frees the picture shown before. Nothing is repainted by that alone, which is
    // why the frame is invalidated below; its repainting comes back to onDrawItem.
    mPicture = std::move(picture);
    SetWindowText(caption.c_str());
    ShowWindow(SW_SHOW);
    InvalidateRect(GetDlgItem(kPictureFrame)->GetSafeHwnd(), nullptr, TRUE);
    return true;
  }

protected:
  // Closing hides the window instead of ending the dialog, so the base's OnCancel isn't called.
  // The placement is stored before the window is hidden; with no settings at hand it is just
  // hidden.
  void OnCancel() override
  {
    if (QorRegistryInfo* settings = demoSettings())
      saveWindowPlacement(this, *settings, kPlacementKey);
    ShowWindow(SW_HIDE);
  }
  LRESULT onSize(WPARAM kind, LPARAM)
  {
    // WM_SIZE carries the kind of sizing (restored, minimized, maximized) in its first parameter,
    // which the layout manager gets along with the event.
    onDynamicSize(static_cast<int>(kind));
    return 0;
  }
  LRESULT onGetMinMaxInfo(WPARAM, LPARAM info)
  {
    // The second parameter points to the system's own MINMAXINFO, so limits the layout manager
    // writes there take effect without being copied back.
    onDynamicGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(info));
    return 0;
  }
  // The frame is drawn by its owner: the picture scaled to fill it.
  LRESULT onDrawItem(WPARAM, LPARAM lParam)
  {
    // WM_DRAWITEM comes to the dialog as the parent of the owner-drawn control. FALSE for any
    // control but the frame says that the message wasn't handled here.
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (!item || item->CtlID != kPictureFrame)
      return FALSE;
    // The order matters: the white ground shows wherever the picture paints nothing, and alone
    // when there is no picture, while the black border goes on last so that the picture can't
    // cover it.
    FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (mPicture)
      mPicture->render(item->hDC, &item->rcItem);
    FrameRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()

private:
  bool open()
  {
    // Resource lookup is switched to this module until the function returns; otherwise template
    // 100 would be looked for in the module whose state is current, which may be the host's.
    AFX_MANAGE_STATE(kyAfxModuleState(kDemoName));
    if (!Create(kPictureTemplate))
      return false;
    // The controls are registered while the window still has its template size. The placement
    // restored at the end may resize the window, and the controls can follow that only if they are
    // known by then: the frame stretches both ways, the button keeps to the far edges.
    initDynamicControls(this, kBoth, true, nullptr);
    addDynamicControl(GetDlgItem(kPictureFrame), kStretch, kStretch);
    addDynamicControl(GetDlgItem(IDCANCEL), kFollowFarEdge, kFollowFarEdge);
    // A stored placement that is damaged or cut short leaves the window where it opened.
    if (QorRegistryInfo* settings = demoSettings())
      restoreWindowPlacement(this, *settings, kPlacementKey, 0);
    return true;
  }
  // Owned by the window and replaced at each successful show(). It is null before the first one,
  // which onDrawItem allows for.
  std::unique_ptr<QorUiPicture> mPicture;
};

BEGIN_MESSAGE_MAP(QorDemoPictureWindow, CDialog)
ON_MESSAGE(WM_SIZE, onSize)
ON_MESSAGE(WM_GETMINMAXINFO, onGetMinMaxInfo)
ON_MESSAGE(WM_DRAWITEM, onDrawItem)
END_MESSAGE_MAP()

std::unique_ptr<QorDemoPictureWindow> gPictureWindow;

// The file is loaded and checked before the window is touched, so an unreadable file leaves the
// window and the picture it shows as they were.
void showPicture()
{
  QorUiPrString ask(qorDemoText(kFilePrompt).c_str(), 1);
  if (ask.acquire() != kQorPromptValue)
    return;
  const std::string& file = ask.value();
  auto picture = std::make_unique<QorUiPicture>();
  if (!picture->load(file.c_str()) || !picture->hasPicture()) {
    kyutPrintf(qorDemoText(kUnreadable).c_str(), file.c_str());
    return;
  }
  // A memory device context compatible with the screen is enough to turn the picture's size into
  // pixels. The size is taken now because show() takes the picture away and leaves the local
  // pointer null.
  HDC screen = CreateCompatibleDC(nullptr);
  const long wide = picture->pixelWidth(screen), high = picture->pixelHeight(screen);
  DeleteDC(screen);
  if (!gPictureWindow)
    gPictureWindow = std::make_unique<QorDemoPictureWindow>();
  // Keeps what follows the last slash or backslash: "pics/plan.bmp" gives "plan.bmp". With no
  // separator find_last_of returns npos, and npos + 1 wraps to 0, so the whole text is kept.
  const std::string name = file.substr(file.find_last_of("/\\") + 1);
  if (gPictureWindow->show(std::move(picture), name))
    kyutPrintf(qorDemoText(kShown).c_str(), name.c_str(), wide, high);
}

QorAppKpx* demoApp();

/// A modeless dialog on the dialog base: a wall length, kept where the user
/// left the dialog; unpinned, it rolls up to its caption while the mouse is elsewhere.
class QorDemoPanelDialog : public QorUiDlgBase {
public:
  QorDemoPanelDialog()
      : QorUiDlgBase(demoApp(), kPanelTemplate),
        mLength(qorDemoText(kWallLength).c_str(), QorEditBoxDist::kPositive)
  {
    // The length a newly opened dialog starts with. Unlike the create and modify dialogs, this one
    // doesn't share gDemoWallLength, so an entered length is not carried over to the next opening.
    mLength.setValue(120, false);
  }
  void defaultSectionName(std::string& out) const override { out = "PanelDialog"; }
  bool canRollUp() const override { return true; }
  void DoDataExchange(CDataExchange* dx) override { qorDdxEditBox(dx, kWallLengthBox, mLength); }
  void OnOK() override
  {
    // UpdateData runs DoDataExchange to read the box; if that fails the dialog stays open and
    // nothing is printed. The length is printed before the base's OnOK, because the dialog was set
    // to delete itself and mLength may be gone once the base has closed it.
    if (!UpdateData(TRUE))
      return;
    kyutPrintf(qorDemoText(kWallLengthIs).c_str(), mLength.valueText().c_str());
    QorUiDlgBase::OnOK();
  }

private:
  QorEditBoxDist mLength;
};

// A window handle is kept rather than a pointer to the dialog: the dialog deletes itself, which
// would leave a pointer dangling, whereas IsWindow can tell that the handle no longer names a
// window.
HWND gPanelDialog = nullptr;

void showPanelDialog()
{
  // One panel dialog at a time: asking again while it is open brings the open one forward.
  // IsWindow is false for the null handle, so the first call passes through.
  if (IsWindow(gPanelDialog)) {
    SetActiveWindow(gPanelDialog);
    return;
  }
  // On the heap, since the dialog outlives this function. Once its window exists it owns itself
  // through the auto-delete setting; when Create fails there is no window to end it, so it is
  // deleted by hand.
  auto* dialog = new QorDemoPanelDialog;
  dialog->setAutoDelete(true);
  if (!dialog->Create(kPanelTemplate)) {
    delete dialog;
    return;
  }
  dialog->applyShowCmd(false);
  gPanelDialog = dialog->m_hWnd;
}

// Called on unloading and again from the destructor of QorPanelsDemoLifetime. The handle is
// cleared, so the second call finds nothing to destroy.
void closePanelDialog()
{
  if (IsWindow(gPanelDialog))
    DestroyWindow(gPanelDialog);
  gPanelDialog = nullptr;
}

/// The wall length the create and modify dialogs show and set.
double gDemoWallLength = 120;
constexpr int kCreateTemplate = 120;
constexpr int kModifyTemplate = 121;
constexpr int kDemoWallBox = 1201;

/// Binds the wall length box; a length accepted goes to the demo at once, so
/// the prompt has it even once OK has closed the dialog.
void exchangeDemoWall(CDataExchange* dx, QorEditBoxDist& box)
{
  qorDdxEditBox(dx, kDemoWallBox, box);
  // Stores just on the way from the box to the program, and when the box has a window and isn't
  // empty. A box left empty therefore keeps the length accepted before.
  if (dx->m_bSaveAndValidate && box.GetSafeHwnd() && !box.empty)
    gDemoWallLength = box.value();
}

class QorDemoCreateDialog : public QorUiDlgObjCreate {
public:
  QorDemoCreateDialog()
      : QorUiDlgObjCreate(demoApp(), kCreateTemplate, 0),
        mLength(qorDemoText(kWallLength).c_str(), QorEditBoxDist::kPositive)
  {
    // Starts from the shared length, so a dialog opened later shows what was accepted last,
    // whether in a create or in a modify dialog.
    mLength.setValue(gDemoWallLength, false);
    // Kept with every create dialog's place while the user's setting allows it.
    setUseCommonSettings(true);
  }
  void defaultSectionName(std::string& out) const override { out = "CreateDialog"; }
  void DoDataExchange(CDataExchange* dx) override
  {
    QorUiDlgObjCreate::DoDataExchange(dx);
    exchangeDemoWall(dx, mLength);
  }
  // The opposite of applyToPrompt: puts the shared length back into the box.
  void loadFromPrompt() override { mLength.setValue(gDemoWallLength, false); }
  // UpdateData leads through DoDataExchange to exchangeDemoWall, which stores the length in
  // gDemoWallLength, where the prompt reads it. There is no separate copying to do here.
  void applyToPrompt() override { UpdateData(TRUE); }

private:
  QorEditBoxDist mLength;
};

// Follows the create dialog but overrides neither loadFromPrompt nor applyToPrompt: the prompt
// takes nothing from it, and its length reaches gDemoWallLength through the data exchange alone.
class QorDemoModifyDialog : public QorUiDlgObjModify {
public:
  QorDemoModifyDialog()
      : QorUiDlgObjModify(demoApp(), kModifyTemplate, {}),
        mLength(qorDemoText(kWallLength).c_str(), QorEditBoxDist::kPositive)
  {
    mLength.setValue(gDemoWallLength, false);
  }
  void defaultSectionName(std::string& out) const override { out = "ModifyDialog"; }
  void DoDataExchange(CDataExchange* dx) override
  {
    QorUiDlgObjModify::DoDataExchange(dx);
    exchangeDemoWall(dx, mLength);
  }

private:
  QorEditBoxDist mLength;
};

/// The prompt waits while the user works in the dialog, until a button
/// wakes it ("DBOX" queued) or the dialog goes.
void waitForDialog(HWND dialog)
{
  // May be null when no drawing is current; the lambda below then lets the wait go on until the
  // dialog itself is gone.
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  KyWinModalPump pump;
  pump.what = "dialog " + std::to_string(kyWinDialogTemplateId(dialog));
  // The wait ends as soon as text is queued for the command line, so that the prompt can read it.
  // The document pointer is captured by value because the lambda is stored in the pump.
  pump.running = [document] { return !document || !document->hasQueuedText(); };
  // With nothing left for the user to do the dialog is cancelled.
  pump.cancel = [dialog] { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); };
  pump.dialogKeys = true;
  kyWinPumpModal(dialog, pump);
}

/// The prompt beside a create or modify dialog: takes the dialog's values
/// with `takeValues` while it lives and says what each button asked, until
/// OK (mode 0) or Cancel ends it.
void promptBesideDialog(HWND dialog, const std::shared_ptr<const int>& mode,
                        const std::function<void()>& takeValues)
{
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  for (;;) {
    waitForDialog(dialog);
    // Both conditions are needed. A button may queue the wake word and close the dialog at once;
    // with the window gone but text still queued, the word must first be read below. A dialog gone
    // with nothing queued was closed without an answer.
    if (!IsWindow(dialog) && (!document || !document->hasQueuedText())) {
      kyutPrintf("%s", qorDemoText(kDialogClosed).c_str());
      return;
    }
    QorUiPrString ask(qorDemoText(kDialogPrompt).c_str(), 0);
    // Giving up at the prompt ends the dialog too, so that it isn't left open with no prompt to
    // serve it.
    if (ask.acquire() != kQorPromptValue) {
      if (IsWindow(dialog))
        DestroyWindow(dialog);
      return;
    }
    // Any other text typed at the prompt is dropped and the wait starts again.
    if (ask.value() != kQorDialogWakeWord)
      continue;
    // The callback reaches into the dialog object, which may no longer exist once its window is
    // gone. Nothing is lost then: exchangeDemoWall stored the length when the dialog accepted it.
    if (IsWindow(dialog))
      takeValues();
    // The mode is held through a shared pointer, so it can be read after the dialog has gone. It
    // picks one of four texts: mode 2 gives id 20, while a value outside 0 to 3, such as 7, falls
    // back to id 18.
    const int shown = *mode >= 0 && *mode <= 3 ? *mode : 0;
    // This edit box never gets a window; it serves to write the length in the same form the
    // dialogs show it.
    QorEditBoxDist format(qorDemoText(kWallLength).c_str(), QorEditBoxDist::kAny);
    format.setValue(gDemoWallLength, false);
    kyutPrintf(qorDemoText(kDialogAsks).c_str(), qorDemoText(kModeEnd + shown).c_str(),
               format.valueText().c_str());
    // Mode 0 is OK and ends the prompt. After the other modes the loop goes back to waiting, with
    // the dialog still usable if it is open.
    if (*mode == 0)
      return;
  }
}

/// The create prompt takes the new wall's values from its dialog; the modify
/// dialog applies its own.
void takeDialogValues(QorUiDlgObjCreate& dialog)
{
  // Which of the two overloads runs is settled at compile time by the dialog type given to
  // runBesidePrompt; a further dialog type needs an overload that accepts it.
  dialog.applyToPrompt();
}
void takeDialogValues(QorUiDlgObjModify&) {}

template <class Dialog> void runBesidePrompt()
{
  // The dialog is deleted here in one case only, when creation failed before there was a window.
  // Once a window exists, ending the window is what ends the dialog, so a half-made one gets
  // DestroyWindow instead of delete.
  auto* dialog = new Dialog;
  if (!dialog->createModeless()) {
    if (!dialog->GetSafeHwnd())
      delete dialog;
    else
      dialog->DestroyWindow();
    return;
  }
  // The controls are filled and enabled before applyShowCmd, so that the user doesn't see them
  // unprepared.
  dialog->initControls();
  dialog->enableControls();
  dialog->applyShowCmd(false);
  // The mode handle is fetched while the dialog certainly lives, and shared from then on. The
  // lambda holds a bare pointer, which is why promptBesideDialog calls it only after testing the
  // window.
  promptBesideDialog(dialog->m_hWnd, dialog->applyModeHandle(),
                     [dialog] { takeDialogValues(*dialog); });
}

void askDistance()
{
  // The distance is a member of the dialog object, so it can still be read after DoModal has
  // closed the window.
  QorUiDlgDist dialog(nullptr);
  if (dialog.DoModal() == IDOK)
    kyutPrintf(qorDemoText(kDistanceIs).c_str(), dialog.distance.valueText().c_str());
}

void chooseFolder()
{
  QorUiDlgPathBrowser browser(nullptr, qorDemoText(kFolderTitle).c_str());
  if (browser.DoModal() == IDOK)
    kyutPrintf(qorDemoText(kFolderIs).c_str(), browser.getPath().c_str());
  else
    kyutPrintf("%s", qorDemoText(kNoFolder).c_str());
}

void showProgress()
{
  QorUiDlgProgressCancel progress;
  progress.setRange(100);
  if (!progress.create(nullptr))
    return;
  progress.setText(qorDemoText(kProgressText).c_str());
  // Eleven steps, 0 to 100 by tens. The cancel button is looked at after each one, so a cancel
  // noticed at the fourth step is reported with 30.
  for (int done = 0; done <= 100; done += 10) {
    progress.stepTo(done);
    if (progress.isCancelled()) {
      kyutPrintf(qorDemoText(kProgressCancelled).c_str(), done);
      return;
    }
  }
  kyutPrintf("%s", qorDemoText(kProgressDone).c_str());
}

/// The linetype dialog over the working drawing: a linetype chosen from a
/// file is loaded into the drawing.
void chooseLinetype()
{
  QorUiDlgLtype dialog(nullptr, 0, nullptr);
  // OK alone isn't enough: with no linetype selected the id is null, and that is reported like a
  // cancel.
  if (dialog.DoModal() == IDOK && !dialog.getSelectedId().isNull())
    kyutPrintf(qorDemoText(kLinetypeIs).c_str(), dialog.getSelectedName().c_str(),
               dialog.getFileName().c_str());
  else
    kyutPrintf("%s", qorDemoText(kNoLinetype).c_str());
}

/// Says the answer of a dialog: the text with the chosen value, or the other text.
void sayChosen(bool chosen, unsigned chosenText, const std::string& value, unsigned otherText)
{
  // The chosen text is itself the format and needs a place for one string. The other text goes
  // through "%s", so a percent sign in it is printed and not read as a format.
  if (chosen)
    kyutPrintf(qorDemoText(chosenText).c_str(), value.c_str());
  else
    kyutPrintf("%s", qorDemoText(otherText).c_str());
}

void chooseLayer()
{
  QorUiDlgLayer dialog(nullptr, false);
  // The dialog opens with the drawing's current layer selected, so a plain OK answers with that
  // one.
  dialog.selectById(qorWorkingDatabase()->clayer());
  const bool chosen = dialog.DoModal() == IDOK && !dialog.getSelectedId().isNull();
  sayChosen(chosen, kLayerIs, dialog.getSelectedName(), kNoLayer);
}

void chooseBlock()
{
  QorUiDlgBlockSelect dialog(nullptr, KyDbObjectId());
  dialog.setDatabase(qorWorkingDatabase());
  const bool chosen = dialog.DoModal() == IDOK && !dialog.getSelectedId().isNull();
  sayChosen(chosen, kBlockIs, dialog.getSelectedName(), kNoBlock);
}

/// A new name, refused when a layer of the drawing has it.
void askSymbolName()
{
  // The table's names come as pairs of name and id, while the dialog wants plain names, so they
  // are copied over until getAt finds no entry at the index. The list is handed over by address
  // and is declared before the dialog, so it outlives it.
  QorStrObjIdList layers;
  qorGetSymbolTableNames(KyDbLayerTableRecord::desc(), layers, true, qorWorkingDatabase());
  QorStrListUnsorted inUse;
  QorRmCString name;
  KyDbObjectId id;
  for (int i = 0; layers.getAt(i, name, id); ++i)
    inUse.add(name.c_str());
  QorUiDlgSymbolName dialog;
  dialog.setNamesInUse(&inUse);
  const bool given = dialog.DoModal() == IDOK;
  sayChosen(given, kNameIs, dialog.nameBox.name(), kNoName);
}

/// A copy of the standard mass-element style under the name the user confirms.
void copyStyle()
{
  KyDbDatabase* database = qorWorkingDatabase();
  QorDictMassElemStyle styles(database);
  KyDbObjectId copy;
  std::string name;
  // The name is read back from the dictionary by the new record's id, since the user may have
  // changed it in the dialog. The && keeps the lookup from running with a null id after a
  // cancelled copy.
  const bool copied = qorCopyDictRecordAs(qorDemoText(kCopyTitle).c_str(), &styles,
                                          qorStandardMassElemStyleId(database), copy) &&
                      styles.nameAt(copy, name) == Kymo::eOk;
  sayChosen(copied, kCopyIs, name, kNoCopy);
}

/// A new custom layout grid made of the lines and arcs of the picked objects.
void addGridSegments()
{
  // The grid is given away with std::move, so the local pointer is empty afterwards. What was made
  // is reached again through the id, opened for reading just to count its segments.
  auto grid = std::make_unique<QorDbLayoutGrid2d>();
  grid->gridImp()->setShapeType(QorImpLayoutGrid2d::kCustom);
  KyDbObjectId id;
  if (qorAddGridSegmentsFromEntities(std::move(grid), id) != 0) {
    kyutPrintf("%s", qorDemoText(kNoGrid).c_str());
    return;
  }
  KyDbOpenGuard<QorDbLayoutGrid2d> added(id, KyDbOpenMode::eForRead);
  // Null when the grid can't be opened or holds no custom grid; the message then says 0 segments.
  const QorGeCustomGrid* custom = added ? added->gridImp()->customGrid() : nullptr;
  kyutPrintf(qorDemoText(kGridAdded).c_str(), custom ? custom->segmentCount() : 0);
}

void askWildcard()
{
  QorUiDlgWildcard dialog;
  // OK with wildcards switched off counts as no wildcard, whatever text the dialog holds.
  const bool given = dialog.DoModal() == IDOK && dialog.getUseWildcards();
  sayChosen(given, kWildcardIs, dialog.getWildcard(), kNoWildcard);
}

void editHatchPattern()
{
  QorUiDlgHatchPat dialog(nullptr);
  if (dialog.DoModal() == IDOK)
    kyutPrintf(qorDemoText(kHatchIs).c_str(), dialog.patternType(), dialog.patternName().c_str(),
               dialog.isDouble() ? 1 : 0);
}

/// The word of the text, its plural one text further on when the count isn't one.
std::string countedWord(unsigned singular, std::size_t count)
{
  // With kLineWord, a count of 1 gives text 32, and 0 or 5 give text 33. The plural must therefore
  // keep the id right after its singular.
  return qorDemoText(count == 1 ? singular : singular + 1);
}

bool demoWordIs(const std::string& text, const char* word)
{
  // Only the user's text is lowered, so `word` has to be given in lower case. The lengths must
  // agree as well: "HIDDEN" matches "hidden", "hid" doesn't. The cast matters because tolower is
  // undefined for negative character values.
  return std::ranges::equal(text, std::string_view(word), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

/// The view word, after any "Hidden" answers that each name a colour whose
/// hidden lines are kept; false when the user gave up or named no view.
bool askHiddenLineView(KyGiNamedView& view, std::vector<KyCmColor>& hiddenColors)
{
  // Answering Hidden, 1, Hidden, 3, front gives two colours and the front view. An unknown view
  // ends the command instead of asking again, and `view` is written only when a view was
  // recognised.
  while (true) {
    QorUiPrString ask(qorDemoText(kViewPrompt).c_str(), 0);
    if (ask.acquire() != kQorPromptValue)
      return false;
    if (demoWordIs(ask.value(), "hidden")) {
      QorUiPrInt color(qorDemoText(kHiddenColorPrompt).c_str(), nullptr, 0);
      color.setRange(1, 255);
      if (color.acquire() != kQorPromptValue)
        return false;
      KyCmColor kept;
      kept.setColorIndex(std::uint16_t(color.value()));
      hiddenColors.push_back(kept);
      continue;
    }
    const auto named = kygiParseView(ask.value());
    if (!named) {
      kyutPrintf(qorDemoText(kUnknownView).c_str(), ask.value().c_str());
      return false;
    }
    view = *named;
    return true;
  }
}

/// The share of the progress bar the drawing of the objects takes; the
/// stream's clean-up goes on from its end to the bar's end.
constexpr int kLineWorkDrawingShare = 200;
constexpr int kLineWorkProgressEnd = 300;

/// The objects as the drawing's display configuration in force shows them
/// seen along the direction (target to eye); with a progress window, each
/// object steps it and false says the user cancelled.
bool drawObjects(QorStreamKymo& stream, const std::vector<KyDbObjectId>& ids, KyDbDatabase* db,
                 const KyGeVector3d& direction, QorUiDlgProgressCancel* progress = nullptr)
{
  // Without a database there is no manager, the configuration id stays null and no object is
  // drawn. The result is still true, since false is kept for a cancel; callers notice an empty
  // drawing by other means.
  QorDispRepMgr* manager = db ? QorCoreServices::instance()->dispRepMgr(db) : nullptr;
  KyDbObjectId configurationId;
  if (manager)
    manager->currentConfigurationId(configurationId);
  KyDbOpenGuard<QorDbDispRepConfig> configuration(configurationId, KyDbOpenMode::eForRead);
  bool cancelled = false;
  // Pushed before the configuration is entered and popped after it is left. The loop ends on a
  // cancel through its condition and not by returning, so both are undone on every path and the
  // stream can be used again.
  stream.pushViewDirection(direction);
  if (configuration && stream.enterDisplayConfiguration(configuration.get()) == Kymo::eOk) {
    for (std::size_t i = 0; i < ids.size() && !cancelled; ++i) {
      if (progress) {
        // Multiplying before dividing keeps the integer division from giving 0 for each object.
        // Four objects step the bar to 0, 50, 100 and 150; the share's end at 200 is left to what
        // follows.
        progress->stepTo(int(kLineWorkDrawingShare * i / ids.size()));
        cancelled = progress->isCancelled();
      }
      KyDbOpenGuard<KyDbEntity> entity(ids[i], KyDbOpenMode::eForRead);
      // An object that can't be opened for reading is passed over without a message, and after a
      // cancel the one just opened isn't drawn.
      if (entity && !cancelled)
        stream.drawEntity(entity.get(), true);
    }
    stream.leaveDisplayConfiguration();
  }
  stream.popViewDirection();
  return !cancelled;
}

/// What a hidden-line run came to, for the message that ends the command.
enum class LineWorkRun { kDrawn, kNothing, kCancelled, kFailed };

/// Runs the objects through the stream into the target, the progress window
/// (when it could be opened) stepped as they are drawn and cleaned up.
LineWorkRun runHiddenLines(QorStreamLumoHlr& stream, const std::vector<KyDbObjectId>& ids,
                           KyDbDatabase* db, const KyGeVector3d& direction, bool hidden,
                           Kymo::ErrorStatus& status)
{
  QorUiDlgProgressCancel progress;
  progress.setRange(kLineWorkProgressEnd);
  // When the progress window can't be opened the pointer is null and the run goes on without it;
  // the user then has no button to cancel with.
  QorUiDlgProgressCancel* shown = progress.create(nullptr) ? &progress : nullptr;
  stream.startRendering(hidden);
  const bool drawnAll = drawObjects(stream, ids, db, direction, shown);
  // finish does the hidden-line clean-up and is skipped when the drawing was cancelled. Its own
  // false can mean a cancel, an error or no lines at all, which the tests below tell apart.
  const bool drawn = drawnAll && stream.finish(shown);
  // The status, like the captured lines, is read before releaseRendering lets go of what the run
  // holds.
  status = stream.status();
  // Lines were captured but none came out: the clean-up was cancelled.
  const bool cancelled =
      !drawnAll || (!drawn && status == Kymo::eOk && !stream.capturedLines().empty());
  stream.releaseRendering();
  if (shown) {
    progress.stepTo(kLineWorkProgressEnd);
    progress.DestroyWindow();
  }
  if (drawn)
    return LineWorkRun::kDrawn;
  if (cancelled)
    return LineWorkRun::kCancelled;
  // Reached when every object was offered to the stream and nobody cancelled: an error status
  // means failure, otherwise the objects simply gave no lines.
  return status != Kymo::eOk ? LineWorkRun::kFailed : LineWorkRun::kNothing;
}

/// The objects seen from the view, at the drawing's scale, drawn as
/// line-work into the current space beside them.
void drawHiddenLines()
{
  KyGiNamedView view = KyGiNamedView::kTop;
  std::vector<KyCmColor> hiddenColors;
  if (!askHiddenLineView(view, hiddenColors))
    return;
  QorUiPromptSelectEnt pick(qorDemoText(kSelectPrompt).c_str(), nullptr, nullptr);
  if (pick.acquire() != kQorPromptValue)
    return;
  const std::vector<KyDbObjectId> ids = pick.selection();
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  const KyGiViewParams camera = kygiNamedViewParams(view);
  // A first pass through the same drawObjects only measures. The box therefore covers what the
  // display configuration shows from this direction, and the camera and the place of the result
  // are worked out from it.
  QorStreamExtent measure(db);
  drawObjects(measure, ids, db, camera.direction);
  const QorGeExtents3d& box = measure.extents();
  // Nothing picked could be shown, so there is no box to place a camera by.
  if (!box.isValid()) {
    kyutPrintf("%s", qorDemoText(kLineWorkNothing).c_str());
    return;
  }
  const KyGePoint3d centre = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
  // The box's diagonal, but at least 1, so that a single point doesn't give a zero distance for
  // the camera. A box from (0,0,0) to (3,4,0) has size 5 and centre (1.5,2,0), and its line-work
  // is moved by 3 + 3.75 = 6.75 in x and 2 in y.
  const double size = std::max(box.minPoint().distanceTo(box.maxPoint()), 1.0);
  // The field the host's view shows, so that the results come back at its scale.
  double viewSize = 0.0;
  KyGePoint2d screen(640, 480);
  // If either variable can't be read or is not positive, all three values become the box's size.
  // The ratio of the screen is then 1 and the field a square as large as the objects' diagonal.
  if (qorGetSysVarReal("viewsize", &viewSize) != 0 || viewSize <= 0.0 ||
      qorGetSysVarPoint2d("screensize", &screen) != 0 || screen.y <= 0.0)
    viewSize = screen.y = screen.x = size;
  // Declared outside the block below because the hidden-line stream keeps writing into it by
  // address: the stream has to be gone before the results are taken out, and the target has to
  // outlive the stream.
  QorStreamExplode target(db, nullptr);
  // The line-work lies beside the objects, not through them.
  target.pushModelTransform(
      KyGeMatrix3d::translation(KyGeVector3d(box.maxPoint().x + size * 0.75, centre.y, 0.0)));
  LineWorkRun run = LineWorkRun::kNothing;
  Kymo::ErrorStatus status = Kymo::eOk;
  {
    QorStreamLumoHlr stream(db, &target);
    // The eye stands two diagonals from the centre while the box reaches at most half a diagonal,
    // so all objects lie in front of it. The field's width follows from the screen's shape: height
    // 10 on 640 by 480 gives 13.33.
    stream.setCamera(centre + camera.direction.normal() * size * 2, centre, camera.up,
                     viewSize * screen.x / screen.y, viewSize, false);
    for (const KyCmColor& color : hiddenColors)
      stream.addHiddenLineColor(color);
    // Hidden lines are asked for only when at least one colour was named for them.
    run = runHiddenLines(stream, ids, db, camera.direction, !hiddenColors.empty(), status);
  }
  if (run == LineWorkRun::kFailed)
    kyutPrintf(qorDemoText(kLineWorkFailed).c_str(), Kymo::errorStatusText(status));
  else if (run != LineWorkRun::kDrawn)
    kyutPrintf("%s",
               qorDemoText(run == LineWorkRun::kCancelled ? kLineWorkCancelled : kLineWorkNothing)
                   .c_str());
  // Without line-work the target is dropped here, and nothing is added to the current space.
  if (run != LineWorkRun::kDrawn)
    return;
  target.popModelTransform();
  // Counted before the entities are handed to the current space, for the message below. One line
  // from three objects uses texts 32 and 35, since kLineWord + 2 is the singular for objects.
  const std::size_t lines = target.newEntities().size();
  target.finishIntoCurrentSpace();
  kyutPrintf(qorDemoText(kLineWorkDrawn).c_str(), int(lines), countedWord(kLineWord, lines).c_str(),
             int(ids.size()), countedWord(kLineWord + 2, ids.size()).c_str());
}

void panelDemo()
{
  // The words stand twice, before and after the underscore, in the same order. A new choice has to
  // go into both halves and get a branch in the chain below; without a branch it would be accepted
  // and do nothing.
  QorUiPrKeyWord ask(
      qorDemoText(kShowPrompt).c_str(),
      "Picture Dialog Dist Folder Progress Ltype Hatch Layer Block Symbol Wildcard "
      "CopyStyle CreateDialog Modify ModifyDialog HiddenLines CreateBox Info Constrained Dims "
      "Styles Names GridSegments Controls GridStrings Split Download Credits GroupedList Stream "
      "Category ObjectList RefDocs Cells Modes InplaceEdit CmdString Description Notes Section ReportList Viewer "
      "NodesBays LayerOverride Sheet StyleSheet Kymo Materials Anchor AnchorSheet DispProps BlockRef ClipVol Classify EntDisplay GenerateSection Tooltip "
      "_Picture Dialog Dist Folder Progress Ltype Hatch Layer Block Symbol Wildcard "
      "CopyStyle CreateDialog Modify ModifyDialog HiddenLines CreateBox Info Constrained Dims "
      "Styles Names GridSegments Controls GridStrings Split Download Credits GroupedList Stream "
      "Category ObjectList RefDocs Cells Modes InplaceEdit CmdString Description Notes Section ReportList Viewer "
      "NodesBays LayerOverride Sheet StyleSheet Kymo Materials Anchor AnchorSheet DispProps BlockRef ClipVol Classify EntDisplay GenerateSection Tooltip");
  const int answer = ask.acquire();
  // The keyword can be null, and a std::string must not be built from null, so this test comes
  // before the copy.
  if ((answer != kQorPromptKeyword && answer != kQorPromptValue) || !ask.keyword())
    return;
  // As a std::string the comparisons below look at the text and not at pointers. They match whole
  // words, so "Anchor" and "AnchorSheet" can be tested in either order.
  const std::string word = ask.keyword();
  if (word == "Picture")
    showPicture();
  else if (word == "Dialog")
    showPanelDialog();
  else if (word == "Dist")
    askDistance();
  else if (word == "Folder")
    chooseFolder();
  else if (word == "Progress")
    showProgress();
  else if (word == "Ltype")
    chooseLinetype();
  else if (word == "Hatch")
    editHatchPattern();
  else if (word == "Layer")
    chooseLayer();
  else if (word == "Block")
    chooseBlock();
  else if (word == "Symbol")
    askSymbolName();
  else if (word == "Wildcard")
    askWildcard();
  else if (word == "CopyStyle")
    copyStyle();
  else if (word == "CreateDialog")
    runBesidePrompt<QorDemoCreateDialog>();
  else if (word == "ModifyDialog")
    runBesidePrompt<QorDemoModifyDialog>();
  else if (word == "HiddenLines")
    drawHiddenLines();
  else if (word == "CreateBox")
    qorDemoCreateBox(demoApp());
  else if (word == "Modify")
    qorDemoModifyMassElements(demoApp());
  else if (word == "Info")
    qorDemoShowDrawingInfo();
  else if (word == "Constrained")
    qorDemoPlaceConstrained();
  else if (word == "Dims")
    qorDemoPlaceDims();
  else if (word == "Styles")
    qorDemoEditStyles();
  else if (word == "Names")
    qorDemoMarkStyleNames();
  else if (word == "GridSegments")
    addGridSegments();
  else if (word == "Controls")
    qorDemoEditWithControls(demoApp());
  else if (word == "GridStrings")
    qorDemoShowGridStrings();
  else if (word == "Split")
    qorDemoShowSplit(demoSettings());
  else if (word == "Download")
    qorDemoDownload();
  else if (word == "Credits")
    QorUiDlgEasterEgg(nullptr).DoModal();
  else if (word == "GroupedList")
    qorDemoShowGroupedList(demoApp());
  else if (word == "Stream")
    qorDemoStream();
  else if (word == "Category")
    qorDemoShowCategory(demoApp());
  else if (word == "ObjectList")
    qorDemoEditObjectList(demoApp());
  else if (word == "RefDocs")
    qorDemoShowRefDocs();
  else if (word == "Cells")
    qorDemoShowCells(demoApp());
  else if (word == "Modes")
    qorDemoPlaceModes();
  else if (word == "InplaceEdit")
    qorDemoInplaceEdit();
  else if (word == "CmdString")
    qorDemoEditCommandString();
  else if (word == "Description" || word == "Notes")
    qorDemoEditObjectText(word == "Notes");
  else if (word == "Section")
    qorDemoGenerateSection();
  else if (word == "ReportList")
    qorDemoShowReportList(demoApp());
  else if (word == "Viewer")
    qorDemoShowViewer(demoApp());
  else if (word == "NodesBays")
    qorDemoEditNodesBays();
  else if (word == "LayerOverride")
    qorDemoEditLayerOverride();
  else if (word == "Sheet")
    qorDemoShowSheet(demoApp());
  else if (word == "StyleSheet")
    qorDemoShowStyleSheet(demoApp());
  else if (word == "Kymo")
    qorDemoShowKymoSheet();
  else if (word == "Materials")
    qorDemoShowMaterials(demoApp());
  else if (word == "AnchorSheet")
    qorDemoShowAnchorSheet(demoApp());
  else if (word == "Anchor")
    qorDemoEditAnchors();
  else if (word == "DispProps")
    qorDemoShowDispProps();
  else if (word == "BlockRef")
    qorDemoShowBlockRefSheet(demoApp());
  else if (word == "ClipVol")
    qorDemoShowClipVolSheet(demoApp());
  else if (word == "Classify")
    qorDemoShowClassifySheet(demoApp());
  else if (word == "EntDisplay")
    qorDemoShowEntDisplay();
  else if (word == "GenerateSection")
    qorDemoGenerateSectionFromLine();
  else if (word == "Tooltip")
    qorDemoShowTooltips(demoApp());
}

class QorPanelsDemoCmd : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack*, const char*) override
  {
    addCommand("PANELDEMO", kCommandName, panelDemo, KyEd::kModal | KyEd::kUsePickSet);
    // The last text lists the command's prompts, one to a line. They are written out here and not
    // loaded through qorDemoText, so a prompt changed in the resources has to be changed here by
    // hand.
    kyedSetCommandHelp(
        "PANELDEMO",
        "Shows what the panel module builds: a picture, its dialogs, prompts beside dialogs, "
        "hidden-line line-work, mass elements, the drawing's information, an object whose "
        "grips each keep to a constraint, one whose grips show live dimensions, split views, files downloaded behind a progress window, the credits and "
        "the grouped list, the category control, the object list, a mass element's reference documents, the grid cells, the mass elements in a report list of cells, a grip with three edit modes, an in-place edit with its floating dialog, "
        "a command string, the descriptions and notes of picked objects and the choices for a "
        "section, the embedded viewer, the nodes and bays of a layout curve or grid, the layer "
        "override of an object, the property sheets of objects and of a mass-element style and the "
        "host properties of picked entities, the materials of a mass element's components, "
        "the anchor page of picked anchored objects, the worksheet of their anchors, "
        "the display properties of a representation, the scale of block references, the "
        "dimensions and heights of clip volumes, the classifications of picked objects' "
        "styles, the entity display of a picked mass element, a section generated from a "
        "section line and the tooltips of a list and a button.",
        "Show [Picture/Dialog/Dist/Folder/Progress/Ltype/Hatch/Layer/Block/Symbol/Wildcard/"
        "CopyStyle/CreateDialog/ModifyDialog/"
        "HiddenLines/CreateBox/Modify/Info/Constrained/Dims/Styles/Names/GridSegments/GridStrings/Split/Download/Credits/GroupedList/Stream/Category/ObjectList/RefDocs/Cells/Modes/InplaceEdit/CmdString/Description/Notes/Section/ReportList/Viewer/NodesBays/LayerOverride/Sheet/StyleSheet/Kymo/Materials/Anchor/AnchorSheet/DispProps/BlockRef/ClipVol/Classify/EntDisplay/GenerateSection/Tooltip]:\nPicture file:\nDialog:\n"
        "View [top/bottom/front/back/left/right/swiso/seiso/neiso/nwiso/Hidden]:\n"
        "Colour of the hidden lines to keep (1 to 255):\nSelect objects:\n"
        "Location or [Style] <current>:\nChange [Style] <done>:\nSelect mass elements:\n"
        "Location of the constrained grips:\nLocation of the dimensioned grips:\n"
        "Source address <start>:\nDestination file:\n"
        "Stream [Bitmap/Filled/Sketch/Solid]:\nWidth in pixels:\nHeight in pixels:\n"
        "Select a mass element:\nDocument file to keep with it <done>:\n"
        "Location of the grip with three modes:\nName of the profile definition:\n"
        "Select the object at the edit point:\nSelect objects to view:\n"
        "Select a layout curve or grid:\nDirection [U/V/W] <U>:\n"
        "Select the object whose layer is overridden:\nName of the mass-element style:\n"
        "Select a mass element:\n"
        "Select anchored objects:\n"
        "Select an object to show a display representation of:\n"
        "Display representation [names] <first>:\n"
        "Select block references:\nSelect clip volumes:\nSelect objects whose style is classified:\n"
        "Select a section line:\nSelect the result to replace <new>:\n"
        "Layer key of the result <none>:");
  }
};

class QorPanelsDemoApp : public QorAppKpx {
public:
  // Reads gQorPanelsDemoModule at the moment of construction; a handle set later would not reach
  // the base.
  QorPanelsDemoApp() : QorAppKpx(kDemoName, gQorPanelsDemoModule, nullptr, nullptr) {}
  void getRequiredApps(std::vector<std::string>& apps) const override
  {
    apps.push_back("QorPanels40");
  }
  int createServices() override
  {
    // The services are brought up in a fixed order and the first nonzero result stops the start
    // and goes back to the caller. The palette is connected last, when all three are there.
    if (int result = QorCoreServices::acquire(this); result != 0)
      return result;
    if (int result = QorVerbixServices::create(this); result != 0)
      return result;
    if (int result = QorPanelsServices::create(this); result != 0)
      return result;
    qorDemoConnectPalette();
    return 0;
  }
  void destroyServices() override
  {
    // The reverse of createServices: the palette is let go first, while the services are still
    // there, and the core services go last.
    qorDemoDisconnectPalette();
    QorPanelsServices::remove(this);
    QorVerbixServices::destroy(this);
    QorCoreServices::release(this);
  }
  void addCommandGroups() override { addCommandGroup(std::make_unique<QorPanelsDemoCmd>()); }
  int initApplication() override
  {
    // What is registered here has a counterpart in unloadApplication; a new registration belongs
    // in both.
    qorDemoRegisterOptionsTab();
    qorDemoRegisterConstrained();
    qorDemoRegisterDims();
    qorDemoRegisterModes();
    qorDemoRegisterTools();
    return 0;
  }
  int unloadApplication() override
  {
    // Windows go before the registrations are undone. Their code lies in this module, so one left
    // open would receive messages for code that is no longer loaded.
    gPictureWindow.reset();
    closePanelDialog();
    qorDemoCloseDrawingInfo();
    qorDemoCloseSplit();
    qorDemoRemoveOptionsTab();
    qorDemoUnregisterConstrained();
    qorDemoUnregisterDims();
    qorDemoUnregisterModes();
    qorDemoUnregisterGridStrings();
    qorDemoUnregisterTools();
    return 0;
  }
  int onInitDialog(void* packet) override
  {
    qorDemoAddOptionsTab(this, packet);
    return 0;
  }
  int onEndDialog(void*) override
  {
    qorDemoEndOptionsTab();
    return 0;
  }
};

// Filled and emptied by gDemoLifetime. While it is null, demoApp() and demoSettings() return null
// and the entry point answers with an error.
std::unique_ptr<QorPanelsDemoApp> gDemoApp;

QorAppKpx* demoApp()
{
  return gDemoApp.get();
}

QorRegistryInfo* demoSettings()
{
  // Null without an application or without its user settings, so callers have to test the result.
  // Profile use is switched on at each call, so a placement is saved and looked up under the same
  // setting.
  QorRegistryInfo* user = gDemoApp ? gDemoApp->userRegistryInfo() : nullptr;
  if (user)
    user->setUseProfile(true);
  return user;
}

// The single object of this type ties the demo to the module: built when the module is loaded,
// destroyed when it goes. It is defined after gPictureWindow and gDemoApp, so it is destroyed
// before them and can still use both in its destructor.
struct QorPanelsDemoLifetime {
  QorPanelsDemoLifetime()
  {
    // The address of a variable in this module is enough to find the module it belongs to. This
    // has to come before the application is made, whose constructor reads the handle.
    gQorPanelsDemoModule = kyModuleHandleOf(&gQorPanelsDemoModule);
    gDemoApp = std::make_unique<QorPanelsDemoApp>();
  }
  ~QorPanelsDemoLifetime()
  {
    // Repeats part of the unloading for a module that goes without having had its unload message.
    // After a regular unload the picture window and the panel dialog are already gone, and closing
    // them again does nothing. The application goes last, so demoApp() still answers while the
    // windows close.
    qorDemoDisconnectPalette();
    gPictureWindow.reset();
    closePanelDialog();
    qorDemoCloseDrawingInfo();
    qorDemoCloseSplit();
    gDemoApp.reset();
  }
} gDemoLifetime;

} // namespace

std::string qorDemoText(unsigned id)
{
  std::string text;
  QorResourceManager::loadString(text, kDemoName, id);
  return text;
}

KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  // Messages can be answered only between the construction and the destruction of gDemoLifetime;
  // outside that span there is no handler to pass them to.
  if (!gDemoApp)
    return KyRx::kRetError;
  return static_cast<KyRx::AppRetCode>(gDemoApp->messageHandler(message, packet));
}

bool qorDemoDrawObjects(QorStreamKymo& stream, const std::vector<KyDbObjectId>& ids,
                        KyDbDatabase* db, const KyGeVector3d& direction)
{
  // No progress window is passed, so there is no way to cancel and the result is true even when
  // nothing was drawn.
  return drawObjects(stream, ids, db, direction);
}
