// QorUiCmdOpeningEndcapStyle.h - the opening endcap style command group: the
// drawing's opening endcap styles handed to the style manager, the style of
// a picked opening's anchor on its sheet, and the sheet for one style when
// the command module asks; and the context menu item of that command, which
// the opening groups drop where it has nothing to edit.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiMenu;

class QorUiCmdOpeningEndcapStyle : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// One opening endcap style on its sheet; false for other classes or counts.
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                   bool* handled) override;
  /// The dictionary accessor of opening endcap styles.
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  static std::span<const QorOpeningCommandRow> commands();
};

/// The menu item of "QorOpeningEndcapStyleEdit" on an opening's menu.
inline constexpr unsigned kQorOpeningEndcapStyleEditItem = 2509;
inline constexpr unsigned kQorOpeningEndcapStyleEditName = 1642;

/// Drops the item for one selected opening or window assembly whose anchor
/// names no opening endcap style; true when it did.
bool qorPruneOpeningEndcapStyleMenuItem(QorUiMenu* menu, const KyDbObjectIdArray& ids);

/// "QorOpeningEndcapStyle": the style manager's groups take the dictionary.
void qorOpeningEndcapStyleCommand();
/// "QorOpeningEndcapStyleEdit": the sheet on the picked opening's own style.
void qorOpeningEndcapStyleEditCommand();
