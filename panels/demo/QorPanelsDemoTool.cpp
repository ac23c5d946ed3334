// QorPanelsDemoTool.cpp - the mass-element tool, its held object and stock
// tool, and the style drags the host asks the module for.
#include "QorPanelsDemoTool.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "KyApDocManager.h"
#include "KyComRegistry.h"
#include "KyPiDynamicProperty.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorPanelsApp.h"
#include "QorPanelsDemoLayoutTools.h"
#include "QorPanelsDemoText.h"
#include "QorPanelsDemoToolObject.h"
#include "QorPanelsDocReactor.h"
#include "QorPanelsServices.h"
#include "QorRegistryInfo.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"
#include "QorToolDocumentCommands.h"
#include "QorToolXmlAccess.h"

// Gives the host's palettes a tool that carries a box's three sizes, and lets mass-element styles
// be dragged. The tool keeps the sizes in an automation object that holds a box in memory; loading
// and saving XML reach that object by size index. A stock tool makes new tools, and running one
// sends a command to its document. Registering enters these pieces in the host's tables, and
// unregistering takes them out again before the module's code goes.
extern KyModuleHandle gQorPanelsDemoModule;

KYRX_DEFINE_MEMBERS(QorDemoMassElemTool, QorToolGeo, 0,
                    []() -> KyRxObject* { return new QorDemoMassElemTool; })
QOR_CLASS_INFO(QorDemoMassElemTool, QorToolGeo, gQorPanelsDemoModule, -1, -1);

namespace {

// The order is shared with the held object's size index: 0 is Width, 1 Depth, 2 Height, and the
// property id is the index plus one.
constexpr const char* kSizeNames[] = {"Width", "Depth", "Height"};
constexpr unsigned kMassStylesCategory = 320;
constexpr unsigned kNoSuchStyle = 321;
constexpr const char* kToolClassName = "QorDemoMassElemTool";
constexpr const char* kDemoModuleName = "QorPanelsDemo";

// The reference taken by the query ends with this call, so the pointer returned is good only while
// the caller's own reference keeps the object alive.
QorDemoMassElemObject* boxOf(IUnknown* held)
{
  return static_cast<QorDemoMassElemObject*>(kyComQuery<IKyPiPropertyState>(held).p);
}

/// Makes the palette's tools of the class.
class QorDemoMassElemStockTool : public IKymoStockTool {
public:
  using Interfaces = KyInterfaces<IKymoStockTool>;
  HRESULT CreateTool(IUnknown** tool) override
  {
    if (!tool)
      return E_POINTER;
    auto* made = new QorDemoMassElemTool(static_cast<IKymoStockTool*>(this));
    return made->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(tool));
  }
};

// Matches on the dictionary name that qorDemoRegisterTools registers; null when no such
// registration is found.
const QorStyleRegisterData* massStyleKind()
{
  const QorStyleRegister& kinds = qorStyleRegister();
  for (std::size_t i = 0; i < kinds.registrationCount(); ++i) {
    const QorStyleRegisterData* kind = nullptr;
    if (kinds.getRegistration(i, kind) && kind->dictionaryName() == QorDictMassElemStyle::kName)
      return kind;
  }
  return nullptr;
}

/// A mass-element style of the current drawing dragged as the style
/// browser drags it.
CComPtr<IDataObject> dragMassStyle(const std::string& name, std::string& why)
{
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  KyDbDatabase* database = document ? document->database() : nullptr;
  KyDbObjectId id;
  QorDictMassElemStyle styles(database);
  // With no document the database is null, and that test comes first so the dictionary is not
  // asked. A name the dictionary lacks ends here too: why is filled and an empty pointer goes
  // back.
  if (!database || !styles.isValid(true) || styles.getAt(name.c_str(), id) != Kymo::eOk) {
    char text[512];
    std::snprintf(text, sizeof text, qorDemoText(kNoSuchStyle).c_str(), name.c_str());
    why = text;
    return {};
  }
  QorStyleDropData data;
  data.addItem(QorStyleDropDataItem(name.c_str(), database, massStyleKind(), name.c_str()));
  return data.toDataObject();
}

std::string toolKey()
{
  return std::string("Tools\\") + kyGuidText(kQorDemoMassElemToolClass);
}

} // namespace

bool QorDemoMassElemTool::createHeldObject()
{
  // Made once: a second call keeps the object and the sizes already set in it.
  if (!mHeld) {
    CComPtr<CComObject<QorDemoMassElemObject>> held = CComObject<QorDemoMassElemObject>::create();
    held->ownBox();
    mHeld = held->GetUnknown();
  }
  return true;
}

bool QorDemoMassElemTool::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  heldObject = mHeld;
  return mHeld != nullptr;
}

bool QorDemoMassElemTool::entityClass(const KyRxClass*& cls)
{
  cls = QorDbMassElem::desc();
  return cls != nullptr;
}

HRESULT QorDemoMassElemTool::loadFromXml(pugi::xml_node node)
{
  if (const HRESULT hr = QorToolGeo::loadFromXml(node); FAILED(hr))
    return hr;
  QorDemoMassElemObject* box = boxOf(mHeld);
  // With no box held there is nowhere to put sizes, so the base class's settings are all that is
  // loaded and the load succeeds.
  if (!box)
    return S_OK;
  QorToolXmlAccess xml(node, QorDbMassElem::desc());
  // All sizes are read before any is taken: one that is no length refuses
  // the load and the tool keeps every size it had.
  double sizes[3];
  bool named[3];
  for (int i = 0; i < 3; ++i) {
    const HRESULT hr = xml.getValue(kSizeNames[i], sizes[i], true);
    named[i] = hr != E_FAIL; // a size not named is not carried
    if (named[i] && FAILED(hr))
      return hr;
  }
  for (int i = 0; i < 3; ++i) {
    if (!named[i])
      continue;
    // setSize refuses zero, negative and non-finite values. With 0 for Width the load is marked
    // failed, Width stays as it was, and the loop still goes on to Depth and Height.
    if (FAILED(box->setSize(i, sizes[i])))
      setLoadFailed();
    addPropertyId(i + 1);
  }
  return S_OK;
}

HRESULT QorDemoMassElemTool::saveToXml(pugi::xml_node node)
{
  if (const HRESULT hr = QorToolGeo::saveToXml(node); FAILED(hr))
    return hr;
  QorDemoMassElemObject* box = boxOf(mHeld);
  if (!box)
    return S_OK;
  QorToolXmlAccess xml(node, QorDbMassElem::desc());
  for (int i = 0; i < 3; ++i) {
    double size = 0;
    // A flagged size, or one the box can't give, is left out of the XML without failing the save.
    // Flags go by property id, 1 to 3, while the box goes by index, 0 to 2.
    if (isPropertyFlagged(i + 1) || FAILED(box->size(i, size)))
      continue;
    if (HRESULT hr = xml.setValue(kSizeNames[i], size, true); FAILED(hr))
      return hr;
  }
  return S_OK;
}

HRESULT QorDemoMassElemTool::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t,
                                       std::int32_t)
{
  return qorSendCommandToDocument("QorMassElemAdd Box", document()) ? S_OK : E_FAIL;
}

void qorDemoRegisterTools()
{
  qorDemoRegisterMassElemObject();
  qorDemoRegisterLayoutTools();
  kyComRegisterClass(
      kQorDemoMassElemToolClass, "QorPanelsDemo.MassElemTool", [](REFIID iid, void** out) {
        return CComObject<QorDemoMassElemStockTool>::create()->QueryInterface(iid, out);
      });
  kytcRegisterToolClass(kQorDemoMassElemToolClass, kDemoModuleName, kToolClassName);
  // These two values are written only when the panels application is there; the other
  // registrations go ahead without it.
  if (QorPanelsApp* panels = qorPanelsApp()) {
    panels->generalRegistryInfo()->setString(toolKey(), "AppName", kDemoModuleName);
    panels->generalRegistryInfo()->setString(toolKey(), "ClassName", kToolClassName);
  }
  qorStyleRegister().registerStyleDictionary(
      qorDemoText(kMassStylesCategory), QorDictMassElemStyle::kName, QorDbMassElem::desc(),
      QorDbMassElemStyle::desc(), QorDictMassElemStyle::desc(), 0);
  kytcSetStyleDragMaker(dragMassStyle);
}

namespace {

/// Forgets the documents' records of the module's tools: their code goes
/// with the module.
void forgetRecordedTools()
{
  QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorPanelsDocReactor* map = services ? services->docReactor() : nullptr;
  if (!map)
    return;
  const auto ours = [](IUnknown* tool) {
    CComPtr<IKymoTool> kymoTool = kyComQuery<IKymoTool>(tool);
    auto* base = static_cast<QorToolBase*>(kymoTool.p);
    return base && (base->isKindOf(QorDemoMassElemTool::desc()) || qorDemoIsLayoutTool(base));
  };
  for (KyApDocument* document : kyDocManagerPtr()->documents()) {
    CComPtr<IUnknown> tool;
    // A record is cleared only when its tool is one of this module's; other tools stay pending or
    // running.
    if (SUCCEEDED(map->getPendingTool(document, &tool)) && ours(tool))
      map->setPendingTool(document, nullptr);
    // Lets go of the pending tool before the same pointer receives the running one.
    tool.Release();
    if (SUCCEEDED(map->getRunningTool(document, &tool)) && ours(tool))
      map->setRunningTool(document, nullptr);
  }
}

} // namespace

void qorDemoUnregisterTools()
{
  // Palette tools and document records go first, while the classes are still registered. The drag
  // maker is cleared as well because it points at a function in this module.
  kytcPalette().removeToolsOf(kQorDemoMassElemToolClass);
  forgetRecordedTools();
  kytcSetStyleDragMaker(nullptr);
  qorStyleRegister().unregisterStyleDictionary(QorDictMassElemStyle::kName);
  kyComUnregisterClass(kQorDemoMassElemToolClass);
  qorDemoUnregisterLayoutTools();
  qorDemoUnregisterMassElemObject();
}
