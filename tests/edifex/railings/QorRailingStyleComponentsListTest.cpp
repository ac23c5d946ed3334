// QorRailingStyleComponentsListTest.cpp - the railing style's components
// list as the user sees and edits it on the sheet: which cells of each row
// are open, the choices a cell's list offers with its current text chosen,
// and a choice made in the list reaching the style on OK.
#include <numbers>
#include <string>
#include <vector>

#include "QorDbProfileDef.h"
#include "QorDbRailing.h"
#include "QorRailingStyleSheetTest.h"
#include "QorUiGroupedListCtrl.h"
#include "QorUiPpRailingStyleComponents.h"
#include "QorUiPpRailingStylePages.h"

namespace {

using Page = QorUiPpRailingStyleComponents;
using Posts = QorUiPpRailingStyleVDims::Posts;
// Serves both as the definition's name in the drawing and as the text expected in the list, so the
// two cannot drift apart.
constexpr const char* kProfileName = "Oak rail";

QorUiGroupedListCtrl* componentList(QorUiPsRailingStyle& sheet)
{
  // A property page has no window until it is first shown, so this gives null unless the
  // Components tab has been opened. The permanent lookup returns only an object already attached
  // to the window, which is what lets the cast find the real list class.
  for (const auto& page : sheet.pages())
    if (auto* components = dynamic_cast<Page*>(page.get()); components && components->m_hWnd)
      if (HWND list = ::GetDlgItem(components->m_hWnd, Page::kList))
        return dynamic_cast<QorUiGroupedListCtrl*>(CWnd::FromHandlePermanent(list));
  return nullptr;
}

/// A cell as the list shows it.
struct Cell {
  std::string text;
  bool open = false;
};

// `column` is one of the page's column keys and is turned into the list's own position for each
// call, so the tests do not depend on where a column stands.
Cell cellOf(QorUiGroupedListCtrl& list, int column, int row)
{
  Cell cell;
  CLgcData value;
  list.getItemText(list.columnOfKey(column), row, cell.text);
  list.getItemValue(list.columnOfKey(column), row, value);
  cell.open = (value.flags & CLgcData::kReadOnly) == 0;
  return cell;
}

/// The choice box a click in the cell opened: its entries and the chosen one.
struct Choices {
  std::vector<std::string> entries;
  // CB_GETCURSEL answers -1 when nothing is chosen, so -2 is left to mean that no choice box was
  // open at all.
  int chosen = -2;
};

Choices choicesShown(QorUiGroupedListCtrl& list)
{
  Choices shown;
  // The box is looked up as a child of the list by its id. Without one the result keeps its
  // defaults, no entries and -2, and the comparison in the test fails.
  HWND box = ::GetDlgItem(list.m_hWnd, int(QorUiGroupedListCtrl::kChoiceBoxId));
  if (!box)
    return shown;
  const auto count = int(::SendMessage(box, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    ::SendMessage(box, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
    shown.entries.emplace_back(text);
  }
  shown.chosen = int(::SendMessage(box, CB_GETCURSEL, 0, 0));
  return shown;
}

class QorRailingStyleComponentsListTest : public QorRailingStyleSheetTest {
protected:
  void SetUp() override
  {
    QorRailingStyleSheetTest::SetUp();
    // The definition has to be in the drawing before a sheet opens, so that its name can be among
    // the choices of the profile column.
    QorDictProfileDef definitions(drawing());
    ASSERT_TRUE(definitions.isValid());
    ASSERT_EQ(definitions.setAt(kProfileName, definitions.createRecord(), &mProfile), Kymo::eOk);
  }
  static std::string text(unsigned id) { return qorEdifexText(id); }
  /// The user's click in a cell of the components list.
  static Step clickCell(int column, int row)
  {
    // Column and row are captured by value because the step runs later, when the sheet is up and
    // `clickCell` has long returned.
    return [column, row](QorUiPsRailingStyle& sheet) {
      QorUiGroupedListCtrl* list = componentList(sheet);
      // Without a list there is no cell to aim at, so the step becomes a wait of 0 and the checks
      // that follow report the failure.
      if (!list)
        return KyWinAction{"wait", "0"};
      RECT cell;
      // The click lands just inside the cell's upper left corner: a cell at 100,40 is clicked at
      // 104,43, counted within the list.
      list->getCellRect(list->columnOfKey(column), row, cell);
      return KyWinAction{"mouse", std::to_string(Page::kList),
                         std::to_string(cell.left + 4) + "," + std::to_string(cell.top + 3)};
    };
  }
  static Step openTab()
  {
    // Has to come before any `clickCell` or `componentList`, which find nothing until this page
    // has its window.
    return act({"select", std::to_string(AFX_IDC_TAB_CONTROL), "Components"});
  }
  KyDbObjectId mProfile;
};

/// A row of the list and the cells it shows: profile, sizing, the two
/// dimensions and the angle.
struct RowCase {
  const char* name;
  int row;
  std::string profile;
  bool sizingOpen, widthOpen, depthOpen;
  Cell angle;
};

TEST_F(QorRailingStyleComponentsListTest, EachRowOpensTheCellsItsProfileAndSizingLeaveToTheUser)
{
  // Each row gets a different mix of shape and sizing. The sub-post is set to a profile definition
  // without naming one, so its profile cell is expected to be empty.
  changeStyle([&](QorDbRailingStyle& s) {
    ASSERT_EQ(s.guardrail()->setProfile(QorRailingPath::kRound), Kymo::eOk);
    ASSERT_EQ(s.handrail()->setProfile(QorRailingPath::kProfileDefinition, mProfile), Kymo::eOk);
    ASSERT_EQ(s.handrail()->setSizingMode(QorRailingPath::kSizedWidth), Kymo::eOk);
    ASSERT_EQ(s.mainPost()->setProfile(QorRailingPost::kPostRectangular), Kymo::eOk);
    ASSERT_EQ(s.subPost()->setProfile(QorRailingPost::kPostProfileDefinition), Kymo::eOk);
    ASSERT_EQ(s.subPost()->setSizingMode(QorRailingPath::kSizedDepth), Kymo::eOk);
  });
  std::vector<std::vector<Cell>> rows;
  runSheet({openTab(), look([&](QorUiPsRailingStyle& sheet) {
              QorUiGroupedListCtrl* list = componentList(sheet);
              // An assertion inside a lambda ends only the lambda, so `rows` may come back short.
              // Its size is checked again after the sheet closes, before it is indexed.
              ASSERT_NE(list, nullptr);
              ASSERT_EQ(list->getRowCount(), Page::kRows);
              for (int row = 0; row < Page::kRows; ++row) {
                std::vector<Cell> cells;
                // The cells are stored in the order of the column keys, starting at the profile
                // column, which is what allows `cells[Page::kWidth]` and the like below.
                for (int column = Page::kProfile; column <= Page::kPlacement; ++column)
                  cells.push_back(cellOf(*list, column, row));
                rows.push_back(cells);
              }
            }),
            act({"click", std::to_string(IDOK)})});
  ASSERT_EQ(rows.size(), std::size_t(Page::kRows));
  // Sizing is open only where a profile definition is used. Sized by its width, a profile leaves
  // the width open and closes the depth; sized by its depth, the reverse. A built-in shape opens
  // both. The angle can be edited for posts and shows "-" for rails.
  const RowCase cases[] = {
      {"a round rail", 0, text(Page::kRoundText), false, true, true, {"-", false}},
      {"a rail of a profile sized by its width", 1, kProfileName, true, true, false, {"-", false}},
      {"a rectangular post", 3, text(Page::kRectangularText), false, true, true, {"0", true}},
      {"a post of no chosen profile sized by its depth", 4, "", true, false, true, {"0", true}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Cell>& cells = rows[std::size_t(c.row)];
    EXPECT_EQ(cells[Page::kProfile].text, c.profile);
    EXPECT_EQ(cells[Page::kSizing].open, c.sizingOpen);
    EXPECT_EQ(cells[Page::kWidth].open, c.widthOpen);
    EXPECT_EQ(cells[Page::kDepth].open, c.depthOpen);
    EXPECT_EQ(cells[Page::kAngle].open, c.angle.open);
    // Only the start of the text is compared, so "0" also matches an angle shown with decimals.
    EXPECT_EQ(cells[Page::kAngle].text.substr(0, c.angle.text.size()), c.angle.text);
  }
  EXPECT_EQ(rows[1][Page::kSizing].text, text(6315)) << "the width only";
  EXPECT_EQ(rows[4][Page::kSizing].text, text(6314)) << "the depth only";
  EXPECT_EQ(rows[0][Page::kSizing].text, text(6313)) << "a built-in shape: both";
}

/// A cell clicked, the choices its list should offer and the one chosen.
struct ChoiceCase {
  const char* name;
  int column, row;
  std::vector<std::string> entries;
  int chosen;
};

TEST_F(QorRailingStyleComponentsListTest, AClickedChoiceCellOffersItsChoicesWithItsTextChosen)
{
  changeStyle([&](QorDbRailingStyle& s) {
    ASSERT_EQ(s.handrail()->setProfile(QorRailingPath::kProfileDefinition, mProfile), Kymo::eOk);
    ASSERT_EQ(s.handrail()->setPlacement(9), Kymo::eOk);
    ASSERT_EQ(s.baluster()->setProfile(QorRailingPost::kPostRound), Kymo::eOk);
    ASSERT_EQ(s.baluster()->setPlacement(2), Kymo::eOk);
  });
  // The texts stand in the order of the placement codes, so the index chosen equals the code: 9
  // for the handrail, 2 for the baluster. Rails have a tenth entry, for 9, because the handrail
  // uses a profile definition; the baluster's built-in shape leaves it out. Both lists share their
  // middle three texts.
  const std::vector<unsigned> rails = {4572, 4571, 4573, 4564, 4563, 4565, 4561, 4560, 4562, 4569};
  const std::vector<unsigned> posts = {4567, 4566, 4568, 4564, 4563, 4565, 4558, 4557, 4559};
  std::vector<std::string> railTexts, postTexts;
  for (unsigned id : rails)
    railTexts.push_back(text(id));
  for (unsigned id : posts)
    postTexts.push_back(text(id));
  // In the profile column the drawing's definition follows the two built-in shapes, so the
  // handrail's choice is entry 2 and the round baluster's entry 0.
  const ChoiceCase cases[] = {
      {"a profile",
       Page::kProfile,
       1,
       {text(Page::kRoundText), text(Page::kRectangularText), kProfileName},
       2},
      {"a round post's profile",
       Page::kProfile,
       5,
       {text(Page::kRoundText), text(Page::kRectangularText), kProfileName},
       0},
      {"a sizing", Page::kSizing, 1, {text(6316), text(6315), text(6314), text(6313)}, 3},
      {"a profile's placement, all ten", Page::kPlacement, 1, railTexts, 9},
      {"a built-in post's placement, nine", Page::kPlacement, 5, postTexts, 2},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Choices shown;
    // The box is read only after the second click in the cell. Escape then closes the box and
    // Cancel the sheet, so no case changes the style for the next one.
    runSheet({openTab(), clickCell(c.column, c.row), clickCell(c.column, c.row),
              look([&](QorUiPsRailingStyle& sheet) {
                QorUiGroupedListCtrl* list = componentList(sheet);
                ASSERT_NE(list, nullptr);
                shown = choicesShown(*list);
              }),
              act({"key", "Escape"}), act({"click", std::to_string(IDCANCEL)})});
    EXPECT_EQ(shown.entries, c.entries);
    EXPECT_EQ(shown.chosen, c.chosen);
  }
}

TEST_F(QorRailingStyleComponentsListTest, AProfileChosenInTheListIsTheOneTheStyleTakesOnOk)
{
  Cell sizing;
  // Enter makes the list take the choice, and the sizing cell is read before OK. It must therefore
  // open at once on the sheet, not only when the style is written.
  const INT_PTR result =
      runSheet({openTab(), clickCell(Page::kProfile, 3), clickCell(Page::kProfile, 3),
                act({"select", std::to_string(QorUiGroupedListCtrl::kChoiceBoxId), kProfileName}),
                act({"key", "Enter"}), look([&](QorUiPsRailingStyle& sheet) {
                  QorUiGroupedListCtrl* list = componentList(sheet);
                  ASSERT_NE(list, nullptr);
                  sizing = cellOf(*list, Page::kSizing, 3);
                }),
                act({"click", std::to_string(IDOK)})});
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(sizing.open) << "a profile definition is sized as the user chooses";
  styleValue([&](const QorDbRailingStyle& s) {
    ASSERT_NE(s.mainPost(), nullptr);
    EXPECT_TRUE(s.mainPost()->hasProfileDefinition());
    EXPECT_EQ(s.mainPost()->profileId(), mProfile);
  });
}

TEST_F(QorRailingStyleComponentsListTest,
       ThePostsReachTypedAfterTheComponentsWereShownReachesTheStyle)
{
  // Tab leaves the box after the text is set, so that the page takes the value before the next
  // step.
  const auto typed = [](int box, const char* value) {
    return std::vector<Step>{act({"set", std::to_string(box), value}), act({"key", "Tab"})};
  };
  // The Components tab is opened first on purpose: both pages then exist when OK is clicked, and
  // the one shown earlier must not write the old reach over the values typed later. The posts and
  // balusters are switched on before their boxes are filled.
  std::deque<Step> steps = {openTab(),
                            act({"select", std::to_string(AFX_IDC_TAB_CONTROL), "Post Locations"}),
                            act({"check", std::to_string(Posts::kMainPosts), "on"}),
                            act({"check", std::to_string(Posts::kBalusters), "on"})};
  for (const auto& [box, value] :
       {std::pair{Posts::kPostTop, "-20"}, std::pair{Posts::kPostBottom, "30"},
        std::pair{Posts::kBalusterBottom, "15"}})
    for (Step& step : typed(box, value))
      steps.push_back(std::move(step));
  steps.push_back(act({"click", std::to_string(IDOK)}));
  EXPECT_EQ(runSheet(std::move(steps)), IDOK);
  expectReach(-20.0, 30.0, 15.0);
}

/// A size or an angle typed into a row's cell, and where the style keeps it.
struct TypedCase {
  const char* name;
  int row, column;
  UINT box;
  const char* typed;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  double (*kept)(const QorDbRailingStyle&);
  double expected;
};

TEST_F(QorRailingStyleComponentsListTest, ASizeOrAnAngleTypedIntoARowReachesTheStyleOnOk)
{
  // The angle is typed in degrees and kept in radians, so 30 is expected as pi / 6, about 0.5236.
  // The two sizes are kept as typed.
  const TypedCase cases[] = {
      {"the guardrail's width", 0, Page::kWidth, QorUiGroupedListCtrl::kDistanceBoxId, "55",
       [](const QorDbRailingStyle& s) { return s.guardrail()->width(); }, 55.0},
      {"the main post's depth", 3, Page::kDepth, QorUiGroupedListCtrl::kDistanceBoxId, "65",
       [](const QorDbRailingStyle& s) { return s.mainPost()->depth(); }, 65.0},
      {"the main post's angle", 3, Page::kAngle, QorUiGroupedListCtrl::kAngleBoxId, "30",
       [](const QorDbRailingStyle& s) { return s.mainPost()->angle(); }, std::numbers::pi / 6},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs a sheet of its own up to OK, so its value has to survive the whole way into
    // the style. Earlier values stay there, but no two cases write to the same one.
    const INT_PTR result =
        runSheet({openTab(), clickCell(c.column, c.row), clickCell(c.column, c.row),
                  act({"set", std::to_string(c.box), c.typed}), act({"key", "Enter"}),
                  act({"click", std::to_string(IDOK)})});
    EXPECT_EQ(result, IDOK);
    styleValue([&](const QorDbRailingStyle& s) { EXPECT_NEAR(c.kept(s), c.expected, 1e-9); });
  }
}

} // namespace
