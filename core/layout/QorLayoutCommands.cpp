// QorLayoutCommands.cpp - the layout commands: curves and objects picked,
// mode, offsets and counts asked at the command line.
#include "QorLayoutCommands.h"

#include <optional>
#include <string>
#include <type_traits>

#include <charconv>

#include "KyDbPolyline.h"
#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyGeLineSeg2d.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbAnchorEntToLayout.h"
#include "QorDbAnchorLeadEntToNode.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbLayoutCurve.h"
#include "QorDbLayoutGrid.h"
#include "QorGeCustomGrid.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNgAssignments.h"
#include "QorGeTolerance.h"
#include "QorGridAssemblyCells.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorLayers.h"
#include "QorSpaces.h"

namespace {

// Runs the commands that add layout curves and grids, anchor objects to them, clip a 2d grid and
// edit a grid assembly in place. A command picks its objects, asks for values through the shared
// ask helpers and then writes. The helpers report a cancelled prompt as false, -1 or null, on
// which the command returns before anything is added or anchored. New objects and anchors are held
// in a unique_ptr until they are handed over, so an early return simply drops them. Registration
// puts the commands in one group, which is also how they are removed.
constexpr const char* kLayoutCommandGroup = "QOR_LAYOUT";

/// The picked entity's id; null when cancelled or nothing was picked.
KyDbObjectId pickLayoutObject(const char* prompt)
{
  ads_name name{};
  double at[3] = {};
  // Starts null and is filled only after a normal pick. Enter, a miss and a cancel look alike to
  // the caller, which the prompt for hole polylines uses to end its list.
  KyDbObjectId id;
  if (kyedEntSel(prompt, name, at) == kKyEdNormal)
    kydbGetObjectId(id, name);
  return id;
}

/// "3 cells": the count of the ids with the noun.
template <class Ids> std::string countedIds(const Ids& ids, const char* noun)
{
  return kyutCounted(static_cast<long long>(ids.size()), noun);
}

/// A distance with a default that Enter takes; false when cancelled.
bool askDistance(const char* name, double& value, int bits = 0)
{
  std::string shown;
  // The default is shown as formatted text, while the number itself stays in value and is what
  // Enter keeps.
  kydbRToS(value, -1, -1, shown);
  const std::string prompt = "\n" + std::string(name) + " <" + shown + ">: ";
  // The bits limit the answer of the request that follows, so this has to come before
  // kyedGetDist().
  kyedInitGet(bits, nullptr);
  const int result = kyedGetDist(nullptr, prompt.c_str(), value);
  return result == kKyEdNormal || result == kKyEdNone;
}

/// One of the keywords (their indices in order); `fallback` for Enter, -1 when cancelled.
int askKeyword(const char* prompt, const char* keywords, const char* const* words, int count,
               int fallback)
{
  // The keywords string and the words array must list the same words in the same order: the first
  // is what the prompt accepts, the second turns the answer into the returned index.
  kyedInitGet(0, keywords);
  std::string keyword;
  const int result = kyedGetKword(prompt, keyword);
  if (result == kKyEdNone)
    return fallback;
  if (result != kKyEdNormal)
    return -1;
  // An answer that is not among the words ends as -1, which callers treat like a cancel.
  for (int i = 0; i < count; ++i)
    if (keyword == words[i])
      return i;
  return -1;
}

/// Asks mode, offsets and spacing or count into the new layout curve; false when cancelled.
bool askLayout(QorDbLayoutCurve& layout)
{
  // The order matters beyond the prompt: the index is cast to QorLayoutMode at the end, and 1 is
  // tested as the repeat mode.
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
    // Zero and negative answers are refused at the prompt, since a repeat needs a positive step.
    double spacing = 1.0;
    if (!askDistance("Spacing", spacing, kKyEdNoZero | kKyEdNoNegative))
      return false;
    layout.setSpacing(spacing);
    // No nodes are added for a repeat; addLayoutCurve() calls updateNodes() once the spacing and
    // mode are set.
    layout.setLayoutMode(QorLayoutMode::eRepeat);
    return true;
  }
  int count = 3;
  kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
  const int result = kyedGetInt("\nNumber of nodes <3>: ", count);
  if (result != kKyEdNormal && result != kKyEdNone)
    return false;
  // Every node goes in at 0.0 and is spread only by the update below, which runs in the
  // space-evenly mode. The chosen mode therefore has to be set after that update; set earlier,
  // manual nodes would not be spread.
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
  const KyDbObjectId curve = pickLayoutObject("\nSelect the curve to lay nodes out on: ");
  if (curve.isNull())
    return;
  auto layout = std::make_unique<QorDbLayoutCurve>();
  // Tried before the other questions, so that an unsuitable object is refused before the user has
  // answered them.
  if (const Kymo::ErrorStatus es = layout->setCurve(curve); es != Kymo::eOk) {
    kyutPrintf("\nThat object can't be followed: %s.", kymoErrorStatusWords(es));
    return;
  }
  layout->setObjectDefaults(qorWorkingDatabase());
  qorApplyDefaultLayerKey(layout.get());
  if (!askLayout(*layout))
    return;
  // Lays the nodes out in the chosen mode while the curve is still held here, before it goes to
  // the drawing.
  layout->updateNodes();
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(layout), id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe layout curve could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  // Ownership went to the drawing with the move, so the layout pointer is empty and the node count
  // is read by opening the new object by its id.
  KyDbOpenGuard<QorDbLayoutCurve> added(id, KyDbOpenMode::eForRead);
  kyutPrintf("\nLayout curve %s added with %s.", id.handle().text().c_str(),
             kyutCounted(added ? added->nodeCount() : 0, "node").c_str());
}

/// A picked object placed by its own coordinates and not of the class
/// `excluded`; null, said why, otherwise.
KyDbObjectId pickAnchorable(const KyRxClass* excluded)
{
  const KyDbObjectId object = pickLayoutObject("\nSelect the object to anchor: ");
  if (object.isNull())
    return object;
  // Fails to open for an object that is not a QorDbGeo, which is how plain drawing entities are
  // turned away. The read guard ends with this function, before attachAnchor() opens the same
  // object for writing.
  KyDbOpenGuard<QorDbGeo> geo(object, KyDbOpenMode::eForRead);
  // The excluded class keeps a command from anchoring an object of the kind it anchors to, such as
  // a layout tool to a layout tool.
  if (geo && !geo->isKindOf(excluded))
    return object;
  kyutPrintf("\nOnly building objects placed by their own coordinates can be anchored.");
  return {};
}

/// Gives the object the anchor and places it by it.
void attachAnchor(KyDbObjectId object, std::unique_ptr<QorDbAnchor> anchor, const char* target)
{
  // Opened for writing only now, after all questions have been answered, so the object is not held
  // open during the prompts.
  KyDbOpenGuard<QorDbGeo> geo(object, KyDbOpenMode::eForWrite);
  if (!geo)
    return;
  if (const Kymo::ErrorStatus es = geo->setAnchor(std::move(anchor)); es != Kymo::eOk) {
    kyutPrintf("\nThe object could not be anchored: %s.", kymoErrorStatusWords(es));
    return;
  }
  // Comes after setAnchor() has succeeded, because it places the object by the anchor it now has.
  geo->updateEcs(true);
  kyutPrintf("\nObject anchored to the %s.", target);
}

void anchorToCurve()
{
  const KyDbObjectId object = pickAnchorable(QorDbLayoutCurve::desc());
  if (object.isNull())
    return;
  const KyDbObjectId curve = pickLayoutObject("\nSelect the curve: ");
  if (curve.isNull())
    return;
  auto anchor = std::make_unique<QorDbAnchorEntToCurve>();
  // The curve is tested by the anchor itself before the offset is asked, so a refusal costs no
  // further answers.
  if (const Kymo::ErrorStatus es = anchor->setCurve(curve); es != Kymo::eOk) {
    kyutPrintf("\nThat object can't be followed: %s.", kymoErrorStatusWords(es));
    return;
  }
  double offset = 0.0;
  if (!askDistance("Offset along the curve", offset))
    return;
  // The index is passed on unchanged as the justification: 0 for middle, 1 for start, 2 for end.
  // Enter takes 1, and reordering the words would change what is stored.
  static const char* const kSides[] = {"Middle", "Start", "End"};
  const int side =
      askKeyword("\nJustification [Middle/Start/End] <Start>: ", "Middle Start End", kSides, 3, 1);
  if (side < 0)
    return;
  anchor->xAnchor().setOffset(offset);
  anchor->xAnchor().setObjectJustification(side);
  attachAnchor(object, std::move(anchor), "curve");
}

/// The anchor of the kind asked, placed at the place nearest to `at`; null when cancelled.
std::unique_ptr<QorDbAnchorEntToLayoutNode> askLayoutAnchor(KyDbObjectId tool)
{
  static const char* const kKinds[] = {"Node", "Cell", "Volume"};
  const int kind =
      askKeyword("\nAnchor to [Node/Cell/Volume] <Cell>: ", "Node Cell Volume", kKinds, 3, 1);
  if (kind < 0)
    return nullptr;
  // One pointer type holds all three kinds, so the steps they share are written once; the sizing
  // questions further down cast it back.
  std::unique_ptr<QorDbAnchorEntToLayoutNode> anchor;
  if (kind == 0)
    anchor = std::make_unique<QorDbAnchorEntToLayoutNode>();
  else if (kind == 1)
    anchor = std::make_unique<QorDbAnchorEntToLayoutCell>();
  else
    anchor = std::make_unique<QorDbAnchorEntToLayoutVolume>();
  anchor->setLayoutTool(tool);
  KyGePoint3d at;
  if (kyedGetPoint(nullptr, "\nPoint in or at the place: ", at) != kKyEdNormal)
    return nullptr;
  // Relies on the caller having checked that the tool opens as a layout tool. Cells and volumes
  // need a further cast, because not every tool has them.
  KyDbOpenGuard<QorDbLayoutTool> opened(tool, KyDbOpenMode::eForRead);
  const auto* cells = QorDbCellLayoutTool::cast(opened.get());
  const auto* volumes = QorDbVolumeLayoutTool::cast(opened.get());
  // Place 0 stands for none: it results when the tool finds nothing near the point and also when
  // it is not of the class that has cells or volumes.
  const std::uint32_t place = kind == 0   ? opened->nearestNode(at)
                              : kind == 1 ? (cells ? cells->nearestCell(at) : 0)
                                          : (volumes ? volumes->nearestVolume(at) : 0);
  if (place == 0) {
    kyutPrintf("\nThe layout tool has no %s there.", kind == 0   ? "node"
                                                     : kind == 1 ? "cell"
                                                                 : "volume");
    return nullptr;
  }
  anchor->setTargetId(place);
  // A plain node anchor does not cast to the cell class and is finished here, since a node gives
  // no size to fit.
  auto* sized = QorDbAnchorEntToLayoutCell::cast(anchor.get());
  if (!sized)
    return anchor;
  static const char* const kAnswers[] = {"Yes", "No"};
  const int resize = askKeyword("\nResize to the place [Yes/No] <Yes>: ", "Yes No", kAnswers, 2, 0);
  double margin = 0.0;
  // The margin is asked only when resizing was chosen, index 0. With No it stays 0.0 and is set as
  // such.
  if (resize < 0 || (resize == 0 && !askDistance("Margin", margin)))
    return nullptr;
  sized->setResizeToTarget(resize == 0);
  sized->setMargin(margin);
  return anchor;
}

void anchorToLayout()
{
  const KyDbObjectId object = pickAnchorable(QorDbLayoutTool::desc());
  if (object.isNull())
    return;
  const KyDbObjectId tool = pickLayoutObject("\nSelect the layout grid or curve: ");
  if (tool.isNull())
    return;
  // The guard lives only as long as this if statement, so the tool is closed again before the next
  // prompt. The test is what lets askLayoutAnchor() use the opened tool directly.
  if (KyDbOpenGuard<QorDbLayoutTool> opened(tool, KyDbOpenMode::eForRead); !opened) {
    kyutPrintf("\nThat object is no layout tool.");
    return;
  }
  auto anchor = askLayoutAnchor(tool);
  if (!anchor)
    return;
  attachAnchor(object, std::move(anchor), "layout tool");
}

/// A length with the default the anchor had; false when cancelled.
bool askLeaderLength(const char* name, double value, QorDbAnchorLeadEntToNode& anchor,
                     Kymo::ErrorStatus (QorDbAnchorLeadEntToNode::*set)(double))
{
  // The value parameter is a copy that carries the default into the prompt, so a cancel leaves the
  // anchor's own length as it was.
  if (!askDistance(name, value))
    return false;
  (anchor.*set)(value);
  return true;
}

/// Anchors a picked object to a node at the end of a leader: its angle and
/// two extensions asked, the drawing's defaults offered.
void anchorLeaderToNode()
{
  const KyDbObjectId object = pickAnchorable(QorDbLayoutTool::desc());
  if (object.isNull())
    return;
  const KyDbObjectId tool = pickLayoutObject("\nSelect the layout grid or curve: ");
  if (tool.isNull())
    return;
  // Declared outside the block because the picked point is used twice: to find the node, and later
  // as the base point for the angle.
  KyGePoint3d at;
  // Only the node's id is carried out of the block, so the tool can be closed before the anchor is
  // built.
  std::uint32_t node = 0;
  {
    KyDbOpenGuard<QorDbLayoutTool> opened(tool, KyDbOpenMode::eForRead);
    if (!opened) {
      kyutPrintf("\nThat object is no layout tool.");
      return;
    }
    if (kyedGetPoint(nullptr, "\nPoint at the node: ", at) != kKyEdNormal)
      return;
    node = opened->nearestNode(at);
  }
  if (node == 0) {
    kyutPrintf("\nThe layout tool has no node there.");
    return;
  }
  auto anchor = std::make_unique<QorDbAnchorLeadEntToNode>();
  // Must come before the prompts below, which offer the anchor's own angle and extensions as their
  // defaults.
  anchor->setObjectDefaults(qorWorkingDatabase());
  anchor->setLayoutTool(tool);
  anchor->setTargetId(node);
  double angle = anchor->leaderAngle();
  std::string shownAngle;
  kydbAngToS(angle, -1, -1, shownAngle);
  const std::string prompt = "\nLeader angle <" + shownAngle + ">: ";
  // The angle is asked from the picked point and not from the exact node. Enter leaves the default
  // in place, which is then set again unchanged.
  if (const int result = kyedGetAngle(&at, prompt.c_str(), angle);
      result != kKyEdNormal && result != kKyEdNone)
    return;
  anchor->setLeaderAngle(angle);
  // The or stops at the first cancel, so the second extension is not asked after the first one was
  // refused.
  if (!askLeaderLength("First extension", anchor->firstExtension(), *anchor,
                       &QorDbAnchorLeadEntToNode::setFirstExtension) ||
      !askLeaderLength("Second extension", anchor->secondExtension(), *anchor,
                       &QorDbAnchorLeadEntToNode::setSecondExtension))
    return;
  attachAnchor(object, std::move(anchor), "node by a leader");
}

/// "0.1.0" (or "0,1,0") as an index path; empty for anything else.
QorGeNgPath parsePath(const std::string& text)
{
  // Reads one number per round and steps over one separator: "2,10" gives 2 and 10. "0..1" fails
  // because no number follows the first dot, "1x" because of the letter, and a number too large
  // for 32 bits because from_chars reports it.
  QorGeNgPath path;
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    std::int32_t index = 0;
    const auto [next, error] = std::from_chars(at, end, index);
    // The whole path is given up at the first bad part, so no caller gets the leading half of a
    // mistyped path.
    if (error != std::errc() || (next < end && *next != '.' && *next != ','))
      return {};
    path.push_back(index);
    at = next < end ? next + 1 : next;
  }
  return path;
}

/// A picked grid assembly; null, said why, otherwise.
KyDbObjectId pickAssembly()
{
  const KyDbObjectId assembly = pickLayoutObject("\nSelect the grid assembly: ");
  if (assembly.isNull())
    return assembly;
  // The temporary guard only tests the class and is closed again at once; callers open the
  // assembly themselves.
  if (KyDbOpenGuard<QorDbGridAssembly>(assembly, KyDbOpenMode::eForRead))
    return assembly;
  kyutPrintf("\nThat object is no grid assembly.");
  return {};
}

/// Anchors a picked object to the cell of a grid assembly at an index path.
void anchorToGridCell()
{
  const KyDbObjectId object = pickAnchorable(QorDbGridAssembly::desc());
  if (object.isNull())
    return;
  const KyDbObjectId assembly = pickAssembly();
  std::string text;
  // The order of the two tests matters: without an assembly the path is not asked for.
  if (assembly.isNull() || kyedGetString(0, "\nCell index path (as 0.1.0): ", text) != kKyEdNormal)
    return;
  const QorGeNgPath path = parsePath(text);
  std::uint32_t cell = 0;
  // The id is copied out while the assembly is open. The cell pointer belongs to the assembly and
  // must not be used once the guard has closed.
  if (KyDbOpenGuard<QorDbGridAssembly> opened(assembly, KyDbOpenMode::eForRead); opened)
    if (const QorGridAssemblyCell* found = opened->assemblyImp()->cellWithPath(path))
      cell = found->id();
  // 0 covers both an assembly that would not open and a path that leads to no cell; the message
  // quotes the text as typed.
  if (cell == 0) {
    kyedRefuseAnswer("The grid assembly has no cell \"" + text + "\".");
    return;
  }
  auto anchor = std::make_unique<QorDbAnchorEntToGridAssembly>();
  anchor->setReferenceId(assembly);
  anchor->setCellId(cell);
  attachAnchor(object, std::move(anchor), "grid assembly's cell");
}

/// The division of the nesting level (0 the outer grid, 1 the grid in its
/// cells) of the assembly's own definition, or of its style's when it
/// follows it; 0 when there is none.
std::uint16_t divisionOfLevel(const QorDbGridAssembly& assembly, int level)
{
  const QorGeGridAssemblyDef* definition = assembly.gridDefinition();
  // Declared outside the if so that the style stays open until the function returns: definition
  // may point into it, and a guard inside the if would close it too early.
  std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>> style;
  if (!definition)
    if (const auto& opened = style.emplace(assembly.styleId(), KyDbOpenMode::eForRead); opened)
      definition = opened->gridDefinition();
  // Gives null when there is no definition or when it is of another class, and both end in
  // division 0.
  const QorGeNestedGridDef* grid = QorGeNestedGridDef::cast(definition);
  if (grid && level == 1) {
    // Level 1 follows only the default cell assignment, so a grid nested through another
    // assignment is not found here.
    const QorGeNgCellAssignment* cell = grid->defaultCellAssignment();
    grid = cell ? cell->nestedGrid() : nullptr;
  }
  return grid ? grid->divisionId() : 0;
}

/// Begins the grid edit of a picked assembly at a level, or ends the running one.
void editGridAssembly()
{
  const KyDbObjectId assembly = pickAssembly();
  if (assembly.isNull())
    return;
  // The same command begins and ends an edit, so a running editor is looked for first, and finding
  // one skips the level question.
  if (KyDbObjectId running; qorGetInplaceEditorForObject(assembly, running)) {
    static const char* const kEnds[] = {"End", "Cancel"};
    const int end = askKeyword("\nGrid edit [End/Cancel] <End>: ", "End Cancel", kEnds, 2, 0);
    // A cancelled prompt gives -1 and leaves the edit running. The message is printed only when
    // ending it succeeded.
    if (end >= 0 && qorEndInplaceEdit(assembly, end == 0))
      kyutPrintf(end == 0 ? "\nThe grid edit is saved." : "\nThe grid edit is discarded.");
    return;
  }
  int level = 0;
  // Negative levels are refused by the prompt; levels above 1 pass it and are turned into division
  // 0 below.
  kyedInitGet(kKyEdNoNegative, nullptr);
  if (const int result = kyedGetInt("\nLevel [0/1] <0>: ", level);
      result != kKyEdNormal && result != kKyEdNone)
    return;
  auto editor = std::make_unique<QorDbGridAssemblyGridEditor>();
  {
    KyDbOpenGuard<QorDbGridAssembly> opened(assembly, KyDbOpenMode::eForRead);
    // Division 0 also stands for an assembly that did not open, so after the return below the
    // guard is known to hold one.
    const std::uint16_t division = opened && level <= 1 ? divisionOfLevel(*opened, level) : 0;
    if (division == 0) {
      kyutPrintf("\nThe grid assembly has no division at level %d.", level);
      return;
    }
    editor->setDivisionId(division);
    // The edit covers the whole assembly: X from 0 to its length and Y from 0 to its height, both
    // measured from its own origin.
    editor->setExtents({0.0, 0.0, opened->length(), opened->height()});
    editor->editor()->setEditedObjectId(assembly);
  }
  // The editor is handed over here. A null id means the edit did not begin, and nothing is printed
  // in that case.
  if (!qorBeginInplaceEdit(assembly, std::move(editor)).isNull())
    kyutPrintf("\nThe grid edit of level %d has begun: GRIP the assembly %s.", level,
               assembly.handle().text().c_str());
}

/// True for a closed polyline; says why otherwise.
bool isClosedOutline(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForRead);
  // An object that is not a polyline fails to open and gets the same message as an open polyline.
  if (polyline && polyline->isClosed())
    return true;
  kyutPrintf("\nOnly closed polylines bound a grid.");
  return false;
}

/// Gives a picked 2d grid a picked closed polyline as boundary and others as holes.
void clipLayoutGrid2d()
{
  const KyDbObjectId grid = pickLayoutObject("\nSelect the 2d layout grid: ");
  if (grid.isNull())
    return;
  // This first opening only checks the class. The guard ends with the if, so the grid is not held
  // while the polylines are picked.
  if (KyDbOpenGuard<QorDbLayoutGrid2d> opened(grid, KyDbOpenMode::eForRead); !opened) {
    kyutPrintf("\nThat object is no 2d layout grid.");
    return;
  }
  const KyDbObjectId boundary = pickLayoutObject("\nSelect the boundary polyline: ");
  if (boundary.isNull() || !isClosedOutline(boundary))
    return;
  std::vector<KyDbObjectId> holes;
  // The loop ends at the first empty pick, whether by Enter or by a miss. A polyline that is not
  // closed ends the whole command, with the grid still unchanged because it is written only after
  // all picks.
  for (KyDbObjectId hole; !(hole = pickLayoutObject("\nSelect a hole polyline <done>: ")).isNull();) {
    if (!isClosedOutline(hole))
      return;
    holes.push_back(hole);
  }
  KyDbOpenGuard<QorDbLayoutGrid2d> opened(grid, KyDbOpenMode::eForWrite);
  if (!opened)
    return;
  // The boundary goes in before the holes. Once a step fails, es keeps that status, the remaining
  // holes are not tried, and the message gives the first reason.
  Kymo::ErrorStatus es = opened->setBoundary(boundary);
  for (const KyDbObjectId hole : holes)
    if (es == Kymo::eOk)
      es = opened->addHole(hole);
  if (es != Kymo::eOk) {
    kyutPrintf("\nThe grid could not take that outline: %s.", kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\nThe grid is bounded, with %s.", kyutCounted(opened->holeCount(), "hole").c_str());
}

/// A bay size (an angle in degrees for `angle`) and a count of bays laid
/// out as a repeat on the axis; false when cancelled.
bool askAxis(QorGeGridUV& grid, int axis, const char* name, bool angle)
{
  // An angular axis holds radians but is asked in degrees, so the default is converted for the
  // prompt and the answer converted back before it is stored.
  double bay = angle ? qorRadiansToDegrees(grid.axis(axis).baySize) : grid.axis(axis).baySize;
  const std::string label = std::string(name) + (angle ? " bay angle" : " bay size");
  if (!askDistance(label.c_str(), bay, kKyEdNoZero | kKyEdNoNegative))
    return false;
  int count = 1;
  kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
  const std::string prompt = "\nNumber of " + std::string(name) + " bays <1>: ";
  const int result = kyedGetInt(prompt.c_str(), count);
  if (result != kKyEdNormal && result != kKyEdNone)
    return false;
  // Has to come before the length is worked out: 30 degrees times 3 bays must be stored as about
  // 1.571 radians and not as 90.
  if (angle)
    bay = qorDegreesToRadians(bay);
  grid.setLayoutType(axis, 1);
  // Both offsets are zeroed so that the bays fill the axis exactly: a bay of 5 and a count of 4
  // give a length of 20.
  grid.setStartOffset(axis, 0.0);
  grid.setEndOffset(axis, 0.0);
  grid.setBaySize(axis, bay);
  // A length the grid refuses also gives false, which callers treat like a cancelled prompt.
  return grid.setLength(axis, bay * count) == Kymo::eOk;
}

/// Asks the location, puts the grid into the current space and reports its places.
template <class Grid> void placeGrid(std::unique_ptr<Grid> grid, const KyGePoint3d& location)
{
  grid->setObjectDefaults(qorWorkingDatabase());
  qorApplyDefaultLayerKey(grid.get());
  // Set before the grid is handed over, since the pointer is empty after the move.
  grid->setLocation(location);
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(grid), id); es != Kymo::eOk) {
    kyutPrintf("\nThe layout grid could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  // Reopened by id to list what was really laid out. If it does not open, the grid is still in the
  // drawing and only the report is left out.
  KyDbOpenGuard<Grid> added(id, KyDbOpenMode::eForRead);
  if (!added)
    return;
  std::vector<std::uint32_t> nodes, cells, volumes;
  added->getNodeIds(nodes);
  added->getCellIds(cells);
  // Decided at compile time, so the call for volumes is compiled for the 3d grid only and the 2d
  // grid need not offer it.
  if constexpr (std::is_same_v<Grid, QorDbLayoutGrid3d>) {
    added->getVolumeIds(volumes);
    kyutPrintf("\nLayout grid %s added with %s, %s and %s.", id.handle().text().c_str(),
               countedIds(nodes, "node").c_str(), countedIds(cells, "cell").c_str(),
               countedIds(volumes, "volume").c_str());
  } else {
    kyutPrintf("\nLayout grid %s added with %s and %s.", id.handle().text().c_str(),
               countedIds(nodes, "node").c_str(), countedIds(cells, "cell").c_str());
  }
}

/// Line segments picked as pairs of points, relative to the grid's location,
/// until Enter; false when cancelled or when none was given.
bool askCustomSegments(QorGeCustomGrid& grid, const KyGePoint3d& location)
{
  for (;;) {
    KyGePoint3d start, end;
    const int first = kyedGetPoint(nullptr, "\nSegment start <done>: ", start);
    // Enter finishes the list, but counts as success only when at least one segment was added.
    if (first == kKyEdNone)
      return grid.segmentCount() > 0;
    // Enter at the second point counts as a cancel too. Segments already added are lost with the
    // grid, which the caller still owns.
    if (first != kKyEdNormal || kyedGetPoint(&start, "\nSegment end: ", end) != kKyEdNormal)
      return false;
    // Segments are stored relative to the location and flattened to X and Y: with the location at
    // (10, 10), points (12, 10) and (12, 15) become (2, 0) and (2, 5).
    const KyGeVector3d a = start - location, b = end - location;
    if (a.isEqualTo(b)) {
      // Equal points do not end the command; the loop asks for the start of the same segment
      // again.
      kyutPrintf("\nA segment needs two different points.");
      continue;
    }
    grid.addSegment(std::make_unique<QorGeCustomGridSegment>(
        std::make_unique<KyGeLineSeg2d>(KyGePoint2d(a.x, a.y), KyGePoint2d(b.x, b.y))));
  }
}

void addLayoutGrid2d()
{
  static const char* const kShapes[] = {"Rectangular", "Radial", "Custom"};
  const int picked =
      askKeyword("\nShape [Rectangular/Radial/Custom] <Rectangular>: ", "Rectangular Radial Custom",
                 kShapes, 3, 0);
  if (picked < 0)
    return;
  // Rectangular and radial use their index, 0 and 1, as the shape, while custom has a constant of
  // its own that the index must not be taken for.
  const int shape = picked == 2 ? QorImpLayoutGrid2d::kCustom : picked;
  KyGePoint3d location;
  if (kyedGetPoint(nullptr, "\nLocation: ", location) != kKyEdNormal)
    return;
  auto grid = std::make_unique<QorDbLayoutGrid2d>();
  // The shape has to be set first, because it decides whether the grid then offers a custom grid
  // or the U and V axes.
  qorSetLayoutGrid2dShape(grid.get(), shape);
  if (QorGeCustomGrid* custom = grid->customGrid()) {
    if (!askCustomSegments(*custom, location))
      return;
    // The segments went straight into the custom grid, so the layout is brought up to date here,
    // before placeGrid() counts the nodes and cells.
    grid->gridImp()->updateGrid();
    placeGrid(std::move(grid), location);
    return;
  }
  QorGeGridUV& uv = *grid->gridUV();
  // Only a radial grid, shape 1, takes its V bay as an angle; U is a length in both shapes.
  if (!askAxis(uv, QorGeGridUV::kU, "U", false) || !askAxis(uv, QorGeGridUV::kV, "V", shape == 1))
    return;
  // A grid made from nothing takes two layouts to reach its V lines.
  uv.update();
  uv.update();
  placeGrid(std::move(grid), location);
}

void addLayoutGrid3d()
{
  KyGePoint3d location;
  if (kyedGetPoint(nullptr, "\nLocation: ", location) != kKyEdNormal)
    return;
  auto grid = std::make_unique<QorDbLayoutGrid3d>();
  QorGeGridUVW& uvw = *grid->grid();
  // The axis number serves both as the argument and to choose the letter in the prompts, so U must
  // be 0 and V must be 1. A cancel on one axis drops the whole grid.
  for (const int axis : {QorGeGridUV::kU, QorGeGridUV::kV, QorGeGridUV::kW})
    if (!askAxis(uvw, axis, axis == 0 ? "U" : axis == 1 ? "V" : "W", false))
      return;
  // Laid out twice, as the 2d grid is, before its nodes, cells and volumes are counted.
  uvw.update();
  uvw.update();
  placeGrid(std::move(grid), location);
}

} // namespace

// Each command is registered first and then given its help under the same name, so a renamed
// command needs both calls changed. The prompt texts in the help are separate copies and have to
// be kept in step with the functions above by hand.
void qorAddLayoutCommands()
{
  kyedRegCmds()->addCommand(kLayoutCommandGroup, "QorLayoutCurveAdd", "QorLayoutCurveAdd", 0, addLayoutCurve);
  kyedSetCommandHelp("QorLayoutCurveAdd",
                     "Lays out nodes along a picked curve: by hand, at a spacing or evenly "
                     "between two offsets; they move with the curve.",
                     "Select the curve to lay nodes out on:\nMode [Manual/Repeat/SpaceEvenly] "
                     "<SpaceEvenly>:\nStart offset <0>:\nEnd offset <0>:\nSpacing <0>: "
                     "(Repeat)\nNumber of nodes <3>: (the others)");
  kyedRegCmds()->addCommand(kLayoutCommandGroup, "QorAnchorToCurve", "QorAnchorToCurve", 0, anchorToCurve);
  kyedSetCommandHelp("QorAnchorToCurve",
                     "Anchors a building object to a picked curve at a distance along it; the "
                     "object then moves with the curve.",
                     "Select the object to anchor:\nSelect the curve:\nOffset along the curve "
                     "<0>:\nJustification [Middle/Start/End] <Start>:");
  kyedRegCmds()->addCommand(kLayoutCommandGroup, "QorAnchorToLayout", "QorAnchorToLayout", 0, anchorToLayout);
  kyedSetCommandHelp("QorAnchorToLayout",
                     "Anchors a building object to the node, cell or volume of a layout grid or "
                     "curve nearest to a point; a cell or volume can size it less a margin. The "
                     "object follows the place and goes when the place does.",
                     "Select the object to anchor:\nSelect the layout grid or curve:\nAnchor to "
                     "[Node/Cell/Volume] <Cell>:\nPoint in or at the place:\nResize to the place "
                     "[Yes/No] <Yes>: (Cell, Volume)\nMargin <0>:");
  kyedRegCmds()->addCommand(kLayoutCommandGroup, "QorAnchorLeaderToNode", "QorAnchorLeaderToNode", 0,
                            anchorLeaderToNode);
  kyedSetCommandHelp("QorAnchorLeaderToNode",
                     "Anchors a building object to the end of a leader from the node of a layout "
                     "grid or curve nearest to a point: a first extension, then a second one, "
                     "turned by the leader angle in the node's plane. The leader is drawn up to "
                     "the object and its bend grips edit it.",
                     "Select the object to anchor:\nSelect the layout grid or curve:\nPoint at "
                     "the node:\nLeader angle <0>:\nFirst extension:\nSecond extension:");
  kyedRegCmds()->addCommand(kLayoutCommandGroup, "QorAnchorToGridCell", "QorAnchorToGridCell", 0,
                            anchorToGridCell);
  kyedSetCommandHelp("QorAnchorToGridCell",
                     "Anchors a building object to the cell of a grid assembly named by its index "
                     "path; the object follows the cell and goes when the cell does.",
                     "Select the object to anchor:\nSelect the grid assembly:\nCell index path "
                     "(as 0.1.0):");
  // A single registration serves for beginning, saving and discarding, because editGridAssembly()
  // decides by whether an editor is running.
  kyedRegCmds()->addCommand(kLayoutCommandGroup, "QorGridAssemblyEdit", "QorGridAssemblyEdit", 0,
                            editGridAssembly);
  kyedSetCommandHelp("QorGridAssemblyEdit",
                     "Begins the in-place edit of the division of a grid assembly's outer grid "
                     "(level 0) or of the grid in its cells (level 1); run on an assembly under "
                     "edit it saves the edited division back or discards it.",
                     "Select the grid assembly:\nLevel [0/1] <0>:\nGrid edit [End/Cancel] "
                     "<End>: (while editing)");
  kyedRegCmds()->addCommand(kLayoutCommandGroup, "QorLayoutGrid2dAdd", "QorLayoutGrid2dAdd", 0, addLayoutGrid2d);
  kyedSetCommandHelp("QorLayoutGrid2dAdd",
                     "Places a 2d layout grid whose nodes and cells objects can be anchored to: "
                     "repeated bays, rectangular or radial, or custom line segments whose "
                     "crossings give the nodes and whose enclosed regions give the cells.",
                     "Shape [Rectangular/Radial/Custom] <Rectangular>:\nLocation:\nU bay size, "
                     "Number of U bays <1>:\nV bay size (Radial: V bay angle), Number of V bays "
                     "<1>:\nSegment start <done>:, Segment end: (Custom, repeated)");
  kyedRegCmds()->addCommand(kLayoutCommandGroup, "QorLayoutGrid2dClip", "QorLayoutGrid2dClip", 0,
                            clipLayoutGrid2d);
  kyedSetCommandHelp("QorLayoutGrid2dClip",
                     "Bounds a 2d layout grid by a closed polyline and cuts holes out of it by "
                     "others; the grid draws only inside the boundary and outside the holes.",
                     "Select the 2d layout grid:\nSelect the boundary polyline:\nSelect a hole "
                     "polyline <done>: (repeated)");
  kyedRegCmds()->addCommand(kLayoutCommandGroup, "QorLayoutGrid3dAdd", "QorLayoutGrid3dAdd", 0, addLayoutGrid3d);
  kyedSetCommandHelp("QorLayoutGrid3dAdd",
                     "Places a 3d layout grid of repeated bays with nodes, cells and volumes.",
                     "Location:\nU, V and W bay size, Number of bays <1>:");
}

void qorRemoveLayoutCommands()
{
  // Takes away all the commands at once, which works because each was added under this same group
  // name; a command added under another group would stay behind.
  kyedRegCmds()->removeGroup(kLayoutCommandGroup);
}
