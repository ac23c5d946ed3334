// QorEdifexStyles.h - the eighteen style dictionaries of the element library:
// for each, the record class (a QorDbDictRecord), the dictionary accessor (a
// QorDict that keeps a "Standard" record) and the open helper. Records hold
// their base part; each family fills its own.
#pragma once
#include <array>
#include <memory>

#include "QorDbDictRecord.h"
#include "QorCurtainWallStyles.h"
#include "QorDbSpaceStyle.h"
#include "QorDbStairStyle.h"
#include "QorDbRailingStyle.h"
#include "QorDbWallStyle.h"
#include "QorDict.h"
#include "QorEdifexClass.h"
#include "QorSlabStyles.h"
#include "QorWallPartStyles.h"
#include "QorOpeningStyles.h"

class KyDbDatabase;

/// X(NAME, DICTIONARY, DXFNAME): QorDbNAME in the dictionary DICTIONARY.
#define QOR_EDIFEX_STYLES(X)

/// The styles whose records are classes of their own (QorDbWallStyle.h,
/// QorWallPartStyles.h, QorSlabStyles.h, QorDbSpaceStyle.h, QorDbStairStyle.h,
/// QorCurtainWallStyles.h, QorDbRailingStyle.h, QorOpeningStyles.h).
#define QOR_EDIFEX_OWN_RECORD_STYLES(X)                                                            \
  X(WallStyle, "QOR_WALL_STYLES", "QOR_WALL_STYLE")                                                \
  X(OpeningEndcapStyle, "QOR_OPENING_ENDCAP_STYLES", "QOR_OPENING_ENDCAP_STYLE")                   \
  X(EndcapStyle, "QOR_ENDCAP_STYLES", "QOR_ENDCAP_STYLE")                                          \
  X(WallModStyle, "QOR_WALLMOD_STYLES", "QOR_WALLMOD_STYLE")                                       \
  X(CleanupGroupDef, "QOR_CLEANUP_GROUP_DEFS", "QOR_CLEANUP_GROUP_DEF")                            \
  X(RoofSlabStyle, "QOR_ROOFSLAB_STYLES", "QOR_ROOFSLAB_STYLE")                                    \
  X(RoofSlabEdgeStyle, "QOR_ROOFSLABEDGE_STYLES", "QOR_ROOFSLABEDGE_STYLE")                        \
  X(SlabStyle, "QOR_SLAB_STYLES", "QOR_SLAB_STYLE")                                                \
  X(SlabEdgeStyle, "QOR_SLABEDGE_STYLES", "QOR_SLABEDGE_STYLE")                                    \
  X(SpaceStyle, "QOR_SPACE_STYLES", "QOR_SPACE_STYLE")                                             \
  X(StairStyle, "QOR_STAIR_STYLES", "QOR_STAIR_STYLE")                                             \
  X(StairWinderStyle, "QOR_STAIR_WINDER_STYLES", "QOR_STAIR_WINDER_STYLE")                         \
  X(CurtainWallLayoutStyle, "QOR_CURTAIN_WALL_LAYOUT_STYLES", "QOR_CURTAIN_WALL_LAYOUT_STYLE")     \
  X(CurtainWallUnitStyle, "QOR_CURTAIN_WALL_UNIT_STYLES", "QOR_CURTAIN_WALL_UNIT_STYLE")           \
  X(WindowAssemblyStyle, "QOR_WINDOW_ASSEMBLY_STYLES", "QOR_WINDOW_ASSEMBLY_STYLE")                \
  X(RailingStyle, "QOR_RAILING_STYLES", "QOR_RAILING_STYLE")                                       \
  X(DoorStyle, "QOR_DOOR_STYLES", "QOR_DOOR_STYLE")                                                \
  X(WindowStyle, "QOR_WINDOW_STYLES", "QOR_WINDOW_STYLE")

/// A style's dictionary accessor and open helper.
#define QOR_EDIFEX_DECLARE_STYLE_ACCESS(NAME, DICTIONARY, DXFNAME)                                 \
  /** The drawing's dictionary, made with its "Standard" record on first use. */                   \
  class QOR_EDIFEX_API QorDict##NAME : public QorDict {                                            \
  public:                                                                                          \
    KYRX_DECLARE_MEMBERS(QorDict##NAME)                                                            \
    static constexpr const char* kName = DICTIONARY;                                               \
    /** The working drawing's without one. */                                                      \
    explicit QorDict##NAME(KyDbDatabase* database = nullptr);                                      \
  };                                                                                               \
  QOR_EDIFEX_API Kymo::ErrorStatus qorOpen##NAME(QorDb##NAME*& style, KyDbObjectId id,             \
                                                 KyDbOpenMode mode, bool openErased = false);
#define QOR_EDIFEX_DECLARE_STYLE(NAME, DICTIONARY, DXFNAME)                                        \
  class QOR_EDIFEX_API QorDb##NAME : public QorDbDictRecord {                                      \
    QOR_EDIFEX_CLASS_MEMBERS(QorDb##NAME)                                                          \
  };                                                                                               \
  QOR_EDIFEX_DECLARE_STYLE_ACCESS(NAME, DICTIONARY, DXFNAME)
QOR_EDIFEX_STYLES(QOR_EDIFEX_DECLARE_STYLE)
QOR_EDIFEX_OWN_RECORD_STYLES(QOR_EDIFEX_DECLARE_STYLE_ACCESS)
#undef QOR_EDIFEX_DECLARE_STYLE
#undef QOR_EDIFEX_DECLARE_STYLE_ACCESS

/// One row of the style register's table: the dictionary, its record and
/// accessor classes, and the class of the objects that use the styles (null
/// for styles that only other styles use).
struct QorEdifexStyleDictionary {
  const char* name;
  KyRxClass* (*recordClass)();
  KyRxClass* (*dictionaryClass)();
  KyRxClass* (*objectClass)();
  std::unique_ptr<QorDict> (*makeAccessor)(KyDbDatabase* database);
};

/// The eighteen, in the order the style register takes them.
QOR_EDIFEX_API const std::array<QorEdifexStyleDictionary, 18>& qorEdifexStyleDictionaries();
