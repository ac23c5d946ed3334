// QorUiCmdDoorStyle.h - the door-style commands' group; for now the two
// door styles every drawing can be given ready-made, and the standard sizes
// of a door style named at the command line.
#pragma once
#include "QorUiCmd.h"

class QorUiCmdDoorStyle : public QorUiCmd {
public:
  /// Adds "InteriorDouble" and "ClosetBifold" with their sizes to the
  /// working drawing's door styles. A name already there is said and its
  /// style left as it is; a style the dictionary refuses leaves nothing.
  static void addHardwiredStyles();
  /// "QorDoorStyleSizes": asks for a door style by name and shows its
  /// standard sizes on a sheet of their own; OK writes them into the style.
  static void showStandardSizes();
};
