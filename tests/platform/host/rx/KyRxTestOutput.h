// KyRxTestOutput.h - collects what the host prints while a test runs.
#pragma once
#include <string>

#include "KyRxHost.h"

class KyRxTestOutput {
public:
  KyRxTestOutput() : mPrevious(kyutSetOutputSink([this](std::string_view text) { mText += text; }))
  {
  }
  ~KyRxTestOutput() { kyutSetOutputSink(std::move(mPrevious)); }
  KyRxTestOutput(const KyRxTestOutput&) = delete;
  KyRxTestOutput& operator=(const KyRxTestOutput&) = delete;

  /// What was printed since the last take.
  std::string take() { return std::exchange(mText, {}); }

private:
  std::string mText;
  KyutSink mPrevious;
};
