// QorPropertyPaletteTest.cpp - the queries a dynamic property forwards to:
// texts, GUIDs, display values, links to the palette, the unspecified tests
// and the opener of the object behind an automation object.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "KyAfxModule.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyRxClass.h"
#include "KyWinDialog.h"
#include "QorAppOvx.h"
#include "QorCommonResources.h"
#include "QorCoreServices.h"
#include "QorDbEntity.h"
#include "QorDbGeo.h"
#include "QorModelTestClasses.h"
#include "QorPropertyPalette.h"
#include "QorResourceManager.h"
#include "QorXObjectPointer.h"

namespace {

namespace Impl = QorDynamicPropertyImpl;

std::u16string text(const CComBSTR& b)
{
  return std::u16string(b.view());
}

class QorPropertyPalette : public ::testing::Test {
protected:
  void SetUp() override
  {
    QorResourceManager::attach("QorCore40", "QorCore40enu.txt", "");
    module = kyWinResourceModule("QorCore40");
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(QorResourceManager::loadString(known, "QorCore40", kKnownId));
  }
  static constexpr std::int32_t kKnownId = 13863; // a text the library has
  static constexpr std::int32_t kMissingId = 99999;
  HINSTANCE module = nullptr;
  std::string known;
};

TEST_F(QorPropertyPalette, TextsFromTheRecordsModules)
{
  const std::u16string expected = text(CComBSTR::fromUtf8(known));
  struct Case {
    const char* name;
    std::int32_t id;
    bool withModule;
    HRESULT hr;
  };
  for (const Case& c :
       {Case{"found", kKnownId, true, S_OK}, Case{"noId", 0, true, E_FAIL},
        Case{"noModule", kKnownId, false, E_FAIL}, Case{"missing", kMissingId, true, E_FAIL}}) {
    SCOPED_TRACE(c.name);
    HINSTANCE m = c.withModule ? module : nullptr;
    QorPropertyGeneral general(1, 0, VT_I4, c.id, m);
    QorPropertyValue value(0, 0, 0, 0, c.id, m);
    QorPropertyChoice choice(4, 0, c.id, -1, -1, m);
    CComBSTR name, valueText, choiceText;
    EXPECT_EQ(Impl::displayName(general, &name), c.hr);
    EXPECT_EQ(Impl::valueText(value, &valueText), c.hr);
    EXPECT_EQ(Impl::choiceText(choice, 4, &choiceText), c.hr);
    if (c.hr == S_OK) {
      EXPECT_EQ(text(name), expected);
      EXPECT_EQ(text(valueText), expected);
      EXPECT_EQ(text(choiceText), expected);
    }
  }
  // The description always comes from the library's own texts.
  CComBSTR description, none, missing;
  EXPECT_EQ(Impl::description(QorPropertyGeneral(1, kKnownId, VT_I4), &description), S_OK);
  EXPECT_EQ(text(description), expected);
  EXPECT_EQ(Impl::description(QorPropertyGeneral(1, 0, VT_I4), &none), E_FAIL);
  EXPECT_EQ(Impl::description(QorPropertyGeneral(1, kMissingId, VT_I4), &missing), E_FAIL);
  CComBSTR other;
  EXPECT_EQ(Impl::choiceText(QorPropertyChoice(4, 0, kKnownId, -1, -1, module), 5, &other), E_FAIL);
  EXPECT_EQ(Impl::displayName(QorPropertyGeneral(), nullptr), E_POINTER);
}

TEST_F(QorPropertyPalette, ChoiceOrDisplayTextPrefersTheDisplayRecord)
{
  QorDynamicPropertyData data;
  data.display = QorPropertyDisplay(7, module);
  data.display.textId = kKnownId;
  data.choice = QorPropertyChoice(8, 13754, 0, -1, -1, module);
  std::string choiceText;
  ASSERT_TRUE(QorResourceManager::loadString(choiceText, "QorCore40", 13754));
  struct Case {
    std::int32_t dispId;
    HRESULT hr;
    std::string expected;
  };
  for (const Case& c : {Case{7, S_OK, known}, Case{8, S_OK, choiceText}, Case{9, E_FAIL, ""}}) {
    CComBSTR out;
    EXPECT_EQ(Impl::choiceOrDisplayText(data, c.dispId, &out), c.hr) << c.dispId;
    if (c.hr == S_OK) {
      EXPECT_EQ(text(out), text(CComBSTR::fromUtf8(c.expected))) << c.dispId;
    }
  }
  // A display record without its text or module leaves the choice record to answer.
  data.display.module = nullptr;
  data.choice.dispId = 7;
  CComBSTR out;
  EXPECT_EQ(Impl::choiceOrDisplayText(data, 7, &out), S_OK);
  EXPECT_EQ(text(out), text(CComBSTR::fromUtf8(choiceText)));
}

TEST(QorPropertyRecords, ValueRecordQueries)
{
  QorPropertyValue value;
  GUID guid{1, 2, 3, {4}};
  EXPECT_EQ(Impl::ownGuid(value, &guid), E_NOTIMPL);
  EXPECT_EQ(guid, GUID_NULL); // cleared first
  static constexpr GUID own = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
  value.guid1 = &own;
  EXPECT_EQ(Impl::ownGuid(value, &guid), S_OK);
  EXPECT_EQ(guid, own);

  const CComBSTR stale(u"stale");
  BSTR name = stale.m_str;
  EXPECT_EQ(Impl::wideName(value, &name), E_NOTIMPL);
  EXPECT_EQ(name, nullptr); // cleared, not released: an output holds nothing of the caller's
  value.wideText = u"Width";
  CComBSTR wide;
  EXPECT_EQ(Impl::wideName(value, &wide), S_OK);
  EXPECT_EQ(text(wide), u"Width");

  CComBSTR shown;
  EXPECT_EQ(Impl::displayText(value, &shown), S_OK); // the empty text by default
  EXPECT_EQ(text(shown), u"");
  value.text = "3 m";
  CComBSTR three;
  EXPECT_EQ(Impl::displayText(value, &three), S_OK);
  EXPECT_EQ(text(three), u"3 m");
  value.text = nullptr;
  CComBSTR none;
  EXPECT_EQ(Impl::displayText(value, &none), E_NOTIMPL);

  for (auto* nullOut : {&Impl::wideName, &Impl::displayText, &Impl::valueText})
    EXPECT_EQ(nullOut(value, nullptr), E_POINTER);
  EXPECT_EQ(Impl::ownGuid(value, nullptr), E_POINTER);
}

TEST(QorPropertyRecords, DisplayRecordQueries)
{
  // (dispId, module, value1, value2, value7): display value, full view, display value or fail.
  struct Case {
    const char* name;
    QorPropertyDisplay display;
    HRESULT displayHr, fullHr, orFailHr, flagsHr;
    std::int32_t flags;
  };
  for (const Case& c : {
           Case{"default", QorPropertyDisplay(), E_NOTIMPL, E_NOTIMPL, E_FAIL, S_FALSE, -12},
           Case{"values", QorPropertyDisplay(5, nullptr, 3, 0, 9), S_OK, S_OK, S_OK, S_FALSE, -12},
           Case{"flags", QorPropertyDisplay(5, nullptr, 0x30), E_NOTIMPL, E_NOTIMPL, E_FAIL, S_OK,
                0x30},
       }) {
    SCOPED_TRACE(c.name);
    QorDynamicPropertyData data;
    data.display = c.display;
    data.value.shortValue = 1;
    std::int32_t out = 77;
    EXPECT_EQ(Impl::displayValue(c.display, &out), c.displayHr);
    if (c.displayHr == S_OK) {
      EXPECT_EQ(out, c.display.value1);
    }
    VARIANT_BOOL visible = VARIANT_FALSE;
    EXPECT_EQ(Impl::fullView(data, &visible, &out), c.fullHr);
    if (c.fullHr == S_OK) {
      EXPECT_EQ(out, c.display.value2);
      EXPECT_EQ(visible, VARIANT_TRUE);
    }
    EXPECT_EQ(Impl::displayValueOrFail(c.display, &out), c.orFailHr);
    if (c.orFailHr == S_OK) {
      EXPECT_EQ(out, c.display.value7);
    }
    EXPECT_EQ(Impl::flagsValue(c.display, &out), c.flagsHr);
    EXPECT_EQ(out, c.flags);
  }
  QorDynamicPropertyData data;
  data.display.value2 = 4;
  VARIANT_BOOL visible = VARIANT_TRUE;
  std::int32_t out = 0;
  EXPECT_EQ(Impl::fullView(data, &visible, &out), S_OK);
  EXPECT_EQ(visible, VARIANT_FALSE); // no visibility flag
  EXPECT_EQ(Impl::fullView(data, nullptr, &out), E_POINTER);
  EXPECT_EQ(Impl::flagsValue(data.display, nullptr), E_POINTER);
}

TEST(QorPropertyRecords, SmallAnswers)
{
  CComVariant one;
  EXPECT_EQ(Impl::oneAsVariant(&one), S_OK);
  EXPECT_EQ(one.vt, VT_I4);
  EXPECT_EQ(one.lVal, 1);
  CComVariant again(u"old"); // cleared, not leaked
  EXPECT_EQ(Impl::oneAsVariantNotImpl(&again), E_NOTIMPL);
  EXPECT_EQ(again.vt, VT_I4);
  EXPECT_EQ(again.lVal, 1);
  CComVariant n;
  EXPECT_EQ(Impl::valueAsVariant(-5, &n), S_OK);
  EXPECT_EQ(n.lVal, -5);
  std::int32_t zero = 3;
  EXPECT_EQ(Impl::zero(&zero), S_OK);
  EXPECT_EQ(zero, 0);
  EXPECT_EQ(Impl::noOperation(), S_OK);
  EXPECT_EQ(Impl::notImplemented(), E_NOTIMPL);
  EXPECT_EQ(Impl::oneAsVariant(nullptr), E_POINTER);
  EXPECT_EQ(Impl::zero(nullptr), E_POINTER);

  // Any non-zero value enables; the record answers 1 or 0.
  QorPropertyGeneral general;
  std::int32_t enabled = -1;
  for (const auto& [set, shown] : {std::pair{7, 1}, std::pair{0, 0}, std::pair{-1, 1}}) {
    EXPECT_EQ(Impl::setEnabled(general, set), S_OK);
    EXPECT_EQ(Impl::isEnabled(general, &enabled), S_OK);
    EXPECT_EQ(enabled, shown) << set;
  }
  EXPECT_EQ(Impl::isEnabled(general, nullptr), E_POINTER);
}

// The palette's sink: records the properties it is told of.
class PaletteSink : public IDynamicPropertyNotify2 {
public:
  using Interfaces = KyInterfaces<IDynamicPropertyNotify2>;
  ~PaletteSink() { ++released; }
  HRESULT OnChanged(IUnknown* property) override
  {
    told.push_back(property);
    stateSeen = AfxGetModuleState();
    if (fails)
      throw std::runtime_error("sink fails");
    return S_OK;
  }
  std::vector<IUnknown*> told;
  AFX_MODULE_STATE* stateSeen = nullptr;
  bool fails = false;
  static inline int released = 0;
};

// A tool's catalog item, refreshed from its source or not.
class CatalogItem : public IKyTcCatalogItem {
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
  HRESULT GetRefresh(VARIANT_BOOL* refresh, VARIANT_BOOL* automatic) override
  {
    stateSeen = AfxGetModuleState();
    *refresh = on ? VARIANT_TRUE : VARIANT_FALSE;
    *automatic = VARIANT_FALSE;
    return answer;
  }
  HRESULT SetRefresh(VARIANT_BOOL, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT GetSource(BSTR*, GUID*) override { return E_NOTIMPL; }
  HRESULT SetSource(BSTR, const GUID&) override { return E_NOTIMPL; }
  bool on = false;
  HRESULT answer = S_OK;
  AFX_MODULE_STATE* stateSeen = nullptr;
};

TEST(QorPropertyLinks, SinkAndConnectedObject)
{
  QorDynamicPropertyData data;
  const auto property = CComObject<PaletteSink>::create(); // any object stands for the property
  EXPECT_EQ(Impl::notifyChanged(property->GetUnknown(), data), E_FAIL);
  EXPECT_EQ(Impl::connect(data, nullptr), E_POINTER);
  const auto first = CComObject<PaletteSink>::create();
  const auto second = CComObject<PaletteSink>::create();
  ASSERT_EQ(Impl::connect(data, first), S_OK);
  ASSERT_EQ(Impl::connect(data, second), S_OK); // replaces the first
  ASSERT_EQ(Impl::notifyChanged(property->GetUnknown(), data), S_OK);
  EXPECT_TRUE(first->told.empty());
  EXPECT_EQ(second->told, (std::vector<IUnknown*>{property->GetUnknown()}));
  const int releasedBefore = PaletteSink::released;
  {
    // The palette lets go of its sink: disconnect drops the last reference.
    CComPtr<IDynamicPropertyNotify2> keep = std::move(data.sink);
    data.sink = keep;
  }
  EXPECT_EQ(Impl::disconnect(data), S_OK);
  EXPECT_FALSE(data.sink);
  EXPECT_EQ(Impl::notifyChanged(property->GetUnknown(), data), E_FAIL);
  EXPECT_EQ(PaletteSink::released, releasedBefore);

  // Read-only: the connected object's state first, then the value record.
  std::int32_t state = 5;
  EXPECT_EQ(Impl::isConnectedTrue(data, &state), E_FAIL);
  std::int32_t readOnly = 5;
  EXPECT_EQ(Impl::isReadOnly(data, &readOnly), S_OK);
  EXPECT_EQ(readOnly, 0);
  Impl::setReadOnly(data.value, 1);
  EXPECT_EQ(Impl::isReadOnly(data, &readOnly), S_OK);
  EXPECT_EQ(readOnly, 1);
  Impl::setReadOnly(data.value, 0);
  const auto connection = CComObject<CatalogItem>::create();
  EXPECT_EQ(Impl::connectObject(data, connection->GetUnknown()), S_OK);
  EXPECT_EQ(Impl::isConnectedTrue(data, &state), S_OK);
  EXPECT_EQ(state, 0);
  connection->on = true;
  EXPECT_EQ(Impl::isConnectedTrue(data, &state), S_OK);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(Impl::isReadOnly(data, &readOnly), S_OK);
  EXPECT_EQ(readOnly, 1); // writable, but refreshed from the item's source
  connection->answer = E_UNEXPECTED;
  EXPECT_EQ(Impl::isConnectedTrue(data, &state), E_UNEXPECTED);
  EXPECT_EQ(Impl::isReadOnly(data, &readOnly), S_OK);
  EXPECT_EQ(readOnly, 0);                         // the item can't tell: the value record decides
  Impl::connectObject(data, first->GetUnknown()); // no catalog item
  EXPECT_EQ(Impl::isConnectedTrue(data, &state), E_NOINTERFACE);
  EXPECT_EQ(Impl::isReadOnly(data, nullptr), E_POINTER);
}

// A query calls out (to the palette's sink, to the connected catalog item)
// with this library's module state current, and the caller's is back after,
// also when the call out fails or throws.
TEST(QorPropertyLinks, QueriesRunInTheLibrarysModuleState)
{
  AFX_MODULE_STATE* library = kyAfxModuleState("QorCore40");
  AFX_MANAGE_STATE(kyAfxModuleState("QorPaletteCaller"));
  AFX_MODULE_STATE* caller = AfxGetModuleState();
  ASSERT_NE(caller, library);
  QorDynamicPropertyData data;
  const auto sink = CComObject<PaletteSink>::create();
  const auto item = CComObject<CatalogItem>::create();
  Impl::connect(data, sink);
  Impl::connectObject(data, item->GetUnknown());
  ASSERT_EQ(Impl::notifyChanged(sink->GetUnknown(), data), S_OK);
  EXPECT_EQ(sink->stateSeen, library);
  EXPECT_EQ(AfxGetModuleState(), caller);
  sink->fails = true;
  sink->stateSeen = nullptr;
  EXPECT_EQ(Impl::notifyChanged(sink->GetUnknown(), data), E_FAIL);
  EXPECT_EQ(sink->stateSeen, library);
  EXPECT_EQ(AfxGetModuleState(), caller);
  std::int32_t readOnly = 5;
  item->answer = E_UNEXPECTED;
  EXPECT_EQ(Impl::isReadOnly(data, &readOnly), S_OK);
  EXPECT_EQ(item->stateSeen, library);
  EXPECT_EQ(AfxGetModuleState(), caller);
}

TEST_F(QorPropertyPalette, IconFromCommonKindOrImageResource)
{
  CComPtr<IUnknown> picture;
  EXPECT_EQ(Impl::icon(QorPropertyButton(), &picture), E_FAIL); // names neither
  picture.Release();
  ASSERT_EQ(Impl::icon(QorPropertyButton(1, 0, -2, nullptr), &picture), S_OK);
  EXPECT_TRUE(kyComQuery<IPicture>(picture));
  picture.Release();
  // A resource of its own: the generic icon of the shared set.
  ASSERT_EQ(
      Impl::icon(QorPropertyButton(1, 0, MAKEINTRESOURCE(13380), kQorPictureIcon, nullptr, module),
                 &picture),
      S_OK);
  picture.Release();
  EXPECT_EQ(
      Impl::icon(QorPropertyButton(1, 0, MAKEINTRESOURCE(13380), 2, nullptr, module), &picture),
      E_FAIL);
  EXPECT_EQ(Impl::icon(QorPropertyButton(), nullptr), E_POINTER);

  // A record with only an image still defines a button.
  CComVariant list;
  EXPECT_EQ(Impl::buttons(
                QorPropertyButton(1, 0, MAKEINTRESOURCE(13380), kQorPictureIcon, nullptr, module),
                1, &list),
            S_OK);
  EXPECT_EQ(list.vt, VT_ARRAY | VT_UNKNOWN);
}

// A stand-in for the common resources service that asks the unspecified
// test of the classes it names.
class FlagService : public IQorCommonResourcesService {
public:
  using Interfaces = KyInterfaces<IQorCommonResourcesService>;
  HRESULT userLeft(BSTR) override { return S_OK; }
  HRESULT classFlags(BSTR className, std::int32_t* flags) override
  {
    std::string name;
    kyUtf8FromUtf16(kyBstrView(className), name);
    *flags = flagged.count(name) ? 4 | 1 : 1;
    return S_OK;
  }
  static inline std::set<std::string> flagged;
};

// An automation wrapper standing for a database object, by id or held in memory.
class PaletteWrapper : public IKyaDbObject, public IKyaDbObjectHolder {
public:
  using Interfaces = KyInterfaces<IKyaDbObject, IKyaDbObjectHolder>;
  HRESULT get_ObjectID(KyDbObjectId* out) override
  {
    *out = id;
    return S_OK;
  }
  HRESULT heldObject(KyDbObject** object) override
  {
    *object = held.get();
    return S_OK;
  }
  HRESULT objectTaken() override
  {
    log.push_back("taken");
    return S_OK;
  }
  HRESULT objectReturned(KyDbObject* object) override
  {
    log.push_back(object == held.get() ? "returned" : "returned another");
    return S_OK;
  }
  HRESULT objectChanged(DISPID dispId) override
  {
    log.push_back("changed " + std::to_string(dispId));
    return S_OK;
  }
  KyDbObjectId id;
  std::unique_ptr<KyDbObject> held;
  std::vector<std::string> log;
};

// Lets go of a service that an earlier test left cached.
void dropService()
{
  CComPtr<IQorCommonResourcesService> service;
  if (!qorGetCommonResources(service, false))
    return;
  service.Release();
  qorAddCommonResourcesUser("QorXObject");
  qorRemoveCommonResourcesUser("QorXObject");
}

class QorXObject : public ::testing::Test {
protected:
  void SetUp() override
  {
    qorModelTestSetUp();
    dropService();
    kyComRegisterClass(kQorCommonResourcesServiceClsid, "", [](REFIID iid, void** out) {
      return CComObject<FlagService>::create()->QueryInterface(iid, out);
    });
    ASSERT_EQ(db.addObject(std::make_unique<QorDbGeo>(), entityId), Kymo::eOk);
    ASSERT_EQ(db.addObject(std::make_unique<KyDbLine>(), lineId), Kymo::eOk);
  }
  void TearDown() override
  {
    dropService();
    kyComUnregisterClass(kQorCommonResourcesServiceClsid);
    FlagService::flagged.clear();
  }
  CComVariant wrapperOf(KyDbObjectId id)
  {
    auto wrapper = CComObject<PaletteWrapper>::create();
    wrapper->id = id;
    return CComVariant(wrapper->GetUnknown());
  }
  KyDbDatabase db;
  KyDbObjectId entityId, lineId;
};

TEST_F(QorXObject, OpensTheObjectBehindAWrapper)
{
  struct Case {
    const char* name;
    KyDbObjectId id;
    Kymo::ErrorStatus status;
  };
  for (const Case& c :
       {Case{"entity", entityId, Kymo::eOk}, Case{"anotherClass", lineId, Kymo::eWrongObjectType},
        Case{"nullId", KyDbObjectId(), Kymo::eNullObjectId}}) {
    SCOPED_TRACE(c.name);
    const CComVariant wrapper = wrapperOf(c.id);
    {
      const QorXObjectUnkPtr<QorDbEntity> entity(wrapper.punkVal, KyDbOpenMode::eForWrite);
      EXPECT_EQ(entity.openStatus(), c.status);
      EXPECT_EQ(static_cast<bool>(entity), c.status == Kymo::eOk);
    }
    // Closed at the end of the scope (an object of another class at once).
    KyDbOpenGuard<KyDbObject> again(c.id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(again.status(), c.id.isNull() ? Kymo::eNullObjectId : Kymo::eOk);
  }
  const QorXObjectUnkPtr<QorDbEntity> none(nullptr, KyDbOpenMode::eForRead);
  EXPECT_EQ(none.openStatus(), Kymo::eNullObjectPointer);
  const auto bare = CComObject<PaletteSink>::create(); // no wrapper interfaces
  const QorXObjectUnkPtr<QorDbEntity> notAWrapper(bare->GetUnknown(), KyDbOpenMode::eForRead);
  EXPECT_EQ(notAWrapper.openStatus(), Kymo::eNullObjectPointer);
}

TEST_F(QorXObject, WritingLocksTheDrawingWhileOpen)
{
  // With the library's services, write access comes through the editor's lock.
  QorAppOvx app("QorAutomationTest", nullptr, nullptr, QOR_CORE_TEXTS);
  ASSERT_EQ(QorCoreServices::acquire(&app), 0);
  KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  ASSERT_NE(working, &db);
  const CComVariant wrapper = wrapperOf(entityId);
  {
    const QorXObjectUnkPtr<QorDbEntity> entity(wrapper.punkVal, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity.lockStatus(), Kymo::eOk);
    EXPECT_EQ(hostApplicationServices()->workingDatabase(), &db);
  }
  EXPECT_EQ(hostApplicationServices()->workingDatabase(), working);
  {
    const QorXObjectUnkPtr<QorDbEntity> entity(wrapper.punkVal, KyDbOpenMode::eForRead);
    EXPECT_EQ(hostApplicationServices()->workingDatabase(), working); // reading locks nothing
  }
  QorCoreServices::release(&app);
}

TEST_F(QorXObject, HeldObjectsGoBackToTheirWrapper)
{
  const auto wrapper = CComObject<PaletteWrapper>::create();
  wrapper->held = std::make_unique<QorDbGeo>();
  HRESULT callerStatus = E_FAIL;
  {
    const QorXObjectUnkPtr<QorDbEntity> entity(wrapper->GetUnknown(), KyDbOpenMode::eForWrite,
                                               false, &callerStatus, 42);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity.get(), wrapper->held.get());
    callerStatus = S_OK; // the caller's change worked
  }
  EXPECT_EQ(wrapper->log, (std::vector<std::string>{"taken", "changed 42", "returned"}));
  wrapper->log.clear();
  {
    // A failed change, and a read, tell the wrapper nothing of it.
    callerStatus = E_FAIL;
    const QorXObjectUnkPtr<QorDbEntity> write(wrapper->GetUnknown(), KyDbOpenMode::eForWrite, false,
                                              &callerStatus, 42);
    const QorXObjectUnkPtr<QorDbEntity> read(wrapper->GetUnknown(), KyDbOpenMode::eForRead, false,
                                             nullptr, 42);
  }
  EXPECT_EQ(wrapper->log, (std::vector<std::string>{"taken", "taken", "returned", "returned"}));
  wrapper->log.clear();
  wrapper->held = std::make_unique<KyDbLine>();
  const QorXObjectUnkPtr<QorDbEntity> wrong(wrapper->GetUnknown(), KyDbOpenMode::eForRead);
  EXPECT_EQ(wrong.openStatus(), Kymo::eNotThatKindOfClass);
  EXPECT_FALSE(wrong);
  EXPECT_TRUE(wrapper->log.empty()); // not taken, so nothing to hand back
}

TEST_F(QorXObject, UnspecifiedTests)
{
  QorPropertyGeneral general;
  VARIANT_BOOL out = VARIANT_TRUE;
  // Without the class flag the property is never unspecified.
  Impl::setUnspecified(general, VARIANT_TRUE);
  EXPECT_EQ(Impl::isUnspecified(general, &out), S_OK);
  EXPECT_EQ(out, VARIANT_FALSE);
  FlagService::flagged = {QorDbEntity::desc()->name(), QorDbGeo::desc()->name()};
  EXPECT_EQ(Impl::isUnspecified(general, &out), S_OK);
  EXPECT_EQ(out, VARIANT_TRUE);
  Impl::setUnspecified(general, VARIANT_FALSE);
  EXPECT_EQ(Impl::isUnspecified(general, &out), S_OK);
  EXPECT_EQ(out, VARIANT_FALSE);

  struct Case {
    const char* name;
    CComVariant object;
    bool check;
    HRESULT hr;
    VARIANT_BOOL expected;
  };
  for (const Case& c : {
           Case{"flaggedClass", wrapperOf(entityId), true, S_OK, VARIANT_TRUE},
           Case{"noTest", wrapperOf(entityId), false, S_OK, VARIANT_FALSE},
           Case{"notAnObject", CComVariant(3), true, E_INVALIDARG, VARIANT_FALSE},
           Case{"notAnObjectNoTest", CComVariant(3), false, S_OK, VARIANT_FALSE},
           Case{"cannotOpen", wrapperOf(lineId), true, S_OK, VARIANT_FALSE},
       }) {
    SCOPED_TRACE(c.name);
    general.checkUnspecified = c.check;
    out = VARIANT_TRUE;
    EXPECT_EQ(Impl::isUnspecifiedFor(general, c.object, &out), c.hr);
    EXPECT_EQ(out, c.expected);
  }
  general.checkUnspecified = true;
  FlagService::flagged.clear();
  EXPECT_EQ(Impl::isUnspecifiedFor(general, wrapperOf(entityId), &out), S_OK);
  EXPECT_EQ(out, VARIANT_FALSE);
  // Without a service nobody asks the test.
  dropService();
  kyComUnregisterClass(kQorCommonResourcesServiceClsid);
  FlagService::flagged = {QorDbGeo::desc()->name()};
  EXPECT_EQ(Impl::isUnspecifiedFor(general, wrapperOf(entityId), &out), S_OK);
  EXPECT_EQ(out, VARIANT_FALSE);
  EXPECT_EQ(Impl::isUnspecified(general, nullptr), E_POINTER);
}

} // namespace
