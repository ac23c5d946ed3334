// QorDbAnchorLeadEntToNode.h - the anchor of an entity to the end of a
// leader that leaves a layout node: a first extension, relative steps and a
// second extension, turned by the leader angle in the node's plane.
#pragma once
#include <vector>

#include "KyGePoint2d.h"
#include "KyGeVector2d.h"
#include "QorDbAnchorEntToLayout.h"

class QorImpAnchorLeadEntToNode : public QorImpAnchorEntToLayoutNode {
public:
  KYRX_DECLARE_MEMBERS(QorImpAnchorLeadEntToNode)

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void describe(QorDesc& list) const override;
  /// The node anchor's scaling, then extensions and steps by the X factor's size.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// Angle and extensions from the "AnchorLeadEntToNode" object defaults.
  void applyObjectDefaults(KyDbDatabase* database) override;

  double firstExtension() const { return mFirstExtension; }
  Kymo::ErrorStatus setFirstExtension(double length);
  double secondExtension() const { return mSecondExtension; }
  Kymo::ErrorStatus setSecondExtension(double length);
  double leaderAngle() const { return mLeaderAngle; }
  Kymo::ErrorStatus setLeaderAngle(double angle);
  // Steps (along, across the leader). Indices are the caller's to keep in range.
  int vertexCount() const { return static_cast<int>(mVertices.size()); }
  const KyGeVector2d& vertex(int index) const { return mVertices[index]; }
  const std::vector<KyGeVector2d>& vertices() const { return mVertices; }
  Kymo::ErrorStatus removeVertex(int index);
  Kymo::ErrorStatus insertVertex(int index, const KyGeVector2d& step);
  Kymo::ErrorStatus setVertex(int index, const KyGeVector2d& step);
  int appendVertex(const KyGeVector2d& step);
  /// The leader in its frame's XY plane from the anchor point (0,0): the
  /// first extension's end, each step that goes somewhere, the second
  /// extension's end, where non-zero. `gripVertices` gets one entry per grip
  /// (every point but the first and the second extension's end): -1 for the
  /// first extension's end, else the step that ends there.
  void leaderPath(std::vector<KyGePoint2d>& points, std::vector<int>& gripVertices) const;
  /// The leader's unit direction in its frame's XY plane.
  KyGeVector2d leaderDirection() const;

protected:
  /// The entity goes to the leader's end: along and across its path, turned
  /// by the leader angle about the leader axis.
  void shiftOrigin(KyGePoint3d& origin, const KyGeVector3d& leaderAxis) const override;

private:
  double mFirstExtension = 0.0;
  double mSecondExtension = 0.0;
  double mLeaderAngle = 0.0;
  std::vector<KyGeVector2d> mVertices;
};

class QorDbAnchorLeadEntToNode : public QorDbAnchorEntToLayoutNode {
public:
  KYRX_DECLARE_MEMBERS(QorDbAnchorLeadEntToNode)

  QorDbAnchorLeadEntToNode();
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* impBaseClass() const override { return QorImpAnchorLeadEntToNode::desc(); }

  QorImpAnchorLeadEntToNode* leadImp() { return static_cast<QorImpAnchorLeadEntToNode*>(imp()); }
  const QorImpAnchorLeadEntToNode* leadImp() const
  {
    return static_cast<const QorImpAnchorLeadEntToNode*>(imp());
  }
  double firstExtension() const { return leadImp()->firstExtension(); }
  Kymo::ErrorStatus setFirstExtension(double length)
  {
    return leadImp()->setFirstExtension(length);
  }
  double secondExtension() const { return leadImp()->secondExtension(); }
  Kymo::ErrorStatus setSecondExtension(double length)
  {
    return leadImp()->setSecondExtension(length);
  }
  double leaderAngle() const { return leadImp()->leaderAngle(); }
  Kymo::ErrorStatus setLeaderAngle(double angle) { return leadImp()->setLeaderAngle(angle); }
  int vertexCount() const { return leadImp()->vertexCount(); }
  KyGeVector2d& vertex(KyGeVector2d& out, int index) const
  {
    return out = leadImp()->vertex(index);
  }
  Kymo::ErrorStatus removeVertex(int index) { return leadImp()->removeVertex(index); }
  Kymo::ErrorStatus insertVertex(int index, const KyGeVector2d& step)
  {
    return leadImp()->insertVertex(index, step);
  }
  Kymo::ErrorStatus setVertex(int index, const KyGeVector2d& step)
  {
    return leadImp()->setVertex(index, step);
  }

  static Kymo::ErrorStatus open(QorDbAnchorLeadEntToNode*& anchor, KyDbObjectId id,
                                KyDbOpenMode mode, bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbAnchorLeadEntToNode*& anchor, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);
};
