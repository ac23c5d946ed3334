// QorEdJigsTest.cpp - placing and turning: dragged samples previewed, a typed
// angle, Enter keeping the rotation, ortho turning to quarter turns, flips,
// and the keywords that turn the placed reference or end the placing.
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyEdJig.h"
#include "KyEdSysVar.h"
#include "KyEdTestInput.h"
#include "QorDbMassElem.h"
#include "QorEdJigs.h"
#include "QorVerbixModuleTest.h"

namespace {

// Runs the placing and turning jigs against scripted input and checks the element or block
// reference they leave behind. The objects are held by the tests and not added to a drawing; the
// jigs get a bare pointer and change the object directly. A script line starting with "drag"
// supplies cursor samples, and the lines after it are typed answers or keywords. Ortho mode and
// the list of previews outlast a single jig, so the fixture clears the previews before each test
// and switches ortho off after it.
class QorEdJigsTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    kyDocManagerPtr()->newDocument();
    kyedClearJigPreviews();
    mOutput.take();
  }
  void TearDown() override
  {
    setOrtho(0);
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
  static void setOrtho(int on)
  {
    // The value is zeroed first, then the type code and the matching short member are set
    // together; a code that doesn't fit the member filled would make the variable be read wrongly.
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = short(on);
    kyedSetVar("ORTHOMODE", &value);
  }
};

TEST_F(QorEdJigsTest, ADragPreviewsEachSampleThenATypedAngleTurns)
{
  auto element = QorDbMassElem::create(0);
  ASSERT_TRUE(element);
  // The first two lines answer the placing, the drag and then the point 4,5; the third answers the
  // rotation in degrees, so 30 becomes pi/6.
  KyEdTestLines input({"drag 1,1 2,2 2,2 3,1", "4,5", "30"});
  EXPECT_TRUE(qorLocateAndRotateGeo(element.get(), false));
  EXPECT_EQ(element->location(), KyGePoint3d(4, 5, 0));
  EXPECT_NEAR(element->rotation(), std::numbers::pi / 6, 1e-9);
  std::vector<std::string> samples;
  for (const KyEdJigPreview& p : kyedJigPreviews())
    samples.push_back(p.sample);
  // Typed answers are previewed like dragged samples, so the list ends with the point and the
  // angle.
  EXPECT_EQ(samples, (std::vector<std::string>{"1,1", "2,2", "3,1", "4,5", "30"}))
      << "the repeated sample changes nothing and draws nothing";
}

// The base point is 4,5. The answer 5,6 lies at 45 degrees, halfway between two quarter turns, and
// ortho takes it up to 90. The answer 6,5.2 lies at about 6 degrees and goes to 0. A typed angle
// and Enter aren't snapped.
TEST_F(QorEdJigsTest, TurningSnapsToQuarterTurnsOnlyUnderOrtho)
{
  const struct {
    const char* name;
    int ortho;
    const char* answer;
    double want;
  } cases[] = {
      {"pointFree", 0, "5,6", std::numbers::pi / 4},
      {"pointOrtho", 1, "5,6", std::numbers::pi / 2},
      {"pointOrthoNearEast", 1, "6,5.2", 0},
      {"typedOrtho", 1, "30", std::numbers::pi / 6},
      {"enterKeeps", 1, "", 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setOrtho(c.ortho);
    auto element = QorDbMassElem::create(0);
    element->setLocation({4, 5, 0});
    element->setRotation(0.25);
    KyEdTestLines input({c.answer});
    QorEdGeoRotateJig jig(element.get(), {4, 5, 0});
    EXPECT_EQ(jig.drag(), KyEdJig::kNormal);
    EXPECT_NEAR(element->rotation(), c.want, 1e-9);
  }
}

TEST_F(QorEdJigsTest, EnterAfterDraggingTurnsBackToTheStartingRotation)
{
  auto element = QorDbMassElem::create(0);
  element->setLocation({4, 5, 0});
  element->setRotation(0.25);
  // The drag has already turned the element to 45 degrees for its preview, so Enter must put 0.25
  // back and not simply stop.
  KyEdTestLines input({"drag 5,6", ""});
  QorEdGeoRotateJig jig(element.get(), {4, 5, 0});
  EXPECT_EQ(jig.drag(), KyEdJig::kNormal);
  EXPECT_NEAR(element->rotation(), 0.25, 1e-9);
}

TEST_F(QorEdJigsTest, OrthoGovernsPlacingAnElementOnlyWhenAllowed)
{
  constexpr int kOrtho = KyEdJig::kGovernedByOrthoMode;
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    auto element = QorDbMassElem::create(0);
    KyEdTestLines input({"2,3"});
    QorEdGeoLocateJig jig(element.get());
    jig.setOrthoAllowed(allowed);
    EXPECT_EQ(jig.drag(), KyEdJig::kNormal);
    // The whole set of flags is compared, so an extra control would fail as well as a missing
    // ortho flag.
    EXPECT_EQ(jig.userInputControls(), KyEdJig::kAccept3dCoordinates | (allowed ? kOrtho : 0));
  }
  // A block reference is placed under ortho whatever it was told.
  auto ref = std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), KyDbObjectId());
  KyEdTestLines input({"2,3"});
  QorEdBlocRefLocateJig jig(ref.get());
  jig.setOrthoAllowed(false);
  EXPECT_EQ(jig.drag(), KyEdJig::kNormal);
  EXPECT_EQ(jig.userInputControls(), KyEdJig::kAccept3dCoordinates | kOrtho);
}

TEST_F(QorEdJigsTest, TheRotatePromptShowsTheAngleItStartsFrom)
{
  auto element = QorDbMassElem::create(0);
  element->setRotation(std::numbers::pi / 2);
  QorEdGeoRotateJig jig(element.get(), {});
  EXPECT_EQ(jig.dispPrompt(), "\nRotation <90>: ");
  // A null prompt leaves nothing at all, not even the default angle in its brackets.
  jig.setPromptWithDefault(nullptr);
  EXPECT_EQ(jig.dispPrompt(), "");
}

// Turned by 30 degrees, the x axis is (c, s) and the y axis (-s, c). Xflip negates the y parts,
// giving (c, -s) and (-s, -c); Yflip negates the x parts, giving (-c, s) and (s, c). The two
// keywords end the drag with statuses 1 and 2.
TEST_F(QorEdJigsTest, AFlipMirrorsTheReferenceAndEndsThePlacing)
{
  // A reference turned by 30 degrees, mirrored about the line through its
  // position: horizontal for "Xflip", vertical for "Yflip".
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  const struct {
    const char* keyword;
    KyEdJig::DragStatus status;
    KyGeVector3d xAxis, yAxis;
  } cases[] = {
      {"Xflip", KyEdJig::DragStatus(1), {c, -s, 0}, {-s, -c, 0}},
      {"Yflip", KyEdJig::DragStatus(2), {-c, s, 0}, {s, c, 0}},
  };
  for (const auto& f : cases) {
    SCOPED_TRACE(f.keyword);
    auto ref = std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), KyDbObjectId());
    ref->setRotation(std::numbers::pi / 6);
    KyEdTestLines input({"drag 2,3", f.keyword});
    {
      QorEdBlocRefLocateJig jig(ref.get());
      jig.setFlipKeywords(true);
      EXPECT_EQ(jig.drag(), f.status);
    }
    // The keyword carries no point, so the reference stays where the last dragged sample put it.
    EXPECT_TRUE(ref->position().isEqualTo(KyGePoint3d(2, 3, 0)));
    // Transformed vectors ignore the position and show the mirroring, which the rotation angle
    // alone couldn't.
    KyGeVector3d xAxis = KyGeVector3d::kXAxis, yAxis = KyGeVector3d::kYAxis;
    xAxis.transformBy(ref->blockTransform());
    yAxis.transformBy(ref->blockTransform());
    EXPECT_TRUE(xAxis.isEqualTo(f.xAxis)) << xAxis.x << ", " << xAxis.y;
    EXPECT_TRUE(yAxis.isEqualTo(f.yAxis)) << yAxis.x << ", " << yAxis.y;
  }
  auto flipped = std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), KyDbObjectId());
  KyEdTestLines input({"drag 2,3", "Xflip"});
  // A flip ends the placing without a rotation and gives false, while a point followed by an angle
  // gives true.
  EXPECT_FALSE(qorLocateAndRotateBlockRef(flipped.get(), false, true));

  auto turned = std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), KyDbObjectId());
  KyEdTestLines more({"1,1", "90"});
  EXPECT_TRUE(qorLocateAndRotateBlockRef(turned.get(), false, false));
  EXPECT_EQ(turned->position(), KyGePoint3d(1, 1, 0));
  EXPECT_NEAR(turned->rotation(), std::numbers::pi / 2, 1e-9);
}

TEST_F(QorEdJigsTest, RotateTurnsThePlacedReferenceAndBasePointEndsThePlacing)
{
  auto ref = std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), KyDbObjectId());
  // One script feeds both jigs: the first takes the drag, Rotate and 45, and the second is left
  // with Base_point. Adding or dropping an answer shifts everything after it.
  KyEdTestLines input({"drag 2,3", "Rotate", "45", "Base_point"});
  QorEdBlocRefLocateJig jig(ref.get());
  EXPECT_EQ(jig.drag(), KyEdJig::DragStatus(3));
  // The same jig object must be dragged again, since it remembers that Rotate was chosen and keeps
  // the position 2,3 from the first drag.
  EXPECT_EQ(jig.drag(), KyEdJig::kNormal) << "the next drag reads an angle";
  EXPECT_TRUE(ref->position().isEqualTo(KyGePoint3d(2, 3, 0)));
  EXPECT_NEAR(ref->rotation(), std::numbers::pi / 4, 1e-9);

  auto moved = std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 0, 0), KyDbObjectId());
  QorEdBlocRefLocateJig placing(moved.get());
  EXPECT_EQ(placing.drag(), KyEdJig::DragStatus(4));
  EXPECT_EQ(moved->position(), KyGePoint3d(0, 0, 0));
}

} // namespace
