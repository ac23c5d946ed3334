// KyEdTestInput.h - answers from a list, for tests of the editor's prompts.
#pragma once
#include <deque>
#include <sstream>
#include <string>
#include <vector>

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

/// Answers from lines of blank-separated answers, as a script gives them.
class KyEdTestLines : public KyEdInputSource {
public:
  explicit KyEdTestLines(const std::vector<std::string>& lines)
  {
    for (const std::string& line : lines) {
      std::istringstream words(line);
      std::deque<std::string> answers;
      for (std::string word; words >> word;)
        answers.push_back(word);
      if (answers.empty())
        answers.emplace_back();
      mLines.push_back(answers);
    }
    mPrevious = kyedSetInputSource(this);
  }
  ~KyEdTestLines() override { kyedSetInputSource(mPrevious); }
  std::optional<std::string> answer(const std::string&) override
  {
    while (!mLines.empty() && mLines.front().empty())
      mLines.pop_front();
    if (mLines.empty())
      return std::nullopt;
    std::string next = mLines.front().front();
    mLines.front().pop_front();
    return next;
  }
  /// The answers left on the line, as typed with one blank between them.
  std::optional<std::string> answerLine(const std::string& prompt) override
  {
    std::optional<std::string> line = answer(prompt);
    for (; line && !mLines.front().empty(); mLines.front().pop_front())
      *line += " " + mLines.front().front();
    return line;
  }
  void rejectLine() override
  {
    ++rejected;
    if (!mLines.empty())
      mLines.front().clear();
  }
  bool hasPendingAnswer() const override { return !mLines.empty() && !mLines.front().empty(); }
  int rejected = 0;

private:
  std::deque<std::deque<std::string>> mLines;
  KyEdInputSource* mPrevious = nullptr;
};
