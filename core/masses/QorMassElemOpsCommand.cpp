// QorMassElemOpsCommand.cpp - QorMassElemConvert turns picked solids into
// mass elements, QorMassElemTrim trims or splits one by a plane of three
// points and QorMassElemBoolean combines one with picked objects.
#include "QorMassElemOpsCommand.h"

#include <cstdio>
#include <string>
#include <vector>

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorLayers.h"
#include "QorMassCommandGroup.h"
#include "QorMassElemOps.h"
#include "QorSpaces.h"

std::vector<KyDbObjectId> qorPickObjects(const char* prompt)
{
  // The prompt is printed here because the selection call below is given none.
  kyutPrintf("%s", prompt);
  ads_name set{};
  std::vector<KyDbObjectId> ids;
  std::int32_t length = 0;
  // Leaving here needs no release, as no selection was made. From here on the set has to reach
  // kyedSSFree, so no return may be put in between.
  if (kyedSSGet(nullptr, nullptr, nullptr, nullptr, set) != kKyEdNormal)
    return ids;
  if (kyedSSLength(set, &length) == kKyEdNormal)
    for (std::int32_t i = 0; i < length; ++i) {
      ads_name entity{};
      KyDbObjectId id;
      // Entries that yield no object id are dropped, so the result can be shorter than the
      // selection.
      if (kyedSSName(set, i, entity) == kKyEdNormal && kydbGetObjectId(id, entity) == Kymo::eOk)
        ids.push_back(id);
    }
  kyedSSFree(set);
  return ids;
}

namespace {

/// A picked mass element; null when cancelled or another object was picked.
KyDbObjectId pickMassElem(const char* prompt)
{
  ads_name picked{};
  double at[3] = {};
  KyDbObjectId id;
  if (kyedEntSel(prompt, picked, at) != kKyEdNormal || kydbGetObjectId(id, picked) != Kymo::eOk)
    return {};
  // The guard is a temporary used only to test the type. It is gone once the condition has been
  // evaluated, which leaves the element free to be opened for write by the operation that follows.
  if (!KyDbOpenGuard<QorDbMassElem>(id, KyDbOpenMode::eForRead)) {
    kyutPrintf("\nThat is no mass element.");
    return {};
  }
  return id;
}

/// "Trimmed: Box mass element, width 4, depth 4, height 3." with the sizes its shape has.
void reportShape(KyDbObjectId id, const char* what)
{
  KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
  if (!element)
    return;
  std::string sizes;
  // Each size is paired with its getter. A getter that doesn't answer eOk leaves its size out of
  // the message, so the shape itself decides what is listed.
  const struct {
    const char* name;
    Kymo::ErrorStatus (QorDbMassElem::*get)(double&) const;
  } kSizes[] = {{"width", &QorDbMassElem::getWidth},
                {"depth", &QorDbMassElem::getDepth},
                {"height", &QorDbMassElem::getHeight},
                {"radius", &QorDbMassElem::getRadius},
                {"rise", &QorDbMassElem::getRise}};
  for (const auto& size : kSizes) {
    double value = 0.0;
    if (((*element).*size.get)(value) == Kymo::eOk) {
      // The longest text is a six-letter name, a space and up to 13 characters from %g, as in
      // "height -1.79769e+308": 20 characters, well within the buffer.
      char text[32];
      std::snprintf(text, sizeof text, "%s %g", size.name, value);
      sizes += ", " + std::string(text);
    }
  }
  kyutPrintf("\n%s: %s mass element%s.", what,
             qorCoreMessage(QorImpMassElem::shapeNameId(element->shapeType())).c_str(),
             sizes.c_str());
}

/// A new mass element in the current space for a solid to shape.
KyDbObjectId newElement()
{
  // The box is only a starting shape; applyAnalyzed switches the element to the recognised kind
  // later.
  std::unique_ptr<QorDbMassElem> element = QorDbMassElem::create(kQorMassElemBox);
  element->setObjectDefaults(qorWorkingDatabase());
  qorApplyDefaultLayerKey(element.get());
  KyDbObjectId id;
  // Ownership passes to the append call, so the element is reached only by id afterwards.
  return qorAppendToCurrentSpace(std::move(element), id) == Kymo::eOk ? id : KyDbObjectId();
}

void convertSolids()
{
  int converted = 0;
  for (KyDbObjectId source : qorPickObjects("\nSelect solids: ")) {
    Formix::Body body;
    // Objects that already are mass elements are skipped. Each source is collected alone, so two
    // touching solids become two elements and not one union.
    if (KyDbOpenGuard<QorDbMassElem>(source, KyDbOpenMode::eForRead) ||
        qorCollectBodies({source}, body) != Kymo::eOk)
      continue;
    // The element is made only after a solid has been found, so objects without one leave nothing
    // to clean up. The body is already in drawing coordinates, hence the identity transform below.
    const KyDbObjectId id = newElement();
    if (id.isNull())
      continue;
    // The solid goes only once the element has taken its shape.
    if (qorApplyBodyToMassElem(id, body, KyGeMatrix3d::kIdentity) != Kymo::eOk) {
      // A refused solid stays in the drawing, and the placeholder box made for it is removed.
      qorEraseEntity(id);
      continue;
    }
    qorEraseEntity(source);
    reportShape(id, "Made");
    ++converted;
  }
  if (converted == 0)
    kyutPrintf("\nNo solid was turned into a mass element.");
}

/// The plane through three points; false when cancelled or they lie in a line.
bool askPlane(KyGePlane& plane)
{
  KyGePoint3d p[3];
  const char* prompts[] = {"\nFirst point on the plane: ", "\nSecond point: ", "\nThird point: "};
  // The second and third points are asked with the previous one as base point; the first has none.
  for (int i = 0; i < 3; ++i)
    if (kyedGetPoint(i ? &p[i - 1] : nullptr, prompts[i], p[i]) != kKyEdNormal)
      return false;
  // The picking order sets the direction: (0,0,0), (4,0,0), (0,3,0) gives (0,0,12), facing up, and
  // swapping the last two turns it down. In a split this decides which part stays the picked
  // element, namely the one behind the plane.
  const KyGeVector3d normal = (p[1] - p[0]).crossProduct(p[2] - p[0]);
  // Repeated points end here too, since they also make the cross product zero.
  if (normal.isZeroLength()) {
    kyutPrintf("\nThe three points lie in one line: they make no plane.");
    return false;
  }
  plane = KyGePlane(p[0], normal);
  return true;
}

void trimMassElem()
{
  const KyDbObjectId id = pickMassElem("\nSelect a mass element: ");
  KyGePlane plane;
  if (id.isNull() || !askPlane(plane))
    return;
  kyedInitGet(0, "Trim Split");
  char mode[16] = "";
  // Only a cancel ends the command. Enter leaves the keyword empty, and anything other than
  // "Split" counts as Trim.
  if (kyedGetKword("\nTrim or split [Trim/Split] <Trim>: ", mode, sizeof mode) == kKyEdCancel)
    return;
  const bool split = std::string(mode) == "Split";
  Kymo::ErrorStatus es = Kymo::eOk;
  // A split asks for no side, as both parts are kept. The report at the end describes the picked
  // element only, not the new one.
  if (split) {
    es = qorSplitMassElem(id, plane, false);
  } else {
    // With a plane at z = 5 facing up and a point at z = 8, the signed distance is 3, so the plane
    // is turned to face down and the part above 5 is kept. A point on the plane gives 0 and leaves
    // the direction as it was picked.
    KyGePoint3d side;
    if (kyedGetPoint(nullptr, "\nPoint on the side to keep: ", side) != kKyEdNormal)
      return;
    // The part behind the plane stays: turn it to face away from the point.
    if (plane.signedDistanceTo(side) > 0)
      plane = KyGePlane(plane.pointOnPlane(), -plane.normal());
    es = qorTrimMassElem(id, plane);
  }
  if (es == Kymo::eInvalidInput)
    kyutPrintf("\nThe plane does not cut the mass element: nothing changed.");
  else if (es != Kymo::eOk)
    kyutPrintf("\nThe mass element could not be cut: %s.", kymoErrorStatusWords(es));
  else
    reportShape(id, split ? "Split" : "Trimmed");
}

void combineMassElem()
{
  const KyDbObjectId id = pickMassElem("\nSelect a mass element: ");
  if (id.isNull())
    return;
  kyedInitGet(0, "Union Subtract Intersect");
  char keyword[16] = "";
  // Enter is not a cancel: the keyword stays empty and falls through to the union below.
  if (kyedGetKword("\nOperation [Union/Subtract/Intersect] <Union>: ", keyword, sizeof keyword) ==
      kKyEdCancel)
    return;
  const std::string mode = keyword;
  const int operation = mode == "Subtract"    ? Formix::Body::kSubtraction
                        : mode == "Intersect" ? Formix::Body::kIntersection
                                              : Formix::Body::kUnion;
  // The picked element may be in this selection as well; qorMassElemBoolean takes it out of the
  // operands.
  const std::vector<KyDbObjectId> objects = qorPickObjects("\nSelect objects to combine with: ");
  if (objects.empty())
    return;
  // The last argument has the picked objects erased, which happens only after the element has
  // taken the result.
  const Kymo::ErrorStatus es = qorMassElemBoolean(operation, id, objects, true);
  if (es == Kymo::eNotApplicable)
    kyutPrintf("\nThe objects give no solid to combine with: nothing changed.");
  else if (es != Kymo::eOk)
    kyutPrintf("\nThe result could not be taken (%s): nothing changed.", kymoErrorStatusWords(es));
  else
    reportShape(id, "Combined");
}

} // namespace

void qorAddMassElemOpsCommands()
{
  // The command functions are local to this source, so these registrations are the way they are
  // reached.
  kyedRegCmds()->addCommand(kQorMassCommandGroup, "QorMassElemConvert", "QorMassElemConvert", 0,
                            convertSolids);
  // Help is filed under the command's name, so the string must match the one registered above.
  kyedSetCommandHelp("QorMassElemConvert",
                     "Turns picked solids into mass elements of the shape recognised in each: "
                     "a box, prism, pyramid, round, roofed or arched shape, an extrusion of its "
                     "profile, or else a free form.",
                     "Select objects: (the solids)");
  kyedRegCmds()->addCommand(kQorMassCommandGroup, "QorMassElemTrim", "QorMassElemTrim", 0,
                            trimMassElem);
  // The last text repeats the prompts of pickMassElem, askPlane and trimMassElem in the order they
  // appear, and has to be changed along with them.
  kyedSetCommandHelp("QorMassElemTrim",
                     "Trims a mass element by a plane through three points, keeping the side "
                     "of a picked point, or splits it there into two elements; each part takes "
                     "the shape recognised in it.",
                     "Select a mass element:\nFirst point on the plane:\nSecond point:\nThird "
                     "point:\nTrim or split [Trim/Split] <Trim>:\nPoint on the side to keep: "
                     "(Trim)");
  kyedRegCmds()->addCommand(kQorMassCommandGroup, "QorMassElemBoolean", "QorMassElemBoolean", 0,
                            combineMassElem);
  // The erasing of the picked objects promised here rests on the flag that combineMassElem passes.
  kyedSetCommandHelp("QorMassElemBoolean",
                     "Combines a mass element with the solids of picked objects by union, "
                     "subtraction or intersection; the element takes the recognised shape of "
                     "the result and the picked objects are erased.",
                     "Select a mass element:\nOperation [Union/Subtract/Intersect] "
                     "<Union>:\nSelect objects to combine with:");
}
