// QorUiCmdOpenFiller.h - what the door and window commands ask about door and
// window styles: the style names of the working drawing, whether a style's
// shape has a rise and its type a second leaf, and its standard sizes.
#pragma once
#include "KyDbObjectId.h"

class KyRxClass;
class QorStdSizeCollection;
class QorStrObjIdList;

/// The open-filler command group's style queries. Each leaves a drawing of
/// a newer release alone (the refusal printed, the outputs as they were).
class QorUiCmdOpenFiller {
public:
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
