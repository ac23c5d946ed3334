// QorToolSlab.h - the tool-palette tools of slabs and roof slabs: the shared
// slab settings, a style and its edge styles (each with the drawing it comes
// from; a roof slab's tool has a baseline edge style besides the perimeter
// one) and the thickness, kept in the tool's XML and shown on the palette
// through a settings object; clicked, it starts the add command in its
// drawing, whose prompt takes the tool's settings; its context menu turns
// linework into elements of the tool.
#pragma once
#include <string>

#include "QorToolSlabBase.h"

class QorToolDropMgr;
class QorToolXmlAccess;
struct QorSlabToolKind;
struct QorRoofSlabToolKind;

/// The tool of one kind: what each kind names of its own (element class,
/// prompt, dictionaries, property ids, texts) comes from `Kind`.
template <class Kind> class QorToolSlabOf : public QorToolSlabBase {
public:
  QorToolSlabOf() = default;
  explicit QorToolSlabOf(IUnknown* stockTool) : QorToolSlabBase(stockTool) {}
  ~QorToolSlabOf() override;

  /// The settings object over a copy of the element the add command's
  /// prompt would start from, owned by the tool's current space.
  bool createHeldObject() override;
  /// Lets the settings object go; false when there was none.
  bool releaseHeldObject() override;
  bool entityClass(const KyRxClass*& cls) override;

  /// The shared settings, then style, edge styles and thickness under the element's name.
  HRESULT loadFromXml(pugi::xml_node node) override;
  /// The values the tool carries; a source drawing is kept relative to the
  /// tool catalog when it lies inside it, and named as a dependency.
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Sends the local name of the add command to the tool's drawing; E_FAIL
  /// when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// Brings the styles the tool names into its drawing (from their source
  /// drawings when it lacks them) and gives the held element its style. A
  /// style that stays missing (its source drawing missing or damaged)
  /// refuses the tool with a message, the drawing unchanged.
  HRESULT canExecute(std::int32_t value) override;
  /// A dropped style gives its name, source, thickness, slope and edge
  /// styles; a dropped element its shared values, style and thickness.
  HRESULT takeDroppedProperties() override;
  /// Menu kind 0 gets the linework entry and the styles entry.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  /// The linework entry sends the kind's linework command to the tool's
  /// drawing; the styles entry the kind's style command to the current one.
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;
  /// The style (0), then each edge style, all edge styles from one drawing.
  std::int32_t styleReferenceCount() override;
  HRESULT styleReference(std::int32_t index, std::string& kind, std::string& source,
                         std::string& name) override;

  /// The drawings the style and the edge styles come from; empty for none.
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
  /// bring it from and the element keeps its own; true too when it names none.
  bool styleAvailable(DISPID id, const std::string& source);
  HRESULT takeDroppedStyle(QorToolDropMgr& drops);
  /// The style's thickness, slope (with rise and run) and edge styles,
  /// found in its source drawing first.
  void takeStyleDefaults(const std::string& name);

  std::string mStyleSource;
  std::string mEdgeStyleSource;
  UINT mLineworkCommand = 0;
  UINT mStylesCommand = 0;
};

extern template class QorToolSlabOf<QorSlabToolKind>;
extern template class QorToolSlabOf<QorRoofSlabToolKind>;

class QorToolSlab : public QorToolSlabOf<QorSlabToolKind> {
public:
  KYRX_DECLARE_MEMBERS(QorToolSlab)
  using QorToolSlabOf::QorToolSlabOf;
};

/// Its third style, the baseline edge style, goes to a roof slab's first
/// edge; the perimeter edge style to the others.
class QorToolRoofSlab : public QorToolSlabOf<QorRoofSlabToolKind> {
public:
  KYRX_DECLARE_MEMBERS(QorToolRoofSlab)
  using QorToolSlabOf::QorToolSlabOf;
};

/// The tools' class ids, as the palette names their stock tools.
inline constexpr CLSID kQorSlabToolClass = {
    0x6BD34B7E, 0x4BC0, 0x46EC, {0x93, 0x8B, 0x3F, 0xB1, 0x01, 0x26, 0xBA, 0x2E}};
inline constexpr CLSID kQorRoofSlabToolClass = {
    0xB55783CB, 0x14A3, 0x4BF1, {0xAA, 0x57, 0x8E, 0xC5, 0x37, 0xF0, 0xC9, 0xA3}};
/// The stock tools while the module is loaded, found by the palette under the "Tools" key.
void qorRegisterSlabTool();
void qorUnregisterSlabTool();
