// QorUiScrDimStyle.h - dimension styles edited at the command line: the
// style manager's New, Copy, Edit, Purge and ?, and for the chosen style its
// name, description, number of chains and the display properties its groups
// draw with, each answer written into the style at once.
#pragma once
#include <memory>

#include "QorUiScrStyle.h"

class QorDbDimensionStyle;

class QorUiScrDimStyle : public QorUiScrStyle {
public:
  /// The working drawing's dimension styles.
  QorUiScrDimStyle();

  /// A style that can't be opened for write is left at once, silently.
  void editStyle(KyDbObjectId* id) override;
  using QorUiScrStyle::editStyle;
  std::unique_ptr<QorDict> createDictionary(KyDbDatabase* database) override;

  /// The keywords' handlers: 0 asks the style's keywords again, 2 ends them.
  int onName();
  int onDescription();
  /// 1 to 10 chains; Esc ends the style's keywords unchanged.
  int onChain();
  /// The display properties of the representation chosen.
  int onRepresentation();

private:
  QorDbDimensionStyle* mStyle = nullptr;
};

/// "-QorDimStyle".
void qorCmdDimStyleCommandLine();
