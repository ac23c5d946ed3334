// QorPanelsRecordHelpersTest.cpp - a copy's proposed name runs " (2)",
// " (3)" past the names the dictionary holds; curve middles; code swaps.
#include <gtest/gtest.h>

#include <memory>

#include "KyGeCircArc3d.h"
#include "KyGeLineSeg3d.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsRecordHelpers.h"

namespace {

class QorRecordNameTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    mStyles = std::make_unique<QorDict>("QOR_TEST_COPY_STYLES", QorDbDictRecord::desc(), nullptr,
                                        true, mDocument->database());
    ASSERT_TRUE(mStyles->isValid());
  }
  void add(const char* name)
  {
    ASSERT_EQ(styles().setAt(name, styles().createRecord()), Kymo::eOk);
  }
  std::unique_ptr<QorDict> mStyles;
  QorDict& styles() const { return *mStyles; }
};

struct CopyNameCase {
  const char* name;
  std::vector<const char*> held; // besides the standard record
  const char* proposed;
};
const CopyNameCase kCopyNameCases[] = {
    {"secondWhenOnlyTheRecordIsThere", {}, "Standard (2)"},
    {"thirdWhenTheSecondIsTaken", {"Standard (2)"}, "Standard (3)"},
    {"theGapIsFilled", {"Standard (3)"}, "Standard (2)"},
    {"otherCaseCountsAsTaken", {"STANDARD (2)"}, "Standard (3)"},
};

class QorRecordCopyNames : public QorRecordNameTest,
                           public ::testing::WithParamInterface<CopyNameCase> {};

TEST_P(QorRecordCopyNames, TheProposedNameIsTheFirstFreeNumber)
{
  for (const char* name : GetParam().held)
    add(name);
  std::string name;
  ASSERT_EQ(qorMakeUniqueRecordName(styles().getStandardRecordId(), &styles(), name), Kymo::eOk);
  EXPECT_EQ(name, GetParam().proposed);
}

INSTANTIATE_TEST_SUITE_P(Held, QorRecordCopyNames, ::testing::ValuesIn(kCopyNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorRecordNameTest, ANullRecordOrAnInvalidDictionaryIsRefused)
{
  std::string name = "kept";
  EXPECT_EQ(qorMakeUniqueRecordName(KyDbObjectId(), &styles(), name), Kymo::eNullObjectId);
  EXPECT_EQ(qorMakeUniqueRecordName(styles().getStandardRecordId(), nullptr, name),
            Kymo::eNullObjectId);
  EXPECT_EQ(name, "kept");
}

TEST(QorCurveMidPointTest, TheMiddleOfTheParameterRange)
{
  const KyGeLineSeg3d line(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 2, 0));
  EXPECT_TRUE(qorCurveMidPoint(line).isEqualTo(KyGePoint3d(2, 1, 0)));
  const KyGeCircArc3d arc(KyGePoint3d(0, 0, 0), KyGeVector3d(0, 0, 1), KyGeVector3d(1, 0, 0), 2, 0,
                          3.14159265358979323846);
  EXPECT_TRUE(qorCurveMidPoint(arc).isEqualTo(KyGePoint3d(0, 2, 0)));
}

struct CodeCase {
  int code, swapped, strict;
};
class QorCodeSwaps : public ::testing::TestWithParam<CodeCase> {};

TEST_P(QorCodeSwaps, TheFirstTwoCodesChangePlaces)
{
  EXPECT_EQ(qorSwapFirstTwoCodes(GetParam().code), GetParam().swapped);
  EXPECT_EQ(qorSwapFirstTwoCodesStrict(GetParam().code), GetParam().strict);
}

INSTANTIATE_TEST_SUITE_P(Codes, QorCodeSwaps,
                         ::testing::Values(CodeCase{0, 1, 1}, CodeCase{1, 0, 0}, CodeCase{2, 2, 2},
                                           CodeCase{3, 1, 3}, CodeCase{-1, 1, 3}),
                         [](const auto& info) {
                           const int code = info.param.code;
                           return code < 0 ? std::string("negative")
                                           : "code" + std::to_string(code);
                         });

} // namespace
