// KyGiProxyGraphicsTest.cpp - saved graphics read back and drawn, and damaged
// bytes refused without reading past them.
#include "KyGiProxyGraphics.h"

#include <gtest/gtest.h>

#include "KyDbLine.h"
#include "KyDbProxy.h"
#include "KyGiRecorder.h"
#include "KyGiTestUtil.h"

namespace {

/// Draws a bit of everything, clipped and transformed.
class SampleDrawable : public KyGiDrawable {
public:
  std::uint32_t setAttributes(KyGiDrawableTraits* traits) override
  {
    traits->setColor(4);
    return kDrawableNone;
  }
  bool worldDraw(KyGiWorldDraw* wd) override
  {
    regenType = wd->regenType();
    auto& g = wd->geometry();
    KyGiClipBoundary clip;
    clip.points = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    g.pushModelTransform(KyGeMatrix3d::translation({1, 2, 0}));
    g.pushClipBoundary(&clip);
    const KyGePoint3d points[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    g.polyline(3, points, nullptr, 12);
    wd->subEntityTraits().setTrueColor(KyCmEntityColor(0xC2FF8000));
    g.circularArc({0, 0, 0}, 2, {0, 0, 1}, {1, 0, 0}, 1.5, kKyGiArcChord);
    g.popClipBoundary();
    g.popModelTransform();
    const std::int32_t faces[] = {3, 0, 1, 2};
    const std::uint8_t visibility[] = {1, 0, 1};
    KyGiEdgeData edges;
    edges.setVisibility(visibility);
    g.shell(3, points, 4, faces, &edges);
    g.text({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 2.5, 0.8, 0.1, "Qor");
    g.xline({0, 0, 0}, {0, 1, 0});
    return true;
  }
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }
  KyGiRegenType regenType = kKyGiStandardDisplay;
};

class KyGiProxyGraphicsTest : public ::testing::Test {
protected:
  KyDbDatabase db;
  SampleDrawable sample;
};

TEST_F(KyGiProxyGraphicsTest, ReadBackGivesTheSameList)
{
  KyGiRecorder recorder(&db);
  const std::string original = kygiDumpDisplayList(recorder.record(sample));
  KyGiDisplayList read;
  ASSERT_EQ(kygiReadProxyGraphics(kygiMakeProxyGraphics(sample, &db), &db, read), Kymo::eOk);
  EXPECT_EQ(sample.regenType, kKyGiSaveWorldDrawForProxy);
  EXPECT_EQ(kygiDumpDisplayList(read), original);
}

TEST_F(KyGiProxyGraphicsTest, AProxyEntityDrawsItsSavedGraphics)
{
  KyGiRecorder recorder(&db);
  const std::string original = kygiDumpDisplayList(recorder.record(sample));
  auto proxy = kydbMakeProxy(true, {"QorDbGone", "QORGONE", "Qor", 0});
  auto* entity = KyDbProxyEntity::cast(proxy.get());
  ASSERT_NE(entity, nullptr);
  ASSERT_EQ(entity->setProxyGraphics(kygiMakeProxyGraphics(sample, &db)), Kymo::eOk);
  // Its own traits come first, then the saved ones replace them primitive by primitive.
  KyGiDisplayList drawn = recorder.record(*entity);
  EXPECT_EQ(kygiDumpDisplayList(drawn), original);
}

TEST_F(KyGiProxyGraphicsTest, DamagedBytesAreRefused)
{
  const std::vector<std::uint8_t> good = kygiMakeProxyGraphics(sample, &db);
  KyGiDisplayList list;
  // Every truncation fails cleanly.
  for (std::size_t size = 0; size < good.size(); ++size) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(size));
    ASSERT_EQ(kygiReadProxyGraphics(cut, &db, list), Kymo::eInvalidInput) << size;
    ASSERT_TRUE(list.primitives.empty());
  }
  auto extra = good;
  extra.push_back(0);
  EXPECT_EQ(kygiReadProxyGraphics(extra, &db, list), Kymo::eInvalidInput);
  // A huge count is refused before anything is allocated for it.
  auto huge = good;
  huge[5] = huge[6] = huge[7] = huge[8] = 0xFF;
  EXPECT_EQ(kygiReadProxyGraphics(huge, &db, list), Kymo::eInvalidInput);
  auto version = good;
  version[4] = 99;
  EXPECT_EQ(kygiReadProxyGraphics(version, &db, list), Kymo::eInvalidInput);
  // Flipping any single byte never crashes: it is refused or read as other values.
  for (std::size_t i = 0; i < good.size(); ++i) {
    auto flipped = good;
    flipped[i] ^= 0xA5;
    kygiReadProxyGraphics(flipped, &db, list);
  }
  // Damaged graphics of a proxy draw nothing.
  KyGiRecorder recorder(&db);
  auto proxy = kydbMakeProxy(true, {"QorDbGone", "QORGONE", "Qor", 0});
  KyDbProxyEntity::cast(proxy.get())->setProxyGraphics(huge);
  EXPECT_TRUE(recorder.record(*KyDbProxyEntity::cast(proxy.get())).primitives.empty());
}

} // namespace
