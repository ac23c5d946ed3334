// QorStairOwnSettingsShownAndKeptTest.cpp - what the components and landing
// extensions worksheets show of a stair and its style as they open, and what
// a value mixed over several stairs leaves of each stair's own.
#include "KyWinDriver.h"
#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorStairWorksheetTest.h"
#include "QorUiWshtStairOwnSettings.h"

namespace {

using Components = QorUiWshtStairComponents;
using Landing = QorUiWshtStairLandingExtensions;

/// A worksheet with what it showed once it had opened: the status text,
/// whether the copy button could be used and, for the landing extensions,
/// the style mode's selected item.
template <class Sheet> class OpenedSheet : public Sheet {
public:
  using Sheet::Sheet;
  // DoModal returns only after the dialog has closed, so the tests could no longer ask its
  // controls. What they need is copied here, after the base class has filled the controls.
  BOOL OnInitDialog() override
  {
    const BOOL result = Sheet::OnInitDialog();
    status = this->GetDlgItemText(Sheet::kStatus);
    copyEnabled = ::IsWindowEnabled(this->GetDlgItem(Sheet::kCopyFromStyle)->m_hWnd) != 0;
    // An id that was not put into checks before DoModal gets no entry, and checked[id] would then
    // create one reading 0, the same as BST_UNCHECKED.
    for (int id : checks)
      checked[id] = this->IsDlgButtonChecked(id);
    // Decided when the template is compiled: for the components worksheet modeText stays empty.
    if constexpr (std::is_same_v<Sheet, Landing>) {
      HWND mode = this->GetDlgItem(Landing::kStyleMode)->m_hWnd;
      // Starts zeroed, so with no item selected (CB_GETCURSEL gives CB_ERR) modeText ends up empty
      // rather than holding stray bytes.
      char item[256] = {};
      ::SendMessage(mode, CB_GETLBTEXT, ::SendMessage(mode, CB_GETCURSEL, 0, 0),
                    reinterpret_cast<LPARAM>(item));
      modeText = item;
    }
    return result;
  }
  std::vector<int> checks;
  std::string status, modeText;
  bool copyEnabled = false;
  std::map<int, UINT> checked;
};

class QorStairOwnSettingsShownAndKeptTest : public QorStairWorksheetTest {
protected:
  // The read guard on the stair is a temporary and ends with its statement, so the stair is closed
  // again before its style is opened for writing. The change reaches any other stair of that style
  // too. A failed assertion leaves this helper, not the calling test.
  static void changeStyleOf(KyDbObjectId stair, const std::function<void(QorDbStairStyle&)>& change)
  {
    const KyDbObjectId id = KyDbOpenGuard<QorDbStair>(stair, KyDbOpenMode::eForRead)->styleId();
    KyDbOpenGuard<QorDbStairStyle> style(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    change(*style);
  }
  // Opens the stair anew on each call, so a call after DoModal reads what the worksheet left in
  // the drawing.
  static std::int32_t flagsOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbStair>(id, KyDbOpenMode::eForRead)->flags();
  }
  static QorStairOwnSettings ownOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbStair>(id, KyDbOpenMode::eForRead)->ownSettings();
  }
};

TEST_F(QorStairOwnSettingsShownAndKeptTest, AStyleThatLetsItsStairsDifferSaysSoAndOffersCopying)
{
  const KyDbObjectId stair = addStair();
  OpenedSheet<Components> components(nullptr, {stair});
  OpenedSheet<Landing> landing(nullptr, {stair});
  // Scripted before either DoModal, since each of those calls blocks until its dialog is closed.
  // The windows are named in the order in which the two worksheets are opened.
  KyWinScript()
      .window("Stair Components")
      .click(IDCANCEL)
      .window("Stair Landing Extensions")
      .click(IDCANCEL);
  ASSERT_EQ(components.DoModal(), IDCANCEL);
  ASSERT_EQ(landing.DoModal(), IDCANCEL);
  for (const auto& [name, status, copy] :
       {std::tuple{"components", components.status, components.copyEnabled},
        std::tuple{"landing extensions", landing.status, landing.copyEnabled}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(status, "These values may be changed for the selected stairs.");
    EXPECT_TRUE(copy);
  }
}

// Each box and check box shows its own value of the stair, none another's.
TEST_F(QorStairOwnSettingsShownAndKeptTest, TheComponentsWorksheetShowsTheStairsOwnValues)
{
  const KyDbObjectId stair = addStair();
  changeStair(stair, [](QorDbStair& open) {
    // Starts from the stair's present settings, so fields not named here keep their values. The
    // five sizes all differ and the closed risers differ from the two other check boxes, so a
    // control bound to the wrong field shows up.
    QorStairOwnSettings own = open.ownSettings();
    own.dimensionMode = 1;
    own.option2 = 1;
    own.closedRisers = 0;
    own.dimension1 = 11;
    own.dimension2 = 22;
    own.nosingLength = 33;
    own.dimension4 = 44;
    own.dimension5 = 55;
    ASSERT_EQ(open.setOwnSettings(own), Kymo::eOk);
  });
  OpenedSheet<Components> sheet(nullptr, {stair});
  sheet.checks = {Components::kDimensionMode, Components::kOption2, Components::kClosedRisers};
  KyWinScript().window("Stair Components").click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  const struct {
    const char* name;
    int control;
    double value;
  } boxes[] = {{"dimension 1", Components::kDimension1, 11},
               {"dimension 2", Components::kDimension2, 22},
               {"nosing", Components::kNosing, 33},
               {"dimension 4", Components::kDimension4, 44},
               {"dimension 5", Components::kDimension5, 55}};
  for (const auto& b : boxes)
    EXPECT_DOUBLE_EQ(sheet.box(b.control).value(), b.value) << b.name;
  EXPECT_EQ(sheet.checked[Components::kDimensionMode], UINT(BST_CHECKED));
  EXPECT_EQ(sheet.checked[Components::kOption2], UINT(BST_CHECKED));
  EXPECT_EQ(sheet.checked[Components::kClosedRisers], UINT(BST_UNCHECKED));
}

TEST_F(QorStairOwnSettingsShownAndKeptTest, AMixedDimensionModeIsLeftToEachStair)
{
  // Stair a keeps the mode 0 it is drawn with and b gets 1, so the worksheet opens over two
  // different values.
  const KyDbObjectId a = addStair(), b = addStair(5000);
  changeStair(b, [](QorDbStair& open) {
    QorStairOwnSettings own = open.ownSettings();
    own.dimensionMode = 1;
    ASSERT_EQ(open.setOwnSettings(own), Kymo::eOk);
  });
  Components sheet(nullptr, {a, b});
  // The nosing is typed so that OK has something to write. Both stairs must end with 60 while
  // their modes stay 0 and 1, which shows that the mixed value was skipped and not the whole
  // write.
  KyWinScript().window("Stair Components").set(Components::kNosing, "60").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.dimensionMode(), Components::kMixed);
  EXPECT_EQ(ownOf(a).dimensionMode, 0);
  EXPECT_EQ(ownOf(b).dimensionMode, 1);
  EXPECT_DOUBLE_EQ(ownOf(a).nosingLength, 60.0);
  EXPECT_DOUBLE_EQ(ownOf(b).nosingLength, 60.0);
}

// Option A is the stair's bit 0x10, option B the absence of its bit 0x80.
TEST_F(QorStairOwnSettingsShownAndKeptTest, TheLandingOptionsShowTheStairsFlagBits)
{
  const struct {
    const char* name;
    std::int32_t flags;
    UINT optionA, optionB;
  } cases[] = {
      {"neither bit", 0, BST_UNCHECKED, BST_CHECKED},
      {"option A's bit", Landing::kOptionABit, BST_CHECKED, BST_CHECKED},
      {"option B's off bit", Landing::kOptionBOffBit, BST_UNCHECKED, BST_UNCHECKED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId stair = addStair();
    changeStair(stair, [&](QorDbStair& open) {
      // Clears both option bits and keeps the rest, so each case starts from a known state. Flags
      // of 0x94, for example, become 0x04, and with option A's bit 0x14.
      const std::int32_t others = open.flags() & ~(Landing::kOptionABit | Landing::kOptionBOffBit);
      ASSERT_EQ(open.setFlags(others | c.flags), Kymo::eOk);
    });
    OpenedSheet<Landing> sheet(nullptr, {stair});
    sheet.checks = {Landing::kOptionA, Landing::kOptionB};
    KyWinScript().window("Stair Landing Extensions").click(IDCANCEL);
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sheet.checked[Landing::kOptionA], c.optionA);
    EXPECT_EQ(sheet.checked[Landing::kOptionB], c.optionB);
  }
}

TEST_F(QorStairOwnSettingsShownAndKeptTest, MixedLandingOptionsKeepEachStairsBits)
{
  const KyDbObjectId a = addStair(), b = addStair(5000);
  changeStair(a, [](QorDbStair& open) {
    ASSERT_EQ(open.setFlags(open.flags() | Landing::kOptionABit | Landing::kOptionBOffBit),
              Kymo::eOk);
  });
  // Taken before the worksheet opens. The whole words are compared afterwards, so a change to a
  // bit other than the two options would be noticed as well.
  const std::int32_t wasA = flagsOf(a), wasB = flagsOf(b);
  Landing sheet(nullptr, {a, b});
  KyWinScript().window("Stair Landing Extensions").set(Landing::kExtension1, "120").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(flagsOf(a), wasA);
  EXPECT_EQ(flagsOf(b), wasB);
  // Proves that OK did write to b; otherwise unchanged flags could just mean that nothing was
  // written.
  EXPECT_DOUBLE_EQ(ownOf(b).extensionDistances[0], 120.0);
}

TEST_F(QorStairOwnSettingsShownAndKeptTest, TheStyleModeShowsTheStylesCode)
{
  // The text numbers run against the codes: code 0 is item 5645 and code 2 is 5643. Looking the
  // text up by number keeps the test independent of its wording.
  const struct {
    const char* name;
    int code;
    unsigned item;
  } cases[] = {{"near edge", 0, 5645}, {"middle", 1, 5644}, {"far edge", 2, 5643}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId stair = addStair();
    // The code is set on the style, not on the stair, and before the worksheet opens, because the
    // selected item is read as it opens.
    changeStyleOf(stair, [&](QorDbStairStyle& style) {
      ASSERT_EQ(style.setLandingExtensionFlag(c.code), Kymo::eOk);
    });
    OpenedSheet<Landing> sheet(nullptr, {stair});
    KyWinScript().window("Stair Landing Extensions").click(IDCANCEL);
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sheet.modeText, qorEdifexText(c.item));
  }
}

} // namespace
