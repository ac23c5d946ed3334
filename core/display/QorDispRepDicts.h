// QorDispRepDicts.h - the drawing's three dictionaries of display records
// and its eight standard display sets, each known by its usage value.
#pragma once
#include <cstdint>
#include <string>

#include "QorDict.h"

/// "QOR_DISP_REPS": representations, each under its own key.
class QorDictDispRep : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictDispRep)
  static constexpr const char* kName = "QOR_DISP_REPS";
  explicit QorDictDispRep(KyDbDatabase* database = nullptr);
  /// The name is not used: a representation goes under its unique key;
  /// anything else is refused (eInvalidInput).
  Kymo::ErrorStatus setAt(const char* name, std::unique_ptr<KyDbObject> object,
                          KyDbObjectId* id = nullptr) override;
  Kymo::ErrorStatus setAtInTransaction(const char* name, std::unique_ptr<KyDbObject> object,
                                       KyDbTransactionManager* transactions,
                                       KyDbObjectId* id = nullptr) override;
};

/// "QOR_DISP_REP_SETS". Made with `ensureStandardSets`, it first makes sure
/// the drawing has its standard sets (once at a time in the process).
class QorDictDispRepSet : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictDispRepSet)
  static constexpr const char* kName = "QOR_DISP_REP_SETS";
  explicit QorDictDispRepSet(KyDbDatabase* database = nullptr, bool ensureStandardSets = false);
  /// The standard sets are the eight of usage values: no "Standard" one.
  Kymo::ErrorStatus ensureStandardRecord(KyDbDictionary*) override { return Kymo::eOk; }
};

/// "QOR_DISP_REP_CONFIGURATIONS", kept with its "Standard" configuration.
class QorDictDispRepConfig : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictDispRepConfig)
  static constexpr const char* kName = "QOR_DISP_REP_CONFIGURATIONS";
  explicit QorDictDispRepConfig(KyDbDatabase* database = nullptr);
  /// Takes out the configurations in use: the drawing's, and those
  /// recorded on viewports of its blocks and layouts.
  void removeRecordsInUse(KyDbObjectIdArray& ids) const;
  void filterPurgeIds(KyDbObjectIdArray& ids) const override { removeRecordsInUse(ids); }
};

/// The standard sets by kind 1 to 8: model 3, plan 5, reflected 9, section
/// and elevation 17, plan low 33 and high 65, model low 129 and high 131.
std::uint8_t qorUsageForKind(int kind);
/// 0 when a set may take the usage; 3 a value outside the table or a
/// drawing under block write-out or insert; 25 a set carries it already.
Kymo::ErrorStatus qorSetUsageIsFree(KyDbDatabase* database, std::uint8_t usage);
/// The first set carrying the usage; null when none or the drawing is busy.
KyDbObjectId qorGetDispRepSetIdByUsage(KyDbDatabase* database, std::uint8_t usage);
/// The entry name of the set carrying the usage (the last when several,
/// which are then set right); empty when none.
std::string qorGetDispRepSetNameByUsage(KyDbDatabase* database, std::uint8_t usage);
/// Leaves one set per usage (the smaller handle keeps it) and gives each
/// missing usage to a set of its name or to a new set; false when nothing
/// could be done (no drawing, a newer drawing, a busy drawing).
bool qorEnsureDefaultDispRepSets(KyDbDatabase* database);
/// Gives the usage of the kind to the first set named so (any case); false
/// when none is named so or it can't be opened for write.
bool qorAssignUsageByName(const char* name, int kind, KyDbDatabase* database);
/// A new set under the category's user name, filled from the registry or
/// by category, carrying the usage of the kind.
bool qorCreateDefaultDispRepSet(const char* englishName, int kind, int category,
                                KyDbDatabase* database);
/// Adds the registered default representation of every class whose
/// registry key lists the set name; true when any class lists it.
bool qorFillDispRepSetFromRegistry(KyDbObjectId setId, const char* setName, KyDbDatabase* database);
/// Adds every representation whose category's name is the set name.
bool qorFillDispRepSetByCategory(KyDbObjectId setId, const char* setName, int category,
                                 KyDbDatabase* database);
/// The set of that name, else the standard set of that English name; null
/// otherwise (nothing is created).
KyDbObjectId qorGetOrCreateDispRepSet(const char* name, KyDbDatabase* database);
/// For one of the eight English names (exact case), the name of the set now
/// carrying its usage; any other name itself.
std::string qorStandardDispRepSetName(const char* name, KyDbDatabase* database);
const char* qorDispRepSetDictionaryName();
/// Never creates the dictionary.
bool qorHasDispRepSetDictionary(KyDbDatabase* database);
/// The representation keyed "Standard"; null when none.
KyDbObjectId qorStandardDispRepId(KyDbDatabase* database);
/// The "Standard" configuration, made when missing.
KyDbObjectId qorStandardDispRepConfigId(KyDbDatabase* database);

/// The name of the drawing's standard set of a kind (its English name while
/// the drawing is busy or when none can be had) and its id (null then).
std::string qorStandardDispRepSetNameOfKind(int kind, KyDbDatabase* database);
KyDbObjectId qorStandardDispRepSetIdOfKind(int kind, KyDbDatabase* database);
const char* qorStandardDispRepSetEnglishName(int kind);

#define QOR_STANDARD_SET_ACCESSORS(NAME, KIND)                                                     \
  inline std::string qor##NAME##DispRepSetName(KyDbDatabase* database)                             \
  {                                                                                                \
    return qorStandardDispRepSetNameOfKind(KIND, database);                                        \
  }                                                                                                \
  inline KyDbObjectId qor##NAME##DispRepSetId(KyDbDatabase* database)                              \
  {                                                                                                \
    return qorStandardDispRepSetIdOfKind(KIND, database);                                          \
  }                                                                                                \
  inline const char* qor##NAME##DispRepSetEnglishName()                                            \
  {                                                                                                \
    return qorStandardDispRepSetEnglishName(KIND);                                                 \
  }
QOR_STANDARD_SET_ACCESSORS(Model, 1)
QOR_STANDARD_SET_ACCESSORS(Plan, 2)
QOR_STANDARD_SET_ACCESSORS(Reflected, 3)
QOR_STANDARD_SET_ACCESSORS(SectionElev, 4)
QOR_STANDARD_SET_ACCESSORS(PlanLowDetail, 5)
QOR_STANDARD_SET_ACCESSORS(PlanHighDetail, 6)
QOR_STANDARD_SET_ACCESSORS(ModelLowDetail, 7)
QOR_STANDARD_SET_ACCESSORS(ModelHighDetail, 8)
#undef QOR_STANDARD_SET_ACCESSORS
