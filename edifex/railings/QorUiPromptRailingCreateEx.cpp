// QorUiPromptRailingCreateEx.cpp - the railing create prompt: the settings it
// reads through the railing class's creation properties, its run loop, the
// jig that reshapes the preview at every sample, free paths, appending and
// the last-used values.
#include "QorUiPromptRailingCreateEx.h"

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorClassPropertyHandler.h"
#include "QorCommonResources.h"
#include "QorCoordSystems.h"
#include "QorDbRailingStyle.h"
#include "QorDbStair.h"
#include "QorEdifexAutomation.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"
#include "QorRailingAnchors.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorUiPrEntity.h"

namespace {

// updatePromptText() picks one of the first three texts and puts it, with the keyword list, into
// the frame that kRailingPromptFormat names.
constexpr unsigned kRailingNextPointText = 3820, kRailingFirstPointText = 3821,
                   kRailingStairPickText = 3822, kRailingPromptFormat = 6072;
/// The wall commands' text has the number the posts question would take.
constexpr unsigned kRailingPostsQuestion = 3710;
/// Without a main post, a railing of one point is this long.
constexpr double kRailingSinglePointLength = 10.0;

/// Each keyword of the main prompt: global name, local name, option text, shown.
struct RailingKeywordRow {
  const char* global;
  unsigned localId, displayId;
  int shown;
};
// The row order is part of the contract: dispatchKeyword() switches on a row's index, and
// updatePromptText() shows or hides rows by index range. A new row needs its enumerator at the
// same position, and the three rail rows and the two post rows must stay next to each other.
constexpr RailingKeywordRow kRailingCreateKeywords[QorUiPromptRailingCreateEx::kKeywordCount] = {
    {"Style", 5436, 4855, 1},    {"Attach", 5425, 4836, 1},     {"Guardrail", 5428, 4839, 1},
    {"Handrail", 5429, 4840, 1}, {"BOttomrail", 5430, 4841, 1}, {"BAlusters", 5426, 4837, 1},
    {"Posts", 5433, 4844, 1},    {"Offset", 5435, 4846, 0},     {"Match", 5431, 4842, 1},
    {"Undo", 5437, 4847, 1},
};

} // namespace

// The caller owns the result. The source is read but not changed, so the same anchor can serve the
// preview, an appended railing and an undone one in turn.
std::unique_ptr<QorDbAnchor> qorCopyRailingStairAnchor(const QorDbAnchorRailingToStair& source)
{
  // Made anew from the values: a clone would not carry the stair along.
  auto copy = std::make_unique<QorDbAnchorRailingToStair>();
  // The copy stands on the whole stair while its stair id is set; the source's own flight follows
  // once the stair is known.
  copy->setFlightIndex(QorRailingStairAnchorData::kWholeStair);
  copy->setStairId(source.stairId());
  copy->setFlightIndex(source.flightIndex());
  copy->setSide(source.side());
  copy->setOffsets(source.sideOffset(), source.startOffset(), source.endOffset());
  copy->setAutomaticPlacement(source.automaticPlacement());
  return copy;
}

namespace {

KyGePoint2d railingPlanOf(const KyGePoint3d& point)
{
  return {point.x, point.y};
}

} // namespace

// Zero stands both for a railing without a main post and for a post without a positive width, so
// rebuildPath() needs just one test for either case.
double qorRailingMainPostWidth(const QorDbRailing& railing)
{
  const QorRailingPost* post = railing.mainPost();
  return post && post->getWidth() > 0.0 ? post->getWidth() : 0.0;
}

// Settings ------------------------------------------------------------------

void QorRailingCreateSettings::takeFrom(const QorDbRailing& railing, KyDbDatabase* database)
{
  // The settings hold the style by record name, not by id; applyTo() looks the name up again in
  // the database it is given.
  QorDictRailingStyle styles(database);
  putTextProperty(kQorRailingStyleName, qorRecordName(styles, railing.styleId()));
}

// A failed lookup returns its error with the railing untouched. A null id, or the style the
// railing already has, counts as success without a setStyleId() call.
Kymo::ErrorStatus QorRailingCreateSettings::applyTo(QorDbRailing& railing,
                                                    KyDbDatabase* database) const
{
  KyDbObjectId style;
  if (auto es =
          qorRecordNamed<QorDictRailingStyle>(database, textProperty(kQorRailingStyleName), style);
      es != Kymo::eOk)
    return es;
  return style.isNull() || style == railing.styleId() ? Kymo::eOk : railing.setStyleId(style);
}

QorUiPromptRailingCreateEx::QorUiPromptRailingCreateEx()
    : QorUiPromptCreateStyleBasedEx("QOR_RAILING_STYLES", QorDbRailingStyle::desc()),
      mKeywords(qorEdifexAppName().c_str())
{
  for (const RailingKeywordRow& row : kRailingCreateKeywords)
    mKeywords.add(row.localId, row.global, row.displayId, row.shown, 1);
  // The defaults go on before the standard style, so the style set here is the one that stands.
  // Without a database or a valid style dictionary the preview keeps what the defaults gave it.
  QorDbRailing& railing = *preview();
  railing.setObjectDefaults(database());
  if (KyDbDatabase* db = database())
    if (QorDictRailingStyle styles(db); styles.isValid())
      railing.setStyleId(styles.getStandardRecordId());
}

// Each handler is fetched on first use and then held by its member, so callers get a borrowed
// pointer that they must not release. Any id other than the attach mode and the automatic
// placement lands in the offset's holder; a fourth property needs a holder of its own. A fetch
// that gave null is tried again on the next call.
IDynamicProperty2* QorUiPromptRailingCreateEx::creationProperty(DISPID id) const
{
  CComPtr<IDynamicProperty2>& held = id == kQorRailingAttachMode           ? mAttachProperty
                                     : id == kQorRailingAutomaticPlacement ? mAutomaticProperty
                                                                           : mOffsetProperty;
  if (!held)
    held = qorClassPropertyHandler(QorDbRailing::desc(), id);
  return held;
}

// The mode is read from the property on every call, so a change made on the palette during a drag
// shows up at the next call. No handler, a failed read or a value that cannot become an integer
// counts as a free railing.
int QorUiPromptRailingCreateEx::attachMode() const
{
  IDynamicProperty2* property = creationProperty(kQorRailingAttachMode);
  CComVariant value, number;
  if (!property || FAILED(property->GetCurrentValueData(settingsUnknown(), &value)) ||
      FAILED(VariantChangeType(&number, &value, 0, VT_I4)))
    return kQorRailingFree;
  return int(number.lVal);
}

// Writes the mode where attachMode() reads it. The rest of a mode change is applyAttachMode()'s
// part, which persistSettings() calls right after this.
void QorUiPromptRailingCreateEx::setAttachMode(int mode)
{
  if (IDynamicProperty2* property = creationProperty(kQorRailingAttachMode))
    quietly(
        [&] { property->SetCurrentValueData(settingsUnknown(), CComVariant(std::int32_t(mode))); });
}

// A value that cannot be read counts as off, and on a whole stair doPrompt() then asks for points
// after the stair pick.
bool QorUiPromptRailingCreateEx::automaticPlacement() const
{
  IDynamicProperty2* property = creationProperty(kQorRailingAutomaticPlacement);
  CComVariant value, flag;
  if (!property || FAILED(property->GetCurrentValueData(settingsUnknown(), &value)) ||
      FAILED(VariantChangeType(&flag, &value, 0, VT_BOOL)))
    return false;
  return flag.boolVal != VARIANT_FALSE;
}

void QorUiPromptRailingCreateEx::setAutomaticPlacement(bool on)
{
  ensureStairAnchor();
  if (IDynamicProperty2* property = creationProperty(kQorRailingAutomaticPlacement))
    quietly([&] { property->SetCurrentValueData(settingsUnknown(), CComVariant(on)); });
}

// Returns 0 on success and 3 on failure. On failure `offset` keeps the caller's value, which
// onPropertyChanged() and valuesInForce() use by filling it beforehand.
int QorUiPromptRailingCreateEx::stairOffsetProperty(double& offset) const
{
  IDynamicProperty2* property = creationProperty(kQorRailingStairOffset);
  CComVariant value, number;
  if (!property || FAILED(property->GetCurrentValueData(settingsUnknown(), &value)) ||
      FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
    return 3;
  offset = number.dblVal;
  return 0;
}

// The offset goes to both the property and the stair anchor, so that the palette's value and the
// one the preview is built from agree.
void QorUiPromptRailingCreateEx::setStairOffsetProperty(double offset)
{
  ensureStairAnchor();
  if (IDynamicProperty2* property = creationProperty(kQorRailingStairOffset))
    quietly([&] { property->SetCurrentValueData(settingsUnknown(), CComVariant(offset)); });
  if (QorDbAnchorRailingToStair* anchor = stairAnchor())
    anchor->setOffset(offset);
}

// Null without a preview, and also when the preview's anchor is not one to a stair, so callers
// have to test the result.
QorDbAnchorRailingToStair* QorUiPromptRailingCreateEx::stairAnchor()
{
  QorDbRailing* railing = preview();
  return railing ? QorDbAnchorRailingToStair::cast(railing->openAnchor()) : nullptr;
}

void QorUiPromptRailingCreateEx::onPropertyChanged(DISPID id)
{
  QorUiPromptCreateStyleBasedEx::onPropertyChanged(id);
  QorDbRailing* railing = preview();
  if (!railing)
    return;
  // A value of the stair anchor set on the palette reaches the anchor now.
  if (QorDbAnchorRailingToStair* anchor = stairAnchor();
      anchor && (id == kQorRailingStairOffset || id == kQorRailingAutomaticPlacement)) {
    // Starting from the anchor's own offset means that a failed property read puts the same value
    // back instead of an arbitrary one.
    double offset = anchor->sideOffset();
    stairOffsetProperty(offset);
    anchor->setOffset(offset);
    anchor->setAutomaticPlacement(automaticPlacement());
    fitToPostWidth();
    return;
  }
  railing->update();
}

void QorUiPromptRailingCreateEx::prepareSeededObject(const QorDbRailing& source,
                                                     QorDbRailing& preview)
{
  // openAnchor() cannot be called on a const railing, hence the cast; the source is only read
  // here.
  const auto* anchor =
      QorDbAnchorRailingToStair::cast(const_cast<QorDbRailing&>(source).openAnchor());
  if (anchor)
    preview.setAnchor(qorCopyRailingStairAnchor(*anchor));
  const_cast<QorDbRailing&>(source).closeAnchor();
  quietly([&] { settings()->takeFrom(source, database()); });
  if (anchor) {
    // The mode follows from the source's anchor: the whole-stair index gives the stair mode, any
    // other index the flight mode. A source without a stair anchor leaves the mode and mStairId as
    // they were.
    setAttachMode(anchor->flightIndex() == QorRailingStairAnchorData::kWholeStair
                      ? kQorRailingOnStair
                      : kQorRailingOnFlight);
    mStairId = anchor->stairId();
  }
}

// Prompt text and coordinates -------------------------------------------------

void QorUiPromptRailingCreateEx::updatePromptText()
{
  // Both stay true when there is no preview or its style cannot be opened, so the rail and post
  // keywords are then listed. A style that locks its rail or post locations hides the matching
  // group.
  bool railsOpen = true, postsOpen = true;
  if (const QorDbRailing* railing = preview())
    if (KyDbOpenGuard<QorDbRailingStyle> style(railing->styleId(), KyDbOpenMode::eForRead); style) {
      railsOpen = !style->railLocationsLocked();
      postsOpen = !style->postLocationsLocked();
    }
  // Hidden keywords are still taken when typed.
  mKeywords.setShown(railsOpen ? 1 : 0, kGuardrail, kBottomRail);
  mKeywords.setShown(postsOpen ? 1 : 0, kBalusters, kPosts);
  mKeywords.setShown(0, kOffset, kOffset);
  std::string list;
  mKeywords.bracketList(list);
  // The list is kept in a member because sampler() passes it on again at every sample.
  mKeywords.keywordString(mJigKeywords);
  setKeywordList(mJigKeywords.c_str());
  // A pending stair pick comes before the point texts, whatever mVertices holds.
  const unsigned message = mStairPickPending   ? kRailingStairPickText
                           : mVertices.empty() ? kRailingFirstPointText
                                               : kRailingNextPointText;
  std::string format = qorEdifexText(kRailingPromptFormat);
  std::string text = qorEdifexText(message);
  // The search for the second placeholder starts behind the inserted text, so a "%s" inside that
  // text is not taken for the list's place. With "%s [%s]" and a text of ten characters, the first
  // is replaced at 0 and the search goes on from 10, finding the second at 12. A format without
  // placeholders is shown as it is.
  if (const std::size_t at = format.find("%s"); at != std::string::npos) {
    format.replace(at, 2, text);
    if (const std::size_t next = format.find("%s", at + text.size()); next != std::string::npos)
      format.replace(next, 2, list);
  }
  setDispPrompt(format.c_str());
}

// Sets the local system that mVertices are stored in: its origin at the given point, its axes
// along those of the UCS. It has to run before the first toLocal() of a free railing, and moving
// it later would shift vertices already stored.
void QorUiPromptRailingCreateEx::setOriginAt(const KyGePoint3d& world)
{
  const KyDbDatabase* db = database();
  mToWorld.setCoordSystem(world, qorGetUcsXAxis(db).normal(), qorGetUcsYAxis(db).normal(),
                          qorGetUcsZAxis(db).normal());
  mToLocal = mToWorld.inverse();
  if (QorDbRailing* railing = preview())
    railing->setEcs(mToWorld);
}

KyGePoint3d QorUiPromptRailingCreateEx::toLocal(const KyGePoint3d& world) const
{
  // Onto the UCS plane along its Z axis first.
  KyGeMatrix3d ucsToWorld;
  qorGetUcsToWorldMatrix(ucsToWorld, database());
  // The drop happens in UCS coordinates, since world z is not the UCS normal in a tilted UCS. With
  // the local origin at UCS (1, 1, 2), the UCS point (3, 4, 5) first becomes (3, 4, 0) and then
  // local (2, 3, -2); the path takes just x and y from that.
  KyGePoint3d point = world;
  point.transformBy(ucsToWorld.inverse());
  point.z = 0.0;
  point.transformBy(ucsToWorld);
  return point.transformBy(mToLocal);
}

// The jig -------------------------------------------------------------------

KyEdJig::DragStatus QorUiPromptRailingCreateEx::sampler()
{
  setKeywordList(mJigKeywords.c_str());
  KyGePoint3d point;
  DragStatus status;
  // The first point has no base point and ignores ortho; later ones are drawn from the last vertex
  // and follow it.
  if (mVertices.empty()) {
    setUserInputControls(kNullResponseAccepted | kAccept3dCoordinates | kAnyBlankTerminatesInput);
    status = acquirePoint(point);
  } else {
    setUserInputControls(kGovernedByOrthoMode | kNullResponseAccepted | kAccept3dCoordinates |
                         kAnyBlankTerminatesInput);
    // This has to be a copy: transformBy() changes the point it is called on, and the stored
    // vertex must stay in local coordinates.
    KyGePoint3d base = mVertices.back();
    status = acquirePoint(point, base.transformBy(mToWorld));
  }
  if (status != kNormal)
    return status;
  // An unmoved cursor reports no change, which spares rebuilding the preview. mLastPoint is also
  // what update() and dragPoints() read, so it must be set before kNormal is returned.
  if (point.isEqualTo(mLastPoint))
    return kNoChange;
  mLastPoint = point;
  return kNormal;
}

bool QorUiPromptRailingCreateEx::update()
{
  if (!preview())
    return false;
  const int mode = attachMode();
  if (mode == kQorRailingFree) {
    // Until the first point is picked, the origin travels with the cursor and the preview is drawn
    // there.
    if (mVertices.empty())
      setOriginAt(mLastPoint);
    // The cursor joins the vertices just for this rebuild and is taken off again, so mVertices
    // holds nothing but picked points between samples.
    mVertices.push_back(toLocal(mLastPoint));
    rebuildPath();
    mVertices.pop_back();
  } else if (mode == kQorRailingOnStair && !mStairId.isNull() && !mStairPickPending) {
    const KyGePoint3d at = toLocal(mLastPoint);
    // Before the first pick the railing runs from the cursor to the end of the stair's path, or
    // one unit along x if the stair gives no path with segments. After it, the railing runs from
    // the first vertex to the cursor.
    KyGePoint2d start = railingPlanOf(at), end = start + KyGeVector2d(1.0, 0.0);
    if (!mVertices.empty()) {
      start = railingPlanOf(mVertices.front());
      end = railingPlanOf(at);
    } else if (QorDbStair* stair = openAttachedStair()) {
      if (QorStairPaths paths; stair->getPaths(paths) == Kymo::eOk && paths.path.numSegments())
        end = paths.path.endPoint();
      stair->close();
    }
    setStairExtentsFromPoints(start, end);
    preview()->updateEcs(true);
  }
  return true;
}

// The run loop ------------------------------------------------------------------

int QorUiPromptRailingCreateEx::dragPoints()
{
  // Results: 0 ends the prompt, 1 means a point was added or a commit was asked for, 2 that a
  // palette value changed within the same mode, and 3 that the caller must start over, for example
  // after a change of mode. Asking for points also means that no stair pick is open.
  mStairPickPending = false;
  for (;;) {
    // The mode is noted before the drag so that a modeless change can be compared with it
    // afterwards.
    const int mode = attachMode();
    updatePromptText();
    const DragStatus status = drag();
    if (status == kNormal) {
      // The first point of a free railing fixes the origin, so its vertex lies at plan (0, 0). An
      // attached railing keeps the system it already has.
      if (mode == kQorRailingFree && mVertices.empty())
        setOriginAt(mLastPoint);
      mVertices.push_back(toLocal(mLastPoint));
      return 1;
    }
    if (status == kModeless) {
      if (attachMode() == mode) {
        update();
        return 2;
      }
      // A new mode makes a pending commit meaningless; doPrompt() then chooses its branch again
      // from the new mode.
      applyAttachMode(attachMode());
      mCommitPending = false;
      return 3;
    }
    if (status == kCancel)
      return 0;
    if (status == kNull) {
      // Enter without a point leaves the prompt; with at least one it finishes the railing from
      // the points so far.
      if (mVertices.empty())
        return 0;
      mCommitPending = true;
      return 1;
    }
    // Positive statuses are keywords. A result of 2 from dispatchKeyword() stays in this loop,
    // where the next pass renews the prompt text and drags again with the vertices kept.
    if (int index = -1; status > 0 && mKeywords.findEnabled(int(status), index))
      if (const int result = dispatchKeyword(index); result != 2)
        return result;
  }
}

int QorUiPromptRailingCreateEx::doPrompt()
{
  mVertices.clear();
  mCommitPending = false;
  // Each railing on a stair or flight starts with a stair pick; a free one goes straight to its
  // points.
  mStairPickPending = attachMode() != kQorRailingFree;
  if (!preview())
    return 3;
  // Each pass reads the mode anew. The inner loops run on while the result is 1; a result of 0
  // leaves the prompt, and 2 or 3 leads back here, keeping whatever vertices are still stored.
  for (;;) {
    int result = 0;
    if (attachMode() == kQorRailingFree) {
      do {
        result = dragPoints();
        if (mCommitPending) {
          // The preview's path still includes the last cursor sample. Rebuilding from mVertices
          // alone drops it before the railing is copied.
          rebuildPath();
          appendRailing();
          mVertices.clear();
          mCommitPending = false;
          result = 3;
        }
      } while (result == 1);
    } else {
      ensureStairAnchor();
      do {
        if (mStairPickPending) {
          result = pickStair();
          // One pick is enough for a flight or for automatic placement. Otherwise the pick is
          // closed and the loop goes on to ask for the two ends.
          if (result == 1 && (automaticPlacement() || attachMode() == kQorRailingOnFlight)) {
            completeRailing();
            result = 3;
          } else if (result == 1) {
            mStairPickPending = false;
          }
        } else {
          result = dragPoints();
          // Two points, or Enter after one, finish the railing. After a single point the extents
          // stay as they are, since there is no second point to set them from.
          if (result == 1 && (mVertices.size() > 1 || mCommitPending)) {
            const KyGePoint2d first = railingPlanOf(mVertices.front());
            if (mVertices.size() > 1)
              setStairExtentsFromPoints(first, railingPlanOf(mVertices.back()));
            // Set before completing, so that the next railing begins with a new stair pick.
            mStairPickPending = true;
            completeRailing();
            result = 3;
          }
        }
      } while (result == 1);
      if (mCommitPending) {
        appendRailing();
        mVertices.clear();
        mCommitPending = false;
      }
    }
    if (result == 0)
      return 3;
  }
}

// Marks the railing as finished without appending it; doPrompt() does that once its inner loop has
// ended, and clears the mark there.
void QorUiPromptRailingCreateEx::completeRailing()
{
  mVertices.clear();
  mCommitPending = true;
}

// Returns 2 when the drag can simply go on and 3 when doPrompt() must start over. Undo needs the
// latter, because it may have reopened the stair pick. The attach question gives its own result.
int QorUiPromptRailingCreateEx::dispatchKeyword(int index)
{
  switch (index) {
  case kStyle:
    askStyle();
    return 2;
  case kAttach:
    return askAttach();
  case kGuardrail:
    switchComponent(QorDbRailing::kGuardrailBit, 3849);
    return 2;
  case kHandrail:
    switchComponent(QorDbRailing::kHandrailBit, 3851);
    return 2;
  case kBottomRail:
    switchComponent(QorDbRailing::kBottomRailBit, 3843);
    return 2;
  case kBalusters:
    switchComponent(QorDbRailing::kBalusterBit, 3841);
    return 2;
  case kPosts:
    switchComponent(QorDbRailing::kMainPostBit, kRailingPostsQuestion);
    return 2;
  case kOffset:
    askOffset();
    return 2;
  case kMatch:
    match();
    return 2;
  case kUndo:
    undo();
    return 3;
  default:
    return 2;
  }
}

void QorUiPromptRailingCreateEx::rebuildPath()
{
  QorDbRailing* railing = preview();
  if (!railing)
    return;
  // Consecutive points that coincide in plan count once, so a cursor resting on the last vertex
  // adds no segment of zero length: (0,0), (0,0), (5,0) becomes two points.
  std::vector<KyGePoint2d> points;
  for (const KyGePoint3d& vertex : mVertices)
    if (const KyGePoint2d p = railingPlanOf(vertex); points.empty() || !p.isEqualTo(points.back()))
      points.push_back(p);
  const double width = qorRailingMainPostWidth(*railing);
  if (points.empty())
    points.emplace_back(0.0, 0.0);
  // A lone point gets a second one along local x, because a path needs a segment. A main post 2
  // wide gives a path 4 long; without a post width it is 10 long.
  if (points.size() == 1)
    points.push_back(points.front() +
                     KyGeVector2d(width > 0.0 ? 2.0 * width : kRailingSinglePointLength, 0.0));
  auto path = std::make_unique<QorGePolyline2d>();
  // A path that cannot be built, or is no longer than the point tolerance, leaves the preview with
  // its previous path and posts.
  if (path->addPoints(points) != Kymo::eOk || !(path->length() > KyGeContext::gTol.equalPoint()))
    return;
  // Taken before the move, after which `path` is empty.
  const double length = path->length();
  if (railing->setPath(std::move(path)) != Kymo::eOk)
    return;
  railing->removeAllFixedPosts();
  // The end posts stand a half post in from the ends, unless the path is too short.
  const double inset = length < width / 4.0 ? 0.0 : width / 2.0;
  // With a post 4 wide and a path 10 long, both insets are 2 and the posts stand at 2 and 8. A
  // path 0.5 long is below 4 / 4 = 1, so both insets are 0. Without a main post width they are 0
  // as well.
  railing->addFixedPost(inset, 0, false);
  railing->addFixedPost(inset, QorRailingFixedPost::kFromEnd, false);
  railing->update();
}

void QorUiPromptRailingCreateEx::appendRailing()
{
  QorDbRailing* railing = preview();
  if (!railing)
    return;
  // The drawing gets a copy, and the preview stays with the prompt for the next railing. If
  // copying or appending fails, nothing is recorded in mCreated and no settings are written.
  auto made = std::make_unique<QorDbRailing>();
  if (copyElement(*railing, *made, database()) != Kymo::eOk)
    return;
  const auto* anchor = QorDbAnchorRailingToStair::cast(railing->openAnchor());
  if (anchor)
    made->setAnchor(qorCopyRailingStairAnchor(*anchor));
  railing->closeAnchor();
  if (anchor && automaticPlacement())
    fitRailPlacements(*made);
  made->update();
  KyDbObjectId id;
  if (qorAppendToCurrentSpace(std::move(made), id) != Kymo::eOk)
    return;
  // mCreated works as a stack: undo() takes the last railing from its end.
  mCreated.push_back(id);
  qorTellElementCopied(seedId(), id);
  persistSettings(false);
}

// Keywords ----------------------------------------------------------------------

void QorUiPromptRailingCreateEx::askStyle()
{
  // The answer goes into the settings first; applyTo() then turns the name into the preview's
  // style.
  qorPromptStyleNameDefault(styleNames(), settingsUnknown());
  if (QorDbRailing* railing = preview()) {
    settings()->applyTo(*railing, database());
    railing->update();
  }
}

// Takes back one step per call: the last point if there is one, then in an attached mode the stair
// pick, and after that the last railing appended by this prompt. With none of these left it does
// nothing.
void QorUiPromptRailingCreateEx::undo()
{
  QorDbRailing* railing = preview();
  if (!railing)
    return;
  const bool attached = attachMode() != kQorRailingFree;
  if (attached && !mStairPickPending) {
    if (!mVertices.empty()) {
      mVertices.pop_back();
      return;
    }
    mStairPickPending = true;
    // The anchor to the picked stair is dropped and a new one made ready, so that the next pick
    // does not build on the old one.
    railing->releaseAnchor();
    ensureStairAnchor();
    return;
  }
  if (!mVertices.empty()) {
    mVertices.pop_back();
    return;
  }
  if (mCreated.empty())
    return;
  // If the railing cannot be opened for writing, it stays in mCreated and the preview is
  // unchanged.
  KyDbOpenGuard<QorDbRailing> last(mCreated.back(), KyDbOpenMode::eForWrite);
  if (last.status() != Kymo::eOk) {
    qorTraceErrorStatus(last.status());
    return;
  }
  // The next railing starts from the settings of the one taken back.
  copyElement(*last.get(), *railing, database());
  // Whatever anchor the preview has after the copy is released first, and a copy of the erased
  // railing's stair anchor takes its place.
  railing->releaseAnchor();
  if (const auto* anchor = QorDbAnchorRailingToStair::cast(last->openAnchor()))
    railing->setAnchor(qorCopyRailingStairAnchor(*anchor));
  last->closeAnchor();
  showPreviewValues();
  // Erased last, since the copy of its settings and anchor has to be read from it before.
  last->erase();
  mCreated.pop_back();
  if (attached)
    mStairPickPending = true;
}

// Last-used values ------------------------------------------------------------

namespace {

/// The component switches the registry keeps, in reading order.
struct RailingBitRow {
  const char* name;
  int bit;
  bool byDefault;
};
// The corner posts are read with the others, but their bit is not among the remembered ones, so
// persistSettings() never writes it.
constexpr RailingBitRow kRailingBits[] = {{"Handrail", QorDbRailing::kHandrailBit, true},
                                          {"Guardrail", QorDbRailing::kGuardrailBit, false},
                                          {"LowerRail", QorDbRailing::kBottomRailBit, true},
                                          {"MainPosts", QorDbRailing::kMainPostBit, true},
                                          {"SubPosts", QorDbRailing::kSubPostBit, true},
                                          {"Balusters", QorDbRailing::kBalusterBit, true},
                                          {"CornerPosts", QorDbRailing::kCornerPostBit, true}};
/// The bits written back; the corner posts follow the attach mode.
constexpr int kRailingRememberedBits = 1 | 2 | 4 | 8 | 16 | 32;

/// The lengths the registry keeps: name, inch and millimetre defaults.
struct RailingLengthRow {
  const char* name;
  double inches, millimetres;
};
// The order matters twice: the values index kRailingLengths, and persistSettings() takes every row
// from kPostTopLength on as a post extension. A new length that is not one belongs before it.
enum RailingLength : int {
  kGuardrailOffsetLength,
  kHandrailOffsetLength,
  kStairOffsetLength,
  kBalusterSpacingLength,
  kPostSpacingLength,
  kPostTopLength,
  kPostBottomLength,
  kRailingLengthCount
};
// The two defaults of a row are separate round values, not conversions of each other: 3 inches
// would be 76.2 millimetres, but the handrail offset's metric default is 70.
constexpr RailingLengthRow kRailingLengths[kRailingLengthCount] = {
    {"GuardrailOffset", 2.0, 50.0},   {"HandrailOffset", 3.0, 70.0},
    {"StairOffset", 2.0, 50.0},       {"BalusterSpacing", 4.0, 120.0},
    {"PostSpacing", 50.0, 1500.0},    {"PostTopExtension", 6.0, 150.0},
    {"PostBottomExtension", 0.0, 0.0}};

} // namespace

QorUiPromptRailingCreateEx::Values QorUiPromptRailingCreateEx::valuesInForce() const
{
  // Starting from the snapshot means that a value which cannot be read now equals the old one and
  // so does not look changed. The two `has` flags tell whether the stair offset and the post
  // extensions were really read.
  Values v = mSnapshot;
  const QorDbRailing* railing = preview();
  if (!railing)
    return v;
  v.styleName = settings()->textProperty(kQorRailingStyleName);
  v.bits = railing->componentFlags() & kRailingRememberedBits;
  v.automatic = automaticPlacement();
  v.guardrailOffset = railing->guardrailOffset();
  v.handrailOffset = railing->handrailOffset();
  v.hasStairOffset = stairOffsetProperty(v.stairOffset) == 0;
  v.attachMode = attachMode();
  v.balusterSpacing = railing->balusterSpacing();
  v.postSpacing = railing->postSpacing();
  v.handrailPlacement = railing->handrailPlacement();
  // The main post speaks for both kinds; the sub-post is asked when there is no main post.
  const QorRailingPost* post = railing->mainPost() ? railing->mainPost() : railing->subPost();
  v.hasExtensions = post != nullptr;
  if (post) {
    v.postTopExtension = post->topExtension();
    v.postBottomExtension = post->bottomExtension();
  }
  return v;
}

// Sets the baseline that persistSettings(false) compares with. An offset that could not be read
// becomes 0, so one that becomes readable later is written when it differs from 0.
void QorUiPromptRailingCreateEx::rememberSettings()
{
  mSnapshot = valuesInForce();
  if (!mSnapshot.hasStairOffset)
    mSnapshot.stairOffset = 0.0;
}

// `load` true brings the registry's values into the preview, false writes back the changed ones. A
// prompt seeded from an existing object does neither, so that object's values do not replace the
// last-used ones.
void QorUiPromptRailingCreateEx::persistSettings(bool load)
{
  KyDbDatabase* db = database();
  QorDbRailing* railing = preview();
  if (!db || !railing || !seedId().isNull())
    return;
  const QorRegDefsUi registry(db, qorEdifexApp(), registrySection());
  if (!load) {
    // Against the values the command started with, exactly.
    const Values now = valuesInForce();
    const Values& was = mSnapshot;
    if (now.styleName != was.styleName)
      registry.setString("StyleName", now.styleName.c_str());
    // What is stored is the bit's own value, not 1: a switch with bit 4 is written as 4 when on
    // and 0 when off, and loading reads it back with getBool().
    for (const RailingBitRow& row : kRailingBits)
      if ((row.bit & kRailingRememberedBits) && (now.bits & row.bit) != (was.bits & row.bit))
        registry.setInt(row.name, now.bits & row.bit);
    if (now.automatic != was.automatic)
      registry.setInt("Automatic", now.automatic ? 1 : 0);
    const std::pair<RailingLength, double Values::*> lengths[] = {
        {kGuardrailOffsetLength, &Values::guardrailOffset},
        {kHandrailOffsetLength, &Values::handrailOffset},
        {kStairOffsetLength, &Values::stairOffset},
        {kBalusterSpacingLength, &Values::balusterSpacing},
        {kPostSpacingLength, &Values::postSpacing},
        {kPostTopLength, &Values::postTopExtension},
        {kPostBottomLength, &Values::postBottomExtension}};
    for (const auto& [row, member] : lengths) {
      // The stair offset and the post extensions count just when they were read from the preview;
      // a railing without posts leaves the stored extensions alone.
      const bool known = row == kStairOffsetLength ? now.hasStairOffset
                         : row >= kPostTopLength   ? now.hasExtensions
                                                   : true;
      if (known && now.*member != was.*member)
        registry.setUnitDouble(kRailingLengths[row].name, now.*member);
      if (row == kHandrailOffsetLength && now.attachMode != was.attachMode)
        registry.setInt("AttachedTo", now.attachMode);
      if (row == kPostSpacingLength && now.handrailPlacement != was.handrailPlacement)
        registry.setInt("HandrailPlacement", now.handrailPlacement);
    }
    return;
  }
  int bits = 0;
  for (const RailingBitRow& row : kRailingBits)
    if (registry.getBool(row.name, row.byDefault))
      bits |= row.bit;
  railing->setComponentFlags(bits);
  const int attached = registry.getInt("AttachedTo", kQorRailingFree);
  const bool imperial = registry.isImperial();
  const std::string styleName =
      registry.getString("StyleName", settings()->textProperty(kQorRailingStyleName).c_str());
  const bool automatic = registry.getInt("Automatic", 1) != 0;
  double lengths[kRailingLengthCount];
  for (int i = 0; i < kRailingLengthCount; ++i)
    lengths[i] =
        registry.getUnitDouble(kRailingLengths[i].name, imperial ? kRailingLengths[i].inches
                                                                 : kRailingLengths[i].millimetres);
  const int placement = registry.getInt("HandrailPlacement", 0);
  // A stored name that the current list lacks leaves the preview's style as it is.
  if (int index = -1; styleNames().findName(styleName, index)) {
    QorRmCString name;
    KyDbObjectId style;
    if (styleNames().getAt(index, name, style))
      railing->setStyleId(style);
  }
  // A stored number outside the known modes is ignored, and the mode in force stays.
  if (attached >= kQorRailingFree && attached <= kQorRailingOnFlight) {
    setAttachMode(attached);
    applyAttachMode(attached);
  }
  // The mode is asked for again instead of using `attached`, which may have been out of range or
  // not accepted. Automatic placement applies to a whole stair, the stair offset to both attached
  // modes.
  if (attachMode() == kQorRailingOnStair)
    setAutomaticPlacement(automatic);
  if (attachMode() != kQorRailingFree)
    setStairOffsetProperty(lengths[kStairOffsetLength]);
  // The lengths follow the style and the attach mode, so neither of those steps can overwrite
  // them.
  railing->setHandrailOffset(lengths[kHandrailOffsetLength]);
  railing->setGuardrailOffset(lengths[kGuardrailOffsetLength]);
  railing->setPostSpacing(lengths[kPostSpacingLength]);
  railing->setBalusterSpacing(lengths[kBalusterSpacingLength]);
  if (placement >= 0 && placement <= 3)
    railing->setHandrailPlacement(placement);
  // Main and sub-posts share one pair of extensions, in line with valuesInForce(), which reads the
  // pair from whichever post it finds first.
  for (QorRailingPost* post : {railing->mainPost(), railing->subPost()})
    if (post) {
      post->setTopExtension(lengths[kPostTopLength]);
      post->setBottomExtension(lengths[kPostBottomLength]);
    }
  railing->update();
}
