// QorAppEditorServicesKymo.cpp - editor answers from the host and the
// documents' command flags.
#include "QorAppEditorServicesKymo.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "KyAfxWnd.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyDbUnits.h"
#include "KyDbViewport.h"
#include "KyDbXrefGraph.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdLisp.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyGiData.h"
#include "KyGsViews.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorAnchorReactor.h"
#include "QorClassInfoRecord.h"
#include "QorCoreServices.h"
#include "QorDocumentData.h"
#include "QorDocumentLock.h"
#include "QorGeTolerance.h"
#include "QorResourceManager.h"
#include "QorStreamGrDraw.h"
#include "QorTextUtils.h"
#include "QorVerbixApp.h"
#include "QorVerbixServices.h"

// Answers editor questions about a drawing from three main sources: the host's system variables,
// the document's packet of command flags and the drawing's anchor reactor. Small typed readers
// turn a variable into a value or nothing, and the methods put a default or the base class's
// answer in place of nothing. LISP symbols and the index setting depend on the current document,
// so they go through inDocumentOf, which switches to the drawing's document and back. A drawing
// without a packet or reactor gives false or a null list. One drawing stream is kept and pointed
// at whichever database is asked for.
KYRX_DEFINE_MEMBERS(QorAppEditorServicesKymo, QorAppEditorServices, 0, nullptr)
QOR_CLASS_INFO(QorAppEditorServicesKymo, QorAppEditorServices, gQorVerbixModule, -1, -1);

namespace {

constexpr unsigned kUnavailable = 11853;

/// The variable's value, or nothing when the host can't read it.
std::optional<resbuf> readVar(const char* name)
{
  resbuf value{};
  if (kyedGetVar(name, &value) != kKyEdNormal)
    return std::nullopt;
  // A text value carries a string that the caller must free with kyutDelString. Each typed reader
  // below does so, also when it wanted another type and drops the value.
  return value;
}

// Takes both short and long values, so callers needn't know which of the two a variable uses.
// Reals and points give nothing and aren't rounded.
std::optional<int> readInt(const char* name)
{
  const auto value = readVar(name);
  if (!value)
    return std::nullopt;
  switch (value->restype) {
  case RTSHORT:
    return value->resval.rint;
  case RTLONG:
    return value->resval.rlong;
  case RTSTR:
    kyutDelString(value->resval.rstring);
    return std::nullopt;
  default:
    return std::nullopt;
  }
}

std::optional<double> readReal(const char* name)
{
  const auto value = readVar(name);
  if (value && value->restype == RTSTR)
    kyutDelString(value->resval.rstring);
  // An integer isn't widened: a variable of type RTSHORT gives nothing here, and the caller's
  // default applies.
  if (!value || value->restype != RTREAL)
    return std::nullopt;
  return value->resval.rreal;
}

std::optional<std::string> readText(const char* name)
{
  const auto value = readVar(name);
  if (!value || value->restype != RTSTR)
    return std::nullopt;
  // Copied before the host's string is freed. A null string reads as empty text, which is not the
  // same as no answer.
  std::string text = value->resval.rstring ? value->resval.rstring : "";
  kyutDelString(value->resval.rstring);
  return text;
}

std::optional<KyGePoint3d> readPoint(const char* name)
{
  const auto value = readVar(name);
  if (value && value->restype == RTSTR)
    kyutDelString(value->resval.rstring);
  if (!value || (value->restype != RTPOINT && value->restype != RT3DPOINT))
    return std::nullopt;
  const double* p = value->resval.rpoint;
  // A 2D point has no third value to read, so its z becomes 0.
  return KyGePoint3d(p[0], p[1], value->restype == RT3DPOINT ? p[2] : 0.0);
}

/// "viewdir" taken from the user coordinate system to the world's.
std::optional<KyGeVector3d> worldViewDirection()
{
  const auto direction = readPoint(qorVarViewdir);
  if (!direction)
    return std::nullopt;
  // The conversion works on points, so the converted origin is taken away to leave a pure
  // direction. With a user origin at (5,0,0) and unturned axes, (0,0,1) gives (5,0,1) - (5,0,0) =
  // (0,0,1).
  return kyedUcsToWorld(*direction) - kyedUcsToWorld(KyGePoint3d::kOrigin);
}

/// Runs `act` in the drawing's document: one that isn't current is made
/// current for it (locked for write when `act` changes something), then the
/// active document is current again. False without a document.
bool inDocumentOf(const KyDbDatabase* database, bool write, const std::function<bool()>& act)
{
  KyApDocManager* documents = kyDocManagerPtr();
  KyApDocument* document = database ? documents->document(database) : nullptr;
  if (!document)
    return false;
  KyApDocument* current = documents->curDocument();
  // In the current document act runs at once, with no switch and no lock taken here, whatever
  // write says.
  if (document == current)
    return act();
  // When the switch fails act doesn't run, and there is nothing to unlock or switch back.
  if (documents->setCurDocument(document, write ? KyAp::kWrite : KyAp::kNone) != Kymo::eOk)
    return false;
  // The result is held back so that unlocking and switching back also happen after an act that
  // answered false.
  const bool done = act();
  if (write)
    documents->unlockDocument(document);
  KyApDocument* active = documents->mdiActiveDocument();
  documents->setCurDocument(active ? active : current);
  return done;
}

/// Sets a LISP symbol of the drawing's document to the one value.
Kymo::ErrorStatus putSymbol(const char* name, const resbuf& value, const KyDbDatabase* database)
{
  // A drawing without a document, a failed switch and a symbol the host refuses all end in
  // eInvalidInput.
  const bool set =
      inDocumentOf(database, true, [&] { return kyedPutSym(name, &value) == kKyEdNormal; });
  return set ? Kymo::eOk : Kymo::eInvalidInput;
}

int messageBox(const char* text, UINT icon)
{
  return AfxMessageBox(text ? text : "", MB_OK | icon);
}

/// The entity, opened for read, is a viewport; one that doesn't open is
/// nothing at all.
std::optional<bool> isViewport(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (entity.status() != Kymo::eOk)
    return std::nullopt;
  return KyDbViewport::cast(entity.get()) != nullptr;
}

} // namespace

// The stream is made once here and lives as long as this object; streamForDatabase only hands out
// a pointer to it.
QorAppEditorServicesKymo::QorAppEditorServicesKymo()
    : mDrawStream(std::make_unique<QorStreamGrDraw>())
{
}

QorAppEditorServicesKymo::~QorAppEditorServicesKymo()
{
  // The last view direction and size become the defaults as this object goes. Called from a
  // destructor, these methods are this class's own versions, not those of a derived class.
  KyGeVector3d direction;
  qorSetDefaultViewDirection(currentViewDirection(direction));
  qorSetDefaultViewSize(viewSize());
}

// Null without a service object, a database or a packet, so callers test the result before use.
// They don't own it.
QorDocumentDataQorVerbix* QorAppEditorServicesKymo::packetOf(const KyDbDatabase* database)
{
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  return services && database ? services->documentDataOf(database) : nullptr;
}

QorAnchorReactor* QorAppEditorServicesKymo::anchorReactorOf(const KyDbDatabase* database)
{
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  const QorDatabaseDataQorVerbix* packet =
      services && database ? services->databaseData(database) : nullptr;
  // The packet owns the reactor, so the pointer must not be kept longer than the packet lives.
  return packet ? packet->anchorReactor.get() : nullptr;
}

// Takes the flag as a member pointer, so that one null test serves the many state queries below. A
// drawing without a packet reads the same as one whose flag isn't set.
bool QorAppEditorServicesKymo::flagOf(const KyDbDatabase* database,
                                      bool QorDocumentDataQorVerbix::*flag)
{
  const QorDocumentDataQorVerbix* packet = packetOf(database);
  return packet && packet->*flag;
}

// While grips are edited the host's selection is empty: the pick-first
// selection remembered at the edit's start stands for it.
Kymo::ErrorStatus QorAppEditorServicesKymo::getCurrentSelection(KyDbObjectIdArray& ids,
                                                                KyDbDatabase* database)
{
  if (!flagOf(database, &QorDocumentDataQorVerbix::gripEditRunning)) {
    std::vector<KyDbObjectId> selected;
    const int result = kyedGetCurrentSelectionSet(selected);
    // Filled before the result is tested, so ids is replaced even when the call ends in
    // eInvalidInput.
    ids.assign(selected.begin(), selected.end());
    return result == kKyEdNormal ? Kymo::eOk : Kymo::eInvalidInput;
  }
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  const QorDocumentDataQorVerbix* current =
      services ? services->documentData(kyDocManagerPtr()->curDocument()) : nullptr;
  if (!current)
    return Kymo::eInvalidInput;
  ids = current->lastPickfirstIds;
  return Kymo::eOk;
}

bool QorAppEditorServicesKymo::isInCurrentSelection(KyDbObjectId id, KyDbDatabase* database)
{
  // Outside a grip edit the host is asked about the one id, without fetching the whole selection;
  // during one the question goes to the base class. The anchor reactor uses the answer to leave
  // selected objects alone in a stretch.
  if (!flagOf(database, &QorDocumentDataQorVerbix::gripEditRunning))
    return kyedCurrentSelectionHolds(id);
  return QorAppEditorServices::isInCurrentSelection(id, database);
}

KyDbObjectId QorAppEditorServicesKymo::currentViewportId(KyDbObjectId& id)
{
  id = kyedGetCurViewportObjectId();
  return id;
}

KyGeVector3d QorAppEditorServicesKymo::currentViewDirection(KyGeVector3d& direction)
{
  const auto world = worldViewDirection();
  // A zero vector can't be normalized, so the Z axis takes its place, as it does for a view
  // direction that can't be read. The result has length 1.
  direction = world && !world->isZeroLength() ? world->normal() : KyGeVector3d::kZAxis;
  return direction;
}

int QorAppEditorServicesKymo::isCommandActive()
{
  // Gives the variable's number as it stands, not just 0 or 1. An unreadable variable counts as no
  // active command.
  return readInt("cmdactive").value_or(0);
}

Kymo::ErrorStatus QorAppEditorServicesKymo::getCommandNames(std::string& names)
{
  // An unreadable variable leaves names as the caller passed it, and the status is eOk all the
  // same. A caller that has to tell the difference should pass in an empty string.
  if (auto text = readText("cmdnames"))
    names = std::move(*text);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorAppEditorServicesKymo::getCurrentCommand(std::string& name)
{
  const KyApDocument* document = kyDocManagerPtr()->curDocument();
  // Cleared first, so that no document gives an empty name with eOk, and a failed request an empty
  // name with an error.
  name.clear();
  if (!document)
    return Kymo::eOk;
  char* names = nullptr;
  if (kyedGetCommandForDocument(document, &names) != kKyEdNormal)
    return Kymo::eInvalidInput;
  name = names ? names : "";
  kyutDelString(names);
  return Kymo::eOk;
}

int QorAppEditorServicesKymo::currentDocumentValue()
{
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  const QorDocumentDataQorVerbix* packet =
      services ? services->documentData(kyDocManagerPtr()->curDocument()) : nullptr;
  return packet ? packet->depth() : 0;
}

bool QorAppEditorServicesKymo::getDocumentVector(KyGeVector3d& vector, KyDbDatabase* database)
{
  const QorDocumentDataQorVerbix* packet = packetOf(database);
  // The vector is written only while a plot runs. Otherwise it stays untouched and the answer is
  // false, which displayModeFor uses as its test for a plot.
  if (!packet || !packet->plotRunning)
    return false;
  vector = packet->savedViewDirection;
  return true;
}

bool QorAppEditorServicesKymo::documentStateA(KyDbDatabase* database)
{
  return flagOf(database, &QorDocumentDataQorVerbix::gripEditRunning);
}
bool QorAppEditorServicesKymo::documentStateB(KyDbDatabase* database)
{
  return flagOf(database, &QorDocumentDataQorVerbix::curveEditRunning);
}
bool QorAppEditorServicesKymo::documentStateC(KyDbDatabase* database)
{
  return flagOf(database, &QorDocumentDataQorVerbix::refEditRunning);
}
bool QorAppEditorServicesKymo::getDocumentViewDirection(KyGeVector3d& direction,
                                                        KyDbDatabase* database)
{
  const QorDocumentDataQorVerbix* packet = packetOf(database);
  return packet && packet->renderLispViewDirection(direction);
}
bool QorAppEditorServicesKymo::documentStateD(KyDbDatabase* database)
{
  // Undoing is asked through a method of the packet and not a plain flag, so flagOf can't serve
  // here.
  const QorDocumentDataQorVerbix* packet = packetOf(database);
  return packet && packet->isUndoing();
}
bool QorAppEditorServicesKymo::documentStateE(KyDbDatabase* database)
{
  return flagOf(database, &QorDocumentDataQorVerbix::redoRunning);
}
bool QorAppEditorServicesKymo::isAuditRunning(KyDbDatabase* database)
{
  return flagOf(database, &QorDocumentDataQorVerbix::auditRunning);
}
bool QorAppEditorServicesKymo::documentStateG(KyDbDatabase* database)
{
  return flagOf(database, &QorDocumentDataQorVerbix::dimLinearRunning);
}
bool QorAppEditorServicesKymo::documentStateH(KyDbDatabase* database)
{
  return flagOf(database, &QorDocumentDataQorVerbix::ucsKeywordSeen);
}
bool QorAppEditorServicesKymo::documentStateI(KyDbDatabase* database)
{
  return flagOf(database, &QorDocumentDataQorVerbix::gripStretchRunning);
}
bool QorAppEditorServicesKymo::documentStateJ(KyDbDatabase* database)
{
  return flagOf(database, &QorDocumentDataQorVerbix::stretchRunning);
}
bool QorAppEditorServicesKymo::isGripStretching(KyDbDatabase* database)
{
  return documentStateI(database);
}
bool QorAppEditorServicesKymo::isHoldingUpdates(KyDbDatabase* database)
{
  // The hold ends before the edit's end tells what waited, while the
  // document still says a reference edit runs.
  const QorCoreServices* services = QorCoreServices::existingInstance();
  return services && services->updatesHeld() && documentStateC(database);
}
KyDbObjectIdArray* QorAppEditorServicesKymo::documentIdListA(KyDbDatabase* database)
{
  // Hands out the reactor's own list, not a copy: the reactor sees what a caller adds, and
  // finishCommand empties it. Null means that the drawing has no reactor.
  QorAnchorReactor* reactor = anchorReactorOf(database);
  return reactor ? &reactor->extraIds() : nullptr;
}
KyDbObjectIdArray* QorAppEditorServicesKymo::documentIdListB(KyDbDatabase* database)
{
  QorAnchorReactor* reactor = anchorReactorOf(database);
  return reactor ? &reactor->recordedCurveIds() : nullptr;
}
KyDbObjectIdArray* QorAppEditorServicesKymo::documentIdListC(KyDbDatabase* database)
{
  // Ids added to this list are placed again by stretchStep when their curve is stretched, or else
  // by finishCommand.
  QorAnchorReactor* reactor = anchorReactorOf(database);
  return reactor ? &reactor->refreshIds() : nullptr;
}
void QorAppEditorServicesKymo::recordObjectId(KyDbObjectId id)
{
  // The drawing is found from the id itself. The target holds until it is set again or
  // finishCommand resets it.
  if (QorAnchorReactor* reactor = anchorReactorOf(id.database()))
    reactor->setStretchTargetId(id);
}
void QorAppEditorServicesKymo::markDocument(KyDbDatabase* database)
{
  if (QorDocumentDataQorVerbix* packet = packetOf(database))
    packet->pickfirstRefreshWanted = true;
}
bool QorAppEditorServicesKymo::documentStateK(KyDbDatabase* database)
{
  return flagOf(database, &QorDocumentDataQorVerbix::explodeRunning);
}
void QorAppEditorServicesKymo::addPendingObject(KyDbObjectId id)
{
  // Ids are kept in the order of the calls, with no check for duplicates.
  if (QorDocumentDataQorVerbix* packet = packetOf(id.database()))
    packet->explodeResultIds.push_back(id);
}

Kymo::ErrorStatus QorAppEditorServicesKymo::formatDistance(double value, std::string& text,
                                                           int unit, int precision)
{
  // The host takes unit and precision before the text, unlike this method's own parameters, so the
  // order changes here.
  return kydbRToS(value, unit, precision, text) == kKyEdNormal ? Kymo::eOk : Kymo::eInvalidInput;
}
Kymo::ErrorStatus QorAppEditorServicesKymo::formatAngle(double value, std::string& text, int unit,
                                                        int precision)
{
  return kydbAngToS(value, unit, precision, text) == kKyEdNormal ? Kymo::eOk : Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorAppEditorServicesKymo::setLispString(const char* name, const char* text,
                                                          KyDbDatabase* database)
{
  resbuf value{};
  value.restype = RTSTR;
  // The string field isn't const, hence the cast. Null text is set as an empty string.
  value.resval.rstring = const_cast<char*>(text ? text : "");
  return putSymbol(name, value, database);
}
Kymo::ErrorStatus QorAppEditorServicesKymo::setLispReal(const char* name, double number,
                                                        KyDbDatabase* database)
{
  resbuf value{};
  value.restype = RTREAL;
  value.resval.rreal = number;
  return putSymbol(name, value, database);
}
Kymo::ErrorStatus QorAppEditorServicesKymo::setLispInteger(const char* name, short number,
                                                           KyDbDatabase* database)
{
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = number;
  return putSymbol(name, value, database);
}

KyGePoint2d QorAppEditorServicesKymo::worldToDisplay(KyGePoint2d& result, const KyGePoint3d& point)
{
  resbuf world{}, display{};
  world.restype = display.restype = RTSHORT;
  // Both systems are given as integer codes: world keeps the 0 it got from its braces, and display
  // gets 2.
  display.resval.rint = 2;
  const double from[3] = {point.x, point.y, point.z};
  double to[3];
  if (kyedTrans(from, &world, &display, 0, to) != kKyEdNormal)
    return QorAppEditorServices::worldToDisplay(result, point);
  // Only x and y are used; the third value of the converted point is dropped.
  result = KyGePoint2d(to[0], to[1]);
  return result;
}

KyGeVector3d QorAppEditorServicesKymo::currentUcsZAxis(KyGeVector3d& axis)
{
  // Gives the view direction in world coordinates at its full length, where currentViewDirection
  // makes it length 1. The Z axis stands in only when the variable can't be read.
  axis = worldViewDirection().value_or(KyGeVector3d::kZAxis);
  return axis;
}

void QorAppEditorServicesKymo::getHatchDefaults(std::string& pattern, double& angle, double& scale,
                                                double& spacing, bool& doubled)
{
  // The base class fills in first, so pattern, angle, scale and spacing keep its values where the
  // host's variable can't be read.
  QorAppEditorServices::getHatchDefaults(pattern, angle, scale, spacing, doubled);
  if (auto name = readText("hpname"))
    pattern = std::move(*name);
  angle = readReal("hpang").value_or(angle);
  scale = readReal("hpscale").value_or(scale);
  spacing = readReal("hpspace").value_or(spacing);
  doubled = readInt("hpdouble").value_or(0) != 0;
}

bool QorAppEditorServicesKymo::isWorldUcs()
{
  return readInt("worlducs").value_or(0) != 0;
}

// Headless, the only viewport of a layout is its sheet.
bool QorAppEditorServicesKymo::isPaperSpaceCurrent(KyDbDatabase* database)
{
  return database && !database->tilemode();
}

double QorAppEditorServicesKymo::resolveScreenSize(const KyRxObject*, double size)
{
  if (size > 0)
    return size;
  const double half = viewSize() * 0.5;
  // With a view size of 400, half is 200: a size of -3 means 3 percent of that, so 6, and 0 means
  // 5 percent, so 10. A positive size has already been returned unchanged.
  return size < 0 ? std::abs(size) * 0.01 * half : half * 0.05;
}

Kymo::ErrorStatus QorAppEditorServicesKymo::getXrefName(KyDbDatabase* database, std::string& name)
{
  KyDbXrefGraph graph;
  // The graph is that of the current drawing, so a database that isn't in it ends in eNoDatabase,
  // with name left as it was.
  if (auto es = kyedGetCurDwgXrefGraph(graph); es != Kymo::eOk)
    return es;
  const KyDbXrefGraphNode* node = graph.xrefNode(database);
  if (!node)
    return Kymo::eNoDatabase;
  name = node->name();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorAppEditorServicesKymo::hostRequestD(KyDbDatabase* database,
                                                         KyDbXrefGraph& graph, bool)
{
  return kydbGetXrefGraph(graph, database);
}

Kymo::ErrorStatus
QorAppEditorServicesKymo::newBlockIterator(const KyDbBlockTableRecord* block,
                                           std::unique_ptr<KyDbIdIterator>& iterator, bool atStart,
                                           bool skipErased)
{
  if (!block)
    return Kymo::eInvalidInput;
  // A null block has returned before this, so the caller's iterator is replaced only on success.
  iterator = std::make_unique<KyDbIdIterator>(block->newIterator(skipErased));
  if (!atStart)
    iterator->toEnd();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorAppEditorServicesKymo::collectBlockEntities(const KyDbBlockTableRecord* block,
                                                                 KyDbObjectIdArray& ids,
                                                                 bool skipErased)
{
  // Emptied before the base class is asked, so the ids of an earlier block don't mix with these.
  ids.clear();
  const Kymo::ErrorStatus es = QorAppEditorServices::collectBlockEntities(block, ids, skipErased);
  if (es != Kymo::eOk)
    qorTraceErrorStatus(es);
  return es;
}

// A layout's first viewport is the sheet itself, not one placed on it.
Kymo::ErrorStatus QorAppEditorServicesKymo::collectBlockEntities2(const KyDbBlockTableRecord* block,
                                                                  KyDbObjectIdArray& entities,
                                                                  KyDbObjectIdArray& viewports,
                                                                  bool skipErased)
{
  entities.clear();
  viewports.clear();
  std::unique_ptr<KyDbIdIterator> iterator;
  if (auto es = newBlockIterator(block, iterator, true, skipErased); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return es;
  }
  // std::exchange returns the old value while setting the new one. For a line, a first viewport, a
  // circle and a second viewport, the first viewport finds false and is left out, and the second
  // finds true. entities gets the line and the circle, viewports only the second viewport.
  bool sheetSeen = false;
  for (iterator->start(); !iterator->done(); iterator->step()) {
    const KyDbObjectId id = iterator->objectId();
    const std::optional<bool> viewport = isViewport(id);
    // An entity that doesn't open goes into neither list and doesn't count as the sheet.
    if (!viewport)
      continue;
    if (!*viewport)
      entities.push_back(id);
    else if (std::exchange(sheetSeen, true))
      viewports.push_back(id);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorAppEditorServicesKymo::indexControl(int& value, KyDbDatabase* database)
{
  const bool read = inDocumentOf(database, false, [&] {
    const auto setting = readInt("INDEXCTL");
    // When the variable can't be read, value keeps what the caller passed in, and the status tells
    // of the failure.
    value = setting.value_or(value);
    return setting.has_value();
  });
  return read ? Kymo::eOk : Kymo::eInvalidInput;
}
Kymo::ErrorStatus QorAppEditorServicesKymo::setIndexControl(int value, KyDbDatabase* database)
{
  resbuf setting{};
  setting.restype = RTLONG;
  setting.resval.rlong = value;
  // Setting the variable changes the drawing, so the document is switched to with a write lock;
  // reading it above asks for none.
  const bool set =
      inDocumentOf(database, true, [&] { return kyedSetVar("INDEXCTL", &setting) == kKyEdNormal; });
  return set ? Kymo::eOk : Kymo::eInvalidInput;
}

int QorAppEditorServicesKymo::showWarning(const char* text)
{
  return messageBox(text, MB_ICONWARNING);
}
int QorAppEditorServicesKymo::showError(const char* text)
{
  return messageBox(text, MB_ICONERROR);
}
int QorAppEditorServicesKymo::showInformation(const char* text)
{
  return messageBox(text, MB_ICONINFORMATION);
}

int QorAppEditorServicesKymo::showStubMessage(const char* text)
{
  const char* feature = text ? text : "";
  const int mode = qorStubMessageMode();
  // Mode 2 prints the bare feature text, mode 1 puts it into the full message and shows a box, and
  // another mode shows nothing. Without a box the answer is 0.
  if (mode == 2) {
    qorPrintTextMessage(feature);
    return 0;
  }
  if (mode != 1)
    return 0;
  std::string message;
  QorResourceManager::formatString(message, qorVerbixAppName(), kUnavailable, feature);
  return showInformation(message.c_str());
}

double QorAppEditorServicesKymo::gripSizeReal()
{
  const auto screen = readPoint("screensize").value_or(KyGePoint3d(640, 480, 0));
  // View height over screen height gives drawing units per pixel: 960 over 480 is 2. Taking at
  // least 10 for the screen height keeps a zero from reaching the division, and the result doesn't
  // go below qorMinimumDistance.
  return std::max(viewSize() / std::max(screen.y, 10.0), qorMinimumDistance);
}
int QorAppEditorServicesKymo::gripSize()
{
  return readInt("GRIPSIZE").value_or(3);
}
double QorAppEditorServicesKymo::viewSize()
{
  // resolveScreenSize and gripSizeReal build on this value, so the base class's size carries them
  // too when the host gives none.
  return readReal(qorVarViewsize).value_or(QorAppEditorServices::viewSize());
}
int QorAppEditorServicesKymo::currentViewportNumber()
{
  return readInt("CVPORT").value_or(0);
}

QorStreamKymo* QorAppEditorServicesKymo::streamForDatabase(KyDbDatabase* database)
{
  // The one stream is pointed at the database on each call, so a pointer from an earlier call now
  // works on the new database too.
  mDrawStream->setDatabase(database);
  return mDrawStream.get();
}

bool QorAppEditorServicesKymo::isShadedView(KyDbObjectId)
{
  KyGeVector3d direction;
  // The viewport id plays no part: the answer is for the working database, and the direction that
  // comes with it is dropped.
  return getDocumentViewDirection(direction, hostApplicationServices()->workingDatabase());
}

int QorAppEditorServicesKymo::displayModeFor(int window, int regenType)
{
  KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  KyGeVector3d direction;
  // The order of the tests counts: a render view direction wins over a running plot, and both come
  // before the window's own mode.
  if (getDocumentViewDirection(direction, working))
    return 9;
  if (getDocumentVector(direction, working)) {
    // During a plot, regen types 4 and 3 are settled here, while another type goes on to the
    // window's mode.
    if (regenType == 4)
      return 9;
    if (regenType == 3)
      return 8;
  }
  const std::optional<KyGsRenderMode> mode =
      window != 0 ? kygsViewRenderMode(window) : std::nullopt;
  // Window 0 isn't looked up, so like a window without a mode it is left to the base class.
  if (!mode)
    return QorAppEditorServices::displayModeFor(window, regenType);
  switch (*mode) {
  case kKyGs2DWireframe:
    return regenType == kKyGiShadedDisplay ? 2 : 1;
  case kKyGsHiddenLine:
  case kKyGsFlatShaded:
  case kKyGsGouraudShaded:
  case kKyGsFlatShadedWithEdges:
  case kKyGsGouraudShadedWithEdges:
  case kKyGsRealistic:
    // These modes are returned as their own enum number, so renumbering the enum would change what
    // callers get. A mode that isn't listed reads as 1, like a plain wireframe.
    return int(*mode);
  default:
    return 1;
  }
}

Kymo::ErrorStatus QorAppEditorServicesKymo::modelSpaceEntityIds(KyDbDatabase* database,
                                                                KyDbObjectIdArray& ids)
{
  // A null database becomes a null id, so it takes the same way out as a model space that doesn't
  // open.
  KyDbOpenGuard<KyDbBlockTableRecord> space(database ? database->modelSpaceId() : KyDbObjectId(),
                                            KyDbOpenMode::eForRead);
  if (!space)
    return Kymo::eInvalidInput;
  // The ids are added behind those already in the array; unlike collectBlockEntities, nothing is
  // cleared first.
  for (KyDbIdIterator it = space->newIterator(true); !it.done(); it.step())
    ids.push_back(it.objectId());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorAppEditorServicesKymo::resolveXrefs(KyDbDatabase* database)
{
  KyDbObjectIdArray references;
  {
    // The inner scope closes the block table before reloadXrefs runs, so the reload doesn't meet
    // it held open. That is why the ids are collected first.
    KyDbOpenGuard<KyDbBlockTable> blocks(database ? database->blockTableId() : KyDbObjectId(),
                                         KyDbOpenMode::eForRead);
    if (!blocks)
      return Kymo::eInvalidInput;
    for (KyDbIdIterator it = blocks->newIterator(true); !it.done(); it.step()) {
      KyDbOpenGuard<KyDbBlockTableRecord> block(it.objectId(), KyDbOpenMode::eForRead);
      if (block && block->isFromExternalReference())
        references.push_back(it.objectId());
    }
  }
  // A drawing without external references answers eInvalidInput, not eOk, so callers can't read
  // that status as a failed reload alone.
  return references.empty() ? Kymo::eInvalidInput : database->reloadXrefs(references);
}

Kymo::ErrorStatus QorAppEditorServicesKymo::getDrawingFileName(KyDbDatabase* database,
                                                               std::string& name)
{
  if (!database)
    return Kymo::eNoDatabase;
  // A drawing open in a document takes that document's file name; one that has no document is left
  // to the base class.
  if (const KyApDocument* document = kyDocManagerPtr()->document(database)) {
    name = document->fileName();
    return Kymo::eOk;
  }
  return QorAppEditorServices::getDrawingFileName(database, name);
}

std::unique_ptr<QorDocLockWriteBase> QorAppEditorServicesKymo::lockDocument(KyDbDatabase* database)
{
  // The caller owns the lock object and has to keep it for as long as it writes to the drawing.
  return std::make_unique<QorDocLockWrite>(database);
}
