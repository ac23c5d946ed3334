// QorCameraTest.cpp - cameras: lens and field-of-view clamps, targets, names
// kept unique against the views, the view each camera drives, filing, the
// glyph and its grips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGiRecorder.h"
#include "KyRxClass.h"
#include "KyRxDictionary.h"
#include "QorAppEditorServices.h"
#include "QorClassificationTestEnv.h"
#include "QorCoreServices.h"
#include "QorDbCamera.h"
#include "QorDbDispRepCamera.h"
#include "QorDict.h"
#include "QorScaleInfo.h"
#include "QorStreamKyGi.h"
#include "QorStreamKymo.h"

namespace {

// Checks a camera as a bare object, as an entity filed in a test drawing, and through the
// representation that draws its glyph and moves its grips. Tests that need a drawing append a
// camera, which closes it, and reopen it by id, because unique names and the driven view are
// settled at the close and not in the setters. Plain value rules and filing use cameras on the
// stack. What is drawn is checked by pushing the camera on a recording stream, drawing the
// representation and popping the camera again, then comparing counts, colours or texts with exact
// expectations.
const double kDefaultAngle = 2 * std::atan(0.5);

// The base fixture supplies the drawing mDb and append(), which takes ownership of the entity and
// returns its id. The parameterised fixtures below derive from this one, so their tests can use
// the same helpers.
class QorCameraTest : public QorClassificationTest {
protected:
  /// A camera of the drawing at the eye looking at the target, closed once.
  KyDbObjectId addCamera(const KyGePoint3d& eye, const KyGePoint3d& target,
                         const std::string& name = {})
  {
    auto camera = std::make_unique<QorDbCamera>();
    // The eye has to be set before the target. Distance and direction are measured from the eye,
    // and moving the eye later carries the target along: a target of (10, 5, 0) set from the
    // origin and then an eye moved to (0, 5, 0) would leave the target at (10, 10, 0).
    camera->setLocation(eye);
    EXPECT_EQ(camera->setTarget(target), Kymo::eOk);
    // setName refuses an empty name, so no name means the call is skipped and the camera is left
    // to get a numbered one at its close, such as "Camera01".
    if (!name.empty()) {
      EXPECT_EQ(camera->setName(name), Kymo::eOk);
    }
    return append(std::move(camera));
  }

  // Reads the name through a fresh open, so a write guard on the same camera must have gone out of
  // scope before the name settled at the close can be seen. A failed open gives an empty string,
  // which then fails the comparison instead of dereferencing null.
  std::string nameOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbCamera> camera(id, KyDbOpenMode::eForRead);
    return camera ? camera->name() : std::string();
  }
};

// byAngle chooses the setter that receives value: an angle in radians when true, a lens length
// when false. lens is the length expected afterwards, once the range has been applied.
struct LensCase {
  const char* name;
  bool byAngle;
  double value;
  double lens;
};

class QorCameraLensTest : public QorCameraTest, public ::testing::WithParamInterface<LensCase> {};

TEST_P(QorCameraLensTest, LensAndFieldOfViewClampToTheLensRange)
{
  QorDbCamera camera;
  const LensCase& c = GetParam();
  // Both setters report success even when they clamp, so a caller learns of the clamp only by
  // reading the value back. The lens length is read in either case, which also checks the
  // conversion from angle to lens.
  EXPECT_EQ(c.byAngle ? camera.setFieldOfView(c.value) : camera.setLensLength(c.value), Kymo::eOk);
  EXPECT_NEAR(camera.lensLength(), c.lens, 1e-9);
}

// The range is 8 to 500: a lens of 4 is raised to 8 and one of 1000 is cut to 500. Angles run the
// other way, so 3.0 radians gives the shortest lens and 0 the longest. A negative angle ends at 8,
// the opposite end from 0, so the two can't share one "not positive" branch.
INSTANTIATE_TEST_SUITE_P(Values, QorCameraLensTest,
                         ::testing::Values(LensCase{"ShortLens", false, 4, 8},
                                           LensCase{"LongLens", false, 1000, 500},
                                           LensCase{"FiftyLens", false, 50, 50},
                                           LensCase{"DefaultAngle", true, kDefaultAngle, 35},
                                           LensCase{"NoAngle", true, 0, 500},
                                           LensCase{"NegativeAngle", true, -0.5, 8},
                                           LensCase{"WideAngle", true, 3.0, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCameraTest, ANewCameraLooksTenAheadThroughAThirtyFiveLensAsAGlyph)
{
  QorDbCamera camera;
  EXPECT_NEAR(camera.fieldOfView(), kDefaultAngle, 1e-12);
  EXPECT_EQ(camera.targetDistance(), 10.0);
  // The target follows from the eye, the x direction and the distance: the origin plus 10 along
  // the x axis gives (10, 0, 0).
  EXPECT_TRUE(camera.target().isEqualTo(KyGePoint3d(10, 0, 0)));
  EXPECT_TRUE(camera.isGlyphOnly());
  EXPECT_TRUE(camera.name().empty());
  EXPECT_FALSE(camera.hasOptions());
}

TEST_F(QorCameraTest, ATargetTurnsTheCameraButNotOneAtTheEye)
{
  QorDbCamera camera;
  camera.setLocation(KyGePoint3d(1, 1, 0));
  // A target at the eye gives no direction to turn to, so it is refused and the distance keeps its
  // earlier 10.
  EXPECT_EQ(camera.setTarget(KyGePoint3d(1, 1, 0)), Kymo::eInvalidInput);
  EXPECT_EQ(camera.targetDistance(), 10.0);
  // From (1, 1, 0) the offset is (0, 20, 0), so one call sets both the direction, along y, and the
  // distance, 20.
  ASSERT_EQ(camera.setTarget(KyGePoint3d(1, 21, 0)), Kymo::eOk);
  EXPECT_TRUE(camera.xDirection().isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_NEAR(camera.targetDistance(), 20.0, 1e-12);
  EXPECT_EQ(camera.setTargetDistance(0.0), Kymo::eInvalidInput);
  EXPECT_EQ(camera.setTargetDistance(-3.0), Kymo::eInvalidInput);
}

TEST_F(QorCameraTest, NamesAreNeverEmptyNorLongerThan255)
{
  QorDbCamera camera;
  EXPECT_EQ(camera.setName(""), Kymo::eInvalidInput);
  // The limit is inclusive: 255 characters pass and 256 are refused. The name read at the end is
  // still the row of a's, so a refused name leaves the earlier one in place.
  EXPECT_EQ(camera.setName(std::string(255, 'a')), Kymo::eOk);
  EXPECT_EQ(camera.setName(std::string(256, 'b')), Kymo::eStringTooLong);
  EXPECT_EQ(camera.name(), std::string(255, 'a'));
}

TEST_F(QorCameraTest, FurtherValuesRefuseTheirCurrentValueAndOutOfRangeOnes)
{
  QorImpCamera camera;
  // 25 is refused because a new camera already holds it, and 0 because it is out of range. Callers
  // therefore can't take eInvalidInput from this setter to mean a bad value. The mode differs:
  // setting the 0 it already holds succeeds.
  EXPECT_EQ(camera.setFirstCount(25), Kymo::eInvalidInput);
  EXPECT_EQ(camera.setFirstCount(0), Kymo::eInvalidInput);
  EXPECT_EQ(camera.setSecondCount(6), Kymo::eOk);
  EXPECT_EQ(camera.setMode(6), Kymo::eInvalidInput);
  EXPECT_EQ(camera.setMode(0), Kymo::eOk) << "an equal mode is stored";
  // A default point is the origin, which the camera already holds, so this is refused as unchanged
  // and not as out of range.
  EXPECT_EQ(camera.setFirstPoint(KyGePoint3d()), Kymo::eInvalidInput);
  EXPECT_EQ(camera.setFirstPoint(KyGePoint3d(1, 2, 3)), Kymo::eOk);
  EXPECT_EQ(camera.setDisplayWord(3), Kymo::eInvalidInput);
  EXPECT_EQ(camera.setDisplayWord(4), Kymo::eInvalidInput);
  // The option word holds flags 0 to 4, so 32, which is 1 << 5, and flag 5 are both refused.
  // Setting flag 4 gives 1 << 4 = 16, and setting it again still succeeds, unlike setting an equal
  // count or point.
  EXPECT_EQ(camera.setOptionWord(32), Kymo::eInvalidInput);
  EXPECT_EQ(camera.setOptionFlag(5, true), Kymo::eInvalidInput);
  EXPECT_EQ(camera.setOptionFlag(4, true), Kymo::eOk);
  EXPECT_EQ(camera.setOptionFlag(4, true), Kymo::eOk) << "an unchanged bit";
  EXPECT_EQ(camera.optionWord(), 16);
  EXPECT_TRUE(camera.optionFlag(4));
  EXPECT_FALSE(camera.optionFlag(0));
  // Glyph-only is the lowest bit of the display word: a new camera holds 3, clearing the bit
  // leaves 2 and setting it gives 3 again. The other bit must survive both changes.
  ASSERT_EQ(camera.setGlyphOnly(false), Kymo::eOk);
  EXPECT_EQ(camera.displayWord(), 2);
  ASSERT_EQ(camera.setGlyphOnly(true), Kymo::eOk);
  EXPECT_TRUE(camera.isGlyphOnly());
  EXPECT_EQ(camera.displayWord(), 3);
}

TEST_F(QorCameraTest, NoNameIsMadeOutsideADrawing)
{
  std::string name = "kept";
  // Without a database there are no views to compare with, so the function returns false and must
  // leave the caller's string as it was.
  EXPECT_FALSE(qorMakeUniqueCameraName(nullptr, name));
  EXPECT_EQ(name, "kept");
  QorDbCamera camera;
  EXPECT_EQ(camera.ensureUniqueName(), Kymo::eNoDatabase);
  EXPECT_EQ(camera.syncView(), Kymo::eNoDatabase);
}

TEST_F(QorCameraTest, NamesStayUniqueAgainstTheViewsOfTheDrawing)
{
  const KyDbObjectId first = addCamera({0, 0, 0}, {10, 0, 0});
  EXPECT_EQ(nameOf(first), "Camera01");
  // The clash is found without regard to letter case, and the whole name is replaced by the next
  // free numbered one, so nothing of the spelling "camera01" remains.
  const KyDbObjectId twin = addCamera({0, 5, 0}, {10, 5, 0}, "camera01");
  EXPECT_EQ(nameOf(twin), "Camera02") << "a name taken by another camera, letter case aside";
  const KyDbObjectId own = addCamera({0, 9, 0}, {10, 9, 0}, "Entrance");
  EXPECT_EQ(nameOf(own), "Entrance");
  {
    // The setter stores the clashing name unchecked; the close at the end of this block resolves
    // it. Camera01 and Camera02 are taken by then, so the camera becomes Camera03 and doesn't go
    // back to "Entrance".
    KyDbOpenGuard<QorDbCamera> camera(own, KyDbOpenMode::eForWrite);
    camera->setName("CAMERA02");
  }
  EXPECT_EQ(nameOf(own), "Camera03") << "a rename is checked at the next close";
}

// Only the drawing's model space counts, whatever the letter case of its
// name; a camera of no block is in none.
TEST_F(QorCameraTest, ACameraKnowsWhetherItStandsInModelSpace)
{
  KyDbObjectId views;
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(mDb.blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName("Views");
    ASSERT_EQ(blocks->add(std::move(block), views), Kymo::eOk);
  }
  // Appends a new camera to the given block and asks it after its close, so the answer comes from
  // the block that owns it and not from anything set on the camera.
  const auto inModelSpace = [&](KyDbObjectId block) {
    KyDbOpenGuard<QorDbCamera> camera(append(std::make_unique<QorDbCamera>(), block),
                                      KyDbOpenMode::eForRead);
    return camera && camera->isInModelSpace();
  };
  EXPECT_TRUE(inModelSpace(mDb.modelSpaceId()));
  EXPECT_FALSE(inModelSpace(mDb.paperSpaceId()));
  EXPECT_FALSE(inModelSpace(views));
  EXPECT_FALSE(QorDbCamera().isInModelSpace());
}

TEST_F(QorCameraTest, TheViewFollowsTheCameraAndItsErasure)
{
  const KyDbObjectId id = addCamera({0, 0, 0}, {10, 0, 0}, "Hall");
  KyDbObjectId viewId;
  {
    KyDbOpenGuard<QorDbCamera> camera(id, KyDbOpenMode::eForWrite);
    // The view already exists here because the first close made it. Its id is kept to show that
    // the later move and rename update this same record and don't make another.
    viewId = camera->viewId();
    ASSERT_FALSE(viewId.isNull());
    camera->setLocation(KyGePoint3d(0, 0, 5));
  }
  {
    KyDbOpenGuard<KyDbViewTableRecord> view(viewId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getName(), "Hall");
    // Raising the eye by 5 keeps direction and distance, so the target rises from (10, 0, 0) to
    // (10, 0, 5). The view direction runs from target to eye: (0, 0, 5) - (10, 0, 5) = (-10, 0,
    // 0).
    EXPECT_TRUE(view->target().isEqualTo(KyGePoint3d(10, 0, 5))) << "moving the camera moves it";
    EXPECT_TRUE(view->viewDirection().isEqualTo(KyGeVector3d(-10, 0, 0)));
  }
  {
    KyDbOpenGuard<QorDbCamera> camera(id, KyDbOpenMode::eForWrite);
    camera->setName("Lobby");
  }
  {
    KyDbOpenGuard<KyDbViewTableRecord> view(viewId, KyDbOpenMode::eForRead);
    EXPECT_EQ(view->getName(), "Lobby");
  }
  for (const bool erasing : {true, false}) {
    {
      // The third argument lets the guard open an erased camera. The second pass needs it, since
      // the first pass has erased the camera that is now to be restored along with its view.
      KyDbOpenGuard<QorDbCamera> camera(id, KyDbOpenMode::eForWrite, true);
      ASSERT_EQ(camera->erase(erasing), Kymo::eOk);
    }
    EXPECT_EQ(viewId.isErased(), erasing);
  }
}

TEST_F(QorCameraTest, NativeFilingKeepsTheValuesAndClampsALensReadFromOutside)
{
  QorImpCamera source;
  source.setName("Gate");
  // The values differ from those of a new camera, for instance 12 against a distance of 10 and
  // mode 4 against 0, so a field skipped in writing or reading would show up as its default.
  source.setTargetDistance(12.0);
  source.setSecondCount(9);
  source.setFirstPoint(KyGePoint3d(1, 2, 3));
  source.setOptionFlag(1, true);
  source.setMode(4);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
  QorImpCamera read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.name(), "Gate");
  EXPECT_EQ(read.targetDistance(), 12.0);
  EXPECT_EQ(read.secondCount(), 9);
  EXPECT_TRUE(read.firstPoint().isEqualTo(KyGePoint3d(1, 2, 3)));
  EXPECT_TRUE(read.optionFlag(1));
  EXPECT_EQ(read.mode(), 4);

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.dxfOutFields(&dxf), Kymo::eOk);
  // Writing leaves the filer at its end, so it is rewound before the same filer is read. The
  // native filer above is instead built anew from the written buffer.
  dxf.rewind();
  QorImpCamera dxfRead;
  ASSERT_EQ(dxfRead.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_EQ(dxfRead.name(), "Gate");
  EXPECT_EQ(dxfRead.secondCount(), 9);
  EXPECT_TRUE(dxfRead.optionFlag(1));
  EXPECT_EQ(dxfRead.mode(), 4);
  // Only the filer type differs from the copy above: DXF output of the implementation works for
  // copying and is refused for a file.
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(source.dxfOutFields(&file), Kymo::eNotImplemented);
}

// A copy takes every value the camera holds but its view, which the copy
// makes for itself; a change of units scales the distance and moves the points.
TEST_F(QorCameraTest, ACopyTakesEveryValueButTheViewAndScalingMovesThePoints)
{
  QorImpCamera source;
  source.setName("Gate");
  source.setLensLength(50);
  source.setTargetDistance(12.0);
  source.setGlyphOnly(false);
  source.setOptionFlag(2, true);
  // The ids are made from bare handles with no objects behind them, so the copy has to carry the
  // references over without opening them.
  source.setFirstObjectId(KyDbObjectId(1, KyDbHandle(0x21)));
  source.setSecondObjectId(KyDbObjectId(1, KyDbHandle(0x22)));
  source.setFirstPoint(KyGePoint3d(1, 2, 3));
  source.setSecondPoint(KyGePoint3d(4, 5, 6));
  source.setMode(4);
  source.setFirstCount(7);
  source.setSecondCount(9);
  source.setViewId(KyDbObjectId(1, KyDbHandle(0x23)));
  QorImpCamera copy;
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  EXPECT_EQ(copy.name(), "Gate");
  EXPECT_EQ(copy.lensLength(), 50.0);
  EXPECT_EQ(copy.targetDistance(), 12.0);
  EXPECT_FALSE(copy.isGlyphOnly());
  // Flag 2 alone is set, so the word is 1 << 2 = 4.
  EXPECT_EQ(copy.optionWord(), 4);
  EXPECT_EQ(copy.firstObjectId(), source.firstObjectId());
  EXPECT_EQ(copy.secondObjectId(), source.secondObjectId());
  EXPECT_TRUE(copy.firstPoint().isEqualTo(KyGePoint3d(1, 2, 3)));
  EXPECT_TRUE(copy.secondPoint().isEqualTo(KyGePoint3d(4, 5, 6)));
  EXPECT_EQ(copy.mode(), 4);
  EXPECT_EQ(copy.firstCount(), 7);
  EXPECT_EQ(copy.secondCount(), 9);
  EXPECT_TRUE(copy.viewId().isNull());

  // Doubling takes the distance from 12 to 24 and the first point from (1, 2, 3) to (2, 4, 6).
  ASSERT_EQ(copy.scaleBy(QorScaleInfo(2.0)), Kymo::eOk);
  EXPECT_DOUBLE_EQ(copy.targetDistance(), 24.0);
  EXPECT_TRUE(copy.firstPoint().isEqualTo(KyGePoint3d(2, 4, 6)));
  EXPECT_TRUE(copy.secondPoint().isEqualTo(KyGePoint3d(8, 10, 12)));
  EXPECT_EQ(copy.lensLength(), 50.0) << "the lens is no length of the drawing";
}

TEST_F(QorCameraTest, ARecordWithANonPositiveTargetDistanceIsRefused)
{
  QorImpCamera source;
  source.setName("Kept");
  source.setTargetDistance(12.5);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.qdfOutFields(&out), Kymo::eOk);
  std::vector<std::uint8_t> bytes = out.buffer();
  const double good = 12.5, bad = -1.0;
  // Finds the eight bytes of 12.5 in the filed record and overwrites them with -1.0. Both are
  // doubles, so the fields after them keep their places and only the distance is damaged. The
  // assertion stops the test before a write past the end if the distance is no longer stored in
  // this form.
  const auto at =
      std::search(bytes.begin(), bytes.end(), reinterpret_cast<const std::uint8_t*>(&good),
                  reinterpret_cast<const std::uint8_t*>(&good) + sizeof good);
  ASSERT_NE(at, bytes.end());
  std::memcpy(&*at, &bad, sizeof bad);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, bytes);
  QorImpCamera read;
  // The reader starts with a name of its own because the record's name, "Kept", is valid. A reader
  // that stored fields as they arrived could take it before reaching the bad distance, so all
  // values must be checked before any is assigned.
  read.setName("Before");
  EXPECT_EQ(read.qdfInFields(&in), Kymo::eInvalidInput);
  EXPECT_EQ(read.name(), "Before") << "nothing of the damaged record is taken";
  EXPECT_EQ(read.targetDistance(), 10.0);
}

TEST_F(QorCameraTest, AClonedCameraMakesItsOwnView)
{
  const KyDbObjectId id = addCamera({0, 0, 0}, {10, 0, 0});
  KyDbOpenGuard<QorDbCamera> camera(id, KyDbOpenMode::eForRead);
  // The source must have a view first, otherwise the null ids expected below would prove nothing.
  ASSERT_FALSE(camera->viewId().isNull());
  for (const KyDb::FilerType type : {KyDb::kDeepCloneFiler, KyDb::kWblockCloneFiler}) {
    KyDbQdfMemoryFiler out(type, &mDb);
    ASSERT_EQ(camera->cameraImp()->qdfOutFields(&out), Kymo::eOk);
    KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
    QorImpCamera read;
    ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
    EXPECT_TRUE(read.viewId().isNull()) << type;
  }
  QorImpCamera copy;
  ASSERT_EQ(copy.copyFrom(camera->cameraImp()), Kymo::eOk);
  EXPECT_TRUE(copy.viewId().isNull());
  EXPECT_EQ(copy.name(), camera->name());
}

/// Counts what is drawn under each colour, seen from straight above.
class QorColourRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Every line counts as one under the colour current at the call. The overrides don't call the
  // base class, so the base's own handling of the primitive is skipped.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override
  {
    ++drawn[currentColorIndex()];
  }
  void polylinePrimitive(const KyGePoint3d*, std::uint32_t count, bool closed, int,
                         const KyGeVector3d*) override
  {
    // A polyline counts once however many points it has, so a four-sided outline adds 1 here where
    // four separate lines would add 4. This is what tells the plan glyph from the solid one.
    ++drawn[currentColorIndex()];
    outlines.push_back(closed ? -int(count) : int(count));
  }
  /// Each outline's point count, negative for one drawn closed.
  std::vector<int> outlines;
  // These three answers decide what the representation draws: the flat plan, the solid glyph or
  // nothing. The tests set them through the public fields before drawing.
  void viewDirection(KyGeVector3d& direction) const override { direction = looking; }
  bool isPerspective() const override { return perspective; }
  bool drawsAuxiliaryGraphics() const override { return auxiliary; }
  // An entry appears only when something is drawn in its colour, so comparing the whole map also
  // proves that no other colour was used.
  std::map<int, int> drawn;
  KyGeVector3d looking = KyGeVector3d::kZAxis;
  bool perspective = false;
  bool auxiliary = true;
};

TEST_F(QorCameraTest, InPlanEachPartOfTheGlyphDrawsUnderItsComponent)
{
  QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &mDb);
  ASSERT_TRUE(reps.isValid());
  KyDbObjectId repId;
  ASSERT_EQ(reps.setAt("QorDbDispRepCameraTest", std::make_unique<QorDbDispRepCamera>(), &repId),
            Kymo::eOk);
  { // the first close gives it its default properties
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForWrite);
  }
  KyDbObjectId propsId;
  {
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    propsId = rep->dispPropsId();
  }
  {
    KyDbOpenGuard<QorDbDispPropsCamera> props(propsId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(props);
    // Gives each component a colour of its own: body 11, field of view 12, target 13 and name 14.
    // No 14 is expected below because the recorder counts lines and polylines, not text.
    for (int i = 0; i < QorDbDispPropsCamera::kCount; ++i)
      props->componentAt(i)->setColorIndex(std::uint16_t(11 + i));
  }
  const KyDbObjectId id = addCamera({0, 0, 0}, {10, 0, 0});
  KyDbOpenGuard<QorDbCamera> camera(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
  std::vector<int> outlines;
  const auto drawnLooking = [&](const KyGeVector3d& towardsViewer, bool perspective = false,
                                bool auxiliary = true) {
    QorColourRecorder stream(&mDb);
    stream.looking = towardsViewer;
    stream.perspective = perspective;
    stream.auxiliary = auxiliary;
    stream.pushObject(camera.get());
    // draw returns 1 even where nothing is drawn, as in perspective, so the check for an empty
    // result has to look at the recorded map and not at the return value.
    EXPECT_EQ(rep->draw(&stream), 1);
    stream.popObject();
    outlines = stream.outlines;
    return stream.drawn;
  };
  // Body and field of view one outline each; the target marker and the line of sight.
  EXPECT_EQ(drawnLooking(KyGeVector3d::kZAxis), (std::map<int, int>{{11, 1}, {12, 1}, {13, 2}}));
  EXPECT_EQ(outlines, (std::vector<int>{5, 4, 4})) << "open outlines back at their start";
  std::string category, general;
  ASSERT_EQ(rep->getCategoryName(category), Kymo::eOk);
  ASSERT_EQ(QorDbDispRep::qorDispRepCategoryName(0, general), Kymo::eOk);
  EXPECT_EQ(category, general);
  // Seen at a slant: the body's twelve edges, the frame and its four rays, the
  // marker's square and four rays and the line of sight.
  EXPECT_EQ(drawnLooking(KyGeVector3d(-1, -1, 1)),
            (std::map<int, int>{{11, 12}, {12, 8}, {13, 9}}));
  EXPECT_EQ(drawnLooking(-KyGeVector3d::kZAxis), (std::map<int, int>{{11, 12}, {12, 8}, {13, 9}}))
      << "from below the glyph is no plan";
  EXPECT_TRUE(drawnLooking(KyGeVector3d::kZAxis, true).empty()) << "nothing in perspective";
  EXPECT_TRUE(drawnLooking(KyGeVector3d::kZAxis, false, false).empty())
      << "nothing where no auxiliary graphics are drawn";
}

/// The texts a camera's representation draws through a viewport looking along the direction.
std::vector<KyGiPrimitive> namesDrawn(KyDbDatabase& db, KyDbObjectId repId, KyDbObjectId id,
                                      const KyGeVector3d& direction, bool dragging = false)
{
  KyGiRecorder recorder(&db);
  KyGiViewParams view;
  view.direction = direction;
  // The up vector must not be parallel to the viewing direction or the view has no defined
  // rotation, so a view along z takes y as up.
  view.up =
      direction.isParallelTo(KyGeVector3d::kZAxis) ? KyGeVector3d::kYAxis : KyGeVector3d::kZAxis;
  recorder.setView(view);
  recorder.setDragging(dragging);
  recorder.begin(id);
  {
    KyDbOpenGuard<QorDbCamera> camera(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    QorStreamKyGi stream(&db, &recorder.viewportDraw());
    stream.pushObject(camera.get());
    EXPECT_EQ(rep->draw(&stream), 1);
    stream.popObject();
  }
  std::vector<KyGiPrimitive> texts;
  // The recorder also holds the lines of the glyph, so only the text primitives are passed on.
  for (const KyGiPrimitive& p : recorder.end().primitives)
    if (p.kind == KyGiPrimitiveKind::kText)
      texts.push_back(p);
  return texts;
}

TEST_F(QorCameraTest, TheNameStandsBesideTheEyeFacingTheViewer)
{
  QorDict reps("QOR_DISP_REPS", QorDbDispRep::desc(), nullptr, false, &mDb);
  ASSERT_TRUE(reps.isValid());
  KyDbObjectId repId;
  ASSERT_EQ(reps.setAt("QorDbDispRepCameraName", std::make_unique<QorDbDispRepCamera>(), &repId),
            Kymo::eOk);
  const KyDbObjectId id = addCamera({0, 0, 0}, {10, 0, 0}, "Main Hall");
  double size = 0;
  {
    KyDbOpenGuard<QorDbCamera> camera(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbDispRepCamera> rep(repId, KyDbOpenMode::eForRead);
    size = rep->glyphSize(*camera);
  }
  for (const KyGeVector3d& direction : {KyGeVector3d(0, 0, 1), KyGeVector3d(-1, -1, 1)}) {
    const auto texts = namesDrawn(mDb, repId, id, direction);
    ASSERT_EQ(texts.size(), 1u) << "one line, never wrapped";
    EXPECT_EQ(texts[0].text, "Main Hall");
    EXPECT_TRUE(texts[0].normal.isCodirectionalTo(direction)) << "faces the viewer";
    EXPECT_NEAR(texts[0].normal.dotProduct(texts[0].direction), 0.0, 1e-9);
    EXPECT_NEAR(texts[0].height, size, 1e-9);
    // The anchor is the same in both views, three quarters of the glyph size from the eye along
    // each axis. Only the plane of the text turns with the viewer, not its place.
    EXPECT_TRUE(
        texts[0].points.front().isEqualTo(KyGePoint3d(0.75 * size, 0.75 * size, 0.75 * size)));
  }
  EXPECT_TRUE(namesDrawn(mDb, repId, id, {0, 0, 1}, true).empty()) << "not while dragging";

  // The name takes the "Standard" style's shape, whatever style is current.
  {
    // The current style is still "Standard" here. It has to be changed before setTextstyle makes
    // "Wide" current, or the wrong style would be altered. The widths 0.75 and 2.0 then show which
    // style the text took.
    KyDbOpenGuard<KyDbTextStyleTableRecord> standard(mDb.textstyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(standard->setXScale(0.75), Kymo::eOk);
  }
  KyDbObjectId wide;
  {
    KyDbOpenGuard<KyDbSymbolTable> styles(mDb.textStyleTableId(), KyDbOpenMode::eForWrite);
    auto style = std::make_unique<KyDbTextStyleTableRecord>();
    style->setName("Wide");
    style->setXScale(2.0);
    ASSERT_EQ(styles->add(std::move(style), wide), Kymo::eOk);
  }
  ASSERT_EQ(mDb.setTextstyle(wide), Kymo::eOk);
  const auto texts = namesDrawn(mDb, repId, id, {0, 0, 1});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_DOUBLE_EQ(texts[0].widthFactor, 0.75);
}

} // namespace

/// Editor services whose current view is 200 units high.
class QorTallViewServices : public QorAppEditorServices {
public:
  KYRX_DECLARE_MEMBERS(QorTallViewServices)
  double viewSize() override { return 200.0; }
};

KYRX_DEFINE_MEMBERS(QorTallViewServices, QorAppEditorServices, 0, nullptr)

namespace {

TEST_F(QorCameraTest, ARelativeGlyphSizeIsAShareOfHalfTheViewHeight)
{
  // The class is registered once per process, so running the test again doesn't register it twice.
  // rxInit comes first because the hierarchy is built from the classes registered by then.
  static const bool registered = [] {
    QorTallViewServices::rxInit();
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)registered;
  kyrxServiceDictionary()->atPut(qorEditorServicesName(), new QorTallViewServices);
  struct Case {
    double setting, size;
  };
  // Half the view height is 100. A negative setting is a percentage of it, so -10 gives 10 and -50
  // gives 50; 0 falls back to 5 percent, giving 5; a positive setting such as 3 is the size
  // itself.
  for (const Case c : {Case{0, 5}, Case{-10, 10}, Case{-50, 50}, Case{3, 3}}) {
    QorDbDispPropsCamera props;
    ASSERT_EQ(props.setGlyphSize(c.setting), Kymo::eOk);
    EXPECT_DOUBLE_EQ(QorDbDispRepCamera::glyphSizeFor(&props), c.size) << c.setting;
  }
  EXPECT_DOUBLE_EQ(QorDbDispRepCamera::glyphSizeFor(nullptr), 5.0) << "no properties: the share";
  // The dictionary hands the service back and the test deletes it, so the 200 unit view doesn't
  // reach later tests.
  delete kyrxServiceDictionary()->remove(qorEditorServicesName());
}

TEST_F(QorCameraTest, DisplayPropertiesKeepTheGlyphSizeAndComponentsNatively)
{
  QorDbDispPropsCamera written;
  ASSERT_EQ(written.setGlyphSize(-10), Kymo::eOk);
  written.nameComponent()->setVisible(false);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(written.qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
  QorDbDispPropsCamera read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.glyphSize(), -10.0);
  EXPECT_FALSE(read.nameComponent()->isVisible());
  EXPECT_EQ(read.bodyComponent()->colorIndex(), 5);
  EXPECT_EQ(read.fieldOfViewComponent()->colorIndex(), 4);
  // A relative size depends on the current view, which this test doesn't set, so only its sign is
  // checked. The positive setting below is exact.
  EXPECT_EQ(QorDbDispRepCamera::glyphSizeFor(&written) > 0.0, true);
  ASSERT_EQ(written.setGlyphSize(3), Kymo::eOk);
  EXPECT_EQ(QorDbDispRepCamera::glyphSizeFor(&written), 3.0);
}

TEST_F(QorCameraTest, DisplayPropertiesListTheirComponentsInOrderAndGoThroughADxfCopy)
{
  QorDbDispPropsCamera written;
  ASSERT_EQ(written.setGlyphSize(7), Kymo::eOk);
  written.targetComponent()->setColorIndex(30);
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  // The order is relied on elsewhere: code that colours by index expects body, field of view,
  // target, name. The pointers are to the object's own components and not to copies, so changes
  // made through them take effect.
  written.getDispComponents(names, components);
  ASSERT_EQ(components.size(), 4u);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(components[0], written.bodyComponent());
  EXPECT_EQ(components[1], written.fieldOfViewComponent());
  EXPECT_EQ(components[2], written.targetComponent());
  EXPECT_EQ(components[3], written.nameComponent());
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(written.dxfOutFields(&dxf), Kymo::eOk);
  dxf.rewind();
  QorDbDispPropsCamera read;
  ASSERT_EQ(read.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_EQ(read.glyphSize(), 7.0);
  EXPECT_EQ(read.targetComponent()->colorIndex(), 30);
  EXPECT_EQ(read.bodyComponent()->colorIndex(), 5);
}

// farX is how far along x the field of view is expected to reach from a camera at the origin: the
// target's 20, or the glyph size of 3 when only the glyph shows.
struct GlyphCase {
  const char* name;
  bool glyphOnly;
  double farX;
};

class QorCameraGlyphTest : public QorCameraTest, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(QorCameraGlyphTest, TheFieldOfViewReachesTheTargetUnlessOnlyTheGlyphShows)
{
  const KyDbObjectId id = addCamera({0, 0, 0}, {20, 0, 0});
  KyDbOpenGuard<QorDbCamera> camera(id, KyDbOpenMode::eForWrite);
  camera->setGlyphOnly(GetParam().glyphOnly);
  QorDbDispRepCamera::GlyphPoints points;
  // Point 17 is the eye, 18 the middle of the far frame and 8 one of its corners. The half width
  // is the reach times tan of half the angle, 0.5, so 20 gives 10 and 3 gives 1.5. Point 0 belongs
  // to the body and is the same in both cases, since it doesn't depend on the reach.
  QorDbDispRepCamera::makeGlyphPoints(*camera, 3.0, points);
  EXPECT_TRUE(points[17].isEqualTo(KyGePoint3d::kOrigin));
  EXPECT_NEAR(points[18].x, GetParam().farX, 1e-12);
  EXPECT_NEAR(points[8].y, GetParam().farX * 0.5, 1e-9) << "half the 35 lens's angle";
  EXPECT_NEAR(points[8].z, -points[8].y * 0.6628571428571428, 1e-9);
  EXPECT_TRUE(points[0].isEqualTo(KyGePoint3d(-1, 1, -1)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorCameraGlyphTest,
                         ::testing::Values(GlyphCase{"Full", false, 20},
                                           GlyphCase{"GlyphOnly", true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCameraTest, GripsMoveTheEyeAroundAFixedTargetAndTheCornersWidenTheView)
{
  const KyDbObjectId id = addCamera({0, 0, 0}, {10, 0, 0});
  KyDbOpenGuard<QorDbCamera> camera(id, KyDbOpenMode::eForWrite);
  QorDbDispRepCamera rep;
  std::vector<KyGePoint3d> grips;
  std::vector<int> modes, geometry;
  rep.getGripPoints(camera.get(), grips, modes, geometry);
  EXPECT_EQ(grips.size(), 1u) << "a glyph-only camera offers its eye";
  camera->setGlyphOnly(false);
  // The list is emptied first so that its count and indices belong to this call alone: 0 is the
  // eye, 1 the target and 2 to 5 the corners.
  grips.clear();
  rep.getGripPoints(camera.get(), grips, modes, geometry);
  ASSERT_EQ(grips.size(), 6u);
  EXPECT_TRUE(grips[1].isEqualTo(KyGePoint3d(10, 0, 0)));
  EXPECT_EQ(rep.moveGripPointsAt(camera.get(), {0}, KyGeVector3d()), Kymo::eZeroLength);
  // Valid indices are 0 to 5. Others are passed over without an error, even next to a valid one,
  // as the 7 beside grip 0 shows further down. A zero offset is refused outright.
  ASSERT_EQ(rep.moveGripPointsAt(camera.get(), {6, -1}, KyGeVector3d(1, 1, 0)), Kymo::eOk);
  EXPECT_TRUE(camera->location().isEqualTo(KyGePoint3d::kOrigin)) << "no such grips";
  EXPECT_NEAR(camera->fieldOfView(), kDefaultAngle, 1e-12);
  ASSERT_EQ(rep.moveGripPointsAt(camera.get(), {1}, KyGeVector3d(0, 5, 0)), Kymo::eOk);
  EXPECT_TRUE(camera->target().isEqualTo(KyGePoint3d(10, 5, 0))) << "the target grip turns it";
  ASSERT_EQ(rep.moveGripPointsAt(camera.get(), {1}, KyGeVector3d(0, -5, 0)), Kymo::eOk);
  // The eye moves from 0 to -10 while the target stays at 10, so the distance grows from 10 to 20.
  // This differs from setLocation, which carries the target along.
  ASSERT_EQ(rep.moveGripPointsAt(camera.get(), {0, 7}, KyGeVector3d(-10, 0, 0)), Kymo::eOk);
  EXPECT_TRUE(camera->target().isEqualTo(KyGePoint3d(10, 0, 0)));
  EXPECT_NEAR(camera->targetDistance(), 20.0, 1e-12);
  // The first corner pulled out to 20 beside the target: the view opens to 2 atan(20 / 20).
  grips.clear();
  // The corners moved with the eye, so the grips are fetched again before the offset to y = 20 is
  // worked out.
  rep.getGripPoints(camera.get(), grips, modes, geometry);
  const KyGeVector3d pull = KyGePoint3d(10, 20, grips[2].z) - grips[2];
  ASSERT_EQ(rep.moveGripPointsAt(camera.get(), {2}, KyGeVector3d(pull.x, pull.y, 0)), Kymo::eOk);
  EXPECT_NEAR(camera->fieldOfView(), 2 * std::atan(20.0 / 20.0), 1e-9);
  // Dragged with a rise, the corner's plan distance counts five sixths.
  grips.clear();
  rep.getGripPoints(camera.get(), grips, modes, geometry);
  const KyGeVector3d lift = KyGePoint3d(10, 12, grips[2].z) - grips[2];
  // The rise of 4 makes the plan distance of 12 count as 12 * 5 / 6 = 10. At a distance of 20 that
  // is 2 atan(10 / 20), the default angle again, where a level drag would give 2 atan(12 / 20).
  ASSERT_EQ(rep.moveGripPointsAt(camera.get(), {2}, KyGeVector3d(lift.x, lift.y, 4)), Kymo::eOk);
  EXPECT_NEAR(camera->fieldOfView(), 2 * std::atan(12.0 * 5 / 6 / 20.0), 1e-9);
}

} // namespace
