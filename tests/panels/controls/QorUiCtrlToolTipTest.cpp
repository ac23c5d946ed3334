// QorUiCtrlToolTipTest.cpp - the family's tooltip as the user meets it: the
// full text of a list item whose label is cut off, item after item; a tip of
// two lines showing its second; owners that take narrow or wide requests
// getting the same texts; and its tools by dialog item and by rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyAfxWnd.h"
#include "KyWinDialogFixture.h"
#include "QorUiCtrlToolTip.h"

namespace {

constexpr UINT kTipsTemplate = 440;
constexpr int kTipsList = 4401;
constexpr int kDoorsButton = 4402;
constexpr int kWindowsButton = 4403;
const char* const kItems[] = {"Single swing door of the entrance hall",
                              "Double swing door to the garden"};
// The second column: where each door is.
const char* const kPlaces[] = {"Ground floor, north front", "Ground floor, south terrace"};

/// A dialog that answers its tooltip's requests: the list's cut-off items,
/// a button's tip of two lines and another's of one.
class TipsDialog : public CDialog {
public:
  TipsDialog() : CDialog(kTipsTemplate) {}
  // The column is made with the width held in columnWidth at this moment, so a test sets it before
  // open(); a later change has no effect. Each row is inserted before its second column is filled,
  // as SetItemText needs an existing row.
  BOOL OnInitDialog() override
  {
    CDialog::OnInitDialog();
    list.SubclassDlgItem(kTipsList, this);
    list.InsertColumn(0, "Door", LVCFMT_LEFT, columnWidth);
    list.InsertColumn(1, "Where", LVCFMT_LEFT, 100);
    for (int i = 0; i < 2; ++i) {
      list.InsertItem(i, kItems[i]);
      list.SetItemText(i, 1, kPlaces[i]);
    }
    // TTS_ALWAYSTIP lets tips show even while the dialog is not the active window, so the tests
    // don't hang on activation.
    tips.Create(this, TTS_ALWAYSTIP);
    // With LPSTR_TEXTCALLBACK the tooltip stores no text for these tools. It asks the dialog each
    // time a tip is due, which is what brings OnNotify into play.
    for (const int id : {kTipsList, kDoorsButton, kWindowsButton})
      tips.addDlgItemTool(this, id, LPSTR_TEXTCALLBACK);
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    // The answer decides which request the tooltip sends: TTN_NEEDTEXTW for NFR_UNICODE,
    // TTN_NEEDTEXTA for NFR_ANSI. It is returned straight from the window procedure, so the base
    // class never gets to choose the form.
    if (message == WM_NOTIFYFORMAT)
      return wide ? NFR_UNICODE : NFR_ANSI;
    return CDialog::WindowProc(message, wParam, lParam);
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // The list sends notifications through here too, so both the sender and the code are checked.
    // Whatever isn't a text request from this tooltip goes on to CDialog.
    if (header->hwndFrom != tips.m_hWnd ||
        (header->code != TTN_NEEDTEXTA && header->code != TTN_NEEDTEXTW))
      return CDialog::OnNotify(wParam, lParam, result);
    // These tools are registered by window handle, so idFrom carries an HWND and not a control id.
    // That is why it is compared with window handles below.
    const auto tool = reinterpret_cast<HWND>(header->idFrom);
    if (tool == list.m_hWnd) {
      tips.needListItemText(header, &list, &list, tipColumn);
    } else {
      // The button texts have the "status line\ntip" form. The first is cut to "Picks the doors'
      // style"; the second has no line feed and stays whole.
      std::string text = tool == ::GetDlgItem(m_hWnd, kDoorsButton)
                             ? "Doors of the style\nPicks the doors' style"
                             : "Windows of the style";
      QorUiCtrlToolTip::stripToTip(text);
      // text ends with this block, while the tooltip reads the answer after the handler returns.
      // The pointer put into the request must therefore not lead into this string.
      tips.answerNeedText(text, header);
    }
    return TRUE;
  }
  CListCtrl list;
  QorUiCtrlToolTip tips;
  int columnWidth = 400;
  int tipColumn = 0; // the column whose text a cut-off item shows
  // Read by WindowProc when the tooltip asks for its format, so it has to be set before open() as
  // well.
  bool wide = false;
};

class QorUiCtrlToolTipTest : public KyWinDialogFixture {
protected:
  void SetUp() override
  {
    KyWinDialogFixture::SetUp();
    // The directory is in the environment before the module is asked for, and the module is the
    // resource handle before open() creates a dialog from a template in it.
    setenv("QOR_RESOURCE_DIR", QOR_PANELS_TEST_RESOURCES, 1);
    AfxSetResourceHandle(kyWinResourceModule("QorPanelsTest"));
  }
  void TearDown() override
  {
    // The dialog goes first, while what the base fixture set up is still there.
    mDialog.DestroyWindow();
    KyWinDialogFixture::TearDown();
  }
  // ASSERT_TRUE returns from the function it stands in, which is why this helper has to be void.
  void open()
  {
    ASSERT_TRUE(mDialog.Create(kTipsTemplate));
    mDialog.ShowWindow(SW_SHOW);
    ASSERT_TRUE(act({"window", "Tips"})) << last;
  }
  /// The middle of a list item, in the list's coordinates.
  std::string itemPoint(int item)
  {
    // x is 10 pixels in from the label's left edge and only y is centred: a label from (4, 20) to
    // (404, 38) gives "14,29". The list must exist, so this works only after open().
    RECT r{};
    mDialog.list.GetItemRect(item, &r, LVIR_LABEL);
    return std::to_string(r.left + 10) + "," + std::to_string((r.top + r.bottom) / 2);
  }
  /// The tip the user sees; "" when none shows.
  std::string shownTip() const
  {
    // A hidden tooltip window can still hold its last text, so visibility is asked before the
    // text.
    return ::IsWindowVisible(mDialog.tips.m_hWnd) ? mDialog.tips.GetWindowText() : std::string();
  }
  TipsDialog mDialog;
};

// Where the mouse rests, in order, and the tip shown after the last rest.
struct TipCase {
  const char* name;
  int columnWidth;
  std::vector<int> items; // list items, -1 the two-line button, -2 the one-line one
  std::string shown;
  int tipColumn = 0;
};
// Rows with several rests catch a tip left over from the rest before: after {0, 1} the text of
// item 0 would be wrong. The last two rows ask for column 1 and so expect the place, though the
// mouse is over the door's label.
const TipCase kTipCases[] = {
    {"aCutOffItemShowsItsFullText", 400, {0}, kItems[0]},
    {"theNextItemShowsItsOwnText", 400, {0, 1}, kItems[1]},
    {"backToTheFirstItemShowsItsTextAgain", 400, {0, 1, 0}, kItems[0]},
    {"anItemThatFitsGetsNoTip", 40, {0}, ""},
    {"aTipOfTwoLinesShowsItsSecond", 400, {-1}, "Picks the doors' style"},
    {"aTipOfOneLineShowsWhole", 400, {-2}, "Windows of the style"},
    {"fromAnItemToAButtonTheButtonsTip", 400, {0, -1}, "Picks the doors' style"},
    {"aCutOffItemShowsTheAskedColumnsText", 400, {0}, kPlaces[0], 1},
    {"theNextItemShowsItsOwnTextOfThatColumn", 400, {0, 1}, kPlaces[1], 1},
};
// GoogleTest finds this overload by the argument's type and prints the case's name in a failure in
// place of its raw bytes.
void PrintTo(const TipCase& c, std::ostream* out)
{
  *out << c.name;
}

// The parameter pairs a case with the request form, so the nine cases run twice, as 18 tests.
class QorUiCtrlToolTipShows : public QorUiCtrlToolTipTest,
                              public ::testing::WithParamInterface<std::tuple<TipCase, bool>> {};

TEST_P(QorUiCtrlToolTipShows, TheTipOfWhereTheMouseRests)
{
  const auto& [c, wide] = GetParam();
  // All three are set ahead of open(), since creating the dialog already reads columnWidth and the
  // request form.
  mDialog.columnWidth = c.columnWidth;
  mDialog.tipColumn = c.tipColumn;
  mDialog.wide = wide;
  open();
  for (const int item : c.items) {
    const bool onList = item >= 0;
    const std::string control = std::to_string(onList       ? kTipsList
                                               : item == -1 ? kDoorsButton
                                                            : kWindowsButton);
    ASSERT_TRUE(act({"hover", control, onList ? itemPoint(item) : "5,5"})) << last;
    // Every rest waits, not just the last, so earlier tips get time to appear and the next one has
    // to replace them.
    ASSERT_TRUE(act({"wait", "600"})) << last;
  }
  EXPECT_EQ(shownTip(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Rests, QorUiCtrlToolTipShows,
                         ::testing::Combine(::testing::ValuesIn(kTipCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_wide" : "_narrow");
                         });

// The mouse moving on within the item whose tip shows leaves the tip as it is.
TEST_F(QorUiCtrlToolTipTest, AMoveWithinACutOffItemKeepsItsTipShowing)
{
  open();
  RECT label{};
  mDialog.list.GetItemRect(0, &label, LVIR_LABEL);
  const int y = (label.top + label.bottom) / 2;
  ASSERT_TRUE(act({"hover", std::to_string(kTipsList), itemPoint(0)})) << last;
  ASSERT_TRUE(act({"wait", "600"})) << last;
  // The moves below only mean something if the tip is already up, so this stops the test
  // otherwise.
  ASSERT_EQ(shownTip(), kItems[0]);
  // Both points lie on the row of the first hover, which was at left + 10. There is no wait after
  // these moves, so a tip that hides and comes back later would be caught missing.
  for (const int x : {label.left + 30, label.left + 50}) {
    ASSERT_TRUE(
        act({"hover", std::to_string(kTipsList), std::to_string(x) + "," + std::to_string(y)}))
        << last;
    EXPECT_EQ(shownTip(), kItems[0]) << "at " << x;
  }
}

// A resource text "status line\ntip" shows its tip: everything after the first line feed.
struct StripCase {
  const char* name;
  const char* text;
  const char* tip;
};
const StripCase kStripCases[] = {
    {"aTextWithoutLineFeedStaysWhole", "Doors of the style", "Doors of the style"},
    {"theStatusLineIsDropped", "Doors of the style\nPicks the doors' style",
     "Picks the doors' style"},
    {"aTipOfTwoLinesKeepsBoth", "Doors\nPicks the style\nof new doors",
     "Picks the style\nof new doors"},
    {"aStatusLineAloneLeavesNoTip", "Doors of the style\n", ""},
    {"anEmptyStatusLineLeavesTheTip", "\nPicks the doors' style", "Picks the doors' style"},
};

class QorUiCtrlToolTipStrips : public ::testing::TestWithParam<StripCase> {};

TEST_P(QorUiCtrlToolTipStrips, TheTipPartOfAResourceText)
{
  // stripToTip changes its argument in place, so the constant text is copied into a string first.
  std::string text = GetParam().text;
  QorUiCtrlToolTip::stripToTip(text);
  EXPECT_EQ(text, GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(Texts, QorUiCtrlToolTipStrips, ::testing::ValuesIn(kStripCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCtrlToolTipTest, NarrowAndWideRequestsAreAnsweredWithTheSameTextInTheirOwnForm)
{
  open();
  QorUiCtrlToolTip& tips = mDialog.tips;
  NMTTDISPINFOA narrow;
  narrow.hdr.code = TTN_NEEDTEXTA;
  // A character is planted here so that the check on the emptied inline buffer can fail.
  narrow.szText[0] = 'x';
  EXPECT_EQ(tips.answerNeedText("Größe", &narrow.hdr), narrow.lpszText);
  EXPECT_EQ(std::string(narrow.lpszText), "Größe");
  EXPECT_EQ(narrow.szText[0], '\0') << "the inline text is emptied";
  NMTTDISPINFOW wide;
  wide.hdr.code = TTN_NEEDTEXTW;
  wide.szText[0] = u'x';
  EXPECT_EQ(tips.answerNeedText("Größe", &wide.hdr), wide.lpszText);
  // The narrow text is converted, not just widened byte by byte: in UTF-8 the two special letters
  // take two bytes each, in UTF-16 one unit each, so 7 bytes become 5 units.
  EXPECT_EQ(std::u16string(wide.lpszText), u"Größe");
  EXPECT_EQ(wide.szText[0], u'\0');
}

TEST_F(QorUiCtrlToolTipTest, TextsAndResourceTextsAreSetOnTheRequest)
{
  NMTTDISPINFOA request;
  QorUiCtrlToolTip::setResourceText(&request, nullptr, 23);
  EXPECT_EQ(request.lpszText, nullptr) << "nothing without a module";
  const HINSTANCE module = kyWinResourceModule("QorPanelsTest");
  QorUiCtrlToolTip::setResourceText(&request, module, 23);
  // A string resource is named by its number in the pointer field together with the module in
  // hinst; the tooltip then loads the text itself.
  EXPECT_EQ(request.lpszText, MAKEINTRESOURCE(23));
  EXPECT_EQ(request.hinst, module);
  const char* text = "Shown";
  // The request still carries the module from the call before, so hinst has to be cleared or the
  // pointer would go on being paired with a module. The pointers are compared, not the letters:
  // the caller's text is not copied and has to outlive the request.
  QorUiCtrlToolTip::setDispText(&request, text);
  EXPECT_EQ(request.lpszText, text);
  EXPECT_EQ(request.hinst, nullptr);
}

// Each tool form registers where its requests go; a null window registers nothing.
TEST_F(QorUiCtrlToolTipTest, ToolsByDialogItemAndByRectangleAreToldToTheirOwners)
{
  open();
  QorUiCtrlToolTip& tips = mDialog.tips;
  CWnd* button = mDialog.GetDlgItem(kDoorsButton);
  const RECT corner = {0, 0, 8, 8};
  ASSERT_TRUE(tips.addRectTool(button, 77, corner, "Corner"));
  TOOLINFO info;
  // A tool is looked up by its owner window and id together. The rectangle was added through the
  // button, yet it is found under the dialog, the button's parent.
  info.hwnd = mDialog.m_hWnd;
  info.uId = 77;
  ASSERT_TRUE(::SendMessage(tips.m_hWnd, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(info.uFlags, TTF_SUBCLASS) << "the rectangle's owner is the window's parent";
  EXPECT_EQ(info.rect.right, 8);
  // Only the id changes; the owner stays the dialog. This finds the button's tool added in
  // OnInitDialog, whose id is its window handle, as TTF_IDISHWND says.
  info.uId = reinterpret_cast<UINT_PTR>(button->m_hWnd);
  ASSERT_TRUE(::SendMessage(tips.m_hWnd, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(info.uFlags, TTF_IDISHWND | TTF_SUBCLASS);
  // Counted after the rectangle was added, so the refused calls below are measured against the
  // three tools of OnInitDialog plus that one.
  const int tools = static_cast<int>(::SendMessage(tips.m_hWnd, TTM_GETTOOLCOUNT, 0, 0));
  EXPECT_FALSE(tips.addDlgItemTool(nullptr, kDoorsButton, "None"));
  EXPECT_FALSE(tips.addRectTool(nullptr, 78, corner, "None"));
  EXPECT_EQ(::SendMessage(tips.m_hWnd, TTM_GETTOOLCOUNT, 0, 0), tools);
}

} // namespace
