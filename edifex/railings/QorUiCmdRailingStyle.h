// QorUiCmdRailingStyle.h - the railing style command group: the style
// dictionary editor, the same editor on a picked railing's style and the
// command-line style editor; the editor itself, whose viewer shows a sample
// railing of the selected style and whose Edit opens the style's sheet; and
// the command-line editor, which offers only the styles' own keywords.
#pragma once
#include <memory>
#include <span>

#include "QorEdifexStyles.h"
#include "QorOpeningCommands.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiScrStyle.h"

class QorDbRailing;
class QorDbRailingStyle;

class QorUiCmdRailingStyle : public QorUiCmd {
public:
  /// Item 1027 runs "QorRailingStyle"; no other item is the group's.
  bool onContextMenuCommand(unsigned id) override;
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// One railing style on its sheet; false for another class or count.
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                   bool* handled) override;
  /// The railing style dictionary's accessor class.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  static std::span<const QorOpeningCommandRow> commands();

  /// The working drawing's railing styles, with their standard style, made
  /// when missing; nothing in a drawing of a newer release.
  static void ensureRailingStyleDictionary();
};

class QorUiDlgRailingStyleDict : public QorUiDlgDictEditor {
public:
  QorUiDlgRailingStyleDict(CWnd* parent, QorDictRailingStyle* dictionary);

  void defaultSectionName(std::string& out) const override { out = "RailingStyleDictEditor"; }
  /// The style on its sheet; null unless a railing style was edited and kept.
  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override;
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override;
  /// A sample railing of the selected style; nothing without a selection.
  void drawInViewer(QorStreamKymo* stream) override;
};

/// Railing styles at the command line: New, Copy, Edit, Purge and ?; a
/// railing style has no keywords of its own, so Edit changes nothing.
class QorUiScrRailingStyle : public QorUiScrStyle {
public:
  /// The working drawing's railing styles.
  QorUiScrRailingStyle();

  void editStyle(KyDbObjectId*) override {}
  using QorUiScrStyle::editStyle;
  std::unique_ptr<QorDict> createDictionary(KyDbDatabase* database) override;
};

/// "QorRailingStyle": the command manager's groups first, else the editor.
void qorRailingStyleCommand();
/// "QorRailingStyleEdit": the editor with the picked railing's style selected.
void qorRailingStyleEditCommand();
/// "-QorRailingStyle".
void qorRailingStyleCommandLine();

/// A sample railing of the style as its editor and sheet show it, on its
/// default layer; null when the id is no railing style.
std::unique_ptr<QorDbRailing> qorRailingStylePreview(KyDbObjectId styleId);
/// The same of a style already open, as the style's sheet holds it.
std::unique_ptr<QorDbRailing> qorRailingStylePreview(const QorDbRailingStyle& style);
/// Every railing of the style laid out again, taking the locations the
/// style locks as they are now.
void qorUpdateRailingsOfStyle(KyDbObjectId styleId);
