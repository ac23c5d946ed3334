// QorPanelsDemoLayoutTools.cpp - settings objects of a block reference and a
// 2d layout grid, the two tools over them and their stock tools.
#include "QorPanelsDemoLayoutTools.h"

#include <map>
#include <memory>
#include <vector>

#include "KyAxDbObject.h"
#include "KyComDispatch.h"
#include "KyComRegistry.h"
#include "KyPiDynamicProperty.h"
#include "KyTcCatalog.h"
#include "QorDbBlockRef.h"
#include "QorDbLayoutGrid.h"
#include "QorToolBlock.h"
#include "QorToolLayout.h"

namespace {

// Offers two palette tools, each reached through a registered class id. The class makes a
// StockTool, whose CreateTool makes the tool itself; the tool then creates its settings object on
// demand and keeps it. That object answers property calls from a table of getters and setters over
// a map of values, and owns an element in memory beside them. Unregistering takes the tools off
// the palette before their classes go.
constexpr DISPID kDescription = 0x10000;

/// The settings of a tool's new element: values by property id, kept as
/// given, beside an element of the class in memory (the tool's geometric
/// object), with a not-carried flag each.
template <class I>
class SettingsObject : public KyDispatchImpl<I>,
                       public IKyaDbObjectHolder,
                       public IKyPiPropertyState {
public:
  using Interfaces = KyInterfaces<I, IKyaDbObjectHolder, IKyPiPropertyState>;
  // Each id gets a getter and a setter named after its number, so kDescription (0x10000) becomes
  // "Setting65536". The lambdas capture this, which ties the table to this one object: it must not
  // be copied or moved.
  SettingsObject(std::vector<DISPID> ids, std::unique_ptr<KyDbObject> element)
      : mTable(I::iid), mElement(std::move(element))
  {
    // Listed, the description is flagged like the rest when a load does not name it.
    ids.push_back(kDescription);
    for (DISPID id : ids) {
      const std::string name = "Setting" + std::to_string(id);
      mTable.add(
          id, name, INVOKE_PROPERTYGET, [this, id](const std::vector<VARIANT*>&, VARIANT* result) {
            const auto found = mValues.find(id);
            // A property that was never put fails with E_FAIL. Otherwise a copy is detached into
            // the result, so the map keeps its own value.
            return found == mValues.end() ? E_FAIL : CComVariant(found->second).Detach(result);
          });
      mTable.add(id, name, INVOKE_PROPERTYPUT,
                 [this, id](const std::vector<VARIANT*>& args, VARIANT*) {
                   if (args.empty())
                     return DISP_E_BADPARAMCOUNT;
                   // Stored with the type it came in, without conversion or range check. The
                   // element in mElement is not touched.
                   mValues[id] = CComVariant(*args[0]);
                   return S_OK;
                 });
    }
  }
  // Lends the element without giving it up: mElement still owns it, so the caller must not delete
  // it. For the same reason objectReturned has nothing to do.
  HRESULT heldObject(KyDbObject** object) override
  {
    if (!object)
      return E_POINTER;
    *object = mElement.get();
    return S_OK;
  }
  HRESULT objectReturned(KyDbObject*) override { return S_OK; }
  HRESULT GetNotCarried(const VARIANT key, std::int32_t* notCarried) override
  {
    if (!notCarried)
      return E_POINTER;
    if (key.vt != VT_I4)
      return E_INVALIDARG;
    // A key that was never flagged reads as 0, that is, carried. Any nonzero flag reads back as 1:
    // setting 7 gives 1.
    const auto found = mFlags.find(key.lVal);
    *notCarried = found != mFlags.end() && found->second ? 1 : 0;
    return S_OK;
  }
  HRESULT SetNotCarried(const VARIANT key, std::int32_t notCarried) override
  {
    if (key.vt != VT_I4)
      return E_INVALIDARG;
    mFlags[key.lVal] = notCarried != 0;
    return S_OK;
  }

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  KyDispatchTable mTable;
  std::unique_ptr<KyDbObject> mElement;
  std::map<DISPID, CComVariant> mValues;
  std::map<std::int32_t, bool> mFlags;
};

using namespace QorLayoutGridProperty;
// The grid's settings answer only for these ids and for kDescription, which the constructor adds.
// A property missing here has neither getter nor setter.
const std::vector<DISPID> kGridIds = {kShape,    kWidth,        kDepth,        kAngle,      kXCount,
                                      kXSpacing, kXStartOffset, kInsideRadius, kXEndOffset, kYCount,
                                      kYSpacing, kYStartOffset, kYEndOffset,   kBayAngle};

/// Makes the tools of `Tool` for the palette.
template <class Tool> class StockTool : public IKymoStockTool {
public:
  using Interfaces = KyInterfaces<IKymoStockTool>;
  HRESULT CreateTool(IUnknown** tool) override
  {
    if (!tool)
      return E_POINTER;
    // The tool is given the stock tool that made it; the caller receives its reference through
    // QueryInterface.
    auto* made = new Tool(static_cast<IKymoStockTool*>(this));
    return made->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(tool));
  }
};

class DemoBlockTool : public QorToolBlock {
public:
  using QorToolBlock::QorToolBlock;
  bool createHeldObject() override
  {
    // Made only once, so a repeated call keeps the values already put instead of starting from an
    // empty map.
    if (!mHeld)
      mHeld = CComObject<SettingsObject<IQorBlockRefAutomation>>::create(
                  std::vector<DISPID>(std::begin(kScaleIds), std::end(kScaleIds)),
                  std::make_unique<QorDbBlockRef>())
                  ->GetUnknown();
    return true;
  }
  bool propertyStateInterface(CComPtr<IUnknown>& held, bool) override
  {
    // Hands out the same object that holds the values, so flags set through it stay with the tool.
    // Before createHeldObject has run, the result is null and false.
    held = mHeld;
    return mHeld != nullptr;
  }
  bool entityClass(const KyRxClass*& cls) override
  {
    cls = QorDbBlockRef::desc();
    return cls != nullptr;
  }
  // The demonstration has no command that inserts a block.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return E_NOTIMPL;
  }

private:
  CComPtr<IUnknown> mHeld;
};

class DemoLayoutGridTool : public QorToolLayoutGridBase {
public:
  using QorToolLayoutGridBase::QorToolLayoutGridBase;
  bool createHeldObject() override
  {
    // Also made only once, but kept in the inherited heldGrid; unlike the block tool, this class
    // does not override propertyStateInterface.
    if (!heldGrid)
      heldGrid = CComObject<SettingsObject<IQorLayoutGrid2dAutomation>>::create(
                     kGridIds, std::make_unique<QorDbLayoutGrid2d>())
                     ->GetUnknown();
    return true;
  }
  bool entityClass(const KyRxClass*& cls) override
  {
    cls = QorDbLayoutGrid2d::desc();
    return cls != nullptr;
  }
  // The demonstration has no command that adds a grid.
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return E_NOTIMPL;
  }
};

// One template gives each tool its own factory function with the signature the class registration
// takes.
template <class Tool> HRESULT makeStockTool(REFIID iid, void** out)
{
  return CComObject<StockTool<Tool>>::create()->QueryInterface(iid, out);
}

} // namespace

void qorDemoRegisterLayoutTools()
{
  kyComRegisterClass(kQorDemoBlockToolClass, "QorPanelsDemo.BlockTool",
                     makeStockTool<DemoBlockTool>);
  kyComRegisterClass(kQorDemoLayoutGridToolClass, "QorPanelsDemo.LayoutGridTool",
                     makeStockTool<DemoLayoutGridTool>);
}

void qorDemoUnregisterLayoutTools()
{
  for (const CLSID& cls : {kQorDemoBlockToolClass, kQorDemoLayoutGridToolClass}) {
    // Must come before the class is unregistered and the module unloads: a tool left on the
    // palette would run code that is gone.
    kytcPalette().removeToolsOf(cls);
    kyComUnregisterClass(cls);
  }
}

bool qorDemoIsLayoutTool(const QorToolBase* tool)
{
  // Decides by the object's actual type, so other tools on the same bases do not match; a null
  // tool gives false.
  return dynamic_cast<const DemoBlockTool*>(tool) || dynamic_cast<const DemoLayoutGridTool*>(tool);
}
