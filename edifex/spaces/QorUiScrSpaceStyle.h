// QorUiScrSpaceStyle.h - space styles edited at the command line: the style
// manager's New, Copy, Edit, Purge and ?, and for the chosen style its name,
// description and its nominal, minimum and maximum area, length and width,
// each answer written into the style at once.
#pragma once
#include <memory>

#include "QorUiScrStyle.h"

class QorDbSpaceStyle;

class QorUiScrSpaceStyle : public QorUiScrStyle {
public:
  /// The working drawing's space styles.
  QorUiScrSpaceStyle();

  /// A style that can't be opened for write is left at once, silently.
  void editStyle(KyDbObjectId* id) override;
  using QorUiScrStyle::editStyle;
  std::unique_ptr<QorDict> createDictionary(KyDbDatabase* database) override;

private:
  /// Each asks the nominal, the minimum and the maximum in turn; 3 when one
  /// was cancelled or refused (what was stored before stays), else 0.
  int editAreas();
  int editLengths();
  int editWidths();

  QorDbSpaceStyle* mStyle = nullptr;
};

/// "-QorSpaceStyle".
void qorCmdSpaceStyleCommandLine();
