// KyEdSysVarTest.cpp - system variables through result buffers, their events,
// and points between world and user coordinates.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdEditor.h"
#include "KyEdInput.h"
#include "KyEdSysVar.h"

namespace {

class KyEdSysVarTest : public ::testing::Test {
protected:
  void SetUp() override { hostApplicationServices()->setWorkingDatabase(&mDb); }
  void TearDown() override { hostApplicationServices()->setWorkingDatabase(nullptr); }
  KyDbDatabase mDb;
};

resbuf shortValue(int value)
{
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = short(value);
  return rb;
}

TEST_F(KyEdSysVarTest, SetValuesReachTheDrawingOrAreRefused)
{
  const struct {
    const char* name;
    resbuf value;
    int result;
  } cases[] = {
      {"lunits", shortValue(4), kKyEdNormal},    {"LUNITS", shortValue(9), kKyEdRejected},
      {"LUPREC", shortValue(-1), kKyEdRejected}, {"PICKBOX", shortValue(51), kKyEdRejected},
      {"PICKBOX", shortValue(7), kKyEdNormal},   {"CMDNAMES", shortValue(1), kKyEdError},
      {"NOSUCHVAR", shortValue(1), kKyEdError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kyedSetVar(c.name, &c.value), c.result);
  }
  EXPECT_EQ(mDb.lunits(), 4);
  resbuf value{};
  ASSERT_EQ(kyedGetVar("PICKBOX", &value), kKyEdNormal);
  EXPECT_EQ(value.restype, RTSHORT);
  EXPECT_EQ(value.resval.rint, 7);
  const resbuf back = shortValue(3);
  kyedSetVar("PICKBOX", &back);
  // A real variable takes a whole number; a text one no number.
  resbuf whole = shortValue(2);
  EXPECT_EQ(kyedSetVar("LTSCALE", &whole), kKyEdNormal);
  EXPECT_EQ(mDb.ltscale(), 2.0);
  resbuf nan{};
  nan.restype = RTREAL;
  nan.resval.rreal = std::nan("");
  EXPECT_EQ(kyedSetVar("LTSCALE", &nan), kKyEdRejected);
  EXPECT_EQ(kyedSetVar("CLAYER", &whole), kKyEdRejected);
}

TEST_F(KyEdSysVarTest, TextsAndPointsRoundTrip)
{
  resbuf layer{};
  layer.restype = RTSTR;
  layer.resval.rstring = const_cast<char*>("nothing");
  EXPECT_EQ(kyedSetVar("CLAYER", &layer), kKyEdRejected);
  resbuf value{};
  ASSERT_EQ(kyedGetVar("CLAYER", &value), kKyEdNormal);
  EXPECT_STREQ(value.resval.rstring, "0");
  kyutDelString(value.resval.rstring);
  resbuf point{};
  point.restype = RTPOINT;
  point.resval.rpoint[0] = 4;
  point.resval.rpoint[1] = 5;
  point.resval.rpoint[2] = 99;
  ASSERT_EQ(kyedSetVar("LASTPOINT", &point), kKyEdNormal);
  EXPECT_TRUE(kyedLastPoint().isEqualTo({4, 5, 0})) << "a 2d point has no z";
}

struct ChangeLog : KyEditorReactor {
  std::vector<std::string> log;
  void sysVarWillChange(const char* name) override { log.push_back(std::string("will ") + name); }
  void sysVarChanged(const char* name, bool ok) override
  {
    log.push_back(std::string(ok ? "changed " : "refused ") + name);
  }
};

TEST_F(KyEdSysVarTest, ReactorsHearEverySetWithItsOutcome)
{
  ChangeLog log;
  kyedEditor()->addReactor(&log);
  const resbuf good = shortValue(2), bad = shortValue(99);
  kyedSetVar("aunits", &good);
  kyedSetVar("AUNITS", &bad);
  kyedSetVar("CMDNAMES", &good);
  kyedEditor()->removeReactor(&log);
  EXPECT_EQ(log.log, (std::vector<std::string>{"will AUNITS", "changed AUNITS", "will AUNITS",
                                               "refused AUNITS"}));
}

TEST_F(KyEdSysVarTest, UserCoordinatesConvertBothWays)
{
  KyGeMatrix3d ucs;
  ucs.setCoordSystem({10, 0, 0}, KyGeVector3d::kYAxis, -KyGeVector3d::kXAxis, KyGeVector3d::kZAxis);
  ASSERT_EQ(kyedSetCurrentUCS(ucs), kKyEdNormal);
  resbuf world = shortValue(0), user = shortValue(1), bad = shortValue(7);
  const double p[3] = {1, 0, 0};
  double out[3];
  ASSERT_EQ(kyedTrans(p, &user, &world, 0, out), kKyEdNormal);
  EXPECT_NEAR(out[0], 10, 1e-12);
  EXPECT_NEAR(out[1], 1, 1e-12);
  ASSERT_EQ(kyedTrans(out, &world, &user, 0, out), kKyEdNormal);
  EXPECT_NEAR(out[0], 1, 1e-12);
  EXPECT_NEAR(out[1], 0, 1e-12);
  // A displacement turns but does not move.
  ASSERT_EQ(kyedTrans(p, &user, &world, 1, out), kKyEdNormal);
  EXPECT_NEAR(out[0], 0, 1e-12);
  EXPECT_NEAR(out[1], 1, 1e-12);
  EXPECT_EQ(kyedTrans(p, &bad, &world, 0, out), kKyEdError);
  resbuf flag{};
  ASSERT_EQ(kyedGetVar("WORLDUCS", &flag), kKyEdNormal);
  EXPECT_EQ(flag.resval.rint, 0);
  KyGeMatrix3d skewed;
  skewed.setCoordSystem({0, 0, 0}, {1, 1, 0}, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
  EXPECT_EQ(kyedSetCurrentUCS(skewed), kKyEdRejected);
}

KyGePoint3d ucsOrigin()
{
  KyGeMatrix3d ucs;
  EXPECT_EQ(kyedGetCurrentUCS(ucs), kKyEdNormal);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ucs.getCoordSystem(origin, x, y, z);
  return origin;
}

TEST_F(KyEdSysVarTest, EachViewportKeepsItsOwnUcs)
{
  EXPECT_EQ(kyedGetCurrentViewportNumber(), 2);
  KyGeMatrix3d moved;
  moved.setToTranslation({5, 0, 0});
  ASSERT_EQ(kyedSetCurrentUCS(moved), kKyEdNormal);
  // A viewport entered the first time starts with the UCS current now.
  ASSERT_EQ(kyedSetCurrentViewportNumber(3), kKyEdNormal);
  EXPECT_EQ(ucsOrigin(), KyGePoint3d(5, 0, 0));
  ASSERT_EQ(kyedSetCurrentUCS(KyGeMatrix3d()), kKyEdNormal);
  ASSERT_EQ(kyedSetCurrentViewportNumber(2), kKyEdNormal);
  EXPECT_EQ(ucsOrigin(), KyGePoint3d(5, 0, 0));
  ASSERT_EQ(kyedSetCurrentViewportNumber(3), kKyEdNormal);
  EXPECT_EQ(ucsOrigin(), KyGePoint3d::kOrigin);
  EXPECT_EQ(kyedSetCurrentViewportNumber(0), kKyEdError);
  EXPECT_EQ(kyedGetCurrentViewportNumber(), 3);
  hostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(kyedSetCurrentViewportNumber(2), kKyEdError);
  EXPECT_EQ(kyedGetCurrentViewportNumber(), 0);
}

} // namespace
