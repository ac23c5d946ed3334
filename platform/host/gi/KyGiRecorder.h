// KyGiRecorder.h - this host's implementation of the graphics interfaces:
// it lets entities and drawables draw and keeps what they drew as display lists.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KyGiDisplayList.h"
#include "KyGiDrawable.h"
#include "KyGiEntityDraw.h"

/// The view a viewport draw sees. The direction points from the target to the camera.
struct KyGiViewParams {
  KyGePoint3d target;
  KyGeVector3d direction{0, 0, 1};
  KyGeVector3d up{0, 1, 0};
  /// Pixels per drawing unit.
  double pixelsPerUnit = 1.0;
  /// Width and height of the picture, pixels.
  double width = 800.0, height = 600.0;
  std::int16_t windowId = 2;
  /// World to eye: the camera's frame, x right, y up, z towards the camera.
  KyGeMatrix3d worldToEye() const;
};

/// Records drawing into display lists. One recorder serves one drawing pass;
/// it is not re-entrant across threads (the host draws on one thread).
/// Whether the user asked to break off what the host draws; the editor
/// installs it. Without one nothing breaks.
using KyGiBreakQuery = bool (*)();
void kygiSetBreakQuery(KyGiBreakQuery query);

/// Where an entity standing from `bottom` to `top` comes in a plan cut at
/// the height, from the lowest up: what lies below the cut by its top, what
/// the cut passes through at the cut, what stands above it by its bottom. So
/// walls and doors show over the slab below them, and what hangs overhead
/// over both.
double kygiPlanLevel(double bottom, double top, double cutHeight);
/// The entity's lowest and highest world z, which a plan orders it by, as
/// `KyDbEntity::getElevationRange` answers. A polyline or an arc lying level
/// (its normal exactly +Z) has every point at the one height its frame gives:
/// its range comes from that and its thickness, without the curve its
/// extents are made of, which cost a plan of such entities half its drawing.
Kymo::ErrorStatus kygiElevationRange(const KyDbEntity& entity, double& bottom, double& top);

class KyGiRecorder {
public:
  explicit KyGiRecorder(KyDbDatabase* database = nullptr,
                        KyGiRegenType regenType = kKyGiStandardDisplay);
  ~KyGiRecorder();
  KyGiRecorder(const KyGiRecorder&) = delete;
  KyGiRecorder& operator=(const KyGiRecorder&) = delete;

  void setView(const KyGiViewParams& view);
  const KyGiViewParams& view() const;
  /// True when something drawn since the view was set asked for its
  /// deviation: drawn at another scale, it could come out otherwise.
  bool isViewDependent() const;
  /// Answers the draw context's dragging query.
  void setDragging(bool dragging);
  /// Drawing for a view on screen: the user's break stops it. Once broken,
  /// the rest of the recording answers the abort query alike.
  void setBreakable(bool breakable);
  /// Draws every entity recorded from now on with the function in place of
  /// its class's own (a module drawing through its own graphics); null
  /// goes back to the classes' functions.
  void setEntityDraw(KyGiEntityDrawFunction function);

  /// After each entity of a block, its grips of that many pixels: each
  /// record's viewport draw as a plain grip, else the host's square; 0 draws none.
  void setGripSize(int pixels);
  /// The entity's grip of that index draws as the grip picked hot; a null
  /// entity draws every grip plain.
  void setHotGrip(KyDbObjectId entity, int index);

  /// The entity's traits, then its drawing (world draw, and viewport draw when
  /// the world draw asks for it).
  KyGiDisplayList record(const KyDbEntity& entity);
  /// What the entity's grip records draw; the records are gone afterwards.
  KyGiDisplayList recordGrips(const KyDbEntity& entity);
  /// The drawable's attributes, then its drawing.
  KyGiDisplayList record(KyGiDrawable& drawable);
  /// How many entities recorded since the last `clearNotes` drew, and how
  /// many said they could not, by reason.
  std::size_t drawnCount() const;
  const std::map<std::string, std::size_t>& notDrawn() const;
  void clearNotes();

  /// Records the blocks of a plan cut at the height: each entity after those
  /// standing lower (`kygiPlanLevel`), in drawing order among its equals;
  /// none goes back to drawing order.
  void setPlanCut(std::optional<double> cutHeight);

  /// Every visible entity of a block (model space when null), in drawing order.
  std::vector<KyGiDisplayList> recordBlock(KyDbObjectId block = {});
  /// The same, handing each primitive to the sink as it is drawn: nothing is kept.
  void recordBlock(KyGiPrimitiveSink& sink, KyDbObjectId block = {});
  /// Entities of no block, into the sink; null ones are skipped.
  void recordEntities(KyGiPrimitiveSink& sink, const std::vector<const KyDbEntity*>& entities);

  /// The draw contexts, for drawing by hand between `begin` and `end`.
  KyGiWorldDraw& worldDraw();
  KyGiViewportDraw& viewportDraw();
  void begin(KyDbObjectId id = {});
  KyGiDisplayList end();
  /// The next list recorded is built in this one's memory, its primitives'
  /// arrays keeping their room: what draws a picture per mouse move needn't
  /// allocate a long picture anew each time.
  void reuse(KyGiDisplayList list);
  /// Hands what is drawn by hand to the sink instead of keeping it; null
  /// keeps it again.
  void setSink(KyGiPrimitiveSink* sink);

  struct State;

private:
  std::unique_ptr<State> mState;
};
