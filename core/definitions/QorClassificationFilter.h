// QorClassificationFilter.h - classifications assigned to styles and
// definitions: their file form, which systems apply to an object, matching and
// filtering objects by classifications, describing a list, and merging two systems.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbDatabase;
class KyDbObject;
class KyDbQdfFiler;
class QorDbDictRecord;
class QorDbEntity;
class QorDesc;
class QorStrObjIdList;

/// The classification ids, then position for position their systems.
Kymo::ErrorStatus qorQdfOutClassificationIds(KyDbQdfFiler* filer, const KyDbObjectIdArray& ids);
/// Reads both lists, keeps the non-null classification ids, drops the systems.
Kymo::ErrorStatus qorQdfInClassificationIds(KyDbQdfFiler* filer, KyDbObjectIdArray& ids);

/// The record's classification of the system; a null id when it has none.
Kymo::ErrorStatus qorClassificationOfRecord(const QorDbDictRecord* record, KyDbObjectId systemId,
                                            KyDbObjectId& id);
/// As `qorClassificationOfRecord` for the entity's style.
Kymo::ErrorStatus qorEntityClassification(const QorDbEntity* entity, KyDbObjectId systemId,
                                          KyDbObjectId& id);
/// Appends the drawing's systems that apply to the object's class.
Kymo::ErrorStatus qorSystemsApplyingToObject(KyDbDatabase* database, const KyDbObject* object,
                                             QorStrObjIdList& list);
/// Appends the drawing's systems that apply to every class of the list.
Kymo::ErrorStatus qorSystemsApplyingToAll(KyDbDatabase* database,
                                          const std::vector<std::string>& classNames,
                                          bool requireNames, QorStrObjIdList& list);
/// True when either list is empty, else when `b` holds all of `a` (and, both ways, `a` all of `b`).
bool qorSameClassificationIds(const KyDbObjectIdArray& a, const KyDbObjectIdArray& b,
                              bool bothWays);
/// Matches when, for each system the list names, the record holds one of
/// that system's listed classifications. 3 for no record or an empty list.
Kymo::ErrorStatus qorRecordMatchesClassifications(const QorDbDictRecord* record,
                                                  const KyDbObjectIdArray& ids, bool& matches);
/// Through the entity's style; an entity without style never matches.
Kymo::ErrorStatus qorEntityMatchesClassifications(const QorDbEntity* entity,
                                                  const KyDbObjectIdArray& ids, bool& matches);
/// A family entity through its style, else a style or definition itself.
Kymo::ErrorStatus qorObjectMatchesClassifications(KyDbObjectId id, const KyDbObjectIdArray& ids,
                                                  bool& matches);
/// Removes, last to first, the objects that don't match; with `stopAtFirst`
/// only the last one that doesn't. Nothing for an empty list.
Kymo::ErrorStatus qorFilterByClassifications(KyDbObjectIdArray& ids,
                                             const KyDbObjectIdArray& classifications,
                                             bool stopAtFirst);
/// A heading, then one "system : classification" item per classification.
Kymo::ErrorStatus qorDescribeClassifications(QorDesc& list, const KyDbObjectIdArray& ids);
/// The record's classifications as `qorDescribeClassifications` gives them;
/// nothing for a record without any.
void qorDescribeRecordClassifications(QorDesc& list, KyDbObjectId recordId);
/// Points every record holding the old classification at the new one.
void qorReplaceClassificationReferences(KyDbObjectId oldSystem, KyDbObjectId oldClassification,
                                        KyDbObjectId newSystem, KyDbObjectId newClassification);
/// Moves the source's classifications into the target (a name the target
/// has already repoints the source's assignments to the target's), repoints
/// what refers to the source and, with `purge`, erases it.
Kymo::ErrorStatus qorMergeClassificationSystems(KyDbObjectId targetId, KyDbObjectId sourceId,
                                                bool purge);
