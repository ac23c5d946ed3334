// KymoCommandLine.cpp - tokens from script lines.
#include "KymoCommandLine.h"

#include "KyRxHost.h"

namespace {

std::deque<std::string> tokenize(const std::string& line)
{
  std::deque<std::string> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    std::string token;
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      token = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
      i = close == std::string::npos ? line.size() : close + 1;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        token += line[i++];
    }
    tokens.push_back(token);
  }
  // A blank line is one empty answer, as pressing Enter gives.
  if (tokens.empty())
    tokens.emplace_back();
  return tokens;
}

} // namespace

bool KymoCommandLine::fill()
{
  std::string line;
  while (mPending.empty()) {
    if (!std::getline(mInput, line))
      return false;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.starts_with(";"))
      continue;
    mPending = tokenize(line);
  }
  return true;
}

std::optional<std::string> KymoCommandLine::peek()
{
  if (!fill())
    return std::nullopt;
  return mPending.front();
}

bool KymoCommandLine::atEnd()
{
  return !fill();
}

std::optional<std::string> KymoCommandLine::prompt(const std::string& text)
{
  kyutPrintf("\n%s", text.c_str());
  if (!fill())
    return std::nullopt;
  std::string answer = mPending.front();
  mPending.pop_front();
  if (mEcho)
    kyutPrintf("%s", answer.c_str());
  return answer;
}
