// QorToolWindowAssembly.h - the tool-palette tool of window assemblies: an
// assembly's style (with the drawing it comes from), sizes, mitres, sill and
// head heights and how it is placed in a wall, kept in the tool's XML and
// shown on the palette through an assembly's settings object; clicked, it
// starts "QorDoorWinAssemblyAdd" in its drawing, whose prompt takes the
// tool's values; its menu turns selected openings into assemblies of its
// values.
#pragma once
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexStyles.h"
#include "QorToolSizedGridElement.h"
#include "QorWindowAssemblySettings.h"

/// A dropped style gives the tool its name and the sizes its design rules
/// prescribe; a selected assembly its style, sizes, mitres and heights, and
/// an automatic offset of 0.
class QorToolWindowAssembly
    : public QorToolSizedGridElement<QorWindowAssemblySettings, QorDbWindowAssembly,
                                     QorDictWindowAssemblyStyle> {
public:
  KYRX_DECLARE_MEMBERS(QorToolWindowAssembly)
  QorToolWindowAssembly() = default;
  explicit QorToolWindowAssembly(IUnknown* stockTool) : QorToolSizedGridElement(stockTool) {}
  ~QorToolWindowAssembly() override;

  /// Settings over a copy of the assembly the add command's prompt would
  /// start from, with its placing values, owned by the tool's current space.
  bool createHeldObject() override;

  /// Menu kind 0 gets the entry that turns selected openings into window
  /// assemblies of the tool's values.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;

protected:
  std::span<const QorSizedGridToolValue> values() const override;
  unsigned addCommandText() const override;
  void takeStyleSizes(const QorDbWindowAssembly& held, const std::string& name,
                      const std::string& source) override;
  void takeSelectedPlacing(QorDbWindowAssembly& selected) override;

private:
  UINT mOpeningsCommand = 0;
};

/// The tool's class id, as the palette names its stock tool.
inline constexpr CLSID kQorWindowAssemblyToolClass = {
    0x174607BC, 0x5B00, 0x4C49, {0xBC, 0xAD, 0x12, 0x57, 0xBC, 0xD4, 0xD4, 0x9E}};
/// The stock tool while the module is loaded.
void qorRegisterWindowAssemblyTool();
void qorUnregisterWindowAssemblyTool();
