// QorToolClass.h - the stock tool of one registered tool class: the COM
// object through which the host's palette makes tools of the class.
#pragma once
#include <string>

#include "KyTcCatalog.h"

class KyRxClass;

/// Remembers the module that holds the class and loads it when first given;
/// deleting the object unloads the module it loaded (a later name loads
/// nothing and is not unloaded). The host
/// holds the object through its reference count.
class QorToolClass : public IKymoStockTool {
public:
  /// A new object with no reference yet; null when memory ran out.
  static QorToolClass* create();
  /// Deletes the object; nothing for null.
  static void destroy(QorToolClass* object);

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  /// A tool of the class in the current drawing, holding this stock tool;
  /// E_FAIL (null) without a module name, a tool class or a current
  /// document, for a drawing of a newer release, and for a class that is no
  /// tool class.
  HRESULT CreateTool(IUnknown** tool) override;

  /// Keeps the module and the class (refused for an empty name or no
  /// class) and loads the module unless this object loaded one before;
  /// whether this object loaded a module.
  bool setToolClass(const std::string& moduleName, const KyRxClass* toolClass);
  /// Unloads the named module; false without a name.
  bool unloadModule();

private:
  QorToolClass() = default;
  virtual ~QorToolClass();

  ULONG mReferences = 0;
  std::string mModuleName;
  const KyRxClass* mToolClass = nullptr; // the host's, not owned
  bool mModuleLoaded = false;
  std::string mLoadedModule;
};
