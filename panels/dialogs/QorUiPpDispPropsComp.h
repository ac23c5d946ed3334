// QorUiPpDispPropsComp.h - the component pages of a display-properties
// record: its entity components and its hatch components, each in a report
// list of compound cells with a row per component. The rows are written into
// the components whenever the user leaves the page, and read again whenever
// the page comes to the front, since another page may have changed them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorUiCellTable.h"
#include "QorUiCtrlReportListForCell.h"
#include "QorUiPp.h"

class KyRxClass;
class QorDbDispProps;
class QorDispComp;
class QorUiCellPropsEnt;
class QorUiCellPropsHatch;

/// What both component pages share: the grid, the rows and the components
/// of one kind. The sheet commits or discards the record; `applyToObject`
/// writes nothing.
class QorUiPpDispPropsGrid : public QorUiPpObject {
  DECLARE_DYNAMIC(QorUiPpDispPropsGrid)
public:
  static constexpr int kGrid = 22991;

  ~QorUiPpDispPropsGrid() override;

  QorUiCtrlReportListForCell& grid() { return mGrid; }
  QorUiCellTable& cellTable() { return mCellTable; }
  /// The listed components, in the record's order, with their names.
  const std::vector<QorDispComp*>& components() const { return mComponents; }
  const std::vector<std::string>& componentNames() const { return mNames; }
  /// The record last loaded; null before.
  QorDbDispProps* dispProps() const { return mDispProps; }
  int loadCalls() const { return mLoadCalls; }

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject*) override {}
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

protected:
  /// A column: its heading's resource id, its share of the page's width and
  /// the row template's cell it shows (null for the name).
  struct Column {
    unsigned heading;
    double share;
    const QorUiCellBase* cell;
  };

  explicit QorUiPpDispPropsGrid(UINT templateId);
  /// The component class the page lists, derived ones included.
  virtual const KyRxClass* componentClass() const = 0;
  virtual std::unique_ptr<QorUiCellBase> createRowTemplate() const = 0;
  virtual std::vector<Column> columns() const = 0;
  /// Called once the columns are in the grid.
  virtual void onColumnsAdded() {}
  /// The row template from or into one listed component.
  virtual void readComponent(const QorDispComp& component) = 0;
  virtual void writeComponent(QorDispComp& component) const = 0;
  QorUiCellBase* rowTemplate() const { return mRowTemplate.get(); }

private:
  void collectComponents();
  void fillRows();

  // The table refers to the row template and the grid to the table: they go in that order.
  std::unique_ptr<QorUiCellBase> mRowTemplate;
  QorUiCellTable mCellTable;
  QorUiCtrlReportListForCell mGrid;
  int mLoadCalls = 0;
  std::vector<std::string> mNames;
  std::vector<QorDispComp*> mComponents;
  QorDbDispProps* mDispProps = nullptr;
};

/// The entity components: visibility, by material (not for a material's own
/// display properties), layer, colour, linetype, lineweight, linetype scale
/// and plot style (disabled with colour-dependent plot styles).
class QorUiPpDispPropsEnt : public QorUiPpDispPropsGrid {
  DECLARE_DYNAMIC(QorUiPpDispPropsEnt)
public:
  static constexpr UINT kTemplate = 23040;
  QorUiPpDispPropsEnt();

protected:
  const KyRxClass* componentClass() const override;
  std::unique_ptr<QorUiCellBase> createRowTemplate() const override;
  std::vector<Column> columns() const override;
  void onColumnsAdded() override;
  void readComponent(const QorDispComp& component) override;
  void writeComponent(QorDispComp& component) const override;

private:
  QorUiCellPropsEnt& row() const;
};

/// The hatch components: pattern, scale or spacing, angle, orientation and offsets.
class QorUiPpDispPropsHatch : public QorUiPpDispPropsGrid {
  DECLARE_DYNAMIC(QorUiPpDispPropsHatch)
public:
  static constexpr UINT kTemplate = 23039;
  QorUiPpDispPropsHatch();

protected:
  const KyRxClass* componentClass() const override;
  std::unique_ptr<QorUiCellBase> createRowTemplate() const override;
  std::vector<Column> columns() const override;
  void readComponent(const QorDispComp& component) override;
  void writeComponent(QorDispComp& component) const override;

private:
  QorUiCellPropsHatch& row() const;
};
