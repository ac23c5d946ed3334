// QorUiCmdHardWired.h - the developer command "-QorStyleInfo": lists the
// drawing's wall, door and window styles, and through hidden keywords defines
// a wall style from typed answers.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorUiCmd.h"

class QorDict;

class QorUiCmdHardWired : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
};

/// A developer group without commands of its own.
class QorUiCmdRegEdit : public QorUiCmd {};

void qorCmdStyleInfo();
/// Each lists the names of one kind of style; false when the drawing's
/// dictionary can't be had.
bool qorListWallStyles();
bool qorListDoorStyles();
bool qorListWindowStyles();
/// The dictionary's names, case-insensitively sorted, one per line.
bool qorPrintStyleNames(QorDict& dictionary);
/// Asks for a wall style and files it; true when every answer was given.
bool qorDefineWallStyle();

/// The display values of one component for one display category.
struct QorCompDispPropsDef {
  std::string setName;
  std::uint16_t boundaryColor = 0;
  std::string hatchPattern;
  std::uint16_t hatchColor = 0;
  double hatchScale = 0.0;
};

/// One component of a wall style being defined.
struct QorWallStyleCompDef {
  std::string name;
  std::int32_t priority = 1;
  double edgeOffset = 0.0;
  double width = 0.115;
  std::vector<QorCompDispPropsDef> dispProps;
  /// The display values for each category until one is cancelled; true
  /// when at least one entry was given.
  bool askDispProps(const std::vector<std::string>& setNames);
};

/// A wall style being defined from typed answers.
struct QorWallStyleDef {
  std::string name;
  std::string description;
  std::vector<std::string> setNames;
  std::vector<QorWallStyleCompDef> components;
  bool askSetNames();
  bool askComponents();
  void print() const;
  void createStyle() const;
};
