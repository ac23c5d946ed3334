// QorOpeningEndcapStylesTest.cpp - opening endcap styles as a user drives
// them: the sheet's positions in reverse order of their labels, its column
// widths (a stored 0 falling back to halves as a negative width does), an
// endcap style chosen in place over a cell, the commands on a picked door
// and the group's edit request, the context item kept or dropped, the wall
// style's page of defaults (two kinds sharing one change together, new
// names skipping taken ones) and the anchor page of selected openings.
#include "QorOpeningEndcapStylesTest.h"

#include <cmath>

#include "QorGePolyline2d.h"
#include "QorUiPsFloatingViewerBased.h"

namespace {

// One row of the width table. The widths belong to the style at position 1, so position1 decides
// whether stored values count at all. With halves false the columns must open at exactly the
// stored (or default) widths; with halves true the stored pair must be ignored, both values
// together.
struct EndcapWidthCase {
  const char* name;
  bool position1;    // has an endcap style
  int first, second; // stored; -99 stores nothing
  bool halves;
};

class OesColumnWidths : public QorOpeningEndcapStylesTest,
                        public testing::WithParamInterface<EndcapWidthCase> {};

TEST_P(OesColumnWidths, StoredWidthsAreUsedUnlessOneIsNotPositive)
{
  const EndcapWidthCase& c = GetParam();
  const KyDbObjectId jambs =
      openingStyle("Jambs", {c.position1 ? brick : KyDbObjectId(), stud, brick, KyDbObjectId()});
  // The marker -99 is kept apart from -1 because -1 is itself a stored value under test. Leaving
  // both keys untouched is what brings out the default of 110 for each column, whereas -1 brings
  // out the halves.
  if (c.first != -99) {
    widths().setInt("FirstCol", c.first);
    widths().setInt("SecondCol", c.second);
  }
  int client = 0;
  std::vector<int> shown;
  std::vector<std::string> labels, names;
  ASSERT_EQ(runOesSheet(jambs,
                        {act({"select", kTabs, "Opening Endcaps"}), look([&] {
                           // These readings run as a step while the sheet's modal loop is up, as
                           // the widths and rows have to be taken from the list on screen. They go
                           // into locals by reference, so that the checks can be made after the
                           // sheet has closed.
                           RECT r{};
                           positions()->GetClientRect(&r);
                           client = r.right - r.left;
                           shown = {positions()->GetColumnWidth(0), positions()->GetColumnWidth(1)};
                           labels = column(*positions(), 0);
                           names = column(*positions(), 1);
                         }),
                         act({"click", std::to_string(IDCANCEL)})},
                        "Opening Endcap Style Properties - Jambs"),
            IDCANCEL);
  // If the look step never ran, shown is still empty and the indexing below would read past its
  // end, so the test stops here instead.
  ASSERT_EQ(shown.size(), 2u);
  if (c.halves) {
    // Halves of the list as it opened, the second 3 narrower.
    EXPECT_EQ(shown[0] - shown[1], 3);
    // In the cases that expect halves the stored first widths are 0, -1 and 80. A first column
    // wider than 100 therefore cannot be one of them taken over or slightly adjusted.
    EXPECT_GT(shown[0], 100);
    EXPECT_LE(shown[0] + shown[1], client);
  } else if (c.first == -99) {
    EXPECT_EQ(shown, (std::vector<int>{110, 110}));
  } else {
    EXPECT_EQ(shown, (std::vector<int>{c.first, c.second}));
  }
  // Each row went to the top: the labels in reverse byte order.
  EXPECT_EQ(labels, (std::vector<std::string>{"4 Sill", "3 Head", "2 Right jamb", "1 Left jamb"}));
  // Names follow the rows, so they run from position 4 to position 1. Position 4 has no style and
  // shows an empty text, then come brick, stud, and for position 1 either brick or an empty text.
  EXPECT_EQ(names, (std::vector<std::string>{"", "Brick return", "Stud return",
                                             c.position1 ? "Brick return" : ""}));
  // Kept after Cancel too, but only with a style at position 1 to keep them by.
  const int kept = widths().getInt("FirstCol", -7);
  // The fallback -7 differs from every stored value, so a missing entry cannot pass for a kept
  // one. With a style at position 1 the width shown replaces what was stored: a stored 0 becomes
  // the half that was displayed. Without one the stored 80 must still be 80, although the column
  // was shown at half.
  EXPECT_EQ(kept, c.position1 ? shown[0] : c.first == -99 ? -7 : c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, OesColumnWidths,
    testing::Values(EndcapWidthCase{"WidthsUsed", true, 80, 90, false},
                    EndcapWidthCase{"NothingStoredGivesTheDefault", true, -99, 0, false},
                    EndcapWidthCase{"AZeroWidthFallsBackToHalves", true, 0, 90, true},
                    EndcapWidthCase{"ANegativeWidthFallsBackToHalves", true, -1, 90, true},
                    EndcapWidthCase{"NoStyleAtPosition1ReadsAndKeepsNothing", false, 80, 90, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct CellCase {
  const char* name;
  int column;
  bool opens;
};

class OesCellChoice : public QorOpeningEndcapStylesTest,
                      public testing::WithParamInterface<CellCase> {};

TEST_P(OesCellChoice, OnlyTheStyleColumnOpensTheListAndTheChoiceReachesThePosition)
{
  const CellCase& c = GetParam();
  const KyDbObjectId jambs = openingStyle("Jambs", {brick, stud, brick, KyDbObjectId()});
  // Starts as the opposite of what is expected, so a look step that never ran fails the comparison
  // instead of passing by luck.
  bool opened = !c.opens;
  std::deque<Step> steps = {
      act({"select", kTabs, "Opening Endcaps"}),
      clickCell([this] { return positions(); }, 0, c.column),
      look([&] { opened = ::GetDlgItem(positions()->m_hWnd, kQorInPlaceComboId) != nullptr; })};
  // The choice is queued only when the list should be open. In the label column there is no
  // in-place list to select from, and the step would have nothing to act on.
  if (c.opens)
    steps.push_back(act({"select", kInPlace, "Stud return"}));
  steps.push_back(act({"click", std::to_string(IDOK)}));
  ASSERT_EQ(runOesSheet(jambs, std::move(steps), "Opening Endcap Style Properties - Jambs"), IDOK);
  EXPECT_EQ(opened, c.opens);
  // Row 0 is position 4, the sill.
  EXPECT_EQ(positionsOf(jambs)[3], c.opens ? stud : KyDbObjectId());
  // Guards the reversal of rows and positions. If row 0 were written to index 0, position 1 would
  // turn from brick to stud here while the sill stayed empty.
  EXPECT_EQ(positionsOf(jambs)[0], brick);
}

INSTANTIATE_TEST_SUITE_P(Columns, OesCellChoice,
                         testing::Values(CellCase{"TheLabelColumnOpensNothing", 0, false},
                                         CellCase{"TheStyleColumnOpensTheList", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The outlines a sheet's viewer is given, by the height each spans.
class OutlineHeights : public QorUiViewerDrawable {
public:
  // Texts and entities are accepted and ignored. Only curves are recorded, so heights holds one
  // number for each outline, in the order in which the viewer was given them.
  void text(const std::string&, double) override {}
  void entity(KyDbEntity*) override {}
  void curve(const QorGeCompCurve2d& curve) override
  {
    KyGePoint2d upperLeft, lowerRight;
    curve.getExtents(upperLeft, lowerRight);
    // The height is the distance between the two corners' y values. Taking the absolute value
    // makes the result independent of which corner lies higher: an outline from y 0 to y 2 gives
    // 2.0.
    heights.push_back(std::abs(upperLeft.y - lowerRight.y));
  }
  std::vector<double> heights;
};

// The viewer shows each position's endcap style, in position order, as the
// pages have it before OK: a style chosen in a cell shows at once, and
// Cancel leaves the style's positions as they were.
TEST_F(QorOpeningEndcapStylesTest, TheViewerShowsEachPositionsEndcapAsThePageHasIt)
{
  // Gives an endcap style a rectangle 1 wide and of the given height as its component. The two
  // styles get different heights, so a height seen in the viewer tells which style was drawn. The
  // outline is moved into the style, which must be open for write, and the guard closes it when
  // the lambda ends.
  const auto outlined = [&](KyDbObjectId id, double height) {
    KyDbOpenGuard<QorDbEndcapStyle> style(id, KyDbOpenMode::eForWrite);
    auto outline = std::make_unique<QorGePolyline2d>();
    EXPECT_EQ(outline->addPoints({{0, 0}, {1, 0}, {1, height}, {0, height}}), Kymo::eOk);
    EXPECT_EQ(style->addComponent(std::move(outline), 0), Kymo::eOk);
  };
  outlined(brick, 2.0);
  outlined(stud, 3.0);
  const KyDbObjectId jambs = openingStyle("Jambs", {brick, KyDbObjectId(), stud, KyDbObjectId()});
  std::vector<std::vector<double>> viewed;
  // Makes a new step at each call, and each step draws into a fresh OutlineHeights and appends the
  // result. The two uses below thus give two separate snapshots, one before the choice and one
  // after it.
  const auto view = [&] {
    return look([&] {
      OutlineHeights drawn;
      oesSheet->updateViewer(drawn);
      viewed.push_back(drawn.heights);
    });
  };
  // Row 0 is position 4, the sill.
  ASSERT_EQ(runOesSheet(jambs,
                        {act({"select", kTabs, "Opening Endcaps"}), view(),
                         clickCell([this] { return positions(); }, 0, 1),
                         act({"select", kInPlace, "Stud return"}),
                         // Leaving the list for another cell takes the choice.
                         clickCell([this] { return positions(); }, 1, 0), view(),
                         act({"click", std::to_string(IDCANCEL)})},
                        "Opening Endcap Style Properties - Jambs"),
            IDCANCEL);
  ASSERT_EQ(viewed.size(), 2u);
  // Positions without a style add no outline, so four positions give two heights: 2.0 for brick at
  // position 1 and 3.0 for stud at position 3. After the choice the sill, being position 4, adds
  // its 3.0 at the end.
  EXPECT_EQ(viewed[0], (std::vector<double>{2.0, 3.0})) << "positions 1 and 3";
  EXPECT_EQ(viewed[1], (std::vector<double>{2.0, 3.0, 3.0})) << "the sill's choice shows at once";
  EXPECT_EQ(positionsOf(jambs),
            (std::array<KyDbObjectId, 4>{brick, KyDbObjectId(), stud, KyDbObjectId()}))
      << "Cancel keeps the positions";
}

// Columns the user widened come back at the next opening, whichever button closed the sheet.
TEST_F(QorOpeningEndcapStylesTest, WidenedColumnsAreKeptOnOkAndOnCancel)
{
  const KyDbObjectId jambs = openingStyle("Jambs", {brick, stud, brick, KyDbObjectId()});
  for (const int button : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
    // Each pass uses its own pair of widths, 130 and 90 for OK, then 140 and 80 for Cancel. With
    // equal pairs, the values left by the OK pass would satisfy the Cancel pass even if Cancel
    // kept nothing.
    const int first = button == IDOK ? 130 : 140, second = button == IDOK ? 90 : 80;
    ASSERT_EQ(runOesSheet(jambs,
                          {act({"select", kTabs, "Opening Endcaps"}), look([&] {
                             positions()->SetColumnWidth(0, first);
                             positions()->SetColumnWidth(1, second);
                           }),
                           act({"click", std::to_string(button)})},
                          "Opening Endcap Style Properties - Jambs"),
              button);
    // The widths are read from the store after the sheet has closed. The fallback 0 is none of the
    // expected widths, so a missing entry fails too.
    EXPECT_EQ(widths().getInt("FirstCol", 0), first);
    EXPECT_EQ(widths().getInt("SecondCol", 0), second);
  }
}

TEST_F(QorOpeningEndcapStylesTest, TheEditCommandOpensTheDoorsOwnStyleAndSaysWhenItHasNone)
{
  const KyDbObjectId jambs = openingStyle("Jambs", {brick, stud, brick, stud});
  const KyDbObjectId wall = addWall(wallStyle("Cavity"));
  doorIn(wall, 1000);
  doorIn(wall, 6000, jambs);
  // A door without a style of its own: the information, no sheet.
  KyWinDriver::instance().queue({"answer", "ok"});
  // The information is looked for in the standard output, so capturing has to begin before the
  // command runs. The answer to it is queued before that as well, since the command waits on the
  // message until it is answered.
  testing::internal::CaptureStdout();
  runCommand("QorOpeningEndcapStyleEdit", {"1450,0"});
  const std::string told = testing::internal::GetCapturedStdout();
  EXPECT_NE(told.find("names no opening endcap style of its own"), std::string::npos) << told;
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  // An empty queue shows that the answer was consumed. Without this check, a command that printed
  // the text but never put up the message would go unnoticed.
  EXPECT_FALSE(KyWinDriver::instance().next().has_value());
  // One with: its sheet, which changes the sill and is cancelled.
  KyWinScript().window("Opening Endcap Style Properties - Jambs").click(IDCANCEL);
  // The point picked lies 450 along the wall from where the second door was placed, 6000, just as
  // 1450 did for the first door at 1000. Each pick thus reaches the door meant.
  runCommand("QorOpeningEndcapStyleEdit", {"6450,0"});
  EXPECT_EQ(KyWinDriver::instance().failures(), 0);
  EXPECT_FALSE(KyWinDriver::instance().next().has_value()) << "the sheet opened";
  EXPECT_EQ(positionsOf(jambs), (std::array<KyDbObjectId, 4>{brick, stud, brick, stud}));
}

TEST_F(QorOpeningEndcapStylesTest, TheGroupEditsOneStyleAndTheMenuItemGoesWhereNothingIsNamed)
{
  QorUiCmd* styles = group<QorUiCmdOpeningEndcapStyle>();
  ASSERT_NE(styles, nullptr);
  const KyDbObjectId jambs = openingStyle("Jambs", {brick, stud, brick, stud});
  // Starts true so that the cancelled edit has to write false into it; the later check would mean
  // nothing if the variable already held false.
  bool modified = true;
  // The group refuses by the number of ids, not by the number of different styles: the same style
  // given twice is still turned down. No sheet is scripted for this call, because none may open.
  EXPECT_FALSE(
      styles->editObjects(QorDictOpeningEndcapStyle::desc(), {jambs, jambs}, nullptr, &modified));
  KyWinScript().window("Opening Endcap Style Properties - Jambs").click(IDCANCEL);
  // The return value tells that the request was handled, and modified tells whether anything
  // changed. After Cancel the first is true and the second false.
  EXPECT_TRUE(styles->editObjects(QorDictOpeningEndcapStyle::desc(), {jambs}, nullptr, &modified));
  EXPECT_FALSE(modified);
  const KyDbObjectId wall = addWall(wallStyle("Cavity"));
  const KyDbObjectId plain = doorIn(wall, 1000), own = doorIn(wall, 6000, jambs);
  const struct {
    const char* name;
    KyDbObjectIdArray ids;
    bool dropped;
  } cases[] = {{"two doors keep it", {plain, own}, false},
               {"a door without a style of its own drops it", {plain}, true},
               {"a door with one keeps it", {own}, false},
               {"a wall keeps it", {wall}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new menu is built for each case, because an item dropped in one case would be missing in
    // the next. The return value and the menu's contents are checked against the same flag, so
    // they must agree.
    QorUiMenu menu;
    menu.append({"Edit Opening Endcap Style...", kQorOpeningEndcapStyleEditItem});
    EXPECT_EQ(qorPruneOpeningEndcapStyleMenuItem(&menu, c.ids), c.dropped);
    EXPECT_EQ(menu.items().empty(), c.dropped);
  }
}

TEST_F(QorOpeningEndcapStylesTest, TwoKindsSharingADefaultChangeTogether)
{
  const KyDbObjectId jambs = openingStyle("Jambs", {brick, stud, brick, stud});
  const KyDbObjectId frames = openingStyle("Frames", {stud, stud, stud, stud});
  // Both kinds start on the same style. That way a change written to only one of the rows would
  // show as two different defaults at the end.
  const KyDbObjectId cavity = cavityDefaulting(jambs, jambs);
  QorUiPsWallStyle sheet(nullptr, {cavity});
  // Looks the page up at each call instead of once, and gives null when the page is not of the
  // expected type. The click step takes this function and not a pointer, so the list is fetched
  // only when the step runs.
  auto kinds = [&]() -> CListCtrl* {
    auto* page = dynamic_cast<QorUiPpWallStyleOpeningEndcapStyles*>(sheet.pages()[1].get());
    return page ? &page->kinds() : nullptr;
  };
  std::vector<std::string> shown;
  // The order of steps matters. The click on the first row's style opens the list, then both rows
  // are selected by setting their state, since a real click on another cell would leave the open
  // list. Only then is \"Frames\" chosen, which has to reach every selected row.
  const INT_PTR result =
      drive({act({"window", "Wall Style Properties - Cavity"}),
             act({"select", kTabs, "Endcaps / Opening Endcaps"}), clickCell(kinds, 0, 1), look([&] {
               shown = column(*kinds(), 0);
               // The user holds Ctrl and clicks the second row too.
               for (int row = 0; row < kinds()->GetItemCount(); ++row)
                 kinds()->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
             }),
             act({"select", kInPlace, "Frames"}), act({"click", std::to_string(IDOK)})},
            [&] { return sheet.DoModal(); });
  ASSERT_EQ(result, IDOK);
  // Only kinds whose default names a style have a row.
  EXPECT_EQ(shown, (std::vector<std::string>{"Window", "Door"}));
  KyDbOpenGuard<QorDbWallStyle> style(cavity, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->defaultDoorOes(), frames);
  EXPECT_EQ(style->defaultWindowOes(), frames);
  // Plain openings had no default and so no row. Changing the selected rows must not give that
  // kind one.
  EXPECT_TRUE(style->defaultOpeningOes().isNull());
}

TEST_F(QorOpeningEndcapStylesTest, NewStyleNamesSkipTakenOnes)
{
  // Each case lists the names present beforehand and the name to be made. The number is the lowest
  // free one counted from 2: with \"Frame\" and \"Frame(3)\" taken the result is \"Frame(2)\", not
  // \"Frame(4)\". \"FRAME\" counts as \"Frame\", so the base is taken there too.
  const struct {
    const char* name;
    std::vector<const char*> taken;
    const char* made;
  } cases[] = {
      {"the base when free", {}, "Frame"},
      {"the second after the base", {"Frame"}, "Frame(2)"},
      {"the third after the second", {"Frame", "Frame(2)"}, "Frame(3)"},
      {"a gap is filled", {"Frame", "Frame(3)"}, "Frame(2)"},
      {"taken without regard to case", {"FRAME"}, "Frame(2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a document of its own, so the names taken in one case cannot shift the
    // number made in another.
    KyApDocument* other = kyDocManagerPtr()->newDocument("names.qdf");
    QorDictOpeningEndcapStyle styles(other->database());
    ASSERT_TRUE(styles.isValid(false));
    for (const char* name : c.taken)
      ASSERT_EQ(styles.setAt(name, styles.createRecord(), nullptr), Kymo::eOk);
    EXPECT_EQ(qorNewOpeningEndcapStyleName(styles, "Frame"), c.made);
    kyDocManagerPtr()->closeDocument(other);
  }
}

/// The wall style's endcaps page as the user points at its rows: what the
/// preview shows, and whether the in-place list opened.
struct PreviewCase {
  const char* name;
  int row, column; // -1: no click
  const char* button;
  bool jambsShown; // else the first row's "Frames"
  bool listOpened;
};

class OesPreview : public QorOpeningEndcapStylesTest,
                   public testing::WithParamInterface<PreviewCase> {
protected:
  /// A visible window of that id under the window.
  static bool shownUnder(HWND window, int id)
  {
    // Searches the children depth first, at any level, because the list may sit several windows
    // below the sheet. IsWindowVisible also takes the parents into account, so a list on a hidden
    // page does not count. A window without children ends the recursion.
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
      if ((::GetDlgCtrlID(child) == id && ::IsWindowVisible(child)) || shownUnder(child, id))
        return true;
    return false;
  }
};

TEST_P(OesPreview, ThePreviewShowsTheRowPointedAtAndOnlyTheStyleColumnOpensTheList)
{
  const PreviewCase& c = GetParam();
  const KyDbObjectId jambs = openingStyle("Jambs", {brick, stud, brick, stud});
  // The first two positions are brick and stud in \"Jambs\" but stud and brick in \"Frames\". The
  // jambs seen in the preview therefore tell which style is shown, and also whether left and right
  // were swapped.
  const KyDbObjectId frames = openingStyle("Frames", {stud, brick, stud, stud});
  const KyDbObjectId cavity = cavityDefaulting(jambs, frames);
  QorUiPsWallStyle sheet(nullptr, {cavity});
  auto page = [&] {
    return dynamic_cast<QorUiPpWallStyleOpeningEndcapStyles*>(sheet.pages()[1].get());
  };
  auto kinds = [&]() -> CListCtrl* { return page() ? &page()->kinds() : nullptr; };
  std::array<KyDbObjectId, 2> jambCaps;
  std::vector<KyDbObjectId> pieceStyles;
  // paned and outerCapped start at the values that fail, so a look step that never ran, or a
  // preview without its two pieces, cannot pass.
  bool opened = false, paned = false, outerCapped = true;
  std::deque<Step> steps{act({"window", "Wall Style Properties - Cavity"}),
                         act({"select", kTabs, "Endcaps / Opening Endcaps"})};
  if (c.row >= 0)
    steps.push_back(clickCell(kinds, c.row, c.column, c.button, 24));
  steps.push_back(look([&] {
    paned = page()->form() && page()->viewer() && page()->viewer()->preview();
    if (const QorOpeningEndcapStylePreview* shown = page()->currentPreview()) {
      for (const auto& piece : shown->pieces())
        pieceStyles.push_back(piece->styleId());
      // The gap's ends carry the jambs' endcaps, the outer ends none of their own.
      if (shown->pieces().size() == 2) {
        // The preview is a wall in two pieces with the opening between them. The end of the first
        // piece is the jamb of position 1 and the start of the second that of position 2, so
        // \"Jambs\" must give brick, then stud.
        const QorDbWall& before = *shown->pieces()[0];
        const QorDbWall& after = *shown->pieces()[1];
        jambCaps = {qorWallEndcapStyleAt(before, nullptr, kQorWallEnd),
                    qorWallEndcapStyleAt(after, nullptr, kQorWallStart)};
        outerCapped = !qorWallEndcapStyleAt(before, nullptr, kQorWallStart).isNull() ||
                      !qorWallEndcapStyleAt(after, nullptr, kQorWallEnd).isNull();
      }
    }
    opened = shownUnder(sheet.GetSafeHwnd(), kQorInPlaceComboId);
  }));
  steps.push_back(act({"click", std::to_string(IDCANCEL)}));
  ASSERT_EQ(drive(std::move(steps), [&] { return sheet.DoModal(); }), IDCANCEL);
  EXPECT_TRUE(paned);
  // Rows in reverse byte order of their labels: "Window" above "Door".
  const std::array<KyDbObjectId, 2> want =
      c.jambsShown ? std::array{brick, stud} : std::array{stud, brick};
  EXPECT_EQ(jambCaps, want);
  EXPECT_FALSE(outerCapped);
  EXPECT_EQ(pieceStyles, (std::vector<KyDbObjectId>{cavity, cavity}));
  EXPECT_EQ(opened, c.listOpened);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, OesPreview,
    testing::Values(PreviewCase{"OpenedTheFirstRowIsShown", -1, 0, "left", false, false},
                    PreviewCase{"ARightClickOnTheStyleOnlyPreviews", 1, 1, "right", true, false},
                    PreviewCase{"ALeftClickOnTheKindOnlyPreviews", 1, 0, "left", true, false},
                    PreviewCase{"ALeftClickOnTheStylePreviewsAndOpensTheList", 1, 1, "left", true,
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorOpeningEndcapStylesTest, AChosenWallEndcapReachesTheStyleForThePreviewAndCancelUndoesIt)
{
  const KyDbObjectId cavity = wallStyle("Cavity");
  KyDbObjectId before;
  {
    KyDbOpenGuard<QorDbWallStyle> style(cavity, KyDbOpenMode::eForWrite);
    style->setEndcapStyleId(brick);
    // Read back from the style so that the last check compares with what the style really held
    // before the sheet opened.
    before = style->endcapStyleId();
  }
  QorUiPsWallStyle sheet(nullptr, {cavity});
  KyDbObjectId during;
  const INT_PTR result = drive(
      {act({"window", "Wall Style Properties - Cavity"}),
       act({"select", kTabs, "Endcaps / Opening Endcaps"}),
       act({"select", std::to_string(QorUiFvWsDefaultOes::kWallEndcap), "Stud return"}), look([&] {
         // The sheet holds the style open in its transaction.
         KyDbObject* held = nullptr;
         if (qorOpenObjectInTransaction(held, cavity, KyDbOpenMode::eForRead) == Kymo::eOk)
           during = QorDbWallStyle::cast(held)->endcapStyleId();
       }),
       act({"click", std::to_string(IDCANCEL)})},
      [&] { return sheet.DoModal(); });
  ASSERT_EQ(result, IDCANCEL);
  // The preview saw the style with the choice in it; Cancel took it back.
  EXPECT_EQ(during, stud);
  KyDbOpenGuard<QorDbWallStyle> style(cavity, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->endcapStyleId(), before);
}

TEST_F(QorOpeningEndcapStylesTest, TheLeftPaneStartsAtHalfOrAsStoredAndItsWidthIsKept)
{
  const struct {
    const char* name;
    int stored; // -99 stores nothing
    bool half;
  } cases[] = {
      {"nothing stored gives half", -99, true},
      {"a negative width gives half", -1, true},
      {"a stored width is used", 120, false},
  };
  const KyDbObjectId cavity = wallStyle("Cavity");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QorRegDefsUi panes(drawing(), qorEdifexApp(), "QorUiPpWallStyleOpeningEndcapStyles");
    panes.setInt("CxLeftPane", c.stored == -99 ? -1 : c.stored);
    QorUiPsWallStyle sheet(nullptr, {cavity});
    int frameWidth = 0, shown = 0, minimum = 0;
    const INT_PTR result = drive({act({"window", "Wall Style Properties - Cavity"}),
                                  act({"select", kTabs, "Endcaps / Opening Endcaps"}), look([&] {
                                    auto* page = dynamic_cast<QorUiPpWallStyleOpeningEndcapStyles*>(
                                        sheet.pages()[1].get());
                                    RECT client{};
                                    page->frame()->GetClientRect(&client);
                                    frameWidth = client.right - client.left;
                                    // Fills in both the pane's width and its minimum; only the
                                    // width is checked. It is read in the same step as the frame's
                                    // width, so both belong to the same layout.
                                    page->frame()->splitter().getColumnSize(0, shown, minimum);
                                  }),
                                  act({"click", std::to_string(IDOK)})},
                                 [&] { return sheet.DoModal(); });
    ASSERT_EQ(result, IDOK);
    // The half is a whole-number division, so an odd frame width rounds down: 801 would give 400.
    EXPECT_EQ(shown, c.half ? frameWidth / 2 : c.stored);
    // The width shown is kept after OK even when it came from halving, so the next opening finds a
    // real width instead of a negative one.
    EXPECT_EQ(panes.getInt("CxLeftPane", -7), shown);
  }
}

TEST_F(QorOpeningEndcapStylesTest, TwoDoorsOfDifferentStylesVaryAndKeepThemUnlessNoneIsChosen)
{
  const KyDbObjectId jambs = openingStyle("Jambs", {brick, stud, brick, stud});
  const KyDbObjectId frames = openingStyle("Frames", {stud, stud, stud, stud});
  const KyDbObjectId wall = addWall(wallStyle("Cavity"));
  const KyDbObjectIdArray doors = {doorIn(wall, 1000, jambs), doorIn(wall, 6000, frames)};
  const std::string box = std::to_string(QorUiPpFrameDefSelect::kStyle);
  // The dump step prints the sheet's controls to the standard output, which is where the selected
  // text is then looked for.
  testing::internal::CaptureStdout();
  ASSERT_EQ(runObjectSheet(doors, {act({"select", kTabs, "Opening Endcaps"}), act({"dump"}),
                                   act({"click", std::to_string(IDOK)})}),
            IDOK);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("\"*VARIES*\" selected"), std::string::npos) << shown;
  EXPECT_EQ(ownStyleOf(doors[0]), jambs) << "*VARIES* keeps each its own";
  EXPECT_EQ(ownStyleOf(doors[1]), frames);
  // The second run makes a real choice. Unlike the untouched *VARIES*, *NONE* is written to both
  // doors and takes away the style each had of its own.
  ASSERT_EQ(
      runObjectSheet(doors, {act({"select", kTabs, "Opening Endcaps"}),
                             act({"select", box, "*NONE*"}), act({"click", std::to_string(IDOK)})}),
      IDOK);
  EXPECT_TRUE(ownStyleOf(doors[0]).isNull());
  EXPECT_TRUE(ownStyleOf(doors[1]).isNull());
}

struct FormCase {
  const char* name;
  const char* extension;
};

class OesReopened : public QorOpeningEndcapStylesTest,
                    public testing::WithParamInterface<FormCase> {};

TEST_P(OesReopened, WhatTheSheetsChoseComesBackFromTheFile)
{
  // The sill starts empty and the door starts on this style, so the stud sill and \"Frames\" found
  // in the file can only come from the two sheets.
  const KyDbObjectId jambs = openingStyle("Jambs", {brick, stud, brick, KyDbObjectId()});
  const KyDbObjectId frames = openingStyle("Frames", {stud, stud, stud, stud});
  const KyDbObjectId cavity = wallStyle("Cavity");
  {
    KyDbOpenGuard<QorDbWallStyle> style(cavity, KyDbOpenMode::eForWrite);
    style->setDefaultDoorOes(jambs);
  }
  const KyDbObjectId door = doorIn(addWall(cavity), 1000, jambs);
  // Frames for the door on its properties, the sill of Jambs on its sheet.
  ASSERT_EQ(runObjectSheet(
                {door}, {act({"select", kTabs, "Opening Endcaps"}),
                         act({"select", std::to_string(QorUiPpFrameDefSelect::kStyle), "Frames"}),
                         act({"click", std::to_string(IDOK)})}),
            IDOK);
  ASSERT_EQ(
      runOesSheet(jambs,
                  {act({"select", kTabs, "Opening Endcaps"}),
                   clickCell([this] { return positions(); }, 0, 1),
                   act({"select", kInPlace, "Stud return"}), act({"click", std::to_string(IDOK)})},
                  "Opening Endcap Style Properties - Jambs"),
      IDOK);
  // The process id in the name keeps test processes running at the same time from writing to each
  // other's file, and the extension separates the two forms.
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("qor-oes-" + std::to_string(getpid()) + GetParam().extension))
                               .string();
  ASSERT_EQ(std::string(GetParam().extension) == ".dxf" ? drawing()->dxfOut(file)
                                                        : drawing()->saveAs(file),
            Kymo::eOk);
  KyDbDatabase reopened(false);
  ASSERT_EQ(std::string(GetParam().extension) == ".dxf" ? reopened.readDxfFile(file)
                                                        : reopened.readQdfFile(file),
            Kymo::eOk);
  // Removed as soon as it has been read, ahead of the checks below, which may end the test early.
  std::filesystem::remove(file);
  // Object ids belong to the database they came from, while handles are saved with the objects.
  // Each original id is therefore turned into the reopened drawing's id through its handle. A
  // handle not found is reported as a failure.
  const auto back = [&](KyDbObjectId id) {
    KyDbObjectId found;
    EXPECT_EQ(reopened.getKyDbObjectId(found, id.handle()), Kymo::eOk);
    return found;
  };
  {
    // The door does not hold its endcap style itself: the choice sits on the anchor that ties it
    // to the wall, so the check goes from door to anchor to style. Each guard is tested before
    // use, as an object that did not come back could not be read.
    KyDbOpenGuard<QorDbGeo> geo(back(door), KyDbOpenMode::eForRead);
    ASSERT_TRUE(geo);
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->openingEndcapStyleId(), back(frames));
  }
  {
    KyDbOpenGuard<QorDbOpeningEndcapStyle> style(back(jambs), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->endcapStyleId4(), back(stud));
    // Position 1 was not touched on the sheet, so it shows that the other positions survive next
    // to the changed sill.
    EXPECT_EQ(style->endcapStyleId1(), back(brick));
  }
  KyDbOpenGuard<QorDbWallStyle> style(back(cavity), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->defaultDoorOes(), back(jambs));
}

INSTANTIATE_TEST_SUITE_P(Forms, OesReopened,
                         testing::Values(FormCase{"Qdf", ".qdf"}, FormCase{"Dxf", ".dxf"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
