// QorPanelsServices.h - the panel module's process-wide services: the
// document reactor, the notification reactor, the grip-resource editor
// services, the manager of the module's per-document packets and the
// drop manager of the palette's tools.
#pragma once
#include <memory>
#include <vector>

#include "KyRxService.h"

class KyApDocument;
class QorAppEditorServicesGuiKymo;
class QorAppOvx;
class QorDocumentDataMgr;
class QorDocumentDataQorPanels;
class QorPanelsDocReactor;
class QorPanelsNotificationReactor;
class QorToolDropMgr;

/// Registered in "ServiceDictionary" as "QorPanelsServices", shared by every
/// module that depends on the panel module: the first `create` makes it,
/// each later one adds a dependency, the `remove` of the last dependency
/// deletes it, and the process never makes another.
class QorPanelsServices : public KyRxService {
public:
  KYRX_DECLARE_MEMBERS(QorPanelsServices)
  ~QorPanelsServices() override;
  QorPanelsServices(const QorPanelsServices&) = delete;
  QorPanelsServices& operator=(const QorPanelsServices&) = delete;

  /// 0; stops the process after shut-down.
  static int create(QorAppOvx* app);
  static void remove(QorAppOvx* app);
  /// Stops the process before creation and after shut-down.
  static QorPanelsServices* instance();
  /// Null when the services don't exist (yet or any more).
  static QorPanelsServices* existingInstance();
  /// For a program linked with the module, which keeps its state mapped
  /// through the host's unload: the next load starts afresh, as in the host.
  static void restartAfterUnload();

  /// Null once the host prepared to quit.
  QorPanelsDocReactor* docReactor() const { return mDocReactor.get(); }
  void deleteDocReactor();
  QorPanelsNotificationReactor* notificationReactor() const { return mNotificationReactor.get(); }
  /// Null when the packets' registration failed.
  QorDocumentDataMgr* documentDataMgr() const { return mDocumentDataMgr; }
  /// The document's packet; null without manager or packet.
  QorDocumentDataQorPanels* documentData(const KyApDocument* document) const;
  /// Every document's packet.
  void allDocumentData(std::vector<QorDocumentDataQorPanels*>& packets) const;
  /// What is dragged onto the palette's tools; lives as long as the services.
  QorToolDropMgr* toolDropMgr() const { return mToolDropMgr.get(); }

private:
  QorPanelsServices();

  std::unique_ptr<QorPanelsDocReactor> mDocReactor;
  std::unique_ptr<QorPanelsNotificationReactor> mNotificationReactor;
  std::unique_ptr<QorToolDropMgr> mToolDropMgr;
  QorDocumentDataMgr* mDocumentDataMgr = nullptr; // the registry's
};

/// The editor services that reach the panel module's grip resources; null
/// outside the services' life.
QorAppEditorServicesGuiKymo* qorPanelsEditorServices();
