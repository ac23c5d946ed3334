// QorToolDim.h - the tool-palette tool of dimension groups: a dimension
// style (with the drawing it comes from) and the choice of the automatic or
// the manual dimension command, kept in the tool's XML and shown on the
// palette through a dimension group's settings object; clicked, it brings
// the style into its drawing and types the chosen command there.
#pragma once
#include <cstdint>
#include <string>

#include "QorToolGeo.h"

class QorDbDimensionGroup;
class QorDimGroupSettings;
class QorToolDropMgr;

class QorToolDim : public QorToolGeo {
public:
  KYRX_DECLARE_MEMBERS(QorToolDim)
  /// "UsingCmd" for the manual command; any other value runs the automatic one.
  static constexpr std::int32_t kManualCommand = 1;

  QorToolDim() = default;
  explicit QorToolDim(IUnknown* stockTool) : QorToolGeo(stockTool) {}
  ~QorToolDim() override;

  /// The settings object over a copy of the group the add command's prompt
  /// would start from, owned by the tool's current space.
  bool createHeldObject() override;
  bool releaseHeldObject() override;
  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching) override;
  bool entityClass(const KyRxClass*& cls) override;

  /// The geometric tool's part, then "Style" (its "ref" the drawing it comes
  /// from) and "UsingCmd" under "QorDbDimensionGroup"; a style neither in the
  /// drawing nor in a readable drawing it names leaves the tool unable to
  /// run until it loads again.
  HRESULT loadFromXml(pugi::xml_node node) override;
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Types the local name of "QorDimManAdd" (choice 1) or "QorDimAdd" in the
  /// tool's drawing; E_FAIL when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// Brings the style from its drawing and gives it to the held group;
  /// always lets the tool run.
  HRESULT canExecute(std::int32_t value) override;
  /// A dropped dimension style, or a selected dimension group's style.
  HRESULT takeDroppedProperties() override;
  /// Menu kind 0 gets the conversion entry (in the entity sub-menu when
  /// there is one) and the dimension styles entry.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  /// The conversion entry types "QorDimConvert", the styles entry "QorDimStyle".
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;
  std::int32_t styleReferenceCount() override { return 1; }
  HRESULT styleReference(std::int32_t index, std::string& kind, std::string& source,
                         std::string& name) override;

  const std::string& styleSource() const { return mStyleSource; }
  std::int32_t commandChoice() const { return mCommandChoice; }
  QorDimGroupSettings* settings() const;
  /// The group the settings object holds; null before it is made.
  QorDbDimensionGroup* heldGroup() const;

private:
  bool takeStyle(const std::string& name, const std::string& source);
  HRESULT takeDroppedStyle(QorToolDropMgr& drops);
  HRESULT takeSelectedGroup(QorToolDropMgr& drops);

  CComPtr<IUnknown> mHeld;
  std::string mStyleSource;
  std::int32_t mCommandChoice = 0;
  UINT mConversionCommand = 0;
  UINT mStylesCommand = 0;
};

/// The tool's class id, as the palette names its stock tool.
inline constexpr CLSID kQorDimToolClass = {
    0xDE61F9FE, 0x84C1, 0x4D43, {0x97, 0xD5, 0x5B, 0xC5, 0xA7, 0x69, 0xBA, 0x40}};
/// The stock tool while the module is loaded, found by the palette under the "Tools" key.
void qorRegisterDimTool();
void qorUnregisterDimTool();
