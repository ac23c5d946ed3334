// QorUiPsWindowStyleTest.cpp - the window style sheet, the dictionary dialog
// and the window style commands as a user drives them: the design-rules
// page's shape, profile and type, the dimensions page, what reaches the style
// and its windows on OK, on Cancel and through one UNDO, the sample styles,
// "QorWindow"'s style keywords and the window menu.
#include <filesystem>
#include <functional>
#include <set>

#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "KyWinDriver.h"
#include "KyWinMessageHook.h"
#include "QorDbOpeningShapeProfileEditor.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorOpenFillerStyleSheetTest.h"
#include "QorOpeningShape.h"
#include "QorOpeningStyles.h"
#include "QorOverride.h"
#include "QorTestDxf.h"
#include "QorUiCmdWindowStyle.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiPpWindowStyle.h"
#include "QorUiPsWindowStyle.h"
#include "QorVerbixServices.h"

namespace {

using Rules = QorUiPpWindowStyleDgnRules;
using Dims = QorUiPpWindowStyleDim;

/// What the design-rules page showed at a moment of the script.
struct Seen {
  bool profileButtonEnabled = false;
  // Stays at -1 when the page has no window yet, so an unread page can't be taken for one that
  // stands at index 0.
  int shapeIndex = -1;
  std::string shapeText;
  std::string typeSelected;
};

// Adds the window style's part to the style sheet fixture: helpers that make styles and windows,
// open them for reading and look at the design-rules page. The sheet is modal, so a test first
// prepares its script and its watch, then calls DoModal, and checks the style after that call has
// returned.
class QorUiPsWindowStyleTest : public QorOpenFillerStyleSheetTest {
protected:
  /// The style "W" (13: on `profileId`, the drawing's standard profile when null).
  KyDbObjectId addStyle(int type, int shape, KyDbObjectId profileId = {}, const char* name = "W")
  {
    QorDictWindowStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbWindowStyle>();
    // The profile goes in before the shape, so the style already has one when setTypeAndShape
    // makes it custom. Other shapes get no profile here.
    if (shape == QorOpeningShape::kCustom)
      EXPECT_EQ(style->setProfileId(profileId.isNull() ? profile() : profileId), Kymo::eOk);
    EXPECT_EQ(style->setTypeAndShape(type, shape), Kymo::eOk);
    KyDbObjectId id;
    // The dictionary takes over the style with the move, so from here on it is reached through the
    // id alone.
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  static void erase(KyDbObjectId id)
  {
    KyDbObject* object = nullptr;
    // ASSERT_EQ leaves just this helper when the open fails: the null object is not touched, but
    // the calling test goes on.
    ASSERT_EQ(kyDbOpenObject(object, id, KyDbOpenMode::eForWrite), Kymo::eOk);
    EXPECT_EQ(object->erase(), Kymo::eOk);
    object->close();
  }
  // The object stays open as long as the guard lives. Used within one expression, as in
  // open(id)->sashWidth(), it ends with the statement; kept in a variable, it lasts to the end of
  // the scope, so take a named one only after the sheet is done.
  static KyDbOpenGuard<QorDbWindowStyle> open(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbWindowStyle>(id, KyDbOpenMode::eForRead);
  }
  // Scripts find the sheet by this title, so the name has to be that of the style being edited.
  static std::string caption(const char* name = "W")
  {
    return qorEdifexText(QorUiPsWindowStyle::kCaption) + " - " + name;
  }
  /// Reads the design-rules page when the control `id` is pressed.
  void watch(QorUiPsWindowStyle& sheet, int id, std::vector<Seen>& seen)
  {
    // The seen list is filled while DoModal runs, so it has to outlive that call.
    watchSheet(sheet, id, seen, &read);
  }
  static Seen read(QorUiPsWindowStyle& sheet)
  {
    Seen now;
    HWND rules = sheet.designRulesPage()->GetSafeHwnd();
    // Without a page window the defaults go back unchanged. This is why the scripts choose the
    // "Design Rules" tab before they press the watched button.
    if (!rules)
      return now;
    // One buffer serves both the shape's text and the type's; each is copied into a string before
    // the next is read.
    char text[200] = {};
    auto item = [rules](int id) { return ::GetDlgItem(rules, id); };
    now.profileButtonEnabled = ::IsWindowEnabled(item(Rules::kProfileButton));
    now.shapeIndex = int(::SendMessage(item(Rules::kShapeCombo), CB_GETCURSEL, 0, 0));
    ::GetWindowText(item(Rules::kShapeCombo), text, sizeof(text));
    now.shapeText = text;
    HWND types = item(Rules::kTypeList);
    const int selected = int(::SendMessage(types, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives -1 when nothing is selected, and the name then stays empty. LB_GETTEXT
    // takes no buffer length, so a type's name has to fit into the 200 characters.
    if (selected >= 0) {
      ::SendMessage(types, LB_GETTEXT, WPARAM(selected), LPARAM(text));
      now.typeSelected = text;
    }
    return now;
  }
  /// The three sample styles, by name.
  KyDbObjectId sample(const char* name)
  {
    QorDictWindowStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(true));
    KyDbObjectId id;
    // A missing sample is reported by name and a null id returned, so the caller's own checks fail
    // as well.
    EXPECT_EQ(styles.getAt(name, id), Kymo::eOk) << name;
    return id;
  }
  /// A window of the style in the current space, drawn with its style's frame.
  KyDbObjectId addWindow(KyDbObjectId style)
  {
    auto window = std::make_unique<QorDbWindow>();
    EXPECT_EQ(window->setStyleId(style), Kymo::eOk);
    EXPECT_EQ(window->setFrameWidth(QorDbOpenFiller::kFrameOfStyle), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(window), id), Kymo::eOk);
    return id;
  }
};

// ---- the design-rules page -----------------------------------------------------

/// A style, what the user does on the design-rules page and what the style
/// holds after OK.
struct RulesCase {
  const char* name;
  int type, shape;
  // Played after the "Design Rules" tab is chosen and before OK is pressed; it may add no step at
  // all.
  std::function<void(KyWinScript&)> actions;
  int typeAfter, shapeAfter;
  int shapeIndexShown; // as OK is pressed
};
// The last number in a row is a position in the shape list, 0 for the first entry, and not a shape
// code. A row reads from the start to the result: type 6 with shape 0 and "Arch" chosen ends as
// type 1, because an arch refuses type 6, while type 2 survives the change to "Gothic Arch". A
// style made profile-based leaves the list standing at 0.
const RulesCase kWindowRulesCases[] = {
    {"theGothicArchIsLastInTheList", 1, QorOpeningShape::kGothicArch, [](KyWinScript&) {}, 1,
     QorOpeningShape::kGothicArch, 12},
    {"aShapeThatRefusesTheTypeMakesItTypeOne", 6, 0,
     [](KyWinScript& s) { s.select(Rules::kShapeCombo, "Arch"); }, 1, QorOpeningShape::kArch, 5},
    {"aShapeThatTakesTheTypeKeepsIt", 2, 0,
     [](KyWinScript& s) { s.select(Rules::kShapeCombo, "Gothic Arch"); }, 2,
     QorOpeningShape::kGothicArch, 12},
    {"profileAndBackRestoresTheShapeChosen", 1, 0,
     [](KyWinScript& s) {
       s.select(Rules::kShapeCombo, "Octagon").click(Rules::kProfileButton);
       s.click(Rules::kPredefinedButton);
     },
     1, QorOpeningShape::kOctagon, 9},
    {"profileAndBackRestoresTheStylesOwnShape", 1, QorOpeningShape::kOctagon,
     [](KyWinScript& s) { s.click(Rules::kProfileButton).click(Rules::kPredefinedButton); }, 1,
     QorOpeningShape::kOctagon, 9},
    {"theProfileButtonMakesTheStyleProfileBased", 2, 0,
     [](KyWinScript& s) { s.click(Rules::kProfileButton); }, 2, QorOpeningShape::kCustom, 0},
    {"aTypeFromTheList", 1, 0, [](KyWinScript& s) { s.select(Rules::kTypeList, "Awning"); }, 4, 0,
     0},
};

class QorWindowStyleRulesTest : public QorUiPsWindowStyleTest,
                                public ::testing::WithParamInterface<RulesCase> {};

TEST_P(QorWindowStyleRulesTest, WhatThePageShowsIsWhatTheStyleGetsOnOk)
{
  const RulesCase& c = GetParam();
  // Called for its effect on the drawing and not for its result: the cases that press the profile
  // button need a profile in the drawing, since the button is disabled without one.
  profile();
  // The second case rests on this refusal. Should type 6 ever be allowed in an arch, the test
  // stops here with the reason instead of failing on the type further down.
  ASSERT_FALSE(QorDbWindowStyle::isTypeValidForShape(6, QorOpeningShape::kArch))
      << "the glider is made in plain shapes only";
  const KyDbObjectId id = addStyle(c.type, c.shape);
  QorUiPsWindowStyle sheet(nullptr, {id});
  std::vector<Seen> seen;
  watch(sheet, IDOK, seen);
  // A named script, so that the case can add its own steps between the choice of the tab and OK.
  KyWinScript script;
  script.window(caption()).select(AFX_IDC_TAB_CONTROL, "Design Rules");
  c.actions(script);
  script.click(IDOK);
  // Returns once the script has closed the sheet; what was queued above is played inside this
  // call.
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // OK is pressed once, so there is one reading. It is asserted because seen[0] is used next.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].shapeIndex, c.shapeIndexShown);
  // The page is read as OK is pressed, so the type list must already show the corrected type; it
  // is not put right later, while the style is written.
  EXPECT_EQ(seen[0].typeSelected, QorDbWindowStyle::typeName(c.typeAfter));
  const auto style = open(id);
  EXPECT_EQ(style->type(), c.typeAfter);
  EXPECT_EQ(style->shapeCode(), c.shapeAfter);
}
// The case's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QorWindowStyleRulesTest, ::testing::ValuesIn(kWindowRulesCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A profile-based style whose profile is no longer among the drawing's.
struct LostProfileCase {
  const char* name;
  // True erases just the profile the style uses, false the whole profile dictionary.
  bool anyProfileLeft;
  int shapeAfter;
  bool profileButtonEnabled;
};
// With a profile left the style stays custom and the button can be pressed; with none it falls
// back to the rectangle and the button is disabled.
const LostProfileCase kLostProfileCases[] = {
    {"anotherProfileLeftTakesThePlaceOfTheLostOne", true, QorOpeningShape::kCustom, true},
    {"noProfilesLeftShowsAndAppliesTheRectangle", false, QorOpeningShape::kRectangle, false},
};

class QorWindowStyleLostProfileTest : public QorUiPsWindowStyleTest,
                                      public ::testing::WithParamInterface<LostProfileCase> {};

TEST_P(QorWindowStyleLostProfileTest, TheSheetGivesTheStyleAShapeItCanHave)
{
  const LostProfileCase& c = GetParam();
  const KyDbObjectId square = addSquareProfile();
  // The square is passed explicitly, so the style does not hang on the standard profile and its
  // own can be erased alone.
  const KyDbObjectId id = addStyle(1, QorOpeningShape::kCustom, square);
  if (c.anyProfileLeft)
    erase(square);
  else
    erase(qorGetNamedDictionaryId(QorDictProfileDef::kName, false, drawing()));
  QorUiPsWindowStyle sheet(nullptr, {id});
  std::vector<Seen> seen;
  watch(sheet, IDOK, seen);
  // The script object is gone at the end of this statement, yet its steps are played in DoModal
  // below. No rule is touched before OK: the sheet has to repair the style by itself.
  KyWinScript().window(caption()).select(AFX_IDC_TAB_CONTROL, "Design Rules").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].profileButtonEnabled, c.profileButtonEnabled);
  const auto style = open(id);
  EXPECT_EQ(style->shapeCode(), c.shapeAfter);
  // The profile matters just for the custom shape; the rectangle case has none to compare.
  if (c.anyProfileLeft)
    EXPECT_EQ(style->profileId(), profile()) << "the first of the drawing's profiles";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWindowStyleLostProfileTest,
                         ::testing::ValuesIn(kLostProfileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one change through the sheet: leaving the page writes it to the style, and Cancel has to
// undo a change that is already written, not merely drop what was typed.
TEST_F(QorUiPsWindowStyleTest, LeavingTheRulesWritesThemBeforeOkAndCancelTakesThemBack)
{
  const KyDbObjectId id = addStyle(1, 0);
  QorUiPsWindowStyle sheet(nullptr, {id});
  // A value no shape has, so the check below also fails if the hook never gets to read the style.
  int shapeSeen = -1;
  // The hook looks at the style when the mouse button goes down on Cancel. That is after the
  // change of page and before the click takes effect, the moment at which the written shape can
  // still be seen.
  kyWinSetMessageHook([&](MSG* msg) {
    KyDbObject* style = nullptr;
    if (msg->message == WM_LBUTTONDOWN && ::GetDlgCtrlID(msg->hwnd) == IDCANCEL &&
        sheet.getStyleObject(style, KyDbOpenMode::eForRead) == Kymo::eOk)
      shapeSeen = QorDbWindowStyle::cast(style)->shapeCode();
    // False lets the message go on to the button; the sheet still has to close with IDCANCEL.
    return false;
  });
  // Choosing the "Dimensions" tab is the step under test, since it is what leaves the design
  // rules. Without it the shape would not be shown to reach the style before Cancel.
  KyWinScript()
      .window(caption())
      .select(AFX_IDC_TAB_CONTROL, "Design Rules")
      .select(Rules::kShapeCombo, "Arch")
      .wait(10)
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(shapeSeen, QorOpeningShape::kArch) << "written as the page was left";
  EXPECT_EQ(open(id)->shapeCode(), 0) << "Cancel took it back";
}

// ---- the dimensions page ------------------------------------------------------

TEST_F(QorUiPsWindowStyleTest, TheDimensionsPageWritesFrameSashAndGlass)
{
  const KyDbObjectId id = addStyle(1, 0);
  QorUiPsWindowStyle sheet(nullptr, {id});
  // The zero glass thickness is the edge of the allowed range: zero is accepted, while a negative
  // sash is refused in the next test.
  KyWinScript()
      .window(caption())
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(Dims::kFrameDepth, "120")
      .set(Dims::kFrameWidth, "60")
      .set(Dims::kSashWidth, "45")
      .set(Dims::kSashDepth, "55")
      .set(Dims::kGlassThickness, "0")
      .click(Dims::kAutoFrameDepth)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  const auto style = open(id);
  EXPECT_TRUE(style->autoFrameDepth());
  // The depth typed is kept beside the automatic flag; switching the flag on does not clear the
  // 120.
  EXPECT_EQ(style->frameDepth(), 120.0);
  EXPECT_EQ(style->frameWidth(), 60.0);
  EXPECT_EQ(style->sashWidth(), 45.0);
  EXPECT_EQ(style->sashDepth(), 55.0);
  EXPECT_EQ(style->glassThickness(), 0.0) << "no glass is not negative";
}

TEST_F(QorUiPsWindowStyleTest, ANegativeSashIsRefusedByItsBoxAndTheSheetStaysOpen)
{
  const KyDbObjectId id = addStyle(1, 0);
  // Read before the sheet opens; the guard is a temporary, so the style is closed again when the
  // sheet needs it.
  const double sash = open(id)->sashWidth();
  QorUiPsWindowStyle sheet(nullptr, {id});
  // OK with -3 brings up a message, which the script answers with "ok". The sheet is then still
  // open, so the last click on Cancel is needed to make DoModal return.
  KyWinScript()
      .window(caption())
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(Dims::kSashWidth, "-3")
      .click(IDOK)
      .answer("ok")
      .click(IDCANCEL);
  // IDCANCEL also shows that the earlier OK did not close the sheet, for then the result would
  // have been IDOK.
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(open(id)->sashWidth(), sash);
}

// ---- the commands --------------------------------------------------------------

TEST_F(QorUiPsWindowStyleTest, HardwireAddsTheThreeSamplesOnceWithSizesAndOverrides)
{
  // The same command runs twice: the first run reports each sample as added, the second finds all
  // three and says so. The empty answer is the Enter that leaves the command.
  const std::string first = runCommand("QorWindow", {"Hardwire", ""});
  for (const char* name : {"Anna", "Bruno", "Clara"})
    EXPECT_NE(first.find(std::string("Hardwired Window style \"") + name), std::string::npos)
        << first;
  const std::string second = runCommand("QorWindow", {"Hardwire", ""});
  for (const char* name : {"Anna", "Bruno", "Clara"})
    EXPECT_NE(second.find(std::string("Window style \"") + name + "\" already there"),
              std::string::npos)
        << second;
  struct Expected {
    const char* name;
    int type, shape;
    double frameWidth, frameDepth;
    double firstWidth, firstHeight;
  };
  // Each row gives type, shape, frame width and depth, then the width and height of the first of
  // the five sizes; Anna's list starts with 12 x 20.
  const Expected expected[] = {
      {"Anna", 1, QorOpeningShape::kOval, 3.2, 6.0, 12, 20},
      {"Bruno", 3, QorOpeningShape::kRectangle, 2.0, 4.0, 24, 24},
      {"Clara", 5, QorOpeningShape::kTrapezoid, 2.0, 4.0, 24, 24},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const auto style = open(sample(e.name));
    ASSERT_TRUE(style);
    EXPECT_EQ(style->description(), std::string("This is the ") + e.name + " WindowStyle.");
    EXPECT_EQ(style->type(), e.type);
    EXPECT_EQ(style->shapeCode(), e.shape);
    // Compared without a tolerance, so a conversion that changed 3.2 even slightly on its way to
    // the style would show.
    EXPECT_EQ(style->frameWidth(), e.frameWidth);
    EXPECT_EQ(style->frameDepth(), e.frameDepth);
    // The sizes are an object of their own, which the style knows by id, so they are opened
    // separately.
    KyDbObjectId sizesId;
    ASSERT_EQ(style->standardSizesId(sizesId), Kymo::eOk);
    KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForRead);
    // Asserted, because the first size is read right after.
    ASSERT_EQ(sizes->count(), 5);
    EXPECT_EQ(sizes->at(0)->width(), e.firstWidth);
    EXPECT_EQ(sizes->at(0)->height(), e.firstHeight);
    EXPECT_EQ(style->overrideCount(), 2) << "the plan's and the model's display";
  }
  EXPECT_EQ(open(sample("Anna"))->sashWidth(), 1.5);
  EXPECT_EQ(open(sample("Anna"))->sashDepth(), 2.5);
}

TEST_F(QorUiPsWindowStyleTest, TheSheetsChangeReachesOnlyTheWindowsOfThatStyle)
{
  runCommand("QorWindow", {"Hardwire", ""});
  const KyDbObjectId bruno = sample("Bruno");
  const KyDbObjectId ours = addWindow(bruno), alsoOurs = addWindow(bruno);
  const KyDbObjectId other = addWindow(sample("Clara"));
  QorModifiedObjects modified;
  // Attached after the windows are made, so that their creation is not counted as a change, and
  // taken off before `modified` goes out of scope.
  drawing()->addReactor(&modified);
  // The sheet opens on top of the dictionary dialog. Once it is closed the script has to turn back
  // to the dialog and close that too, or the command would not end.
  KyWinScript()
      .dialog(QorUiDlgDictEditor::kTemplate)
      .select(QorUiDlgDictEditor::kList, "Bruno")
      .click(QorUiDlgDictEditor::kEdit)
      .window(caption("Bruno"))
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(Dims::kFrameWidth, "5")
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  const std::string said = runCommand("QorWindow", {"STyles", ""});
  drawing()->removeReactor(&modified);
  EXPECT_EQ(open(bruno)->frameWidth(), 5.0) << said;
  // The windows were not edited themselves; they are reported because their style's frame width
  // changed.
  EXPECT_TRUE(modified.ids.count(ours));
  EXPECT_TRUE(modified.ids.count(alsoOurs));
  EXPECT_FALSE(modified.ids.count(other)) << "the other style's window is left alone";
}

TEST_F(QorUiPsWindowStyleTest, CancelLeavesTheDrawingAndOneUndoTakesAnOkBack)
{
  runCommand("QorWindow", {"Hardwire", ""});
  addWindow(sample("Anna"));
  // The handle seed is left out of the comparison, as it may have moved on although the contents
  // are back to what they were.
  const std::string before = qorDxfWithoutHandleSeed(dxf());
  // Cancel comes first: it must leave the drawing as it was, so the OK round starts from the same
  // state and can be held against the same text.
  for (int button : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(button == IDOK ? "ok" : "cancel");
    KyDbUndoController& undo = *drawing()->undoController();
    undo.beginGroup(); // as the command runs
    // The sheet and the dialog are closed with the same button, so in each round both either keep
    // the change or drop it.
    KyWinScript()
        .dialog(QorUiDlgDictEditor::kTemplate)
        .select(QorUiDlgDictEditor::kList, "Anna")
        .click(QorUiDlgDictEditor::kEdit)
        .window(caption("Anna"))
        .select(AFX_IDC_TAB_CONTROL, "Design Rules")
        .select(Rules::kShapeCombo, "Hexagon")
        .select(AFX_IDC_TAB_CONTROL, "Dimensions")
        .set(Dims::kSashWidth, "2")
        .click(button)
        .dialog(QorUiDlgDictEditor::kTemplate)
        .click(button);
    runCommand("QorWindowStyle", {});
    // The group gathers what the sheet and the dialog wrote, which lets a single undo take back
    // the shape and the sash width together.
    undo.endGroup();
    if (button == IDCANCEL) {
      EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before);
      continue;
    }
    // Shows that OK did change the style; otherwise the comparison after the undo would also pass
    // if nothing had been written.
    EXPECT_EQ(open(sample("Anna"))->shapeCode(), QorOpeningShape::kHexagon);
    ASSERT_EQ(undo.undo(), Kymo::eOk);
    EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before);
  }
}

TEST_F(QorUiPsWindowStyleTest, TheSampleStylesReopenFromDxfAndQdf)
{
  runCommand("QorWindow", {"Hardwire", ""});
  const KyDbObjectId anna = sample("Anna");
  const char* folder = std::getenv("TEST_TMPDIR");
  // An unset and an empty TEST_TMPDIR both lead to the system's temporary folder.
  const std::filesystem::path dir =
      (folder && *folder) ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
  for (const char* name : {"window-styles.qdf", "window-styles.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = (dir / name).string();
    const bool asDxf = file.ends_with(".dxf");
    ASSERT_EQ(asDxf ? drawing()->dxfOut(file) : drawing()->saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(asDxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk);
    // Removed as soon as it is read, so a failing check below leaves no file behind.
    std::filesystem::remove(file);
    KyDbObjectId readId;
    // An object id belongs to one database, so the style is looked up by its handle, which is the
    // same in the file as in the drawing.
    ASSERT_EQ(read.getKyDbObjectId(readId, anna.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbWindowStyle> reopened(readId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->shapeCode(), QorOpeningShape::kOval);
    EXPECT_EQ(reopened->sashDepth(), 2.5);
    EXPECT_EQ(reopened->overrideCount(), 2);
  }
}

TEST_F(QorUiPsWindowStyleTest, StyleEditOnAWindowOpensItsStyleAtOnce)
{
  runCommand("QorWindow", {"Hardwire", ""});
  const KyDbObjectId window = addWindow(sample("Clara"));
  // The sheet is the first window here: no style is picked and no Edit pressed in the dialog,
  // which appears after the sheet has closed.
  KyWinScript()
      .window(caption("Clara"))
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .set(Dims::kGlassThickness, "1")
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  const std::string said = runCommand("QorWindowStyleEdit", {window.handle().text()});
  EXPECT_EQ(open(sample("Clara"))->glassThickness(), 1.0) << said;
}

TEST_F(QorUiPsWindowStyleTest, QorWindowRunsModifyAndHardwireThoughNeitherIsListed)
{
  runCommand("QorWindow", {"Hardwire", ""});
  const KyDbObjectId window = addWindow(sample("Bruno"));
  // The answers in order: the keyword, the window by its handle, Enter to end the selection, the
  // width with its value, and Enter to leave the prompts.
  const std::string said =
      runCommand("QorWindow", {"Modify", window.handle().text(), "", "Width", "700", "", ""});
  EXPECT_NE(said.find("[Add/Properties/STyles/Hinge/SWing]"), std::string::npos) << said;
  // Searched with the slash that separates keywords in a prompt, so the word by itself elsewhere
  // in the output does not count as being listed.
  EXPECT_EQ(said.find("Modify/"), std::string::npos) << said;
  EXPECT_EQ(said.find("Hardwire/"), std::string::npos) << said;
  KyDbOpenGuard<QorDbWindow> modified(window, KyDbOpenMode::eForRead);
  EXPECT_EQ(modified->width(), 700.0) << said;
}

/// The merged menu's item of the text; null when it has none.
const QorUiMenuItem* menuItem(const QorUiMenu& menu, const std::string& text)
{
  // The text must match exactly, with its "&" and dots. The result points into the menu's own
  // list, so it may be used only while the menu lives.
  for (const QorUiMenuItem& item : menu.items())
    if (item.text == text)
      return &item;
  return nullptr;
}

TEST_F(QorUiPsWindowStyleTest, TheMenuOfTwoWindowsKeepsNoProfileItemAndEditsTheStyle)
{
  runCommand("QorWindow", {"Hardwire", ""});
  // The two windows have different styles, and still the menu keeps its item for editing the
  // style.
  const KyDbObjectId one = addWindow(sample("Anna")), two = addWindow(sample("Bruno"));
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  const std::unique_ptr<QorUiMenu> menu =
      manager->buildContextMenu(QorDbWindow::desc(), {one, two});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menuItem(*menu, "&Edit Profile"), nullptr);
  EXPECT_EQ(menuItem(*menu, "Add P&rofile..."), nullptr);
  const QorUiMenuItem* style = menuItem(*menu, "Edit Window S&tyle...");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->data & 0xF, 13u) << "with the other commands on a style";
  // Choosing the item does not run the command here: its name is queued as text for the document,
  // with the line end that enters it.
  manager->dispatchMenuCommand(style->id);
  ASSERT_TRUE(mDocument->hasQueuedText());
  EXPECT_EQ(mDocument->takeQueuedText(), "QorWindowStyleEdit\n");
}

TEST_F(QorUiPsWindowStyleTest, OneWindowOffersTheProfileItemItsStyleCallsForAndItsEditIsAnswered)
{
  // The second style needs a name of its own beside "W"; the empty id gives it the drawing's
  // standard profile.
  const KyDbObjectId plain = addWindow(addStyle(1, 0)),
                     shaped = addWindow(addStyle(1, QorOpeningShape::kCustom, {}, "P"));
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  struct ProfileMenuCase {
    const char* name;
    KyDbObjectId window;
    const char* shown;
    const char* hidden;
  };
  const ProfileMenuCase cases[] = {
      {"aPlainWindowOffersTheAdd", plain, "Add P&rofile...", "&Edit Profile"},
      {"aProfileWindowOffersTheEdit", shaped, "&Edit Profile", "Add P&rofile..."},
  };
  for (const ProfileMenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QorUiMenu> menu =
        manager->buildContextMenu(QorDbWindow::desc(), {c.window});
    ASSERT_NE(menu, nullptr);
    // The two items exclude each other: the one that fits the style is there and its counterpart
    // is not.
    EXPECT_NE(menuItem(*menu, c.shown), nullptr);
    EXPECT_EQ(menuItem(*menu, c.hidden), nullptr);
  }
  // The profile editor on a window: its first action is offered, those past
  // the in-place framework's reach are not.
  const KyRxClass* editor = QorDbOpeningShapeProfileEditor::desc();
  struct Offer {
    int action;
    bool offered;
  };
  const Offer offers[] = {{1, true}, {6, false}, {7, false}, {8, false}};
  for (const Offer& o : offers) {
    SCOPED_TRACE(o.action);
    // Starts as the opposite of what is expected, so a query that answers true without setting it
    // fails the next check.
    bool allowed = !o.offered;
    EXPECT_TRUE(manager->queryClassAction(editor, QorDbWindow::desc(), o.action, &allowed));
    EXPECT_EQ(allowed, o.offered);
  }
}

TEST_F(QorUiPsWindowStyleTest, PropertiesOfOneWindowStyleOnlyShowTheSheet)
{
  // Two styles, because a request for both is turned down and leaves `accepted` as it was; a
  // request for one shows the sheet.
  const KyDbObjectId style = addStyle(1, 0), another = addStyle(2, 0, {}, "V");
  QorUiCmdWindowStyle group;
  bool accepted = true;
  EXPECT_FALSE(
      group.handleSelectionRequest(QorDictWindowStyle::desc(), {style, another}, 0, &accepted));
  EXPECT_TRUE(accepted) << "left alone";
  // Prepared before the request, which opens the modal sheet and does not return until the script
  // has cancelled it.
  KyWinScript().window(caption()).click(IDCANCEL);
  EXPECT_TRUE(group.handleSelectionRequest(QorDictWindowStyle::desc(), {style}, 0, &accepted));
  EXPECT_FALSE(accepted);
  group.setApplication(qorEdifexApp());
  EXPECT_TRUE(group.onContextMenuCommand(1067));
  ASSERT_TRUE(mDocument->hasQueuedText());
  EXPECT_EQ(mDocument->takeQueuedText(), "QorWindowStyle\n");
}

TEST_F(QorUiPsWindowStyleTest, ADrawingOfANewerReleaseIsRefusedByEveryWindowStyleCommand)
{
  markNewer();
  // Goes through the command table itself, so a command added there is covered without a change
  // here.
  for (const QorOpeningCommandRow& row : QorUiCmdWindowStyle::commands()) {
    SCOPED_TRACE(row.globalName);
    // The answers are at hand so that a command which failed to stop would go on to ask and be
    // caught below.
    const std::string said = runCommand(row.globalName, {"Edit", "Anna", "", ""});
    EXPECT_NE(said.find(qorEdifexText(3739).substr(1)), std::string::npos) << said;
    // "asked:" stands before each prompt in the recorded output; its absence shows that the
    // refusal came before the first question.
    EXPECT_EQ(said.find("asked:"), std::string::npos) << said;
  }
}

} // namespace
