// QorToolWall.h - the tool-palette tool of walls: a wall's style (with the
// drawing it comes from), offsets, sizes, justification, graph-line position
// and cleanup kept in the tool's XML and shown on the palette through a
// wall's settings object; clicked, it starts "QorWallAdd" in its drawing,
// whose prompt takes the tool's settings; its context menu turns linework
// into walls of the tool.
#pragma once
#include <string>

#include "QorToolGeo.h"

class QorDbWall;
class QorToolDropMgr;
class QorToolXmlAccess;
class QorWallSettings;

class QorToolWall : public QorToolGeo {
public:
  KYRX_DECLARE_MEMBERS(QorToolWall)
  QorToolWall() = default;
  explicit QorToolWall(IUnknown* stockTool) : QorToolGeo(stockTool) {}
  ~QorToolWall() override;

  /// The settings object over a copy of the wall the add command's prompt
  /// would start from, owned by the tool's current space.
  bool createHeldObject() override;
  /// Lets the settings object go; false when there was none.
  bool releaseHeldObject() override;
  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching) override;
  bool entityClass(const KyRxClass*& cls) override;

  /// The geometric tool's part, then the values the "QorDbWall" element
  /// names; a style or cleanup group the drawing refuses leaves the tool
  /// unable to run until it loads again.
  HRESULT loadFromXml(pugi::xml_node node) override;
  /// The values the tool carries; a source drawing is kept relative to the
  /// tool catalog when it lies inside it.
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Sends the local name of "QorWallAdd" to the tool's drawing; E_FAIL
  /// when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// Brings the styles the tool names from their drawings and gives them
  /// to the held wall; always lets the tool run.
  HRESULT canExecute(std::int32_t value) override;
  /// A dropped wall or wall style gives the tool its values.
  HRESULT takeDroppedProperties() override;
  /// A wall's settings object (a create prompt's) takes the tool's offsets;
  /// a wall of a drawing behind it takes roof and floor lines at the
  /// carried roof-line and floor-line offsets.
  bool applyToObject(std::int32_t context, IUnknown* target) override;
  /// Menu kind 0 gets the linework entry.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  /// The linework entry readies the styles and sends "QorWallToolToLinework".
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;
  /// The wall style (0) and the cleanup group definition (1).
  std::int32_t styleReferenceCount() override { return 2; }
  HRESULT styleReference(std::int32_t index, std::string& kind, std::string& source,
                         std::string& name) override;

  /// The drawings the style and the cleanup group come from; empty for none.
  const std::string& styleSource() const { return mStyleSource; }
  const std::string& cleanupGroupSource() const { return mCleanupGroupSource; }

private:
  QorWallSettings* settings() const;
  /// Reads the style (or cleanup group) name and source; a refused name
  /// marks the load failed.
  void loadNamed(QorToolXmlAccess& xml, const char* element, DISPID id, std::string& source);
  /// The name, then its source drawing as "ref".
  HRESULT saveNamed(QorToolXmlAccess& xml, const char* element, DISPID id,
                    const std::string& source);
  /// The held wall takes the name, after the style (or group) came from
  /// the source drawing when the tool's drawing lacks it.
  bool takeName(DISPID id, const std::string& name, const std::string& source);
  bool importNamed(DISPID id, const std::string& name, const std::string& source);
  /// The styles in the drawing and on the held wall, before the tool runs.
  void prepareStyles();
  HRESULT takeDroppedStyle(QorToolDropMgr& drops);
  HRESULT takeDroppedWall(QorToolDropMgr& drops);

  CComPtr<IUnknown> mHeld;
  std::string mStyleSource;
  std::string mCleanupGroupSource;
  UINT mLineworkCommand = 0;
};

/// The tool's class id, as the palette names its stock tool.
inline constexpr CLSID kQorWallToolClass = {
    0x812A08B4, 0x5833, 0x4409, {0x83, 0x29, 0x1B, 0x3C, 0xCA, 0xF6, 0x1C, 0x78}};
/// The stock tool while the module is loaded, found by the palette under the "Tools" key.
void qorRegisterWallTool();
void qorUnregisterWallTool();
