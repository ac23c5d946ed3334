// QorMassElemCommand.cpp - QorMassElemAdd: shape, location and sizes at the
// command line, defaults from the registry's creation defaults.
#include "QorMassElemCommand.h"

#include <string>

#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorLayers.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"

namespace {

constexpr const char* kGroup = "QOR_MASSES";

struct ShapeChoice {
  const char* keyword;
  int shapeType;
};
constexpr ShapeChoice kShapes[] = {{"Box", kQorMassElemBox},
                                   {"Isoc", kQorMassElemIsoc},
                                   {"RightTriangle", kQorMassElemRightTriangle},
                                   {"Pyramid", kQorMassElemPyramid}};

/// The shape kind chosen, the box for Enter; -1 when cancelled.
int askShape()
{
  kyedInitGet(0, "Box Isoc RightTriangle Pyramid");
  std::string keyword;
  const int result = kyedGetKword("\nShape [Box/Isoc/RightTriangle/Pyramid] <Box>: ", keyword);
  if (result == kKyEdNone)
    return kQorMassElemBox;
  if (result != kKyEdNormal)
    return -1;
  for (const ShapeChoice& choice : kShapes)
    if (keyword == choice.keyword)
      return choice.shapeType;
  return -1;
}

/// Asks for a dimension until the element takes it; false when cancelled.
bool askDimension(QorDbMassElem& element, const char* name,
                  Kymo::ErrorStatus (QorDbMassElem::*get)(double&) const,
                  Kymo::ErrorStatus (QorDbMassElem::*set)(double))
{
  for (;;) {
    double value = 0.0;
    (element.*get)(value);
    std::string shown;
    kydbRToS(value, -1, -1, shown); // as the drawing's units and precision show lengths
    const std::string prompt = "\n" + std::string(name) + " <" + shown + ">: ";
    kyedInitGet(kKyEdNoZero, nullptr);
    const int result = kyedGetDist(nullptr, prompt.c_str(), value);
    if (result == kKyEdNone)
      return true;
    if (result != kKyEdNormal)
      return false;
    const Kymo::ErrorStatus es = (element.*set)(value);
    if (es == Kymo::eOk)
      return true;
    kyutPrintf("\n%s refused: %s.", name, kymoErrorStatusWords(es));
  }
}

void addMassElement()
{
  const int shapeType = askShape();
  std::unique_ptr<QorDbMassElem> element = QorDbMassElem::create(shapeType);
  if (!element)
    return;
  KyGePoint3d location;
  if (kyedGetPoint(nullptr, "\nLocation: ", location) != kKyEdNormal)
    return;
  element->setObjectDefaults(qorWorkingDatabase());
  // Without layer key styles in the drawing it stays on the current layer.
  qorApplyDefaultLayerKey(element.get());
  element->setLocation(location);
  if (!askDimension(*element, "Width", &QorDbMassElem::getWidth, &QorDbMassElem::setWidth) ||
      !askDimension(*element, "Depth", &QorDbMassElem::getDepth, &QorDbMassElem::setDepth) ||
      !askDimension(*element, "Height", &QorDbMassElem::getHeight, &QorDbMassElem::setHeight))
    return;
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(element), id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe mass element could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  QorDbMassElem* added = nullptr;
  if (QorDbMassElem::open(added, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  kyutPrintf("\n%s mass element added, volume %g.",
             qorCoreMessage(QorImpMassElem::shapeNameId(added->shapeType())).c_str(),
             added->volume());
  added->close();
}

} // namespace

void qorAddMassElemCommand()
{
  kyedRegCmds()->addCommand(kGroup, "QorMassElemAdd", "QorMassElemAdd", 0, addMassElement);
  kyedSetCommandHelp("QorMassElemAdd", "Places a mass element (box, prism or pyramid).",
                     "Shape [Box/Isoc/RightTriangle/Pyramid] <Box>:\nLocation:\nWidth <1>:\n"
                     "Depth <1>:\nHeight <1>:");
}

void qorRemoveMassElemCommand()
{
  kyedRegCmds()->removeGroup(kGroup);
}
