// QorDimManualAdd.h - dimension groups from points the user picks: the
// drawing's dimension styles and the ways of choosing one, points picked
// with markers, the position and direction of the dimension line, and the
// commands that put them together.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyDbDatabase;
class QorStrObjIdList;

/// The dimension styles of the drawing dimensions are made in, sorted by
/// name; a warning naming the dictionary when it can't be had.
void qorDimGetStyleList(QorStrObjIdList& list);
/// "Standard" of the list, else its first entry; `id` unchanged when empty.
void qorDimDefaultStyleIdOf(const QorStrObjIdList& list, KyDbObjectId& id);
/// The style chosen in the style dialog with `preselect` ticked: 0 on OK;
/// 16, `style` null, on any other end.
int qorDimChooseStyleByDialog(const std::vector<KyDbObjectId>& preselect, KyDbObjectId& style);
/// A style typed by name ("?" lists them) until one of the list is named;
/// any end but a text keeps `style`.
void qorDimChooseStyleByName(const QorStrObjIdList& list, KyDbObjectId& style);
/// Points picked (world coordinates) with a cross of `markerSize` at each,
/// until Enter (1) or a cancel (0): the status that ended it.
int qorDimPickPoints(double markerSize, std::vector<KyGePoint3d>& points);
/// The position of the dimension line (UCS), "Style" choosing the style in
/// the dialog or by name meanwhile; false when cancelled.
bool qorDimGetLocation(bool useDialog, const QorStrObjIdList& list, KyGePoint3d& location,
                       KyDbObjectId& style);
/// The direction (UCS) across a second point from the location; asked again
/// on Enter and on a point at the location; false when cancelled.
bool qorDimGetDirection(const KyGePoint3d& location, KyGeVector3d& direction);
/// The marker size a style gives its points; `fallback` when it does not open.
double qorDimMarkerSizeOf(KyDbObjectId style, double fallback);
/// The drawing remembers the style its next manual dimension starts with.
void qorDimRememberManualStyle(KyDbDatabase* db, const std::string& name);
/// Takes the temporary markers off the screen.
void qorDimRedraw();

void qorCmdDimManAdd();
void qorCmdDimManAddCommandLine();
