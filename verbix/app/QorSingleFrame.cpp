// QorSingleFrame.cpp - single frames and their manager.
#include "QorSingleFrame.h"

#include <vector>

#include "KyApDocManager.h"
#include "KyEdSysVar.h"
#include "KyUiHostWindows.h"

namespace {

/// The command module's own module state: frames end and go under it.
AFX_MODULE_STATE* libraryState()
{
  return kyAfxModuleState("QorVerbix40");
}

// The thick border leaves a modal frame resizable; only the minimise and maximise boxes are kept
// for modeless ones.
constexpr DWORD kModalStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr DWORD kModelessStyle = kModalStyle | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// The same value as Windows' IDCANCEL. It ends the modal loop, whose result adopt doesn't read.
constexpr int kCancelled = 2;

bool isSingleFrameClass(const CRuntimeClass* frameClass)
{
  // IsDerivedFrom also holds for QorSingleFrame itself, so the base class can be opened as it is;
  // a null class is refused here for every caller.
  return frameClass && frameClass->IsDerivedFrom(RUNTIME_CLASS(QorSingleFrame));
}

} // namespace

IMPLEMENT_DYNCREATE(QorSingleFrame, CFrameWnd)
IMPLEMENT_DYNAMIC(QorSingleFrameManager, CCmdTarget)

bool QorSingleFrame::createFrame()
{
  const RECT rect = {0, 0, 800, 600};
  CString title;
  getFrameTitle(title);
  return createFrameWindow(title, mModal ? kModalStyle : kModelessStyle, rect, kyedGetKymoFrame());
}

bool QorSingleFrame::createFrameWindow(const char* title, DWORD style, const RECT& rect,
                                       CWnd* parent)
{
  // A null class name makes MFC use its own default frame window class.
  if (!Create(nullptr, title, style, rect, parent))
    return false;
  // FALSE asks for this window's own copy of the system menu, so the deletions don't touch other
  // windows. A frame without a system menu still counts as made.
  if (CMenu* system = GetSystemMenu(FALSE))
    for (UINT command : {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
      system->DeleteMenu(command, MF_BYCOMMAND);
  return true;
}

void QorSingleFrame::getFrameTitle(CString& title)
{
  title.Empty();
}

void QorSingleFrame::setObjects(const KyDbObjectIdArray& ids, std::int32_t value)
{
  if (ids.empty())
    mObjectIds.push_back(kyedGetCurViewportObjectId());
  else
    mObjectIds = ids;
  mObjectValue = value;
}

BOOL QorSingleFrame::ContinueModal()
{
  return ::IsWindow(m_hWnd) && CFrameWnd::ContinueModal();
}

void QorSingleFrame::PostNcDestroy()
{
  {
    // The inner block puts the previous module state back before the base call, because
    // CFrameWnd::PostNcDestroy deletes this object and nothing of it may be used afterwards.
    AFX_MANAGE_STATE(libraryState());
    // The window handle is already detached here, so removeFrame only forgets the pointer and
    // doesn't destroy a second time. For a frame still in makeFrame it clears mCreating instead.
    qorSingleFrameManager().removeFrame(this);
  }
  CFrameWnd::PostNcDestroy();
}

LRESULT QorSingleFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_DESTROY: {
    AFX_MANAGE_STATE(libraryState());
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
  case WM_USER:
    return kQorSingleFrameAnswer;
  case WM_KICKIDLE:
    // Tool bars bring their buttons up to date while the frame can be used.
    if (::IsWindow(m_hWnd) && IsWindowVisible() && IsWindowEnabled())
      SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    // Zero tells MFC's modal loop that there is no more idle work until another message has come
    // in.
    return 0;
  case WM_SYSCOMMAND:
    // Windows uses the low four bits of wParam itself, so they are masked off: 0xF063 still
    // compares equal to SC_CLOSE, 0xF060.
    if (mModal && (wParam & 0xFFF0) == SC_CLOSE) {
      // Only the loop ends here. The window must outlive it, since adopt first hides the frame and
      // enables the main window, then destroys it.
      EndModalLoop(kCancelled);
      return 0;
    }
    break;
  case WM_CLOSE:
    // Covers a WM_CLOSE that didn't come through the system menu. A modeless frame goes on to the
    // base class, which destroys the window.
    if (mModal) {
      EndModalLoop(kCancelled);
      return 0;
    }
    break;
  default:
    break;
  }
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

// --- The manager -----------------------------------------------------------

QorSingleFrameManager::~QorSingleFrameManager()
{
  // A frame outliving the module would run code that is gone.
  while (!mFrames.empty())
    removeFrame(mFrames.begin()->second);
}

QorSingleFrame* QorSingleFrameManager::findFrame(const CRuntimeClass* frameClass)
{
  if (!isSingleFrameClass(frameClass))
    return nullptr;
  // The key is the exact runtime class: a live frame of a derived class isn't found under its
  // base.
  const auto found = mFrames.find(frameClass);
  if (found == mFrames.end())
    return nullptr;
  if (::IsWindow(found->second->m_hWnd))
    return found->second;
  mFrames.erase(found);
  return nullptr;
}

QorSingleFrame* QorSingleFrameManager::openFrame(const CRuntimeClass* frameClass, bool modal)
{
  if (!isSingleFrameClass(frameClass))
    return nullptr;
  // A live frame comes back as it is: `modal` isn't applied to it and it isn't told about the
  // drawings again.
  if (QorSingleFrame* live = findFrame(frameClass))
    return live;
  QorSingleFrame* frame = makeFrame(frameClass, modal);
  return frame ? adopt(frameClass, frame, Tell::everyDrawing, nullptr, 0) : nullptr;
}

QorSingleFrame* QorSingleFrameManager::openDocumentFrame(const CRuntimeClass* frameClass,
                                                         const CRuntimeClass* documentClass,
                                                         const CRuntimeClass* viewClass,
                                                         UINT resourceId, bool modal)
{
  if (!isSingleFrameClass(frameClass))
    return nullptr;
  if (QorSingleFrame* live = findFrame(frameClass))
    return live;
  auto* docTemplate = new CSingleDocTemplate(resourceId, documentClass, frameClass, viewClass);
  // The application's document manager owns the template from here on, so no path below deletes
  // it.
  AfxGetApp()->AddDocTemplate(docTemplate);
  CDocument* document = docTemplate->OpenDocumentFile(nullptr, TRUE);
  if (!document || document->GetViews().empty())
    return nullptr;
  auto* frame = dynamic_cast<QorSingleFrame*>(document->GetViews().front()->GetParentFrame());
  if (!frame)
    return nullptr;
  // The window already exists at this point, so the flag can't influence its style, and
  // beforeCreateFrame isn't called on this path as it is in makeFrame.
  frame->setModal(modal);
  return adopt(frameClass, frame, Tell::everyDrawing, nullptr, 0);
}

QorSingleFrame* QorSingleFrameManager::openFrameForObjects(const CRuntimeClass* frameClass,
                                                           bool modal, const KyDbObjectIdArray& ids,
                                                           std::int32_t value)
{
  if (!isSingleFrameClass(frameClass))
    return nullptr;
  // For a live frame the ids and the value are dropped; setObjects isn't called on it.
  if (QorSingleFrame* live = findFrame(frameClass))
    return live;
  QorSingleFrame* frame = makeFrame(frameClass, modal);
  return frame ? adopt(frameClass, frame, Tell::currentDrawing, &ids, value) : nullptr;
}

QorSingleFrame* QorSingleFrameManager::makeFrame(const CRuntimeClass* frameClass, bool modal)
{
  // CreateObject gives null for a class that can't be created dynamically; the cast then fails
  // too, and deleting null does nothing.
  CObject* made = frameClass->CreateObject();
  auto* frame = dynamic_cast<QorSingleFrame*>(made);
  if (!frame) {
    delete made;
    return nullptr;
  }
  // Must come before createFrame, which picks the window style by this flag.
  frame->setModal(modal);
  frame->beforeCreateFrame();
  // If the window is destroyed while it is being created, PostNcDestroy reaches removeFrame, which
  // clears this member before the object deletes itself. Null after createFrame therefore means
  // that `frame` is dangling.
  mCreating = frame;
  frame->createFrame();
  // A frame refused once its window existed has deleted itself with it.
  if (!mCreating)
    return nullptr;
  mCreating = nullptr;
  // createFrame's own result isn't used; the window decides. Without one the object is still there
  // and has to be deleted by hand.
  if (!::IsWindow(frame->m_hWnd)) {
    delete frame;
    return nullptr;
  }
  return frame;
}

QorSingleFrame* QorSingleFrameManager::adopt(const CRuntimeClass* frameClass, QorSingleFrame* frame,
                                             Tell tell, const KyDbObjectIdArray* ids,
                                             std::int32_t value)
{
  // Kept before any hook runs, so that a hook asking findFrame gets this frame rather than opening
  // a second one, and so that a frame that goes early can be dropped from the map.
  mFrames[frameClass] = frame;
  KyApDocManager* documents = kyDocManagerPtr();
  KyApDocument* current = documents ? documents->curDocument() : nullptr;
  // The current drawing comes first and is skipped in the loop below, so none is told twice: with
  // A, B and C open and B current, the order is B, A, C.
  if (current && current->database())
    frame->onDatabaseOpened(current->database());
  if (documents && tell == Tell::everyDrawing)
    for (KyApDocument* doc : documents->documents())
      if (doc != current && doc->database())
        frame->onDatabaseOpened(doc->database());
  frame->afterOpen();
  if (!frame->isModal())
    return frame;
  CFrameWnd* mainFrame = kyedGetKymoFrame();
  if (mainFrame)
    mainFrame->EnableWindow(FALSE);
  // Comes after afterOpen, so that hook can't see the objects yet.
  if (ids)
    frame->setObjects(*ids, value);
  // The handle is kept because the frame object dies with its window; the steps after the loop go
  // by the handle alone.
  const HWND window = frame->m_hWnd;
  if (::IsWindow(window)) {
    // MLF_SHOWONIDLE shows the window once the message queue runs empty; MLF_NOIDLEMSG keeps
    // WM_ENTERIDLE from the owner.
    frame->RunModalLoop(MLF_NOIDLEMSG | MLF_SHOWONIDLE);
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (mainFrame) {
    // Enabled before the frame is destroyed: with its owner still disabled, Windows would activate
    // some other window, perhaps of another application.
    mainFrame->EnableWindow(TRUE);
    ::SetActiveWindow(mainFrame->m_hWnd);
  }
  // The frame leaves the map and deletes itself with its window.
  if (::IsWindow(window))
    ::DestroyWindow(window);
  return nullptr;
}

void QorSingleFrameManager::closeFrame(const CRuntimeClass* frameClass)
{
  if (QorSingleFrame* frame = findFrame(frameClass))
    removeFrame(frame);
}

void QorSingleFrameManager::removeFrame(QorSingleFrame* frame)
{
  if (frame == mCreating)
    mCreating = nullptr;
  // Searched by pointer, as PostNcDestroy knows the object and not its key. A frame that isn't in
  // the map is left alone.
  for (auto entry = mFrames.begin(); entry != mFrames.end(); ++entry) {
    if (entry->second != frame)
      continue;
    // The entry goes first: the window's end comes back here.
    mFrames.erase(entry);
    // DestroyWindow runs PostNcDestroy, which deletes the frame, so neither `frame` nor the erased
    // iterator may be used after this.
    if (::IsWindow(frame->m_hWnd))
      frame->DestroyWindow();
    return;
  }
}

template <class Call> void QorSingleFrameManager::eachLiveFrame(Call call)
{
  // By window: a frame told first may close another.
  std::vector<HWND> windows;
  // Frames opened by a hook during the walk aren't in this list and don't hear the call.
  for (const auto& [frameClass, frame] : mFrames)
    windows.push_back(frame->m_hWnd);
  // The permanent map gives null for a window that has gone, and the cast passes that null on, so
  // closed frames are skipped.
  for (HWND window : windows)
    if (auto* frame = dynamic_cast<QorSingleFrame*>(CWnd::FromHandlePermanent(window)))
      call(frame);
}

void QorSingleFrameManager::notifyDatabaseOpened(KyDbDatabase* database)
{
  eachLiveFrame([database](QorSingleFrame* frame) {
    // This test applies only here: adopt tells a new frame about drawings whatever its style, and
    // the other notifications reach flagged frames too.
    if (!(frame->GetStyle() & 1))
      frame->onDatabaseOpened(database);
  });
}

void QorSingleFrameManager::notifyDatabaseToBeDestroyed(KyDbDatabase* database)
{
  eachLiveFrame([database](QorSingleFrame* frame) { frame->onDatabaseToBeDestroyed(database); });
}

void QorSingleFrameManager::notifyLastDatabaseClosing()
{
  eachLiveFrame([](QorSingleFrame* frame) { frame->onLastDatabaseClosing(); });
}

void QorSingleFrameManager::notifyFrames()
{
  eachLiveFrame([](QorSingleFrame* frame) { frame->onManagerNotify(); });
}

QorSingleFrameManager& qorSingleFrameManager()
{
  // Made at first use; its destructor closes the frames still open when the module's statics go.
  static QorSingleFrameManager manager;
  return manager;
}
