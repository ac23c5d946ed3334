// QorImpGeo.h - the implementation half of geo entities: the entity's own
// coordinate system and the anchor that computes it. Every change of the
// placement goes through the anchor, which writes the new coordinate system.
#pragma once
#include <cstdint>
#include <memory>

#include "QorDbAnchor.h"
#include "QorImpEnt.h"

class QorDbGeo;
class QorImpAnchorToRef;
class QorDatabaseDataQorCore;
class KyDbQdfFiler;

/// How the entity holds its anchor.
enum class QorAnchorKind : std::uint8_t {
  eDefault = 0,   ///< the services' shared default anchor
  eResident = 1,  ///< the anchor named by the anchor id, opened on demand
  eOwned = 2,     ///< an anchor owned by the entity, not yet in the drawing
  eToClone = 3,   ///< the anchor named by the id is cloned when next needed
  eNone = 4,      ///< no anchor (held back while a copy is made)
  eTranslated = 5 ///< as owned, after its references were translated
};

class QorImpGeo : public QorImpEnt {
public:
  KYRX_DECLARE_MEMBERS(QorImpGeo)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;
  /// The levels' version from which the packed form leaves a null anchor id out.
  static constexpr std::int16_t kNoAnchorIdVersion = 42;

  QorImpGeo();
  ~QorImpGeo() override;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// The entity part, then the placement and the anchor's way of holding;
  /// an owned anchor is cloned. eInvalidInput for another class.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// Zero directions read from the data become the world axes.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// The levels' version and head, for a placement the block form holds.
  bool qdfLead(const KyDbQdfFiler* filer, QorImpLead& lead) const override;
  Kymo::ErrorStatus qdfOutLed(KyDbQdfFiler* filer, const QorImpLead& lead) const override;
  Kymo::ErrorStatus qdfInLed(KyDbQdfFiler* filer, const QorImpLead& lead) override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// Whether the anchor that failed to open with `es` is one a DXF read has not
  /// reached yet; its owner's relations are then updated when the read is done.
  bool delayedTillAnchorRead(Kymo::ErrorStatus es) const;
  void enhancedReferenceMessage(KyDbObjectId blockReference, int event) override;
  /// An anchor whose references answer 2 is dropped (the default takes over) and 1 answered.
  int auditReferences(QorDbRefAuditContext* context) override;
  /// An anchor to references whose targets are gone (or, with `arg`, are no
  /// usable entities beside this one, or that has none) is released and counted.
  int purgeReferences(int& count, void* arg) override;
  /// The base part, then the anchor scales the coordinate system.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// Location, rotation and normal, then the anchor's own items.
  void describe(QorDesc& list) const override;
  /// Measured by drawing, in the entity's own coordinates.
  Kymo::ErrorStatus getExtents(KyGeBoundBlock3d& extents) const override;
  /// A unit line along the X direction at the location.
  std::unique_ptr<KyDbCurve> createCurve() const override;
  /// A line from the location along the normal.
  std::unique_ptr<KyDbEntity> createSubentity(int index, int type) const override;

  KyGePoint3d location() const { return ecsData().location; }
  KyGeVector3d xDirection() const { return ecsData().xAxis; }
  KyGeVector3d normal() const { return ecsData().normal; }
  /// The angle about the normal from the X axis the normal implies to the X direction.
  double rotation() const;
  const QorEcsData& ecsData() const { return mEcs ? *mEcs : worldFrame(); }
  KyGeMatrix3d ecs() const { return ecsData().matrix(); }
  const KyGeMatrix3d& inverseEcs() const;

  // The placement setters: through the anchor (nothing without one).
  virtual Kymo::ErrorStatus setLocation(const KyGePoint3d& point);
  virtual Kymo::ErrorStatus setXDirection(const KyGeVector3d& x);
  virtual Kymo::ErrorStatus setRotation(double angle);
  virtual Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  /// Without an anchor the matrix is stored and the axes taken from it.
  virtual Kymo::ErrorStatus setEcs(const KyGeMatrix3d& matrix);
  /// Brings the matrix up to date when an update is due (`force` makes one due).
  virtual Kymo::ErrorStatus updateEcs(bool force);
  /// A uniform scaling (other than 1) rescales the entity through `scaleBy`;
  /// any other matrix goes to the anchor: while the editor mirrors, a plain
  /// mirroring to the entity's own, anything else to the default.
  virtual Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix);
  /// After each change of the coordinate system, with the matrix before it.
  virtual void ecsChanged(const KyGeMatrix3d& previous);
  Kymo::ErrorStatus setUpdateNeeded(bool needed);
  bool updateNeeded() const { return mUpdateNeeded; }

  // The anchor.
  KyDbObjectId anchorId() const { return mOwn ? mOwn->id : KyDbObjectId(); }
  QorAnchorKind anchorKind() const { return mAnchorKind; }
  /// The anchor to work with, or null; pair each with `closeAnchor`.
  QorDbAnchor* openAnchor();
  /// As `openAnchor`, the status of a failed open left to the caller.
  QorDbAnchor* openAnchor(Kymo::ErrorStatus& es);
  void closeAnchor();
  /// Takes an anchor not in a drawing as the entity's own.
  Kymo::ErrorStatus setAnchorObject(std::unique_ptr<QorDbAnchor> anchor);
  /// Names an anchor of the drawing that this entity owns (eInvalidInput otherwise).
  Kymo::ErrorStatus setAnchorId(KyDbObjectId id);
  /// Back to the default anchor.
  Kymo::ErrorStatus releaseAnchor();
  /// Keeps an anchor for a copy, unused (kind 4) until the clone's id
  /// translation points it at the copies of its targets (kind 5).
  void holdAnchor(std::unique_ptr<QorDbAnchor> anchor);
  /// The closing step of the entity: an owned anchor joins the drawing.
  void closeAnchorStep(KyDbObject* owner);

private:
  /// Hands the request to the anchor and brings the matrix up to date.
  template <class Request> Kymo::ErrorStatus throughAnchor(Request request);
  template <class Request>
  Kymo::ErrorStatus throughAnchor(QorDbAnchor* anchor, bool update, Request request);
  QorDbGeo* ownerGeo() const;
  /// The own anchor mirrors the data; the entity joins the drawing's mirrored
  /// list, its matrix left for the update when the command ends.
  Kymo::ErrorStatus mirrorThroughOwnAnchor(const KyGeMatrix3d& matrix,
                                           QorDatabaseDataQorCore* packet);
  /// The owner entity's `scaleBy` with what the matrix scales.
  Kymo::ErrorStatus rescale(const KyGeMatrix3d& matrix);
  /// The held anchor to references whose targets an id translation carries, or null.
  const QorImpAnchorToRef* heldTranslatedAnchor(const KyDbQdfFiler* filer) const;
  /// Reads the translated targets back: all of them copied gives kind 5,
  /// any left behind (or none at all) releases the anchor.
  Kymo::ErrorStatus readTranslatedTargets(KyDbQdfFiler* filer);
  /// Makes a read anchor the entity's own copy (kind 3 to 2).
  void cloneNamedAnchor();
  void resetToWorldAxes();
  /// The placement of an entity that keeps none of its own: the world's axes at the origin.
  static const QorEcsData& worldFrame();
  /// The placement to change, made when first needed.
  QorEcsData& ecsToChange();
  /// Takes a placement read or copied; the world frame's drops the entity's own.
  void keepPlacement(const KyGePoint3d& location, const KyGeVector3d& x, const KyGeVector3d& y,
                     const KyGeVector3d& normal);
  /// The anchor id a record files: none for an anchor a deep clone copies on its own.
  KyDbObjectId filedAnchorId(const KyDbQdfFiler* filer) const;
  /// The levels' version and head of the block form; false for a placement it can't hold.
  bool blockLead(const KyDbQdfFiler* filer, QorImpLead& lead) const;
  /// Each level with its own version and the placement value by value.
  Kymo::ErrorStatus qdfOutApart(KyDbQdfFiler* filer) const;
  /// The anchor id (when `idFollows`), then a held-back anchor's targets.
  Kymo::ErrorStatus qdfOutAnchor(KyDbQdfFiler* filer, bool idFollows) const;
  /// The record after its version; `head`, when given, was read already.
  Kymo::ErrorStatus qdfInAfterVersion(KyDbQdfFiler* filer, std::int16_t version,
                                      const std::uint16_t* head);

  // What an entity with an anchor of its own holds, made when first needed:
  // the anchor's id in the drawing, or the anchor itself (kinds 2, 4 and 5).
  struct OwnAnchor {
    KyDbObjectId id;
    std::unique_ptr<QorDbAnchor> object;
  };
  QorDbAnchor* ownedAnchor() const { return mOwn ? mOwn->object.get() : nullptr; }
  /// Closes the anchor as often as it was opened: it goes, or is read afresh.
  void closeEveryAnchorOpen();
  void keepAnchorId(KyDbObjectId id);
  /// The anchor in use from now on.
  QorDbAnchor* keepOwnedAnchor(std::unique_ptr<QorDbAnchor> anchor);

  std::unique_ptr<OwnAnchor> mOwn;
  QorDbAnchor* mAnchor = nullptr; // the one in use: opened, owned or the default
  // Null for the world frame, where most entities stay (a wall keeps its
  // baseline in world coordinates): they spare the placement's 120 bytes.
  std::unique_ptr<QorEcsData> mEcs;
  QorAnchorKind mAnchorKind = QorAnchorKind::eDefault;
  bool mUpdateNeeded = false;
  std::uint16_t mAnchorOpens = 0; // opens of the resident anchor not yet closed
};
