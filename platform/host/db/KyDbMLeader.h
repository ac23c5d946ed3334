// KyDbMLeader.h - multileaders and their styles, as other programs' files
// bring them: leader lines with arrowheads to a note or a block. Their own
// groups go back out as they came, in the format's order, moved with the entity.
#pragma once
#include <string>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"

/// The groups of a record's own subclass, in the order the file gave them.
using KyDbDxfGroupList = std::vector<KyDbDxfItem>;

class KyDbMLeader : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbMLeader)
  /// One leader: its lines, each from its arrowhead's point towards the
  /// landing, and the dogleg that leaves the landing towards the content.
  struct Leader {
    std::vector<std::vector<KyGePoint3d>> lines;
    KyGePoint3d landing;
    bool hasLanding = false;
    KyGeVector3d dogleg{1, 0, 0};
    double doglegLength = 0.0;
  };
  /// What the groups say, as drawing and listing need it.
  struct Geometry {
    std::vector<Leader> leaders;
    double scale = 1.0;
    double arrowSize = 0.0;
    KyGeVector3d normal{0, 0, 1};
    bool hasText = false;
    std::string text;
    /// The top left corner of the note.
    KyGePoint3d textLocation;
    KyGeVector3d textDirection{1, 0, 0};
    double textHeight = 0.0;
    bool hasBlock = false;
    KyDbObjectId block;
    KyGePoint3d blockPosition;
    KyGeVector3d blockScale{1, 1, 1};
    double blockRotation = 0.0;
    bool dogleg = true;
    KyDbObjectId style;
  };
  /// Read from the groups on each call.
  Geometry geometry() const;
  /// The groups of the multileader's own subclass, in their order.
  KyDbDxfGroupList groups() const;

  /// Moves and turns only (eNotApplicable for a scale or a mirror):
  /// the sizes in the groups stay as they came.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// The box of the leader lines, the landings and the content's points.
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;

private:
  /// The groups as DXF text: a tenth of the memory of the groups themselves,
  /// and written as they stand.
  std::string mGroupText;
};

/// A multileader style: its groups as they came, and the sizes a
/// multileader's own groups stand for.
class KyDbMLeaderStyle : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbMLeaderStyle)
  /// Arrowhead size (group 44); 0 when the groups have none.
  double arrowSize() const;
  /// Note height (group 45); 0 when the groups have none.
  double textHeight() const;
  KyDbDxfGroupList groups() const;

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  double realGroup(int code) const;
  std::string mGroupText;
};
