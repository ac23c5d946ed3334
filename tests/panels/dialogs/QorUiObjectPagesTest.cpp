// QorUiObjectPagesTest.cpp - the block-reference and clip-volume pages in a
// floating-viewer sheet, driven as the user drives them: factors and
// dimensions that differ show "*VARIES*" and only typed ones are written,
// every accepted entry refreshes the viewer, the cut heights stay ascending
// and free of duplicates, volumes whose heights differ keep their own, and
// what OK leaves survives both file formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

#include "KyDbDatabase.h"
#include "KyGeScale3d.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorDbBlockRef.h"
#include "QorDbClipVol.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorUiDlgDist.h"
#include "QorUiPpBlockRefDims.h"
#include "QorUiPpClipVolumeDims.h"
#include "QorUiPsFloatingViewerBased.h"

namespace qor_object_pages_test {

constexpr int kCaption = 23348; // "Properties"
// Scripts find the sheet by this text, so it must stay equal to the string resource that kCaption
// loads.
constexpr const char* kTitle = "Properties";
using Heights = std::vector<double>;

/// A page that lets the test look at it once it is open and counts the
/// viewer refreshes with zoom it asks for.
template <class Page> class Watched : public Page {
public:
  // Runs at the end of OnInitDialog, when the page has filled its controls and before the user's
  // first step.
  std::function<void(Watched&)> opened;
  // Runs on OK only, before the page's own OnOK. A cancelled sheet never calls it.
  std::function<void(Watched&)> closing;
  // Calls to refreshViewer(false) pass through uncounted.
  int zoomRefreshes = 0;

  std::string text(int id) const { return kyWinText(::GetDlgItem(this->m_hWnd, id)); }
  bool enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(this->m_hWnd, id)) != FALSE; }
  /// Shown by the page, whether or not the page itself is shown yet.
  bool visible(int id) const
  {
    // Reads the style bit because IsWindowVisible also requires every parent to be visible, and
    // the hooks can run before the page itself is shown.
    return (::GetWindowLong(::GetDlgItem(this->m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0;
  }
  int check(int id) const
  {
    // Gives BST_UNCHECKED, BST_CHECKED or, where the objects differ, BST_INDETERMINATE.
    return static_cast<int>(::SendDlgItemMessage(this->m_hWnd, id, BM_GETCHECK, 0, 0));
  }
  /// The list box's lines and its selection.
  std::vector<std::string> lines(int id) const
  {
    std::vector<std::string> out;
    HWND list = ::GetDlgItem(this->m_hWnd, id);
    // LB_GETCOUNT answers LB_ERR, which is -1, when it fails. The loop then does not run and the
    // result is empty, as for an empty list.
    const auto count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // LB_GETTEXT is not told the size of the buffer, so a line must fit in 63 characters plus
      // the terminator.
      char line[64] = {};
      ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
      out.emplace_back(line);
    }
    return out;
  }
  int listSelection(int id) const
  {
    // With no line selected this is LB_ERR, the -1 that the tests compare with.
    return static_cast<int>(::SendDlgItemMessage(this->m_hWnd, id, LB_GETCURSEL, 0, 0));
  }

  BOOL OnInitDialog() override
  {
    // The page's own setup goes first, since before it the controls do not yet hold what the hook
    // wants to read.
    const BOOL result = Page::OnInitDialog();
    if (opened)
      opened(*this);
    return result;
  }
  void OnOK() override
  {
    // The hook looks before Page::OnOK, so it sees the page as the user left it, not what OK makes
    // of it.
    if (closing)
      closing(*this);
    Page::OnOK();
  }
  QorUiFloatingViewerWindow* refreshViewer(bool zoomExtents) override
  {
    zoomRefreshes += zoomExtents ? 1 : 0;
    // The call still reaches the page, so counting does not change what the viewer does.
    return Page::refreshViewer(zoomExtents);
  }
};

// Shared ground for both pages. Objects go into the drawing through add(), which records their
// ids; runSheet() opens the sheet over exactly those ids, and the tests then read the same ids
// back from the database.
class QorUiObjectPagesTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // The driver is one instance shared by all tests, so it is reset both before and after each
    // one. The reset comes before the handler is set so that it cannot undo it.
    KyWinDriver::instance().reset();
    // A script step that fails becomes a non-fatal test failure carrying the driver's message, so
    // the test still runs on to its own checks.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  KyDbDatabase& db() const { return *mDocument->database(); }
  // Takes ownership of the entity and hands it to the drawing. From then on it is reached through
  // its id only.
  KyDbObjectId add(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(entity), id), Kymo::eOk);
    // The order of the calls is the order the sheet gets the objects in and the order scales() and
    // each() report them in. The tests rely on it when they speak of the first object.
    ids.push_back(id);
    return id;
  }
  /// The sheet over every object with the page (which it owns), run to its
  /// end; `after` looks at the page before it goes.
  template <class Page>
  INT_PTR runSheet(Page* page, const std::function<void(Page&)>& after = nullptr)
  {
    // The sheet lives on the stack and DoModal returns only once it is closed, so hooks may
    // capture the caller's locals by reference.
    QorUiPsFloatingViewerBased sheet(qorPanelsApp(), kCaption, nullptr, "OBJECTPAGES", ids, 3);
    sheet.addObjectPage(page);
    sheet.addCustomPages();
    const INT_PTR result = sheet.DoModal();
    // The page goes with the sheet at the end of this function, so the count is copied out here
    // and `after` runs before the return. A caller must not touch the page pointer afterwards.
    lastZoomRefreshes = page->zoomRefreshes;
    if (after)
      after(*page);
    return result;
  }
  /// Saves the drawing in the format and reads it back, the ids following.
  void saveAndReopen(const std::string& extension)
  {
    // The process id keeps test processes running side by side from writing to the same file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("k146-pages-" + std::to_string(::getpid()) + extension))
                                 .string();
    // Handles are what carries an object's identity through the file, so they are noted before the
    // drawing is replaced by what is read.
    std::vector<KyDbHandle> handles;
    for (const KyDbObjectId& id : ids)
      handles.push_back(id.handle());
    // Only ".dxf" takes the DXF writer; every other extension goes to saveAs. Reading uses the
    // same call for both.
    ASSERT_EQ(extension == ".dxf" ? db().dxfOut(path) : db().saveAs(path), Kymo::eOk);
    ASSERT_EQ(db().readDrawingFile(path), Kymo::eOk) << db().lastFileMessage();
    std::filesystem::remove(path);
    // Each id is overwritten in place by the one its old handle now leads to, so scales() and
    // each() work after the reload without change.
    for (std::size_t i = 0; i < ids.size(); ++i)
      ASSERT_EQ(db().getKyDbObjectId(ids[i], handles[i]), Kymo::eOk);
  }
  // Expected texts come from the same formatter with the drawing's settings left alone, so the
  // tests do not spell out a number format. The result becomes a string of its own before the
  // local buffer goes.
  static std::string factorText(double value)
  {
    std::string text;
    return qorFormatLength(value, text, 2);
  }
  static std::string lengthText(double value)
  {
    std::string text;
    return qorFormatLength(value, text);
  }
  QorPanelsResourceDir mResources;
  KyDbObjectIdArray ids;
  // Copied from the page by runSheet, so it tells of the latest sheet only.
  int lastZoomRefreshes = 0;
};

// --- The block-reference page -------------------------------------------------

class QorUiPpBlockRefDimsTest : public QorUiObjectPagesTest {
protected:
  using Page = Watched<QorUiPpBlockRefDims>;
  KyDbObjectId addReference(const KyGeScale3d& scale)
  {
    auto reference = std::make_unique<QorDbBlockRef>();
    EXPECT_EQ(reference->setScale(scale), Kymo::eOk);
    return add(std::move(reference));
  }
  // Reads the factors from the database, not from the page, so it shows what was really written.
  std::vector<KyGeScale3d> scales() const
  {
    std::vector<KyGeScale3d> out;
    for (const KyDbObjectId& id : ids) {
      KyDbOpenGuard<QorDbBlockRef> reference(id, KyDbOpenMode::eForRead);
      KyGeScale3d scale;
      // A reference that does not open fails the test but still adds an entry, so positions in the
      // result keep matching those in `ids`.
      EXPECT_TRUE(reference && reference->scale(scale) == Kymo::eOk);
      out.push_back(scale);
    }
    return out;
  }
  /// Runs the sheet, noting what the three boxes show as it opens.
  INT_PTR runNoting(const std::function<void()>& user, std::vector<std::string>& shown)
  {
    // Made with a bare new because the sheet takes the page over in addObjectPage.
    auto* page = new Page;
    page->opened = [&](Page& p) {
      for (int id : Page::kScaleBoxes)
        shown.push_back(p.text(id));
      // The user's script starts after the boxes are noted, so `shown` holds the opening state
      // even if the script types into them.
      user();
    };
    // The template argument is written out because a lambda cannot be deduced as a std::function.
    // The varying state is read after the sheet has ended, so it includes the effect of what was
    // typed.
    return runSheet<Page>(page, [&](Page& p) { varied = p.hasVaryingValues(1); });
  }
  bool varied = false;
};

bool operator==(const KyGeScale3d& a, const KyGeScale3d& b)
{
  // Compares exactly, without a tolerance, so that a factor of 1 + 5e-9 rewritten as 1 is noticed.
  return a.sx == b.sx && a.sy == b.sy && a.sz == b.sz;
}

void PrintTo(const KyGeScale3d& s, std::ostream* out)
{
  *out << "(" << s.sx << ", " << s.sy << ", " << s.sz << ")";
}

// X is 1 and 2, so its box shows the mark, while Y and Z agree. Typing 3 for Z gives {1, 1, 3} and
// {2, 1, 3}: the untouched X is not levelled to either value. OK adds no refresh to the one the
// entry caused.
TEST_F(QorUiPpBlockRefDimsTest, ADifferingXVariesAndATypedZGoesToBothLeavingEachX)
{
  addReference({1, 1, 1});
  addReference({2, 1, 1});
  std::vector<std::string> shown;
  ASSERT_EQ(runNoting(
                [] {
                  KyWinScript()
                      .window(kTitle)
                      .set(QorUiPpBlockRefDims::kScaleBoxes[2], "3")
                      .key("Tab")
                      .click(IDOK);
                },
                shown),
            IDOK);
  EXPECT_EQ(shown, (std::vector<std::string>{"*VARIES*", factorText(1), factorText(1)}));
  EXPECT_TRUE(varied) << "X still varies";
  EXPECT_EQ(scales(), (std::vector<KyGeScale3d>{{1, 1, 3}, {2, 1, 3}}));
  EXPECT_EQ(lastZoomRefreshes, 1) << "the accepted Z refreshed the viewer with zoom";
}

// The second X is off by 5e-9 and counts as equal, its Z is off by 2e-8 and varies, so the
// tolerance must lie between the two. The exact comparison at the end shows that OK did not level
// even the X that was displayed as a plain 1.
TEST_F(QorUiPpBlockRefDimsTest, FactorsWithinTheToleranceDoNotVaryAndOkWithoutTypingWritesNothing)
{
  addReference({1, 1, 1});
  addReference({1 + 5e-9, 1, 1 + 2e-8});
  std::vector<std::string> shown;
  ASSERT_EQ(runNoting([] { KyWinScript().window(kTitle).click(IDOK); }, shown), IDOK);
  EXPECT_EQ(shown, (std::vector<std::string>{factorText(1), factorText(1), "*VARIES*"}));
  EXPECT_EQ(scales(), (std::vector<KyGeScale3d>{{1, 1, 1}, {1 + 5e-9, 1, 1 + 2e-8}}));
  EXPECT_EQ(lastZoomRefreshes, 0);
}

// Leaving the box with Tab is what gets the entry checked: the message has to be answered before
// Cancel is clicked, and Cancel itself writes nothing.
TEST_F(QorUiPpBlockRefDimsTest, AFactorThatIsNotPositiveIsRefusedAndRefreshesNothing)
{
  addReference({1, 1, 1});
  addReference({2, 1, 1});
  std::vector<std::string> shown;
  // The driver's account of the message box goes to standard output, which is where its text can
  // be checked.
  testing::internal::CaptureStdout();
  const INT_PTR result = runNoting(
      [] {
        KyWinScript()
            .window(kTitle)
            .set(QorUiPpBlockRefDims::kScaleBoxes[1], "0")
            .key("Tab")
            .answer("ok")
            .click(IDCANCEL);
      },
      shown);
  // Fetched before the ASSERT, whose early return would otherwise leave the capture running into
  // the next test.
  const std::string said = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, IDCANCEL);
  EXPECT_NE(said.find("Y scale"), std::string::npos) << said;
  EXPECT_EQ(lastZoomRefreshes, 0);
  EXPECT_EQ(scales(), (std::vector<KyGeScale3d>{{1, 1, 1}, {2, 1, 1}}));
}

// Values are compared between objects, not within one, so factors 2, 3 and 4 in a single reference
// do not vary. scales() is not used here because it expects every id to be a block reference.
TEST_F(QorUiPpBlockRefDimsTest, OnlyReferencesCountAndOneOfThemVariesNothing)
{
  // A clip volume among the objects is passed over, even as the first.
  add(std::make_unique<QorDbClipVol>());
  addReference({2, 3, 4});
  std::vector<std::string> shown;
  ASSERT_EQ(runNoting([] { KyWinScript().window(kTitle).click(IDOK); }, shown), IDOK);
  EXPECT_EQ(shown, (std::vector<std::string>{factorText(2), factorText(3), factorText(4)}));
  EXPECT_FALSE(varied);
}

class QorUiPpBlockRefDimsRoundTrip : public QorUiPpBlockRefDimsTest,
                                     public ::testing::WithParamInterface<const char*> {};

// After the reload a second sheet opens over the same two references: Z now agrees at 3, X still
// shows the mark. It is cancelled, so it only looks.
TEST_P(QorUiPpBlockRefDimsRoundTrip, TheTypedFactorAndTheVaryingOnesAreKept)
{
  addReference({1, 1, 1});
  addReference({2, 1, 1});
  std::vector<std::string> shown;
  ASSERT_EQ(runNoting(
                [] {
                  KyWinScript()
                      .window(kTitle)
                      .set(QorUiPpBlockRefDims::kScaleBoxes[2], "3")
                      .key("Tab")
                      .click(IDOK);
                },
                shown),
            IDOK);
  saveAndReopen(GetParam());
  EXPECT_EQ(scales(), (std::vector<KyGeScale3d>{{1, 1, 3}, {2, 1, 3}}));
  // runNoting appends to the vector, so without this the second look would give six texts.
  shown.clear();
  ASSERT_EQ(runNoting([] { KyWinScript().window(kTitle).click(IDCANCEL); }, shown), IDCANCEL);
  EXPECT_EQ(shown, (std::vector<std::string>{"*VARIES*", factorText(1), factorText(3)}));
}

// Skipping the first character drops the dot, which is not allowed in a test name, and leaves
// "qdf" and "dxf".
INSTANTIATE_TEST_SUITE_P(Formats, QorUiPpBlockRefDimsRoundTrip, ::testing::Values(".qdf", ".dxf"),
                         [](const auto& info) { return std::string(info.param + 1); });

TEST_F(QorUiPpBlockRefDimsTest, ThePageIsMadeByItsClassName)
{
  const CRuntimeClass* cls = CRuntimeClass::FromName("QorUiPpBlockRefDims");
  ASSERT_NE(cls, nullptr);
  // CreateObject gives the caller an object to delete, known only as a CObject. The cast below
  // yields null both for a missing object and for one of another class.
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_NE(dynamic_cast<QorUiPpBlockRefDims*>(made.get()), nullptr);
}

// --- The clip-volume page -------------------------------------------------------

class QorUiPpClipVolumeDimsTest : public QorUiObjectPagesTest {
protected:
  using Page = Watched<QorUiPpClipVolumeDims>;
  KyDbObjectId addVolume(const Heights& heights, bool modelExtents = false, double length = 3000)
  {
    auto volume = std::make_unique<QorDbClipVol>();
    // Defaults come first so that the values the test asks for are set on top of them.
    volume->setObjectDefaults(&db());
    EXPECT_EQ(volume->setLength1(length), Kymo::eOk);
    EXPECT_EQ(volume->setUseModelExtents(modelExtents), Kymo::eOk);
    // Heights are passed on in the order given, repeated ones included. The cases with another
    // order or a repeated height depend on this helper not tidying them.
    for (double height : heights)
      volume->addSubdivision(height);
    return add(std::move(volume));
  }
  // Collects one value per volume, in the order of `ids`, with the element type taken from what
  // `get` returns. A getter that returns bool thus gives a std::vector<bool>. Every id must be a
  // clip volume.
  template <class Get> auto each(Get get) const
  {
    std::vector<decltype(get(std::declval<const QorDbClipVol&>()))> out;
    for (const KyDbObjectId& id : ids) {
      KyDbOpenGuard<QorDbClipVol> volume(id, KyDbOpenMode::eForRead);
      out.push_back(get(*volume));
    }
    return out;
  }
  std::vector<Heights> heights() const
  {
    // The heights are copied out while the volume is open, so the lists outlive the guard.
    return each([](const QorDbClipVol& v) {
      Heights out;
      for (int i = 0; i < v.subdivisionCount(); ++i)
        out.push_back(v.subdivisionAt(i));
      return out;
    });
  }
  /// What the page shows, noted as it opens and again as OK closes it.
  struct Shown {
    std::vector<std::string> lines;
    // -1 means that no line is selected, as LB_GETCURSEL reports it.
    int selection = -1;
    bool add = false, edit = false, remove = false, list = false, note = false;
    bool height = false, extension = false;
    int check = 0;
  };
  static Shown shownBy(const Page& p)
  {
    // The values are matched to the members of Shown by position. Most of them are bools, so a
    // changed order in either place would still compile and mix up the checks.
    return {p.lines(Page::kHeightList),        p.listSelection(Page::kHeightList),
            p.enabled(Page::kAddButton),       p.enabled(Page::kEditButton),
            p.enabled(Page::kRemoveButton),    p.enabled(Page::kHeightList),
            p.visible(Page::kHeightsVaryNote), p.enabled(Page::kLength42Box),
            p.enabled(Page::kLength43Box),     p.check(Page::kModelExtentsSwitch)};
  }
  // Notes the page three times: `atOpen` before the user's script, `atOk` when OK is clicked but
  // not yet carried out, and `varied` when the sheet has ended. After a cancelled run `atOk` keeps
  // its earlier content.
  INT_PTR run(const std::function<void()>& user)
  {
    auto* page = new Page;
    page->opened = [&](Page& p) {
      atOpen = shownBy(p);
      user();
    };
    page->closing = [&](Page& p) { atOk = shownBy(p); };
    return runSheet<Page>(page, [&](Page& p) { varied = p.hasVaryingValues(1); });
  }
  static std::vector<std::string> lengths(const Heights& values)
  {
    std::vector<std::string> out;
    for (double value : values)
      out.push_back(lengthText(value));
    return out;
  }
  Shown atOpen, atOk;
  bool varied = false;
};

struct HeightListCase {
  const char* name;
  // The heights of the two volumes in the order they are added. The first volume's list is the one
  // the page displays.
  Heights first, second;
  bool vary;
};

class QorUiPpClipVolumeHeightLists : public QorUiPpClipVolumeDimsTest,
                                     public ::testing::WithParamInterface<HeightListCase> {};

// {1000, 2000} and {2000, 1000} do not vary, and a plain OK writes {1000, 2000} to both, so the
// second volume is reordered though nothing was typed. Lists that vary are left exactly as they
// were, even {1000, 1000} with its repeated height.
TEST_P(QorUiPpClipVolumeHeightLists, ListsVaryUnlessEqualAsSetsAndVaryingOnesAreKept)
{
  const HeightListCase& c = GetParam();
  addVolume(c.first);
  addVolume(c.second);
  ASSERT_EQ(run([] { KyWinScript().window(kTitle).click(IDOK); }), IDOK);
  EXPECT_EQ(varied, c.vary);
  EXPECT_EQ(atOpen.note, c.vary) << "the note shows while the heights vary";
  EXPECT_EQ(atOpen.add && atOpen.list, !c.vary) << "no height is added while the heights vary";
  // With an empty list there is no selected height, so these two buttons stay disabled even though
  // nothing varies.
  EXPECT_EQ(atOpen.edit && atOpen.remove, !c.vary && !c.first.empty())
      << "the selected height is edited or removed unless they vary";
  EXPECT_EQ(atOpen.lines, lengths(c.first)) << "the first volume's heights, in its order";
  Heights sorted = c.first;
  std::ranges::sort(sorted);
  const std::vector<Heights> kept =
      c.vary ? std::vector<Heights>{c.first, c.second} : std::vector<Heights>{sorted, sorted};
  EXPECT_EQ(heights(), kept);
}

// Two cases differ in the number of heights, once in each direction, and two have equal numbers
// but other content. A comparison of sizes alone, or of one list against the other in one
// direction only, would get at least one of them wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiPpClipVolumeHeightLists,
    ::testing::Values(HeightListCase{"sameInAnotherOrder", {1000, 2000}, {2000, 1000}, false},
                      HeightListCase{"oneMore", {1000}, {1000, 2000}, true},
                      HeightListCase{"oneFewer", {1000, 2000}, {1000}, true},
                      HeightListCase{"oneOtherHeight", {1000, 2000}, {1000, 3000}, true},
                      // Every height of the second is among the first's, yet 2000 is missing.
                      HeightListCase{"aRepeatedHeight", {1000, 2000}, {1000, 1000}, true},
                      HeightListCase{"noneAtAll", {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The two volumes hold the same heights in another order, so adding is allowed. 1500 goes between
// 1000 and 2000, at index 1, and the second volume ends up ascending as well.
TEST_F(QorUiPpClipVolumeDimsTest, AnAddedHeightIsSortedInSelectedAndWrittenToEveryVolume)
{
  addVolume({1000, 2000});
  addVolume({2000, 1000});
  ASSERT_EQ(run([] {
              KyWinScript()
                  .window(kTitle)
                  .click(Page::kAddButton)
                  .dialog(QorUiDlgDist::kTemplate)
                  .set(QorUiDlgDist::kDistanceBox, "1500")
                  .click(IDOK)
                  .window(kTitle)
                  .click(IDOK);
            }),
            IDOK);
  EXPECT_EQ(atOk.lines, lengths({1000, 1500, 2000}));
  EXPECT_EQ(atOk.selection, 1) << "the added height is selected where it was sorted in";
  EXPECT_EQ(heights(), (std::vector<Heights>{{1000, 1500, 2000}, {1000, 1500, 2000}}));
  EXPECT_EQ(lastZoomRefreshes, 1);
}

// The dialog is accepted without typing, so the 120 that reaches the volume is the dialog's own
// starting value.
TEST_F(QorUiPpClipVolumeDimsTest, TheAddDialogOffersAHundredAndTwenty)
{
  addVolume({});
  ASSERT_EQ(run([] {
              KyWinScript()
                  .window(kTitle)
                  .click(Page::kAddButton)
                  .dialog(QorUiDlgDist::kTemplate)
                  .click(IDOK)
                  .window(kTitle)
                  .click(IDOK);
            }),
            IDOK);
  EXPECT_EQ(heights(), (std::vector<Heights>{{120}}));
  EXPECT_TRUE(atOk.edit && atOk.remove) << "a height to edit and remove";
}

// The warning comes after the dialog's OK, and once it is answered the script is back at the
// sheet. A refused height must leave the list as it was and cause no refresh.
TEST_F(QorUiPpClipVolumeDimsTest, AHeightInTheListAlreadyIsRefusedWithAWarning)
{
  addVolume({1000, 2000});
  testing::internal::CaptureStdout();
  const INT_PTR result = run([] {
    KyWinScript()
        .window(kTitle)
        .click(Page::kAddButton)
        .dialog(QorUiDlgDist::kTemplate)
        .set(QorUiDlgDist::kDistanceBox, "2000")
        .click(IDOK)
        .answer("ok")
        .window(kTitle)
        .click(IDOK);
  });
  const std::string said = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, IDOK);
  EXPECT_NE(said.find(qorPanelsText(23574)), std::string::npos) << said;
  EXPECT_EQ(atOk.lines, lengths({1000, 2000}));
  EXPECT_EQ(heights(), (std::vector<Heights>{{1000, 2000}}));
  EXPECT_EQ(lastZoomRefreshes, 0);
}

// Changing 1000 to 3000 is refused because 3000 is taken. Edit is then clicked without a new
// selection, so it still applies to 1000, which becomes 2500. Sorting gives 2000, 2500, 3000, and
// the edited height has moved from index 0 to index 1.
TEST_F(QorUiPpClipVolumeDimsTest, AnEditedHeightIsSortedInAndATakenOneIsRefused)
{
  addVolume({1000, 2000, 3000});
  testing::internal::CaptureStdout();
  const INT_PTR result = run([] {
    KyWinScript()
        .window(kTitle)
        .selectIndex(Page::kHeightList, 0)
        .click(Page::kEditButton)
        .dialog(QorUiDlgDist::kTemplate)
        .set(QorUiDlgDist::kDistanceBox, "3000")
        .click(IDOK)
        .answer("ok")
        .window(kTitle)
        .click(Page::kEditButton)
        .dialog(QorUiDlgDist::kTemplate)
        .set(QorUiDlgDist::kDistanceBox, "2500")
        .click(IDOK)
        .window(kTitle)
        .click(IDOK);
  });
  const std::string said = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, IDOK);
  EXPECT_NE(said.find(qorPanelsText(23577)), std::string::npos) << said;
  EXPECT_EQ(atOk.lines, lengths({2000, 2500, 3000}));
  EXPECT_EQ(atOk.selection, 1) << "the selection follows the edited height";
  EXPECT_EQ(heights(), (std::vector<Heights>{{2000, 2500, 3000}}));
}

// The height being edited is not held against itself: no warning is scripted here, and accepting
// the dialog unchanged must not raise one. Edit works without selecting first because the page
// opens with a height selected.
TEST_F(QorUiPpClipVolumeDimsTest, AnEditThatKeepsTheValueChangesNothing)
{
  addVolume({1000, 2000});
  ASSERT_EQ(run([] {
              KyWinScript()
                  .window(kTitle)
                  .click(Page::kEditButton)
                  .dialog(QorUiDlgDist::kTemplate)
                  .click(IDOK)
                  .window(kTitle)
                  .click(IDOK);
            }),
            IDOK);
  EXPECT_EQ(lastZoomRefreshes, 0) << "nothing changed, nothing to show";
  EXPECT_EQ(heights(), (std::vector<Heights>{{1000, 2000}}));
}

// The first sheet removes index 1 of {1000, 2000}, which leaves 1000 selected at index 0. The
// second sheet opens over the same volume and removes that one too, after which nothing is
// selected.
TEST_F(QorUiPpClipVolumeDimsTest, RemovingTheLastSelectsTheNewLastAndTheOnlyOneLeavesNone)
{
  addVolume({1000, 2000});
  ASSERT_EQ(run([] {
              KyWinScript()
                  .window(kTitle)
                  .selectIndex(Page::kHeightList, 1)
                  .click(Page::kRemoveButton)
                  .click(IDOK);
            }),
            IDOK);
  EXPECT_EQ(atOk.lines, lengths({1000}));
  EXPECT_EQ(atOk.selection, 0);
  EXPECT_TRUE(atOk.edit && atOk.remove);
  ASSERT_EQ(run([] { KyWinScript().window(kTitle).click(Page::kRemoveButton).click(IDOK); }), IDOK);
  EXPECT_TRUE(atOk.lines.empty());
  EXPECT_EQ(atOk.selection, -1);
  EXPECT_FALSE(atOk.edit || atOk.remove) << "nothing left to edit or remove";
  EXPECT_TRUE(atOk.add);
  // The inner braces are one empty list: one volume without heights, not an absence of volumes.
  EXPECT_EQ(heights(), (std::vector<Heights>{{}}));
}

// The two boxes are enabled on opening and disabled as soon as the switch is clicked, since `atOk`
// is taken before OK writes anything.
TEST_F(QorUiPpClipVolumeDimsTest, TheModelExtentsSwitchDisablesHeightAndExtension)
{
  addVolume({}, false);
  ASSERT_EQ(run([] { KyWinScript().window(kTitle).click(Page::kModelExtentsSwitch).click(IDOK); }),
            IDOK);
  EXPECT_TRUE(atOpen.height && atOpen.extension);
  EXPECT_FALSE(atOk.height || atOk.extension);
  EXPECT_EQ(each([](const QorDbClipVol& v) { return v.useModelExtents(); }),
            std::vector<bool>{true});
}

// The third state stands for "leave alone": OK without a click must not turn it into on or off for
// both volumes.
TEST_F(QorUiPpClipVolumeDimsTest, DifferingSwitchesShowTheThirdStateAndEachKeepsItsOwn)
{
  addVolume({}, true);
  addVolume({}, false);
  ASSERT_EQ(run([] { KyWinScript().window(kTitle).click(IDOK); }), IDOK);
  EXPECT_EQ(atOpen.check, BST_INDETERMINATE);
  EXPECT_TRUE(varied);
  EXPECT_EQ(each([](const QorDbClipVol& v) { return v.useModelExtents(); }),
            (std::vector<bool>{true, false}));
}

// Sets the hook itself because run() notes states and lists but no box texts. The length typed
// into the second box reaches both volumes, while the varying first length stays 3000 and 4000.
TEST_F(QorUiPpClipVolumeDimsTest, ADifferingLengthVariesAndATypedOneGoesToBoth)
{
  addVolume({}, false, 3000);
  addVolume({}, false, 4000);
  std::string shown;
  auto* page = new Page;
  page->opened = [&](Page& p) {
    shown = p.text(Page::kLength40Box);
    KyWinScript().window(kTitle).set(Page::kLength41Box, "2500").key("Tab").click(IDOK);
  };
  ASSERT_EQ(runSheet(page), IDOK);
  EXPECT_EQ(shown, "*VARIES*");
  EXPECT_EQ(each([](const QorDbClipVol& v) { return v.length1(); }),
            (std::vector<double>{3000, 4000}));
  EXPECT_EQ(each([](const QorDbClipVol& v) { return v.length2(); }),
            (std::vector<double>{2500, 2500}));
  EXPECT_EQ(lastZoomRefreshes, 1);
}

struct ToleranceCase {
  const char* name;
  // Added to the second volume only, so they are the differences between the two volumes.
  double angleChange, lengthChange;
  bool angleVaries, lengthVaries;
};

class QorUiPpClipVolumeTolerances : public QorUiPpClipVolumeDimsTest,
                                    public ::testing::WithParamInterface<ToleranceCase> {};

// A difference of 5e-9 is within the angle tolerance but past the length tolerance, so the page
// must not use one tolerance for both. Near 3000 a double resolves about 4.5e-13, so even the
// 5e-11 case is a real difference.
TEST_P(QorUiPpClipVolumeTolerances, AnglesVaryPast1e8AndLengthsPastTheEqualPointTolerance)
{
  const ToleranceCase& c = GetParam();
  addVolume({}, false, 3000);
  const KyDbObjectId second = addVolume({}, false, 3000 + c.lengthChange);
  {
    // The block closes the volume again before the sheet opens it. Writing after the append is
    // needed because addVolume takes no angle.
    KyDbOpenGuard<QorDbClipVol> volume(second, KyDbOpenMode::eForWrite);
    ASSERT_EQ(volume->setAngle1(volume->angle1() + c.angleChange), Kymo::eOk);
  }
  std::string angle, length;
  auto* page = new Page;
  page->opened = [&](Page& p) {
    angle = p.text(Page::kAngle1Box);
    length = p.text(Page::kLength40Box);
    // Cancel keeps this to what the boxes show on opening.
    KyWinScript().window(kTitle).click(IDCANCEL);
  };
  ASSERT_EQ(runSheet(page), IDCANCEL);
  EXPECT_EQ(angle == "*VARIES*", c.angleVaries) << angle;
  EXPECT_EQ(length == "*VARIES*", c.lengthVaries) << length;
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiPpClipVolumeTolerances,
                         ::testing::Values(ToleranceCase{"bothAlike", 0, 0, false, false},
                                           ToleranceCase{"withinBoth", 5e-9, 5e-11, false, false},
                                           ToleranceCase{"angleWithinLengthPast", 5e-9, 5e-9, false,
                                                         true},
                                           ToleranceCase{"anglePast", 2e-8, 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The refused 90 leaves the first angle as it was, yet the sheet goes on: the next box accepts 30
// and OK closes normally.
TEST_F(QorUiPpClipVolumeDimsTest, ASideAngleTheVolumeCantTakeIsRefusedWithAMessage)
{
  addVolume({});
  // Read before the sheet runs, so the check does not depend on what the default angle is.
  const double before = each([](const QorDbClipVol& v) { return v.angle1(); })[0];
  testing::internal::CaptureStdout();
  const INT_PTR result = run([] {
    KyWinScript()
        .window(kTitle)
        .set(Page::kAngle1Box, "90")
        .key("Tab")
        .answer("ok")
        .set(Page::kAngle2Box, "30")
        .key("Tab")
        .click(IDOK);
  });
  const std::string said = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, IDOK);
  EXPECT_NE(said.find(qorPanelsText(23448)), std::string::npos) << said;
  EXPECT_EQ(each([](const QorDbClipVol& v) { return v.angle1(); })[0], before);
  // The box takes degrees and the volume keeps radians, so 30 becomes about 0.5236. The small
  // tolerance allows for rounding in the conversion.
  EXPECT_NEAR(each([](const QorDbClipVol& v) { return v.angle2(); })[0],
              30 * std::numbers::pi / 180, 1e-12);
}

class QorUiPpClipVolumeDimsRoundTrip : public QorUiPpClipVolumeDimsTest,
                                       public ::testing::WithParamInterface<const char*> {};

// Combines both ways of editing in one sheet, a typed box and the height list, so that the file
// has to carry both. The typed 2700 is read back through height(), and 500 sorts in ahead of 1000.
TEST_P(QorUiPpClipVolumeDimsRoundTrip, HeightsAndTypedDimensionsAreKept)
{
  addVolume({2000, 1000});
  addVolume({1000, 2000});
  ASSERT_EQ(run([] {
              KyWinScript()
                  .window(kTitle)
                  .set(Page::kLength42Box, "2700")
                  .key("Tab")
                  .click(Page::kAddButton)
                  .dialog(QorUiDlgDist::kTemplate)
                  .set(QorUiDlgDist::kDistanceBox, "500")
                  .click(IDOK)
                  .window(kTitle)
                  .click(IDOK);
            }),
            IDOK);
  saveAndReopen(GetParam());
  EXPECT_EQ(heights(), (std::vector<Heights>{{500, 1000, 2000}, {500, 1000, 2000}}));
  EXPECT_EQ(each([](const QorDbClipVol& v) { return v.height(); }),
            (std::vector<double>{2700, 2700}));
}

INSTANTIATE_TEST_SUITE_P(Formats, QorUiPpClipVolumeDimsRoundTrip, ::testing::Values(".qdf", ".dxf"),
                         [](const auto& info) { return std::string(info.param + 1); });

} // namespace qor_object_pages_test
