// QorCorePreferences.h - the object library's process-wide switches that the
// user or an installer sets in the registry: read, put in force, saved.
#pragma once
#include <string>

/// The one place that names the library's preferences. Each is read from the
/// machine-wide "Preferences" key, then from the user's profile, where a
/// value of its own wins; saving writes the user's location only. The values
/// in force live with their owners (relation graph, display system, library).
class QorCorePreferences {
public:
  enum Preference : int {
    kObjectRelationshipGraphDiagnostics,
    kDisplayEnhancedReferenceObjRelMsgs,
    kQuickOsnaps,
    kViewManagementSystemDiagnostics,
    kGeometryDiagnostics,
    kMaintainExplodedObjectBlockProps,
    kQuickLayerManager,
    kLegacyQdfUnitMode,
    kPreferenceCount
  };

  virtual ~QorCorePreferences() = default;

  /// With `read` the registry's value (the value in force is left alone),
  /// else the value in force.
  static int get(Preference preference, bool read);
  /// Puts the value in force and/or saves it for the user; a Boolean
  /// preference keeps 1 or 0.
  static void set(Preference preference, int value, bool putInForce, bool save);
  /// The registry value name of the preference.
  static const char* name(Preference preference);
  /// Reads every preference that start-up puts in force, in start-up order.
  static void putInForceAtStartUp();

  static std::string preferencesKeyName() { return "Preferences"; }
  /// "Preferences\QorCore40"; empty without the library application.
  static std::string userPreferencesKeyName();

  static bool geometryDiagnostics(bool read = false) { return get(kGeometryDiagnostics, read); }
  static void setGeometryDiagnostics(bool on, bool putInForce, bool save)
  {
    set(kGeometryDiagnostics, on, putInForce, save);
  }
  static bool quickLayerManager(bool read = false) { return get(kQuickLayerManager, read) == 1; }
  static bool maintainExplodedObjectBlockProps(bool read = false)
  {
    return get(kMaintainExplodedObjectBlockProps, read) != 0;
  }
  /// 1 imperial set-up defaults, 0 by the drawing's MEASUREMENT, else metric.
  static int legacyQdfUnitMode(bool read = true) { return get(kLegacyQdfUnitMode, read); }
};
