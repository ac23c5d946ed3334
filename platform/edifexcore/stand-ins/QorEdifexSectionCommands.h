// QorEdifexSectionCommands.h - the least way from kymo to building section
// and elevation lines and the sections generated from them, and the label
// definitions their lines are labelled with.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorEdifexCore.h"

class KyDbDatabase;
class KyDbPolyline;
class KyGePlane;

/// The names of a kind of line's labels: the multi-view definition, the
/// block it shows, and the layer key the labels take.
struct QorBdgLabelKind {
  const char* definition;
  const char* block;
  const char* layerKey;
};
inline constexpr QorBdgLabelKind kQorSectionLabel = {"Section Label", "QorSectionLabel",
                                                     "ANNSXOBJ"};
inline constexpr QorBdgLabelKind kQorElevationLabel = {"Elevation Label", "QorElevationLabel",
                                                       "ANNELOBJ"};

/// The kind's label definition in the drawing, made with its block when
/// missing (a block of that name is emptied and filled anew then); the null
/// id when it can't be made.
QOR_EDIFEX_API KyDbObjectId qorBdgLabelDefinition(KyDbDatabase* db, const QorBdgLabelKind& kind);

/// The scale of new labels of the definition: the drawing's annotation
/// size, or 1 when the definition's views show more than one block (blocks
/// drawn at their own sizes), unless the user's "UseLegacyMvBlockScaling"
/// preference (stored as 0 when missing) asks for the annotation size always.
QOR_EDIFEX_API double qorBdgLabelScale(KyDbDatabase* db, KyDbObjectId definition);

/// Lists the lines in (on), or takes them out of (off), the live-section
/// list of each display set of the drawing's current configuration that is
/// its default or looks along a direction other than Z, and draws the model
/// again when a list changed; the number of sets whose list changed.
QOR_EDIFEX_API int qorSetLiveSections(KyDbDatabase* db, const KyDbObjectIdArray& lines, bool on);

/// What the add commands give a new section or elevation line: 5000 high
/// and 1000 below its path in metric drawings, 240 and 48 inches in
/// imperial ones, in the drawing's unit.
struct QorBdgLineSizes {
  double height, lowerExtension;
};
QOR_EDIFEX_API QorBdgLineSizes qorNewBdgLineSizes(KyDbDatabase* db);

/// A section line along the points in the plane (at least two, none
/// repeated), both sides `length` deep and as high as `qorNewBdgLineSizes`
/// says, with a label at each end, in the current space; the null id, the
/// reason printed, when the path is refused.
QOR_EDIFEX_API KyDbObjectId qorAddBdgSectionLine(const std::vector<KyGePoint3d>& points,
                                                 const KyGePlane& plane, double length);
/// A polyline a section line can follow: open, of straight segments, its
/// ends apart.
QOR_EDIFEX_API bool qorIsBdgSectionPolyline(const KyDbPolyline& polyline);
/// An elevation line from `first` to `second` in the plane, with its label.
QOR_EDIFEX_API KyDbObjectId qorAddBdgElevationLine(const KyGePoint3d& first,
                                                   const KyGePoint3d& second,
                                                   const KyGePlane& plane, double length);
/// The section line length last entered ("Length" of "AddBldgSectionLine"),
/// 240 inches or 5000 millimetres at first, in the working drawing's unit.
QOR_EDIFEX_API double qorLastBdgSectionLength();
QOR_EDIFEX_API void qorKeepBdgSectionLength(double length);
/// Asks for the objects, the placement point and 2d or 3d, and generates
/// that result of the line, saying what was made or why nothing was.
QOR_EDIFEX_API void qorAskAndGenerateBdgSection(KyDbObjectId lineId);
/// Updates the result from its line, saying so or why it could not.
QOR_EDIFEX_API void qorUpdateBdgSectionSaying(KyDbObjectId resultId);

void qorAddEdifexSectionCommands();
void qorRemoveEdifexSectionCommands();
