// QorAppEditorServices.cpp - the editor services' headless defaults.
#include "QorAppEditorServices.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <strings.h>

#include "KyDbDatabase.h"
#include "KyDbObject.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDatabaseData.h"
#include "QorDocLockWrite.h"
#include "QorRegistryInfo.h"
#include "QorStreamKyGi.h"
#include "QorStreamNull.h"
#include "QorTextUtils.h"

// Answers an application's editor questions when no editor supplies them: some calls report false,
// null or eNotApplicable, others compute a simple answer from their arguments, the database or
// file-level defaults. Those defaults are shared by every instance; the view direction feeds
// currentViewDirection and the view size feeds resolveScreenSize. Several methods work through
// others of the same object, as isInCurrentSelection does through getCurrentSelection, so changing
// the inner one changes both. Messages end on the command line, and stub messages first consult a
// mode read through the core application's registry information.
KYRX_DEFINE_MEMBERS(QorAppEditorServices, KyRxService, 0, nullptr)
QOR_CLASS_INFO(QorAppEditorServices, KyRxService, gQorCoreModule, -1, -1);

namespace {
KyGeVector3d gDefaultViewDirection(0, 0, 1);
// The height resolveScreenSize falls back on when the object it gets is no graphics stream or has
// no viewport rectangle.
double gDefaultViewSize = 100.0;
bool gEditorFlag = false;

int printOnCommandLine(const char* text)
{
  // The fixed "%s" format keeps percent signs in the message from being read as conversions, and a
  // null text prints as nothing.
  kyutPrintf("%s", text ? text : "");
  return 0;
}

std::string formatReal(double value)
{
  char buffer[64];
  // Six decimals, so 2.5 becomes "2.500000"; snprintf keeps within the buffer and ends the text
  // with a null.
  std::snprintf(buffer, sizeof buffer, "%lf", value);
  return buffer;
}
} // namespace

const char* const qorVarViewdir = "viewdir";
const char* const qorVarViewsize = "viewsize";

const char* qorEditorServicesName()
{
  return "QorAppEditorServices";
}
void qorSetDefaultViewDirection(const KyGeVector3d& direction)
{
  gDefaultViewDirection = direction;
}
void qorSetDefaultViewSize(double size)
{
  gDefaultViewSize = size;
}
void qorSetEditorFlag(bool flag)
{
  gEditorFlag = flag;
}
bool qorEditorFlag()
{
  return gEditorFlag;
}

QorAppEditorServices::~QorAppEditorServices()
{
  // Passes this object to QorCoreServices while it is still being destroyed, so that call must not
  // need anything a derived class owned: that part is already gone.
  QorCoreServices::forgetEditorServices(this);
}

Kymo::ErrorStatus QorAppEditorServices::getCurrentSelection(KyDbObjectIdArray&, KyDbDatabase*)
{
  return Kymo::eNotApplicable;
}
bool QorAppEditorServices::isGripStretching(KyDbDatabase*)
{
  return false;
}
void QorAppEditorServices::clearGripSelectionAtEnd(KyDbDatabase*) {}
bool QorAppEditorServices::isHoldingUpdates(KyDbDatabase*) { return false; }
bool QorAppEditorServices::isInCurrentSelection(KyDbObjectId id, KyDbDatabase* database)
{
  KyDbObjectIdArray selection;
  // The status is tested first, so a selection that could not be read counts as not containing the
  // id. With the eNotApplicable that getCurrentSelection returns above, the answer is false.
  return getCurrentSelection(selection, database) == Kymo::eOk &&
         std::ranges::find(selection, id) != selection.end();
}
KyDbObjectId QorAppEditorServices::currentViewportId(KyDbObjectId& id)
{
  id = KyDbObjectId();
  return id;
}
KyGeVector3d QorAppEditorServices::currentViewDirection(KyGeVector3d& direction)
{
  // The direction is handed on exactly as it was set, without normalising; callers that need a
  // unit vector must see to it themselves.
  direction = gDefaultViewDirection;
  return direction;
}
int QorAppEditorServices::isCommandActive()
{
  return 0;
}
Kymo::ErrorStatus QorAppEditorServices::getCommandNames(std::string& names)
{
  names.clear();
  return Kymo::eNotApplicable;
}
bool QorAppEditorServices::isCurrentCommand(const std::string& name)
{
  std::string current;
  // Names match regardless of case, so "LINE" equals "line". The comparison runs only when a
  // current command was obtained.
  return getCurrentCommand(current) == Kymo::eOk && strcasecmp(current.c_str(), name.c_str()) == 0;
}
Kymo::ErrorStatus QorAppEditorServices::getCurrentCommand(std::string&)
{
  return Kymo::eNotApplicable;
}
int QorAppEditorServices::currentDocumentValue()
{
  return 0;
}
bool QorAppEditorServices::getDocumentVector(KyGeVector3d&, KyDbDatabase*)
{
  // The vector is left untouched, so a caller must look at the result before using it.
  return false;
}
bool QorAppEditorServices::documentStateA(KyDbDatabase*)
{
  return false;
}
bool QorAppEditorServices::documentStateB(KyDbDatabase*)
{
  return false;
}
bool QorAppEditorServices::documentStateC(KyDbDatabase*)
{
  return false;
}
bool QorAppEditorServices::getDocumentViewDirection(KyGeVector3d&, KyDbDatabase*)
{
  return false;
}
bool QorAppEditorServices::documentStateD(KyDbDatabase*)
{
  return false;
}
bool QorAppEditorServices::documentStateE(KyDbDatabase*)
{
  return false;
}
bool QorAppEditorServices::isAuditRunning(KyDbDatabase*)
{
  return false;
}
bool QorAppEditorServices::documentStateG(KyDbDatabase*)
{
  return false;
}
bool QorAppEditorServices::documentStateH(KyDbDatabase*)
{
  return false;
}
bool QorAppEditorServices::documentStateI(KyDbDatabase*)
{
  return false;
}
bool QorAppEditorServices::documentStateJ(KyDbDatabase*)
{
  return false;
}
KyDbObjectIdArray* QorAppEditorServices::documentIdListA(KyDbDatabase*)
{
  return nullptr;
}
KyDbObjectIdArray* QorAppEditorServices::documentIdListB(KyDbDatabase*)
{
  return nullptr;
}
KyDbObjectIdArray* QorAppEditorServices::documentIdListC(KyDbDatabase*)
{
  return nullptr;
}
void QorAppEditorServices::recordObjectId(KyDbObjectId) {}
void QorAppEditorServices::markDocument(KyDbDatabase*) {}
bool QorAppEditorServices::commandManagerState()
{
  return false;
}
bool QorAppEditorServices::documentStateK(KyDbDatabase*)
{
  return false;
}
void QorAppEditorServices::addPendingObject(KyDbObjectId) {}

Kymo::ErrorStatus QorAppEditorServices::formatDistance(double value, std::string& text, int, int)
{
  // The last two parameters are ignored: unit and precision do not affect the text.
  text = formatReal(value);
  return Kymo::eOk;
}
Kymo::ErrorStatus QorAppEditorServices::formatDistanceDefault(double value, std::string& text,
                                                              int unit, int precision)
{
  // Goes through formatDistance so that both calls give the same text for the same value.
  return formatDistance(value, text, unit, precision);
}
Kymo::ErrorStatus QorAppEditorServices::formatAngle(double value, std::string& text, int, int)
{
  // The value comes in radians and is written in degrees: pi / 2 gives "90.000000".
  text = formatReal(value * 180.0 / std::numbers::pi);
  return Kymo::eOk;
}
Kymo::ErrorStatus QorAppEditorServices::setLispString(const char*, const char*, KyDbDatabase*)
{
  return Kymo::eNotApplicable;
}
Kymo::ErrorStatus QorAppEditorServices::setLispReal(const char*, double, KyDbDatabase*)
{
  return Kymo::eNotApplicable;
}
Kymo::ErrorStatus QorAppEditorServices::setLispInteger(const char*, short, KyDbDatabase*)
{
  return Kymo::eNotApplicable;
}
KyGePoint2d QorAppEditorServices::worldToDisplay(KyGePoint2d& result, const KyGePoint3d& point)
{
  // Drops z and applies no view transform, so (3, 4, 5) becomes (3, 4).
  result = KyGePoint2d(point.x, point.y);
  return result;
}
KyGeVector3d QorAppEditorServices::currentUcsZAxis(KyGeVector3d& axis)
{
  axis = KyGeVector3d(0, 0, 1);
  return axis;
}
void QorAppEditorServices::getHatchDefaults(std::string& pattern, double& angle, double& scale,
                                            double& spacing, bool& doubled)
{
  pattern = "_U";
  angle = 0.0;
  scale = 1.0;
  spacing = 1.0;
  doubled = false;
}
bool QorAppEditorServices::isWorldUcs()
{
  return false;
}
bool QorAppEditorServices::isPaperSpaceCurrent(KyDbDatabase*)
{
  return false;
}

// Turns a size into drawing units: a positive size is already one and comes back as it is, a
// negative size is a percentage of half the view height, and zero means five percent of that half.
// With the default height of 100 the half is 50, so -10 gives 5 and 0 gives 2.5.
double QorAppEditorServices::resolveScreenSize(const KyRxObject* object, double size)
{
  if (size > 0)
    return size;
  double reference = gDefaultViewSize;
  if (const QorStreamKyGi* stream = QorStreamKyGi::cast(object)) {
    // The absolute difference makes the height independent of which corner of the rectangle comes
    // first.
    if (const auto& rect = stream->viewportDisplayRect())
      reference = std::abs(rect->second.y - rect->first.y);
  }
  const double half = reference * 0.5;
  if (size < 0)
    return std::abs(size) * 0.01 * half;
  return half * 0.05;
}

Kymo::ErrorStatus QorAppEditorServices::getXrefName(KyDbDatabase*, std::string& name)
{
  // The name is filled in although the status is eNotApplicable, so callers must go by the status
  // and not by a non-empty name.
  name = "FAKEXREF";
  return Kymo::eNotApplicable;
}
// The library's own services live inside the services object, so it exists.
bool QorAppEditorServices::isReadingDxf(KyDbDatabase* database)
{
  const QorDatabaseDataQorCore* packet = QorCoreServices::instance()->databaseData(database);
  // A database without this library's data packet counts as not being read from DXF.
  return packet && packet->m_dxfInActive;
}

// The host's iterators always start at the block's first entity.
Kymo::ErrorStatus QorAppEditorServices::newBlockIterator(const KyDbBlockTableRecord* block,
                                                         std::unique_ptr<KyDbIdIterator>& iterator,
                                                         bool atStart, bool skipErased)
{
  if (!block)
    return Kymo::eInvalidInput;
  // Layout blocks are turned away here, which also makes collectBlockEntities return
  // eNotApplicable for them.
  if (block->isLayout())
    return Kymo::eNotApplicable;
  // The iterator is replaced only after both checks, so on failure the caller's pointer keeps what
  // it held.
  iterator = std::make_unique<KyDbIdIterator>(block->newIterator(skipErased));
  if (!atStart)
    iterator->toEnd();
  return Kymo::eOk;
}
Kymo::ErrorStatus QorAppEditorServices::hostRequestD(KyDbDatabase*, KyDbXrefGraph&, bool)
{
  return Kymo::eNotApplicable;
}
Kymo::ErrorStatus QorAppEditorServices::collectBlockEntities(const KyDbBlockTableRecord* block,
                                                             KyDbObjectIdArray& ids,
                                                             bool skipErased)
{
  std::unique_ptr<KyDbIdIterator> iterator;
  // Block and layout checks are left to newBlockIterator. Returning before the clear leaves the
  // caller's ids unchanged on failure.
  if (auto es = newBlockIterator(block, iterator, true, skipErased); es != Kymo::eOk)
    return es;
  ids.clear();
  for (iterator->start(); !iterator->done(); iterator->step())
    if (const KyDbObjectId id = iterator->objectId(); !id.isNull())
      ids.push_back(id);
  return Kymo::eOk;
}
Kymo::ErrorStatus QorAppEditorServices::collectBlockEntities2(const KyDbBlockTableRecord*,
                                                              KyDbObjectIdArray&,
                                                              KyDbObjectIdArray&, bool)
{
  return Kymo::eNotApplicable;
}
Kymo::ErrorStatus QorAppEditorServices::indexControl(int&, KyDbDatabase*)
{
  return Kymo::eNotApplicable;
}
Kymo::ErrorStatus QorAppEditorServices::setIndexControl(int, KyDbDatabase*)
{
  return Kymo::eNotApplicable;
}

int QorAppEditorServices::showWarning(const char* text)
{
  return printOnCommandLine(text);
}
int QorAppEditorServices::showError(const char* text)
{
  return printOnCommandLine(text);
}
int QorAppEditorServices::showInformation(const char* text)
{
  return printOnCommandLine(text);
}

int qorStubMessageMode()
{
  // The application is looked up on each call, since it may not be in the dictionary yet or may
  // have left it. Without it, or without its registry information, the mode is 1 and stub messages
  // are printed.
  QorAppOvx* core = qorFindApp(qorCoreAppName());
  if (!core || !core->machineRegistryInfo())
    return 1;
  return static_cast<int>(core->machineRegistryInfo()->getDword("Messages", "stubmsg", 1, false));
}

// 1 and 2 print on the command line (2 through the library's message
// printer, which prints there too), anything else stays silent.
int QorAppEditorServices::showStubMessage(const char* text)
{
  const int mode = qorStubMessageMode();
  if (mode == 2) {
    // This branch prints the bare text, while mode 1 below wraps it in catalogue message 14073.
    qorPrintTextMessage(text ? text : "");
    return 0;
  }
  if (mode != 1)
    return 0;
  return printOnCommandLine(qorCoreMessage(14073, text ? text : "").c_str());
}

double QorAppEditorServices::gripSizeReal()
{
  // Derived from gripSize so the two cannot disagree: 3 becomes 3.0.
  return gripSize();
}
int QorAppEditorServices::gripSize()
{
  return 3;
}
double QorAppEditorServices::viewSize()
{
  return 100.0;
}
int QorAppEditorServices::currentViewportNumber()
{
  return 0;
}
QorStreamKymo* QorAppEditorServices::streamForDatabase(KyDbDatabase* database)
{
  // One shared stream is rebound to the given database on each call, so a pointer from an earlier
  // call then works with the newer database. The caller must not delete it.
  qorNullStream().setDatabase(database);
  return &qorNullStream();
}
bool QorAppEditorServices::isShadedView(KyDbObjectId)
{
  return false;
}
int QorAppEditorServices::displayModeFor(int, int regenType)
{
  // Only the regeneration type decides; the first argument is ignored.
  return regenType == kKyGiShadedDisplay ? 9 : 1;
}
Kymo::ErrorStatus QorAppEditorServices::modelSpaceEntityIds(KyDbDatabase*, KyDbObjectIdArray&)
{
  return Kymo::eInvalidInput;
}
Kymo::ErrorStatus QorAppEditorServices::getDrawingFileName(KyDbDatabase* database,
                                                           std::string& name)
{
  if (!database)
    return Kymo::eNoDatabase;
  // A drawing not saved yet has no name: that is an answer, not a failure.
  if (database->getFilename(name) != Kymo::eOk)
    name.clear();
  return Kymo::eOk;
}
Kymo::ErrorStatus QorAppEditorServices::resolveXrefs(KyDbDatabase*)
{
  return Kymo::eInvalidInput;
}
std::unique_ptr<QorDocLockWriteBase> QorAppEditorServices::lockDocument(KyDbDatabase* database)
{
  // The caller owns the returned object, and nothing is kept here, so it must be held for as long
  // as its effect is wanted.
  return std::make_unique<QorWorkingDatabase>(database);
}
