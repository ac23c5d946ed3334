// QorGaObjectCommands.cpp - edit depth, style grid, merges, interferences
// and corner miters of grid assemblies.
#include "QorGaObjectCommands.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "KyDbEntity.h"
#include "KyEdSelection.h"
#include "KyGeMatrix3d.h"
#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorEdUtils.h"
#include "QorGaCommandFrame.h"
#include "QorGaInterference.h"
#include "QorGeNgOverrides.h"
#include "QorGridAssemblyCells.h"
#include "QorKeywordArray.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

// Runs the commands that act on whole grid assemblies: they set the edit depth, switch between own
// and style grid, merge two cells, add or remove interferences and miter a corner. Selections and
// answers are collected first and objects are opened for write only afterwards, so a cancelled
// prompt leaves them as they were. Where several objects are chosen they are worked through one at
// a time, and one that won't open is passed over. Changes go to the assembly or to the
// implementation object behind it.
enum GaObjectText : unsigned {
  kGaObjSelectText = 5997,
  kGaObjDepthPrompt = 5979,
  kGaObjNoOwnGridAllowedText = 4174,
  kGaObjFirstCellPrompt = 5993,
  kGaObjSecondCellPrompt = 5994,
  kGaObjNotACellText = 4179,
  kGaObjSameCellText = 4170,
  kGaObjTwoObjectsText = 4171,
  kGaInterferingAssembliesPrompt = 4396,
  kGaInterferingObjectsPrompt = 4549,
  kGaRemovedObjectsPrompt = 4551,
  kGaAddedText = 5984,
  kGaRemovedText = 5985,
  kGaInterferencePrompt = 5983,
  kGaFirstMiterPrompt = 5995,
  kGaSecondMiterPrompt = 5999,
  kGaSameObjectText = 4185,
};

// Shared by the commands with a fixed depth; an empty selection changes nothing.
void gaSelectAndSetDepth(std::uint16_t depth)
{
  const std::vector<KyDbObjectId> ids = qorGaSelectAssemblies(kGaObjSelectText);
  if (!ids.empty())
    qorGaSetEditDepth(ids, depth);
}

/// A cell picked at the prompt: its object and marker index; nothing after
/// the frame's message, or 4179 for a part that is no cell.
std::optional<QorGaPick> gaPickMergeCell(unsigned prompt)
{
  std::optional<QorGaPick> pick = qorGaPickPart(prompt);
  if (pick && !qorGaIsCellMarker(pick->marker)) {
    qorGaPrint(kGaObjNotACellText);
    return std::nullopt;
  }
  return pick;
}

/// The three options of a new interference, bits 0 to 2; nothing when a
/// question was not answered.
std::optional<std::uint16_t> gaAskInterferenceFlags()
{
  std::uint16_t flags = 0;
  // The questions come in the order of their bits, with yes as the default. The answers yes, no,
  // yes give 1 + 4 = 5.
  for (const auto& [question, bit] : {std::pair{5965u, 1}, {5964u, 2}, {5966u, 4}}) {
    int yes = 1;
    if (qorAskYesNo(qorEdifexText(question).c_str(), yes, 1) != kQorPromptValue)
      return std::nullopt;
    if (yes)
      flags |= std::uint16_t(bit);
  }
  return flags;
}

/// The objects chosen at the second prompt, of any class.
std::vector<KyDbObjectId> gaSelectAnyObjects(unsigned prompt)
{
  QorUiPrEntitySet select(qorEdifexText(prompt).c_str());
  if (select.acquire() != kQorPromptValue)
    return {};
  return select.objectIds();
}

void gaPrintCount(unsigned text, int count, const QorDbGridAssembly& assembly)
{
  std::string handle;
  qorGetHandleText(&assembly, handle);
  qorGaPrint(text, count, handle.c_str());
}

/// Angles of the miter whose bisector is at a multiple of a right angle to
/// the first perpendicular make no corner.
bool gaIsSquare(double angle)
{
  // The remainder is measured to the nearest multiple, so an angle just under a right angle counts
  // as well as one just over. 90 degrees leaves 0 and is square; 45 degrees leaves about 0.785 and
  // is a real miter.
  return std::abs(std::remainder(angle, std::numbers::pi / 2)) < 1e-8;
}

} // namespace

void qorGaSetEditDepth(const std::vector<KyDbObjectId>& ids, std::uint16_t depth)
{
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite); assembly)
      assembly->assemblyImp()->setEditDepth(depth);
}

void qorGaSetEditDepthCommand()
{
  const std::vector<KyDbObjectId> ids = qorGaSelectAssemblies(kGaObjSelectText);
  if (ids.empty())
    return;
  QorUiPrInt depth(qorEdifexText(kGaObjDepthPrompt).c_str(), nullptr, kQorInRange);
  // 255 stands for every depth: nothing above it has a meaning.
  depth.setRange(0, 255);
  if (depth.acquire() != kQorPromptValue)
    return;
  // The range of 0 to 255 set above makes this narrowing lossless.
  qorGaSetEditDepth(ids, static_cast<std::uint16_t>(depth.value()));
}

void qorGaSetEditDepth1Command()
{
  gaSelectAndSetDepth(1);
}

void qorGaSetEditDepth2Command()
{
  gaSelectAndSetDepth(2);
}

void qorGaSetEditDepth3Command()
{
  gaSelectAndSetDepth(3);
}

void qorGaSetEditDepthAllCommand()
{
  gaSelectAndSetDepth(255);
}

void qorGaSetEditDepthOffCommand()
{
  gaSelectAndSetDepth(0);
}

void qorGaCopyFromStyleCommand()
{
  const std::vector<KyDbObjectId> ids = qorGaSelectAssemblies(kGaObjSelectText);
  if (ids.empty())
    return;
  // The selection is cleared before the edits and rebuilt at the end from the ids in changed, so
  // objects that were refused or didn't open drop out of it.
  kyedSSSetFirst(nullptr, nullptr);
  std::vector<KyDbObjectId> changed;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
    if (!assembly)
      continue;
    if (!assembly->canHaveOwnDefinition()) {
      qorGaPrint(kGaObjNoOwnGridAllowedText);
      continue;
    }
    // A refused switch (a style without a grid) keeps the object's grid as it was.
    assembly->setUsesStyleDefinition(false);
    assembly->setNeedsUpdate(true);
    changed.push_back(id);
  }
  qorSetPickfirst(changed);
}

void qorGaMakeStyleBasedCommand()
{
  for (KyDbObjectId id : qorGaSelectAssemblies(kGaObjSelectText))
    if (KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite); assembly) {
      assembly->setUsesStyleDefinition(true);
      assembly->setNeedsUpdate(true);
    }
}

// Both picks and their checks are finished before the object is opened for write. The merge
// records the cells by their index paths, not by the marker numbers picked.
void qorGaMergeCellsCommand()
{
  const std::optional<QorGaPick> first = gaPickMergeCell(kGaObjFirstCellPrompt);
  if (!first)
    return;
  const std::optional<QorGaPick> second = gaPickMergeCell(kGaObjSecondCellPrompt);
  if (!second)
    return;
  // Marker numbers can be compared only within one object, so this test has to come before the one
  // for the same cell.
  if (first->id != second->id) {
    qorGaPrint(kGaObjTwoObjectsText);
    return;
  }
  if (first->marker == second->marker) {
    qorGaPrint(kGaObjSameCellText);
    return;
  }
  KyDbOpenGuard<QorDbGridAssembly> assembly(first->id, KyDbOpenMode::eForWrite);
  if (!assembly)
    return;
  const QorGridAssemblyCell* one = assembly->findCellByMarker(first->marker - kQorGaCellMarkerBase);
  const QorGridAssemblyCell* two =
      assembly->findCellByMarker(second->marker - kQorGaCellMarkerBase);
  if (!one || !two)
    return;
  auto merge = std::make_unique<QorGeNgCellMergeData>();
  merge->setFirstCellPath(one->indexPath());
  merge->setSecondCellPath(two->indexPath());
  assembly->assemblyImp()->addCellMerge(std::move(merge));
  assembly->setNeedsUpdate(true);
}

void qorGaInterferenceAddCommand()
{
  const std::vector<KyDbObjectId> assemblies =
      qorGaSelectAssemblies(kGaInterferingAssembliesPrompt);
  if (assemblies.empty())
    return;
  const std::vector<KyDbObjectId> objects = gaSelectAnyObjects(kGaInterferingObjectsPrompt);
  if (objects.empty())
    return;
  const std::optional<std::uint16_t> flags = gaAskInterferenceFlags();
  // Three answers of no give 0, and nothing is added.
  if (!flags || *flags == 0)
    return;
  for (KyDbObjectId id : assemblies) {
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
    if (!assembly) {
      qorTraceErrorStatus(assembly.status());
      continue;
    }
    int count = 0;
    for (KyDbObjectId object : objects) {
      // A curtain wall passes through no grid: it is one itself.
      if (qorIsObjectOfClass(object, QorDbCurtainWallLayout::desc()))
        continue;
      // Each assembly needs an interference object of its own, because addInterference takes
      // ownership. Only accepted ones are counted: of 3 objects, one a curtain wall layout and one
      // refused, the count is 1.
      auto interference = std::make_unique<QorGaInterference>();
      interference->setEntityId(object);
      interference->setFlags(*flags);
      if (assembly->assemblyImp()->addInterference(std::move(interference)) == Kymo::eOk)
        ++count;
    }
    gaPrintCount(kGaAddedText, count, *assembly);
  }
}

void qorGaInterferenceRemoveCommand()
{
  const std::vector<KyDbObjectId> assemblies =
      qorGaSelectAssemblies(kGaInterferingAssembliesPrompt);
  if (assemblies.empty())
    return;
  const std::vector<KyDbObjectId> objects = gaSelectAnyObjects(kGaRemovedObjectsPrompt);
  if (objects.empty())
    return;
  for (KyDbObjectId id : assemblies) {
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
    if (!assembly)
      continue;
    // Interferences are found by object id alone; their options play no part. The count is printed
    // even when it is 0, so the user sees that nothing was removed from that assembly.
    int count = 0;
    for (KyDbObjectId object : objects)
      if (assembly->assemblyImp()->removeInterference(object) == Kymo::eOk)
        ++count;
    gaPrintCount(kGaRemovedText, count, *assembly);
  }
}

void qorGaInterferenceCommand()
{
  QorKeywordArray words(qorEdifexAppName().c_str());
  // The order of the two add calls fixes the index tested in the loop: Add is 0 and Remove is 1.
  words.add(5302, "Add", 4715, 1, 1);
  words.add(5317, "Remove", 4730, 1, 1);
  std::string shown, input;
  words.bracketList(shown);
  words.keywordString(input);
  const std::string prompt = qorEdifexText(kGaInterferencePrompt, shown);
  while (true) {
    QorUiPrKeyWord ask(prompt.c_str(), input.c_str());
    int index = -1;
    if (ask.acquire() != kQorPromptValue || !ask.keyword() ||
        !words.findGlobal(ask.keyword(), index))
      return;
    // Tested in each round before either branch runs; a refusal ends the loop.
    if (qorRefuseNewerDrawing())
      return;
    if (index == 0)
      qorGaInterferenceAddCommand();
    else
      qorGaInterferenceRemoveCommand();
  }
}

// The derivative follows the curve's direction, so at the start it points into the curve and at
// the end out of it; qorGaMiterCorner evens this out. It is not normalized, and without a
// parameter the vector stays as constructed.
KyGeVector3d qorCurveEndTangent(const KyDbCurve& curve, bool atStart)
{
  double param = 0.0;
  KyGeVector3d tangent;
  if ((atStart ? curve.getStartParam(param) : curve.getEndParam(param)) == Kymo::eOk)
    curve.getFirstDeriv(param, tangent);
  return tangent;
}

// Works in the first assembly's coordinates, so that all angles are measured about one Z axis.
// Both assemblies must be open for write.
bool qorGaMiterCorner(QorDbGridAssembly& first, QorDbGridAssembly& second)
{
  // These curves are owned here, so transforming them below doesn't move the assemblies.
  const std::unique_ptr<KyDbCurve> c1 = first.createCurve();
  const std::unique_ptr<KyDbCurve> c2 = second.createCurve();
  KyGeMatrix3d toFirst;
  first.getInverseEcs(toFirst);
  if (!c1 || !c2 || c1->transformBy(toFirst) != Kymo::eOk || c2->transformBy(toFirst) != Kymo::eOk)
    return false;
  KyGePoint3d s1, e1, s2, e2;
  c1->getStartPoint(s1);
  c1->getEndPoint(e1);
  c2->getStartPoint(s2);
  c2->getEndPoint(e2);
  // For baselines (0,0) to (4,0) and (4,0) to (4,3) the distances are a = 4, b = 5, c = 3 and d =
  // 0, so the end of the first meets the start of the second.
  const double a = s1.distanceTo(s2), b = s1.distanceTo(e2), c = e1.distanceTo(e2),
               d = e1.distanceTo(s2);
  // The strictly nearest pair; a tie takes the end of the first and the
  // start of the second, the way two walls drawn one after the other meet.
  std::pair<KyGePoint3d, KyGePoint3d> pair{e1, s2};
  if (a < b && a < c && a < d)
    pair = {s1, s2};
  else if (b < a && b < c && b < d)
    pair = {s1, e2};
  else if (c < a && c < b && c < d)
    pair = {e1, e2};
  // The middle of the gap stands for the corner, so the baselines need not touch. In the example
  // it is (4,0), which is 0 from e1 and 4 from s1: firstAtStart is false, and by the same test
  // secondAtStart is true.
  const KyGePoint3d p = pair.first + (pair.second - pair.first) * 0.5;
  const bool firstAtStart = p.distanceTo(e1) > p.distanceTo(s1);
  const bool secondAtStart = p.distanceTo(e2) > p.distanceTo(s2);
  KyGeVector3d t1 = qorCurveEndTangent(*c1, firstAtStart);
  KyGeVector3d t2 = qorCurveEndTangent(*c2, secondAtStart);
  // The perpendiculars are taken before the tangents are turned, so they follow the baseline's own
  // direction whichever end is at the corner.
  const KyGeVector3d n1 = t1.perpVector(), n2 = t2.perpVector();
  // After these two steps both tangents point from the corner into their walls: in the example t1
  // turns from +X to -X and t2 stays +Y.
  if (!firstAtStart)
    t1.negate();
  if (!secondAtStart)
    t2.negate();
  // The angle runs from t2 about Z to t1, 90 degrees in the example. Half of it turns t2 to the
  // direction (-0.707, 0.707), midway between the walls.
  const double half = t2.angleTo(t1, KyGeVector3d::kZAxis) * 0.5;
  KyGeVector3d bisector = t2;
  bisector.rotateBy(half, KyGeVector3d::kZAxis);
  const double a1 = n1.angleTo(bisector, KyGeVector3d::kZAxis);
  const double a2 = n2.angleTo(bisector, KyGeVector3d::kZAxis);
  QorImpGridAssembly& one = *first.assemblyImp();
  QorImpGridAssembly& two = *second.assemblyImp();
  if (gaIsSquare(a1)) {
    one.setEndMiterAngle(false, 0.0);
    two.setEndMiterAngle(false, 0.0);
    return true;
  }
  // Each wall takes the angle from its own perpendicular to the shared bisector. Here only the end
  // at the corner is written; the setting at the far end stays.
  if (firstAtStart)
    one.setStartMiterAngle(true, a1);
  else
    one.setEndMiterAngle(true, a1);
  if (secondAtStart)
    two.setStartMiterAngle(true, a2);
  else
    two.setEndMiterAngle(true, a2);
  return true;
}

void qorGaSetMiterAnglesCommand()
{
  std::vector<KyDbObjectId> chosen;
  kyedGetCurrentSelectionSet(chosen);
  if (!chosen.empty())
    kyedSSSetFirst(nullptr, nullptr);
  KyDbObjectId firstId, secondId;
  // A preselection of one or two objects answers the prompts in order; a larger one is set aside
  // and both prompts come.
  if (chosen.size() == 1 || chosen.size() == 2)
    firstId = chosen.front();
  if (chosen.size() == 2)
    secondId = chosen.back();
  if (firstId.isNull() && (firstId = qorGaSelectAssembly(kGaFirstMiterPrompt)).isNull())
    return;
  if (secondId.isNull()) {
    secondId = qorGaSelectAssembly(kGaSecondMiterPrompt);
    if (secondId.isNull())
      return;
    // One object has a single baseline, which forms no corner with itself.
    if (secondId == firstId) {
      qorGaPrint(kGaSameObjectText);
      return;
    }
  }
  KyDbOpenGuard<QorDbGridAssembly> first(firstId, KyDbOpenMode::eForWrite);
  KyDbOpenGuard<QorDbGridAssembly> second(secondId, KyDbOpenMode::eForWrite);
  if (first && second)
    qorGaMiterCorner(*first, *second);
}
