// QorPvkToolkit.h - the panel module's graphics toolkit object and the
// loader of the toolkit's light build, whose entry points are reached by
// ordinal once the library is there.
#pragma once
#include <cstdint>

class QorPvkToolkit {
public:
  using Entry = std::int32_t (*)(std::int32_t);

  /// Loads "QorPvklw20.dll" and its entry points unless loaded; when the
  /// library is missing or has none of them, nothing stays loaded and the
  /// next call tries again.
  static void loadLightweight();
  /// Frees the library and forgets its entry points; a later call loads it
  /// again.
  static void unloadLightweight();
  static bool isLightweightLoaded();

  /// The entry points of the ordinals 100, 101 and 102 for a value; 0 when
  /// the library or the entry point is missing.
  static std::int32_t lightweightCall100(std::int32_t value);
  static std::int32_t lightweightCall101(std::int32_t value);
  static std::int32_t lightweightCall102(std::int32_t value);
};

/// The light build's entry points while loaded, null otherwise.
extern QorPvkToolkit::Entry qorPvkLightweight100;
extern QorPvkToolkit::Entry qorPvkLightweight101;
extern QorPvkToolkit::Entry qorPvkLightweight102;
