// QorListCtrlReferenceDocsTest.cpp - an object's reference documents in the
// category list: rows, file-type images, descriptions written back as they
// are edited, rows replaced and removed, and what the owner hears.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "KyDbTransactionManager.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorCategoryTestSupport.h"
#include "QorDbAccessUtils.h"
#include "QorDbRefDoc.h"
#include "QorDictionaryUtils.h"
#include "QorFilePath.h"
#include "QorListCtrlReferenceDocs.h"
#include "QorPanelsModuleTest.h"
#include "QorSpaces.h"
#include "QorUiCtrlListCat.h"

namespace {

namespace fs = std::filesystem;

// The same id is given to KyWinDriver as the target of the mouse actions in clickRow and
// clickCell, so the view has to be created with it.
constexpr int kListId = 2301;

/// The worksheet's part: what the list view tells goes to the list first.
class OwnerDialog : public RecordingDialog {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    // The recording base runs first, so a change is in its record even when the list goes on to
    // refuse it.
    const LRESULT told = RecordingDialog::WindowProc(message, wParam, lParam);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The message is tested before the header is read, because lParam points to an NMHDR only for
    // WM_NOTIFY. A null documents pointer leaves the answer to the base.
    if (message != WM_NOTIFY || header->code != CATN_VALUECHANGED || !documents)
      return told;
    // A nonzero answer from the list becomes the result 1, while zero leaves the base's answer
    // standing.
    return documents->onNotify(*reinterpret_cast<const NMCATEGORY*>(lParam)) ? 1 : told;
  }
  // Not owned. It is null until SetUp has attached the list, so notifications sent while the
  // windows are being created are only recorded.
  QorListCtrlReferenceDocs* documents = nullptr;
};

using Rows = std::vector<std::string>;

class RefDocsList : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // mkdtemp writes the real name over the six X characters, so it needs a writable buffer, and
    // the folder may be taken from pattern only after the call.
    std::string pattern = (fs::temp_directory_path() / "qor-refdocs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    mFolder = pattern;
    // Every file holds the same single letter, so a type such as "PDF Document" can come only from
    // the extension. What counts besides is whether the file exists.
    for (const char* name : {"Plan.pdf", "Brief.pdf", "Notes.txt", "Photo.png"})
      std::ofstream(mFolder / name) << "x";
    // A window class stays registered for the whole process while SetUp runs once per test, so it
    // is registered only when the lookup doesn't find it.
    WNDCLASSEX wc;
    if (!GetClassInfoEx(nullptr, "QorRefDocsTestWindow", &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorRefDocsTestWindow";
      RegisterClassEx(&wc);
    }
    ASSERT_TRUE(dialog.CreateEx(0, "QorRefDocsTestWindow", "Documents", WS_OVERLAPPED | WS_VISIBLE,
                                RECT{0, 0, 460, 300}, nullptr, 0));
    // LVS_SHAREIMAGELISTS keeps the view from destroying the image list along with itself, since
    // images belongs to the fixture. LVS_SINGLESEL leaves at most one row for updateSelected and
    // removeSelected to act on.
    ASSERT_TRUE(view.CreateEx(0, WC_LISTVIEW, "",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                  LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_EDITLABELS,
                              RECT{10, 10, 450, 290}, &dialog, kListId));
    view.setColumnWidths(430, 0.33);
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    documents.attachListView(&view);
    documents.setImageList(&images);
    // The views put their five state images first; the documents' follow.
    stateImages = images.GetImageCount();
    dialog.documents = &documents;
    ASSERT_EQ(qorAppendToCurrentSpace(
                  std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)), mLine),
              Kymo::eOk);
  }
  void TearDown() override
  {
    // The order matters: the documents are reached through their rows, so they are closed while
    // the rows exist. The list then lets go of the view before the window is destroyed, and the
    // base, which set up the drawing, comes last.
    closeDocuments();
    documents.detachListView();
    view.DestroyWindow();
    dialog.DestroyWindow();
    // With an error_code, remove_all reports a failure there instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(mFolder, ec);
    QorPanelsDocumentTest::TearDown();
  }
  std::string file(const char* name) const { return (mFolder / name).string(); }
  /// Keeps a document of the path on the line; its id.
  KyDbObjectId attach(const std::string& path, const char* description = "")
  {
    KyDbOpenGuard<KyDbEntity> line(mLine, KyDbOpenMode::eForWrite);
    KyDbDictionary* dictionary =
        qorOpenOrCreateExtensionSubDictionary(line.get(), "QOR_REF_DOCS", true);
    // A fatal ASSERT needs a function returning void, so this one only records the failure. The
    // null check below then guards the use, and the caller gets a default id.
    EXPECT_NE(dictionary, nullptr);
    auto document = std::make_unique<QorDbRefDoc>();
    EXPECT_EQ(document->setDocumentName(path), Kymo::eOk);
    document->setDescription(description);
    KyDbObjectId id;
    if (dictionary) {
      // Each call uses the key "*", yet three calls give three rows in
      // EachDocumentIsARowWithItsNameTypeAndDescription, so the key adds an entry and doesn't
      // replace the earlier one. The entry's id comes back in the last argument.
      EXPECT_EQ(dictionary->setAt("*", std::move(document), id), Kymo::eOk);
      dictionary->close();
    }
    return id;
  }
  void load()
  {
    // The line is open only during the call. The documents the list opened stay open after the
    // guard has closed it, until closeDocuments or the test itself closes them.
    KyDbOpenGuard<KyDbEntity> line(mLine, KyDbOpenMode::eForRead);
    ASSERT_TRUE(line);
    documents.load(line.get());
  }
  /// The owner's part: the list never closes what it opened.
  void closeDocuments()
  {
    // The rows are the only way to the open documents, so all are closed before any row goes. A
    // row without a document is skipped.
    for (int i = 0; i < documents.getItemCount(); ++i)
      if (QorDbRefDoc* document = QorListCtrlReferenceDocs::documentOf(*documents.getItemPtr(i)))
        document->close();
    documents.removeAllItems();
  }
  Rows column(int n) const
  {
    // The text is read from the view and not from the list's items, so the comparisons cover what
    // is really shown, including any category added to a name.
    Rows out;
    for (int row = 0; row < view.GetItemCount(); ++row)
      out.push_back(view.GetItemText(row, n).GetString());
    return out;
  }
  std::vector<int> rowImages() const
  {
    std::vector<int> out;
    for (int row = 0; row < view.GetItemCount(); ++row) {
      LVITEM item = {};
      item.mask = LVIF_IMAGE;
      item.iItem = row;
      view.GetItem(&item);
      out.push_back(item.iImage);
    }
    return out;
  }
  std::string title(int n) const
  {
    LVCOLUMN column;
    char text[64] = {};
    // The mask limits the request to the text, and cchTextMax counts the closing zero. The buffer
    // starts zeroed, so a column that can't be read gives an empty title.
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = sizeof text;
    SendMessage(view.m_hWnd, LVM_GETCOLUMN, static_cast<WPARAM>(n),
                reinterpret_cast<LPARAM>(&column));
    return text;
  }
  QorDbRefDoc* document(int index) const
  {
    return QorListCtrlReferenceDocs::documentOf(*documents.getItemPtr(index));
  }
  /// Types into a row's description cell as its editor does when it closes.
  bool editDescription(int index, const std::string& text)
  {
    std::u16string wide;
    kyUtf16FromUtf8(text, wide);
    // Sub item 0 is the description, which the view shows in column 2, after the name in column 0
    // and the type in column 1. The result is false when the owner refuses the text.
    return documents.setValue(documents.getItemPtr(index)->getSubItem(0),
                              CComVariant(std::u16string_view(wide)), -1, 0);
  }
  bool clickRow(int row)
  {
    RECT r;
    // The click lands halfway down the row and 20 pixels from the left, inside the name column.
    // For a row from 20 to 38 that is the point 20,29.
    view.GetItemRect(row, &r, LVIR_BOUNDS);
    std::string output, message;
    return KyWinDriver::instance().perform(
        {"mouse", std::to_string(kListId), "20," + std::to_string((r.top + r.bottom) / 2)}, output,
        message);
  }

  static bool perform(const KyWinAction& action)
  {
    std::string output, message;
    return KyWinDriver::instance().perform(action, output, message);
  }
  /// A click into a column of the first row, as the user opens its editor.
  bool clickCell(int column)
  {
    RECT r;
    view.GetItemRect(0, &r, LVIR_BOUNDS);
    // The column's left edge is the sum of the widths before it, and the click goes 8 pixels
    // further in. For column 2 that is the widths of columns 0 and 1 plus 8.
    int left = 0;
    for (int c = 0; c < column; ++c)
      left += view.GetColumnWidth(c);
    return perform({"mouse", std::to_string(kListId),
                    std::to_string(left + 8) + "," + std::to_string((r.top + r.bottom) / 2)});
  }

  fs::path mFolder;
  KyDbObjectId mLine;
  OwnerDialog dialog;
  QorUiCtrlListCat view{3};
  CImageList images;
  // Number of images present before any document is loaded, and so the index the first document
  // image gets. With five state images, the first file type is shown with image 5 and the second
  // with image 6.
  int stateImages = 0;
  // Declared last and so destroyed first, before the view and the image list it was given pointers
  // to.
  QorListCtrlReferenceDocs documents;
};

TEST_F(RefDocsList, AnObjectWithoutDocumentsShowsTheThreeColumnTitles)
{
  load();
  EXPECT_EQ(documents.getItemCount(), 0);
  EXPECT_EQ(view.GetItemCount(), 0);
  EXPECT_EQ((Rows{title(0), title(1), title(2)}), (Rows{"Document", "Type", "Description"}));
  EXPECT_TRUE(
      qorGetExtensionSubDictionaryId(KyDbOpenGuard<KyDbEntity>(mLine, KyDbOpenMode::eForRead).get(),
                                     "QOR_REF_DOCS", false)
          .isNull())
      << "listing creates no dictionary";
  documents.load(nullptr); // no object: nothing to list, nothing breaks
  EXPECT_EQ(documents.getItemCount(), 0);
}

TEST_F(RefDocsList, EachDocumentIsARowWithItsNameTypeAndDescription)
{
  attach(file("Plan.pdf"), "Site plan");
  attach(file("Notes.txt"));
  attach(file("Photo.png"), "Street view");
  load();
  EXPECT_EQ(column(0), (Rows{"Plan.pdf", "Notes.txt", "Photo.png"}));
  EXPECT_EQ(column(1), (Rows{"PDF Document", "Text Document", "PNG Image"}));
  EXPECT_EQ(column(2), (Rows{"Site plan", "", "Street view"}));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CCatDisplayItem& item = *documents.getItemPtr(i);
    EXPECT_EQ(item.getCategory(), std::to_string(i)); // every row has its own
    EXPECT_EQ(item.itemFlags, static_cast<std::uint32_t>(CATF_RENAME | CATF_BUTTON));
    EXPECT_EQ(item.getSubItem(kCatValueCell).getFlags(), static_cast<std::uint32_t>(CATF_READONLY));
    EXPECT_EQ(item.getSubItem(0).getFlags(), 0u);
    EXPECT_EQ(item.getSubItem(1).getFlags(), static_cast<std::uint32_t>(CATF_HIDDEN));
    ASSERT_NE(document(i), nullptr);
    EXPECT_TRUE(document(i)->isWriteEnabled()) << "open for write while its row lives";
  }
}

TEST_F(RefDocsList, DocumentsOfOneTypeShareOneImageForTheListsLife)
{
  attach(file("Plan.pdf"));
  attach(file("Notes.txt"));
  attach(file("Brief.pdf"));
  load();
  // Three documents of two types add two images: Brief.pdf takes the one made for Plan.pdf, and
  // Notes.txt has its own.
  EXPECT_EQ(images.GetImageCount(), stateImages + 2);
  const std::vector<int> shown = rowImages();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], shown[2]);
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_EQ(documents.getImage(0), shown[0]);
  // Loading again finds the images it made.
  closeDocuments();
  load();
  EXPECT_EQ(images.GetImageCount(), stateImages + 2);
  EXPECT_EQ(rowImages(), shown);
}

TEST_F(RefDocsList, TwoFilesOfOneNameKeepTwoRowsTellingTheirCategories)
{
  fs::create_directory(mFolder / "old");
  std::ofstream(mFolder / "old" / "Plan.pdf") << "x";
  attach(file("Plan.pdf"));
  attach((mFolder / "old" / "Plan.pdf").string());
  load();
  // Only the file name is shown, so the two folders can't be told apart by it. The number in
  // parentheses is the row's category, and it appears only where names clash; a name that occurs
  // once stands alone.
  EXPECT_EQ(column(0), (Rows{"Plan.pdf (0)", "Plan.pdf (1)"}));
}

TEST_F(RefDocsList, AMissingFileSaysSoAndShowsNoImage)
{
  attach("/nowhere/at/all/Lost.pdf");
  attach(file("Plan.pdf"));
  load();
  EXPECT_EQ(column(0), (Rows{"Lost.pdf", "Plan.pdf"}));
  EXPECT_EQ(column(1), (Rows{"File not found", "PDF Document"}));
  // An index of -1 means no image. The missing file ends in .pdf too, but it doesn't get the PDF
  // image that the second row has.
  EXPECT_EQ(documents.getImage(0), -1);
  EXPECT_EQ(images.GetImageCount(), stateImages + 1) << "no image for a file that isn't there";
}

TEST_F(RefDocsList, WithoutAnImageListRowsHaveNoImageUntilOneIsGiven)
{
  EXPECT_EQ(view.GetImageList(LVSIL_SMALL), images.GetSafeHandle()) << "the view draws from it";
  documents.setImageList(nullptr);
  EXPECT_NE(view.GetImageList(LVSIL_SMALL), images.GetSafeHandle());
  attach(file("Plan.pdf"));
  load();
  EXPECT_EQ(documents.getImage(0), -1);
  // The call returns the list set before, which is null here because the previous call took the
  // images away.
  EXPECT_EQ(documents.setImageList(&images), nullptr);
  const int before = images.GetImageCount();
  // The documents must be closed before loading again: they are open for write, and a document
  // already open elsewhere is left out of the rows.
  closeDocuments();
  load();
  // A new image is appended, so its index equals the count from before it was added.
  EXPECT_EQ(documents.getImage(0), before);
  EXPECT_EQ(images.GetImageCount(), before + 1);
}

// What the owner hears as the user picks a row and edits its description,
// and what the document holds afterwards.
struct DescriptionCase {
  // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
  // digits and underscores.
  const char* name;
  std::string typed;
  // Both the expected result of the edit and the choice of text afterwards: the typed one if true,
  // the former one if false.
  bool kept;
};
// The lengths 255 and 256 stand on either side of the limit. An empty text is a valid description
// and not a refusal.
const DescriptionCase kDescriptionCases[] = {
    {"written", "Ground floor, revised", true},
    {"emptied", "", true},
    {"longestKept", std::string(255, 'd'), true},
    {"tooLongRefused", std::string(256, 'd'), false},
};

class RefDocsDescription : public RefDocsList,
                           public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(RefDocsDescription, AnEditedDescriptionIsInTheDocumentAtOnce)
{
  const DescriptionCase& c = GetParam();
  attach(file("Plan.pdf"), "Site plan");
  load();
  // Drops what was recorded during loading, so the comparison below sees only the click and the
  // edit.
  dialog.told.clear();
  ASSERT_TRUE(clickRow(0));
  EXPECT_EQ(editDescription(0, c.typed), c.kept);
  // The change is expected for the refused text too, because OwnerDialog records a notification
  // before the list judges it.
  const std::vector<Told> expected = {
      {CATN_SELECTITEM, "Plan.pdf", LVIS_SELECTED | LVIS_FOCUSED},
      // The click opens the row's "..." button, which asks for its picture.
      {CATN_GETBUTTONIMAGE, "Plan.pdf", 0},
      {CATN_VALUECHANGED, "Plan.pdf", -1},
  };
  EXPECT_EQ(dialog.told, expected);
  // After a refusal the document and the cell must agree again on the old text. A cell still
  // showing the 256 letters would promise something the drawing doesn't hold.
  const std::string now = c.kept ? c.typed : "Site plan";
  EXPECT_EQ(document(0)->description(), now);
  EXPECT_EQ(column(2), (Rows{now}));
}
INSTANTIATE_TEST_SUITE_P(Cases, RefDocsDescription, ::testing::ValuesIn(kDescriptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefDocsList, TheTypeCellIsReadOnlyAndItsChangeTouchesNoDocument)
{
  attach(file("Plan.pdf"), "Site plan");
  load();
  CCatDisplayItem& item = *documents.getItemPtr(0);
  EXPECT_TRUE(item.getSubItem(kCatValueCell).getFlags() & CATF_READONLY);
  std::u16string wide = u"Drawing";
  // The read-only flag keeps the user's editor out but doesn't stop a call from code, so this
  // succeeds and the owner is told. The list then has to see that the changed cell isn't the
  // description.
  EXPECT_TRUE(documents.setValue(item.getSubItem(kCatValueCell),
                                 CComVariant(std::u16string_view(wide)), -1, 0));
  EXPECT_EQ(document(0)->description(), "Site plan");
  EXPECT_EQ(document(0)->documentName(), file("Plan.pdf"));
  // Notifications of other kinds are the owner's alone.
  NMCATEGORY record = {};
  record.hdr.code = CATN_BUTTONCLICK;
  record.item = &item;
  record.subItem = &item.getSubItem(0);
  EXPECT_EQ(documents.onNotify(record), 0);
  // A change can arrive without a sub item. The list has to answer 0 and leave the document alone,
  // without reading through the null pointer.
  record.hdr.code = CATN_VALUECHANGED;
  record.subItem = nullptr;
  EXPECT_EQ(documents.onNotify(record), 0);
  EXPECT_EQ(document(0)->description(), "Site plan");
}

TEST_F(RefDocsList, AReplacedDocumentShowsItsNewFileAndImageInTheSameRow)
{
  const KyDbObjectId first = attach(file("Plan.pdf"), "Site plan");
  attach(file("Notes.txt"));
  load();
  QorDbRefDoc* replaced = document(0);
  documents.updateSelected(replaced); // nothing selected: nothing happens
  EXPECT_EQ(column(0), (Rows{"Plan.pdf", "Notes.txt"}));
  ASSERT_TRUE(clickRow(0));
  // Changing the open document doesn't touch its row: the old type is still shown below until
  // updateSelected is called with the document.
  ASSERT_EQ(replaced->setDocumentName(file("Photo.png")), Kymo::eOk);
  replaced->setDescription("");
  documents.updateSelected(nullptr); // no document: nothing happens
  EXPECT_EQ(column(1), (Rows{"PDF Document", "Text Document"}));
  documents.updateSelected(replaced);
  EXPECT_EQ(column(0), (Rows{"Photo.png", "Notes.txt"}));
  EXPECT_EQ(column(1), (Rows{"PNG Image", "Text Document"}));
  EXPECT_EQ(column(2), (Rows{"", ""}));
  EXPECT_EQ(documents.getItemPtr(0)->getCategory(), "0");
  EXPECT_TRUE(documents.contains("0", "Photo.png"));
  EXPECT_FALSE(documents.contains("0", "Plan.pdf"));
  // The PDF image stays although no row uses it any more. PDF, text and PNG make three, so the new
  // one has the index stateImages + 2.
  EXPECT_EQ(images.GetImageCount(), stateImages + 3);
  EXPECT_EQ(rowImages()[0], stateImages + 2) << "the row shows the new type's image";
  EXPECT_EQ(documents.getItemPtr(0)->getSubItem(kCatValueCell).getImage(), stateImages + 2);
  EXPECT_EQ(document(0)->objectId(), first);
}

TEST_F(RefDocsList, RemovingTakesOnlyTheSelectedRowAndANewRowGetsAFreshCategory)
{
  attach(file("Plan.pdf"));
  attach(file("Plan.pdf"));
  load();
  EXPECT_FALSE(documents.removeSelected()) << "nothing selected";
  EXPECT_EQ(documents.getItemCount(), 2);
  ASSERT_TRUE(clickRow(0));
  QorDbRefDoc* removed = document(0);
  EXPECT_TRUE(documents.removeSelected());
  EXPECT_EQ(documents.getItemCount(), 1);
  EXPECT_FALSE(removed->isErased());
  EXPECT_TRUE(removed->isWriteEnabled()) << "the document stays as it was, open";
  // Its row is gone, so closeDocuments can no longer find this document and it has to be closed
  // here.
  removed->close();
  // The count is 1 again, which the remaining row has as its category.
  auto added = std::make_unique<QorDbRefDoc>();
  ASSERT_EQ(added->setDocumentName(file("Plan.pdf")), Kymo::eOk);
  // The rows had categories 0 and 1. With row 0 removed, taking the count would give 1 a second
  // time, so the new row must get 2. Both rows name the same file and therefore show their
  // categories.
  EXPECT_TRUE(documents.addDocument(added.get()));
  EXPECT_EQ(column(0), (Rows{"Plan.pdf (1)", "Plan.pdf (2)"}));
  EXPECT_FALSE(documents.addDocument(nullptr));
  // The unique_ptr still owns this document and destroys it when the test ends. Its row has to go
  // first, or closeDocuments in TearDown would use a dangling pointer.
  EXPECT_TRUE(documents.removeItem("2", "Plan.pdf")); // not the drawing's to close
}

TEST_F(RefDocsList, OtherEntriesAndDocumentsOpenElsewhereAreLeftOutAndClosed)
{
  attach(file("Plan.pdf"));
  const KyDbObjectId busy = attach(file("Notes.txt"));
  KyDbObjectId record;
  {
    KyDbOpenGuard<KyDbEntity> line(mLine, KyDbOpenMode::eForWrite);
    KyDbDictionary* dictionary =
        qorOpenExtensionSubDictionary(line.get(), "QOR_REF_DOCS", KyDbOpenMode::eForWrite);
    ASSERT_NE(dictionary, nullptr);
    ASSERT_EQ(dictionary->setAt("Other", std::make_unique<KyDbXrecord>(), record), Kymo::eOk);
    dictionary->close();
  }
  // This guard holds the second document open for write until the test ends, so the list can't
  // open it and gives it no row.
  KyDbOpenGuard<QorDbRefDoc> elsewhere(busy, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(elsewhere);
  load();
  EXPECT_EQ(column(0), (Rows{"Plan.pdf"}));
  // The record was closed again and the dictionary too.
  KyDbOpenGuard<KyDbXrecord> other(record, KyDbOpenMode::eForWrite);
  // Opening for write fails while someone else holds the object, as it did for the busy document,
  // so success here shows that the list let the record go.
  EXPECT_TRUE(other);
  KyDbOpenGuard<KyDbEntity> line(mLine, KyDbOpenMode::eForRead);
  KyDbDictionary* dictionary =
      qorOpenExtensionSubDictionary(line.get(), "QOR_REF_DOCS", KyDbOpenMode::eForWrite);
  EXPECT_NE(dictionary, nullptr);
  if (dictionary)
    dictionary->close();
}

TEST_F(RefDocsList, AnObjectOfATransactionHasItsDocumentsOpenedThroughIt)
{
  const KyDbObjectId id = attach(file("Plan.pdf"), "Site plan");
  KyDbTransactionManager* transactions = mDocument->database()->transactionManager();
  transactions->startTransaction();
  KyDbObject* line = nullptr;
  ASSERT_EQ(qorOpenObjectInTransaction(line, mLine, KyDbOpenMode::eForRead), Kymo::eOk);
  // The line was opened in a transaction, so the list opens the documents through the same one. In
  // load() above the line comes from a guard, and the documents have to be closed one by one.
  documents.load(line);
  ASSERT_EQ(documents.getItemCount(), 1);
  EXPECT_TRUE(transactions->isHeld(document(0)));
  KyDbObjectId dictionaryId = qorGetExtensionSubDictionaryId(line, "QOR_REF_DOCS", false);
  KyDbOpenGuard<KyDbDictionary> dictionary(dictionaryId, KyDbOpenMode::eForWrite);
  EXPECT_TRUE(dictionary) << "the dictionary opened directly was closed again";
  dictionary.close();
  KyDbObject* again = nullptr;
  // Within one transaction the same id gives the same pointer, so the row and any other user of
  // the transaction work on one object.
  ASSERT_EQ(transactions->getObject(again, id, KyDbOpenMode::eForWrite), Kymo::eOk);
  EXPECT_EQ(again, document(0));
  ASSERT_TRUE(editDescription(0, "Revised"));
  // The rows go without closeDocuments, which would close objects that belong to the transaction.
  // They go before it ends, so no row is left with a pointer to a closed document.
  documents.removeAllItems(); // the transaction closes them
  ASSERT_EQ(transactions->endTransaction(), Kymo::eOk);
  KyDbOpenGuard<QorDbRefDoc> after(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->description(), "Revised");
}

// The description edited in the list stays with the drawing through both
// file formats.
class RefDocsFiles : public RefDocsList, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefDocsFiles, AnEditedDescriptionSurvivesSavingAndReopening)
{
  attach(file("Plan.pdf"), "Site plan");
  attach("/nowhere/Lost.txt", "Gone");
  load();
  ASSERT_TRUE(editDescription(0, "Ground floor, revised"));
  closeDocuments();
  // The path is all saveAs receives, so the parameter's extension is what tells the two formats
  // apart.
  const std::string saved = file(GetParam());
  ASSERT_EQ(mDocument->database()->saveAs(saved), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(saved), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId line;
  // An object id belongs to one database, so the line is looked up in the newly read one by its
  // handle, which is saved with the drawing.
  ASSERT_EQ(read.getKyDbObjectId(line, mLine.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbEntity> reread(line, KyDbOpenMode::eForRead);
  ASSERT_TRUE(reread);
  documents.load(reread.get());
  EXPECT_EQ(column(0), (Rows{"Plan.pdf", "Lost.txt"}));
  EXPECT_EQ(column(2), (Rows{"Ground floor, revised", "Gone"}));
  ASSERT_NE(document(0), nullptr);
  EXPECT_EQ(document(0)->documentName(), file("Plan.pdf"));
  // These documents belong to the local database, which is destroyed when the test ends and before
  // TearDown runs, so they must be closed here.
  closeDocuments();
}
INSTANTIATE_TEST_SUITE_P(Formats, RefDocsFiles, ::testing::Values("plan.qdf", "plan.dxf"),
                         [](const auto& info) {
                           // Skips the five characters of "plan.", so "plan.qdf" leaves "qdf" and
                           // the case is called Native. A parameter with a stem of another length
                           // would need another offset.
                           return std::string(info.param).substr(5) == "qdf" ? "Native" : "Dxf";
                         });

} // namespace

namespace {

TEST_F(RefDocsList, LoadingAgainStartsFromAnEmptyList)
{
  attach(file("Plan.pdf"));
  load();
  ASSERT_EQ(documents.getItemCount(), 1);
  // The pointer is taken before the second load, because afterwards no row leads to the document
  // and only this test can close it.
  QorDbRefDoc* listed = document(0);
  documents.load(nullptr); // the worksheet moves to another object: here none
  EXPECT_EQ(documents.getItemCount(), 0);
  EXPECT_EQ(view.GetItemCount(), 0);
  EXPECT_TRUE(listed->isWriteEnabled()) << "what the list opened is the owner's to close";
  listed->close();
}

TEST_F(RefDocsList, TheUserTypesADescriptionIntoItsCellButCannotEditTheType)
{
  attach(file("Plan.pdf"), "Site plan");
  load();
  ASSERT_TRUE(clickCell(1));
  EXPECT_EQ(view.GetDlgItem(kCatEditorId), nullptr) << "the type is read-only";
  ASSERT_TRUE(clickCell(2));
  ASSERT_NE(view.GetDlgItem(kCatEditorId), nullptr);
  EXPECT_EQ(view.GetDlgItem(kCatEditorId)->GetWindowText(), "Site plan");
  // Unlike editDescription, which calls setValue, this goes through the editor window: its text is
  // replaced and Enter commits it, which closes the editor and writes the document.
  ASSERT_TRUE(perform({"set", std::to_string(kCatEditorId), "Ground floor"}));
  ASSERT_TRUE(perform({"key", "Enter"}));
  ASSERT_TRUE(perform({"wait", "0"}));
  EXPECT_EQ(view.GetDlgItem(kCatEditorId), nullptr);
  EXPECT_EQ(document(0)->description(), "Ground floor");
  EXPECT_EQ(column(2), (Rows{"Ground floor"}));
}

} // namespace

namespace {

TEST_F(RefDocsList, ATypedDescriptionIsCutToWhatTheDocumentKeeps)
{
  attach(file("Plan.pdf"), "Site plan");
  load();
  ASSERT_TRUE(clickCell(2));
  ASSERT_NE(view.GetDlgItem(kCatEditorId), nullptr);
  const std::string longest(QorImpObj::kMaxNameLength, 'd');
  ASSERT_TRUE(perform({"set", std::to_string(kCatEditorId), longest + "overflow"}));
  // The editor cuts the text at the limit, so the eight letters of "overflow" are lost and the
  // rest is accepted. Through setValue, as in the case tooLongRefused, a text that is too long is
  // refused whole.
  EXPECT_EQ(view.GetDlgItem(kCatEditorId)->GetWindowText(), longest);
  ASSERT_TRUE(perform({"key", "Enter"}));
  ASSERT_TRUE(perform({"wait", "0"}));
  EXPECT_EQ(document(0)->description(), longest);
  EXPECT_EQ(column(2), (Rows{longest}));
}

// A cell whose text is new, as an editor leaves it before the owner hears
// of the change; only the change's own notification writes the document.
TEST_F(RefDocsList, OnlyAChangedValueWritesTheDescription)
{
  attach(file("Plan.pdf"), "Site plan");
  load();
  CCatDisplayItem& item = *documents.getItemPtr(0);
  std::u16string wide = u"Changed";
  item.getSubItem(0).setValue(CComVariant(std::u16string_view(wide)));
  NMCATEGORY record = {};
  record.item = &item;
  record.subItem = &item.getSubItem(0);
  for (const UINT code : {CATN_SELECTITEM, CATN_BUTTONCLICK, CATN_CHECKCHANGED, CATN_DBLCLK,
                          CATN_GETDISPLAYTEXT, CATN_ENDLABELEDIT, CATN_KEYDOWN}) {
    SCOPED_TRACE(code);
    record.hdr.code = code;
    EXPECT_EQ(documents.onNotify(record), 0);
    EXPECT_EQ(document(0)->description(), "Site plan");
  }
  // The record carries no text of its own, so the list takes the new description from the cell it
  // points to, which has held "Changed" since before the loop.
  record.hdr.code = CATN_VALUECHANGED;
  EXPECT_EQ(documents.onNotify(record), 0);
  EXPECT_EQ(document(0)->description(), "Changed");
}

TEST_F(RefDocsList, AnEntryThatIsNoDocumentStaysOpenInItsTransaction)
{
  attach(file("Plan.pdf"));
  KyDbObjectId record;
  {
    KyDbOpenGuard<KyDbEntity> line(mLine, KyDbOpenMode::eForWrite);
    KyDbDictionary* dictionary =
        qorOpenExtensionSubDictionary(line.get(), "QOR_REF_DOCS", KyDbOpenMode::eForWrite);
    ASSERT_NE(dictionary, nullptr);
    ASSERT_EQ(dictionary->setAt("Other", std::make_unique<KyDbXrecord>(), record), Kymo::eOk);
    dictionary->close();
  }
  KyDbTransactionManager* transactions = mDocument->database()->transactionManager();
  transactions->startTransaction();
  KyDbObject* line = nullptr;
  ASSERT_EQ(qorOpenObjectInTransaction(line, mLine, KyDbOpenMode::eForRead), Kymo::eOk);
  documents.load(line);
  EXPECT_EQ(column(0), (Rows{"Plan.pdf"}));
  // The transaction gave it out and closes it, not the list.
  KyDbObject* other = nullptr;
  ASSERT_EQ(transactions->getObject(other, record, KyDbOpenMode::eForWrite), Kymo::eOk);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->isWriteEnabled());
  // The rows are dropped while the transaction still holds the documents, which also leaves
  // TearDown nothing to close a second time.
  documents.removeAllItems();
  EXPECT_EQ(transactions->endTransaction(), Kymo::eOk);
  KyDbOpenGuard<KyDbXrecord> after(record, KyDbOpenMode::eForWrite);
  EXPECT_TRUE(after) << "closed once, by the transaction";
}

} // namespace
