// QorToolWall.cpp - the wall tool: its settings object and XML, the styles
// it brings along, what a drop gives it, its menu entry and its stock tool.
#include "QorToolWall.h"

#include <strings.h>

#include <iterator>

#include "EdifexApp.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyTcCatalog.h"
#include "QorClassInfoRecord.h"
#include "QorDbWall.h"
#include "QorDocumentLock.h"
#include "QorEdifexStyles.h"
#include "QorObjExPtr.h"
#include "QorPanelsApp.h"
#include "QorPanelsServices.h"
#include "QorRegistryInfo.h"
#include "QorSymbolTables.h"
#include "QorToolCommands.h"
#include "QorToolContentPaths.h"
#include "QorToolCutLines.h"
#include "QorToolDropMgr.h"
#include "QorToolHeldSettings.h"
#include "QorToolMenuItems.h"
#include "QorToolPromptElement.h"
#include "QorToolRegistration.h"
#include "QorToolStyleHandler.h"
#include "QorToolXmlAccess.h"
#include "QorUiPromptWallCreateEx.h"
#include "QorWallAutomation.h"

// Keeps the tool's wall properties in a wall held by a settings object, and moves them between
// that object, the tool's XML, dropped styles or walls and the walls the tool is applied to. One
// table of values drives loading, saving and dropping, while the style and the cleanup group go by
// name, each with the source drawing it can be imported from. A flagged property is one the tool
// doesn't carry, and saving, style preparation and applying skip it. The held object has to be
// created first; without it the other steps fail or do nothing of their own.
KYRX_DEFINE_MEMBERS(QorToolWall, QorToolGeo, 0x28, []() -> KyRxObject* { return new QorToolWall; })
QOR_CLASS_INFO(QorToolWall, QorToolGeo, gEdifexModule, -1, -1);

namespace {

using QorWallToolHeld = QorToolHeldSettings<QorWallSettings, QorDbWall>;
using QorWallToolStyles = QorToolStyleHandler<QorDictWallStyle, QorDbWall>;
using QorWallToolGroups = QorToolStyleHandler<QorDictCleanupGroupDef, QorDbWall>;

enum WallToolText : unsigned {
  kWallToolAddCommand = 1885,
  kWallToolLineworkCommand = 1533,
  kWallToolLineworkItem = 6909,
};

/// The style a drawing always has: a wall of it names no source drawing.
constexpr const char* kWallToolReservedStyle = "Standard";

/// How a value is kept in the XML and handed to the settings object.
enum class WallToolKind { kOffset, kLength, kInteger, kBoolean };

// One row ties a settings property to its place in the XML. Rows may share an element: width,
// height and justification are three attributes of "Dimensions".
struct WallToolValue {
  DISPID id;
  const char* element;
  const char* attribute; // null: the element's text
  WallToolKind kind;
};

/// The values between the style and the cleanup group, in the order of the XML.
constexpr WallToolValue kWallToolValues[] = {
    {kQorWallBaselineOffset, "BaselineOffset", nullptr, WallToolKind::kOffset},
    {kQorWallRooflineOffset, "RooflineOffset", nullptr, WallToolKind::kOffset},
    {kQorWallFloorlineOffset, "FloorlineOffset", nullptr, WallToolKind::kOffset},
    {kQorWallWidth, "Dimensions", "Width", WallToolKind::kLength},
    {kQorWallHeight, "Dimensions", "Height", WallToolKind::kLength},
    {kQorWallJustification, "Dimensions", "Justify", WallToolKind::kInteger},
    {kQorWallGraphLinePosition, "GraphlinePos", nullptr, WallToolKind::kInteger},
    // The writer and the reader both keep it as the attribute.
    {kQorWallAutomaticCleanup, "Cleanup", "Auto", WallToolKind::kBoolean},
    {kQorWallCleanupRadius, "Cleanup", "Radius", WallToolKind::kLength},
};

// These repeat the kOffset rows of the table for the loops that treat offsets alone. An offset
// added to the table but not here would not be flagged on load nor handed to a create prompt.
constexpr DISPID kWallToolOffsets[] = {kQorWallBaselineOffset, kQorWallRooflineOffset,
                                       kQorWallFloorlineOffset};

// Case is ignored, so "standard" also counts as the reserved style.
bool wallToolSameName(const std::string& a, const std::string& b)
{
  return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

/// The value as the XML holds it: lengths and offsets as reals, the others
/// as integers (automatic cleanup -1 on, 0 off).
HRESULT wallToolRead(QorToolXmlAccess& xml, const WallToolValue& row, double& value)
{
  if (row.kind == WallToolKind::kOffset || row.kind == WallToolKind::kLength)
    return row.attribute ? xml.getAttribute(row.element, row.attribute, value, true)
                         : xml.getValue(row.element, value, true);
  std::int32_t number = 0;
  const HRESULT hr = row.attribute ? xml.getAttribute(row.element, row.attribute, number)
                                   : xml.getValue(row.element, number);
  // The value is set even when the read failed, so callers have to go by the result. A double
  // holds each 32-bit integer exactly, which lets one array of doubles serve all the kinds.
  value = number;
  return hr;
}

HRESULT wallToolWrite(QorToolXmlAccess& xml, const WallToolValue& row, double value)
{
  if (row.kind == WallToolKind::kOffset || row.kind == WallToolKind::kLength)
    return row.attribute ? xml.setAttribute(row.element, row.attribute, value, true)
                         : xml.setValue(row.element, value, true);
  // The cast cuts off a fraction instead of rounding; integers and the -1 or 0 of a Boolean pass
  // unchanged.
  const auto number = static_cast<std::int32_t>(value);
  return row.attribute ? xml.setAttribute(row.element, row.attribute, number)
                       : xml.setValue(row.element, number);
}

// Offsets go in as creation values, the other kinds as properties with the variant type of their
// kind. Any number but 0 turns a Boolean on, so both -1 and 1 in the XML work.
HRESULT wallToolPut(QorWallSettings& settings, const WallToolValue& row, double value)
{
  switch (row.kind) {
  case WallToolKind::kOffset:
    return settings.setCreationValue(row.id, value);
  case WallToolKind::kLength:
    return settings.putProperty(row.id, CComVariant(value));
  case WallToolKind::kInteger:
    return settings.putProperty(row.id, CComVariant(static_cast<std::int32_t>(value)));
  case WallToolKind::kBoolean:
    return settings.putProperty(row.id, CComVariant(value != 0));
  }
  return E_INVALIDARG;
}

/// False when the settings have no such value.
bool wallToolGet(const QorWallSettings& settings, const WallToolValue& row, double& value)
{
  if (row.kind == WallToolKind::kOffset) {
    value = settings.creationValue(row.id);
    return true;
  }
  // Converting to a real lets lengths, integers and Booleans be read from the same variant field;
  // a value that can't be converted counts as missing.
  CComVariant held;
  if (FAILED(settings.getProperty(row.id, &held)) || FAILED(held.ChangeType(VT_R8)))
    return false;
  // A Boolean is kept as -1 (on) or 0 (off).
  value = row.kind == WallToolKind::kBoolean ? (held.dblVal != 0 ? -1.0 : 0.0) : held.dblVal;
  return true;
}

} // namespace

QorToolWall::~QorToolWall() = default;

// Null until createHeldObject has succeeded and again after releaseHeldObject, so callers test it.
QorWallSettings* QorToolWall::settings() const
{
  return qorWallSettingsOf(mHeld);
}

// Calling it again keeps the object already held, with its values. It fails when the prompt yields
// no wall or the new object can't take the wall over.
bool QorToolWall::createHeldObject()
{
  if (mHeld)
    return true;
  std::unique_ptr<QorDbWall> wall =
      qorToolElementFromPrompt<QorUiPromptWallCreateEx, QorDbWall>(document());
  if (!wall)
    return false;
  // Owned by the tool's current space, the wall names its styles from that drawing.
  qorToolOwnByCurrentSpace(*wall, database());
  CComPtr<CComObject<QorWallToolHeld>> held = CComObject<QorWallToolHeld>::create();
  if (!held || FAILED(held->own(std::move(wall))))
    return false;
  // The smart pointer adds its own reference, which keeps the object alive once the local one goes
  // out of scope.
  mHeld = held->GetUnknown();
  return true;
}

bool QorToolWall::releaseHeldObject()
{
  // Noted before the release, which clears the pointer; the result tells whether there was
  // anything to let go.
  const bool held = mHeld != nullptr;
  mHeld.Release();
  return held;
}

bool QorToolWall::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  heldObject = mHeld;
  return mHeld != nullptr;
}

bool QorToolWall::entityClass(const KyRxClass*& cls)
{
  cls = QorDbWall::desc();
  return cls != nullptr;
}

HRESULT QorToolWall::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::loadFromXml(node);
  QorWallSettings* wall = settings();
  if (FAILED(hr) || !wall)
    return hr;
  QorToolXmlAccess xml(node, QorDbWall::desc());
  // All values are read before any is taken: one that is no number refuses
  // the load and the tool keeps what it had.
  double values[std::size(kWallToolValues)] = {};
  bool named[std::size(kWallToolValues)] = {};
  for (std::size_t i = 0; i < std::size(kWallToolValues); ++i) {
    const HRESULT read = wallToolRead(xml, kWallToolValues[i], values[i]);
    // E_FAIL is taken to mean that the XML doesn't name the value; another failure means it is
    // there but can't be read. With only a Width given, just that row is named and put below.
    named[i] = read != E_FAIL;
    if (named[i] && FAILED(read))
      return read;
  }
  // The offsets are the wall class's, not the settings': not carried until named.
  for (DISPID id : kWallToolOffsets)
    setPropertyFlag(id, true);
  loadNamed(xml, "Style", kQorWallStyleName, mStyleSource);
  for (std::size_t i = 0; i < std::size(kWallToolValues); ++i) {
    if (!named[i])
      continue;
    // A value the settings refuse marks the load as failed but doesn't stop it: the remaining
    // values are still put, and the property is still added.
    if (FAILED(wallToolPut(*wall, kWallToolValues[i], values[i])))
      setLoadFailed();
    addPropertyId(kWallToolValues[i].id);
  }
  loadNamed(xml, "CleanupGroupDef", kQorWallCleanupGroupDef, mCleanupGroupSource);
  return hr;
}

// The style and the cleanup group both come in this way; the lambda binds the property, so that
// takeName knows which of the two a name belongs to.
void QorToolWall::loadNamed(QorToolXmlAccess& xml, const char* element, DISPID id,
                            std::string& source)
{
  qorToolLoadStyle(
      *this, xml, element, id, source,
      [&](const std::string& name, const std::string& from) { return takeName(id, name, from); });
}

bool QorToolWall::takeName(DISPID id, const std::string& name, const std::string& source)
{
  QorWallSettings* wall = settings();
  if (!wall)
    return false;
  // The name is read back after the put, because a put that succeeds may still leave the settings
  // with another name. For a style found only in its source drawing, the first try fails, the
  // import brings it in and the second try succeeds.
  const auto taken = [&] {
    return SUCCEEDED(wall->putTextProperty(id, name)) &&
           wallToolSameName(wall->textProperty(id), name);
  };
  if (taken())
    return true;
  // A style of another drawing comes into the tool's drawing before the
  // held wall can use it.
  return !source.empty() && importNamed(id, name, source) && taken();
}

// The import changes the tool's drawing, so it runs under the document's write lock and is given
// up when the lock can't be had. An id other than the style's is treated as the cleanup group's.
bool QorToolWall::importNamed(DISPID id, const std::string& name, const std::string& source)
{
  QorDocLockWrite lock(document());
  if (lock.lock(false) != Kymo::eOk)
    return false;
  if (id == kQorWallStyleName)
    return QorWallToolStyles(database()).importStyle(name, source);
  return QorWallToolGroups(database()).importStyle(name, source);
}

// The first write that fails ends the save with its result. Values that are flagged, or that the
// settings can't give, are left out without an error, and loading then finds them not named.
HRESULT QorToolWall::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::saveToXml(node);
  const QorWallSettings* wall = settings();
  if (FAILED(hr) || !wall)
    return hr;
  QorToolXmlAccess xml(node, QorDbWall::desc());
  if (const HRESULT named = saveNamed(xml, "Style", kQorWallStyleName, mStyleSource); FAILED(named))
    return named;
  for (const WallToolValue& row : kWallToolValues) {
    double value = 0.0;
    if (isPropertyFlagged(row.id) || !wallToolGet(*wall, row, value))
      continue;
    if (const HRESULT written = wallToolWrite(xml, row, value); FAILED(written))
      return written;
  }
  return saveNamed(xml, "CleanupGroupDef", kQorWallCleanupGroupDef, mCleanupGroupSource);
}

// The settings object must exist, as it is used here without a test; saveToXml checks it before
// both of its calls.
HRESULT QorToolWall::saveNamed(QorToolXmlAccess& xml, const char* element, DISPID id,
                               const std::string& source)
{
  // No cleanup group is nothing to keep.
  return qorToolSaveStyle(*this, xml, element, id, settings()->textProperty(id), source);
}

HRESULT QorToolWall::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t)
{
  return qorSendEdifexCommand(kWallToolAddCommand, document()) ? S_OK : E_FAIL;
}

// The question whether the tool can run is also the moment its styles are brought into the
// drawing. The answer is S_OK even when that fails, and the base class's own answer is not passed
// on.
HRESULT QorToolWall::canExecute(std::int32_t value)
{
  QorToolGeo::canExecute(value);
  prepareStyles();
  return S_OK;
}

void QorToolWall::prepareStyles()
{
  // The downcast relies on createHeldObject, which puts a QorWallToolHeld in mHeld; an object of
  // another settings class there would make it invalid.
  auto* held = static_cast<QorWallToolHeld*>(settings());
  QorDbWall* wall = held ? held->element() : nullptr;
  KyDbDatabase* db = database();
  if (!wall || !db)
    return;
  // One lock covers both imports and the changes to the held wall; without it nothing is prepared.
  QorDocLockWrite lock(document());
  if (lock.lock(false) != Kymo::eOk)
    return;
  // The steps depend on each other: the reference gives a name and a path, the import needs both,
  // and only an imported style is assigned to the held wall. The getter and setter are parameters
  // because styles and cleanup groups use different members of the wall.
  const auto prepare = [&](auto&& handler, DISPID id, const std::string& source, auto getter,
                           auto setter) {
    std::string name, path;
    if (!isPropertyFlagged(id) && handler.getReference(*held, id, source, name, path) &&
        handler.importStyle(name, path))
      handler.assignToObject(name, *wall, getter, setter);
  };
  // The cast names the exact signature of styleId, since a parameter declared auto can't choose
  // between overloads.
  prepare(QorWallToolStyles(db), kQorWallStyleName, mStyleSource,
          static_cast<KyDbObjectId (QorDbWall::*)() const>(&QorDbWall::styleId),
          &QorDbWall::setStyleId);
  prepare(QorWallToolGroups(db), kQorWallCleanupGroupDef, mCleanupGroupSource,
          &QorDbWall::cleanupGroupDefId, &QorDbWall::setCleanupGroupDefId);
}

HRESULT QorToolWall::takeDroppedProperties()
{
  const QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorToolDropMgr* drops = services ? services->toolDropMgr() : nullptr;
  if (!drops || !settings())
    return E_FAIL;
  // A drop state other than kStyle is handled as a dropped wall, which fails there when no wall is
  // selected.
  return drops->state() == QorToolDropMgr::kStyle ? takeDroppedStyle(*drops)
                                                  : takeDroppedWall(*drops);
}

HRESULT QorToolWall::takeDroppedStyle(QorToolDropMgr& drops)
{
  std::string name, source;
  const KyRxClass* cls = nullptr;
  if (FAILED(drops.getDropResult(name, source, cls)))
    return E_FAIL;
  // The source is kept whether or not takeName succeeds, so prepareStyles can still use it when
  // the tool is about to run.
  mStyleSource = source;
  takeName(kQorWallStyleName, name, source);
  addPropertyId(kQorWallStyleName);
  return S_OK;
}

HRESULT QorToolWall::takeDroppedWall(QorToolDropMgr& drops)
{
  KyDbObjectId id;
  if (!findSelectedEntityOfClass(QorDbWall::desc(), id))
    return E_FAIL;
  KyDbOpenGuard<QorDbWall> dropped(id, KyDbOpenMode::eForRead);
  if (!dropped)
    return dropped.status() == Kymo::eOk ? E_FAIL : E_NOINTERFACE;
  // The dropped wall's values, named in its own drawing.
  CComPtr<CComObject<QorWallSettings>> probe = CComObject<QorWallSettings>::create();
  // The probe takes the values out of the dropped wall, so that wall can be closed before the held
  // one is changed; everything below reads from the probe.
  probe->takeFrom(*dropped.get(), id.database());
  dropped.close();
  std::string file;
  drops.droppedFile(file);
  // A source is kept only when the drop names a file and the name isn't the reserved one: "Brick"
  // keeps the file, "Standard" gets an empty source and is never imported. The source is set first
  // because takeName is given it.
  const auto takeNamed = [&](DISPID nameId, std::string& source) {
    const std::string name = probe->textProperty(nameId);
    source = !file.empty() && !wallToolSameName(name, kWallToolReservedStyle) ? file : "";
    takeName(nameId, name, source);
    addPropertyId(nameId);
  };
  takeNamed(kQorWallStyleName, mStyleSource);
  QorWallSettings* wall = settings();
  // The dropped wall's offsets aren't taken. The baseline offset restarts at 0 and is carried,
  // while the roof and floor offsets stay as the tool had them, since the loop skips offset rows.
  wall->setCreationValue(kQorWallBaselineOffset, 0.0);
  addPropertyId(kQorWallBaselineOffset);
  for (const WallToolValue& row : kWallToolValues) {
    CComVariant value;
    if (row.kind == WallToolKind::kOffset || FAILED(probe->getProperty(row.id, &value)))
      continue;
    wall->putProperty(row.id, value);
    addPropertyId(row.id);
  }
  takeNamed(kQorWallCleanupGroupDef, mCleanupGroupSource);
  return S_OK;
}

// The target may be the settings of a create prompt, which take the offsets as numbers, or a wall,
// whose roof and floor lines are rebuilt. The base class has its turn first, and the result is
// false only when the tool holds no settings.
bool QorToolWall::applyToObject(std::int32_t context, IUnknown* target)
{
  QorToolGeo::applyToObject(context, target);
  const QorWallSettings* wall = settings();
  if (!wall)
    return false;
  // A create prompt's settings take the offsets the new walls start from.
  if (QorWallSettings* prompt = qorWallSettingsOf(target); prompt && prompt != wall)
    for (DISPID id : kWallToolOffsets)
      if (!isPropertyFlagged(id))
        prompt->setCreationValue(id, wall->creationValue(id));
  // A wall of a drawing takes the roof and floor lines at the tool's offsets.
  QorObjExPtr<QorDbWall> existing(target, KyDbOpenMode::eForWrite);
  // A wall without an object id isn't in a drawing yet, so its lines are left alone; that is no
  // failure.
  if (!existing || existing->objectId().isNull())
    return true;
  // When no cut line can be made for the offset, the wall keeps the roof line it has. The floor
  // line below follows the same rule, and the baseline offset plays no part for an existing wall.
  if (!isPropertyFlagged(kQorWallRooflineOffset))
    if (auto roof = qorToolCutLineAt(existing->roofLine(), QorWallCutLine::kRoof,
                                     wall->creationValue(kQorWallRooflineOffset)))
      existing->setRoofLine(std::move(roof));
  if (!isPropertyFlagged(kQorWallFloorlineOffset))
    if (auto floor = qorToolCutLineAt(existing->floorLine(), QorWallCutLine::kFloor,
                                      wall->creationValue(kQorWallFloorlineOffset)))
      existing->setFloorLine(std::move(floor));
  return true;
}

HRESULT QorToolWall::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                                        std::int32_t* extra)
{
  const HRESULT base = QorToolGeo::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  if (kind != 0)
    return base;
  // Cleared before the insertion, so that an id from an earlier menu can't match in
  // onInvokeContextCommand when no item is added this time.
  mLineworkCommand = 0;
  return qorInsertMenuItem(menu, menu, qorEdifexText(kWallToolLineworkItem).c_str(), firstId,
                           lastId, mLineworkCommand)
             ? S_OK
             : base;
}

HRESULT QorToolWall::onInvokeContextCommand(UINT id, HWND window)
{
  // Zero is tested on its own because mLineworkCommand is also 0 while there is no menu item, and
  // the two would then match.
  if (id == 0 || id != mLineworkCommand)
    return QorToolGeo::onInvokeContextCommand(id, window);
  // The conversion applies the tool recorded for the drawing, which runs
  // its styles' import itself.
  qorSendEdifexCommand(kWallToolLineworkCommand, document());
  return S_OK;
}

// Index 0 is the wall style and 1 the cleanup group; with another index, or without settings, the
// output strings stay untouched.
HRESULT QorToolWall::styleReference(std::int32_t index, std::string& kind, std::string& source,
                                    std::string& name)
{
  const QorWallSettings* wall = settings();
  if (!wall || index < 0 || index > 1)
    return E_FAIL;
  const DISPID id = index == 0 ? kQorWallStyleName : kQorWallCleanupGroupDef;
  kind = index == 0 ? QorDictWallStyle::kName : QorDictCleanupGroupDef::kName;
  const std::string& path = index == 0 ? mStyleSource : mCleanupGroupSource;
  source = path.empty() ? "" : qorToolStylePath(path, false);
  // A flagged property still answers with its kind and source, but with an empty name, as the tool
  // doesn't carry it.
  name = isPropertyFlagged(id) ? "" : wall->textProperty(id);
  return S_OK;
}

void qorRegisterWallTool()
{
  qorRegisterEdifexTool<QorToolWall>(kQorWallToolClass, "QorWall ToolClass", "QorToolWall");
}

// Has to name the same class id as the registration, since that id is all that identifies the tool
// here.
void qorUnregisterWallTool()
{
  qorUnregisterEdifexTool(kQorWallToolClass);
}
