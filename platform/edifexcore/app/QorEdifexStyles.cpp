// QorEdifexStyles.cpp - the style records, their dictionaries and the table
// the style register takes.
#include "QorEdifexStyles.h"

#include "QorDbWall.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexElements.h"

#define QOR_EDIFEX_DEFINE_STYLE_ACCESS(NAME, DICTIONARY, DXFNAME)                                  \
  KYRX_DEFINE_MEMBERS(QorDict##NAME, QorDict, 0,                                                   \
                      []() -> KyRxObject* { return new QorDict##NAME; })                           \
  QOR_CLASS_INFO(QorDict##NAME, QorDict, gQorEdifexCoreModule, -1, -1);                            \
  QorDict##NAME::QorDict##NAME(KyDbDatabase* database)                                             \
      : QorDict(kName, QorDb##NAME::desc(), nullptr, true, database)                               \
  {                                                                                                \
  }                                                                                                \
  Kymo::ErrorStatus qorOpen##NAME(QorDb##NAME*& style, KyDbObjectId id, KyDbOpenMode mode,         \
                                  bool openErased)                                                 \
  {                                                                                                \
    return QorDb##NAME::open(style, id, mode, openErased);                                         \
  }
#define QOR_EDIFEX_DEFINE_STYLE(NAME, DICTIONARY, DXFNAME)                                         \
  QOR_EDIFEX_DEFINE_CLASS(QorDb##NAME, QorDbDictRecord, 129, DXFNAME)                              \
  QOR_EDIFEX_DEFINE_STYLE_ACCESS(NAME, DICTIONARY, DXFNAME)
QOR_EDIFEX_STYLES(QOR_EDIFEX_DEFINE_STYLE)
QOR_EDIFEX_OWN_RECORD_STYLES(QOR_EDIFEX_DEFINE_STYLE_ACCESS)
#undef QOR_EDIFEX_DEFINE_STYLE
#undef QOR_EDIFEX_DEFINE_STYLE_ACCESS

namespace {

template <class Accessor> std::unique_ptr<QorDict> makeAccessor(KyDbDatabase* database)
{
  return std::make_unique<Accessor>(database);
}

KyRxClass* noObjectClass()
{
  return nullptr;
}

#define QOR_EDIFEX_STYLE_ROW(NAME, OBJECT)                                                         \
  QorEdifexStyleDictionary                                                                         \
  {                                                                                                \
    QorDict##NAME::kName, &QorDb##NAME::desc, &QorDict##NAME::desc, OBJECT,                        \
        &makeAccessor<QorDict##NAME>                                                               \
  }

} // namespace

const std::array<QorEdifexStyleDictionary, 18>& qorEdifexStyleDictionaries()
{
  static const std::array<QorEdifexStyleDictionary, 18> kTable = {
      QOR_EDIFEX_STYLE_ROW(DoorStyle, &QorDbDoor::desc),
      QOR_EDIFEX_STYLE_ROW(EndcapStyle, &noObjectClass),
      QOR_EDIFEX_STYLE_ROW(SpaceStyle, &QorDbSpace::desc),
      QOR_EDIFEX_STYLE_ROW(StairStyle, &QorDbStair::desc),
      QOR_EDIFEX_STYLE_ROW(StairWinderStyle, &noObjectClass),
      QOR_EDIFEX_STYLE_ROW(WallModStyle, &noObjectClass),
      QOR_EDIFEX_STYLE_ROW(WallStyle, &QorDbWall::desc),
      QOR_EDIFEX_STYLE_ROW(WindowStyle, &QorDbWindow::desc),
      QOR_EDIFEX_STYLE_ROW(CleanupGroupDef, &noObjectClass),
      QOR_EDIFEX_STYLE_ROW(CurtainWallLayoutStyle, &QorDbCurtainWallLayout::desc),
      QOR_EDIFEX_STYLE_ROW(CurtainWallUnitStyle, &QorDbCurtainWallUnit::desc),
      QOR_EDIFEX_STYLE_ROW(WindowAssemblyStyle, &QorDbWindowAssembly::desc),
      QOR_EDIFEX_STYLE_ROW(RailingStyle, &QorDbRailing::desc),
      QOR_EDIFEX_STYLE_ROW(RoofSlabStyle, &QorDbRoofSlab::desc),
      QOR_EDIFEX_STYLE_ROW(RoofSlabEdgeStyle, &noObjectClass),
      QOR_EDIFEX_STYLE_ROW(SlabStyle, &QorDbSlab::desc),
      QOR_EDIFEX_STYLE_ROW(SlabEdgeStyle, &noObjectClass),
      QOR_EDIFEX_STYLE_ROW(OpeningEndcapStyle, &noObjectClass),
  };
  return kTable;
}

#undef QOR_EDIFEX_STYLE_ROW
