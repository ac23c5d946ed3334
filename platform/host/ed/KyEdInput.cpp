// KyEdInput.cpp - the get functions over the answers of an input source.
#include "KyEdInput.h"
#include "KyEdPromptMenu.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <numbers>
#include <utility>

#include "KyDbHostApplicationServices.h"
#include "KyDbOcs.h"
#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInputPoint.h"
#include "KyEdInputState.h"
#include "KyEdLisp.h"
#include "KyEdOsnap.h"
#include "KyEdSysVar.h"
#include "KyEdTextCmdLine.h"
#include "KyRxHost.h"

namespace {

/// What the editor keeps between prompts.
struct InputState {
  KyEdInputSource* source = nullptr;
  int bits = 0;
  std::string keywords;
  std::string lastKeyword;
  std::deque<KyEdPrompt> log; // the oldest goes at every prompt once full
  /// In world coordinates, so that it stays where it was when the UCS changes.
  KyGePoint3d lastPoint;
  bool cancelled = false;
  /// An Escape waiting for the next prompt.
  bool escapePending = false;
  /// A modeless action (a palette edit) waiting to interrupt the prompt.
  bool interruptPending = false;
  /// The object-snap word answered before the point that follows (0: none).
  std::optional<int> snapWord;
  /// Why a snapped point was refused, kept while the refusal is printed.
  std::string snapRefusal;
};

InputState& state()
{
  static InputState current;
  return current;
}

/// The controls of `kyedInitGet` hold for one get function.
struct Controls {
  int bits;
  std::string keywords;
  static Controls take()
  {
    InputState& s = state();
    Controls controls{s.bits, std::move(s.keywords)};
    s.bits = 0;
    s.keywords.clear();
    return controls;
  }
};

std::vector<std::string> words(std::string_view text)
{
  std::vector<std::string> list;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == ',') {
      ++i;
      continue;
    }
    const std::size_t end = text.find_first_of(" ,", i);
    list.emplace_back(text.substr(i, end == std::string_view::npos ? end : end - i));
    i = end == std::string_view::npos ? text.size() : end;
  }
  return list;
}

bool sameLetters(std::string_view a, std::string_view b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

/// How many leading letters a keyword needs: its capitals, at least one.
std::size_t requiredLetters(std::string_view keyword)
{
  std::size_t required = 0;
  while (required < keyword.size() && std::isupper(static_cast<unsigned char>(keyword[required])))
    ++required;
  return std::max<std::size_t>(required, 1);
}

/// True when `answer` gives the keyword: a leading part of it at least as
/// long as its capital letters ("LO" or "LOCK" for "LOck"; "W" for "Width").
bool givesKeyword(std::string_view answer, std::string_view keyword)
{
  return answer.size() >= std::min(requiredLetters(keyword), keyword.size()) &&
         answer.size() <= keyword.size() && sameLetters(answer, keyword.substr(0, answer.size()));
}

/// True when `answer` is the keyword's capitals or the whole word, which win
/// over a keyword it is a mere leading part of ("AR" gives "ARea", not "Arc").
bool namesKeyword(std::string_view answer, std::string_view keyword)
{
  return answer.size() == keyword.size() ||
         (answer.size() == requiredLetters(keyword) && givesKeyword(answer, keyword));
}

/// The global word of the keyword the answer gives ("_Word" looks among the
/// global words only); nothing when it gives none.
std::optional<std::string> keywordOf(std::string_view answer, const std::string& keywords)
{
  const std::vector<std::string> all = words(keywords);
  const auto split = std::find(all.begin(), all.end(), "_");
  const std::vector<std::string> local(all.begin(), split);
  const std::vector<std::string> global =
      split == all.end() ? local : std::vector<std::string>(split + 1, all.end());
  const bool globalOnly = answer.starts_with('_');
  if (globalOnly)
    answer.remove_prefix(1);
  const std::vector<std::string>& searched = globalOnly ? global : local;
  const auto given = [&](std::size_t i) { return i < global.size() ? global[i] : searched[i]; };
  std::optional<std::size_t> leadingPart;
  for (std::size_t i = 0; i < searched.size() && !answer.empty(); ++i) {
    if (!givesKeyword(answer, searched[i]))
      continue;
    if (namesKeyword(answer, searched[i]))
      return given(i);
    if (!leadingPart)
      leadingPart = i;
  }
  if (leadingPart)
    return given(*leadingPart);
  return std::nullopt;
}

/// Valid UTF-8 with no control characters: what an answer may hold.
bool isCleanText(std::string_view text)
{
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f)
      return false;
    const int more = c < 0x80             ? 0
                     : (c & 0xe0) == 0xc0 ? 1
                     : (c & 0xf0) == 0xe0 ? 2
                     : (c & 0xf8) == 0xf0 ? 3
                                          : -1;
    if (more < 0 || (more == 1 && c < 0xc2) || i + more >= text.size())
      return false;
    std::uint32_t code = more ? c & (0x3f >> more) : c;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80)
        return false;
      code = code << 6 | (next & 0x3f);
    }
    // Overlong forms, surrogates and values past the last code point.
    if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10ffff)) ||
        (code >= 0xd800 && code <= 0xdfff))
      return false;
    i += more + 1;
  }
  return true;
}

std::optional<double> realOf(const std::string& text)
{
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) ||
      end != text.c_str() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

/// A distance in the drawing's units; only finite values.
std::optional<double> distanceOf(std::string_view text)
{
  double value = 0.0;
  if (text.empty() || kydbDisToF(text, -1, value) != kKyDbRtNorm || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<double> angleOf(std::string_view text)
{
  double value = 0.0;
  if (text.empty() || kydbAngToF(text, -1, value) != kKyDbRtNorm || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<KyGePoint3d> pointOf(std::string_view text)
{
  const bool relative = text.starts_with('@');
  if (relative)
    text.remove_prefix(1);
  const KyGePoint3d from = relative ? kyedLastPoint() : KyGePoint3d::kOrigin;
  if (relative && text.empty())
    return from;
  if (const std::size_t less = text.find('<'); less != std::string_view::npos) {
    const auto length = distanceOf(text.substr(0, less));
    const auto angle = angleOf(text.substr(less + 1));
    if (!length || !angle)
      return std::nullopt;
    return from + KyGeVector3d(*length * std::cos(*angle), *length * std::sin(*angle), 0.0);
  }
  double values[3] = {0.0, 0.0, 0.0};
  int count = 0;
  for (std::size_t start = 0; count < 4; ++count) {
    const std::size_t comma = text.find(',', start);
    const auto value =
        distanceOf(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (!value || count == 3)
      return std::nullopt;
    values[count] = *value;
    if (comma == std::string_view::npos) {
      ++count;
      break;
    }
    start = comma + 1;
  }
  if (count < 2)
    return std::nullopt;
  return from + KyGeVector3d(values[0], values[1], values[2]);
}

void record(const char* prompt, const std::string& keywords)
{
  std::string text = prompt ? prompt : "";
  while (!text.empty() && (text.front() == '\n' || text.front() == '\r'))
    text.erase(0, 1);
  std::deque<KyEdPrompt>& log = state().log;
  if (log.size() == kyedPromptLogSize)
    log.pop_front();
  log.push_back({std::move(text), keywords});
}

/// Runs a transparent command given at a prompt ("'NAME"); false when none answers to it.
bool runTransparent(const std::string& answer)
{
  const KyEdCommand* command = kyedRegCmds()->lookupCmd(std::string_view(answer).substr(1));
  if (!command)
    return false;
  if (!(command->flags & KyEd::kTransparent)) {
    kyutPrintf("\n** That command may not be invoked transparently **");
    return true;
  }
  // The prompt's own command, the innermost one running.
  const std::string active = kyedRegCmds()->activeCommandNames();
  const std::string outer = active.substr(active.find_last_of('\'') + 1);
  kyutPrintf("\n>>");
  kyedRegCmds()->run(*command);
  if (!outer.empty())
    kyutPrintf("\nResuming %s command.", outer.c_str());
  return true;
}

/// The answer a LISP expression gives at a prompt; nothing (and why printed) when it fails.
std::optional<std::string> lispAnswer(const std::string& expression)
{
  KyEdLispResult result = kyedEvaluateLisp(expression);
  if (!result.ok) {
    kyutPrintf("\n; error: %s", result.text.c_str());
    return std::nullopt;
  }
  return std::move(result.answer);
}

KyEdPromptMenuHandler& promptMenuHandler()
{
  static KyEdPromptMenuHandler handler = nullptr;
  return handler;
}

/// A right click at a prompt, with the item named after it on the same line.
void rightClick(KyEdInputSource* source)
{
  const std::string choice =
      source && source->hasPendingAnswer() ? source->answer(" ").value_or("") : std::string();
  if (!promptMenuHandler())
    kyutPrintf("\nThis prompt offers no menu.");
  else if (!promptMenuHandler()(choice))
    kyutPrintf("\nThe prompt's menu has no item \"%s\".", choice.c_str());
}

/// How a get function takes its answer: a value, text (no LISP, no menu),
/// or text that may hold blanks (the rest of the line).
enum class AnswerKind { kValue, kText, kTextWithBlanks };

/// The loop every get function shares: ask, take cancel, interruption,
/// transparent commands, LISP (unless text is asked: there it is text), Enter
/// and keywords, read a value with `read`, and on a bad answer print why and ask again.
int acquire(const char* prompt, const Controls& controls, const KyEdAnswerReader& read,
            AnswerKind kind = AnswerKind::kValue)
{
  const bool textPrompt = kind != AnswerKind::kValue;
  InputState& s = state();
  record(prompt, controls.keywords);
  s.snapWord.reset();
  const char* asking = prompt ? prompt : "";
  while (true) {
    // An Escape posted while the last answer was handled cancels this prompt.
    kyedDispatchCmdLineChars();
    // A modeless action while the prompt waited (or ran transparently) ends
    // it; whatever the wait brought is dropped.
    if (std::exchange(s.interruptPending, false))
      return kKyEdModeless;
    std::optional<std::string> answer =
        std::exchange(s.escapePending, false) ? std::optional<std::string>("^C")
        : !s.source                           ? std::nullopt
        : kind == AnswerKind::kTextWithBlanks ? s.source->answerLine(asking)
                                              : s.source->answer(asking);
    asking = prompt ? prompt : "";
    if (std::exchange(s.interruptPending, false))
      return kKyEdModeless;
    // "(...)" is an expression, "!NAME" the value of a symbol.
    if (answer && !textPrompt && isCleanText(*answer) &&
        (answer->starts_with('(') || (answer->size() > 1 && answer->front() == '!'))) {
      answer = lispAnswer(answer->front() == '!' ? answer->substr(1) : *answer);
      if (!answer) {
        if (s.source)
          s.source->rejectLine();
        continue;
      }
    }
    if (!answer || kyedIsCancelAnswer(*answer)) {
      kyutPrintf("\n*Cancel*");
      s.cancelled = true;
      return kKyEdCancel;
    }
    if (sameLetters(*answer, "^MODELESS"))
      return kKyEdModeless;
    // "rightclick [ITEM]": the prompt's menu, or its item chosen; the choice answers as typed.
    if (!textPrompt && sameLetters(*answer, "RIGHTCLICK") && answer->size() == 10) {
      rightClick(s.source);
      continue;
    }
    const char* refused = nullptr;
    if (!isCleanText(*answer)) {
      refused = "Answers may hold no control characters and must be valid UTF-8.";
    } else if (answer->size() > 1 && answer->front() == '\'' && runTransparent(*answer)) {
      continue;
    } else if (answer->empty()) {
      if (!(controls.bits & kKyEdNoNull))
        return kKyEdNone;
      refused = "An answer is required.";
    } else if (auto keyword = keywordOf(*answer, controls.keywords)) {
      s.lastKeyword = std::move(*keyword);
      return kKyEdKeyword;
    } else {
      refused = read(*answer);
      if (!refused)
        return kKyEdNormal;
      if (refused == kKyEdValueFollows) {
        asking = "\nof ";
        continue;
      }
    }
    if (kyedRefuseAnswer(refused))
      return kKyEdCancel;
  }
}

/// Refuses a number the controls forbid, and one past the coordinate bound:
/// a radius, height or scale beyond it places points beyond it.
const char* checkSign(double value, int bits)
{
  if (!kydbIsWithinBound(value))
    return kKyDbOutsideCoordinateRange;
  if ((bits & kKyEdNoZero) && value == 0.0)
    return (bits & kKyEdNoNegative) ? "Value must be positive and nonzero."
                                    : "Value must be nonzero.";
  if ((bits & kKyEdNoNegative) && value < 0.0)
    return (bits & kKyEdNoZero) ? "Value must be positive and nonzero." : "Value must be positive.";
  return nullptr;
}

int copyOut(int result, const std::string& text, char* buffer, std::size_t size)
{
  if (!buffer || size == 0)
    return kKyEdError;
  if (result == kKyEdNormal && text.size() >= size) {
    kyutPrintf("\nThe answer is longer than %zu characters.", size - 1);
    return kKyEdError;
  }
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return result;
}

int getDistance(const KyGePoint3d* base, const char* prompt, const Controls& controls,
                double& value)
{
  const std::optional<KyGePoint3d> from =
      base ? std::optional(kyedUcsToWorld(*base)) : std::nullopt;
  return acquire(prompt, controls, [&](const std::string& answer) {
    return kyedReadDistance(answer, from ? &*from : nullptr, controls.bits, value);
  });
}

int getAngle(const KyGePoint3d* base, const char* prompt, const Controls& controls, double& value)
{
  const std::optional<KyGePoint3d> from =
      base ? std::optional(kyedUcsToWorld(*base)) : std::nullopt;
  return acquire(prompt, controls, [&](const std::string& answer) {
    return kyedReadAngle(answer, from ? &*from : nullptr, controls.bits, value);
  });
}

/// The keyword the reactors hear with a result: the one answered, else "".
const char* keywordOfResult(int result)
{
  return result == kKyEdKeyword ? state().lastKeyword.c_str() : "";
}

/// A point answer, run through the current document's filters and monitors;
/// a tooltip the monitors give is shown under the prompt.
KyGePoint3d inputPoint(const std::string& answer, const KyGePoint3d& given, int history)
{
  KyEdInputPointManager* manager = kyedCurrentInputPoints();
  if (!manager)
    return given;
  std::string tooltip;
  const KyGePoint3d point = manager->processInputPoint(
      given, state().lastPoint, history | (answer.starts_with('@') ? kKyEdRelative : 0), tooltip);
  if (!tooltip.empty())
    kyutPrintf("\n%s", tooltip.c_str());
  return point;
}

int readPoint(const char* prompt, const Controls& controls, KyGePoint3d& point)
{
  return acquire(prompt, controls, [&](const std::string& answer) {
    KyGePoint3d world;
    const char* refused = kyedReadPoint(answer, kKyEdTyped, world);
    if (!refused)
      point = kyedWorldToUcs(world);
    return refused;
  });
}

} // namespace

const char* kyedReadDistance(const std::string& answer, const KyGePoint3d* base, int bits,
                             double& value)
{
  double distance = 0.0;
  if (const auto typed = distanceOf(answer)) {
    distance = *typed;
  } else if (const auto point = pointOf(answer)) {
    // A distance is the same in every coordinate system: measured in the user's.
    const KyGePoint3d first = base ? kyedWorldToUcs(*base) : *point;
    KyGePoint3d second = *point;
    if (!base) {
      kyedInitGet(kKyEdNoNull, nullptr);
      if (kyedGetPoint(&first, "\nSpecify second point: ", second) != kKyEdNormal)
        return "Requires numeric distance or two points.";
    }
    distance = first.distanceTo(second);
  } else {
    return "Requires numeric distance or second point.";
  }
  // A distance within the point tolerance joins two points into one: none.
  if (const char* why = checkSign(kydbIsZeroLength(distance) ? 0.0 : distance, bits))
    return why;
  value = distance;
  return nullptr;
}

const char* kyedReadAngle(const std::string& answer, const KyGePoint3d* base, int bits,
                          double& value)
{
  double angle = 0.0;
  if (const auto typed = angleOf(answer)) {
    angle = *typed;
  } else if (const auto point = base ? pointOf(answer) : std::nullopt) {
    // Angles count in the user's plane, from its x axis.
    const KyGeVector3d along = *point - kyedWorldToUcs(*base);
    if (along.x == 0.0 && along.y == 0.0)
      return "Requires valid numeric angle or second point.";
    angle = std::atan2(along.y, along.x);
    if (angle < 0.0)
      angle += 2 * std::numbers::pi;
  } else {
    return "Requires valid numeric angle or second point.";
  }
  if ((bits & kKyEdNoZero) && angle == 0.0)
    return "Value must be nonzero.";
  value = angle;
  return nullptr;
}

const char* const kKyEdValueFollows = "of";

namespace {

/// The running snaps of OSMODE.
int runningSnaps()
{
  resbuf osmode{};
  return kyedGetVar("OSMODE", &osmode) == kKyEdNormal ? osmode.resval.rint : 0;
}

/// Moves a typed world point onto an object: by the snap word typed before it,
/// else by the running snaps. Null, or why a snap word found nothing.
const char* snapToObject(const std::string& answer, std::optional<int> word, KyGePoint3d& world)
{
  const int modes = word ? *word : runningSnaps();
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  if (modes == 0)
    return nullptr;
  if (const auto snapped =
          db ? kyedSnapPoint(*db, modes, world, state().lastPoint) : std::nullopt) {
    world = *snapped;
    return nullptr;
  }
  if (!word)
    return nullptr;
  std::string& why = state().snapRefusal;
  why = std::string("No ") + kyedSnapName(modes) + " near " + answer + ".";
  return why.c_str();
}

} // namespace

const char* kyedReadPoint(const std::string& answer, int history, KyGePoint3d& point)
{
  const bool dragged = history & kKyEdDragged;
  if (const auto word = dragged ? std::nullopt : kyedSnapWordOf(answer)) {
    state().snapWord = word;
    return kKyEdValueFollows;
  }
  // A snap word holds for the one answer after it, whatever that gives.
  const std::optional<int> word = std::exchange(state().snapWord, std::nullopt);
  const auto given = pointOf(answer);
  if (!given)
    return "Point or option keyword required.";
  KyGePoint3d typed = kyedUcsToWorld(*given);
  if (!dragged)
    if (const char* why = snapToObject(answer, word, typed))
      return why;
  // Checked where it lands: a far UCS origin or a filter can carry a typed point past the bound.
  const KyGePoint3d world = inputPoint(answer, typed, history);
  if (!kydbIsWithinBound(world) || !kydbIsWithinBound(kyedWorldToUcs(world)))
    return kKyDbOutsideCoordinateRange;
  point = world;
  if (!(history & kKyEdDragged))
    state().lastPoint = point;
  return nullptr;
}

KyGePoint3d kyedPickedPoint(const std::string& answer, const KyGePoint3d& point)
{
  // A typed "@" point is no click, so the monitors hear it as typed.
  const int history = answer.starts_with('@') ? kKyEdTyped : kKyEdAtSelection | kKyEdPointed;
  return kyedWorldToUcs(inputPoint(answer, kyedUcsToWorld(point), history));
}

KyEdControls kyedTakeControls()
{
  Controls controls = Controls::take();
  return {controls.bits, std::move(controls.keywords)};
}

namespace {

/// The local and the global words of a keyword list (the same words without "_").
std::pair<std::string, std::string> localAndGlobal(const std::string& keywords)
{
  const std::vector<std::string> all = words(keywords);
  const auto split = std::find(all.begin(), all.end(), "_");
  std::string local, global;
  for (auto it = all.begin(); it != split; ++it)
    local += (local.empty() ? "" : " ") + *it;
  for (auto it = split == all.end() ? all.begin() : split + 1; it != all.end(); ++it)
    global += (global.empty() ? "" : " ") + *it;
  return {local, global};
}

std::string joined(const std::string& a, const std::string& b)
{
  return a.empty() || b.empty() ? a + b : a + " " + b;
}

} // namespace

std::string kyedJoinKeywords(const std::string& first, const std::string& second)
{
  const auto global = [](const std::string& keywords) {
    const std::vector<std::string> all = words(keywords);
    return std::ranges::find(all, "_") != all.end();
  };
  if (!global(first) && !global(second))
    return joined(first, second);
  const auto [local1, global1] = localAndGlobal(first);
  const auto [local2, global2] = localAndGlobal(second);
  return joined(local1, local2) + " _ " + joined(global1, global2);
}

std::string kyedWithKeyword(const std::string& keywords, const std::string& word)
{
  return kyedJoinKeywords(keywords, word);
}

int kyedAcquire(const char* prompt, const KyEdAnswerReader& read)
{
  return acquire(prompt, Controls::take(), read);
}

std::optional<KyGePoint3d> kyedPointOf(const std::string& answer)
{
  return pointOf(answer);
}

const std::string& kyedLastKeyword()
{
  return state().lastKeyword;
}

bool kyedTakeCancelMark()
{
  return std::exchange(state().cancelled, false);
}

void kyedSetCancelMark()
{
  state().cancelled = true;
}

void kyedDropEscape()
{
  state().escapePending = false;
}

void kyedPressEscape(bool now)
{
  if (kyedRegCmds()->activeCommandNames().empty())
    return;
  state().escapePending = true;
  if (now)
    kyedSetCancelMark();
}

bool kyedTakePromptCancels()
{
  return kyedTakeCancelMark();
}

void kyedKeepPromptCancel()
{
  kyedSetCancelMark();
}

void kyedInterruptPrompt()
{
  if (!kyedRegCmds()->activeCommandNames().empty())
    state().interruptPending = true;
}

void kyedDropInterrupt()
{
  state().interruptPending = false;
}

bool kyedRefuseAnswer(const std::string& why)
{
  InputState& s = state();
  kyutPrintf("\n%s", why.c_str());
  if (!s.source)
    return false;
  s.source->rejectLine();
  if (!s.source->stopped())
    return false;
  kyutPrintf("\n*Cancel*");
  s.cancelled = true;
  return true;
}

bool kyedIsCancelAnswer(const std::string& answer)
{
  // Esc from the keyboard, the cancel character (code 3) from queued text.
  return sameLetters(answer, "^C") || answer == "\x1b" || answer == "\x03";
}

KyEdInputSource* kyedSetInputSource(KyEdInputSource* source)
{
  return std::exchange(state().source, source);
}

KyEdInputSource* kyedInputSource()
{
  return state().source;
}

const std::deque<KyEdPrompt>& kyedPromptLog()
{
  return state().log;
}

void kyedClearPromptLog()
{
  state().log.clear();
}

int kyedInitGet(int bits, const char* keywords)
{
  state().bits = bits;
  state().keywords = keywords ? keywords : "";
  return kKyEdNormal;
}

KyGePoint3d kyedLastPoint()
{
  return kyedWorldToUcs(state().lastPoint);
}

void kyedSetLastPoint(const KyGePoint3d& point)
{
  state().lastPoint = kyedUcsToWorld(point);
}

KyGePoint3d kyedLastWorldPoint()
{
  return state().lastPoint;
}

int kyedGetPoint(const KyGePoint3d* base, const char* prompt, KyGePoint3d& point)
{
  const Controls controls = Controls::take();
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.beginGetPoint(base, prompt, controls.bits, controls.keywords.c_str());
  });
  const int result = readPoint(prompt, controls, point);
  kyedFireInputContext(
      [&](KyEdInputContextReactor& r) { r.endGetPoint(result, point, keywordOfResult(result)); });
  return result;
}

int kyedGetCorner(const KyGePoint3d& base, const char* prompt, KyGePoint3d& corner)
{
  const Controls controls = Controls::take();
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.beginGetCorner(&base, prompt, controls.bits, controls.keywords.c_str());
  });
  const int result = readPoint(prompt, controls, corner);
  kyedFireInputContext(
      [&](KyEdInputContextReactor& r) { r.endGetCorner(result, corner, keywordOfResult(result)); });
  return result;
}

int kyedGetDist(const KyGePoint3d* base, const char* prompt, double& value)
{
  const Controls controls = Controls::take();
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.beginGetDistance(base, prompt, controls.bits, controls.keywords.c_str());
  });
  const int result = getDistance(base, prompt, controls, value);
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.endGetDistance(result, value, keywordOfResult(result));
  });
  return result;
}

int kyedGetScaleFactor(const KyGePoint3d* base, const char* prompt, double& factor)
{
  const Controls controls = Controls::take();
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.beginGetScaleFactor(base, prompt, controls.bits, controls.keywords.c_str());
  });
  const int result = getDistance(base, prompt, controls, factor);
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.endGetScaleFactor(result, factor, keywordOfResult(result));
  });
  return result;
}

int kyedGetColor(const int* defaultColor, const char* prompt, int& color)
{
  const Controls controls = Controls::take();
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.beginGetColor(defaultColor, prompt, controls.bits, controls.keywords.c_str());
  });
  std::string refused;
  const int result = acquire(prompt, controls, [&](const std::string& answer) -> const char* {
    const auto named = [&](std::string_view word) {
      return answer.size() >= 3 && answer.size() <= word.size() &&
             sameLetters(answer, word.substr(0, answer.size()));
    };
    char* end = nullptr;
    const long index = std::strtol(answer.c_str(), &end, 10);
    if (named("BYLAYER") || named("BYBLOCK")) {
      color = named("BYLAYER") ? kKyEdColorByLayer : kKyEdColorByBlock;
      return nullptr;
    }
    if (std::isdigit(static_cast<unsigned char>(answer[0])) &&
        end == answer.c_str() + answer.size() && index >= 1 && index <= 255) {
      color = int(index);
      return nullptr;
    }
    refused = "Invalid color \"" + answer + "\": give BYLAYER, BYBLOCK or an index from 1 to 255.";
    return refused.c_str();
  });
  kyedFireInputContext(
      [&](KyEdInputContextReactor& r) { r.endGetColor(result, color, keywordOfResult(result)); });
  return result;
}

int kyedGetAngle(const KyGePoint3d* base, const char* prompt, double& value)
{
  const Controls controls = Controls::take();
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.beginGetAngle(base, prompt, controls.bits, controls.keywords.c_str());
  });
  const int result = getAngle(base, prompt, controls, value);
  kyedFireInputContext(
      [&](KyEdInputContextReactor& r) { r.endGetAngle(result, value, keywordOfResult(result)); });
  return result;
}

int kyedGetOrient(const KyGePoint3d* base, const char* prompt, double& value)
{
  const Controls controls = Controls::take();
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.beginGetOrientation(base, prompt, controls.bits, controls.keywords.c_str());
  });
  const int result = getAngle(base, prompt, controls, value);
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.endGetOrientation(result, value, keywordOfResult(result));
  });
  return result;
}

int kyedGetReal(const char* prompt, double& value)
{
  const Controls controls = Controls::take();
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.beginGetReal(nullptr, prompt, controls.bits, controls.keywords.c_str());
  });
  const int result = acquire(prompt, controls, [&](const std::string& answer) -> const char* {
    const auto typed = realOf(answer);
    if (!typed)
      return "Requires numeric value.";
    if (const char* why = checkSign(*typed, controls.bits))
      return why;
    value = *typed;
    return nullptr;
  });
  kyedFireInputContext(
      [&](KyEdInputContextReactor& r) { r.endGetReal(result, value, keywordOfResult(result)); });
  return result;
}

int kyedGetInt(const char* prompt, int& value)
{
  const Controls controls = Controls::take();
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.beginGetInteger(nullptr, prompt, controls.bits, controls.keywords.c_str());
  });
  const int result = acquire(prompt, controls, [&](const std::string& answer) -> const char* {
    char* end = nullptr;
    errno = 0;
    const long typed = std::strtol(answer.c_str(), &end, 10);
    if (end != answer.c_str() + answer.size() ||
        std::isspace(static_cast<unsigned char>(answer[0])))
      return "Requires an integer value.";
    if (errno == ERANGE || typed < -32768 || typed > 32767)
      return "Requires an integer between -32768 and 32767.";
    if (const char* why = checkSign(double(typed), controls.bits))
      return why;
    value = int(typed);
    return nullptr;
  });
  kyedFireInputContext(
      [&](KyEdInputContextReactor& r) { r.endGetInteger(result, value, keywordOfResult(result)); });
  return result;
}

int kyedGetKword(const char* prompt, std::string& keyword)
{
  const Controls controls = Controls::take();
  kyedFireInputContext([&](KyEdInputContextReactor& r) {
    r.beginGetKeyword(prompt, controls.bits, controls.keywords.c_str());
  });
  const int result = acquire(prompt, controls, [](const std::string&) -> const char* {
    return "Invalid option keyword.";
  });
  if (result == kKyEdKeyword)
    keyword = state().lastKeyword;
  kyedFireInputContext(
      [&](KyEdInputContextReactor& r) { r.endGetKeyword(result, keywordOfResult(result)); });
  return result == kKyEdKeyword ? kKyEdNormal : result;
}

int kyedGetString(int allowBlanks, const char* prompt, std::string& text)
{
  const Controls controls = Controls::take();
  kyedFireInputContext(
      [&](KyEdInputContextReactor& r) { r.beginGetString(prompt, controls.bits); });
  // A text prompt takes every answer as the text: no keywords, Enter gives "".
  int result = acquire(
      prompt, Controls{0, {}},
      [&](const std::string& answer) {
        text = answer;
        return static_cast<const char*>(nullptr);
      },
      allowBlanks ? AnswerKind::kTextWithBlanks : AnswerKind::kText);
  if (result == kKyEdNone) {
    text.clear();
    result = kKyEdNormal;
  }
  kyedFireInputContext([&](KyEdInputContextReactor& r) { r.endGetString(result, text.c_str()); });
  return result;
}

int kyedGetKword(const char* prompt, char* keyword, std::size_t size)
{
  std::string text;
  return copyOut(kyedGetKword(prompt, text), text, keyword, size);
}

int kyedGetString(int allowBlanks, const char* prompt, char* text, std::size_t size)
{
  std::string answer;
  return copyOut(kyedGetString(allowBlanks, prompt, answer), answer, text, size);
}

int kyedGetInput(char* keyword, std::size_t size)
{
  return copyOut(kKyEdNormal, state().lastKeyword, keyword, size);
}

KyEdPromptMenuHandler kyedSetPromptMenuHandler(KyEdPromptMenuHandler handler)
{
  return std::exchange(promptMenuHandler(), handler);
}
