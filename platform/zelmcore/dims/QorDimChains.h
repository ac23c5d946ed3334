// QorDimChains.h - the chains of a dimension group as they measure: the
// points each attached object gives for a chain's contents keys, projected on
// the chain's dimension line and sorted along it; the dimensions between
// them with their texts, the extension lines, the keys that name them for
// overrides, and the helpers the dimension commands and grips share (element
// adapter, quadrant, extents, sorting, transforms, nearest chain, markers).
#pragma once
#include <compare>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorDbDimensionGroup.h"
#include "QorZelmCore.h"

class KyRxClass;
struct QorDimGroupDispData;

/// Names the text of dimension `index` (between sorted points `index` and
/// `index + 1`) of chain `chain`.
struct QOR_ZELM_API QorDimTextKey {
  int chain = 0;
  int index = 0;
  auto operator<=>(const QorDimTextKey&) const = default;
};

/// Names the extension line of sorted point `index` of chain `chain`.
struct QOR_ZELM_API QorDimExtensionLineKey {
  int chain = 0;
  int index = 0;
  auto operator<=>(const QorDimExtensionLineKey&) const = default;
};

/// What a dimension measures and which text shows it.
struct QOR_ZELM_API QorDimTextInfo {
  double value = 0.0;
  QorDimTextKey key;
};

/// Where an element stands, as the dimension commands read any object:
/// a wall's or curve's start and end, else its extents' corners.
class QOR_ZELM_API QorDimElementAdapter {
public:
  /// eNullObjectId for a null id, else the open status.
  Kymo::ErrorStatus open(KyDbObjectId element);
  KyGePoint3d start() const { return mStart; }
  KyGePoint3d end() const { return mEnd; }
  KyGeVector3d normal() const { return mNormal; }
  const KyRxClass* elementClass() const { return mClass; }
  /// Origin at the start, X towards the end, Z the normal.
  KyGeMatrix3d coordinateSystem() const;

private:
  KyGePoint3d mStart, mEnd;
  KyGeVector3d mNormal = KyGeVector3d::kZAxis;
  const KyRxClass* mClass = nullptr;
};

/// The points `object` gives for the contents key, in world coordinates
/// (through `pathTransform` for an object picked inside a block reference);
/// none for a key the object does not have. `openingHeight` adds nothing to
/// the points: heights are shown in the texts.
QOR_ZELM_API std::vector<KyGePoint3d> qorDimPointsOfObject(KyDbObjectId object,
                                                           const std::string& key,
                                                           const KyGeMatrix3d& pathTransform = {});
/// The transform of the block-reference path an object was picked through;
/// identity for a null path or one that does not open.
QOR_ZELM_API KyGeMatrix3d qorDimPathTransform(KyDbObjectId path);

/// The quadrant (0 to 3, counter-clockwise from +X +Y) of `point` about
/// `origin` in the plane of `direction` and `normal`.
QOR_ZELM_API int qorDimQuadrant(const KyGePoint3d& point, const KyGePoint3d& origin,
                                const KyGeVector3d& direction, const KyGeVector3d& normal);
/// The lowest and highest parameter of the points along `direction` from
/// `origin`; false for no points.
QOR_ZELM_API bool qorDimExtents(const std::vector<KyGePoint3d>& points, const KyGePoint3d& origin,
                                const KyGeVector3d& direction, double& low, double& high);
/// Sorts the chain points by their dimension points' parameter along
/// `direction`; equal parameters keep their order. O(p log p).
QOR_ZELM_API void qorDimSortPoints(std::vector<QorDimChainPoint>& points, const KyGePoint3d& origin,
                                   const KyGeVector3d& direction);
QOR_ZELM_API void qorDimTransformPoints(std::vector<QorDimChainPoint>& points,
                                        const KyGeMatrix3d& xform);

/// The chains of one group as they measure. Built by QorDimChainGeometry.
class QOR_ZELM_API QorDimChainInfo {
public:
  /// Reads the group's placement and the properties' chain offsets; the
  /// point lists stay empty until QorDimChainGeometry fills them.
  QorDimChainInfo(const QorDbDimensionGroup& group, const QorDimGroupDispData& props);

  int chainCount() const { return int(mPoints.size()); }
  KyGeVector3d direction() const { return mDirection; }
  KyGePoint3d location() const { return mLocation; }
  /// Across the chains, away from the objects.
  KyGeVector3d across() const { return mAcross; }
  /// The group keeps its own overrides.
  KyDbObjectId overrideStoreId() const { return mStore; }
  /// The distance of a chain's dimension line from the location.
  double chainDistance(int chain) const;
  /// The sorted points of a chain, one per parameter along the direction.
  const std::vector<QorDimChainPoint>& points(int chain) const;
  /// What each point measures from: the object points before projection.
  const std::vector<KyGePoint3d>& objectPoints(int chain) const;
  /// The parameter of a point along the direction from the location.
  double parameter(const KyGePoint3d& point) const;
  /// The dimensions of a chain, between its consecutive points.
  std::vector<QorDimTextInfo> dimensions(int chain) const;
  /// The object a point came from; null for the group's own points.
  KyDbObjectId source(int chain, int index) const;

private:
  friend class QorDimChainGeometry;
  KyGePoint3d mLocation;
  KyGeVector3d mDirection = KyGeVector3d::kXAxis;
  KyGeVector3d mAcross = KyGeVector3d::kYAxis;
  KyDbObjectId mStore;
  std::vector<double> mDistances;
  std::vector<std::vector<QorDimChainPoint>> mPoints;
  std::vector<std::vector<KyGePoint3d>> mObjectPoints;
  std::vector<std::vector<KyDbObjectId>> mSources;
};

/// Fills the chains from the attached objects' contents keys, the group's
/// own points and its removed-point records.
class QOR_ZELM_API QorDimChainGeometry {
public:
  /// Fixed-length extension lines (mode 1) run their length back from the
  /// dimension line; others start at the object point.
  static void fill(const QorDbDimensionGroup& group, const QorDimGroupDispData& props,
                   QorDimChainInfo& info);
};

/// The text of one dimension: where it stands (measured or moved) and what it shows.
struct QOR_ZELM_API QorDimTextRecord {
  QorDimTextKey key;
  double value = 0.0;
  KyGePoint3d measuredPosition;
  KyGePoint3d position;
  bool moved = false;
  bool shown = true;
  bool underline = false;
  std::string text;
  /// The opening's height under its width; empty for none.
  std::string secondLine;
};
using QorDimTextRecords = std::vector<QorDimTextRecord>;

/// The extension lines of one chain by key.
struct QOR_ZELM_API QorDimExtensionLines {
  std::vector<QorDimExtensionLineKey> keys;
  std::vector<KyGePoint3d> starts;
  std::vector<KyGePoint3d> ends;
};

/// The display properties that apply to a group: eOk with a null id when
/// its style names none (the defaults apply); eNotAvailable (id untouched)
/// when the style, or the properties it names, does not open.
QOR_ZELM_API Kymo::ErrorStatus qorDimGroupDispPropsId(const QorDbDimensionGroup& group,
                                                      KyDbObjectId& props);
/// The display properties a group draws with: its style's, else the defaults.
QOR_ZELM_API QorDimGroupDispData qorDimGroupDispData(const QorDbDimensionGroup& group);

/// Brings a group's chains up to date and answers their texts.
class QOR_ZELM_API QorDimGroupUpdater {
public:
  enum State { kNotRun, kUpdated };
  /// Reads the group's display properties (its style's) and fills the chains.
  explicit QorDimGroupUpdater(const QorDbDimensionGroup& group);
  QorDimGroupUpdater(const QorDbDimensionGroup& group, const QorDimGroupDispData& props);
  State state() const { return mState; }
  const QorDimChainInfo& info() const { return mInfo; }
  /// The texts of a chain, with the group's overrides and moved texts: the
  /// measured value in the drawing's units at `precision` places (-1 the
  /// drawing's), an opening's height below the width it measures when the
  /// opening-height switch is on.
  QorDimTextRecords textRecords(int chain, int precision = -1) const;
  QorDimExtensionLines extensionLines(int chain) const;

private:
  const QorDbDimensionGroup& mGroup;
  State mState = kNotRun;
  bool mOpeningHeight = false;
  QorDimChainInfo mInfo;
};

/// What a text override makes of a measured text; a number shows in
/// `units` at `precision` places (-1 the working drawing's).
QOR_ZELM_API std::string qorDimOverriddenText(const QorDimensionTextOverride& text,
                                              const std::string& measured, int precision = -1,
                                              int units = -1);

/// The overrides of one group open for write, by key: moved texts and
/// extension lines, and the stored text overrides with their visibility.
class QOR_ZELM_API QorDimOverrideEditor {
public:
  explicit QorDimOverrideEditor(QorDbDimensionGroup& group) : mGroup(group) {}
  /// Zero when the text was not moved.
  KyGeVector3d textOffset(const QorDimTextKey& key) const;
  /// Moves the text on by `by` from where it stands.
  Kymo::ErrorStatus moveText(const QorDimTextKey& key, const KyGeVector3d& by);
  /// Gives the extension line `length` from its dimension line.
  Kymo::ErrorStatus moveExtensionLine(const QorDimExtensionLineKey& key, double length);
  /// False, `text` left as it was, without an override.
  bool textOverride(const QorDimTextKey& key, QorDimensionTextOverride& text) const;
  Kymo::ErrorStatus setTextOverride(const QorDimTextKey& key, const QorDimensionTextOverride& text);
  Kymo::ErrorStatus setTextShown(const QorDimTextKey& key, bool shown);
  /// Puts the texts and extension lines of a chain (-1: all) back where they measure.
  Kymo::ErrorStatus removeMoved(int chain = -1);

private:
  QorDbDimensionGroup& mGroup;
};

/// The chain whose dimension line lies nearest `pick`; -1 without chains.
QOR_ZELM_API int qorDimNearestChain(const QorDimChainInfo& info, const KyGePoint3d& pick);

/// What a sub-entity marker of a drawn group names.
enum class QorDimPart : int { kDimensionLine = 0, kExtensionLine = 1, kText = 2, kMarker = 3 };
QOR_ZELM_API std::intptr_t qorDimMarker(int chain, int point, QorDimPart part);
/// False for a marker no group draws.
QOR_ZELM_API bool qorDimMarkerParts(std::intptr_t marker, int& chain, int& point, QorDimPart& part);

/// The hook the dimension grips call when they switch chains.
QOR_ZELM_API void qorDimChainIndexHook(int chain);
/// The chain last named to the hook; -1 before any.
QOR_ZELM_API int qorDimLastChainIndex();
