// QorSysVarNodeTest.cpp - system variables set for a while come back as they
// were, the last set first; unreadable and refused ones are reported.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "KyApDocManager.h"
#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "KyWinDriver.h"
#include "QorSysVarNode.h"
#include "QorVerbixModuleTest.h"

namespace {

class QorSysVarNodeTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    kyDocManagerPtr()->newDocument();
    setPickbox(3);
    mOutput.take();
  }
  void TearDown() override
  {
    kyDocManagerPtr()->closeAll();
    QorVerbixModuleTest::TearDown();
  }
  static int pickbox()
  {
    resbuf value{};
    EXPECT_EQ(kyedGetVar("PICKBOX", &value), kKyEdNormal);
    return value.resval.rint;
  }
  static void setPickbox(int size)
  {
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = static_cast<short>(size);
    ASSERT_EQ(kyedSetVar("PICKBOX", &value), kKyEdNormal);
  }
};

TEST_F(QorSysVarNodeTest, TheListRestoresTheLastSetFirst)
{
  {
    QorSysVarNodeList list;
    ASSERT_NE(list.addInt("PICKBOX", 10), nullptr);
    ASSERT_NE(list.addInt("PICKBOX", 20), nullptr);
    EXPECT_EQ(pickbox(), 20);
  }
  // Restored in setting order, the first node's 3 would be overwritten by 10.
  EXPECT_EQ(pickbox(), 3);
}

TEST_F(QorSysVarNodeTest, RemoveRestoresOnlyTheMostRecentNodeOfTheName)
{
  QorSysVarNodeList list;
  list.addInt("PICKBOX", 10);
  list.addInt("PICKBOX", 20);
  list.remove("pickbox"); // names compare with their case
  EXPECT_EQ(pickbox(), 20);
  list.remove("PICKBOX");
  EXPECT_EQ(pickbox(), 10);
  EXPECT_EQ(list.nodes().size(), 1u);
}

TEST_F(QorSysVarNodeTest, ANodeWithoutNewValueOnlyRemembers)
{
  {
    QorSysVarNode node("PICKBOX", nullptr);
    EXPECT_EQ(pickbox(), 3);
    setPickbox(9);
  }
  EXPECT_EQ(pickbox(), 3);
}

// The command module's editor services show the reports in message boxes.
TEST_F(QorSysVarNodeTest, UnreadableAndRefusedVariablesAreReported)
{
  const auto boxed = [](const std::function<void()>& act) {
    KyWinDriver::instance().queue({"answer", "ok"});
    testing::internal::CaptureStdout();
    act();
    return testing::internal::GetCapturedStdout();
  };
  std::string box = boxed([] {
    QorSysVarNode unknown("NOSUCHVARIABLE", nullptr);
    EXPECT_EQ(unknown.savedValue(), nullptr);
  });
  EXPECT_NE(box.find("NOSUCHVARIABLE can't be read"), std::string::npos) << box;
  {
    QorSysVarNodeList list;
    // Outside 0..50: refused, the old value stays.
    box = boxed([&] { list.addInt("PICKBOX", 99); });
    EXPECT_NE(box.find("PICKBOX refused the value"), std::string::npos) << box;
    EXPECT_EQ(pickbox(), 3);
    setPickbox(12);
  }
  EXPECT_EQ(pickbox(), 3); // still given back
  // A variable that can't be set is reported when it is given back too.
  box = boxed([] { QorSysVarNode readOnly("CMDNAMES", nullptr); });
  EXPECT_NE(box.find("CMDNAMES refused the value"), std::string::npos) << box;
  EXPECT_EQ(mOutput.take(), ""); // nothing on the command line
}

TEST_F(QorSysVarNodeTest, IntegersPastSixteenBitsAreRefusedUnset)
{
  QorSysVarNodeList list;
  EXPECT_EQ(list.addInt("PICKBOX", 65536 + 5), nullptr);
  EXPECT_EQ(pickbox(), 3);
  EXPECT_TRUE(list.nodes().empty());
}

TEST_F(QorSysVarNodeTest, TypedValuesReachTheirVariablesAndComeBack)
{
  const auto text = [](const char* name) {
    resbuf value{};
    EXPECT_EQ(kyedGetVar(name, &value), kKyEdNormal);
    const std::string read = value.resval.rstring ? value.resval.rstring : "";
    kyutDelString(value.resval.rstring);
    return read;
  };
  const auto point = [](const char* name) {
    resbuf value{};
    EXPECT_EQ(kyedGetVar(name, &value), kKyEdNormal);
    return KyGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
  };
  resbuf before{};
  ASSERT_EQ(kyedGetVar("LTSCALE", &before), kKyEdNormal);
  const std::string pattern = text("HPNAME");
  const KyGePoint3d last = point("LASTPOINT");
  ASSERT_NE(pattern, "NET");
  {
    QorSysVarNodeList list;
    list.addReal("LTSCALE", 2.5);
    list.addPoint3d("LASTPOINT", KyGePoint3d(1, 2, 3));
    list.addString("CLAYER", "0");
    list.addString("HPNAME", "NET");
    resbuf value{};
    ASSERT_EQ(kyedGetVar("LTSCALE", &value), kKyEdNormal);
    EXPECT_EQ(value.resval.rreal, 2.5);
    EXPECT_EQ(point("LASTPOINT"), KyGePoint3d(1, 2, 3));
    {
      // A point in plan sets the variable at z 0; the point before comes back.
      QorSysVarNodeList inPlan;
      ASSERT_NE(inPlan.addPoint2d("LASTPOINT", KyGePoint2d(4, 5)), nullptr);
      EXPECT_EQ(point("LASTPOINT"), KyGePoint3d(4, 5, 0));
    }
    EXPECT_EQ(point("LASTPOINT"), KyGePoint3d(1, 2, 3));
    EXPECT_EQ(text("HPNAME"), "NET");
    EXPECT_EQ(mOutput.take(), "");
  }
  resbuf after{};
  ASSERT_EQ(kyedGetVar("LTSCALE", &after), kKyEdNormal);
  EXPECT_EQ(after.resval.rreal, before.resval.rreal);
  EXPECT_EQ(text("HPNAME"), pattern);
  EXPECT_EQ(point("LASTPOINT"), last);
}

} // namespace
