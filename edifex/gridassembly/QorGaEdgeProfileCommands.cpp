// QorGaEdgeProfileCommands.cpp - the edge-profile edit command and the
// rectangular profile of an edge member.
#include "QorGaEdgeProfileCommands.h"

#include <memory>
#include <optional>

#include "KyAfxWnd.h"
#include "KyEdOsnap.h"
#include "KyGeContext.h"
#include "QorDbAccessUtils.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbProfileDef.h"
#include "QorEntityGeometry.h"
#include "QorGaCommandFrame.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNgOverrides.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorGridAssemblyCells.h"
#include "QorUiDlgGridAssemblyAddEdgeProfile.h"
#include "QorUiGridAssemblyEdgeProfEditorCmdHandler.h"

namespace {

// Lets the user give a picked grid-assembly edge another profile, or edit the profile it has. Both
// commands pick a part, insist on an edge marker, find the component behind the edge and end by
// starting the in-place profile editor at a point near the pick. The component comes from the
// assembly's own grid definition and component set if it has a definition, otherwise from its
// style's. A profile can sit on that shared component or in an override for one edge path, and
// much of the branching decides between the two.
enum GaEdgeProfText : unsigned {
  kGaEdgeProfEditPrompt = 1838,
  kGaEdgeProfAddPrompt = 1837,
  kGaEdgeProfReplaceInternalQuestion = 6782,
  kGaEdgeProfReplaceBoundaryQuestion = 6780,
  kGaEdgeProfNotAnEdgeText = 4181,
  kGaEdgeProfNoPointText = 4204,
  kGaEdgeProfNoInternalProfileText = 4202,
  // The module's text 4201 says something else: this one stands in.
  kGaEdgeProfNoBoundaryProfileText = 4293,
  kGaEdgeProfFittedInternalText = 6781,
  kGaEdgeProfFittedBoundaryText = 6783,
  kGaEdgeProfEditAnywayText = 6791,
  kGaEdgeProfBadSizeText = 4203,
  kGaEdgeProfNoRectangleText = 4200,
};

/// What the profile edit needs of the picked edge: found in the grid
/// definition and component set in force.
struct GaEdgeProfTarget {
  // The edge's index with the marker base already subtracted.
  int edge = 0;
  bool internal = false;
  // The edge carries a profile of its own, which the edit command accepts even when the component
  // has none.
  bool hasOverride = false;
  // The component itself names a profile.
  bool componentProfile = false;
  // The component fits its profile to the width, the depth or both; one is enough for the edit
  // command to ask first.
  bool fitted = false;
};

// Gathers plain values while both objects are open for read, so nothing is held open once the
// caller starts asking questions or runs the editor. Empty when an object cannot be opened or the
// edge or its component is not found.
std::optional<GaEdgeProfTarget> gaEdgeProfFind(KyDbObjectId id, int edgeIndex)
{
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForRead);
  if (!assembly)
    return std::nullopt;
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(assembly->styleId(), KyDbOpenMode::eForRead);
  if (!style)
    return std::nullopt;
  // The presence of an own definition selects both definition and set, so the two come from the
  // same owner. An assembly with its own definition but no set yields nothing rather than
  // borrowing the style's set.
  const bool own = assembly->gridDefinition() != nullptr;
  const QorGeGridAssemblyDef* definition =
      own ? assembly->gridDefinition() : style->gridDefinition();
  const QorGaComponentSet* set = own ? assembly->componentSet() : style->componentSet();
  const QorGridAssemblyEdge* edge = assembly->findEdgeByMarker(edgeIndex);
  if (!definition || !set || !edge)
    return std::nullopt;
  const QorGeNestedGridEdgeDef* component = edge->edgeComponent(*set, *definition);
  if (!component)
    return std::nullopt;
  return GaEdgeProfTarget{edgeIndex, edge->isInternal(), edge->hasProfileOverride(),
                          !component->profileDefId().isNull(),
                          component->fitsProfileToWidth() || component->fitsProfileToDepth()};
}

/// The point of the picked edge nearest the pick: the host's "Near" snap,
/// else the object's own nearest point; none (4204) when neither finds one.
std::optional<KyGePoint3d> gaEdgeProfNearestPoint(const QorGaPick& pick)
{
  if (const std::optional<KyGePoint3d> snapped =
          kyedSnapPoint(*pick.id.database(), kKyEdOsnapNear, pick.pickPoint, pick.pickPoint))
    return snapped;
  KyGePoint3d near;
  // This takes the full graphics marker, with the edge base still in it, not the edge index used
  // elsewhere here.
  if (qorGetNearestPointOnEntity(pick.id, pick.pickPoint, pick.viewDirection, pick.marker, near))
    return near;
  qorGaPrint(kGaEdgeProfNoPointText);
  return std::nullopt;
}

/// The edge's own profile override takes the profile; a new one when it has none.
void gaEdgeProfSetOverride(QorImpGridAssembly& assembly, const QorGeNgPath& path,
                           KyDbObjectId profile)
{
  // Overrides are matched by path, so changing an edge's profile again updates its entry instead
  // of adding a second one for the same path.
  for (int i = 0; i < assembly.edgeProfileOverrideCount(); ++i)
    if (QorGeNgEdgeProfileOverride* own = assembly.edgeProfileOverrideAt(i);
        own && own->edgePath() == path) {
      own->setProfileDefId(profile);
      return;
    }
  auto added = std::make_unique<QorGeNgEdgeProfileOverride>();
  added->applyObjectDefaults(qorWorkingDatabase());
  added->setEdgePath(path);
  added->setProfileDefId(profile);
  assembly.addEdgeProfileOverride(std::move(added));
}

} // namespace

// Asks everything first and writes last: pick, point, replacement question and dialog all come
// before the objects are upgraded to write. Leaving at any of those questions changes neither the
// assembly nor its style.
void qorGaAddProfileOverrideCommand()
{
  const std::optional<QorGaPick> pick = qorGaPickPart(kGaEdgeProfAddPrompt);
  if (!pick)
    return;
  if (!qorGaIsEdgeMarker(pick->marker)) {
    qorGaPrint(kGaEdgeProfNotAnEdgeText);
    return;
  }
  // Found before the dialog, though only the editor at the end uses it; without a point the
  // command stops here.
  const std::optional<KyGePoint3d> near = gaEdgeProfNearestPoint(*pick);
  if (!near)
    return;
  // Edge markers count up from the base, so a marker of base + 7 is edge index 7.
  const int edgeIndex = pick->marker - kQorGaEdgeMarkerBase;
  KyDbObjectId profile;
  // Set inside the block below and used after it. The block's end closes the assembly and style
  // before the editor handler starts.
  bool edit = false;
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(pick->id, KyDbOpenMode::eForRead);
    const QorGridAssemblyEdge* edge = assembly ? assembly->findEdgeByMarker(edgeIndex) : nullptr;
    if (!edge)
      return;
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(assembly->styleId(), KyDbOpenMode::eForRead);
    if (!style)
      return;
    const bool own = assembly->gridDefinition() != nullptr;
    const QorGeGridAssemblyDef* definition =
        own ? assembly->gridDefinition() : style->gridDefinition();
    const QorGaComponentSet* set = own ? assembly->componentSet() : style->componentSet();
    // Fetched while the objects are open for read; it is modified only after the upgrade further
    // down.
    QorGeNestedGridEdgeDef* member =
        definition && set ? edge->edgeComponent(*set, *definition) : nullptr;
    if (!member)
      return;
    const bool hasOverride = edge->hasProfileOverride();
    const bool internal = edge->isInternal();
    if (hasOverride && AfxMessageBox(qorEdifexText(internal ? kGaEdgeProfReplaceInternalQuestion
                                                            : kGaEdgeProfReplaceBoundaryQuestion)
                                         .c_str(),
                                     MB_YESNO) != IDYES)
      return;
    QorUiDlgGridAssemblyAddEdgeProfile dialog(nullptr, hasOverride, !internal);
    if (dialog.DoModal() != IDOK)
      return;
    // The new-profile entry makes a rectangle of the member's size and goes on to the editor; an
    // existing profile is edited only if the dialog says so.
    if (dialog.isNewProfileIndex(dialog.currentIndex())) {
      if (!qorGaCreateRectangleProfileDef(pick->id.database(), *member, dialog.name(), profile))
        return;
      edit = true;
    } else {
      profile = dialog.profileId();
      edit = dialog.editsAfterwards();
    }
    // Without a grid of its own the member is the style's: the change lands there.
    if (assembly->upgradeOpen() != Kymo::eOk || (!own && style->upgradeOpen() != Kymo::eOk))
      return;
    // Setting the member changes the profile for the edges that share it, while an override
    // touches this path alone. An edge that already has an override keeps to that route whatever
    // the dialog says, since the override is what is being replaced.
    if (!hasOverride && !dialog.isThisEdgeOnly()) {
      // With both flags cleared, a later profile edit no longer treats this member as fitted and
      // skips that question.
      member->setFitsProfileToWidth(false);
      member->setFitsProfileToDepth(false);
      member->setProfileDefId(profile);
    } else {
      gaEdgeProfSetOverride(*assembly->assemblyImp(), edge->indexPath(), profile);
    }
    assembly->setNeedsUpdate(true);
  }
  if (edit)
    qorGaRunEdgeProfileHandler(pick->id, QorUiInplaceEditorCommandHandler::kBegin,
                               static_cast<std::uint32_t>(edgeIndex), *near);
}

// Unlike the add command it changes no grid data itself; it checks that there is a profile to edit
// and then starts the editor.
void qorGaProfileEditCommand()
{
  const std::optional<QorGaPick> pick = qorGaPickPart(kGaEdgeProfEditPrompt);
  if (!pick)
    return;
  if (!qorGaIsEdgeMarker(pick->marker)) {
    qorGaPrint(kGaEdgeProfNotAnEdgeText);
    return;
  }
  const std::optional<GaEdgeProfTarget> target =
      gaEdgeProfFind(pick->id, pick->marker - kQorGaEdgeMarkerBase);
  if (!target)
    return;
  if (!target->componentProfile && !target->hasOverride) {
    qorGaPrint(target->internal ? kGaEdgeProfNoInternalProfileText
                                : kGaEdgeProfNoBoundaryProfileText);
    return;
  }
  // The fit flags belong to the component, so an edge with its own override is not asked about
  // them.
  if (!target->hasOverride && target->fitted) {
    const std::string question = qorEdifexText(target->internal ? kGaEdgeProfFittedInternalText
                                                                : kGaEdgeProfFittedBoundaryText) +
                                 "\n" + qorEdifexText(kGaEdgeProfEditAnywayText);
    if (AfxMessageBox(question.c_str(), MB_YESNO) != IDYES)
      return;
  }
  // Looked up last, so the message about a missing point appears only for an edge that passed the
  // other checks.
  const std::optional<KyGePoint3d> near = gaEdgeProfNearestPoint(*pick);
  if (!near)
    return;
  qorGaRunEdgeProfileHandler(pick->id, QorUiInplaceEditorCommandHandler::kBegin,
                             static_cast<std::uint32_t>(target->edge), *near);
}

// Makes a named profile definition holding a rectangle of the edge's depth and width. `id` is
// written only on success, so it keeps its value on each false return.
bool qorGaCreateRectangleProfileDef(KyDbDatabase* database, const QorGeNestedGridEdgeDef& edge,
                                    const std::string& name, KyDbObjectId& id)
{
  QorDictProfileDef definitions(database);
  if (!definitions.isValid(false))
    return false;
  // Sizes equal to the tolerance are refused as well as smaller ones, so a depth or width of 0
  // never reaches the rectangle builder.
  const double tolerance = KyGeContext::gTol.equalPoint();
  if (edge.depth() <= tolerance || edge.width() <= tolerance) {
    qorGaPrint(kGaEdgeProfBadSizeText);
    return false;
  }
  // Built before a record is added, so a size or shape failure leaves the dictionary as it was.
  QorGeProfile rectangle;
  if (qorAddRectangleRing(edge.depth(), edge.width(), 0.0, KyGeVector2d(), rectangle) !=
      Kymo::eOk) {
    qorGaPrint(kGaEdgeProfNoRectangleText);
    return false;
  }
  KyDbObjectId made;
  if (definitions.setAt(name.c_str(), definitions.createRecord(), &made) != Kymo::eOk)
    return false;
  // The new record is reopened by the id the dictionary returned, and the rectangle is stored
  // together with its averaged ring centroid.
  KyDbOpenGuard<QorDbProfileDef> definition(made, KyDbOpenMode::eForWrite);
  if (!definition ||
      definition->setProfile(rectangle, true, rectangle.averageRingCentroid()) != Kymo::eOk)
    return false;
  id = made;
  return true;
}
