// QorOpeningProfileCommands.h - giving a door, window, plain opening or
// window assembly a custom shape ("QorOpeningAddProfile") and editing that
// shape in place ("QorOpeningProfileEdit"). A plain opening's profile is its
// own; the others' belongs to their style, so every element of the style
// changes with it.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "QorUiMenu.h"

class KyRxClass;

/// The context-menu items of the two commands.
constexpr unsigned kQorShapeProfileEditItem = 2558;
constexpr unsigned kQorShapeProfileAddItem = 2556;
/// Keeps the edit item only when the selection's shape can be edited in
/// place and the add item only when a profile can be added to it, each
/// greyed while the drawing runs an in-place edit; the separator before
/// them goes with them.
void qorPrepareShapeProfileMenu(QorUiMenu& menu, const KyDbObjectIdArray& ids);

/// Both commands; they leave a drawing of a newer release alone.
void qorOpeningAddProfileCommand();
void qorOpeningProfileEditCommand();

/// The worksheet kind of an element of that exact class: 2 opening, 1 door,
/// 0 window, 3 window assembly, 1 for any other class.
int qorAddProfileKindOf(const KyRxClass* cls);

/// Begins the in-place edit of the element's custom shape, by its exact
/// class: an element whose size no longer matches its profile's asks
/// first; one without a custom shape says so. False when no edit began.
bool qorEditShapeProfile(KyDbObjectId elementId, const KyRxClass* cls);

/// A new profile definition under the name: a rectangle of the element's
/// width and height centred on the origin, its insertion point at the
/// centre. False (with the reason printed when it is the element's size)
/// for a size at or below the tolerance, a taken name or another class.
bool qorCreateProfileDefFromObject(KyDbObjectId elementId, const KyRxClass* cls,
                                   const std::string& name, KyDbObjectId& profileId);

/// Puts the element (exact class) on the profile: its own for a plain
/// opening, its style's for the others; false when nothing was set.
bool qorSetElementShapeProfile(KyDbObjectId elementId, const KyRxClass* cls,
                               KyDbObjectId profileId);
