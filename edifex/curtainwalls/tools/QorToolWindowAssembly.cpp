// QorToolWindowAssembly.cpp - the window-assembly tool: the values its XML
// keeps, what a dropped style gives it, its menu and its stock tool.
#include "QorToolWindowAssembly.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "EdifexApp.h"
#include "QorClassInfoRecord.h"
#include "QorCurtainWallStyles.h"
#include "QorToolMenuItems.h"
#include "QorToolPromptElement.h"
#include "QorToolRegistration.h"
#include "QorUiDlgOpeningModifyBase.h"
#include "QorUiPromptWinAssemblyCreateEx.h"

KYRX_DEFINE_MEMBERS(QorToolWindowAssembly, QorToolGridAssembly, 40,
                    []() -> KyRxObject* { return new QorToolWindowAssembly; })
QOR_CLASS_INFO(QorToolWindowAssembly, QorToolGridAssembly, gEdifexModule, -1, -1);

namespace {

enum WinAssemblyToolText : unsigned {
  kWinAssemblyToolAddCommand = 1927,
  kWinAssemblyToolOpeningsCommand = 1534,
  kWinAssemblyToolOpeningsItem = 6912,
};

using WaToolValue = QorSizedGridToolValue;

/// The sizes, mitres and heights as attributes of "Dimension", then how the
/// assembly is placed along the wall; the head, read last, holds when the
/// two heights disagree with the height.
constexpr WaToolValue kWinAssemblyToolValues[] = {
    {kQorGridElementWidth, "Width", WaToolValue::kLength},
    {kQorGridElementHeight, "Height", WaToolValue::kLength},
    {kQorGridElementRise, "Rise", WaToolValue::kLength},
    {kQorGridElementStartMiter, "StartMiter", WaToolValue::kReal},
    {kQorGridElementEndMiter, "EndMiter", WaToolValue::kReal},
    {kQorWindowAssemblySillHeight, "SillHeight", WaToolValue::kLength, false},
    {kQorWindowAssemblyHeadHeight, "HeadHeight", WaToolValue::kLength, false},
    {kQorWindowAssemblyVerticalAlignment, "VerticalAlignment", WaToolValue::kInteger, false},
    {kQorWindowAssemblyPositionAlongWall, nullptr, WaToolValue::kInteger, false,
     "PositionAlongWall"},
    {kQorWindowAssemblyAutomaticOffset, nullptr, WaToolValue::kLength, false, "AutomaticOffset"},
};

/// The design-rule bit of each size a style may prescribe.
struct WinAssemblyToolRule {
  int bit;
  DISPID id;
  double (QorDbWindowAssemblyStyle::*size)() const;
};
constexpr WinAssemblyToolRule kWinAssemblyToolRules[] = {
    {0x1, kQorGridElementHeight, &QorDbWindowAssemblyStyle::prescribedHeight},
    {0x4, kQorGridElementRise, &QorDbWindowAssemblyStyle::prescribedRise},
    {0x2, kQorGridElementWidth, &QorDbWindowAssemblyStyle::prescribedWidth},
};

} // namespace

QorToolWindowAssembly::~QorToolWindowAssembly() = default;

bool QorToolWindowAssembly::createHeldObject()
{
  if (settings())
    return true;
  std::vector<std::pair<DISPID, CComVariant>> placing;
  std::unique_ptr<QorDbWindowAssembly> element =
      qorToolElementFromPrompt<QorUiPromptWinAssemblyCreateEx, QorDbWindowAssembly>(
          document(), [&](const QorUiPromptWinAssemblyCreateEx& prompt) {
            placing = {
                {kQorWindowAssemblyPositionAlongWall,
                 CComVariant(std::int32_t(prompt.insertMode()))},
                {kQorWindowAssemblyAutomaticOffset, CComVariant(prompt.insertOffset())},
                {kQorWindowAssemblyVerticalAlignment, CComVariant(std::int32_t(prompt.sillMode()))},
                {kQorWindowAssemblySillHeight, CComVariant(prompt.sillHeight())},
            };
          });
  if (!holdElement(std::move(element)))
    return false;
  for (const auto& [id, value] : placing)
    settings()->putProperty(id, value);
  return true;
}

void QorToolWindowAssembly::takeSelectedPlacing(QorDbWindowAssembly& selected)
{
  // Its heights go with it, the head one height above the sill; where the
  // new tool is placed along a wall is its own, next to its neighbours.
  const double sill = qorElevationOf(selected, selected.height()).sill;
  settings()->putProperty(kQorWindowAssemblySillHeight, CComVariant(sill));
  settings()->putProperty(kQorWindowAssemblyAutomaticOffset, CComVariant(0.0));
  for (DISPID id : {kQorWindowAssemblySillHeight, kQorWindowAssemblyHeadHeight,
                    kQorWindowAssemblyAutomaticOffset})
    addPropertyId(id);
}

std::span<const QorSizedGridToolValue> QorToolWindowAssembly::values() const
{
  return kWinAssemblyToolValues;
}

unsigned QorToolWindowAssembly::addCommandText() const
{
  return kWinAssemblyToolAddCommand;
}

void QorToolWindowAssembly::takeStyleSizes(const QorDbWindowAssembly&, const std::string& name,
                                           const std::string& source)
{
  std::unique_ptr<KyDbDatabase> side;
  KyDbOpenGuard<QorDbWindowAssemblyStyle> style(findStyle(name, source, side),
                                                KyDbOpenMode::eForRead);
  if (!style)
    return;
  // Only the sizes the style's rules prescribe: the others stay the tool's.
  for (const WinAssemblyToolRule& rule : kWinAssemblyToolRules)
    if (style->designRules() & rule.bit) {
      settings()->putProperty(rule.id, CComVariant((style.get()->*rule.size)()));
      addPropertyId(rule.id);
    }
}

HRESULT QorToolWindowAssembly::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId,
                                                  UINT lastId, std::int32_t* extra)
{
  const HRESULT base =
      QorToolSizedGridElement::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  mOpeningsCommand = 0;
  if (kind != 0)
    return base;
  return qorInsertMenuItem(menu, menu, qorEdifexText(kWinAssemblyToolOpeningsItem).c_str(), firstId,
                           lastId, mOpeningsCommand)
             ? S_OK
             : base;
}

HRESULT QorToolWindowAssembly::onInvokeContextCommand(UINT id, HWND window)
{
  if (id == 0 || id != mOpeningsCommand)
    return QorToolSizedGridElement::onInvokeContextCommand(id, window);
  // The conversion applies the tool recorded for the drawing.
  return qorSendEdifexCommand(kWinAssemblyToolOpeningsCommand, document()) ? S_OK : E_FAIL;
}

void qorRegisterWindowAssemblyTool()
{
  qorRegisterEdifexTool<QorToolWindowAssembly>(
      kQorWindowAssemblyToolClass, "QorWindowAssembly ToolClass", "QorToolWindowAssembly");
}

void qorUnregisterWindowAssemblyTool()
{
  qorUnregisterEdifexTool(kQorWindowAssemblyToolClass);
}
