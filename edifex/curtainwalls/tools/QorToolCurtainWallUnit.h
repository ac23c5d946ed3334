// QorToolCurtainWallUnit.h - the tool-palette tool of curtain-wall units: a
// unit's style (with the drawing it comes from), height and end mitres kept
// in the tool's XML and shown on the palette through a unit's settings
// object; clicked, it starts "QorCwUnitAdd" in its drawing, which then asks
// only what the tool leaves open.
#pragma once
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexStyles.h"
#include "QorToolSizedGridElement.h"

/// The unit's settings object, as the tool makes it.
class QorCwUnitToolSettings : public QorGridElementSettings {
public:
  QorCwUnitToolSettings() : QorGridElementSettings(qorCurtainWallUnitAutomationClass()) {}
};

/// A dropped unit style gives the tool its style only; a selected unit its
/// style, height and mitres.
class QorToolCurtainWallUnit
    : public QorToolSizedGridElement<QorCwUnitToolSettings, QorDbCurtainWallUnit,
                                     QorDictCurtainWallUnitStyle> {
public:
  KYRX_DECLARE_MEMBERS(QorToolCurtainWallUnit)
  QorToolCurtainWallUnit() = default;
  explicit QorToolCurtainWallUnit(IUnknown* stockTool) : QorToolSizedGridElement(stockTool) {}
  ~QorToolCurtainWallUnit() override;

protected:
  std::span<const QorSizedGridToolValue> values() const override;
  unsigned addCommandText() const override;
};

/// The tool's class id, as the palette names its stock tool.
inline constexpr CLSID kQorCurtainWallUnitToolClass = {
    0x6130AEB9, 0xBF54, 0x470D, {0xB2, 0x50, 0x3E, 0x07, 0xED, 0xBD, 0xC9, 0x47}};
/// The stock tool while the module is loaded.
void qorRegisterCurtainWallUnitTool();
void qorUnregisterCurtainWallUnitTool();
