// QorWallModifierDialogsTest.cpp - the add wall modifier, apply body
// modifier and apply wall sweep worksheets, driven as a user drives them,
// with looks at what they show while they are open.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "EdifexApp.h"
#include "KyWinDriver.h"
#include "QorDbProfileDef.h"
#include "QorDbWallStyle.h"
#include "QorDriverSteps.h"
#include "QorEdifexStyles.h"
#include "QorGePolyline2d.h"
#include "QorRegDefs.h"
#include "QorUiDlgAddWallModifier.h"
#include "QorUiDlgApplyBodyModifier.h"
#include "QorUiDlgApplyWallSweep.h"
#include "QorWallPartStyles.h"
#include "walls/commands/QorWallTest.h"

namespace {

/// What the user does, or a look at the open dialog.
using DialogStep = std::variant<KyWinAction, std::function<void(HWND)>>;

// Gives the zero-based index of the selected item, or CB_ERR, which is -1, when the box has no
// selection. One case of the operation box test expects exactly that -1.
int selectionOf(HWND dialog, int id)
{
  return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0));
}

int countOf(HWND dialog, int id)
{
  return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0));
}

bool enabled(HWND dialog, int id)
{
  return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

bool checked(HWND dialog, int id)
{
  return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

std::string textOf(HWND dialog, int id)
{
  // The buffer holds 255 characters and the terminating null, so a longer text comes back cut. A
  // check on text length must therefore not go through this helper.
  char text[256] = {};
  GetDlgItemText(dialog, id, text, int(sizeof text));
  return text;
}

// Fixture behind the tests below. Each run helper hands a queue of steps to drive(), opens its
// dialog modally inside the callable it passes along, and copies the answers out of the dialog
// object before that object is destroyed.
class QorWallModifierDialogsTest : public QorWallTest {
protected:
  void SetUp() override
  {
    QorWallTest::SetUp();
    // The driver is reached through one shared instance, so it is reset at both ends of a test to
    // keep steps or a handler from one test out of the next.
    KyWinDriver::instance().reset();
    // A failure the driver reports becomes a non-fatal test failure, so the test goes on and its
    // later expectations are still checked. The handler is set after the reset, as part of a fresh
    // start.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    // Undone in the reverse order of SetUp: the driver first, then the base fixture.
    KyWinDriver::instance().reset();
    QorWallTest::TearDown();
  }
  /// A wall style of two components: "Brick" (id 5), then "Block" (id 9).
  KyDbObjectId addTwoComponentStyle()
  {
    QorDictWallStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto* style = QorDbWallStyle::cast(record.get());
    // The new record may come with components of its own. Removing index 0 until the count is zero
    // leaves exactly the two added below, so "Brick" is at index 0 and "Block" at index 1, which
    // the selection checks rely on.
    while (style->componentCount() > 0)
      style->removeComponent(0);
    for (auto [id, name] : {std::pair{5, "Brick"}, std::pair{9, "Block"}}) {
      auto component = std::make_unique<QorWallStyleComp>();
      component->setId(std::uint16_t(id));
      component->setName(name);
      // The component is moved into the style, so each pass of the loop has to make a new one.
      EXPECT_EQ(style->addComponent(std::move(component)), Kymo::eOk);
    }
    KyDbObjectId id;
    // The record is moved away here, and `style` points into that same record, so nothing may be
    // done through `style` after this call.
    EXPECT_EQ(styles.setAt("Two", std::move(record), &id), Kymo::eOk);
    return id;
  }
  // Adds a modifier style under the given name and returns its id. The tests compare that id with
  // the one a dialog writes to the modifier.
  KyDbObjectId addModStyle(const char* name)
  {
    QorDictWallModStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    auto style = std::make_unique<QorDbWallModStyle>();
    auto profile = std::make_unique<QorGePolyline2d>();
    // The four corners of a rectangle 2 wide and 1 high; the first corner is not repeated at the
    // end.
    EXPECT_EQ(profile->addPoints({{0, 0}, {0, 1}, {2, 1}, {2, 0}}), Kymo::eOk);
    EXPECT_EQ(style->setProfile(std::move(profile)), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  /// Feeds the steps to the dialog that `run` opens; the looks see it open.
  template <class Run> INT_PTR drive(std::deque<DialogStep> steps, Run run)
  {
    // The callable turns a step into what the driver needs. An action is handed back to be
    // performed; a look is run on the spot and yields nullopt, as there is then nothing for the
    // driver to perform.
    return qorRunDriverSteps(steps, std::move(run),
                             [](DialogStep& step) -> std::optional<KyWinAction> {
                               if (auto* action = std::get_if<KyWinAction>(&step))
                                 return *action;
                               // The variant has two alternatives, so what is not an action must
                               // be the function. GetActiveWindow gives the active window of the
                               // calling thread, so a look has to come at a point in the queue
                               // where the dialog is the active window, not a message box above
                               // it.
                               std::get<1>(step)(GetActiveWindow());
                               return std::nullopt;
                             });
  }
  // Runs the add dialog on the modifier. The wall style id and the fixed name are this function's
  // own copies, passed to the dialog by address; they outlive it, and changes the dialog might
  // make to them do not reach the caller.
  INT_PTR runAdd(QorWallPlanModifier& modifier, KyDbObjectId wallStyle,
                 std::deque<DialogStep> steps, bool fixed = false, std::string fixedName = {},
                 int* oppositeFace = nullptr)
  {
    return drive(std::move(steps), [&] {
      QorUiDlgAddWallModifier dialog(nullptr, &modifier, &wallStyle, fixed, &fixedName);
      const INT_PTR result = dialog.DoModal();
      // Read whichever button ended the dialog, and while the dialog object still exists. A caller
      // that passes no pointer does not get the value.
      if (oppositeFace)
        *oppositeFace = dialog.oppositeFace;
      return result;
    });
  }
  // Runs the body dialog. With `offerReplace` set, the operation box gets "Replace" as a fourth
  // item; `erase`, when given, receives the dialog's switch after OK and after cancel alike.
  INT_PTR runBody(QorWallBodyModifier& modifier, KyDbObjectId wallStyle, bool offerReplace,
                  std::deque<DialogStep> steps, int* erase = nullptr)
  {
    // The dialog is given a bare pointer to the style, so the guard is declared outside the
    // callable and keeps the style open for reading until the dialog is gone.
    KyDbOpenGuard<QorDbWallStyle> style(wallStyle, KyDbOpenMode::eForRead);
    return drive(std::move(steps), [&] {
      QorUiDlgApplyBodyModifier dialog(nullptr, &modifier, style.get(), offerReplace);
      const INT_PTR result = dialog.DoModal();
      if (erase)
        *erase = dialog.eraseObjects;
      return result;
    });
  }
  /// A profile definition of the drawing under the name; its id.
  KyDbObjectId addProfile(const char* name)
  {
    QorDictProfileDef definitions(drawing());
    EXPECT_TRUE(definitions.isValid());
    KyDbObjectId id;
    // A failure here marks the test as failed but does not stop it; the id is returned as it then
    // stands.
    EXPECT_EQ(definitions.setAt(name, definitions.createRecord(), &id), Kymo::eOk);
    return id;
  }
  /// What a sweep dialog gave its caller after it ended.
  struct SweepAnswers {
    INT_PTR result = 0;
    bool newProfile = false;
    // The -1 start values differ from the 0 and 1 the tests expect, so an answer that was not
    // copied cannot pass for a real one.
    int editProfile = -1, miterWalls = -1;
    std::string name;
  };
  // Runs the sweep dialog and gathers in one struct what its caller could ask of it. What the
  // dialog writes to the sweep itself is checked on `sweep` by the tests.
  SweepAnswers runSweep(QorWallSweep& sweep, KyDbObjectId wallStyle, std::deque<DialogStep> steps)
  {
    KyDbOpenGuard<QorDbWallStyle> style(wallStyle, KyDbOpenMode::eForRead);
    SweepAnswers answers;
    answers.result = drive(std::move(steps), [&] {
      QorUiDlgApplyWallSweep dialog(nullptr, &sweep, style.get());
      const INT_PTR result = dialog.DoModal();
      // These are asked after DoModal has returned but before the callable ends, since the dialog
      // object lives only inside it. They are filled in after a cancel too.
      answers.newProfile = dialog.isNewProfileEntry(dialog.currentProfileIndex());
      answers.editProfile = dialog.editProfile;
      answers.miterWalls = dialog.miterWalls;
      answers.name = dialog.newProfileName();
      return result;
    });
    return answers;
  }
  /// The switches the sweep dialog remembers (a read stores -1 where none is).
  std::pair<int, int> rememberedSweepSwitches() const
  {
    // Reads the section the dialog itself names, so the tests see the same entries. The default
    // goes in as the largest unsigned value and the cast back to int makes it -1, which tells an
    // absent entry from a stored 0 or 1.
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), QorUiDlgApplyWallSweep::kSection);
    return {int(registry.getUInt("ApplyCutLines", unsigned(-1))),
            int(registry.getUInt("MiterWalls", unsigned(-1)))};
  }
  // The driver takes a control id as decimal text: click(IDOK) becomes {"click", "1"}.
  static KyWinAction click(int id) { return {"click", std::to_string(id)}; }
  static KyWinAction select(int id, const std::string& text)
  {
    // The text is an item's label, such as "Block", or a position counted from zero, such as "#0".
    return {"select", std::to_string(id), text};
  }
  static KyWinAction set(int id, const std::string& text)
  {
    return {"set", std::to_string(id), text};
  }
  static KyWinAction check(int id, const char* state = "on")
  {
    // The state is "on" unless the caller passes "off"; it names the state wanted and is not a
    // toggle, so checking a box that is already on is meant to leave it on.
    return {"check", std::to_string(id), state};
  }
  static KyWinAction key(const std::string& name) { return {"key", name}; }
};

using AddDialog = QorUiDlgAddWallModifier;
using BodyDialog = QorUiDlgApplyBodyModifier;
using SweepDialog = QorUiDlgApplyWallSweep;

TEST_F(QorWallModifierDialogsTest, EachElevationReferenceShowsAtItsPositionAndIsWrittenBack)
{
  // Pairs each reference code with the position it must have in the first box, so the order of the
  // list is fixed here independently of the numeric values of the codes.
  const struct {
    const char* name;
    int reference, shownAt;
  } cases[] = {
      {"wall top first", QorWallModifierElevation::kWallTop, 0},
      {"base height second", QorWallModifierElevation::kBaseHeight, 1},
      {"baseline third", QorWallModifierElevation::kBaseline, 2},
      {"wall bottom last", QorWallModifierElevation::kWallBottom, 3},
  };
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallPlanModifier modifier;
    modifier.componentId = 5;
    modifier.bottom.setReference(c.reference);
    // The top starts at the baseline in every case, which makes the change to the wall top visible
    // whatever the first box holds.
    modifier.top.setReference(QorWallModifierElevation::kBaseline);
    int shownFirst = -1, shownSecond = -1;
    const INT_PTR result = runAdd(modifier, wallStyle,
                                  {std::function<void(HWND)>([&](HWND dialog) {
                                     shownFirst = selectionOf(dialog, AddDialog::kFirstReference);
                                     shownSecond = selectionOf(dialog, AddDialog::kSecondReference);
                                   }),
                                   // The first item of the second box: the wall top.
                                   select(AddDialog::kSecondReference, "Wall top"), click(IDOK)});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shownFirst, c.shownAt);
    EXPECT_EQ(shownSecond, 2) << "the baseline is the third item";
    // The first box was not touched, so its code must survive the way from code to list position
    // and back. The first box stands for the modifier's bottom and the second for its top.
    EXPECT_EQ(modifier.bottom.reference(), c.reference);
    EXPECT_EQ(modifier.top.reference(), QorWallModifierElevation::kWallTop);
  }
}

TEST_F(QorWallModifierDialogsTest, OkWritesTheOffsetsTheStyleTheComponentAndTheOppositeFace)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  // A second style, so that the list offers a choice and picking "Beta" means something. Its id is
  // not needed.
  addModStyle("Alpha");
  const KyDbObjectId beta = addModStyle("Beta");
  QorWallPlanModifier modifier;
  modifier.componentId = 5;
  int opposite = 0;
  // Each typed offset is followed by Tab, which takes the focus out of the edit box before the
  // next step is carried out.
  const INT_PTR result =
      runAdd(modifier, wallStyle,
             {select(AddDialog::kStyle, "Beta"), select(AddDialog::kComponent, "Block"),
              set(AddDialog::kFirstOffset, "150"), key("Tab"), set(AddDialog::kSecondOffset, "-25"),
              key("Tab"), check(AddDialog::kOppositeFace), click(IDOK)},
             false, {}, &opposite);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(modifier.styleId, beta);
  EXPECT_EQ(modifier.componentId, 9);
  // Compared exactly, as 150 and -25 both have exact double values. The negative one also shows
  // that an offset may point the other way.
  EXPECT_EQ(modifier.bottom.offset(), 150.0);
  EXPECT_EQ(modifier.top.offset(), -25.0);
  EXPECT_EQ(opposite, 1);
}

TEST_F(QorWallModifierDialogsTest, AComponentTheWallStyleLacksBecomesItsFirstEvenOnCancel)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  const struct {
    const char* name;
    int button;
  } cases[] = {{"ended with OK", IDOK}, {"cancelled", IDCANCEL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallPlanModifier modifier;
    // The style has components 5 and 9 only, so 77 matches neither and the dialog has to fall back
    // on the first, 5.
    modifier.componentId = 77;
    runAdd(modifier, wallStyle, {click(c.button)});
    // No component was picked in either case, and 5 is expected after cancel as well: the
    // replacement reaches the modifier without waiting for OK. A caller that needs the old id
    // after a cancel must keep its own copy.
    EXPECT_EQ(modifier.componentId, 5);
  }
}

TEST_F(QorWallModifierDialogsTest, AFixedStyleIsTheOnlyOneShownDisabledAndNeverWritten)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  const KyDbObjectId kept = addModStyle("Kept");
  addModStyle("Other");
  QorWallPlanModifier modifier;
  modifier.componentId = 9;
  modifier.styleId = kept;
  // Both start values are the opposite of what is expected, so the test fails if the look is not
  // run.
  int count = -1;
  bool styleEnabled = true;
  const INT_PTR result = runAdd(modifier, wallStyle,
                                {std::function<void(HWND)>([&](HWND dialog) {
                                   count = countOf(dialog, AddDialog::kStyle);
                                   styleEnabled = enabled(dialog, AddDialog::kStyle);
                                 }),
                                 click(IDOK)},
                                true, "New profile");
  EXPECT_EQ(result, IDOK);
  // The drawing holds two modifier styles, "Kept" and "Other", yet the box has a single item when
  // the style is fixed.
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(styleEnabled);
  // The modifier's own style id stays as it was through OK, although the box showed something else
  // to the user.
  EXPECT_EQ(modifier.styleId, kept);
  EXPECT_EQ(modifier.componentId, 9);
}

TEST_F(QorWallModifierDialogsTest, TheModifiersStyleIsSelectedWhenTheDialogOpens)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  addModStyle("Alpha");
  const KyDbObjectId beta = addModStyle("Beta");
  QorWallPlanModifier modifier;
  modifier.componentId = 9;
  modifier.styleId = beta;
  int component = -1;
  runAdd(modifier, wallStyle,
         {std::function<void(HWND)>(
              [&](HWND dialog) { component = selectionOf(dialog, AddDialog::kComponent); }),
          click(IDOK)});
  // The style box is not read directly. Nothing was picked, so an id that is still Beta's after
  // OK, with Alpha also in the drawing, stands for the right selection at opening.
  EXPECT_EQ(modifier.styleId, beta) << "kept through OK";
  EXPECT_EQ(component, 1);
}

TEST_F(QorWallModifierDialogsTest, TheOperationBoxOffersReplacingOnlyWhenAsked)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  // Lists the code the modifier comes with, whether replacing is offered, and the item count and
  // position that follow. In the last case the box has three items, none fits kReplace, and so the
  // selection is -1.
  const struct {
    const char* name;
    int operation;
    bool offerReplace;
    int items, shownAt;
  } cases[] = {
      {"a new modifier's code first", 3, false, 3, 0},
      {"additive second", QorWallBodyModifier::kAdditive, false, 3, 1},
      {"subtractive third", QorWallBodyModifier::kSubtractive, false, 3, 2},
      {"replacing offered last", QorWallBodyModifier::kReplace, true, 4, 3},
      {"replacing not offered shows none", QorWallBodyModifier::kReplace, false, 3, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallBodyModifier modifier;
    modifier.componentId = 5;
    modifier.operation = c.operation;
    // Starts at -2 because -1 is a real answer here: it is what the box gives when nothing is
    // selected.
    int items = -1, shown = -2;
    const INT_PTR result = runBody(modifier, wallStyle, c.offerReplace,
                                   {std::function<void(HWND)>([&](HWND dialog) {
                                      items = countOf(dialog, BodyDialog::kOperation);
                                      shown = selectionOf(dialog, BodyDialog::kOperation);
                                    }),
                                    click(IDOK)});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(shown, c.shownAt);
    // This holds for the case without a selection too: OK must not turn an operation the box
    // cannot show into another one.
    EXPECT_EQ(modifier.operation, c.operation) << "kept unless the user picks one";
  }
}

TEST_F(QorWallModifierDialogsTest, ThePickedOperationAndDescriptionAreWrittenOnlyOnOk)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  // Both cases take the same steps and differ in the last button. After cancel, the values the
  // modifier started with, 3 and "Old", are expected back.
  const struct {
    const char* name;
    int button;
    int operation;
    const char* description;
  } cases[] = {
      {"ended with OK", IDOK, QorWallBodyModifier::kAdditive, "Pilaster"},
      {"cancelled", IDCANCEL, 3, "Old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallBodyModifier modifier;
    modifier.componentId = 5;
    modifier.operation = 3;
    modifier.description = "Old";
    int erase = 0;
    runBody(modifier, wallStyle, false,
            {select(BodyDialog::kOperation, "Additive, component only"),
             set(BodyDialog::kDescription, "Pilaster"), check(BodyDialog::kEraseObjects),
             click(c.button)},
            &erase);
    EXPECT_EQ(modifier.operation, c.operation);
    EXPECT_EQ(modifier.description, c.description);
    // runBody copies the switch after either button, so the 0 after cancel shows that the dialog
    // did not take over the checked box.
    EXPECT_EQ(erase, c.button == IDOK ? 1 : 0);
  }
}

TEST_F(QorWallModifierDialogsTest, AChosenComponentIsWrittenAtOnceEvenWhenCancelled)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  QorWallBodyModifier modifier;
  modifier.componentId = 5;
  int shown = -1;
  // The look comes before the pick, so `shown` is the position at opening: 0 for component 5,
  // "Brick".
  runBody(modifier, wallStyle, true,
          {std::function<void(HWND)>(
               [&](HWND dialog) { shown = selectionOf(dialog, BodyDialog::kComponent); }),
           select(BodyDialog::kComponent, "Block"), click(IDCANCEL)});
  EXPECT_EQ(shown, 0);
  // The run was cancelled and still changed the component from 5 to 9. This differs from the
  // operation and the description, which wait for OK.
  EXPECT_EQ(modifier.componentId, 9);
}

TEST_F(QorWallModifierDialogsTest, EachPickedOperationIsWrittenAsItsCode)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  // "Additive" is also the beginning of "Additive, component only", yet the two stand for
  // different codes, so the pick has to match the whole label.
  const struct {
    const char* picked;
    int operation;
  } cases[] = {
      {"Additive", QorWallBodyModifier::kAdditiveWall},
      {"Additive, component only", QorWallBodyModifier::kAdditive},
      {"Subtractive", QorWallBodyModifier::kSubtractive},
      {"Replace", QorWallBodyModifier::kReplace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picked);
    QorWallBodyModifier modifier;
    modifier.componentId = 5;
    // Each pick starts from another operation than the one picked.
    modifier.operation = c.operation == QorWallBodyModifier::kSubtractive
                             ? QorWallBodyModifier::kAdditive
                             : QorWallBodyModifier::kSubtractive;
    // Replacing is offered in every case, as the last one could not pick "Replace" otherwise.
    runBody(modifier, wallStyle, true, {select(BodyDialog::kOperation, c.picked), click(IDOK)});
    EXPECT_EQ(modifier.operation, c.operation);
  }
}

TEST_F(QorWallModifierDialogsTest, TheModifiersComponentAndDescriptionAreShownAndKeptByOk)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  QorWallBodyModifier modifier;
  modifier.componentId = 9;
  modifier.operation = QorWallBodyModifier::kSubtractive;
  modifier.description = "Niche";
  int component = -1;
  std::string description;
  // Nothing is edited between the look and OK, so the checks cover both directions: from the
  // modifier to the controls, and back unchanged.
  runBody(modifier, wallStyle, false,
          {std::function<void(HWND)>([&](HWND dialog) {
             component = selectionOf(dialog, BodyDialog::kComponent);
             description = textOf(dialog, BodyDialog::kDescription);
           }),
           click(IDOK)});
  EXPECT_EQ(component, 1) << "Block, the second component";
  EXPECT_EQ(description, "Niche");
  EXPECT_EQ(modifier.componentId, 9);
  EXPECT_EQ(modifier.operation, QorWallBodyModifier::kSubtractive);
  EXPECT_EQ(modifier.description, "Niche");
}

TEST_F(QorWallModifierDialogsTest, ADescriptionIsCutAtTwoHundredFiftyFiveCharacters)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  const struct {
    const char* name;
    // The two lengths sit at and above the limit: 255 is kept whole, while 300 loses its last 45
    // characters.
    std::size_t typed, kept;
  } cases[] = {
      {"as long as allowed", 255, 255},
      {"longer than allowed", 300, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallBodyModifier modifier;
    modifier.componentId = 5;
    EXPECT_EQ(runBody(modifier, wallStyle, false,
                      {set(BodyDialog::kDescription, std::string(c.typed, 'd')), click(IDOK)}),
              IDOK);
    // Checked on the modifier and not on the edit box, because textOf() itself cuts at 255 and
    // would hide a missing limit.
    EXPECT_EQ(modifier.description, std::string(c.kept, 'd'));
  }
}

/// What the sweep dialog shows while it is open.
struct SweepLook {
  int profileCount = -1, profileShown = -1;
  // The start values are the opposite of what a first sweep shows, so a look that is not run fails
  // the checks of that test.
  bool cutLines = false, miter = false, edit = false, editEnabled = true, nameEnabled = false;
  std::string name;
};

// Makes a step that fills `look` from the open dialog. The step keeps a reference, so `look` must
// live until the run has ended; the tests declare it before they call runSweep.
std::function<void(HWND)> lookAt(SweepLook& look)
{
  return [&look](HWND dialog) {
    look.profileCount = countOf(dialog, SweepDialog::kProfile);
    look.profileShown = selectionOf(dialog, SweepDialog::kProfile);
    look.cutLines = checked(dialog, SweepDialog::kApplyCutLines);
    look.miter = checked(dialog, SweepDialog::kMiterWalls);
    look.edit = checked(dialog, SweepDialog::kEditProfile);
    look.editEnabled = enabled(dialog, SweepDialog::kEditProfile);
    look.nameEnabled = enabled(dialog, SweepDialog::kNewProfileName);
    look.name = textOf(dialog, SweepDialog::kNewProfileName);
  };
}

TEST_F(QorWallModifierDialogsTest, AFirstSweepOffersANewProfileUnderTheFirstFreeName)
{
  // The drawing is shared by the cases, so their order matters: the counts 0, 2 and 3 are running
  // totals.
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  // Each case adds its profiles to those of the cases before.
  const struct {
    const char* name;
    std::vector<const char*> added;
    int profiles;
    const char* shownName;
  } cases[] = {
      {"no profile in the drawing", {}, 0, "Sweep Profile"},
      {"the base name taken", {"Sweep Profile", "Cornice"}, 2, "Sweep Profile 2"},
      {"the first two names taken", {"Sweep Profile 2"}, 3, "Sweep Profile 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The profiles have to be in the drawing before runSweep opens the dialog, which lists them
    // and picks a free name. With "Sweep Profile" taken the next name tried is "Sweep Profile 2";
    // there is no number 1.
    for (const char* profile : c.added)
      addProfile(profile);
    QorWallSweep sweep;
    sweep.componentId = 9;
    SweepLook look;
    const SweepAnswers got = runSweep(sweep, wallStyle, {lookAt(look), click(IDOK)});
    EXPECT_EQ(got.result, IDOK);
    // One more than the profiles, for the new-profile entry. With two profiles the box has three
    // items and index 2 is selected.
    EXPECT_EQ(look.profileCount, c.profiles + 1);
    EXPECT_EQ(look.profileShown, look.profileCount - 1) << "the new-profile entry, last";
    // In the first case nothing is remembered yet, so these are the defaults. The later cases open
    // after an OK that left both switches on.
    EXPECT_TRUE(look.cutLines);
    EXPECT_TRUE(look.miter);
    EXPECT_TRUE(look.edit);
    // The edit switch is on but cannot be changed while the new-profile entry is selected.
    EXPECT_FALSE(look.editEnabled);
    EXPECT_TRUE(look.nameEnabled);
    EXPECT_EQ(look.name, c.shownName);
    EXPECT_TRUE(got.newProfile);
    EXPECT_EQ(got.name, c.shownName);
    EXPECT_EQ(got.editProfile, 1);
    EXPECT_EQ(got.miterWalls, 1);
    // A new profile has no id yet. The caller learns from the new-profile answer and the name what
    // is to be made, and the sweep's profile stays null.
    EXPECT_TRUE(sweep.profileId.isNull());
    EXPECT_EQ(sweep.appliesCutLines, 1);
    EXPECT_EQ(sweep.componentId, 9);
  }
}

TEST_F(QorWallModifierDialogsTest, AnExistingProfileShowsItsNameAndTheNewEntryGivesTheDefaultBack)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  const KyDbObjectId cornice = addProfile("Cornice");
  addProfile("Base");
  // The second case first picks "Cornice" and then the new entry, so the name box goes from
  // "Cornice" back to "Sweep Profile" and the edit switch comes on again.
  const struct {
    const char* name;
    std::vector<const char*> picks;
    bool newProfile;
    KyDbObjectId profile;
    const char* shownName;
    bool edit;
  } cases[] = {
      {"an existing profile", {"Cornice"}, false, cornice, "Cornice", false},
      {"the new entry again", {"Cornice", "*NEW*"}, true, KyDbObjectId(), "Sweep Profile", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallSweep sweep;
    sweep.componentId = 5;
    std::deque<DialogStep> steps;
    for (const char* pick : c.picks)
      steps.push_back(select(SweepDialog::kProfile, pick));
    SweepLook look;
    // The look goes after the picks and before OK, so it sees what the last pick left in the
    // controls.
    steps.push_back(lookAt(look));
    steps.push_back(click(IDOK));
    const SweepAnswers got = runSweep(sweep, wallStyle, std::move(steps));
    EXPECT_EQ(got.result, IDOK);
    EXPECT_EQ(look.name, c.shownName);
    EXPECT_EQ(look.nameEnabled, c.newProfile);
    EXPECT_EQ(look.editEnabled, !c.newProfile) << "a new profile is always edited in place";
    EXPECT_EQ(look.edit, c.edit);
    EXPECT_EQ(got.newProfile, c.newProfile);
    EXPECT_EQ(got.editProfile, c.edit ? 1 : 0);
    EXPECT_EQ(sweep.profileId, c.profile);
  }
}

TEST_F(QorWallModifierDialogsTest, TheProfilesAreListedByNameTheNewEntryLast)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  // The profiles are added out of order, and one begins with a small letter. By plain character
  // codes "base board" would come after "Door casing"; it is expected first, so the order ignores
  // case.
  const KyDbObjectId door = addProfile("Door casing");
  const KyDbObjectId base = addProfile("base board");
  const KyDbObjectId cornice = addProfile("Cornice");
  const struct {
    const char* position;
    KyDbObjectId profile;
  } cases[] = {
      {"#0", base},
      {"#1", cornice},
      {"#2", door},
      {"#3", KyDbObjectId()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    QorWallSweep sweep;
    sweep.componentId = 5;
    const SweepAnswers got =
        runSweep(sweep, wallStyle, {select(SweepDialog::kProfile, c.position), click(IDOK)});
    EXPECT_EQ(got.result, IDOK);
    EXPECT_EQ(sweep.profileId, c.profile);
    // Position 3 lies behind the three profiles and is the new entry, the one case with a null id.
    EXPECT_EQ(got.newProfile, c.profile.isNull());
  }
}

TEST_F(QorWallModifierDialogsTest, TheSweepSwitchesAreRememberedFromTheLastRunEndedWithOk)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  // The runs form one sequence and cannot be reordered: what a run is expected to show was stored
  // by the OK before it. The stored pair is cut lines, then mitring.
  const struct {
    const char* name;
    std::deque<DialogStep> steps;
    bool shownCutLines, shownMiter;
    std::pair<int, int> stored;
  } runs[] = {
      {"the first run, cut lines cleared",
       {check(SweepDialog::kApplyCutLines, "off"), click(IDOK)},
       true,
       true,
       {0, 1}},
      {"cancelled with both switches turned",
       {check(SweepDialog::kApplyCutLines), check(SweepDialog::kMiterWalls, "off"),
        click(IDCANCEL)},
       false,
       true,
       {0, 1}},
      {"the run after the cancelled one", {click(IDOK)}, false, true, {0, 1}},
      {"mitring cleared",
       {check(SweepDialog::kMiterWalls, "off"), click(IDOK)},
       false,
       true,
       {0, 0}},
      {"both as the last OK left them", {click(IDOK)}, false, false, {0, 0}},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    QorWallSweep sweep;
    sweep.componentId = 5;
    SweepLook look;
    // The table is const and the steps are moved into the run, so each run works on a copy.
    std::deque<DialogStep> steps = run.steps;
    // Put in front of the run's own steps, so that it sees the switches as remembered and not as
    // this run changes them.
    steps.push_front(lookAt(look));
    runSweep(sweep, wallStyle, std::move(steps));
    EXPECT_EQ(look.cutLines, run.shownCutLines);
    EXPECT_EQ(look.miter, run.shownMiter);
    // Read after the run. The cancelled run turns both switches and still leaves {0, 1}, so the
    // next one opens with cut lines off and mitring on.
    EXPECT_EQ(rememberedSweepSwitches(), run.stored);
  }
}

TEST_F(QorWallModifierDialogsTest, OkWritesTheSweepsProfileAndCutLinesTheComponentAtOnce)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  const KyDbObjectId cornice = addProfile("Cornice");
  const struct {
    const char* name;
    int button;
    int appliesCutLines;
    KyDbObjectId profile;
  } cases[] = {
      {"ended with OK", IDOK, 0, cornice},
      {"cancelled: the component only", IDCANCEL, 1, KyDbObjectId()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorWallSweep sweep;
    sweep.componentId = 5;
    // Starts at 1 while the steps clear the switch, so OK must bring 0 and cancel must leave 1.
    sweep.appliesCutLines = 1;
    int shownComponent = -1;
    // The switch cleared first stays cleared through the choice of a profile.
    const SweepAnswers got = runSweep(
        sweep, wallStyle,
        {std::function<void(HWND)>(
             [&](HWND dialog) { shownComponent = selectionOf(dialog, SweepDialog::kComponent); }),
         check(SweepDialog::kApplyCutLines, "off"), select(SweepDialog::kProfile, "Cornice"),
         select(SweepDialog::kComponent, "Block"), click(c.button)});
    EXPECT_EQ(got.result, c.button);
    EXPECT_EQ(shownComponent, 0);
    // The same in both cases, as a picked component is written at once. The cut lines and the
    // profile below depend on the button.
    EXPECT_EQ(sweep.componentId, 9);
    EXPECT_EQ(sweep.appliesCutLines, c.appliesCutLines);
    EXPECT_EQ(sweep.profileId, c.profile);
  }
}

TEST_F(QorWallModifierDialogsTest, ANameTypedForTheNewProfileIsGivenBackAndATakenOneRefused)
{
  const KyDbObjectId wallStyle = addTwoComponentStyle();
  addProfile("Cornice");
  QorWallSweep sweep;
  sweep.componentId = 5;
  // No profile is picked first: the dialog opens on the new-profile entry, which leaves the name
  // box enabled for typing.
  const SweepAnswers typed =
      runSweep(sweep, wallStyle, {set(SweepDialog::kNewProfileName, "Dado rail"), click(IDOK)});
  EXPECT_EQ(typed.result, IDOK);
  EXPECT_EQ(typed.name, "Dado rail");
  // The refusal is said once, then the user gives up.
  const SweepAnswers taken = runSweep(sweep, wallStyle,
                                      {set(SweepDialog::kNewProfileName, "Cornice"), click(IDOK),
                                       KyWinAction{"answer", "ok"}, click(IDCANCEL)});
  // The first OK meets the taken name, the "answer" step closes the message, and the dialog is
  // still there to be cancelled. Had OK ended it, the result would be IDOK.
  EXPECT_EQ(taken.result, IDCANCEL) << "a taken name keeps the dialog open";
  EXPECT_EQ(rememberedSweepSwitches(), std::pair(1, 1)) << "the first run's OK only";
}

} // namespace
