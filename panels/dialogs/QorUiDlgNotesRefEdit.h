// QorUiDlgNotesRefEdit.h - the two texts of a reference, its description and
// its file name, with a browser for the file.
#pragma once
#include <string>

#include "QorRmWindows.h"

/// The caller sets the texts before DoModal and reads them after OK.
class QorUiDlgNotesRefEdit : public QorRmCDialog {
public:
  explicit QorUiDlgNotesRefEdit(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  std::string description;
  std::string fileName;

  static constexpr UINT kTemplate = 22876;
  static constexpr int kDescriptionBox = 22905;
  static constexpr int kFileBox = 22906;
  static constexpr int kBrowse = 22732;
};
