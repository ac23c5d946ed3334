// QorUiCmdOpeningBase.h - the commands of every opening in a wall (doors,
// windows and plain openings): flipping the hinge side. Also the one flip
// that both flip commands run.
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
};
