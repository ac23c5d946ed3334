// QorToolOpenFiller.h - the tool-palette tools of doors, windows and plain
// openings: the sizes every opening has ("QorDbOpeningBase"), the leaf and
// opening percentage of doors and windows ("QorDbOpenFiller") and their style
// (with the drawing it comes from), standard size and placing values
// ("QorDbDoor", "QorDbWindow"), or a plain opening's shape, profile and
// heights ("QorDbOpening"), kept in the tool's XML and shown on the palette
// through a settings object; clicked, a door or window tool brings its style
// into its drawing, and each starts the element's add command there, whose
// prompt takes the tool's settings.
#pragma once
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "QorToolGeo.h"

class QorOpeningSettings;
class QorToolDropMgr;
class QorToolXmlAccess;

/// How one value is kept: under the level's element, as the text of the
/// child `element` or as its attribute `attribute`.
struct QorOpeningToolValue {
  enum Kind { kLength, kInteger, kText };
  DISPID id;
  const char* element;
  const char* attribute; // null: the element's text
  Kind kind;
};

/// Width, height, rise and the automatic placement of every opening kind.
class QorToolOpeningBase : public QorToolGeo {
public:
  KYRX_DECLARE_MEMBERS(QorToolOpeningBase)
  QorToolOpeningBase() = default;
  explicit QorToolOpeningBase(IUnknown* stockTool) : QorToolGeo(stockTool) {}

  bool releaseHeldObject() override;
  bool propertyStateInterface(CComPtr<IUnknown>& heldObject, bool detaching) override;
  HRESULT loadFromXml(pugi::xml_node node) override;
  HRESULT saveToXml(pugi::xml_node node) override;

protected:
  QorOpeningSettings* settings() const;
  /// Reads the level's values present in the XML onto the settings and
  /// records each; a value that is no number refuses the load before any
  /// is taken, one the settings refuse leaves the tool unable to run.
  HRESULT loadValues(pugi::xml_node node, const KyRxClass* level,
                     std::span<const QorOpeningToolValue> values);
  /// Writes the level's values that are not flagged.
  HRESULT saveValues(pugi::xml_node node, const KyRxClass* level,
                     std::span<const QorOpeningToolValue> values);
  /// A record name (a style, a profile) the text of `element` gives, onto
  /// the settings as `id`, and the drawing "ref" names into `source`. A name
  /// that neither the tool's drawing nor that drawing has (missing, damaged
  /// or without it) leaves the tool unable to run, and says why.
  void loadNamed(QorToolXmlAccess& xml, const char* element, DISPID id, std::string& source);
  /// The name unless flagged, with its drawing as "ref" when it has one.
  HRESULT saveNamed(QorToolXmlAccess& xml, const char* element, DISPID id,
                    const std::string& source);
  /// Whether the drawing has the record of the kind the tool names (a
  /// drawing only read: nothing is made).
  virtual bool hasRecord(KyDbDatabase* db, const std::string& name) = 0;
  /// Whether the tool's drawing has it, or will once it is asked for.
  virtual bool hasOwnRecord(const std::string& name) { return hasRecord(database(), name); }
  /// The one record the tool refers to: of the dictionary `dictionary`, by
  /// its name `id` and with the drawing it comes from, unless the name is
  /// not carried (then neither).
  HRESULT namedReference(std::int32_t index, const char* dictionary, DISPID id,
                         const std::string& recordSource, std::string& kind, std::string& source,
                         std::string& name);
  /// The element class (from `entityClass`), which also names the XML element.
  const KyRxClass* elementClass();
  /// The first dropped element of the tool's class gives the tool `values`,
  /// the heights it stands at (with which of them its anchor keeps) and the
  /// record it names as `nameId` (a style, a profile); `source` becomes the
  /// drawing it was dropped from, unless the record is one every drawing has.
  HRESULT takeDroppedElement(QorToolDropMgr& drops, std::span<const DISPID> values, DISPID nameId,
                             std::string& source);

  CComPtr<IUnknown> mHeld;
};

/// Doors and windows: the leaf, the opening percentage (kept whole), and what
/// the kinds share: a style of the kind's dictionary, the standard size and
/// the placing values of the "Dimension" element.
class QorToolOpenFiller : public QorToolOpeningBase {
public:
  KYRX_DECLARE_MEMBERS(QorToolOpenFiller)
  QorToolOpenFiller() = default;
  explicit QorToolOpenFiller(IUnknown* stockTool) : QorToolOpeningBase(stockTool) {}

  /// The sizes, then the kind's values; a style that is neither in the
  /// tool's drawing nor in the drawing it names leaves the tool unable to
  /// run, and says why.
  HRESULT loadFromXml(pugi::xml_node node) override;
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Sends the local name of the kind's add command to the tool's drawing;
  /// E_FAIL when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// Brings the tool's style from its drawing when the tool's drawing lacks
  /// it (a style there already is never copied again); always lets it run.
  HRESULT canExecute(std::int32_t value) override;
  /// A dropped style, or a dropped door or window, gives the tool its values.
  HRESULT takeDroppedProperties() override;
  /// Menu kind 0 gets the styles entry, which runs the kind's style command
  /// in the current drawing.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;
  std::int32_t styleReferenceCount() override { return 1; }
  HRESULT styleReference(std::int32_t index, std::string& kind, std::string& source,
                         std::string& name) override;

  /// The drawing the style comes from; empty for none.
  const std::string& styleSource() const { return mStyleSource; }

protected:
  /// What tells doors and windows apart.
  /// Kept for the process: it holds no class of the module, which a reload
  /// makes anew.
  struct Kind {
    const char* styleDictionary;
    unsigned addCommandText;
    unsigned styleCommandText;
    unsigned stylesItemText;
    std::span<const QorOpeningToolValue> values; // after the style, in the order saved
    std::span<const QorOpeningToolValue> loadOrder;
  };
  virtual const Kind& kind() const = 0;
  /// Whether the drawing has the style, now or after it was copied in.
  virtual bool importStyle(KyDbDatabase* db, const std::string& name,
                           const std::string& source) = 0;
  /// Every drawing has the standard style, once its dictionary is made.
  bool hasOwnRecord(const std::string& name) override;

private:
  HRESULT takeDroppedStyle(QorToolDropMgr& drops);

  std::string mStyleSource;
  UINT mStylesCommand = 0;
};

class QorToolDoor : public QorToolOpenFiller {
public:
  KYRX_DECLARE_MEMBERS(QorToolDoor)
  QorToolDoor() = default;
  explicit QorToolDoor(IUnknown* stockTool) : QorToolOpenFiller(stockTool) {}
  ~QorToolDoor() override;
  /// Settings over a copy of the door the add command's prompt would start
  /// from, with its placing values, owned by the tool's current space.
  bool createHeldObject() override;
  bool entityClass(const KyRxClass*& cls) override;

protected:
  const Kind& kind() const override;
  bool importStyle(KyDbDatabase* db, const std::string& name, const std::string& source) override;
  bool hasRecord(KyDbDatabase* db, const std::string& name) override;
};

class QorToolWindow : public QorToolOpenFiller {
public:
  KYRX_DECLARE_MEMBERS(QorToolWindow)
  QorToolWindow() = default;
  explicit QorToolWindow(IUnknown* stockTool) : QorToolOpenFiller(stockTool) {}
  ~QorToolWindow() override;
  bool createHeldObject() override;
  bool entityClass(const KyRxClass*& cls) override;

protected:
  const Kind& kind() const override;
  bool importStyle(KyDbDatabase* db, const std::string& name, const std::string& source) override;
  bool hasRecord(KyDbDatabase* db, const std::string& name) override;
};

/// A plain opening: its shape, its profile definition (with the drawing it
/// comes from), its sill and head heights and which of them is kept.
class QorToolOpening : public QorToolOpeningBase {
public:
  KYRX_DECLARE_MEMBERS(QorToolOpening)
  QorToolOpening() = default;
  explicit QorToolOpening(IUnknown* stockTool) : QorToolOpeningBase(stockTool) {}
  ~QorToolOpening() override;
  bool createHeldObject() override;
  bool entityClass(const KyRxClass*& cls) override;
  /// The sizes, then the "QorDbOpening" values; a profile the drawing lacks
  /// leaves the tool unable to run (its menu still offers to bring it in).
  HRESULT loadFromXml(pugi::xml_node node) override;
  HRESULT saveToXml(pugi::xml_node node) override;
  /// Sends the local name of "QorOpeningAdd" to the tool's drawing; E_FAIL
  /// when the drawing did not take it.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override;
  /// A dropped plain opening gives the tool its values.
  HRESULT takeDroppedProperties() override;
  std::int32_t styleReferenceCount() override { return 1; }
  /// The profile definition.
  HRESULT styleReference(std::int32_t index, std::string& kind, std::string& source,
                         std::string& name) override;
  const std::string& profileSource() const { return mProfileSource; }
  /// The profile before the shape: a custom shape needs its profile.
  HRESULT priorityProperties(std::vector<std::pair<DISPID, IUnknown*>>& order) override;

protected:
  bool hasRecord(KyDbDatabase* db, const std::string& name) override;

private:
  std::string mProfileSource;
};

/// The tools' class ids, as the palette names their stock tools.
inline constexpr CLSID kQorDoorToolClass = {
    0x6A56F31F, 0x3F7B, 0x4F8E, {0xB1, 0x0D, 0x39, 0x43, 0x36, 0x21, 0xB3, 0xC0}};
inline constexpr CLSID kQorOpeningToolClass = {
    0x42F4EF36, 0xF227, 0x41E7, {0xA6, 0x81, 0x7C, 0x1D, 0x91, 0x5C, 0xA5, 0x31}};
inline constexpr CLSID kQorWindowToolClass = {
    0xE3425177, 0x3CDF, 0x4BCB, {0xAD, 0x7E, 0x79, 0xE6, 0x4E, 0x22, 0x6F, 0x87}};
/// The stock tools while the module is loaded, found by the palette under the "Tools" key.
void qorRegisterOpeningTools();
void qorUnregisterOpeningTools();
