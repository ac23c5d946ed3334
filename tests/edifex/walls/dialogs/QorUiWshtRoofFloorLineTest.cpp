// QorUiWshtRoofFloorLineTest.cpp - the roof and floor lines of walls edited in
// their worksheet as the user drives it: the table of segments, the shapes a
// plain line takes, the edits refused with a warning and nothing changed, and
// the lines written to every wall.
#include "QorUiWshtRoofFloorLine.h"

#include <functional>
#include <numbers>
#include <optional>

#include "KyDbLine.h"
#include "KyWinDriver.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorTextUtils.h"
#include "QorUiWshtWallCutlineInsertAnchor.h"

namespace {

using LineSheet = QorUiWshtRoofFloorLine;
using VertexSheet = QorUiWshtWallCutlineInsertAnchor;
using Vertex = QorWallCutLineVertex;
using Rows = std::vector<std::vector<std::string>>;

constexpr int kStart = Vertex::kFromStart, kEnd = Vertex::kFromEnd, kMiddle = Vertex::kFromMiddle;
constexpr int kTop = Vertex::kFromTop, kBottom = Vertex::kFromBottom;

/// The worksheet: the user's actions queued once it shows (the vertex boxes
/// are known then), and the table looked at when OK is pressed.
class WatchedLineSheet : public LineSheet {
public:
  using LineSheet::LineSheet;
  // The base runs first because it sets up the boxes that pressBox reads. `script` already names
  // this dialog when `drive` gets it, so a `drive` has to name a dialog only after moving to
  // another one.
  BOOL OnInitDialog() override
  {
    const BOOL result = LineSheet::OnInitDialog();
    KyWinScript script;
    script.dialog(kTemplate);
    if (drive)
      drive(*this, script);
    return result;
  }
  void OnOK() override
  {
    // OK can be refused and leave the sheet open, so a later press starts the table afresh and the
    // last one counts.
    rows.clear();
    for (int row = 0; row < table().GetItemCount(); ++row) {
      rows.emplace_back();
      // The columns are the segment's start along the wall, its start height, its end along the
      // wall, its end height, its length and its angle.
      for (int column = 0; column < 6; ++column)
        rows.back().push_back(std::string(table().GetItemText(row, column)));
    }
    gableEnabled = GetDlgItem(kGable)->IsWindowEnabled() != FALSE;
    stepEnabled = GetDlgItem(kStep)->IsWindowEnabled() != FALSE;
    // All of this is copied before the base handler, as the controls can't be read once the dialog
    // has ended.
    selectedAtOk = selectedVertex();
    boxesAtOk = vertexBoxes();
    GetDlgItem(kPreview)->GetClientRect(&previewAtOk);
    LineSheet::OnOK();
  }
  /// A press in the middle of the vertex's box.
  void pressBox(KyWinScript& script, int vertex) const
  {
    // The box is read while the script is being built, before any queued step has run. The press
    // therefore aims at where the vertex stood when the sheet opened, not where an earlier step in
    // the same script moves it. A vertex number out of range throws from at().
    const RECT& box = vertexBoxes().at(std::size_t(vertex));
    script.mouse(kPreview, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
  }

  std::function<void(WatchedLineSheet&, KyWinScript&)> drive;
  Rows rows;
  bool gableEnabled = false;
  bool stepEnabled = false;
  // Stays -1 until OK is pressed, so it can't be taken for vertex 0.
  int selectedAtOk = -1;
  std::vector<RECT> boxesAtOk;
  RECT previewAtOk{};
};

// A vertex is written as position, position reference, height, height reference. On a wall 6000
// long, {500, kEnd, 1000, kTop} lies at 5500 and 1000 above the top: from the end a positive
// position runs back toward the start, while from the middle a negative one does.
QorWallCutLine lineOf(int kind, std::vector<Vertex> vertices)
{
  QorWallCutLine line(kind);
  for (const Vertex& v : vertices)
    EXPECT_EQ(line.addVertex(v), Kymo::eOk);
  return line;
}

// Expected cells go through the formatter instead of being spelled out, so they don't depend on
// how lengths are set to be written.
std::string length(double value)
{
  std::string text;
  return qorFormatLength(value, text);
}

std::string angle(double radians)
{
  std::string text;
  return qorFormatAngle(radians, text);
}

class QorUiWshtRoofFloorLineTest : public QorEdifexDocumentTest {
protected:
  /// A wall along x, 2500 high unless told, with its own roof line when given one.
  KyDbObjectId addWall(double wallLength, std::optional<QorWallCutLine> roof = {},
                       double wallHeight = 2500)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine({0, 0, 0}, {wallLength, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(wallHeight), Kymo::eOk);
    if (roof) {
      // The wall is given its own copy, so the caller's line stays intact and can be compared with
      // the result afterwards.
      EXPECT_EQ(wall->setRoofLine(std::make_unique<QorWallCutLine>(*roof)), Kymo::eOk);
    }
    return add(std::move(wall));
  }
  /// The wall's own line of the kind; none for a wall that runs along its top or bottom.
  static std::optional<QorWallCutLine> ownLine(KyDbObjectId id, bool roof)
  {
    // The line is copied out before the guard closes the wall, since the pointer belongs to it. An
    // empty result means that the wall holds no line of its own, which is how the tests tell a
    // line left plain from one that was written.
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    const QorWallCutLine* line = roof ? wall->roofLine() : wall->floorLine();
    return line ? std::optional<QorWallCutLine>(*line) : std::nullopt;
  }
  /// Runs the worksheet over the walls as `drive` has the user work it;
  /// what the message boxes said goes to `shown`.
  INT_PTR run(WatchedLineSheet& sheet, std::string* shown = nullptr)
  {
    // The capture is ended even when the caller doesn't want the text: googletest allows only one
    // capture of stdout at a time, so one left open would break the next run.
    testing::internal::CaptureStdout();
    const INT_PTR result = sheet.DoModal();
    const std::string out = testing::internal::GetCapturedStdout();
    if (shown)
      *shown = out;
    return result;
  }
};

// A line of n vertices gives n - 1 rows: two give one, four give three. The length column is
// measured along the wall, so the vertical segment has length 0 and an angle of a quarter turn,
// and the last one runs from 3000 to 6000 - 500 = 5500, which is 2500. The shape buttons are
// enabled only for the plain line.
TEST_F(QorUiWshtRoofFloorLineTest, TheTableHoldsASegmentPerRow)
{
  const struct {
    const char* name;
    std::optional<QorWallCutLine> roof;
    Rows rows;
    bool shapesEnabled;
  } cases[] = {
      {"a plain line",
       std::nullopt,
       {{"At the wall start", "At the wall top", "At the wall end", "At the wall top", length(6000),
         angle(0)}},
       true},
      {"a vertical segment in the middle",
       lineOf(QorWallCutLine::kRoof, {{0, kStart, 0, kTop},
                                      {0, kMiddle, 0, kTop},
                                      {0, kMiddle, 1000, kTop},
                                      {500, kEnd, 1000, kTop}}),
       {{"At the wall start", "At the wall top", "At the wall middle", "At the wall top",
         length(3000), angle(0)},
        {"At the wall middle", "At the wall top", "At the wall middle", length(1000) + " above",
         length(0), angle(std::numbers::pi / 2)},
        {"At the wall middle", length(1000) + " above", length(500) + " toward the start",
         length(1000) + " above", length(2500), angle(0)}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WatchedLineSheet sheet(nullptr, std::vector<KyDbObjectId>{addWall(6000, c.roof)});
    sheet.drive = [](WatchedLineSheet&, KyWinScript& script) { script.click(IDOK); };
    ASSERT_EQ(run(sheet), IDOK);
    EXPECT_EQ(sheet.rows, c.rows);
    EXPECT_EQ(sheet.gableEnabled, c.shapesEnabled);
    EXPECT_EQ(sheet.stepEnabled, c.shapesEnabled);
  }
}

TEST_F(QorUiWshtRoofFloorLineTest, AShapeGivenToAPlainLineReachesEveryWall)
{
  const struct {
    const char* name;
    // Pressed in order before OK. The sheet opens on the roof line, so the floor case has to
    // switch lines first.
    std::vector<int> clicks;
    bool roof;
    QorWallCutLine expected;
  } cases[] = {
      {"a gable on the roof",
       {LineSheet::kGable},
       true,
       lineOf(QorWallCutLine::kRoof,
              {{0, kStart, 0, kTop}, {0, kMiddle, 2500, kTop}, {0, kEnd, 0, kTop}})},
      {"a step in the floor",
       {LineSheet::kFloorButton, LineSheet::kStep},
       false,
       lineOf(QorWallCutLine::kFloor, {{0, kStart, 0, kBottom},
                                       {0, kMiddle, 0, kBottom},
                                       {0, kMiddle, -1250, kBottom},
                                       {0, kEnd, -1250, kBottom}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second wall is longer: it takes the first one's line as it is.
    const KyDbObjectId first = addWall(6000), second = addWall(9000);
    WatchedLineSheet sheet(nullptr, std::vector<KyDbObjectId>{first, second});
    sheet.drive = [&](WatchedLineSheet&, KyWinScript& script) {
      for (int id : c.clicks)
        script.click(id);
      script.click(IDOK);
    };
    ASSERT_EQ(run(sheet), IDOK);
    EXPECT_FALSE(sheet.gableEnabled) << "the line is no longer plain";
    for (const KyDbObjectId id : {first, second}) {
      EXPECT_EQ(ownLine(id, c.roof), c.expected);
      // Asks for the line the case didn't touch, so a shape that landed on both lines would be
      // caught.
      EXPECT_EQ(ownLine(id, !c.roof), std::nullopt) << "the other line stays plain";
    }
  }
}

TEST_F(QorUiWshtRoofFloorLineTest, AnInsertedVertexGoesAfterTheSelectedOne)
{
  const KyDbObjectId id = addWall(6000);
  WatchedLineSheet sheet(nullptr, std::vector<KyDbObjectId>{id});
  sheet.drive = [](WatchedLineSheet&, KyWinScript& script) {
    // No box is pressed, so the selected vertex is the first one. The vertex sheet starts from the
    // middle of the wall, which makes -1000 a place 2000 along a wall of 6000. The script has to
    // name each dialog as it moves into it and back, or the next steps would look for their
    // controls in the wrong one.
    script.click(LineSheet::kInsert)
        .dialog(VertexSheet::kTemplate)
        .set(VertexSheet::kPositionBox, "-1000")
        .set(VertexSheet::kHeightBox, "500")
        .click(IDOK)
        .dialog(LineSheet::kTemplate)
        .click(IDOK);
  };
  ASSERT_EQ(run(sheet), IDOK);
  EXPECT_EQ(ownLine(id, true),
            lineOf(QorWallCutLine::kRoof,
                   {{0, kStart, 0, kTop}, {-1000, kMiddle, 500, kTop}, {0, kEnd, 0, kTop}}));
  EXPECT_EQ(sheet.rows.size(), 2u);
}

// Each case starts from a plain line of two vertices, makes one edit that is refused, and then
// presses OK. One row in the table and no line of its own on the wall show that the refused edit
// left nothing behind.
TEST_F(QorUiWshtRoofFloorLineTest, ARefusedEditWarnsAndLeavesTheLine)
{
  using Steps = std::function<void(WatchedLineSheet&, KyWinScript&)>;
  // Works the vertex sheet through to the warning its OK brings, then goes back to the line sheet.
  // An act without text is a click on the control; one with text fills it in.
  const auto vertexSheet = [](KyWinScript& script, std::vector<std::pair<int, const char*>> acts) {
    script.dialog(VertexSheet::kTemplate);
    for (const auto& [control, text] : acts)
      text ? script.set(control, text) : script.click(control);
    script.click(IDOK).answer("ok").dialog(LineSheet::kTemplate);
  };
  const struct {
    const char* name;
    Steps steps;
    // The number of the message, looked up through qorEdifexText, so the test holds if the wording
    // changes.
    unsigned warning;
  } cases[] = {
      {"inserting after the last vertex",
       [](WatchedLineSheet& sheet, KyWinScript& script) {
         // Vertex 1 is the last of the two. The refusal comes at once, with no vertex sheet
         // opened, so the warning is answered straight after the click.
         sheet.pressBox(script, 1);
         script.click(LineSheet::kInsert).answer("ok");
       },
       5919},
      {"removing the first vertex",
       [](WatchedLineSheet&, KyWinScript& script) {
         // The first vertex is selected as the sheet opens, so no press is needed.
         script.click(LineSheet::kRemove).answer("ok");
       },
       5904},
      {"removing the last vertex",
       [](WatchedLineSheet& sheet, KyWinScript& script) {
         sheet.pressBox(script, 1);
         script.click(LineSheet::kRemove).answer("ok");
       },
       5904},
      {"inserting beyond the wall's end",
       [&](WatchedLineSheet&, KyWinScript& script) {
         // Button 0 measures from the wall's start, and 7000 lies past the end of a wall 6000
         // long.
         script.click(LineSheet::kInsert);
         vertexSheet(script, {{VertexSheet::kPositionButtons[0], nullptr},
                              {VertexSheet::kPositionBox, "7000"}});
       },
       5919},
      {"inserting before the start",
       [&](WatchedLineSheet&, KyWinScript& script) {
         // Measured from the middle at 3000, -3500 comes to -500, which is before the start.
         script.click(LineSheet::kInsert);
         vertexSheet(script, {{VertexSheet::kPositionBox, "-3500"}});
       },
       5919},
      {"inserting from a reference the line can't hold",
       [&](WatchedLineSheet&, KyWinScript& script) {
         script.click(LineSheet::kInsert);
         vertexSheet(script, {{VertexSheet::kPositionButtons[3], nullptr}});
       },
       5920},
      {"an end vertex given a height reference the line can't hold",
       [&](WatchedLineSheet&, KyWinScript& script) {
         // This edits the first vertex; only its height reference is changed.
         script.click(LineSheet::kEdit);
         vertexSheet(script, {{VertexSheet::kHeightButtons[1], nullptr}});
       },
       5906},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addWall(6000);
    WatchedLineSheet sheet(nullptr, std::vector<KyDbObjectId>{id});
    // The closing OK is added here for every case, so a case's steps must end with the line sheet
    // in front and its warning answered.
    sheet.drive = [&](WatchedLineSheet& opened, KyWinScript& script) {
      c.steps(opened, script);
      script.click(IDOK);
    };
    std::string shown;
    ASSERT_EQ(run(sheet, &shown), IDOK);
    EXPECT_NE(shown.find(qorEdifexText(c.warning)), std::string::npos) << shown;
    EXPECT_EQ(sheet.rows.size(), 1u);
    EXPECT_EQ(ownLine(id, true), std::nullopt) << "the line stayed plain";
  }
}

TEST_F(QorUiWshtRoofFloorLineTest, AnEditRefusedKeepsTheVertexAsItWas)
{
  const QorWallCutLine gable = lineOf(
      QorWallCutLine::kRoof, {{0, kStart, 0, kTop}, {0, kMiddle, 1000, kTop}, {0, kEnd, 0, kTop}});
  // The first edit is accepted and puts the vertex at 6000 - 500 = 5500. The second would put it
  // at -500 and is refused. The vertex must go back to how it was before that second edit, {500,
  // kEnd}, and not to the {0, kMiddle} it had when the sheet opened.
  const KyDbObjectId id = addWall(6000, gable);
  WatchedLineSheet sheet(nullptr, std::vector<KyDbObjectId>{id});
  sheet.drive = [](WatchedLineSheet& opened, KyWinScript& script) {
    // One press serves both edits: the vertex stays selected after the first.
    opened.pressBox(script, 1);
    // The middle vertex moved 500 from the end, then 500 before the start.
    script.click(LineSheet::kEdit)
        .dialog(VertexSheet::kTemplate)
        .click(VertexSheet::kPositionButtons[1])
        .set(VertexSheet::kPositionBox, "500")
        .click(IDOK)
        .dialog(LineSheet::kTemplate)
        .click(LineSheet::kEdit)
        .dialog(VertexSheet::kTemplate)
        .click(VertexSheet::kPositionButtons[0])
        .set(VertexSheet::kPositionBox, "-500")
        .click(IDOK)
        .answer("ok")
        .dialog(LineSheet::kTemplate)
        .click(IDOK);
  };
  std::string shown;
  ASSERT_EQ(run(sheet, &shown), IDOK);
  EXPECT_NE(shown.find(qorEdifexText(5919)), std::string::npos) << shown;
  EXPECT_EQ(ownLine(id, true),
            lineOf(QorWallCutLine::kRoof,
                   {{0, kStart, 0, kTop}, {500, kEnd, 1000, kTop}, {0, kEnd, 0, kTop}}));
}

TEST_F(QorUiWshtRoofFloorLineTest, APickedLineBeforeTheWallLeavesTheWallItsOwnRoofLine)
{
  const QorWallCutLine gable = lineOf(
      QorWallCutLine::kRoof, {{0, kStart, 0, kTop}, {0, kMiddle, 1000, kTop}, {0, kEnd, 0, kTop}});
  const KyDbObjectId line =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 5000, 0), KyGePoint3d(10, 5000, 0)));
  const KyDbObjectId id = addWall(6000, gable);
  // The order matters here: the object that isn't a wall comes first, so a sheet that took its
  // line from the first object alone would have none to show and could write a plain roof over the
  // gable.
  WatchedLineSheet sheet(nullptr, std::vector<KyDbObjectId>{line, id});
  sheet.drive = [](WatchedLineSheet&, KyWinScript& script) { script.click(IDOK); };
  ASSERT_EQ(run(sheet), IDOK);
  EXPECT_EQ(ownLine(id, true), gable);
}

TEST_F(QorUiWshtRoofFloorLineTest, AFloorAboveTheRoofIsRefusedAtOk)
{
  const KyDbObjectId id = addWall(6000);
  WatchedLineSheet sheet(nullptr, std::vector<KyDbObjectId>{id});
  sheet.drive = [](WatchedLineSheet&, KyWinScript& script) {
    // The new vertex is measured from the wall's bottom, so 3000 is 500 above the roof of a wall
    // 2500 high. The vertex sheet accepts it; the two lines are compared only at the line sheet's
    // OK. That OK leaves the sheet open, so the script needs Cancel to end it.
    script.click(LineSheet::kFloorButton)
        .click(LineSheet::kInsert)
        .dialog(VertexSheet::kTemplate)
        .set(VertexSheet::kHeightBox, "3000")
        .click(IDOK)
        .dialog(LineSheet::kTemplate)
        .click(IDOK)
        .answer("ok")
        .click(IDCANCEL);
  };
  std::string shown;
  ASSERT_EQ(run(sheet, &shown), IDCANCEL) << "OK left the worksheet open";
  EXPECT_NE(shown.find(qorEdifexText(5921)), std::string::npos) << shown;
  // The floor vertex was accepted in the sheet but must not reach the wall.
  EXPECT_EQ(ownLine(id, false), std::nullopt);
}

TEST_F(QorUiWshtRoofFloorLineTest, OfTwoBoxesUnderThePointerTheLaterIsPicked)
{
  // A rise of 1 at the middle: the two middle vertices' boxes lie over each other.
  const KyDbObjectId id = addWall(6000, lineOf(QorWallCutLine::kRoof, {{0, kStart, 0, kTop},
                                                                       {0, kMiddle, 0, kTop},
                                                                       {0, kMiddle, 1, kTop},
                                                                       {0, kEnd, 1, kTop}}));
  WatchedLineSheet sheet(nullptr, std::vector<KyDbObjectId>{id});
  sheet.drive = [](WatchedLineSheet& opened, KyWinScript& script) {
    // The press is aimed at the middle of vertex 1's box, which vertex 2's box covers as well.
    opened.pressBox(script, 1);
    script.click(IDOK);
  };
  ASSERT_EQ(run(sheet), IDOK);
  EXPECT_EQ(sheet.selectedAtOk, 2);
}

TEST_F(QorUiWshtRoofFloorLineTest, RemovingTheGableVertexLeavesAPlainLine)
{
  const KyDbObjectId id =
      addWall(6000, lineOf(QorWallCutLine::kRoof,
                           {{0, kStart, 0, kTop}, {0, kMiddle, 1000, kTop}, {0, kEnd, 0, kTop}}));
  WatchedLineSheet sheet(nullptr, std::vector<KyDbObjectId>{id});
  sheet.drive = [](WatchedLineSheet& opened, KyWinScript& script) {
    opened.pressBox(script, 1);
    script.click(LineSheet::kRemove).click(IDOK);
  };
  std::string shown;
  ASSERT_EQ(run(sheet, &shown), IDOK);
  // Unlike the two ends, the middle vertex may be removed, so this warning must not show.
  EXPECT_EQ(shown.find(qorEdifexText(5905)), std::string::npos) << shown;
  EXPECT_EQ(sheet.rows.size(), 1u);
  EXPECT_TRUE(sheet.gableEnabled) << "the line is plain again";
  // The two vertices left both lie at the wall's top. That is the plain line, so the wall's
  // earlier roof line is taken away instead of being replaced by a two-vertex one.
  EXPECT_EQ(ownLine(id, true), std::nullopt);
}

// Only the height is typed, so the references in the result are the ones the vertex sheet offers
// by itself. On a wall 2500 high the same -500 means 2000 for the roof, measured from the top, and
// 500 below the wall for the floor.
TEST_F(QorUiWshtRoofFloorLineTest, ANewVertexIsMeasuredFromTheEdgeOfItsLine)
{
  const struct {
    const char* name;
    bool roof;
    QorWallCutLine expected;
  } cases[] = {
      {"the roof from the top", true,
       lineOf(QorWallCutLine::kRoof,
              {{0, kStart, 0, kTop}, {0, kMiddle, -500, kTop}, {0, kEnd, 0, kTop}})},
      {"the floor from the bottom", false,
       lineOf(QorWallCutLine::kFloor,
              {{0, kStart, 0, kBottom}, {0, kMiddle, -500, kBottom}, {0, kEnd, 0, kBottom}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = addWall(6000);
    WatchedLineSheet sheet(nullptr, std::vector<KyDbObjectId>{id});
    sheet.drive = [&c](WatchedLineSheet&, KyWinScript& script) {
      script.click(c.roof ? LineSheet::kRoofButton : LineSheet::kFloorButton)
          .click(LineSheet::kInsert)
          .dialog(VertexSheet::kTemplate)
          .set(VertexSheet::kHeightBox, "-500")
          .click(IDOK)
          .dialog(LineSheet::kTemplate)
          .click(IDOK);
    };
    ASSERT_EQ(run(sheet), IDOK);
    EXPECT_EQ(ownLine(id, c.roof), c.expected);
  }
}

TEST_F(QorUiWshtRoofFloorLineTest, ALineWithinTheWallIsDrawnWithRoomAboveAndBelow)
{
  // A narrow, low wall: its height fills the preview, so the room shows.
  constexpr double height = 10.0, headroom = 4.0;
  const KyDbObjectId id = addWall(5, std::nullopt, height);
  WatchedLineSheet sheet(nullptr, std::vector<KyDbObjectId>{id});
  sheet.drive = [](WatchedLineSheet&, KyWinScript& script) { script.click(IDOK); };
  ASSERT_EQ(run(sheet), IDOK);
  // Without this check an empty list would pass, as the loop below would have nothing to compare.
  ASSERT_EQ(sheet.boxesAtOk.size(), 2u);
  // The drawing is taken to keep 4 pixels clear at the top and bottom of the preview.
  const double top = sheet.previewAtOk.top + 4, bottom = sheet.previewAtOk.bottom - 4;
  // The height shown runs from 4 below the wall to 4 above it, 18 in all, and the wall's top lies
  // 14 up from the lowest point. With 180 pixels between the margins, that is 140 above the bottom
  // one. Pixel rows count downward, hence the subtraction.
  const double topOfWall = bottom - (bottom - top) * (height + headroom) / (height + 2 * headroom);
  // Both ends of the plain roof line lie at the wall's top, so both boxes are centred on the same
  // row; one pixel is allowed for rounding.
  for (const RECT& box : sheet.boxesAtOk)
    EXPECT_NEAR((box.top + box.bottom) / 2.0, topOfWall, 1.0);
}

} // namespace
