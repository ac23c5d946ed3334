// QorUiWshtCmdStringTest.cpp - the command-string worksheet over an
// automation property, driven as a user drives it: the property's text
// shown, the typed one written back on OK only, a 256th character refused
// with a message, a property that takes its text only by reference, and an
// object without automation left alone.
#include <gtest/gtest.h>

#include <string>

#include "KyComDispatch.h"
#include "KyComObject.h"
#include "KyWinDriver.h"
#include "QorPanelsModuleTest.h"
#include "QorUiWshtCmdString.h"

namespace {

// CommandHolder registers its reader and its writer under this one number, and the tests hand the
// same number to the worksheet, so both sides have to agree on it.
constexpr DISPID kCommandProperty = 7;

/// An automation object with one string property; `byReferenceOnly` takes
/// writes only as a put by reference.
class CommandHolder : public KyDispatchImpl<> {
public:
  using Interfaces = KyInterfaces<IDispatch>;
  explicit CommandHolder(bool byReferenceOnly = false) : mByReferenceOnly(byReferenceOnly) {}
  std::string command = "-QorWallAdd";
  int puts = 0;

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  // Takes the text for either kind of put and expects exactly one argument. The conversion runs on
  // a copy, so the caller's variant keeps its type, and it must come before bstrVal is read. The
  // counter moves only after the text is stored: a refused write leaves puts as it was.
  HRESULT store(const std::vector<VARIANT*>& args)
  {
    if (args.size() != 1)
      return DISP_E_BADPARAMCOUNT;
    CComVariant text(*args[0]);
    if (FAILED(text.ChangeType(VT_BSTR)) || !kyUtf8FromUtf16(kyBstrView(text.bstrVal), command))
      return DISP_E_TYPEMISMATCH;
    ++puts;
    return S_OK;
  }
  // Has to stay declared above mTable: members are initialised in declaration order, and the
  // table's initialiser reads this flag.
  bool mByReferenceOnly;
  // The handlers capture this, so the table is tied to the object that built it and would point at
  // the wrong holder if copied to another.
  KyDispatchTable mTable = [this] {
    KyDispatchTable table({0x5EED0144, 0, 0, {0, 0, 0, 0, 0, 0, 1, 44}});
    table.add(kCommandProperty, "Command", INVOKE_PROPERTYGET, [this](const auto&, VARIANT* out) {
      return CComVariant(CComBSTR::fromUtf8(command).view()).Detach(out);
    });
    // Just one kind of put is registered. With byReferenceOnly true the table holds a get and a
    // put by reference, so a plain put finds no entry and never reaches store.
    table.add(kCommandProperty, "Command",
              mByReferenceOnly ? INVOKE_PROPERTYPUTREF : INVOKE_PROPERTYPUT,
              [this](const std::vector<VARIANT*>& args, VARIANT*) { return store(args); });
    return table;
  }();
};

/// An object that answers no automation at all.
class Mute : public IUnknown {
public:
  using Interfaces = KyInterfaces<IUnknown>;
};

class QorUiWshtCmdStringTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // The driver is one instance shared by the tests, so it is reset on both sides of each test.
    KyWinDriver::instance().reset();
    // ADD_FAILURE is non-fatal: a problem the driver reports fails the test but lets it run on to
    // TearDown.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
};

TEST_F(QorUiWshtCmdStringTest, TheTypedCommandReachesThePropertyOnOkOnly)
{
  auto holder = CComObject<CommandHolder>::create();
  {
    QorUiWshtCmdString sheet(nullptr, static_cast<IDispatch*>(holder), kCommandProperty);
    // The script is set up before DoModal because that call returns only once the dialog has
    // closed.
    KyWinScript()
        .dialog(QorUiWshtCmdString::kTemplate)
        .set(QorUiWshtCmdString::kTextBox, "-QorSlabAdd")
        .click(IDCANCEL);
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(holder->command, "-QorWallAdd");
    EXPECT_EQ(holder->puts, 0);
  }
  // The same holder serves a second sheet, so its text and count still stand as the cancelled
  // round left them.
  QorUiWshtCmdString sheet(nullptr, static_cast<IDispatch*>(holder), kCommandProperty);
  KyWinScript()
      .dialog(QorUiWshtCmdString::kTemplate)
      .set(QorUiWshtCmdString::kTextBox, "-QorSlabAdd")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(holder->command, "-QorSlabAdd");
  std::string text;
  EXPECT_TRUE(sheet.getCommandString(text));
  EXPECT_EQ(text, "-QorSlabAdd");
}

TEST_F(QorUiWshtCmdStringTest, TheWorksheetOpensOnThePropertysText)
{
  auto holder = CComObject<CommandHolder>::create();
  QorUiWshtCmdString sheet(nullptr, static_cast<IDispatch*>(holder), kCommandProperty);
  KyWinScript().dialog(QorUiWshtCmdString::kTemplate).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  std::string shown;
  sheet.getCommandString(shown);
  EXPECT_EQ(shown, "-QorWallAdd");
}

TEST_F(QorUiWshtCmdStringTest, The256thCharacterIsRefusedWithAMessage)
{
  auto holder = CComObject<CommandHolder>::create();
  QorUiWshtCmdString sheet(nullptr, static_cast<IDispatch*>(holder), kCommandProperty);
  // 255 characters fill the box, so the "b" typed at the end would be the 256th. Had it been
  // accepted, the property would hold 256 characters and the final comparison would fail. The
  // message is answered before OK is clicked.
  const std::string longest(255, 'a');
  KyWinScript()
      .dialog(QorUiWshtCmdString::kTemplate)
      .set(QorUiWshtCmdString::kTextBox, longest)
      .key("End")
      .type("b")
      .answer("ok")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(holder->command, longest);
}

TEST_F(QorUiWshtCmdStringTest, APropertyTakingItsTextByReferenceOnlyStillGetsIt)
{
  auto holder = CComObject<CommandHolder>::create(true);
  QorUiWshtCmdString sheet(nullptr, static_cast<IDispatch*>(holder), kCommandProperty);
  KyWinScript()
      .dialog(QorUiWshtCmdString::kTemplate)
      .set(QorUiWshtCmdString::kTextBox, "-QorRoofAdd")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(holder->command, "-QorRoofAdd");
  // Only successful stores are counted, so 1 means the text arrived exactly once, whatever refused
  // attempts came before.
  EXPECT_EQ(holder->puts, 1);
}

TEST_F(QorUiWshtCmdStringTest, AnObjectWithoutAutomationOpensEmptyAndIsLeftAlone)
{
  auto mute = CComObject<Mute>::create();
  QorUiWshtCmdString sheet(nullptr, mute.p, kCommandProperty);
  KyWinScript().dialog(QorUiWshtCmdString::kTemplate).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  // Starts non-empty so that the empty result proves the call overwrote it.
  std::string shown = "unset";
  EXPECT_TRUE(sheet.getCommandString(shown));
  EXPECT_EQ(shown, "");
  QorUiWshtCmdString typed(nullptr, mute.p, kCommandProperty);
  KyWinScript()
      .dialog(QorUiWshtCmdString::kTemplate)
      .set(QorUiWshtCmdString::kTextBox, "-QorWallAdd")
      .click(IDOK);
  ASSERT_EQ(typed.DoModal(), IDOK);
  EXPECT_EQ(typed.getApplyCount(), 1) << "applied, with nothing to write to";
}

} // namespace
