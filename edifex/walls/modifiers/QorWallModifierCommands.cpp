// QorWallModifierCommands.cpp - "QorWallModifierAdd", "QorWallModifierConvert"
// and "QorWallModifierRemove".
#include "QorWallModifierCommands.h"

#include <cmath>
#include <optional>
#include <vector>

#include "EdifexApp.h"
#include "KyDbPolyline.h"
#include "KyEdSelection.h"
#include "KyGeContext.h"
#include "KyGeMatrix2d.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorGeCompCurve2d.h"
#include "QorLayers.h"
#include "QorSpaces.h"
#include "QorStrList.h"
#include "QorTextUtils.h"
#include "QorUiDlgAddWallModifier.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiPrBase.h"
#include "QorUiPrompt.h"
#include "QorWallGeometry.h"
#include "QorWallModProfile.h"
#include "QorWallModifierShape.h"
#include "QorWallPartStyles.h"
#include "QorWallPicks.h"
#include "QorWallPlan.h"

namespace {

constexpr unsigned kWallModPickWallText = 3520;
constexpr unsigned kWallModStartText = 6107;
constexpr unsigned kWallModEndText = 6108;
constexpr unsigned kWallModDepthPointText = 3517;
constexpr unsigned kWallModDepthText = 3516;
constexpr unsigned kWallModSamePointsText = 4192;
constexpr unsigned kWallModNoDirectionText = 4226;
constexpr unsigned kWallModPickPartText = 3519;
constexpr unsigned kWallModPickFailedText = 4228;
constexpr unsigned kWallModNoPartText = 4229;
constexpr unsigned kWallModNotModifierText = 4191;
constexpr unsigned kWallModKeepOutlineText = 5862;
constexpr unsigned kWallModErasePolylineText = 5863;
constexpr unsigned kWallModNewNameText = 5864;
// Shorter than this, an opposite-face twin is no modifier.
constexpr double kWallModShortestTwin = 0.0001;

/// The face of a component a point is nearest to, in the wall's plane.
struct WallModFace {
  int component = 0;
  std::uint16_t id = 0;
  // 0 for the band's left face, 1 for its right face; it is passed on as the modifier's edge.
  int edge = 0;
  // The face's distance from the baseline, with the sign the band gives it.
  double offset = 0.0;
  double width = 0.0;
};

/// The point in the wall's plane.
KyGePoint3d wallModOnPlane(const QorWallBaseline& base, const KyGePoint3d& point)
{
  // Takes away the part of the point's distance from the wall's start that runs along the normal,
  // so the wall's own elevation is kept.
  const KyGeVector3d normal = base.normal();
  return point - normal * (point - base.start()).dotProduct(normal);
}

double wallModDistanceToFace(const QorWallBaseline& base, double offset, const KyGePoint3d& p)
{
  // Measured to the face's point at the same distance along the baseline, which serves straight
  // walls and arcs alike.
  return p.distanceTo(base.offsetPoint(base.distanceAlong(p), offset));
}

/// The face nearest to the point, the first of equal distances; none for a
/// wall of no band.
std::optional<WallModFace> wallModNearestFace(const QorDbWall& wall, const QorDbWallStyle* style,
                                              const KyGePoint3d& point)
{
  const QorWallBaseline base = wall.baselineGeometry();
  std::optional<WallModFace> nearest;
  double best = 0.0;
  for (const QorWallBand& band : qorWallBands(wall, style))
    for (int edge = 0; edge < 2; ++edge) {
      const double offset = edge == 0 ? band.left : band.right;
      const double distance = wallModDistanceToFace(base, offset, point);
      // Strictly nearer, so where two touching bands share a face the band listed first keeps it,
      // and within a band the left face wins a tie.
      if (nearest && !(distance < best))
        continue;
      best = distance;
      nearest = WallModFace{std::max(band.component, 0), band.id, edge, offset,
                            std::abs(band.left - band.right)};
    }
  return nearest;
}

/// The style's profile turned a half turn about the middle of its chord and
/// reversed: drawn the other way along the wall, it keeps its side.
void wallModTurnProfile(QorDbWallModStyle& style)
{
  const QorGeCompCurve2d* held = style.profile();
  if (!held)
    return;
  // Works on a copy, since the held profile belongs to the style until setProfile replaces it.
  std::unique_ptr<QorGeCompCurve2d> turned = held->createEmpty();
  turned->copyFrom(held);
  KyGeMatrix2d halfTurn;
  halfTurn(0, 0) = -1.0;
  halfTurn(1, 1) = -1.0;
  // With the chord from (0, 0) to (10, 0), x becomes 10 - x and y becomes -y: a vertex at (2, 3)
  // goes to (8, -3).
  halfTurn(0, 2) = held->startPoint().x + held->endPoint().x;
  halfTurn(1, 2) = held->startPoint().y + held->endPoint().y;
  turned->transformBy2d(halfTurn);
  // The half turn swaps the two ends; reversing the direction makes the profile start again where
  // it did before.
  turned->reverse();
  style.setProfile(std::move(turned));
}

double wallModProfileHeight(const QorDbWallModStyle& style)
{
  const QorGeCompCurve2d* profile = style.profile();
  if (!profile)
    return 0.0;
  KyGePoint2d upperLeft, lowerRight;
  profile->getExtents(upperLeft, lowerRight);
  // The whole reach across the chord, not the height above it: y from -2 to 5 gives 7.
  // qorAddWallModifier uses this as the depth of a modifier with a new style.
  return std::abs(upperLeft.y - lowerRight.y);
}

/// The depth's point and the depth, asked for a modifier without a style.
struct WallModDepth {
  // In world coordinates. It decides the side of the face; the size comes from the depth, which
  // the user may answer differently.
  KyGePoint3d point;
  double depth = 0.0;
};
std::optional<WallModDepth> wallModAskDepth(const KyGePoint3d& first)
{
  // The prompt works in user coordinates and the caller in world coordinates, so the base point is
  // converted going in and the answer coming out.
  QorUiPromptPoint askPoint(qorEdifexText(kWallModDepthPointText).c_str(), nullptr,
                            qorWorldToUcsPoint(first));
  if (askPoint.acquire() != kQorPromptValue)
    return std::nullopt;
  const KyGePoint3d point = qorUcsToWorldPoint(askPoint.point());
  QorUiPromptDistDef askDepth(qorEdifexText(kWallModDepthText).c_str(), nullptr, 3,
                              first.distanceTo(point));
  if (askDepth.acquire() != kQorPromptValue)
    return std::nullopt;
  return WallModDepth{point, askDepth.value()};
}

/// Whether the profile lies into the wall from the face the point q3 (in
/// the wall's plane) was picked on the side of.
bool wallModPickedInward(const QorWallBaseline& base, const WallModFace& face,
                         const KyGePoint3d& q3)
{
  bool inward;
  if (!base.isArc()) {
    // In the wall's own frame y is the distance from the baseline, comparable with the face's
    // offset. With faces at 4 and -4, a point at y 1 is inward from either. A point exactly on the
    // face counts as inward for the left face and outward for the right one.
    const KyGePoint3d local = KyGePoint3d(q3).transformBy(base.inverseCoordinateSystem());
    const bool below = local.y <= face.offset;
    inward = face.edge == 0 ? below : !below;
  } else {
    // The left face of a wall turning left lies nearer the centre: radius 100, turn 1 and offset 4
    // give 96, while turn -1 gives 104. For such a left face, inward therefore means away from the
    // centre.
    const double faceRadius = base.radius() - base.turn() * face.offset;
    const bool inside = q3.distanceTo(base.centre()) < faceRadius;
    inward = face.edge == 0 ? !inside : inside;
    // Turning right, the centre lies on the second face's side.
    if (base.turn() < 0)
      inward = !inward;
  }
  return inward;
}

/// The twin on the component's other face: as long as the first grown or
/// shrunk by the width at both ends; none when that leaves no length.
std::optional<QorWallModifier> wallModTwin(const QorWallModifier& first, bool styled, bool rises,
                                           const WallModFace& face, double depth)
{
  // For a modifier without a new style, qorAddWallModifier sets the mirrored flag so that this
  // comes out true for a depth point picked inward, whether the profile rises or not, as long as
  // the dialog leaves the flag alone. With a new style the side follows from the face and the
  // profile's rise. A length of 10 and a width of 2 give 14 or 6; a width of 5 shrinks it to 0,
  // and there is no twin.
  const bool grows = styled ? (rises == (face.edge == 1)) : (rises != (first.mirrored != 0));
  const double length = first.length + (grows ? 2.0 : -2.0) * face.width;
  if (length <= kWallModShortestTwin)
    return std::nullopt;
  QorWallModifier twin = first;
  // The twin is a plain rectangle even when the first modifier has a style, so it needs a depth of
  // its own; for a new style that is the profile's height.
  twin.usesStyle = 0;
  twin.styleId = KyDbObjectId();
  twin.length = length;
  twin.mirrored = first.mirrored != 0 ? 0 : 1;
  twin.edge = 1 - first.edge;
  if (styled)
    twin.depth = depth;
  // Offsets from the start count up into the wall and those from the end count down, so growing
  // moves them in opposite directions. From the end, -5 with a width of 2 becomes -3 when growing
  // and -7 when shrinking. From the start, growing stops at 0.
  if (first.startReference == QorWallModifier::kFromStart)
    twin.startOffset =
        grows ? std::max(0.0, first.startOffset - face.width) : first.startOffset + face.width;
  else
    twin.startOffset = grows ? first.startOffset + face.width : first.startOffset - face.width;
  return twin;
}

bool wallModStyleHasProfile(KyDbObjectId styleId)
{
  // A style that cannot be opened counts as having no profile, so the modifier falls back to a
  // rectangle.
  KyDbOpenGuard<QorDbWallModStyle> style(styleId, KyDbOpenMode::eForRead);
  return style && style->profile();
}

/// The answer to a yes or no question of the module's text; none when cancelled.
std::optional<bool> wallModAsk(unsigned text)
{
  int answer = 0;
  // A cancelled prompt is kept apart from a no, so that the commands can stop instead of going on
  // with the default.
  if (qorAskYesNoDefaultNo(qorEdifexText(text).c_str(), answer) != kQorPromptValue)
    return std::nullopt;
  return answer != 0;
}

} // namespace

// Takes world points and returns the number of modifiers added: 0, 1, or 2 with the opposite-face
// twin. With a style, which this takes over and stores under the name, the depth comes from its
// profile; without one the user is asked for it.
int qorAddWallModifier(const KyGePoint3d& first, const KyGePoint3d& second, const std::string& name,
                       std::unique_ptr<QorDbWallModStyle> style, KyDbObjectId wallId)
{
  if (first.isEqualTo(second)) {
    qorEdifexPrint(kWallModSamePointsText);
    return 0;
  }
  // Stays at its defaults when a style is given; its point is then projected below but not used to
  // choose a side.
  WallModDepth depth;
  if (!style) {
    const std::optional<WallModDepth> asked = wallModAskDepth(first);
    if (!asked)
      return 0;
    depth = *asked;
  }
  // Opened for writing after the depth prompts, and held from here through the dialog until the
  // modifiers are added.
  KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForWrite);
  if (!wall)
    return 0;
  const QorWallBaseline base = wall->baselineGeometry();
  KyGePoint3d q1 = wallModOnPlane(base, first), q2 = wallModOnPlane(base, second);
  const KyGePoint3d q3 = wallModOnPlane(base, depth.point);
  const KyGeMatrix3d toWall = base.inverseCoordinateSystem();
  // Has to come before the points are swapped below, because their order still tells which way the
  // polyline was drawn. One drawn against the wall's direction gets its profile turned to match.
  if (style && KyGePoint3d(q2).transformBy(toWall).x < KyGePoint3d(q1).transformBy(toWall).x)
    wallModTurnProfile(*style);
  QorDbWallStyle* wallStyle = wall->openStyle();
  // The first point as given decides the face, before any swap. The result is held by value, so
  // the wall style can be closed right after.
  const std::optional<WallModFace> found = wallModNearestFace(*wall, wallStyle, q1);
  const KyDbObjectId wallStyleId = wall->styleId();
  wall->closeStyle(wallStyle);
  if (!found)
    return 0;
  const WallModFace& face = *found;
  const KyGePoint3d faceStart = base.offsetPoint(0.0, face.offset);
  const KyGePoint3d faceEnd = base.offsetPoint(base.length(), face.offset);
  const double fromStart1 = q1.distanceTo(faceStart), fromStart2 = q2.distanceTo(faceStart);
  // Two points equally far from the face's start show no direction along the wall. With the face
  // starting at (0, 0) and running along X, (3, 1) and (3, -1) are such a pair.
  if (std::abs(fromStart1 - fromStart2) <= KyGeContext::gTol.equalPoint()) {
    qorEdifexPrint(kWallModNoDirectionText);
    return 0;
  }
  // From here on q1 is the point nearer the face's start, so t2 - t1 below runs along the wall.
  if (fromStart1 > fromStart2)
    std::swap(q1, q2);
  // The modifier is tied to the end of the face that q1 is nearer to.
  const bool fromStart = q1.distanceTo(faceStart) < q1.distanceTo(faceEnd);
  // Turns lengths along the baseline into lengths along the face. On an arc of radius 100 turning
  // left, a face at offset 4 gives 0.96, so 50 on the baseline is 48 on the face.
  const double scale =
      base.isArc() ? (base.radius() - base.turn() * face.offset) / base.radius() : 1.0;
  const double t1 = base.distanceAlong(q1), t2 = base.distanceAlong(q2);
  // On a straight wall 20 long, points at 14 and 18 are tied to the end: the offset is 2, stored
  // as -2, with a length of 4 and backward justification.
  const double offset = (fromStart ? t1 : base.length() - t2) * scale;

  QorWallModifier modifier;
  modifier.startReference = fromStart ? QorWallModifier::kFromStart : QorWallModifier::kFromEnd;
  modifier.justification = fromStart ? QorWallModifier::kForward : QorWallModifier::kBackward;
  modifier.startOffset = fromStart ? offset : -offset;
  modifier.edge = face.edge;
  modifier.componentId = face.id;
  modifier.length = (t2 - t1) * scale;
  modifier.depth = depth.depth;
  modifier.mirrored = !style && wallModPickedInward(base, face, q3) ? 1 : 0;
  // With a style the flag is still 0 here, so the left face ends up with 1 and the right face with
  // 0.
  if (style && face.edge == 0)
    modifier.mirrored = modifier.mirrored != 0 ? 0 : 1;

  // The dialog is handed the modifier itself, so what is read from it below is whatever the dialog
  // left there.
  QorUiDlgAddWallModifier dialog(nullptr, &modifier, &wallStyleId, style != nullptr, &name);
  if (dialog.DoModal() != IDOK)
    return 0;
  // A style chosen in the dialog gives its profile; without one the
  // modifier is a rectangle of its depth, which rises above its face.
  const bool chosenProfile = !style && wallModStyleHasProfile(modifier.styleId);
  // A new style isn't in the drawing yet and has no id to open, so its pointer is passed; a style
  // chosen in the dialog is opened by its id.
  const bool rises =
      style || chosenProfile ? qorModifierProfileRisesAbove(modifier.styleId, style.get()) : true;
  // The flag so far says whether the depth point was picked inward. For a rising shape the sense
  // is the other way round, so 1 becomes 0; a shape that doesn't rise keeps it.
  if (!style && rises)
    modifier.mirrored = modifier.mirrored != 0 ? 0 : 1;
  modifier.usesStyle = chosenProfile ? 1 : 0;
  double profileHeight = 0.0;
  // Noted now, because the pointer is null once the style has been moved into the dictionary. The
  // profile's height is read before that for the same reason.
  const bool styled = style != nullptr;
  if (style) {
    profileHeight = wallModProfileHeight(*style);
    modifier.depth = profileHeight;
    QorDictWallModStyle styles(wall->database());
    KyDbObjectId stored;
    // A name already held in the wall's drawing ends the command before any modifier is added, so
    // an existing style isn't replaced.
    if (!styles.isValid(false) || styles.has(name.c_str()) ||
        styles.setAt(name.c_str(), std::move(style), &stored) != Kymo::eOk)
      return 0;
    modifier.styleId = stored;
    modifier.usesStyle = 1;
  }
  // The style is stored before this, so the modifier goes in with a valid style id.
  if (wall->addWallModifier(modifier) != Kymo::eOk)
    return 0;
  int added = 1;
  // Built from the modifier in its final state, after the dialog and the flips. If the wall
  // refuses the twin, the first modifier stays and the count is 1.
  if (dialog.oppositeFace != 0)
    if (const auto twin = wallModTwin(modifier, styled, rises, face, profileHeight))
      if (wall->addWallModifier(*twin) == Kymo::eOk)
        ++added;
  return added;
}

void qorWallModifierAddCommand()
{
  const std::optional<KyDbObjectId> wall = qorPickWall(kWallModPickWallText);
  if (!wall)
    return;
  QorUiPromptPoint askStart(qorEdifexText(kWallModStartText).c_str(), nullptr);
  if (askStart.acquire() != kQorPromptValue)
    return;
  QorUiPromptPoint askEnd(qorEdifexText(kWallModEndText).c_str(), nullptr, askStart.point());
  if (askEnd.acquire() != kQorPromptValue)
    return;
  // No name and no style make qorAddWallModifier ask for the depth. The prompts' points are in
  // user coordinates and are converted here.
  qorAddWallModifier(qorUcsToWorldPoint(askStart.point()), qorUcsToWorldPoint(askEnd.point()), {},
                     nullptr, *wall);
}

void qorWallModifierConvertCommand()
{
  const std::optional<KyDbObjectId> wall = qorPickWall(kWallModPickWallText);
  if (!wall)
    return;
  auto style = std::make_unique<QorDbWallModStyle>();
  KyDbObjectId polylineId;
  // Three separate endings: 0 for a refused polyline, a null id when nothing was picked, and no
  // profile when the picked object could not be opened.
  if (qorDefineWallModStyleFromPolyline(*style, polylineId) == 0 || polylineId.isNull() ||
      !style->profile())
    return;
  const std::optional<bool> erase = wallModAsk(kWallModErasePolylineText);
  if (!erase)
    return;
  QorDictWallModStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  // The dialog keeps the address it is given, so the list is declared ahead of it and outlives it.
  QorStrListUnsorted taken;
  std::vector<std::string> names;
  styles.getNames(names);
  for (const std::string& held : names)
    taken.add(held.c_str());
  QorUiDlgSymbolName dialog(nullptr);
  dialog.setNamesInUse(&taken);
  dialog.setSymbolName(qorEdifexText(kWallModNewNameText));
  if (dialog.DoModal() != IDOK)
    return;
  const std::string name = dialog.nameBox.name();
  KyGePoint3d first, last;
  {
    // A block of its own, so that the polyline is closed again before qorAddWallModifier opens the
    // wall and shows its dialog. The ends are read before the erase.
    KyDbOpenGuard<KyDbPolyline> polyline(polylineId, KyDbOpenMode::eForWrite);
    if (!polyline)
      return;
    // Start and end go on in drawing order, the direction the profile's frame runs in, so
    // qorAddWallModifier can compare it with the wall's.
    polyline->getStartPoint(first);
    polyline->getEndPoint(last);
    if (*erase)
      polyline->erase();
  }
  qorAddWallModifier(first, last, name, std::move(style), *wall);
}

namespace {

/// The modifier's outline as a polyline in the drawing: hidden segments get a width.
void wallModLeaveOutline(const QorDbWall& wall, int modifier)
{
  QorDbWallStyle* style = wall.openStyle();
  std::vector<QorWallModifierShape> shapes = qorWallModifierShapes(wall, style);
  wall.closeStyle(style);
  // Found by the modifier index each shape carries, not by its place in the list.
  const auto shape = std::ranges::find_if(
      shapes, [&](const QorWallModifierShape& held) { return held.modifier == modifier; });
  if (shape == shapes.end() || shape->outline.size() < 2)
    return;
  auto polyline = std::make_unique<KyDbPolyline>();
  const double elevation = wall.startPoint().z;
  for (unsigned i = 0; i < shape->outline.size(); ++i) {
    polyline->addVertexAt(i, shape->outline[i]);
    // A segment with a width is what the profile reader takes as invisible, so an outline left
    // here can be picked again for a style. Points beyond the end of the visibility list count as
    // visible.
    if (i < shape->visible.size() && !shape->visible[i])
      polyline->setWidthsAt(i, 1.0, 1.0);
  }
  // The outline's points are flat, so the height comes from the wall's start point.
  polyline->setElevation(elevation);
  polyline->setDatabaseDefaults(wall.database());
  KyDbObjectId id;
  qorAppendToCurrentSpaceOf(std::move(polyline), id, wall.database());
}

} // namespace

void qorWallModifierRemoveCommand()
{
  const std::optional<KyDbObjectId> wallId = qorPickWall(kWallModPickWallText);
  if (!wallId)
    return;
  QorUiPromptEntity pick(qorEdifexText(kWallModPickPartText).c_str(), nullptr, QorDbWall::desc());
  if (pick.acquire() != kQorPromptValue) {
    qorEdifexPrint(kWallModPickFailedText);
    return;
  }
  // Stays 0 when the wall cannot be opened or no part is found under the pick, and both end in the
  // same message.
  int marker = 0;
  {
    // Closed at the end of this block, so the wall isn't still open for reading when it is opened
    // for writing below.
    KyDbOpenGuard<QorDbWall> picked(pick.objectId(), KyDbOpenMode::eForRead);
    if (picked)
      marker = kyedSubentityMarkerAt(*picked, pick.pickPoint());
  }
  if (marker == 0) {
    qorEdifexPrint(kWallModNoPartText);
    return;
  }
  // The marker names a part of the wall; it decodes to a modifier index, or to nothing when the
  // part belongs to something else.
  const std::optional<QorWallModifierPick> named = qorDecodeWallModifierMarker(marker);
  if (!named) {
    qorEdifexPrint(kWallModNotModifierText);
    return;
  }
  const std::optional<bool> keepOutline = wallModAsk(kWallModKeepOutlineText);
  if (!keepOutline)
    return;
  KyDbOpenGuard<QorDbWall> wall(pick.objectId(), KyDbOpenMode::eForWrite);
  // The index comes from the marker read earlier, so it is checked against the modifiers the wall
  // has now.
  if (!wall || named->modifier >= wall->wallModifiers().count())
    return;
  // Drawn before the removal, because the outline is worked out from the modifier while the wall
  // still has it.
  if (*keepOutline)
    wallModLeaveOutline(*wall, named->modifier);
  wall->removeWallModifier(named->modifier);
}
