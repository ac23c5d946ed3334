// QorPanelsDemoTool.h - the demonstration module's mass-element tool for the
// host's tool palettes: a box's sizes carried in the tool's XML, its command
// run in the drawing when clicked, mass-element styles dragged onto it.
#pragma once
#include "QorToolGeo.h"

/// Registered under its own name (made by name, as the drop manager does)
/// and as a palette tool class under the "Tools" keys.
class QorDemoMassElemTool : public QorToolGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDemoMassElemTool)
  QorDemoMassElemTool() = default;
  explicit QorDemoMassElemTool(IUnknown* stockTool) : QorToolGeo(stockTool) {}

  bool createHeldObject() override;
  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching) override;
  bool entityClass(const KyRxClass*& cls) override;
  /// The geometric object's settings, then Width, Depth and Height, lengths
  /// in the XML's unit; a size the XML names that is no length is refused
  /// (its code) and the tool keeps its value.
  HRESULT loadFromXml(pugi::xml_node node) override;
  /// The settings and sizes the tool carries.
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Sends the mass-element command for a box to the tool's drawing.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;

private:
  CComPtr<IUnknown> mHeld;
};

/// The tool's class id, its stock tool and registrations, and the style
/// drags of the current drawing's mass-element styles; while the module is loaded.
inline constexpr CLSID kQorDemoMassElemToolClass = {
    0x4C6F1D20, 0x5B3A, 0x4E7D, {0x9A, 0x41, 0x27, 0xC8, 0x3E, 0x11, 0x90, 0x5B}};
void qorDemoRegisterTools();
void qorDemoUnregisterTools();
