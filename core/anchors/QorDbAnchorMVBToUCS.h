// QorDbAnchorMVBToUCS.h - the anchor of an elevation label to a user
// coordinate system: the labelled entity moves freely, and the anchor keeps
// the named UCS (or the world, given as the drawing's UCS table) that the
// label measures in, and optionally the leader whose start is measured.
#pragma once
#include "QorDbAnchorToRef.h"

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"

class KyDbDatabase;
class QorDbMvBlockRef;
class QorStrObjIdList;

class QorImpAnchorMVBToUCS : public QorImpAnchorToRef {
public:
  KYRX_DECLARE_MEMBERS(QorImpAnchorMVBToUCS)

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The UCS as a display reference, the leader as one the entity's place depends on:
  /// the relation graph tells the entity when either changes.
  void getReferences(QorObjReferenceMap& map) const override;

  /// The entity goes exactly where it is asked: the anchor constrains nothing.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix, QorEcsData& ecs) override;
  bool isFree() const override { return true; }
  /// A stale frame of a multi-view block reference first writes the label
  /// texts, then the matrix is rebuilt as for a free anchor.
  void updateEcs(QorEcsData& ecs) override;

  /// Writes the elevation of the reference's location (or the leader's start)
  /// in the anchor's UCS into its "ELEVATION" and "ELEVATION:MM" attributes.
  /// An erased UCS falls back to the world, stored when the anchor can be
  /// changed (eWasErased when it has no database object); a UCS that can't be
  /// opened leaves the attributes alone.
  Kymo::ErrorStatus updateLabels(QorDbMvBlockRef& reference);
};

class QorDbAnchorMVBToUCS : public QorDbAnchorToRef {
public:
  KYRX_DECLARE_MEMBERS(QorDbAnchorMVBToUCS)

  QorDbAnchorMVBToUCS();
  /// Refers to the UCS (the world for a null id) of the working drawing, and the leader.
  QorDbAnchorMVBToUCS(KyDbObjectId ucsId, KyDbObjectId leaderId);
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* impBaseClass() const override { return QorImpAnchorMVBToUCS::desc(); }

  /// The UCS record, or the UCS table standing for the world; null when none.
  KyDbObjectId ucsId() const;
  /// A null id means the world. The leader, if any, stays.
  Kymo::ErrorStatus setUcs(KyDbDatabase* database, KyDbObjectId ucsId);
  /// Null when there is none or it is erased.
  KyDbObjectId leaderId() const;
  /// Nothing for a null id.
  Kymo::ErrorStatus addLeader(KyDbObjectId leaderId);
  /// The anchored entity (`ownerId`) takes its references again and is
  /// marked changed, so that it shows its UCS anew; its open status on failure.
  Kymo::ErrorStatus update(KyDbObjectId ownerId);
  /// The label update on the anchored multi-view block reference, opened for
  /// write; it is then marked as having changed references. The open status on failure.
  Kymo::ErrorStatus updateLabels();

  static Kymo::ErrorStatus open(QorDbAnchorMVBToUCS*& anchor, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
};

/// The id of the drawing's UCS table (the world's stand-in), opened for read to check it.
Kymo::ErrorStatus qorGetUcsTableId(KyDbDatabase* database, KyDbObjectId& id);
/// True for the UCS table id of the id's own drawing; false for the null id.
bool qorIsWorldUcsId(KyDbObjectId id);
/// The UCS's frame (origin, X, Y, X cross Y) as a matrix to world; the identity
/// for the world. False when the record can't be opened.
bool qorGetUcsRecordToWorld(KyGeMatrix3d& matrix, KyDbObjectId ucsId);
/// The inverse; the identity when the record can't be opened.
bool qorGetWorldToUcsRecord(KyGeMatrix3d& matrix, KyDbObjectId ucsId);
/// As `qorGetUcsRecordToWorld`, the identity when it fails.
void qorGetUcsRecordToWorldOrIdentity(KyGeMatrix3d& matrix, KyDbObjectId ucsId);
void qorWorldToUcsRecordPoint(KyGePoint3d& out, KyDbObjectId ucsId, const KyGePoint3d& point);
void qorUcsRecordToWorldPoint(KyGePoint3d& out, KyDbObjectId ucsId, const KyGePoint3d& point);
/// The name the world goes by in lists of coordinate systems.
void qorWorldUcsName(std::string& name);
/// The world (under its name, with the UCS table id) and every named UCS, in
/// name order; the list is emptied first. The status of reading the records.
Kymo::ErrorStatus qorGetUcsNames(KyDbDatabase* database, QorStrObjIdList& list);
