// QorPanelsDocReactor.h - the tool-palette bookkeeping of each document (the
// tool recorded for a document and the one running there), the active tools,
// objects whose deletion waits until the host no longer drags, and the
// notification reactor that keeps the configuration pane current.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyComBase.h"
#include "KyEdEditor.h"
#include "QorNotification.h"

/// What the document reactor needs of an active tool: switching it off and
/// letting it go at the host's quit.
class QorPanelsActiveTool {
public:
  virtual ~QorPanelsActiveTool() = default;
  virtual void activate(bool active) = 0;
  virtual void release() = 0;
};

/// Registered with the host's document manager and editor while it lives.
class QorPanelsDocReactor : public KyApDocManagerReactor, public KyEditorReactor {
public:
  QorPanelsDocReactor();
  ~QorPanelsDocReactor() override;
  QorPanelsDocReactor(const QorPanelsDocReactor&) = delete;
  QorPanelsDocReactor& operator=(const QorPanelsDocReactor&) = delete;

  /// Takes the object, deleted at the first command notification or
  /// document destruction at which the host does not drag; E_POINTER for a
  /// null document or object (which is then deleted at once).
  HRESULT addDeferredDelete(KyApDocument* document, KyRxObject* object);
  /// Deletes the current document's deferred objects, unless the host drags.
  void flushDeferredDeletes();
  std::size_t deferredDeleteCount(const KyApDocument* document) const;

  /// The tool with a reference added for the caller; E_POINTER without
  /// `tool`, E_NOINTERFACE when none is recorded.
  HRESULT getPendingTool(KyApDocument* document, IUnknown** tool) const;
  HRESULT getRunningTool(KyApDocument* document, IUnknown** tool) const;
  /// 1 when that tool is recorded already (no reference changes); else the
  /// old one is released and the new one (if any) recorded and held: 0.
  HRESULT setPendingTool(KyApDocument* document, IUnknown* tool);
  HRESULT setRunningTool(KyApDocument* document, IUnknown* tool);

  /// Null past the end.
  QorPanelsActiveTool* getToolAt(int index) const;
  int getToolCount() const { return static_cast<int>(mActiveTools.size()); }
  /// E_INVALIDARG for a null tool; a tool is listed once.
  HRESULT setToolActive(QorPanelsActiveTool* tool, bool active);
  /// Deactivates and releases every active tool, first listed first.
  void deactivateAllTools();

  void commandWillStart(const char* command) override;
  void commandEnded(const char* command) override;
  void commandCancelled(const char* command) override { commandEnded(command); }
  void commandFailed(const char* command) override { commandEnded(command); }
  void documentToBeDestroyed(KyApDocument* document) override;
  void documentActivated(KyApDocument* document) override;

private:
  using ToolMap = std::map<const KyApDocument*, IUnknown*>;
  static HRESULT getTool(const ToolMap& tools, const KyApDocument* document, IUnknown** tool);
  static HRESULT setTool(ToolMap& tools, const KyApDocument* document, IUnknown* tool);
  static void releaseTool(ToolMap& tools, const KyApDocument* document);

  ToolMap mPendingTools; // one reference held each
  ToolMap mRunningTools;
  std::map<const KyApDocument*, std::string> mLastCommand;
  std::map<const KyApDocument*, bool> mArmed;
  std::vector<QorPanelsActiveTool*> mActiveTools;
  std::map<const KyApDocument*, std::vector<std::unique_ptr<KyRxObject>>> mDeferredDeletes;
};

/// Keeps the configuration pane of a drawing's status bar showing the
/// configuration in force when "QORDISPLAY|CONFIGSETONOBJ" is announced.
class QorPanelsNotificationReactor : public QorNotificationReactor {
public:
  void notify(KyDbDatabase* database, const std::string& text) override;
};

/// The name of the display configuration the drawing draws with; the
/// module's "none" text without a display manager or configurations.
std::string qorPanelsConfigurationName(KyDbDatabase* database);
