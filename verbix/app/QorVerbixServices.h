// QorVerbixServices.h - the command module's process-wide services: the
// command manager, the document reactor and the managers of its per-document
// and per-database packets.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "KyRxService.h"
#include "KyWinGdi.h"

class CWnd;
class KyApDocument;
class KyRxClass;
class KyDbDatabase;
class QorAppEditorServicesKymo;
class QorAppOvx;
class QorCoreDocumentReactor;
class QorCoreEditorReactor;
class QorCoreLongTransactionReactor;
class QorDatabaseDataMgr;
class QorDatabaseDataQorVerbix;
class QorDocumentDataMgr;
class QorDocumentDataQorVerbix;
class QorUiCmdMgr;

/// Edits display properties for the override editors, as the module that
/// installs it shows them.
class QorDispPropsEditor {
public:
  virtual ~QorDispPropsEditor() = default;
  /// True when the user confirmed; `modified` says whether anything changed.
  virtual bool edit(const KyRxClass* propsClass, const KyDbObjectIdArray& ids, CWnd* parent,
                    bool& modified) = 0;
};

/// Registered in "ServiceDictionary" as "QorVerbixServices", shared by every
/// module that depends on the command module: the first `create` makes it,
/// each later one adds a dependency, the `destroy` that removes the last
/// dependency deletes it, and the process never makes another.
class QorVerbixServices : public KyRxService {
public:
  KYRX_DECLARE_MEMBERS(QorVerbixServices)
  ~QorVerbixServices() override;
  QorVerbixServices(const QorVerbixServices&) = delete;
  QorVerbixServices& operator=(const QorVerbixServices&) = delete;

  /// 0; stops the process after shut-down.
  static int create(QorAppOvx* app);
  static void destroy(QorAppOvx* app);
  /// Stops the process before creation and after shut-down.
  static QorVerbixServices* instance();
  /// Null when the services don't exist (yet or any more).
  static QorVerbixServices* existingInstance();
  /// For a program linked with the module, which keeps its state mapped
  /// through the host's unload: the next load starts afresh, as in the host.
  static void restartAfterUnload();

  /// The command module's packet of the document or drawing; null without one.
  QorDocumentDataQorVerbix* documentData(const KyApDocument* document) const;
  QorDatabaseDataQorVerbix* databaseData(const KyDbDatabase* database) const;
  /// The packet of the document that holds the drawing; null without one.
  QorDocumentDataQorVerbix* documentDataOf(const KyDbDatabase* database) const;
  QorUiCmdMgr* commandManager() const { return mCommandManager.get(); }
  QorCoreEditorReactor* editorReactor() const { return mEditorReactor.get(); }
  QorCoreLongTransactionReactor* longTransactionReactor() const
  {
    return mLongTransactionReactor.get();
  }
  /// The host's 256 colours as a logical palette, index 0 taking index 7's.
  HPALETTE palette() const { return mPalette; }
  /// Selects the palette into the device context (foreground), realising it
  /// when another one was selected before.
  void realizePalette(HDC dc) const;
  /// The display-properties editor; null while no module installed one.
  QorDispPropsEditor* dispPropsEditor() const { return mDispPropsEditor; }
  /// Not owned: the installing module takes it away (null) before it goes.
  void setDispPropsEditor(QorDispPropsEditor* editor) { mDispPropsEditor = editor; }
  QorDocumentDataMgr* documentDataMgr() const { return mDocumentDataMgr; }
  QorDatabaseDataMgr* databaseDataMgr() const { return mDatabaseDataMgr; }

private:
  QorVerbixServices();

  QorDocumentDataMgr* mDocumentDataMgr = nullptr; // the registry's
  QorDatabaseDataMgr* mDatabaseDataMgr = nullptr; // the registry's
  std::unique_ptr<QorAppEditorServicesKymo> mEditorServices;
  std::unique_ptr<QorCoreDocumentReactor> mDocumentReactor;
  std::unique_ptr<QorCoreEditorReactor> mEditorReactor;
  std::unique_ptr<QorCoreLongTransactionReactor> mLongTransactionReactor;
  std::unique_ptr<QorUiCmdMgr> mCommandManager;
  HPALETTE mPalette = nullptr;
  QorDispPropsEditor* mDispPropsEditor = nullptr;
};

/// Runs the editor on the display properties: non-zero when the user confirmed.
int qorEditDisplayProps(QorDispPropsEditor* editor, const KyRxClass* propsClass,
                        const KyDbObjectIdArray& ids, CWnd* parent, bool& modified);

/// The module's command manager; null before its services start.
inline QorUiCmdMgr* qorVerbixCommandManager()
{
  QorVerbixServices* services = QorVerbixServices::existingInstance();
  return services ? services->commandManager() : nullptr;
}
