// QorUiScrStairStyle.h - stair styles edited at the command line: the style
// manager's New, Copy, Edit, Purge and ?, and for the chosen style its name,
// description, nosing and stringers, each answer written into the style at
// once.
#pragma once
#include <memory>

#include "QorUiScrStyle.h"

class QorDbStairStyle;
class QorStairStringer;

class QorUiScrStairStyle : public QorUiScrStyle {
public:
  /// The working drawing's stair styles.
  QorUiScrStairStyle();

  /// A style that can't be opened for write is left at once, silently.
  void editStyle(KyDbObjectId* id) override;
  using QorUiScrStyle::editStyle;
  std::unique_ptr<QorDict> createDictionary(KyDbDatabase* database) override;

  // Each answers 0 when it changed something, 3 when the input was cancelled.
  int editComponents();
  int editNosing();
  int editStringers();
  int addStringer();
  int removeStringer();
  int editStringer();
  int editStringerName();
  int editStringerOffset();
  int editStringerWidth();
  int editStringerType();
  int editStringerDepth();

private:
  /// Lists the stringers under `heading` and asks one by number (1 to
  /// count); its index, or -1 when cancelled.
  int chooseStringer(unsigned heading, unsigned prompt);

  QorDbStairStyle* mStyle = nullptr;
  QorStairStringer* mStringer = nullptr;
};
