// QorUiPpOptionsDimensionTest.cpp - when the regional plug-in adds its
// dimensions tab to a host dialog, and that the tab goes with the dialog.
#include <string>
#include <vector>

#include "KyDbQdfFiler.h"
#include "KyUiOptionsDialog.h"
#include "QorDbVarsQdfSetup.h"
#include "QorUiPpOptionsDimension.h"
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

} // namespace
