// QorUiScrSpaceStyleTest.cpp - "-QorSpaceStyle" driven as a user answers
// it: the sizes of a style, areas in the drawing's area unit, the prompts'
// ranges, Enter, a cancel and a refused value.
#include "QorDbSpaceStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorUnitType.h"

namespace {

class QorUiScrSpaceStyleTest : public QorEdifexDocumentTest {
protected:
  /// "-QorSpaceStyle" editing the standard style with the answers, then
  /// Enter until it ends.
  std::string edit(std::deque<std::string> answers)
  {
    std::deque<std::string> all = {"Edit", "Standard"};
    all.insert(all.end(), answers.begin(), answers.end());
    all.insert(all.end(), {"", "", ""});
    return runCommand("-QorSpaceStyle", all);
  }
  /// The standard style's size (QorSpaceStyleData's measure and bound).
  double size(int measure, int bound) const
  {
    QorDictSpaceStyle styles(drawing());
    KyDbOpenGuard<QorDbSpaceStyle> style(
        styles.isValid() ? styles.getStandardRecordId() : KyDbObjectId(), KyDbOpenMode::eForRead);
    return style ? style->size(measure, bound) : -1.0;
  }
  static constexpr int kArea = QorSpaceStyleData::kArea, kLength = QorSpaceStyleData::kLength,
                       kWidth = QorSpaceStyleData::kWidth;
  static constexpr int kNominal = QorSpaceStyleData::kNominal,
                       kMinimum = QorSpaceStyleData::kMinimum,
                       kMaximum = QorSpaceStyleData::kMaximum;
};

TEST_F(QorUiScrSpaceStyleTest, AreasAreTypedInTheDrawingsAreaUnitAndStoredInItsOwn)
{
  const std::string said = edit({"Area", "20", "5", "40"});
  // A millimetre drawing shows square metres.
  EXPECT_DOUBLE_EQ(size(kArea, kNominal), 20e6) << said;
  EXPECT_DOUBLE_EQ(size(kArea, kMinimum), 5e6);
  EXPECT_DOUBLE_EQ(size(kArea, kMaximum), 40e6);
  EXPECT_NE(said.find("Nominal area in m2"), std::string::npos) << said;
}

// The set-up's area unit and suffix, whichever they are: square centimetres
// in a millimetre drawing keep 100 square millimetres each.
TEST_F(QorUiScrSpaceStyleTest, AreasFollowTheSetUpsAreaUnit)
{
  {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setAreaDisplayUnit(QorUnitCode::kSquareCentimeter), Kymo::eOk);
    ASSERT_EQ(setUp->setAreaSuffix("cm2"), Kymo::eOk);
    setUp->close();
  }
  const std::string said = edit({"Area", "20", "5", "40"});
  EXPECT_DOUBLE_EQ(size(kArea, kNominal), 2000) << said;
  EXPECT_DOUBLE_EQ(size(kArea, kMinimum), 500) << said;
  EXPECT_DOUBLE_EQ(size(kArea, kMaximum), 4000) << said;
  EXPECT_NE(said.find("Minimum area in cm2"), std::string::npos) << said;
}

// Name and description are edited at the same menu; Enter ends it.
TEST_F(QorUiScrSpaceStyleTest, TheMenuRenamesAndDescribesTheStyleAndEnterEndsIt)
{
  const std::string said =
      runCommand("-QorSpaceStyle", {"Edit", "Standard", "Description", "Rooms of the plan", "",
                                    "Length", "4000", "", "", "", ""});
  QorDictSpaceStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  KyDbOpenGuard<QorDbSpaceStyle> style(styles.getStandardRecordId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->description(), "Rooms of the plan") << said;
  EXPECT_DOUBLE_EQ(style->nominalLength(), 0) << "the menu ended at Enter: " << said;
}

TEST_F(QorUiScrSpaceStyleTest, LengthLimitsStayOnTheirSideOfTheNominalWidthLimitsDoNot)
{
  const std::string said =
      edit({"Length", "4000", "5000", "1000", "3000", "6000", "Width", "3000", "3500", "5000"});
  EXPECT_DOUBLE_EQ(size(kLength, kNominal), 4000);
  EXPECT_DOUBLE_EQ(size(kLength, kMinimum), 1000) << "5000 above the nominal asked again";
  EXPECT_DOUBLE_EQ(size(kLength, kMaximum), 6000) << "3000 below the nominal asked again";
  EXPECT_DOUBLE_EQ(size(kWidth, kNominal), 3000) << said;
  EXPECT_DOUBLE_EQ(size(kWidth, kMinimum), 3500) << "stored as typed";
  EXPECT_DOUBLE_EQ(size(kWidth, kMaximum), 5000);
}

TEST_F(QorUiScrSpaceStyleTest, EnterKeepsAValueAndACancelKeepsWhatWasStoredBefore)
{
  edit({"Length", "4000", "1000", "6000"});
  runCommand("-QorSpaceStyle", {"Edit", "Standard", "Length", "", "2000", "^C"});
  EXPECT_DOUBLE_EQ(size(kLength, kNominal), 4000);
  EXPECT_DOUBLE_EQ(size(kLength, kMinimum), 2000);
  EXPECT_DOUBLE_EQ(size(kLength, kMaximum), 6000);
}

// The stored areas come back as the defaults in the unit they were typed in,
// so that Enter at every area prompt changes nothing.
TEST_F(QorUiScrSpaceStyleTest, EnterAtEveryAreaPromptKeepsTheStoredAreas)
{
  edit({"Area", "20", "5", "40"});
  const std::string said = edit({"Area", "", "", ""});
  for (const char* shown :
       {"Nominal area in m2<20.0000>", "Minimum area in m2<5.0000>", "Maximum area in m2<40.0000>"})
    EXPECT_NE(said.find(shown), std::string::npos) << shown << "\n" << said;
  EXPECT_DOUBLE_EQ(size(kArea, kNominal), 20e6) << said;
  EXPECT_DOUBLE_EQ(size(kArea, kMinimum), 5e6) << said;
  EXPECT_DOUBLE_EQ(size(kArea, kMaximum), 40e6) << said;
}

TEST_F(QorUiScrSpaceStyleTest, AValueTheStyleRefusesIsSaidAndEndsTheSequence)
{
  const std::string said = edit({"Width", "3000", "4000", "2000", "Length", "500", "100", "900"});
  EXPECT_DOUBLE_EQ(size(kWidth, kMinimum), 4000);
  EXPECT_DOUBLE_EQ(size(kWidth, kMaximum), 0) << "below the minimum: " << said;
  EXPECT_NE(said.find(qorEdifexText(6089).substr(1, 20)), std::string::npos) << said;
  EXPECT_DOUBLE_EQ(size(kLength, kNominal), 500) << "the menu goes on";
}

TEST_F(QorUiScrSpaceStyleTest, ANewerDrawingIsRefusedAndItsStylesKept)
{
  markNewer();
  runCommand("-QorSpaceStyle", {"Edit", "Standard", "Length", "4000", "", "", "", ""});
  EXPECT_DOUBLE_EQ(size(kLength, kNominal), 0);
}

// "Name" renames the style being edited; the menu goes on with the same
// style under its new name.
TEST_F(QorUiScrSpaceStyleTest, NameRenamesTheStyleAndTheMenuGoesOnWithIt)
{
  KyDbObjectId office;
  {
    QorDictSpaceStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Office", styles.createRecord(), &office), Kymo::eOk);
  }
  const std::string said = runCommand(
      "-QorSpaceStyle", {"Edit", "Office", "Name", "Bureau", "Length", "4000", "", "", "", "", ""});
  QorDictSpaceStyle styles(drawing());
  ASSERT_TRUE(styles.isValid());
  EXPECT_FALSE(styles.has("Office")) << said;
  KyDbObjectId renamed;
  ASSERT_EQ(styles.getAt("Bureau", renamed), Kymo::eOk) << said;
  EXPECT_EQ(renamed, office);
  KyDbOpenGuard<QorDbSpaceStyle> style(renamed, KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  EXPECT_DOUBLE_EQ(style->nominalLength(), 4000) << said;
}

// A cancel at any of the three prompts asks nothing more of that measure:
// what was typed after it is no value of the style.
struct ScrSpaceCancelCase {
  const char* name;
  std::deque<std::string> answers;
  double nominal, minimum, maximum;
};
const ScrSpaceCancelCase kScrSpaceCancelCases[] = {
    {"AtTheNominal", {"^C", "7000"}, 4000, 1000, 6000},
    {"AtTheMinimum", {"5000", "^C", "7000"}, 5000, 1000, 6000},
    {"AtTheMaximum", {"5000", "2000", "^C", "7000"}, 5000, 2000, 6000},
};
class QorUiScrSpaceStyleCancelTest : public QorUiScrSpaceStyleTest,
                                     public testing::WithParamInterface<ScrSpaceCancelCase> {};

TEST_P(QorUiScrSpaceStyleCancelTest, EndsTheMeasureAndKeepsWhatWasStored)
{
  const ScrSpaceCancelCase& c = GetParam();
  edit({"Length", "4000", "1000", "6000"});
  std::deque<std::string> answers = {"Length"};
  answers.insert(answers.end(), c.answers.begin(), c.answers.end());
  const std::string said = edit(answers);
  EXPECT_DOUBLE_EQ(size(kLength, kNominal), c.nominal) << said;
  EXPECT_DOUBLE_EQ(size(kLength, kMinimum), c.minimum) << said;
  EXPECT_DOUBLE_EQ(size(kLength, kMaximum), c.maximum) << said;
}
INSTANTIATE_TEST_SUITE_P(Prompts, QorUiScrSpaceStyleCancelTest,
                         testing::ValuesIn(kScrSpaceCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
