// QorUiPropertyInspectorTest.cpp - the property inspector in a dialog of the
// test's own: it takes the placeholder's place once, in the palette theme's
// colours and fonts; input event 9 alone reaches the derived class; buttons'
// changes reach it until they are removed; sinks outlive it harmlessly.
#include "QorUiPropertyInspector.h"

#include <gmock/gmock.h>

#include "KyUiTheme.h"
#include "QorSplitViewsTestSupport.h"

namespace {

/// An inspector that records what reaches its virtual operations.
class RecordingInspector : public QorUiPropertyInspector {
public:
  IUnknown* getControlSource() override { return source; }
  HRESULT onInputEvent(LPARAM parameter) override
  {
    inputs.push_back(parameter);
    return S_FALSE;
  }
  HRESULT onButtonChanged(DISPID id) override
  {
    changed.push_back(id);
    return S_OK;
  }
  HRESULT onButtonRequestEdit(DISPID id) override
  {
    editRequests.push_back(id);
    return S_FALSE;
  }
  KyPiPropertyInspector* control() const
  {
    return dynamic_cast<KyPiPropertyInspector*>(inspector());
  }
  CWnd* host() const { return hostWindow(); }
  IUnknown* source = nullptr;
  std::vector<LPARAM> inputs;
  std::vector<DISPID> changed;
  std::vector<DISPID> editRequests;
};

/// A command button shown in the inspector: tells its sinks of changes.
class FakeButton : public IConnectionPointContainer, public KyConnectionPoint<IPropertyNotifySink> {
public:
  using Interfaces = KyInterfaces<IConnectionPointContainer, IConnectionPoint>;
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
  {
    return findConnectionPoint(iid, point);
  }
  std::vector<HRESULT> change(DISPID id)
  {
    std::vector<HRESULT> answers;
    fire([&](IPropertyNotifySink* sink) { answers.push_back(sink->OnChanged(id)); });
    return answers;
  }
  std::vector<HRESULT> requestEdit(DISPID id)
  {
    std::vector<HRESULT> answers;
    fire([&](IPropertyNotifySink* sink) { answers.push_back(sink->OnRequestEdit(id)); });
    return answers;
  }
  std::size_t sinks() const { return sinkCount(); }
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override
  {
    const HRESULT hr = KyConnectionPoint::Advise(sink, cookie);
    if (SUCCEEDED(hr))
      mCookies.push_back(*cookie);
    return hr;
  }
  /// What a button going away does: its sinks, which keep this point, let go.
  void close()
  {
    for (DWORD cookie : mCookies)
      Unadvise(cookie);
    mCookies.clear();
  }

private:
  std::vector<DWORD> mCookies;
};

/// A button as its test holds it: closed when the test lets go of it.
struct HeldButton {
  CComPtr<CComObject<FakeButton>> button = CComObject<FakeButton>::create();
  HeldButton() = default;
  HeldButton(const HeldButton&) = delete;
  HeldButton& operator=(const HeldButton&) = delete;
  ~HeldButton() { button->close(); }
  CComObject<FakeButton>* operator->() const { return button; }
};

using QorUiPropertyInspectorTest = QorSplitViewsTest;

TEST_F(QorUiPropertyInspectorTest, TakesThePlaceholdersPlaceOnceAndASecondCreateIsRefused)
{
  const RECT placeholder = inDialog(::GetDlgItem(dialog.m_hWnd, kPlaceholder));
  RecordingInspector inspector;
  CComPtr<CComObject<FakeButton>> object = CComObject<FakeButton>::create();
  IUnknown* source = object->GetUnknown();
  inspector.source = source;
  ASSERT_EQ(inspector.create(&dialog, kPlaceholder), S_OK);
  const HWND control = ::GetDlgItem(dialog.m_hWnd, kPlaceholder);
  ASSERT_EQ(control, inspector.host()->m_hWnd);
  const RECT place = inDialog(control);
  EXPECT_EQ(place.left, placeholder.left);
  EXPECT_EQ(place.bottom, placeholder.bottom);
  const LONG style = ::GetWindowLong(control, GWL_STYLE);
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP),
            LONG(WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP));
  EXPECT_TRUE(::GetWindowLong(control, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  KyPiPropertyInspector* model = inspector.control();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->source(), source);
  EXPECT_EQ(model->reads(), 1);
  EXPECT_EQ(model->connectedSinks(), 1u);

  EXPECT_EQ(inspector.create(&dialog, kPlaceholder), E_ACCESSDENIED);
  EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, kPlaceholder), control);
  EXPECT_EQ(inspector.refresh(), S_OK);
  EXPECT_EQ(model->reads(), 2);
}

struct CreateCase {
  const char* name;
  bool parent;
  int id;
  HRESULT want;
};
const CreateCase kRefusedCreates[] = {
    {"noParent", false, int(kPlaceholder), E_POINTER},
    {"idZero", true, 0, E_INVALIDARG},
    {"idTheDialogLacks", true, 4299, E_INVALIDARG},
};

class QorUiPropertyInspectorCreate : public QorSplitViewsTest,
                                     public ::testing::WithParamInterface<CreateCase> {};

TEST_P(QorUiPropertyInspectorCreate, IsRefusedAndMakesNoWindow)
{
  const CreateCase& c = GetParam();
  RecordingInspector inspector;
  EXPECT_EQ(inspector.create(c.parent ? &dialog : nullptr, c.id), c.want);
  EXPECT_FALSE(inspector.host());
  EXPECT_FALSE(inspector.control());
  EXPECT_TRUE(::GetDlgItem(dialog.m_hWnd, kPlaceholder)) << "the placeholder stays";
  EXPECT_EQ(inspector.refresh(), E_NOINTERFACE);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiPropertyInspectorCreate, ::testing::ValuesIn(kRefusedCreates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPropertyInspectorTest, TheControlTakesThePaletteThemesColoursAndFonts)
{
  RecordingInspector inspector;
  ASSERT_EQ(inspector.create(&dialog, kPlaceholder), S_OK);
  KyPiPropertyInspector* model = inspector.control();
  CNuUiTheme* theme = CNuUiThemeManager::Instance().GetTheme("PropertyPalette");
  ASSERT_TRUE(theme);
  EXPECT_THAT(model->colorOrder(),
              ::testing::ElementsAre(2, 8, 9, 0, 1, 3, 4, 7, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17));
  const int elements[] = {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 26, 27, 28, 52, 53, 54};
  for (int i = 0; i < KyPiPropertyInspector::kColors; ++i) {
    COLORREF color = 0;
    ASSERT_EQ(model->GetColor(i, &color), S_OK);
    EXPECT_EQ(color, theme->GetColor(elements[i])) << "colour " << i;
  }
  LOGFONT normal, bold;
  ASSERT_TRUE(theme->GetFont(6, normal));
  ASSERT_TRUE(theme->GetFont(7, bold));
  ASSERT_TRUE(model->font());
  ASSERT_TRUE(model->boldFont());
  CComBSTR name;
  ASSERT_EQ(model->font()->get_Name(&name.m_str), S_OK);
  EXPECT_EQ(name.view(), CComBSTR::fromUtf8(normal.lfFaceName).view());
  short weight = 0;
  model->boldFont()->get_Weight(&weight);
  EXPECT_EQ(weight, bold.lfWeight);
  CY size{};
  model->font()->get_Size(&size);
  // Points at 96 pixels an inch, in ten-thousandths.
  EXPECT_EQ(size.int64, std::int64_t(::MulDiv(std::abs(normal.lfHeight), 72, 96)) * 10000);
  EXPECT_EQ(inspector.applyTheme(nullptr), E_POINTER);
}

TEST_F(QorUiPropertyInspectorTest, OnlyInputEventNineReachesTheDerivedClass)
{
  RecordingInspector inspector;
  ASSERT_EQ(inspector.create(&dialog, kPlaceholder), S_OK);
  KyPiPropertyInspector* model = inspector.control();
  EXPECT_THAT(model->fireInputEvent(9, 77), ::testing::ElementsAre(S_FALSE));
  EXPECT_THAT(model->fireInputEvent(8, 78), ::testing::ElementsAre(E_FAIL));
  EXPECT_THAT(model->fireInputEvent(10, 79), ::testing::ElementsAre(E_FAIL));
  EXPECT_THAT(inspector.inputs, ::testing::ElementsAre(77));
}

TEST_F(QorUiPropertyInspectorTest, AButtonsChangesReachTheInspectorUntilItGoes)
{
  HeldButton button;
  const long locks = qorPanelsComModule().GetLockCount();
  {
    RecordingInspector inspector;
    ASSERT_EQ(inspector.create(&dialog, kPlaceholder), S_OK);
    EXPECT_EQ(inspector.removeButton(button->GetUnknown()), E_NOTIMPL) << "never added";
    EXPECT_EQ(inspector.removeButton(nullptr), E_POINTER);
    ASSERT_EQ(inspector.addButton(button->GetUnknown()), S_OK);
    EXPECT_EQ(qorPanelsComModule().GetLockCount(), locks + 2) << "the event sink and the button's";
    EXPECT_THAT(button->change(5), ::testing::ElementsAre(S_OK));
    EXPECT_THAT(inspector.changed, ::testing::ElementsAre(5));
    EXPECT_THAT(button->requestEdit(4), ::testing::ElementsAre(S_FALSE));
    EXPECT_THAT(inspector.editRequests, ::testing::ElementsAre(4));
    EXPECT_EQ(inspector.removeButton(button->GetUnknown()), S_OK);
    EXPECT_EQ(inspector.removeButton(button->GetUnknown()), E_NOTIMPL);
    // The button keeps its sink connected, which still reaches the inspector while it lives.
    EXPECT_EQ(button->sinks(), 1u);
  }
  // Gone: the sink the button holds reaches nothing.
  EXPECT_THAT(button->change(6), ::testing::ElementsAre(E_NOTIMPL));
  EXPECT_THAT(button->requestEdit(6), ::testing::ElementsAre(E_NOTIMPL));
  EXPECT_EQ(qorPanelsComModule().GetLockCount(), locks + 1) << "only the sink the button holds";
  button->close();
  EXPECT_EQ(qorPanelsComModule().GetLockCount(), locks) << "the sink went with its button";
}

TEST_F(QorUiPropertyInspectorTest, ThePlainInspectorTakesInputAndLeavesButtonsUnanswered)
{
  // Overrides nothing: only shows the control it made.
  struct PlainInspector : QorUiPropertyInspector {
    using QorUiPropertyInspector::inspector;
  } inspector;
  ASSERT_EQ(inspector.create(&dialog, kPlaceholder), S_OK);
  auto* model = dynamic_cast<KyPiPropertyInspector*>(inspector.inspector());
  ASSERT_TRUE(model);
  EXPECT_THAT(model->fireInputEvent(9, 1), ::testing::ElementsAre(S_OK));
  HeldButton button;
  ASSERT_EQ(inspector.addButton(button->GetUnknown()), S_OK);
  EXPECT_THAT(button->change(1), ::testing::ElementsAre(E_NOTIMPL));
  EXPECT_THAT(button->requestEdit(1), ::testing::ElementsAre(E_NOTIMPL));
}

TEST(KyPiPropertyInspector, HasNoLateBoundMembers)
{
  CComPtr<CComObject<KyPiPropertyInspector>> control = CComObject<KyPiPropertyInspector>::create();
  UINT count = 7;
  EXPECT_EQ(control->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(control->GetTypeInfoCount(nullptr), E_POINTER);
}

TEST_F(QorUiPropertyInspectorTest, AnObjectWithoutConnectionPointsIsNoButton)
{
  RecordingInspector inspector;
  ASSERT_EQ(inspector.create(&dialog, kPlaceholder), S_OK);
  EXPECT_EQ(inspector.addButton(nullptr), E_POINTER);
  CComPtr<CComObject<KyPiPropertyInspector>> other = CComObject<KyPiPropertyInspector>::create();
  // A container without the change notifications' point.
  EXPECT_EQ(inspector.addButton(static_cast<IKyPiPropertyInspector*>(other.p)), E_NOINTERFACE);
}

/// A listener that takes the change notifications and ignores them.
struct QorIgnoringSink : public QorPropertiesListener, public IPropertyNotifySink {
  using Interfaces = KyInterfaces<IPropertyNotifySink>;
  HRESULT OnChanged(DISPID) override { return S_OK; }
  HRESULT OnRequestEdit(DISPID) override { return S_OK; }
};

TEST(QorPropertiesListener, DisconnectsOnceAndAnswersTheUnadvise)
{
  CComPtr<CComObject<FakeButton>> button = CComObject<FakeButton>::create();
  CComPtr<CComObject<QorIgnoringSink>> sink = CComObject<QorIgnoringSink>::create();
  DWORD cookie = 0;
  ASSERT_EQ(button->Advise(static_cast<IPropertyNotifySink*>(sink.p), &cookie), S_OK);
  sink->setConnection(button, cookie);
  EXPECT_EQ(sink->cookie(), cookie);
  EXPECT_EQ(sink->disconnect(), S_OK);
  EXPECT_EQ(button->sinks(), 0u);
  EXPECT_EQ(sink->cookie(), 0u);
  EXPECT_EQ(sink->disconnect(), S_OK) << "nothing left to unadvise";
  // A cookie the point doesn't know is its answer.
  sink->setConnection(button, 999);
  EXPECT_EQ(sink->disconnect(), CONNECT_E_NOCONNECTION);
}

} // namespace
