// QorCommonResourcesTest.cpp - the common-resources service and its users,
// common button kinds, and the property palette's command buttons.
#include <gtest/gtest.h>

#include "KyComRegistry.h"
#include "KyWinDialog.h"
#include "QorCommonImages.h"
#include "QorCommonResources.h"
#include "QorPropertyPalette.h"
#include "QorResourceManager.h"

namespace {

// A stand-in for the outside service: records who left.
class FakeService : public IQorCommonResourcesService {
public:
  using Interfaces = KyInterfaces<IQorCommonResourcesService>;
  // Counts actual destruction, which shows when the last reference is gone and not merely that a
  // user was removed.
  ~FakeService() { ++released; }
  HRESULT userLeft(BSTR name) override
  {
    // The name arrives as UTF-16 and is stored as UTF-8, so tests can compare it with plain
    // strings.
    std::string text;
    kyUtf8FromUtf16(kyBstrView(name), text);
    left.push_back(text);
    return S_OK;
  }
  HRESULT classFlags(BSTR, std::int32_t* flags) override
  {
    *flags = 4;
    return S_OK;
  }
  // Static because the library creates the service and the tests do not hold the object by its own
  // type. SetUp clears this list but not the two counters, so tests compare the counters with a
  // value taken earlier.
  static inline std::vector<std::string> left;
  static inline int created = 0;
  static inline int released = 0;
};

class QorCommonResources : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The shared icons come from the library's resource texts.
    QorResourceManager::attach("QorCore40", "QorCore40enu.txt", "");
    FakeService::left.clear();
    // Registers a factory under the service's class id, so the code under test creates the fake.
    // Each creation is counted, which tells a new service from a shared one.
    kyComRegisterClass(kQorCommonResourcesServiceClsid, "", [](REFIID iid, void** out) {
      ++FakeService::created;
      return CComObject<FakeService>::create()->QueryInterface(iid, out);
    });
  }
  void TearDown() override { kyComUnregisterClass(kQorCommonResourcesServiceClsid); }
};

TEST_F(QorCommonResources, ServiceLivesWhileUsersRemain)
{
  CComPtr<IQorCommonResourcesService> holder;
  EXPECT_FALSE(qorGetCommonResources(holder, false)); // nothing created on a mere look
  EXPECT_FALSE(holder);
  // An empty name is refused, both here and on removal at the end of the test.
  EXPECT_FALSE(qorAddCommonResourcesUser(""));
  EXPECT_TRUE(qorAddCommonResourcesUser("N1"));
  EXPECT_TRUE(qorAddCommonResourcesUser("N2"));
  // The same name may be added twice and then counts twice: the list is now N1, N2, N1.
  EXPECT_TRUE(qorAddCommonResourcesUser("N1"));
  const int createdBefore = FakeService::created;
  ASSERT_TRUE(qorGetCommonResources(holder, true));
  CComPtr<IQorCommonResourcesService> second = holder; // a holder that already holds: no leak
  ASSERT_TRUE(qorGetCommonResources(second, false));
  EXPECT_EQ(second.p, holder.p);
  // Two requests, one creation: the second got the instance already alive.
  EXPECT_EQ(FakeService::created, createdBefore + 1);
  // Both holders must let go here. A reference still held by the test would keep the service alive
  // past its last user, and the count of released services would not move.
  holder.Release();
  second.Release();

  const int releasedBefore = FakeService::released;
  EXPECT_TRUE(qorRemoveCommonResourcesUser("N1"));
  // Removal takes out the first match only, so N1, N2, N1 becomes N2, N1.
  EXPECT_EQ(qorCommonResourcesUsers(), (std::vector<std::string>{"N2", "N1"}));
  // An unknown name still succeeds and is passed on to the service, while the list of users stays
  // as it was.
  EXPECT_TRUE(qorRemoveCommonResourcesUser("never added"));
  EXPECT_EQ(FakeService::left, (std::vector<std::string>{"N1", "never added"}));
  EXPECT_TRUE(qorRemoveCommonResourcesUser("N2"));
  // One N1 is still listed, so the service must be alive.
  EXPECT_EQ(FakeService::released, releasedBefore);
  EXPECT_TRUE(qorRemoveCommonResourcesUser("N1")); // the last user: the service goes
  EXPECT_EQ(FakeService::released, releasedBefore + 1);
  EXPECT_FALSE(qorGetCommonResources(holder, false));
  EXPECT_FALSE(qorRemoveCommonResourcesUser(""));
}

TEST_F(QorCommonResources, CommonKindsMapToSharedIcons)
{
  struct Case {
    std::int32_t kind;
    int icon;
  };
  // The last three rows lie outside the mapped kinds: 0, -35 and 1 all fall back to icon 23.
  for (const Case& c : {Case{-1, 24}, Case{-2, 8}, Case{-3, 83}, Case{-4, 25}, Case{-5, 26},
                        Case{-6, 92}, Case{-7, 93}, Case{-29, 115}, Case{-30, 85}, Case{-34, 89},
                        Case{0, 23}, Case{-35, 23}, Case{1, 23}}) {
    EXPECT_EQ(qorCommonButtonIcon(c.kind), c.icon) << c.kind;
  }
  CComPtr<IPicture> picture;
  ASSERT_EQ(qorCommonButtonPicture(-2, &picture), S_OK);
  std::int16_t type = 0;
  EXPECT_EQ(picture->get_Type(&type), S_OK);
  EXPECT_EQ(type, PICTYPE_ICON);
  OLE_HANDLE first = 0, again = 0;
  picture->get_Handle(&first);
  // The picture lends the shared icon: a second picture shows the same handle.
  CComPtr<IPicture> other;
  ASSERT_EQ(qorCommonButtonPicture(-2, &other), S_OK);
  other->get_Handle(&again);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, 0u);
  EXPECT_EQ(qorCommonButtonPicture(-2, nullptr), E_POINTER);
  // Each kind shows its own icon of the shared set, and takes its caption.
  const QorCommonImages images;
  for (std::int32_t kind : {-1, -2, -3, -4, -5, -6, -29, -30, -34, 0}) {
    CComPtr<IPicture> shown;
    ASSERT_EQ(qorCommonButtonPicture(kind, &shown), S_OK) << kind;
    OLE_HANDLE handle = 0;
    shown->get_Handle(&handle);
    EXPECT_EQ(handle, reinterpret_cast<OLE_HANDLE>(images.getIconHandle(qorCommonButtonIcon(kind))))
        << kind;
    // Compares two truths: the handle is that of icon 23 exactly when the kind is 0. A mapped kind
    // that slipped to the fallback icon would fail here.
    EXPECT_EQ(kind == 0, handle == reinterpret_cast<OLE_HANDLE>(images.getIconHandle(23))) << kind;
  }
  CComBSTR text;
  EXPECT_EQ(qorCommonButtonText(-1, &text), S_OK);
  EXPECT_EQ(text.view(), u"Pick a point");
  EXPECT_EQ(qorCommonButtonText(-1, nullptr), E_POINTER);
  // Emptied before its address is passed again, since an out parameter written over a held pointer
  // would lose that reference.
  other.Release();
  EXPECT_EQ(qorLoadResourcePicture(nullptr, nullptr, 2, &other), E_FAIL);
  other.Release();
  EXPECT_EQ(qorLoadResourcePicture(nullptr, MAKEINTRESOURCE(1), kQorPictureIcon, &other), E_FAIL);
}

int gPresses = 0;
// Accepts only the integer 7, so a test can get both outcomes from one callback by changing the
// argument.
bool press(CComCmdBtn*, VARIANT argument)
{
  ++gPresses;
  return argument.vt == VT_I4 && argument.lVal == 7;
}

// Counts announcements of button state changes.
class Sink : public IPropertyNotifySink {
public:
  using Interfaces = KyInterfaces<IPropertyNotifySink>;
  // Keeps the ids in order of arrival, so a test can check the sequence as well as the number of
  // announcements.
  HRESULT OnChanged(DISPID id) override
  {
    changed.push_back(id);
    return S_OK;
  }
  HRESULT OnRequestEdit(DISPID) override { return S_OK; }
  std::vector<DISPID> changed;
};

TEST_F(QorCommonResources, CommandButtonExecuteCallsItsCallback)
{
  // The 5 is the property id that buttons() compares with the one asked for: 6 fails and 5 gets
  // the list.
  QorPropertyButton record(5, 0, -2, press);
  CComVariant list;
  EXPECT_EQ(QorDynamicPropertyImpl::buttons(record, 6, &list), E_FAIL); // another property
  // A default-made record answers E_NOTIMPL, which keeps "no buttons here" apart from the E_FAIL
  // for a wrong id.
  EXPECT_EQ(QorDynamicPropertyImpl::buttons(QorPropertyButton(), -1, &list), E_NOTIMPL);
  ASSERT_EQ(QorDynamicPropertyImpl::buttons(record, 5, &list), S_OK);
  ASSERT_EQ(list.vt, VT_ARRAY | VT_UNKNOWN);
  CComPtr<IUnknown> element;
  const std::int32_t first = 0;
  // SafeArrayGetElement adds a reference to the interface it copies out, and the smart pointer
  // releases it.
  ASSERT_EQ(SafeArrayGetElement(list.parray, &first, &element), S_OK);
  const CComPtr<IKyPiCommandButton> button = kyComQuery<IKyPiCommandButton>(element);
  ASSERT_TRUE(button);

  gPresses = 0;
  EXPECT_EQ(button->Execute(CComVariant(7)), S_OK);
  EXPECT_EQ(button->Execute(CComVariant(8)), E_FAIL); // the callback said no
  // The refused press counts as well: the callback ran both times, and only its answer differed.
  EXPECT_EQ(gPresses, 2);
  // Without a second picture of its own the first serves twice.
  CComPtr<IPicture> picture, second;
  ASSERT_EQ(button->get_Picture(&picture), S_OK);
  ASSERT_EQ(button->get_SecondPicture(&second), S_OK);
  EXPECT_EQ(picture.p, second.p);

  CComPtr<IConnectionPointContainer> container = kyComQuery<IConnectionPointContainer>(button);
  CComPtr<IConnectionPoint> point;
  ASSERT_EQ(container->FindConnectionPoint(IPropertyNotifySink::iid, &point), S_OK);
  auto sink = CComObject<Sink>::create();
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(sink->GetUnknown(), &cookie), S_OK);
  button->put_Enabled(VARIANT_FALSE);
  button->put_SecondState(VARIANT_TRUE);
  // One announcement per setter, in call order: -514 from put_Enabled, then -2010 from
  // put_SecondState.
  EXPECT_EQ(sink->changed, (std::vector<DISPID>{-514, -2010}));
  // Starts with the opposite of the expected value, so a getter that succeeds without writing
  // would be caught.
  VARIANT_BOOL enabled = VARIANT_TRUE;
  EXPECT_EQ(button->get_Enabled(&enabled), S_OK);
  EXPECT_EQ(enabled, VARIANT_FALSE);
  VARIANT_BOOL secondState = VARIANT_FALSE;
  EXPECT_EQ(button->get_SecondState(&secondState), S_OK);
  EXPECT_EQ(secondState, VARIANT_TRUE);
  EXPECT_EQ(button->get_SecondState(nullptr), E_POINTER);
  // The recorded ids are read before this point, because ending the connection may drop the
  // reference that keeps the sink alive.
  point->Unadvise(cookie);

  // A button made without a callback, and one not yet initialised.
  CComPtr<IUnknown> bare;
  // A null callback is accepted at creation and shows only when Execute fails with E_FAIL. A
  // missing first picture, below, is refused at once.
  ASSERT_EQ(qorCreateCommandButton(nullptr, picture, picture, 2, nullptr, &bare, false), S_OK);
  EXPECT_EQ(kyComQuery<IKyPiCommandButton>(bare)->Execute(CComVariant()), E_FAIL);
  std::int32_t style = 0;
  EXPECT_EQ(kyComQuery<IKyPiCommandButton>(bare)->get_Style(&style), S_OK);
  EXPECT_EQ(style, 2);
  EXPECT_EQ(kyComQuery<IKyPiCommandButton>(bare)->get_Style(nullptr), E_POINTER);
  CComPtr<IUnknown> refused;
  EXPECT_EQ(qorCreateCommandButton(nullptr, nullptr, picture, 2, press, &refused, false),
            E_POINTER);
  const auto fresh = CComObject<CComCmdBtn>::create();
  BSTR caption = nullptr;
  // Before initialisation the answer is E_NOTIMPL, unlike the E_FAIL of an initialised button
  // without a callback.
  EXPECT_EQ(fresh->Execute(CComVariant(7)), E_NOTIMPL);
  EXPECT_EQ(fresh->get_Caption(0, &caption), E_NOTIMPL);
  // The null check comes before the check for initialisation, so even a fresh button answers
  // E_POINTER.
  EXPECT_EQ(fresh->get_Caption(0, nullptr), E_POINTER);
}

TEST_F(QorCommonResources, PropertyQueries)
{
  QorPropertyGeneral general(0x51, 0, VT_I4);
  GUID guid{};
  EXPECT_EQ(QorDynamicPropertyImpl::propertyGuid(general, &guid), S_OK);
  // The number becomes the first field of the GUID and all other fields are zero.
  EXPECT_EQ(guid, (GUID{0x51, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}));
  VARTYPE type = 0;
  EXPECT_EQ(QorDynamicPropertyImpl::valueType(general, &type), S_OK);
  // A default-made record has no value type to give, so the query fails.
  EXPECT_EQ(QorDynamicPropertyImpl::valueType(QorPropertyGeneral(), &type), E_FAIL);
  const QorPropertyChoice choice(9, 0, 0, 3, -1, nullptr);
  std::int32_t value = 0;
  // Asked for property 8, a record for 9 answers S_FALSE and still writes -12. S_FALSE counts as
  // success for the SUCCEEDED macro, so a caller has to compare with S_OK before using the value.
  EXPECT_EQ(QorDynamicPropertyImpl::choiceValueA(choice, 8, &value), S_FALSE);
  EXPECT_EQ(value, -12);
  EXPECT_EQ(QorDynamicPropertyImpl::choiceValueA(choice, 9, &value), S_OK);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(QorDynamicPropertyImpl::choiceValueB(choice, 9, &value), E_NOTIMPL);
  CComBSTR text;
  EXPECT_EQ(QorDynamicPropertyImpl::unspecifiedText(&text), S_OK);
  EXPECT_EQ(text.view(), u"--");
  CComBSTR number;
  EXPECT_EQ(QorDynamicPropertyImpl::valueAsText(-42, &number), S_OK);
  EXPECT_EQ(number.view(), u"-42");
  EXPECT_EQ(QorDynamicPropertyImpl::notifyChanged(nullptr, QorDynamicPropertyData()), E_FAIL);
}

} // namespace
