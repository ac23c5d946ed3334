// QorDbLayerKeyStyle.h - layer key styles: building objects name layer keys
// (WALL, DOOR ...), and the style the drawing's set-up names maps each key to
// a layer, made with the key's colour, linetype, lineweight and plot style
// when the drawing lacks it. Styles live in "QOR_LAYERKEY_STYLES".
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "KyCmColor.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorImpArray.h"
#include "QorImpDictRecord.h"

/// One key of a style: the layer it maps to and what a new layer gets.
class QorLayerKeyDefinition : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorLayerKeyDefinition)
  static constexpr std::int16_t kFirstVersion = 20;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorLayerKeyDefinition();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// Copies every field; eInvalidInput for another class.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  const std::string& key() const { return mKey; }
  /// Also names the layer while it has no name.
  void setKey(const std::string& key);
  const std::string& layerName() const { return mLayerName; }
  void setLayerName(const std::string& name) { mLayerName = name; }
  const std::string& auxiliaryText() const { return mAuxiliaryText; }
  void setAuxiliaryText(const std::string& text) { mAuxiliaryText = text; }
  const KyCmColor& color() const { return mColor; }
  /// A "none" colour is ignored.
  void setColor(const KyCmColor& color);
  const std::string& linetype() const { return mLinetype; }
  void setLinetype(const std::string& name) { mLinetype = name; }
  int lineweight() const { return mLineweight; }
  void setLineweight(int weight) { mLineweight = weight; }
  const std::string& plotStyle() const { return mPlotStyle; }
  void setPlotStyle(const std::string& name) { mPlotStyle = name; }
  bool plottable() const { return mPlottable; }
  void setPlottable(bool plottable) { mPlottable = plottable; }
  /// Names of layer-standard fields whose style-wide values this key takes.
  const std::vector<std::string>& overrides() const { return mOverrides; }
  int numOverrides() const { return int(mOverrides.size()); }
  /// Empty outside the list.
  std::string overrideAt(int index) const;
  /// Field names compare ignoring case.
  bool hasOverride(const std::string& name) const;
  /// Appended unless the key has it already.
  void addOverride(const std::string& name);
  void addOverrides(const std::vector<std::string>& names);
  /// The first equal one; nothing when the key has none.
  void removeOverride(const std::string& name);
  /// Nothing outside the list.
  void removeOverrideAt(int index);
  /// Neither a standard key nor one of the registry's default keys.
  bool isCustomKey() const;

private:
  std::string mKey;
  std::string mAuxiliaryText;
  std::string mLayerName;
  KyCmColor mColor;
  std::string mLinetype;
  int mLineweight;
  std::string mPlotStyle;
  bool mPlottable = true;
  std::vector<std::string> mOverrides;
};

class QorImpLayerKeyStyle : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpLayerKeyStyle)
  static constexpr std::int16_t kFirstVersion = 20;
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr const char* kDefinitionsName = "QOR_LAYERKEY_DEFS";

  QorImpLayerKeyStyle();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// The standard keys, each unless the style has it already.
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  int numDefinitions() const { return mDefinitions.count(); }
  /// No range check: callers stay below `numDefinitions`.
  QorLayerKeyDefinition* definitionAt(int index);
  /// The definition of the key (case ignored), or null.
  QorLayerKeyDefinition* findDefinition(const std::string& key);
  /// The position of the key's definition, -1 without one.
  int findDefinitionIndex(const std::string& key) const;
  /// The style takes the definition.
  Kymo::ErrorStatus addDefinition(std::unique_ptr<QorLayerKeyDefinition> definition);
  /// eInvalidInput outside 0 to the count.
  Kymo::ErrorStatus insertDefinitionAt(int index,
                                       std::unique_ptr<QorLayerKeyDefinition> definition);
  /// Deletes the definition; nothing outside the list.
  void removeDefinitionAt(int index);

  const std::string& layerStandardName() const { return mLayerStandardName; }
  const std::string& layerStandardInfo() const { return mLayerStandardInfo; }
  /// Null is ignored; an equal text changes nothing.
  Kymo::ErrorStatus setLayerStandardName(const char* text);
  Kymo::ErrorStatus setLayerStandardInfo(const char* text);
  int overridesOn() const { return mOverridesOn; }
  /// 1 becomes 0, any other value 1.
  void toggleOverrides();
  int numOverrideValues() const { return int(mOverrideValues.size()); }
  /// Both empty outside the list.
  void overrideValueAt(int index, std::string& name, std::string& value) const;
  /// "" when the field has no value.
  std::string overrideValue(const std::string& name) const;
  bool hasOverrideValue(const std::string& name) const;
  /// Sets or replaces the field's value.
  void setOverrideValue(const std::string& name, const std::string& value);
  /// Nothing outside the list.
  void setOverrideValueAt(int index, const std::string& value);

  /// The layer name of the key, as the layer-name callback may change it:
  /// eKeyNotFound without a definition.
  Kymo::ErrorStatus resolveLayerName(const std::string& key, std::string& layerName);
  /// Resolves the key's layer and makes the layer when the drawing lacks it;
  /// an existing layer is only turned on and thawed.
  Kymo::ErrorStatus ensureKeyLayer(KyDbDatabase* database, const std::string& key,
                                   std::string& layerName);

private:
  Kymo::ErrorStatus setText(std::string& field, const char* text);

  QorImpArray mDefinitions;
  std::string mLayerStandardName;
  std::string mLayerStandardInfo;
  std::int32_t mOverridesOn = 1;
  using OverrideValue = std::pair<std::string, std::string>;
  /// Filed and kept for the layer-standard code: field name, value.
  std::vector<OverrideValue> mOverrideValues;
};

class QorDbLayerKeyStyle : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbLayerKeyStyle)
  static constexpr std::int16_t kFirstVersion = 20;
  static constexpr std::int16_t kCurrentVersion = 40;
  /// Called with the drawing before its layer keys are resolved.
  using DrawingCallback = void (*)(KyDbDatabase*);
  /// May replace a key's layer name: 1 when `name` holds the name to use.
  using LayerNameCallback = int (*)(KyDbDatabase*, QorImpLayerKeyStyle*, QorLayerKeyDefinition*,
                                    std::string& name);

  QorDbLayerKeyStyle();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpLayerKeyStyle::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  QorImpLayerKeyStyle* styleImp() { return static_cast<QorImpLayerKeyStyle*>(imp()); }
  const QorImpLayerKeyStyle* styleImp() const
  {
    return static_cast<const QorImpLayerKeyStyle*>(imp());
  }
  const std::string& layerStandardName() const { return styleImp()->layerStandardName(); }
  const std::string& layerStandardInfo() const { return styleImp()->layerStandardInfo(); }

  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDbLayerKeyStyle*& style, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  /// The filed form of a layer standard: the name, then a tab and the info when there is one.
  static std::string joinLayerStandardText(const std::string& name, const std::string& info);
  /// Cut at the first tab; without one all is the name.
  static void splitLayerStandardText(const std::string& text, std::string& name, std::string& info);
  /// A null function removes the callback.
  static void setDrawingCallback(DrawingCallback callback);
  static void setLayerNameCallback(LayerNameCallback callback);
  /// Runs the callback when one is set; eOk.
  static Kymo::ErrorStatus callDrawingCallback(KyDbDatabase* database);
};

/// The drawing's dictionary "QOR_LAYERKEY_STYLES".
class QorDictLayerKeyStyle : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictLayerKeyStyle)
  static constexpr const char* kName = "QOR_LAYERKEY_STYLES";
  /// The working drawing's without one.
  explicit QorDictLayerKeyStyle(KyDbDatabase* database = nullptr);
  /// The style named "Standard", the dictionary made when missing; null without one.
  static KyDbObjectId standardStyleId(KyDbDatabase* database);

  /// The layer of the key in the style the drawing's set-up names, made as
  /// the style defines it. `layerId` starts as the current layer and keeps it
  /// when no style is named or found: eNoDatabase without a drawing,
  /// eNullObjectId when the style's layer is not in the drawing, else the
  /// status of the style's key lookup.
  Kymo::ErrorStatus getLayerForKey(const std::string& key, KyDbObjectId& layerId);
};
