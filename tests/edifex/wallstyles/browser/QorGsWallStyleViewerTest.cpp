// QorGsWallStyleViewerTest.cpp - the wall style preview: in a view looking
// down only the wall and its current component are drawn, any other view
// adds the reference lines and labels, whose height never passes a
// sixteenth of the base height; the stored view direction, 0 opening from
// the top and none from the left; the buttons of a toolbar over the
// preview run the viewer's commands, and the preview greys none.
#include "QorGsWallStyleViewer.h"

#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyAfxControls.h"
#include "QorDbVarsQdfSetup.h"
#include "QorRegistryInfo.h"
#include "QorStreamKymo.h"
#include "QorWallStylePreviewFixture.h"

namespace {

/// Keeps what reaches it: entities, bodies, lines and label heights; looks
/// the way the test says.
class PreviewRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void viewDirection(KyGeVector3d& direction) const override { direction = looking; }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  void drawEntity(const KyDbEntity* entity, bool) override
  {
    walls += dynamic_cast<const QorDbWall*>(entity) ? 1 : 0;
  }
  void drawBody(const Formix::Body&, const QorStreamColorToPropsMap*) override
  {
    bodyColors.push_back(currentColorIndex());
  }
  void polyline(std::uint32_t count, const KyGePoint3d*, const KyGeVector3d*,
                std::intptr_t) override
  {
    lines += count == 2 ? 1 : 0;
  }
  void textWithHeight(const KyGePoint3d&, const KyGeVector3d&, const KyGeVector3d&, double height,
                      double, double, const char*) override
  {
    labels.push_back(height);
  }

  KyGeVector3d looking{-1, 0, 0};
  int walls = 0;
  int lines = 0;
  std::vector<std::uint16_t> bodyColors;
  std::vector<double> labels;
};

class QorGsWallStyleViewerTest : public QorWallStyleDocWindowTest {
protected:
  QorRegistryInfo& registry() const { return *qorEdifexApp()->userRegistryInfo(); }
  QorGsWallStyleViewer* makeView()
  {
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(QorGsWallStyleViewer);
    auto* view = new QorGsWallStyleViewer;
    EXPECT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 280, 280}, &owner, 1,
                             &context));
    doc.showCurrentStyle();
    return view;
  }
  double baseHeight() const
  {
    QorDbWall wall;
    wall.setObjectDefaults(drawing());
    return wall.baseHeight();
  }
};

TEST_F(QorGsWallStyleViewerTest, ALookDownDrawsOnlyTheWallAndItsCurrentComponent)
{
  QorGsWallStyleViewer* view = makeView();
  doc.setCurrentComponent(nullptr, 1, false);
  PreviewRecorder down(drawing());
  down.looking = KyGeVector3d(0, 0, 1);
  ASSERT_TRUE(view->drawStyle(&down, style, false));
  EXPECT_EQ(down.walls, 1);
  EXPECT_EQ(down.bodyColors, std::vector<std::uint16_t>{70});
  EXPECT_EQ(down.lines, 0);
  EXPECT_TRUE(down.labels.empty());
  PreviewRecorder side(drawing());
  ASSERT_TRUE(view->drawStyle(&side, style, false));
  EXPECT_EQ(side.walls, 1);
  // Four reference heights, and the two marks above and below the wall.
  EXPECT_EQ(side.lines, 6);
  EXPECT_EQ(side.labels.size(), 6u);
}

TEST_F(QorGsWallStyleViewerTest, LabelsNeverPassASixteenthOfTheBaseHeight)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
  ASSERT_NE(setUp, nullptr);
  setUp->setTextHeight(10.0 * baseHeight());
  setUp->close();
  QorGsWallStyleViewer* view = makeView();
  PreviewRecorder side(drawing());
  ASSERT_TRUE(view->drawStyle(&side, style, false));
  ASSERT_FALSE(side.labels.empty());
  for (double height : side.labels)
    EXPECT_DOUBLE_EQ(height, baseHeight() / 16.0);
}

TEST_F(QorGsWallStyleViewerTest, OnlyAWallStyleDraws)
{
  QorGsWallStyleViewer* view = makeView();
  PreviewRecorder stream(drawing());
  EXPECT_FALSE(view->drawStyle(&stream, KyDbObjectId(), false));
  EXPECT_FALSE(view->drawStyle(&stream, drawing()->layerTableId(), false));
  EXPECT_TRUE(view->drawStyle(&stream, style, true));
  EXPECT_EQ(stream.walls, 0);
}

struct DirectionCase {
  const char* name;
  int stored; // -1 stores nothing
  int opened;
};

class ViewerDirection : public QorGsWallStyleViewerTest,
                        public testing::WithParamInterface<DirectionCase> {};

TEST_P(ViewerDirection, TheStoredDirectionOpensTheView)
{
  const DirectionCase& c = GetParam();
  if (c.stored >= 0)
    registry().setDword("Dialogs\\Wall Style Manager", "ViewerViewLastDir", c.stored);
  QorGsWallStyleViewer* view = makeView();
  ASSERT_NE(view->viewer(), nullptr);
  EXPECT_TRUE(view->isSetUp());
  EXPECT_EQ(view->viewer()->viewDirection(), c.opened);
  view->viewer()->setViewDirection(8);
  view->DestroyWindow();
  EXPECT_EQ(registry().getDword("Dialogs\\Wall Style Manager", "ViewerViewLastDir", -1, false), 8);
}

INSTANTIATE_TEST_SUITE_P(Stored, ViewerDirection,
                         testing::Values(DirectionCase{"ZeroIsTheTop", 0, 2},
                                         DirectionCase{"NoneIsTheLeft", -1, 4},
                                         DirectionCase{"AFrontViewStays", 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The preview under a toolbar in a frame of its own, as the browser holds
/// it: the bar's buttons are viewer commands and one of the frame's own.
class PreviewFrame : public CFrameWnd {
public:
  static constexpr UINT kFrameCommand = 4242;
  int OnCreate(CREATESTRUCT* cs) override
  {
    const UINT buttons[] = {23706, 23710, 23712, kFrameCommand};
    return CFrameWnd::OnCreate(cs) == -1 || !bar.Create(this) || !bar.SetButtons(buttons, 4) ? -1
                                                                                             : 0;
  }
  void OnFrameCommand() { ++frameCommands; }

  CToolBar bar;
  int frameCommands = 0;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PreviewFrame, CFrameWnd)
ON_COMMAND(PreviewFrame::kFrameCommand, OnFrameCommand)
END_MESSAGE_MAP()

struct ButtonCase {
  const char* name;
  UINT command;
  int direction;
  int renderMode;
  int frameCommands;
};

class PreviewToolbar : public QorGsWallStyleViewerTest,
                       public testing::WithParamInterface<ButtonCase> {};

TEST_P(PreviewToolbar, AButtonRunsTheViewersCommandAndTheRestReachTheFrame)
{
  const ButtonCase& c = GetParam();
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  context.m_pNewViewClass = RUNTIME_CLASS(QorGsWallStyleViewer);
  auto* frame = new PreviewFrame;
  ASSERT_TRUE(frame->Create(nullptr, "Preview", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                            RECT{0, 0, 400, 300}, nullptr, nullptr, 0, &context));
  frame->RecalcLayout();
  auto* view = dynamic_cast<QorGsWallStyleViewer*>(frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  doc.showCurrentStyle();
  QorGsViewer& viewer = *view->viewer();
  const int direction = viewer.viewDirection(), renderMode = viewer.renderMode();
  // The class library asks whether each button is enabled: the preview
  // says yes to every command, and runs none of them for it.
  for (UINT command : {c.command, 9999u})
    EXPECT_TRUE(frame->OnCmdMsg(command, -1, 0, 0)) << command;
  EXPECT_EQ(viewer.viewDirection(), direction);
  EXPECT_EQ(frame->frameCommands, 0);
  RECT button;
  frame->bar.GetItemRect(frame->bar.CommandToIndex(c.command), &button);
  std::string out, error;
  auto& driver = KyWinDriver::instance();
  ASSERT_TRUE(driver.perform({"window", "Preview"}, out, error)) << error;
  ASSERT_TRUE(
      driver.perform({"mouse", std::to_string(AFX_IDW_TOOLBAR),
                      std::to_string(button.left + 4) + "," + std::to_string(button.top + 4)},
                     out, error))
      << error;
  EXPECT_EQ(viewer.viewDirection(), c.direction < 0 ? direction : c.direction);
  EXPECT_EQ(viewer.renderMode(), c.renderMode < 0 ? renderMode : c.renderMode);
  EXPECT_EQ(frame->frameCommands, c.frameCommands);
  frame->DestroyWindow();
}

// -1: as before the click.
INSTANTIATE_TEST_SUITE_P(Buttons, PreviewToolbar,
                         testing::Values(ButtonCase{"FromBelow", 23706, 3, -1, 0},
                                         ButtonCase{"FromTheFront", 23710, 6, -1, 0},
                                         ButtonCase{"HiddenLines", 23712, -1, 1, 0},
                                         ButtonCase{"TheFramesOwn", PreviewFrame::kFrameCommand, -1,
                                                    -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
