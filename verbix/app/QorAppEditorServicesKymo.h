// QorAppEditorServicesKymo.h - the command module's editor services: the
// object library's editor questions answered from the host's system
// variables, its message boxes and the documents' command flags.
#pragma once
#include <memory>

#include "QorAppEditorServices.h"

class QorAnchorReactor;
class QorDocumentDataQorVerbix;
class QorStreamGrDraw;

/// Registered under `qorEditorServicesName()` while the command module's
/// services live. Document queries on a drawing without document or packet
/// answer false, 0 or null and change nothing.
class QorAppEditorServicesKymo : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorAppEditorServicesKymo)
  QorAppEditorServicesKymo();
  /// Leaves the view direction and size behind for the library's defaults.
  ~QorAppEditorServicesKymo() override;

  /// While a grip edit runs: the current document's last pick-first
  /// selection; otherwise the host's current selection.
  Kymo::ErrorStatus getCurrentSelection(KyDbObjectIdArray& ids, KyDbDatabase* database) override;
  /// Outside grip edits the host's answer, sorted once per edit.
  bool isInCurrentSelection(KyDbObjectId id, KyDbDatabase* database) override;
  KyDbObjectId currentViewportId(KyDbObjectId& id) override;
  /// "viewdir" in world coordinates, normalised; the Z axis when unreadable.
  KyGeVector3d currentViewDirection(KyGeVector3d& direction) override;
  int isCommandActive() override;
  Kymo::ErrorStatus getCommandNames(std::string& names) override;
  /// The command running in the current document; empty without one.
  Kymo::ErrorStatus getCurrentCommand(std::string& name) override;
  /// The command depth of the current document.
  int currentDocumentValue() override;
  /// While plotting: the view direction saved at the plot's start.
  bool getDocumentVector(KyGeVector3d& vector, KyDbDatabase* database) override;
  bool documentStateA(KyDbDatabase* database) override; // grip editing
  bool documentStateB(KyDbDatabase* database) override; // curve editing
  bool documentStateC(KyDbDatabase* database) override; // reference editing
  bool getDocumentViewDirection(KyGeVector3d& direction, KyDbDatabase* database) override;
  bool documentStateD(KyDbDatabase* database) override; // undoing
  bool documentStateE(KyDbDatabase* database) override; // redoing
  bool isAuditRunning(KyDbDatabase* database) override;
  bool documentStateG(KyDbDatabase* database) override; // linear dimension
  bool documentStateH(KyDbDatabase* database) override; // UCS object keyword seen
  bool documentStateI(KyDbDatabase* database) override; // grip stretching
  bool documentStateJ(KyDbDatabase* database) override; // stretching
  bool isGripStretching(KyDbDatabase* database) override;
  /// While a reference edit command runs: the edit holds the document's updates.
  bool isHoldingUpdates(KyDbDatabase* database) override;
  // The lists of the drawing's anchor reactor: objects placed during a
  // stretch, curves recorded in the command, objects to place again at its end.
  KyDbObjectIdArray* documentIdListA(KyDbDatabase* database) override;
  KyDbObjectIdArray* documentIdListB(KyDbDatabase* database) override;
  KyDbObjectIdArray* documentIdListC(KyDbDatabase* database) override;
  /// The curve whose stretch the drawing's anchor reactor follows.
  void recordObjectId(KyDbObjectId id) override;
  /// Asks for the pick-first selection to be refreshed at command end.
  void markDocument(KyDbDatabase* database) override;
  bool documentStateK(KyDbDatabase* database) override; // exploding
  /// Notes an object an explode made in its drawing's document.
  void addPendingObject(KyDbObjectId id) override;
  Kymo::ErrorStatus formatDistance(double value, std::string& text, int unit,
                                   int precision) override;
  Kymo::ErrorStatus formatAngle(double value, std::string& text, int unit, int precision) override;
  /// 3 when the drawing has no document or the host refuses the value.
  Kymo::ErrorStatus setLispString(const char* name, const char* text,
                                  KyDbDatabase* database) override;
  Kymo::ErrorStatus setLispReal(const char* name, double value, KyDbDatabase* database) override;
  Kymo::ErrorStatus setLispInteger(const char* name, short value, KyDbDatabase* database) override;
  KyGePoint2d worldToDisplay(KyGePoint2d& result, const KyGePoint3d& point) override;
  /// "viewdir" in world coordinates, as it is; the Z axis when unreadable.
  KyGeVector3d currentUcsZAxis(KyGeVector3d& axis) override;
  /// The hatch variables; each one unreadable leaves its value as it was,
  /// "hpdouble" unreadable is single.
  void getHatchDefaults(std::string& pattern, double& angle, double& scale, double& spacing,
                        bool& doubled) override;
  bool isWorldUcs() override;
  /// A layout's sheet is current: the drawing is off its model tile.
  bool isPaperSpaceCurrent(KyDbDatabase* database) override;
  /// Sizes of 0 and below are taken from "viewsize" rather than a viewport.
  double resolveScreenSize(const KyRxObject* object, double size) override;
  /// The name of the drawing's node in the working drawing's external-reference
  /// graph: its file name for the working drawing itself, the reference's block
  /// name for a drawing it shows; eNoDatabase for a drawing not in the graph.
  Kymo::ErrorStatus getXrefName(KyDbDatabase* database, std::string& name) override;
  /// Layout blocks too.
  Kymo::ErrorStatus newBlockIterator(const KyDbBlockTableRecord* block,
                                     std::unique_ptr<KyDbIdIterator>& iterator, bool atStart,
                                     bool skipErased) override;
  /// The graph of the drawing, whichever drawing is current; the flag isn't used.
  Kymo::ErrorStatus hostRequestD(KyDbDatabase* database, KyDbXrefGraph& graph, bool flag) override;
  /// The list emptied first, also when the block can't be walked.
  Kymo::ErrorStatus collectBlockEntities(const KyDbBlockTableRecord* block, KyDbObjectIdArray& ids,
                                         bool skipErased) override;
  /// Every viewport but the block's first into `viewports`, every other
  /// entity into `entities`; entities that don't open are left out.
  Kymo::ErrorStatus collectBlockEntities2(const KyDbBlockTableRecord* block,
                                          KyDbObjectIdArray& entities, KyDbObjectIdArray& viewports,
                                          bool skipErased) override;
  /// "INDEXCTL" of the drawing's document; 3 without one.
  Kymo::ErrorStatus indexControl(int& value, KyDbDatabase* database) override;
  Kymo::ErrorStatus setIndexControl(int value, KyDbDatabase* database) override;
  int showWarning(const char* text) override;
  int showError(const char* text) override;
  int showInformation(const char* text) override;
  /// "stubmsg" under "Messages" of the object library: 1 (or no library) a
  /// message box, 2 a line on the command line, anything else nothing.
  int showStubMessage(const char* text) override;
  /// The drawing units one pixel spans, never below the smallest length.
  double gripSizeReal() override;
  int gripSize() override;
  double viewSize() override;
  int currentViewportNumber() override;
  /// The temporary-graphics stream, drawing for the database from now on.
  QorStreamKymo* streamForDatabase(KyDbDatabase* database) override;
  /// Render LISP shading, whatever the viewport.
  bool isShadedView(KyDbObjectId viewport) override;
  /// 9 while a render LISP command runs; while plotting, 9 for kind 4 and
  /// 8 for kind 3; otherwise the library's answer.
  int displayModeFor(int window, int regenType) override;
  /// 3 for a null drawing or a model space that doesn't open; the first id
  /// that can't be read ends the walk with its status.
  Kymo::ErrorStatus modelSpaceEntityIds(KyDbDatabase* database, KyDbObjectIdArray& ids) override;
  /// The document's file name, else the drawing's own.
  Kymo::ErrorStatus getDrawingFileName(KyDbDatabase* database, std::string& name) override;
  /// Loads every external reference of the drawing again; 3 when it has none.
  Kymo::ErrorStatus resolveXrefs(KyDbDatabase* database) override;
  /// A write lock of the drawing's document.
  std::unique_ptr<QorDocLockWriteBase> lockDocument(KyDbDatabase* database) override;

private:
  /// The packet of the document that holds the drawing; null without one.
  static QorDocumentDataQorVerbix* packetOf(const KyDbDatabase* database);
  /// The anchor reactor of the drawing; null without the drawing's packet.
  static QorAnchorReactor* anchorReactorOf(const KyDbDatabase* database);
  /// A flag of that packet; false without one.
  static bool flagOf(const KyDbDatabase* database, bool QorDocumentDataQorVerbix::*flag);

  std::unique_ptr<QorStreamGrDraw> mDrawStream;
};
