// QorToolCurtainWall.cpp - the curtain-wall tool: its settings object and
// XML, the style it brings along, what a drop gives it, the lines it gives a
// curtain wall, its menu entry and its stock tool.
#include "QorToolCurtainWall.h"

#include <strings.h>

#include <iterator>
#include <memory>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "QorClassInfoRecord.h"
#include "QorCurtainWallAutomation.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdifexStyles.h"
#include "QorObjExPtr.h"
#include "QorPanelsServices.h"
#include "QorSymbolTables.h"
#include "QorToolCommands.h"
#include "QorToolCutLines.h"
#include "QorToolDropMgr.h"
#include "QorToolHeldSettings.h"
#include "QorToolMenuItems.h"
#include "QorToolPromptElement.h"
#include "QorToolRegistration.h"
#include "QorToolStyleHandler.h"
#include "QorToolXmlAccess.h"
#include "QorUiPromptCurtainWallCreateEx.h"

// Keeps a palette tool's state in one settings object over a curtain wall the tool owns, and moves
// values between that object, the tool's XML, dropped styles or walls, and the targets the tool is
// applied to. The held object must exist first: with nothing held, load and save stop after the
// base class's part, and drops, style references and applying fail. One table of value rows drives
// load, save and the drop of a selected wall. A flagged property is one the tool does not carry,
// so saving and applying pass over it. The style's source drawing is stored beside the held object
// and must be set before the style name is taken.
KYRX_DEFINE_MEMBERS(QorToolCurtainWall, QorToolGridAssembly, 0x28,
                    []() -> KyRxObject* { return new QorToolCurtainWall; })
QOR_CLASS_INFO(QorToolCurtainWall, QorToolGridAssembly, gEdifexModule, -1, -1);

namespace {

using QorCwToolHeld = QorToolHeldSettings<QorCurtainWallLayoutSettings, QorDbCurtainWallLayout>;
using QorCwToolStyles = QorToolStyleHandler<QorDictCurtainWallLayoutStyle, QorDbCurtainWallLayout>;

// Ids of module texts: the Command ones go to qorSendEdifexCommand, the Item ones through
// qorEdifexText to label the menu entries.
enum CwToolText : unsigned {
  kCwToolAddCommand = 1552,
  kCwToolWallsCommand = 1521,
  kCwToolWallsItem = 6918,
  kCwToolLineworkCommand = 1520,
  kCwToolLineworkItem = 6914,
};

/// The style a drawing always has: a curtain wall of it names no source drawing.
constexpr const char* kCwToolReservedStyle = "Standard";

/// The values after the style, in the order of the XML.
struct CwToolValue {
  // Names the value in the settings and also in the tool's property flags.
  DISPID id;
  const char* element;
  const char* attribute; // null: the element's text
  // True has the XML access treat the number as a length in the stored unit; false keeps it as it
  // is.
  bool length;
  bool creation; // a value of the settings' own, not of the curtain wall
};
// The first row, for example, is the BaseHeight attribute of "Dimension", converted as a length
// and kept as a property of the wall; the fourth is the text of the "RoofLineOffset" element,
// converted too but kept as a creation value. Load indexes its local arrays by position in this
// table.
constexpr CwToolValue kCwToolValues[] = {
    {kQorGridElementHeight, "Dimension", "BaseHeight", true, false},
    {kQorGridElementStartMiter, "Dimension", "StartMiter", false, false},
    {kQorGridElementEndMiter, "Dimension", "EndMiter", false, false},
    {kQorCurtainWallRoofLineOffset, "RoofLineOffset", nullptr, true, true},
    {kQorCurtainWallFloorLineOffset, "FloorLineOffset", nullptr, true, true},
};
// The same ids as the rows marked `creation` above. A creation row added there needs its id here
// too, or load will not flag it and a create prompt will not receive it.
constexpr DISPID kCwToolOffsets[] = {kQorCurtainWallRoofLineOffset, kQorCurtainWallFloorLineOffset};

// The result matters beyond success: the load takes E_FAIL as "not in the XML" and any other
// failure as a value that cannot be read.
HRESULT cwToolRead(QorToolXmlAccess& xml, const CwToolValue& row, double& value)
{
  return row.attribute ? xml.getAttribute(row.element, row.attribute, value, row.length)
                       : xml.getValue(row.element, value, row.length);
}

// Creation values and wall properties live behind different setters, so `creation` picks the
// route. cwToolGet has to pick the same one, or a value would be read from where it was never put.
HRESULT cwToolPut(QorCurtainWallLayoutSettings& settings, const CwToolValue& row, double value)
{
  return row.creation ? settings.setCreationValue(row.id, value)
                      : settings.putProperty(row.id, CComVariant(value));
}

double cwToolGet(const QorCurtainWallLayoutSettings& settings, const CwToolValue& row)
{
  return row.creation ? settings.creationValue(row.id) : settings.realProperty(row.id);
}

} // namespace

QorToolCurtainWall::~QorToolCurtainWall() = default;

// Null until createHeldObject has succeeded and again after releaseHeldObject, so callers test it
// before use.
QorCurtainWallLayoutSettings* QorToolCurtainWall::settings() const
{
  return qorCurtainWallSettingsOf(mHeld);
}

// The wall belongs to the held object; the pointer must not be kept past releaseHeldObject.
QorDbCurtainWallLayout* QorToolCurtainWall::heldWall() const
{
  auto* held = qorAutomationObjectOf<QorCwToolHeld>(mHeld);
  return held ? held->element() : nullptr;
}

bool QorToolCurtainWall::createHeldObject()
{
  // A second call keeps the object already held, with the values it was given.
  if (mHeld)
    return true;
  std::unique_ptr<QorDbCurtainWallLayout> wall =
      qorToolElementFromPrompt<QorUiPromptCurtainWallCreateEx, QorDbCurtainWallLayout>(document());
  if (!wall)
    return false;
  // Owned by the tool's current space, the wall names its style from that drawing.
  qorToolOwnByCurrentSpace(*wall, database());
  CComPtr<CComObject<QorCwToolHeld>> held = CComObject<QorCwToolHeld>::create();
  // Ownership of the wall passes to the held object here. mHeld is set only after that succeeds,
  // so a failure leaves the tool holding nothing and a later call can try again.
  if (!held || FAILED(held->own(std::move(wall))))
    return false;
  mHeld = held->GetUnknown();
  return true;
}

bool QorToolCurtainWall::releaseHeldObject()
{
  // Noted before the release, which clears the pointer.
  const bool held = mHeld != nullptr;
  mHeld.Release();
  return held;
}

bool QorToolCurtainWall::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  // Hands out a further reference to the same object, not a copy, so changes made through it are
  // changes to the tool.
  heldObject = mHeld;
  return mHeld != nullptr;
}

bool QorToolCurtainWall::entityClass(const KyRxClass*& cls)
{
  cls = QorDbCurtainWallLayout::desc();
  return cls != nullptr;
}

HRESULT QorToolCurtainWall::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGridAssembly::loadFromXml(node);
  QorCurtainWallLayoutSettings* wall = settings();
  if (FAILED(hr) || !wall)
    return hr;
  QorToolXmlAccess xml(node, QorDbCurtainWallLayout::desc());
  // All values are read before any is taken: one that is no number refuses
  // the load and the tool keeps what it had.
  double values[std::size(kCwToolValues)] = {};
  bool named[std::size(kCwToolValues)] = {};
  for (std::size_t i = 0; i < std::size(kCwToolValues); ++i) {
    const HRESULT read = cwToolRead(xml, kCwToolValues[i], values[i]);
    // E_FAIL only means the XML does not name the value; the row is then skipped below. Any other
    // failure ends the load before the style or a value has been touched.
    named[i] = read != E_FAIL;
    if (named[i] && FAILED(read))
      return read;
  }
  // The offsets are the settings' own, not the curtain wall's: not carried until named.
  for (DISPID id : kCwToolOffsets)
    setPropertyFlag(id, true);
  // The source comes before the name because takeStyle looks in mStyleSource for a style the
  // drawing lacks. Clearing it first keeps the source of an earlier load from serving a style
  // stored without a "ref".
  mStyleSource.clear();
  if (std::string stored; SUCCEEDED(xml.getAttribute("Style", "ref", stored)))
    mStyleSource = qorToolStylePath(stored, true);
  if (std::string name; SUCCEEDED(xml.getValue("Style", name))) {
    // A refused style marks the load as failed, but the property is still added and the remaining
    // values are still taken.
    if (!takeStyle(name))
      setLoadFailed();
    addPropertyId(kQorGridElementStyleName);
  }
  for (std::size_t i = 0; i < std::size(kCwToolValues); ++i) {
    if (!named[i])
      continue;
    if (FAILED(cwToolPut(*wall, kCwToolValues[i], values[i])))
      setLoadFailed();
    addPropertyId(kCwToolValues[i].id);
  }
  return hr;
}

bool QorToolCurtainWall::takeStyle(const std::string& name)
{
  QorCurtainWallLayoutSettings* wall = settings();
  return wall && qorToolTakeStyle<QorCwToolStyles>(*this, *wall, kQorGridElementStyleName, name,
                                                   mStyleSource);
}

HRESULT QorToolCurtainWall::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGridAssembly::saveToXml(node);
  const QorCurtainWallLayoutSettings* wall = settings();
  if (FAILED(hr) || !wall)
    return hr;
  QorToolXmlAccess xml(node, QorDbCurtainWallLayout::desc());
  const std::string name = wall->textProperty(kQorGridElementStyleName);
  // Without a carried style name the source drawing is not written either, since a "ref" has no
  // use without its name.
  if (!isPropertyFlagged(kQorGridElementStyleName) && !name.empty()) {
    if (const HRESULT written = xml.setValue("Style", name); FAILED(written))
      return written;
    if (!mStyleSource.empty()) {
      // The dependency is recorded with the path as held, while the XML gets the form converted
      // back for storage.
      if (catalogItem())
        qorSetToolDependency(catalogItem(), mStyleSource.c_str());
      if (const HRESULT written =
              xml.setAttribute("Style", "ref", qorToolStylePath(mStyleSource, false));
          FAILED(written))
        return written;
    }
  }
  // Written for whoever reads the XML; a load takes the kind from the prompt.
  const auto segment = static_cast<std::int32_t>(wall->creationValue(kQorCurtainWallSegmentKind));
  if (const HRESULT written = xml.setValue("Segment", segment); FAILED(written))
    return written;
  for (const CwToolValue& row : kCwToolValues) {
    if (isPropertyFlagged(row.id))
      continue;
    const double value = cwToolGet(*wall, row);
    const HRESULT written = row.attribute
                                ? xml.setAttribute(row.element, row.attribute, value, row.length)
                                : xml.setValue(row.element, value, row.length);
    if (FAILED(written))
      return written;
  }
  return hr;
}

HRESULT QorToolCurtainWall::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t,
                                      std::int32_t)
{
  return qorSendEdifexCommand(kCwToolAddCommand, document()) ? S_OK : E_FAIL;
}

HRESULT QorToolCurtainWall::canExecute(std::int32_t value)
{
  // The base class's answer is dropped on purpose of the result below: this override reports S_OK
  // whatever the style preparation did.
  QorToolGridAssembly::canExecute(value);
  if (const QorCurtainWallLayoutSettings* held = settings(); held && heldWall())
    qorToolPrepareStyle<QorCwToolStyles>(*this, *held, kQorGridElementStyleName, *heldWall(),
                                         mStyleSource);
  return S_OK;
}

HRESULT QorToolCurtainWall::takeDroppedProperties()
{
  const QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorToolDropMgr* drops = services ? services->toolDropMgr() : nullptr;
  // Both branches below use settings() without testing it again, so this check has to stay ahead
  // of them.
  if (!drops || !settings())
    return E_FAIL;
  return drops->state() == QorToolDropMgr::kStyle ? takeDroppedStyle(*drops)
                                                  : takeSelectedWall(*drops);
}

HRESULT QorToolCurtainWall::takeDroppedStyle(QorToolDropMgr& drops)
{
  std::string name, source;
  const KyRxClass* cls = nullptr;
  if (FAILED(drops.getDropResult(name, source, cls)))
    return E_FAIL;
  mStyleSource = source;
  takeStyle(name);
  addPropertyId(kQorGridElementStyleName);
  // The style's base height for new curtain walls becomes the tool's.
  QorCwToolStyles styles(database());
  // When the style is found in the source drawing, `side` keeps that drawing open. It is declared
  // outside the `if` so that it outlives the opened style.
  KyDbObjectId id;
  std::unique_ptr<KyDbDatabase> side;
  styles.findStyle(id, name, source, side);
  // A style that cannot be opened leaves the tool's base height as it was; the drop still succeeds
  // with the name and source.
  if (KyDbOpenGuard<QorDbCurtainWallLayoutStyle> style(id, KyDbOpenMode::eForRead); style) {
    settings()->putProperty(kQorGridElementHeight, CComVariant(style->defaultHeight()));
    addPropertyId(kQorGridElementHeight);
  }
  return S_OK;
}

HRESULT QorToolCurtainWall::takeSelectedWall(QorToolDropMgr& drops)
{
  KyDbObjectId id;
  if (!findSelectedEntityOfClass(QorDbCurtainWallLayout::desc(), id))
    return E_FAIL;
  KyDbOpenGuard<QorDbCurtainWallLayout> dropped(id, KyDbOpenMode::eForRead);
  // Nothing opened although the status is eOk gives E_FAIL; a real open error gives E_NOINTERFACE.
  if (!dropped)
    return dropped.status() == Kymo::eOk ? E_FAIL : E_NOINTERFACE;
  // The probe reads the wall through the same settings class as the tool, so cwToolGet works on
  // both. It is filled while the wall is open and asked for values after the wall is closed.
  CComPtr<CComObject<QorCurtainWallLayoutSettings>> probe =
      CComObject<QorCurtainWallLayoutSettings>::create();
  probe->takeFrom(*dropped.get(), id.database());
  dropped.close();
  std::string file;
  drops.droppedFile(file);
  const std::string name = probe->textProperty(kQorGridElementStyleName);
  // The comparison ignores case: a wall of style "STANDARD" gets an empty source even when a file
  // was dropped, while one of style "Glass" gets that file.
  mStyleSource = !file.empty() && ::strcasecmp(name.c_str(), kCwToolReservedStyle) != 0 ? file : "";
  takeStyle(name);
  addPropertyId(kQorGridElementStyleName);
  QorCurtainWallLayoutSettings* wall = settings();
  for (const CwToolValue& row : kCwToolValues) {
    // The selected curtain wall's own lines are not the tool's: the offsets start at 0.
    cwToolPut(*wall, row, row.creation ? 0.0 : cwToolGet(*probe, row));
    addPropertyId(row.id);
  }
  return S_OK;
}

bool QorToolCurtainWall::applyToObject(std::int32_t context, IUnknown* target)
{
  QorToolGridAssembly::applyToObject(context, target);
  const QorCurtainWallLayoutSettings* wall = settings();
  // The only case that returns false; a target that is neither a prompt's settings nor a curtain
  // wall still gives true.
  if (!wall)
    return false;
  // A create prompt's settings take the offsets and the kind it draws with.
  if (QorCurtainWallLayoutSettings* prompt = qorCurtainWallSettingsOf(target);
      prompt && prompt != wall) {
    // A flagged offset leaves the prompt's own value in place, while the segment kind below is
    // handed over without a flag test. The test against `wall` above keeps the tool from writing
    // its held settings onto themselves.
    for (DISPID id : kCwToolOffsets)
      if (!isPropertyFlagged(id))
        prompt->setCreationValue(id, wall->creationValue(id));
    prompt->setCreationValue(kQorCurtainWallSegmentKind,
                             wall->creationValue(kQorCurtainWallSegmentKind));
  }
  // A curtain wall of a drawing takes the roof and floor lines at the tool's offsets.
  QorObjExPtr<QorDbCurtainWallLayout> existing(target, KyDbOpenMode::eForWrite);
  // A wall with a null id is not in a drawing yet, so its lines are left alone.
  if (!existing || existing->objectId().isNull())
    return true;
  // The new line is made from the wall's present one and the offset; when none comes back, the
  // present line stays.
  if (!isPropertyFlagged(kQorCurtainWallRoofLineOffset))
    if (auto roof = qorToolCutLineAt(existing->roofLine(), QorWallCutLine::kRoof,
                                     wall->creationValue(kQorCurtainWallRoofLineOffset)))
      existing->setRoofLine(std::move(roof));
  if (!isPropertyFlagged(kQorCurtainWallFloorLineOffset))
    if (auto floor = qorToolCutLineAt(existing->floorLine(), QorWallCutLine::kFloor,
                                      wall->creationValue(kQorCurtainWallFloorLineOffset)))
      existing->setFloorLine(std::move(floor));
  return true;
}

HRESULT QorToolCurtainWall::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId,
                                               UINT lastId, std::int32_t* extra)
{
  const HRESULT base = QorToolGridAssembly::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  // Reset on each build, so ids from an earlier menu cannot match when this one adds no entries.
  mWallsCommand = mLineworkCommand = 0;
  if (kind != 0)
    return base;
  // The second entry is tried only after the first went in; if either fails, the base class's
  // result is returned.
  const bool inserted = qorInsertMenuItem(menu, menu, qorEdifexText(kCwToolWallsItem).c_str(),
                                          firstId, lastId, mWallsCommand) &&
                        qorInsertMenuItem(menu, menu, qorEdifexText(kCwToolLineworkItem).c_str(),
                                          firstId, lastId, mLineworkCommand);
  return inserted ? S_OK : base;
}

HRESULT QorToolCurtainWall::onInvokeContextCommand(UINT id, HWND window)
{
  // Zero stands for an entry that was not added, so an id of 0 must go to the base class rather
  // than match an unset command.
  if (id == 0 || (id != mWallsCommand && id != mLineworkCommand))
    return QorToolGridAssembly::onInvokeContextCommand(id, window);
  // The conversion applies the tool recorded for the drawing.
  qorSendEdifexCommand(id == mWallsCommand ? kCwToolWallsCommand : kCwToolLineworkCommand,
                       document());
  return S_OK;
}

HRESULT QorToolCurtainWall::styleReference(std::int32_t index, std::string& kind,
                                           std::string& source, std::string& name)
{
  const QorCurtainWallLayoutSettings* wall = settings();
  // Index 0 is the only valid one, in step with styleReferenceCount returning 1.
  if (!wall || index != 0)
    return E_FAIL;
  kind = QorDictCurtainWallLayoutStyle::kName;
  source = mStyleSource.empty() ? "" : qorToolStylePath(mStyleSource, false);
  // A flagged style gives an empty name, though the kind and any source are still reported.
  name = isPropertyFlagged(kQorGridElementStyleName) ? ""
                                                     : wall->textProperty(kQorGridElementStyleName);
  return S_OK;
}

void qorRegisterCurtainWallTool()
{
  qorRegisterEdifexTool<QorToolCurtainWall>(kQorCurtainWallToolClass, "QorCurtainWall ToolClass",
                                            "QorToolCurtainWall");
}

// Must use the class id given at registration, as that alone identifies the tool here.
void qorUnregisterCurtainWallTool()
{
  qorUnregisterEdifexTool(kQorCurtainWallToolClass);
}
