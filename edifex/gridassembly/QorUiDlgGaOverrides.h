// QorUiDlgGaOverrides.h - the worksheets the override commands ask what a
// cell, an edge or a nested grid is to take instead: a component of one
// kind of the component set (the one in use preselected), and for edges
// and infills none at all; the infill one also the four side flags of the
// cell. The caller reads the choice and writes the override.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorUiDlgWorksheet.h"

class QorGaComponentSet;

/// The component combo every override worksheet shares.
class QorUiDlgGaOverrideBase : public QorUiDlgWorksheet {
public:
  /// The component of the override, after OK.
  std::uint16_t chosenComponentId() const { return mChosenId; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

protected:
  enum class Kind { kDivision, kBoundaryEdge, kInternalEdge, kInfill };

  QorUiDlgGaOverrideBase(UINT templateId, CWnd* parent, int comboId, Kind kind,
                         const QorGaComponentSet* set, std::uint16_t initialId);
  /// The selection confirmed becomes the chosen component.
  void onComponentChosen();
  int comboId() const { return mComboId; }

private:
  void fillCombo();

  CComboBox mCombo;
  int mComboId;
  Kind mKind;
  const QorGaComponentSet* mSet;
  std::uint16_t mInitialId;
  std::uint16_t mChosenId = 0;
  /// The component id of each combo entry, in entry order.
  std::vector<std::uint32_t> mIds;
};

class QorUiDlgGaOverrideDivision : public QorUiDlgGaOverrideBase {
public:
  static constexpr UINT kTemplate = 1963;
  static constexpr int kCombo = 1333;
  static constexpr int kGridLabel = 7030;

  QorUiDlgGaOverrideDivision(CWnd* parent, const QorGaComponentSet* set, std::uint16_t initialId,
                             std::string gridName);
  std::uint16_t chosenDivisionId() const { return chosenComponentId(); }
  BOOL OnInitDialog() override;
  void sectionName(std::string& out) const override { out = "GaOverrideDivision"; }
  void defaultSectionName(std::string& out) const override { out = "GaOverrideDivision"; }

private:
  std::string mGridName;
  DECLARE_MESSAGE_MAP()
};

class QorUiDlgGaOverrideEdge : public QorUiDlgGaOverrideBase {
public:
  static constexpr UINT kTemplate = 1964;
  static constexpr int kCombo = 1346;
  static constexpr int kUseEdgeRadio = 2919;
  static constexpr int kNoEdgeRadio = 2950;
  static constexpr int kComboLabel = 6966;

  /// Boundary: the boundary-edge components are listed, else the internal ones.
  QorUiDlgGaOverrideEdge(CWnd* parent, const QorGaComponentSet* set, std::uint16_t initialId,
                         bool noEdge, bool boundary);
  bool isNoneChosen() const { return mNoEdge == 1; }
  std::uint16_t chosenEdgeId() const { return chosenComponentId(); }
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void sectionName(std::string& out) const override { out = "GaOverrideEdge"; }
  void defaultSectionName(std::string& out) const override { out = "GaOverrideEdge"; }

private:
  void onChoiceClicked();
  void enableControls();

  int mNoEdge;
  bool mBoundary;
  DECLARE_MESSAGE_MAP()
};

class QorUiDlgGaOverrideInfill : public QorUiDlgGaOverrideBase {
public:
  static constexpr UINT kTemplate = 1965;
  static constexpr int kCombo = 1384;
  static constexpr int kUseInfillRadio = 2937;
  static constexpr int kNoInfillRadio = 2951;
  /// The side check boxes and the flag bit of each.
  struct SideFlag {
    int control;
    std::uint8_t bit;
  };
  static constexpr SideFlag kSideFlags[] = {{1466, 0x04}, {1309, 0x08}, {1419, 0x10}, {1387, 0x20}};

  /// `flags`: the side bits of the cell override now.
  QorUiDlgGaOverrideInfill(CWnd* parent, const QorGaComponentSet* set, std::uint16_t initialId,
                           bool noInfill, std::uint8_t flags);
  bool isNoneChosen() const { return mNoInfill == 1; }
  std::uint16_t chosenInfillId() const { return chosenComponentId(); }
  /// The side bits as the check boxes were left, also with no infill chosen.
  std::uint8_t edgeFlags() const;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void sectionName(std::string& out) const override { out = "GaOverrideInfill"; }
  void defaultSectionName(std::string& out) const override { out = "GaOverrideInfill"; }

private:
  void onChoiceClicked();
  void enableControls();

  int mNoInfill;
  int mSides[std::size(kSideFlags)] = {};
  DECLARE_MESSAGE_MAP()
};
