// QorEdifexStairAdd: the shape (Straight, U, Multi or Spiral), its points,
// then height, width and style; the stair is calculated by its style's
// rules and laid out before it is added. QorEdifexAnchorToLanding: an
// object anchored on a stair's landing at offsets along and across it.
#include "QorEdifexStairCommand.h"
#include "QorEdifexPrompts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbStair.h"
#include "QorEdifexStyles.h"
#include "QorSpaces.h"
#include "QorStairLandingAnchor.h"

namespace {

// Adds stairs and anchors objects to their landings. addStair builds the stair outside the
// drawing: askShape and its helpers fill a shape, then style, height and width are set,
// fitStraightPath and update lay the stair out, and the finished stair is appended.
// anchorToLanding picks an object and a stair, lets the anchor check the landing and the place on
// it, and gives the anchor to the object. The prompt helpers return false, null or a null id on a
// cancel, and the command then ends without adding or anchoring anything.
constexpr const char* kStairGroup = "QOR_EDIFEX_STAIRS";

// Drops z, so (3, 4, 0) and (3, 4, 9) are the same plan point. Points that differ in height alone
// therefore count as equal wherever plan points are compared.
KyGePoint2d planOf(const KyGePoint3d& point)
{
  return {point.x, point.y};
}

// Adds a plain "s" unless the count is 1: "1 flight", "0 landings", "2 turns".
std::string counted(int count, const char* noun)
{
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

/// Asks for a keyword of `words` (separated by blanks), the first for Enter.
bool askKeyword(const char* prompt, const char* words, std::string& answer)
{
  kyedInitGet(0, words);
  const int result = kyedGetKword(prompt, answer);
  if (result == kKyEdNone) {
    // The default is the text up to the first blank: "Straight U Multi Spiral" gives "Straight".
    // The word shown as the default in a prompt must therefore stand first in `words`; a single
    // word is taken whole.
    const std::string all = words;
    answer = all.substr(0, all.find(' '));
    return true;
  }
  return result == kKyEdNormal;
}

/// Asks for the start and the end of a straight stair's path; the stair's
/// length follows its rules, so the end gives the direction.
bool askStraight(std::unique_ptr<QorStairShapeMultiLanding>& path)
{
  KyGePoint3d start;
  if (kyedGetPoint(nullptr, "\nStart point: ", start) != kKyEdNormal)
    return false;
  for (;;) {
    KyGePoint3d end;
    if (kyedGetPoint(&start, "\nDirection point: ", end) != kKyEdNormal)
      return false;
    // The shape itself refuses a second point that equals the first in plan. How far away the
    // point lies doesn't matter, as fitStraightPath replaces the length later.
    if (path->setPathPoints({planOf(start), planOf(end)}) == Kymo::eOk)
      return true;
    kyutPrintf("\nThe direction point must differ from the start.");
  }
}

/// The vertices of a path; "Landing" or "Turn" makes the next stretch a
/// landing or a turn. Enter ends the path once it has two vertices.
bool askMulti(std::unique_ptr<QorStairShapeMultiLanding>& path)
{
  KyGePoint3d start;
  if (kyedGetPoint(nullptr, "\nStart point: ", start) != kKyEdNormal)
    return false;
  std::vector<QorStairShapeMultiLanding::Vertex> vertices{{planOf(start), kQorStairPlain}};
  // The code the next accepted point will carry. Anything but plain means that a landing or turn
  // has been started and still needs its end point. Picking A, B, then Landing, C, D and Enter
  // gives A plain, B landing start, C landing end and D plain.
  std::int32_t nextCode = kQorStairPlain;
  KyGePoint3d last = start;
  for (;;) {
    kyedInitGet(0, "Landing Turn");
    KyGePoint3d point;
    const int result = kyedGetPoint(&last, "\nNext point or [Landing/Turn] <done>: ", point);
    // Enter is not taken while a landing or turn waits for its end; it then falls through to the
    // request for another point.
    if (result == kKyEdNone && vertices.size() >= 2 && nextCode == kQorStairPlain)
      return path->setPath(vertices) == Kymo::eOk;
    if (result == kKyEdKeyword) {
      char word[16] = {};
      // The point prompt reports just that a keyword was given; the word itself has to be fetched
      // here.
      kyedGetInput(word, sizeof word);
      const bool landing = std::string(word) == "Landing";
      // The start point can't begin a landing, and a second keyword can't come before the end of
      // the landing or turn already started.
      if (vertices.size() < 2 || nextCode != kQorStairPlain) {
        kyutPrintf("\nA landing or a turn starts at a vertex between two flights.");
        continue;
      }
      // Its end would be the 101st vertex.
      if (int(vertices.size()) >= QorStairShapeMultiLanding::kMaximumVertices) {
        kyutPrintf("\nA path has at most %d vertices.",
                   QorStairShapeMultiLanding::kMaximumVertices);
        continue;
      }
      // The keyword changes the vertex placed last, so it is given after the point where the
      // landing or turn begins, not before it.
      vertices.back().turnCode = landing ? kQorStairLandingStart : kQorStairTurnStart;
      nextCode = landing ? kQorStairLandingEnd : kQorStairTurnEnd;
      continue;
    }
    if (result == kKyEdNone) {
      kyutPrintf("\nThe path needs another point.");
      continue;
    }
    if (result != kKyEdNormal)
      return false;
    // A full path can still be finished: a keyword is refused at this count, so no landing or turn
    // is waiting for its end here and Enter is accepted.
    if (int(vertices.size()) >= QorStairShapeMultiLanding::kMaximumVertices) {
      kyutPrintf("\nA path has at most %d vertices.", QorStairShapeMultiLanding::kMaximumVertices);
      continue;
    }
    // The codes pair up by how they are asked for: only the point needs a check.
    if (planOf(point).isEqualTo(planOf(last))) {
      kyutPrintf("\nThe point must differ from the one before.");
      continue;
    }
    vertices.push_back({planOf(point), nextCode});
    // The code holds for one point; the stretch after it is a flight again unless another keyword
    // is given.
    nextCode = kQorStairPlain;
    last = point;
  }
}

// Fills the U in the order of the prompts, each point checked by the shape. Enter at both keyword
// prompts gives a half landing turning counterclockwise. The final width isn't known yet, so an
// end too near the start for it is found out later, when addStair calls update.
bool askU(std::unique_ptr<QorStairShapeU>& u)
{
  KyGePoint3d start;
  if (kyedGetPoint(nullptr, "\nStart point: ", start) != kKyEdNormal ||
      u->setStartPoint(planOf(start)) != Kymo::eOk)
    return false;
  KyGePoint3d end;
  for (;;) {
    if (kyedGetPoint(&start, "\nEnd point beside the start: ", end) != kKyEdNormal)
      return false;
    if (u->setEndPoint(planOf(end)) == Kymo::eOk)
      break;
    kyutPrintf("\nThe end point must differ from the start.");
  }
  std::string turn;
  if (!askKeyword("\nTurn [Landing/Turn] <Landing>: ", "Landing Turn", turn))
    return false;
  u->setTurnType(turn == "Turn" ? QorStairShapeU::kHalfTurn : QorStairShapeU::kHalfLanding);
  std::string side;
  if (!askKeyword("\nTurning [Counterclockwise/Clockwise] <Counterclockwise>: ",
                  "Counterclockwise Clockwise", side))
    return false;
  // The orientation is a number: 1 for clockwise, 0 for counterclockwise.
  u->setHorizontalOrientation(side == "Clockwise" ? 1 : 0);
  return true;
}

bool askSpiral(std::unique_ptr<QorStairShapeSpiral>& spiral)
{
  KyGePoint3d center;
  if (kyedGetPoint(nullptr, "\nCentre point: ", center) != kKyEdNormal)
    return false;
  for (;;) {
    KyGePoint3d start;
    if (kyedGetPoint(&center, "\nStart point on the walking line: ", start) != kKyEdNormal)
      return false;
    // The radius is measured in plan: a centre at (0, 0) and a start at (3, 4) give 5, whatever
    // the heights of the two points.
    const double radius = planOf(center).distanceTo(planOf(start));
    // The width is set later; the radius is only bound by the default width for now.
    if (spiral->setStartPoint(planOf(start)) == Kymo::eOk &&
        spiral->setCenter(planOf(center)) == Kymo::eOk && spiral->setRadius(radius) == Kymo::eOk)
      break;
    kyutPrintf("\nThe walking line must lie more than half the width from the centre.");
  }
  for (;;) {
    // Set anew in each round, so Enter means 270 even after a refused angle. The shape takes
    // radians: 270 * pi / 180 is about 4.712.
    double degrees = 270.0;
    kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
    const int result = kyedGetReal("\nArc angle in degrees <270>: ", degrees);
    if (result == kKyEdNone || result == kKyEdNormal) {
      if (spiral->setArcAngle(degrees * std::numbers::pi / 180.0) == Kymo::eOk)
        return true;
      kyutPrintf("\nA spiral turns at most ten times.");
      continue;
    }
    return false;
  }
}

/// The shape the user picks, or null when cancelled.
std::unique_ptr<QorStairShape> askShape()
{
  std::string kind;
  if (!askKeyword("\nShape [Straight/U/Multi/Spiral] <Straight>: ", "Straight U Multi Spiral",
                  kind))
    return nullptr;
  if (kind == "U") {
    auto u = std::make_unique<QorStairShapeU>();
    return askU(u) ? std::move(u) : nullptr;
  }
  if (kind == "Spiral") {
    auto spiral = std::make_unique<QorStairShapeSpiral>();
    return askSpiral(spiral) ? std::move(spiral) : nullptr;
  }
  auto path = std::make_unique<QorStairShapeMultiLanding>();
  // Straight and Multi fill the same class; a straight stair is simply a path of two points, which
  // is how fitStraightPath recognises it.
  const bool picked = kind == "Multi" ? askMulti(path) : askStraight(path);
  return picked ? std::move(path) : nullptr;
}

/// Asks for a length above 0 until `set` takes it; false when cancelled.
template <class Set> bool askLength(const char* name, double value, Set&& set)
{
  for (;;) {
    const std::string prompt = "\n" + std::string(name) + " <" + kydbLengthText(value) + ">: ";
    kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
    double answer = value;
    const int result = kyedGetDist(nullptr, prompt.c_str(), answer);
    if (result != kKyEdNone && result != kKyEdNormal)
      return false;
    // `set` answers with the reason for a refusal, or an empty string when it took the value.
    // Enter passes the default through it as well, so whatever `set` does besides checking, such
    // as the recalculation in askHeight, also happens for an unchanged value.
    const std::string refusal = set(answer);
    if (refusal.empty())
      return true;
    kyutPrintf("\n%s", refusal.c_str());
  }
}

// Names the set bits in a fixed order, parted by commas: kRiserRange with kStairRule gives "riser
// height, stair rule", and 0 gives an empty string.
std::string limitWords(std::int32_t bits)
{
  std::string words;
  const auto add = [&](std::int32_t bit, const char* word) {
    if ((bits & bit) != 0)
      words += (words.empty() ? "" : ", ") + std::string(word);
  };
  add(QorStairCalculationRules::kRiserRange, "riser height");
  add(QorStairCalculationRules::kTreadRange, "tread");
  add(QorStairCalculationRules::kStairRule, "stair rule");
  return words;
}

/// What of the laid-out stair lies beyond its style's limits, in words: the
/// ranges a drawing with relaxed limits lets it break, and a flight of more
/// risers than one flight climbs. Empty when nothing does.
std::string beyondLimits(const QorDbStair& stair)
{
  const QorStairLimits limits = stair.limits();
  std::string words = limitWords(stair.calculationRules().checkLimits(limits));
  // Just the longest flight is named: with flights of 12 and 18 risers and a maximum of 16 the
  // text is "a flight of 18 risers (at most 16)". Landings and turns are passed over.
  int longest = 0;
  for (int i = 0; i < stair.componentCount(); ++i)
    if (stair.component(i)->kind() == QorStairComponent::kFlight)
      longest = std::max(longest, stair.component(i)->riserCount());
  if (longest > limits.maximumFlightRisers)
    words += (words.empty() ? "" : ", ") + std::string("a flight of ") + counted(longest, "riser") +
             " (at most " + std::to_string(limits.maximumFlightRisers) + ")";
  return words;
}

/// The height, recalculated under the style's limits at once, so that a
/// height the style can't climb is asked again.
bool askHeight(QorDbStair& stair)
{
  return askLength("Height", stair.calculationRules().height(), [&](double height) {
    // This is a local copy: a height that setHeight refuses never reaches the stair, and an
    // accepted one counts once the rules are set back.
    QorStairCalculationRules rules = stair.calculationRules();
    if (rules.setHeight(height) != Kymo::eOk || stair.setCalculationRules(rules) != Kymo::eOk)
      return std::string("The height must be above 0.");
    std::int32_t bits = 0;
    // When a limit is broken, `bits` tells which, and limitWords puts them into the refusal, so
    // the user sees why the height was not taken.
    const Kymo::ErrorStatus es = stair.recalculate(QorStairCalculationRules::kBase, &bits);
    if (es == Kymo::eOutOfRange)
      return "The stair would be outside its style's limits (" + limitWords(bits) + ").";
    if (es != Kymo::eOk)
      return "The height can't be climbed in at most " +
             std::to_string(QorStairCalculationRules::kMaximumRiserCount) + " risers.";
    // The lambda's return type is deduced, so each return must give a std::string; a bare "" here
    // would not compile.
    return std::string();
  });
}

bool askStairStyle(QorDbStair& stair)
{
  QorDictStairStyle styles(qorWorkingDatabase());
  return qorAskEdifexStyle(styles, "stair", [&](KyDbObjectId id) { return stair.setStyleId(id); });
}

/// A straight stair runs as far as its treads reach from its start.
void fitStraightPath(QorDbStair& stair)
{
  // A shape that is no multi-landing path fails the cast and stays as it was asked. Two vertices
  // count as straight however they were picked, so a Multi path ended after two points is fitted
  // too.
  const auto* path = QorStairShapeMultiLanding::cast(stair.shape());
  if (!path || path->vertexCount() != 2)
    return;
  const std::vector<KyGePoint2d> points = path->pathPoints();
  // The unit direction from the start. With a start at (0, 0), a direction point at (0, 50) and a
  // run of 2800, the new end is (0, 2800).
  const KyGeVector2d along = (points[1] - points[0]).normal();
  // The run follows from the calculation rules, so this must come after the height has been set
  // and recalculated. At least 1 is used because a run of 0 would put both points in one place,
  // which the path refuses.
  const double length = std::max(stair.calculationRules().runLength(), 1.0);
  auto fitted = std::make_unique<QorStairShapeMultiLanding>();
  if (fitted->setPathPoints({points[0], points[0] + along * length}) == Kymo::eOk)
    stair.setShape(std::move(fitted));
}

void addStair()
{
  auto stair = std::make_unique<QorDbStair>();
  stair->setDatabaseDefaults(qorWorkingDatabase());
  std::unique_ptr<QorStairShape> shape = askShape();
  if (!shape)
    return;
  // The shape goes in before the other prompts, so that the width can be checked against a
  // spiral's radius.
  if (const Kymo::ErrorStatus es = stair->setShape(std::move(shape)); es != Kymo::eOk) {
    kyutPrintf("\nThe shape was refused: %s.", kymoErrorStatusWords(es));
    return;
  }
  // The order counts: askHeight recalculates under the style's limits, so the style has to be set
  // first. The first cancel skips the prompts after it and drops the stair.
  if (!askStairStyle(*stair) || !askHeight(*stair) ||
      !askLength("Width", stair->getWidth(), [&](double width) {
        return stair->setWidthChecked(width) == Kymo::eOk
                   ? std::string()
                   : std::string("The width must be above 0 and, on a spiral, below twice "
                                 "its radius.");
      }))
    return;
  fitStraightPath(*stair);
  // Lays the stair out on its shape. The tread count, the limits check and the component counts
  // below are taken from this result, so update must come before them.
  if (const Kymo::ErrorStatus es = stair->update(); es != Kymo::eOk) {
    kyutPrintf("\nThe stair can't be laid out on its shape (%s): a U's end lies nearer its start "
               "than the width, or the path has more flights than risers.",
               kymoErrorStatusWords(es));
    return;
  }
  // Rules, treads, warning and component counts are gathered while `stair` still owns the object;
  // after the move into the append call the pointer is empty.
  const QorStairCalculationRules rules = stair->calculationRules();
  const int treads = stair->treadCount();
  const std::string beyond = beyondLimits(*stair);
  // Counted by kind: the run places a turn where a landing would be.
  int kinds[4] = {0, 0, 0, 0};
  // The kind is used as the index, so its values must stay within the four places of the array.
  for (int i = 0; i < stair->componentCount(); ++i)
    ++kinds[stair->component(i)->kind()];
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(stair), id); es != Kymo::eOk) {
    kyutPrintf("\nThe stair could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  // Turns are mentioned when there are some, while flights and landings are always counted, as in
  // "1 flight, 0 landings".
  const std::string turns = kinds[QorStairComponent::kTurn] > 0
                                ? ", " + counted(kinds[QorStairComponent::kTurn], "turn")
                                : "";
  kyutPrintf("\nStair %s added: %d risers of %s, %d treads of %s, %s, %s%s.",
             id.handle().text().c_str(), rules.riserCount(),
             kydbLengthText(rules.riserHeight()).c_str(), treads,
             kydbLengthText(rules.tread()).c_str(),
             counted(kinds[QorStairComponent::kFlight], "flight").c_str(),
             counted(kinds[QorStairComponent::kLanding], "landing").c_str(), turns.c_str());
  // A warning, not a refusal: the stair is already in the drawing at this point and stays there.
  if (!beyond.empty())
    kyutPrintf("\nWarning: the stair lies beyond its style's limits: %s.", beyond.c_str());
}

/// An entity of the kind picked at the prompt; null when cancelled.
template <class Kind> KyDbObjectId askPicked(const char* prompt, const char* refusal)
{
  for (;;) {
    ads_name picked;
    double at[3];
    KyDbObjectId id;
    // A cancelled or failed pick ends the loop with the null id; the prompt comes again when the
    // picked entity can't be opened as a `Kind`.
    if (kyedEntSel(prompt, picked, at) != kKyEdNormal || kydbGetObjectId(id, picked) != Kymo::eOk)
      return {};
    // Opening the entity as `Kind` is the test of its type. The guard lives no longer than this
    // statement, so the entity is closed before anchorToLanding opens the object for writing.
    if (KyDbOpenGuard<Kind> entity(id, KyDbOpenMode::eForRead); entity.status() == Kymo::eOk)
      return id;
    kyutPrintf("\n%s", refusal);
  }
}

/// The landing, counted from 1 at the prompt, until the stair has it.
bool askLanding(QorDbAnchorEntToStairLanding& anchor)
{
  for (;;) {
    int landing = 1;
    kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
    const int result = kyedGetInt("\nLanding <1>: ", landing);
    if (result != kKyEdNone && result != kKyEdNormal)
      return false;
    // The anchor counts from 0, so the answer 1 becomes index 0. The anchor checks the index
    // against its stair, which is why setCurve has to come before this function.
    if (anchor.setLandingIndex(landing - 1) == Kymo::eOk)
      return true;
    kyutPrintf("\nThe stair has no landing %d.", landing);
  }
}

bool askPlaceOnLanding(QorDbAnchorEntToStairLanding& anchor)
{
  // All three answers are collected before the anchor is touched, so a cancel halfway leaves no
  // partly set place. The values start at 0, which is what Enter stands for.
  double along = 0.0, across = 0.0, degrees = 0.0;
  const auto ask = [](const char* prompt, double& value) {
    // No input bits are set here, unlike for lengths and landings: an offset may be 0 or negative,
    // to reach the other side.
    const int result = kyedGetDist(nullptr, prompt, value);
    return result == kKyEdNone || result == kKyEdNormal;
  };
  if (!ask("\nOffset along the landing <0>: ", along) ||
      !ask("\nOffset across the landing <0>: ", across))
    return false;
  const int turned = kyedGetReal("\nRotation in degrees <0>: ", degrees);
  if (turned != kKyEdNone && turned != kKyEdNormal)
    return false;
  // The angle is asked in degrees and set in radians: 90 becomes about 1.571.
  return anchor.setOffsets(along, across) == Kymo::eOk &&
         anchor.setRotationAngle(degrees * std::numbers::pi / 180.0) == Kymo::eOk;
}

void anchorToLanding()
{
  const KyDbObjectId objectId =
      askPicked<QorDbGeo>("\nSelect an object to anchor: ", "That object takes no anchor.");
  if (objectId.isNull())
    return;
  const KyDbObjectId stairId = askPicked<QorDbStair>("\nSelect a stair: ", "That is no stair.");
  if (stairId.isNull())
    return;
  if (stairId == objectId) {
    kyutPrintf("\nA stair can't stand on its own landing.");
    return;
  }
  auto anchor = std::make_unique<QorDbAnchorEntToStairLanding>();
  // Evaluated from left to right: the anchor gets its stair first, then the landing is checked
  // against that stair, then the place on the landing is set.
  if (anchor->setCurve(stairId) != Kymo::eOk || !askLanding(*anchor) || !askPlaceOnLanding(*anchor))
    return;
  // Turned back into the number the user typed, and read before the anchor is moved into the
  // object.
  const int landing = anchor->landingIndex() + 1;
  // Opened for writing after the last prompt, so the object isn't held open while the user
  // answers.
  KyDbOpenGuard<QorDbGeo> object(objectId, KyDbOpenMode::eForWrite);
  // A failed open and a refused anchor both end up in `es`, so one message covers the two.
  const Kymo::ErrorStatus es = object ? object->setAnchor(std::move(anchor)) : object.status();
  if (es != Kymo::eOk) {
    kyutPrintf("\nThe object could not be anchored: %s.", kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\nObject %s anchored to landing %d of stair %s.", objectId.handle().text().c_str(),
             landing, stairId.handle().text().c_str());
}

} // namespace

void qorAddEdifexStairCommand()
{
  kyedRegCmds()->addCommand(kStairGroup, "QorEdifexStairAdd", "QorEdifexStairAdd", 0, addStair);
  kyedSetCommandHelp("QorEdifexStairAdd",
                     "Places a straight, U-shaped, multi-landing or spiral stair calculated by "
                     "its style's rules; LIST shows its risers, treads, flights and landings.",
                     "Shape [Straight/U/Multi/Spiral] <Straight>:\nStart point:\nStyle "
                     "<Standard>:\nHeight <default>:\nWidth <default>:");
  kyedRegCmds()->addCommand(kStairGroup, "QorEdifexAnchorToLanding", "QorEdifexAnchorToLanding", 0,
                            anchorToLanding);
  kyedSetCommandHelp("QorEdifexAnchorToLanding",
                     "Anchors an object on a stair's landing; it moves with the landing when the "
                     "stair changes.",
                     "Select an object to anchor:\nSelect a stair:\nLanding <1>:\nOffset along "
                     "the landing <0>:\nOffset across the landing <0>:\nRotation in degrees "
                     "<0>:");
}

void qorRemoveEdifexStairCommand()
{
  // Takes out both commands at once, since they were added under the same group.
  kyedRegCmds()->removeGroup(kStairGroup);
}
