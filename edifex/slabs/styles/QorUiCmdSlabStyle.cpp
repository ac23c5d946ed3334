// QorUiCmdSlabStyle.cpp - the slab style and slab edge style commands and
// their dictionary editors.
#include "QorUiCmdSlabStyle.h"

#include <array>
#include <type_traits>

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
constexpr unsigned kRoofSlabStylePickSlab = 6352;
constexpr unsigned kSlabStylePickEdge = 7172;
constexpr unsigned kSlabStyleNoEdge = 7169;
constexpr unsigned kSlabStyleEdgeHasNoStyle = 7173;

// The kind tables below are constexpr and hold the address of this function, so desc() runs when a
// class is asked for and not while the tables are set up. The three functions after it serve the
// same end.
const KyRxClass* slabStyleClass()
{
  return QorDbSlabStyle::desc();
}
const KyRxClass* slabEdgeStyleClass()
{
  return QorDbSlabEdgeStyle::desc();
}
const KyRxClass* roofSlabStyleClass()
{
  return QorDbRoofSlabStyle::desc();
}
const KyRxClass* roofSlabEdgeStyleClass()
{
  return QorDbRoofSlabEdgeStyle::desc();
}

// The last value tells edge styles from slab styles. It decides which property sheet edits a
// record and which preview is drawn, so it has to agree with the class in the same row.
constexpr QorSlabStylesKind kSlabStyles = {&slabStyleClass, "SlabStyleDictEditor", false};
constexpr QorSlabStylesKind kSlabEdgeStyles = {&slabEdgeStyleClass, "SlabEdgeStyleDictEditor",
                                               true};
constexpr QorSlabStylesKind kRoofSlabStyles = {&roofSlabStyleClass, "RoofSlabStyleDictEditor",
                                               false};
constexpr QorSlabStylesKind kRoofSlabEdgeStyles = {&roofSlabEdgeStyleClass,
                                                   "RoofSlabEdgeStyleDictEditor", true};

// The edit command starts from a slab and so accepts one selected beforehand; the dictionary
// command needs no selection and carries no flag.
constexpr std::array kSlabStyleCommands = {
    QorOpeningCommandRow{
        "QorSlabStyleEdit", 1754, KyEd::kUsePickSet, false, &qorSlabStyleEditCommand,
        "Opens the slab style editor with the picked slab's style selected.", "Select a slab:"},
    QorOpeningCommandRow{"QorSlabStyle", 1753, 0, false, &qorSlabStyleCommand,
                         "Opens the slab style editor: New, Copy, Edit, Purge and renaming of "
                         "the drawing's slab styles, with a square slab of the selected one.",
                         ""},
};

// The last text of the edit row holds two prompts, in the order slabEdgeStyleEdit asks them: first
// the slab, then a point on its edge.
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

constexpr std::array kRoofSlabEdgeStyleCommands = {
    QorOpeningCommandRow{"QorRoofSlabEdgeStyleEdit", 1687, KyEd::kUsePickSet, false,
                         &qorRoofSlabEdgeStyleEditCommand,
                         "Opens the roof-slab edge style editor with the style of the picked "
                         "roof-slab edge selected.",
                         "Select a roof slab:\nSelect a point on a slab edge:"},
    QorOpeningCommandRow{"QorRoofSlabEdgeStyle", 1686, 0, false, &qorRoofSlabEdgeStyleCommand,
                         "Opens the roof-slab edge style editor, with a square roof slab whose "
                         "first edge is of the selected style.",
                         ""},
};

constexpr std::array kRoofSlabStyleCommands = {
    QorOpeningCommandRow{"QorRoofSlabStyleEdit", 1709, KyEd::kUsePickSet, false,
                         &qorRoofSlabStyleEditCommand,
                         "Opens the roof-slab style editor with the picked roof slab's style "
                         "selected.",
                         "Select a roof slab:"},
    QorOpeningCommandRow{"QorRoofSlabStyle", 1708, 0, false, &qorRoofSlabStyleCommand,
                         "Opens the roof-slab style editor, with a square roof slab of the "
                         "selected style.",
                         ""},
};

/// The record on the sheet, let go by the editor while it runs; its id after OK.
template <class Sheet>
KyDbObjectId slabStyleEditRecord(QorUiDlgDictEditor& editor, QorDbDictRecord* record)
{
  // The id is read while the record is still held, because the sheet works from the id and not
  // from the pointer.
  const KyDbObjectId id = record->objectId();
  // Declared before the sheet so that it is destroyed after it: the record stays let go for as
  // long as the sheet exists.
  const QorDictRecordLetGo letGo(record);
  Sheet sheet(&editor, {id});
  // Leaving the sheet by anything but OK gives a null id, the same answer editRecord gives for a
  // record it does not accept.
  return sheet.DoModal() == IDOK ? id : KyDbObjectId();
}

/// The preview of the style, when it is of the kind.
template <class Style, class Cast>
std::unique_ptr<QorDbSlabBase>
slabStylePreviewOf(KyDbObject* object, Cast cast,
                   std::unique_ptr<QorDbSlabBase> (*preview)(const Style&))
{
  // An object the cast does not accept gives no preview, and drawInViewer then draws nothing.
  const Style* style = cast(object);
  return style ? preview(*style) : nullptr;
}

void slabStyleSay(unsigned text)
{
  // The text goes through "%s" so that a percent sign in it is printed and not read as a format.
  kyutPrintf("%s", qorEdifexText(text).c_str());
}

/// The style of the slab's edge at the point, picked after the slab:
/// null (said) when the point lies on none of its edges or the edge has no
/// style. The slab's drawing in `database`.
KyDbObjectId slabStyleOfPickedEdge(int kind, KyDbObjectId slabId, KyDbDatabase*& database)
{
  // Only the point of this second pick is used; the slab whose edges are searched is the one
  // passed in as slabId.
  QorUiPrEntity pick(qorEdifexText(kSlabStylePickEdge).c_str(), nullptr);
  qorSlabFilterPickPrompt(kind, pick);
  // A pick that is given up gets the same message as a point that misses the edges.
  if (pick.acquire() != kQorPromptValue) {
    slabStyleSay(kSlabStyleNoEdge);
    return {};
  }
  KyDbOpenGuard<QorDbSlabBase> slab(slabId, KyDbOpenMode::eForRead);
  if (!slab) {
    // A slab that cannot be opened is traced and not reported with one of the messages above.
    qorTraceErrorStatus(slab.status());
    return {};
  }
  // The pick is in user coordinates and need not lie on the slab, so it is taken to world
  // coordinates and projected before its x and y are compared with the outline.
  const KyGePoint3d on = qorProjectPointOntoSlab(*slab, qorUcsToWorldPoint(pick.pickPoint()));
  // The tolerance is the pick aperture for the slab's own drawing; a slab without a database gets
  // 0.
  const double within = slab->database() ? kyedPickAperture(*slab->database()) : 0.0;
  int ring = -1, edge = -1;
  // edgeAtPoint runs first and fills ring and edge, so edgeAt is called only with indices that
  // were found. A null from either step ends in the same message.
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
  // Written only on success. The caller starts it at null and reads it only when the returned id
  // is not null.
  database = slab->database();
  // The id is copied into the result before the guard lets the slab go, so the caller keeps no
  // pointer into the slab.
  return found->edgeStyleId;
}

/// A slab of the kind picked first (or taken from the pick-first
/// selection); null when none was.
KyDbObjectId slabStylePickSlab(int kind)
{
  QorUiPrEntitySetSingle pick(
      qorEdifexText(kind == 0 ? kSlabStylePickSlab : kRoofSlabStylePickSlab).c_str());
  // The class filter follows the kind, so a roof slab is not offered to the slab commands, nor a
  // slab to the roof-slab ones.
  pick.addClass(qorSlabClassOfKind(kind), 0);
  return pick.acquire() == kQorPromptValue ? pick.objectId() : KyDbObjectId();
}

/// The editor `Editor` of the edge style of a picked edge of a slab of the kind.
template <class EdgeStyle, class Dict, class Editor> void slabEdgeStyleEdit(int kind)
{
  if (qorRefuseNewerDrawing())
    return;
  // The slab is picked before the edge because the edge search needs an outline to look in. A null
  // id ends the command here without a message.
  const KyDbObjectId slab = slabStylePickSlab(kind);
  if (slab.isNull())
    return;
  KyDbDatabase* database = nullptr;
  const KyDbObjectId styleId = slabStyleOfPickedEdge(kind, slab, database);
  // Nothing is said for a null style, since slabStyleOfPickedEdge has already reported or traced
  // the reason.
  if (!styleId.isNull())
    qorEditStyleInDictionary<EdgeStyle, Dict, Editor>(styleId, database);
}

} // namespace

void QorUiCmdSlabStylesBase::registerCommands(KyEdCommandStack*, const char*)
{
  // The rows are those the derived class handed to the constructor, so this one body registers the
  // commands of all four classes.
  qorAddOpeningCommands(*this, mRows);
}

bool QorUiCmdSlabStylesBase::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                         CWnd* parent, bool* handled)
{
  // The class has to be exactly this kind's, not one derived from it, and there has to be exactly
  // one id. Otherwise the answer is false and *handled is left as it was.
  if (cls != mKind.styleClass() || ids.size() != 1)
    return false;
  const INT_PTR result = mKind.edgeStyles ? QorUiPsSlabEdgeStyle(parent, ids).DoModal()
                                          : QorUiPsSlabStyle(parent, ids).DoModal();
  if (handled)
    *handled = result == IDOK;
  // True says that the sheet was shown, not that it was accepted: after Cancel the result is still
  // true while *handled is false.
  return true;
}

void QorUiCmdSlabStylesBase::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  // Appended to what the list already holds, so classes put there by others stay.
  classes.push_back(mKind.styleClass());
}

// The kind and the rows are passed as a pair; mixing them would register one kind's commands on an
// object that edits another kind's styles.
QorUiCmdSlabStyle::QorUiCmdSlabStyle() : QorUiCmdSlabStylesBase(kSlabStyles, kSlabStyleCommands) {}

// The span looks into a table at namespace scope, so it stays valid for the whole run of the
// program.
std::span<const QorOpeningCommandRow> QorUiCmdSlabStyle::commands()
{
  return kSlabStyleCommands;
}

QorUiCmdSlabEdgeStyle::QorUiCmdSlabEdgeStyle()
    : QorUiCmdSlabStylesBase(kSlabEdgeStyles, kSlabEdgeStyleCommands)
{
}

std::span<const QorOpeningCommandRow> QorUiCmdSlabEdgeStyle::commands()
{
  return kSlabEdgeStyleCommands;
}

QorUiCmdRoofSlabStyle::QorUiCmdRoofSlabStyle()
    : QorUiCmdSlabStylesBase(kRoofSlabStyles, kRoofSlabStyleCommands)
{
}

std::span<const QorOpeningCommandRow> QorUiCmdRoofSlabStyle::commands()
{
  return kRoofSlabStyleCommands;
}

QorUiCmdRoofSlabEdgeStyle::QorUiCmdRoofSlabEdgeStyle()
    : QorUiCmdSlabStylesBase(kRoofSlabEdgeStyles, kRoofSlabEdgeStyleCommands)
{
}

std::span<const QorOpeningCommandRow> QorUiCmdRoofSlabEdgeStyle::commands()
{
  return kRoofSlabEdgeStyleCommands;
}

KyDbObjectId QorUiDlgSlabStylesDict::editRecord(QorDbDictRecord* record, QorStrListUnsorted&)
{
  // Tested before the sheet is made, as the sheet is chosen by kind alone. Unlike editObjects,
  // this also accepts a class derived from the kind's.
  if (!record || !record->isKindOf(mKind.styleClass()))
    return {};
  return mKind.edgeStyles ? slabStyleEditRecord<QorUiPsSlabEdgeStyle>(*this, record)
                          : slabStyleEditRecord<QorUiPsSlabStyle>(*this, record);
}

void QorUiDlgSlabStylesDict::drawInViewer(QorStreamKymo* stream)
{
  if (!stream || isReadOnly())
    return;
  // Opened by hand and not through a guard, so every path after a successful open has to reach the
  // close below.
  KyDbObject* object = nullptr;
  if (kyDbOpenObject(object, getSelectedRecordId(), KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  std::unique_ptr<QorDbSlabBase> slab;
  if (object->isKindOf(mKind.styleClass()))
    slab = mKind.edgeStyles
               ? slabStylePreviewOf(object, &qorSlabEdgeStyleCast, &qorSlabEdgeStylePreview)
               : slabStylePreviewOf(object, &qorSlabStyleCast, &qorSlabStylePreview);
  // The preview is a slab of its own, held by the unique_ptr, so the style can be closed before
  // anything is drawn. The slab is freed when the function returns.
  object->close();
  if (slab)
    stream->drawEntity(slab.get(), true);
}

namespace {

/// The kind of styles of each dictionary.
template <class Dict> const QorSlabStylesKind& slabStylesKindOf()
{
  // Decided at compile time. The last branch takes every type not named before it; of the four
  // dictionaries instantiated below, only that of the roof-slab edge styles gets there.
  if constexpr (std::is_same_v<Dict, QorDictSlabStyle>)
    return kSlabStyles;
  else if constexpr (std::is_same_v<Dict, QorDictSlabEdgeStyle>)
    return kSlabEdgeStyles;
  else if constexpr (std::is_same_v<Dict, QorDictRoofSlabStyle>)
    return kRoofSlabStyles;
  else
    return kRoofSlabEdgeStyles;
}

} // namespace

// The kind comes from a free function returning a namespace constant, so it can be passed to the
// base before this object is constructed.
template <class Dict>
QorUiDlgSlabStylesDictOf<Dict>::QorUiDlgSlabStylesDictOf(CWnd* parent, Dict* dictionary)
    : QorUiDlgSlabStylesDict(parent, dictionary, slabStylesKindOf<Dict>())
{
}

// The constructor template is defined in this source file, so other files can link only to the
// instances made here. A further dictionary needs its own line, and its own branch in
// slabStylesKindOf.
template class QorUiDlgSlabStylesDictOf<QorDictSlabStyle>;
template class QorUiDlgSlabStylesDictOf<QorDictSlabEdgeStyle>;
template class QorUiDlgSlabStylesDictOf<QorDictRoofSlabStyle>;
template class QorUiDlgSlabStylesDictOf<QorDictRoofSlabEdgeStyle>;

// Opens the dictionary as a whole, with no slab picked first. The three commands after it differ
// only in the dictionary and dialog they name.
void qorSlabStyleCommand()
{
  qorEditStyleDictionary<QorDictSlabStyle, QorUiDlgSlabStyleDict>();
}

void qorSlabEdgeStyleCommand()
{
  qorEditStyleDictionary<QorDictSlabEdgeStyle, QorUiDlgSlabEdgeStyleDict>();
}

void qorRoofSlabStyleCommand()
{
  qorEditStyleDictionary<QorDictRoofSlabStyle, QorUiDlgRoofSlabStyleDict>();
}

void qorRoofSlabEdgeStyleCommand()
{
  qorEditStyleDictionary<QorDictRoofSlabEdgeStyle, QorUiDlgRoofSlabEdgeStyleDict>();
}

void qorSlabStyleEditCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  // Kind 0 limits the pick to slabs and has to agree with the slab types named in the call. A null
  // id ends the command without opening the editor.
  if (const KyDbObjectId slab = slabStylePickSlab(0); !slab.isNull())
    qorEditStyleOfElement<QorDbSlab, QorDbSlabStyle, QorDictSlabStyle, QorUiDlgSlabStyleDict>(slab);
}

void qorRoofSlabStyleEditCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  // Kind 1 goes with the roof-slab types in the same way.
  if (const KyDbObjectId slab = slabStylePickSlab(1); !slab.isNull())
    qorEditStyleOfElement<QorDbRoofSlab, QorDbRoofSlabStyle, QorDictRoofSlabStyle,
                          QorUiDlgRoofSlabStyleDict>(slab);
}

void qorSlabEdgeStyleEditCommand()
{
  // The number and the three types describe the same kind: 0 steers both picks, while the types
  // choose the dictionary and its editor.
  slabEdgeStyleEdit<QorDbSlabEdgeStyle, QorDictSlabEdgeStyle, QorUiDlgSlabEdgeStyleDict>(0);
}

void qorRoofSlabEdgeStyleEditCommand()
{
  slabEdgeStyleEdit<QorDbRoofSlabEdgeStyle, QorDictRoofSlabEdgeStyle,
                    QorUiDlgRoofSlabEdgeStyleDict>(1);
}
