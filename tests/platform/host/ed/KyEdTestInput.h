// KyEdTestInput.h - answers from a list, for tests of the editor's prompts.
#pragma once
#include <deque>
#include <string>

#include "KyEdInput.h"

/// Answers the prompts from a list (nothing once it is used up); counts
/// refused lines. Installs itself as the editor's input source while it lives.
class KyEdTestInput : public KyEdInputSource {
public:
  explicit KyEdTestInput(std::deque<std::string> answers) : mAnswers(std::move(answers))
  {
    mPrevious = kyedSetInputSource(this);
    kyedClearPromptLog();
  }
  ~KyEdTestInput() override { kyedSetInputSource(mPrevious); }
  std::optional<std::string> answer(const std::string&) override
  {
    if (mAnswers.empty())
      return std::nullopt;
    std::string next = std::move(mAnswers.front());
    mAnswers.pop_front();
    return next;
  }
  void rejectLine() override { ++mRejected; }
  int rejected() const { return mRejected; }
  std::size_t left() const { return mAnswers.size(); }

private:
  std::deque<std::string> mAnswers;
  KyEdInputSource* mPrevious = nullptr;
  int mRejected = 0;
};
