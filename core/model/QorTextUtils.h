// QorTextUtils.h - values, objects and classes as text for the command line,
// lists and diagnostic dumps; printing of resource messages; and the trace
// hooks that mark where a failure status is dropped.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "KyCmColor.h"
#include "KyComVariant.h"
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector2d.h"
#include "KyGeVector3d.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorResourceManager.h"

class KyDbAuditInfo;
class KyDbDatabase;
class KyDbObject;
class KyRxClass;
class KyRxObject;
struct QorIcon;

// Trace hooks: they record nothing; each call marks a dropped failure.
void qorTraceErrorStatus(Kymo::ErrorStatus status);
void qorTraceError(Kymo::ErrorStatus status);
void qorTraceClassErrorStatus(Kymo::ErrorStatus status, const KyRxClass* cls);

/// Prints resource string `stringId` of the module, formatted with the
/// arguments by the checked formatter, on the command line.
template <class... Args>
void qorPrintMessage(std::string_view moduleName, unsigned stringId, const Args&... args)
{
  std::string text;
  if (QorResourceManager::formatString(text, moduleName, stringId, args...))
    kyutPrintf("%s", text.c_str());
}
/// The same for the module of an application object.
template <class... Args>
void qorPrintModuleMessage(const QorAppOvx& application, unsigned stringId, const Args&... args)
{
  qorPrintMessage(application.appName(), stringId, args...);
}
/// Prints the library's message 14073 with the text.
void qorPrintTextMessage(const char* text);
/// Shows an error naming the class, the host's text of the status and its
/// number; nothing for eOk.
void qorReportErrorStatus(Kymo::ErrorStatus status, const KyRxClass* cls);
/// One audit line: the object's description with the name, then the value
/// found, what it should be and the default taken; nothing without audit info.
void qorPrintAuditError(const KyDbAuditInfo* auditInfo, const KyDbObject* object, const char* name,
                        const char* value, const char* validation, const char* defaultValue);
/// The host's text for a status.
std::string qorErrorStatusText(Kymo::ErrorStatus status);

// Numbers and values. The trailing pair goes to the registered editor
// services' formatter unchanged; without editor services "%lf" is used.
const std::string& qorFormatLength(double value, std::string& text, int unit = -1,
                                   int precision = -1);
/// Radians in, degrees out without editor services.
const std::string& qorFormatAngle(double radians, std::string& text, int unit = -1,
                                  int precision = -1);
const std::string& qorFormatInt(int value, std::string& text);
const std::string& qorFormatPoint3d(const KyGePoint3d& value, std::string& text, int unit = -1,
                                    int precision = -1);
const std::string& qorFormatVector3d(const KyGeVector3d& value, std::string& text, int unit = -1,
                                     int precision = -1);
const std::string& qorFormatPoint2d(const KyGePoint2d& value, std::string& text, int unit = -1,
                                    int precision = -1);
const std::string& qorFormatVector2d(const KyGeVector2d& value, std::string& text, int unit = -1,
                                     int precision = -1);
/// The "yes" text for 1, the "no" text for every other value.
const std::string& qorBooleanText(int flag, std::string& text);
/// By block, by layer, with `named` the seven standard colour names, else
/// the number; the sign of the index is ignored.
const std::string& qorGetColorName(int colorIndex, std::string& text, bool named);
/// "+ ", "\ ", "* ", "& " for kinds 0 to 3; empty for others.
const std::string& qorGetMarkerPrefix(int kind, std::string& text);
/// The variant holds the text (as UTF-16), released what it held. E_POINTER for a null
/// variant, E_INVALIDARG for a null text or one that isn't UTF-8; the variant is then unchanged.
HRESULT qorVariantFromText(VARIANT* variant, const char* text);

// Objects, ids and databases.
std::string qorGetClassName(const KyRxObject* object);
/// Upper-case hexadecimal handle; empty for none.
const std::string& qorGetHandleText(const KyDbObject* object, std::string& text);
/// Empty when the object can't be opened.
const std::string& qorGetHandleTextOfId(KyDbObjectId id, std::string& text);
/// The first number of the object's entity name in hexadecimal; empty when it has none.
const std::string& qorFormatAdsName(const KyDbObject* object, std::string& text);
/// "<class handle>", with " (erased)" for an erased object.
const std::string& qorFormatObject(const KyDbObject* object, std::string& text);
/// "<KyDbObjectId::kNull>", the status text when the object can't be opened,
/// else as `qorFormatObject`.
const std::string& qorFormatObjectId(KyDbObjectId id, std::string& text);
/// "description (handle)" or "(handle)" for family objects (true); others
/// leave the text and answer false.
bool qorFormatObjectLabel(const KyDbObject* object, std::string& text);
/// "class name (name)": the object's class as its family form shows it, then `name`.
const std::string& qorFormatObjectDescription(const KyDbObject* object, const char* name,
                                              std::string& text);
/// The database's address and, when it has one, its file name.
const std::string& qorFormatDatabase(const KyDbDatabase* database, std::string& text);

// Plot style names of the working drawing.
/// The type and id a plot style name stands for: the reserved by-layer and
/// by-block names (any case) give types 0 and 1; an entry of the plot style
/// name dictionary gives 2 when it is the default, else 3 with its id (both
/// unchanged on failure). eColorDependentPlotStyles when the drawing has no
/// named plot styles, eInvalidInput for a null name, eNoDatabase without a
/// working drawing, else the dictionary's open or lookup status.
Kymo::ErrorStatus qorGetPlotStyleNameType(const char* name, KyDb::PlotStyleNameType& type,
                                          KyDbObjectId& id);
/// The name of a plot style given as type and id (the default entry's for
/// type 2, the owner dictionary's key of the id for 3); the host's status text
/// when it can't be found; other types leave the text unchanged.
const std::string& qorGetPlotStyleNameText(KyDb::PlotStyleNameType type, KyDbObjectId id,
                                           std::string& text);

// Classes.
/// The class-registration record's name; for host entity classes their
/// shared name; else the DXF name or the class name.
const std::string& qorGetClassDisplayName(const KyRxClass* cls, std::string& text);
/// The class's icon: its registration record's, the generic one for family
/// classes without a record, else the object library's default; null for
/// no class or a family class that can't be made. The caller owns it.
std::unique_ptr<QorIcon> qorGetClassIcon(const KyRxClass* cls);
/// The icon of the object's class; null when the object can't be opened.
std::unique_ptr<QorIcon> qorGetObjectClassIcon(KyDbObjectId id);
/// The application description up to the first '|', without enclosing quotes.
const std::string& qorGetClassModuleName(const KyRxClass* cls, std::string& text);
/// The description's first '|' field without enclosing blanks.
std::string qorGetClassAppModuleName(const KyRxClass* cls);
