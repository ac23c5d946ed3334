// QorOpeningShapeProfileTest.cpp - custom shapes of doors, windows and plain
// openings: which selections the menus offer the edit or the add entry
// for, the profile made from an element's size, a style's profile shared by
// its doors, the add-profile worksheet as the user drives it, and saving or
// discarding the in-place edit.
#include <functional>

#include "KyWinDriver.h"
#include "QorDbOpeningShapeProfileEditor.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorEdifexModuleTest.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeProfileGrips.h"
#include "QorEdifexStyles.h"
#include "QorGeShapeBuilders.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorOpeningProfileCommands.h"
#include "QorOpeningStyles.h"
#include "QorUiCmdOpening.h"
#include "QorUiOpeningShapeProfileEditorCmdHandler.h"
#include "QorUiWshtOpeningAddProfile.h"

namespace {

using Handler = QorUiOpeningShapeProfileEditorCmdHandler;

class QorOpeningShapeProfileTest : public QorEdifexDocumentTest {
public:
  /// A profile definition of a rectangle of the size, under the name.
  KyDbObjectId addProfile(const char* name, double width, double height)
  {
    QorGeProfile shape;
    EXPECT_EQ(qorAddRectangleRing(width, height, 0.0, KyGeVector2d(), shape), Kymo::eOk);
    auto definition = std::make_unique<QorDbProfileDef>();
    definition->setDatabaseDefaults(drawing());
    EXPECT_EQ(definition->setProfile(shape, true, shape.averageRingCentroid()), Kymo::eOk);
    QorDictProfileDef definitions(drawing());
    EXPECT_TRUE(definitions.isValid(false));
    KyDbObjectId id;
    EXPECT_EQ(definitions.setAt(name, std::move(definition), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId addDoorStyle(const char* name)
  {
    QorDictDoorStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::make_unique<QorDbDoorStyle>(), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId addOpening(double width, double height, KyDbObjectId profile = {})
  {
    auto opening = std::make_unique<QorDbOpening>();
    EXPECT_EQ(opening->setWidth(width), Kymo::eOk);
    EXPECT_EQ(opening->setHeight(height), Kymo::eOk);
    if (!profile.isNull())
      EXPECT_EQ(opening->setProfileId(profile), Kymo::eOk);
    return add(std::move(opening));
  }
  KyDbObjectId addDoor(KyDbObjectId style)
  {
    auto door = std::make_unique<QorDbDoor>();
    if (!style.isNull())
      EXPECT_EQ(door->setStyleId(style), Kymo::eOk);
    return add(std::move(door));
  }
  int shapeOf(KyDbObjectId styleId)
  {
    KyDbOpenGuard<QorDbDoorStyle> style(styleId, KyDbOpenMode::eForRead);
    return style ? style->shapeCode() : -1;
  }
};

struct ProfileMenuCase {
  const char* name;
  /// Builds the selection in the fixture.
  std::function<KyDbObjectIdArray(QorOpeningShapeProfileTest&)> select;
  bool edit, add;
};

TEST_F(QorOpeningShapeProfileTest, TheEditAndAddAnswersFollowTheSelection)
{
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
         KyDbOpenGuard<KyDbObject>(style, KyDbOpenMode::eForWrite)->erase();
         return KyDbObjectIdArray{door};
       },
       false, true},
      {"ADoorWhoseStyleHasTheCustomShape",
       [](QorOpeningShapeProfileTest& t) {
         const KyDbObjectId style = t.addDoorStyle("Arched");
         EXPECT_TRUE(qorSetElementShapeProfile(t.addDoor(style), QorDbDoor::desc(),
                                               t.addProfile("Door arch", 900, 2100)));
         return KyDbObjectIdArray{t.addDoor(style)};
       },
       true, false},
      {"AnObjectThatIsNoOpening",
       [](QorOpeningShapeProfileTest& t) {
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
    menu.append({"Add", 1020});
    menu.appendSeparator();
    menu.append({"Edit Profile", kQorShapeProfileEditItem});
    menu.append({"Add Profile", kQorShapeProfileAddItem});
    qorPrepareShapeProfileMenu(menu, ids);
    std::vector<unsigned> shown;
    for (const QorUiMenuItem& item : menu.items())
      shown.push_back(item.id);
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
  const KyGePoint2d at = definition->insertionPoint();
  EXPECT_NEAR(std::min(first.x, second.x) - at.x, -450, 1e-9);
  EXPECT_NEAR(std::max(first.x, second.x) - at.x, 450, 1e-9);
  EXPECT_NEAR(std::min(first.y, second.y) - at.y, -1050, 1e-9);
  EXPECT_NEAR(std::max(first.y, second.y) - at.y, 1050, 1e-9);
  definition.close();
  KyDbObjectId again;
  EXPECT_FALSE(qorCreateProfileDefFromObject(opening, QorDbOpening::desc(), "Made", again))
      << "a taken name makes nothing";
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
  ASSERT_TRUE(qorSetElementShapeProfile(first, QorDbDoor::desc(), made));
  EXPECT_EQ(shapeOf(style), QorOpeningShape::kCustom);
  EXPECT_TRUE(Handler::canEditProfile({second}));
  EXPECT_FALSE(Handler::canEditProfile({other}));
}

TEST_F(QorOpeningShapeProfileTest, SaveKeepsTheEditedShapeDiscardPutsItBack)
{
  const KyDbObjectId profile = addProfile("Edited", 900, 2100);
  const KyDbObjectId opening = addOpening(900, 2100, profile);
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "discarded");
    // The sizes match: no question is asked.
    const std::string said = runCommand("QorOpeningProfileEdit", {opening.handle().text()});
    KyDbObjectId editorId;
    ASSERT_TRUE(qorGetInplaceEditorForObject(opening, editorId)) << said;
    KyDbObjectId shownId;
    {
      KyDbOpenGuard<QorDbOpeningShapeProfileEditor> editor(editorId, KyDbOpenMode::eForRead);
      ASSERT_TRUE(editor);
      EXPECT_TRUE(editor->styleId().isNull()) << "a plain opening's profile is its own";
      shownId = editor->editor()->componentAt(0)->objectId();
    }
    {
      KyDbOpenGuard<QorDbEditInPlaceProfile> shown(shownId, KyDbOpenMode::eForWrite);
      ASSERT_TRUE(shown);
      QorGeProfile wider;
      ASSERT_EQ(qorAddRectangleRing(1800, 2100, 0.0, KyGeVector2d(), wider), Kymo::eOk);
      ASSERT_EQ(shown->setProfile(&wider), Kymo::eOk);
    }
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
    nameEnabled = GetDlgItem(kName)->IsWindowEnabled() != FALSE;
    checkEnabled = GetDlgItem(kEditInPlace)->IsWindowEnabled() != FALSE;
    checked = IsDlgButtonChecked(kEditInPlace) != 0;
    shownName = GetDlgItemText(kName);
    QorUiWshtOpeningAddProfile::OnOK();
  }
  bool nameEnabled = false, checkEnabled = true, checked = false;
  std::string shownName;
};

TEST_F(QorOpeningShapeProfileTest, WithoutProfilesOnlyTheNewEntryIsOfferedTheEditSetAndFixed)
{
  WatchedAddProfileSheet sheet(nullptr, QorUiWshtOpeningAddProfile::kDoor);
  KyWinScript().dialog(QorUiWshtOpeningAddProfile::kTemplate).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.profiles().count(), 1);
  EXPECT_TRUE(sheet.isNewProfileEntry(sheet.selection()));
  EXPECT_TRUE(sheet.checked);
  EXPECT_FALSE(sheet.checkEnabled);
  EXPECT_TRUE(sheet.nameEnabled);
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
    EXPECT_EQ(sheet.newProfileName(), "Door Profile 3");
  }
  WatchedAddProfileSheet sheet(nullptr, QorUiWshtOpeningAddProfile::kDoor);
  KyWinScript()
      .dialog(QorUiWshtOpeningAddProfile::kTemplate)
      .select(QorUiWshtOpeningAddProfile::kProfiles, "Door Profile 2")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.chosenProfileId(), second);
  EXPECT_EQ(sheet.shownName, "Door Profile 2") << "an existing profile shows its own name";
  EXPECT_FALSE(sheet.nameEnabled);
  EXPECT_TRUE(sheet.checkEnabled);
  EXPECT_FALSE(sheet.checked);
}

} // namespace
