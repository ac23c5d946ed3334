// QorLayoutCommands.cpp - the layout commands: curves and objects picked,
// mode, offsets and counts asked at the command line.
#include "QorLayoutCommands.h"

#include <string>

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbLayoutCurve.h"
#include "QorLayers.h"
#include "QorSpaces.h"

namespace {

constexpr const char* kGroup = "QOR_LAYOUT";

/// The picked entity's id; null when cancelled or nothing was picked.
KyDbObjectId pick(const char* prompt)
{
  ads_name name{};
  double at[3] = {};
  KyDbObjectId id;
  if (kyedEntSel(prompt, name, at) == kKyEdNormal)
    kydbGetObjectId(id, name);
  return id;
}

/// A distance with a default that Enter takes; false when cancelled.
bool askDistance(const char* name, double& value, int bits = 0)
{
  const std::string prompt = "\n" + std::string(name) + " <" + std::to_string(value) + ">: ";
  kyedInitGet(bits, nullptr);
  const int result = kyedGetDist(nullptr, prompt.c_str(), value);
  return result == kKyEdNormal || result == kKyEdNone;
}

/// One of the keywords (their indices in order); `fallback` for Enter, -1 when cancelled.
int askKeyword(const char* prompt, const char* keywords, const char* const* words, int count,
               int fallback)
{
  kyedInitGet(0, keywords);
  std::string keyword;
  const int result = kyedGetKword(prompt, keyword);
  if (result == kKyEdNone)
    return fallback;
  if (result != kKyEdNormal)
    return -1;
  for (int i = 0; i < count; ++i)
    if (keyword == words[i])
      return i;
  return -1;
}

/// Asks mode, offsets and spacing or count into the new layout curve; false when cancelled.
bool askLayout(QorDbLayoutCurve& layout)
{
  static const char* const kModes[] = {"Manual", "Repeat", "SpaceEvenly"};
  const int mode =
      askKeyword("\nMode [Manual/Repeat/SpaceEvenly] <SpaceEvenly>: ", "Manual Repeat SpaceEvenly",
                 kModes, 3, 2);
  if (mode < 0)
    return false;
  double start = 0.0, end = 0.0;
  if (!askDistance("Start offset", start) || !askDistance("End offset", end))
    return false;
  layout.setStartOffset(start);
  layout.setEndOffset(end);
  if (mode == 1) {
    double spacing = 1.0;
    if (!askDistance("Spacing", spacing, kKyEdNoZero | kKyEdNoNegative))
      return false;
    layout.setSpacing(spacing);
    layout.setLayoutMode(QorLayoutMode::eRepeat);
    return true;
  }
  int count = 3;
  kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
  const int result = kyedGetInt("\nNumber of nodes <3>: ", count);
  if (result != kKyEdNormal && result != kKyEdNone)
    return false;
  for (int i = 0; i < count; ++i)
    layout.addNode(0.0);
  // Manual nodes start evenly spaced; from then on they stay where they are put.
  layout.setLayoutMode(QorLayoutMode::eSpaceEvenly);
  layout.updateNodes();
  layout.setLayoutMode(static_cast<QorLayoutMode>(mode));
  return true;
}

void addLayoutCurve()
{
  const KyDbObjectId curve = pick("\nSelect the curve to lay nodes out on: ");
  if (curve.isNull())
    return;
  auto layout = std::make_unique<QorDbLayoutCurve>();
  if (const Kymo::ErrorStatus es = layout->setCurve(curve); es != Kymo::eOk) {
    kyutPrintf("\nThat object can't be followed: %s.", kymoErrorStatusWords(es));
    return;
  }
  layout->setObjectDefaults(qorWorkingDatabase());
  qorApplyDefaultLayerKey(layout.get());
  if (!askLayout(*layout))
    return;
  layout->updateNodes();
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(layout), id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe layout curve could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  KyDbOpenGuard<QorDbLayoutCurve> added(id, KyDbOpenMode::eForRead);
  kyutPrintf("\nLayout curve added with %d nodes.", added ? added->nodeCount() : 0);
}

void anchorToCurve()
{
  const KyDbObjectId object = pick("\nSelect the object to anchor: ");
  if (object.isNull())
    return;
  {
    KyDbOpenGuard<QorDbGeo> geo(object, KyDbOpenMode::eForRead);
    if (!geo || QorDbLayoutCurve::cast(geo.get())) {
      kyutPrintf("\nOnly building objects placed by their own coordinates can be anchored.");
      return;
    }
  }
  const KyDbObjectId curve = pick("\nSelect the curve: ");
  if (curve.isNull())
    return;
  auto anchor = std::make_unique<QorDbAnchorEntToCurve>();
  if (const Kymo::ErrorStatus es = anchor->setCurve(curve); es != Kymo::eOk) {
    kyutPrintf("\nThat object can't be followed: %s.", kymoErrorStatusWords(es));
    return;
  }
  double offset = 0.0;
  if (!askDistance("Offset along the curve", offset))
    return;
  static const char* const kSides[] = {"Middle", "Start", "End"};
  const int side =
      askKeyword("\nJustification [Middle/Start/End] <Start>: ", "Middle Start End", kSides, 3, 1);
  if (side < 0)
    return;
  anchor->xAnchor().setOffset(offset);
  anchor->xAnchor().setObjectJustification(side);
  KyDbOpenGuard<QorDbGeo> geo(object, KyDbOpenMode::eForWrite);
  if (!geo)
    return;
  if (const Kymo::ErrorStatus es = geo->setAnchor(std::move(anchor)); es != Kymo::eOk) {
    kyutPrintf("\nThe object could not be anchored: %s.", kymoErrorStatusWords(es));
    return;
  }
  geo->updateEcs(true);
  kyutPrintf("\nObject anchored to the curve.");
}

} // namespace

void qorAddLayoutCommands()
{
  kyedRegCmds()->addCommand(kGroup, "QorLayoutCurveAdd", "QorLayoutCurveAdd", 0, addLayoutCurve);
  kyedSetCommandHelp("QorLayoutCurveAdd",
                     "Lays out nodes along a picked curve: by hand, at a spacing or evenly "
                     "between two offsets; they move with the curve.",
                     "Select the curve:\nMode [Manual/Repeat/SpaceEvenly] <SpaceEvenly>:\nStart "
                     "offset, End offset <0>:\nSpacing: (Repeat)\nNumber of nodes <3>: (others)");
  kyedRegCmds()->addCommand(kGroup, "QorAnchorToCurve", "QorAnchorToCurve", 0, anchorToCurve);
  kyedSetCommandHelp("QorAnchorToCurve",
                     "Anchors a building object to a picked curve at a distance along it; the "
                     "object then moves with the curve.",
                     "Select the object to anchor:\nSelect the curve:\nOffset along the curve "
                     "<0>:\nJustification [Middle/Start/End] <Start>:");
}

void qorRemoveLayoutCommands()
{
  kyedRegCmds()->removeGroup(kGroup);
}
