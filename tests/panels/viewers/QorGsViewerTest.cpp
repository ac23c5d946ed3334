// QorGsViewerTest.cpp - the embedded viewer over a mass element: its views,
// camera operations with undo and redo, the notifications its owner hears,
// settings per object class and pictures written by extension.
#include "QorGsViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyAfxFrame.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdColors.h"
#include "KyEdUserBreak.h"
#include "KyGsManager.h"
#include "KyGsViews.h"
#include "KyWinDriver.h"
#include "KyWinGdi.h"
#include "KyWinImageFile.h"
#include "KyWinMenu.h"
#include "KyWinMouse.h"
#include "KyWinPaint.h"
#include "KyWinResources.h"
#include "KyWinUser.h"
#include "QorAppOvx.h"
#include "QorDbMassElem.h"
#include "QorEdVars.h"
#include "QorGsTestDrawable.h"
#include "QorHostView.h"
#include "QorImpMassElem.h"
#include "QorPanelsModuleTest.h"
#include "QorRegistryInfo.h"

namespace {

/// Hears the viewer's notifications.
class QorTestOwner : public CWnd {
public:
  // Codes are kept in the order they arrive, so a test can compare a whole sequence, or clear the
  // list first to hear a single step. The message still goes on to the base class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    if (message == kQorGsViewerNotify)
      codes.push_back(int(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<int> codes;
};

/// Keeps the context menu as the user is shown it.
class QorWatchedViewer : public QorGsViewer {
public:
  using QorGsViewer::QorGsViewer;
  // Takes the text when the hook is called, before the chosen command has run, so ticks and greyed
  // items show the state the menu was opened in. Tests look items up in it by their id.
  void contextMenuHook(CMenu* menu) override { shownMenu = kyWinMenuText(menu->m_hMenu, 0); }
  std::string shownMenu;
};

/// A drawing with a 4 by 2 by 3 box mass element at the origin.
class QorGsViewerTest : public QorPanelsDocumentTest {
protected:
  // The base class comes first, because the working database used here belongs to the document it
  // sets up.
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyDbDatabase* db = hostApplicationServices()->workingDatabase();
    ASSERT_NE(db, nullptr);
    auto box = QorDbMassElem::create(kQorMassElemBox);
    ASSERT_EQ(box->setWidth(4), Kymo::eOk);
    ASSERT_EQ(box->setDepth(2), Kymo::eOk);
    ASSERT_EQ(box->setHeight(3), Kymo::eOk);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
    // The space takes over the box and mBox receives its id; from here on tests reach the box
    // through the id alone.
    ASSERT_EQ(space->appendKyDbEntity(mBox, std::move(box)), Kymo::eOk);
    // A dark background, on which the box's white shows.
    const KyEdColorSettings dark{kBackground, kBackground};
    // The colours in force are kept before they are replaced, so that TearDown can put them back
    // for the tests that follow.
    kyedGetCurrentColors(&mColors);
    kyedSetCurrentColors(&dark);
  }
  // The owner window exists only when a test made one, hence the check. A viewer local to a test
  // is gone by now, so the parent window is destroyed after its child.
  void TearDown() override
  {
    kyedSetCurrentColors(&mColors);
    if (mOwner.m_hWnd)
      mOwner.DestroyWindow();
    QorPanelsDocumentTest::TearDown();
  }
  /// An off-screen viewer of the box, fitted from the south-east.
  std::unique_ptr<QorGsViewer> offScreen(int width = 160, int height = 120)
  {
    // The order matters: the views are made by hand, since there is no window to make them, then
    // the drawable is given, and initialize comes last because it fits the view to what is drawn.
    auto viewer = std::make_unique<QorGsViewer>(width, height, nullptr);
    EXPECT_TRUE(viewer->createViews());
    // The viewer owns the drawable from here and deletes it when it goes, so no test may delete it
    // or keep a pointer to it for longer than the viewer lives.
    viewer->setDrawable(new QorGsTestDrawable({mBox}));
    // The second argument is the view direction; 8 looks from the south-east.
    viewer->initialize({}, 8, 2, false, true);
    return viewer;
  }
  /// A window viewer of 200 by 100 pixels whose owner hears it.
  std::unique_ptr<QorWatchedViewer> windowed(int width = 200, int height = 100)
  {
    // The owner is a member of the fixture and its window is created here, so a test calls this
    // once. It must exist before the viewer, which is made as its child.
    EXPECT_TRUE(
        mOwner.CreateEx(0, kyAfxWndClass(), "Owner", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
    // No createViews call is needed as it is off screen: the views are made while the window is
    // created, which is why the owner has already heard codes by the time this returns.
    auto viewer = std::make_unique<QorWatchedViewer>(&mOwner, false, false, false, nullptr);
    EXPECT_TRUE(viewer->CreateEx(0, kyAfxWndClass(), "", WS_CHILD | WS_VISIBLE,
                                 RECT{0, 0, width, height}, &mOwner, 100));
    return viewer;
  }
  // Points from the target to the eye, against the line of sight: a plan view gives {0, 0, 1} and
  // a front view {0, -1, 0}.
  static KyGeVector3d sight(const KyGsView& view) { return view.position() - view.target(); }
  static constexpr unsigned long kBackground = 0x203040;
  KyDbObjectId mBox;
  QorTestOwner mOwner;
  KyEdColorSettings mColors;
};

// What the owner hears through a session of a user's commands.
const int kSessionCodes[] = {
    0, 0,                // the views made, as the window was created
    2, 5, 1, 4, 2, 5, 5, // initialise in batch: direction 9 (no 7), first sync, fit
    2, 0, 7, 2,          // shaded
    5,                   // zoom
    1, 4,                // undo
    5, 4, 3,             // perspective
    3,                   // pan mode
    6,                   // zoom step
    9,                   // a drag ended
};

// The sequence is compared whole, so an extra, missing or swapped code fails. Giving the drawable
// and starting the drag send nothing; the closing 9 comes from the drag's end alone.
TEST_F(QorGsViewerTest, TheOwnerHearsEveryChangeOfASession)
{
  const auto viewer = windowed();
  viewer->setDrawable(new QorGsTestDrawable({mBox}));
  viewer->initialize({}, 9, 0, false, true);
  viewer->setRenderMode(1);
  viewer->zoom(2);
  viewer->undoView();
  viewer->setPerspective(true);
  viewer->setInteractionMode(QorGsViewer::kPan);
  viewer->setZoomStep(3);
  viewer->setInteractive(true);
  viewer->setInteractive(false);
  EXPECT_EQ(mOwner.codes, std::vector<int>(std::begin(kSessionCodes), std::end(kSessionCodes)));
}

TEST_F(QorGsViewerTest, InBatchNotDirectionsOrDragEndsAreHeard)
{
  const auto viewer = windowed();
  viewer->setDrawable(new QorGsTestDrawable({mBox}));
  // The first sync sends codes of its own. Running it before the list is cleared keeps them out of
  // what is checked.
  viewer->syncViews();
  mOwner.codes.clear();
  viewer->setBatch(true);
  viewer->setViewDirection(2);
  viewer->setInteractive(true);
  viewer->setInteractive(false);
  // Other codes may still come in batch, so the loop rules out 7 and 9 and leaves the rest alone.
  for (const int code : mOwner.codes)
    EXPECT_TRUE(code != 7 && code != 9) << code;
  viewer->setBatch(false);
  mOwner.codes.clear();
  // Direction 2 was already set during the batch, so this call changes nothing, yet code 7 must
  // come exactly once.
  viewer->setViewDirection(2);
  EXPECT_EQ(std::count(mOwner.codes.begin(), mOwner.codes.end(), 7), 1)
      << "direction 2 is always told, though it is current";
}

TEST_F(QorGsViewerTest, UndoAndRedoStepThroughTheViewsAndAResizeEmptiesBoth)
{
  const auto viewer = windowed();
  viewer->setDrawable(new QorGsTestDrawable({mBox}));
  viewer->initialize({}, 2, 0, false, true);
  // Zooming by 2 halves the field height, so the two zooms below leave a quarter of this value,
  // and each undo or redo moves by a factor of 2.
  const double fitted = viewer->mainView()->fieldHeight();
  viewer->zoom(2);
  viewer->zoom(2);
  EXPECT_NEAR(viewer->mainView()->fieldHeight(), fitted / 4, 1e-9);
  viewer->undoView();
  EXPECT_NEAR(viewer->mainView()->fieldHeight(), fitted / 2, 1e-9);
  viewer->redoView();
  EXPECT_NEAR(viewer->mainView()->fieldHeight(), fitted / 4, 1e-9);
  viewer->redoView();
  EXPECT_NEAR(viewer->mainView()->fieldHeight(), fitted / 4, 1e-9) << "redo of nothing";
  viewer->resetView();
  EXPECT_NEAR(viewer->mainView()->fieldHeight(), viewer->initialView()->fieldHeight(), 1e-9);
  // Makes sure there is something to undo, or the zero counts after the resize would prove
  // nothing.
  ASSERT_GT(viewer->undoCount(), 0u);
  viewer->SetWindowPos(nullptr, 0, 0, 240, 90, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(viewer->undoCount(), 0u);
  EXPECT_EQ(viewer->redoCount(), 0u);
  EXPECT_EQ(viewer->mainView()->viewportWidth(), 240);
  // Taken after the resize, which may itself change the field; the undo that follows has to leave
  // exactly this value.
  const double before = viewer->mainView()->fieldHeight();
  viewer->undoView();
  EXPECT_DOUBLE_EQ(viewer->mainView()->fieldHeight(), before) << "undo after a resize: nothing";
}

TEST_F(QorGsViewerTest, AWindowWithoutAreaGetsAViewportOfAHundredPixels)
{
  const auto viewer = windowed(0, 0);
  // Views are made even for a window of no width and height. Were there none, the lines below
  // would go through a null pointer, so the test stops here.
  ASSERT_NE(viewer->mainView(), nullptr);
  EXPECT_EQ(viewer->mainView()->viewportWidth(), 100);
  EXPECT_EQ(viewer->mainView()->viewportHeight(), 100);
}

// A window viewer paints its window's pixels from the start; an off-screen
// one pictures the drawable alone, without the arc ball.
TEST_F(QorGsViewerTest, AWindowsDeviceTakesItsSizeAndAnImageHasNoArcBall)
{
  const auto viewer = windowed(200, 100);
  const KyGsDevice& device = *viewer->mainView()->device();
  EXPECT_EQ(device.width(), 200);
  EXPECT_EQ(device.height(), 100);
  EXPECT_TRUE(viewer->arcBall().isShown());
  // The off-screen viewer is a temporary that lives to the end of this statement, long enough for
  // the reference to its arc ball to be read.
  EXPECT_FALSE(offScreen()->arcBall().isShown());
}

// A viewer closed in the middle of a drag lets the document go.
TEST_F(QorGsViewerTest, AViewerGoneMidDragUnlocksTheDocument)
{
  auto viewer = windowed();
  viewer->setDrawable(new QorGsTestDrawable({mBox}));
  viewer->syncViews();
  // The start of a drag takes the write lock, as the next line checks. No setInteractive(false)
  // follows, so the viewer's destruction has to give the lock back.
  viewer->setInteractive(true);
  ASSERT_EQ(mDocument->lockMode(), KyAp::kWrite);
  viewer.reset();
  EXPECT_EQ(mDocument->lockMode(), KyAp::kNotLocked);
}

TEST_F(QorGsViewerTest, TheLensOfAParallelViewIsTwentyEightAndAFittedPerspectiveFifty)
{
  const auto viewer = offScreen();
  // A parallel view has no real lens and answers 28. Turning on perspective for the fitted view
  // gives 50, and a length set by hand is then read back as it was set.
  EXPECT_DOUBLE_EQ(viewer->lensLength(), 28);
  viewer->setPerspective(true);
  EXPECT_NEAR(viewer->lensLength(), 50, 1e-6);
  viewer->setLensLength(35);
  EXPECT_NEAR(viewer->lensLength(), 35, 1e-9);
  // This viewer never had createViews called, so there is no camera to ask and the length is 0.
  QorGsViewer none(10, 10, nullptr);
  EXPECT_EQ(none.lensLength(), 0);
}

TEST_F(QorGsViewerTest, DirectionsNineAndEightLookFromTheSouthWestAndSouthEast)
{
  const auto viewer = offScreen();
  viewer->initialize({}, 9, 0, false, true);
  EXPECT_TRUE(viewer->drawable()->viewVector().isCodirectionalTo({-1, -1, 1}));
  // Syncing twice shows that a redraw leaves the direction alone, both in the drawable's view
  // vector and in the camera.
  viewer->syncViews();
  viewer->syncViews();
  EXPECT_TRUE(viewer->drawable()->viewVector().isCodirectionalTo({-1, -1, 1}));
  EXPECT_TRUE(sight(*viewer->mainView()).isCodirectionalTo({-1, -1, 1}));
  viewer->setViewDirection(8);
  EXPECT_TRUE(sight(*viewer->mainView()).isCodirectionalTo({1, -1, 1}));
  // The length of the vector does not count: {2, -2, 2} is codirectional with {1, -1, 1} and gives
  // 8. A vector along none of the presets, such as {1, 2, 3}, gives 1, the user direction.
  EXPECT_EQ(QorGsViewer::classifyDirection({2, -2, 2}), 8);
  EXPECT_EQ(QorGsViewer::classifyDirection({-1, -1, 1}), 9);
  EXPECT_EQ(QorGsViewer::classifyDirection({1, 2, 3}), 1);
}

TEST_F(QorGsViewerTest, UserDirectionsMoveNoCamera)
{
  const auto viewer = offScreen();
  const KyGePoint3d position = viewer->mainView()->position();
  // Direction 1 stands for a camera the user has placed. It is remembered, but there is no preset
  // to turn to, so the position must stay.
  viewer->setViewDirection(1);
  EXPECT_EQ(viewer->viewDirection(), 1);
  EXPECT_TRUE(viewer->mainView()->position().isEqualTo(position));
  QorGsViewer bare(10, 10, nullptr);
  bare.setViewDirection(5);
  EXPECT_EQ(bare.viewDirection(), 0) << "without views nothing changes";
  // A call that is turned down for want of views must not leave the viewer marked busy.
  EXPECT_FALSE(bare.isBusy());
}

TEST_F(QorGsViewerTest, TheViewerDeletesItsDrawableUnlessGivenNoneFirst)
{
  bool deleted = false;
  {
    // The inner block ends the viewer's life before the flag is read.
    QorGsViewer viewer(10, 10, nullptr);
    viewer.setDrawable(new QorGsTestDrawable({mBox}, &deleted));
  }
  EXPECT_TRUE(deleted);
  deleted = false;
  // This drawable lives on the stack, so the viewer must not delete it. Passing nullptr makes the
  // viewer let go of it without deleting, and the flag is read while the drawable still exists.
  QorGsTestDrawable kept({mBox}, &deleted);
  {
    QorGsViewer viewer(10, 10, nullptr);
    viewer.setDrawable(&kept);
    viewer.setDrawable(nullptr);
  }
  EXPECT_FALSE(deleted);
}

TEST_F(QorGsViewerTest, TheMainViewShowsTheMassElement)
{
  const auto viewer = offScreen();
  // Nothing paints an off-screen view by itself, so the picture is drawn here before its pixels
  // are read.
  viewer->mainView()->update();
  const KyGsView& view = *viewer->mainView();
  const std::uint32_t background = viewer->background();
  int drawn = 0;
  for (int y = 0; y < view.picture().height(); ++y)
    for (int x = 0; x < view.picture().width(); ++x)
      drawn += view.picture().at(x, y) != background;
  // A tenth of the 19200 pixels, 1920, must differ from the background. That is loose enough not
  // to depend on the exact outline of the box.
  EXPECT_GT(drawn, 160 * 120 / 10);
  EXPECT_NE(view.picture().at(80, 60), background) << "the box fills the middle";
}

struct ImageCase {
  const char* name;
  const char* file;
  int channels;
};
// The mixed-case names show that the case of an extension does not matter. A name without one must
// still give a picture with alpha, as the last case is checked along with png and tiff.
const ImageCase kImages[] = {
    {"png", "box.png", 4},  {"jpeg", "box.Jpg", 4},    {"bmp", "box.bmp", 3},
    {"tiff", "box.TIF", 4}, {"noExtension", "box", 4},
};

class QorGsViewerImage : public QorGsViewerTest, public ::testing::WithParamInterface<ImageCase> {};

// The file is read back as bytes and decoded without its name, so the format has to be recognised
// from the content itself. Size is checked for each format, alpha and exact colours for those that
// keep them.
TEST_P(QorGsViewerImage, IsWrittenOfThePixelSizeWithAlphaOnlyOnTheBackground)
{
  const ImageCase& c = GetParam();
  const auto viewer = offScreen(160, 120);
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / c.file;
  ASSERT_TRUE(viewer->saveImage(file.string()));
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  KyPicturePixels pixels;
  ASSERT_EQ(kyPictureDecode(bytes.data(), bytes.size(), pixels), KyPictureError::None);
  EXPECT_EQ(pixels.width, 160);
  EXPECT_EQ(pixels.height, 120);
  if (std::string(c.name) == "bmp") {
    // In a BMP the bits per pixel are at byte 28: 14 bytes of file header and 14 into the info
    // header. 24 is 3 times 8.
    EXPECT_EQ(bytes[28], 24) << "three channels of 8 bits";
  }
  // Bmp is written here with three channels and has no alpha to look at, and jpeg has neither
  // alpha nor exact colours, so both skip the comparison pixel by pixel.
  if (std::string(c.name) == "png" || std::string(c.name) == "tiff" ||
      std::string(c.name) == "noExtension") {
    const std::uint32_t key = viewer->background();
    int clear = 0;
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x) {
        const std::uint8_t* p = pixels.at(x, y);
        // Decoded pixels hold blue first, while the view's colours have red in the high byte. For
        // 0x203040 the bytes are 0x40, 0x30, 0x20, put together again here.
        const std::uint32_t rgb = std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
        // Holds both ways: a pixel is clear exactly when it has the background colour, so no
        // background is left opaque and nothing drawn in another colour is lost.
        EXPECT_EQ(p[3] == 0, rgb == key) << x << "," << y;
        EXPECT_EQ(rgb, viewer->mainView()->picture().at(x, y)) << "the picture in place";
        clear += p[3] == 0;
      }
    // Without a clear pixel the comparison above could pass on a picture that has no background in
    // it.
    EXPECT_GT(clear, 0);
  }
  std::filesystem::remove(file);
}
// The case names become part of the test names, so they must be unique and hold letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Formats, QorGsViewerImage, ::testing::ValuesIn(kImages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGsViewerTest, AViewerWithoutAMainViewWritesNoImageAndWarns)
{
  QorGsViewer viewer(32, 32, nullptr);
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "none.png";
  // The warning waits for an answer, which has to be queued before the call that shows it.
  KyWinScript().answer("ok");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(viewer.saveImage(file.string()));
  const std::string told = testing::internal::GetCapturedStdout();
  // A failed save must not leave an empty or partial file behind.
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_NE(told.find("The image could not be saved."), std::string::npos) << told;
}

TEST_F(QorGsViewerTest, SettingsReopenTheNextViewerOfTheClassAsLeft)
{
  const auto first = offScreen();
  first->setPerspective(true);
  first->zoom(1.5);
  first->setRenderMode(3);
  first->saveSettings("QorDbMassElem", "QorXObjViewer");
  // A reference into the first viewer's view, which stays alive to the end of the test, so the
  // comparison is with the camera as it was when saved.
  const KyGsView& left = *first->mainView();

  const auto next = offScreen();
  // The second viewer has already been fitted in its own way; loading replaces that camera, the
  // projection and the render mode. The first argument names the class, the second the section.
  next->loadSettings("QorDbMassElem", "QorXObjViewer");
  const KyGsView& opened = *next->mainView();
  EXPECT_TRUE(opened.isPerspective());
  EXPECT_TRUE(opened.position().isEqualTo(left.position(), KyGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(opened.target().isEqualTo(left.target(), KyGeTol(1e-9, 1e-9)));
  EXPECT_NEAR(opened.fieldHeight(), left.fieldHeight(), 1e-9);
  EXPECT_EQ(next->renderMode(), 3);
  EXPECT_TRUE(next->twinView()->isPerspective()) << "the twin follows";
}

TEST_F(QorGsViewerTest, ADamagedSettingKeepsTheViewersOwn)
{
  QorRegistryInfo* registry = qorFindApp("QorCore40")->userRegistryInfo();
  // The settings of a class lie under the section and then the class name. This spells the key out
  // by hand, in the layout loadSettings reads.
  const std::string key = "Preferences\\Viewer\\QorXObjViewer\\QorDbMassElem";
  // Three kinds of damage: text that is no number, a negative width and, below, an up vector of
  // length zero, which has no direction.
  registry->setString(key, "FieldHeight", "wide");
  registry->setString(key, "FieldWidth", "-3");
  for (const char* name : {"UpVecX", "UpVecY", "UpVecZ"})
    registry->setString(key, name, "0");
  const auto viewer = offScreen();
  // The fitted values are read before loading, since they are what must remain when the stored
  // ones are turned down.
  const double height = viewer->mainView()->fieldHeight();
  const KyGeVector3d up = viewer->mainView()->upVector();
  viewer->loadSettings("QorDbMassElem", "QorXObjViewer");
  EXPECT_DOUBLE_EQ(viewer->mainView()->fieldHeight(), height);
  EXPECT_GT(viewer->mainView()->fieldWidth(), 0);
  EXPECT_TRUE(viewer->mainView()->upVector().isCodirectionalTo(up));
}

// Stored values that can't make a camera count as missing; the stored field
// and projection are taken all the same.
TEST_F(QorGsViewerTest, ASettingWithThePositionOnTheTargetKeepsTheViewersCameraOnly)
{
  QorRegistryInfo* registry = qorFindApp("QorCore40")->userRegistryInfo();
  const std::string key = "Preferences\\Viewer\\QorXObjViewer\\QorDbMassElem";
  // Position and target both become (1, 1, 1), so the sight has no length and gives no direction
  // to look in.
  for (const char* name : {"PosX", "PosY", "PosZ", "TargetX", "TargetY", "TargetZ"})
    registry->setString(key, name, "1");
  registry->setString(key, "FieldWidth", "14");
  registry->setString(key, "FieldHeight", "7");
  registry->setDword(key, "Perspective", 1);
  const auto viewer = offScreen();
  const KyGePoint3d position = viewer->mainView()->position();
  const KyGePoint3d target = viewer->mainView()->target();
  viewer->loadSettings("QorDbMassElem", "QorXObjViewer");
  EXPECT_TRUE(viewer->mainView()->position().isEqualTo(position));
  EXPECT_TRUE(viewer->mainView()->target().isEqualTo(target));
  // The field and projection are judged apart from the camera: the stored 7 and the perspective
  // flag are used although the stored points are not.
  EXPECT_DOUBLE_EQ(viewer->mainView()->fieldHeight(), 7);
  EXPECT_TRUE(viewer->isPerspective());
}

// Without a drawable, a section or a class there is nothing to take settings
// for: the camera stays.
TEST_F(QorGsViewerTest, AViewerWithoutADrawableTakesNoSettings)
{
  const auto saved = offScreen();
  // The zoom makes the saved field differ from the one a new viewer has, so settings taken by
  // mistake would show.
  saved->zoom(3);
  saved->saveSettings("QorDbMassElem", "QorXObjViewer");
  QorGsViewer bare(160, 120, nullptr);
  // This viewer has views, so the missing drawable is the one thing that can keep the settings
  // out.
  ASSERT_TRUE(bare.createViews());
  const double field = bare.mainView()->fieldHeight();
  bare.loadSettings("QorDbMassElem", "QorXObjViewer");
  EXPECT_DOUBLE_EQ(bare.mainView()->fieldHeight(), field);
  const auto viewer = offScreen();
  const double fitted = viewer->mainView()->fieldHeight();
  // Null for the class, then null for the section: each call has to return without touching the
  // camera.
  viewer->loadSettings(nullptr, "QorXObjViewer");
  viewer->loadSettings("QorDbMassElem", nullptr);
  EXPECT_DOUBLE_EQ(viewer->mainView()->fieldHeight(), fitted);
}

// A viewer asked to start from the drawing's current view takes its scale
// (what the host's screen shows, at the viewer's size) and its twist, and
// looks at the middle of the drawable.
TEST_F(QorGsViewerTest, AViewerOnTheCurrentViewportStartsAtItsScaleAndTwist)
{
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  {
    KyDbObjectId id;
    {
      // The table is needed just to find the id; the inner block ends this guard before the record
      // is opened for writing.
      KyDbOpenGuard<KyDbViewportTable> viewports(db->viewportTableId(), KyDbOpenMode::eForRead);
      ASSERT_EQ(viewports->getAt("*Active", id), Kymo::eOk);
    }
    // 300 units over the host's 600 pixels: 2 pixels a unit.
    KyDbOpenGuard<KyDbViewportTableRecord> view(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(view->setViewDirection({0, 0, 1}), Kymo::eOk);
    ASSERT_EQ(view->setHeight(300), Kymo::eOk);
    ASSERT_EQ(view->setViewTwist(std::numbers::pi / 2), Kymo::eOk);
  }
  // Read after the block above has closed the record, so the host's view reflects the height and
  // twist just set.
  const std::optional<QorHostView> host = qorHostView(*db);
  ASSERT_TRUE(host);
  ASSERT_DOUBLE_EQ(host->pixelsPerUnit, 2);
  ASSERT_TRUE(
      mOwner.CreateEx(0, kyAfxWndClass(), "Owner", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
  // The third flag is true here and false in windowed(): it asks for a start from the current
  // viewport.
  QorGsViewer viewer(&mOwner, false, false, true, nullptr);
  ASSERT_TRUE(viewer.CreateEx(0, kyAfxWndClass(), "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100},
                              &mOwner, 100));
  viewer.setDrawable(new QorGsTestDrawable({mBox}));
  viewer.initialize({}, 2, 0, false, false);
  const KyGsView& view = *viewer.mainView();
  // At 2 pixels a unit a window of 200 by 100 pixels shows 100 by 50 units.
  EXPECT_NEAR(view.fieldWidth(), 100, 1e-9);
  EXPECT_NEAR(view.fieldHeight(), 50, 1e-9);
  // The up vector is the host's, and a twist of a quarter turn takes it off {0, 1, 0}; the next
  // line makes sure the twist was not simply ignored.
  EXPECT_TRUE(view.upVector().isCodirectionalTo(host->upVector()));
  EXPECT_FALSE(view.upVector().isCodirectionalTo({0, 1, 0})) << "turned by the twist";
  KyDbExtents extents;
  ASSERT_TRUE(viewer.drawable()->getExtents(extents));
  // Half the diagonal added to the lower corner is the middle of the extents, where the viewer
  // must look.
  const KyGePoint3d middle = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) * 0.5;
  EXPECT_TRUE(view.target().isEqualTo(middle, KyGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(sight(view).isCodirectionalTo({0, 0, 1}));
  EXPECT_NEAR(viewer.twinView()->fieldHeight(), 50, 1e-9) << "the twin follows";
}

/// A window viewer of the box in plan, driven as the user drives it.
class QorGsViewerInput : public QorGsViewerTest {
protected:
  void SetUp() override
  {
    QorGsViewerTest::SetUp();
    mViewer = windowed();
    mViewer->setDrawable(new QorGsTestDrawable({mBox}));
    mViewer->initialize({}, 2, 0, false, true);
    // Choosing a menu item that is greyed or missing ends up here. Tests count the entries, so a
    // test that expects no such choice can check that the list is empty.
    KyWinDriver::instance().setFailureHandler(
        [this](const std::string& what) { mFailures.push_back(what); });
  }
  // The viewer goes first, while its parent window still exists. The driver is a shared instance
  // whose handler points at this fixture, so it is reset before the fixture is taken down.
  void TearDown() override
  {
    mViewer.reset();
    KyWinDriver::instance().reset();
    QorGsViewerTest::TearDown();
  }
  // SendMessage returns after the window has handled the message, so a test can check the result
  // on the next line.
  void send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
  {
    ::SendMessage(mViewer->m_hWnd, message, wParam, lParam);
  }
  // x goes into the low word and y into the high one. The cast to WORD keeps the low 16 bits, so a
  // negative coordinate does not spill into the other half.
  static LPARAM at(int x, int y) { return MAKELPARAM(WORD(x), WORD(y)); }
  /// A left-button drag, with a key held down all along when given.
  void dragFrom(int x, int y, int toX, int toY, int heldKey = 0)
  {
    // Both the key's state and its message are given, so the viewer finds the key held whichever
    // it looks at. The key goes down before the button and up after it, which keeps the held mode
    // for the whole drag.
    if (heldKey) {
      kyWinSetKeyDown(heldKey, true);
      send(WM_KEYDOWN, WPARAM(heldKey));
    }
    send(WM_LBUTTONDOWN, MK_LBUTTON, at(x, y));
    send(WM_MOUSEMOVE, MK_LBUTTON, at(toX, toY));
    send(WM_LBUTTONUP, 0, at(toX, toY));
    if (heldKey) {
      kyWinSetKeyDown(heldKey, false);
      send(WM_KEYUP, WPARAM(heldKey));
    }
  }
  /// The context menu at the middle, answered with the item (and a file
  /// dialog, when asked, with the file).
  void choose(const std::string& item, const std::string& file = {})
  {
    // The answers are queued before the right button is sent, because the menu, and a file dialog
    // after it, run inside that call. A '>' in the item leads into a submenu.
    KyWinScript script;
    script.menu(item);
    if (!file.empty())
      script.file(file);
    send(WM_RBUTTONDOWN, MK_RBUTTON, at(100, 50));
    send(WM_RBUTTONUP, 0, at(100, 50));
  }
  const KyGsView& main() const { return *mViewer->mainView(); }
  std::unique_ptr<QorWatchedViewer> mViewer;
  std::vector<std::string> mFailures;
};

TEST_F(QorGsViewerInput, ShiftPansControlZoomsAndReleasingGoesBackStepByStep)
{
  kyWinSetKeyDown(VK_SHIFT, true);
  send(WM_KEYDOWN, VK_SHIFT);
  EXPECT_EQ(mViewer->interactionMode(), QorGsViewer::kPanHeld);
  kyWinSetKeyDown(VK_CONTROL, true);
  send(WM_KEYDOWN, VK_CONTROL);
  // With both keys down the one pressed last decides, so Control turns the held pan into a held
  // zoom. Letting it go returns to the pan, because Shift is still down.
  EXPECT_EQ(mViewer->interactionMode(), QorGsViewer::kZoomHeld);
  kyWinSetKeyDown(VK_CONTROL, false);
  send(WM_KEYUP, VK_CONTROL);
  EXPECT_EQ(mViewer->interactionMode(), QorGsViewer::kPanHeld);
  kyWinSetKeyDown(VK_SHIFT, false);
  send(WM_KEYUP, VK_SHIFT);
  EXPECT_EQ(mViewer->interactionMode(), QorGsViewer::kOrbit);
  mViewer->setInteractionMode(QorGsViewer::kPan);
  send(WM_KEYDOWN, VK_CONTROL);
  EXPECT_EQ(mViewer->interactionMode(), QorGsViewer::kPan) << "a chosen mode ignores the keys";
  // Back to orbit first, so that the pending click is what makes the viewer ignore Shift below,
  // not a chosen mode.
  mViewer->setInteractionMode(QorGsViewer::kOrbit);
  mViewer->pushAction(2);
  send(WM_KEYDOWN, VK_SHIFT);
  EXPECT_EQ(mViewer->interactionMode(), QorGsViewer::kOrbit) << "nor while a click is pending";
}

TEST_F(QorGsViewerInput, DragsTurnPanOrZoomAndEachCanBeUndone)
{
  // The state before the first drag, to which three undos must lead back.
  const KyGeVector3d plan = sight(main());
  const KyGePoint3d target = main().target();
  const double field = main().fieldHeight();
  dragFrom(100, 50, 120, 50, VK_SHIFT);
  EXPECT_TRUE(sight(main()).isCodirectionalTo(plan)) << "a pan keeps the direction";
  EXPECT_GT(target.distanceTo(main().target()), 0.01);
  dragFrom(100, 50, 100, 30, VK_CONTROL);
  EXPECT_LT(main().fieldHeight(), field) << "a drag up with control zooms in";
  // From the left handle of the arc ball the camera turns about the vertical.
  const int left = 100 - mViewer->arcBall().radius();
  // The drag starts on the left handle, at x = 100 - 40 = 60, and goes 20 pixels further left.
  dragFrom(left, 50, left - 20, 50);
  EXPECT_FALSE(sight(main()).isCodirectionalTo(plan));
  // In plan the screen's vertical is the Y axis. Turning about it keeps the sight at right angles
  // to Y, so the product stays 0 whatever the angle.
  EXPECT_NEAR(sight(main()).normal().dotProduct({0, 1, 0}), 0, 1e-9);
  // Three drags were made and each is a single step, however the mouse moved in between; three
  // undos therefore take back the turn, the zoom and the pan.
  mViewer->undoView();
  mViewer->undoView();
  mViewer->undoView();
  EXPECT_TRUE(main().target().isEqualTo(target, KyGeTol(1e-9, 1e-9)));
  EXPECT_NEAR(main().fieldHeight(), field, 1e-9);
}

TEST_F(QorGsViewerInput, TheMiddleButtonPansAndItsDoubleClickFits)
{
  const KyGePoint3d target = main().target();
  const double fitted = main().fieldHeight();
  // No key is held and the mode is orbit, so it is the button itself that makes this drag a pan.
  send(WM_MBUTTONDOWN, MK_MBUTTON, at(100, 50));
  send(WM_MOUSEMOVE, MK_MBUTTON, at(120, 50));
  send(WM_MBUTTONUP, 0, at(120, 50));
  EXPECT_GT(target.distanceTo(main().target()), 0.01) << "a pan";
  EXPECT_NEAR(main().fieldHeight(), fitted, 1e-9);
  EXPECT_EQ(mViewer->interactionMode(), QorGsViewer::kOrbit) << "the pan ends with the button";
  mViewer->zoom(2);
  // The pan moved the target and the zoom changed the field; the fit has to bring back both, as
  // the two checks below show.
  send(WM_MBUTTONDBLCLK, MK_MBUTTON, at(100, 50));
  EXPECT_NEAR(main().fieldHeight(), fitted, 1e-9);
  EXPECT_TRUE(main().target().isEqualTo(target, KyGeTol(1e-9, 1e-9)));
}

TEST_F(QorGsViewerInput, AWheelNotchZoomsByTheZoomFactor)
{
  // At 60 one notch zooms by 1.6. The variable is set here, so the test does not lean on its
  // default.
  ASSERT_EQ(qorSetSysVarInt("ZOOMFACTOR", 60), 0);
  const double field = main().fieldHeight();
  send(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(120)), at(100, 50));
  EXPECT_NEAR(main().fieldHeight(), field / 1.6, 1e-9);
  // A notch the other way multiplies by the same 1.6 and so ends at the starting field.
  send(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), at(100, 50));
  EXPECT_NEAR(main().fieldHeight(), field, 1e-9);
  send(WM_MOUSEWHEEL, MAKEWPARAM(MK_MBUTTON, WORD(120)), at(100, 50));
  EXPECT_NEAR(main().fieldHeight(), field, 1e-9) << "the wheel pressed as a button";
}

TEST_F(QorGsViewerInput, AZoomWindowTakesTwoClicksAndCentringOne)
{
  const double field = main().fieldHeight();
  ASSERT_TRUE(mViewer->runCommand(23744));
  EXPECT_EQ(mViewer->action(), 1);
  // Each corner is a full click, pressed and let go in place; the first must leave the command
  // pending and the second finish it.
  for (const LPARAM corner : {at(80, 30), at(120, 70)}) {
    send(WM_LBUTTONDOWN, MK_LBUTTON, corner);
    send(WM_LBUTTONUP, 0, corner);
  }
  EXPECT_EQ(mViewer->action(), 0);
  // The rectangle is 40 of 100 pixels high but 40 of 200 wide. The field keeps the shape of the
  // window, so the larger share, the height's, decides.
  EXPECT_NEAR(main().fieldHeight(), field * 40 / 100, 1e-9) << "40 of 100 pixels high";
  const KyGePoint3d target = main().target();
  ASSERT_TRUE(mViewer->runCommand(23739));
  // One click ends the centring. It falls 50 pixels right of the middle, so in plan the target
  // moves towards greater x.
  send(WM_LBUTTONDOWN, MK_LBUTTON, at(150, 50));
  send(WM_LBUTTONUP, 0, at(150, 50));
  EXPECT_EQ(mViewer->action(), 0);
  EXPECT_GT(main().target().x, target.x) << "the clicked point is the middle now";
  mViewer->setPerspective(true);
  // The command is known and so returns true, but in perspective it leaves no click pending.
  ASSERT_TRUE(mViewer->runCommand(23744));
  EXPECT_EQ(mViewer->action(), 0) << "no zoom window in perspective";
}

TEST_F(QorGsViewerInput, AZoomWindowFramesItsRectangleWhileTheMouseMoves)
{
  HDC dc = ::GetDC(mViewer->m_hWnd);
  ASSERT_NE(dc, nullptr);
  const auto pixel = [dc](int x, int y) { return ::GetPixel(dc, x, y) & 0xFFFFFF; };
  // The colours are read before the command starts, so the checks can tell a framed pixel from its
  // own inverted colour.
  const COLORREF start = pixel(80, 30), corner = pixel(120, 70), inside = pixel(100, 50);
  ASSERT_TRUE(mViewer->runCommand(23744));
  send(WM_LBUTTONDOWN, MK_LBUTTON, at(80, 30));
  // The frame inverts the pixels under it, so each colour is its old value ^ 0xFFFFFF. Inverting
  // the same pixels again gives them back, which lets the frame move without redrawing the scene.
  EXPECT_EQ(pixel(80, 30), start ^ 0xFFFFFF) << "a frame of one pixel where it was pressed";
  send(WM_LBUTTONUP, 0, at(80, 30));
  send(WM_MOUSEMOVE, 0, at(120, 70));
  EXPECT_EQ(pixel(80, 30), start ^ 0xFFFFFF);
  EXPECT_EQ(pixel(120, 70), corner ^ 0xFFFFFF);
  EXPECT_EQ(pixel(100, 50), inside) << "the frame, not what it holds";
  // The rectangle shrinks, so its old corner at (120, 70) lies outside the new frame and must have
  // its first colour again.
  send(WM_MOUSEMOVE, 0, at(110, 60));
  EXPECT_EQ(pixel(120, 70), corner) << "the frame before is taken off";
  ::ReleaseDC(mViewer->m_hWnd, dc);
}

TEST_F(QorGsViewerInput, TheContextMenuSetsPresetsShadingAndOverlays)
{
  choose("View>Front");
  EXPECT_EQ(mViewer->viewDirection(), 6);
  EXPECT_TRUE(sight(main()).isCodirectionalTo({0, -1, 0}));
  choose("Shading>Flat Shaded");
  EXPECT_EQ(mViewer->renderMode(), 2);
  // The arc ball is on at the start, so choosing its item turns it off.
  choose("Arc Ball");
  EXPECT_FALSE(mViewer->isArcBallOn());
  EXPECT_FALSE(mViewer->arcBall().isShown());
  choose("Mode>Horizontal Orbit");
  EXPECT_EQ(mViewer->interactionMode(), QorGsViewer::kOrbitHorizontal);
  choose("Mode>Horizontal Orbit");
  EXPECT_EQ(mViewer->interactionMode(), 0) << "chosen again, the constraint goes";
  // Checked before the next choice, so that the single failure counted below belongs to the dolly.
  EXPECT_TRUE(mFailures.empty());
  choose("Mode>Dolly");
  EXPECT_EQ(mFailures.size(), 1u) << "dolly only in perspective";
  EXPECT_EQ(mViewer->interactionMode(), 0);
}

TEST_F(QorGsViewerInput, SaveImageAsksForAFileAndLeavesTheArcBallAsItWas)
{
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "asked.png";
  // The dialog opens inside the menu command, so its answer is given together with the menu's.
  choose("Save Image...", file.string());
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(mViewer->isArcBallOn());
  std::filesystem::remove(file);
}

TEST_F(QorGsViewerInput, TheCursorSaysWhatADragWillDo)
{
  // The ball's radius is 40 here, so this is (60, 50) and the next point (100, 10). No button is
  // down: the cursor tells what a drag from that spot would do.
  send(WM_MOUSEMOVE, 0, at(100 - mViewer->arcBall().radius(), 50));
  EXPECT_EQ(mViewer->cursorId(), 22841) << "over the left handle";
  send(WM_MOUSEMOVE, 0, at(100, 50 - mViewer->arcBall().radius()));
  EXPECT_EQ(mViewer->cursorId(), 22839) << "over the top handle";
  send(WM_MOUSEMOVE, 0, at(100, 50));
  EXPECT_EQ(mViewer->cursorId(), 22838);
  // About 109 pixels from the middle, well past the radius of 40.
  send(WM_MOUSEMOVE, 0, at(2, 2));
  EXPECT_EQ(mViewer->cursorId(), 22840) << "outside the ball";
  const struct {
    int mode, cursor;
  } modes[] = {{QorGsViewer::kZoom, 22843},
               {QorGsViewer::kPan, 22842},
               {QorGsViewer::kOrbitVertical, 22839},
               {QorGsViewer::kOrbitNone, 22840},
               {32 | 64, 22838},
               {QorGsViewer::kDolly, 22837}};
  // The mouse does not move in this loop, so a change of mode has to choose the cursor by itself.
  for (const auto& m : modes) {
    mViewer->setInteractionMode(m.mode);
    EXPECT_EQ(mViewer->cursorId(), m.cursor) << m.mode;
  }
  // Back in orbit, where the position would choose the cursor, the pending zoom window takes over.
  mViewer->setInteractionMode(0);
  mViewer->pushAction(1);
  EXPECT_EQ(mViewer->cursorId(), 22844);
}

// A pending centring shows the system's cross, and the pointer takes it.
TEST_F(QorGsViewerInput, ACentringPendingShowsTheSystemCross)
{
  ASSERT_TRUE(mViewer->runCommand(23739));
  // A system cursor is told by its number made negative, which keeps it apart from the positive
  // ids of the viewer's own cursors.
  EXPECT_EQ(mViewer->cursorId(), -int(std::uintptr_t(IDC_CROSS)));
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  // The arrow was set just before, so finding the cross afterwards shows that this message changed
  // the pointer. HTCLIENT says that it is over the window's own area.
  send(WM_SETCURSOR, WPARAM(mViewer->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_CROSS));
}

// Each overlay item turns its overlay on and, chosen again, off; the grid
// can't go on a hidden picture that is clipped.
TEST_F(QorGsViewerInput, TheContextMenuTogglesTheCompassAndTheGrid)
{
  const struct {
    // on tells what the user chose and shown what is really displayed; the two can differ, so both
    // are checked after each choice.
    const char* item;
    std::function<bool()> on, shown;
  } overlays[] = {
      {"Compass", [this] { return mViewer->isCompassOn(); },
       [this] { return mViewer->compass().isShown(); }},
      {"Grid", [this] { return mViewer->isGridOn(); },
       [this] { return mViewer->grid().isShown(); }},
  };
  for (const auto& o : overlays) {
    SCOPED_TRACE(o.item);
    ASSERT_FALSE(o.on());
    choose(o.item);
    EXPECT_TRUE(o.on());
    EXPECT_TRUE(o.shown());
    choose(o.item);
    EXPECT_FALSE(o.on());
    EXPECT_FALSE(o.shown());
  }
  // No failure so far, so the one counted below comes from the greyed grid item.
  EXPECT_TRUE(mFailures.empty());
  mViewer->setRenderMode(1);
  mViewer->mainView()->setEnableFrontClip(true);
  choose("Grid");
  EXPECT_EQ(mFailures.size(), 1u) << "greyed";
  EXPECT_FALSE(mViewer->isGridOn());
}

struct ModeDragCase {
  const char* name;
  const char* item;
  int mode;
  QorGsPixel to; // from the middle, (100, 50)
  bool moves, zooms, turns;
  // Used when turns is true; the zero vector in the other rows is a filler that is not checked.
  KyGeVector3d axis; // a turn keeps the sight across it
};
const ModeDragCase kModeDrags[] = {
    {"pan", "Mode>Pan", QorGsViewer::kPan, {120, 50}, true, false, false, {0, 0, 0}},
    {"zoom", "Mode>Zoom", QorGsViewer::kZoom, {100, 30}, false, true, false, {0, 0, 0}},
    {"horizontalOrbit",
     "Mode>Horizontal Orbit",
     QorGsViewer::kOrbitHorizontal,
     {80, 50},
     false,
     false,
     true,
     {0, 1, 0}},
    {"verticalOrbit",
     "Mode>Vertical Orbit",
     QorGsViewer::kOrbitVertical,
     {100, 30},
     false,
     false,
     true,
     {1, 0, 0}},
    // Kind 1 of the orbit turns nothing: a free orbit's drag leaves the camera.
    {"freeOrbit",
     "Mode>Free Orbit",
     QorGsViewer::kOrbitNone,
     {80, 30},
     false,
     false,
     false,
     {0, 0, 0}},
};

// GoogleTest finds this overload by the type of the parameter and prints the name instead of the
// bytes of the struct.
void PrintTo(const ModeDragCase& c, std::ostream* out)
{
  *out << c.name;
}

class QorGsViewerModeDrag : public QorGsViewerInput,
                            public ::testing::WithParamInterface<ModeDragCase> {};

// A mode chosen from the menu decides what a drag without keys does.
TEST_P(QorGsViewerModeDrag, APlainDragDoesWhatTheChosenModeSays)
{
  const ModeDragCase& c = GetParam();
  choose(c.item);
  ASSERT_EQ(mViewer->interactionMode(), c.mode);
  // The state is read after the mode has been chosen, so the comparison covers the drag alone.
  const KyGeVector3d sightBefore = sight(main());
  const KyGePoint3d target = main().target();
  const double field = main().fieldHeight();
  dragFrom(100, 50, c.to.x, c.to.y);
  // Each flag is compared with what happened, so a pan that also zooms fails as surely as one that
  // does not move. The thresholds keep rounding from counting as a change.
  EXPECT_EQ(target.distanceTo(main().target()) > 0.01, c.moves);
  EXPECT_EQ(std::abs(main().fieldHeight() - field) > 1e-6, c.zooms);
  EXPECT_EQ(!sight(main()).isCodirectionalTo(sightBefore), c.turns);
  // For rows that do not turn the axis is zero and the product would be 0 in any case, so the
  // check would say nothing.
  if (c.turns) {
    EXPECT_NEAR(sight(main()).normal().dotProduct(c.axis), 0, 1e-9);
  }
  // Choosing orbit must leave the mode without failing, free orbit included.
  choose("Mode>Orbit");
  EXPECT_EQ(mViewer->interactionMode(), QorGsViewer::kOrbit);
  EXPECT_TRUE(mFailures.empty());
}
INSTANTIATE_TEST_SUITE_P(Modes, QorGsViewerModeDrag, ::testing::ValuesIn(kModeDrags),
                         [](const auto& info) { return std::string(info.param.name); });

// Dolly is offered in perspective: a drag up brings the eye nearer by the
// share of half the height, one down takes it back; parallel ends the dolly.
TEST_F(QorGsViewerInput, InPerspectiveADollyDragMovesTheEyeAlongItsSight)
{
  // Perspective has to come first, as the dolly item is greyed in a parallel view.
  choose("Projection>Perspective");
  ASSERT_TRUE(mViewer->isPerspective());
  choose("Mode>Dolly");
  ASSERT_EQ(mViewer->interactionMode(), QorGsViewer::kDolly);
  const KyGeVector3d far = sight(main());
  const KyGePoint3d target = main().target();
  // 25 pixels up is half of the half height, 50, a share of 0.5, so the distance is divided by 1 +
  // 0.5.
  dragFrom(100, 50, 100, 25);
  EXPECT_NEAR(sight(main()).length(), far.length() / 1.5, 1e-9) << "up a quarter";
  EXPECT_TRUE(sight(main()).isCodirectionalTo(far));
  EXPECT_TRUE(main().target().isEqualTo(target));
  // The same way down multiplies by 1.5 and cancels the first drag.
  dragFrom(100, 25, 100, 50);
  EXPECT_NEAR(sight(main()).length(), far.length(), 1e-9) << "down as far";
  // Going back to parallel has to end the dolly as well, since it could not have been chosen
  // there.
  choose("Projection>Parallel");
  EXPECT_FALSE(mViewer->isPerspective());
  EXPECT_EQ(mViewer->interactionMode(), QorGsViewer::kOrbit);
  EXPECT_TRUE(mFailures.empty());
}

// Zoom in and out go by the zoom step; undo and redo step through them and
// are offered only with a view to go to; reset goes to the first view.
TEST_F(QorGsViewerInput, TheMenuZoomsByTheStepAndStepsBackAndForth)
{
  mViewer->setZoomStep(3);
  const double fitted = main().fieldHeight();
  // Nothing has been undone yet, so there is no view to redo; this accounts for the one failure
  // still counted at the end.
  choose("Redo View");
  EXPECT_EQ(mFailures.size(), 1u) << "nothing to redo: greyed";
  const struct {
    const char* item;
    double field;
  } steps[] = {{"Zoom In", fitted / 3},   {"Zoom Out", fitted},    {"Undo View", fitted / 3},
               {"Redo View", fitted},     {"Zoom In", fitted / 3}, {"Zoom In", fitted / 9},
               {"Undo View", fitted / 3}, {"Undo View", fitted}};
  // Each row starts from the view the row before it left. Undo after zooming in and out goes back
  // to a third, redo to the whole; two zooms in then reach a ninth and two undos take them back
  // one by one.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.item);
    choose(s.item);
    EXPECT_NEAR(main().fieldHeight(), s.field, 1e-9);
  }
  choose("Reset View");
  EXPECT_NEAR(main().fieldHeight(), mViewer->initialView()->fieldHeight(), 1e-9);
  EXPECT_EQ(mFailures.size(), 1u);
  // Sent as a window message, a command runs as it does from the menu.
  const double before = main().fieldHeight();
  // 23742 is the Zoom In command, so the field is again divided by the step of 3.
  send(WM_COMMAND, MAKEWPARAM(23742, 0));
  EXPECT_NEAR(main().fieldHeight(), before / 3, 1e-9);
}

// The owner's command is offered when allowed and heard by the owner; a
// viewer whose owner has none shows neither the item nor its separator.
TEST_F(QorGsViewerInput, TheOwnersCommandIsHeardWhenAllowedAndGoesWithItsSeparator)
{
  // The owner has not allowed the command yet, so the item is there but cannot be chosen.
  choose("Edit in the Dialog");
  EXPECT_EQ(mFailures.size(), 1u) << "not allowed: greyed";
  mViewer->allowOwnerCommand(true);
  // Clears what the owner heard while the viewer was made, so the list holds this command's code
  // and nothing else.
  mOwner.codes.clear();
  choose("Edit in the Dialog");
  EXPECT_EQ(mOwner.codes, std::vector<int>{QorGsViewer::kOwnerCommand});
  // rfind with position 0 tests for a prefix: the owner's item has to come first, with the
  // separator on the line after it.
  EXPECT_EQ(mViewer->shownMenu.rfind("\"&Edit in the Dialog\" id=23709\n-\n", 0), 0u)
      << mViewer->shownMenu;
  mViewer->removeOwnerCommandItem();
  choose("Edit in the Dialog");
  EXPECT_EQ(mFailures.size(), 2u) << "no such item";
  // Undo View now starts the menu, so the separator has gone together with the item.
  EXPECT_EQ(mViewer->shownMenu.rfind("\"&Undo View\"", 0), 0u) << mViewer->shownMenu;
}

/// How the last menu shown had an item: ticked, greyed, or both.
struct MenuItemState {
  UINT id;
  bool ticked, greyed;
};

// The menu shows the viewer's state: its direction, shading, projection,
// overlays and mode ticked, and what the projection rules out greyed.
TEST_F(QorGsViewerInput, TheMenuTicksTheViewersStateAndGreysWhatItRulesOut)
{
  // Finds an item by its id and reads the rest of that line, where the marks stand. An ASSERT that
  // fails leaves just this lambda, so the test itself goes on to its later checks.
  const auto expectShown = [this](const std::vector<MenuItemState>& items) {
    const std::string& menu = mViewer->shownMenu;
    for (const MenuItemState& item : items) {
      SCOPED_TRACE(item.id);
      const std::size_t at = menu.find(" id=" + std::to_string(item.id));
      ASSERT_NE(at, std::string::npos) << menu;
      const std::string line = menu.substr(at, menu.find('\n', at) - at);
      EXPECT_EQ(line.find(" checked") != std::string::npos, item.ticked) << line;
      EXPECT_EQ(line.find(" disabled") != std::string::npos, item.greyed) << line;
    }
  };
  mViewer->setViewDirection(6);
  mViewer->setRenderMode(3);
  mViewer->setPerspective(true);
  mViewer->setCompassVisible(true);
  mViewer->setInteractionMode(QorGsViewer::kPan);
  // Some item has to be chosen for the menu to open. Its text is caught before the command runs,
  // so what is checked is the state set above.
  choose("Mode>Pan");
  expectShown({{23710, true, false}, // front
               {23734, false, false},
               {23722, true, false}, // shaded with edges
               {23737, false, false},
               {23720, true, false}, // perspective
               {23719, false, false},
               {23704, true, false}, // arc ball
               {23707, true, false}, // compass
               {23711, false, false},
               {23718, true, false}, // pan
               {23735, false, false},
               {23738, false, false},
               {23715, false, false},  // dolly: offered
               {23744, false, true}}); // zoom window: not in perspective
  mViewer->setPerspective(false);
  // Sets the mode a held Control key gives, which the menu must not show as a chosen zoom.
  mViewer->setInteractionMode(QorGsViewer::kZoomHeld);
  mViewer->setGridVisible(true);
  choose("Mode>Zoom");
  expectShown({{23720, false, false},
               {23719, true, false},
               {23711, true, false},
               {23735, true, false}, // the key's zoom counts as orbit here
               {23718, false, false},
               {23738, false, false},
               {23715, false, true},
               {23744, false, false}});
  EXPECT_TRUE(mFailures.empty());
}

// Apply to Viewport, when the owner allows it, gives the host's current
// view the viewer's camera.
TEST_F(QorGsViewerInput, ApplyToViewportGivesTheHostsViewTheCameraWhenAllowed)
{
  // Asks for the current viewport's number each time and then for its view. A viewport without a
  // view counts as not looking from the front.
  const auto hostLooksFromTheFront = [] {
    int viewport = 0;
    EXPECT_EQ(qorGetSysVarInt("CVPORT", &viewport), 0);
    const KyGsView* host = kygsGetGsView(viewport);
    return host && sight(*host).isCodirectionalTo({0, -1, 0});
  };
  kygsRemoveView(2); // whatever an earlier viewer gave the host
  choose("View>Front");
  // The viewer looks from the front by now, but the host must not follow until the command is
  // applied.
  ASSERT_FALSE(hostLooksFromTheFront());
  choose("Apply to Viewport");
  EXPECT_EQ(mFailures.size(), 1u) << "not allowed: greyed";
  EXPECT_FALSE(hostLooksFromTheFront());
  mViewer->allowApplyToViewport(true);
  choose("Apply to Viewport");
  EXPECT_TRUE(hostLooksFromTheFront());
  // Still the one failure from before, so the second choice was taken.
  EXPECT_EQ(mFailures.size(), 1u);
}

// Mode 0 draws wireframe, the others shaded; the host view runs two modes
// up; a mode the viewer does not know changes nothing.
TEST_F(QorGsViewerTest, TheRenderModeShadesAllButWireframeAndSetsTheHostMode)
{
  const auto viewer = offScreen();
  const struct {
    int mode;
    bool shaded;
    KyGsRenderMode host;
  } cases[] = {{1, true, kKyGsFlatShaded},
               {0, false, kKyGsHiddenLine},
               {3, true, kKyGsFlatShadedWithEdges},
               {2, true, kKyGsGouraudShaded}};
  // Each row differs from the one before, so every step has to make a real change in the mode, the
  // shading and the host's view.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    viewer->setRenderMode(c.mode);
    EXPECT_EQ(viewer->renderMode(), c.mode);
    EXPECT_EQ(viewer->drawable()->isShaded(), c.shaded);
    EXPECT_EQ(viewer->mainView()->mode(), c.host);
  }
  // 4 is past the last mode, so the viewer stays in mode 2, the last one set by the loop.
  viewer->setRenderMode(4);
  EXPECT_EQ(viewer->renderMode(), 2);
  EXPECT_EQ(viewer->mainView()->mode(), kKyGsGouraudShaded);
}

// Reset goes back to the first view remembered, however many follow.
TEST_F(QorGsViewerTest, TheInitialViewIsTheFirstRemembered)
{
  const auto viewer = offScreen();
  ASSERT_NE(viewer->initialView(), nullptr);
  // A copy, not the pointer: were the remembered view overwritten, a pointer would show the new
  // values and the comparison would still pass.
  const QorGsViewState first = *viewer->initialView();
  viewer->zoom(2);
  viewer->setViewDirection(5);
  EXPECT_TRUE(viewer->initialView()->position().isEqualTo(first.position()));
  EXPECT_DOUBLE_EQ(viewer->initialView()->fieldHeight(), first.fieldHeight());
  EXPECT_EQ(viewer->initialView()->direction(), first.direction());
  // Reset must bring back the direction's number along with the camera, or the menu would go on
  // ticking direction 5.
  viewer->resetView();
  EXPECT_TRUE(viewer->mainView()->position().isEqualTo(first.position()));
  EXPECT_EQ(viewer->viewDirection(), first.direction());
}

// Dolly needs perspective: leaving it ends a dolly, any other mode stays.
TEST_F(QorGsViewerTest, LeavingPerspectiveEndsADollyOnly)
{
  const auto viewer = offScreen();
  for (const int mode : {int(QorGsViewer::kDolly), int(QorGsViewer::kPan)}) {
    SCOPED_TRACE(mode);
    // Perspective is turned on first in each round, as the second round starts in parallel.
    viewer->setPerspective(true);
    viewer->setInteractionMode(mode);
    viewer->setPerspective(false);
    EXPECT_FALSE(viewer->isPerspective());
    EXPECT_EQ(viewer->interactionMode(), mode == QorGsViewer::kDolly ? 0 : mode);
    // Returns to orbit, so the pan of one round cannot carry over into another.
    viewer->setInteractionMode(0);
  }
}

// The arc ball shows only while no click is pending, the mode orbits and
// the user wants it; popping past the bottom leaves the viewer idle.
TEST_F(QorGsViewerTest, TheArcBallShowsOnlyWhileIdleInOrbit)
{
  const auto viewer = windowed();
  viewer->setDrawable(new QorGsTestDrawable({mBox}));
  viewer->initialize({}, 2, 0, false, true);
  ASSERT_TRUE(viewer->arcBall().isShown());
  viewer->pushAction(1);
  EXPECT_FALSE(viewer->arcBall().isShown()) << "a zoom window pending";
  // Actions nest: with 2 on top of 1, the first pop uncovers the zoom window, so a click is still
  // pending and the ball stays hidden until the second pop.
  viewer->pushAction(2);
  viewer->popAction();
  EXPECT_FALSE(viewer->arcBall().isShown());
  viewer->popAction();
  EXPECT_TRUE(viewer->arcBall().isShown()) << "idle again";
  // One pop more than there were pushes must do nothing and leave the action at 0.
  viewer->popAction();
  EXPECT_EQ(viewer->action(), 0) << "past the bottom";
  viewer->setInteractionMode(QorGsViewer::kPan);
  EXPECT_FALSE(viewer->arcBall().isShown());
  viewer->setInteractionMode(0);
  EXPECT_TRUE(viewer->arcBall().isShown());
  // Turned off by the user, the ball must stay hidden when the viewer becomes idle again: the pop
  // may show it only if it is wanted.
  viewer->setArcBallVisible(false);
  viewer->pushAction(1);
  viewer->popAction();
  EXPECT_FALSE(viewer->arcBall().isShown()) << "the user's choice stands";
}

TEST_F(QorGsViewerTest, TheViewGridAndCompassShowAndHideAsAsked)
{
  const auto viewer = offScreen();
  viewer->setViewVisible(false);
  EXPECT_FALSE(viewer->mainView()->isVisible());
  viewer->setViewVisible(true);
  EXPECT_TRUE(viewer->mainView()->isVisible());
  viewer->setGridVisible(true);
  viewer->setCompassVisible(true);
  EXPECT_TRUE(viewer->grid().isShown());
  EXPECT_TRUE(viewer->compass().isShown());
  viewer->setGridVisible(false);
  viewer->setCompassVisible(false);
  // Both must be false: what is displayed and the choice that a later update would follow.
  EXPECT_FALSE(viewer->grid().isShown() || viewer->isGridOn());
  EXPECT_FALSE(viewer->compass().isShown() || viewer->isCompassOn());
}

// The arc ball and compass share a wire model over the scene, the grid one
// of its own in it, each with the settings it is made with.
TEST_F(QorGsViewerTest, TheOverlaysDrawInWireModelsOfTheirOwn)
{
  const auto viewer = offScreen();
  const KyGsModel* overlay = viewer->arcBall().model();
  const KyGsModel* grid = viewer->grid().model();
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(grid, nullptr);
  // The same model object, not merely one with equal settings, so a change made to it reaches both
  // overlays.
  EXPECT_EQ(viewer->compass().model(), overlay);
  const struct {
    const char* name;
    const KyGsModel* model;
    int renderType, modeOverride, priority;
  } cases[] = {{"overlays", overlay, 2, 1, 5}, {"grid", grid, 0, 1, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.model->renderType(), c.renderType);
    EXPECT_EQ(c.model->renderModeOverride(), c.modeOverride);
    EXPECT_EQ(c.model->drawPriority(), c.priority);
  }
}

/// Notes at each draw whether the user could break it off.
class BreakWatchingDrawable : public QorGsTestDrawable {
public:
  using QorGsTestDrawable::QorGsTestDrawable;
  void viewportDraw(KyGiViewportDraw* draw) override
  {
    // Noted before the base class draws, so the entry tells how breaks stood when the picture
    // began.
    breakable.push_back(!kyedIsUsrbrkDisabled());
    QorGsTestDrawable::viewportDraw(draw);
  }
  std::vector<bool> breakable;
};

// Turning, redrawing and a drag's start and end can't be broken off half
// drawn; breaks are on again afterwards, and one the user asked for waits.
TEST_F(QorGsViewerTest, TheUserCantBreakOffTheViewersPictures)
{
  auto viewer = std::make_unique<QorGsViewer>(80, 60, nullptr);
  ASSERT_TRUE(viewer->createViews());
  // The viewer owns the drawable; this plain pointer is for reading its notes and is good as long
  // as the viewer lives.
  auto* drawable = new BreakWatchingDrawable({mBox});
  viewer->setDrawable(drawable);
  // The first sync is done here, outside the cases, so each case starts from a viewer that has
  // already drawn.
  viewer->syncViews();
  const struct {
    const char* name;
    std::function<void(QorGsViewer&)> act;
  } cases[] = {
      {"a direction", [](QorGsViewer& v) { v.setViewDirection(2); }},
      {"a redraw", [](QorGsViewer& v) { v.syncViews(); }},
      {"a drag",
       [](QorGsViewer& v) {
         v.setInteractive(true);
         // Draws in the middle of the drag, so the notes cover its start, its pictures and its
         // end.
         v.mainView()->update();
         v.setInteractive(false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawable->breakable.clear();
    // The break is asked for before the action, so it is waiting while the viewer draws; it must
    // neither stop the picture nor be used up by it.
    kyedPostUsrbrk();
    c.act(*viewer);
    EXPECT_FALSE(drawable->breakable.empty()) << "drew";
    EXPECT_EQ(std::count(drawable->breakable.begin(), drawable->breakable.end(), true), 0);
    EXPECT_FALSE(kyedIsUsrbrkDisabled());
    EXPECT_TRUE(kyedUsrbrk()) << "the user's break still waits";
  }
  // Here the caller has turned breaks off. The viewer must put back the state it found, not simply
  // turn breaks on when it is done.
  kyedDisableUsrbrk();
  viewer->setViewDirection(3);
  EXPECT_TRUE(kyedIsUsrbrkDisabled()) << "off before, off after";
  // Breaks are a setting of the whole program, so they are turned on again for the tests that
  // follow.
  kyedEnableUsrbrk();
}

/// Notes at each draw of its content whether the user's break stopped it.
class BreakMeetingDrawable : public QorGsTestDrawable {
public:
  using QorGsTestDrawable::QorGsTestDrawable;
  void drawContents(QorStreamKymo* stream) override
  {
    // Asks the stream before anything is drawn, so a key already typed is met at the very start
    // and the box is never reached.
    met.push_back(stream->regenAbort());
    QorGsTestDrawable::drawContents(stream);
  }
  std::vector<bool> met;
};

// An Escape typed while the picture is drawn stops it where it got to (the
// box stays undrawn); a turn draws whole and leaves the key typed.
TEST_F(QorGsViewerTest, AnEscapeTypedStopsAPictureButNotATurn)
{
  auto viewer = std::make_unique<QorGsViewer>(80, 60, nullptr);
  ASSERT_TRUE(viewer->createViews());
  auto* drawable = new BreakMeetingDrawable({mBox});
  viewer->setDrawable(drawable);
  viewer->initialize({}, 8, 2, false, true);
  const struct {
    const char* name;
    std::function<void(QorGsViewer&)> act;
    bool stops;
  } cases[] = {
      {"a turn", [](QorGsViewer& v) { v.setViewDirection(2); }, false},
      {"a picture",
       [](QorGsViewer& v) {
         // The view is up to date after the case before; without invalidating it the update would
         // have nothing to draw.
         v.mainView()->invalidate();
         v.mainView()->update();
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawable->met.clear();
    // Posted, not sent: the key waits in the queue, where drawing can come upon it.
    PostMessage(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
    c.act(*viewer);
    ASSERT_FALSE(drawable->met.empty()) << "drew";
    // One action may draw several times, so the last draw is the one that tells how the picture
    // ended.
    EXPECT_EQ(drawable->met.back(), c.stops);
    const KyGsRaster& picture = viewer->mainView()->picture();
    // (40, 30) is the middle of 80 by 60. It shows the background exactly when the drawing was
    // stopped before the box.
    EXPECT_EQ(picture.at(40, 30) == viewer->background(), c.stops) << "the box in the middle";
    MSG key;
    // A stopped picture has used up the key, while a turn leaves it in the queue. PM_REMOVE takes
    // it out, so it cannot reach the next test.
    EXPECT_EQ(PeekMessage(&key, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE) != 0, !c.stops);
  }
}

// A changed background colour is taken once and told with code 7.
TEST_F(QorGsViewerTest, ANewBackgroundIsTakenOnceAndTold)
{
  const auto viewer = windowed();
  // Drops the codes sent while the window was made, so the check at the end sees those of the
  // colour change alone.
  mOwner.codes.clear();
  EXPECT_FALSE(viewer->refreshBackground()) << "unchanged";
  const KyEdColorSettings light{0x808080, 0x404040};
  kyedSetCurrentColors(&light);
  EXPECT_TRUE(viewer->refreshBackground());
  EXPECT_EQ(viewer->background(), 0x808080u) << "the model's, as the drawing shows model space";
  // The colour is taken already, so a second call reports no change and sends no further code.
  EXPECT_FALSE(viewer->refreshBackground());
  EXPECT_EQ(mOwner.codes, std::vector<int>{7});
}

// Layers hidden when the viewer was made are hidden again when it goes.
TEST_F(QorGsViewerTest, ClosingTheViewerGivesHiddenLayersTheirStatesBack)
{
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  KyDbObjectId hidden;
  {
    // The guard is held for this block alone, so the table is closed again before the viewer is
    // made and looks at the layers.
    KyDbOpenGuard<KyDbLayerTable> table(db->layerTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName("Hidden");
    record->setIsOff(true);
    record->setIsFrozen(true);
    ASSERT_EQ(table->add(std::move(record), hidden), Kymo::eOk);
  }
  {
    const auto viewer = offScreen();
    // Declared after the viewer, so it goes first at the end of the block: the layer is closed by
    // the time the viewer's destruction writes its states back.
    KyDbOpenGuard<KyDbLayerTableRecord> layer(hidden, KyDbOpenMode::eForWrite);
    layer->setIsOff(false);
    layer->setIsFrozen(false);
  }
  // Opened afresh once the viewer has gone, to read what its end left in the drawing.
  KyDbOpenGuard<KyDbLayerTableRecord> layer(hidden, KyDbOpenMode::eForRead);
  EXPECT_TRUE(layer->isOff());
  EXPECT_TRUE(layer->isFrozen());
}

// A drag holds the document nobody holds and lets it go at its end; one a
// command holds stays as the command has it.
TEST_F(QorGsViewerTest, ADragHoldsTheDocumentOnlyWhileItLasts)
{
  const auto viewer = windowed();
  viewer->setDrawable(new QorGsTestDrawable({mBox}));
  viewer->syncViews();
  viewer->setInteractive(true);
  EXPECT_EQ(mDocument->lockMode(), KyAp::kWrite);
  EXPECT_TRUE(viewer->mainView()->isInteractive());
  viewer->setInteractive(false);
  EXPECT_EQ(mDocument->lockMode(), KyAp::kNotLocked);
  EXPECT_FALSE(viewer->mainView()->isInteractive());
  // Stands in for a running command that holds the document. The drag that follows must neither
  // raise this lock nor let it go at its end.
  ASSERT_EQ(kyDocManagerPtr()->lockDocument(mDocument, KyAp::kRead), Kymo::eOk);
  viewer->setInteractive(true);
  viewer->setInteractive(false);
  EXPECT_EQ(mDocument->lockMode(), KyAp::kRead);
  // Pairs with the lock taken above, so the document is free when the fixture is taken down.
  EXPECT_EQ(kyDocManagerPtr()->unlockDocument(mDocument), Kymo::eOk);
}

// What the drawable shows is passed on to it; without one nothing happens.
TEST_F(QorGsViewerTest, DrawableSettingsGoThroughToTheDrawable)
{
  // Without a drawable the four calls below have nothing to pass on to and must return without
  // reaching through a null pointer.
  QorGsViewer bare(10, 10, nullptr);
  bare.setDrawableViewVector({1, 0, 0});
  bare.invalidateExtents();
  bare.recomputeExtents();
  bare.setSkipHiddenLayers(true);
  EXPECT_EQ(bare.drawable(), nullptr);
  const auto viewer = offScreen();
  const QorGsDrawable& drawable = *viewer->drawable();
  KyDbExtents extents;
  viewer->invalidateExtents();
  // After invalidating, getExtents reports failure instead of handing out old values, until they
  // are computed again.
  EXPECT_FALSE(drawable.getExtents(extents));
  viewer->recomputeExtents();
  ASSERT_TRUE(drawable.getExtents(extents));
  EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, 4, 1e-6) << "the box's width";
  viewer->setDrawableViewVector({1, 0, 0});
  EXPECT_TRUE(drawable.viewVector().isEqualTo({1, 0, 0}));
  viewer->setSkipHiddenLayers(true);
  EXPECT_EQ(drawable.skipHiddenLayers(), 1);
}

// The viewer's camera goes into the current viewport and comes back from
// the drawing, its direction named again.
TEST_F(QorGsViewerTest, TheCameraGoesToTheCurrentViewportAndBack)
{
  const auto viewer = windowed();
  viewer->setDrawable(new QorGsTestDrawable({mBox}));
  // Direction 10 looks from {1, 1, 1}, a preset, so the viewer can find its number again from the
  // camera alone.
  viewer->initialize({}, 10, 0, false, true);
  const KyGePoint3d position = viewer->mainView()->position();
  viewer->applyToHostViewport(false);
  // Turns the viewer away in between; otherwise the check below would pass even if nothing came
  // back from the drawing.
  viewer->setViewDirection(2);
  mOwner.codes.clear();
  viewer->setViewFromDatabase(hostApplicationServices()->workingDatabase(), false);
  EXPECT_TRUE(viewer->mainView()->position().isEqualTo(position, KyGeTol(1e-9, 1e-9)));
  // The drawing holds a camera, not the viewer's number, so 10 shows that the direction was worked
  // out again from the sight.
  EXPECT_EQ(viewer->viewDirection(), 10);
  EXPECT_TRUE(viewer->drawable()->viewVector().isCodirectionalTo({1, 1, 1}));
  EXPECT_EQ(mOwner.codes, (std::vector<int>{7, 1, 4, 5}));
}

} // namespace
