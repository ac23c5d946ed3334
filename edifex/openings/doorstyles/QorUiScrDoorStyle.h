// QorUiScrDoorStyle.h - door styles edited at the command line: the style
// manager's New, Copy, Edit, Purge and ?, and for the chosen style its name,
// description, frame, stop and thickness, shape and type, and standard sizes,
// each answer written into the style at once.
#pragma once
#include "QorUiScrOpenFillerStyle.h"

class QorUiScrDoorStyle : public QorUiScrOpenFillerStyle {
public:
  /// The working drawing's door styles.
  QorUiScrDoorStyle();

  std::unique_ptr<QorDict> createDictionary(KyDbDatabase* database) override;
};

/// "-QorDoorStyle".
void qorCmdDoorStyleCommandLine();
