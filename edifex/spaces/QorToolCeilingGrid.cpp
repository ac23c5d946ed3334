// QorToolCeilingGrid.cpp - the ceiling-grid tool: its settings object, the
// command it starts, its context-menu items and its stock tool.
#include "QorToolCeilingGrid.h"

#include "EdifexApp.h"
#include "KyComRegistry.h"
#include "KyEdJig.h"
#include "KyTcCatalog.h"
#include "QorCeilingGridAutomation.h"
#include "QorClassInfoRecord.h"
#include "QorDbCeilingGrid.h"
#include "QorLayers.h"
#include "QorPanelsDocReactor.h"
#include "QorPanelsServices.h"
#include "QorSymbolTables.h"
#include "QorToolCommands.h"
#include "QorToolMenuItems.h"
#include "QorToolPromptElement.h"
#include "QorUiPromptCeilingGridCreateEx.h"

// Connects ceiling grids to the tool palette. The stock tool makes the palette's tools, and a
// tool's settings object wraps a grid taken from the create prompt, or a default grid when the
// prompt gives none. Clicking the tool or picking one of its menu items sends a command to the
// tool's document; no grid is added to a drawing here. Building the menu stores the two item ids
// that the menu handler later compares, so the menu must be built before a pick can be recognised.
KYRX_DEFINE_MEMBERS(QorToolCeilingGrid, QorToolLayoutGridBase, 40,
                    []() -> KyRxObject* { return new QorToolCeilingGrid; })
QOR_CLASS_INFO(QorToolCeilingGrid, QorToolLayoutGridBase, gEdifexModule, -1, -1);

namespace {

enum ToolText : unsigned {
  kAddCommand = 1822,
  kConvertCommand = 1518,
  kCustomCommand = 3738,
  kConvertItem = 6907,
  kCustomItem = 6908,
};

/// Makes the palette's ceiling-grid tools.
class QorCeilingGridStockTool : public IKymoStockTool {
public:
  using Interfaces = KyInterfaces<IKymoStockTool>;
  HRESULT CreateTool(IUnknown** tool) override
  {
    if (!tool)
      return E_POINTER;
    auto* made = new QorToolCeilingGrid(static_cast<IKymoStockTool*>(this));
    return made->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(tool));
  }
};

/// The grid the create prompt would place (one of the drawing's defaults on
/// its own layer when the prompt has none); its owner the drawing's current
/// space, so the palette reads it as one of that drawing's.
std::unique_ptr<QorDbCeilingGrid> heldGridFor(KyDbDatabase* database, KyApDocument* document)
{
  // Without a drawing there are no defaults, layer or space to take, so a bare grid is returned
  // and the prompt is not asked.
  if (!database)
    return std::make_unique<QorDbCeilingGrid>();
  std::unique_ptr<QorDbCeilingGrid> grid =
      qorToolElementFromPrompt<QorUiPromptCeilingGridCreateEx, QorDbCeilingGrid>(document);
  if (!grid) {
    grid = std::make_unique<QorDbCeilingGrid>();
    grid->setDatabaseDefaults(database);
    qorApplyDefaultLayerKey(grid.get());
  }
  // The space is opened only for its id, and the guard closes it at the end of the if. When it
  // cannot be opened, the grid is still returned, without an owner.
  if (KyDbOpenGuard<KyDbBlockTableRecord> space =
          qorOpenCurrentSpace(KyDbOpenMode::eForRead, database))
    grid->setOwnerId(space->objectId());
  return grid;
}

} // namespace

bool QorToolCeilingGrid::createHeldObject()
{
  if (heldGrid)
    return true;
  CComPtr<CComObject<QorCeilingGridSettings>> settings =
      CComObject<QorCeilingGridSettings>::create();
  // heldGrid is assigned only after hold succeeds. A failure leaves it null, so the next call
  // starts again instead of finding a half-made object.
  if (!settings || settings->hold(heldGridFor(database(), document())) != Kymo::eOk)
    return false;
  heldGrid = settings->GetUnknown();
  return true;
}

HRESULT QorToolCeilingGrid::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t,
                                      std::int32_t)
{
  return qorSendEdifexCommand(kAddCommand, document()) ? S_OK : E_FAIL;
}

HRESULT QorToolCeilingGrid::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId,
                                               UINT lastId, std::int32_t* extra)
{
  const HRESULT base = QorToolGeo::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  if (kind != 0)
    return base;
  UINT convert = 0, custom = 0;
  const bool inserted =
      qorInsertMenuItem(menu, menu, qorEdifexText(kConvertItem).c_str(), firstId, lastId,
                        convert) &&
      qorInsertMenuItem(menu, menu, qorEdifexText(kCustomItem).c_str(), firstId, lastId, custom);
  // The second insertion runs only if the first succeeded. When either fails, secondValue becomes
  // -1, which marks the custom item as absent for onInvokeContextCommand.
  firstValue = static_cast<std::int32_t>(convert);
  secondValue = inserted ? static_cast<std::int32_t>(custom) : -1;
  return inserted ? S_OK : base;
}

HRESULT QorToolCeilingGrid::onInvokeContextCommand(UINT id, HWND window)
{
  const auto item = static_cast<std::int32_t>(id);
  if (item != firstValue && item != secondValue)
    return QorToolGeo::onInvokeContextCommand(id, window);
  // The ids were matched above, so whatever is not firstValue here must be secondValue, the custom
  // grid.
  qorSendEdifexCommand(item == firstValue ? kConvertCommand : kCustomCommand, document());
  return S_OK;
}

bool QorToolCeilingGrid::entityClass(const KyRxClass*& cls)
{
  cls = QorDbCeilingGrid::desc();
  return cls != nullptr;
}

void qorRegisterCeilingGridTool()
{
  kyComRegisterClass(
      kQorCeilingGridToolClass, "QorCeilingGrid ToolClass", [](REFIID iid, void** out) {
        return CComObject<QorCeilingGridStockTool>::create()->QueryInterface(iid, out);
      });
  kytcRegisterToolClass(kQorCeilingGridToolClass, qorEdifexAppName(), "QorToolCeilingGrid");
}

void qorUnregisterCeilingGridTool()
{
  // The tools go before their class: once the class id is unregistered, the palette would be left
  // with tools whose class can no longer be created.
  kytcPalette().removeToolsOf(kQorCeilingGridToolClass);
  kyComUnregisterClass(kQorCeilingGridToolClass);
}
