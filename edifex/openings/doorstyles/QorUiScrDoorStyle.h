// QorUiScrDoorStyle.h - door styles edited at the command line: the style
// manager's New, Copy, Edit, Purge and ?, and for the chosen style its name,
// description, frame, stop and thickness, shape and type, and standard sizes,
// each answer written into the style at once.
#pragma once
#include <memory>
#include <optional>

#include "QorUiScrStyle.h"

class QorDbDoorStyle;
class QorStdSizeCollection;
class QorStdSizeRecord;

class QorUiScrDoorStyle : public QorUiScrStyle {
public:
  /// The working drawing's door styles.
  QorUiScrDoorStyle();

  /// The menus of one style, open for write until the user leaves them;
  /// a style that can't be opened for write is left at once, silently.
  void editStyle(KyDbObjectId* id) override;
  using QorUiScrStyle::editStyle;
  std::unique_ptr<QorDict> createDictionary(KyDbDatabase* database) override;

private:
  void updateShapeFlags();
  void editDimensions();
  void editFrame();
  void editStop();
  void editThickness();
  void editType();
  void editStandardSizes();
  void editSizes(QorStdSizeCollection& sizes);
  /// Asks each value of the size; false when one of them was cancelled.
  bool editSizeValues(QorStdSizeRecord& size);
  /// The index of the size the user numbers; none when cancelled.
  std::optional<int> chooseStandardSize(const QorStdSizeCollection& sizes, unsigned title);

  QorDbDoorStyle* mStyle = nullptr;
  bool mHasRise = false;
  bool mHasLeaf = false;
};

/// "-QorDoorStyle".
void qorCmdDoorStyleCommandLine();
