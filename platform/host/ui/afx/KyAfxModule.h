// KyAfxModule.h - module states of the class library: each module's
// instance and the module whose resources (templates, menus, pictures) are
// looked up, made current for a scope by the module-state guard.
#pragma once
#include <string>
#include <string_view>

#include "KyWinUser.h"

struct AFX_MODULE_STATE {
  std::string m_strModuleName;
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
};

/// The module state in force (the host's own when no guard is active).
AFX_MODULE_STATE* AfxGetModuleState();
AFX_MODULE_STATE* AfxGetAppModuleState();
/// The state of a module by name, the same object each time: its resources
/// are the module's own until it sets others.
AFX_MODULE_STATE* kyAfxModuleState(const std::string& moduleName);

/// Makes a module state current for its scope, restoring the one before.
class AFX_MAINTAIN_STATE2 {
public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
  ~AFX_MAINTAIN_STATE2();
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
  AFX_MODULE_STATE* mPrevious;
};

#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE2 kyAfxStateGuard(state)

/// The current module state's instance and resource module.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);

/// Makes a resource module current for a scope, restoring the one before.
class KyAfxResourceScope {
public:
  explicit KyAfxResourceScope(HINSTANCE module) : mPrevious(AfxGetResourceHandle())
  {
    AfxSetResourceHandle(module);
  }
  ~KyAfxResourceScope() { AfxSetResourceHandle(mPrevious); }
  KyAfxResourceScope(const KyAfxResourceScope&) = delete;
  KyAfxResourceScope& operator=(const KyAfxResourceScope&) = delete;

private:
  HINSTANCE mPrevious;
};

/// Where texts by id come from: the text of `id` in a module's text table;
/// false (and an empty text) when the module or the id has none.
using KyAfxStringSource = bool (*)(std::string& text, std::string_view moduleName, unsigned id,
                                   bool flag);
/// Serves texts by id for its scope; none are served outside one.
class KyAfxStringSourceScope {
public:
  explicit KyAfxStringSourceScope(KyAfxStringSource source);
  ~KyAfxStringSourceScope();
  KyAfxStringSourceScope(const KyAfxStringSourceScope&) = delete;
  KyAfxStringSourceScope& operator=(const KyAfxStringSourceScope&) = delete;

private:
  KyAfxStringSource mPrevious;
};
/// The text of `id` in the current resource module's table; false when it has none.
bool kyAfxLoadString(unsigned id, std::string& text);

/// The class-library record of an extension module: a module's own classes
/// and resources, set up by its library entry and ended at its detach.
struct AFX_EXTENSION_MODULE {
  bool bInitialized = false;
  std::string strModuleName;
  HINSTANCE hResource = nullptr;
};

/// Sets the record up for the module of that name (its resource module found
/// when there is one); false for a null or empty name, leaving the record alone.
bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, const char* moduleName);
/// Deletes the module's libraries still in the chain and clears the record.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);

/// Puts an extension module in the chain the class library looks through for
/// classes and resources; leaves it at destruction. The module's record must
/// outlive it.
class CDynLinkLibrary {
public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
  virtual ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  const std::string& moduleName() const { return mState.strModuleName; }
  HINSTANCE resourceHandle() const { return mState.hResource; }

private:
  AFX_EXTENSION_MODULE& mState;
};

/// The libraries in the chain for that module's name; 0 once it has ended.
int kyAfxDynLinkLibraryCount(const std::string& moduleName);
