// QorCoreEventReactor.h - the object library's reactor on the host's
// process-wide events: follows the life of every drawing.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyRxEvent.h"
#include "QorNotification.h"

class KyDbDictionary;
class KyDbIdMapping;
class KyRxClass;

/// Created and deleted by the services object; registered with "KyRxEvent"
/// while it lives. Clone, insert and write-block handlers keep their state in
/// the fields below, which the command module fills around style copies.
class QorCoreEventReactor : public KyRxEventReactor {
public:
  KYRX_DECLARE_MEMBERS(QorCoreEventReactor)
  QorCoreEventReactor();
  ~QorCoreEventReactor() override;
  QorCoreEventReactor(const QorCoreEventReactor&) = delete;
  QorCoreEventReactor& operator=(const QorCoreEventReactor&) = delete;

  /// Appends one entry to each of the three registration arrays.
  void registerCloneEntry(KyDbObjectId id, const KyRxClass* cls, int mergeMode);
  void clearCloneEntries();
  bool skipUnitScaling() const { return m_skipUnitScaling; }
  void setSkipUnitScaling(bool skip) { m_skipUnitScaling = skip; }
  /// eNotApplicable (2) outside a deep clone; else eOk when the clone's
  /// mapping maps the id, eKeyNotFound (22) when it does not.
  Kymo::ErrorStatus isBeingCloned(KyDbObjectId id) const;
  /// The innermost database being saved (null when none) and whether that
  /// save is an automatic one.
  static KyDbDatabase* currentSave(bool& autoSave);

  /// Without registered editor services the library sets the drawing up itself.
  void initialDwgOpenComplete(KyDbDatabase* database) override;
  /// Every registered data manager makes its packet for the database.
  void databaseConstructed(KyDbDatabase* database) override;
  /// Every registered data manager drops its packet of the database.
  void databaseToBeDestroyed(KyDbDatabase* database) override;
  /// The notification tracker stays out of the file; references that change
  /// during a save wait until it ends.
  void beginSave(KyDbDatabase* database, const char* intendedName) override;
  /// The tracker comes back and the references that had to wait are recorded.
  void saveComplete(KyDbDatabase* database, const char* actualName) override;
  void abortSave(KyDbDatabase* database) override;
  /// While a DXF file is read into or written from the drawing, its packet says so.
  void beginDxfIn(KyDbDatabase* database) override;
  void abortDxfIn(KyDbDatabase* database) override;
  void dxfInComplete(KyDbDatabase* database) override;
  /// While a drawing file is read whole, the relation graph records the objects
  /// that refer to nothing together, once the read has succeeded.
  void beginFileRead(KyDbDatabase* database) override;
  void fileReadComplete(KyDbDatabase* database) override;
  void abortFileRead(KyDbDatabase* database) override;
  void beginDxfOut(KyDbDatabase* database) override;
  void abortDxfOut(KyDbDatabase* database) override;
  void dxfOutComplete(KyDbDatabase* database) override;
  /// Drawings with family data are read whole: by preference, and always when
  /// a newer release wrote them.
  void partialOpenNotice(KyDbDatabase* database) override;

  /// Objects that refer into an external reference hear when it is unloaded
  /// or reloaded (once done) and detached (while its block is still there).
  void xrefSubcommandUnloadItem(KyDbDatabase* host, int activity,
                                const KyDbObjectId& blockId) override;
  void xrefSubcommandReloadItem(KyDbDatabase* host, int activity,
                                const KyDbObjectId& blockId) override;
  void xrefSubcommandDetachItem(KyDbDatabase* host, int activity,
                                const KyDbObjectId& blockId) override;

  // Deep clone, insert and write-block, in the host's order of events.
  void beginDeepClone(KyDbDatabase* destination, KyDbIdMapping& mapping) override;
  void beginDeepCloneXlation(KyDbIdMapping& mapping, Kymo::ErrorStatus* status) override;
  void abortDeepClone(KyDbIdMapping& mapping) override;
  void endDeepClone(KyDbIdMapping& mapping) override;
  void beginInsert(KyDbDatabase* destination, const char* blockName, KyDbDatabase* source) override;
  void beginInsert(KyDbDatabase* destination, const KyGeMatrix3d& transform,
                   KyDbDatabase* source) override;
  /// Merges the family dictionaries of the source into the destination's by
  /// name, each record by its merge mode.
  void otherInsert(KyDbDatabase* destination, KyDbIdMapping& mapping,
                   KyDbDatabase* source) override;
  void abortInsert(KyDbDatabase* destination) override;
  /// Replacing records take over the ids of those they replace; merged ones
  /// hand over their items.
  void endInsert(KyDbDatabase* destination) override;
  void beginWblock(KyDbDatabase* destination, KyDbDatabase* source,
                   const KyGePoint3d& insertionPoint) override;
  void beginWblock(KyDbDatabase* destination, KyDbDatabase* source,
                   const KyDbObjectId& blockId) override;
  void beginWblock(KyDbDatabase* destination, KyDbDatabase* source) override;
  void beginWblockObjects(KyDbDatabase* source, KyDbIdMapping& mapping) override;
  /// The set-up object, "QORCORE" and the display set-up travel with family objects.
  void otherWblock(KyDbDatabase* destination, KyDbIdMapping& mapping,
                   KyDbDatabase* source) override;
  void abortWblock(KyDbDatabase* destination) override;
  void endWblock(KyDbDatabase* destination) override;

private:
  void beginWblockAny(KyDbDatabase* destination, KyDbDatabase* source);
  void beginInsertAny(KyDbDatabase* destination, KyDbDatabase* source, bool blockForm,
                      bool paperSpace);
  void mergeDictionary(KyDbObjectId dictionaryId, KyDbDatabase* destination,
                       KyDbIdMapping& mapping);
  void mergeEntries(const KyDbDictionary& source, KyDbDictionary& destination,
                    KyDbIdMapping& mapping);
  /// The merge mode of an inserted record whose name the destination holds.
  int mergeModeOf(const KyDbObject& entry, KyDbObjectId existing, bool& fromRecord,
                  int& registered) const;
  void convertUnits(KyDbIdMapping& mapping) const;
  void endSave(KyDbDatabase* database);
  void endDxfOut(KyDbDatabase* database);

  KyDbObjectIdArray m_wblockExtraIds;
  std::vector<const KyRxClass*> m_mergeClasses;
  std::vector<int> m_mergeModes;
  KyDbObjectIdArray m_replacedIds;
  KyDbObjectIdArray m_replacingIds;
  KyDbObjectIdArray m_mergedIntoIds;
  KyDbObjectIdArray m_mergedFromIds;
  KyDbObjectIdArray m_visitedDictionaries;
  KyDbObjectIdArray m_anonymousRecordIds;
  bool m_skipUnitScaling = false;
  KyDbIdMapping* m_currentMapping = nullptr; // the deep clone in progress, not owned
};

/// The library's own receiver of notifications: a changed facet deviation
/// regenerates the drawing's family objects, block references first.
class QorCoreNotificationReactor : public QorNotificationReactor {
public:
  void notify(KyDbDatabase* database, const std::string& text) override;
};

/// Removes the extended data that saves to earlier releases left on the
/// drawing's family objects, as far as the release that wrote it calls for.
void qorStripRoundTripData(KyDbDatabase* database);

/// What a block write-out of family objects carries along: the display
/// configurations of written viewports and, once family objects travel, the
/// set-up object, the "QORCORE" application record and the drawing's
/// display configuration and model display set (each once).
void qorCollectWblockExtras(KyDbDatabase* database, KyDbIdMapping& mapping, KyDbObjectIdArray& ids,
                            bool entities, bool objects);
