// QorEdifexSectionCommands.cpp - QorEdifexSectionLineAdd, QorEdifexElevationLineAdd
// and QorEdifexSectionGenerate: a section line along picked points, an
// elevation line between two, and a 2d or 3d result of either cutting the
// selected objects.
#include "QorEdifexSectionCommands.h"

#include <memory>
#include <string>
#include <vector>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyGePlane.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorEntToLayout.h"
#include "QorDbBdgSection.h"
#include "QorDbBdgSectionLine.h"
#include "QorDbDispRepMvBlockRef.h"
#include "QorDbMvBlockDef.h"
#include "QorDbMvBlockRef.h"
#include "QorDispRepMgr.h"
#include "QorLayers.h"
#include "QorMassElemOpsCommand.h"
#include "QorSpaces.h"

namespace {

// Three commands share this code: two add a section line or an elevation line to the current
// space, and one generates a section from such a line. Both line commands collect their input
// first and then go through addBdgLine, which sets the common values, the path and the depth
// before it appends. A section line also gets two labels anchored to it by object id, so it must
// be in the drawing before they are made. The labels' block and definition are looked up by name
// and built only when missing.
constexpr const char* kSectionGroup = "QOR_EDIFEX_SECTIONS";

std::string sectionShown(double value)
{
  std::string shown;
  kydbRToS(value, -1, -1, shown);
  return shown;
}

/// A length above zero, Enter keeping the default; false when cancelled.
bool askSectionLength(const char* name, double& value)
{
  const std::string prompt = "\n" + std::string(name) + " <" + sectionShown(value) + ">: ";
  // Zero and negative lengths are turned away at the prompt itself, so callers do no range check
  // of their own.
  kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
  // The prompt writes into a copy, so a cancelled prompt leaves the caller's value untouched.
  double answer = value;
  const int result = kyedGetDist(nullptr, prompt.c_str(), answer);
  if (result == kKyEdNone)
    return true;
  if (result != kKyEdNormal)
    return false;
  value = answer;
  return true;
}

/// Points up to Enter, flat at the first one's elevation; false when cancelled
/// or ended before a second point.
bool askSectionPoints(std::vector<KyGePoint3d>& points)
{
  for (;;) {
    const std::string prompt =
        points.empty() ? "\nFirst point: " : "\nNext point or Enter to end: ";
    KyGePoint3d point;
    const int result =
        kyedGetPoint(points.empty() ? nullptr : &points.back(), prompt.c_str(), point);
    // Enter ends the path only from the second point on. With one point it prints the message
    // below and then fails the kKyEdNormal test, since kKyEdNone is not a point; with none it
    // leaves silently.
    if (result == kKyEdNone && points.size() >= 2)
      return true;
    if (result == kKyEdNone && !points.empty())
      kyutPrintf("\nA section line needs two points or more; none was added.");
    if (result != kKyEdNormal)
      return false;
    // Flattening keeps the path in the horizontal plane that addBdgLine lays through the first
    // point: after a first point at z 100, one picked at z 250 is stored at z 100.
    if (!points.empty())
      point.z = points.front().z;
    points.push_back(point);
  }
}

constexpr const char* kSectionLabelBlock = "QorSectionLabel";
constexpr const char* kSectionLabelDefinition = "Section Label";

bool isImperialDrawing(const KyDbDatabase* db)
{
  // Inch and foot drawings (units 1 and 2).
  const int units = db ? db->insunits() : 0;
  return units == 1 || units == 2;
}

/// The label block: a circle round the label's place with a head over it.
KyDbObjectId sectionLabelBlock(KyDbDatabase* db)
{
  // The inner scope closes the block table before the new record is opened for write. An existing
  // block of this name is returned as it stands, so changes to the shape below don't reach
  // drawings that already hold it.
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbBlockTable> table(db->blockTableId(), KyDbOpenMode::eForWrite);
    if (!table)
      return {};
    if (table->getAt(kSectionLabelBlock, id) == Kymo::eOk)
      return id;
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName(kSectionLabelBlock);
    if (table->add(std::move(block), id) != Kymo::eOk)
      return {};
  }
  KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForWrite);
  std::vector<std::unique_ptr<KyDbEntity>> parts;
  parts.push_back(std::make_unique<KyDbCircle>(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, 2.0));
  // The first two lines run from (-3, 0) and (3, 0) up to the tip at (0, 3); the other two close
  // the gap between those feet and the circle of radius 2. The block is thus 6 units wide before
  // scaling, which the offsets in addSectionLabels count on.
  for (const auto& [from, to] : {std::pair{KyGePoint3d(-3, 0, 0), KyGePoint3d(0, 3, 0)},
                                 std::pair{KyGePoint3d(3, 0, 0), KyGePoint3d(0, 3, 0)},
                                 std::pair{KyGePoint3d(3, 0, 0), KyGePoint3d(2, 0, 0)},
                                 std::pair{KyGePoint3d(-3, 0, 0), KyGePoint3d(-2, 0, 0)}})
    parts.push_back(std::make_unique<KyDbLine>(from, to));
  for (auto& part : parts) {
    part->setDatabaseDefaults(db);
    KyDbObjectId partId;
    block->appendKyDbEntity(partId, std::move(part));
  }
  return id;
}

/// The multi-view definition that shows the label block in plan (views
/// along Z and slanted ones); made with its block when missing.
KyDbObjectId sectionLabelDefinition(KyDbDatabase* db)
{
  QorDictMvBlockDef definitions(db);
  KyDbObjectId id;
  if (!definitions.isValid())
    return {};
  if (definitions.getAt(kSectionLabelDefinition, id) == Kymo::eOk)
    return id;
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(db) : nullptr;
  KyDbObjectId repId;
  // The block must exist first, because the view definition refers to it by id.
  const KyDbObjectId block = sectionLabelBlock(db);
  if (!manager || block.isNull() ||
      manager->getDispRepId(QorDbDispRepMvBlockRef::desc(), repId) != Kymo::eOk)
    return {};
  // Built from the inside out: the view goes into the display representation part, the part into
  // the definition, and the definition into the dictionary. Each is moved into its owner, so it
  // has to be complete before that step.
  auto view = std::make_unique<QorMvBlockViewDefinition>();
  view->setBlockId(block);
  for (const int on : {int(kQorMvViewTop), int(kQorMvViewBottom), int(kQorMvViewOther)})
    view->setViewOn(on, true);
  auto part = std::make_unique<QorMvBlockDispRepDef>();
  part->setDispRepId(repId);
  part->appendViewDefinition(std::move(view));
  auto definition = std::make_unique<QorDbMvBlockDef>();
  definition->setObjectDefaults(db);
  definition->data()->appendDispRepDef(std::move(part));
  if (definitions.setAt(kSectionLabelDefinition, std::move(definition), &id) != Kymo::eOk)
    kyutPrintf("\nFailed adding new definition to table.");
  return id;
}

/// A label of the definition at the line's node, `offset` along the node's
/// axis, anchored so that it follows the line.
void addSectionLabel(KyDbObjectId lineId, KyDbObjectId definition, int node, double offset,
                     double scale)
{
  auto anchor = std::make_unique<QorDbAnchorEntToLayoutNode>();
  // The anchor is tried before a label exists, so a refused line or node leaves nothing behind.
  if (anchor->setLayoutTool(lineId) != Kymo::eOk || anchor->setNodeIndex(node) != Kymo::eOk)
    return;
  // The offset is given in block units and grows with the label: -3 at a scale of 300 is 900
  // drawing units back along the node's axis.
  anchor->setOffset(KyGeVector3d(offset * scale, 0, 0));
  auto label = std::make_unique<QorDbMvBlockRef>();
  label->setDatabaseDefaults(qorWorkingDatabase());
  // A label is still added when no definition could be had; it just has none set.
  if (!definition.isNull())
    label->setDefinitionId(definition);
  label->setScale(KyGeScale3d(scale, scale, scale));
  qorApplyLayerKey(label.get(), "ANNSXOBJ");
  // Anchoring comes before appending, so a label whose anchor is refused is discarded and never
  // reaches the drawing.
  if (label->setAnchor(std::move(anchor)) != Kymo::eOk)
    return;
  KyDbObjectId id;
  if (qorAppendToCurrentSpace(std::move(label), id) != Kymo::eOk)
    return;
  // The append took ownership of the label, so it is reached again through its id to have its
  // coordinate system updated from the anchor.
  KyDbOpenGuard<QorDbGeo> placed(id, KyDbOpenMode::eForWrite);
  if (placed)
    placed->updateEcs(true);
}

/// A label at each end of the section line, outside it.
void addSectionLabels(KyDbObjectId lineId)
{
  KyDbDatabase* db = qorWorkingDatabase();
  const KyDbObjectId definition = sectionLabelDefinition(db);
  // The labels' size: an eighth of an inch at a scale of 96, or 300 mm.
  const double scale = isImperialDrawing(db) ? 0.125 * 96.0 : 300.0;
  // Three units is half the block's width, so the label's near foot meets the node instead of
  // overlapping the line.
  addSectionLabel(lineId, definition, 1, -3.0, scale);
  addSectionLabel(lineId, definition, 2, 3.0, scale);
}

// Serves a section line twice: as its height and as the depth offered at the prompt.
double defaultBdgLength()
{
  return isImperialDrawing(qorWorkingDatabase()) ? 240.0 : QorBdgLineDefaults::kHeight;
}

/// Appends the line with its path, both sides `length` deep; a refused path
/// leaves no line (the null id).
KyDbObjectId addBdgLine(std::unique_ptr<QorDbBdgSectionLine> line,
                        const std::vector<KyGePoint3d>& points, double height, double length,
                        const char* what)
{
  // The drawing's defaults first: they are a clip volume's, which the line's own values replace.
  line->setObjectDefaults(qorWorkingDatabase());
  qorApplyDefaultLayerKey(line.get());
  line->setHeight(height);
  line->setLowerExtension(QorBdgLineDefaults::kLowerExtension);
  line->setLength1(length);
  line->setLength2(length);
  line->setAngle1(QorBdgLineDefaults::kSideAngle);
  line->setAngle2(QorBdgLineDefaults::kSideAngle);
  line->setUseModelExtents(true);
  // The path is set while the line is still owned here, so a refusal destroys it on return and the
  // drawing stays unchanged.
  if (line->setPath(points, KyGePlane(points.front(), KyGeVector3d::kZAxis)) != Kymo::eOk) {
    kyutPrintf("\nThe %s needs two points or more, no two of them equal; none was added.", what);
    return {};
  }
  // Read before the move below, after which the pointer is empty.
  const double deep = line->length1();
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(line), id); es != Kymo::eOk) {
    kyutPrintf("\nThe %s could not be added: %s.", what, kymoErrorStatusWords(es));
    return {};
  }
  // The capital is made by ASCII arithmetic, so `what` must start with a lowercase letter:
  // "section line" is shown as "Section line".
  kyutPrintf("\n%c%s %s added, %s deep.", what[0] - 'a' + 'A', what + 1, id.handle().text().c_str(),
             sectionShown(deep).c_str());
  return id;
}

void addSectionLine()
{
  std::vector<KyGePoint3d> points;
  if (!askSectionPoints(points))
    return;
  double length = defaultBdgLength();
  if (!askSectionLength("Length", length))
    return;
  // The typed length sets only the depth of both sides; the height stays at the drawing's default.
  const KyDbObjectId id = addBdgLine(std::make_unique<QorDbBdgSectionLine>(), points,
                                     defaultBdgLength(), length, "section line");
  if (!id.isNull())
    addSectionLabels(id);
}

void addElevationLine()
{
  KyGePoint3d first, second;
  if (kyedGetPoint(nullptr, "\nFirst point: ", first) != kKyEdNormal ||
      kyedGetPoint(&first, "\nSecond point: ", second) != kKyEdNormal)
    return;
  // Levelled before measuring, so the default depth is the plan distance: (0, 0, 0) and (3000,
  // 4000, 500) give 5000.
  second.z = first.z;
  double length = first.distanceTo(second);
  if (!askSectionLength("Length", length))
    return;
  // Unlike a section line, an elevation line gets no labels, and its height is kHeight in imperial
  // drawings too.
  addBdgLine(std::make_unique<QorDbBdgElevLine>(), {first, second}, QorBdgLineDefaults::kHeight,
             length, "elevation line");
}

KyDbObjectId pickBdgLine()
{
  ads_name picked{};
  double at[3] = {};
  KyDbObjectId id;
  if (kyedEntSel("\nSelect a section or elevation line: ", picked, at) != kKyEdNormal ||
      kydbGetObjectId(id, picked) != Kymo::eOk)
    return {};
  QorDbBdgSectionLine* line = nullptr;
  // Opening serves as the type test. Elevation lines pass as well, since their class derives from
  // the section line's.
  if (QorDbBdgSectionLine::open(line, id, KyDbOpenMode::eForRead) != Kymo::eOk) {
    kyutPrintf("\nThat is no section or elevation line.");
    return {};
  }
  // A raw pointer has no guard to close it, and the generating step needs only the id.
  line->close();
  return id;
}

void generateSection()
{
  const KyDbObjectId lineId = pickBdgLine();
  if (lineId.isNull())
    return;
  // Everything is asked before anything is made, so leaving at a prompt changes nothing in the
  // drawing.
  const std::vector<KyDbObjectId> picked = qorPickObjects("\nSelect objects: ");
  if (picked.empty()) {
    kyutPrintf("\nNo objects selected; nothing was generated.");
    return;
  }
  KyGePoint3d at;
  if (kyedGetPoint(nullptr, "\nPlacement point: ", at) != kKyEdNormal)
    return;
  kyedInitGet(0, "2d 3d");
  std::string kind;
  const int result = kyedGetKword("\nResult [2d/3d] <2d>: ", kind);
  if (result != kKyEdNone && result != kKyEdNormal)
    return;
  // Enter leaves the word empty, which selects 2d; only "3d" selects the other kind.
  const QorBdgSectionKind made = kind == "3d" ? QorBdgSectionKind::k3d : QorBdgSectionKind::k2d;
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorGenerateBdgSection(lineId, picked, at, made, id);
      es != Kymo::eOk) {
    kyutPrintf("\nNo section was generated: %s.", kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\n%s section %s generated from %s.", made == QorBdgSectionKind::k3d ? "3d" : "2d",
             id.handle().text().c_str(),
             kyutCounted(static_cast<long long>(picked.size()), "object").c_str());
}

} // namespace

void qorAddEdifexSectionCommands()
{
  kyedRegCmds()->addCommand(kSectionGroup, "QorEdifexSectionLineAdd", "QorEdifexSectionLineAdd", 0,
                            addSectionLine);
  kyedSetCommandHelp("QorEdifexSectionLineAdd",
                     "Adds a building section line along the picked points, both sides as deep "
                     "as the length. A stand-in until the section line commands come.",
                     "First point:\nNext point or Enter to end:\nLength <default>:");
  kyedRegCmds()->addCommand(kSectionGroup, "QorEdifexElevationLineAdd", "QorEdifexElevationLineAdd",
                            0, addElevationLine);
  kyedSetCommandHelp("QorEdifexElevationLineAdd",
                     "Adds a building elevation line between two points, both sides as deep as "
                     "the length. A stand-in until the elevation line commands come.",
                     "First point:\nSecond point:\nLength <distance between the points>:");
  kyedRegCmds()->addCommand(kSectionGroup, "QorEdifexSectionGenerate", "QorEdifexSectionGenerate",
                            0, generateSection);
  kyedSetCommandHelp("QorEdifexSectionGenerate",
                     "Generates a 2d or 3d building section of the selected objects from a "
                     "section or elevation line, placed at a point. A stand-in until the section "
                     "line commands come.",
                     "Select a section or elevation line:\nSelect objects:\nPlacement "
                     "point:\nResult [2d/3d] <2d>:");
}

void qorRemoveEdifexSectionCommands()
{
  // One call takes out all three commands, because they were registered under the same group name;
  // a command added under another group would stay behind.
  kyedRegCmds()->removeGroup(kSectionGroup);
}
