// QorDbLayoutCurve.h - the layout curve: nodes at distances along a curve of
// the drawing that it follows, laid out by hand, at a fixed spacing or spaced
// evenly between two offsets. It answers every host curve query through the
// followed curve, so that it is a curve for the host too.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "QorDbLayoutTool.h"
#include "QorImpArray.h"

class KyDbCurve;
class QorLayoutCurveNode;

/// How the node distances are set.
enum class QorLayoutMode : std::int32_t { eManual = 0, eRepeat = 1, eSpaceEvenly = 2 };

/// The followed curve open for read, closed with the guard; null when absent.
class QorOpenedCurve {
public:
  explicit QorOpenedCurve(KyDbObjectId id);
  ~QorOpenedCurve();
  QorOpenedCurve(const QorOpenedCurve&) = delete;
  QorOpenedCurve& operator=(const QorOpenedCurve&) = delete;
  const KyDbCurve* get() const { return mCurve; }
  const KyDbCurve* operator->() const { return mCurve; }
  explicit operator bool() const { return mCurve != nullptr; }

private:
  KyDbCurve* mCurve = nullptr;
};

class QorImpLayoutCurve : public QorImpLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorImpLayoutCurve)
  /// A repeat layout asks for no more nodes than this from one spacing.
  static constexpr std::int64_t kMaxRepeatNodes = 1'000'000;

  QorImpLayoutCurve();
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// The followed curve first, then the placement's references.
  void getReferences(QorObjReferenceMap& map) const override;
  int purgeReferences(int& count, void* arg) override;
  void describe(QorDesc& list) const override;
  /// A unit change or plain factor scales offsets and spacing, never node distances.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  Kymo::ErrorStatus getNodeIds(std::vector<std::uint32_t>& ids) const override;
  /// eInvalidInput when no node has the id or the curve can't be opened.
  Kymo::ErrorStatus getNodePosition(std::uint32_t id, KyGePoint3d& point) const override;
  /// eKeyNotFound when no node has the id; eInvalidInput without a curve.
  Kymo::ErrorStatus getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const override;

  /// Refuses (eInvalidInput, the old curve kept) what can't be followed:
  /// non-curves, old-style 2d and 3d polylines, curves without a length.
  Kymo::ErrorStatus setCurve(KyDbObjectId id);
  KyDbObjectId curveId() const { return mCurveId; }
  QorLayoutMode layoutMode() const { return mMode; }
  Kymo::ErrorStatus setLayoutMode(QorLayoutMode mode);
  double startOffset() const { return mStartOffset; }
  Kymo::ErrorStatus setStartOffset(double offset);
  double endOffset() const { return mEndOffset; }
  Kymo::ErrorStatus setEndOffset(double offset);
  /// Repeat: the input distance between nodes; space evenly: the last result.
  double spacing() const { return mSpacing; }
  Kymo::ErrorStatus setSpacing(double spacing);
  std::uint32_t nextNodeId() const { return mNextNodeId; }

  int nodeCount() const { return mNodes->count(); }
  /// No range check: callers stay below `nodeCount`.
  QorLayoutCurveNode* nodeAt(int index) const;
  double nodeDistanceAt(int index) const;
  QorLayoutCurveNode* findNode(std::uint32_t id) const;
  void getNodeDistances(std::vector<double>& distances) const;
  /// Appends a node with the next id.
  Kymo::ErrorStatus addNode(double distance);
  Kymo::ErrorStatus removeNodeAt(int index);
  /// eInvalidInput when no node has the id.
  Kymo::ErrorStatus removeNode(std::uint32_t id);
  /// Nodes within 1e-8 of `from` go to `to`; eInvalidInput when none moved.
  Kymo::ErrorStatus moveNodes(double from, double to);
  /// The node goes to the distance of the curve point nearest to the point.
  Kymo::ErrorStatus setNodeFromPoint(QorLayoutCurveNode* node, const KyGePoint3d& point);
  /// Lays the nodes out again by the mode. A repeat spacing at or below zero
  /// changes nothing; one that asks for more than `kMaxRepeatNodes` is refused
  /// with eInvalidInput and the nodes kept.
  Kymo::ErrorStatus updateNodes();
  /// The world positions of every node in node order, the curve opened once.
  Kymo::ErrorStatus getNodePositions(std::vector<KyGePoint3d>& points) const;

private:
  int indexOf(std::uint32_t id) const;
  Kymo::ErrorStatus layOutEvenly(double available, bool closed, double length);
  Kymo::ErrorStatus layOutRepeat(double available);
  Kymo::ErrorStatus setNodeCount(int count);
  template <class T> Kymo::ErrorStatus setField(T& field, T value);

  KyDbObjectId mCurveId;
  QorLayoutMode mMode = QorLayoutMode::eManual;
  std::unique_ptr<QorImpArray> mNodes;
  double mStartOffset = 0.0;
  double mEndOffset = 0.0;
  double mSpacing = 0.0;
  std::uint32_t mNextNodeId = 1;
};

/// The point and frame of a curve at a distance (clamped to its ends).
KyGePoint3d qorLayoutCurvePoint(const KyDbCurve& curve, double distance);
KyGeMatrix3d qorLayoutCurveFrame(const KyDbCurve& curve, double distance);

class QorDbLayoutCurve : public QorDbLayoutTool {
public:
  KYRX_DECLARE_MEMBERS(QorDbLayoutCurve)

  QorDbLayoutCurve();
  const KyRxClass* impBaseClass() const override { return QorImpLayoutCurve::desc(); }
  const QorImpLayoutCurve* curveImp() const { return static_cast<const QorImpLayoutCurve*>(imp()); }
  QorImpLayoutCurve* curveImp() { return static_cast<QorImpLayoutCurve*>(imp()); }

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  std::string& defaultLayerKey(std::string& key) const override;
  /// A closing change lays the nodes out again.
  Kymo::ErrorStatus subClose() override;
  /// The followed curve changed: lay out again and redraw. Changes of mass
  /// elements, family block references and entity references are ignored.
  Kymo::ErrorStatus ownerModified(const KyDbObject* sender) override;
  /// The followed curve was erased or unerased: redraw only.
  Kymo::ErrorStatus ownerErased(const KyDbObject* sender, bool erasing, int& status) override;

  // The host curve queries, answered by the followed curve.
  bool isClosed() const override;
  bool isPeriodic() const override;
  bool isPlanar() const override;
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  Kymo::ErrorStatus getStartParam(double& param) const override;
  Kymo::ErrorStatus getEndParam(double& param) const override;
  Kymo::ErrorStatus getStartPoint(KyGePoint3d& point) const override;
  Kymo::ErrorStatus getEndPoint(KyGePoint3d& point) const override;
  Kymo::ErrorStatus getPointAtParam(double param, KyGePoint3d& point) const override;
  /// The curve's start or end answers even when the curve refuses the point.
  Kymo::ErrorStatus getParamAtPoint(const KyGePoint3d& point, double& param) const override;
  Kymo::ErrorStatus getDistAtParam(double param, double& dist) const override;
  /// Clamped to the ends.
  Kymo::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Kymo::ErrorStatus getDistAtPoint(const KyGePoint3d& point, double& dist) const override;
  Kymo::ErrorStatus getPointAtDist(double dist, KyGePoint3d& point) const override;
  /// A line's unit direction; a lightweight polyline's in its plane.
  Kymo::ErrorStatus getFirstDeriv(double param, KyGeVector3d& deriv) const override;
  Kymo::ErrorStatus getSecondDeriv(double param, KyGeVector3d& deriv) const override;
  Kymo::ErrorStatus getClosestPointTo(const KyGePoint3d& given, KyGePoint3d& closest,
                                      bool extend = false) const override;
  Kymo::ErrorStatus getClosestPointTo(const KyGePoint3d& given, const KyGeVector3d& direction,
                                      KyGePoint3d& closest, bool extend = false) const override;
  /// The followed curve's spline, with this entity's properties.
  Kymo::ErrorStatus getSpline(std::unique_ptr<KyDbSpline>& spline) const override;
  Kymo::ErrorStatus getArea(double& area) const override;

  Kymo::ErrorStatus setCurve(KyDbObjectId id) { return curveImp()->setCurve(id); }
  KyDbObjectId curveId() const { return curveImp()->curveId(); }
  QorLayoutMode layoutMode() const { return curveImp()->layoutMode(); }
  Kymo::ErrorStatus setLayoutMode(QorLayoutMode mode) { return curveImp()->setLayoutMode(mode); }
  double startOffset() const { return curveImp()->startOffset(); }
  Kymo::ErrorStatus setStartOffset(double offset) { return curveImp()->setStartOffset(offset); }
  double endOffset() const { return curveImp()->endOffset(); }
  Kymo::ErrorStatus setEndOffset(double offset) { return curveImp()->setEndOffset(offset); }
  double spacing() const { return curveImp()->spacing(); }
  Kymo::ErrorStatus setSpacing(double spacing) { return curveImp()->setSpacing(spacing); }
  int nodeCount() const { return curveImp()->nodeCount(); }
  QorLayoutCurveNode* nodeAt(int index) const { return curveImp()->nodeAt(index); }
  double nodeDistanceAt(int index) const { return curveImp()->nodeDistanceAt(index); }
  QorLayoutCurveNode* findNode(std::uint32_t id) const { return curveImp()->findNode(id); }
  void getNodeDistances(std::vector<double>& distances) const
  {
    curveImp()->getNodeDistances(distances);
  }
  Kymo::ErrorStatus addNode(double distance) { return curveImp()->addNode(distance); }
  Kymo::ErrorStatus removeNodeAt(int index) { return curveImp()->removeNodeAt(index); }
  Kymo::ErrorStatus removeNode(std::uint32_t id) { return curveImp()->removeNode(id); }
  Kymo::ErrorStatus moveNodes(double from, double to) { return curveImp()->moveNodes(from, to); }
  Kymo::ErrorStatus setNodeFromPoint(QorLayoutCurveNode* node, const KyGePoint3d& point)
  {
    return curveImp()->setNodeFromPoint(node, point);
  }
  Kymo::ErrorStatus updateNodes();

  static Kymo::ErrorStatus open(QorDbLayoutCurve*& curve, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

private:
  bool ignoresSender(const KyDbObject* sender) const;
};
