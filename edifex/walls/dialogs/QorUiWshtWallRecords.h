// QorUiWshtWallRecords.h - the worksheets of a wall's body modifiers,
// interference objects and cleanup priority overrides: the last wall's
// records listed and edited in place, written to every edited wall on OK.
// No command of the plug-in opens them; other modules and EDIFEXDEMO do.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorListCtrlWallRecords.h"
#include "QorUiButtons.h"
#include "QorUiCtrlListCat.h"
#include "QorUiDlgWorksheet.h"

class QorDbWall;

/// What the three worksheets share: the list, its remove button, the wall
/// loaded last, column widths kept under the worksheet's section.
class QorUiWshtWallRecords : public QorUiDlgWorksheetObject {
public:
  /// The template and controls of one worksheet.
  struct Layout {
    UINT templateId;
    int list;
    int removeButton;
    unsigned removeTip;
    const char* section;
    /// The rows show the module's row picture.
    bool rowImages;
  };

  QorUiWshtWallRecords(const Layout& layout, CWnd* parent, KyDbObject* object);
  QorUiWshtWallRecords(const Layout& layout, CWnd* parent, const std::vector<KyDbObjectId>& ids);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void defaultSectionName(std::string& out) const override { out = mLayout.section; }
  void sectionName(std::string& out) const override { out = mLayout.section; }
  /// A store also keeps the list's column widths.
  void loadOrSavePosition(bool load, int reason) override;
  /// Keeps the wall and its style; the last wall loaded is the one listed.
  void loadFromObject(KyDbObject* object) override;
  /// The rows replace the wall's records of the list's kind.
  void applyToObject(KyDbObject* object) override;
  /// The number of rows.
  bool getCommandString(std::string& out) const override;

  virtual QorListCtrlWallRecordsBase& controller() = 0;
  const QorListCtrlWallRecordsBase& controller() const
  {
    return const_cast<QorUiWshtWallRecords*>(this)->controller();
  }
  /// Enabled with a row selected.
  void updateRemoveButton();

protected:
  virtual void initController() = 0;
  virtual void applyToWall(QorDbWall* wall) = 0;
  /// Buttons besides the remove button: their icons and resizing.
  virtual void initButtons() {}
  virtual bool onButton(int) { return false; }
  const QorDbWall* wall() const { return mWall; }
  KyDbObjectId styleId() const { return mStyleId; }
  void storeColumnWidths(bool load);

  QorUiCtrlListCat mView{3};

private:
  Layout mLayout;
  QorUiTrackButton mRemoveButton;
  CImageList mImages;
  const QorDbWall* mWall = nullptr;
  KyDbObjectId mStyleId;
};

class QorUiWshtBodyModifiers : public QorUiWshtWallRecords {
public:
  static constexpr Layout kLayout = {7093, 3463, 1267, 7268, "WallBodyModifiersWorksheet", true};
  QorUiWshtBodyModifiers(CWnd* parent, KyDbObject* object);
  QorUiWshtBodyModifiers(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  QorListCtrlBodyModifiers& controller() override { return mList; }

protected:
  void initController() override;
  void applyToWall(QorDbWall* wall) override { mList.applyToWall(wall); }

private:
  QorListCtrlBodyModifiers mList;
};

class QorUiWshtInterferenceObjects : public QorUiWshtWallRecords {
public:
  static constexpr Layout kLayout = {7097, 7098, 1268, 7267, "WallInterferenceObjectsWorksheet",
                                     false};
  QorUiWshtInterferenceObjects(CWnd* parent, KyDbObject* object);
  QorUiWshtInterferenceObjects(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  QorListCtrlInterferenceObjects& controller() override { return mList; }

protected:
  void initController() override { mList.init(wall()); }
  void applyToWall(QorDbWall* wall) override { mList.applyToWall(wall); }

private:
  QorListCtrlInterferenceObjects mList;
};

class QorUiWshtPriorityOverrides : public QorUiWshtWallRecords {
public:
  static constexpr Layout kLayout = {7102, 3464, 1270, 7266, "WallPriorityOverridesWorksheet",
                                     true};
  static constexpr int kAddButton = 1269;
  QorUiWshtPriorityOverrides(CWnd* parent, KyDbObject* object);
  QorUiWshtPriorityOverrides(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  QorListCtrlPriorityOverrides& controller() override { return mList; }
  void DoDataExchange(CDataExchange* dx) override;
  /// A row naming a component the style lacks is refused, said and selected.
  void OnOK() override;

protected:
  void initController() override { mList.init(wall()); }
  void applyToWall(QorDbWall* wall) override { mList.applyToWall(wall); }
  void initButtons() override;
  bool onButton(int id) override;

private:
  QorUiTrackButton mAddButton;
  QorListCtrlPriorityOverrides mList;
};
