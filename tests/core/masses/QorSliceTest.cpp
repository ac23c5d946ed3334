// QorSliceTest.cpp - slices: attached objects, the kept cut, corners as
// nodes, filing, the drawn plate and its grips, and section outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "QorDbDispPropsMass.h"
#include "QorDbDispRepMassGroup.h"
#include "QorDbSlice.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepMgr.h"
#include "QorGeRing.h"
#include "QorImpMassElemBox.h"
#include "QorMassRecordingStream.h"
#include "QorMassTestShapes.h"
#include "QorScaleInfo.h"
#include "QorSectionOutlines.h"
#include "QorStreamOSnap.h"
#include "QorTextUtils.h"

namespace {

// Fixture for the slice tests. Solids come from the helpers of the base fixture, slices from
// addSlice, and cutOf reads a cut back in the slice's own coordinates.
class QorSliceTest : public QorMassShapesTest {
protected:
  /// A slice in the drawing at the point, with the objects attached.
  KyDbObjectId addSlice(const KyGePoint3d& at, double w, double d,
                        const KyDbObjectIdArray& attached = {})
  {
    // The slice goes into the drawing first and is then reopened for writing, so that the objects
    // are attached to a slice that already has an id.
    auto made = std::make_unique<QorDbSlice>();
    made->setLocation(at);
    made->setWidth(w);
    made->setDepth(d);
    const KyDbObjectId id = append(std::move(made));
    KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForWrite);
    for (KyDbObjectId object : attached)
      EXPECT_EQ(slice->addObject(object), Kymo::eOk);
    // The guard closes the slice on return, so the caller can open it again at once.
    return id;
  }
  static std::unique_ptr<QorGeProfile> cutOf(KyDbObjectId id)
  {
    // The caller owns the returned profile and can go on using it after the guard has closed the
    // slice.
    KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForRead);
    return slice->getSectionProfile();
  }
};

TEST_F(QorSliceTest, ASliceThroughABoxWithARoundHoleGivesASquareRingWithACircularHole)
{
  // Both solids stand on z = 0 and are 10 high, so the plane at z = 5 passes through the box and
  // the hole alike.
  const KyDbObjectId box = addBox(10, 10, 10);
  const KyDbObjectId hole = addCylinder(2, 10);
  const KyDbObjectId group = addGroup({{box, kQorMassGroupAdd}, {hole, kQorMassGroupSubtract}});
  const KyDbObjectId slice = addSlice(KyGePoint3d(-20, -20, 5), 40, 40, {group});
  const auto cut = cutOf(slice);
  ASSERT_EQ(cut->numRings(), 2);
  // The test does not rely on the order of the two rings. The ring that does not run clockwise is
  // taken as the outer one.
  const QorGeRing* outer = cut->ringAt(0)->isClockwise() ? cut->ringAt(1) : cut->ringAt(0);
  const QorGeRing* inner = outer == cut->ringAt(0) ? cut->ringAt(1) : cut->ringAt(0);
  EXPECT_NEAR(outer->area(), 100.0, 1e-9);
  EXPECT_TRUE(inner->isClockwise());
  // A ring's area carries its direction: the clockwise circle of radius 2 counts as minus 4 pi.
  EXPECT_NEAR(inner->area(), -std::numbers::pi * 4.0, 1e-6);
  // In the slice's own coordinates: the box's corner (-5, -5) is at (15, 15).
  KyGePoint2d upperLeft, lowerRight;
  cut->getExtents(upperLeft, lowerRight);
  EXPECT_NEAR(upperLeft.x, 15.0, 1e-9);
  // The far side of the box is at world x = 5, which is 5 - (-20) = 25 from the slice's corner.
  EXPECT_NEAR(lowerRight.x, 25.0, 1e-9);
  double area = 0;
  KyDbOpenGuard<QorDbSlice> opened(slice, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened->getArea(area), Kymo::eOk);
  // The hole is taken off the square: 100 - 12.57 leaves about 87.43.
  EXPECT_NEAR(area, 100.0 - std::numbers::pi * 4.0, 1e-6);
}

TEST_F(QorSliceTest, CutsOfSeveralObjectsAreCollectedNotMerged)
{
  // The boxes overlap, one from x = -1 to 1 and the other from 0 to 2, yet each gives a ring of
  // its own.
  const KyDbObjectId a = addBox(2, 2, 2);
  const KyDbObjectId b = addBox(2, 2, 2, KyGePoint3d(1, 0, 0));
  EXPECT_EQ(cutOf(addSlice(KyGePoint3d(0, 0, 1), 10, 10, {a, b}))->numRings(), 2);
  const KyDbObjectId empty = addSlice(KyGePoint3d(0, 0, 1), 10, 10);
  EXPECT_EQ(cutOf(empty)->numRings(), 0);
  // Starts at -1 so that the 0 found afterwards must have been written by getArea.
  double area = -1;
  KyDbOpenGuard<QorDbSlice> opened(empty, KyDbOpenMode::eForRead);
  EXPECT_EQ(opened->getArea(area), Kymo::eOk);
  EXPECT_EQ(area, 0.0);
  // The boxes end at z = 2, so a plane at z = 7 misses both although they are attached.
  EXPECT_EQ(cutOf(addSlice(KyGePoint3d(0, 0, 7), 10, 10, {a, b}))->numRings(), 0);
}

TEST_F(QorSliceTest, AttachingTwiceOrItselfIsRefusedAndDetachingAStrangerToo)
{
  const KyDbObjectId box = addBox(2, 2, 2);
  const KyDbObjectId id = addSlice(KyGePoint3d(0, 0, 1), 10, 10, {box});
  KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForWrite);
  // A repeated object and the slice itself are refused with different codes, and the list read
  // below shows that neither attempt changed it.
  EXPECT_EQ(slice->addObject(box), Kymo::eAlreadyListed);
  EXPECT_EQ(slice->addObject(id), Kymo::eInvalidInput);
  KyDbObjectIdArray attached;
  slice->attachedObjectIds(attached);
  EXPECT_EQ(attached, KyDbObjectIdArray{box});
  EXPECT_EQ(slice->removeObject(id), Kymo::eInvalidInput);
  EXPECT_EQ(slice->removeObject(box), Kymo::eOk);
  // The cut follows the detaching at once, while the slice is still open for writing.
  EXPECT_EQ(slice->getSectionProfile()->numRings(), 0);
}

// A list attached at once keeps what attaching its ids one by one keeps,
// in the same order, and the cut is made anew.
TEST_F(QorSliceTest, AttachingAListKeepsWhatAttachingOneByOneKeeps)
{
  // One starting state and one list. The list is attached twice, to two separate slices, once id
  // by id and once in a single call.
  struct Case {
    const char* name;
    /// Boxes a, b, c by letter, s the slice itself.
    const char* before;
    const char* list;
  };
  const Case cases[] = {
      {"new ones in order", "", "cab"},     {"some attached already", "a", "bac"},
      {"one twice in the list", "", "aba"}, {"the slice itself", "", "asb"},
      {"an empty list", "a", ""},
  };
  // A plane at z = 1 cuts all three boxes in a 2 by 2 square, so the area is 4 times the number of
  // boxes attached.
  const KyDbObjectId boxes[] = {addBox(2, 2, 2), addBox(2, 2, 2, KyGePoint3d(5, 0, 0)),
                                addBox(2, 2, 4, KyGePoint3d(10, 0, 0))};
  // Turns letters into ids: 'a' to 'c' index the boxes, so 'c' gives boxes[2], and 's' gives the
  // id passed as self.
  auto ids = [&](const char* letters, KyDbObjectId self) {
    KyDbObjectIdArray list;
    for (const char* l = letters; *l; ++l)
      list.push_back(*l == 's' ? self : boxes[*l - 'a']);
    return list;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectIdArray attached[2];
    double areas[2] = {0, 0};
    for (int atOnce = 0; atOnce < 2; ++atOnce) {
      // The slice has no id yet when its first list is made, so a null id stands in for self. No
      // starting list contains 's'.
      const KyDbObjectId id = addSlice(KyGePoint3d(-1, -1, 1), 20, 5, ids(c.before, {}));
      KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForWrite);
      // Has the cut made before the list is attached. Without this step, a cut left over from the
      // earlier state could not show up in the areas compared below.
      slice->getSectionProfile();
      const KyDbObjectIdArray list = ids(c.list, id);
      // The two ways report differently. The single call returns eOk even for lists with repeats
      // or the slice itself, while attaching one by one refuses those ids, so its results are not
      // checked.
      if (atOnce)
        EXPECT_EQ(slice->addObjects(list), Kymo::eOk);
      else
        for (KyDbObjectId object : list)
          slice->addObject(object);
      slice->attachedObjectIds(attached[atOnce]);
      slice->getArea(areas[atOnce]);
    }
    // Index 0 holds the result of attaching one by one and is the reference. For "bac" with a
    // already attached, both lists should read a, b, c.
    EXPECT_EQ(attached[1], attached[0]);
    EXPECT_NEAR(areas[1], areas[0], 1e-9);
  }
}

TEST_F(QorSliceTest, TheCutIsKeptUntilTheSliceOrAnAttachedObjectChanges)
{
  const KyDbObjectId box = addBox(2, 2, 2);
  const KyDbObjectId id = addSlice(KyGePoint3d(0, 0, 1), 10, 10, {box});
  // Asks whether a cut is held without asking for the cut itself, since cutOf would make one and
  // hide that it had been dropped.
  const auto keeps = [&] {
    KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForRead);
    return slice->sliceImp()->hasCachedProfile();
  };
  // The box reaches from -1 to 1 while the plate starts at 0. The full area of 4 shows that the
  // cut is not trimmed to the plate.
  EXPECT_NEAR(cutOf(id)->area(), 4.0, 1e-9);
  EXPECT_TRUE(keeps());
  {
    // The inner block closes the box again before the slice is asked about its cut.
    KyDbOpenGuard<QorDbMassElem> element(box, KyDbOpenMode::eForWrite);
    element->setWidth(4);
  }
  EXPECT_FALSE(keeps());
  // The box is now 4 wide and still 2 deep, which gives 8.
  EXPECT_NEAR(cutOf(id)->area(), 8.0, 1e-9);
  {
    KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForWrite);
    // Moves the plane to z = 5, above the top of the box at 2, so the new cut is empty.
    slice->setLocation(KyGePoint3d(0, 0, 5));
  }
  EXPECT_FALSE(keeps());
  EXPECT_EQ(cutOf(id)->numRings(), 0);
}

TEST_F(QorSliceTest, CornersAreNodesThatTurnWithTheSlice)
{
  // This slice is never added to a drawing; nodes and frames need just its sizes and placement.
  QorDbSlice slice;
  slice.setWidth(4);
  slice.setDepth(2);
  slice.setLocation(KyGePoint3d(1, 1, 3));
  slice.setRotation(std::numbers::pi / 2);
  std::vector<std::uint32_t> ids;
  slice.getNodeIds(ids);
  // Node ids count from 1, so 0 and 5 are both out of range in the calls below.
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2, 3, 4}));
  KyGePoint3d point;
  // Node 3 is the far corner, (4, 2) in the slice's axes. A quarter turn makes that (-2, 4), and
  // adding the location (1, 1) gives (-1, 5).
  ASSERT_EQ(slice.getNodePosition(3, point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(-1, 5, 3))) << point.x << "," << point.y;
  ASSERT_EQ(slice.getNodePosition(1, point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(1, 1, 3)));
  // Node 2 lies along the width: (4, 0) turns to (0, 4) and lands on (1, 5).
  ASSERT_EQ(slice.getNodePosition(2, point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(1, 5, 3))) << point.x << "," << point.y;
  // Node 4 lies along the depth: (0, 2) turns to (-2, 0) and lands on (-1, 1).
  ASSERT_EQ(slice.getNodePosition(4, point), Kymo::eOk);
  EXPECT_TRUE(point.isEqualTo(KyGePoint3d(-1, 1, 3))) << point.x << "," << point.y;
  EXPECT_EQ(slice.getNodePosition(5, point), Kymo::eInvalidInput);
  KyGeMatrix3d frame;
  ASSERT_EQ(slice.getNodeEcs(2, frame), Kymo::eOk);
  EXPECT_TRUE(KyGePoint3d(0, 0, 0).transformBy(frame).isEqualTo(KyGePoint3d(1, 5, 3)));
  // The node's frame has the slice's own axes.
  EXPECT_TRUE(KyGeVector3d(1, 0, 0).transformBy(frame).isEqualTo(KyGeVector3d(0, 1, 0)));
  EXPECT_TRUE(KyGeVector3d(0, 1, 0).transformBy(frame).isEqualTo(KyGeVector3d(-1, 0, 0)));
  EXPECT_EQ(slice.getNodeEcs(0, frame), Kymo::eInvalidInput);
}

TEST_F(QorSliceTest, SizesComeFromExtentsOnlyWhenPositive)
{
  QorDbSlice slice;
  EXPECT_EQ(slice.width(), 10.0);
  EXPECT_EQ(slice.depth(), 10.0);
  // The last argument selects the size to take from the block. With 1 the depth becomes 3 and the
  // width stays 10, although the block is 6 wide.
  EXPECT_EQ(slice.setLocalExtents(KyGeBoundBlock3d(KyGePoint3d::kOrigin, KyGePoint3d(6, 3, 1)), 1),
            Kymo::eOk);
  EXPECT_EQ(slice.width(), 10.0);
  EXPECT_EQ(slice.depth(), 3.0);
  slice.setDepth(10.0);
  // The plain setters store what they are given.
  EXPECT_EQ(slice.setWidth(-2.0), Kymo::eOk);
  EXPECT_EQ(slice.width(), -2.0);
  slice.setWidth(10.0);
  // A width of 0 is refused here, although setWidth has just accepted -2.
  EXPECT_EQ(slice.setLocalExtents(KyGeBoundBlock3d(KyGePoint3d::kOrigin, KyGePoint3d(0, 3, 0)), 0),
            Kymo::eInvalidInput);
  EXPECT_EQ(slice.setLocalExtents(KyGeBoundBlock3d(KyGePoint3d::kOrigin, KyGePoint3d(6, 3, 1)), 2),
            Kymo::eOk);
  // With 2 the width is taken and the depth left alone. The depth of 10 also shows that the
  // refused call stored none of its block's 3.
  EXPECT_EQ(slice.width(), 6.0);
  EXPECT_EQ(slice.depth(), 10.0);
  KyGeBoundBlock3d box;
  slice.getLocalExtents(box);
  KyGePoint3d low, high;
  box.getMinMaxPoints(low, high);
  // The local box runs from the slice's origin to (width, depth) and has no height.
  EXPECT_TRUE(high.isEqualTo(KyGePoint3d(6, 10, 0)));
}

TEST_F(QorSliceTest, AttachedObjectsAndSizesTravelThroughBothFormats)
{
  const KyDbObjectId box = addBox(2, 2, 2);
  const KyDbObjectId id = addSlice(KyGePoint3d(0, 0, 1), 7, 3, {box});
  KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForRead);
  // Written to memory and read into a slice that is not in the drawing. Both filers get the same
  // drawing, so the ids of attached objects can be matched.
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(slice->qdfOutFields(&out), Kymo::eOk);
  QorDbSlice read;
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, out.buffer());
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.width(), 7.0);
  EXPECT_EQ(read.depth(), 3.0);
  EXPECT_EQ(read.sliceImp()->attachedIds(), KyDbObjectIdArray{box});
  // Cut short: refused, what was read before kept.
  const std::vector<std::uint8_t> cut(out.buffer().begin(), out.buffer().end() - 4);
  KyDbQdfMemoryFiler damaged(KyDb::kFileFiler, &mDb, cut);
  EXPECT_NE(read.qdfInFields(&damaged), Kymo::eOk);
  // The failed read goes into the slice that was filled above, and its list of attached objects
  // must come through unchanged.
  EXPECT_EQ(read.sliceImp()->attachedIds(), KyDbObjectIdArray{box});

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(slice->sliceImp()->dxfOutFields(&dxf), Kymo::eOk);
  QorImpSlice fromDxf;
  // The filer stands at its end after writing, so it has to go back to the start before the same
  // data can be read.
  dxf.rewind();
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_EQ(fromDxf.width(), 7.0);
  EXPECT_EQ(fromDxf.depth(), 3.0);
  EXPECT_EQ(fromDxf.attachedIds(), KyDbObjectIdArray{box});
}

TEST_F(QorSliceTest, ACopyIsTheSamePlateCuttingTheSameObjectsAndScalesByItsAxes)
{
  const KyDbObjectId box = addBox(2, 2, 2);
  const KyDbObjectId id = addSlice(KyGePoint3d(1, 2, 1), 7, 3, {box});
  KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForRead);
  QorImpSlice copy;
  // The copy is made between the implementation objects, and the location and attached ids come
  // along with the sizes.
  ASSERT_EQ(copy.copyFrom(slice->sliceImp()), Kymo::eOk);
  EXPECT_EQ(copy.width(), 7.0);
  EXPECT_EQ(copy.depth(), 3.0);
  EXPECT_EQ(copy.location(), KyGePoint3d(1, 2, 1));
  EXPECT_EQ(copy.attachedIds(), KyDbObjectIdArray{box});
  // A box's implementation is not a slice's, so it is refused as a source.
  QorImpMassElemBox other;
  EXPECT_EQ(copy.copyFrom(&other), Kymo::eInvalidInput);

  QorScaleInfo scale(1.0);
  scale.scale = KyGeScale3d(2, 5, 3);
  // Width takes the x factor and depth the y factor: 7 * 2 = 14 and 3 * 5 = 15. Three different
  // factors would show up a mixed-up axis.
  ASSERT_EQ(copy.scaleBy(scale), Kymo::eOk);
  EXPECT_EQ(copy.width(), 14.0);
  EXPECT_EQ(copy.depth(), 15.0);
}

TEST_F(QorSliceTest, ASliceCopiedOverCutsWhatItsSourceCutsNotWhatItCutBefore)
{
  // The two slices differ just in what they cut: a 2 by 2 box for the source and a 4 by 4 box for
  // the target.
  const KyDbObjectId source = addSlice(KyGePoint3d(0, 0, 1), 10, 10, {addBox(2, 2, 2)});
  const KyDbObjectId target = addSlice(KyGePoint3d(0, 0, 1), 10, 10, {addBox(4, 4, 2)});
  ASSERT_NEAR(cutOf(target)->ringAt(0)->area(), 16, 1e-9); // kept as the target's cut
  {
    KyDbOpenGuard<QorDbSlice> from(source, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbSlice> into(target, KyDbOpenMode::eForWrite);
    // The target already holds a cut of area 16. Copying has to drop it as well as replace the
    // attached ids, or the next call would still return 16.
    ASSERT_EQ(QorImpSlice::cast(into->imp())->copyFrom(from->sliceImp()), Kymo::eOk);
  }
  const auto cut = cutOf(target);
  ASSERT_EQ(cut->numRings(), 1);
  EXPECT_NEAR(cut->ringAt(0)->area(), 4, 1e-9);
}

/// Draws the slice with the representation into the stream.
void drawSlice(QorDbDispRepSlice& rep, KyDbObjectId id, QorMassRecordingStream& stream)
{
  KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForRead);
  // The representation is handed the stream and not the slice, so the slice must be on the
  // stream's object stack while it draws. The pop afterwards keeps the stack balanced.
  stream.pushObject(slice.get());
  rep.draw(&stream);
  stream.popObject();
}

TEST_F(QorSliceTest, ThePlateIsDrawnFromItsLocationWithBothDiagonalsAndTheCut)
{
  // Centred on (3, 3), the box is cut from 2 to 4 in x and y, well inside the 10 by 5 plate. No
  // side of the cut can be taken for a diagonal.
  const KyDbObjectId box = addBox(2, 2, 2, KyGePoint3d(3, 3, 0));
  const KyDbObjectId id = addSlice(KyGePoint3d(0, 0, 1), 10, 5, {box});
  QorDbDispRepSlice rep;
  QorMassRecordingStream stream(&mDb);
  drawSlice(rep, id, stream);
  // The plate's polygon, then the cut's four sides.
  ASSERT_FALSE(stream.polylines.empty());
  // Relies on the plate being the first polyline drawn.
  const auto& plate = stream.polylines.front().points;
  ASSERT_EQ(plate.size(), 4u);
  EXPECT_TRUE(plate[0].isEqualTo(KyGePoint3d(0, 0, 1)));
  EXPECT_TRUE(plate[2].isEqualTo(KyGePoint3d(10, 5, 1)));
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> diagonals;
  // The diagonals are known by their starting corners, (0, 0) and (10, 0).
  for (const auto& line : stream.lines)
    if (line.first.isEqualTo(KyGePoint3d(0, 0, 1)) || line.first.isEqualTo(KyGePoint3d(10, 0, 1)))
      diagonals.push_back(line);
  EXPECT_EQ(diagonals.size(), 2u);
  bool cutDrawn = false;
  // Either end of a line may be the corner (2, 2), so the test does not depend on the direction in
  // which the cut is drawn.
  for (const auto& line : stream.lines)
    cutDrawn |=
        line.first.isEqualTo(KyGePoint3d(2, 2, 1)) || line.second.isEqualTo(KyGePoint3d(2, 2, 1));
  EXPECT_TRUE(cutDrawn);
  ASSERT_EQ(stream.texts.size(), 1u);
  // The label carries the elevation, which is 1 here.
  EXPECT_NE(stream.texts[0].first.find("1"), std::string::npos);

  // Shaded: no plate and no label.
  QorMassRecordingStream shaded(&mDb);
  // The shade mode has to be on the stream before the slice is drawn, since the representation
  // picks its parts by it.
  shaded.pushShadeMode(kQorDrawShaded);
  drawSlice(rep, id, shaded);
  EXPECT_TRUE(shaded.texts.empty());
  EXPECT_EQ(shaded.shells, 1);
  // The plate's polygon has four points, so no recorded polyline may have that many.
  for (const auto& polyline : shaded.polylines)
    EXPECT_NE(polyline.points.size(), 4u);
}

TEST_F(QorSliceTest, GripOneResizesInTheSlicesAxesAndGripZeroMovesIt)
{
  const KyDbObjectId id = addSlice(KyGePoint3d(1, 1, 0), 10, 5);
  QorDbDispRepSlice rep;
  KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForWrite);
  std::vector<KyGePoint3d> points;
  std::vector<int> modes, geometry;
  rep.getGripPoints(slice.get(), points, modes, geometry);
  ASSERT_EQ(points.size(), 2u);
  // Grip 1 is the corner opposite the location: (1 + 10, 1 + 5).
  EXPECT_TRUE(points[1].isEqualTo(KyGePoint3d(11, 6, 0)));
  // The offset is added to the sizes: 10 + 2 = 12 and 5 + 3 = 8. The location stays where it was.
  EXPECT_EQ(rep.moveGripPointsAt(slice.get(), {1}, KyGeVector3d(2, 3, 0)), Kymo::eOk);
  EXPECT_EQ(slice->width(), 12.0);
  EXPECT_EQ(slice->depth(), 8.0);
  EXPECT_EQ(rep.moveGripPointsAt(slice.get(), {0}, KyGeVector3d(0, 0, 4)), Kymo::eOk);
  EXPECT_TRUE(slice->location().isEqualTo(KyGePoint3d(1, 1, 4)));
  // A move by nothing and a move of both grips at once are each refused, with codes of their own.
  EXPECT_EQ(rep.moveGripPointsAt(slice.get(), {0}, KyGeVector3d(0, 0, 0)), Kymo::eZeroLength);
  EXPECT_EQ(rep.moveGripPointsAt(slice.get(), {0, 1}, KyGeVector3d(1, 0, 0)), Kymo::eInvalidInput);
  // Turned a quarter: a world offset along Y grows the width.
  slice->setRotation(std::numbers::pi / 2);
  // The offset is brought into the slice's axes first. World (0, 2) becomes (2, 0) there, so the
  // width goes from 12 to 14 and the depth stays 8. The turn brings rounding, hence the tolerance.
  EXPECT_EQ(rep.moveGripPointsAt(slice.get(), {1}, KyGeVector3d(0, 2, 0)), Kymo::eOk);
  EXPECT_NEAR(slice->width(), 14.0, 1e-9);
  EXPECT_NEAR(slice->depth(), 8.0, 1e-9);
}

TEST_F(QorSliceTest, GripsOfATurnedSliceAreItsOriginAndFarCornerInTheWorld)
{
  const KyDbObjectId id = addSlice(KyGePoint3d(1, 1, 2), 10, 5);
  QorDbDispRepSlice rep;
  KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForWrite);
  slice->setRotation(std::numbers::pi / 2);
  std::vector<KyGePoint3d> points;
  std::vector<int> modes, geometry;
  rep.getGripPoints(slice.get(), points, modes, geometry);
  ASSERT_EQ(points.size(), 2u);
  qorExpectPoint(points[0], KyGePoint3d(1, 1, 2));
  // The far corner (10, 5) turns to (-5, 10), and adding (1, 1) gives (-4, 11).
  qorExpectPoint(points[1], KyGePoint3d(-4, 11, 2));
  // Other objects have no grips of the slice's and are left alone.
  const KyDbObjectId box = addBox(2, 2, 2);
  KyDbOpenGuard<QorDbMassElem> element(box, KyDbOpenMode::eForWrite);
  // The list still holds the slice's two grips, so it is emptied to show that nothing is added for
  // the box.
  points.clear();
  rep.getGripPoints(element.get(), points, modes, geometry);
  EXPECT_TRUE(points.empty());
  // For an object that is not a slice the call reports eOk and moves nothing, even with the pair
  // of grips it refuses for a slice.
  EXPECT_EQ(rep.moveGripPointsAt(element.get(), {0, 1}, KyGeVector3d(1, 0, 0)), Kymo::eOk);
  qorExpectPoint(element->location(), KyGePoint3d::kOrigin);
}

// Each part is drawn under its own component, and the stream is left as found.
TEST_F(QorSliceTest, EachPartGivesItsComponentBackAndTheStreamIsLeftAsFound)
{
  const KyDbObjectId box = addBox(2, 2, 2, KyGePoint3d(3, 3, 0));
  const KyDbObjectId id = addSlice(KyGePoint3d(0, 0, 1), 10, 5, {box});
  auto props = std::make_unique<QorDbDispPropsSlice>();
  props->setObjectDefaults(&mDb);
  // Outline and cut get different colours, so the recorded line colours tell which part a line
  // belongs to.
  props->outlineComponent()->setColorIndex(3);
  props->profileComponent()->setColorIndex(5);
  KyDbObjectId propsId;
  // The representation refers to its properties by id, so they have to be in the drawing first.
  ASSERT_EQ(mDb.addObject(std::move(props), propsId), Kymo::eOk);
  QorDbDispRepSlice rep;
  rep.setDispPropsId(propsId);
  QorMassRecordingStream stream(&mDb);
  const std::uint16_t before = stream.currentColorIndex();
  drawSlice(rep, id, stream);
  // The plate's own edges arrive as a polyline, whose colour is not recorded, so the two diagonals
  // are the lines left in the outline's colour.
  EXPECT_EQ(std::count(stream.lineColors.begin(), stream.lineColors.end(), 3), 2) << "diagonals";
  EXPECT_GT(std::count(stream.lineColors.begin(), stream.lineColors.end(), 5), 0) << "the cut";
  // The colour and the transform must be back to what they were before drawing, or whatever is
  // drawn next in this stream would inherit them.
  EXPECT_EQ(stream.currentColorIndex(), before);
  EXPECT_TRUE(stream.modelTransform().isEqualTo(KyGeMatrix3d::kIdentity));
}

// With 0.125 high text at scale 96 the annotation is 12 high, the label half that.
TEST_F(QorSliceTest, TheLabelIsHalfTheAnnotationHeightAndShowsTheElevation)
{
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->setTextHeight(0.125), Kymo::eOk);
    EXPECT_EQ(setUp->setDrawingScale(96), Kymo::eOk);
    // Closed before the slice is drawn, since the label's height depends on these settings.
    setUp->close();
  }
  const KyDbObjectId id = addSlice(KyGePoint3d(0, 0, 2.75), 10, 5);
  QorDbDispRepSlice rep;
  QorMassRecordingStream stream(&mDb);
  drawSlice(rep, id, stream);
  ASSERT_EQ(stream.texts.size(), 1u);
  // 0.125 * 96 = 12, and half of that is 6.
  EXPECT_DOUBLE_EQ(stream.texts[0].second, 6.0);
  std::string elevation;
  // The expected text comes from the same length formatter, so the test does not fix how the
  // drawing writes its lengths.
  qorFormatLength(2.75, elevation);
  EXPECT_NE(stream.texts[0].first.find(elevation), std::string::npos) << stream.texts[0].first;
  QorMassRecordingStream dragging(&mDb);
  // The same slice, drawn while dragging, leaves out its label.
  dragging.dragging = true;
  drawSlice(rep, id, dragging);
  EXPECT_TRUE(dragging.texts.empty());
}

TEST_F(QorSliceTest, QuickSnapsFindNothingOfASliceAndAnotherObjectIsRefused)
{
  const KyDbObjectId id = addSlice(KyGePoint3d(0, 0, 1), 10, 5);
  QorDbDispRepSlice rep;
  for (const int quick : {1, 0}) {
    SCOPED_TRACE(quick);
    setQuickOsnapsSwitch(quick);
    QorStreamOSnap snaps(&mDb);
    KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForRead);
    snaps.pushObject(slice.get());
    // With the quick switch on, draw returns 0 for the slice; with it off, the same call returns
    // 1.
    EXPECT_EQ(rep.draw(&snaps), quick ? 0 : 1);
    snaps.popObject();
  }
  setQuickOsnapsSwitch(0);
  const KyDbObjectId box = addBox(2, 2, 2);
  KyDbOpenGuard<QorDbMassElem> element(box, KyDbOpenMode::eForRead);
  QorMassRecordingStream stream(&mDb);
  stream.pushObject(element.get());
  QorDispRepTDataSlice data;
  // The object on the stream is a box, so beginDraw refuses it and leaves the slice pointer null.
  // endDraw is still called, as it has to cope with a begin that failed.
  EXPECT_EQ(rep.beginDraw(&stream, &data), Kymo::eInvalidInput);
  EXPECT_EQ(data.slice, nullptr);
  rep.endDraw(&stream, &data);
  stream.popObject();
}

// ---- section outlines within a strip ----

struct StripCase {
  const char* name;
  // The strip runs in x from 0 to this width. It sets no limit in y, where the boxes reach from -3
  // to 3.
  double stripWidth;
  /// Boxes: centre x, width, and whether a round hole goes through.
  std::vector<std::tuple<double, double, bool>> boxes;
  /// Expected outlines: x extent of each, whether it runs clockwise, and
  /// the area it encloses.
  std::vector<std::tuple<double, double, bool, double>> outlines;
};

// Boxes are 6 deep, so areas are 6 times the width kept: a box 20 wide at 5 reaches from -5 to 15,
// is trimmed to 0 to 10 and gives 60. Overlapping boxes are united, unlike in a slice's own cut: 3
// to 7 and 5 to 9 make 3 to 9, or 36. Holes come as separate clockwise outlines, so the outer area
// is not reduced by them.
const StripCase kStripCases[] = {
    {"NoObjectsGiveNothing", 10, {}, {}},
    {"ABoxCutThroughItsMiddleGivesOneRectangle", 10, {{5, 4, false}}, {{3, 7, false, 24}}},
    {"ABoxWiderThanTheStripIsCutAtItsEdges", 10, {{5, 20, false}}, {{0, 10, false, 60}}},
    {"ASectionLeftOfTheStripGivesNothing", 10, {{-5, 4, false}}, {}},
    {"ASectionBeyondTheStripGivesNothing", 10, {{15, 4, false}}, {}},
    {"TwoOverlappingBoxesGiveOneOutline", 20, {{5, 4, false}, {7, 4, false}}, {{3, 9, false, 36}}},
    {"ABoxWithAHoleGivesTheOutlineThenTheHole",
     20,
     {{8, 10, true}},
     {{3, 13, false, 60}, {6, 10, true, -4 * std::numbers::pi}}},
    // The holes are sorted out from the last ring back, and stay so.
    {"TwoBoxesWithHolesGiveTheUnitedOutlineThenBothHoles",
     40,
     {{8, 10, true}, {16, 10, true}},
     {{3, 21, false, 108},
      {14, 18, true, -4 * std::numbers::pi},
      {6, 10, true, -4 * std::numbers::pi}}},
};

/// The area the closed polyline encloses, negative when it runs clockwise:
/// its polygon and, for each arc, the segment between arc and chord.
double signedArea(const KyDbPolyline& polyline)
{
  double area = 0.0;
  const unsigned n = polyline.numVerts();
  for (unsigned i = 0; i < n; ++i) {
    KyGePoint2d a, b;
    double bulge = 0.0;
    polyline.getPointAt(i, a);
    // The last vertex pairs with the first, which closes the outline.
    polyline.getPointAt((i + 1) % n, b);
    polyline.getBulgeAt(i, bulge);
    // The polygon part: half the cross product of the two corners, positive for counterclockwise.
    area += (a.x * b.y - b.x * a.y) / 2.0;
    // A bulge is the tangent of a quarter of the arc's angle, so a bulge of 1 gives pi, a half
    // circle.
    const double angle = 4.0 * std::atan(bulge);
    const double chord = a.distanceTo(b);
    // Straight edges are left out, because the sine below would be 0 and the radius would come
    // from a division by it.
    if (std::fabs(angle) > 1e-12) {
      // For a half circle with a chord of 4 the radius is 4 / (2 * 1) = 2, and the segment is 2 *
      // 2 / 2 * (pi - 0) = 2 pi. Two such clockwise arcs give -4 pi, the area expected of a hole.
      const double radius = chord / (2.0 * std::sin(std::fabs(angle) / 2.0));
      area += (angle > 0 ? 1 : -1) * radius * radius / 2.0 *
              (std::fabs(angle) - std::sin(std::fabs(angle)));
    }
  }
  return area;
}

// GoogleTest finds this function by the argument's type and prints a failing case by its name
// instead of its bytes.
void PrintTo(const StripCase& c, std::ostream* os)
{
  *os << c.name;
}

// Adds the table's cases as a parameter to the slice fixture, whose box and group helpers build
// the objects.
class QorSectionOutlinesTest : public QorSliceTest,
                               public ::testing::WithParamInterface<StripCase> {};

TEST_P(QorSectionOutlinesTest, TheCutIsKeptWithinTheStrip)
{
  const StripCase& c = GetParam();
  KyDbObjectIdArray ids;
  for (const auto& [x, width, holed] : c.boxes) {
    // Solids are 4 high from z = 0, so the plane at 2 goes through the middle, and a cylinder of
    // the same height makes a hole right through.
    const KyDbObjectId box = addBox(width, 6, 4, KyGePoint3d(x, 0, 0));
    ids.push_back(holed
                      ? addGroup({{box, kQorMassGroupAdd},
                                  {addCylinder(2, 4, KyGePoint3d(x, 0, 0)), kQorMassGroupSubtract}})
                      : box);
  }
  // The cutting plane: the world's XY plane at height 2.
  KyGeMatrix3d placement;
  placement.setToTranslation(KyGeVector3d(0, 0, 2));
  std::vector<std::unique_ptr<KyDbEntity>> outlines;
  qorGetSectionOutlines(outlines, ids, placement, c.stripWidth, &mDb);
  // A fatal check, because the loop below indexes both lists with the same i.
  ASSERT_EQ(outlines.size(), c.outlines.size());
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    const auto* polyline = KyDbPolyline::cast(outlines[i].get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_TRUE(polyline->isClosed());
    KyDbExtents box;
    ASSERT_EQ(polyline->getGeomExtents(box), Kymo::eOk);
    const auto& [from, to, clockwise, area] = c.outlines[i];
    EXPECT_NEAR(box.minPoint().x, from, 1e-6) << i;
    EXPECT_NEAR(box.maxPoint().x, to, 1e-6) << i;
    // The outlines are returned in world position, at the height of the cutting plane.
    EXPECT_NEAR(box.minPoint().z, 2.0, 1e-9) << i;
    // The direction is checked as well as the size, since it is what tells a hole from an outer
    // outline.
    EXPECT_EQ(signedArea(*polyline) < 0.0, clockwise) << i;
    EXPECT_NEAR(signedArea(*polyline), area, 1e-6) << i;
  }
}

TEST_F(QorSliceTest, AnUprightCutIsTakenInItsOwnPlaneAndPlacedThere)
{
  const KyDbObjectId box = addBox(4, 6, 4, KyGePoint3d(5, 0, 0));
  // The world's XZ plane: the strip's x runs along the world's x, its y up.
  KyGeMatrix3d placement;
  // A quarter turn about x carries the plane's y axis onto the world's z.
  placement.setToRotation(std::numbers::pi / 2, KyGeVector3d::kXAxis);
  std::vector<std::unique_ptr<KyDbEntity>> outlines;
  qorGetSectionOutlines(outlines, {box}, placement, 5, &mDb);
  ASSERT_EQ(outlines.size(), 1u);
  const auto* polyline = KyDbPolyline::cast(outlines[0].get());
  ASSERT_NE(polyline, nullptr);
  // The box spans 3 to 7 in x and the strip ends at 5, which leaves 2 wide by 4 high.
  EXPECT_NEAR(signedArea(*polyline), 8.0, 1e-6);
  KyDbExtents extents;
  ASSERT_EQ(polyline->getGeomExtents(extents), Kymo::eOk);
  EXPECT_TRUE(extents.minPoint().isEqualTo(KyGePoint3d(3, 0, 0)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(KyGePoint3d(5, 0, 4)));
}

TEST_F(QorSliceTest, AnUprightCutOfABoxWiderThanTheStripIsTheStripsWholeHeight)
{
  // A slab 1 m thick at 2 m over a wall 6 m long: it overhangs both ends.
  const KyDbObjectId box = addBox(7000, 2000, 1000, KyGePoint3d(3000, 0, 2000));
  KyGeMatrix3d placement;
  placement.setToRotation(std::numbers::pi / 2, KyGeVector3d::kXAxis);
  std::vector<std::unique_ptr<KyDbEntity>> outlines;
  qorGetSectionOutlines(outlines, {box}, placement, 6000, &mDb);
  ASSERT_EQ(outlines.size(), 1u);
  const auto* polyline = KyDbPolyline::cast(outlines[0].get());
  ASSERT_NE(polyline, nullptr);
  // The tolerance is wider than elsewhere because the area is six million.
  EXPECT_NEAR(signedArea(*polyline), 6000.0 * 1000.0, 1e-3);
  KyDbExtents extents;
  ASSERT_EQ(polyline->getGeomExtents(extents), Kymo::eOk);
  EXPECT_TRUE(extents.minPoint().isEqualTo(KyGePoint3d(0, 0, 2000)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(KyGePoint3d(6000, 0, 3000)));
}

TEST_F(QorSliceTest, AFacingDownCutKeepsItsStripInItsOwnX)
{
  const KyDbObjectId box = addBox(4, 6, 4, KyGePoint3d(5, 0, 0));
  // Turned over about x at height 2: the strip's x still runs along the world's x.
  KyGeMatrix3d placement = KyGeMatrix3d::translation(KyGeVector3d(0, 0, 2)) *
                           KyGeMatrix3d::rotation(std::numbers::pi, KyGeVector3d::kXAxis);
  // The turn is applied first and the lift after it. The other way round, the plane would end up
  // at z = -2, below the box.
  std::vector<std::unique_ptr<KyDbEntity>> outlines;
  qorGetSectionOutlines(outlines, {box}, placement, 5, &mDb);
  ASSERT_EQ(outlines.size(), 1u);
  const auto* polyline = KyDbPolyline::cast(outlines[0].get());
  ASSERT_NE(polyline, nullptr);
  EXPECT_NEAR(std::fabs(signedArea(*polyline)), 12.0, 1e-6);
  // The area is measured in the polyline's own plane, so the outer outline still counts as
  // counterclockwise although the plane faces down.
  EXPECT_GT(signedArea(*polyline), 0.0);
  KyDbExtents extents;
  ASSERT_EQ(polyline->getGeomExtents(extents), Kymo::eOk);
  // In x the box's 3 to 7 is cut off at 5. Its depth of 6 is kept whole, which makes the area 2 *
  // 6 = 12.
  EXPECT_TRUE(extents.minPoint().isEqualTo(KyGePoint3d(3, -3, 2)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(KyGePoint3d(5, 3, 2)));
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Strips, QorSectionOutlinesTest, ::testing::ValuesIn(kStripCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
