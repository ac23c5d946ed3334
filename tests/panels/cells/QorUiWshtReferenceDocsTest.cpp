// QorUiWshtReferenceDocsTest.cpp - the reference-document worksheet driven
// as a user drives it: documents added with the button, the Insert key or
// the context menu, replaced, opened through the shell and removed; nothing
// reaches the object before OK, Cancel leaves the saved drawing byte for
// byte as it was, the dictionary is made only when a document is filed, and
// the filed documents come back from both file formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyWinCommCtrl.h"
#include "KyWinDriver.h"
#include "KyWinShell.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorDbRefDoc.h"
#include "QorDictionaryUtils.h"
#include "QorPanelsModuleTest.h"
#include "QorSpaces.h"
#include "QorUiWshtReferenceDocs.h"

namespace {

namespace fs = std::filesystem;
using Sheet = QorUiWshtReferenceDocs;
using Texts = std::vector<std::string>;

/// The worksheet with the user's actions queued once it is open, when the
/// places of its rows are known.
class DrivenSheet : public Sheet {
public:
  /// `row(i)` is a point on row i's name in the list.
  using Script = std::function<void(const std::function<POINT(int)>& row)>;
  /// `opened` sees the list as the worksheet has laid it out.
  using Opened = std::function<void(HWND list)>;
  // The sheet is built without a parent window. Both callbacks are only stored here and run later
  // from OnInitDialog, so whatever they capture by reference must still be alive when DoModal is
  // called.
  DrivenSheet(const std::vector<KyDbObjectId>& ids, Script script, Opened opened)
      : Sheet(nullptr, ids), mScript(std::move(script)), mOpened(std::move(opened))
  {
  }
  // The order matters: the base class fills and lays out the list, `opened` sees or changes it,
  // the rows are measured, and only then does the script queue its steps, because the points it
  // asks for depend on that measurement.
  BOOL OnInitDialog() override
  {
    const BOOL result = Sheet::OnInitDialog();
    HWND list = GetDlgItem(kList)->GetSafeHwnd();
    // Most tests pass no `opened`, and calling an empty std::function would throw.
    if (mOpened)
      mOpened(list);
    // LVM_GETITEMRECT reads the kind of rectangle wanted from `left`, then overwrites the whole
    // structure with the answer.
    RECT first = {LVIR_BOUNDS, 0, 0, 0};
    // An empty list has no row to measure: rows are the height of text.
    if (!::SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)))
      first = {0, 0, 60, 17};
    // The worksheet is not shown yet, so its rows are measured as if it had
    // no header: they move down by the header's height once it shows.
    RECT header = {0, 0, 0, 0};
    ::GetClientRect(reinterpret_cast<HWND>(::SendMessage(list, LVM_GETHEADER, 0, 0)), &header);
    // With an empty list and a header 20 high, {0, 0, 60, 17} becomes {0, 20, 60, 37}. The row
    // height is then 17, row(0) is the point (30, 28) and row(1) is (30, 45).
    OffsetRect(&first, 0, header.bottom);
    const int height = first.bottom - first.top;
    // The rectangle and height are captured by value, so a script may keep `row` after this method
    // has returned. Unlike `opened`, the script is called without a check and must not be empty.
    mScript([first, height](int i) {
      return POINT{first.left + 30, (first.top + first.bottom) / 2 + i * height};
    });
    return result;
  }

private:
  Script mScript;
  Opened mOpened;
};

// Gives each test one mass element in the current space, a folder of its own with three small
// files, and a driver whose complaints either fail the test or are collected. Tests put documents
// on the element with keep(), work the sheet with run() and read the result back from the drawing
// with documents().
class QorUiWshtReferenceDocsTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // The handler looks at recordFailures each time it is called, so a test can switch to
    // collecting after SetUp has run.
    KyWinDriver::instance().setFailureHandler([this](const std::string& what) {
      if (recordFailures)
        failures.push_back(what);
      else
        ADD_FAILURE() << what;
    });
    // mkdtemp writes the final name over the X characters in place, which is why the pattern is a
    // modifiable string and mFolder is set only after the call.
    std::string pattern = (fs::temp_directory_path() / "qor-wsht-docs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    mFolder = pattern;
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before a sheet is given their names.
    for (const char* name : {"Plan.pdf", "Brief.pdf", "Notes.txt"})
      std::ofstream(mFolder / name) << "x";
    ASSERT_EQ(qorAppendToCurrentSpace(QorDbMassElem::create(kQorMassElemBox), mElement), Kymo::eOk);
    // The requests returned here are dropped, so that they are not among those a test later
    // compares as a whole list.
    kyWinTakeShellRequests();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    // With an error code, remove_all reports a failure instead of throwing, and the base class
    // TearDown still runs.
    std::error_code ec;
    fs::remove_all(mFolder, ec);
    QorPanelsDocumentTest::TearDown();
  }
  std::string file(const char* name) const { return (mFolder / name).string(); }
  /// Keeps a document of the path with the element, as a drawing brings it.
  void keep(const std::string& path, const char* description)
  {
    // The guard keeps the element open for writing until the method returns, so the sheet must be
    // run only after keep() is done. A failed ASSERT leaves keep() alone; the calling test goes
    // on.
    KyDbOpenGuard<QorDbMassElem> element(mElement, KyDbOpenMode::eForWrite);
    KyDbDictionary* dictionary =
        qorOpenOrCreateExtensionSubDictionary(element.get(), "QOR_REF_DOCS", true);
    ASSERT_NE(dictionary, nullptr);
    auto document = std::make_unique<QorDbRefDoc>();
    ASSERT_EQ(document->setDocumentName(path), Kymo::eOk);
    document->setDescription(description);
    KyDbObjectId id;
    // Every document is filed under the same "*", yet tests that call keep() twice read both
    // documents back, in the order they were kept: the key does not make the second replace the
    // first.
    ASSERT_EQ(dictionary->setAt("*", std::move(document), id), Kymo::eOk);
    dictionary->close();
  }
  // Passes false where keep() passes true, so that asking does not create the dictionary. The cast
  // is there because the helper takes a non-const pointer, while the element is open for reading
  // only.
  bool hasDictionary() const
  {
    KyDbOpenGuard<QorDbMassElem> element(mElement, KyDbOpenMode::eForRead);
    return !qorGetExtensionSubDictionaryId(const_cast<QorDbMassElem*>(element.get()),
                                           "QOR_REF_DOCS", false)
                .isNull();
  }
  /// "NAME|DESCRIPTION" of each document the element keeps, in order.
  Texts documents() const
  {
    // A file Plan.pdf described as "Ground floor" gives "Plan.pdf|Ground floor", and an empty
    // description leaves "Plan.pdf|". The folder is cut off because its name differs from run to
    // run.
    Texts out;
    KyDbOpenGuard<QorDbMassElem> element(mElement, KyDbOpenMode::eForRead);
    KyDbDictionary* dictionary =
        qorOpenExtensionSubDictionaryForRead(element.get(), "QOR_REF_DOCS");
    // A missing dictionary and an empty one both give an empty list here; tests that care about
    // the difference ask hasDictionary().
    if (!dictionary)
      return out;
    for (const auto& [key, id] : dictionary->entries()) {
      KyDbOpenGuard<QorDbRefDoc> document(id, KyDbOpenMode::eForRead);
      // An entry that cannot be opened as a reference document is left out, so it shows up as a
      // missing text in the comparison.
      if (document)
        out.push_back(fs::path(document->documentName()).filename().string() + "|" +
                      document->description());
    }
    dictionary->close();
    return out;
  }
  // Shows the sheet modally over the one element and returns the button that ended it. DoModal
  // comes back only when the dialog ends, so every script has to finish with a click on OK or
  // Cancel.
  INT_PTR run(DrivenSheet::Script script, int* count = nullptr, DrivenSheet::Opened opened = {})
  {
    DrivenSheet sheet({mElement}, std::move(script), std::move(opened));
    const INT_PTR answer = sheet.DoModal();
    std::string text;
    // The command string is read after the dialog has ended but while the sheet object still
    // exists. It holds the number of listed documents as text, also after Cancel; std::stoi throws
    // if it is not a number.
    EXPECT_TRUE(sheet.getCommandString(text));
    if (count)
      *count = std::stoi(text);
    return answer;
  }
  // Saves the drawing under the name and returns the file's bytes, read in binary mode so that
  // nothing is translated. Comparing two results relies on the contents not depending on the
  // file's name.
  std::string saved(const char* name) const
  {
    const std::string path = (mFolder / name).string();
    EXPECT_EQ(mDocument->database()->saveAs(path), Kymo::eOk);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path mFolder;
  // The round-trip test replaces this id after reading the drawing back, so that documents() then
  // looks at the element from the file.
  KyDbObjectId mElement;
  // Set by tests that expect the driver to refuse a step; they then check the number and text of
  // the collected failures. While it is false, a refused step fails the test.
  bool recordFailures = false;
  Texts failures;
};

constexpr int kListId = Sheet::kList;
/// A click of the button on row i of the list.
void click(const POINT& at, const char* button)
{
  // The point is in the list's own coordinates, as `row` gives it. Separate KyWinScript objects
  // add to one queue, so calls of click() and direct steps run in the order they are written.
  KyWinScript().mouse(kListId, at.x, at.y, button);
}

TEST_F(QorUiWshtReferenceDocsTest, ADocumentAddedThenCancelledLeavesTheDrawingByteForByte)
{
  // The document is kept before the first save, so any difference between the two files can come
  // only from the cancelled sheet.
  keep(file("Plan.pdf"), "Ground floor");
  const std::string before = saved("before.qdf");
  int count = 0;
  EXPECT_EQ(run(
                [this](const auto&) {
                  KyWinScript().click(Sheet::kAddButton).file(file("Brief.pdf")).click(IDCANCEL);
                },
                &count),
            IDCANCEL);
  // One kept document and one added make 2 in the sheet, while the drawing still holds 1: the
  // count proves that the add really happened before it was cancelled.
  EXPECT_EQ(count, 2) << "the worksheet listed the new document";
  EXPECT_EQ(documents(), (Texts{"Plan.pdf|Ground floor"}));
  EXPECT_EQ(saved("after.qdf"), before);
}

// The three runs share one element and build on each other: OK with nothing listed, an add that is
// cancelled, then an add that is filed. Only the last may leave a dictionary, so their order
// cannot be changed.
TEST_F(QorUiWshtReferenceDocsTest, TheDictionaryIsMadeOnlyWhenADocumentIsFiledOnOk)
{
  EXPECT_EQ(run([](const auto&) { KyWinScript().click(IDOK); }), IDOK);
  EXPECT_FALSE(hasDictionary()) << "nothing to keep, no dictionary";
  EXPECT_EQ(run([this](const auto&) {
              KyWinScript().click(Sheet::kAddButton).file(file("Brief.pdf")).click(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_FALSE(hasDictionary());
  EXPECT_EQ(run([this](const auto&) {
              KyWinScript().click(Sheet::kAddButton).file(file("Brief.pdf")).click(IDOK);
            }),
            IDOK);
  EXPECT_TRUE(hasDictionary());
  EXPECT_EQ(documents(), (Texts{"Brief.pdf|"}));
}

TEST_F(QorUiWshtReferenceDocsTest, AFileDialogEndedWithoutANameIsSaidAndAddsNothing)
{
  // Starts at -1 so that the expected 0 can only have come from the sheet. The "ok" in the script
  // answers the message shown after the nameless file dialog.
  int count = -1;
  run([](const auto&) { KyWinScript().click(Sheet::kAddButton).file("").answer("ok").click(IDOK); },
      &count);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(hasDictionary());
}

TEST_F(QorUiWshtReferenceDocsTest, InsertAddsAndDeleteRemovesTheSelectedDocument)
{
  keep(file("Plan.pdf"), "Ground floor");
  keep(file("Notes.txt"), "Site notes");
  int count = 0;
  EXPECT_EQ(run(
                [this](const auto&) {
                  // The row's type cell opens its button on selection: Esc
                  // closes it, and the keys go to the list again.
                  KyWinScript()
                      .selectIndex(kListId, 0)
                      .key("Esc")
                      .key("Delete")
                      .key("Insert")
                      .file(file("Brief.pdf"))
                      .click(IDOK);
                },
                &count),
            IDOK);
  // Two documents, less one, plus one is again 2, so the count alone would not show that anything
  // happened. The list below does: the first row is gone and the new document stands last.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(documents(), (Texts{"Notes.txt|Site notes", "Brief.pdf|"}));
}

TEST_F(QorUiWshtReferenceDocsTest, InsertAndDeleteWithCtrlOrShiftAreNotTheWorksheets)
{
  keep(file("Plan.pdf"), "Ground floor");
  int count = 0;
  // No file dialog opens and no row goes.
  EXPECT_EQ(run(
                [](const auto&) {
                  // No file step is queued, so a file dialog opened by one of the Insert keys
                  // would find no answer in the script.
                  KyWinScript()
                      .selectIndex(kListId, 0)
                      .key("Esc")
                      .key("Ctrl+Delete")
                      .key("Shift+Delete")
                      .key("Ctrl+Insert")
                      .key("Shift+Insert")
                      .click(IDOK);
                },
                &count),
            IDOK);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(documents(), (Texts{"Plan.pdf|Ground floor"}));
}

TEST_F(QorUiWshtReferenceDocsTest, ADocumentAddedAndRemovedAgainNeverReachesTheDrawing)
{
  EXPECT_EQ(run([this](const auto&) {
              KyWinScript()
                  .click(Sheet::kAddButton)
                  .file(file("Brief.pdf"))
                  .selectIndex(kListId, 0)
                  .click(Sheet::kDeleteButton)
                  .click(IDOK);
            }),
            IDOK);
  // Checked through the dictionary and not documents(), since an empty dictionary left behind
  // would also read as no documents.
  EXPECT_FALSE(hasDictionary());
}

TEST_F(QorUiWshtReferenceDocsTest, WithNothingSelectedTheMenuOffersOnlyAdd)
{
  keep(file("Plan.pdf"), "Ground floor");
  recordFailures = true;
  // Well below the single row, so the right click lands on empty list space and leaves nothing
  // selected.
  const POINT below = {40, 200};
  run([&](const auto&) {
    click(below, "right");
    KyWinScript().menu(std::to_string(Sheet::kOpen));
    click(below, "right");
    KyWinScript().menu(std::to_string(Sheet::kAdd)).file(file("Notes.txt")).click(IDOK);
  });
  // Stops the test here when the count is wrong, since failures[0] is read next. The one failure
  // is the menu's missing Open; choosing Add worked.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("no item"), std::string::npos) << failures[0];
  EXPECT_EQ(documents(), (Texts{"Plan.pdf|Ground floor", "Notes.txt|"}));
}

TEST_F(QorUiWshtReferenceDocsTest, ASelectedRowsMenuReplacesItsFileAndForgetsTheDescription)
{
  keep(file("Plan.pdf"), "Ground floor");
  keep(file("Notes.txt"), "Site notes");
  recordFailures = true;
  // Add is tried first and refused, which accounts for the single failure. Replace then changes
  // row 0 in place: Brief.pdf takes the position of Plan.pdf and loses its description, and the
  // second row is untouched.
  run([&](const auto& row) {
    click(row(0), "right");
    KyWinScript().menu(std::to_string(Sheet::kAdd));
    click(row(0), "right");
    KyWinScript().menu(std::to_string(Sheet::kReplace)).file(file("Brief.pdf")).click(IDOK);
  });
  ASSERT_EQ(failures.size(), 1u) << "Add is not offered over a selected row";
  EXPECT_EQ(documents(), (Texts{"Brief.pdf|", "Notes.txt|Site notes"}));
}

TEST_F(QorUiWshtReferenceDocsTest, TheTypeCellsButtonReplacesTheFileAndTheRowShowsIt)
{
  keep(file("Plan.pdf"), "Ground floor");
  // No Esc here, unlike in the Insert and Delete tests: the keyboard has to stay with the cell's
  // button for Enter to press it.
  run([&](const auto&) {
    // The selected row's type cell shows its button, which has the keyboard.
    KyWinScript().selectIndex(kListId, 0).key("Enter").file(file("Notes.txt")).click(IDOK);
  });
  EXPECT_EQ(documents(), (Texts{"Notes.txt|"}));
  // A file dialog ended without a name replaces nothing.
  run([&](const auto&) {
    // Starts from the Notes.txt filed by the run before. The sheet still ends with OK, so a
    // wrongly emptied name would reach the drawing and be seen.
    KyWinScript().selectIndex(kListId, 0).key("Enter").file("").answer("ok").click(IDOK);
  });
  EXPECT_EQ(documents(), (Texts{"Notes.txt|"}));
}

TEST_F(QorUiWshtReferenceDocsTest, ADescriptionEditedInItsCellIsKeptOnOkOnly)
{
  keep(file("Plan.pdf"), "Ground floor");
  // Cancel has to come first: it must leave "Ground floor" in place, and the OK pass then starts
  // from that same text. The other way round, the cancelled pass would start from "First floor".
  for (const int button : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(button);
    run([&](const auto&) {
      // Esc gives the keyboard back to the list, two steps to the right reach the description
      // cell, Space opens it for editing and Enter ends the edit before the dialog's button is
      // pressed.
      KyWinScript()
          .selectIndex(kListId, 0)
          .key("Esc")
          .key("Right")
          .key("Right")
          .key("Space")
          .set(8192, "First floor")
          .key("Enter")
          .click(button);
    });
    EXPECT_EQ(documents(),
              (Texts{button == IDOK ? "Plan.pdf|First floor" : "Plan.pdf|Ground floor"}));
  }
}

TEST_F(QorUiWshtReferenceDocsTest, ADoubleClickOpensTheDocumentThroughTheShell)
{
  // The sheet is cancelled afterwards, which shows that opening a document does not depend on OK.
  keep(file("Plan.pdf"), "Ground floor");
  // No program is registered for the type here: the shell says so.
  run([&](const auto& row) {
    click(row(0), "double");
    KyWinScript().answer("ok").click(IDCANCEL);
  });
  EXPECT_EQ(kyWinTakeShellRequests(), (Texts{"open " + file("Plan.pdf")}));
}

TEST_F(QorUiWshtReferenceDocsTest, TheMenusOpenAsksTheShellForTheSelectedFile)
{
  keep(file("Plan.pdf"), "Ground floor");
  keep(file("Notes.txt"), "Site notes");
  run([&](const auto& row) {
    // The second row is used so that a sheet which always opened the first document would fail.
    click(row(1), "right");
    KyWinScript().menu(std::to_string(Sheet::kOpen)).answer("ok").click(IDCANCEL);
  });
  EXPECT_EQ(kyWinTakeShellRequests(), (Texts{"open " + file("Notes.txt")}));
}

TEST_F(QorUiWshtReferenceDocsTest, TheDeleteButtonWaitsForASelection)
{
  keep(file("Plan.pdf"), "Ground floor");
  keep(file("Notes.txt"), "Site notes");
  recordFailures = true;
  // Four clicks on Delete: the first finds no selection and is refused, the second removes
  // Notes.txt, the third removes Plan.pdf, which became selected, and the fourth meets an empty
  // list and is refused. That gives the two failures.
  run([&](const auto& row) {
    KyWinScript().click(Sheet::kDeleteButton);
    click(row(1), "left");
    // The last row goes: the one before it is selected, so Delete goes on.
    KyWinScript().click(Sheet::kDeleteButton).click(Sheet::kDeleteButton);
    KyWinScript().click(Sheet::kDeleteButton).click(IDOK);
  });
  ASSERT_EQ(failures.size(), 2u) << "disabled before the selection and once the list is empty";
  EXPECT_NE(failures[0].find("disabled"), std::string::npos) << failures[0];
  EXPECT_TRUE(documents().empty());
}

TEST_F(QorUiWshtReferenceDocsTest, AColumnsWidthIsKeptWithTheWorksheetsPlace)
{
  keep(file("Plan.pdf"), "Ground floor");
  const auto ok = [](const auto&) { KyWinScript().click(IDOK); };
  // The width is set in one sheet and read in another, so 123 can be seen only if the first sheet
  // stored it and the second restored it before `opened` ran.
  run(ok, nullptr, [](HWND list) { ::SendMessage(list, LVM_SETCOLUMNWIDTH, 1, 123); });
  LRESULT width = 0;
  run(ok, nullptr, [&](HWND list) { width = ::SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0); });
  EXPECT_EQ(width, 123);
}

// The parameter is the file extension with its dot; it chooses both the name and the format of the
// file.
class QorUiWshtReferenceDocsRoundTrip : public QorUiWshtReferenceDocsTest,
                                        public ::testing::WithParamInterface<const char*> {};

TEST_P(QorUiWshtReferenceDocsRoundTrip, FiledDocumentsComeBackFromTheFile)
{
  keep(file("Plan.pdf"), "Ground floor");
  keep(file("Notes.txt"), "Site notes");
  // Notes.txt is removed and Brief.pdf added in one sheet, so the file must show both changes:
  // Plan.pdf keeps its description and Brief.pdf has none.
  ASSERT_EQ(run([&](const auto& row) {
              click(row(1), "left");
              KyWinScript()
                  .click(Sheet::kDeleteButton)
                  .click(Sheet::kAddButton)
                  .file(file("Brief.pdf"))
                  .click(IDOK);
            }),
            IDOK);
  KyDbDatabase& db = *mDocument->database();
  const std::string path = (mFolder / (std::string("plan") + GetParam())).string();
  // Taken before the drawing is read back, because the old object id does not carry over to the
  // objects that reading creates. The handle is stored in the file and finds the same element
  // again.
  const KyDbHandle handle = mElement.handle();
  ASSERT_EQ(std::string(GetParam()) == ".dxf" ? db.dxfOut(path) : db.saveAs(path), Kymo::eOk);
  ASSERT_EQ(db.readDrawingFile(path), Kymo::eOk) << db.lastFileMessage();
  ASSERT_EQ(db.getKyDbObjectId(mElement, handle), Kymo::eOk);
  EXPECT_EQ(documents(), (Texts{"Plan.pdf|Ground floor", "Brief.pdf|"}));
}

// Skipping the first character turns ".qdf" into "qdf", since a test name may not contain a dot.
INSTANTIATE_TEST_SUITE_P(Formats, QorUiWshtReferenceDocsRoundTrip,
                         ::testing::Values(".qdf", ".dxf"),
                         [](const auto& info) { return std::string(info.param + 1); });

} // namespace
