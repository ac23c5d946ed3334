// QorToolSlab.h - the tool-palette tool of slabs: the shared slab settings,
// a slab style and a perimeter edge style (each with the drawing it comes
// from) and the thickness, kept in the tool's XML and shown on the palette
// through a slab's settings object; clicked, it starts "QorSlabAdd" in its
// drawing, whose prompt takes the tool's settings; its context menu turns
// linework and walls into slabs of the tool.
#pragma once
#include <string>

#include "QorToolSlabBase.h"

class QorToolDropMgr;
class QorToolXmlAccess;

class QorToolSlab : public QorToolSlabBase {
public:
  KYRX_DECLARE_MEMBERS(QorToolSlab)
  QorToolSlab() = default;
  explicit QorToolSlab(IUnknown* stockTool) : QorToolSlabBase(stockTool) {}
  ~QorToolSlab() override;

  /// The settings object over a copy of the slab the add command's prompt
  /// would start from, owned by the tool's current space.
  bool createHeldObject() override;
  /// Lets the settings object go; false when there was none.
  bool releaseHeldObject() override;
  bool entityClass(const KyRxClass*& cls) override;

  /// The shared settings, then style, edge style and thickness under "QorDbSlab".
  HRESULT loadFromXml(pugi::xml_node node) override;
  /// The values the tool carries; a source drawing is kept relative to the
  /// tool catalog when it lies inside it, and named as a dependency.
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Sends the local name of "QorSlabAdd" to the tool's drawing; E_FAIL
  /// when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// Brings the styles the tool names into its drawing (from their source
  /// drawings when it lacks them) and gives the held slab its style. A style
  /// that stays missing (its source drawing missing or damaged) refuses the
  /// tool with a message, the drawing unchanged.
  HRESULT canExecute(std::int32_t value) override;
  /// A dropped slab style gives its name, source, thickness, slope and
  /// edge style; a dropped slab its shared values, style and thickness.
  HRESULT takeDroppedProperties() override;
  /// Menu kind 0 gets the linework entry.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  /// The linework entry sends "QorSlabToolToLinework" to the tool's drawing.
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;
  /// The slab style (0) and the perimeter edge style (1).
  std::int32_t styleReferenceCount() override { return 2; }
  HRESULT styleReference(std::int32_t index, std::string& kind, std::string& source,
                         std::string& name) override;

  /// The drawings the style and the edge style come from; empty for none.
  const std::string& styleSource() const { return mStyleSource; }
  const std::string& edgeStyleSource() const { return mEdgeStyleSource; }

protected:
  void slabPropertyIds(std::vector<DISPID>& ids) const override;

private:
  /// A name and its source drawing ("ref") of the element.
  void loadNamed(QorToolXmlAccess& xml, const char* element, const char* attribute, DISPID id,
                 std::string& source);
  HRESULT saveNamed(QorToolXmlAccess& xml, const char* element, const char* attribute, DISPID id,
                    const std::string& source);
  /// Whether the tool may run with the style it names: it is in the tool's
  /// drawing (brought in when needed), or there is no readable drawing to
  /// bring it from and the slab keeps its own; true too when it names none.
  bool styleAvailable(DISPID id, const std::string& source);
  HRESULT takeDroppedStyle(QorToolDropMgr& drops);
  /// The style's thickness, slope (with rise and run) and perimeter edge
  /// style, found in its source drawing first.
  void takeStyleDefaults(const std::string& name);

  std::string mStyleSource;
  std::string mEdgeStyleSource;
  UINT mLineworkCommand = 0;
};

/// The tool's class id, as the palette names its stock tool.
inline constexpr CLSID kQorSlabToolClass = {
    0x6BD34B7E, 0x4BC0, 0x46EC, {0x93, 0x8B, 0x3F, 0xB1, 0x01, 0x26, 0xBA, 0x2E}};
/// The stock tool while the module is loaded, found by the palette under the "Tools" key.
void qorRegisterSlabTool();
void qorUnregisterSlabTool();
