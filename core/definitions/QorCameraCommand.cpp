// QorCameraCommand.cpp - QorCameraAdd: eye, target and name at the command line.
#include "QorCameraCommand.h"

#include <string>

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbCamera.h"
#include "QorLayers.h"
#include "QorSpaces.h"

namespace {

// Registers a command that asks for an eye, a target and a name, builds a camera from the answers
// and adds it to the current space. The handler collects its answers first, so a cancelled prompt
// ends it before a camera exists. Until the append the camera belongs to a unique_ptr, and an
// early return destroys it. Registering and removing share one group name, so the removal finds
// the command again.
constexpr const char* kCameraCommandGroup = "QOR_CAMERAS";

void addCamera()
{
  KyGePoint3d eye, target;
  if (kyedGetPoint(nullptr, "\nEye: ", eye) != kKyEdNormal)
    return;
  if (kyedGetPoint(&eye, "\nTarget: ", target) != kKyEdNormal)
    return;
  std::string name;
  if (kyedGetString(1, "\nName <next free>: ", name) != kKyEdNormal)
    return;
  auto camera = std::make_unique<QorDbCamera>();
  camera->setDatabaseDefaults(qorWorkingDatabase());
  camera->setLocation(eye);
  if (camera->setTarget(target) != Kymo::eOk) {
    kyutPrintf("\nThe target must lie away from the eye.");
    return;
  }
  // An empty answer skips setName and leaves the camera unnamed at this point; a refused name ends
  // the command before anything is added.
  if (!name.empty()) {
    if (const Kymo::ErrorStatus es = camera->setName(name); es != Kymo::eOk) {
      kyutPrintf("\nThe name was refused: %s.", kymoErrorStatusWords(es));
      return;
    }
  }
  // Placed cameras show their field of view, not only the glyph.
  camera->setGlyphOnly(false);
  qorApplyDefaultLayerKey(camera.get());
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(camera), id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe camera could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  // Ownership went with the append, so the camera is reopened by id. The name is read back from it
  // because it can differ from the one typed.
  KyDbOpenGuard<QorDbCamera> added(id, KyDbOpenMode::eForRead);
  kyutPrintf("\nCamera \"%s\" added as %s with its view.", added->name().c_str(),
             id.handle().text().c_str());
}

} // namespace

void qorAddCameraCommand()
{
  kyedRegCmds()->addCommand(kCameraCommandGroup, "QorCameraAdd", "QorCameraAdd", 0, addCamera);
  kyedSetCommandHelp("QorCameraAdd",
                     "Places a camera at an eye point looking at a target; the camera drives a "
                     "named view of the drawing, and a camera without a name, or with a taken "
                     "one, gets the next free name.",
                     "Eye:\nTarget:\nName <next free>:");
}

void qorRemoveCameraCommand()
{
  kyedRegCmds()->removeGroup(kCameraCommandGroup);
}
