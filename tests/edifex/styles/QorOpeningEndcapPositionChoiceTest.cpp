// QorOpeningEndcapPositionChoiceTest.cpp - the four positions of an opening
// endcap style as the user chooses their endcap styles in place: each row
// writes its own position, the list opens on the cell's own style so that
// leaving it changes nothing, and a column too narrow to hold the list
// opens none.
#include "QorOpeningEndcapStylesTest.h"

namespace {

class OesPositionChoice : public QorOpeningEndcapStylesTest {
protected:
  void SetUp() override
  {
    QorOpeningEndcapStylesTest::SetUp();
    block = record<QorDictEndcapStyle>("Block return");
    steel = record<QorDictEndcapStyle>("Steel return");
    timber = record<QorDictEndcapStyle>("Timber return");
  }
  /// The sheet of the style through the steps on its endcaps page, then OK.
  void chooseOnPage(KyDbObjectId style, const char* title, std::deque<Step> steps)
  {
    steps.push_front(act({"select", kTabs, "Opening Endcaps"}));
    steps.push_back(act({"click", std::to_string(IDOK)}));
    ASSERT_EQ(runOesSheet(style, std::move(steps), title), IDOK);
  }
  /// The in-place list's chosen text; "(closed)" while no list is open.
  std::string inPlaceChoice() const
  {
    HWND box = positions() ? ::GetDlgItem(positions()->m_hWnd, kQorInPlaceComboId) : nullptr;
    if (!box)
      return "(closed)";
    const LRESULT chosen = ::SendMessage(box, CB_GETCURSEL, 0, 0);
    if (chosen == CB_ERR)
      return "";
    char text[256] = {};
    ::SendMessage(box, CB_GETLBTEXT, WPARAM(chosen), reinterpret_cast<LPARAM>(text));
    return text;
  }

  KyDbObjectId block, steel, timber;
};

struct RowCase {
  const char* name;
  int row;      // from the top
  int position; // 1 to 4
};

class OesEachRowsPosition : public OesPositionChoice,
                            public testing::WithParamInterface<RowCase> {};

TEST_P(OesEachRowsPosition, AStyleChosenInARowGoesToThatRowsPositionOnly)
{
  const RowCase& c = GetParam();
  const std::array<KyDbObjectId, 4> before{block, brick, steel, stud};
  const KyDbObjectId jambs = openingStyle("Jambs", before);
  std::vector<std::string> labels, names;
  chooseOnPage(jambs, "Opening Endcap Style Properties - Jambs",
               {look([&] {
                  labels = column(*positions(), 0);
                  names = column(*positions(), 1);
                }),
                clickCell([this] { return positions(); }, c.row, 1),
                act({"select", kInPlace, "Timber return"})});
  // Each row shows its own position's style, the sill at the top.
  EXPECT_EQ(labels, (std::vector<std::string>{"4 Sill", "3 Head", "2 Right jamb", "1 Left jamb"}));
  EXPECT_EQ(names, (std::vector<std::string>{"Stud return", "Steel return", "Brick return",
                                             "Block return"}));
  std::array<KyDbObjectId, 4> want = before;
  want[std::size_t(c.position - 1)] = timber;
  EXPECT_EQ(positionsOf(jambs), want);
}

INSTANTIATE_TEST_SUITE_P(Rows, OesEachRowsPosition,
                         testing::Values(RowCase{"TheSill", 0, 4}, RowCase{"TheHead", 1, 3},
                                         RowCase{"TheRightJamb", 2, 2},
                                         RowCase{"TheLeftJamb", 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OesPositionChoice, CancelLeavesThePositionsAsTheyWere)
{
  const std::array<KyDbObjectId, 4> before{block, brick, steel, stud};
  const KyDbObjectId jambs = openingStyle("Jambs", before);
  // Whatever the sample in the viewer was shown, Cancel takes it back.
  ASSERT_EQ(runOesSheet(jambs,
                        {act({"select", kTabs, "Opening Endcaps"}),
                         clickCell([this] { return positions(); }, 0, 1),
                         act({"select", kInPlace, "Timber return"}),
                         act({"click", std::to_string(IDCANCEL)})},
                        "Opening Endcap Style Properties - Jambs"),
            IDCANCEL);
  EXPECT_EQ(positionsOf(jambs), before);
}

struct OpenedCase {
  const char* name;
  const char* sill; // the sill's endcap style; "" for none
  const char* shown;
};

class OesListOpensOnTheCell : public OesPositionChoice,
                              public testing::WithParamInterface<OpenedCase> {};

TEST_P(OesListOpensOnTheCell, TheListShowsTheCellsStyleAndLeavingItKeepsIt)
{
  const OpenedCase& c = GetParam();
  // "Arch", first of the list, and "Brick" each begin the name that follows them.
  record<QorDictEndcapStyle>("Arch");
  record<QorDictEndcapStyle>("Arch return");
  const KyDbObjectId plain = record<QorDictEndcapStyle>("Brick");
  const KyDbObjectId sill = *c.sill ? styleId<QorDictEndcapStyle>(c.sill) : KyDbObjectId();
  const KyDbObjectId jambs = openingStyle("Jambs", {brick, stud, plain, sill});
  std::string shown = "(not looked at)";
  // The user opens the list over the sill's style and leaves it with OK.
  chooseOnPage(
      jambs, "Opening Endcap Style Properties - Jambs",
      {clickCell([this] { return positions(); }, 0, 1), look([&] { shown = inPlaceChoice(); })});
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(positionsOf(jambs), (std::array<KyDbObjectId, 4>{brick, stud, plain, sill}));
}

INSTANTIATE_TEST_SUITE_P(Sills, OesListOpensOnTheCell,
                         testing::Values(OpenedCase{"TheFirstNameOfTheList", "Arch", "Arch"},
                                         OpenedCase{"ANameFurtherDown", "Stud return",
                                                    "Stud return"},
                                         OpenedCase{"ANameThatBeginsTheNext", "Brick", "Brick"},
                                         OpenedCase{"NoStyleSelectsNothing", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NarrowCase {
  const char* name;
  int width; // of the style column
  bool opens;
};

class OesNarrowColumn : public OesPositionChoice, public testing::WithParamInterface<NarrowCase> {};

TEST_P(OesNarrowColumn, AStyleColumnOfFivePixelsOrLessOpensNoList)
{
  const NarrowCase& c = GetParam();
  const KyDbObjectId jambs = openingStyle("Jambs", {brick, stud, brick, stud});
  widths().setInt("FirstCol", 80);
  widths().setInt("SecondCol", c.width);
  std::string shown = "(not looked at)";
  // The click lands 3 pixels into the style column.
  chooseOnPage(jambs, "Opening Endcap Style Properties - Jambs",
               {clickCell([this] { return positions(); }, 0, 1, "left", -1),
                look([&] { shown = inPlaceChoice(); })});
  EXPECT_EQ(shown, c.opens ? "Stud return" : "(closed)");
}

INSTANTIATE_TEST_SUITE_P(Widths, OesNarrowColumn,
                         testing::Values(NarrowCase{"FivePixels", 5, false},
                                         NarrowCase{"SixPixels", 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
