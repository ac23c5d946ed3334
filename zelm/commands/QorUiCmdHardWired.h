// QorUiCmdHardWired.h - the developer command "-QorStyleInfo": lists the
// drawing's wall, door and window styles, and through hidden keywords defines
// a wall, door or window style from typed answers.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorUiCmd.h"

class QorDict;
class QorUiPrDouble;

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
/// Ask for a door or window style and file it; true when it was filed.
bool qorDefineDoorStyle();
bool qorDefineWindowStyle();

/// Writes the padded name of a choice into `name`; an index outside the
/// table leaves it as it was.
using QorChoiceNameFn = void (*)(int index, std::string& name);
void qorShapeName(int index, std::string& name);
void qorDoorTypeName(int index, std::string& name);
void qorWindowTypeName(int index, std::string& name);
/// Asks `prompt` with `message`; false (value untouched) unless one was typed.
bool qorAskDouble(QorUiPrDouble& prompt, const char* message, double& value);
/// A number from `min` to `max`; "?" lists the numbered names and asks again.
bool qorAskChoice(const char* message, int min, int max, QorChoiceNameFn name, std::int32_t& index);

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

/// One standard size of a door or window style being defined.
struct QorStdSizeDef {
  double width = 0.0;
  double height = 0.0;
  double rise = 0.0;
  double leaf = 0.0;
};

/// A door or window style being defined from typed answers; the stop of a
/// door is the sash of a window, its panel the glass.
struct QorOpeningStyleDef {
  std::string name;
  std::string description;
  double frameWidth = 0.0;
  double frameDepth = 0.0;
  std::int32_t autoAdjust = 0;
  double partWidth = 0.0;
  double partDepth = 0.0;
  double infillThickness = 0.0;
  std::int32_t shape = 0;
  std::int32_t type = 0;
  std::vector<QorStdSizeDef> sizes;
  /// True when every answer was given.
  bool ask(bool isDoor, int typeMax, const char* partLabel, const char* infillLabel,
           const char* kindLabel, QorChoiceNameFn typeName);
  void print(bool isDoor) const;
  bool createDoorStyle() const;
  bool createWindowStyle() const;
};
