// QorToolCurtainWallUnit.cpp - the curtain-wall-unit tool: its settings
// object and XML, the style it brings along, what a drop gives it and its
// stock tool.
#include "QorToolCurtainWallUnit.h"

#include <strings.h>

#include <memory>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "QorClassInfoRecord.h"
#include "QorCurtainWallAutomation.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexStyles.h"
#include "QorPanelsServices.h"
#include "QorSymbolTables.h"
#include "QorToolCommands.h"
#include "QorToolDropMgr.h"
#include "QorToolHeldSettings.h"
#include "QorToolRegistration.h"
#include "QorToolStyleHandler.h"
#include "QorToolXmlAccess.h"

KYRX_DEFINE_MEMBERS(QorToolCurtainWallUnit, QorToolGridAssembly, 0x28,
                    []() -> KyRxObject* { return new QorToolCurtainWallUnit; })
QOR_CLASS_INFO(QorToolCurtainWallUnit, QorToolGridAssembly, gEdifexModule, -1, -1);

namespace {

/// The unit's settings object, as the tool makes it.
class QorCwUnitToolSettings : public QorGridElementSettings {
public:
  QorCwUnitToolSettings() : QorGridElementSettings(qorCurtainWallUnitAutomationClass()) {}
};

using QorCwUnitToolHeld = QorToolHeldSettings<QorCwUnitToolSettings, QorDbCurtainWallUnit>;
using QorCwUnitToolStyles = QorToolStyleHandler<QorDictCurtainWallUnitStyle, QorDbCurtainWallUnit>;

constexpr unsigned kCwUnitToolAddCommand = 1563;
/// The style a drawing always has: a unit of it names no source drawing.
constexpr const char* kCwUnitToolReservedStyle = "Standard";

/// The values after the style, in the order of the XML: all attributes of
/// "Dimension"; only the height is a length.
struct CwUnitToolValue {
  DISPID id;
  const char* attribute;
  bool length;
};
constexpr CwUnitToolValue kCwUnitToolValues[] = {
    {kQorGridElementHeight, "Height", true},
    {kQorGridElementStartMiter, "StartMiter", false},
    {kQorGridElementEndMiter, "EndMiter", false},
};

} // namespace

QorToolCurtainWallUnit::~QorToolCurtainWallUnit() = default;

QorGridElementSettings* QorToolCurtainWallUnit::settings() const
{
  return qorAutomationObjectOf<QorGridElementSettings>(mHeld);
}

QorDbCurtainWallUnit* QorToolCurtainWallUnit::heldUnit() const
{
  auto* held = qorAutomationObjectOf<QorCwUnitToolHeld>(mHeld);
  return held ? held->element() : nullptr;
}

bool QorToolCurtainWallUnit::createHeldObject()
{
  if (mHeld)
    return true;
  auto unit = std::make_unique<QorDbCurtainWallUnit>();
  // Owned by the tool's current space, the unit names its style from that drawing.
  if (KyDbDatabase* db = database()) {
    unit->setObjectDefaults(db);
    unit->setDatabaseDefaults(db);
    if (KyDbOpenGuard<KyDbBlockTableRecord> space = qorOpenCurrentSpace(KyDbOpenMode::eForRead, db))
      unit->setOwnerId(space->objectId());
  }
  CComPtr<CComObject<QorCwUnitToolHeld>> held = CComObject<QorCwUnitToolHeld>::create();
  if (!held || FAILED(held->own(std::move(unit))))
    return false;
  mHeld = held->GetUnknown();
  return true;
}

bool QorToolCurtainWallUnit::releaseHeldObject()
{
  const bool held = mHeld != nullptr;
  mHeld.Release();
  return held;
}

bool QorToolCurtainWallUnit::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  heldObject = mHeld;
  return mHeld != nullptr;
}

bool QorToolCurtainWallUnit::entityClass(const KyRxClass*& cls)
{
  cls = QorDbCurtainWallUnit::desc();
  return cls != nullptr;
}

HRESULT QorToolCurtainWallUnit::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGridAssembly::loadFromXml(node);
  QorGridElementSettings* unit = settings();
  if (FAILED(hr) || !unit)
    return hr;
  QorToolXmlAccess xml(node, QorDbCurtainWallUnit::desc());
  // All values are read before any is taken: one that is no number refuses
  // the load and the tool keeps what it had.
  double values[std::size(kCwUnitToolValues)] = {};
  bool named[std::size(kCwUnitToolValues)] = {};
  for (std::size_t i = 0; i < std::size(kCwUnitToolValues); ++i) {
    const CwUnitToolValue& row = kCwUnitToolValues[i];
    const HRESULT read = xml.getAttribute("Dimension", row.attribute, values[i], row.length);
    named[i] = read != E_FAIL;
    if (named[i] && FAILED(read))
      return read;
  }
  mStyleSource.clear();
  if (std::string stored; SUCCEEDED(xml.getAttribute("Style", "ref", stored)))
    mStyleSource = qorToolStylePath(stored, true);
  if (std::string name; SUCCEEDED(xml.getValue("Style", name))) {
    if (!takeStyle(name))
      setLoadFailed();
    addPropertyId(kQorGridElementStyleName);
  }
  for (std::size_t i = 0; i < std::size(kCwUnitToolValues); ++i) {
    if (!named[i])
      continue;
    if (FAILED(unit->putProperty(kCwUnitToolValues[i].id, CComVariant(values[i]))))
      setLoadFailed();
    addPropertyId(kCwUnitToolValues[i].id);
  }
  return hr;
}

bool QorToolCurtainWallUnit::takeStyle(const std::string& name)
{
  QorGridElementSettings* unit = settings();
  return unit && qorToolTakeStyle<QorCwUnitToolStyles>(*this, *unit, kQorGridElementStyleName, name,
                                                       mStyleSource);
}

HRESULT QorToolCurtainWallUnit::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGridAssembly::saveToXml(node);
  const QorGridElementSettings* unit = settings();
  if (FAILED(hr) || !unit)
    return hr;
  QorToolXmlAccess xml(node, QorDbCurtainWallUnit::desc());
  const std::string name = unit->textProperty(kQorGridElementStyleName);
  if (!isPropertyFlagged(kQorGridElementStyleName) && !name.empty()) {
    if (const HRESULT written = xml.setValue("Style", name); FAILED(written))
      return written;
    // The source drawing goes with its name, so that the next load finds it.
    if (!mStyleSource.empty()) {
      if (catalogItem())
        qorSetToolDependency(catalogItem(), mStyleSource.c_str());
      if (const HRESULT written =
              xml.setAttribute("Style", "ref", qorToolStylePath(mStyleSource, false));
          FAILED(written))
        return written;
    }
  }
  for (const CwUnitToolValue& row : kCwUnitToolValues) {
    if (isPropertyFlagged(row.id))
      continue;
    if (const HRESULT written =
            xml.setAttribute("Dimension", row.attribute, unit->realProperty(row.id), row.length);
        FAILED(written))
      return written;
  }
  return hr;
}

HRESULT QorToolCurtainWallUnit::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t,
                                          std::int32_t)
{
  return qorSendEdifexCommand(kCwUnitToolAddCommand, document()) ? S_OK : E_FAIL;
}

HRESULT QorToolCurtainWallUnit::canExecute(std::int32_t value)
{
  QorToolGridAssembly::canExecute(value);
  if (const QorGridElementSettings* held = settings(); held && heldUnit())
    qorToolPrepareStyle<QorCwUnitToolStyles>(*this, *held, kQorGridElementStyleName, *heldUnit(),
                                             mStyleSource);
  return S_OK;
}

HRESULT QorToolCurtainWallUnit::takeDroppedProperties()
{
  const QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorToolDropMgr* drops = services ? services->toolDropMgr() : nullptr;
  if (!drops || !settings())
    return E_FAIL;
  return drops->state() == QorToolDropMgr::kStyle ? takeDroppedStyle(*drops)
                                                  : takeSelectedUnit(*drops);
}

HRESULT QorToolCurtainWallUnit::takeDroppedStyle(QorToolDropMgr& drops)
{
  std::string name, source;
  const KyRxClass* cls = nullptr;
  if (FAILED(drops.getDropResult(name, source, cls)))
    return E_FAIL;
  // A unit style carries no defaults for the unit: the style alone is taken.
  mStyleSource = source;
  takeStyle(name);
  addPropertyId(kQorGridElementStyleName);
  return S_OK;
}

HRESULT QorToolCurtainWallUnit::takeSelectedUnit(QorToolDropMgr& drops)
{
  KyDbObjectId id;
  if (!findSelectedEntityOfClass(QorDbCurtainWallUnit::desc(), id))
    return E_FAIL;
  KyDbOpenGuard<QorDbCurtainWallUnit> dropped(id, KyDbOpenMode::eForRead);
  if (!dropped)
    return dropped.status() == Kymo::eOk ? E_FAIL : E_NOINTERFACE;
  // The selected unit's values, its style named in its own drawing.
  CComPtr<CComObject<QorCwUnitToolSettings>> probe = CComObject<QorCwUnitToolSettings>::create();
  probe->takeFrom(*dropped.get(), id.database());
  dropped.close();
  std::string file;
  drops.droppedFile(file);
  const std::string name = probe->textProperty(kQorGridElementStyleName);
  mStyleSource =
      !file.empty() && ::strcasecmp(name.c_str(), kCwUnitToolReservedStyle) != 0 ? file : "";
  takeStyle(name);
  addPropertyId(kQorGridElementStyleName);
  for (const CwUnitToolValue& row : kCwUnitToolValues) {
    settings()->putProperty(row.id, CComVariant(probe->realProperty(row.id)));
    addPropertyId(row.id);
  }
  return S_OK;
}

HRESULT QorToolCurtainWallUnit::styleReference(std::int32_t index, std::string& kind,
                                               std::string& source, std::string& name)
{
  const QorGridElementSettings* unit = settings();
  if (!unit || index != 0)
    return E_FAIL;
  kind = QorDictCurtainWallUnitStyle::kName;
  source = mStyleSource.empty() ? "" : qorToolStylePath(mStyleSource, false);
  name = isPropertyFlagged(kQorGridElementStyleName) ? ""
                                                     : unit->textProperty(kQorGridElementStyleName);
  return S_OK;
}

void qorRegisterCurtainWallUnitTool()
{
  qorRegisterEdifexTool<QorToolCurtainWallUnit>(
      kQorCurtainWallUnitToolClass, "QorCurtainWallUnit ToolClass", "QorToolCurtainWallUnit");
}

void qorUnregisterCurtainWallUnitTool()
{
  qorUnregisterEdifexTool(kQorCurtainWallUnitToolClass);
}
