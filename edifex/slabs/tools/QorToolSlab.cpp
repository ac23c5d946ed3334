// QorToolSlab.cpp - the slab tool: its settings object and XML, the styles
// it brings along, what a drop gives it, its menu entry and its stock tool.
#include "QorToolSlab.h"

#include <strings.h>

#include <memory>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorDbSlabBase.h"
#include "QorDocumentLock.h"
#include "QorEdifexStyles.h"
#include "QorPanelsServices.h"
#include "QorSlabAutomation.h"
#include "QorSlabCreateSettings.h"
#include "QorSlabStyles.h"
#include "QorSymbolTables.h"
#include "QorToolCommands.h"
#include "QorToolContentPaths.h"
#include "QorToolDropMgr.h"
#include "QorToolHeldSettings.h"
#include "QorToolMenuItems.h"
#include "QorToolPromptElement.h"
#include "QorToolRegistration.h"
#include "QorToolStyleHandler.h"
#include "QorToolXmlValues.h"
#include "QorUiPromptSlabBaseCreateEx.h"

KYRX_DEFINE_MEMBERS(QorToolSlab, QorToolSlabBase, 40,
                    []() -> KyRxObject* { return new QorToolSlab; })
QOR_CLASS_INFO(QorToolSlab, QorToolSlabBase, gEdifexModule, -1, -1);

namespace {

using QorSlabToolHeld = QorToolHeldSettings<IQorSlab, QorDbSlab>;
using QorSlabToolStyles = QorToolStyleHandler<QorDictSlabStyle, QorDbSlab>;
using QorSlabToolEdgeStyles = QorToolStyleHandler<QorDictSlabEdgeStyle, QorDbSlab>;

enum SlabToolText : unsigned {
  kSlabToolAddCommand = 1733,
  kSlabToolLineworkCommand = 1526,
  kSlabToolLineworkItem = 6910,
  kSlabToolStyleMissing = 6414,
};

/// The style a drawing always has: a slab of it names no source drawing.
constexpr const char* kSlabToolReservedStyle = "Standard";

constexpr QorToolXmlValue kSlabToolThickness = {kQorSlabThickness, "Dimensions", "Thickness",
                                                QorToolXmlKind::kLength};

} // namespace

QorToolSlab::~QorToolSlab() = default;

bool QorToolSlab::createHeldObject()
{
  if (held())
    return true;
  std::unique_ptr<QorDbSlab> slab =
      qorToolElementFromPrompt<QorUiPromptSlabCreateEx, QorDbSlab>(document());
  if (!slab)
    return false;
  // Owned by the tool's current space, the slab names its styles from that drawing.
  if (KyDbDatabase* db = database())
    if (KyDbOpenGuard<KyDbBlockTableRecord> space = qorOpenCurrentSpace(KyDbOpenMode::eForRead, db))
      slab->setOwnerId(space->objectId());
  CComPtr<CComObject<QorSlabToolHeld>> made = CComObject<QorSlabToolHeld>::create();
  if (!made || FAILED(made->own(std::move(slab))))
    return false;
  setHeld(made->GetUnknown());
  return true;
}

bool QorToolSlab::releaseHeldObject()
{
  const bool had = held() != nullptr;
  setHeld(nullptr);
  return had;
}

bool QorToolSlab::entityClass(const KyRxClass*& cls)
{
  cls = QorDbSlab::desc();
  return cls != nullptr;
}

HRESULT QorToolSlab::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolSlabBase::loadFromXml(node);
  QorSlabSettings* slab = settings();
  if (FAILED(hr) || !slab)
    return hr;
  QorToolXmlAccess xml(node, QorDbSlab::desc());
  loadNamed(xml, "Style", nullptr, kQorSlabStyleName, mStyleSource);
  loadNamed(xml, "EdgeStyle", "Perimeter", kQorSlabPerimeterEdgeStyle, mEdgeStyleSource);
  double thickness = 0.0;
  if (SUCCEEDED(qorToolXmlRead(xml, kSlabToolThickness, thickness))) {
    if (FAILED(slab->putProperty(kQorSlabThickness, CComVariant(thickness))))
      setLoadFailed();
    addPropertyId(kQorSlabThickness);
  }
  return hr;
}

void QorToolSlab::loadNamed(QorToolXmlAccess& xml, const char* element, const char* attribute,
                            DISPID id, std::string& source)
{
  source.clear();
  if (std::string stored; SUCCEEDED(xml.getAttribute(element, "ref", stored)))
    source = qorToolStylePath(stored, true);
  std::string name;
  if (FAILED(attribute ? xml.getAttribute(element, attribute, name) : xml.getValue(element, name)))
    return;
  if (FAILED(settings()->putTextProperty(id, name)))
    setLoadFailed();
  addPropertyId(id);
}

HRESULT QorToolSlab::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolSlabBase::saveToXml(node);
  const QorSlabSettings* slab = settings();
  if (FAILED(hr) || !slab)
    return hr;
  QorToolXmlAccess xml(node, QorDbSlab::desc());
  if (const HRESULT named = saveNamed(xml, "Style", nullptr, kQorSlabStyleName, mStyleSource);
      FAILED(named))
    return named;
  if (const HRESULT named =
          saveNamed(xml, "EdgeStyle", "Perimeter", kQorSlabPerimeterEdgeStyle, mEdgeStyleSource);
      FAILED(named))
    return named;
  if (isPropertyFlagged(kQorSlabThickness))
    return hr;
  return qorToolXmlWrite(xml, kSlabToolThickness, slab->realProperty(kQorSlabThickness));
}

HRESULT QorToolSlab::saveNamed(QorToolXmlAccess& xml, const char* element, const char* attribute,
                               DISPID id, const std::string& source)
{
  // No name is nothing to keep: a load would not read it back.
  const std::string name = settings()->textProperty(id);
  if (isPropertyFlagged(id) || name.empty())
    return S_OK;
  if (const HRESULT hr =
          attribute ? xml.setAttribute(element, attribute, name) : xml.setValue(element, name);
      FAILED(hr))
    return hr;
  // The source drawing goes with its name, so that the next load finds it.
  if (source.empty())
    return S_OK;
  if (catalogItem())
    qorSetToolDependency(catalogItem(), source.c_str());
  return xml.setAttribute(element, "ref", qorToolStylePath(source, false));
}

HRESULT QorToolSlab::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t)
{
  return qorSendEdifexCommand(kSlabToolAddCommand, document()) ? S_OK : E_FAIL;
}

bool QorToolSlab::styleAvailable(DISPID id, const std::string& source)
{
  const std::string name = settings()->textProperty(id);
  if (isPropertyFlagged(id) || name.empty())
    return true;
  QorDocLockWrite lock(document());
  if (lock.lock(false) != Kymo::eOk)
    return false;
  if (id == kQorSlabStyleName ? QorSlabToolStyles(database()).importStyle(name, source)
                              : QorSlabToolEdgeStyles(database()).importStyle(name, source))
    return true;
  // Without a drawing to bring it from, or from one that lacks it, the slab
  // keeps the style it has; only a drawing that can't be read stops the tool.
  return source.empty() || QorSlabToolStyles::canRead(source);
}

HRESULT QorToolSlab::canExecute(std::int32_t value)
{
  QorToolSlabBase::canExecute(value);
  auto* heldSlab = dynamic_cast<QorSlabToolHeld*>(settings());
  QorDbSlab* slab = heldSlab ? heldSlab->element() : nullptr;
  if (!slab || !database())
    return S_OK;
  if (!styleAvailable(kQorSlabStyleName, mStyleSource) ||
      !styleAvailable(kQorSlabPerimeterEdgeStyle, mEdgeStyleSource)) {
    kyutPrintf("%s", qorEdifexText(kSlabToolStyleMissing).c_str());
    return E_FAIL;
  }
  qorToolPrepareStyle<QorSlabToolStyles>(*this, *heldSlab, kQorSlabStyleName, *slab, mStyleSource);
  return S_OK;
}

HRESULT QorToolSlab::takeDroppedProperties()
{
  const QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorToolDropMgr* drops = services ? services->toolDropMgr() : nullptr;
  if (!drops || !settings())
    return E_FAIL;
  if (drops->state() == QorToolDropMgr::kStyle)
    return takeDroppedStyle(*drops);
  if (FAILED(QorToolSlabBase::takeDroppedProperties()))
    return E_FAIL;
  KyDbObjectId id;
  if (!findSelectedEntityOfClass(QorDbSlab::desc(), id))
    return E_FAIL;
  KyDbOpenGuard<QorDbSlab> dropped(id, KyDbOpenMode::eForRead);
  if (!dropped)
    return E_FAIL;
  const CComPtr<CComObject<QorSlabSettings>> probe = CComObject<QorSlabSettings>::create(false);
  probe->takeFrom(*dropped);
  dropped.close();
  std::string file;
  drops->droppedFile(file);
  const std::string style = probe->textProperty(kQorSlabStyleName);
  mStyleSource =
      !file.empty() && ::strcasecmp(style.c_str(), kSlabToolReservedStyle) != 0 ? file : "";
  QorSlabSettings* slab = settings();
  slab->putTextProperty(kQorSlabStyleName, style);
  addPropertyId(kQorSlabStyleName);
  slab->putProperty(kQorSlabThickness, CComVariant(probe->realProperty(kQorSlabThickness)));
  addPropertyId(kQorSlabThickness);
  return S_OK;
}

HRESULT QorToolSlab::takeDroppedStyle(QorToolDropMgr& drops)
{
  std::string name, source;
  const KyRxClass* cls = nullptr;
  if (FAILED(drops.getDropResult(name, source, cls)))
    return E_FAIL;
  mStyleSource = source;
  settings()->putTextProperty(kQorSlabStyleName, name);
  addPropertyId(kQorSlabStyleName);
  takeStyleDefaults(name);
  return S_OK;
}

void QorToolSlab::takeStyleDefaults(const std::string& name)
{
  QorSlabToolStyles styles(database());
  KyDbObjectId id;
  std::unique_ptr<KyDbDatabase> source;
  styles.findStyle(id, name, mStyleSource, source);
  QorSlabStyleBase* style = nullptr;
  if (id.isNull() || QorSlabStyleBase::openStyle(style, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  const double thickness = style->thicknessFor(style->defaultThickness());
  const double slope = style->defaultSlope();
  std::string edgeStyle;
  if (!style->edgeStyleId().isNull())
    if (QorDictSlabEdgeStyle edges(id.database()); edges.isValid(false))
      edges.nameAt(style->edgeStyleId(), edgeStyle);
  style->close();
  QorSlabSettings* slab = settings();
  // The slope as angle, rise and run over the drawing's reference run.
  const double run = qorSlabReferenceRun(database());
  const std::pair<DISPID, double> taken[] = {{kQorSlabThickness, thickness},
                                             {kQorSlabSlopeAngle, slope},
                                             {kQorSlabRun, run},
                                             {kQorSlabRise, qorSlabRiseFromSlope(slope, run)}};
  for (const auto& [property, value] : taken)
    if (SUCCEEDED(slab->putProperty(property, CComVariant(value))))
      addPropertyId(property);
  if (!edgeStyle.empty() &&
      SUCCEEDED(slab->putTextProperty(kQorSlabPerimeterEdgeStyle, edgeStyle))) {
    mEdgeStyleSource = mStyleSource;
    addPropertyId(kQorSlabPerimeterEdgeStyle);
  }
}

void QorToolSlab::slabPropertyIds(std::vector<DISPID>& ids) const
{
  ids.insert(ids.end(), {kQorSlabStyleName, kQorSlabThickness, kQorSlabPerimeterEdgeStyle});
}

HRESULT QorToolSlab::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                                        std::int32_t* extra)
{
  const HRESULT base = QorToolSlabBase::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  if (kind != 0)
    return base;
  mLineworkCommand = 0;
  return qorInsertMenuItem(menu, menu, qorEdifexText(kSlabToolLineworkItem).c_str(), firstId,
                           lastId, mLineworkCommand)
             ? S_OK
             : base;
}

HRESULT QorToolSlab::onInvokeContextCommand(UINT id, HWND window)
{
  if (id == 0 || id != mLineworkCommand)
    return QorToolSlabBase::onInvokeContextCommand(id, window);
  // The conversion applies the tool recorded for the drawing.
  qorSendEdifexCommand(kSlabToolLineworkCommand, document());
  return S_OK;
}

HRESULT QorToolSlab::styleReference(std::int32_t index, std::string& kind, std::string& source,
                                    std::string& name)
{
  const QorSlabSettings* slab = settings();
  if (!slab || index < 0 || index > 1)
    return E_FAIL;
  const DISPID id = index == 0 ? kQorSlabStyleName : kQorSlabPerimeterEdgeStyle;
  kind = index == 0 ? QorDictSlabStyle::kName : QorDictSlabEdgeStyle::kName;
  const std::string& path = index == 0 ? mStyleSource : mEdgeStyleSource;
  source = path.empty() ? "" : qorToolStylePath(path, false);
  name = isPropertyFlagged(id) ? "" : slab->textProperty(id);
  return S_OK;
}

void qorRegisterSlabTool()
{
  qorRegisterEdifexTool<QorToolSlab>(kQorSlabToolClass, "QorSlab ToolClass", "QorToolSlab");
}

void qorUnregisterSlabTool()
{
  qorUnregisterEdifexTool(kQorSlabToolClass);
}
