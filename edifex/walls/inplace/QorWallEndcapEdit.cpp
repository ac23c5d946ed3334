// QorWallEndcapEdit.cpp - beginning, changing and ending the in-place edit
// of a wall's endcap.
#include "QorWallEndcapEdit.h"

#include <string>

#include "EdifexApp.h"
#include "KyDbPolyline.h"
#include "QorCoordSystems.h"
#include "QorDbWall.h"
#include "QorDict.h"
#include "QorDictionaryUtils.h"
#include "QorEdUtils.h"
#include "QorEditInPlaceProfile.h"
#include "QorEndcapPolylines.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorTextUtils.h"
#include "QorUiCmd.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiWallEndcapPlineEditorCmdHandler.h"
#include "QorWallAutoEndCap.h"
#include "QorWallEditors.h"
#include "QorWallEndcaps.h"

namespace {

constexpr unsigned kEndcapPickWallText = 3520;
constexpr unsigned kEndcapPickEndText = 1863;
constexpr unsigned kEndcapNothingToCapText = 7352;
constexpr unsigned kEndcapPickProfileText = 1861;
constexpr unsigned kEndcapPickPolylineText = 1862;
constexpr unsigned kEndcapErasePolylineQuestion = 4374;
constexpr unsigned kEndcapReplaceFailedText = 4211;
constexpr unsigned kEndcapPolylineClosedText = 4244;
constexpr unsigned kEndcapPickEdgeToHideText = 1854, kEndcapPickEdgeToShowText = 1855;
constexpr unsigned kEndcapAlreadyHiddenText = 4242, kEndcapAlreadyShownText = 4243;
constexpr unsigned kEndcapEdgeNotEditableText = 6325;

void printEndcapText(unsigned id)
{
  qorPrintMessage(qorEdifexAppName(), id);
}

void highlightEndcapWall(KyDbObjectId id, int how)
{
  // Without a highlighter the wall is simply not marked, and the command goes on.
  if (QorObjectHighlighter* highlighter = qorObjectHighlighter())
    highlighter->highlight(id, how);
}

/// The edit profile the user picks (or had selected) and the endcap editor holding it.
bool pickEndcapProfile(KyDbObjectId& profileId, KyDbObjectId& editorId)
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kEndcapPickProfileText).c_str());
  pick.addClass(QorDbEditInPlaceProfile::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return false;
  profileId = pick.objectId();
  // The profile id is already set when this fails, so callers use the ids after a true result.
  return qorFindInplaceEditorContaining(profileId, editorId);
}

/// Runs the change on the endcap editor holding the profile, open for write.
template <class Change>
Kymo::ErrorStatus changeEndcapComponent(KyDbObjectId editorId, KyDbObjectId profileId,
                                        Change change)
{
  // Opened for read first and upgraded once the profile's component is found, so a failed search
  // never asks for write access. The editor stays open while the change runs.
  KyDbOpenGuard<QorDbWallEndcapEditor> editor(editorId, KyDbOpenMode::eForRead);
  if (!editor)
    return editor.status();
  int index = -1;
  if (auto es = editor->editor()->findComponent(profileId, index); es != Kymo::eOk)
    return es;
  if (auto es = editor->upgradeOpen(); es != Kymo::eOk)
    return es;
  return change(*editor, index);
}

bool runEndcapHandler(KyDbObjectId editorId, int mode)
{
  QorUiWallEndcapPlineEditorCmdHandler handler;
  // The handler works on the wall, so the wall is looked up from the editor. An editor without an
  // edited object ends here.
  if (!qorFindEditedObjectOfEditor(editorId, handler.editedObject))
    return false;
  handler.mode = mode;
  return handler.run();
}

} // namespace

// Asks for the wall, then for a point near the end or opening meant, looks up the endcap style in
// use there and hands it all to the handler. A cancelled prompt ends the command before an edit
// begins.
void qorWallEndcapEditCommand()
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kEndcapPickWallText).c_str());
  pick.addClass(QorDbWall::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  const KyDbObjectId wallId = pick.objectId();
  // An edit already running in the wall's drawing, of this wall or another object, keeps a new one
  // from starting.
  if (qorHasInplaceEdits(wallId.database()))
    return;
  highlightEndcapWall(wallId, QorObjectHighlighter::kHighlight);
  QorUiPrPoint askEnd(qorEdifexText(kEndcapPickEndText).c_str(), "");
  const int answered = askEnd.acquire();
  // The highlight is taken off before the answer is looked at, so a cancelled prompt does not
  // leave the wall marked.
  highlightEndcapWall(wallId, QorObjectHighlighter::kUnhighlight);
  if (answered != kQorPromptValue)
    return;
  // The prompt answers in the user's coordinate system, while the search below works with the
  // world point.
  const KyGePoint3d picked = qorUcsToWorldPoint(askEnd.point());
  QorWallEndcapTarget target;
  if (qorFindNearestWallEndOrOpening(wallId, picked, target) != Kymo::eOk)
    return;
  // The test is made for wall ends; a pick at an opening goes on without it.
  if (target.isWallEnd() && !qorWallHasCappableComponents(wallId)) {
    printEndcapText(kEndcapNothingToCapText);
    return;
  }
  // Declared outside the braces because it is filled while the wall is open and run after the wall
  // and its style are closed.
  QorUiWallEndcapPlineEditorCmdHandler handler;
  {
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    if (!wall)
      return;
    KyDbOpenGuard<QorDbWallStyle> style(wall->styleId(), KyDbOpenMode::eForRead);
    const QorDbWallStyle* wallStyle = style ? style.get() : nullptr;
    // At an opening the picked side is first turned into its jamb, and the jamb names the style. A
    // style that did not open is passed on as null in both cases.
    handler.endcapStyleId =
        target.isWallEnd()
            ? qorWallEndcapStyleAt(*wall, wallStyle, target.side)
            : qorOpeningJambEndcapStyle(wallStyle, target.openingId,
                                        qorOpeningSideJamb(target.openingId, target.side));
    KyGeMatrix3d wallToWorld;
    wall->getEcs(wallToWorld);
    // The handler gets the point in the wall's own coordinates. For a wall moved by (10, 5, 0)
    // without a turn, the world point (12, 5, 0) becomes (2, 0, 0).
    handler.point = KyGePoint3d(picked).transformBy(wallToWorld.inverse());
  }
  handler.editedObject = wallId;
  handler.side = target.side;
  handler.openingId = target.openingId;
  handler.newEditor = std::make_unique<QorDbWallEndcapEditor>();
  handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
  handler.run();
}

void qorInplaceEditRemoveEndcapCommand()
{
  KyDbObjectId profileId, editorId;
  if (!pickEndcapProfile(profileId, editorId))
    return;
  changeEndcapComponent(editorId, profileId, [](QorDbWallEndcapEditor& editor, int index) {
    return editor.removeEndcapComponent(index);
  });
}

// Asks for the profile, the polyline and whether to erase it before it changes anything, so a
// cancelled prompt leaves the endcap and the polyline as they were.
void qorInplaceEditReplaceEndcapCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  KyDbObjectId profileId, editorId;
  if (!pickEndcapProfile(profileId, editorId))
    return;
  QorUiPrEntitySetSingle pick(qorEdifexText(kEndcapPickPolylineText).c_str());
  pick.addClass(KyDbPolyline::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  int erase = 0;
  if (qorAskYesNoDefaultNo(qorEdifexText(kEndcapErasePolylineQuestion).c_str(), erase) !=
      kQorPromptValue)
    return;
  // The outline outlives the braces, and the polyline is closed before the editor is changed and
  // before it may be erased.
  std::unique_ptr<QorGePolyline2d> outline;
  {
    KyDbOpenGuard<KyDbPolyline> polyline(pick.objectId(), KyDbOpenMode::eForRead);
    if (!polyline)
      return;
    KyGePoint3d start, end;
    polyline->getStartPoint(start);
    polyline->getEndPoint(end);
    // A polyline whose ends meet counts as closed even when its flag is not set: one that starts
    // and ends at (0, 0) is refused.
    if (polyline->isClosed() || start.isEqualTo(end)) {
      printEndcapText(kEndcapPolylineClosedText);
      return;
    }
    outline = qorEndcapComponentFromPolyline(*polyline);
  }
  const Kymo::ErrorStatus replaced =
      changeEndcapComponent(editorId, profileId, [&](QorDbWallEndcapEditor& editor, int index) {
        // The outline is captured by reference and moved into the editor. That holds because
        // changeEndcapComponent calls the change at most once.
        return editor.replaceEndcapComponent(index, std::move(outline));
      });
  // The polyline is erased after a successful replacement alone, so a failure leaves the user's
  // drawing object in place.
  if (replaced != Kymo::eOk)
    printEndcapText(kEndcapReplaceFailedText);
  else if (erase)
    qorEraseObjects({pick.objectId()});
}

bool qorRunEndcapEditorCommand(KyDbObjectId editorId, int mode)
{
  using Handler = QorUiWallEndcapPlineEditorCmdHandler;
  if (mode == Handler::kSave) {
    // The editor is open just for this check and is closed before the handler runs. An editor
    // whose style has no name can't be saved this way.
    KyDbOpenGuard<QorDbWallEndcapEditor> editor(editorId, KyDbOpenMode::eForRead);
    std::string name;
    if (!editor || !qorGetNameInOwnerDictionary(editor->endcapStyleId(), name))
      return false;
    // The standard style stays as it is: its changes go into a new one.
    if (QorDict::isStandardName(name))
      mode = Handler::kSaveAsNew;
  }
  return runEndcapHandler(editorId, mode);
}

bool qorDiscardEndcapEdit(KyDbObjectId editorId)
{
  return runEndcapHandler(editorId, QorUiInplaceEditorCommandHandler::kDiscard);
}

// Takes the pick point of each answer, finds the nearest edge of the given profile and sets its
// visibility. Picks without a usable edge or with nothing to change lead back to the prompt.
void qorSetEndcapEdgeVisibility(KyDbObjectId profileId, bool visible)
{
  const unsigned prompt = visible ? kEndcapPickEdgeToShowText : kEndcapPickEdgeToHideText;
  const unsigned refusal = visible ? kEndcapAlreadyShownText : kEndcapAlreadyHiddenText;
  for (;;) {
    QorUiPrEntity pick(qorEdifexText(prompt).c_str(), "");
    pick.addClass(QorDbEditInPlaceProfile::desc(), 0);
    // The wall is accepted too because the pick point decides and not the object hit: the point is
    // measured against the given profile.
    pick.addClass(QorDbWall::desc(), 0);
    if (pick.acquire() != kQorPromptValue)
      return;
    // Opened anew in each turn and closed at its end, so the profile is not held open by this
    // guard while the prompt waits.
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(profileId, KyDbOpenMode::eForRead);
    if (!profile || !profile->profile())
      continue;
    KyGeMatrix3d ecs;
    profile->getEcs(ecs);
    // The profile's edges are stored in its own plane, so the point goes from user to world to
    // profile coordinates, and z is dropped.
    const KyGePoint3d local = qorUcsToWorldPoint(pick.pickPoint()).transformBy(ecs.inverse());
    int ring = -1, index = -1;
    double param = 0.0;
    profile->profile()->getClosestSegment({local.x, local.y}, ring, index, param);
    const QorGeRing* held = ring < 0 ? nullptr : profile->profile()->ringAt(ring);
    const auto* segment = held ? QorGeCompSegment::cast(held->segmentAt(index)) : nullptr;
    if (!held || !held->segmentAt(index))
      continue;
    // An edge that is no marked segment, or whose marker is 0, can't be shown or hidden.
    if (!segment || segment->marker() == 0) {
      printEndcapText(kEndcapEdgeNotEditableText);
    } else if (segment->isVisible() == visible) {
      printEndcapText(refusal);
    } else if (profile->upgradeOpen() == Kymo::eOk) {
      // The ring and edge numbers found while reading still fit, since nothing was changed in
      // between. The write goes through data() after the upgrade.
      profile->data()->profile()->ringAt(ring)->segmentAt(index)->setVisible(visible);
      // Reports the change of the graphics, so the edge is shown in its new state.
      profile->recordGraphicsModified(true);
    }
  }
}

Kymo::ErrorStatus qorEndWallEndcapEdit(KyDbObjectId objectId, bool save)
{
  KyDbObjectId editorId;
  if (!qorGetInplaceEditorForObject(objectId, editorId))
    return Kymo::eKeyNotFound;
  if (save)
    qorRunEndcapEditorCommand(editorId, QorUiInplaceEditorCommandHandler::kSave);
  else
    qorDiscardEndcapEdit(editorId);
  // Success is judged by whether the object still has an edit, not by what the handler returned. A
  // save that was cancelled and left the editor running is reported as invalid input.
  return qorHasInplaceEditsFor(objectId) ? Kymo::eInvalidInput : Kymo::eOk;
}
