// QorUiCmdSlabStyle.h - the style and edge style command groups of slabs and
// of roof slabs: each opens its style dictionary editor, or that editor on
// the style of a picked slab or slab edge; and their editors, whose Edit
// opens the style's sheet and whose viewer shows a square slab of the style.
#pragma once
#include <memory>
#include <span>
#include <string>

#include "QorEdifexStyles.h"
#include "QorOpeningCommands.h"
#include "QorUiDlgDictEditor.h"

/// The styles of one dictionary: slab, slab edge, roof-slab or roof-slab edge styles.
struct QorSlabStylesKind {
  const KyRxClass* (*styleClass)();
  /// The editor's section of remembered window state.
  const char* section;
  bool edgeStyles;
};

/// The command group of one kind of styles: its commands, and one style of
/// the kind on its sheet.
class QorUiCmdSlabStylesBase : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// One style of the kind on its sheet; false for another class or count.
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                   bool* handled) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;

protected:
  QorUiCmdSlabStylesBase(const QorSlabStylesKind& kind, std::span<const QorOpeningCommandRow> rows)
      : mKind(kind), mRows(rows)
  {
  }

private:
  const QorSlabStylesKind& mKind;
  std::span<const QorOpeningCommandRow> mRows;
};

class QorUiCmdSlabStyle : public QorUiCmdSlabStylesBase {
public:
  QorUiCmdSlabStyle();
  static std::span<const QorOpeningCommandRow> commands();
};

class QorUiCmdSlabEdgeStyle : public QorUiCmdSlabStylesBase {
public:
  QorUiCmdSlabEdgeStyle();
  static std::span<const QorOpeningCommandRow> commands();
};

class QorUiCmdRoofSlabStyle : public QorUiCmdSlabStylesBase {
public:
  QorUiCmdRoofSlabStyle();
  static std::span<const QorOpeningCommandRow> commands();
};

class QorUiCmdRoofSlabEdgeStyle : public QorUiCmdSlabStylesBase {
public:
  QorUiCmdRoofSlabEdgeStyle();
  static std::span<const QorOpeningCommandRow> commands();
};

/// The dictionary editor of one kind of styles.
class QorUiDlgSlabStylesDict : public QorUiDlgDictEditor {
public:
  void defaultSectionName(std::string& out) const override { out = mKind.section; }
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override;
  /// A square slab of the selected style, or whose first edge is of the
  /// selected edge style; nothing while read-only.
  void drawInViewer(QorStreamKymo* stream) override;

protected:
  QorUiDlgSlabStylesDict(CWnd* parent, QorDict* dictionary, const QorSlabStylesKind& kind)
      : QorUiDlgDictEditor(parent, dictionary), mKind(kind)
  {
  }

private:
  const QorSlabStylesKind& mKind;
};

/// The editor of the dictionary `Dict`.
template <class Dict> class QorUiDlgSlabStylesDictOf : public QorUiDlgSlabStylesDict {
public:
  QorUiDlgSlabStylesDictOf(CWnd* parent, Dict* dictionary);
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override
  {
    return std::make_unique<Dict>(database);
  }
};

using QorUiDlgSlabStyleDict = QorUiDlgSlabStylesDictOf<QorDictSlabStyle>;
using QorUiDlgSlabEdgeStyleDict = QorUiDlgSlabStylesDictOf<QorDictSlabEdgeStyle>;
using QorUiDlgRoofSlabStyleDict = QorUiDlgSlabStylesDictOf<QorDictRoofSlabStyle>;
using QorUiDlgRoofSlabEdgeStyleDict = QorUiDlgSlabStylesDictOf<QorDictRoofSlabEdgeStyle>;

/// "QorSlabStyle", "QorSlabEdgeStyle", "QorRoofSlabStyle" and
/// "QorRoofSlabEdgeStyle": the editor of the drawing's styles, the
/// dictionary made when the drawing has none.
void qorSlabStyleCommand();
void qorSlabEdgeStyleCommand();
void qorRoofSlabStyleCommand();
void qorRoofSlabEdgeStyleCommand();
/// "QorSlabStyleEdit" and "QorRoofSlabStyleEdit": the editor on a picked
/// slab's (roof slab's) style.
void qorSlabStyleEditCommand();
void qorRoofSlabStyleEditCommand();
/// "QorSlabEdgeStyleEdit" and "QorRoofSlabEdgeStyleEdit": a slab (roof
/// slab), then a point on one of its edges; the editor on that edge's
/// style. An edge without a style says so (7173).
void qorSlabEdgeStyleEditCommand();
void qorRoofSlabEdgeStyleEditCommand();
