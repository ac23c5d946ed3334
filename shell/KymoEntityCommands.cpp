// KymoEntityCommands.cpp - ARC, PLINE, HATCH, TEXT, BLOCK, MINSERT and COLOR.
#include "KymoEntityCommands.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbHatch.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyDbTransactionManager.h"
#include "KyRxHost.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;

bool arc(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    const auto center = kymoAskPoint(commandLine, "center point");
    const auto radius = center ? kymoAskNumber(commandLine, "radius") : std::nullopt;
    const auto start = radius ? kymoAskNumber(commandLine, "start angle") : std::nullopt;
    const auto end = start ? kymoAskNumber(commandLine, "end angle") : std::nullopt;
    if (!end)
      return false;
    if (*radius <= 0.0) {
      kyutPrintf("\nInvalid radius: give a positive number.");
      return false;
    }
    KyDbObjectId id;
    return kymoAdded("arc",
                     std::make_unique<KyDbArc>(*center, KyGeVector3d::kZAxis, *radius,
                                               *start * kDegree, *end * kDegree),
                     id);
  });
}

bool pline(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    const auto first = kymoAskPoint(commandLine, "start point");
    if (!first)
      return false;
    auto polyline = std::make_unique<KyDbPolyline>();
    double startWidth = 0.0, endWidth = 0.0;
    polyline->addVertexAt(0, {first->x, first->y});
    while (true) {
      const unsigned last = polyline->numVerts() - 1;
      const auto answer = commandLine.prompt("Specify next point or [Width/Bulge/Close]: ");
      if (!answer || answer->empty())
        break;
      if (kymoIsWord(*answer, "Close")) {
        polyline->setClosed(true);
        break;
      }
      if (kymoIsWord(*answer, "Width")) {
        const auto from = kymoAskNumber(commandLine, "starting width");
        const auto to = from ? kymoAskNumber(commandLine, "ending width") : std::nullopt;
        if (!to || polyline->setWidthsAt(last, *from, *to) != Kymo::eOk) {
          kyutPrintf("\nInvalid widths.");
          return false;
        }
        // Later segments go on at the ending width.
        startWidth = endWidth = *to;
        continue;
      }
      if (kymoIsWord(*answer, "Bulge")) {
        const auto bulge = kymoAskNumber(commandLine, "bulge");
        if (!bulge || polyline->setBulgeAt(last, *bulge) != Kymo::eOk)
          return false;
        continue;
      }
      const auto point = kymoParsePoint(*answer);
      if (!point) {
        kyutPrintf("\nInvalid point \"%s\": give x,y or x,y,z.", answer->c_str());
        return false;
      }
      polyline->addVertexAt(last + 1, {point->x, point->y}, 0.0, startWidth, endWidth);
    }
    KyDbObjectId id;
    return kymoAdded("polyline", std::move(polyline), id);
  });
}

/// A boundary as a loop in the plane of the hatch: a closed lightweight
/// polyline or a circle.
bool appendBoundary(KyDbHatch& hatch, KyDbObjectId id)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  const KyDbOcs plane{hatch.normal(), hatch.elevation()};
  if (const auto* polyline = KyDbPolyline::cast(entity.get()); polyline && polyline->isClosed()) {
    std::vector<KyGePoint2d> points;
    std::vector<double> bulges;
    for (const auto& v : polyline->vertices()) {
      points.push_back(v.point);
      bulges.push_back(v.bulge);
    }
    return hatch.appendLoop(KyDbHatch::kPolyline, points, bulges) == Kymo::eOk;
  }
  if (const auto* circle = KyDbCircle::cast(entity.get()); circle && !KyDbArc::cast(circle)) {
    KyDbHatch::Edge edge;
    edge.kind = KyDbHatch::Edge::kCirArc;
    edge.center = plane.toPlane(circle->center());
    edge.radius = circle->radius();
    edge.endAngle = 2 * std::numbers::pi;
    return hatch.appendLoop(KyDbHatch::kDefault, std::vector{edge}) == Kymo::eOk;
  }
  return false;
}

bool hatch(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    const auto pattern = commandLine.prompt("Pattern name [SOLID]: ");
    auto hatch = std::make_unique<KyDbHatch>();
    if (!pattern || hatch->setPattern(KyDbHatch::kPreDefined, *pattern) != Kymo::eOk) {
      kyutPrintf("\nInvalid pattern name.");
      return false;
    }
    if (!hatch->isSolidFill()) {
      const auto scale = kymoAskNumber(commandLine, "pattern scale");
      const auto angle = scale ? kymoAskNumber(commandLine, "pattern angle") : std::nullopt;
      if (!angle || hatch->setPatternScale(*scale) != Kymo::eOk ||
          hatch->setPatternAngle(*angle * kDegree) != Kymo::eOk)
        return false;
    }
    const auto boundaries = kymoAskObjects(commandLine);
    if (!boundaries)
      return false;
    for (KyDbObjectId id : *boundaries)
      if (!appendBoundary(*hatch, id)) {
        kyutPrintf("\n%s is no closed polyline or circle.", id.handle().text().c_str());
        return false;
      }
    if (hatch->numLoops() == 0) {
      kyutPrintf("\nNo boundary given.");
      return false;
    }
    KyDbObjectId id;
    return kymoAdded("hatch", std::move(hatch), id);
  });
}

bool text(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    const auto position = kymoAskPoint(commandLine, "start point");
    const auto height = position ? kymoAskNumber(commandLine, "height") : std::nullopt;
    const auto angle = height ? kymoAskNumber(commandLine, "rotation angle") : std::nullopt;
    const auto string = angle ? commandLine.prompt("Enter text: ") : std::nullopt;
    if (!string)
      return false;
    KyDbObjectId id;
    if (!kymoAdded("text", std::make_unique<KyDbText>(), id))
      return false;
    KyDbOpenGuard<KyDbText> text(id, KyDbOpenMode::eForWrite);
    text->setPosition(*position);
    text->setRotation(*angle * kDegree);
    text->setTextString(*string);
    if (text->setHeight(*height) != Kymo::eOk) {
      kyutPrintf("\nInvalid height: give a positive number.");
      return false;
    }
    return true;
  });
}

/// Copies the entity into the block and erases it where it was.
bool moveIntoBlock(KyDbObjectId id, KyDbBlockTableRecord& block)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
  std::unique_ptr<KyRxObject> copy(entity ? entity->clone() : nullptr);
  std::unique_ptr<KyDbEntity> moved(KyDbEntity::cast(copy.get()));
  if (moved)
    copy.release();
  KyDbObjectId copyId;
  if (!moved || block.appendKyDbEntity(copyId, std::move(moved)) != Kymo::eOk) {
    kyutPrintf("\n%s can't be put into a block.", id.handle().text().c_str());
    return false;
  }
  entity->erase();
  return true;
}

bool block(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    const auto name = commandLine.prompt("Block name: ");
    const auto base = name ? kymoAskPoint(commandLine, "base point") : std::nullopt;
    const auto objects = base ? kymoAskObjects(commandLine) : std::nullopt;
    if (!objects)
      return false;
    KyDbDatabase* db = kymoCurrentDatabase();
    auto record = std::make_unique<KyDbBlockTableRecord>();
    KyDbObjectId blockId;
    KyDbOpenGuard<KyDbBlockTable> blocks(db->blockTableId(), KyDbOpenMode::eForWrite);
    if (record->setName(*name) != Kymo::eOk || blocks->has(*name) ||
        blocks->add(std::move(record), blockId) != Kymo::eOk) {
      kyutPrintf("\nInvalid or used block name \"%s\".", name->c_str());
      return false;
    }
    KyDbOpenGuard<KyDbBlockTableRecord> definition(blockId, KyDbOpenMode::eForWrite);
    definition->setOrigin(*base);
    for (KyDbObjectId id : *objects)
      if (!moveIntoBlock(id, *definition.get()))
        return false;
    return true;
  });
}

bool minsert(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    const auto name = commandLine.prompt("Block name: ");
    KyDbObjectId blockId;
    {
      KyDbOpenGuard<KyDbBlockTable> blocks(kymoCurrentDatabase()->blockTableId(),
                                           KyDbOpenMode::eForRead);
      if (!name || blocks->getAt(*name, blockId) != Kymo::eOk) {
        kyutPrintf("\nNo block \"%s\".", name ? name->c_str() : "");
        return false;
      }
    }
    const auto position = kymoAskPoint(commandLine, "insertion point");
    const auto rows = position ? kymoAskNumber(commandLine, "number of rows") : std::nullopt;
    const auto columns = rows ? kymoAskNumber(commandLine, "number of columns") : std::nullopt;
    if (!columns || *rows != std::floor(*rows) || *columns != std::floor(*columns)) {
      kyutPrintf("\nGive whole numbers of rows and columns.");
      return false;
    }
    std::optional<double> rowSpacing = 0.0, columnSpacing = 0.0;
    if (*rows > 1 || *columns > 1) {
      rowSpacing = kymoAskNumber(commandLine, "row spacing");
      columnSpacing = rowSpacing ? kymoAskNumber(commandLine, "column spacing") : std::nullopt;
    }
    if (!columnSpacing)
      return false;
    KyDbObjectId id;
    if (!kymoAdded("reference", std::make_unique<KyDbMInsertBlock>(), id))
      return false;
    KyDbOpenGuard<KyDbMInsertBlock> reference(id, KyDbOpenMode::eForWrite);
    if (reference->setBlockTableRecord(blockId) != Kymo::eOk ||
        reference->setPosition(*position) != Kymo::eOk ||
        reference->setRows(int(*rows)) != Kymo::eOk ||
        reference->setColumns(int(*columns)) != Kymo::eOk ||
        reference->setRowSpacing(*rowSpacing) != Kymo::eOk ||
        reference->setColumnSpacing(*columnSpacing) != Kymo::eOk) {
      kyutPrintf("\nInvalid rows, columns or spacing.");
      return false;
    }
    return true;
  });
}

} // namespace

void addEntityCommands(KymoShell& shell)
{
  shell.addCommand("ARC", arc);
  shell.addCommand("PLINE", pline);
  shell.addCommand("HATCH", hatch);
  shell.addCommand("TEXT", text);
  shell.addCommand("BLOCK", block);
  shell.addCommand("MINSERT", minsert);
}
