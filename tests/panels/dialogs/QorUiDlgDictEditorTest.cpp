// QorUiDlgDictEditorTest.cpp - the dictionary editor over mass-element
// styles driven as the user drives it: New, Copy, Edit and renaming in the
// list kept by OK and all taken back by Cancel, names refused or stored upper
// case, the purge never offering the standard style and refused after an
// import, and the import from another drawing file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbQdfFiler.h"
#include "KyEdTestInput.h"
#include "KyRxClass.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "QorCommonImages.h"
#include "QorDbDictRecord.h"
#include "QorDbMassElemStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDrawingUnits.h"
#include "QorEdVars.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRegDefs.h"
#include "QorUiDlgCheckList.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiDlgSymbolName.h"
#include "QorVerbixApp.h"

/// The family's set-up record as a release newer than this one writes it.
class QorTestNewerSetUp : public QorDbVarsQdfSetup {
public:
  KYRX_DECLARE_MEMBERS(QorTestNewerSetUp)
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    // Calls the base of QorDbVarsQdfSetup, not the class itself, so that the version written next
    // takes the place of the one the parent would write.
    QorDbVars::qdfOutFields(filer);
    filer->writeInt16(kCurrentVersion + 1);
    return filer->filerStatus();
  }
};
// The factory lets the class system create the record from its descriptor. The descriptor is
// usable only after rxInit() and a rebuilt class hierarchy, which the test using it sees to.
KYRX_DEFINE_MEMBERS(QorTestNewerSetUp, QorDbVarsQdfSetup, 0,
                    []() -> KyRxObject* { return new QorTestNewerSetUp; })

namespace {

/// The style's own editor renames it in the new-name dialog.
class MassElemStyleEditor : public QorUiDlgDictEditor {
public:
  using QorUiDlgDictEditor::QorUiDlgDictEditor;
  // Answers the id of the edited record, or a null id when the name dialog is cancelled, which is
  // how the base editor learns that nothing was accepted. The record is touched only after OK.
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override
  {
    QorUiDlgSymbolName dialog;
    // Gives the dialog the other records' names, so that it can tell a name already taken. The
    // list belongs to the caller and is only pointed to here.
    dialog.setNamesInUse(&otherNames);
    if (dialog.DoModal() != IDOK)
      return KyDbObjectId();
    const std::string name = dialog.nameBox.name();
    if (renamesEntry) {
      // As a style sheet's General page does: the entry itself, then the record.
      std::string old;
      // The dictionary renames by name, so the entry's present name is first looked up from the
      // record's id.
      dictionary()->nameAt(record->objectId(), old);
      dictionary()->renameRecord(old.c_str(), name.c_str());
    }
    // Done in both modes. Without `renamesEntry` this is the only trace of the new name, and the
    // base editor has to carry it over to the dictionary entry.
    record->setRecordName(name.c_str());
    return record->objectId();
  }
  // Chooses who renames the dictionary entry: this editor when true, the base class after
  // editRecord() when false.
  bool renamesEntry = false;
  // Builds an accessor of the same kind for whichever database is asked for, so the base class can
  // reach the styles of another drawing as well.
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override
  {
    return std::make_unique<QorDictMassElemStyle>(database);
  }
  // Reads the state of the controls while the window still exists; after the base class has ended
  // the dialog they could no longer be asked. The values stay in the members for run() to collect.
  void OnOK() override
  {
    purgeEnabledAtOk = GetDlgItem(kPurge)->IsWindowEnabled();
    CWnd* viewer = GetDlgItem(kViewerButton);
    viewerImage = reinterpret_cast<HICON>(viewer->SendMessage(BM_GETIMAGE, IMAGE_ICON, 0));
    // The viewer's tip stays empty when the dialog has no tooltip control, which the test of the
    // tip would then report.
    if (QorUiCtrlToolTip* tips = getToolTip())
      tips->GetText(viewerTip, viewer);
    QorUiDlgDictEditor::OnOK();
  }
  // Filled in by OnOK() only, so after Cancel these three still hold their initial values and say
  // nothing about the dialog.
  bool purgeEnabledAtOk = true;
  HICON viewerImage = nullptr;
  CString viewerTip;
};

/// New in the editor, naming the new style in the new-name dialog.
KyWinScript& newStyle(KyWinScript& script, const std::string& name)
{
  // Ends with the OK of the new-name dialog, so the caller must follow with dialog(kTemplate)
  // before it acts on the editor again. Nothing runs here; the steps are only queued.
  return script.click(QorUiDlgDictEditor::kNew)
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, name)
      .click(IDOK);
}

class QorUiDlgDictEditorTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // Makes a step the driver can't carry out, or a box no step answers, fail the test.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // Long names keep the case as typed, so the tests can expect "Timber" where the short form
    // would be "TIMBER".
    mDocument->database()->setExtnames(true);
    // Creates the standard style up front, which is why "Standard" appears in the expected lists
    // from the start.
    qorStandardMassElemStyleId(mDocument->database());
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  std::vector<std::string> styleNames() const
  {
    // Uses an accessor of its own, so it sees what the drawing holds after the editor has closed.
    // The result is empty when the drawing has no valid dictionary.
    QorDictMassElemStyle styles(mDocument->database());
    std::vector<std::string> names;
    if (styles.isValid(true))
      styles.getNames(names);
    // Sorts by character code, so expected lists must be written that way: "$0$Timber" comes
    // before "Oak", and "brick" in lower case comes after "Timber".
    std::sort(names.begin(), names.end());
    return names;
  }
  /// What a run of the editor came to.
  struct Run {
    // The button that ended the editor, as DoModal returned it.
    INT_PTR result;
    // Everything printed to standard output during the run; the texts of message boxes are looked
    // for here.
    std::string said;
    bool purgeEnabledAtOk;
    HICON viewerImage;
    std::string viewerTip;
  };
  /// Runs the editor on what the test queued.
  Run runEditor(bool renamesEntry = false)
  {
    // The accessor must outlive the editor, which keeps working on it through the pointer it is
    // given.
    QorDictMassElemStyle styles(mDocument->database());
    EXPECT_TRUE(styles.isValid());
    MassElemStyleEditor editor(nullptr, &styles);
    editor.renamesEntry = renamesEntry;
    return run(editor);
  }
  static Run run(MassElemStyleEditor& editor)
  {
    // Capturing starts just before the dialog and must be ended by GetCapturedStdout() below,
    // since only one capture of standard output can be active at a time.
    testing::internal::CaptureStdout();
    const INT_PTR result = editor.DoModal();
    // Copies the values out of the editor, which the caller destroys soon after. The tip becomes a
    // std::string, so the result owns all its text.
    return {result, testing::internal::GetCapturedStdout(), editor.purgeEnabledAtOk,
            editor.viewerImage, editor.viewerTip.str()};
  }
  QorPanelsResourceDir mResources;
};

using Names = std::vector<std::string>;

/// Edits the label of a list's row in place, as a user types over it.
KyWinScript& editLabel(KyWinScript& script, const std::string& row, const std::string& text)
{
  // Queued directly with the driver, which takes the control's id as text. The script is returned
  // unchanged just to let calls be chained; the edit still falls in its place because both feed
  // one queue.
  KyWinDriver::instance().queue({"edit", std::to_string(QorUiDlgDictEditor::kList), row, text});
  return script;
}

/// New "Timber", a copy of the standard style (proposed "Standard (2)"), and
/// "Timber" renamed in the list to "Oak".
KyWinScript editingScript()
{
  // After each nested dialog closes, dialog(kTemplate) turns the script back to the editor;
  // without it the next step would be looked for in the dialog that has gone.
  KyWinScript script;
  script.dialog(QorUiDlgDictEditor::kTemplate);
  newStyle(script, "Timber").dialog(QorUiDlgDictEditor::kTemplate);
  script.select(QorUiDlgDictEditor::kList, "Standard")
      .click(QorUiDlgDictEditor::kCopy)
      .dialog(QorUiDlgSymbolName::kTemplate)
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate);
  // No dialog() is needed after this, as a label is edited inside the list. The caller adds the
  // closing button, so the same script serves both OK and Cancel.
  editLabel(script, "Timber", "Oak");
  return script;
}

TEST_F(QorUiDlgDictEditorTest, OkKeepsNewCopiedAndRenamedStyles)
{
  // Expected names: Timber became Oak, and the copy took the proposed name "Standard (2)" because
  // its dialog was accepted unchanged.
  KyWinScript script = editingScript();
  script.click(IDOK);
  EXPECT_EQ(runEditor().result, IDOK);
  EXPECT_EQ(styleNames(), (Names{"Oak", "Standard", "Standard (2)"}));
}

TEST_F(QorUiDlgDictEditorTest, CancelTakesEverythingBack)
{
  // Runs the same edits as the OK test, so the difference in the result comes from the closing
  // button alone.
  KyWinScript script = editingScript();
  script.click(IDCANCEL);
  EXPECT_EQ(runEditor().result, IDCANCEL);
  EXPECT_EQ(styleNames(), (Names{"Standard"}));
}

TEST_F(QorUiDlgDictEditorTest, EditRenamesTheStyleAndACancelledEditChangesNothing)
{
  KyWinScript script;
  script.dialog(QorUiDlgDictEditor::kTemplate);
  newStyle(script, "Timber").dialog(QorUiDlgDictEditor::kTemplate);
  // The first pass through Edit is cancelled and the second accepted. The row is still found as
  // "Timber" on the second pass, which already shows that the cancelled edit left the name alone.
  script.select(QorUiDlgDictEditor::kList, "Timber")
      .click(QorUiDlgDictEditor::kEdit)
      .dialog(QorUiDlgSymbolName::kTemplate)
      .click(IDCANCEL)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .select(QorUiDlgDictEditor::kList, "Timber")
      .click(QorUiDlgDictEditor::kEdit)
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, "Steel")
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  EXPECT_EQ(runEditor().result, IDOK);
  EXPECT_EQ(styleNames(), (Names{"Standard", "Steel"}));
}

TEST_F(QorUiDlgDictEditorTest, AStyleEditorThatRenamesTheEntryItselfIsNoFailedRename)
{
  KyWinScript script;
  script.dialog(QorUiDlgDictEditor::kTemplate);
  newStyle(script, "Timber").dialog(QorUiDlgDictEditor::kTemplate);
  // An unscripted "can't take its new name" box would fail the test.
  script.select(QorUiDlgDictEditor::kList, "Timber")
      .click(QorUiDlgDictEditor::kEdit)
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, "Steel")
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  // Passing true makes the style's editor rename the entry before the base class looks at it. The
  // base class then finds "Steel" already in place and must not take that for a clash.
  EXPECT_EQ(runEditor(true).result, IDOK);
  EXPECT_EQ(styleNames(), (Names{"Standard", "Steel"}));
}

struct RenameCase {
  const char* name;
  // Passed to setExtnames() for the whole run, so it governs the name given to the first style as
  // well as the one typed later.
  bool longNames;
  const char* typed; // into the row of "Timber", or the empty row when `newRow`
  // True types into the empty row at the end, which makes a new style; false renames "Timber".
  bool newRow;
  const char* message; // said, or empty
  // In the order of styleNames(), by character code.
  Names after;
};
// Names clash without regard to case: "standard" is refused because of "Standard". A style doesn't
// clash with itself, so "TIMBER" over "Timber" passes without a message and the stored name stays
// "Timber".
const RenameCase kRenameCases[] = {
    {"toAnExistingName",
     true,
     "standard",
     false,
     "The name \"standard\" is already in use.",
     {"Standard", "Timber"}},
    {"toItsOwnNameInOtherCase", true, "TIMBER", false, "", {"Standard", "Timber"}},
    {"aNewRowStoredUpperCaseWithoutLongNames",
     false,
     "brick",
     true,
     "",
     {"BRICK", "Standard", "TIMBER"}},
    {"aNewRowKeptAsTypedWithLongNames", true, "brick", true, "", {"Standard", "Timber", "brick"}},
    {"aNewRowOfATakenName",
     true,
     "Timber",
     true,
     "The name \"Timber\" is already in use.",
     {"Standard", "Timber"}},
};

class QorUiDlgDictEditorRenames : public QorUiDlgDictEditorTest,
                                  public ::testing::WithParamInterface<RenameCase> {};

TEST_P(QorUiDlgDictEditorRenames, TakenOrRefused)
{
  const RenameCase& c = GetParam();
  KyWinScript script;
  script.dialog(QorUiDlgDictEditor::kTemplate);
  // Without long names the new-name dialog stores "TIMBER" too.
  mDocument->database()->setExtnames(c.longNames);
  // Only queued here, so the switch to long or short names above is in force by the time the style
  // is really made.
  newStyle(script, "Timber").dialog(QorUiDlgDictEditor::kTemplate);
  // Rows given as "#n" count from zero: Standard is #0, Timber #1 and the empty row #2.
  editLabel(script, c.newRow ? "#2" : "Timber", c.typed);
  // The OK for the message box is queued only where one is expected. A box in any other case would
  // meet no answer and be reported as a failure.
  if (*c.message)
    script.answer("ok");
  script.click(IDOK);
  const Run run = runEditor();
  EXPECT_EQ(run.result, IDOK);
  if (*c.message) {
    // Looks for the text anywhere in the output, and prints the whole output if it isn't there.
    EXPECT_NE(run.said.find(c.message), std::string::npos) << run.said;
  }
  EXPECT_EQ(styleNames(), c.after);
}
INSTANTIATE_TEST_SUITE_P(Names, QorUiDlgDictEditorRenames, ::testing::ValuesIn(kRenameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every offered name is marked, so a standard style offered would go.
// A plug-in opening the editor on one style edits it at once: the editor
// ends as that edit ends, keeping the edit only when it was accepted.
TEST_F(QorUiDlgDictEditorTest, AStyleGivenAtOpeningIsEditedAtOnce)
{
  // A table inside one test, since the cases share the drawing and depend on their order.
  struct Case {
    const char* name;
    int button;
    INT_PTR result;
    Names after;
  };
  // Cancelled first: the accepted edit renames the standard style for good.
  const Case cases[] = {{"cancelled", IDCANCEL, IDCANCEL, {"Standard"}},
                        {"accepted", IDOK, IDOK, {"Pine"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew in each pass, so the second editor starts from the drawing as the first one left
    // it.
    QorDictMassElemStyle styles(mDocument->database());
    ASSERT_TRUE(styles.isValid());
    MassElemStyleEditor editor(nullptr, &styles);
    // With a record selected beforehand, DoModal goes straight to the style's own editor. That is
    // why the script below opens with the name dialog and has no step for the dictionary editor.
    editor.setSelectedRecordId(qorStandardMassElemStyleId(mDocument->database()));
    KyWinScript()
        .dialog(QorUiDlgSymbolName::kTemplate)
        .set(QorUiDlgSymbolName::kNameBox, "Pine")
        .click(c.button);
    // The result of the nested edit becomes the result of the whole editor, so the button clicked
    // and the value returned agree in both cases.
    EXPECT_EQ(editor.DoModal(), c.result);
    EXPECT_EQ(styleNames(), c.after);
  }
}

// Space on a style edits it, as the Edit button does.
TEST_F(QorUiDlgDictEditorTest, SpaceOnAStyleEditsIt)
{
  KyWinScript script;
  // Selecting the row gives the key something to act on; from there the steps are the same as
  // after the Edit button.
  script.dialog(QorUiDlgDictEditor::kTemplate)
      .select(QorUiDlgDictEditor::kList, "Standard")
      .key("Space")
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, "Pine")
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  EXPECT_EQ(runEditor().result, IDOK);
  EXPECT_EQ(styleNames(), (Names{"Pine"}));
}

/// An editor that takes a style's data from the drawing: here its description.
class PickingEditor : public MassElemStyleEditor {
public:
  using MassElemStyleEditor::MassElemStyleEditor;
  bool canPick() override { return true; }
  // Changes the record first and then answers whether to keep the change, so a false leaves it to
  // the base class to undo a description already written.
  bool pickForRecord(QorDbDictRecord* record) override
  {
    // Looks at the window during the pick itself, as the editor is visible again by the time the
    // script goes on.
    hiddenWhilePicking = !IsWindowVisible();
    record->setDescription("picked");
    return keep;
  }
  bool keep = true;
  bool hiddenWhilePicking = false;
};

// The editor steps aside while the user picks; what the pick did stays only
// when the editor keeps it, and without a style there is nothing to pick for.
TEST_F(QorUiDlgDictEditorTest, PickKeepsTheStylesNewDataOnlyWhenTheEditorSaysSo)
{
  // With one style in the drawing, "#1" is the empty row after "Standard".
  const struct {
    const char* name;
    const char* row;
    bool keep;
    const char* description;
    bool said; // "Select the record to pick for."
  } cases[] = {{"kept", "Standard", true, "picked", false},
               {"discarded", "Standard", false, "", false},
               {"the empty row", "#1", true, "", true}};
  // Taken once and used in all the passes, as none of them replaces the record, only its
  // description.
  const KyDbObjectId standard = qorStandardMassElemStyleId(mDocument->database());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyWinScript script;
    script.dialog(QorUiDlgDictEditor::kTemplate)
        .select(QorUiDlgDictEditor::kList, c.row)
        .click(QorUiDlgDictEditor::kPick);
    // The message box comes in place of the pick, so it has to be answered before the script
    // returns to the editor.
    if (c.said)
      script.answer("ok");
    script.dialog(QorUiDlgDictEditor::kTemplate).click(IDOK);
    QorDictMassElemStyle styles(mDocument->database());
    ASSERT_TRUE(styles.isValid());
    PickingEditor editor(nullptr, &styles);
    editor.keep = c.keep;
    // Qualified because the variable being declared has the same name and hides the member
    // function from this point on.
    const Run run = QorUiDlgDictEditorTest::run(editor);
    EXPECT_EQ(run.result, IDOK);
    // For the empty row pickForRecord() isn't called, so the flag keeps its initial false.
    EXPECT_EQ(editor.hiddenWhilePicking, !c.said);
    EXPECT_EQ(run.said.find("Select the record to pick for.") != std::string::npos, c.said);
    // Opened for writing because the description is also cleared below. Otherwise "picked" from
    // the first pass would remain and the "discarded" case would find it.
    KyDbOpenGuard<QorDbDictRecord> record(standard, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->description(), c.description);
    record->setDescription("");
  }
}

TEST_F(QorUiDlgDictEditorTest, PurgeNeverOffersTheStandardStyle)
{
  KyWinScript script;
  script.dialog(QorUiDlgDictEditor::kTemplate);
  newStyle(script, "Timber").dialog(QorUiDlgDictEditor::kTemplate);
  // Accepts the check list with its marks as offered, so each name in it is purged.
  script.click(QorUiDlgDictEditor::kPurge)
      .dialog(QorUiDlgCheckListBox::kTemplate)
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  EXPECT_EQ(runEditor().result, IDOK);
  EXPECT_EQ(styleNames(), (Names{"Standard"}));
}

// Only the names left marked go, whichever the user unmarks.
struct PurgeMarksCase {
  const char* name;
  // The name whose mark is taken off in the check list before OK.
  const char* unmarked; // "" for none
  Names after;
};
const PurgeMarksCase kPurgeMarks[] = {
    {"allMarked", "", {"Standard"}},
    {"firstUnmarked", "Ash", {"Ash", "Standard"}},
    {"middleUnmarked", "Birch", {"Birch", "Standard"}},
    {"lastUnmarked", "Cedar", {"Cedar", "Standard"}},
};

class QorUiDlgDictPurgeMarks : public QorUiDlgDictEditorTest,
                               public ::testing::WithParamInterface<PurgeMarksCase> {};

TEST_P(QorUiDlgDictPurgeMarks, OnlyTheNamesLeftMarkedGo)
{
  const PurgeMarksCase& c = GetParam();
  QorDictMassElemStyle styles(mDocument->database());
  ASSERT_TRUE(styles.isValid());
  // Puts the styles straight into the dictionary instead of through New, so that only the purge is
  // being driven. None is used by anything in the drawing, so all three are offered.
  for (const char* name : {"Ash", "Birch", "Cedar"})
    ASSERT_EQ(styles.setAt(name, styles.createRecord()), Kymo::eOk);
  KyWinScript script;
  script.dialog(QorUiDlgDictEditor::kTemplate)
      .click(QorUiDlgDictEditor::kPurge)
      .dialog(QorUiDlgCheckListBox::kTemplate);
  // Unmarking must be queued while the check list is the current dialog, between its dialog() step
  // and its OK.
  if (*c.unmarked)
    KyWinDriver::instance().queue(
        {"check", std::to_string(QorUiDlgCheckListBox::kList), c.unmarked, "off"});
  script.click(IDOK).dialog(QorUiDlgDictEditor::kTemplate).click(IDOK);
  EXPECT_EQ(runEditor().result, IDOK);
  // Taking the first, middle and last mark off in turn shows that names and marks stay paired: a
  // shift by one row would keep the wrong style.
  EXPECT_EQ(styleNames(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Marks, QorUiDlgDictPurgeMarks, ::testing::ValuesIn(kPurgeMarks),
                         [](const auto& info) { return std::string(info.param.name); });

// A purged record leaves the drawing: none stays behind without an owner.
TEST_F(QorUiDlgDictEditorTest, APurgedStyleIsErased)
{
  QorDictMassElemStyle styles(mDocument->database());
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId timber;
  // The id is kept because the name alone can't settle this: a record dropped from the dictionary
  // but not erased would also vanish from the list of names.
  ASSERT_EQ(styles.setAt("Timber", styles.createRecord(), &timber), Kymo::eOk);
  KyWinScript script;
  script.dialog(QorUiDlgDictEditor::kTemplate)
      .click(QorUiDlgDictEditor::kPurge)
      .dialog(QorUiDlgCheckListBox::kTemplate)
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  EXPECT_EQ(runEditor().result, IDOK);
  EXPECT_TRUE(timber.isErased());
}

TEST_F(QorUiDlgDictEditorTest, ImportCopiesStylesOfAnotherDrawingAndDisablesPurge)
{
  // The process id in the name keeps test processes running side by side from using the same file.
  const std::filesystem::path other = std::filesystem::temp_directory_path() /
                                      ("qor-dict-import-" + std::to_string(::getpid()) + ".qdf");
  {
    // The block ends the life of this database before the editor opens its file, so what is
    // imported comes from the file and not from an object still in memory.
    KyDbDatabase database;
    qorStandardMassElemStyleId(&database);
    QorDictMassElemStyle styles(&database);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Granite", styles.createRecord()), Kymo::eOk);
    ASSERT_EQ(database.saveAs(other.string()), Kymo::eOk);
  }
  KyWinScript script;
  script.dialog(QorUiDlgDictEditor::kTemplate)
      .click(QorUiDlgDictEditor::kImportExport)
      .dialog(QorUiDlgDictImportExport::kTemplate)
      .click(QorUiDlgDictImportExport::kOpen)
      .select(QorUiDlgDictImportExport::kOtherList, "Granite")
      .click(QorUiDlgDictImportExport::kCopyToCurrent)
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  // Must exist before the editor runs and stay until it has finished, as the file prompt takes its
  // answer from here.
  KyEdTestInput input({other.string()}); // the Open button asks for the file
  const Run run = runEditor();
  // Deleted before the checks, once the run has no more use for it.
  std::filesystem::remove(other);
  EXPECT_EQ(run.result, IDOK);
  // OnOK() recorded this just before the editor closed, so it tells the state of the button after
  // the import.
  EXPECT_FALSE(run.purgeEnabledAtOk) << "no purge after an import while the editor is open";
  EXPECT_EQ(styleNames(), (Names{"Granite", "Standard"}));
}

TEST_F(QorUiDlgDictEditorTest, ImportRefusesADrawingOpenInTheHost)
{
  const std::filesystem::path open = std::filesystem::temp_directory_path() /
                                     ("qor-dict-open-" + std::to_string(::getpid()) + ".qdf");
  // Saving the test's own document under this path makes it a drawing that the host has open.
  ASSERT_EQ(mDocument->database()->saveAs(open.string()), Kymo::eOk);
  KyWinScript script;
  // The refusal leaves the import dialog on screen, so it still has to be closed, here with
  // Cancel, before the editor is reached again.
  script.dialog(QorUiDlgDictEditor::kTemplate)
      .click(QorUiDlgDictEditor::kImportExport)
      .dialog(QorUiDlgDictImportExport::kTemplate)
      .click(QorUiDlgDictImportExport::kOpen)
      .answer("ok")
      .click(IDCANCEL)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  KyEdTestInput input({open.string()});
  const Run run = runEditor();
  std::filesystem::remove(open);
  EXPECT_EQ(run.result, IDOK);
  EXPECT_NE(run.said.find("is open: close it before importing from it"), std::string::npos)
      << run.said;
}

TEST_F(QorUiDlgDictEditorTest, TheViewerButtonShowsItsIconWithItsTip)
{
  KyWinScript().dialog(QorUiDlgDictEditor::kTemplate).click(IDOK);
  const Run run = runEditor();
  ASSERT_EQ(run.result, IDOK);
  EXPECT_EQ(run.viewerImage, QorCommonImages().getIconHandle(17));
  // Needed beside the comparison above, which two null handles would also satisfy.
  EXPECT_NE(run.viewerImage, nullptr);
  EXPECT_EQ(run.viewerTip, "Show the viewer");
}

/// Import/Export with another drawing file of the test's own, removed at the end.
class QorUiDlgDictExportTest : public QorUiDlgDictEditorTest {
protected:
  void SetUp() override
  {
    // The base set-up must come first: it makes the standard style and prepares the driver. This
    // one adds "Timber", so the tests here begin with two styles.
    QorUiDlgDictEditorTest::SetUp();
    QorDictMassElemStyle styles(mDocument->database());
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Timber", styles.createRecord()), Kymo::eOk);
  }
  void TearDown() override
  {
    // Deletes each path handed out by file(), whether or not it was written: remove() merely
    // returns false for a path that isn't there. It also takes away an empty folder.
    for (const std::filesystem::path& file : mFiles)
      std::filesystem::remove(file);
    QorUiDlgDictEditorTest::TearDown();
  }
  // Makes up a path and notes it for deletion, without creating anything. The same word and
  // extension give the same path again, so tests needing several files must vary one of them.
  std::string file(const std::string& word, const std::string& extension)
  {
    mFiles.push_back(std::filesystem::temp_directory_path() /
                     ("qor-dict-" + word + "-" + std::to_string(::getpid()) + extension));
    return mFiles.back().string();
  }
  /// A drawing with the standard style and the named ones.
  void makeDrawing(const std::string& path, const Names& names)
  {
    // Closed at the end of the function, so the caller deals with a file that nothing here holds
    // open.
    KyDbDatabase database;
    qorStandardMassElemStyleId(&database);
    QorDictMassElemStyle styles(&database);
    ASSERT_TRUE(styles.isValid());
    // The accessor is given each new record under its name; an empty list leaves a drawing with
    // the standard style alone.
    for (const std::string& name : names)
      ASSERT_EQ(styles.setAt(name.c_str(), styles.createRecord()), Kymo::eOk);
    ASSERT_EQ(database.saveAs(path), Kymo::eOk);
  }
  /// The styles of the drawing file, read anew.
  static Names namesIn(const std::string& path)
  {
    // A separate database filled from the file, so the answer shows what was really saved and not
    // what a dialog still had in memory.
    KyDbDatabase database(false);
    // A file that can't be read gives a name no style has, so the caller's comparison fails
    // instead of passing as an empty list.
    if (database.readDrawingFile(path) != Kymo::eOk)
      return {"(unreadable)"};
    QorDictMassElemStyle styles(&database);
    Names names;
    if (styles.isValid(true))
      styles.getNames(names);
    std::sort(names.begin(), names.end());
    return names;
  }
  /// Opens Import/Export; the Open button's file comes from the test's input.
  static KyWinScript& openOther(KyWinScript& script)
  {
    // Ends with the click on Open. The caller must have a KyEdTestInput with the path in place by
    // the time the editor runs, and must script any message box that follows.
    return script.dialog(QorUiDlgDictEditor::kTemplate)
        .click(QorUiDlgDictEditor::kImportExport)
        .dialog(QorUiDlgDictImportExport::kTemplate)
        .click(QorUiDlgDictImportExport::kOpen);
  }
  // The settings hold the paths as File1, File2 and so on, the latest first. A new accessor is
  // made on each call.
  QorRegDefsUi recentSettings() const
  {
    return QorRegDefsUi(mDocument->database(), qorPanelsApp(), "DictImportExport\\RecentFiles");
  }
  // Paths to delete in TearDown().
  std::vector<std::filesystem::path> mFiles;
};

class QorUiDlgDictExportFormats : public QorUiDlgDictExportTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(QorUiDlgDictExportFormats, TheChosenStyleGoesIntoTheOtherDrawingSavedOnYes)
{
  // The parameter is the extension with its dot, and it alone decides the format: the script is
  // the same for both.
  const std::string other = file("export", GetParam());
  makeDrawing(other, {"Granite"});
  KyWinScript script;
  openOther(script)
      .select(QorUiDlgDictImportExport::kCurrentList, "Timber")
      .click(QorUiDlgDictImportExport::kCopyToOther)
      .click(IDOK)
      .answer("yes")
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  KyEdTestInput input({other});
  const Run run = runEditor();
  EXPECT_EQ(run.result, IDOK);
  EXPECT_EQ(namesIn(other), (Names{"Granite", "Standard", "Timber"})) << "reopened from its file";
  EXPECT_EQ(styleNames(), (Names{"Standard", "Timber"})) << "the current drawing gains nothing";
}

// The + 1 skips the dot, giving "qdf" and "dxf": GoogleTest allows only letters, digits and
// underscores in these names.
INSTANTIATE_TEST_SUITE_P(Files, QorUiDlgDictExportFormats, ::testing::Values(".qdf", ".dxf"),
                         [](const auto& info) { return std::string(info.param + 1); });

TEST_F(QorUiDlgDictExportTest, CancelAtTheQuestionKeepsTheDialogOpenAndNoLeavesTheFileAsItWas)
{
  const std::string other = file("unsaved", ".qdf");
  makeDrawing(other, {});
  KyWinScript script;
  // The question comes twice. The first, after OK, is cancelled and leaves the dialog open with
  // the export unsaved; the second, after Cancel, is answered with "no".
  openOther(script)
      .select(QorUiDlgDictImportExport::kCurrentList, "Timber")
      .click(QorUiDlgDictImportExport::kCopyToOther)
      .click(IDOK)
      .answer("cancel")
      .dialog(QorUiDlgDictImportExport::kTemplate) // still open
      .click(IDCANCEL)
      .answer("no")
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  KyEdTestInput input({other});
  const Run run = runEditor();
  EXPECT_EQ(run.result, IDOK);
  // Read back from the file: "Timber" was copied in memory but must not have reached the disk.
  EXPECT_EQ(namesIn(other), (Names{"Standard"}));
}

TEST_F(QorUiDlgDictExportTest, ANewOtherDrawingIsWrittenWithItsStandardStyleAndWhatWasExported)
{
  // Only a path at this point; the file comes into being when the dialog saves it.
  const std::string fresh = file("new", ".qdf");
  KyWinScript script;
  script.dialog(QorUiDlgDictEditor::kTemplate)
      .click(QorUiDlgDictEditor::kImportExport)
      .dialog(QorUiDlgDictImportExport::kTemplate)
      .click(QorUiDlgDictImportExport::kNewFile)
      .select(QorUiDlgDictImportExport::kCurrentList, "Timber")
      .click(QorUiDlgDictImportExport::kCopyToOther)
      .click(IDOK)
      .answer("yes")
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  KyEdTestInput input({fresh}); // the New button asks for the name
  const Run run = runEditor();
  EXPECT_EQ(run.result, IDOK);
  // Fatal, since reading a file that was never written would only add a second, less clear
  // failure; the messages of the run are printed with it.
  ASSERT_TRUE(std::filesystem::exists(fresh)) << run.said;
  // The script exports "Timber" alone, so "Standard" must have come from the making of the new
  // drawing.
  EXPECT_EQ(namesIn(fresh), (Names{"Standard", "Timber"}));
}

TEST_F(QorUiDlgDictExportTest, RecentFilesLeaveOutMissingAndOpenOnesOpenTheFirstAndMoveToTheFront)
{
  const std::string first = file("recent-a", ".qdf"), second = file("recent-b", ".dxf");
  const std::string open = file("recent-open", ".qdf");
  makeDrawing(first, {"Ash"});
  makeDrawing(second, {"Birch"});
  // Makes the test's document the drawing open in the host, which is to be left out of the offer
  // though its file exists.
  ASSERT_EQ(mDocument->database()->saveAs(open), Kymo::eOk);
  {
    // Of these slots the combo should offer two: File1 doesn't exist, File3 is open and File5 ends
    // the list. That leaves File2 as #0 and File4 as #1.
    const QorRegDefsUi recent = recentSettings();
    recent.setString("File1", file("recent-missing", ".qdf").c_str());
    recent.setString("File2", first.c_str());
    recent.setString("File3", open.c_str());
    recent.setString("File4", second.c_str());
    recent.setString("File5", "");
    recent.setString("File6", first.c_str()); // past the first empty value: never read
  }
  // The first file the combo offers is open at once: Ash can be imported without Open.
  KyWinScript script;
  // The first import is from the file opened at once, without a click on Open. Choosing "#1" then
  // opens the second file, whose style "Birch" takes the place of "Ash" in the other list.
  script.dialog(QorUiDlgDictEditor::kTemplate)
      .click(QorUiDlgDictEditor::kImportExport)
      .dialog(QorUiDlgDictImportExport::kTemplate)
      .select(QorUiDlgDictImportExport::kOtherList, "Ash")
      .click(QorUiDlgDictImportExport::kCopyToCurrent)
      .select(QorUiDlgDictImportExport::kRecentFiles, "#1")
      .select(QorUiDlgDictImportExport::kOtherList, "Birch")
      .click(QorUiDlgDictImportExport::kCopyToCurrent)
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  const Run run = runEditor();
  EXPECT_EQ(run.result, IDOK);
  EXPECT_EQ(styleNames(), (Names{"Ash", "Birch", "Standard", "Timber"})) << run.said;
  const QorRegDefsUi recent = recentSettings();
  // Each file imported from moves to the front: first "recent-a", then "recent-b" ahead of it. The
  // open drawing keeps its place behind them, the one that doesn't exist is dropped, and the
  // remaining slots up to eight are emptied.
  const Names want = {second, first, open, "", "", "", "", ""};
  // A default of "?" tells a slot that was never written from one written as empty.
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(recent.getString("File" + std::to_string(i + 1), "?"), want[i]) << "File" << i + 1;
}

// Importing again from one of eight recent files keeps all eight.
TEST_F(QorUiDlgDictExportTest, EightRecentFilesAreKept)
{
  Names want;
  // Eight names, eight-1 to eight-8, in the order they go into the settings.
  for (int i = 1; i <= 8; ++i)
    want.push_back(file("eight-" + std::to_string(i), ".qdf"));
  makeDrawing(want[0], {"Ash"}); // opened at once; the others need only be there
  // Plain text is enough, because these files are only checked for being there. If they didn't
  // exist they would be dropped from the list and the count would fall.
  for (std::size_t i = 1; i < want.size(); ++i)
    std::ofstream(want[i]) << "drawing";
  const QorRegDefsUi recent = recentSettings();
  for (std::size_t i = 0; i < want.size(); ++i)
    recent.setString("File" + std::to_string(i + 1), want[i].c_str());
  KyWinScript script;
  script.dialog(QorUiDlgDictEditor::kTemplate)
      .click(QorUiDlgDictEditor::kImportExport)
      .dialog(QorUiDlgDictImportExport::kTemplate)
      .select(QorUiDlgDictImportExport::kOtherList, "Ash")
      .click(QorUiDlgDictImportExport::kCopyToCurrent)
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  // The file imported from is already the first, so moving it to the front must leave the order as
  // it was and push none out.
  EXPECT_EQ(runEditor().result, IDOK);
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(recent.getString("File" + std::to_string(i + 1), "?"), want[i]) << "File" << i + 1;
}

// Opened on its own, without an editor, the dialog reads the other drawing's
// dictionary of the same kind as the current one.
TEST_F(QorUiDlgDictExportTest, WithoutAnEditorTheOtherDrawingsStylesAreStillOffered)
{
  const std::string other = file("no-editor", ".qdf");
  makeDrawing(other, {"Ash"});
  KyWinScript()
      .dialog(QorUiDlgDictImportExport::kTemplate)
      .click(QorUiDlgDictImportExport::kOpen)
      .select(QorUiDlgDictImportExport::kOtherList, "Ash")
      .click(QorUiDlgDictImportExport::kCopyToCurrent)
      .click(IDOK);
  KyEdTestInput input({other});
  // The drawing's own dictionary is the only hint the dialog gets of which kind of record to look
  // for in the other file.
  QorDictMassElemStyle styles(mDocument->database());
  ASSERT_TRUE(styles.isValid());
  QorUiDlgDictImportExport dialog(nullptr, nullptr, &styles);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // Tells the caller that the current dictionary has gained records, which the editor otherwise
  // uses to switch off its purge.
  EXPECT_TRUE(dialog.recordsImported());
  EXPECT_EQ(styleNames(), (Names{"Ash", "Standard", "Timber"}));
}

TEST_F(QorUiDlgDictExportTest, ACancelledImportExportKeepsTheRecentFilesAsTheyWere)
{
  const std::string first = file("kept", ".qdf");
  makeDrawing(first, {"Ash"});
  // Starts with an empty list, so that no recent file is opened by itself and a path written by
  // the cancelled dialog would show.
  recentSettings().setString("File1", "");
  KyWinScript script;
  openOther(script)
      .select(QorUiDlgDictImportExport::kOtherList, "Ash")
      .click(QorUiDlgDictImportExport::kCopyToCurrent)
      .click(IDCANCEL)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  KyEdTestInput input({first});
  const Run run = runEditor();
  EXPECT_EQ(run.result, IDOK);
  EXPECT_EQ(recentSettings().getString("File1", "?"), "");
  EXPECT_EQ(styleNames(), (Names{"Standard", "Timber"})) << "Cancel takes the import back";
}

TEST_F(QorUiDlgDictExportTest, AnOtherDrawingThatCantBeSavedIsSaidAndKeepsTheDialogOpen)
{
  // The folder doesn't exist, so the new drawing can be named and filled but can't be written.
  const std::string nowhere =
      (std::filesystem::temp_directory_path() / "qor-no-such-folder" / "styles.qdf").string();
  KyWinScript script;
  // The failure shows only at the save: "yes" brings a box that needs its own "ok", the dialog
  // stays, and leaving it by Cancel asks about the unsaved export again.
  script.dialog(QorUiDlgDictEditor::kTemplate)
      .click(QorUiDlgDictEditor::kImportExport)
      .dialog(QorUiDlgDictImportExport::kTemplate)
      .click(QorUiDlgDictImportExport::kNewFile)
      .select(QorUiDlgDictImportExport::kCurrentList, "Timber")
      .click(QorUiDlgDictImportExport::kCopyToOther)
      .click(IDOK)
      .answer("yes")
      .answer("ok")                                // can't be saved
      .dialog(QorUiDlgDictImportExport::kTemplate) // still open
      .click(IDCANCEL)
      .answer("no")
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  KyEdTestInput input({nowhere});
  const Run run = runEditor();
  EXPECT_EQ(run.result, IDOK);
  EXPECT_NE(run.said.find("styles.qdf can't be saved"), std::string::npos) << run.said;
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// A drawing a newer release saved is refused as it opens, saying which and
// why: nothing of it can be imported, nor anything exported into it.
TEST_F(QorUiDlgDictExportTest, ADrawingOfANewerReleaseIsRefusedAsItOpens)
{
  const std::string newer = file("newer", ".qdf");
  {
    // Registers the test's class and rebuilds the hierarchy before desc() is used. Without this
    // the record couldn't be created from its descriptor.
    QorTestNewerSetUp::rxInit();
    kyrxBuildClassHierarchy();
    KyDbDatabase database;
    qorStandardMassElemStyleId(&database);
    QorDictMassElemStyle styles(&database);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Granite", styles.createRecord()), Kymo::eOk);
    // Creates the set-up record in the newer class under the entry name of the family, where a
    // reader of the drawing will look for it.
    QorDbVars* setUp =
        QorDbVars::getOrCreate(QorTestNewerSetUp::desc(), QorDbVarsQdfSetup::kEntryName,
                               KyDbOpenMode::eForRead, &database);
    // Makes sure the record is of the test's class. Had an ordinary one been there already, it
    // would have been returned instead and the drawing would not count as newer.
    ASSERT_TRUE(setUp && setUp->isA() == QorTestNewerSetUp::desc());
    // Closed before saving, since getOrCreate() returned it open and the database is about to
    // write its records.
    setUp->close();
    ASSERT_EQ(database.saveAs(newer), Kymo::eOk);
  }
  KyWinScript script;
  openOther(script)
      .answer("ok") // refused
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  KyEdTestInput input({newer});
  const Run run = runEditor();
  EXPECT_EQ(run.result, IDOK);
  // The whole message is compared, with the path and the reason on separate lines.
  EXPECT_NE(run.said.find("The drawing " + newer + " can't be imported from.\n" +
                          qorVerbixText(kQorDrawingRefusedText)),
            std::string::npos)
      << run.said;
  // namesIn() reads the database directly, without the dialog's check of the release, and so can
  // still list the styles.
  EXPECT_EQ(namesIn(newer), (Names{"Granite", "Standard"})) << "the file as it was";
  EXPECT_EQ(recentSettings().getString("File1", ""), "") << "a refused file is not kept";
}

// What each answer about a name the drawing holds does to the imported style:
// left out, the drawing's own is kept; replaced, the drawing's record shows
// the other drawing's style; copied, it comes under a new name.
struct DuplicateAnswerCase {
  const char* name;
  // The button clicked in the duplicate-names dialog: the three choices have consecutive ids
  // starting at kChoice.
  int answer;
  Names after;
  // Also tells the "replaced" case from the others, as only there it is "Timber" itself.
  const char* imported; // the style with the other drawing's description; "" for none
};
const DuplicateAnswerCase kDuplicateAnswers[] = {
    {"leftOut", QorUiDlgDictDuplicateNames::kChoice, {"Standard", "Timber"}, ""},
    {"replaced", QorUiDlgDictDuplicateNames::kChoice + 1, {"Standard", "Timber"}, "Timber"},
    {"copiedUnderANewName",
     QorUiDlgDictDuplicateNames::kChoice + 2,
     {"$0$Timber", "Standard", "Timber"},
     "$0$Timber"},
};

class QorUiDlgDictDuplicateAnswers : public QorUiDlgDictExportTest,
                                     public ::testing::WithParamInterface<DuplicateAnswerCase> {
protected:
  // An empty string is a real answer here, as a style made by the fixture has no description.
  // Failures therefore get texts of their own in brackets.
  std::string descriptionOf(const char* style)
  {
    QorDictMassElemStyle styles(mDocument->database());
    KyDbObjectId id;
    if (!styles.isValid(true) || styles.getAt(style, id) != Kymo::eOk)
      return "(none)";
    KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
    return record ? record->description() : "(unreadable)";
  }
  /// Imports the other drawing's "Timber" over the drawing's own, answering
  /// the duplicate question with `answer` and ending the editor with `end`.
  int importTimber(int answer, int end)
  {
    const std::string other = file("answers", ".qdf");
    {
      // Made by hand because makeDrawing() sets no description. This text is what later tells the
      // imported style from the drawing's own of the same name.
      KyDbDatabase database;
      QorDictMassElemStyle styles(&database);
      EXPECT_TRUE(styles.isValid());
      std::unique_ptr<KyDbObject> record = styles.createRecord();
      // createRecord() returns the general object type; the cast holds because this dictionary
      // makes mass-element styles, which are dictionary records.
      static_cast<QorDbDictRecord*>(record.get())->setDescription("Oak, imported");
      EXPECT_EQ(styles.setAt("Timber", std::move(record)), Kymo::eOk);
      EXPECT_EQ(database.saveAs(other), Kymo::eOk);
    }
    KyWinScript script;
    // The duplicate question is a dialog in its own right, raised by the copy button. Its answer
    // is a choice and an OK, after which the script returns to the import dialog and then to the
    // editor.
    openOther(script)
        .select(QorUiDlgDictImportExport::kOtherList, "Timber")
        .click(QorUiDlgDictImportExport::kCopyToCurrent)
        .dialog(QorUiDlgDictDuplicateNames::kTemplate)
        .click(answer)
        .click(IDOK)
        .dialog(QorUiDlgDictImportExport::kTemplate)
        .click(IDOK)
        .dialog(QorUiDlgDictEditor::kTemplate)
        .click(end);
    KyEdTestInput input({other});
    return runEditor().result;
  }
  // A null id stands for a style that isn't there, so comparing two results also notices one that
  // has disappeared.
  KyDbObjectId idOf(const char* style)
  {
    QorDictMassElemStyle styles(mDocument->database());
    KyDbObjectId id;
    return styles.isValid(true) && styles.getAt(style, id) == Kymo::eOk ? id : KyDbObjectId{};
  }
};

TEST_P(QorUiDlgDictDuplicateAnswers, TheImportedStyleFollowsTheAnswer)
{
  const DuplicateAnswerCase& c = GetParam();
  // Taken before the import, to compare with the id after it.
  const KyDbObjectId timber = idOf("Timber");
  EXPECT_EQ(importTimber(c.answer, IDOK), IDOK);
  EXPECT_EQ(styleNames(), c.after);
  const bool replaced = std::string_view(c.imported) == "Timber";
  // In the "leftOut" and "copiedUnderANewName" cases the drawing's own style keeps its empty
  // description; in "replaced" it takes over the imported one.
  EXPECT_EQ(descriptionOf("Timber"), replaced ? "Oak, imported" : "");
  // Holds for "replaced" too: the contents change but the record keeps its id, where erasing and
  // adding again would give a new one.
  EXPECT_EQ(idOf("Timber"), timber) << "what refers to the drawing's style keeps reaching it";
  if (*c.imported) {
    EXPECT_EQ(descriptionOf(c.imported), "Oak, imported");
  }
}

TEST_P(QorUiDlgDictDuplicateAnswers, CancelTakesTheImportBack)
{
  // The same import as above, but the editor is left by Cancel after the import dialog was
  // accepted with OK, so taking it back is the editor's work.
  const KyDbObjectId timber = idOf("Timber");
  EXPECT_EQ(importTimber(GetParam().answer, IDCANCEL), IDCANCEL);
  EXPECT_EQ(styleNames(), (Names{"Standard", "Timber"}));
  EXPECT_EQ(descriptionOf("Timber"), "");
  EXPECT_EQ(idOf("Timber"), timber);
}

INSTANTIATE_TEST_SUITE_P(Answers, QorUiDlgDictDuplicateAnswers,
                         ::testing::ValuesIn(kDuplicateAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDlgDictExportTest, ANameTheOtherDrawingHoldsIsAskedAboutAndLeftOut)
{
  const std::string other = file("duplicate", ".qdf");
  makeDrawing(other, {"Timber"});
  KyWinScript script;
  // With "Timber" left out the other drawing is unchanged, so the OK that follows must raise no
  // question about saving. A question would find no answer scripted and be reported.
  openOther(script)
      .select(QorUiDlgDictImportExport::kCurrentList, "Timber")
      .click(QorUiDlgDictImportExport::kCopyToOther)
      .dialog(QorUiDlgDictDuplicateNames::kTemplate)
      .click(IDOK) // the first answer: leave them out
      .dialog(QorUiDlgDictImportExport::kTemplate)
      .click(IDOK) // nothing changed: no question
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  KyEdTestInput input({other});
  const Run run = runEditor();
  EXPECT_EQ(run.result, IDOK);
  EXPECT_EQ(namesIn(other), (Names{"Standard", "Timber"}));
}

// The record copy the dialog makes, given a style the drawing holds and one
// it doesn't: only the held name is left out, replaced or renamed.
TEST_F(QorUiDlgDictExportTest, ARecordCopyTreatsOnlyHeldNamesAsDuplicates)
{
  const struct {
    const char* name;
    // How a name the target already holds is to be treated.
    int duplicates;
    Names after;
  } cases[] = {{"left out", kQorLeaveDuplicatesOut, {"Oak", "Standard", "Timber"}},
               {"replaced", kQorReplaceDuplicates, {"Oak", "Standard", "Timber"}},
               {"renamed", kQorRenameDuplicates, {"$0$Timber", "Oak", "Standard", "Timber"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new target for each case, while the source is the test's document and keeps what earlier
    // passes added to it.
    KyDbDatabase target;
    qorStandardMassElemStyleId(&target);
    KyDbDatabase* source = mDocument->database();
    QorDictMassElemStyle from(source);
    ASSERT_TRUE(from.isValid());
    KyDbObjectIdArray ids(2);
    ASSERT_EQ(from.getAt("Timber", ids[0]), Kymo::eOk);
    // "Oak" is added in the first pass only; later passes find it in the source and just look up
    // its id below.
    if (!from.has("Oak")) {
      ASSERT_EQ(from.setAt("Oak", from.createRecord(), &ids[1]), Kymo::eOk);
    }
    ASSERT_EQ(from.getAt("Oak", ids[1]), Kymo::eOk);
    QorDictMassElemStyle to(&target);
    ASSERT_TRUE(to.isValid());
    // The target gets its own "Timber" but no "Oak", so of the two records copied just one meets a
    // held name.
    ASSERT_EQ(to.setAt("Timber", to.createRecord()), Kymo::eOk);
    EXPECT_EQ(qorCopyDictRecords(source, ids, QorDbMassElemStyle::desc(), c.duplicates, &target),
              Kymo::eOk);
    Names names;
    to.getNames(names);
    std::sort(names.begin(), names.end());
    // In the renaming case the copy comes in as "$0$Timber" beside the target's own, while "Oak"
    // keeps its name in all three.
    EXPECT_EQ(names, c.after);
  }
  KyDbDatabase target;
  const KyDbObjectIdArray none;
  // The arguments are judged before there is anything to copy: the list is empty, yet 3 is refused
  // as a treatment of duplicates. The calls below do the same for a class that is no dictionary
  // record and for a null source.
  EXPECT_EQ(qorCopyDictRecords(mDocument->database(), none, QorDbMassElemStyle::desc(), 3, &target),
            Kymo::eInvalidInput);
  EXPECT_EQ(qorCopyDictRecords(mDocument->database(), none, KyDbXrecord::desc(), 0, &target),
            Kymo::eInvalidInput);
  EXPECT_EQ(qorCopyDictRecords(nullptr, none, QorDbMassElemStyle::desc(), 0, &target),
            Kymo::eNullPtr);
}

// ---- Database files

/// What the database-file editor is to answer, and what it was asked.
struct DatabaseFileLog {
  // Whether the editor claims to handle database files at all.
  bool supports = true;
  // What an import reports. The styles are read into the accessor either way, so false stands for
  // a failure that leaves something behind.
  bool imports = true;
  // False makes an export fail before the file is touched.
  bool exports = true;
  // One entry for each request in the order made, such as "import " followed by the path.
  std::vector<std::string> calls;
};

/// An editor that keeps styles in database files of its own: a style name a
/// line, read into and written from the accessor it is given.
class DatabaseFileEditor : public MassElemStyleEditor {
public:
  // The log is held by reference and must outlive the editor; the fixture owns it, so the tests
  // can set it up before a run and read it afterwards.
  DatabaseFileEditor(QorDict* styles, DatabaseFileLog& log)
      : MassElemStyleEditor(nullptr, styles), mLog(log)
  {
  }
  bool supportsDatabaseFiles() override { return mLog.supports; }
  bool importFromDatabaseFile(const char* file, KyDbDatabase* database, QorDict* target) override
  {
    mLog.calls.push_back(std::string("import ") + file);
    EXPECT_EQ(target->database(), database) << "the accessor is the new database's";
    std::ifstream in(file);
    // One style for each line, and a name the accessor refuses is reported with that name.
    for (std::string name; std::getline(in, name);)
      EXPECT_EQ(target->setAt(name.c_str(), target->createRecord()), Kymo::eOk) << name;
    return mLog.imports;
  }
  bool exportToDatabaseFile(const char* file, QorDict* source) override
  {
    mLog.calls.push_back(std::string("export ") + file);
    // Leaves before the stream is opened, since opening it would already empty the file, and the
    // tests expect its old contents after a failed export.
    if (!mLog.exports)
      return false;
    Names names;
    source->getNames(names);
    // Opening the stream empties the file, so the names replace what was there and are not added
    // to it.
    std::ofstream out(file);
    for (const std::string& name : names)
      out << name << "\n";
    return true;
  }

private:
  DatabaseFileLog& mLog;
};

class QorUiDlgDictDatabaseFileTest : public QorUiDlgDictExportTest {
protected:
  /// A database file of the test editor's with the styles.
  std::string databaseFile(const std::string& word, const Names& names)
  {
    const std::string path = file(word, ".sqlite");
    // The extension is what marks it as a database file; inside it is the plain text the test
    // editor understands.
    std::ofstream out(path);
    for (const std::string& name : names)
      out << name << "\n";
    return path;
  }
  static Names linesOf(const std::string& path)
  {
    Names lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    // Sorted so that the comparison doesn't depend on the order in which the accessor lists its
    // names.
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  Run runDatabaseEditor()
  {
    QorDictMassElemStyle styles(mDocument->database());
    EXPECT_TRUE(styles.isValid());
    DatabaseFileEditor editor(&styles, mLog);
    const Run result = run(editor);
    // Read after the run but before the editor goes out of scope, and kept in the fixture for the
    // test to look at.
    mLastImportFile = editor.lastImportFile();
    return result;
  }
  DatabaseFileLog mLog;
  std::string mLastImportFile;
};

// The Open button's file dialog offers database files only to an editor that
// reads them: a bare name finds the database file then, and nothing otherwise.
TEST_F(QorUiDlgDictDatabaseFileTest, OpenOffersDatabaseFilesOnlyWhenTheEditorReadsThem)
{
  const std::string styles = databaseFile("offered", {"Granite"});
  // Cuts off ".sqlite", so the prompt has to add an extension from the types it offers to find the
  // file.
  const std::string bare = styles.substr(0, styles.rfind('.'));
  for (const bool supports : {true, false}) {
    SCOPED_TRACE(supports ? "supported" : "not supported");
    // Clears the calls of the previous pass and sets the answers back to true before the one under
    // test is chosen.
    mLog = {};
    mLog.supports = supports;
    KyWinScript script;
    openOther(script).click(IDOK).dialog(QorUiDlgDictEditor::kTemplate).click(IDOK);
    KyEdTestInput input({bare}); // refused, it is asked again and the input ends
    const Run run = runDatabaseEditor();
    EXPECT_EQ(run.result, IDOK);
    // With support the bare name is completed to the full path before the editor is asked; without
    // it the editor isn't asked at all.
    EXPECT_EQ(mLog.calls, supports ? Names{"import " + styles} : Names{});
    // One name rejected means the prompt found no file for it among the types offered.
    EXPECT_EQ(input.rejected(), supports ? 0 : 1);
  }
}

// Named in full, such a file is read as a drawing by an editor without them.
TEST_F(QorUiDlgDictDatabaseFileTest, ADatabaseFileIsNoDrawingToAnEditorWithoutThem)
{
  // The full path is given this time, extension included, so the prompt accepts it and the refusal
  // comes from reading the file.
  const std::string styles = databaseFile("drawing", {"Granite"});
  mLog.supports = false;
  KyWinScript script;
  openOther(script)
      .answer("ok") // can't be read
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  KyEdTestInput input({styles});
  const Run run = runDatabaseEditor();
  EXPECT_EQ(run.result, IDOK);
  EXPECT_NE(run.said.find("The drawing " + styles + " can't be read."), std::string::npos)
      << run.said;
  // Having said that it handles no such files, the editor must not be asked to read one even when
  // it is named outright.
  EXPECT_EQ(mLog.calls, Names{});
}

TEST_F(QorUiDlgDictDatabaseFileTest, TheEditorFillsTheOtherListFromTheDatabaseFile)
{
  const std::string styles = databaseFile("import", {"Granite", "Basalt"});
  KyWinScript script;
  openOther(script)
      .select(QorUiDlgDictImportExport::kOtherList, "Basalt")
      .click(QorUiDlgDictImportExport::kCopyToCurrent)
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  KyEdTestInput input({styles});
  const Run run = runDatabaseEditor();
  EXPECT_EQ(run.result, IDOK);
  // "Granite" was read into the other list too but wasn't selected, so only "Basalt" comes over.
  EXPECT_EQ(styleNames(), (Names{"Basalt", "Standard", "Timber"})) << run.said;
  EXPECT_EQ(mLog.calls, Names{"import " + styles});
  EXPECT_EQ(mLastImportFile, styles);
  EXPECT_EQ(recentSettings().getString("File1", ""), styles) << "kept among the recent files";
}

// A database file the editor couldn't read is no other file: what the editor
// read of it is not offered, nothing can be exported into it, and it is not
// the last file.
TEST_F(QorUiDlgDictDatabaseFileTest, AFailedImportLeavesNoOtherFile)
{
  const std::string styles = databaseFile("unread", {"Granite"});
  mLog.imports = false;
  Names refused;
  // Takes the place of the fixture's handler, because here the refused steps are the expected
  // result. `refused` is captured by reference and so must live until the run is over.
  KyWinDriver::instance().setFailureHandler(
      [&refused](const std::string& what) { refused.push_back(what); });
  KyWinScript script;
  // The script tries the other list and the copy button although both should be disabled.
  // Selecting in the current list should still work, so it adds nothing to `refused`.
  openOther(script)
      .select(QorUiDlgDictImportExport::kOtherList, "Granite")
      .select(QorUiDlgDictImportExport::kCurrentList, "Timber")
      .click(QorUiDlgDictImportExport::kCopyToOther)
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  KyEdTestInput input({styles});
  const Run run = runDatabaseEditor();
  EXPECT_EQ(run.result, IDOK);
  // Compared in full and in order, so a third refused step, or one of these two going through,
  // fails the test.
  const Names disabled = {
      "control " + std::to_string(QorUiDlgDictImportExport::kOtherList) + " is disabled",
      "control " + std::to_string(QorUiDlgDictImportExport::kCopyToOther) + " is disabled"};
  EXPECT_EQ(refused, disabled) << run.said;
  EXPECT_EQ(mLog.calls, Names{"import " + styles});
  EXPECT_EQ(mLastImportFile, "");
  // The file still holds its one line: nothing was exported into it.
  EXPECT_EQ(linesOf(styles), Names{"Granite"});
}

// A database file exported to is written by the editor, never saved as a
// drawing; a failed write is said and keeps the dialog open.
TEST_F(QorUiDlgDictDatabaseFileTest, TheEditorWritesTheDatabaseFileOnYes)
{
  const struct {
    const char* name;
    const char* answer;
    bool exports;
    // The lines of the file afterwards, sorted as linesOf() gives them.
    Names lines;
    bool asked; // the editor was asked to write
  } cases[] = {
      {"yes", "yes", true, {"Granite", "Standard", "Timber"}, true},
      {"no", "no", true, {"Granite"}, false},
      {"yes but it can't be written", "yes", false, {"Granite"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The path is the same in each pass, and writing it again puts the file back to the single
    // line "Granite".
    const std::string styles = databaseFile("export", {"Granite"});
    mLog = {};
    mLog.exports = c.exports;
    KyWinScript script;
    openOther(script)
        .select(QorUiDlgDictImportExport::kCurrentList, "Timber")
        .click(QorUiDlgDictImportExport::kCopyToOther)
        .click(IDOK)
        .answer(c.answer);
    // When the write fails, the script acknowledges the message, finds the dialog still open and
    // leaves it by Cancel. The export is still unsaved, so the question comes once more and is
    // answered with "no".
    if (!c.exports)
      script
          .answer("ok") // can't be saved
          .dialog(QorUiDlgDictImportExport::kTemplate)
          .click(IDCANCEL)
          .answer("no");
    script.dialog(QorUiDlgDictEditor::kTemplate).click(IDOK);
    KyEdTestInput input({styles});
    const Run run = runDatabaseEditor();
    EXPECT_EQ(run.result, IDOK);
    // The file is read once on opening in each case; a write is asked for only after "yes", and is
    // logged even when it then fails.
    Names calls{"import " + styles};
    if (c.asked)
      calls.push_back("export " + styles);
    EXPECT_EQ(mLog.calls, calls);
    EXPECT_EQ(linesOf(styles), c.lines);
    EXPECT_EQ(run.said.find("can't be saved") != std::string::npos, !c.exports) << run.said;
  }
}

// A recent database file that can't be read as it opens is said, not handed
// to the editor.
TEST_F(QorUiDlgDictDatabaseFileTest, ADatabaseFileThatCantBeReadIsSaid)
{
  const std::string folder = file("folder", ".sqlite");
  // A folder with the extension of a database file exists, so it isn't left out of the recent
  // files, yet it can't be read as one.
  std::filesystem::create_directory(folder);
  recentSettings().setString("File1", folder.c_str());
  KyWinScript script;
  // The box comes while the import dialog is still being set up, so its answer stands before the
  // dialog() step and not after it.
  script.dialog(QorUiDlgDictEditor::kTemplate)
      .click(QorUiDlgDictEditor::kImportExport)
      .answer("ok") // as the first recent file opens
      .dialog(QorUiDlgDictImportExport::kTemplate)
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  const Run run = runDatabaseEditor();
  EXPECT_EQ(run.result, IDOK);
  EXPECT_NE(run.said.find("The database file " + folder + " can't be read."), std::string::npos)
      << run.said;
  // The editor does handle database files here, so an empty log shows that the unreadable one was
  // stopped before reaching it.
  EXPECT_EQ(mLog.calls, Names{});
}

// Recent files are shared by every editor: one that doesn't read database
// files is offered the drawings among them only.
TEST_F(QorUiDlgDictDatabaseFileTest, AnEditorWithoutDatabaseFilesIsNotOfferedRecentOnes)
{
  const std::string styles = databaseFile("recent", {"Granite"});
  const std::string drawing = file("recent", ".qdf");
  makeDrawing(drawing, {"Ash"});
  // The database file stands first, so an editor that took the list as it is would open that one
  // instead of the drawing.
  recentSettings().setString("File1", styles.c_str());
  recentSettings().setString("File2", drawing.c_str());
  mLog.supports = false;
  KyWinScript script;
  script.dialog(QorUiDlgDictEditor::kTemplate)
      .click(QorUiDlgDictEditor::kImportExport)
      .dialog(QorUiDlgDictImportExport::kTemplate)
      .select(QorUiDlgDictImportExport::kRecentFiles, "#0") // the one offered, chosen again
      .select(QorUiDlgDictImportExport::kOtherList, "Ash")
      .click(QorUiDlgDictImportExport::kCopyToCurrent)
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  const Run run = runDatabaseEditor();
  EXPECT_EQ(run.result, IDOK);
  EXPECT_EQ(styleNames(), (Names{"Ash", "Standard", "Timber"})) << run.said;
  // The import moves the drawing to File1, and the database file slides to File2 instead of being
  // dropped for not having been offered.
  EXPECT_EQ(recentSettings().getString("File2", ""), styles) << "kept for the editors that read it";
}

} // namespace
