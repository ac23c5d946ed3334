// QorSelectionMonitor.cpp - the gestures of clicks at a selection prompt.
#include "QorSelectionMonitor.h"

#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdTextCmdLine.h"
#include "KyWinUser.h"
#include "QorAppEditorServices.h"
#include "QorCoordSystems.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"

// Turns clicks at an object-selection prompt into gestures. onInputPoint() drops points that are
// no selection clicks, asks the host through qorEntitiesAtPoint() what lies under the rest, and
// keeps between clicks whether a box is open and where it began. A finished gesture goes to the
// callback. QorCancelPromptCallback stores it and then posts an Escape, so the selection ends and
// its owner can read the gesture afterwards.
KYRX_DEFINE_MEMBERS(QorSelectionMonitor, KyEdInputPointMonitor, 0, nullptr)

namespace {

/// The history bits of a click at a prompt that selects objects.
constexpr int kClickAtSelection = kKyEdAtSelection | kKyEdPointed;

/// Points of a transparent zoom are no selection clicks.
bool zoomRunning()
{
  // The name is searched for the upper-case word, so a prefix as in "'ZOOM" still matches. Without
  // editor services no zoom is assumed.
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  std::string name;
  return editor && editor->getCurrentCommand(name) == Kymo::eOk &&
         name.find("ZOOM") != std::string::npos;
}

} // namespace

int QorSelectionMonitor::monitorInputPoint(bool&, std::string&, const KyEdInputPoint& input)
{
  return onInputPoint(input.pointComputed, input.history, input.computedPoint);
}

int QorSelectionMonitor::onInputPoint(bool computed, int history, const KyGePoint3d& point)
{
  // This leaves before the state is touched, so a first corner set before a transparent zoom still
  // waits for its second click afterwards.
  if (!mCallback || zoomRunning())
    return 0;
  // Both bits must be set; a point with only one of them is ignored.
  if (!computed || (history & kClickAtSelection) != kClickAtSelection)
    return 0;
  KyDbObjectIdArray ids;
  ids.reserve(8);
  int hostResult = kKyEdNormal;
  qorEntitiesAtPoint(qorWorldToUcsPoint(point), ids, hostResult);
  const bool rejected = hostResult == kKyEdRejected;
  switch (mState) {
  case kFirstCorner:
    mSecond = point;
    mState = kBoxFinished;
    // World x alone decides: from x 2 to x 5 is a window, from 5 to 2 a crossing, and equal x
    // counts as a crossing too.
    if (mFirst.x < mSecond.x)
      mCallback->onWindow(mFirst, mSecond);
    else
      mCallback->onCrossing(mFirst, mSecond);
    break;
  case kRejectedFirstCorner:
    mSecond = point;
    mState = kBoxFinished;
    mCallback->onRejectedPickBox(mFirst, mSecond);
    break;
  // Idle and finished-box states both land here, so a new gesture can start right after a box
  // without a reset. A pick leaves the state unchanged.
  default:
    // A refusal outweighs objects found: the click then opens a refused box even when `ids` is not
    // empty.
    if (rejected || ids.empty()) {
      mState = rejected ? kRejectedFirstCorner : kFirstCorner;
      mFirst = point;
    } else {
      mCallback->onPick(point, ids);
    }
    break;
  }
  return 0;
}

Kymo::ErrorStatus qorEntitiesAtPoint(const KyGePoint3d& ucsPoint, KyDbObjectIdArray& ids,
                                     int& hostResult)
{
  ads_name set{};
  const double at[3] = {ucsPoint.x, ucsPoint.y, ucsPoint.z};
  hostResult = kyedSSGet("_", at, nullptr, nullptr, set);
  std::int32_t length = 0;
  // `hostResult` is already set here and `ids` is untouched, which onInputPoint() reads as a click
  // on empty space unless the host refused it.
  if (kyedSSLength(set, &length) != kKyEdNormal)
    return Kymo::eHostCallFailed;
  Kymo::ErrorStatus status = Kymo::eOk;
  for (std::int32_t i = 0; i < length; ++i) {
    ads_name entity{};
    KyDbObjectId id;
    // A failed entry marks the status but the loop goes on, so `ids` may have grown even when
    // eHostCallFailed is returned.
    if (kyedSSName(set, i, entity) != kKyEdNormal)
      status = Kymo::eHostCallFailed;
    else if (qorGetObjectIdFromAdsName(entity, id) == Kymo::eOk)
      ids.push_back(id);
  }
  // The host keeps only so many sets open: this one is not needed further.
  kyedSSFree(set);
  return status;
}

int qorCancelCurrentCommand()
{
  HWND commandLine = kyedGetKymoTextCmdLine();
  if (!commandLine)
    return 2;
  // Posting returns at once; the Escape is handled later, when the host reads its messages, not
  // inside the click being reported.
  return PostMessage(commandLine, WM_CHAR, VK_ESCAPE, 0) ? 0 : 2;
}

Kymo::ErrorStatus QorCancelPromptCallback::record(Kind kind, const KyGePoint3d& first,
                                                  const KyGePoint3d& second)
{
  mKind = kind;
  mFirst = first;
  mSecond = second;
  mPoint = first;
  // The gesture is stored before the Escape is posted. If posting fails it stays recorded with
  // cancelled() false.
  mCancelled = qorCancelCurrentCommand() == 0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorCancelPromptCallback::onWindow(const KyGePoint3d& first,
                                                    const KyGePoint3d& second)
{
  return record(kWindow, first, second);
}

Kymo::ErrorStatus QorCancelPromptCallback::onCrossing(const KyGePoint3d& first,
                                                      const KyGePoint3d& second)
{
  return record(kCrossing, first, second);
}

Kymo::ErrorStatus QorCancelPromptCallback::onRejectedPickBox(const KyGePoint3d& first,
                                                             const KyGePoint3d& second)
{
  return record(kRejectedBox, first, second);
}

// The object ids are dropped; the one point serves as first and second corner as well.
Kymo::ErrorStatus QorCancelPromptCallback::onPick(const KyGePoint3d& point,
                                                  const KyDbObjectIdArray&)
{
  return record(kPick, point, point);
}
