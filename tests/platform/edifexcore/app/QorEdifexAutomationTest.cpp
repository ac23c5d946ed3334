// QorEdifexAutomationTest.cpp - the automation base through a test class:
// properties by name and by DISPID, directly and through IDispatch, and
// change notices to connected sinks.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "KyComBase.h"
#include "QorCeilingGridAutomation.h"
#include "QorCurtainWallAutomation.h"
#include "QorEdifexAutomation.h"
#include "QorOpeningAutomation.h"
#include "QorRailingAutomation.h"
#include "QorRoofAutomation.h"
#include "QorSlabAutomation.h"
#include "QorSpaceAutomation.h"
#include "QorStairAutomation.h"
#include "QorWallAutomation.h"

namespace {

// The ids leave a gap after 0x20001, and the lookup test uses 0x20002 from it as an id that no
// property has.
constexpr DISPID kWidth = 0x20000;
constexpr DISPID kStyle = 0x20001;
constexpr DISPID kJustify = 0x20004;

// The table is a function's static, built at the first call and shared from then on, so it
// outlives the settings objects made over it.
const QorAutomationClass& testClass()
{
  static const QorAutomationClass cls(
      {0x6A1E0001, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}},
      {0x6A1E0002, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}},
      {{kWidth, "Width", VT_R8}, {kStyle, "Style", VT_BSTR}, {kJustify, "Justify", VT_I4}});
  return cls;
}

class TestSettings : public QorAutomationObject {
public:
  TestSettings() : QorAutomationObject(testClass()) {}

protected:
  HRESULT validate(DISPID id, const VARIANT& value) const override
  {
    // Only Justify has a range, 0 to 3. lVal is read without a look at vt, so this relies on the
    // value having been brought to the property's type, VT_I4, beforehand.
    return id == kJustify && (value.lVal < 0 || value.lVal > 3) ? E_INVALIDARG : S_OK;
  }
};

// Stands in for a listening host: it counts the notices for each DISPID, so tests can tell one
// notice from two or none.
class CountingSink : public IPropertyNotifySink {
public:
  using Interfaces = KyInterfaces<IPropertyNotifySink>;
  HRESULT OnChanged(DISPID id) override
  {
    // The map starts a missing id at 0, so the first notice makes it 1. Tests that read an id
    // never told get 0 in the same way.
    ++changed[id];
    return S_OK;
  }
  HRESULT OnRequestEdit(DISPID) override { return S_OK; }
  std::map<DISPID, int> changed;
};

// Settings with a sink already listening. The members are made in the order they stand, so both
// objects exist when the constructor's body connects them.
struct Connected {
  CComPtr<CComObject<TestSettings>> settings = CComObject<TestSettings>::create();
  CComPtr<CComObject<CountingSink>> sink = CComObject<CountingSink>::create();
  // Advise fills this in, and Unadvise needs the same value to end the connection.
  DWORD cookie = 0;
  Connected()
  {
    CComPtr<IConnectionPoint> point;
    // The raw pointer inside the smart one is filled directly. The reference that comes with it is
    // released when point goes out of scope.
    EXPECT_EQ(settings->FindConnectionPoint(IPropertyNotifySink::iid, &point.p), S_OK);
    EXPECT_EQ(point->Advise(sink->GetUnknown(), &cookie), S_OK);
  }
};

double width(TestSettings& settings)
{
  CComVariant value;
  EXPECT_EQ(settings.getProperty(kWidth, &value), S_OK);
  // dblVal means something only in a variant of type VT_R8, so the type is checked along with the
  // value.
  EXPECT_EQ(value.vt, VT_R8);
  return value.dblVal;
}

TEST(QorEdifexAutomation, TablesFindPropertiesByDispidAndByNameWithoutCase)
{
  const QorAutomationClass& cls = testClass();
  ASSERT_NE(cls.find(kStyle), nullptr);
  EXPECT_STREQ(cls.find(kStyle)->name, "Style");
  ASSERT_NE(cls.find("jUSTIFY"), nullptr);
  EXPECT_EQ(cls.find("jUSTIFY")->id, kJustify);
  EXPECT_EQ(cls.find(0x20002), nullptr);
  // A longer name that begins with a property's name must not match it.
  EXPECT_EQ(cls.find("Widths"), nullptr);
}

TEST(QorEdifexAutomation, PropertiesAreReadAndWrittenByNameAndByDispid)
{
  Connected c;
  // A real that was never set reads as 0.0 and already has its type.
  EXPECT_EQ(width(*c.settings), 0.0);
  EXPECT_EQ(c.settings->putProperty("width", CComVariant(150.0)), S_OK);
  EXPECT_EQ(width(*c.settings), 150.0);
  // Kept in the property's type: an integer and a text both read as a real.
  EXPECT_EQ(c.settings->putProperty(kWidth, CComVariant(std::int32_t(90))), S_OK);
  EXPECT_EQ(width(*c.settings), 90.0);
  EXPECT_EQ(c.settings->putProperty(kStyle, CComVariant(u"Cavity")), S_OK);
  CComVariant style;
  EXPECT_EQ(c.settings->getProperty("Style", &style), S_OK);
  ASSERT_EQ(style.vt, VT_BSTR);
  EXPECT_EQ(kyBstrView(style.bstrVal), u"Cavity");

  // An unknown id and an unknown name have error codes of their own, and the name is refused alike
  // for reading and writing.
  EXPECT_EQ(c.settings->getProperty(0x7777, &style), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(c.settings->getProperty("Colour", &style), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(c.settings->putProperty("Colour", CComVariant(1.0)), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(c.settings->getProperty(kWidth, nullptr), E_POINTER);
}

TEST(QorEdifexAutomation, IDispatchReachesTheSameProperties)
{
  Connected c;
  IDispatch* dispatch = nullptr;
  // QueryInterface hands out a counted reference in a plain pointer, which is why the test ends
  // with a Release.
  ASSERT_EQ(c.settings->QueryInterface(IDispatch::iid, reinterpret_cast<void**>(&dispatch)), S_OK);
  const OLECHAR* names[] = {u"Justify"};
  DISPID id = 0;
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_IUnknown, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, kJustify);
  CComVariant two(std::int32_t(2));
  // IDispatch wants the new value of a property put as a named argument with this special id.
  // Hence the 1, 1 below: one argument, one of them named.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&two, &named, 1, 1};
  EXPECT_EQ(
      dispatch->Invoke(id, IID_IUnknown, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr),
      S_OK);
  CComVariant read;
  DISPPARAMS none{};
  EXPECT_EQ(
      dispatch->Invoke(id, IID_IUnknown, 0, DISPATCH_PROPERTYGET, &none, &read, nullptr, nullptr),
      S_OK);
  EXPECT_EQ(read.vt, VT_I4);
  EXPECT_EQ(read.lVal, 2);
  // A write through IDispatch tells the sink just as a direct putProperty does, and once only.
  EXPECT_EQ(c.sink->changed[kJustify], 1);
  dispatch->Release();
}

TEST(QorEdifexAutomation, EachChangeIsToldOnceAndRefusalsNotAtAll)
{
  Connected c;
  EXPECT_EQ(c.settings->putProperty(kWidth, CComVariant(100.0)), S_OK);
  EXPECT_EQ(c.settings->putProperty("Width", CComVariant(100.0)), S_OK); // no change
  EXPECT_EQ(c.settings->putProperty(kWidth, CComVariant(120.0)), S_OK);
  // Three writes, two notices: 0 to 100 and 100 to 120 are changes, the second 100 is not.
  EXPECT_EQ(c.sink->changed[kWidth], 2);
  // Texts compare by their characters, not by where they are kept.
  EXPECT_EQ(c.settings->putProperty(kStyle, CComVariant(u"Cavity")), S_OK);
  EXPECT_EQ(c.settings->putProperty(kStyle, CComVariant(u"Cavity")), S_OK);
  EXPECT_EQ(c.sink->changed[kStyle], 1);

  // Two different refusals: "wide" cannot be made a real at all, while 4 has the right type and is
  // turned down by validate for its range.
  EXPECT_EQ(c.settings->putProperty(kWidth, CComVariant(u"wide")), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(c.settings->putProperty(kJustify, CComVariant(std::int32_t(4))), E_INVALIDARG);
  EXPECT_EQ(width(*c.settings), 120.0);
  EXPECT_EQ(c.sink->changed[kWidth], 2);
  EXPECT_EQ(c.sink->changed[kJustify], 0);

  CComPtr<IConnectionPoint> point;
  ASSERT_EQ(c.settings->FindConnectionPoint(IPropertyNotifySink::iid, &point.p), S_OK);
  // After this the write of 130 still succeeds but the count stays at 2. The cookie is used up, so
  // a second Unadvise with it finds no connection.
  EXPECT_EQ(point->Unadvise(c.cookie), S_OK);
  EXPECT_EQ(c.settings->putProperty(kWidth, CComVariant(130.0)), S_OK);
  EXPECT_EQ(c.sink->changed[kWidth], 2);
  EXPECT_EQ(point->Unadvise(c.cookie), CONNECT_E_NOCONNECTION);
}

/// A value put into a property and what realProperty reads from it.
struct RealPropertyCase {
  const char* name;
  DISPID id;
  // An empty variant means that nothing is put before reading.
  CComVariant put;
  double want; // NaN: no number
};
const RealPropertyCase kRealPropertyCases[] = {
    {"aReal", kWidth, CComVariant(150.5), 150.5},
    {"anInteger", kJustify, CComVariant(std::int32_t(2)), 2.0},
    {"aNumericText", kStyle, CComVariant(u"90"), 90.0},
    {"aTextThatIsNoNumber", kStyle, CComVariant(u"Cavity"), std::nan("")},
    {"aPropertyTheClassHasNot", 0x7777, CComVariant(), std::nan("")},
};
class QorEdifexRealProperty : public testing::TestWithParam<RealPropertyCase> {};

TEST_P(QorEdifexRealProperty, ReadsTheValueWhateverTypeItIsKeptIn)
{
  const RealPropertyCase& c = GetParam();
  CComPtr<CComObject<TestSettings>> settings = CComObject<TestSettings>::create();
  // The class does not have the property 0x7777, so putting a value there would fail the ASSERT
  // before realProperty was ever asked.
  if (c.put.vt != VT_EMPTY) {
    ASSERT_EQ(settings->putProperty(c.id, c.put), S_OK);
  }
  const double got = settings->realProperty(c.id);
  // NaN is not equal even to itself, so the cases that expect no number need isnan in place of
  // EXPECT_EQ.
  if (std::isnan(c.want))
    EXPECT_TRUE(std::isnan(got)) << got;
  else
    EXPECT_EQ(got, c.want);
}
// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, QorEdifexRealProperty, testing::ValuesIn(kRealPropertyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The host makes an element's automation object by the class id the
// element answers: two classes of one id would hand one kind of element
// the other's settings.
TEST(QorEdifexAutomation, EveryElementClassHasAClassIdAndAnInterfaceIdOfItsOwn)
{
  // The texts serve the failure message only. A new element class is covered once it has a line
  // here.
  const std::pair<const char*, const QorAutomationClass*> classes[] = {
      {"ceiling grid", &qorCeilingGridAutomationClass()},
      {"curtain wall", &qorCurtainWallLayoutAutomationClass()},
      {"curtain-wall unit", &qorCurtainWallUnitAutomationClass()},
      {"window assembly", &qorWindowAssemblyAutomationClass()},
      {"opening base", &qorOpeningBaseAutomationClass()},
      {"open filler", &qorOpenFillerAutomationClass()},
      {"opening", &qorOpeningAutomationClass()},
      {"door", &qorDoorAutomationClass()},
      {"window", &qorWindowAutomationClass()},
      {"railing", &qorRailingAutomationClass()},
      {"railing anchored to a stair", &qorAnchorRailingToStairAutomationClass()},
      {"roof", &qorRoofAutomationClass()},
      {"slab", &qorSlabAutomationClass()},
      {"roof slab", &qorRoofSlabAutomationClass()},
      {"space", &qorSpaceAutomationClass()},
      {"space boundary", &qorSpaceBoundaryAutomationClass()},
      {"stair", &qorStairAutomationClass()},
      {"wall", &qorWallAutomationClass()},
  };
  // Class ids and interface ids share one map, so an id also counts as taken when it serves as the
  // other kind, even within one class.
  std::map<std::string, std::string> owners;
  for (const auto& [name, cls] : classes)
    for (const GUID& id : {cls->classId(), cls->interfaceId()}) {
      // try_emplace leaves an existing entry alone and answers it, so on a clash held->second
      // names the class that had the id first.
      const auto [held, added] = owners.try_emplace(kyGuidText(id), name);
      EXPECT_TRUE(added) << name << " shares " << held->first << " with " << held->second;
    }
}

} // namespace
