// KyTcCommandTool.cpp - the command tool and its stock tool.
#include "KyTcCommandTool.h"

#include "KyApDocManager.h"
#include "KyComRegistry.h"

namespace {

/// What the palette shows of a command tool while it is edited.
class CommandSettings : public KyDispatchImpl<> {
public:
  using Interfaces = KyInterfaces<IDispatch>;
  // Both entries carry dispatch id 1, so one name serves reading and writing and the invoke kind
  // picks the handler. The handlers capture this, so the table must stay with the object that
  // built it.
  CommandSettings()
  {
    mTable
        .add(1, "Command", INVOKE_PROPERTYGET,
             [this](auto&, VARIANT* r) { return CComVariant(command).Detach(r); })
        .add(1, "Command", INVOKE_PROPERTYPUT, [this](auto& args, VARIANT*) {
          // Only a string is taken, with no conversion: a VT_I4 argument answers
          // DISP_E_TYPEMISMATCH and the old command stays.
          if (args[0]->vt != VT_BSTR)
            return DISP_E_TYPEMISMATCH;
          command = kyBstrView(args[0]->bstrVal);
          return S_OK;
        });
  }
  // Read and written directly by CommandTool. Held as UTF-16 for the palette and converted to
  // UTF-8 for the settings node and for running.
  std::u16string command;

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  KyDispatchTable mTable{GUID_NULL};
};

class CommandTool : public IKymoTool {
public:
  using Interfaces = KyInterfaces<IKymoTool>;
  HRESULT getToolKind(std::int32_t* kind) override
  {
    if (!kind)
      return E_POINTER;
    *kind = 0;
    return S_OK;
  }
  HRESULT getStockToolObject(IUnknown**) override { return E_NOTIMPL; }
  // Only tests that the item is a catalog item; no reference to it is kept.
  HRESULT setCatalogItem(IUnknown* item) override
  {
    return kyComQuery<IKyTcCatalogItem>(item) ? S_OK : E_NOINTERFACE;
  }
  // An empty node leaves the command as it was. A node without the element hands an empty text to
  // the conversion, since pugixml answers "" for a missing child.
  HRESULT load(pugi::xml_node node) override
  {
    if (node)
      kyUtf16FromUtf8(node.child_value("Command"), mSettings->command);
    return S_OK;
  }
  HRESULT save(pugi::xml_node node) override
  {
    if (!node)
      return E_NOINTERFACE;
    // Emptying the node first keeps repeated saves from piling up Command elements; it also drops
    // whatever else the node held.
    while (node.first_child())
      node.remove_child(node.first_child());
    std::string command;
    kyUtf8FromUtf16(mSettings->command, command);
    node.append_child("Command").text() = command.c_str();
    return S_OK;
  }
  HRESULT execute(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override
  {
    std::string command;
    kyUtf8FromUtf16(mSettings->command, command);
    KyApDocManager* manager = kyDocManagerPtr();
    // An empty command fails here, before the newline is added, so a bare newline is not sent.
    // "LINE" goes out as "LINE\n".
    if (command.empty() || !manager->curDocument())
      return E_FAIL;
    return manager->sendStringToExecute(manager->curDocument(), command + "\n") == Kymo::eOk
               ? S_OK
               : E_FAIL;
  }
  HRESULT getPropertySources(VARIANT* objects, VARIANT*) override
  {
    if (!objects)
      return E_POINTER;
    // The array holds one element, the settings object. SafeArrayPutElement takes its own
    // reference, so mSettings keeps the one it has.
    SAFEARRAY* array = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
    const std::int32_t first = 0;
    if (!array || FAILED(SafeArrayPutElement(array, &first, mSettings->GetUnknown()))) {
      SafeArrayDestroy(array);
      return E_OUTOFMEMORY;
    }
    // Reached only once the array is complete, so a failure above leaves the caller's variant
    // untouched. The variant must be initialised, because VariantClear releases what it holds.
    VariantClear(objects);
    objects->vt = VT_ARRAY | VT_UNKNOWN;
    objects->parray = array;
    return S_OK;
  }
  HRESULT beginEdit() override { return S_OK; }
  HRESULT checkCatalogItem(IUnknown*, std::int32_t, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT endEdit(std::int16_t) override { return S_OK; }
  HRESULT connectProperties() override { return S_OK; }
  // Clears the output even though it refuses, so a caller that ignores the result finds null.
  HRESULT getDropTarget(IUnknown** target) override
  {
    if (target)
      *target = nullptr;
    return E_NOTIMPL;
  }
  HRESULT buildContextMenu(std::int32_t, HMENU, UINT, UINT, std::int32_t*) override
  {
    return E_NOTIMPL;
  }
  HRESULT queryValue(std::int32_t, std::int32_t*) override { return E_NOTIMPL; }
  HRESULT invokeContextCommand(UINT, HWND) override { return E_NOTIMPL; }
  HRESULT acceptObject(IUnknown*, std::int32_t*, std::int32_t*) override { return E_NOTIMPL; }
  HRESULT copyDependencies(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT takeText(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT attachWindow(HWND, IUnknown*) override { return E_NOTIMPL; }
  HRESULT refresh() override { return E_NOTIMPL; }
  HRESULT getToolObject(IUnknown**) override { return E_NOTIMPL; }

private:
  // The palette receives this same object, so an edit there is what the next save or execute
  // reads. Reference counting lets the settings outlive the tool while the palette holds them.
  CComPtr<CComObject<CommandSettings>> mSettings = CComObject<CommandSettings>::create();
};

class CommandStockTool : public IKymoStockTool {
public:
  using Interfaces = KyInterfaces<IKymoStockTool>;
  // Detach gives up the smart pointer's reference, which passes to the caller. Each call makes a
  // new tool with settings of its own.
  HRESULT CreateTool(IUnknown** tool) override
  {
    if (!tool)
      return E_POINTER;
    *tool = CComObject<CommandTool>::create().Detach()->GetUnknown();
    return S_OK;
  }
};

} // namespace

HRESULT kytcRegisterCommandTool()
{
  // The temporary pointer lives until QueryInterface has returned, so on success the caller's
  // reference keeps the object and on failure the object goes with the temporary.
  return kyComRegisterClass(CLSID_KyTcCommandTool, "", [](REFIID iid, void** object) {
    return CComObject<CommandStockTool>::create()->QueryInterface(iid, object);
  });
}

namespace {
// Initialising this constant performs the registration while the library's statics are set up.
const HRESULT commandToolRegistered = kytcRegisterCommandTool();
} // namespace
