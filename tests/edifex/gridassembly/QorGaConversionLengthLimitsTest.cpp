// QorGaConversionLengthLimitsTest.cpp - the conversion length may be zero
// but not negative, in either wording, and Cancel keeps the length offered.
#include <gtest/gtest.h>

#include "QorUiDlgGridAssemblyConvert.h"
#include "QorUiDocGaCompFixture.h"

namespace {

struct LimitCase {
  const char* name;
  bool alternative;
  std::vector<std::string> typed; // each refused but the last
  int button;
  double length;
};

class QorGaConversionLengthLimitsTest : public QorEdifexDocumentTest,
                                        public ::testing::WithParamInterface<LimitCase> {};

TEST_P(QorGaConversionLengthLimitsTest, TheBoxTakesZeroAndRefusesLessOnlyWhenTyped)
{
  const LimitCase& c = GetParam();
  const int failedBefore = KyWinDriver::instance().failures();
  KyWinScript().dialog(QorUiDlgGridAssemblyConvert::kTemplate);
  for (std::size_t i = 0; i < c.typed.size(); ++i) {
    KyWinScript().set(QorUiDlgGridAssemblyConvert::kLengthBox, c.typed[i]).key("Tab");
    if (i + 1 < c.typed.size())
      KyWinDriver::instance().queue({"answer", "ok"});
  }
  KyWinScript().click(c.button);
  QorUiDlgGridAssemblyConvert dialog(nullptr, 40, c.alternative);
  EXPECT_EQ(dialog.DoModal(), c.button);
  EXPECT_EQ(KyWinDriver::instance().failures(), failedBefore) << "no refusal left unanswered";
  EXPECT_EQ(dialog.length(), c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorGaConversionLengthLimitsTest,
    ::testing::Values(LimitCase{"ZeroIsTaken", false, {"0"}, IDOK, 0},
                      LimitCase{"ZeroIsTakenInTheOtherWording", true, {"0"}, IDOK, 0},
                      LimitCase{"BelowZeroIsRefusedThenZeroTaken", false, {"-0.5", "0"}, IDOK, 0},
                      LimitCase{"CancelKeepsTheOfferedLength", false, {}, IDCANCEL, 40}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
