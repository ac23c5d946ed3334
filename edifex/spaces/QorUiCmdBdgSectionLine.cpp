// QorUiCmdBdgSectionLine.cpp - the section line commands registered with
// the host, by command and by "QorBldgSectionLine" keyword.
#include "QorUiCmdBdgSectionLine.h"

#include <array>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "KyEdSysVar.h"
#include "KyEdUi.h"
#include "KyGePlane.h"
#include "QorBdgLineCommands.h"
#include "QorDbAccessUtils.h"
#include "QorDbBdgSectionLine.h"
#include "QorEdUtils.h"
#include "QorEdifexSectionCommands.h"
#include "QorSpaces.h"
#include "QorUiPrEntity.h"
#include "QorUiPrompt.h"

namespace {

// All but the last are fetched with qorEdifexText where they are shown; the keyword prompt is
// passed on as a number.
enum SectionLineText : unsigned {
  kAddIntro = 3491,
  kRepeatedPoint = 3492,
  kTooFewPoints = 3493,
  kLengthPrompt = 3488,
  kPickPolyline = 3796,
  kRefusedPolyline = 6408,
  kErasePolyline = 3656,
  kLiveSectionPrompt = 6356,
  kSectionLineKeywordPrompt = 6012,
};

// Lets the constant kind below name the class by a function's address instead of calling desc()
// while the constant is built.
const KyRxClass* sectionLineClass()
{
  return QorDbBdgSectionLine::desc();
}
// The shared line routines take this in place of the elevation line's kind; the two groups differ
// there only by these values.
constexpr QorBdgLineKind kSectionLineKind = {&sectionLineClass, 6269, 5948, 4321, 2437};

void addBdgSectionLine()
{
  kyutPrintf("%s", qorEdifexText(kAddIntro).c_str());
  std::vector<KyGePoint3d> points;
  // Any result other than 0 drops the points picked so far, and nothing is made.
  if (qorPickPoints(points) != 0)
    return;
  // The conversion has to come before the flattening, which measures the points against a plane in
  // world coordinates.
  for (KyGePoint3d& point : points)
    point = kyedUcsToWorld(point);
  KyGePlane plane;
  // On false the flattening has already told the user why, so there is nothing to add here.
  if (qorFlattenSectionPoints(points, plane))
    qorCreateBdgSectionLine(points, plane);
}

void convertPolylineToSectionLine()
{
  QorUiPrEntity pick(qorEdifexText(kPickPolyline).c_str(), nullptr);
  // Narrows the pick to polylines; whether the shape will do is decided once the object is open.
  pick.addClass(KyDbPolyline::desc(), 0);
  if (pick.acquire() != kQorPromptValue)
    return;
  std::vector<KyGePoint3d> points;
  KyGeVector3d normal;
  {
    // The block closes the polyline before the next prompts and before it is opened again for
    // writing. Vertices and normal are copied out, since they are needed after that.
    KyDbOpenGuard<KyDbPolyline> polyline(pick.objectId(), KyDbOpenMode::eForRead);
    if (!polyline)
      return;
    // Refused before the erase question is asked, so the user answers nothing in vain.
    if (!qorIsBdgSectionPolyline(*polyline)) {
      kyutPrintf("%s", qorEdifexText(kRefusedPolyline).c_str());
      return;
    }
    // emplace_back adds a point and returns a reference to it, which getPointAt fills in place.
    // Unlike picked points, these are neither converted from the UCS nor flattened.
    for (unsigned i = 0; i < polyline->numVerts(); ++i)
      polyline->getPointAt(i, points.emplace_back());
    normal = polyline->normal();
  }
  // Starts at 0, so the polyline stays unless the answer sets it. Leaving this prompt cancels the
  // whole conversion, not just the erasing.
  int erase = 0;
  if (qorAskYesNoDefaultNo(qorEdifexText(kErasePolyline).c_str(), erase) != kQorPromptValue)
    return;
  // Erased only once the line stands: a cancelled length or a refused path
  // (repeated vertices) leaves the polyline as it was.
  if (qorCreateBdgSectionLine(points, KyGePlane(points.front(), normal)).isNull() || !erase)
    return;
  // If the polyline does not open for writing it simply stays beside the new line; the line is not
  // taken back.
  KyDbOpenGuard<KyDbEntity> polyline(pick.objectId(), KyDbOpenMode::eForWrite);
  if (polyline)
    polyline->erase();
}

void switchBdgLiveSections(bool on)
{
  QorUiPrEntitySet select(qorEdifexText(kLiveSectionPrompt).c_str());
  // Both classes are added by name, so one command switches section and elevation lines together;
  // the elevation line group's menu relies on this.
  select.addClass(QorDbBdgSectionLine::desc(), 0);
  select.addClass(QorDbBdgElevLine::desc(), 0);
  if (select.acquire() != kQorPromptValue)
    return;
  // The whole selection goes over in one call with the wanted state, so it sets a state and does
  // not toggle: lines already switched on are asked for on again.
  qorSetLiveSections(qorWorkingDatabase(),
                     KyDbObjectIdArray(select.objectIds().begin(), select.objectIds().end()), on);
}

void generateSection()
{
  qorGenerateFromBdgLine(kSectionLineKind);
}
void showSectionLineProperties()
{
  qorShowBdgLineProperties(kSectionLineKind);
}
void reverseSectionLines()
{
  qorReverseBdgLines(kSectionLineKind);
}
// Command rows hold functions without arguments, so on and off each need a small function of their
// own.
void liveSectionOn()
{
  switchBdgLiveSections(true);
}
void liveSectionOff()
{
  switchBdgLiveSections(false);
}
// Declared here for the command table; the body follows the keyword table that it reads.
void sectionLineKeywordCommand();

// The live section rows sit in this group but serve elevation lines as well, whose menu reaches
// them by the numbers 1577 and 1569. Keep those numbers in step with both menu tables.
constexpr std::array kSectionLineCommands = {
    QorOpeningCommandRow{"QorBldgSectionLine", 1813, KyEd::kRedraw, true,
                         &sectionLineKeywordCommand,
                         "Runs the section line commands by keyword until Enter.",
                         "Section line command [Add/Convert/Properties/Reverse/Generate]:"},
    QorOpeningCommandRow{"QorBldgSectionLineAdd", 1814, KyEd::kModal, true, &addBdgSectionLine,
                         "Adds a building section line along the picked points, labelled at "
                         "both ends, both sides as deep as the length.",
                         "First point:\nNext point: (Enter ends)\nLength<last length>:"},
    QorOpeningCommandRow{"QorBldgSectionLineConvert", 1815, KyEd::kModal, true,
                         &convertPolylineToSectionLine,
                         "Makes a section line along an open polyline of straight segments and "
                         "erases the polyline when asked.",
                         "Select a polyline:\nErase the polyline? [Yes/No] <No>:\nLength<last "
                         "length>:"},
    QorOpeningCommandRow{"QorBldgSectionLineGenerate", 1816, KyEd::kUsePickSet, true,
                         &generateSection,
                         "Generates a 2d or 3d building section of the selected objects from a "
                         "section line, placed at a point.",
                         "Select a section line:\nSelect objects:\nPlacement point:\nResult "
                         "[2d/3d] <2d>:"},
    QorOpeningCommandRow{"QorBldgSectionLineProps", 1817, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &showSectionLineProperties,
                         "Shows the selected section lines on the property "
                         "palette.",
                         "Select section lines:"},
    QorOpeningCommandRow{"QorBldgSectionLineReverse", 1818, KyEd::kUsePickSet, true,
                         &reverseSectionLines,
                         "Runs each selected section line the other way; its sides and labels "
                         "follow.",
                         "Select section lines:"},
    QorOpeningCommandRow{"QorLiveSectionEnable", 1577, KyEd::kUsePickSet, true, &liveSectionOn,
                         "Lets the selected section and elevation lines cut the model live in "
                         "the display sets of the current configuration not looking along Z.",
                         "Select section or elevation lines:"},
    QorOpeningCommandRow{"QorLiveSectionDisable", 1569, KyEd::kUsePickSet, true, &liveSectionOff,
                         "Stops the selected section and elevation lines cutting the model live.",
                         "Select section or elevation lines:"},
};

// Follows the order of the keyword prompt. The live section commands have no keyword here and are
// reached by command name or menu.
constexpr QorOpeningKeyword kSectionLineKeywords[] = {
    {5200, "Add", 4613, &addBdgSectionLine},
    {5201, "Convert", 4614, &convertPolylineToSectionLine},
    {5203, "Properties", 4616, &showSectionLineProperties},
    {5204, "Reverse", 4617, &reverseSectionLines},
    {5202, "Generate", 4615, &generateSection},
};

void sectionLineKeywordCommand()
{
  qorRunOpeningKeywords(kSectionLineKeywordPrompt, kSectionLineKeywords);
}

// Each pair is a menu entry and the command number it runs: 2520 and 1018 both generate through
// 1816, while 2507 and 2503 switch live sections on and off through 1577 and 1569.
constexpr QorOpenFillerMenuItem kSectionLineMenuItems[] = {
    {2520, 1816}, {1018, 1816}, {1002, 1814}, {1009, 1815}, {1032, 1817}, {2602, 1818},
    {2507, 1577}, {2503, 1569}, {2502, 1836}, {2563, 1843}, {2508, 1640}, {7273, 7274},
};

} // namespace

bool qorFlattenSectionPoints(std::vector<KyGePoint3d>& points, KyGePlane& plane)
{
  KyDbDatabase* db = qorWorkingDatabase();
  // The UCS's own Z, not the plane spanned by the first leg and its square,
  // whose normal points down and would hang the line's height below it.
  const KyGeVector3d normal = db->ucsxdir().crossProduct(db->ucsydir()).normal();
  // The first point fixes the plane, so the list must hold at least one point when this is called.
  plane = KyGePlane(points.front(), normal);
  // Moves each point along the normal into the plane of the first, which itself does not move.
  // With normal (0,0,1) and first point (0,0,5), a point (10,0,8) is 3 off and becomes (10,0,5).
  for (KyGePoint3d& point : points)
    point -= normal * normal.dotProduct(point - points.front());
  // Each point is compared with all before it, not just its neighbour, so returning to the start
  // is a repeat too. For A, B, A, A the last two go, with one message each, and A, B remain.
  // Running from the back keeps the lower indexes valid after an erase, and the earliest of equal
  // points survives.
  for (std::size_t i = points.size(); i-- > 1;)
    for (std::size_t j = i; j-- > 0;)
      if (points[i].isEqualTo(points[j])) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        kyutPrintf("%s", qorEdifexText(kRepeatedPoint).c_str());
        // Ends the inner loop at the first match, because index i no longer names the point that
        // was being compared.
        break;
      }
  // Counted after repeats are gone: three picks on one spot leave a single point and are refused.
  if (points.size() >= 2)
    return true;
  kyutPrintf("%s", qorEdifexText(kTooFewPoints).c_str());
  return false;
}

KyDbObjectId qorCreateBdgSectionLine(const std::vector<KyGePoint3d>& points, const KyGePlane& plane)
{
  // Offers the last kept length as the default. Both adding and converting come through here, so
  // they share that value.
  QorUiPromptDistDef ask(qorEdifexText(kLengthPrompt).c_str(), nullptr, 3,
                         qorLastBdgSectionLength());
  if (ask.acquire() != kQorPromptValue)
    return {};
  const KyDbObjectId id = qorAddBdgSectionLine(points, plane, ask.value());
  // The length is kept only when a line was made. With 5000 kept, an entry of 3000 whose line
  // fails leaves 5000 as the next default.
  if (!id.isNull())
    qorKeepBdgSectionLength(ask.value());
  // Null for a cancelled prompt and for a line that was not added alike; the conversion relies on
  // this to spare its polyline.
  return id;
}

std::unique_ptr<QorUiMenu> QorUiCmdBdgSectionLine::getContextMenu(const KyRxClass* cls,
                                                                  const KyDbObjectIdArray& ids)
{
  return qorBdgLineContextMenu(*this, kSectionLineKind, cls, ids);
}

bool QorUiCmdBdgSectionLine::onContextMenuCommand(unsigned id)
{
  // The table is searched for the entry's id, and this group is passed along with it; the result
  // tells the caller whether the entry was handled.
  return qorRunOpenFillerMenuItem(*this, kSectionLineMenuItems, id);
}

void QorUiCmdBdgSectionLine::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kSectionLineCommands);
}

std::span<const QorOpeningCommandRow> QorUiCmdBdgSectionLine::commands()
{
  return kSectionLineCommands;
}

bool QorUiCmdBdgSectionLine::handleSelectionRequest(const KyRxClass* cls,
                                                    const KyDbObjectIdArray& ids, int, bool* result)
{
  // The int argument is ignored, and the answer for the caller is written through result by the
  // shared routine.
  return qorEditBdgObjects(QorDbBdgSectionLine::desc(), cls, ids, result);
}

int QorUiCmdBdgSectionLine::approveObject(KyRxObject* object)
{
  return qorSetUpSampleBdgLine(kSectionLineKind, object);
}

void QorUiCmdBdgSectionLine::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbBdgSectionLine::desc());
}
