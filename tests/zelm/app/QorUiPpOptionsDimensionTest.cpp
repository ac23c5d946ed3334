// QorUiPpOptionsDimensionTest.cpp - when the regional plug-in adds its
// dimensions tab to a host dialog, and that the tab goes with the dialog.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KyDbQdfFiler.h"
#include "KyUiOptionsDialog.h"
#include "KyWinDriver.h"
#include "QorDbVarsQdfSetup.h"
#include "QorUiPpOptionsDimension.h"
#include "QorZelmDatabaseData.h"
#include "QorZelmModuleTest.h"

namespace {

/// A host dialog that modules extend, keeping what they add.
class ZelmTabExtension : public CKyUiTabExtension {
public:
  explicit ZelmTabExtension(const char* name) : mName(name) {}
  const char* GetDialogName() const override { return mName; }
  BOOL AddTab(HINSTANCE, UINT templateId, const char* tabName, CNuUiTabChildDialog* page) override
  {
    tabs.push_back({templateId, tabName, page});
    return TRUE;
  }
  struct Tab {
    UINT templateId;
    std::string name;
    CNuUiTabChildDialog* page;
  };
  std::vector<Tab> tabs;

private:
  const char* mName;
};

struct ZelmTabCase {
  const char* name;
  const char* dialog;
  bool newerDrawing;
  bool added;
};
const ZelmTabCase kZelmTabCases[] = {
    {"OptionsDialog", "OptionsDialog", false, true},
    {"NameInAnyCase", "OPTIONSdialog", false, true},
    {"AnotherDialog", "PlotDialog", false, false},
    {"NewerDrawing", "OptionsDialog", true, false},
};

class QorUiPpOptionsDimensionTest : public QorZelmModuleTest,
                                    public ::testing::WithParamInterface<ZelmTabCase> {};

TEST_P(QorUiPpOptionsDimensionTest, TheTabIsAddedAtEachOpeningOfTheOptionsDialogOnly)
{
  const ZelmTabCase& c = GetParam();
  kyDocManagerPtr()->newDocument("plan.qdf");
  if (c.newerDrawing)
    markNewer();
  for (int opening = 0; opening < 2; ++opening) {
    ZelmTabExtension dialog(c.dialog);
    EXPECT_EQ(qorTazmirApp()->onInitDialog(static_cast<CKyUiTabExtension*>(&dialog)), 0);
    ASSERT_EQ(dialog.tabs.size(), c.added ? 1u : 0u);
    EXPECT_EQ(qorTazmirApp()->optionsPage() != nullptr, c.added);
    if (c.added) {
      EXPECT_EQ(dialog.tabs[0].templateId, 28751u);
      EXPECT_EQ(dialog.tabs[0].name, "Dimensions");
      EXPECT_EQ(dialog.tabs[0].page, qorTazmirApp()->optionsPage());
    }
    EXPECT_EQ(qorTazmirApp()->onEndDialog(&dialog), 0);
    EXPECT_EQ(qorTazmirApp()->optionsPage(), nullptr) << "the tab goes with its dialog";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiPpOptionsDimensionTest, ::testing::ValuesIn(kZelmTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The host's Options dialog driven as a user drives it, on the dimensions tab.
class QorUiPpOptionsDimensionDriven : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    mDrawing = kyDocManagerPtr()->newDocument("plan.qdf")->database();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorZelmModuleTest::TearDown();
  }
  /// Opens the dialog, shows the dimensions tab and takes the user's actions.
  void run(std::deque<KyWinAction> actions)
  {
    actions.push_front({"select", "12320", "#1"});
    KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
      if (actions.empty())
        return std::nullopt;
      KyWinAction next = actions.front();
      actions.pop_front();
      return next;
    });
    CKyUiOptionsDialog dialog;
    dialog.DoModal();
  }
  KyDbDatabase* mDrawing = nullptr;
};

/// One switch of the tab and where the drawing keeps it.
struct DimSwitchCase {
  const char* name;
  const char* box;
};
const DimSwitchCase kDimSwitchCases[] = {
    {"Superscript", "28605"},        {"ZeroSuppression", "28606"}, {"ImmediateUpdate", "28604"},
    {"ElevationPlusMinus", "28602"}, {"ElevationPlus", "28601"},
};
void PrintTo(const DimSwitchCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorUiPpOptionsDimensionSwitch : public QorUiPpOptionsDimensionDriven,
                                      public ::testing::WithParamInterface<DimSwitchCase> {};

// A switch the user clears reaches the drawing at OK as off, and only that one.
TEST_P(QorUiPpOptionsDimensionSwitch, ASwitchClearedIsWrittenOffAndTheOthersStayOn)
{
  const DimSwitchCase& c = GetParam();
  run({{"check", c.box, "off"}, {"click", "IDOK"}});
  const std::vector<std::pair<std::string, int>> written = {
      {"28605", qorSuperScript(mDrawing)},
      {"28606", qorSuperScriptZeroSupression(mDrawing)},
      {"28604", QorZelmDatabaseData::read(mDrawing).immediateUpdate},
      {"28602", qorElevationLabelPlusMinus(mDrawing)},
      {"28601", qorElevationLabelPlus(mDrawing)},
  };
  for (const auto& [box, value] : written)
    EXPECT_EQ(value, box == c.box ? 0 : 1) << "switch " << box;
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiPpOptionsDimensionSwitch, ::testing::ValuesIn(kDimSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
