// QorPanelsPreferences.h - the panel module's preferences: the user's value
// over the machine's, each written with its default where it is missing, and
// a cached copy that callers read without the registry.
#pragma once
#include <string>

/// "Preferences": the machine section.
const char* qorPanelsPreferencesSection();
/// "Preferences\QorPanels40": the user's section, read through the current profile.
std::string qorPanelsUserPreferencesSection();
const char* qorExportExplodedPrefixName();
const char* qorExportExplodedSuffixName();
const char* qorExportExplodedInsertWhenBindingName();
const char* qorExportExplodedBindXrefsName();
const char* qorPaletteThemeName();

/// Each getter gives the cached value, or (fromRegistry) the registry's,
/// leaving the cache alone; each setter keeps the value in the cache with
/// `cache` and writes it for the user with `write`.
/// An empty default stands for "KYMO-".
std::string qorExportExplodedPrefix(const std::string& defaultPrefix, bool fromRegistry);
void qorSetExportExplodedPrefix(const std::string& prefix, bool cache, bool write);
std::string qorExportExplodedSuffix(const std::string& defaultSuffix, bool fromRegistry);
void qorSetExportExplodedSuffix(const std::string& suffix, bool cache, bool write);
/// 1 without application.
int qorExportExplodedInsertWhenBinding(bool fromRegistry);
void qorSetExportExplodedInsertWhenBinding(int value, bool cache, bool write);
int qorExportExplodedBindXrefs(bool fromRegistry);
void qorSetExportExplodedBindXrefs(int value, bool cache, bool write);
/// 0 or 1; any other stored value reads as 0.
int qorPaletteTheme(bool fromRegistry);
/// False, storing nothing, for a theme other than 0 or 1.
bool qorSetPaletteTheme(int theme, bool cache, bool write);

/// For a program linked with the module: forgets the cached values, as an
/// unload does in the host.
void qorForgetPanelsPreferences();
