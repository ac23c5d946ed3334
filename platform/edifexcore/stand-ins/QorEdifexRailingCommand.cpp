// QorEdifexRailingAdd: the style, then either the points of a free-standing
// railing (with "Arc" making the next segment an arc through a point and
// "Post" adding a fixed post at a distance along it) or
// "Stair": a stair, its flight, the side and the offset in from its edge.
#include "QorEdifexRailingCommand.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyGeCircArc2d.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbRailing.h"
#include "QorDbRailingProfileEditor.h"
#include "QorDbStair.h"
#include "QorEdifexPrompts.h"
#include "QorEdifexStyles.h"
#include "QorGeSegment2d.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorRailingAnchors.h"
#include "QorRailingDisplay.h"
#include "QorRailingProfEditorCmdHandler.h"
#include "QorSpaces.h"

namespace {

constexpr const char* kRailingGroup = "QOR_EDIFEX_RAILINGS";

std::string railingLengthText(double value)
{
  std::string shown;
  kydbRToS(value, -1, -1, shown);
  return shown;
}

std::string railingCounted(int count, const char* noun)
{
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

/// A distance of 0 or more along the path; false when cancelled.
bool askPostDistance(std::vector<double>& posts)
{
  double distance = 0.0;
  kyedInitGet(kKyEdNoNegative, nullptr);
  if (kyedGetDist(nullptr, "\nPost distance from the start: ", distance) != kKyEdNormal)
    return false;
  posts.push_back(distance);
  return true;
}

/// A free-standing path as the user gives it: its points and, one a
/// segment, 0 for a line or an arc's bulge.
struct QorRailingPathInput {
  std::vector<KyGePoint2d> points;
  std::vector<double> bulges;
  std::vector<double> posts;
};

/// The bulge of the arc from the path's last point through a point on it to
/// its end, which joins the path; false when cancelled.
bool askRailingArc(KyGePoint3d& last, QorRailingPathInput& path, double& bulge)
{
  for (;;) {
    KyGePoint3d on;
    KyGePoint3d end;
    if (kyedGetPoint(&last, "\nPoint on the arc: ", on) != kKyEdNormal ||
        kyedGetPoint(&on, "\nEnd of the arc: ", end) != kKyEdNormal)
      return false;
    KyGeCircArc2d arc;
    const KyGePoint2d from = path.points.back();
    if (arc.set(from, {on.x, on.y}, {end.x, end.y}) == Kymo::eOk) {
      bulge = QorGeSegment2d(arc.copy()).bulge();
      path.points.emplace_back(end.x, end.y);
      last = end;
      return true;
    }
    kyutPrintf("\nThe three points make no arc.");
  }
}

/// The points of a free-standing path from `first`, its arcs and the fixed
/// posts typed on the way; Enter ends it once it has two points.
bool askRailingPath(const KyGePoint3d& first, QorRailingPathInput& path)
{
  path.points = {{first.x, first.y}};
  KyGePoint3d last = first;
  for (;;) {
    kyedInitGet(0, "Post Arc");
    KyGePoint3d next;
    char word[16] = {};
    const int result = kyedGetPoint(&last, "\nNext point or [Post/Arc] <done>: ", next);
    if (result == kKyEdNone && path.points.size() >= 2)
      return true;
    if (result == kKyEdKeyword && kyedGetInput(word, sizeof word) == kKyEdNormal &&
        std::string(word) == "Arc") {
      double bulge = 0.0;
      if (!askRailingArc(last, path, bulge))
        return false;
      path.bulges.push_back(bulge);
      continue;
    }
    if (result == kKyEdKeyword) {
      if (!askPostDistance(path.posts))
        return false;
      continue;
    }
    if (result == kKyEdNone) {
      kyutPrintf("\nThe railing needs another point.");
      continue;
    }
    if (result != kKyEdNormal)
      return false;
    const KyGePoint2d at(next.x, next.y);
    if (at.isEqualTo(path.points.back())) {
      kyutPrintf("\nThe point must differ from the one before.");
      continue;
    }
    path.points.push_back(at);
    path.bulges.push_back(0.0);
    last = next;
  }
}

/// A stair picked at the prompt; null when cancelled.
KyDbObjectId askStair()
{
  for (;;) {
    ads_name picked;
    double at[3];
    KyDbObjectId id;
    if (kyedEntSel("\nSelect a stair: ", picked, at) != kKyEdNormal ||
        kydbGetObjectId(id, picked) != Kymo::eOk)
      return {};
    KyDbOpenGuard<QorDbStair> stair(id, KyDbOpenMode::eForRead);
    if (stair.status() == Kymo::eOk)
      return id;
    kyutPrintf("\nThat is no stair.");
  }
}

/// The stair anchor of the picked stair's flight, side and offset.
std::unique_ptr<QorDbAnchorRailingToStair> askStairAnchor()
{
  const KyDbObjectId stairId = askStair();
  if (stairId.isNull())
    return nullptr;
  auto anchor = std::make_unique<QorDbAnchorRailingToStair>();
  if (anchor->setStair(stairId) != Kymo::eOk) {
    kyutPrintf("\nThe stair has no flight yet.");
    return nullptr;
  }
  for (;;) {
    int flight = 1;
    kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
    const int result = kyedGetInt("\nFlight <1>: ", flight);
    if (result != kKyEdNone && result != kKyEdNormal)
      return nullptr;
    if (anchor->setFlightIndex(flight - 1) == Kymo::eOk)
      break;
    kyutPrintf("\nThe stair has no flight %d.", flight);
  }
  kyedInitGet(0, "Left Right");
  std::string side;
  const int sideResult = kyedGetKword("\nSide [Left/Right] <Right>: ", side);
  if (sideResult != kKyEdNone && sideResult != kKyEdNormal)
    return nullptr;
  anchor->setSide(side == "Left" ? QorRailingStairAnchorData::kLeft
                                 : QorRailingStairAnchorData::kRight);
  double offset = anchor->sideOffset();
  const std::string prompt = "\nOffset <" + railingLengthText(offset) + ">: ";
  const int offsetResult = kyedGetDist(nullptr, prompt.c_str(), offset);
  if (offsetResult != kKyEdNone && offsetResult != kKyEdNormal)
    return nullptr;
  anchor->setOffsets(offset, 0.0, 0.0);
  return anchor;
}

/// The railing's path or anchor as the user gives it; false when cancelled.
bool askRailingPlacement(QorDbRailing& railing)
{
  kyedInitGet(0, "Stair");
  KyGePoint3d first;
  const int result = kyedGetPoint(nullptr, "\nFirst point or [Stair]: ", first);
  if (result == kKyEdKeyword) {
    std::unique_ptr<QorDbAnchorRailingToStair> anchor = askStairAnchor();
    return anchor && railing.setAnchor(std::move(anchor)) == Kymo::eOk;
  }
  if (result != kKyEdNormal)
    return false;
  QorRailingPathInput path;
  if (!askRailingPath(first, path))
    return false;
  if (const Kymo::ErrorStatus es = railing.setPath(qorRailingPolyline(path.points, path.bulges));
      es != Kymo::eOk) {
    kyutPrintf("\nThe path was refused: %s.", kymoErrorStatusWords(es));
    return false;
  }
  for (double distance : path.posts)
    railing.addFixedPost(distance, 0, false);
  return true;
}

void addRailing()
{
  auto railing = std::make_unique<QorDbRailing>();
  railing->setDatabaseDefaults(qorWorkingDatabase());
  QorDictRailingStyle styles(qorWorkingDatabase());
  const bool styled = qorAskEdifexStyle(styles, "railing", [&](KyDbObjectId id) {
    if (const Kymo::ErrorStatus es = railing->setStyleId(id); es != Kymo::eOk)
      return es;
    KyDbOpenGuard<QorDbRailingStyle> style(id, KyDbOpenMode::eForRead);
    return style.status() == Kymo::eOk ? style->applyTo(*railing) : style.status();
  });
  if (!styled || !askRailingPlacement(*railing))
    return;
  if (const Kymo::ErrorStatus es = railing->recompute(); es != Kymo::eOk) {
    kyutPrintf("\nThe railing can't be laid out: %s.", kymoErrorStatusWords(es));
    return;
  }
  const int posts = railing->postCount();
  const double length = railing->pathLength();
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(railing), id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe railing could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\nRailing %s added: %s long, %s.", id.handle().text().c_str(),
             railingLengthText(length).c_str(), railingCounted(posts, "post").c_str());
}

/// A railing picked at the prompt; null when cancelled.
KyDbObjectId askRailing()
{
  for (;;) {
    ads_name picked;
    double at[3];
    KyDbObjectId id;
    if (kyedEntSel("\nSelect a railing: ", picked, at) != kKyEdNormal ||
        kydbGetObjectId(id, picked) != Kymo::eOk)
      return {};
    if (KyDbOpenGuard<QorDbRailing>(id, KyDbOpenMode::eForRead))
      return id;
    kyutPrintf("\nThat is no railing.");
  }
}

// The components' keywords, in the order the railing numbers them.
constexpr const char* kRailingComponentWords[] = {"Guardrail", "Handrail", "Bottomrail",
                                                  "Post",      "Subpost",  "Baluster"};

/// The component 0 to 5 the user names; -1 when cancelled.
int askRailingComponent()
{
  kyedInitGet(0, "Guardrail Handrail Bottomrail Post Subpost Baluster");
  std::string word;
  const int result = kyedGetKword(
      "\nComponent [Guardrail/Handrail/Bottomrail/Post/Subpost/Baluster] <Guardrail>: ", word);
  if (result == kKyEdNone)
    return kQorRailingGuardrail;
  if (result != kKyEdNormal)
    return -1;
  const auto* found =
      std::find(std::begin(kRailingComponentWords), std::end(kRailingComponentWords), word);
  return found == std::end(kRailingComponentWords)
             ? -1
             : int(found - std::begin(kRailingComponentWords));
}

/// Begins the in-place edit of a railing component's profile.
void editRailingProfile()
{
  if (qorHasInplaceEdits(qorWorkingDatabase())) {
    kyutPrintf("\nAn in-place edit is running: save or discard it first.");
    return;
  }
  const KyDbObjectId railingId = askRailing();
  if (railingId.isNull())
    return;
  const int component = askRailingComponent();
  if (component < 0)
    return;
  KyDbObjectId editorId;
  const Kymo::ErrorStatus es = qorBeginRailingProfileEdit(railingId, component, editorId);
  if (es == Kymo::eNotApplicable) {
    kyutPrintf("\nThe railing has no style or no such component.");
    return;
  }
  if (es != Kymo::eOk) {
    kyutPrintf("\nThe profile can't be edited: %s.", kymoErrorStatusWords(es));
    return;
  }
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
  const QorInplaceEditorComponent* shown =
      editor && editor->editor() ? editor->editor()->componentAt(0) : nullptr;
  if (!shown) {
    kyutPrintf("\nThe profile edit has begun, but its edit profile can't be found.");
    return;
  }
  kyutPrintf("\nEditing the profile through edit profile %s: move its grips, then "
             "QorInplaceEditSaveAll or QorInplaceEditDiscard.",
             shown->objectId().handle().text().c_str());
}

} // namespace

void qorAddEdifexRailingCommand()
{
  kyedRegCmds()->addCommand(kRailingGroup, "QorEdifexRailingAdd", "QorEdifexRailingAdd", 0,
                            addRailing);
  kyedSetCommandHelp(
      "QorEdifexRailingAdd",
      "Places a railing along picked points and arcs, or on a stair's flight; posts stand "
      "at its ends, its fixed posts and no further apart than its spacing. LIST "
      "shows its posts and rails.",
      "Style <Standard>:\n"
      "First point or [Stair]:\n"
      "Next point or [Post/Arc] <done>:\n"
      "Point on the arc:\n"
      "End of the arc:\n"
      "Post distance from the start:\n"
      "Select a stair:\n"
      "Flight <1>:\n"
      "Side [Left/Right] <Right>:\n"
      "Offset <default>:");
  // The drawing's save and discard end a railing's profile edit through its
  // handler, so that a discard gives a built-in shape back.
  qorSetInplaceEditEnder(QorDbRailingProfileEditor::desc(), qorEndRailingProfileEdit);
  kyedRegCmds()->addCommand(kRailingGroup, "QorEdifexRailingProfileEdit",
                            "QorEdifexRailingProfileEdit", 0, editRailingProfile);
  kyedSetCommandHelp("QorEdifexRailingProfileEdit",
                     "Begins the in-place edit of the profile a railing component is drawn "
                     "with; a built-in shape first becomes a profile definition of itself.",
                     "Select a railing:\nComponent [Guardrail/Handrail/Bottomrail/Post/Subpost/"
                     "Baluster] <Guardrail>:");
}

void qorRemoveEdifexRailingCommand()
{
  qorSetInplaceEditEnder(QorDbRailingProfileEditor::desc(), nullptr);
  kyedRegCmds()->removeGroup(kRailingGroup);
}
