// QorUiPpAnchorRailing.cpp - the stair anchor page of railings.
#include "QorUiPpAnchorRailing.h"

#include <cmath>

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbRailing.h"
#include "QorDbStair.h"
#include "QorDlgItems.h"
#include "QorGeTolerance.h"
#include "QorRailingAnchors.h"
#include "QorRmWindows.h"
#include "QorUiPpAnchorShared.h"

IMPLEMENT_DYNCREATE(QorUiPpAnchorRailingToStair, QorUiPpFloatingViewerBased)

namespace {

enum AnchorRailingText : unsigned {
  kOffsetLabel = 4024,
  kStartOffsetLabel = 4026,
  kEndOffsetLabel = 4020,
};
/// The side combo's items, by side 0 to 2.
constexpr unsigned kSideTexts[] = {5751, 5750, 5752};

QorDbAnchorRailingToStair* stairAnchor(KyDbObject* object, KyDbOpenMode mode)
{
  // An object that is no railing gives null, which lets the callers handle mixed selections with
  // one test.
  return QorDbRailing::cast(object) ? qorOpenPageAnchor<QorDbAnchorRailingToStair>(object, mode)
                                    : nullptr;
}

/// The railing's fixed posts made anew at the edges of its stair.
void addPostsAtStairEdges(QorDbRailing& railing, const QorDbStair& stair)
{
  std::vector<std::unique_ptr<QorStairEdgeSet>> sets;
  // The body moves each set into the vector, which empties the loop variable; the step therefore
  // asks for the successor of sets.back().
  for (auto set = stair.firstEdgeSet(QorStairEdgeSet::kEnds); set;
       set = stair.nextEdgeSet(*sets.back()))
    sets.push_back(std::move(set));
  std::vector<const QorGeCompCurve2d*> edges;
  // The edge pointers are borrowed from the sets, so the sets must live until the posts have been
  // worked out.
  for (const auto& set : sets)
    for (int i = 0; i < set->curveCount(); ++i)
      edges.push_back(set->curveAt(i));
  // Without a main post the width is 0 and the posts stand exactly on the crossings.
  const QorRailingPost* post = railing.mainPost();
  const std::vector<QorRailingPostToAdd> posts =
      qorRailingPostsAtStairEdges(*railing.path(), edges, post ? post->getWidth() : 0.0,
                                  railing.endPostDistance(), KyGeContext::gTol.equalPoint());
  // The old fixed posts go first, so applying again replaces the posts instead of piling them up.
  railing.removeAllFixedPosts();
  for (const QorRailingPostToAdd& each : posts)
    railing.addFixedPost(each.distance, each.flags, each.update);
}

/// The picture of a page, the whole bitmap from the module's resources.
void showPicture(QorUiCtrlBitmap& picture, UINT bitmap)
{
  QorRmResourceSwitch resources(qorEdifexAppName());
  picture.setBitmap(bitmap, 0, 0);
}

} // namespace

std::vector<QorRailingPostToAdd>
qorRailingPostsAtStairEdges(const QorGeCompCurve2d& path,
                            const std::vector<const QorGeCompCurve2d*>& edges, double postWidth,
                            double endPostDistance, double tolerance)
{
  const double half = postWidth * 0.5, length = path.length(), t = tolerance;
  // Each end of the path gets its own post unless a crossing lies close enough to serve as one.
  bool startFree = true, endFree = true;
  std::vector<QorRailingPostToAdd> posts;
  for (const QorGeCompCurve2d* edge : edges) {
    std::vector<KyGePoint2d> crossings;
    // Null edges and edges that don't cross the path add no posts.
    if (!edge || !edge->intersectWithCurve(path, crossings))
      continue;
    for (const KyGePoint2d& point : crossings) {
      const double along = path.getDistanceAtPoint(point, true);
      // The post stands just past the crossing, or just before it where
      // that would leave the path.
      const double beyond = along + half;
      // Take length 10, width 0.2, end post distance 0.5 and a crossing at 9.95. Then beyond is
      // 10.05, which is 0.05 from the end, so no separate end post is made; 10.05 lies past the
      // path, so the post goes to 9.85. A crossing at 3 gives a post at 3.1 and leaves both ends
      // free.
      if (std::abs(beyond) - endPostDistance <= t)
        startFree = false;
      if (std::abs(beyond - length) - endPostDistance <= t)
        endFree = false;
      // On a path shorter than the post neither side may fit, and the crossing then gets no post.
      if (beyond - length <= t)
        posts.push_back({beyond, 0, true});
      else if (along - half >= -t)
        posts.push_back({along - half, 0, true});
    }
  }
  if (startFree)
    posts.push_back({0.0, 0, false});
  // Distance 0 with kFromEnd is measured from the far end of the path.
  if (endFree)
    posts.push_back({0.0, QorRailingFixedPost::kFromEnd, false});
  return posts;
}

QorRailingStairFields::QorRailingStairFields()
    : offsetBox(qorEdifexText(kOffsetLabel).c_str(), QorEditBoxDist::kAny),
      startOffsetBox(qorEdifexText(kStartOffsetLabel).c_str(), QorEditBoxDist::kAny),
      endOffsetBox(qorEdifexText(kEndOffsetLabel).c_str(), QorEditBoxDist::kAny)
{
}

void QorRailingStairFields::load(KyDbObject* object, bool first, bool worksheet)
{
  const QorDbAnchorRailingToStair* anchor = stairAnchor(object, KyDbOpenMode::eForRead);
  if (!anchor)
    return;
  // The values must stand in the order of boxes(), as the loop pairs them by index.
  const double values[] = {anchor->offset(), anchor->startOffset(), anchor->endOffset()};
  for (std::size_t i = 0; i < boxes().size(); ++i) {
    qorNoteLength(*boxes()[i], values[i], first);
    // The worksheet lets a box show varying values only once they do vary; the page allows it
    // beforehand in onAddedToSheet.
    if (worksheet && boxes()[i]->varies)
      boxes()[i]->allowVaries = true;
  }
  qorNoteSwitch(anchor->isAutomatic(), first, automaticState);
  // Sides are compared with the first anchor's; one difference sets sideVaries, and apply then
  // writes no side.
  if (first)
    sideIndex = anchor->side();
  else if (anchor->side() != sideIndex)
    sideVaries = true;
}

void QorRailingStairFields::apply(KyDbObject* object) const
{
  QorDbAnchorRailingToStair* anchor = stairAnchor(object, KyDbOpenMode::eForWrite);
  if (!anchor)
    return;
  // Must stay in scope to the end, so that the setters, the evaluation and the new posts all work
  // with the tolerance of the anchor's database.
  const QorGeTolGuard tolerance =
      qorPushDatabaseTolerance(anchor->database() ? anchor->database() : qorWorkingDatabase());
  bool changed = false;
  // Remembers whether at least one setter ran, which decides below if the railing has to be
  // evaluated again.
  const auto write = [&changed](bool when, auto&& set) {
    if (when) {
      set();
      changed = true;
    }
  };
  write(offsetBox.isValueChanged(), [&] { anchor->setOffset(offsetBox.value()); });
  // State 2 is mixed and leaves each anchor its own switch. A state of 0 or 1 is written even when
  // the anchor already has it, so it leads to an evaluation as well.
  write(automaticState != 2, [&] { anchor->setAutomatic(automaticState == 1); });
  write(startOffsetBox.isValueChanged(), [&] { anchor->setStartOffset(startOffsetBox.value()); });
  write(endOffsetBox.isValueChanged(), [&] { anchor->setEndOffset(endOffsetBox.value()); });
  write(!sideVaries && sideIndex != anchor->side(), [&] { anchor->setSide(sideIndex); });
  // Ticking the posts box alone is reason enough to go on, though no anchor value changed.
  if (!changed && postsAtStairEdges != 1)
    return;
  // The railing places its corner posts anew along the stair.
  auto* railing = QorDbRailing::cast(object);
  // The cast can't fail here, since stairAnchor has already returned null for an object that is no
  // railing.
  railing->setComponentFlags(railing->componentFlags() & ~QorDbRailing::kCornerPostBit);
  KyDbOpenGuard<QorDbStair> stair(anchor->stairId(), KyDbOpenMode::eForRead);
  // The fixed posts are measured along the railing's path, so they are added only after the anchor
  // has been evaluated successfully.
  if (stair && anchor->evaluate(railing, stair.get()) == Kymo::eOk && postsAtStairEdges == 1)
    addPostsAtStairEdges(*railing, *stair);
}

void QorRailingStairFields::exchange(CDataExchange* dx)
{
  qorDdxEditBox(dx, kOffset, offsetBox);
  qorDdxEditBox(dx, kStartOffset, startOffsetBox);
  qorDdxEditBox(dx, kEndOffset, endOffsetBox);
  DDX_Check(dx, kPostsAtStairEdges, postsAtStairEdges);
  DDX_Check(dx, kAutomatic, automaticState);
}

void QorRailingStairFields::updateEnabling(CWnd* window) const
{
  // Start and end offsets can be typed unless the automatic switch is on; a mixed switch leaves
  // them enabled.
  for (int id : {kStartOffset, kEndOffset})
    qorEnableDlgItem(window, id, automaticState != 1);
}

bool QorRailingStairFields::sideChosen(int index)
{
  // GetCurSel gives -1 when nothing is selected, and that is not a choice.
  if (index < 0)
    return false;
  if (index < kVariesItem) {
    sideIndex = index;
    sideVaries = false;
  } else {
    // sideIndex keeps its last value; sideVaries alone stops apply from writing it.
    sideVaries = true;
  }
  return true;
}

namespace {

/// The stair page's and the worksheet's commands: the automatic check and
/// the side combo; false for another message.
bool stairFieldsCommand(QorRailingStairFields& fields, CWnd& window, CComboBox& side, UINT message,
                        WPARAM wParam)
{
  if (message != WM_COMMAND)
    return false;
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED && (id == QorRailingStairFields::kAutomatic ||
                             id == QorRailingStairFields::kPostsAtStairEdges)) {
    // Brings the clicked check into the fields before the caller updates the enabling from them.
    window.UpdateData(TRUE);
    return true;
  }
  // sideChosen is reached only for the side combo's own notifications. Two of them for one choice
  // do no harm, as the second sets the same values.
  return (code == CBN_SELENDOK || code == CBN_SELCHANGE) && id == QorRailingStairFields::kSide &&
         fields.sideChosen(side.GetCurSel());
}

} // namespace

QorUiPpAnchorRailingToStair::QorUiPpAnchorRailingToStair(int)
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0)
{
  // WindowProc answers this message and redraws when a value really changed.
  for (QorEditBoxDist* box : fields.boxes())
    box->notifyMessage = kBoxCommitted;
}

void QorUiPpAnchorRailingToStair::onAddedToSheet()
{
  if (isMultipleObjectEdit())
    for (QorEditBoxDist* box : fields.boxes())
      box->allowVaries = true;
}

void QorUiPpAnchorRailingToStair::loadFromObject(KyDbObject* object)
{
  fields.load(object, isFirstObjectLoad(), false);
  // Objects can be loaded before the page has its window, and UpdateData needs one; the later
  // exchange shows the values then.
  if (m_hWnd)
    UpdateData(FALSE);
}

void QorUiPpAnchorRailingToStair::applyToObject(KyDbObject* object)
{
  fields.apply(object);
}

void QorUiPpAnchorRailingToStair::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  DDX_Control(dx, kPicture, picture);
  fields.exchange(dx);
  DDX_Control(dx, kSide, sideCombo);
}

BOOL QorUiPpAnchorRailingToStair::OnInitDialog()
{
  // The check box must accept a third state before the base class runs the first exchange, which
  // sends it the value 2.
  if (fields.automaticState == 2)
    qorSetThreeState(this, kAutomatic, true);
  QorUiPpFloatingViewerBased::OnInitDialog();
  showPicture(picture, kPictureBitmap);
  // The item index is used as the side number, so the texts have to be added in side order to an
  // empty list.
  sideCombo.ResetContent();
  for (unsigned text : kSideTexts)
    sideCombo.AddString(qorEdifexText(text).c_str());
  if (fields.sideVaries) {
    sideCombo.AddString(qorVariesText);
    // The varies item is added after the sides and only when they differ, so it takes the index
    // kVariesItem, which sideChosen tests for.
    sideCombo.SetCurSel(Fields::kVariesItem);
  } else {
    sideCombo.SetCurSel(fields.sideIndex);
  }
  fields.updateEnabling(this);
  return TRUE;
}

void QorUiPpAnchorRailingToStair::changed(bool modified)
{
  if (modified)
    SetModified(TRUE);
  fields.updateEnabling(this);
  refreshViewer(true);
}

LRESULT QorUiPpAnchorRailingToStair::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kBoxCommitted) {
    // A commit that changed none of the three boxes is answered without marking the page or
    // redrawing it.
    const bool typed = fields.offsetBox.isValueChanged() ||
                       fields.startOffsetBox.isValueChanged() ||
                       fields.endOffsetBox.isValueChanged();
    if (typed)
      changed(true);
    return 1;
  }
  if (stairFieldsCommand(fields, *this, sideCombo, message, wParam)) {
    changed(false);
    return 0;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}

QorUiWshtAnchorRailingToStair::QorUiWshtAnchorRailingToStair(CWnd* parent,
                                                             const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, ids), sideCombo(0, false)
{
}

QorUiWshtAnchorRailingToStair::QorUiWshtAnchorRailingToStair(CWnd* parent, KyDbObject* object)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, object), sideCombo(0, false)
{
}

void QorUiWshtAnchorRailingToStair::loadFromObject(KyDbObject* object)
{
  fields.load(object, isFirstObjectLoad(), true);
  // The increment applies to whichever counter is chosen; a railing without a stair anchor raises
  // neither, which anchorKindCaption relies on.
  if (const QorDbAnchorRailingToStair* anchor = stairAnchor(object, KyDbOpenMode::eForRead))
    ++(anchor->flightIndex() < 0 ? mWholeStairs : mFlights);
}

void QorUiWshtAnchorRailingToStair::applyToObject(KyDbObject* object)
{
  fields.apply(object);
}

void QorUiWshtAnchorRailingToStair::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  DDX_Control(dx, QorUiPpAnchorRailingToStair::kPicture, picture);
  fields.exchange(dx);
  qorDdxComboExJustify(dx, Fields::kSide, sideCombo);
}

unsigned QorUiWshtAnchorRailingToStair::anchorKindCaption() const
{
  // Every listed railing must have been read with its stair anchor.
  const int railings = mWholeStairs + mFlights;
  // With three railings listed and two read with an anchor, 2 != 3 gives 0 and no caption is
  // chosen.
  if (railings == 0 || railings != int(getIds().size()))
    return 0;
  if (railings == 1)
    return mWholeStairs ? 4327 : 4328;
  // Several railings: no whole stair among them gives 4326, no single flight 4325, and both kinds
  // together 4324.
  return mWholeStairs == 0 ? 4326 : mFlights == 0 ? 4325 : 4324;
}

BOOL QorUiWshtAnchorRailingToStair::OnInitDialog()
{
  QorUiDlgWorksheetObject::OnInitDialog();
  showPicture(picture, QorUiPpAnchorRailingToStair::kPictureBitmap);
  for (int side = 0; side < Fields::kVariesItem; ++side)
    sideCombo.setJustifyText(side, qorEdifexText(kSideTexts[side]).c_str());
  sideCombo.selectJustifyIndex(fields.sideIndex);
  if (fields.sideVaries) {
    // The varies item is shown only for differing sides and replaces the selection of the first
    // anchor's side made just before.
    sideCombo.showVariesItem(true);
    sideCombo.selectVariesItem();
  }
  const unsigned caption = anchorKindCaption();
  if (caption == 0)
    return FALSE;
  SetDlgItemText(kCaption, qorEdifexText(caption).c_str());
  UpdateData(FALSE);
  fields.updateEnabling(this);
  return TRUE;
}

LRESULT QorUiWshtAnchorRailingToStair::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (stairFieldsCommand(fields, *this, sideCombo, message, wParam)) {
    // The automatic check decides whether the start and end offsets can be typed, so the enabling
    // follows at once.
    fields.updateEnabling(this);
    return 0;
  }
  return QorUiDlgWorksheetObject::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNCREATE(QorUiPpAnchorRailingToObjects, QorUiPpFloatingViewerBased)

QorUiPpAnchorRailingToObjects::QorUiPpAnchorRailingToObjects(int)
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0)
{
}

void QorUiPpAnchorRailingToObjects::loadFromObject(KyDbObject* object)
{
  const auto* anchor =
      QorDbRailing::cast(object)
          ? qorOpenPageAnchor<QorDbAnchorRailingToObjects>(object, KyDbOpenMode::eForRead)
          : nullptr;
  if (!anchor)
    return;
  const bool first = isFirstObjectLoad();
  qorNoteSwitch(anchor->option(), first, optionState);
  const int mode = anchor->atPostLocationsOnly() ? 1 : 0;
  // 0 and 1 are the positions of the two radio buttons. Differing railings give -1, which matches
  // neither mode, so it stays for the rest of the load.
  if (first)
    heightMode = mode;
  else if (heightMode != mode)
    heightMode = -1;
  if (m_hWnd)
    UpdateData(FALSE);
}

void QorUiPpAnchorRailingToObjects::applyToObject(KyDbObject* object)
{
  auto* anchor =
      QorDbRailing::cast(object)
          ? qorOpenPageAnchor<QorDbAnchorRailingToObjects>(object, KyDbOpenMode::eForWrite)
          : nullptr;
  if (!anchor)
    return;
  // A mixed option and a height mode of -1 are skipped, so each railing keeps its own until the
  // user chooses.
  if (optionState != 2)
    anchor->setOption(optionState == 1);
  if (heightMode >= 0)
    anchor->setAtPostLocationsOnly(heightMode == 1);
}

void QorUiPpAnchorRailingToObjects::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  DDX_Control(dx, kPicture, picture);
  DDX_Check(dx, kOption, optionState);
  // The value counts from the first button of the group; -1 leaves both buttons clear, which shows
  // that the railings differ.
  DDX_Radio(dx, kFollowSurface, heightMode);
}

BOOL QorUiPpAnchorRailingToObjects::OnInitDialog()
{
  // As on the stair page, the third state has to be allowed before the base class shows the value.
  if (optionState == 2)
    qorSetThreeState(this, kOption, true);
  QorUiPpFloatingViewerBased::OnInitDialog();
  showPicture(picture, kPictureBitmap);
  return TRUE;
}

LRESULT QorUiPpAnchorRailingToObjects::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
      (id == kOption || id == kFollowSurface || id == kAtPostLocations)) {
    // The redraw comes after the exchange, so that it finds the newly clicked values in the
    // members.
    UpdateData(TRUE);
    refreshViewer(true);
    return 0;
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}
