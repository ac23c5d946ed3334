// QorDbDispRepMvBlockRef.h - how multi-view block references show: each of
// the two representations finds its part of the reference's definition and
// draws the blocks shown in the view direction, seen in the reference's
// own coordinates, with their offsets and the reference's attributes.
#pragma once

#include "QorDbDispRep.h"
#include "QorDispRepTData.h"

class QorDbMvBlockDef;
class QorDbMvBlockRef;
class QorMvBlockDispRepDef;

/// What one draw of a multi-view block reference holds; the definition
/// stays open for read until the draw ends.
class QorDispRepTDataMvBlockRef : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataMvBlockRef)
  const QorDbMvBlockRef* reference = nullptr;
  QorDbMvBlockDef* definition = nullptr;
};

/// The general representation (plan views).
class QorDbDispRepMvBlockRef : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepMvBlockRef)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataMvBlockRef::desc(); }
  /// The location, then the visible attributes of the blocks shown.
  Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                  std::vector<int>& snapModes,
                                  std::vector<int>& geometryIds) override;
  /// Grip 0 moves the reference; other grips move their attribute;
  /// eZeroLength for no move.
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                     const KyGeVector3d& offset) override;
  /// For node snaps only: the points of the host points and of the family
  /// objects in the blocks shown, where the blocks are drawn.
  Kymo::ErrorStatus getOsnapPoints(QorDbEntity* entity, int snapMode, std::intptr_t selectionMarker,
                                   const KyGePoint3d& pickPoint, const KyGePoint3d& lastPoint,
                                   const KyGeMatrix3d& viewTransform,
                                   std::vector<KyGePoint3d>& points,
                                   std::vector<int>& geometryIds) override;
  bool osnapDependsOnGsMark() const override { return false; }
  /// eInvalidInput (placeholder) for another object or a definition that doesn't open.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// The blocks of the view: 1; 0 when the definition has no part for this representation.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  void drawPlaceholder(QorStreamKymo* stream) override;

  /// The view code (0 to 6) of the direction the viewer looks in, taken into
  /// the frame `ecs` (with the stream's model transform when there is a
  /// stream, else the editor's view direction).
  static int viewCode(const QorStreamKymo* stream, const KyGeMatrix3d& ecs);

private:
  /// The visible attributes of the view's blocks, with the transform of each.
  struct GripAttribute {
    KyGeMatrix3d transform;
    class QorMvBlockAttribute* attribute;
  };
  std::vector<GripAttribute> gripAttributes(const QorDbMvBlockRef& reference) const;
};

/// The model representation: the same under the model category.
class QorDbDispRepMvBlockRefModel : public QorDbDispRepMvBlockRef {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepMvBlockRefModel)

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
};
