// QorRailingProfileCommands.cpp - the railing component profile commands:
// the picked part, its style component, and rectangular profile
// definitions for it.
#include "QorRailingProfileCommands.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyEdOsnap.h"
#include "KyEdUi.h"
#include "KyGeContext.h"
#include "KyGeLineSeg3d.h"
#include "QorDbAccessUtils.h"
#include "QorDbProfileDef.h"
#include "QorDbRailing.h"
#include "QorDbRailingProfileEditor.h"
#include "QorDbRailingStyle.h"
#include "QorEdUtils.h"
#include "QorEntityGeometry.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorInplaceEditor.h"
#include "QorRailingDisplay.h"
#include "QorTextUtils.h"
#include "QorUiPrEntity.h"
#include "QorUiWshtOpeningAddProfile.h"

namespace {

// Builds rectangular profile definitions, and lets the user pick one part of a railing to give its
// style component a profile or edit that profile in place. The pick's marker gives the kind of
// part; a snapped point then leads to the nearest placed piece, and that piece to the style
// component. Adding reads sizes from the piece, runs the worksheet, writes the style and may go on
// to the edit with the same pick. Railing and style are opened in scopes that end before the
// worksheet, the question or the edit begins.
constexpr unsigned kSizeXTooSmallText = 4198, kSizeYTooSmallText = 4197,
                   kRectangleFailedText = 4200;

/// Where a justification code puts the insertion point, per axis: -1 the
/// smallest coordinate, 0 the centre, 1 the largest.
struct Side {
  int x;
  int y;
};
// Indexed by justification code, in rows of three from the top left: 0 is left and top, 2 right
// and top, 6 left and bottom. Codes 4 and 9 both mean the centre. The order of the entries is the
// lookup itself, so moving one changes what a code means.
constexpr Side kPostSides[] = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0}, {0, 0},
                               {1, 0},  {-1, -1}, {0, -1}, {1, -1}, {0, 0}};

double coordinate(int side, double low, double centre, double high)
{
  return side < 0 ? low : side > 0 ? high : centre;
}

// Reads the code's sides against the profile's extents and centroid. With extents from (0, 0) to
// (4, 2), code 0 gives (0, 2) for a post; for a rail both signs flip and it gives (4, 0). Centre
// codes are the same for both, and a code outside 0 to 9 answers the origin.
KyGePoint2d insertionPoint(const QorGeProfile& profile, int justification, bool rail)
{
  if (justification < 0 || justification >= int(std::size(kPostSides)))
    return KyGePoint2d::kOrigin;
  const Side side = kPostSides[justification];
  const int turn = rail ? -1 : 1;
  const KyGePoint2d centre = profile.averageRingCentroid();
  KyGePoint2d upperLeft, lowerRight;
  profile.getExtents(upperLeft, lowerRight);
  // The extents come as the upper left and lower right corners, so the low x is taken from the
  // first and the low y from the second.
  return {coordinate(turn * side.x, upperLeft.x, centre.x, lowerRight.x),
          coordinate(turn * side.y, lowerRight.y, centre.y, upperLeft.y)};
}

// Refuses negative sizes, zero, and positive sizes within the point tolerance, where two corners
// would count as the same point.
bool tooSmall(double size)
{
  return size < 0.0 || std::fabs(size) <= KyGeContext::gTol.equalPoint();
}

// Checks first, builds second and files last, so a refused size or a failed outline never reaches
// the dictionary entry. Those two failures print a message, with x named first when both sizes are
// too small; the others just return false.
bool createRectangle(KyDbDatabase* database, double sizeX, double sizeY, int justification,
                     const char* name, bool rail, KyDbObjectId& newId)
{
  QorDictProfileDef definitions(database);
  if (!definitions.isValid(false))
    return false;
  if (tooSmall(sizeX) || tooSmall(sizeY)) {
    qorPrintMessage(qorEdifexAppName(), tooSmall(sizeX) ? kSizeXTooSmallText : kSizeYTooSmallText);
    return false;
  }
  QorGeProfile rectangle;
  if (qorAddRectangleRing(sizeX, sizeY, 0.0, KyGeVector2d(), rectangle) != Kymo::eOk) {
    qorPrintMessage(qorEdifexAppName(), kRectangleFailedText);
    return false;
  }
  std::unique_ptr<KyDbObject> record = definitions.createRecord();
  // A borrowed view of the record the unique_ptr owns. It is not used after the record is moved
  // into the dictionary.
  auto* definition = QorDbProfileDef::cast(record.get());
  if (!definition)
    return false;
  definition->setDatabaseDefaults(database);
  if (definition->setProfile(rectangle, true, insertionPoint(rectangle, justification, rail)) !=
      Kymo::eOk)
    return false;
  return definitions.setAt(name, std::move(record), &newId) == Kymo::eOk;
}

} // namespace

bool qorCreateRectangleProfileDef(KyDbDatabase* database, double sizeX, double sizeY,
                                  int justification, const char* name, KyDbObjectId& newId)
{
  return createRectangle(database, sizeX, sizeY, justification, name, false, newId);
}

bool qorCreateRailRectangleProfileDef(KyDbDatabase* database, double sizeX, double sizeY,
                                      int justification, const char* name, KyDbObjectId& newId)
{
  return createRectangle(database, sizeX, sizeY, justification, name, true, newId);
}

namespace {

enum RailingProfileText : unsigned {
  kPickComponentText = 1847,
  kPickFailedText = 4228,
  kNothingPickedText = 4229,
  kNoBalusterProfileText = 4231,
  kNoBalusterText = 4232,
  kNotAComponentText = 4233,
  kNoPostProfileText = 4234,
  kNoPostText = 4235,
  kNoRailProfileText = 4236,
  kNoRailText = 4237,
  kBalusterOffText = 4238,
  kPostOffText = 4239,
  kRailOffText = 4240,
  kEditAnywayText = 6791,
};

/// The part of a railing a pick names: a post, the balusters or a rail (its
/// kind 1 handrail, 2 guardrail, 4 bottom rail).
enum class RailingPick { kPost, kBaluster, kRail };

// Carries an id and copied values but no open object, so addPickedProfile can use it and then hand
// it to editPickedProfile, which opens the railing again. railKind is 0 unless what is kRail.
struct RailingPicked {
  KyDbObjectId railingId;
  RailingPick what = RailingPick::kPost;
  int railKind = 0;
  KyGePoint3d pickPoint;
  KyGeVector3d viewDirection;
  std::intptr_t marker = 0;
};

/// What each kind of part says and asks.
struct RailingPickTexts {
  // offRailing is said when locatePick gets no point, noneFound when findPiece sees no piece, and
  // noProfile when there is no definition to edit.
  unsigned offRailing, noneFound, noProfile;
};
RailingPickTexts pickTexts(RailingPick what)
{
  switch (what) {
  case RailingPick::kPost:
    return {kPostOffText, kNoPostText, kNoPostProfileText};
  case RailingPick::kBaluster:
    return {kBalusterOffText, kNoBalusterText, kNoBalusterProfileText};
  default:
    return {kRailOffText, kNoRailText, kNoRailProfileText};
  }
}

void say(unsigned text)
{
  qorPrintMessage(qorEdifexAppName(), text);
}

/// The railing and the part the user picks; none after the message.
std::optional<RailingPicked> pickRailingComponent()
{
  QorUiPrSubentity pick(qorEdifexText(kPickComponentText).c_str());
  pick.addClass(QorDbRailing::desc(), 0);
  pick.setRejectLockedLayers(1);
  if (pick.acquire() != kQorPromptValue) {
    say(kPickFailedText);
    return std::nullopt;
  }
  if (pick.markerCount() == 0 || pick.objectId().isNull()) {
    say(kNothingPickedText);
    return std::nullopt;
  }
  // Starts as a post, so the two post markers below need no assignment. Of several markers in one
  // pick, the first is used.
  RailingPicked picked{pick.objectId(),     RailingPick::kPost,      0,
                       pick.pickPointAt(0), pick.viewDirectionAt(0), pick.markerAt(0)};
  switch (picked.marker) {
  case kQorRailingHandrailMarker:
    picked.what = RailingPick::kRail;
    picked.railKind = QorDbRailing::kHandrailBit;
    break;
  case kQorRailingGuardrailMarker:
    picked.what = RailingPick::kRail;
    picked.railKind = QorDbRailing::kGuardrailBit;
    break;
  case kQorRailingBottomRailMarker:
    picked.what = RailingPick::kRail;
    picked.railKind = QorDbRailing::kBottomRailBit;
    break;
  // Main posts and sub-posts are not told apart by the marker; the placed post found later says
  // which style component it draws with.
  case kQorRailingPostMarker:
  case kQorRailingSubPostMarker:
    break;
  case kQorRailingBalusterMarker:
    picked.what = RailingPick::kBaluster;
    break;
  default:
    say(kNotAComponentText);
    return std::nullopt;
  }
  return picked;
}

/// The picked spot on the railing: the host's "Near" snap, else the
/// railing's own nearest point; none after the part's message.
std::optional<KyGePoint3d> locatePick(const RailingPicked& picked)
{
  if (const std::optional<KyGePoint3d> snapped = kyedSnapPoint(
          *picked.railingId.database(), kKyEdOsnapNear, picked.pickPoint, picked.pickPoint))
    return snapped;
  KyGePoint3d near;
  if (qorGetNearestPointOnEntity(picked.railingId, picked.pickPoint, picked.viewDirection,
                                 picked.marker, near))
    return near;
  say(pickTexts(picked.what).offRailing);
  return std::nullopt;
}

/// The style component 0 to 5 of a rail kind.
int railComponent(int railKind)
{
  // A kind other than handrail and guardrail falls through to the bottom rail. railRun and
  // railRunCount choose the same way, so the three have to change together.
  return railKind == QorDbRailing::kHandrailBit    ? kQorRailingHandrail
         : railKind == QorDbRailing::kGuardrailBit ? kQorRailingGuardrail
                                                   : kQorRailingBottomRail;
}

/// The style component a placed post's kind draws with: the main post for
/// main and corner posts, else the sub-post.
int postComponent(int postKind)
{
  return postKind == QorDbRailing::kMainPostBit || postKind == QorDbRailing::kCornerPostBit
             ? kQorRailingMainPost
             : kQorRailingSubPost;
}

/// The picked part: its index among its kind's pieces and the description
/// it is placed with.
struct RailingPiece {
  // The index stays -1 when nothing was found, which findPiece tests. The part is borrowed from
  // the open railing and must not be used once that railing is closed; the index can be kept
  // longer.
  int index = -1;
  const QorRailingPath* part = nullptr;
};

/// The post or baluster nearest the point in plan; the first of equals.
RailingPiece nearestUpright(const QorDbRailing& railing, bool balusters, KyGePoint3d at)
{
  // Feet are compared in the railing's own coordinates, so the point is brought into them. It was
  // passed by value, so the caller's point does not change.
  if (const KyGeMatrix3d* ecs = railing.ecsMatrix())
    at.transformBy(ecs->inverse());
  RailingPiece best;
  double bestDistance = 1e15;
  const int count = balusters ? railing.balusterInstanceCount() : railing.postCount();
  for (int i = 0; i < count; ++i) {
    const QorRailingPost* part = balusters ? railing.balusterAt(i) : railing.post(i);
    KyGePoint3d foot;
    if (!part || part->getLocation(foot) != Kymo::eOk)
      continue;
    // Height is left out, so a pick high on a post still measures to its foot: from (0, 0, 40) to
    // a foot at (3, 4, 0) the distance is 5.
    const double distance = std::hypot(foot.x - at.x, foot.y - at.y);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = {i, part};
    }
  }
  return best;
}

const QorRailingPath* railRun(const QorDbRailing& railing, int railKind, int index)
{
  return railKind == QorDbRailing::kHandrailBit    ? railing.handrail(index)
         : railKind == QorDbRailing::kGuardrailBit ? railing.guardrail(index)
                                                   : railing.bottomRail(index);
}

int railRunCount(const QorDbRailing& railing, int railKind)
{
  return railKind == QorDbRailing::kHandrailBit    ? railing.handrailCount()
         : railKind == QorDbRailing::kGuardrailBit ? railing.guardrailCount()
                                                   : railing.bottomRailRunCount();
}

/// The rail run of the kind whose segments come nearest the point.
RailingPiece nearestRun(const QorDbRailing& railing, int railKind, const KyGePoint3d& at)
{
  // The run's points go to world coordinates here, the other way round from nearestUpright, and
  // the distance to each segment is measured in three dimensions.
  const KyGeMatrix3d toWorld = railing.ecsMatrix() ? *railing.ecsMatrix() : KyGeMatrix3d();
  RailingPiece best;
  double bestDistance = 1e15;
  for (int i = 0; i < railRunCount(railing, railKind); ++i) {
    const QorRailingPath* run = railRun(railing, railKind, i);
    std::vector<KyGePoint3d> points;
    if (!run || run->getPoints(points) != Kymo::eOk)
      continue;
    // Three points give two segments; a run with fewer than two points gives none and cannot be
    // chosen.
    for (std::size_t v = 1; v < points.size(); ++v) {
      // Each point is copied before it is transformed, because an inner point ends one segment and
      // starts the next; changing it in place would transform it twice.
      const KyGeLineSeg3d segment(KyGePoint3d(points[v - 1]).transformBy(toWorld),
                                  KyGePoint3d(points[v]).transformBy(toWorld));
      if (const double distance = segment.distanceTo(at); distance < bestDistance) {
        bestDistance = distance;
        best = {i, run};
      }
    }
  }
  return best;
}

/// The picked part found on the railing; none after a message.
std::optional<RailingPiece> findPiece(const QorDbRailing& railing, const RailingPicked& picked)
{
  const std::optional<KyGePoint3d> at = locatePick(picked);
  if (!at)
    return std::nullopt;
  const RailingPiece found =
      picked.what == RailingPick::kRail
          ? nearestRun(railing, picked.railKind, *at)
          : nearestUpright(railing, picked.what == RailingPick::kBaluster, *at);
  if (found.index < 0) {
    say(pickTexts(picked.what).noneFound);
    return std::nullopt;
  }
  return found;
}

/// The style component a part of the pick draws with.
int styleComponentOf(const RailingPicked& picked, const QorRailingPath& part)
{
  switch (picked.what) {
  case RailingPick::kRail:
    return railComponent(picked.railKind);
  case RailingPick::kBaluster:
    return kQorRailingBaluster;
  default:
    // The cast holds because a post pick gets its piece from nearestUpright, which stores
    // QorRailingPost pointers.
    return postComponent(static_cast<const QorRailingPost&>(part).componentKind());
  }
}

/// The component draws its definition as it is: the middle on its axis, not
/// sized to the railing's dimensions.
bool drawsProfileAsDefined(const QorRailingPath& component)
{
  // When this is true editPickedProfile skips its question. Code 4 does not pass, although
  // insertionPoint treats it as the middle too.
  return component.justification() == 9 && component.sizingMode() == 0;
}

/// The question before a component that fits its profile is edited.
unsigned fittedQuestion(int component)
{
  switch (component) {
  case kQorRailingHandrail:
    return 6789;
  case kQorRailingGuardrail:
    return 6788;
  case kQorRailingBottomRail:
    return 6787;
  case kQorRailingBaluster:
    return 6786;
  default:
    return 6790;
  }
}

/// The style components a pick can reach: a post's two, else one.
std::vector<int> pickableComponents(const RailingPicked& picked)
{
  switch (picked.what) {
  case RailingPick::kRail:
    return {railComponent(picked.railKind)};
  case RailingPick::kBaluster:
    return {kQorRailingBaluster};
  default:
    return {kQorRailingMainPost, kQorRailingSubPost};
  }
}

void printEditStarted(KyDbObjectId editorId)
{
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
  const QorInplaceEditorComponent* shown =
      editor && editor->editor() ? editor->editor()->componentAt(0) : nullptr;
  if (shown)
    kyutPrintf("\nEditing the profile through edit profile %s: move its grips, then "
               "QorInplaceEditSaveAll or QorInplaceEditDiscard.",
               shown->objectId().handle().text().c_str());
}

/// The edit of the picked part's profile definition.
void editPickedProfile(const RailingPicked& picked)
{
  const unsigned noProfile = pickTexts(picked.what).noProfile;
  // These outlive the scope below. After it just the index of the piece is read, since its part
  // belongs to a railing that has been closed.
  std::vector<bool> asDefined;
  RailingPiece piece;
  int component = 0;
  {
    KyDbOpenGuard<QorDbRailing> railing(picked.railingId, KyDbOpenMode::eForRead);
    if (!railing)
      return;
    {
      KyDbOpenGuard<QorDbRailingStyle> style(railing->styleId(), KyDbOpenMode::eForRead);
      if (!style)
        return;
      // An early test, before the pick is located. For a post, a definition on either of its two
      // components is enough to go on, so the placed part itself is tested again further down.
      bool any = false;
      for (int c : pickableComponents(picked)) {
        const QorRailingPath* own = qorRailingStyleComponent(*style, c);
        any = any || (own && own->hasProfileDefinition() && !own->profileId().isNull());
      }
      if (!any) {
        say(noProfile);
        return;
      }
      // Entries start as false, so a component missing from the style counts as fitted and leads
      // to the question.
      asDefined.resize(kQorRailingPartCount);
      for (int c = 0; c < kQorRailingPartCount; ++c)
        if (const QorRailingPath* own = qorRailingStyleComponent(*style, c))
          asDefined[std::size_t(c)] = drawsProfileAsDefined(*own);
    }
    const std::optional<RailingPiece> found = findPiece(*railing, picked);
    if (!found)
      return;
    piece = *found;
    component = styleComponentOf(picked, *piece.part);
    if (!piece.part->hasProfileDefinition() || piece.part->profileId().isNull()) {
      say(noProfile);
      return;
    }
  }
  // Cancelling and answering no both end the command here, before the edit begins.
  if (!asDefined[std::size_t(component)]) {
    const std::string question =
        qorEdifexText(fittedQuestion(component)) + qorEdifexText(kEditAnywayText);
    int yes = 0;
    if (qorAskYesNo(question.c_str(), yes, 1) != kQorPromptValue || !yes)
      return;
  }
  KyDbObjectId editorId;
  // A rail is edited at position 0, whichever run was picked; a post or baluster passes the index
  // of the piece found.
  const int at = picked.what == RailingPick::kRail ? 0 : piece.index;
  if (qorBeginRailingProfileEdit(picked.railingId, component, editorId, at) == Kymo::eOk)
    printEditStarted(editorId);
}

/// The worksheet kind by the pick: 4 posts, 5 balusters, 6 to 8 the rails.
int addProfileKind(const RailingPicked& picked)
{
  switch (picked.what) {
  case RailingPick::kPost:
    return QorUiWshtOpeningAddProfile::kFirstRailing;
  case RailingPick::kBaluster:
    return QorUiWshtOpeningAddProfile::kFirstRailing + 1;
  default:
    return picked.railKind == QorDbRailing::kHandrailBit ? 6
           : picked.railKind == QorDbRailing::kGuardrailBit
               ? 7
               : QorUiWshtOpeningAddProfile::kLastRailing;
  }
}

/// The picked part's style component takes a profile, the edit following
/// a new one or when asked.
void addPickedProfile(const RailingPicked& picked)
{
  double sizeX = 0, sizeY = 0;
  int justification = 0, component = -1;
  KyDbObjectId styleId;
  KyDbDatabase* database = picked.railingId.database();
  {
    KyDbOpenGuard<QorDbRailing> railing(picked.railingId, KyDbOpenMode::eForRead);
    if (!railing)
      return;
    const std::optional<RailingPiece> found = findPiece(*railing, picked);
    if (!found)
      return;
    const QorRailingPath& part = *found->part;
    // A post's cross section is its depth by its width, a rail's its width by its height.
    const bool rail = picked.what == RailingPick::kRail;
    // A post 3 deep and 5 wide gives 3 by 5; a rail 2 wide and 4 high gives 2 by 4. The sizes are
    // used if the user asks for a new profile.
    sizeX = rail ? part.width() : part.getDepth();
    sizeY = rail ? part.height() : part.getWidth();
    justification = part.justification();
    styleId = railing->styleId();
    // A placed post of a kind other than 8, 16 or 64 changes no component.
    const int postKind = picked.what == RailingPick::kPost
                             ? static_cast<const QorRailingPost&>(part).componentKind()
                             : 0;
    // Without the test on the kind, styleComponentOf would send other posts to the sub-post
    // component. With it the component stays -1, and the style step below returns before changing
    // anything.
    if (picked.what != RailingPick::kPost || postKind == QorDbRailing::kMainPostBit ||
        postKind == QorDbRailing::kSubPostBit || postKind == QorDbRailing::kCornerPostBit)
      component = styleComponentOf(picked, part);
  }
  QorUiWshtOpeningAddProfile sheet(nullptr, addProfileKind(picked));
  if (sheet.DoModal() != IDOK)
    return;
  KyDbObjectId profileId = sheet.chosenProfileId();
  bool edit = sheet.editInPlace();
  // A new entry has no definition yet, so the rectangle is created here and its id replaces the
  // chosen one. If that fails the style is left as it was; if it succeeds the edit follows,
  // whatever editInPlace answered.
  if (sheet.isNewProfileEntry(sheet.selection())) {
    const std::string name = sheet.newProfileName();
    const bool made = picked.what == RailingPick::kRail
                          ? qorCreateRailRectangleProfileDef(database, sizeX, sizeY, justification,
                                                             name.c_str(), profileId)
                          : qorCreateRectangleProfileDef(database, sizeX, sizeY, justification,
                                                         name.c_str(), profileId);
    if (!made)
      return;
    edit = true;
  }
  {
    // Opened for writing after the worksheet has closed, in a scope that ends before
    // editPickedProfile opens the same style for reading.
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForWrite);
    if (!style || component < 0)
      return;
    const QorRailingPath* current = qorRailingStyleComponent(*style, component);
    if (!current ||
        qorSetRailingComponentProfile(*style, component, current->profileDefinitionKind(),
                                      profileId, 0, 9) != Kymo::eOk)
      return;
  }
  // The pick is handed on as it is, so the piece is located again and the question about fitted
  // components is still asked where it applies.
  if (edit)
    editPickedProfile(picked);
}

} // namespace

void qorRailingProfileEditCmd()
{
  if (const std::optional<RailingPicked> picked = pickRailingComponent())
    editPickedProfile(*picked);
}

void qorRailingAddComponentProfileCmd()
{
  if (const std::optional<RailingPicked> picked = pickRailingComponent())
    addPickedProfile(*picked);
}

// Answers false without a message unless the selection is one id that opens as a railing with a
// style that opens too. One component with a definition is enough for true, so a part picked
// afterwards may still have none, which editPickedProfile then reports.
bool qorRailingHasProfileComponent(const KyDbObjectIdArray& ids)
{
  if (ids.size() != 1)
    return false;
  KyDbOpenGuard<QorDbRailing> railing(ids.front(), KyDbOpenMode::eForRead);
  if (!railing)
    return false;
  KyDbOpenGuard<QorDbRailingStyle> style(railing->styleId(), KyDbOpenMode::eForRead);
  if (!style)
    return false;
  for (int component : {kQorRailingMainPost, kQorRailingSubPost, kQorRailingBaluster,
                        kQorRailingHandrail, kQorRailingGuardrail, kQorRailingBottomRail})
    if (const QorRailingPath* own = qorRailingStyleComponent(*style, component);
        own && own->hasProfileDefinition() && !own->profileId().isNull())
      return true;
  return false;
}
