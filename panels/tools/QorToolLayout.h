// QorToolLayout.h - the tools of layout objects: one class level each for
// layout tools, layout tools with cells and grid assemblies, and the tools
// of 2d layout grids, which keep the grid's whole shape in the tool's XML,
// take it from a dropped grid and apply it before anything else.
#pragma once
#include "QorToolGeo.h"

/// The automation interface of a 2d layout grid (its properties by id).
struct IQorLayoutGrid2dAutomation : IDispatch {
  using KyBase = IDispatch;
  static constexpr IID iid = {
      0xE7B8C31B, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}};
};

/// The layout grid's automation properties.
namespace QorLayoutGridProperty {
inline constexpr DISPID kShape = 0x10912; // 0 rectangular, 1 radial
inline constexpr DISPID kWidth = 0x10900;
inline constexpr DISPID kDepth = 0x10901;
inline constexpr DISPID kAngle = 0x10910;
inline constexpr DISPID kXCount = 0x1090C;
inline constexpr DISPID kXSpacing = 0x1090D;
inline constexpr DISPID kXStartOffset = 0x10903;
inline constexpr DISPID kInsideRadius = 0x10913;
inline constexpr DISPID kXEndOffset = 0x10904;
inline constexpr DISPID kYCount = 0x1090E;
inline constexpr DISPID kYSpacing = 0x1090F;
inline constexpr DISPID kYStartOffset = 0x10906;
inline constexpr DISPID kYEndOffset = 0x10907;
inline constexpr DISPID kBayAngle = 0x10911;
// Dynamic properties of the grid's class.
inline constexpr DISPID kDimensionsOnScreen = 0x10917;
inline constexpr DISPID kXAxisType = 0x10918;
inline constexpr DISPID kYAxisType = 0x10919;
inline constexpr DISPID kStartOffsetAngle = 0x1091B;
inline constexpr DISPID kEndOffsetAngle = 0x1091C;
} // namespace QorLayoutGridProperty

/// A tool of any layout object.
class QorToolLayout : public QorToolGeo {
public:
  KYRX_DECLARE_MEMBERS(QorToolLayout)
  QorToolLayout() = default;
  explicit QorToolLayout(IUnknown* stockTool) : QorToolGeo(stockTool) {}
};

/// A tool of a layout object with cells.
class QorToolCellLayout : public QorToolLayout {
public:
  KYRX_DECLARE_MEMBERS(QorToolCellLayout)
  QorToolCellLayout() = default;
  explicit QorToolCellLayout(IUnknown* stockTool) : QorToolLayout(stockTool) {}
};

/// The base of tools that lay objects out in a volume: a class level of its
/// own for the plug-ins to derive from, which loads, saves and applies
/// exactly as a cell-layout tool does.
class QorToolVolumeLayoutBase : public QorToolCellLayout {
public:
  KYRX_DECLARE_MEMBERS(QorToolVolumeLayoutBase)
  QorToolVolumeLayoutBase() = default;
  explicit QorToolVolumeLayoutBase(IUnknown* stockTool) : QorToolCellLayout(stockTool) {}
};

/// A tool of a grid assembly.
class QorToolGridAssembly : public QorToolCellLayout {
public:
  KYRX_DECLARE_MEMBERS(QorToolGridAssembly)
  QorToolGridAssembly() = default;
  explicit QorToolGridAssembly(IUnknown* stockTool) : QorToolCellLayout(stockTool) {}
};

/// A tool of 2d layout grids. The derived tool makes the held object (a
/// grid in no drawing) into `heldGrid`. The XML is the data element of
/// `QorDbLayoutGrid2d`: "Shape", then "Dimensions", "XAxis" and "YAxis"
/// with their values, lengths in the XML's unit; the rows of the other
/// shape are neither written nor read, and a missing "Shape" loads
/// rectangular.
class QorToolLayoutGridBase : public QorToolCellLayout {
public:
  KYRX_DECLARE_MEMBERS(QorToolLayoutGridBase)
  QorToolLayoutGridBase() = default;
  explicit QorToolLayoutGridBase(IUnknown* stockTool) : QorToolCellLayout(stockTool) {}
  ~QorToolLayoutGridBase() override;

  /// Whether there is a held grid; it stays with the tool until the tool goes.
  bool releaseHeldObject() override;
  /// The grid class's on-screen switch, axis types and offset angles, once.
  void acquirePropertyObjects() override;
  HRESULT loadFromXml(pugi::xml_node node) override;
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Only a drop of objects none of which is a grid of shape 3 is taken.
  HRESULT onDrop(IDataObject* data, DWORD keys, POINTL point, DROPEFFECT* effect) override;
  /// The shape and sizes of the dropped grid of the tool's class.
  HRESULT takeDroppedProperties() override;
  /// The shape, the sizes and the axis types, before everything else.
  HRESULT priorityProperties(std::vector<std::pair<DISPID, IUnknown*>>& list) override;
  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching) override;

  /// The dynamic property objects, by their slot in that order; null
  /// until acquired.
  enum Slot { kOnScreen, kXType, kYType, kStartAngle, kEndAngle, kSlots };
  IUnknown* propertyObject(Slot slot) const { return mProperties[slot]; }

protected:
  CComPtr<IUnknown> heldGrid;
  /// Kept for the derived tools (the ceiling-grid tool's menu ids).
  std::int32_t firstValue = 0;
  std::int32_t secondValue = -1;

private:
  CComPtr<IUnknown> mProperties[kSlots];
};
