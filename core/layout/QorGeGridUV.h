// QorGeGridUV.h - the grid geometry of the layout grids: nodes on the
// crossings of U and V (and W) lines, cells between neighbouring lines and
// volumes between neighbouring lines of all three axes. Lines are not
// stored: an axis's lines are the distinct values its nodes carry. Each axis
// is laid out by hand, at a repeated bay size or evenly between offsets.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "QorImpArray.h"

namespace Formix {
class Body;
}
class QorGeProfile;
class QorLayoutGrid2dNode;
class QorLayoutGrid2dCell;
class QorLayoutGrid3dNode;
class QorLayoutGrid3dCell;
class QorLayoutGrid3dVolume;

/// The settings one axis is laid out from.
struct QorGeGridAxis {
  double length = 0.0;
  double baySize = 0.0;
  double startOffset = 0.0;
  double endOffset = 0.0;
  /// 0 manual, 1 repeat, 2 space evenly.
  std::int32_t layoutType = 0;
};

class QorGeGridUV : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeGridUV)
  static constexpr std::int16_t kCurrentVersion = 40;
  enum Axis : int { kU = 0, kV = 1, kW = 2 };
  /// An axis whose nodes came before its first line carries this value.
  static constexpr double kPlaceholder = -1.0;
  /// A layout that would leave the grid with more nodes than this is refused.
  static constexpr std::int64_t kMaxNodes = 4'000'000;

  QorGeGridUV();
  ~QorGeGridUV() override;

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput for another class; the ids and the next id are taken over.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Lengths and node values by the absolute scale of their axis; radial
  /// angles never.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  /// 0 rectangular, 1 radial, 2 rectangular in three axes.
  virtual int gridType() const { return 0; }
  int axisCount() const { return gridType() == 2 ? 3 : 2; }
  /// eKeyNotFound for an id no node has; the base answers eOk and does nothing.
  virtual Kymo::ErrorStatus getNodePosition(std::uint32_t id, KyGePoint3d& point) const;
  virtual Kymo::ErrorStatus getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const;
  /// One ring about the cell's centre and the cell's frame; eKeyNotFound for
  /// an unknown id, eInvalidInput when its indices lie outside the lines.
  virtual Kymo::ErrorStatus getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                           KyGeMatrix3d& ecs) const;

  // Lines. Adding refuses (eInvalidInput) a value a node has exactly; moving
  // refuses when no node moved; removing keeps at least two lines.
  Kymo::ErrorStatus addULine(double u) { return addLine(kU, u); }
  Kymo::ErrorStatus addVLine(double v) { return addLine(kV, v); }
  Kymo::ErrorStatus moveULine(double from, double to) { return moveLine(kU, from, to); }
  Kymo::ErrorStatus moveVLine(double from, double to) { return moveLine(kV, from, to); }
  Kymo::ErrorStatus removeULine(double u) { return removeLine(kU, u); }
  Kymo::ErrorStatus removeVLine(double v) { return removeLine(kV, v); }
  void getULines(std::vector<double>& lines) const { appendLines(kU, lines); }
  void getVLines(std::vector<double>& lines) const { appendLines(kV, lines); }
  Kymo::ErrorStatus addLine(int axis, double value);
  Kymo::ErrorStatus moveLine(int axis, double from, double to);
  Kymo::ErrorStatus removeLine(int axis, double value);
  /// Every node whose value lies within the tolerance of `from[i]` takes
  /// `to[i]`, all at once; `from` ascends.
  Kymo::ErrorStatus moveLines(int axis, const std::vector<double>& from,
                              const std::vector<double>& to);
  /// The ascending distinct values of the nodes on the axis, within the
  /// equal-point tolerance; kept until the nodes change.
  const std::vector<double>& lines(int axis) const;
  void appendLines(int axis, std::vector<double>& lines) const;

  /// Lays every axis out by its settings and rebuilds the places, keeping
  /// the ids of those whose indices survive. A layout that asks for more
  /// than `kMaxNodes` leaves its axis as it was and answers eInvalidInput.
  Kymo::ErrorStatus update();

  Kymo::ErrorStatus addNode(double u, double v);
  int nodeCount() const { return mNodes->count(); }
  int cellCount() const { return mCells->count(); }
  const QorLayoutGrid2dNode* nodeAt(int index) const;
  const QorLayoutGrid2dCell* cellAt(int index) const;
  const QorLayoutGrid2dNode* findNode(std::uint32_t id) const;
  const QorLayoutGrid2dCell* findCell(std::uint32_t id) const;
  Kymo::ErrorStatus getNodeIds(std::vector<std::uint32_t>& ids) const;
  Kymo::ErrorStatus getCellIds(std::vector<std::uint32_t>& ids) const;
  std::uint32_t nextId() const { return mNextId; }

  const QorGeGridAxis& axis(int index) const { return mAxes[index]; }
  double uLength() const { return mAxes[kU].length; }
  double vLength() const { return mAxes[kV].length; }
  double uBaySize() const { return mAxes[kU].baySize; }
  double vBaySize() const { return mAxes[kV].baySize; }
  double uStartOffset() const { return mAxes[kU].startOffset; }
  double uEndOffset() const { return mAxes[kU].endOffset; }
  double vStartOffset() const { return mAxes[kV].startOffset; }
  double vEndOffset() const { return mAxes[kV].endOffset; }
  std::int32_t uLayoutType() const { return mAxes[kU].layoutType; }
  std::int32_t vLayoutType() const { return mAxes[kV].layoutType; }
  // Setters assert write and check nothing; `update` lays the nodes out.
  Kymo::ErrorStatus setLength(int axis, double value);
  Kymo::ErrorStatus setBaySize(int axis, double value);
  Kymo::ErrorStatus setStartOffset(int axis, double value);
  Kymo::ErrorStatus setEndOffset(int axis, double value);
  Kymo::ErrorStatus setLayoutType(int axis, std::int32_t type);
  Kymo::ErrorStatus setULength(double value) { return setLength(kU, value); }
  Kymo::ErrorStatus setVLength(double value) { return setLength(kV, value); }
  Kymo::ErrorStatus setUBaySize(double value) { return setBaySize(kU, value); }
  Kymo::ErrorStatus setVBaySize(double value) { return setBaySize(kV, value); }
  Kymo::ErrorStatus setUStartOffset(double value) { return setStartOffset(kU, value); }
  Kymo::ErrorStatus setUEndOffset(double value) { return setEndOffset(kU, value); }
  Kymo::ErrorStatus setVStartOffset(double value) { return setStartOffset(kV, value); }
  Kymo::ErrorStatus setVEndOffset(double value) { return setEndOffset(kV, value); }
  Kymo::ErrorStatus setULayoutType(std::int32_t type) { return setLayoutType(kU, type); }
  Kymo::ErrorStatus setVLayoutType(std::int32_t type) { return setLayoutType(kV, type); }

  /// A node's value on the axis.
  static double valueOf(const QorImpObj& node, int axis);

protected:
  /// The frame of the enclosing placed object; the world without one.
  KyGeMatrix3d ownerEcs() const;
  bool hasOwnerEcs() const;
  /// The cell and its line intervals; eKeyNotFound / eInvalidInput as `getCellProfile`.
  Kymo::ErrorStatus cellSpan(std::uint32_t id, double& ua, double& ub, double& va,
                             double& vb) const;
  virtual std::unique_ptr<QorImpObj> newNode() const;
  /// The classes the arrays must hold for a record to be read.
  virtual const KyRxClass* nodeClass() const;
  virtual const KyRxClass* cellClass() const;
  virtual Kymo::ErrorStatus rebuildPlaces();
  Kymo::ErrorStatus appendNode(const std::array<double, 3>& values);
  std::uint32_t takeId() { return mNextId++; }
  void linesChanged() const;
  /// A node with the value came onto the axis.
  void noteLine(int axis, double value) const;
  QorImpArray& cells() { return *mCells; }
  const QorImpArray& nodes() const { return *mNodes; }
  /// The text items of the axes' settings; `vAngles` for a radial V.
  void describeAxes(QorDesc& list, bool vAngles) const;

  std::array<QorGeGridAxis, 3> mAxes{};

private:
  Kymo::ErrorStatus layOutAxis(int axis);
  Kymo::ErrorStatus placeLines(int axis, const std::vector<double>& from,
                               const std::vector<double>& to);
  Kymo::ErrorStatus readArrays(KyDbQdfFiler* filer);

  std::unique_ptr<QorImpArray> mNodes;
  std::unique_ptr<QorImpArray> mCells;
  std::uint32_t mNextId = 1;
  mutable std::array<std::optional<std::vector<double>>, 3> mLines;
};

/// U and V are distances along the owner's X and Y directions.
class QorGeGridUVRect : public QorGeGridUV {
public:
  KYRX_DECLARE_MEMBERS(QorGeGridUVRect)
  int gridType() const override { return 0; }
  Kymo::ErrorStatus getNodePosition(std::uint32_t id, KyGePoint3d& point) const override;
  Kymo::ErrorStatus getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                   KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void describe(QorDesc& list) const override;
};

/// U is a radius and V an angle in radians about the owner's origin.
class QorGeGridUVRadial : public QorGeGridUV {
public:
  KYRX_DECLARE_MEMBERS(QorGeGridUVRadial)
  int gridType() const override { return 1; }
  Kymo::ErrorStatus getNodePosition(std::uint32_t id, KyGePoint3d& point) const override;
  /// At the centre the owner's frame; else outward radial X, tangent Y.
  Kymo::ErrorStatus getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const override;
  /// A ring of lines and arcs; three-sided at the centre.
  Kymo::ErrorStatus getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                   KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void describe(QorDesc& list) const override;
};

/// A third axis W along the owner's normal; cells in three orientations and volumes.
class QorGeGridUVW : public QorGeGridUV {
public:
  KYRX_DECLARE_MEMBERS(QorGeGridUVW)
  QorGeGridUVW();
  ~QorGeGridUVW() override;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// The base answers eInvalidInput.
  virtual Kymo::ErrorStatus getVolumeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const;
  virtual Kymo::ErrorStatus getVolumeBody(std::uint32_t id, Formix::Body& body,
                                          KyGeMatrix3d& ecs) const;
  virtual Kymo::ErrorStatus getVolumeBox(std::uint32_t id, double& du, double& dv, double& dw,
                                         KyGeMatrix3d& ecs) const;

  Kymo::ErrorStatus addWLine(double w) { return addLine(kW, w); }
  Kymo::ErrorStatus moveWLine(double from, double to) { return moveLine(kW, from, to); }
  Kymo::ErrorStatus removeWLine(double w) { return removeLine(kW, w); }
  void getWLines(std::vector<double>& lines) const { appendLines(kW, lines); }

  Kymo::ErrorStatus addNode(double u, double v, double w);
  int volumeCount() const { return mVolumes->count(); }
  const QorLayoutGrid3dVolume* volumeAt(int index) const;
  const QorLayoutGrid3dVolume* findVolume(std::uint32_t id) const;
  Kymo::ErrorStatus getVolumeIds(std::vector<std::uint32_t>& ids) const;
  const QorLayoutGrid3dNode* node3dAt(int index) const;
  const QorLayoutGrid3dCell* cell3dAt(int index) const;

  double wLength() const { return mAxes[kW].length; }
  double wBaySize() const { return mAxes[kW].baySize; }
  double wStartOffset() const { return mAxes[kW].startOffset; }
  double wEndOffset() const { return mAxes[kW].endOffset; }
  std::int32_t wLayoutType() const { return mAxes[kW].layoutType; }
  Kymo::ErrorStatus setWLength(double value) { return setLength(kW, value); }
  Kymo::ErrorStatus setWBaySize(double value) { return setBaySize(kW, value); }
  Kymo::ErrorStatus setWStartOffset(double value) { return setStartOffset(kW, value); }
  Kymo::ErrorStatus setWEndOffset(double value) { return setEndOffset(kW, value); }
  Kymo::ErrorStatus setWLayoutType(std::int32_t type) { return setLayoutType(kW, type); }

protected:
  std::unique_ptr<QorImpObj> newNode() const override;
  const KyRxClass* nodeClass() const override;
  const KyRxClass* cellClass() const override;
  Kymo::ErrorStatus rebuildPlaces() override;
  /// The volume's line intervals; eKeyNotFound / eInvalidInput.
  Kymo::ErrorStatus volumeSpan(std::uint32_t id, std::array<double, 3>& low,
                               std::array<double, 3>& high) const;

private:
  std::unique_ptr<QorImpArray> mVolumes;
};

class QorGeGridUVWRect : public QorGeGridUVW {
public:
  KYRX_DECLARE_MEMBERS(QorGeGridUVWRect)
  int gridType() const override { return 2; }
  Kymo::ErrorStatus getNodePosition(std::uint32_t id, KyGePoint3d& point) const override;
  Kymo::ErrorStatus getNodeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const override;
  /// Orientations 1 and 2 keep the left-handed frames their cells have always had.
  Kymo::ErrorStatus getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                   KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus getVolumeEcs(std::uint32_t id, KyGeMatrix3d& ecs) const override;
  /// A box centred on the origin.
  Kymo::ErrorStatus getVolumeBody(std::uint32_t id, Formix::Body& body,
                                  KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus getVolumeBox(std::uint32_t id, double& du, double& dv, double& dw,
                                 KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void describe(QorDesc& list) const override;
};
