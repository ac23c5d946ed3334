// KymoCommandLine.cpp - tokens from script lines.
#include "KymoCommandLine.h"

#include <cctype>
#include <sstream>

#include "KyApDocManager.h"

#include "KyRxHost.h"

namespace {

/// Where the LISP expression that opens at `start` ends: after its closing
/// paren (and any parens too many right after it, for the reader to refuse),
/// else at the end of the line.
std::size_t lispEnd(const std::string& line, std::size_t start)
{
  int depth = 0;
  bool inString = false;
  for (std::size_t i = start; i < line.size(); ++i) {
    const char c = line[i];
    if (inString && c == '\\')
      ++i;
    else if (c == '"')
      inString = !inString;
    else if (!inString && c == '(')
      ++depth;
    else if (!inString && c == ')' && --depth == 0)
      return line.find_first_not_of(')', i + 1) == std::string::npos
                 ? line.size()
                 : line.find_first_not_of(')', i + 1);
  }
  return line.size();
}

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
    if (line[i] == '(') {
      // A LISP expression is one answer, blanks and quotes kept, to its closing paren.
      const std::size_t end = lispEnd(line, i);
      token = line.substr(i, end - i);
      i = end;
    } else if (line[i] == '\x1b' || line[i] == '\x03') {
      // Esc (and the cancel character of queued text) cancels as "^C" does,
      // wherever it stands.
      token = line.substr(i++, 1);
    } else if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      token = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
      i = close == std::string::npos ? line.size() : close + 1;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) &&
             line[i] != '\x1b' && line[i] != '\x03')
        token += line[i++];
    }
    tokens.push_back(token);
  }
  // A blank line is one empty answer, as pressing Enter gives.
  if (tokens.empty())
    tokens.emplace_back();
  return tokens;
}

enum class LineRead { kLine, kEnd, kTooLong };

/// One line without its end, at most `limit` characters.
LineRead readLine(std::istream& input, std::string& line, std::size_t limit)
{
  line.clear();
  std::streambuf* buffer = input.rdbuf();
  for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
    if (c == '\n')
      return LineRead::kLine;
    if (line.size() == limit)
      return LineRead::kTooLong;
    line += char(c);
  }
  return line.empty() ? LineRead::kEnd : LineRead::kLine;
}

} // namespace

bool KymoCommandLine::fill()
{
  std::string line;
  // Text queued for the current drawing comes before the input's next line.
  for (KyApDocument* doc = kyDocManagerPtr()->curDocument();
       mPending.empty() && doc && doc->hasQueuedText();) {
    std::istringstream queued(doc->takeQueuedText());
    while (std::getline(queued, line)) {
      const std::deque<std::string> tokens = tokenize(line);
      mPending.insert(mPending.end(), tokens.begin(), tokens.end());
    }
    mPendingLine = 0;
  }
  while (mPending.empty() && !mEnded) {
    const LineRead read = readLine(mInput, line, kMaxLine);
    ++mLineNumber;
    if (read == LineRead::kTooLong) {
      kyutPrintf("\nLine %zu is longer than %zu characters: the input ends there.", mLineNumber,
                 kMaxLine);
      mFailed = true;
    }
    if (read != LineRead::kLine) {
      mEnded = true;
      break;
    }
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.starts_with(";"))
      continue;
    mPending = tokenize(line);
    mPendingLine = mLineNumber;
  }
  return !mPending.empty();
}

std::optional<std::string> KymoCommandLine::peek()
{
  if (!fill())
    return std::nullopt;
  return mPending.front();
}

std::optional<std::string> KymoCommandLine::answer(const std::string& prompt)
{
  kyutPrintf("%s", prompt.c_str());
  if (mStopped)
    return std::nullopt;
  mLastPrompt = prompt;
  if (!fill()) {
    if (mEnterGiven || mFailed)
      return std::nullopt;
    mEnterGiven = true;
    return std::string();
  }
  std::string token = std::move(mPending.front());
  mPending.pop_front();
  if (mEcho)
    kyutPrintf("%s", token.c_str());
  mLastAnswer = token;
  return token;
}

void KymoCommandLine::rejectLine()
{
  mPending.clear();
  mFailed = true;
  if (!mStopAtRefusal || mStopped)
    return;
  mStopped = true;
  const std::size_t first = mLastPrompt.find_first_not_of(" \n");
  const std::string prompt =
      first == std::string::npos
          ? std::string()
          : mLastPrompt.substr(first, mLastPrompt.find_last_not_of(' ') + 1 - first);
  const std::string where = mPendingLine ? "Line " + std::to_string(mPendingLine) : "An answer";
  kyutPrintf("\n%s: \"%s\" does not answer \"%s\". The command is cancelled and the script "
             "stops here.",
             where.c_str(), mLastAnswer.c_str(), prompt.c_str());
}
