// QorCoreModuleTest.h - a test that loads the object library as the host
// loads it, with a registry of its own; the library goes at the end.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../platform/host/rx/KyRxTestOutput.h"
#include "KyDbHostApplicationServices.h"
#include "KyRxDynamicLinker.h"
#include "KyRxService.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorTestRegistryDir.h"
#include "QorTestBuildPath.h"

/// Unloads the library as the host does. This program is linked with it and
/// so keeps its state, which is set to start afresh as the host's unload leaves it.
inline void qorUnloadCore()
{
  kyrxDynamicLinker()->unloadApp("QorCore40", true);
  QorCoreServices::restartAfterUnload();
}

class QorCoreModuleTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    mSavedPath = linker()->moduleSearchPath();
    linker()->setModuleSearchPath({QOR_MODULES});
  }
  void TearDown() override
  {
    qorUnloadCore();
    linker()->setModuleSearchPath(mSavedPath);
  }
  static KyRxDynamicLinker* linker() { return kyrxDynamicLinker(); }
  static bool loadCore()
  {
    return linker()->loadApp("QorCore40", KyRx::kOnLoadRequest, false, false);
  }
  /// The library loads its command module, whose editor services replace
  /// the library's own; the reduced host's command module isn't built here,
  /// so under that host the library's own answer.
  static bool loadCoreWithoutCommandModule()
  {
    ReducedHost host;
    kyrxSetHostApplicationServices(&host);
    const bool loaded = loadCore();
    kyrxSetHostApplicationServices(nullptr);
    return loaded && !kyrxServiceIsRegistered(qorEditorServicesName());
  }

  QorTestRegistryDir mRegistry;
  KyRxTestOutput mOutput;
  std::vector<std::string> mSavedPath;

private:
  class ReducedHost : public KyDbHostApplicationServices {
  public:
    const std::string& program() const override { return mProgram; }

  private:
    std::string mProgram = "kymi";
  };
};
