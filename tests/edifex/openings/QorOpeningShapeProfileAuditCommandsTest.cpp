// QorOpeningShapeProfileAuditCommandsTest.cpp - custom shapes as the user
// drives them further: a window's profile kept and purged by its style, the
// size question for either size, an existing profile edited only when asked,
// a save into a new profile, and the add-profile worksheet's name and edit
// answers.
#include <functional>

#include "KyWinDriver.h"
#include "QorDbOpeningShapeProfileEditor.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeProfileGrips.h"
#include "QorGeShapeBuilders.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorOpeningProfileCommands.h"
#include "QorOpeningStyles.h"
#include "QorProfileCopyOnSave.h"
#include "QorPromptTestInput.h"
#include "QorTestRectangleProfile.h"
#include "QorUiOpeningShapeProfileEditorCmdHandler.h"
#include "QorUiWshtOpeningAddProfile.h"

namespace {

using ShapeHandler = QorUiOpeningShapeProfileEditorCmdHandler;
using AddSheet = QorUiWshtOpeningAddProfile;

// Fixture whose helpers put profiles, styles, openings and windows into the drawing and hand back
// their ids. The tests then reach the same objects again by id or, for a command, by the text of
// their handle. The helpers report failures with EXPECT, so a failed setter shows up in the log
// without ending the test.
class QorOpeningShapeProfileAuditTest : public QorEdifexDocumentTest {
public:
  KyDbObjectId addProfile(const char* name, double width, double height)
  {
    return qorAddTestRectangleProfile(drawing(), name, width, height);
  }
  KyDbObjectId addOpening(double width, double height, KyDbObjectId profile = {})
  {
    auto opening = std::make_unique<QorDbOpening>();
    EXPECT_EQ(opening->setWidth(width), Kymo::eOk);
    EXPECT_EQ(opening->setHeight(height), Kymo::eOk);
    // With the default null id the setter is skipped, which gives a test an opening that has no
    // profile of its own yet.
    if (!profile.isNull()) {
      EXPECT_EQ(opening->setProfileId(profile), Kymo::eOk);
    }
    return add(std::move(opening));
  }
  KyDbObjectId addWindowStyle(const char* name)
  {
    QorDictWindowStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::make_unique<QorDbWindowStyle>(), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId addWindow(KyDbObjectId style)
  {
    auto window = std::make_unique<QorDbWindow>();
    EXPECT_EQ(window->setStyleId(style), Kymo::eOk);
    return add(std::move(window));
  }
  /// The profile's width, or -1 when it has none.
  static double widthOf(KyDbObjectId profile)
  {
    // The height is fetched only because the call returns both sizes. The -1 lies far from the
    // widths the tests expect, so a profile that cannot be measured fails their comparison instead
    // of passing unnoticed.
    double width = 0, height = 0;
    return qorGetProfileDefSize(profile, width, height) == Kymo::eOk ? width : -1;
  }
  /// Replaces the shape shown by the element's running edit with a rectangle.
  static void reshapeEdit(KyDbObjectId element, double width, double height)
  {
    KyDbObjectId editorId;
    // A failed ASSERT leaves only this helper, not the test that called it. The caller then goes
    // on with the shape unchanged, so later width failures may start here.
    ASSERT_TRUE(qorGetInplaceEditorForObject(element, editorId));
    KyDbObjectId shownId;
    {
      // Only the id of the first component is carried out of this block. The editor is closed
      // again at its end, before the component itself is opened for writing.
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
      ASSERT_TRUE(editor);
      shownId = editor->editor()->componentAt(0)->objectId();
    }
    KyDbOpenGuard<QorDbEditInPlaceProfile> shown(shownId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(shown);
    QorGeProfile other;
    ASSERT_EQ(qorAddRectangleRing(width, height, 0.0, KyGeVector2d(), other), Kymo::eOk);
    ASSERT_EQ(shown->setProfile(&other), Kymo::eOk);
  }
};

TEST_F(QorOpeningShapeProfileAuditTest, AWindowsProfileIsItsStylesAndAStyleLeftUnusedIsPurged)
{
  const KyDbObjectId style = addWindowStyle("Bay");
  const KyDbObjectId window = addWindow(style), neighbour = addWindow(style);
  // The control case: a window of another style, which must stay without a profile when the first
  // style gets one.
  const KyDbObjectId plain = addWindow(addWindowStyle("Casement"));
  KyDbObjectId made;
  ASSERT_TRUE(qorCreateProfileDefFromObject(window, QorDbWindow::desc(), "Bay window", made));
  // The profile is set through one window only, yet the checks below look at its neighbour. That
  // shows the profile is stored with the shared style and not with the single window.
  ASSERT_TRUE(qorSetElementShapeProfile(window, QorDbWindow::desc(), made));
  EXPECT_TRUE(ShapeHandler::canEditProfile({neighbour})) << "every window of the style changed";
  EXPECT_FALSE(ShapeHandler::canAddProfile({neighbour}));
  EXPECT_FALSE(ShapeHandler::canEditProfile({plain}));
  EXPECT_TRUE(ShapeHandler::canAddProfile({plain}));

  const std::string said = runCommand("QorOpeningProfileEdit", {window.handle().text()});
  ASSERT_TRUE(qorHasInplaceEdits(drawing())) << said;
  // While the edit runs both windows move to another style: the edited one is left unused.
  for (KyDbObjectId moved : {window, neighbour}) {
    // The guard closes each window at the end of its pass, so neither is still open when the edit
    // ends. Each window gets a fresh style of its own, which leaves "Bay" without users.
    KyDbOpenGuard<QorDbWindow> opened(moved, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->setStyleId(addWindowStyle(moved == window ? "Left" : "Right")), Kymo::eOk);
  }
  // The move has to come before this call, because the purge is expected as part of ending the
  // edit with a save.
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  // Opening the id of an erased style fails and leaves the guard false, so the guard itself is the
  // check.
  KyDbOpenGuard<QorDbWindowStyle> gone(style, KyDbOpenMode::eForRead);
  EXPECT_FALSE(gone) << "the window style no window uses is purged after the save";
}

TEST_F(QorOpeningShapeProfileAuditTest, TheSizeQuestionComesWhenEitherSizeDiffersFromTheProfiles)
{
  struct SizeCase {
    const char* name;
    double width, height;
    bool asked;
  };
  const SizeCase cases[] = {
      {"BothSizesMatch", 900, 2100, false},
      {"OnlyTheWidthDiffers", 1200, 2100, true},
      {"OnlyTheHeightDiffers", 900, 2400, true},
  };
  // All three cases share this profile, so each pass must leave it at 900 by 2100 or the next
  // comparison starts from the wrong size.
  const KyDbObjectId profile = addProfile("Sized", 900, 2100);
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId opening = addOpening(c.width, c.height, profile);
    // The "No" is supplied in every case but used only if the question comes. An opening of 900 by
    // 2100 matches the profile, so no prompt appears and the edit starts; at 1200 by 2100 the
    // prompt appears and the "No" stops it.
    const std::string said = runCommand("QorOpeningProfileEdit", {opening.handle().text(), "No"});
    EXPECT_EQ(said.find("[Yes/No]") != std::string::npos, c.asked) << said;
    EXPECT_EQ(qorHasInplaceEdits(drawing()), !c.asked) << "no leaves the profile unedited";
    // Ending is expected to succeed even in the two cases where the "No" meant that no edit was
    // started.
    EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  }
}

TEST_F(QorOpeningShapeProfileAuditTest, AnExistingProfileChosenIsEditedAfterwardsOnlyWhenAsked)
{
  const KyDbObjectId profile = addProfile("Arch", 900, 2100);
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "edit asked for" : "edit not asked for");
    const KyDbObjectId opening = addOpening(900, 2100);
    // The answers are lined up first, because the command does not return until its worksheet has
    // been closed.
    KyWinScript()
        .dialog(AddSheet::kTemplate)
        .select(AddSheet::kProfiles, "Arch")
        .check(AddSheet::kEditInPlace, asked)
        .click(IDOK);
    const std::string said = runCommand("QorOpeningAddProfile", {opening.handle().text()});
    {
      // The block closes the opening again before the edit that may be running on it is ended.
      KyDbOpenGuard<QorDbOpening> given(opening, KyDbOpenMode::eForRead);
      ASSERT_TRUE(given);
      EXPECT_EQ(given->profileId(), profile) << said;
      EXPECT_EQ(given->shapeCode(), QorOpeningShape::kCustom);
    }
    EXPECT_EQ(qorHasInplaceEdits(drawing()), asked) << said;
    EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  }
  // Checked once after both passes. The whole list is compared, so a stray extra definition from
  // either pass would fail it.
  std::vector<std::string> names;
  QorDictProfileDef definitions(drawing());
  ASSERT_TRUE(definitions.isValid(true));
  definitions.getNames(names);
  EXPECT_EQ(names, std::vector<std::string>{"Arch"}) << "an existing profile makes no new one";
}

TEST_F(QorOpeningShapeProfileAuditTest, SavingIntoANewProfileKeepsTheEditedOneAsItWas)
{
  struct CopyCase {
    const char* name;
    bool named;
  };
  // The case names double as profile names, which keeps the two passes apart in the one drawing:
  // the first edits "ANameGiven" and saves into "ANameGiven wide".
  const CopyCase cases[] = {{"ANameGiven", true}, {"TheNameCancelled", false}};
  const KyRxClass* editor = QorDbOpeningShapeProfileEditor::desc();
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId profile = addProfile(c.name, 900, 2100);
    const KyDbObjectId opening = addOpening(900, 2100, profile);
    runCommand("QorOpeningProfileEdit", {opening.handle().text()});
    reshapeEdit(opening, 1500, 2100);
    const std::string copyName = std::string(c.name) + " wide";
    KyWinScript script;
    script.window(qorEdifexText(kQorNewProfileTitle));
    // Both ways of closing the name prompt are scripted before the action that opens it.
    // Cancelling must create no profile, yet the action is still expected to return true.
    if (c.named)
      script.set(22942, copyName).click(IDOK);
    else
      script.click(IDCANCEL);
    // The action receives the element as the address of its id packed into an integer, so the
    // local variable must stay alive until the call returns.
    const std::intptr_t edited = reinterpret_cast<std::intptr_t>(&opening);
    // Captured only to keep the action's output out of the test log; the text is thrown away.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(
        qorShapeProfileClassAction(QorDbOpening::desc(), editor, QorDbOpening::desc(), 1, edited));
    testing::internal::GetCapturedStdout();
    // The shape on screen is 1500 wide by now, so a width of 900 shows that the edit did not reach
    // the stored definition.
    EXPECT_NEAR(widthOf(profile), 900, 1e-6) << "the edited profile stays as it was";
    KyDbObjectId copy;
    QorDictProfileDef definitions(drawing());
    ASSERT_TRUE(definitions.isValid(true));
    // The lookup's status tells whether the copy exists; the id is meaningful only when it
    // succeeds.
    const bool copied = definitions.getAt(copyName.c_str(), copy) == Kymo::eOk;
    EXPECT_EQ(copied, c.named);
    if (copied) {
      EXPECT_NEAR(widthOf(copy), 1500, 1e-6) << "the new profile holds the edit";
    }
    // The status is left unchecked here; what counts is that no edit remains for the next pass.
    qorEndInplaceEdits(drawing(), false);
    EXPECT_FALSE(qorHasInplaceEdits(drawing()));
  }
}

TEST_F(QorOpeningShapeProfileAuditTest, AskedWhetherToKeepTheEditYesSavesAnythingElseDiscards)
{
  struct KeepCase {
    const char* name;
    const char* answer;
    double width;
  };
  const KeepCase cases[] = {{"Yes", "Yes", 1500}, {"No", "No", 900}};
  const KyRxClass* editor = QorDbOpeningShapeProfileEditor::desc();
  for (const KeepCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId profile = addProfile(c.name, 900, 2100);
    const KyDbObjectId opening = addOpening(900, 2100, profile);
    runCommand("QorOpeningProfileEdit", {opening.handle().text()});
    reshapeEdit(opening, 1500, 2100);
    const std::intptr_t edited = reinterpret_cast<std::intptr_t>(&opening);
    {
      // The scripted input lives only in this block, so its answer serves this one question.
      // Action 4 is the one that asks, and it ends the edit whichever answer it gets.
      QorPromptTestInput input({c.answer});
      EXPECT_TRUE(qorShapeProfileClassAction(QorDbOpening::desc(), editor, QorDbOpening::desc(), 4,
                                             edited));
      EXPECT_EQ(input.asked.size(), 1u) << "the question is asked once";
    }
    // Empties the collected output so that text from this pass does not carry over into the next.
    mOutput.take();
    // With "Yes" the reshaped 1500 is stored; with "No" the definition still measures its original
    // 900.
    EXPECT_NEAR(widthOf(profile), c.width, 1e-6);
    EXPECT_FALSE(qorHasInplaceEdits(drawing())) << "either answer ends the edit";
  }
  // Actions past the framework's reach are refused for the pair.
  for (int action : {6, 7, 8}) {
    // Starts as true so that the refusal has to be written by the query. The return value is
    // separate: it stays true even though the action is not allowed.
    bool allowed = true;
    EXPECT_TRUE(qorShapeProfileQueryClassAction(QorDbOpening::desc(), editor, QorDbOpening::desc(),
                                                action, &allowed));
    EXPECT_FALSE(allowed) << action;
  }
}

TEST_F(QorOpeningShapeProfileAuditTest, ANewProfileIsNamedAfterTheKindOfElementItIsAddedTo)
{
  struct KindCase {
    const char* name;
    // The element is built inside the loop from the fixture passed in, so a failure is reported
    // under its own case. The lambdas call the helpers through a reference to the base fixture,
    // which is why those helpers must be public.
    std::function<KyDbObjectId(QorOpeningShapeProfileAuditTest&)> element;
    const char* profileName;
  };
  const KindCase cases[] = {
      {"AnOpening", [](QorOpeningShapeProfileAuditTest& t) { return t.addOpening(900, 2100); },
       "Opening Profile"},
      {"AWindow",
       [](QorOpeningShapeProfileAuditTest& t) { return t.addWindow(t.addWindowStyle("Plain")); },
       "Window Profile"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId element = c.element(*this);
    // Nothing is chosen or typed, so pressing OK at once takes the worksheet's defaults: a new
    // profile under the proposed name.
    KyWinScript().dialog(AddSheet::kTemplate).click(IDOK);
    const std::string said = runCommand("QorOpeningAddProfile", {element.handle().text()});
    QorDictProfileDef definitions(drawing());
    ASSERT_TRUE(definitions.isValid(true));
    EXPECT_TRUE(definitions.has(c.profileName)) << said;
    EXPECT_TRUE(ShapeHandler::canEditProfile({element}));
    EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  }
}

/// The worksheet as the user sees it when OK is pressed.
class AuditedAddProfileSheet : public AddSheet {
public:
  using AddSheet::AddSheet;
  // The controls are read before the base class closes the dialog, since their windows no longer
  // exist once DoModal has returned.
  void OnOK() override
  {
    nameEnabled = GetDlgItem(kName)->IsWindowEnabled() != FALSE;
    checkEnabled = GetDlgItem(kEditInPlace)->IsWindowEnabled() != FALSE;
    checked = IsDlgButtonChecked(kEditInPlace) != 0;
    shownName = GetDlgItemText(kName);
    caption = GetWindowText();
    AddSheet::OnOK();
  }
  // The three flags start at the opposite of what the test for choosing the new entry again
  // expects, so that test fails if OnOK never ran.
  bool nameEnabled = false, checkEnabled = true, checked = false;
  std::string shownName, caption;
};

TEST_F(QorOpeningShapeProfileAuditTest, ANameTypedForTheNewProfileIsTheOneTheWorksheetAnswers)
{
  addProfile("Arch", 900, 2100);
  AuditedAddProfileSheet sheet(nullptr, AddSheet::kOpening);
  // No list entry is selected, although "Arch" is there to choose. The new entry must therefore be
  // the one already selected when the worksheet opens.
  KyWinScript().dialog(AddSheet::kTemplate).set(AddSheet::kName, "Round top").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(sheet.isNewProfileEntry(sheet.selection()));
  // A null id is how the worksheet says that no existing profile was chosen; the name then comes
  // from newProfileName.
  EXPECT_TRUE(sheet.chosenProfileId().isNull());
  EXPECT_EQ(sheet.newProfileName(), "Round top");
}

TEST_F(QorOpeningShapeProfileAuditTest, ChoosingTheNewEntryAgainProposesTheDefaultAndTheEdit)
{
  addProfile("Arch", 900, 2100);
  AuditedAddProfileSheet sheet(nullptr, AddSheet::kDoor);
  // The steps run in this order: a name is typed, "Arch" is selected, then the new entry is
  // selected again. Leaving the new entry and coming back must replace the typed name with the
  // proposal.
  KyWinScript()
      .dialog(AddSheet::kTemplate)
      .set(AddSheet::kName, "Typed before")
      .select(AddSheet::kProfiles, "Arch")
      .select(AddSheet::kProfiles, qorEdifexText(6622))
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(sheet.isNewProfileEntry(sheet.selection()));
  EXPECT_EQ(sheet.shownName, "Door Profile") << "the proposal, not the name typed before";
  EXPECT_TRUE(sheet.nameEnabled);
  EXPECT_TRUE(sheet.checked) << "a new profile is edited afterwards";
  // The edit box is ticked but locked, so a new profile cannot be added without the edit that
  // follows.
  EXPECT_FALSE(sheet.checkEnabled);
  EXPECT_EQ(sheet.newProfileName(), "Door Profile");
}

TEST_F(QorOpeningShapeProfileAuditTest, TheWorksheetListsTheProfilesByNameAndIsCaptionedByItsKind)
{
  for (const char* name : {"gamma", "Alpha", "beta"})
    addProfile(name, 900, 2100);
  struct KindCase {
    const char* name;
    int kind;
    unsigned caption;
    const char* proposed;
  };
  const KindCase cases[] = {
      {"AWindow", AddSheet::kWindow, 3512, "Window Profile"},
      {"ADoor", AddSheet::kDoor, 3504, "Door Profile"},
      {"AnOpening", AddSheet::kOpening, 3508, "Opening Profile"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    AuditedAddProfileSheet sheet(nullptr, c.kind);
    KyWinScript().dialog(AddSheet::kTemplate).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.caption, qorEdifexText(c.caption));
    EXPECT_EQ(sheet.newProfileName(), c.proposed);
    std::vector<std::string> listed;
    QorRmCString name;
    KyDbObjectId id;
    // The list is read by index until getAt returns false, so the three profiles and the closing
    // entry give four names.
    for (int i = 0; sheet.profiles().getAt(i, name, id); ++i)
      listed.push_back(name.str());
    EXPECT_EQ(listed, (std::vector<std::string>{"Alpha", "beta", "gamma", qorEdifexText(6622)}))
        << "sorted ignoring case, the new entry last";
  }
}

} // namespace
