// QorEditBoxValuesTest.cpp - the angle, area, colour and name boxes driven as
// the user drives them: text typed and committed with Enter, each refusal
// with its message and the value kept, each accepted text stored as read.
#include <gtest/gtest.h>

#include <string>

#include "KyDbDatabase.h"
#include "KyEdTestInput.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "QorEditBoxNames.h"
#include "QorEditBoxValues.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorStrList.h"
#include "QorUiDlgBase.h"

namespace {

// DoDataExchange ties these ids to the boxes, and the driver and the direct window calls use the
// same ids to reach them.
constexpr int kValuesAngleBox = 3101;
constexpr int kValuesAreaBox = 3102;
constexpr int kValuesColourBox = 3103;
constexpr int kValuesNameBox = 3104;

/// The test's dialog of one box of each kind.
class ValuesDialog : public QorUiDlgBase {
public:
  // The text given to each box is the name its messages quote, as in: The value for "Angle" cannot
  // be zero.
  ValuesDialog()
      : QorUiDlgBase(qorPanelsApp(), 302), angle("Angle", QorEditBoxAngle::kAnyAngle),
        area("Area", QorEditBoxDist::kAny), colour("Colour"), name("Name")
  {
  }
  // The window is destroyed here, while the boxes bound to its controls still exist; as members
  // they go after this body. A test that never opened the dialog has no window to destroy.
  ~ValuesDialog() override
  {
    if (GetSafeHwnd())
      DestroyWindow();
  }
  HINSTANCE AppResourceInstance() const override { return kyWinResourceModule("QorPanelsTest"); }
  void defaultSectionName(std::string& out) const override { out = "Values"; }
  // Serves both directions: dx says whether the values go to the controls or are taken from them.
  void DoDataExchange(CDataExchange* dx) override
  {
    qorDdxEditBox(dx, kValuesAngleBox, angle);
    qorDdxEditBox(dx, kValuesAreaBox, area);
    qorDdxEditBox(dx, kValuesColourBox, colour);
    qorDdxEditBox(dx, kValuesNameBox, name);
  }
  QorEditBoxAngle angle;
  QorEditBoxArea area;
  QorEditBoxColor colour;
  QorEditBoxSymbolName name;
};

// Gives each box a known start value: angle 1, area 3, colour 5 and name STANDARD. The refusal
// cases expect exactly these back.
class QorEditBoxValuesTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    dialog.angle.units = 3;
    dialog.angle.precision = 8;
    // The false in these calls stores a start value without marking it as a change, so a later
    // isValueChanged() reflects what the test did.
    dialog.angle.setValue(1, false);
    // Precision affects the text shown, not the value kept: 7.26 is stored as 7.26 and shown as
    // "7.3 m2".
    dialog.area.precision = 1;
    dialog.area.setUnitSuffix(" m2");
    dialog.area.setValue(3, false);
    dialog.colour.setColorIndex(5, false);
    dialog.name.setName("STANDARD", false);
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  // Check kinds, ranges and flags are set before this call in the tests that need them. It returns
  // void because ASSERT_TRUE needs that, and a failure there leaves this helper but not the
  // calling test.
  void open()
  {
    ASSERT_TRUE(dialog.Create(dialog.getTemplateId()));
    dialog.applyShowCmd(false);
  }
  /// Types into the box and presses Enter; what was said, a refusal's message box answered.
  std::string type(int box, const std::string& text)
  {
    // The capture must be ended on every path. That is why a failed action below is reported with
    // ADD_FAILURE, which lets the function run on to its end; a fatal assertion would not compile
    // in a function that returns a string.
    testing::internal::CaptureStdout();
    // Queued ahead of Enter, because a refusal's message box opens while that key is still being
    // performed.
    KyWinScript().answer("ok");
    std::string output, last;
    KyWinDriver& driver = KyWinDriver::instance();
    for (const KyWinAction& action : std::vector<KyWinAction>{
             {"window", "Values"}, {"set", std::to_string(box), text}, {"key", "Enter"}})
      if (!driver.perform(action, output, last))
        ADD_FAILURE() << last;
    // An accepted text never asks for the "ok", so the driver is reset to keep it from answering
    // something in the next call.
    driver.reset();
    return testing::internal::GetCapturedStdout();
  }
  // Reads the control's text and not the box's value, so a test can tell what is displayed from
  // what is stored.
  std::string shown(int box) const
  {
    char text[256] = "";
    ::GetDlgItemText(dialog.m_hWnd, box, text, sizeof text);
    return text;
  }
  // The setting belongs to the document's database and not to the name box, so a name test sets it
  // before it types.
  void setLongNames(bool on) { mDocument->database()->setExtnames(on); }
  // Declared before the dialog, so it is constructed first and destroyed after it.
  QorPanelsResourceDir mResources;
  /// The name box's lists outlive the dialog, which checks its text once more as it goes.
  QorStrListUnsorted reserved, inUse;
  ValuesDialog dialog;
};

// Numbers: what the box holds after the text is committed, and what it says.
struct NumberCase {
  const char* name;
  int box;
  // Given to the angle and the area box alike, but the numbers are not shared between them: the
  // range check is 2 for the angle and 4 for the area.
  int kind;
  const char* typed;
  // Matched as a part of the output, so a case may give just the start of a message.
  const char* message; // empty: accepted
  // For a refused text this is the start value from SetUp.
  double stored;
  const char* shownAfter; // empty: not checked
};
// The angle's zero check has a tolerance: 0.000000005 is refused as zero while 0.00000002 is
// stored. Both ends of a range belong to it. The area's " m2" is cut from "12.5 m2", but a text
// that starts with the suffix is left whole and refused. Kinds 5 and 6 let -4 and 40 through
// although the range is 1 to 20. Colour words are read in any case and shown in lower case; of the
// numbers, 17 and 255 pass while 0 and 256 do not.
const NumberCase kNumberCases[] = {
    {"angleNotZeroRefusesJustOffZero", kValuesAngleBox, 1, "0.000000005",
     "The value for \"Angle\" cannot be zero.", 1, ""},
    {"angleNotZeroTakesJustBeyond", kValuesAngleBox, 1, "0.00000002", "", 2e-8, ""},
    {"angleRangeTakesItsLowerEnd", kValuesAngleBox, 2, "0.5r", "", 0.5, ""},
    {"angleRangeTakesItsUpperEnd", kValuesAngleBox, 2, "1.5r", "", 1.5, ""},
    {"angleRangeRefusesBelow", kValuesAngleBox, 2, "0.4r",
     "The value for \"Angle\" must lie between ", 1, ""},
    {"angleRangeRefusesBeyond", kValuesAngleBox, 2, "1.6r",
     "The value for \"Angle\" must lie between ", 1, ""},
    {"angleNotAnAngle", kValuesAngleBox, 0, "abc", "The value for \"Angle\" is not a valid", 1, ""},
    {"areaSuffixIsCut", kValuesAreaBox, 0, "12.5 m2", "", 12.5, "12.5 m2"},
    {"areaWithoutSuffix", kValuesAreaBox, 0, "7.26", "", 7.26, "7.3 m2"},
    {"areaStartingWithTheSuffixIsNotCut", kValuesAreaBox, 0, " m2",
     "The value for \"Area\" is not a valid", 3, ""},
    {"areaPositiveRefusesZero", kValuesAreaBox, 3, "0",
     "The value for \"Area\" must be greater than zero.", 3, ""},
    {"areaRangeRefusesBeyond", kValuesAreaBox, 4, "30",
     "The value for \"Area\" must lie between 1.0 and 20.0.", 3, ""},
    {"areaAtLeastTakesEveryValue", kValuesAreaBox, 5, "-4", "", -4, "-4.0 m2"},
    {"areaAtMostTakesEveryValue", kValuesAreaBox, 6, "40", "", 40, "40.0 m2"},
    {"colourNameInCapitals", kValuesColourBox, 0, "RED", "", 1, "red"},
    {"colourNameMixedCase", kValuesColourBox, 0, "MaGenta", "", 6, "magenta"},
    {"colourSeventeen", kValuesColourBox, 0, "17", "", 17, "17"},
    {"colourTwoFiftyFive", kValuesColourBox, 0, "255", "", 255, "255"},
    {"colourZeroRefused", kValuesColourBox, 0, "0", "The value for \"Colour\" is not a valid", 5,
     ""},
    {"colourTwoFiftySixRefused", kValuesColourBox, 0, "256",
     "The value for \"Colour\" is not a valid", 5, ""},
    {"colourWordRefused", kValuesColourBox, 0, "purple", "The value for \"Colour\" is not a valid",
     5, ""},
    {"colourEmptyRefused", kValuesColourBox, 0, "", "Please enter a value for \"Colour\".", 5, ""},
};

class QorEditBoxNumbers : public QorEditBoxValuesTest,
                          public ::testing::WithParamInterface<NumberCase> {};

TEST_P(QorEditBoxNumbers, EnterStoresTheValueOrRefusesWithTheMessage)
{
  const NumberCase& c = GetParam();
  // The kind and range are set on both boxes whichever one is typed into. The start values 1 and 3
  // lie inside the ranges 0.5 to 1.5 and 1 to 20.
  dialog.angle.checkKind = c.kind;
  dialog.angle.setRange(0.5, 1.5);
  dialog.area.checkKind = c.kind;
  dialog.area.setRange(1, 20);
  open();
  const std::string said = type(c.box, c.typed);
  // The colour index is an int and becomes a double here, so one comparison serves the three
  // boxes.
  const double stored = c.box == kValuesAngleBox  ? dialog.angle.value()
                        : c.box == kValuesAreaBox ? dialog.area.value()
                                                  : dialog.colour.colorIndex();
  EXPECT_NEAR(stored, c.stored, 1e-12);
  if (*c.message) {
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
    // The first and the last match being the same means the refusal was not announced a second
    // time, for example when the focus moves.
    EXPECT_EQ(said.find("ui: message box"), said.rfind("ui: message box")) << "one message";
  } else {
    EXPECT_EQ(said.find("message box"), std::string::npos) << said;
  }
  // Refused cases leave this empty, so the text left in the box after a refusal is not pinned
  // down.
  if (*c.shownAfter) {
    EXPECT_EQ(shown(c.box), c.shownAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(Typed, QorEditBoxNumbers, ::testing::ValuesIn(kNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A committed box hands the keyboard on: Tab and Enter to the next box,
// Shift+Tab back; Shift+Enter goes on as Enter does.
TEST_F(QorEditBoxValuesTest, KeysHandTheFocusToTheNextOrThePreviousBox)
{
  // The expected ids follow from the box order angle, area, colour: from the area box, forward is
  // colour and back is angle.
  struct Case {
    const char* name;
    const char* key;
    int focused;
  };
  const Case cases[] = {{"tab", "Tab", kValuesColourBox},
                        {"shiftTab", "Shift+Tab", kValuesAngleBox},
                        {"enter", "Enter", kValuesColourBox},
                        {"shiftEnter", "Shift+Enter", kValuesColourBox}};
  open();
  // The dialog stays open across the cases, so each one first puts the focus back on the area box
  // that the previous key left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string output, last;
    KyWinDriver& driver = KyWinDriver::instance();
    ::SetFocus(::GetDlgItem(dialog.m_hWnd, kValuesAreaBox));
    // The vector type is spelled out because nested braces alone would give the loop no element
    // type.
    for (const KyWinAction& action : std::vector<KyWinAction>{
             {"window", "Values"}, {"set", std::to_string(kValuesAreaBox), "4"}, {"key", c.key}})
      ASSERT_TRUE(driver.perform(action, output, last)) << last;
    driver.reset();
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.focused);
  }
}

// A disabled box is neither checked nor stored when the dialog's data is taken.
TEST_F(QorEditBoxValuesTest, ADisabledBoxKeepsItsValueThroughOk)
{
  open();
  ::SetDlgItemText(dialog.m_hWnd, kValuesAreaBox, "not a number");
  ::EnableWindow(::GetDlgItem(dialog.m_hWnd, kValuesAreaBox), FALSE);
  // Were the disabled box checked, "not a number" would be refused and UpdateData would return
  // FALSE. The stored 3 shows that it was not read either.
  EXPECT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.area.value(), 3.0);
}

// The colour box differs from the name box here: 17 typed and entered is accepted without marking
// a change, whereas a new typed name marks one. Code that relies on isValueChanged() for a colour
// must call setColorIndex with true.
TEST_F(QorEditBoxValuesTest, AnEnteredColourIsNotAChangeUntilTheCallerMarksOne)
{
  open();
  ASSERT_EQ(type(kValuesColourBox, "17").find("message box"), std::string::npos);
  EXPECT_FALSE(dialog.colour.isValueChanged());
  dialog.colour.setColorIndex(3, true);
  EXPECT_TRUE(dialog.colour.isValueChanged());
}

// The word is accepted in lower case, with the asterisks or without them. It sets varies and
// leaves the stored value alone, so the colour stays 5 and the name stays STANDARD, unmarked.
TEST_F(QorEditBoxValuesTest, TheMixedWordTypedIntoABoxThatAllowsItKeepsTheValue)
{
  dialog.colour.allowVaries = true;
  dialog.name.allowVaries = true;
  open();
  EXPECT_EQ(type(kValuesColourBox, "varies").find("message box"), std::string::npos);
  EXPECT_TRUE(dialog.colour.varies);
  EXPECT_EQ(dialog.colour.colorIndex(), 5);
  EXPECT_EQ(type(kValuesNameBox, "*varies*").find("message box"), std::string::npos);
  EXPECT_TRUE(dialog.name.varies);
  EXPECT_EQ(dialog.name.name(), "STANDARD");
  EXPECT_FALSE(dialog.name.isValueChanged());
}

TEST_F(QorEditBoxValuesTest, AVariesAreaShowsTheMarkerWithoutTheSuffix)
{
  // Both flags are set before the dialog opens, so the marker is what the box shows first. The
  // suffix set in SetUp must not be added to it.
  dialog.area.allowVaries = true;
  dialog.area.varies = true;
  open();
  EXPECT_EQ(shown(kValuesAreaBox), "*VARIES*");
}

// A value given in the drawing is the user's entry: stored and marked. The
// angle box shows it; the area box leaves its text alone and answers that a
// value came whatever the prompt said.
TEST_F(QorEditBoxValuesTest, AValuePickedInTheDrawingIsStoredAsAChange)
{
  open();
  // Captured to keep the prompts out of the test log; the text is thrown away below.
  testing::internal::CaptureStdout();
  int angleStatus = 0, areaStatus = 0, cancelledStatus = 0;
  {
    // The inputs are used in order: "0.75r" answers the angle's prompt and "12" the area's. The
    // block ends this input before the empty one is set up.
    KyEdTestInput input({"0.75r", "12"});
    angleStatus = dialog.angle.pickInDrawing();
    areaStatus = dialog.area.pickInDrawing();
  }
  {
    // With nothing to read, the area box still returns 3 and keeps the 12 from the pick before. A
    // caller cannot tell a cancelled pick from a real one by this status.
    KyEdTestInput nothing({});
    cancelledStatus = dialog.area.pickInDrawing();
  }
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(angleStatus, 3);
  EXPECT_NEAR(dialog.angle.value(), 0.75, 1e-12);
  EXPECT_TRUE(dialog.angle.isValueChanged());
  EXPECT_EQ(shown(kValuesAngleBox), dialog.angle.valueText());
  EXPECT_EQ(areaStatus, 3);
  EXPECT_EQ(cancelledStatus, 3);
  EXPECT_DOUBLE_EQ(dialog.area.value(), 12);
  EXPECT_TRUE(dialog.area.isValueChanged());
  // Still the text from when the dialog opened, although 12 is stored by now.
  EXPECT_EQ(shown(kValuesAreaBox), "3.0 m2");
}

// Names: long names off unless the case says so.
const std::string kThirtyTwo(32, 'W');
// One typed name, with the long names setting it is typed under and the name the box must hold
// afterwards.
struct NameCase {
  const char* name;
  bool longNames;
  std::string typed;
  const char* message; // empty: accepted
  std::string stored;
};
// Blanks around the name go first, so "  brick  " becomes BRICK and a text of three blanks counts
// as empty. With long names off the name is stored in capitals; with them on it is kept as typed.
// Taken names match in any case, so "concrete" meets CONCRETE, yet the message quotes what was
// typed. Refused cases keep STANDARD.
const NameCase kNameCases[] = {
    {"lowerCaseStoredUpper", false, "brick wall", "", "BRICK WALL"},
    {"blanksAroundRemoved", false, "  brick  ", "", "BRICK"},
    {"thirtyOneTaken", false, std::string(31, 'w'), "", std::string(31, 'W')},
    {"thirtyTwoRefusedWhileLongNamesOff", false, kThirtyTwo,
     "The value for \"Name\" may have at most 31 characters.", "STANDARD"},
    {"thirtyTwoTakenAsTypedWhileLongNamesOn", true, std::string(32, 'w'), "", std::string(32, 'w')},
    {"longNamesKeepTheCase", true, "Brick Wall", "", "Brick Wall"},
    {"invalidCharacterNamesTheText", false, "a<b", "\"a<b\" is not a valid name.", "STANDARD"},
    {"reservedNamesTheTypedText", false, "concrete", "The name \"concrete\" is reserved.",
     "STANDARD"},
    {"inUseNamesTheTypedText", false, "Timber", "The name \"Timber\" is already in use.",
     "STANDARD"},
    {"theOwnNameIsValidThoughTaken", false, "STANDARD", "", "STANDARD"},
    {"emptyRefused", false, "   ", "Please enter a value for \"Name\".", "STANDARD"},
};

class QorEditBoxNameChecks : public QorEditBoxValuesTest,
                             public ::testing::WithParamInterface<NameCase> {};

TEST_P(QorEditBoxNameChecks, EnterStoresTheNameOrRefusesWithTheMessage)
{
  const NameCase& c = GetParam();
  setLongNames(c.longNames);
  reserved.add("CONCRETE");
  // The box's own name is put on the reserved list on purpose: typing STANDARD must still be
  // accepted.
  reserved.add("STANDARD");
  inUse.add("TIMBER");
  // The box is given pointers to the fixture's lists, so the lists have to outlive it.
  dialog.name.setTakenNames(&reserved);
  dialog.name.setOtherTakenNames(&inUse);
  open();
  const std::string said = type(kValuesNameBox, c.typed);
  EXPECT_EQ(dialog.name.name(), c.stored);
  if (*c.message) {
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
  } else {
    EXPECT_EQ(said.find("message box"), std::string::npos) << said;
  }
}

INSTANTIATE_TEST_SUITE_P(Typed, QorEditBoxNameChecks, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A name the user typed is a change the dialog must apply; the box's own name
// typed back, or a refused one, is none.
TEST_F(QorEditBoxValuesTest, ATypedNameIsAChangeButTheOwnNameTypedBackIsNot)
{
  setLongNames(false);
  inUse.add("TIMBER");
  dialog.name.setOtherTakenNames(&inUse);
  open();
  // Two ways to leave the box unmarked: " STANDARD " equals the current name once its blanks are
  // gone, and "timber" is refused because TIMBER is in use. They run before "oak", which replaces
  // the name and sets the mark.
  for (const char* unchanged : {" STANDARD ", "timber"}) {
    SCOPED_TRACE(unchanged);
    type(kValuesNameBox, unchanged);
    EXPECT_FALSE(dialog.name.isValueChanged());
  }
  type(kValuesNameBox, "oak");
  EXPECT_EQ(dialog.name.name(), "OAK");
  EXPECT_TRUE(dialog.name.isValueChanged());
}

TEST_F(QorEditBoxValuesTest, AnEmptyNameThatMayBeEmptyIsStoredAsAChange)
{
  // Lifts the refusal that a blank text otherwise gets. The parser is called directly, so the
  // dialog is never opened: two blanks are cut to an empty name, which replaces STANDARD and
  // counts as a change.
  dialog.name.allowEmpty = true;
  std::string text = "  ";
  EXPECT_TRUE(dialog.name.parseName(text, false));
  EXPECT_EQ(dialog.name.name(), "");
  EXPECT_TRUE(dialog.name.valueChanged);
}

// The second argument asks for names. With true, 1 gives "red" and 7 gives "white", while 8 is
// past the named colours and gives "8"; with false even 1 stays a number.
TEST(QorColorIndexTextTest, TheSevenColoursHaveNamesOthersTheirNumber)
{
  EXPECT_EQ(qorColorIndexText(1, true), "red");
  EXPECT_EQ(qorColorIndexText(7, true), "white");
  EXPECT_EQ(qorColorIndexText(8, true), "8");
  EXPECT_EQ(qorColorIndexText(1, false), "1");
}

} // namespace
