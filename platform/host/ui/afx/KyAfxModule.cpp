// KyAfxModule.cpp - module states and the guard that switches them.
#include "KyAfxModule.h"

#include <map>
#include <memory>
#include <vector>

#include "KyWinDialog.h"

namespace {

/// Module states live as long as the process: guards and windows may hold them.
std::map<std::string, std::unique_ptr<AFX_MODULE_STATE>>& states()
{
  static std::map<std::string, std::unique_ptr<AFX_MODULE_STATE>> all;
  return all;
}

AFX_MODULE_STATE*& current()
{
  thread_local AFX_MODULE_STATE* state = nullptr;
  return state;
}

} // namespace

AFX_MODULE_STATE* AfxGetAppModuleState()
{
  static AFX_MODULE_STATE host;
  return &host;
}

AFX_MODULE_STATE* AfxGetModuleState()
{
  return current() ? current() : AfxGetAppModuleState();
}

AFX_MODULE_STATE* kyAfxModuleState(const std::string& moduleName)
{
  auto& state = states()[moduleName];
  if (!state) {
    state = std::make_unique<AFX_MODULE_STATE>();
    state->m_strModuleName = moduleName;
  }
  if (!state->m_hCurrentInstanceHandle) {
    // Found once the module's resources are there.
    state->m_hCurrentInstanceHandle = kyWinResourceModule(moduleName.c_str());
    if (!state->m_hCurrentResourceHandle)
      state->m_hCurrentResourceHandle = state->m_hCurrentInstanceHandle;
  }
  return state.get();
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : mPrevious(current())
{
  current() = state;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2()
{
  current() = mPrevious;
}

HINSTANCE AfxGetInstanceHandle()
{
  return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle()
{
  return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE module)
{
  AfxGetModuleState()->m_hCurrentResourceHandle = module;
}

namespace {

KyAfxStringSource& stringSource()
{
  static KyAfxStringSource source = nullptr;
  return source;
}

} // namespace

KyAfxStringSourceScope::KyAfxStringSourceScope(KyAfxStringSource source) : mPrevious(stringSource())
{
  stringSource() = source;
}

KyAfxStringSourceScope::~KyAfxStringSourceScope()
{
  stringSource() = mPrevious;
}

bool kyAfxLoadString(unsigned id, std::string& text)
{
  text.clear();
  const std::string module = kyWinResourceModuleName(AfxGetResourceHandle());
  return stringSource() && !module.empty() && stringSource()(text, module, id, false);
}

namespace {

std::vector<CDynLinkLibrary*>& dynLinkLibraries()
{
  static std::vector<CDynLinkLibrary*> chain;
  return chain;
}

} // namespace

bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, const char* moduleName)
{
  if (!moduleName || !*moduleName)
    return false;
  state.strModuleName = moduleName;
  state.hResource = kyWinResourceModule(moduleName);
  state.bInitialized = true;
  return true;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state)
{
  std::vector<CDynLinkLibrary*> ending;
  for (CDynLinkLibrary* library : dynLinkLibraries())
    if (library->moduleName() == state.strModuleName)
      ending.push_back(library);
  for (CDynLinkLibrary* library : ending)
    delete library; // leaves the chain in its destructor
  state = AFX_EXTENSION_MODULE{};
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state) : mState(state)
{
  dynLinkLibraries().insert(dynLinkLibraries().begin(), this);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
  std::erase(dynLinkLibraries(), this);
}

int kyAfxDynLinkLibraryCount(const std::string& moduleName)
{
  int count = 0;
  for (const CDynLinkLibrary* library : dynLinkLibraries())
    count += library->moduleName() == moduleName;
  return count;
}
