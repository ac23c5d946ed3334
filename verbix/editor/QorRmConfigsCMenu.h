// QorRmConfigsCMenu.h - the pop-up menu that picks the display configuration
// of the current viewport, of chosen layout viewports, or of the drawing.
#pragma once
#include <map>
#include <vector>

#include "KyDbObjectId.h"
#include "QorRmWindows.h"

class QorRmConfigsCMenu : public QorRmCMenu {
public:
  QorRmConfigsCMenu();
  ~QorRmConfigsCMenu() override;

  /// Fills the attached menu with the drawing's configurations, the one in
  /// force checked; false when no entry was added or no viewport chosen.
  bool build();
  /// Gives the chosen configuration to the viewports (the drawing in model
  /// space); false for a dismissed menu, "*VARIES*", an id the menu did not
  /// give or a refused lock.
  bool apply(unsigned commandId);
  bool isCurrentConfiguration(KyDbObjectId configId) const;
  bool viewportsDiffer() const;
  const std::vector<KyDbObjectId>& viewportIds() const { return mViewportIds; }

private:
  bool chooseViewports();
  /// The next command id the module's texts leave free, from `id` on.
  static unsigned freeId(unsigned id);
  KyDbObjectId configurationOf(KyDbObjectId viewport) const;

  std::vector<KyDbObjectId> mViewportIds;
  /// The configuration of each entry's id; null for the entry of none of its own.
  std::map<unsigned, KyDbObjectId> mChoices;
};

/// Shows the menu at the cursor and applies the choice; nothing for a drawing
/// of a newer release.
void qorShowDisplayConfigurationMenu();
