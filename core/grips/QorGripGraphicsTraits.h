// QorGripGraphicsTraits.h - the dashed, thin look of the extra graphics that
// grips draw while dragged, taken from the grip linetypes of the drawing.
#pragma once
#include "KyDbObjectId.h"

class QorStreamKymo;

/// Two trait sets (linetype, linetype scale, lineweight) for drag graphics:
/// the first for the main lines, the second for helper lines.
class QorGripGraphicsTraits {
public:
  /// Grip linetypes 0 and 1; scales from the current view height over the
  /// working drawing's linetype scale; lineweight 5 for both.
  void initFromSettings();
  /// Pushes colour 254, then set 1 for `which` 1, else set 0. Undo with
  /// `qorGripGraphicsRestoreTraits`.
  void apply(QorStreamKymo* stream, int which) const;

  KyDbObjectId linetype(int which) const { return mLinetype[index(which)]; }
  double linetypeScale(int which) const { return mLinetypeScale[index(which)]; }
  int lineweight(int which) const { return mLineweight[index(which)]; }

private:
  static int index(int which) { return which == 1 ? 1 : 0; }

  KyDbObjectId mLinetype[2];
  double mLinetypeScale[2] = {1.0, 1.0};
  int mLineweight[2] = {0, 0};
};

/// Pops what `QorGripGraphicsTraits::apply` pushed, in reverse order.
void qorGripGraphicsRestoreTraits(QorStreamKymo* stream);
