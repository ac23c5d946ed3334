// QorToolSpaceBoundary.h - the tool-palette tool of space boundaries: the
// edges' width, height, justification, extensions and conditions, the
// boundary's manage flag, and the add jig's boundary type, segment type,
// ceiling and floor conditions and baseline offset, kept in the tool's XML
// and shown on the palette through a boundary's settings object; clicked,
// it starts "QorSpaceBoundaryAdd" in its drawing; its context menu turns
// slices, spaces or linework into boundaries of the tool.
#pragma once
#include <cstdint>

#include "KyPiDynamicProperty.h"
#include "QorToolGeo.h"

class QorSpaceBoundarySettings;

class QorToolSpaceBoundary : public QorToolGeo {
public:
  KYRX_DECLARE_MEMBERS(QorToolSpaceBoundary)
  QorToolSpaceBoundary() = default;
  explicit QorToolSpaceBoundary(IUnknown* stockTool) : QorToolGeo(stockTool) {}
  ~QorToolSpaceBoundary() override;

  /// The settings object over a copy of the boundary the add command's
  /// prompt would start from, owned by the tool's current space.
  bool createHeldObject() override;
  /// Lets the settings object go; false when there was none.
  bool releaseHeldObject() override;
  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching) override;
  bool entityClass(const KyRxClass*& cls) override;

  /// The geometric tool's part, then the boundary's thirteen values; a
  /// missing value leaves its setting as the held boundary has it.
  HRESULT loadFromXml(pugi::xml_node node) override;
  /// The values the tool carries, in the order it reads them.
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Sends the local name of "QorSpaceBoundaryAdd" to the tool's drawing;
  /// E_FAIL when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// A selected boundary gives its edge values and manage flag; the add
  /// jig's five values go back to 0.
  HRESULT takeDroppedProperties() override;
  /// Menu kind 0 gets the slice, space and linework entries.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  /// The entries send "QorSpaceBdyToolToSlice", "QorSpaceBdyToolToSpace"
  /// and "QorSpaceBdyToolToEdges" to the tool's drawing.
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;

  QorSpaceBoundarySettings* settings() const;

protected:
  /// The palette's creation properties of boundaries that the tool carries.
  void acquirePropertyObjects() override;

private:
  IDynamicProperty2* propertyOf(DISPID id) const;

  CComPtr<IUnknown> mHeld;
  CComPtr<IDynamicProperty2> mBoundaryTypeProperty, mBaselineOffsetProperty, mSegmentTypeProperty,
      mCeilingConditionProperty, mFloorConditionProperty;
  UINT mSliceCommand = 0;
  UINT mSpaceCommand = 0;
  UINT mLineworkCommand = 0;
};

/// The tool's class id, as the palette names its stock tool.
inline constexpr CLSID kQorSpaceBoundaryToolClass = {
    0xC3EE65B7, 0xD95D, 0x4781, {0x97, 0xE2, 0x71, 0x40, 0x85, 0x5C, 0x90, 0xBE}};
/// The stock tool while the module is loaded, found by the palette under the "Tools" key.
void qorRegisterSpaceBoundaryTool();
void qorUnregisterSpaceBoundaryTool();

/// "QorSpaceBdyToolToEdges", "QorSpaceBdyToolToSlice" and
/// "QorSpaceBdyToolToSpace": the conversions with the boundary tool recorded
/// for the current drawing; nothing without one.
void qorSpaceBoundaryToolToEdgesCommand();
void qorSpaceBoundaryToolToSliceCommand();
void qorSpaceBoundaryToolToSpaceCommand();
