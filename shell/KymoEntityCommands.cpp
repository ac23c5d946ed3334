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
#include "KymoShell.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;

std::optional<double> parseNumber(const std::string& text)
{
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

/// Asks for a number; a missing or bad answer prints why.
std::optional<double> askNumber(KymoCommandLine& commandLine, const char* what)
{
  const auto answer = commandLine.prompt(std::string("Specify ") + what + ": ");
  const auto value = answer ? parseNumber(*answer) : std::nullopt;
  if (!value)
    kyutPrintf("\nInvalid %s \"%s\".", what, answer ? answer->c_str() : "");
  return value;
}

std::optional<KyGePoint3d> parsePoint(const std::string& text)
{
  double values[3] = {0, 0, 0};
  std::size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = text.find(',', from);
    const auto value =
        parseNumber(text.substr(from, comma == std::string::npos ? comma : comma - from));
    if (!value)
      return std::nullopt;
    values[i] = *value;
    if (comma == std::string::npos)
      return i == 0 ? std::nullopt : std::optional(KyGePoint3d(values[0], values[1], values[2]));
    from = comma + 1;
  }
  return std::nullopt;
}

std::optional<KyGePoint3d> askPoint(KymoCommandLine& commandLine, const char* what)
{
  const auto answer = commandLine.prompt(std::string("Specify ") + what + ": ");
  const auto point = answer ? parsePoint(*answer) : std::nullopt;
  if (!point)
    kyutPrintf("\nInvalid %s \"%s\": give x,y or x,y,z.", what, answer ? answer->c_str() : "");
  return point;
}

bool isWord(const std::string& answer, const char* word)
{
  return answer.size() <= std::string_view(word).size() && !answer.empty() &&
         std::equal(answer.begin(), answer.end(), word,
                    [](char a, char b) { return std::toupper(a) == std::toupper(b); });
}

bool added(const char* what, Kymo::ErrorStatus es)
{
  if (es != Kymo::eOk)
    kyutPrintf("\nCan't add the %s: %s.", what, kymoErrorStatusText(es));
  return es == Kymo::eOk;
}

/// Appends to model space (the entity takes the drawing's current colour and layer).
Kymo::ErrorStatus append(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(kymoCurrentDatabase()->modelSpaceId(),
                                            KyDbOpenMode::eForWrite);
  return space ? space->appendKyDbEntity(id, std::move(entity)) : space.status();
}

/// The id of an answer: a handle, or "L" for the last object of model space.
std::optional<KyDbObjectId> objectOf(const std::string& answer)
{
  KyDbDatabase* db = kymoCurrentDatabase();
  KyDbObjectId id;
  if (isWord(answer, "Last")) {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      id = it.objectId();
  } else if (const auto handle = KyDbHandle::fromText(answer)) {
    db->getKyDbObjectId(id, *handle);
  }
  if (id.isNull()) {
    kyutPrintf("\nNo object for \"%s\".", answer.c_str());
    return std::nullopt;
  }
  return id;
}

/// The objects given until an empty answer; nothing when one of them is unknown.
std::optional<std::vector<KyDbObjectId>> askObjects(KymoCommandLine& commandLine)
{
  std::vector<KyDbObjectId> ids;
  while (true) {
    const auto answer = commandLine.prompt("Select object (handle or Last): ");
    if (!answer || answer->empty())
      return ids;
    const auto id = objectOf(*answer);
    if (!id)
      return std::nullopt;
    ids.push_back(*id);
  }
}

bool color(KymoCommandLine& commandLine)
{
  const auto answer = commandLine.prompt("New current color [BYLAYER/BYBLOCK] or 1-255: ");
  KyCmColor value;
  const auto index = answer ? parseNumber(*answer) : std::nullopt;
  const bool ok =
      answer && (isWord(*answer, "BYLAYER") ? value.setColorMethod(KyCm::kByLayer) == Kymo::eOk
                 : isWord(*answer, "BYBLOCK")
                     ? value.setColorMethod(KyCm::kByBlock) == Kymo::eOk
                     : index && *index >= 1 && *index <= 255 && *index == std::floor(*index) &&
                           value.setColorIndex(std::uint16_t(*index)) == Kymo::eOk);
  if (!ok) {
    kyutPrintf("\nInvalid color \"%s\".", answer ? answer->c_str() : "");
    return false;
  }
  kymoCurrentDatabase()->setCecolor(value);
  return true;
}

bool arc(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    const auto center = askPoint(commandLine, "center point");
    const auto radius = center ? askNumber(commandLine, "radius") : std::nullopt;
    const auto start = radius ? askNumber(commandLine, "start angle") : std::nullopt;
    const auto end = start ? askNumber(commandLine, "end angle") : std::nullopt;
    if (!end)
      return false;
    if (*radius <= 0.0) {
      kyutPrintf("\nInvalid radius: give a positive number.");
      return false;
    }
    KyDbObjectId id;
    return added("arc", append(std::make_unique<KyDbArc>(*center, KyGeVector3d::kZAxis, *radius,
                                                         *start * kDegree, *end * kDegree),
                               id));
  });
}

bool pline(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    const auto first = askPoint(commandLine, "start point");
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
      if (isWord(*answer, "Close")) {
        polyline->setClosed(true);
        break;
      }
      if (isWord(*answer, "Width")) {
        const auto from = askNumber(commandLine, "starting width");
        const auto to = from ? askNumber(commandLine, "ending width") : std::nullopt;
        if (!to || polyline->setWidthsAt(last, *from, *to) != Kymo::eOk) {
          kyutPrintf("\nInvalid widths.");
          return false;
        }
        // Later segments go on at the ending width.
        startWidth = endWidth = *to;
        continue;
      }
      if (isWord(*answer, "Bulge")) {
        const auto bulge = askNumber(commandLine, "bulge");
        if (!bulge || polyline->setBulgeAt(last, *bulge) != Kymo::eOk)
          return false;
        continue;
      }
      const auto point = parsePoint(*answer);
      if (!point) {
        kyutPrintf("\nInvalid point \"%s\": give x,y or x,y,z.", answer->c_str());
        return false;
      }
      polyline->addVertexAt(last + 1, {point->x, point->y}, 0.0, startWidth, endWidth);
    }
    KyDbObjectId id;
    return added("polyline", append(std::move(polyline), id));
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
      const auto scale = askNumber(commandLine, "pattern scale");
      const auto angle = scale ? askNumber(commandLine, "pattern angle") : std::nullopt;
      if (!angle || hatch->setPatternScale(*scale) != Kymo::eOk ||
          hatch->setPatternAngle(*angle * kDegree) != Kymo::eOk)
        return false;
    }
    const auto boundaries = askObjects(commandLine);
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
    return added("hatch", append(std::move(hatch), id));
  });
}

bool text(KymoCommandLine& commandLine)
{
  return kymoChangeDrawing([&commandLine] {
    const auto position = askPoint(commandLine, "start point");
    const auto height = position ? askNumber(commandLine, "height") : std::nullopt;
    const auto angle = height ? askNumber(commandLine, "rotation angle") : std::nullopt;
    const auto string = angle ? commandLine.prompt("Enter text: ") : std::nullopt;
    if (!string)
      return false;
    KyDbObjectId id;
    if (!added("text", append(std::make_unique<KyDbText>(), id)))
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
    const auto base = name ? askPoint(commandLine, "base point") : std::nullopt;
    const auto objects = base ? askObjects(commandLine) : std::nullopt;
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
    const auto position = askPoint(commandLine, "insertion point");
    const auto rows = position ? askNumber(commandLine, "number of rows") : std::nullopt;
    const auto columns = rows ? askNumber(commandLine, "number of columns") : std::nullopt;
    if (!columns || *rows != std::floor(*rows) || *columns != std::floor(*columns)) {
      kyutPrintf("\nGive whole numbers of rows and columns.");
      return false;
    }
    std::optional<double> rowSpacing = 0.0, columnSpacing = 0.0;
    if (*rows > 1 || *columns > 1) {
      rowSpacing = askNumber(commandLine, "row spacing");
      columnSpacing = rowSpacing ? askNumber(commandLine, "column spacing") : std::nullopt;
    }
    if (!columnSpacing)
      return false;
    KyDbObjectId id;
    if (!added("reference", append(std::make_unique<KyDbMInsertBlock>(), id)))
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
  shell.addCommand("COLOR", color);
  shell.addCommand("ARC", arc);
  shell.addCommand("PLINE", pline);
  shell.addCommand("HATCH", hatch);
  shell.addCommand("TEXT", text);
  shell.addCommand("BLOCK", block);
  shell.addCommand("MINSERT", minsert);
}
