// QorUiCmdSlabStyle.h - the slab style and slab edge style command groups:
// each opens its style dictionary editor, or that editor on the style of a
// picked slab or slab edge; and the two editors, whose Edit opens the
// style's sheet and whose viewer shows a square slab of the style.
#pragma once
#include <memory>
#include <span>

#include "QorEdifexStyles.h"
#include "QorOpeningCommands.h"
#include "QorUiDlgDictEditor.h"

class QorUiCmdSlabStyle : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// One slab style on its sheet; false for another class or count.
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                   bool* handled) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  static std::span<const QorOpeningCommandRow> commands();
};

class QorUiCmdSlabEdgeStyle : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// One slab edge style on its sheet; false for another class or count.
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                   bool* handled) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  static std::span<const QorOpeningCommandRow> commands();
};

class QorUiDlgSlabStyleDict : public QorUiDlgDictEditor {
public:
  QorUiDlgSlabStyleDict(CWnd* parent, QorDictSlabStyle* dictionary);
  void defaultSectionName(std::string& out) const override { out = "SlabStyleDictEditor"; }
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override;
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override;
  /// A square slab of the selected style; nothing while read-only.
  void drawInViewer(QorStreamKymo* stream) override;
};

class QorUiDlgSlabEdgeStyleDict : public QorUiDlgDictEditor {
public:
  QorUiDlgSlabEdgeStyleDict(CWnd* parent, QorDictSlabEdgeStyle* dictionary);
  void defaultSectionName(std::string& out) const override { out = "SlabEdgeStyleDictEditor"; }
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override;
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override;
  /// A square slab whose first edge is of the selected style; nothing while read-only.
  void drawInViewer(QorStreamKymo* stream) override;
};

/// "QorSlabStyle" and "QorSlabEdgeStyle".
void qorSlabStyleCommand();
void qorSlabEdgeStyleCommand();
/// "QorSlabStyleEdit": the editor on a picked slab's style.
void qorSlabStyleEditCommand();
/// "QorSlabEdgeStyleEdit": a slab, then a point on one of its edges; the
/// editor on that edge's style. An edge without a style says so (7173).
void qorSlabEdgeStyleEditCommand();
