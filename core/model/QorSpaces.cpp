// QorSpaces.cpp - appending to spaces and blocks; the standard layer keys.
#include "QorSpaces.h"

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbObject.h"
#include "KyDbSymbolTable.h"
#include "QorDbAccessUtils.h"
#include "QorTextUtils.h"

namespace {

// Adds entities to a space or block, and looks up layer keys in a fixed table. The space functions
// work out the id of the space and hand over to `appendToSpace`, which opens its record for write;
// `qorAppendToBlock` needs no such step, as its caller holds the record open. Once a record is at
// hand, both routes meet in `appendTo`, where the entity passes to the host and a refusal is
// reported. Each kind of target has its own message number.
Kymo::ErrorStatus appendTo(KyDbBlockTableRecord* block, std::unique_ptr<KyDbEntity> entity,
                           KyDbObjectId& id, unsigned failureMessage)
{
  const Kymo::ErrorStatus es = block->appendKyDbEntity(id, std::move(entity));
  if (es != Kymo::eOk) {
    qorPrintMessage("QorCore40", failureMessage);
    qorTraceErrorStatus(es);
  }
  return es;
}

Kymo::ErrorStatus appendToSpace(KyDbObjectId spaceId, std::unique_ptr<KyDbEntity> entity,
                                KyDbObjectId& id, unsigned failureMessage)
{
  // The guard keeps the record open for the whole append and closes it on return.
  KyDbOpenGuard<KyDbBlockTableRecord> space(spaceId, KyDbOpenMode::eForWrite);
  // A call that found no database arrives with a null id and ends here. The entity was moved in,
  // so it is destroyed on this return and the caller can't try again with it.
  if (!space)
    return Kymo::eInvalidInput;
  return appendTo(space.get(), std::move(entity), id, failureMessage);
}

} // namespace

Kymo::ErrorStatus qorAppendToModelSpace(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id,
                                        KyDbDatabase* database)
{
  // There may be no working database either, hence the second test below.
  database = qorDatabaseOrWorking(database);
  return appendToSpace(database ? database->modelSpaceId() : KyDbObjectId(), std::move(entity), id,
                       13756);
}

Kymo::ErrorStatus qorAppendToPaperSpace(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id,
                                        KyDbDatabase* database)
{
  database = qorDatabaseOrWorking(database);
  return appendToSpace(database ? database->paperSpaceId() : KyDbObjectId(), std::move(entity), id,
                       13757);
}

Kymo::ErrorStatus qorAppendToCurrentSpaceOf(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id,
                                            KyDbDatabase* database)
{
  return appendToSpace(database ? database->currentSpaceId() : KyDbObjectId(), std::move(entity),
                       id, 13755);
}

Kymo::ErrorStatus qorAppendToCurrentSpace(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id)
{
  // `qorAppendToCurrentSpaceOf` uses the database as given, so the working one is looked up here.
  return qorAppendToCurrentSpaceOf(std::move(entity), id, qorWorkingDatabase());
}

Kymo::ErrorStatus qorAppendToBlock(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id,
                                   KyDbBlockTableRecord* block)
{
  // Nothing is printed for a null block, but the entity is gone all the same.
  if (!block)
    return Kymo::eInvalidInput;
  // The record stays open afterwards; closing it is left to the caller.
  return appendTo(block, std::move(entity), id, 13754);
}

// Codes 30 and 31 stand in this order, and two plant keys share a description:
// the table is read by code, not by position.
const QorLayerKeyEntry qorLayerKeyTable[] = {
    {0, "ANNDTOBJ", 13883},
    {1, "ANNELOBJ", 13884},
    {2, "ANNOBJ", 13885},
    {3, "ANNREV", 13886},
    {4, "ANNSXOBJ", 13887},
    {5, "ANNSYMOBJ", 13888},
    {6, "APPL", 13889},
    {7, "AREA", 13890},
    {8, "AREAGRP", 13891},
    {9, "AREAGRPNO", 13892},
    {10, "AREANO", 13893},
    {11, "CAMERA", 13894},
    {12, "CASE", 13895},
    {13, "CASENO", 13896},
    {14, "CEILGRID", 13897},
    {15, "CEILOBJ", 13898},
    {16, "CHASE", 13899},
    {17, "COLUMN", 13900},
    {18, "COMMUN", 13901},
    {19, "CONTROL", 13902},
    {20, "CWLAYOUT", 13903},
    {21, "CWUNIT", 13904},
    {22, "DIMLINE", 13905},
    {23, "DIMMAN", 13906},
    {24, "DOOR", 13907},
    {25, "DOORNO", 13908},
    {26, "DRAINAGE", 13909},
    {27, "ELEC", 13911},
    {28, "ELECNO", 13912},
    {29, "ELEV", 13913},
    {31, "ELEVHIDE", 13915},
    {30, "ELEVAT", 13914},
    {32, "EQUIP", 13916},
    {33, "EQUIPNO", 13917},
    {34, "FINCEIL", 13918},
    {35, "FINFLOOR", 13919},
    {36, "FIRE", 13920},
    {37, "FURN", 13921},
    {38, "FURNNO", 13922},
    {39, "GRIDBUB", 13923},
    {40, "GRIDLINE", 13924},
    {41, "LAYGRID", 13925},
    {42, "LIGHTCLG", 13926},
    {43, "LIGHTW", 13927},
    {44, "MASSELEM", 13928},
    {45, "MASSGRPS", 13929},
    {46, "MASSSLCE", 13930},
    {47, "PEOPLE", 13932},
    {48, "PFIXT", 13933},
    {49, "PLANTS", 13934},
    {50, "PLANTSI", 13934},
    {51, "POLYGON", 13882},
    {52, "POWER", 13935},
    {53, "PRK-SYM", 13936},
    {54, "OPENING", 13931},
    {55, "ROOF", 13937},
    {56, "ROOFSLAB", 13938},
    {57, "ROOMNO", 13939},
    {58, "SCHEDOBJ", 13940},
    {59, "SPACEBDRY", 13946},
    {60, "SPACEOBJ", 13947},
    {61, "SEATNO", 13941},
    {62, "SECT", 13942},
    {63, "SECTHIDE", 13943},
    {64, "SITE", 13944},
    {65, "SLAB", 13945},
    {66, "STAIR", 13948},
    {67, "STAIRH", 13949},
    {68, "STRUCTBEAM", 13950},
    {69, "STRUCTBEAMIDEN", 13951},
    {70, "STRUCTCOLS", 13954},
    {71, "STRUCTCOLSIDEN", 13955},
    {72, "STRUCTBRACE", 13952},
    {73, "STRUCTBRACEIDEN", 13953},
    {74, "SWITCH", 13956},
    {75, "TITTEXT", 13957},
    {76, "TOILACC", 13958},
    {77, "TOILNO", 13959},
    {78, "UTIL", 13960},
    {79, "VEHICLES", 13961},
    {80, "WALL", 13962},
    {81, "WALLFIRE", 13963},
    {82, "WALLNO", 13964},
    {83, "WIND", 13967},
    {84, "WINDASSEM", 13965},
    {85, "WINDNO", 13966},
    {-1, "", 0},
};

namespace {
const QorLayerKeyEntry* findLayerKey(std::int32_t code)
{
  // Searches by code because position and code differ: code 31 stands at index 30 and code 30
  // behind it. The end mark is tested before the comparison, so asking for -1 finds nothing, and
  // the table must keep its last entry or the walk would run past it.
  for (const QorLayerKeyEntry* entry = qorLayerKeyTable; entry->code != -1; ++entry)
    if (entry->code == code)
      return entry;
  return nullptr;
}
} // namespace

std::string qorLayerKeyName(std::int32_t code)
{
  const QorLayerKeyEntry* entry = findLayerKey(code);
  // An unknown code gives an empty text rather than a null pointer, from which a `std::string`
  // must not be built.
  return entry ? entry->name : "";
}

std::uint32_t qorLayerKeyDescriptionId(std::int32_t code)
{
  const QorLayerKeyEntry* entry = findLayerKey(code);
  // Codes 49 and 50 both give 13934, so a description id doesn't lead back to a single code.
  return entry ? entry->descriptionId : 0;
}
