// QorDocumentData.h - per-document data packets of the family's modules, the
// managers that keep one packet per open document, their process-wide
// registry, and the command module's own per-document and per-database packets.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeVector3d.h"
#include "KyRxObject.h"
#include "QorDatabaseData.h"

class CWnd;
class KyApDocument;
class KyRxDictionary;
class QorAnchorReactor;
class QorEdInplaceEditSelectionReactor;
class QorEdInputContextReactor;
class QorMsgObject;

/// Base of every module's per-document packet. The manager sets the
/// document, then calls `init`.
class QorDocumentData : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorDocumentData)
  QorDocumentData() = default;
  QorDocumentData(const QorDocumentData&) = delete;
  QorDocumentData& operator=(const QorDocumentData&) = delete;

  /// Stops the process when no document is set; derived packets call it first.
  virtual void init();

  KyApDocument* document() const { return mDocument; }
  void setDocument(KyApDocument* document) { mDocument = document; }

private:
  KyApDocument* mDocument = nullptr;
};

/// The command module's packet: flags the editor reactor raises for the
/// length of a command, and selections it remembers. A missing packet reads
/// as every flag false.
class QorDocumentDataQorVerbix : public QorDocumentData {
public:
  KYRX_DECLARE_MEMBERS(QorDocumentDataQorVerbix)
  QorDocumentDataQorVerbix();
  ~QorDocumentDataQorVerbix() override;

  /// Clears the command-scoped flags and the command depth; makes the
  /// document's input-context reactor.
  void init() override;

  bool isPlotRunning() const { return plotRunning; }
  bool isGripEditRunning() const { return gripEditRunning; }
  bool isGripStretchRunning() const { return gripStretchRunning; }
  bool isStretchRunning() const { return stretchRunning; }
  bool isTrimRunning() const { return trimRunning; }
  bool isBreakRunning() const { return breakRunning; }
  bool isRefEditRunning() const { return refEditRunning; }
  bool isRedoRunning() const { return redoRunning; }
  bool isUcsRunning() const { return ucsRunning; }
  bool isUcsKeywordSeen() const { return ucsKeywordSeen; }
  bool isCurveEditRunning() const { return curveEditRunning; }
  bool isAuditRunning() const { return auditRunning; }
  bool isDimLinearRunning() const { return dimLinearRunning; }
  bool isEraseRunning() const { return eraseRunning; }
  /// An undo command runs, or the last point request was answered "Undo".
  bool isUndoing() const;
  /// False unless a render LISP command runs; then the view direction at its start.
  bool renderLispViewDirection(KyGeVector3d& direction) const;

  /// Counts a command started in the document.
  void commandStarted() { ++commandDepth; }
  /// Counts one ended; never below 0, also when an end comes without a start.
  void commandEnded();
  int depth() const { return commandDepth; }
  /// Sets the host's layer-key overrides item for the document's drawing:
  /// checked or plain as its current style's overrides are; for a drawing
  /// without styles, once, greyed or as the layer-standards drawing's style
  /// is. Nothing for a drawing of a newer release.
  void refreshLayerKeyMenu();

  /// Cameras of the pick-first set draw in full; those that left it, noted in
  /// fullCameraIds, go back to their glyph. Nothing without the write lock.
  void syncPickfirstCameras();

  /// The tool window of an in-place edit, when there is one: shown or hidden.
  void showToolWindow();
  void hideToolWindow();
  /// A new in-place edit selection filter for the document (the old one
  /// goes); nothing for a null document.
  void setSelectionFilter(KyApDocument* document);
  void clearSelectionFilter();

  KyDbObjectIdArray lastPickfirstIds;
  KyDbObjectIdArray fullCameraIds;
  std::unique_ptr<QorEdInputContextReactor> inputContextReactor;
  std::unique_ptr<QorEdInplaceEditSelectionReactor> selectionFilter;
  std::unique_ptr<CWnd> toolWindow;
  bool explodeRunning = false;
  bool renderLispRunning = false;
  bool plotRunning = false;
  bool gripEditRunning = false;
  bool gripStretchRunning = false;
  bool stretchRunning = false;
  bool trimRunning = false;
  bool breakRunning = false;
  bool refEditRunning = false;
  bool undoRunning = false;
  bool redoRunning = false;
  bool inplaceEditCommandRunning = false;
  bool ucsRunning = false;
  bool ucsKeywordSeen = false;
  KyDbObjectIdArray explodeResultIds;
  KyGeVector3d savedViewDirection;
  bool curveEditRunning = false;
  bool layerKeyMenuLookupDone = false;
  bool auditRunning = false;
  bool pickfirstRefreshWanted = false;
  bool dimLinearRunning = false;
  bool eraseRunning = false;

private:
  int commandDepth = 0;
};

/// The command module's per-drawing packet.
class QorDatabaseDataQorVerbix : public QorDatabaseData {
public:
  KYRX_DECLARE_MEMBERS(QorDatabaseDataQorVerbix)
  QorDatabaseDataQorVerbix();
  ~QorDatabaseDataQorVerbix() override;

  /// Makes the drawing's anchor reactor.
  void init() override;

  std::unique_ptr<QorAnchorReactor> anchorReactor;
  /// The in-place edit messages registered with the drawing's relation graph,
  /// which hands them messages but doesn't own them.
  std::vector<std::unique_ptr<QorMsgObject>> inplaceEditMessages;

  bool openCompleteSeen = false;
  bool dxfInCompleteSeen = false;
  bool layerKeySetupRead = false;
};

/// One module's packets, one per open document (keyed by its address).
class QorDocumentDataMgr : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorDocumentDataMgr)
  /// Creates a packet for every document open now.
  explicit QorDocumentDataMgr(KyRxClass* packetClass);
  ~QorDocumentDataMgr() override;
  QorDocumentDataMgr(const QorDocumentDataMgr&) = delete;
  QorDocumentDataMgr& operator=(const QorDocumentDataMgr&) = delete;

  virtual QorDocumentData* data(const KyApDocument* document) const;
  /// Replaces the array's contents by every packet, in map order.
  virtual void allData(std::vector<QorDocumentData*>& packets) const;
  /// Nothing for a null document or one that has a packet; a class that
  /// makes no packet of the right kind is reported on the command line.
  virtual void createData(KyApDocument* document);
  virtual void documentCreated(KyApDocument* document) { createData(document); }
  virtual void removeData(const KyApDocument* document);

private:
  KyRxClass* mPacketClass;
  std::map<const KyApDocument*, std::unique_ptr<QorDocumentData>> mPackets;
};

/// The process-wide registry of managers by application name; its
/// dictionary stands in the system registry as "QorDocumentDataRegistry"
/// while the registry lives.
class QorDocumentDataMgrDictionary : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorDocumentDataMgrDictionary)
  QorDocumentDataMgrDictionary();
  ~QorDocumentDataMgrDictionary() override;
  QorDocumentDataMgrDictionary(const QorDocumentDataMgrDictionary&) = delete;
  QorDocumentDataMgrDictionary& operator=(const QorDocumentDataMgrDictionary&) = delete;

  KyRxDictionary* dictionary() const { return mDictionary.get(); }

private:
  std::unique_ptr<KyRxDictionary> mDictionary;
};

/// 3 when the name is registered already (nothing changes); a null class
/// stops the process.
Kymo::ErrorStatus qorRegisterDocumentDataClass(const std::string& appName, KyRxClass* packetClass);
/// 3 without registry; the manager goes with its packets, the registry
/// with its last manager.
Kymo::ErrorStatus qorUnregisterDocumentDataClass(const std::string& appName);
QorDocumentDataMgr* qorFindDocumentDataMgr(const std::string& appName);
/// Appends every manager, in the registry's order.
void qorAllDocumentDataMgrs(std::vector<QorDocumentDataMgr*>& managers);
