// QorPanelsPreferences.cpp - preferences read machine first, user second.
#include "QorPanelsPreferences.h"

#include "QorPanelsApp.h"
#include "QorRegistryInfo.h"

namespace {

// Reads and writes the export and palette preferences through two layers. A registry read starts
// from a fallback, lets the machine's section replace it and then the user's, while writes go to
// the user's section alone. Beside the registry stands one process-wide cache, gPanelsPreferences,
// which setters fill on request and getters return when `fromRegistry` is false. The two are not
// kept in step: a registry read doesn't fill the cache, so a caller that wants cached values must
// store them first.
constexpr const char* kPreferencesSection = "Preferences";
constexpr const char* kDefaultExportPrefix = "KYMO-";
constexpr const char* kPrefixName = "ExportExplodedToKymotexFilePrefix";
constexpr const char* kSuffixName = "ExportExplodedToKymotexFileSuffix";
constexpr const char* kInsertWhenBindingName = "ExportExplodedToKymotexInsertWhenBinding";
constexpr const char* kBindXrefsName = "ExportExplodedToKymotexBindXrefs";
constexpr const char* kPaletteThemeName = "PaletteTheme";

// Starts with empty texts and zeros, which differ from the fallbacks of registry reads ("KYMO-"
// and 1) until a setter called with `cache` fills the field.
struct PanelsPreferenceCache {
  std::string prefix;
  std::string suffix;
  int insertWhenBinding = 0;
  int bindXrefs = 0;
  int paletteTheme = 0;
};
PanelsPreferenceCache gPanelsPreferences;

// Switches the user's registry to the current profile before handing it out, so that reads and
// writes meet in the same profile. Null when the application has no user registry.
QorRegistryInfo* userInfo(QorPanelsApp& app)
{
  QorRegistryInfo* user = app.userRegistryInfo();
  if (user)
    user->setUseProfile(true);
  return user;
}

// Each layer's result is the next one's default: with the fallback "KYMO-", "M-" stored for the
// machine and nothing for the user, the user's read is given "M-" and returns it. A missing
// registry object just skips its layer.
std::string readText(const char* name, const std::string& fallback)
{
  QorPanelsApp* app = qorPanelsApp();
  if (!app)
    return fallback;
  std::string value = fallback;
  if (QorRegistryInfo* machine = app->machineRegistryInfo())
    value = machine->getString(kPreferencesSection, name, value.c_str(), true);
  // Comes last so that a stored user value wins over the machine's.
  if (QorRegistryInfo* user = userInfo(*app))
    value = user->getString(qorPanelsUserPreferencesSection(), name, value.c_str(), true);
  return value;
}

// Layers its sources as readText does; a stored 0 counts as a value and replaces a fallback of 1.
int readNumber(const char* name, int fallback)
{
  QorPanelsApp* app = qorPanelsApp();
  if (!app)
    return fallback;
  int value = fallback;
  if (QorRegistryInfo* machine = app->machineRegistryInfo())
    value = machine->getDword(kPreferencesSection, name, value, true);
  if (QorRegistryInfo* user = userInfo(*app))
    value = user->getDword(qorPanelsUserPreferencesSection(), name, value, true);
  return value;
}

// Without application or user registry nothing is written and the caller isn't told.
void writeText(const char* name, const std::string& value)
{
  if (QorPanelsApp* app = qorPanelsApp())
    if (QorRegistryInfo* user = userInfo(*app))
      user->setString(qorPanelsUserPreferencesSection(), name, value.c_str());
}

void writeNumber(const char* name, int value)
{
  if (QorPanelsApp* app = qorPanelsApp())
    if (QorRegistryInfo* user = userInfo(*app))
      user->setDword(qorPanelsUserPreferencesSection(), name, value);
}

// The two targets are independent: with `cache` alone the value lasts no longer than the process,
// with `write` alone the cached getters go on giving the old one.
template <typename Value, typename Write>
void storePreference(Value& cached, const Value& value, bool cache, bool write, Write writer)
{
  if (cache)
    cached = value;
  if (write)
    writer(value);
}

} // namespace

const char* qorPanelsPreferencesSection()
{
  return kPreferencesSection;
}

std::string qorPanelsUserPreferencesSection()
{
  return std::string(kPreferencesSection) + "\\" + qorPanelsAppName();
}

const char* qorExportExplodedPrefixName()
{
  return kPrefixName;
}
const char* qorExportExplodedSuffixName()
{
  return kSuffixName;
}
const char* qorExportExplodedInsertWhenBindingName()
{
  return kInsertWhenBindingName;
}
const char* qorExportExplodedBindXrefsName()
{
  return kBindXrefsName;
}
const char* qorPaletteThemeName()
{
  return kPaletteThemeName;
}

std::string qorExportExplodedPrefix(const std::string& defaultPrefix, bool fromRegistry)
{
  // Matters for a registry read alone; a cached prefix is returned as it is, even when empty.
  const std::string fallback = defaultPrefix.empty() ? kDefaultExportPrefix : defaultPrefix;
  return fromRegistry ? readText(kPrefixName, fallback) : gPanelsPreferences.prefix;
}

void qorSetExportExplodedPrefix(const std::string& prefix, bool cache, bool write)
{
  storePreference(gPanelsPreferences.prefix, prefix, cache, write,
                  [](const std::string& v) { writeText(kPrefixName, v); });
}

std::string qorExportExplodedSuffix(const std::string& defaultSuffix, bool fromRegistry)
{
  return fromRegistry ? readText(kSuffixName, defaultSuffix) : gPanelsPreferences.suffix;
}

void qorSetExportExplodedSuffix(const std::string& suffix, bool cache, bool write)
{
  storePreference(gPanelsPreferences.suffix, suffix, cache, write,
                  [](const std::string& v) { writeText(kSuffixName, v); });
}

int qorExportExplodedInsertWhenBinding(bool fromRegistry)
{
  // Tested before the source is chosen, so a cached read gives 1 as well, where the untouched
  // cache would give 0.
  if (!qorPanelsApp())
    return 1;
  return fromRegistry ? readNumber(kInsertWhenBindingName, 1)
                      : gPanelsPreferences.insertWhenBinding;
}

void qorSetExportExplodedInsertWhenBinding(int value, bool cache, bool write)
{
  storePreference(gPanelsPreferences.insertWhenBinding, value, cache, write,
                  [](int v) { writeNumber(kInsertWhenBindingName, v); });
}

int qorExportExplodedBindXrefs(bool fromRegistry)
{
  if (!qorPanelsApp())
    return 1;
  return fromRegistry ? readNumber(kBindXrefsName, 1) : gPanelsPreferences.bindXrefs;
}

void qorSetExportExplodedBindXrefs(int value, bool cache, bool write)
{
  storePreference(gPanelsPreferences.bindXrefs, value, cache, write,
                  [](int v) { writeNumber(kBindXrefsName, v); });
}

int qorPaletteTheme(bool fromRegistry)
{
  const int theme =
      fromRegistry ? readNumber(kPaletteThemeName, 0) : gPanelsPreferences.paletteTheme;
  // Covers both sources: a registry value of 5 reads as 0 but stays stored.
  return theme == 0 || theme == 1 ? theme : 0;
}

bool qorSetPaletteTheme(int theme, bool cache, bool write)
{
  // Refused before storePreference, so that neither the cache nor the registry gets such a value.
  if (theme != 0 && theme != 1)
    return false;
  storePreference(gPanelsPreferences.paletteTheme, theme, cache, write,
                  [](int v) { writeNumber(kPaletteThemeName, v); });
  return true;
}

void qorForgetPanelsPreferences()
{
  // Back to empty texts and zeros; the registry keeps its values.
  gPanelsPreferences = PanelsPreferenceCache{};
}
