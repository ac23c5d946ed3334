// QorGaOverridesList.h - the rows of what one grid assembly or style changes
// cell by cell and edge by edge: cell, edge and edge-profile overrides, cell
// merges and division overrides, a group each in a category tree. A row
// shows where its entry applies and what it puts there; another replacement
// is chosen from a drop-down list, and removing a row removes its entry.
// Every change goes straight into the style or object the host opened for
// write. The overrides page and the overrides worksheet both show it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorCategoryDataController.h"
#include "QorGaOverrideLists.h"
#include "QorNamePair.h"
#include "QorStrObjIdList.h"
#include "QorUiTreeCtrlCat.h"

class KyDbDatabase;
class KyDbObject;
class QorDbGridAssembly;
class QorDbGridAssemblyStyle;
class QorGaComponentSet;
class QorGeGridAssemblyDef;
class QorUiGaCompImages;
class QorUiGaUnnamedComponents;

class QorGaOverridesList {
public:
  static constexpr int kListId = 6834;
  static constexpr int kRemoveId = 1208;
  static constexpr UINT kMenu = 2410;
  static constexpr UINT kRemoveCommand = 2411;
  /// The group captions, in the order the groups are listed.
  static constexpr unsigned kCellOverridesCaption = 4393;
  static constexpr unsigned kEdgeOverridesCaption = 4394;
  static constexpr unsigned kProfileOverridesCaption = 4395;
  static constexpr unsigned kMergesCaption = 4392;
  static constexpr unsigned kDivisionOverridesCaption = 3831;
  static constexpr const char* kSection = "GridAssemblyOverrides";
  /// The drop-down list's sorting, taken off so the choices keep their order.
  static constexpr DWORD kSortStyle = 0x100;

  /// The profile definitions of `database` (none when it has no valid
  /// dictionary) are the profile choices.
  QorGaOverridesList(QorUiGaCompImages* images, QorUiGaUnnamedComponents* unnamed,
                     KyDbDatabase* database);
  ~QorGaOverridesList();
  QorGaOverridesList(const QorGaOverridesList&) = delete;
  QorGaOverridesList& operator=(const QorGaOverridesList&) = delete;

  /// Takes the object when it is a grid-assembly style or a grid assembly
  /// and nothing was taken yet.
  void load(KyDbObject* object);
  QorDbGridAssemblyStyle* style() const { return mStyle; }
  QorDbGridAssembly* assembly() const { return mAssembly; }
  /// The database of what is edited; null before anything was taken.
  KyDbDatabase* database() const;
  /// Names the unnamed components of what is edited: the style's, the
  /// object's own definition, or the definition of the object's style.
  void buildUnnamedNames() const;

  void setImages(QorUiGaCompImages* images) { mImages = images; }
  void setProfileImage(int image) { mProfileImage = image; }
  int profileImage() const { return mProfileImage; }
  /// What runs after every change that the viewer shows (the page's refresh).
  void setChangeHandler(std::function<void()> changed) { mChanged = std::move(changed); }

  QorUiTreeCtrlCat& tree() { return mTree; }
  CCategoryDataController& rows() { return mRows; }
  /// The controller gains `style` and drives the tree of the dialog's
  /// control (bound already); the component images' list is the tree's,
  /// the first column half of its width; Remove is disabled.
  void setUp(CWnd& dialog, DWORD style);
  /// Every row made again from the style or object, then the layout read
  /// under the section and the first row selected.
  void fill();
  void saveLayout();
  /// The selected rows and their entries go; the viewer is refreshed.
  void removeSelected();
  /// Remove is enabled when a row is selected; the keyboard goes to the
  /// list first when a focused button is disabled.
  void updateRemoveButton();
  /// The answer to one of the tree's notifications (a WM_NOTIFY's record)
  /// in `result`; false for a record that is not the tree's.
  bool onNotify(LPARAM record, LRESULT* result);
  /// Removes the selected rows for the Remove button's command; false for
  /// any other command.
  bool onCommand(WPARAM command);
  /// The row menu at the screen point.
  void showContextMenu(POINT at);

  /// "(i)" segments of the path from `from` on, each index above 999 less 1000, plus 1.
  static void appendSegments(const QorGeNgPath& path, std::size_t from, std::size_t to,
                             std::string& text);

  /// One listed entry; its row keeps its position here as the row's data.
  struct Entry {
    QorImpObj* record = nullptr;
    QorGaOverrideKind kind = QorGaOverrideKind::eCellOverride;
  };
  /// The entry of a row, or none.
  const Entry* entryOf(const CCategoryData* row) const;

private:
  class Definitions;
  struct Description {
    std::string name;
    int image = -1;
    const QorImpObj* component = nullptr;
  };

  QorGaOverrideLists* lists() const;
  Kymo::ErrorStatus removeEntry(const Entry& entry);
  void addGroup(unsigned caption, QorGaOverrideKind kind, const Definitions& defs);
  bool rowFor(const Entry& entry, const Definitions& defs, std::string& text, std::string& value,
              int& image) const;
  void insertRow(const std::string& group, std::string text, const std::string& value, int image,
                 std::uint32_t flags, const Entry& entry, bool unique);

  bool cellLocation(const QorGeNgPath& path, std::size_t length, const Definitions& defs,
                    std::string& text) const;
  bool edgeName(const QorGeNgPath& path, const Definitions& defs, std::string& text) const;
  std::string locationOrSegments(const QorGeNgPath& path, std::size_t length,
                                 const Definitions& defs) const;
  std::string edgeLocation(const QorGeNgPath& path, const Definitions& defs) const;
  std::string divisionGridText(std::uint16_t cellAssignmentId, const Definitions& defs) const;
  std::string displayName(const QorImpObj* component, const std::string& name) const;

  bool describeInfill(const QorGaComponentSet* set, std::uint16_t id, Description& out) const;
  bool describeDivision(const QorGaComponentSet* set, std::uint16_t id, Description& out) const;
  Description describeEdge(const QorGaComponentSet* set, std::uint16_t id) const;
  std::string profileName(KyDbObjectId id) const;

  LRESULT onGetChoices(const NMCATEGORY& record);
  LRESULT onValueChanged(const NMCATEGORY& record);
  void chooseRow(int row);

  QorDbGridAssemblyStyle* mStyle = nullptr;
  QorDbGridAssembly* mAssembly = nullptr;
  QorUiTreeCtrlCat mTree;
  CCategoryDataController mRows;
  CWnd* mDialog = nullptr;
  QorUiGaCompImages* mImages;
  QorUiGaUnnamedComponents* mUnnamed;
  std::vector<QorNamePair<const QorImpObj>> mChoices;
  QorStrObjIdList mProfileNames;
  int mProfileImage;
  /// The listed entries by their rows' data; a removed row's slot is emptied.
  std::vector<Entry> mEntries;
  std::function<void()> mChanged;
};
