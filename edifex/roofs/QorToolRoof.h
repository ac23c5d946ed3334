// QorToolRoof.h - the tool-palette tool of roofs: a roof's thickness and
// edge cut and the ten values its next edges take (shape, overhang, plate
// height, slope with rise and run, the upper face's height, slope, rise and
// run) kept in the tool's XML and shown on the palette through a roof's
// settings object; clicked, it starts "QorRoofAdd", whose prompt takes the
// tool's settings; its menu entry puts a roof over linework and walls.
#pragma once
#include <array>
#include <cstdint>

#include "KyPiDynamicProperty.h"
#include "QorToolGeo.h"

class QorDbRoof;
class QorRoofEdges;
class QorRoofSettings;

class QorToolRoof : public QorToolGeo {
public:
  KYRX_DECLARE_MEMBERS(QorToolRoof)
  /// The next edges' values in the order of the palette's table.
  enum NextEdge {
    kShape,
    kOverhang,
    kPlateHeight,
    kPlateRise,
    kPlateRun,
    kPlateSlope,
    kUpperHeight,
    kUpperRise,
    kUpperRun,
    kUpperSlope,
    kNextEdgeCount
  };

  QorToolRoof() = default;
  explicit QorToolRoof(IUnknown* stockTool) : QorToolGeo(stockTool) {}
  ~QorToolRoof() override;

  /// The settings object over a copy of the roof the add command's prompt
  /// would start from, with the prompt's next-edge values, owned by the
  /// tool's current space.
  bool createHeldObject() override;
  bool releaseHeldObject() override;
  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching) override;
  bool entityClass(const KyRxClass*& cls) override;
  /// The geometric tool's properties, then the roof class's next-edge
  /// properties still missing.
  void acquirePropertyObjects() override;

  /// The geometric tool's part, then "Dimensions" (Thickness, EdgeCut),
  /// "NextEdge" (Shape, Overhang, PlateHeight, Rise, Slope) and
  /// "UpperSlope" (UpperHeight, UpperRise, UpperRun, UpperSlope) under
  /// "QorDbRoof": lengths in the stored unit, slopes in radians as held.
  /// The plain run has no attribute; both runs count as carried after any load.
  HRESULT loadFromXml(pugi::xml_node node) override;
  /// The values the tool carries; one it leaves to the object is not written.
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Sends the local name of "QorRoofAdd" to the tool's drawing; E_FAIL
  /// when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// A dropped roof gives its thickness, edge cut and shape, and its first
  /// edge's overhang, plate height, rise and slope as the next edges'; never
  /// its upper face. E_FAIL when no roof was dropped.
  HRESULT takeDroppedProperties() override;
  /// Menu kind 0 gets the linework entry.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  /// The linework entry sends "QorRoofToolToLinework" to the tool's drawing.
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;
  /// The tool's image: a sample roof over a rectangle (`qorRoofToolSample`).
  bool exportHeldStyle(QorStreamKymo* stream) override;

  /// The next-edge value's palette property; null while none was found.
  IDynamicProperty2* nextEdgeProperty(NextEdge value) const { return mNextEdge[value]; }
  /// The value while the tool carries it (read from its settings object).
  bool carriedNextEdge(NextEdge value, double& read);
  /// Gives the roof's edges the next-edge slope, overhang and (for a double
  /// slope) upper face the tool carries, each edge keeping its plate
  /// height: what a conversion with the tool does after the last-used values.
  void applyToEdges(QorRoofEdges& edges, double tol);
  /// The thickness and edge cut the tool carries; a value the roof refuses
  /// is left out.
  void applyToRoof(QorDbRoof& roof);
  QorRoofSettings* settings() const;

private:
  CComPtr<IUnknown> mHeld;
  std::array<CComPtr<IDynamicProperty2>, kNextEdgeCount> mNextEdge;
  UINT mLineworkCommand = 0;
};

/// The roof of a tool image: a rectangle 2a by 2b (a = 2000, b = 1500, or
/// 96 by 72 in inch drawings) whose four edges rise at 45 degrees from 0,
/// placed at its first corner.
void qorRoofToolSample(QorDbRoof& roof, KyDbDatabase* database);

/// The tool's class id, as the palette names its stock tool.
inline constexpr CLSID kQorRoofToolClass = {
    0xB4E3EFB1, 0xD5A3, 0x436a, {0xA6, 0xD9, 0x9F, 0x44, 0x39, 0x5D, 0xE3, 0x06}};
/// The stock tool while the module is loaded, found by the palette under the "Tools" key.
void qorRegisterRoofTool();
void qorUnregisterRoofTool();
