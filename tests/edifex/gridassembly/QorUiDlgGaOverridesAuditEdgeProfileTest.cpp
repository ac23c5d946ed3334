// QorUiDlgGaOverridesAuditEdgeProfileTest.cpp - the add-edge-profile
// worksheet as the user sees it: which controls are open to them, how they
// are worded for a boundary or an internal edge, and a drawing that has no
// profile definitions yet.
#include <string>

#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorUiDlgGridAssemblyAddEdgeProfile.h"

namespace {

using Sheet = QorUiDlgGridAssemblyAddEdgeProfile;

/// The worksheet as it stands when the user presses OK.
class WatchedEdgeProfileSheet : public Sheet {
public:
  using Sheet::Sheet;
  // Copies the state of the controls into members, which can still be read when the windows are
  // gone. A sheet that is cancelled does not come through here and keeps the default values below.
  void OnOK() override
  {
    nameEnabled = GetDlgItem(kNameBox)->IsWindowEnabled() != FALSE;
    checkEnabled = GetDlgItem(kEditAfterwardsCheck)->IsWindowEnabled() != FALSE;
    memberEnabled = GetDlgItem(kMemberRadio)->IsWindowEnabled() != FALSE;
    thisEdgeEnabled = GetDlgItem(kThisEdgeRadio)->IsWindowEnabled() != FALSE;
    checked = IsDlgButtonChecked(kEditAfterwardsCheck) != 0;
    shownName = GetDlgItemText(kNameBox);
    memberText = GetDlgItemText(kMemberRadio);
    thisEdgeText = GetDlgItemText(kThisEdgeRadio);
    caption = GetWindowText();
    // Counts the entry for a new profile too, so a drawing without any profiles gives 1.
    entries =
        static_cast<int>(::SendDlgItemMessage(GetSafeHwnd(), kProfileCombo, CB_GETCOUNT, 0, 0));
    // Comes last because it ends the dialog.
    Sheet::OnOK();
  }
  bool nameEnabled = false, checkEnabled = false, memberEnabled = false, thisEdgeEnabled = false;
  bool checked = false;
  std::string shownName, memberText, thisEdgeText, caption;
  int entries = 0;
};

class QorUiDlgGaAddEdgeProfileAuditTest : public QorEdifexDocumentTest {
protected:
  void TearDown() override
  {
    // Catches scripted steps that could not be carried out, such as one aimed at a missing
    // control, even when the test's own checks pass.
    EXPECT_EQ(KyWinDriver::instance().failures(), mFailuresBefore);
    QorEdifexDocumentTest::TearDown();
  }
  /// A rectangle profile definition of the drawing under `name`; its id.
  KyDbObjectId addProfile(const std::string& name)
  {
    QorDictProfileDef definitions(drawing());
    EXPECT_TRUE(definitions.isValid());
    KyDbObjectId id;
    // Stores the new record under the name and fills in its id; if that fails the test is marked
    // failed and the returned id may be null.
    EXPECT_EQ(definitions.setAt(name.c_str(), definitions.createRecord(), &id), Kymo::eOk);
    return id;
  }
  // Initialised when the fixture is constructed, before SetUp, so each test measures only the
  // failures added since then.
  int mFailuresBefore = KyWinDriver::instance().failures();
};

TEST_F(QorUiDlgGaAddEdgeProfileAuditTest,
       TheControlsOpenToTheUserFollowTheEntryAndTheEdgesOwnProfile)
{
  addProfile("Existing mullion");
  // The entry decides the name box and the check box, in opposite ways: a new entry opens the name
  // and locks the check box checked, an existing one locks the name and opens the check box
  // unchecked. The edge decides the two radio buttons: with a profile of its own both are closed.
  const struct {
    const char* name;
    bool hasOverride;
    bool pickExisting;
    bool nameEnabled, checkEnabled, checked, choiceEnabled;
  } cases[] = {
      {"new entry, member's profile", false, false, true, false, true, true},
      {"existing entry, member's profile", false, true, false, true, false, true},
      {"new entry, edge has its own", true, false, true, false, true, false},
      {"existing entry, edge has its own", true, true, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WatchedEdgeProfileSheet sheet(nullptr, c.hasOverride, false);
    KyWinScript script;
    script.dialog(Sheet::kTemplate);
    // Without this step the sheet stays on the entry for a new profile, which it selects as it
    // opens.
    if (c.pickExisting)
      script.select(Sheet::kProfileCombo, "Existing mullion");
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.nameEnabled, c.nameEnabled);
    EXPECT_EQ(sheet.checkEnabled, c.checkEnabled);
    EXPECT_EQ(sheet.checked, c.checked);
    EXPECT_EQ(sheet.memberEnabled, c.choiceEnabled);
    EXPECT_EQ(sheet.thisEdgeEnabled, c.choiceEnabled);
    // No radio button is clicked in any case, so this is the sheet's own starting choice: this
    // edge only when the edge already has its own profile.
    EXPECT_EQ(sheet.isThisEdgeOnly(), c.hasOverride);
    if (c.pickExisting)
      EXPECT_EQ(sheet.shownName, "Existing mullion");
  }
}

TEST_F(QorUiDlgGaAddEdgeProfileAuditTest, ABoundaryEdgeAndAnInternalEdgeAreWordedEachTheirOwnWay)
{
  // Text ids for each kind of edge, in the order member choice, this-edge choice, title, and the
  // text that the default name begins with.
  const struct {
    const char* name;
    bool boundary;
    unsigned member, thisEdge, title, baseName;
  } cases[] = {
      {"boundary edge", true, 4314, 4312, 4297, 4306},
      {"internal edge", false, 4315, 4313, 4298, 4307},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WatchedEdgeProfileSheet sheet(nullptr, false, c.boundary);
    KyWinScript().dialog(Sheet::kTemplate).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.memberText, qorEdifexText(c.member));
    EXPECT_EQ(sheet.thisEdgeText, qorEdifexText(c.thisEdge));
    EXPECT_EQ(sheet.caption, qorEdifexText(c.title));
    // Searching backwards from position 0 can match only at the very beginning, so this asks
    // whether the name starts with the base text; whatever follows it is left open.
    EXPECT_EQ(sheet.name().rfind(qorEdifexText(c.baseName), 0), 0u) << sheet.name();
    EXPECT_EQ(sheet.shownName, sheet.name());
  }
}

TEST_F(QorUiDlgGaAddEdgeProfileAuditTest, TheDefaultNameSkipsEveryNameTheDrawingHasTaken)
{
  // The first names of the sequence taken: the default moves past them all.
  WatchedEdgeProfileSheet first(nullptr, false, true);
  KyWinScript().dialog(Sheet::kTemplate).click(IDOK);
  ASSERT_EQ(first.DoModal(), IDOK);
  std::vector<std::string> taken{first.name()};
  for (int i = 0; i < 3; ++i) {
    // The name proposed last becomes a real profile before the next sheet opens. After three turns
    // four names have been proposed, each different from all those before it.
    addProfile(taken.back());
    WatchedEdgeProfileSheet next(nullptr, false, true);
    KyWinScript().dialog(Sheet::kTemplate).click(IDOK);
    ASSERT_EQ(next.DoModal(), IDOK);
    for (const std::string& name : taken)
      EXPECT_NE(next.name(), name);
    // Accepting a new entry yields a name but no profile id, so the sheet itself has not put a
    // profile in the drawing.
    EXPECT_TRUE(next.profileId().isNull());
    taken.push_back(next.name());
  }
}

TEST_F(QorUiDlgGaAddEdgeProfileAuditTest,
       ADrawingWithoutProfilesOffersOnlyTheNewOneAndGainsNoDictionary)
{
  KyDbDatabase* database = qorWorkingDatabase();
  // Noted beforehand and compared afterwards, so the test holds whether or not the drawing starts
  // with the dictionary.
  const bool hadDictionary =
      !qorGetNamedDictionaryId(QorDictProfileDef::kName, false, database).isNull();
  WatchedEdgeProfileSheet sheet(nullptr, false, false);
  KyWinScript().dialog(Sheet::kTemplate).click(IDCANCEL);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // Even a cancelled sheet has to stand on the entry for a new profile, there being nothing else
  // to select.
  EXPECT_TRUE(sheet.isNewProfileIndex(sheet.currentIndex()));
  EXPECT_EQ(!qorGetNamedDictionaryId(QorDictProfileDef::kName, false, database).isNull(),
            hadDictionary)
      << "looking for profiles makes no dictionary";
  WatchedEdgeProfileSheet shown(nullptr, false, false);
  KyWinScript().dialog(Sheet::kTemplate).click(IDOK);
  ASSERT_EQ(shown.DoModal(), IDOK);
  EXPECT_EQ(shown.entries, 1);
  EXPECT_TRUE(shown.profileId().isNull());
  EXPECT_TRUE(shown.nameEnabled);
  EXPECT_FALSE(shown.checkEnabled);
  EXPECT_TRUE(shown.checked);
}

} // namespace
