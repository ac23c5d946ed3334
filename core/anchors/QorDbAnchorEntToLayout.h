// QorDbAnchorEntToLayout.h - the anchors of an entity to a node, a cell or a
// volume of a layout tool: the entity stands in the place's frame with an
// offset, mirrors, rotations and centring, a cell or volume anchor can size
// it to the place less margins, and the entity goes when its place does.
#pragma once
#include <cstdint>

#include "KyGeMatrix3d.h"
#include "QorDbAnchorToRef.h"

class KyDbObject;
class QorDbGeo;

class QorImpAnchorEntToLayoutNode : public QorImpAnchorToRef {
public:
  KYRX_DECLARE_MEMBERS(QorImpAnchorEntToLayoutNode)
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr std::uint16_t kFlipX = 1;
  static constexpr std::uint16_t kFlipY = 2;
  static constexpr std::uint16_t kFlipZ = 4;
  static constexpr std::uint16_t kUseTargetOrientation = 8;
  static constexpr std::uint16_t kCenterOnTarget = 16;
  static constexpr std::uint16_t kResizeToTarget = 32;

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  /// Takes the place nearest to the point; eInvalidInput when the tool won't open.
  Kymo::ErrorStatus setLocation(const KyGePoint3d& point, QorEcsData& ecs) override;
  void updateEcs(QorEcsData& ecs) override;
  Kymo::ErrorStatus moveAlongNormal(double distance, QorEcsData& ecs) override;

  virtual double rotationX() const { return mRotation[0]; }
  virtual Kymo::ErrorStatus setRotationX(double angle) { return setAxisRotation(0, angle); }
  virtual double rotationY() const { return mRotation[1]; }
  virtual Kymo::ErrorStatus setRotationY(double angle) { return setAxisRotation(1, angle); }
  virtual double rotationZ() const { return mRotation[2]; }
  virtual Kymo::ErrorStatus setRotationZ(double angle) { return setAxisRotation(2, angle); }
  virtual KyGeVector3d& offset(KyGeVector3d& out) const { return out = mOffset; }
  virtual Kymo::ErrorStatus setOffset(const KyGeVector3d& offset);
  virtual KyGeVector3d& anchorNormal(KyGeVector3d& out) const { return out = mNormal; }
  virtual Kymo::ErrorStatus setAnchorNormal(const KyGeVector3d& normal);

  std::uint32_t targetId() const { return mTargetId; }
  Kymo::ErrorStatus setTargetId(std::uint32_t id);
  /// The place's coordinate system (or the anchor normal's), its axes made
  /// unit, moved by the offset: what the entity is placed in.
  KyGeMatrix3d anchorFrame(const KyGeMatrix3d& placeEcs) const;
  bool hasFlag(std::uint16_t flag) const { return (mFlags & flag) != 0; }
  /// Marks the anchor modified whether or not the bit changes.
  Kymo::ErrorStatus setFlag(std::uint16_t flag, bool on);
  std::uint16_t flags() const { return mFlags; }

protected:
  /// The place nearest to the point in the open tool; 0 for none.
  virtual std::uint32_t nearestPlace(const KyDbObject& tool, const KyGePoint3d& point) const;
  /// Resizes the entity to the place and gives its frame; eKeyNotFound when
  /// the place is gone, eWrongObjectType when the tool is of another kind.
  virtual Kymo::ErrorStatus prepareFrame(const KyDbObject& tool, QorDbGeo& entity,
                                         KyGeMatrix3d& frame) const;
  /// Whether a centred entity rests on the frame's XY plane.
  virtual bool liftsOntoTarget() const { return true; }
  /// A tool of the wrong kind erases the entity for the node anchor only.
  virtual bool erasesOnWrongTool() const { return true; }
  /// Moves the entity's origin (local coordinates, after centring) before it is placed.
  virtual void shiftOrigin(KyGePoint3d&, const KyGeVector3d& /*leaderAxis*/) const {}
  /// Resizes the entity to a box of the sizes, rotated as the anchor turns it.
  Kymo::ErrorStatus resizeEntity(QorDbGeo& entity, const KyGeVector3d& size) const;
  /// Places the ecs in the frame; false when no finite placement results.
  bool placeInFrame(QorEcsData& ecs, const QorDbGeo& entity, const KyGeMatrix3d& frame) const;
  /// The flag word of a new anchor of a derived class.
  void initFlags(std::uint16_t flags) { mFlags = flags; }

private:
  Kymo::ErrorStatus setAxisRotation(int axis, double angle);

  std::uint32_t mTargetId = 0;
  double mRotation[3] = {0.0, 0.0, 0.0};
  KyGeVector3d mOffset;
  KyGeVector3d mNormal{0, 0, 0};
  std::uint16_t mFlags = kUseTargetOrientation | kCenterOnTarget;
};

class QorImpAnchorEntToLayoutCell : public QorImpAnchorEntToLayoutNode {
public:
  KYRX_DECLARE_MEMBERS(QorImpAnchorEntToLayoutCell)

  QorImpAnchorEntToLayoutCell();
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void describe(QorDesc& list) const override;
  /// The margin only: the offset and normal stay.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  virtual double margin() const { return mMargin; }
  virtual Kymo::ErrorStatus setMargin(double margin);

protected:
  std::uint32_t nearestPlace(const KyDbObject& tool, const KyGePoint3d& point) const override;
  Kymo::ErrorStatus prepareFrame(const KyDbObject& tool, QorDbGeo& entity,
                                 KyGeMatrix3d& frame) const override;
  bool erasesOnWrongTool() const override { return false; }
  /// The place's size plus both margins; a negative side becomes 1.
  double grown(double size) const;

private:
  double mMargin = 0.0;
};

class QorImpAnchorEntToLayoutVolume : public QorImpAnchorEntToLayoutCell {
public:
  KYRX_DECLARE_MEMBERS(QorImpAnchorEntToLayoutVolume)

  QorImpAnchorEntToLayoutVolume();
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  std::uint32_t nearestPlace(const KyDbObject& tool, const KyGePoint3d& point) const override;
  Kymo::ErrorStatus prepareFrame(const KyDbObject& tool, QorDbGeo& entity,
                                 KyGeMatrix3d& frame) const override;
  bool liftsOntoTarget() const override { return false; }
};

/// The anchor to a node; forwards to its implementation object.
class QorDbAnchorEntToLayoutNode : public QorDbAnchorToRef {
public:
  KYRX_DECLARE_MEMBERS(QorDbAnchorEntToLayoutNode)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbAnchorEntToLayoutNode();
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* impBaseClass() const override { return QorImpAnchorEntToLayoutNode::desc(); }

  QorImpAnchorEntToLayoutNode* nodeImp()
  {
    return static_cast<QorImpAnchorEntToLayoutNode*>(imp());
  }
  const QorImpAnchorEntToLayoutNode* nodeImp() const
  {
    return static_cast<const QorImpAnchorEntToLayoutNode*>(imp());
  }

  virtual double rotationX() const { return nodeImp()->rotationX(); }
  virtual Kymo::ErrorStatus setRotationX(double angle) { return nodeImp()->setRotationX(angle); }
  virtual double rotationY() const { return nodeImp()->rotationY(); }
  virtual Kymo::ErrorStatus setRotationY(double angle) { return nodeImp()->setRotationY(angle); }
  virtual double rotationZ() const { return nodeImp()->rotationZ(); }
  virtual Kymo::ErrorStatus setRotationZ(double angle) { return nodeImp()->setRotationZ(angle); }
  virtual KyGeVector3d& offset(KyGeVector3d& out) const { return nodeImp()->offset(out); }
  virtual Kymo::ErrorStatus setOffset(const KyGeVector3d& offset)
  {
    return nodeImp()->setOffset(offset);
  }
  virtual KyGeVector3d& anchorNormal(KyGeVector3d& out) const
  {
    return nodeImp()->anchorNormal(out);
  }
  virtual Kymo::ErrorStatus setAnchorNormal(const KyGeVector3d& normal)
  {
    return nodeImp()->setAnchorNormal(normal);
  }

  KyDbObjectId layoutToolId() const { return firstReferenceId(); }
  /// The tool as the one reference; eInvalidInput for a null id.
  Kymo::ErrorStatus setLayoutTool(KyDbObjectId id);
  std::uint32_t targetId() const { return nodeImp()->targetId(); }
  Kymo::ErrorStatus setTargetId(std::uint32_t id) { return nodeImp()->setTargetId(id); }
  /// 1-based position of the target in the tool's node list; 0 when absent
  /// or the tool won't open.
  int nodeIndex() const;
  /// eInvalidInput for 0, an index past the list or a tool that won't open.
  Kymo::ErrorStatus setNodeIndex(int index);

  bool flipX() const { return flag(QorImpAnchorEntToLayoutNode::kFlipX); }
  Kymo::ErrorStatus setFlipX(bool on) { return setFlag(QorImpAnchorEntToLayoutNode::kFlipX, on); }
  bool flipY() const { return flag(QorImpAnchorEntToLayoutNode::kFlipY); }
  Kymo::ErrorStatus setFlipY(bool on) { return setFlag(QorImpAnchorEntToLayoutNode::kFlipY, on); }
  bool flipZ() const { return flag(QorImpAnchorEntToLayoutNode::kFlipZ); }
  Kymo::ErrorStatus setFlipZ(bool on) { return setFlag(QorImpAnchorEntToLayoutNode::kFlipZ, on); }
  bool useTargetOrientation() const
  {
    return flag(QorImpAnchorEntToLayoutNode::kUseTargetOrientation);
  }
  Kymo::ErrorStatus setUseTargetOrientation(bool on)
  {
    return setFlag(QorImpAnchorEntToLayoutNode::kUseTargetOrientation, on);
  }
  bool centerOnTarget() const { return flag(QorImpAnchorEntToLayoutNode::kCenterOnTarget); }
  Kymo::ErrorStatus setCenterOnTarget(bool on)
  {
    return setFlag(QorImpAnchorEntToLayoutNode::kCenterOnTarget, on);
  }

  static Kymo::ErrorStatus open(QorDbAnchorEntToLayoutNode*& anchor, KyDbObjectId id,
                                KyDbOpenMode mode, bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbAnchorEntToLayoutNode*& anchor, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

protected:
  explicit QorDbAnchorEntToLayoutNode(bool noImp) : QorDbAnchorToRef(noImp) {}
  bool flag(std::uint16_t bit) const { return nodeImp()->hasFlag(bit); }
  Kymo::ErrorStatus setFlag(std::uint16_t bit, bool on) { return nodeImp()->setFlag(bit, on); }
};

class QorDbAnchorEntToLayoutCell : public QorDbAnchorEntToLayoutNode {
public:
  KYRX_DECLARE_MEMBERS(QorDbAnchorEntToLayoutCell)

  QorDbAnchorEntToLayoutCell();
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* impBaseClass() const override { return QorImpAnchorEntToLayoutCell::desc(); }

  QorImpAnchorEntToLayoutCell* cellImp()
  {
    return static_cast<QorImpAnchorEntToLayoutCell*>(imp());
  }
  const QorImpAnchorEntToLayoutCell* cellImp() const
  {
    return static_cast<const QorImpAnchorEntToLayoutCell*>(imp());
  }
  virtual double margin() const { return cellImp()->margin(); }
  virtual Kymo::ErrorStatus setMargin(double margin) { return cellImp()->setMargin(margin); }
  bool resizeToTarget() const { return flag(QorImpAnchorEntToLayoutNode::kResizeToTarget); }
  Kymo::ErrorStatus setResizeToTarget(bool on)
  {
    return setFlag(QorImpAnchorEntToLayoutNode::kResizeToTarget, on);
  }

  static Kymo::ErrorStatus open(QorDbAnchorEntToLayoutCell*& anchor, KyDbObjectId id,
                                KyDbOpenMode mode, bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbAnchorEntToLayoutCell*& anchor, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

protected:
  explicit QorDbAnchorEntToLayoutCell(bool noImp) : QorDbAnchorEntToLayoutNode(noImp) {}
};

class QorDbAnchorEntToLayoutVolume : public QorDbAnchorEntToLayoutCell {
public:
  KYRX_DECLARE_MEMBERS(QorDbAnchorEntToLayoutVolume)

  QorDbAnchorEntToLayoutVolume();
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* impBaseClass() const override { return QorImpAnchorEntToLayoutVolume::desc(); }

  static Kymo::ErrorStatus open(QorDbAnchorEntToLayoutVolume*& anchor, KyDbObjectId id,
                                KyDbOpenMode mode, bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbAnchorEntToLayoutVolume*& anchor, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);
};
