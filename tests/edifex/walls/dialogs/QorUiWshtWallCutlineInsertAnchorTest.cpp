// QorUiWshtWallCutlineInsertAnchorTest.cpp - one vertex of a roof or floor
// line placed in its worksheet as the user drives it.
#include "QorUiWshtWallCutlineInsertAnchor.h"
#include "KyWinDriver.h"
#include "QorEdifexModuleTest.h"
#include "QorWallRecords.h"

namespace {

using VertexSheet = QorUiWshtWallCutlineInsertAnchor;

/// The worksheet, looked at as it opens.
class WatchedVertexSheet : public VertexSheet {
public:
  using VertexSheet::VertexSheet;
  // The button states are taken here, after the base has set them, because they can't be asked for
  // once the window is gone.
  BOOL OnInitDialog() override
  {
    const BOOL result = VertexSheet::OnInitDialog();
    // Counts the ticked buttons instead of finding one, so that none ticked (0) and two ticked at
    // once (2) both differ from the usual 1.
    for (int id : kPositionButtons)
      positionChecked += IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
    // True as soon as the box or any one button is enabled, so the locked case, which expects
    // false, needs all of them disabled.
    positionEnabled = GetDlgItem(kPositionBox)->IsWindowEnabled() != FALSE;
    for (int id : kPositionButtons)
      positionEnabled = positionEnabled || GetDlgItem(id)->IsWindowEnabled() != FALSE;
    return result;
  }
  int positionChecked = 0;
  bool positionEnabled = false;
};

using QorUiWshtWallCutlineInsertAnchorTest = QorEdifexDocumentTest;

TEST_F(QorUiWshtWallCutlineInsertAnchorTest, TheVertexComesBackAsTheUserLeftIt)
{
  using Action = std::pair<int, const char*>; // a button clicked, or a box given text
  // The vertex values are offset, position, vertical offset and height kind. A height button's
  // index isn't the stored kind: button 0 stores 7 and button 3 stores 2, while position buttons 0
  // and 1 store 0 and 1.
  const struct {
    const char* name;
    QorWallCutLineVertex loaded;
    bool locked;
    std::vector<Action> actions;
    QorWallCutLineVertex expected;
    int checkedShown;
    bool positionEnabled;
  } cases[] = {
      {"nothing changed", {500, 3, 200, 7}, false, {}, {500, 3, 200, 7}, 1, true},
      // A kind the position buttons don't list shows none and is kept.
      {"a position of the bottom kind", {500, 2, 200, 7}, false, {}, {500, 2, 200, 7}, 0, true},
      {"the end chosen and a height typed",
       {500, 0, 200, 7},
       false,
       {{VertexSheet::kPositionButtons[1], nullptr}, {VertexSheet::kHeightBox, "-300"}},
       {500, 1, -300, 7},
       1,
       true},
      {"the start and the top chosen for a vertex from the middle and the bottom",
       {500, 3, 200, 2},
       false,
       {{VertexSheet::kPositionButtons[0], nullptr}, {VertexSheet::kHeightButtons[0], nullptr}},
       {500, 0, 200, 7},
       1,
       true},
      {"the bottom chosen",
       {0, 0, 0, 7},
       false,
       {{VertexSheet::kHeightButtons[3], nullptr}},
       {0, 0, 0, 2},
       1,
       true},
      {"an end vertex keeps its place",
       {0, 1, 0, 2},
       true,
       {{VertexSheet::kHeightBox, "150"}},
       {0, 1, 150, 2},
       1,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WatchedVertexSheet sheet(nullptr, c.locked);
    // The vertex is loaded before DoModal, so the controls can show it when the worksheet opens.
    sheet.loadVertex(c.loaded);
    KyWinScript script;
    script.dialog(VertexSheet::kTemplate);
    for (const auto& [control, text] : c.actions) {
      if (text)
        script.set(control, text);
      else
        script.click(control);
    }
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.positionChecked, c.checkedShown);
    EXPECT_EQ(sheet.positionEnabled, c.positionEnabled);
    // Starts from the loaded vertex, so a member saveVertex leaves alone would still count as
    // unchanged.
    QorWallCutLineVertex saved = c.loaded;
    sheet.saveVertex(saved);
    EXPECT_EQ(saved, c.expected);
  }
}

TEST_F(QorUiWshtWallCutlineInsertAnchorTest, TextThatIsNoDistanceKeepsTheWorksheetOpen)
{
  VertexSheet sheet(nullptr, false);
  sheet.loadVertex({500, 0, 200, 7});
  // One DoModal covers both clicks on OK. If "high" had been accepted, the worksheet would have
  // closed before 250 was typed.
  KyWinScript()
      .dialog(VertexSheet::kTemplate)
      .set(VertexSheet::kHeightBox, "high")
      .click(IDOK)
      .set(VertexSheet::kHeightBox, "250")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  QorWallCutLineVertex saved;
  sheet.saveVertex(saved);
  EXPECT_EQ(saved.verticalOffset, 250) << "the first OK was refused";
}

} // namespace
