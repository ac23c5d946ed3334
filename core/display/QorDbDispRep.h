// QorDbDispRep.h - a display representation: how the objects of one class
// are drawn in one kind of view, by the draw protocol every representation
// follows (begin, geometry, end; a placeholder when beginning fails).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorBitFlag.h"
#include "QorDbAccessUtils.h"
#include "QorDbDictRecord.h"
#include "QorDispRepTData.h"

namespace Formix {
class Body;
}
class QorDbDispProps;
class QorDbEntity;
struct QorIcon;
class QorDispCompEnt;
class QorStreamKymo;

class QorDbDispRep : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRep)

  /// `beginDraw` results that draw nothing and no placeholder: an object to
  /// skip, and a quick object-snap pass that is not wanted.
  static constexpr Kymo::ErrorStatus kSkipObject = Kymo::eNotApplicable;
  static constexpr Kymo::ErrorStatus kSkipQuickOsnap = Kymo::eOutOfRange;

  QorDbDispRep();
  ~QorDbDispRep() override;

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return 40; }
  /// Versions before 30 carry neither name nor own-name switch (read as off).
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// A DXF file filer is refused; other filers carry 70 the stored switch,
  /// 340 the default properties and, for newer drawings, 3 the name and 71
  /// the own-name switch.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// Default properties that are gone or of another kind are reported and,
  /// when fixing, dropped.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// A new representation gets its own default display properties in
  /// "QOR_DISPLAY_PROPS_DEFAULTS" (not while a deep clone runs).
  void setDatabaseDefaults(KyDbDatabase* database) override;
  /// Erasing takes the default properties out of their dictionary.
  Kymo::ErrorStatus subErase(bool erasing) override;
  /// A change of the default properties has the objects drawn anew that
  /// they draw (those without an override for this representation); the
  /// material definitions among them are recorded as modified.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;

  /// The class of the objects this representation draws; null in the base.
  virtual const KyRxClass* objectClass() const { return nullptr; }
  /// 1 when something (the placeholder too) was drawn, else what
  /// `drawGeometry` answered; never fails.
  virtual int draw(QorStreamKymo* stream);
  virtual const KyRxClass* dispPropsClass() const { return nullptr; }
  /// Appends the object's id and its class's display name when this
  /// representation draws objects of its class; subclasses add the other
  /// objects that draw with it (a style, a definition).
  virtual void collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                             std::vector<std::string>& names) const;
  /// A new record of `dispPropsClass`; null without one or when it makes
  /// no display properties.
  virtual std::unique_ptr<QorDbDispProps> createDefaultDispProps() const;
  /// Hooks through which a representation adjusts a record made for it, in this order.
  virtual void prepareDispProps(QorDbDispProps*) {}
  virtual void completeDispProps(QorDbDispProps*) {}
  // Grips, stretch points and object snaps of the objects drawn: the base
  // has none (snaps answer eNotImplemented) and moves nothing.
  virtual Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                          std::vector<int>& snapModes,
                                          std::vector<int>& geometryIds);
  virtual Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                             const KyGeVector3d& offset);
  /// The grip points.
  virtual Kymo::ErrorStatus getStretchPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points);
  /// Moves them as grips.
  virtual Kymo::ErrorStatus moveStretchPointsAt(QorDbEntity* entity,
                                                const std::vector<int>& indices,
                                                const KyGeVector3d& offset);
  virtual Kymo::ErrorStatus
  getOsnapPoints(QorDbEntity* entity, int snapMode, std::intptr_t selectionMarker,
                 const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                 const KyGeMatrix3d& viewTransform, std::vector<KyGePoint3d>& points,
                 std::vector<int>& geometryIds);
  virtual bool osnapDependsOnGsMark() const { return true; }
  /// eOk to draw; kSkipObject or kSkipQuickOsnap draw nothing; any other
  /// status draws the placeholder. Must reset what it relies on in `data`.
  virtual Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data);
  virtual int drawGeometry(QorStreamKymo*, QorDispRepTData*) { return 0; }
  /// Pops what `beginDraw` pushed.
  virtual void endDraw(QorStreamKymo* stream, QorDispRepTData* data);
  /// 0 along +Z, 1 along -Z, 2 perpendicular to Z, 6 otherwise.
  virtual int viewDirectionIndex(const KyGeVector3d& direction) const;
  virtual const KyRxClass* tDataClass() const { return QorDispRepTData::desc(); }
  /// The square marker in the coordinate system of the object being drawn.
  virtual void drawPlaceholder(QorStreamKymo* stream);
  /// Drawn first for an object that refers to others through the relation
  /// graph. Nothing in the base: an override of display properties is such
  /// a reference, and the placeholder marks an object that can't be drawn,
  /// not one the user restyled.
  virtual void drawReferenced(QorStreamKymo*) {}
  virtual bool isSpecialRep() const { return false; }

  /// Before drawing one part: true to draw it, with the component's
  /// properties pushed unless it is null; false (nothing left pushed) for an
  /// invisible component or one the stream skips. A component that uses its
  /// material pushes the material, and one that takes the material's
  /// component for its kind (1 to 3 entity parts, 5 and 6 hatches, others
  /// the general hatch) draws with that one; false when the material has
  /// no display properties.
  bool beginDispComp(QorStreamKymo* stream, const QorDispCompEnt* component,
                     KyDbObjectId materialId = {}, int kind = 0) const;
  /// After a part whose `beginDispComp` answered true, with the same material.
  void endDispComp(QorStreamKymo* stream, const QorDispCompEnt* component,
                   KyDbObjectId materialId = {}) const;

  bool storedSwitch() const;
  Kymo::ErrorStatus setStoredSwitch(bool on);
  KyDbObjectId dispPropsId() const;
  Kymo::ErrorStatus setDispPropsId(KyDbObjectId id);
  /// 22 without default properties, 34 (closed again) for a record of
  /// another class than `dispPropsClass`, else the open status.
  Kymo::ErrorStatus openDefaultDispProps(QorDbDispProps*& props) const;
  /// The display properties of the first override in the object's overrides
  /// (a copy outside the drawing: its source's) that names this
  /// representation; false when there is none.
  bool findOverrideDispPropsId(const KyDbObject* object, KyDbObjectId& id) const;
  /// Whether the object overrides this representation's properties.
  bool hasOverrideFor(const KyDbObject* object) const;
  /// The properties that draw the object: its override's when they open and
  /// are exactly of `dispPropsClass`, else the default ones; 15 for no object.
  Kymo::ErrorStatus openDispPropsFor(const KyDbObject* object, QorDbDispProps*& props) const;
  /// The first object of the path (null entries skipped) with suitable
  /// override properties wins, else the default ones: an object followed by
  /// its style lets the object's override beat its style's.
  Kymo::ErrorStatus openDispPropsForPath(const std::vector<const KyDbObject*>& path,
                                         QorDbDispProps*& props) const;
  /// The user name of the representation's category (0 in the base).
  virtual Kymo::ErrorStatus getCategoryName(std::string& name) const;
  /// The user's name of a duplicated representation.
  const std::string& name() const;
  /// 124 without drawing, 3 when "QOR_DISP_REPS" doesn't open or already
  /// holds the new name's key (this one's own too), 160 for a name of 256
  /// characters or more; null clears the name. The dictionary entry follows.
  Kymo::ErrorStatus setName(const char* name);
  /// The class name, followed by "$" and the name when there is one.
  void keyForName(const char* name, std::string& key) const;
  void dictionaryKey(std::string& key) const { keyForName(mName.c_str(), key); }
  /// `dictionaryKey`, followed by "$" and a counter while the drawing's
  /// "QOR_DISP_REPS" holds it; 3 when the dictionary doesn't open.
  Kymo::ErrorStatus uniqueDictionaryKey(KyDbDatabase* database, std::string& key) const;
  /// The own name, else the category's, else the dictionary entry's; only
  /// the category's unless the representation uses its own name.
  const std::string& getDisplayName(std::string& name) const;
  bool useOwnName() const;
  /// The kind of icon that shows the representation: 2 for one with a
  /// name of its own, else 1 for one without display properties, else 0.
  int iconKind() const;
  /// The icon of a kind, else the icon of the representation's class.
  std::unique_ptr<QorIcon> getIcon(int kind) const;
  std::unique_ptr<QorIcon> getClassIcon() const;
  Kymo::ErrorStatus setUseOwnName(bool on) { return qorStoreIfChanged(*this, mUseOwnName, on); }
  std::int32_t selectionMarker() const { return mSelectionMarker; }
  /// How many draws of this representation are under way.
  std::int32_t drawDepth() const { return mDrawDepth; }
  /// The data objects kept for reuse; the first serves every first-level draw.
  std::size_t pooledDataCount() const { return mDataPool.size(); }
  const QorDispRepTData* pooledData(std::size_t index) const { return mDataPool.at(index).get(); }
  const std::string& similarTo() const { return mSimilarTo; }
  void setSimilarTo(const std::string& names) { mSimilarTo = names; }
  bool isOsnapCacheOn() const { return mFlags.value & kOsnapCacheBit; }
  /// Also the user's default for every representation of this class.
  void setOsnapCacheOn(bool on);
  /// The user's defaults of this class: "OSnapCache" (on unless set) and
  /// "IsSimilarTo" (what the constructor set unless set).
  void readObjectDefaults();
  bool isClassDefault() const { return mFlags.value & kClassDefaultBit; }
  void markClassDefault() { mFlags.value |= kClassDefaultBit; }

  /// Whether the stream is an object-snap pass that the "QuickOsnaps"
  /// preference leaves out; the body that stream snaps to (none held yet)
  /// and the intersect flag are answered for snap streams only.
  static bool qorSkipsQuickOsnapPass(QorStreamKymo* stream, const Formix::Body*& body,
                                     bool& intersect);
  /// The user name of a category 0 to 10; "*UNKNOWN*" and 3 for others.
  static Kymo::ErrorStatus qorDispRepCategoryName(int category, std::string& name);
  /// The square marker (colour 2, continuous) in the stream's current
  /// coordinate system, sized by the drawing's point display size.
  static void qorDrawSquareMarker(QorStreamKymo* stream);
  /// 46 (closed again) for an object of another class.
  static Kymo::ErrorStatus open(QorDbDispRep*& rep, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  /// Through the drawing's top transaction: 16 for a null id, 3 without a
  /// transaction manager, 46 (closed again) for an object of another class.
  static Kymo::ErrorStatus openInTransaction(QorDbDispRep*& rep, KyDbObjectId id, KyDbOpenMode mode,
                                             bool openErased = false);
  /// Moves a placed object (a family object with a coordinate system of its
  /// own) by the offset; others stay. Always 0.
  static Kymo::ErrorStatus qorMoveGeoOrigin(KyDbObject* object, const KyGeVector3d& offset);

private:
  static constexpr std::uint8_t kOsnapCacheBit = 1;
  static constexpr std::uint8_t kClassDefaultBit = 2;

  /// The pooled data for a first-level draw, a fresh one for a nested draw;
  /// null when `tDataClass` makes no QorDispRepTData.
  QorDispRepTData* acquireData();
  void releaseData(QorDispRepTData* data);
  bool refersToOthers(QorStreamKymo* stream) const;
  /// The override's properties when they open exactly of `dispPropsClass`.
  bool openOverrideDispProps(const KyDbObject* object, QorDbDispProps*& props) const;

  bool mStoredSwitch = true;
  KyDbObjectId mDispPropsId;
  std::int32_t mSelectionMarker = 1;
  std::int32_t mDrawDepth = 0;
  std::vector<std::unique_ptr<QorDispRepTData>> mDataPool;
  std::string mSimilarTo;
  QorBitFlag mFlags{kOsnapCacheBit};
  std::string mName;
  bool mUseOwnName = true;
};

/// Draws the square marker in the coordinate system of the stream's current
/// object when that is a family entity: what stands for an object that can't
/// be drawn by its representations.
void qorDrawPlaceholderForObject(QorStreamKymo* stream);
