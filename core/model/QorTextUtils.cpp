// QorTextUtils.cpp - text forms of values, objects and classes; messages; trace hooks.
#include "QorTextUtils.h"

#include <cstdlib>
#include <map>
#include <numbers>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbObject.h"
#include "KyDbPlaceHolder.h"
#include "KyDbSymbolTable.h"
#include "KyResBuf.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCommonImages.h"
#include "QorCoreTexts.h"
#include "QorDbEntity.h"
#include "QorDbObject.h"
#include "QorGenericDbObject.h"
#include "QorRmFormat.h"
#include "QorShortcuts.h"

namespace {

// Host classes (matched by exact name) and the resource strings naming them.
const std::map<std::string_view, unsigned> kHostClassNames = {
    {"KyDbEntity", 13558},
    {"KyDbCurve", 13548},
    {"KyDb3dSolid", 13578},
    {"KyDbBlockReference", 13546},
    {"KyDbMInsertBlock", 13564},
    {"KyDb2dPolyline", 13572},
    {"KyDb3dPolyline", 13573},
    {"KyDbArc", 13543},
    {"KyDbCircle", 13547},
    {"KyDbEllipse", 13557},
    {"KyDbLeader", 13562},
    {"KyDbLine", 13563},
    {"KyDbPolyline", 13571},
    {"KyDbRay", 13575},
    {"KyDbSpline", 13580},
    {"KyDbXline", 13585},
    {"KyDbDimension", 13549},
    {"KyDb2LineAngularDimension", 13550},
    {"KyDb3PointAngularDimension", 13551},
    {"KyDbAlignedDimension", 13552},
    {"KyDbDiametricDimension", 13553},
    {"KyDbOrdinateDimension", 13554},
    {"KyDbRadialDimension", 13555},
    {"KyDbRotatedDimension", 13556},
    {"KyDbFace", 13542},
    {"KyDbFcf", 13582},
    {"KyDbFrame", 13559},
    {"KyDbOleFrame", 13567},
    {"KyDbHatch", 13560},
    {"KyDbImage", 13561},
    {"KyDbMline", 13565},
    {"KyDbMText", 13566},
    {"KyDbPoint", 13568},
    {"KyDbPolyFaceMesh", 13569},
    {"KyDbPolygonMesh", 13570},
    {"KyDbProxyEntity", 13574},
    {"KyDbRegion", 13576},
    {"KyDbShape", 13577},
    {"KyDbSolid", 13579},
    {"KyDbText", 13581},
    {"KyDbAttribute", 13544},
    {"KyDbAttributeDefinition", 13545},
    {"KyDbTrace", 13583},
    {"KyDbViewport", 13584},
};

// The standard colours 1 to 7 and the strings naming them.
const std::map<int, unsigned> kColorNames = {{1, 14047}, {2, 14277}, {3, 13841}, {4, 13596},
                                             {5, 13530}, {6, 13976}, {7, 14271}};

// An icon resource number, looked up in "QorCore40"; the four numbers below are string ids for
// qorCoreMessage, so the two kinds can't stand in for each other.
constexpr unsigned kDefaultClassIcon = 13361;
constexpr unsigned kByBlockText = 13538;
constexpr unsigned kByLayerText = 13539;
constexpr unsigned kNoText = 13534;
constexpr unsigned kYesText = 13535;

// Loaded once and kept; a text not loaded yet (library not attached) is tried again.
const std::string& keptText(unsigned id)
{
  // A std::map doesn't move its entries when others are added, so a reference returned earlier
  // stays valid as more texts are loaded.
  static std::map<unsigned, std::string> kept;
  std::string& text = kept[id];
  if (text.empty())
    text = qorCoreMessage(id);
  return text;
}

// Editor services only when some module registered them.
QorAppEditorServices* registeredEditorServices()
{
  // Looked up at each call rather than kept, so services registered later are picked up by the
  // next formatting call; until then the callers fall back to "%lf".
  KyRxDictionary* services = kyrxServiceDictionary();
  return services ? QorAppEditorServices::cast(services->at(qorEditorServicesName())) : nullptr;
}

// Fills the caller's string and hands the same string back, so a formatter can end in one return
// statement. The arguments are read by reference while `text` is written, so callers keep the
// parts in strings of their own and never pass `text` as an argument.
template <class... Args>
const std::string& formatted(std::string& text, std::string_view format, const Args&... args)
{
  QorRmFormat::format(text, format, args...);
  return text;
}

// Strips every leading and trailing `c`, each end on its own, so a character present at one end
// only goes too. A text made of nothing else ends empty. The result is a view into the caller's
// characters and must not outlive them.
std::string_view trimmed(std::string_view text, char c)
{
  while (!text.empty() && text.front() == c)
    text.remove_prefix(1);
  while (!text.empty() && text.back() == c)
    text.remove_suffix(1);
  return text;
}

// The class name a family object gives itself; for a host object its DXF
// name, the shared curve text for the curve base itself, else its class name.
std::string familyDisplayName(const KyDbObject* object)
{
  std::string name;
  QorGenericDbObject(object, false).getClassDisplayName(name);
  return name;
}

// Without a '|' find gives npos and substr takes the whole description; "A|B" gives "A". The
// result points into `description`, so both callers copy it into a std::string within the same
// expression.
std::string_view firstField(const std::string& description)
{
  return std::string_view(description).substr(0, description.find('|'));
}

} // namespace

// The hooks have no effect on the caller's flow: whoever calls one must still return or carry on
// by itself.
void qorTraceErrorStatus(Kymo::ErrorStatus) {}

void qorTraceError(Kymo::ErrorStatus) {}

void qorTraceClassErrorStatus(Kymo::ErrorStatus, const KyRxClass*) {}

void qorPrintTextMessage(const char* text)
{
  // The finished message goes in as an argument of "%s", so a percent sign in it is printed and
  // not read as a format.
  kyutPrintf("%s", qorCoreMessage(14073, text).c_str());
}

void qorReportErrorStatus(Kymo::ErrorStatus status, const KyRxClass* cls)
{
  // Lets callers pass on a status without testing it first.
  if (status == Kymo::eOk)
    return;
  std::string name;
  qorGetClassDisplayName(cls, name);
  // String 13497 receives the class name, the status text and the number in this order, so its
  // placeholders have to match. A null class appears as "NULL", which qorGetClassDisplayName
  // supplies.
  qorShowError(
      qorCoreMessage(13497, name, kymoErrorStatusText(status), static_cast<int>(status)).c_str());
}

void qorPrintAuditError(const KyDbAuditInfo* auditInfo, const KyDbObject* object, const char* name,
                        const char* value, const char* validation, const char* defaultValue)
{
  if (!auditInfo)
    return;
  std::string description;
  qorFormatObjectDescription(object, name, description);
  // Null texts are turned into empty ones here, so printError isn't handed a null pointer for a
  // value the caller doesn't have.
  auditInfo->printError(description, value ? value : "", validation ? validation : "",
                        defaultValue ? defaultValue : "");
}

std::string qorErrorStatusText(Kymo::ErrorStatus status)
{
  return kymoErrorStatusText(status);
}

const std::string& qorFormatLength(double value, std::string& text, int unit, int precision)
{
  if (QorAppEditorServices* services = registeredEditorServices()) {
    services->formatDistance(value, text, unit, precision);
    return text;
  }
  // `unit` and `precision` have no effect on this path.
  return formatted(text, "%lf", value);
}

const std::string& qorFormatAngle(double radians, std::string& text, int unit, int precision)
{
  if (QorAppEditorServices* services = registeredEditorServices()) {
    services->formatAngle(radians, text, unit, precision);
    return text;
  }
  // Only this path converts: the services above receive the radians as they are. An angle of pi/2
  // gives 90 here.
  return formatted(text, "%lf", radians * 180.0 / std::numbers::pi);
}

const std::string& qorFormatInt(int value, std::string& text)
{
  return formatted(text, "%d", value);
}

const std::string& qorFormatPoint3d(const KyGePoint3d& value, std::string& text, int unit,
                                    int precision)
{
  // Each coordinate needs its own string, since all three must exist together when the last line
  // joins them. Each goes through qorFormatLength, so a point follows the same unit and precision
  // as a single length.
  std::string x, y, z;
  qorFormatLength(value.x, x, unit, precision);
  qorFormatLength(value.y, y, unit, precision);
  qorFormatLength(value.z, z, unit, precision);
  return formatted(text, "(%s, %s, %s)", x, y, z);
}

const std::string& qorFormatVector3d(const KyGeVector3d& value, std::string& text, int unit,
                                     int precision)
{
  // The components are passed on as a point, so a vector's text can't be told from that of a point
  // with the same numbers.
  return qorFormatPoint3d({value.x, value.y, value.z}, text, unit, precision);
}

const std::string& qorFormatPoint2d(const KyGePoint2d& value, std::string& text, int unit,
                                    int precision)
{
  std::string x, y;
  qorFormatLength(value.x, x, unit, precision);
  qorFormatLength(value.y, y, unit, precision);
  return formatted(text, "(%s, %s)", x, y);
}

const std::string& qorFormatVector2d(const KyGeVector2d& value, std::string& text, int unit,
                                     int precision)
{
  return qorFormatPoint2d({value.x, value.y}, text, unit, precision);
}

const std::string& qorBooleanText(int flag, std::string& text)
{
  // The test is for exactly 1, not for non-zero: a masked bit such as `flags & 4` gives 4 and so
  // the "no" text. Reduce such values to 0 or 1 before the call.
  text = qorCoreMessage(flag == 1 ? kYesText : kNoText);
  return text;
}

const std::string& qorGetColorName(int colorIndex, std::string& text, bool named)
{
  // Widened to long long because the absolute value of the smallest int doesn't fit in an int. An
  // index of -3 becomes 3 and is then handled like colour 3.
  const long long index = std::llabs(colorIndex);
  if (index == 0) {
    text = qorCoreMessage(kByBlockText);
    return text;
  }
  // Like 0 above, 256 is settled before `named` is looked at, so both give their words even when
  // the caller asks for numbers.
  if (index == 256) {
    text = qorCoreMessage(kByLayerText);
    return text;
  }
  // With `named`, index 3 gives string 13841; without it, "3". An index outside 1 to 7, such as 8,
  // isn't in the map and comes out as a number either way.
  if (const auto found = kColorNames.find(static_cast<int>(index));
      named && found != kColorNames.end()) {
    text = qorCoreMessage(found->second);
    return text;
  }
  return formatted(text, "%d", index);
}

const std::string& qorGetMarkerPrefix(int kind, std::string& text)
{
  static constexpr const char* kPrefixes[] = {"+ ", "\\ ", "* ", "& "};
  // Cleared first so that a kind out of range doesn't leave the caller's old text. The bound 4
  // below must follow the size of the array.
  text.clear();
  if (kind >= 0 && kind < 4)
    text = kPrefixes[kind];
  return text;
}

HRESULT qorVariantFromText(VARIANT* variant, const char* text)
{
  if (!variant)
    return E_POINTER;
  // Converted before the variant is touched; clearing first would lose the old value when the text
  // turns out to be unusable.
  BSTR wide = text ? kyBstrFromUtf8(text) : nullptr;
  if (!wide)
    return E_INVALIDARG;
  // Frees what the variant held, which plain assignment would leak. It reads the variant's type,
  // so the caller must pass an initialised variant. The new string then belongs to the variant and
  // is freed by the caller's own VariantClear.
  VariantClear(variant);
  variant->vt = VT_BSTR;
  variant->bstrVal = wide;
  return S_OK;
}

std::string qorGetClassName(const KyRxObject* object)
{
  // isA gives the class of the object itself, not that of the pointer's type: a line passed as a
  // KyRxObject is still named as a line.
  return object ? object->isA()->name() : std::string();
}

const std::string& qorGetHandleText(const KyDbObject* object, std::string& text)
{
  text = object ? object->handle().text() : std::string();
  return text;
}

const std::string& qorGetHandleTextOfId(KyDbObjectId id, std::string& text)
{
  // Emptied before the open, so a failed open can't leave the text of an earlier call. The guard
  // closes the object on return.
  text.clear();
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  if (object)
    qorGetHandleText(object.get(), text);
  return text;
}

const std::string& qorFormatAdsName(const KyDbObject* object, std::string& text)
{
  text.clear();
  ads_name name{};
  // The null test comes first because the entity name is asked for through the object's id. A null
  // object and a failed call both leave the text empty.
  if (object && kydbGetAdsName(name, object->objectId()) == Kymo::eOk)
    formatted(text, "%lx", static_cast<unsigned long>(name[0]));
  return text;
}

const std::string& qorFormatObject(const KyDbObject* object, std::string& text)
{
  if (!object) {
    text = "NULL";
    return text;
  }
  std::string handle;
  qorGetHandleText(object, handle);
  // In printf terms the class name is padded to 20 places and the handle to 4, so that lists line
  // up. Nothing is cut: the 26 letters of "KyDb3PointAngularDimension" push the handle to the
  // right.
  return formatted(text, object->isErased() ? "<%-20s %-4s> (erased)" : "<%-20s %-4s>",
                   qorGetClassName(object), handle);
}

const std::string& qorFormatObjectId(KyDbObjectId id, std::string& text)
{
  // Tested before the open so that a null id gets a text of its own instead of an open status.
  if (id.isNull()) {
    text = "<KyDbObjectId::kNull>";
    return text;
  }
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  if (!object) {
    text = kymoErrorStatusText(object.status());
    return text;
  }
  return qorFormatObject(object.get(), text);
}

bool qorFormatObjectLabel(const KyDbObject* object, std::string& text)
{
  const QorGenericDbObject family(object, true);
  // Returning before anything is written is what keeps the caller's text for objects that have no
  // family description.
  if (!family.description())
    return false;
  std::string handle;
  qorGetHandleText(object, handle);
  // A reference, not a copy, so `family` has to stay alive until the text is formatted.
  const std::string& description = *family.description();
  if (description.empty())
    formatted(text, "(%s)", handle);
  else
    formatted(text, "%s (%s)", description, handle);
  return true;
}

const std::string& qorFormatObjectDescription(const KyDbObject* object, const char* name,
                                              std::string& text)
{
  // The brackets stay even without a name: a class shown as ABC gives "ABC ()".
  return formatted(text, "%s (%s)", familyDisplayName(object), name ? name : "");
}

const std::string& qorFormatDatabase(const KyDbDatabase* database, std::string& text)
{
  if (!database) {
    text = "NULL";
    return text;
  }
  const void* address = database;
  std::string fileName;
  switch (const Kymo::ErrorStatus es = database->getFilename(fileName)) {
  case Kymo::eOk:
    return formatted(text, "%p  \"%s\"", address, fileName);
  // This status counts as having no file name, not as a failure, so the address stands alone; any
  // other failure adds its status text.
  case Kymo::eNotApplicable:
    return formatted(text, "%p", address);
  default:
    return formatted(text, "%p  %s", address, kymoErrorStatusText(es));
  }
}

Kymo::ErrorStatus qorGetPlotStyleNameType(const char* name, KyDb::PlotStyleNameType& type,
                                          KyDbObjectId& id)
{
  const KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  if (!db)
    return Kymo::eNoDatabase;
  // Checked before the name, so a drawing with colour-dependent plot styles gives this status even
  // for a null name.
  if (db->plotStyleMode())
    return Kymo::eColorDependentPlotStyles;
  if (!name)
    return Kymo::eInvalidInput;
  // The reserved names are tried before the dictionary, so an entry with such a name is never
  // reached. The cast below relies on both enumerations using the same numbers for by-layer and
  // by-block.
  for (const auto reserved : {KyDb::kPlotStyleNameByLayer, KyDb::kPlotStyleNameByBlock})
    if (kydbSymbolNamesEqual(name, kydbGetReservedString(KyDb::ReservedStringId(reserved), true))) {
      type = reserved;
      id = {};
      return Kymo::eOk;
    }
  KyDbOpenGuard<KyDbDictionary> names(db->plotStyleNameDictionaryId(), KyDbOpenMode::eForRead);
  if (!names)
    return names.status();
  KyDbObjectId entry;
  if (auto es = names->getAt(name, entry); es != Kymo::eOk)
    return es;
  // A plain dictionary has no default, so the cast gives null and every entry found in it is
  // reported by id.
  const auto* withDefault = KyDbDictionaryWithDefault::cast(names.get());
  const bool isDefault = withDefault && withDefault->defaultId() == entry;
  type = isDefault ? KyDb::kPlotStyleNameIsDictDefault : KyDb::kPlotStyleNameById;
  // The default goes out with a null id because qorGetPlotStyleNameText asks the dictionary for
  // its default again and ignores the id for that type. Both outputs are written only after the
  // last step that can fail.
  id = isDefault ? KyDbObjectId() : entry;
  return Kymo::eOk;
}

namespace {
/// The key under which the dictionary that owns the id holds it.
Kymo::ErrorStatus plotStyleKey(KyDbObjectId id, std::string& key)
{
  // Goes from the style to its owner and asks the owner for the key, so it doesn't depend on the
  // working drawing as the default's lookup does.
  KyDbOpenGuard<KyDbObject> style(id, KyDbOpenMode::eForRead);
  if (!style)
    return style.status();
  KyDbOpenGuard<KyDbDictionary> owner(style->ownerId(), KyDbOpenMode::eForRead);
  return owner ? owner->nameAt(id, key) : owner.status();
}

/// The key of the default entry of the working drawing's plot style names.
Kymo::ErrorStatus defaultPlotStyleKey(std::string& key)
{
  const KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  if (!db)
    return Kymo::eNoDatabase;
  KyDbOpenGuard<KyDbDictionaryWithDefault> names(db->plotStyleNameDictionaryId(),
                                                 KyDbOpenMode::eForRead);
  // nameAt searches the other way round from getAt: from the id to its key.
  return names ? names->nameAt(names->defaultId(), key) : names.status();
}
} // namespace

const std::string& qorGetPlotStyleNameText(KyDb::PlotStyleNameType type, KyDbObjectId id,
                                           std::string& text)
{
  std::string key;
  Kymo::ErrorStatus es = Kymo::eOk;
  switch (type) {
  case KyDb::kPlotStyleNameByLayer:
    key = kydbGetReservedString(KyDb::kByLayer, true);
    break;
  case KyDb::kPlotStyleNameByBlock:
    key = kydbGetReservedString(KyDb::kByBlock, true);
    break;
  case KyDb::kPlotStyleNameIsDictDefault:
    es = defaultPlotStyleKey(key);
    break;
  case KyDb::kPlotStyleNameById:
    es = plotStyleKey(id, key);
    break;
  default:
    // Leaves before the assignment below, which would otherwise replace the caller's text with an
    // empty key.
    return text;
  }
  // A failed lookup reaches the caller only as text, since no status is returned.
  text = es == Kymo::eOk ? key : kymoErrorStatusText(es);
  return text;
}

const std::string& qorGetClassDisplayName(const KyRxClass* cls, std::string& text)
{
  if (!cls) {
    text = "NULL";
    return text;
  }
  text.clear();
  // A separate string, so that whatever a failed lookup writes doesn't reach the caller's text.
  std::string name;
  if (qorClassDisplayName(cls, name) == Kymo::eOk) {
    text = name;
    return text;
  }
  // The match is by exact name and doesn't climb to base classes: a class derived from KyDbLine
  // isn't shown as a line but by its own DXF or class name below.
  if (const auto found = kHostClassNames.find(cls->name()); found != kHostClassNames.end()) {
    text = keptText(found->second);
    return text;
  }
  text = cls->dxfName().empty() ? cls->name() : cls->dxfName();
  return text;
}

std::unique_ptr<QorIcon> qorGetClassIcon(const KyRxClass* cls)
{
  if (!cls)
    return nullptr;
  std::unique_ptr<QorIcon> icon;
  // On failure `icon` may still hold the generic image, which the family branch below hands out,
  // so it must not be reset in between.
  if (qorGetClassImage(cls, icon) == Kymo::eOk)
    return icon;
  if (cls->isDerivedFrom(QorDbObject::desc()) || cls->isDerivedFrom(QorDbEntity::desc())) {
    // A family object shows its class record's image, which for a class
    // without a record is the generic icon just got; a class that can't be
    // made has none.
    const std::unique_ptr<KyRxObject> instance(cls->create());
    // The instance serves only to find out whether the class can be made, and is destroyed on
    // return. The move is needed because a unique_ptr inside a conditional expression isn't moved
    // by itself.
    return instance ? std::move(icon) : nullptr;
  }
  return QorCommonImages::iconFromResource("QorCore40", kDefaultClassIcon);
}

std::unique_ptr<QorIcon> qorGetObjectClassIcon(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  return object ? qorGetClassIcon(object->isA()) : nullptr;
}

const std::string& qorGetClassModuleName(const KyRxClass* cls, std::string& text)
{
  // The field is cut first and trimmed second: "ABC|x" with quotes around the whole leaves an
  // opening quote only, and trimming each end on its own still gives ABC. Blanks aren't removed,
  // and one outside the quotes would keep them in place.
  text = cls ? std::string(trimmed(firstField(cls->appName()), '"')) : std::string();
  return text;
}

std::string qorGetClassAppModuleName(const KyRxClass* cls)
{
  // Here quotes are kept and blanks removed, the reverse of qorGetClassModuleName, so the two
  // results differ for a quoted description and aren't interchangeable.
  return cls ? std::string(trimmed(firstField(cls->appName()), ' ')) : std::string();
}
