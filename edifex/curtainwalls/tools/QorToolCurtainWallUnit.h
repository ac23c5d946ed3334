// QorToolCurtainWallUnit.h - the tool-palette tool of curtain-wall units: a
// unit's style (with the drawing it comes from), height and end mitres kept
// in the tool's XML and shown on the palette through a unit's settings
// object; clicked, it starts "QorCwUnitAdd" in its drawing, which then asks
// only what the tool leaves open.
#pragma once
#include <string>

#include "QorToolLayout.h"

class QorDbCurtainWallUnit;
class QorGridElementSettings;
class QorToolDropMgr;

class QorToolCurtainWallUnit : public QorToolGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorToolCurtainWallUnit)
  QorToolCurtainWallUnit() = default;
  explicit QorToolCurtainWallUnit(IUnknown* stockTool) : QorToolGridAssembly(stockTool) {}
  ~QorToolCurtainWallUnit() override;

  /// The settings object over a new unit of the tool's drawing's defaults,
  /// owned by its current space; no create prompt stays behind.
  bool createHeldObject() override;
  bool releaseHeldObject() override;
  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching) override;
  bool entityClass(const KyRxClass*& cls) override;

  /// The geometric tool's part, then the "QorDbCurtainWallUnit" element; a
  /// style the drawing refuses leaves the tool unable to run until it loads
  /// again.
  HRESULT loadFromXml(pugi::xml_node node) override;
  /// The values the tool carries: the height in the stored length unit, the
  /// mitres as they are; a source drawing relative to the tool catalog when
  /// it lies inside it.
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Sends the local name of "QorCwUnitAdd" to the tool's drawing; E_FAIL
  /// when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// Brings the style from its drawing when the tool's drawing lacks it and
  /// gives it to the held unit; always lets the tool run.
  HRESULT canExecute(std::int32_t value) override;
  /// A dropped unit style gives the tool its style only; a selected unit
  /// its style, height and mitres.
  HRESULT takeDroppedProperties() override;
  std::int32_t styleReferenceCount() override { return 1; }
  HRESULT styleReference(std::int32_t index, std::string& kind, std::string& source,
                         std::string& name) override;

  /// The drawing the style comes from; empty for none.
  const std::string& styleSource() const { return mStyleSource; }

private:
  QorGridElementSettings* settings() const;
  QorDbCurtainWallUnit* heldUnit() const;
  /// The held unit takes the name, after the style came from the source
  /// drawing when the tool's drawing lacks it.
  bool takeStyle(const std::string& name);
  HRESULT takeDroppedStyle(QorToolDropMgr& drops);
  HRESULT takeSelectedUnit(QorToolDropMgr& drops);

  CComPtr<IUnknown> mHeld;
  std::string mStyleSource;
};

/// The tool's class id, as the palette names its stock tool.
inline constexpr CLSID kQorCurtainWallUnitToolClass = {
    0x6130AEB9, 0xBF54, 0x470D, {0xB2, 0x50, 0x3E, 0x07, 0xED, 0xBD, 0xC9, 0x47}};
/// The stock tool while the module is loaded.
void qorRegisterCurtainWallUnitTool();
void qorUnregisterCurtainWallUnitTool();
