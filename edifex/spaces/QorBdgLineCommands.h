// QorBdgLineCommands.h - what the section line and elevation line groups
// share: reverse, properties and generate over a kind of line, the labels'
// refresh after their line changed, the live-section test of their context
// menus, and the answers for their classes.
#pragma once
#include <memory>
#include <span>

#include "KyDbObjectId.h"
#include "QorOpeningCommands.h"

class KyRxClass;
class KyRxObject;

/// The values that tell the section line's commands from the elevation line's.
struct QorBdgLineKind {
  const KyRxClass* (*cls)();
  unsigned reversePrompt;
  unsigned propsPrompt;
  unsigned generatePrompt;
  unsigned menuId;
};

/// Runs the path of each selected line the other way; their labels follow.
void qorReverseBdgLines(const QorBdgLineKind& kind);
/// The selected lines of the kind on the property palette.
void qorShowBdgLineProperties(const QorBdgLineKind& kind);
/// A section or elevation generated from one picked line of the kind.
void qorGenerateFromBdgLine(const QorBdgLineKind& kind);

/// Places each anchored object again from its anchor, as its line now
/// lies; objects that can't be opened are skipped.
void qorToggleAnchoredFlip(const KyDbObjectIdArray& ids);

/// The display set the current view shows its model with (a plan view
/// counts as looking along (1, 1, 1)); null without one.
KyDbObjectId qorViewDisplaySet();

/// The kind's menu for a selection of its class or one derived from it:
/// live section on while at most half the selected lines cut the view's
/// set live, else off; with no such set neither off nor 7273. Null for
/// other classes.
std::unique_ptr<QorUiMenu> qorBdgLineContextMenu(const QorUiCmd& group, const QorBdgLineKind& kind,
                                                 const KyRxClass* cls,
                                                 const KyDbObjectIdArray& ids);
/// The objects on the property palette when `cls` is the group's own class.
bool qorEditBdgObjects(const KyRxClass* own, const KyRxClass* cls, const KyDbObjectIdArray& ids,
                       bool* result);
/// A sample line of the kind for viewers: 0 when prepared, 3 for another object.
int qorSetUpSampleBdgLine(const QorBdgLineKind& kind, KyRxObject* object);
