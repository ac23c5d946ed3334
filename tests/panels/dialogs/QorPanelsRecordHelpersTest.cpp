// QorPanelsRecordHelpersTest.cpp - a copy's proposed name runs " (2)",
// " (3)" past the names the dictionary holds, and the copy is added under
// the name the user confirms; curve middles; code swaps.
#include <gtest/gtest.h>

#include <memory>

#include "KyGeCircArc3d.h"
#include "KyGeLineSeg3d.h"
#include "KyWinDialog.h"
#include "KyWinDriver.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsRecordHelpers.h"
#include "QorPanelsResourceDir.h"

namespace {

// Checks the naming and copying of dictionary records, the middle of a curve and the swap of two
// codes. The record tests share a dictionary made in the test drawing's database, which holds a
// standard record from the start and takes further ones through add. The copy tests queue the
// user's actions first, call the function that shows the dialog, and then compare the names left
// in the dictionary. The curve and code tests need no drawing.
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
    // A failed assertion here leaves this helper alone; the calling test goes on with its next
    // step.
    ASSERT_EQ(styles().setAt(name, styles().createRecord()), Kymo::eOk);
  }
  // Built in SetUp because it needs the database of a document that the base SetUp provides.
  std::unique_ptr<QorDict> mStyles;
  QorDict& styles() const { return *mStyles; }
};

struct CopyNameCase {
  const char* name;
  std::vector<const char*> held; // besides the standard record
  const char* proposed;
};
// The search starts at 2 each time and stops at the first free number: with "Standard (3)" held, 2
// is still free and is proposed. Names that differ in case alone count as the same.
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
  // Filled beforehand, so a refused call that touched its output would show.
  std::string name = "kept";
  EXPECT_EQ(qorMakeUniqueRecordName(KyDbObjectId(), &styles(), name), Kymo::eNullObjectId);
  EXPECT_EQ(qorMakeUniqueRecordName(styles().getStandardRecordId(), nullptr, name),
            Kymo::eNullObjectId);
  EXPECT_EQ(name, "kept");
}

// The copy's name as the user leaves it or types it: the proposal kept, a name
// the dictionary holds refused in the dialog (which then is cancelled), Cancel.
struct CopyAsCase {
  const char* name;
  std::vector<KyWinAction> actions;
  bool copied;
  const char* copyName;
};
// Button 1 is IDOK and button 2 IDCANCEL. In the refused case "standard" clashes with the standard
// record despite its case, so a message has to be answered with "ok" before Cancel can be clicked,
// and the dictionary stays as it was.
const CopyAsCase kCopyAsCases[] = {
    {"theProposalKept", {{"click", "1"}}, true, "Standard (2)"},
    {"aTypedName", {{"set", "22942", "Brick"}, {"click", "1"}}, true, "Brick"},
    {"aHeldNameRefusedThenCancelled",
     {{"set", "22942", "standard"}, {"click", "1"}, {"answer", "ok"}, {"click", "2"}},
     false,
     ""},
    {"cancelled", {{"click", "2"}}, false, ""},
};

class QorRecordCopyAs : public QorRecordNameTest, public ::testing::WithParamInterface<CopyAsCase> {
protected:
  void SetUp() override
  {
    QorRecordNameTest::SetUp();
    KyWinDriver::instance().reset();
    // An action the driver cannot carry out becomes a test failure that carries the driver's own
    // text.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    // Drops leftover actions and the handler before the drawing goes, so nothing queued here
    // reaches the next test.
    KyWinDriver::instance().reset();
    QorRecordNameTest::TearDown();
  }
  QorPanelsResourceDir mResources;
};

TEST_P(QorRecordCopyAs, TheCopyIsAddedUnderTheConfirmedName)
{
  const CopyAsCase& c = GetParam();
  // The actions are queued before the call, since the function returns after the dialog has closed
  // and leaves no later moment to act. The window comes first, so the following actions find the
  // dialog by its title.
  KyWinScript().window("Copy style");
  for (const KyWinAction& action : c.actions)
    KyWinDriver::instance().queue(action);
  // Keeps what the call prints out of the test's output; the captured text is dropped.
  testing::internal::CaptureStdout();
  KyDbObjectId copy;
  const bool copied =
      qorCopyDictRecordAs("Copy style", &styles(), styles().getStandardRecordId(), copy);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(copied, c.copied);
  std::vector<std::string> names;
  styles().getNames(names);
  // The standard record alone makes 1, the copy makes 2.
  EXPECT_EQ(names.size(), c.copied ? 2u : 1u);
  if (c.copied) {
    std::string name;
    ASSERT_EQ(styles().nameAt(copy, name), Kymo::eOk);
    EXPECT_EQ(name, c.copyName);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, QorRecordCopyAs, ::testing::ValuesIn(kCopyAsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorRecordNameTest, CopyingANullRecordAsksNothing)
{
  // No actions are queued in this test: both calls have to return before any dialog would need an
  // answer, and leave the id null.
  KyDbObjectId copy;
  EXPECT_FALSE(qorCopyDictRecordAs("Copy style", &styles(), KyDbObjectId(), copy));
  EXPECT_FALSE(qorCopyDictRecordAs("Copy style", nullptr, styles().getStandardRecordId(), copy));
  EXPECT_TRUE(copy.isNull());
}

TEST(QorCurveMidPointTest, TheMiddleOfTheParameterRange)
{
  const KyGeLineSeg3d line(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 2, 0));
  EXPECT_TRUE(qorCurveMidPoint(line).isEqualTo(KyGePoint3d(2, 1, 0)));
  // A half circle of radius 2 from angle 0 to pi. The middle parameter is pi/2, which gives (0, 2,
  // 0) on the arc, while the middle of the chord would be the centre.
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

// Both functions exchange 0 and 1 and leave 2 alone. They part at other codes: 3 becomes 1 in the
// first and stays 3 in the strict one, and -1 becomes 1 and 3.
INSTANTIATE_TEST_SUITE_P(Codes, QorCodeSwaps,
                         ::testing::Values(CodeCase{0, 1, 1}, CodeCase{1, 0, 0}, CodeCase{2, 2, 2},
                                           CodeCase{3, 1, 3}, CodeCase{-1, 1, 3}),
                         [](const auto& info) {
                           // Test names may not contain a minus sign, so -1 needs a word of its
                           // own.
                           const int code = info.param.code;
                           return code < 0 ? std::string("negative")
                                           : "code" + std::to_string(code);
                         });

} // namespace
