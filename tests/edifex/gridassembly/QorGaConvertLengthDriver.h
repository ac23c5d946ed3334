// QorGaConvertLengthDriver.h - the conversion-length dialog as a user fills
// it in: each typed text committed with Tab, each but the last refused.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyWinDriver.h"
#include "QorUiDlgGridAssemblyConvert.h"

namespace {

struct ConvertLengthRun {
  int button = 0;
  double length = 0;
};

/// Opens the dialog offering `offered`, types `typed`, presses `button`.
inline ConvertLengthRun typeConvertLength(double offered, bool alternative,
                                          const std::vector<std::string>& typed, int button)
{
  const int failedBefore = KyWinDriver::instance().failures();
  KyWinScript().dialog(QorUiDlgGridAssemblyConvert::kTemplate);
  for (std::size_t i = 0; i < typed.size(); ++i) {
    KyWinScript().set(QorUiDlgGridAssemblyConvert::kLengthBox, typed[i]).key("Tab");
    if (i + 1 < typed.size())
      KyWinDriver::instance().queue({"answer", "ok"});
  }
  KyWinScript().click(button);
  QorUiDlgGridAssemblyConvert dialog(nullptr, offered, alternative);
  ConvertLengthRun run{int(dialog.DoModal()), dialog.length()};
  EXPECT_EQ(KyWinDriver::instance().failures(), failedBefore)
      << "every refusal answered, no other left unanswered";
  return run;
}

} // namespace
