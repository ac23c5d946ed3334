// QorUiScrWindowStyle.h - window styles edited at the command line: the style
// manager's New, Copy, Edit, Purge and ?, and for the chosen style its name,
// description, frame, sash and glass, shape and type, and standard sizes,
// each answer written into the style at once.
#pragma once
#include "QorUiScrOpenFillerStyle.h"

class QorUiScrWindowStyle : public QorUiScrOpenFillerStyle {
public:
  /// The working drawing's window styles.
  QorUiScrWindowStyle();

  std::unique_ptr<QorDict> createDictionary(KyDbDatabase* database) override;
};

/// "-QorWindowStyle".
void qorCmdWindowStyleCommandLine();
