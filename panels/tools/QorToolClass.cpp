// QorToolClass.cpp - a stock tool: the module of its class loaded, tools of
// the class made in the current drawing.
#include "QorToolClass.h"

#include <new>

#include "KyApDocManager.h"
#include "KyRxClass.h"
#include "KyRxDynamicLinker.h"
#include "QorDbAccessUtils.h"
#include "QorDocumentLock.h"
#include "QorToolBase.h"

QorToolClass* QorToolClass::create()
{
  return new (std::nothrow) QorToolClass;
}

void QorToolClass::destroy(QorToolClass* object)
{
  delete object;
}

QorToolClass::~QorToolClass()
{
  // The module this object loaded, not one a later class was named with.
  if (mModuleLoaded)
    kyrxDynamicLinker()->unloadApp(mLoadedModule, false);
}

HRESULT QorToolClass::QueryInterface(REFIID iid, void** object)
{
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IKymoStockTool::iid)
    return E_NOINTERFACE;
  *object = static_cast<IKymoStockTool*>(this);
  AddRef();
  return S_OK;
}

ULONG QorToolClass::AddRef()
{
  return ++mReferences;
}

ULONG QorToolClass::Release()
{
  if (--mReferences != 0)
    return mReferences;
  delete this;
  return 0;
}

HRESULT QorToolClass::CreateTool(IUnknown** tool)
{
  if (!tool)
    return E_POINTER;
  *tool = nullptr;
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  if (mModuleName.empty() || !mToolClass || !document ||
      !mToolClass->isDerivedFrom(QorToolBase::desc()))
    return E_FAIL;
  if (qorIsDrawingFromNewerVersion(document->database()))
    return E_FAIL;
  QorDocLockWrite lock(document);
  lock.lock(false);
  KyRxObject* made = mToolClass->create();
  QorToolBase* madeTool = QorToolBase::cast(made);
  IKymoTool* asTool = nullptr;
  const HRESULT hr =
      madeTool ? madeTool->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&asTool))
               : E_NOINTERFACE;
  if (FAILED(hr)) {
    delete made;
    return hr;
  }
  madeTool->setStockTool(static_cast<IKymoStockTool*>(this));
  *tool = asTool;
  return hr;
}

bool QorToolClass::setToolClass(const std::string& moduleName, const KyRxClass* toolClass)
{
  if (moduleName.empty() || !toolClass)
    return mModuleLoaded;
  mModuleName = moduleName;
  mToolClass = toolClass;
  if (!mModuleLoaded && kyrxDynamicLinker()->loadApp(mModuleName, 0, false, false)) {
    mModuleLoaded = true;
    mLoadedModule = mModuleName;
  }
  return mModuleLoaded;
}

bool QorToolClass::unloadModule()
{
  return !mModuleName.empty() && kyrxDynamicLinker()->unloadApp(mModuleName, false);
}
