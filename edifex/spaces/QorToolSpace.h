// QorToolSpace.h - the tool-palette tool of spaces: a space's style (with
// the drawing it comes from), heights, thicknesses and size kept in the
// tool's XML and shown on the palette through a space's settings object;
// clicked, it starts "QorSpaceAdd" in its drawing, whose prompt takes the
// tool's settings; its context menu turns linework or a polygon into a
// space of the tool.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "KyPiDynamicProperty.h"

#include "QorToolLayout.h"

class QorSpaceSettings;
class QorToolDropMgr;
class QorToolXmlAccess;

class QorToolSpace : public QorToolCellLayout {
public:
  KYRX_DECLARE_MEMBERS(QorToolSpace)
  QorToolSpace() = default;
  explicit QorToolSpace(IUnknown* stockTool) : QorToolCellLayout(stockTool) {}
  ~QorToolSpace() override;

  /// The settings object over a copy of the space the add command's prompt
  /// would start from, owned by the tool's current space.
  bool createHeldObject() override;
  /// Kept: the held object carries the settings from one save to the next.
  bool releaseHeldObject() override;
  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching) override;
  bool entityClass(const KyRxClass*& cls) override;

  /// The geometric tool's part, then the space's values; a style the
  /// drawing refuses leaves the tool unable to run until it loads again.
  HRESULT loadFromXml(pugi::xml_node node) override;
  /// The values the tool carries; a source drawing is kept relative to the
  /// tool catalog when it lies inside it.
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Sends the local name of "QorSpaceAdd" to the tool's drawing; E_FAIL
  /// when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// Brings the tool's style from its drawing and gives it to the held
  /// space; always lets the tool run.
  HRESULT canExecute(std::int32_t value) override;
  /// A dropped space style, or a selected space, gives the tool its values.
  HRESULT takeDroppedProperties() override;
  /// Menu kind 0 gets the polygon and linework entries; every menu the
  /// space styles entry.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  /// The entries send "QorSpaceToolToQorPolygon" and "QorSpaceToolToLinework"
  /// to the tool's drawing, "QorSpaceStyle" to the current one.
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;
  std::int32_t styleReferenceCount() override { return 1; }
  /// The space style (index 0 only).
  HRESULT styleReference(std::int32_t index, std::string& kind, std::string& source,
                         std::string& name) override;

  /// The drawing the style comes from; empty for none.
  const std::string& styleSource() const { return mStyleSource; }
  /// Whether the size is given on screen, and how it is constrained: the
  /// tool's own once an XML named them, carried to the spaces it adds.
  std::optional<bool> specifyOnScreen() const;
  std::optional<std::int32_t> constrain() const;

protected:
  /// The palette's creation properties of spaces that the tool carries.
  void acquirePropertyObjects() override;

private:
  QorSpaceSettings* settings() const;
  /// A creation value read from the XML onto the held settings, carried.
  void takeCreationValue(DISPID id, const CComVariant& value);
  /// The held settings' creation value; `named` when it can't be read.
  std::int32_t creationValue(DISPID id, std::int32_t named) const;
  void loadStyle(QorToolXmlAccess& xml);
  HRESULT saveStyle(QorToolXmlAccess& xml);
  /// The held space takes the style, after it came from the source drawing
  /// when the tool's drawing lacks it.
  bool takeStyle(const std::string& name);
  bool importStyle(const std::string& name);
  HRESULT takeDroppedStyle(QorToolDropMgr& drops);
  HRESULT takeSelectedSpace(QorToolDropMgr& drops);

  CComPtr<IUnknown> mHeld;
  std::string mStyleSource;
  std::optional<bool> mSpecifyOnScreen;
  std::optional<std::int32_t> mConstrain;
  CComPtr<IDynamicProperty2> mSpecifyOnScreenProperty, mConstrainProperty;
  UINT mPolygonCommand = 0;
  UINT mLineworkCommand = 0;
  UINT mStylesCommand = 0;
};

/// The tool's class id, as the palette names its stock tool.
inline constexpr CLSID kQorSpaceToolClass = {
    0xFEDDC4F1, 0x33E1, 0x47FA, {0xB4, 0xBB, 0xA1, 0x10, 0xB5, 0x35, 0x2C, 0x70}};
/// The stock tool while the module is loaded, found by the palette under the "Tools" key.
void qorRegisterSpaceTool();
void qorUnregisterSpaceTool();
