// QorBenchModules.h - a module of the family loaded once for a benchmark
// program, from the build's module folder, its settings in a registry of the
// program's own and its texts from the source tree.
#pragma once
#include <cstdlib>

#include "KyRxDynamicLinker.h"
#include "QorTestRegistryDir.h"

/// Loads `name` (and what it needs) the first time; later calls answer how
/// that went.
inline bool qorBenchLoadModule(const char* name)
{
  static QorTestRegistryDir registry;
  static const bool loaded = [name] {
    setenv("QOR_RESOURCE_DIR", QOR_SOURCE_RESOURCES, 1);
    kyrxDynamicLinker()->setModuleSearchPath({QOR_MODULES});
    return kyrxDynamicLinker()->loadApp(name, KyRx::kOnLoadRequest, true, false);
  }();
  return loaded;
}
