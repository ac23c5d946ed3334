// QorPanelsPreferencesTest.cpp - the panel module's preferences: machine
// value under the user's, defaults written where missing, the cache, and
// the palette theme's range.
#include <gtest/gtest.h>

#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsPreferences.h"
#include "QorRegistryInfo.h"

namespace {

// Loads the panels module and checks its preference functions against the registry, reading and
// writing the same keys directly through the user and machine registry infos. The getters take a
// flag: true reads the stored value, false returns the cached one. The setters take two, cache
// first and store second, so a test can change one side and see the other stay. The steps inside a
// test build on one another, so their order matters.
class QorPanelsPreferencesTest : public QorPanelsModuleTest {
protected:
  void SetUp() override
  {
    QorPanelsModuleTest::SetUp();
    // A failed load is fatal in SetUp, so googletest skips the test body instead of running it
    // without the module.
    ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
  }
  static QorRegistryInfo& user()
  {
    QorRegistryInfo& info = *qorPanelsApp()->userRegistryInfo();
    // Set on each call, so direct reads and writes in the tests go through the profile setting
    // without asking for it.
    info.setUseProfile(true);
    return info;
  }
  static QorRegistryInfo& machine() { return *qorPanelsApp()->machineRegistryInfo(); }
};

struct ThemeCase {
  const char* name;
  int stored;
  int read;
};
// The range is 0 to 1. The values 2 and -1 sit just outside it on either side, and both read back
// as 0.
const ThemeCase kThemeCases[] = {
    {"light", 0, 0}, {"dark", 1, 1}, {"pastTheEnd", 2, 0}, {"large", 5, 0}, {"negative", -1, 0},
};

class QorPanelsPaletteTheme : public QorPanelsPreferencesTest,
                              public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(QorPanelsPaletteTheme, AStoredThemeOutsideTheRangeReadsAsTheFirst)
{
  // Written straight to the registry, because the setter refuses the values out of range that
  // three of the cases need.
  ASSERT_TRUE(
      user().setDword(qorPanelsUserPreferencesSection(), "PaletteTheme", GetParam().stored));
  EXPECT_EQ(qorPaletteTheme(true), GetParam().read);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorPanelsPaletteTheme, ::testing::ValuesIn(kThemeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorPanelsPreferencesTest, SettingAThemeOutsideTheRangeIsRefusedAndStoresNothing)
{
  EXPECT_TRUE(qorSetPaletteTheme(1, true, true));
  EXPECT_EQ(qorPaletteTheme(false), 1);
  // The default of -7 is stored nowhere here, so a missing value could not pass for the 1.
  EXPECT_EQ(user().getDword(qorPanelsUserPreferencesSection(), "PaletteTheme", -7, false), 1);
  EXPECT_FALSE(qorSetPaletteTheme(2, true, true));
  EXPECT_FALSE(qorSetPaletteTheme(-1, true, true));
  EXPECT_EQ(qorPaletteTheme(false), 1);
  EXPECT_EQ(qorPaletteTheme(true), 1);
}

TEST_F(QorPanelsPreferencesTest, TheMachineValueIsTheDefaultOfTheUsersAndMissingOnesAreWritten)
{
  EXPECT_EQ(qorExportExplodedBindXrefs(true), 1);
  EXPECT_EQ(machine().getDword("Preferences", "ExportExplodedToKymotexBindXrefs", -7, false), 1)
      << "written with its default";
  // The user has no value for this name yet, so the machine's 0 must show through until the next
  // step stores the user's 1.
  ASSERT_TRUE(machine().setDword("Preferences", "ExportExplodedToKymotexInsertWhenBinding", 0));
  EXPECT_EQ(qorExportExplodedInsertWhenBinding(true), 0) << "the user has none: the machine's";
  qorSetExportExplodedInsertWhenBinding(1, false, true);
  EXPECT_EQ(qorExportExplodedInsertWhenBinding(true), 1) << "the user's wins";
  EXPECT_EQ(qorExportExplodedInsertWhenBinding(false), 0) << "the cache was left alone";
  qorSetExportExplodedBindXrefs(0, true, true);
  EXPECT_EQ(qorExportExplodedBindXrefs(false), 0);
  EXPECT_EQ(user().getDword(qorPanelsUserPreferencesSection(), qorExportExplodedBindXrefsName(), -7,
                            false),
            0);
  EXPECT_STREQ(qorPanelsPreferencesSection(), "Preferences");
}

TEST_F(QorPanelsPreferencesTest, AnEmptyPrefixStandsForTheDefaultOne)
{
  EXPECT_EQ(qorExportExplodedPrefix("", true), "KYMO-");
  EXPECT_EQ(qorExportExplodedPrefix("", false), "") << "nothing cached yet";
  qorSetExportExplodedPrefix("EXP-", true, false);
  EXPECT_EQ(qorExportExplodedPrefix("", false), "EXP-");
  EXPECT_EQ(qorExportExplodedPrefix("", true), "KYMO-") << "not written";
  // Nothing is stored for the suffix, so the default the caller passes comes back.
  EXPECT_EQ(qorExportExplodedSuffix("-x", true), "-x");
  qorSetExportExplodedPrefix("EXP-", false, true);
  EXPECT_EQ(qorExportExplodedPrefix("", true), "EXP-") << "written, for the user";
  qorSetExportExplodedSuffix("-bound", false, true);
  EXPECT_EQ(qorExportExplodedSuffix("-x", true), "-bound");
  EXPECT_EQ(std::string(qorPanelsUserPreferencesSection()), "Preferences\\QorPanels40");
}

} // namespace
