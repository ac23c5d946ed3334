// QorEdifexSectionCommands.cpp - QorEdifexSectionLineAdd, -Convert,
// QorEdifexElevationLineAdd, QorEdifexSectionGenerate and the live section
// switches: a section line along picked points or a polyline, an elevation
// line between two points, each with its labels, a 2d or 3d result of either
// cutting the selected objects, and lines listed to cut the model live.
#include "QorEdifexSectionCommands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyDbTransactionManager.h"
#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyGePlane.h"
#include "QorCoreServices.h"
#include "QorDb2dSection.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbAnchorEntToLayout.h"
#include "QorDbBdgSection.h"
#include "QorDbBdgSectionLine.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepMvBlockRef.h"
#include "QorDbDispRepSet.h"
#include "QorDbMvBlockDef.h"
#include "QorDbMvBlockRef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepMgr.h"
#include "QorEdifexCoreApp.h"
#include "QorLayers.h"
#include "QorMassElemOpsCommand.h"
#include "QorObjRelGraph.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"

namespace {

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
  kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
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
    if (result == kKyEdNone && points.size() >= 2)
      return true;
    if (result == kKyEdNone && !points.empty())
      kyutPrintf("\nA section line needs two points or more; none was added.");
    if (result != kKyEdNormal)
      return false;
    if (!points.empty())
      point.z = points.front().z;
    points.push_back(point);
  }
}

/// A part on layer 0 by block, so that a label shows in its own layer's
/// colour and linetype.
void addBdgLabelPart(KyDbBlockTableRecord& block, std::unique_ptr<KyDbEntity> part,
                     KyDbDatabase* db)
{
  part->setLayer(db->layerZero());
  part->setLinetype(db->byBlockLinetype());
  part->setColorIndex(0);
  KyDbObjectId id;
  block.appendKyDbEntity(id, std::move(part));
}

/// A circle round the label's place with a head over it, and the label's
/// text, an attribute each label fills in.
void fillBdgLabelBlock(KyDbBlockTableRecord& block, KyDbDatabase* db)
{
  addBdgLabelPart(
      block, std::make_unique<KyDbCircle>(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, 2.0), db);
  for (const auto& [from, to] : {std::pair{KyGePoint3d(-3, 0, 0), KyGePoint3d(0, 3, 0)},
                                 std::pair{KyGePoint3d(3, 0, 0), KyGePoint3d(0, 3, 0)},
                                 std::pair{KyGePoint3d(3, 0, 0), KyGePoint3d(2, 0, 0)},
                                 std::pair{KyGePoint3d(-3, 0, 0), KyGePoint3d(-2, 0, 0)}})
    addBdgLabelPart(block, std::make_unique<KyDbLine>(from, to), db);
  // No text style of its own: the label's text takes the drawing's standard one.
  auto text = std::make_unique<KyDbAttributeDefinition>();
  text->setTag("LABEL");
  text->setPrompt("HHH");
  text->setTextString("XX");
  text->setHeight(1.0);
  text->setHorizontalMode(KyDbText::kTextMid);
  text->setInvisible(false);
  addBdgLabelPart(block, std::move(text), db);
}

/// The label block, emptied when it exists, as a definition made anew shows
/// what the block holds; null when it can't be stored.
KyDbObjectId bdgLabelBlock(KyDbDatabase* db, const char* name)
{
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbBlockTable> table(db->blockTableId(), KyDbOpenMode::eForWrite);
    if (!table)
      return {};
    if (table->getAt(name, id) != Kymo::eOk) {
      auto block = std::make_unique<KyDbBlockTableRecord>();
      block->setName(name);
      if (table->add(std::move(block), id) != Kymo::eOk)
        return {};
    }
  }
  KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForWrite);
  if (!block)
    return {};
  for (KyDbIdIterator it = block->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> old(it.objectId(), KyDbOpenMode::eForWrite);
    if (old)
      old->erase();
  }
  fillBdgLabelBlock(*block, db);
  return id;
}

/// The multi-view definition of the kind that shows its label block in
/// plan (views along Z and slanted ones); made with its block when missing.
KyDbObjectId makeBdgLabelDefinition(KyDbDatabase* db, const QorBdgLabelKind& kind)
{
  QorDictMvBlockDef definitions(db);
  KyDbObjectId id;
  if (!definitions.isValid())
    return {};
  if (definitions.getAt(kind.definition, id) == Kymo::eOk)
    return id;
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(db) : nullptr;
  KyDbObjectId repId;
  const KyDbObjectId block = bdgLabelBlock(db, kind.block);
  if (!manager || block.isNull() ||
      manager->getDispRepId(QorDbDispRepMvBlockRef::desc(), repId) != Kymo::eOk)
    return {};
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
  if (definitions.setAt(kind.definition, std::move(definition), &id) != Kymo::eOk)
    kyutPrintf("\nFailed adding new definition to table.");
  return id;
}

/// Whether the user keeps the old rule of multi-view block labels, which
/// scales every label by the annotation size; off (and stored so) when missing.
bool usesLegacyLabelScaling(KyDbDatabase* db)
{
  QorEdifexCoreApp* app = qorEdifexCoreApp();
  if (!app)
    return false;
  const QorRegDefsUser preferences(db, app, "Preferences", "QorCore40");
  constexpr const char* kName = "UseLegacyMvBlockScaling";
  const int missing = -1;
  const int value = preferences.getInt(kName, missing);
  if (value == missing)
    preferences.setInt(kName, 0);
  return value != missing && value != 0;
}

/// A label of the kind's definition at the scale, in the current space,
/// placed by its anchor.
void appendBdgLabel(std::unique_ptr<QorDbAnchor> anchor, const QorBdgLabelKind& kind,
                    KyDbObjectId definition, double scale)
{
  auto label = std::make_unique<QorDbMvBlockRef>();
  label->setDatabaseDefaults(qorWorkingDatabase());
  if (!definition.isNull())
    label->setDefinitionId(definition);
  label->setScale(KyGeScale3d(scale, scale, scale));
  qorApplyLayerKey(label.get(), kind.layerKey);
  if (label->setAnchor(std::move(anchor)) != Kymo::eOk)
    return;
  KyDbObjectId id;
  if (qorAppendToCurrentSpace(std::move(label), id) != Kymo::eOk)
    return;
  KyDbOpenGuard<QorDbGeo> placed(id, KyDbOpenMode::eForWrite);
  if (placed)
    placed->updateEcs(true);
}

/// A section label at the line's node, `offset` labels along the node's
/// axis, turned as the node is.
void addSectionLabel(KyDbObjectId lineId, KyDbObjectId definition, int node, double offset,
                     double scale)
{
  auto anchor = std::make_unique<QorDbAnchorEntToLayoutNode>();
  if (anchor->setLayoutTool(lineId) != Kymo::eOk || anchor->setNodeIndex(node) != Kymo::eOk ||
      anchor->setUseTargetOrientation(true) != Kymo::eOk)
    return;
  anchor->setOffset(KyGeVector3d(offset * scale, 0, 0));
  appendBdgLabel(std::move(anchor), kQorSectionLabel, definition, scale);
}

/// A label at each end of the section line, outside it.
void addSectionLabels(KyDbObjectId lineId)
{
  KyDbDatabase* db = qorWorkingDatabase();
  const KyDbObjectId definition = qorBdgLabelDefinition(db, kQorSectionLabel);
  const double scale = qorBdgLabelScale(db, definition);
  addSectionLabel(lineId, definition, 1, -3.0, scale);
  addSectionLabel(lineId, definition, 2, 3.0, scale);
}

/// One label that follows the elevation line, at its middle.
void addElevationLabel(KyDbObjectId lineId)
{
  KyDbDatabase* db = qorWorkingDatabase();
  const KyDbObjectId definition = qorBdgLabelDefinition(db, kQorElevationLabel);
  const double scale = qorBdgLabelScale(db, definition);
  auto anchor = std::make_unique<QorDbAnchorEntToCurve>();
  if (anchor->setCurve(lineId) != Kymo::eOk)
    return;
  QorAnchorToCurveX& along = anchor->curveImp()->xAnchor();
  along.setBaseReference(2);
  along.setObjectJustification(0);
  along.setOffset(0.0);
  appendBdgLabel(std::move(anchor), kQorElevationLabel, definition, scale);
}

/// Where the section line command keeps the length last entered.
QorRegDefsUi sectionLineSettings()
{
  return QorRegDefsUi(qorWorkingDatabase(), qorEdifexCoreApp(), "AddBldgSectionLine");
}

/// Appends the line with its path, both sides `length` deep; a refused path
/// leaves no line (the null id).
KyDbObjectId addBdgLine(std::unique_ptr<QorDbBdgSectionLine> line,
                        const std::vector<KyGePoint3d>& points, const KyGePlane& plane,
                        double length, const char* what)
{
  // The side angles stay as a new line has them.
  KyDbDatabase* db = qorWorkingDatabase();
  line->setObjectDefaults(db);
  qorApplyDefaultLayerKey(line.get());
  const QorBdgLineSizes sizes = qorNewBdgLineSizes(db);
  line->setHeight(sizes.height);
  line->setLowerExtension(sizes.lowerExtension);
  line->setLength1(length);
  line->setLength2(length);
  line->setUseModelExtents(true);
  if (line->setPath(points, plane) != Kymo::eOk) {
    kyutPrintf("\nThe %s needs two points or more, no two of them equal; none was added.", what);
    return {};
  }
  const double deep = line->length1();
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(line), id); es != Kymo::eOk) {
    kyutPrintf("\nThe %s could not be added: %s.", what, kymoErrorStatusWords(es));
    return {};
  }
  kyutPrintf("\n%c%s %s added, %s deep.", what[0] - 'a' + 'A', what + 1, id.handle().text().c_str(),
             sectionShown(deep).c_str());
  return id;
}

/// A section line along the points in the plane with its labels, as deep as
/// the length asked for; the null id when none was made.
KyDbObjectId createSectionLine(const std::vector<KyGePoint3d>& points, const KyGePlane& plane)
{
  double length = qorLastBdgSectionLength();
  if (!askSectionLength("Length", length))
    return {};
  const KyDbObjectId id = qorAddBdgSectionLine(points, plane, length);
  if (!id.isNull())
    qorKeepBdgSectionLength(length);
  return id;
}

void addSectionLine()
{
  std::vector<KyGePoint3d> points;
  if (askSectionPoints(points))
    createSectionLine(points, KyGePlane(points.front(), KyGeVector3d::kZAxis));
}

/// The picked polyline's vertices in order, world coordinates; false when
/// none was picked or it is no polyline a section line can follow.
bool pickSectionPolyline(KyDbObjectId& id, std::vector<KyGePoint3d>& points, KyGeVector3d& normal)
{
  ads_name picked{};
  double at[3] = {};
  if (kyedEntSel("\nSelect a polyline: ", picked, at) != kKyEdNormal ||
      kydbGetObjectId(id, picked) != Kymo::eOk)
    return false;
  KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForRead);
  if (!polyline) {
    kyutPrintf("\nThat is no polyline.");
    return false;
  }
  if (!qorIsBdgSectionPolyline(*polyline)) {
    kyutPrintf("\nA section line follows an open polyline of straight segments whose ends "
               "differ; none was made.");
    return false;
  }
  for (unsigned i = 0; i < polyline->numVerts(); ++i)
    polyline->getPointAt(i, points.emplace_back());
  normal = polyline->normal();
  return true;
}

void convertToSectionLine()
{
  KyDbObjectId polylineId;
  std::vector<KyGePoint3d> points;
  KyGeVector3d normal;
  if (!pickSectionPolyline(polylineId, points, normal))
    return;
  kyedInitGet(0, "Yes No");
  std::string answer;
  const int result = kyedGetKword("\nErase the polyline? [Yes/No] <No>: ", answer);
  if (result != kKyEdNormal && result != kKyEdNone)
    return;
  // Erased only once the line stands in its place: a refused path (repeated
  // vertices) or a cancelled length leaves the polyline as it was.
  if (createSectionLine(points, KyGePlane(points.front(), normal)).isNull() || answer != "Yes")
    return;
  KyDbOpenGuard<KyDbEntity> polyline(polylineId, KyDbOpenMode::eForWrite);
  if (polyline)
    polyline->erase();
}

void addElevationLine()
{
  KyGePoint3d first, second;
  if (kyedGetPoint(nullptr, "\nFirst point: ", first) != kKyEdNormal ||
      kyedGetPoint(&first, "\nSecond point: ", second) != kKyEdNormal)
    return;
  second.z = first.z;
  // Refused before the length, whose default (the distance) would be zero.
  if (first.isEqualTo(second)) {
    kyutPrintf("\nThe elevation line's two points are the same; none was added.");
    return;
  }
  double length = first.distanceTo(second);
  if (!askSectionLength("Length", length))
    return;
  qorAddBdgElevationLine(first, second, KyGePlane(first, KyGeVector3d::kZAxis), length);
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
  if (QorDbBdgSectionLine::open(line, id, KyDbOpenMode::eForRead) != Kymo::eOk) {
    kyutPrintf("\nThat is no section or elevation line.");
    return {};
  }
  line->close();
  return id;
}

void generateSection()
{
  if (const KyDbObjectId lineId = pickBdgLine(); !lineId.isNull())
    qorAskAndGenerateBdgSection(lineId);
}

/// A building section or a 2d section cut from a line, picked; null when
/// the pick was cancelled or found another object.
KyDbObjectId pickBdgResult()
{
  ads_name picked{};
  double at[3] = {};
  KyDbObjectId id;
  if (kyedEntSel("\nSelect a building section: ", picked, at) != kKyEdNormal ||
      kydbGetObjectId(id, picked) != Kymo::eOk)
    return {};
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  if (!QorDbBdgSection::cast(entity.get()) && !QorDb2dSection::cast(entity.get())) {
    kyutPrintf("\nThat is no building section.");
    return {};
  }
  return id;
}

void updateSection()
{
  if (const KyDbObjectId id = pickBdgResult(); !id.isNull())
    qorUpdateBdgSectionSaying(id);
}

/// The ids among the picked that are section or elevation lines.
KyDbObjectIdArray bdgLinesAmong(const std::vector<KyDbObjectId>& picked)
{
  KyDbObjectIdArray lines;
  for (KyDbObjectId id : picked) {
    KyDbOpenGuard<QorDbBdgSectionLine> line(id, KyDbOpenMode::eForRead);
    if (line)
      lines.push_back(id);
  }
  return lines;
}

void switchLiveSections(bool on)
{
  const KyDbObjectIdArray lines = bdgLinesAmong(qorPickObjects("\nSelect objects: "));
  if (lines.empty()) {
    kyutPrintf("\nNo section or elevation line selected.");
    return;
  }
  const int sets = qorSetLiveSections(qorWorkingDatabase(), lines, on);
  kyutPrintf("\nLive sections %s for %s in %s.", on ? "on" : "off",
             kyutCounted(static_cast<long long>(lines.size()), "line").c_str(),
             kyutCounted(sets, "display set").c_str());
}

/// The current configuration's default set and those of its directions
/// that are not along Z: the sets a live section shows in.
KyDbObjectIdArray nonPlanDisplaySets(KyDbDatabase* db)
{
  KyDbObjectIdArray sets;
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(db) : nullptr;
  KyDbObjectId configId;
  if (!manager || manager->currentConfigurationId(configId) != Kymo::eOk)
    return sets;
  KyDbOpenGuard<QorDbDispRepConfig> config(configId, KyDbOpenMode::eForRead);
  if (!config)
    return sets;
  sets.push_back(config->defaultSetId());
  for (int i = 0; i < config->directionCount(); ++i) {
    KyGeVector3d direction;
    KyDbObjectId set;
    if (config->getDirection(i, direction, set) != Kymo::eOk ||
        direction.isParallelTo(KyGeVector3d::kZAxis) || std::ranges::count(sets, set) != 0)
      continue;
    sets.push_back(set);
  }
  return sets;
}

/// Whether the set's live-section list changed.
bool switchLiveSectionsIn(KyDbObjectId setId, const KyDbObjectIdArray& lines, bool on)
{
  KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForWrite);
  if (!set)
    return false;
  KyDbObjectIdArray listed = set->clipVolumeIds();
  const std::size_t before = listed.size();
  for (KyDbObjectId line : lines) {
    const bool held = std::ranges::count(listed, line) != 0;
    if (on && !held)
      listed.push_back(line);
    if (!on)
      std::erase(listed, line);
  }
  if (listed.size() == before)
    return false;
  return set->setClipVolumeIds(listed) == Kymo::eOk;
}

} // namespace

bool qorIsBdgSectionPolyline(const KyDbPolyline& polyline)
{
  const unsigned count = polyline.numVerts();
  if (polyline.isClosed() || count < 2)
    return false;
  for (unsigned i = 0; i + 1 < count; ++i) {
    double bulge = 0.0;
    if (polyline.getBulgeAt(i, bulge) != Kymo::eOk || bulge != 0.0)
      return false;
  }
  KyGePoint3d start, end;
  polyline.getPointAt(0, start);
  polyline.getPointAt(count - 1, end);
  return !start.isEqualTo(end);
}

KyDbObjectId qorAddBdgSectionLine(const std::vector<KyGePoint3d>& points, const KyGePlane& plane,
                                  double length)
{
  const KyDbObjectId id =
      addBdgLine(std::make_unique<QorDbBdgSectionLine>(), points, plane, length, "section line");
  if (!id.isNull())
    addSectionLabels(id);
  return id;
}

KyDbObjectId qorAddBdgElevationLine(const KyGePoint3d& first, const KyGePoint3d& second,
                                    const KyGePlane& plane, double length)
{
  const KyDbObjectId id = addBdgLine(std::make_unique<QorDbBdgElevLine>(), {first, second}, plane,
                                     length, "elevation line");
  if (!id.isNull())
    addElevationLabel(id);
  return id;
}

void qorUpdateBdgSectionSaying(KyDbObjectId resultId)
{
  if (const Kymo::ErrorStatus es = qorUpdateBdgSection(resultId); es != Kymo::eOk) {
    kyutPrintf("\nThe section was not updated: %s.", kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\nSection %s updated from its line.", resultId.handle().text().c_str());
}

double qorLastBdgSectionLength()
{
  const QorRegDefsUi settings = sectionLineSettings();
  return settings.getUnitDouble("Length", settings.isImperial() ? 240.0 : 5000.0);
}

void qorKeepBdgSectionLength(double length)
{
  sectionLineSettings().setUnitDouble("Length", length);
}

void qorAskAndGenerateBdgSection(KyDbObjectId lineId)
{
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

int qorSetLiveSections(KyDbDatabase* db, const KyDbObjectIdArray& lines, bool on)
{
  if (!db)
    return 0;
  int changed = 0;
  for (KyDbObjectId set : nonPlanDisplaySets(db))
    changed += switchLiveSectionsIn(set, lines, on) ? 1 : 0;
  const QorCoreServices* services = QorCoreServices::existingInstance();
  if (QorObjRelGraph* graph = services ? services->relationGraph(db) : nullptr; graph && changed)
    graph->regenAllObjects(true, false);
  return changed;
}

double qorBdgLabelScale(KyDbDatabase* db, KyDbObjectId definition)
{
  const double size = qorAnnotationTextHeight(db);
  if (usesLegacyLabelScaling(db))
    return size;
  KyDbOpenGuard<QorDbMvBlockDef> opened(definition, KyDbOpenMode::eForRead);
  KyDbObjectIdArray blocks;
  if (opened)
    opened->getBlockIds(blocks);
  return blocks.size() > 1 ? 1.0 : size;
}

KyDbObjectId qorBdgLabelDefinition(KyDbDatabase* db, const QorBdgLabelKind& kind)
{
  return db ? makeBdgLabelDefinition(db, kind) : KyDbObjectId();
}

namespace {

void addConvertAndLiveSectionCommands()
{
  kyedRegCmds()->addCommand(kSectionGroup, "QorEdifexSectionLineConvert",
                            "QorEdifexSectionLineConvert", 0, convertToSectionLine);
  kyedSetCommandHelp("QorEdifexSectionLineConvert",
                     "Makes a section line along an open polyline of straight segments, both "
                     "sides as deep as the length, and erases the polyline when asked. A "
                     "stand-in until the section line commands come.",
                     "Select a polyline:\nErase the polyline? [Yes/No] <No>:\nLength <default>:");
  kyedRegCmds()->addCommand(kSectionGroup, "QorEdifexLiveSectionEnable",
                            "QorEdifexLiveSectionEnable", 0, [] { switchLiveSections(true); });
  kyedSetCommandHelp("QorEdifexLiveSectionEnable",
                     "Lets the selected section and elevation lines cut the model live in the "
                     "display sets of the current configuration that look along other "
                     "directions than Z. A stand-in until the section line commands come.",
                     "Select objects:");
  kyedRegCmds()->addCommand(kSectionGroup, "QorEdifexLiveSectionDisable",
                            "QorEdifexLiveSectionDisable", 0, [] { switchLiveSections(false); });
  kyedSetCommandHelp("QorEdifexLiveSectionDisable",
                     "Stops the selected section and elevation lines cutting the model live. A "
                     "stand-in until the section line commands come.",
                     "Select objects:");
}

} // namespace

QorBdgLineSizes qorNewBdgLineSizes(KyDbDatabase* db)
{
  // In the registry's unit of the drawing's unit system (inches or
  // millimetres), as the length last entered is kept.
  const QorRegDefsUi settings(db, qorEdifexCoreApp(), "AddBldgSectionLine");
  const bool imperial = settings.isImperial();
  return {settings.toDrawingUnits(imperial ? 240.0 : QorBdgLineDefaults::kHeight),
          settings.toDrawingUnits(imperial ? 48.0 : QorBdgLineDefaults::kLowerExtension)};
}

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
  addConvertAndLiveSectionCommands();
  kyedRegCmds()->addCommand(kSectionGroup, "QorEdifexSectionUpdate", "QorEdifexSectionUpdate", 0,
                            updateSection);
  kyedSetCommandHelp("QorEdifexSectionUpdate",
                     "Cuts a building section or 2d section again from its line and the objects "
                     "it was made from, where it stands. A stand-in until the section commands "
                     "come.",
                     "Select a building section:");
  qorWatchBdgSectionCopies(true);
}

void qorRemoveEdifexSectionCommands()
{
  qorWatchBdgSectionCopies(false);
  kyedRegCmds()->removeGroup(kSectionGroup);
}
