// QorToolCeilingGrid.h - the tool-palette tool of ceiling grids: its shape,
// size and divisions kept in the tool's XML by the layout-grid tool base
// and shown on the palette through a ceiling grid's settings object;
// clicked, it starts "QorCeilingGridAdd" in its drawing, and its context
// menu converts layout grids or makes a custom grid.
#pragma once
#include "QorToolLayout.h"

class QorToolCeilingGrid : public QorToolLayoutGridBase {
public:
  KYRX_DECLARE_MEMBERS(QorToolCeilingGrid)
  QorToolCeilingGrid() = default;
  explicit QorToolCeilingGrid(IUnknown* stockTool) : QorToolLayoutGridBase(stockTool) {}

  /// The settings object over a ceiling grid of the drawing's defaults,
  /// owned by the tool's current space; true when the tool holds one.
  bool createHeldObject() override;
  /// Sends the local name of "QorCeilingGridAdd" to the tool's drawing;
  /// E_FAIL when the drawing could not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// The geometric tool's menu and, for menu kind 0, the two items of the
  /// tool; S_OK when both went in, else the base's answer.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  /// The two items send their commands (S_OK however the sending went);
  /// others go to the base.
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;
  bool entityClass(const KyRxClass*& cls) override;
};

/// The tool's class id, as the palette names its stock tool.
inline constexpr CLSID kQorCeilingGridToolClass = {
    0x2A44FB09, 0xB99E, 0x4534, {0xAE, 0x81, 0x0B, 0x5E, 0x8A, 0xEF, 0x74, 0x19}};
/// The stock tool while the module is loaded, found by the palette under the "Tools" key.
void qorRegisterCeilingGridTool();
void qorUnregisterCeilingGridTool();
