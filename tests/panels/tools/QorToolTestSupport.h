// QorToolTestSupport.h - the demonstration module loaded beside the panel
// module, its mass-element tool on a palette, and mass elements to drag.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "KyDbSymbolTable.h"
#include "KyEdTestInput.h"
#include "KyPiDynamicProperty.h"
#include "KyRxClass.h"
#include "KyTcCatalog.h"
#include "QorDbVarsQdfSetup.h"
#include "QorPanelsDemoTool.h"
#include "QorPanelsModuleTest.h"
#include "QorSymbolTables.h"

/// A dynamic property that keeps a value and a not-carried flag per object
/// (a flag keyed by anything but an object is kept once for all such keys);
/// reading a value no object was given fails.
class QorTestToolProperty : public IDynamicProperty2, public IKyPiPropertyState {
public:
  using Interfaces = KyInterfaces<IDynamicProperty2, IKyPiPropertyState>;
  HRESULT GetGUID(GUID* id) override
  {
    *id = guid;
    return S_OK;
  }
  HRESULT GetDisplayName(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetCategoryName(BSTR*) override { return E_NOTIMPL; }
  HRESULT IsPropertyEnabled(IUnknown*, std::int32_t*) override { return E_NOTIMPL; }
  HRESULT IsPropertyReadOnly(std::int32_t*) override { return E_NOTIMPL; }
  HRESULT GetDescription(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetCurrentValueType(VARTYPE*) override { return E_NOTIMPL; }
  HRESULT GetCurrentValueData(IUnknown* object, VARIANT* value) override
  {
    const auto found = values.find(object);
    return found == values.end() ? E_FAIL : CComVariant(found->second).Detach(value);
  }
  HRESULT SetCurrentValueData(IUnknown* object, const VARIANT value) override
  {
    values[object] = CComVariant(value);
    return S_OK;
  }
  HRESULT Connect(IDynamicPropertyNotify2*) override { return S_OK; }
  HRESULT Disconnect() override { return S_OK; }
  HRESULT GetNotCarried(const VARIANT key, std::int32_t* notCarried) override
  {
    *notCarried = flags[slot(key)];
    return S_OK;
  }
  HRESULT SetNotCarried(const VARIANT key, std::int32_t notCarried) override
  {
    flags[slot(key)] = notCarried != 0;
    return S_OK;
  }
  GUID guid{};
  std::map<IUnknown*, CComVariant> values;
  std::map<IUnknown*, bool> flags;

private:
  static IUnknown* slot(const VARIANT& key) { return key.vt == VT_UNKNOWN ? key.punkVal : nullptr; }
};

class QorToolPaletteTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    ASSERT_TRUE(load("QorPanelsDemo")) << mOutput.take();
    mOutput.take();
  }
  void TearDown() override
  {
    kytcPalette().clear();
    // A palette loaded takes its folder for the catalog root.
    KyTcGetManager()->SetCatalogPath({});
    std::filesystem::remove_all(folder());
    QorPanelsDocumentTest::TearDown();
  }
  static std::filesystem::path folder()
  {
    // One folder a process: the suites of this program run side by side.
    return std::filesystem::temp_directory_path() /
           ("qor-tool-palette-test-" + std::to_string(getpid()));
  }
  /// A palette of one mass-element tool whose data element holds `data`.
  static std::filesystem::path paletteFile(const std::string& data)
  {
    std::filesystem::create_directories(folder());
    const std::filesystem::path file = folder() / "tools.xml";
    std::ofstream(file) << "<ToolPalette Name=\"Masses\"><Tool "
                           "ID=\"{0A1B2C3D-0000-4000-8000-000000000001}\"><Name>Box</Name>"
                           "<StockToolRef idValue=\""
                        << kyGuidText(kQorDemoMassElemToolClass) << "\"/><Data>" << data
                        << "</Data></Tool></ToolPalette>";
    return file;
  }
  /// Loads the palette; its first tool (null when the load failed).
  IKymoTool* loadTool(const std::string& data, std::string& why)
  {
    if (!kytcPalette().load(paletteFile(data), why))
      return nullptr;
    return kytcPalette().entry(1)->tool;
  }
  /// A mass-element tool made by its class name, as the drop manager makes one.
  static CComPtr<IKymoTool> makeTool()
  {
    CComPtr<IKymoTool> tool;
    const KyRxClass* cls = kyrxFindClass("QorDemoMassElemTool");
    if (QorToolBase* made = QorToolBase::cast(cls ? cls->create() : nullptr))
      made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&tool));
    return tool;
  }
  static QorToolBase* base(IKymoTool* tool) { return static_cast<QorToolBase*>(tool); }
  void setDrawingUnit(int unit)
  {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, mDocument->database());
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setLinearUnit(unit), Kymo::eOk);
    setUp->close();
  }
  /// A box mass element placed at the point; its id.
  KyDbObjectId addBox(const char* at)
  {
    KyEdTestInput input({"Box", at, "2", "3", "4"});
    runCommand("QorMassElemAdd");
    mOutput.take();
    KyDbObjectId last;
    KyDbOpenGuard<KyDbBlockTableRecord> space =
        qorOpenModelSpace(KyDbOpenMode::eForRead, mDocument->database());
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      last = it.objectId();
    return last;
  }
  static std::string saved(IKymoTool* tool)
  {
    pugi::xml_document doc;
    pugi::xml_node data = doc.append_child("Data");
    data.append_child("Stale");
    EXPECT_EQ(tool->save(data), S_OK);
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
  }
};
