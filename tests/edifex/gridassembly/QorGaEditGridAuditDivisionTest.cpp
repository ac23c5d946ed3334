// QorGaEditGridAuditDivisionTest.cpp - the edited division as its user meets
// it: where the drag preview draws its lines, what converting it to manual
// gridlines keeps, and the slack, save-changes and length worksheets driven
// through their controls.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "KyGeCircArc3d.h"
#include "KyWinDriver.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorEdifexModuleTest.h"
#include "QorGaComponentSet.h"
#include "QorGaEditGrid.h"
#include "QorGaEditGridRequests.h"
#include "QorGeNestedGridDivision.h"
#include "QorGridAssemblyCells.h"
#include "QorGripAdditionalGraphicsGridAssembly.h"
#include "QorInplaceEditCommands.h"
#include "QorStreamKymo.h"
#include "QorUiCmdGridAssembly.h"
#include "QorUiDlgGaAutoGridEditSlackDistribution.h"
#include "QorUiDlgGaGridDivEditSaveChanges.h"
#include "QorUiDlgGridAssemblyConvert.h"
#include "QorUiDlgSymbolName.h"

namespace {

/// Curtain walls of the standard style, put into edit-grid mode for one division.
class QorGaEditGridAuditTest : public QorEdifexDocumentTest {
protected:
  // The requests are held outside the fixture, so they are cleared by hand to keep them from
  // reaching the next test, and before the document is torn down.
  void TearDown() override
  {
    qorClearEditGridRequests();
    QorEdifexDocumentTest::TearDown();
  }
  /// The curtain wall made by the answers, 3000 high: the last entity of the space.
  KyDbObjectId addWall(std::deque<std::string> points)
  {
    std::deque<std::string> answers{"STyle", "Standard", "Height", "3000"};
    answers.insert(answers.end(), points.begin(), points.end());
    // The empty answer ends the command's asking for further points.
    answers.push_back("");
    const std::string said = runCommand("QorCurtainWallAdd", answers);
    KyDbObjectId last;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      last = it.objectId();
    // The guard converts to true only if the entity opens as a curtain wall. The check is not
    // fatal, so the id is returned either way and the command's output explains a failure.
    EXPECT_TRUE(KyDbOpenGuard<QorDbCurtainWallLayout>(last, KyDbOpenMode::eForRead)) << said;
    return last;
  }
  /// A straight wall 6000 long along the x axis.
  KyDbObjectId addStraightWall() { return addWall({"0,0", "6000,0"}); }
  /// Edit-grid mode through the first internal edge whose path has that many
  /// entries (2: the outer grid's columns, 3: the rows of a cell's grid).
  static void enter(KyDbObjectId id, std::size_t depth)
  {
    // -1 stands for not found. It also serves as the loop condition below, so the search stops at
    // the first match.
    int edgeIndex = -1;
    {
      // The block closes the wall again before the mode is entered, as qorGaEnterEditGrid is given
      // the id and not the open object.
      KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
      const QorImpGridAssembly& imp = *wall->assemblyImp();
      for (int i = 0; i < imp.edgeCount() && edgeIndex < 0; ++i)
        if (const QorGridAssemblyEdge* edge = imp.edgeAt(i);
            edge && edge->isInternal() && edge->indexPath().size() == depth)
          edgeIndex = i;
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_GE(edgeIndex, 0);
    qorGaEnterEditGrid(id, edgeIndex);
    ASSERT_TRUE(qorGaIsInEditGridMode(id));
  }
  // Gives 0 if the grid editor supplies no id, because the status of the call is not looked at.
  static std::uint16_t editedDivisionId(KyDbObjectId id)
  {
    std::uint16_t divisionId = 0;
    getGridEditorDivisionId(id, divisionId);
    return divisionId;
  }
  /// The edited division replaced by `division`, under the same id.
  static void useDivision(KyDbObjectId id, std::unique_ptr<QorGeNestedGridDivision> division)
  {
    const std::uint16_t divisionId = editedDivisionId(id);
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    QorGaComponentSet* set = wall->componentSet();
    ASSERT_NE(set, nullptr);
    for (int i = 0; i < set->divisionCount(); ++i)
      if (set->divisionAt(i)->id() == divisionId) {
        // Grids refer to their division by id, so the replacement must take over the old one for
        // them to find it. The id has to be set before the division is moved into the set.
        division->setId(divisionId);
        ASSERT_EQ(set->replaceDivisionAt(i, std::move(division)), Kymo::eOk);
        // The wall has to be laid out again, since its cells and edges still come from the
        // division that was replaced.
        wall->setNeedsUpdate(true);
        return;
      }
    FAIL() << "no edited division";
  }
};

// ---- the drag preview ----

/// The lines and arcs a preview draws.
struct Drawing {
  // Lines and arcs are kept apart, so a test can tell a straight gridline from one that follows a
  // curve. Each list keeps the order of drawing, which the tests rely on when they compare by
  // index.
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> lines;
  std::vector<KyGeCircArc3d> arcs;
};

// Catches what the preview sends to a stream and keeps it as plain geometry. Only these two
// primitives are recorded; anything else goes to the base class and does not show up in the
// drawing.
class LineRecorder : public QorStreamKymo {
public:
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    drawn.lines.push_back({from, to});
  }
  void circArcPrimitive(const KyGeCircArc3d& arc) override { drawn.arcs.push_back(arc); }
  Drawing drawn;
};

/// A line the preview draws and how far along the wall it stands.
struct PlacedLine {
  const char* what;
  // Measured from the wall's start, along its baseline when the wall is bent.
  double along;
};

class QorGaEditGridAuditPreviewTest : public QorGaEditGridAuditTest {
protected:
  // The mode must be on before setUp, which reads the wall. The wall is closed again on return, so
  // later calls to draw() work from what the graphics took over here.
  void attach(KyDbObjectId id, std::size_t depth = 2)
  {
    enter(id, depth);
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(graphics.setUp(wall.get()), Kymo::eOk);
  }
  // Arcs are dropped here; a test of a preview that may draw curves has to use record().
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> draw() { return record().lines; }
  Drawing record()
  {
    LineRecorder stream;
    graphics.drawFor(KyDbObjectId(), &stream);
    return stream.drawn;
  }
  QorGripAdditionalGraphicsGridAssembly graphics;
};

TEST_F(QorGaEditGridAuditPreviewTest, EveryLineStandsAcrossTheWallAtItsPlace)
{
  attach(addStraightWall());
  // The gridlines are given from the wall's start and not from the start offset: 1000 is expected
  // at 1000, not at 1200. The end offset counts back from the far end, so 300 on a wall of 6000
  // puts its line at 5700.
  graphics.setGridlines(200, {1000, 2000}, 300, false);
  const auto lines = draw();
  const PlacedLine expected[] = {
      {"the start offset's line", 200},
      {"the first gridline", 1000},
      {"the second gridline", 2000},
      {"the end offset's line, measured back from the wall's end", 6000 - 300},
  };
  // Fatal, because the loop reads expected by the index of the drawn line.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    const auto& [from, to] = lines[i];
    EXPECT_NEAR(from.distanceTo(KyGePoint3d(expected[i].along, 0, 0)), 0.0, 1e-6);
    EXPECT_NEAR(to.distanceTo(KyGePoint3d(expected[i].along, 0, 3000)), 0.0, 1e-6)
        << "upright over the wall's height";
  }
}

TEST_F(QorGaEditGridAuditPreviewTest, OnABentWallTheLinesStandOnItsBaselineAtTheirDistances)
{
  // Drawn from left to right over the top: the arc turns clockwise.
  const KyDbObjectId id = addWall({"0,0", "Arc", "3000,1000", "6000,0"});
  attach(id);
  std::unique_ptr<KyDbCurve> baseline;
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    // The wall's own curve serves as the measure for the drawn lines. It belongs to the test and
    // stays usable after the wall is closed.
    baseline = wall->createCurve();
  }
  ASSERT_TRUE(baseline);
  double endParam = 0.0, length = 0.0;
  ASSERT_EQ(baseline->getEndParam(endParam), Kymo::eOk);
  // The length is that of the arc, not of the 6000 chord. With a radius of 5000 it is about 6435,
  // so the end offset's line is expected near 6235.
  ASSERT_EQ(baseline->getDistAtParam(endParam, length), Kymo::eOk);
  graphics.setGridlines(100, {1500}, 200, false);
  // Unlike the distances given to setGridlines, this one counts from the start offset: 2500 with
  // an offset of 100 is drawn at 2600.
  graphics.showAddedGridline(2500);
  const auto lines = draw();
  const PlacedLine expected[] = {
      {"the start offset's line", 100},
      {"the gridline", 1500},
      {"the gridline an add click would make, past the start offset", 2600},
      {"the end offset's line, measured back from the wall's end", length - 200},
  };
  ASSERT_EQ(lines.size(), std::size(expected));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    KyGePoint3d onBaseline;
    ASSERT_EQ(baseline->getPointAtDist(expected[i].along, onBaseline), Kymo::eOk);
    // Only the foot of each line is compared with the baseline; the upper end is covered by the
    // test on the straight wall.
    EXPECT_NEAR(lines[i].first.distanceTo(onBaseline), 0.0, 1e-6);
  }
}

TEST_F(QorGaEditGridAuditPreviewTest, OnABentWallARowFollowsTheWallsCurve)
{
  // Through (0,0), (3000,1000) and (6000,0): centre (3000,-4000), radius 5000.
  attach(addWall({"0,0", "Arc", "3000,1000", "6000,0"}), 3);
  // At depth 3 the edited grid divides the height, so 1000 and 2000 are rows. Both offsets are 0
  // and add nothing to the drawing, which leaves exactly two arcs.
  graphics.setGridlines(0, {1000, 2000}, 0, false);
  const Drawing drawn = record();
  EXPECT_TRUE(drawn.lines.empty());
  ASSERT_EQ(drawn.arcs.size(), 2u);
  for (std::size_t i = 0; i < drawn.arcs.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const KyGeCircArc3d& arc = drawn.arcs[i];
    // The radius follows from the three points: from (3000,-4000) to (0,0) it is 3000 across and
    // 4000 up, hence 5000.
    EXPECT_NEAR(arc.radius(), 5000.0, 1e-6);
    EXPECT_NEAR(arc.center().x, 3000.0, 1e-6);
    EXPECT_NEAR(arc.center().y, -4000.0, 1e-6);
    EXPECT_NEAR(arc.startPoint().z, arc.endPoint().z, 1e-6) << "a row lies level";
  }
}

TEST_F(QorGaEditGridAuditPreviewTest, AChangedPreviewIsDrawnAgainInTheSamePass)
{
  attach(addStraightWall());
  // A pass of a kind that is not drawn every time.
  const int pass = 2;
  const struct {
    const char* name;
    // A lambda without captures converts to this function pointer, so each case can bring its own
    // change.
    void (*change)(QorGripAdditionalGraphicsGridAssembly&);
  } cases[] = {
      {"new gridlines", [](auto& g) { g.setGridlines(0, {1000}, 0, false); }},
      {"an added gridline shown", [](auto& g) { g.showAddedGridline(500); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The pass is marked again for each case and the mark is checked, so a false afterwards can
    // only come from the change.
    graphics.markDrawnFor(pass);
    ASSERT_TRUE(graphics.isDrawnFor(pass));
    c.change(graphics);
    EXPECT_FALSE(graphics.isDrawnFor(pass));
  }
}

// ---- converting to manual gridlines ----

TEST_F(QorGaEditGridAuditTest, ConvertingKeepsTheGridlinesBetweenTheOffsets)
{
  const struct {
    const char* name;
    bool otherWay;
  } cases[] = {
      {"equal bays measured the division's own way", false},
      {"equal bays measured the other way", true},
  };
  int y = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addWall({"0," + std::to_string(y), "6000," + std::to_string(y)});
    // The next wall goes 5000 further along y, which keeps the two cases from lying on top of each
    // other.
    y += 5000;
    enter(id, 2);
    QorImpGridAssemblyGridEditor::Extents extents{};
    ASSERT_EQ(getGridEditorExtents(id, extents), Kymo::eOk);
    auto equal = std::make_unique<QorGeNestedGridDivisionDivideBy>();
    equal->setCellCount(4);
    equal->setName("Quarters");
    // Flipping the default, whatever it is, makes the two cases cover both ways of measuring.
    if (c.otherWay)
      equal->setMeasuresAlongCurve(!equal->measuresAlongCurve());
    equal->setStartOffset(600);
    equal->setEndOffset(400);
    // The extents hold the minimum corner followed by the maximum corner. Which pair gives the
    // length depends on the way of measuring, and it has to be worked out here, before the
    // division is moved away.
    const double length =
        equal->measuresAlongCurve() ? extents[3] - extents[1] : extents[2] - extents[0];
    // The offsets take 600 + 400 from the length, so anything shorter would leave no range to
    // divide.
    ASSERT_GT(length, 1000.0);
    useDivision(id, std::move(equal));
    runCommand("QorGridAssemblyConvertToManual", {});
    {
      KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
      const auto* manual = QorGeNestedGridDivisionManual::cast(
          wall->componentSet()->divisionById(editedDivisionId(id)));
      // The cast gives null if the division is still one of equal bays.
      ASSERT_NE(manual, nullptr);
      EXPECT_EQ(manual->name(), "Quarters");
      EXPECT_DOUBLE_EQ(manual->startOffset(), 600);
      EXPECT_DOUBLE_EQ(manual->endOffset(), 400);
      // Four bays have three gridlines between them; the borders of the divided range are not
      // gridlines of their own.
      ASSERT_EQ(manual->edgeDefCount(), 3);
      // For a length of 6000 the bay is (6000 - 1000) / 4 = 1250, so the gridlines are stored at
      // 1250, 2500 and 3750. The start offset of 600 is not part of these numbers.
      const double bay = (length - 600 - 400) / 4;
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("gridline " + std::to_string(i));
        EXPECT_EQ(manual->edgeDefAt(i)->reference(), QorGeNestedGridDivisionManualEdgeDef::kStart);
        EXPECT_NEAR(manual->edgeDefAt(i)->offset(), bay * (i + 1), 1e-9)
            << "from the start of the divided range";
      }
    }
    // The edit is ended before the next round, which enters the mode on a new wall. The block
    // above has closed this one by then.
    qorEndInplaceEdits(drawing(), false);
  }
}

// ---- the slack worksheet ----

using SlackSheet = QorUiDlgGaAutoGridEditSlackDistribution;

/// The worksheet's toggles as the user leaves it with OK.
class ShownSlackSheet : public SlackSheet {
public:
  using SlackSheet::SlackSheet;
  // The toggles are read before the base class handles OK, because the controls are gone once the
  // dialog has ended. The digits stand in the order start, middle, end.
  void OnOK() override
  {
    for (const int id : {kStartToggle, kMiddleToggle, kEndToggle})
      pressed += IsDlgButtonChecked(id) ? "1" : "0";
    SlackSheet::OnOK();
  }
  std::string pressed;
};

TEST_F(QorGaEditGridAuditTest, EachSlackPlaceIsShownAndSetByItsOwnToggle)
{
  using Script = void (*)();
  // This flag is set in each case and expected back in each, so changing the places must leave it
  // alone.
  constexpr std::uint8_t own = SlackSheet::kOwnCells;
  const struct {
    const char* name;
    std::uint8_t flags;
    Script script;
    std::string pressed; // start, middle, end
    bool distributed;
    // The remainder flags expected in the division after applyTo. With distributing switched off
    // these are the flags it had before, although the toggles show something else.
    std::uint8_t written;
  } cases[] = {
      {"slack in the middle shows the middle pressed", own | SlackSheet::kInMiddle, [] {}, "010",
       true, own | SlackSheet::kInMiddle},
      {"slack at the end shows the end pressed", own | SlackSheet::kAtEnd, [] {}, "001", true,
       own | SlackSheet::kAtEnd},
      {"the start toggle adds the start", own,
       [] { KyWinScript().click(SlackSheet::kStartToggle); }, "100", true,
       own | SlackSheet::kAtStart},
      {"the middle toggle adds the middle", own,
       [] { KyWinScript().click(SlackSheet::kMiddleToggle); }, "010", true,
       own | SlackSheet::kInMiddle},
      {"the middle toggle released", own | SlackSheet::kAtStart | SlackSheet::kInMiddle,
       [] { KyWinScript().click(SlackSheet::kMiddleToggle); }, "100", true,
       own | SlackSheet::kAtStart},
      {"places changed, then distributing switched off: the old places stay",
       own | SlackSheet::kAtStart | SlackSheet::kAtEnd,
       [] { KyWinScript().click(SlackSheet::kEndToggle).click(SlackSheet::kDistributeCheck); },
       "100", false, own | SlackSheet::kAtStart | SlackSheet::kAtEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorGeNestedGridDivisionRepeat division;
    division.setFixedCellSize(1200);
    // Distributing has to be on at the start, as the cases expect their toggles to work and the
    // last one switches it off.
    division.setAdjustsRemainder(true);
    division.setRemainderFlags(c.flags);
    ShownSlackSheet sheet(nullptr, &division);
    KyWinScript().dialog(SlackSheet::kTemplate);
    c.script();
    // The whole script is queued before DoModal, which does not return until the dialog has been
    // closed.
    KyWinScript().click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.pressed, c.pressed);
    // The division receives the result through applyTo, so the checks on it must come after this
    // call.
    sheet.applyTo(division);
    EXPECT_EQ(division.adjustsRemainder(), c.distributed);
    // In the last case start and end are set and the end toggle is released, so the sheet shows
    // 100. Distributing is then switched off, and start and end are both still expected here.
    EXPECT_EQ(division.remainderFlags(), c.written);
  }
}

TEST_F(QorGaEditGridAuditTest, EachSlackLengthCountsOnceTheUserMovesOn)
{
  // The starting values 100, 50 and 1200 differ from the ones typed, so a box whose text was not
  // taken is noticed.
  QorGeNestedGridDivisionRepeat division;
  division.setStartOffset(100);
  division.setEndOffset(50);
  division.setFixedCellSize(1200);
  SlackSheet sheet(nullptr, &division);
  // From the start box to the cell size, on to the end and then OK.
  KyWinScript()
      .dialog(SlackSheet::kTemplate)
      .set(SlackSheet::kStartOffsetBox, "250")
      .set(SlackSheet::kCellSizeBox, "900")
      .set(SlackSheet::kEndOffsetBox, "80")
      .click(IDOK);
  // No Tab is sent between the boxes, so going on to the next control has to be enough for a
  // length to count. The 80 in the last box has only the click on OK after it.
  ASSERT_EQ(sheet.DoModal(), IDOK);
  sheet.applyTo(division);
  EXPECT_DOUBLE_EQ(division.startOffset(), 250);
  EXPECT_DOUBLE_EQ(division.fixedCellSize(), 900);
  EXPECT_DOUBLE_EQ(division.endOffset(), 80);
}

// ---- the save-changes worksheet ----

using SaveSheet = QorUiDlgGaGridDivEditSaveChanges;

/// The description the worksheet shows as the user leaves it with OK.
class DescribedSaveSheet : public SaveSheet {
public:
  using SaveSheet::SaveSheet;
  // The description has to be fetched while the window still exists, so before the base class
  // closes it.
  void OnOK() override
  {
    description = GetDlgItemText(kDescription);
    SaveSheet::OnOK();
  }
  std::string description;
};

TEST_F(QorGaEditGridAuditTest, TheSaveChangesWorksheetDescribesAndNamesAsTheUserChooses)
{
  QorGaComponentSet set;
  for (const char* name : {"Bays", "Bays 2"}) {
    auto division = std::make_unique<QorGeNestedGridDivisionDivideBy>();
    division->setName(name);
    ASSERT_EQ(set.addDivision(std::move(division)), Kymo::eOk);
  }
  const std::string proposed = qorEdifexText(7341);
  const struct {
    const char* name;
    void (*script)();
    int choice;
    std::string newName;
    unsigned description;
  } cases[] = {
      {"opened and left: the changes stay in the division",
       [] { KyWinScript().dialog(SaveSheet::kTemplate).click(IDOK); }, SaveSheet::kKeep, "", 7343},
      {"the proposed name taken",
       [] {
         // The two clicks on OK go to different dialogs: the first accepts the name as proposed,
         // the second closes the worksheet underneath.
         KyWinScript()
             .dialog(SaveSheet::kTemplate)
             .click(SaveSheet::kSaveAsNewButton)
             .dialog(QorUiDlgSymbolName::kTemplate)
             .click(IDOK)
             .click(IDOK);
       },
       SaveSheet::kSaveAsNew, proposed, 7344},
      {"a name cancelled: back to keeping",
       [] {
         // Cancelling the name closes just the inner dialog. The worksheet is then left with OK
         // and must have fallen back to keeping, with an empty new name.
         KyWinScript()
             .dialog(SaveSheet::kTemplate)
             .click(SaveSheet::kSaveAsNewButton)
             .dialog(QorUiDlgSymbolName::kTemplate)
             .click(IDCANCEL)
             .click(IDOK);
       },
       SaveSheet::kKeep, "", 7343},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sheet is made for each case, so no choice or name carries over from the one before.
    DescribedSaveSheet sheet(nullptr, &set, set.divisionAt(0)->id(), "");
    c.script();
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.choice(), c.choice);
    EXPECT_EQ(sheet.newName(), c.newName);
    EXPECT_EQ(sheet.description, qorEdifexText(c.description));
  }
}

// ---- the conversion-length worksheet ----

TEST_F(QorGaEditGridAuditTest, ARefusedLengthIsNamedByTheWordingInUse)
{
  for (const bool alternative : {false, true}) {
    SCOPED_TRACE(alternative ? "the alternative wording" : "the usual wording");
    QorUiDlgGridAssemblyConvert dialog(nullptr, 1000, alternative);
    // The refusal opens a message box that the script answers, and the worksheet stays open behind
    // it. Without the final cancel DoModal would not return.
    KyWinScript()
        .dialog(QorUiDlgGridAssemblyConvert::kTemplate)
        .set(QorUiDlgGridAssemblyConvert::kLengthBox, "-5")
        .click(IDOK)
        .answer("ok")
        .click(IDCANCEL);
    // The wording of the refusal is read from standard output, so the capture spans the whole run
    // of the dialog. It is ended before the first ASSERT, which could otherwise leave the test
    // with the capture still on.
    testing::internal::CaptureStdout();
    const INT_PTR result = dialog.DoModal();
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, IDCANCEL);
    const std::string label = qorEdifexText(alternative ? 2011 : 2012);
    const std::string other = qorEdifexText(alternative ? 2012 : 2011);
    // The quotes are part of the search, so a label that merely occurs inside other text does not
    // count. The second search makes sure that the other wording's label is not quoted as well.
    EXPECT_NE(said.find("\"" + label + "\""), std::string::npos) << said;
    EXPECT_EQ(said.find("\"" + other + "\""), std::string::npos) << said;
  }
}

} // namespace
