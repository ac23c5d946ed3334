// QorOpeningDisplay.h - how doors, windows and plain openings draw in their
// own coordinates (X along the wall from the opening's start side, Y across
// it towards the side a door swings to, Z up from the sill): in plan the
// frame, stop, leaf at its open percentage, swing and threshold of a door,
// the frame, sash, glass and sill of a window and the outline of an
// opening; in the model the frame, the leaf or sash turned by the open
// percentage and the glass, all from the shape's outline. The anchor's flips
// mirror the coordinates, and with them leaf and swing.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "QorDbDispRep.h"
#include "QorDispRepTData.h"
#include "QorEdifexCore.h"
#include "QorOpeningDispProps.h"

class QorDbOpeningBase;
namespace Formix {
class Body;
}

enum class QorOpeningDrawKind : int { kDoor = 0, kWindow = 1, kOpening = 2 };

/// The material assignment (kind 1, as every element's) that gives a door's
/// or window's muntins their material: its component index.
inline constexpr std::uint16_t kQorOpeningMuntinsMaterialIndex = 5;

/// What one drawing of an opening takes from the opening, its style and its
/// wall. Lengths in drawing units; `faceLow` and `faceHigh` are where the
/// wall's faces cross the opening's Y (below 0 and above it for a wall
/// centred on the anchor).
struct QOR_EDIFEX_API QorOpeningLook {
  QorOpeningDrawKind kind = QorOpeningDrawKind::kDoor;
  double width = 900.0;
  double height = 2100.0;
  int shapeCode = 0;
  double rise = 0.0;
  double frameWidth = 0.0;
  /// The frame's depth across the wall; 0 takes the wall's.
  double frameDepth = 0.0;
  double stopWidth = 12.0;
  double stopDepth = 40.0;
  double leafThickness = 45.0;
  double sashWidth = 50.0;
  double sashDepth = 60.0;
  double glassThickness = 6.0;
  /// The first leaf of an uneven pair, hinged at the start jamb; 0 (or a
  /// leaf not shorter than the opening) makes one leaf.
  double leaf = 0.0;
  /// 0 (shut) to 100 (a right angle).
  double openPercent = 0.0;
  double faceLow = -100.0;
  double faceHigh = 100.0;
  /// How far a door's thresholds reach out past the wall's face on the
  /// swing side and on the other (0 draws each on its face), and past the
  /// start and the end jamb (0: across the inside of the frame); none when off.
  bool thresholds = true;
  double thresholdSwingSide = 0.0;
  double thresholdOtherSide = 0.0;
  double thresholdPastStart = 0.0;
  double thresholdPastEnd = 0.0;
  /// A window's sill: how far it reaches past the start and the end jamb,
  /// out from the face opposite the swing side and back under the frame;
  /// none when off.
  bool sill = true;
  double sillStart = 50.0;
  double sillEnd = 50.0;
  double sillOut = 50.0;
  double sillBack = 0.0;
  /// How a plain opening's outline is hatched (QorOpeningHatch).
  int hatchType = kQorOpeningHatchNone;
  /// The blocks drawn instead of each component; none draws the component.
  std::array<std::vector<KyDbObjectId>, kQorOpeningPartCount> blocks;
  /// The muntins drawn on the glass of the model.
  std::vector<QorMuntinsBlock> muntins;
  /// The material the opening assigns its muntins (null for none), which
  /// the bars of a block that uses material draw with.
  KyDbObjectId muntinsMaterial;
  /// A custom shape's outline (13): its profile's outer ring, any size; the
  /// drawing fits it to the sizes it draws at.
  std::vector<KyGePoint2d> profile;
  /// How finely the solids' curves are cut: the drawing's facet deviation
  /// and most facets on a circle. A deviation of 0 cuts them, as a plain
  /// opening's outline, in chords of at most 10 degrees.
  double facetDeviation = 0.0;
  int maxFacets = 128;

  /// The opening's overall sizes, its muntins' material, frame (its style's where it takes that)
  /// and leaf, its style's frame depth (its own first), stop, leaf and sash values, its wall's
  /// faces where it stands (a depth of 200 about its Y axis outside a wall) and its drawing's facet
  /// settings (the defaults outside a drawing).
  static QorOpeningLook of(const QorDbOpeningBase& opening);
  /// What the display properties change: the open percentage drawn, the
  /// thresholds, the hatch, the custom blocks, the sill and the muntins.
  void take(const QorDbDispProps& props);
  /// The frame's Y from its low to its high side.
  double frameLow() const;
  double frameHigh() const;
  /// The turn of a leaf or sash: the open percentage of a right angle.
  double openAngle() const;
};

/// The plan in the opening's XY plane. Outlines are closed (first point not
/// repeated); swings, glass and thresholds are open lines.
struct QOR_EDIFEX_API QorOpeningPlan {
  using Points = std::vector<KyGePoint2d>;
  std::vector<Points> frames;
  std::vector<Points> stops;
  /// Door leaves and window sashes, turned by the open angle.
  std::vector<Points> leaves;
  /// An arc from each closed leaf's tip round its hinge to the open tip;
  /// none while shut.
  std::vector<Points> swings;
  std::vector<Points> glass;
  std::vector<Points> thresholds;
  std::vector<Points> sills;
  std::vector<Points> outlines;
  /// The hatch of a plain opening's outline: open lines.
  std::vector<Points> hatches;
};
QOR_EDIFEX_API QorOpeningPlan qorOpeningPlan(const QorOpeningLook& look);

/// A custom shape's profile ring fitted to the box from the origin to
/// (w, h); empty for fewer than three points, a flat profile or an empty box.
QOR_EDIFEX_API std::vector<KyGePoint2d> qorOpeningFittedProfile(const std::vector<KyGePoint2d>& profile,
                                                             double w, double h);

/// One piece of an opening's model: a solid made once for its kind, shape,
/// sizes and facet settings and shared by every opening alike (read-only:
/// copy it before a transform), placed by the matrix in the opening's
/// coordinates.
struct QOR_EDIFEX_API QorOpeningModelPiece {
  enum Part : int { kFrame = 0, kLeaf = 1, kSash = 2, kGlass = 3, kMuntins = 4 };
  int part = kFrame;
  KyGeMatrix3d placement;
  std::shared_ptr<const Formix::Body> body;
  /// The look's muntins block a bar stands for; -1 for the other parts.
  int muntinsBlock = -1;
};
/// The frame, the leaves (doors) or the sash and glass (windows) of a door
/// or window; a plain opening has no solids. Pieces whose outline is too
/// small for their frame are left out.
QOR_EDIFEX_API std::vector<QorOpeningModelPiece> qorOpeningModel(const QorOpeningLook& look);
/// The component (kQorOpeningPart...) a piece of the model draws as: the
/// one its custom blocks stand in for.
QOR_EDIFEX_API int qorOpeningModelComponent(int part);
/// The outline a plain opening draws on each face of its wall, in the
/// opening's coordinates.
QOR_EDIFEX_API std::vector<std::vector<KyGePoint3d>>
qorOpeningModelOutlines(const QorOpeningLook& look);
/// The most solids the shared store keeps: past it, the one drawn longest
/// ago is dropped (the openings still drawing it keep their copy of the
/// pointer) and made again when next drawn.
inline constexpr std::size_t kQorOpeningSolidStoreCapacity = 1024;
/// How many solids the shared store holds; it empties when the library unloads.
QOR_EDIFEX_API std::size_t qorOpeningSolidCount();
/// How many solids the store has made since the library loaded, counting
/// those it has dropped since.
QOR_EDIFEX_API std::size_t qorOpeningSolidsMade();

/// What one draw of an opening gathers; the display properties are open for
/// read from `beginDraw` to `endDraw`.
class QOR_EDIFEX_API QorDispRepTDataOpening : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataOpening)
  QorDbDispProps* props = nullptr;
};

/// What the plan and model representations of openings share: the display
/// properties opened for the opening and its style.
class QOR_EDIFEX_API QorDbDispRepOpeningBase : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepOpeningBase)
  static constexpr std::int16_t kCurrentVersion = 41;
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataOpening::desc(); }
};

#define QOR_OPENING_DECLARE_DISP_REP(CLASS)                                                        \
  class QOR_EDIFEX_API CLASS : public QorDbDispRepOpeningBase {                                    \
  public:                                                                                          \
    KYRX_DECLARE_MEMBERS(CLASS)                                                                    \
    Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;                                   \
    Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;                            \
    Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;                                   \
    Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;                            \
    const KyRxClass* objectClass() const override;                                                 \
    const KyRxClass* dispPropsClass() const override;                                              \
    Kymo::ErrorStatus getCategoryName(std::string& name) const override;                           \
    /** 1 when drawn, 0 for an object of another class. */                                         \
    int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;                       \
  };
QOR_OPENING_DECLARE_DISP_REP(QorDbDispRepDoorPlan)
QOR_OPENING_DECLARE_DISP_REP(QorDbDispRepWindowPlan)
QOR_OPENING_DECLARE_DISP_REP(QorDbDispRepOpeningPlan)
QOR_OPENING_DECLARE_DISP_REP(QorDbDispRepDoorModel)
QOR_OPENING_DECLARE_DISP_REP(QorDbDispRepWindowModel)
QOR_OPENING_DECLARE_DISP_REP(QorDbDispRepOpeningModel)
#undef QOR_OPENING_DECLARE_DISP_REP

/// The representations join the standard display sets while the library is loaded.
void qorRegisterOpeningDisplay();
void qorUnregisterOpeningDisplay();
