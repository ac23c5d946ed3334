// KyUiPickDialogsTest.cpp - the host's pick dialogs answered by the scripted
// user: what each takes, what each refuses (the dialog stays open), and that
// Cancel changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "KyResBuf.h"
#include "KyUiPickDialogs.h"
#include "KyWinDialogFixture.h"

namespace {

// Queues the user's keystrokes and clicks in a KyWinScript, calls a pick function that runs its
// dialog modally, and then checks the returned flag and the output argument. The script has to be
// queued first, because the call returns only when the dialog has closed. Accepted input must
// arrive converted in the output argument; after a refusal or Cancel that argument must still hold
// its earlier value. True colours are tested from a table of cases, the other dialogs by sequences
// in which one pick often supplies the starting value of the next.
class KyUiPickDialogsTest : public KyWinDialogFixture {
protected:
  /// The user types `text`, presses OK, is warned, and cancels.
  static void answerRefused(const std::string& text)
  {
    // The answer step closes the warning; the final Cancel is needed because the dialog is still
    // open after it.
    KyWinScript().set(KYUI_IDC_PICK_VALUE, text).click(IDOK).answer("ok").click(IDCANCEL);
  }
};

// One line of typed input and its expected outcome. Refused cases leave method and value at 0, and
// the test returns before reading them.
struct ColorCase {
  const char* name;
  const char* typed;
  bool allowMeta;
  bool taken;
  int method; // KyCm::ColorMethod of the colour taken
  int value;  // its index, or 0xRRGGBB for a true colour
};

// Deriving from the plain fixture as well gives the parameterised test answerRefused and the
// scripted user.
class KyUiTrueColorDialogTest : public KyUiPickDialogsTest,
                                public ::testing::WithParamInterface<ColorCase> {};

TEST_P(KyUiTrueColorDialogTest, TakesWhatTheBoxHolds)
{
  const ColorCase& c = GetParam();
  KyCmColor color, layer;
  // Index 3 is the value a refusal must leave behind; it differs from the layer's 7, so the two
  // cannot be confused.
  color.setColorIndex(3);
  layer.setColorIndex(7);
  if (c.taken)
    KyWinScript().set(KYUI_IDC_PICK_VALUE, c.typed).click(IDOK);
  else
    answerRefused(c.typed);
  EXPECT_EQ(kyedSetColorDialogTrueColor(color, c.allowMeta, layer), c.taken);
  if (!c.taken) {
    EXPECT_EQ(color.colorIndex(), 3); // a refused or cancelled pick leaves the colour
    return;
  }
  EXPECT_EQ(color.colorMethod(), c.method);
  if (c.method == KyCm::kByColor) {
    // The parts are packed as 0xRRGGBB: 255,128,0 gives 0xFF8000. For by layer and by block only
    // the method is compared.
    EXPECT_EQ((color.red() << 16) | (color.green() << 8) | color.blue(), c.value);
  } else if (c.method == KyCm::kByACI) {
    EXPECT_EQ(color.colorIndex(), c.value);
  }
}

// The cases sit on both sides of each limit: index 255 is taken while 0 and 256 are refused, and a
// colour part of 256 is refused. The last argument turns each name into the test's suffix, so
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyUiTrueColorDialogTest,
    ::testing::Values(ColorCase{"Index", "5", true, true, KyCm::kByACI, 5},
                      ColorCase{"LastIndex", "255", true, true, KyCm::kByACI, 255},
                      ColorCase{"TrueColor", "255,128,0", true, true, KyCm::kByColor, 0xFF8000},
                      ColorCase{"TrueColorWithBlanks", " 1, 2 ,3 ", true, true, KyCm::kByColor,
                                0x010203},
                      ColorCase{"ByLayerListed", "BYLAYER (7)", true, true, KyCm::kByLayer, 0},
                      ColorCase{"ByBlockAnyCase", "byblock", true, true, KyCm::kByBlock, 0},
                      ColorCase{"ByLayerNotAllowed", "BYLAYER", false, false, 0, 0},
                      ColorCase{"IndexZero", "0", true, false, 0, 0},
                      ColorCase{"IndexTooLarge", "256", true, false, 0, 0},
                      ColorCase{"PartTooLarge", "1,2,256", true, false, 0, 0},
                      ColorCase{"TwoParts", "1,2", true, false, 0, 0},
                      ColorCase{"FourParts", "1,2,3,4", true, false, 0, 0},
                      ColorCase{"Empty", "", true, false, 0, 0},
                      ColorCase{"Word", "red", true, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyUiPickDialogsTest, IndexColorDialogTakesNoTrueColourAndCancelKeepsTheIndex)
{
  int index = 4;
  answerRefused("10,20,30");
  EXPECT_FALSE(kyedSetColorDialog(index, true, 7));
  EXPECT_EQ(index, 4);
  KyWinScript().set(KYUI_IDC_PICK_VALUE, "BYLAYER").click(IDOK);
  EXPECT_TRUE(kyedSetColorDialog(index, true, 7));
  // This function returns a plain number, in which 256 stands for by layer, one past the last
  // colour index.
  EXPECT_EQ(index, 256);
  KyWinScript().click(IDCANCEL);
  EXPECT_FALSE(kyedSetColorDialog(index, true, 7));
  EXPECT_EQ(index, 256);
  // The box starts on the present colour: OK alone keeps it.
  index = 12;
  KyWinScript().click(IDOK);
  EXPECT_TRUE(kyedSetColorDialog(index, false, 7));
  EXPECT_EQ(index, 12);
}

TEST_F(KyUiPickDialogsTest, LineweightDialogTakesStandardWidthsOnly)
{
  KyDb::LineWeight weight = KyDb::kLnWtByLayer;
  KyWinScript().set(KYUI_IDC_PICK_VALUE, "0.35 mm").click(IDOK);
  ASSERT_TRUE(kyedLineWeightDialog(KyDb::kLnWtByLayer, true, weight));
  // The value is the width in hundredths of a millimetre, so 0.35 mm becomes 35 and 2.11 becomes
  // 211; the unit may be typed or left out.
  EXPECT_EQ(weight, 35);
  KyWinScript().set(KYUI_IDC_PICK_VALUE, "2.11").click(IDOK);
  ASSERT_TRUE(kyedLineWeightDialog(weight, true, weight));
  EXPECT_EQ(weight, 211);
  KyWinScript().set(KYUI_IDC_PICK_VALUE, "DEFAULT").click(IDOK);
  // DEFAULT is taken although the flag is false; the same flag makes BYBLOCK refused in the loop
  // below, and BYBLOCK is taken once it is true.
  ASSERT_TRUE(kyedLineWeightDialog(weight, false, weight));
  EXPECT_EQ(weight, KyDb::kLnWtByLwDefault);
  // 0.36 lies between standard widths and 0.350001 just beside one, so input is not rounded to the
  // nearest width.
  for (const char* refused : {"0.36", "-0.05", "BYBLOCK", "3.00", "0.350001", "thin"}) {
    answerRefused(refused);
    EXPECT_FALSE(kyedLineWeightDialog(KyDb::kLnWt000, false, weight)) << refused;
    EXPECT_EQ(weight, KyDb::kLnWtByLwDefault) << refused;
  }
  KyWinScript().set(KYUI_IDC_PICK_VALUE, "BYBLOCK").click(IDOK);
  ASSERT_TRUE(kyedLineWeightDialog(weight, true, weight));
  EXPECT_EQ(weight, KyDb::kLnWtByBlock);
}

TEST_F(KyUiPickDialogsTest, PlotStyleAndHatchPatternDialogsGiveTheNamePicked)
{
  char* name = nullptr;
  KyWinScript().select(KYUI_IDC_PICK_VALUE, "ByBlock").click(IDOK);
  ASSERT_TRUE(kyedPlotstyleDialog("Normal", true, name));
  EXPECT_STREQ(name, "ByBlock");
  // The dialog hands over an allocated string that the caller frees with kyutDelString. Setting
  // the pointer back to null then lets the later checks show that a refusal writes nothing.
  kyutDelString(name);
  name = nullptr;
  answerRefused("ByLayer");
  EXPECT_FALSE(kyedPlotstyleDialog("Normal", false, name));
  EXPECT_EQ(name, nullptr);
  // OK with nothing typed returns the name the dialog was started with.
  KyWinScript().click(IDOK);
  ASSERT_TRUE(kyedHatchPalletteDialog("ANSI31", true, name));
  EXPECT_STREQ(name, "ANSI31");
  kyutDelString(name);
  name = nullptr;
  answerRefused("TWO WORDS");
  EXPECT_FALSE(kyedHatchPalletteDialog("ANSI31", true, name));
  // The longest name taken has 31 characters; 32 is refused below, as are names holding a blank or
  // a vertical bar.
  KyWinScript().set(KYUI_IDC_PICK_VALUE, std::string(31, 'P')).click(IDOK);
  ASSERT_TRUE(kyedHatchPalletteDialog("ANSI31", true, name));
  EXPECT_EQ(std::string(name), std::string(31, 'P'));
  kyutDelString(name);
  name = nullptr;
  answerRefused(std::string(32, 'P'));
  EXPECT_FALSE(kyedHatchPalletteDialog("ANSI31", true, name));
  answerRefused("ANSI|31");
  EXPECT_FALSE(kyedHatchPalletteDialog("ANSI31", true, name));
  EXPECT_EQ(name, nullptr);
}

} // namespace
