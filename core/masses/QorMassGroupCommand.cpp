// QorMassGroupCommand.cpp - QorMassGroupAdd and QorSliceAdd at the command line.
#include "QorMassGroupCommand.h"

#include <string>

#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassGroup.h"
#include "QorDbSlice.h"
#include "QorDbVarsQdfSetup.h"
#include "QorLayers.h"
#include "QorMassCommandGroup.h"
#include "QorMassElemOpsCommand.h"
#include "QorSpaces.h"

namespace {

struct OperationChoice {
  const char* keyword;
  int operation;
};
constexpr OperationChoice kOperations[] = {{"Add", kQorMassGroupAdd},
                                           {"Subtract", kQorMassGroupSubtract},
                                           {"Intersect", kQorMassGroupIntersect}};

/// The operation chosen; -1 for Done, Enter or a cancel.
int askOperation()
{
  kyedInitGet(0, "Add Subtract Intersect Done");
  std::string keyword;
  if (kyedGetKword("\nOperation [Add/Subtract/Intersect/Done] <Done>: ", keyword) != kKyEdNormal)
    return -1;
  for (const OperationChoice& choice : kOperations)
    if (keyword == choice.keyword)
      return choice.operation;
  return -1;
}

/// A new entity of the working drawing at the point, on its layer key's layer.
template <class Entity> KyDbObjectId appendAt(std::unique_ptr<Entity> entity, const KyGePoint3d& at)
{
  entity->setDatabaseDefaults(qorWorkingDatabase());
  entity->setObjectDefaults(qorWorkingDatabase());
  qorApplyDefaultLayerKey(entity.get());
  entity->setLocation(at);
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(entity), id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe object could not be added: %s.", kymoErrorStatusWords(es));
    return {};
  }
  return id;
}

/// A selected object and the operation it goes into the group by.
struct Member {
  KyDbObjectId id;
  int operation;
};

/// Why the group refused a member, in the user's words.
const char* refusal(Kymo::ErrorStatus es)
{
  switch (es) {
  case Kymo::eAlreadyListed:
    return "it belongs to another mass group";
  case Kymo::eInvalidInput:
    return "it is a member already or holds this group";
  default:
    return kymoErrorStatusWords(es);
  }
}

/// Adds the members in order; each refusal is told.
void addMembers(QorDbMassGroup& group, const std::vector<Member>& members)
{
  for (const Member& member : members)
    if (const Kymo::ErrorStatus es = group.addMember(member.id, member.operation); es != Kymo::eOk)
      kyutPrintf("\nObject %s is not added: %s.", member.id.handle().text().c_str(), refusal(es));
}

void addMassGroup()
{
  KyGePoint3d location;
  if (kyedGetPoint(nullptr, "\nLocation: ", location) != kKyEdNormal)
    return;
  // The members are chosen first, so that the new group is none of them.
  std::vector<Member> members;
  for (int operation = askOperation(); operation >= 0; operation = askOperation())
    for (KyDbObjectId id : qorPickObjects("\nSelect objects: "))
      members.push_back({id, operation});
  const KyDbObjectId id = appendAt(std::make_unique<QorDbMassGroup>(), location);
  if (id.isNull())
    return;
  KyDbOpenGuard<QorDbMassGroup> group(id, KyDbOpenMode::eForWrite);
  if (!group)
    return;
  addMembers(*group, members);
  kyutPrintf("\nMass group %s added with %s, volume %s.", id.handle().text().c_str(),
             kyutCounted(group->memberCount(), "member").c_str(),
             qorDrawingVolumeText(group->volume(), group->database()).c_str());
}

/// Asks for a size of the slice until it is positive; false when cancelled.
bool askSize(const char* name, double& value)
{
  std::string shown;
  kydbRToS(value, -1, -1, shown);
  const std::string prompt = "\n" + std::string(name) + " <" + shown + ">: ";
  kyedInitGet(kKyEdNoZero | kKyEdNoNegative, nullptr);
  const int result = kyedGetDist(nullptr, prompt.c_str(), value);
  return result == kKyEdNormal || result == kKyEdNone;
}

void addSlice()
{
  KyGePoint3d location;
  if (kyedGetPoint(nullptr, "\nLocation: ", location) != kKyEdNormal)
    return;
  double width = 10.0, depth = 10.0;
  if (!askSize("Width", width) || !askSize("Depth", depth))
    return;
  // The objects are chosen first, so that the new slice is none of them.
  const std::vector<KyDbObjectId> picked = qorPickObjects("\nSelect objects to cut: ");
  auto made = std::make_unique<QorDbSlice>();
  made->setWidth(width);
  made->setDepth(depth);
  const KyDbObjectId id = appendAt(std::move(made), location);
  if (id.isNull())
    return;
  KyDbOpenGuard<QorDbSlice> slice(id, KyDbOpenMode::eForWrite);
  if (!slice)
    return;
  slice->addObjects(picked);
  double area = 0.0;
  slice->getArea(area);
  std::string elevation;
  kydbRToS(location.z, -1, -1, elevation);
  kyutPrintf("\nSlice %s added at elevation %s cutting %s, cut area %s.",
             id.handle().text().c_str(), elevation.c_str(),
             kyutCounted(static_cast<long long>(slice->sliceImp()->attachedIds().size()), "object")
                 .c_str(),
             qorDrawingAreaText(area, slice->database()).c_str());
}

} // namespace

void qorAddMassGroupCommands()
{
  kyedRegCmds()->addCommand(kQorMassCommandGroup, "QorMassGroupAdd", "QorMassGroupAdd", 0,
                            addMassGroup);
  kyedSetCommandHelp("QorMassGroupAdd",
                     "Places a mass group: one solid combined from the selected objects, each "
                     "set added, subtracted or intersected in turn.",
                     "Location:\nOperation [Add/Subtract/Intersect/Done] <Done>:\nSelect objects:");
  kyedRegCmds()->addCommand(kQorMassCommandGroup, "QorSliceAdd", "QorSliceAdd", 0, addSlice);
  kyedSetCommandHelp("QorSliceAdd",
                     "Places a slice plate in the XY plane at a point and attaches the objects it "
                     "cuts; the plate shows their cut and its elevation.",
                     "Location:\nWidth <10>:\nDepth <10>:\nSelect objects to cut:");
}
