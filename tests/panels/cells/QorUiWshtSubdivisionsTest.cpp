// QorUiWshtSubdivisionsTest.cpp - the subdivision worksheet over clip
// volumes, driven through the UI driver: an added height lies 120 above the
// highest, deleting keeps a current value, a typed height is sorted in (a
// taken one is said and refused), volumes whose subdivisions differ are shown
// greyed and keep their own, and what OK leaves survives both file formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "KyDbDatabase.h"
#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbClipVol.h"
#include "QorPanelsModuleTest.h"
#include "QorSpaces.h"
#include "QorUiWshtSubdivisions.h"

namespace qor_subdivisions_test {

using Values = std::vector<double>;
using Sheet = QorUiWshtSubdivisions;

/// A worksheet that notes, as the user presses OK, what its controls show.
class WatchedSheet : public QorUiWshtSubdivisions {
public:
  using QorUiWshtSubdivisions::QorUiWshtSubdivisions;
  // The base class sets up the controls first, so `opened` can already look at them, as the
  // tooltip test does. The steps it queues run once the dialog takes input.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiWshtSubdivisions::OnInitDialog();
    // Queued before `opened` adds the user's steps, so it comes first in the script.
    KyWinScript().dialog(kTemplate);
    if (opened)
      opened();
    return result;
  }
  // The controls are read before the base class handles OK, since they are gone once the dialog
  // has closed. After Cancel, the noted members keep their initial values.
  void OnOK() override
  {
    addEnabled = GetDlgItem(kAddButton)->IsWindowEnabled();
    deleteEnabled = GetDlgItem(kDeleteButton)->IsWindowEnabled();
    listEnabled = GetDlgItem(kList)->IsWindowEnabled();
    char text[64] = {};
    // Starts afresh on each OK, so `shown` holds the rows of the last one only.
    shown.clear();
    for (int i = 0;
         i < static_cast<int>(::SendMessage(GetDlgItem(kList)->m_hWnd, LVM_GETITEMCOUNT, 0, 0));
         ++i) {
      // The zeroed structure leaves the subitem at 0, the first column. At most 63 characters fit
      // beside the terminator, and push_back copies them, so the next row can reuse the buffer.
      LVITEM item{};
      item.iItem = i;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      ::SendMessage(GetDlgItem(kList)->m_hWnd, LVM_GETITEMTEXT, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(&item));
      shown.push_back(text);
    }
    QorUiWshtSubdivisions::OnOK();
  }
  std::function<void()> opened;
  // All start as false, so expecting false means something only when OnOK has run; the tests
  // therefore assert that run() returned IDOK first.
  bool addEnabled = false, deleteEnabled = false, listEnabled = false;
  std::vector<std::string> shown;
};

// Collects the volumes a test creates in `ids`, the list the sheets are opened over, and reads
// heights back from the drawing itself, not from the sheet.
class QorUiWshtSubdivisionsTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // There is no way to collect failures here: every step the driver refuses fails the test.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  // The new volume joins `ids`, so every sheet built from `ids` afterwards edits it as well.
  // Ownership passes to the drawing, and the test keeps only the id.
  KyDbObjectId addVolume(const Values& heights)
  {
    auto volume = std::make_unique<QorDbClipVol>();
    for (double height : heights)
      volume->addSubdivision(height);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(volume), id), Kymo::eOk);
    ids.push_back(id);
    return id;
  }
  Values heights(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbClipVol> volume(id, KyDbOpenMode::eForRead);
    Values out;
    // The guard is tested in the loop condition: a volume that cannot be opened gives an empty
    // list, the same as one without subdivisions.
    for (int i = 0; volume && i < volume->subdivisionCount(); ++i)
      out.push_back(volume->subdivisionAt(i));
    return out;
  }
  /// Runs the worksheet over every volume with what the user does as it opens.
  int run(WatchedSheet& sheet, const std::function<void()>& user)
  {
    // The sheet belongs to the caller and outlives the dialog, so its values, current index and
    // noted controls can be checked after DoModal has returned.
    sheet.opened = user;
    return static_cast<int>(sheet.DoModal());
  }
  // Writes the drawing, reads it back in place of the current one and points `ids` at the objects
  // from the file. An id that a test copied earlier is not updated, so heights must then be read
  // through `ids`.
  void saveAndReopen(const std::string& extension)
  {
    KyDbDatabase& db = *mDocument->database();
    // The process id in the name keeps test processes running at the same time from writing to
    // each other's file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              (std::to_string(::getpid()) + "-subdiv" + extension))
                                 .string();
    std::vector<KyDbHandle> handles;
    // Collected before reading, in the order of `ids`, so that handles[i] finds the new object for
    // ids[i] afterwards.
    for (const KyDbObjectId& id : ids)
      handles.push_back(id.handle());
    ASSERT_EQ(extension == ".dxf" ? db.dxfOut(path) : db.saveAs(path), Kymo::eOk);
    ASSERT_EQ(db.readDrawingFile(path), Kymo::eOk) << db.lastFileMessage();
    std::filesystem::remove(path);
    for (std::size_t i = 0; i < ids.size(); ++i)
      ASSERT_EQ(db.getKyDbObjectId(ids[i], handles[i]), Kymo::eOk);
  }
  std::vector<KyDbObjectId> ids;
};

TEST_F(QorUiWshtSubdivisionsTest, AddingToZeroAndThreeHundredGivesFourHundredAndTwenty)
{
  const KyDbObjectId volume = addVolume({0, 300});
  WatchedSheet sheet(nullptr, ids);
  ASSERT_EQ(run(sheet, [] { KyWinScript().click(Sheet::kAddButton).click(IDOK); }), IDOK);
  // 300 + 120 = 420. The same list is expected from the sheet and from the volume, so both the
  // editing and its transfer on OK are covered.
  EXPECT_EQ(sheet.values(), (Values{0, 300, 420}));
  EXPECT_EQ(sheet.currentIndex(), 2) << "the added value is the current one";
  EXPECT_EQ(heights(volume), (Values{0, 300, 420}));
  std::string count;
  EXPECT_TRUE(sheet.getCommandString(count));
  EXPECT_EQ(count, "3");
}

TEST_F(QorUiWshtSubdivisionsTest, TheFirstAddedToNoneIsAHundredAndTwentyAndInsertAddsToo)
{
  const KyDbObjectId volume = addVolume({});
  WatchedSheet sheet(nullptr, ids);
  ASSERT_EQ(run(sheet,
                [] {
                  // The first add finds no highest value and gives 120. Selecting the row sends
                  // the keyboard to the list, and Insert then adds 120 + 120 = 240.
                  KyWinScript().click(Sheet::kAddButton).selectIndex(Sheet::kList, 0).key("Insert");
                  KyWinScript().click(IDOK);
                }),
            IDOK);
  EXPECT_EQ(heights(volume), (Values{120, 240}));
  EXPECT_EQ(sheet.shown.size(), 2u);
}

TEST_F(QorUiWshtSubdivisionsTest, DeletingTheLastMakesTheNewLastCurrent)
{
  const KyDbObjectId volume = addVolume({100, 200, 300});
  WatchedSheet sheet(nullptr, ids);
  ASSERT_EQ(run(sheet,
                [] {
                  // Deleting index 2 removes 300 and leaves 100 and 200; the Delete key on index 1
                  // removes 200. The current index ends at 0, and with one value left the button
                  // stays enabled.
                  KyWinScript()
                      .selectIndex(Sheet::kList, 2)
                      .click(Sheet::kDeleteButton)
                      .selectIndex(Sheet::kList, 1)
                      .key("Delete")
                      .click(IDOK);
                }),
            IDOK);
  EXPECT_EQ(heights(volume), (Values{100}));
  EXPECT_EQ(sheet.currentIndex(), 0);
  EXPECT_TRUE(sheet.deleteEnabled);
}

TEST_F(QorUiWshtSubdivisionsTest, AnEmptyListLeavesNothingToDelete)
{
  addVolume({50});
  WatchedSheet sheet(nullptr, ids);
  ASSERT_EQ(
      run(sheet,
          [] {
            KyWinScript().selectIndex(Sheet::kList, 0).click(Sheet::kDeleteButton).click(IDOK);
          }),
      IDOK);
  EXPECT_TRUE(sheet.values().empty());
  // -1 stands for no current value; Delete is disabled with it, while Add stays available.
  EXPECT_EQ(sheet.currentIndex(), -1);
  EXPECT_FALSE(sheet.deleteEnabled);
  EXPECT_TRUE(sheet.addEnabled);
}

TEST_F(QorUiWshtSubdivisionsTest, ATypedHeightIsSortedInAndShownAsTheDrawingFormatsIt)
{
  const KyDbObjectId volume = addVolume({100, 200, 300});
  WatchedSheet sheet(nullptr, ids);
  ASSERT_EQ(run(sheet,
                [] {
                  // Typing 250 over 100 gives 200, 250, 300 after sorting, so the edited value
                  // moves from index 0 to index 1.
                  KyWinScript()
                      .selectIndex(Sheet::kList, 0)
                      .key("F2")
                      .type("250")
                      .key("Enter")
                      .click(IDOK);
                }),
            IDOK);
  EXPECT_EQ(heights(volume), (Values{200, 250, 300}));
  EXPECT_EQ(sheet.currentIndex(), 1) << "the current index follows its value";
  ASSERT_EQ(sheet.shown.size(), 3u);
  EXPECT_NE(sheet.shown[1], "250") << "the list shows the formatted length: " << sheet.shown[1];
}

TEST_F(QorUiWshtSubdivisionsTest, ATakenOrUnreadableHeightIsRefused)
{
  const KyDbObjectId volume = addVolume({100, 200});
  WatchedSheet taken(nullptr, ids);
  ASSERT_EQ(run(taken,
                [] {
                  // 200 already belongs to the second row. The sheet answers with a message, which
                  // the "ok" step closes before OK can be pressed.
                  KyWinScript()
                      .selectIndex(Sheet::kList, 0)
                      .key("F2")
                      .type("200")
                      .key("Enter")
                      .answer("ok")
                      .click(IDOK);
                }),
            IDOK);
  EXPECT_EQ(heights(volume), (Values{100, 200}));
  WatchedSheet unreadable(nullptr, ids);
  ASSERT_EQ(run(unreadable,
                [] {
                  // No answer is queued here: text that is not a length brings back the old value
                  // without a message.
                  KyWinScript()
                      .selectIndex(Sheet::kList, 0)
                      .key("F2")
                      .type("tall")
                      .key("Enter")
                      .click(IDOK);
                }),
            IDOK);
  EXPECT_EQ(heights(volume), (Values{100, 200}));
}

TEST_F(QorUiWshtSubdivisionsTest, TheContextMenuAddsAndDeletes)
{
  const KyDbObjectId volume = addVolume({100, 200});
  WatchedSheet sheet(nullptr, ids);
  ASSERT_EQ(run(sheet,
                [&] {
                  // The first right click hits the selected top row and deletes 100. The second,
                  // at y = 150, lies below the remaining row, and its menu adds 200 + 120 = 320.
                  KyWinScript()
                      .selectIndex(Sheet::kList, 0)
                      .mouse(Sheet::kList, 20, 5, "right")
                      .menu(std::to_string(Sheet::kDelete))
                      .mouse(Sheet::kList, 20, 150, "right")
                      .menu(std::to_string(Sheet::kAdd))
                      .click(IDOK);
                }),
            IDOK);
  EXPECT_EQ(heights(volume), (Values{200, 320}));
}

TEST_F(QorUiWshtSubdivisionsTest, TheSameHeightsDoNotVaryOthersAreGreyedAndKept)
{
  // The two volumes get the same heights in opposite order and must still count as one list, so
  // the add reaches both.
  const KyDbObjectId first = addVolume({300, 0});
  const KyDbObjectId same = addVolume({0, 300});
  {
    WatchedSheet sheet(nullptr, ids);
    ASSERT_EQ(run(sheet, [] { KyWinScript().click(Sheet::kAddButton).click(IDOK); }), IDOK);
    EXPECT_FALSE(sheet.varies());
    EXPECT_EQ(heights(first), (Values{0, 300, 420}));
    EXPECT_EQ(heights(same), (Values{0, 300, 420}));
  }
  // Makes `ids` three volumes long, and the next sheet sees 0, 300, 420 twice against 0, 500, 900.
  // OK on the greyed sheet must not write one volume's heights into another.
  const KyDbObjectId other = addVolume({0, 500, 900});
  WatchedSheet sheet(nullptr, ids);
  ASSERT_EQ(run(sheet, [] { KyWinScript().click(IDOK); }), IDOK);
  EXPECT_TRUE(sheet.varies());
  EXPECT_FALSE(sheet.addEnabled);
  EXPECT_FALSE(sheet.deleteEnabled);
  EXPECT_FALSE(sheet.listEnabled);
  EXPECT_EQ(heights(first), (Values{0, 300, 420}));
  EXPECT_EQ(heights(other), (Values{0, 500, 900}));
}

/// A second volume's heights against a first one's of 0 and 300.
struct VariesCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  Values second;
  bool varies;
};
// The cases with fewer and with more heights show that finding one list inside the other is not
// enough, and 301 against 300 that equal counts are not enough either.
const VariesCase kVariesCases[] = {
    {"theSameInAnotherOrder", {300, 0}, false},
    {"fewerAllAmongTheFirst", {0}, true},
    {"moreTheFirstAmongThem", {0, 300, 600}, true},
    {"asManyOneOther", {0, 301}, true},
    {"none", {}, true},
};

class QorUiWshtSubdivisionsVaries : public QorUiWshtSubdivisionsTest,
                                    public ::testing::WithParamInterface<VariesCase> {};

TEST_P(QorUiWshtSubdivisionsVaries, OnlyTheSameHeightsCountAsOneListAndOkKeepsEachOwn)
{
  const VariesCase& c = GetParam();
  const KyDbObjectId first = addVolume({0, 300});
  const KyDbObjectId second = addVolume(c.second);
  WatchedSheet sheet(nullptr, ids);
  ASSERT_EQ(run(sheet, [] { KyWinScript().click(IDOK); }), IDOK);
  EXPECT_EQ(sheet.varies(), c.varies);
  EXPECT_EQ(sheet.listEnabled, !c.varies);
  EXPECT_EQ(heights(first), (Values{0, 300}));
  // When the lists agree, `second` may be given in another order than the volume returns after OK,
  // so its exact sequence is compared only where it must be left alone.
  if (c.varies) {
    EXPECT_EQ(heights(second), c.second);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiWshtSubdivisionsVaries, ::testing::ValuesIn(kVariesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiWshtSubdivisionsTest, BothButtonsHaveTheirTips)
{
  addVolume({0});
  WatchedSheet sheet(nullptr, ids);
  LRESULT tips = 0;
  ASSERT_EQ(run(sheet,
                [&] {
                  // Counted from within the dialog, because the tooltip window does not outlive
                  // it. The check asks for at least two, which leaves room for tips on other
                  // controls.
                  tips = ::SendMessage(sheet.getToolTip()->m_hWnd, TTM_GETTOOLCOUNT, 0, 0);
                  KyWinScript().click(IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_GE(tips, 2);
}

TEST_F(QorUiWshtSubdivisionsTest, AnOpenVolumeIsTheOneEdited)
{
  const KyDbObjectId id = addVolume({0, 300});
  // Held by pointer so that the sheet can be built while the volume is open and still exist after
  // the guard has closed it. The dialog runs only then, when OK can open the volume for writing.
  std::unique_ptr<WatchedSheet> sheet;
  {
    KyDbOpenGuard<QorDbClipVol> volume(id, KyDbOpenMode::eForRead);
    sheet = std::make_unique<WatchedSheet>(nullptr, volume.get());
  }
  ASSERT_EQ(run(*sheet, [] { KyWinScript().click(Sheet::kAddButton).click(IDOK); }), IDOK);
  EXPECT_EQ(heights(id), (Values{0, 300, 420}));
}

class QorUiWshtSubdivisionsRoundTrip : public QorUiWshtSubdivisionsTest,
                                       public ::testing::WithParamInterface<const char*> {};

TEST_P(QorUiWshtSubdivisionsRoundTrip, TheAppliedHeightsSurviveTheFile)
{
  addVolume({0, 300});
  WatchedSheet sheet(nullptr, ids);
  ASSERT_EQ(run(sheet,
                [] {
                  // Adding gives 0, 300, 420 and deleting index 0 leaves 300, 420, so the file has
                  // to carry both an added and a removed height.
                  KyWinScript()
                      .click(Sheet::kAddButton)
                      .selectIndex(Sheet::kList, 0)
                      .click(Sheet::kDeleteButton)
                      .click(IDOK);
                }),
            IDOK);
  saveAndReopen(GetParam());
  // Read through ids[0], which saveAndReopen() has pointed at the volume from the file.
  EXPECT_EQ(heights(ids[0]), (Values{300, 420}));
}

INSTANTIATE_TEST_SUITE_P(Formats, QorUiWshtSubdivisionsRoundTrip, ::testing::Values(".qdf", ".dxf"),
                         [](const auto& info) { return std::string(info.param + 1); });

} // namespace qor_subdivisions_test
