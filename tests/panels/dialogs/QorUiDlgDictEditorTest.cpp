// QorUiDlgDictEditorTest.cpp - the dictionary editor over mass-element
// styles driven as the user drives it: New, Copy, Edit and renaming in the
// list kept by OK and all taken back by Cancel, names refused or stored upper
// case, the purge never offering the standard style and refused after an
// import, and the import from another drawing file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyEdTestInput.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "QorDbDictRecord.h"
#include "QorDbMassElemStyle.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorUiDlgCheckList.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiDlgSymbolName.h"

namespace {

/// The style's own editor renames it in the new-name dialog.
class MassElemStyleEditor : public QorUiDlgDictEditor {
public:
  using QorUiDlgDictEditor::QorUiDlgDictEditor;
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override
  {
    QorUiDlgSymbolName dialog;
    dialog.setNamesInUse(&otherNames);
    if (dialog.DoModal() != IDOK)
      return KyDbObjectId();
    record->setRecordName(dialog.nameBox.name().c_str());
    return record->objectId();
  }
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override
  {
    return std::make_unique<QorDictMassElemStyle>(database);
  }
  void OnOK() override
  {
    purgeEnabledAtOk = GetDlgItem(kPurge)->IsWindowEnabled();
    QorUiDlgDictEditor::OnOK();
  }
  bool purgeEnabledAtOk = true;
};

/// New in the editor, naming the new style in the new-name dialog.
KyWinScript& newStyle(KyWinScript& script, const std::string& name)
{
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
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    mDocument->database()->setExtnames(true);
    qorStandardMassElemStyleId(mDocument->database());
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  std::vector<std::string> styleNames() const
  {
    QorDictMassElemStyle styles(mDocument->database());
    std::vector<std::string> names;
    if (styles.isValid(true))
      styles.getNames(names);
    std::sort(names.begin(), names.end());
    return names;
  }
  /// What a run of the editor came to.
  struct Run {
    INT_PTR result;
    std::string said;
    bool purgeEnabledAtOk;
  };
  /// Runs the editor on what the test queued.
  Run runEditor()
  {
    QorDictMassElemStyle styles(mDocument->database());
    EXPECT_TRUE(styles.isValid());
    MassElemStyleEditor editor(nullptr, &styles);
    testing::internal::CaptureStdout();
    const INT_PTR result = editor.DoModal();
    return {result, testing::internal::GetCapturedStdout(), editor.purgeEnabledAtOk};
  }
  QorPanelsResourceDir mResources;
};

using Names = std::vector<std::string>;

/// Edits the label of a list's row in place, as a user types over it.
KyWinScript& editLabel(KyWinScript& script, const std::string& row, const std::string& text)
{
  KyWinDriver::instance().queue({"edit", std::to_string(QorUiDlgDictEditor::kList), row, text});
  return script;
}

/// New "Timber", a copy of the standard style (proposed "Standard (2)"), and
/// "Timber" renamed in the list to "Oak".
KyWinScript editingScript()
{
  KyWinScript script;
  script.dialog(QorUiDlgDictEditor::kTemplate);
  newStyle(script, "Timber").dialog(QorUiDlgDictEditor::kTemplate);
  script.select(QorUiDlgDictEditor::kList, "Standard")
      .click(QorUiDlgDictEditor::kCopy)
      .dialog(QorUiDlgSymbolName::kTemplate)
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate);
  editLabel(script, "Timber", "Oak");
  return script;
}

TEST_F(QorUiDlgDictEditorTest, OkKeepsNewCopiedAndRenamedStyles)
{
  KyWinScript script = editingScript();
  script.click(IDOK);
  EXPECT_EQ(runEditor().result, IDOK);
  EXPECT_EQ(styleNames(), (Names{"Oak", "Standard", "Standard (2)"}));
}

TEST_F(QorUiDlgDictEditorTest, CancelTakesEverythingBack)
{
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

struct RenameCase {
  const char* name;
  bool longNames;
  const char* typed; // into the row of "Timber", or the empty row when `newRow`
  bool newRow;
  const char* message; // said, or empty
  Names after;
};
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
  newStyle(script, "Timber").dialog(QorUiDlgDictEditor::kTemplate);
  editLabel(script, c.newRow ? "#2" : "Timber", c.typed);
  if (*c.message)
    script.answer("ok");
  script.click(IDOK);
  const Run run = runEditor();
  EXPECT_EQ(run.result, IDOK);
  if (*c.message) {
    EXPECT_NE(run.said.find(c.message), std::string::npos) << run.said;
  }
  EXPECT_EQ(styleNames(), c.after);
}
INSTANTIATE_TEST_SUITE_P(Names, QorUiDlgDictEditorRenames, ::testing::ValuesIn(kRenameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every offered name is marked, so a standard style offered would go.
TEST_F(QorUiDlgDictEditorTest, PurgeNeverOffersTheStandardStyle)
{
  KyWinScript script;
  script.dialog(QorUiDlgDictEditor::kTemplate);
  newStyle(script, "Timber").dialog(QorUiDlgDictEditor::kTemplate);
  script.click(QorUiDlgDictEditor::kPurge)
      .dialog(QorUiDlgCheckListBox::kTemplate)
      .click(IDOK)
      .dialog(QorUiDlgDictEditor::kTemplate)
      .click(IDOK);
  EXPECT_EQ(runEditor().result, IDOK);
  EXPECT_EQ(styleNames(), (Names{"Standard"}));
}

// A purged record leaves the drawing: none stays behind without an owner.
TEST_F(QorUiDlgDictEditorTest, APurgedStyleIsErased)
{
  QorDictMassElemStyle styles(mDocument->database());
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId timber;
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
  const std::filesystem::path other = std::filesystem::temp_directory_path() /
                                      ("qor-dict-import-" + std::to_string(::getpid()) + ".qdf");
  {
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
  KyEdTestInput input({other.string()}); // the Open button asks for the file
  const Run run = runEditor();
  std::filesystem::remove(other);
  EXPECT_EQ(run.result, IDOK);
  EXPECT_FALSE(run.purgeEnabledAtOk) << "no purge after an import while the editor is open";
  EXPECT_EQ(styleNames(), (Names{"Granite", "Standard"}));
}

TEST_F(QorUiDlgDictEditorTest, ImportRefusesADrawingOpenInTheHost)
{
  const std::filesystem::path open = std::filesystem::temp_directory_path() /
                                     ("qor-dict-open-" + std::to_string(::getpid()) + ".qdf");
  ASSERT_EQ(mDocument->database()->saveAs(open.string()), Kymo::eOk);
  KyWinScript script;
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

} // namespace
