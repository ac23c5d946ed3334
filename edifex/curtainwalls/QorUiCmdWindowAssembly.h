// QorUiCmdWindowAssembly.h - the window-assembly command group: window
// assemblies placed in walls or free, added like a picked one, shown on the
// property palette, and plain openings turned into window assemblies;
// "QorDoorWinAssembly" gathers them under one prompt.
#pragma once
#include <span>

#include "QorOpeningCommands.h"

class QorUiCmdWindowAssembly : public QorUiCmd {
public:
  /// Adds every command whose handler exists; all but the conversion first
  /// leave a drawing of a newer release alone.
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  /// Menu 2444 for selected window assemblies, with the items of the
  /// commands that exist.
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  /// Window assemblies asked for go on the property palette.
  bool handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                              bool* result) override;
  /// A new window assembly takes the working drawing's entity and object
  /// defaults and is laid out; 3, nothing changed, for another object.
  int approveObject(KyRxObject* object) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The in-place edit of an assembly's custom shape: saved, discarded or ended.
  bool handleClassAction(const KyRxClass* cls, const KyRxClass* other, int action, std::intptr_t,
                         std::intptr_t, std::intptr_t c) override;
  bool queryClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                        bool* allowed) override;
  /// The sill page on a display-properties sheet of the sill-plan properties.
  void addPropertyPages(void* sheetExtension) override;
  /// The rows registered, in registration order.
  static std::span<const QorOpeningCommandRow> commands();
};

/// What turning openings into window assemblies came to.
struct QorOpeningsConverted {
  KyDbObjectIdArray made;
  int failed = 0; // appended or anchored not: the opening stays
};

/// Each opening becomes a window assembly of its width, height and rise: in
/// its wall at its place (the assembly takes over its anchor), or standing
/// where it stood; appended, then the opening is erased. An opening that
/// can't be opened for write (on a locked layer) is skipped; one whose
/// assembly can't be appended or anchored stays, the assembly taken away,
/// and is counted as failed.
QorOpeningsConverted qorConvertOpeningsToWindowAssemblies(const KyDbObjectIdArray& openings);
