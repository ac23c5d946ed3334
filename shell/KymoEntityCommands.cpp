// KymoEntityCommands.cpp - ARC, PLINE, HATCH, TEXT, BLOCK, MINSERT, COPY, EXPLODE and
// SNAPPOINTS.
#include "KymoEntityCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "KyDb2dPolyline.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbHatch.h"
#include "KyDbIdMapping.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyErrorStatusWords.h"
#include "KyRxDynamicLinker.h"
#include "KyRxHost.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

// Asks for the four answers in turn, each prompt running only if the one before it was answered,
// so a single test of the last answer covers them all. The other prompting commands here chain
// their optionals the same way. Returning false inside the change makes kymoChangeDrawing take
// back whatever the body has done so far.
bool arc()
{
  return kymoChangeDrawing([] {
    const auto center = kymoAskPoint("center point");
    // The flags shut out an empty, zero or negative radius at the prompt, so the arc is built
    // without a further check.
    const auto radius =
        center ? kymoAskDistance(&*center, "radius", kKyEdNoNull | kKyEdNoZero | kKyEdNoNegative)
               : std::nullopt;
    const auto start = radius ? kymoAskAngle("start angle") : std::nullopt;
    const auto end = start ? kymoAskAngle("end angle") : std::nullopt;
    if (!end)
      return false;
    KyDbObjectId id;
    return kymoAdded(
        "arc", std::make_unique<KyDbArc>(*center, KyGeVector3d::kZAxis, *radius, *start, *end), id);
  });
}

// Collects vertices in memory and hands the polyline to the drawing at the very end. A cancel
// halfway through therefore just destroys the unique_ptr, with nothing in the database to undo.
bool pline()
{
  return kymoChangeDrawing([] {
    const auto first = kymoAskPoint("start point");
    if (!first)
      return false;
    auto polyline = std::make_unique<KyDbPolyline>();
    // Widths given to each vertex added from now on; they stay 0 until the Width option is
    // answered.
    double startWidth = 0.0, endWidth = 0.0;
    // Drawn in the UCS's plane: its points as the UCS gives them, then the
    // polyline placed where the UCS lies.
    const KyGePoint3d firstInUcs = kyedWorldToUcs(*first);
    polyline->addVertexAt(0, {firstInUcs.x, firstInUcs.y});
    // Kept in world coordinates, unlike the vertices, because it is the base point handed to the
    // next prompt and gets its value from that prompt's answers.
    KyGePoint3d last3d = *first;
    while (true) {
      // Index of the newest vertex, which carries the width and bulge of the segment that starts
      // there. The subtraction can't wrap below zero, since the first vertex is added before the
      // loop.
      const unsigned last = polyline->numVerts() - 1;
      const KymoPointOrWord next = kymoAskPointOrWord(
          "Specify next point or [Width/Bulge/Close]: ", "Width Bulge Close", &last3d);
      if (next.result == kKyEdCancel)
        return false;
      // Enter ends the polyline and leaves it open; what was drawn so far is kept, whereas a
      // cancel discards it.
      if (next.result == kKyEdNone)
        break;
      if (next.keyword == "Close") {
        // Closing sets a flag and adds no vertex, so the start point isn't stored twice.
        polyline->setClosed(true);
        break;
      }
      if (next.keyword == "Width") {
        const auto from = kymoAskDistance(nullptr, "starting width", kKyEdNoNull | kKyEdNoNegative);
        const auto to =
            from ? kymoAskDistance(nullptr, "ending width", kKyEdNoNull | kKyEdNoNegative)
                 : std::nullopt;
        // Sets the segment about to be drawn, not the one just finished. Widths 0 and 2 answered
        // at vertex 0 make the segment from vertex 0 to vertex 1 taper from 0 to 2; vertex 1 is
        // then added with 2 and 2, so the following segment is evenly 2 wide.
        if (!to || polyline->setWidthsAt(last, *from, *to) != Kymo::eOk) {
          kyutPrintf("\nInvalid widths.");
          return false;
        }
        // Later segments go on at the ending width.
        startWidth = endWidth = *to;
        continue;
      }
      if (next.keyword == "Bulge") {
        const auto bulge = kymoAskNumber("bulge");
        // A bulge holds for one segment: it is set on the newest vertex, and the next vertex is
        // added with bulge 0.0, so the polyline goes on straight unless Bulge is chosen again.
        if (!bulge || polyline->setBulgeAt(last, *bulge) != Kymo::eOk)
          return false;
        continue;
      }
      const KyGePoint3d inUcs = kyedWorldToUcs(next.point);
      // The point is converted for the vertex, but last3d below takes it unconverted.
      polyline->addVertexAt(last + 1, {inUcs.x, inUcs.y}, 0.0, startWidth, endWidth);
      last3d = next.point;
    }
    KyGeMatrix3d ucs;
    kyedGetCurrentUCS(ucs);
    // Takes the finished vertices from UCS to world coordinates. With the UCS origin at (100,50,0)
    // and its axes unturned, a pick at world (103,54,0) is stored as (3,4), and this transform
    // puts it back at (103,54,0). It must run once, after the last vertex, or earlier vertices
    // would be moved twice.
    if (!ucs.isEqualTo(KyGeMatrix3d::kIdentity) && polyline->transformBy(ucs) != Kymo::eOk)
      return false;
    KyDbObjectId id;
    return kymoAdded("polyline", std::move(polyline), id);
  });
}

/// A boundary as a loop in the plane of the hatch: a closed lightweight
/// polyline or a circle.
bool appendBoundary(KyDbHatch& hatch, KyDbObjectId id)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  // The loops are two-dimensional, so a circle's centre has to be expressed in the hatch's own
  // plane, given by its normal and elevation.
  const KyDbOcs plane{hatch.normal(), hatch.elevation()};
  // An open polyline fails this test, falls through the circle test as well and ends at the final
  // false.
  if (const auto* polyline = KyDbPolyline::cast(entity.get()); polyline && polyline->isClosed()) {
    std::vector<KyGePoint2d> points;
    // Runs parallel to the points, one bulge per vertex, so curved sides of the boundary stay
    // curved in the loop.
    std::vector<double> bulges;
    for (const auto& v : polyline->vertices()) {
      points.push_back(v.point);
      bulges.push_back(v.bulge);
    }
    return hatch.appendLoop(KyDbHatch::kPolyline, points, bulges) == Kymo::eOk;
  }
  // The second cast keeps an arc from being taken for a circle: the edge built below runs to a
  // full turn, which would turn an arc into a whole disc.
  if (const auto* circle = KyDbCircle::cast(entity.get()); circle && !KyDbArc::cast(circle)) {
    KyDbHatch::Edge edge;
    edge.kind = KyDbHatch::Edge::kCirArc;
    edge.center = plane.toPlane(circle->center());
    edge.radius = circle->radius();
    // Only the end angle is set; the start angle is left at what a new Edge holds.
    edge.endAngle = 2 * std::numbers::pi;
    return hatch.appendLoop(KyDbHatch::kDefault, std::vector{edge}) == Kymo::eOk;
  }
  return false;
}

// Settles the pattern first, then the boundaries, and adds the hatch to the drawing once it has at
// least one loop. A single unusable boundary refuses the whole command rather than being skipped.
bool hatch()
{
  return kymoChangeDrawing([] {
    auto pattern = kymoAskText("Pattern name or [SOLID] <SOLID>: ");
    // An empty answer is Enter and means SOLID; a missing answer is a cancel and is caught below,
    // before it is dereferenced.
    if (pattern && pattern->empty())
      pattern = "SOLID";
    auto hatch = std::make_unique<KyDbHatch>();
    if (!pattern || hatch->setPattern(KyDbHatch::kPreDefined, *pattern) != Kymo::eOk)
      return false;
    // This depends on setPattern having run already. A solid fill has no use for scale and angle,
    // so their prompts are left out.
    if (!hatch->isSolidFill()) {
      const auto scale = kymoAskScale("pattern scale", kKyEdNoNull | kKyEdNoZero | kKyEdNoNegative);
      const auto angle = scale ? kymoAskAngle("pattern angle") : std::nullopt;
      if (!angle || hatch->setPatternScale(*scale) != Kymo::eOk ||
          hatch->setPatternAngle(*angle) != Kymo::eOk)
        return false;
    }
    const auto boundaries = kymoAskObjects();
    if (!boundaries)
      return false;
    for (KyDbObjectId id : *boundaries)
      if (!appendBoundary(*hatch, id)) {
        kyutPrintf("\n%s is no closed polyline or circle.", id.handle().text().c_str());
        return false;
      }
    // Reached with no loops when the selection was empty, because the loop above then had nothing
    // to refuse.
    if (hatch->numLoops() == 0) {
      kyutPrintf("\nNo boundary given.");
      return false;
    }
    KyDbObjectId id;
    return kymoAdded("hatch", std::move(hatch), id);
  });
}

/// The height and rotation the last text took, which the next one offers.
struct TextDefaults {
  // Empty until a TEXT command has had all its answers; until then defaultTextHeight picks a
  // height by the drawing's measurement.
  std::optional<double> height;
  double rotation = 0.0;
};

// One instance for the whole run, returned by reference so that callers can assign through it. It
// isn't part of any drawing, so UNDO doesn't restore it and a newly opened drawing is offered the
// same values.
TextDefaults& textDefaults()
{
  static TextDefaults defaults;
  return defaults;
}

/// The first text of a session is of the usual height of its measurement.
double defaultTextHeight()
{
  // A remembered height wins over the measurement, even if it was entered in a drawing of the
  // other measurement.
  if (const auto height = textDefaults().height)
    return *height;
  return kymoCurrentDatabase()->measurement() == 1 ? 2.5 : 0.2;
}

// Adds an empty text first and fills it in through a write guard afterwards. If the height is then
// refused, the false return takes the added text back out.
bool text()
{
  return kymoChangeDrawing([] {
    const auto position = kymoAskPoint("start point");
    // Zero and negative heights are refused, but an empty answer is allowed, since Enter accepts
    // the offered default.
    const auto height = position ? kymoAskDistanceOr(&*position, "height", defaultTextHeight(),
                                                     kKyEdNoZero | kKyEdNoNegative)
                                 : std::nullopt;
    const auto angle =
        height ? kymoAskAngleOr("rotation angle", textDefaults().rotation) : std::nullopt;
    const auto string = angle ? kymoAskText("Enter text: ") : std::nullopt;
    if (!string)
      return false;
    // Stored as soon as all the answers are in, before the text exists, so these values are
    // offered next time even if adding the text fails.
    textDefaults() = {*height, *angle};
    KyDbObjectId id;
    if (!kymoAdded("text", std::make_unique<KyDbText>(), id))
      return false;
    KyDbOpenGuard<KyDbText> text(id, KyDbOpenMode::eForWrite);
    text->setPosition(*position);
    text->setRotation(*angle);
    text->setTextString(*string);
    if (text->setHeight(*height) != Kymo::eOk) {
      kyutPrintf("\nInvalid height: give a positive number.");
      return false;
    }
    return true;
  });
}

/// A new block of the name with its origin at the base; null when the name is
/// refused or taken.
KyDbObjectId newBlock(const std::string& name, const KyGePoint3d& base)
{
  // The base becomes the block's origin, so the objects can be cloned in with their coordinates as
  // they are.
  auto record = std::make_unique<KyDbBlockTableRecord>();
  record->setOrigin(base);
  KyDbObjectId blockId;
  KyDbOpenGuard<KyDbBlockTable> blocks(kymoCurrentDatabase()->blockTableId(),
                                       KyDbOpenMode::eForWrite);
  // The tests run left to right and stop at the first failure, so the record is moved into the
  // table only once its name is valid and unused. All three failures share one message.
  if (record->setName(name) != Kymo::eOk || blocks->has(name) ||
      blocks->add(std::move(record), blockId) != Kymo::eOk) {
    kyutPrintf("\nInvalid or used block name \"%s\".", name.c_str());
    return {};
  }
  return blockId;
}

// The objects go into the block as a deep clone, as the host's BLOCK does, so
// that what they own and refer to (anchors, paths through block references)
// follows them; the originals are erased afterwards.
bool block()
{
  return kymoChangeDrawing([] {
    const auto name = kymoAskText("Block name: ");
    const auto base = name ? kymoAskPoint("base point") : std::nullopt;
    const auto objects = base ? kymoAskObjects() : std::nullopt;
    if (!objects)
      return false;
    // The block must exist before the clone, which needs its id as the new owner. If the clone
    // then fails, returning false also removes the still empty block.
    const KyDbObjectId blockId = newBlock(*name, *base);
    if (blockId.isNull())
      return false;
    KyDbIdMapping mapping;
    const KyDbObjectIdArray ids(objects->begin(), objects->end());
    if (auto es = kymoCurrentDatabase()->deepCloneObjects(ids, blockId, mapping); es != Kymo::eOk) {
      kyutPrintf("\nCan't put the objects into a block: %s.", kymoErrorStatusWords(es));
      return false;
    }
    // Runs only after the clone has succeeded, so the objects are never lost. One that can't be
    // opened for writing is passed over and stays in the drawing while the command still succeeds.
    // No block reference is put in the place of the erased objects.
    for (KyDbObjectId id : ids)
      if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite); entity)
        entity->erase();
    return true;
  });
}

/// Copies the objects by the displacement; the copies are what the move
/// changes, so what one of them places follows it. False when nothing copied.
bool copyBy(const std::vector<KyDbObjectId>& objects, const KyGeVector3d& displacement)
{
  // Each call starts from the objects it is given and makes fresh copies at the same place; the
  // displacement is applied to the copies alone, so the originals can serve again for the next
  // point.
  const auto copies = kymoCopyObjects(objects);
  if (!copies)
    return false;
  const KyGeMatrix3d move = KyGeMatrix3d::translation(displacement);
  // Has to stay in scope for the whole loop: it marks all the copies as the set being moved while
  // each one is transformed.
  const KyEdWorkingSelection moving(*copies);
  std::size_t copied = 0;
  for (KyDbObjectId id : *copies)
    if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite); entity) {
      // A copy that can't be opened is neither moved nor counted, so the number printed can be
      // lower than the number of objects selected.
      entity->transformBy(move);
      ++copied;
    }
  kyutPrintf("\n%zu copied.", copied);
  return true;
}

/// "Specify base point or [Multiple]:": the base point, and whether more
/// second points follow, each a copy of the objects, until Enter.
struct CopyBase {
  KyGePoint3d point;
  bool multiple = false;
};

// A point answered straight away means a single copy. The keyword Multiple carries no point, so
// the base is asked for again, and a cancel at either prompt gives an empty result.
std::optional<CopyBase> askCopyBase()
{
  const KymoPointOrWord first =
      kymoAskPointOrWord("Specify base point or [Multiple]: ", "Multiple", nullptr, kKyEdNoNull);
  if (first.result == kKyEdNormal)
    return CopyBase{first.point, false};
  const auto base = first.result == kKyEdKeyword ? kymoAskPoint("base point") : std::nullopt;
  return base ? std::optional(CopyBase{*base, true}) : std::nullopt;
}

bool copy()
{
  return kymoChangeDrawing([] {
    auto objects = kymoAskObjects();
    const auto base = objects ? askCopyBase() : std::nullopt;
    const auto second = base ? kymoAskPoint("second point") : std::nullopt;
    if (!second)
      return false;
    // A copy on a locked layer couldn't be moved: it would stay on its original.
    if (const std::size_t locked = kymoDropLocked(*objects); locked > 0)
      kyutPrintf("\n%zu on a locked layer.", locked);
    if (!copyBy(*objects, *second - base->point))
      return false;
    // Every further point another copy of the originals, in the same undo step.
    while (base->multiple) {
      const KymoPointOrWord next =
          kymoAskPointOrWord("Specify second point or <exit>: ", "", &base->point);
      if (next.result == kKyEdNone)
        break;
      // Displacements are measured from the base point, not from the previous copy. With base
      // (1,1), a second point (4,1) moves a copy by (3,0), and a next point (1,6) moves another by
      // (0,5) from the originals.
      if (next.result != kKyEdNormal || !copyBy(*objects, next.point - base->point))
        return false;
    }
    return true;
  });
}

// Looks the block up before asking for anything else, so an unknown name is refused at once. The
// reference is added empty and then filled in; if any setter fails, the false return removes it
// again.
bool minsert()
{
  return kymoChangeDrawing([] {
    const auto name = kymoAskText("Block name: ");
    KyDbObjectId blockId;
    {
      // The inner braces close the block table before the remaining prompts, so it isn't held open
      // while the user answers.
      KyDbOpenGuard<KyDbBlockTable> blocks(kymoCurrentDatabase()->blockTableId(),
                                           KyDbOpenMode::eForRead);
      if (!name)
        return false;
      if (blocks->getAt(*name, blockId) != Kymo::eOk)
        return kymoRefused("No block \"" + *name + "\".");
    }
    // Whole, positive counts: the get function refuses anything else and asks again.
    constexpr int kCount = kKyEdNoNull | kKyEdNoZero | kKyEdNoNegative;
    const auto position = kymoAskPoint("insertion point");
    const auto rows = position ? kymoAskInteger("number of rows", kCount) : std::nullopt;
    const auto columns = rows ? kymoAskInteger("number of columns", kCount) : std::nullopt;
    if (!columns)
      return false;
    // Starting at 0.0 rather than empty lets a 1 by 1 insert, which is asked for no spacing, pass
    // the test below. An empty column spacing there means that one of the two prompts was
    // cancelled.
    std::optional<double> rowSpacing = 0.0, columnSpacing = 0.0;
    // Either count above 1 brings up both prompts: 3 rows and 1 column still ask for the column
    // spacing.
    if (*rows > 1 || *columns > 1) {
      rowSpacing = kymoAskDistance(nullptr, "row spacing");
      columnSpacing = rowSpacing ? kymoAskDistance(nullptr, "column spacing") : std::nullopt;
    }
    if (!columnSpacing)
      return false;
    KyDbObjectId id;
    if (!kymoAdded("reference", std::make_unique<KyDbMInsertBlock>(), id))
      return false;
    KyDbOpenGuard<KyDbMInsertBlock> reference(id, KyDbOpenMode::eForWrite);
    if (reference->setBlockTableRecord(blockId) != Kymo::eOk ||
        reference->setPosition(*position) != Kymo::eOk || reference->setRows(*rows) != Kymo::eOk ||
        reference->setColumns(*columns) != Kymo::eOk ||
        reference->setRowSpacing(*rowSpacing) != Kymo::eOk ||
        reference->setColumnSpacing(*columnSpacing) != Kymo::eOk) {
      kyutPrintf("\nInvalid rows, columns or spacing.");
      return false;
    }
    return true;
  });
}

/// The object library's exploders of lightweight and old-style 2d polylines
/// and of its own entities.
using KymoPolylineExploder = void (*)(const KyDbPolyline&,
                                      std::vector<std::unique_ptr<KyDbEntity>>&);
using KymoOldPolylineExploder = void (*)(const KyDb2dPolyline&,
                                         std::vector<std::unique_ptr<KyDbEntity>>&);
using KymoFamilyExploder = Kymo::ErrorStatus (*)(const KyDbEntity&,
                                                 std::vector<std::unique_ptr<KyDbEntity>>&);
// Function addresses looked up by name, null when the lookup finds nothing. Their types must match
// the exported functions exactly, because the cast that fills them in checks nothing. The two
// polyline exploders return no status; the family one reports whether it could handle the entity.
struct KymoExploders {
  KymoPolylineExploder polyline = nullptr;
  KymoOldPolylineExploder oldPolyline = nullptr;
  KymoFamilyExploder family = nullptr;
};

/// Puts the block's entities where the reference shows them, as copies that
/// refer to each other as the originals do, and erases the reference.
bool explodeReference(KyDbBlockReference& reference)
{
  // Filled with the ids of the new objects and used here just for the count in the message.
  KyDbObjectIdArray made;
  if (auto es = reference.explodeToOwnerSpace(made); es != Kymo::eOk) {
    kyutPrintf("\n%s can't be exploded: %s.", reference.objectId().handle().text().c_str(),
               kymoErrorStatusWords(es));
    return false;
  }
  // The reference goes only after its contents have been placed, so a failed explode leaves it as
  // it was.
  reference.erase();
  kyutPrintf("\n%s exploded into %s.", reference.objectId().handle().text().c_str(),
             kyutCounted(static_cast<long long>(made.size()), "object").c_str());
  return true;
}

/// Puts the entity's pieces where it was and erases it: a polyline's with
/// its properties, a family entity's with the properties they were drawn with.
bool explodeEntity(KyDbObjectId id, const KymoExploders& exploders)
{
  // Holds whatever was selected, not just a polyline; the casts below decide which way it is
  // exploded.
  KyDbOpenGuard<KyDbEntity> polyline(id, KyDbOpenMode::eForWrite);
  // Handled before the exploders are checked, because references are exploded by the database
  // library itself and work without the module.
  if (auto* reference = KyDbBlockReference::cast(polyline.get()))
    return explodeReference(*reference);
  if (!exploders.polyline || !exploders.oldPolyline || !exploders.family) {
    kyutPrintf("\nExploding needs QorCore40 loaded (APPLOAD QorCore40).");
    return false;
  }
  std::vector<std::unique_ptr<KyDbEntity>> pieces;
  bool family = false;
  if (const auto* light = KyDbPolyline::cast(polyline.get()))
    exploders.polyline(*light, pieces);
  else if (const auto* old = KyDb2dPolyline::cast(polyline.get()))
    exploders.oldPolyline(*old, pieces);
  else if (polyline && exploders.family(*polyline.get(), pieces) == Kymo::eOk)
    family = true;
  else {
    // The status tells two cases apart: an entity that couldn't be opened reports why, and one
    // that opened but has no exploder reports the wrong object type.
    kyutPrintf("\n%s can't be exploded: %s.", id.handle().text().c_str(),
               kymoErrorStatusWords(polyline ? Kymo::eWrongObjectType : polyline.status()));
    return false;
  }
  // The pieces go into the block that owns the original, which need not be the drawing's current
  // space.
  KyDbOpenGuard<KyDbBlockTableRecord> space(polyline->ownerId(), KyDbOpenMode::eForWrite);
  for (auto& piece : pieces) {
    // Family pieces already have the properties they were drawn with, and copying the original's
    // onto them would overwrite those.
    if (!family)
      piece->setPropertiesFrom(*polyline.get());
    KyDbObjectId pieceId;
    // If this fails partway, the pieces already appended are taken back with the rest of the
    // command by the false return.
    if (!space || space->appendKyDbEntity(pieceId, std::move(piece)) != Kymo::eOk) {
      kyutPrintf("\n%s can't be exploded.", id.handle().text().c_str());
      return false;
    }
  }
  // Erased last, since the loop above still reads its properties.
  polyline->erase();
  // The pieces have been moved out, but the vector keeps its length, so its size is still the
  // number made.
  kyutPrintf("\n%s exploded into %s.", id.handle().text().c_str(),
             kyutCounted(static_cast<long long>(pieces.size()), "object").c_str());
  return true;
}

bool explode()
{
  return kymoChangeDrawing([] {
    const auto objects = kymoAskObjects();
    if (!objects)
      return false;
    // Looked up anew on every run rather than kept, so the command follows the module being loaded
    // or unloaded in between. Missing addresses are dealt with in explodeEntity, which lets block
    // references through without them.
    const KymoExploders exploders{
        reinterpret_cast<KymoPolylineExploder>(
            kyrxDynamicLinker()->getSymbolAddress("QorCore40", "qorExplodeWidePolyline")),
        reinterpret_cast<KymoOldPolylineExploder>(
            kyrxDynamicLinker()->getSymbolAddress("QorCore40", "qorExplodeWideOldPolyline")),
        reinterpret_cast<KymoFamilyExploder>(
            kyrxDynamicLinker()->getSymbolAddress("QorCore40", "qorExplodeEntity"))};
    for (KyDbObjectId id : *objects)
      if (!explodeEntity(id, exploders))
        return false;
    return true;
  });
}

using KymoSnapper = Kymo::ErrorStatus (*)(const KyDbEntity&, int, const KyGePoint3d&,
                                          const KyGePoint3d&, std::vector<KyGePoint3d>&);

/// The host's object-snap modes by keyword.
struct KymoSnapMode {
  const char* word;
  // Passed on to the snapper unchanged. The numbers aren't consecutive, so a mode must be read
  // from its entry and not worked out from its position in the table.
  int mode;
};
constexpr KymoSnapMode kSnapModes[] = {
    {"ENDpoint", 1},  {"MIDpoint", 2},      {"CENter", 3},  {"NODe", 4},     {"QUAdrant", 5},
    {"INSertion", 7}, {"PERpendicular", 8}, {"TANgent", 9}, {"NEArest", 10},
};

/// A keyword's mode: its capitals, or more of it, answer it.
std::optional<int> snapModeOf(const std::string& answer)
{
  for (const KymoSnapMode& m : kSnapModes) {
    const std::string word(m.word);
    // The capitals give the least number of letters accepted: ENDpoint has three, so "EN" is too
    // short while "END" goes on to the word comparison. An empty answer is too short for every
    // mode and ends as nullopt.
    const auto shortest = std::size_t(std::count_if(word.begin(), word.end(), ::isupper));
    if (answer.size() >= shortest && kymoIsWord(answer, m.word))
      return m.mode;
  }
  return std::nullopt;
}

/// Lists the points a family entity offers the object snap of a mode, for a
/// pick point and the last point (perpendicular and tangent snaps).
bool snapPoints()
{
  const auto answer = kymoAskText(
      "Snap mode "
      "[ENDpoint/MIDpoint/CENter/NODe/QUAdrant/INSertion/PERpendicular/TANgent/NEArest]: ");
  if (!answer)
    return false;
  const std::optional<int> mode = snapModeOf(*answer);
  if (!mode)
    return kymoRefused("Unknown snap mode \"" + *answer + "\".");
  const auto objects = kymoAskObjects();
  if (!objects)
    return false;
  const auto pick = kymoAskPoint("pick point");
  if (!pick)
    return false;
  const auto last = kymoAskPoint("last point");
  if (!last)
    return false;
  const auto snapper = reinterpret_cast<KymoSnapper>(
      kyrxDynamicLinker()->getSymbolAddress("QorCore40", "qorEntitySnapPoints"));
  if (!snapper) {
    kyutPrintf("\nObject snaps need QorCore40 loaded (APPLOAD QorCore40).");
    return false;
  }
  for (KyDbObjectId id : *objects) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    std::vector<KyGePoint3d> points;
    const Kymo::ErrorStatus es =
        entity ? snapper(*entity.get(), *mode, kyedUcsToWorld(*pick), kyedUcsToWorld(*last), points)
               : entity.status();
    // An object without snap points, or one that can't be opened, is reported and passed over; the
    // others are still listed and the command succeeds.
    if (es != Kymo::eOk) {
      kyutPrintf("\n%s offers no snap points: %s.", id.handle().text().c_str(),
                 kymoErrorStatusWords(es));
      continue;
    }
    kyutPrintf("\n%s offers %zu snap points.", id.handle().text().c_str(), points.size());
    for (const KyGePoint3d& point : points)
      kyutPrintf("\n  %g,%g,%g", point.x, point.y, point.z);
  }
  return true;
}

} // namespace

// Connects the command names to the functions above, which sit in an unnamed namespace and so
// can't be named from other source files. COPY alone is registered with the flag for using objects
// picked beforehand.
void addEntityCommands(KymoShell& shell)
{
  shell.addCommand("ARC", arc);
  shell.addCommand("PLINE", pline);
  shell.addCommand("HATCH", hatch);
  shell.addCommand("TEXT", text);
  shell.addCommand("BLOCK", block);
  shell.addCommand("MINSERT", minsert);
  shell.addCommand("COPY", copy, KyEd::kUsePickSet);
  shell.addCommand("EXPLODE", explode);
  shell.addCommand("SNAPPOINTS", snapPoints);
}
