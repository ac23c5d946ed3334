// QorUiDlgHatchPat.h - edits the pattern of a hatch component: predefined
// (a name of the host's pattern file), custom (a pattern file of its own),
// user-defined lines or solid fill, and the double hatch of user-defined lines.
#pragma once
#include <string>

#include "KyAfxControls.h"
#include "QorRmWindows.h"
#include "QorStrList.h"

class QorDispCompHatch;

class QorUiDlgHatchPat : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 22866;
  static constexpr int kTypeCombo = 23058;
  static constexpr int kNameCombo = 23056;
  static constexpr int kCustomEdit = 22904;
  static constexpr int kDoubleCheck = 22807;
  static constexpr int kPaletteButton = 22725;
  static constexpr int kTypeLabel = 23812;
  static constexpr int kNameLabel = 23796;
  static constexpr int kCustomLabel = 23769;
  static constexpr int kDoubleLabel = 23816;

  explicit QorUiDlgHatchPat(CWnd* parent);
  /// Takes the type, name and double flag of the hatch.
  void setHatch(const QorDispCompHatch& hatch);
  /// Gives them back; a predefined "SOLID" is solid fill.
  void getHatch(QorDispCompHatch& hatch) const;
  int patternType() const { return mType; }
  const std::string& patternName() const { return mName; }
  bool isDouble() const { return mDouble; }
  /// The names read from the pattern file, in its order.
  const QorStrListUnsorted& patternNames() const { return mPatternNames; }

  BOOL OnInitDialog() override;
  void OnOK() override;

protected:
  void onTypeChange();
  void onPalette();
  DECLARE_MESSAGE_MAP()

private:
  void readPatternFile();
  void loadControls();
  void enableControls();
  int typeOfRow(int row) const;
  CComboBox mTypeCombo;
  CComboBox mNameCombo;
  int mType = 0;
  std::string mName;
  bool mDouble = false;
  QorStrListUnsorted mPatternNames;
};
