// QorSlabEdgeProfileCommands.cpp - adding the profiles of a slab edge's
// style, and beginning their edit in place.
#include "QorSlabEdgeProfileCommands.h"

#include <cmath>
#include <optional>
#include <string>

#include "EdifexApp.h"
#include "KyAfxWnd.h"
#include "KyGeContext.h"
#include "QorDbSlabBase.h"
#include "QorPromptMessage.h"
#include "QorSlabEdgeCommands.h"
#include "QorSlabEdgeProfiles.h"
#include "QorSlabHelpers.h"
#include "QorSlabStyles.h"
#include "QorUiPrBase.h"
#include "QorUiSlabEdgeProfilesEditorCmdHandler.h"
#include "QorUiWshtOpeningAddProfile.h"
#include "QorUiWshtSlabAddEdgeProfile.h"

namespace {

enum SlabEdgeProfileText : unsigned {
  kSlabAddProfilesPick = 1871,
  kRoofSlabAddProfilesPick = 1852,
  kSlabEditProfilesPick = 1872,
  kRoofSlabEditProfilesPick = 1853,
  kNoStyleGiveOneQuestion = 4141,
  kNoStyleNoOverhangQuestion = 4142,
  kNoOverhangQuestion = 4143,
  kNoProfileInUseText = 4261,
  kNoEdgeStyleText = 4262,
  kEditAnywayQuestion = 6791,
  kFirstMirroredText = 6792,
  kBothMirroredText = 6793,
  kSecondMirroredText = 6794,
};

/// The edge picked: its slab, its index through the rings and the point.
struct SlabEdgePick {
  KyDbObjectId slabId;
  int index = -1;
  KyGePoint3d point;
};

/// The picked edge's record as it is now; none when the slab lacks it.
std::optional<QorSlabEdge> slabEdgeOf(const SlabEdgePick& pick)
{
  KyDbOpenGuard<QorDbSlabBase> slab(pick.slabId, KyDbOpenMode::eForRead);
  const QorSlabEdge* edge = slab ? qorSlabEdgeAt(*slab, pick.index) : nullptr;
  return edge ? std::optional<QorSlabEdge>(*edge) : std::nullopt;
}

/// An edge of a slab of the kind picked with the message; none when the
/// pick is cancelled or finds no edge of the slab.
std::optional<SlabEdgePick> slabPickProfileEdge(int kind, unsigned slabText, unsigned roofSlabText)
{
  const std::string message = qorEdifexText(kind == 0 ? slabText : roofSlabText);
  SlabEdgePick pick;
  int ring = -1, place = -1;
  if (qorSlabPickEdge(kind, message.c_str(), pick.slabId, ring, place, pick.point) !=
      kQorPromptValue)
    return std::nullopt;
  KyDbOpenGuard<QorDbSlabBase> slab(pick.slabId, KyDbOpenMode::eForRead);
  pick.index = slab ? qorSlabEdgeIndexOf(*slab, ring, place) : -1;
  if (pick.index < 0)
    return std::nullopt;
  return pick;
}

bool slabAsksYes(const std::string& question)
{
  return AfxMessageBox(question.c_str(), MB_YESNO) == IDYES;
}

bool slabIsZeroLength(double value)
{
  return std::abs(value) <= KyGeContext::gTol.equalPoint();
}

bool slabProfileUsable(const QorSlabEdgeProfile& profile)
{
  return profile.use && !profile.profileId.isNull();
}

/// The profiles of the edge's style; none (said) for an edge without a
/// style or a style that doesn't open.
std::optional<QorSlabEdgeStyleData> slabEdgeStyleOf(const SlabEdgePick& pick)
{
  const std::optional<QorSlabEdge> edge = slabEdgeOf(pick);
  if (!edge)
    return std::nullopt;
  KyDbOpenGuard<QorDbDictRecord> record(edge->edgeStyleId, KyDbOpenMode::eForRead);
  const auto* style = dynamic_cast<const QorSlabEdgeStyleBase*>(record.get());
  if (!style) {
    qorSlabSay(kNoEdgeStyleText);
    return std::nullopt;
  }
  return style->data();
}

void slabBeginEdgeProfileEdit(const SlabEdgePick& pick)
{
  qorSlabRunEdgeProfileHandler(pick.slabId, QorUiInplaceEditorCommandHandler::kBegin,
                               static_cast<std::uint16_t>(pick.index), pick.point);
}

} // namespace

void qorSlabStartEdgeProfileEditCommand(int kind)
{
  const std::optional<SlabEdgePick> pick =
      slabPickProfileEdge(kind, kSlabEditProfilesPick, kRoofSlabEditProfilesPick);
  if (!pick)
    return;
  const std::optional<QorSlabEdgeStyleData> style = slabEdgeStyleOf(*pick);
  if (!style)
    return;
  // Nothing to edit: no profile of the style is both used and set.
  const bool first = slabProfileUsable(style->fascia), second = slabProfileUsable(style->soffit);
  if (!first && !second) {
    qorSlabSay(kNoProfileInUseText);
    return;
  }
  const bool firstMirrored = first && style->fascia.option;
  const bool secondMirrored = second && style->soffit.option;
  if (firstMirrored || secondMirrored) {
    const unsigned part = firstMirrored && secondMirrored ? kBothMirroredText
                          : firstMirrored                 ? kFirstMirroredText
                                                          : kSecondMirroredText;
    if (!slabAsksYes(qorEdifexText(part) + "\n" + qorEdifexText(kEditAnywayQuestion)))
      return;
  }
  slabBeginEdgeProfileEdit(*pick);
}

namespace {

/// What the worksheet chose for the two profiles, and whether to edit them.
struct SlabEdgeProfileChoice {
  QorSlabEdgeProfile first;
  QorSlabEdgeProfile second;
  bool edit = false;
};

/// Whether the edge goes to the edit-edges dialog first, as the user
/// answers; none when the answer ends the command.
std::optional<bool> slabEdgeWantsDialog(bool hasStyle, double overhang)
{
  const bool zero = slabIsZeroLength(overhang);
  if (!hasStyle) {
    if (!slabAsksYes(qorEdifexText(zero ? kNoStyleNoOverhangQuestion : kNoStyleGiveOneQuestion)))
      return std::nullopt;
    return true;
  }
  return zero && slabAsksYes(qorEdifexText(kNoOverhangQuestion));
}

/// The slab's thickness and the depth the profiles take: the overhang, or
/// without one the thickness unless the style mirrors its soffit; false
/// (said) when the edge has no style any more.
bool slabEdgeProfileSizes(const SlabEdgePick& pick, double& thickness, double& depth)
{
  KyDbOpenGuard<QorDbSlabBase> slab(pick.slabId, KyDbOpenMode::eForRead);
  const QorSlabEdge* edge = slab ? qorSlabEdgeAt(*slab, pick.index) : nullptr;
  if (!edge)
    return false;
  if (edge->edgeStyleId.isNull()) {
    qorSlabSay(kNoEdgeStyleText);
    return false;
  }
  thickness = std::abs(slab->thickness());
  depth = std::abs(edge->overhang);
  if (slabIsZeroLength(depth)) {
    KyDbOpenGuard<QorDbDictRecord> record(edge->edgeStyleId, KyDbOpenMode::eForRead);
    const auto* style = dynamic_cast<const QorSlabEdgeStyleBase*>(record.get());
    if (style && !style->data().soffit.option)
      depth = thickness;
  }
  return true;
}

/// A used profile: the new definition made under the name, or the one chosen.
bool slabEdgeProfileTaken(bool isNew, bool first, KyDbDatabase* db, double size,
                          const std::string& name, KyDbObjectId chosen, QorSlabEdgeProfile& out)
{
  out.use = 1;
  out.profileId = chosen;
  if (!isNew)
    return true;
  return first ? qorAddFirstEdgeProfileDef(db, size, name.c_str(), out.profileId)
               : qorAddSecondEdgeProfileDef(db, size, name.c_str(), out.profileId);
}

/// The fascia alone, for an edge of no depth.
std::optional<SlabEdgeProfileChoice> slabChooseOneProfile(KyDbDatabase* db, double thickness)
{
  QorUiWshtOpeningAddProfile sheet(nullptr, QorUiWshtOpeningAddProfile::kSlabEdge);
  if (sheet.DoModal() != IDOK)
    return std::nullopt;
  SlabEdgeProfileChoice choice;
  if (!slabEdgeProfileTaken(sheet.isNewProfileEntry(sheet.selection()), true, db, thickness,
                            sheet.newProfileName(), sheet.chosenProfileId(), choice.first))
    return std::nullopt;
  choice.edit = sheet.editInPlace();
  return choice;
}

std::optional<SlabEdgeProfileChoice> slabChooseTwoProfiles(KyDbDatabase* db, double thickness,
                                                           double depth)
{
  QorUiWshtSlabAddEdgeProfile sheet(nullptr);
  if (sheet.DoModal() != IDOK || (!sheet.useFirst && !sheet.useSecond))
    return std::nullopt;
  SlabEdgeProfileChoice choice;
  if (sheet.useFirst &&
      !slabEdgeProfileTaken(sheet.isNewFirst(sheet.firstIndex), true, db, thickness,
                            sheet.firstNewName, sheet.firstProfileId, choice.first))
    return std::nullopt;
  if (sheet.useSecond &&
      !slabEdgeProfileTaken(sheet.isNewSecond(sheet.secondIndex), false, db, depth,
                            sheet.secondNewName, sheet.secondProfileId, choice.second))
    return std::nullopt;
  choice.edit = sheet.editAfter != 0;
  return choice;
}

/// The edge's style takes the chosen profiles, not mirrored; an unused one
/// is switched off and cleared. False (said) when the style doesn't open.
bool slabEdgeStyleTakes(const SlabEdgePick& pick, const SlabEdgeProfileChoice& choice)
{
  const std::optional<QorSlabEdge> edge = slabEdgeOf(pick);
  if (!edge)
    return false;
  KyDbOpenGuard<QorDbDictRecord> record(edge->edgeStyleId, KyDbOpenMode::eForWrite);
  auto* style = dynamic_cast<QorSlabEdgeStyleBase*>(record.get());
  if (!style) {
    qorSlabSay(kNoEdgeStyleText);
    return false;
  }
  const QorSlabEdgeProfile* chosen[] = {&choice.first, &choice.second};
  const QorSlabEdgeProfile* held[] = {&style->data().fascia, &style->data().soffit};
  for (int which = 0; which < 2; ++which) {
    QorSlabEdgeProfile profile = *held[which];
    profile.use = chosen[which]->use;
    profile.profileId = chosen[which]->profileId;
    if (profile.use)
      profile.option = 0;
    if (style->setProfile(which, profile) != Kymo::eOk)
      return false;
  }
  return true;
}

} // namespace

void qorSlabAddEdgeProfilesCommand(int kind)
{
  const std::optional<SlabEdgePick> pick =
      slabPickProfileEdge(kind, kSlabAddProfilesPick, kRoofSlabAddProfilesPick);
  if (!pick)
    return;
  const std::optional<QorSlabEdge> edge = slabEdgeOf(*pick);
  if (!edge)
    return;
  const std::optional<bool> dialog =
      slabEdgeWantsDialog(!edge->edgeStyleId.isNull(), edge->overhang);
  if (!dialog || (*dialog && !qorSlabEditEdgesInDialog(pick->slabId, {edge->id & 0xFFFF})))
    return;
  double thickness = 0.0, depth = 0.0;
  if (!slabEdgeProfileSizes(*pick, thickness, depth))
    return;
  KyDbDatabase* db = pick->slabId.database();
  const std::optional<SlabEdgeProfileChoice> choice =
      depth <= 0.0 ? slabChooseOneProfile(db, thickness)
                   : slabChooseTwoProfiles(db, thickness, depth);
  if (!choice || !slabEdgeStyleTakes(*pick, *choice))
    return;
  if (choice->edit)
    slabBeginEdgeProfileEdit(*pick);
}
