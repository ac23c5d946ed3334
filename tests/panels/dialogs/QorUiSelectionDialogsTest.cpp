// QorUiSelectionDialogsTest.cpp - the wildcard, layer, symbol-name and block
// dialogs driven as the user drives them: recent wildcards kept per caller
// and only on OK, layers shown with their state and chosen by a click,
// layer keys chosen by a click or typed, names refused as the name box
// refuses them, and a block choice with nothing to offer warning and
// cancelling.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbLayerKeyStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsRecordHelpers.h"
#include "QorPanelsResourceDir.h"
#include "QorRegDefs.h"
#include "QorStrList.h"
#include "QorSymbolTables.h"
#include "QorUiDlgGenericSelect.h"
#include "QorUiDlgLayer.h"
#include "QorUiDlgLayerKeySelect.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiDlgWildcard.h"

namespace {

// Common ground of the dialog tests: a drawing document from the base class plus a window driver
// that plays queued user actions. The driver is one shared instance, so it is reset on both sides
// of each test, and what it reports as a failure becomes a failure of the running test.
class QorUiSelectionDialogsTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // ADD_FAILURE records the report without leaving the function, so the expectations after it
    // still run.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    // Undone in the reverse order of SetUp: the driver first, then the document.
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  // Adds a record of the given type to its symbol table in the test's drawing and answers its id.
  // The table takes over the record, so callers that want to change it afterwards open it again by
  // id. The checks are EXPECT, not ASSERT, because ASSERT can't be used in a function that returns
  // a value; when adding fails, the test carries on with whatever id was left.
  template <class Record> KyDbObjectId addRecord(const std::string& name)
  {
    KyDbOpenGuard<KyDbSymbolTable> table =
        qorOpenSymbolTable(Record::desc(), KyDbOpenMode::eForWrite, mDocument->database());
    auto record = std::make_unique<Record>();
    EXPECT_EQ(record->setName(name), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    return id;
  }
  QorPanelsResourceDir mResources;
};

// ---- Wildcards

QorRegDefsUi wildcardSettings(const std::string& word = "Wildcards\\Default")
{
  // The caller's word is put below "Wildcard\", so the default gives "Wildcard\Wildcards\Default".
  // That default must stay the word the dialog falls back to, or the helpers below would read and
  // write other settings than the dialog does.
  return QorRegDefsUi(qorWorkingDatabase(), qorPanelsApp(), "Wildcard\\" + word);
}

// Sets up what an earlier use would have left behind. The keys count from 1 while the list counts
// from 0: recent[0] goes into "RecentWildcards1".
void storeRecent(const std::vector<std::string>& recent, unsigned use = 1)
{
  const QorRegDefsUi settings = wildcardSettings();
  // Every slot is written, unused ones as empty text, so values stored by an earlier test can't
  // show through a shorter list.
  for (std::size_t i = 0; i < QorUiDlgWildcard::kMaxRecent; ++i)
    settings.setString("RecentWildcards" + std::to_string(i + 1),
                       i < recent.size() ? recent[i].c_str() : "");
  settings.setUInt("UseWildcards", use);
}

// Reads all the slots back and drops the empty ones at the end. An empty slot between two filled
// ones stays in the result: "W*", "", "D*" comes back as three entries, so a gap left by the
// dialog would make a comparison fail.
std::vector<std::string> storedRecent()
{
  const QorRegDefsUi settings = wildcardSettings();
  std::vector<std::string> recent;
  for (std::size_t i = 1; i <= QorUiDlgWildcard::kMaxRecent; ++i)
    recent.push_back(settings.getString("RecentWildcards" + std::to_string(i), ""));
  // Trimmed from the back, so that expected lists can be written without their empty tail.
  while (!recent.empty() && recent.back().empty())
    recent.pop_back();
  return recent;
}

// One run of the wildcard dialog: the settings before it, what the user does, and the answer and
// settings after OK.
struct WildcardCase {
  const char* name;
  std::vector<std::string> stored;
  // Written to "UseWildcards" before the dialog opens; 0 starts it with wildcards turned off.
  unsigned use;
  std::vector<KyWinAction> actions; // before OK
  const char* wildcard;             // what the dialog answers
  // Compared with storedRecent(), so written without trailing empty slots.
  std::vector<std::string> recent;  // stored afterwards
  unsigned useAfter;
};
// Serves as the stored list of one case and the expected list of another. It has to stand above
// the case table, which copies it while the file's globals are initialised in order.
const std::vector<std::string> kTen = {"A*", "B*", "C*", "D*", "E*", "F*", "G*", "H*", "I*", "J*"};
// A chosen wildcard goes to the front and an equal older one is removed: with W*, D*, S* stored,
// typing S* gives S*, W*, D*. With ten stored, K* makes eleven and J* falls off the end. Turning
// the use off empties the answer, yet the typed text is still kept. An emptied text is kept as
// "*", whereas with nothing stored and nothing typed the answer is "*" and the list stays empty.
const WildcardCase kWildcardCases[] = {
    {"theFirstRecentOneKept", {"W*", "D*"}, 1, {}, "W*", {"W*", "D*"}, 1},
    {"aTypedOneComesFirst", {"W*"}, 1, {{"set", "22831", "DOOR*"}}, "DOOR*", {"DOOR*", "W*"}, 1},
    {"anEmptyTextIsEverything", {"W*"}, 1, {{"set", "22831", ""}}, "*", {"*", "W*"}, 1},
    {"anOlderEqualOneMovesToTheFront",
     {"W*", "D*", "S*"},
     1,
     {{"set", "22831", "S*"}},
     "S*",
     {"S*", "W*", "D*"},
     1},
    {"theOldestOfTenIsDropped",
     kTen,
     1,
     {{"set", "22831", "K*"}},
     "K*",
     {"K*", "A*", "B*", "C*", "D*", "E*", "F*", "G*", "H*", "I*"},
     1},
    {"offAnswersNothingWhateverTheComboHolds",
     {"W*"},
     1,
     {{"set", "22831", "D*"}, {"check", "22819", "off"}},
     "",
     {"D*", "W*"},
     0},
    {"turnedOnAgain", {"W*"}, 0, {{"check", "22819", "on"}}, "W*", {"W*"}, 1},
    {"aGapEndsTheRecentOnes", {"W*", "", "D*"}, 1, {}, "W*", {"W*"}, 1},
    {"nothingStoredAnswersEverything", {}, 1, {}, "*", {}, 1},
    {"tenAreKept",
     {"B*", "C*", "D*", "E*", "F*", "G*", "H*", "I*", "J*"},
     1,
     {{"set", "22831", "A*"}},
     "A*",
     kTen,
     1},
};

class QorUiDlgWildcardCases : public QorUiSelectionDialogsTest,
                              public ::testing::WithParamInterface<WildcardCase> {};

TEST_P(QorUiDlgWildcardCases, TheWildcardAndTheRecentOnesKept)
{
  const WildcardCase& c = GetParam();
  // Stored before the dialog is made, so it finds the settings whether it reads them on
  // construction or on opening.
  storeRecent(c.stored, c.use);
  QorUiDlgWildcard dialog;
  // DoModal does not return until the dialog closes, so the whole script is queued beforehand:
  // first which dialog is meant, then the case's actions, then OK.
  KyWinDriver::instance().queue({"dialog", std::to_string(QorUiDlgWildcard::kTemplate)});
  for (const KyWinAction& action : c.actions)
    KyWinDriver::instance().queue(action);
  KyWinScript().click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.getWildcard(), c.wildcard);
  EXPECT_EQ(storedRecent(), c.recent);
  // The default 7 is neither on nor off, so a value that was never stored can't pass for either.
  EXPECT_EQ(wildcardSettings().getUInt("UseWildcards", 7), c.useAfter);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Wildcards, QorUiDlgWildcardCases, ::testing::ValuesIn(kWildcardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// OK is clicked after Enter, so the script needs the dialog to be still open at that point. The
// expected list also shows that Enter followed by OK enters "D*" once, not twice.
TEST_F(QorUiSelectionDialogsTest, WildcardEnterInTheComboTakesTheTextAndKeepsTheDialogOpen)
{
  storeRecent({"W*"});
  QorUiDlgWildcard dialog;
  KyWinScript()
      .dialog(QorUiDlgWildcard::kTemplate)
      .set(QorUiDlgWildcard::kCombo, "D*")
      .key("Enter")
      .click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.getWildcard(), "D*");
  EXPECT_EQ(dialog.recentWildcards(), (std::vector<std::string>{"D*", "W*"}));
}

// Both the text and the check box are changed before Cancel, so the two comparisons after it cover
// both settings. The second half gives another dialog its own word and checks that neither list
// reaches the other.
TEST_F(QorUiSelectionDialogsTest, WildcardCancelStoresNothingAndEachCallerKeepsItsOwn)
{
  storeRecent({"W*"});
  {
    QorUiDlgWildcard dialog;
    KyWinScript()
        .dialog(QorUiDlgWildcard::kTemplate)
        .set(QorUiDlgWildcard::kCombo, "D*")
        .check(QorUiDlgWildcard::kUseCheck, false)
        .click(IDCANCEL);
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(storedRecent(), (std::vector<std::string>{"W*"}));
  EXPECT_EQ(wildcardSettings().getUInt("UseWildcards", 7), 1u);
  QorUiDlgWildcard other;
  // An empty word is replaced by the default one rather than used as it is.
  other.setSubKeyWord("");
  EXPECT_EQ(other.getSubKeyWord(), "Wildcards\\Default");
  other.setSubKeyWord("Wildcards\\Doors");
  KyWinScript()
      .dialog(QorUiDlgWildcard::kTemplate)
      .set(QorUiDlgWildcard::kCombo, "DR*")
      .click(IDOK);
  ASSERT_EQ(other.DoModal(), IDOK);
  // "W*" is missing here because it was stored under the default word, not under this one.
  EXPECT_EQ(other.recentWildcards(), (std::vector<std::string>{"DR*"}));
  EXPECT_EQ(wildcardSettings("Wildcards\\Doors").getString("RecentWildcards1", ""), "DR*");
  EXPECT_EQ(storedRecent(), (std::vector<std::string>{"W*"}));
}

// ---- Layers

TEST_F(QorUiSelectionDialogsTest, LayerRowsShowStateColourLinetypeAndWeight)
{
  const KyDbObjectId walls = addRecord<KyDbLayerTableRecord>("Walls");
  {
    // The inner block ends this opening for write before rowTexts gets at the same layer through
    // its id.
    KyDbOpenGuard<KyDbLayerTableRecord> layer(walls, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(layer);
    layer->setIsOff(true);
    layer->setIsLocked(true);
    KyCmColor red;
    red.setColorIndex(1);
    layer->setColor(red);
    // The weight is in hundredths of a millimetre: 50 is shown as "0.50 mm".
    layer->setLineWeight(50);
  }
  // One text per column, in the order state, colour, linetype, weight.
  std::string texts[4];
  QorUiDlgLayer::rowTexts(walls, texts);
  EXPECT_EQ(texts[0], "Off/Thawed/Locked");
  EXPECT_EQ(texts[1], "red");
  // No linetype was set on the layer, so this is the one a new layer comes with.
  EXPECT_EQ(texts[2], "Continuous");
  EXPECT_EQ(texts[3], "0.50 mm");
  std::string zero[4];
  QorUiDlgLayer::rowTexts(mDocument->database()->layerZero(), zero);
  EXPECT_EQ(zero[0], "On/Thawed/Unlocked");
}

TEST_F(QorUiSelectionDialogsTest, RecordNamesSortInAnyCaseAndSkipWhatCantBeRead)
{
  const KyDbObjectId walls = addRecord<KyDbLayerTableRecord>("walls");
  const KyDbObjectId attic = addRecord<KyDbLayerTableRecord>("Attic");
  const KyDbObjectId doors = addRecord<KyDbLayerTableRecord>("DOORS");
  QorStrObjIdList list;
  // Already in the list before the names are appended; it must keep its place at the front.
  list.append("*VARIES*", KyDbObjectId());
  // The ids are given out of order and with a null one among them, which must be passed over
  // without ending the run.
  qorAppendSortedRecordNames({walls, KyDbObjectId(), doors, attic}, list);
  std::vector<std::string> names;
  QorRmCString name;
  KyDbObjectId id;
  // getAt answers false past the last entry, and that ends the loop.
  for (int i = 0; list.getAt(i, name, id); ++i)
    names.emplace_back(name.c_str());
  EXPECT_EQ(names, (std::vector<std::string>{"*VARIES*", "Attic", "DOORS", "walls"}));
  // Index 3 is the last of the four entries; its id must have moved along with its name during the
  // sort.
  ASSERT_TRUE(list.getAt(3, name, id));
  EXPECT_EQ(id, walls);
}

// Preselection works before the dialog has a window. The two failing calls must leave the earlier
// choice alone, which is why the name is still "Walls" after them.
TEST_F(QorUiSelectionDialogsTest, LayerChosenByAClickAfterItsPreselection)
{
  const KyDbObjectId walls = addRecord<KyDbLayerTableRecord>("Walls");
  const KyDbObjectId doors = addRecord<KyDbLayerTableRecord>("Doors");
  QorUiDlgLayer dialog(nullptr, false);
  EXPECT_TRUE(dialog.selectById(walls));
  EXPECT_FALSE(dialog.selectById(KyDbObjectId()));
  EXPECT_FALSE(dialog.selectByName("Roofs"));
  EXPECT_EQ(dialog.getSelectedName(), "Walls");
  {
    QorUiDlgLayer preselected(nullptr, false);
    // Given in lower case, the name still finds "Walls". The script then clicks OK without
    // touching the list, so the answer can come from the preselection alone.
    ASSERT_TRUE(preselected.selectByName("walls"));
    KyWinScript().dialog(QorUiDlgLayer::kTemplate).click(IDOK);
    ASSERT_EQ(preselected.DoModal(), IDOK);
    EXPECT_EQ(preselected.getSelectedId(), walls);
  }
  // This dialog still has "Walls" preselected; the click has to replace it.
  KyWinScript().dialog(QorUiDlgLayer::kTemplate).select(QorUiDlgLayer::kList, "Doors").click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.getSelectedId(), doors);
  EXPECT_EQ(dialog.getSelectedName(), "Doors");
}

// With true as its second argument the dialog also offers "*VARIES*". That row stands for no
// single layer, so the name is answered with a null id.
TEST_F(QorUiSelectionDialogsTest, LayerVariesIsOfferedAndGivesNoLayer)
{
  addRecord<KyDbLayerTableRecord>("Walls");
  QorUiDlgLayer dialog(nullptr, true);
  KyWinScript()
      .dialog(QorUiDlgLayer::kTemplate)
      .select(QorUiDlgLayer::kList, "*VARIES*")
      .click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.getSelectedName(), "*VARIES*");
  EXPECT_TRUE(dialog.getSelectedId().isNull());
}

TEST_F(QorUiSelectionDialogsTest, LayerDoubleClickChoosesTheRowUnderTheMouse)
{
  addRecord<KyDbLayerTableRecord>("Walls");
  QorUiDlgLayer dialog(nullptr, false);
  // "Walls" is selected first so that the double click lands on a different row. Answering "0"
  // shows that the position of the mouse decides, not the earlier selection.
  KyWinScript().dialog(QorUiDlgLayer::kTemplate).select(QorUiDlgLayer::kList, "Walls");
  // No OK is queued: the double click itself has to close the dialog with IDOK.
  KyWinDriver::instance().queue({"mouse", std::to_string(QorUiDlgLayer::kList), "20,30", "double"});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.getSelectedName(), "0");
}

// ---- Layer keys

/// A layer key style of three keys, named by the drawing's set-up.
class QorUiDlgLayerKeySelectTest : public QorUiSelectionDialogsTest {
protected:
  void SetUp() override
  {
    QorUiSelectionDialogsTest::SetUp();
    QorDictLayerKeyStyle styles(mDocument->database());
    ASSERT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    // Points into the record, which is still owned here; it must not be used once the record has
    // been moved into the dictionary below.
    auto* style = QorDbLayerKeyStyle::cast(record.get());
    ASSERT_NE(style, nullptr);
    QorImpLayerKeyStyle* keys = style->styleImp();
    // Clears whatever definitions a new record brings, so the style holds exactly the three keys
    // below. Removing at 0 needs no index kept in step with the shrinking list.
    while (keys->numDefinitions() > 0)
      keys->removeDefinitionAt(0);
    for (const QorUiDlgLayerKeySelect::Row& row : kKeys) {
      auto definition = std::make_unique<QorLayerKeyDefinition>();
      definition->setKey(row.key);
      // The ROOF key has no layer, and its definition is left without one instead of being given
      // an empty name.
      if (!row.layer.empty())
        definition->setLayerName(row.layer);
      definition->setDescription(row.description.c_str());
      ASSERT_EQ(keys->addDefinition(std::move(definition)), Kymo::eOk);
    }
    ASSERT_EQ(styles.setAt("Office", std::move(record)), Kymo::eOk);
    // The style is found through this name, so storing it under "Office" alone would not be
    // enough.
    nameStyle("Office");
  }
  // Tells the drawing which stored style is in force; an empty name means none. A failing ASSERT
  // leaves this helper but not the test that called it.
  void nameStyle(const char* name)
  {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, mDocument->database());
    ASSERT_NE(setUp, nullptr);
    setUp->setLayerStandard(name);
    // Opened for write through a plain pointer, so it has to be closed by hand before others read
    // the set-up.
    setUp->close();
  }
  /// In the style's order, which is not the keys' order.
  const std::vector<QorUiDlgLayerKeySelect::Row> kKeys = {
      {"WALL", "A-Wall", "Walls"}, {"DOOR", "A-Door", "Doors"}, {"ROOF", "", ""}};
};

/// The layer key choice, telling at OK which row is selected and what the edit shows.
class TellingLayerKeySelect : public QorUiDlgLayerKeySelect {
public:
  using QorUiDlgLayerKeySelect::QorUiDlgLayerKeySelect;
  // Reads the controls before the base class handles OK, as the window no longer exists once
  // DoModal has returned.
  void OnOK() override
  {
    HWND list = ::GetDlgItem(m_hWnd, kList);
    // Starting from -1 the search covers all rows; the answer is the first selected one, or -1
    // when none is.
    const int row = static_cast<int>(::SendMessage(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
    char text[64] = "";
    LVITEM item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    // With no row selected the text stays empty, which is how the cases write "no row".
    if (row >= 0)
      ::SendMessage(list, LVM_GETITEMTEXT, row, reinterpret_cast<LPARAM>(&item));
    selectedRow = text;
    edit = GetDlgItemText(kKeyEdit);
    editShown = ::IsWindowVisible(::GetDlgItem(m_hWnd, kKeyEdit)) &&
                ::IsWindowEnabled(::GetDlgItem(m_hWnd, kKeyEdit));
    QorUiDlgLayerKeySelect::OnOK();
  }
  // Filled at OK, so they mean nothing after a cancelled dialog.
  std::string selectedRow, edit;
  bool editShown = false;
};

TEST_F(QorUiDlgLayerKeySelectTest, TheRowsAreTheNamedStylesKeysSortedWithTheirLayers)
{
  const auto rows = QorUiDlgLayerKeySelect::styleRows(mDocument->database());
  ASSERT_EQ(rows.size(), 3u);
  const char* keys[] = {"DOOR", "ROOF", "WALL"};
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i].key, keys[i]);
  EXPECT_EQ(rows[0].layer, "A-Door");
  EXPECT_EQ(rows[0].description, "Doors");
  EXPECT_EQ(rows[1].layer, "ROOF") << "a key without a layer is its own layer";
  EXPECT_EQ(rows[1].description, "");
  // The "Office" style is still stored; taking away its name in the set-up is enough to leave no
  // rows.
  nameStyle("");
  EXPECT_TRUE(QorUiDlgLayerKeySelect::styleRows(mDocument->database()).empty())
      << "without a named style there are no keys";
}

// What the user does in the open dialog, and the key it answers.
struct LayerKeyCase {
  const char* name;
  const char* given;
  bool editVisible;
  // Adds the user's steps to the script, between naming the dialog and clicking OK; it may add
  // none.
  std::function<void(KyWinScript&)> act;
  const char* selectedRow;
  const char* key;
};
// The selected row and the answered key can differ. Typing "DOOR" selects its row, but "door"
// matches no key exactly, so ROOF stays selected while the answer is "door" as typed.
const LayerKeyCase kLayerKeyCases[] = {
    {"theGivenKeysRowIsSelected", "ROOF", true, [](KyWinScript&) {}, "ROOF", "ROOF"},
    {"withoutAGivenKeyNoRowIsSelected", "", true, [](KyWinScript&) {}, "", ""},
    {"aClickedRowsKeyGoesIntoTheEdit", "ROOF", true,
     [](KyWinScript& s) { s.select(QorUiDlgLayerKeySelect::kList, "WALL"); }, "WALL", "WALL"},
    {"aTypedKeySelectsItsRow", "ROOF", true,
     [](KyWinScript& s) { s.set(QorUiDlgLayerKeySelect::kKeyEdit, "DOOR"); }, "DOOR", "DOOR"},
    {"aKeyTypedInOtherCaseSelectsNothingNew", "ROOF", true,
     [](KyWinScript& s) { s.set(QorUiDlgLayerKeySelect::kKeyEdit, "door"); }, "ROOF", "door"},
    {"aHiddenEditStillTakesAClick", "ROOF", false,
     [](KyWinScript& s) { s.select(QorUiDlgLayerKeySelect::kList, "DOOR"); }, "DOOR", "DOOR"},
};

class QorUiDlgLayerKeyCases : public QorUiDlgLayerKeySelectTest,
                              public ::testing::WithParamInterface<LayerKeyCase> {};

TEST_P(QorUiDlgLayerKeyCases, TheKeyChosen)
{
  const LayerKeyCase& c = GetParam();
  TellingLayerKeySelect dialog(c.editVisible, mDocument->database());
  dialog.setKey(c.given);
  KyWinScript script;
  script.dialog(QorUiDlgLayerKeySelect::kTemplate);
  c.act(script);
  script.click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.selectedRow, c.selectedRow);
  EXPECT_EQ(dialog.getKey(), c.key);
  EXPECT_EQ(dialog.editShown, c.editVisible);
  // With the edit hidden its text is not compared; the key answered and the row selected are still
  // checked above.
  if (c.editVisible) {
    EXPECT_EQ(dialog.edit, c.key) << "the edit shows the key";
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, QorUiDlgLayerKeyCases, ::testing::ValuesIn(kLayerKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Symbol names

struct SymbolNameCase {
  const char* name;
  // Goes to the drawing's setExtnames, which decides whether names longer than 31 characters are
  // taken.
  bool longNames;
  std::string typed;
  const char* message; // empty: accepted
  // What the name box holds after the dialog has closed. A refused name leaves the given
  // "STANDARD" in place.
  std::string stored;
};
// One letter more than the 31 allowed while long names are off.
const std::string kThirtyTwoLetters(32, 'n');
// With long names off, "  brick  " loses its blanks and is stored as "BRICK". "Standard" is
// refused as reserved, but leaving the shown "STANDARD" untouched is accepted with the same
// reserved list.
const SymbolNameCase kSymbolNameCases[] = {
    {"thirtyTwoRefusedWhileLongNamesOff", false, kThirtyTwoLetters,
     "The value for \"Name\" may have at most 31 characters.", "STANDARD"},
    {"thirtyTwoTakenWhileLongNamesOn", true, kThirtyTwoLetters, "", kThirtyTwoLetters},
    {"shortNamesStoredUpperCase", false, "  brick  ", "", "BRICK"},
    {"aReservedNameNamesWhatWasTyped", true, "Standard", "The name \"Standard\" is reserved.",
     "STANDARD"},
    {"aNameInUse", true, "Timber", "The name \"Timber\" is already in use.", "STANDARD"},
    {"theShownNameKept", false, "STANDARD", "", "STANDARD"},
    {"anEmptyNameRefused", false, "", "Please enter a value for \"Name\".", "STANDARD"},
};

class QorUiDlgSymbolNameCases : public QorUiSelectionDialogsTest,
                                public ::testing::WithParamInterface<SymbolNameCase> {};

TEST_P(QorUiDlgSymbolNameCases, TheNameTakenOrRefused)
{
  const SymbolNameCase& c = GetParam();
  mDocument->database()->setExtnames(c.longNames);
  // The dialog is given pointers to these lists. Declared before it, they are destroyed after it.
  QorStrListUnsorted reserved, inUse;
  reserved.add("Standard");
  inUse.add("Timber");
  QorUiDlgSymbolName dialog;
  dialog.setSymbolName("STANDARD");
  dialog.setReservedNames(&reserved);
  dialog.setNamesInUse(&inUse);
  // The script finds the dialog by this caption, so the two texts must agree.
  dialog.setCaption("Rename style");
  KyWinScript script;
  script.window("Rename style").set(QorUiDlgSymbolName::kNameBox, c.typed).click(IDOK);
  // A refusal puts up a message and leaves the dialog open. The script therefore answers the
  // message and then cancels, as otherwise nothing would close the dialog.
  if (*c.message)
    script.answer("ok").click(IDCANCEL);
  // The message's wording is looked for in standard output, so the capture has to enclose the
  // whole of DoModal.
  testing::internal::CaptureStdout();
  const INT_PTR result = dialog.DoModal();
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, *c.message ? IDCANCEL : IDOK);
  if (*c.message) {
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
  }
  EXPECT_EQ(dialog.nameBox.name(), c.stored);
}

/// The name dialog, telling what of its box's text is selected as it opens.
class SelectionTellingNameDialog : public QorUiDlgSymbolName {
public:
  // The base class runs first, since it fills the box and sets the selection and focus read here.
  // Its result is passed on because it tells Windows whether to set the focus itself.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiDlgSymbolName::OnInitDialog();
    DWORD start = 0, end = 0;
    ::SendMessage(nameBox.m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                  reinterpret_cast<LPARAM>(&end));
    selected = {start, end};
    focused = ::GetFocus() == nameBox.m_hWnd;
    return result;
  }
  std::pair<DWORD, DWORD> selected;
  bool focused = false;
};

TEST_F(QorUiSelectionDialogsTest, SymbolNameOpensWithTheGivenNameSelectedInTheFocusedBox)
{
  SelectionTellingNameDialog dialog;
  dialog.setSymbolName("STANDARD (2)");
  KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // "STANDARD (2)" is 12 characters long and the end of a selection is exclusive, so 0 to 12 is
  // the whole text.
  EXPECT_EQ(dialog.selected, (std::pair<DWORD, DWORD>{0, 12}));
  EXPECT_TRUE(dialog.focused);
  EXPECT_EQ(dialog.nameBox.name(), "STANDARD (2)");
}

INSTANTIATE_TEST_SUITE_P(Names, QorUiDlgSymbolNameCases, ::testing::ValuesIn(kSymbolNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Blocks

TEST_F(QorUiSelectionDialogsTest, BlockChoiceWithoutADrawingWarnsAndCancels)
{
  // No database is set, so there is nothing to list. The script answers the warning and clicks
  // nothing else: DoModal must come back with IDCANCEL on its own.
  QorUiDlgBlockSelect dialog(nullptr, KyDbObjectId());
  KyWinScript().answer("ok");
  testing::internal::CaptureStdout();
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("There are no Blocks to choose from."), std::string::npos) << said;
}

/// The block choice, telling the label it shows as it opens.
class LabelTellingBlockSelect : public QorUiDlgBlockSelect {
public:
  using QorUiDlgBlockSelect::QorUiDlgBlockSelect;
  // The label is read after the base class has set it and kept as a string, because the control is
  // gone when the test looks at it.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiDlgBlockSelect::OnInitDialog();
    char text[64] = "";
    ::GetDlgItemText(m_hWnd, kLabel, text, sizeof text);
    label = text;
    return result;
  }
  std::string label;
};

TEST_F(QorUiSelectionDialogsTest, BlockChoiceLabelsItsListAndTakesTheFirstRow)
{
  const KyDbObjectId door = addRecord<KyDbBlockTableRecord>("DOOR");
  // DOOR is preselected, so "*NONE*" is answered because of the click and not by default.
  LabelTellingBlockSelect dialog(nullptr, door);
  dialog.setDatabase(mDocument->database());
  dialog.setAddNone(true);
  KyWinScript()
      .dialog(QorUiDlgGenericSelect::kTemplate)
      .select(QorUiDlgGenericSelect::kList, "*NONE*")
      .click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.label, "Blocks");
  EXPECT_EQ(dialog.getSelectedName(), "*NONE*");
  EXPECT_TRUE(dialog.getSelectedId().isNull());
}

TEST_F(QorUiSelectionDialogsTest, BlockChoicePreselectsTheGivenBlockAndTakesAClick)
{
  const KyDbObjectId door = addRecord<KyDbBlockTableRecord>("DOOR");
  const KyDbObjectId window = addRecord<KyDbBlockTableRecord>("WINDOW");
  {
    QorUiDlgBlockSelect dialog(nullptr, window);
    dialog.setDatabase(mDocument->database());
    // OK without a click in the list, so the answer is the preselected WINDOW. The dialog is found
    // here by its own caption, as none was set.
    KyWinScript().window("Select Block").click(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.getSelectedId(), window);
  }
  QorUiDlgBlockSelect dialog(nullptr, window);
  dialog.setDatabase(mDocument->database());
  dialog.setAddNone(true);
  KyWinScript()
      .dialog(QorUiDlgGenericSelect::kTemplate)
      .select(QorUiDlgGenericSelect::kList, "DOOR")
      .click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.getSelectedId(), door);
  EXPECT_EQ(dialog.getSelectedName(), "DOOR");
  // Layouts are left out; "*NONE*" comes first, with no block.
  std::vector<std::string> offered;
  QorRmCString name;
  KyDbObjectId id;
  for (int i = 0; dialog.entries().getAt(i, name, id); ++i)
    offered.emplace_back(name.c_str());
  EXPECT_EQ(offered, (std::vector<std::string>{"*NONE*", "DOOR", "WINDOW"}));
  ASSERT_TRUE(dialog.entries().getAt(0, name, id));
  EXPECT_TRUE(id.isNull());
}

TEST_F(QorUiSelectionDialogsTest, BlockChoiceOfABlockNotListedPreselectsNothingOrNone)
{
  addRecord<KyDbBlockTableRecord>("DOOR");
  // A valid id, but of a layer, so it matches no row in a list of blocks.
  const KyDbObjectId layer = addRecord<KyDbLayerTableRecord>("WALLS");
  for (const bool addNone : {false, true}) {
    SCOPED_TRACE(addNone ? "withNone" : "withoutNone");
    QorUiDlgBlockSelect dialog(nullptr, layer);
    dialog.setDatabase(mDocument->database());
    dialog.setAddNone(addNone);
    KyWinScript().window("Select Block").click(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Without "*NONE*" no row is selected, which is -1; with it, its row 0 is taken. OK is
    // accepted either way.
    EXPECT_EQ(dialog.selectedIndex(), addNone ? 0 : -1);
    EXPECT_EQ(dialog.getSelectedName(), addNone ? "*NONE*" : "");
    EXPECT_TRUE(dialog.getSelectedId().isNull()) << "never the first block in its stead";
  }
}

/// The block choice, telling what its viewer was asked to show.
class PreviewTellingBlockSelect : public QorUiDlgBlockSelect {
public:
  using QorUiDlgBlockSelect::QorUiDlgBlockSelect;
  // The button's state is read after the base class has set it up and before any scripted action
  // can change it.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiDlgBlockSelect::OnInitDialog();
    checkedAtOpen = IsDlgButtonChecked(kViewerToggle) == BST_CHECKED;
    return result;
  }
  void drawPreview(QorStreamKymo* stream, const KyDbObjectId& id) override
  {
    // The viewer draws on each paint: keep each change of what it shows.
    if (previewed.empty() || previewed.back() != id)
      previewed.push_back(id);
    QorUiDlgBlockSelect::drawPreview(stream, id);
  }
  // Asked before the base class handles OK, so that closing the dialog can't affect the answer.
  void OnOK() override
  {
    shownAtOk = isViewerShown();
    QorUiDlgBlockSelect::OnOK();
  }
  // Repeated paints of one block count once, but a return to an earlier block is kept: door, door,
  // window, door is stored as door, window, door.
  std::vector<KyDbObjectId> previewed;
  bool checkedAtOpen = false;
  bool shownAtOk = false;
};

// The two dialogs belong together: the first is closed with its viewer open, and the second must
// start from that state. Turning the viewer off in the second also leaves it closed at the end, as
// the first dialog expects to find it.
TEST_F(QorUiSelectionDialogsTest, BlockChoiceViewerButtonShowsTheChosenBlockAndHidesItAgain)
{
  const KyDbObjectId door = addRecord<KyDbBlockTableRecord>("DOOR");
  const KyDbObjectId window = addRecord<KyDbBlockTableRecord>("WINDOW");
  {
    PreviewTellingBlockSelect dialog(nullptr, door);
    dialog.setDatabase(mDocument->database());
    KyWinScript()
        .dialog(QorUiDlgGenericSelect::kTemplate)
        .check(QorUiDlgGenericSelect::kViewerToggle, true)
        // The viewer opens as a window of its own: back to the dialog.
        .dialog(QorUiDlgGenericSelect::kTemplate)
        .select(QorUiDlgGenericSelect::kList, "WINDOW")
        .click(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.checkedAtOpen);
    EXPECT_TRUE(dialog.shownAtOk);
    EXPECT_EQ(dialog.previewed, (std::vector<KyDbObjectId>{door, window}))
        << "the preselected block, then the one chosen";
    EXPECT_EQ(dialog.getSelectedId(), window);
  }
  PreviewTellingBlockSelect dialog(nullptr, window);
  dialog.setDatabase(mDocument->database());
  KyWinScript()
      .dialog(QorUiDlgGenericSelect::kTemplate)
      .check(QorUiDlgGenericSelect::kViewerToggle, false)
      .select(QorUiDlgGenericSelect::kList, "DOOR")
      .click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.checkedAtOpen) << "the viewer left open opens again";
  EXPECT_FALSE(dialog.shownAtOk);
  // Only the door is counted, because WINDOW may well have been drawn while the viewer was still
  // open.
  EXPECT_EQ(std::count(dialog.previewed.begin(), dialog.previewed.end(), door), 0)
      << "a closed viewer draws nothing";
  EXPECT_EQ(dialog.getSelectedId(), door);
}

} // namespace
