// KyEdSelection.h - selection sets: the entities a window, crossing, polygon,
// fence or pick takes, filtered by class and layer; the host's selection-set
// functions and the "Select objects:" prompt behind them.
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyResBuf.h"

class KyDbDatabase;
class KyDbEntity;
class KyRxClass;

/// Which entities a selection keeps: group 0 (RTDXF0 in a built chain) names classes (their DXF
/// names, "LINE"), group 8 layers; each a wildcard pattern of `kyutWcMatch` (a comma separates
/// alternatives), compared without regard to case; (-4 "<or") and (-4 "or>") may enclose the
/// classes, which are alternatives anyway. An empty part keeps all.
struct KyEdSelectionFilter {
  std::string classes;
  std::string layers;
  bool matches(const KyDbEntity& entity) const;
  /// The filter of a chain of groups 0 and 8; nothing for any other group.
  static std::optional<KyEdSelectionFilter> fromChain(const resbuf* chain);
};

// The entities of the drawing's current space each mode takes, in handle
// order. Points are world points; only their x and y count.
/// Inside the rectangle.
std::vector<KyDbObjectId> kyedSelectWindow(KyDbDatabase& db, const KyGePoint3d& a,
                                           const KyGePoint3d& b);
/// Inside or crossing the rectangle.
std::vector<KyDbObjectId> kyedSelectCrossing(KyDbDatabase& db, const KyGePoint3d& a,
                                             const KyGePoint3d& b);
/// Inside the polygon (closed by its last edge).
std::vector<KyDbObjectId> kyedSelectWindowPolygon(KyDbDatabase& db,
                                                  const std::vector<KyGePoint3d>& polygon);
/// Inside or crossing the polygon.
std::vector<KyDbObjectId> kyedSelectCrossingPolygon(KyDbDatabase& db,
                                                    const std::vector<KyGePoint3d>& polygon);
/// Crossed by the open line through the points.
std::vector<KyDbObjectId> kyedSelectFence(KyDbDatabase& db, const std::vector<KyGePoint3d>& fence);
/// Every entity of the current space.
std::vector<KyDbObjectId> kyedSelectAll(KyDbDatabase& db);
/// The entities of the current space whose outlines, as drawn in the plan, pass
/// within `aperture` of the point, or whose pick area holds it: nearest first,
/// and of two as near the later one.
std::vector<KyDbObjectId> kyedEntitiesNear(KyDbDatabase& db, const KyGePoint3d& point,
                                           double aperture);
/// Whether the world point lies, seen from above, in the area the entity
/// covers (a wall's band), where its drawn lines alone don't show it.
using KyEdPickArea = bool (*)(const KyDbEntity& entity, const KyGePoint3d& point);
/// Entities of the class and its subclasses are also under a point inside
/// their area, as near as their lines can be; a null test takes the class off.
void kyedSetPickArea(const KyRxClass* entityClass, KyEdPickArea test);
/// The entity nearest the point within the pick aperture (the later one of
/// two as near); the null id when none is that near.
KyDbObjectId kyedSelectPick(KyDbDatabase& db, const KyGePoint3d& point);
/// An entity of the current space by "#HANDLE" (or the bare handle, as older
/// scripts give it); null when the answer names none.
KyDbObjectId kyedEntityOfHandle(KyDbDatabase& db, const std::string& answer);
/// In drawing units, the size in pixels of the active view (600 pixels high;
/// while it shows a new drawing's sheet, of the view of all that is drawn)
/// that the system variable `pixels` gives (at least one pixel).
double kyedViewPixels(KyDbDatabase& db, const char* pixels);
/// The world point under pixel (x, y) of the working drawing's active view
/// (600 pixels high, (0, 0) at its top left, y growing downwards); false
/// without a drawing or a view.
bool kyedCoordFromPixelToWorld(int x, int y, KyGePoint3d& world);
/// The pick aperture in drawing units: PICKBOX pixels of the active view
/// (600 pixels high), so it does not grow with the drawing; until a view is
/// set, of the view of all that is drawn.
double kyedPickAperture(KyDbDatabase& db);

/// A nested pick: the innermost entity under the point, the references it
/// lies in (innermost first) and the transform from its block to the world.
struct KyEdNestedPick {
  KyDbObjectId entity;
  std::vector<KyDbObjectId> containers;
  KyGeMatrix3d transform;
};
std::optional<KyEdNestedPick> kyedSelectNested(KyDbDatabase& db, const KyGePoint3d& point);

// The host's selection-set functions. A set is named by an ads_name whose
// first number identifies it. Results: kKyEdNormal, kKyEdError (no such set
// or entity, or nothing selected), kKyEdCancel, kKyEdModeless (a modeless
// action interrupted "Select objects:").
/// `mode`: null or "" prompts ("Select objects:"); "_W", "_C", "_B" (window
/// when pt2 lies right of pt1, else crossing) with pt1 and pt2 as double[3];
/// "_WP", "_CP", "_F" with pt1 a chain of points (all points in the user
/// coordinate system, as answers give them); "_X"/"_A" all; "_L" the
/// last entity; "_P" the previous set; "_I" the pick-first set; ":S" (also
/// "_:S", "+.:S") prompts for one selection only. Options joining a mode: ":$"
/// the prompt's texts for adding and removing, pt1 pointing to the two (null
/// keeps the host's); ":L" leaves out entities on locked layers; ":K" and ":?"
/// hear the callbacks; ":N" picks the entity inside block references, and
/// with the input-point manager's subentity window selection on, a window or
/// crossing takes the entities inside the references it meets (members then
/// carry their references). ":D", ":E", ":C" and ":P" change nothing here: a
/// set holds an entity (with its references) once unless the input-point
/// manager allows duplicate selection, and the stand-in's entities have no
/// subentities.
int kyedSSGet(const char* mode, const void* pt1, const void* pt2, const resbuf* filter,
              ads_name set);
/// With `entity` and `set` null, makes a new empty set; with `set` null a new
/// set of the entity; else adds the entity to the set (`result` names it).
int kyedSSAdd(const ads_name entity, const ads_name set, ads_name result);
int kyedSSDel(const ads_name entity, const ads_name set);
/// kKyEdNormal when the entity is in the set, else kKyEdError.
int kyedSSMemb(const ads_name entity, const ads_name set);
int kyedSSLength(const ads_name set, std::int32_t* length);
int kyedSSName(const ads_name set, std::int32_t index, ads_name entity);
/// How a member was selected: its method as the selection details give it, and the user points.
enum KyEdSelectMethod : int {
  kKyEdNonSpecific = 0, // all, last, previous, pick-first, a handle or added by a program
  kKyEdPicked = 1,      // the point it was picked at
  kKyEdWindow = 2,      // window or window polygon: its corners
  kKyEdCrossing = 3,    // crossing or crossing polygon: its corners
  kKyEdFenced = 4,      // fence: its points
};
struct KyEdSelectedHow {
  int method = kKyEdNonSpecific;
  std::vector<KyGePoint3d> points;
};
/// How member `index` was selected, a new list the caller frees: (1 NAME 0 (0 POINT)) when picked
/// at the user point; (2|3|4 NAME 0 -1) then (-1 (0 POINT) ...) with the corners or fence points of
/// a window, crossing or fence; else (0 NAME 0). Markers are 0, as the stand-in's entities draw no
/// subentities. A member inside block references ends its list with their names, innermost first.
int kyedSSNameX(resbuf** details, const ads_name set, std::int32_t index);
/// `kyedSSNameXEx` flags: a pick's list also holds the view direction after its point.
constexpr unsigned kKyEdSSNameXViewDirection = 1;
int kyedSSNameXEx(resbuf** details, const ads_name set, std::int32_t index, unsigned flags);
/// The outlines, in the user coordinate system, of every crossing window and
/// crossing polygon drawn in the selection that made the set, also those that
/// took only members already selected.
std::vector<std::vector<KyGePoint3d>> kyedSSCrossings(const ads_name set);
int kyedSSFree(const ads_name set);
/// How many sets are live (made and not yet freed).
std::size_t kyedSSLiveCount();
/// What "Select objects:" hands a caller's callback: a keyword of the caller's
/// (with ":K" in the mode, the keywords of `kyedInitGet` joining the prompt's)
/// or, with ":?", an answer the prompt does not understand. The callback
/// answers a chain the prompt frees: an RTPICKS set whose members join the
/// selection, an RTSTR text shown before asking again, an RTSHORT that ends
/// the selection with what it holds, a link of type kKyEdCancel to cancel
/// it, or null (nothing joins; an answer nobody understands is refused).
using KyEdSSCallback = resbuf* (*)(const char* input);
/// Install the callbacks (null removes them); they stay for later selections.
int kyedSSSetKwordCallbackPtr(KyEdSSCallback callback);
int kyedSSSetOtherCallbackPtr(KyEdSSCallback callback);
/// Sets the pick-first selection (null clears it); the gripped set is the same here.
int kyedSSSetFirst(const ads_name gripped, const ads_name pickfirst);
/// The pick-first selection, or the objects an edit works on while a
/// `KyEdWorkingSelection` lives.
int kyedGetCurrentSelectionSet(std::vector<KyDbObjectId>& ids);
/// Whether the current selection (as `kyedGetCurrentSelectionSet` gives it)
/// holds the object: a search of a sorted copy while a `KyEdWorkingSelection`
/// lives, so that each of the n objects an edit changes asks in log n.
bool kyedCurrentSelectionHolds(KyDbObjectId id);

/// While one lives, the current selection is the objects an editing command
/// changes: what follows another object asks it whether that one changes in
/// the same edit. The pick-first selection stays as it is and nobody is told,
/// so no reactor steers the selection or the view in mid-edit.
class KyEdWorkingSelection {
public:
  explicit KyEdWorkingSelection(std::vector<KyDbObjectId> ids);
  ~KyEdWorkingSelection();
  KyEdWorkingSelection(const KyEdWorkingSelection&) = delete;
  KyEdWorkingSelection& operator=(const KyEdWorkingSelection&) = delete;
  const std::vector<KyDbObjectId>& ids() const { return mIds; }
  bool holds(KyDbObjectId id) const { return std::ranges::binary_search(mSorted, id); }

private:
  std::vector<KyDbObjectId> mIds;
  std::vector<KyDbObjectId> mSorted;
  const KyEdWorkingSelection* mOuter;
};

/// Asks for one entity: "pick x,y" or "x,y" picks, "#HANDLE" names one; `point`
/// is the user point picked.
int kyedEntSel(const char* prompt, ads_name entity, double point[3]);
/// Asks for one entity inside references too; `transform` and the containers
/// (innermost first) as `kyedSelectNested` gives them.
int kyedNEntSelP(const char* prompt, ads_name entity, double point[3], KyGeMatrix3d& transform,
                 std::vector<KyDbObjectId>& containers);
/// As `kyedNEntSelP`, with the selection options (1: through a sheet's
/// viewports) and the graphics marker of the subentity picked (0 here).
int kyedNEntSelPEx(const char* prompt, ads_name entity, double point[3], KyGeMatrix3d& transform,
                   std::vector<KyDbObjectId>& containers, unsigned options, int& marker);
/// The ERRNO of an empty answer at an entity prompt.
constexpr int kKyEdErrnoEmptyInput = 52;
