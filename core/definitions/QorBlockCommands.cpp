// QorBlockCommands.cpp - the block commands: definition by name, insertion
// point, rotation or scale, and the objects to mask asked at the command line.
#include "QorBlockCommands.h"

#include <cstdio>
#include <set>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepMvBlockRef.h"
#include "QorDbEntity.h"
#include "QorDbMaskBlockDef.h"
#include "QorDbMaskBlockRef.h"
#include "QorDbMvBlockDef.h"
#include "QorDbMvBlockRef.h"
#include "QorDispRepMgr.h"
#include "QorLayers.h"
#include "QorOverride.h"
#include "QorSpaces.h"

namespace {

// Registers two commands, one that places a mask block and one that places a multi-view block.
// Each asks for the definition, the point and its further values first, then builds the reference
// and appends it to the current space, so a cancel before that adds no reference. Masking follows
// the append, because each override stores the id of the mask reference. A multi-view definition
// whose name isn't found is built from host blocks and set in the dictionary before the point is
// asked, so it stays when the insertion is cancelled.
constexpr const char* kBlockCommandGroup = "QOR_BLOCKS";

/// The picked entity's id; null when Enter ended the picking or nothing was picked.
KyDbObjectId pick(const char* prompt)
{
  ads_name name{};
  double at[3] = {};
  KyDbObjectId id;
  // A result other than kKyEdNormal leaves the id null, and a null id ends the picking in
  // addMaskBlock.
  if (kyedEntSel(prompt, name, at) == kKyEdNormal)
    kydbGetObjectId(id, name);
  return id;
}

/// A factor other than 0 with a default that Enter takes; false when cancelled.
bool askFactor(const char* name, double& value)
{
  char shown[32];
  std::snprintf(shown, sizeof shown, "%g", value); // a factor has no unit
  const std::string prompt = "\n" + std::string(name) + " <" + shown + ">: ";
  // Zero is refused at the prompt; negative factors aren't ruled out here.
  kyedInitGet(kKyEdNoZero, nullptr);
  const int result = kyedGetReal(prompt.c_str(), value);
  return result == kKyEdNormal || result == kKyEdNone;
}

/// The definition of the typed name, "Standard" for Enter; null, said why, when there is none.
KyDbObjectId askMaskDefinition()
{
  std::string name;
  if (kyedGetString(1, "\nMask block definition <Standard>: ", name) == kKyEdCancel)
    return {};
  KyDbDatabase* database = qorWorkingDatabase();
  // Enter and any spelling isStandardName accepts go to getStandardDefId and skip the lookup
  // below.
  if (name.empty() || QorDict::isStandardName(name))
    return QorDictMaskBlockDef::getStandardDefId(database);
  QorDictMaskBlockDef definitions(database);
  KyDbObjectId id;
  if (!definitions.isValid() || definitions.getAt(name.c_str(), id) != Kymo::eOk) {
    // A wrong name ends the command: the caller returns on the null id and doesn't ask a second
    // time, unlike askViewBlock.
    kyedRefuseAnswer("No mask block definition is named \"" + name + "\".");
    return {};
  }
  return id;
}

/// Whether the entity has a mask override of the reference in the representation.
bool isMaskedIn(const QorDbEntity& entity, KyDbObjectId repId, KyDbObjectId maskId)
{
  // Both ids have to match: an override for the same mask in another representation, or for
  // another mask in this one, doesn't count.
  for (int i = 0; i < entity.overrideCount(); ++i)
    if (const auto* mask = QorOverrideMask::cast(entity.getOverride(i));
        mask && mask->dispRepId() == repId && mask->maskId() == maskId)
      return true;
  return false;
}

/// Masks the entity with the reference in every representation that draws
/// it (once in each); false, nothing changed, for what no representation draws.
bool attachMask(KyDbObjectId entityId, KyDbObjectId maskId)
{
  KyDbOpenGuard<QorDbEntity> entity(entityId, KyDbOpenMode::eForWrite);
  const QorCoreServices* services = QorCoreServices::existingInstance();
  // Null as well when the entity didn't open or there are no services, so the test below covers
  // these cases too.
  QorDispRepMgr* manager = entity && services ? services->dispRepMgr(entity->database()) : nullptr;
  KyDbObjectIdArray reps;
  if (!manager || manager->getDispRepIds(nullptr, reps) != Kymo::eOk)
    return false;
  bool masked = false;
  for (KyDbObjectId repId : reps) {
    KyDbOpenGuard<QorDbDispRep> rep(repId, KyDbOpenMode::eForRead);
    const KyRxClass* drawn = rep ? rep->objectClass() : nullptr;
    // The entity has to be of the class the representation draws or of one derived from it; a
    // representation that doesn't open is passed over.
    if (!drawn || !entity->isKindOf(drawn))
      continue;
    // Already masked counts as success, so picking an object again adds no second override and
    // brings no refusal.
    if (isMaskedIn(*entity, repId, maskId)) {
      masked = true;
      continue;
    }
    auto mask = std::make_unique<QorOverrideMask>();
    // The override is offered to the entity once both ids are accepted. One that fails is passed
    // over and the remaining representations are still tried, so a single success makes the result
    // true.
    if (mask->setDispRepId(repId) == Kymo::eOk && mask->setMaskId(maskId) == Kymo::eOk &&
        entity->addOverride(std::unique_ptr<QorImpObj>(std::move(mask))) == Kymo::eOk)
      masked = true;
  }
  return masked;
}

void addMaskBlock()
{
  const KyDbObjectId definitionId = askMaskDefinition();
  if (definitionId.isNull())
    return;
  KyGePoint3d at;
  if (kyedGetPoint(nullptr, "\nInsertion point: ", at) != kKyEdNormal)
    return;
  double sx = 1.0, sy = 1.0;
  if (!askFactor("X scale", sx) || !askFactor("Y scale", sy))
    return;
  auto reference = std::make_unique<QorDbMaskBlockRef>();
  reference->setDatabaseDefaults(qorWorkingDatabase());
  reference->setDefinitionId(definitionId);
  // Z isn't asked for and stays 1.
  reference->setScale(KyGeScale3d(sx, sy, 1.0));
  reference->setLocation(at);
  qorApplyDefaultLayerKey(reference.get());
  // Filled by the append; attachMask needs it, so the picking can't begin earlier.
  KyDbObjectId maskId;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(reference), maskId);
      es != Kymo::eOk) {
    kyutPrintf("\nThe mask block could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  // A set, so picking A, B and A again reports 2 objects.
  std::set<KyDbObjectId> masked;
  // The first null pick ends the loop; the mask block and the masks attached so far stay.
  for (KyDbObjectId id; !(id = pick("\nSelect an object to mask <done>: ")).isNull();) {
    // The reference is in the space by now and can be picked itself.
    if (id == maskId)
      kyutPrintf("\nA mask block doesn't mask itself.");
    else if (attachMask(id, maskId))
      masked.insert(id);
    else
      kyutPrintf("\nOnly building objects can be masked.");
  }
  kyutPrintf("\nMask block %s added, masking %s.", maskId.handle().text().c_str(),
             kyutCounted(static_cast<long long>(masked.size()), "object").c_str());
}

/// The host block of the typed name for the view; null for Enter, said
/// why for a name of no block. False when cancelled.
bool askViewBlock(const char* view, KyDbObjectId& block)
{
  const std::string prompt = std::string("\nBlock shown in the ") + view + " view <none>: ";
  for (;;) {
    std::string name;
    if (kyedGetString(1, prompt.c_str(), name) == kKyEdCancel)
      return false;
    // The id stays as the caller passed it, null in addMvDefinition, which tells a skipped view
    // from a named one.
    if (name.empty())
      return true;
    // Opened anew for each try and closed at the end of it, so the table isn't held open while the
    // next name is asked.
    KyDbOpenGuard<KyDbBlockTable> table(qorWorkingDatabase()->blockTableId(),
                                        KyDbOpenMode::eForRead);
    if (table && table->getAt(name.c_str(), block) == Kymo::eOk)
      return true;
    // True from the refusal gives up, as a cancel would; otherwise the name is asked again.
    if (kyedRefuseAnswer("No block is named \"" + name + "\"."))
      return false;
  }
}

/// A part of the definition for the representation: each block with the
/// views it shows in.
std::unique_ptr<QorMvBlockDispRepDef>
viewPart(KyDbObjectId repId, const std::vector<std::pair<KyDbObjectId, int>>& views)
{
  auto part = std::make_unique<QorMvBlockDispRepDef>();
  part->setDispRepId(repId);
  for (const auto& [block, view] : views) {
    int at = -1;
    // A block named for several views gets one view definition with each of them on: A for Top and
    // Front and B for Other give two view definitions, the first with two views on.
    if (!part->findViewDefinition(block, at)) {
      auto made = std::make_unique<QorMvBlockViewDefinition>();
      made->setBlockId(block);
      part->appendViewDefinition(std::move(made));
      // The new one was appended last: with two already there the count is now 3 and its index 2.
      at = part->viewDefinitionCount() - 1;
    }
    part->viewDefinitionAt(at)->setViewOn(view, true);
  }
  return part;
}

/// A new definition of the name from the blocks asked for the Top, Front and
/// Other views, for both representations; null when cancelled or refused.
KyDbObjectId addMvDefinition(QorDictMvBlockDef& definitions, const std::string& name)
{
  // The three answers are collected before anything is made, so a cancel at the last one leaves no
  // half-built definition.
  std::vector<std::pair<KyDbObjectId, int>> views;
  for (const auto& [label, view] :
       {std::pair{"Top", int(kQorMvViewTop)}, std::pair{"Front", int(kQorMvViewFront)},
        std::pair{"Other", int(kQorMvViewOther)}}) {
    KyDbObjectId block;
    if (!askViewBlock(label, block))
      return {};
    // Enter leaves the view out. Three of them still give a definition, whose parts then hold no
    // view definitions.
    if (!block.isNull())
      views.emplace_back(block, view);
  }
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(definitions.database()) : nullptr;
  auto definition = std::make_unique<QorDbMvBlockDef>();
  definition->setObjectDefaults(definitions.database());
  // Each representation gets a part of its own, built from the same answers. One whose id isn't
  // found is left out, and without a manager both are; the definition is added all the same.
  for (const KyRxClass* cls : {QorDbDispRepMvBlockRef::desc(), QorDbDispRepMvBlockRefModel::desc()})
    if (KyDbObjectId repId; manager && manager->getDispRepId(cls, repId) == Kymo::eOk)
      definition->data()->appendDispRepDef(viewPart(repId, views));
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = definitions.setAt(name.c_str(), std::move(definition), &id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe definition could not be added: %s.", kymoErrorStatusWords(es));
    return {};
  }
  return id;
}

/// The definition of the typed name ("Standard" for Enter), made from
/// named blocks when there is none of that name.
KyDbObjectId askMvDefinition()
{
  std::string name;
  if (kyedGetString(1, "\nMulti-view block definition <Standard>: ", name) == kKyEdCancel)
    return {};
  KyDbDatabase* database = qorWorkingDatabase();
  if (name.empty() || QorDict::isStandardName(name))
    return QorDictMvBlockDef::getStandardDefId(database);
  QorDictMvBlockDef definitions(database);
  KyDbObjectId id;
  if (!definitions.isValid())
    return {};
  // An existing definition is used as it is, and no blocks are asked for.
  if (definitions.getAt(name.c_str(), id) == Kymo::eOk)
    return id;
  return addMvDefinition(definitions, name);
}

void addMvBlock()
{
  const KyDbObjectId definitionId = askMvDefinition();
  if (definitionId.isNull())
    return;
  KyGePoint3d at;
  if (kyedGetPoint(nullptr, "\nInsertion point: ", at) != kKyEdNormal)
    return;
  double rotation = 0.0;
  const int answer = kyedGetAngle(&at, "\nRotation <0>: ", rotation);
  // Enter (kKyEdNone) is an answer here, unlike at the point prompt, where it ends the command.
  if (answer != kKyEdNormal && answer != kKyEdNone)
    return;
  auto reference = std::make_unique<QorDbMvBlockRef>();
  reference->setDatabaseDefaults(qorWorkingDatabase());
  reference->setLocation(at);
  reference->setRotation(rotation);
  // Tested before the append, so a refused definition leaves no reference in the drawing.
  if (const Kymo::ErrorStatus es = reference->setDefinitionId(definitionId); es != Kymo::eOk) {
    kyutPrintf("\nThe multi-view block could not be placed: %s.", kymoErrorStatusWords(es));
    return;
  }
  qorApplyDefaultLayerKey(reference.get());
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(reference), id);
      es != Kymo::eOk) {
    kyutPrintf("\nThe multi-view block could not be added: %s.", kymoErrorStatusWords(es));
    return;
  }
  // The pointer was given away to the append, so the reference is opened by its id to count the
  // view instances; 0 is shown when it doesn't open.
  KyDbOpenGuard<QorDbMvBlockRef> added(id, KyDbOpenMode::eForRead);
  kyutPrintf("\nMulti-view block %s added with %d view instances.", id.handle().text().c_str(),
             added ? added->viewInstanceCount() : 0);
}

} // namespace

void qorAddBlockCommands()
{
  kyedRegCmds()->addCommand(kBlockCommandGroup, "QorMvBlockAdd", "QorMvBlockAdd", 0, addMvBlock);
  kyedSetCommandHelp(
      "QorMvBlockAdd",
      "Places a multi-view block by definition, point and rotation; a new "
      "definition shows the blocks named for the top, front and other views.",
      "Multi-view block definition <Standard>:\nBlock shown in the NAME view <none>: "
      "(a new definition)\nInsertion point:\nRotation <0>:");
  kyedRegCmds()->addCommand(kBlockCommandGroup, "QorMaskBlockAdd", "QorMaskBlockAdd", 0,
                            addMaskBlock);
  kyedSetCommandHelp("QorMaskBlockAdd",
                     "Places a mask block by definition, point and scale, and hides what lies "
                     "under its outline in the objects picked.",
                     "Mask block definition <Standard>:\nInsertion point:\nX scale <1>:\nY scale "
                     "<1>:\nSelect an object to mask <done>:");
}

void qorRemoveBlockCommands()
{
  // Both commands were added under this group name, so one call takes them out; a command added
  // under another name would stay.
  kyedRegCmds()->removeGroup(kBlockCommandGroup);
}
