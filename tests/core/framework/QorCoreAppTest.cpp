// QorCoreAppTest.cpp - the object library's application loaded as the host
// loads it: preferences put in force, shared texts, the crash-report subject,
// display-representation registrations and the database set-up pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "KyAfxModule.h"
#include "KyAfxString.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbPlaceHolder.h"
#include "KyDbProxy.h"
#include "KyDbSymbolTable.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "QorAppEditorServices.h"
#include "QorAppOvx.h"
#include "QorClassificationAppliesToManager.h"
#include "QorCoreApp.h"
#include "QorCoreModuleTest.h"
#include "QorCorePreferences.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDatabaseSetUp.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRep.h"
#include "QorDbEntity.h"
#include "QorDbGeo.h"
#include "QorDictionaryUtils.h"
#include "QorDispRepMgr.h"
#include "QorModelerDiagnostics.h"
#include "QorObjRelGraph.h"
#include "QorRegistryAccess.h"
#include "QorRegistryInfo.h"
#include "QorSharedTexts.h"

namespace {

// The path names no registry root. The two helpers below join it to HKEY_LOCAL_MACHINE and
// HKEY_CURRENT_USER, and the display-representation tests append their own subkeys to it.
std::string familyKey()
{
  return std::string(kyrxPlexbaseRegistryKey()) + "\\QOR\\4.0";
}

QorRegistryInfo machinePreferences()
{
  return QorRegistryInfo(HKEY_LOCAL_MACHINE, familyKey(), "QorCore40");
}

QorRegistryInfo userPreferences()
{
  QorRegistryInfo user(HKEY_CURRENT_USER, familyKey(), "QorCore40");
  // With the profile in use, the tests reach the user's values under "Preferences\\QorCore40",
  // while the machine's sit under plain "Preferences". Mixing up the two sections would read a
  // missing value and give back the fallback.
  user.setUseProfile(1);
  return user;
}

// Adds to the base fixture only a loader that fails the test by itself. A test that needs to plant
// registry values does so before calling it, because the library reads them as it starts.
class QorCoreAppTest : public QorCoreModuleTest {
protected:
  // Hides the base's version, which returns a bool. The ASSERT macros need a function returning
  // void, and the host's output is taken into the message when loading fails.
  void loadCore() { ASSERT_TRUE(QorCoreModuleTest::loadCore()) << mOutput.take(); }
};

TEST_F(QorCoreAppTest, FirstStartWritesThePreferenceDefaultsInBothPlaces)
{
  loadCore();
  QorRegistryInfo machine = machinePreferences();
  QorRegistryInfo user = userPreferences();
  // The loop ends before kLegacyQdfUnitMode, which holds a number and not a switch: a later test
  // sets it to 2 and reads it as a dword.
  for (int i = 0; i < QorCorePreferences::kLegacyQdfUnitMode; ++i) {
    const auto preference = static_cast<QorCorePreferences::Preference>(i);
    const char* name = QorCorePreferences::name(preference);
    SCOPED_TRACE(name);
    // One preference starts switched on. For it expected is 1 and the fallback passed below is 0;
    // for the others expected is 0 and the fallback is 1. A value that was not written therefore
    // fails in either case.
    const int expected = preference == QorCorePreferences::kMaintainExplodedObjectBlockProps;
    // A wrong default would show here: the opposite value is what a missing one reads as.
    EXPECT_EQ(machine.getBool("Preferences", name, !expected, false), expected);
    EXPECT_EQ(user.getBool("Preferences\\QorCore40", name, !expected, false), expected);
    EXPECT_EQ(QorCorePreferences::get(preference, false), expected);
  }
}

// Before the library starts it has no registry places: reads give each
// type's default and saves go nowhere.
TEST_F(QorCoreAppTest, BeforeTheLibraryStartsPreferencesReadTheirDefaultsAndSaveNothing)
{
  // Both planted values are the opposite of the defaults, so a read that reached the registry
  // before start-up would fail in the loop below.
  machinePreferences().setBool("Preferences", "GeometryDiagnostics", true);
  machinePreferences().setBool("Preferences", "MaintainExplodedObjectBlockProps", false);
  // This loop covers kLegacyQdfUnitMode as well, whose default of 0 fits the same expectation.
  for (int i = 0; i < QorCorePreferences::kPreferenceCount; ++i) {
    const auto preference = static_cast<QorCorePreferences::Preference>(i);
    SCOPED_TRACE(QorCorePreferences::name(preference));
    const int expected = preference == QorCorePreferences::kMaintainExplodedObjectBlockProps;
    EXPECT_EQ(QorCorePreferences::get(preference, true), expected);
  }
  QorCorePreferences::set(QorCorePreferences::kQuickOsnaps, 1, false, true);
  // The fallback is false, so a 1 that had been saved by the call above would show here.
  EXPECT_FALSE(userPreferences().getBool("Preferences\\QorCore40", "QuickOsnaps", false, false));
}

TEST_F(QorCoreAppTest, TheClassLibrarysTextsByIdAreTheLoadedModulesTexts)
{
  // Makes the module's state the current one until the end of the body, so the lookups before and
  // after loading go to the same place and differ only in whether the table is there.
  AFX_MANAGE_STATE(kyAfxModuleState("QorCore40"));
  CString text;
  EXPECT_FALSE(text.LoadString(14012)) << "the table comes with the module";
  loadCore();
  EXPECT_TRUE(text.LoadString(14012));
  EXPECT_EQ(text, CString("\nCould not lock the application."));
}

TEST_F(QorCoreAppTest, UserValuesWinOverMachineValuesAndArePutInForce)
{
  // The two places disagree on this value, which shows that the user's one wins. The next two
  // values are given for the machine alone and must come through because the user has none.
  machinePreferences().setBool("Preferences", "GeometryDiagnostics", false);
  userPreferences().setBool("Preferences\\QorCore40", "GeometryDiagnostics", true);
  machinePreferences().setBool("Preferences", "ObjectRelationshipGraphDiagnostics", true);
  machinePreferences().setBool("Preferences", "QuickOsnaps", true);
  loadCore();
  EXPECT_TRUE(QorCorePreferences::geometryDiagnostics());
  // The accessor reports the preference, while this function and the checks below read the
  // switches that other code consults. Start-up has to set both.
  EXPECT_TRUE(qorGeometryDiagnostics());
  EXPECT_TRUE(QorObjRelGraph::diagnostics());
  EXPECT_EQ(quickOsnapsSwitch(), 1);
  // Nothing was planted for this switch, so it keeps its default. Were it 1, values would be
  // reaching the wrong switches.
  EXPECT_EQ(viewManagementDiagnosticsSwitch(), 0);
  // The machine's value reached the user's place, where the next start reads it.
  EXPECT_TRUE(userPreferences().getBool("Preferences\\QorCore40",
                                        "ObjectRelationshipGraphDiagnostics", false, false));
  // These switches belong to the process and not to the fixture. Left on, they would carry over
  // into tests that run later in the same process.
  QorObjRelGraph::setDiagnostics(false);
  setQuickOsnapsSwitch(0);
  qorSetGeometryDiagnostics(false);
}

TEST_F(QorCoreAppTest, SettingAPreferenceKeepsOneOrZeroAndSavesForTheUser)
{
  loadCore();
  // Any value other than zero is kept as 1 for a switch, so 5 reads back as 1.
  QorCorePreferences::set(QorCorePreferences::kQuickLayerManager, 5, true, false);
  EXPECT_EQ(QorCorePreferences::get(QorCorePreferences::kQuickLayerManager, false), 1);
  EXPECT_TRUE(QorCorePreferences::quickLayerManager());
  // Saved only when asked, and then in the user's place alone.
  EXPECT_FALSE(
      userPreferences().getBool("Preferences\\QorCore40", "QuickLayerManager", false, false));
  // The unit mode is not cut down to 1: the value in force becomes 2. The value read by get with
  // false, and the one stored for the machine, both stay 0, since this call changes the user's
  // side.
  QorCorePreferences::set(QorCorePreferences::kLegacyQdfUnitMode, 2, false, true);
  EXPECT_EQ(QorCorePreferences::get(QorCorePreferences::kLegacyQdfUnitMode, false), 0);
  EXPECT_EQ(QorCorePreferences::legacyQdfUnitMode(), 2);
  EXPECT_EQ(machinePreferences().getDword("Preferences", "LegacyQdfUnitMode", -1, false), 0);
  // Puts the value in force back to 0, so that the 5 given above does not outlast this test.
  QorCorePreferences::set(QorCorePreferences::kQuickLayerManager, 0, true, false);
}

TEST_F(QorCoreAppTest, SharedTextsLiveFromStartUpToTearDown)
{
  // The texts are plain pointers that are null until the library starts, so code that runs earlier
  // cannot use them.
  EXPECT_EQ(qorStrAll, nullptr);
  loadCore();
  ASSERT_NE(qorStrAll, nullptr);
  EXPECT_STREQ(qorStrAll, "*ALL*");
  EXPECT_STREQ(qorStrVaries, "*VARIES*");
  EXPECT_STREQ(qorKwObject, "OBject");
  EXPECT_STREQ(qorCmdGripStretch, "GRIP_STRETCH");
  // This text and the continuous one are compared with what the platform returns for its reserved
  // names, and not with a literal, so the two sources cannot drift apart.
  EXPECT_STREQ(qorStrByLayer, kydbGetReservedString(KyDb::kByLayer, true).c_str());
  EXPECT_STREQ(qorStrContinuous, kydbGetReservedString(KyDb::kContinuous, true).c_str());
  EXPECT_STREQ(qorStrEmpty, "");
  EXPECT_STREQ(qorStrCloseBrace, "}");
  // Unloading has to set the pointers back to null. A copy of one taken before this point must not
  // be used after it.
  linker()->unloadApp("QorCore40", true);
  EXPECT_EQ(qorStrAll, nullptr);
  EXPECT_EQ(qorStrByLayer, nullptr);
}

TEST_F(QorCoreAppTest, ClassificationsApplyToTheLibrarysStylesWhileItIsLoaded)
{
  QorClassificationAppliesToManager& manager = QorClassificationAppliesToManager::instance();
  loadCore();
  // The lookup has to come after loading, because the library's start-up is what makes this class
  // known by name.
  const KyRxClass* styles = kyrxFindClass("QorDbMassElemStyle");
  ASSERT_NE(styles, nullptr);
  EXPECT_TRUE(manager.appliesTo(styles));
  // Start-up has already added the class, so a second add is refused as a duplicate. A null class
  // gets an error code of its own.
  EXPECT_EQ(manager.addClass(styles), Kymo::eDuplicateKey);
  EXPECT_EQ(manager.addClass(nullptr), Kymo::eNullPtr);
  linker()->unloadApp("QorCore40", true);
  EXPECT_FALSE(manager.appliesTo(styles));
  // Tear-down took the class out already, so there is nothing left to remove and the manager
  // reports that as an error.
  EXPECT_EQ(manager.removeClass(styles), Kymo::eNotSupported);
}

std::string crashArgs()
{
  QorRegistryAccess key(HKEY_CURRENT_USER, std::string(kyrxProductKey()) + "\\MiniDump");
  return key.getString("SendAppArgs");
}

// Call this before loadCore(): the stamp is put into the value while the library starts.
void setCrashArgs(const std::string& args)
{
  QorRegistryWriteAccess(HKEY_CURRENT_USER, std::string(kyrxProductKey()) + "\\MiniDump")
      .setString("SendAppArgs", args);
}

// One crash-report argument string as found at start-up, with the beginning it should have
// afterwards.
struct CrashCase {
  const char* name;
  const char* args;
  const char* head; // what the stamped value starts with; null: left as it was
};
// In the first case the stray quote inside the subject and the blank after it are dropped, then "-
// " and the date follow. With no /SUBJECT there is nothing to stamp, and with two of them the
// value is also left alone, character for character.
const CrashCase kCrashCases[] = {
    {"quotedSubject", "/APP kymo /SUBJECT \"Crash \"report\" ",
     "/APP kymo /SUBJECT \"Crash report- "},
    // A stamp of an earlier start is replaced, not added to.
    {"stampedBefore", "/APP kymo /SUBJECT \"Crash report- Fri Jan  2 10:00:00 2026\"",
     "/APP kymo /SUBJECT \"Crash report- "},
    {"noSubject", "/APP kymo", nullptr},
    {"twoSubjects", "/SUBJECT a /SUBJECT b", nullptr},
};

class QorCrashSubjectTest : public QorCoreAppTest,
                            public ::testing::WithParamInterface<CrashCase> {};

TEST_P(QorCrashSubjectTest, StampedWithTheDateAloneOrLeftAlone)
{
  const CrashCase& c = GetParam();
  setCrashArgs(c.args);
  loadCore();
  const std::string args = crashArgs();
  if (!c.head) {
    // The whole string is compared, so even a changed blank or quote would count as a change.
    EXPECT_EQ(args, c.args);
    return;
  }
  const std::string head = c.head;
  // A fatal check, because the substr() below throws when the value is shorter than the expected
  // head.
  ASSERT_EQ(args.substr(0, head.size()), head) << args;
  // The date in the run-time library's form, no line end, and nothing of the user.
  const std::string stamp = args.substr(head.size());
  // The date form has a fixed width: "Mon Dec 14 09:00:00 2026" is 24 characters, and the closing
  // quote makes 25. A stamp added to an older one, or a user name beside it, would make the value
  // longer.
  EXPECT_EQ(stamp.size(), std::string("Mon Dec 14 09:00:00 2026\"").size()) << stamp;
  EXPECT_EQ(stamp.back(), '"');
  // The run-time library's date text ends with a line feed, which has to be cut off before the
  // closing quote is added.
  EXPECT_EQ(stamp.find('\n'), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorCrashSubjectTest, ::testing::ValuesIn(kCrashCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCoreAppTest, DisplayRepresentationsOfKnownClassesAreRegistered)
{
  // The installation fills the machine-wide key.
  const std::string reps = familyKey() + "\\QorCore40\\DisplayRepresentations\\";
  // Opening a key for writing creates it. QorDbNotLoadedRep names a class that the loaded modules
  // do not have; its key must be passed over without upsetting the others.
  for (const char* key :
       {"QorDbDispRep\\Plan", "QorDbDispRep\\Model", "QorDbDispRepSet", "QorDbNotLoadedRep\\Plan"})
    ASSERT_TRUE(QorRegistryWriteAccess(HKEY_LOCAL_MACHINE, reps + key).isOpen());
  loadCore();
  const KyRxClass* rep = kyrxFindClass("QorDbDispRep");

  const KyRxClass* set = kyrxFindClass("QorDbDispRepSet");
  EXPECT_EQ(QorDispRepMgr::registrationCount(rep), 1);
  // Each subkey of a class names a display set in which it is shown by default. QorDbDispRep has
  // the subkeys Plan and Model, so it counts once in each of them.
  EXPECT_EQ(QorDispRepMgr::defaultSetCount("Model", rep), 1);
  EXPECT_EQ(QorDispRepMgr::defaultSetCount("Plan", rep), 1);
  EXPECT_EQ(QorDispRepMgr::registrationCount(set), 1);
  // QorDbDispRepSet was given a key without subkeys, so it is registered and yet belongs to no
  // default set.
  EXPECT_EQ(QorDispRepMgr::defaultSetCount("Model", set), 0);
  // Only classes the key names register: the installation's own joined them.
  for (const auto& [cls, categories] : qorCoreApp()->dispRepRegistrations())
    EXPECT_TRUE(QorRegistryAccess(HKEY_LOCAL_MACHINE, reps + cls->name()).isOpen()) << cls->name();
  EXPECT_TRUE(qorCoreApp()->dispRepRegistrations().contains(rep));
  EXPECT_TRUE(qorCoreApp()->dispRepRegistrations().contains(set));
  // Unloading must withdraw the registrations; otherwise the manager would go on listing classes
  // whose module has gone.
  linker()->unloadApp("QorCore40", true);
  EXPECT_EQ(QorDispRepMgr::registrationCount(rep), 0);
}

// A machine the library was never installed on gets the installation's list:
// the true-colour polygon view is known, yet no standard set shows it.
TEST_F(QorCoreAppTest, TheInstallationKnowsTheTrueColourPolygonViewInNoSet)
{
  // No keys are planted first, so the library starts from empty settings and writes its own list
  // before it registers from it.
  loadCore();
  const KyRxClass* model = kyrxFindClass("QorDbDispRepPolygonModel");
  const KyRxClass* colours = kyrxFindClass("QorDbDispRepPolygonTrueColour");
  ASSERT_TRUE(model && colours);
  // An ordinary view is checked as well, so that the zeros below cannot come merely from sets that
  // were not filled at all.
  EXPECT_EQ(QorDispRepMgr::defaultSetCount("Plan", model), 1);
  EXPECT_EQ(QorDispRepMgr::registrationCount(colours), 1);
  for (const char* set : {"Plan", "Model"})
    EXPECT_EQ(QorDispRepMgr::defaultSetCount(set, colours), 0) << set;
  linker()->unloadApp("QorCore40", true);
}

// Settings left by an earlier release: what the key held, what the list of
// written entries held (null: a release that kept no list), what must be
// there after the library starts and what must not.
struct EarlierSettingsCase {
  const char* name;
  // Paths below DisplayRepresentations: a class alone, or a class and one of its sets.
  std::vector<const char*> keys;
  // Entries are separated by semicolons and written in the same form as the keys. An entry that is
  // listed here but has no key is one the user has removed.
  const char* installed;
  // Only the keys named here are checked; others that the library writes do not affect the result.
  std::vector<const char*> present, absent;
};

// The rule is that an entry is written if the list does not name it, and stays out if the list
// names it but its key is gone. So Slice\\Plan, listed and missing, is not brought back, while
// Camera, not listed, is added. In the last case the list names the Camera class alone; its sets
// are new, yet they stay out with their class. The plain Plan and Model sets of the clip volume
// result are the exception, being removed even where the user had them, while a set such as MySet
// survives.
const EarlierSettingsCase kEarlierSettingsCases[] = {
    {"freshMachineGetsEverything",
     {},
     nullptr,
     {"QorDbDispRepMassElemModel\\Model", "QorDbDispRepCamera\\Plan",
      "QorDbDispRepPolygonTrueColour", "QorDbDispRepClipVolResSubDiv\\Model",
      "QorDbDispRepClipVolResult"},
     {"QorDbDispRepClipVolResult\\Model"}},
    {"releaseWithoutAListGetsTheNewKindsAndKeepsTheUsersSet",
     {"QorDbDispRepMassElemModel\\Model", "QorDbDispRepMassElemModel\\MySet"},
     nullptr,
     {"QorDbDispRepMassElemModel\\MySet", "QorDbDispRepCamera\\Model", "QorDbDispRepSlice\\Plan"},
     {}},
    {"aSetTheUserTookOutStaysOut",
     {"QorDbDispRepSlice\\Model"},
     "QorDbDispRepSlice;QorDbDispRepSlice\\Plan;QorDbDispRepSlice\\Model",
     {"QorDbDispRepSlice\\Model", "QorDbDispRepCamera\\Model"},
     {"QorDbDispRepSlice\\Plan"}},
    {"resultsGoOverFromThePlainViewToTheOneByZone",
     {"QorDbDispRepClipVolResult\\Plan", "QorDbDispRepClipVolResult\\Model",
      "QorDbDispRepClipVolResSubDiv"},
     "QorDbDispRepClipVolResult;QorDbDispRepClipVolResult\\Plan;QorDbDispRepClipVolResult\\Model;"
     "QorDbDispRepClipVolResSubDiv",
     {"QorDbDispRepClipVolResSubDiv\\Plan", "QorDbDispRepClipVolResSubDiv\\Model",
      "QorDbDispRepClipVolResult"},
     {"QorDbDispRepClipVolResult\\Plan", "QorDbDispRepClipVolResult\\Model"}},
    {"releaseWithoutAListLosesThePlainResultViewToo",
     {"QorDbDispRepClipVolResult\\Model", "QorDbDispRepClipVolResult\\MySet"},
     nullptr,
     {"QorDbDispRepClipVolResult\\MySet", "QorDbDispRepClipVolResSubDiv\\Model"},
     {"QorDbDispRepClipVolResult\\Model"}},
    {"aClassTheUserTookOutStaysOutWithItsNewSets",
     {"QorDbDispRepSlice\\Model"},
     "QorDbDispRepCamera",
     {"QorDbDispRepSlice\\Plan"},
     {"QorDbDispRepCamera"}},
};

// Derives from the module fixture itself, so loadCore() here is the version that returns a bool
// and the test has to assert on it.
class QorCoreAppEarlierSettings : public QorCoreModuleTest,
                                  public ::testing::WithParamInterface<EarlierSettingsCase> {};

TEST_P(QorCoreAppEarlierSettings, NewKindsAreMergedInAndTheUsersChangesKept)
{
  const EarlierSettingsCase& c = GetParam();
  const std::string reps = familyKey() + "\\QorCore40\\DisplayRepresentations";
  for (const char* key : c.keys)
    ASSERT_TRUE(QorRegistryWriteAccess(HKEY_LOCAL_MACHINE, reps + "\\" + key).isOpen());
  // With null the value is not written at all, which stands for a release that kept no list. Keys
  // that are missing are then taken as new and not as removed by the user.
  if (c.installed) {
    ASSERT_TRUE(
        QorRegistryWriteAccess(HKEY_LOCAL_MACHINE, reps).setString("Installed", c.installed));
  }
  ASSERT_TRUE(loadCore()) << mOutput.take();
  for (const char* key : c.present)
    EXPECT_TRUE(QorRegistryAccess(HKEY_LOCAL_MACHINE, reps + "\\" + key).isOpen()) << key;
  for (const char* key : c.absent)
    EXPECT_FALSE(QorRegistryAccess(HKEY_LOCAL_MACHINE, reps + "\\" + key).isOpen()) << key;
  // What the settings show now, the library registers: the new kinds draw.
  if (const KyRxClass* camera = kyrxFindClass("QorDbDispRepCamera")) {
    // The expected count follows the key as it stands after start-up: 1 where Camera\\Model was
    // merged in, and 0 in the case where the user had taken the class out.
    EXPECT_EQ(QorDispRepMgr::defaultSetCount("Model", camera),
              QorRegistryAccess(HKEY_LOCAL_MACHINE, reps + "\\QorDbDispRepCamera\\Model").isOpen()
                  ? 1
                  : 0);
  }
  // The list names all that is written now, so the next start writes nothing.
  const std::string listed = QorRegistryAccess(HKEY_LOCAL_MACHINE, reps).getString("Installed");
  // The semicolon makes the first search match the class's own entry and not just a set such as
  // QorDbDispRepCamera\\Plan. The entry must be listed even when the user removed the class, or
  // the next start would take it as new.
  for (const char* entry : {"QorDbDispRepCamera;", "QorDbDispRepPolygonTrueColour"})
    EXPECT_NE(listed.find(entry), std::string::npos) << listed;
  linker()->unloadApp("QorCore40", true);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorCoreAppEarlierSettings,
                         ::testing::ValuesIn(kEarlierSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A module of the family that records the set-up hooks it receives.
class QorSetUpProbe : public QorAppOvx {
public:
  // Joins the list of applications on construction and leaves it on destruction, so a probe on the
  // stack receives hooks from its declaration to the end of the scope. Events meant to go
  // unrecorded must come before it.
  QorSetUpProbe() : QorAppOvx("QorSetUpProbe", nullptr, nullptr, "none") { qorAddApp(this); }
  ~QorSetUpProbe() override { qorRemoveApp(this); }
  void beginDatabaseSetUp(KyDbDatabase*, const std::vector<KyDbDatabase*>&, bool,
                          bool afterRead) override
  {
    calls += afterRead ? "begin(read) " : "begin ";
  }
  // The occasion tells why a drawing is set up. The tests below see 0 for the drawing itself, 1
  // for one just read, 2 for a loaded reference reached from its host, 3 and 4 for the two passes
  // after attaching, and 5 for a restored reference.
  void setUpXrefDatabase(KyDbDatabase* database, int occasion, KyDbObjectIdArray& work) override
  {
    calls += "xref" + std::to_string(occasion) + " ";
    // Acts as a module that has changed these objects: what a hook adds to the work list is what
    // the pass then considers for regeneration.
    work.insert(work.end(), changed.begin(), changed.end());
    databases.push_back(database);
    // Copied while the hook runs, because the map is empty again once the pass is over. Each call
    // replaces the copy, so the one from the last drawing remains.
    nested = QorCoreServices::instance()->xrefDatabases();
  }
  void endDatabaseSetUp(KyDbDatabase*, const std::vector<KyDbDatabase*>&, bool, bool,
                        KyDbObjectIdArray&) override
  {
    calls += "end ";
  }
  void finishDatabaseSetUp(KyDbDatabase*, const std::vector<KyDbDatabase*>&, bool, bool,
                           KyDbObjectIdArray&) override
  {
    // Ends the text without a blank, so one full pass reads "begin xref0 end finish". Clear the
    // text before checking another pass.
    calls += "finish";
  }
  std::string calls;
  KyDbObjectIdArray changed;
  /// The drawings set up, and the nested-reference map the hooks saw.
  std::vector<KyDbDatabase*> databases;
  std::map<KyDbObjectId, KyDbDatabase*> nested;
};

// The block takes over the entity, so callers keep the id and not a pointer. The guard closes the
// block on return, which lets the next call open it for writing again.
KyDbObjectId append(KyDbObjectId blockId, std::unique_ptr<KyDbEntity> entity)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(block->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
  return id;
}

KyDbObjectId addBlock(KyDbDatabase& db, const char* name)
{
  KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
  auto block = std::make_unique<KyDbBlockTableRecord>();
  block->setName(name);
  KyDbObjectId id;
  // EXPECT and not ASSERT, since the function returns a value. On failure the caller goes on with
  // whatever id it was given.
  EXPECT_EQ(blocks->add(std::move(block), id), Kymo::eOk);
  return id;
}

std::unique_ptr<KyDbLine> line()
{
  return std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
}

TEST_F(QorCoreAppTest, SetUpPassRunsEveryHookAndRegeneratesWhereTheChangeShows)
{
  loadCore();
  KyDbDatabase db;
  const KyDbObjectId door = addBlock(db, "Door");
  // This line lives in the definition of Door and appears in the drawing only through the
  // reference placed next.
  const KyDbObjectId inBlock = append(door, line());
  const KyDbObjectId shown =
      append(db.modelSpaceId(), std::make_unique<KyDbBlockReference>(KyGePoint3d(), door));
  const KyDbObjectId inModel = append(db.modelSpaceId(), line());
  // Empties the queue of anything the building of the drawing put there, so that later reads show
  // the work of the pass alone.
  db.takeRegenQueue();

  QorSetUpProbe probe;
  probe.changed = {inBlock, inModel};
  setUpDatabase(&db, false);
  EXPECT_EQ(probe.calls, "begin xref0 end finish");
  // The block's entity shows through its reference in the layout.
  EXPECT_EQ(db.takeRegenQueue(), (KyDbObjectIdArray{inModel, shown}));
  EXPECT_TRUE(QorCoreServices::instance()->databaseData(&db)->isSetUp());

  // A graphics system with a model of the drawing redraws the block's entity itself.
  db.setGraphicsSystemModel(true);
  setUpDatabase(&db, false);
  EXPECT_EQ(db.takeRegenQueue(), (KyDbObjectIdArray{inModel, shown, inBlock}));

  // Just read: the hooks hear so, and nothing is queued.
  probe.calls.clear();
  // The probe still hands in its two changed objects, so the empty queue shows that the pass drops
  // them for a drawing just read.
  setUpDatabase(&db, true);
  EXPECT_EQ(probe.calls, "begin(read) xref1 end finish");
  EXPECT_TRUE(db.takeRegenQueue().empty());
}

KyDbObjectId blockNamed(const KyDbDatabase* db, const char* name)
{
  KyDbOpenGuard<KyDbBlockTable> blocks(db->blockTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId id;
  blocks->getAt(name, id);
  return id;
}

KyDbDatabase* shownBy(KyDbObjectId blockId)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead);
  // A block that cannot be opened gives null, so a wrong id ends at the caller's ASSERT_NE and not
  // in a null dereference.
  return block ? block->xrefDatabase() : nullptr;
}

TEST_F(QorCoreAppTest, SetUpPassReachesLoadedReferencesAndTheOnesTheyCarry)
{
  loadCore();
  const std::string inner = mRegistry.path() + "/inner.qdf";
  const std::string middle = mRegistry.path() + "/middle.qdf";
  {
    KyDbDatabase drawing;
    // The one object of the family in the inner drawing; the count of 1 further down refers to it.
    append(drawing.modelSpaceId(), std::make_unique<QorDbGeo>());
    ASSERT_EQ(drawing.saveAs(inner), Kymo::eOk);
  }
  {
    KyDbDatabase drawing;
    KyDbObjectId carried;
    // Each file has to be saved before another drawing can attach it, hence the order inner,
    // middle, host.
    ASSERT_EQ(drawing.attachXref(carried, inner, "Inner"), Kymo::eOk);
    append(drawing.modelSpaceId(), std::make_unique<KyDbBlockReference>(KyGePoint3d(), carried));
    ASSERT_EQ(drawing.saveAs(middle), Kymo::eOk);
  }
  KyDbDatabase host;
  KyDbObjectId xref;
  ASSERT_EQ(host.attachXref(xref, middle, "Middle"), Kymo::eOk);
  KyDbDatabase* middleDb = shownBy(xref);
  ASSERT_NE(middleDb, nullptr);
  // The inner drawing is known by two blocks: "Inner" in the middle drawing's own table, and the
  // host's copy, named "Middle|Inner" after the reference that carries it.
  const KyDbObjectId ownInner = blockNamed(middleDb, "Inner");
  KyDbDatabase* innerDb = shownBy(ownInner);
  ASSERT_NE(innerDb, nullptr);
  const KyDbObjectId carried = blockNamed(&host, "Middle|Inner");
  KyDbObjectIdArray family;
  QorObjRelGraph::ofDatabase(innerDb)->getObjectsOfClass(QorDbEntity::desc(), family, false);
  EXPECT_EQ(family.size(), 1u) << "the family's objects of the inner drawing are read";

  QorSetUpProbe probe;
  setUpDatabase(&host, false);
  EXPECT_EQ(probe.calls, "begin xref0 xref2 xref2 end finish");
  // The host comes first, then the reference it attaches, then the one carried by that reference.
  EXPECT_EQ(probe.databases, (std::vector<KyDbDatabase*>{&host, middleDb, innerDb}));
  // The command module names the blocks of carried references from its own
  // table, which nothing has filled here: only the host's blocks are known.
  EXPECT_EQ(probe.nested,
            (std::map<KyDbObjectId, KyDbDatabase*>{{xref, middleDb}, {carried, innerDb}}));
  EXPECT_TRUE(QorCoreServices::instance()->xrefDatabases().empty()) << "only while the pass runs";
  {
    // The library's own editor services match the carrying drawing's blocks by name:
    // the inner drawing is known by the host's copy of its block and by the block
    // of the drawing that carries it.
    QorAppEditorServices own;
    // atPut returns the entry it replaces, which is kept so that it can be put back. After each
    // swap QorCoreServices is told to forget the services just replaced; without that it could go
    // on using the earlier ones.
    KyRxObject* commandModules = kyrxServiceDictionary()->atPut(qorEditorServicesName(), &own);
    QorCoreServices::forgetEditorServices(QorAppEditorServices::cast(commandModules));
    setUpDatabase(&host, false);
    // Has to happen before the block ends: the replacement lives on the stack, and the dictionary
    // would otherwise keep a pointer to a destroyed object.
    kyrxServiceDictionary()->atPut(qorEditorServicesName(), commandModules);
    QorCoreServices::forgetEditorServices(&own);
  }
  EXPECT_EQ(probe.nested, (std::map<KyDbObjectId, KyDbDatabase*>{
                              {xref, middleDb}, {carried, innerDb}, {ownInner, innerDb}}));

  ASSERT_EQ(host.unloadXrefs({xref}), Kymo::eOk);
  probe.calls.clear();
  setUpDatabase(&host, false);
  EXPECT_EQ(probe.calls, "begin xref0 end finish") << "unloaded references are left out";
}

TEST_F(QorCoreAppTest, DrawingLoadSetsUpOnlyADrawingNotSetUpYet)
{
  loadCore();
  KyDbDatabase db;
  // The message carries no drawing, as its argument is null, so the handler turns to the working
  // database.
  hostApplicationServices()->setWorkingDatabase(&db);
  QorSetUpProbe probe;
  EXPECT_EQ(qorCoreApp()->messageHandler(KyRx::kLoadDwgMsg, nullptr), 0);
  EXPECT_EQ(probe.calls, "begin xref0 end finish");
  probe.calls.clear();
  // The first message marked the drawing as set up, so the second one runs no hook.
  EXPECT_EQ(qorCoreApp()->messageHandler(KyRx::kLoadDwgMsg, nullptr), 0);
  EXPECT_EQ(probe.calls, "");
  // The drawing is about to go out of scope and must not remain the working one.
  hostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST_F(QorCoreAppTest, ReferenceEventsSetUpTheListedDrawingsOnly)
{
  loadCore();
  KyDbDatabase host, xref;
  QorSetUpProbe probe;
  // The null entry stands for a reference without a drawing. The expected texts hold one xref call
  // each, so it is skipped and does not stop the pass.
  const std::vector<KyDbDatabase*> listed = {&xref, nullptr};
  struct Case {
    const char* name;
    std::function<void()> pass;
    const char* calls;
  };
  const Case cases[] = {
      {"attached", [&] { setUpXrefDatabases(&host, listed, false); }, "begin xref3 end finish"},
      {"second", [&] { setUpXrefDatabases(&host, listed, true); }, "begin xref4 end finish"},
      {"restored", [&] { setUpRestoredXrefDatabases(&host, listed); }, "begin xref5 end finish"},
      {"noDrawing", [&] { setUpXrefDatabases(nullptr, listed, false); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probe.calls.clear();
    // The last case passes no host, and then not even the begin hook runs.
    c.pass();
    EXPECT_EQ(probe.calls, c.calls);
  }
  // The host drawing itself is not marked set up by a reference event.
  EXPECT_FALSE(QorCoreServices::instance()->databaseData(&host)->isSetUp());
}

TEST_F(QorCoreAppTest, ReadingADrawingSetsItUpAsJustRead)
{
  loadCore();
  const auto file = (std::filesystem::path(mRegistry.path()) / "read.qdf").string();
  {
    KyDbDatabase written;
    ASSERT_EQ(written.saveAs(file), Kymo::eOk);
  }
  QorSetUpProbe probe;
  KyDbDatabase db(false);
  // A read that fails must leave the hooks alone, since there is no new content to set up. The
  // same database is then used for the read that succeeds.
  EXPECT_EQ(qorReadDrawingFile(&db, mRegistry.path() + "/missing.qdf"), Kymo::eFileNotFound);
  EXPECT_EQ(probe.calls, "");
  EXPECT_EQ(qorReadDrawingFile(&db, file), Kymo::eOk);
  EXPECT_EQ(probe.calls, "begin(read) xref1 end finish");
  EXPECT_EQ(qorReadDrawingFile(nullptr, file), Kymo::eNullPtr);
}

// A grip sampler left in the drawing by an editing session, kept as a proxy
// because its module is not loaded.
std::unique_ptr<KyDbProxyEntity> gripSampler()
{
  auto proxy = std::make_unique<KyDbProxyEntity>();
  // The object's own class is just the proxy, so the original class recorded here is what tells
  // the set-up pass that it is a grip sampler.
  proxy->setOriginalClass({"QorDbGripSampler", "QOR_GRIP_SAMPLER", "QorCore40", 1});
  return proxy;
}

KyDbObjectId addDispReps(KyDbDatabase& db)
{
  KyDbOpenGuard<KyDbDictionary> named(db.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
  KyDbObjectId repsId;
  // The entry is made new, so call this once for a drawing; the id returned is what addDispRep
  // needs.
  EXPECT_EQ(named->setAt("QOR_DISP_REPS", std::make_unique<KyDbDictionary>(), repsId), Kymo::eOk);
  return repsId;
}

KyDbObjectId addDispRep(KyDbObjectId repsId, const char* key, std::unique_ptr<KyDbObject> rep)
{
  KyDbOpenGuard<KyDbDictionary> reps(repsId, KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(reps->setAt(key, std::move(rep), id), Kymo::eOk);
  return id;
}

std::vector<std::string> dispRepKeys(KyDbDatabase& db)
{
  std::vector<std::string> keys;
  KyDbDictionary* reps = qorOpenNamedDictionary("QOR_DISP_REPS", &db);
  EXPECT_NE(reps, nullptr);
  if (!reps)
    return keys;
  for (const auto& [key, id] : reps->entries())
    keys.push_back(key);
  // The dictionary is a bare pointer with no guard to close it. Left open, it would be in the way
  // of the next set-up pass, which has to change it.
  reps->close();
  return keys;
}

TEST_F(QorCoreAppTest, GripSamplersGoWhenTheDrawingItselfIsSetUp)
{
  loadCore();
  KyDbDatabase db;
  const KyDbObjectId sampler = append(db.modelSpaceId(), gripSampler());
  const KyDbObjectId kept = append(db.modelSpaceId(), line());
  auto samplerRep = std::make_unique<KyDbProxyObject>();
  samplerRep->setOriginalClass({"QorDbDispRepGripSampler", "QOR_DISP_REP_GRIP_SAMPLER", "", 1});
  const KyDbObjectId reps = addDispReps(db);
  addDispRep(reps, "QorDbDispRep", std::make_unique<QorDbDispRep>());
  const KyDbObjectId samplerRepId = addDispRep(reps, "Sampler", std::move(samplerRep));
  auto erased = [](KyDbObjectId id) {
    // The last argument allows erased objects to be opened. Without it an erased object could not
    // be told from one that fails to open.
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead, true);
    return object && object->isErased();
  };
  setUpDatabase(&db, true);
  EXPECT_FALSE(erased(sampler)); // just read: occasion 1 leaves them
  EXPECT_EQ(dispRepKeys(db).size(), 2u);
  // The same drawing again, now on occasion 0: the sampler entity goes, and so does its
  // representation together with its dictionary entry, while the ordinary line stays.
  setUpDatabase(&db, false);
  EXPECT_TRUE(erased(sampler));
  EXPECT_FALSE(erased(kept));
  EXPECT_TRUE(erased(samplerRepId));
  EXPECT_EQ(dispRepKeys(db), std::vector<std::string>{"QorDbDispRep"});
}

TEST_F(QorCoreAppTest, SetUpGivesMisnamedRepresentationsTheirOwnKeys)
{
  loadCore();
  KyDbDatabase db;
  const KyDbObjectId reps = addDispReps(db);
  addDispRep(reps, "QorDbDispRep", std::make_unique<QorDbDispRep>());
  // Its own key, QorDbDispRep, is already taken by the first entry, so the pass has to add a
  // suffix and files it as "QorDbDispRep$1".
  addDispRep(reps, "Renamed", std::make_unique<QorDbDispRep>());
  setUpDatabase(&db, false);
  EXPECT_EQ(dispRepKeys(db), (std::vector<std::string>{"QorDbDispRep", "QorDbDispRep$1"}));
}

} // namespace
