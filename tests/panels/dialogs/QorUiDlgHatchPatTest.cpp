// QorUiDlgHatchPatTest.cpp - the hatch-pattern dialog driven as the user
// drives it: the type's controls enabled, the palette's choice sorted into
// solid, predefined or custom, a custom file that can't be found making the
// pattern user-defined, and a predefined "SOLID" given back as solid fill.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "KyUiPickDialogs.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "QorDispComp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorUiDlgHatchPat.h"

namespace {

using Hatch = QorDispCompHatch;

class QorUiDlgHatchPatTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  QorPanelsResourceDir mResources;
};

struct HatchCase {
  const char* name;
  int type;
  const char* pattern;
  // Performed in this order once the dialog is open. After a click on the palette button the
  // actions go on in the palette, where kPick takes the name and button 1 accepts it.
  std::vector<KyWinAction> actions; // before OK
  int typeAfter;
  const char* patternAfter;
  bool doubleAfter;
  // Looked for within the text the program prints, and also the sign that a message box has to be
  // answered.
  const char* message; // empty: none
};
// Actions name a control by its number as text. These strings must stay above kHatchCases: objects
// at namespace scope in one source file are initialised in the order they are written, and the
// table copies them.
const std::string kTypeCombo = std::to_string(QorUiDlgHatchPat::kTypeCombo);
const std::string kPalette = std::to_string(QorUiDlgHatchPat::kPaletteButton);
const std::string kPick = std::to_string(KYUI_IDC_PICK_VALUE);
// Two rows hang on the order of the pattern file: SOLID is its first name and is kept, while the
// unknown NOPE gives ANGLE, the second. From the palette, MYOWN.pat and MYOWN both end as the name
// MYOWN, user-defined since the file can't be found. A change of type alone keeps the name, as
// ANSI31 under solid fill shows.
const HatchCase kHatchCases[] = {
    {"predefinedKeepsItsName",
     Hatch::kPredefined,
     "ANSI31",
     {},
     Hatch::kPredefined,
     "ANSI31",
     false,
     ""},
    {"theFileFirstNameIsKept",
     Hatch::kPredefined,
     "SOLID",
     {},
     Hatch::kPredefined,
     "SOLID",
     false,
     ""},
    {"anUnknownNameTakesTheSecondEntry",
     Hatch::kPredefined,
     "NOPE",
     {},
     Hatch::kPredefined,
     "ANGLE",
     false,
     ""},
    {"aNameChosen",
     Hatch::kPredefined,
     "ANSI31",
     {{"select", std::to_string(QorUiDlgHatchPat::kNameCombo), "BRICK"}},
     Hatch::kPredefined,
     "BRICK",
     false,
     ""},
    {"typeChangedToSolid",
     Hatch::kPredefined,
     "ANSI31",
     {{"select", kTypeCombo, "Solid fill"}},
     Hatch::kSolidFill,
     "ANSI31",
     false,
     ""},
    {"userDefinedWithDoubleHatch",
     Hatch::kPredefined,
     "ANSI31",
     {{"select", kTypeCombo, "User-defined"},
      {"check", std::to_string(QorUiDlgHatchPat::kDoubleCheck), "on"}},
     Hatch::kUserDefined,
     "ANSI31",
     true,
     ""},
    {"paletteSolid",
     Hatch::kPredefined,
     "",
     {{"click", kPalette}, {"set", kPick, "SOLID"}, {"click", "1"}},
     Hatch::kSolidFill,
     "SOLID",
     false,
     ""},
    {"palettePredefined",
     Hatch::kSolidFill,
     "",
     {{"click", kPalette}, {"set", kPick, "HONEY"}, {"click", "1"}},
     Hatch::kPredefined,
     "HONEY",
     false,
     ""},
    {"paletteFileIsKnownByItsTitle",
     Hatch::kPredefined,
     "ANSI31",
     {{"click", kPalette}, {"set", kPick, "MYOWN.pat"}, {"click", "1"}},
     Hatch::kUserDefined,
     "MYOWN",
     false,
     "file MYOWN.pat can't be found"},
    {"paletteCustomNotFoundBecomesUserDefined",
     Hatch::kPredefined,
     "ANSI31",
     {{"click", kPalette}, {"set", kPick, "MYOWN"}, {"click", "1"}},
     Hatch::kUserDefined,
     "MYOWN",
     false,
     "MYOWN.pat can't be found"},
};

class QorUiDlgHatchPatCases : public QorUiDlgHatchPatTest,
                              public ::testing::WithParamInterface<HatchCase> {};

TEST_P(QorUiDlgHatchPatCases, OkStoresWhatTheControlsShow)
{
  const HatchCase& c = GetParam();
  Hatch hatch;
  hatch.setPatternType(c.type);
  hatch.setPatternName(c.pattern);
  QorUiDlgHatchPat dialog(nullptr);
  dialog.setHatch(hatch);
  // The script is queued in parts: the dialog, the actions of the case, then OK. An answer is
  // queued just for the cases with a message, so a box in another case is not quietly accepted.
  KyWinScript().dialog(QorUiDlgHatchPat::kTemplate);
  for (const KyWinAction& action : c.actions)
    KyWinDriver::instance().queue(action);
  KyWinScript().click(IDOK);
  if (*c.message)
    KyWinScript().answer("ok");
  testing::internal::CaptureStdout();
  const INT_PTR answer = dialog.DoModal();
  // Ended before the first assertion, which would otherwise return with the output still captured.
  const std::string said = testing::internal::GetCapturedStdout();
  ASSERT_EQ(answer, IDOK);
  EXPECT_EQ(dialog.patternType(), c.typeAfter);
  EXPECT_EQ(dialog.patternName(), c.patternAfter);
  EXPECT_EQ(dialog.isDouble(), c.doubleAfter);
  if (*c.message) {
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
  } else {
    // A box that came up would have printed these words, so their absence shows that there was
    // none.
    EXPECT_EQ(said.find("message box"), std::string::npos) << said;
  }
}

INSTANTIATE_TEST_SUITE_P(Choices, QorUiDlgHatchPatCases, ::testing::ValuesIn(kHatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The hatch dialog, telling which of its controls are enabled once it opens.
class EnabledHatchDialog : public QorUiDlgHatchPat {
public:
  using QorUiDlgHatchPat::QorUiDlgHatchPat;
  // The states are read after the base class has set up the controls and before the script acts.
  // The order of the ids is the order of the bool lists in the test below.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiDlgHatchPat::OnInitDialog();
    for (int id : {kNameCombo, kNameLabel, kCustomEdit, kCustomLabel, kDoubleCheck, kDoubleLabel,
                   kPaletteButton, kTypeCombo, kTypeLabel})
      enabled.push_back(::IsWindowEnabled(::GetDlgItem(m_hWnd, id)) != FALSE);
    return result;
  }
  std::vector<bool> enabled;
};

// Only the controls of the pattern's type can be used: the name for a
// predefined pattern, the file for a custom one, the double hatch for lines
// of the user's own; the palette for all but those; the type always.
TEST_F(QorUiDlgHatchPatTest, EachTypeEnablesItsOwnControls)
{
  struct Case {
    const char* name;
    int type;
    // name and label, custom file and label, double and label, palette, type and label
    std::vector<bool> enabled;
  };
  // For user-defined lines the double box, its label and the type pair are on and the palette is
  // off, so positions 4, 5, 7 and 8, counted from 0, are true.
  const Case cases[] = {
      {"predefined",
       Hatch::kPredefined,
       {true, true, false, false, false, false, true, true, true}},
      {"custom", Hatch::kCustom, {false, false, true, true, false, false, true, true, true}},
      {"userDefined",
       Hatch::kUserDefined,
       {false, false, false, false, true, true, false, true, true}},
      {"solidFill",
       Hatch::kSolidFill,
       {false, false, false, false, false, false, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hatch hatch;
    hatch.setPatternType(c.type);
    EnabledHatchDialog dialog(nullptr);
    dialog.setHatch(hatch);
    KyWinScript().dialog(QorUiDlgHatchPat::kTemplate).click(IDCANCEL);
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.enabled, c.enabled);
  }
}

TEST_F(QorUiDlgHatchPatTest, ACustomPatternWhoseFileIsFoundKeepsItsName)
{
  namespace fs = std::filesystem;
  // The process number in the name keeps test runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("qor-hatch-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The unnamed stream is destroyed at the end of this statement, which writes and closes the file
  // before the dialog looks for it.
  std::ofstream(folder / "mine.pat") << "*MINE, my own\n45, 0,0, 0,.125\n";
  // Typed without the extension: the dialog has to find mine.pat from it, yet gives the name back
  // as typed, folder included.
  const std::string typed = (folder / "mine").string();
  QorUiDlgHatchPat dialog(nullptr);
  KyWinScript()
      .dialog(QorUiDlgHatchPat::kTemplate)
      .select(QorUiDlgHatchPat::kTypeCombo, "Custom")
      .set(QorUiDlgHatchPat::kCustomEdit, typed)
      .click(IDOK);
  const INT_PTR answer = dialog.DoModal();
  // Removed before the assertions, so that a failing one doesn't leave the folder behind.
  fs::remove_all(folder);
  ASSERT_EQ(answer, IDOK);
  EXPECT_EQ(dialog.patternType(), Hatch::kCustom);
  EXPECT_EQ(dialog.patternName(), typed);
}

// Only a predefined pattern named "SOLID" is solid fill; the rest come back as given.
TEST_F(QorUiDlgHatchPatTest, APredefinedSolidComesBackAsSolidFill)
{
  struct Case {
    const char* name;
    int type;
    const char* pattern;
    int typeOut;
    const char* patternOut;
    bool doubleOut;
  };
  const Case cases[] = {
      {"predefinedSolid", Hatch::kPredefined, "SOLID", Hatch::kSolidFill, "", false},
      {"predefinedOther", Hatch::kPredefined, "ANSI31", Hatch::kPredefined, "ANSI31", true},
      {"userDefinedNamedSolid", Hatch::kUserDefined, "SOLID", Hatch::kUserDefined, "SOLID", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hatch in;
    in.setPatternType(c.type);
    in.setPatternName(c.pattern);
    // Double hatch is on in all three cases, so the two rows that expect true show it being handed
    // on, while solid fill comes back without it.
    in.setDouble(true);
    // No window is opened: the change to solid fill happens between setHatch and getHatch.
    QorUiDlgHatchPat dialog(nullptr);
    dialog.setHatch(in);
    Hatch out;
    dialog.getHatch(out);
    EXPECT_EQ(out.patternType(), c.typeOut);
    EXPECT_EQ(out.patternName(), c.patternOut);
    EXPECT_EQ(out.isDouble(), c.doubleOut);
  }
}

TEST_F(QorUiDlgHatchPatTest, TheNamesOfTheShippedPatternFileAreOffered)
{
  QorUiDlgHatchPat dialog(nullptr);
  KyWinScript().dialog(QorUiDlgHatchPat::kTemplate).click(IDCANCEL);
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  QorRmCString first;
  // The names can still be read after the dialog has closed. SOLID at index 0 also explains why
  // the unknown name above falls to ANGLE as the second entry and not the first.
  ASSERT_TRUE(dialog.patternNames().getAt(0, first));
  EXPECT_STREQ(first.c_str(), "SOLID");
}

} // namespace
