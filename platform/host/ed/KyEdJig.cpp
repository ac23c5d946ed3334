// KyEdJig.cpp - the drag loop over the command line's answers.
#include "KyEdJig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <sstream>
#include <utility>

#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbUnits.h"
#include "KyEdInput.h"
#include "KyEdInputPoint.h"
#include "KyEdInputState.h"
#include "KyEdSysVar.h"
#include "KyGiRecorder.h"
#include "KyRxHost.h"

KYRX_DEFINE_MEMBERS(KyEdJig, KyRxObject, 0, nullptr)

namespace {

/// Jigs dragging now (one may drag inside another's prompt).
int gDragging = 0;

std::deque<KyEdJigPreview>& previews()
{
  static std::deque<KyEdJigPreview> log;
  return log;
}

/// The picture last dropped from the log, whose memory the next preview is
/// drawn in while a drag lasts: a long stair's picture allocated anew with
/// every sample cost more than drawing it.
KyGiDisplayList& sparePicture()
{
  static KyGiDisplayList spare;
  return spare;
}

/// Prints the picture on the command line, each primitive on a line of its own.
void showPicture(const std::string& sample, const KyGiDisplayList& picture)
{
  std::string text = "\nDragged to " + sample + ":";
  const std::string dump = kygiDumpDisplayList(picture);
  for (std::size_t start = 0; start < dump.size();) {
    const std::size_t end = std::min(dump.find('\n', start), dump.size());
    text.append("\n  ").append(dump, start, end - start);
    start = end + 1;
  }
  kyutPrintf("%s", text.c_str());
}

/// Draws the entity as the drag shows it and keeps it; a dragged sample's
/// picture is shown on the command line.
void preview(const KyDbEntity& entity, const std::string& sample, bool dragged)
{
  KyGiRecorder recorder(hostApplicationServices()->workingDatabase());
  recorder.setDragging(true);
  recorder.reuse(std::exchange(sparePicture(), KyGiDisplayList{}));
  KyEdJigPreview shown{sample, recorder.record(entity)};
  // What the document's monitors show beside the cursor is part of the preview.
  if (KyEdInputPointManager* points = kyedCurrentInputPoints();
      points && points->pointMonitorCount() > 0) {
    recorder.begin();
    points->drawMonitors(recorder.viewportDraw(), kyedLastWorldPoint());
    const KyGiDisplayList drawn = recorder.end();
    shown.picture.primitives.insert(shown.picture.primitives.end(), drawn.primitives.begin(),
                                    drawn.primitives.end());
  }
  // Only a dragged sample's picture is shown, and only when the command line
  // is read: the text of a long stair's picture costs a sample most of its time.
  if (dragged && kyutOutputShown())
    showPicture(sample, shown.picture);
  std::deque<KyEdJigPreview>& log = previews();
  log.push_back(std::move(shown));
  // A long stair draws a primitive a riser: many of its pictures would fill the memory.
  std::size_t kept = 0;
  for (const KyEdJigPreview& p : log)
    kept += p.picture.primitives.size();
  while (log.size() > 1 && (log.size() > kyedPromptLogSize || kept > kyedJigPreviewPrimitives)) {
    kept -= log.front().picture.primitives.size();
    sparePicture() = std::move(log.front().picture);
    log.pop_front();
  }
}

bool isWord(const std::string& answer, const char* word)
{
  return answer.size() == std::char_traits<char>::length(word) &&
         std::equal(answer.begin(), answer.end(), word, [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

/// The number of a keyword (its place among the global words, from 1).
int keywordNumber(const std::string& keywords, const std::string& global)
{
  std::istringstream words(keywords);
  std::vector<std::string> all{std::istream_iterator<std::string>(words), {}};
  const auto split = std::find(all.begin(), all.end(), "_");
  const auto first = split == all.end() ? all.begin() : split + 1;
  const auto found = std::find(first, all.end(), global);
  return found == all.end() ? 0 : int(found - first) + 1;
}

} // namespace

Kymo::ErrorStatus KyEdJig::setDimValue(const KyDbDimData*, double)
{
  return Kymo::eNotApplicable;
}

int KyEdJig::initGetBits() const
{
  return mControls & kNullResponseAccepted ? 0 : kKyEdNoNull;
}

KyEdJig::DragStatus KyEdJig::sample(DragStatus status, const std::string& text)
{
  mStatus = status;
  mText = text;
  mRefused = nullptr;
  const DragStatus sampled = sampler();
  if (mRefused)
    return kOther;
  if (sampled == kNormal && update())
    if (const KyDbEntity* dragged = entity())
      preview(*dragged, text, mDragging);
  return sampled;
}

const char* KyEdJig::take(const std::string& answer, DragStatus& ended)
{
  KyEdInputSource* source = kyedInputSource();
  if (isWord(answer, "drag")) {
    if (!source || !source->hasPendingAnswer())
      return "Give the samples after drag on the same line: drag x,y x,y ...";
    std::vector<std::string> samples;
    while (source->hasPendingAnswer())
      samples.push_back(source->answer(" ").value_or(""));
    mDragging = true;
    for (std::size_t i = 0; i < samples.size() && !mRefused; ++i)
      sample(kNormal, samples[i]);
    mDragging = false;
    return mRefused;
  }
  if (isWord(answer, "dim"))
    return takeDimension(ended);
  const DragStatus sampled = sample(kNormal, answer);
  // Given again where the drag already is, the value is still the answer.
  ended = sampled == kNoChange ? kNormal : sampled;
  return mRefused;
}

const char* KyEdJig::takeDimension(DragStatus& ended)
{
  KyEdInputSource* source = kyedInputSource();
  const auto number = source ? source->answer("\nDimension number: ") : std::nullopt;
  const auto text = number ? source->answer("\nDimension value: ") : std::nullopt;
  double value = 0.0;
  if (!number || !text || kydbDisToF(*text, -1, value) != kKyDbRtNorm || !std::isfinite(value))
    return "Give a dimension's number and its value: dim N VALUE.";
  KyDbDimDataPtrArray* dims = dimData(1.0);
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), index);
  if (error != std::errc() || end != number->data() + number->size() || !dims || index < 1 ||
      index > dims->size() || !(*dims)[index - 1] || !(*dims)[index - 1]->isEditable() ||
      (*dims)[index - 1]->isInvisible())
    return "No dynamic dimension of that number takes a value.";
  if (setDimValue((*dims)[index - 1], value) != Kymo::eOk)
    return "The dimension can't take that value.";
  if (update())
    if (const KyDbEntity* dragged = entity())
      preview(*dragged, "dim " + *number + " " + *text, false);
  ended = kNormal;
  return nullptr;
}

KyEdJig::DragStatus KyEdJig::drag()
{
  kyedFireInputContext([&](KyEdInputContextReactor& r) { r.beginDragSequence(mPrompt.c_str()); });
  ++gDragging;
  // Before any answer, as when the cursor first moves: the jig sets its
  // keywords and controls in its sampler.
  sample(kNoChange, {});
  DragStatus ended = kOther;
  while (true) {
    std::optional<DragStatus> answered;
    kyedInitGet(initGetBits(), mKeywords.c_str());
    const int result = kyedAcquire(mPrompt.c_str(), [&](const std::string& answer) {
      DragStatus status = kOther;
      const char* refused = take(answer, status);
      if (!refused && !isWord(answer, "drag"))
        answered = status;
      return refused;
    });
    if (result == kKyEdNormal && !answered)
      continue;
    if (result == kKyEdNormal)
      ended = *answered;
    else if (result == kKyEdKeyword)
      ended = sample(DragStatus(keywordNumber(mKeywords, kyedLastKeyword())), {});
    else if (result == kKyEdNone)
      ended = sample(kNull, {});
    else if (result == kKyEdModeless)
      ended = kModeless;
    else
      ended = (sample(kCancel, {}), kCancel);
    break;
  }
  if (--gDragging == 0)
    sparePicture() = KyGiDisplayList{};
  const KyGePoint3d last = kyedLastWorldPoint();
  kyedFireInputContext([&](KyEdInputContextReactor& r) { r.endDragSequence(ended, last, last); });
  return ended;
}

KyEdJig::DragStatus KyEdJig::acquired(const char* refused)
{
  mRefused = refused;
  return refused ? kOther : kNormal;
}

KyEdJig::DragStatus KyEdJig::acquirePoint(KyGePoint3d& point)
{
  if (mStatus != kNormal)
    return mStatus;
  return acquired(kyedReadPoint(mText, mDragging ? kKyEdDragged : kKyEdTyped, point));
}

KyEdJig::DragStatus KyEdJig::acquirePoint(KyGePoint3d& point, const KyGePoint3d&)
{
  return acquirePoint(point);
}

int KyEdJig::signBits() const
{
  return (mControls & kNoNegativeResponseAccepted ? kKyEdNoNegative : 0) |
         (mControls & kNoZeroResponseAccepted ? kKyEdNoZero : 0);
}

KyEdJig::DragStatus KyEdJig::acquireDist(double& distance)
{
  return acquireDist(distance, kyedLastWorldPoint());
}

KyEdJig::DragStatus KyEdJig::acquireDist(double& distance, const KyGePoint3d& base)
{
  if (mStatus != kNormal)
    return mStatus;
  return acquired(kyedReadDistance(mText, &base, signBits(), distance));
}

KyEdJig::DragStatus KyEdJig::acquireAngle(double& angle)
{
  return acquireAngle(angle, kyedLastWorldPoint());
}

bool KyEdJig::orthoGoverns() const
{
  resbuf mode{};
  return (mControls & kGovernedByOrthoMode) && kyedGetVar("ORTHOMODE", &mode) == kKyEdNormal &&
         mode.resval.rint == 1 && kyedPointOf(mText);
}

KyEdJig::DragStatus KyEdJig::acquireAngle(double& angle, const KyGePoint3d& base)
{
  if (mStatus != kNormal)
    return mStatus;
  const DragStatus status = acquired(kyedReadAngle(mText, &base, signBits(), angle));
  // With ortho on, a point shown turns the angle to the nearest quarter turn; a typed angle stays.
  if (status == kNormal && orthoGoverns()) {
    const double quarter = std::numbers::pi / 2;
    angle = std::fmod(std::round(angle / quarter) * quarter, 2 * std::numbers::pi);
  }
  return status;
}

const std::deque<KyEdJigPreview>& kyedJigPreviews()
{
  return previews();
}

void kyedClearJigPreviews()
{
  previews().clear();
  sparePicture() = KyGiDisplayList{};
}

bool kyedIsDragging()
{
  return gDragging > 0;
}
