// QorUiCmdDoorStyle.cpp - the door-style commands and the hard-wired door styles.
#include "QorUiCmdDoorStyle.h"

#include <array>
#include <memory>
#include <span>
#include <utility>

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbOpenings.h"
#include "QorEdifexStyles.h"
#include "QorOpeningStyles.h"
#include "QorStdSizes.h"
#include "QorTextUtils.h"
#include "QorUiPrEntity.h"
#include "QorUiPsDoorStyle.h"
#include "QorUiScrDoorStyle.h"

namespace {

constexpr unsigned kStyleThereText = 9641;
constexpr unsigned kStyleAddedText = 9642;
constexpr unsigned kPickDoorForStyleText = 4153;
constexpr unsigned kDoorStylesMenuItem = 1013;
constexpr unsigned kDoorStyleLocalName = 1574;

constexpr std::array kDoorStyleCommands = {
    QorOpeningCommandRow{"QorDoorStyle", kDoorStyleLocalName, 0, true,
                         &QorUiCmdDoorStyle::doorStyle,
                         "Shows the drawing's door styles to make, copy, edit, import and purge; "
                         "Edit opens a style's sheet.",
                         "(a dialog)"},
    QorOpeningCommandRow{
        "QorDoorStyleEdit", 1575, KyEd::kUsePickSet, true, &QorUiCmdDoorStyle::doorStyleEdit,
        "Opens the door style dialog on the style of a picked door.", "Select a door:"},
    QorOpeningCommandRow{
        "-QorDoorStyle", 1720, 0, true, &qorCmdDoorStyleCommandLine,
        "Makes, copies, edits and purges door styles at the command line: a style's name, "
        "description, dimensions, shape and type, and standard sizes.",
        "Style [New/Copy/Edit/Purge/?]:\n"
        "  editing: Door style [Name/DEscription/DImensions/Type/Standard]:\n"
        "  DImensions: [Frame/Stop/Thickness]; Frame: width, then depth or [Auto]\n"
        "  Type: shape 1 to 8 (8 the custom profile), then type 1 to 17\n"
        "  Standard: [Add/Edit/Remove] (Edit and Remove with sizes): width, height, leaf, rise"},
};

struct HardwiredSize {
  double width, height;
};

/// A door style as it is made; a negative stop keeps the library's default.
struct HardwiredStyle {
  const char* name;
  const char* description;
  double stopWidth, stopDepth;
  double frameWidth, frameDepth, doorThickness;
  int type, shape;
  std::span<const HardwiredSize> sizes;
};

constexpr HardwiredSize kInteriorDoubleSizes[] = {{32, 80}, {34, 80}, {36, 80}, {32, 84},
                                                  {34, 84}, {36, 84}, {32, 88}, {34, 88},
                                                  {36, 88}, {42, 80}, {50, 88}};
constexpr HardwiredSize kClosetBifoldSizes[] = {{28, 80}, {36, 80}, {42, 82}, {48, 84}};

constexpr HardwiredStyle kHardwiredStyles[] = {
    {"InteriorDouble", "Interior double door, 2\" thick, wood", 2.0, 2.5, 2.0, 7.0, 2.0, 2, 0,
     kInteriorDoubleSizes},
    {"ClosetBifold", "Closet Bifold door, 2\" thick, masonite", -1.0, -1.0, 3.0, 7.0, 2.0, 9, 0,
     kClosetBifoldSizes},
};

/// The style with its values, or the first status refused.
Kymo::ErrorStatus makeStyle(const HardwiredStyle& from, QorDbDoorStyle& style)
{
  using Setter = Kymo::ErrorStatus (QorDbOpenFillerStyle::*)(double);
  const std::pair<Setter, double> lengths[] = {
      {&QorDbOpenFillerStyle::setStopWidth, from.stopWidth},
      {&QorDbOpenFillerStyle::setStopDepth, from.stopDepth},
      {&QorDbOpenFillerStyle::setFrameWidth, from.frameWidth},
      {&QorDbOpenFillerStyle::setFrameDepth, from.frameDepth},
      {&QorDbOpenFillerStyle::setDoorThickness, from.doorThickness},
  };
  Kymo::ErrorStatus es = style.setDescription(from.description);
  for (const auto& [set, value] : lengths)
    if (es == Kymo::eOk && value >= 0.0)
      es = (style.*set)(value);
  if (es == Kymo::eOk)
    es = style.setTypeAndShape(from.type, from.shape);
  return es;
}

/// The style's sizes, in a collection it owns: the style must be in the drawing.
Kymo::ErrorStatus addSizes(const HardwiredStyle& from, KyDbObjectId styleId)
{
  KyDbObjectId sizesId;
  {
    KyDbOpenGuard<QorDbDoorStyle> style(styleId, KyDbOpenMode::eForWrite);
    if (!style)
      return style.status();
    if (auto es = style->attachNewStandardSizes(sizesId); es != Kymo::eOk)
      return es;
  }
  KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForWrite);
  if (!sizes)
    return sizes.status();
  for (const HardwiredSize& size : from.sizes) {
    auto record = std::make_unique<QorStdSizeRecord>(size.width, size.height, 0.0, 0.0);
    if (auto es = sizes->append(record); es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

} // namespace

void QorUiCmdDoorStyle::addHardwiredStyles()
{
  QorDictDoorStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  for (const HardwiredStyle& from : kHardwiredStyles) {
    if (styles.has(from.name)) {
      qorPrintMessage(qorEdifexAppName(), kStyleThereText, from.name);
      continue;
    }
    auto style = std::make_unique<QorDbDoorStyle>();
    if (const Kymo::ErrorStatus es = makeStyle(from, *style); es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      continue;
    }
    KyDbObjectId styleId;
    if (styles.setAt(from.name, std::move(style), &styleId) != Kymo::eOk)
      continue;
    if (const Kymo::ErrorStatus es = addSizes(from, styleId); es != Kymo::eOk)
      qorTraceErrorStatus(es);
    qorPrintMessage(qorEdifexAppName(), kStyleAddedText, from.name);
  }
}

void QorUiCmdDoorStyle::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kDoorStyleCommands);
}

std::span<const QorOpeningCommandRow> QorUiCmdDoorStyle::commands()
{
  return kDoorStyleCommands;
}

bool QorUiCmdDoorStyle::onContextMenuCommand(unsigned id)
{
  return id == kDoorStylesMenuItem && sendCommandString(kDoorStyleLocalName, true);
}

bool QorUiCmdDoorStyle::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                               int, bool* result)
{
  if (cls != QorDictDoorStyle::desc() || ids.size() != 1)
    return false;
  QorUiPsDoorStyle sheet(nullptr, ids);
  const bool accepted = sheet.DoModal() == IDOK;
  if (result)
    *result = accepted;
  return true;
}

void QorUiCmdDoorStyle::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDictDoorStyle::desc());
  classes.push_back(QorDbDoorStyle::desc());
}

namespace {

/// The dictionary dialog over the door styles of the drawing, one style
/// edited at once when given.
void runDoorStyleDialog(KyDbDatabase* database, KyDbObjectId edited)
{
  QorDictDoorStyle styles(database);
  if (!styles.isValid(false))
    return;
  QorUiDlgDoorStyleDict dialog(nullptr, &styles);
  if (!edited.isNull())
    dialog.setSelectedRecordId(edited);
  dialog.DoModal();
}

} // namespace

void QorUiCmdDoorStyle::doorStyle()
{
  runDoorStyleDialog(qorWorkingDatabase(), KyDbObjectId());
}

void QorUiCmdDoorStyle::doorStyleEdit()
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kPickDoorForStyleText).c_str());
  pick.addClass(QorDbDoor::desc(), 0);
  if (pick.acquire() != kQorPromptValue || pick.objectId().isNull())
    return;
  KyDbObjectId styleId;
  KyDbDatabase* database = nullptr;
  {
    KyDbOpenGuard<QorDbDoor> door(pick.objectId(), KyDbOpenMode::eForRead);
    if (!door) {
      qorTraceErrorStatus(door.status());
      return;
    }
    styleId = door->styleId();
    database = door->database();
  }
  if (KyDbOpenGuard<QorDbDoorStyle> style(styleId, KyDbOpenMode::eForRead); !style) {
    qorReportErrorStatus(style.status(), QorDbDoorStyle::desc());
    return;
  }
  runDoorStyleDialog(database, styleId);
}
