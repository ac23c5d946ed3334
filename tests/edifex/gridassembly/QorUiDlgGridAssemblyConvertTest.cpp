// QorUiDlgGridAssemblyConvertTest.cpp - the length a division made manual
// lays its gridlines over, as the user types it.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "QorUiDlgGridAssemblyConvert.h"
#include "QorUiDocGaCompFixture.h"

namespace {

struct LengthCase {
  const char* name;
  bool alongCurve;
  std::vector<std::string> typed; // each refused but the last
  int button;
  double length;
};

class QorUiDlgGridAssemblyConvertTest : public QorEdifexDocumentTest,
                                        public ::testing::WithParamInterface<LengthCase> {};

TEST_P(QorUiDlgGridAssemblyConvertTest, TheBoxTakesNoNegativeLengthAndOkGivesTheTypedOne)
{
  const LengthCase& c = GetParam();
  const int failedBefore = KyWinDriver::instance().failures();
  std::string note;
  KyWinScript().dialog(QorUiDlgGridAssemblyConvert::kTemplate);
  for (std::size_t i = 0; i < c.typed.size(); ++i) {
    KyWinScript().set(QorUiDlgGridAssemblyConvert::kLengthBox, c.typed[i]).key("Tab");
    if (i + 1 < c.typed.size())
      KyWinDriver::instance().queue({"answer", "ok"});
  }
  KyWinScript().click(c.button);
  QorUiDlgGridAssemblyConvert dialog(nullptr, 40, c.alongCurve);
  EXPECT_EQ(dialog.DoModal(), c.button);
  EXPECT_EQ(KyWinDriver::instance().failures(), failedBefore);
  EXPECT_EQ(dialog.length(), c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDlgGridAssemblyConvertTest,
    ::testing::Values(LengthCase{"TheDefaultLength", false, {}, IDOK, 40},
                      LengthCase{"ATypedLength", false, {"100"}, IDOK, 100},
                      LengthCase{"ANegativeLengthIsRefused", false, {"-5", "75"}, IDOK, 75},
                      LengthCase{"AlongTheCurve", true, {"120"}, IDOK, 120}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
