// QorUiCmdCutLine.cpp - the cut-line command group: gable, step, reverse,
// project, auto-project and reset of a line of the element behind an edit
// profile, and the profile's menu.
#include "QorUiCmdCutLine.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "EdifexApp.h"
#include "KyDbPolyline.h"
#include "KyEdSysVar.h"
#include "KyEdUi.h"
#include "KyGeMatrix3d.h"
#include "KyRxClass.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbWall.h"
#include "QorEdUtils.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeProfile.h"
#include "QorInplaceEditor.h"
#include "QorOpeningCommands.h"
#include "QorRoofFloorLine.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallCutLineShape.h"
#include "QorWallEditors.h"
#include "QorWallPicks.h"

namespace {

// Each command asks for an edit profile, settles whether its roof or floor line is meant, and
// hands the profile id and that choice to a step. The step looks up the element behind the profile
// again and gives it a new line, or has a projection function do so. Gable, step, reverse and
// reset share changeElementLine, which opens the element for write and goes on only if it has cut
// lines. The context menu offers the same commands, trimmed by which lines are still default. Ids,
// not open objects, pass from one stage to the next.
constexpr unsigned kCutLineMenu = 2415;
constexpr unsigned kPickProfileText = 1861;
constexpr unsigned kPickPolylineText = 1864;
constexpr unsigned kPickLineText = 1865;
constexpr unsigned kErasePolylineText = 5863;
constexpr unsigned kNotOnLineText = 4228;
// These ids repeat entries of kCutLineMenuItems, so both places have to change together. An id the
// loaded menu lacks is passed over silently by removeItems.
constexpr unsigned kGableItem = 2546, kStepItem = 2547, kRemoveItem = 2550, kReverseItem = 2551;

/// The edit profile the user picks; null when none was picked.
KyDbObjectId pickCutLineProfile()
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kPickProfileText).c_str());
  pick.addClass(QorDbEditInPlaceProfile::desc(), 0);
  pick.setRejectLockedLayers(1);
  // Any other prompt status gives a null id, on which runOnChosenLine ends without a message.
  return pick.acquire() == kQorPromptValue ? pick.objectId() : KyDbObjectId();
}

KyDbObjectId editedElementOf(KyDbObjectId profileId)
{
  KyDbObjectId element;
  // A failed search gives a null id. Callers either test it or let the open guard come up empty.
  return qorFindEditedObjectContaining(profileId, element) ? element : KyDbObjectId();
}

/// A point of the current UCS in the profile's plane.
KyGePoint2d toProfilePlane(const QorDbEditInPlaceProfile& profile, const KyGePoint3d& picked)
{
  KyGeMatrix3d ucs, ecs;
  kyedGetCurrentUCS(ucs);
  profile.getEcs(ecs);
  // The order matters: the UCS matrix takes the point to world coordinates, then the inverse ECS
  // takes it into the profile's axes. With unrotated systems at origins (10,0,0) and (4,0,0), a
  // pick at (1,2,0) becomes (11,2,0) and then (7,2,0). Dropping z projects the pick onto the
  // profile's plane along its normal.
  const KyGePoint3d local = KyGePoint3d(picked).transformBy(ucs).transformBy(ecs.inverse());
  return {local.x, local.y};
}

/// The marker of ring 0's segment nearest to the point; -1 without one.
int nearestMarker(const QorGeProfile& profile, const KyGePoint2d& point)
{
  int ring = -1, segment = -1;
  double param = 0.0;
  // ring keeps its -1 when the search finds nothing, and ringAt is then not called. A segment that
  // is no QorGeCompSegment has no marker and also ends in -1.
  profile.getClosestSegment(point, ring, segment, param);
  const QorGeRing* held = ring >= 0 ? profile.ringAt(ring) : nullptr;
  const auto* marked = held ? QorGeCompSegment::cast(held->segmentAt(segment)) : nullptr;
  return marked ? marked->marker() : -1;
}

/// Which line to work on: for a gable or step the one left default when the
/// other is not, else the line of a picked point. False prints 4228 for a
/// pick off both lines.
bool chooseCutLine(KyDbObjectId profileId, bool forGableOrStep, bool& roof)
{
  // Set before the first return, so the caller's variable has a value even when the answer is
  // false.
  roof = true;
  bool roofDefault = false, floorDefault = false;
  if (!qorGetCutLineDefaults(profileId, roofDefault, floorDefault))
    return false;
  // Only the roof line default gives roof = true, only the floor line default gives false. With
  // neither default roof is false too, and addGableOrStep then prints its refusal instead of
  // changing the floor line. So a gable or step leads to the prompt below only when both lines are
  // default.
  if (forGableOrStep && (!roofDefault || !floorDefault)) {
    roof = roofDefault;
    return true;
  }
  qorHighlightWall(profileId);
  QorUiPrEntity ask(qorEdifexText(kPickLineText).c_str(), nullptr);
  // The pick may land on the profile or on a wall, because only its point is used below. Which
  // entity was hit is not compared with profileId.
  ask.addClass(QorDbEditInPlaceProfile::desc(), 0);
  ask.addClass(QorDbWall::desc(), 0);
  ask.setRejectLockedLayers(1);
  const int status = ask.acquire();
  // Comes before the status test so that a cancelled pick also clears the highlight.
  qorUnhighlightWall(profileId);
  if (status != kQorPromptValue) {
    qorEdifexPrint(kNotOnLineText);
    return false;
  }
  KyDbOpenGuard<QorDbEditInPlaceProfile> profile(profileId, KyDbOpenMode::eForRead);
  if (!profile || !profile->profile())
    return false;
  const int marker = nearestMarker(*profile->profile(), toProfilePlane(*profile, ask.pickPoint()));
  // nearestMarker sets no distance limit: a pick far away still counts if the closest segment
  // belongs to one of the two lines. A closest segment with another marker, or with none, is
  // refused.
  if (marker != kQorCutLineRoofMarker && marker != kQorCutLineFloorMarker) {
    qorEdifexPrint(kNotOnLineText);
    return false;
  }
  roof = marker == kQorCutLineRoofMarker;
  return true;
}

/// The element behind the profile, open for write, its line changed by
/// `change` (which answers whether it changed it).
template <class Change> void changeElementLine(KyDbObjectId profileId, Change change)
{
  if (qorRefuseNewerDrawing())
    return;
  const KyDbObjectId elementId = editedElementOf(profileId);
  // An empty guard, as for a null id, or an element without cut lines ends the call quietly. The
  // guard holds the element open for as long as change runs.
  if (KyDbOpenGuard<KyDbEntity> element(elementId, KyDbOpenMode::eForWrite);
      element && qorHasCutLines(element.get()))
    change(*element);
}

void addGableOrStep(KyDbObjectId profileId, bool gable, bool roof)
{
  changeElementLine(profileId, [&](KyDbEntity& element) {
    double baseHeight = 0.0, length = 0.0;
    qorCutLineElementSize(&element, baseHeight, length);
    const QorWallCutLine* held = qorElementCutLine(&element, roof);
    // Only a default line is accepted, because the inserts below count on a plain line of two
    // vertices. The refusal text depends on both choices: 4214 and 4215 for a roof gable and step,
    // 4212 and 4213 for the floor.
    if (!qorIsDefaultCutLine(held, roof, baseHeight, length)) {
      qorEdifexPrint(roof ? (gable ? 4214 : 4215) : (gable ? 4212 : 4213));
      return;
    }
    const int vertical = roof ? QorWallCutLineVertex::kFromTop : QorWallCutLineVertex::kFromBottom;
    // Only a gable turns over for the floor line: a floor gable hangs below
    // the wall, while either line steps up by half the height.
    const double gableRise = roof ? baseHeight : -baseHeight;
    // With a base height of 3000, a roof gable gets its middle vertex at +3000 from the top, a
    // floor gable at -3000 from the bottom, and a step on either line rises 1500.
    const double stepRise = baseHeight * 0.5;
    // The element's own line is never edited in place: a two-vertex line is copied, and in any
    // other case, a missing line included, the work starts from the default one.
    auto line = held && held->vertexCount() == 2 ? std::make_unique<QorWallCutLine>(*held)
                                                 : qorDefaultCutLine(roof);
    if (gable) {
      line->insertVertex(1, {0.0, QorWallCutLineVertex::kFromMiddle, gableRise, vertical});
    } else {
      // Two vertices at the same middle position, at offsets 0 and stepRise, form the upright of
      // the step. The inserts push the old end vertex from index 1 to 3, where it is raised to the
      // same offset so that the second half runs level. Copying it first keeps its horizontal
      // placing.
      line->insertVertex(1, {0.0, QorWallCutLineVertex::kFromMiddle, 0.0, vertical});
      line->insertVertex(2, {0.0, QorWallCutLineVertex::kFromMiddle, stepRise, vertical});
      QorWallCutLineVertex end = *line->vertexAt(3);
      end.verticalOffset = stepRise;
      line->setVertexAt(3, end);
    }
    // The element takes over the finished line; held should not be used after this.
    qorSetElementCutLine(&element, roof, std::move(line));
  });
}

void reverseCutLine(KyDbObjectId profileId, bool roof)
{
  changeElementLine(profileId, [&](KyDbEntity& element) {
    const QorWallCutLine* held = qorElementCutLine(&element, roof);
    if (!held)
      return;
    // Reversal works on a copy too, and the element receives it only once it is complete.
    auto line = std::make_unique<QorWallCutLine>(*held);
    line->reverse();
    qorSetElementCutLine(&element, roof, std::move(line));
  });
}

void resetCutLine(KyDbObjectId profileId, bool roof)
{
  changeElementLine(profileId, [&](KyDbEntity& element) {
    // Whatever line was held is replaced without being looked at, so resetting a default line
    // gives a default line again.
    qorSetElementCutLine(&element, roof, qorDefaultCutLine(roof));
  });
}

void projectCutLine(KyDbObjectId profileId, bool roof)
{
  if (qorRefuseNewerDrawing())
    return;
  const KyDbObjectId elementId = editedElementOf(profileId);
  if (elementId.isNull())
    return;
  QorUiPrEntitySetSingle pick(qorEdifexText(kPickPolylineText).c_str());
  pick.addClass(KyDbPolyline::desc(), 0);
  pick.setRejectLockedLayers(1);
  if (pick.acquire() != kQorPromptValue)
    return;
  // The question comes before the projection, so cancelling it leaves both the wall and the
  // polyline as they were.
  int erase = 0;
  if (qorAskYesNoDefaultNo(qorEdifexText(kErasePolylineText).c_str(), erase) != kQorPromptValue)
    return;
  // The projection runs whatever the answer was. The polyline is erased only if the projection
  // succeeded and the answer was yes (1).
  if (qorProjectCutLinesOnPolyline({elementId}, pick.objectId(), roof) && erase == 1)
    qorEraseObjects({pick.objectId()});
}

void autoProjectCutLine(KyDbObjectId profileId, bool roof)
{
  if (qorRefuseNewerDrawing())
    return;
  if (const KyDbObjectId elementId = editedElementOf(profileId); !elementId.isNull())
    qorAutoProjectCutLines({elementId}, roof);
}

/// Picks the profile, chooses the line and runs the step on it.
template <bool ForGableOrStep, bool RefusesNewer, class Step> void runOnChosenLine(Step step)
{
  // With RefusesNewer a newer drawing is turned away before the user has to pick anything. Gable,
  // step and reverse pass false here and meet the same test later, in changeElementLine.
  if (RefusesNewer && qorRefuseNewerDrawing())
    return;
  const KyDbObjectId profileId = pickCutLineProfile();
  bool roof = true;
  if (profileId.isNull() || !chooseCutLine(profileId, ForGableOrStep, roof))
    return;
  step(profileId, roof);
}

void addGableOrStepCommand(bool gable)
{
  runOnChosenLine<true, false>([gable](KyDbObjectId profileId, bool roof) {
    roof ? qorAddGableOrStepToRoofLine(profileId, gable)
         : qorAddGableOrStepToFloorLine(profileId, gable);
  });
}

void addGableCommand()
{
  addGableOrStepCommand(true);
}
void addStepCommand()
{
  addGableOrStepCommand(false);
}
void reverseLineCommand()
{
  runOnChosenLine<false, false>(&reverseCutLine);
}
void projectLineCommand()
{
  runOnChosenLine<false, true>(&projectCutLine);
}
void autoProjectLineCommand()
{
  runOnChosenLine<false, true>(&autoProjectCutLine);
}
void removeLineCommand()
{
  runOnChosenLine<false, true>(&resetCutLine);
}

struct CutLineCommandRow {
  const char* globalName;
  unsigned localNameId;
  void (*handler)();
};
// localNameId ties a row to the menu: item 2551 maps to 1632, which is the reverse command.
// Auto-project (1629) and project (1630) stand here in the opposite order to the menu table, which
// does no harm because the link is the number and not the position.
constexpr std::array kCutLineCommands = {
    CutLineCommandRow{"QorInplaceEditAddGable", 1627, &addGableCommand},
    CutLineCommandRow{"QorInplaceEditAddStep", 1628, &addStepCommand},
    CutLineCommandRow{"QorInplaceEditReverseLine", 1632, &reverseLineCommand},
    CutLineCommandRow{"QorInplaceEditProjectLine", 1630, &projectLineCommand},
    CutLineCommandRow{"QorInplaceEditAutoProjectLine", 1629, &autoProjectLineCommand},
    CutLineCommandRow{"QorInplaceEditRemove", 1631, &removeLineCommand},
};
constexpr QorOpenFillerMenuItem kCutLineMenuItems[] = {
    {2546, 1627}, {2547, 1628}, {2548, 1629}, {2549, 1630}, {2550, 1631}, {2551, 1632},
};

void removeItems(QorUiMenu& menu, std::initializer_list<unsigned> ids)
{
  std::erase_if(menu.items(), [&](const QorUiMenuItem& item) {
    return std::find(ids.begin(), ids.end(), item.id) != ids.end();
  });
}

} // namespace

void QorUiCmdCutLine::registerCommands(KyEdCommandStack*, const char*)
{
  // The stack and group name arguments are not used; each row goes to the inherited addCommand,
  // with the pick set flag on.
  for (const CutLineCommandRow& row : kCutLineCommands)
    addCommand(row.globalName, row.localNameId, row.handler, KyEd::kUsePickSet);
}

void QorUiCmdCutLine::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbWall::desc());
  classes.push_back(QorDbCurtainWallLayout::desc());
  classes.push_back(QorDbEditInPlaceProfile::desc());
  classes.push_back(QorDbCutLineEditor::desc());
}

std::unique_ptr<QorUiMenu> QorUiCmdCutLine::getContextMenu(const KyRxClass* cls,
                                                           const KyDbObjectIdArray& ids)
{
  if (!cls || !cls->isDerivedFrom(QorDbEditInPlaceProfile::desc()) || ids.empty())
    return nullptr;
  KyDbObjectId editorId;
  // Only the first selected id decides about the menu, here and in the default test below.
  if (!qorFindInplaceEditorContaining(ids.front(), editorId))
    return nullptr;
  // Opening the editor as a QorDbCutLineEditor is the type test: an in-place edit of another kind
  // leaves the guard empty and gets no menu from here. The guard closes again right after the
  // test.
  if (KyDbOpenGuard<QorDbCutLineEditor> editor(editorId, KyDbOpenMode::eForRead); !editor)
    return nullptr;
  bool roofDefault = false, floorDefault = false;
  if (!qorGetCutLineDefaults(ids.front(), roofDefault, floorDefault))
    return nullptr;
  std::unique_ptr<QorUiMenu> menu = loadMenu(kCutLineMenu);
  if (!menu)
    return nullptr;
  // With neither line default, gable and step have nothing to work on and go, along with the
  // menu's first entry. With both default there is nothing to reverse or remove, so 2551 and 2550
  // go. With one of each the menu stays whole.
  if (!roofDefault && !floorDefault) {
    // Erasing begin() of an empty vector is undefined, hence the test. This must precede
    // removeItems, which could otherwise change which entry is first.
    if (!menu->items().empty())
      menu->items().erase(menu->items().begin());
    removeItems(*menu, {kGableItem, kStepItem});
  } else if (roofDefault && floorDefault) {
    removeItems(*menu, {kReverseItem, kRemoveItem});
  }
  return menu;
}

bool QorUiCmdCutLine::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kCutLineMenuItems, id);
}

bool qorGetCutLineDefaults(KyDbObjectId profileId, bool& roofIsDefault, bool& floorIsDefault)
{
  KyDbOpenGuard<KyDbEntity> element(editedElementOf(profileId), KyDbOpenMode::eForRead);
  double baseHeight = 0.0, length = 0.0;
  // On false both output arguments stay untouched, so callers give them a value beforehand.
  if (!element || !qorCutLineElementSize(element.get(), baseHeight, length))
    return false;
  // Default is judged against the element's present size, so the height and length have to be read
  // first.
  roofIsDefault =
      qorIsDefaultCutLine(qorElementCutLine(element.get(), true), true, baseHeight, length);
  floorIsDefault =
      qorIsDefaultCutLine(qorElementCutLine(element.get(), false), false, baseHeight, length);
  return true;
}

void qorAddGableOrStepToRoofLine(KyDbObjectId profileId, bool gable)
{
  addGableOrStep(profileId, gable, true);
}

void qorAddGableOrStepToFloorLine(KyDbObjectId profileId, bool gable)
{
  addGableOrStep(profileId, gable, false);
}
