// QorDispRepMgr.h - the display manager of one drawing: keeps the drawing's
// representation records and standard sets in step with the registered
// representation classes, chooses what each viewport draws and draws objects
// by their display representations.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbBlockReference;
class KyDbDatabase;
class KyDbDictionary;
class KyDbEntity;
class KyDbObject;
class KyRxClass;
class QorDbDispRep;
class QorDbDispRepSet;
class QorDbEntity;
class QorDispViewportCache;
class QorDisplayCache;
class QorRxClassToObjectIdArray;
class QorStreamKymo;
enum class KyDbOpenMode;
struct QorSnapRequest;

/// One per drawing, owned by the drawing's data packet.
class QorDispRepMgr {
public:
  explicit QorDispRepMgr(KyDbDatabase* database);
  virtual ~QorDispRepMgr();
  QorDispRepMgr(const QorDispRepMgr&) = delete;
  QorDispRepMgr& operator=(const QorDispRepMgr&) = delete;
  KyDbDatabase* database() const { return mDatabase; }

  /// Draws the stream's current object by the representations that the
  /// stream's current display set switches on for its class and its
  /// anchor's class (a placeholder entity as the square marker; an object
  /// whose style carries a classification the set filters: nothing): 0; 2
  /// while drawing is suppressed; 3 without object or set, or when the
  /// drawing can't be made ready.
  /// `drew`, when given, tells whether a representation drew something.
  int draw(QorStreamKymo* stream, bool* drew = nullptr) const;
  /// The drawing's model set (usage 3); null without one.
  KyDbObjectId drawingSetId() const;
  /// Draws an entity through the stream; a family entity, when the stream
  /// has no display set, with the drawing's set pushed meanwhile.
  void drawEntity(QorStreamKymo* stream, const KyDbEntity& entity) const;
  bool drawingSuppressed() const { return mDrawingSuppressed; }
  void setDrawingSuppressed(bool on) { mDrawingSuppressed = on; }
  /// While the top switch is off, nothing is created in the drawing and
  /// failures are not reported; an empty stack reports.
  void pushErrorReporting(bool on) { mErrorReporting.push_back(on); }
  void popErrorReporting()
  {
    if (!mErrorReporting.empty())
      mErrorReporting.pop_back();
  }
  bool errorReporting() const { return mErrorReporting.empty() || mErrorReporting.back(); }

  /// The caches kept for this manager join and leave by themselves.
  void addCache(QorDisplayCache* cache) { mCaches.push_back(cache); }
  void removeCache(QorDisplayCache* cache);
  const std::vector<QorDisplayCache*>& caches() const { return mCaches; }
  /// Empties every cache kept for this manager.
  void flushCaches() const;
  /// Empties the viewport cache; makes it first when asked and missing.
  void flushViewportCache(bool create);
  const QorDispViewportCache* viewportCache() const { return mViewportCache.get(); }

  /// Brings the drawing's representation records and standard sets up to
  /// date with the registries (once per change, never while reporting is
  /// off): 0; 2 for a drawing of a newer release; 3 without a document lock
  /// or when the records can't be written.
  Kymo::ErrorStatus ensureReady();
  /// Forgets what was brought up to date: the next query updates again.
  void reset();
  /// Resets the drawing's manager, when it has one.
  static void resetFor(const KyDbDatabase* database);
  bool isSetUpPending() const { return mNeedsInit; }
  /// While any manager brings its drawing up to date.
  static bool isInitialising() { return sInitialising; }

  /// The manager, configuration, set and view direction to draw a viewport
  /// with: for an externally referenced drawing the configuration its
  /// reference names, else the viewport's, else the drawing's, asked for
  /// the set of the view direction (cached per viewport and direction). Null
  /// without a drawing or its manager.
  static QorDispRepMgr* forViewport(KyDbObjectId viewportId, const KyGeVector3d& viewDirection,
                                    KyDbDatabase* entityDatabase, KyDbDatabase* drawingDatabase,
                                    KyDbObjectId& configId, KyDbObjectId& setId,
                                    KyGeVector3d& effectiveDirection);
  /// The configuration's set for the viewport and direction; 3 when the
  /// configuration doesn't open.
  Kymo::ErrorStatus getSetForViewport(KyDbObjectId viewportId, const KyGeVector3d& viewDirection,
                                      KyDbObjectId& configId, KyDbObjectId& setId,
                                      KyGeVector3d& effectiveDirection);
  /// The drawing's configuration: the one recorded on its dictionary, else
  /// "Standard" (made with its dictionary while reporting is on); null when
  /// the drawing can't be made ready.
  KyDbObjectId drawingConfigurationId();
  /// The current viewport's configuration when it carries one, else the drawing's.
  Kymo::ErrorStatus currentConfigurationId(KyDbObjectId& id);
  /// eInvalidInput (nothing changed) unless the id is a record of the
  /// drawing's configuration dictionary.
  Kymo::ErrorStatus setDrawingConfigurationId(KyDbObjectId id);
  /// The configuration recorded on an object (null when none); the open's status.
  Kymo::ErrorStatus getObjectConfigurationId(KyDbObjectId objectId, KyDbObjectId& id) const;
  /// Records a configuration on an object, or with a null id removes it.
  Kymo::ErrorStatus setObjectConfigurationId(KyDbObjectId objectId, KyDbObjectId id);

  /// Whether an external-reference block reference decides the configuration
  /// its drawing draws with (true when it carries a choice): a configuration
  /// of the referenced drawing by name, the referenced drawing's own for an
  /// empty name, the host's ("/" or empty on an overlay, `configId` left
  /// alone then). An overlay hands out its drawing.
  static bool getXrefConfigurationId(const KyDbBlockReference* reference, KyDbObjectId& configId,
                                     KyDbDatabase*& overlayDatabase);
  /// Along a path of block references, outermost first: the first reference
  /// that decides, else the drawing configuration of an overlay met on the
  /// way whose drawing lets overlays use it; null when none applies.
  static KyDbObjectId xrefConfigurationForPath(const KyDbObjectIdArray& references);
  /// Records the referenced drawing's configuration on the reference: its
  /// name, else "/" (the host's choice) for an overlay whose drawing allows
  /// it when asked, else the drawing's own. 3 for an id of no configuration.
  static Kymo::ErrorStatus setXrefConfiguration(KyDbBlockReference* reference,
                                                KyDbObjectId configId, bool useHostMarker);
  /// Drops every item of the reference's configuration data.
  static Kymo::ErrorStatus clearXrefConfiguration(KyDbObject* object);

  /// The record of another drawing that stands for the representation:
  /// same class and name when it uses its own name, else the class's
  /// default record. 3 when no record has its name or the dictionary
  /// doesn't open, 22 when the class has no record, 34 for an entry that is
  /// no representation.
  Kymo::ErrorStatus getViewIdFromXref(const QorDbDispRep* rep, KyDbDatabase* other,
                                      KyDbObjectId& id) const;
  /// The drawing's default record of the class; 34 for an entry that is no
  /// representation, 3 without the dictionary.
  Kymo::ErrorStatus getDispRepId(const KyRxClass* cls, KyDbObjectId& id);
  /// Appends every representation record (of the class when given).
  Kymo::ErrorStatus getDispRepIds(const KyRxClass* cls, KyDbObjectIdArray& ids);
  /// The representations that the current configuration's set for the
  /// current view direction switches on for the class, then for the second
  /// class (when given); 3 when no configuration or set opens.
  Kymo::ErrorStatus getActiveDispReps(const KyRxClass* cls, const KyRxClass* second,
                                      KyDbObjectIdArray& ids);
  /// The representation that draws materials under the set: the set's own
  /// for material definitions, else the drawing's "QorDbDispRepMaterial"
  /// record, taken from the drawing given when the set is of another; open
  /// for read (the caller closes it), null when none.
  QorDbDispRep* getMaterialDispRep(QorDbDispRepSet& set, KyDbDatabase* drawing) const;
  /// Every representation record, by the class of object it draws.
  Kymo::ErrorStatus getDispRepsByObjectClass(QorRxClassToObjectIdArray& table);
  /// What a first draw makes of a drawing never drawn yet (its records and
  /// its configuration), so that queries made quietly find them.
  void prepareForQuery();
  /// Appends the representations the set of the current view uses for the
  /// classes (null ones skipped): 3 without a set for the view.
  Kymo::ErrorStatus getDispRepsOfClasses(const std::vector<const KyRxClass*>& classes,
                                         KyDbObjectIdArray& ids);
  /// "QOR_DISP_REPS", made when missing; null when it doesn't open.
  static KyDbDictionary* openDispRepDictionary(KyDbOpenMode mode, KyDbDatabase* database);

  /// The object's snap points through the set's representations: repeat
  /// snaps of unchanged objects come from the object's snap cache. 3 for a
  /// null set or configuration.
  Kymo::ErrorStatus getOsnapPoints(const QorDbEntity* entity, KyDbObjectId setId,
                                   KyDbObjectId configId, const KyGeVector3d& viewDirection,
                                   int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds,
                                   const KyGeMatrix3d& modelToEye);

  /// The object's snap points as the set's representations answer them
  /// themselves (their `getOsnapPoints`): 0 when one of them answers 0, else
  /// 3 (also for a set that doesn't open).
  Kymo::ErrorStatus getRepOsnapPoints(QorDbEntity* entity, KyDbObjectId setId, int snapMode,
                                      std::intptr_t selectionMarker, const KyGePoint3d& pickPoint,
                                      const KyGePoint3d& lastPoint,
                                      const KyGeMatrix3d& viewTransform,
                                      std::vector<KyGePoint3d>& points,
                                      std::vector<int>& geometryIds);

  /// Gives every entry of "QOR_DISP_REPS" its representation's own key, made
  /// unique with "$1", "$2"... against every key that stays.
  void normalizeDispRepKeys() const;
  /// A copy of the representation under a new name, with a copy of its
  /// default display properties: 35 for a representation of another
  /// drawing, 337 when the properties can't be copied (no copy is left).
  Kymo::ErrorStatus duplicateDispRep(KyDbObjectId sourceId, const char* name, KyDbObjectId& newId,
                                     KyDbObjectId& newPropsId);

  /// Gives every object that overrides the display properties of the source
  /// representation the same override for the target, on a copy of those
  /// properties (whose ids are appended); an override for the target is
  /// replaced. 15 without a relation graph, else the opens' statuses.
  Kymo::ErrorStatus copyDispPropsOverrides(KyDbObjectId sourceId, KyDbObjectId targetId,
                                           KyDbObjectIdArray& newPropsIds);
  /// Gives every object masked in the source representation the same mask
  /// in the target; statuses as above.
  Kymo::ErrorStatus copyMaskOverrides(KyDbObjectId sourceId, KyDbObjectId targetId);

  /// Registers a representation class and the default sets it belongs to;
  /// every manager updates its drawing on its next query.
  static Kymo::ErrorStatus registerDispRep(const KyRxClass* cls,
                                           const std::vector<std::string>& setNames);
  static Kymo::ErrorStatus registerDispRep(const KyRxClass* cls, const char* setName);
  /// Undoes one registration; emptied set entries stay.
  static Kymo::ErrorStatus unregisterDispRep(const KyRxClass* cls);
  /// Gives the drawing's detail plan sets each representation registered
  /// for them that its plan set shows and they lack, as a drawing whose
  /// detail sets were made before they took every plan drawing needs.
  /// Sets that lack nothing are left unopened for write.
  Kymo::ErrorStatus fillDetailPlanSets();
  /// How often the class is registered (0: not at all).
  static int registrationCount(const KyRxClass* cls);
  /// How often the class is counted in the default set's entry.
  static int defaultSetCount(const std::string& setName, const KyRxClass* cls);
  /// Empties both registries (the services going away).
  static void clearRegistries();
  const KyDbObjectIdArray& addedDispRepIds() const { return mAddedDispRepIds; }

private:
  Kymo::ErrorStatus updateDispReps();
  Kymo::ErrorStatus updateDefaultSets();
  void addNewRepsToSets();
  /// The set for a registered set name, made when it is a new standard one.
  KyDbObjectId defaultSetFor(const std::string& name, bool& created);
  /// Runs the copy on every object related to the source, open for write,
  /// after the message that names the source.
  template <class Copy>
  Kymo::ErrorStatus copyOverrides(KyDbObjectId sourceId, KyDbObjectId targetId, unsigned message,
                                  Copy copy);
  bool drawReady(QorStreamKymo* stream) const;
  void drawDispReps(QorStreamKymo* stream, const KyDbObject* object, const KyDbObjectIdArray& ids,
                    bool& drew) const;
  void snapWith(const QorSnapRequest& request, const QorDbEntity* entity, KyDbObjectId repId,
                std::vector<KyGePoint3d>& points, std::vector<int>& geometryIds) const;

  KyDbDatabase* mDatabase;
  std::size_t mRegisteredCountSeen = 0;
  std::size_t mDefaultSetCountSeen = 0;
  KyDbObjectIdArray mAddedDispRepIds;
  bool mNeedsInit = true;
  bool mDrawingSuppressed = false;
  std::vector<bool> mErrorReporting;
  std::unique_ptr<QorDispViewportCache> mViewportCache;
  std::vector<QorDisplayCache*> mCaches;
  static bool sInitialising;
};

// Process-wide switches of the display system, 0 at load; the library's
// preferences put them in force.
void setViewManagementDiagnosticsSwitch(int value);
int viewManagementDiagnosticsSwitch();
void setQuickOsnapsSwitch(int value);
int quickOsnapsSwitch();
void setGeometryDiagnosticsSwitch(int value);
int geometryDiagnosticsSwitch();
/// While on, wireframe drawing marks each building object with its axes and
/// its class name.
void setShowClassNamesSwitch(int value);
int showClassNamesSwitch();

/// The name of the drawing's dictionary of display configurations.
inline constexpr const char* kQorDispRepConfigDictName = "QOR_DISP_REP_CONFIGURATIONS";
