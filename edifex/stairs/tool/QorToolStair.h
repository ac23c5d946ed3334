// QorToolStair.h - the tool-palette tool of stairs: a stair's style and
// winder style (each with the drawing it comes from), shape, turn, sizes and
// rules kept in the tool's XML and shown on the palette through a stair's
// settings object; clicked, it starts "QorStairAdd" in its drawing, whose
// prompt takes the tool's settings.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QorToolGeo.h"

class QorDbStair;
class QorStairCreateSettings;
class QorToolDropMgr;
class QorToolXmlAccess;

class QorToolStair : public QorToolGeo {
public:
  KYRX_DECLARE_MEMBERS(QorToolStair)
  QorToolStair() = default;
  explicit QorToolStair(IUnknown* stockTool) : QorToolGeo(stockTool) {}
  ~QorToolStair() override;

  /// The settings object over a copy of the stair the add command's prompt
  /// would start from (with the prompt's shape, turn and spiral choices),
  /// owned by the tool's current space.
  bool createHeldObject() override;
  bool releaseHeldObject() override;
  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching) override;
  bool entityClass(const KyRxClass*& cls) override;

  /// The geometric tool's part, then the stair's values; a style neither in
  /// the drawing nor in a readable drawing it names leaves the tool unable to
  /// run until it loads again. The winder style is read only for a U-shaped
  /// or multi-landing stair that turns with winders.
  HRESULT loadFromXml(pugi::xml_node node) override;
  /// The values the tool carries; a source drawing is kept relative to the
  /// tool catalog when it lies inside it.
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Sends the local name of "QorStairAdd" to the tool's drawing; E_FAIL
  /// when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// Brings the style and winder style from their drawings and gives them to
  /// the held stair; always lets the tool run.
  HRESULT canExecute(std::int32_t value) override;
  /// A dropped stair style, or a dropped drawing's stair, gives the tool its values.
  HRESULT takeDroppedProperties() override;
  /// The turn type goes first: the prompt lays out its turns from it.
  /// The rotation, the turn type and the rules' flag word before the other
  /// values.
  HRESULT priorityProperties(std::vector<std::pair<DISPID, IUnknown*>>& order) override;
  /// The shape and the rotation: never applied to a stair of a drawing.
  bool creationOnlyProperties(std::set<DISPID>& ids, std::set<IUnknown*>& objects) override;
  /// Menu kind 0 gets the stair styles entry.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  /// The entry types "QorStairStyle" in the drawing in front.
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;
  /// The tool's image: a copy of the held stair with the tool applied, laid
  /// out in the settings' shape (`qorStairToolPreviewShape`).
  bool exportHeldStyle(QorStreamKymo* stream) override;
  /// The stair style (0) and the winder style (1).
  std::int32_t styleReferenceCount() override { return 2; }
  HRESULT styleReference(std::int32_t index, std::string& kind, std::string& source,
                         std::string& name) override;

  /// The drawings the style and the winder style come from; empty for none.
  const std::string& styleSource() const { return mStyleSource; }
  const std::string& winderStyleSource() const { return mWinderStyleSource; }

private:
  QorStairCreateSettings* settings() const;
  /// Reads the name and its source; a name the tool's drawing can't have
  /// marks the load failed.
  void loadNamed(QorToolXmlAccess& xml, const char* element, DISPID id, std::string& source);
  HRESULT saveNamed(QorToolXmlAccess& xml, const char* element, DISPID id,
                    const std::string& source);
  /// The held stair takes the name, once the tool's drawing has the style
  /// (brought from the source drawing when it lacked it); false when it
  /// can't have it.
  bool takeName(DISPID id, const std::string& name, const std::string& source);
  HRESULT takeDroppedStyle(QorToolDropMgr& drops);
  HRESULT takeDroppedStair(QorToolDropMgr& drops);

  CComPtr<IUnknown> mHeld;
  std::string mStyleSource;
  std::string mWinderStyleSource;
  UINT mStylesCommand = 0;
};

/// Gives the stair a shape of the settings' kind to show in a tool image,
/// sized from its own width and rules: a U of two flights 1.2 widths apart;
/// a spiral whose radius fits 1.05 run lengths in a turn and a half, at
/// least 0.6 widths; a multi-landing stair of 10 risers or more turning
/// twice at a half landing, a straight run of 1.05 run lengths below that.
/// A straight stair is left as it is.
void qorStairToolPreviewShape(QorDbStair& stair, const QorStairCreateSettings& settings);

/// The tool's class id, as the palette names its stock tool.
inline constexpr CLSID kQorStairToolClass = {
    0x6F8E8B8F, 0x011B, 0x4e17, {0x8E, 0xE6, 0x1B, 0xFC, 0xD0, 0x04, 0xEA, 0xC7}};
/// The stock tool while the module is loaded, found by the palette under the "Tools" key.
void qorRegisterStairTool();
void qorUnregisterStairTool();
