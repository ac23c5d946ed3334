// QorOpeningEndcapDefaultsFormTest.cpp - the form of a wall style's endcap
// defaults as the user meets it: each kind's row with its kind's icon, the
// wall's endcap list opening on the style's own endcap, New adding an
// opening endcap style that Cancel takes away and a name given renames,
// and Edit opening the style of the row selected.
#include <algorithm>

#include "KyWinImage.h"
#include "QorOpeningEndcapStylesTest.h"
#include "QorUiPpGeneral.h"

namespace {

class OesDefaultsForm : public QorOpeningEndcapStylesTest {
protected:
  void SetUp() override
  {
    QorOpeningEndcapStylesTest::SetUp();
    jambs = openingStyle("Jambs", {brick, stud, brick, stud});
    frames = openingStyle("Frames", {stud, stud, stud, stud});
    // No default for plain openings: the form shows three kinds.
    cavity = cavityDefaulting(jambs, frames);
    KyDbOpenGuard<QorDbWallStyle> style(cavity, KyDbOpenMode::eForWrite);
    style->setDefaultWindowAssemblyOes(frames);
  }
  /// The wall style sheet through the steps on the endcaps page; its result.
  INT_PTR runWallSheet(std::deque<Step> steps)
  {
    wallSheet = std::make_unique<QorUiPsWallStyle>(nullptr, KyDbObjectIdArray{cavity});
    steps.push_front(act({"select", kTabs, "Endcaps / Opening Endcaps"}));
    steps.push_front(act({"window", "Wall Style Properties - Cavity"}));
    return drive(std::move(steps), [&] { return wallSheet->DoModal(); });
  }
  QorUiPpWallStyleOpeningEndcapStyles* page() const
  {
    return dynamic_cast<QorUiPpWallStyleOpeningEndcapStyles*>(wallSheet->pages()[1].get());
  }
  CListCtrl* kinds() const { return wallSheet && page() ? &page()->kinds() : nullptr; }
  KyDbObjectId oesNamed(const char* name) const { return styleId<QorDictOpeningEndcapStyle>(name); }

  KyDbObjectId jambs, frames, cavity;
  std::unique_ptr<QorUiPsWallStyle> wallSheet;
};

TEST_F(OesDefaultsForm, EachRowShowsTheIconOfItsKindOfOpening)
{
  std::vector<std::string> labels;
  std::vector<int> images, kindIcons;
  int icons = 0;
  ASSERT_EQ(runWallSheet({look([&] {
                            labels = column(*kinds(), 0);
                            icons = ImageList_GetImageCount(kinds()->GetImageList(LVSIL_SMALL));
                            // The page's list holds one icon a kind, in the order of its rows.
                            std::vector<std::string> kindOrder;
                            for (const auto& row : page()->rows())
                              kindOrder.push_back(row.first);
                            for (int row = 0; row < kinds()->GetItemCount(); ++row) {
                              LVITEM item{};
                              item.mask = LVIF_IMAGE;
                              item.iItem = row;
                              kinds()->GetItem(&item);
                              images.push_back(item.iImage);
                              kindIcons.push_back(
                                  int(std::find(kindOrder.begin(), kindOrder.end(), labels[row]) -
                                      kindOrder.begin()));
                            }
                          }),
                          act({"click", std::to_string(IDCANCEL)})}),
            IDCANCEL);
  // Plain openings have no default, so no row; the rows shown still point
  // at their own kinds' icons, not at the next one's.
  ASSERT_EQ(labels, (std::vector<std::string>{"Window Assembly", "Window", "Door"}));
  EXPECT_EQ(icons, 4);
  EXPECT_EQ(images, kindIcons);
}

TEST_F(OesDefaultsForm, AWallStyleWithoutDefaultsShowsNoRowsAndPreviewsNoStyle)
{
  {
    KyDbOpenGuard<QorDbWallStyle> style(cavity, KyDbOpenMode::eForWrite);
    style->setDefaultDoorOes({});
    style->setDefaultWindowOes({});
    style->setDefaultWindowAssemblyOes({});
  }
  int rows = -1;
  std::array<KyDbObjectId, 2> jambs{brick, brick};
  std::vector<KyDbObjectId> pieceStyles;
  ASSERT_EQ(runWallSheet({look([&] {
                            rows = kinds()->GetItemCount();
                            if (const QorOpeningEndcapStylePreview* shown =
                                    page()->currentPreview()) {
                              jambs = shown->jambEndcapStyles();
                              for (const auto& piece : shown->pieces())
                                pieceStyles.push_back(piece->styleId());
                            }
                          }),
                          act({"click", std::to_string(IDOK)})}),
            IDOK);
  EXPECT_EQ(rows, 0);
  // The wall of the style with a plain gap: no opening endcap style.
  EXPECT_EQ(pieceStyles, (std::vector<KyDbObjectId>{cavity, cavity}));
  EXPECT_EQ(jambs, (std::array<KyDbObjectId, 2>{}));
  KyDbOpenGuard<QorDbWallStyle> style(cavity, KyDbOpenMode::eForRead);
  EXPECT_TRUE(style->defaultDoorOes().isNull());
}

struct WallEndcapCase {
  const char* name;
  const char* endcap; // of the wall style; "" for none
  const char* shown;
};

class OesWallEndcapShown : public OesDefaultsForm,
                           public testing::WithParamInterface<WallEndcapCase> {};

TEST_P(OesWallEndcapShown, TheWallEndcapListShowsTheStylesEndcapAndOkKeepsIt)
{
  const WallEndcapCase& c = GetParam();
  const KyDbObjectId endcap = *c.endcap ? styleId<QorDictEndcapStyle>(c.endcap) : KyDbObjectId();
  {
    KyDbOpenGuard<QorDbWallStyle> style(cavity, KyDbOpenMode::eForWrite);
    style->setEndcapStyleId(endcap);
  }
  KyDbObjectId shown;
  ASSERT_EQ(runWallSheet({look([&] {
                            QorUiComboExObject& box = page()->form()->wallEndcapBox();
                            shown = box.objectIdAt(box.GetCurSel());
                          }),
                          act({"click", std::to_string(IDOK)})}),
            IDOK);
  EXPECT_EQ(shown, styleId<QorDictEndcapStyle>(c.shown));
  // Only a choice of the user's changes the style's endcap.
  KyDbOpenGuard<QorDbWallStyle> style(cavity, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->endcapStyleId(), endcap);
}

INSTANTIATE_TEST_SUITE_P(
    Endcaps, OesWallEndcapShown,
    testing::Values(WallEndcapCase{"TheFirstOfTheList", "Brick return", "Brick return"},
                    WallEndcapCase{"OneFurtherDown", "Stud return", "Stud return"},
                    WallEndcapCase{"NoneShowsTheFirstButKeepsNone", "", "Brick return"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NewCase {
  const char* name;
  const char* given; // on the new style's General page; "" types nothing
  int answer;        // of the new style's sheet
  const char* kept;  // the name the new style is kept by; "" for none
};

class OesNewStyle : public OesDefaultsForm, public testing::WithParamInterface<NewCase> {};

TEST_P(OesNewStyle, NewAddsAStyleThatCancelTakesAwayAndTheRowsCanThenChoose)
{
  const NewCase& c = GetParam();
  const char* generated = "Opening Endcap Style";
  std::deque<Step> steps = {
      act({"click", std::to_string(QorUiFvWsDefaultOes::kNew)}),
      act({"window", "Opening Endcap Style Properties - Opening Endcap Style"})};
  if (*c.given)
    steps.push_back(act({"set", std::to_string(QorUiPpGeneralDictRec::kName), c.given}));
  steps.push_back(act({"click", std::to_string(c.answer)}));
  // Back on the wall style: the window row takes the new style when there is one.
  if (*c.kept) {
    steps.push_back(act({"window", "Wall Style Properties - Cavity"}));
    steps.push_back(clickCell([this] { return kinds(); }, 1, 1, "left", 24));
    steps.push_back(act({"select", kInPlace, c.kept}));
  }
  steps.push_back(act({"click", std::to_string(IDOK)}));
  ASSERT_EQ(runWallSheet(std::move(steps)), IDOK);
  const KyDbObjectId made = *c.kept ? oesNamed(c.kept) : KyDbObjectId();
  EXPECT_EQ(oesNamed(generated).isNull(), std::string(c.kept) != generated);
  EXPECT_EQ(made.isNull(), !*c.kept);
  KyDbOpenGuard<QorDbWallStyle> style(cavity, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->defaultWindowOes(), *c.kept ? made : frames);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OesNewStyle,
    testing::Values(NewCase{"CancelTakesItAway", "", IDCANCEL, ""},
                    NewCase{"CancelAfterANameTakesItAway", "Lintels", IDCANCEL, ""},
                    NewCase{"OkKeepsTheGeneratedName", "", IDOK, "Opening Endcap Style"},
                    NewCase{"OkAfterANameRenamesIt", "Lintels", IDOK, "Lintels"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DefaultsEditCase {
  const char* name;
  int clicked; // row whose kind is clicked first; -1 for none
  const char* opened;
};

class OesEditStyle : public OesDefaultsForm,
                     public testing::WithParamInterface<DefaultsEditCase> {};

TEST_P(OesEditStyle, EditOpensTheStyleOfTheSelectedRow)
{
  const DefaultsEditCase& c = GetParam();
  std::deque<Step> steps;
  if (c.clicked >= 0)
    steps.push_back(clickCell([this] { return kinds(); }, c.clicked, 0, "left", 24));
  steps.push_back(act({"click", std::to_string(QorUiFvWsDefaultOes::kEdit)}));
  steps.push_back(act({"window", std::string("Opening Endcap Style Properties - ") + c.opened}));
  steps.push_back(act({"click", std::to_string(IDCANCEL)}));
  steps.push_back(act({"window", "Wall Style Properties - Cavity"}));
  steps.push_back(act({"click", std::to_string(IDCANCEL)}));
  ASSERT_EQ(runWallSheet(std::move(steps)), IDCANCEL);
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
}

// Rows from the top: "Window Assembly", "Window", "Door".
INSTANTIATE_TEST_SUITE_P(Rows, OesEditStyle,
                         testing::Values(DefaultsEditCase{"TheTopRowUnclicked", -1, "Frames"},
                                         DefaultsEditCase{"TheDoorRowClicked", 2, "Jambs"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
