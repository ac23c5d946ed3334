// QorToolRegistration.h - how a palette tool class of building elements
// becomes known while the module is loaded: its stock tool by class id, its
// class for the palettes, and the entry by which the drop manager finds the
// tool classes that take dropped objects.
#pragma once
#include <string>

#include "EdifexApp.h"
#include "KyComRegistry.h"
#include "KyTcCatalog.h"
#include "QorPanelsApp.h"
#include "QorRegistryInfo.h"

/// Makes the palette's tools of class `Tool`.
template <class Tool> class QorEdifexStockTool : public IKymoStockTool {
public:
  using Interfaces = KyInterfaces<IKymoStockTool>;
  HRESULT CreateTool(IUnknown** tool) override
  {
    if (!tool)
      return E_POINTER;
    auto* made = new Tool(static_cast<IKymoStockTool*>(this));
    return made->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(tool));
  }
};

/// The tool class of the module `appName`, by which the palette makes its tools.
template <class Tool>
void qorRegisterPaletteTool(const CLSID& classId, const char* comName, const char* className,
                            const std::string& appName)
{
  kyComRegisterClass(classId, comName, [](REFIID iid, void** out) {
    return CComObject<QorEdifexStockTool<Tool>>::create()->QueryInterface(iid, out);
  });
  kytcRegisterToolClass(classId, appName, className);
  if (QorPanelsApp* panels = qorPanelsApp()) {
    const std::string key = std::string("Tools\\") + kyGuidText(classId);
    panels->generalRegistryInfo()->setString(key, "AppName", appName.c_str());
    panels->generalRegistryInfo()->setString(key, "ClassName", className);
  }
}

template <class Tool>
void qorRegisterEdifexTool(const CLSID& classId, const char* comName, const char* className)
{
  qorRegisterPaletteTool<Tool>(classId, comName, className, qorEdifexAppName());
}

/// The palette's tools of the class go, then the class.
inline void qorUnregisterEdifexTool(const CLSID& classId)
{
  kytcPalette().removeToolsOf(classId);
  kyComUnregisterClass(classId);
}
