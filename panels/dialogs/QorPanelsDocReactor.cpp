// QorPanelsDocReactor.cpp - tools and deferred deletes per document, and the
// configuration pane kept current on notification.
#include "QorPanelsDocReactor.h"

#include <algorithm>
#include <strings.h>

#include "KyEdJig.h"
#include "KyEdStatusBar.h"
#include "QorCoreServices.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorDocumentDataQorPanels.h"
#include "QorPanelsApp.h"
#include "QorPanelsServices.h"
#include "QorPanelsStatusBarPanes.h"

namespace {

constexpr unsigned kNoConfigurationText = 23406;

KyApDocument* currentDocument()
{
  KyApDocManager* documents = kyDocManagerPtr();
  return documents ? documents->curDocument() : nullptr;
}

// A tool recorded for a document that has closed no longer applies.
bool isToolDocumentValid(const KyApDocument* document)
{
  KyApDocManager* documents = kyDocManagerPtr();
  return document && documents && documents->contains(document);
}

/// Switches a display manager's error reporting off for its scope.
class QuietDisplayManager {
public:
  // The push here is matched by the pop in the destructor. Copying is deleted because a copy would
  // pop a second time.
  explicit QuietDisplayManager(QorDispRepMgr& manager) : mManager(manager)
  {
    mManager.pushErrorReporting(false);
  }
  ~QuietDisplayManager() { mManager.popErrorReporting(); }
  QuietDisplayManager(const QuietDisplayManager&) = delete;
  QuietDisplayManager& operator=(const QuietDisplayManager&) = delete;

private:
  QorDispRepMgr& mManager;
};

} // namespace

// Starts from the fallback text and replaces it only when every lookup succeeds, so a null
// database or a drawing without a display manager still gives a text to show.
std::string qorPanelsConfigurationName(KyDbDatabase* database)
{
  std::string name = qorPanelsText(kNoConfigurationText);
  QorCoreServices* core = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = core && database ? core->dispRepMgr(database) : nullptr;
  if (!manager)
    return name;
  QuietDisplayManager quiet(*manager);
  QorDictDispRepConfig configurations(database);
  if (!configurations.exists() || !configurations.isValid(true))
    return name;
  KyDbObjectId id;
  // Three things must hold before the fallback gives way: the manager returns an id, the id isn't
  // null, and the dictionary has a name for it.
  if (std::string inForce; manager->currentConfigurationId(id) == Kymo::eOk && !id.isNull() &&
                           configurations.nameAt(id, inForce) == Kymo::eOk)
    name = inForce;
  return name;
}

QorPanelsDocReactor::QorPanelsDocReactor()
{
  if (KyApDocManager* documents = kyDocManagerPtr())
    documents->addReactor(this);
  if (KyEditor* editor = kyedEditor())
    editor->addReactor(this);
}

// Each entry of the two tool maps holds one reference, given back here. The deferred objects are
// deleted with their map. `mActiveTools` holds plain pointers, so nothing is released for it.
QorPanelsDocReactor::~QorPanelsDocReactor()
{
  for (ToolMap* tools : {&mPendingTools, &mRunningTools})
    for (auto& [document, tool] : *tools)
      tool->Release();
  if (KyEditor* editor = kyedEditor())
    editor->removeReactor(this);
  if (KyApDocManager* documents = kyDocManagerPtr())
    documents->removeReactor(this);
}

HRESULT QorPanelsDocReactor::addDeferredDelete(KyApDocument* document, KyRxObject* object)
{
  // Ownership is taken before the checks: with a null document the object is deleted on return, so
  // the caller must not use or delete it after E_POINTER.
  std::unique_ptr<KyRxObject> owned(object);
  if (!document || !object)
    return E_POINTER;
  mDeferredDeletes[document].push_back(std::move(owned));
  return S_OK;
}

// Deletes what waits for the current document only. During a drag nothing is deleted; the objects
// stay until a later call finds no drag under way.
void QorPanelsDocReactor::flushDeferredDeletes()
{
  if (kyedIsDragging())
    return;
  if (KyApDocument* document = currentDocument())
    mDeferredDeletes.erase(document);
}

std::size_t QorPanelsDocReactor::deferredDeleteCount(const KyApDocument* document) const
{
  const auto found = mDeferredDeletes.find(document);
  return found == mDeferredDeletes.end() ? 0 : found->second.size();
}

// On S_OK the caller gets a reference of its own and must release it. When the document has no
// tool, `*tool` is null and the result is E_NOINTERFACE.
HRESULT QorPanelsDocReactor::getTool(const ToolMap& tools, const KyApDocument* document,
                                     IUnknown** tool)
{
  if (!tool)
    return E_POINTER;
  *tool = nullptr;
  const auto found = tools.find(document);
  if (found == tools.end())
    return E_NOINTERFACE;
  *tool = found->second;
  (*tool)->AddRef();
  return S_OK;
}

void QorPanelsDocReactor::releaseTool(ToolMap& tools, const KyApDocument* document)
{
  if (const auto found = tools.find(document); found != tools.end()) {
    found->second->Release();
    tools.erase(found);
  }
}

// Keeps exactly one reference per entry. Setting the tool already held returns 1 and leaves the
// count alone; null releases the old tool and removes the entry.
HRESULT QorPanelsDocReactor::setTool(ToolMap& tools, const KyApDocument* document, IUnknown* tool)
{
  const auto found = tools.find(document);
  if (found != tools.end() && found->second == tool)
    return 1;
  releaseTool(tools, document);
  if (!tool)
    return S_OK;
  tool->AddRef();
  tools[document] = tool;
  return S_OK;
}

HRESULT QorPanelsDocReactor::getPendingTool(KyApDocument* document, IUnknown** tool) const
{
  return getTool(mPendingTools, document, tool);
}

HRESULT QorPanelsDocReactor::getRunningTool(KyApDocument* document, IUnknown** tool) const
{
  return getTool(mRunningTools, document, tool);
}

HRESULT QorPanelsDocReactor::setPendingTool(KyApDocument* document, IUnknown* tool)
{
  // Forgotten even when the same tool is set again, so the next command start has no name to
  // compare with and keeps the tool.
  mLastCommand.erase(document);
  const HRESULT result = setTool(mPendingTools, document, tool);
  if (result == 1)
    return result;
  // A new tool starts unarmed; the first command to start afterwards arms it in
  // commandWillStart().
  if (tool)
    mArmed[document] = false;
  else
    mArmed.erase(document);
  return result;
}

HRESULT QorPanelsDocReactor::setRunningTool(KyApDocument* document, IUnknown* tool)
{
  // This clears the name that the pending tool is judged by, too, so a pending tool of this
  // document outlives the next command start.
  mLastCommand.erase(document);
  return setTool(mRunningTools, document, tool);
}

QorPanelsActiveTool* QorPanelsDocReactor::getToolAt(int index) const
{
  if (index < 0 || index >= getToolCount())
    return nullptr;
  return mActiveTools[static_cast<std::size_t>(index)];
}

// Adding twice lists a tool once, and removing an unlisted one does nothing. No reference is
// taken, so a tool must leave the list before it is destroyed.
HRESULT QorPanelsDocReactor::setToolActive(QorPanelsActiveTool* tool, bool active)
{
  if (!tool)
    return E_INVALIDARG;
  const bool listed =
      std::find(mActiveTools.begin(), mActiveTools.end(), tool) != mActiveTools.end();
  if (active && !listed)
    mActiveTools.push_back(tool);
  if (!active)
    std::erase(mActiveTools, tool);
  return S_OK;
}

void QorPanelsDocReactor::deactivateAllTools()
{
  // The front is read afresh each time because activate(false) may itself change the list. The
  // erase makes the loop end even if it didn't; it compares pointer values only, so the released
  // tool isn't touched.
  while (!mActiveTools.empty()) {
    QorPanelsActiveTool* tool = mActiveTools.front();
    tool->activate(false);
    tool->release();
    std::erase(mActiveTools, tool);
  }
}

// Decides whether the pending tool survives this command. Example: a tool is set, INSERT starts
// and arms it, INSERT ends and is remembered. If "insert" starts next, the tool stays, as case is
// ignored; if LINE starts, the tool is released.
void QorPanelsDocReactor::commandWillStart(const char* command)
{
  KyApDocument* document = currentDocument();
  if (document && mPendingTools.count(document)) {
    // The old state is read before arming, so the first command after the tool was set can't end
    // its turn.
    bool wasArmed = false;
    if (const auto armed = mArmed.find(document); armed != mArmed.end()) {
      wasArmed = armed->second;
      armed->second = true;
    }
    // Missing until a command has ended, so a command starting inside the first one leaves the
    // tool in place.
    const auto last = mLastCommand.find(document);
    // A pending tool belongs to the command that its drop started; another
    // command after that one ends the tool's turn.
    if (wasArmed && last != mLastCommand.end() &&
        (strcasecmp(last->second.c_str(), command ? command : "") != 0 ||
         !isToolDocumentValid(document)))
      setPendingTool(document, nullptr);
  }
  flushDeferredDeletes();
}

void QorPanelsDocReactor::commandEnded(const char* command)
{
  if (KyApDocument* document = currentDocument()) {
    // The name is kept only while a tool is pending; without one the entry goes, and a null
    // command is stored as empty text.
    mLastCommand.erase(document);
    if (mPendingTools.count(document))
      mLastCommand[document] = command ? command : "";
  }
  flushDeferredDeletes();
}

// Clears each map keyed by the document, since its pointer is about to become invalid. The flush
// serves the current document, which need not be the one closing, hence the separate erase after
// it.
void QorPanelsDocReactor::documentToBeDestroyed(KyApDocument* document)
{
  releaseTool(mPendingTools, document);
  releaseTool(mRunningTools, document);
  mArmed.erase(document);
  mLastCommand.erase(document);
  flushDeferredDeletes();
  // The document goes: what waited for it can't wait any longer.
  if (!kyedIsDragging())
    mDeferredDeletes.erase(document);
}

void QorPanelsDocReactor::documentActivated(KyApDocument* document)
{
  QorPanelsServices* services = QorPanelsServices::existingInstance();
  if (QorDocumentDataQorPanels* data = services ? services->documentData(document) : nullptr)
    if (QorPanelsStatusBarPanes* panes = data->statusBarPanes())
      panes->update(document);
}

void QorPanelsNotificationReactor::notify(KyDbDatabase* database, const std::string& text)
{
  // Other notifications pass through here as well; only this text, in any case, concerns the pane.
  if (strcasecmp(text.c_str(), "QORDISPLAY|CONFIGSETONOBJ") != 0)
    return;
  // Without a display manager the name below would be the fallback text, and the pane would be
  // overwritten with it.
  QorCoreServices* core = QorCoreServices::existingInstance();
  if (!core || !database || !core->dispRepMgr(database))
    return;
  const std::string name = qorPanelsConfigurationName(database);
  QorPanelsServices* services = QorPanelsServices::existingInstance();
  KyApDocManager* documents = kyDocManagerPtr();
  KyApDocument* document = documents ? documents->document(database) : nullptr;
  QorDocumentDataQorPanels* data = services ? services->documentData(document) : nullptr;
  QorPanelsStatusBarPanes* panes = data ? data->statusBarPanes() : nullptr;
  // Relies on the configuration pane standing at index 1; a pane of another type there gives null
  // and nothing is updated.
  auto* popup = panes ? dynamic_cast<QorDisplayConfigurationPopupPane*>(panes->pane(1)) : nullptr;
  // A pane that already shows the name is left alone, which saves redrawing the status bar on
  // repeated notifications.
  if (!popup || popup->hasText(name))
    return;
  popup->update(document, false, 0);
  if (KyApStatusBar* bar = kyedDrawingStatusBar(document))
    bar->Update();
}
