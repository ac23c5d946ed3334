// QorGripFactoryInPlaceEditWallEndcap.h - the grips of the edit profile
// while a wall's endcap is edited in place: square grips on the vertices and
// segment middles of the outline's marked part, each dragged in the
// profile's plane.
#pragma once
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "QorGrip.h"
#include "QorGripConstraints.h"
#include "QorGripFactory.h"
#include "QorWorkingPlaneUCS.h"

class QorGeProfile;
class QorDbEditInPlaceProfile;

/// Where the grips of one profile go, numbered as the profile-grip mover
/// numbers them: across all rings in ring order, 2k the start of segment k
/// and 2k + 1 its middle. A vertex is editable where two marked segments
/// meet, a middle where the segment and both neighbours are marked.
struct QorEndcapGripPlaces {
  std::vector<KyGePoint2d> vertexPoints, edgePoints;
  std::vector<int> vertexIndices, edgeIndices;

  /// With a key, a segment counts only when its marker modulo 1000 is the
  /// key; its neighbours need only be marked.
  void collect(const QorGeProfile& profile, int key = 0);
};

/// The flags of the shared grip data of edit-profile edge and vertex grips.
constexpr std::uint8_t kQorProfileEdgeGripFlags = 0x43, kQorProfileVertexGripFlags = 0x53;
/// The data, its class list the edit profile's display once.
const QorGripData* qorEditProfileGripData(QorGripData& data);
/// A glyph of the shape in the colour kind's first entry.
void qorGiveEditProfileGlyph(QorGrip& grip, int shape, int colorKind);

/// Moves the profile grip of the edit profile at the index by the world
/// offset through the profile-grip mover, which keeps or refuses the
/// outline (0 both ways); eWrongObjectType for another entity.
Kymo::ErrorStatus qorMoveEditProfileGrip(KyDbEntity* entity, int index, const KyGeVector3d& offset);

/// One kind of grip on each of the places, moving in the profile's plane of
/// the data; `fill` gives each grip what else it keeps (its profile index).
template <class Grip, class Data, class Fill>
void qorMakeProfilePlaneGrips(QorGripFactory& factory, KyDbEntity* entity, const Data& data,
                              const std::vector<KyGePoint2d>& points,
                              const std::vector<int>& indices, QorGripPointArray2& grips, Fill fill)
{
  if (!factory.isGripEnabled(Grip::desc()))
    return;
  for (std::size_t i = 0; i < points.size(); ++i) {
    auto grip = std::make_shared<Grip>(&factory, entity);
    fill(*grip, indices[i]);
    grip->setGripPoint(data.world(points[i]));
    grip->setXAxis(data.xAxis);
    grip->setYAxis(data.yAxis);
    grip->setWorkingPlane(
        std::make_shared<QorWorkingPlaneUCS>(grip->gripPoint(), data.xAxis, data.yAxis));
    grip->setConstraint(
        std::make_shared<QorGripConstrainToPlane>(grip.get(), data.xAxis, data.yAxis));
    grips.push_back(std::move(grip));
  }
}

/// The plane of an edit profile: its system split into origin and axes.
struct QorEditProfileFrame {
  void read(const QorDbEditInPlaceProfile& edit);
  KyGePoint3d world(const KyGePoint2d& point) const
  {
    return KyGePoint3d(point.x, point.y, 0.0).transformBy(profileToWorld);
  }

  KyGePoint3d origin;
  KyGeVector3d xAxis, yAxis, zAxis;
  KyGeMatrix3d profileToWorld, worldToProfile;
};

/// What one `createGrips` call reads of the edit profile.
class QorGripFactoryInPlaceEditWallEndcapTData : public QorEditProfileFrame {
public:
  virtual ~QorGripFactoryInPlaceEditWallEndcapTData() = default;
  /// eInvalidInput unless the entity is an edit profile held by a running
  /// edit, with a profile of at least one ring.
  virtual Kymo::ErrorStatus init(const KyDbEntity* entity);

  KyDbObjectId editedObjectId, editorId;
  QorEndcapGripPlaces places;
};

/// What the vertex and the edge grip share: the profile grip they move.
class QorGripInPlaceEditWallEndcap : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditWallEndcap)
  QorGripInPlaceEditWallEndcap(QorGripFactory* factory = nullptr,
                               const KyDbEntity* entity = nullptr);

  int profileGripIndex() const { return mProfileGripIndex; }
  void setProfileGripIndex(int index) { mProfileGripIndex = index; }
  /// Moves the grip's profile point by the world offset through the
  /// profile-grip mover, which keeps or refuses the outline (0 both ways).
  Kymo::ErrorStatus moveProfileGrip(KyDbEntity* entity, const KyGeVector3d& offset);
  /// 0 and nothing for no move, 34 without an entity.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;

private:
  int mProfileGripIndex = -1;
};

class QorGripInPlaceEditWallEndcapVertex : public QorGripInPlaceEditWallEndcap {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditWallEndcapVertex)
  QorGripInPlaceEditWallEndcapVertex(QorGripFactory* factory = nullptr,
                                     const KyDbEntity* entity = nullptr);
  const QorGripData* gripData() const override;
};

class QorGripInPlaceEditWallEndcapEdge : public QorGripInPlaceEditWallEndcap {
public:
  KYRX_DECLARE_MEMBERS(QorGripInPlaceEditWallEndcapEdge)
  QorGripInPlaceEditWallEndcapEdge(QorGripFactory* factory = nullptr,
                                   const KyDbEntity* entity = nullptr);
  const QorGripData* gripData() const override;
};

/// The endcap grips of the edit profile under the endcap edit state.
class QorGripFactoryInPlaceEditWallEndcap : public QorGripFactory {
public:
  QorGripFactoryInPlaceEditWallEndcap();
  /// Vertex grips, then edge grips: 34 for another class, the data's status
  /// when the profile is not under an edit.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  /// The edge grip's class, then the vertex grip's.
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
};
