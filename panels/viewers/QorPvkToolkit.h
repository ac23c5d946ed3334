// QorPvkToolkit.h - the panel module's graphics toolkit object and the
// loader of the toolkit's light build, whose entry points are reached by
// ordinal once the library is there.
#pragma once
#include <cstdint>

#include "QorPvk40.h"

/// The module's toolkit object: made while the module uses the toolkit and
/// given up with `release`, which lets go of the light build too.
class QorPvkToolkit : public PVK_Toolkit {
public:
  using Entry = std::int32_t (*)(std::int32_t);

  /// Frees the light build, then what the toolkit object holds.
  void dispose() override;

  /// A view on the device; null for none.
  static PVK_View* createView(PVK_Device* device) { return PVK_View::create(device); }
  /// Shows the part in the view; 0 for either missing or a part shown there.
  static int attachPart(PVK_Part* part, PVK_View* view) { return view ? view->attach(part) : 0; }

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
