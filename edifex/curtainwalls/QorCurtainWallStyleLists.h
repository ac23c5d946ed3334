// QorCurtainWallStyleLists.h - what the curtain-wall commands, prompts and
// dialogs ask about the styles of the working drawing: the names and ids of
// each kind's styles, and whether a window-assembly style's shape has a rise
// (which decides whether rise values are offered).
#pragma once
#include <memory>

#include "KyDbObjectId.h"

class KyDbDatabase;
class KyRxClass;
class QorDict;
class QorStrObjIdList;

/// The style dictionary of curtain walls, units or window assemblies on the
/// database, by the elements' class; null for another class.
std::unique_ptr<QorDict> qorGridElementStyleDict(const KyRxClass* elementClass,
                                                 KyDbDatabase* database);

/// Each adds the name and id of every style of its kind in the working
/// drawing, making the kind's dictionary when it has none; the list stays as
/// it was when the dictionary can't be had.
void qorGetCurtainWallStyleList(QorStrObjIdList& list);
void qorGetCurtainWallUnitStyleList(QorStrObjIdList& list);
void qorGetWindowAssemblyStyleList(QorStrObjIdList& list);

/// Whether the style's shape has a rise; false for a style that can't be
/// opened (its status traced). Callers preset `hasRise` to true: a drawing of
/// a newer release leaves it so, after the refusal message.
void qorWindowAssemblyStyleHasRise(KyDbObjectId styleId, bool& hasRise);
