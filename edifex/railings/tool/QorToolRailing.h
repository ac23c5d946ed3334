// QorToolRailing.h - the tool-palette tool of railings: a railing's style
// (with the drawing it comes from), attach mode, stair offset and automatic
// placement kept in the tool's XML and shown on the palette through a
// railing's settings object; clicked, it starts "QorRailingAdd" in its
// drawing, whose prompt takes the tool's settings; its context menu turns
// polylines into railings of the tool and opens the railing styles.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "KyPiDynamicProperty.h"
#include "QorToolGeo.h"

class QorRailingCreateSettings;
class QorToolDropMgr;

class QorToolRailing : public QorToolGeo {
public:
  KYRX_DECLARE_MEMBERS(QorToolRailing)
  /// The railing class's creation values the tool carries, in XML order.
  enum Placement { kAttachMode, kStairOffset, kAutomatic, kPlacementCount };

  QorToolRailing() = default;
  explicit QorToolRailing(IUnknown* stockTool) : QorToolGeo(stockTool) {}
  ~QorToolRailing() override;

  /// The settings object over a copy of the railing the add command's
  /// prompt would start from (with its attach mode, offset and automatic
  /// placement), owned by the tool's current space.
  bool createHeldObject() override;
  bool releaseHeldObject() override;
  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching) override;
  bool entityClass(const KyRxClass*& cls) override;
  /// The geometric tool's properties, then the railing class's attach
  /// mode, stair offset and automatic placement still missing.
  void acquirePropertyObjects() override;

  /// The geometric tool's part, then "Style" (its "ref" the drawing it comes
  /// from) and "Location" (AttachedTo, SideOffset, Automatic) under
  /// "QorDbRailing"; a style neither in the drawing nor in a readable
  /// drawing it names leaves the tool unable to run until it loads again.
  HRESULT loadFromXml(pugi::xml_node node) override;
  /// The values the tool carries; the style's drawing is kept relative to
  /// the tool catalog when it lies inside it, and copied with the tool.
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Sends the local name of "QorRailingAdd" to the tool's drawing; E_FAIL
  /// when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// Brings the style from its drawing and gives it to the held railing;
  /// always lets the tool run.
  HRESULT canExecute(std::int32_t value) override;
  /// A dropped railing style, or a selected railing (its style and how it
  /// sits on a stair), gives the tool its values.
  HRESULT takeDroppedProperties() override;
  /// Menu kind 0 gets the polyline entry (in the entity sub-menu when
  /// there is one) and the railing styles entry.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  /// The polyline entry sends "QorRailingToolToPline" to the tool's drawing,
  /// the styles entry "QorRailingStyle" to the drawing in front.
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;
  std::int32_t styleReferenceCount() override { return 1; }
  HRESULT styleReference(std::int32_t index, std::string& kind, std::string& source,
                         std::string& name) override;

  /// The drawing the style comes from; empty for none.
  const std::string& styleSource() const { return mStyleSource; }
  /// The creation value's palette property; null while none was found.
  IDynamicProperty2* placementProperty(Placement value) const { return mPlacement[value]; }
  QorRailingCreateSettings* settings() const;

private:
  /// The held railing takes the name, once the tool's drawing has the
  /// style (brought from `source` when it lacked it); false when it can't.
  bool takeStyle(const std::string& name, const std::string& source);
  /// The creation value goes to the settings object and is carried.
  void takePlacement(Placement value, const CComVariant& variant);
  HRESULT takeDroppedStyle(QorToolDropMgr& drops);
  HRESULT takeDroppedRailing(QorToolDropMgr& drops);

  CComPtr<IUnknown> mHeld;
  std::array<CComPtr<IDynamicProperty2>, kPlacementCount> mPlacement;
  std::string mStyleSource;
  UINT mLineworkCommand = 0;
  UINT mStylesCommand = 0;
};

/// The tool's class id, as the palette names its stock tool.
inline constexpr CLSID kQorRailingToolClass = {
    0x5D370FFD, 0x8173, 0x4ecf, {0x95, 0xD4, 0xF8, 0x7B, 0x55, 0xA2, 0x5A, 0xC3}};
/// The stock tool while the module is loaded, found by the palette under the "Tools" key.
void qorRegisterRailingTool();
void qorUnregisterRailingTool();
