// QorClassificationTest.cpp - classification systems and their
// classifications, the classes they apply to, their filing, and the managers
// that keep a system per drawing for an application class.
#include <gtest/gtest.h>

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorClassificationManager.h"
#include "QorClassificationTestEnv.h"
#include "QorCoreServices.h"
#include "QorDbClassificationDef.h"
#include "QorDbMassElemStyle.h"
#include "QorDbPolygon.h"
#include "QorDesc.h"
#include "QorObjReferenceMap.h"
#include "QorTextUtils.h"

// Runs classification systems through a test drawing: fixture helpers put systems and styles into
// their dictionaries and hand back ids, and the tests reopen those ids to check the outcome.
// Systems that need no drawing are built on the stack and tested alone, while filing tests write
// one object to a memory filer and read it into a fresh one. The manager tests add a registered
// manager to the shared executive and remove it afterwards, so they depend on the services set up
// by the environment registered here. Objects are held by open guards, and inner scopes or
// explicit closes end a write before the same object is opened again.
const auto* const gServices = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorClassificationTest", QOR_CORE_TEXTS));

// Creates a system record under the given name and adds the classifications in the order passed,
// so list index i matches element i of the vector. Checks use EXPECT because an ASSERT cannot be
// used in a function that returns a value.
KyDbObjectId QorClassificationTest::addSystem(const char* name,
                                              const std::vector<std::string>& classifications)
{
  QorDictClassificationSystemDef systems(&mDb);
  EXPECT_TRUE(systems.isValid());
  KyDbObjectId id;
  EXPECT_EQ(systems.setAt(name, systems.createRecord(), &id), Kymo::eOk);
  // The system is opened only after setAt has placed it in the drawing, because addClassification
  // refuses a system that is outside one. The guard closes it on return, leaving callers free to
  // open it in whatever mode they need.
  KyDbOpenGuard<QorDbClassificationSystemDef> system(id, KyDbOpenMode::eForWrite);
  for (const std::string& classification : classifications) {
    KyDbObjectId added;
    EXPECT_EQ(system->addClassification(classification.c_str(), added), Kymo::eOk);
  }
  return id;
}

// Looks a classification up by name within one system. The result is a null id both when the
// system cannot be opened and when the name is not listed.
KyDbObjectId QorClassificationTest::classificationOf(KyDbObjectId systemId, const char* name)
{
  KyDbOpenGuard<QorDbClassificationSystemDef> system(systemId, KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (system)
    system->findClassification(name, id);
  return id;
}

// Builds a mass element style that carries the given classification ids. They are attached while
// the record is still owned here; setAt then takes the record over, so the raw style pointer is
// not used after that call.
KyDbObjectId QorClassificationTest::addStyle(const char* name,
                                             const KyDbObjectIdArray& classifications)
{
  QorDictMassElemStyle styles(&mDb);
  EXPECT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  auto* style = QorDbDictRecord::cast(record.get());
  for (KyDbObjectId id : classifications)
    EXPECT_EQ(style->recordImp()->addClassificationId(id), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
  return id;
}

KyDbObjectIdArray QorClassificationTest::classificationsOfStyle(KyDbObjectId styleId)
{
  KyDbOpenGuard<QorDbDictRecord> style(styleId, KyDbOpenMode::eForRead);
  KyDbObjectIdArray ids;
  // The open check is part of the loop condition, so a style that cannot be opened yields an empty
  // list.
  for (int i = 0; style && i < style->recordImp()->classificationCount(); ++i)
    ids.push_back(style->recordImp()->classificationIdAt(i));
  return ids;
}

// Reads the names in list order. A classification that cannot be opened still contributes an empty
// string, so the result has one element per listed id and positions stay comparable; a system that
// cannot be opened gives an empty vector.
std::vector<std::string> QorClassificationTest::namesOf(KyDbObjectId systemId)
{
  KyDbOpenGuard<QorDbClassificationSystemDef> system(systemId, KyDbOpenMode::eForRead);
  std::vector<std::string> names;
  for (int i = 0; system && i < system->classificationCount(); ++i) {
    KyDbOpenGuard<QorDbClassificationDef> classification(system->classificationIdAt(i),
                                                         KyDbOpenMode::eForRead);
    std::string name;
    if (classification)
      classification->getEntryName(name);
    names.push_back(name);
  }
  return names;
}

namespace {

TEST_F(QorClassificationTest, ClassificationsAreNamedRecordsOfTheirSystemInOrderOfAddition)
{
  const KyDbObjectId fire = addSystem("Fire", {"30", "60", "90"});
  EXPECT_EQ(namesOf(fire), (std::vector<std::string>{"30", "60", "90"}));
  QorDbClassificationDef* sixty = nullptr;
  // The open function fills a raw pointer instead of a guard, so this test has to call close()
  // itself once it has finished with the classification.
  ASSERT_EQ(openClassificationDef(sixty, classificationOf(fire, "60"), KyDbOpenMode::eForWrite),
            Kymo::eOk);
  EXPECT_EQ(sixty->systemDefId(), fire);
  std::string name, systemName, shown;
  EXPECT_EQ(sixty->getNames(name, systemName), Kymo::eOk);
  EXPECT_EQ(name, "60");
  EXPECT_EQ(systemName, "Fire");
  EXPECT_EQ(sixty->displayName(shown), Kymo::eOk);
  EXPECT_EQ(shown, "60");
  // The display name depends on the description: without one it is the bare name \"60\", with one
  // the description follows in parentheses.
  sixty->imp()->setDescription("one hour");
  EXPECT_EQ(sixty->displayName(shown), Kymo::eOk);
  EXPECT_EQ(shown, "60 (one hour)");
  sixty->close();

  QorDbClassificationSystemDef* asSystem = nullptr;
  // A valid id of the wrong class and a null id are told apart: the first gives
  // eNotThatKindOfClass, the second eNullObjectId.
  EXPECT_EQ(
      openClassificationSystemDef(asSystem, classificationOf(fire, "30"), KyDbOpenMode::eForRead),
      Kymo::eNotThatKindOfClass);
  EXPECT_EQ(openClassificationSystemDef(asSystem, KyDbObjectId(), KyDbOpenMode::eForRead),
            Kymo::eNullObjectId);
}

TEST_F(QorClassificationTest, ATakenNameIsRefusedWithANullIdAndTheListKept)
{
  const KyDbObjectId fire = addSystem("Fire", {"30"});
  KyDbOpenGuard<QorDbClassificationSystemDef> system(fire, KyDbOpenMode::eForWrite);
  KyDbObjectId id = classificationOf(fire, "30");
  EXPECT_EQ(system->addClassification("30", id), Kymo::eDuplicateKey);
  // A refused add does not hand back the id of the classification that already has the name. A
  // caller who wants that id has to use findClassification.
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(system->classificationCount(), 1);
}

TEST_F(QorClassificationTest, ASystemOutsideTheDrawingTakesNoClassifications)
{
  // This system lives on the stack and was never put into a dictionary, so it has no drawing in
  // which to create classification records. Both adding and removing report eInvalidInput.
  QorDbClassificationSystemDef loose;
  KyDbObjectId id;
  EXPECT_EQ(loose.addClassification("30", id), Kymo::eInvalidInput);
  EXPECT_EQ(loose.removeClassificationAt(0), Kymo::eInvalidInput);
  EXPECT_EQ(loose.classificationCount(), 0);
}

TEST_F(QorClassificationTest, FindingIgnoresLetterCaseAsTheDictionaryDoes)
{
  const KyDbObjectId security = addSystem("Security", {"Public", "Restricted"});
  KyDbOpenGuard<QorDbClassificationSystemDef> system(security, KyDbOpenMode::eForRead);
  KyDbObjectId found;
  EXPECT_EQ(system->findClassification("restricted", found), Kymo::eOk);
  EXPECT_EQ(found, system->classificationIdAt(1));
  // A failed search also sets the id to null, so the match from the search before it does not
  // linger in the variable.
  EXPECT_EQ(system->findClassification("Secret", found), Kymo::eKeyNotFound);
  EXPECT_TRUE(found.isNull());

  // Starting from null means the id compared below can only have been supplied by
  // findClassificationByName, which reports through a bool where the member function returns a
  // status.
  found = KyDbObjectId();
  EXPECT_TRUE(findClassificationByName(*system, "RESTRICTED", found));
  EXPECT_EQ(found, system->classificationIdAt(1));
  EXPECT_FALSE(findClassificationByName(*system, "Secret", found));
  KyDbOpenGuard<QorDbClassificationSystemDef> bare(addSystem("Bare"), KyDbOpenMode::eForRead);
  EXPECT_FALSE(findClassificationByName(*bare, "Public", found));
}

TEST_F(QorClassificationTest, RemovingAClassificationErasesItAndDropsItsEntry)
{
  const KyDbObjectId fire = addSystem("Fire", {"30", "60", "90"});
  const KyDbObjectId sixty = classificationOf(fire, "60");
  {
    KyDbOpenGuard<QorDbClassificationSystemDef> system(fire, KyDbOpenMode::eForWrite);
    EXPECT_EQ(system->removeClassification(sixty), Kymo::eOk);
    // The first call already took the id off the list, so the same id is now a stranger to the
    // system. Index 5 fails in the same way, since only two entries remain.
    EXPECT_EQ(system->removeClassification(sixty), Kymo::eInvalidInput);
    EXPECT_EQ(system->removeClassificationAt(5), Kymo::eInvalidInput);
    KyDbObjectId found;
    EXPECT_FALSE(findClassificationByName(*system, "60", found));
  }
  // Removal goes further than unlisting: the classification object itself is erased, so ids held
  // elsewhere now point to an erased object.
  EXPECT_TRUE(sixty.isErased());
  EXPECT_EQ(namesOf(fire), (std::vector<std::string>{"30", "90"}));
  {
    KyDbOpenGuard<QorDbClassificationSystemDef> system(fire, KyDbOpenMode::eForWrite);
    // After \"60\" is gone the list is {\"30\", \"90\"}, so index 0 removes \"30\" and \"90\"
    // moves to the front.
    EXPECT_EQ(system->removeClassificationAt(0), Kymo::eOk);
  }
  EXPECT_EQ(namesOf(fire), (std::vector<std::string>{"90"}));
}

TEST_F(QorClassificationTest, RenamingKeepsTheIdAndRefusesTakenNamesAndStrangers)
{
  const KyDbObjectId fire = addSystem("Fire", {"30", "60"});
  // This id is valid but belongs to a different system, which makes it the stranger that the
  // rename below must refuse.
  const KyDbObjectId other = classificationOf(addSystem("Other", {"X"}), "X");
  const KyDbObjectId thirty = classificationOf(fire, "30");
  KyDbOpenGuard<QorDbClassificationSystemDef> system(fire, KyDbOpenMode::eForWrite);
  // A rename to a taken name reports eInvalidInput, whereas adding a taken name reports
  // eDuplicateKey.
  EXPECT_EQ(system->renameClassification(thirty, "60"), Kymo::eInvalidInput);
  EXPECT_EQ(system->renameClassification(other, "Y"), Kymo::eInvalidInput);
  EXPECT_EQ(system->renameClassification(thirty, "45"), Kymo::eOk);
  // The write open has to end here, because namesOf and classificationOf open the same system for
  // read.
  system.close();
  EXPECT_EQ(namesOf(fire), (std::vector<std::string>{"45", "60"}));
  // The new name leads to the old id, and the entry kept its place in the list, so references held
  // by id survive a rename.
  EXPECT_EQ(classificationOf(fire, "45"), thirty);
}

// One row of the appliesToAll table: the first two values after the name configure the system, the
// next two are the arguments of the call.
struct AppliesCase {
  // Becomes the suffix of the generated test name, so it must be unique within the table and
  // contain only characters that googletest accepts there.
  const char* name;
  std::vector<std::string> classNames;
  bool allClasses;
  std::vector<std::string> asked;
  // Matters when the asked list is empty. With the all-classes flag set, an empty list gives false
  // when names are not required and true when they are; without the flag it gives false even when
  // they are.
  bool requireNames;
  bool expected;
};

class QorClassificationAppliesTest : public QorClassificationTest,
                                     public ::testing::WithParamInterface<AppliesCase> {};

TEST_P(QorClassificationAppliesTest, AppliesToAll)
{
  const AppliesCase& c = GetParam();
  QorDbClassificationSystemDef system;
  system.setAppliesToClassNames(c.classNames);
  system.setAppliesToAllClasses(c.allClasses);
  EXPECT_EQ(system.appliesToAll(c.asked, c.requireNames), c.expected);
}

// A non-empty ask succeeds only if each asked name is listed, whatever the order or letter case,
// or if the all-classes flag is set. Asking for the mass element and polygon styles when only the
// first is listed gives false, as the OneNameMissing row shows.
const AppliesCase kAppliesCases[] = {
    {"NoNamesAppliesToNothing", {}, false, {"QorDbMassElemStyle"}, false, false},
    {"ListedName", {"QorDbMassElemStyle"}, false, {"QorDbMassElemStyle"}, false, true},
    {"ListedNameInOtherCase", {"QorDbMassElemStyle"}, false, {"qordbmasselemstyle"}, false, true},
    {"OneNameMissing",
     {"QorDbMassElemStyle"},
     false,
     {"QorDbMassElemStyle", "QorDbPolygonStyle"},
     false,
     false},
    {"EveryNameListed",
     {"QorDbPolygonStyle", "QorDbMassElemStyle"},
     false,
     {"QorDbMassElemStyle", "QorDbPolygonStyle"},
     false,
     true},
    {"AllClassesIgnoresTheList", {}, true, {"Anything"}, false, true},
    {"EmptyAskWithoutRequireNames", {}, true, {}, false, false},
    {"EmptyAskRequiresAllClasses", {"QorDbMassElemStyle"}, false, {}, true, false},
    {"EmptyAskWithAllClasses", {}, true, {}, true, true},
};

// Names each instance after its row, so a failure shows the case by name instead of by index.
INSTANTIATE_TEST_SUITE_P(Cases, QorClassificationAppliesTest, ::testing::ValuesIn(kAppliesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorClassificationTest, FlagsAreSeparateBitsAndAManagedSystemHasAFixedName)
{
  QorDbClassificationSystemDef system;
  // One flag is set while the others are read, and later cleared while the managed flag is set. A
  // setter that replaced the whole flag value instead of its own bit would fail one of these
  // checks.
  system.setUserOption(true);
  EXPECT_TRUE(system.userOption());
  EXPECT_FALSE(system.isManaged());
  EXPECT_FALSE(system.appliesToAllClasses());
  EXPECT_FALSE(system.imp()->recordQuery());
  system.setManaged(true);
  // recordQuery follows the managed flag: it was false with only the user option set and turns
  // true here.
  EXPECT_TRUE(system.imp()->recordQuery());
  system.setUserOption(false);
  EXPECT_TRUE(system.isManaged());
  EXPECT_FALSE(system.userOption());
  EXPECT_EQ(system.imp()->queryStatus(0, KyDbObjectId()), 2);
}

TEST_F(QorClassificationTest, CopyingTakesTheDescriptionListsAndFlagsButNotTheName)
{
  QorImpClassificationSystemDef source;
  source.setDescription("ratings");
  source.setRecordName("Fire");
  source.appliesToClassNames() = {"QorDbMassElemStyle"};
  source.setFlag(QorImpClassificationSystemDef::kUserOption, true);
  QorImpClassificationSystemDef copy;
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  EXPECT_EQ(copy.description(), "ratings");
  // The source is named \"Fire\" but the copy's record name is empty, so whoever makes a copy has
  // to name it separately.
  EXPECT_EQ(copy.recordName(), "");
  EXPECT_EQ(copy.appliesToClassNames(), source.appliesToClassNames());
  EXPECT_TRUE(copy.hasFlag(QorImpClassificationSystemDef::kUserOption));
  QorImpClassificationDef classification;
  // The copy is refused in both directions when the two implementations are of different classes,
  // one being a system and the other a classification.
  EXPECT_EQ(copy.copyFrom(&classification), Kymo::eInvalidInput);
  EXPECT_EQ(classification.copyFrom(&source), Kymo::eInvalidInput);
}

// A copy of a drawing's system lists the same classifications, and the
// system depends on each of them.
TEST_F(QorClassificationTest, ASystemsCopyAndReferencesNameEachClassification)
{
  const KyDbObjectId fire = addSystem("Fire", {"30", "60"});
  const KyDbObjectId thirty = classificationOf(fire, "30"), sixty = classificationOf(fire, "60");
  KyDbOpenGuard<QorDbClassificationSystemDef> system(fire, KyDbOpenMode::eForWrite);
  system->setAppliesToAllClasses(true);
  QorImpClassificationSystemDef copy;
  ASSERT_EQ(copy.copyFrom(system->imp()), Kymo::eOk);
  ASSERT_EQ(copy.classificationIds().size(), 2u);
  // The copy holds the very same ids as the source, not clones of the classifications, so both
  // lists refer to the same objects.
  EXPECT_EQ(copy.classificationIds()[1], sixty);
  EXPECT_TRUE(copy.hasFlag(QorImpClassificationSystemDef::kAppliesToAllClasses));
  QorObjReferenceMap map;
  map.startCollectingNonAnchor(fire);
  system->imp()->getReferences(map);
  std::vector<KyDbObjectId> targets;
  // Only references of kind 4 are compared, so entries of another kind in the map would not
  // disturb the result. The expected order is that of the system's own list.
  for (int i = 0; i < map.length(); ++i)
    if (map.at(i)->kind() == 4)
      targets.push_back(map.at(i)->targetId());
  EXPECT_EQ(targets, (std::vector<KyDbObjectId>{thirty, sixty}));
}

TEST_F(QorClassificationTest, NativeFilingKeepsClassificationsNamesAndFlags)
{
  const KyDbObjectId fire = addSystem("Fire", {"30", "60", "90"});
  const KyDbObjectId sixty = classificationOf(fire, "60");
  {
    KyDbOpenGuard<QorDbClassificationSystemDef> system(fire, KyDbOpenMode::eForWrite);
    system->setAppliesToClassNames({"QorDbMassElemStyle", "QorDbPolygonStyle"});
    system->setManaged(true);
    // Dropping \"30\" before filing leaves {\"60\", \"90\"}, which is why the system read back
    // must have two entries with the id of \"60\" at index 0.
    system->removeClassificationAt(0);
  }
  KyDbOpenGuard<QorDbClassificationSystemDef> system(fire, KyDbOpenMode::eForRead);
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(system->qdfOutFields(&filer), Kymo::eOk);
  // Writing and reading share one filer and one position, so without the rewind the read would
  // start behind the last written field.
  filer.rewind();
  QorDbClassificationSystemDef read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_EQ(read.classificationCount(), 2);
  EXPECT_EQ(read.classificationIdAt(0), sixty);
  std::vector<std::string> names;
  read.appliesToClassNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"QorDbMassElemStyle", "QorDbPolygonStyle"}));
  EXPECT_TRUE(read.isManaged());
  EXPECT_FALSE(read.userOption());
}

TEST_F(QorClassificationTest, AWblockCloneLeavesErasedClassificationsOut)
{
  const KyDbObjectId fire = addSystem("Fire", {"30", "60"});
  {
    KyDbOpenGuard<KyDbObject> thirty(classificationOf(fire, "30"), KyDbOpenMode::eForWrite);
    // The object is erased directly instead of through removeClassification, so the system is not
    // told and still lists two ids.
    thirty->erase();
  }
  KyDbOpenGuard<QorDbClassificationSystemDef> system(fire, KyDbOpenMode::eForRead);
  ASSERT_EQ(system->classificationCount(), 2);
  // The same system is filed under both types to show that the filtering depends on the filer.
  // From two listed ids, one of them erased, the wblock clone carries 1 and the plain copy carries
  // 2.
  for (KyDb::FilerType type : {KyDb::kWblockCloneFiler, KyDb::kCopyFiler}) {
    KyDbQdfMemoryFiler filer(type, &mDb);
    ASSERT_EQ(system->qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbClassificationSystemDef read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(read.classificationCount(), type == KyDb::kWblockCloneFiler ? 1 : 2) << type;
  }
}

TEST_F(QorClassificationTest, DxfCarriesClassNamesAndFlagsButNoClassifications)
{
  const KyDbObjectId fire = addSystem("Fire", {"30"});
  {
    KyDbOpenGuard<QorDbClassificationSystemDef> system(fire, KyDbOpenMode::eForWrite);
    system->setAppliesToClassNames({"A", "B"});
    system->setAppliesToAllClasses(true);
    system->setUserOption(true);
  }
  KyDbOpenGuard<QorDbClassificationSystemDef> system(fire, KyDbOpenMode::eForRead);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(system->dxfOutFields(&filer), Kymo::eOk);
  // A second filer is built from the items the first one collected, so reading begins at the first
  // item and needs no rewind.
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, filer.items());
  QorDbClassificationSystemDef read;
  ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  std::vector<std::string> names;
  read.appliesToClassNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(read.appliesToAllClasses());
  EXPECT_TRUE(read.userOption());
  EXPECT_FALSE(read.isManaged());
  // The source has one classification, yet the list read back is empty: a DXF round trip loses the
  // links to classifications while keeping the class names and flags.
  EXPECT_EQ(read.classificationCount(), 0);
  // Writing DXF depends on the filer type. The copy filer above succeeds, but a file filer is
  // turned down with eNotImplemented.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(system->dxfOutFields(&file), Kymo::eNotImplemented);
}

TEST_F(QorClassificationTest, AClassificationReadsPastGroupsOfALaterVersion)
{
  QorDbClassificationDef classification;
  classification.imp()->setDescription("one hour");
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(classification.dxfOutFields(&filer), Kymo::eOk);
  // Works on its own copy of the items, since a group is spliced in before a new filer is built
  // from them.
  std::vector<KyDbDxfItem> items = filer.items();
  // A group a later version might add, at the end of the implementation's level.
  const auto end = std::ranges::find_if(items, [](const KyDbDxfItem& item) {
    return item.code == KyDbDxfCode::kControlString && item.asString() == "QOR_SUBOBJECT}";
  });
  ASSERT_NE(end, items.end());
  // insert places the group in front of the closing string, so it falls inside the level. The
  // reader must skip it to reach the end of the level and still return the description read
  // earlier.
  items.insert(end, KyDbDxfItem{90, std::int64_t(7)});
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  QorDbClassificationDef read;
  ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(read.imp()->description(), "one hour");
}

TEST_F(QorClassificationTest, ANewerSystemRecordIsRefused)
{
  QorDbClassificationSystemDef system;
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  // The qualified call bypasses the system's own override and files only the base record part. The
  // 41 written next therefore sits where the reader expects the system's version, and reading gets
  // through the base part before it is refused there.
  system.imp()->QorImpDictRecord::qdfOutFields(&filer);
  filer.writeInt16(41);
  filer.rewind();
  QorImpClassificationSystemDef read;
  EXPECT_EQ(read.qdfInFields(&filer), Kymo::eMakeMeProxy);
}

TEST_F(QorClassificationTest, DescriptionNamesClassesAndClassifications)
{
  const KyDbObjectId fire = addSystem("Fire", {"30", "60"});
  {
    KyDbOpenGuard<QorDbClassificationDef> sixty(classificationOf(fire, "60"),
                                                KyDbOpenMode::eForWrite);
    sixty->imp()->setDescription("one hour");
  }
  KyDbOpenGuard<QorDbClassificationSystemDef> system(fire, KyDbOpenMode::eForWrite);
  system->setAppliesToClassNames({"QorDbMassElemStyle", "NoSuchClass"});
  QorDescInfo list;
  system->imp()->describe(list);
  std::string massName;
  // The expected display name is fetched at run time, so the check does not depend on the wording
  // of the loaded texts.
  qorGetClassDisplayName(QorDbMassElemStyle::desc(), massName);
  // The label stands only on the first class row, and a class name that cannot be resolved is
  // shown as written. Classifications follow a heading row, each with its name as label and its
  // description as value, which is blank for \"30\".
  const std::vector<std::pair<std::string, std::string>> expected{{"Applies To", massName},
                                                                  {"", "NoSuchClass"},
                                                                  {"Classifications", ""},
                                                                  {"30", ""},
                                                                  {"60", "one hour"}};
  // This has to be an ASSERT, because the loop indexes expected by the list's length and would run
  // past its end if the list were longer.
  ASSERT_EQ(list.length(), int(expected.size())) << list.toText();
  for (int i = 0; i < list.length(); ++i) {
    EXPECT_EQ(list.label(i), expected[i].first) << i;
    EXPECT_EQ(list.value(i), expected[i].second) << i;
  }
  QorDescInfo bare;
  QorDbClassificationSystemDef empty;
  empty.imp()->describe(bare);
  // With nothing configured, both sections still produce a row, so an empty system is described by
  // two rows and not by an empty list.
  ASSERT_EQ(bare.length(), 2);
  EXPECT_EQ(bare.value(0), "*NONE*");
  EXPECT_EQ(bare.value(1), "*NONE*");
  QorDescInfo all;
  empty.setAppliesToAllClasses(true);
  empty.imp()->describe(all);
  EXPECT_EQ(all.value(0), "All Objects");
}

// ---- managers ----

class QorClassificationManagerTest : public QorClassificationTest {
protected:
  void SetUp() override
  {
    QorClassificationTest::SetUp();
    auto made = std::make_unique<QorClassificationManager>(QorDbMassElemStyle::desc(), "Usage");
    // The raw pointer must be taken before the move, after which the executive owns the manager
    // and the local unique_ptr is empty.
    manager = made.get();
    ASSERT_EQ(executive().addManager(std::move(made)), Kymo::eOk);
  }
  void TearDown() override
  {
    // The executive is shared between tests, so a manager left in it would carry over into the
    // next one. The result is not checked, which allows for a test that has already removed its
    // manager and set the pointer to null.
    executive().removeManager(manager);
    QorClassificationTest::TearDown();
  }
  // Reaches the executive through the running services, so it can be used only after the global
  // environment has set them up.
  static QorClassificationExecutiveManager& executive()
  {
    return *QorCoreServices::existingInstance()->classificationMgr();
  }

  // Does not own the manager; the executive does, from SetUp until removeManager.
  QorClassificationManager* manager = nullptr;
};

TEST_F(QorClassificationManagerTest, AMissingSystemIsMadeOnceManagedForTheClass)
{
  KyDbObjectId first, second;
  ASSERT_EQ(manager->systemDefId(&mDb, first), Kymo::eOk);
  ASSERT_EQ(manager->systemDefId(&mDb, second), Kymo::eOk);
  EXPECT_EQ(first, second);
  QorDictClassificationSystemDef systems(&mDb);
  ASSERT_TRUE(systems.isValid(true));
  KyDbObjectId listed;
  ASSERT_EQ(systems.getAt("Usage", listed), Kymo::eOk);
  EXPECT_EQ(listed, first);
  KyDbOpenGuard<QorDbClassificationSystemDef> system(first, KyDbOpenMode::eForWrite);
  EXPECT_TRUE(system->isManaged());
  EXPECT_TRUE(system->appliesToClass("QorDbMassElemStyle"));
  EXPECT_FALSE(system->appliesToClass("QorDbPolygonStyle"));
  // Erasing the system while the manager still remembers its id shows that a remembered id is
  // checked before it is returned: the next query has to make a new system instead of handing out
  // the erased one.
  system->erase();
  system.close();
  KyDbObjectId third;
  ASSERT_EQ(manager->systemDefId(&mDb, third), Kymo::eOk);
  EXPECT_NE(third, first);
  EXPECT_FALSE(third.isErased());
}

TEST_F(QorClassificationManagerTest, AnExistingSystemOfTheNameIsTaken)
{
  const KyDbObjectId usage = addSystem("Usage", {"Office"});
  KyDbObjectId id;
  ASSERT_EQ(manager->systemDefId(&mDb, id), Kymo::eOk);
  // The manager adopts a system that already has its name instead of making a second one, and the
  // classifications in it become available through the manager, found without regard to letter
  // case.
  EXPECT_EQ(id, usage);
  KyDbObjectId office;
  ASSERT_EQ(manager->classificationDefId(&mDb, "OFFICE", office), Kymo::eOk);
  EXPECT_EQ(office, classificationOf(usage, "Office"));
  EXPECT_EQ(manager->systemDefId(nullptr, id), Kymo::eInvalidInput);
}

TEST_F(QorClassificationManagerTest, AClassificationIsAddedOnceAndAgainAfterItIsErased)
{
  KyDbObjectId first, second, system;
  ASSERT_EQ(manager->classificationDefId(&mDb, "Storage", first), Kymo::eOk);
  ASSERT_EQ(manager->classificationDefId(&mDb, "Storage", second), Kymo::eOk);
  EXPECT_EQ(first, second);
  ASSERT_EQ(manager->systemDefId(&mDb, system), Kymo::eOk);
  EXPECT_EQ(namesOf(system), (std::vector<std::string>{"Storage"}));
  // The one made is served from the manager's cache, not looked up by name again.
  {
    KyDbOpenGuard<QorDbClassificationSystemDef> open(system, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->renameClassification(first, "Archive"), Kymo::eOk);
  }
  ASSERT_EQ(manager->classificationDefId(&mDb, "Storage", second), Kymo::eOk);
  // \"Storage\" still returns the renamed object, because the remembered pair of name and id is
  // not updated by a rename. A lookup by name would have found nothing and added a second
  // classification.
  EXPECT_EQ(second, first);
  EXPECT_EQ(namesOf(system), (std::vector<std::string>{"Archive"}));
  {
    KyDbOpenGuard<QorDbClassificationSystemDef> open(system, KyDbOpenMode::eForWrite);
    // Removal erases the object, which makes the remembered id unusable. The next request for
    // \"Storage\" therefore adds a new classification with a new id.
    open->removeClassification(first);
  }
  KyDbObjectId third;
  ASSERT_EQ(manager->classificationDefId(&mDb, "Storage", third), Kymo::eOk);
  EXPECT_NE(third, first);
  EXPECT_FALSE(third.isErased());
  EXPECT_EQ(namesOf(system), (std::vector<std::string>{"Storage"}));
}

TEST_F(QorClassificationManagerTest, ForgettingADrawingLooksTheSystemUpAgain)
{
  // Nothing has been asked of the manager for this drawing yet, so there is nothing to forget.
  // That is reported as eKeyNotFound, distinct from the eInvalidInput for a null drawing.
  EXPECT_EQ(manager->forgetDatabase(&mDb), Kymo::eKeyNotFound);
  EXPECT_EQ(manager->forgetDatabase(nullptr), Kymo::eInvalidInput);
  KyDbObjectId id, office;
  // Asking for a classification fills the system cache and the classification cache, which is what
  // lets the first forgetDatabase below return eOk.
  ASSERT_EQ(manager->classificationDefId(&mDb, "Office", office), Kymo::eOk);
  ASSERT_EQ(manager->systemDefId(&mDb, id), Kymo::eOk);
  EXPECT_EQ(manager->forgetDatabase(&mDb), Kymo::eOk);
  EXPECT_EQ(manager->forgetDatabase(&mDb), Kymo::eKeyNotFound);
  // Renamed behind the manager's back: the next query no longer finds it by name.
  {
    QorDictClassificationSystemDef systems(&mDb);
    ASSERT_TRUE(systems.isValid(true));
    KyDbOpenGuard<KyDbDictionary> dictionary = systems.openDictionary(KyDbOpenMode::eForWrite);
    // The entry is renamed in the dictionary itself. Had the manager still remembered the drawing
    // it would return the old id; having forgotten it, it finds no \"Usage\" and makes a new
    // system.
    ASSERT_EQ(dictionary->setName("Usage", "Old usage"), Kymo::eOk);
  }
  KyDbObjectId again;
  ASSERT_EQ(manager->systemDefId(&mDb, again), Kymo::eOk);
  EXPECT_NE(again, id);
  ASSERT_EQ(manager->systemDefId(&mDb, id), Kymo::eOk);
  // Since the drawing was forgotten only the system has been asked for, not a classification.
  // forgetDatabase reports eKeyNotFound in this state too, so that result does not prove that
  // nothing was remembered.
  EXPECT_EQ(manager->forgetDatabase(&mDb), Kymo::eKeyNotFound);
}

TEST_F(QorClassificationManagerTest, TheExecutiveForgetsADrawingForEveryManager)
{
  auto made = std::make_unique<QorClassificationManager>(QorDbPolygonStyle::desc(), "Shape");
  QorClassificationManager* second = made.get();
  ASSERT_EQ(executive().addManager(std::move(made)), Kymo::eOk);
  // With a classification each has both caches, which only a forgotten drawing lacks.
  KyDbObjectId id;
  ASSERT_EQ(manager->classificationDefId(&mDb, "Office", id), Kymo::eOk);
  ASSERT_EQ(second->classificationDefId(&mDb, "Round", id), Kymo::eOk);
  executive().forgetDatabase(&mDb);
  EXPECT_EQ(manager->forgetDatabase(&mDb), Kymo::eKeyNotFound);
  EXPECT_EQ(second->forgetDatabase(&mDb), Kymo::eKeyNotFound);
  // TearDown removes only the fixture's own manager, so this test has to take out the second one
  // itself.
  EXPECT_EQ(executive().removeManager(second), Kymo::eOk);
}

TEST_F(QorClassificationManagerTest, EachDrawingHasItsOwnSystemAndClassifications)
{
  // Declared inside the test and so destroyed at its end; the manager is made to forget it before
  // that happens.
  KyDbDatabase other(true);
  KyDbObjectId here, there, hereOffice, thereOffice;
  ASSERT_EQ(manager->classificationDefId(&mDb, "Office", hereOffice), Kymo::eOk);
  ASSERT_EQ(manager->classificationDefId(&other, "Office", thereOffice), Kymo::eOk);
  ASSERT_EQ(manager->systemDefId(&mDb, here), Kymo::eOk);
  ASSERT_EQ(manager->systemDefId(&other, there), Kymo::eOk);
  EXPECT_EQ(here.database(), &mDb);
  EXPECT_EQ(there.database(), &other);
  EXPECT_EQ(thereOffice.database(), &other);
  EXPECT_NE(hereOffice, thereOffice);
  // Forgetting one drawing leaves the other's cache.
  EXPECT_EQ(manager->forgetDatabase(&other), Kymo::eOk);
  EXPECT_EQ(manager->forgetDatabase(&mDb), Kymo::eOk);
}

TEST_F(QorClassificationManagerTest, AnUnregisteredManagerAnswersNotSupported)
{
  QorClassificationManager loose(QorDbMassElemStyle::desc(), "Loose");
  KyDbObjectId id;
  EXPECT_FALSE(loose.isRegistered());
  EXPECT_TRUE(manager->isRegistered());
  // A manager that was not handed to the executive refuses each of these calls with eNotSupported,
  // even though the drawing passed in is valid.
  EXPECT_EQ(loose.systemDefId(&mDb, id), Kymo::eNotSupported);
  EXPECT_EQ(loose.classificationDefId(&mDb, "A", id), Kymo::eNotSupported);
  EXPECT_EQ(loose.forgetDatabase(&mDb), Kymo::eNotSupported);
  EXPECT_EQ(executive().removeManager(&loose), Kymo::eInvalidInput);
  EXPECT_EQ(executive().addManager(nullptr), Kymo::eInvalidInput);
  QorDictClassificationSystemDef systems(&mDb);
  // The refused calls must not have created a system as a side effect. A drawing without a valid
  // systems dictionary passes as well, since has() is then not called.
  EXPECT_FALSE(systems.isValid(true) && systems.has("Loose"));
}

TEST_F(QorClassificationManagerTest, ASecondHandOverIsRefusedAndTheHeldManagerLives)
{
  // Handing over the held manager again must neither delete it nor list it twice.
  EXPECT_EQ(executive().addManager(std::unique_ptr<QorClassificationManager>(manager)),
            Kymo::eAlreadyListed);
  // For a moment two unique_ptrs claimed the same manager. That it is still registered and answers
  // the query below shows that the refused call gave up its claim without deleting the object.
  EXPECT_TRUE(manager->isRegistered());
  KyDbObjectId id;
  EXPECT_EQ(manager->systemDefId(&mDb, id), Kymo::eOk);
  EXPECT_EQ(executive().removeManager(manager), Kymo::eOk);
  EXPECT_FALSE(executive().hasManager(manager));
  // Keeps TearDown from passing the already removed manager to the executive again.
  manager = nullptr;
}

} // namespace
