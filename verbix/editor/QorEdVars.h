// QorEdVars.h - typed access to the host's system variables and LISP
// symbols (of the current drawing or of another one), conversions between
// world, user and display coordinates, and questions about the current view.
//
// Functions that answer a status give 0 on success and 3 on any failure;
// an out-parameter is written only on success.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyApDocument;
class KyDbDatabase;

// System variables of the current drawing.
int qorGetSysVarInt(const char* name, int* value);
int qorGetSysVarReal(const char* name, double* value);
int qorGetSysVarPoint2d(const char* name, KyGePoint2d* value);
int qorGetSysVarPoint3d(const char* name, KyGePoint3d* value);
int qorGetSysVarString(const char* name, std::string& value);
/// 3, with nothing set, for a value outside the host's 16-bit integers.
int qorSetSysVarInt(const char* name, int value);
int qorSetSysVarReal(const char* name, double value);
int qorSetSysVarString(const char* name, const char* value);
int qorSetSysVarPoint3d(const char* name, const KyGePoint3d& value);
int qorSetSysVarPoint2d(const char* name, const KyGePoint2d& value);

// LISP symbols of the current drawing; a symbol without value gives 3.
int qorGetLispSymInt(const char* name, int* value);
int qorGetLispSymReal(const char* name, double* value);
int qorGetLispSymString(const char* name, std::string& value);
int qorPutLispSymInt(const char* name, int value);
int qorPutLispSymReal(const char* name, double value);
/// Queues "(setq name "value")" for the host's LISP, so it takes effect when
/// the command line next reads input. 3 for a name that is no plain symbol
/// or an expression longer than the host's 511-character line.
int qorSetLispSymString(const char* name, const char* value);

// The same for the drawing of `db`: its document is made current for the
// call and the active document current again afterwards. A drawing that no
// document holds, or the current one, is served as the plain function does.
int qorGetSysVarInt(const char* name, int* value, KyDbDatabase* db);
int qorGetSysVarReal(const char* name, double* value, KyDbDatabase* db);
int qorGetSysVarPoint2d(const char* name, KyGePoint2d* value, KyDbDatabase* db);
int qorGetSysVarPoint3d(const char* name, KyGePoint3d* value, KyDbDatabase* db);
int qorGetSysVarString(const char* name, std::string& value, KyDbDatabase* db);
int qorSetSysVarInt(const char* name, int value, KyDbDatabase* db);
int qorSetSysVarReal(const char* name, double value, KyDbDatabase* db);
int qorSetSysVarString(const char* name, const char* value, KyDbDatabase* db);
int qorSetSysVarPoint3d(const char* name, const KyGePoint3d& value, KyDbDatabase* db);
int qorSetSysVarPoint2d(const char* name, const KyGePoint2d& value, KyDbDatabase* db);
int qorGetLispSymInt(const char* name, int* value, KyDbDatabase* db);
int qorGetLispSymReal(const char* name, double* value, KyDbDatabase* db);
int qorGetLispSymString(const char* name, std::string& value, KyDbDatabase* db);
int qorPutLispSymInt(const char* name, int value, KyDbDatabase* db);
int qorPutLispSymReal(const char* name, double value, KyDbDatabase* db);
int qorSetLispSymString(const char* name, const char* value, KyDbDatabase* db);

/// Sets an integer variable for a scope and puts the old value back at its
/// end, however the scope is left. A variable that can't be read is left alone.
class QorScopedSysVarInt {
public:
  QorScopedSysVarInt(const char* name, int newValue);
  ~QorScopedSysVarInt();
  QorScopedSysVarInt(const QorScopedSysVarInt&) = delete;
  QorScopedSysVarInt& operator=(const QorScopedSysVarInt&) = delete;

  /// 0 when the old value was read and the new one set.
  int status() const { return mStatus; }
  int savedValue() const { return mSavedValue; }

private:
  std::string mName;
  int mSavedValue = 0;
  int mReadStatus;
  int mStatus;
};

// Between coordinate systems of the current drawing.
KyGePoint3d qorDcsToUcs(const KyGePoint3d& point);
KyGePoint2d qorUcsToDcs2d(const KyGePoint3d& point);
KyGePoint3d qorDcsToWcs(const KyGePoint3d& point);
KyGePoint2d qorWcsToDcs2d(const KyGePoint3d& point);

/// Drawing units per screen pixel of the current view.
double qorPixelSize();
/// The view direction in world coordinates, and as the host keeps it (user coordinates).
KyGeVector3d qorViewDirection();
KyGeVector3d qorViewDirectionUcs();
/// A system whose z axis is the view direction and whose x axis follows the view's twist.
void qorViewMatrix(KyGeMatrix3d& matrix);
/// True while a layout's sheet of `db` is the current viewport; `warn` then tells the user.
bool qorIsPaperSpaceActive(KyDbDatabase* db, bool warn);
/// The working drawing's elevation of the space in use.
double qorCurrentElevation();
/// The height of `worldPoint` above the user XY plane; the sheet's elevation in paper space.
double qorUcsElevation(const KyGePoint3d& worldPoint);
void qorGetOpenDocuments(std::vector<KyApDocument*>& documents);
/// Whether the family set-up of `db` was written by an older, or a newer,
/// release than this one; false for a drawing the library holds no data of.
bool qorIsOlderDrawingRelease(KyDbDatabase* db);
bool qorIsNewerDrawingRelease(KyDbDatabase* db);

/// The command module's messages that go with the two drawing checks below.
inline constexpr unsigned kQorDrawingRefusedText = 11837;
inline constexpr unsigned kQorDrawingRefusedForWriteText = 11836;
/// True when records may not be taken from the drawing, once read or opened:
/// there is none, or a newer release wrote it, whose building objects this
/// release keeps as they are and can't read.
bool qorRefuseDrawing(KyDbDatabase* db);
/// True when records may not be written into the drawing: what reading
/// refuses, and a drawing opened partially, which can't be saved over its
/// file (the file still holds what the partial open left out).
bool qorRefuseDrawingForWrite(KyDbDatabase* db);

/// Checks the objects out as copies into the model space of the working
/// drawing; `transactionId` receives the long transaction. eInvalidInput for
/// no ids; otherwise the host's status.
Kymo::ErrorStatus qorCheckOutToModelSpace(KyDbObjectIdArray& ids, KyDbObjectId& transactionId);
/// Checks the long transaction in, putting the copies' changes back on their
/// objects. eInvalidInput for a null id; otherwise the host's status.
Kymo::ErrorStatus qorCheckInLongTransaction(KyDbObjectId& transactionId);
