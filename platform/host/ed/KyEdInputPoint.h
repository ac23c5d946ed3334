// KyEdInputPoint.h - the input-point manager of a document: every point a user
// gives passes its filters (which may move it) and then its monitors (which
// may add to the tooltip); its input-context reactors hear each request begin
// and end.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "KyRxObject.h"

class KyApDocument;
class KyGiViewportDraw;

/// How the point came about (bits of `history`).
enum KyEdInputHistory : int {
  kKyEdTyped = 0,
  kKyEdAtSelection = 2, // answers a prompt that selects objects
  kKyEdPointed = 4,     // given with the pointing device rather than typed
  kKyEdDragged = 8,     // a sample of a drag
  kKyEdRelative = 16,   // given relative to the last point ("@...")
};

/// One input point as the filters and monitors see it.
struct KyEdInputPoint {
  KyApDocument* document = nullptr;
  bool pointComputed = true;
  int history = kKyEdTyped;
  KyGePoint3d lastPoint;
  KyGePoint3d rawPoint;
  /// The point after the filters so far.
  KyGePoint3d computedPoint;
  /// The tooltip so far (monitors before this one may have added to it).
  std::string tooltip;
  /// Where a monitor may draw what it shows beside the cursor; null while
  /// the point is only being processed.
  KyGiViewportDraw* drawContext = nullptr;
};

/// Moves input points (a grip's constraint, for example).
class KyEdInputPointFilter : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyEdInputPointFilter)
  /// Sets `changedPoint` and `newPoint` to move the point; answers 0.
  virtual int processInputPoint(bool& changedPoint, KyGePoint3d& newPoint,
                                const KyEdInputPoint& input) = 0;
};

/// Watches input points; may add a line to the tooltip.
class KyEdInputPointMonitor : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyEdInputPointMonitor)
  /// Sets `appendToTooltip` and `additionalTooltip` to add a text; answers 0.
  virtual int monitorInputPoint(bool& appendToTooltip, std::string& additionalTooltip,
                                const KyEdInputPoint& input) = 0;
};

/// Hears every input request of a document begin and end. Every notification
/// does nothing by default.
class KyEdInputContextReactor : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyEdInputContextReactor)
  virtual void beginGetPoint(const KyGePoint3d* /*base*/, const char* /*prompt*/,
                             int /*initGetFlags*/, const char* /*keywords*/)
  {
  }
  virtual void endGetPoint(int /*status*/, const KyGePoint3d& /*point*/, const char* /*keyword*/) {}
  virtual void beginGetAngle(const KyGePoint3d* /*base*/, const char* /*prompt*/,
                             int /*initGetFlags*/, const char* /*keywords*/)
  {
  }
  virtual void endGetAngle(int /*status*/, double /*angle*/, const char* /*keyword*/) {}
  virtual void beginGetDistance(const KyGePoint3d* /*base*/, const char* /*prompt*/,
                                int /*initGetFlags*/, const char* /*keywords*/)
  {
  }
  virtual void endGetDistance(int /*status*/, double /*distance*/, const char* /*keyword*/) {}
  virtual void beginGetOrientation(const KyGePoint3d* /*base*/, const char* /*prompt*/,
                                   int /*initGetFlags*/, const char* /*keywords*/)
  {
  }
  virtual void endGetOrientation(int /*status*/, double /*angle*/, const char* /*keyword*/) {}
  virtual void beginGetCorner(const KyGePoint3d* /*base*/, const char* /*prompt*/,
                              int /*initGetFlags*/, const char* /*keywords*/)
  {
  }
  virtual void endGetCorner(int /*status*/, const KyGePoint3d& /*corner*/, const char* /*keyword*/)
  {
  }
  virtual void beginGetScaleFactor(const KyGePoint3d* /*base*/, const char* /*prompt*/,
                                   int /*initGetFlags*/, const char* /*keywords*/)
  {
  }
  virtual void endGetScaleFactor(int /*status*/, double /*factor*/, const char* /*keyword*/) {}
  virtual void beginGetString(const char* /*prompt*/, int /*initGetFlags*/) {}
  virtual void endGetString(int /*status*/, const char* /*text*/) {}
  virtual void beginGetKeyword(const char* /*prompt*/, int /*initGetFlags*/,
                               const char* /*keywords*/)
  {
  }
  virtual void endGetKeyword(int /*status*/, const char* /*keyword*/) {}
  virtual void beginGetInteger(const int* /*default*/, const char* /*prompt*/, int /*initGetFlags*/,
                               const char* /*keywords*/)
  {
  }
  virtual void endGetInteger(int /*status*/, int /*value*/, const char* /*keyword*/) {}
  virtual void beginGetColor(const int* /*default*/, const char* /*prompt*/, int /*initGetFlags*/,
                             const char* /*keywords*/)
  {
  }
  virtual void endGetColor(int /*status*/, int /*color*/, const char* /*keyword*/) {}
  virtual void beginGetReal(const double* /*default*/, const char* /*prompt*/, int /*initGetFlags*/,
                            const char* /*keywords*/)
  {
  }
  virtual void endGetReal(int /*status*/, double /*value*/, const char* /*keyword*/) {}
  virtual void beginEntsel(const char* /*prompt*/, int /*initGetFlags*/, const char* /*keywords*/)
  {
  }
  virtual void endEntsel(int /*status*/, const KyDbObjectId& /*picked*/, const KyGePoint3d& /*at*/,
                         const char* /*keyword*/)
  {
  }
  virtual void beginNentsel(const char* /*prompt*/, bool /*pickFlag*/, int /*initGetFlags*/,
                            const char* /*keywords*/)
  {
  }
  virtual void endNentsel(int /*status*/, const KyDbObjectId& /*picked*/,
                          const std::vector<KyDbObjectId>& /*containers*/,
                          const KyGePoint3d& /*at*/, const char* /*keyword*/, int /*gsMarker*/)
  {
  }
  virtual void beginSSGet(const char* /*prompt*/, int /*initGetFlags*/, const char* /*keywords*/,
                          const char* /*mode*/, const std::vector<KyGePoint3d>& /*points*/,
                          const void* /*filter*/)
  {
  }
  virtual void endSSGet(int /*status*/, const std::vector<KyDbObjectId>& /*ids*/) {}
  virtual void beginDragSequence(const char* /*prompt*/) {}
  virtual void endDragSequence(int /*status*/, const KyGePoint3d& /*picked*/,
                               const KyGePoint3d& /*cursor*/)
  {
  }
  virtual void beginQuiescentState() {}
  virtual void endQuiescentState() {}
};

namespace KyEd {
/// Bits of the flags a selection filter is told.
enum SSGetFlags : int {
  kSSFromPickFirst = 0x20, // the selection is the pick-first set
};
} // namespace KyEd

/// The entities about to join (or leave) a selection, as the selection
/// filters see them: a filter may keep any of them out.
class KyEdSelectionSetService {
public:
  /// The entity names of one selected entity: the entity, then the block
  /// references it lies in, innermost first (only the entity when it lies in
  /// the space itself).
  using Names = std::vector<KyDbObjectId>;

  explicit KyEdSelectionSetService(std::size_t count) : mKept(count, true) {}
  /// With the names of the entities changing and of those already selected.
  KyEdSelectionSetService(std::vector<Names> changing, std::vector<Names> selected)
      : mKept(changing.size(), true), mChanging(std::move(changing)), mSelected(std::move(selected))
  {
  }
  /// Keeps the entity at `index` (among those being added or removed) out;
  /// eInvalidIndex past the end.
  Kymo::ErrorStatus remove(int index);
  bool kept(std::size_t index) const { return mKept[index]; }
  /// The names of changing entity `index`; eInvalidIndex past the end.
  Kymo::ErrorStatus ssNameX(int index, Names& names) const;
  /// The names of every entity the selection holds already, in its order.
  const std::vector<Names>& selectedNames() const { return mSelected; }

private:
  std::vector<bool> mKept;
  std::vector<Names> mChanging;
  std::vector<Names> mSelected;
};

/// An input-context reactor that also filters what a selection takes. Every
/// notification does nothing by default.
class KyEdSSGetFilter : public KyEdInputContextReactor {
public:
  KYRX_DECLARE_MEMBERS(KyEdSSGetFilter)
  /// `adding` are about to join the selection that holds `selected`.
  virtual void ssgetAddFilter(int /*ssgetFlags*/, KyEdSelectionSetService& /*service*/,
                              const std::vector<KyDbObjectId>& /*selected*/,
                              const std::vector<KyDbObjectId>& /*adding*/)
  {
  }
  /// `removing` are about to leave the selection that holds `selected`.
  virtual void ssgetRemoveFilter(int /*ssgetFlags*/, KyEdSelectionSetService& /*service*/,
                                 const std::vector<KyDbObjectId>& /*selected*/,
                                 const std::vector<KyDbObjectId>& /*removing*/)
  {
  }
  /// A filter kept these out of the selection (or in it).
  virtual void ssgetAddFailed(int /*ssgetFlags*/, const std::vector<KyDbObjectId>& /*refused*/) {}
  virtual void ssgetRemoveFailed(int /*ssgetFlags*/, const std::vector<KyDbObjectId>& /*refused*/)
  {
  }
};

/// The filters, monitors and input-context reactors of one document. Each is
/// told in the order it was added; adding one twice keeps one entry.
class KyEdInputPointManager {
public:
  explicit KyEdInputPointManager(KyApDocument* document) : mDocument(document) {}

  Kymo::ErrorStatus registerPointFilter(KyEdInputPointFilter* filter);
  Kymo::ErrorStatus revokePointFilter(KyEdInputPointFilter* filter);
  Kymo::ErrorStatus addPointMonitor(KyEdInputPointMonitor* monitor);
  Kymo::ErrorStatus removePointMonitor(KyEdInputPointMonitor* monitor);
  Kymo::ErrorStatus addInputContextReactor(KyEdInputContextReactor* reactor);
  Kymo::ErrorStatus removeInputContextReactor(KyEdInputContextReactor* reactor);
  /// A selection filter hears the input requests too.
  Kymo::ErrorStatus addSSgetFilterInputContextReactor(KyEdSSGetFilter* filter);
  Kymo::ErrorStatus removeSSgetFilterInputContextReactor(KyEdSSGetFilter* filter);

  /// Runs a point through the filters, then the monitors; answers the point
  /// to use, and the tooltip the monitors made in `tooltip`.
  KyGePoint3d processInputPoint(const KyGePoint3d& raw, const KyGePoint3d& lastPoint, int history,
                                std::string& tooltip);
  /// Lets every monitor draw beside the point into the draw context (a
  /// drag's preview); their tooltips are not wanted then.
  void drawMonitors(KyGiViewportDraw& draw, const KyGePoint3d& point);
  std::size_t pointMonitorCount() const { return mMonitors.size(); }
  /// The entities of `changing` the selection filters let join (`adding`) or
  /// leave the selection that holds `selected`; those kept out are told as failed.
  std::vector<KyDbObjectId> filterSelection(bool adding, int ssgetFlags,
                                            const std::vector<KyDbObjectId>& selected,
                                            const std::vector<KyDbObjectId>& changing);
  /// As `filterSelection`, for entities named with the references they lie in
  /// (`KyEdSelectionSetService::Names`): the indices of `changing` let through.
  std::vector<std::size_t>
  filterNestedSelection(bool adding, int ssgetFlags,
                        const std::vector<KyEdSelectionSetService::Names>& selected,
                        const std::vector<KyEdSelectionSetService::Names>& changing);

  /// While on, a window or crossing of a selection that looks into block
  /// references (":N") takes the entities inside the references it meets.
  void turnOnSubentityWindowSelection() { mSubentityWindows = true; }
  void turnOffSubentityWindowSelection() { mSubentityWindows = false; }
  bool subentityWindowSelection() const { return mSubentityWindows; }
  /// While on, a selection may take an entity it holds already once more, so
  /// that a filter decides; off, a selection holds each entity (with its
  /// references) once.
  void setAllowDuplicateSelection(bool allow) { mAllowDuplicates = allow; }
  bool duplicateSelectionAllowed() const { return mAllowDuplicates; }
  /// Tells every input-context reactor (a copy of the list: one may remove itself).
  template <typename Notify> void fire(Notify notify)
  {
    const auto reactors = mContextReactors;
    for (KyEdInputContextReactor* reactor : reactors)
      if (std::ranges::find(mContextReactors, reactor) != mContextReactors.end())
        notify(*reactor);
  }

private:
  KyApDocument* mDocument;
  std::vector<KyEdInputPointFilter*> mFilters;
  std::vector<KyEdInputPointMonitor*> mMonitors;
  std::vector<KyEdInputContextReactor*> mContextReactors;
  std::vector<KyEdSSGetFilter*> mSelectionFilters;
  bool mSubentityWindows = false;
  bool mAllowDuplicates = false;
};

/// The input-point manager of the current document; null when none is open.
KyEdInputPointManager* kyedCurrentInputPoints();

/// Tells the input-context reactors of the current document (none open: nobody).
template <typename Notify> void kyedFireInputContext(Notify notify)
{
  if (KyEdInputPointManager* manager = kyedCurrentInputPoints())
    manager->fire(notify);
}
