// QorMassElemCommand.cpp - QorMassElemAdd: shape, location and sizes at the
// command line, defaults from the registry's creation defaults.
#include "QorMassElemCommand.h"

#include "QorMassCommandGroup.h"
#include "QorMassElemOpsCommand.h"
#include "QorMassElemStyleCommand.h"
#include "QorMassGroupCommand.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "FormixBody.h"
#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemProfEditor.h"
#include "QorDbProfileDef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorGeProfile.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorLayers.h"
#include "QorProfileDefCommand.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"

namespace {

struct ShapeChoice {
  const char* keyword;
  int shapeType;
};
constexpr ShapeChoice kShapes[] = {{"Box", kQorMassElemBox},
                                   {"Arch", kQorMassElemArch},
                                   {"BarrelVault", kQorMassElemBarrelVault},
                                   {"Cone", kQorMassElemCone},
                                   {"Cylinder", kQorMassElemCylinder},
                                   {"Doric", kQorMassElemDoric},
                                   {"Dome", kQorMassElemDome},
                                   {"Extrusion", kQorMassElemExtrusion},
                                   {"FreeForm", kQorMassElemFreeForm},
                                   {"Gable", kQorMassElemGable},
                                   {"Isoc", kQorMassElemIsoc},
                                   {"Pyramid", kQorMassElemPyramid},
                                   {"Revolution", kQorMassElemRevolution},
                                   {"RightTriangle", kQorMassElemRightTriangle},
                                   {"Sphere", kQorMassElemSphere}};

/// The keywords, separated by `separator`.
std::string shapeKeywords(char separator)
{
  std::string keywords;
  for (const ShapeChoice& choice : kShapes)
    keywords += (keywords.empty() ? "" : std::string(1, separator)) + choice.keyword;
  return keywords;
}

/// The shape kind chosen, the box for Enter; -1 when cancelled.
int askShape()
{
  kyedInitGet(0, shapeKeywords(' ').c_str());
  std::string keyword;
  const std::string prompt = "\nShape [" + shapeKeywords('/') + "] <Box>: ";
  const int result = kyedGetKword(prompt.c_str(), keyword);
  if (result == kKyEdNone)
    return kQorMassElemBox;
  if (result != kKyEdNormal)
    return -1;
  for (const ShapeChoice& choice : kShapes)
    if (keyword == choice.keyword)
      return choice.shapeType;
  return -1;
}

/// Reads the free form's body from a body file; false when cancelled.
bool askBodyFile(QorDbMassElem& element)
{
  for (;;) {
    std::string file;
    if (kyedGetString(1, "\nBody file: ", file) != kKyEdNormal || file.empty())
      return false;
    const Kymo::ErrorStatus es = element.loadBodyFromFile(file.c_str(), true);
    if (es == Kymo::eOk)
      return true;
    if (kyedRefuseAnswer(std::string("The body file was refused: ") + kymoErrorStatusWords(es) +
                         "."))
      return false;
  }
}

/// A dimension and the element's getter and setter of it. No shape has a
/// side of zero or negative length; a gable's rise may be zero (a flat roof).
struct DimensionQuestion {
  const char* name;
  Kymo::ErrorStatus (QorDbMassElem::*get)(double&) const;
  Kymo::ErrorStatus (QorDbMassElem::*set)(double);
  int bits = kKyEdNoZero | kKyEdNoNegative;
};
constexpr DimensionQuestion kDimensions[] = {
    {"Width", &QorDbMassElem::getWidth, &QorDbMassElem::setWidth},
    {"Depth", &QorDbMassElem::getDepth, &QorDbMassElem::setDepth},
    {"Height", &QorDbMassElem::getHeight, &QorDbMassElem::setHeight},
    {"Radius", &QorDbMassElem::getRadius, &QorDbMassElem::setRadius},
    {"Rise", &QorDbMassElem::getRise, &QorDbMassElem::setRise, kKyEdNoNegative}};

/// Gives the element the value of the dimension; why it can't, or "" when it
/// took it. A gable's roof rises from its walls: its rise can't exceed its height.
std::string takeDimension(QorDbMassElem& element, const DimensionQuestion& question, double value)
{
  double height = 0.0;
  if (question.set == &QorDbMassElem::setRise && element.getHeight(height) == Kymo::eOk &&
      value > height) {
    std::string shown;
    kydbRToS(height, -1, -1, shown);
    return "The rise can't exceed the height (" + shown + ").";
  }
  const Kymo::ErrorStatus es = (element.*question.set)(value);
  return es == Kymo::eOk
             ? std::string()
             : std::string(question.name) + " refused: " + kymoErrorStatusWords(es) + ".";
}

/// Asks for a dimension until the element takes it (Enter: the value shown);
/// a refused value asks again, or ends the command where the input stops
/// there (a script). False when cancelled.
bool askDimension(QorDbMassElem& element, const DimensionQuestion& question)
{
  for (;;) {
    double value = 0.0;
    (element.*question.get)(value);
    std::string shown;
    kydbRToS(value, -1, -1, shown); // as the drawing's units and precision show lengths
    const std::string prompt = "\n" + std::string(question.name) + " <" + shown + ">: ";
    kyedInitGet(question.bits, nullptr);
    const int result = kyedGetDist(nullptr, prompt.c_str(), value);
    if (result != kKyEdNormal && result != kKyEdNone)
      return false;
    const std::string why = takeDimension(element, question, value);
    if (why.empty())
      return true;
    if (kyedRefuseAnswer(why))
      return false;
  }
}

/// The shape's own sizes, or the free form's body file; false when cancelled.
bool askSizes(QorDbMassElem& element)
{
  if (element.shapeType() == kQorMassElemFreeForm)
    return askBodyFile(element);
  for (const DimensionQuestion& question : kDimensions) {
    double value = 0.0;
    if ((element.*question.get)(value) == Kymo::eOk && !askDimension(element, question))
      return false;
  }
  return true;
}

/// The id of a profile definition named at the prompt; Enter, or the standard
/// one's name, takes the standard one, which a new drawing makes then. A name
/// the drawing lacks asks again, or ends the command where the input stops
/// there (a script). Null when cancelled.
KyDbObjectId askProfileDef()
{
  KyDbDatabase* db = qorWorkingDatabase();
  const std::string standard = QorDict::standardName();
  const std::string prompt = "\nProfile definition <" + standard + ">: ";
  for (;;) {
    std::string name;
    if (kyedGetString(1, prompt.c_str(), name) != kKyEdNormal)
      return {};
    if (name.empty() || QorDict::isStandardName(name))
      return QorDictProfileDef::standardProfileDefId(db);
    KyDbObjectId id;
    QorDictProfileDef definitions(db);
    if (definitions.isValid() && definitions.getAt(name.c_str(), id) == Kymo::eOk)
      return id;
    if (kyedRefuseAnswer("The drawing has no profile definition \"" + name + "\"."))
      return {};
  }
}

/// An extrusion or revolution of a picked outline or a profile definition;
/// null when cancelled.
std::unique_ptr<QorDbMassElem> createProfiled(int shapeType, std::unique_ptr<QorGeProfile>& own)
{
  kyedInitGet(0, "Polyline Definition");
  std::string keyword;
  const int result = kyedGetKword("\nProfile [Polyline/Definition] <Definition>: ", keyword);
  if (result == kKyEdNormal && keyword == "Polyline") {
    own = qorPickProfileOutline("\nSelect a closed polyline: ");
    if (!own)
      return nullptr;
    // A revolution turns about the outline's X axis, from its first point on it.
    if (shapeType == kQorMassElemRevolution) {
      KyGePoint2d upperLeft, lowerRight;
      own->getExtents(upperLeft, lowerRight);
      own->translateBy(KyGeVector2d(-upperLeft.x, 0));
    }
    return QorDbMassElem::createWithProfile(shapeType, *own);
  }
  if (result != kKyEdNormal && result != kKyEdNone)
    return nullptr;
  const KyDbObjectId id = askProfileDef();
  return id.isNull() ? nullptr : QorDbMassElem::createWithProfileDef(shapeType, id);
}

/// Whether the element added as `id` has a solid. The modeller refuses a
/// solid it can't make (a sphere of more facets than it builds, say): the
/// element, which would draw nothing, is taken out again and the drawing
/// stays as it was.
bool hasSolid(KyDbObjectId id)
{
  {
    KyDbOpenGuard<QorDbMassElem> added(id, KyDbOpenMode::eForRead);
    if (!added || (added->body() && !added->body()->isNull()))
      return true;
  }
  KyDbOpenGuard<QorDbMassElem> refused(id, KyDbOpenMode::eForWrite);
  if (refused)
    refused->erase();
  kyutPrintf("\nThe mass element could not be added: the modeller could not make its solid "
             "at these sizes and facet settings.");
  return false;
}

void addMassElement()
{
  const int shapeType = askShape();
  const bool profiled = shapeType == kQorMassElemExtrusion || shapeType == kQorMassElemRevolution;
  std::unique_ptr<QorGeProfile> own;
  std::unique_ptr<QorDbMassElem> element =
      profiled ? createProfiled(shapeType, own) : QorDbMassElem::create(shapeType);
  if (!element)
    return;
  KyGePoint3d location;
  if (kyedGetPoint(nullptr, "\nLocation: ", location) != kKyEdNormal)
    return;
  element->setObjectDefaults(qorWorkingDatabase());
  // A picked outline keeps its own size until the sizes are asked.
  if (own)
    element->setProfile(*own);
  // Without layer key styles in the drawing it stays on the current layer.
  qorApplyDefaultLayerKey(element.get());
  element->setLocation(location);
  if (!askSizes(*element))
    return;
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(element), id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe mass element could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  if (!hasSolid(id))
    return;
  QorDbMassElem* added = nullptr;
  if (QorDbMassElem::open(added, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  const std::string volume = qorDrawingVolumeText(added->volume(), added->database());
  kyutPrintf("\n%s mass element %s added, volume %s.",
             qorCoreMessage(QorImpMassElem::shapeNameId(added->shapeType())).c_str(),
             id.handle().text().c_str(), volume.c_str());
  added->close();
}

/// Begins the in-place edit of a picked extrusion's or revolution's profile definition.
void editMassElemProfile()
{
  if (qorHasInplaceEdits(qorWorkingDatabase())) {
    kyutPrintf("\nAn in-place edit is running: save or discard it first.");
    return;
  }
  ads_name picked{};
  double at[3] = {};
  KyDbObjectId id;
  if (kyedEntSel("\nSelect an extrusion or revolution: ", picked, at) != kKyEdNormal ||
      kydbGetObjectId(id, picked) != Kymo::eOk)
    return;
  std::unique_ptr<QorDbProfileDefEditor> record;
  {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    if (element)
      record = qorNewMassElemProfEditor(*element);
    if (!record) {
      kyutPrintf("\nOnly an extrusion or revolution on a profile definition has its profile "
                 "edited in place.");
      return;
    }
    record->editor()->setEditedObjectId(id);
    record->setEditPoint(element->location());
  }
  const KyDbObjectId editorId = qorBeginInplaceEdit(id, std::move(record));
  if (editorId.isNull())
    return;
  KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
  kyutPrintf("\nEditing the profile through edit profile %s: move its grips, then "
             "QorInplaceEditSaveAll or QorInplaceEditDiscard.",
             editor->editor()->componentAt(0)->objectId().handle().text().c_str());
}

} // namespace

void qorAddMassElemCommand()
{
  kyedRegCmds()->addCommand(kQorMassCommandGroup, "QorMassElemAdd", "QorMassElemAdd", 0,
                            addMassElement);
  static const std::string questions =
      "Shape [" + shapeKeywords('/') +
      "] <Box>:\nProfile [Polyline/Definition] <Definition>: (Extrusion, Revolution)\nSelect a "
      "closed polyline: or Profile definition <Standard>:\nLocation:\nWidth, Depth, Height, Radius "
      "and Rise <default>: those the shape "
      "has\nBody file: (FreeForm)";
  kyedSetCommandHelp("QorMassElemAdd",
                     "Places a mass element: a box, prism, pyramid, round, roofed or arched "
                     "shape, an extrusion or revolution of a picked outline or a profile "
                     "definition, or a free form read from a body file.",
                     questions.c_str());
  kyedRegCmds()->addCommand(kQorMassCommandGroup, "QorMassElemProfileEdit",
                            "QorMassElemProfileEdit", 0, editMassElemProfile);
  kyedSetCommandHelp("QorMassElemProfileEdit",
                     "Begins the in-place edit of the profile definition of an extrusion or "
                     "revolution; the element grows and moves with the edited profile.",
                     "Select an extrusion or revolution:");
  qorAddMassElemOpsCommands();
  qorAddMassGroupCommands();
  qorAddMassElemStyleCommand();
}

void qorRemoveMassElemCommand()
{
  kyedRegCmds()->removeGroup(kQorMassCommandGroup);
}
