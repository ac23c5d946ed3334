// QorUiCmdOpenFiller.h - the commands of doors and windows alike (flipping
// the swing, the open percentage), and what the door and window commands ask
// about their styles: the style names of the working drawing, whether a
// style's shape has a rise and its type a second leaf, and its standard sizes.
#pragma once
#include "KyDbObjectId.h"
#include "QorUiCmd.h"

class KyRxClass;
class QorStdSizeCollection;
class QorStrObjIdList;

/// The open-filler command group. Each style query leaves a drawing of a
/// newer release alone (the refusal printed, the outputs as they were).
class QorUiCmdOpenFiller : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// "QorOpeningFlipSwing": each selected door or window swings to the other side.
  static void flipSwing();
  /// "QorOpeningPercent": how far the selected doors and windows stand open;
  /// "Toggle" applies the next of 50, 25, 0, 100 at once, a cancel keeps it.
  static void openPercent();
  /// The value "Toggle" goes to from `percent`.
  static int nextToggle(int percent);

  /// The names and ids of the door styles (for the door class) or the window
  /// styles (the window class); nothing for another class.
  static void getStyleNames(const KyRxClass* elementClass, QorStrObjIdList& names);
  /// Whether the style's shape has a rise and its type a second leaf; both
  /// false for a style that can't be opened (traced) or is no door or
  /// window style.
  static void getStyleShapeFlags(KyDbObjectId styleId, bool& usesRise, bool& usesLeaf);
  /// The style's standard sizes, a third of the height standing for a rise
  /// the shape has not and a third of the leaf for a leaf the type has not.
  static void getStandardSizes(KyDbObjectId styleId, QorStdSizeCollection& sizes);
};
