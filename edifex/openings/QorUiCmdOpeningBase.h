// QorUiCmdOpeningBase.h - the commands of every opening in a wall (doors,
// windows and plain openings): flipping the hinge side and moving them along
// or within their wall. Also the one flip that both flip commands run, and
// the placing at a remembered offset from the wall's end or face.
#pragma once
#include "QorDbOpenings.h"
#include "QorUiCmd.h"

/// The selected objects of the class (kind of) flipped, each in turn; a
/// drawing of a newer release is left alone.
void qorFlipSelectedOpenings(const KyRxClass* cls, unsigned selectText, QorOpeningFlip side);

class QorUiCmdOpeningBase : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// "QorOpeningFlipHinge": each selected opening flipped along its wall.
  static void flipHinge();
  /// Flips one opening, open for write, by its hinge (kHinge: the anchor's X
  /// flag, or X reversed and the origin moved by its width) or its swing
  /// (kSwing: Y, by its frame depth). An opening on a curve toggles its
  /// anchor's flag and follows it; one anchored otherwise is mirrored about
  /// its middle; one without an anchor stays as it is.
  static void flipOpening(QorDbOpeningBase& opening, QorOpeningFlip side);

  /// "QorRepositionAlong": the selected objects move along their own X by
  /// the distance measured from a reference line of an opening.
  static void repositionAlong();
  /// "QorRepositionWithin": the selected doors, windows and window
  /// assemblies move across their wall by the distance measured: one in a
  /// wall by its anchor's offset across, a free one by translation.
  static void repositionWithin();
  /// Picked one after the other, each object stands at the remembered
  /// offset from the nearer end of the free wall around the side point
  /// (between its neighbours unless they are ignored), or centred there.
  static void repositionAlongWall();
  /// The selected objects stand at the remembered offset from the wall face
  /// the user points at, or centred on the wall line.
  static void repositionWithWall();
};
