// QorToolBaseTest.cpp - a tool as the palette uses it: made by name, loaded
// and saved, run, edited on the property palette, and let go.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <utility>

#include "KyComRegistry.h"
#include "KyPiDynamicProperty.h"
#include "KyPpPaletteSet.h"
#include "KyPpPropertyPalette.h"
#include "KyRxClass.h"
#include "KyTcCatalogItem.h"
#include "KyUiHostWindows.h"
#include "KyWinDriver.h"
#include "KyWinMenu.h"
#include "QorCommonResources.h"
#include "QorDbEntity.h"
#include "QorDbMassElem.h"
#include "QorGeTolerance.h"
#include "QorToolTestSupport.h"

namespace {

using QorToolBaseTest = QorToolPaletteTest;

// The standard id of IDispatch. The tool is expected to answer it with the same pointer as
// IUnknown.
constexpr IID kIidDispatch = {
    0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

TEST_F(QorToolBaseTest, MadeByNameItAnswersItsInterfacesAndCountsItsReferences)
{
  KyRxClass* cls = kyrxFindClass("QorDemoMassElemTool");
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(cls->isDerivedFrom(QorToolBase::desc()));
  QorToolBase* tool = QorToolBase::cast(cls->create());
  ASSERT_NE(tool, nullptr);
  // The class's factory hands the tool out with no references, so a caller must take one before
  // any matching release.
  EXPECT_EQ(tool->referenceCount(), 0u);
  void* unknown = nullptr;
  void* dispatch = nullptr;
  void* own = nullptr;
  void* drop = nullptr;
  // Starts as a non-null value to show that a refused query sets its output to null.
  void* other = reinterpret_cast<void*>(1);
  ASSERT_EQ(tool->QueryInterface(IID_IUnknown, &unknown), S_OK);
  EXPECT_EQ(tool->QueryInterface(kIidDispatch, &dispatch), S_OK);
  EXPECT_EQ(tool->QueryInterface(IKymoTool::iid, &own), S_OK);
  EXPECT_EQ(tool->QueryInterface(IDropTarget::iid, &drop), S_OK);
  EXPECT_EQ(tool->QueryInterface(IKyTcCatalogItem::iid, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  // COM identity: IUnknown is reached through IKymoTool, so the dispatch and tool interfaces share
  // one address, while IDropTarget is a base of its own.
  EXPECT_EQ(unknown, static_cast<IKymoTool*>(tool));
  EXPECT_EQ(dispatch, unknown);
  EXPECT_EQ(own, unknown);
  EXPECT_EQ(drop, static_cast<IDropTarget*>(tool));
  // Four queries succeeded and the refused one added nothing, so this reference is the fifth.
  EXPECT_EQ(tool->AddRef(), 5u);
  // The releases return 4, 3, 2 and 1. The one after the loop returns 0 and ends the tool, which
  // must not be used from there on.
  for (ULONG left = 4; left > 0; --left)
    EXPECT_EQ(tool->Release(), left);
  EXPECT_EQ(tool->Release(), 0u);
}

TEST_F(QorToolBaseTest, ALengthSavedInMillimetresLoadsAsInchesAndTheUnnamedSizesStayUncarried)
{
  // The drawing's unit is set before the load, because lengths are converted into it: 25.4 mm
  // becomes 1 inch.
  setDrawingUnit(QorLinearUnit::kInches);
  std::string why;
  IKymoTool* tool =
      loadTool("<QorDbMassElem><Width>25.4</Width></QorDbMassElem><Units>mm</Units>", why);
  ASSERT_NE(tool, nullptr) << why;
  // A flagged property is one the tool does not carry. Only the sizes named in the XML lose the
  // flag, so id 1 is clear while 2 and 3 are set.
  EXPECT_FALSE(base(tool)->isPropertyFlagged(1));
  EXPECT_TRUE(base(tool)->isPropertyFlagged(2)) << "Depth was not named";
  EXPECT_TRUE(base(tool)->isPropertyFlagged(3));
  std::set<DISPID> ids;
  std::set<IUnknown*> objects;
  ASSERT_TRUE(base(tool)->carriedProperties(ids, objects));
  EXPECT_EQ(ids, std::set<DISPID>{1}) << "only the named size is applied";
  const std::string first = saved(tool);
  // The save writes the drawing's unit, not the millimetres of the loaded data, and leaves out the
  // sizes that are not carried.
  EXPECT_EQ(first,
            "<Data><QorDbMassElem><Width>1</Width></QorDbMassElem><Units>inch</Units></Data>");
  EXPECT_EQ(saved(tool), first) << "a second save writes the same";
  // Saving must not clear the flags, or the next run would also apply sizes the user never chose.
  EXPECT_TRUE(base(tool)->isPropertyFlagged(2)) << "still not carried after the saves";
}

TEST_F(QorToolBaseTest, AMalformedLengthIsRefusedAndTheToolKeepsItsValue)
{
  setDrawingUnit(QorLinearUnit::kInches);
  std::string why;
  IKymoTool* tool = loadTool("<QorDbMassElem><Width>2.5</Width></QorDbMassElem>", why);
  ASSERT_NE(tool, nullptr) << why;
  pugi::xml_document doc;
  pugi::xml_node data = doc.append_child("Data");
  pugi::xml_node sizes = data.append_child("QorDbMassElem");
  // The valid width comes before the malformed height. If values were applied as they are read,
  // the tool would be left with a width of 7.
  sizes.append_child("Width").text() = "7";
  sizes.append_child("Height").text() = "2,5cm";
  EXPECT_EQ(tool->load(data), DISP_E_TYPEMISMATCH);
  // Still 2.5: a refused load changes nothing, not even the settings that were well formed.
  EXPECT_EQ(saved(tool),
            "<Data><QorDbMassElem><Width>2.5</Width></QorDbMassElem><Units>inch</Units></Data>");
  // The same kind of error in a whole palette file fails the palette's load, and the entry made
  // earlier must stay in place.
  EXPECT_FALSE(
      kytcPalette().load(paletteFile("<QorDbMassElem><Width>x</Width></QorDbMassElem>"), why));
  EXPECT_NE(why.find("its settings were refused"), std::string::npos) << why;
  EXPECT_EQ(kytcPalette().entry(1)->tool.p, tool) << "the palette kept what it had";
}

TEST_F(QorToolBaseTest, ASettingTheHeldObjectRefusesStopsTheToolUntilItLoadsAgain)
{
  std::string why;
  IKymoTool* tool = loadTool("<QorDbMassElem><Width>-1</Width></QorDbMassElem>", why);
  // The text -1 is a well-formed number, so the load succeeds. The held object refuses the value,
  // and the tool only records that in its failure flags.
  ASSERT_NE(tool, nullptr) << why;
  EXPECT_EQ(base(tool)->loadFailureFlags(), 1u);
  testing::internal::CaptureStdout();
  // The answer to the message box has to be queued before execute, which shows the box and waits
  // for it.
  KyWinScript().answer("ok");
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_ABORT);
  // The driver is reset so the scripted answer does not carry over into later steps.
  KyWinDriver::instance().reset();
  EXPECT_NE(testing::internal::GetCapturedStdout().find(
                "message box \"kymo\": The tool could not take all of its settings"),
            std::string::npos);
  // The tool stops before sending its command, so the drawing receives no text.
  EXPECT_FALSE(mDocument->hasQueuedText());
  pugi::xml_document doc;
  pugi::xml_node data = doc.append_child("Data");
  data.append_child("QorDbMassElem").append_child("Width").text() = "3";
  // A load whose settings are all accepted clears the recorded failure, and the same tool runs
  // again.
  ASSERT_EQ(tool->load(data), S_OK);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  ASSERT_TRUE(mDocument->hasQueuedText());
  EXPECT_EQ(mDocument->takeQueuedText(), "QorMassElemAdd Box\n");
}

TEST_F(QorToolBaseTest, EditingShowsTheHeldObjectOnThePropertyPalette)
{
  std::string why;
  ASSERT_NE(loadTool("<QorDbMassElem><Width>2</Width></QorDbMassElem>", why), nullptr) << why;
  // The queued command gives the drawing something to cancel. It is taken off the queue first
  // below, and what follows is the text sent by the edit.
  kyDocManagerPtr()->sendStringToExecute(mDocument, "LINE\n", false);
  ASSERT_EQ(kytcPalette().beginEdit(1), S_OK);
  ASSERT_TRUE(mDocument->hasQueuedText());
  mDocument->takeQueuedText();
  ASSERT_TRUE(mDocument->hasQueuedText());
  // The two characters are Ctrl+C sent twice, the usual way to cancel a command from any nested
  // prompt.
  EXPECT_EQ(mDocument->takeQueuedText(), "\x03\x03") << "what the drawing waited for is cancelled";
  const std::string shown = kyppDump(kyppRows());
  EXPECT_NE(shown.find("Width"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Height"), std::string::npos) << shown;
  QorToolBase* tool = base(kytcPalette().entry(1)->tool);
  EXPECT_TRUE(tool->stateFlags() & QorToolBase::kEditing);
  CComPtr<IUnknown> found;
  ASSERT_TRUE(qorFindDocumentTool(found, mDocument));
  EXPECT_EQ(found.p, static_cast<IKymoTool*>(tool)) << "the edited tool of its drawing";
  ASSERT_EQ(kytcPalette().endEdit(1), S_OK);
  EXPECT_FALSE(tool->stateFlags() & QorToolBase::kEditing);
  // Ending the edit must also withdraw the tool's object from the palette. Otherwise the palette
  // would go on showing an object that is no longer edited.
  EXPECT_EQ(kyedGetIUnknownForCurrentCommand(), nullptr);
}

/// The objects of a one-dimensional array of IUnknown.
std::vector<IUnknown*> objectsOf(const VARIANT& array)
{
  std::vector<IUnknown*> objects;
  std::int32_t lower = 0;
  // With an upper bound below the lower one, the loop does not run if the bounds cannot be read.
  std::int32_t upper = -1;
  SafeArrayGetLBound(array.parray, 1, &lower);
  SafeArrayGetUBound(array.parray, 1, &upper);
  for (std::int32_t i = lower; i <= upper; ++i) {
    // SafeArrayGetElement adds a reference, which the smart pointer drops after each pass. The
    // returned pointers are borrowed and good only while the array lives.
    CComPtr<IUnknown> object;
    SafeArrayGetElement(array.parray, &i, &object);
    objects.push_back(object.p);
  }
  return objects;
}

TEST_F(QorToolBaseTest, ThePaletteIsGivenTheHeldObjectAndTheExtensionsOfItsClasses)
{
  CComPtr<IKymoTool> tool = makeTool();
  ASSERT_TRUE(tool);
  CComVariant objects;
  CComVariant extensions;
  EXPECT_EQ(tool->getPropertySources(&objects, &extensions), E_FAIL) << "nothing held yet";
  pugi::xml_document doc;
  // An empty data node is enough to make the held object. No setting is needed for the palette to
  // have something to show.
  ASSERT_EQ(tool->load(doc.append_child("Data")), S_OK);
  ASSERT_EQ(tool->getPropertySources(&objects, &extensions), S_OK);
  ASSERT_EQ(objects.vt, VT_ARRAY | VT_UNKNOWN);
  CComPtr<IUnknown> held;
  ASSERT_TRUE(base(tool)->propertyStateInterface(held, false));
  EXPECT_EQ(objectsOf(objects), std::vector<IUnknown*>{held.p});
  // The extensions are nested: the outer array holds variants, and the one read here is itself an
  // array of objects for the held object.
  ASSERT_EQ(extensions.vt, VT_ARRAY | VT_VARIANT);
  const std::int32_t first = 0;
  CComVariant inner;
  SafeArrayGetElement(extensions.parray, &first, &inner);
  ASSERT_EQ(inner.vt, VT_ARRAY | VT_UNKNOWN);
  std::vector<IUnknown*> wanted;
  // Builds the expected order by walking from the entity class up through its parents and taking
  // the property manager of each.
  for (const KyRxClass* cls = QorDbMassElem::desc(); cls; cls = cls->myParent())
    wanted.push_back(kyppPropertyManager(cls).p);
  EXPECT_EQ(objectsOf(inner), wanted) << "the entity class first, then its parents";
}

/// A dynamic property of every entity that keeps a not-carried flag per
/// held object, as the palette's properties do.
class FlaggedProperty : public IDynamicProperty2, public IKyPiPropertyState {
public:
  using Interfaces = KyInterfaces<IDynamicProperty2, IKyPiPropertyState>;
  HRESULT GetGUID(GUID*) override { return E_NOTIMPL; }
  HRESULT GetDisplayName(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetCategoryName(BSTR*) override { return E_NOTIMPL; }
  HRESULT IsPropertyEnabled(IUnknown*, std::int32_t*) override { return E_NOTIMPL; }
  HRESULT IsPropertyReadOnly(std::int32_t*) override { return E_NOTIMPL; }
  HRESULT GetDescription(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetCurrentValueType(VARTYPE*) override { return E_NOTIMPL; }
  HRESULT GetCurrentValueData(IUnknown*, VARIANT*) override { return E_NOTIMPL; }
  HRESULT SetCurrentValueData(IUnknown*, const VARIANT) override { return E_NOTIMPL; }
  HRESULT Connect(IDynamicPropertyNotify2*) override { return S_OK; }
  HRESULT Disconnect() override { return S_OK; }
  HRESULT GetNotCarried(const VARIANT key, std::int32_t* notCarried) override
  {
    // The key must be an object. The held object itself is the key, so one property can serve
    // several tools without mixing their flags.
    if (key.vt != VT_UNKNOWN)
      return E_INVALIDARG;
    *notCarried = flags[key.punkVal];
    return S_OK;
  }
  HRESULT SetNotCarried(const VARIANT key, std::int32_t notCarried) override
  {
    if (key.vt != VT_UNKNOWN)
      return E_INVALIDARG;
    // An object never seen before reads as 0, that is, as carried, because looking it up in the
    // map creates a zero entry.
    flags[key.punkVal] = notCarried;
    return S_OK;
  }
  // Keys are plain pointers without references, so the map does not keep held objects alive.
  std::map<IUnknown*, std::int32_t> flags;
};

TEST_F(QorToolBaseTest, ADynamicPropertyOfAParentClassIsFlaggedUnderTheHeldObject)
{
  auto made = CComObject<FlaggedProperty>::create();
  IDynamicProperty2* property = made.p;
  // The property is added to a parent of the tool's entity class, so the tool finds it only by
  // going up the class chain.
  ASSERT_EQ(kyppPropertyManager(QorDbEntity::desc())->AddProperty(property), S_OK);
  // The property manager outlives the test, so a guard takes the property out again even when an
  // ASSERT leaves early. It is declared after "made" and so runs while the property still exists.
  struct Added {
    IDynamicProperty2* property;
    ~Added() { kyppPropertyManager(QorDbEntity::desc())->RemoveProperty(property); }
  } added{property};
  CComPtr<IKymoTool> tool = makeTool();
  ASSERT_TRUE(tool);
  // The flag is stored under the held object, so without one there is no key and the call fails.
  EXPECT_EQ(base(tool)->setPropertyObjectFlag(property, true), E_FAIL) << "nothing held yet";
  EXPECT_FALSE(base(tool)->isPropertyObjectFlagged(property));
  pugi::xml_document doc;
  ASSERT_EQ(tool->load(doc.append_child("Data")), S_OK);
  CComPtr<IUnknown> held;
  ASSERT_TRUE(base(tool)->propertyStateInterface(held, false));
  EXPECT_TRUE(base(tool)->isPropertyObjectFlagged(property)) << "the XML did not name it";
  EXPECT_NE(made->flags[held.p], 0) << "kept under the held object";
  std::set<DISPID> ids;
  std::set<IUnknown*> objects;
  base(tool)->carriedProperties(ids, objects);
  EXPECT_FALSE(objects.count(property));
  // Recording the property clears its flag, and carriedProperties lists it from then on.
  base(tool)->addPropertyObject(property);
  EXPECT_FALSE(base(tool)->isPropertyObjectFlagged(property));
  base(tool)->carriedProperties(ids, objects);
  EXPECT_TRUE(objects.count(property)) << "carried once recorded";
  // A null property is simply not flagged, while trying to set its flag is an error.
  EXPECT_FALSE(base(tool)->isPropertyObjectFlagged(nullptr));
  EXPECT_EQ(base(tool)->setPropertyObjectFlag(nullptr, true), E_FAIL);
}

/// A tool whose load throws what it is told to; counts its releases and
/// keeps what the host hands its hooks.
class QorThrowingTool : public QorToolBase {
public:
  std::function<void()> onLoad;
  // Static, so the count can still be read after the tool that raised it is gone.
  static inline int released = 0;
  // Reports success without making anything, so the tool can count as attached with no entity in
  // the drawing.
  bool createHeldObject() override { return true; }
  bool releaseHeldObject() override
  {
    ++released;
    return true;
  }
  HRESULT loadFromXml(pugi::xml_node) override
  {
    if (onLoad)
      onLoad();
    return S_OK;
  }
  HRESULT saveToXml(pugi::xml_node) override { return S_OK; }
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t low, std::int16_t high,
                    std::int32_t) override
  {
    // Keeps both halves for comparison. The base splits the host's third value before it calls
    // this hook.
    halves = {low, high};
    return S_OK;
  }
  HRESULT onPropertiesAttached() override { return S_OK; }
  HRESULT onBuildContextMenu(std::int32_t, HMENU, UINT firstId, UINT, std::int32_t*) override
  {
    menuFirstId = firstId;
    return S_OK;
  }
  std::pair<std::int16_t, std::int16_t> halves;
  UINT menuFirstId = 0;
};

TEST_F(QorToolBaseTest, WhatAToolThrowsComesBackAsItsResult)
{
  CComPtr<IKymoTool> tool;
  auto* made = new QorThrowingTool;
  made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&tool));
  pugi::xml_document doc;
  pugi::xml_node data = doc.append_child("Data");
  // An exception with a result of its own keeps it, running out of memory has a fixed one, and the
  // rest become E_FAIL, even a thrown int. An exception must not cross the COM boundary to the
  // host.
  const struct {
    const char* name;
    std::function<void()> thrower;
    HRESULT want;
  } cases[] = {
      {"com", [] { throw _com_error(E_ACCESSDENIED); }, E_ACCESSDENIED},
      {"memory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
      {"standard", [] { throw std::runtime_error("x"); }, E_FAIL},
      {"other", [] { throw 3; }, E_FAIL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One tool serves all the cases, so each caught exception must also leave it able to load
    // again.
    made->onLoad = c.thrower;
    EXPECT_EQ(tool->load(data), c.want);
  }
}

TEST_F(QorToolBaseTest, TheHostsValuesReachTheHooksAsTheToolPassesThem)
{
  CComPtr<IKymoTool> tool;
  auto* made = new QorThrowingTool;
  made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&tool));
  // The low half 0xFFFF reads as -1. The high half 0x8001 is 32769, which as a signed 16-bit
  // number is 32769 - 65536 = -32767.
  ASSERT_EQ(tool->execute(0, 0, static_cast<std::int32_t>(0x8001FFFFu), 0), S_OK);
  EXPECT_EQ(made->halves, (std::pair<std::int16_t, std::int16_t>{-1, -32767}))
      << "the third value as two signed halves";
  CComPtr<IUnknown> recorded;
  ASSERT_TRUE(qorFindDocumentTool(recorded, mDocument));
  EXPECT_EQ(recorded.p, tool.p) << "a tool that ran is its drawing's tool";
  HMENU menu = ::CreatePopupMenu();
  std::int32_t extra = 0;
  ASSERT_EQ(tool->buildContextMenu(0, menu, 100, 900, &extra), S_OK);
  EXPECT_EQ(made->menuFirstId, 100u);
  // The first id becomes 100 + 512 = 612, still below the host's last id of 900. The shift keeps
  // the ids of the two menu kinds apart.
  ASSERT_EQ(tool->buildContextMenu(1, menu, 100, 900, &extra), S_OK);
  EXPECT_EQ(made->menuFirstId, 612u) << "menu kind 1 starts 512 higher";
  ::DestroyMenu(menu);
}

TEST_F(QorToolBaseTest, TheToolBeingEditedIsFoundBeforeTheOneThatLastRan)
{
  std::string why;
  IKymoTool* edited = loadTool("<QorDbMassElem><Width>2</Width></QorDbMassElem>", why);
  ASSERT_NE(edited, nullptr) << why;
  CComPtr<IKymoTool> ran;
  auto* made = new QorThrowingTool;
  made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&ran));
  // Running the second tool records it for the drawing. Editing the first must then take
  // precedence without erasing that record.
  ASSERT_EQ(ran->execute(0, 0, 0, 0), S_OK);
  ASSERT_EQ(kytcPalette().beginEdit(1), S_OK);
  CComPtr<IUnknown> found;
  ASSERT_TRUE(qorFindDocumentTool(found, mDocument));
  EXPECT_EQ(found.p, edited);
  ASSERT_EQ(kytcPalette().endEdit(1), S_OK);
  // With the edit over, the lookup falls back to the tool that last ran. A null document stands
  // for the current one.
  ASSERT_TRUE(qorFindDocumentTool(found, nullptr)) << "the current drawing's";
  EXPECT_EQ(found.p, ran.p);
}

/// The shared service as far as it keeps the modes of classes.
class ClassModes : public IQorCommonResourcesService {
public:
  using Interfaces = KyInterfaces<IQorCommonResourcesService>;
  HRESULT userLeft(BSTR) override { return S_OK; }
  HRESULT classFlags(BSTR, std::int32_t* flags) override
  {
    *flags = 0;
    return S_OK;
  }
  HRESULT getClassMode(BSTR name, std::int32_t* mode) override
  {
    *mode = modes[std::u16string(kyBstrView(name))];
    return S_OK;
  }
  HRESULT setClassMode(BSTR name, std::int32_t mode, KyDbDatabase*) override
  {
    modes[std::u16string(kyBstrView(name))] = mode;
    return S_OK;
  }
  HRESULT getCurrentClass(KyDbDatabase*, BSTR* name, std::int32_t* kind) override
  {
    *name = SysAllocStringLen(current.data(), static_cast<UINT>(current.size()));
    *kind = currentKind;
    return S_OK;
  }
  std::map<std::u16string, std::int32_t> modes;
  std::u16string current;
  // Kind 1 means that no current class is named, so tests that leave it alone have only the tool's
  // own class to restore.
  std::int32_t currentKind = 1;
};

/// Registers the class-mode service for a test; the last one made is `made`.
struct ClassModesService {
  ClassModesService()
  {
    kyComRegisterClass(kQorCommonResourcesServiceClsid, "", [](REFIID iid, void** out) {
      auto service = CComObject<ClassModes>::create();
      // A borrowed pointer: it is good only while someone else holds the service, and stays null
      // until the service is first requested.
      made = service.p;
      return service->QueryInterface(iid, out);
    });
  }
  ~ClassModesService()
  {
    // The class is unregistered first and the shared instance released after it, so a later test
    // cannot be served by this one.
    kyComUnregisterClass(kQorCommonResourcesServiceClsid);
    qorReleaseCommonResources();
  }
  static inline ClassModes* made = nullptr;
};

TEST_F(QorToolBaseTest, EditingPutsTheClassInItsPaletteModeAndTheModeItHadBackAfter)
{
  ASSERT_EQ(kyComRegisterClass(kQorCommonResourcesServiceClsid, "",
                               [](REFIID iid, void** out) {
                                 return CComObject<ClassModes>::create()->QueryInterface(iid, out);
                               }),
            S_OK);
  // The guard undoes the registration on every way out, including a failed ASSERT in the loop.
  struct Unregister {
    ~Unregister()
    {
      kyComUnregisterClass(kQorCommonResourcesServiceClsid);
      qorReleaseCommonResources();
    }
  } unregister;
  CComPtr<IQorCommonResourcesService> shared;
  ASSERT_TRUE(qorGetCommonResources(shared, true));
  const CComBSTR name = CComBSTR::fromUtf8(QorDbMassElem::desc()->name());
  const auto mode = [&] {
    // Starts at -1, which is none of the modes used here, so a call that writes nothing is
    // noticed.
    std::int32_t value = -1;
    shared->getClassMode(name, &value);
    return value;
  };
  // Mode 0, the service's first, comes back like any other.
  for (const std::int32_t before : {2, 0}) {
    SCOPED_TRACE(before);
    ASSERT_EQ(shared->setClassMode(name, before, mDocument->database()), S_OK);
    std::string why;
    IKymoTool* tool = loadTool("<QorDbMassElem><Width>2</Width></QorDbMassElem>", why);
    ASSERT_NE(tool, nullptr) << why;
    // Loading puts the class in its palette mode for a while, as attaching the properties needs
    // it, and must leave no trace of that.
    EXPECT_EQ(mode(), before) << "a load gives back the mode it found";
    saved(tool);
    EXPECT_EQ(mode(), before) << "so does a save";
    ASSERT_EQ(kytcPalette().beginEdit(1), S_OK);
    // Unlike a load or a save, an edit keeps mode 4 until it ends.
    EXPECT_EQ(mode(), 4) << "while the palette shows the tool";
    ASSERT_EQ(kytcPalette().endEdit(1), S_OK);
    EXPECT_EQ(mode(), before);
  }
}

TEST_F(QorToolBaseTest, TheLastReleaseOfAnAttachedToolDetachesItFirst)
{
  auto* made = new QorThrowingTool;
  // The test holds the only reference by hand, so the release below is certain to be the last.
  made->AddRef();
  pugi::xml_document doc;
  ASSERT_EQ(made->load(doc.append_child("Data")), S_OK);
  EXPECT_TRUE(made->stateFlags() & QorToolBase::kAttached);
  QorThrowingTool::released = 0;
  EXPECT_EQ(made->Release(), 0u);
  // The held object is let go through a virtual method. That has to happen before destruction
  // starts, since a call from the base's destructor would no longer reach the derived class.
  EXPECT_EQ(QorThrowingTool::released, 1);
}

TEST_F(QorToolBaseTest, AToolMadeWithoutADocumentHasNoDrawingAndSaysItDidNotRun)
{
  // The documents are closed before the tool is made, because a tool takes its document when it is
  // created.
  kyDocManagerPtr()->closeAll();
  CComPtr<IKymoTool> tool = makeTool();
  ASSERT_TRUE(tool);
  EXPECT_EQ(base(tool)->database(), nullptr);
  // Attaching needs a drawing, and its absence is reported as an error, not passed over.
  EXPECT_EQ(base(tool)->attachProperties(true, true), E_POINTER);
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_FAIL) << "nothing to send the command to";
}

TEST_F(QorToolBaseTest, AToolWhoseDocumentClosedForgetsItAndSaysItDidNotRun)
{
  CComPtr<IKymoTool> tool = makeTool();
  ASSERT_TRUE(tool);
  pugi::xml_document doc;
  ASSERT_EQ(tool->load(doc.append_child("Data")), S_OK);
  ASSERT_EQ(base(tool)->database(), mDocument->database());
  ASSERT_EQ(kyDocManagerPtr()->closeDocument(mDocument), Kymo::eOk);
  // The second document gives the tool a wrong place to run in. Without it, the tool could fail
  // merely because there was no document at all.
  KyApDocument* other = kyDocManagerPtr()->newDocument();
  EXPECT_EQ(base(tool)->document(), nullptr);
  EXPECT_EQ(base(tool)->database(), nullptr);
  EXPECT_FALSE(base(tool)->stateFlags() & QorToolBase::kAttached) << "the held object let go";
  EXPECT_EQ(tool->execute(0, 0, 0, 0), E_FAIL);
  EXPECT_FALSE(other->hasQueuedText()) << "not run in another drawing: " << other->takeQueuedText();
  // The fixture's pointer still named the closed document, so it is moved to the open one for the
  // steps that follow the test.
  mDocument = other;
}

TEST_F(QorToolBaseTest, NullArgumentsAreRefused)
{
  CComPtr<IKymoTool> tool = makeTool();
  ASSERT_TRUE(tool);
  std::int32_t value = 0;
  // Saving and loading differ for a null node: a save has nowhere to write and fails, while a load
  // treats the node as one without settings and succeeds.
  EXPECT_EQ(tool->save(pugi::xml_node()), E_NOINTERFACE);
  EXPECT_EQ(tool->load(pugi::xml_node()), S_OK);
  EXPECT_EQ(tool->setCatalogItem(nullptr), E_NOINTERFACE);
  EXPECT_EQ(tool->getStockToolObject(nullptr), E_POINTER);
  IUnknown* stock = nullptr;
  EXPECT_EQ(tool->getStockToolObject(&stock), E_NOINTERFACE) << "made without a stock tool";
  EXPECT_EQ(tool->buildContextMenu(0, nullptr, 1, 2, &value), E_POINTER);
  EXPECT_EQ(tool->queryValue(0, nullptr), E_POINTER);
  EXPECT_EQ(tool->acceptObject(nullptr, &value, &value), E_POINTER);
  EXPECT_EQ(tool->copyDependencies(nullptr), E_POINTER);
  EXPECT_EQ(tool->getToolObject(nullptr), E_POINTER);
  EXPECT_EQ(tool->getDropTarget(nullptr), E_POINTER);
  // Starts at 7 to show that the 0 is written by the call.
  std::int32_t kind = 7;
  EXPECT_EQ(tool->getToolKind(&kind), S_OK);
  EXPECT_EQ(kind, 0);
}

/// A catalog item with nothing to tell; only its references count.
class SilentCatalogItem : public IKyTcCatalogItem {
public:
  using Interfaces = KyInterfaces<IKyTcCatalogItem>;
  HRESULT GetID(GUID*) override { return E_NOTIMPL; }
  HRESULT GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT SetName(BSTR) override { return E_NOTIMPL; }
  HRESULT GetDescription(BSTR*) override { return E_NOTIMPL; }
  HRESULT SetDescription(BSTR) override { return E_NOTIMPL; }
  HRESULT SetImage(std::int32_t, std::int32_t, IUnknown*) override { return E_NOTIMPL; }
  HRESULT GetImage(IUnknown**) override { return E_NOTIMPL; }
  HRESULT GetCustomData(pugi::xml_node*) override { return E_NOTIMPL; }
  HRESULT GetRefresh(VARIANT_BOOL*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT SetRefresh(VARIANT_BOOL, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT GetSource(BSTR*, GUID*) override { return E_NOTIMPL; }
  HRESULT SetSource(BSTR, const GUID&) override { return E_NOTIMPL; }
};

/// The references an object holds at the moment.
ULONG referencesOf(IUnknown* object)
{
  // Release returns the count left after it, so the pair reads the count without changing it. The
  // caller must hold a reference, or the release would destroy the object.
  object->AddRef();
  return object->Release();
}

TEST_F(QorToolBaseTest, HooksAToolLeavesAloneAnswerNotImplementedAndKeepNoReference)
{
  CComPtr<IKymoTool> tool;
  auto* made = new QorThrowingTool; // supplies none of the hooks below
  made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&tool));
  auto item = CComObject<SilentCatalogItem>::create();
  IUnknown* unknown = static_cast<IKyTcCatalogItem*>(item.p);
  const ULONG before = referencesOf(unknown);
  // Starts true, so the false below shows that the tool resets the answer before it asks the hook.
  VARIANT_BOOL ok = VARIANT_TRUE;
  EXPECT_EQ(tool->checkCatalogItem(unknown, 3, &ok), E_NOTIMPL);
  EXPECT_EQ(ok, VARIANT_FALSE) << "an item no hook checked is not taken";
  EXPECT_EQ(referencesOf(unknown), before) << "neither leaked nor let go once too often";
  std::int32_t first = 0;
  std::int32_t second = 0;
  EXPECT_EQ(tool->acceptObject(unknown, &first, &second), E_NOTIMPL);
  EXPECT_EQ(referencesOf(unknown), before);
  // E_NOTIMPL does not mean that nothing happened: the tool stores the item before calling the
  // hook, which accounts for the one extra reference.
  EXPECT_EQ(tool->setCatalogItem(unknown), E_NOTIMPL);
  EXPECT_EQ(referencesOf(unknown), before + 1) << "the tool keeps its own item, once";
  auto other = CComObject<FlaggedProperty>::create();
  ok = VARIANT_TRUE;
  EXPECT_EQ(tool->checkCatalogItem(static_cast<IDynamicProperty2*>(other.p), 3, &ok), E_NOINTERFACE)
      << "not a catalog item";
  // Here the answer stays true: an object that is no catalog item is turned away before the output
  // is touched.
  EXPECT_EQ(ok, VARIANT_TRUE);

  EXPECT_EQ(tool->takeText(nullptr), E_POINTER);
  EXPECT_EQ(tool->takeText(u"Box"), E_NOTIMPL);
  // A real window is needed, so the E_NOTIMPL from attachWindow comes from the absent hook and not
  // from a check of the handle.
  const HWND frame = kyedGetKymoFrame()->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(frame));
  EXPECT_EQ(tool->attachWindow(nullptr, unknown), E_POINTER);
  EXPECT_EQ(tool->attachWindow(frame, nullptr), E_POINTER);
  EXPECT_EQ(tool->attachWindow(frame, unknown), E_NOTIMPL);
  EXPECT_EQ(tool->refresh(), E_NOTIMPL);
  std::int32_t answer = 7;
  EXPECT_EQ(tool->queryValue(1, &answer), E_NOTIMPL);
  // The output begins as a live pointer the call does not own. It must be overwritten with null
  // and not released, which the reference count at the end confirms.
  IUnknown* object = unknown;
  EXPECT_EQ(tool->getToolObject(&object), E_NOTIMPL);
  EXPECT_EQ(object, nullptr) << "no stale pointer handed back";
  EXPECT_EQ(referencesOf(unknown), before + 1);
}

TEST_F(QorToolBaseTest, VariantArraysHoldObjectsOrValuesAndGrow)
{
  CComVariant array;
  // A plain value gives an array of variants holding one element, and the append below makes its
  // upper bound 1.
  ASSERT_EQ(qorVariantArrayFromValue(CComVariant(std::int32_t(4)), &array), S_OK);
  EXPECT_EQ(array.vt, VT_ARRAY | VT_VARIANT);
  ASSERT_EQ(qorVariantArrayAppend(CComVariant(std::int32_t(5)), &array), S_OK);
  std::int32_t upper = 0;
  SafeArrayGetUBound(array.parray, 1, &upper);
  EXPECT_EQ(upper, 1);
  const std::int32_t at = 1;
  CComVariant second;
  SafeArrayGetElement(array.parray, &at, &second);
  EXPECT_EQ(second.lVal, 5);
  CComVariant plain(std::int32_t(1));
  // The target has to be an array already. A plain number is not turned into one.
  EXPECT_EQ(qorVariantArrayAppend(CComVariant(std::int32_t(1)), &plain), E_POINTER);
  EXPECT_EQ(qorVariantArrayFromValue(plain, nullptr), E_POINTER);
  // An array of objects takes objects only, and is left as it was otherwise.
  auto item = CComObject<SilentCatalogItem>::create();
  CComVariant object(static_cast<IUnknown*>(static_cast<IKyTcCatalogItem*>(item.p)));
  CComVariant objects;
  ASSERT_EQ(qorVariantArrayFromValue(object, &objects), S_OK);
  EXPECT_EQ(objects.vt, VT_ARRAY | VT_UNKNOWN);
  // An array made from an object has the element type IUnknown, which cannot hold a number. The
  // refusal must come before the array grows, or an empty slot would remain.
  EXPECT_EQ(qorVariantArrayAppend(CComVariant(std::int32_t(5)), &objects), E_INVALIDARG);
  ASSERT_EQ(qorVariantArrayAppend(object, &objects), S_OK);
  SafeArrayGetUBound(objects.parray, 1, &upper);
  EXPECT_EQ(upper, 1) << "the refused value took no place";
}

/// A dynamic property that takes held objects and catalog items, noting
/// each call in order.
class ConnectingProperty : public FlaggedProperty,
                           public IKyPiToolProperty,
                           public IKyTcCatalogItemSink {
public:
  using Interfaces =
      KyInterfaces<IDynamicProperty2, IKyPiPropertyState, IKyPiToolProperty, IKyTcCatalogItemSink>;
  HRESULT ConnectHeldObject(IUnknown* held, const VARIANT editing) override
  {
    return note("connect", held, editing);
  }
  HRESULT DisconnectHeldObject(IUnknown* held, const VARIANT editing) override
  {
    return note("disconnect", held, editing);
  }
  HRESULT SetCatalogItem(IUnknown* item) override
  {
    // The end of an edit is told by a null item, and is noted under a name of its own.
    calls.push_back(item ? "item" : "no item");
    return S_OK;
  }
  std::vector<std::string> calls;
  IUnknown* expectedHeld = nullptr;

private:
  HRESULT note(const char* what, IUnknown* held, const VARIANT& editing)
  {
    if (expectedHeld) { // known once the palette's load made it
      EXPECT_EQ(held, expectedHeld);
    }
    // The number after the name is the editing flag the tool passed, 1 or 0. A variant of another
    // type shows as -1 and fails the comparison.
    calls.push_back(std::string(what) + " " +
                    std::to_string(editing.vt == VT_I4 ? editing.lVal : -1));
    return S_OK;
  }
};

TEST_F(QorToolBaseTest, ThePropertiesOfTheClassChainMeetTheHeldObjectAndTheCatalogItem)
{
  // Declared first and so destroyed last: the property is removed before the class-mode service
  // goes.
  ClassModesService service;
  auto made = CComObject<ConnectingProperty>::create();
  IDynamicProperty2* property = made.p;
  ASSERT_EQ(kyppPropertyManager(QorDbEntity::desc())->AddProperty(property), S_OK);
  struct Added {
    IDynamicProperty2* property;
    ~Added() { kyppPropertyManager(QorDbEntity::desc())->RemoveProperty(property); }
  } added{property};
  std::string why;
  IKymoTool* tool = loadTool("<QorDbMassElem><Width>2</Width></QorDbMassElem>", why);
  ASSERT_NE(tool, nullptr) << why;
  CComPtr<IUnknown> held;
  ASSERT_TRUE(base(tool)->propertyStateInterface(held, false));
  // From here on each call must name this object. During the load it was not yet known, so the
  // property could not check it.
  made->expectedHeld = held;
  const auto step = [&](const char* name, std::function<HRESULT()> run,
                        std::vector<std::string> want) {
    SCOPED_TRACE(name);
    // Clearing the log before the step means that the comparison covers only its own calls, in
    // their order.
    made->calls.clear();
    EXPECT_EQ(run(), S_OK);
    EXPECT_EQ(made->calls, want);
  };
  step("the load attached it", [] { return S_OK; }, {});
  // The load attached the properties already, so the edit only hands them the catalog item.
  step("edit", [&] { return tool->beginEdit(); }, {"item"});
  // Connecting again first undoes the existing connection, so a property never sees two connects
  // in a row. Both calls carry 1 because an edit is under way.
  step("attach while edited", [&] { return tool->connectProperties(); },
       {"disconnect 1", "connect 1"});
  step("edit ends", [&] { return tool->endEdit(1); }, {"no item"});
  // The temporary document lives until the full expression ends, so its node is valid for the
  // whole call. The flag is 0, as the edit is over.
  step("a save detaches", [&] { return tool->save(pugi::xml_document().append_child("Data")); },
       {"disconnect 0"});
  // Attaches the object that the save let go, this time outside an edit, so the flag is 0 again.
  step("a load attaches", [&] { return tool->load(pugi::xml_document().append_child("Data")); },
       {"connect 0"});
}

TEST_F(QorToolBaseTest, ThePropertyScopeGivesTheCurrentClassItsModeBackToo)
{
  ClassModesService service;
  CComPtr<IQorCommonResourcesService> shared;
  ASSERT_TRUE(qorGetCommonResources(shared, true));
  // The pointer is set when the service is created, so it can be read only after the call above
  // has asked for it.
  ClassModes& modes = *ClassModesService::made;
  const std::u16string entity = u"QorDbMassElem";
  const std::u16string other = u"QorDbEntity";
  CComPtr<IKymoTool> tool = makeTool();
  ASSERT_TRUE(tool);
  const struct {
    const char* name;
    std::u16string current;
    std::int32_t kind;
    // The mode the other class should have after the scope: 5 when it was saved and restored, 9
    // when the scope left that class alone.
    std::int32_t otherAfter;
  } cases[] = {
      {"aCurrentClassNamed", other, 0, 5},
      {"kindOneNamesNone", other, 1, 9},
      {"anUnknownClassStandsForNone", u"NoSuchClass", 0, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    modes.modes[entity] = 2;
    modes.modes[other] = 5;
    modes.current = c.current;
    modes.currentKind = c.kind;
    {
      // The inner block ends the scope before the checks below, as the modes are given back by its
      // destructor.
      QorToolPropertyScope scope(base(tool), true);
      EXPECT_EQ(modes.modes[entity], 4);
      // In the first case this 9 is put back to 5. In the other two the scope saved no second
      // class, so the 9 stays.
      modes.modes[other] = 9; // as a command of that class would
    }
    EXPECT_EQ(modes.modes[entity], 2);
    EXPECT_EQ(modes.modes[other], c.otherAfter);
  }
}

/// Counts what the palette set tells its sinks of changed content.
class ContentLog : public IKyPpPaletteSetEvents {
public:
  using Interfaces = KyInterfaces<IKyPpPaletteSetEvents>;
  HRESULT OnPaletteActivated(VARIANT) override { return S_OK; }
  HRESULT OnPaletteRemoved(VARIANT) override { return S_OK; }
  HRESULT OnPaletteAdded(VARIANT) override { return S_OK; }
  HRESULT OnDockingChanged(VARIANT) override { return S_OK; }
  HRESULT OnContentChanged(VARIANT, VARIANT) override
  {
    // Only content changes are counted. The other events are accepted and ignored.
    ++changes;
    return S_OK;
  }
  HRESULT OnShowHide(VARIANT_BOOL) override { return S_OK; }
  int changes = 0;
};

TEST_F(QorToolBaseTest, EditingBesideARunningCommandsObjectHasThePaletteReadItAnew)
{
  auto log = CComObject<ContentLog>::create();
  // The palette is shown before the edits, and the guard below hides it again.
  kyppPaletteSet().put_Visible(VARIANT_TRUE);
  DWORD cookie = 0;
  ASSERT_EQ(kyppPaletteSet().Advise(static_cast<IKyPpPaletteSetEvents*>(log.p), &cookie), S_OK);
  // Also clears the running command's object, which is global and would otherwise reach later
  // tests. It is declared after the log, so the sink is withdrawn while it still exists.
  struct Unadvise {
    DWORD cookie;
    ~Unadvise()
    {
      kyppPaletteSet().Unadvise(cookie);
      kyedSetIUnknownForCurrentCommand(nullptr);
      kyppPaletteSet().put_Visible(VARIANT_FALSE);
    }
  } unadvise{cookie};
  CComPtr<IKymoTool> tool = makeTool();
  ASSERT_TRUE(tool);
  ASSERT_EQ(tool->beginEdit(), S_OK);
  EXPECT_EQ(log->changes, 0) << "no command's object: the selection is cleared instead";
  tool->endEdit(1);
  // Any object will do as the running command's; what counts is that one is set when the edit
  // begins.
  kyedSetIUnknownForCurrentCommand(CComObject<ContentLog>::create().p);
  // Ending the first edit and setting the object may have raised events of their own, so the count
  // restarts just before the edit under test.
  log->changes = 0;
  ASSERT_EQ(tool->beginEdit(), S_OK);
  // Exactly one notice: the palette is told to read its content again, and not once for each
  // property.
  EXPECT_EQ(log->changes, 1);
  tool->endEdit(1);
}

} // namespace
