// QorUiScrWallStyle.h - wall styles edited at the command line: the style
// manager's New, Copy, Edit, Purge and ?, and for the chosen style its name,
// description, endcap style, opening endcap styles and components, each
// answer written into the style at once.
#pragma once
#include <memory>

#include "QorUiScrStyle.h"

class QorDbWallStyle;
class QorInstanceBasedValue;
class QorWallModifierElevation;
class QorWallStyleComp;

class QorUiScrWallStyle : public QorUiScrStyle {
public:
  /// The working drawing's wall styles.
  QorUiScrWallStyle();

  /// The menus of one style, open for write until the user leaves them;
  /// a style that can't be opened for write is left at once, silently.
  void editStyle(KyDbObjectId* id) override;
  using QorUiScrStyle::editStyle;
  std::unique_ptr<QorDict> createDictionary(KyDbDatabase* database) override;

private:
  void editEndcapStyle();
  void editOpeningEndcapStyles();
  /// `kind` is the style's slot (QorDbWallStyle::OpeningKind).
  void editOpeningEndcapStyle(int kind);
  void editComponents();
  void addComponent();
  void removeComponent();
  void listComponents();

  // One component: QorUiScrWallStyleComponent.cpp.
  void editComponent();
  void editComponentName();
  void editComponentPriority();
  void editInstanceBasedValue(QorInstanceBasedValue& value, unsigned firstPrompt,
                              unsigned secondPrompt);
  void editComponentElevation(QorWallModifierElevation& elevation);

  QorDbWallStyle* mStyle = nullptr;
  QorWallStyleComp* mComponent = nullptr;
};

/// "-QorWallStyle".
void qorCmdWallStyleCommandLine();
