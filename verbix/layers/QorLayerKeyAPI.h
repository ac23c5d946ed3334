// QorLayerKeyAPI.h - the command module's side of layer keys: finds a
// drawing's layer key style, lists styles, keys and fields, applies a key's
// overrides through the style's layer standard, copies styles and standards
// between drawings, imports the office's style from the layer-standards
// drawing and keeps the overrides menu item in step.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "KyErrorStatus.h"

class KyDbDatabase;
class QorDbLayerKeyStyle;
class QorImpLayerKeyStyle;
class QorLayerKeyDefinition;

inline constexpr const char* kQorOverridesMenuItem = "GWVD.QORID_OverridesOnOff";

class QorLayerKeyAPI {
public:
  /// Unless suppressed, makes sure the drawing has had its automatic import.
  explicit QorLayerKeyAPI(KyDbDatabase* database, bool suppressImport = false);
  virtual ~QorLayerKeyAPI() = default;
  QorLayerKeyAPI(const QorLayerKeyAPI&) = delete;
  QorLayerKeyAPI& operator=(const QorLayerKeyAPI&) = delete;

  KyDbDatabase* database() const { return mDatabase; }

  /// The style the drawing's set-up names; eOutOfMemory (no data) when the
  /// set-up can't be opened.
  Kymo::ErrorStatus layerKeyStyleName(std::string& name) const;
  /// The style handed out open for reading when `style` is given (the
  /// caller closes it): eNoDatabase, eInvalidInput without a usable
  /// dictionary, the lookup's status, eNullObjectId when it can't be opened.
  Kymo::ErrorStatus openLayerKeyStyle(const std::string& styleName, std::string& standardName,
                                      QorDbLayerKeyStyle** style = nullptr) const;
  Kymo::ErrorStatus openCurrentLayerKeyStyle(QorDbLayerKeyStyle** style) const;
  Kymo::ErrorStatus styleNames(std::vector<std::string>& names) const;
  /// In the style's order.
  Kymo::ErrorStatus keyNames(const std::string& styleName, std::vector<std::string>& names) const;
  /// The descriptive fields of the style's layer standard.
  Kymo::ErrorStatus standardFieldNames(const std::string& styleName,
                                       std::vector<std::string>& names) const;
  /// eKeyNotFound when the drawing has no style of the name.
  Kymo::ErrorStatus setLayerKeyStyle(const std::string& styleName);
  /// The key's layer in the current style, its overrides applied.
  Kymo::ErrorStatus layerNameForKey(const std::string& key, std::string& layerName) const;
  /// Flips the current style's overrides switch when asked; `on` tells the state after.
  Kymo::ErrorStatus setOverrides(bool& on, bool toggle);
  /// 0 greyed (no style, standard or descriptive field), 2 plain, 1 checked.
  int updateOverridesMenu() const;
  /// A style-wide value for a descriptive field, and a key's use of it.
  Kymo::ErrorStatus setOverrideValue(const std::string& styleName, const std::string& field,
                                     const std::string& value);
  /// The style-wide value of a descriptive field; empty when none is set.
  Kymo::ErrorStatus overrideValue(const std::string& styleName, const std::string& field,
                                  std::string& value) const;
  Kymo::ErrorStatus setKeyOverride(const std::string& styleName, const std::string& key,
                                   const std::string& field, bool on);

  /// The other drawing's standard added to this drawing's list (replacing one
  /// of the name unless `keepExisting`); eNoDatabase for none or this drawing.
  Kymo::ErrorStatus copyStandard(KyDbDatabase* other, const std::string& standardName,
                                 bool keepExisting);
  /// The other drawing's style brought in and made current here.
  Kymo::ErrorStatus copyLayerKeyStyle(KyDbDatabase* other, const std::string& styleName,
                                      bool replace);
  /// The style (the set-up's when none) and its standard from the other
  /// drawing, else from the layer-standards drawing the set-up names.
  Kymo::ErrorStatus importFromStandardsDrawing(const char* styleName, KyDbDatabase* other,
                                               bool checkTimes);
  /// The import with the set-up's style, times checked; never inside another import.
  void autoImport();
  /// Whether the set-up's style has its overrides on in the layer-standards
  /// drawing the set-up names, read apart and nothing copied; none when the
  /// drawing or the style is not found.
  std::optional<bool> standardsDrawingOverrides() const;

  /// The layer-name callback: the name rebuilt with the key's override codes;
  /// 1 when `name` holds the name to use (also when it stays), 0 when not.
  static int applyOverrides(KyDbDatabase* database, QorImpLayerKeyStyle* style,
                            QorLayerKeyDefinition* definition, std::string& name);
  /// Hands the drawing and layer-name callbacks to the layer key styles, and takes them back.
  static void installCallbacks();
  static void removeCallbacks();

private:
  /// The set-up's path of the layer-standards drawing and style name (defaults when unset).
  void readImportSettings(std::string& path, std::string& styleName, bool styleGiven) const;
  /// The set-up's update switch and stored time stamp, once per drawing.
  void readSetUpOnce(bool& onlyWhenMissing, std::uint64_t& storedStamp) const;
  /// Styles whose dictionary can't be listed count as there.
  bool hasStyles() const;
  Kymo::ErrorStatus copyStyleRecord(KyDbDatabase* other, const std::string& styleName) const;

  KyDbDatabase* mDatabase;
  bool mSuppressImport;
};
