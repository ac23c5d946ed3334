// QorGeMaskProfileTest.cpp - what a clipping mask takes away, on its own and
// on an output stream's clipping stack, and how it files.
#include <gtest/gtest.h>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeMatrix3d.h"
#include "KyGeQdfIO.h"
#include "QorGeCurveTestSetUp.h"
#include "QorImpMaskProfile.h"
#include "QorStreamKymo.h"
#include "QorSubObjectFiling.h"

namespace {

using P3 = KyGePoint3d;

class QorGeMaskProfileTest : public ::testing::Test {
protected:
  void SetUp() override { qorGeTestSetUp(); }
};

/// The square 0..10 with the hole 2..4, in the plane z = 5 (plane x and y
/// along world x and y).
std::unique_ptr<QorImpMaskProfile> maskAtHeight5(bool keepInside, bool excludeBoundary)
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  profile->addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{2, 2}, {2, 4}, {4, 4}, {4, 2}}));
  auto mask = std::make_unique<QorImpMaskProfile>();
  mask->setProfile(std::move(profile));
  mask->setPlane(KyGePlane(P3(0, 0, 5), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis));
  mask->setKeepInside(keepInside);
  mask->setExcludeBoundary(excludeBoundary);
  return mask;
}

TEST_F(QorGeMaskProfileTest, ANewMaskClipsNothing)
{
  const QorImpMaskProfile mask;
  EXPECT_EQ(mask.profile(), nullptr);
  EXPECT_FALSE(mask.keepInside());
  EXPECT_FALSE(mask.excludeBoundary());
  EXPECT_TRUE(mask.plane().isEqualTo(KyGePlane()));
  EXPECT_FALSE(mask.clipsPoint(P3(0, 0, 0)));
}

TEST_F(QorGeMaskProfileTest, ClipsByItsRule)
{
  const struct {
    const char* name;
    P3 point;
    bool clippedHidingInside;  // keep inside 0
    bool clippedKeepingInside; // keep inside 1
    bool clippedWithBoundary;  // keep inside 0, boundary excluded
  } cases[] = {
      {"inside", {5, 5, 5}, true, false, true},
      {"in the hole", {3, 3, 5}, false, true, false},
      {"outside", {20, 5, 5}, false, true, false},
      {"on the outer boundary", {10, 5, 5}, false, false, true},
      {"on the hole's boundary", {2, 3, 5}, false, false, true},
      {"off the plane, over the inside", {5, 5, 6}, false, false, false},
      {"off the plane, outside", {20, 5, 0}, false, false, false},
  };
  const auto hiding = maskAtHeight5(false, false), keeping = maskAtHeight5(true, false),
             hidingBoundary = maskAtHeight5(false, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hiding->clipsPoint(c.point), c.clippedHidingInside);
    EXPECT_EQ(keeping->clipsPoint(c.point), c.clippedKeepingInside);
    EXPECT_EQ(hidingBoundary->clipsPoint(c.point), c.clippedWithBoundary);
  }
  // A tilted plane maps points into its own coordinates first.
  auto tilted = maskAtHeight5(false, false);
  tilted->setPlane(KyGePlane(P3(100, 0, 0), KyGeVector3d::kYAxis, KyGeVector3d::kZAxis));
  EXPECT_TRUE(tilted->clipsPoint(P3(100, 5, 5)));
  EXPECT_FALSE(tilted->clipsPoint(P3(100, 3, 3)));
  EXPECT_FALSE(tilted->clipsPoint(P3(5, 5, 5)));
  // Facing down, the plane's second axis runs along the world's -y.
  auto facingDown = maskAtHeight5(false, false);
  facingDown->setPlane(KyGePlane(P3(0, 0, 5), KyGeVector3d::kXAxis, -KyGeVector3d::kYAxis));
  EXPECT_TRUE(facingDown->clipsPoint(P3(5, -5, 5)));
  EXPECT_FALSE(facingDown->clipsPoint(P3(3, -3, 5)));
  EXPECT_FALSE(facingDown->clipsPoint(P3(5, 5, 5)));
}

TEST_F(QorGeMaskProfileTest, TheMaskEnclosesItsProfileAlsoWhenRead)
{
  const auto mask = maskAtHeight5(false, false);
  EXPECT_EQ(mask->profile()->parentImp(), mask.get());
  KyDbQdfMemoryFiler native(KyDb::kUndoFiler, nullptr);
  ASSERT_EQ(mask->qdfOutFields(&native), Kymo::eOk);
  native.rewind();
  QorImpMaskProfile read;
  ASSERT_EQ(read.qdfInFields(&native), Kymo::eOk);
  ASSERT_NE(read.profile(), nullptr);
  EXPECT_EQ(read.profile()->parentImp(), &read);
  EXPECT_EQ(read.version(), 40);
}

/// Draws nothing: only the clipping stack is of interest.
class NullStream : public QorStreamKymo {
public:
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
};

TEST_F(QorGeMaskProfileTest, TheStreamsStackClipsWithEveryMask)
{
  NullStream stream;
  EXPECT_TRUE(stream.isPointVisible(P3(5, 5, 5)));
  stream.pushClipProfile(maskAtHeight5(false, false));
  EXPECT_TRUE(stream.isClipping());
  EXPECT_FALSE(stream.isPointVisible(P3(5, 5, 5)));
  EXPECT_TRUE(stream.isPointVisible(P3(3, 3, 5)));
  // Under a model transform the mask's plane moves with it, not the profile.
  stream.pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 0, 10)));
  stream.pushClipProfile(maskAtHeight5(true, false));
  stream.popModelTransform();
  EXPECT_FALSE(stream.isPointVisible(P3(20, 0, 15)));
  EXPECT_TRUE(stream.isPointVisible(P3(20, 0, 5)));
  stream.popClipProfile();
  EXPECT_TRUE(stream.isPointVisible(P3(20, 0, 15)));
  stream.popClipProfile();
  stream.popClipProfile(); // one too many: nothing happens
  EXPECT_FALSE(stream.isClipping());
  EXPECT_TRUE(stream.isPointVisible(P3(5, 5, 5)));
  stream.pushClipProfile(nullptr);
  EXPECT_FALSE(stream.isClipping());
}

TEST_F(QorGeMaskProfileTest, EachFlagFilesInItsOwnPlace)
{
  const struct {
    const char* name;
    bool keepInside, excludeBoundary;
  } cases[] = {{"keep inside only", true, false}, {"exclude boundary only", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbQdfMemoryFiler native(KyDb::kUndoFiler, nullptr);
    ASSERT_EQ(maskAtHeight5(c.keepInside, c.excludeBoundary)->qdfOutFields(&native), Kymo::eOk);
    native.rewind();
    QorImpMaskProfile read;
    ASSERT_EQ(read.qdfInFields(&native), Kymo::eOk);
    EXPECT_EQ(read.keepInside(), c.keepInside);
    EXPECT_EQ(read.excludeBoundary(), c.excludeBoundary);
  }
}

TEST_F(QorGeMaskProfileTest, FilesNativelyAndNothingInDxf)
{
  const auto source = maskAtHeight5(true, true);
  KyDbQdfMemoryFiler native(KyDb::kUndoFiler, nullptr);
  ASSERT_EQ(source->qdfOutFields(&native), Kymo::eOk);
  native.rewind();
  QorImpMaskProfile read;
  ASSERT_EQ(read.qdfInFields(&native), Kymo::eOk);
  ASSERT_NE(read.profile(), nullptr);
  EXPECT_DOUBLE_EQ(read.profile()->area(), 96.0);
  EXPECT_TRUE(read.keepInside());
  EXPECT_TRUE(read.excludeBoundary());
  EXPECT_TRUE(read.plane().isEqualTo(source->plane()));
  EXPECT_TRUE(read.clipsPoint(P3(20, 5, 5)));

  // An empty mask files an absent profile, and reading it drops a held one.
  KyDbQdfMemoryFiler empty(KyDb::kUndoFiler, nullptr);
  ASSERT_EQ(QorImpMaskProfile().qdfOutFields(&empty), Kymo::eOk);
  empty.rewind();
  ASSERT_EQ(read.qdfInFields(&empty), Kymo::eOk);
  EXPECT_EQ(read.profile(), nullptr);

  // Cut anywhere, the record is refused, never misread into a crash.
  const std::vector<std::uint8_t> bytes = native.buffer();
  for (std::size_t cut = 1; cut < bytes.size(); cut += 7) {
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, {bytes.data(), cut});
    QorImpMaskProfile damaged;
    EXPECT_NE(damaged.qdfInFields(&in), Kymo::eOk) << cut;
  }

  // Versions 20 to 29 carry one more Boolean after the version; 41 is newer
  // than this library and refused with the version kept.
  for (const std::int16_t version : {std::int16_t(25), std::int16_t(41)}) {
    SCOPED_TRACE(version);
    KyDbQdfMemoryFiler old(KyDb::kFileFiler, nullptr);
    QorImpObj().qdfOutFields(&old);
    old.writeInt16(version);
    old.writeBool(false); // the legacy Boolean
    old.writeBool(true);  // keep inside
    qorQdfOutSubObject(&old, nullptr, version);
    KyGeQdfIO::outFields(&old, KyGePlane(P3(0, 0, 7), KyGeVector3d::kZAxis));
    old.writeBool(true); // exclude boundary
    old.rewind();
    QorImpMaskProfile fromOld;
    const bool newer = version > QorImpMaskProfile::kCurrentVersion;
    EXPECT_EQ(fromOld.qdfInFields(&old) == Kymo::eOk, !newer);
    EXPECT_EQ(fromOld.version(), version);
    EXPECT_EQ(fromOld.keepInside(), !newer);
    EXPECT_EQ(fromOld.excludeBoundary(), !newer);
    if (!newer) {
      EXPECT_EQ(old.bytesRemaining(), 0u);
    }
  }

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(source->dxfOutFields(&dxf), Kymo::eOk);
  EXPECT_TRUE(dxf.items().empty());
  EXPECT_EQ(read.dxfInFields(&dxf), Kymo::eOk);
}

} // namespace
