// QorOpeningShapeProfileTest.cpp - custom shapes of doors, windows and plain
// openings: which selections the menus offer the edit or the add entry
// for, the profile made from an element's size, a style's profile shared by
// its doors, the add-profile worksheet as the user drives it, and saving or
// discarding the in-place edit.
#include <filesystem>
#include <functional>
#include <set>

#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyWinDriver.h"
#include "QorDbOpeningShapeProfileEditor.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeProfileGrips.h"
#include "QorGeShapeBuilders.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorOpeningProfileCommands.h"
#include "QorOpeningStyles.h"
#include "QorTestDxf.h"
#include "QorTestRectangleProfile.h"
#include "QorUiCmdDoor.h"
#include "QorUiCmdOpening.h"
#include "QorUiOpeningShapeProfileEditorCmdHandler.h"
#include "QorUiWshtOpeningAddProfile.h"

namespace {

using Handler = QorUiOpeningShapeProfileEditorCmdHandler;

// Fixture whose helpers put profile definitions, styles and elements into the base fixture's
// drawing and hand back ids, so a test opens an object only while it looks at it. The helpers
// check with EXPECT: a failure is recorded, but the helper still runs to its end and returns the
// id it has.
class QorOpeningShapeProfileTest : public QorEdifexDocumentTest {
public:
  /// A profile definition of a rectangle of the size, under the name.
  KyDbObjectId addProfile(const char* name, double width, double height)
  {
    return qorAddTestRectangleProfile(drawing(), name, width, height);
  }
  KyDbObjectId addDoorStyle(const char* name)
  {
    QorDictDoorStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::make_unique<QorDbDoorStyle>(), &id), Kymo::eOk);
    return id;
  }
  // The profile is optional. Left out, the opening has no custom shape and the menus offer the
  // add; given, setting the profile id is all it takes for the shape code to become the custom
  // one.
  KyDbObjectId addOpening(double width, double height, KyDbObjectId profile = {})
  {
    auto opening = std::make_unique<QorDbOpening>();
    EXPECT_EQ(opening->setWidth(width), Kymo::eOk);
    EXPECT_EQ(opening->setHeight(height), Kymo::eOk);
    if (!profile.isNull()) {
      EXPECT_EQ(opening->setProfileId(profile), Kymo::eOk);
    }
    return add(std::move(opening));
  }
  // A null style id skips setStyleId, so the door stays as it was constructed.
  KyDbObjectId addDoor(KyDbObjectId style)
  {
    auto door = std::make_unique<QorDbDoor>();
    if (!style.isNull()) {
      EXPECT_EQ(door->setStyleId(style), Kymo::eOk);
    }
    return add(std::move(door));
  }
  // Reads the style and not a door, since a door's custom shape is kept in its style. The -1
  // answers for a style that cannot be opened, without touching the empty guard.
  int shapeOf(KyDbObjectId styleId)
  {
    KyDbOpenGuard<QorDbDoorStyle> style(styleId, KyDbOpenMode::eForRead);
    return style ? style->shapeCode() : -1;
  }
};

// One row of the menu test. The selection is a function and not a list of ids because its objects
// need the drawing of the running fixture; edit and add are the answers expected for it. Both may
// be false, but no row has both true.
struct ProfileMenuCase {
  const char* name;
  /// Builds the selection in the fixture.
  std::function<KyDbObjectIdArray(QorOpeningShapeProfileTest&)> select;
  bool edit, add;
};

TEST_F(QorOpeningShapeProfileTest, TheEditAndAddAnswersFollowTheSelection)
{
  // The rows build into the same drawing one after another, so each profile and style has a name
  // of its own.
  const ProfileMenuCase cases[] = {
      {"TwoOpeningsSelected",
       [](QorOpeningShapeProfileTest& t) {
         return KyDbObjectIdArray{t.addOpening(900, 2100), t.addOpening(900, 2100)};
       },
       false, false},
      {"AnOpeningOfTheCustomShape",
       [](QorOpeningShapeProfileTest& t) {
         return KyDbObjectIdArray{t.addOpening(900, 2100, t.addProfile("Arch", 900, 2100))};
       },
       true, false},
      {"AnOpeningOfAnotherShape",
       [](QorOpeningShapeProfileTest& t) { return KyDbObjectIdArray{t.addOpening(900, 2100)}; },
       false, true},
      {"ADoorWhoseStyleIsLost",
       [](QorOpeningShapeProfileTest& t) {
         const KyDbObjectId style = t.addDoorStyle("Gone");
         const KyDbObjectId door = t.addDoor(style);
         // The guard is a temporary, so the style is erased and closed again when the statement
         // ends, before the menu is asked. The door goes on naming the erased style, and without a
         // shape to be found there the add is the answer.
         KyDbOpenGuard<KyDbObject>(style, KyDbOpenMode::eForWrite)->erase();
         return KyDbObjectIdArray{door};
       },
       false, true},
      {"ADoorWhoseStyleHasTheCustomShape",
       [](QorOpeningShapeProfileTest& t) {
         const KyDbObjectId style = t.addDoorStyle("Arched");
         // The profile is set through one door while the selection holds another, made afterwards
         // with the same style. The edit can therefore be offered only if the shape is read from
         // the style.
         EXPECT_TRUE(qorSetElementShapeProfile(t.addDoor(style), QorDbDoor::desc(),
                                               t.addProfile("Door arch", 900, 2100)));
         return KyDbObjectIdArray{t.addDoor(style)};
       },
       true, false},
      {"AnObjectThatIsNoOpening",
       [](QorOpeningShapeProfileTest& t) {
         // The selected id is that of a style, which is no element at all. The row pins what is
         // answered then: yes for the edit, no for the add.
         return KyDbObjectIdArray{t.addDoorStyle("Not an element")};
       },
       true, false},
  };
  for (const ProfileMenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectIdArray ids = c.select(*this);
    EXPECT_EQ(Handler::canEditProfile(ids), c.edit);
    EXPECT_EQ(Handler::canAddProfile(ids), c.add);
    // The opening's menu shows the entries by the same answers; a separator
    // left without them goes too.
    QorUiMenu menu;
    // Only the first entry spells out std::pair: it fixes the element type of the list, and the
    // braced entries convert to it. The entry before the separator has to survive in every row,
    // whichever profile entries go.
    for (const auto& [text, id] : {std::pair{"Add", 1020u},
                                   {"", 0u},
                                   {"Edit Profile", kQorShapeProfileEditItem},
                                   {"Add Profile", kQorShapeProfileAddItem}}) {
      QorUiMenuItem item;
      item.text = text;
      item.id = id;
      if (id == 0)
        item.state = MF_SEPARATOR;
      menu.append(item);
    }
    qorPrepareShapeProfileMenu(menu, ids);
    std::vector<unsigned> shown;
    for (const QorUiMenuItem& item : menu.items())
      shown.push_back(item.id);
    // Builds the expected ids in menu order. With edit true and add false they are 1020, 0 and the
    // edit id; with both false the separator goes too and 1020 stands alone.
    std::vector<unsigned> expected{1020};
    if (c.edit || c.add)
      expected.push_back(0);
    if (c.edit)
      expected.push_back(kQorShapeProfileEditItem);
    if (c.add)
      expected.push_back(kQorShapeProfileAddItem);
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(QorOpeningShapeProfileTest, AProfileFromAnElementIsItsRectangleCentredOnTheOrigin)
{
  const KyDbObjectId opening = addOpening(900, 2100);
  KyDbObjectId made;
  ASSERT_TRUE(qorCreateProfileDefFromObject(opening, QorDbOpening::desc(), "Made", made));
  KyDbOpenGuard<QorDbProfileDef> definition(made, KyDbOpenMode::eForRead);
  ASSERT_TRUE(definition);
  KyGePoint2d first, second;
  definition->profile()->getExtents(first, second);
  // The extents are measured from the insertion point, because that is the definition's origin
  // wherever the ring itself lies. A 900 by 2100 opening gives -450 to 450 across and -1050 to
  // 1050 up. The min and max spare the test from assuming an order of the two corners.
  const KyGePoint2d at = definition->insertionPoint();
  EXPECT_NEAR(std::min(first.x, second.x) - at.x, -450, 1e-9);
  EXPECT_NEAR(std::max(first.x, second.x) - at.x, 450, 1e-9);
  EXPECT_NEAR(std::min(first.y, second.y) - at.y, -1050, 1e-9);
  EXPECT_NEAR(std::max(first.y, second.y) - at.y, 1050, 1e-9);
  definition.close();
  KyDbObjectId again;
  EXPECT_FALSE(qorCreateProfileDefFromObject(opening, QorDbOpening::desc(), "Made", again))
      << "a taken name makes nothing";
  // The name is free and the opening does derive from this base class, so the class not being the
  // exact one is the only reason left for a refusal.
  EXPECT_FALSE(qorCreateProfileDefFromObject(opening, QorDbOpeningBase::desc(), "Other", again))
      << "the class is tested exactly";
}

TEST_F(QorOpeningShapeProfileTest, ADoorsProfileIsItsStylesSoEveryDoorOfTheStyleChanges)
{
  const KyDbObjectId style = addDoorStyle("Shared");
  const KyDbObjectId first = addDoor(style), second = addDoor(style);
  const KyDbObjectId other = addDoor(addDoorStyle("Other"));
  KyDbObjectId made;
  ASSERT_TRUE(qorCreateProfileDefFromObject(first, QorDbDoor::desc(), "Door", made));
  // Both calls name only the first door. The second is never touched, yet it must offer the edit,
  // because the shape was written to the style they share; the door of the other style must not.
  ASSERT_TRUE(qorSetElementShapeProfile(first, QorDbDoor::desc(), made));
  EXPECT_EQ(shapeOf(style), QorOpeningShape::kCustom);
  EXPECT_TRUE(Handler::canEditProfile({second}));
  EXPECT_FALSE(Handler::canEditProfile({other}));
}

TEST_F(QorOpeningShapeProfileTest, SaveKeepsTheEditedShapeDiscardPutsItBack)
{
  const KyDbObjectId profile = addProfile("Edited", 900, 2100);
  const KyDbObjectId opening = addOpening(900, 2100, profile);
  // Discard goes first because it leaves the definition 900 wide, the opening's own width, so the
  // second round starts just as the first did and again meets no size question.
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "discarded");
    // The sizes match: no question is asked.
    const std::string said = runCommand("QorOpeningProfileEdit", {opening.handle().text()});
    KyDbObjectId editorId;
    // The running edit is looked up by the element it was started on. The command's output goes
    // into the failure message, since it tells why no edit began.
    ASSERT_TRUE(qorGetInplaceEditorForObject(opening, editorId)) << said;
    KyDbObjectId shownId;
    {
      KyDbOpenGuard<QorDbOpeningShapeProfileEditor> editor(editorId, KyDbOpenMode::eForRead);
      ASSERT_TRUE(editor);
      EXPECT_TRUE(editor->styleId().isNull()) << "a plain opening's profile is its own";
      // The first component is the profile shown for editing, an object apart from the definition.
      // Only its id is carried out of the block, so the editor is closed before that object is
      // opened for writing.
      shownId = editor->editor()->componentAt(0)->objectId();
    }
    {
      KyDbOpenGuard<QorDbEditInPlaceProfile> shown(shownId, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(shown);
      QorGeProfile wider;
      // Stands in for the user's own reshaping: the shown profile grows from 900 to 1800 wide, and
      // the definition is not written to here.
      ASSERT_EQ(qorAddRectangleRing(1800, 2100, 0.0, KyGeVector2d(), wider), Kymo::eOk);
      ASSERT_EQ(shown->setProfile(&wider), Kymo::eOk);
    }
    // The flag decides what becomes of the 1800: true brings it into the definition, false leaves
    // the 900 there. Either way no edit may remain open afterwards.
    EXPECT_EQ(qorEndInplaceEdits(drawing(), save), Kymo::eOk);
    double width = 0, height = 0;
    ASSERT_EQ(qorGetProfileDefSize(profile, width, height), Kymo::eOk);
    EXPECT_NEAR(width, save ? 1800 : 900, 1e-6);
    EXPECT_FALSE(qorHasInplaceEdits(drawing()));
  }
}

/// The worksheet as the user sees it when OK is pressed.
class WatchedAddProfileSheet : public QorUiWshtOpeningAddProfile {
public:
  using QorUiWshtOpeningAddProfile::QorUiWshtOpeningAddProfile;
  void OnOK() override
  {
    // The controls are read before the base class handles OK, because once the dialog has closed
    // there are no windows left to ask.
    nameEnabled = GetDlgItem(kName)->IsWindowEnabled() != FALSE;
    checkEnabled = GetDlgItem(kEditInPlace)->IsWindowEnabled() != FALSE;
    checked = IsDlgButtonChecked(kEditInPlace) != 0;
    shownName = GetDlgItemText(kName);
    QorUiWshtOpeningAddProfile::OnOK();
  }
  // The three flags start as the opposite of what the test without profiles expects, so an OnOK
  // that never ran fails that test instead of passing by default.
  bool nameEnabled = false, checkEnabled = true, checked = false;
  std::string shownName;
};

TEST_F(QorOpeningShapeProfileTest, WithoutProfilesOnlyTheNewEntryIsOfferedTheEditSetAndFixed)
{
  WatchedAddProfileSheet sheet(nullptr, QorUiWshtOpeningAddProfile::kDoor);
  // The script has to be set up before DoModal, which does not return until the dialog has ended.
  // The same order holds wherever a test drives the worksheet, also when a command opens it.
  KyWinScript().dialog(QorUiWshtOpeningAddProfile::kTemplate).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.profiles().count(), 1);
  EXPECT_TRUE(sheet.isNewProfileEntry(sheet.selection()));
  EXPECT_TRUE(sheet.checked);
  EXPECT_FALSE(sheet.checkEnabled);
  EXPECT_TRUE(sheet.nameEnabled);
  // With the new entry chosen there is no definition yet, so the id is null and the name is what
  // the worksheet has to hand on.
  EXPECT_TRUE(sheet.chosenProfileId().isNull());
  EXPECT_EQ(sheet.newProfileName(), "Door Profile");
}

TEST_F(QorOpeningShapeProfileTest, TheProposedNameIsNeverAnExistingProfilesAndAChoiceShowsItsOwn)
{
  addProfile("Door Profile", 900, 2100);
  const KyDbObjectId second = addProfile("Door Profile 2", 900, 2100);
  {
    WatchedAddProfileSheet sheet(nullptr, QorUiWshtOpeningAddProfile::kDoor);
    KyWinScript().dialog(QorUiWshtOpeningAddProfile::kTemplate).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // The base name and the one numbered 2 are both in the drawing, so the count goes on to 3.
    EXPECT_EQ(sheet.newProfileName(), "Door Profile 3");
  }
  WatchedAddProfileSheet sheet(nullptr, QorUiWshtOpeningAddProfile::kDoor);
  KyWinScript()
      .dialog(QorUiWshtOpeningAddProfile::kTemplate)
      .select(QorUiWshtOpeningAddProfile::kProfiles, "Door Profile 2")
      .click(IDOK);
  // Choosing an existing profile turns the controls round: its name is shown but locked, and the
  // edit check becomes the user's choice, starting unchecked.
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.chosenProfileId(), second);
  EXPECT_EQ(sheet.shownName, "Door Profile 2") << "an existing profile shows its own name";
  EXPECT_FALSE(sheet.nameEnabled);
  EXPECT_TRUE(sheet.checkEnabled);
  EXPECT_FALSE(sheet.checked);
}

/// The profile's width, or -1 when it has none.
double profileWidth(KyDbObjectId profile)
{
  double width = 0, height = 0;
  // A width is not negative, so a failed lookup shows up as -1 in the message of the comparison
  // that called this.
  return qorGetProfileDefSize(profile, width, height) == Kymo::eOk ? width : -1;
}

TEST_F(QorOpeningShapeProfileTest, AddingANewProfileToADoorEditsItAtOnceWithoutASizeQuestion)
{
  const KyDbObjectId style = addDoorStyle("Panel");
  const KyDbObjectId door = addDoor(style), neighbour = addDoor(style);
  // A bare OK is enough: the drawing holds no profiles, so the worksheet offers just the new entry
  // with the edit in place set, and the command goes straight on to the edit.
  KyWinScript().dialog(QorUiWshtOpeningAddProfile::kTemplate).click(IDOK);
  const std::string said = runCommand("QorOpeningAddProfile", {door.handle().text()});
  // The new profile is made from the door's own size, so there is no mismatch to ask about.
  EXPECT_EQ(said.find("[Yes/No]"), std::string::npos) << said;
  KyDbObjectId editorId;
  ASSERT_TRUE(qorGetInplaceEditorForObject(door, editorId)) << said;
  {
    KyDbOpenGuard<QorDbOpeningShapeProfileEditor> editor(editorId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->styleId(), style) << "a door's profile is its style's";
  }
  EXPECT_EQ(shapeOf(style), QorOpeningShape::kCustom);
  EXPECT_TRUE(Handler::canEditProfile({neighbour})) << "every door of the style changed";
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  KyDbObjectId made;
  QorDictProfileDef definitions(drawing());
  ASSERT_TRUE(definitions.isValid(true));
  // Nothing was typed into the worksheet, so the definition is filed under the proposed name.
  ASSERT_EQ(definitions.getAt("Door Profile", made), Kymo::eOk);
  EXPECT_NEAR(profileWidth(made), 900, 1e-6) << "a door is 900 wide until set";
  KyDbOpenGuard<QorDbDoorStyle> kept(style, KyDbOpenMode::eForRead);
  EXPECT_TRUE(kept) << "a style doors use survives the purge after the save";
}

TEST_F(QorOpeningShapeProfileTest, ASizeThatNoLongerMatchesAsksFirstAndNoChangesNothing)
{
  // 500 by 500 against an opening of 900 by 2100: the mismatch is what brings up the question.
  const KyDbObjectId profile = addProfile("Small", 500, 500);
  const KyDbObjectId opening = addOpening(900, 2100, profile);
  profileWidth(profile); // the profile files its cached box once it is known
  // The DXF text serves as a picture of the whole drawing. The handle seed is left out because it
  // can move on even when the drawing ends up holding the same objects.
  const std::string before = qorDxfWithoutHandleSeed(dxf());
  // The second input answers the Yes/No question. After a no the drawing's picture must equal the
  // one taken before, so the refused edit may leave nothing behind.
  const std::string said = runCommand("QorOpeningProfileEdit", {opening.handle().text(), "No"});
  EXPECT_NE(said.find("[Yes/No]"), std::string::npos) << said;
  EXPECT_FALSE(qorHasInplaceEdits(drawing()));
  EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before);
  runCommand("QorOpeningProfileEdit", {opening.handle().text(), "Yes"});
  EXPECT_TRUE(qorHasInplaceEdits(drawing())) << "yes edits it all the same";
  EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
}

TEST_F(QorOpeningShapeProfileTest, AnOpeningWithoutACustomShapeIsNotEdited)
{
  const KyDbObjectId opening = addOpening(900, 2100);
  // The command is given directly, without the menu that would not have offered it here, so it has
  // to test the shape itself and say why it stops.
  const std::string said = runCommand("QorOpeningProfileEdit", {opening.handle().text()});
  EXPECT_NE(said.find("no custom profile shape"), std::string::npos) << said;
  EXPECT_FALSE(qorHasInplaceEdits(drawing()));
}

TEST_F(QorOpeningShapeProfileTest, DiscardKeepsTheShapeSaveTakesTheEditAndOneUndoTakesEitherBack)
{
  const KyDbObjectId profile = addProfile("Kept", 900, 2100);
  const KyDbObjectId opening = addOpening(900, 2100, profile);
  KyDbUndoController& undo = *drawing()->undoController();
  // The profile files what its segments cache once it has been laid out for
  // an edit: one edit first, undone, so that the picture holds that.
  undo.beginGroup();
  runCommand("QorOpeningProfileEdit", {opening.handle().text()});
  EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  undo.endGroup();
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  // Taken after the trial edit is undone, so it already holds what the first layout files. Taken
  // any earlier, the comparisons below would also pick up that difference.
  const std::string before = qorDxfWithoutHandleSeed(dxf());
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "discarded");
    // The group joins the start of the edit, the change to the shown profile and the end of the
    // edit into one step, which the single undo below takes back.
    undo.beginGroup(); // as the edit begins and is saved
    runCommand("QorOpeningProfileEdit", {opening.handle().text()});
    KyDbObjectId editorId;
    ASSERT_TRUE(qorGetInplaceEditorForObject(opening, editorId));
    KyDbObjectId shownId;
    {
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
      shownId = editor->editor()->componentAt(0)->objectId();
    }
    {
      KyDbOpenGuard<QorDbEditInPlaceProfile> shown(shownId, KyDbOpenMode::eForWrite);
      QorGeProfile wider;
      ASSERT_EQ(qorAddRectangleRing(1200, 2100, 0.0, KyGeVector2d(), wider), Kymo::eOk);
      ASSERT_EQ(shown->setProfile(&wider), Kymo::eOk);
    }
    EXPECT_EQ(qorEndInplaceEdits(drawing(), save), Kymo::eOk);
    undo.endGroup();
    // The shown profile was made 1200 wide: a save brings that into the definition, a discard
    // leaves the 900 it had.
    EXPECT_NEAR(profileWidth(profile), save ? 1200 : 900, 1e-6);
    {
      // The edit concerns the definition's geometry alone. After a save as after a discard, the
      // opening keeps its custom shape and refers to the same definition.
      KyDbOpenGuard<QorDbOpening> kept(opening, KyDbOpenMode::eForRead);
      EXPECT_EQ(kept->shapeCode(), QorOpeningShape::kCustom);
      EXPECT_EQ(kept->profileId(), profile);
    }
    // Besides being the thing tested, the undo puts the drawing back for the next round, so the
    // saved round starts from the same picture as the discarded one.
    ASSERT_EQ(undo.undo(), Kymo::eOk);
    EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before) << "one undo takes the whole edit back";
  }
}

TEST_F(QorOpeningShapeProfileTest, AnOpeningReopensWithItsCustomShapeAndProfile)
{
  const KyDbObjectId profile = addProfile("Reopened", 900, 2100);
  const KyDbObjectId opening = addOpening(900, 2100, profile);
  const char* folder = std::getenv("TEST_TMPDIR");
  // An unset variable gives a null pointer and an empty one would give a path relative to the
  // working folder, so both fall back to the system's temporary folder.
  const std::filesystem::path dir =
      (folder && *folder) ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
  for (const char* name : {"shape-profile.qdf", "shape-profile.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = (dir / name).string();
    const bool asDxf = file.ends_with(".dxf");
    ASSERT_EQ(asDxf ? drawing()->dxfOut(file) : drawing()->saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(asDxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk);
    // The file goes as soon as it has been read, so a failing check further down does not leave it
    // behind.
    std::filesystem::remove(file);
    KyDbObjectId readId, readProfile;
    // An object id belongs to one database, while the handle is written to the file. The opening
    // is therefore found again by its handle, and the profiles below are compared by handle too.
    ASSERT_EQ(read.getKyDbObjectId(readId, opening.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbOpening> reopened(readId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->shapeCode(), QorOpeningShape::kCustom);
    EXPECT_EQ(reopened->profileId().handle(), profile.handle());
  }
}

/// The merged menu's item of the text; null when it has none.
const QorUiMenuItem* menuItem(const QorUiMenu& menu, const std::string& text)
{
  // The pointer leads into the menu's own list, so the menu has to outlive it. The text must match
  // in full, including the & of the access key; of two equal texts the first is returned.
  for (const QorUiMenuItem& item : menu.items())
    if (item.text == text)
      return &item;
  return nullptr;
}

TEST_F(QorOpeningShapeProfileTest, TheMenusSendTheProfileCommandsForTheirElements)
{
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  const KyDbObjectId plain = addOpening(900, 2100);
  const KyDbObjectId shaped = addOpening(900, 2100, addProfile("Menu", 900, 2100));
  const KyDbObjectId door = addDoor(addDoorStyle("Plain"));
  const KyDbObjectId assembly = add(std::make_unique<QorDbWindowAssembly>());
  struct MenuCase {
    const char* name;
    const KyRxClass* cls;
    KyDbObjectId id;
    const char* shown;
    const char* hidden;
    const char* sent;
  };
  const MenuCase cases[] = {
      {"AnOpeningWithoutAProfileOffersTheAdd", QorDbOpening::desc(), plain, "Add P&rofile...",
       "&Edit Profile", "QorOpeningAddProfile\n"},
      {"AnOpeningWithAProfileOffersTheEdit", QorDbOpening::desc(), shaped, "&Edit Profile",
       "Add P&rofile...", "QorOpeningProfileEdit\n"},
      {"ADoorWithoutAProfileOffersTheAdd", QorDbDoor::desc(), door, "Add P&rofile...",
       "&Edit Profile", "QorOpeningAddProfile\n"},
      {"AWindowAssemblyWithoutAProfileOffersTheAdd", QorDbWindowAssembly::desc(), assembly,
       "Add P&rofile...", "&Edit Profile", "QorOpeningAddProfile\n"},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QorUiMenu> menu = manager->buildContextMenu(c.cls, {c.id});
    ASSERT_NE(menu, nullptr);
    // Each row checks both entries, because a menu showing the edit and the add together would
    // pass a test for the shown one alone.
    EXPECT_EQ(menuItem(*menu, c.hidden), nullptr);
    const QorUiMenuItem* item = menuItem(*menu, c.shown);
    ASSERT_NE(item, nullptr);
    // The item's id is not fixed in the test but taken from the menu just built. Dispatching it
    // queues the command as text for the document, and nothing is run here.
    manager->dispatchMenuCommand(item->id);
    ASSERT_TRUE(mDocument->hasQueuedText());
    // Taking the text also empties the queue, so the next row sees its own command only. The
    // newline at the end belongs to the text sent.
    EXPECT_EQ(mDocument->takeQueuedText(), c.sent);
  }
}

TEST_F(QorOpeningShapeProfileTest, AnErasedElementEndsItsEditAndOtherPairsAreNotAnswered)
{
  const KyDbObjectId opening = addOpening(900, 2100, addProfile("Erased", 900, 2100));
  runCommand("QorOpeningProfileEdit", {opening.handle().text()});
  ASSERT_TRUE(qorHasInplaceEdits(drawing()));
  const KyRxClass* editor = QorDbOpeningShapeProfileEditor::desc();
  bool allowed = false;
  // Two answers come back: the return value tells whether this group answers for the pair of
  // classes at all, and the flag holds what it answers.
  EXPECT_TRUE(qorShapeProfileQueryClassAction(QorDbOpening::desc(), editor, QorDbOpening::desc(), 1,
                                              &allowed));
  EXPECT_TRUE(allowed);
  EXPECT_FALSE(
      qorShapeProfileQueryClassAction(QorDbDoor::desc(), editor, QorDbOpening::desc(), 1, &allowed))
      << "the door group does not answer for openings";
  // The action receives the edited element as the address of its id, packed into an integer, so
  // the id variable has to live until the calls are over.
  const std::intptr_t edited = reinterpret_cast<std::intptr_t>(&opening);
  // The action that is not answered is tried first, while the edit is still running; the one after
  // it ends the edit. The opening itself is not erased, as the class action is called directly.
  EXPECT_FALSE(
      qorShapeProfileClassAction(QorDbOpening::desc(), editor, QorDbOpening::desc(), 9, edited));
  EXPECT_TRUE(
      qorShapeProfileClassAction(QorDbOpening::desc(), editor, QorDbOpening::desc(), 5, edited));
  EXPECT_FALSE(qorHasInplaceEdits(drawing()));
}

TEST_F(QorOpeningShapeProfileTest, ASavedEditPurgesTheDoorStyleNoDoorUsesAnyMore)
{
  const KyDbObjectId left = addDoorStyle("Left behind");
  const KyDbObjectId door = addDoor(left);
  // Setting the profile through the door gives its style the custom shape, so the edit that
  // follows is an edit of the style "Left behind".
  ASSERT_TRUE(qorSetElementShapeProfile(door, QorDbDoor::desc(), addProfile("Purged", 900, 2100)));
  runCommand("QorOpeningProfileEdit", {door.handle().text()});
  ASSERT_TRUE(qorHasInplaceEdits(drawing()));
  // While the edit runs the door moves to another style: the edited one is left unused.
  {
    KyDbOpenGuard<QorDbDoor> moved(door, KyDbOpenMode::eForWrite);
    ASSERT_EQ(moved->setStyleId(addDoorStyle("Taken up")), Kymo::eOk);
  }
  // The purge belongs to the end of a saved edit. The style has lost its one door by now, so
  // opening it must give an empty guard.
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  KyDbOpenGuard<QorDbDoorStyle> gone(left, KyDbOpenMode::eForRead);
  EXPECT_FALSE(gone) << "the style no door uses is purged after the save";
}

TEST_F(QorOpeningShapeProfileTest, AClassOtherThanTheFourGetsNeitherAProfileNorAnEdit)
{
  // The commands hand on the picked object's exact class: one derived from
  // an opening's is none of the four.
  const KyDbObjectId profile = addProfile("Exact", 900, 2100);
  const KyDbObjectId plain = addOpening(900, 2100);
  const KyDbObjectId shaped = addOpening(900, 2100, profile);
  for (const KyRxClass* other : {QorDbOpeningBase::desc(), QorDbOpenFiller::desc()}) {
    SCOPED_TRACE(other->name());
    // Each call gets an opening that would suit it, a plain one to receive the profile and a
    // shaped one to edit, so the class passed in is what the refusal rests on.
    EXPECT_FALSE(qorSetElementShapeProfile(plain, other, profile));
    EXPECT_FALSE(qorEditShapeProfile(shaped, other));
    // The worksheet's kind has no refusal of its own: a class outside the four falls back to the
    // door kind.
    EXPECT_EQ(qorAddProfileKindOf(other), QorUiWshtOpeningAddProfile::kDoor);
  }
  KyDbOpenGuard<QorDbOpening> kept(plain, KyDbOpenMode::eForRead);
  EXPECT_NE(kept->shapeCode(), QorOpeningShape::kCustom);
  EXPECT_FALSE(qorHasInplaceEdits(drawing()));
}

TEST_F(QorOpeningShapeProfileTest, ANewNameAProfileHasIsRefusedAndTheWorksheetStaysOpen)
{
  addProfile("Taken", 900, 2100);
  WatchedAddProfileSheet sheet(nullptr, QorUiWshtOpeningAddProfile::kOpening);
  // The first pass picks the new entry, types the taken name and presses OK; then the message is
  // answered. The last step addresses the same template again and can cancel it only because the
  // refused OK left the worksheet open.
  KyWinScript()
      .dialog(QorUiWshtOpeningAddProfile::kTemplate)
      .select(QorUiWshtOpeningAddProfile::kProfiles, qorEdifexText(6622))
      .set(QorUiWshtOpeningAddProfile::kName, "Taken")
      .click(IDOK);
  KyWinScript().answer("ok"); // the name box's refusal
  KyWinScript().dialog(QorUiWshtOpeningAddProfile::kTemplate).click(IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(sheet.chosenProfileId().isNull());
  EXPECT_EQ(sheet.newProfileName(), "Opening Profile") << "a cancel keeps no typed name";
}

} // namespace

namespace {

TEST_F(QorOpeningShapeProfileTest, AnEditRunningOnAnotherElementLeavesTheMenuRowsEnabled)
{
  const KyDbObjectId edited = addOpening(900, 2100, addProfile("Running", 900, 2100));
  const KyDbObjectId shaped = addOpening(900, 2100, addProfile("Waiting", 900, 2100));
  const KyDbObjectId plain = addOpening(900, 2100);
  // The edit runs on the first opening, while the menus below are built for the two others.
  runCommand("QorOpeningProfileEdit", {edited.handle().text()});
  ASSERT_TRUE(qorHasInplaceEdits(drawing()));
  struct RowCase {
    const char* name;
    KyDbObjectId id;
    const char* row;
  };
  const RowCase cases[] = {{"TheEditOfAnOpeningWithAProfile", shaped, "&Edit Profile"},
                           {"TheAddOfAnOpeningWithout", plain, "Add P&rofile..."}};
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QorUiMenu> menu =
        qorVerbixCommandManager()->buildContextMenu(QorDbOpening::desc(), {c.id});
    ASSERT_NE(menu, nullptr);
    const QorUiMenuItem* item = menuItem(*menu, c.row);
    ASSERT_NE(item, nullptr);
    // The state is a set of flags, so the grey bit is tested alone.
    EXPECT_EQ(item->state & MF_GRAYED, 0u) << "only a reference edited elsewhere greys it";
  }
  EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
}

struct ProposedNameCase {
  const char* name;
  std::vector<const char*> taken;
  const char* proposed;
};

TEST_F(QorOpeningShapeProfileTest, TheProposedNameIsNoTakenNameWhateverItsCase)
{
  // Names are compared without regard to case. In the second row "DOOR PROFILE 2" takes the number
  // 2, so 3 is proposed, where an exact comparison would have offered "Door Profile 2".
  const ProposedNameCase cases[] = {
      {"ALowerCaseNameTakesTheBase", {"door profile"}, "Door Profile 2"},
      {"AnUpperCaseNameTakesTheSecond", {"Door Profile", "DOOR PROFILE 2"}, "Door Profile 3"},
      {"OtherNamesLeaveTheBase", {"Window Profile"}, "Door Profile"},
  };
  for (const ProposedNameCase& c : cases) {
    SCOPED_TRACE(c.name);
    QorStrListUnsorted used;
    for (const char* taken : c.taken)
      used.add(taken);
    EXPECT_EQ(
        QorUiWshtOpeningAddProfile::makeDefaultProfileName(QorUiWshtOpeningAddProfile::kDoor, used),
        c.proposed);
  }
}

TEST_F(QorOpeningShapeProfileTest, ADoorGetsANewProfileBesideOneNamedInOtherCase)
{
  // Differs from the proposed base name only in case. Were it not counted as taken, "Door Profile"
  // would be proposed and then refused when the definition is made, and the door would get no
  // profile.
  addProfile("door profile", 500, 500);
  const KyDbObjectId style = addDoorStyle("Cased");
  const KyDbObjectId door = addDoor(style);
  KyWinScript().dialog(QorUiWshtOpeningAddProfile::kTemplate).click(IDOK);
  const std::string said = runCommand("QorOpeningAddProfile", {door.handle().text()});
  EXPECT_TRUE(qorHasInplaceEdits(drawing())) << said;
  EXPECT_EQ(shapeOf(style), QorOpeningShape::kCustom) << said;
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  QorDictProfileDef definitions(drawing());
  ASSERT_TRUE(definitions.isValid(true));
  EXPECT_TRUE(definitions.has("Door Profile 2"));
}

TEST_F(QorOpeningShapeProfileTest, ATakenNameSaysSoAndMakesNothing)
{
  addProfile("Made", 500, 500);
  const KyDbObjectId opening = addOpening(900, 2100);
  // Drops what was printed so far, so the message found below comes from the refused call.
  mOutput.take();
  KyDbObjectId again;
  EXPECT_FALSE(qorCreateProfileDefFromObject(opening, QorDbOpening::desc(), "MADE", again));
  EXPECT_NE(mOutput.take().find("\"MADE\" exists already"), std::string::npos);
  EXPECT_TRUE(again.isNull());
}

} // namespace

namespace {

/// The elements a change reached, as the host redraws them.
class RedrawnElements : public KyDbDatabaseReactor {
public:
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    // The definition and the style may report changes as well; the cast gives null for them and
    // just the elements are kept. The set folds repeated notices of one element into one.
    if (QorDbOpeningBase::cast(object))
      ids.insert(object->objectId());
  }
  std::set<KyDbObjectId> ids;
};

/// Gives the profile definition a rectangle of the width.
void reshapeProfile(KyDbObjectId profile, double width)
{
  QorGeProfile shape;
  // A fatal assert needs a function that returns nothing, and it leaves this helper only: the
  // calling test goes on after a failure here.
  ASSERT_EQ(qorAddRectangleRing(width, 2100, 0.0, KyGeVector2d(), shape), Kymo::eOk);
  KyDbOpenGuard<QorDbProfileDef> definition(profile, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(definition);
  // The ring's centroid is passed along as the insertion point, so the new rectangle stays centred
  // on it whatever its width.
  ASSERT_EQ(definition->setProfile(shape, true, shape.averageRingCentroid()), Kymo::eOk);
}

TEST_F(QorOpeningShapeProfileTest, AChangedProfileRedrawsEveryElementOfItAndNoOther)
{
  const KyDbObjectId arch = addProfile("Arch", 900, 2100);
  const KyDbObjectId other = addProfile("Other", 900, 2100);
  const KyDbObjectId styled = addDoorStyle("Arched"), plainStyle = addDoorStyle("Plain");
  const KyDbObjectId first = addDoor(styled), second = addDoor(styled);
  // The door styles carry the profile on to their doors: set through the first door, "Arch"
  // reaches the second as well. The openings below refer to their profile directly, so both ways
  // of using one are covered.
  ASSERT_TRUE(qorSetElementShapeProfile(first, QorDbDoor::desc(), arch));
  const KyDbObjectId elsewhere = addDoor(plainStyle);
  ASSERT_TRUE(qorSetElementShapeProfile(elsewhere, QorDbDoor::desc(), other));
  const KyDbObjectId opening = addOpening(900, 2100, arch);
  const KyDbObjectId otherOpening = addOpening(900, 2100, other);
  struct RedrawCase {
    const char* name;
    KyDbObjectId reshaped;
    std::set<KyDbObjectId> redrawn;
  };
  const RedrawCase cases[] = {
      {"TheStylesDoorsAndTheOpeningOfTheProfile", arch, {first, second, opening}},
      {"OnlyTheElementsOfTheOtherProfile", other, {elsewhere, otherOpening}},
  };
  for (const RedrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    RedrawnElements redrawn;
    // The reactor is attached around the change alone, so the building above is not recorded. It
    // lives on the stack and has to be removed before the round ends, or the drawing would keep a
    // dangling pointer.
    drawing()->addReactor(&redrawn);
    reshapeProfile(c.reshaped, 1000);
    drawing()->removeReactor(&redrawn);
    // Comparing whole sets catches an element that was missed as well as one that was redrawn
    // without need.
    EXPECT_EQ(redrawn.ids, c.redrawn);
  }
}

TEST_F(QorOpeningShapeProfileTest, AStyleGivenAnotherProfileFollowsTheNewOneOnly)
{
  const KyDbObjectId was = addProfile("Was", 900, 2100), now = addProfile("Now", 900, 2100);
  const KyDbObjectId style = addDoorStyle("Moved");
  const KyDbObjectId door = addDoor(style);
  ASSERT_TRUE(qorSetElementShapeProfile(door, QorDbDoor::desc(), was));
  // The second call replaces the first profile, and the style has to stop following "Was" as it
  // takes up "Now".
  ASSERT_TRUE(qorSetElementShapeProfile(door, QorDbDoor::desc(), now));
  RedrawnElements redrawn;
  drawing()->addReactor(&redrawn);
  // The profile left behind is changed first. As the set must still be empty after it, the door
  // found at the end can only have come from the change to the new profile.
  reshapeProfile(was, 1000);
  EXPECT_TRUE(redrawn.ids.empty()) << "the profile left behind";
  reshapeProfile(now, 1000);
  drawing()->removeReactor(&redrawn);
  EXPECT_EQ(redrawn.ids, std::set<KyDbObjectId>{door});
}

} // namespace
