// KyComTest.cpp - counted objects, texts, variants and arrays with their
// ownership, the class registry, late binding and connection points.
#include <gtest/gtest.h>

#include <stdexcept>

#include "KyComDispatch.h"
#include "KyComMoniker.h"
#include "KyComRegistry.h"

namespace {

// A test interface that derives from another, and an object counting its lives.
struct ITestBase : IUnknown {
  // The test ids differ in their first field, so a query can match just one of these interfaces.
  static constexpr IID iid = {0x1A2B3C01, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
  virtual int base() = 0;
};
// KyBase names the parent interface. TestObject lists ITestDerived but not ITestBase, and is still
// expected to answer a query for ITestBase.
struct ITestDerived : ITestBase {
  static constexpr IID iid = {0x1A2B3C02, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
  using KyBase = ITestBase;
  virtual int derived() = 0;
};
// A second branch from IUnknown. An object with both branches holds two IUnknown parts, which is
// what gives the identity check below something to prove.
struct ITestOther : IUnknown {
  static constexpr IID iid = {0x1A2B3C03, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
};

// Shared by the tests; its lock count is compared with fixed numbers, so no object may outlive its
// test.
KyComModule gTestModule;
// TestObjects alive now. Tests compare it with 0 and 1, so one that leaks an object makes later
// ones fail too.
int gLiving = 0;

// Leaves the IUnknown methods open; CComObject<TestObject> supplies them, so objects are made
// through its create().
class TestObject : public ITestDerived, public ITestOther {
public:
  using Interfaces = KyInterfaces<ITestDerived, ITestOther>;
  TestObject() { ++gLiving; }
  ~TestObject() { --gLiving; }
  int base() override { return 1; }
  int derived() override { return 2; }

private:
  // Held as a member, so the module is locked exactly as long as the object lives.
  KyComModuleLock mLock{gTestModule};
};

// Reads the count without changing it, as Release returns what remains. The caller must hold a
// reference: on an object with none, the Release here would destroy it.
ULONG refCount(IUnknown* object)
{
  object->AddRef();
  return object->Release();
}

TEST(KyCom, ObjectsAnswerTheirInterfacesAndDieWithTheLastReference)
{
  {
    // The inner scope ends before the last two checks, so that object, base and other have let go
    // by then.
    CComPtr<CComObject<TestObject>> object = CComObject<TestObject>::create();
    EXPECT_EQ(gLiving, 1);
    EXPECT_EQ(gTestModule.GetLockCount(), 1);
    // GetUnknown picks one of the object's two IUnknown parts; a plain conversion would be
    // ambiguous.
    EXPECT_EQ(refCount(object->GetUnknown()), 1u);
    const CComPtr<ITestBase> base =
        kyComQuery<ITestBase>(object->GetUnknown()); // through the derived interface
    ASSERT_TRUE(base);
    EXPECT_EQ(base->base(), 1);
    const CComPtr<ITestOther> other = kyComQuery<ITestOther>(object->GetUnknown());
    ASSERT_TRUE(other);
    // Every interface gives the same identity.
    EXPECT_EQ(kyComQuery<IUnknown>(other).p, kyComQuery<IUnknown>(base).p);
    EXPECT_EQ(refCount(object->GetUnknown()),
              3u); // object, base and other; the two asked above are gone
    // Starts as something other than null, so the check below shows that a refused query clears
    // the pointer.
    void* none = &gLiving;
    EXPECT_EQ(object->QueryInterface(IDispatch::iid, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(object->QueryInterface(ITestBase::iid, nullptr), E_POINTER);
  }
  EXPECT_EQ(gLiving, 0);
  EXPECT_EQ(gTestModule.GetLockCount(), 0);
}

TEST(KyCom, GuardTurnsThrownErrorsIntoResults)
{
  // A result that is returned passes through unchanged, also a success code other than S_OK.
  EXPECT_EQ(kyComGuard([] { return S_FALSE; }), S_FALSE);
  // The lambdas that just throw need the written return type; without it they would return void.
  EXPECT_EQ(kyComGuard([]() -> HRESULT { throw _com_error(DISP_E_OVERFLOW); }), DISP_E_OVERFLOW);
  EXPECT_EQ(kyComGuard([]() -> HRESULT { throw std::bad_alloc(); }), E_OUTOFMEMORY);
  EXPECT_EQ(kyComGuard([]() -> HRESULT { throw std::runtime_error("x"); }), E_FAIL);
  // An int is no std::exception, so this reaches the guard's answer for everything else.
  EXPECT_EQ(kyComGuard([]() -> HRESULT { throw 3; }), E_ABORT);
}

TEST(KyCom, GuidsAndTheirText)
{
  GUID a{}, b{};
  ASSERT_EQ(CoCreateGuid(&a), S_OK);
  ASSERT_EQ(CoCreateGuid(&b), S_OK);
  EXPECT_NE(a, b);
  GUID read{};
  EXPECT_EQ(kyGuidFromText(kyGuidText(a), &read), S_OK);
  EXPECT_EQ(read, a);
  EXPECT_EQ(kyGuidText(IDispatch::iid), "{00020400-0000-0000-C000-000000000046}");
  // The same id with small hex letters: reading accepts both cases, while the text made above has
  // capitals.
  EXPECT_EQ(kyGuidFromText("{00020400-0000-0000-c000-000000000046}", &read), S_OK);
  EXPECT_EQ(read, IDispatch::iid);
  // Each text breaks one rule: nothing at all, no braces, a G among the digits, one digit too
  // many, a plus in place of a hyphen.
  for (const char* bad :
       {"", "00020400-0000-0000-C000-000000000046", "{00020400-0000-0000-C000-00000000004G}",
        "{00020400-0000-0000-C000-0000000000461}", "{00020400+0000-0000-C000-000000000046}"}) {
    EXPECT_EQ(kyGuidFromText(bad, &read), CO_E_CLASSSTRING) << bad;
    // Before the first pass `read` holds the IDispatch id, so this shows that a failure clears it.
    EXPECT_EQ(read, GUID_NULL);
  }
}

TEST(KyCom, TextsKeepTheirLength)
{
  CComBSTR text = CComBSTR::fromUtf8("Wand \xC3\x9F");
  // Seven bytes give six units, because the last two bytes are one character.
  EXPECT_EQ(text.Length(), 6u);
  EXPECT_EQ(text.view(), u"Wand \u00DF");
  // The view needs its explicit length: the array has a zero inside and none at its end.
  const char16_t withZero[] = {u'a', 0, u'b'};
  CComBSTR embedded(std::u16string_view(withZero, 3));
  EXPECT_EQ(embedded.Length(), 3u);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  // The first byte of a two-byte character with nothing after it isn't valid UTF-8, so no text is
  // made.
  EXPECT_EQ(CComBSTR::fromUtf8("\xC3").m_str, nullptr);
  std::string back;
  EXPECT_TRUE(kyUtf8FromUtf16(text.view(), back));
  EXPECT_EQ(back, "Wand \xC3\x9F");
  // Half of a surrogate pair stands for no character and has no UTF-8 form.
  EXPECT_FALSE(kyUtf8FromUtf16(u"\xD800", back));
}

TEST(KyCom, ArrayBoundsAndElements)
{
  // Each bound is a count and a lowest index, so the highest is lowest + count - 1: 1 + 3 - 1 = 3
  // and -1 + 2 - 1 = 0.
  const SAFEARRAYBOUND bounds[] = {{3, 1}, {2, -1}}; // 3 x 2, indices 1..3 and -1..0
  SAFEARRAY* array = SafeArrayCreate(VT_I4, 2, bounds);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(SafeArrayGetDim(array), 2u);
  std::int32_t bound = 0;
  // Dimensions are counted from 1, which is why both 0 and 3 are refused below for an array of
  // two.
  EXPECT_EQ(SafeArrayGetLBound(array, 2, &bound), S_OK);
  EXPECT_EQ(bound, -1);
  EXPECT_EQ(SafeArrayGetUBound(array, 1, &bound), S_OK);
  EXPECT_EQ(bound, 3);
  EXPECT_EQ(SafeArrayGetUBound(array, 3, &bound), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayGetLBound(array, 0, &bound), DISP_E_BADINDEX);
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = -1; j <= 0; ++j) {
      // The value tells its own indices: (1, -1) holds 9 and (3, 0) holds 30.
      const std::int32_t at[] = {i, j}, value = 10 * i + j;
      ASSERT_EQ(SafeArrayPutElement(array, at, &value), S_OK);
    }
  // The first dimension varies fastest in storage.
  std::int32_t* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(array, reinterpret_cast<void**>(&data)), S_OK);
  // Element (i, j) lies at (i - 1) + 3 * (j + 1). So data[1] is (2, -1) with 19, and data[3]
  // starts the second column at (1, 0) with 10.
  EXPECT_EQ(data[0], 9);
  EXPECT_EQ(data[1], 19);
  EXPECT_EQ(data[3], 10);
  // A refused destroy must leave the array whole, as the rest of the test goes on using it.
  EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED); // still accessed
  // Redim changes the last dimension alone: four indices from -1, so -1..2 in place of -1..0.
  const SAFEARRAYBOUND grown{4, -1};
  EXPECT_EQ(SafeArrayRedim(array, &grown), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
  // The one access is already given back, so there is no lock left to release.
  EXPECT_EQ(SafeArrayUnaccessData(array), E_UNEXPECTED);
  std::int32_t value = 0;
  struct Case {
    std::int32_t i, j;
  };
  // Each pair steps one past a single bound: i below 1, i above 3, j below -1, j above 0.
  for (const Case& c : {Case{0, 0}, Case{4, 0}, Case{1, -2}, Case{1, 1}}) {
    const std::int32_t at[] = {c.i, c.j};
    EXPECT_EQ(SafeArrayGetElement(array, at, &value), DISP_E_BADINDEX) << c.i << "," << c.j;
    EXPECT_EQ(SafeArrayPutElement(array, at, &value), DISP_E_BADINDEX);
  }
  EXPECT_EQ(SafeArrayRedim(array, &grown), S_OK);
  // The last dimension varies slowest in storage, so growing it adds elements at the end: (3, 0)
  // keeps its 30, and the new (3, 2) reads as zero.
  const std::int32_t kept[] = {3, 0}, added[] = {3, 2};
  EXPECT_EQ(SafeArrayGetElement(array, kept, &value), S_OK);
  EXPECT_EQ(value, 30);
  EXPECT_EQ(SafeArrayGetElement(array, added, &value), S_OK);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
  EXPECT_EQ(SafeArrayCreate(VT_I4, 0, bounds), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_VOID, 1, bounds), nullptr);
  // Nearly 2^62 elements of 8 bytes need about 2^65 bytes, more than a 64-bit size can hold.
  const SAFEARRAYBOUND huge[] = {{0x7FFFFFFF, 0}, {0x7FFFFFFF, 0}};
  EXPECT_EQ(SafeArrayCreate(VT_R8, 2, huge), nullptr); // no wrapped byte size
}

TEST(KyCom, ArraysOwnTheirTextsVariantsAndObjects)
{
  SAFEARRAY* texts = SafeArrayCreateVector(VT_BSTR, 0, 2);
  const CComBSTR wall(u"Wall");
  const std::int32_t first = 0, second = 1;
  // A text is passed as the BSTR itself, not as its address; numbers and variants are passed by
  // address.
  ASSERT_EQ(SafeArrayPutElement(texts, &first, wall.m_str), S_OK); // stores a copy
  ASSERT_EQ(SafeArrayPutElement(texts, &first, wall.m_str), S_OK); // replacing frees the old copy
  CComBSTR out;
  // Reading makes a copy that belongs to `out`, which frees it apart from the array.
  ASSERT_EQ(SafeArrayGetElement(texts, &first, &out), S_OK);
  EXPECT_NE(out.m_str, wall.m_str);
  EXPECT_EQ(out.view(), u"Wall");
  CComBSTR empty;
  ASSERT_EQ(SafeArrayGetElement(texts, &second, &empty), S_OK);
  // An element that was not set reads as a null text, and the call still succeeds.
  EXPECT_EQ(empty.m_str, nullptr);

  CComPtr<CComObject<TestObject>> object = CComObject<TestObject>::create();
  SAFEARRAY* objects = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
  // An interface pointer is passed as it is, like a text. The cast chooses one of the two IUnknown
  // branches, and the array takes its own reference: 1 + 1 = 2.
  ASSERT_EQ(SafeArrayPutElement(objects, &first, static_cast<ITestDerived*>(object)), S_OK);
  EXPECT_EQ(refCount(object->GetUnknown()), 2u);
  SAFEARRAY* copy = nullptr;
  // The copied array takes a reference of its own to the same object.
  ASSERT_EQ(SafeArrayCopy(objects, &copy), S_OK);
  EXPECT_EQ(refCount(object->GetUnknown()), 3u);

  // A variant holding the arrays frees them and what they hold.
  CComVariant holder;
  holder.vt = VT_ARRAY | VT_UNKNOWN;
  // From here the variant owns `copy`. Destroying it by hand as well would free it twice.
  holder.parray = copy;
  {
    // Copying the variant copies the array in it, so the count is 4 until the scope ends.
    CComVariant duplicate(holder);
    EXPECT_EQ(refCount(object->GetUnknown()), 4u);
  }
  EXPECT_EQ(refCount(object->GetUnknown()), 3u);
  EXPECT_EQ(SafeArrayDestroy(objects), S_OK);
  // Destroying `objects` took the count from 3 to 2, and this takes it to 1, the reference held by
  // `object`.
  holder.Clear();
  EXPECT_EQ(refCount(object->GetUnknown()), 1u);
  EXPECT_EQ(holder.vt, VT_EMPTY);

  SAFEARRAY* variants = SafeArrayCreateVector(VT_VARIANT, 0, 3);
  CComVariant text(std::u16string_view(u"x")), number(7);
  ASSERT_EQ(SafeArrayPutElement(variants, &first, &text), S_OK);
  ASSERT_EQ(SafeArrayPutElement(variants, &second, &number), S_OK);
  // One element from index 0: index 1, which held the 7, is gone, so reading it below is a bad
  // index.
  const SAFEARRAYBOUND shrunk{1, 0};
  ASSERT_EQ(SafeArrayRedim(variants, &shrunk), S_OK); // the dropped variant is released
  CComVariant read;
  ASSERT_EQ(SafeArrayGetElement(variants, &first, &read), S_OK);
  EXPECT_EQ(kyBstrView(read.bstrVal), u"x");
  EXPECT_EQ(SafeArrayGetElement(variants, &second, &read), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(variants), S_OK);
  EXPECT_EQ(SafeArrayDestroy(texts), S_OK);
}

TEST(KyCom, VariantConversions)
{
  // A row with a text compares texts, one without compares numbers. In rows that want a failure
  // neither is looked at.
  struct Case {
    const char* name;
    CComVariant from;
    VARTYPE to;
    HRESULT want;
    double value; // numbers; texts in `text`
    const char16_t* text;
  };
  // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4. True is -1, both as a number and as a
  // text. An empty variant converts to 0 or to an empty text, but an empty text is no number.
  const Case cases[] = {
      {"textToInt", CComVariant(std::u16string_view(u" 12 ")), VT_I4, S_OK, 12, nullptr},
      {"textWithTail", CComVariant(std::u16string_view(u"12abc")), VT_I4, DISP_E_TYPEMISMATCH, 0,
       nullptr},
      {"emptyText", CComVariant(std::u16string_view(u"")), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {"textToReal", CComVariant(std::u16string_view(u"-2.5e1")), VT_R8, S_OK, -25, nullptr},
      {"halfToEven", CComVariant(2.5), VT_I4, S_OK, 2, nullptr},
      {"halfUp", CComVariant(3.5), VT_I4, S_OK, 4, nullptr},
      {"overflowShort", CComVariant(70000), VT_I2, DISP_E_OVERFLOW, 0, nullptr},
      {"overflowInt", CComVariant(3e9), VT_I4, DISP_E_OVERFLOW, 0, nullptr},
      {"boolToInt", CComVariant(true), VT_I4, S_OK, -1, nullptr},
      {"intToBool", CComVariant(5), VT_BOOL, S_OK, -1, nullptr},
      {"textToBool", CComVariant(std::u16string_view(u"False")), VT_BOOL, S_OK, 0, nullptr},
      {"emptyToInt", CComVariant(), VT_I4, S_OK, 0, nullptr},
      {"intToText", CComVariant(-7), VT_BSTR, S_OK, 0, u"-7"},
      {"realToText", CComVariant(0.1), VT_BSTR, S_OK, 0, u"0.1"},
      {"boolToText", CComVariant(true), VT_BSTR, S_OK, 0, u"-1"},
      {"emptyToText", CComVariant(), VT_BSTR, S_OK, 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A known int, so that a target touched by a refused conversion would show.
    CComVariant out(99);
    EXPECT_EQ(VariantChangeType(&out, &c.from, 0, c.to), c.want);
    if (FAILED(c.want)) {
      EXPECT_EQ(out.vt, VT_I4); // a refused conversion leaves the target alone
      EXPECT_EQ(out.lVal, 99);
      continue;
    }
    ASSERT_EQ(out.vt, c.to);
    if (c.text)
      EXPECT_EQ(kyBstrView(out.bstrVal), c.text);
    else {
      // Brings each kind of number to a double, so one column serves them all; a true bool arrives
      // as -1.
      CComVariant real(out);
      ASSERT_EQ(real.ChangeType(VT_R8), S_OK);
      EXPECT_EQ(real.dblVal, c.value);
    }
  }
  // In place: the text's storage is freed, the number takes its slot.
  CComVariant inPlace(std::u16string_view(u"42"));
  // Source and target are the same variant, so the number has to be worked out before the text is
  // freed.
  EXPECT_EQ(inPlace.ChangeType(VT_I2), S_OK);
  EXPECT_EQ(inPlace.vt, VT_I2);
  EXPECT_EQ(inPlace.iVal, 42);
  VARIANT unknown;
  // VariantClear must refuse a type it doesn't know, as it can't tell what there would be to free.
  unknown.vt = 0x0FFF;
  EXPECT_EQ(VariantClear(&unknown), DISP_E_BADVARTYPE);
}

TEST(KyCom, ClassRegistryCreatesByIdAndProgId)
{
  const CLSID id = {0x5EED0001, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  // The reference that lasts is the one QueryInterface hands out. When the query fails the object
  // must die again, which the gLiving check at the end covers.
  const auto make = [](REFIID iid, void** out) {
    return CComObject<TestObject>::create()->QueryInterface(iid, out);
  };
  ASSERT_EQ(kyComRegisterClass(id, "Test.Object.1", make), S_OK);
  EXPECT_EQ(kyComRegisterClass(GUID_NULL, "Test.Null", make), E_INVALIDARG);
  CLSID found{};
  EXPECT_EQ(CLSIDFromProgID("Test.Object.1", &found), S_OK);
  EXPECT_EQ(found, id);
  CComPtr<ITestBase> base;
  // The raw pointer, with its reference, goes straight into `base`, which was empty and releases
  // it later.
  EXPECT_EQ(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, ITestBase::iid,
                             reinterpret_cast<void**>(&base)),
            S_OK);
  ASSERT_TRUE(base);
  EXPECT_EQ(base->base(), 1);
  void* out = nullptr;
  // An outer object asks for aggregation, which is refused although the class is registered.
  EXPECT_EQ(CoCreateInstance(id, base, CLSCTX_ALL, IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
  // The class is registered in this process, so asking for a local server alone doesn't find it;
  // CLSCTX_ALL does.
  EXPECT_EQ(CoCreateInstance(id, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &out),
            REGDB_E_CLASSNOTREG);
  // The class is found here, but its object has no IDispatch; that differs from a class that isn't
  // registered.
  EXPECT_EQ(CoCreateInstance(id, nullptr, CLSCTX_ALL, IDispatch::iid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // A factory that throws gives a result, not an exception.
  const CLSID throwing = {0x5EED0002, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  ASSERT_EQ(
      kyComRegisterClass(throwing, "", [](REFIID, void**) -> HRESULT { throw std::bad_alloc(); }),
      S_OK);
  EXPECT_EQ(CoCreateInstance(throwing, nullptr, CLSCTX_ALL, IID_IUnknown, &out), E_OUTOFMEMORY);
  // The registry outlasts the test, so both classes are taken out again. A second removal gives
  // S_FALSE: no failure, but nothing was there.
  EXPECT_EQ(kyComUnregisterClass(id), S_OK);
  EXPECT_EQ(kyComUnregisterClass(throwing), S_OK);
  EXPECT_EQ(kyComUnregisterClass(id), S_FALSE);
  EXPECT_EQ(CLSIDFromProgID("Test.Object.1", &found), CO_E_CLASSSTRING);
  EXPECT_EQ(CoCreateInstance(id, nullptr, CLSCTX_ALL, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
  // The object outlives the registration of its class, so this reference must go before the living
  // objects are counted.
  base.Release();
  EXPECT_EQ(gLiving, 0);
}

// A late-bound object with a read-write property and a method, firing
// property changes to its connected sinks.
class Counter : public KyDispatchImpl<>,
                public IConnectionPointContainer,
                public KyConnectionPoint<IPropertyNotifySink> {
public:
  using Interfaces = KyInterfaces<IDispatch, IConnectionPointContainer, IConnectionPoint>;
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
  {
    // Passes the question on to the inherited connection point, the one kind of sink this object
    // offers.
    return findConnectionPoint(iid, point);
  }
  std::int32_t value = 0;

protected:
  // The hook through which the inherited IDispatch methods reach this object's members.
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  // Built for each object, since the bodies capture `this`; a copy of the table in another object
  // would still work on this one. The bodies run later, when a member is invoked.
  KyDispatchTable mTable = [this] {
    KyDispatchTable table({0x5EED0010, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}});
    // Reading and writing share the id 1 and the name; the kind of call tells them apart.
    table.add(1, "Value", INVOKE_PROPERTYGET, [this](const auto&, VARIANT* result) {
      result->vt = VT_I4;
      result->lVal = value;
      return S_OK;
    });
    table.add(1, "Value", INVOKE_PROPERTYPUT, [this](const std::vector<VARIANT*>& args, VARIANT*) {
      if (args.size() != 1)
        return DISP_E_BADPARAMCOUNT;
      // Converts a copy, so the caller's argument stays as it was. kyComCheck throws on failure,
      // before the value is stored or a sink is told.
      CComVariant number(*args[0]);
      kyComCheck(number.ChangeType(VT_I4));
      value = number.lVal;
      // Told after the value is stored, so a sink that reads the property back gets the new one.
      fire([](IPropertyNotifySink* sink) { sink->OnChanged(1); });
      return S_OK;
    });
    table.add(
        2, "Add", INVOKE_FUNC,
        [this](const std::vector<VARIANT*>& args, VARIANT* result) {
          // Takes ints as they are and converts nothing, unlike the property above.
          if (args.size() != 2 || args[0]->vt != VT_I4 || args[1]->vt != VT_I4)
            return DISP_E_TYPEMISMATCH;
          result->vt = VT_I4;
          // The factor 10 makes the order of the arguments visible: Add(3, 4) gives 43, swapped it
          // would give 34.
          result->lVal = args[0]->lVal + 10 * args[1]->lVal;
          return S_OK;
        },
        FUNCFLAG_FHIDDEN);
    return table;
  }();
};

class Sink : public IPropertyNotifySink {
public:
  using Interfaces = KyInterfaces<IPropertyNotifySink>;
  HRESULT OnChanged(DISPID id) override
  {
    changed.push_back(id);
    return S_OK;
  }
  HRESULT OnRequestEdit(DISPID) override { return S_OK; }
  std::vector<DISPID> changed;
};

TEST(KyCom, DispatchByNameAndIdWithConnectionPoints)
{
  auto counter = CComObject<Counter>::create();
  CComPtr<IDispatch> dispatch = kyComQuery<IDispatch>(static_cast<IDispatch*>(counter));
  ASSERT_TRUE(dispatch);
  // Names are matched without regard to case, so this finds "Add".
  const OLECHAR* names[] = {u"aDD"};
  DISPID id = 0;
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_IUnknown, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 2);
  const OLECHAR* unknown[] = {u"Subtract"};
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_IUnknown, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
  // The id still held 2 from the lookup before; an unknown name overwrites it.
  EXPECT_EQ(id, DISPID_UNKNOWN);

  // Arguments come last first: Add(3, 4).
  VARIANT args[2];
  args[0].vt = VT_I4;
  args[0].lVal = 4;
  args[1].vt = VT_I4;
  args[1].lVal = 3;
  // Two arguments, none of them named. The body gets them turned round, with the 3 as args[0].
  DISPPARAMS params{args, nullptr, 2, 0};
  CComVariant result;
  EXPECT_EQ(
      dispatch->Invoke(2, IID_IUnknown, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
      S_OK);
  EXPECT_EQ(result.lVal, 43);
  EXPECT_EQ(
      dispatch->Invoke(9, IID_IUnknown, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
      DISP_E_MEMBERNOTFOUND);
  // Member 2 exists, but as a method; asking for it as a property finds nothing.
  EXPECT_EQ(dispatch->Invoke(2, IID_IUnknown, 0, DISPATCH_PROPERTYGET, &params, &result, nullptr,
                             nullptr),
            DISP_E_MEMBERNOTFOUND);

  CComPtr<IConnectionPointContainer> container = kyComQuery<IConnectionPointContainer>(dispatch);
  ASSERT_TRUE(container);
  CComPtr<IConnectionPoint> point;
  ASSERT_EQ(container->FindConnectionPoint(IPropertyNotifySink::iid, &point), S_OK);
  auto sink = CComObject<Sink>::create();
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(static_cast<IPropertyNotifySink*>(sink), &cookie), S_OK);
  // The counter is no IPropertyNotifySink, so it can't be connected. The refused call gets the
  // same cookie variable, which must still fit the first connection when it is ended below.
  EXPECT_EQ(point->Advise(static_cast<IDispatch*>(counter), &cookie), CONNECT_E_CANNOTCONNECT);

  // The property's body turns this text into the number 12. A put has no result, so a null pointer
  // is passed for it.
  CComVariant text(std::u16string_view(u"12"));
  DISPPARAMS put{&text, nullptr, 1, 0};
  EXPECT_EQ(
      dispatch->Invoke(1, IID_IUnknown, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr),
      S_OK);
  EXPECT_EQ(counter->value, 12);
  // One put, one notice, with the id of the property.
  EXPECT_EQ(sink->changed, std::vector<DISPID>{1});
  CComVariant bad(std::u16string_view(u"twelve"));
  DISPPARAMS badPut{&bad, nullptr, 1, 0};
  // The body's thrown error comes back as the call's result.
  EXPECT_EQ(dispatch->Invoke(1, IID_IUnknown, 0, DISPATCH_PROPERTYPUT, &badPut, nullptr, nullptr,
                             nullptr),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(point->Unadvise(cookie), S_OK);
  EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);

  // The table describes itself: members with their kinds and flags.
  CComPtr<ITypeInfo> info;
  ASSERT_EQ(dispatch->GetTypeInfo(0, 0, &info), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  // Reading and writing "Value" count as two members, "Add" is the third.
  EXPECT_EQ(attr->cFuncs, 3);
  info->ReleaseTypeAttr(attr);
  FUNCDESC* desc = nullptr;
  // The index follows the order of the add() calls, from 0; that it equals the id here is chance.
  ASSERT_EQ(info->GetFuncDesc(2, &desc), S_OK);
  EXPECT_EQ(desc->memid, 2);
  EXPECT_EQ(desc->invkind, INVOKE_FUNC);
  EXPECT_EQ(desc->wFuncFlags, FUNCFLAG_FHIDDEN);
  info->ReleaseFuncDesc(desc);
  EXPECT_EQ(info->GetFuncDesc(3, &desc), TYPE_E_ELEMENTNOTFOUND);
}

TEST(KyCom, RegisteredTypeLibrariesResolveBases)
{
  const GUID lib = {0x5EED0020, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
  const GUID i1 = {0x5EED0021, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
  const GUID i2 = {0x5EED0022, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
  const GUID cls = {0x5EED0023, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
  // Version 1.2 with three types, each naming its base by id. IUnknown is a base but not a type of
  // its own in the list, and still has to resolve.
  kyComRegisterTypeLib({lib,
                        1,
                        2,
                        {{i1, TKIND_INTERFACE, {IID_IUnknown}, {}},
                         {i2, TKIND_DISPATCH, {i1}, {}},
                         {cls, TKIND_COCLASS, {i2}, {}}}});
  CComPtr<ITypeLib> library;
  // A higher minor version than the registered one isn't met by 1.2.
  EXPECT_EQ(LoadRegTypeLib(lib, 1, 3, 0, &library), TYPE_E_LIBNOTREGISTERED);
  library.Release();
  ASSERT_EQ(LoadRegTypeLib(lib, 1, 2, 0, &library), S_OK);
  CComPtr<ITypeInfo> type;
  ASSERT_EQ(library->GetTypeInfoOfGuid(cls, &type), S_OK);
  // Walk the chain: class -> I2 -> I1 -> IUnknown.
  std::vector<GUID> chain;
  while (type) {
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(type->GetTypeAttr(&attr), S_OK);
    chain.push_back(attr->guid);
    // Copied out because the attributes are given back before the base is looked up.
    const bool more = attr->cImplTypes > 0;
    type->ReleaseTypeAttr(attr);
    CComPtr<ITypeInfo> next;
    HREFTYPE ref = 0;
    if (more) {
      ASSERT_EQ(type->GetRefTypeOfImplType(0, &ref), S_OK);
      ASSERT_EQ(type->GetRefTypeInfo(ref, &next), S_OK);
    }
    // Without a base `next` is still null, which ends the loop.
    type = next;
  }
  EXPECT_EQ(chain, (std::vector<GUID>{cls, i2, i1, IID_IUnknown}));
  EXPECT_EQ(library->GetTypeInfoOfGuid(GUID_NULL, &type), TYPE_E_ELEMENTNOTFOUND);
  kyComUnregisterTypeLib(lib, 1, 2);
  // The registration is gone, but the loaded library still has its reference; it is dropped so
  // that `library` is empty for the next call.
  library.Release();
  EXPECT_EQ(LoadRegTypeLib(lib, 1, 2, 0, &library), TYPE_E_LIBNOTREGISTERED);
}

TEST(KyComMonikerTest, AnAddressIsResolvedAgainstItsContextAndOwnsItsName)
{
  CComPtr<IMoniker> base, joined;
  ASSERT_EQ(CreateURLMoniker(nullptr, u"file:///plans/a/b.qdf", &base), S_OK);
  // Resolved against the folder /plans/a/: ".." takes away "a" and "." adds nothing, which leaves
  // /plans/c/d.qdf.
  ASSERT_EQ(CreateURLMoniker(base, u"../c/./d.qdf", &joined), S_OK);
  CComPtr<IBindCtx> context;
  ASSERT_EQ(CreateBindCtx(0, &context), S_OK);
  OLECHAR* name = nullptr;
  // The name is allocated for the caller, who has to free it with CoTaskMemFree.
  ASSERT_EQ(joined->GetDisplayName(context, nullptr, &name), S_OK);
  EXPECT_EQ(std::u16string(name), u"file:///plans/c/d.qdf");
  CoTaskMemFree(name);
  EXPECT_EQ(kyComQuery<IUnknown>(joined) != nullptr, true);

  CComPtr<IMoniker> relative;
  // Without a scheme and without a base there is nothing to resolve the address against.
  EXPECT_EQ(CreateURLMoniker(nullptr, u"c/d.qdf", &relative), MK_E_SYNTAX);
  EXPECT_EQ(relative, nullptr);
  relative.Release();
  EXPECT_EQ(CreateURLMoniker(nullptr, nullptr, &relative), E_POINTER);
  EXPECT_EQ(joined->GetDisplayName(context, nullptr, nullptr), E_POINTER);
}

} // namespace
