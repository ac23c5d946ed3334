// QorLayerStandardAuditTest.cpp - the audit counts both kinds of fault and
// writes an escaped log under a name no other file has.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "QorLayerStandardAudit.h"
#include "QorLayerTestFixture.h"

namespace {

class LayerStandardAuditTest : public QorLayerTestFixture {
protected:
  void SetUp() override
  {
    QorLayerTestFixture::SetUp();
    if (const char* saved = std::getenv("TMPDIR"))
      mSavedTmp = saved;
    ::setenv("TMPDIR", mFolder.c_str(), 1);
    buildXyz(mStandard);
  }
  void TearDown() override
  {
    if (mSavedTmp)
      ::setenv("TMPDIR", mSavedTmp->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    QorLayerTestFixture::TearDown();
  }
  static std::string readAll(const std::string& path)
  {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  KyQorUkLayerStandard mStandard;
  std::optional<std::string> mSavedTmp;
};

TEST_F(LayerStandardAuditTest, ASoundStandardWritesNoLog)
{
  QorLayerStandardAudit audit(&mStandard);
  audit.run();
  EXPECT_EQ(audit.valueErrors(), 0);
  EXPECT_EQ(audit.structureErrors(), 0);
  EXPECT_EQ(audit.logPath(), "");
  EXPECT_TRUE(std::filesystem::is_empty(mFolder));
}

struct ValueFaultCase {
  const char* name;
  const char* defaultValue;
  const char* pattern;
  int faults;
};

class LayerAuditValueTest : public LayerStandardAuditTest,
                            public ::testing::WithParamInterface<ValueFaultCase> {};

TEST_P(LayerAuditValueTest, CountsWidthAndPatternFaults)
{
  // X made fixed at width 2.
  KyQorUkLayerComponentField* x = mStandard.componentFieldAt(0);
  x->setMaxWidth(2);
  x->setDefaultValue(GetParam().defaultValue);
  x->setWcmatch(GetParam().pattern);
  QorLayerStandardAudit audit(&mStandard);
  audit.setWriteLog(false);
  audit.run();
  EXPECT_EQ(audit.valueErrors(), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(Defaults, LayerAuditValueTest,
                         ::testing::Values(ValueFaultCase{"Fits", "12", "##", 0},
                                           ValueFaultCase{"TooShort", "X", "*", 1},
                                           ValueFaultCase{"TooShortAndNotDigits", "X", "##", 2},
                                           ValueFaultCase{"RightWidthWrongPattern", "XY", "##", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerStandardAuditTest, FreeWidthDefaultMayBeShorterButNotLonger)
{
  KyQorUkLayerComponentField* y = mStandard.componentFieldAt(1);
  y->setDefaultValue("WAL");
  QorLayerStandardAudit shorter(&mStandard);
  shorter.setWriteLog(false);
  shorter.run();
  EXPECT_EQ(shorter.valueErrors(), 0);
  y->setDefaultValue("WALLS");
  QorLayerStandardAudit longer(&mStandard);
  longer.setWriteLog(false);
  longer.run();
  EXPECT_EQ(longer.valueErrors(), 1);
}

TEST_F(LayerStandardAuditTest, UnendedFieldIsAStructureFaultUnlessItMustMatch)
{
  // Y without the delimiter of Z after it: nothing ends Y's value.
  mStandard.componentFieldAt(2)->setDelimiter(0);
  mStandard.componentFieldAt(2)->setMaxWidth(1);
  QorLayerStandardAudit audit(&mStandard);
  audit.setWriteLog(false);
  audit.run();
  EXPECT_EQ(audit.structureErrors(), 1);
  // The last field never is one, however it is set.
  mStandard.componentFieldAt(2)->setFixed(false);
  mStandard.componentFieldAt(1)->setMustMatch(true);
  QorLayerStandardAudit matched(&mStandard);
  matched.setWriteLog(false);
  matched.run();
  EXPECT_EQ(matched.structureErrors(), 0);
}

TEST_F(LayerStandardAuditTest, LogEscapesTheNameAndTakesAFreshFile)
{
  std::ofstream(mFolder / "QorStdAuditLog000.htm") << "kept";
  std::ofstream(mFolder / "QorStdAuditLog001.htm") << "kept";
  mStandard.setName("<script>alert(1)</script>");
  mStandard.componentFieldAt(0)->setDefaultValue("<b>");
  mStandard.componentFieldAt(2)->setDelimiter(0);
  QorLayerStandardAudit audit(&mStandard);
  audit.run();
  EXPECT_EQ(audit.valueErrors(), 1);
  EXPECT_EQ(audit.structureErrors(), 1);
  ASSERT_EQ(audit.logPath(), (mFolder / "QorStdAuditLog002.htm").string());
  const std::string log = readAll(audit.logPath());
  EXPECT_EQ(log.find("<script>"), std::string::npos);
  EXPECT_NE(log.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_EQ(log.find("<b>"), std::string::npos);
  EXPECT_TRUE(log.starts_with("<html><body><pre>"));
  EXPECT_NE(log.find("<br><br> <br>"), std::string::npos);
  EXPECT_EQ(readAll((mFolder / "QorStdAuditLog000.htm").string()), "kept");
}

TEST(LayerAuditEscape, EscapesEveryMarkupCharacter)
{
  EXPECT_EQ(qorHtmlEscape("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");
}

} // namespace
