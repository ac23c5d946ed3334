// QorUiCmdAnchorEdifex.cpp - the anchor commands registered with the host,
// the menus of anchored objects by their anchor's class, and the anchor
// pages of the object property sheet.
#include "QorUiCmdAnchorEdifex.h"

#include <algorithm>
#include <array>

#include "EdifexApp.h"
#include "KyRxClass.h"
#include "QorAnchorPlacementCommands.h"
#include "QorCommandSending.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbOpenings.h"
#include "QorDbRailing.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbStair.h"
#include "QorEdifexAnchors.h"
#include "QorRailingAnchors.h"
#include "QorStairLandingAnchor.h"
#include "QorUiPpAnchorEntToGridAssembly.h"
#include "QorUiPpAnchorEntToStairLanding.h"
#include "QorUiPpAnchorRailing.h"
#include "QorUiPpAnchorToCurve.h"
#include "QorUiPpAnchorToNode.h"
#include "QorUiPpFrameDefSelect.h"
#include "QorUiPs.h"
#include "QorUiWshtAnchorFree.h"

namespace {

constexpr unsigned kReleaseCommandText = 1539;

// registerCommands and commands() both read this table, so a row added here reaches both. The
// number after the name comes back as the second value in kAnchorMenuItems: QorWallAnchorSetWall
// has 1886, and so does menu item 2653. The three commands that work directly on objects take the
// pick set; the three that ask for a keyword first do not.
constexpr std::array kAnchorCommands = {
    QorOpeningCommandRow{"QorSpaceBoundaryAnchorSetBnd", 1761, KyEd::kUsePickSet, true,
                         &qorAnchorSetSpaceBoundary,
                         "Moves the selected objects' space-boundary anchors to another "
                         "boundary, at the point it is picked.",
                         "Select anchored objects:\nSelect the new space boundary:"},
    QorOpeningCommandRow{"QorWallAnchorSetWall", 1886, KyEd::kUsePickSet, true, &qorAnchorSetWall,
                         "Moves the selected objects' wall anchors to another wall at the point "
                         "it is picked; each keeps its place across and up the wall.",
                         "Select anchored objects:\nSelect the new wall:"},
    QorOpeningCommandRow{"QorSpaceBoundaryAnchor", 1874, 0, true, &qorSpaceBoundaryAnchorCommand,
                         "Attaches an object to a space boundary, or frees it.",
                         "Space boundary anchor [Attach/Free]:\n  Attach: Select the object to "
                         "anchor:, Select a space boundary:"},
    QorOpeningCommandRow{"QorWallAnchor", 1880, 0, true, &qorWallAnchorCommand,
                         "Attaches an object to a wall, or frees it.",
                         "Wall anchor [Attach/Free]:\n  Attach: Select the object to anchor:, "
                         "Select a wall:"},
    QorOpeningCommandRow{"QorGridAssemblyAnchor", 1839, 0, true, &qorGridAssemblyAnchorCommand,
                         "Swaps two objects of which one fills a grid-assembly cell, or frees "
                         "one.",
                         "Grid-assembly anchor [Swap/Free]:"},
    QorOpeningCommandRow{"QorGridAssemblyAnchorSwap", 1584, KyEd::kUsePickSet, true,
                         &qorAnchorSwapInGridAssembly,
                         "Exchanges two objects of which one at least fills a grid-assembly "
                         "cell: each takes the other's cell, or the free one's place.",
                         "Select the first object:\nSelect the second object:"},
};

/// "Free": the release command, which another module brings.
void freeObject()
{
  // The command's name is looked up as a text, and an empty one means there is nothing to send.
  // The command is only sent from here, so whatever it does lies outside this function.
  if (const std::string release = qorEdifexText(kReleaseCommandText); !release.empty())
    qorSendCommandString(release, true);
}

// The Free rows here and in kGridKeywords use the same pair of numbers, while the boundary's Free
// has its own; all three run freeObject.
constexpr QorOpeningKeyword kWallKeywords[] = {{5192, "Attach", 4605, &qorAnchorAttachToWall},
                                               {5194, "Free", 4607, &freeObject}};
constexpr QorOpeningKeyword kBoundaryKeywords[] = {
    {5193, "Attach", 4606, &qorAnchorAttachToSpaceBoundary}, {5195, "Free", 4608, &freeObject}};
constexpr QorOpeningKeyword kGridKeywords[] = {{5773, "Swap", 5169, &qorAnchorSwapInGridAssembly},
                                               {5194, "Free", 4607, &freeObject}};

// Menus by anchor class, and the items removed unless the objects suit them.
constexpr unsigned kWallMenu = 2423, kBoundaryMenu = 2421, kNodeMenu = 2422, kCellMenu = 2420,
                   kLandingMenu = 7190, kRailingMenu = 7189;
// Each of these ids must also have a row in kAnchorMenuItems. The wall and boundary variants
// differ only as items: 2651 and 2596 both lead to 1674, and 2652 and 2597 both lead to 1675.
constexpr unsigned kWallAlongItem = 2651, kWallWithinItem = 2652;
constexpr unsigned kBoundaryAlongItem = 2596, kBoundaryWithinItem = 2597;
constexpr unsigned kReleaseItem = 2468, kToStairItem = 7346, kToObjectsItem = 2564;
constexpr std::uint32_t kAnchorSection = 15;

// The first number is the menu item's id, the second the command text it stands for. Item 2468,
// which is kReleaseItem, carries 1539, the same id that freeObject looks up. Rows that leave out
// the third value take that field's default.
constexpr QorOpenFillerMenuItem kAnchorMenuItems[] = {
    {1058, 1880, true}, {2653, 1886, true}, {1046, 1874, true}, {2624, 1761, true},
    {2511, 1584, true}, {2651, 1674, true}, {2596, 1674, true}, {2652, 1675, true},
    {2597, 1675, true}, {2564, 1655, true}, {7346, 1656, true}, {7201, 1543, true},
    {2468, 1539, true}, {2477, 1536},       {2466, 1536},       {2469, 1536},
    {2478, 1537},       {2467, 1537},       {2470, 1537},       {2479, 1538},
    {2471, 1538},       {2481, 1540},       {2474, 1540},       {2482, 1541},
    {2475, 1541},       {2483, 1542},       {2476, 1542},       {2472, 1637},
    {2473, 1638},       {2480, 1639}};

// An id that isn't in the menu changes nothing, so callers needn't check for it first.
void removeItem(QorUiMenu& menu, unsigned id)
{
  std::erase_if(menu.items(), [id](const QorUiMenuItem& item) { return item.id == id; });
}

// A null class counts as derived from nothing, which lets anchorMenu and getContextMenu pass a
// class on without testing it.
bool derives(const KyRxClass* cls, const KyRxClass* base)
{
  return cls && cls->isDerivedFrom(base);
}

/// The anchor classes and the object classes of the selection, each once.
struct SelectionClasses {
  std::vector<const KyRxClass*> anchors;
  std::vector<const KyRxClass*> objects;
};

void addOnce(std::vector<const KyRxClass*>& classes, const KyRxClass* cls)
{
  // Classes are compared by descriptor pointer. The search is linear, which is enough because the
  // list grows with the number of different classes and not with the number of objects.
  if (std::find(classes.begin(), classes.end(), cls) == classes.end())
    classes.push_back(cls);
}

SelectionClasses classesOf(const KyDbObjectIdArray& ids)
{
  SelectionClasses found;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    if (!geo)
      continue;
    // An object without an anchor adds to neither list, so both are empty or both are filled.
    // Three objects of one class with the same kind of anchor, plus one without an anchor, give
    // one entry in each list.
    const QorDbAnchor* anchor = geo->openAnchor();
    if (!anchor)
      continue;
    addOnce(found.anchors, anchor->isA());
    addOnce(found.objects, geo->isA());
    geo->closeAnchor();
  }
  return found;
}

/// The menu for objects of the common class anchored by the common anchor class.
std::unique_ptr<QorUiMenu> anchorMenu(const QorUiCmd& group, const KyRxClass* anchor,
                                      const KyRxClass* object)
{
  // Anchor classes are mostly compared for equality, and they come before the object tests. A
  // railing held by a plain wall anchor therefore gets the wall menu, while a mixed selection
  // whose common anchor class is none of those named falls through to the railing and stair tests.
  const bool opening = derives(object, QorDbOpeningBase::desc());
  const bool filler = derives(object, QorDbOpenFiller::desc());
  const bool assembly = object == QorDbWindowAssembly::desc();
  std::unique_ptr<QorUiMenu> menu;
  if (anchor == QorDbAnchorEntToWall::desc() || anchor == QorDbAnchorOpeningBaseToWall::desc() ||
      anchor == QorDbAnchorWindowAssemblyToWall::desc()) {
    // loadMenu may give null, so items are removed only inside the test; a null menu runs on to
    // the end and is returned as it is.
    if ((menu = group.loadMenu(kWallMenu))) {
      if (!opening && !assembly)
        removeItem(*menu, kWallAlongItem);
      if (!filler && !assembly)
        removeItem(*menu, kWallWithinItem);
    }
  } else if (anchor == QorDbAnchorEntToSpaceBoundary::desc()) {
    if ((menu = group.loadMenu(kBoundaryMenu))) {
      if (!opening)
        removeItem(*menu, kBoundaryAlongItem);
      if (!filler)
        removeItem(*menu, kBoundaryWithinItem);
    }
  } else if (anchor == QorDbAnchorElemToNode::desc()) {
    menu = group.loadMenu(kNodeMenu);
  } else if (anchor == QorDbAnchorEntToGridAssembly::desc()) {
    menu = group.loadMenu(kCellMenu);
  } else if (anchor == QorDbAnchorEntToStairLanding::desc()) {
    menu = group.loadMenu(kLandingMenu);
  } else if (derives(object, QorDbRailing::desc())) {
    if ((menu = group.loadMenu(kRailingMenu))) {
      // A railing already held by a railing anchor can be released but isn't offered the items
      // that would attach it; with another kind of anchor it is the other way round.
      const bool railingAnchor = derives(anchor, QorDbAnchorRailingBase::desc());
      if (!railingAnchor)
        removeItem(*menu, kReleaseItem);
      else {
        removeItem(*menu, kToStairItem);
        removeItem(*menu, kToObjectsItem);
      }
    }
  } else if (derives(object, QorDbStair::desc())) {
    // An anchor that is exactly the landing class was dealt with above, so the release item stays
    // here only for classes derived from it.
    if ((menu = group.loadMenu(kLandingMenu)) &&
        !derives(anchor, QorDbAnchorEntToStairLanding::desc()))
      removeItem(*menu, kReleaseItem);
  }
  // After the commands of the objects' own groups, in the merged menu's last section.
  if (menu)
    for (QorUiMenuItem& item : menu->items())
      item.data = kAnchorSection;
  return menu;
}

/// The page for objects that share the anchor class; null for none.
QorUiPpObject* anchorPage(const KyRxClass* anchor)
{
  // The selection may have no common anchor class, and then there is no page.
  if (!anchor)
    return nullptr;
  // Only the opening's wall anchor is matched together with its derived classes; the classes in
  // the other tests must be met exactly, so a derived anchor gets no page unless it is named here.
  // The page is made with plain new, and the caller hands it to the sheet.
  if (anchor->isDerivedFrom(QorDbAnchorOpeningBaseToWall::desc()) ||
      anchor == QorDbAnchorEntToWall::desc() || anchor == QorDbAnchorEntToSpaceBoundary::desc() ||
      anchor == QorDbAnchorElemToCurve::desc())
    return new QorUiPpAnchorToCurve;
  if (anchor == QorDbAnchorElemToNode::desc())
    return new QorUiPpAnchorToNode;
  if (anchor == QorDbAnchorElemFree::desc())
    return new QorUiPpAnchorFree;
  if (anchor == QorDbAnchorEntToGridAssembly::desc())
    return new QorUiPpAnchorEntToGridAssembly;
  if (anchor == QorDbAnchorEntToStairLanding::desc())
    return new QorUiPpAnchorEntToStairLanding;
  if (anchor == QorDbAnchorRailingToStair::desc())
    return new QorUiPpAnchorRailingToStair(0);
  if (anchor == QorDbAnchorRailingToObjects::desc())
    return new QorUiPpAnchorRailingToObjects(0);
  return nullptr;
}

} // namespace

void QorUiCmdAnchorEdifex::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kAnchorCommands);
}

std::unique_ptr<QorUiMenu> QorUiCmdAnchorEdifex::getContextMenu(const KyRxClass* cls,
                                                                const KyDbObjectIdArray& ids)
{
  if (!derives(cls, QorDbGeo::desc()))
    return nullptr;
  // The classes come from the objects themselves and not from cls, which only decides whether this
  // group takes part. Testing one list for empty is enough, because classesOf fills both together.
  const SelectionClasses classes = classesOf(ids);
  if (classes.objects.empty())
    return nullptr;
  return anchorMenu(*this, qorFindCommonBaseClass(classes.anchors),
                    qorFindCommonBaseClass(classes.objects));
}

bool QorUiCmdAnchorEdifex::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kAnchorMenuItems, id);
}

void QorUiCmdAnchorEdifex::addPropertyPages(void* sheetExtension)
{
  // The cast is unchecked, so the caller must pass a QorUiPsObject or null. A sheet for an object
  // still to be made gets no anchor pages.
  auto* sheet = static_cast<QorUiPsObject*>(sheetExtension);
  if (!sheet || sheet->isNewObject())
    return;
  const KyRxClass* anchor = sheet->commonAnchorClass();
  if (QorUiPpObject* page = anchorPage(anchor))
    sheet->addObjectPage(page);
  // An opening in its wall may name an opening endcap style of its own.
  if (anchor && anchor->isDerivedFrom(QorDbAnchorOpeningBaseToWall::desc()))
    sheet->addObjectPage(new QorUiPpFrameDefSelect);
}

void QorUiCmdAnchorEdifex::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  // Appends to whatever the caller has collected. It is the same class that getContextMenu
  // demands, so the two have to change together.
  classes.push_back(QorDbGeo::desc());
}

std::span<const QorOpeningCommandRow> QorUiCmdAnchorEdifex::commands()
{
  // The span refers to the constant table, so it stays valid for as long as the program runs.
  return kAnchorCommands;
}

void qorWallAnchorCommand()
{
  qorRunOpeningKeywords(1845, kWallKeywords, false);
}

void qorSpaceBoundaryAnchorCommand()
{
  qorRunOpeningKeywords(1844, kBoundaryKeywords, false);
}

void qorGridAssemblyAnchorCommand()
{
  // Its Swap keyword runs the same function as the QorGridAssemblyAnchorSwap row, so a change to
  // the swap shows in both.
  qorRunOpeningKeywords(5963, kGridKeywords, false);
}
