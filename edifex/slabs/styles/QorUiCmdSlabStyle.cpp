// QorUiCmdSlabStyle.cpp - the slab style and slab edge style commands and
// their dictionary editors.
#include "QorUiCmdSlabStyle.h"

#include <array>

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdUi.h"
#include "KyRxClass.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbSlabBase.h"
#include "QorSlabHelpers.h"
#include "QorSlabStyles.h"
#include "QorStreamKymo.h"
#include "QorStyleDictionaryCommands.h"
#include "QorTextUtils.h"
#include "QorUiPpSlabStylePages.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPsSlabStyle.h"

namespace {

constexpr unsigned kSlabStylePickSlab = 6357;
constexpr unsigned kSlabStylePickEdge = 7172;
constexpr unsigned kSlabStyleNoEdge = 7169;
constexpr unsigned kSlabStyleEdgeHasNoStyle = 7173;

constexpr std::array kSlabStyleCommands = {
    QorOpeningCommandRow{
        "QorSlabStyleEdit", 1754, KyEd::kUsePickSet, false, &qorSlabStyleEditCommand,
        "Opens the slab style editor with the picked slab's style selected.", "Select a slab:"},
    QorOpeningCommandRow{"QorSlabStyle", 1753, 0, false, &qorSlabStyleCommand,
                         "Opens the slab style editor: New, Copy, Edit, Purge and renaming of "
                         "the drawing's slab styles, with a square slab of the selected one.",
                         ""},
};

constexpr std::array kSlabEdgeStyleCommands = {
    QorOpeningCommandRow{"QorSlabEdgeStyleEdit", 1736, KyEd::kUsePickSet, false,
                         &qorSlabEdgeStyleEditCommand,
                         "Opens the slab edge style editor with the style of the picked slab "
                         "edge selected.",
                         "Select a slab:\nSelect a point on a slab edge:"},
    QorOpeningCommandRow{"QorSlabEdgeStyle", 1735, 0, false, &qorSlabEdgeStyleCommand,
                         "Opens the slab edge style editor: New, Copy, Edit, Purge and renaming "
                         "of the drawing's slab edge styles, with a square slab whose first edge "
                         "is of the selected one.",
                         ""},
};

/// One style of the group's class on its sheet; false otherwise.
template <class Sheet>
bool slabStyleEditOne(const KyRxClass* own, const KyRxClass* cls, const KyDbObjectIdArray& ids,
                      CWnd* parent, bool* handled)
{
  if (cls != own || ids.size() != 1)
    return false;
  Sheet sheet(parent, ids);
  const INT_PTR result = sheet.DoModal();
  if (handled)
    *handled = result == IDOK;
  return true;
}

/// The record on the sheet, let go by the editor while it runs; its id after OK.
template <class Sheet>
KyDbObjectId slabStyleEditRecord(QorUiDlgDictEditor& editor, QorDbDictRecord* record, bool isOfKind)
{
  if (!record || !isOfKind)
    return {};
  const KyDbObjectId id = record->objectId();
  const QorDictRecordLetGo letGo(record);
  Sheet sheet(&editor, {id});
  return sheet.DoModal() == IDOK ? id : KyDbObjectId();
}

/// The preview of the editor's selected record, when it is of the kind.
template <class Style, class Cast>
void slabStyleDraw(QorUiDlgDictEditor& editor, QorStreamKymo* stream, Cast cast,
                   std::unique_ptr<QorDbSlabBase> (*preview)(const Style&))
{
  if (!stream || editor.isReadOnly())
    return;
  KyDbObject* object = nullptr;
  if (kyDbOpenObject(object, editor.getSelectedRecordId(), KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  std::unique_ptr<QorDbSlabBase> slab;
  if (const Style* style = cast(object))
    slab = preview(*style);
  object->close();
  if (slab)
    stream->drawEntity(slab.get(), true);
}

void slabStyleSay(unsigned text)
{
  kyutPrintf("%s", qorEdifexText(text).c_str());
}

/// The style of the slab's edge at the point, picked after the slab:
/// null (said) when the point lies on none of its edges or the edge has no
/// style. The slab's drawing in `database`.
KyDbObjectId slabStyleOfPickedEdge(KyDbObjectId slabId, KyDbDatabase*& database)
{
  QorUiPrEntity pick(qorEdifexText(kSlabStylePickEdge).c_str(), nullptr);
  qorSlabFilterPickPrompt(0, pick);
  if (pick.acquire() != kQorPromptValue) {
    slabStyleSay(kSlabStyleNoEdge);
    return {};
  }
  KyDbOpenGuard<QorDbSlabBase> slab(slabId, KyDbOpenMode::eForRead);
  if (!slab) {
    qorTraceErrorStatus(slab.status());
    return {};
  }
  const KyGePoint3d on = qorProjectPointOntoSlab(*slab, qorUcsToWorldPoint(pick.pickPoint()));
  const double within = slab->database() ? kyedPickAperture(*slab->database()) : 0.0;
  int ring = -1, edge = -1;
  const QorSlabEdge* found = slab->outline().edgeAtPoint({on.x, on.y}, within, ring, edge)
                                 ? slab->outline().edgeAt(ring, edge)
                                 : nullptr;
  if (!found) {
    slabStyleSay(kSlabStyleNoEdge);
    return {};
  }
  if (found->edgeStyleId.isNull()) {
    slabStyleSay(kSlabStyleEdgeHasNoStyle);
    return {};
  }
  database = slab->database();
  return found->edgeStyleId;
}

/// A slab picked first (or taken from the pick-first selection); null when none was.
KyDbObjectId slabStylePickSlab()
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kSlabStylePickSlab).c_str());
  pick.addClass(QorDbSlab::desc(), 0);
  return pick.acquire() == kQorPromptValue ? pick.objectId() : KyDbObjectId();
}

} // namespace

void QorUiCmdSlabStyle::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kSlabStyleCommands);
}

bool QorUiCmdSlabStyle::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                    CWnd* parent, bool* handled)
{
  return slabStyleEditOne<QorUiPsSlabStyle>(QorDbSlabStyle::desc(), cls, ids, parent, handled);
}

void QorUiCmdSlabStyle::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbSlabStyle::desc());
}

std::span<const QorOpeningCommandRow> QorUiCmdSlabStyle::commands()
{
  return kSlabStyleCommands;
}

void QorUiCmdSlabEdgeStyle::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kSlabEdgeStyleCommands);
}

bool QorUiCmdSlabEdgeStyle::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                        CWnd* parent, bool* handled)
{
  return slabStyleEditOne<QorUiPsSlabEdgeStyle>(QorDbSlabEdgeStyle::desc(), cls, ids, parent,
                                                handled);
}

void QorUiCmdSlabEdgeStyle::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbSlabEdgeStyle::desc());
}

std::span<const QorOpeningCommandRow> QorUiCmdSlabEdgeStyle::commands()
{
  return kSlabEdgeStyleCommands;
}

QorUiDlgSlabStyleDict::QorUiDlgSlabStyleDict(CWnd* parent, QorDictSlabStyle* dictionary)
    : QorUiDlgDictEditor(parent, dictionary)
{
}

KyDbObjectId QorUiDlgSlabStyleDict::editRecord(QorDbDictRecord* record, QorStrListUnsorted&)
{
  return slabStyleEditRecord<QorUiPsSlabStyle>(*this, record,
                                               record && QorDbSlabStyle::cast(record));
}

std::unique_ptr<QorDict> QorUiDlgSlabStyleDict::createDictionaryAccessor(KyDbDatabase* database)
{
  return std::make_unique<QorDictSlabStyle>(database);
}

void QorUiDlgSlabStyleDict::drawInViewer(QorStreamKymo* stream)
{
  slabStyleDraw(*this, stream, &qorSlabStyleCast, &qorSlabStylePreview);
}

QorUiDlgSlabEdgeStyleDict::QorUiDlgSlabEdgeStyleDict(CWnd* parent, QorDictSlabEdgeStyle* dictionary)
    : QorUiDlgDictEditor(parent, dictionary)
{
}

KyDbObjectId QorUiDlgSlabEdgeStyleDict::editRecord(QorDbDictRecord* record, QorStrListUnsorted&)
{
  return slabStyleEditRecord<QorUiPsSlabEdgeStyle>(*this, record,
                                                   record && QorDbSlabEdgeStyle::cast(record));
}

std::unique_ptr<QorDict> QorUiDlgSlabEdgeStyleDict::createDictionaryAccessor(KyDbDatabase* database)
{
  return std::make_unique<QorDictSlabEdgeStyle>(database);
}

void QorUiDlgSlabEdgeStyleDict::drawInViewer(QorStreamKymo* stream)
{
  slabStyleDraw(*this, stream, &qorSlabEdgeStyleCast, &qorSlabEdgeStylePreview);
}

void qorSlabStyleCommand()
{
  qorEditStyleDictionary<QorDictSlabStyle, QorUiDlgSlabStyleDict>();
}

void qorSlabEdgeStyleCommand()
{
  qorEditStyleDictionary<QorDictSlabEdgeStyle, QorUiDlgSlabEdgeStyleDict>();
}

void qorSlabStyleEditCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  if (const KyDbObjectId slab = slabStylePickSlab(); !slab.isNull())
    qorEditStyleOfElement<QorDbSlab, QorDbSlabStyle, QorDictSlabStyle, QorUiDlgSlabStyleDict>(slab);
}

void qorSlabEdgeStyleEditCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  const KyDbObjectId slab = slabStylePickSlab();
  if (slab.isNull())
    return;
  KyDbDatabase* database = nullptr;
  const KyDbObjectId styleId = slabStyleOfPickedEdge(slab, database);
  if (styleId.isNull())
    return;
  if (KyDbOpenGuard<QorDbSlabEdgeStyle> style(styleId, KyDbOpenMode::eForRead); !style) {
    qorReportErrorStatus(style.status(), QorDbSlabEdgeStyle::desc());
    return;
  }
  QorDictSlabEdgeStyle styles(database);
  if (!styles.isValid(false))
    return;
  QorUiDlgSlabEdgeStyleDict editor(nullptr, &styles);
  editor.setSelectedRecordId(styleId);
  editor.DoModal();
}
