// QorToolCurtainWall.h - the tool-palette tool of curtain walls: a curtain
// wall's style (with the drawing it comes from), base height, end mitres,
// segment kind and roof-line and floor-line offsets kept in the tool's XML
// and shown on the palette through the settings of the wall the create
// prompt would start from; clicked, it starts "QorCurtainWallAdd" in its
// drawing; its context menu turns walls and linework into curtain walls of
// the tool.
#pragma once
#include <string>

#include "QorToolLayout.h"

class QorCurtainWallLayoutSettings;
class QorDbCurtainWallLayout;
class QorToolDropMgr;

class QorToolCurtainWall : public QorToolGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorToolCurtainWall)
  QorToolCurtainWall() = default;
  explicit QorToolCurtainWall(IUnknown* stockTool) : QorToolGridAssembly(stockTool) {}
  ~QorToolCurtainWall() override;

  /// The settings object over a copy of the curtain wall the add command's
  /// prompt would start from, owned by the tool's current space.
  bool createHeldObject() override;
  bool releaseHeldObject() override;
  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching) override;
  bool entityClass(const KyRxClass*& cls) override;

  /// The geometric tool's part, then the "QorDbCurtainWallLayout" element;
  /// "Segment" is never read. A style the drawing refuses leaves the tool
  /// unable to run until it loads again.
  HRESULT loadFromXml(pugi::xml_node node) override;
  /// The values the tool carries, and the segment kind always: the base
  /// height and the line offsets in the stored length unit, the mitres as
  /// they are; a source drawing relative to the tool catalog inside it.
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Sends the local name of "QorCurtainWallAdd" to the tool's drawing;
  /// E_FAIL when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// Brings the style from its drawing when the tool's drawing lacks it and
  /// gives it to the held curtain wall; always lets the tool run.
  HRESULT canExecute(std::int32_t value) override;
  /// A dropped style gives its name, source and the defaults it carries; a
  /// selected curtain wall its style, base height and mitres, and offsets 0.
  HRESULT takeDroppedProperties() override;
  /// A create prompt's settings take the offsets and the segment kind; a
  /// curtain wall of a drawing the roof and floor lines at the offsets.
  bool applyToObject(std::int32_t context, IUnknown* target) override;
  /// Menu kind 0 gets the apply-to-walls and apply-to-linework entries.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  /// The apply-to-walls entry sends "QorCurtainWallToolToWalls", the
  /// apply-to-linework entry "QorCurtainWallToolToLinework".
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;
  std::int32_t styleReferenceCount() override { return 1; }
  HRESULT styleReference(std::int32_t index, std::string& kind, std::string& source,
                         std::string& name) override;

  /// The drawing the style comes from; empty for none.
  const std::string& styleSource() const { return mStyleSource; }

private:
  QorCurtainWallLayoutSettings* settings() const;
  QorDbCurtainWallLayout* heldWall() const;
  bool takeStyle(const std::string& name);
  HRESULT takeDroppedStyle(QorToolDropMgr& drops);
  HRESULT takeSelectedWall(QorToolDropMgr& drops);

  CComPtr<IUnknown> mHeld;
  std::string mStyleSource;
  UINT mWallsCommand = 0;
  UINT mLineworkCommand = 0;
};

/// The tool's class id, as the palette names its stock tool.
inline constexpr CLSID kQorCurtainWallToolClass = {
    0x412C0F19, 0xC26E, 0x43BA, {0xA9, 0x76, 0x61, 0x8B, 0x08, 0xC4, 0xCB, 0xD9}};
void qorRegisterCurtainWallTool();
void qorUnregisterCurtainWallTool();
