// QorEdVars.cpp - system variables, LISP symbols, coordinate systems and view.
#include "QorEdVars.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "KyApDocManager.h"
#include "KyApLongTransaction.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbIdMapping.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyEdLisp.h"
#include "KyEdSysVar.h"
#include "KyResBuf.h"
#include "QorCoordSystems.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbVarsQdfSetup.h"
#include "QorGeTolerance.h"
#include "QorResourceManager.h"
#include "QorShortcuts.h"
#include "QorSysVarNode.h"
#include "QorVerbixApp.h"

namespace {

// Shared by the typed accessors for a null out-parameter, a refused name and a type mismatch
// alike, so a caller can't tell these cases apart.
constexpr int kFailed = 3;
constexpr unsigned kPaperSpaceWarning = 11831;
/// The host's command line takes expressions of up to this many characters.
constexpr std::size_t kLispLineLimit = 511;

// Guards the narrowing to the host's 16-bit integers: 32767 passes, 32768 does not.
bool isShort(int value)
{
  return value >= SHRT_MIN && value <= SHRT_MAX;
}

/// A variable's value as the host hands it out; a text's copy goes with it,
/// whatever type the caller wanted.
struct VarValue : resbuf {
  // Zeroing the buffer matters for the destructor: after a refused read restype is still 0, so no
  // stray pointer is taken for a text.
  VarValue() : resbuf{} {}
  // A copy would hold the same text pointer, and both destructors would free it.
  VarValue(const VarValue&) = delete;
  VarValue& operator=(const VarValue&) = delete;
  ~VarValue()
  {
    // The text pointer shares its storage with the numbers and the point, so it may be freed only
    // when the type says it is a text.
    if (restype == RTSTR)
      kyutDelString(resval.rstring);
  }
};

/// The variable's value, read into `value`; false when the host refuses.
bool readVar(const char* name, VarValue& value)
{
  return kyedGetVar(name, &value) == kKyEdNormal;
}

// The link belongs to the returned pointer, so it is released on every way out of the caller.
KyResBufPtr newLink(int type)
{
  return KyResBufPtr(kyutNewRb(type));
}

// Both point setters end here and differ only in `type`; the 2D one passes 0.0 for z so that the
// third slot is never left unset.
int setPoint(const char* name, int type, double x, double y, double z)
{
  const KyResBufPtr value = newLink(type);
  value->resval.rpoint[0] = x;
  value->resval.rpoint[1] = y;
  value->resval.rpoint[2] = z;
  return qorSetSysVar(name, value.get());
}

/// The symbol's value chain, null when it has none or the host refuses.
KyResBufPtr symbolValue(const char* name)
{
  // Starts null so that a call that delivers nothing leaves an empty owner below.
  resbuf* chain = nullptr;
  const bool read = kyedGetSym(name, &chain) == kKyEdNormal;
  // Ownership is taken before the status is looked at, so a chain handed over along with a failure
  // is released too.
  KyResBufPtr owned(chain);
  // The conditional makes a new pointer and doesn't return the local itself, so the move has to be
  // written out.
  return read ? std::move(owned) : nullptr;
}

// A null `value`, such as a list that could not be built, fails here without the host being asked.
int putSymbol(const char* name, const KyResBufPtr& value)
{
  return value && kyedPutSym(name, value.get()) == kKyEdNormal ? 0 : kFailed;
}

// Refuses an empty name and any character that would end or split the symbol. With "wall height",
// setq would take height as the value to assign.
bool isPlainSymbol(std::string_view name)
{
  return !name.empty() && std::ranges::none_of(name, [](unsigned char c) {
    // Taking the character as unsigned char keeps bytes above 0x7F positive: isspace requires
    // that, and the test against 0x20 would otherwise reject them as control characters.
    return std::isspace(c) || c == '(' || c == ')' || c == '"' || c == '\'' || c == ';' ||
           c == '\\' || c < 0x20;
  });
}

/// The text as a LISP string literal, its quotes and backslashes escaped.
std::string lispString(std::string_view text)
{
  // Each quote or backslash gains a backslash, so a text of n characters can grow to 2n + 2. The
  // three characters a"b become "a\"b" with the outer quotes included.
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\')
      quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

/// Runs `plain` with the document of `db` current; see the header.
template <class Plain> int inDrawingOf(KyDbDatabase* db, Plain plain)
{
  KyApDocManager* documents = kyDocManagerPtr();
  // A null database, or one that no document holds, gives a null document; `plain` then works on
  // whichever document is current.
  KyApDocument* doc = db ? documents->document(db) : nullptr;
  if (!doc || doc == documents->curDocument())
    return plain();
  // When the switch fails, `plain` is not run, so nothing is read from or written to the wrong
  // drawing.
  if (const Kymo::ErrorStatus status = documents->setCurDocument(doc, KyAp::kNone, false);
      status != Kymo::eOk)
    return status;
  // Kept until the document has been switched back, since `plain` must finish while the drawing of
  // `db` is still current.
  const int result = plain();
  // Returns to the active document, whichever one was current before the call. The status of this
  // switch is not reported; the caller gets the result of `plain`.
  documents->setCurDocument(documents->mdiActiveDocument(), KyAp::kNone, false);
  return result;
}

// The host takes each coordinate system as a result buffer, so the two codes are wrapped in short
// links that live until the call is done.
KyGePoint3d transformed(const KyGePoint3d& point, short from, short to)
{
  const KyResBufPtr source = newLink(RTSHORT);
  const KyResBufPtr target = newLink(RTSHORT);
  source->resval.rint = from;
  target->resval.rint = to;
  const double in[3] = {point.x, point.y, point.z};
  // Starts as zeros, so the point returned is defined even if the host writes nothing into it.
  double out[3] = {0.0, 0.0, 0.0};
  kyedTrans(in, source.get(), target.get(), 0, out);
  return {out[0], out[1], out[2]};
}

// The codes `transformed` puts into its links; they are the host's numbering and can't be
// renumbered here.
constexpr short kWorld = 0, kUser = 1, kDisplay = 2;

/// The release generation the library recorded for the drawing, 0 when it holds no data of it.
int releaseGeneration(KyDbDatabase* db)
{
  // Without a database or a library instance the answer is 0, which the callers treat as an
  // unknown release.
  const QorCoreServices* core = QorCoreServices::existingInstance();
  if (!db || !core)
    return 0;
  // Finding the set-up entry is what records the release that wrote it.
  QorDbVarsQdfSetup::idForDatabase(db);
  // Has to be fetched after the set-up entry was looked up, because the generation read below is
  // filled in by that lookup.
  const QorDatabaseDataQorCore* packet = core->databaseData(db);
  return packet ? packet->m_releaseGeneration : 0;
}

KyDbDatabase* workingDatabase()
{
  return hostApplicationServices()->workingDatabase();
}

} // namespace

// The type must match exactly: a variable the host keeps as a real gives 3 and not a rounded
// number, and `*value` keeps what it held.
int qorGetSysVarInt(const char* name, int* value)
{
  VarValue rb;
  if (!value || !readVar(name, rb) || rb.restype != RTSHORT)
    return kFailed;
  *value = rb.resval.rint;
  return 0;
}

// An integer variable is refused too; there is no widening to double.
int qorGetSysVarReal(const char* name, double* value)
{
  VarValue rb;
  if (!value || !readVar(name, rb) || rb.restype != RTREAL)
    return kFailed;
  *value = rb.resval.rreal;
  return 0;
}

// Accepts both point types, and the z of a 3D one is dropped.
int qorGetSysVarPoint2d(const char* name, KyGePoint2d* value)
{
  VarValue rb;
  if (!value || !readVar(name, rb) || (rb.restype != RTPOINT && rb.restype != RT3DPOINT))
    return kFailed;
  *value = {rb.resval.rpoint[0], rb.resval.rpoint[1]};
  return 0;
}

// A 2D variable is accepted as well. The buffer starts zeroed, so z is 0 unless the host fills it
// in.
int qorGetSysVarPoint3d(const char* name, KyGePoint3d* value)
{
  VarValue rb;
  if (!value || !readVar(name, rb) || (rb.restype != RTPOINT && rb.restype != RT3DPOINT))
    return kFailed;
  *value = {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]};
  return 0;
}

// The text must be copied out, because the buffer frees the host's string when this function
// returns.
int qorGetSysVarString(const char* name, std::string& value)
{
  VarValue rb;
  if (!readVar(name, rb) || rb.restype != RTSTR)
    return kFailed;
  // A text variable with a null pointer counts as an empty text, not as a failure.
  value = rb.resval.rstring ? rb.resval.rstring : "";
  return 0;
}

int qorSetSysVarInt(const char* name, int value)
{
  if (!isShort(value))
    return kFailed;
  const KyResBufPtr rb = newLink(RTSHORT);
  // The range check above makes this cast lossless.
  rb->resval.rint = static_cast<std::int16_t>(value);
  return qorSetSysVar(name, rb.get());
}

int qorSetSysVarReal(const char* name, double value)
{
  const KyResBufPtr rb = newLink(RTREAL);
  rb->resval.rreal = value;
  return qorSetSysVar(name, rb.get());
}

int qorSetSysVarString(const char* name, const char* value)
{
  const KyResBufPtr rb = newLink(RTSTR);
  // The link gets a text of its own, so the caller's need not outlive the call. Null is written as
  // the empty text.
  kyutNewString(value ? value : "", &rb->resval.rstring);
  return qorSetSysVar(name, rb.get());
}

int qorSetSysVarPoint3d(const char* name, const KyGePoint3d& value)
{
  return setPoint(name, RT3DPOINT, value.x, value.y, value.z);
}

int qorSetSysVarPoint2d(const char* name, const KyGePoint2d& value)
{
  return setPoint(name, RTPOINT, value.x, value.y, 0.0);
}

int qorGetLispSymInt(const char* name, int* value)
{
  // Only the first link of the chain is looked at, so the symbol has to hold a single whole
  // number. One kept as 1200 is taken whether short or long; 70000 gives 3.
  const KyResBufPtr chain = symbolValue(name);
  if (!value || !chain)
    return kFailed;
  // The host's LISP keeps whole numbers in 32 bits; only 16-bit ones are taken.
  if (chain->restype == RTSHORT)
    *value = chain->resval.rint;
  else if (chain->restype == RTLONG && isShort(chain->resval.rlong))
    *value = chain->resval.rlong;
  else
    return kFailed;
  return 0;
}

// A symbol holding the whole number 5 gives 3, not 5.0, since only a real is accepted.
int qorGetLispSymReal(const char* name, double* value)
{
  const KyResBufPtr chain = symbolValue(name);
  if (!value || !chain || chain->restype != RTREAL)
    return kFailed;
  *value = chain->resval.rreal;
  return 0;
}

int qorGetLispSymString(const char* name, std::string& value)
{
  const KyResBufPtr chain = symbolValue(name);
  if (!chain || chain->restype != RTSTR)
    return kFailed;
  // Copied before the chain, and the text in it, is released at return.
  value = chain->resval.rstring ? chain->resval.rstring : "";
  return 0;
}

int qorPutLispSymInt(const char* name, int value)
{
  if (!isShort(value))
    return kFailed;
  // The trailing 0 ends the argument list; without it the host would go on reading arguments that
  // were never passed. The finished list is released once the symbol is set.
  return putSymbol(name, KyResBufPtr(kyutBuildList(RTSHORT, value, 0)));
}

int qorPutLispSymReal(const char* name, double value)
{
  // The list function takes untyped arguments, so the type code and the C++ type must agree:
  // RTREAL needs a double.
  return putSymbol(name, KyResBufPtr(kyutBuildList(RTREAL, value, 0)));
}

// Unlike the number setters this goes through the command line, so 0 means only that the text was
// queued. Reading the symbol straight afterwards may still give its old value.
int qorSetLispSymString(const char* name, const char* value)
{
  // The name and text come from callers and drawings: a quote or paren in
  // them would change what the host evaluates.
  if (!name || !isPlainSymbol(name))
    return kFailed;
  // For the name tag and the text 5" this builds (setq tag "5\"").
  const std::string expression =
      "(setq " + std::string(name) + ' ' + lispString(value ? value : "") + ')';
  // Measured after escaping and without the line end. The fixed parts take 10 characters, so a
  // three-letter name leaves 498 for the text, with each quote or backslash in it counting twice.
  if (expression.size() > kLispLineLimit)
    return kFailed;
  KyApDocManager* documents = kyDocManagerPtr();
  KyApDocument* doc = documents->curDocument();
  if (!doc)
    return kFailed;
  // The line end acts as the Enter key; without it the expression would wait unfinished on the
  // command line.
  documents->sendStringToExecute(doc, expression + '\n', false);
  return 0;
}

int qorGetSysVarInt(const char* name, int* value, KyDbDatabase* db)
{
  // The two-argument call picks the overload for the current drawing, so this doesn't call itself.
  // Capturing by reference is fine because the lambda runs before inDrawingOf returns. The
  // overloads below work the same way.
  return inDrawingOf(db, [&] { return qorGetSysVarInt(name, value); });
}

int qorGetSysVarReal(const char* name, double* value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorGetSysVarReal(name, value); });
}

int qorGetSysVarPoint2d(const char* name, KyGePoint2d* value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorGetSysVarPoint2d(name, value); });
}

int qorGetSysVarPoint3d(const char* name, KyGePoint3d* value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorGetSysVarPoint3d(name, value); });
}

int qorGetSysVarString(const char* name, std::string& value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorGetSysVarString(name, value); });
}

int qorSetSysVarInt(const char* name, int value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorSetSysVarInt(name, value); });
}

int qorSetSysVarReal(const char* name, double value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorSetSysVarReal(name, value); });
}

int qorSetSysVarString(const char* name, const char* value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorSetSysVarString(name, value); });
}

int qorSetSysVarPoint3d(const char* name, const KyGePoint3d& value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorSetSysVarPoint3d(name, value); });
}

int qorSetSysVarPoint2d(const char* name, const KyGePoint2d& value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorSetSysVarPoint2d(name, value); });
}

int qorGetLispSymInt(const char* name, int* value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorGetLispSymInt(name, value); });
}

int qorGetLispSymReal(const char* name, double* value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorGetLispSymReal(name, value); });
}

int qorGetLispSymString(const char* name, std::string& value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorGetLispSymString(name, value); });
}

int qorPutLispSymInt(const char* name, int value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorPutLispSymInt(name, value); });
}

int qorPutLispSymReal(const char* name, double value, KyDbDatabase* db)
{
  return inDrawingOf(db, [&] { return qorPutLispSymReal(name, value); });
}

int qorSetLispSymString(const char* name, const char* value, KyDbDatabase* db)
{
  // The plain function sends its text to the document current at that moment, which is that of
  // `db`; the text stays queued there after the active document is current again.
  return inDrawingOf(db, [&] { return qorSetLispSymString(name, value); });
}

// The initialisers depend on the order in which the members are declared: the name is needed for
// the read, and the read's status decides whether anything is set. After a failed read nothing is
// set, and status() gives the read's code.
QorScopedSysVarInt::QorScopedSysVarInt(const char* name, int newValue)
    : mName(name ? name : ""), mReadStatus(qorGetSysVarInt(mName.c_str(), &mSavedValue)),
      mStatus(mReadStatus == 0 ? qorSetSysVarInt(mName.c_str(), newValue) : mReadStatus)
{
}

// Goes by the read status alone, so the old value is written back even when setting the new one
// failed. Both ends work on the current drawing, so the same document should be current when the
// scope ends as when it began.
QorScopedSysVarInt::~QorScopedSysVarInt()
{
  if (mReadStatus == 0)
    qorSetSysVarInt(mName.c_str(), mSavedValue);
}

KyGePoint3d qorDcsToUcs(const KyGePoint3d& point)
{
  return transformed(point, kDisplay, kUser);
}

// The z left out is the depth along the view, which has no place on the screen.
KyGePoint2d qorUcsToDcs2d(const KyGePoint3d& point)
{
  const KyGePoint3d display = transformed(point, kUser, kDisplay);
  return {display.x, display.y};
}

KyGePoint3d qorDcsToWcs(const KyGePoint3d& point)
{
  return transformed(point, kDisplay, kWorld);
}

KyGePoint2d qorWcsToDcs2d(const KyGePoint3d& point)
{
  const KyGePoint3d display = transformed(point, kWorld, kDisplay);
  return {display.x, display.y};
}

// Divides the height of the view in drawing units by the height of the screen in pixels: a view
// 240 units high on 960 pixels gives 0.25.
double qorPixelSize()
{
  double viewSize = 100.0;
  if (qorGetSysVarReal("viewsize", &viewSize) != 0)
    viewSize = 100.0;
  KyGePoint2d screen(640, 480);
  if (qorGetSysVarPoint2d("screensize", &screen) != 0)
    screen = {640, 480};
  // Counting at least 10 pixels avoids a division by zero for a collapsed window, and the
  // tolerance keeps a deep zoom from giving a size that is practically nothing.
  return std::max(viewSize / std::max(screen.y, 10.0), qorFineToleranceDefault);
}

KyGeVector3d qorViewDirectionUcs()
{
  KyGePoint3d direction;
  if (qorGetSysVarPoint3d("viewdir", &direction) != 0)
    return KyGeVector3d::kZAxis;
  return direction.asVector();
}

// When the variable can't be read, the answer is the world z axis itself, not converted from user
// coordinates. The length is not normalised, so a caller that needs a unit vector does that
// itself, as qorViewMatrix does.
KyGeVector3d qorViewDirection()
{
  KyGePoint3d direction;
  if (qorGetSysVarPoint3d("viewdir", &direction) != 0)
    return KyGeVector3d::kZAxis;
  return qorUcsToWorldVector(direction.asVector());
}

void qorViewMatrix(KyGeMatrix3d& matrix)
{
  const KyGeVector3d z = qorViewDirection().normal();
  double twist = 0.0;
  if (qorGetSysVarReal("viewtwist", &twist) != 0)
    twist = 0.0;
  // Any perpendicular to z serves as a start; taking y as z cross x makes the system right-handed.
  KyGeVector3d x = KyGeContext::gOrthoVector(z).normal();
  KyGeVector3d y = z.crossProduct(x).normal();
  // Both axes turn by the same angle about z and so stay perpendicular. From x = (1,0,0) and z =
  // (0,0,1), a twist of a quarter turn gives x = (0,-1,0) and y = (1,0,0).
  x.rotateBy(-twist, z);
  y.rotateBy(-twist, z);
  matrix.setCoordSystem(KyGePoint3d::kOrigin, x, y, z);
}

bool qorIsPaperSpaceActive(KyDbDatabase* db, bool warn)
{
  // Rules out the model tab and a database loaded as an external reference. The current viewport
  // must be the sheet's own, so working in a model viewport on a layout doesn't count.
  const bool active = db && !db->tilemode() && db->xrefBlockId().isNull() &&
                      kyedGetCurViewportObjectId() == db->paperSpaceVportId();
  if (active && warn) {
    std::string text;
    QorResourceManager::loadString(text, qorVerbixAppName(), kPaperSpaceWarning);
    qorShowWarning(text.c_str());
  }
  return active;
}

double qorCurrentElevation()
{
  KyDbDatabase* db = workingDatabase();
  if (!db)
    return 0.0;
  // Asks without the warning, since a mere query must not bring up a message.
  return qorIsPaperSpaceActive(db, false) ? db->pelevation() : db->elevation();
}

// On a sheet the point is not used at all. Without a working drawing the conversion to user
// coordinates is still made.
double qorUcsElevation(const KyGePoint3d& worldPoint)
{
  KyDbDatabase* db = workingDatabase();
  if (db && qorIsPaperSpaceActive(db, false))
    return db->pelevation();
  return qorWorldToUcsPoint(worldPoint).z;
}

// Appends to the list without clearing it, so entries the caller already had stay.
void qorGetOpenDocuments(std::vector<KyApDocument*>& documents)
{
  for (KyApDocument* doc : kyDocManagerPtr()->documents())
    if (doc)
      documents.push_back(doc);
}

bool qorIsOlderDrawingRelease(KyDbDatabase* db)
{
  const int generation = releaseGeneration(db);
  // The test against 0 keeps a drawing of unknown release from passing as an old one.
  return generation > 0 && generation < QorDbVarsQdfSetup::kReleaseGeneration;
}

bool qorIsNewerDrawingRelease(KyDbDatabase* db)
{
  return releaseGeneration(db) > QorDbVarsQdfSetup::kReleaseGeneration;
}

bool qorRefuseDrawing(KyDbDatabase* db)
{
  // Older drawings and those of unknown release get through; the message for a refusal is left to
  // the caller.
  return !db || qorIsNewerDrawingRelease(db);
}

bool qorRefuseDrawingForWrite(KyDbDatabase* db)
{
  // The order matters: a null database is already refused on the left, so the right side never
  // dereferences it.
  return qorRefuseDrawing(db) || db->isPartiallyOpen();
}

namespace {

/// The model space of the working drawing, opened for write once to see that
/// it can be written; the host's status when the table or record doesn't open.
Kymo::ErrorStatus writableModelSpace(KyDbObjectId& modelSpace)
{
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  if (!database)
    return Kymo::eNoDatabase;
  {
    // The inner scope closes the block table before the record is opened for write.
    KyDbOpenGuard<KyDbBlockTable> blocks(database->blockTableId(), KyDbOpenMode::eForRead);
    if (!blocks)
      return blocks.status();
    if (auto es = blocks->getAt("*Model_Space", modelSpace); es != Kymo::eOk)
      return es;
  }
  // The guard closes the record again on return, so the model space is not still held open when
  // checkOut writes into it.
  KyDbOpenGuard<KyDbBlockTableRecord> record(modelSpace, KyDbOpenMode::eForWrite);
  return record.status();
}

} // namespace

Kymo::ErrorStatus qorCheckOutToModelSpace(KyDbObjectIdArray& ids, KyDbObjectId& transactionId)
{
  if (ids.empty())
    return Kymo::eInvalidInput;
  KyDbObjectId modelSpace;
  // Checked before the manager is asked, so a locked or missing model space is reported without a
  // long transaction having been started.
  if (auto es = writableModelSpace(modelSpace); es != Kymo::eOk)
    return es;
  KyApLongTransactionManager* manager = kyapLongTransactionManagerPtr();
  if (!manager)
    return Kymo::eNotAvailable;
  // The host needs a mapping to fill; it is dropped here, and only the status reaches the caller.
  KyDbIdMapping errorMap;
  return manager->checkOut(transactionId, ids, modelSpace, errorMap, KyDbObjectId());
}

Kymo::ErrorStatus qorCheckInLongTransaction(KyDbObjectId& transactionId)
{
  // A null id means no transaction was checked out, so the host isn't troubled with it.
  if (transactionId.isNull())
    return Kymo::eInvalidInput;
  KyApLongTransactionManager* manager = kyapLongTransactionManagerPtr();
  if (!manager)
    return Kymo::eNotAvailable;
  KyDbIdMapping errorMap;
  return manager->checkIn(transactionId, errorMap, false);
}
