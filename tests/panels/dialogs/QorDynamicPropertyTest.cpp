// QorDynamicPropertyTest.cpp - text-valued dynamic properties: only texts
// are set, the same text calls nothing, a refused value is put back, the
// enabled state, the order on the palette in the locale's collation, the
// palette's sinks told of a change, and connections to watched objects.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include <unicode/locid.h>

#include "QorDynamicProperty.h"
#include "QorPanelsModuleTest.h"

namespace {

/// A property that records what applying a value was asked and may refuse.
class QorTestTextProperty : public QorDynamicProperty {
public:
  // Stands in for the base's applying, so nothing is passed on to a served object here. The text
  // recorded is the value before the change, and a failure returned from here makes the property
  // go back to it.
  HRESULT applyValue(bool apply, const VARIANT& previous) override
  {
    std::string text;
    kyUtf8FromUtf16(kyBstrView(previous.bstrVal), text);
    applied.push_back((apply ? "apply, was \"" : "keep, was \"") + text + "\"");
    return refuse ? E_FAIL : S_OK;
  }
  void useOwnSinks() { keepOwnSinks(true); }
  std::vector<std::string> applied;
  // Turned on by the tests after the first value is set, so that only the second can be refused.
  bool refuse = false;
};

CComVariant text(const char* value)
{
  // The temporary string lives until the end of the statement, long enough for the variant to be
  // built from its view.
  return CComVariant(CComBSTR::fromUtf8(value).view());
}

std::string valueOf(QorDynamicProperty& property)
{
  CComVariant value;
  property.GetCurrentValueData(nullptr, &value);
  std::string out;
  if (value.vt == VT_BSTR)
    kyUtf8FromUtf16(kyBstrView(value.bstrVal), out);
  // A value of another type gets a text of its own, so that it can't be mistaken for an empty
  // string.
  return value.vt == VT_BSTR ? out : "<not text>";
}

using QorDynamicPropertyTest = QorPanelsModuleTest;

struct SetValueCase {
  const char* name;
  CComVariant first;  // set on a property holding ""
  CComVariant second; // then this
  bool refuse;
  // Expected from the second call only; the result of the first isn't checked.
  HRESULT secondResult;
  // The calls recorded over both steps, in order.
  std::vector<std::string> applied;
  const char* value;
};

// In the first case setting Brick records a previous "" and setting Stone a previous "Brick". In
// the last case the first text is "", which the property already holds, so nothing is called;
// Stone is then applied once, refused, and the value is "" again.
std::vector<SetValueCase> setValueCases()
{
  return {
      {"aNewTextIsAppliedWithThePreviousOne",
       text("Brick"),
       text("Stone"),
       false,
       S_OK,
       {"apply, was \"\"", "apply, was \"Brick\""},
       "Stone"},
      {"theSameTextAgainCallsNothing",
       text("Brick"),
       text("Brick"),
       false,
       S_OK,
       {"apply, was \"\""},
       "Brick"},
      {"aNumberIsRefusedAndTheTextKept",
       text("Brick"),
       CComVariant(3.5),
       false,
       E_INVALIDARG,
       {"apply, was \"\""},
       "Brick"},
      {"aRefusedApplyPutsThePreviousValueBack",
       text(""),
       text("Stone"),
       true,
       E_FAIL,
       {"apply, was \"\""},
       ""},
  };
}

class QorDynamicPropertyValues : public QorDynamicPropertyTest,
                                 public ::testing::WithParamInterface<SetValueCase> {};

TEST_P(QorDynamicPropertyValues, OnlyTextsAreSetAndOnlyChangesApplied)
{
  const SetValueCase& c = GetParam();
  CComPtr<CComObject<QorTestTextProperty>> property = CComObject<QorTestTextProperty>::create();
  property->SetCurrentValueData(nullptr, c.first);
  // Set between the two values, so the first one is accepted in every case.
  property->refuse = c.refuse;
  EXPECT_EQ(property->SetCurrentValueData(nullptr, c.second), c.secondResult);
  EXPECT_EQ(property->applied, c.applied);
  EXPECT_EQ(valueOf(*property), c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorDynamicPropertyValues, ::testing::ValuesIn(setValueCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDynamicPropertyTest, EnablingAfterDisableForGoodLeavesItDisabled)
{
  CComPtr<CComObject<QorTestTextProperty>> property = CComObject<QorTestTextProperty>::create();
  EXPECT_TRUE(property->isEnabled());
  property->setEnabled(false);
  EXPECT_FALSE(property->isEnabled());
  property->setEnabled(true);
  EXPECT_TRUE(property->isEnabled());
  // setEnabled can be switched back and forth, but after disable() a later setEnabled(true) has no
  // effect.
  property->disable();
  property->setEnabled(true);
  EXPECT_FALSE(property->isEnabled());
  // Starts at 1, so the 0 checked below must have been written by the call. A disabled property
  // still answers S_OK, and the state is in the output.
  std::int32_t enabled = 1;
  EXPECT_EQ(property->IsPropertyEnabled(nullptr, &enabled), S_OK);
  EXPECT_EQ(enabled, 0);
}

TEST_F(QorDynamicPropertyTest, TheTextsAndIdentityTheHostAsksFor)
{
  CComPtr<CComObject<QorTestTextProperty>> property = CComObject<QorTestTextProperty>::create();
  const std::string category = "Finish";
  // setUp also marks the settings as loaded, and reset further down clears that mark again.
  property->setUp("Surface", "The surface's finish", &category, 12, QorPropertyValue());
  EXPECT_TRUE(property->settingsLoaded());
  CComBSTR name, group, description, progId, varies;
  EXPECT_EQ(property->GetDisplayName(&name), S_OK);
  EXPECT_EQ(property->GetCategoryName(&group), S_OK);
  EXPECT_EQ(property->GetDescription(&description), S_OK);
  // Turned into a string so that the characters are compared and not the pointers.
  EXPECT_EQ(std::u16string(name.view()), u"Surface");
  EXPECT_EQ(std::u16string(group.view()), u"Finish");
  EXPECT_EQ(std::u16string(description.view()), u"The surface's finish");
  GUID id{};
  EXPECT_EQ(property->GetGUID(&id), S_OK);
  EXPECT_EQ(id, QorDynamicProperty::kGuid);
  EXPECT_EQ(property->editorProgId(&progId), S_OK);
  EXPECT_EQ(std::u16string(progId.view()), u"QorX.QorPeCtrlText");
  EXPECT_EQ(property->variesText(&varies), S_OK);
  EXPECT_EQ(std::u16string(varies.view()), u"*VARIES*");
  // A missing output is answered with E_POINTER and not written through.
  EXPECT_EQ(property->variesText(nullptr), E_POINTER);
  EXPECT_EQ(property->editorProgId(nullptr), E_POINTER);
  EXPECT_EQ(property->GetGUID(nullptr), E_POINTER);
  // Reset puts in the new value even though it disables the property: the text can still be read
  // afterwards, just no longer edited.
  property->reset(text("Plaster"), true);
  EXPECT_FALSE(property->settingsLoaded());
  EXPECT_FALSE(property->isEnabled()) << "reset disables for good";
  EXPECT_EQ(valueOf(*property), "Plaster");
}

TEST_F(QorDynamicPropertyTest, TheVariesMarkShowsNoValueText)
{
  CComPtr<CComObject<QorTestTextProperty>> property = CComObject<QorTestTextProperty>::create();
  property->SetCurrentValueData(nullptr, text("*VARIES*"));
  CComBSTR shown;
  EXPECT_EQ(property->valueText(&shown), S_OK);
  // The mark is stored as an ordinary text, but for display the call succeeds with a null string.
  // As the string is null here, the same variable can be filled again below without losing one.
  EXPECT_EQ(shown.m_str, nullptr);
  property->SetCurrentValueData(nullptr, text("Brick"));
  EXPECT_EQ(property->valueText(&shown), S_OK);
  EXPECT_EQ(std::u16string(shown.view()), u"Brick");
}

/// The order on the palette, each property named and categorised.
struct OrderCase {
  const char* name;
  const char* firstCategory; // null: none; "same": the second's category object
  const char* firstName;
  const char* secondCategory;
  const char* secondName;
  // Whether the first sorts before the second; secondLess asks the other way round. Both false
  // means that neither comes first.
  bool firstLess;
  bool secondLess;
};
// In categoriesByCollationNotBytes a byte comparison would put Banana first, as "B" is 66 and "a"
// is 97, while collation puts apple first. In equalCategoryTextsByName the two categories are
// different string objects with the same text, so the names decide, and Alpha comes before beta.
const OrderCase kOrderCases[] = {
    {"withoutCategoryNeverByName", nullptr, "Alpha", nullptr, "Beta", false, false},
    {"sameCategoryObjectByName", "same", "Alpha", "Finish", "Beta", true, false},
    {"categoriesByCollationNotBytes", "apple", "Z", "Banana", "A", true, false},
    {"equalCategoryTextsByName", "Finish", "beta", "Finish", "Alpha", false, true},
    {"namesByCollationIgnoringCaseFirst", "same", "alpha", "Finish", "Beta", true, false},
};

/// English collation for the test, whatever locale the process has (the C
/// locale collates by code point, upper case first).
class QorDynamicPropertyOrder : public QorDynamicPropertyTest,
                                public ::testing::WithParamInterface<OrderCase> {
protected:
  void SetUp() override
  {
    QorDynamicPropertyTest::SetUp();
    UErrorCode status = U_ZERO_ERROR;
    // The ICU default locale holds for the whole process, which is how it reaches the comparison
    // without being passed in, and why TearDown must put the old one back.
    icu::Locale::setDefault(icu::Locale("en_US"), status);
  }
  void TearDown() override
  {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(mSaved, status);
    QorDynamicPropertyTest::TearDown();
  }

private:
  // Initialised when the fixture is constructed, before SetUp changes the default.
  icu::Locale mSaved = icu::Locale::getDefault();
};

TEST_P(QorDynamicPropertyOrder, CategoryThenDisplayName)
{
  const OrderCase& c = GetParam();
  // Declared before the properties, so the category texts outlive the properties that are given
  // pointers to them.
  const std::string second = c.secondCategory ? c.secondCategory : "";
  const std::string first = c.firstCategory ? c.firstCategory : "";
  // The word same is a marker, not a category text: it hands the second property's string object
  // to the first as well, so both point to one object.
  const bool shared = c.firstCategory && std::string(c.firstCategory) == "same";
  CComPtr<CComObject<QorTestTextProperty>> a = CComObject<QorTestTextProperty>::create();
  CComPtr<CComObject<QorTestTextProperty>> b = CComObject<QorTestTextProperty>::create();
  // A null pointer stands for no category, which is different from a category with an empty text.
  a->setUp(c.firstName, "", shared ? &second : (c.firstCategory ? &first : nullptr), 1,
           QorPropertyValue());
  b->setUp(c.secondName, "", c.secondCategory ? &second : nullptr, 2, QorPropertyValue());
  EXPECT_EQ(a->isLessThan(*b), c.firstLess);
  EXPECT_EQ(b->isLessThan(*a), c.secondLess);
  // Sorting needs a strict order, in which nothing comes before itself.
  EXPECT_FALSE(a->isLessThan(*a));
}

INSTANTIATE_TEST_SUITE_P(Cases, QorDynamicPropertyOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A palette sink that records what it was told and answers as set.
class QorTestPaletteSink : public IDynamicPropertyNotify2 {
public:
  using Interfaces = KyInterfaces<IDynamicPropertyNotify2>;
  HRESULT OnChanged(IUnknown* property) override
  {
    // The pointer is stored without taking a reference, because the tests only compare it and
    // don't call through it.
    told.push_back(property);
    return answer;
  }
  std::vector<IUnknown*> told;
  HRESULT answer = S_OK;
};

struct NotifyCase {
  const char* name;
  HRESULT firstAnswer;
  HRESULT result;
  // How often the second sink is told; 0 when the answer of the first ends the round.
  std::size_t secondTold;
};
// E_NOTIMPL from a sink doesn't count as a failure: the round goes on and ends with S_OK. Another
// failure code ends it there and is what the caller gets.
const NotifyCase kNotifyCases[] = {
    {"everySinkIsTold", S_OK, S_OK, 1},
    {"notImplementedIsPassedOver", E_NOTIMPL, S_OK, 1},
    {"anotherFailureStopsAndIsAnswered", E_FAIL, E_FAIL, 0},
};

class QorDynamicPropertyNotify : public QorDynamicPropertyTest,
                                 public ::testing::WithParamInterface<NotifyCase> {};

TEST_P(QorDynamicPropertyNotify, ThePalettesSinksAreToldOfTheProperty)
{
  const NotifyCase& c = GetParam();
  CComPtr<CComObject<QorTestTextProperty>> property = CComObject<QorTestTextProperty>::create();
  property->useOwnSinks();
  CComPtr<CComObject<QorTestPaletteSink>> first = CComObject<QorTestPaletteSink>::create();
  CComPtr<CComObject<QorTestPaletteSink>> second = CComObject<QorTestPaletteSink>::create();
  first->answer = c.firstAnswer;
  // The sinks are told in the order they connect. The E_FAIL case rests on this: the failing sink
  // must be asked first for the second to be left out.
  ASSERT_EQ(property->Connect(first), S_OK);
  ASSERT_EQ(property->Connect(second), S_OK);
  EXPECT_EQ(property->Connect(nullptr), E_POINTER);
  EXPECT_EQ(property->notifyConnected(), c.result);
  ASSERT_EQ(first->told.size(), 1u);
  // An object with several interfaces has a different address for each, so the cast picks the
  // interface that the property passes as itself.
  EXPECT_EQ(first->told[0], static_cast<IDynamicProperty2*>(property.p));
  EXPECT_EQ(second->told.size(), c.secondTold);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorDynamicPropertyNotify, ::testing::ValuesIn(kNotifyCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A watched object: a connection point for the palette's notifications.
class QorWatchedObject : public IConnectionPointContainer,
                         public KyConnectionPoint<IDynamicPropertyNotify2> {
public:
  using Interfaces = KyInterfaces<IConnectionPointContainer, IConnectionPoint>;
  // Handed on to the connection point base, which compares the interface asked for with the one it
  // serves.
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
  {
    return findConnectionPoint(iid, point);
  }
  // Lets the tests see from the watched object's side whether a connection was really made or
  // dropped.
  std::size_t sinks() const { return sinkCount(); }
};

/// An object with no connection points.
class QorPlainObject : public IDynamicPropertyNotify2 {
public:
  using Interfaces = KyInterfaces<IDynamicPropertyNotify2>;
  // Only there so that the class can be instantiated. What matters to the tests is that a query
  // for a connection point container fails on this object.
  HRESULT OnChanged(IUnknown*) override { return S_OK; }
};

TEST_F(QorDynamicPropertyTest, ConnectionsAreKeptPerObjectAndRefusalsSaid)
{
  // A manager is bound to one sink interface, and its connections are kept by the object advised
  // on.
  QorComConnectionManager connections(IDynamicPropertyNotify2::iid);
  CComPtr<CComObject<QorWatchedObject>> watched = CComObject<QorWatchedObject>::create();
  CComPtr<CComObject<QorPlainObject>> plain = CComObject<QorPlainObject>::create();
  CComPtr<CComObject<QorTestPaletteSink>> sink = CComObject<QorTestPaletteSink>::create();
  EXPECT_EQ(connections.advise(nullptr, sink), E_POINTER);
  EXPECT_EQ(connections.advise(watched->GetUnknown(), nullptr), E_POINTER);
  // The object has no container to ask, so nothing is connected and nothing is kept. The unadvise
  // that follows fails for a similar reason: there is no connection on record for that object.
  EXPECT_EQ(connections.advise(plain->GetUnknown(), sink), E_NOINTERFACE);
  EXPECT_EQ(connections.unadvise(watched->GetUnknown()), E_INVALIDARG) << "never advised";
  EXPECT_EQ(connections.unadvise(nullptr), E_POINTER);
  EXPECT_EQ(connections.advise(watched->GetUnknown(), sink), S_OK);
  EXPECT_EQ(watched->sinks(), 1u);
  EXPECT_EQ(connections.unadvise(watched->GetUnknown()), S_OK);
  EXPECT_EQ(watched->sinks(), 0u);
  // Dropping the connection also removes the manager's entry for it, so the count returns to zero.
  EXPECT_EQ(connections.connectionCount(), 0u);
}

TEST_F(QorDynamicPropertyTest, AFailedAdviseOfSeveralTakesBackTheEarlierConnections)
{
  QorComConnectionManager connections(IDynamicPropertyNotify2::iid);
  CComPtr<CComObject<QorWatchedObject>> first = CComObject<QorWatchedObject>::create();
  CComPtr<CComObject<QorWatchedObject>> second = CComObject<QorWatchedObject>::create();
  CComPtr<CComObject<QorPlainObject>> plain = CComObject<QorPlainObject>::create();
  CComPtr<CComObject<QorTestPaletteSink>> sink = CComObject<QorTestPaletteSink>::create();
  // An empty list is no error; there is simply nothing to connect.
  EXPECT_EQ(connections.adviseAll({}, sink), S_OK);
  // The first object is connected before the second refuses, so the call must disconnect it again
  // to be all or nothing. The sink count of zero below shows that it did.
  EXPECT_EQ(connections.adviseAll({first->GetUnknown(), plain->GetUnknown()}, sink), E_NOINTERFACE);
  EXPECT_EQ(first->sinks(), 0u);
  // A null within a list gives E_INVALIDARG, whereas the single advise answers a null object with
  // E_POINTER.
  EXPECT_EQ(connections.adviseAll({first->GetUnknown(), nullptr}, sink), E_INVALIDARG);
  EXPECT_EQ(first->sinks(), 0u);
  EXPECT_EQ(connections.adviseAll({first->GetUnknown(), second->GetUnknown()}, sink), S_OK);
  // Exactly two: the failed calls before left no entries behind.
  EXPECT_EQ(connections.connectionCount(), 2u);
  EXPECT_EQ(connections.unadviseEverything(), S_OK);
  EXPECT_EQ(first->sinks() + second->sinks(), 0u);
  EXPECT_EQ(connections.connectionCount(), 0u);
}

TEST_F(QorDynamicPropertyTest, AWatchedObjectsChangeGivesThePropertyItsValue)
{
  CComPtr<CComObject<QorTestTextProperty>> watching = CComObject<QorTestTextProperty>::create();
  CComPtr<CComObject<QorTestTextProperty>> source = CComObject<QorTestTextProperty>::create();
  source->SetCurrentValueData(nullptr, text("Oak"));
  // The property is a sink itself. Told of a change, it asks the object passed in for its current
  // value and takes it over.
  EXPECT_EQ(watching->OnChanged(static_cast<IDynamicProperty2*>(source.p)), S_OK);
  EXPECT_EQ(valueOf(*watching), "Oak");
  CComPtr<CComObject<QorWatchedObject>> plain = CComObject<QorWatchedObject>::create();
  // This object can be watched but isn't a property, so there is no value to fetch and the old
  // text stays.
  EXPECT_EQ(watching->OnChanged(plain->GetUnknown()), E_NOINTERFACE);
  EXPECT_EQ(valueOf(*watching), "Oak");
}

/// What the palette asks a text property of its own accord, and the answer
/// it needs: never read only, a text value, no list of values; a missing
/// output is refused, not written through.
struct PaletteQuestionCase {
  const char* name;
  // Makes one call and returns its result for the test to compare; where there is an output, it is
  // checked inside the function.
  std::function<HRESULT(QorDynamicProperty&)> ask;
  HRESULT answer;
};

// The outputs start with values that would be wrong answers, such as 1 for read only and 5 for the
// count, so a call that writes nothing fails. A missing output is noticed before anything else:
// GetPropValueName gives E_POINTER for it, though it otherwise answers E_NOTIMPL.
const PaletteQuestionCase kPaletteQuestionCases[] = {
    {"notReadOnly",
     [](QorDynamicProperty& p) {
       std::int32_t readOnly = 1;
       const HRESULT hr = p.IsPropertyReadOnly(&readOnly);
       EXPECT_EQ(readOnly, 0);
       return hr;
     },
     S_OK},
    {"readOnlyWithoutOutput", [](QorDynamicProperty& p) { return p.IsPropertyReadOnly(nullptr); },
     E_POINTER},
    {"aTextValue",
     [](QorDynamicProperty& p) {
       VARTYPE type = VT_EMPTY;
       const HRESULT hr = p.GetCurrentValueType(&type);
       EXPECT_EQ(type, VT_BSTR);
       return hr;
     },
     S_OK},
    {"typeWithoutOutput", [](QorDynamicProperty& p) { return p.GetCurrentValueType(nullptr); },
     E_POINTER},
    {"noListedValues",
     [](QorDynamicProperty& p) {
       std::int32_t count = 5;
       const HRESULT hr = p.GetNumPropertyValues(&count);
       EXPECT_EQ(count, 0);
       return hr;
     },
     S_OK},
    {"countWithoutOutput", [](QorDynamicProperty& p) { return p.GetNumPropertyValues(nullptr); },
     E_POINTER},
    {"noValueName",
     [](QorDynamicProperty& p) {
       CComBSTR name;
       return p.GetPropValueName(0, &name);
     },
     E_NOTIMPL},
    {"valueNameWithoutOutput", [](QorDynamicProperty& p) { return p.GetPropValueName(0, nullptr); },
     E_POINTER},
    {"noValueData",
     [](QorDynamicProperty& p) {
       CComVariant value;
       return p.GetPropValueData(0, &value);
     },
     E_NOTIMPL},
};

class QorDynamicPropertyQuestions : public QorDynamicPropertyTest,
                                    public ::testing::WithParamInterface<PaletteQuestionCase> {};

TEST_P(QorDynamicPropertyQuestions, ThePaletteGetsTheAnswerATextPropertyGives)
{
  CComPtr<CComObject<QorTestTextProperty>> property = CComObject<QorTestTextProperty>::create();
  EXPECT_EQ(GetParam().ask(*property), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorDynamicPropertyQuestions,
                         ::testing::ValuesIn(kPaletteQuestionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The palette's sink goes into the property's records, or into its own
// list when it keeps its sinks; either way a disconnect tells it no more.
TEST_F(QorDynamicPropertyTest, ADisconnectedPaletteSinkIsToldNoMore)
{
  for (const bool ownSinks : {false, true}) {
    SCOPED_TRACE(ownSinks ? "own sinks" : "in the records");
    CComPtr<CComObject<QorTestTextProperty>> property = CComObject<QorTestTextProperty>::create();
    if (ownSinks)
      property->useOwnSinks();
    CComPtr<CComObject<QorTestPaletteSink>> sink = CComObject<QorTestPaletteSink>::create();
    ASSERT_EQ(property->Connect(sink), S_OK);
    EXPECT_EQ(property->notifyConnected(), S_OK);
    EXPECT_EQ(sink->told.size(), 1u);
    EXPECT_EQ(property->Disconnect(), S_OK);
    // With the only sink gone the call still succeeds, as there is no one left to tell. The count
    // below staying at 1 shows that the sink was really dropped.
    EXPECT_EQ(property->notifyConnected(), S_OK);
    EXPECT_EQ(sink->told.size(), 1u);
  }
}

/// A property that only serves an object: it keeps the base's applying.
class QorServingTextProperty : public QorDynamicProperty {
public:
  using QorDynamicProperty::serve;
};

TEST_F(QorDynamicPropertyTest, ANewValueIsToldToTheServedObjectOnce)
{
  // This class is used because it leaves applyValue to the base, and it is the base that tells the
  // served object.
  CComPtr<CComObject<QorServingTextProperty>> property =
      CComObject<QorServingTextProperty>::create();
  CComPtr<CComObject<QorTestPaletteSink>> served = CComObject<QorTestPaletteSink>::create();
  // Without a served object a new value is still accepted, and there is just nothing to tell.
  EXPECT_EQ(property->SetCurrentValueData(nullptr, text("Oak")), S_OK) << "nothing served yet";
  property->serve(served->GetUnknown());
  EXPECT_EQ(property->SetCurrentValueData(nullptr, text("Ash")), S_OK);
  EXPECT_EQ(property->SetCurrentValueData(nullptr, text("Ash")), S_OK) << "the same text";
  // Of the three values set, Oak came before serving began and the second Ash was no change, so
  // one call remains.
  ASSERT_EQ(served->told.size(), 1u);
  EXPECT_EQ(served->told[0], static_cast<IDynamicProperty2*>(property.p));
}

// A property connected to a watched object is its sink until disconnected.
TEST_F(QorDynamicPropertyTest, AConnectedPropertyListensToItsWatchedObjectUntilDisconnected)
{
  CComPtr<CComObject<QorTestTextProperty>> watching = CComObject<QorTestTextProperty>::create();
  CComPtr<CComObject<QorWatchedObject>> watched = CComObject<QorWatchedObject>::create();
  // The property passes itself as the sink to the object's connection point, so the object's own
  // count goes up by one and falls back to zero on disconnecting.
  EXPECT_EQ(watching->connectTo(watched->GetUnknown()), S_OK);
  EXPECT_EQ(watched->sinks(), 1u);
  EXPECT_EQ(watching->disconnectAll(), S_OK);
  EXPECT_EQ(watched->sinks(), 0u);
  CComPtr<CComObject<QorPlainObject>> plain = CComObject<QorPlainObject>::create();
  // An object without connection points can't be listened to, and the caller is told so.
  EXPECT_EQ(watching->connectTo(plain->GetUnknown()), E_NOINTERFACE);
}

} // namespace
