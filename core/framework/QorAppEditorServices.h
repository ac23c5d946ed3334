// QorAppEditorServices.h - everything the object library's objects need of
// the editor, with neutral defaults for processes without one; and the hook
// through which the panels module offers its per-document operations.
#pragma once
#include <memory>
#include <string>

#include "KyDbObjectId.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "KyRxService.h"

class KyDbBlockTableRecord;
class KyDbDatabase;
class KyDbIdIterator;
class KyDbObject;
class KyDbXrefGraph;
class QorDocLockWriteBase;
class QorStreamKymo;

/// The editor services. The command module registers its own under
/// `qorEditorServicesName()`; without it the services object hands out an
/// instance of this class, whose answers are the defaults below (messages go
/// to the command line). Virtual operations keep their slot order.
class QorAppEditorServices : public KyRxService {
public:
  KYRX_DECLARE_MEMBERS(QorAppEditorServices)
  QorAppEditorServices() = default;
  /// Stops the services object from handing out a destroyed implementation.
  ~QorAppEditorServices() override;

  virtual Kymo::ErrorStatus getCurrentSelection(KyDbObjectIdArray& ids, KyDbDatabase* database);
  virtual KyDbObjectId currentViewportId(KyDbObjectId& id);
  virtual KyGeVector3d currentViewDirection(KyGeVector3d& direction);
  virtual int isCommandActive();
  virtual Kymo::ErrorStatus getCommandNames(std::string& names);
  virtual bool isCurrentCommand(const std::string& name);
  virtual Kymo::ErrorStatus getCurrentCommand(std::string& name);
  virtual int currentDocumentValue();
  virtual bool getDocumentVector(KyGeVector3d& vector, KyDbDatabase* database);
  virtual bool documentStateA(KyDbDatabase* database);
  virtual bool documentStateB(KyDbDatabase* database);
  virtual bool documentStateC(KyDbDatabase* database);
  virtual bool getDocumentViewDirection(KyGeVector3d& direction, KyDbDatabase* database);
  virtual bool documentStateD(KyDbDatabase* database);
  virtual bool documentStateE(KyDbDatabase* database);
  virtual bool isAuditRunning(KyDbDatabase* database);
  virtual bool documentStateG(KyDbDatabase* database);
  virtual bool documentStateH(KyDbDatabase* database);
  virtual bool documentStateI(KyDbDatabase* database);
  virtual bool documentStateJ(KyDbDatabase* database);
  virtual KyDbObjectIdArray* documentIdListA(KyDbDatabase* database);
  virtual KyDbObjectIdArray* documentIdListB(KyDbDatabase* database);
  virtual KyDbObjectIdArray* documentIdListC(KyDbDatabase* database);
  virtual void recordObjectId(KyDbObjectId id);
  /// The object being edited in the current document.
  virtual void setEditedObject(KyDbObjectId) {}
  virtual void markDocument(KyDbDatabase* database);
  virtual bool commandManagerState();
  virtual bool documentStateK(KyDbDatabase* database);
  virtual void addPendingObject(KyDbObjectId id);
  virtual Kymo::ErrorStatus formatDistance(double value, std::string& text, int unit,
                                           int precision);
  virtual Kymo::ErrorStatus formatDistanceDefault(double value, std::string& text, int unit,
                                                  int precision);
  /// The value is in radians.
  virtual Kymo::ErrorStatus formatAngle(double value, std::string& text, int unit, int precision);
  /// LISP symbols of the drawing's document set to a text, a real or a
  /// 16-bit integer.
  virtual Kymo::ErrorStatus setLispString(const char* name, const char* text,
                                          KyDbDatabase* database);
  virtual Kymo::ErrorStatus setLispReal(const char* name, double value, KyDbDatabase* database);
  virtual Kymo::ErrorStatus setLispInteger(const char* name, short value, KyDbDatabase* database);
  /// The point in display coordinates; by default its x and y.
  virtual KyGePoint2d worldToDisplay(KyGePoint2d& result, const KyGePoint3d& point);
  virtual KyGeVector3d currentUcsZAxis(KyGeVector3d& axis);
  virtual void getHatchDefaults(std::string& pattern, double& angle, double& scale, double& spacing,
                                bool& doubled);
  virtual bool isWorldUcs();
  virtual bool isPaperSpaceCurrent(KyDbDatabase* database);
  /// A size above 0 as is; below 0 a percentage of half the view height; 0
  /// is 5 % of half the view height.
  virtual double resolveScreenSize(const KyRxObject* object, double size);
  /// The name of the drawing's node in the current drawing's external-reference
  /// graph; by default "FAKEXREF" and eNotApplicable.
  virtual Kymo::ErrorStatus getXrefName(KyDbDatabase* database, std::string& name);
  virtual bool isReadingDxf(KyDbDatabase* database);
  /// Refuses layout blocks (model and paper space) with eNotApplicable.
  virtual Kymo::ErrorStatus newBlockIterator(const KyDbBlockTableRecord* block,
                                             std::unique_ptr<KyDbIdIterator>& iterator,
                                             bool atStart, bool skipErased);
  /// Fills the external-reference graph of any drawing; by default eNotApplicable.
  virtual Kymo::ErrorStatus hostRequestD(KyDbDatabase* database, KyDbXrefGraph& graph, bool flag);
  /// Replaces the list by the block's entities; refuses layout blocks.
  virtual Kymo::ErrorStatus collectBlockEntities(const KyDbBlockTableRecord* block,
                                                 KyDbObjectIdArray& ids, bool skipErased);
  virtual Kymo::ErrorStatus collectBlockEntities2(const KyDbBlockTableRecord* block,
                                                  KyDbObjectIdArray& first,
                                                  KyDbObjectIdArray& second, bool skipErased);
  /// The spatial-index setting of the drawing's document.
  virtual Kymo::ErrorStatus indexControl(int& value, KyDbDatabase* database);
  virtual Kymo::ErrorStatus setIndexControl(int value, KyDbDatabase* database);
  virtual int showWarning(const char* text);
  virtual int showError(const char* text);
  virtual int showInformation(const char* text);
  virtual int showStubMessage(const char* text);
  virtual double gripSizeReal();
  virtual int gripSize();
  virtual double viewSize();
  virtual int currentViewportNumber();
  /// The shared null stream, set to draw for the database.
  virtual QorStreamKymo* streamForDatabase(KyDbDatabase* database);
  virtual bool isShadedView(KyDbObjectId viewport);
  /// How a window shows bodies for a regeneration type (the stream's body
  /// display mode): 9, shaded, for a shaded regeneration, else 1.
  virtual int displayModeFor(int window, int regenType);
  /// Appends the ids of model space's entities in order, erased ones left
  /// out; by default 3.
  virtual Kymo::ErrorStatus modelSpaceEntityIds(KyDbDatabase* database, KyDbObjectIdArray& ids);
  virtual Kymo::ErrorStatus getDrawingFileName(KyDbDatabase* database, std::string& name);
  virtual Kymo::ErrorStatus resolveXrefs(KyDbDatabase* database);
  /// A guard that gives write access to the database; the caller owns it.
  virtual std::unique_ptr<QorDocLockWriteBase> lockDocument(KyDbDatabase* database);
  /// While a grip stretch runs in the drawing's document; false by default.
  virtual bool isGripStretching(KyDbDatabase* database);
  /// Clears the document's grip selection when the running command ends;
  /// nothing by default.
  virtual void clearGripSelectionAtEnd(KyDbDatabase* database);
  /// While the drawing's document holds its updates; false by default.
  virtual bool isHoldingUpdates(KyDbDatabase* database);
  /// Whether the current selection holds the object. Each object an edit
  /// changes may ask, so the editor's own answer costs log n; by default a
  /// search of `getCurrentSelection`.
  virtual bool isInCurrentSelection(KyDbObjectId id, KyDbDatabase* database);
};

/// The panel module's drawing resources for grips: private linetypes for
/// dashed grip lines and the dimension style, text style and arrowhead block
/// of live grip dimensions, made once per document. Results of 3 mean there
/// is no current document or it has no panel data.
class QorAppEditorServicesGui {
public:
  virtual ~QorAppEditorServicesGui() = default;
  /// The current document's grip linetype of kind 0-3 (hidden, dash-dot,
  /// dot, dashed); the null id for another kind or without document data.
  virtual KyDbObjectId gripLinetypeId(int kind) = 0;
  virtual int eraseGripLinetypes() = 0;
  /// Users of the dimension resources; the last release purges them.
  virtual int acquireDimensionResources() = 0;
  virtual int releaseDimensionResources() = 0;
  /// 14 while users hold them.
  virtual int purgeDimensionResources() = 0;
  virtual void updateGripDimensionStyle(bool force) = 0;
  virtual void updateAllGripDimensionStyles() = 0;
  /// Undo took a record out of the drawing or put it back: a resource made
  /// from it is fetched anew. True when the record is one of them.
  virtual bool markRecordUnappended(const KyDbDatabase* database, const KyDbObject* object) = 0;
  virtual bool markRecordReappended(const KyDbDatabase* database, const KyDbObject* object) = 0;
};

/// "QorAppEditorServices": the service name of the registered editor services.
const char* qorEditorServicesName();
extern const char* const qorVarViewdir;
extern const char* const qorVarViewsize;

/// How a feature the host lacks is reported: "stubmsg" under "Messages" of
/// the object library's machine settings (1, not written back, without it).
int qorStubMessageMode();

/// Where the defaults continue when the editor's own services go.
void qorSetDefaultViewDirection(const KyGeVector3d& direction);
void qorSetDefaultViewSize(double size);
void qorSetEditorFlag(bool flag);
bool qorEditorFlag();
