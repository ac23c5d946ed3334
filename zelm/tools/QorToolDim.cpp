// QorToolDim.cpp - the dimension tool: its settings object and XML, the
// style it brings along, what a drop gives it, its menu entries and its
// stock tool.
#include "QorToolDim.h"

#include <charconv>
#include <memory>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorClassInfoRecord.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDict.h"
#include "QorDimManualAdd.h"
#include "QorEdifexRecordNames.h"
#include "QorPanelsServices.h"
#include "QorTazmirApp.h"
#include "QorToolDocumentCommands.h"
#include "QorToolDropMgr.h"
#include "QorToolHeldSettings.h"
#include "QorToolMenuItems.h"
#include "QorToolPromptElement.h"
#include "QorToolRegistration.h"
#include "QorToolStyleHandler.h"
#include "QorToolXmlAccess.h"
#include "QorUiPromptDimCreate.h"
#include "QorZelmCoreApp.h"

// Backs a palette tool that starts the dimension commands with a style of its own. The settings
// and the dimension group behind them sit in one held object, made by createHeldObject; until it
// exists, settings and heldGroup give null, and loading, saving and drops leave the style alone.
// The style travels as a name in those settings and a source in mStyleSource, filled from XML or
// from a drop. canExecute brings the style into the drawing and applies the settings to the group,
// and onExecute then sends the command text to the document.
KYRX_DEFINE_MEMBERS(QorToolDim, QorToolGeo, 40, []() -> KyRxObject* { return new QorToolDim; })

namespace {

using QorDimToolHeld =
    QorToolHeldSettings<QorToolLentSettings<QorDimGroupSettings, QorDbDimensionGroup>,
                        QorDbDimensionGroup>;
using QorDimToolStyles = QorToolStyleHandler<QorDictDimensionStyle, QorDbDimensionGroup>;

enum DimToolText : unsigned {
  kDimToolAddCommand = 30310,
  kDimToolManualCommand = 30315,
  kDimToolConvertCommand = 30312,
  kDimToolStylesCommand = 30330,
  kDimToolConvertItem = 30556,
  kDimToolStylesItem = 30558,
};

constexpr const char* kDimToolChoiceElement = "UsingCmd";

// The command itself is a text resource. When the text loads empty nothing is sent and the result
// is false, which onExecute turns into E_FAIL.
bool sendDimCommand(unsigned textId, KyApDocument* document)
{
  const std::string command = qorTazmirLoadString(textId);
  return !command.empty() && qorSendCommandToDocument(command.c_str(), document);
}

} // namespace

QorToolDim::~QorToolDim() = default;

QorDimGroupSettings* QorToolDim::settings() const
{
  // The pointer is borrowed from mHeld and adds no reference, so it must not be kept beyond
  // releaseHeldObject.
  return qorAutomationObjectOf<QorDimGroupSettings>(mHeld);
}

QorDbDimensionGroup* QorToolDim::heldGroup() const
{
  auto* held = qorAutomationObjectOf<QorDimToolHeld>(mHeld);
  return held ? held->element() : nullptr;
}

bool QorToolDim::createHeldObject()
{
  if (mHeld)
    return true;
  CComPtr<CComObject<QorDimToolHeld>> held = CComObject<QorDimToolHeld>::create();
  if (!held)
    return false;
  std::unique_ptr<QorDbDimensionGroup> group =
      qorToolElementFromPrompt<QorUiPromptDimCreate, QorDbDimensionGroup>(document());
  if (!group)
    group = std::make_unique<QorDbDimensionGroup>();
  // Owned by the tool's current space, the group names its style from that drawing.
  qorToolOwnByCurrentSpace(*group, database());
  // Taken before the move, because `group` is null afterwards. Moving the unique_ptr hands over
  // the pointer and leaves the group object where it is, so the reference still names it for
  // takeFrom.
  const QorDbDimensionGroup& start = *group;
  if (FAILED(held->own(std::move(group))))
    return false;
  held->takeFrom(start, database());
  // Set last, so a failure above leaves the tool with nothing held and a later call can try again.
  mHeld = held->GetUnknown();
  return true;
}

bool QorToolDim::releaseHeldObject()
{
  // Noted first, because Release sets the pointer to null.
  const bool held = mHeld != nullptr;
  mHeld.Release();
  return held;
}

bool QorToolDim::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  heldObject = mHeld;
  return mHeld != nullptr;
}

bool QorToolDim::entityClass(const KyRxClass*& cls)
{
  cls = QorDbDimensionGroup::desc();
  return cls != nullptr;
}

HRESULT QorToolDim::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::loadFromXml(node);
  if (FAILED(hr) || !settings())
    return hr;
  QorToolXmlAccess xml(node, QorDbDimensionGroup::desc());
  qorToolLoadStyle(*this, xml, "Style", kQorDimensionStyleName, mStyleSource,
                   [this](const std::string& name, const std::string& source) {
                     return takeStyle(name, source);
                   });
  if (std::string text; SUCCEEDED(xml.getValue(kDimToolChoiceElement, text))) {
    std::int32_t choice = 0;
    // from_chars reports failure without throwing, and then the earlier choice stays. "abc", a
    // leading space or a number too large for 32 bits is rejected, while "1x" is read as 1. Any
    // number is accepted here; onExecute treats all but kManualCommand as the add command.
    if (std::from_chars(text.data(), text.data() + text.size(), choice).ec == std::errc())
      mCommandChoice = choice;
  }
  return hr;
}

bool QorToolDim::takeStyle(const std::string& name, const std::string& source)
{
  QorDimGroupSettings* group = settings();
  return group && qorToolTakeImportedStyle<QorDimToolStyles>(*this, *group, kQorDimensionStyleName,
                                                             name, source);
}

HRESULT QorToolDim::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::saveToXml(node);
  const QorDimGroupSettings* group = settings();
  if (FAILED(hr) || !group)
    return hr;
  QorToolXmlAccess xml(node, QorDbDimensionGroup::desc());
  // The style is written first, and a failure there returns before the command choice is stored.
  if (const HRESULT named =
          qorToolSaveStyle(*this, xml, "Style", kQorDimensionStyleName,
                           group->textProperty(kQorDimensionStyleName), mStyleSource);
      FAILED(named))
    return named;
  return xml.setValue(kDimToolChoiceElement, std::to_string(mCommandChoice));
}

HRESULT QorToolDim::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t)
{
  const unsigned command =
      mCommandChoice == kManualCommand ? kDimToolManualCommand : kDimToolAddCommand;
  return sendDimCommand(command, document()) ? S_OK : E_FAIL;
}

HRESULT QorToolDim::canExecute(std::int32_t value)
{
  QorToolGeo::canExecute(value);
  QorDbDimensionGroup* group = heldGroup();
  const QorDimGroupSettings* held = settings();
  KyDbDatabase* db = database();
  // S_OK is returned on every path: a missing group, drawing or lock skips the style's preparation
  // but does not disable the tool. A flagged style property means that the tool names no style, as
  // in styleReference, so the drawing is left alone.
  if (!group || !held || !db || isPropertyFlagged(kQorDimensionStyleName))
    return S_OK;
  // Importing the style writes to the drawing, so the lock is taken first and stays in scope to
  // the end of the method.
  QorDocLockWrite lock(document());
  if (lock.lock(false) != Kymo::eOk)
    return S_OK;
  // A style missing from the drawing and its source leaves the group's own.
  QorDimToolStyles styles(db);
  std::string name, path;
  if (styles.getReference(*held, kQorDimensionStyleName, mStyleSource, name, path) &&
      styles.importStyle(name, path))
    held->applyTo(*group, db);
  // The manual command starts with the style its drawing remembers for it.
  if (mCommandChoice == kManualCommand && !name.empty())
    qorDimRememberManualStyle(db, name);
  return S_OK;
}

HRESULT QorToolDim::takeDroppedProperties()
{
  const QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorToolDropMgr* drops = services ? services->toolDropMgr() : nullptr;
  if (!drops || !settings())
    return E_FAIL;
  return drops->state() == QorToolDropMgr::kStyle ? takeDroppedStyle(*drops)
                                                  : takeSelectedGroup(*drops);
}

HRESULT QorToolDim::takeDroppedStyle(QorToolDropMgr& drops)
{
  std::string name, source;
  const KyRxClass* cls = nullptr;
  if (FAILED(drops.getDropResult(name, source, cls)))
    return E_FAIL;
  // Updated before takeStyle, which is given mStyleSource. A drop that names no source keeps the
  // earlier one.
  if (!source.empty())
    mStyleSource = source;
  takeStyle(name, mStyleSource);
  addPropertyId(kQorDimensionStyleName);
  return S_OK;
}

HRESULT QorToolDim::takeSelectedGroup(QorToolDropMgr& drops)
{
  KyDbObjectId id;
  if (!findSelectedEntityOfClass(QorDbDimensionGroup::desc(), id))
    return E_FAIL;
  KyDbOpenGuard<QorDbDimensionGroup> selected(id, KyDbOpenMode::eForRead);
  if (!selected)
    return E_NOINTERFACE;
  // The style id belongs to the drawing of the selected group, so its name is looked up there and
  // not in the tool's own database. The name is copied out first, which lets the group be closed
  // before takeStyle runs.
  QorDictDimensionStyle styles(id.database());
  const std::string name = qorRecordName(styles, selected->styleId());
  selected.close();
  std::string file;
  drops.droppedFile(file);
  // The standard style is in every drawing: it names no drawing to bring it from.
  if (!name.empty()) {
    if (!file.empty() && !QorDict::isStandardName(name))
      mStyleSource = file;
    takeStyle(name, mStyleSource);
    addPropertyId(kQorDimensionStyleName);
  }
  return S_OK;
}

HRESULT QorToolDim::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                                       std::int32_t* extra)
{
  HRESULT hr = QorToolGeo::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  if (kind != 0)
    return hr;
  // Cleared before the items are inserted, so an id from an earlier menu cannot match if an
  // insertion fails this time. Zero then stands for "not in the menu", which is why
  // onInvokeContextCommand tests for it.
  mConversionCommand = mStylesCommand = 0;
  HMENU entity = entitySubmenu() ? entitySubmenu() : menu;
  if (qorInsertMenuItem(menu, entity, qorTazmirLoadString(kDimToolConvertItem).c_str(), firstId,
                        lastId, mConversionCommand))
    hr = S_OK;
  qorInsertMenuItem(menu, menu, qorTazmirLoadString(kDimToolStylesItem).c_str(), firstId, lastId,
                    mStylesCommand);
  return hr;
}

HRESULT QorToolDim::onInvokeContextCommand(UINT id, HWND window)
{
  if (id != 0 && id == mConversionCommand) {
    sendDimCommand(kDimToolConvertCommand, document());
    return S_OK;
  }
  if (id != 0 && id == mStylesCommand) {
    sendDimCommand(kDimToolStylesCommand, document());
    return S_OK;
  }
  return QorToolGeo::onInvokeContextCommand(id, window);
}

HRESULT QorToolDim::styleReference(std::int32_t index, std::string& kind, std::string& source,
                                   std::string& name)
{
  const QorDimGroupSettings* group = settings();
  // The tool has one style to report, so index 0 is the one accepted.
  if (!group || index != 0)
    return E_FAIL;
  kind = QorDictDimensionStyle::kName;
  // A style on the web has no drawing here to bring it from.
  source = mStyleSource.empty() || qorIsContentUrl(mStyleSource.c_str())
               ? ""
               : qorToolStylePath(mStyleSource, false);
  // A flagged style gives an empty name with S_OK, so callers must expect a reference without a
  // name.
  name =
      isPropertyFlagged(kQorDimensionStyleName) ? "" : group->textProperty(kQorDimensionStyleName);
  return S_OK;
}

void qorRegisterDimTool()
{
  qorRegisterPaletteTool<QorToolDim>(kQorDimToolClass, "QorToolDim ToolClass", "QorToolDim",
                                     qorTazmirAppName());
}

void qorUnregisterDimTool()
{
  // Must name the same class id as qorRegisterDimTool, or the registration would stay behind.
  qorUnregisterEdifexTool(kQorDimToolClass);
}
